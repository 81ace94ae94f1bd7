// Entries and exits by branch and unit on a fixture, January 2024: company 1
// with head office 1 (units 01, 02) and branch 2 (unit 03). Ana moves from
// 1/01 to 2/03 on 15/01; Bia starts in 1/02 on 10/01 (her first history row
// follows Ana's last one in the history's order); Caio starts in 1/01 on
// 20/01. Company 2 has one admission.
#include "krolORFuncLocalFilialOrgan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "report/HostServices.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"

namespace {

using krwtest::TextosDoObjeto;
using Linhas = std::vector<std::string>;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORFuncLocalFilialOrgan.json");
}

class FuncLocalFilialOrgan : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  static void Local(krwtest::TestTransaction& tx, int empresa, int contrato, rtl::TDateTime data, int estab,
                    const char* unidade, int caged) {
    tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", empresa},
                            {"CODIGOFUNCCONTR", contrato},
                            {"DATATRANSF", data},
                            {"CODIGOESTAB", estab},
                            {"CLASSIFORGAN", unidade},
                            {"TIPOADMCAGED", caged}});
  }
  static void Contrato(krwtest::TestTransaction& tx, int empresa, int contrato, const char* nome) {
    tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", empresa * 100 + contrato}, {"NOMEFUNC", nome}});
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa},
                               {"CODIGOFUNCCONTR", contrato},
                               {"CODIGOFUNC", empresa * 100 + contrato},
                               {"NOMEFUNC", nome},
                               {"DATAADM", rtl::EncodeDate(2023, 5, 1)}});
  }
  static void Dados(krwtest::TestTransaction& tx) {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Alfa"}});
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 2}, {"NOMEEMPRESA", "Beta"}});
    tx.Insert("ESTAB",
              {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Matriz"}, {"APELIDOESTAB", "MTZ"}});
    tx.Insert("ESTAB",
              {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 2}, {"NOMEESTAB", "Filial"}, {"APELIDOESTAB", "FIL"}});
    tx.Insert("ESTAB",
              {{"CODIGOEMPRESA", 2}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Única"}, {"APELIDOESTAB", "UNI"}});
    tx.Insert("ORGANOGRAMA",
              {{"CODIGOEMPRESA", 1}, {"CLASSIFORGAN", "01"}, {"DESCRORGAN", "Adm"}, {"CODIGOESTAB", 1}});
    tx.Insert("ORGANOGRAMA",
              {{"CODIGOEMPRESA", 1}, {"CLASSIFORGAN", "02"}, {"DESCRORGAN", "Vendas"}, {"CODIGOESTAB", 1}});
    tx.Insert("ORGANOGRAMA",
              {{"CODIGOEMPRESA", 1}, {"CLASSIFORGAN", "03"}, {"DESCRORGAN", "Loja"}, {"CODIGOESTAB", 2}});
    tx.Insert("ORGANOGRAMA",
              {{"CODIGOEMPRESA", 2}, {"CLASSIFORGAN", "01"}, {"DESCRORGAN", "Geral"}, {"CODIGOESTAB", 1}});
    Contrato(tx, 1, 1, "Ana");
    Contrato(tx, 1, 2, "Bia");
    Contrato(tx, 1, 3, "Caio");
    Contrato(tx, 2, 1, "Davi");
    Local(tx, 1, 1, rtl::EncodeDate(2023, 5, 1), 1, "01", 10);
    Local(tx, 1, 1, rtl::EncodeDate(2024, 1, 15), 2, "03", 70);
    Local(tx, 1, 2, rtl::EncodeDate(2024, 1, 10), 1, "02", 20);
    Local(tx, 1, 3, rtl::EncodeDate(2024, 1, 20), 1, "01", 10);
    Local(tx, 2, 1, rtl::EncodeDate(2024, 1, 5), 1, "01", 10);
  }
  static krwhost::RunResult Rodar(const krwtest::ParamValues& extra,
                                  krw::ReportDefinition def = Definicao()) {
    krwtest::ParamValues p{{"pDataInicial", "01/01/2024"}, {"pDataFinal", "31/01/2024"}};
    for (const auto& v : extra) {
      bool trocou = false;
      for (auto& q : p) trocou = trocou || (q.first == v.first && (q.second = v.second, true));
      if (!trocou) p.push_back(v);
    }
    return krwtest::RunReport("krolORFuncLocalFilialOrgan", def, p);
  }
  static Linhas Texto(const krwhost::RunResult& r, int secao, const std::string& obj) {
    return TextosDoObjeto(r.Document, secao, obj);
  }
  // Per page, the sections printed after the page header.
  static std::vector<std::vector<int>> Paginas(const krwhost::RunResult& r) {
    std::vector<std::vector<int>> out;
    for (const auto& p : r.Document.Pages) {
      out.emplace_back();
      for (const auto& s : p.Sections)
        if (s.Number != 1) out.back().push_back(s.Number);
    }
    return out;
  }
};

TEST_F(FuncLocalFilialOrgan, EntriesExitsOriginsAndTotalsByUnit) {
  krwtest::TestTransaction tx;
  Dados(tx);
  auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pTipoTransf", "2"}, {"pTipoMovim", "2"}, {"pQuebraPag", "0"}});
  EXPECT_EQ(Texto(r, 8, "etqFilial"), (Linhas{"Filial: 1 Matriz, MTZ", "Filial: 2 Filial, FIL"}));
  EXPECT_EQ(Texto(r, 12, "etqOrganog"),
            (Linhas{" Organograma: 01 Adm", " Organograma: 02 Vendas", " Organograma: 03 Loja"}));
  EXPECT_EQ(Texto(r, 9, "etqFunc"), (Linhas{"000003 Caio", "000001 Ana", "000002 Bia", "000001 Ana"}));
  EXPECT_EQ(Texto(r, 9, "etqMotivo"),
            (Linhas{"Primeiro emprego", "Transferência de Saída", "Reemprego", "Transferência de Entrada"}));
  EXPECT_EQ(Texto(r, 9, "etqDataMovim"), (Linhas{"20/01/2024", "15/01/2024", "10/01/2024", "15/01/2024"}));
  // A first history row shows its own place, never the previous employee's
  // last one; an exit shows where the employee went; a transfer's entry
  // where the employee came from.
  EXPECT_EQ(Texto(r, 9, "etqOrigem"), (Linhas{"MTZ - Adm", "FIL - Loja", "MTZ - Vendas", "MTZ - Adm"}));
  EXPECT_EQ(Texto(r, 10, "etqMovim"),
            (Linhas{"Entradas", "Total de Entradas: 1", "Saídas", "Total de Saídas: 1", "Entradas",
                    "Total de Entradas: 1", "Entradas", "Total de Entradas: 1"}));
  EXPECT_EQ(Texto(r, 13, "etqTotal"),
            (Linhas{"Total de Entradas da Filial: 2", "Total de Saídas da Filial: 1",
                    "Total de Entradas da Filial: 1", "Total de Saídas da Filial: 0",
                    "Total de Entradas da Empresa: 3", "Total de Saídas da Empresa: 1"}));
}

TEST_F(FuncLocalFilialOrgan, MovementKindsAndPendingUnitHeader) {
  krwtest::TestTransaction tx;
  Dados(tx);
  // Entries only: no exit list nor exit total.
  auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pTipoTransf", "2"}, {"pTipoMovim", "0"}});
  for (const auto& t : Texto(r, 10, "etqMovim")) EXPECT_EQ(t.find("Saídas"), std::string::npos) << t;
  for (const auto& t : Texto(r, 13, "etqTotal")) EXPECT_EQ(t.find("Saídas"), std::string::npos) << t;
  EXPECT_EQ(Texto(r, 9, "etqFunc").size(), 3u);
  // Exits only: the units whose lists stay empty print no header.
  r = Rodar({{"pCodigoEmpresa", "1"}, {"pTipoTransf", "2"}, {"pTipoMovim", "1"}});
  EXPECT_EQ(Texto(r, 12, "etqOrganog"), (Linhas{" Organograma: 01 Adm"}));
  EXPECT_EQ(Texto(r, 10, "etqMovim"), (Linhas{"Saídas", "Total de Saídas: 1"}));
  // By branch: the origin has no unit.
  r = Rodar({{"pCodigoEmpresa", "1"}, {"pTipoTransf", "1"}, {"pTipoMovim", "2"}});
  EXPECT_TRUE(Texto(r, 12, "etqOrganog").empty());
  EXPECT_EQ(Texto(r, 9, "etqOrigem"), (Linhas{"MTZ", "MTZ", "FIL", "MTZ"}));
}

TEST_F(FuncLocalFilialOrgan, PageBreaks) {
  krwtest::TestTransaction tx;
  Dados(tx);
  // By unit: the first unit stays on its branch's page, the next one opens a
  // page under the repeated branch header; the next branch opens its own.
  auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pTipoTransf", "2"}, {"pQuebraPag", "2"}});
  auto paginas = Paginas(r);
  ASSERT_EQ(paginas.size(), 3u);
  EXPECT_EQ(paginas[0].front(), 8);
  EXPECT_EQ(paginas[0][1], 12);
  EXPECT_EQ((std::vector<int>(paginas[1].begin(), paginas[1].begin() + 2)), (std::vector<int>{8, 12}));
  EXPECT_EQ(paginas[2].front(), 8);
  EXPECT_EQ(Texto(r, 8, "etqFilial").size(), 3u);
  // Listing by branch with a break by unit breaks by branch.
  r = Rodar({{"pCodigoEmpresa", "1"}, {"pTipoTransf", "1"}, {"pQuebraPag", "2"}});
  EXPECT_EQ(Paginas(r).size(), 2u);
  // By company: both companies, a page each; the second opens with its own
  // branch, nothing of the first company's last branch is carried over.
  r = Rodar({{"pTipoTransf", "1"}, {"pQuebraPag", "0"}});
  ASSERT_EQ(Paginas(r).size(), 2u);
  EXPECT_EQ(Texto(r, 8, "etqFilial"),
            (Linhas{"Filial: 1 Matriz, MTZ", "Filial: 2 Filial, FIL", "Filial: 1 Única, UNI"}));
  EXPECT_EQ(Paginas(r)[1].front(), 8);
  EXPECT_EQ(Texto(r, 13, "etqTotal").back(), "Total de Saídas da Empresa: 0");
}

TEST_F(FuncLocalFilialOrgan, BranchHeaderRepeatedOnContinuationPages) {
  krwtest::TestTransaction tx;
  Dados(tx);
  auto def = Definicao();
  def.PageLines = 9;
  auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pTipoTransf", "2"}, {"pQuebraPag", "1"}}, def);
  auto paginas = Paginas(r);
  ASSERT_GT(paginas.size(), 2u);
  // Every page starts with the branch header, printed once there.
  for (const auto& p : paginas) {
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.front(), 8);
    EXPECT_EQ(std::count(p.begin(), p.end(), 8), 1);
  }
  // The unit header follows on continuation pages whose unit had begun.
  EXPECT_GT(Texto(r, 12, "etqOrganog").size(), 3u);
}

