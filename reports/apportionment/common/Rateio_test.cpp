// The apportionment reports' shared routines on their own: the class-type
// panel flag, the quotation, the situation at a date and a unit's provisions.
#include "Rateio.h"

#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "report/HostServices.h"
#include "report/Krwclass.h"
#include "report/TestDefinicao.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"

namespace {

using rtl::EncodeDate;

TEST(PainelProfTipoAula, ShownExactlyForANonZeroWholeSetting) {
  krw::ReportDefinition def;
  def.Name = "teste";
  def.Params.push_back(krwteste::Parametro("pCodigoProfTipoAula"));
  struct Caso {
    const char* valor;  // nullptr: no setting at all
    bool mostrado;
  };
  for (const Caso c : {Caso{"1", true}, Caso{"0", false}, Caso{"", false}, Caso{"abc", false},
                       Caso{nullptr, false}, Caso{"7", true}}) {
    auto& vars = krw::ConfiguracoesHost().ExternalVars;
    if (c.valor)
      vars["gUTILCALCPROF"] = c.valor;
    else
      vars.erase("gUTILCALCPROF");
    Krwclass::TkrwReport rep(def);
    rep.Param("pCodigoProfTipoAula").FlagPainel1 = !c.mostrado;
    Rateio::MarcarPainelProfTipoAula(rep.GetParams());
    EXPECT_EQ(rep.Param("pCodigoProfTipoAula").FlagPainel1, c.mostrado) << (c.valor ? c.valor : "<none>");
  }
  // A definition without the parameter: nothing to set, nothing raised.
  krw::ConfiguracoesHost().ExternalVars["gUTILCALCPROF"] = "1";
  krw::ReportDefinition vazia;
  vazia.Name = "vazia";
  Krwclass::TkrwReport rep(vazia);
  EXPECT_NO_THROW(Rateio::MarcarPainelProfTipoAula(rep.GetParams()));
  krw::ConfiguracoesHost().ExternalVars.erase("gUTILCALCPROF");
}

TEST(DataCotacao, ChosenByTheConversionDay) {
  const auto ini = EncodeDate(2024, 3, 1), fim = EncodeDate(2024, 3, 31), pgto = EncodeDate(2024, 4, 5);
  EXPECT_EQ(Rateio::DataCotacao(0, ini, fim, pgto), ini);
  EXPECT_EQ(Rateio::DataCotacao(1, ini, fim, pgto), fim);
  EXPECT_EQ(Rateio::DataCotacao(2, ini, fim, pgto), pgto);
  EXPECT_EQ(Rateio::DataCotacao(9, ini, fim, pgto), pgto);
}

class RateioComum : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(); }
  krwtest::TestTransaction tx;
};

TEST_F(RateioComum, QuotationOfTheDayOrTheMissingQuotationError) {
  tx.Insert("COTACAO", {{"CODIGOMOEDA", 2}, {"DATACOTACAO", EncodeDate(2024, 3, 1)}, {"VALORCOTACAO", 2.5}});
  EXPECT_DOUBLE_EQ(Rateio::PegarCotacao(2, EncodeDate(2024, 3, 1)), 2.5);
  try {
    Rateio::PegarCotacao(2, EncodeDate(2024, 3, 2));
    FAIL() << "no quotation on 02/03/2024";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Não existe cotação para 02/03/2024");
  }
}

TEST_F(RateioComum, SituationIsTheLatestLeaveInForceSkippingKinds27And99) {
  tx.InsertRows("SITUACAO", {"CODIGOSIT", "DESCRSIT", "TIPOSIT"},
                {{5, "Férias", 5}, {6, "Doença", 6}, {7, "Acidente", 7}, {27, "Aviso", 27}, {99, "Outra", 99}});
  tx.InsertRows("AFASTAMENTO",
                {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "DATAAFAST", "SEQ", "DATATERMINO", "CODIGOSIT"},
                {{1, 1, EncodeDate(2024, 3, 1), 1, rtl::Variant::Null(), 6},
                 {1, 1, EncodeDate(2024, 3, 10), 1, EncodeDate(2024, 4, 10), 5},
                 {1, 1, EncodeDate(2024, 3, 20), 1, rtl::Variant::Null(), 27},
                 {1, 2, EncodeDate(2024, 3, 20), 1, EncodeDate(2024, 3, 25), 6},
                 {1, 3, EncodeDate(2024, 3, 20), 1, rtl::Variant::Null(), 99},
                 // two leaves of one day: the higher sequence is in force
                 {1, 4, EncodeDate(2024, 3, 5), 2, rtl::Variant::Null(), 7},
                 {1, 4, EncodeDate(2024, 3, 5), 1, rtl::Variant::Null(), 6},
                 {2, 1, EncodeDate(2024, 3, 30), 1, rtl::Variant::Null(), 7}});
  struct Caso {
    int empresa, contrato;
    rtl::TDateTime data;
    int situacao;  // 0: working
  } casos[] = {
      {1, 1, EncodeDate(2024, 3, 31), 5},   // the latest start in force; the kind-27 one left out
      {1, 1, EncodeDate(2024, 3, 5), 6},    // before the vacation began
      {1, 1, EncodeDate(2024, 4, 10), 5},   // the vacation's last day
      {1, 1, EncodeDate(2024, 4, 11), 6},   // after it: the open sick leave
      {1, 1, EncodeDate(2024, 2, 29), 0},   // before any leave
      {1, 2, EncodeDate(2024, 3, 31), 0},   // ended before the date
      {1, 3, EncodeDate(2024, 3, 31), 0},   // kind 99 left out
      {1, 4, EncodeDate(2024, 3, 5), 7},    // same day: sequence 2
      {2, 1, EncodeDate(2024, 3, 31), 7},   // another company's contract 1
      {1, 1, EncodeDate(2024, 3, 31), 5},   // back to the first company
      {1, 9, EncodeDate(2024, 3, 31), 0},   // no leaves at all
  };
  Rateio::TSituacaoNaData s;
  for (const auto& c : casos) {
    const auto a = s.Executar(c.empresa, c.contrato, c.data);
    EXPECT_EQ(a ? a->CodigoSit : 0, c.situacao) << c.empresa << "/" << c.contrato << " " << c.data.Val;
  }
  EXPECT_EQ(s.Executar(1, 1, EncodeDate(2024, 3, 31))->DescrSit, "Férias");
}

