// The sample's stored employer charges and guides follow the rules: every
// tax row's employer share, RAT x FAP and third parties are recomputed here
// from its INSS base and the rates in force at its period, in whole cents,
// independently of the SQL that stored them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "TabelasFolha.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"

namespace {

using namespace tabelasfolha;

class RegrasEncargos : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

// The employer's 20 % (times the relief factor) falls on every insured's
// pay; RAT x FAP and the third parties only on employees', never on a
// director's pro-labore or a self-employed worker's fee. Each row carries its
// share of the establishment's rounded total (so that the rows add up to it),
// no more than a cent from its own base times the rate.
TEST_F(RegrasEncargos, EmployerShareRATAndThirdPartiesOfEveryTaxRow) {
  struct Soma {
    Cents base = 0, baseEmpregados = 0, empresa = 0, rat = 0, terceiros = 0;
    std::int64_t pEmpresa = 0, pRat = 0, pTerceiros = 0;
  };
  std::map<std::tuple<int, int, int>, Soma> estabs;  // (company, period, establishment)
  auto ds = Kutildb::ExecutarSQL(
      "SELECT I.CODIGOEMPRESA, I.CODIGOPERCALCULO, I.CODIGOFUNCCONTR, COALESCE(I.CODIGOESTAB, 0) ESTAB, "
      "COALESCE(I.BASEINSSEMP, 0) + COALESCE(I.BASEINSS13EMP, 0) BASE, I.INSSPARTEEMP + I.INSSENTFINANC EMPRESA, "
      "I.INSSPARTESAT RAT, I.INSSPARTETERC TERCEIROS, COALESCE(T.TIPOCONTR, '01') TIPOCONTR, "
      "TX.PERCPARTEEMP + TX.PERCENTFINANC PEMP, TX.PERCRATFAP PRAT, TX.PERCTERCEIROS PTER "
      "FROM IMPOSTOCALCULO I JOIN TAXAENCARGOS TX ON TX.CODIGOEMPRESA = I.CODIGOEMPRESA "
      "AND TX.CODIGOPERCALCULO = I.CODIGOPERCALCULO "
      "JOIN FUNCCONTRATO F ON F.CODIGOEMPRESA = I.CODIGOEMPRESA AND F.CODIGOFUNCCONTR = I.CODIGOFUNCCONTR "
      "LEFT JOIN TIPOCONTRATO T ON T.CODIGOTIPOCONTR = F.CODIGOTIPOCONTR WHERE I.CODIGOEMPRESA IN (1, 2)");
  std::map<std::tuple<int, int, int>, std::pair<Cents, Cents>> linhas;  // (company, period, contract) -> RAT, third parties
  int diretores = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    const int empresa = ds->FieldByName("CODIGOEMPRESA").AsInteger(), periodo = ds->FieldByName("CODIGOPERCALCULO").AsInteger();
    const int contrato = ds->FieldByName("CODIGOFUNCCONTR").AsInteger();
    SCOPED_TRACE(std::to_string(empresa) + "/" + std::to_string(periodo) + "/" + std::to_string(contrato));
    const std::string tipo = ds->FieldByName("TIPOCONTR").AsString();
    const bool empregado = tipo != "04" && tipo != "08" && tipo != "11";
    const Cents base = Centavos(ds->FieldByName("BASE").AsFloat());
    const Cents rat = Centavos(ds->FieldByName("RAT").AsFloat()), terceiros = Centavos(ds->FieldByName("TERCEIROS").AsFloat());
    Soma& s = estabs[{empresa, periodo, ds->FieldByName("ESTAB").AsInteger()}];
    s.pEmpresa = Taxa(ds->FieldByName("PEMP").AsFloat());
    s.pRat = Taxa(ds->FieldByName("PRAT").AsFloat());
    s.pTerceiros = Taxa(ds->FieldByName("PTER").AsFloat());
    s.base += base;
    s.empresa += Centavos(ds->FieldByName("EMPRESA").AsFloat());
    s.rat += rat;
    s.terceiros += terceiros;
    if (empregado) {
      s.baseEmpregados += base;
      EXPECT_LE(std::llabs(rat - Aplicar(base, s.pRat)), 1) << "RAT";
      EXPECT_LE(std::llabs(terceiros - Aplicar(base, s.pTerceiros)), 1) << "third parties";
    } else {
      ++diretores;
      EXPECT_EQ(rat, 0) << "a director's RAT";
      EXPECT_EQ(terceiros, 0) << "a director's third parties";
    }
    EXPECT_LE(std::llabs(Centavos(ds->FieldByName("EMPRESA").AsFloat()) - Aplicar(base, s.pEmpresa)), 1) << "employer";
    linhas[{empresa, periodo, contrato}] = {rat, terceiros};
  }
  for (const auto& [chave, s] : estabs) {
    SCOPED_TRACE(std::to_string(std::get<0>(chave)) + "/" + std::to_string(std::get<1>(chave)) + " estab " +
                 std::to_string(std::get<2>(chave)));
    EXPECT_EQ(s.empresa, Aplicar(s.base, s.pEmpresa)) << "employer";
    EXPECT_EQ(s.rat, Aplicar(s.baseEmpregados, s.pRat)) << "RAT";
    EXPECT_EQ(s.terceiros, Aplicar(s.baseEmpregados, s.pTerceiros)) << "third parties";
  }
  EXPECT_GT(diretores, 10);
  // By hand: the director 1/206's 8.000,00 of January 2024 owes the
  // employer's 1.600,00 alone; a salesman's 1/2 2.261,82 RAT 2 % = 45,24 and
  // third parties 5,8 % = 131,19.
  EXPECT_EQ(linhas.at({1, 202401, 206}), std::make_pair(Cents{0}, Cents{0}));
  EXPECT_EQ(linhas.at({1, 202401, 2}), std::make_pair(Cents{4524}, Cents{13119}));
}

