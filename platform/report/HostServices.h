#pragma once
// Host services the reports reach outside the engine: the host's settings
// (ExternalVar and the environment queries), message boxes, opening a file
// with its default program, the files a report writes beside its document
// (report/ArquivosSaida.h), the rounding notice of the panel, the company
// logo and the printer escape codes. Each service the tests need to observe
// is a small interface with a default the host uses and a recorder the tests
// install.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "report/Kfracontrole.h"
#include "report/Krwclass.h"
#include "rtl/Variant.h"

namespace krw {

// The host's settings, injected by the host (or a test) before a run. Texts
// are kept as the host stores them ("gHoraCent" is "True" or "False").
struct TConfiguracoesHost {
  std::map<std::string, std::string> ExternalVars;   // "gHoraCent", "gUTILCALCPROF" ...
  std::map<std::string, std::string> VariaveisHost;  // "gCodigoEmpresaAtiva" ...
  bool EhCloud = false;
  bool EhWeb = false;
  bool EhHttp = false;
  bool EhExecutorJobs = false;
  int OpcoesPersonalizacao = 0;  // bit set of the customisation module
  std::string PersoNome;
  // Companies the user may see (empty: all).
  std::vector<int> EmpresasDireitoUsuario;
  // Where the reports write their files (setting "DiretorioSaida"); empty:
  // see DiretorioSaida().
  std::string DiretorioSaida;
  // Whether the payroll's automatic write-offs are under control (read by
  // the SEFIP generator's callers through GetDMPower); 0 by default.
  int ControleBaixasAutomaticas = 0;
};
TConfiguracoesHost& ConfiguracoesHost();

// The directory the reports write their files in: the setting
// "DiretorioSaida", else the environment's KRW_OUTPUT_DIR, else the printed
// document's directory (DefinirDiretorioDocumento), else the current
// directory (".").
std::string DiretorioSaida();
// Hands a report's file for that directory to the host, which writes it
// beside the document at the moment the document takes its place, whole,
// with the usual file mode, and only when the run succeeds (a failed,
// cancelled or empty run writes none and leaves a file of that name as it
// was; report/ArquivosSaida.h). The name must be a plain file name
// (rtl::Exception otherwise); a later file of the same path in the run takes
// the earlier one's place. Answers the path the file will have.
std::string GravarArquivoSaida(std::string_view nome, std::string_view conteudo);

// The settings a user may give the host by name ("--setting gCalculoFaltas=1",
// the environment or a file): the ExternalVar names the reports read and the
// host variables. DefinirConfiguracaoHost stores one in the one settings
// object above, matching the name without regard to case and keeping the
// value as text; an unknown name raises rtl::Exception naming it and the
// known ones, and so does a value the setting cannot take, naming the
// setting: gCalculoFaltas and gUTILCALCPROF take 0 or 1, gHoraCent True or
// False (kept as "True"/"False", the text the reports compare), gCodigoEmpresa
// and gCodigoEmpresaAtiva a company's code (1 and up). Blanks around the value
// are dropped; an empty value leaves the setting without one.
const std::vector<std::string>& NomesConfiguracaoHost();
void DefinirConfiguracaoHost(std::string_view name, std::string_view value);

// Message boxes. Mostrar answers the index of the chosen button.
enum class TTipoMensagem { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
class IMessageSink {
 public:
  virtual ~IMessageSink() = default;
  virtual int Mostrar(std::string_view text, TTipoMensagem kind, const std::vector<std::string>& buttons,
                      int defaultButton) = 0;
};
// Opening a file with the desktop's default program.
class IFileOpener {
 public:
  virtual ~IFileOpener() = default;
  virtual void Abrir(const std::string& path) = 0;
};
// Installs a sink or opener (null restores the default: message boxes go to
// stderr as one line and answer the default button, a question naming the
// answer it took; nothing is opened, as a command-line
// host has no desktop to open a file on).
void SetMessageSink(std::shared_ptr<IMessageSink> sink);
void SetFileOpener(std::shared_ptr<IFileOpener> opener);
IMessageSink& MessageSink();
IFileOpener& FileOpener();

}  // namespace krw

namespace Kdmdbxdatamodel_u {
class TkDMDBXDataModel {
 public:
  // The setting's text as the host stores it, Null when it has none.
  rtl::Variant ExternalVar(std::string_view name) const;
  // A variable of the host's list ("gCodigoEmpresaAtiva"), Null when absent.
  rtl::Variant GetVariavel(std::string_view name) const;
};
TkDMDBXDataModel& kDMDBXDataModel();
}  // namespace Kdmdbxdatamodel_u

namespace Kdmpower_u {
class TkProgresso;
// One bar of the progress frame: a range, a position advanced by steps and
// the text of the last step.
class TkBarraProgresso {
 public:
  void SetRange(int minimo, int maximo);
  // Advances one step and shows `texto`.
  void Step(std::string_view texto);
  int Minimo() const { return FMinimo; }
  int Maximo() const { return FMaximo; }
  int Posicao() const { return FPosicao; }
  const std::string& Texto() const { return FTexto; }

