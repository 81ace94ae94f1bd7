// Pay envelopes through the host path on the sample's February period.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "krolORRelacaoEnvelPgto.h"
#include "report/Kfracontrole.h"
#include "report/Krwclass.h"
#include "rtl/Exception.h"
#include "rtl/Variant.h"
#include "TestDatabase.h"
#include "payroll/Kutil.h"

namespace {

using Linhas = std::vector<std::string>;

krwhost::RunResult Rodar(const krwtest::ParamValues& extra = {}) {
  krwtest::ParamValues p{{"pCodigoPerCalculo", "202403"}};
  p.insert(p.end(), extra.begin(), extra.end());
  return krwtest::RunReport("krolORRelacaoEnvelPgto", std::string(), p);
}

class RelacaoEnvelPgto : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(RelacaoEnvelPgto, SlotsAndTotalsOfAnEnvelope) {
  auto r = Rodar({{"pEmpresaAtiva", "1"}, {"pCodigoFuncContr", "1"}});
  const krw::Document& d = r.Document;
  EXPECT_EQ(krwtest::TextosDoObjeto(d, 8, "etqNome"), Linhas{"1 - Ana Paula Souza"});
  EXPECT_EQ(krwtest::TextosDoObjeto(d, 8, "CP1"), Linhas{"1"});
  EXPECT_EQ(krwtest::TextosDoObjeto(d, 8, "VP1"), Linhas{"1.800,00"});
  EXPECT_EQ(krwtest::TextosDoObjeto(d, 8, "CP3"), Linhas{""});
  // The transport voucher (a value without reference) is listed beside the
  // INSS: the discounts add up to their total.
  EXPECT_EQ(krwtest::TextosDoObjeto(d, 8, "CD1"), Linhas{"101"});
  EXPECT_EQ(krwtest::TextosDoObjeto(d, 8, "VD1"), Linhas{"108,00"});
  EXPECT_EQ(krwtest::TextosDoObjeto(d, 8, "CD2"), Linhas{"901"});
  EXPECT_EQ(krwtest::TextosDoObjeto(d, 8, "VD2"), Linhas{"151,86"});
  EXPECT_EQ(krwtest::TextosDoObjeto(d, 8, "CD3"), Linhas{"1941"});
  EXPECT_EQ(krwtest::TextosDoObjeto(d, 8, "VD3"), Linhas{"720,00"});
  EXPECT_EQ(krwtest::TextosDoObjeto(d, 8, "etqTotDesc"), Linhas{"Total de descontos: 979,86"});
  // Provents 1.922,70 - discounts 979,86 (voucher 108,00 = 6% of 1.800,00;
  // INSS 151,86 = 1.922,70 x 9% - 21,18; the advance paid on 20/02, 40% of
  // 1.800,00 = 720,00) = net 942,84, by hand; no advantages row.
  EXPECT_EQ(krwtest::TextosDoObjeto(d, 8, "etqTotProv"), Linhas{"Total de proventos: 1.922,70"});
  EXPECT_EQ(krwtest::TextosDoObjeto(d, 8, "etqTotLiq"), Linhas{"Líquido a receber: 942,84"});
  EXPECT_EQ(krwtest::TextosDoObjeto(d, 1, "etqTitulo").at(0), "Folha de Pagamento - 202403");
}

// Six provents: the first five by event code fill the slots, the sixth is
// left out of them and the provent total is the calculated one of all six.
TEST_F(RelacaoEnvelPgto, SixProventsShowTheFirstFiveAndTheTotalOfAll) {
  krwtest::TestTransaction tx;
  for (int e = 1950; e <= 1953; ++e)
    tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO) VALUES (:c, :d, 'P', '0')",
            rtl::VarArrayOf({e, "Adicional " + std::to_string(e)}));
  for (int e = 1950; e <= 1953; ++e)
    tx.Exec("INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, REFEREVENTO, "
            "VALOREVENTO) VALUES (1, 202403, 1, :c, 1, 100)",
            rtl::VarArrayOf({e}));
  tx.Exec("DELETE FROM CALCULOEVENTO WHERE CODIGOEMPRESA = 1 AND CODIGOPERCALCULO = 202403 AND CODIGOFUNCCONTR = 1 "
          "AND CODIGOEVENTO IN (5021, 5022)");
  tx.Exec("INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 202403, 1, 5021, 0, 2661.36)");
  auto r = Rodar({{"pEmpresaAtiva", "1"}, {"pCodigoFuncContr", "1"}});
  const krw::Document& d = r.Document;
  Linhas codigos;
  for (int n = 1; n <= 5; ++n) {
    auto t = krwtest::TextosDoObjeto(d, 8, "CP" + std::to_string(n));
    ASSERT_EQ(t.size(), 1u);
    codigos.push_back(t[0]);
  }
  EXPECT_EQ(codigos, (Linhas{"1", "2", "1950", "1951", "1952"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(d, 8, "etqTotProv"), Linhas{"Total de proventos: 2.661,36"});
}

// The provents' total: the provents row, unless an advantages row with a
// value stands for it; a zero advantages row changes nothing.
TEST_F(RelacaoEnvelPgto, ProventsTotalFromTheAdvantagesOnlyWhenThereAreAny) {
  const struct {
    const char* vantagens;  // the 5022 row's value; null: no row
    const char* total;
  } casos[] = {{nullptr, "1.922,70"}, {"0", "1.922,70"}, {"150.00", "150,00"}};
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    tx.Exec("DELETE FROM CALCULOEVENTO WHERE CODIGOEMPRESA = 1 AND CODIGOPERCALCULO = 202403 AND CODIGOFUNCCONTR = 1 "
            "AND CODIGOEVENTO = 5022");
    if (c.vantagens != nullptr)
      tx.Exec("INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, "
              "REFEREVENTO, VALOREVENTO) VALUES (1, 202403, 1, 5022, 0, :v)",
              rtl::VarArrayOf({c.vantagens}));
    auto r = Rodar({{"pEmpresaAtiva", "1"}, {"pCodigoFuncContr", "1"}});
    EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqTotProv"),
              Linhas{std::string("Total de proventos: ") + c.total})
        << (c.vantagens ? c.vantagens : "no row");
  }
}

