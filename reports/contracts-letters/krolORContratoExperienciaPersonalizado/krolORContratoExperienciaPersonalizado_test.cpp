// The personalised contract over company 1's sample employees (contracts 1
// to 3) and the test's own models 901 and 902.
#include "krolORContratoExperienciaPersonalizado.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CartasTeste.h"
#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutilinclusao.h"
#include "payroll/KutilRTF.h"
#include "report/Kpqclass.h"
#include "report/Krwclass.h"
#include "report/Kutilform.h"
#include "rtl/SysUtils.h"

namespace {

namespace kcp = KrolORContratoExperienciaPersonalizado;
using cartasteste::Secoes;
using cartasteste::Textos;
using krwtest::ParamValues;
using Linhas = std::vector<std::string>;

const std::string kMarcador = kcp::kMarcadorQuebraPagina;
const std::string kAbre = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";

class ContratoPersonalizado : public ::testing::Test {
 protected:
  // The installed definition with a short body (several bands fit on a
  // page, so only the report's own page ends start pages) and section 9
  // showing the model and part it prints.
  static krw::ReportDefinition Definicao(const std::string& tipoMemo = "richtext") {
    auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() +
                                           "/plugins/krolORContratoExperienciaPersonalizado.json");
    for (auto& s : def.Sections) {
      if (s.Number == 8) {
        s.Height = 3;
        s.Objects.front().Kind = tipoMemo;
      }
      if (s.Number == 9) {
        krw::ObjectDef parte;
        parte.Name = "lbParte";
        parte.Text = "[pCodigoContratoPersoAtual]/[pSeqPersoAtual]";
        s.Objects = {parte};
      }
    }
    return def;
  }
  static ParamValues Parametros(ParamValues extra = {}) {
    ParamValues p{{"pContratoPersonalizado", "901"},
                  {"pCodigoEmpresa", "1"},
                  {"pCodigoFuncContr", "1"},
                  {"pDataEmissao", "01/03/2024"}};
    for (auto& [nome, valor] : extra) {
      bool achou = false;
      for (auto& [n, v] : p)
        if (n == nome) v = valor, achou = true;
      if (!achou) p.emplace_back(nome, valor);
    }
    return p;
  }
  void Parte(int modelo, int seq, const std::string& rtf) {
    tx.Exec(
        "UPDATE OR INSERT INTO CONTRATOPERSONALIZADO (CODIGOCONTRATOPERSO, DESCRCONTRATOPERSO) VALUES (:c, "
        "'Teste') "
        "MATCHING (CODIGOCONTRATOPERSO)",
        modelo);
    tx.Insert("CONTRATOPERSONALIZADODET",
              {{"CODIGOCONTRATOPERSO", modelo}, {"SEQ", seq}, {"DETALHECONTRATOPERSO", rtl::Variant(rtf)}});
  }
  static krwhost::RunResult Rodar(const krw::ReportDefinition& def, const ParamValues& p) {
    return krwtest::RunReport("krolORContratoExperienciaPersonalizado", def, p);
  }
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
  krwtest::TestTransaction tx;
};

TEST_F(ContratoPersonalizado, PagesAtTheMarkerWithTheFixedHeaderFromTheSecondOn) {
  struct Caso {
    std::string texto;
    bool quebrar;
    Linhas secoes;
  };
  // Two parts per case: the second is one page. Without the part page end it
  // shares the last page of the first.
  const Caso casos[] = {
      {kAbre + "um}", false, {"1:9", "1:8", "1:9", "1:8"}},
      {kAbre + "um" + kMarcador + "dois" + kMarcador + "tres}",
       false,
       {"1:9", "1:8", "2:9", "2:8", "3:9", "3:8", "3:9", "3:8"}},
      {kAbre + "um" + kMarcador + "dois}", true, {"1:9", "1:8", "2:9", "2:8", "3:9", "3:8"}},
  };
  for (const auto& c : casos) {
    tx.Exec("DELETE FROM CONTRATOPERSONALIZADODET WHERE CODIGOCONTRATOPERSO = 901");
    Parte(901, 1, c.texto);
    Parte(901, 2, kAbre + "fim}");
    auto r = Rodar(Definicao(), Parametros({{"pQuebrarPaginaContrato", c.quebrar ? "True" : "False"}}));
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(Secoes(r), c.secoes);
    const Linhas memos = Textos(r, 8, "Memo");
    ASSERT_EQ(memos.size() + 0, c.secoes.size() / 2);
    // The first page keeps the stored document's own opening; every later
    // page of the part starts with the fixed header, the text following it.
    EXPECT_EQ(memos.front().rfind(kAbre, 0), 0u);
    for (size_t i = 1; i + 1 < memos.size(); ++i) {
      EXPECT_EQ(memos[i].rfind(kcp::kCabecalhoPagina, 0), 0u);
      EXPECT_EQ(memos[i].find(kMarcador), std::string::npos);
    }
    EXPECT_EQ(memos.back(), kAbre + "fim}");
  }
  // The header is the editor's opening, character for character (UTF-8
  // continuation bytes are not characters).
  size_t caracteres = 0;
  for (unsigned char c : std::string(kcp::kCabecalhoPagina)) caracteres += (c & 0xC0) != 0x80;
  EXPECT_EQ(caracteres, 1591u);
}

