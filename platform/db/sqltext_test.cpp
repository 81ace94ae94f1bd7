/*
 * Checks the functions that turn SQL text, and the selections users type, into text a database
 * connection accepts. Nearly every test feeds literal text to one function and compares the whole
 * result, so spacing, letter case and parentheses in the expected strings are part of what is
 * checked. The tests follow a statement's parts: markers and escape clauses, ORDER BY and WHERE,
 * the selection filters in written and bound form, and finally the short description of a
 * statement used in messages. No test opens a database, and refusals are expected as exceptions.
 */
#include <gtest/gtest.h>

#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "db/SqlText.h"

using krw::db::ReescreverMarcadores;

// Nomes has one entry per distinct marker, while Ocorrencias has one entry per question mark,
// holding an index into Nomes. Here :pB, :pA, :PA, :pb give 0, 1, 1, 0, so two values fill four
// positions. Marker-like text inside comments, literals and quoted identifiers must come through
// unchanged and add no name.
TEST(Marcadores, RepeatedNameBoundOnceInOrderOfFirstAppearanceIgnoringCase) {
  auto m = ReescreverMarcadores(
      "select * from T where B = :pB and (A = :pA or A2 = :PA) and C = :pb -- :pIgnored\n"
      " and D = ':pNot' and /* :pNo */ E = \":pName\"");
  EXPECT_EQ(m.Sql,
            "select * from T where B = ? and (A = ? or A2 = ?) and C = ? -- :pIgnored\n"
            " and D = ':pNot' and /* :pNo */ E = \":pName\"");
  EXPECT_EQ(m.Nomes, (std::vector<std::string>{"PB", "PA"}));
  EXPECT_EQ(m.Ocorrencias, (std::vector<size_t>{0, 1, 1, 0}));
}

// The doubled quote in 'it''s :x' does not close the literal. If it did, :x would be taken for a
// marker and the names would number more than one.
TEST(Marcadores, QuotedTextWithEscapedQuoteAndTimesAreNotMarkers) {
  auto m = ReescreverMarcadores("select 'it''s :x', '10:30' from T where A = :a");
  EXPECT_EQ(m.Sql, "select 'it''s :x', '10:30' from T where A = ?");
  EXPECT_EQ(m.Nomes.size(), 1u);
}

// The kind picks the dialect: 0 expects DATEADD and COALESCE, 1 expects ADD_MONTHS and NVL, 3
// expects DATEPART and ISNULL. Clauses nested in an argument are translated too, as with the
// IFNULL inside TIMESTAMPADD. Braces inside a quoted literal are data and stay as written.
TEST(PegarSQL, EscapeClausesPerConnectionKind) {
  struct Case {
    const char* in;
    int kind;
    const char* out;
  } cases[] = {
      {"{extract(year, X)}", 0, "EXTRACT(YEAR FROM X)"},
      {"{TIMESTAMPADD(DAY, 5, X)}", 0, "DATEADD(DAY, 5, X)"},
      {"{TIMESTAMPADD('DAY', {IFNULL(A.Dias, 0)} , (A.DataAfast))}", 0, "DATEADD(DAY, COALESCE(A.Dias, 0), (A.DataAfast))"},
      {"{TIMESTAMPADD(DAY, - {EXTRACT(DAY, R.D)} + 1, R.D)}", 0, "DATEADD(DAY, - EXTRACT(DAY FROM R.D) + 1, R.D)"},
      {"{fn IFNULL(a, b)}", 0, "COALESCE(a, b)"},
      {"{TIMESTAMPADD(MONTH, (IDADE * 12), D.DATANASC)}", 1, "ADD_MONTHS(D.DATANASC, (IDADE * 12))"},
      {"{TIMESTAMPADD(DAY, 1, X)}", 1, "(X + (1))"},
      {"{IFNULL(a, b)}", 1, "NVL(a, b)"},
      {"{EXTRACT(MONTH, X)}", 3, "DATEPART(MONTH, X)"},
      {"{IFNULL(a, b)}", 3, "ISNULL(a, b)"},
      {"select '{not a clause}' from T", 0, "select '{not a clause}' from T"},
  };
  for (const auto& c : cases) EXPECT_EQ(Kutildb::PegarSQL(c.in, c.kind), c.out) << c.in;
  // An unknown unit, an unknown function and a clause without its closing brace must raise,
  // instead of passing on SQL that is only partly translated.
  EXPECT_THROW(Kutildb::PegarSQL("{TIMESTAMPADD(FORTNIGHT, 1, X)}", 0), rtl::Exception);
  EXPECT_THROW(Kutildb::PegarSQL("{NOSUCH(1)}", 0), rtl::Exception);
  EXPECT_THROW(Kutildb::PegarSQL("{EXTRACT(DAY, X)", 0), rtl::Exception);
}

