// The registered-notices listing through the host path, on notices of its
// own in July 2026: company 1 contracts 12 (establishment 1, unit 01.02),
// 15 (establishment 1, unit 01) and 29 (establishment 2, with a
// termination), company 2 contract 4.
#include "krolORAvisoPrevioCadastro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemFeriasTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "report/Definition.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"

namespace {

using krwtest::ParamValues;
using listagemferias::Secoes;
using listagemferias::Textos;
using Linhas = std::vector<std::string>;

using listagemferias::Aparado;
using listagemferias::Aparados;
krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORAvisoPrevioCadastro.json");
}

class AvisoPrevioCadastro : public ::testing::Test {
 protected:
  AvisoPrevioCadastro() {
    Aviso(1, 12, 1, 1, 30, 0);
    Aviso(1, 15, 2, 0, 0, 30);
    Aviso(1, 29, 4, 1, 10, 20);
    Aviso(2, 4, 1, 1, 30, 0);
    tx.Exec("INSERT INTO RESCISAO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, DATARESC) VALUES (1, 29, 0, "
            "DATE '2026-07-30')");
  }
  void Aviso(int empresa, int contrato, int tipo, int inicio, int trab, int inden) {
    tx.Exec("INSERT INTO FUNCAVISOPREVIO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAAVPREVIO, AVISOPREVIO, DIASAVISOTRAB, "
            "DIASAVINDEN, INICIOCONTAGEM, CODIGOCAUSA, CODIGOLOTE) VALUES (" +
            std::to_string(empresa) + ", " + std::to_string(contrato) + ", DATE '2026-07-01', " +
            std::to_string(tipo) + ", " + std::to_string(trab) + ", " + std::to_string(inden) + ", " +
            std::to_string(inicio) + ", 2, 64)");
  }
  static ParamValues Parametros(const ParamValues& p) {
    ParamValues base{{"pCodigoEmpresa", ""}, {"pDataInicial", "01/07/2026"}, {"pDataFinal", "31/08/2026"},
                     {"pTipoRelat", "2"}, {"pQuebraPagina", "0"}};
    return listagemferias::ComBase(base, p);
  }
  static krwhost::RunResult Rodar(const ParamValues& p) {
    return krwtest::RunReport("krolORAvisoPrevioCadastro", std::string(), Parametros(p));
  }

  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;  // before the transaction
  krwtest::TestTransaction tx;
};

TEST_F(AvisoPrevioCadastro, NoticesByTerminationAndTheirEndDates) {
  struct Caso {
    const char* tipo;
    Linhas contratos;
    const char* titulo;
  };
  const Caso casos[] = {
      {"0", {"12", "15", "4"}, " empregados com Aviso Prévio e sem Rescisão"},
      {"1", {"29"}, " empregados com Aviso Prévio e com Rescisão"},
      {"2", {"12", "15", "29", "4"}, " todos os empregados com Aviso Prévio"},
      {"3", {}, nullptr},
  };
  for (const auto& c : casos) {
    const auto r = Rodar({{"pTipoRelat", c.tipo}, {"pQuebra", "1"}});
    EXPECT_TRUE(r.Messages.empty()) << c.tipo;
    EXPECT_EQ(Aparados(Textos(r, 8, "etqFunc")), c.contratos) << c.tipo;
    if (c.titulo != nullptr) {
      EXPECT_EQ(Textos(r, 1, "Etiqueta3").at(0),
                std::string("Aviso Prévio com data de Rescisão de 01/07/2026 a 31/08/2026 para") + c.titulo);
    }
  }
  // 30 days from the 1st counting that day end on the 30th, from the next
  // day on the 31st.
  const auto r = Rodar({{"pTipoRelat", "0"}, {"pQuebra", "1"}});
  EXPECT_EQ(Aparados(Textos(r, 8, "etqFim")), (Linhas{"30/07/2026", "31/07/2026", "30/07/2026"}));
  EXPECT_EQ(TkrolORAvisoPrevioCadastro::DataFimAvisoPrevio(0, 30, 0, 0, 1), "");
}

// The sample's January dismissals with indemnified notice each have their
// registered notice, of the days their terminations pay (30 + 3 per full
// year), counted from the day after the notice: 1/5 42 days from 20/01,
// 1/25 36 from 26/01, 2/2 36 from 31/01/2024.
TEST_F(AvisoPrevioCadastro, SampleJanuaryNoticesAreThoseOfItsTerminations) {
  const auto r = Rodar({{"pDataInicial", "01/01/2024"}, {"pDataFinal", "31/01/2024"}, {"pTipoRelat", "1"},
                        {"pQuebra", "1"}});
  EXPECT_EQ(Aparados(Textos(r, 8, "etqFunc")), (Linhas{"5", "25", "2"}));
  EXPECT_EQ(Aparados(Textos(r, 8, "etqFim")), (Linhas{"02/03/2024", "02/03/2024", "07/03/2024"}));
}

