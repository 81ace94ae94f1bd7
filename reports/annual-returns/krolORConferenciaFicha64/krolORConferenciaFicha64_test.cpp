// The annual-declaration check through the host path, on fixture company
// 1214 with three establishments: payments to another company, two
// self-employed third parties, and calculated INSS and FGTS in January and
// February (one competence of the third establishment with nothing that
// counts in the total).
#include "krolORConferenciaFicha64.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"

namespace {

using rtl::Variant;
using Textos = std::vector<std::string>;

Variant Data(int a, int m, int d) { return Variant(rtl::EncodeDate(a, m, d)); }
std::string Moeda(double v) {
  return Krolsfuncoes_u::kFormatStr("TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)", Variant(v));
}
const char* const kOutras = "Pagamentos de Outras Empresas";
const char* const kTerceiros = "Pagamentos Anuais de Terceiros";
const char* const kPrevidencia = "Informações Previdência/FGTS";

class ConferenciaFicha : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tx = std::make_unique<krwtest::TestTransaction>();
    tx->Insert("EMPRESA", {{"CODIGOEMPRESA", 1214}, {"NOMEEMPRESA", "Conferida"}});
    for (int e : {1, 2, 3})
      tx->Insert("ESTAB", {{"CODIGOEMPRESA", 1214}, {"CODIGOESTAB", e}, {"NOMEESTAB", "Estab " + std::to_string(e)}});
    tx->Insert("OUTRAEMPRESA", {{"CODIGOOUTEMP", 1214}, {"NOMEOUTEMP", "Cooperativa"}});
    OutraEmpresa(Data(2024, 2, 1), 1, 2, 1000, 150, 100, 12);
    OutraEmpresa(Data(2024, 5, 1), 2, 2, 500, 75, 0, 0);
    OutraEmpresa(Data(2024, 6, 1), 1, 1, 999, 99, 0, 0);  // not a cooperative's GPS
    Terceiro(9214, "Ana Terceira", 1, Data(2024, 3, 1), 100);
    Terceiro(9214, "", 1, Data(2024, 12, 1), 50);
    tx->Insert("TERCEIROPGTOSERVICO", {{"CODIGOEMPRESA", 1214}, {"CODIGOTERC", 9214}, {"COMPET", Data(2024, 12, 1)},
                                       {"SEQ", 1}, {"CODIGOSERVICO", 9000}, {"VALOR", 999}});
    Terceiro(9215, "Bia Terceira", 2, Data(2024, 6, 1), 30);
    Terceiro(9214, "", 1, Data(2023, 6, 1), 777);  // another year
    for (int c : {1, 2, 3}) {
      tx->Insert("FUNCIONARIO", {{"CODIGOFUNC", 9240 + c}, {"NOMEFUNC", "F"}});
      tx->Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1214}, {"CODIGOFUNCCONTR", c}, {"CODIGOFUNC", 9240 + c},
                                  {"NOMEFUNC", "F"}, {"DATAADM", Data(2020, 1, 1)}});
      tx->Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1214}, {"CODIGOFUNCCONTR", c}, {"DATATRANSF", Data(2020, 1, 1)},
                               {"CODIGOESTAB", c}});
    }
    for (int m : {1, 2})
      tx->Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1214}, {"CODIGOPERCALCULO", m}, {"CODIGOTIPOCALC", 1},
                                    {"COMPET", Data(2024, m, 1)}});
    Evento(1, 1, 901, 90, 1000);
    Evento(1, 1, 951, 80);
    Evento(2, 2, 901, 45, 500);
    Evento(2, 3, 901, 5, 0);  // only the employee's INSS: a total of 0
  }
  void TearDown() override { tx.reset(); }
  void OutraEmpresa(const Variant& compet, int estab, int origem, double base, double gps, double b15, double v15) {
    tx->Insert("OUTRAEMPPGTO", {{"CODIGOEMPRESA", 1214}, {"CODIGOOUTEMP", 1214}, {"COMPET", compet}, {"SEQ", 1},
                                {"GPSORIGEM", origem}, {"CODIGOESTAB", estab}});
    tx->Insert("OUTRAEMPPGTOSERVICO", {{"CODIGOEMPRESA", 1214}, {"CODIGOOUTEMP", 1214}, {"COMPET", compet},
                                       {"SEQ", 1}, {"CODIGOSERVICO", 9000}, {"BASEGPS", base}, {"GPSVALOR", gps},
                                       {"BASESAT15ANOS", b15}, {"VALORSAT15ANOS", v15}});
  }
  void Terceiro(int codigo, const std::string& nome, int estab, const Variant& compet, double bruto) {
    if (!nome.empty()) tx->Insert("TERCEIRO", {{"CODIGOTERC", codigo}, {"NOMETERC", nome}});
    tx->Insert("TERCEIROPGTO", {{"CODIGOEMPRESA", 1214}, {"CODIGOTERC", codigo}, {"COMPET", compet}, {"SEQ", 1},
                                {"CODIGOESTAB", estab}});
    tx->Insert("TERCEIROPGTOSERVICO", {{"CODIGOEMPRESA", 1214}, {"CODIGOTERC", codigo}, {"COMPET", compet},
                                       {"SEQ", 1}, {"CODIGOSERVICO", 9066}, {"VALOR", bruto}});
  }
  void Evento(int periodo, int c, int evento, double valor, double base = 0) {
    tx->Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 1214}, {"CODIGOPERCALCULO", periodo}, {"CODIGOFUNCCONTR", c},
                                 {"CODIGOEVENTO", evento}, {"VALOREVENTO", valor}, {"BASEEVENTO", base}});
  }
  krwhost::RunResult Rodar(krwtest::ParamValues extra = {}) {
    krwtest::ParamValues p{{"pAnoBase", "15/07/2024"}, {"pCodigoEmpresa", "1214"}};
    for (auto& [k, v] : extra) {
      bool achou = false;
      for (auto& [pk, pv] : p)
        if (pk == k) pv = v, achou = true;
      if (!achou) p.emplace_back(k, v);
    }
    return krwtest::RunReport("krolORConferenciaFicha64",
                              krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORConferenciaFicha64.json"),
                              p);
  }
  static Textos Col(const krwhost::RunResult& r, int secao, const char* obj) {
    return krwtest::TextosDoObjeto(r.Document, secao, obj);
  }
  std::unique_ptr<krwtest::TestTransaction> tx;
};

