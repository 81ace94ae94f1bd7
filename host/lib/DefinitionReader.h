#pragma once
// Report definitions as JSON. The definition of a deliverable is
// "<plugin dir>/<deliverable>.json":
//
//   { "name": "krolRRExemplo", "title": "Exemplo",
//     "page": { "lines": 66, "columns": 132 },
//     "queries": [ { "name": "Step_1", "sql": "select ... where X = :pCodigo" } ],
//     "params": [ { "name": "pCodigo", "type": "integer", "default": "1", "caption": "Código",
//                   "visible": true, "control": "combo", "max": 999,
//                   "choices": [ { "value": "1", "caption": "Um" } ] } ],
//     "variables": [ "R1", "C0" ],
//     "sections": [ { "number": 1, "height": 2, "role": "header",
//                     "objects": [ { "name": "lbTitulo", "kind": "label", "line": 0, "column": 0,
//                                    "width": 40, "text": "[R1]", "alignment": "left",
//                                    "bold": false, "italic": false, "visible": true } ] } ],
//     "scripts": [ "RolVSetParam", "RolVSetEmpresa" ] }
//
// "scripts" lists the script functions the definition has: the report finds
// them by name in its function registry (Krwclass::TkRepVar) and calls them,
// each running the implementation registered under its name. A name listed
// twice (case ignored) is refused.
//
// Every key but the names and numbers is optional and defaults as in
// Definition.h. Unknown keys are refused rather than ignored: a misspelt key
// would otherwise silently fall back to a default and print a different report.
#include <stdexcept>
#include <string>
#include <string_view>

#include "report/Definition.h"

namespace krwhost {

// A definition that cannot be read or is malformed. The message names the
// file and, for a bad value, the JSON path ("sections[2].objects[0].line").
class DefinitionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

krw::ReportDefinition ReadDefinitionFile(const std::string& path);
// `source` names the text in error messages (a file name, or "<inline>").
krw::ReportDefinition ParseDefinition(std::string_view json, const std::string& source);

}  // namespace krwhost
