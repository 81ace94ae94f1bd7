/*
 * Formats registration numbers by pouring their digits into a mask, and passes data module release
 * on to Kutilform.
 */
#include "payroll/Hbtfuncoes_u.h"

#include "report/Kutilform.h"
#include "rtl/SysUtils.h"

namespace Hbtfuncoes_u {

std::string FormatarInscrFederal(std::string_view texto, int tipo, bool) {
  std::string_view mascara;
  switch (tipo) {
    case 0: mascara = "999.999.999-99"; break;
    case 1: mascara = "99.999.999/9999-99"; break;
    case 2: mascara = "99.999.99999/99"; break;
    default: return rtl::Trim(texto);
  }
  std::string digitos;
  for (char c : texto)
    if (c >= '0' && c <= '9') digitos += c;
  if (digitos.empty()) return "";

  // Each 9 in the mask is one digit position, so the mask alone sets the length.
  size_t posicoes = 0;
  for (char c : mascara) posicoes += c == '9';
  if (digitos.size() > posicoes) return rtl::Trim(texto);
  // The subtraction is unsigned, so the length check must come first. For kind 0, "191" becomes
  // "000.000.001-91".
  digitos.insert(0, posicoes - digitos.size(), '0');

  std::string r;
  size_t k = 0;
  for (char c : mascara) r += c == '9' ? digitos[k++] : c;
  return r;
}

void DestruirDM(std::string_view className, std::string_view instance) { Kutilform::DestruirDM(className, instance); }

}  // namespace Hbtfuncoes_u
