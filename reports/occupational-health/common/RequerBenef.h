#pragma once
// The two benefit request forms, one form per employee of the main query:
// the boxes marked "x" from codes and answers (R1..R11), the names taken from
// the dependants. The incapacity form lists the children still under the
// family-allowance age limit at the issue date and ends a page per employee;
// the assistance form prints the parents and is one section per row.
#include "report/Krwbasedll.h"

namespace RequerBenef {

enum class TFormulario { Incapacidade, Assistencia };

void Imprimir(Krwbasedll::TkrwBaseDll& rel, TFormulario formulario);

}  // namespace RequerBenef
