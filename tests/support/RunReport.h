#pragma once
// Runs a report plug-in for a test the way `krw run` does (load the plug-in,
// create the report from its definition, set the parameters, configure, open
// the queries, Imprimir) and hands back the printed document and the message
// list. The database is the connection the test opened (OpenTestDatabase),
// unless one is named. The files the report wrote beside its document are
// written as krw writes them after a run that succeeded.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ReportRun.h"
#include "report/Definition.h"

namespace krwtest {

using ParamValues = std::vector<std::pair<std::string, std::string>>;

// The definition given in code.
krwhost::RunResult RunReport(const std::string& deliverable, const krw::ReportDefinition& definition,
                             const ParamValues& params = {}, const std::string& database = {});
// The definition read from a file; empty: the one installed beside the plug-in.
krwhost::RunResult RunReport(const std::string& deliverable, const std::string& definitionPath = {},
                             const ParamValues& params = {}, const std::string& database = {});

// Every text the layout object `objeto` showed in the printed sections number
// `secao`, in print order.
std::vector<std::string> TextosDoObjeto(const krw::Document& doc, int secao, const std::string& objeto);

// A printed amount ("1.363,56", "-12,50") in cents, for adding printed
// figures up exactly; a text without digits is 0.
long long Centavos(const std::string& texto);

// How a text list changed between two runs of one layout, line by line:
// "before -> after" and how often (lines alike are left out; the lists are
// compared up to the shorter).
std::map<std::string, int> Mudancas(const std::vector<std::string>& antes, const std::vector<std::string>& depois);

// The build tree of the tests (krw is in <dir>/bin, plug-ins in <dir>/plugins).
std::string BinaryDir();
// The krw program of this build.
std::string KrwProgram();

}  // namespace krwtest
