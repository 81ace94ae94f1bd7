/*
 * Keeps one union's notice rows in a cursor that is reused between calls and scanned under a range
 * on the notice kind. The two entry methods store years and union in fields first, because loading
 * and scanning read them there. A scan result of 0 is the signal to try the next source.
 */
#include "krolSControleAvisoPrevio.h"

#include "db/DataSet.h"

namespace krolSControleAvisoPrevio {

namespace {
constexpr const char* kSQLSindAviso =
    " select TIPOAVISO ,ANOSTRAB ,DIAS from SINDAVISO where CODIGOSIND = :pCodigoSind order by TIPOAVISO, "
    "AnosTrab ";
}

void TkControleAvisoPrevio::CarregarSindAviso(int codigo) {
  const Kutildb::TValoresNomeados valores{{"pCodigoSind", rtl::Variant(codigo)}};
  if (!curSindAviso)
    curSindAviso = Kutildb::ExecutarSQL(kSQLSindAviso, valores, true, true, -1, {}, nullptr, true);
  else
    Kutildb::RefreshSQL(curSindAviso, valores, true);
}

int TkControleAvisoPrevio::BuscarDias(int tipo) {
  Db::TkClientDataSet& ds = *curSindAviso;
  struct TCancelaRange {
    Db::TkClientDataSet& ds;
    ~TCancelaRange() { ds.CancelRange(); }
  } cancela{ds};
  ds.SetRange({rtl::Variant(tipo)}, {rtl::Variant(tipo)});
  ds.First();
  if (ds.Eof()) return 0;
  auto& linha = ds.PegarMapeamento<TSindAvisoMapper>();
  int dias = 30;
  // Rows come by ascending years, so the last match wins: with thresholds 0, 1 and 5 giving 30, 33
  // and 45 days, 3 years ends at 33.
  for (; !ds.Eof(); ds.Next())
    if (linha.AnosTrab->AsInteger() <= FAnosTrabalhados) dias = linha.Dias->AsInteger();
  return dias;
}

int TkControleAvisoPrevio::PegarDiasAviso(int tipo) {
  CarregarSindAviso(FCodigoSindicato);
  int dias = BuscarDias(tipo);
  if (dias == 0 && tipo != 2) {
    CarregarSindAviso(SindicatoPadrao);
    dias = BuscarDias(tipo);
  }
  // Without a table value, 7 years give 30 + 3 * 7 = 51.
  if (dias == 0) dias = 30 + 3 * FAnosTrabalhados;
  return dias;
}

int TkControleAvisoPrevio::PegarDiasAvisoPrevioIndenizado(int ACodigoSindicato, int AAnosTrabalhados) {
  FAnosTrabalhados = AAnosTrabalhados;
  FCodigoSindicato = ACodigoSindicato;
  return PegarDiasAviso(1);
}

int TkControleAvisoPrevio::PegarDiasAvisoPrevioReavido(int ACodigoSindicato, int AAnosTrabalhados) {
  FAnosTrabalhados = AAnosTrabalhados;
  FCodigoSindicato = ACodigoSindicato;
  return PegarDiasAviso(2);
}

}  // namespace krolSControleAvisoPrevio
