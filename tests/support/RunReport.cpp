/*
 * Passes a deliverable, a definition, parameters and a database name to the krwhost runner, and
 * offers helpers for inspecting what was printed. Both RunReport overloads fill a RunOptions and
 * differ only in whether the definition comes as an object or as a path; they then share Run,
 * which commits the side files after the report returns. The remaining functions keep no state and
 * work on the texts of the returned document.
 */
#include "RunReport.h"

#include <cstdlib>

#include "SideFiles.h"

namespace krwtest {

namespace {
// As krw does once the run succeeded: the report's own files take their place.
krwhost::RunResult Run(const krwhost::RunOptions& options) {
  krwhost::RunResult result = krwhost::RunReport(options);
  // An exception from RunReport skips this step, so nothing is committed for a run that threw.
  krwhost::SideFiles(krw::RetirarArquivosSaida()).Commit();
  return result;
}
}  // namespace

krwhost::RunResult RunReport(const std::string& deliverable, const krw::ReportDefinition& definition,
                             const ParamValues& params, const std::string& database) {
  krwhost::RunOptions options;
  options.Deliverable = deliverable;
  options.Definition = definition;
  options.Params = params;
  options.Database = database;
  return Run(options);
}

krwhost::RunResult RunReport(const std::string& deliverable, const std::string& definitionPath,
                             const ParamValues& params, const std::string& database) {
  krwhost::RunOptions options;
  options.Deliverable = deliverable;
  options.DefinitionPath = definitionPath;
  options.Params = params;
  options.Database = database;
  return Run(options);
}

std::string BinaryDir() {
  // A variable that is set but empty counts as unset and falls back to the compiled-in directory.
  if (const char* dir = std::getenv("KRW_TEST_BINARY_DIR"); dir != nullptr && *dir != '\0') return dir;
  return KRW_TEST_BINARY_DIR;
}

std::string KrwProgram() { return BinaryDir() + "/bin/krw"; }

std::vector<std::string> TextosDoObjeto(const krw::Document& doc, int secao, const std::string& objeto) {
  std::vector<std::string> r;
  for (const auto& pg : doc.Pages)
    for (const auto& s : pg.Sections)
      if (s.Number == secao)
        for (const auto& o : s.Objects)
          if (o.Name == objeto) r.push_back(o.Text);
  return r;
}

// Keeps the digits and ignores separators, so "1.363,56" gives 136356 and "-12,50" gives -1250.
// The text must carry two decimals, and a minus sign counts wherever it stands.
long long Centavos(const std::string& texto) {
  long long valor = 0;
  for (char c : texto)
    if (c >= '0' && c <= '9') valor = valor * 10 + (c - '0');
  return texto.find('-') != std::string::npos ? -valor : valor;
}

std::map<std::string, int> Mudancas(const std::vector<std::string>& antes, const std::vector<std::string>& depois) {
  std::map<std::string, int> m;
  // Pairs lines by position: {"a", "b", "b"} against {"a", "c", "c"} yields "b -> c" with 2.
  for (size_t i = 0; i < antes.size() && i < depois.size(); ++i)
    if (antes[i] != depois[i]) ++m[antes[i] + " -> " + depois[i]];
  return m;
}

}  // namespace krwtest
