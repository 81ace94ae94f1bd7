#include "ReportRun.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "DefinitionReader.h"
#include "Desfecho.h"
#include "Encoding.h"
#include "PluginLoader.h"
#include "SideFiles.h"
#include "db/ClienteFirebird.h"
#include "db/DataSet.h"
#include "db/Handles.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "report/ArquivosSaida.h"
#include "report/Engine.h"
#include "rtl/ConversaoTexto.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace krwhost {
namespace {

// The value as shown in a refusal: one line, at most 60 characters.
std::string Shown(std::string_view text) {
  std::string shown = rtl::EscaparControles(text.substr(0, 60));
  return "\"" + shown + (text.size() > 60 ? "...\"" : "\"");
}

// The two exports of a plug-in.
using TClassDll = const Krwbasedll::TkrwBaseDllClass* (*)();
using TImprimir = void (*)(intptr_t);

const Krwbasedll::TkrwBaseDllClass& RegisteredClass(const PluginLibrary& lib) {
  auto classDll = reinterpret_cast<TClassDll>(lib.Symbol("ClassDll"));
  const Krwbasedll::TkrwBaseDllClass* cls = classDll();
  if (cls == nullptr) throw PluginError(lib.LibraryPath() + " não registra classe de relatório");
  return *cls;
}

krw::ReportDefinition LoadDefinition(const RunOptions& options, const PluginLibrary& lib) {
  if (options.Definition) return *options.Definition;
  return ReadDefinitionFile(options.DefinitionPath.empty() ? lib.DefinitionPath() : options.DefinitionPath);
}

// Nested runs (RepInterno, data modules made by a definition's name) find
// their definitions beside the plug-ins.
void InstallDefinitionLoader(const std::string& dir) {
  Kutilform::SetCarregadorDefinicao([dir](const std::string& name) -> std::optional<krw::ReportDefinition> {
    if (!IsValidDeliverableName(name)) return std::nullopt;
    const std::string path = dir + "/" + name + ".json";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return ReadDefinitionFile(path);
  });
}

// The database: the one named, else the connection already open (a test's,
// with its own transaction), else KRW_DB. A connection to another database is
// replaced. Answers whether a connection is open. A database that cannot be
// opened is bad input, except one that is unavailable now
// (Kdmconexao_u::EBancoIndisponivel), whose failure goes through as it is.
bool OpenDatabase(const std::string& database) {
  auto& con = Kdmconexao_u::kDMConexao();
  auto cfg = Kdmconexao_u::ConfiguracaoPadrao();
  if (!database.empty()) {
    cfg.Database = database;
  } else if (con.Conectado()) {
    return true;
  }
  if (cfg.Database.empty()) return false;
  if (con.Conectado() && con.Configuracao().Database == cfg.Database) return true;
  try {
    con.Conectar(cfg);
  } catch (const Kdmconexao_u::EBancoIndisponivel&) {
    throw;  // in use, unreachable, or the engine not set up: a failed run
  } catch (const rtl::Exception& e) {
    throw RunInputError("não foi possível abrir o banco de dados " + cfg.Database + ": " + e.Message());
  }
  return true;
}

// The query's selection filters in place of its marker: one condition per
// parameter that has a value, built by FilterIntervalBound, which refuses any
// text that is not a well-formed selection. The codes are bound (markers
// "Sel<parameter>_<n>", their values appended to `values`), so a report run
// again for another selection of the same shape (the termination simulation
// prints a statement per employee) keeps its statement's text and the
// connection prepares it once.
std::string WithFilters(std::string sql, const std::vector<krw::QueryFilter>& filters,
                        const Krwclass::TkrwReport& rep, Kutildb::TValoresNomeados& values) {
  const std::string marker = krw::kMarcadorFiltros;
  const auto at = sql.find(marker);
  if (at == std::string::npos) return sql;
  std::string conditions;
  for (const auto& f : filters) {
    const auto* item = rep.ParamUnCheck(f.Param);
    const std::string value = item ? rtl::Trim(item->GetAsString()) : std::string();
    if (value.empty()) continue;
    try {
      conditions += Kutilinclusao::FilterIntervalBound(f.Column, value, f.Type, true, "Sel" + f.Param, values);
    } catch (const rtl::Exception& e) {
      throw RunInputError("Parâmetro " + f.Param + ": " + e.Message());
    }
  }
  sql.replace(at, marker.size(), conditions);
  return sql;
}

// The values the :pName markers of a query are bound from: every parameter
// and variable of the report, by name, after the selections' own values.
void AddBoundValues(const Krwclass::TkrwReport& rep, Kutildb::TValoresNomeados& values) {
  const auto& params = rep.GetParams();
  for (int i = 0; i < params.GetCount(); ++i) {
    const auto& item = params.GetParams(i);
    values.emplace_back(item.NomeParam(), item.GetValue());
  }
}

// The queries of a report opened the way the host opens them: each query's
// before-open handlers, its selection filters, its markers bound from the
// report's parameters and variables.
void OpenQueries(Krwclass::TkrwReport& rep, const krw::ReportDefinition& def) {
  for (int i = 0; i < rep.GetQueryCount(); ++i) {
    auto& q = rep.GetQueries(i);
    q.DispararBeforeOpen();
    if (q.GetSQL().empty()) continue;
    const auto& filters = i < static_cast<int>(def.Queries.size()) ? def.Queries[static_cast<size_t>(i)].Filters
                                                                    : std::vector<krw::QueryFilter>{};
    Kutildb::TValoresNomeados values;
    const std::string sql = WithFilters(q.GetSQL(), filters, rep, values);
    AddBoundValues(rep, values);
    rep.AnexarDataSet(i, Kutildb::ExecutarSQL(sql, Kutildb::TValoresSQL(std::move(values))));
  }
}

// Whether a section shows a column of the main query ("[COL]" or
// "[Step_1.COL]", the query's own name in front).
bool ShowsMainColumn(const krw::SectionDef& section, Db::TkClientDataSet& ds, const std::string& queryName) {
  for (const auto& o : section.Objects) {
    for (size_t at = o.Text.find('['); at != std::string::npos; at = o.Text.find('[', at + 1)) {
      const size_t end = o.Text.find(']', at);
      if (end == std::string::npos) break;
      std::string name = o.Text.substr(at + 1, end - at - 1);
      const std::string prefix = queryName + ".";
      if (!queryName.empty() && rtl::UpperCase(name).rfind(rtl::UpperCase(prefix), 0) == 0) {
        name = name.substr(prefix.size());
      }
      if (ds.FindField(name) != nullptr) return true;
    }
  }
  return false;
}

// A definition without plug-in logic prints its band sections (no header or
// footer role) in number order: a section showing a main-query column once
// per row of that query, every other section once, where it stands.
void PrintSections(Krwclass::TkrwReport& rep) {
  const auto& def = rep.Definition();
  std::vector<const krw::SectionDef*> bands;
  for (const auto& s : def.Sections) {
    if (s.Role.empty()) bands.push_back(&s);
  }
  std::sort(bands.begin(), bands.end(), [](const auto* a, const auto* b) { return a->Number < b->Number; });
  Db::TkClientDataSet* ds = rep.DataSetPrincipal();
  const std::string queryName = def.Queries.empty() ? std::string() : def.Queries.front().Name;
  for (size_t i = 0; i < bands.size();) {
    if (ds == nullptr || !ShowsMainColumn(*bands[i], *ds, queryName)) {
      rep.RepPrintSection(bands[i]->Number);
      ++i;
      continue;
    }
    size_t end = i;
    while (end < bands.size() && ShowsMainColumn(*bands[end], *ds, queryName)) ++end;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      for (size_t k = i; k < end; ++k) rep.RepPrintSection(bands[k]->Number);
    }
    i = end;
  }
}

