#pragma once
// Building databases: an empty file, a script, the sample payroll and a
// synthetic payroll for benchmarks. Used by `krw db create`, the build's
// sample database and the test database.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace krw::db {

// Creates an empty database (UTF8): a file, or "host/port:path" on a server,
// as the user of the connection settings (KRW_DB_USER, KRW_DB_PASSWORD;
// SYSDBA when none, embedded). Fails naming the path when the file exists or
// cannot be created. Leaves it closed, with forced writes off: it is about to
// be loaded.
void CriarBancoVazio(const std::string& path);

// The scripts that build a database, in the order they apply: every
// schema/*.sql of `dir` (the project's database/ directory) by file name, then,
// with the sample data, every sample/*.sql and then every derive/*.sql by file
// name. Each schema and sample file holds one domain (companies and employees,
// calculation, vacations, terminations, social charges ...); a report adds its
// tables and rows to its domain's file. derive/ computes the stored payroll
// (taxes, charges, totals, guides) from the rows it derives from, for every
// company, by the rules and tables in force.
std::vector<std::string> ScriptsDoBanco(const std::string& dir, bool comAmostra);

// Builds the database file `path` from `scripts` and a synthetic payroll of
// `employees` contracts (none when 0), added before the first derive/ script so
// that it is derived as the sample is. Loading runs with forced writes off;
// they are turned on once everything is in. Leaves the process connection
// closed.
//
// Decisions:
// - No interruption leaves a half-built file under the target's name (a
//   report would read it as a database with tables or rows missing, and a
//   new create would be refused). A file is built under a temporary name
//   beside the target (".<name>.krw-<pid>-XXXXXX", the same file system)
//   and takes the target's name in one step at the end, never replacing a
//   file made there meanwhile. A failure or an interruption removes the
//   temporary file; one a killed process left (its pid gone, the same user)
//   is removed by the next create in that directory.
// - On a server the database is made under its own name and dropped when
//   the build fails.
// - `temporario` is told the temporary file's name once it exists, and an
//   empty name once it is gone or has taken its place (krw removes it when
//   it must end at once). `podeNomear`, asked right before the file takes
//   its name, may say no (krw was interrupted): the build is then undone as
//   an interrupted one (EExecucaoInterrompida).
void CriarBanco(const std::string& path, const std::vector<std::string>& scripts, int employees = 0,
                const std::function<void(const std::string&)>& temporario = {},
                const std::function<bool()>& podeNomear = {});

// Runs a script on the process connection: each DDL statement committed on
// its own, the other statements in one transaction committed at the end.
void ExecutarScript(std::string_view script);

// Adds a synthetic office to the connected database: company 900, copies of
// the sample's company 1 (every table's rows, each contract's and person's
// once per copy) up to `employees` contracts (FolhaSintetica.cpp).
void GerarFolhaSintetica(int employees);

// Reads a whole file; fails naming it.
std::string LerArquivo(const std::string& path);

}  // namespace krw::db
