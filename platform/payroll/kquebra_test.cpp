/*
 * Runs TkQuebra's nested control breaks over a small sorted data set and compares the events it
 * raises. Levels are added outermost first and numbered from 0; each row is then enclosed by
 * IniciarBloco, which opens headers, and FinalizarBloco, which looks at the next row and closes
 * finished levels innermost first with their totals. Groups are runs of neighbouring rows, so the
 * index has to follow the order of the levels. The handlers write to a log shared by the fixture,
 * and the tests check that log.
 */
#include "payroll/Kquebra.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kquebra::TkQuebra;
using rtl::Variant;

// Joins the totals with slashes and cuts decimals off, which loses nothing here because the values
// are whole.
std::string Totais(const rtl::TkDoubleArray& t) {
  std::string s;
  for (double v : t) s += (s.empty() ? "" : "/") + std::to_string(static_cast<long long>(v));
  return s;
}

// Company > establishment > employee, with a value to total. Rows, in index
// order: (1,1,10,50) (1,1,10,100) (1,1,11,25) (1,2,20,10) (2,1,30,5).
class QuebraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ds.FieldDefs().Add("CodigoEmpresa", Db::ftInteger);
    ds.FieldDefs().Add("CodigoEstab", Db::ftInteger);
    ds.FieldDefs().Add("CodigoFuncContr", Db::ftInteger);
    ds.FieldDefs().Add("Valor", Db::ftFloat);
    ds.CreateDataSet();
    // Appended out of order: the engine follows the index the caller sets.
    ds.AppendRecord({Variant(2), Variant(1), Variant(30), Variant(5.0)});
    ds.AppendRecord({Variant(1), Variant(1), Variant(10), Variant(100.0)});
    ds.AppendRecord({Variant(1), Variant(2), Variant(20), Variant(10.0)});
    ds.AppendRecord({Variant(1), Variant(1), Variant(11), Variant(25.0)});
    ds.AppendRecord({Variant(1), Variant(1), Variant(10), Variant(50.0)});
    // The value comes last in the index, which fixes row 50 before row 100 within employee 10.
    ds.SetIndexFieldNames("CodigoEmpresa;CodigoEstab;CodigoFuncContr;Valor");
    ds.First();
  }

  // The three levels; the company level has no caption function.
  void Configurar(TkQuebra& q) {
    // NivelAtual is read during the event, so each entry starts with the number of the level being
    // shown: H1 is the establishment, H2 the employee.
    q.OnCabecalhoQuebra = [this, &q](const std::string& texto) {
      log.push_back("H" + std::to_string(q.NivelAtual()) + " " + texto);
    };
    q.OnTotalQuebra = [this, &q](const std::string& titulo, bool quebraPagina,
                                 const rtl::TkDoubleArray& totais, int contagem) {
      log.push_back("T" + std::to_string(q.NivelAtual()) + " " + titulo + (quebraPagina ? " P " : " ") +
                    Totais(totais) + " n" + std::to_string(contagem));
    };
    // Field addresses are handed over once and read again for each row, so ds has to stay open as
    // long as q is in use.
    q.AddTotalizador(&ds.FieldByName("Valor"));
    q.AddQuebra("Empresa", &ds.FieldByName("CodigoEmpresa"));
    // The indent is two blanks per level: two before Filial at level 1, four before Func at level
    // 2.
    q.AddQuebra("Filial", &ds.FieldByName("CodigoEstab"), [this, &q] {
      return q.EspacamentoNivelQuebra() + "Filial " + ds.FieldByName("CodigoEstab").AsString();
    });
    q.AddQuebra("Empregado", &ds.FieldByName("CodigoFuncContr"), [this, &q] {
      return q.EspacamentoNivelQuebra() + "Func " + ds.FieldByName("CodigoFuncContr").AsString();
    });
    q.SetFieldQuebraPagina(&ds.FieldByName("CodigoEstab"));
  }

  void Percorrer(TkQuebra& q) {
    for (ds.First(); !ds.Eof(); ds.Next()) {
      q.IniciarBloco();
      log.push_back("row " + ds.FieldByName("Valor").AsString());
      q.FinalizarBloco();
    }
  }

  Db::TkClientDataSet ds;
  std::vector<std::string> log;
};

TEST_F(QuebraTest, HeadersOuterFirstTotalsInnermostFirstPageFlagOnOutermostClosing) {
  TkQuebra q;
  Configurar(q);
  std::vector<std::string> estado;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    q.IniciarBloco();
    log.push_back("row " + ds.FieldByName("Valor").AsString());
    q.FinalizarBloco();
    // Read after FinalizarBloco: Q says that a level closed, P that the next row belongs on a new
    // page. The last row closes all three levels yet gives "Q-", since no row follows it.
    estado.push_back(std::string(q.Quebrou() ? "Q" : "-") + (q.QuebrarPagina() ? "P" : "-"));
  }
  // Totals roll up: 50 + 100 = 150 for employee 10, plus 25 makes 175 for establishment 1, plus 10
  // makes 185 for company 1. Establishment 1 of company 2 is a new group because the level above
  // it changed.
  const std::vector<std::string> esperado = {
      "H1   Filial 1", "H2     Func 10", "row 50",
      "row 100", "T2 Empregado 150 n2",
      "H2     Func 11", "row 25", "T2 Empregado 25 n1", "T1 Filial P 175 n3",
      "H1   Filial 2", "H2     Func 20", "row 10",
      "T2 Empregado 10 n1", "T1 Filial 10 n1", "T0 Empresa P 185 n4",
      "H1   Filial 1", "H2     Func 30", "row 5",
      "T2 Empregado 5 n1", "T1 Filial 5 n1", "T0 Empresa 5 n1"};
  EXPECT_EQ(log, esperado);
  EXPECT_EQ(estado, (std::vector<std::string>{"--", "Q-", "QP", "QP", "Q-"}));
}