// A notice without a termination yet: the termination date is the one the
// termination will have, the last day worked (the notice date when nothing
// is worked), the end of the notice its projection. The sample's June 2024
// notices of company 1: 1/1 57 days from 01/06, 30 worked: 30/06 and 27/07;
// 1/2 54 indemnified from 03/06: 03/06 and 26/07; 1/3 51 from 02/06, 10
// worked: 11/06 and 22/07.
TEST_F(AvisoPrevioCadastro, TerminationDateIsTheLastDayWorked) {
  const auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pDataInicial", "01/06/2024"}, {"pDataFinal", "30/06/2024"},
                        {"pTipoRelat", "0"}, {"pQuebra", "1"}});
  EXPECT_EQ(Aparados(Textos(r, 8, "etqFunc")), (Linhas{"1", "2", "3"}));
  EXPECT_EQ(Aparados(Textos(r, 8, "etqResc")), (Linhas{"30/06/2024", "03/06/2024", "11/06/2024"}));
  EXPECT_EQ(Aparados(Textos(r, 8, "etqFim")), (Linhas{"27/07/2024", "26/07/2024", "22/07/2024"}));
}

// The rows the type filter left out are the host's again after the run,
// also when every row was left out.
TEST_F(AvisoPrevioCadastro, HostDatasetKeepsItsRows) {
  for (const char* tipo : {"0", "3"}) {
    Krwclass::TkrwReport rep(Definicao());
    rep.DefinirParametro("pTipoRelat", tipo);
    TkrolORAvisoPrevioCadastro obj(&rep);
    std::string sql = rep.GetQueries(0).GetSQL();
    for (const auto& [marcador, data] : {std::pair<std::string, std::string>{":pDataInicial", "'2026-07-01'"},
                                         {":pDataFinal", "'2026-08-31'"}})
      for (auto pos = sql.find(marcador); pos != std::string::npos; pos = sql.find(marcador))
        sql.replace(pos, marcador.size(), data);
    sql.replace(sql.find(krw::kMarcadorFiltros), std::string(krw::kMarcadorFiltros).size(), "");
    rep.AnexarDataSet(0, Kutildb::ExecutarSQL(sql));
    obj.ImprimirInterno();
    EXPECT_TRUE(rep.Mensagens().empty()) << tipo;
    EXPECT_EQ(obj.DataSetPrincipal()->RecordCount(), 4) << tipo;
  }
}

TEST_F(AvisoPrevioCadastro, CompanyTotalsAndPages) {
  // The company alone: no headers, a count per company; the second company
  // on a new page numbered 1.
  auto r = Rodar({{"pQuebra", "1"}, {"pQuebraPagina", "1"}});
  EXPECT_EQ(Secoes(r), (std::vector<int>{8, 8, 8, 9, 8, 9}));
  EXPECT_EQ(Aparados(Textos(r, 9, "etqTotal")),
            (Linhas{"Total de Funcionários: 3", "Total de Funcionários: 1"}));
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  EXPECT_EQ(Aparado(Textos(r, 1, "etqPagina").at(1)), "Página: 1");
  EXPECT_EQ(Aparado(Textos(r, 1, "Etiqueta1").at(1)).rfind("0002 - ", 0), 0u);
  // Continuous: a title per company, one sheet; with one company none.
  r = Rodar({{"pQuebra", "1"}, {"pQuebraPagina", "5"}});
  EXPECT_EQ(Secoes(r), (std::vector<int>{10, 8, 8, 8, 9, 11, 10, 8, 9}));
  EXPECT_EQ(r.Document.Pages.size(), 1u);
  r = Rodar({{"pQuebra", "1"}, {"pQuebraPagina", "5"}, {"pCodigoEmpresa", "1"}});
  EXPECT_EQ(Secoes(r), (std::vector<int>{8, 8, 8, 9}));
}

TEST_F(AvisoPrevioCadastro, OrgChartLevelsThenTheCause) {
  // Two org-chart levels and the cause: 15 (01) and 12 (01.02) share the
  // first level and part at the second; the cause level follows.
  const auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pQuebra", "4"}, {"pNivelOrg", "2"}, {"pCodigoEstab", "1"}});
  EXPECT_EQ(Aparados(Textos(r, 8, "etqFunc")), (Linhas{"15", "12"}));
  const auto grupos = Aparados(Textos(r, 9, "etqGrupo"));
  ASSERT_GE(grupos.size(), 4u);
  EXPECT_EQ(grupos[0].rfind("Filial: 1 - ", 0), 0u) << grupos[0];
  EXPECT_EQ(grupos[1].rfind("Organograma[1]: 01 -", 0), 0u) << grupos[1];
  EXPECT_EQ(grupos[2].rfind("Organograma[2]: 01 -", 0), 0u) << grupos[2];
  EXPECT_EQ(grupos[3], "Causa Demissão: 2 - Dispensa sem justa causa");
  // After 15: the cause and the second level close, the first stays open.
  EXPECT_EQ(grupos[4], "Causa Demissão: 2 - Dispensa sem justa causa");
  EXPECT_EQ(grupos[5].rfind("Organograma[2]: 01 -", 0), 0u) << grupos[5];
  EXPECT_EQ(grupos[6].rfind("Organograma[2]: 01.02 -", 0), 0u) << grupos[6];
}

