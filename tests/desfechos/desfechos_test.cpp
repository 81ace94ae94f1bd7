// How runs end, for every installed report: the krw program run as a user
// runs it, on a copy of the sample database of its own. A run ends with a
// document with content, with the report's header and "Nenhum registro
// selecionado." (exit 0), or with one Portuguese line per reason on standard
// error, exit 2 (bad input) or 1 (failed run), and no output file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DefinitionReader.h"
#include "Processo.h"
#include "RunReport.h"
#include "rtl/StrUtils.h"

namespace {

namespace fs = std::filesystem;

std::string Ler(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string PastaPlugins() {
  const char* dir = std::getenv("KRW_PLUGIN_DIR");
  return dir != nullptr && *dir != '\0' ? dir : krwtest::BinaryDir() + "/plugins";
}

// The deliverables of the source tree: each must be installed.
std::vector<std::string> Relatorios() {
  std::vector<std::string> nomes;
  for (const auto& sub : fs::directory_iterator(fs::path(KRW_TEST_SOURCE_DIR) / "reports")) {
    if (!sub.is_directory()) continue;
    for (const auto& d : fs::directory_iterator(sub.path()))
      if (fs::exists(d.path() / "definition.json")) nomes.push_back(d.path().filename().string());
  }
  std::sort(nomes.begin(), nomes.end());
  return nomes;
}

struct Fim {
  int Exit = -1;
  std::vector<std::string> Linhas;  // standard error, line by line
  bool Arquivo = false;             // the output file exists
  std::string Texto;                // its text
};

class Execucao {
 public:
  Execucao() {
    // A parameterised test's name holds a slash ("Case/report"): kept as one
    // directory, so that removing it leaves nothing behind.
    std::string nome = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(nome.begin(), nome.end(), '/', '_');
    pasta_ = fs::path(::testing::TempDir()) / ("krw_desfechos_" + std::to_string(::getpid()) + "_" + nome);
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
    banco_ = pasta_ / "amostra.fdb";
    fs::copy_file(krwtest::BinaryDir() + "/database/sample.fdb", banco_);
  }
  ~Execucao() {
    std::error_code ec;
    fs::remove_all(pasta_, ec);
  }
  Execucao(const Execucao&) = delete;
  Execucao& operator=(const Execucao&) = delete;

  Fim Rodar(const std::string& relatorio, const std::vector<std::pair<std::string, std::string>>& params) {
    const fs::path saida = pasta_ / "saida.txt";
    fs::remove(saida);
    std::vector<std::string> argv = {krwtest::KrwProgram(), "run", relatorio, "--db", banco_.string(),
                                     "--plugins", PastaPlugins(), "--out", saida.string()};
    for (const auto& [nome, valor] : params) {
      argv.push_back("--param");
      argv.push_back(nome + "=" + valor);
    }
    // Files a report writes beside its document go to the scratch directory.
    const krwtest::Ambiente ambiente = {{"KRW_DB", std::nullopt}, {"KRW_OUTPUT_DIR", pasta_.string()}};
    const krwtest::Saida s = krwtest::Rodar(argv, ambiente, pasta_.string(), {}, std::chrono::seconds(300));
    Fim f;
    f.Exit = s.Exit;
    std::istringstream err(s.Err);
    for (std::string linha; std::getline(err, linha);) f.Linhas.push_back(linha);
    f.Arquivo = fs::exists(saida);
    if (f.Arquivo) f.Texto = Ler(saida);
    return f;
  }

 private:
  fs::path pasta_;
  fs::path banco_;
};

// A refusal or failure: exit 1 or 2, no output file, and every line on
// standard error one of krw's, with no SQL text or control character.
void EsperarRecusa(const Fim& f, const std::string& caso) {
  EXPECT_FALSE(f.Arquivo) << caso;
  ASSERT_FALSE(f.Linhas.empty()) << caso;
  for (const auto& l : f.Linhas) {
    EXPECT_EQ(l.rfind("krw: ", 0), 0u) << caso << ": " << l;
    EXPECT_EQ(rtl::UpperCase(l).find("SELECT "), std::string::npos) << caso << ": " << l;
    EXPECT_EQ(l.find("\\r"), std::string::npos) << caso << ": " << l;
    EXPECT_EQ(l.find('\r'), std::string::npos) << caso << ": " << l;
  }
}

// ---- every report, with a selection that finds nothing

// The parameter that selects what a report prints, for the few reports
// whose selection is not a company: a code that does not exist.
const std::map<std::string, std::string> kSelecaoPropria = {
    {"krolORAnuidadeHistoricoDetalhe", "pCodigoAnuidade"},
    {"krolORFaixaPatronal", "pCodigoTabelaPatronal"},
    {"krolORTabelaINSSPer", "pCodigoTabINSS"},
    {"krolOREscalas", "pCodigoEscala"},
    // The unions by base month list unions, whatever company is given.
    {"krolORRelacaoSindicalDataBase", "pCodigoSind"},
};

class SelecaoVazia : public ::testing::TestWithParam<std::string> {};

// Company 77 does not exist: every report ends with the empty selection's
// page or refuses the run; none prints a blank page, headings without
// rows or an empty file with exit 0.
TEST_P(SelecaoVazia, EndsWithNoRecordsOrARefusal) {
  const std::string relatorio = GetParam();
  const std::string definicao = PastaPlugins() + "/" + relatorio + ".json";
  ASSERT_TRUE(fs::exists(PastaPlugins() + "/" + relatorio + ".so")) << relatorio << " is not installed";
  const krw::ReportDefinition def = krwhost::ReadDefinitionFile(definicao);
  auto declara = [&](const std::string& nome) {
    return std::any_of(def.Params.begin(), def.Params.end(),
                       [&](const krw::ParamDef& p) { return rtl::SameText(p.Name, nome); });
  };
  std::vector<std::pair<std::string, std::string>> params;
  // The company selection: the company, or the list of companies; a report
  // with neither takes the active company.
  for (const char* empresa : {"pCodigoEmpresa", "pEmpresas"})
    if (declara(empresa)) params.emplace_back(empresa, "77");
  if (params.empty() && declara("pEmpresaAtiva")) params.emplace_back("pEmpresaAtiva", "77");
  // The processing group, when on, chooses the companies instead.
  if (declara("pCodigoGrupoProc")) params.emplace_back("pCodigoGrupoProc", "0");
  if (auto it = kSelecaoPropria.find(relatorio); it != kSelecaoPropria.end())
    params.emplace_back(it->second, "9999");
  if (params.empty()) GTEST_SKIP() << relatorio << " selects nothing: it prints the same page for every run";

  Execucao e;
  const Fim f = e.Rodar(relatorio, params);
  if (f.Exit == 0) {
    ASSERT_TRUE(f.Arquivo) << relatorio;
    EXPECT_NE(f.Texto.find("Nenhum registro selecionado."), std::string::npos)
        << relatorio << " printed with exit 0:\n"
        << f.Texto.substr(0, 2000);
  } else {
    EXPECT_TRUE(f.Exit == 1 || f.Exit == 2) << relatorio << " exit " << f.Exit;
    EsperarRecusa(f, relatorio);
  }
}

INSTANTIATE_TEST_SUITE_P(Instalados, SelecaoVazia, ::testing::ValuesIn(Relatorios()),
                         [](const auto& info) { return info.param; });

// ---- texts that are no dates or numbers

struct ValorRuim {
  const char* Relatorio;
  const char* Parametro;
  const char* Valor;
};

// Reports of several families read these parameters as dates or numbers in
// their own code. Each bad text ends the run with one Portuguese line that
// names the parameter, exit 2, and no file.
TEST(ValoresRuins, RefusedInOnePortugueseLineNamingTheParameter) {
  const ValorRuim casos[] = {
      {"krolORCompenMObra", "pCompet", "13/13/2024"},
      {"krolORSalarioAlterado", "pDataAumento", "13/13/2024"},
      {"krolORRPA", "pQuantCopia", "abc"},
      {"krolORContratoExpVenc", "pDataInicial", "13/13/2024"},
      {"krolORContratoExpSRescEmp", "pDataFimContr", ""},
      {"krolORRelacaoBancaria", "pDataInicial", ""},
      {"krolORCalculoContribPatronal", "pDataEmissao", "xx"},
      {"krolORAgendarFerias", "pTipoRel", "x"},
      {"krolORRelacaoPagamentoTerc", "pAno", "abc"},
      {"krolORRelacaoBancaria", "pDataPgto", ""},
      {"krolORContratoExpComissao", "pCPFTestemunha1", "12x"},
      {"krolOROutraEmpresaAgenciaBanco", "pCodigoBanco", "abc"},
      {"krolORRelacaoBancaria", "pValorLiqAte", "abc"},
  };
  Execucao e;
  for (const auto& c : casos) {
    const std::string caso = std::string(c.Relatorio) + " " + c.Parametro + "=" + c.Valor;
    const Fim f = e.Rodar(c.Relatorio, {{c.Parametro, c.Valor}});
    EXPECT_EQ(f.Exit, 2) << caso;
    EsperarRecusa(f, caso);
    ASSERT_EQ(f.Linhas.size(), 1u) << caso;
    const std::string& linha = f.Linhas.front();
    EXPECT_NE(linha.find(c.Parametro), std::string::npos) << caso << ": " << linha;
    for (const char* ingles : {" is not ", "valid", "Could not", "convert", "error"})
      EXPECT_EQ(linha.find(ingles), std::string::npos) << caso << ": " << linha;
  }
}

// ---- ranges typed the wrong way round

struct IntervaloInvertido {
  const char* Relatorio;
  const char* Inicio;
  const char* Fim;
};

// A period whose end comes before its start is refused before anything
// prints: exit 2, no file, one line naming both parameters.
TEST(IntervalosInvertidos, RefusedNamingBothParameters) {
  const IntervaloInvertido casos[] = {
      {"krolORFuncAtivo", "pCompetInicial", "pCompetFin"},
      {"krolOROcorreciasQualificacaoCadastralGraf", "pDataInicialAtualizacao", "pDataFinalAtualizacao"},
  };
  Execucao e;
  for (const auto& c : casos) {
    const std::string caso = std::string(c.Relatorio) + " " + c.Inicio + " after " + c.Fim;
    const Fim f = e.Rodar(c.Relatorio, {{c.Inicio, "31/03/2024"}, {c.Fim, "01/01/2024"}});
    EXPECT_EQ(f.Exit, 2) << caso;
    EsperarRecusa(f, caso);
    ASSERT_EQ(f.Linhas.size(), 1u) << caso;
    for (const char* nome : {c.Inicio, c.Fim}) EXPECT_NE(f.Linhas.front().find(nome), std::string::npos) << caso;
    // The same dates the right way round print.
    EXPECT_EQ(e.Rodar(c.Relatorio, {{c.Inicio, "01/01/2024"}, {c.Fim, "31/03/2024"}}).Exit, 0) << caso;
  }
}

}  // namespace