// RepInterno: the module's definition runs into the calling report's output.
// With the plug-in its "plugin" member names (else a plug-in of the
// definition's name) beside the others it runs as the host runs any report
// (configuration object, queries, Imprimir); a named plug-in that is missing
// is an error. Without either its sections print from its own query
// (PrintSections). It reads and writes through whatever transaction the
// caller holds open, so it sees a simulation's uncommitted rows, and it never
// ends that transaction (TkExecucaoAninhada): its own StartTransaction is a
// save point inside the caller's, which its Commit releases and its
// CommitAll cannot pass. Its bands go on
// the caller's pages, after what the caller printed, under the caller's
// headers and page numbers; the module may be run again (a later company).
// Its messages are added to the caller's.
void RunNested(const std::string& dir, Krwclass::TkrwReport& destino, Kutilform::TkDMReport& modulo) {
  Krwclass::TkrwReport& rep = modulo.GetReport();
  const krw::ReportDefinition& def = rep.Definition();
  Kdmconexao_u::TkExecucaoAninhada aninhada;
  rep.MsgLimparListaMensagem();
  rep.ImprimirEm(&destino);
  struct Soltar {
    Krwclass::TkrwReport& rep;
    ~Soltar() { rep.ImprimirEm(nullptr); }
  } soltar{rep};
  struct stat st {};
  const std::string plugin = def.Plugin.empty() ? def.Name : def.Plugin;
  const bool hasPlugin =
      IsValidDeliverableName(plugin) && ::stat((dir + "/" + plugin + ".so").c_str(), &st) == 0;
  if (!hasPlugin && !def.Plugin.empty())
    throw rtl::Exception("A definição " + def.Name + " é executada pelo plug-in " + def.Plugin +
                         ", que não foi encontrado.");
  // The caller's order for the main dataset is applied as soon as it exists.
  auto abrir = [&] {
    OpenQueries(rep, def);
    if (!modulo.IndexFieldNamesPrincipal().empty() && rep.DataSetPrincipal() != nullptr)
      rep.DataSetPrincipal()->SetIndexFieldNames(modulo.IndexFieldNamesPrincipal());
  };
  if (hasPlugin) {
    PluginLibrary lib(dir, plugin);
    const auto& cls = RegisteredClass(lib);
    auto imprimir = reinterpret_cast<TImprimir>(lib.Symbol("Imprimir"));
    auto cfg = cls.Create(&rep);
    Kfracontrole::TkPainel painel;
    cfg->AntesConfigurar(&painel);
    cfg->DepoisConfigurar(&painel);
    abrir();
    imprimir(rep.Handle());
  } else {
    abrir();
    PrintSections(rep);
  }
  for (const auto& m : rep.Mensagens()) destino.MsgMensagem(m.Kind, m.Text);
}

