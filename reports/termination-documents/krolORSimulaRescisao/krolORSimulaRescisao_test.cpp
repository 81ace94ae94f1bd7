// The termination simulation through the host path: what the recorded and
// calculated termination prints through the statement and the termination
// form, the failures that stop or do not stop the run, the panel rules, and
// the termination tables as they were after every run.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/DataSet.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"
#include "krolORSimulaRescisao.h"
#include "report/HostServices.h"
#include "report/Kpqclass.h"
#include "report/Krwclass.h"
#include "report/Kutilform.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

using krwtest::ParamValues;
using Linhas = std::vector<std::string>;

rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }

// Every row of the termination tables, as text.
std::string Rescisoes() {
  std::string out;
  for (const char* sql :
       {"SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, DATARESC FROM RESCISAO ORDER BY 1, 2, 3",
        "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, VALOREVENTO FROM RESCISAOEVENTO "
        "ORDER BY 1, 2, 3, 4",
        "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO FROM RESCISAOMOVIM ORDER BY 1, 2, 3, 4"}) {
    auto ds = Kutildb::ExecutarSQL(sql);
    for (ds->First(); !ds->Eof(); ds->Next()) {
      for (int c = 0; c < ds->FieldCount(); ++c) out += ds->Fields(c).AsString() + "|";
      out += "\n";
    }
    out += "--\n";
  }
  return out;
}

struct TMensagens : krw::IMessageSink {
  Linhas vistas;
  int Mostrar(std::string_view text, krw::TTipoMensagem, const std::vector<std::string>&, int) override {
    vistas.emplace_back(text);
    return 0;
  }
};

class SimulaRescisao : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    krw::SetMessageSink(mensagens);
  }
  void TearDown() override { krw::SetMessageSink(nullptr); }

  // A contract of company 1 admitted on 01/03/2021 (3 years of service in
  // March 2024, union 1) with a monthly salary of 3,300.00, held by the
  // person of the sample's contract 26 (whose registration the termination
  // form finds complete).
  void Contrato(krwtest::TestTransaction& tx, int contrato, const char* salario = "3300.00") {
    const rtl::Variant pessoa = Kutildb::kDMSQLDataSet().PegarValorCampo(
        "FUNCCONTRATO", "CODIGOFUNC", "CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 26");
    const rtl::Variant adm = Data(2021, 3, 1);
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOFUNCCONTR", contrato},
                               {"CODIGOFUNC", pessoa},
                               {"NOMEFUNC", "Simulada " + std::to_string(contrato)},
                               {"DATAADM", adm},
                               {"CODIGOTIPOCONTR", 1}});
    if (salario != nullptr)
      tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOFUNCCONTR", contrato},
                                {"DATAINICIAL", adm},
                                {"SEQ", 1},
                                {"TIPOSALARIO", 1},
                                {"VALORSAL", salario}});
    tx.Insert("FUNCSINDICATO",
              {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"DATAINICIAL", adm}, {"CODIGOSIND", 1}});
    tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1},
                            {"CODIGOFUNCCONTR", contrato},
                            {"DATATRANSF", adm},
                            {"CODIGOESTAB", 1},
                            {"CLASSIFORGAN", "01.02"}});
  }

  krwhost::RunResult Rodar(ParamValues p, std::function<bool(int, int)> progresso = {}) {
    krwhost::RunOptions o;
    o.Deliverable = "krolORSimulaRescisao";
    o.Params = std::move(p);
    o.Progress = std::move(progresso);
    return krwhost::RunReport(o);
  }

  std::shared_ptr<TMensagens> mensagens = std::make_shared<TMensagens>();
};

// Event code and provent or discount of each printed line of the statement.
Linhas Eventos(const krwhost::RunResult& r) {
  const auto codigos = krwtest::TextosDoObjeto(r.Document, 10, "etqLinhaC4");
  const auto proventos = krwtest::TextosDoObjeto(r.Document, 10, "Etiqueta2");
  const auto descontos = krwtest::TextosDoObjeto(r.Document, 10, "Etiqueta1");
  Linhas out;
  for (size_t i = 0; i < codigos.size(); ++i)
    out.push_back(rtl::Trim(codigos[i]) + "=" + rtl::Trim(proventos.at(i)) + rtl::Trim(descontos.at(i)));
  return out;
}

