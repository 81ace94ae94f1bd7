// The employees-by-position listing through the host path, on contracts of
// its own (company 1, contracts from 90) in the sample database.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORFuncCargoPorCargo.h"
#include "report/HostServices.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using krwtest::ParamValues;
using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

// The JSON is read again on each call, so a test may change the definition it gets, as the
// function switch test does, without affecting another.
krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORFuncCargoPorCargo.json");
}

rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }

// A contract of company 1 with its position, salary in force, location and
// schedule (no schedule when escala is 0).
void Contrato(krwtest::TestTransaction& tx, int contrato, const std::string& nome, int cargo, int tipo,
              const std::string& valor, int escala, const std::string& classif = "01.02", int estab = 1,
              int funcao = 1) {
  // Admission, position, salary, location and schedule start on the same 15/01/2023, the date
  // behind the length of service check. A row that a test adds with a newer date takes over from
  // these.
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOFUNC", 100},
                             {"NOMEFUNC", nome}, {"DATAADM", Data(2023, 1, 15)}, {"CODIGOFUNCAO", funcao}});
  tx.Insert("FUNCCARGO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"DATAINICIAL", Data(2023, 1, 15)},
                          {"CODIGOCARGO", cargo}});
  tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"DATAINICIAL", Data(2023, 1, 15)},
                            {"SEQ", 1}, {"TIPOSALARIO", tipo}, {"VALORSAL", valor}});
  tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"DATATRANSF", Data(2023, 1, 15)},
                          {"CODIGOESTAB", estab}, {"CLASSIFORGAN", classif}});
  // A contract without this row has no monthly load to divide by, which the report must survive:
  // contract 95 prints an hourly rate of 0,00.
  if (escala != 0)
    tx.Insert("FUNCESCALA", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"DATAINICIAL", Data(2023, 1, 15)},
                             {"CODIGOESCALA", escala}});
}

// Takes the parameters by value and adds the range 90..99, so the sample's own contracts stay out
// of the counts and totals compared here.
krwhost::RunResult Rodar(ParamValues p, const krw::ReportDefinition& def = Definicao()) {
  p.push_back({"pCodigoFuncContr", "90..99"});
  return krwtest::RunReport("krolORFuncCargoPorCargo", def, p);
}

Linhas Aparados(Linhas l) {
  for (auto& s : l) s = rtl::Trim(s);
  return l;
}

class CargoPorCargo : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

