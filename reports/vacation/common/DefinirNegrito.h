#pragma once
// Font style of a layout object, shared by the vacation receipt, the net
// vacation list and the registration form.
#include <string_view>

namespace Krwbasedll {
class TkrwBaseDll;
}

namespace Ferias {

// "Font.Style" of the object := "fsBold" when negrito, else "".
void DefinirNegrito(Krwbasedll::TkrwBaseDll& relatorio, std::string_view objeto, bool negrito);

}  // namespace Ferias