// Each name once: a value given twice would be resolved silently by order.
void RefuseRepeated(const std::vector<std::pair<std::string, std::string>>& params) {
  std::vector<std::string> seen;
  for (const auto& p : params) {
    const std::string key = rtl::UpperCase(p.first);
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
      throw RunInputError("Parâmetro repetido: " + p.first);
    }
    seen.push_back(key);
  }
}

// A value the user gave, as the parameter holds it: whether it changed the
// value the panel showed (the hooks may still move that initial value), and
// the initial value as it stood before the hooks.
struct TValorDigitado {
  Kpqclass::TkpqParamItem* Item;
  std::string Valor;
  bool Mudou;
  std::string ValorInicial;
};

// Puts back a value the user gave after another parameter's events changed
// it, as the user would type it again on the panel: a field those events
// disabled keeps what they left, and so does each item of a check list they
// disabled.
void RestaurarDigitado(const TValorDigitado& g) {
  Kpqclass::TkpqParamItem& item = *g.Item;
  Kfracontrole::TkFraControle* controle = item.ControleParam();
  if (item.GetAsString() == g.Valor || (controle != nullptr && !controle->Enabled)) return;
  auto* lista = dynamic_cast<Kfracontrole::TkFraCtrlNDCheckListBox*>(controle);
  if (lista == nullptr || lista->GetCount() == 0) {
    item.SetValorPainel(g.Valor);
    return;
  }
  std::vector<std::string> marcados;
  for (const auto& parte : rtl::SplitString(g.Valor, ";")) marcados.push_back(rtl::Trim(parte));
  for (int i = 0; i < lista->GetCount(); ++i) {
    if (!lista->Items(i).Enabled) continue;
    lista->SetChecked(i, std::find(marcados.begin(), marcados.end(), lista->Items(i).Valor) != marcados.end());
  }
}

// The panel's events for the values the user gave, in the order given: only a
// value that changes what the panel showed fires them (the panel fires on a
// change), and what a parameter's events do to the other values given is
// undone, so a typed value always stands, whatever the order. What the events
// do to their own parameter stands (a value they correct or refuse).
void DispararEventosDigitados(Krwbasedll::TkrwBaseDll& cfg, std::vector<TValorDigitado>& given) {
  for (auto& g : given) {
    Kpqclass::TkpqParamItem* item = g.Item;
    if (!g.Mudou && item->ValorInicial() == g.ValorInicial) continue;
    try {
      cfg.DoParamEnter(item->ControleParam(), item);
      cfg.DoParamChange(item->ControleParam(), item);
      cfg.DoParamExit(item->ControleParam(), item);
    } catch (const Kpqclass::EkParam& e) {
      throw RunInputError("Parâmetro " + item->NomeParam() + ": " + e.Message());
    }
    g.Valor = item->GetAsString();
    for (const auto& outro : given)
      if (&outro != &g) RestaurarDigitado(outro);
  }
}

const krw::ParamDef* FindParamDef(const krw::ReportDefinition& def, std::string_view name) {
  for (const auto& p : def.Params) {
    if (rtl::SameText(p.Name, name)) return &p;
  }
  return nullptr;
}

