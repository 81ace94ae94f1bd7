/*
 * Pins down the results of the Kutil helpers for numbers, texts, variants, dates, worked minutes,
 * and SQL and filter literals. The tests share no state, so they can run in any order. Larger sets
 * of cases sit in local tables walked by a loop, where SCOPED_TRACE names the failing row. The
 * last test goes one step further: it feeds the filter literals to an in-memory dataset and counts
 * the rows they select.
 */
#include "payroll/Kutil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/DateUtils.h"
#include "rtl/Exception.h"

namespace {

using rtl::EncodeDate;
using rtl::Variant;

// A zero divisor has a defined result, even for 0/0, where plain double division would give
// infinity or NaN and carry it into later sums.
TEST(KutilNumeros, DividirGivesZeroOnAZeroDivisor) {
  EXPECT_DOUBLE_EQ(Kutil::Dividir(10, 4), 2.5);
  EXPECT_DOUBLE_EQ(Kutil::Dividir(10, 0), 0);
  EXPECT_DOUBLE_EQ(Kutil::Dividir(0, 0), 0);
}

// Many of these inputs have no exact binary form: 1.005 is stored slightly below itself, so
// rounding the stored value would give 1.00, while 1.01 is expected.
TEST(KutilNumeros, RoundingAndCuttingWorkOnTheDecimalValue) {
  struct {
    double v;
    // Rounding takes halves away from zero (-1.005 gives -1.01) and cutting goes towards zero
    // (-1.159 gives -1.15). The cut also forgives binary noise: 1.15 * 100 falls just under 115 in
    // doubles, yet 1.15 must stay 1.15.
    double arredondado, cortado;
  } casos[] = {
      {10.004, 10.00, 10.00}, {10.012, 10.01, 10.01}, {1.005, 1.01, 1.00},  {2.675, 2.68, 2.67},
      {-1.005, -1.01, -1.00}, {1.15, 1.15, 1.15},     {1.159, 1.16, 1.15},  {-1.159, -1.16, -1.15},
      {0.1 + 0.2, 0.30, 0.30}, {2.9999999999999996, 3.00, 3.00},            {0.004, 0.00, 0.00},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.v);
    EXPECT_DOUBLE_EQ(Kutil::RoundValor(c.v, 2), c.arredondado);
    EXPECT_DOUBLE_EQ(Kutil::TruncateValor(c.v, 2), c.cortado);
    // Despite its name, this one has to agree with the cut and not with the rounding: 1.159 gives
    // 1.15.
    EXPECT_DOUBLE_EQ(Kutil::RoundValorTruncate(c.v, 2), c.cortado);
  }
  EXPECT_DOUBLE_EQ(Kutil::TruncateValor(123.456, 0), 123);
}

// Three shares of 10.004 printed rounded, the last one carrying what the
// rounding took off the others: 10,00 / 10,00 / 10,01, total 30,01.
TEST(KutilNumeros, RoundingCorrectionSplitHolds) {
  std::vector<double> partes;
  double tirado = 0;
  // Each of the two shares prints as 10.00 and leaves 0.004, so tirado reaches about 0.008 and the
  // last share rounds 10.012 to 10.01.
  for (int i = 0; i < 2; ++i) {
    partes.push_back(Kutil::RoundValor(10.004, 2));
    tirado += 10.004 - partes.back();
  }
  partes.push_back(Kutil::RoundValor(10.004 + tirado, 2));
  // Comparing vectors uses exact double equality, so RoundValor must return the very double that
  // the literal 10.01 denotes.
  EXPECT_EQ(partes, (std::vector<double>{10.00, 10.00, 10.01}));
  EXPECT_DOUBLE_EQ(Kutil::RoundValor(10.004 * 3, 2), partes[0] + partes[1] + partes[2]);
  EXPECT_DOUBLE_EQ(Kutil::RoundValor(10.004 * 3, 2), 30.01);
}

TEST(KutilTextos, InStrArrayComparesWholeTextsIgnoringCase) {
  EXPECT_TRUE(Kutil::InStrArray("pCodigoMoeda", {"pLote", "pCodigomoeda"}));
  EXPECT_TRUE(Kutil::InStrArray("97.02.01", std::vector<std::string>{"97.02.03", "97.02.01"}));
  // A partial code must fail in both directions, as list item and as searched text; a substring
  // search would accept one of them.
  EXPECT_FALSE(Kutil::InStrArray("97.02.01", {"97.02"}));
  EXPECT_FALSE(Kutil::InStrArray("97.02", {"97.02.01"}));
  EXPECT_FALSE(Kutil::InStrArray("x", {}));
}

