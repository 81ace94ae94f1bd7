// The salary-change listing through the host path, on contracts of its own
// (company 1 from 75, company 2 from 37) in the sample database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORSalarioAlterado.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using krwtest::ParamValues;
using listagemteste::PorPagina;
using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }

// A contract with its admission salary, position and location.
void Contrato(krwtest::TestTransaction& tx, int empresa, int contrato, const std::string& nome,
              rtl::Variant adm, const std::string& salario, const std::string& classif = "01.02",
              rtl::Variant dem = {}) {
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa},
                             {"CODIGOFUNCCONTR", contrato},
                             {"CODIGOFUNC", 100},
                             {"NOMEFUNC", nome},
                             {"DATAADM", adm},
                             {"DATADEM", dem},
                             {"CODIGOTIPOCONTR", 1}});
  tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", empresa},
                            {"CODIGOFUNCCONTR", contrato},
                            {"DATAINICIAL", adm},
                            {"SEQ", 1},
                            {"TIPOSALARIO", 1},
                            {"VALORSAL", salario}});
  tx.Insert(
      "FUNCCARGO",
      {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato}, {"DATAINICIAL", adm}, {"CODIGOCARGO", 1}});
  tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", empresa},
                          {"CODIGOFUNCCONTR", contrato},
                          {"DATATRANSF", adm},
                          {"CODIGOESTAB", 1},
                          {"CLASSIFORGAN", classif}});
}

void Alteracao(krwtest::TestTransaction& tx, int empresa, int contrato, rtl::Variant data,
               const std::string& salario, int tipo = 1, rtl::Variant complemento = {}) {
  tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", empresa},
                            {"CODIGOFUNCCONTR", contrato},
                            {"DATAINICIAL", data},
                            {"SEQ", 1},
                            {"TIPOSALARIO", tipo},
                            {"VALORSAL", salario},
                            {"COMPLSAL", complemento}});
}

krwhost::RunResult Rodar(ParamValues p) {
  p.push_back({"pCodigoFuncContr", "75..79;37..39"});
  return krwtest::RunReport("krolORSalarioAlterado", std::string(), p);
}

Linhas Aparados(Linhas l) {
  for (auto& s : l) s = rtl::Trim(s);
  return l;
}

class SalarioAlterado : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

// Two changes of one employee, an employee admitted after the reference date
// and one who left before the period.
void Cenario(krwtest::TestTransaction& tx) {
  Contrato(tx, 1, 75, "Ana", Data(2023, 1, 15), "2000.00");
  Alteracao(tx, 1, 75, Data(2024, 1, 5), "2100.00");
  Alteracao(tx, 1, 75, Data(2024, 1, 20), "2200.00");
  Contrato(tx, 1, 76, "Bruno", Data(2023, 6, 1), "2000.00");
  Alteracao(tx, 1, 76, Data(2024, 1, 10), "2500.00");
  Contrato(tx, 1, 77, "Carla", Data(2024, 1, 2), "1000.00");
  Alteracao(tx, 1, 77, Data(2024, 1, 25), "1100.00");
  Contrato(tx, 1, 78, "Davi", Data(2022, 1, 3), "1500.00", "01.02", Data(2023, 12, 31));
  Alteracao(tx, 1, 78, Data(2024, 1, 8), "1600.00");
}

