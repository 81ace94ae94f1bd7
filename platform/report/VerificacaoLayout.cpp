#include "report/VerificacaoLayout.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>

#include "report/QuebraMemo.h"

namespace krw {

namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }

// A character of a number or a masked text: digits and the marks masks put
// between them.
bool DeNumero(char c) {
  return Digito(c) || c == '.' || c == ',' || c == '/' || c == '-' || c == ':' || c == '%';
}

// A word made of digits and mask marks, with at least one digit
// ("1.234,50", "123.456.789-09", "01/2024", "12:30").
bool PalavraNumerica(std::string_view w) {
  while (!w.empty() && (w.back() == ')' || w.back() == ';')) w.remove_suffix(1);
  while (!w.empty() && (w.front() == '(' || w.front() == '-' || w.front() == '+')) w.remove_prefix(1);
  return !w.empty() && std::all_of(w.begin(), w.end(), DeNumero) && std::any_of(w.begin(), w.end(), Digito);
}

// An amount as the money format writes it: thousands grouped by "." and no
// decimals or at least two ("1.234,50", "120", "0,1234"); a sign and a
// trailing "%" allowed.
bool ValorFormatado(std::string_view w) {
  if (!w.empty() && (w.front() == '-' || w.front() == '+')) w.remove_prefix(1);
  if (!w.empty() && w.back() == '%') w.remove_suffix(1);
  const size_t virgula = w.find(',');
  std::string_view inteira = w.substr(0, virgula);
  if (virgula != std::string_view::npos) {
    std::string_view dec = w.substr(virgula + 1);
    if (dec.size() < 2 || !std::all_of(dec.begin(), dec.end(), Digito)) return false;
  }
  if (inteira.empty()) return false;
  // Groups from the right: three digits each, the first one to three.
  size_t fim = inteira.size();
  for (;;) {
    const size_t ponto = inteira.rfind('.', fim == 0 ? 0 : fim - 1);
    const size_t ini = ponto == std::string_view::npos ? 0 : ponto + 1;
    const std::string_view grupo = inteira.substr(ini, fim - ini);
    if (grupo.empty() || !std::all_of(grupo.begin(), grupo.end(), Digito)) return false;
    if (ponto == std::string_view::npos) return grupo.size() <= 3;
    if (grupo.size() != 3) return false;
    fim = ponto;
  }
}

// The narrow mask "###0.00" some listings print in tight columns: digits,
// a comma and two decimals ("5921,45"). Accepted only as the whole text of an
// object (a column of amounts), never inside a sentence.
bool ValorEstreito(std::string_view w) {
  if (!w.empty() && w.front() == '-') w.remove_prefix(1);
  const size_t virgula = w.find(',');
  return virgula != std::string_view::npos && virgula > 0 && w.size() - virgula == 3 &&
         std::all_of(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(virgula), Digito) &&
         Digito(w[virgula + 1]) && Digito(w[virgula + 2]);
}

// A word of a text that reads as an amount written without its money format:
// digits with a decimal comma not grouped in thousands or not with two
// decimals ("1234,5", "5921,45", "0,5"), or digits glued to mask marks that no mask writes
// ("12345678909,000000-00"). A comma ending a word is the sentence's
// ("artigo 90, VI").
bool ValorSemMascara(std::string_view w) {
  while (!w.empty() && (w.back() == ')' || w.back() == ';' || w.back() == '.' || w.back() == ',')) w.remove_suffix(1);
  while (!w.empty() && w.front() == '(') w.remove_prefix(1);
  if (w.find(',') == std::string_view::npos || !PalavraNumerica(w)) return false;
  // Dates, times and rates ("5,8%") are not amounts.
  if (w.find_first_of("/:%") != std::string_view::npos) return false;
  return !ValorFormatado(w);
}

// Each blank-separated word of s: f(word, first byte offset).
template <typename F>
void PorPalavra(std::string_view s, F f) {
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    const size_t ini = i;
    while (i < s.size() && s[i] != ' ') ++i;
    if (i > ini) f(s.substr(ini, i - ini), ini);
  }
}

const char* NomeOrigem(TOrigemTrecho o) {
  switch (o) {
    case TOrigemTrecho::Inteiro:
    case TOrigemTrecho::Decimal:
    case TOrigemTrecho::Formatado:
    case TOrigemTrecho::Data:
      return "número cortado";
    default:
      return "legenda cortada";
  }
}

}  // namespace

bool VerificacaoLayoutLigada() {
  const char* v = std::getenv("KRW_VERIFICAR_LAYOUT");
  return v != nullptr && *v != '\0' && std::string_view(v) != "0";
}