// Covers the rules that turn a stored salary into a monthly and an hourly amount, including two
// cases with no hours to divide by. The six contracts share position 3, so the position and
// company totals are equal.
TEST_F(CargoPorCargo, SalariesBySalaryTypeAndMonthlyLoad) {
  krwtest::TestTransaction tx;
  // This schedule exists but its load, the divisor of the hourly rate, is 0. Contract 94 uses it
  // to show that the rate then prints 0,00.
  tx.Insert("ESCALA", {{"CODIGOESCALA", 90}, {"DESCRESCALA", "Sem carga"}, {"CARGAHORMENSAL", 0}});
  // schedule 1: 13200 minutes (220 h); schedule 2: 9000 minutes (150 h)
  Contrato(tx, 90, "Mensal", 3, 1, "2200.00", 1);
  // Type 4 is a daily amount. The month is 100,00 x 30 days = 3.000,00, and the hour is that over
  // 220 h: 13,636, printed as 13,64.
  Contrato(tx, 91, "Diario", 3, 4, "100.00", 1);
  // Type 5 is an hourly amount. It prints as it is, and the month is 12,50 x 150 h = 1.875,00.
  Contrato(tx, 92, "Horista", 3, 5, "12.50", 2);
  // Type 2 is not converted: 1.500,00 is expected in both columns, although schedule 1 has hours
  // to divide by.
  Contrato(tx, 93, "Comissao", 3, 2, "1500.00", 1);
  Contrato(tx, 94, "Mensal sem carga", 3, 1, "3000.00", 90);
  Contrato(tx, 95, "Diario sem escala", 3, 4, "100.00", 0);
  auto r = Rodar({{"pQuebra", "1"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Textos(r, 8, "etqContrato"), (Linhas{"90", "91", "92", "93", "94", "95"}));
  EXPECT_EQ(Aparados(Textos(r, 8, "etqSalHora")), (Linhas{"10,00", "13,64", "12,50", "1.500,00", "0,00", "0,00"}));
  EXPECT_EQ(Aparados(Textos(r, 8, "etqSalMes")),
            (Linhas{"2.200,00", "3.000,00", "1.875,00", "1.500,00", "3.000,00", "3.000,00"}));
  // Whole months from 15/01/2023 to 31/01/2024.
  EXPECT_EQ(Textos(r, 8, "etqTempo")[0], "12");
  // Position, then company totals.
  EXPECT_EQ(Textos(r, 13, "etqTituloTotal"),
            (Linhas{"   Total do Cargo: 3 - Vendedor", "Total da Empresa: 1 - Comercial Araucária Ltda"}));
  // 2.200 + 3.000 + 1.875 + 1.500 + 3.000 + 3.000 = 14.575,00, once for the position and once for
  // the company.
  EXPECT_EQ(Aparados(Textos(r, 10, "etqTotalMes")), (Linhas{"14.575,00", "14.575,00"}));
  EXPECT_EQ(Textos(r, 10, "etqQtd"), (Linhas{"Qtd: 6", "Qtd: 6"}));
}

// The salary and schedule in force are the latest rows on or before the
// emission date (31/01/2024); of two salaries of one day the higher sequence.
TEST_F(CargoPorCargo, SalaryAndScheduleInForceAtTheEmissionDate) {
  krwtest::TestTransaction tx;
  Contrato(tx, 90, "Mensal", 3, 1, "2200.00", 1);
  // Two rows share 10/01/2024, so the date alone cannot choose between them and sequence 2 must
  // win. The third starts the day after the emission date and would print 9.999,00 if that limit
  // were missed.
  for (auto [data, seq, valor] : {std::tuple{Data(2024, 1, 10), 1, "2500.00"}, {Data(2024, 1, 10), 2, "2600.00"},
                                  {Data(2024, 2, 1), 1, "9999.00"}})
    tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 90}, {"DATAINICIAL", data}, {"SEQ", seq},
                              {"TIPOSALARIO", 1}, {"VALORSAL", valor}});
  tx.Insert("FUNCESCALA", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 90}, {"DATAINICIAL", Data(2024, 1, 31)},
                           {"CODIGOESCALA", 2}});
  // One day after the emission date. If this row were picked, the hourly rate would be 2600 / 220
  // h = 11,82.
  tx.Insert("FUNCESCALA", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 90}, {"DATAINICIAL", Data(2024, 2, 1)},
                           {"CODIGOESCALA", 1}});
  auto r = Rodar({{"pQuebra", "1"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Aparados(Textos(r, 8, "etqSalMes")), (Linhas{"2.600,00"}));
  // 2600 / 150 h (schedule 2, in force from the emission date itself).
  EXPECT_EQ(Aparados(Textos(r, 8, "etqSalHora")), (Linhas{"17,33"}));
}

// A total is the sum of the printed lines: three hourly rates of
// 2.001,00 / 220 h = 9,0955 print 9,10 each and total 27,30 (not the
// unrounded 27,29).
TEST_F(CargoPorCargo, TotalsAddThePrintedAmounts) {
  krwtest::TestTransaction tx;
  for (int c : {90, 91, 92}) Contrato(tx, c, "Mensal " + std::to_string(c), 3, 1, "2001.00", 1);
  auto r = Rodar({{"pQuebra", "1"}});
  EXPECT_EQ(Aparados(Textos(r, 8, "etqSalHora")), (Linhas{"9,10", "9,10", "9,10"}));
  EXPECT_EQ(Aparados(Textos(r, 10, "etqTotalHora")), (Linhas{"27,30", "27,30"}));
}

// Contract 90 has three class types and so prints on three rows. The counts must take it once at
// each level while the sums take its three rows, and a position found in two units closes and
// counts in each of them.
TEST_F(CargoPorCargo, TeacherCountsOnceAndGroupLevelsCountTheirOwnContracts) {
  krwtest::TestTransaction tx;
  for (int t : {1, 2, 3}) {
    tx.Insert("PROFTIPOAULA", {{"CODIGOEMPRESA", 1}, {"CODIGOPROFTIPOAULA", 90 + t}, {"DESCRPROFTIPOAULA", "Tipo"}});
    tx.Insert("FUNCCONTRATOPROF", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 90}, {"DATAINICIAL", Data(2023, 1, 15)},
                                   {"CODIGOPROFTIPOAULA", 90 + t}});
  }
  Contrato(tx, 90, "Professor", 2, 5, "10.00", 1, "01.02");
  Contrato(tx, 91, "Analista", 2, 1, "2200.00", 1, "01.01");
  Contrato(tx, 92, "Gerente", 1, 1, "2200.00", 1, "01.01");
  // pQuebra 3 groups by branch, unit and position, and pNivelOrg 2 opens the unit code at two
  // levels: 01, then 01.01 or 01.02.
  auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrg", "2"}});
  ASSERT_TRUE(r.Messages.empty());
  // The unit sorts ahead of the position: 01.01 has 92 (position 1) and 91 (position 2), then
  // 01.02 has the teacher's three rows.
  EXPECT_EQ(Textos(r, 8, "etqContrato"), (Linhas{"92", "91", "90", "90", "90"}));
  EXPECT_EQ(Textos(r, 8, "etqTipoAula"), (Linhas{"", "", "91 - Tipo", "92 - Tipo", "93 - Tipo"}));
  // First headers: no indentation, no company header; after a break one
  // blank more and three blanks a level.
  EXPECT_EQ(Textos(r, 9, "etqCabecalho"),
            (Linhas{"Filial: 1 - Matriz Curitiba", "Organograma[1]: 01 - Administração",
                    "Organograma[2]: 01.01 - Financeiro", "Cargo: 1 - Gerente administrativo",
                    "             Cargo: 2 - Analista financeiro", "          Organograma[2]: 01.02 - Recursos Humanos",
                    "             Cargo: 2 - Analista financeiro"}));
  std::vector<std::string> totais;
  auto titulos = Textos(r, 13, "etqTituloTotal");
  auto qtd = Textos(r, 10, "etqQtd");
  // Titles come from section 13 and counts from section 10. They are paired by index below, so
  // unequal lengths must stop the test here.
  ASSERT_EQ(titulos.size(), qtd.size());
  for (size_t i = 0; i < titulos.size(); ++i) totais.push_back(titulos[i] + " | " + qtd[i]);
  // Inner levels close first, indented three blanks a level: 12 for the position, 9 and 6 for the
  // units, 3 for the branch and 0 for the company. Unit 01 counts the 2 contracts of 01.01 and the
  // 1 of 01.02.
  EXPECT_EQ(totais, (Linhas{"            Total do Cargo: 1 - Gerente administrativo | Qtd: 1",
                            "            Total do Cargo: 2 - Analista financeiro | Qtd: 1",
                            "         Total do Organograma[2]: 01.01 - Financeiro | Qtd: 2",
                            "            Total do Cargo: 2 - Analista financeiro | Qtd: 1",
                            "         Total do Organograma[2]: 01.02 - Recursos Humanos | Qtd: 1",
                            "      Total do Organograma[1]: 01 - Administração | Qtd: 3",
                            "   Total da Filial: 1 - Matriz Curitiba | Qtd: 3",
                            "Total da Empresa: 1 - Comercial Araucária Ltda | Qtd: 3"}));
  // The teacher's three rows all add to the sums: 3 x 10,00 an hour.
  EXPECT_EQ(rtl::Trim(Textos(r, 10, "etqTotalHora")[3]), "30,00");
}