// A cut org-chart level is captioned with the unit of the cut code (01
// Administração above 01.02; 02 Vendas above 02.01 in company 1, 02 Docência
// above 02.01 in company 2), not with the row's own unit.
TEST_F(AvisoPrevioCadastro, CutOrgChartLevelsNameTheirOwnUnit) {
  const auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrg", "2"}});
  Linhas nivel1, nivel2;
  for (const auto& g : Aparados(Textos(r, 9, "etqGrupo"))) {
    auto& lista = g.rfind("Organograma[1]: ", 0) == 0 ? nivel1 : nivel2;
    if (g.rfind("Organograma[", 0) == 0 && (lista.empty() || lista.back() != g)) lista.push_back(g);
  }
  EXPECT_EQ(nivel1, (Linhas{"Organograma[1]: 01 - Administração", "Organograma[1]: 02 - Vendas",
                            "Organograma[1]: 02 - Docência"}));
  EXPECT_EQ(nivel2,
            (Linhas{"Organograma[2]: 01 - Administração", "Organograma[2]: 01.02 - Recursos Humanos",
                    "Organograma[2]: 02.01 - Loja Ponta Grossa", "Organograma[2]: 02.01 - Ensino Médio"}));
}

TEST_F(AvisoPrevioCadastro, CancelAndFailure) {
  krwhost::RunOptions op;
  op.Deliverable = "krolORAvisoPrevioCadastro";
  op.Params = Parametros({{"pQuebra", "2"}});
  op.Progress = [](int, int) { return true; };
  const auto r = krwhost::RunReport(op);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_EQ(Textos(r, 8, "etqFunc").size(), 1u);
  for (const auto& t : Textos(r, 9, "etqTotal")) EXPECT_EQ(Aparado(t), "");
  // A main query without the termination's contract column: the message,
  // no exception.
  auto def = Definicao();
  auto& sql = def.Queries.at(0).Sql;
  sql.replace(sql.find("R.CODIGOFUNCCONTR AS CODIGOFUNCRESC"), 35, "R.CODIGOFUNCCONTR AS OUTRO");
  const auto falha = krwtest::RunReport("krolORAvisoPrevioCadastro", def, Parametros({}));
  ASSERT_EQ(falha.Messages.size(), 1u);
  EXPECT_FALSE(falha.Messages[0].Text.empty());
}

TEST(AvisoPrevioCadastroPainel, BatchDisablesEmptiesAndFreesTheDates) {
  Krwclass::TkrwReport rep(Definicao());
  TkrolORAvisoPrevioCadastro obj(&rep);
  auto& params = rep.GetParams();
  EXPECT_FALSE(params.Param("pComLote").FlagPainel1);
  params.EdRequiredField("pDataInicial", true);
  params.EdRequiredField("pDataFinal", true);
  params.Param("pCodigoEmpresa").ControleParam()->SetAsString("1");
  auto* lote = params.EdFindFieldControl("pLote");
  lote->SetAsString("64");
  obj.DoParamChange(lote, &params.Param("pLote"));
  for (const char* nome : {"pCodigoEmpresa", "pCodigoFuncContr", "pDataInicial", "pDataFinal", "pNivelOrg"}) {
    EXPECT_FALSE(params.EdFindFieldControl(nome)->Enabled) << nome;
    EXPECT_EQ(params.GetValues(nome), "") << nome;
  }
  for (const char* nome : {"pTipoRelat", "pQuebra", "pQuebraPagina", "poStep_1"})
    EXPECT_TRUE(params.EdFindFieldControl(nome)->Enabled) << nome;
  EXPECT_FALSE(params.EdFindFieldControl("pDataInicial")->Required);
  EXPECT_FALSE(params.EdFindFieldControl("pDataFinal")->Required);
  EXPECT_EQ(params.GetValues("pComLote"), "1");
  lote->SetAsString("");
  obj.DoParamChange(lote, &params.Param("pLote"));
  EXPECT_TRUE(params.EdFindFieldControl("pCodigoEmpresa")->Enabled);
  EXPECT_TRUE(params.EdFindFieldControl("pDataFinal")->Required);
  EXPECT_EQ(params.GetValues("pComLote"), "0");
}

}  // namespace
