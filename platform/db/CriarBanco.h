#pragma once
// Building databases: an empty file, a script, the sample payroll and a
// synthetic payroll for benchmarks. Used by `krw db create`, the build's
// sample database and the test database.
#include <string>
#include <string_view>

namespace krw::db {

// Creates an empty database file (UTF8, embedded SYSDBA); fails naming the
// path when the file exists or cannot be created. Leaves it closed.
void CriarBancoVazio(const std::string& path);

// Runs a script on the process connection: each DDL statement committed on
// its own, the other statements in one transaction committed at the end.
void ExecutarScript(std::string_view script);

// Adds a synthetic payroll to the connected database: company 900 with
// `employees` contracts and ten calculated events each in period 202401.
void GerarFolhaSintetica(int employees);

// Reads a whole file; fails naming it.
std::string LerArquivo(const std::string& path);

}  // namespace krw::db
