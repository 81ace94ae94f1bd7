// The sample's typed rows that hang on a rule beside the payroll's taxes: a
// salary advance is discounted by the monthly payroll of its competence and
// the transport voucher is discounted once, by the monthly payroll; the
// domestic worker's guides collect her month's remuneration and the
// employer's share of a 13th salary is its company's own rate; the RAIS of
// 2023 declares every employee in service that year with what each month
// paid.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "TabelasFolha.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "rtl/SysUtils.h"

namespace {

using namespace tabelasfolha;

class RegrasAmostra : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }

  static int Contar(const std::string& sql) { return Kutildb::ExecutarSQL(sql)->Fields(0).AsInteger(); }
};

// An advance period pays the advances; the monthly payroll of the same
// competence discounts each contract's advances (event 1941), nothing else
// of the advance period repeats there.
TEST_F(RegrasAmostra, TheMonthlyPayrollDiscountsTheAdvancesOfItsCompetence) {
  using Chave = std::tuple<int, std::string, int>;  // company, competence, contract
  std::map<Chave, std::pair<Cents, Cents>> adiantamentos;  // paid, discounted
  auto ds = Kutildb::ExecutarSQL(
      "SELECT C.CODIGOEMPRESA, CAST(P.COMPET AS VARCHAR(10)) COMPET, C.CODIGOFUNCCONTR, P.CODIGOTIPOCALC, "
      "C.CODIGOEVENTO, C.VALOREVENTO FROM CALCULOEVENTO C JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = "
      "C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO WHERE C.CODIGOEVENTO IN (1940, 1941) "
      "AND C.CODIGOEMPRESA IN (1, 2)");
  for (ds->First(); !ds->Eof(); ds->Next()) {
    auto& [pago, descontado] = adiantamentos[{ds->FieldByName("CODIGOEMPRESA").AsInteger(),
                                              ds->FieldByName("COMPET").AsString(),
                                              ds->FieldByName("CODIGOFUNCCONTR").AsInteger()}];
    const Cents v = Centavos(ds->FieldByName("VALOREVENTO").AsFloat());
    const bool adiantamento = ds->FieldByName("CODIGOEVENTO").AsInteger() == 1940;
    EXPECT_EQ(ds->FieldByName("CODIGOTIPOCALC").AsInteger(), adiantamento ? 2 : 1);
    (adiantamento ? pago : descontado) += v;
  }
  // February 2024: 40% of 1.800,00, 2.117,45 and 2.355,45.
  EXPECT_EQ(adiantamentos[(Chave{1, "2024-02-01", 1})].first, 72000);
  EXPECT_EQ(adiantamentos[(Chave{1, "2024-02-01", 2})].first, 84698);
  EXPECT_EQ(adiantamentos[(Chave{2, "2024-02-01", 3})].first, 94218);
  for (const auto& [chave, v] : adiantamentos)
    EXPECT_EQ(v.first, v.second) << std::get<0>(chave) << "/" << std::get<2>(chave) << " " << std::get<1>(chave);
  // The voucher's discount is the monthly payroll's alone: no period of
  // another kind carries an event the voucher list reads.
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
                   "JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = "
                   "C.CODIGOPERCALCULO WHERE E.CODIGOESTRUT STARTING WITH '01.01.17' AND P.CODIGOTIPOCALC <> 1"),
            0);
  EXPECT_GT(Contar("SELECT COUNT(*) FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
                   "WHERE C.CODIGOEVENTO = 101 AND E.CODIGOESTRUT = '01.01.17.02'"),
            0);
}