// The union guides (GRCS) hold the union deductions of the payrolls, one row
// per contract, period and kind: the structure's last number is the guide's
// kind but for .02 (the confederative fee, kind 3) and .03 (the assistance
// fee, kind 2), as the record card reads a termination's; every row has
// its deductions behind it, and no intern nor director who is not an
// employee pays a union contribution.
TEST_F(RegrasEncargos, UnionGuidesHoldThePayrollsUnionDeductions) {
  using Chave = std::tuple<int, int, int, int>;  // company, period, contract, kind
  std::map<Chave, Cents> eventos, guias;
  auto ev = Kutildb::ExecutarSQL(
      "SELECT C.CODIGOEMPRESA, C.CODIGOPERCALCULO, C.CODIGOFUNCCONTR, E.CODIGOESTRUT, C.VALOREVENTO, "
      "COALESCE(T.TIPOCONTR, '01') TIPOCONTR, COALESCE(F.CATEGESOCIAL, T.CATEGESOCIAL, 0) CATEG "
      "FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
      "JOIN FUNCCONTRATO F ON F.CODIGOEMPRESA = C.CODIGOEMPRESA AND F.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR "
      "LEFT JOIN TIPOCONTRATO T ON T.CODIGOTIPOCONTR = F.CODIGOTIPOCONTR "
      "WHERE E.CODIGOESTRUT STARTING WITH '97.01.0' AND C.VALOREVENTO <> 0 AND C.CODIGOEMPRESA IN (1, 2)");
  const std::map<std::string, int> tipo{{"97.01.01", 1}, {"97.01.02", 3}, {"97.01.03", 2}, {"97.01.04", 4}};
  for (ev->First(); !ev->Eof(); ev->Next()) {
    const int contrato = ev->FieldByName("CODIGOFUNCCONTR").AsInteger();
    const std::string estrut = ev->FieldByName("CODIGOESTRUT").AsString();
    if (estrut == "97.01.01") {
      EXPECT_EQ(ev->FieldByName("TIPOCONTR").AsString(), "01") << "contract " << contrato;
      EXPECT_NE(ev->FieldByName("CATEG").AsInteger(), 901) << "contract " << contrato;
    }
    ASSERT_TRUE(tipo.count(estrut)) << estrut;
    eventos[{ev->FieldByName("CODIGOEMPRESA").AsInteger(), ev->FieldByName("CODIGOPERCALCULO").AsInteger(), contrato,
             tipo.at(estrut)}] += Centavos(ev->FieldByName("VALOREVENTO").AsFloat());
  }
  auto g = Kutildb::ExecutarSQL(
      "SELECT CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, TIPOGRCS, VALORCONTRIB FROM GRCS "
      "WHERE CODIGOEMPRESA IN (1, 2)");
  for (g->First(); !g->Eof(); g->Next())
    guias[{g->FieldByName("CODIGOEMPRESA").AsInteger(), g->FieldByName("CODIGOPERCALCULO").AsInteger(),
           g->FieldByName("CODIGOFUNCCONTR").AsInteger(), g->FieldByName("TIPOGRCS").AsInteger()}] +=
        Centavos(g->FieldByName("VALORCONTRIB").AsFloat());
  EXPECT_EQ(guias, eventos);
  // By hand: 1/2's December 2023 contribution (a day of 2.117,45, 70,58)
  // and monthly fee (1 %, 21,17); 2/1's January assistance fee 35,00, kind
  // 2; the intern 1/14 and the directors 1/15, 1/206 and 2/9 none in March.
  EXPECT_EQ(guias.at({1, 202312, 2, 1}), 7058);
  EXPECT_EQ(guias.at({1, 202312, 2, 4}), 2117);
  EXPECT_EQ(guias.at({2, 202401, 1, 2}), 3500);
  for (const auto& [e, c] : {std::pair{1, 14}, {1, 15}, {1, 206}, {2, 9}})
    EXPECT_FALSE(guias.count({e, 202404, c, 1})) << e << "/" << c;
}

