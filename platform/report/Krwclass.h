#pragma once
// Krwclass: the report engine. TkrwReport is the host's report object (also
// the parameter and query object, Kpqclass::TkpqPowerQuery): the parameter
// set, the queries, the numbered sections with their layout objects, the page
// model, progress and cancel, the message list and the printed document.
//
// Page model (all in lines):
// - A page holds Document().PageLines lines; footer sections (role "footer")
//   are kept free at its bottom. Header sections (role "header"; section 1 by
//   custom) print at the top of every page, through the same print call as any
//   other section, so their events fire there too.
// - A page opens when the first section prints after the run began or after a
//   page end: a pending SetCSLIsPageEnd(True) / RepEndOfPage(True), or a
//   section that does not fit in what is left. A section taller than an empty
//   page prints there all the same (and so do the headers of a page), so
//   printing always moves on.
// - Every printed section takes at least one line, whatever its height, so a
//   loop that prints while CSLCanPrintSection says yes always ends.
// - Page numbers count from 1; SetPageNo(0) makes the next page number 1
//   again (SetPageNo(n): the next page is n + 1).
// - OnBeforeSection / OnAfterSection fire from inside the print call with the
//   section number; a handler may print (re-entrant): what it prints lands
//   before / after the section in the document.
//
// Decisions on the points callers leave open:
// - Tag (an integer setting of the report object) is kept and read back; the
//   engine gives it no meaning.
// - KeepTogether (a Boolean of the report object, False by default) tells the
//   reports that the engine keeps bands together itself; the reports then
//   skip their own CSLCanPrintSection test. The engine does not act on it.
// - Printing a section number the definition lacks raises; a section made
//   invisible answers False (not printed) without firing events.
// - Captions and templates show "[name]" placeholders: a parameter or
//   variable, else a column of a query ("[Step_1.COL]": the query of that
//   name; "[COL]": the main query), else "[PageNo]", the page number; an
//   unknown name stays as written.
// - A caption placeholder "[@Name]" calls the method a report object
//   published under that name (case ignored) and shows its answer; an
//   unknown name stays as written, like every placeholder.
// - "[Funcionario.COL]" / "[Empresa.COL]" read the current row of the
//   script registry's slot of that name when no query has that name.
// - A rich-text object's caption is an RTF document: the values its
//   placeholders show are written with RTF's special characters escaped, so
//   a name with a brace or backslash cannot break the document.
// - CSLShowProgress never divides by the total (a total of 0 is fine) and
//   answers True from the first cancel on.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "report/Definition.h"
#include "report/Document.h"
#include "report/Evento.h"
#include "report/Kpqclass.h"
#include "report/RepVar.h"
#include "report/VerificacaoLayout.h"
#include "rtl/StrUtils.h"
#include "rtl/Variant.h"

namespace Db {
class TkClientDataSet;
}
namespace Kutilform {
class TkDMReport;
}

namespace Krwclass {

class TkrwReport;

// The font size of an object that sets none.
inline constexpr int kTamanhoFontePadrao = 8;

// ---- layout objects
class TkpqObjeto {
 public:
  TkpqObjeto(const krw::ObjectDef& def, int section);
  virtual ~TkpqObjeto() = default;
  // The class name reports test ("TkpqLabel", "TkpqMemo", "TkpqImage" ...).
  virtual const char* ClassName() const = 0;
  // The image this object is, else null (what a print call asks of every
  // object, without a cast).
  virtual const class TkpqImage* ComoImagem() const { return nullptr; }

  const std::string& Name() const { return FDef.Name; }
  int Section() const { return FSection; }
  const krw::ObjectDef& Def() const { return FDef; }

  // The caption (a template, resolved when its section prints).
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(std::string text) { FCaption = std::move(text); }

  bool Enabled = true;
  bool Visible = true;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  int FontSize = 0;       // 0: the renderer's size
  std::string Alignment;  // "left", "right", "center"
  std::string Color;      // background colour set by a report (e.g. striping)