TEST(KutilTextos, PaddingCountsCharactersAndNeverCuts) {
  EXPECT_EQ(Kutil::PreencherEsquerda("7", 3, "0"), "007");
  EXPECT_EQ(Kutil::PreencherEsquerda("-3", 2, "0"), "-3");
  // "ção" has three characters but five UTF-8 bytes, so counting bytes would find the width
  // already reached and add nothing.
  EXPECT_EQ(Kutil::PreencherEsquerda("ção", 5, " "), "  ção");
  EXPECT_EQ(Kutil::PreencherEsquerda("12345", 3, "0"), "12345");
  EXPECT_EQ(Kutil::PreencherDireita("ab", 4, "*"), "ab**");
  // An empty filler falls back to a space; repeating an empty text could never reach the width.
  EXPECT_EQ(Kutil::PreencherDireita("ab", 4, ""), "ab  ");
}

TEST(KutilTextos, SymbolsSpacesAndAccents) {
  // The space goes between characters, not bytes: splitting the two bytes of "Ç" would leave
  // invalid UTF-8.
  EXPECT_EQ(Kutil::InsereEspaco("AÇÃO"), "A Ç Ã O");
  EXPECT_EQ(Kutil::InsereEspaco(""), "");
  // With 0 as the second argument, accented letters, digits and spaces stay, while the apostrophe,
  // hyphen, comma and "º" go. With 2, as in the next case, the punctuation of a document number
  // goes; 1 is refused with an exception.
  EXPECT_EQ(Kutil::ExcluiSimb("José d'Ávila-Souza, nº 5", 0, 0, 0, ' '), "José dÁvilaSouza n 5");
  EXPECT_EQ(Kutil::ExcluiSimb("123.456.789-09", 2, 0, 0, ' '), "12345678909");
  EXPECT_THROW(Kutil::ExcluiSimb("x", 1, 0, 0, ' '), rtl::Exception);
  EXPECT_EQ(Kutil::LimparAcentuacao("Ação São João ÇÑÜ àéîõú"), "Acao Sao Joao CNU aeiou");
  // Characters with no unaccented letter behind them pass through unchanged instead of being
  // dropped.
  EXPECT_EQ(Kutil::LimparAcentuacao("R$ 10 € ×"), "R$ 10 € ×");
  EXPECT_EQ(Kutil::LimparStrToInteger("123.456-7"), "1234567");
  // A text without digits gives the default, "0" unless the caller passes another, so the result
  // can still be read as a number.
  EXPECT_EQ(Kutil::LimparStrToInteger("abc"), "0");
  EXPECT_EQ(Kutil::LimparStrToInteger("", "9"), "9");
}

