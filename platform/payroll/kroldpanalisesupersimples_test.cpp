// The social-security analysis provider on fixture company 1213: two
// establishments (a contract moving between them), two competences, the
// employer share against third parties, reversed and excluded charges,
// every kind of period that pays a competence (each base, charge and FGTS
// once), and the life of its result handle.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestDatabase.h"
#include "db/DataSet.h"
#include "db/Handles.h"
#include "payroll/Kroldpanalisesupersimples.h"
#include "report/Kutilform.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace {

using rtl::Variant;

Variant Data(int a, int m, int d) { return Variant(rtl::EncodeDate(a, m, d)); }

// SetUp builds January and February 2024 for two contracts, and the small helpers insert one row
// each. Provedor runs the provider and Linhas turns its result into text to compare.
class AnaliseSuperSimples : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration comes first because Provedor creates the provider by its class name.
    Kroldpanalisesupersimples::RegistrarTkrolDPAnaliseSuperSimples();
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    // Held by pointer so that it starts after the database is open; a plain member would be
    // constructed before SetUp.
    tx = std::make_unique<krwtest::TestTransaction>();
    tx->Insert("EMPRESA", {{"CODIGOEMPRESA", 1213}, {"NOMEEMPRESA", "Analise"}});
    for (int c : {1, 2}) {
      tx->Insert("FUNCIONARIO", {{"CODIGOFUNC", 9230 + c}, {"NOMEFUNC", "F"}});
      tx->Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1213}, {"CODIGOFUNCCONTR", c}, {"CODIGOFUNC", 9230 + c},
                                  {"NOMEFUNC", "F"}, {"DATAADM", Data(2020, 1, 1)}});
    }
    // The move puts contract 1's January figures under establishment 1 and its February figures
    // under establishment 2.
    Local(1, Data(2020, 1, 1), 1);
    Local(1, Data(2024, 2, 15), 2);  // in force at the end of February
    Local(2, Data(2020, 1, 1), 2);
    Periodo(1, 1, 2024, 1);
    Periodo(2, 1, 2024, 2);
    // The value 90 ends up in ValorINSS and the base 1000 in SalContrib.
    Evento(1, 1, 901, 90, 1000);
    Evento(1, 1, 951, 80);
    Evento(1, 1, 981, 80);  // the silent base beside the month's FGTS: not again
    Evento(1, 2, 901, 45, 500);
    Evento(2, 1, 901, 99, 1100);
    Encargo(1, 1, 1, 1138, 200, 0);
    // A reversed charge is subtracted, not merely skipped: 200 - 20 gives the 180 expected as
    // ValorEmpresa.
    Encargo(1, 1, 2, 1138, 20, 1);  // reversed
    Encargo(1, 1, 3, 1170, 25, 0);  // third parties
    Encargo(1, 1, 4, 1082, 90, 0);  // the employee's own: not the employer's
  }
  // Contract 2 in March 2024 paid by a monthly, a vacation, a termination, a
  // complementary, a differences and a 13th-salary period, each with its own
  // base, FGTS and employer charge; the grouping period repeats the
  // differences and the advance pays no contribution.
  void PeriodosDoMes() {
    const int c = 2;
    Periodo(10, 1, 2024, 3);
    Evento(10, c, 901, 75, 1000);
    Evento(10, c, 951, 80);
    Encargo(10, c, 1, 1138, 200, 0);
    Periodo(11, 3, 2024, 3);
    Evento(11, c, 905, 30, 400);
    // This period has no event 951, so the 32 of event 981 counts as its FGTS. In period 1, which
    // has both, the 80 counts once.
    Evento(11, c, 981, 32, 400);
    Encargo(11, c, 1, 1138, 80, 0);
    Periodo(12, 4, 2024, 3);
    Evento(12, c, 901, 15, 200);
    Evento(12, c, 903, 7.5, 100);
    Evento(12, c, 984, 100);  // the 13th's base event repeats 903's base
    Evento(12, c, 981, 24, 300);
    Encargo(12, c, 1, 1138, 60, 0);
    Periodo(13, 7, 2024, 3);
    Evento(13, c, 901, 4, 50);
    Evento(13, c, 951, 4);
    Encargo(13, c, 1, 1138, 10, 0);
    Periodo(14, 5, 2024, 3);
    Evento(14, c, 901, 2, 20);
    Evento(14, c, 951, 1.6);
    Encargo(14, c, 1, 1138, 4, 0);
    Periodo(15, 21, 2024, 3);
    Evento(15, c, 903, 60, 800);
    // Repeats the base 800 of event 903, which must enter SalContrib once.
    Evento(15, c, 984, 800);
    Evento(15, c, 1222, 64, 800);
    Encargo(15, c, 1, 1138, 160, 0);
    // Holds the same 20, 2 and 4 as period 14; counting both would raise the base from 2570 to
    // 2590.
    Periodo(16, 9, 2024, 3);
    Evento(16, c, 901, 2, 20);
    Encargo(16, c, 1, 1138, 4, 0);
    // Must stay out as well, or 99 would be added to the base and 9 to the INSS.
    Periodo(17, 2, 2024, 3);
    Evento(17, c, 901, 9, 99);
  }
  void TearDown() override {
    // The provider is looked up by this pair of names, so it is destroyed to keep one test's
    // instance from the next, and before the transaction whose rows it read.
    Kutilform::DestruirDM("TkrolDPAnaliseSuperSimples", "AnaliseSuperSimples");
    tx.reset();
  }
  void Local(int c, const Variant& data, int estab) {
    tx->Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1213}, {"CODIGOFUNCCONTR", c}, {"DATATRANSF", data},
                             {"CODIGOESTAB", estab}});
  }
  void Periodo(int codigo, int tipo, int ano, int mes) {
    tx->Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1213}, {"CODIGOPERCALCULO", codigo}, {"CODIGOTIPOCALC", tipo},
                                  {"COMPET", Data(ano, mes, 1)}});
  }
  // The base defaults to 0 for events where the value alone matters, such as 951.
  void Evento(int periodo, int c, int evento, double valor, double base = 0) {
    tx->Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 1213}, {"CODIGOPERCALCULO", periodo}, {"CODIGOFUNCCONTR", c},
                                 {"CODIGOEVENTO", evento}, {"VALOREVENTO", valor}, {"BASEEVENTO", base}});
  }
  // COMPETPERAPUR is January even for the charges of March, which are still expected under
  // 03/2024: the competence of a charge follows its period.
  void Encargo(int periodo, int c, int seq, int imposto, double valor, int processo) {
    tx->Insert("CALCULOENCARGOS", {{"CODIGOEMPRESA", 1213}, {"CODIGOPERCALCULO", periodo}, {"CODIGOFUNCCONTR", c},
                                   {"SEQ", seq}, {"COMPETPERAPUR", Data(2024, 1, 1)}, {"CODIGOIMPOSTO", imposto},
                                   {"VARIACAOIMPOSTO", 1}, {"VALOR", valor}, {"PROCESSO", processo}});
  }
  // An empty estab takes in every establishment. The parameters have to be set before Executar,
  // and the returned reference holds until DestruirDM.
  Kutilform::TkDMPowerParam& Provedor(const std::string& estab = "") {
    auto* dp = Kutilform::CriarDMComo<Kutilform::TkDMPowerParam>("TkrolDPAnaliseSuperSimples", "AnaliseSuperSimples");
    EXPECT_NE(dp, nullptr);
    auto& p = dp->GetParams();
    p.SetValues("CompetInicial", "01/01/2024");
    p.SetValues("CompetFinal", "31/12/2024");
    p.SetValues("CodigoGrupoProc", "");
    p.SetValues("Ordenacao", "0");
    p.SetValues("CodigoEmpresa", "1213");
    p.SetValues("CodigoEstab", estab);
    dp->Executar();
    return *dp;
  }
  // One line per row: establishment and month, then contribution base, INSS, employer share, third
  // parties and FGTS. Decimals appear with a comma, as in 193,5.
  static std::string Linhas(Db::TkClientDataSet& ds) {
    std::string s;
    for (ds.First(); !ds.Eof(); ds.Next())
      s += ds.FieldByName("CodigoEstab").AsString() + " " +
           rtl::FormatDateTime("mm/yyyy", ds.FieldByName("Compet").AsDateTime()) + ": " +
           ds.FieldByName("SalContrib").AsString() + " " + ds.FieldByName("ValorINSS").AsString() + " " +
           ds.FieldByName("ValorEmpresa").AsString() + " " + ds.FieldByName("ValorTerc").AsString() + " " +
           ds.FieldByName("ValorFGTS").AsString() + "\n";
    return s;
  }
  std::unique_ptr<krwtest::TestTransaction> tx;
};

