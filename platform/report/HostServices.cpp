/*
 * Keeps the process-wide state behind the host services and implements the calls the reports make
 * on it. Settings sit in one plain object: a value given by name is checked, stored under its
 * known spelling and later found by the lookups without regard to case. The message sink, file
 * opener, pending output files and document directory share a second object, guarded by one mutex.
 * Output files gather there in memory until the host collects them, and their paths are fixed when
 * they are handed over, so the directories must be set before that. Progress steps go from a bar
 * through its frame to the power module's log, and the total bar's steps go on to the current
 * report.
 */
#include "report/HostServices.h"

#include "report/ArquivosSaida.h"

#include <cstdlib>

#include <atomic>
#include <cstdint>
#include <iostream>
#include <mutex>
#include <utility>

#include "db/Kdmconexao_u.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krw {

namespace {

// Nobody answers a command-line host's questions: the message goes to
// standard error as one line and a question says which answer the run took
// (the default button's) and that it went on with it.
class TMensagemPadrao : public IMessageSink {
 public:
  int Mostrar(std::string_view text, TTipoMensagem, const std::vector<std::string>& buttons,
              int defaultButton) override {
    std::string linha = "krw: " + rtl::UmaLinha(text);
    // A message with a single button is no question, so no answer is named. An index outside the
    // list also drops the answer from the line but is still returned as given.
    if (buttons.size() > 1 && defaultButton >= 0 && static_cast<size_t>(defaultButton) < buttons.size())
      linha += " Resposta: \"" + buttons[static_cast<size_t>(defaultButton)] + "\" (sem quem responda, a execução "
               "seguiu com a resposta padrão).";
    std::cerr << linha << "\n";
    return defaultButton;
  }
};

// The command-line host opens nothing: it names the file on standard error.
class TAbridorPadrao : public IFileOpener {
 public:
  void Abrir(const std::string&) override {}
};

struct TServicos {
  std::mutex Mutex;
  std::shared_ptr<IMessageSink> Mensagens = std::make_shared<TMensagemPadrao>();
  std::shared_ptr<IFileOpener> Abridor = std::make_shared<TAbridorPadrao>();
  // The files the reports handed over during the run, and the document's
  // directory.
  std::vector<TArquivoSaida> Arquivos;
  std::string DiretorioDocumento;
};
// Allocated once and never destroyed, so code that runs while the process shuts down can still
// reach the mutex and the lists.
TServicos& Servicos() {
  static TServicos* s = new TServicos;
  return *s;
}

// Scans every entry because the map orders its keys by exact case and a direct find would miss
// "GHORACENT" for "gHoraCent". Gives Null when nothing matches.
rtl::Variant Buscar(const std::map<std::string, std::string>& m, std::string_view name) {
  for (const auto& [k, v] : m)
    if (rtl::SameText(k, name)) return v;
  return rtl::Variant::Null();
}

}  // namespace

TConfiguracoesHost& ConfiguracoesHost() {
  static TConfiguracoesHost* c = new TConfiguracoesHost;
  return *c;
}

namespace {
// The names stay as the reports spell them; ExternalVar and GetVariavel look
// them up without regard to case.
const char* const kExternalVars[] = {"gHoraCent", "gUTILCALCPROF", "gCalculoFaltas", "gCodigoEmpresa"};
const char* const kVariaveisHost[] = {"gCodigoEmpresaAtiva"};
const char* const kDiretorioSaida = "DiretorioSaida";
}  // namespace

const std::vector<std::string>& NomesConfiguracaoHost() {
  static const std::vector<std::string> nomes = [] {
    std::vector<std::string> n(std::begin(kExternalVars), std::end(kExternalVars));
    n.insert(n.end(), std::begin(kVariaveisHost), std::end(kVariaveisHost));
    n.emplace_back(kDiretorioSaida);
    return n;
  }();
  return nomes;
}