void RegistrarFalta(std::vector<LayoutFault>& faltas, const LayoutFault& f) {
  for (auto& r : faltas)
    if (r.Report == f.Report && r.Section == f.Section && r.Object == f.Object && r.Kind == f.Kind) {
      r.Count += f.Count;
      return;
    }
  faltas.push_back(f);
}

void VerificarObjeto(const TObjetoVerificado& o, std::vector<LayoutFault>& faltas) {
  const std::vector<TTrecho> inteiro{{0, o.Texto.size(), TOrigemTrecho::Texto}};
  const std::vector<TTrecho>& trechos = o.Trechos != nullptr ? *o.Trechos : inteiro;
  auto registrar = [&](const char* tipo) {
    RegistrarFalta(faltas, LayoutFault{std::string(o.Relatorio), o.Secao, std::string(o.Objeto), tipo,
                                       std::string(o.Texto), 1});
  };

  // Amounts without their mask: a floating value shown as it stands, or a
  // text piece that reads as one.
  const size_t primeiro = o.Texto.find_first_not_of(' ');
  const bool coluna = primeiro != std::string_view::npos && o.Texto.find(' ', primeiro) == std::string_view::npos;
  for (const auto& t : trechos) {
    const std::string_view parte = o.Texto.substr(t.Inicio, t.Fim - t.Inicio);
    bool sem = false;
    if (t.Origem == TOrigemTrecho::Decimal) {
      PorPalavra(parte, [&](std::string_view w, size_t) { sem = sem || (PalavraNumerica(w) && !ValorFormatado(w)); });
    } else if (t.Origem == TOrigemTrecho::Texto || t.Origem == TOrigemTrecho::Legenda) {
      PorPalavra(parte, [&](std::string_view w, size_t) {
        sem = sem || (ValorSemMascara(w) && !(coluna && ValorEstreito(w)));
      });
    }
    if (sem) {
      registrar("valor sem máscara");
      break;
    }
  }
  // "R$ 1900": the amount after the currency sign, wherever it came from.
  for (size_t p = o.Texto.find("R$ "); p != std::string_view::npos; p = o.Texto.find("R$ ", p + 3)) {
    std::string_view resto = o.Texto.substr(p + 3);
    while (!resto.empty() && resto.front() == ' ') resto.remove_prefix(1);
    resto = resto.substr(0, resto.find(' '));
    while (!resto.empty() && (resto.back() == '.' || resto.back() == ')' || resto.back() == ';' || resto.back() == ','))
      resto.remove_suffix(1);
    if (PalavraNumerica(resto) && !ValorFormatado(resto)) {
      registrar("valor sem máscara");
      break;
    }
  }

  // What the object's cells do not hold.
  const int ateFim = std::max(o.ColunasPagina - std::max(o.Coluna, 0), 0);
  const int span = o.Largura > 0 ? std::min(o.Largura, ateFim) : ateFim;
  std::string_view texto = o.Texto;
  while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\r')) texto.remove_suffix(1);
  const std::string_view visto = SemBrancosQueNaoCabem(texto, span, o.Alinhamento);
  const size_t deslocado = static_cast<size_t>(visto.data() - texto.data());
  const size_t corte = deslocado + PrefixoUtf8(visto, static_cast<size_t>(std::max(span, 0)));
  if (corte >= texto.size()) return;

  if (o.Largura <= 0 || o.Coluna + o.Largura > o.ColunasPagina) {
    registrar("texto cortado na margem");
    return;
  }
  // The pieces the cut reaches: a number's or a caption's.
  for (const auto& t : trechos) {
    if (t.Fim <= corte || t.Inicio >= texto.size()) continue;
    const std::string_view perdido = texto.substr(std::max(t.Inicio, corte), std::min(t.Fim, texto.size()) -
                                                                                 std::max(t.Inicio, corte));
    if (perdido.find_first_not_of(' ') == std::string_view::npos) continue;
    // The brackets and commas a template puts around a data text cut to its
    // column are no caption of their own.
    if (t.Origem == TOrigemTrecho::Legenda &&
        std::none_of(perdido.begin(), perdido.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
      continue;
    if (t.Origem == TOrigemTrecho::Texto) {
      // A text value: only the words of a number or a mask count, the one
      // the cut goes through and those after it.
      const std::string_view parte = texto.substr(t.Inicio, std::min(t.Fim, texto.size()) - t.Inicio);
      bool numero = false;
      PorPalavra(parte, [&](std::string_view w, size_t ini) {
        numero = numero || (t.Inicio + ini + w.size() > corte && PalavraNumerica(w));
      });
      if (numero) {
        registrar("número cortado");
        return;
      }
      continue;
    }
    registrar(NomeOrigem(t.Origem));
    return;
  }
}

}  // namespace krw
