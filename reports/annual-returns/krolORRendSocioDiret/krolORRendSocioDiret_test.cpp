// The partners and directors income statement through the host path, on
// fixture companies 1142 and 1143 (base year 2030): the name check, the
// consolidation of an employee and a partner under one CPF, the placements
// of events and other income, the dismissal-date filter and zero CPFs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using rtl::Variant;
using Textos = std::vector<std::string>;

Variant Data(int a, int m, int d) { return Variant(rtl::EncodeDate(a, m, d)); }

class RendSocioDiret : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tx = std::make_unique<krwtest::TestTransaction>();
    tx->Insert("TIPOCONTRATO", {{"CODIGOTIPOCONTR", 9142}, {"DESCRTIPOCONTR", "Diretor"}, {"TIPOCONTR", "04"}});
    Empresa(1142, "Alfa Ltda");
    tx->Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1142}, {"CODIGOPERCALCULO", 9142}, {"CODIGOTIPOCALC", 1},
                                  {"DESCRPERCALCULO", "Mensal"}, {"COMPET", Data(2030, 3, 1)},
                                  {"DATAINICIAL", Data(2030, 3, 1)}, {"DATAFINAL", Data(2030, 3, 31)},
                                  {"DATAFINALFOLHA", Data(2030, 3, 31)}});
    // Placements 1, 5, 13, 17 and 2, 3, 4, 14 (nothing); one event signed -1.
    const int locais[] = {1, 5, 13, 17, 2, 3, 4, 14, 9};
    for (int i = 0; i < 9; ++i)
      tx->Insert("EVENTO", {{"CODIGOEVENTO", 9620 + i}, {"DESCREVENTO", "Evento DIRF"}, {"TIPOEVENTO", "P"},
                            {"LOCALINFORMEDIRF", locais[i]}, {"FORMAINFORMEDIRF", locais[i] == 9 ? -1 : 1},
                            {"ORIGEMDADODIRF", 1}});
  }
  void TearDown() override { tx.reset(); }

  void Empresa(int codigo, const std::string& nome) {
    tx->Insert("EMPRESA", {{"CODIGOEMPRESA", codigo}, {"NOMEEMPRESA", nome}});
    tx->Insert("ESTAB", {{"CODIGOEMPRESA", codigo}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Sede"}});
  }
  void Diretor(int empresa, int contrato, const std::string& nome, const std::string& cpf,
               const Variant& demissao = Variant::Null()) {
    const int pessoa = 9160 + contrato;
    tx->Insert("FUNCIONARIO", {{"CODIGOFUNC", pessoa}, {"NOMEFUNC", nome}, {"INSCRFEDERAL", cpf}});
    tx->Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOFUNC", pessoa},
                                {"NOMEFUNC", nome}, {"DATAADM", Data(2015, 1, 1)}, {"DATADEM", demissao},
                                {"CODIGOTIPOCONTR", 9142}});
  }
  void Socio(int empresa, int codigo, const std::string& nome, const std::string& inscr, int tipoPessoa = 1,
             const Variant& fim = Variant::Null()) {
    tx->Insert("SOCIO", {{"CODIGOEMPRESA", empresa}, {"CODIGOSOCIO", codigo}, {"NOMESOCIO", nome},
                         {"INSCRFEDERAL", inscr}, {"TIPOPESSOA", tipoPessoa}, {"DATAFIMSOCIO", fim}});
  }
  void Evento(int contrato, int codigo, double valor) {
    if (!pago[contrato]) {
      tx->Insert("FUNCPERCALCULO", {{"CODIGOEMPRESA", 1142}, {"CODIGOPERCALCULO", 9142},
                                    {"CODIGOFUNCCONTR", contrato}, {"DATALOCAL", Data(2030, 3, 1)},
                                    {"DATAPGTOFOLHA", Data(2030, 4, 5)}});
      pago[contrato] = true;
    }
    tx->Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 1142}, {"CODIGOPERCALCULO", 9142}, {"CODIGOFUNCCONTR", contrato},
                                 {"CODIGOEVENTO", codigo}, {"VALOREVENTO", valor}});
  }
  void Outro(int seq, const Variant& contrato, const Variant& socio, int campo, double valor, double irrf) {
    tx->Insert("INFORMERENDIMENTOOUTREND", {{"CODIGOEMPRESA", 1142}, {"SEQ", seq}, {"CODIGOFUNCCONTR", contrato},
                                            {"CODIGOSOCIO", socio}, {"DATAPGTO", Data(2030, 6, 1)},
                                            {"CAMPOINFORME", campo}, {"VALORRENDIMENTO", valor},
                                            {"VALORIRRF", irrf}});
  }
  krwhost::RunResult Rodar(const std::string& empresas = "1142", const std::string& grupo = "0") {
    return krwtest::RunReport("krolORRendSocioDiret", std::string(),
                              {{"pAnoBase", "2030"}, {"pCodigoEmpresa", empresas}, {"pCodigoGrupoProc", grupo}});
  }
  static Textos Objeto(const krwhost::RunResult& r, const std::string& nome) {
    return krwtest::TextosDoObjeto(r.Document, 8, nome);
  }
  std::unique_ptr<krwtest::TestTransaction> tx;
  bool pago[100] = {};
};