  // Sets a property by name: "Font.Style" ("fsBold", "[fsBold,fsItalic]",
  // "[]", ""), "Enabled", "Visible", "Alignment" ("taLeftJustify",
  // "taRightJustify", "taCenter", "kpqaLeft", "kpqaRight", "kpqaCenter" or
  // left/right/center), "Caption",
  // "Font.Size", "Color"; Booleans also as "true"/"True"/"False". Any other
  // name is kept and read back. Raises rtl::Exception for a value that does
  // not fit the property.
  void SetProperty(std::string_view property, const rtl::Variant& value);
  rtl::Variant GetProperty(std::string_view property) const;

 private:
  krw::ObjectDef FDef;
  int FSection;
  std::string FCaption;
  std::map<std::string, rtl::Variant, std::less<>> FOutras;
};

class TkpqLabel : public TkpqObjeto {
 public:
  using TkpqObjeto::TkpqObjeto;
  const char* ClassName() const override { return "TkpqLabel"; }
};
class TkpqMemo : public TkpqObjeto {
 public:
  using TkpqObjeto::TkpqObjeto;
  const char* ClassName() const override { return "TkpqMemo"; }
};
// A memo whose caption is a rich-text (RTF) document: it prints the
// document's plain text, wrapped as a memo's.
class TkpqRichText : public TkpqObjeto {
 public:
  using TkpqObjeto::TkpqObjeto;
  const char* ClassName() const override { return "TkpqRichText"; }
};
class TkpqField : public TkpqObjeto {
 public:
  using TkpqObjeto::TkpqObjeto;
  const char* ClassName() const override { return "TkpqField"; }
};
class TkpqLine : public TkpqObjeto {
 public:
  using TkpqObjeto::TkpqObjeto;
  const char* ClassName() const override { return "TkpqLine"; }
};
// An image: its bytes (a JPEG as stored in the database) or empty.
class TkpqImage : public TkpqObjeto {
 public:
  using TkpqObjeto::TkpqObjeto;
  const char* ClassName() const override { return "TkpqImage"; }
  const TkpqImage* ComoImagem() const override { return this; }
  void SetImage(std::string bytes) { FBytes = std::move(bytes); }
  void Clear() { FBytes.clear(); }
  bool Empty() const { return FBytes.empty(); }
  const std::string& Bytes() const { return FBytes; }

 private:
  std::string FBytes;
};

// ---- sections
class TkrwSection {
 public:
  explicit TkrwSection(const krw::SectionDef& def);
  int Number() const { return FNumber; }
  const std::string& Role() const { return FRole; }
  int Height = 1;
  bool Visible = true;
  // The section starts a new page when the page already holds a band.
  bool ForceNewPage = false;
  // Background ("$RRGGBB"), set by striping; empty for none.
  std::string Color;
  const std::vector<TkpqObjeto*>& Objects() const { return FObjetos; }
  bool EhCabecalho() const { return FCabecalho; }
  bool EhRodape() const { return FRodape; }
  bool EhGrupo() const { return !FChave.empty(); }

 private:
  friend class TkrwReport;
  int FNumber;
  std::string FRole;
  // A group section: its key template, and the key it last printed with.
  std::string FChave;
  std::optional<std::string> FUltimaChave;
  bool FCabecalho;  // role "header" (case ignored)
  bool FRodape;     // role "footer"
  std::vector<TkpqObjeto*> FObjetos;  // owned by the report
};

// ---- the message list of a run
class TkListaMensagem {
 public:
  // Under the title of the last MsgConfigurar.
  void Add(std::string_view text, int kind = 0);
  void Add(int kind, std::string_view text) { Add(text, kind); }
  void Clear() { FItens.clear(); }
  int Count() const { return static_cast<int>(FItens.size()); }
  const krw::Message& Items(int i) const { return FItens.at(static_cast<size_t>(i)); }
  const std::vector<krw::Message>& Mensagens() const { return FItens; }
  void SetTitulo(std::string title) { FTitulo = std::move(title); }
  const std::string& Titulo() const { return FTitulo; }

