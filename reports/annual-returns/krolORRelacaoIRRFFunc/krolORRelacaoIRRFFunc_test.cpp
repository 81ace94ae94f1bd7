// The IRRF listing through the host path, on fixture company 1082 paid in
// February 2030: due dates from the IRRF debts, repeated employee columns,
// kind texts and the panel notice.
#include "krolORRelacaoIRRFFunc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/Kfracontrole.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"

namespace {

using krolORRelacaoIRRFFunc::TkrolORRelacaoIRRFFunc;
using rtl::Variant;
using Textos = std::vector<std::string>;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRelacaoIRRFFunc.json");
}

Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  return krwtest::TextosDoObjeto(r.Document, secao, objeto);
}

Variant Data(int a, int m, int d) { return Variant(rtl::EncodeDate(a, m, d)); }

class RelacaoIRRF : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tx = std::make_unique<krwtest::TestTransaction>();
    tx->Insert("EMPRESA", {{"CODIGOEMPRESA", 1082}, {"NOMEEMPRESA", "Empresa IRRF"}});
    tx->Insert("ESTAB", {{"CODIGOEMPRESA", 1082}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Sede"}});
    Periodo(202440, 1, Data(2030, 1, 1));  // monthly
    Periodo(202441, 3, Data(2030, 2, 1));  // vacation
    for (int c = 1; c <= 3; ++c) {
      tx->Insert("FUNCIONARIO", {{"CODIGOFUNC", 350 + c}, {"NOMEFUNC", "Empregado " + std::to_string(c)}});
      tx->Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1082}, {"CODIGOFUNCCONTR", c}, {"CODIGOFUNC", 350 + c},
                                  {"NOMEFUNC", "Empregado " + std::to_string(c)}, {"DATAADM", Data(2020, 1, 1)}});
    }
    // Contract 1 is paid on the first debt's launch day and again with its
    // vacation; contract 2 on the first debt's last day; contract 3 at the
    // end of the period.
    Imposto(202440, 1, Data(2030, 2, 1), 2);
    Imposto(202441, 1, Data(2030, 2, 28), 0);
    Imposto(202440, 2, Data(2030, 2, 10), 0);
    Imposto(202440, 3, Data(2030, 2, 28), 1);
    Debito(1, Data(2030, 2, 1), Data(2030, 2, 10), Data(2030, 2, 20));
    Debito(2, Data(2030, 2, 11), Data(2030, 2, 28), Data(2030, 3, 20));
    // Launched before the period: not sought, although its days cover every payment.
    Debito(3, Data(2030, 1, 25), Data(2030, 3, 31), Data(2030, 3, 15));
  }
  void TearDown() override { tx.reset(); }
  void Periodo(int codigo, int tipo, const Variant& compet) {
    tx->Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1082}, {"CODIGOPERCALCULO", codigo}, {"CODIGOTIPOCALC", tipo},
                                  {"DESCRPERCALCULO", "Período"}, {"COMPET", compet}, {"DATAINICIAL", compet},
                                  {"DATAFINAL", compet}, {"DATAPGTO", Data(2030, 2, 5)}});
  }
  void Imposto(int periodo, int contrato, const Variant& pgto, int dependentes) {
    tx->Insert("FUNCPERCALCULO", {{"CODIGOEMPRESA", 1082}, {"CODIGOPERCALCULO", periodo},
                                  {"CODIGOFUNCCONTR", contrato}, {"DATALOCAL", Data(2020, 1, 1)},
                                  {"DATAPGTOFOLHA", pgto}});
    tx->Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1082}, {"CODIGOPERCALCULO", periodo},
                                  {"CODIGOFUNCCONTR", contrato}, {"SEQ", 1}, {"CODIGOESTAB", 1},
                                  {"BASEIRRF", 1000.0 * contrato}, {"VALORIRRF", 10.0 * contrato},
                                  {"NUMERODEPEND", dependentes}});
  }
  void Debito(int chave, const Variant& lcto, const Variant& fim, const Variant& vencto) {
    tx->Insert("DEBITOFEDERAL", {{"CODIGOEMPRESA", 1082}, {"CHAVEDEBITOFED", chave}, {"CODIGOIMPOSTO", 561},
                                 {"VARIACAOIMPOSTO", 1}, {"DATALCTOCTR", lcto}, {"CHAVEORIGEM", "ROL-IRRF(202440)"},
                                 {"DATAFINAL", fim}, {"DATAVENCIMENTO", vencto}});
  }
  krwhost::RunResult Rodar(krwtest::ParamValues p) {
    p.push_back({"pCodigoEmpresa", "1082"});
    p.push_back({"pDataInicial", "01/02/2030"});
    p.push_back({"pDataFinal", "28/02/2030"});
    return krwtest::RunReport("krolORRelacaoIRRFFunc", Definicao(), p);
  }
  std::unique_ptr<krwtest::TestTransaction> tx;
};

