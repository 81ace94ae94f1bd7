#include "DbCommand.h"

#include <charconv>
#include <cstdlib>
#include <iostream>

#include "db/CriarBanco.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"

#ifndef KRW_DEFAULT_SOURCE_DIR
#define KRW_DEFAULT_SOURCE_DIR "."
#endif

namespace {

int Usage() {
  std::cerr << "uso: krw db create ARQUIVO [--employees N]\n";
  return 2;
}

}  // namespace

std::string KrwDatabaseScriptDir() {
  const char* env = std::getenv("KRW_SOURCE_DIR");
  std::string root = env && *env ? env : KRW_DEFAULT_SOURCE_DIR;
  return root + "/database";
}

int KrwDbCommand(const std::vector<std::string>& args) {
  if (args.size() < 2 || args[0] != "create") return Usage();
  const std::string file = args[1];
  int employees = 0;
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--employees" && i + 1 < args.size()) {
      const std::string& v = args[++i];
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), employees);
      if (ec != std::errc() || p != v.data() + v.size() || employees < 0 || employees > 10'000'000) {
        std::cerr << "krw db create: número de funcionários inválido: " << v << "\n";
        return 2;
      }
    } else {
      return Usage();
    }
  }
  try {
    krw::db::CriarBanco(file, krw::db::ScriptsDoBanco(KrwDatabaseScriptDir(), true), employees);
  } catch (const rtl::Exception& e) {
    // The database's status comes in several lines: one line here.
    std::cerr << "krw db create: " << rtl::UmaLinha(e.Message()) << "\n";
    return 1;
  }
  std::cout << "Banco de dados criado: " << file;
  if (employees > 0) std::cout << " (" << employees << " funcionários sintéticos)";
  std::cout << "\n";
  return 0;
}
