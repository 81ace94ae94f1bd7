#pragma once
// What the staff listings' tests share: a main query made of literal rows
// (one SELECT a row, joined by UNION ALL), and the run with or without a
// progress that cancels.
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemTeste.h"
#include "ReportRun.h"
#include "RunReport.h"

namespace listagemfunc {

// Literal rows over named columns: each cell is an SQL expression.
inline std::string Linhas(const std::vector<std::string>& colunas,
                          const std::vector<std::vector<std::string>>& linhas) {
  std::string sql;
  for (const auto& l : linhas) {
    if (!sql.empty()) sql += " UNION ALL ";
    sql += "SELECT ";
    for (size_t c = 0; c < colunas.size(); ++c) sql += (c ? ", " : "") + l[c] + " AS " + colunas[c];
    sql += " FROM RDB$DATABASE";
  }
  return sql;
}

inline std::string Texto(const std::string& s) { return "CAST('" + s + "' AS VARCHAR(60))"; }
inline std::string Data(const std::string& iso) {
  return iso.empty() ? "CAST(NULL AS DATE)" : "DATE '" + iso + "'";
}

inline krwhost::RunResult Rodar(const std::string& entrega, const krw::ReportDefinition& def,
                                const krwtest::ParamValues& p, bool cancelar = false) {
  krwhost::RunOptions op;
  op.Deliverable = entrega;
  op.Definition = def;
  op.Params = p;
  if (cancelar) op.Progress = [](int, int) { return true; };
  return krwhost::RunReport(op);
}

}  // namespace listagemfunc