TEST_F(RelacaoIRRF, DueDatesAndRepeatedEmployeeColumns) {
  auto r = Rodar({{"pTipo", "1"}});
  // Lines: contract 1 twice (01/02, 28/02), 2, 3; then the company total.
  EXPECT_EQ(Objeto(r, 8, "etiPgto"), (Textos{"01/02/2030", "28/02/2030", "10/02/2030", "28/02/2030", ""}));
  // Both ends of a debt's days take its due date; the debt launched before
  // the period is not sought.
  EXPECT_EQ(Objeto(r, 8, "etiVencto"), (Textos{"20/02/2030", "20/03/2030", "20/02/2030", "20/03/2030", ""}));
  EXPECT_EQ(Objeto(r, 8, "etiCodigo"), (Textos{"1", "", "2", "3", ""}));
  EXPECT_EQ(Objeto(r, 8, "etiNome"),
            (Textos{"Empregado 1", "", "Empregado 2", "Empregado 3", "Total Empresa"}));
  EXPECT_EQ(Objeto(r, 8, "etiDep"), (Textos{"2", "", "", "1", ""}));
  EXPECT_EQ(Objeto(r, 8, "etiValor"), (Textos{"10,00", "10,00", "20,00", "30,00", "70,00"}));
  EXPECT_EQ(Objeto(r, 8, "etiOrigem"),
            (Textos{"Cálculo Normal", "Férias Normais", "Cálculo Normal", "Cálculo Normal", ""}));
  // Without a kind column the caption and the texts stay empty; the
  // competence label is empty on the total line only.
  EXPECT_EQ(Objeto(r, 1, "etiColTipo"), Textos{""});
  EXPECT_EQ(Objeto(r, 8, "etiTipo"), (Textos{"", "", "", "", ""}));
  EXPECT_EQ(Objeto(r, 8, "Etiqueta10"), (Textos{"01/2030", "02/2030", "01/2030", "01/2030", ""}));
}

TEST_F(RelacaoIRRF, KindGroupsShowTheEmployeeAgainAfterATotal) {
  auto r = Rodar({{"pTipo", "2"}, {"pQuebra", "5"}, {"pQuebraPagina", "0"}});
  EXPECT_EQ(Objeto(r, 1, "etiColTipo"), Textos{"Tipo IRRF"});
  EXPECT_EQ(Objeto(r, 10, "etiGrupo"), (Textos{"Filial: 1 - Sede", "Tipo IRRF: Normal", "Tipo IRRF: Férias"}));
  EXPECT_EQ(Objeto(r, 8, "etiNome"),
            (Textos{"Empregado 1", "Empregado 2", "Empregado 3", "Total Tipo IRRF", "Empregado 1",
                    "Total Tipo IRRF", "Total Filial", "Total Empresa"}));
  EXPECT_EQ(Objeto(r, 8, "etiTipo"), (Textos{"Normal", "Normal", "Normal", "", "Férias", "", "", ""}));
  EXPECT_EQ(Objeto(r, 8, "etiValor"),
            (Textos{"10,00", "20,00", "30,00", "60,00", "10,00", "10,00", "70,00", "70,00"}));
  EXPECT_EQ(Objeto(r, 8, "Etiqueta10")[4], "02/2030");  // restored after a total line
}