 private:
  std::string FTitulo;
  std::vector<krw::Message> FItens;
};

// A CSLCanPrintSection request: (section, times) pairs.
struct TSecaoLinhas {
  int Section = 0;
  int Lines = 1;
};

using TProgresso = std::function<bool(int done, int total)>;
// A method a report object publishes by name for the run.
using TMetodoPublicado = std::function<rtl::Variant()>;
// Runs a report data module's definition into the report's output (installed
// by the host).
using TRepInternoHook = std::function<void(TkrwReport& destino, Kutilform::TkDMReport& modulo)>;

class TkrwReport {
 public:
  // The report of a definition: parameters at their defaults, variables
  // null, queries prepared but not opened, sections and layout objects built.
  explicit TkrwReport(const krw::ReportDefinition& def);
  ~TkrwReport();
  TkrwReport(const TkrwReport&) = delete;
  TkrwReport& operator=(const TkrwReport&) = delete;

  // The report object at that address when it is alive, else null. Never
  // dereferences the address.
  static TkrwReport* FromHandle(intptr_t handle);
  intptr_t Handle() const { return reinterpret_cast<intptr_t>(this); }
  // The live report whose parameter set (GetParams) is at that address, else
  // null. Never dereferences the address.
  static TkrwReport* FromParamsHandle(intptr_t handle);

  // The script functions of the definition and their dataset slots.
  TkrwSchema Schema;

  const krw::ReportDefinition& Definition() const { return FDef; }

  // ---- parameters and variables
  Kpqclass::TkpqPowerParam& GetParams() { return FParams; }
  const Kpqclass::TkpqPowerParam& GetParams() const { return FParams; }
  Kpqclass::TkpqParamItem& Param(std::string_view name) const { return FParams.Param(name); }
  Kpqclass::TkpqParamItem* ParamUnCheck(std::string_view name) const { return FParams.ParamUnCheck(name); }
  bool ParamExists(std::string_view name) const { return FParams.ParamExists(name); }
  std::string GetValues(std::string_view name) const { return FParams.GetValues(name); }
  void SetValues(std::string_view name, std::string_view text) { FParams.SetValues(name, text); }
  // The host's --param: the panel value of a parameter, checked against its
  // type; raises EkParam naming an unknown parameter or a bad value.
  void DefinirParametro(std::string_view name, std::string_view text);

  // ---- queries (0 is the main query)
  int GetQueryCount() const { return static_cast<int>(FQueries.size()); }
  Kpqclass::TkpqQuery& GetQueries(int i) const;
  Db::TkClientDataSet* DataSetPrincipal() const;
  void AnexarDataSet(int query, std::unique_ptr<Db::TkClientDataSet> ds);

  // ---- sections and layout objects
  TkrwSection* GetSections(int number) const;  // null when absent
  int GetObjectCount() const { return static_cast<int>(FObjetos.size()); }
  TkpqObjeto& GetObjects(int i) const;
  TkpqObjeto* FindObject(std::string_view name) const;  // case ignored
  TkpqLabel* LabelByName(std::string_view name) const;
  TkpqImage* ImageByName(std::string_view name) const;
  // Raise rtl::Exception for an object the layout lacks. "Report" / "Self"
  // reads the report's address.
  void RepObjCaption(std::string_view obj, std::string text);
  void RepObjProperty(std::string_view obj, std::string_view property, const rtl::Variant& value);
  rtl::Variant RepObjProperty(std::string_view obj, std::string_view property) const;
  // The text a template shows now; a number from a query column shows with
  // formato when one is given (ObjectDef::Format).
  // emRTF: the template is an RTF document (values escaped).
  // trechos: when given, where each piece of the answer came from (the
  // layout check's view of the text).
  std::string ResolverTexto(std::string_view templ, std::string_view formato = {}, bool emRTF = false,
                            std::vector<krw::TTrecho>* trechos = nullptr) const;

  // ---- printing
  bool RepPrintSection(int number);
  bool CSLPrintSection(int number) { return RepPrintSection(number); }
  // Prints the label section of the definition's label sheet into the next
  // label: left to right, then the next row, then a new page (a page end
  // asked, or a page opened by another section, starts a new sheet below
  // what the page holds). Raises when the definition has no label sheet;
  // answers False for an invisible label section.
  bool RepPrintLabel();
  bool CSLCanPrintSection(int number);
  bool CSLCanPrintSection(const std::vector<TSecaoLinhas>& pairs);
  // A flat array [s, n, s, n ...] (a Variant array) or one section number.
  bool CSLCanPrintSection(const rtl::Variant& sections);
  void SetCSLIsPageEnd(bool end);
  bool GetCSLIsPageEnd() const { return FHospedeiro ? FHospedeiro->GetCSLIsPageEnd() : FFimPaginaPendente; }
  void RepEndOfPage(bool end) { SetCSLIsPageEnd(end); }
  void SetPageNo(int n);
  // The page counter: the current page's number, 0 before the first page or
  // right after SetPageNo(0).
  int GetPageNo() const { return FHospedeiro ? FHospedeiro->GetPageNo() : FPageNo; }
  int LinhasRestantes() const;  // lines left on the current page
  int Tag = 0;
  bool KeepTogether = false;