TEST_F(SalarioAlterado, ChangesAgainstTheSalaryInForceAtTheReferenceDate) {
  krwtest::TestTransaction tx;
  Cenario(tx);
  auto r = Rodar({{"pListarSemAumento", "0"}});
  ASSERT_TRUE(r.Messages.empty());
  // The second change of 75 shows no identity; 78 left before the period;
  // 77's own admission row is a change of the period too.
  EXPECT_EQ(Textos(r, 8, "Step_1.DataInicial"),
            (Linhas{"05/01/2024", "20/01/2024", "10/01/2024", "02/01/2024", "25/01/2024"}));
  EXPECT_EQ(Textos(r, 8, "Step_1.CodigoFuncContr"), (Linhas{"75", "76", "77"}));
  EXPECT_EQ(Textos(r, 8, "Step_1.NomeFunc"), (Linhas{"Ana", "Bruno", "Carla"}));
  // 77 was admitted after the reference date: its change compares with the
  // salary of the day after admission; its admission row has no row before
  // it (it never compares with itself).
  EXPECT_EQ(Aparados(Textos(r, 8, "Etiqueta9")),
            (Linhas{"2.000,00", "2.000,00", "2.000,00", "0,00", "1.000,00"}));
  EXPECT_EQ(Aparados(Textos(r, 8, "Etiqueta10")), (Linhas{"5,00", "10,00", "25,00", "0,00", "10,00"}));
  EXPECT_EQ(Textos(r, 10, "etqContagem"), (Linhas{"          Total de Func. Alterados: 03"}));
  EXPECT_EQ(Aparados(Textos(r, 10, "etqTotalNovo")), (Linhas{"8.900,00"}));
  EXPECT_EQ(Aparados(Textos(r, 10, "etqTotalAnterior")), (Linhas{"7.000,00"}));
  EXPECT_EQ(Textos(r, 1, "Etiqueta4").size(), 1u);
}

