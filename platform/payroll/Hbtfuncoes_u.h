#pragma once
// Hbtfuncoes_u: identification numbers of people and companies.
#include <string>
#include <string_view>

namespace Hbtfuncoes_u {

// A federal registration in its printed form, from the digits of the text
// (punctuation already there is ignored), zero-filled on the left to the
// kind's length: kind 0 CPF "999.999.999-99" (11 digits), 1 CNPJ
// "99.999.999/9999-99" (14), 2 CEI "99.999.99999/99" (12). A text without
// digits gives ""; one with more digits than the kind holds, or an unknown
// kind, comes back trimmed and unformatted. The third argument is carried for
// the callers that pass it and does not change the text.
std::string FormatarInscrFederal(std::string_view texto, int tipo, bool reservado = false);

// Frees the data module of a class and instance name (Kutilform::DestruirDM
// under the name the reports of this unit call).
void DestruirDM(std::string_view className, std::string_view instance = {});

}  // namespace Hbtfuncoes_u