// Only a household employer's worker is a domestic one (category 104). Her
// monthly guides collect the competence's INSS base, the provents of its
// monthly and vacation periods (her vacation's third in), and the month's
// remuneration (5015) is the same without the vacation's third, which her
// declaration prints apart; the 13th salary's guide collects its 5015. A
// 13th salary's employer share (5043) is the company's rate of its base:
// the household's 8 %, company 1's 20 %.
TEST_F(RegrasAmostra, DomesticGuidesAndTheThirteenthSalarysEmployerShare) {
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM GPSDOMESTICO G JOIN FUNCCONTRATO F ON F.CODIGOEMPRESA = G.CODIGOEMPRESA AND "
                   "F.CODIGOFUNCCONTR = G.CODIGOFUNCCONTR JOIN EMPRESA E ON E.CODIGOEMPRESA = G.CODIGOEMPRESA "
                   "WHERE F.CATEGESOCIAL <> 104 OR E.TIPOINSCR <> '2'"),
            0);
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM FUNCCONTRATO WHERE CATEGESOCIAL = 104"), 1);
  const std::string provento =
      "SELECT COALESCE(SUM(C.VALOREVENTO), 0) FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
      "JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO "
      "WHERE C.CODIGOEMPRESA = G.CODIGOEMPRESA AND C.CODIGOFUNCCONTR = G.CODIGOFUNCCONTR AND P.COMPET = G.DATALCTOCTR "
      "AND P.CODIGOTIPOCALC IN (1, 3) AND C.CODIGOEVENTO < 5000 AND E.TIPOEVENTONUM = 1 "
      "AND E.CODIGOESTRUT NOT STARTING WITH '03.02'";
  auto guias = Kutildb::ExecutarSQL(
      "SELECT CAST(G.DATALCTOCTR AS VARCHAR(10)) D, G.TIPOGPS, G.VALORSALCONTRIB, (" + provento + ") BASE, (" +
      provento + " AND (E.CODIGOESTRUT = '03.01.02' OR E.CODIGOESTRUT STARTING WITH '03.01.50')) TERCO, "
      "(SELECT SUM(C.VALOREVENTO) FROM CALCULOEVENTO C JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = C.CODIGOEMPRESA AND "
      "P.CODIGOPERCALCULO = C.CODIGOPERCALCULO WHERE C.CODIGOEMPRESA = G.CODIGOEMPRESA AND C.CODIGOFUNCCONTR = "
      "G.CODIGOFUNCCONTR AND C.CODIGOEVENTO = 5015 AND P.COMPET = G.DATALCTOCTR AND P.CODIGOTIPOCALC IN (1, 21)) R "
      "FROM GPSDOMESTICO G");
  int n = 0;
  for (guias->First(); !guias->Eof(); guias->Next(), ++n) {
    SCOPED_TRACE(guias->FieldByName("D").AsString());
    const Cents guia = Centavos(guias->FieldByName("VALORSALCONTRIB").AsFloat()),
                remuneracao = Centavos(guias->FieldByName("R").AsFloat());
    if (guias->FieldByName("TIPOGPS").AsInteger() == 1) {
      EXPECT_EQ(guia, Centavos(guias->FieldByName("BASE").AsFloat()));
      EXPECT_EQ(remuneracao, guia - Centavos(guias->FieldByName("TERCO").AsFloat()));
    } else {
      EXPECT_EQ(guia, remuneracao);
    }
  }
  EXPECT_EQ(n, 4);
  // March: the day before her vacation (1.800,00 / 30 = 60,00), the
  // vacation's 1.800,00 and its third 600,00; her remuneration 1.860,00.
  EXPECT_EQ(Contar("SELECT CAST(VALORSALCONTRIB * 100 AS INTEGER) FROM GPSDOMESTICO WHERE DATALCTOCTR = DATE '2024-03-01'"),
            246000);
  EXPECT_EQ(Contar("SELECT CAST(VALOREVENTO * 100 AS INTEGER) FROM CALCULOEVENTO WHERE CODIGOEMPRESA = 3 "
                   "AND CODIGOPERCALCULO = 202404 AND CODIGOEVENTO = 5015"),
            186000);
  auto decimo = Kutildb::ExecutarSQL(
      "SELECT C.CODIGOEMPRESA, C.CODIGOFUNCCONTR, C.VALOREVENTO, C.BASEEVENTO, (SELECT G.PERCPARTEEMP FROM GPS G "
      "WHERE G.CODIGOEMPRESA = C.CODIGOEMPRESA AND G.CODIGOTABGPS = 1) TAXA FROM CALCULOEVENTO C JOIN PERIODOCALCULO "
      "P ON P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO WHERE C.CODIGOEVENTO = 5043 "
      "AND P.CODIGOTIPOCALC IN (21, 23) AND C.CODIGOEMPRESA IN (1, 2, 3)");
  n = 0;
  for (decimo->First(); !decimo->Eof(); decimo->Next(), ++n)
    EXPECT_EQ(Centavos(decimo->FieldByName("VALOREVENTO").AsFloat()),
              Aplicar(Centavos(decimo->FieldByName("BASEEVENTO").AsFloat()), Taxa(decimo->FieldByName("TAXA").AsFloat())))
        << decimo->FieldByName("CODIGOEMPRESA").AsInteger() << "/" << decimo->FieldByName("CODIGOFUNCCONTR").AsInteger();
  EXPECT_EQ(n, 3);  // 1/1 360,00, 1/6 677,09 and the domestic worker's 144,00
}