// A combo's value must be one of its entries, and each item of a checklist's
// value ("1;3") one of its items, as on the panel, whose lists are the
// definition's choices as the configuration hooks left them. A list without
// entries takes any value; an empty checklist ticks nothing.
void RefuseOutsideChoices(const Kpqclass::TkpqParamItem& item) {
  const std::string value = item.GetAsString();
  std::vector<std::string> allowed;
  std::vector<std::string> items;
  if (const auto* combo = dynamic_cast<const Kfracontrole::TkFraCtrlNDComboBox*>(item.ControleParam())) {
    for (int i = 0; i < combo->GetCount(); ++i) allowed.push_back(combo->GetItem(i).Valor);
    items.push_back(value);
  } else if (auto* list = dynamic_cast<Kfracontrole::TkFraCtrlNDCheckListBox*>(item.ControleParam())) {
    for (int i = 0; i < list->GetCount(); ++i) allowed.push_back(list->Items(i).Valor);
    for (const auto& part : rtl::SplitString(value, ";")) {
      if (!rtl::Trim(part).empty()) items.push_back(rtl::Trim(part));
    }
  }
  if (allowed.empty()) return;
  for (const auto& v : items) {
    if (std::find(allowed.begin(), allowed.end(), v) != allowed.end()) continue;
    std::string list;
    for (const auto& a : allowed) list += (list.empty() ? "" : ", ") + a;
    throw RunInputError("Valor inválido para o parâmetro " + item.NomeParam() + ": " + Shown(value) +
                        " (valores aceitos: " + list + ")");
  }
}

// Counts the detail rows of a run's pages on their way to the host's sink:
// band sections (no header, footer or group role). A section number the
// definition lacks is a nested definition's band printed on the run's pages
// and counts.
class TContadorDetalhes : public krw::PageSink {
 public:
  TContadorDetalhes(const krw::ReportDefinition& def, krw::PageSink* destino) : destino_(destino) {
    for (const auto& s : def.Sections)
      if (!s.Role.empty()) naoDetalhe_.push_back(s.Number);
  }
  void Take(const krw::Document& doc, krw::Page&& page) override {
    Contar(page);
    if (destino_ != nullptr) destino_->Take(doc, std::move(page));
  }
  void Discard() override {
    if (destino_ != nullptr) destino_->Discard();
  }
  void Contar(const krw::Page& page) {
    for (const auto& ps : page.Sections)
      if (std::find(naoDetalhe_.begin(), naoDetalhe_.end(), ps.Number) == naoDetalhe_.end()) ++detalhes_;
  }
  int64_t Detalhes() const { return detalhes_; }

 private:
  krw::PageSink* destino_;
  std::vector<int> naoDetalhe_;
  int64_t detalhes_ = 0;
};

// The parameter a text the report could not read as a number or a date
// came from: one the user gave with that text, else any parameter of the
// definition that holds it now, else one the user gave whose text is part of
// it or holds it (a competence "13/2024" the report read as "01/13/2024").
// An empty text names only a parameter the user gave empty.
std::optional<std::string> ParametroDoTexto(const Krwclass::TkrwReport& rep, const krw::ReportDefinition& def,
                                            const std::vector<std::pair<std::string, std::string>>& dados,
                                            const std::string& texto) {
  const std::string valor = rtl::Trim(texto);
  auto nome = [&](const std::string& n) {
    const auto* item = rep.ParamUnCheck(n);
    return item != nullptr ? item->NomeParam() : n;
  };
  for (const auto& [n, v] : dados)
    if (rtl::Trim(v) == valor) return nome(n);
  if (valor.empty()) return std::nullopt;
  for (const auto& p : def.Params) {
    const auto* item = rep.ParamUnCheck(p.Name);
    if (item != nullptr && rtl::Trim(item->GetAsString()) == valor) return item->NomeParam();
  }
  for (const auto& [n, v] : dados) {
    const std::string dado = rtl::Trim(v);
    if (!dado.empty() && (valor.find(dado) != std::string::npos || dado.find(valor) != std::string::npos))
      return nome(n);
  }
  return std::nullopt;
}

// The settings object holds the run's settings until the run is over.
class ScopedSettings {
 public:
  explicit ScopedSettings(const std::vector<HostSetting>& settings) : saved_(krw::ConfiguracoesHost()) {
    for (const auto& s : settings) {
      try {
        krw::DefinirConfiguracaoHost(s.Name, s.Value);
      } catch (const rtl::Exception& e) {
        krw::ConfiguracoesHost() = saved_;
        throw RunInputError(s.Source + ": " + e.Message());
      }
    }
  }
  ~ScopedSettings() { krw::ConfiguracoesHost() = saved_; }
  ScopedSettings(const ScopedSettings&) = delete;
  ScopedSettings& operator=(const ScopedSettings&) = delete;

