#pragma once
// The name the contracts and agreements print for the employee, in the
// variable "pNomeFunc": the vacation letters' rule (the social name when the
// main query brings one that is not blank, written as stored; else the civil
// name; a main dataset without NOMEFUNC raises), so one routine decides it for
// every document of the company.
#include "PreparaNomeFuncSocial.h"
#include "report/Krwbasedll.h"

namespace Contratos {

inline void PreparaNomeFuncionario(Krwbasedll::TkrwBaseDll& rep) { Ferias::PreparaNomeFuncionario(rep, "pNomeFunc"); }

}  // namespace Contratos
