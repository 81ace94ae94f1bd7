#pragma once
// Finding and loading report plug-ins. A deliverable "X" is the library
// "<plugin dir>/X.so" with its definition "<plugin dir>/X.json". The plug-in
// directory is, in order: the --plugins option, the environment variable
// KRW_PLUGIN_DIR, the plugins directory of the build.
#include <stdexcept>
#include <string>
#include <vector>

namespace krwhost {

class PluginError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string PluginDir(const std::string& option = "");

// A deliverable name is a plain file name (letters, digits, "_", "-", "."),
// never a path: the name picks a library to load and run, so it must not
// reach outside the plug-in directory.
bool IsValidDeliverableName(const std::string& name);

// Deliverables installed in `dir` (every "*.so"), sorted by name.
std::vector<std::string> InstalledDeliverables(const std::string& dir);

// A loaded plug-in: dlopen with RTLD_NOW | RTLD_LOCAL, so a library with an
// unresolved symbol fails here and not in the middle of a run, and two
// plug-ins' own symbols never mix. RTLD_NODELETE keeps the code mapped after
// the handle is closed: the engine may still hold the class descriptor or an
// exception's type information of a plug-in that a test has let go.
class PluginLibrary {
 public:
  PluginLibrary(const std::string& dir, const std::string& deliverable);  // throws PluginError
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  const std::string& Deliverable() const { return deliverable_; }
  const std::string& LibraryPath() const { return path_; }
  std::string DefinitionPath() const;

  // The address of an exported symbol; throws PluginError when it is missing.
  void* Symbol(const char* name) const;

 private:
  std::string dir_;
  std::string deliverable_;
  std::string path_;
  void* handle_ = nullptr;
};

}  // namespace krwhost
