#pragma once
// Runs a report plug-in for a test the way `krw run` does (load the plug-in,
// create the report from its definition, set the parameters, open the main
// query, configure, Imprimir) and hands back what the run produced.
#include <string>

namespace krwtest {

// The build tree of the tests (krw is in <dir>/bin, plug-ins in <dir>/plugins).
std::string BinaryDir();
// The krw program of this build.
std::string KrwProgram();

}  // namespace krwtest