// The competence expressions and the kind column of the union-contribution
// histories: substr becomes SUBSTRING, lower-case extracts translate, and
// names that only contain "substr" or quoted texts are left alone.
TEST(PegarSQL, SubstrAndLowerCaseExtractForFirebird) {
  // With two arguments the FOR part is left out, and nested calls are rewritten at each level,
  // including an extract used as the start position. Kind 1 keeps substr exactly as written.
  struct Case {
    const char* in;
    int kind;
    const char* out;
  } cases[] = {
      {"cast(substr(E.CodigoEstrut, 7, 8) as integer) gcTipoGRCS", 0,
       "cast(SUBSTRING(E.CodigoEstrut FROM 7 FOR 8) as integer) gcTipoGRCS"},
      {"SUBSTR ( A , 2 )", 0, "SUBSTRING(A FROM 2)"},
      {"substr(substr(X, 1, 5), {extract(month, D)}, 2)", 0, "SUBSTRING(SUBSTRING(X FROM 1 FOR 5) FROM EXTRACT(MONTH FROM D) FOR 2)"},
      {"select MYSUBSTR(A), A.SUBSTRX, 'substr(a, 1, 2)' from T", 0,
       "select MYSUBSTR(A), A.SUBSTRX, 'substr(a, 1, 2)' from T"},
      {"substr(E.CodigoEstrut, 7, 8)", 1, "substr(E.CodigoEstrut, 7, 8)"},
      {"case R.TipoRescisao when 1 then  {TIMESTAMPADD(DAY, - {EXTRACT(DAY, R.DataResc)} + 1, R.DataResc)} else  "
       "{TIMESTAMPADD(DAY, - {EXTRACT(DAY, R.DataPgtoResc)} + 1, R.DataPgtoResc)} end ",
       0,
       "case R.TipoRescisao when 1 then  DATEADD(DAY, - EXTRACT(DAY FROM R.DataResc) + 1, R.DataResc) else  "
       "DATEADD(DAY, - EXTRACT(DAY FROM R.DataPgtoResc) + 1, R.DataPgtoResc) end "},
      {"cast((cast({extract(year, R.DataResc)} as varchar(4))) || '-' ||cast({extract(month, R.DataResc)} as "
       "varchar(2)) || '-' || '01' as date)",
       0,
       "cast((cast(EXTRACT(YEAR FROM R.DataResc) as varchar(4))) || '-' ||cast(EXTRACT(MONTH FROM R.DataResc) as "
       "varchar(2)) || '-' || '01' as date)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Kutildb::PegarSQL(c.in, c.kind), c.out) << c.in;
  // An unclosed call and a call without a start position are errors, since neither can be written
  // in the FROM form.
  EXPECT_THROW(Kutildb::PegarSQL("substr(A, 1, 2", 0), rtl::Exception);
  EXPECT_THROW(Kutildb::PegarSQL("substr(A)", 0), rtl::Exception);
}

// The ORDER BY inside the subselect must not be taken for the statement's own. A column loses its
// table alias and is upper-cased, a position is kept as "#2", and "nulls last" does not become
// part of the name.
TEST(OrderBy, ColumnsPositionsAndDirectionOfTheOutermostClause) {
  auto items = krw::db::ColunasOrderBy(
      "select A, (select max(x) from Y order by z) from T order by E.CodigoEmpresa, 2 desc, F.Nome nulls last");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Coluna, "CODIGOEMPRESA");
  EXPECT_EQ(items[1].Coluna, "#2");
  EXPECT_TRUE(items[1].Desc);
  EXPECT_EQ(items[2].Coluna, "NOME");
  // An expression ends the usable prefix.
  EXPECT_EQ(krw::db::ColunasOrderBy("select * from T order by A, upper(B), C").size(), 1u);
  EXPECT_TRUE(krw::db::ColunasOrderBy("select * from T").empty());
}

// A condition may hold balanced parentheses, value lists and doubled quotes. What could end it or
// reach beyond it is refused: a semicolon, a comment, an open literal, a subselect, a UNION or an
// unbalanced parenthesis. "A = 1)" matters because it would close a parenthesis opened by the
// surrounding statement.
TEST(ValidarWhere, AcceptsCallerConditionsAndRefusesInjection) {
  for (const char* ok : {"CODIGOEMPRESA = 1 AND CODIGOESTAB = 2", "E.NOME = 'D''Ávila'",
                         "DATAINICIAL <= '2024-01-31' and (X is null or X in (1, 2))", ""})
    EXPECT_NO_THROW(krw::db::ValidarWhere(ok)) << ok;
  for (const char* bad : {"1=1; DROP TABLE EMPRESA", "A = 1 -- comment", "A = 1 /* x */", "A = 'open",
                          "A IN (SELECT B FROM C)", "A = 1 UNION SELECT 1", "(A = 1", "A = 1)"})
    EXPECT_THROW(krw::db::ValidarWhere(bad), rtl::Exception) << bad;
}

// Type 1 writes codes bare and type 2 writes them as quoted texts. Single codes are gathered into
// one IN list ahead of the intervals, so "1;3..5;9" gives IN (1,9) OR BETWEEN 3 AND 5. The outer
// parentheses keep that OR together once the condition is joined with AND. Items left empty by
// extra semicolons are dropped, and a quote inside a text is doubled so that it cannot end the
// literal.
TEST(FilterInterval, GrammarOfSelections) {
  using Kutilinclusao::FilterInterval;
  struct Case {
    const char* sel;
    int type;
    bool withAnd;
    const char* out;
  } cases[] = {
      {"", 1, true, ""},
      {"   ", 1, false, ""},
      {"5", 1, false, "(C = 5)"},
      {" 1; 2 ;3 ", 1, false, "(C IN (1,2,3))"},
      {"1..5", 1, true, " AND (C BETWEEN 1 AND 5)"},
      {"1;3..5;9", 1, false, "(C IN (1,9) OR C BETWEEN 3 AND 5)"},
      {"1;;2;", 1, false, "(C IN (1,2))"},
      {"01.02", 2, false, "(C = '01.02')"},
      {"01..02.01", 2, false, "(C BETWEEN '01' AND '02.01')"},
      {"O'Brien", 2, false, "(C = 'O''Brien')"},
      {"2) OR (1=1", 2, false, "(C = '2) OR (1=1')"},
      {"x' OR '1'='1", 2, false, "(C = 'x'' OR ''1''=''1')"},
      {"a -- b", 2, false, "(C = 'a -- b')"},
  };
  for (const auto& c : cases) EXPECT_EQ(FilterInterval("C", c.sel, c.type, c.withAnd, 0), c.out) << c.sel;
  EXPECT_EQ(FilterInterval(std::vector<std::string>{"X.CODIGOESTAB"}, "7", std::vector<int>{1}, true, 1),
            " AND (X.CODIGOESTAB = 7)");
}

// The bound form: the same condition with markers, the codes as values under
// their names (texts with their quotes undone), refusing what the written
// form refuses; two selections of one shape give one text.
TEST(FilterInterval, BoundFormMarksEveryCodeAndKeepsItsValue) {
  using Kutilinclusao::FilterIntervalBound;
  // The vector starts with another parameter's value, to show that the codes are appended and what
  // the caller already bound is kept.
  std::vector<std::pair<std::string, rtl::Variant>> v{{"pData", rtl::Variant(1)}};
  EXPECT_EQ(FilterIntervalBound("C", "1;3..5;9", 1, true, "pSel", v),
            " AND (C IN (:pSel_1,:pSel_4) OR C BETWEEN :pSel_2 AND :pSel_3)");
  // One earlier value plus four codes. Numbers follow the order in the selection, not in the
  // condition: 9 is the fourth code, so pSel_4 appears in the IN list before pSel_2 and pSel_3.
  ASSERT_EQ(v.size(), 5u);
  const std::pair<const char*, int64_t> esperados[] = {{"pSel_1", 1}, {"pSel_2", 3}, {"pSel_3", 5}, {"pSel_4", 9}};
  // The offset of one skips pData, which stays first.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i + 1].first, esperados[i].first);
    EXPECT_EQ(v[i + 1].second.AsInt64(), esperados[i].second);
  }
  v.clear();
  // A bound value travels outside the SQL text, so its quote is not doubled as it is in the
  // written form.
  EXPECT_EQ(FilterIntervalBound("C", "O'Brien", 2, false, "pNome", v), "(C = :pNome_1)");
  EXPECT_EQ(v.at(0).second.AsString(), "O'Brien");
  std::vector<std::pair<std::string, rtl::Variant>> a, b;
  EXPECT_EQ(FilterIntervalBound("C", "7", 1, true, "p", a), FilterIntervalBound("C", "1234", 1, true, "p", b));
  EXPECT_EQ(FilterIntervalBound("C", " ", 1, true, "p", a), "");
  EXPECT_THROW(FilterIntervalBound("C", "1 OR 1=1", 1, true, "p", a), Kutilinclusao::EFiltroInvalido);
  // The marker prefix goes into the SQL text as well, so it has to be a plain name.
  EXPECT_THROW(FilterIntervalBound("C", "1", 1, true, "p; DROP", a), Kutilinclusao::EFiltroInvalido);
}

