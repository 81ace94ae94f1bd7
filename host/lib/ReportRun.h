#pragma once
// A report run the way the host does it: load the plug-in, read its
// definition, create the report from it, set the parameters given by name,
// open the database and the main query, configure a report object of the
// plug-in's class (AntesConfigurar / DepoisConfigurar), call Imprimir and hand
// back the printed document and the message list.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "HostSettings.h"
#include "report/Definition.h"
#include "report/Document.h"

namespace krwhost {

// Bad input to a run, found before the report starts: an unknown parameter, a
// value of the wrong type, a database that cannot be opened ...
class RunInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RunOptions {
  std::string Deliverable;
  std::string PluginDir;  // empty: PluginDir() of PluginLoader.h
  // The definition: given in code, else read from this file, else
  // "<plugin dir>/<deliverable>.json".
  std::optional<krw::ReportDefinition> Definition;
  std::string DefinitionPath;
  // Parameter values as the panel takes them (pt-BR: "1,5", "31/12/2024";
  // booleans "True"/"False"; empty = null), looked up by name without regard
  // to case and checked against the declared type by the engine.
  std::vector<std::pair<std::string, std::string>> Params;
  // File or host:path. Empty: the connection already open (a test's), else
  // KRW_DB, else none (then the definition must have no main query).
  std::string Database;
  // Host settings for this run (later ones win); the settings object is
  // restored when the run is over. An unknown name is bad input.
  std::vector<HostSetting> Settings;
  // Called as the run progresses; answering true cancels it.
  std::function<bool(int done, int total)> Progress;
  // Takes each page as soon as it is finished (a renderer writing it out);
  // the result's Document then holds no pages. Null: the result holds them
  // all.
  krw::PageSink* Pages = nullptr;
};

struct RunResult {
  krw::Document Document;
  std::vector<krw::Message> Messages;
  bool Aborted = false;    // the report ended itself with a silent abort
  bool Cancelled = false;  // the progress callback asked to stop
};

// What `krw list` shows of a plug-in: the registered class and its Versao,
// read from an object of the class created on a scratch report built from
// the plug-in's definition (an empty one when it has none); no run.
struct PluginInfo {
  std::string ClassName;
  std::string Versao;
};
PluginInfo DescribePlugin(const std::string& pluginDir, const std::string& deliverable);

// The line a run that selected no rows prints under the header.
inline constexpr const char* kSemRegistros = "Nenhum registro selecionado.";

// The text a user gave for a parameter as the report receives it (a document
// number without its punctuation), or RunInputError with one line naming the
// parameter when its definition does not allow the text: bytes that are not
// UTF-8, a malformed selection, more characters than it takes, a malformed
// document number, a number outside its range. A text that is not of the
// parameter's type passes: setting it names the type. Choices are checked
// apart, after the configuration hooks have filled the lists.
std::string AcceptedParamValue(const krw::ParamDef& p, std::string_view text);

// The files the report handed to the host (krw::GravarArquivoSaida) stay
// held after a run that ended with a document, for the caller to write
// (SideFiles); any other run drops them.
// Throws RunInputError for bad input (a parameter given twice, a value
// outside a combo's or checklist's choices or a parameter's range, an output
// directory that does not exist, among others), PluginError / DefinitionError for a
// plug-in or definition that cannot be used, and lets the report's own
// exceptions (rtl::Exception) through after the report object is gone.
RunResult RunReport(const RunOptions& options);
// The same, filling `result` as the run goes: a caller that catches the
// report's exception still has the messages the report listed before it.
void RunReport(const RunOptions& options, RunResult& result);

}  // namespace krwhost