// Runs the same two contracts under four states of the pHabilitarFuncao parameter. The function
// level may appear in the first of them alone.
TEST_F(CargoPorCargo, FunctionLevelOnlyWhenTheSwitchIsPresentVisibleAndOn) {
  krwtest::TestTransaction tx;
  // Contract 90 gets function 2 and contract 91 function 1, so grouping by function reverses the
  // contract order and shows in the rows as well as in the headers.
  Contrato(tx, 90, "Ana", 3, 1, "2200.00", 1, "01.02", 1, 2);
  Contrato(tx, 91, "Bia", 3, 1, "2200.00", 1, "01.02", 1, 1);
  struct Caso {
    const char* nome;
    bool presente, visivel;
    std::string valor;
    bool funcao;
  };
  for (const Caso& c : {Caso{"ligado", true, true, "1", true}, Caso{"desligado", true, true, "0", false},
                        Caso{"invisivel", true, false, "1", false}, Caso{"ausente", false, true, "", false}}) {
    auto def = Definicao();
    for (auto it = def.Params.begin(); it != def.Params.end(); ++it)
      if (it->Name == "pHabilitarFuncao") {
        it->Visible = c.visivel;
        // Erasing invalidates the iterator, so Visible is set before this line and the loop ends
        // right after it.
        if (!c.presente) def.Params.erase(it);
        break;
      }
    krwhost::RunOptions op;
    op.Deliverable = "krolORFuncCargoPorCargo";
    op.Definition = def;
    op.Params = {{"pQuebra", "1"}, {"pCodigoFuncContr", "90..99"}};
    if (c.presente) op.Params.push_back({"pHabilitarFuncao", c.valor});
    // The panel keeps the switch only for a company that uses functions.
    op.Settings = {{"gCodigoEmpresaAtiva", "1", "--setting"}};
    auto r = krwhost::RunReport(op);
    ASSERT_TRUE(r.Messages.empty()) << c.nome;
    if (c.funcao) {
      // The first headers have no indentation. After the break the function has 3 + 1 = 4 blanks
      // and the position under it 6 + 1 = 7.
      EXPECT_EQ(Textos(r, 9, "etqCabecalho"),
                (Linhas{"Função: 1 - Administrativo", "Cargo: 3 - Vendedor", "    Função: 2 - Comercial",
                        "       Cargo: 3 - Vendedor"}))
          << c.nome;
      EXPECT_EQ(Textos(r, 8, "etqContrato"), (Linhas{"91", "90"})) << c.nome;
    } else {
      EXPECT_EQ(Textos(r, 9, "etqCabecalho"), (Linhas{"Cargo: 3 - Vendedor"})) << c.nome;
      EXPECT_EQ(Textos(r, 8, "etqContrato"), (Linhas{"90", "91"})) << c.nome;
    }
  }
}