TEST_F(SimulaRescisao, PrintsTheCalculatedSimulationAndLeavesNothingBehind) {
  krwtest::TestTransaction tx;
  Contrato(tx, 160);
  // Typed events: 1720 by procedure 93 takes its entry as an hour reference,
  // 1721 (procedure 50, days) as a value; 1722 has a code and no value.
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 1720},
                       {"DESCREVENTO", "Horas simuladas"},
                       {"TIPOEVENTO", "P"},
                       {"REFEREVENTO", "2"},
                       {"CODIGOPROCED", 93},
                       {"CLASSIFRESCISAO", 1720}});
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 1721},
                       {"DESCREVENTO", "Desconto simulado"},
                       {"TIPOEVENTO", "D"},
                       {"REFEREVENTO", "1"},
                       {"CODIGOPROCED", 50},
                       {"CLASSIFRESCISAO", 1721}});
  const std::string antes = Rescisoes();
  auto r = Rodar({{"pCodigoEmpresa", "1"},
                  {"pCodigoFuncContr", "160"},
                  {"pData", "15/03/2024"},
                  {"pAvisoPrevio", "2"},
                  {"pDiasAvisoIndenizadoReavido", "33"},
                  {"pCodigoEvento1", "1720"},
                  {"pValorEvento1", "10:30"},
                  {"pCodigoEvento3", "1060"},
                  {"pCodigoEvento7", "1721"},
                  {"pValorEvento7", "150,50"}});
  EXPECT_TRUE(mensagens->vistas.empty());
  ASSERT_TRUE(r.Messages.empty()) << r.Messages[0].Text;
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqDatas"),
            (Linhas{"Admissão: 01/03/2021   Rescisão: 15/03/2024   Pagamento: 25/03/2024"}));
  // 3,300.00 a month: 15 days' balance, 33 days' notice, vacation and 13th
  // salary in twelfths, 10:30 hours at 3,300 / 220, INSS on the balance with
  // the hours and apart on the 13th.
  EXPECT_EQ(Eventos(r), (Linhas{"901=203,38", "1020=1.650,00", "1030=3.630,00", "1040=275,00", "1050=91,67",
                                "1180=825,00", "1720=157,50", "1721=150,50"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 11, "etqTotLiquido"), (Linhas{"Líquido: 6.275,29"}));
  EXPECT_TRUE(Kdmconexao_u::kDMConexao().InTransaction());
  EXPECT_EQ(Rescisoes(), antes);
}

TEST_F(SimulaRescisao, TerminationDateFromTheNoticeKind) {
  krwtest::TestTransaction tx;
  Contrato(tx, 160);
  struct Caso {
    ParamValues params;
    const char* datas;
  };
  // Kind 4 ends after the worked days; kind 1 after the union's worked
  // notice (union 1 has none: the default union's 30 days), the notice day
  // counting as the first; kind 3 on the given date.
  for (const Caso& c :
       {Caso{{{"pAvisoPrevio", "4"}, {"pDiasAvisoPrevioTrab", "10"}},
             "Admissão: 01/03/2021   Rescisão: 10/03/2024   Pagamento: 20/03/2024"},
        Caso{{{"pAvisoPrevio", "1"}}, "Admissão: 01/03/2021   Rescisão: 30/03/2024   Pagamento: 09/04/2024"},
        Caso{{{"pAvisoPrevio", "3"}}, "Admissão: 01/03/2021   Rescisão: 01/03/2024   Pagamento: 11/03/2024"}}) {
    ParamValues p = c.params;
    p.insert(p.end(), {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "160"}, {"pData", "01/03/2024"}});
    auto r = Rodar(p);
    EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqDatas"), (Linhas{c.datas})) << c.params[0].second;
  }
}

