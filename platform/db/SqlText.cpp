/*
 * Reads SQL text one character at a time to rewrite, split, describe or check it, without building
 * a syntax tree or contacting a database. Most of the scanners call SkipQuotedOrComment before
 * looking at a character, so a comma, brace, colon or semicolon inside a literal or comment is not
 * taken for syntax. Escape translation is recursive: TraduzirEscapes finds a clause, translates
 * its inside first and passes the result to TranslateClause, which cuts the arguments with
 * SplitArgs. The tipoCon value picks the dialect written. No state is kept between calls, and
 * malformed escapes or refused conditions are reported by throwing rtl::Exception.
 */
#include "db/SqlText.h"

#include <algorithm>
#include <cctype>

#include "rtl/Exception.h"

namespace krw::db {

namespace {

// The cast matters: isalpha on a negative char is undefined, and bytes of accented letters are
// negative where char is signed. Digits do not start a name, so ":30" inside a time is no marker.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// If sql[i] opens a quoted text, a quoted name or a comment, returns the index
// just past it; otherwise returns i.
size_t SkipQuotedOrComment(std::string_view sql, size_t i) {
  // The caller must pass i < sql.size(), since sql[i] is read unchecked. An unclosed quote or
  // block comment yields n, so the callers' loops still end.
  const size_t n = sql.size();
  char c = sql[i];
  if (c == '\'' || c == '"') {
    size_t j = i + 1;
    while (j < n) {
      if (sql[j] == c) {
        // A doubled quote is an escaped one and stays inside the text: 'a''b' is skipped as one
        // piece of six characters.
        if (j + 1 < n && sql[j + 1] == c) {
          j += 2;
          continue;
        }
        return j + 1;
      }
      ++j;
    }
    return n;
  }
  if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
    size_t j = sql.find('\n', i);
    return j == std::string_view::npos ? n : j + 1;
  }
  if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
    size_t j = sql.find("*/", i + 2);
    return j == std::string_view::npos ? n : j + 2;
  }
  return i;
}

std::string TrimCopy(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// Splits at top-level commas (outside parentheses, quotes and comments).
std::vector<std::string> SplitArgs(std::string_view s) {
  std::vector<std::string> out;
  // Depth keeps nested calls whole: "A, F(B, C)" gives "A" and "F(B, C)".
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < s.size();) {
    size_t j = SkipQuotedOrComment(s, i);
    if (j != i) {
      i = j;
      continue;
    }
    char c = s[i];
    if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (c == ',' && depth == 0) {
      out.push_back(TrimCopy(s.substr(start, i - start)));
      start = i + 1;
    }
    ++i;
  }
  // The last piece is added even when blank, so an empty list gives one empty argument, not zero.
  // The argument counts checked by the callers rely on this.
  out.push_back(TrimCopy(s.substr(start)));
  return out;
}

// Being noreturn lets TranslateClause end with this call and no return value.
[[noreturn]] void EscapeError(std::string_view clause) {
  throw rtl::Exception("Cláusula de escape inválida: {" + std::string(clause) + "}");
}

std::string Unquote(std::string_view s) {
  std::string t = TrimCopy(s);
  // The unit may come as DAY, 'DAY' or SQL_TSI_DAY; all three give "DAY". The size test keeps a
  // lone quote from serving as both opening and closing quote.
  if (t.size() >= 2 && t.front() == '\'' && t.back() == '\'') t = t.substr(1, t.size() - 2);
  t = Maiusculas(TrimCopy(t));
  if (t.rfind("SQL_TSI_", 0) == 0) t = t.substr(8);
  return t;
}

