// The SEFIP run: the generator's argument vectors recorded by an observer,
// the calls per FPAS code, connection control around each call, the file and
// the verification listing, and the panel rules. The runs use the sample's
// rows only: the run commits before each call.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "Processo.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kdmconexao_u.h"
#include "krolORSefip.h"
#include "payroll/Krolosefip_u.h"
#include "report/HostServices.h"
#include "report/Kfracontrole.h"
#include "report/Kpqclass.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"

namespace {

using Krolosefip_u::TArgumentosSefip;
using Textos = std::vector<std::string>;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORSefip.json");
}

class Sefip : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    dir = std::filesystem::temp_directory_path() / ("krw_sefip_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    krw::ConfiguracoesHost().DiretorioSaida = dir.string();
    Krolosefip_u::SetObservadorSefip([this](const TArgumentosSefip& a) {
      chamadas.push_back(a);
      controleNaChamada.push_back(Kdmconexao_u::kDMConexao().GetControleConexao());
      if (falhar) throw rtl::Exception("falha do gerador");
    });
  }
  void TearDown() override {
    Krolosefip_u::SetObservadorSefip(nullptr);
    krw::ConfiguracoesHost().DiretorioSaida.clear();
    krw::ConfiguracoesHost().ControleBaixasAutomaticas = 0;
    Kdmconexao_u::kDMConexao().ControleConexao(false);
    std::filesystem::remove_all(dir);
  }
  krwhost::RunResult Rodar(const krwtest::ParamValues& p) { return krwtest::RunReport("krolORSefip", Definicao(), p); }
  std::vector<int> FPAS() const {
    std::vector<int> out;
    for (const auto& a : chamadas) out.push_back(a.CodigoFPAS);
    return out;
  }

  std::filesystem::path dir;
  std::vector<TArgumentosSefip> chamadas;
  std::vector<bool> controleNaChamada;
  bool falhar = false;
};

TEST_F(Sefip, OneCallWithTheThirtyFiveArguments) {
  krw::ConfiguracoesHost().ControleBaixasAutomaticas = 3;
  auto r = Rodar({{"pCodigoEmpresa", "1"},
                  {"pCodigoEstab", "1..2"},
                  {"pCodigoFuncContr", "1..9"},
                  {"pCodigoTerc", "4"},
                  {"pTipoArqCombo", "5"},
                  {"pCodigoImposto", "650"},
                  {"pVariacaoImposto", "1"},
                  {"pTipoGPSCombo", "2"},
                  {"pModalidadeArquivo", "9"},
                  {"pCodigoGrupoProc", "0"},
                  {"pCodigoPerCalculoAgrupador", "0"},
                  {"pCompetFim", "01/12/2023"},
                  {"pSepFPAS", "7"}});
  ASSERT_EQ(chamadas.size(), 1u);
  const auto& a = chamadas[0];
  EXPECT_EQ(a.Empresas, "1");
  EXPECT_EQ(a.Estabs, "1..2");
  EXPECT_EQ(a.CodigoOutEmp, 0);  // blank
  EXPECT_EQ(a.Contratos, "1..9");
  EXPECT_EQ(a.Terceiros, "4");
  EXPECT_EQ(a.Arg6, "");
  EXPECT_EQ(std::vector<int>({a.Arg7, a.Arg8, a.Arg9, a.TipoArq, a.CodigoImposto, a.VariacaoImposto, a.TipoGPS}),
            std::vector<int>({600, 0, 0, 5, 650, 1, 2}));
  EXPECT_FALSE(a.Arg14);
  EXPECT_EQ(std::vector<double>({a.Arg15, a.Arg16, a.Arg17}), std::vector<double>({0, 0, 0}));
  EXPECT_EQ(a.Compet, rtl::EncodeDate(2024, 1, 1));
  EXPECT_EQ(a.CodigoGrupoProc, 0);
  EXPECT_FALSE(a.Separado);
  EXPECT_EQ(std::vector<int>({a.CodigoFPAS, a.Arg22, a.Arg23}), std::vector<int>({0, 1, 0}));
  EXPECT_NE(a.Relatorio, 0);
  EXPECT_EQ(a.Modalidade, 9);
  EXPECT_EQ(a.Arg26, "");
  EXPECT_EQ(std::vector<int>({a.Arg27, a.Arg28, a.Arg29, a.ControleBaixas, a.CodigoPerCalcAgrupador}),
            std::vector<int>({0, 0, 0, 3, 0}));
  EXPECT_EQ(a.CompetIni, 0);  // blank
  EXPECT_EQ(a.CompetFim, rtl::EncodeDate(2023, 12, 1));
  EXPECT_EQ(a.Arg34, 1);
  EXPECT_TRUE(a.Arg35);
  // The file and the verification listing of company 1's workers.
  std::ifstream f(dir / "SEFIP.RE");
  ASSERT_TRUE(f.good());
  std::vector<std::string> linhas;
  for (std::string l; std::getline(f, l);) linhas.push_back(l);
  ASSERT_GE(linhas.size(), 3u);
  EXPECT_EQ(linhas.front().substr(0, 8), "00012024");
  EXPECT_EQ(linhas[1].substr(0, 8), "10000001");
  EXPECT_EQ(linhas.back().substr(0, 2), "90");
  const Textos nomes = krwtest::TextosDoObjeto(r.Document, 8, "etqNome");
  EXPECT_EQ(linhas.size(), nomes.size() + 3);
  ASSERT_FALSE(nomes.empty());
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 10, "etqEmpresa").size(), 1u);
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etqTotal").size(), 1u);
}

