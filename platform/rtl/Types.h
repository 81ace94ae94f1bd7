#pragma once
// Small shared types of the runtime.
#include <vector>

namespace rtl {

// A totals array: one running sum per totalled field, in the order the fields
// were added (the group-break engine hands it to its total events).
using TkDoubleArray = std::vector<double>;
// One small unsigned number per element (for example one code per month).
using TkWordArray = std::vector<unsigned short>;

}  // namespace rtl