// A GPS under the minimum a guide collects (10,00) is not collected: its
// debit waits (form 1) and is collected with the same unit's following
// competences once their sum reaches 10,00, by a debit of form 2 at that
// competence holding the sums of the debits it gathered (each naming it in
// CHAVEACUM). Walked here over each unit's own debits (forms 0 and 1), in
// competence order; a debit with nothing to collect neither waits nor
// gathers.
TEST_F(RegrasEncargos, GPSUnderTheMinimumWaitsForTheUnitsNextCompetences) {
  const Cents kMinimo = 1000;
  struct Debito {
    int chave = 0, forma = 0, acum = 0;  // acum 0: none
    std::string compet;
    Cents segurado = 0, empresa = 0, terceiro = 0, liquido = 0;
  };
  // (company, unit) -> its debits in competence order; (company, key) -> debit of form 2.
  std::map<std::pair<int, std::string>, std::vector<Debito>> unidades;
  std::map<std::pair<int, int>, Debito> coletores;
  auto ds = Kutildb::ExecutarSQL(
      "SELECT CODIGOEMPRESA, CHAVEDEBITOGPS, FORMADEBITO, COALESCE(CHAVEACUM, 0) ACUM, "
      "CAST(DATALCTOCTR AS VARCHAR(10)) COMPET, CODIGOESTAB || '/' || COALESCE(CODIGOOUTEMP, 0) || '/' || "
      "COALESCE(CLASSIFORGAN, '') || '/' || TIPOGPS || '/' || COALESCE(CODIGOIMPOSTO, 0) UNIDADE, "
      "VALORSEGURADO, VALOREMPRESA, VALORTERCEIRO, VALORSEGURADO + VALOREMPRESA + VALORTERCEIRO - VALORDEDUCAO "
      "- VALORCOMPENSACAO - VALORCOMPENSACAOMOBRA - VALORINSSCONVENIO LIQUIDO "
      "FROM DEBITOGPS ORDER BY CODIGOEMPRESA, DATALCTOCTR, CHAVEDEBITOGPS");
  for (ds->First(); !ds->Eof(); ds->Next()) {
    Debito d{ds->FieldByName("CHAVEDEBITOGPS").AsInteger(), ds->FieldByName("FORMADEBITO").AsInteger(),
             ds->FieldByName("ACUM").AsInteger(), ds->FieldByName("COMPET").AsString(),
             Centavos(ds->FieldByName("VALORSEGURADO").AsFloat()), Centavos(ds->FieldByName("VALOREMPRESA").AsFloat()),
             Centavos(ds->FieldByName("VALORTERCEIRO").AsFloat()), Centavos(ds->FieldByName("LIQUIDO").AsFloat())};
    const int empresa = ds->FieldByName("CODIGOEMPRESA").AsInteger();
    if (d.forma == 2) {
      EXPECT_EQ(d.acum, 0) << "collecting debit " << empresa << "/" << d.chave;
      coletores[{empresa, d.chave}] = d;
    } else {
      unidades[{empresa, ds->FieldByName("UNIDADE").AsString()}].push_back(d);
    }
  }
  std::map<std::pair<int, int>, Debito> somados;  // what each collecting debit gathered
  std::map<std::pair<int, int>, std::string> ultimo;
  for (const auto& [unidade, debitos] : unidades) {
    SCOPED_TRACE(std::to_string(unidade.first) + " " + unidade.second);
    std::vector<const Debito*> esperando;
    Cents espera = 0;
    for (const Debito& d : debitos) {
      SCOPED_TRACE(d.compet);
      if (d.liquido <= 0 || (espera == 0 && d.liquido >= kMinimo)) {
        EXPECT_EQ(std::make_pair(d.forma, d.acum), std::make_pair(0, 0)) << "collected alone";
        continue;
      }
      EXPECT_EQ(d.forma, 1) << "gathered";
      esperando.push_back(&d);
      espera += d.liquido;
      if (espera < kMinimo) continue;
      // This competence collects the debits that waited and its own.
      const int chave = d.acum;
      EXPECT_NE(chave, 0) << "no collecting debit";
      for (const Debito* g : esperando) {
        EXPECT_EQ(g->acum, chave) << "gathered by another debit: " << g->compet;
        Debito& s = somados[{unidade.first, chave}];
        s.segurado += g->segurado;
        s.empresa += g->empresa;
        s.terceiro += g->terceiro;
      }
      ultimo[{unidade.first, chave}] = d.compet;
      esperando.clear();
      espera = 0;
    }
    for (const Debito* g : esperando) EXPECT_EQ(g->acum, 0) << "still waiting: " << g->compet;
  }
  ASSERT_EQ(coletores.size(), somados.size()) << "collecting debits without (or beyond) the gathered ones";
  for (const auto& [chave, c] : coletores) {
    SCOPED_TRACE(std::to_string(chave.first) + "/" + std::to_string(chave.second));
    ASSERT_TRUE(somados.count(chave));
    const Debito& s = somados.at(chave);
    EXPECT_EQ(std::make_tuple(c.segurado, c.empresa, c.terceiro), std::make_tuple(s.segurado, s.empresa, s.terceiro));
    EXPECT_EQ(c.compet, ultimo.at(chave)) << "the competence whose debit reached the minimum";
  }
  // By hand: Silvana Prado's rural sales at the branch (code 2607): January's
  // 500,00 withheld 6,00 + 0,50 + 1,00 = 7,50, under 10,00, so it waits;
  // February's 1.500,00 18,00 + 1,50 + 3,00 = 22,50 brings them to 30,00,
  // collected by February's debit: 24,00, 2,00, 4,00.
  const auto& rural = unidades.at({1, "2/0/02.01/1/2607"});
  ASSERT_EQ(rural.size(), 2u);
  EXPECT_EQ(std::make_tuple(rural[0].compet, rural[0].liquido, rural[0].forma), std::make_tuple("2024-01-01", 750, 1));
  EXPECT_EQ(std::make_tuple(rural[1].compet, rural[1].liquido, rural[1].forma), std::make_tuple("2024-02-01", 2250, 1));
  ASSERT_TRUE(coletores.count({1, rural[1].acum}));
  const Debito& fevereiro = coletores.at({1, rural[1].acum});
  EXPECT_EQ(std::make_tuple(fevereiro.compet, fevereiro.segurado, fevereiro.empresa, fevereiro.terceiro),
            std::make_tuple("2024-02-01", 2400, 200, 400));
}