TEST_F(SalarioAlterado, PreviousSalaryIsTheRowBeforeTheLineInForceAtTheReferenceDate) {
  // Reference date 31/01/2024, the period's end, so rows of the period are in
  // force for the later lines. Company 1, 75: two rows of 10/01 (Seq 1
  // 1.100,00, Seq 2 1.210,00) after 1.000,00 of 2023, and a row of 05/02
  // (after the reference date, outside the period). 76: admitted on 03/01
  // (Seq 1 2.000,00) with a change that day (Seq 2 2.500,00). Company 2, 37
  // (the same number in another company) 3.000,00 -> 3.300,00 on 15/01.
  krwtest::TestTransaction tx;
  const auto salario = [&tx](int empresa, int contrato, rtl::Variant data, int seq, const char* valor) {
    tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", empresa},
                              {"CODIGOFUNCCONTR", contrato},
                              {"DATAINICIAL", data},
                              {"SEQ", seq},
                              {"TIPOSALARIO", 1},
                              {"VALORSAL", valor}});
  };
  Contrato(tx, 1, 75, "Ana", Data(2023, 5, 1), "1000.00");
  salario(1, 75, Data(2024, 1, 10), 1, "1100.00");
  salario(1, 75, Data(2024, 1, 10), 2, "1210.00");
  salario(1, 75, Data(2024, 2, 5), 1, "9999.00");
  Contrato(tx, 1, 76, "Bruno", Data(2024, 1, 3), "2000.00");
  salario(1, 76, Data(2024, 1, 3), 2, "2500.00");
  Contrato(tx, 2, 37, "Beto", Data(2023, 1, 15), "3000.00");
  salario(2, 37, Data(2024, 1, 15), 1, "3300.00");
  auto r = Rodar({{"pListarSemAumento", "0"}, {"pDataAumento", "31/01/2024"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Aparados(Textos(r, 8, "Step_1.ValorSal")),
            (Linhas{"1.100,00", "1.210,00", "2.000,00", "2.500,00", "3.300,00"}));
  // 75 Seq 1 against 2023's row (+10 %), Seq 2 against Seq 1 (+10 %); 76's
  // admission row has none before it, its change compares with it (+25 %);
  // 37 against company 2's own row (+10 %).
  EXPECT_EQ(Aparados(Textos(r, 8, "Etiqueta9")), (Linhas{"1.000,00", "1.100,00", "0,00", "2.000,00", "3.000,00"}));
  EXPECT_EQ(Aparados(Textos(r, 8, "Etiqueta10")), (Linhas{"10,00", "10,00", "0,00", "25,00", "10,00"}));
}

TEST_F(SalarioAlterado, WorkplaceAtThePeriodsEndPositionAtEachChange) {
  // 75: position 1 from admission, 2 from 10/01; workplace establishment 1
  // "01.02" from admission, establishment 2 "02.01" from 20/01, 55 from 10/02
  // (after the period). 76: no workplace up to the period's end and a
  // position only after its change.
  krwtest::TestTransaction tx;
  Contrato(tx, 1, 75, "Ana", Data(2023, 1, 15), "2000.00");
  Alteracao(tx, 1, 75, Data(2024, 1, 5), "2100.00");
  Alteracao(tx, 1, 75, Data(2024, 1, 25), "2200.00");
  tx.Insert("FUNCCARGO",
            {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 75}, {"DATAINICIAL", Data(2024, 1, 10)}, {"CODIGOCARGO", 2}});
  const auto local = [&tx](int contrato, rtl::Variant data, int estab, const char* classif) {
    tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1},
                            {"CODIGOFUNCCONTR", contrato},
                            {"DATATRANSF", data},
                            {"CODIGOESTAB", estab},
                            {"CLASSIFORGAN", classif}});
  };
  local(75, Data(2024, 1, 20), 2, "02.01");
  local(75, Data(2024, 2, 10), 55, "55");
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},
                             {"CODIGOFUNCCONTR", 76},
                             {"CODIGOFUNC", 100},
                             {"NOMEFUNC", "Bruno"},
                             {"DATAADM", Data(2023, 6, 1)},
                             {"CODIGOTIPOCONTR", 1}});
  Alteracao(tx, 1, 76, Data(2024, 1, 12), "1800.00");
  tx.Insert("FUNCCARGO",
            {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 76}, {"DATAINICIAL", Data(2024, 1, 15)}, {"CODIGOCARGO", 3}});
  local(76, Data(2024, 2, 1), 1, "01");
  auto r = Rodar({{"pListarSemAumento", "0"}, {"pQuebra", "3"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Textos(r, 8, "Step_1.DataInicial"), (Linhas{"12/01/2024", "05/01/2024", "25/01/2024"}));
  // 76 first (no establishment sorts first), without a position on 12/01;
  // 75's change of 05/01 under position 1, of 25/01 under position 2.
  EXPECT_EQ(Aparados(Textos(r, 8, "Step_1.DescrCargo")),
            (Linhas{"", "Gerente administrativo", "Analista financeiro"}));
  // Both of 75's lines under the workplace of 31/01; 76 under an empty
  // establishment and unit.
  EXPECT_EQ(Textos(r, 10, "etqGrupo"),
            (Linhas{"   Filial:  - ", "      Organograma:  - ", "      Total do Organograma:  - ",
                    "   Total da Filial:  - ", "    Filial: 2 - Filial Ponta Grossa",
                    "       Organograma: 02.01 - Loja Ponta Grossa",
                    "      Total do Organograma: 02.01 - Loja Ponta Grossa",
                    "   Total da Filial: 2 - Filial Ponta Grossa", "Total da Empresa: 1 - Comercial Araucária Ltda"}));
}

TEST_F(SalarioAlterado, UnionSelectionTakesTheUnionInForceAtTheEndOfThePeriod) {
  // 75 moves from union 1 to 2 within the period; 76 is in union 2 and moves
  // to 1 only after the period; 77 is in union 1.
  krwtest::TestTransaction tx;
  Cenario(tx);
  const auto sindicato = [&tx](int contrato, rtl::Variant desde, int codigo) {
    tx.Insert("FUNCSINDICATO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOFUNCCONTR", contrato},
                                {"DATAINICIAL", desde},
                                {"CODIGOSIND", codigo}});
  };
  sindicato(75, Data(2023, 1, 15), 1);
  sindicato(75, Data(2024, 1, 10), 2);
  sindicato(76, Data(2023, 6, 1), 2);
  sindicato(76, Data(2024, 2, 1), 1);
  sindicato(77, Data(2024, 1, 2), 1);
  for (const auto& [selecao, contratos] : std::vector<std::pair<std::string, Linhas>>{
           {"2", {"75", "76"}}, {"1", {"77"}}, {"1;2", {"75", "76", "77"}}, {"", {"75", "76", "77"}}}) {
    auto r = Rodar({{"pListarSemAumento", "0"}, {"pCodigoSind", selecao}});
    EXPECT_TRUE(r.Messages.empty()) << selecao;
    EXPECT_EQ(Textos(r, 8, "Step_1.CodigoFuncContr"), contratos) << selecao;
  }
}