namespace {

// The text a setting holds, as the reports read it, or an exception naming
// the setting and what it takes. Empty is no value (the setting unset).
std::string ValorConfiguracao(const char* nome, std::string_view valor) {
  // Blanks are trimmed before any check, so a value of blanks alone counts as empty and is
  // accepted for every setting that comes through here.
  const std::string texto = rtl::Trim(valor);
  if (texto.empty()) return texto;
  auto recusar = [&](const char* aceitos) -> std::string {
    throw rtl::Exception("Configuração " + std::string(nome) + ": '" + rtl::EscaparControles(texto.substr(0, 60)) +
                         (texto.size() > 60 ? "..." : "") + "' não é um valor aceito (" + aceitos + ").");
  };
  if (rtl::SameText(nome, "gCalculoFaltas") || rtl::SameText(nome, "gUTILCALCPROF"))
    return texto == "0" || texto == "1" ? texto : recusar("0 ou 1");
  if (rtl::SameText(nome, "gHoraCent")) {
    // The reports compare the exact text "True".
    if (rtl::SameText(texto, "True")) return "True";
    if (rtl::SameText(texto, "False")) return "False";
    return recusar("True ou False");
  }
  // gCodigoEmpresa, gCodigoEmpresaAtiva: a company's code.
  int64_t codigo = 0;
  // The parsed number serves only the range check: 0 and 2147483648 are refused, and what is
  // stored is the trimmed text itself.
  if (!rtl::TryStrToInt64(texto, codigo) || codigo < 1 || codigo > 2147483647)
    return recusar("o código de uma empresa, de 1 a 2147483647");
  return texto;
}

}  // namespace

void DefinirConfiguracaoHost(std::string_view name, std::string_view value) {
  // The directory is stored exactly as given, without the trimming and checks the other settings
  // go through.
  if (rtl::SameText(name, kDiretorioSaida)) {
    ConfiguracoesHost().DiretorioSaida = std::string(value);
    return;
  }
  for (const char* n : kExternalVars) {
    if (rtl::SameText(n, name)) {
      // The key is the table's spelling, not the caller's, so "GHORACENT" and "gHoraCent" set the
      // same entry. A refused value throws before the assignment, which leaves the earlier value
      // in place.
      ConfiguracoesHost().ExternalVars[n] = ValorConfiguracao(n, value);
      return;
    }
  }
  for (const char* n : kVariaveisHost) {
    if (rtl::SameText(n, name)) {
      ConfiguracoesHost().VariaveisHost[n] = ValorConfiguracao(n, value);
      return;
    }
  }
  std::string conhecidas;
  for (const auto& n : NomesConfiguracaoHost()) conhecidas += (conhecidas.empty() ? "" : ", ") + n;
  throw rtl::Exception("Configuração desconhecida: " + std::string(name) + " (conhecidas: " + conhecidas + ")");
}

// Worked out anew at each call, and an empty value at any level falls through to the next. The
// mutex is taken here for the document's directory, so a caller must not already hold it.
std::string DiretorioSaida() {
  if (!ConfiguracoesHost().DiretorioSaida.empty()) return ConfiguracoesHost().DiretorioSaida;
  if (const char* env = std::getenv("KRW_OUTPUT_DIR"); env != nullptr && *env != '\0') return env;
  std::lock_guard lock(Servicos().Mutex);
  return Servicos().DiretorioDocumento.empty() ? "." : Servicos().DiretorioDocumento;
}

