#pragma once
// The data dictionary's caption of a coded field value: the field is tied to
// the dictionary name first (so that it is read as that dictionary column),
// then its text is looked up. A blank dictionary name leaves the field read
// under its own name; a value without a caption comes back as text.
#include <string>
#include <string_view>

namespace Db {
class TField;
}

namespace AnnualReturns {

std::string PegarTextoDicionario(const Db::TField& campo, std::string_view nomeDicionario);

}  // namespace AnnualReturns
