// The sample's payments to self-employed workers and to other companies
// follow the rules of their dates: the paying company withholds 11 % of a
// fee up to the ceiling of the contribuintes individuais' table in force, and
// the income tax of the monthly table (at the payment date) on the month's
// fees less that INSS and any alimony, or less the simplified discount when
// larger; a rural producer's sale withholds 1,5 %; the third parties of the
// FPAS are never due on a fee; the employer's 20 % (under the payroll-tax
// relief factor) is stored on the GPS base. An other company's note is
// worth the services it bills. Recomputed here in whole cents from the
// service lines and the tables, independently of the typed rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "TabelasFolha.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"

namespace {

using namespace tabelasfolha;

// GPS origins of a self-employed payment the general rule does not cover:
// a worker who pays his own contribution (no line withheld), a rural
// producer's sale and a micro-entrepreneur (MEI).
constexpr int kNenhuma = 1;
constexpr int kProdutorRural = 2;
constexpr int kMei = 5;

class RegrasTerceiros : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tabelas_.Ler();
    auto teto = Kutildb::ExecutarSQL(
        "SELECT CAST(DATAINICIAL AS VARCHAR(10)) D, LIMITEATE, ALIQUOTA FROM FAIXAINSS WHERE CODIGOTABINSS = 2 "
        "AND TIPOFAIXA = 1");
    for (teto->First(); !teto->Eof(); teto->Next())
      tetoIndividual_[teto->FieldByName("D").AsString()] = {Centavos(teto->FieldByName("LIMITEATE").AsFloat()),
                                                            Taxa(teto->FieldByName("ALIQUOTA").AsFloat())};
  }

  // The income tax of a month's fees: less INSS and alimony, or less the
  // simplified discount when that is larger.
  Cents IrrfAutonomo(const std::string& pagamento, Cents bruto, Cents inss, Cents pensao) const {
    const Cents simplificado = EmVigor(tabelas_.DescontoSimplificado, pagamento);
    const Cents base = std::max<Cents>(bruto - std::max(inss + pensao, simplificado), 0);
    return Irrf(EmVigor(tabelas_.Irrf, pagamento), base);
  }

  TabelasDoBanco tabelas_;
  std::map<std::string, std::pair<Cents, std::int64_t>> tetoIndividual_;  // ceiling, rate
};

TEST_F(RegrasTerceiros, HandComputedCases) {
  // The contribuintes individuais' 11 % and its ceiling, of 05/2023 and of
  // 2024.
  EXPECT_EQ(EmVigor(tetoIndividual_, "2023-10-01"), (std::pair<Cents, std::int64_t>{750749, 110000}));
  EXPECT_EQ(EmVigor(tetoIndividual_, "2024-03-01"), (std::pair<Cents, std::int64_t>{778602, 110000}));
  // 1.000,00 less 110,00: 890,00, exempt; 2.500,00 less 275,00: 2.225,00,
  // exempt (to 2.259,20 from February 2024).
  EXPECT_EQ(IrrfAutonomo("2024-03-05", 100000, 11000, 0), 0);
  EXPECT_EQ(IrrfAutonomo("2024-02-20", 250000, 27500, 0), 0);
  // 3.000,00 less 330,00 and alimony 300,00 (beating 564,80): 2.370,00 x
  // 7,5 % - 169,44 = 8,31; without the alimony the simplified discount wins:
  // 2.435,20 x 7,5 % - 169,44 = 13,20.
  EXPECT_EQ(IrrfAutonomo("2024-03-08", 300000, 33000, 30000), 831);
  EXPECT_EQ(IrrfAutonomo("2024-04-08", 300000, 33000, 0), 1320);
}

