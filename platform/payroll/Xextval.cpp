/*
 * Writes an amount out in Portuguese words by working down in scale. ValorPorExtenso rounds to
 * whole cents and splits them into an integer part and a cents part, Numero cuts such a part into
 * groups of three digits, and Grupo words one group from the tables. ComUnidade then puts the unit
 * name behind the number. Numero and Grupo expect values above zero, so their callers skip zeros
 * and ValorPorExtenso words a zero amount itself.
 */
#include "payroll/Xextval.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "payroll/Kutil.h"
#include "rtl/SysUtils.h"

namespace Xextval {

namespace {

constexpr std::array<std::string_view, 20> kAteVinte = {
    "zero",  "um",    "dois",     "três",     "quatro",   "cinco",     "seis",
    "sete",  "oito",  "nove",     "dez",      "onze",     "doze",      "treze",
    "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
// Entries 0 and 1 are placeholders: Grupo takes remainders below 20 from kAteVinte, so the tens
// digit used here is at least 2.
constexpr std::array<std::string_view, 10> kDezenas = {"",        "",         "vinte",   "trinta",  "quarenta",
                                                       "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
// Entry 1 is "cento", the form used before a remainder; an exact 100 has left Grupo as "cem"
// before this table is read.
constexpr std::array<std::string_view, 10> kCentenas = {"",           "cento",     "duzentos",   "trezentos",
                                                        "quatrocentos", "quinhentos", "seiscentos", "setecentos",
                                                        "oitocentos",   "novecentos"};

// 1 .. 999.
std::string Grupo(int n) {
  if (n == 100) return "cem";
  std::string r;
  if (n >= 100) r = kCentenas[static_cast<size_t>(n / 100)];
  const int resto = n % 100;
  if (resto == 0) return r;
  if (!r.empty()) r += " e ";
  if (resto < 20) return r + std::string(kAteVinte[static_cast<size_t>(resto)]);
  r += kDezenas[static_cast<size_t>(resto / 10)];
  if (resto % 10) r += " e " + std::string(kAteVinte[static_cast<size_t>(resto % 10)]);
  return r;
}

// 1 .. 999.999.999.999.999.
std::string Numero(int64_t n) {
  struct Escala {
    std::string_view singular, plural;
  };
  static const std::array<Escala, 5> kEscalas = {
      {{"", ""}, {"mil", "mil"}, {"milhão", "milhões"}, {"bilhão", "bilhões"}, {"trilhão", "trilhões"}}};
  std::vector<int> grupos;  // least significant first
  for (; n > 0; n /= 1000) grupos.push_back(static_cast<int>(n % 1000));

  // Needs n above 0: for 0 grupos would be empty and the search would run past its end. 1.001.000
  // gives the groups 0, 1, 1, so ultimo is 1 and "mil" takes the " e ".
  size_t ultimo = 0;  // the lowest group that is not 0
  while (grupos[ultimo] == 0) ++ultimo;

  std::string r;
  for (size_t i = grupos.size(); i-- > 0;) {
    const int g = grupos[i];
    if (g == 0) continue;
    if (!r.empty()) r += (i == ultimo && (g < 100 || g % 100 == 0)) ? " e " : " ";
    if (i == 1 && g == 1) {
      r += "mil";  // "mil", not "um mil"
    } else {
      r += Grupo(g);
      if (i > 0) r += " " + std::string(g == 1 ? kEscalas[i].singular : kEscalas[i].plural);
    }
  }
  return r;
}

std::string ComUnidade(std::string numero, std::string_view unidade, bool milhoesRedondos) {
  const std::string nome = rtl::Trim(unidade);
  if (nome.empty()) return numero;
  return numero + (milhoesRedondos ? " de " : " ") + nome;
}

}  // namespace

std::string ValorPorExtenso(double valor, std::string_view singular, std::string_view plural, int) {
  const double arredondado = Kutil::RoundValor(std::fabs(valor), 2);
  // llround and not a cast, because a product such as 19.99 * 100.0 can land just below the whole
  // number of cents and would be cut to 1998.
  const auto centavosTotais = static_cast<int64_t>(std::llround(arredondado * 100.0));
  const int64_t inteiro = centavosTotais / 100;
  const int64_t centavos = centavosTotais % 100;

  std::string r;
  if (inteiro > 0)
    r = ComUnidade(Numero(inteiro), inteiro == 1 ? singular : plural, inteiro >= 1'000'000 && inteiro % 1'000'000 == 0);
  if (centavos > 0) {
    if (!r.empty()) r += " e ";
    r += Numero(centavos) + (centavos == 1 ? " centavo" : " centavos");
  }
  if (r.empty()) r = ComUnidade("zero", plural, false);
  // The sign was dropped by fabs and returns here; the cents test keeps -0.001 from reading "menos
  // zero reais".
  return (valor < 0 && centavosTotais > 0) ? "menos " + r : r;
}

}  // namespace Xextval