TEST_F(AnaliseSuperSimples, FiguresPerEstablishmentAndCompetence) {
  auto& dp = Provedor();
  // The provider gives its result as an integer handle in pRefer, which is exchanged here for the
  // data set.
  auto& ds = krw::db::DataSetDoHandle(dp.GetParams().Param("pRefer").GetAsInteger());
  EXPECT_EQ(Linhas(ds),
            "1 01/2024: 1000 90 180 25 80\n"
            "2 01/2024: 500 45 0 0 0\n"
            "2 02/2024: 1100 99 0 0 0\n");
  EXPECT_EQ(Linhas(krw::db::DataSetDoHandle(Provedor("2").GetParams().Param("pRefer").GetAsInteger())),
            "2 01/2024: 500 45 0 0 0\n"
            "2 02/2024: 1100 99 0 0 0\n");
}

TEST_F(AnaliseSuperSimples, EveryPeriodOfACompetenceCountsOnce) {
  PeriodosDoMes();
  // Contract 2 works in establishment 2, so this filter keeps all of its March periods and drops
  // contract 1's January line.
  auto& ds = krw::db::DataSetDoHandle(Provedor("2").GetParams().Param("pRefer").GetAsInteger());
  // Base 1000 + 400 + 200 + 100 + 50 + 20 + 800; INSS 75 + 30 + 15 + 7,5 + 4 + 2 + 60;
  // employer 200 + 80 + 60 + 10 + 4 + 160; FGTS 80 + 32 + 24 + 4 + 1,6 + 64.
  EXPECT_EQ(Linhas(ds),
            "2 01/2024: 500 45 0 0 0\n"
            "2 02/2024: 1100 99 0 0 0\n"
            "2 03/2024: 2570 193,5 514 0 205,6\n");
}

TEST_F(AnaliseSuperSimples, TheResultHandleDiesWithTheProvider) {
  // The handle is copied out as a plain number so that it can still be tried once the provider is
  // gone.
  const int id = Provedor().GetParams().Param("pRefer").GetAsInteger();
  EXPECT_TRUE(krw::db::HandleValido(id));
  Kutilform::DestruirDM("TkrolDPAnaliseSuperSimples", "AnaliseSuperSimples");
  EXPECT_FALSE(krw::db::HandleValido(id));
  EXPECT_THROW(krw::db::DataSetDoHandle(id), rtl::Exception);
  // Zero is refused just as a handle that has expired.
  EXPECT_THROW(krw::db::DataSetDoHandle(0), rtl::Exception);
}

}  // namespace