// With the installed page body (60 lines of a 66-line page) a part that
// does not fit below the previous one starts a page with its header: the
// header never stays alone at the page's foot.
TEST_F(ContratoPersonalizado, HeaderStaysWithItsPage) {
  Parte(901, 1, kAbre + "um}");
  Parte(901, 2, kAbre + "dois}");
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORContratoExperienciaPersonalizado.json");
  const auto r = Rodar(def, Parametros({{"pQuebrarPaginaContrato", "False"}, {"pCodigoFuncContr", "1;2"}}));
  EXPECT_EQ(Secoes(r), (Linhas{"1:9", "1:8", "2:9", "2:8", "3:9", "3:8", "4:9", "4:8"}));
}

TEST_F(ContratoPersonalizado, PlainAndRichMemosPrintTheSameTextWithPlaceholders) {
  // A marker in other letter case is no page break and does not print.
  std::string outraCaixa = kMarcador;
  outraCaixa.replace(outraCaixa.find("Quebra Pagina"), 13, "qUEBRA pAGINA");
  Parte(901, 1,
        kAbre + "Contrato de [Funcionario.NOMEFUNC]\\par " + outraCaixa +
            "empresa [Empresa.NOMEEMPRESA]\\par}");
  auto simples = Rodar(Definicao("memo"), Parametros());
  const Linhas esperado{"Contrato de Ana Paula Souza\nempresa Comercial Araucária Ltda"};
  EXPECT_EQ(Textos(simples, 8, "Memo"), esperado);
  // The rich-text object keeps the RTF in the document; the renderers print
  // its plain text.
  auto rico = Rodar(Definicao("richtext"), Parametros());
  const Linhas rtf = Textos(rico, 8, "Memo");
  ASSERT_EQ(rtf.size(), 1u);
  EXPECT_EQ(rtf[0].rfind(kAbre, 0), 0u);
  EXPECT_EQ(Kutil::RTFToTXT(rtf[0]), esperado[0]);
}

// An amount the model names prints in its money format; an integer column
// (the experience days) keeps its own text.
TEST_F(ContratoPersonalizado, SalaryInTheModelPrintsInItsMoneyFormat) {
  tx.Exec("UPDATE FUNCSALARIO SET VALORSAL = 2117.45 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 1");
  tx.Exec("UPDATE FUNCCONTRATO SET VALORSAL = 2117.45, DIASEXPERIENCIA = 45 WHERE CODIGOEMPRESA = 1 AND "
          "CODIGOFUNCCONTR = 1");
  Parte(901, 1, kAbre + "sal\\'e1rio de R$ [Funcionario.VALORSAL] por [Funcionario.DIASEXPERIENCIA] dias\\par}");
  for (const char* tipo : {"memo", "richtext"}) {
    auto r = Rodar(Definicao(tipo), Parametros());
    const Linhas textos = Textos(r, 8, "Memo");
    ASSERT_EQ(textos.size(), 1u) << tipo;
    const std::string texto = std::string(tipo) == "memo" ? textos[0] : Kutil::RTFToTXT(textos[0]);
    EXPECT_EQ(texto, "salário de R$ 2.117,45 por 45 dias") << tipo;
  }
}

