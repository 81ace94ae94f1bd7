#include "HostSettings.h"

#include <cstring>
#include <fstream>

#include "ReportRun.h"
#include "rtl/StrUtils.h"

namespace krwhost {

std::vector<HostSetting> SettingsFromEnvironment(char** env) {
  std::vector<HostSetting> out;
  const size_t n = std::strlen(kSettingEnvPrefix);
  for (char** e = env; e != nullptr && *e != nullptr; ++e) {
    const std::string var = *e;
    if (var.compare(0, n, kSettingEnvPrefix) != 0) continue;
    const auto eq = var.find('=');
    out.push_back({var.substr(n, eq - n), eq == std::string::npos ? std::string() : var.substr(eq + 1),
                   var.substr(0, eq)});
  }
  return out;
}

HostSetting ParseSetting(const std::string& text) {
  const auto eq = text.find('=');
  const std::string name = eq == std::string::npos ? std::string() : rtl::Trim(text.substr(0, eq));
  if (name.empty()) throw RunInputError("--setting precisa de NOME=VALOR: \"" + text + "\"");
  return {name, text.substr(eq + 1), "--setting"};
}

namespace {

// A value without its trailing comment: "#" at its start or after a blank
// starts one ("1 # liga"); one inside a word ("pasta#2") is part of it.
std::string SemComentario(const std::string& valor) {
  for (size_t i = 0; i < valor.size(); ++i)
    if (valor[i] == '#' && (i == 0 || valor[i - 1] == ' ' || valor[i - 1] == '\t')) return rtl::Trim(valor.substr(0, i));
  return rtl::Trim(valor);
}

}  // namespace

std::vector<HostSetting> ReadSettingsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RunInputError(path + ": arquivo de configurações não encontrado ou ilegível");
  std::vector<HostSetting> out;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // An editor's byte-order mark at the head of the file is no part of the first name.
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = rtl::Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const auto eq = line.find('=');
    const std::string name = eq == std::string::npos ? std::string() : rtl::Trim(line.substr(0, eq));
    if (name.empty()) {
      throw RunInputError(path + ": linha " + std::to_string(number) + ": esperado NOME=VALOR: \"" + line + "\"");
    }
    out.push_back({name, SemComentario(line.substr(eq + 1)), path + ":" + std::to_string(number)});
  }
  if (in.bad()) throw RunInputError(path + ": erro de leitura");
  return out;
}

}  // namespace krwhost
