#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"

namespace Krolsfuncoes_u {

int CalcularIdadeAnos(rtl::TDateTime nascimento) {
  int anoN = 0, mesN = 0, diaN = 0, ano = 0, mes = 0, dia = 0;
  rtl::DecodeDate(nascimento, anoN, mesN, diaN);
  rtl::DecodeDate(rtl::Date(), ano, mes, dia);
  int idade = ano - anoN;
  // Month and day compared as written: a 29/02 birthday is not reached on
  // 28/02 of a common year.
  if (mes < mesN || (mes == mesN && dia < diaN)) --idade;
  return idade < 0 ? 0 : idade;
}

}  // namespace Krolsfuncoes_u