TEST_F(Sefip, GroupingPeriodFillsTheCompetences) {
  // Leaving the grouping period on the panel fills the competence fields
  // from it (the host's company is 2); a competence typed as well stands.
  krw::ConfiguracoesHost().ExternalVars["gCodigoEmpresa"] = "2";
  Rodar({{"pCodigoPerCalculoAgrupador", "202330"}});
  Rodar({{"pCodigoPerCalculoAgrupador", "202330"}, {"pCompet", "01/02/2024"}});
  krw::ConfiguracoesHost().ExternalVars.erase("gCodigoEmpresa");
  ASSERT_EQ(chamadas.size(), 2u);
  for (const auto& c : chamadas) {
    EXPECT_EQ(c.CodigoPerCalcAgrupador, 202330);
    EXPECT_EQ(c.CompetIni, rtl::EncodeDate(2023, 11, 1));
    EXPECT_EQ(c.CompetFim, rtl::EncodeDate(2023, 12, 1));
  }
  EXPECT_EQ(chamadas[0].Compet, rtl::EncodeDate(2024, 1, 1));
  EXPECT_EQ(chamadas[1].Compet, rtl::EncodeDate(2024, 2, 1));
  // Without the host's company the period is not found and its fields are
  // emptied: bad input naming the competence, no call.
  chamadas.clear();
  try {
    Rodar({{"pCodigoPerCalculoAgrupador", "202330"}});
    ADD_FAILURE() << "no refusal";
  } catch (const krwhost::RunInputError& e) {
    EXPECT_EQ(std::string(e.what()), "Parâmetro pCompet: Competência não informada.");
  }
  EXPECT_TRUE(chamadas.empty());
}

TEST_F(Sefip, CallsPerFPASCode) {
  Rodar({{"pSepOrgan", "1"}, {"pSepFPAS", "7"}});
  EXPECT_EQ(FPAS(), std::vector<int>({7}));
  EXPECT_TRUE(chamadas[0].Separado);
  chamadas.clear();
  controleNaChamada.clear();
  // Every code in force at the competence, connection control off in each.
  Kdmconexao_u::kDMConexao().ControleConexao(true);
  // (868: the household employer's.)
  Rodar({{"pSepOrgan", "1"}, {"pCodigoEmpresa", ""}});
  EXPECT_EQ(FPAS(), std::vector<int>({507, 515, 574, 868}));
  EXPECT_EQ(controleNaChamada, std::vector<bool>({false, false, false, false}));
  EXPECT_TRUE(Kdmconexao_u::kDMConexao().GetControleConexao());
  chamadas.clear();
  // A company that is not selected adds no code.
  Rodar({{"pSepOrgan", "1"}, {"pCodigoEmpresa", "1;2"}});
  EXPECT_EQ(FPAS(), std::vector<int>({515}));
  chamadas.clear();
  // No GPS setting in force: no call.
  Rodar({{"pSepOrgan", "1"}, {"pCodigoEmpresa", ""}, {"pCompet", "01/01/2020"}});
  EXPECT_TRUE(chamadas.empty());
}

