#pragma once
// Kutilform: data modules made by class name. A factory registry keyed by
// class name makes the payroll providers (registered by the payroll layer)
// and, for a name that is no registered class, the report data module of the
// report definition of that name (found through the host's definition
// loader), whose RepInterno then runs it.
//
// Decisions on the points callers leave open:
// - CriarDM reuses: asking again for a class and instance name that is alive
//   answers the same module, so a report that creates a module per company
//   and destroys it once by name at the end leaks nothing. CriarDMNovo always
//   makes a fresh one (and takes the place of an older one of the same name,
//   which is freed).
// - DestruirDM of a name that is not alive does nothing. Modules still alive
//   when the host ends a run are freed by DestruirTodosDM.
// - An unknown class name with no definition of that name raises.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "report/Definition.h"
#include "report/Kpqclass.h"
#include "report/Krwclass.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

namespace Db {
class TkClientDataSet;
class TField;
}

namespace Kutilform {

class TkDataModule {
 public:
  virtual ~TkDataModule() = default;
  // A named result dataset of the module (case ignored); null for a name the
  // module does not hold. The dataset stays the module's: callers that keep
  // reading it after freeing the module take a clone (Kutildb::CloneCDS).
  virtual Db::TkClientDataSet* FindComponent(std::string_view /*name*/) { return nullptr; }
  const std::string& ClassName() const { return FClassName; }
  const std::string& Name() const { return FName; }

 private:
  friend class TRegistroDM;
  std::string FClassName;
  std::string FName;
};

// A data provider with a parameter set: the caller fills GetParams, then the
// provider prepares and runs.
class TkDMPowerParam : public TkDataModule {
 public:
  Kpqclass::TkpqPowerParam& GetParams() { return FParams; }
  // Copies the values of the same-named parameters of a report into this
  // provider's set (names this set lacks are skipped).
  void SetParamControlValues(const Kpqclass::TkpqPowerParam& origem);
  virtual void Preparar() {}
  virtual void Executar() {}

 protected:
  Kpqclass::TkpqPowerParam FParams;
};

// How a field's value is typed and shown: its edit and display pictures, a
// numeric precision and the data kind its typed text is read as.
// Decision: kind 4 reads an "hh:mm" text (or whole hours) as minutes; kind 0
// (and any other) keeps the text as typed.
struct TkDefinicaoCampo {
  std::string EditFormat;
  std::string DisplayFormat;
  int Precisao = 0;
  int TipoData = 0;
  void SetTipoData(int kind) { TipoData = kind; }
};
// The value a typed text stands for under a data kind (see above); an
// unreadable time raises naming it.
std::string MontarTipoData(int kind, std::string_view value);

// A data module over one client dataset: the module's table (an in-memory
// one its class builds, or rows it loads). Distinct from the statement
// object Kutildb::TkDMClientDataSet, which only wraps a query's result.
//
// A module bound to a database table overrides the operations below: Open
// loads its rows, ConfigurarCampo applies its rules to a field just set,
// ApplyUpdates writes the logged changes in the current transaction and
// answers how many rows failed (MensagemValidacao then says why),
// PegarValorLookup gives a value related to the current row's field. An
// in-memory module is open from the start, writes nothing and has no
// look-ups.
class TkDMClientDataSet : public TkDataModule {
 public:
  TkDMClientDataSet();
  ~TkDMClientDataSet() override;
  Db::TkClientDataSet& ClientDataSet() { return *FDataSet; }

  virtual void Open() {}
  virtual void ConfigurarCampo(Db::TField& /*campo*/) {}
  virtual int ApplyUpdates(int /*maxErros*/) { return 0; }
  virtual rtl::Variant PegarValorLookup(std::string_view campo, std::string_view campoLookup);
  const std::string& MensagemValidacao() const { return FMensagemValidacao; }
  // The definition of a field of the module's dataset, made on first request.
  TkDefinicaoCampo& PegarDefinicao(const Db::TField& campo);

