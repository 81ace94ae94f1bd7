#include "db/Kutilinclusao.h"

#include <algorithm>
#include <cctype>

#include "db/SqlText.h"
#include "rtl/StrUtils.h"

namespace Kutilinclusao {

namespace {

// Firebird takes at most 1500 items in one IN list.
constexpr size_t kItensPorLista = 1000;

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

[[noreturn]] void Refuse(std::string_view selection, const std::string& why) {
  // At most 60 characters, control characters escaped: the message stays one line.
  size_t corte = std::min<size_t>(selection.size(), 60);
  while (corte > 0 && corte < selection.size() && (static_cast<unsigned char>(selection[corte]) & 0xC0) == 0x80)
    --corte;  // never inside a character
  std::string shown = rtl::EscaparControles(selection.substr(0, corte));
  if (corte < selection.size()) shown += "...";
  throw EFiltroInvalido("Seleção inválida (" + why + "): \"" + shown + "\"", std::string(selection));
}

std::string Literal(std::string_view code, int type, std::string_view selection) {
  if (type == 1) {
    size_t i = code.size() > 0 && code[0] == '-' ? 1 : 0;
    if (i == code.size() || code.size() - i > 18) Refuse(selection, "código numérico inválido \"" + std::string(code) + "\"");
    for (; i < code.size(); ++i)
      if (!std::isdigit(static_cast<unsigned char>(code[i])))
        Refuse(selection, "código numérico inválido \"" + std::string(code) + "\"");
    // Leading zeros are harmless for numbers; keep the text as typed.
    return std::string(code);
  }
  std::string out = "'";
  for (char c : code) {
    if (c == '\'') out += "''";
    else out += c;
  }
  return out + "'";
}

// The items of a selection, each code checked: the single codes and the
// intervals, as written (trimmed). Refuses what FilterInterval refuses.
struct TItem {
  std::string De, Ate;  // Ate empty: a single code
};
using TItens = std::vector<TItem>;

TItens Itens(std::string_view selection, int type) {
  if (type != 1 && type != 2) throw EFiltroInvalido("Tipo de filtro inválido: " + std::to_string(type));
  if (selection.size() > kMaxSelecao) Refuse(selection, "texto longo demais");
  for (unsigned char c : selection)
    if (c < 0x20 && c != '\t') Refuse(selection, "caractere de controle");
  TItens itens;
  size_t start = 0;
  while (start <= selection.size()) {
    size_t p = selection.find(';', start);
    std::string item = Trim(selection.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
    if (!item.empty()) {
      size_t dots = item.find("..");
      if (dots == std::string::npos) {
        Literal(item, type, selection);
        itens.push_back({item, {}});
      } else {
        std::string from = Trim(std::string_view(item).substr(0, dots));
        std::string to = Trim(std::string_view(item).substr(dots + 2));
        if (from.empty() || to.empty() || to.find("..") != std::string::npos)
          Refuse(selection, "intervalo inválido \"" + item + "\"");
        const std::string de = Literal(from, type, selection), ate = Literal(to, type, selection);
        // A reversed numeric interval selects nothing: refused rather than
        // run to an empty report. Text intervals follow the database's
        // collation, which the text alone does not tell, so they pass.
        if (type == 1 && std::stoll(de) > std::stoll(ate)) Refuse(selection, "intervalo invertido \"" + item + "\"");
        itens.push_back({from, to});
      }
    }
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  return itens;
}

// The condition of FilterInterval; `escrever` turns each checked code into
// what the text shows for it (its literal, or a marker).
template <class Escrever>
std::string Montar(std::string_view column, std::string_view selection, int type, bool withAnd, Escrever escrever) {
  if (type != 1 && type != 2) throw EFiltroInvalido("Tipo de filtro inválido: " + std::to_string(type));
  if (!krw::db::NomeValido(column)) throw EFiltroInvalido("Coluna de filtro inválida: \"" + std::string(column) + "\"");
  if (Trim(selection).empty()) {
    Itens(selection, type);
    return {};
  }
  std::vector<std::string> singles;
  std::vector<std::pair<std::string, std::string>> ranges;
  // Codes in the order written (markers are numbered so).
  for (const auto& i : Itens(selection, type)) {
    if (i.Ate.empty()) {
      singles.push_back(escrever(Literal(i.De, type, selection)));
      continue;
    }
    std::string primeiro = escrever(Literal(i.De, type, selection));
    ranges.emplace_back(std::move(primeiro), escrever(Literal(i.Ate, type, selection)));
  }
  if (singles.empty() && ranges.empty()) return {};

  const std::string col(column);
  std::vector<std::string> parts;
  for (size_t i = 0; i < singles.size(); i += kItensPorLista) {
    size_t end = std::min(singles.size(), i + kItensPorLista);
    if (end - i == 1) {
      parts.push_back(col + " = " + singles[i]);
      continue;
    }
    std::string in = col + " IN (";
    for (size_t k = i; k < end; ++k) {
      if (k > i) in += ",";
      in += singles[k];
    }
    parts.push_back(in + ")");
  }
  for (const auto& [from, to] : ranges) parts.push_back(col + " BETWEEN " + from + " AND " + to);

  std::string cond = "(";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) cond += " OR ";
    cond += parts[i];
  }
  cond += ")";
  return withAnd ? " AND " + cond : cond;
}

}  // namespace

std::string FilterInterval(std::string_view column, std::string_view selection, int type, bool withAnd, int) {
  return Montar(column, selection, type, withAnd, [](std::string literal) { return literal; });
}

std::string FilterIntervalBound(std::string_view column, std::string_view selection, int type, bool withAnd,
                                std::string_view prefix,
                                std::vector<std::pair<std::string, rtl::Variant>>& valores) {
  if (!krw::db::NomeValido(prefix)) throw EFiltroInvalido("Prefixo de filtro inválido: \"" + std::string(prefix) + "\"");
  int n = 0;
  return Montar(column, selection, type, withAnd, [&](const std::string& literal) {
    std::string nome = std::string(prefix) + "_" + std::to_string(++n);
    if (type == 1) {
      valores.emplace_back(nome, rtl::Variant(static_cast<int64_t>(std::stoll(literal))));
    } else {  // the literal's quotes and doubled quotes undone
      std::string texto;
      for (size_t i = 1; i + 1 < literal.size(); ++i) {
        texto += literal[i];
        if (literal[i] == '\'') ++i;
      }
      valores.emplace_back(nome, rtl::Variant(texto));
    }
    return ":" + nome;
  });
}

bool ValorNaSelecao(const rtl::Variant& valor, std::string_view selection, int type) {
  const TItens itens = Itens(selection, type);
  if (itens.empty()) return true;
  if (valor.IsNull() || valor.IsEmpty()) return false;
  for (const auto& i : itens) {
    if (type == 1) {
      const long long v = valor.AsInt64();
      if (i.Ate.empty() ? std::stoll(i.De) == v : std::stoll(i.De) <= v && v <= std::stoll(i.Ate)) return true;
    } else {
      // Texts compare as the database compares them: trailing blanks aside.
      const std::string v = rtl::TrimRight(valor.AsString());
      if (i.Ate.empty() ? rtl::TrimRight(i.De) == v : rtl::TrimRight(i.De) <= v && v <= rtl::TrimRight(i.Ate))
        return true;
    }
  }
  return false;
}

std::string FilterInterval(const std::vector<std::string>& columns, std::string_view selection,
                           const std::vector<int>& types, bool withAnd, int k) {
  if (columns.size() != 1 || types.size() != 1)
    throw EFiltroInvalido("FilterInterval: informe uma coluna e um tipo");
  return FilterInterval(columns[0], selection, types[0], withAnd, k);
}

}  // namespace Kutilinclusao
