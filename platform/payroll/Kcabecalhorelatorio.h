#pragma once
// TkCabecalhoRelatorio: the standard company header of a report page.
//
// Executar(company) reads the company (or the chosen establishment) once and
// sets the header variables that the report definition declares:
//   pNomeEmpresa      the company's name;
//   pInscricaoFederal "CNPJ: 11.222.333/0001-81" (CPF / CEI by the
//                      registration kind);
//   pEnderecoEmpresa  "Rua XV de Novembro, 1000 - Centro - Curitiba/PR -
//                      CEP 80020-310" (the parts that are filled).
// Variables the definition lacks are skipped. The page-header section 1
// shows them through its layout objects, so the values are in place before
// the page that the row opens prints its header.
//
// Decisions:
// - The establishment text of the constructor, when it is one establishment
//   code, makes the registration and address the establishment's (the name
//   stays the company's); a list, an interval or an empty text keeps the
//   company's own.
// - ImpressaoCabecalho is called by the reports from their after-section
//   event of section 1, once the engine has printed the page header. It sets
//   the variables of the last company again and counts the pages; it prints
//   nothing itself: printing section 1 there would print the header twice on
//   each page (and re-enter the same event).
// - The other constructor arguments (five switches, the two sizes
//   VarArrayOf([8, 8]) / [8, 9], -1, 1, 1, a text and a switch) are kept for
//   the callers and change nothing here.
#include <map>
#include <string>
#include <string_view>

#include "report/Krwclass.h"
#include "rtl/Variant.h"

namespace Kcabecalhorelatorio {

// A company's or establishment's registration number punctuated by its kind
// (TIPOINSCR 1 CNPJ "11.222.333/0001-81", 2 CEI, 3 CPF; any other kind is a
// CNPJ), without the caption the header puts before it.
std::string NumeroInscricao(int tipoInscr, const std::string& numero);

class TkCabecalhoRelatorio {
 public:
  TkCabecalhoRelatorio(Krwclass::TkrwReport* rep, bool b1 = false, bool b2 = false, bool b3 = false,
                       bool b4 = false, bool b5 = false, const rtl::Variant& tamanhos = {}, int n1 = -1,
                       int n2 = 1, int n3 = 1, std::string_view codigoEstab = {}, std::string_view texto = {},
                       bool b6 = false);

  void Executar(int codigoEmpresa);
  void ImpressaoCabecalho();
  int Impressoes() const { return FImpressoes; }

 private:
  struct TDados {
    std::string Nome, Inscricao, Endereco;
  };
  const TDados& Dados(int codigoEmpresa);
  void Aplicar(const TDados& dados);

  Krwclass::TkrwReport* FRep;
  int FCodigoEstab = 0;  // 0: the company's own registration and address
  int FCodigoEmpresa = 0;
  bool FExecutado = false;
  int FImpressoes = 0;
  std::map<int, TDados> FCache;
};

}  // namespace Kcabecalhorelatorio
