// Payments to self-employed workers with the employer's GPS share, on fixture
// payments of company 1 in 2030 (self-employed 31 to 35), inside a rolled-back
// transaction.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ParteEmpresaGPS.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"

namespace {

using Linhas = std::vector<std::string>;
using rtl::Variant;

// Fixture for tests that write payments into the sample database, run the whole report and compare
// the printed texts. Section 8 is the payment line, 9 a group total and 10 a group heading.
// Expected figures are strings in the printed format, such as 1.000,00, so number formatting is
// part of what is checked.
class TerceiroPgtoRel : public ::testing::Test {
 protected:
  // The database has to be open before the transaction is constructed, so the order of these two
  // calls matters.
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    transacao.emplace();
  }
  // Destroying the transaction here ends it even when an assertion failed, so one test's rows do
  // not reach the next.
  void TearDown() override { transacao.reset(); }

  // A payment of company 1 in competence 2030-01 (or `compet`) with a gross
  // service line, the INSS of its services and a GPS base.
  void Pagamento(int terc, const char* nome, double bruto, double baseGPS, int origem = 0, double inss = 0,
                 int tabela = 1, const char* classif = "01.01", int seq = 1,
                 const char* compet = "2030-01-01") {
    // A test may call this several times for one worker, so the name is updated or inserted. The
    // payment below is a plain insert, and callers change `seq` or `compet` to give a worker
    // another payment.
    tx().Exec("UPDATE OR INSERT INTO TERCEIRO (CODIGOTERC, NOMETERC) VALUES (:c, :n) MATCHING (CODIGOTERC)",
            rtl::VarArrayOf({terc, nome}));
    tx().Exec("INSERT INTO TERCEIROPGTO (CODIGOEMPRESA, CODIGOTERC, COMPET, SEQ, CODIGOESTAB, CLASSIFORGAN, "
            "GPSORIGEM, BASEGPS, CODIGOTABGPS) VALUES (1, :t, CAST(:d AS DATE), :s, 1, :o, :g, :b, :tab)",
            rtl::VarArrayOf({terc, compet, seq, classif, origem, baseGPS, tabela}));
    // VALORRETIDO is not named in this insert. The report adds a 9050 line to the INSS only when
    // that column is not null, so the figures expected from `inss` depend on what the database
    // stores there.
    auto servico = [&](int codigo, double valor) {
      tx().Exec("INSERT INTO TERCEIROPGTOSERVICO (CODIGOEMPRESA, CODIGOTERC, COMPET, SEQ, CODIGOSERVICO, VALOR) "
              "VALUES (1, :t, CAST(:d AS DATE), :s, :c, :v)",
              rtl::VarArrayOf({terc, compet, seq, codigo, valor}));
    };
    servico(9000, bruto);
    // With no INSS the payment gets only its gross line, and its INSS column stays at zero.
    if (inss != 0) servico(9050, inss);
  }
  // Sets the company size from 2029-06-01, ahead of the 2030 competences used here. Sizes 2, 3 and
  // 6 switch the employer share off and spare a test from needing a GPS row.
  // EmployerShareDecisions finds these rows again by their DATAOPCAO, so the date there and here
  // must stay the same.
  void Porte(int porte) {
    tx().Exec("INSERT INTO CFGEMPRESAROLOPCAO (CODIGOEMPRESA, DATAINICIAL, OPCAO, VALOR, DATAOPCAO, PORTEEMP, "
            "QUEBRAGPS) VALUES (1, DATE '2029-06-01', 'PorteEmp', :v, DATE '2029-06-01', :p, 0)",
            rtl::VarArrayOf({std::to_string(porte), porte}));
  }
  // `isencao` and `taxa` are percentages. The row counts only for competences strictly after
  // `inicio`, and an exemption above 0 cancels the share whatever the rate.
  void GPS(int tabela, const char* inicio, double isencao, double taxa) {
    tx().Exec("INSERT INTO GPS (CODIGOEMPRESA, CODIGOTABGPS, DATAINICIAL, PERCISENCAOFILANT, PERCDIRAUTON) "
            "VALUES (1, :t, CAST(:d AS DATE), :i, :r)",
            rtl::VarArrayOf({tabela, inicio, isencao, taxa}));
  }
  krwhost::RunResult Rodar(krwtest::ParamValues extra = {}) {
    krwtest::ParamValues p{{"pCodigoEmpresa", "1"}, {"pCompetIni", "01/01/2030"}, {"pCompetFin", "31/12/2030"},
                           {"pQuebra", "1"}};
    // A parameter already in the defaults has its value replaced, any other is appended: "pQuebra"
    // = "3" overwrites the "1" above, while "pNivelOrg" is added. No name is passed twice with
    // conflicting values.
    for (const auto& e : extra) {
      bool trocado = false;
      for (auto& q : p)
        if (q.first == e.first) q.second = e.second, trocado = true;
      if (!trocado) p.push_back(e);
    }
    return krwtest::RunReport("krolORTerceiroPgto", std::string(), p);
  }
  // Gives one text for each time the object was printed in that section, in print order, so a
  // comparison checks the number and order of lines as well as their content.
  static Linhas Textos(const krwhost::RunResult& r, int secao, const char* objeto) {
    return krwtest::TextosDoObjeto(r.Document, secao, objeto);
  }
  // Optional because it can only be built once SetUp has opened the database.
  std::optional<krwtest::TestTransaction> transacao;
  // Valid only between SetUp and TearDown; outside them the optional is empty and must not be
  // dereferenced.
  krwtest::TestTransaction& tx() { return *transacao; }
};

