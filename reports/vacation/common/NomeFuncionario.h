#pragma once
// The name printed on declarations and notices: the social name when the
// main query brings one that is not blank, else the civil name.
#include "report/Engine.h"

namespace Ferias {

// Sets the report variable pNomeFuncSocial from the current row of the main
// dataset: NOMEFUNC, replaced by NOMESOCIAL as stored (not trimmed) when the
// query has that field and its trimmed text is not empty. A main dataset
// without NOMEFUNC raises the dataset's field-not-found error. Moves nothing.
void PreparaNomeFuncionario(Krwbasedll::TkrwBaseDll& relatorio);

}  // namespace Ferias
