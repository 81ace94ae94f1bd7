/*
 * Builds running balances from monthly sums kept in a map that both methods share. Antecipar picks
 * a statement by mode, reads the contracts the map lacks in batches and leaves a sorted vector for
 * each. GerarFGTS looks its contract up, calls Antecipar on a miss, and then walks the months and
 * that vector side by side. Both build the key with the same two helpers, so a read-ahead for one
 * day of a month serves the other days of it. Entries are not read again, so later changes in the
 * tables do not show in the same object.
 */
#include "Krolofgtsfunc_u.h"

#include <algorithm>
#include <map>

#include "db/Kutildb.h"
#include "rtl/DateUtils.h"

namespace Krolofgtsfunc_u {

namespace {

// Deposits per contract and competence (year * 100 + month) of a range of
// contracts up to a date.
constexpr const char* kSQLRecolhido =
    "SELECT D.CODIGOFUNCCONTR, EXTRACT(YEAR FROM D.DATALCTOCTR) * 100 + EXTRACT(MONTH FROM D.DATALCTOCTR) AS COMPET, "
    "SUM(COALESCE(D.VALORCREDITO, 0)) AS VALOR FROM DEBITOFGTSFUNC D "
    "WHERE D.CODIGOEMPRESA = :pCodigoEmpresa AND D.CODIGOFUNCCONTR BETWEEN :pPrimeiro AND :pUltimo "
    "AND D.DATALCTOCTR <= :pFim GROUP BY 1, 2";
// Each column is coalesced on its own: a null in one would make the row's sum null, and SUM would
// then drop the other amount too.
constexpr const char* kSQLDevido =
    "SELECT D.CODIGOFUNCCONTR, EXTRACT(YEAR FROM D.DATALCTOCTR) * 100 + EXTRACT(MONTH FROM D.DATALCTOCTR) AS COMPET, "
    "SUM(COALESCE(D.VALORDEVIDO, 0) + COALESCE(D.VALORADICDEVIDO, 0)) AS VALOR FROM DEBITOFGTSFUNC D "
    "WHERE D.CODIGOEMPRESA = :pCodigoEmpresa AND D.CODIGOFUNCCONTR BETWEEN :pPrimeiro AND :pUltimo "
    "AND D.DATALCTOCTR <= :pFim GROUP BY 1, 2";
// The three statements give the same columns and take the same parameters, so Antecipar can swap
// them without changing its reading loop.
constexpr const char* kSQLCalculado =
    "SELECT CE.CODIGOFUNCCONTR, EXTRACT(YEAR FROM P.COMPET) * 100 + EXTRACT(MONTH FROM P.COMPET) AS COMPET, "
    "SUM(CE.VALOREVENTO) AS VALOR FROM CALCULOEVENTO CE "
    "JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = CE.CODIGOEMPRESA AND P.CODIGOPERCALCULO = CE.CODIGOPERCALCULO "
    "JOIN EVENTO EV ON EV.CODIGOEVENTO = CE.CODIGOEVENTO "
    "WHERE CE.CODIGOEMPRESA = :pCodigoEmpresa AND CE.CODIGOFUNCCONTR BETWEEN :pPrimeiro AND :pUltimo "
    "AND EV.CODIGOESTRUT = '08.01.02' AND P.COMPET <= :pFim GROUP BY 1, 2";

// A statement reads a range of at most kLote of the contracts asked for, with
// at most kLacuna codes between two of them (the rows of the codes between
// are read and dropped).
constexpr size_t kLote = 512;
constexpr int kLacuna = 64;

int Modo(int modo) { return modo == 1 || modo == 2 ? modo : 3; }

// DateOf drops the time of day, so the key is a whole day and compares equal: 10 May and 28 May
// both give 31 May.
rtl::TDateTime UltimoDia(rtl::TDateTime dataEmissao) { return rtl::DateOf(rtl::EndOfTheMonth(dataEmissao)); }

}  // namespace

std::vector<TItemSaldoFGTS> TrolOFGTSFunc::GerarFGTS(int codigoEmpresa, int codigoFuncContr, int modo,
                                                     rtl::TDateTime dataAdm, rtl::TDateTime dataOpcaoFGTS,
                                                     rtl::TDateTime dataEmissao) {
  std::vector<TItemSaldoFGTS> itens;
  const rtl::TDateTime inicio = rtl::StartOfTheMonth(std::max(dataAdm, dataOpcaoFGTS));
  if (dataEmissao < inicio) return itens;
  const std::tuple chave{codigoEmpresa, codigoFuncContr, Modo(modo), UltimoDia(dataEmissao)};
  auto achado = FDepositos.find(chave);
  if (achado == FDepositos.end()) {
    Antecipar(codigoEmpresa, {codigoFuncContr}, modo, dataEmissao);
    // Cannot miss now: Antecipar makes an entry even for a contract without deposits.
    achado = FDepositos.find(chave);
  }
  const auto& depositos = achado->second;

  int ano = 0, m = 0, dia = 0;
  rtl::DecodeDate(inicio, ano, m, dia);
  // Skips the months before the first one that counts; the search needs the vector ascending.
  auto d = std::lower_bound(depositos.begin(), depositos.end(), ano * 100 + m,
                            [](const std::pair<int, double>& a, int compet) { return a.first < compet; });
  double saldo = 0;
  // A month without deposits repeats the balance. From 1 November to an issue date of 10 January,
  // with 100 in November and 50 in January, the items are 100, 100 and 150.
  for (rtl::TDateTime mes = inicio; mes <= dataEmissao;) {
    if (d != depositos.end() && d->first == ano * 100 + m) saldo += (d++)->second;
    itens.push_back({rtl::EncodeDate(ano, m, rtl::DaysInAMonth(ano, m)), saldo});
    if (++m > 12) m = 1, ++ano;
    mes = rtl::EncodeDate(ano, m, 1);
  }
  return itens;
}

void TrolOFGTSFunc::Antecipar(int codigoEmpresa, const std::vector<int>& contratos, int modo,
                              rtl::TDateTime dataEmissao) {
  modo = Modo(modo);
  const rtl::TDateTime fim = UltimoDia(dataEmissao);
  std::vector<int> faltam;
  // A code already in the map, or repeated in the list, is not inserted again and so is not read
  // twice.
  for (int c : contratos)
    if (FDepositos.try_emplace({codigoEmpresa, c, modo, fim}).second) faltam.push_back(c);
  if (faltam.empty()) return;

  std::sort(faltam.begin(), faltam.end());
  const char* sql = modo == 1 ? kSQLRecolhido : modo == 2 ? kSQLDevido : kSQLCalculado;
  for (size_t i = 0; i < faltam.size();) {
    // Codes 10, 20 and 90 take two statements: 10 to 20, then 90 alone, since 90 - 20 = 70 exceeds
    // kLacuna.
    size_t j = i + 1;
    while (j < faltam.size() && j - i < kLote && faltam[j] - faltam[j - 1] <= kLacuna) ++j;
    auto cursor = Kutildb::ExecutarSQL(sql, Kutildb::TValoresNomeados{{"pCodigoEmpresa", codigoEmpresa},
                                                                      {"pPrimeiro", faltam[i]},
                                                                      {"pUltimo", faltam[j - 1]},
                                                                      {"pFim", rtl::Variant(fim)}});
    auto& contrato = cursor->FieldByName("CODIGOFUNCCONTR");
    auto& compet = cursor->FieldByName("COMPET");
    auto& valor = cursor->FieldByName("VALOR");
    for (cursor->First(); !cursor->Eof(); cursor->Next()) {
      const int c = contrato.AsInteger();
      // Without this test, a contract read earlier whose code lies in a gap would have its sums
      // appended a second time.
      if (std::binary_search(faltam.begin() + static_cast<std::ptrdiff_t>(i),
                             faltam.begin() + static_cast<std::ptrdiff_t>(j), c))
        FDepositos[{codigoEmpresa, c, modo, fim}].emplace_back(compet.AsInteger(), valor.AsFloat());
    }
    i = j;
  }
  for (int c : faltam) {
    auto& depositos = FDepositos[{codigoEmpresa, c, modo, fim}];
    // GROUP BY promises no order, and GerarFGTS needs the competences ascending.
    std::sort(depositos.begin(), depositos.end());
  }
}

}  // namespace Krolofgtsfunc_u
