/*
 * Switches a layout object's font between bold and plain by writing its "Font.Style" property.
 */
#include "DefinirNegrito.h"

#include <string>

#include "report/Krwbasedll.h"

namespace Ferias {

void DefinirNegrito(Krwbasedll::TkrwBaseDll& relatorio, std::string_view objeto, bool negrito) {
  relatorio.RepObjProperty(objeto, "Font.Style", std::string(negrito ? "fsBold" : ""));
}

}  // namespace Ferias
