#pragma once
// Loading a client dataset from a text a caller received (a report parameter
// filled by the panel's grid): JSON from the web host, the dataset's own XML
// data form from the desktop host. Both texts come from outside: a malformed
// or hostile text raises EDatabaseError naming its source and where in the
// text it went wrong, and leaves the dataset as it was; nothing in the text
// can reach a file, the network or the database.
//
// An empty (or blank) text is an empty grid: the fields the caller declared in
// FieldDefs() (none when it declared none) and no rows.
#include <string_view>

#include "db/DataSet.h"

namespace Db {

class TkJSONDatasetLoader {
 public:
  // `text`: a JSON array of objects, one per row, each key a field name.
  // Without declared FieldDefs() the fields are the first row's keys, in
  // their order, typed by the first row's values (a whole number gives an
  // integer, widened to a float when a later row holds a fraction; a text a
  // string as long as the longest; true/false a boolean; a null takes the
  // type of the first row that has a value, a string when none has). With
  // declared FieldDefs() those hold and each value is converted to its field.
  // A key no field has, a nested object or array, or a value of another kind
  // than its field's is an error. `origem` names the text in errors (a
  // parameter name such as "pGrid").
  static void LoadDatasetFromJSON(TkClientDataSet& ds, std::string_view text, std::string_view origem = {});
};

}  // namespace Db