// The file's records, each without its CR LF; false in *crlf when a record
// lacks it.
std::vector<std::string> Registros(const std::filesystem::path& arquivo, bool* crlf = nullptr) {
  std::ifstream f(arquivo, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string t = ss.str();
  std::vector<std::string> out;
  if (crlf) *crlf = true;
  for (size_t i = 0; i < t.size();) {
    const size_t fim = t.find("\r\n", i);
    if (fim == std::string::npos) {
      if (crlf) *crlf = false;
      out.push_back(t.substr(i));
      break;
    }
    out.push_back(t.substr(i, fim - i));
    i = fim + 2;
  }
  return out;
}

TEST_F(Sefip, SeparatedRunWritesOneFilePerFPASCode) {
  // Codes 507, 515, 574 and the household employer's 868 are in force; the
  // workers of FPAS 515 paid in January are
  // companies 1 (17: fourteen with an FGTS base, the apprentice hired in
  // January 2024 among them, but not contract 28, whose unpaid leave takes
  // the whole month; the director 206 on his pro-labore; 5 and 25, dismissed
  // in January, on their terminations) and 2 (8: seven with an FGTS base, no
  // intern or intermittent worker, and the teacher dismissed on 31/01, paid
  // by her termination), both of FPAS 515. Each code's call used to rewrite
  // one SEFIP.RE, so the last, empty code wiped them out.
  auto r = Rodar({{"pSepOrgan", "1"}, {"pSepFPAS", "0"}, {"pCodigoEmpresa", ""}});
  ASSERT_EQ(FPAS(), std::vector<int>({507, 515, 574, 868}));
  // The 25 and the domestic worker, alone in SEFIP_868.RE.
  const Textos nomes = krwtest::TextosDoObjeto(r.Document, 8, "etqNome");
  ASSERT_EQ(nomes.size(), 26u);
  EXPECT_EQ(Registros(dir / "SEFIP_868.RE").size(), 1u + 1u + 1u + 1u);
  const auto registros = Registros(dir / "SEFIP_515.RE");
  // Header, two company records, 25 workers, trailer.
  ASSERT_EQ(registros.size(), 1u + 2u + 25u + 1u);
  EXPECT_EQ(registros.front().substr(0, 17), "00012024515000002");
  EXPECT_EQ(registros.back().substr(0, 10), "9000000025");
  int trabalhadores = 0;
  for (const auto& reg : registros) trabalhadores += reg.substr(0, 2) == "30";
  EXPECT_EQ(trabalhadores, 25);
  for (const char* semArquivo : {"SEFIP_507.RE", "SEFIP_574.RE", "SEFIP.RE"})
    EXPECT_FALSE(std::filesystem::exists(dir / semArquivo)) << semArquivo;
  // A chosen code is named the same way; one without workers writes nothing.
  Rodar({{"pSepOrgan", "1"}, {"pSepFPAS", "574"}, {"pCodigoEmpresa", ""}});
  EXPECT_FALSE(std::filesystem::exists(dir / "SEFIP_574.RE"));
}

TEST_F(Sefip, WorkersDismissedInTheMonthAreDeclaredWithTheMonthsPay) {
  // A worker dismissed in the month belongs to its return with the month's
  // pay: the INSS base of the termination (its FGTS collected by the GRFC,
  // 0,00 here), as the director on his pro-labore without FGTS. The trailer
  // holds the sums of the worker records.
  struct Caso {
    std::string compet;
    std::vector<std::vector<std::string>> linhas;  // name, remuneration, FGTS
  };
  for (const Caso& k : {Caso{"01/01/2024",
                             {{"Eduarda Rocha", "2.045,33", "0,00"},
                              // Vitor's balance and overtime (2.478,67 + 39,00).
                              {"Vitor Guimarães", "2.517,67", "0,00"},
                              {"Helena Duarte Sampaio", "8.000,00", "0,00"},
                              {"Olívia Cardoso", "2.850,00", "0,00"}}},
                        Caso{"01/03/2024", {{"Mariana Teixeira", "4.670,00", "0,00"}}}}) {
    auto r = Rodar({{"pCompet", k.compet}, {"pCodigoEmpresa", ""}});
    const Textos nomes = krwtest::TextosDoObjeto(r.Document, 8, "etqNome"),
                 remun = krwtest::TextosDoObjeto(r.Document, 8, "etqRemuneracao"),
                 fgts = krwtest::TextosDoObjeto(r.Document, 8, "etqFGTS");
    for (const auto& l : k.linhas) {
      const auto i = std::find(nomes.begin(), nomes.end(), l[0]);
      ASSERT_NE(i, nomes.end()) << k.compet << " " << l[0];
      const auto n = static_cast<size_t>(i - nomes.begin());
      EXPECT_EQ((std::vector<std::string>{remun[n], fgts[n]}), (std::vector<std::string>{l[1], l[2]})) << l[0];
    }
    long long somaRemun = 0, somaFGTS = 0, n = 0;
    std::string trailer;
    for (const auto& reg : Registros(dir / "SEFIP.RE")) {
      if (reg.substr(0, 2) == "30") {
        ++n;
        somaRemun += std::stoll(reg.substr(87, 15));
        somaFGTS += std::stoll(reg.substr(102, 15));
      }
      if (reg.substr(0, 2) == "90") trailer = reg.substr(0, 40);
    }
    EXPECT_EQ(n, static_cast<long long>(nomes.size())) << k.compet;
    char esperado[64];
    std::snprintf(esperado, sizeof esperado, "90%08lld%015lld%015lld", n, somaRemun, somaFGTS);
    EXPECT_EQ(trailer, esperado) << k.compet;
  }
}

TEST_F(Sefip, RecordsAre120BytesWithoutAccents) {
  // Names such as "João" and "Araucária" took two bytes per accented
  // letter and pushed the later fields of their records.
  Rodar({});
  bool crlf = false;
  const auto registros = Registros(dir / "SEFIP.RE", &crlf);
  ASSERT_GE(registros.size(), 3u);
  EXPECT_TRUE(crlf);
  std::string todos;
  for (const auto& reg : registros) {
    EXPECT_EQ(reg.size(), 120u) << reg;
    todos += reg;
  }
  for (const unsigned char c : todos) EXPECT_LT(c, 0x80) << todos;
  EXPECT_NE(todos.find("Joao"), std::string::npos);
}

TEST_F(Sefip, FailureRestoresConnectionControlAndHostileSelectionsStop) {
  Kdmconexao_u::kDMConexao().ControleConexao(true);
  falhar = true;
  EXPECT_THROW(Rodar({{"pSepOrgan", "1"}, {"pCodigoEmpresa", ""}}), rtl::Exception);
  EXPECT_EQ(chamadas.size(), 1u);  // later codes are not processed
  EXPECT_TRUE(Kdmconexao_u::kDMConexao().GetControleConexao());
  falhar = false;
  chamadas.clear();
  // The selections are refused by the host before the generator runs.
  EXPECT_THROW(Rodar({{"pCodigoEmpresa", "1) or (1=1"}}), krwhost::RunInputError);
  EXPECT_FALSE(std::filesystem::exists(dir / "SEFIP.RE"));
  EXPECT_THROW(Rodar({{"pSepOrgan", "1"}, {"pCodigoEmpresa", "1 or 1=1"}}), krwhost::RunInputError);
  EXPECT_TRUE(chamadas.size() <= 1u);
}

// krw writes the file beside the document (not in the current directory),
// names it and what it replaced; a competence without workers prints the
// empty selection's line and leaves the file there as it was.
TEST_F(Sefip, KrwWritesTheFileBesideTheDocumentOnlyWithWorkers) {
  const std::filesystem::path aqui = dir / "aqui", outro = dir / "outro";
  std::filesystem::create_directories(aqui);
  std::filesystem::create_directories(outro);
  const std::filesystem::path banco = dir / "folha.fdb";
  std::filesystem::copy_file(krwtest::BinaryDir() + "/database/sample.fdb", banco);
  std::ofstream(outro / "SEFIP.RE") << "anterior\n";
  auto krw = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {krwtest::KrwProgram(), "run", "krolORSefip", "--plugins",
                                     krwtest::BinaryDir() + "/plugins", "--db", banco.string(), "--out",
                                     (outro / "sefip.txt").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return krwtest::Rodar(args, {{"KRW_OUTPUT_DIR", std::nullopt}, {"KRW_DB", std::nullopt}, {"FIREBIRD", std::nullopt}},
                          aqui.string(), {}, std::chrono::seconds(60));
  };
  auto ler = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  auto s = krw({"--param", "pCompet=01/06/2024"});
  EXPECT_EQ(s.Exit, 0) << s.Err;
  EXPECT_NE(ler(outro / "sefip.txt").find("Nenhum registro selecionado."), std::string::npos);
  EXPECT_EQ(ler(outro / "SEFIP.RE"), "anterior\n");
  EXPECT_EQ(s.Err.find("Gravado"), std::string::npos) << s.Err;

  s = krw({});
  EXPECT_EQ(s.Exit, 0) << s.Err;
  EXPECT_NE(s.Err.find("Gravado: " + (outro / "SEFIP.RE").string() + " (substituiu o anterior)"), std::string::npos)
      << s.Err;
  EXPECT_EQ(ler(outro / "SEFIP.RE").substr(0, 8), "00012024");
  EXPECT_FALSE(std::filesystem::exists(aqui / "SEFIP.RE"));
}

TEST_F(Sefip, GeneratorRefusesAnythingButALiveReport) {
  TArgumentosSefip a;
  a.Empresas = "1";
  a.Compet = rtl::EncodeDate(2024, 1, 1);
  for (intptr_t handle : {intptr_t{0}, intptr_t{1}, reinterpret_cast<intptr_t>(&a)}) {
    a.Relatorio = handle;
    try {
      Krolosefip_u::TrolOSefip().Gerar(a);
      ADD_FAILURE() << handle;
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), "O relatório da conferência do SEFIP não está ativo.");
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "SEFIP.RE"));
}