 private:
  krw::TConfiguracoesHost saved_;
};

// The directory the report's own files go to must exist before the run, so
// that a mistyped KRW_OUTPUT_DIR costs no run; one named for them (the
// setting, KRW_OUTPUT_DIR) must also take files, so that a read-only mount is
// found before the run rather than after it. The directory of --out is
// checked by the output itself.
void RefuseMissingOutputDir() {
  const std::string dir = krw::DiretorioSaida();
  const bool nomeado = !krw::ConfiguracoesHost().DiretorioSaida.empty() ||
                       (std::getenv("KRW_OUTPUT_DIR") != nullptr && *std::getenv("KRW_OUTPUT_DIR") != '\0');
  const std::string origem = !krw::ConfiguracoesHost().DiretorioSaida.empty() ? "a configuração DiretorioSaida"
                             : nomeado                                        ? "KRW_OUTPUT_DIR"
                                                                              : "--out";
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    throw RunInputError("O diretório de saída " + dir + " (" + origem + ") não existe.");
  if (nomeado && ::access(dir.c_str(), W_OK | X_OK) != 0)
    throw RunInputError("O diretório de saída " + dir + " (" + origem + ") não aceita gravação.");
}

// The files the report hands over belong to this run alone: those a run
// before it left (one that failed) are dropped at its start, and its own are
// dropped however it ends unless it keeps them for the host (Keep).
class DropSideFiles {
 public:
  DropSideFiles() { krw::RetirarArquivosSaida(); }
  ~DropSideFiles() {
    if (!keep_) krw::RetirarArquivosSaida();
  }
  DropSideFiles(const DropSideFiles&) = delete;
  DropSideFiles& operator=(const DropSideFiles&) = delete;
  void Keep() { keep_ = true; }

 private:
  bool keep_ = false;
};

// The dates a parameter takes: from 1900 (the runtime's zero date, 30/12/1899,
// is an empty date) to 2999, far enough inside the engine's range (to the
// year 9999) that a report's own arithmetic on a date (a month, a year or a
// notice added) stays in it.
const rtl::TDateTime kPrimeiraData = rtl::EncodeDate(1900, 1, 1);
const rtl::TDateTime kUltimaData = rtl::EncodeDate(2999, 12, 31);

[[noreturn]] void RefuseValue(const krw::ParamDef& p, const std::string& why) {
  throw RunInputError("Parâmetro " + p.Name + ": " + why + ".");
}

// A text selection's codes, each at most `max` characters.
void CheckCodeLengths(const krw::ParamDef& p, std::string_view text, size_t max) {
  for (const auto& item : rtl::SplitString(text, ";")) {
    std::string rest = item;
    for (size_t dots = rest.find(".."); ; dots = rest.find("..")) {
      const std::string code = rtl::Trim(rest.substr(0, dots));
      if (DecodeUtf8(code).size() > max)
        RefuseValue(p, "o código " + Shown(code) + " tem mais de " + std::to_string(max) + " caracteres");
      if (dots == std::string::npos) break;
      rest = rest.substr(dots + 2);
    }
  }
}

}  // namespace

