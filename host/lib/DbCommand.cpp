/*
 * Parses the arguments of the `db` command, creates the database and turns the outcome into an
 * exit code: 0 for success or help, 2 for refused arguments, 1 for a creation that failed or was
 * interrupted. All arguments are checked before CriarBanco is called, so a bad command line
 * creates nothing. Only rtl::Exception is caught here; any other exception reaches the caller.
 */
#include "DbCommand.h"

#include <charconv>
#include <cstdlib>
#include <iostream>

#include "Interrupcao.h"
#include "OutputFile.h"
#include "db/CriarBanco.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"

#ifndef KRW_DEFAULT_SOURCE_DIR
// Without a build-supplied directory the scripts are looked up relative to the current one, in
// ./database.
#define KRW_DEFAULT_SOURCE_DIR "."
#endif

namespace {

const char* const kUsoDb =
    "uso: krw db create ARQUIVO [--employees N]\n"
    "  cria o banco de dados ARQUIVO (ou servidor/porta:caminho) com as tabelas e o exemplo;\n"
    "  --employees N acrescenta N funcionários sintéticos da empresa 900\n";

int Recusar(const std::string& motivo) {
  std::cerr << "krw db: " << motivo << " (krw db --help mostra o uso)\n";
  return 2;
}

}  // namespace

std::string KrwDatabaseScriptDir() {
  // An empty KRW_SOURCE_DIR counts as unset; with /src the result is /src/database.
  const char* env = std::getenv("KRW_SOURCE_DIR");
  std::string root = env && *env ? env : KRW_DEFAULT_SOURCE_DIR;
  return root + "/database";
}

int KrwDbCommand(const std::vector<std::string>& args) {
  // Options anywhere after the command; a word that starts with "-" is never
  // taken for the file's name.
  std::vector<std::string> posicionais;
  int employees = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsoDb;
      return 0;
    }
    if (arg.empty() || arg[0] != '-') {
      posicionais.push_back(arg);
      continue;
    }
    std::string valor;
    bool temValor = false;
    if (const auto eq = arg.find('='); eq != std::string::npos) {
      valor = arg.substr(eq + 1);
      arg.resize(eq);
      temValor = true;
    }
    if (arg != "--employees") return Recusar("opção desconhecida: " + arg);
    // Both `--employees=5` and `--employees 5` work. The second form takes the next word whatever
    // it is, so `--employees -5` reaches the range check below and is refused there.
    if (!temValor) {
      if (i + 1 >= args.size()) return Recusar("a opção --employees precisa de um valor");
      valor = args[++i];
    }
    auto [p, ec] = std::from_chars(valor.data(), valor.data() + valor.size(), employees);
    // The whole value must be a number: "12x" stops at the x, an empty value fails to parse, and
    // one too large for int sets ec.
    if (ec != std::errc() || p != valor.data() + valor.size() || employees < 0 || employees > 10'000'000) {
      std::cerr << "krw db create: número de funcionários inválido: " << valor << "\n";
      return 2;
    }
  }
  if (posicionais.empty()) return Recusar("falta o comando (create)");
  if (posicionais[0] != "create") return Recusar("comando desconhecido: " + posicionais[0]);
  if (posicionais.size() != 2) return Recusar("create recebe exatamente um ARQUIVO");
  const std::string file = posicionais[1];
  // The file being built goes with the pending outputs if krw must end at
  // once (a second signal).
  int pendente = -1;
  // Holds at most one pending file: the previous slot is released before the new path is held, and
  // an empty path leaves none (-1).
  auto temporario = [&pendente](const std::string& caminho) {
    krwhost::ReleasePendingFile(pendente);
    pendente = caminho.empty() ? -1 : krwhost::HoldPendingFile(caminho);
  };
  try {
    krw::db::CriarBanco(file, krw::db::ScriptsDoBanco(KrwDatabaseScriptDir(), true), employees, temporario,
                        krwhost::ComecarEntrega);
  } catch (const rtl::Exception& e) {
    // Interrupted: krw says so in its own line.
    if (krwhost::SinalInterrupcao() != 0) return 1;
    // The database's status comes in several lines: one line here.
    std::cerr << "krw db create: " << rtl::UmaLinha(e.Message()) << "\n";
    return 1;
  }
  std::cout << "Banco de dados criado: " << file;
  if (employees > 0) std::cout << " (" << employees << " funcionários sintéticos)";
  std::cout << "\n";
  return 0;
}