// The registrations a model names print punctuated: the employee's CPF,
// the company's number by its kind (a CNPJ, or an employer's CPF).
TEST_F(ContratoPersonalizado, RegistrationsPrintPunctuated) {
  Parte(901, 1,
        kAbre + "CNPJ [Empresa.INSCRFEDERAL] / [Funcionario.INSCRFEDERALEMPRESA], CPF [Funcionario.CPFFUNC]\\par}");
  EXPECT_EQ(Textos(Rodar(Definicao("memo"), Parametros()), 8, "Memo"),
            Linhas{"CNPJ 11.222.333/0001-81 / 11.222.333/0001-81, CPF 111.111.111-00"});
  tx.Exec("UPDATE EMPRESA SET TIPOINSCR = 3, INSCRFEDERAL = '22233344405' WHERE CODIGOEMPRESA = 1");
  EXPECT_EQ(Textos(Rodar(Definicao("memo"), Parametros()), 8, "Memo"),
            Linhas{"CNPJ 222.333.444-05 / 222.333.444-05, CPF 111.111.111-00"});
}

TEST_F(ContratoPersonalizado, ModelsInCodeOrderAndPartsInSequence) {
  Parte(902, 1, kAbre + "b1}");
  Parte(901, 2, kAbre + "a2}");
  Parte(901, 1, kAbre + "a1}");
  auto r =
      Rodar(Definicao(), Parametros({{"pContratoPersonalizado", "902;901"}, {"pCodigoFuncContr", "1;2"}}));
  EXPECT_EQ(Textos(r, 9, "lbParte"), (Linhas{"901/1", "901/2", "902/1", "901/1", "901/2", "902/1"}));
}

TEST_F(ContratoPersonalizado, SelectionByIssueDateUnionAndDismissal) {
  Parte(901, 1, kAbre + "[Funcionario.CODIGOFUNCCONTR]}");
  tx.Exec(
      "UPDATE FUNCCONTRATO SET DATADEM = DATE '2024-02-29' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 2");
  tx.Exec(
      "UPDATE FUNCCONTRATO SET DATADEM = DATE '2024-03-01' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 3");
  tx.Exec(
      "UPDATE FUNCSINDICATO SET DATAINICIAL = DATE '2024-03-02' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR "
      "= 4");
  struct Caso {
    std::string data;
    Linhas contratos;
  };
  // Dismissed before the issue date (2) or without a union entry in force on
  // it (4): left out; dismissed on it (3): printed. An unreadable date is the
  // zero date: no location in force, nobody.
  const Caso casos[] = {{"01/03/2024", {"1", "3"}}, {"02/03/2024", {"1", "4"}}, {"xx/03/2024", {}}, {"", {}}};
  for (const auto& c : casos) {
    auto r = Rodar(Definicao("memo"), Parametros({{"pDataEmissao", c.data}, {"pCodigoFuncContr", "1..4"}}));
    EXPECT_EQ(Textos(r, 8, "Memo"), c.contratos) << c.data;
  }
}

TEST(ContratoPersonalizadoSQL, OrderAndSelections) {
  kcp::TSelecaoContrato s;
  s.Order = 0;
  EXPECT_NE(kcp::SQLFuncionarios(s).find("Order By 1,4"), std::string::npos);
  s.Order = 1;
  EXPECT_NE(kcp::SQLFuncionarios(s).find("Order By 4,1"), std::string::npos);
  s.Order = 2;
  EXPECT_EQ(kcp::SQLFuncionarios(s).find("Order By"), std::string::npos);
  // Panel selections reach the statement only as well-formed selections.
  s.CodigoEmpresa = "1) OR (1=1";
  EXPECT_THROW(kcp::SQLFuncionarios(s), Kutilinclusao::EFiltroInvalido);
  EXPECT_THROW(kcp::SQLTextos("1 OR 1=1"), Kutilinclusao::EFiltroInvalido);
}

