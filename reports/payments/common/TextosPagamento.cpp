/*
 * Writes amounts in Portuguese words, upper case and padded for cheques, lower case for receipts.
 */
#include "TextosPagamento.h"

#include <cmath>

#include "payroll/Xextval.h"
#include "rtl/StrUtils.h"

namespace Pagamentos {

std::string ExtensoCheque(double valor) {
  std::string texto = rtl::AnsiUpperCase(Xextval::ValorPorExtenso(std::fabs(valor), "real", "reais"));
  // "UM REAL" has 7 characters, leaving 73: 25 steps bring it to 82.
  const int n = 80 - rtl::Length(texto);
  for (int i = 0; i < n; i += 3) texto += " -.";
  return texto;
}

std::string ExtensoMinusculo(double valor) {
  return rtl::AnsiLowerCase(Xextval::ValorPorExtenso(valor, "real", "reais"));
}

}  // namespace Pagamentos
