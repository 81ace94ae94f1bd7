/*
 * Joins the day and year as plain unpadded numbers with the month and weekday names that
 * FormatDateTime gives for the same date.
 */
#include "KutilDataExtenso.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace Kutil {

std::string DataExtenso(rtl::TDateTime data, bool comDiaSemana) {
  int ano = 0, mes = 0, dia = 0;
  rtl::DecodeDate(data, ano, mes, dia);
  std::string texto = std::to_string(dia) + " de " + rtl::FormatDateTime("mmmm", data) + " de " + std::to_string(ano);
  return comDiaSemana ? rtl::FormatDateTime("dddd", data) + ", " + texto : texto;
}

}  // namespace Kutil
