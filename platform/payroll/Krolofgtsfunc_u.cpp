#include "Krolofgtsfunc_u.h"

#include <algorithm>
#include <map>

#include "db/Kutildb.h"
#include "rtl/DateUtils.h"

namespace Krolofgtsfunc_u {

namespace {

// Deposits per competence (year * 100 + month) between two dates.
constexpr const char* kSQLRecolhido =
    "SELECT EXTRACT(YEAR FROM D.DATALCTOCTR) * 100 + EXTRACT(MONTH FROM D.DATALCTOCTR) AS COMPET, "
    "SUM(COALESCE(D.VALORCREDITO, 0)) AS VALOR FROM DEBITOFGTSFUNC D "
    "WHERE D.CODIGOEMPRESA = :pCodigoEmpresa AND D.CODIGOFUNCCONTR = :pCodigoFuncContr "
    "AND D.DATALCTOCTR BETWEEN :pInicio AND :pFim GROUP BY 1 ORDER BY 1";
constexpr const char* kSQLDevido =
    "SELECT EXTRACT(YEAR FROM D.DATALCTOCTR) * 100 + EXTRACT(MONTH FROM D.DATALCTOCTR) AS COMPET, "
    "SUM(COALESCE(D.VALORDEVIDO, 0) + COALESCE(D.VALORADICDEVIDO, 0)) AS VALOR FROM DEBITOFGTSFUNC D "
    "WHERE D.CODIGOEMPRESA = :pCodigoEmpresa AND D.CODIGOFUNCCONTR = :pCodigoFuncContr "
    "AND D.DATALCTOCTR BETWEEN :pInicio AND :pFim GROUP BY 1 ORDER BY 1";
constexpr const char* kSQLCalculado =
    "SELECT EXTRACT(YEAR FROM P.COMPET) * 100 + EXTRACT(MONTH FROM P.COMPET) AS COMPET, "
    "SUM(CE.VALOREVENTO) AS VALOR FROM CALCULOEVENTO CE "
    "JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = CE.CODIGOEMPRESA AND P.CODIGOPERCALCULO = CE.CODIGOPERCALCULO "
    "JOIN EVENTO EV ON EV.CODIGOEVENTO = CE.CODIGOEVENTO "
    "WHERE CE.CODIGOEMPRESA = :pCodigoEmpresa AND CE.CODIGOFUNCCONTR = :pCodigoFuncContr "
    "AND EV.CODIGOESTRUT = '08.01.02' AND P.COMPET BETWEEN :pInicio AND :pFim GROUP BY 1 ORDER BY 1";

}  // namespace

std::vector<TItemSaldoFGTS> TrolOFGTSFunc::GerarFGTS(int codigoEmpresa, int codigoFuncContr, int modo,
                                                     rtl::TDateTime dataAdm, rtl::TDateTime dataOpcaoFGTS,
                                                     rtl::TDateTime dataEmissao) {
  std::vector<TItemSaldoFGTS> itens;
  const rtl::TDateTime inicio = rtl::StartOfTheMonth(std::max(dataAdm, dataOpcaoFGTS));
  if (dataEmissao < inicio) return itens;
  const rtl::TDateTime fim = rtl::DateOf(rtl::EndOfTheMonth(dataEmissao));

  const char* sql = modo == 1 ? kSQLRecolhido : modo == 2 ? kSQLDevido : kSQLCalculado;
  auto cursor = Kutildb::ExecutarSQL(sql, Kutildb::TValoresNomeados{{"pCodigoEmpresa", codigoEmpresa},
                                                                    {"pCodigoFuncContr", codigoFuncContr},
                                                                    {"pInicio", rtl::Variant(inicio)},
                                                                    {"pFim", rtl::Variant(fim)}});
  std::map<int, double> depositos;
  for (cursor->First(); !cursor->Eof(); cursor->Next())
    depositos[cursor->FieldByName("COMPET").AsInteger()] += cursor->FieldByName("VALOR").AsFloat();

  double saldo = 0;
  for (rtl::TDateTime mes = inicio; mes <= dataEmissao; mes = rtl::IncMonth(mes, 1)) {
    int ano = 0, m = 0, dia = 0;
    rtl::DecodeDate(mes, ano, m, dia);
    if (const auto d = depositos.find(ano * 100 + m); d != depositos.end()) saldo += d->second;
    itens.push_back({rtl::DateOf(rtl::EndOfTheMonth(mes)), saldo});
  }
  return itens;
}

}  // namespace Krolofgtsfunc_u
