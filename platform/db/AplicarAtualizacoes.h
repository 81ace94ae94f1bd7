#pragma once
// ApplyUpdates: writes the logged changes of a client dataset (its inserts,
// edits and deletes since the rows were loaded or last accepted) to the table
// it is bound to, one bound statement per changed row, in the current
// transaction.
//
// Decisions:
// - Every column of the dataset is a column of the table; the key columns
//   name the row an edit or a delete reaches, with the values it had when
//   loaded. An edit writes only the columns that changed.
// - A row whose statement fails is counted and its error text kept; the
//   other rows are still written (the failed statement leaves nothing). With
//   no failure the change log is accepted (the rows become the new
//   original); with failures it stays, so the caller can see or cancel them.
// - maxErros is taken for the callers' form: every row is attempted.
// - The table and column names must be plain identifiers; anything else
//   raises before a statement runs.
#include <string>
#include <utility>
#include <vector>

#include "db/DataSet.h"

namespace Kutildb {

// Chaves name dataset fields. Colunas gives the table column of a field
// whose name differs from it (a field kept under another name than the
// table's); every other field is the column of its own name.
struct TVinculoTabela {
  std::string Tabela;
  std::vector<std::string> Chaves;
  std::vector<std::pair<std::string, std::string>> Colunas = {};
};

// The number of rows that failed; their error texts go to erros.
int ApplyUpdates(Db::TkClientDataSet& ds, const TVinculoTabela& vinculo, int maxErros,
                 std::vector<std::string>& erros);

}  // namespace Kutildb