TEST_F(ContratoPersonalizado, AnEmptyModelSelectionIsRefusedBeforeAnyStatement) {
  // A malformed company selection would fail the employee statement: the
  // refusal comes first.
  try {
    auto def = Definicao();
    for (auto& p : def.Params)
      if (p.Name == "pCodigoEmpresa") p.Selection = 0;  // past the host's own check
    Rodar(def, Parametros({{"pContratoPersonalizado", "  "}, {"pCodigoEmpresa", "x"}}));
    FAIL() << "no refusal";
  } catch (const krwhost::RunInputError& e) {
    EXPECT_STREQ(e.what(), "Parâmetro pContratoPersonalizado: Informe o Contrato Personalizado.");
  }
}

// The script functions accept only live handles: the caller's spreadsheet
// module and its own parameter set.
TEST_F(ContratoPersonalizado, RolVSetParamTakesOnlyLiveHandles) {
  Krwclass::TkrwReport rep(Definicao());
  Krwclass::TkrwReport outro(Definicao());
  auto* setParam = rep.Schema.RepVar.Find("rolvsetparam");
  ASSERT_NE(setParam, nullptr);
  EXPECT_EQ(rep.Schema.RepVar.Find("RolVOutra"), nullptr);
  Kutilform::TkDMPlanilha planilha(nullptr, std::make_unique<Kutilform::TkAction>());
  Kutilform::TSelecaoPlanilha selecao;
  selecao.DataEmissao = rtl::StrToDate("01/03/2024");
  planilha.SetSelecao(selecao);
  const std::string p = std::to_string(planilha.Handle());
  const std::string params = std::to_string(reinterpret_cast<intptr_t>(&rep.GetParams()));
  const std::string outros = std::to_string(reinterpret_cast<intptr_t>(&outro.GetParams()));
  std::string morta;
  {
    Kutilform::TkDMPlanilha efemera(nullptr, std::make_unique<Kutilform::TkAction>());
    morta = std::to_string(efemera.Handle());
  }
  const std::vector<std::vector<std::string>> recusados{
      {std::to_string(rep.Handle()), "1", "1", "1", params},  // a live object, but no spreadsheet
      {morta, "1", "1", "1", params},
      {"12345", "1", "1", "1", params},
      {"-" + p, "1", "1", "1", params},
      {p + " ", "1", "1", "1", params},
      {p, "1", "1", "1", outros},  // another report's parameter set
      {p, "1", "1", "1", p},
      {p, "1", "1", "1"},
  };
  for (const auto& args : recusados) EXPECT_THROW(setParam->Call(args), rtl::Exception) << args[0];
  EXPECT_EQ(rep.Schema.RepVar.Funcionario, nullptr);
  setParam->Call({p, "1", "2", "1", params});
  ASSERT_NE(rep.Schema.RepVar.Funcionario, nullptr);
  EXPECT_EQ(rep.ResolverTexto("[Funcionario.NOMEFUNC] / [Funcionario.NOMEESTAB]"),
            "Ana Paula Souza / " + rep.Schema.RepVar.Funcionario->FieldByName("NOMEESTAB").AsString());
  rep.Schema.RepVar.Find("RolVSetEmpresa")->Call({"1;2"});
  EXPECT_EQ(rep.Schema.RepVar.Empresa->RecordCount(), 2);
  EXPECT_EQ(rep.ResolverTexto("[Empresa.CODIGOEMPRESA]"), "1");
}

// Both slots and the module go whatever way the run ends.
TEST_F(ContratoPersonalizado, TheRunLeavesTheRegistrySlotsEmpty) {
  Parte(901, 1, kAbre + "x}");
  for (bool comMemo : {true, false}) {
    auto def = Definicao();
    if (!comMemo)
      for (auto& s : def.Sections) s.Objects.clear();  // the caption write fails after the script calls
    Krwclass::TkrwReport rep(def);
    for (const auto& [nome, valor] : Parametros()) rep.DefinirParametro(nome, valor);
    TkrolORContratoExperienciaPersonalizado r(&rep);
    if (comMemo) {
      r.ImprimirInterno();
      EXPECT_EQ(Textos(krwhost::RunResult{rep.Document(), {}}, 8, "Memo").size(), 1u);
    } else {
      EXPECT_THROW(r.ImprimirInterno(), rtl::Exception);
    }
    EXPECT_EQ(rep.Schema.RepVar.Funcionario, nullptr);
    EXPECT_EQ(rep.Schema.RepVar.Empresa, nullptr);
  }
}

}  // namespace