std::string AcceptedParamValue(const krw::ParamDef& p, std::string_view text) {
  // Filled in by the host for the run: no value of the user's can stand for it.
  if (!p.HandleOf.empty() && !rtl::Trim(text).empty())
    RefuseValue(p, "é preenchido pelo próprio relatório e não pode ser informado");
  if (p.Type == "date") {
    rtl::TDateTime data = 0;
    // Not a date: the type's own check names it.
    if (rtl::Trim(text).empty() || !rtl::TryStrToDate(rtl::Trim(text), data)) return std::string(text);
    if (data < kPrimeiraData || data > kUltimaData)
      RefuseValue(p, Shown(rtl::Trim(text)) + " está fora das datas aceitas (de " + rtl::DateToStr(kPrimeiraData) +
                         " a " + rtl::DateToStr(kUltimaData) + ")");
    return std::string(text);
  }
  if (p.Type != "string") {
    if (p.Type != "integer") return std::string(text);
    int64_t value = 0;
    // Not a number: the type's own check names it.
    if (!rtl::TryStrToInt64(rtl::Trim(text), value)) return std::string(text);
    // Without bounds of its own, an integer takes what an integer column holds.
    const long long min = p.Min.value_or(std::numeric_limits<int32_t>::min());
    const long long max = p.Max.value_or(std::numeric_limits<int32_t>::max());
    if (value < min || value > max) {
      const std::string range = p.Min && !p.Max ? "a partir de " + std::to_string(min)
                                : !p.Min && p.Max ? "até " + std::to_string(max)
                                                  : "de " + std::to_string(min) + " a " + std::to_string(max);
      RefuseValue(p, std::to_string(value) + " está fora do intervalo aceito (" + range + ")");
    }
    return std::string(text);
  }
  // Longer than the database binds as one value: it would be refused only
  // once a statement runs, naming the statement.
  if (text.size() > Kdmconexao_u::kMaiorTextoLigado)
    RefuseValue(p, "o valor tem " + std::to_string(DecodeUtf8(text).size()) +
                       " caracteres, mais do que o banco de dados aceita num valor");
  // Texts go to the database as UTF-8, which refuses anything else only
  // after the run began.
  if (EncodeUtf8(DecodeUtf8(text)) != text) RefuseValue(p, "o valor tem bytes que não são texto UTF-8");
  if (p.Selection != 0) {
    try {
      Kutilinclusao::FilterInterval("X", text, p.Selection);
    } catch (const Kutilinclusao::EFiltroInvalido& e) {
      throw RunInputError("Parâmetro " + p.Name + ": " + e.Message());
    }
    if (p.MaxLength > 0) CheckCodeLengths(p, text, static_cast<size_t>(p.MaxLength));
    return std::string(text);
  }
  if (p.MaxLength > 0 && DecodeUtf8(text).size() > static_cast<size_t>(p.MaxLength))
    RefuseValue(p, Shown(text) + " tem mais de " + std::to_string(p.MaxLength) + " caracteres");
  if (p.Document.empty() || rtl::Trim(text).empty()) return std::string(text);
  // A document number: digits, with or without the usual punctuation.
  std::string digits;
  bool valid = true;
  for (char c : rtl::Trim(text)) {
    if (c >= '0' && c <= '9') digits += c;
    else valid = valid && (c == '.' || c == '-' || c == '/' || c == ' ');
  }
  const size_t length = p.Document == "cnpj" ? 14 : 11;
  const std::string name = p.Document == "cpf" ? "CPF" : p.Document == "cnpj" ? "CNPJ" : "PIS";
  // Fewer digits are a number whose leading zeros were left out: the report
  // pads them back.
  if (!valid || digits.empty() || digits.size() > length)
    RefuseValue(p, Shown(text) + " não é um " + name + " (até " + std::to_string(length) +
                       " dígitos, com ou sem pontuação)");
  return digits;
}

PluginInfo DescribePlugin(const std::string& pluginDir, const std::string& deliverable) {
  PluginLibrary lib(pluginDir, deliverable);
  const auto& cls = RegisteredClass(lib);
  krw::ReportDefinition def;
  struct stat st {};
  if (::stat(lib.DefinitionPath().c_str(), &st) == 0) def = ReadDefinitionFile(lib.DefinitionPath());
  Krwclass::TkrwReport scratch(def);
  auto obj = cls.Create(&scratch);
  return PluginInfo{cls.ClassName, obj->Versao()};
}

RunResult RunReport(const RunOptions& options) {
  RunResult result;
  RunReport(options, result);
  return result;
}

// The order is the host's (see report/Engine.h): the report from the
// definition, the user's values, the configuration object's two hooks, then
// the parameter events for each value the user gave (as the panel fires them
// when a value is typed), the queries, and Imprimir. The database opens before
// the configuration hooks, which may read it to fill the panel's lists.
void RunReport(const RunOptions& options, RunResult& result) {
  TFimExecucao fim = TFimExecucao::Documento;
  RunReport(options, result, fim);
}

namespace {

// A refusal shows a value the user gave at most 60 characters long, however
// deep the routine that quoted it (a conversion, a selection's check).
std::string CortarValores(std::string mensagem, const std::vector<std::pair<std::string, std::string>>& dados) {
  for (const auto& [nome, valor] : dados)
    for (const std::string& texto : {valor, rtl::Trim(valor), rtl::EscaparControles(valor)}) {
      if (DecodeUtf8(texto).size() <= 60) continue;
      const std::string cortado = EncodeUtf8(DecodeUtf8(texto).substr(0, 60)) + "...";
      for (size_t at = mensagem.find(texto); at != std::string::npos; at = mensagem.find(texto, at + cortado.size()))
        mensagem.replace(at, texto.size(), cortado);
    }
  return mensagem;
}

void ExecutarRelatorio(const RunOptions& options, RunResult& result, TFimExecucao& fim);

}  // namespace

void RunReport(const RunOptions& options, RunResult& result, TFimExecucao& fim) {
  try {
    ExecutarRelatorio(options, result, fim);
  } catch (const RunInputError& e) {
    throw RunInputError(CortarValores(e.what(), options.Params));
  }
}

