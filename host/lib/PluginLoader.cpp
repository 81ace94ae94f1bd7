/*
 * Picks the plug-in directory, lists what is in it, and turns one name into an open library
 * handle. Loading goes from name check to file check to dlopen, and each step that fails throws
 * PluginError with its own message. The handle belongs to the object, and symbols are looked up
 * through it.
 */
#include "PluginLoader.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace krwhost {

std::string PluginDir(const std::string& option) {
  if (!option.empty()) return option;
  // A variable set to the empty string counts as unset.
  if (const char* env = std::getenv("KRW_PLUGIN_DIR"); env != nullptr && *env != '\0') return env;
  return KRW_DEFAULT_PLUGIN_DIR;
}

bool IsValidDeliverableName(const std::string& name) {
  // Refusing a leading dot rules out "." and ".." as well as hidden files.
  if (name.empty() || name.size() > 200 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

std::vector<std::string> InstalledDeliverables(const std::string& dir) {
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
  if (!d) throw PluginError("a pasta de plug-ins " + dir + " não pode ser lida");
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(d.get())) {
    std::string name = e->d_name;
    // The size test skips a file named just ".so", which would leave an empty name; "X.so" gives
    // "X".
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0) {
      name.resize(name.size() - 3);
      if (IsValidDeliverableName(name)) names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

PluginLibrary::PluginLibrary(const std::string& dir, const std::string& deliverable)
    : dir_(dir), deliverable_(deliverable), path_(dir + "/" + deliverable + ".so") {
  if (!IsValidDeliverableName(deliverable)) {
    throw PluginError("nome de relatório inválido: \"" + deliverable + "\"");
  }
  struct stat st {};
  // Checking the file first tells an unknown report from a library that exists but does not load.
  if (::stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    throw PluginError("relatório desconhecido: \"" + deliverable + "\" (não há " + path_ + ")");
  }
  handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle_ == nullptr) {
    const char* why = ::dlerror();
    throw PluginError("não foi possível carregar " + path_ + ": " +
                      (why != nullptr ? why : "erro desconhecido"));
  }
}

PluginLibrary::~PluginLibrary() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

std::string PluginLibrary::DefinitionPath() const { return dir_ + "/" + deliverable_ + ".json"; }

void* PluginLibrary::Symbol(const char* name) const {
  ::dlerror();
  void* p = ::dlsym(handle_, name);
  // A null address counts as missing, so a caller gets a usable pointer or an exception.
  if (p == nullptr) {
    throw PluginError(path_ + " não é um plug-in de relatório: não exporta " + name);
  }
  return p;
}

}  // namespace krwhost