TEST_F(SalarioAlterado, NoPercentageAcrossSalaryTypes) {
  // 79 passes from a monthly 1.200,00 to 10,00 an hour: no raise of -99,17 %;
  // the previous salary prints and both enter the sums. 76 stays monthly.
  krwtest::TestTransaction tx;
  Contrato(tx, 1, 79, "Vera", Data(2023, 3, 1), "1200.00");
  Alteracao(tx, 1, 79, Data(2024, 1, 15), "10.00", 5);
  Contrato(tx, 1, 76, "Bruno", Data(2023, 6, 1), "2000.00");
  Alteracao(tx, 1, 76, Data(2024, 1, 10), "2500.00");
  auto r = Rodar({{"pListarSemAumento", "0"}});
  EXPECT_EQ(Textos(r, 8, "Step_1.CodigoFuncContr"), (Linhas{"76", "79"}));
  EXPECT_EQ(Aparados(Textos(r, 8, "Etiqueta9")), (Linhas{"2.000,00", "1.200,00"}));
  EXPECT_EQ(Aparados(Textos(r, 8, "Etiqueta10")), (Linhas{"25,00", ""}));
  EXPECT_EQ(Aparados(Textos(r, 10, "etqTotalNovo")), (Linhas{"2.510,00"}));
  EXPECT_EQ(Aparados(Textos(r, 10, "etqTotalAnterior")), (Linhas{"3.200,00"}));
}

TEST_F(SalarioAlterado, WithoutReferenceDateNoPreviousSalary) {
  krwtest::TestTransaction tx;
  Cenario(tx);
  auto r = Rodar({{"pListarSemAumento", "0"}, {"pDataAumento", " "}});
  ASSERT_TRUE(r.Messages.empty());
  for (const auto& [secao, objeto] : std::vector<std::pair<int, std::string>>{
           {1, "Etiqueta4"}, {1, "Etiqueta5"}, {8, "Etiqueta9"}, {8, "Etiqueta10"}})
    EXPECT_TRUE(Textos(r, secao, objeto).empty()) << objeto;
  EXPECT_EQ(Aparados(Textos(r, 10, "etqTotalAnterior")), (Linhas{"0,00"}));
}

TEST_F(SalarioAlterado, EmployeesWithoutChangeOfTheGroup) {
  krwtest::TestTransaction tx;
  Cenario(tx);
  Contrato(tx, 1, 79, "Zeca", Data(2022, 5, 2), "0.00");
  tx.Insert(
      "FUNCCARGO",
      {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 79}, {"DATAINICIAL", Data(2023, 5, 2)}, {"CODIGOCARGO", 2}});
  struct Caso {
    std::string zerados;
    Linhas contratos;
    std::string total;
  };
  for (const Caso& c : {Caso{"S", {"79"}, "Total de Func. sem Alteração: 1"},
                        Caso{"N", {}, "Total de Func. sem Alteração: 0"}}) {
    auto r = Rodar({{"pListarZerados", c.zerados}});
    ASSERT_TRUE(r.Messages.empty());
    // One line for the employee, though two positions were held.
    EXPECT_EQ(Textos(r, 13, "etqSemContrato"), c.contratos) << c.zerados;
    EXPECT_EQ(Textos(r, 12, "etqSemAlteracao").size(), c.contratos.size()) << c.zerados;
    EXPECT_EQ(Textos(r, 14, "etqSemTotal"), (Linhas{c.total})) << c.zerados;
  }
}