TEST_F(SimulaRescisao, AnEmployeeWithARecordedTerminationStopsTheRun) {
  krwtest::TestTransaction tx;
  for (int c : {160, 161, 162}) Contrato(tx, c);
  tx.Insert("RESCISAO", {{"CODIGOEMPRESA", 1},
                         {"CODIGOFUNCCONTR", 161},
                         {"COMPLEMENTAR", 0},
                         {"DATARESC", Data(2024, 2, 29)}});
  const std::string antes = Rescisoes();
  std::vector<int> feitos;
  std::string erro;
  try {
    Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "160..162"}, {"pData", "15/03/2024"}},
          [&](int feito, int total) {
            EXPECT_EQ(total, 3);
            feitos.push_back(feito);
            return false;
          });
  } catch (const std::exception& e) {
    erro = e.what();
  }
  EXPECT_NE(
      erro.find(
          "Não é possível realizar a simulação de rescisão para funcionários que já possuem rescisão cadastrada!"),
      std::string::npos)
      << erro;
  EXPECT_EQ(feitos, (std::vector<int>{1}));  // the first done, the third never reached
  EXPECT_EQ(Rescisoes(), antes);
  EXPECT_TRUE(Kdmconexao_u::kDMConexao().InTransaction());
}

TEST_F(SimulaRescisao, AnEventTheModuleRefusesStopsTheRunNamingIt) {
  krwtest::TestTransaction tx;
  Contrato(tx, 160);
  const std::string antes = Rescisoes();
  std::string erro;
  try {
    Rodar({{"pCodigoEmpresa", "1"},
           {"pCodigoFuncContr", "160"},
           {"pData", "15/03/2024"},
           {"pCodigoEvento2", "1749"},
           {"pValorEvento2", "10"}});
  } catch (const std::exception& e) {
    erro = e.what();
  }
  EXPECT_NE(erro.find("Evento não cadastrado: 1749"), std::string::npos) << erro;
  EXPECT_NE(erro.find("No campo: pValorEvento2"), std::string::npos) << erro;
  EXPECT_EQ(Rescisoes(), antes);
}

TEST_F(SimulaRescisao, AFailingCalculationIsShownPerEmployeeAndTheFormStillPrints) {
  krwtest::TestTransaction tx;
  Contrato(tx, 160, nullptr);  // no salary: the calculation fails
  Contrato(tx, 162, nullptr);
  const std::string antes = Rescisoes();
  auto r = Rodar({{"pCodigoEmpresa", "1"},
                  {"pCodigoFuncContr", "160;162"},
                  {"pData", "15/03/2024"},
                  {"pImprimirLayoutTRCT", "1"}});
  ASSERT_EQ(mensagens->vistas.size(), 2u);
  EXPECT_EQ(mensagens->vistas[0],
            "Erro decorrente a simulação de rescisão. Não há salário para o contrato 160 da empresa 1 em "
            "15/03/2024.");
  EXPECT_NE(mensagens->vistas[1].find("contrato 162"), std::string::npos);
  EXPECT_FALSE(r.Document.Pages.empty());
  EXPECT_EQ(Rescisoes(), antes);
  EXPECT_TRUE(Kdmconexao_u::kDMConexao().InTransaction());

  // A date before every INSS table.
  Contrato(tx, 161);
  mensagens->vistas.clear();
  Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "161"}, {"pData", "15/06/2023"}});
  EXPECT_EQ(mensagens->vistas,
            (Linhas{"Erro decorrente a simulação de rescisão. Não existe tabela de INSS em vigor em 15/06/2023 para "
                    "o contrato 161 da empresa 1."}));
}

// The termination form commits what it starts: run nested in the
// simulation it must leave the simulated termination to the simulation's
// rollback, inside a caller's transaction or in one of its own.
TEST_F(SimulaRescisao, TheTerminationFormLeavesNoRowBehind) {
  {
    krwtest::TestTransaction tx;
    Contrato(tx, 160);
    const std::string antes = Rescisoes();
    auto r = Rodar({{"pCodigoEmpresa", "1"},
                    {"pCodigoFuncContr", "160"},
                    {"pData", "15/03/2024"},
                    {"pImprimirLayoutTRCT", "1"}});
    EXPECT_FALSE(r.Document.Pages.empty());
    EXPECT_EQ(Rescisoes(), antes);
    EXPECT_TRUE(Kdmconexao_u::kDMConexao().InTransaction());
  }
  ASSERT_FALSE(Kdmconexao_u::kDMConexao().InTransaction());
  const std::string antes = Rescisoes();
  Rodar({{"pImprimirLayoutTRCT", "1"}});  // the sample's two employees
  EXPECT_FALSE(Kdmconexao_u::kDMConexao().InTransaction());
  EXPECT_EQ(Rescisoes(), antes);
}