// Table 7 has no row, so reading it would raise an exception: the 0,00 of sizes 2, 3 and 6 also
// shows that the size is judged first. The rate case gives 1000 x 20 / 100 = 200,00. The last case
// has the same base and rate but expects 123,45, which can only come from the stored 9062 line.
TEST_F(TerceiroPgtoRel, EmployerShareDecisions) {
  struct Caso {
    const char* nome;
    int porte;        // -1: the company's own size (1)
    int tabela;       // 7 has no GPS row at all
    double isencao, taxa;
    // Adds the ESOCIALCFG row and the 9062 line that make the report take the stored share instead
    // of computing it.
    bool eSocial;
    const char* parte;
  };
  const Caso casos[] = {
      {"size 2, no table", 2, 7, 0, 0, false, "0,00"},
      {"size 3, no table", 3, 7, 0, 0, false, "0,00"},
      {"size 6, no table", 6, 7, 0, 0, false, "0,00"},
      {"philanthropic exemption", -1, 5, 10, 20, false, "0,00"},
      {"rate on the GPS base", -1, 5, 0, 20, false, "200,00"},
      {"size 0, eSocial way: service 9062", 0, 5, 0, 20, true, "123,45"},
  };
  // All cases run in one transaction, so each first deletes what the previous one wrote. Otherwise
  // worker 31's payments, the sizes and the rates would pile up from case to case.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    tx().Exec("DELETE FROM TERCEIROPGTOSERVICO WHERE CODIGOTERC BETWEEN 31 AND 40");
    tx().Exec("DELETE FROM TERCEIROPGTO WHERE CODIGOTERC BETWEEN 31 AND 40");
    tx().Exec("DELETE FROM CFGEMPRESAROLOPCAO WHERE CODIGOEMPRESA = 1 AND DATAOPCAO = DATE '2029-06-01'");
    tx().Exec("DELETE FROM GPS WHERE CODIGOEMPRESA = 1 AND CODIGOTABGPS = 5");
    // Also removes any such row the sample data has for company 1, so that the cases before the
    // last one compute the share from the rate.
    tx().Exec("DELETE FROM ESOCIALCFG WHERE CODIGOEMPRESA = 1");
    if (c.porte >= 0) Porte(c.porte);
    if (c.tabela == 5) GPS(5, "2029-01-01", c.isencao, c.taxa);
    Pagamento(31, "Tereza Lima", 1000, 1000, 0, 0, c.tabela);
    if (c.eSocial) {
      tx().Exec("INSERT INTO ESOCIALCFG (CODIGOEMPRESA, DATAINICIAL, CALCULOPATRONAL) VALUES (1, DATE '2029-01-01', 1)");
      tx().Exec("INSERT INTO TERCEIROPGTOSERVICO (CODIGOEMPRESA, CODIGOTERC, COMPET, SEQ, CODIGOSERVICO, VALOR) "
              "VALUES (1, 31, DATE '2030-01-01', 1, 9062, 123.45)");
    }
    auto r = Rodar();
    EXPECT_EQ(Textos(r, 8, "etqY3"), Linhas{c.parte});
    // With a single payment the company total must equal the printed share.
    EXPECT_EQ(Textos(r, 9, "etqY14"), Linhas{c.parte});
  }
}