TEST_F(FuncLocalFilialOrgan, EmptyMainQueryProgressAndHandler) {
  krwtest::TestTransaction tx;
  Dados(tx);
  auto r = Rodar({{"pCodigoEmpresa", "9"}});
  EXPECT_TRUE(Texto(r, 8, "etqFilial").empty());

  auto& dm = Kdmpower_u::GetDMPower();
  dm.LimparChamadasProgresso();
  r = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoEstab", "1"}, {"pTipoTransf", "2"}});
  EXPECT_EQ(dm.ChamadasProgresso(),
            (Linhas{"Visivel: 1", "Total: 1..1", "Total: Empresa: 1 Alfa", "Parcial: 1..4",
                    "Parcial: Organograma: 01 Adm", "Parcial: Organograma: 02 Vendas", "Destruir"}));
  EXPECT_EQ(dm.GetProgresso(), nullptr);

  // The after-section handler is the run's only.
  Krwclass::TkrwReport rep(Definicao());
  rep.AnexarDataSet(
      0, Kutildb::ExecutarSQL("SELECT E.CODIGOEMPRESA, EM.NOMEEMPRESA, E.CODIGOESTAB FROM ESTAB E "
                              "JOIN EMPRESA EM ON EM.CODIGOEMPRESA = E.CODIGOEMPRESA ORDER BY 1, 3"));
  rep.AnexarDataSet(1,
                    Kutildb::ExecutarSQL("SELECT CODIGOEMPRESA, CODIGOESTAB, CLASSIFORGAN, DESCRORGAN FROM "
                                         "ORGANOGRAMA ORDER BY 1, 2, 3"));
  rep.GetParams().SetValues("pDataInicial", "01/01/2024");
  rep.GetParams().SetValues("pDataFinal", "31/01/2024");
  TkrolORFuncLocalFilialOrgan relatorio(&rep);
  relatorio.ImprimirInterno();
  EXPECT_FALSE(rep.OnAfterSection.Assigned());
  EXPECT_FALSE(TextosDoObjeto(rep.Document(), 9, "etqFunc").empty());
}