std::string GravarArquivoSaida(std::string_view nome, std::string_view conteudo) {
  const std::string arquivo(nome);
  // Refusing a slash, "." and ".." keeps the joined path an entry directly inside the output
  // directory.
  if (arquivo.empty() || arquivo == "." || arquivo == ".." || arquivo.find('/') != std::string::npos)
    throw rtl::Exception("Nome de arquivo inválido: \"" + arquivo + "\"");
  // The path is built before the lock is taken because DiretorioSaida locks the same non-recursive
  // mutex; the other order would deadlock.
  TArquivoSaida novo{DiretorioSaida() + "/" + arquivo, std::string(conteudo)};
  std::lock_guard lock(Servicos().Mutex);
  auto& arquivos = Servicos().Arquivos;
  for (auto& a : arquivos) {
    if (a.Caminho == novo.Caminho) {
      // Only the content is replaced, so the file keeps the place in the list that its first
      // delivery gave it.
      a.Conteudo = std::move(novo.Conteudo);
      return a.Caminho;
    }
  }
  arquivos.push_back(std::move(novo));
  return arquivos.back().Caminho;
}

// Takes the list and leaves an empty one behind under a single lock, so each file is handed out
// once.
std::vector<TArquivoSaida> RetirarArquivosSaida() {
  std::lock_guard lock(Servicos().Mutex);
  return std::exchange(Servicos().Arquivos, {});
}

// Affects only files handed over afterwards; those already pending keep the path they were given.
void DefinirDiretorioDocumento(std::string diretorio) {
  std::lock_guard lock(Servicos().Mutex);
  Servicos().DiretorioDocumento = std::move(diretorio);
}

void SetMessageSink(std::shared_ptr<IMessageSink> sink) {
  std::lock_guard lock(Servicos().Mutex);
  Servicos().Mensagens = sink ? std::move(sink) : std::make_shared<TMensagemPadrao>();
}

void SetFileOpener(std::shared_ptr<IFileOpener> opener) {
  std::lock_guard lock(Servicos().Mutex);
  Servicos().Abridor = opener ? std::move(opener) : std::make_shared<TAbridorPadrao>();
}

// The lock covers only the fetch and is released before the caller uses the sink, so a sink may
// itself call services that take this mutex.
IMessageSink& MessageSink() {
  std::lock_guard lock(Servicos().Mutex);
  return *Servicos().Mensagens;
}

IFileOpener& FileOpener() {
  std::lock_guard lock(Servicos().Mutex);
  return *Servicos().Abridor;
}

}  // namespace krw

namespace Kdmdbxdatamodel_u {

rtl::Variant TkDMDBXDataModel::ExternalVar(std::string_view name) const {
  return krw::Buscar(krw::ConfiguracoesHost().ExternalVars, name);
}

rtl::Variant TkDMDBXDataModel::GetVariavel(std::string_view name) const {
  return krw::Buscar(krw::ConfiguracoesHost().VariaveisHost, name);
}

TkDMDBXDataModel& kDMDBXDataModel() {
  static TkDMDBXDataModel m;
  return m;
}

}  // namespace Kdmdbxdatamodel_u

namespace Kutilmsg {

int kMessageDlg(std::string_view text, krw::TTipoMensagem kind, const std::vector<std::string>& buttons,
                int defaultButton) {
  return krw::MessageSink().Mostrar(text, kind, buttons, defaultButton);
}

void ShowMessage(std::string_view text) {
  krw::MessageSink().Mostrar(text, krw::TTipoMensagem::mtInformation, {"Ok"}, 0);
}

}  // namespace Kutilmsg