// Number selections take only whole codes and complete two-ended intervals. One bad item refuses
// the whole selection, as in "1;2;x", and the twenty-digit code is larger than a signed 64-bit
// integer can hold.
TEST(FilterInterval, RefusesAnythingButWellFormedSelectionsNamingTheText) {
  using Kutilinclusao::EFiltroInvalido;
  using Kutilinclusao::FilterInterval;
  for (const char* bad : {"1;2) OR (1=1", "1 OR 1=1", "1--", "1/*", "'1'", "1..2..3", "..5", "5..", "1.5", "abc",
                          "1;2;x", "12345678901234567890"}) {
    try {
      // Reaching the line after this call means that nothing was thrown, so the failure is
      // recorded there by hand together with the accepted text.
      FilterInterval("C", bad, 1, true, 0);
      ADD_FAILURE() << "accepted " << bad;
    } catch (const EFiltroInvalido& e) {
      // The message must quote the complete selection, so that the user can recognise what was
      // typed.
      EXPECT_NE(std::string(e.Message()).find(bad), std::string::npos) << e.Message();
    }
  }
  // Texts accept more than numbers do, but not a line break. An oversized selection, a column that
  // is not a plain name and an unknown type are refused as well.
  EXPECT_THROW(FilterInterval("C", "a\nb", 2, false, 0), EFiltroInvalido);
  EXPECT_THROW(FilterInterval("C", std::string(40000, '1'), 1, false, 0), EFiltroInvalido);
  EXPECT_THROW(FilterInterval("C; DROP", "1", 1, false, 0), EFiltroInvalido);
  EXPECT_THROW(FilterInterval("C", "1", 3, false, 0), EFiltroInvalido);
}