TEST_F(RendSocioDiret, NameCheckListsEveryDifferenceBeforePrinting) {
  Empresa(1143, "Beta SA");
  Diretor(1142, 1, "Carlos Dias", "22233344405");
  Socio(1142, 1, "Carlos Dias Filho", "22233344405");
  Diretor(1143, 2, "Rita Melo", "22233344410");
  Socio(1143, 1, "RITA MELO", "22233344410");  // letter case aside: equal
  Diretor(1143, 3, "Ivo Sá", "22233344420");
  Socio(1143, 2, "Ivo Sa", "22233344420");
  try {
    Rodar("1142;1143");
    FAIL() << "the run should stop";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()),
              "Existe diferença entre o Nome do Funcionário em relação ao Nome do Sócio\n"
              "\nEmpresa: 1142 Alfa Ltda\n  CPF: 22233344405\n    Nome Func.:Carlos Dias\n"
              "    Nome Sócio:Carlos Dias Filho\n"
              "\nEmpresa: 1143 Beta SA\n  CPF: 22233344420\n    Nome Func.:Ivo Sá\n    Nome Sócio:Ivo Sa\n");
  }
}

TEST_F(RendSocioDiret, OneLinePerPersonWithEventsAndOtherIncome) {
  // Employee and partner under one CPF: events, employee and partner other
  // income on one line.
  Diretor(1142, 1, "José Gonçalves", "22233344405");
  Socio(1142, 1, "José Gonçalves", "22233344405");
  Evento(1, 9620, 1000.0);  // taxable
  Evento(1, 9621, 100.0);   // tax withheld
  Evento(1, 9622, 300.0);   // exclusive
  Evento(1, 9623, 50.0);    // exclusive, subtracted
  for (int c = 9624; c <= 9627; ++c) Evento(1, c, 7777.0);  // adds nothing
  Evento(1, 9628, 40.0);    // profits, signed -1
  Outro(1, Variant(1), Variant::Null(), 1, 200.0, 20.0);
  Outro(2, Variant::Null(), Variant(1), 3, 60.0, 0.0);
  Outro(3, Variant::Null(), Variant(1), 4, 500.0, 75.0);  // net of its tax
  Outro(4, Variant(1), Variant::Null(), 6, 100.0, 15.0);
  Outro(5, Variant::Null(), Variant(1), 2, 1000.0, 0.0);
  // A legal person: other income only, "J".
  Socio(1142, 2, "EMPRESA PARCEIRA LTDA", "12345678000199", 2);
  Outro(6, Variant::Null(), Variant(2), 2, 900.0, 0.0);
  auto r = Rodar();  // in CPF order: the CNPJ first
  EXPECT_EQ(Objeto(r, "etiNome"), (Textos{"Empresa Parceira Ltda", "Jose Goncalves"}));
  EXPECT_EQ(Objeto(r, "etiTipo"), (Textos{"J", "F"}));
  EXPECT_EQ(Objeto(r, "etiTribut"), (Textos{"0,00", "1.200,00"}));
  EXPECT_EQ(Objeto(r, "etiIRRF"), (Textos{"0,00", "120,00"}));
  EXPECT_EQ(Objeto(r, "etiIsento"), (Textos{"0,00", "60,00"}));
  EXPECT_EQ(Objeto(r, "etiExclusivo"), (Textos{"0,00", "760,00"}));  // 300 - 50 + 425 + 85
  EXPECT_EQ(Objeto(r, "etiLucros"), (Textos{"900,00", "960,00"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etiEmpresa"), Textos{"Empresa: 1142 - Alfa Ltda"});
}

TEST_F(RendSocioDiret, ActivePersonKeptWhateverTheOrderOfItsDismissedContract) {
  // A contract dismissed before the base year and an active one under one
  // CPF: the person is active. So is a partner with an old contract.
  Diretor(1142, 1, "Ana Antiga", "22233344405", Data(2020, 5, 1));
  Diretor(1142, 2, "Ana Antiga", "22233344405");
  Diretor(1142, 3, "Beto Socio", "22233344410", Data(2019, 1, 1));
  Socio(1142, 1, "Beto Socio", "22233344410");
  // Dismissed before the base year, and nothing else: filtered out.
  Diretor(1142, 4, "Caio Saiu", "22233344420", Data(2029, 12, 31));
  EXPECT_EQ(Objeto(Rodar(), "etiNome"), (Textos{"Ana Antiga", "Beto Socio"}));
}

TEST_F(RendSocioDiret, ZeroCpfListedAndStillPrinted) {
  Socio(1142, 1, "Sem Cadastro", "000.000.000-00");
  Diretor(1142, 5, "Dora Nova", "22233344430");
  auto r = Rodar();
  EXPECT_EQ(Objeto(r, "etiInscr"), (Textos{"000.000.000-00", "22233344430"}));
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Title, "Mensagem");
  EXPECT_EQ(r.Messages[0].Text,
            "Funcionários/Sócios com CPF Zerado\nEmp Func/Sócio \n1142 Sócio 1 - sem cadastro\n");
}

// A line's events and other income are those of every contract in the
// company under the line's CPF, whoever's person holds it; another company's
// contracts add nothing.
TEST_F(RendSocioDiret, EventsFollowTheCpfAcrossPeopleAndContractsOfTheCompany) {
  Empresa(1143, "Beta SA");
  tx->Insert("TIPOCONTRATO", {{"CODIGOTIPOCONTR", 9143}, {"DESCRTIPOCONTR", "Empregado"}, {"TIPOCONTR", "01"}});
  auto empregado = [&](int empresa, int contrato, int pessoa, const std::string& cpf) {
    tx->Insert("FUNCIONARIO", {{"CODIGOFUNC", pessoa}, {"NOMEFUNC", "Outro Cadastro"}, {"INSCRFEDERAL", cpf}});
    tx->Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOFUNC", pessoa},
                                {"NOMEFUNC", "Outro Cadastro"}, {"DATAADM", Data(2015, 1, 1)},
                                {"CODIGOTIPOCONTR", 9143}});
  };
  Diretor(1142, 1, "Ana Diretora", "22233344405");
  Evento(1, 9620, 1000.0);
  // Another person's employee contract under Ana's CPF: taxable and tax.
  empregado(1142, 2, 9182, "22233344405");
  Evento(2, 9620, 500.0);
  Evento(2, 9621, 50.0);
  Outro(1, Variant(2), Variant::Null(), 1, 200.0, 20.0);
  // Ana's CPF in the other company: not hers here.
  empregado(1143, 3, 9183, "22233344405");
  tx->Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1143}, {"CODIGOPERCALCULO", 9142}, {"CODIGOTIPOCALC", 1},
                                {"DESCRPERCALCULO", "Mensal"}, {"COMPET", Data(2030, 3, 1)},
                                {"DATAINICIAL", Data(2030, 3, 1)}, {"DATAFINAL", Data(2030, 3, 31)},
                                {"DATAFINALFOLHA", Data(2030, 3, 31)}});
  tx->Insert("FUNCPERCALCULO", {{"CODIGOEMPRESA", 1143}, {"CODIGOPERCALCULO", 9142}, {"CODIGOFUNCCONTR", 3},
                                {"DATALOCAL", Data(2030, 3, 1)}, {"DATAPGTOFOLHA", Data(2030, 4, 5)}});
  tx->Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 1143}, {"CODIGOPERCALCULO", 9142}, {"CODIGOFUNCCONTR", 3},
                               {"CODIGOEVENTO", 9620}, {"VALOREVENTO", 9999.0}});
  // A partner with no director contract takes the events of an employee
  // contract under the partner's CPF.
  Socio(1142, 1, "Bia Socia", "22233344410");
  empregado(1142, 4, 9184, "22233344410");
  Evento(4, 9620, 300.0);
  // A CPF longer than a person's holds no contract: the partner's own other
  // income only (the run used to stop at the events' look-up).
  Socio(1142, 2, "Caio Longo", "222.333.444-2012345");
  Outro(2, Variant::Null(), Variant(2), 3, 70.0, 0.0);
  auto r = Rodar("1142;1143");
  EXPECT_EQ(Objeto(r, "etiNome"), (Textos{"Caio Longo", "Ana Diretora", "Bia Socia"}));
  EXPECT_EQ(Objeto(r, "etiTribut"), (Textos{"0,00", "1.700,00", "300,00"}));  // 1000 + 500 + 200
  EXPECT_EQ(Objeto(r, "etiIRRF"), (Textos{"0,00", "70,00", "0,00"}));         // 50 + 20
  EXPECT_EQ(Objeto(r, "etiIsento"), (Textos{"70,00", "0,00", "0,00"}));
}