namespace Krwutilapp {

namespace {
// Counts for the whole process and is not reset between runs, so compare the difference between
// two readings.
std::atomic<int> gAvisosArredondamento{0};
}

void AvisosArredondamento(Kfracontrole::TkPainel*) { ++gAvisosArredondamento; }
int ChamadasAvisosArredondamento() { return gAvisosArredondamento.load(); }

void CarregarLogoEmpresa(Krwclass::TkrwReport* Rep, const std::string& blob) {
  // The object named "Logo" wins. Otherwise the loop stops at the first object the cast accepts as
  // an image, and a report without images is left unchanged.
  Krwclass::TkpqImage* alvo = Rep->ImageByName("Logo");
  for (int i = 0; !alvo && i < Rep->GetObjectCount(); ++i)
    alvo = dynamic_cast<Krwclass::TkpqImage*>(&Rep->GetObjects(i));
  if (!alvo) return;
  if (blob.empty())
    alvo->Clear();
  else
    alvo->SetImage(blob);
}

void ZebrarSection(Krwclass::TkrwReport* Rep, int section, int colour, bool) {
  Krwclass::TkrwSection* s = Rep->GetSections(section);
  if (!s) return;
  // "$RRGGBB" written in place: striping sets it before every line printed.
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto rgb = static_cast<uint32_t>(colour) & 0xFFFFFFu;
  char cor[7] = {'$'};
  // Fills the digits from the right, one for each four bits: 255 gives "$0000FF". Bits above the
  // low 24 were masked off. The array has no terminator, so the assignment below passes its size.
  for (int i = 0; i < 6; ++i) cor[6 - i] = kHex[(rgb >> (4 * i)) & 0xFu];
  s->Color.assign(cor, sizeof cor);
}

std::string FormatarDddFone(std::string_view ddd, std::string_view numero, bool parenteses) {
  const std::string d = rtl::Trim(ddd);
  std::string n = rtl::Trim(numero);
  // "34567890" becomes "3456-7890" and "987654321" becomes "98765-4321". A number already holding
  // a hyphen or blank fails the digit test and stays as typed.
  bool digitos = n.size() >= 8;
  for (char c : n) digitos = digitos && c >= '0' && c <= '9';
  if (digitos) n.insert(n.size() - 4, "-");
  if (d.empty()) return n;
  if (n.empty()) return parenteses ? "(" + d + ")" : d;
  return (parenteses ? "(" + d + ") " : d + " ") + n;
}

}  // namespace Krwutilapp

namespace Krwscapes {

namespace {
struct TArmazem {
  std::mutex Mutex;
  std::vector<TkrwScapes> Itens;
};
TArmazem& Armazem() {
  static TArmazem* a = new TArmazem;
  return *a;
}
}  // namespace

std::string TkrwScapes::GetScapesData(int kind) const {
  auto it = Dados.find(kind);
  return it == Dados.end() ? std::string() : it->second;
}

// Clears first, so calling it again restores the defaults instead of adding them twice.
void TkrwScapesList::InitDefault() {
  FItens.clear();
  Add("Arquivo");
  TkrwScapes& comp = Add("Comprimido");
  comp.Dados[7] = "#15";
  comp.Dados[5] = "#18";
}

TkrwScapes& TkrwScapesList::GetScapesItem(int i) { return FItens.at(static_cast<size_t>(i)); }

// The comparison is exact, case included, and the first of several equal names is found.
int TkrwScapesList::Find(std::string_view name) const {
  for (size_t i = 0; i < FItens.size(); ++i)
    if (FItens[i].GetScapesData(0) == name) return static_cast<int>(i);
  return -1;
}

// The reference points into a vector, so it holds only until the next Add or Clear; finish filling
// one entry before adding another.
TkrwScapes& TkrwScapesList::Add(std::string name) {
  FItens.emplace_back();
  FItens.back().Dados[0] = std::move(name);
  return FItens.back();
}

void TkrwPreview::DoLoadScapes(TkrwScapesList& list) {
  std::lock_guard lock(Armazem().Mutex);
  list.Clear();
  // Add sets only the name; the assignment then copies the whole code table, name included. An
  // empty store yields an empty list, not the defaults.
  for (const auto& s : Armazem().Itens) list.Add(s.GetScapesData(0)).Dados = s.Dados;
}

void TkrwPreview::DoSaveScapes(const TkrwScapesList& list) {
  std::lock_guard lock(Armazem().Mutex);
  auto& itens = Armazem().Itens;
  itens.clear();
  // GetScapesItem exists only in a non-const form, hence the cast; the list is read and not
  // changed.
  auto& l = const_cast<TkrwScapesList&>(list);
  for (int i = 0; i < l.GetGount(); ++i) itens.push_back(l.GetScapesItem(i));
}

}  // namespace Krwscapes