TEST(KutilTextos, WrapSplitAndOptionalText) {
  EXPECT_EQ(Kutil::WordWrapString("aaa bbb ccc", 7), "aaa bbb\r\nccc");
  // A word longer than the width is cut at the width: ten letters at width 4 give pieces of 4, 4
  // and 2.
  EXPECT_EQ(Kutil::WordWrapString("abcdefghij", 4), "abcd\r\nefgh\r\nij");
  EXPECT_EQ(Kutil::WordWrapString("a\r\nb c", 10), "a\r\nb c");
  EXPECT_EQ(Kutil::WordWrapString("ação ação", 4), "ação\r\nação");
  // A separator at the end yields a last empty item, but an empty text yields no items at all.
  // Code that indexes the first item must allow for that.
  EXPECT_EQ(Kutil::StrToStrArray("a\r\nb\r\n", "\r\n"), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(Kutil::StrToStrArray("abc", "|"), (std::vector<std::string>{"abc"}));
  EXPECT_TRUE(Kutil::StrToStrArray("", "|").empty());
  // The prefix appears only when the middle text holds more than blanks, so an absent condition
  // leaves no dangling "where".
  EXPECT_EQ(Kutil::TemDados(" where ", "X = 1", ""), " where X = 1");
  EXPECT_EQ(Kutil::TemDados(" where ", "  ", ""), "");
}

TEST(KutilVariants, DefaultsForWhatDoesNotConvert) {
  EXPECT_EQ(Kutil::VarToIntDef(Variant::Null(), 7), 7);
  EXPECT_EQ(Kutil::VarToIntDef(Variant(), 7), 7);
  EXPECT_EQ(Kutil::VarToIntDef(" 12 ", 0), 12);
  EXPECT_EQ(Kutil::VarToIntDef("abc", 1), 1);
  // Fractions are cut, not rounded: 3.9 gives 3.
  EXPECT_EQ(Kutil::VarToIntDef(3.9, 0), 3);
  EXPECT_EQ(Kutil::VarToIntDef(true, 0), 1);
  const rtl::TDateTime d = EncodeDate(2024, 3, 15);
  EXPECT_EQ(Kutil::VarToDateTimeDef(Variant::Null(), 0).Val, 0);
  // Date texts are read day first, and what cannot be read gives the default instead of an
  // exception.
  EXPECT_EQ(Kutil::VarToDateTimeDef("15/03/2024", 0).Val, d.Val);
  EXPECT_EQ(Kutil::VarToDateTimeDef("xx", 1).Val, 1);
  EXPECT_EQ(Kutil::VarToDateTimeDef(Variant(d), 0).Val, d.Val);
}

TEST(KutilDatas, TimeStampAddClampsMonths) {
  using Kutil::TimeStampAdd;
  // February has no 31st, so the result falls back to its last day: the 29th in 2024, the 28th in
  // 2023. Without the clamp the date would spill into March.
  EXPECT_EQ(TimeStampAdd(Kutil::tsiMonth, 1, EncodeDate(2024, 1, 31)).Val, EncodeDate(2024, 2, 29).Val);
  EXPECT_EQ(TimeStampAdd(Kutil::tsiMonth, 1, EncodeDate(2023, 1, 31)).Val, EncodeDate(2023, 2, 28).Val);
  EXPECT_EQ(TimeStampAdd(Kutil::tsiMonth, -1, EncodeDate(2024, 3, 31)).Val, EncodeDate(2024, 2, 29).Val);
  EXPECT_EQ(TimeStampAdd(Kutil::tsiYear, 1, EncodeDate(2024, 2, 29)).Val, EncodeDate(2025, 2, 28).Val);
  // Unit 4 counts days here: 25 February plus 10 passes the leap day and lands on 6 March.
  EXPECT_EQ(TimeStampAdd(4, 10, EncodeDate(2024, 2, 25)).Val, EncodeDate(2024, 3, 6).Val);
  // The fraction of a TDateTime is the time of day, so noon (0.5) must survive a change of month.
  EXPECT_DOUBLE_EQ(TimeStampAdd(Kutil::tsiMonth, 1, EncodeDate(2024, 1, 10) + 0.5).Val,
                   EncodeDate(2024, 2, 10) + 0.5);
  EXPECT_THROW(TimeStampAdd(99, 1, EncodeDate(2024, 1, 1)), rtl::Exception);
}

// A month is complete once the clamped date is reached: from 31 January, 29 February 2024 counts
// as 1 and the 28th as 0. Days are elapsed 24-hour spans, not calendar changes: 18:00 to 12:00 the
// next day counts as 0.
TEST(KutilDatas, TimeStampDiffCountsWholeUnitsAcrossMonthEnds) {
  using Kutil::TimeStampDiff;
  struct {
    int unidade;
    rtl::TDateTime de, ate;
    // The count is signed and cut towards zero: 15 February back to 15 January is -1, back to 16
    // January is 0.
    int64_t esperado;
  } casos[] = {
      {Kutil::tsiMonth, EncodeDate(2024, 1, 31), EncodeDate(2024, 2, 29), 1},
      {Kutil::tsiMonth, EncodeDate(2024, 1, 31), EncodeDate(2024, 2, 28), 0},
      {Kutil::tsiMonth, EncodeDate(2024, 1, 31), rtl::EndOfTheMonth(EncodeDate(2024, 2, 1)), 1},
      {Kutil::tsiMonth, EncodeDate(2024, 1, 15), EncodeDate(2024, 2, 14), 0},
      {Kutil::tsiMonth, EncodeDate(2024, 1, 15), EncodeDate(2024, 2, 15), 1},
      {Kutil::tsiMonth, EncodeDate(2024, 1, 1), rtl::EndOfTheMonth(EncodeDate(2024, 12, 1)), 11},
      {Kutil::tsiMonth, EncodeDate(2023, 12, 1), EncodeDate(2024, 3, 1), 3},
      {Kutil::tsiMonth, EncodeDate(2024, 2, 15), EncodeDate(2024, 1, 15), -1},
      {Kutil::tsiMonth, EncodeDate(2024, 2, 15), EncodeDate(2024, 1, 16), 0},
      {Kutil::tsiYear, EncodeDate(1990, 6, 10), EncodeDate(2024, 6, 9), 33},
      {Kutil::tsiYear, EncodeDate(1990, 6, 10), EncodeDate(2024, 6, 10), 34},
      {Kutil::tsiDay, EncodeDate(2024, 1, 10), rtl::EndOfTheMonth(EncodeDate(2024, 1, 10)), 21},
      {4, EncodeDate(2024, 2, 28), EncodeDate(2024, 3, 1), 2},
      {Kutil::tsiDay, EncodeDate(2024, 3, 1), EncodeDate(2024, 2, 28), -2},
      {Kutil::tsiDay, EncodeDate(2024, 3, 1) + 0.75, EncodeDate(2024, 3, 2) + 0.5, 0},
      {Kutil::tsiHour, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 1) + 0.75, 18},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.unidade) + " " + std::to_string(c.de.Val) + " " + std::to_string(c.ate.Val));
    EXPECT_EQ(TimeStampDiff(c.unidade, c.de, c.ate), c.esperado);
  }
  EXPECT_THROW(TimeStampDiff(42, EncodeDate(2024, 1, 1), EncodeDate(2024, 2, 1)), rtl::Exception);
}