TEST_F(RateioComum, ProvisionRowsWithoutAKeyAddToEveryUnit) {
  const auto mar = EncodeDate(2024, 3, 1);
  tx.InsertRows("PROVISAO13RAT",
                {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "COMPET", "SEQ", "CODIGOOUTEMP", "CODIGOCENTROCUSTO",
                 "AJUSTE", "MES", "MESINSS", "MESFGTS", "MESPIS"},
                {{1, 1, mar, 1, 920, 10, 1.0, 100.0, 20.0, 8.0, 1.0},
                 {1, 1, mar, 2, 920, 20, 0.0, 50.0, 10.0, 4.0, 0.5},
                 {1, 1, mar, 3, rtl::Variant::Null(), rtl::Variant::Null(), 0.0, 5.0, 1.0, 0.4, 0.05},
                 {1, 1, mar, 4, 921, rtl::Variant::Null(), 0.0, 7.0, 0.0, 0.0, 0.0}});
  tx.InsertRows("PROVISAOFERRAT",
                {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "COMPET", "SEQ", "CODIGOOUTEMP", "CODIGOCENTROCUSTO",
                 "AJUSTE", "AJUSTE1TERC", "MES", "MES1TERC", "MESINSS"},
                {{1, 1, mar, 1, 920, 10, 1.0, 2.0, 30.0, 10.0, 4.0}});
  Rateio::TProvisoesUnidade p;
  p.Definir(1, 1, mar, 10, 920);
  auto d = p.Provisao13();
  ASSERT_TRUE(d.Encontrada);
  EXPECT_DOUBLE_EQ(d.Valores[0], 106.0);
  EXPECT_DOUBLE_EQ(d.Valores[1], 21.0);
  EXPECT_DOUBLE_EQ(d.Valores[2], 8.4);
  EXPECT_DOUBLE_EQ(d.Valores[3], 1.05);
  auto f = p.ProvisaoFerias();
  ASSERT_TRUE(f.Encontrada);
  EXPECT_DOUBLE_EQ(f.Valores[0], 43.0);
  EXPECT_DOUBLE_EQ(f.Valores[1], 4.0);
  // The same cursors for another unit: its own row plus the row without unit.
  p.Definir(1, 1, mar, 20, 920);
  EXPECT_DOUBLE_EQ(p.Provisao13().Valores[0], 55.0);
  EXPECT_FALSE(p.ProvisaoFerias().Encontrada);
  // A unit without cost centre (0) takes only the rows without one.
  p.Definir(1, 1, mar, 0, 921);
  EXPECT_DOUBLE_EQ(p.Provisao13().Valores[0], 12.0);
  p.Definir(1, 2, mar, 10, 920);
  EXPECT_FALSE(p.Provisao13().Encontrada);
}

// A part whose matching rows are all null nulls the amount, which reads 0;
// one stored value among them makes it a sum again.
TEST_F(RateioComum, ProvisionAmountWithANullPartReadsZero) {
  const auto mar = EncodeDate(2024, 3, 1);
  tx.InsertRows("PROVISAO13RAT",
                {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "COMPET", "SEQ", "CODIGOOUTEMP", "CODIGOCENTROCUSTO", "AJUSTE",
                 "MES", "AJUSTEPIS", "MESPIS"},
                {{1, 3, mar, 1, 920, 10, 0.0, 10.0, rtl::Variant::Null(), 1.0}});
  Rateio::TProvisoesUnidade p;
  p.Definir(1, 3, mar, 10, 920);
  auto d = p.Provisao13();
  EXPECT_DOUBLE_EQ(d.Valores[0], 10.0);
  EXPECT_DOUBLE_EQ(d.Valores[3], 0.0);  // null + 1,00
  tx.InsertRows("PROVISAO13RAT",
                {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "COMPET", "SEQ", "CODIGOOUTEMP", "CODIGOCENTROCUSTO", "AJUSTE",
                 "MES", "AJUSTEPIS", "MESPIS"},
                {{1, 3, mar, 2, rtl::Variant::Null(), rtl::Variant::Null(), 0.0, 0.0, 2.0, 0.5}});
  Rateio::TProvisoesUnidade q;  // a new run reads the rows again
  q.Definir(1, 3, mar, 10, 920);
  EXPECT_DOUBLE_EQ(q.Provisao13().Valores[3], 3.5);  // 2,00 + (1,00 + 0,50)
}

}  // namespace