  krw::TEvento<TkrwReport*, int> OnBeforeSection;
  krw::TEvento<TkrwReport*, int> OnAfterSection;
  // Striping, before OnBeforeSection (so a report's before-handler can paint
  // over it); the report object installs it (TkrwBaseDll).
  krw::TEvento<TkrwReport*, int> OnZebrado;

  // ---- published methods
  // A report object publishes a method under a name (case ignored) for the
  // run; publishing the name again replaces it, a null method removes it.
  // DesligarEventosDe(owner) takes the owner's methods off.
  void PublicarMetodo(const void* owner, std::string_view name, TMetodoPublicado method);
  bool MetodoPublicado(std::string_view name) const;
  // Calls a published method; raises rtl::Exception for an unknown name.
  rtl::Variant ChamarMetodo(std::string_view name) const;

  // ---- progress and cancel
  bool CSLShowProgress(int done, int total);
  void SetProgresso(TProgresso callback) { FProgresso = std::move(callback); }
  bool Cancelado() const { return FCancelado; }
  int ChamadasProgresso() const { return FChamadasProgresso; }

  // ---- messages
  void MsgConfigurar(std::string title = {}) { FMensagens.SetTitulo(std::move(title)); }
  void MsgMensagem(std::string_view text) { FMensagens.Add(text, 0); }
  void MsgMensagem(int kind, std::string_view text) { FMensagens.Add(text, kind); }
  void MsgLimparListaMensagem() { FMensagens.Clear(); }
  TkListaMensagem& ListaMensagem() { return FMensagens; }
  const std::vector<krw::Message>& Mensagens() const { return FMensagens.Mensagens(); }

  // ---- nested runs
  void SetRepInternoHook(TRepInternoHook hook) { FRepInterno = std::move(hook); }
  void RepInterno(Kutilform::TkDMReport& modulo);
  // While a host is set (a nested definition run by RepInterno), this report
  // prints into the host's document: its bands go on the host's pages, after
  // what the host printed, with the host's page ends, headers, footers and
  // page numbers; its own header and footer sections do not print. Null
  // gives it its own pages again.
  void ImprimirEm(TkrwReport* host) { FHospedeiro = host; }

  // ---- the document
  // Ends the last page (its footers print). The host calls it after the run;
  // reading Document() before that shows the page as it stands.
  void FinalizarDocumento();
  // Appends the pages of another run (a nested definition) after the
  // current page, which ends first; the next section starts a new page.
  void AcrescentarDocumento(const krw::Document& doc);
  // From now on every page goes to the sink as soon as it ends (its footers
  // printed: nothing prints on a page after that, and its number was fixed
  // when it opened), and Document() keeps only the page being printed. Null
  // (the default) keeps every page in Document(). A sink that throws makes
  // the print call that ended the page throw; the page is then lost.
  void SetDestinoPaginas(krw::PageSink* sink);
  const krw::Document& Document() const { return FDoc; }
  krw::Document& Document() { return FDoc; }

  // ---- rows selected
  // A run that selected no rows prints one page saying so instead of a blank
  // document or a skeleton of empty totals. Who knows that the run was empty
  // decides: the host, for a report whose rows come from its main query (the
  // main dataset is empty), and a report that selects its own rows, which
  // adds every row it found here (ContarRegistros(0) included, so that "none
  // found" differs from "not counted").
  void ContarRegistros(int64_t n) {
    FRegistrosContados = true;
    FRegistros += n;
  }
  bool RegistrosContados() const { return FRegistrosContados; }
  int64_t Registros() const { return FRegistros; }
  // Replaces every page printed by one: the header sections of the first
  // page as they printed (printed afresh when the run printed no page), then
  // one line with the text, then the footers. Pages already handed to the
  // page sink are discarded there.
  void ImprimirSemRegistros(std::string_view texto);