// Each payment's figures from its own service lines: the gross amount
// (9000-9013 and the company's services of type 1), the other discounts
// (9052, types 3 and 6), the INSS net of what was withheld, alimony, IRRF
// withheld, and the GPS base of 9066 in place of the payment's own; a line
// without an amount counts for nothing.
TEST_F(TerceiroPgtoRel, ServiceLinesSummedByPayment) {
  Porte(2);  // no employer share
  // Type 6 makes 13050 a discount. 13051 has no type, so the query for event types skips it and
  // its 500 must appear in no figure.
  tx().Exec("INSERT INTO SERVICOTERC (CODIGOSERVICO, DESCRSERVICO, TIPOEVENTO) VALUES (13050, 'Tipo 6', 6)");
  tx().Exec("INSERT INTO SERVICOTERC (CODIGOSERVICO, DESCRSERVICO, TIPOEVENTO) VALUES (13051, 'Sem tipo', NULL)");
  // The amounts are variants so that a null can be stored as well as a number.
  auto servico = [&](int seq, const char* compet, int codigo, const Variant& valor, const Variant& retido) {
    tx().Exec("INSERT INTO TERCEIROPGTOSERVICO (CODIGOEMPRESA, CODIGOTERC, COMPET, SEQ, CODIGOSERVICO, VALOR, "
              "VALORRETIDO) VALUES (1, 31, CAST(:d AS DATE), :s, :c, :v, :r)",
              rtl::VarArrayOf({compet, seq, codigo, valor, retido}));
  };
  Pagamento(31, "Tereza Lima", 100, 40);  // 9000: 100; its own GPS base 40
  // 9013 is the last gross code and 9014 lies just past the range, its 1000 large enough to show
  // if it were counted. 13000 and 13002 take their types from the sample data. 9066 puts 60 in
  // place of the payment's own base of 40.
  for (const auto& [codigo, valor, retido] :
       {std::tuple<int, Variant, Variant>{9013, 5, 0}, {9014, 1000, 0}, {13000, 20, 0}, {13002, 7, 0}, {9052, 3, 0},
        {13050, 2, 0}, {13051, 500, 0}, {9066, 60, 0}, {9050, 50, 10}, {9064, 30, Variant::Null()}, {9065, 5, 0},
        {9053, 8, 0}, {9051, 4, 0}})
    servico(1, "2030-01-01", codigo, valor, retido);
  // Differs from the first payment only in `seq`, so sums keyed without it would merge the two.
  Pagamento(31, "Tereza Lima", 10, 70, 0, 0, 1, "01.01", 2);  // same month, second payment
  servico(2, "2030-01-01", 9066, Variant::Null(), 0);          // no amount: its own base stays
  // Repeats worker and `seq` in another month, which checks that the competence is part of the key
  // and that the single read of the company's lines reaches February.
  Pagamento(31, "Tereza Lima", 1, 0, 0, 0, 1, "01.01", 1, "2030-02-01");
  auto r = Rodar();
  // Gross 100 + 5 + 20; discounts 7 + 3 + 2; INSS (50 - 10) + 5, 9064 left
  // out for its null withholding; net 125 - 12 - 45 - 8 - 4 = 56.
  EXPECT_EQ(Textos(r, 8, "ValorBruto"), (Linhas{"125,00", "10,00", "1,00"}));
  EXPECT_EQ(Textos(r, 8, "OutrosDesc"), (Linhas{"12,00", "0,00", "0,00"}));
  EXPECT_EQ(Textos(r, 8, "etqY2"), (Linhas{"45,00", "0,00", "0,00"}));
  EXPECT_EQ(Textos(r, 8, "etqY1"), (Linhas{"56,00", "10,00", "1,00"}));
  EXPECT_EQ(Textos(r, 9, "etqY6"), Linhas{"130,00"});  // 60 + 70 + 0
  EXPECT_EQ(Textos(r, 9, "etqY9"), Linhas{"8,00"});
  EXPECT_EQ(Textos(r, 9, "etqY12"), Linhas{"4,00"});
}