TEST_F(SimulaRescisao, PanelTiesTheWorkedDaysToTheNoticeAndChecksTheCause) {
  krwtest::TestTransaction tx;
  Contrato(tx, 160);
  tx.Insert("ESOCIALMOTIVODESLIG", {{"MOTIVOESOCIAL", "99"},
                                    {"DESCRMOTIVO", "Motivo encerrado"},
                                    {"DATAINICIAL", Data(2018, 1, 1)},
                                    {"DATAFINAL", Data(2020, 12, 31)}});
  tx.Insert("CAUSARESCISAO", {{"CODIGOCAUSA", 1720}, {"DESCRCAUSA", "Causa encerrada"}, {"MOTIVOESOCIAL", "99"}});
  Krwclass::TkrwReport rep(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORSimulaRescisao.json"));
  TkrolORSimulaRescisao r(&rep);
  auto& p = rep.GetParams();
  auto* aviso = p.EdFindFieldControl("pAvisoPrevio");
  auto* trab = p.EdFindFieldControl("pDiasAvisoPrevioTrab");
  p.EdFindFieldControl("pCodigoEmpresa")->SetAsString("1");
  p.EdFindFieldControl("pCodigoFuncContr")->SetAsString("160");
  p.EdFindFieldControl("pData")->SetAsString("01/03/2024");

  trab->SetAsString("10");
  aviso->SetAsString("2");
  r.DoParamChange(aviso, &p.Param("pAvisoPrevio"));
  EXPECT_FALSE(trab->Enabled);
  EXPECT_EQ(trab->GetAsString(), "");
  aviso->SetAsString("4");
  r.DoParamChange(aviso, &p.Param("pAvisoPrevio"));
  EXPECT_TRUE(trab->Enabled);
  // Three years in union 1: 33 days due, 10 worked.
  trab->SetAsString("10");
  r.DoParamChange(trab, &p.Param("pDiasAvisoPrevioTrab"));
  EXPECT_EQ(p.EdFindFieldControl("pDiasAvisoIndenizadoReavido")->GetAsString(), "23");

  auto* causa = p.EdFindFieldControl("pCodigoCausa");
  causa->SetAsString("0");
  EXPECT_NO_THROW(r.DoParamExit(causa, &p.Param("pData")));
  causa->SetAsString("2");
  EXPECT_NO_THROW(r.DoParamExit(causa, &p.Param("pCodigoCausa")));
  causa->SetAsString("1720");
  EXPECT_THROW(r.DoParamExit(causa, &p.Param("pCodigoCausa")), Kpqclass::EkParam);
}

// The calculation's notices go to the message list, except on the web.
TEST_F(SimulaRescisao, CalculationNoticesAreListedOutsideTheWeb) {
  krwtest::TestTransaction tx;
  Contrato(tx, 160);
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 1722},
                       {"DESCREVENTO", "Base simulada"},
                       {"TIPOEVENTO", "B"},
                       {"REFEREVENTO", "0"},
                       {"CODIGOPROCED", 50}});
  const ParamValues p{{"pCodigoEmpresa", "1"},
                      {"pCodigoFuncContr", "160"},
                      {"pData", "15/03/2024"},
                      {"pCodigoEvento1", "1722"},
                      {"pValorEvento1", "10"}};
  auto r = Rodar(p);
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Text,
            "Empresa: 1 - Contrato: 160 - Evento 1722 não é provento nem desconto: não foi calculado.");
  auto& host = krw::ConfiguracoesHost();
  host.EhWeb = true;
  r = Rodar(p);
  host.EhWeb = false;
  EXPECT_TRUE(r.Messages.empty());
}