// RAIS 2023: a link for each contract in service in 2023 at an
// establishment with its RAIS record, but interns, self-employed workers and
// directors without FGTS; each month's remuneration is the month's pay (the
// provents of its monthly and differences periods and of a termination's
// salary items, not the family allowance, the 13th salary, the notice or
// the vacation), summed here from the rows.
TEST_F(RegrasAmostra, RaisLinksAndMonthlyRemunerationOf2023) {
  using Chave = std::pair<int, int>;
  std::map<Chave, std::map<int, Cents>> esperado;
  auto contratos = Kutildb::ExecutarSQL(
      "SELECT F.CODIGOEMPRESA, F.CODIGOFUNCCONTR FROM FUNCCONTRATO F JOIN TIPOCONTRATO T ON T.CODIGOTIPOCONTR = "
      "F.CODIGOTIPOCONTR WHERE F.CODIGOEMPRESA IN (1, 2) AND F.DATAADM <= DATE '2023-12-31' AND (F.DATADEM IS NULL "
      "OR F.DATADEM >= DATE '2023-01-01') AND T.CODIGOTIPOCONTR NOT IN (5, 6) AND COALESCE(F.CATEGESOCIAL, 0) <> 722");
  for (contratos->First(); !contratos->Eof(); contratos->Next())
    esperado[{contratos->Fields(0).AsInteger(), contratos->Fields(1).AsInteger()}];
  auto pagos = Kutildb::ExecutarSQL(
      "SELECT C.CODIGOEMPRESA, C.CODIGOFUNCCONTR, EXTRACT(MONTH FROM P.COMPET) MES, C.VALOREVENTO, E.CODIGOESTRUT "
      "FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO JOIN PERIODOCALCULO P ON "
      "P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO WHERE P.CODIGOTIPOCALC IN (1, "
      "5, 7) AND EXTRACT(YEAR FROM P.COMPET) = 2023 AND C.CODIGOEVENTO < 5000 AND E.TIPOEVENTONUM IN (1, 2, 5) "
      "UNION ALL SELECT X.CODIGOEMPRESA, X.CODIGOFUNCCONTR, EXTRACT(MONTH FROM R.DATARESC), X.VALOREVENTO, "
      "E.CODIGOESTRUT FROM RESCISAO R JOIN RESCISAOEVENTO X ON X.CODIGOEMPRESA = R.CODIGOEMPRESA AND "
      "X.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND X.COMPLEMENTAR = R.COMPLEMENTAR JOIN EVENTO E ON E.CODIGOEVENTO = "
      "X.CODIGOEVENTO WHERE EXTRACT(YEAR FROM R.DATARESC) = 2023 AND X.CODIGOEVENTO < 5000 AND E.TIPOEVENTONUM IN "
      "(1, 2, 5) AND E.CODIGOESTRUT NOT IN ('01.01.11', '01.01.12', '01.01.13')");
  for (pagos->First(); !pagos->Eof(); pagos->Next()) {
    const std::string e = pagos->Fields(4).AsString();
    if (e.rfind("01.09", 0) == 0 || e.rfind("05.", 0) == 0 || e.rfind("03.", 0) == 0) continue;
    const Chave k{pagos->Fields(0).AsInteger(), pagos->Fields(1).AsInteger()};
    if (esperado.count(k)) esperado[k][pagos->Fields(2).AsInteger()] += Centavos(pagos->Fields(3).AsFloat());
  }
  static const char* const kMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                        "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
  std::string colunas;
  for (const char* m : kMeses) colunas += std::string(", REMUN") + m;
  auto rais = Kutildb::ExecutarSQL("SELECT CODIGOEMPRESA, CODIGOFUNCCONTR" + colunas +
                                   " FROM RAISREG2 WHERE ANOBASE = 2023 AND CODIGOEMPRESA IN (1, 2)");
  std::map<Chave, bool> vistos;
  for (rais->First(); !rais->Eof(); rais->Next()) {
    const Chave k{rais->Fields(0).AsInteger(), rais->Fields(1).AsInteger()};
    ASSERT_TRUE(esperado.count(k)) << k.first << "/" << k.second << " is no link";
    vistos[k] = true;
    for (int m = 1; m <= 12; ++m)
      EXPECT_EQ(Centavos(rais->Fields(1 + m).AsFloat()), esperado[k][m]) << k.first << "/" << k.second << " " << kMeses[m - 1];
  }
  EXPECT_EQ(vistos.size(), esperado.size());
  // Hand-worked: company 1 declares 18 links (19 contracts paid, less the
  // intern 14 and the director 206, plus the intermittent worker 29 without
  // calls), company 2 its 8; Igor's October is his termination's balance.
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM RAISREG2 WHERE ANOBASE = 2023 AND CODIGOEMPRESA = 1"), 18);
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM RAISREG2 WHERE ANOBASE = 2023 AND CODIGOEMPRESA = 2"), 8);
  EXPECT_EQ(esperado[(Chave{1, 100})][10], 190000);
}