TEST_F(Sefip, PanelRules) {
  Krwclass::TkrwReport rep(Definicao());
  TkrolORSefip r(&rep);
  r.DepoisConfigurar(nullptr);
  auto& params = rep.GetParams();
  EXPECT_EQ(params.Param("pCodigoImposto").FiltroParam, "CODIGOGRUPOIMPOSTO IN ('4.01')");
  auto ctrl = [&](const char* n) { return params.EdFindFieldControl(n); };
  struct Caso {
    const char* muda;
    const char* tipoArq;
    const char* imposto;
    bool agrupamento;
    const char* impostoDepois;
  };
  const Caso casos[] = {
      {"pTipoArqCombo", "5", "680", true, ""},
      {"pTipoArqCombo", "1", "650", false, ""},
      {"pTipoArqCombo", "5", "650", true, "650"},
      {"pTipoArqCombo", "1", "680", false, "680"},
      {"pCodigoImposto", "5", "660", true, "660"},
      {"pCodigoImposto", "5", "680", false, "680"},
      {"pCodigoImposto", "1", "650", false, "650"},
  };
  for (const auto& c : casos) {
    ctrl("pTipoArqCombo")->SetAsString(c.tipoArq);
    ctrl("pCodigoImposto")->SetAsString(c.imposto);
    ctrl("pCodigoPerCalculoAgrupador")->SetAsString("202330");
    ctrl("pCompetIni")->SetAsString("01/11/2023");
    r.DoParamChange(ctrl(c.muda), &params.Param(c.muda));
    const std::string caso = std::string(c.muda) + " " + c.tipoArq + " " + c.imposto;
    for (const char* campo : {"pCodigoPerCalculoAgrupador", "pCompetIni", "pCompetFim"})
      EXPECT_EQ(ctrl(campo)->Enabled, c.agrupamento) << caso << " " << campo;
    EXPECT_EQ(rtl::Trim(ctrl("pCompetIni")->GetAsString()).empty(), !c.agrupamento) << caso;
    EXPECT_EQ(rtl::Trim(ctrl("pCodigoImposto")->GetAsString()), c.impostoDepois) << caso;
  }
  // The variation lookup follows the chosen tax.
  EXPECT_EQ(params.Param("pVariacaoImposto").FiltroParam, "CODIGOIMPOSTO = 650");
  for (const auto& [valor, ligado] : std::vector<std::pair<std::string, bool>>{{"1", true}, {"0", false}}) {
    ctrl("pSepOrgan")->SetAsString(valor);
    r.DoParamChange(ctrl("pSepOrgan"), &params.Param("pSepOrgan"));
    EXPECT_EQ(ctrl("pSepFPAS")->Enabled, ligado) << valor;
  }
}