  // ---- test scripting
  // The next `times` print calls of that section answer False and print
  // nothing (a scripted "not printed").
  void RoteiroNaoImprimir(int section, int times = 1);
  // The progress call number k (from 1) and every later one answer True.
  void RoteiroCancelarNoPasso(int k) { FCancelarNoPasso = k; }

  // Takes every handler that owner installed on this report, its queries,
  // parameters and controls off.
  void DesligarEventosDe(const void* owner);

 private:
  void NovaPagina();
  void AbrirPagina();
  void FecharPagina();
  void EntregarPaginas();
  std::vector<krw::PrintedSection> SecoesDeCabecalho(const krw::Page& page) const;
  bool Imprimir(TkrwSection& s, bool cabecalho);
  void ImprimirGrupos();
  // Opens a new page when the band s does not go on the current one.
  void AbrirPaginaPara(const TkrwSection& s);
  // Writes s on the current page, its texts as origem resolves them.
  void Gravar(TkrwSection& s, const TkrwReport& origem);
  // The same at a line of the page, its objects moved right by colunas.
  void GravarEm(TkrwSection& s, const TkrwReport& origem, int linha, int colunas);
  int AlturaEfetiva(const TkrwSection& s) const;
  int CapacidadeUtil() const;        // lines of a page above the footers
  int AlturaCabecalhos() const;
  int LinhasLivresParaNovaPagina() const;

  krw::ReportDefinition FDef;
  Kpqclass::TkpqPowerParam FParams;
  std::vector<std::unique_ptr<Kpqclass::TkpqQuery>> FQueries;
  std::vector<std::unique_ptr<TkrwSection>> FSecoes;
  // The header and the footer sections, in definition order: a role never
  // changes, so the page model need not test every section's on each print.
  std::vector<TkrwSection*> FCabecalhos, FRodapes, FGrupos;
  std::map<int, TkrwSection*> FSecaoPorNumero;
  std::vector<std::unique_ptr<TkpqObjeto>> FObjetos;
  std::unordered_map<std::string, TkpqObjeto*, rtl::THashTexto, std::equal_to<>> FObjetoPorNome;  // upper-case name

  krw::Document FDoc;
  // The layout check is on for this report (KRW_VERIFICAR_LAYOUT when it
  // was created).
  bool FVerificarLayout = false;
  // Records the layout check's view of one printed object into FDoc.
  void VerificarLayout(const TkpqObjeto& o, const TkrwReport& origem, int colunas, const std::string& texto,
                       std::vector<krw::TTrecho>& trechos);
  krw::PageSink* FDestino = nullptr;
  size_t FPaginasEntregues = 0;
  // The header sections of the first page handed over, for ImprimirSemRegistros.
  std::vector<krw::PrintedSection> FCabecalhosPrimeiraPagina;
  bool FPaginaAberta = false;
  bool FFimPaginaPendente = false;
  bool FAbrindoPagina = false;
  bool FFechandoPagina = false;
  int FLinhaAtual = 0;
  int FLinhaAposCabecalhos = 0;
  int FPageNo = 0;
  int FPaginasAbertas = 0;  // pages opened by the run, for the label sheet
  // The label sheet in progress: the page it is on, its first line and the
  // next label.
  int FEtiquetaPagina = 0;
  int FEtiquetaBase = 0;
  int FEtiquetaCelula = 0;

  struct TMetodo {
    const void* Owner = nullptr;
    TMetodoPublicado Metodo;
  };
  std::map<std::string, TMetodo, std::less<>> FMetodos;  // upper-case name

  TProgresso FProgresso;
  bool FCancelado = false;
  int FChamadasProgresso = 0;
  int FCancelarNoPasso = 0;

  bool FRegistrosContados = false;
  int64_t FRegistros = 0;

  TkListaMensagem FMensagens;
  TRepInternoHook FRepInterno;
  TkrwReport* FHospedeiro = nullptr;
  std::map<int, int> FRoteiroNaoImprimir;
};

}  // namespace Krwclass

namespace Kpqclass {
using TkpqPowerQuery = Krwclass::TkrwReport;
}
