#pragma once
// Host settings as krw takes them: NAME=VALUE pairs from the environment
// (KRW_SETTING_<NAME>=VALUE), from a file of NAME=VALUE lines and from the
// command line (--setting NAME=VALUE). RunReport stores them in the one
// settings object of the report engine (krw::ConfiguracoesHost) for the run;
// the names are those of krw::NomesConfiguracaoHost, any other is refused.
#include <string>
#include <vector>

namespace krwhost {

struct HostSetting {
  std::string Name;
  std::string Value;
  std::string Source;  // where it was given, for messages: "--setting", "KRW_SETTING_X", "FILE:3"
};

inline constexpr const char* kSettingEnvPrefix = "KRW_SETTING_";

// Every KRW_SETTING_<NAME> variable of the environment, in its order.
std::vector<HostSetting> SettingsFromEnvironment(char** env);
// The lines of a settings file: NAME=VALUE, blank lines and lines starting
// with "#" skipped, blanks around the name and the value and a line's
// trailing CR dropped, a comment after the value ("#" at its start or after a
// blank) and a byte-order mark at the head of the file left out.
// Throws RunInputError naming the file and line for a line without "=" or a
// file that cannot be read.
std::vector<HostSetting> ReadSettingsFile(const std::string& path);
// One "NAME=VALUE" text of the command line; throws RunInputError.
HostSetting ParseSetting(const std::string& text);

}  // namespace krwhost