// The first row starts on the competence day itself, so it is not yet in force and the run must
// stop with the message.
TEST_F(TerceiroPgtoRel, GPSRowMustStartBeforeTheCompetence) {
  GPS(5, "2030-01-01", 0, 20);
  Pagamento(31, "Tereza Lima", 1000, 1000, 0, 0, 5);
  try {
    Rodar();
    // Reached only when the run raised nothing; without it a missing exception would pass
    // unnoticed.
    ADD_FAILURE() << "no GPS row in force, and the run went on";
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "Tabela GPS não configurada para esta filial.");
  }
  // The rates differ so that the result tells which row was used: 10 % of 1000 is 100,00, while
  // the row starting in January would give 200,00.
  GPS(5, "2029-12-01", 0, 10);  // an older row is in force
  EXPECT_EQ(Textos(Rodar(), 8, "etqY3"), Linhas{"100,00"});
}

// The unrounded shares add up to 30,012 and the rounded ones to 30,00. The last payment takes the
// 0,012 left over: 10,00 + 0,012 rounds to 10,01, and the total adds the printed shares to 30,01.
TEST_F(TerceiroPgtoRel, RoundingCorrectionOnTheLastPayment) {
  GPS(5, "2029-01-01", 0, 20);
  // 20 % of 50,02 = 10,004 each.
  for (int t = 31; t <= 33; ++t) Pagamento(t, "Prestador", 100, 50.02, 0, 0, 5);
  auto r = Rodar();
  EXPECT_EQ(Textos(r, 8, "etqY3"), (Linhas{"10,00", "10,00", "10,01"}));
  EXPECT_EQ(Textos(r, 9, "etqY14"), Linhas{"30,01"});
  EXPECT_EQ(Textos(r, 9, "etqTotalTerc"), Linhas{"Total Terceiros: 3"});
}

// Each company keeps its own rounding remainder: it goes to the company's
// last payment, never to the next company's, and every total is the sum of
// its lines.
TEST_F(TerceiroPgtoRel, RoundingRemainderStaysWithinItsCompany) {
  GPS(5, "2029-01-01", 0, 20);
  for (int t = 31; t <= 33; ++t) Pagamento(t, "Prestador", 100, 50.02, 0, 0, 5);
  // Company 2's payment, last of the walk, has no share.
  tx().Exec("INSERT INTO TERCEIROPGTO (CODIGOEMPRESA, CODIGOTERC, COMPET, SEQ, CODIGOESTAB, GPSORIGEM, BASEGPS, "
            "CODIGOTABGPS) VALUES (2, 34, DATE '2030-01-01', 1, 1, 0, 0, 1)");
  tx().Exec("UPDATE OR INSERT INTO TERCEIRO (CODIGOTERC, NOMETERC) VALUES (34, 'Outro') MATCHING (CODIGOTERC)");
  tx().Exec("INSERT INTO TERCEIROPGTOSERVICO (CODIGOEMPRESA, CODIGOTERC, COMPET, SEQ, CODIGOSERVICO, VALOR) "
            "VALUES (2, 34, DATE '2030-01-01', 1, 9000, 100)");
  // Replaces the default company, so both are walked in one run and the change of company falls
  // between the third and fourth payments.
  auto r = Rodar({{"pCodigoEmpresa", "1;2"}});
  EXPECT_EQ(Textos(r, 8, "etqY3"), (Linhas{"10,00", "10,00", "10,01", "0,00"}));
  EXPECT_EQ(Textos(r, 9, "etqY14"), (Linhas{"30,01", "0,00"}));
}