std::string TranslateClause(std::string_view inner, int tipoCon) {
  std::string body = TrimCopy(inner);
  // The "fn" word is optional: "fn ifnull(A, B)" and "ifnull(A, B)" are handled alike.
  if (body.size() > 3 && Maiusculas(body.substr(0, 3)) == "FN ") body = TrimCopy(body.substr(3));
  size_t p = body.find('(');
  // back() is reached only when a "(" was found, so body is not empty there.
  if (p == std::string::npos || body.back() != ')') EscapeError(inner);
  std::string name = Maiusculas(TrimCopy(body.substr(0, p)));
  // Takes what lies between the first "(" and the final ")". For "IFNULL(A, B)", p is 6 and the
  // size 12, so 4 characters from index 7 are cut: "A, B".
  std::vector<std::string> args = SplitArgs(std::string_view(body).substr(p + 1, body.size() - p - 2));
  if (name == "TIMESTAMPADD") {
    if (args.size() != 3) EscapeError(inner);
    std::string unit = Unquote(args[0]);
    static const char* const kUnits[] = {"YEAR", "MONTH", "WEEK", "DAY", "HOUR", "MINUTE", "SECOND", "MILLISECOND"};
    bool ok = false;
    // The unit is pasted into the SQL, so only the listed words are accepted; "QUARTER", for one,
    // is refused.
    for (const char* u : kUnits) ok = ok || unit == u;
    if (!ok) EscapeError(inner);
    const std::string& n = args[1];
    const std::string& d = args[2];
    if (tipoCon == 1) {
      // The amount may be an expression, hence the parentheses: with "1 + 1" years, 12 * (1 + 1)
      // is 24 months, while 12 * 1 + 1 would be 13.
      if (unit == "YEAR") return "ADD_MONTHS(" + d + ", 12 * (" + n + "))";
      if (unit == "MONTH") return "ADD_MONTHS(" + d + ", " + n + ")";
      if (unit == "WEEK") return "(" + d + " + 7 * (" + n + "))";
      if (unit == "DAY") return "(" + d + " + (" + n + "))";
      return "(" + d + " + NUMTODSINTERVAL(" + n + ", '" + unit + "'))";
    }
    if (tipoCon == 3) return "DATEADD(" + unit + ", " + n + ", " + d + ")";
    return "DATEADD(" + unit + ", " + n + ", " + d + ")";
  }
  if (name == "EXTRACT") {
    if (args.size() != 2) EscapeError(inner);
    std::string part = Unquote(args[0]);
    // Unlike the units above, the part is not checked against a list. It only has to have the form
    // of a name, which keeps quotes, blanks and operators out of the text built below.
    if (part.empty() || !IsIdentStart(part[0])) EscapeError(inner);
    for (char c : part)
      if (!IsIdentChar(c)) EscapeError(inner);
    if (tipoCon == 3) return "DATEPART(" + part + ", " + args[1] + ")";
    return "EXTRACT(" + part + " FROM " + args[1] + ")";
  }
  if (name == "IFNULL") {
    if (args.size() != 2) EscapeError(inner);
    if (tipoCon == 1) return "NVL(" + args[0] + ", " + args[1] + ")";
    if (tipoCon == 3) return "ISNULL(" + args[0] + ", " + args[1] + ")";
    return "COALESCE(" + args[0] + ", " + args[1] + ")";
  }
  // An unknown function is an error here rather than being sent on to the server untranslated.
  EscapeError(inner);
}

}  // namespace