// A contract's period counts when the period has a payroll end date and the
// contract's workplace date is on or before it; a company none of whose
// periods has one takes no events.
TEST_F(RendSocioDiret, PeriodCountsUpToItsPayrollEndDate) {
  Empresa(1143, "Beta SA");
  auto periodo = [&](int empresa, int codigo, const Variant& fimFolha) {
    tx->Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", empresa}, {"CODIGOPERCALCULO", codigo}, {"CODIGOTIPOCALC", 1},
                                  {"DESCRPERCALCULO", "Mensal"}, {"COMPET", Data(2030, 4, 1)},
                                  {"DATAINICIAL", Data(2030, 4, 1)}, {"DATAFINAL", Data(2030, 4, 30)},
                                  {"DATAFINALFOLHA", fimFolha}});
  };
  auto evento = [&](int empresa, int periodo, int contrato, const Variant& dataLocal, double valor) {
    tx->Insert("FUNCPERCALCULO", {{"CODIGOEMPRESA", empresa}, {"CODIGOPERCALCULO", periodo},
                                  {"CODIGOFUNCCONTR", contrato}, {"DATALOCAL", dataLocal},
                                  {"DATAPGTOFOLHA", Data(2030, 5, 5)}});
    tx->Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", empresa}, {"CODIGOPERCALCULO", periodo},
                                 {"CODIGOFUNCCONTR", contrato}, {"CODIGOEVENTO", 9620}, {"VALOREVENTO", valor}});
  };
  Diretor(1142, 1, "Ana Diretora", "22233344405");
  Evento(1, 9620, 1000.0);                        // 9142 ends 31/03, workplace 01/03: counts
  periodo(1142, 9143, Variant::Null());
  evento(1142, 9143, 1, Data(2030, 3, 1), 200.0);  // no end date: nothing
  periodo(1142, 9144, Data(2030, 4, 30));
  evento(1142, 9144, 1, Data(2030, 4, 30), 30.0);  // on the end date: counts
  periodo(1142, 9145, Data(2030, 4, 30));
  evento(1142, 9145, 1, Data(2030, 5, 1), 4.0);    // after it: nothing
  Diretor(1143, 2, "Bia Diretora", "22233344410");
  periodo(1143, 9143, Variant::Null());
  evento(1143, 9143, 2, Data(2030, 3, 1), 500.0);
  EXPECT_EQ(Objeto(Rodar("1142;1143"), "etiTribut"), (Textos{"1.030,00", "0,00"}));  // 1000 + 30
}

// The companies listed are those the name check reads: the processing
// group's, or the typed ones together with the group's.
TEST_F(RendSocioDiret, ProcessingGroupChoosesTheCompanies) {
  Empresa(1143, "Beta SA");
  tx->Insert("GRUPOEMPRESA", {{"CODIGOGRUPOPROC", 9143}, {"CODIGOEMPRESAPROC", 1143}});
  Socio(1142, 1, "Ana Alfa", "22233344405");
  Socio(1143, 1, "Bia Beta", "22233344420");
  auto empresas = [](const krwhost::RunResult& r) { return krwtest::TextosDoObjeto(r.Document, 9, "etiEmpresa"); };
  EXPECT_EQ(empresas(Rodar("", "9143")), Textos{"Empresa: 1143 - Beta SA"});
  EXPECT_EQ(empresas(Rodar("1142", "9143")), (Textos{"Empresa: 1142 - Alfa Ltda", "Empresa: 1143 - Beta SA"}));
  EXPECT_EQ(empresas(Rodar("1142", "0")), Textos{"Empresa: 1142 - Alfa Ltda"});
}

}  // namespace