TEST_F(RegrasTerceiros, EverySelfEmployedPaymentFollowsTheRules) {
  struct Pagamento {
    int origem = 0;
    std::string compet, dataPgto;
    Cents contribTerc = 0, bruto = 0, pensao = 0, base = 0, parteEmpresa = -1, fator100 = 10000;
    std::map<int, Cents> servicos;
  };
  using Chave = std::tuple<int, int, std::string, int>;  // company, worker, competence, seq
  std::map<Chave, Pagamento> pagamentos;
  auto ds = Kutildb::ExecutarSQL(
      "SELECT P.CODIGOEMPRESA, P.CODIGOTERC, CAST(P.COMPET AS VARCHAR(10)) COMPET, P.SEQ, P.GPSORIGEM, "
      "CAST(P.DATAPGTO AS VARCHAR(10)) DATAPGTO, COALESCE(P.CONTRIBTERC, 0) CONTRIBTERC, S.CODIGOSERVICO, S.VALOR, "
      "COALESCE(S.VALORRETIDO, 0) VALORRETIDO, COALESCE(ST.TIPOEVENTO, 0) TIPOEVENTO "
      "FROM TERCEIROPGTO P JOIN TERCEIROPGTOSERVICO S ON S.CODIGOEMPRESA = P.CODIGOEMPRESA AND S.CODIGOTERC = "
      "P.CODIGOTERC AND S.COMPET = P.COMPET AND S.SEQ = P.SEQ LEFT JOIN SERVICOTERC ST ON ST.CODIGOSERVICO = "
      "S.CODIGOSERVICO WHERE P.CODIGOEMPRESA IN (1, 2)");
  for (ds->First(); !ds->Eof(); ds->Next()) {
    auto& p = pagamentos[{ds->FieldByName("CODIGOEMPRESA").AsInteger(), ds->FieldByName("CODIGOTERC").AsInteger(),
                          ds->FieldByName("COMPET").AsString(), ds->FieldByName("SEQ").AsInteger()}];
    p.origem = ds->FieldByName("GPSORIGEM").AsInteger();
    p.compet = ds->FieldByName("COMPET").AsString();
    p.dataPgto = ds->FieldByName("DATAPGTO").AsString();
    p.contribTerc = Centavos(ds->FieldByName("CONTRIBTERC").AsFloat());
    const int servico = ds->FieldByName("CODIGOSERVICO").AsInteger();
    const Cents valor = Centavos(ds->FieldByName("VALOR").AsFloat() - ds->FieldByName("VALORRETIDO").AsFloat());
    p.servicos[servico] += valor;
    if ((servico >= 9000 && servico <= 9013) || (servico >= 13000 && ds->FieldByName("TIPOEVENTO").AsInteger() == 1))
      p.bruto += valor;
  }
  ASSERT_GE(pagamentos.size(), 9u);

  // The employer's share stored on the GPS base: the GPS table's rate, times
  // the relief factor of a company of size 10 or 11 in a month with
  // substituted revenue.
  auto fator = [](int empresa, const std::string& compet) {
    auto r = Kutildb::ExecutarSQL(
        "SELECT (SELECT FIRST 1 O.PORTEEMP FROM CFGEMPRESAROLOPCAO O WHERE O.CODIGOEMPRESA = E.CODIGOEMPRESA AND "
        "O.DATAOPCAO <= CAST('" + compet + "' AS DATE) ORDER BY O.DATAOPCAO DESC) PORTE, "
        "(SELECT G.PERCPARTEEMP FROM GPS G WHERE G.CODIGOEMPRESA = E.CODIGOEMPRESA AND G.CODIGOTABGPS = 1) TAXA, "
        "R.RECEITATOTAL, R.RECEITASUBSTITUIDA FROM EMPRESA E LEFT JOIN RECEITAEMPRESA R ON R.CODIGOEMPRESA = "
        "E.CODIGOEMPRESA AND R.COMPET = CAST('" + compet + "' AS DATE) WHERE E.CODIGOEMPRESA = " +
        std::to_string(empresa));
    double f = r->FieldByName("TAXA").AsFloat() / 100.0;
    const int porte = r->FieldByName("PORTE").AsInteger();
    if ((porte == 10 || porte == 11) && r->FieldByName("RECEITASUBSTITUIDA").AsFloat() > 0)
      f *= 1.0 - r->FieldByName("RECEITASUBSTITUIDA").AsFloat() / r->FieldByName("RECEITATOTAL").AsFloat();
    return f;
  };

  // The month's INSS and income tax per worker and payer: the 11 % up to the
  // ceiling over the month's fees, the tax on the fees paid in a month.
  std::map<std::tuple<int, int, std::string>, std::tuple<Cents, Cents>> inssMes;  // fees, stored INSS
  std::map<std::tuple<int, int, std::string>, Cents> irrfMes;                     // stored income tax
  std::map<std::tuple<int, int, std::string>, std::tuple<Cents, Cents, Cents, std::string>> baseIrrfMes;
  for (const auto& [chave, p] : pagamentos) {
    const auto [empresa, terceiro, compet, seq] = chave;
    const std::string nome = std::to_string(empresa) + "/" + std::to_string(terceiro) + " " + compet + " " +
                             std::to_string(seq);
    auto servico = [&](int codigo) { return p.servicos.count(codigo) ? p.servicos.at(codigo) : 0; };
    EXPECT_EQ(p.servicos.count(9057), 0u) << nome;
    EXPECT_EQ(p.contribTerc, 0) << nome;
    EXPECT_EQ(servico(9066), p.bruto) << nome;
    if (p.servicos.count(9062)) {
      EXPECT_EQ(servico(9062), std::llround(static_cast<double>(servico(9066)) * fator(empresa, compet))) << nome;
    }
    if (p.origem == kProdutorRural) {
      // 1,2 % contribution, 0,1 % RAT, 0,2 % SENAR; no 11 %.
      EXPECT_EQ(servico(9054), Aplicar(p.bruto, 12000)) << nome;
      EXPECT_EQ(servico(9055), Aplicar(p.bruto, 1000)) << nome;
      EXPECT_EQ(servico(9056), Aplicar(p.bruto, 2000)) << nome;
      EXPECT_EQ(servico(9050), 0) << nome;
      continue;
    }
    if (p.origem == kMei || (p.origem == kNenhuma && !p.servicos.count(9050))) continue;
    auto& [honorarios, inssGuardado] = inssMes[{empresa, terceiro, compet}];
    honorarios += p.bruto;
    inssGuardado += servico(9050);
    auto& [bruto, inss, pensao, data] = baseIrrfMes[{empresa, terceiro, p.dataPgto.substr(0, 7)}];
    bruto += p.bruto;
    inss += servico(9050);
    pensao += servico(9053);
    data = std::max(data, p.dataPgto);
    irrfMes[{empresa, terceiro, p.dataPgto.substr(0, 7)}] += servico(9051);
    // The tax is stored only when due.
    if (p.servicos.count(9051)) {
      EXPECT_GT(servico(9051), 0) << nome;
    }
  }
  for (const auto& [chave, v] : inssMes) {
    const auto& [teto, taxa] = EmVigor(tetoIndividual_, std::get<2>(chave));
    EXPECT_EQ(std::get<1>(v), Aplicar(std::min(std::get<0>(v), teto), taxa))
        << std::get<0>(chave) << "/" << std::get<1>(chave) << " " << std::get<2>(chave);
  }
  for (const auto& [chave, b] : baseIrrfMes) {
    const auto& [bruto, inss, pensao, data] = b;
    EXPECT_EQ(irrfMes[chave], IrrfAutonomo(data, bruto, inss, pensao))
        << std::get<0>(chave) << "/" << std::get<1>(chave) << " " << std::get<2>(chave);
  }
}