// The result is a short phrase for people, not for parsing: "select * from CLIENTE" gives "leitura
// de CLIENTE". A statement that fits no pattern gets a general phrase instead of an error.
std::string FinalidadeComando(std::string_view sql) {
  // The words of the statement outside quotes and comments, "(" kept as a
  // word of its own so that a derived table is not taken for a name.
  std::vector<std::string> palavras;
  const size_t n = sql.size();
  auto parteDeNome = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' || c == '.' || c == '"';
  };
  // The word limit bounds the work on very long statements; words past it are simply not looked
  // at.
  for (size_t i = 0; i < n && palavras.size() < 4096;) {
    const char c = sql[i];
    // Doubled quotes need no special case: 'a''b' is passed over as two literals side by side, and
    // neither adds a word. Double quotes are not skipped here, because they enclose names that
    // must be kept.
    if (c == '\'') {
      const size_t fim = sql.find('\'', i + 1);
      i = fim == std::string_view::npos ? n : fim + 1;
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      const size_t fim = sql.find('\n', i);
      i = fim == std::string_view::npos ? n : fim + 1;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const size_t fim = sql.find("*/", i + 2);
      i = fim == std::string_view::npos ? n : fim + 2;
    } else if (c == '(') {
      palavras.emplace_back("(");
      ++i;
    } else if (parteDeNome(c)) {
      size_t j = i;
      while (j < n && parteDeNome(sql[j])) ++j;
      std::string w = Maiusculas(sql.substr(i, j - i));
      // Quotes are dropped so that "T"."A" becomes T.A, a form NomeValido accepts.
      w.erase(std::remove(w.begin(), w.end(), '"'), w.end());
      palavras.push_back(std::move(w));
      i = j;
    } else {
      ++i;
    }
  }
  auto apos = [&](std::string_view chave, std::string_view texto) -> std::string {
    // The first keyword followed by a valid name wins. In "SELECT X FROM (SELECT Y FROM T)" the
    // first FROM is followed by "(", so the search goes on and finds T.
    for (size_t k = 0; k + 1 < palavras.size(); ++k)
      if (palavras[k] == chave && palavras[k + 1] != "(" && NomeValido(palavras[k + 1]))
        return std::string(texto) + palavras[k + 1];
    return {};
  };
  const std::string primeira = palavras.empty() ? std::string() : palavras.front();
  std::string r;
  if (primeira == "SELECT" || primeira == "WITH" || primeira == "(")
    r = apos("FROM", "leitura de ");
  else if (primeira == "INSERT" || primeira == "MERGE")
    r = apos("INTO", "gravação em ");
  else if (primeira == "UPDATE" && palavras.size() > 1)
    r = "alteração de " + palavras[1];
  else if (primeira == "DELETE")
    r = apos("FROM", "exclusão em ");
  else if (primeira == "EXECUTE")
    r = apos("PROCEDURE", "execução de ");
  return r.empty() ? "comando do banco de dados" : r;
}

