#pragma once
// Employer contributions computed the eSocial way: the statements of the
// payroll packages over our tables (database/schema/50-social-charges.sql, section
// "Calculation register: ... employer contributions ..."), the company
// switch that says whether a company's month is computed that way, the
// yes/no dictionary's stored texts and the MIT tax codes.
//
// Decisions:
// - The statements are Firebird SQL. The ones completed with Format take
//   their values as literals the caller writes with ValorParaSQL (the
//   callers' contract); every other value is a bound ":name" marker.
// - The ESOCIALCFG row in force at a competence is the one with the latest
//   DATAINICIAL not after the competence's day (the key holds one row a
//   company and day; Kcontratoemvigor::TLinhasEmVigor finds it); none in
//   force, or CALCULOPATRONAL null, is "no".
// - UsarCalculoPatronaleSocial reads the company's rows on every call,
//   through the run's transaction: a company answers once per company of a
//   run, and a cache in the singleton would outlive the data it was read
//   from. A walk that asks it of every row keeps a TCalculoPatronalEmpresas
//   for the run instead: each company's rows read once, on its first
//   question. Both answer through the same look-up.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/Kutildb.h"
#include "payroll/Kcontratoemvigor.h"
#include "rtl/DateTime.h"

namespace Krolcalculopatronal {

class TkrolSQLCalculoPatronaleSocial {
 public:
  // Companies released for the FGTS Digital: CODIGOEMPRESA, ordered by it.
  static std::string GetSQLEmpresasLiberadasFGTSDigital();
  // Periods whose charges enter a competence: CODIGOPERCALCULO,
  // DESCRTIPOCALC; markers :pCodigoEmpresa, :pCompet, :pIndApuracao.
  static std::string GetSQLPeriodoCalculoEncargos();
  // Values the DCTFWeb return gave back (CODIGOEMPRESA, COMPET, INDAPURACAO,
  // CHAVEDEBITO, VRCR), ordered by the first four. Format arguments: the
  // company condition on EST.CODIGOEMPRESA, the competence literal, the
  // assessment indicator literal.
  static std::string GetSQLRetornoValorDebitos();
  // The payroll's debit values by tax code and DCTFWeb variation
  // (CODIGOEMPRESA, DATALCTOCTR = the first day of the month,
  // CODIGOIMPOSTO, VARIACAOIMPOSTODCTFWEB, VALORDEBITO). Format arguments:
  // the company condition on D.CODIGOEMPRESA, the first and the last day of
  // the month, the tax condition on alias I, the payment form literal.
  static std::string GetSQLTotalValorDebitos();
  // The FGTS Digital summary of a company's competence: ORDENACAO (1
  // termination guide, 2 monthly guide, 3 payroll loans, 4 one end row after
  // them, only when there are debits), MODALIDADEARQUIVO (the integer file
  // modality), VALORDEVIDO (summed), ordered by ORDENACAO and modality, over
  // DEBITOFGTSFUNC (TIPOFGTS 6 monthly guide, 7 termination guide).
  // Markers in order of first appearance: :pCompet, :pCodigoEmpresa,
  // :pCompetAnterior (the competence one month before).
  static std::string GetSQLResumoFGTSDigital();
};

// The company-configuration cursor of the payroll.
class TkCursorCfgEmpresaRol {
 public:
  // True when the company's employer contributions of that month are
  // computed the eSocial way (ESOCIALCFG.CALCULOPATRONAL = 1 in force).
  bool UsarCalculoPatronaleSocial(int codigoEmpresa, rtl::TDateTime compet);
};
TkCursorCfgEmpresaRol& kSingletonCursorCfgEmpresaRol();

// UsarCalculoPatronaleSocial for the rows of one run: the companies' rows
// kept from their first question for the object's life.
class TCalculoPatronalEmpresas {
 public:
  bool Usar(int codigoEmpresa, rtl::TDateTime compet);

 private:
  // Each company's rows, by DATAINICIAL.
  struct TVigencias {
    Kutildb::TDataSetPtr Ds;
    Kcontratoemvigor::TLinhasEmVigor Linhas;
  };
  std::unordered_map<int, TVigencias> FVigencias;
};

// The yes/no dictionary type: the texts stored for 1 (yes) and 0 (no).
struct TkDicSimNaoHelper {
  static std::string AsString(int valor);
};

}  // namespace Krolcalculopatronal

namespace Kctrsfuncoes_u {
// The taxes whose DCTFWeb debits are declared through the MIT: [0] their
// codes as a selection ("561;588"), [1] the same as "code/variation" pairs.
std::vector<std::string> MontarFiltroCodigoImpostoVariacaoMIT();
}  // namespace Kctrsfuncoes_u
