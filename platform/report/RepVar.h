#pragma once
// The script-function registry of a report (TkrwReport::Schema.RepVar): the
// functions its definition declares ("scripts"), found by name and called
// with a list of texts, and the two datasets those functions keep for the
// report's captions.
//
// The implementations live in one process-wide table, registered by name by
// the layer that owns them (the payroll layer registers its own on load). A
// definition only says which of them it has: Find answers null for a name
// the definition lacks, even when an implementation of that name exists.
//
// Decisions on the points callers leave open:
// - Names are compared without regard to case.
// - Calling a declared function that has no registered implementation raises
//   (a definition naming a function this build does not have is an error,
//   not a silent no-op).
// - The result of a call is ignored: implementations return nothing and act
//   on the registry (its dataset slots) or raise.
// - The slots "Funcionario" and "Empresa" belong to the report: a function
//   replaces what a slot held (freeing it) and the report frees both with
//   DestruirSQL when its run ends; whatever is still there dies with the
//   report object. Caption placeholders "[Funcionario.COL]" and
//   "[Empresa.COL]" read the slot's current row (a definition query of that
//   name comes first).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Db {
class TkClientDataSet;
}

namespace Krwclass {

class TkrwReport;
class TkRepVar;

// An implementation: the registry of the report that calls it and the texts
// of the call.
using TFuncaoScript = std::function<void(TkRepVar& registro, const std::vector<std::string>& argumentos)>;

// Registers (or replaces) the implementation of a script function.
void RegistrarFuncaoScript(std::string_view nome, TFuncaoScript funcao);
bool FuncaoScriptRegistrada(std::string_view nome);

// A script function of one report's definition.
class TkFuncaoScript {
 public:
  TkFuncaoScript(TkRepVar& dono, std::string nome) : FDono(&dono), FNome(std::move(nome)) {}
  const std::string& Nome() const { return FNome; }
  // Runs the implementation registered under the name; raises rtl::Exception
  // when there is none.
  void Call(const std::vector<std::string>& argumentos) const;

 private:
  TkRepVar* FDono;
  std::string FNome;
};

class TkRepVar {
 public:
  TkRepVar(TkrwReport& report, const std::vector<std::string>& scripts);
  ~TkRepVar();
  TkRepVar(const TkRepVar&) = delete;
  TkRepVar& operator=(const TkRepVar&) = delete;

  // The function of that name the definition declares, else null.
  TkFuncaoScript* Find(std::string_view nome);
  TkrwReport& Report() const { return *FReport; }

  // The slots (the report frees them with Kutildb::DestruirSQL).
  std::unique_ptr<Db::TkClientDataSet> Funcionario;
  std::unique_ptr<Db::TkClientDataSet> Empresa;
  // The slot of that name (case ignored), else null; null too while empty.
  Db::TkClientDataSet* Slot(std::string_view nome) const;

 private:
  TkrwReport* FReport;
  std::vector<std::unique_ptr<TkFuncaoScript>> FFuncoes;
};

// What the report's schema offers the scripts of its definition.
struct TkrwSchema {
  TkrwSchema(TkrwReport& report, const std::vector<std::string>& scripts) : RepVar(report, scripts) {}
  TkRepVar RepVar;
};

}  // namespace Krwclass