std::string Maiusculas(std::string_view s) {
  // Works byte by byte, so the length never changes and positions found in the copy also hold in
  // the original.
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Named markers become "?" while Nomes keeps each distinct name and Ocorrencias gives, for each
// "?" in order, its index in Nomes. "A = :X OR B = :x" becomes "A = ? OR B = ?" with Nomes {X} and
// Ocorrencias {0, 0}.
TMarcadores ReescreverMarcadores(std::string_view sql) {
  TMarcadores r;
  r.Sql.reserve(sql.size());
  const size_t n = sql.size();
  for (size_t i = 0; i < n;) {
    size_t j = SkipQuotedOrComment(sql, i);
    if (j != i) {
      r.Sql.append(sql.substr(i, j - i));
      i = j;
      continue;
    }
    char c = sql[i];
    // Neither colon of a "::" opens a marker: the first is not followed by a letter, and the
    // second is preceded by a colon.
    if (c == ':' && i + 1 < n && IsIdentStart(sql[i + 1]) && (i == 0 || sql[i - 1] != ':')) {
      size_t k = i + 1;
      while (k < n && IsIdentChar(sql[k])) ++k;
      std::string name = Maiusculas(sql.substr(i + 1, k - i - 1));
      size_t idx = 0;
      while (idx < r.Nomes.size() && r.Nomes[idx] != name) ++idx;
      if (idx == r.Nomes.size()) r.Nomes.push_back(name);
      r.Ocorrencias.push_back(idx);
      r.Sql += '?';
      i = k;
      continue;
    }
    if (c == '?') {
      // Each bare "?" is a value of its own, so it gets a new entry. In "?, :A, ?" the names are
      // ?1, A and ?3. No named marker can clash with them, since "?" cannot be part of a name.
      r.Nomes.push_back("?" + std::to_string(r.Nomes.size() + 1));
      r.Ocorrencias.push_back(r.Nomes.size() - 1);
    }
    r.Sql += c;
    ++i;
  }
  return r;
}

std::string TraduzirEscapes(std::string_view sql, int tipoCon) {
  std::string out;
  out.reserve(sql.size());
  const size_t n = sql.size();
  for (size_t i = 0; i < n;) {
    size_t j = SkipQuotedOrComment(sql, i);
    if (j != i) {
      out.append(sql.substr(i, j - i));
      i = j;
      continue;
    }
    // substr(x, a, b) is no Firebird built-in: the statements written for
    // other servers use it, so it becomes SUBSTRING(x FROM a FOR b) here (a
    // two-argument call runs to the end of the text).
    if (tipoCon != 1 && tipoCon != 3 && IsIdentStart(sql[i]) && (i == 0 || !IsIdentChar(sql[i - 1]))) {
      // The whole word is taken and copied at once, so MYSUBSTR is compared as one word and left
      // alone.
      size_t k = i;
      while (k < n && IsIdentChar(sql[k])) ++k;
      size_t p = k;
      while (p < n && std::isspace(static_cast<unsigned char>(sql[p]))) ++p;
      if (Maiusculas(sql.substr(i, k - i)) == "SUBSTR" && p < n && sql[p] == '(') {
        int depth = 0;
        size_t e = p;
        for (; e < n;) {
          size_t m = SkipQuotedOrComment(sql, e);
          if (m != e) {
            e = m;
            continue;
          }
          if (sql[e] == '(') ++depth;
          // Stops with e on the parenthesis that closes the call; the arguments lie strictly
          // between p and e.
          if (sql[e] == ')' && --depth == 0) break;
          ++e;
        }
        if (e >= n) throw rtl::Exception("substr sem fechamento: " + std::string(sql.substr(i, 60)));
        // The arguments are translated before they are split, so a nested substr or escape clause
        // is already in its final form. SplitArgs returns copies, so the temporary string may go
        // away afterwards.
        std::vector<std::string> args = SplitArgs(TraduzirEscapes(sql.substr(p + 1, e - p - 1), tipoCon));
        if (args.size() != 2 && args.size() != 3)
          throw rtl::Exception("substr com argumentos inválidos: " + std::string(sql.substr(i, e - i + 1)));
        // substr(NOME, 1, 3) becomes SUBSTRING(NOME FROM 1 FOR 3).
        out += "SUBSTRING(" + args[0] + " FROM " + args[1] + (args.size() == 3 ? " FOR " + args[2] : "") + ")";
        i = e + 1;
        continue;
      }
      out.append(sql.substr(i, k - i));
      i = k;
      continue;
    }
    if (sql[i] != '{') {
      out += sql[i++];
      continue;
    }
    // Find the matching brace, skipping quotes and comments.
    int depth = 0;
    size_t k = i;
    for (; k < n;) {
      size_t m = SkipQuotedOrComment(sql, k);
      if (m != k) {
        k = m;
        continue;
      }
      if (sql[k] == '{') ++depth;
      if (sql[k] == '}' && --depth == 0) break;
      ++k;
    }
    if (k >= n) throw rtl::Exception("Cláusula de escape sem fechamento: " + std::string(sql.substr(i, 60)));
    // Inner clauses go first, so TranslateClause never has to deal with nested ones. With tipoCon
    // 1, {fn timestampadd(DAY, {fn ifnull(N, 0)}, D)} first has its inside turned to NVL(N, 0) and
    // ends as (D + (NVL(N, 0))).
    std::string inner = TraduzirEscapes(sql.substr(i + 1, k - i - 1), tipoCon);
    out += TranslateClause(inner, tipoCon);
    i = k + 1;
  }
  return out;
}

std::vector<TItemOrdem> ColunasOrderBy(std::string_view sql) {
  // Find the last "ORDER BY" at nesting depth 0.
  const size_t n = sql.size();
  int depth = 0;
  // Overwritten at each match, which is how the last one wins. An ORDER BY inside OVER (...) or a
  // subquery sits at a greater depth and is ignored.
  size_t start = std::string_view::npos;
  for (size_t i = 0; i < n;) {
    size_t j = SkipQuotedOrComment(sql, i);
    if (j != i) {
      i = j;
      continue;
    }
    char c = sql[i];
    if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (depth == 0 && (c == 'o' || c == 'O') && (i == 0 || !IsIdentChar(sql[i - 1])) &&
             Maiusculas(sql.substr(i, 5)) == "ORDER" && (i + 5 >= n || !IsIdentChar(sql[i + 5]))) {
      size_t k = i + 5;
      while (k < n && std::isspace(static_cast<unsigned char>(sql[k]))) ++k;
      if (Maiusculas(sql.substr(k, 2)) == "BY" && (k + 2 >= n || !IsIdentChar(sql[k + 2]))) start = k + 2;
    }
    ++i;
  }
  std::vector<TItemOrdem> items;
  if (start == std::string_view::npos) return items;
  std::string_view rest = sql.substr(start);
  // The clause ends at ROWS / FOR UPDATE / a top-level keyword we do not expect.
  for (const std::string& raw : SplitArgs(rest)) {
    std::string up = Maiusculas(raw);
    std::vector<std::string> words;
    std::string w;
    for (char c : up) {
      if (std::isspace(static_cast<unsigned char>(c))) {
        if (!w.empty()) words.push_back(w), w.clear();
      } else {
        w += c;
      }
    }
    if (!w.empty()) words.push_back(w);
    if (words.empty()) break;
    TItemOrdem item;
    std::string expr = words[0];
    for (size_t k = 1; k < words.size(); ++k) {
      if (words[k] == "DESC" || words[k] == "DESCENDING") item.Desc = true;
      else if (words[k] == "ASC" || words[k] == "ASCENDING" || words[k] == "NULLS" || words[k] == "FIRST" ||
               words[k] == "LAST")
        continue;
      else {
        // The item holding the unexpected word is dropped too: "A, B ROWS 10" gives only A.
        expr.clear();  // an expression or a trailing clause: stop here
        break;
      }
    }
    if (expr.empty()) break;
    bool digits = true;
    for (char c : expr) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (digits) {
      // A position is marked with "#", so "ORDER BY 2" gives "#2" and cannot be confused with a
      // column name.
      item.Coluna = "#" + expr;
    } else {
      if (expr.front() == '"') break;  // quoted names are left out of the default index
      // Only the part after the last dot is kept: T.NOME gives NOME.
      size_t dot = expr.rfind('.');
      item.Coluna = dot == std::string::npos ? expr : expr.substr(dot + 1);
      for (char c : item.Coluna)
        if (!IsIdentChar(c)) return items;
    }
    items.push_back(item);
  }
  return items;
}

std::vector<std::string> DividirScript(std::string_view script) {
  std::vector<std::string> out;
  size_t start = 0;
  auto flush = [&](size_t end) {
    std::string s = TrimCopy(script.substr(start, end - start));
    // Drop statements made only of comments.
    std::string code;
    // The copy in code serves only to see whether anything but blanks and comments is there; the
    // statement stored is s, with its comments intact.
    for (size_t i = 0; i < s.size();) {
      size_t j = SkipQuotedOrComment(s, i);
      if (j != i) {
        // Quoted text counts as content, though its characters are skipped; the "x" stands for it.
        if (s[i] == '\'' || s[i] == '"') code += "x";
        i = j;
        continue;
      }
      if (!std::isspace(static_cast<unsigned char>(s[i]))) code += s[i];
      ++i;
    }
    if (!code.empty()) out.push_back(s);
  };
  for (size_t i = 0; i < script.size();) {
    size_t j = SkipQuotedOrComment(script, i);
    if (j != i) {
      i = j;
      continue;
    }
    if (script[i] == ';') {
      flush(i);
      start = i + 1;
    }
    ++i;
  }
  // The last statement needs no closing semicolon. If the script ends with one, the remainder is
  // blank and flush drops it.
  flush(script.size());
  return out;
}

// Accepts plain names joined by dots, such as T.NOME. Kutilinclusao calls it on column names and
// marker prefixes before writing them into a condition, so loosening it changes what can reach
// that SQL.
bool NomeValido(std::string_view name) {
  if (name.empty() || name.size() > 252) return false;
  bool atStart = true;
  for (char c : name) {
    if (c == '.') {
      // A dot is allowed only after a name part, which refuses ".A" and "A..B"; the final return
      // refuses "A." in the same way.
      if (atStart) return false;
      atStart = true;
      continue;
    }
    if (atStart ? !IsIdentStart(c) : !IsIdentChar(c)) return false;
    atStart = false;
  }
  return !atStart;
}

// Works as a list of what is allowed: a character with no branch below, such as a semicolon, a
// double quote or a colon, reaches the last else and throws. Returning normally means the
// condition was accepted.
void ValidarWhere(std::string_view where) {
  auto fail = [&]() {
    throw rtl::Exception("Condição recusada na consulta de valor: \"" + std::string(where) + "\"");
  };
  static const char* const kForbidden[] = {"SELECT", "UNION", "INSERT", "UPDATE", "DELETE", "EXECUTE",
                                           "DROP", "ALTER", "CREATE", "GRANT", "REVOKE", "MERGE", "FROM"};
  const size_t n = where.size();
  int depth = 0;
  for (size_t i = 0; i < n;) {
    char c = where[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '\'') {
      size_t j = SkipQuotedOrComment(where, i);
      if (where[j - 1] != '\'' || j == i + 1) fail();
      // A literal must be closed: SkipQuotedOrComment stops at n otherwise.
      size_t quotes = 0;
      // The count catches what the last character alone cannot: 'a'' ends in a quote, but that
      // quote belongs to a doubled pair. Its three quotes are an odd number, so it is refused as
      // unclosed.
      for (size_t k = i; k < j; ++k) quotes += where[k] == '\'';
      if (quotes % 2 != 0) fail();
      i = j;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      while (i < n && (std::isdigit(static_cast<unsigned char>(where[i])) || where[i] == '.')) ++i;
      // A number must not run into a word, so "1OR" is refused while "1 OR" passes.
      if (i < n && IsIdentStart(where[i])) fail();
    } else if (IsIdentStart(c)) {
      size_t j = i;
      while (j < n && (IsIdentChar(where[j]) || where[j] == '.')) ++j;
      // The whole word is compared, in capitals: "from" is refused, but a column called FROM_DATA
      // passes.
      std::string word = Maiusculas(where.substr(i, j - i));
      for (const char* f : kForbidden)
        if (word == f) fail();
      // any other word is a column name or an SQL word such as AND, IS, NULL
      i = j;
    } else if (c == '(') {
      ++depth, ++i;
    } else if (c == ')') {
      // Checked at each ")" and not just at the end: "A = 1) OR (B = 2" has equal counts, yet its
      // first parenthesis would close one opened outside the condition.
      if (--depth < 0) fail();
      ++i;
    } else if (c == '=' || c == '<' || c == '>' || c == ',' || c == '+' || c == '*') {
      ++i;
    } else if (c == '-') {
      if (i + 1 < n && where[i + 1] == '-') fail();
      ++i;
    } else if (c == '/') {
      if (i + 1 < n && where[i + 1] == '*') fail();
      ++i;
    } else if (c == '!' && i + 1 < n && where[i + 1] == '=') {
      i += 2;
    } else if (c == '?') {  // a bound value
      ++i;
    } else {
      fail();
    }
  }
  if (depth != 0) fail();
}

}  // namespace krw::db
