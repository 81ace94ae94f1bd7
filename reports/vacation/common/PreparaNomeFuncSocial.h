#pragma once
// The employee's name as the letters address the employee: the registered
// name (NOMEFUNC of the main dataset), or the social name when the main query
// brings a NOMESOCIAL that is not blank (written as stored, untrimmed).
#include <string_view>

#include "report/Krwbasedll.h"

namespace Ferias {

// Writes the name into the report variable `variavel`. A main dataset without
// NOMEFUNC raises.
void PreparaNomeFuncionario(Krwbasedll::TkrwBaseDll& rep, std::string_view variavel = "pNomeFuncSocial");

}  // namespace Ferias
