#pragma once
// Scanning SQL texts: markers, escape clauses, ORDER BY columns, scripts and
// the checked where texts of the single-value lookups. All scanners skip
// quoted texts ('...'), quoted names ("...") and comments (-- and /* */).
#include <string>
#include <string_view>
#include <vector>

namespace krw::db {

struct TMarcadores {
  std::string Sql;                  // the text with every marker replaced by "?"
  std::vector<std::string> Nomes;   // distinct names (upper case), in order of first appearance
  std::vector<size_t> Ocorrencias;  // for each "?" in Sql: its index in Nomes
};

// Rewrites ":name" markers to "?". A "?" already in the text counts as a
// marker of its own.
TMarcadores ReescreverMarcadores(std::string_view sql);

// Translates escape clauses for the connection kind (1, 3 or other).
// Throws rtl::Exception naming an unknown or malformed clause.
std::string TraduzirEscapes(std::string_view sql, int tipoCon);

// The items of the statement's outermost ORDER BY: each a column name (the
// part after the last "."), or "#n" for a position, with its direction.
struct TItemOrdem {
  std::string Coluna;
  bool Desc = false;
};
std::vector<TItemOrdem> ColunasOrderBy(std::string_view sql);

// Splits a script at the ";" that end statements.
std::vector<std::string> DividirScript(std::string_view script);

// True for a plain name or qualified name (letters, digits, "_", "$", ".").
bool NomeValido(std::string_view name);

// Checks the where text of a lookup; throws rtl::Exception naming it when it
// holds anything but names, numbers, closed quoted literals, comparison and
// arithmetic operators, "?" markers, commas and balanced parentheses, or when
// it holds a comment, a ";" or a statement word (SELECT, UNION, FROM, ...).
void ValidarWhere(std::string_view where);

// What a statement is for, in words a clerk can read where its text would
// not belong (a message): "leitura de EMPRESA" (the first table read),
// "gravação em X", "alteração de X", "exclusão em X", "execução de X", else
// "comando do banco de dados".
std::string FinalidadeComando(std::string_view sql);

// Upper case of ASCII letters.
std::string Maiusculas(std::string_view s);

}  // namespace krw::db