TEST(FilterInterval, LongListsAreSplitIntoInListsTheServerAccepts) {
  std::string sel;
  // The loop leaves a semicolon after the last code, which adds no item.
  for (int i = 1; i <= 2500; ++i) sel += std::to_string(i) + ";";
  std::string cond = Kutilinclusao::FilterInterval("C", sel, 1, false, 0);
  size_t lists = 0;
  for (size_t p = cond.find("C IN ("); p != std::string::npos; p = cond.find("C IN (", p + 1)) ++lists;
  EXPECT_EQ(lists, 3u);
}

// A value is selected as the condition would select it: codes and
// intervals of numbers, texts trailing blanks aside; null never, an empty
// selection always; a bad selection refused alike.
TEST(FilterInterval, ValueInSelectionAsTheConditionFindsIt) {
  using Kutilinclusao::ValorNaSelecao;
  // Texts compare as texts: "02.01.03" lies between "02.01" and "02.02", while "02.01" is not
  // selected by "02". Trailing blanks are ignored but a leading blank counts, so " 02" does not
  // match "02".
  const struct {
    rtl::Variant valor;
    const char* selecao;
    int tipo;
    bool na;
  } casos[] = {{3, "1;3..5;9", 1, true},   {6, "1;3..5;9", 1, false},  {9, "1;3..5;9", 1, true},
               {-2, "-3..-1", 1, true},    {rtl::Variant::Null(), "1", 1, false}, {7, " ", 1, true},
               {"02.01  ", "02.01", 2, true}, {"02.01", "02", 2, false}, {"02.01.03", "02.01..02.02", 2, true},
               {" 02", "02", 2, false}};
  for (const auto& c : casos) EXPECT_EQ(ValorNaSelecao(c.valor, c.selecao, c.tipo), c.na) << c.selecao;
  EXPECT_THROW(ValorNaSelecao(1, "1 OR 1=1", 1), Kutilinclusao::EFiltroInvalido);
  // An interval whose start is greater than its end is an error here, not an empty result.
  EXPECT_THROW(ValorNaSelecao(1, "5..1", 1), Kutilinclusao::EFiltroInvalido);
}