TEST(KutilHoras, ConverteMinutoEmHoraStrPatterns) {
  struct {
    double minutos;
    // %h writes the hour unpadded and %hh with at least two digits. Hours do not wrap at 24, so
    // 6000 minutes print as 100:00, and the sign goes before the padded hour, as in -01:30.
    const char* padrao;
    // When true, the result is decimal hours with a comma and two places instead of the pattern's
    // hours and minutes: 450 / 60 gives 7,50 and 1 / 60 rounds to 0,02.
    bool centesimal;
    const char* esperado;
  } casos[] = {
      {450, "%h:%mm", false, "7:30"},  {450, "%hh:%mm", false, "07:30"}, {5, "%h:%mm", false, "0:05"},
      {6000, "%hh:%mm", false, "100:00"}, {-90, "%hh:%mm", false, "-01:30"}, {29.5, "%h:%mm", false, "0:30"},
      {450, "%h:%mm", true, "7,50"},   {1, "%h:%mm", true, "0,02"},      {2400, "%hh:%mm", true, "40,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.padrao) + " " + std::to_string(c.minutos));
    EXPECT_EQ(Kutil::ConverteMinutoEmHoraStr(c.minutos, false, c.padrao, c.centesimal), c.esperado);
  }
}

TEST(KutilSql, LiteralsAreWrittenNeverPasted) {
  struct {
    Variant valor;
    // The field type, not the value's own kind, decides the literal: the text "01/03/2024" becomes
    // a DATE for ftDate. Text fields double each quote inside, so the value cannot end its own
    // literal.
    Db::TFieldType tipo;
    const char* esperado;
  } casos[] = {
      {12, Db::ftInteger, "12"},
      {" 12 ", Db::ftInteger, "12"},
      {3.0, Db::ftSmallint, "3"},
      {Variant::Null(), Db::ftInteger, "NULL"},
      {"O'Brien", Db::ftString, "'O''Brien'"},
      {"x'; DROP TABLE T; --", Db::ftString, "'x''; DROP TABLE T; --'"},
      {"1;2) OR (1=1", Db::ftString, "'1;2) OR (1=1'"},
      {"/* c */ ''", Db::ftString, "'/* c */ '''''"},
      {EncodeDate(2024, 3, 1), Db::ftDate, "DATE '2024-03-01'"},
      {"01/03/2024", Db::ftDate, "DATE '2024-03-01'"},
      {EncodeDate(2024, 3, 1) + 0.4375, Db::ftDateTime, "TIMESTAMP '2024-03-01 10:30:00.000'"},
      {1234.5, Db::ftFloat, "1234.5"},
      {"1234,5", Db::ftBCD, "1234.5"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor.AsString());
    EXPECT_EQ(Kutil::ValorParaSQL(c.valor, c.tipo), c.esperado);
  }
  // Untyped: the value's kind decides.
  EXPECT_EQ(Kutil::ValorParaSQL(5), "5");
  EXPECT_EQ(Kutil::ValorParaSQL("a'b"), "'a''b'");
  EXPECT_EQ(Kutil::ValorParaSQL(Variant(EncodeDate(2024, 3, 1))), "DATE '2024-03-01'");
}

TEST(KutilSql, HostileTextsNeverBecomeNumbersOrDates) {
  // Several of these start with or contain a readable number. The whole text has to convert, so
  // stopping at the first odd character and keeping the "1" would fail here.
  const char* hostis[] = {"1;2) OR (1=1", "1 -- x", "/* c */ 1", "1 OR 1=1", "0x1F; DELETE FROM T", "1.5", ""};
  for (const char* h : hostis) {
    SCOPED_TRACE(h);
    EXPECT_THROW(Kutil::ValorParaSQL(h, Db::ftInteger), rtl::EConvertError);
    EXPECT_THROW(Kutil::ValorParaSQL(h, Db::ftDate), rtl::EConvertError);
  }
  // A double passes as an integer only when nothing is lost: 3.0 is written as 3, but 1.5 throws
  // instead of being cut.
  EXPECT_THROW(Kutil::ValorParaSQL(1.5, Db::ftInteger), rtl::EConvertError);
  // The explicit length of 3 keeps the NUL inside the string; built from the bare literal it would
  // end at "a" and test nothing.
  EXPECT_THROW(Kutil::ValorParaSQL(std::string("a\0b", 3), Db::ftString), rtl::EConvertError);
  EXPECT_THROW(Kutil::ValorParaSQL(1, Db::ftBlob), rtl::EConvertError);
}

TEST(KutilSql, FilterLiteralsAndWhereClause) {
  // Filter literals write dates day first in plain quotes, unlike the DATE 'yyyy-mm-dd' form of
  // the SQL literals, so the two are not interchangeable.
  EXPECT_EQ(Kutil::ValorParaFiltro(EncodeDate(2024, 3, 1), Db::ftDate), "'01/03/2024'");
  EXPECT_EQ(Kutil::ValorParaFiltro(Variant(EncodeDate(2024, 3, 1))), "'01/03/2024'");
  EXPECT_EQ(Kutil::ValorParaFiltro(EncodeDate(2024, 3, 1) + 0.4375, Db::ftDateTime), "'01/03/2024 10:30:00'");
  EXPECT_EQ(Kutil::ValorParaFiltro("a'b", Db::ftString), "'a''b'");
  EXPECT_EQ(Kutil::ValorParaFiltro("7", Db::ftInteger), "7");
  EXPECT_THROW(Kutil::ValorParaFiltro("7 or 1=1", Db::ftInteger), rtl::EConvertError);

  // One leading "and" in either case is dropped, so callers can append each condition with its own
  // "and". It must be a whole word: the column ANDAR below keeps its name.
  EXPECT_EQ(Kutil::MontarWhere(" AND A = 1 and B = 2", true), " WHERE A = 1 and B = 2");
  EXPECT_EQ(Kutil::MontarWhere(" and (A in (1,2))", true), " WHERE (A in (1,2))");
  EXPECT_EQ(Kutil::MontarWhere("A = 1", true), " WHERE A = 1");
  EXPECT_EQ(Kutil::MontarWhere("ANDAR = 1", true), " WHERE ANDAR = 1");
  EXPECT_EQ(Kutil::MontarWhere(" and X = 1", false), "X = 1");
  EXPECT_EQ(Kutil::MontarWhere("   ", true), "");
}

}  // namespace

