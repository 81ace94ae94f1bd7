// Every installed report through the layout check (report/VerificacaoLayout.h):
// each with its defaults, and the reports' wider modes (provents and
// discounts in two columns, the detailed teacher modes, the widest
// groupings, the one-line schedule summaries), on this process's copy of the
// sample database. A record the check makes fails the test unless it is one
// of the faults still open, listed below.
//
// The runs are split into lots by their place in the table, each lot a test
// of its own, so that ctest runs them side by side.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "PluginLoader.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

struct Execucao {
  std::string Relatorio;
  krwtest::ParamValues Parametros;
};

// The wider modes, beside every report's defaults.
const std::vector<Execucao>& Modos() {
  static const std::vector<Execucao> modos = {
      {"krolORAcordoCompHoraGraf", {{"pListarHorarios", "2"}}},
      {"krolORAgendarFerias", {{"pQuebra", "3"}}},
      {"krolORAgendarFerias", {{"pTipoRel", "0"}}},
      {"krolORCalculoEvento", {{"pProvDescColSepar", "1"}, {"pQuebra", "3"}}},
      {"krolORCalculoEvento", {{"pQuebra", "0"}, {"pTipo", "0"}}},
      {"krolORCalculoEvento001", {{"pQuebra", "3"}}},
      {"krolORCalculoEventoFunc", {{"pQuebra", "3"}}},
      {"krolORCalculoEventoIntermitente", {{"pProventoDescontoSeparado", "1"}, {"pQuebra", "4"}}},
      {"krolORCalculoRateio", {{"pProvDescColSepar", "1"}, {"pQuebraSituacao", "2"}}},
      {"krolORCalculoRateio001", {{"pProvDescColSepar", "1"}}},
      {"krolORContratoExpComissao", {{"pCPFTestemunha1", "12345678909"}, {"pCPFTestemunha2", "123.456.789-09"}}},
      {"krolORContratoExperiencia001Graf", {{"pListarHorarios", "2"}}},
      {"krolORContratoExpVenc", {{"pQuebra", "3"}}},
      {"krolORContratoTrabalhoVerdeAmarelo", {{"pListarHorarios", "2"}}},
      {"krolORDemonstRescisao", {{"pDetalharEventosProfessores", "1"}, {"pDetalharMemoriaCalcINSS", "1"}}},
      {"krolORDemonstRescisao", {{"pDetalharEventosProfessores", "2"}}},
      {"krolORDemonstResumoAnaliticoRescisao",
       {{"pDetalharEventosProfessores", "1"}, {"pDetalharMemoriaCalcINSS", "1"}}},
      {"krolORDemonstResumoAnaliticoRescisao", {{"pDetalharEventosProfessores", "2"}}},
      {"krolORDemonstrativoINSSResumido", {{"pQuebra", "6"}}},
      {"krolOREstabSindQuebra", {{"pQuebra", "2"}}},
      {"krolORFaixaPatronalSind", {{"pQuebra", "1"}}},
      {"krolORFuncAdmDem", {{"pQuebra", "3"}}},
      {"krolORFuncAniversario", {{"pQuebra", "3"}}},
      {"krolORFuncAtivo", {{"pQuebra", "3"}}},
      {"krolORFuncCargoPorCargo", {{"pQuebra", "3"}}},
      {"krolORFuncExameMedHist", {{"pQuebra", "2"}}},
      {"krolORFuncHist", {{"pQuebra", "3"}}},
      {"krolORFuncSexoIdade", {{"pQuebra", "3"}}},
      {"krolORFuncionario002", {{"pQuebra", "3"}}},
      {"krolORFuncionario004", {{"pQuebra", "6"}}},
      {"krolORFuncionarioSindicato", {{"pQuebra", "6"}}},
      {"krolORLiquidoFerias", {{"pProfessor", "1"}, {"pQuebra", "3"}}},
      {"krolORLiquidoFerias", {{"pProfessor", "2"}}},
      {"krolORMediaFerias", {{"pDetalharEventosProfessores", "2"}, {"pQuebra", "3"}}},
      {"krolORMediaNormal", {{"pDetalharEventosProfessores", "2"}, {"pQuebra", "3"}}},
      {"krolOROcorreciasQualificacaoCadastralGraf", {{"pQuebra", "7"}}},
      {"krolOROutraEmpPgto", {{"pTipo", "2"}}},
      {"krolORProcessoSimulacaoDemonstResAnaliticoRescisao",
       {{"pDetalharEventosProfessores", "1"}, {"pDetalharMemoriaCalcINSS", "1"}}},
      {"krolORProvisaoFerias", {{"pQuebra", "4"}}},
      {"krolORQuadroHorario", {{"pTipo", "1"}}},
      {"krolORRais", {{"pQuebra", "3"}}},
      {"krolORRaisVinculo", {{"pQuebra", "3"}}},
      {"krolORReciboFeriasGraf", {{"pProfessor", "1"}}},
      {"krolORReciboFeriasGraf", {{"pProfessor", "2"}}},
      {"krolORRelacaoCalculo", {{"pDetalharMemoriaCalcINSS", "1"}, {"pDetalharTipoAula", "1"}}},
      {"krolORRelacaoCalculo", {{"pQuebraImp", "6"}}},
      {"krolORRelacaoEnvelPgto", {{"pQuebra", "3"}}},
      {"krolORRelacaoGRCS", {{"pQuebra", "9"}}},
      {"krolORRelacaoIRRFFunc", {{"pQuebra", "6"}}},
      {"krolORRelacaoSind", {{"pQuebra", "9"}}},
      {"krolORRelacaoSindicalDataBase", {{"pQuebra", "2"}}},
      {"krolORRelacaoValeTransp", {{"pQuebra", "6"}}},
      {"krolORSalarioAlterado", {{"pQuebra", "3"}}},
      {"krolORSimulaSalario", {{"pQuebra", "3"}}},
      {"krolORTerceiroPgto", {{"pQuebra", "4"}}},
      {"krolORTerceiroPgtoEmpresa", {{"pQuebra", "3"}}},
      {"krolORTerceiroPgtoEmpresa", {{"pListar", "1"}, {"pQuebra", "2"}}},
      {"krolORTerceiroPgtoEmpresa", {{"pListar", "1"}, {"pQuebra", "3"}}},
  };
  return modos;
}

