// The three position listings: the requirement texts, and the runs through
// the host path on positions of their own (55 to 57, company 1, with a
// position 55 of company 2) or, where the engine's answers are scripted,
// with the shared run built in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CargoListagem.h"
#include "DefinitionReader.h"
#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "report/Krwclass.h"

namespace {

using krwtest::ParamValues;
using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;
using Secs = std::vector<int>;

TEST(CargoTextos, CodeListsBecomeTexts) {
  struct Caso {
    std::string codigos;
    bool grau;
    std::string esperado;
  };
  const Caso casos[] = {
      {"1;2", false, "Solteiro;Casado"},
      {"7", false, "Casado - Comunhão Total de Bens"},
      // A code outside the table still adds the separator ...
      {"1;14", false, "Solteiro;"},
      // ... but only after something was built.
      {"14;2", true, "Até o 5º ano incompleto do Ensino Fundamental"},
      {"13", true, "Ph. D."},
      {"", false, ""},
      {"", true, ""},
      {"9; 4", false, "Casado - Comunhão Parcial de Bens;Viúvo"},
      {"1;;2", false, "Solteiro;Casado"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(c.grau ? cargolistagem::TextoGrauInstr(c.codigos) : cargolistagem::TextoEstadoCivil(c.codigos),
              c.esperado)
        << c.codigos;
  EXPECT_THROW(cargolistagem::TextoEstadoCivil("1;x"), std::exception);
}

// Position 55 of company 1: married or single, PhD; two improvement courses
// and one formation course; two activities. Position 56: no requirements.
// Position 55 of company 2 has a course and an activity of its own, which
// company 1's position must not show.
void Cenario(krwtest::TestTransaction& tx) {
  tx.Insert("CARGO", {{"CODIGOEMPRESA", 1},
                      {"CODIGOCARGO", 55},
                      {"DESCRCARGO", "Coordenador"},
                      {"ESTADOCIVIL", "1;2"},
                      {"GRAUINSTR", "13"}});
  tx.Insert("CARGO", {{"CODIGOEMPRESA", 1}, {"CODIGOCARGO", 56}, {"DESCRCARGO", "Auxiliar"}});
  tx.Insert("CARGO", {{"CODIGOEMPRESA", 2}, {"CODIGOCARGO", 55}, {"DESCRCARGO", "Inspetor"}});
  for (int c : {91, 92, 93}) tx.Insert("CURSOAPERF", {{"CODIGOCURSOAP", c}, {"DESCRCURSOAP", "Curso " + std::to_string(c)}});
  tx.Insert("CURSOFORMACAO", {{"CODIGOCURSOFORM", 91}, {"DESCRCURSOFORM", "Administração"}});
  tx.InsertRows("CARGOREQCURAP", {"CODIGOEMPRESA", "CODIGOCARGO", "CODIGOCURSOAP"}, {{1, 55, 92}, {1, 55, 91}, {2, 55, 93}});
  tx.Insert("CARGOREQCURFOR", {{"CODIGOEMPRESA", 1}, {"CODIGOCARGO", 55}, {"CODIGOCURSOFORM", 91}});
  tx.Insert("ATIVTRABALHO", {{"CODIGOATIVTRAB", 91}, {"DESCRATIVTRAB", "Planejar"}});
  tx.Insert("ATIVTRABALHO", {{"CODIGOATIVTRAB", 92}, {"DESCRATIVTRAB", "Conferir"}});
  tx.InsertRows("CARGOATIVTRAB", {"CODIGOEMPRESA", "CODIGOCARGO", "CODIGOATIVTRAB"}, {{1, 55, 92}, {1, 55, 91}, {2, 55, 1}});
}

class CargoListagem : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

krwhost::RunResult Rodar(const std::string& entregavel, ParamValues p = {}) {
  p.push_back({"pCodigoCargo", "55..57"});
  return krwtest::RunReport(entregavel, std::string(), p);
}

TEST_F(CargoListagem, RequirementsAndCoursesPerPosition) {
  krwtest::TestTransaction tx;
  Cenario(tx);
  auto r = Rodar("krolORCargoRequisito", {{"pCodigoEmpresa", "1"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Secoes(r), (Secs{8, 9, 10, 10, 9, 10, 8}));
  EXPECT_EQ(Textos(r, 8, "etqEstadoCivil"), (Linhas{"Estado civil: Solteiro;Casado", "Estado civil: "}));
  EXPECT_EQ(Textos(r, 8, "etqGrau"), (Linhas{"Grau de instrução: Ph. D.", "Grau de instrução: "}));
  EXPECT_EQ(Textos(r, 9, "etqTipoCurso"), (Linhas{"Cursos de Aperfeiçoamento", "Cursos de Formação"}));
  EXPECT_EQ(Textos(r, 10, "etqDescrCurso"), (Linhas{"Curso 91", "Curso 92", "Administração"}));

  auto so = Rodar("krolORCargoRequisito", {{"pCodigoEmpresa", "1"}, {"pFormacoes", "0"}});
  EXPECT_EQ(Secoes(so), (Secs{8, 9, 10, 10, 8}));
  auto nada = Rodar("krolORCargoRequisito", {{"pCodigoEmpresa", "1"}, {"pAperfeicoamento", "0"}, {"pFormacoes", "0"}});
  EXPECT_EQ(Secoes(nada), (Secs{8, 8}));
  // Company 2's position of the same code shows its own course only.
  auto outra = Rodar("krolORCargoRequisito", {{"pCodigoEmpresa", "2"}});
  EXPECT_EQ(Textos(outra, 10, "etqDescrCurso"), (Linhas{"Curso 93"}));
  EXPECT_THROW(Rodar("krolORCargoRequisito", {{"pCodigoEmpresa", "1"}, {"pFormacoes", "x"}}), std::exception);
}

TEST_F(CargoListagem, OrganisationalHeadingsAndActivities) {
  krwtest::TestTransaction tx;
  Cenario(tx);
  auto r = Rodar("krolORCargoReqOrgan", {{"pCodigoEmpresa", "1"}});
  EXPECT_EQ(Textos(r, 9, "etqTipoCurso"), (Linhas{"Cursos de Aperfeiçoamento:", "Cursos de Formação:"}));
  EXPECT_TRUE(Textos(r, 8, "etqEstadoCivil").empty());

  auto a = Rodar("krolORCargo", {{"pCodigoEmpresa", "1"}});
  EXPECT_EQ(Secoes(a), (Secs{8, 9, 9, 8}));
  EXPECT_EQ(Textos(a, 9, "etqDescrAtividade"), (Linhas{"Planejar", "Conferir"}));
  EXPECT_EQ(Secoes(Rodar("krolORCargo", {{"pCodigoEmpresa", "1"}, {"pAtividade", "0"}})), (Secs{8, 8}));
  EXPECT_TRUE(Textos(Rodar("krolORCargo", {{"pCodigoEmpresa", "44"}}), 8, "etqCargo").empty());
}

// The shared run on a definition of the plug-in with a main query of its
// own (a position repeated), the engine answering "not printed" as asked.
struct Roteiro {
  int secao = 0;
  int recusas = 0;
  int cancelarNoPasso = 0;
};
Secs RodarDireto(const std::string& entregavel, cargolistagem::TTipo tipo, Roteiro roteiro,
                 const std::string& aperfeicoamento = "1") {
  krw::ReportDefinition def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + entregavel + ".json");
  Krwclass::TkrwReport rep(def);
  rep.AnexarDataSet(0, Kutildb::ExecutarSQL(
                           "SELECT CODIGOEMPRESA, CODIGOCARGO, DESCRCARGO, CBO, ESTADOCIVIL, GRAUINSTR, "
                           "CAST('' AS VARCHAR(100)) AS NOMEEMPRESA FROM CARGO "
                           "WHERE CODIGOEMPRESA = 1 AND CODIGOCARGO = 55 UNION ALL "
                           "SELECT CODIGOEMPRESA, CODIGOCARGO, DESCRCARGO, CBO, ESTADOCIVIL, GRAUINSTR, '' FROM CARGO "
                           "WHERE CODIGOEMPRESA = 1 AND CODIGOCARGO = 55"));
  rep.DefinirParametro("pAperfeicoamento", aperfeicoamento);
  rep.DefinirParametro("pFormacoes", "0");
  if (roteiro.recusas > 0) rep.RoteiroNaoImprimir(roteiro.secao, roteiro.recusas);
  if (roteiro.cancelarNoPasso > 0) rep.RoteiroCancelarNoPasso(roteiro.cancelarNoPasso);
  TkCargoListagemBase relatorio(&rep, tipo);
  relatorio.ImprimirInterno();
  rep.FinalizarDocumento();
  Secs s;
  for (const auto& p : rep.Document().Pages)
    for (const auto& sec : p.Sections)
      if (sec.Number != 1) s.push_back(sec.Number);
  return s;
}

TEST_F(CargoListagem, RepeatedPositionAndTheOrganisationalRetry) {
  krwtest::TestTransaction tx;
  Cenario(tx);
  using cargolistagem::TTipo;
  // The position line once, its sub-lists for both records.
  EXPECT_EQ(RodarDireto("krolORCargoRequisito", TTipo::Requisito, {}), (Secs{8, 9, 10, 10, 9, 10, 10}));
  // Two "not printed" answers: the third call prints; three: never.
  EXPECT_EQ(RodarDireto("krolORCargoReqOrgan", TTipo::ReqOrgan, {8, 2}), (Secs{8, 9, 10, 10, 9, 10, 10}));
  EXPECT_EQ(RodarDireto("krolORCargoReqOrgan", TTipo::ReqOrgan, {8, 3}), (Secs{9, 10, 10, 9, 10, 10}));
  EXPECT_EQ(RodarDireto("krolORCargoReqOrgan", TTipo::ReqOrgan, {10, 2}), (Secs{8, 9, 10, 10, 9, 10, 10}));
  // The requirement listing asks once.
  EXPECT_EQ(RodarDireto("krolORCargoRequisito", TTipo::Requisito, {8, 1}), (Secs{9, 10, 10, 9, 10, 10}));
  EXPECT_EQ(RodarDireto("krolORCargoRequisito", TTipo::Requisito, {10, 1}), (Secs{8, 9, 10, 9, 10, 10}));
  // A cancel answered after the first record stops the run there.
  EXPECT_EQ(RodarDireto("krolORCargoRequisito", TTipo::Requisito, {0, 0, 1}), (Secs{8, 9, 10, 10}));
}

}  // namespace
