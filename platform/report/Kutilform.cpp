/*
 * Creates data modules by class and instance name, owns them and frees them on request, all
 * through one process-wide registry behind a single mutex. CriarDM and CriarDMNovo both build
 * through Fazer, which tries the registered factories before the definition loader, so both must
 * be set up before a module is requested. The pointers handed out are borrowed: they stay good
 * until the module is destroyed by name, replaced by CriarDMNovo or swept by DestruirTodosDM.
 * Spreadsheet modules are apart from this: their creator owns them, and they only enter and leave
 * a table of live handles.
 */
#include "report/Kutilform.h"

#include <map>
#include <mutex>
#include <utility>

#include "db/DataSet.h"
#include "report/ObjetosVivos.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"

namespace Kutilform {

class TRegistroDM {
 public:
  // Guards the three members below. It is not recursive and is held while a factory or the loader
  // runs, so neither may call back into the functions of this registry: that would lock it twice
  // on one thread.
  std::mutex Mutex;
  std::map<std::string, TFabricaDM> Fabricas;  // upper-case class name
  TCarregadorDefinicao Carregador;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<TkDataModule>> Vivos;

  // Both halves are upper-cased, so ("Folha", "a") and ("FOLHA", "A") are the same module. An
  // omitted instance name is an empty second half, one more key like the others.
  static std::pair<std::string, std::string> Chave(std::string_view cls, std::string_view inst) {
    return {rtl::AnsiUpperCase(cls), rtl::AnsiUpperCase(inst)};
  }