namespace Kdmpower_u {

int TkDMPower::ControleBaixasAutomaticas() const { return krw::ConfiguracoesHost().ControleBaixasAutomaticas; }

void TkBarraProgresso::SetRange(int minimo, int maximo) {
  FMinimo = minimo;
  FMaximo = maximo;
  // Starts one below the minimum so that the first Step lands on it. With SetRange(5, 8) the first
  // step is reported as 1 of 4 and the fourth as 4 of 4. Nothing stops further steps from passing
  // the maximum.
  FPosicao = minimo - 1;
  FTexto.clear();
  FDono->Registrar(*this, false);
}

void TkBarraProgresso::Step(std::string_view texto) {
  ++FPosicao;
  FTexto = std::string(texto);
  FDono->Registrar(*this, true);
}

TkProgresso::TkProgresso() : FTotal(this, "Total"), FParcial(this, "Parcial") {}

void TkProgresso::Registrar(const TkBarraProgresso& barra, bool passo) {
  auto& modulo = GetDMPower();
  modulo.FChamadas.push_back(barra.FNome + ": " +
                             (passo ? barra.FTexto
                                    : std::to_string(barra.FMinimo) + ".." + std::to_string(barra.FMaximo)));
  // Only the total bar reaches the report's callback; the frame offers no
  // cancel, so its answer is not read.
  if (passo && &barra == &FTotal && modulo.FRep != nullptr)
    modulo.FRep->CSLShowProgress(barra.FPosicao - barra.FMinimo + 1, barra.FMaximo - barra.FMinimo + 1);
}

void TkDMPower::SetProgressoVisivel(int visivel) {
  FChamadas.push_back("Visivel: " + std::to_string(visivel));
  FVisivel = visivel != 0;
  // Hiding keeps the frame, so showing it again finds the same bars with their ranges and
  // positions.
  if (FVisivel && !FProgresso) FProgresso = std::make_unique<TkProgresso>();
}

void TkDMPower::EsquecerRelatorio(const Krwclass::TkrwReport* rep) {
  // The end of a report the module is not serving, such as an outer one after a nested run took
  // over, leaves the frame alone.
  if (FRep != rep) return;
  FRep = nullptr;
  FProgresso.reset();
  FVisivel = false;
}

void TkDMPower::ProgressoDestruir() {
  // Recorded even when there is no frame. The served report stays set, so a frame created later
  // still reports to it.
  FChamadas.push_back("Destruir");
  FProgresso.reset();
  FVisivel = false;
}

TkDMPower& GetDMPower() {
  static TkDMPower modulo;
  return modulo;
}

}  // namespace Kdmpower_u

namespace Kdmpersonalizacao_u {

int TkDMPersonalizacao::Opcoes() const { return krw::ConfiguracoesHost().OpcoesPersonalizacao; }
std::string TkDMPersonalizacao::GetPersoNome() const { return krw::ConfiguracoesHost().PersoNome; }

TkDMPersonalizacao& kDMPersonalizacao() {
  static TkDMPersonalizacao modulo;
  return modulo;
}

}  // namespace Kdmpersonalizacao_u

namespace Kdmconexao_u {

// Defined beside the host settings it reads; the connection module itself
// knows nothing of the host. An empty list means the user may see every
// company, which the empty selection (no condition) expresses.
std::string TkDMConexao::PegarCodigoEmpresaDireitoUsuario() const {
  // Companies 3 and 7 give "3;7", with no separator at either end.
  std::string lista;
  for (int codigo : krw::ConfiguracoesHost().EmpresasDireitoUsuario) {
    if (!lista.empty()) lista += ";";
    lista += std::to_string(codigo);
  }
  return lista;
}

}  // namespace Kdmconexao_u