 protected:
  std::unique_ptr<Db::TkClientDataSet> FDataSet;
  std::string FMensagemValidacao;
  std::map<std::string, TkDefinicaoCampo, std::less<>> FDefinicoes;
};

// A report definition as a module: it holds its own report object with its
// own parameter set; RepInterno runs it into another report's output.
class TkDMReport : public TkDataModule {
 public:
  explicit TkDMReport(const krw::ReportDefinition& def) : FReport(def) {}
  Krwclass::TkrwReport& GetReport() { return FReport; }
  Kpqclass::TkpqPowerParam& GetParams() { return FReport.GetParams(); }
  const std::string& NomeDefinicao() const { return FReport.Definition().Name; }
  // The order its main dataset takes when its queries open for RepInterno
  // (the dataset does not exist before); empty keeps the query's order.
  void SetIndexFieldNamesPrincipal(std::string nomes) { FIndicePrincipal = std::move(nomes); }
  const std::string& IndexFieldNamesPrincipal() const { return FIndicePrincipal; }

 private:
  Krwclass::TkrwReport FReport;
  std::string FIndicePrincipal;
};

// An action of the screen that runs a data module's work. The reports only
// hand one to the module they create; nothing here acts on it.
class TkAction {
 public:
  explicit TkAction(const void* /*owner*/ = nullptr) {}
};

// What a spreadsheet run is asked to cover: the issue date, the admission
// window, the processing group and the six selection texts of the panel.
struct TSelecaoPlanilha {
  rtl::TDateTime DataEmissao;
  rtl::TDateTime DataInicialAdm;
  rtl::TDateTime DataFinalAdm;
  int CodigoGrupoProc = 0;
  std::string CodigoEmpresa;
  std::string CodigoFuncContr;
  std::string ClassifOrgan;
  std::string CodigoEstab;
  std::string CodigoSind;
  std::string CodigoTipoContr;
};

// The spreadsheet data module: an opaque holder of a report's selection,
// passed to script functions by handle (its address in decimal). It is a live
// handle from its construction to its destruction; FromHandle answers it only
// then and never dereferences a number it does not hold.
// Decision: the owner is accepted and not used (the creator frees it); the
// module owns its action.
class TkDMPlanilha {
 public:
  TkDMPlanilha(const void* owner, std::unique_ptr<TkAction> action);
  ~TkDMPlanilha();
  TkDMPlanilha(const TkDMPlanilha&) = delete;
  TkDMPlanilha& operator=(const TkDMPlanilha&) = delete;

  static TkDMPlanilha* FromHandle(intptr_t handle);
  intptr_t Handle() const { return reinterpret_cast<intptr_t>(this); }

  void SetSelecao(TSelecaoPlanilha selecao) { FSelecao = std::move(selecao); }
  const TSelecaoPlanilha& Selecao() const { return FSelecao; }

 private:
  std::unique_ptr<TkAction> FAction;
  TSelecaoPlanilha FSelecao;
};

using TFabricaDM = std::function<std::unique_ptr<TkDataModule>()>;
using TCarregadorDefinicao = std::function<std::optional<krw::ReportDefinition>(const std::string& name)>;

void RegistrarDM(std::string_view className, TFabricaDM factory);
bool DMRegistrado(std::string_view className);
// The host's way to find a report definition by name (empty: none known).
void SetCarregadorDefinicao(TCarregadorDefinicao loader);

// The owner argument is accepted and not used (modules are owned here).
TkDataModule* CriarDM(std::string_view className, const void* owner = nullptr, std::string_view instance = {});
TkDataModule* CriarDMNovo(std::string_view className, const void* owner = nullptr, std::string_view instance = {});
void DestruirDM(std::string_view className, std::string_view instance = {});
void DestruirDMDefinitivo(std::string_view className, std::string_view instance = {});
void DestruirTodosDM();
int QuantidadeDMVivos();

template <class T>
T* CriarDMComo(std::string_view className, std::string_view instance = {}) {
  return dynamic_cast<T*>(CriarDM(className, nullptr, instance));
}

}  // namespace Kutilform