TEST_F(ConferenciaFicha, BlocksPerCompanyOrPerEstablishment) {
  auto r = Rodar();
  EXPECT_EQ(Col(r, 16, "etiTituloBloco"), (Textos{kOutras, kTerceiros, kPrevidencia}));
  EXPECT_EQ(Col(r, 1, "etiTitulo").front(), "Conferência dos dados da declaração anual - Total por Empresa");
  // Other companies: the cooperative's GPS only, a line per competence.
  EXPECT_EQ(Col(r, 9, "etiCompetencia"), (Textos{"02/2024", "05/2024", "Total"}));
  EXPECT_EQ(Col(r, 9, "etiBaseGps"), (Textos{"1.000,00", "500,00", "1.500,00"}));
  EXPECT_EQ(Col(r, 11, "etiV15"), (Textos{"12,00", "0,00", "12,00"}));
  // Social security: the row of total 0 (establishment 3) is left out.
  EXPECT_EQ(Col(r, 18, "etiR1"), (Textos{"01/2024", "02/2024"}));
  EXPECT_EQ(Col(r, 19, "etiT5"), (Textos{"1.580,00"}));

  // Per establishment each block prints for each establishment that has
  // rows; establishment 3's only row sums 0 and opens nothing.
  auto f = Rodar({{"pTotalizacao", "2"}});
  EXPECT_EQ(Col(f, 16, "etiTituloBloco"),
            (Textos{kOutras, kTerceiros, kPrevidencia, kOutras, kTerceiros, kPrevidencia}));
  EXPECT_EQ(Col(f, 9, "etiCompetencia"), (Textos{"02/2024", "Total", "05/2024", "Total"}));
}

TEST_F(ConferenciaFicha, ThirdPartiesInTwelveMonths) {
  auto r = Rodar();
  EXPECT_EQ(Col(r, 15, "etiNomeTerc"), (Textos{"Terceiro", "Ana Terceira", "Bia Terceira", ""}));
  EXPECT_EQ(Col(r, 15, "etiCodigoTerc")[3], "Total");
  // Ana: March and December only; the other months blank.
  const std::string vazio = Col(r, 15, "etiValor1")[1];
  for (int m : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11})
    EXPECT_EQ(Col(r, 15, ("etiValor" + std::to_string(m)).c_str())[1], vazio) << m;
  EXPECT_EQ(Col(r, 15, "etiValor3")[1], Moeda(100));
  EXPECT_EQ(Col(r, 15, "etiValor12")[1], Moeda(50));
  EXPECT_EQ(Col(r, 15, "etiTotal"), (Textos{"Total", Moeda(150), Moeda(30), Moeda(180)}));
  // Without gross amounts the lines print but the totals line does not.
  tx->Exec("DELETE FROM TERCEIROPGTOSERVICO WHERE CODIGOEMPRESA = 1214 AND CODIGOSERVICO = 9066");
  EXPECT_EQ(Col(Rodar(), 15, "etiCodigoTerc"), (Textos{vazio, "9214", "9215"}));
}