// The RAIS leaves of 2023 are the year's absences of a situation with a
// RAIS kind, taken from the situation's flags and kind, whatever its code: a
// work accident 10, maternity 50, military service 60, the INSS's sickness
// benefit (kind 2) 40, unpaid leave (kind 4) 70; none for a vacation, the
// employer's days of a medical leave or a dismissal. Dates cut to the year.
TEST_F(RegrasAmostra, RaisLeavesFollowTheSituationsKind) {
  using Chave = std::pair<int, int>;
  using Afast = std::tuple<std::string, std::string, std::string>;  // kind, start, end
  std::map<Chave, std::vector<Afast>> esperado;
  auto af = Kutildb::ExecutarSQL(
      "SELECT A.CODIGOEMPRESA, A.CODIGOFUNCCONTR, S.ACIDENTETRAB, S.LICMATERNIDADE, S.SERVMILITAR, S.TIPOSIT, "
      "CAST(MAXVALUE(A.DATAAFAST, DATE '2023-01-01') AS VARCHAR(10)), "
      "CAST(MINVALUE(COALESCE(A.DATATERMINO, DATE '2023-12-31'), DATE '2023-12-31') AS VARCHAR(10)) "
      "FROM AFASTAMENTO A JOIN SITUACAO S ON S.CODIGOSIT = A.CODIGOSIT WHERE A.DATAAFAST <= DATE '2023-12-31' AND "
      "(A.DATATERMINO IS NULL OR A.DATATERMINO >= DATE '2023-01-01') AND EXISTS (SELECT 1 FROM RAISREG2 R WHERE "
      "R.ANOBASE = 2023 AND R.CODIGOEMPRESA = A.CODIGOEMPRESA AND R.CODIGOFUNCCONTR = A.CODIGOFUNCCONTR) "
      "ORDER BY A.CODIGOEMPRESA, A.CODIGOFUNCCONTR, A.DATAAFAST, A.SEQ");
  for (af->First(); !af->Eof(); af->Next()) {
    std::string tipo = af->Fields(2).AsInteger() == 1   ? "10"
                       : af->Fields(3).AsInteger() == 1 ? "50"
                       : af->Fields(4).AsInteger() == 1 ? "60"
                       : af->Fields(5).AsInteger() == 2 ? "40"
                       : af->Fields(5).AsInteger() == 4 ? "70"
                                                        : "";
    if (!tipo.empty())
      esperado[{af->Fields(0).AsInteger(), af->Fields(1).AsInteger()}].emplace_back(tipo, af->Fields(6).AsString(),
                                                                                    af->Fields(7).AsString());
  }
  auto rais = Kutildb::ExecutarSQL(
      "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, PRIMAFAST, CAST(INICPRIMAFAST AS VARCHAR(10)), "
      "CAST(FIMPRIMAFAST AS VARCHAR(10)), SEGAFAST, CAST(INICSEGAFAST AS VARCHAR(10)), CAST(FIMSEGAFAST AS "
      "VARCHAR(10)), TERCAFAST, CAST(INICTERCAFAST AS VARCHAR(10)), CAST(FIMTERCAFAST AS VARCHAR(10)) FROM RAISREG2 "
      "WHERE ANOBASE = 2023 AND PRIMAFAST IS NOT NULL");
  std::map<Chave, std::vector<Afast>> declarado;
  for (rais->First(); !rais->Eof(); rais->Next())
    for (int k = 2; k <= 8; k += 3)
      if (!rais->Fields(k).IsNull())
        declarado[{rais->Fields(0).AsInteger(), rais->Fields(1).AsInteger()}].emplace_back(
            rtl::Trim(rais->Fields(k).AsString()), rais->Fields(k + 1).AsString(), rais->Fields(k + 2).AsString());
  EXPECT_EQ(declarado, esperado);
  // Hand-worked: 1/5's work accident (situation 4) 01/08-20/08, 1/7's
  // sickness benefit (3) 06/11-20/11, 1/28's unpaid leave (8) from 11/12,
  // cut at the year's end.
  EXPECT_EQ(declarado[(Chave{1, 5})], (std::vector<Afast>{{"10", "2023-08-01", "2023-08-20"}}));
  EXPECT_EQ(declarado[(Chave{1, 7})], (std::vector<Afast>{{"40", "2023-11-06", "2023-11-20"}}));
  EXPECT_EQ(declarado[(Chave{1, 28})], (std::vector<Afast>{{"70", "2023-12-11", "2023-12-31"}}));
  EXPECT_EQ(declarado.size(), 3u);
}

}  // namespace
