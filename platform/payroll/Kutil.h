#pragma once
// Kutil: the small number, text, date and SQL-literal helpers the reports
// share. Texts are UTF-8; lengths and positions count characters.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "db/DataSet.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

namespace Kutil {

// ---- Numbers ---------------------------------------------------------------

// a / b, and 0 when b is 0 (callers divide by counts and totals that may be
// empty and print the 0).
double Dividir(double a, double b);

// Rounding and truncation work on the decimal value the double stands for
// (its shortest text that reads back), so 1.005 rounds to 1.01 and 1.15 cuts
// to 1.15. Rounding takes halves away from zero.
double RoundValor(double v, int decimais = 2);
double TruncateValor(double v, int decimais = 2);
// The value kept to `decimais` places without rounding up: the same cut as
// TruncateValor, under the name some callers use.
double RoundValorTruncate(double v, int decimais = 2);

// ---- Texts -----------------------------------------------------------------

// Whether s equals one of the items, whole text, letter case ignored (ASCII).
// Callers compare parameter names ("pCodigomoeda" against "pCodigoMoeda") and
// structure codes, which have no letters.
bool InStrArray(std::string_view s, std::initializer_list<std::string_view> lista);
bool InStrArray(std::string_view s, const std::vector<std::string>& lista);

// s filled on the left (right) with the first character of `c` up to n
// characters; a longer text comes back unchanged, never cut.
std::string PreencherEsquerda(std::string_view s, int n, std::string_view c = " ");
std::string PreencherDireita(std::string_view s, int n, std::string_view c = " ");

// One blank between the characters of s: "ABC" -> "A B C".
std::string InsereEspaco(std::string_view s);

// Symbols taken out of a text. Mode 0 keeps letters (accented ones too),
// digits and the blank character `espaco`; mode 2 keeps the digits only.
// The third and fourth arguments are carried for the callers and unused.
// Any other mode raises rtl::Exception.
std::string ExcluiSimb(std::string_view s, int modo, int reservado1 = 0, int reservado2 = 0,
                       char espaco = ' ');

// Accented Latin letters replaced by their plain letter ("Ação" -> "Acao");
// other characters unchanged.
std::string LimparAcentuacao(std::string_view s);

// The digits of s, or `padrao` when s has none ("123.456-7" -> "1234567").
std::string LimparStrToInteger(std::string_view s, std::string_view padrao = "0");

// The text broken at blanks into lines of at most `largura` characters joined
// by CR LF; a word longer than the width is cut at the width. Line breaks
// already in the text are kept.
std::string WordWrapString(std::string_view s, int largura);

// s cut at every occurrence of `separador` (the separator dropped); a text
// without it is one piece, an empty text none.
std::vector<std::string> StrToStrArray(std::string_view s, std::string_view separador);

// prefixo + texto + sufixo when texto has something besides blanks, else "".
std::string TemDados(std::string_view prefixo, std::string_view texto, std::string_view sufixo = "");

// ---- Variants --------------------------------------------------------------

// The integer of a value: integers and Booleans as they are, doubles and dates
// cut to their whole part, texts read as integers; `padrao` for Null, Empty
// and anything that does not read as an integer.
int64_t VarToIntDef(const rtl::Variant& v, int64_t padrao);
// The date of a value: dates as they are, numbers as day counts, texts read as
// "dd/mm/yyyy[ hh:nn[:ss]]"; `padrao` for Null, Empty and unreadable texts.
rtl::TDateTime VarToDateTimeDef(const rtl::Variant& v, rtl::TDateTime padrao);

// ---- Dates -----------------------------------------------------------------

// Interval units, numbered as the callers pass them (4 = days).
enum TkSQLTimeStampInterval : int {
  tsiFracSecond = 0,
  tsiSecond = 1,
  tsiMinute = 2,
  tsiHour = 3,
  tsiDay = 4,
  tsiWeek = 5,
  tsiMonth = 6,
  tsiQuarter = 7,
  tsiYear = 8,
};

// date plus n units. Months, quarters and years keep the day of the month
// and clamp it to the last day of the target month (31/01 + 1 month =
// 29/02 in a leap year); the time of day is kept.
rtl::TDateTime TimeStampAdd(int unidade, int64_t n, rtl::TDateTime data);
// Whole units from inicio to fim, truncated toward zero (negative when fim is
// earlier). A month counts when TimeStampAdd of one more month to inicio does
// not pass fim, so 31/01 to 29/02 is one month and 31/01 to 28/02 (a leap
// year) none. Unknown units raise rtl::Exception.
int64_t TimeStampDiff(int unidade, rtl::TDateTime inicio, rtl::TDateTime fim);

// ---- Hours ---------------------------------------------------------------

// Minutes as an hour text following a pattern: "%h", "%hh", "%hhh"... the
// hours with at least as many digits as there are h letters, "%mm" the minutes
// in two digits ("%m" without padding), anything else printed as written.
// Centesimal: the minute field holds the hundredths of the hour and a ":" of
// the pattern prints as "," (450 -> "7,50"). Minutes and hundredths are
// rounded half away from zero; a negative amount prints with a leading "-".
// The second argument is False at every call site and has no effect.
std::string ConverteMinutoEmHoraStr(double minutos, bool reservado, std::string_view formato, bool centesimal);

// ---- SQL and filter literals ------------------------------------------------

// The literal of a value for an SQL text, always written by this routine and
// never pasted from the value: integer types give the digits (a text must read
// as a whole number, so "1;2) OR (1=1" raises rtl::EConvertError), texts are
// quoted with their quotes doubled, ftDate gives DATE 'yyyy-mm-dd' and
// ftDateTime / ftTimeStamp TIMESTAMP 'yyyy-mm-dd hh:nn:ss.zzz', floats a
// decimal point. Null and Empty give NULL. Without a type the value's own kind
// decides (a date with a time of day is a timestamp). A value that does not
// fit the type, or a type with no literal form here, raises
// rtl::EConvertError.
std::string ValorParaSQL(const rtl::Variant& valor, Db::TFieldType tipo);
std::string ValorParaSQL(const rtl::Variant& valor);

// The same for the filter texts of a TkClientDataSet: numbers and quoted texts
// as above, dates as 'dd/mm/yyyy' ('dd/mm/yyyy hh:nn:ss' with a time of day).
std::string ValorParaFiltro(const rtl::Variant& valor, Db::TFieldType tipo);
std::string ValorParaFiltro(const rtl::Variant& valor);

// A WHERE clause from conditions that each begin with their own AND (the
// texts FilterInterval gives): the first AND is dropped and " WHERE " put in
// front (only the conditions when comWhere is False); blank conditions give "".
std::string MontarWhere(std::string_view condicoes, bool comWhere = true);

// The selection text FilterInterval reads of a list of codes: the items of a
// one-dimensional Variant array joined with ";" (a single value is a list of
// one; Empty or Null give ""). The codes are written as they are: type 2 of
// FilterInterval quotes and escapes each one. A code that holds ";" or ".."
// would be read as several codes or as an interval, so it raises
// rtl::Exception instead of selecting something else.
std::string MontarInclusao(const rtl::Variant& valores);

// ---- Host --------------------------------------------------------------------
// Whether the run comes from the job executor (the host setting
// krw::ConfiguracoesHost().EhExecutorJobs).
bool EhExecutorJobs();
// Whether the host runs in its web mode or as an HTTP service (host settings
// EhWeb, EhHttp).
bool EhWebOrHttp();

// The switch of the host's own statement conversion, which reports save, turn
// off around statements with nested escape clauses and restore. The database
// layer translates the escape clauses of every statement whatever it holds
// (Firebird is the only server), so it changes nothing a statement does.
extern bool PodeOnSQLConverte;
}  // namespace Kutil