namespace {

void ExecutarRelatorio(const RunOptions& options, RunResult& result, TFimExecucao& fim) {
  const std::string dir = PluginDir(options.PluginDir);
  PluginLibrary lib(dir, options.Deliverable);
  const auto& cls = RegisteredClass(lib);
  auto imprimir = reinterpret_cast<TImprimir>(lib.Symbol("Imprimir"));
  const krw::ReportDefinition def = LoadDefinition(options, lib);

  std::unique_ptr<Krwclass::TkrwReport> rep;
  try {
    rep = std::make_unique<Krwclass::TkrwReport>(def);
  } catch (const Kpqclass::EkParam& e) {
    // A default that does not fit its type: the definition is at fault.
    const std::string source = options.Definition               ? std::string("definição ") + def.Name
                               : options.DefinitionPath.empty() ? lib.DefinitionPath()
                                                                : options.DefinitionPath;
    throw DefinitionError(source + ": " + e.Message());
  }
  // The configuration object and the data modules go before the report they
  // point at, whatever happens.
  std::unique_ptr<Krwbasedll::TkrwBaseDll> cfg;
  struct Cleanup {
    std::unique_ptr<Krwbasedll::TkrwBaseDll>& cfg;
    ~Cleanup() {
      Kutilform::DestruirTodosDM();
      cfg.reset();
    }
  } cleanup{cfg};

  RefuseRepeated(options.Params);
  std::vector<TValorDigitado> given;
  for (const auto& [name, value] : options.Params) {
    const krw::ParamDef* declared = FindParamDef(def, name);
    Kpqclass::TkpqParamItem* item = rep->ParamUnCheck(name);
    const std::string anterior = item != nullptr ? item->GetAsString() : std::string();
    try {
      rep->DefinirParametro(name, declared ? AcceptedParamValue(*declared, value) : value);
    } catch (const Kpqclass::EkParam& e) {
      throw RunInputError(e.Message());
    }
    given.push_back({item, item->GetAsString(), item->GetAsString() != anterior, item->ValorInicial()});
  }
  const ScopedSettings settings(options.Settings);
  RefuseMissingOutputDir();
  DropSideFiles dropSideFiles;

  const bool connected = OpenDatabase(options.Database);
  if (!connected) {
    for (int i = 0; i < rep->GetQueryCount(); ++i) {
      if (!rep->GetQueries(i).GetSQL().empty()) {
        throw RunInputError("o relatório " + def.Name +
                            " lê o banco de dados: informe --db ARQUIVO (ou defina KRW_DB)");
      }
    }
  }

  InstallDefinitionLoader(dir);
  rep->SetRepInternoHook([dir](Krwclass::TkrwReport& destino, Kutilform::TkDMReport& modulo) {
    RunNested(dir, destino, modulo);
  });
  if (options.Progress) rep->SetProgresso(options.Progress);
  // Pages handed to the host's sink are counted on their way; the pages the
  // document still holds at the end are counted then.
  TContadorDetalhes contador(def, options.Pages);
  if (options.Pages != nullptr) rep->SetDestinoPaginas(&contador);

  // A text of a parameter the report reads as a number or a date in its own
  // code and that does not convert is bad input naming the parameter; any
  // other conversion that fails (a stored value, named by its field) is a
  // failed run.
  try {
    cfg = cls.Create(rep.get());
    Kfracontrole::TkPainel painel;
    cfg->AntesConfigurar(&painel);
    cfg->DepoisConfigurar(&painel);
    for (const auto& g : given) RefuseOutsideChoices(*g.Item);
    DispararEventosDigitados(*cfg, given);

    // One read-only transaction for the whole run (the test's own transaction
    // when one is open).
    std::optional<Kdmconexao_u::TkLeituraRelatorio> leitura;
    if (connected) leitura.emplace();
    OpenQueries(*rep, def);
    // Parameters that carry the handle of one of the definition's queries: the
    // host stands in for the calling screen, registering the dataset for the
    // run (released when the run ends). The user gives none
    // (AcceptedParamValue).
    std::vector<std::unique_ptr<krw::db::THandleDataSet>> handles;
    for (const auto& p : def.Params) {
      if (p.HandleOf.empty()) continue;
      auto* item = rep->ParamUnCheck(p.Name);
      if (item == nullptr) continue;
      for (int i = 0; i < rep->GetQueryCount() && i < static_cast<int>(def.Queries.size()); ++i) {
        if (!rtl::SameText(def.Queries[static_cast<size_t>(i)].Name, p.HandleOf)) continue;
        Db::TkClientDataSet* ds = rep->GetQueries(i).GetDataQuery();
        if (ds == nullptr) break;
        handles.push_back(std::make_unique<krw::db::THandleDataSet>(ds));
        item->SetAsInteger(handles.back()->Id());
        break;
      }
    }
    // The main query's rows as the run found them (the report may move or
    // narrow the dataset while it prints).
    const bool mainEmpty = rep->DataSetPrincipal() != nullptr && rep->DataSetPrincipal()->IsEmpty();

    auto collect = [&] {
      rep->FinalizarDocumento();
      // The report is done with its document: hand it over rather than copy
      // every page.
      result.Document = std::move(rep->Document());
      result.Messages = rep->Mensagens();
      result.Cancelled = rep->Cancelado();
    };
    try {
      imprimir(rep->Handle());
    } catch (const rtl::EAbort&) {
      result.Aborted = true;
    } catch (...) {
      // The report's exception is the one to show; a second failure while
      // reading what the run left would only hide it.
      try {
        collect();
      } catch (...) {
      }
      throw;
    }
    // How the run ended. A report that listed a failure under "Erro" failed.
    // A selection that found nothing (the report counted its own rows and
    // found none, or, for one that counts none, the main query gave no rows)
    // is an empty selection,
    // whatever the report listed on the way (a warning that did not stop
    // it). A run that had rows but printed no detail row on any path was
    // stopped by the messages it listed (they are the refusal), or, having
    // listed none, selected nothing. An empty selection's pages (a blank
    // page, headings and zero totals) are replaced by the header and one
    // line, so it never looks like an empty payroll.
    if (!rep->Cancelado()) {
      const auto& mensagens = rep->Mensagens();
      const bool falha = std::any_of(mensagens.begin(), mensagens.end(),
                                     [](const krw::Message& m) { return m.Title == "Erro"; });
      for (const auto& page : rep->Document().Pages) contador.Contar(page);
      // A report that counted its own rows knows better than its main query
      // (it may print rows the main query does not hold).
      const bool vazia = rep->RegistrosContados() ? rep->Registros() == 0 : mainEmpty;
      if (falha) {
        fim = TFimExecucao::Falha;
      } else if (!vazia && contador.Detalhes() == 0 && !mensagens.empty()) {
        fim = TFimExecucao::Recusa;
      } else if (vazia || contador.Detalhes() == 0) {
        rep->ImprimirSemRegistros(kSemRegistros);
        fim = TFimExecucao::SemRegistros;
      }
    }
    collect();
    // The report's own files follow its document: kept for the host (krw,
    // SideFiles) only by a run that ends with a document.
    if (fim == TFimExecucao::Documento && !result.Cancelled) dropSideFiles.Keep();
  } catch (const rtl::EConversaoTexto& e) {
    if (e.Campo().empty()) {
      if (auto nome = ParametroDoTexto(*rep, def, options.Params, e.Valor()))
        throw RunInputError("Parâmetro " + *nome + ": " + e.Descricao(false));
    }
    throw;
  } catch (const Kutilinclusao::EFiltroInvalido& e) {
    // A selection the report parsed itself: the parameter that holds it.
    if (!e.Selecao().empty())
      if (auto nome = ParametroDoTexto(*rep, def, options.Params, e.Selecao()))
        throw RunInputError("Parâmetro " + *nome + ": " + e.Message());
    throw;
  } catch (const Kpqclass::EkParam& e) {
    // The report refusing a parameter's value while it runs. A parameter of
    // another set (a data module's, filled from the report's) is named by
    // the report's parameter the user gave its text in.
    if (e.Item() == nullptr) throw RunInputError(e.Message());
    std::string nome = e.Item()->NomeParam();
    if (rep->ParamUnCheck(nome) != e.Item())
      if (auto dado = ParametroDoTexto(*rep, def, options.Params, e.Item()->GetAsString())) nome = *dado;
    throw RunInputError("Parâmetro " + nome + ": " + e.Message());
  } catch (const Db::EDatabaseError& e) {
    // The database refusing a parameter's text bound to a marker of another
    // type: the engine names the text ("conversion error from string
    // \"abc\"").
    static const std::string kConversao = "conversion error from string \"";
    const auto at = e.Message().find(kConversao);
    if (at != std::string::npos) {
      const auto inicio = at + kConversao.size();
      const auto fecha = e.Message().find('"', inicio);
      const std::string texto =
          e.Message().substr(inicio, fecha == std::string::npos ? fecha : fecha - inicio);
      if (auto nome = ParametroDoTexto(*rep, def, options.Params, texto))
        throw RunInputError("Parâmetro " + *nome + ": '" + texto + "' não é um valor válido.");
    }
    throw;
  }
}

}  // namespace

}  // namespace krwhost