TEST_F(Sefip, CompetenceFieldsFromTheGroupingPeriod) {
  Krwclass::TkrwReport rep(Definicao());
  TkrolORSefip r(&rep);
  auto& params = rep.GetParams();
  auto ctrl = [&](const char* n) { return params.EdFindFieldControl(n); };
  krw::ConfiguracoesHost().ExternalVars["gCodigoEmpresa"] = "2";
  auto sair = [&](const char* periodo) {
    ctrl("pCodigoPerCalculoAgrupador")->SetAsString(periodo);
    r.DoParamExit(ctrl("pCodigoPerCalculoAgrupador"), &params.Param("pCodigoPerCalculoAgrupador"));
    return Textos{rtl::Trim(ctrl("pCompet")->GetAsString()), rtl::Trim(ctrl("pCompetIni")->GetAsString()),
                  rtl::Trim(ctrl("pCompetFim")->GetAsString())};
  };
  EXPECT_EQ(sair("202330"), (Textos{"01/01/2024", "01/11/2023", "01/12/2023"}));
  EXPECT_EQ(sair("0"), (Textos{"01/01/2024", "01/11/2023", "01/12/2023"}));  // nothing changes
  EXPECT_EQ(sair("202331"), (Textos{"", "", ""}));                            // no grouping data
  krw::ConfiguracoesHost().ExternalVars.erase("gCodigoEmpresa");
}

}  // namespace
