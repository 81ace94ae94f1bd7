#pragma once
// The synthetic-office databases the benchmarks build on first use.
#include <filesystem>
#include <string>

#include "db/CriarBanco.h"

// True when `path` must be (re)built with `krw db create PATH --employees N`:
// it is missing, or older than a database script (then it is removed).
inline bool BancoSinteticoFaltando(const std::string& path) {
  namespace fs = std::filesystem;
  bool antigo = false;
  if (fs::exists(path))
    for (const auto& s : krw::db::ScriptsDoBanco(std::string(KRW_TEST_SOURCE_DIR) + "/database", true))
      antigo = antigo || fs::last_write_time(path) < fs::last_write_time(s);
  if (antigo) fs::remove(path);
  return !fs::exists(path);
}
