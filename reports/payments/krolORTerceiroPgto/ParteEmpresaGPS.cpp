/*
 * Decides whether a company is exempt from its own share for a competence and, if not, keeps the
 * percentage to apply. The company size is checked first, and the GPS table is read only when that
 * does not settle it. One cursor serves every read, and the last answer is reused while company,
 * table and competence repeat.
 */
#include "ParteEmpresaGPS.h"

#include "payroll/Krolsfuncoes_u.h"
#include "rtl/Exception.h"

namespace TerceiroPgto {

namespace {
// Strictly before the date: a row starting on that very day is not taken.
constexpr const char* kSQLGps =
    "SELECT G.PERCISENCAOFILANT , G.PERCDIRAUTON FROM GPS G WHERE G.CODIGOEMPRESA = :PCODIGOEMPRESA AND "
    "G.CODIGOTABGPS = :PCODIGOTABGPS AND G.DATAINICIAL = (SELECT MAX(G1.DATAINICIAL) FROM GPS G1 WHERE "
    "G1.CODIGOEMPRESA = G.CODIGOEMPRESA AND G1.CODIGOTABGPS = G.CODIGOTABGPS AND G1.DATAINICIAL < "
    ":PDATAINICIAL) ORDER BY G.DATAINICIAL ";
}  // namespace

double TParteEmpresaGPS::PegarPercentualGPS(int empresa, int tabela, rtl::TDateTime data, bool parteEmpresa) {
  const rtl::Variant valores = rtl::VarArrayOf({empresa, tabela, rtl::Variant(data)});
  if (!FCurGps)
    FCurGps = Kutildb::ExecutarSQL(kSQLGps, valores);
  else
    Kutildb::RefreshSQL(FCurGps, valores);
  ++FConsultasGPS;
  if (FCurGps->Eof()) throw rtl::Exception("Tabela GPS não configurada para esta filial.");
  // The indexes follow the SELECT's column order.
  return FCurGps->Fields(parteEmpresa ? 1 : 0).AsFloat();
}

bool TParteEmpresaGPS::NaoCalculaParteEmpresa(int empresa, int tabela, rtl::TDateTime compet) {
  if (empresa == FUltCodigoEmpresa && tabela == FUltCodigoTabGPS && compet == FUltCompet)
    return FNaoCalculaParteEmpresa;
  const int porte = Krolsfuncoes_u::PegarPorteEmp(empresa, rtl::EndOfTheMonth(compet));
  // These sizes need no GPS row, so a missing one raises no exception here.
  if (porte == 2 || porte == 3 || porte == 6) {
    FNaoCalculaParteEmpresa = true;
  } else {
    // The exemption and the rate come from the same row; the statement
    // re-runs, as the two reads are two questions to the table.
    FNaoCalculaParteEmpresa = PegarPercentualGPS(empresa, tabela, compet, false) > 0;
    // Set only on a false answer; otherwise it keeps the value of an earlier call.
    if (!FNaoCalculaParteEmpresa) FPercParteEmpresa = PegarPercentualGPS(empresa, tabela, compet, true);
  }
  // Stored last, so a lookup that throws is not remembered as answered.
  FUltCodigoEmpresa = empresa;
  FUltCodigoTabGPS = tabela;
  FUltCompet = compet;
  return FNaoCalculaParteEmpresa;
}

}  // namespace TerceiroPgto