TEST_F(RelacaoIRRF, EmptyPeriodPrintsNothingAndTheNoticeIsRed) {
  auto r = krwtest::RunReport("krolORRelacaoIRRFFunc", Definicao(),
                              {{"pCodigoEmpresa", "1082"}, {"pDataInicial", "01/03/2030"}, {"pDataFinal", "31/03/2030"}});
  EXPECT_TRUE(Objeto(r, 8, "etiNome").empty());

  Krwclass::TkrwReport rep(Definicao());
  TkrolORRelacaoIRRFFunc relatorio(&rep);
  Kfracontrole::TkPainel painel;
  relatorio.DepoisConfigurar(&painel);
  ASSERT_EQ(painel.Labels().size(), 1u);
  const auto& aviso = *painel.Labels()[0];
  EXPECT_EQ(aviso.Caption,
            "Aviso: Para listar a data de vencimento é necessário calcular o IRRF\r\nMenu: Impostos \\ Federais \\ "
            "Cálculo IRRF");
  EXPECT_EQ(aviso.Cor, "clRed");
  EXPECT_TRUE(aviso.Centralizado);
  EXPECT_TRUE(aviso.AlinhadoTopo);
}

// A payment belongs to the range by its own date: the contract's, else its
// period's. A period paid after the range still lists the contract it paid
// inside it, and an empty start reaches back to the first payment.
TEST_F(RelacaoIRRF, PaymentsAreTakenByTheirOwnDate) {
  tx->Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1082}, {"CODIGOPERCALCULO", 202442}, {"CODIGOTIPOCALC", 4},
                                {"DESCRPERCALCULO", "Rescisões"}, {"COMPET", Data(2030, 1, 1)},
                                {"DATAINICIAL", Data(2030, 1, 1)}, {"DATAFINAL", Data(2030, 1, 31)},
                                {"DATAPGTO", Data(2030, 3, 5)}});
  Imposto(202442, 2, Data(2030, 2, 27), 0);   // paid inside the range
  Imposto(202442, 3, Variant(), 0);           // the period's 05/03: after it
  tx->Exec("UPDATE FUNCPERCALCULO SET DATAPGTOFOLHA = NULL WHERE CODIGOEMPRESA = 1082 AND CODIGOPERCALCULO = 202440 "
           "AND CODIGOFUNCCONTR = 3");        // the period's 05/02: inside
  tx->Exec("UPDATE FUNCPERCALCULO SET DATAPGTOFOLHA = :d WHERE CODIGOEMPRESA = 1082 AND CODIGOPERCALCULO = 202441",
           Data(2029, 12, 20));               // contract 1's vacation paid before the range
  auto r = Rodar({{"pTipo", "1"}});
  EXPECT_EQ(Objeto(r, 8, "etiPgto"), (Textos{"01/02/2030", "10/02/2030", "27/02/2030", "05/02/2030", ""}));
  EXPECT_EQ(Objeto(r, 8, "etiValor"), (Textos{"10,00", "20,00", "20,00", "30,00", "80,00"}));

  r = krwtest::RunReport("krolORRelacaoIRRFFunc", Definicao(),
                         {{"pCodigoEmpresa", "1082"}, {"pDataInicial", ""}, {"pDataFinal", "28/02/2030"}});
  EXPECT_EQ(Objeto(r, 8, "etiPgto"),
            (Textos{"20/12/2029", "01/02/2030", "10/02/2030", "27/02/2030", "05/02/2030", ""}));
}

// The period's kind of calculation gives the withholding's kind and origin:
// vacation, the 13th salary (kinds 21 and 23) and terminations apart, every
// other kind (the salary advance among them) a normal withholding.
TEST_F(RelacaoIRRF, PeriodKindGivesTheKindAndOriginOfTheWithholding) {
  struct Caso {
    int tipoCalculo;
    const char* tipo;
    const char* origem;
  };
  const Caso casos[] = {{1, "Normal", "Cálculo Normal"},    {2, "Normal", "Cálculo Normal"},
                        {3, "Férias", "Férias Normais"},    {4, "Normal", "Rescisão Normal"},
                        {21, "13º Salário", "13º Salário"}, {23, "13º Salário", "13º Salário"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipoCalculo);
    tx->Exec("UPDATE PERIODOCALCULO SET CODIGOTIPOCALC = :k WHERE CODIGOEMPRESA = 1082 AND CODIGOPERCALCULO = 202441",
             Variant(c.tipoCalculo));
    // Contract 1's lines by kind, then date: the period's own comes second.
    auto r = Rodar({{"pTipo", "4"}, {"pQuebra", "1"}});
    EXPECT_EQ(Objeto(r, 8, "etiTipo").at(1), c.tipo);
    EXPECT_EQ(Objeto(r, 8, "etiOrigem").at(1), c.origem);
  }
}

}  // namespace