TEST_F(QuebraTest, LookAheadLeavesCursorAndSavePointInPlace) {
  TkQuebra q;
  Configurar(q);
  std::vector<std::string> visto;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    q.IniciarBloco();
    // This save point belongs to the caller. If the look-ahead replaced it, the restore below
    // would land on another row.
    ds.SetSavePoint();
    const int recNo = ds.RecNo();
    visto.push_back(std::string(q.VaiQuebrar() ? "V" : "-") + std::to_string(q.NivelQuebra()));
    EXPECT_EQ(ds.RecNo(), recNo);
    // Looking past the last row must not leave the data set at its end, since that row is still
    // being processed.
    EXPECT_FALSE(ds.Eof());
    ds.Last();
    ds.RestoreSavePoint();
    EXPECT_EQ(ds.RecNo(), recNo);
    q.FinalizarBloco();
    // The level foreseen before the slash has to equal the one FinalizarBloco really closed, after
    // it.
    visto.back() += "/" + std::to_string(q.NivelQuebra());
    EXPECT_EQ(ds.RecNo(), recNo);
  }
  EXPECT_FALSE(ds.Eof() && ds.RecNo() != ds.RecordCount());
  // NivelQuebra: 3 levels, so 3 means "none closes".
  EXPECT_EQ(visto, (std::vector<std::string>{"-3/3", "V2/2", "V1/1", "V0/0", "V0/0"}));
}

TEST_F(QuebraTest, ReportWrittenFirstTotalReplacesAbsentField) {
  // A report without the value column hands an absent field and keeps its own
  // running sums per level, writing them before the totals print.
  TkQuebra q;
  // The event also accepts a handler without the row count.
  q.OnTotalQuebra = [this, &q](const std::string& titulo, bool, const rtl::TkDoubleArray& t) {
    log.push_back(std::to_string(q.NivelAtual()) + titulo + "=" + Totais(t));
  };
  // The null field still reserves a total, which stays at 0 until the report writes to it.
  q.AddTotalizador(nullptr);
  q.AddQuebra("E", &ds.FieldByName("CodigoEmpresa"));
  q.AddQuebra("F", &ds.FieldByName("CodigoEstab"));
  q.AddQuebra("C", &ds.FieldByName("CodigoFuncContr"));
  double proprio[3] = {0, 0, 0};
  for (ds.First(); !ds.Eof(); ds.Next()) {
    q.IniciarBloco();
    EXPECT_EQ(q.GetQuebra(0).Totais, rtl::TkDoubleArray{0.0});
    // Doubling the values tells these sums from any the engine could have made: employee 10 gives
    // 2 * (50 + 100) = 300.
    for (double& p : proprio) p += 2 * ds.FieldByName("Valor").AsFloat();
    // NivelQuebra is asked before VaiQuebrar, so it must know the closing level right after
    // IniciarBloco. When none closes it gives 3, and the loop, starting at 2, writes nothing.
    for (int i = q.TotalQuebras() - 1; i >= q.NivelQuebra(); --i) q.GetQuebra(i).Totais[0] = proprio[i];
    if (q.VaiQuebrar()) q.FinalizarBloco();
    // Only the closed levels restart. After row 100 the employee's sum returns to 0, while the
    // establishment's goes on from 300 to 350.
    if (q.Quebrou())
      for (int j = q.TotalQuebras() - 1; j >= q.NivelQuebra(); --j) proprio[j] = 0;
  }
  EXPECT_EQ(log, (std::vector<std::string>{"2C=300", "2C=50", "1F=350", "2C=20", "1F=20", "0E=370",
                                           "2C=10", "1F=10", "0E=10"}));
  // With three levels the valid indexes are 0 to 2.
  EXPECT_THROW(q.GetQuebra(3), rtl::Exception);
}