TEST_F(RelacaoEnvelPgto, CompanyStartsAPageWithPageOneAndGroupLinesOpenAndClose) {
  auto r = Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "1"}});
  const auto& paginas = r.Document.Pages;
  ASSERT_GE(paginas.size(), 2u);
  std::vector<int> numeros;
  for (const auto& p : paginas) numeros.push_back(p.Number);
  EXPECT_EQ(numeros.front(), 1);
  // Each company's first page is page 1 (companies 1, 2 and the household
  // employer).
  EXPECT_EQ(std::count(numeros.begin(), numeros.end(), 1), 3);
  // An establishment change prints the old group's line, then the new one's.
  auto cab = krwtest::TextosDoObjeto(r.Document, 9, "etqCabecalho");
  ASSERT_GE(cab.size(), 4u);
  EXPECT_EQ(cab[0], "   Filial: 1 - Matriz Curitiba");
  EXPECT_EQ(cab[1], "   Filial: 1 - Matriz Curitiba");
  EXPECT_EQ(cab[2], "   Filial: 2 - Filial Ponta Grossa");
}

TEST_F(RelacaoEnvelPgto, EachCompanyFormatsReferencesWithItsOwnMasks) {
  auto referencia = [](const char* empresa) {
    return krwtest::TextosDoObjeto(Rodar({{"pEmpresaAtiva", empresa}}).Document, 8, "RP1");
  };
  // Alone, and after another company's envelopes in the same run.
  const auto um = referencia("1"), dois = referencia("2"), ambos = referencia("1..2");
  ASSERT_FALSE(um.empty());
  ASSERT_FALSE(dois.empty());
  EXPECT_NE(um.front(), dois.front());
  Linhas juntos = um;
  juntos.insert(juntos.end(), dois.begin(), dois.end());
  EXPECT_EQ(ambos, juntos);
}

TEST_F(RelacaoEnvelPgto, NameOrderAndEmptyQuery) {
  auto nomes = krwtest::TextosDoObjeto(Rodar({{"pEmpresaAtiva", "1"}, {"poStep_1", "1"}}).Document, 8, "etqNome");
  ASSERT_GE(nomes.size(), 2u);
  // Names sort as the clerk reads them, accents aside ("João" before "Joaquim").
  auto nome = [](const std::string& s) { return Kutil::LimparAcentuacao(s.substr(s.find(" - ") + 3)); };
  for (size_t i = 1; i < nomes.size(); ++i) EXPECT_LE(nome(nomes[i - 1]), nome(nomes[i]));
  auto vazio = Rodar({{"pEmpresaAtiva", "1"}, {"pCodigoFuncContr", "99999"}});
  EXPECT_TRUE(krwtest::TextosDoObjeto(vazio.Document, 8, "etqNome").empty());
}

// The company parameter cannot be made a separator: the box starts unticked
// and a click is refused; a kind-2 separator counts only while ticked.
TEST(RelacaoEnvelPgtoPainel, CompanySeparatorIsRefused) {
  Krwclass::TkrwReport rep(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRelacaoEnvelPgto.json"));
  auto& empresa = rep.Param("pEmpresaAtiva");
  empresa.SeparadorComporta = 2;
  auto& caixa = empresa.ControleParam()->CheckSeparador;
  caixa.Checked = true;
  EXPECT_TRUE(empresa.Separa());
  {
    TkrolORRelacaoEnvelPgto relatorio(&rep);
    Kfracontrole::TkPainel painel;
    relatorio.DepoisConfigurar(&painel);
    EXPECT_FALSE(caixa.Checked);
    EXPECT_FALSE(empresa.Separa());
    try {
      caixa.Click();
      ADD_FAILURE() << "the click was accepted";
    } catch (const rtl::Exception& e) {
      EXPECT_STREQ(e.what(), "Não é possível selecionar no parâmetro \"Empresa\" o separador!");
    }
    EXPECT_FALSE(caixa.Checked);
  }
  // The handler goes with the report.
  caixa.Click();
  EXPECT_TRUE(caixa.Checked);
  EXPECT_TRUE(empresa.Separa());
}

}  // namespace