// The faults still open: (definition, section, object, kind), each with why it
// is open. A record outside the list fails the test, so that nothing new
// comes in; an entry goes when its layout is mended.
struct FaltaAberta {
  const char* Relatorio;
  int Secao;
  const char* Objeto;
  const char* Tipo;
};
const std::vector<FaltaAberta>& FaltasAbertas() {
  static const std::vector<FaltaAberta> abertas = {
  };
  return abertas;
}

bool Aberta(const krw::LayoutFault& f) {
  for (const auto& a : FaltasAbertas())
    if (f.Report == a.Relatorio && f.Section == a.Secao && f.Object == a.Objeto && f.Kind == a.Tipo) return true;
  return false;
}

std::vector<Execucao> Execucoes() {
  std::vector<Execucao> todas;
  for (const auto& r : krwhost::InstalledDeliverables(krwhost::PluginDir())) todas.push_back({r, {}});
  for (const auto& m : Modos()) todas.push_back(m);
  return todas;
}

std::string Descrever(const Execucao& e) {
  std::string s = e.Relatorio;
  for (const auto& [nome, valor] : e.Parametros) s += " " + nome + "=" + valor;
  return s;
}

constexpr int kLotes = 16;

class VerificacaoLayout : public ::testing::TestWithParam<int> {};

TEST_P(VerificacaoLayout, NenhumTextoCortadoNemValorSemMascara) {
  setenv("KRW_VERIFICAR_LAYOUT", "1", 1);
  // Reports that write a file beside their output write it here.
  std::string saida = (std::filesystem::temp_directory_path() / "krw-layout-XXXXXX").string();
  ASSERT_NE(mkdtemp(saida.data()), nullptr);
  setenv("KRW_OUTPUT_DIR", saida.c_str(), 1);
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  const auto execucoes = Execucoes();
  ASSERT_GT(execucoes.size(), Modos().size()) << "no report installed in " << krwhost::PluginDir();
  for (size_t i = static_cast<size_t>(GetParam()); i < execucoes.size(); i += kLotes) {
    const Execucao& e = execucoes[i];
    krwhost::RunOptions op;
    op.Deliverable = e.Relatorio;
    op.Params = e.Parametros;
    krwhost::RunResult r;
    try {
      krwhost::RunReport(op, r);
    } catch (const std::exception& ex) {
      // A run that stops is another fault than this test's; what it printed
      // before stopping is still checked.
      std::cout << Descrever(e) << ": the run stopped: " << ex.what() << '\n';
    }
    for (const auto& f : r.Document.Faltas)
      EXPECT_TRUE(Aberta(f)) << Descrever(e) << ": " << f.Report << " seção " << f.Section << " " << f.Object << ": "
                             << f.Kind << ": \"" << f.Text << "\"";
  }
  std::filesystem::remove_all(saida);
}

INSTANTIATE_TEST_SUITE_P(Lotes, VerificacaoLayout, ::testing::Range(0, kLotes));

// Column headings a report sets at run time are its data to the check, which
// cannot tell them from a name cut to its column: the headings the listings
// quote are held here, each printed whole in its object.
TEST(CabecalhosDoRelatorio, PrintWholeInTheirObjects) {
  struct Caso {
    const char* Relatorio;
    krwtest::ParamValues Parametros;
    int Secao;
    std::vector<std::pair<const char*, const char*>> Objetos;  // (object, heading)
  };
  const std::vector<Caso> casos = {
      {"krolORCalculoEvento",
       {{"pQuebra", "0"}, {"pTipo", "0"}},
       19,
       {{"etqAu5", "Valor IRRF"}, {"etqAu6", "Contrib. Terc"}, {"etqAu8", "Perc. GPS"}, {"etqAu11", "Cód. GPS"}}},
  };
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  for (const auto& c : casos) {
    krwhost::RunOptions op;
    op.Deliverable = c.Relatorio;
    op.Params = c.Parametros;
    const auto r = krwhost::RunReport(op);
    for (const auto& [objeto, cabecalho] : c.Objetos) {
      bool visto = false;
      for (const auto& pg : r.Document.Pages)
        for (const auto& s : pg.Sections)
          for (const auto& o : s.Objects)
            if (s.Number == c.Secao && o.Name == objeto && o.Text == cabecalho) {
              visto = true;
              // Characters, not bytes: "Cód." is five bytes in four cells.
              size_t largura = 0;
              for (char ch : o.Text) largura += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
              EXPECT_LE(largura, static_cast<size_t>(o.Width)) << c.Relatorio << " " << objeto << " \"" << cabecalho << "\"";
            }
      EXPECT_TRUE(visto) << c.Relatorio << " " << objeto << " never printed \"" << cabecalho << "\"";
    }
  }
}

}  // namespace