// The two definitions get the parameters the simulation sets, with the
// values it gives them (booleans as the panel shows them).
TEST_F(SimulaRescisao, HandsEachDefinitionItsParameters) {
  krwtest::TestTransaction tx;
  Contrato(tx, 160);
  const std::string dir = krwtest::BinaryDir() + "/plugins/";
  Kutilform::SetCarregadorDefinicao([dir](const std::string& nome) -> std::optional<krw::ReportDefinition> {
    return krwhost::ReadDefinitionFile(dir + nome + ".json");
  });
  auto& vars = krw::ConfiguracoesHost().VariaveisHost;
  const auto anteriores = vars;
  vars["gCodigoEmpresaAtiva"] = "2";
  using Valores = std::vector<std::pair<std::string, std::string>>;
  const auto rodar = [&](const char* trct, const Valores& nomes) {
    Krwclass::TkrwReport rep(krwhost::ReadDefinitionFile(dir + "krolORSimulaRescisao.json"));
    rep.AnexarDataSet(0, Kutildb::ExecutarSQL("SELECT CODIGOEMPRESA, CODIGOFUNCCONTR FROM FUNCCONTRATO WHERE "
                                              "CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 160"));
    for (const auto& [nome, valor] : Valores{{"pCodigoEmpresa", "1"},
                                             {"pCodigoFuncContr", "160"},
                                             {"pData", "15/03/2024"},
                                             {"oStep_1", "2"},
                                             {"pImprimirLayoutTRCT", trct}})
      rep.DefinirParametro(nome, valor);
    Valores recebidos;
    std::string definicao;
    rep.SetRepInternoHook([&](Krwclass::TkrwReport&, Kutilform::TkDMReport& modulo) {
      definicao = modulo.NomeDefinicao();
      for (const auto& [nome, valor] : nomes) recebidos.push_back({nome, modulo.GetParams().GetValues(nome)});
    });
    TkrolORSimulaRescisao r(&rep);
    r.ImprimirInterno();
    EXPECT_EQ(recebidos, nomes) << definicao;
    return definicao;
  };
  EXPECT_EQ(rodar("0", {{"pEmpresaAtiva", "1"},
                        {"pCodigoEmpresa", "1"},
                        {"pCodigoFuncContr", "160"},
                        {"pSimulacao", "1"},
                        {"pComLote", "0"},
                        {"pDetalharEventosProfessores", "0"},
                        {"oStep_1", "0"},
                        {"pDemonstMed", "True"},
                        {"pDetalharFaltas", "True"},
                        {"pTipoEvento", "4;5;6"},
                        {"pCopias", "1"},
                        {"pSepararEv64_66_67", "True"},
                        {"pPlanoSaude", "4"},
                        {"pPensaoJudicial", "1"}}),
            "krolRRDemonstRescisao");
  Valores trct{{"pEmpresaAtiva", "2"},     {"pComLote", "0"},       {"pLote", ""},
               {"pImprHoraCentes", "1"},   {"pListarEmBranco", ""}, {"pListarZerados", ""},
               {"pSepararEvHorasExtras", "1"}};
  for (const char* nome : {"pListarReferenciaEventos95And115", "pDataInicial", "pDataFinal", "pComplementarCheck",
                           "pCodigoGrupoProc"})
    trct.push_back({nome, ""});
  trct.insert(trct.end(), {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "160"}, {"pImpRazaoSocial", "0"}});
  for (const char* nome : {"pPreencherNomeFunc", "pOrgaoHomolog", "pSepararEv64_66_67", "pCampo27", "pExibir",
                           "pGerarLog", "pCopias", "pRelatorios", "pCopiasHomologacao", "pListarLiquidoHomolog",
                           "pCopiasQuitacao", "pListarLiquidoQuit", "pData", "pLocal", "pInfoCaixa"})
    trct.push_back({nome, ""});
  trct.push_back({"oStep_1", "2"});
  for (const char* nome : {"pDemonstMed", "pDetalharFaltas", "pMediasNaoUtilizadas"}) trct.push_back({nome, "1"});
  for (const char* nome : {"pDetalharEventosProfessores", "pDataInicialPgto", "pDataFinalPgto", "pMoeda",
                           "pDiaConversao", "pTipoEvento"})
    trct.push_back({nome, ""});
  trct.push_back({"pOrdenarFuncionario", "0"});
  EXPECT_EQ(rodar("1", trct), "krolRRSimulacaoTermoRescisaoCtroTrab");
  vars = anteriores;
}

}  // namespace