 private:
  friend class TkProgresso;
  TkBarraProgresso(TkProgresso* dono, std::string nome) : FDono(dono), FNome(std::move(nome)) {}
  TkProgresso* FDono;
  std::string FNome;
  int FMinimo = 0, FMaximo = 0, FPosicao = 0;
  std::string FTexto;
};

// The progress frame of the host's data module: a total and a partial bar.
// The total bar drives the progress callback of the report the power module
// currently serves (the command line's progress bar), read at each step: a
// copy kept from when the frame opened would outlive that report once a
// nested run took the module over. The partial bar is shown only.
// Every call is recorded as a line ("Total: 1..3", "Parcial: Organograma:
// 01 Administração") so a run's bars can be read afterwards.
class TkProgresso {
 public:
  TkProgresso();
  TkProgresso(const TkProgresso&) = delete;
  TkProgresso& operator=(const TkProgresso&) = delete;
  TkBarraProgresso& Total() { return FTotal; }
  TkBarraProgresso& Parcial() { return FParcial; }

 private:
  friend class TkBarraProgresso;
  void Registrar(const TkBarraProgresso& barra, bool passo);
  TkBarraProgresso FTotal;
  TkBarraProgresso FParcial;
};

// The host's data module of the power services: what the reports read of the
// host beyond its named settings, and the progress frame.
class TkDMPower {
 public:
  int ControleBaixasAutomaticas() const;
  // The report whose progress the frame's total bar reports (set by
  // TkrwBaseDll::GetDMPower before it hands the module out).
  void SetRelatorio(Krwclass::TkrwReport* rep) { FRep = rep; }
  // A report object ends: a frame it left open goes with it, so no later run
  // reports to a freed report.
  void EsquecerRelatorio(const Krwclass::TkrwReport* rep);
  // The frame, created by SetProgressoVisivel(1); null while there is none.
  TkProgresso* GetProgresso() { return FProgresso.get(); }
  // 1 shows the frame (creating it when there is none), 0 hides it.
  void SetProgressoVisivel(int visivel);
  bool ProgressoVisivel() const { return FVisivel; }
  // Removes the frame (nothing when there is none).
  void ProgressoDestruir();
  // The recorded calls since the last LimparChamadasProgresso, in order.
  const std::vector<std::string>& ChamadasProgresso() const { return FChamadas; }
  void LimparChamadasProgresso() { FChamadas.clear(); }

 private:
  friend class TkProgresso;
  Krwclass::TkrwReport* FRep = nullptr;
  std::unique_ptr<TkProgresso> FProgresso;
  bool FVisivel = false;
  std::vector<std::string> FChamadas;
};
TkDMPower& GetDMPower();
}  // namespace Kdmpower_u

namespace Kdmpersonalizacao_u {
// The host's customisation module: its option bits and the office name the
// reports print in their headings.
class TkDMPersonalizacao {
 public:
  int Opcoes() const;
  // The personalised office name (host setting PersoNome), as stored.
  std::string GetPersoNome() const;
};
TkDMPersonalizacao& kDMPersonalizacao();
}  // namespace Kdmpersonalizacao_u

namespace Kutilmsg {
// kMessageDlg(text, kind, buttons, default): answers the chosen button's index.
int kMessageDlg(std::string_view text, krw::TTipoMensagem kind, const std::vector<std::string>& buttons,
                int defaultButton = 0);
void ShowMessage(std::string_view text);
}  // namespace Kutilmsg

namespace Krwutilapp {
// The rounding notice on the panel: recorded (the panel shows it).
void AvisosArredondamento(Kfracontrole::TkPainel* AParent);
int ChamadasAvisosArredondamento();
// Puts the company logo (JPEG bytes, empty for none) into the report's first
// image object, or the one named "Logo" when there is one.
void CarregarLogoEmpresa(Krwclass::TkrwReport* Rep, const std::string& blob);
// Paints a section's background: the colour (an integer, $FFFFFF is white)
// prints as "$" + six hexadecimal digits. The flag is accepted and not used.
void ZebrarSection(Krwclass::TkrwReport* Rep, int section, int colour, bool flag);
// A phone number with its area code: "(11) 3456-7890" (parentheses True) or
// "11 3456-7890"; a hyphen goes before the last four digits of an all-digit
// number of eight or more; an empty area code gives the number alone.
std::string FormatarDddFone(std::string_view ddd, std::string_view numero, bool parenteses);
}  // namespace Krwutilapp

namespace Krwscapes {
// Printer escape codes: a named definition with its codes by kind (0 name,
// 5 end code, 7 start code).
class TkrwScapes {
 public:
  std::map<int, std::string> Dados;
  std::string GetScapesData(int kind) const;
};
class TkrwScapesList {
 public:
  int GetGount() const { return static_cast<int>(FItens.size()); }
  void InitDefault();  // the engine's defaults: "Arquivo" and a compressed-print entry
  TkrwScapes& GetScapesItem(int i);
  int Find(std::string_view name) const;  // -1 when none
  TkrwScapes& Add(std::string name);
  void Clear() { FItens.clear(); }

 private:
  std::vector<TkrwScapes> FItens;
};
// The stored definitions (one in-memory store per process).
class TkrwPreview {
 public:
  void DoLoadScapes(TkrwScapesList& list);
  void DoSaveScapes(const TkrwScapesList& list);
};
}  // namespace Krwscapes