// The total's second block names each of its seven figures over it; the
// contribution to third parties is the last.
TEST_F(TerceiroPgtoRel, EveryTotalFigureHasItsCaption) {
  Pagamento(31, "Prestador", 1000, 1000);
  // The helper does not set this column, so the figure is written afterwards, before the report
  // runs.
  tx().Exec("UPDATE TERCEIROPGTO SET CONTRIBTERC = 150 WHERE CODIGOEMPRESA = 1 AND CODIGOTERC = 31");
  auto r = Rodar();
  const std::pair<const char*, const char*> colunas[] = {{"capY6", "Base GPS"},   {"capY8", "Base IRRF"},
                                                         {"capY9", "Pensão"},     {"capY10", "Ded. INSS"},
                                                         {"capY11", "SAT"},       {"capY12", "IRRF ret."},
                                                         {"capY13", "Terceiros"}};
  // The object's name is added to the failure message, since the loop runs the same assertion for
  // each caption.
  for (const auto& [objeto, legenda] : colunas) EXPECT_EQ(Textos(r, 9, objeto), Linhas{legenda}) << objeto;
  EXPECT_EQ(Textos(r, 9, "etqY13"), Linhas{"150,00"});
  EXPECT_EQ(Textos(r, 9, "etqY6"), Linhas{"1.000,00"});
}

// Both payments show an INSS of 110, but only origin 0 subtracts it: 1000 - 110 = 890, against the
// full 1000 for origin 1. The INSS total still counts both, 220, and the net total is 890 + 1000 =
// 1.890.
TEST_F(TerceiroPgtoRel, INSSOfServicesDeductedUnlessOriginOne) {
  Porte(2);  // no share: only the INSS matters
  Pagamento(31, "Tereza Lima", 1000, 0, 0, 110);
  Pagamento(32, "Ulisses Reis", 1000, 0, 1, 110);
  auto r = Rodar();
  EXPECT_EQ(Textos(r, 8, "etqY1"), (Linhas{"890,00", "1.000,00"}));
  EXPECT_EQ(Textos(r, 8, "etqY2"), (Linhas{"110,00", "110,00"}));
  EXPECT_EQ(Textos(r, 9, "etqY7"), Linhas{"220,00"});
  EXPECT_EQ(Textos(r, 9, "etqTotY1"), Linhas{"1.890,00"});
}

// Two workers share a name and the higher code is inserted first, so 32 before 33 shows that the
// code breaks the tie rather than the order of insertion. Without "poStep_1" the names play no
// part.
TEST_F(TerceiroPgtoRel, NameOrderThenCode) {
  Porte(2);
  Pagamento(31, "Zuleica Prado", 100, 0);
  Pagamento(33, "Ana Souza", 100, 0);
  Pagamento(32, "Ana Souza", 100, 0);
  EXPECT_EQ(Textos(Rodar(), 8, "CodigoTerc"), (Linhas{"31", "32", "33"}));
  EXPECT_EQ(Textos(Rodar({{"poStep_1", "1"}}), 8, "CodigoTerc"), (Linhas{"32", "33", "31"}));
}

// Each total counts its own group's payments: one in a unit, two of one
// worker in another, three in their establishment and company.
TEST_F(TerceiroPgtoRel, EachTotalCountsItsOwnPayments) {
  Porte(2);
  Pagamento(31, "A", 100, 0, 0, 0, 1, "01.01");
  Pagamento(32, "B", 100, 0, 0, 0, 1, "01.02", 1);
  Pagamento(32, "B", 100, 0, 0, 0, 1, "01.02", 2);
  // No "pNivelOrg" is given, so the org chart is a single level keyed by the full classification.
  // The totals close as 01.01, 01.02, establishment, company.
  auto r = Rodar({{"pQuebra", "3"}, {"pQuebraPagina", "0"}});
  EXPECT_EQ(Textos(r, 9, "etqTotalTerc"), (Linhas{"Total Terceiros: 1", "Total Terceiros: 2", "Total Terceiros: 3",
                                                  "Total Terceiros: 3"}));
}