  // The caller must hold Mutex. A factory that returns null ends in the same exception as an
  // unknown name.
  std::unique_ptr<TkDataModule> Fazer(std::string_view cls, std::string_view inst) {
    std::unique_ptr<TkDataModule> dm;
    auto f = Fabricas.find(rtl::AnsiUpperCase(cls));
    if (f != Fabricas.end()) {
      dm = f->second();
    } else if (Carregador) {
      if (auto def = Carregador(std::string(cls))) dm = std::make_unique<TkDMReport>(*def);
    }
    if (!dm) throw rtl::Exception("Classe de módulo de dados não registrada: " + std::string(cls));
    // The names are set after construction, in the caller's spelling, so a module's constructor
    // still sees them empty.
    dm->FClassName = std::string(cls);
    dm->FName = std::string(inst);
    return dm;
  }
};

namespace {
TRegistroDM& Registro() {
  static TRegistroDM* r = new TRegistroDM;  // never destroyed: modules may outlive static teardown order
  return *r;
}
}  // namespace

TkDMClientDataSet::TkDMClientDataSet() : FDataSet(std::make_unique<Db::TkClientDataSet>()) {}
// Defined here because the header only forward-declares the dataset type, which unique_ptr needs
// complete to delete it.
TkDMClientDataSet::~TkDMClientDataSet() = default;

rtl::Variant TkDMClientDataSet::PegarValorLookup(std::string_view campo, std::string_view campoLookup) {
  throw rtl::Exception("O módulo " + ClassName() + " não tem o campo de consulta " + std::string(campoLookup) +
                       " de " + std::string(campo) + ".");
}

TkDefinicaoCampo& TkDMClientDataSet::PegarDefinicao(const Db::TField& campo) {
  // The first request inserts a default definition. The reference stays valid as other fields are
  // added, since a std::map does not move its nodes.
  return FDefinicoes[rtl::AnsiUpperCase(campo.FieldName())];
}

// For kind 4, "08:30" gives 8 * 60 + 30 = "510", and "8" without a colon gives "480". "8:" raises,
// because its minutes are empty rather than absent.
std::string MontarTipoData(int kind, std::string_view value) {
  if (kind != 4) return std::string(value);
  const std::string texto = rtl::Trim(value);
  const auto doisPontos = texto.find(':');
  const std::string horas = texto.substr(0, doisPontos);
  const std::string minutos = doisPontos == std::string::npos ? "0" : texto.substr(doisPontos + 1);
  const auto numero = [](const std::string& t) {
    // Six digits at most keep both stoi and the later h * 60 + m inside an int: 999999 hours come
    // to about 60 million minutes.
    if (t.empty() || t.size() > 6 || t.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(t);
  };
  const int h = numero(horas);
  const int m = numero(minutos);
  if (h < 0 || m < 0 || m > 59) throw rtl::Exception("Hora inválida: \"" + texto + "\"");
  return std::to_string(h * 60 + m);
}

void TkDMPowerParam::SetParamControlValues(const Kpqclass::TkpqPowerParam& origem) {
  for (int i = 0; i < origem.GetCount(); ++i) {
    const Kpqclass::TkpqParamItem& p = origem.GetParams(i);
    if (auto* meu = FParams.ParamUnCheck(p.NomeParam())) meu->SetAsVariant(p.GetValue());
  }
}

void RegistrarDM(std::string_view className, TFabricaDM factory) {
  auto& r = Registro();
  std::lock_guard lock(r.Mutex);
  r.Fabricas[rtl::AnsiUpperCase(className)] = std::move(factory);
}

bool DMRegistrado(std::string_view className) {
  auto& r = Registro();
  std::lock_guard lock(r.Mutex);
  return r.Fabricas.count(rtl::AnsiUpperCase(className)) > 0;
}

void SetCarregadorDefinicao(TCarregadorDefinicao loader) {
  auto& r = Registro();
  std::lock_guard lock(r.Mutex);
  r.Carregador = std::move(loader);
}

TkDataModule* CriarDM(std::string_view className, const void*, std::string_view instance) {
  auto& r = Registro();
  std::lock_guard lock(r.Mutex);
  auto& slot = r.Vivos[TRegistroDM::Chave(className, instance)];
  if (!slot) {
    try {
      slot = r.Fazer(className, instance);
    } catch (...) {
      // The lookup above has already inserted an empty slot; left there, it would be counted by
      // QuantidadeDMVivos as a live module.
      r.Vivos.erase(TRegistroDM::Chave(className, instance));
      throw;
    }
  }
  return slot.get();
}

TkDataModule* CriarDMNovo(std::string_view className, const void*, std::string_view instance) {
  auto& r = Registro();
  // Declared before the lock so that it is destroyed after the unlock: the replaced module's
  // destructor then runs without the mutex.
  std::unique_ptr<TkDataModule> antigo;
  std::lock_guard lock(r.Mutex);
  // Built before the slot is touched, so a failure here leaves the older module alive and in
  // place.
  auto dm = r.Fazer(className, instance);
  auto& slot = r.Vivos[TRegistroDM::Chave(className, instance)];
  antigo = std::move(slot);
  slot = std::move(dm);
  return slot.get();
}

void DestruirDM(std::string_view className, std::string_view instance) {
  auto& r = Registro();
  std::unique_ptr<TkDataModule> morto;  // freed after the lock is released
  std::lock_guard lock(r.Mutex);
  auto it = r.Vivos.find(TRegistroDM::Chave(className, instance));
  if (it == r.Vivos.end()) return;
  morto = std::move(it->second);
  r.Vivos.erase(it);
}

void DestruirDMDefinitivo(std::string_view className, std::string_view instance) {
  DestruirDM(className, instance);
}

void DestruirTodosDM() {
  auto& r = Registro();
  // The swap empties the registry under the lock, and the modules die when this map leaves scope,
  // after the inner block has released it.
  std::map<std::pair<std::string, std::string>, std::unique_ptr<TkDataModule>> mortos;
  {
    std::lock_guard lock(r.Mutex);
    mortos.swap(r.Vivos);
  }
}

int QuantidadeDMVivos() {
  auto& r = Registro();
  std::lock_guard lock(r.Mutex);
  return static_cast<int>(r.Vivos.size());
}

using TPlanilhasVivas = krw::TObjetosVivos<TkDMPlanilha>;

TkDMPlanilha::TkDMPlanilha(const void* /*owner*/, std::unique_ptr<TkAction> action) : FAction(std::move(action)) {
  TPlanilhasVivas::Registro().Registrar(this);
}

TkDMPlanilha::~TkDMPlanilha() {
  TPlanilhasVivas::Registro().Retirar(this);
}

TkDMPlanilha* TkDMPlanilha::FromHandle(intptr_t handle) {
  return TPlanilhasVivas::Registro().Buscar(handle);
}

}  // namespace Kutilform