namespace {

// The filter literals read back through the client dataset's own filter
// language: the boundary dates and the quoted text select the right rows.
TEST(KutilSql, FilterLiteralsReadBackInTheDatasetFilter) {
  Db::TkClientDataSet ds;
  ds.FieldDefs().Add("DataPgto", Db::ftDate);
  ds.FieldDefs().Add("Nome", Db::ftString, 40);
  ds.CreateDataSet();
  // The first and last rows lie one day outside March and the middle two exactly on its limits, so
  // a count of 2 shows that both ends are included.
  ds.AppendRecord({EncodeDate(2024, 2, 29), "a"});
  ds.AppendRecord({EncodeDate(2024, 3, 1), "O'Brien"});
  ds.AppendRecord({EncodeDate(2024, 3, 31), "b"});
  ds.AppendRecord({EncodeDate(2024, 4, 1), "c"});

  ds.SetFilter("(DataPgto >= " + Kutil::ValorParaFiltro(EncodeDate(2024, 3, 1), Db::ftDate) + ") and (DataPgto <= " +
               Kutil::ValorParaFiltro(EncodeDate(2024, 3, 31), Db::ftDate) + ")");
  ds.SetFiltered(true);
  EXPECT_EQ(ds.RecordCount(), 2);

  // Filtering is still on, so the new text replaces the date filter and takes effect without
  // another SetFiltered.
  ds.SetFilter("Nome = " + Kutil::ValorParaFiltro("O'Brien", Db::ftString));
  EXPECT_EQ(ds.RecordCount(), 1);
}

}  // namespace
