// The social-security analysis provider on fixture company 1213: two
// establishments (a contract moving between them), two competences, the
// employer share against third parties, reversed and excluded charges,
// periods of other kinds (a vacation period counting its vacation INSS
// alone), and the life of its result handle.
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

class AnaliseSuperSimples : public ::testing::Test {
 protected:
  void SetUp() override {
    Kroldpanalisesupersimples::RegistrarTkrolDPAnaliseSuperSimples();
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tx = std::make_unique<krwtest::TestTransaction>();
    tx->Insert("EMPRESA", {{"CODIGOEMPRESA", 1213}, {"NOMEEMPRESA", "Analise"}});
    for (int c : {1, 2}) {
      tx->Insert("FUNCIONARIO", {{"CODIGOFUNC", 9230 + c}, {"NOMEFUNC", "F"}});
      tx->Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1213}, {"CODIGOFUNCCONTR", c}, {"CODIGOFUNC", 9230 + c},
                                  {"NOMEFUNC", "F"}, {"DATAADM", Data(2020, 1, 1)}});
    }
    Local(1, Data(2020, 1, 1), 1);
    Local(1, Data(2024, 2, 15), 2);  // in force at the end of February
    Local(2, Data(2020, 1, 1), 2);
    Periodo(1, 1, 2024, 1);
    Periodo(2, 1, 2024, 2);
    Periodo(3, 5, 2024, 1);  // differences: left out
    Periodo(4, 3, 2024, 2);  // vacation: its vacation INSS alone
    Evento(1, 1, 901, 90, 1000);
    Evento(1, 1, 951, 80);
    Evento(1, 2, 901, 45, 500);
    Evento(2, 1, 901, 99, 1100);
    Evento(3, 1, 901, 7, 70);
    Evento(4, 2, 905, 30, 400);
    Evento(4, 2, 901, 45, 500);  // the month's salary again
    Encargo(1, 1, 1, 1138, 200, 0);
    Encargo(1, 1, 2, 1138, 20, 1);  // reversed
    Encargo(1, 1, 3, 1170, 25, 0);  // third parties
    Encargo(1, 1, 4, 1082, 90, 0);  // the employee's own: not the employer's
  }
  void TearDown() override {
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
  void Evento(int periodo, int c, int evento, double valor, double base = 0) {
    tx->Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 1213}, {"CODIGOPERCALCULO", periodo}, {"CODIGOFUNCCONTR", c},
                                 {"CODIGOEVENTO", evento}, {"VALOREVENTO", valor}, {"BASEEVENTO", base}});
  }
  void Encargo(int periodo, int c, int seq, int imposto, double valor, int processo) {
    tx->Insert("CALCULOENCARGOS", {{"CODIGOEMPRESA", 1213}, {"CODIGOPERCALCULO", periodo}, {"CODIGOFUNCCONTR", c},
                                   {"SEQ", seq}, {"COMPETPERAPUR", Data(2024, 1, 1)}, {"CODIGOIMPOSTO", imposto},
                                   {"VARIACAOIMPOSTO", 1}, {"VALOR", valor}, {"PROCESSO", processo}});
  }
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
  auto& ds = krw::db::DataSetDoHandle(dp.GetParams().Param("pRefer").GetAsInteger());
  EXPECT_EQ(Linhas(ds),
            "1 01/2024: 1000 90 180 25 80\n"
            "2 01/2024: 500 45 0 0 0\n"
            "2 02/2024: 1500 129 0 0 0\n");
  EXPECT_EQ(Linhas(krw::db::DataSetDoHandle(Provedor("2").GetParams().Param("pRefer").GetAsInteger())),
            "2 01/2024: 500 45 0 0 0\n"
            "2 02/2024: 1500 129 0 0 0\n");
}

TEST_F(AnaliseSuperSimples, TheResultHandleDiesWithTheProvider) {
  const int id = Provedor().GetParams().Param("pRefer").GetAsInteger();
  EXPECT_TRUE(krw::db::HandleValido(id));
  Kutilform::DestruirDM("TkrolDPAnaliseSuperSimples", "AnaliseSuperSimples");
  EXPECT_FALSE(krw::db::HandleValido(id));
  EXPECT_THROW(krw::db::DataSetDoHandle(id), rtl::Exception);
  EXPECT_THROW(krw::db::DataSetDoHandle(0), rtl::Exception);
}

}  // namespace
