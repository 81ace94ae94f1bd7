#pragma once
// "Contrato de Experiência Personalizado": contract models that users write
// in the rich-text editor and store in the database (CONTRATOPERSONALIZADO
// with its text parts in CONTRATOPERSONALIZADODET), printed for every
// selected employee. Per employee and text part the definition's script
// functions load the employee's and the companies' data (which the stored
// text's placeholders show); the part is cut into pages at the editor's
// page-break paragraph and every page goes through the layout object "Memo"
// (sections 9 then 8). The host's main query is not used.
#include <memory>
#include <string>

#include "db/DataSet.h"
#include "report/Krwbasedll.h"
#include "report/Kutilform.h"
#include "rtl/DateTime.h"

namespace KrolORContratoExperienciaPersonalizado {

// The paragraph the editor writes for a page break.
inline constexpr const char* kMarcadorQuebraPagina = R"(\wpparflg64\plain\f1\fs20\cf15\{Quebra Pagina\}\par)";

// The opening of a complete document put in front of every page after the
// first (the first keeps the stored document's own); it leaves the document
// group open, and the last page's text closes it with the stored document's
// closing brace.
inline constexpr const char* kCabecalhoPagina =
    R"rtf({\rtf1\ansi\deff0\uc1\ansicpg1252\deftab709{\fonttbl{\f0\fnil\fcharset1 Liberation Serif;}{\f1\fnil\fcharset1 Verdana;}{\f2\fnil\fcharset2 Wingdings;}{\f3\fnil\fcharset2 Symbol;}{\f4\fnil\fcharset1 Liberation Sans;}}{\colortbl\red0\green0\blue0;\red255\green0\blue0;\red0\green128\blue0;\red0\green0\blue255;\red255\green255\blue0;\red255\green0\blue255;\red128\green0\blue128;\red128\green0\blue0;\red0\green255\blue0;\red0\green255\blue255;\red0\green128\blue128;\red0\green0\blue128;\red255\green255\blue255;\red192\green192\blue192;\red128\green128\blue128;\red0\green0\blue0;}\wpprheadfoot1\paperw11906\paperh16838\margl1134\margr1134\margt1134\margb1134\headery720\footery720\endnhere\sectdefaultcl{\*\generator WPTools_6.060;}{\stylesheet{\s1\li0\fi0\ri0\sb0\sa0\ql\vertalt\f0\fs24\cf15 Normal;}{\s2\li0\fi0\ri0\sb240\sa120\ql\vertalt\f4\fs36\b\sbasedon5\snext6 Título 1;}{\s3\li0\fi0\ri0\sb200\sa120\ql\vertalt\f4\fs32\b\sbasedon5\snext6 Título 2;}{\s4\li0\fi0\ri0\sb140\sa120\ql\vertalt\f4\fs28\b\sbasedon5\snext6 Título 3;}{\s5\li0\fi0\ri0\sb240\sa120\ql\vertalt\f4\fs28\snext6 Título;}{\s6\li0\fi0\ri0\sb0\sa140\sl288\slmult1\ql\vertalt\fs22\snext6 Corpo do texto;}{\s7\li0\fi0\ri0\sb0\sa140\sl288\slmult1\ql\vertalt\fs22\sbasedon6\snext7 Lista;}{\s8\li0\fi0\ri0\sb120\sa120\ql\vertalt\fs24\i\snext8 Legenda;}{\s9\li0\fi0\ri0\sb0\sa0\ql\vertalt\fs22\snext9 Índice;}{\s10\li567\fi0\ri567\sb0\sa283\ql\vertalt\fs22\snext10 Citações;}{\s11\li0\fi0\ri0\sb240\sa120\qc\vertalt\f4\fs56\b\sbasedon5\snext6 Título do documento;}{\s12\li0\fi0\ri0\sb60\sa120\qc\vertalt\f4\fs36 Subtítulo;}})rtf";

// The employee selection for the given panel values (see the .cpp).
struct TSelecaoContrato {
  rtl::TDateTime DataEmissao;
  rtl::TDateTime DataInicialAdm;
  rtl::TDateTime DataFinalAdm;
  int CodigoGrupoProc = 0;
  std::string CodigoEmpresa, CodigoEstab, ClassifOrgan, CodigoFuncContr, CodigoSind, CodigoTipoContr;
  int Order = 0;
};
std::string SQLFuncionarios(const TSelecaoContrato& s);
// The text parts of the selected models, lower model code first, each
// model's parts in sequence order.
std::string SQLTextos(const std::string& codigosContrato);

}  // namespace KrolORContratoExperienciaPersonalizado

class TkrolORContratoExperienciaPersonalizado : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

 private:
  void LerParametros();
  void ImprimirPaginasContrato();
  void Liberar();

  std::unique_ptr<Kutilform::TkDMPlanilha> FPlanilha;
  std::unique_ptr<Db::TkClientDataSet> FCurDados;
  std::unique_ptr<Db::TkClientDataSet> FCurContratoPersonalizado;
  KrolORContratoExperienciaPersonalizado::TSelecaoContrato FSelecao;  // the panel's employee selection
  std::string FCodigoContratoPerso;
  bool FQuebrarPaginaContrato = false;
};
