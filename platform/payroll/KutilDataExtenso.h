#pragma once
// A date written out in words, as letters date themselves.
#include <string>

#include "rtl/DateTime.h"

namespace Kutil {

// "5 de março de 2024"; with comDiaSemana the weekday goes before it,
// followed by a comma: "terça-feira, 5 de março de 2024".
std::string DataExtenso(rtl::TDateTime data, bool comDiaSemana);

}  // namespace Kutil