TEST_F(QuebraTest, PrintCabecalhoInsideTotalShowsClosingLevelAndAboveWithStoredTexts) {
  TkQuebra q;
  Configurar(q);
  int chamadas = 0;
  // A fourth level on the value itself, so each row opens it; the counter shows how often its
  // caption is computed.
  q.AddQuebra("Extra", &ds.FieldByName("Valor"), [&] {
    ++chamadas;
    return std::string("x");
  });
  q.OnTotalQuebra = [this, &q](const std::string& titulo, bool, const rtl::TkDoubleArray&) {
    if (titulo != "Filial") return;
    log.push_back("T" + std::to_string(q.NivelAtual()));
    // Printing visits other levels and must put NivelAtual back to 1, which the next entry checks.
    q.PrintCabecalho();
    log.push_back("after " + std::to_string(q.NivelAtual()));
  };
  // The log is emptied at each row, so only the events of establishment 1's last row remain when
  // the loop ends.
  for (ds.First(); ds.FieldByName("CodigoEstab").AsInteger() != 2; ds.Next()) {
    log.clear();
    q.IniciarBloco();
    q.FinalizarBloco();
  }
  // Row (1,1,11,25): Extra, Empregado and Filial close; inside Filial's total
  // only the company (no caption) and Filial are open.
  EXPECT_EQ(log, (std::vector<std::string>{"H2     Func 11", "H3 x", "T1", "H1   Filial 1", "after 1"}));
  // One call for each of the rows 50, 100 and 25; the headers shown again inside the total used
  // the stored texts.
  EXPECT_EQ(chamadas, 3);
  // Between blocks every open level is shown again, innermost last.
  q.IniciarBloco();
  log.clear();
  q.PrintCabecalho();
  EXPECT_EQ(log, (std::vector<std::string>{"H1   Filial 2", "H2     Func 20", "H3 x"}));
  EXPECT_EQ(q.NivelAtual(), 3);
  // Only IniciarBloco added a call; PrintCabecalho repeated the stored caption.
  EXPECT_EQ(chamadas, 4);
}

TEST_F(QuebraTest, SkippedFinalizarClosesPendingGroupBeforeNextHeaders) {
  TkQuebra q;
  Configurar(q);
  for (ds.First(); !ds.Eof(); ds.Next()) {
    // The row is added to the totals here and not in FinalizarBloco: row 100 never reaches the
    // latter, yet employee 10 closes with 150 over 2 rows.
    q.IniciarBloco();
    // Only the rows of value 50 and 10 are "printed" and finalised: the
    // last rows of employee 10 and of establishment 1 skip FinalizarBloco.
    const double v = ds.FieldByName("Valor").AsFloat();
    if (v == 50 || v == 10) q.FinalizarBloco();
  }
  // Row 25 skipped its FinalizarBloco: Filial 1 closes when Filial 2 opens.
  const std::vector<std::string> esperado = {
      "H1   Filial 1", "H2     Func 10", "T2 Empregado 150 n2", "H2     Func 11",
      "T2 Empregado 25 n1", "T1 Filial 175 n3", "H1   Filial 2", "H2     Func 20",
      "T2 Empregado 10 n1", "T1 Filial 10 n1", "T0 Empresa P 185 n4", "H1   Filial 1",
      "H2     Func 30"};
  // Filial 1, closed late by the next IniciarBloco, carries no page flag, while Empresa, closed by
  // FinalizarBloco, does. Company 2 has no totals because its only row is not finalised and no row
  // comes after it.
  EXPECT_EQ(log, esperado);
}

TEST_F(QuebraTest, CutLevelGroupsByLeadingCodeParts) {
  Db::TkClientDataSet org;
  org.FieldDefs().Add("ClassifOrgan", Db::ftString, 20);
  org.CreateDataSet();
  for (const char* c : {"01.02.03", "01.02.04", "01.03.01", "02"}) org.AppendRecord({Variant(c)});
  org.SetIndexFieldNames("ClassifOrgan");
  TkQuebra q;
  q.OnTotalQuebra = [this](const std::string&, bool, const rtl::TkDoubleArray&, int n) {
    log.push_back(std::to_string(n));
  };
  // The 2 compares just the first two dotted parts: 01.02.03 and 01.02.04 share 01.02 and count 2,
  // while 01.03.01 and the shorter 02 count 1 each.
  q.AddQuebra("Organograma", &org.FieldByName("ClassifOrgan"), nullptr, nullptr, 2);
  for (org.First(); !org.Eof(); org.Next()) {
    q.IniciarBloco();
    q.FinalizarBloco();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"2", "1", "1"}));
}

TEST_F(QuebraTest, PageFieldDeeperThanLevelsAsksPageWithoutEvents) {
  TkQuebra q;
  q.OnTotalQuebra = [this](const std::string& t, bool, const rtl::TkDoubleArray&) { log.push_back(t); };
  q.AddQuebra("Empresa", &ds.FieldByName("CodigoEmpresa"));
  // The employee is not a level here, so a change of employee closes nothing and raises no event.
  q.SetFieldQuebraPagina(&ds.FieldByName("CodigoFuncContr"));
  std::string paginas;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    q.IniciarBloco();
    q.FinalizarBloco();
    // The caller learns of such a page only by asking: rows 100 and 25 give P although the company
    // goes on.
    paginas += q.QuebrarPagina() ? "P" : "-";
  }
  EXPECT_EQ(paginas, "-PPP-");
  EXPECT_EQ(log, (std::vector<std::string>{"Empresa", "Empresa"}));
}

}  // namespace