// Per company, each establishment's heading is followed by its own third
// parties: the last third party of establishment 1 closes before the heading
// of establishment 2, also when the same third party is paid by both.
TEST_F(ConferenciaFicha, ThirdPartyLineUnderTheEstablishmentThatPaidIt) {
  Terceiro(9214, "", 2, Data(2024, 8, 1), 20);
  auto r = Rodar();
  Textos ordem;
  bool bloco = false;
  for (const auto& pg : r.Document.Pages)
    for (const auto& s : pg.Sections)
      for (const auto& o : s.Objects) {
        if (s.Number == 16 && o.Name == "etiTituloBloco") bloco = o.Text == kTerceiros;
        if (!bloco) continue;
        if (s.Number == 13 && o.Name == "etiEstab") ordem.push_back(o.Text);
        if (s.Number == 15 && o.Name == "etiNomeTerc") ordem.push_back(o.Text);
      }
  EXPECT_EQ(ordem, (Textos{"Terceiro", "Estabelecimento: 1 - Estab 1", "Ana Terceira",
                           "Estabelecimento: 2 - Estab 2", "Ana Terceira", "Bia Terceira", ""}));
  EXPECT_EQ(Col(r, 15, "etiTotal"), (Textos{"Total", Moeda(150), Moeda(20), Moeda(30), Moeda(200)}));
}

TEST_F(ConferenciaFicha, FgtsColumnOnlyWhenAskedWhileTheTotalKeepsIt) {
  auto sem = Rodar();
  EXPECT_EQ(Col(sem, 18, "etiR4"), Textos(2, Col(sem, 18, "etiR4")[0]));
  EXPECT_NE(Col(sem, 18, "etiR4")[0], "80,00");
  EXPECT_EQ(Col(sem, 18, "etiR5"), (Textos{"1.080,00", "500,00"}));
  auto com = Rodar({{"pGerarDadosFGTS", "1"}});
  EXPECT_EQ(Col(com, 18, "etiR4"), (Textos{"80,00", "0,00"}));
  EXPECT_EQ(Col(com, 19, "etiT4"), (Textos{"80,00"}));
  EXPECT_EQ(Col(com, 18, "etiR5"), (Textos{"1.080,00", "500,00"}));
}

// A competence paid by a monthly, a vacation, a termination (with its 13th
// salary), a complementary and a 13th-salary period: each base, employer
// charge and FGTS counts once, the 13th's base event beside its INSS not
// again, and the grouping period that gathers the others not at all.
TEST_F(ConferenciaFicha, EveryPeriodOfTheCompetenceCountsOnce) {
  auto periodo = [&](int codigo, int tipo) {
    tx->Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1214}, {"CODIGOPERCALCULO", codigo}, {"CODIGOTIPOCALC", tipo},
                                  {"COMPET", Data(2024, 3, 1)}});
  };
  auto encargo = [&](int codigo, double valor) {
    tx->Insert("CALCULOENCARGOS", {{"CODIGOEMPRESA", 1214}, {"CODIGOPERCALCULO", codigo}, {"CODIGOFUNCCONTR", 1},
                                   {"SEQ", 1}, {"COMPETPERAPUR", Data(2024, 3, 1)}, {"CODIGOIMPOSTO", 1138},
                                   {"VARIACAOIMPOSTO", 1}, {"VALOR", valor}, {"PROCESSO", 0}});
  };
  periodo(3, 1);
  Evento(3, 1, 901, 75, 1000);
  Evento(3, 1, 951, 80);
  encargo(3, 200);
  periodo(4, 3);
  Evento(4, 1, 905, 30, 400);
  Evento(4, 1, 981, 32, 400);
  encargo(4, 80);
  periodo(5, 4);
  Evento(5, 1, 901, 15, 200);
  Evento(5, 1, 903, 7.5, 100);
  Evento(5, 1, 984, 100);
  Evento(5, 1, 981, 24, 300);
  encargo(5, 60);
  periodo(6, 7);
  Evento(6, 1, 901, 4, 50);
  Evento(6, 1, 951, 4);
  encargo(6, 10);
  periodo(7, 21);
  Evento(7, 1, 903, 60, 800);
  Evento(7, 1, 984, 800);
  Evento(7, 1, 1222, 64, 800);
  encargo(7, 160);
  periodo(8, 9);
  Evento(8, 1, 901, 4, 50);
  encargo(8, 10);
  auto r = Rodar({{"pGerarDadosFGTS", "1"}});
  // Establishment 1's competences, then establishment 2's.
  EXPECT_EQ(Col(r, 18, "etiR1"), (Textos{"01/2024", "03/2024", "02/2024"}));
  // 1000 + 400 + 200 + 100 + 50 + 800; 200 + 80 + 60 + 10 + 160; 80 + 32 + 24 + 4 + 64.
  EXPECT_EQ(Col(r, 18, "etiR2")[1], "2.550,00");
  EXPECT_EQ(Col(r, 18, "etiR3")[1], "510,00");
  EXPECT_EQ(Col(r, 18, "etiR4")[1], "204,00");
  EXPECT_EQ(Col(r, 18, "etiR5")[1], "3.264,00");
}

TEST_F(ConferenciaFicha, NoEstablishmentsPrintsNothing) {
  auto r = Rodar({{"pCodigoEmpresa", "1219"}});
  EXPECT_TRUE(Col(r, 14, "etiEmpresa").empty());
  EXPECT_TRUE(Col(r, 16, "etiTituloBloco").empty());
}

}  // namespace
