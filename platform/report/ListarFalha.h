#pragma once
// A report that lists the failure that stopped it instead of letting it
// through keeps the run honest with ListarFalha: the failure is listed under
// "Erro", after the step it happened in, so the run ends as a failure
// (exit 1, no output). A text that did not read as a number or a date, other
// than a stored field's, is not listed but goes on, to the host, which names
// the parameter it came from; so do a selection refused as malformed
// (Kutilinclusao::EFiltroInvalido, bad input) and a silent abort. Called in the catch block, or later with the
// failure kept (a null one lists nothing).
#include <exception>
#include <string_view>

namespace Krwclass {
class TkrwReport;
}

namespace Krwbasedll {

void ListarFalha(Krwclass::TkrwReport& rep, std::string_view etapa,
                 std::exception_ptr falha = std::current_exception());

}  // namespace Krwbasedll