TEST_F(SalarioAlterado, EmployeesWithoutChangeTakeTheRowsInForceAtThePeriodsStartAndEnd) {
  // January 2024, establishment 1 selected. 75 changes on 05/01 (the line
  // that closes the company's group). 80: two rows of 01/06/2023 (Seq 2
  // 1.200,00 in force at the start) and one after the period; position 99
  // from 20/01, whose description is cut to 15 characters. 81 moved to
  // establishment 2 and changed on 31/01: no line under the selection, and
  // still a change of the period. 82 left on 31/01 (still listed), 83 on
  // 30/01. 84 has no workplace up to the period's end, 85 no salary by its
  // start.
  krwtest::TestTransaction tx;
  Contrato(tx, 1, 75, "Ana", Data(2023, 1, 15), "2000.00");
  Alteracao(tx, 1, 75, Data(2024, 1, 5), "2100.00");
  Contrato(tx, 1, 80, "Elis", Data(2023, 6, 1), "1000.00");
  tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 80}, {"DATAINICIAL", Data(2023, 6, 1)},
                            {"SEQ", 2}, {"TIPOSALARIO", 5}, {"VALORSAL", "1200.00"}});
  Alteracao(tx, 1, 80, Data(2024, 2, 5), "9999.00");
  tx.Insert("CARGO", {{"CODIGOEMPRESA", 1}, {"CODIGOCARGO", 99}, {"DESCRCARGO", "Técnico de segurança"}});
  tx.Insert("FUNCCARGO",
            {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 80}, {"DATAINICIAL", Data(2024, 1, 20)}, {"CODIGOCARGO", 99}});
  Contrato(tx, 1, 81, "Fabio", Data(2023, 3, 1), "3000.00");
  tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 81}, {"DATATRANSF", Data(2024, 1, 10)},
                          {"CODIGOESTAB", 2}, {"CLASSIFORGAN", "01.02"}});
  Alteracao(tx, 1, 81, Data(2024, 1, 31), "3300.00");
  Contrato(tx, 1, 82, "Gil", Data(2023, 3, 1), "1500.00", "01.02", Data(2024, 1, 31));
  Contrato(tx, 1, 83, "Hugo", Data(2023, 3, 1), "1500.00", "01.02", Data(2024, 1, 30));
  Contrato(tx, 1, 84, "Iara", Data(2023, 3, 1), "1500.00");
  tx.Exec("UPDATE FUNCLOCAL SET DATATRANSF = '2024-02-10' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 84");
  Contrato(tx, 1, 85, "Joel", Data(2024, 1, 2), "1500.00");
  tx.Exec("UPDATE FUNCSALARIO SET DATAINICIAL = '2024-02-01' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 85");
  auto r = krwtest::RunReport("krolORSalarioAlterado", std::string(),
                              {{"pCodigoFuncContr", "75;80..85"}, {"pCodigoEstab", "1"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Textos(r, 8, "Step_1.CodigoFuncContr"), (Linhas{"75"}));
  EXPECT_EQ(Textos(r, 13, "etqSemContrato"), (Linhas{"80", "82"}));
  EXPECT_EQ(Aparados(Textos(r, 13, "etqSemCargo")), (Linhas{"Técnico de segu", "Gerente adminis"}));
  EXPECT_EQ(Aparados(Textos(r, 13, "etqSemSalario")), (Linhas{"1.200,00", "1.500,00"}));
  EXPECT_EQ(Textos(r, 13, "etqSemTipo"), (Linhas{"Hora", "Mensal"}));
}

TEST_F(SalarioAlterado, OrgChartLevelsKeepAUnitTogether) {
  krwtest::TestTransaction tx;
  Contrato(tx, 1, 75, "Ana", Data(2023, 1, 15), "2000.00", "01.02");
  Contrato(tx, 1, 76, "Bruno", Data(2023, 1, 15), "2000.00", "01.01");
  Contrato(tx, 1, 77, "Carla", Data(2023, 1, 15), "2000.00", "01.02");
  for (int c : {75, 76, 77}) Alteracao(tx, 1, c, Data(2024, 1, 10), "2100.00");
  auto r = Rodar({{"pListarSemAumento", "0"}, {"pQuebra", "3"}, {"pNivelOrg", "2"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Textos(r, 8, "Step_1.CodigoFuncContr"), (Linhas{"76", "75", "77"}));
  EXPECT_EQ(
      Textos(r, 10, "etqGrupo"),
      (Linhas{"   Filial: 1 - Matriz Curitiba", "      Organograma[1]: 01 - Administração",
              "         Organograma[2]: 01.01 - Financeiro",
              "         Total do Organograma[2]: 01.01 - Financeiro",
              "          Organograma[2]: 01.02 - Recursos Humanos",
              "         Total do Organograma[2]: 01.02 - Recursos Humanos",
              "      Total do Organograma[1]: 01 - Administração", "   Total da Filial: 1 - Matriz Curitiba",
              "Total da Empresa: 1 - Comercial Araucária Ltda"}));
}

TEST_F(SalarioAlterado, PageBreakLevelAndComplementDecimals) {
  krwtest::TestTransaction tx;
  Contrato(tx, 1, 75, "Ana", Data(2023, 1, 15), "20.00");
  Alteracao(tx, 1, 75, Data(2024, 1, 10), "21.00", 5, "1.50");
  Contrato(tx, 2, 37, "Beto", Data(2023, 1, 15), "2000.00");
  Alteracao(tx, 2, 37, Data(2024, 1, 10), "2100.00", 1, "1.50");
  struct Caso {
    std::string quebraPagina;
    size_t paginas;
  };
  // "pQuebraPagina" deeper than "pQuebra" breaks at the innermost level.
  for (const Caso& c : {Caso{"0", 1}, Caso{"3", 2}}) {
    auto r = Rodar(
        {{"pListarSemAumento", "0"}, {"pQuebra", "1"}, {"pQuebraPagina", c.quebraPagina}, {"pCompl", "S"}});
    ASSERT_TRUE(r.Messages.empty());
    EXPECT_EQ(r.Document.Pages.size(), c.paginas) << c.quebraPagina;
    EXPECT_EQ(Aparados(Textos(r, 8, "Step_1.ComplSal")), (Linhas{"1,500000", "1,50"}));
  }
  auto r = Rodar({{"pListarSemAumento", "0"}});
  EXPECT_TRUE(Textos(r, 8, "Step_1.ComplSal").empty());
}

TEST_F(SalarioAlterado, SimulationTitle) {
  krwtest::TestTransaction tx;
  Cenario(tx);
  for (const auto& [simulacao, titulo] : std::vector<std::pair<std::string, std::string>>{
           {"1", "Simulação de Alteração de Salários"}, {"0", "Relação de Alterações Salariais"}}) {
    auto r = Rodar({{"pListarSemAumento", "0"}, {"pSimulacao", simulacao}});
    ASSERT_FALSE(Textos(r, 1, "etqTitulo").empty());
    EXPECT_EQ(Textos(r, 1, "etqTitulo")[0], titulo);
  }
}

TEST_F(SalarioAlterado, ZeroSalaryChoiceFollowsTheListingOfEmployeesWithoutChange) {
  Krwclass::TkrwReport rep(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORSalarioAlterado.json"));
  TkrolORSalarioAlterado r(&rep);
  auto& params = rep.GetParams();
  for (const auto& [valor, habilitado] :
       std::vector<std::pair<std::string, bool>>{{"1", true}, {"0", false}}) {
    params.EdFindFieldControl("pListarSemAumento")->SetAsString(valor);
    r.DoParamChange(params.EdFindFieldControl("pListarSemAumento"), &params.Param("pListarSemAumento"));
    EXPECT_EQ(params.EdFindFieldControl("pListarZerados")->Enabled, habilitado) << valor;
  }
}

}  // namespace