TEST(FuncLocalFilialOrganTextos, Reasons) {
  const struct {
    int caged;
    bool entrada;
    const char* texto;
  } casos[] = {{10, true, "Primeiro emprego"},
               {20, false, "Reemprego"},
               {25, true, "Contrato por prazo determinado (Lei n. 9601/98)"},
               {35, true, "Reintegração"},
               {70, true, "Transferência de Entrada"},
               {70, false, "Transferência de Saída"},
               {0, true, ""},
               {99, false, ""}};
  for (const auto& c : casos)
    EXPECT_EQ(TkrolORFuncLocalFilialOrgan::TextoMotivo(c.caged, c.entrada), c.texto) << c.caged;
}

}  // namespace

// An earlier history row of Ana's counts as a place only where its branch
// and a unit of that branch exist (a unit code matches as an equality does,
// trailing blanks aside); otherwise her transfer out still starts from 1/01.
TEST_F(FuncLocalFilialOrgan, HistoryRowsNeedTheirBranchAndUnit) {
  struct Caso {
    int estab;
    const char* unidade;
    Linhas origens;
  };
  const Linhas semLinha{"MTZ - Adm", "FIL - Loja", "MTZ - Vendas", "MTZ - Adm"};
  const std::vector<Caso> casos{
      {2, "01", semLinha},  // unit of the head office, row of the branch
      {1, "99", semLinha},  // no such unit
      {9, "01", semLinha},  // no such branch
      // Counts: her exit is from unit 02 now, after Bia's entry there, and
      // her entry comes from it.
      {1, "02 ", {"MTZ - Adm", "MTZ - Vendas", "FIL - Loja", "MTZ - Vendas"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.estab) + "/" + c.unidade);
    krwtest::TestTransaction tx;
    Dados(tx);
    Local(tx, 1, 1, rtl::EncodeDate(2023, 8, 1), c.estab, c.unidade, 70);
    auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pTipoTransf", "2"}, {"pTipoMovim", "2"}, {"pQuebraPag", "0"}});
    EXPECT_EQ(Texto(r, 9, "etqOrigem"), c.origens);
  }
}