// Each contract's employer share of a monthly period (5041) is what its tax
// rows of the period carry (the employer's 20 % times the relief factor,
// with the financial-entity surcharge, on their employer's INSS base, each
// row held to the rates above), none where they carry none; an apportioned
// contract's units split it by the shares of its salary, each unit the
// share rounded and the first unit the rest.
TEST_F(RegrasEncargos, EmployerShareEventOfEveryMonthlyContractAndItsUnits) {
  using Chave = std::tuple<int, int, int>;  // company, period, contract
  std::map<Chave, std::pair<Cents, Cents>> esperado, guardado;  // value, base
  auto t = Kutildb::ExecutarSQL(
      "SELECT T.CODIGOEMPRESA, T.CODIGOPERCALCULO, T.CODIGOFUNCCONTR, T.INSSPARTEEMP + T.INSSENTFINANC EMP, "
      "COALESCE(T.BASEINSSEMP, 0) BASE FROM IMPOSTOCALCULO T JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = "
      "T.CODIGOEMPRESA AND P.CODIGOPERCALCULO = T.CODIGOPERCALCULO WHERE P.CODIGOTIPOCALC = 1");
  for (t->First(); !t->Eof(); t->Next()) {
    auto& e = esperado[{t->Fields(0).AsInteger(), t->Fields(1).AsInteger(), t->Fields(2).AsInteger()}];
    e.first += Centavos(t->FieldByName("EMP").AsFloat());
    e.second += Centavos(t->FieldByName("BASE").AsFloat());
  }
  for (auto it = esperado.begin(); it != esperado.end();) it = it->second.first == 0 ? esperado.erase(it) : std::next(it);
  auto c = Kutildb::ExecutarSQL(
      "SELECT C.CODIGOEMPRESA, C.CODIGOPERCALCULO, C.CODIGOFUNCCONTR, C.VALOREVENTO, COALESCE(C.BASEEVENTO, 0), "
      "P.CODIGOTIPOCALC FROM CALCULOEVENTO C JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = C.CODIGOEMPRESA AND "
      "P.CODIGOPERCALCULO = C.CODIGOPERCALCULO WHERE C.CODIGOEVENTO = 5041");
  for (c->First(); !c->Eof(); c->Next()) {
    EXPECT_EQ(c->Fields(5).AsInteger(), 1) << "5041 outside a monthly period: " << c->Fields(1).AsInteger();
    guardado[{c->Fields(0).AsInteger(), c->Fields(1).AsInteger(), c->Fields(2).AsInteger()}] = {
        Centavos(c->Fields(3).AsFloat()), Centavos(c->Fields(4).AsFloat())};
  }
  EXPECT_EQ(guardado, esperado);
  // By hand: February's director 1/206, 20 % of 8.000,00; 2/9 under the
  // relief, 20 % x 0,7 of 9.000,00; March's 1/12, 20 % of 5.647,90; the
  // intern 1/14 none.
  EXPECT_EQ(guardado.at({1, 202403, 206}).first, 160000);
  EXPECT_EQ(guardado.at({2, 202403, 9}).first, 126000);
  EXPECT_EQ(guardado.at({1, 202404, 12}), std::make_pair(Cents{112958}, Cents{564790}));
  EXPECT_FALSE(guardado.count({1, 202404, 14}));

  // The units: (company, period, contract) -> seq -> salary share, 5041 share.
  std::map<Chave, std::map<int, std::pair<Cents, Cents>>> unidades;
  auto r = Kutildb::ExecutarSQL(
      "SELECT R.CODIGOEMPRESA, R.CODIGOPERCALCULO, R.CODIGOFUNCCONTR, R.SEQ, R.CODIGOEVENTO, R.VALOREVENTO "
      "FROM CALCULORATEIO R JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = R.CODIGOEMPRESA AND P.CODIGOPERCALCULO = "
      "R.CODIGOPERCALCULO WHERE P.CODIGOTIPOCALC = 1 AND R.CODIGOEVENTO IN (1, 5041)");
  for (r->First(); !r->Eof(); r->Next()) {
    auto& u = unidades[{r->Fields(0).AsInteger(), r->Fields(1).AsInteger(), r->Fields(2).AsInteger()}][r->Fields(3).AsInteger()];
    (r->Fields(4).AsInteger() == 1 ? u.first : u.second) = Centavos(r->Fields(5).AsFloat());
  }
  int repartidos = 0;
  for (const auto& [chave, us] : unidades) {
    SCOPED_TRACE(std::to_string(std::get<0>(chave)) + "/" + std::to_string(std::get<1>(chave)) + "/" +
                 std::to_string(std::get<2>(chave)));
    if (!guardado.count(chave)) continue;
    ++repartidos;
    const Cents total = guardado.at(chave).first;
    Cents salario = 0, resto = total;
    for (const auto& [seq, u] : us) salario += u.first;
    for (const auto& [seq, u] : us)
      if (seq != us.begin()->first) {
        const Cents parte = static_cast<Cents>(std::llround(static_cast<double>(total) * u.first / salario));
        EXPECT_EQ(u.second, parte) << "unit " << seq;
        resto -= parte;
      }
    EXPECT_EQ(us.begin()->second.second, resto) << "the first unit";
  }
  EXPECT_GT(repartidos, 0);
  // By hand: 1/12's 60/40 split of 1.129,58: 451,83 and the rest 677,75.
  EXPECT_EQ(unidades.at({1, 202404, 12}).at(2).second, 45183);
  EXPECT_EQ(unidades.at({1, 202404, 12}).at(1).second, 67775);
}

}  // namespace