// Moving from 01.01 to 01.02 closes only level 2, while moving on to 03.01 closes level 2 and then
// level 1. After the last payment the open levels close from the innermost outwards, ending with
// the company.
TEST_F(TerceiroPgtoRel, OrgChartLevelsCloseFromTheInside) {
  Porte(2);
  // Unit 03 and its child are added here because each level prints its own description; those of
  // the 01 branch come from the sample data.
  tx().Exec("INSERT INTO ORGANOGRAMA (CODIGOEMPRESA, CLASSIFORGAN, DESCRORGAN, CODIGOESTAB) VALUES (1, '03', 'Logística', 1)");
  tx().Exec("INSERT INTO ORGANOGRAMA (CODIGOEMPRESA, CLASSIFORGAN, DESCRORGAN, CODIGOESTAB) VALUES (1, '03.01', 'Expedição', 1)");
  Pagamento(31, "A", 100, 0, 0, 0, 1, "01.01");
  Pagamento(32, "B", 100, 0, 0, 0, 1, "01.02");
  Pagamento(33, "C", 100, 0, 0, 0, 1, "03.01");
  auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrg", "2"}, {"pQuebraPagina", "0"}});
  EXPECT_EQ(Textos(r, 9, "etqR0"), (Linhas{
                                        "         Total do Organograma[2]: 01.01 - Financeiro",
                                        "         Total do Organograma[2]: 01.02 - Recursos Humanos",
                                        "      Total do Organograma[1]: 01 - Administração",
                                        "         Total do Organograma[2]: 03.01 - Expedição",
                                        "      Total do Organograma[1]: 03 - Logística",
                                        "   Total da Filial: 1 - Matriz Curitiba",
                                        "Total da Empresa: 1 - Comercial Araucária Ltda",
                                    }));
  // Leading spaces are compared too: headings opened after the first payment carry one more than
  // those of the opening run. The company has no entry among these texts.
  EXPECT_EQ(Textos(r, 10, "etqR1"), (Linhas{
                                         "   Filial: 1 - Matriz Curitiba",
                                         "      Organograma[1]: 01 - Administração",
                                         "         Organograma[2]: 01.01 - Financeiro",
                                         "          Organograma[2]: 01.02 - Recursos Humanos",
                                         "       Organograma[1]: 03 - Logística",
                                         "          Organograma[2]: 03.01 - Expedição",
                                     }));
}

// No payment exists for worker 39, so the report returns before the walk and prints neither lines
// nor totals.
TEST_F(TerceiroPgtoRel, EmptyQueryPrintsNothing) {
  auto r = Rodar({{"pCodigoTerc", "39"}});
  EXPECT_TRUE(Textos(r, 8, "CodigoTerc").empty());
  EXPECT_TRUE(Textos(r, 9, "etqR0").empty());
}

// One company, table and month: the decision is asked once of the GPS table
// (exemption, then rate) and answered from the cache afterwards.
TEST_F(TerceiroPgtoRel, DecisionIsCachedPerCompanyTableAndMonth) {
  GPS(5, "2029-01-01", 0, 20);
  // Used directly, without a report run, because the statement counter is visible only on the
  // object itself.
  TerceiroPgto::TParteEmpresaGPS parte;
  const rtl::TDateTime jan = rtl::EncodeDate(2030, 1, 1), fev = rtl::EncodeDate(2030, 2, 1);
  EXPECT_FALSE(parte.NaoCalculaParteEmpresa(1, 5, jan));
  EXPECT_DOUBLE_EQ(parte.PercParteEmpresa(), 20);
  // One statement for the exemption and one for the rate.
  EXPECT_EQ(parte.ConsultasGPS(), 2);
  EXPECT_FALSE(parte.NaoCalculaParteEmpresa(1, 5, jan));
  EXPECT_EQ(parte.ConsultasGPS(), 2);
  // Only the month changes, which is enough to make the kept decision unusable; both statements
  // run again and the count goes from 2 to 4.
  EXPECT_FALSE(parte.NaoCalculaParteEmpresa(1, 5, fev));
  EXPECT_EQ(parte.ConsultasGPS(), 4);
}

}  // namespace