// A message names what a statement was for, never its text.
TEST(FinalidadeComando, NamesTheFirstTableOrTheStatementsKind) {
  using krw::db::FinalidadeComando;
  // Table names inside comments and literals are skipped, and the name found is given in upper
  // case. With a subselect or a WITH clause, the first table in the text counts, not the outer
  // query's source. Statements of no recognised kind get the general description.
  const struct {
    const char* sql;
    const char* finalidade;
  } casos[] = {
      {"SELECT E.NOMEEMPRESA FROM EMPRESA E WHERE E.CODIGOEMPRESA = :p", "leitura de EMPRESA"},
      {"select x from (select a from FUNCCONTR) d join CARGO c on 1=1", "leitura de FUNCCONTR"},
      {"/* FROM NADA */ select 'from X' as t, a from \"DebitoGPS\" -- from Y", "leitura de DEBITOGPS"},
      {"with r as (select 1 n from RDB$DATABASE) select n from r", "leitura de RDB$DATABASE"},
      {"insert into AUDITORIA (A) values (1)", "gravação em AUDITORIA"},
      {"update FUNCCONTR set A = 1", "alteração de FUNCCONTR"},
      {"delete from EVENTOCALC where 1=0", "exclusão em EVENTOCALC"},
      {"execute procedure SP_CALCULAR 1", "execução de SP_CALCULAR"},
      {"commit", "comando do banco de dados"},
      {"", "comando do banco de dados"},
  };
  for (const auto& c : casos) EXPECT_EQ(FinalidadeComando(c.sql), c.finalidade) << c.sql;
}
