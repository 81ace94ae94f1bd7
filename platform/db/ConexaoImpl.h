#pragma once
// The Firebird side of the connection module, shared by the connection and
// Kutildb: statement cache, transaction chain, binding and fetching.
#include <memory>
#include <string>
#include <vector>

#include "db/DadosCDS.h"
#include "db/Kdmconexao_u.h"
#include "rtl/Variant.h"

namespace Kdmconexao_u {

// Runs sql (markers already "?") with one value per "?"; `original` is the
// text the caller wrote, named in errors.
std::shared_ptr<Db::TkDadosCDS> Consultar(TkDMConexao& con, const std::string& sql,
                                          const std::vector<rtl::Variant>& values, const std::string& original);
void Executar(TkDMConexao& con, const std::string& sql, const std::vector<rtl::Variant>& values,
              const std::string& original);

// The raw client-API fetch of a statement: every row read into the message
// buffer, nothing decoded. Answers the row count (the benchmark's baseline).
size_t BuscarBruto(TkDMConexao& con, const std::string& sql);

// Cancels the statement every open attachment of the process is running
// (InterromperBanco, with the library running).
void CancelarAnexos();

}  // namespace Kdmconexao_u