TEST_F(CargoPorCargo, NameOrderPageBreaksEmptyAndCancel) {
  krwtest::TestTransaction tx;
  // The names exercise the folding of case and accents: by raw bytes ávila would come after Zé,
  // but it must fall between Abel and Zé.
  Contrato(tx, 90, "Zé", 3, 1, "2200.00", 1, "01.02", 1);
  Contrato(tx, 91, "ávila", 3, 1, "2200.00", 1, "02", 2);
  Contrato(tx, 92, "Abel", 3, 1, "2200.00", 1, "02", 2);
  auto nome = Rodar({{"pQuebra", "1"}, {"poStep_1", "2"}});
  EXPECT_EQ(Textos(nome, 8, "etqContrato"), (Linhas{"92", "91", "90"}));

  // pQuebraPagina 2 with branches: each branch on a page of its own.
  auto pagina = Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "2"}});
  EXPECT_EQ(listagemteste::PorPagina(pagina, 8, "etqContrato"),
            (std::vector<std::pair<int, Linhas>>{{1, {"90"}}, {2, {"91", "92"}}}));
  auto semPagina = Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "0"}});
  EXPECT_EQ(semPagina.Document.Pages.size(), 1u);

  auto vazio = Rodar({{"pCodigoEmpresa", "99"}});
  EXPECT_TRUE(Textos(vazio, 8, "etqContrato").empty());
  EXPECT_TRUE(Textos(vazio, 9, "etqCabecalho").empty());

  krwhost::RunOptions op;
  op.Deliverable = "krolORFuncCargoPorCargo";
  op.Definition = Definicao();
  op.Params = {{"pCodigoFuncContr", "90..99"}, {"pQuebra", "2"}};
  // Returning true cancels the run at the first progress call.
  op.Progress = [](int, int) { return true; };
  auto cancelado = krwhost::RunReport(op);
  // One row is out before the cancel takes effect, and the groups still open get no totals.
  EXPECT_EQ(Textos(cancelado, 8, "etqContrato").size(), 1u);
  EXPECT_TRUE(Textos(cancelado, 13, "etqTituloTotal").empty());
}

// Calls DoParamChange directly on a report built from the definition, without a run through the
// host, and checks that the control and the parameter end up with the same value.
TEST_F(CargoPorCargo, FunctionSwitchFollowsTheActiveCompany) {
  Krwclass::TkrwReport rep(Definicao());
  TkrolORFuncCargoPorCargo r(&rep);
  auto& params = rep.GetParams();
  struct Caso {
    std::string empresa;
    bool habilitado;
    std::string valor;
  };
  // Company 1 uses functions, company 2 does not; no company or one that is
  // not a whole number counts as none (and reaches no statement).
  for (const Caso& c : {Caso{"1", true, "1"}, Caso{"2", false, "0"}, Caso{"", false, "0"},
                        Caso{"1 OR 1=1", false, "0"}}) {
    krw::ConfiguracoesHost().VariaveisHost["gCodigoEmpresaAtiva"] = c.empresa;
    // Both the control and the parameter are put back to 1 before the call, so a 0 found
    // afterwards comes from the handler.
    params.EdFindFieldControl("pHabilitarFuncao")->SetAsString("1");
    params.Param("pHabilitarFuncao").SetAsString("1");
    r.DoParamChange(params.EdFindFieldControl("pHabilitarFuncao"), &params.Param("pHabilitarFuncao"));
    EXPECT_EQ(params.EdFindFieldControl("pHabilitarFuncao")->Enabled, c.habilitado) << c.empresa;
    EXPECT_EQ(params.GetValues("pHabilitarFuncao"), c.valor) << c.empresa;
    EXPECT_EQ(params.EdFindFieldControl("pHabilitarFuncao")->GetAsString(), c.valor) << c.empresa;
  }
  // The host settings are shared beyond this test, so the entry is removed again. The checks above
  // are EXPECT, which lets a failing test still reach this line.
  krw::ConfiguracoesHost().VariaveisHost.erase("gCodigoEmpresaAtiva");
  // Another parameter changes nothing.
  params.EdEnabledField("pHabilitarFuncao", true);
  // With no active company left, handling the switch itself would disable it. It stays enabled
  // because the parameter that changed is pQuebra.
  r.DoParamChange(params.EdFindFieldControl("pQuebra"), &params.Param("pQuebra"));
  EXPECT_TRUE(params.EdFindFieldControl("pHabilitarFuncao")->Enabled);
}

}  // namespace
