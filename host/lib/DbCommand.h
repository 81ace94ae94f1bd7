#pragma once
// `krw db ...`: database maintenance from the command line.
//   krw db create FILE|host/port:path [--employees N]
// builds the database (a file, or on a server as KRW_DB_USER/KRW_DB_PASSWORD) from the scripts of database/schema/ and database/sample/, plus a
// synthetic payroll of N employees with calculated events for benchmarks.
#include <string>
#include <vector>

// args: the words after "db". Returns the process exit code (0 ok, 1 failure,
// 2 usage error); messages go to stdout/stderr.
int KrwDbCommand(const std::vector<std::string>& args);

// The directory that holds schema/ and sample/: KRW_SOURCE_DIR
// (environment)/database, else the source tree the program was built from.
std::string KrwDatabaseScriptDir();
