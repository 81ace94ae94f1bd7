#pragma once
// `krw db ...`: database maintenance from the command line.
//   krw db create FILE [--employees N]
// builds FILE from database/schema.sql and database/sample-data.sql, plus a
// synthetic payroll of N employees with calculated events for benchmarks.
#include <string>
#include <vector>

// args: the words after "db". Returns the process exit code (0 ok, 1 failure,
// 2 usage error); messages go to stdout/stderr.
int KrwDbCommand(const std::vector<std::string>& args);

// The directory that holds schema.sql and sample-data.sql: KRW_SOURCE_DIR
// (environment)/database, else the source tree the program was built from.
std::string KrwDatabaseScriptDir();
