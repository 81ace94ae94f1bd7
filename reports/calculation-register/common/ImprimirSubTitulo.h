#pragma once
// Print routines the calculation-register deliverables share: the subtitle
// line that opens every summary block and the separator line printed only
// when it still fits on the page.
#include <string_view>

#include "report/Krwclass.h"

namespace RelacaoCalculoComum {

// Section 11 (a separator line) when it still fits, else nothing.
void ImprimirSecao11SeCouber(Krwclass::TkrwReport& rep);

// The subtitle of a block: "RTitulo1" := texto, section 9, "RTitulo1" := ''
// (so a later section showing it prints nothing there); with comCabecalho
// the separator line follows when it fits.
void ImprimirSubTitulo(Krwclass::TkrwReport& rep, std::string_view texto, bool comCabecalho);

}  // namespace RelacaoCalculoComum