TEST_F(RegrasTerceiros, AnOtherCompanysNoteIsWorthTheServicesItBills) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT P.CODIGOEMPRESA, P.CODIGOOUTEMP, CAST(P.COMPET AS VARCHAR(10)) COMPET, P.VALORBRUTO, "
      "(SELECT SUM(S.BASEGPS) FROM OUTRAEMPPGTOSERVICO S WHERE S.CODIGOEMPRESA = P.CODIGOEMPRESA AND "
      "S.CODIGOOUTEMP = P.CODIGOOUTEMP AND S.COMPET = P.COMPET AND S.SEQ = P.SEQ) BASES "
      "FROM OUTRAEMPPGTO P WHERE P.CODIGOEMPRESA IN (1, 2)");
  int notas = 0;
  for (ds->First(); !ds->Eof(); ds->Next(), ++notas)
    EXPECT_EQ(Centavos(ds->FieldByName("VALORBRUTO").AsFloat()), Centavos(ds->FieldByName("BASES").AsFloat()))
        << ds->FieldByName("CODIGOEMPRESA").AsInteger() << "/" << ds->FieldByName("CODIGOOUTEMP").AsInteger() << " "
        << ds->FieldByName("COMPET").AsString();
  EXPECT_GE(notas, 5);
}

// What the paying company withholds on an other company's note, by the
// note's GPS origin: nothing without one ("Nenhuma"), 11 % of a cession of
// labour it takes ("Tomador Serviço"), 1,5 % of a rural producer's sale, 5 %
// of what it pays a sports club; the special-retirement surcharges at the
// rates of the surcharge table for the workers the note places (the
// cooperative's rates, the service taker's), none otherwise. The work
// cooperative's 15 % is kept as the cooperative listings read it.
TEST_F(RegrasTerceiros, AnOtherCompanysWithholdingIsItsOriginsRate) {
  enum { kNenhumaOutra = 1, kCooperativa = 2, kTomador = 3, kRural = 4, kDesportiva = 5 };
  const std::map<int, double> taxa{{kNenhumaOutra, 0}, {kTomador, 11}, {kRural, 1.5}, {kDesportiva, 5}};
  auto ds = Kutildb::ExecutarSQL(
      "SELECT S.CODIGOEMPRESA, S.CODIGOOUTEMP, CAST(S.COMPET AS VARCHAR(10)) COMPET, S.SEQ, S.CODIGOSERVICO, "
      "P.GPSORIGEM, S.BASEGPS, S.GPSVALOR, COALESCE(S.BASESAT15ANOS, 0) B15, COALESCE(S.VALORSAT15ANOS, 0) V15, "
      "COALESCE(S.BASESAT20ANOS, 0) B20, COALESCE(S.VALORSAT20ANOS, 0) V20, COALESCE(S.BASESAT25ANOS, 0) B25, "
      "COALESCE(S.VALORSAT25ANOS, 0) V25, A.PERC15ANOSCOOP, A.PERC20ANOSCOOP, A.PERC25ANOSCOOP, A.PERC15ANOSTOM, "
      "A.PERC20ANOSTOM, A.PERC25ANOSTOM FROM OUTRAEMPPGTOSERVICO S JOIN OUTRAEMPPGTO P ON "
      "P.CODIGOEMPRESA = S.CODIGOEMPRESA AND P.CODIGOOUTEMP = S.CODIGOOUTEMP AND P.COMPET = S.COMPET AND "
      "P.SEQ = S.SEQ LEFT JOIN ACRESCIMOSAT A ON A.COMPET = (SELECT MAX(A2.COMPET) FROM ACRESCIMOSAT A2 WHERE "
      "A2.COMPET <= S.COMPET) ORDER BY 1, 2, 3, 4, 5");
  int linhas = 0;
  for (ds->First(); !ds->Eof(); ds->Next(), ++linhas) {
    const auto f = [&](const char* n) { return ds->FieldByName(n).AsFloat(); };
    const int origem = ds->FieldByName("GPSORIGEM").AsInteger();
    SCOPED_TRACE(ds->FieldByName("CODIGOEMPRESA").AsString() + "/" + ds->FieldByName("CODIGOOUTEMP").AsString() +
                 " " + ds->FieldByName("COMPET").AsString() + " " + ds->FieldByName("SEQ").AsString() + " origem " +
                 std::to_string(origem));
    const Cents base = Centavos(f("BASEGPS"));
    if (origem == kCooperativa) {
      EXPECT_EQ(Centavos(f("GPSVALOR")), Aplicar(base, Taxa(15)));
    } else {
      ASSERT_TRUE(taxa.count(origem));
      EXPECT_EQ(Centavos(f("GPSVALOR")), Aplicar(base, Taxa(taxa.at(origem))));
    }
    const bool coop = origem == kCooperativa, tomador = origem == kTomador;
    const struct {
      const char *base, *valor, *coop, *tom;
    } anos[] = {{"B15", "V15", "PERC15ANOSCOOP", "PERC15ANOSTOM"},
                {"B20", "V20", "PERC20ANOSCOOP", "PERC20ANOSTOM"},
                {"B25", "V25", "PERC25ANOSCOOP", "PERC25ANOSTOM"}};
    for (const auto& a : anos) {
      const Cents b = Centavos(f(a.base));
      if (!coop && !tomador) {
        EXPECT_EQ(b, 0) << a.base;
      }
      const double perc = coop ? f(a.coop) : tomador ? f(a.tom) : 0;
      EXPECT_EQ(Centavos(f(a.valor)), Aplicar(b, Taxa(perc))) << a.valor;
    }
  }
  EXPECT_GE(linhas, 12);
  // The rural producer's sale to company 1 (Sítio Campos Gerais, 02/2024):
  // 1,5 % of 3.000,00 = 45,00. The 25-year surcharge on 1112's second note
  // of 10/2024: 6 % of 1.500,00 = 90,00.
  auto r = Kutildb::ExecutarSQL(
      "SELECT P.GPSORIGEM, S.GPSVALOR FROM OUTRAEMPPGTO P JOIN OUTRAEMPPGTOSERVICO S ON S.CODIGOEMPRESA = "
      "P.CODIGOEMPRESA AND S.CODIGOOUTEMP = P.CODIGOOUTEMP AND S.COMPET = P.COMPET AND S.SEQ = P.SEQ WHERE "
      "P.CODIGOEMPRESA = 1 AND P.CODIGOOUTEMP = 932");
  EXPECT_EQ(r->FieldByName("GPSORIGEM").AsInteger(), kRural);
  EXPECT_EQ(Centavos(r->FieldByName("GPSVALOR").AsFloat()), 4500);
  auto v = Kutildb::ExecutarSQL(
      "SELECT VALORSAT25ANOS FROM OUTRAEMPPGTOSERVICO WHERE CODIGOEMPRESA = 1 AND CODIGOOUTEMP = 1112 AND "
      "COMPET = DATE '2024-10-01' AND SEQ = 2");
  EXPECT_EQ(Centavos(v->FieldByName("VALORSAT25ANOS").AsFloat()), 9000);
}

}  // namespace
