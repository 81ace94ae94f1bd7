#pragma once
// The payment and dismissal-exam paragraphs of the letters that read the
// employee's registered notice: filled from the typed parameters (mode 0),
// from the registered notice and the latest dismissal exam first (mode 1), or
// the payment paragraph alone (mode 2, the default). The letters differ only
// in the data of TVarianteAvisoCadastrado.
#include <string>
#include <string_view>

#include "db/Kutildb.h"
#include "report/Krwbasedll.h"

namespace CartaAviso {

struct TVarianteAvisoCadastrado {
  std::string_view objetoExame;      // layout object of the exam paragraph
  std::string_view objetoPagamento;  // layout object of the payment paragraph
  std::string_view variavelHora;     // the payment paragraph's hour variable
  std::string_view mascara;          // hour descriptor of the payment hour
  bool lerDoPainel;                  // values from the panel controls, else the parameter set
  bool numeroComoTexto;              // the exam address's number cast to text, else its town part
};

class TAvisoCadastrado {
 public:
  TAvisoCadastrado(Krwbasedll::TkrwBaseDll& rel, const TVarianteAvisoCadastrado& v) : FRel(rel), FV(v) {}

  void LerParametros();
  void AbrirCursores();
  void DefinirFaixaFuncionario();
  void CancelarFaixaFuncionario();
  // The fill routine of the mode. A mode without one empties the payment and
  // exam variables: the parameter set outlives the run and would otherwise
  // print an earlier employee's data.
  void Preencher();

  int Modo() const { return FpPreencherAutomatico; }
  std::string LinhaLocalExame() const { return std::string(FpRelatorioGrafico ? 44 : 49, '_'); }
  std::string LinhaLocalPagamento() const { return std::string(FpRelatorioGrafico ? 37 : 42, '_'); }

 private:
  std::string Ler(std::string_view nome) const;
  std::string HoraParametro(const std::string& texto) const;
  void Legendas();
  void PreencherPelosParametros();
  void PreencherPeloCadastro();
  void PreencherPagamento();
  std::string Aviso(std::string_view campo) const;
  std::string Exame(std::string_view campo) const;

  Krwbasedll::TkrwBaseDll& FRel;
  TVarianteAvisoCadastrado FV;
  std::string FpCodigoEmpresa, FpCodigoFuncContr, FpDataPgto, FpHoraPgto, FpLocalPgto, FpDataExame, FpHoraExame,
      FpLocalExame;
  int FpPreencherAutomatico = 2;
  bool FpRelatorioGrafico = false;
  Kutildb::TDataSetPtr FCurFuncExameMed;
  Kutildb::TDataSetPtr FCurFuncAvisoPrevio;
};

}  // namespace CartaAviso
