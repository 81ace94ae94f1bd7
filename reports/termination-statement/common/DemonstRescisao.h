#pragma once
// The termination statement's report class and every routine of its
// listings. The termination statement and the two analytic statements
// compile this one source; TVarianteRescisao says where a deliverable prints
// or reads differently, and the blocks that later work fills in are virtual
// so a deliverable (or a test) can stand in for them.
//
// Decisions on points the callers leave open:
// - The listings reposition the main dataset by bookmark, never by a key
//   search on its index: under the ordering by name the index's second column
//   is the employee name, so a key of company, contract and complement would
//   land elsewhere.
// - After a termination's last row the walk steps back onto that row only
//   when the dataset is not at its end: at the end Next leaves the cursor on
//   the last row, which already is the termination's own.
// - In teacher modes 1 and 2 a termination that is not a teacher detailed in
//   that mode takes the plain path (its own line and details), so it never
//   shows a class-type range left by another termination.
// - Money read from any source (the events, the form items' gross total) is
//   divided by the run's quote before it is printed or summed.
// - The base-salary variable reads the form of calculation of the
//   termination being closed, not of the row the walk has moved on to.
// - Both listings reload the monthly workload when a termination starts.
// - A caption font size of 0 (the renderer's own size) is left as it is when
//   the calculation-memory lines ask for a larger font.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RescisaoTipos.h"
#include "db/Kutildb.h"
#include "payroll/Kaviso.h"
#include "payroll/Krolconsultamedia.h"
#include "payroll/Kquebra.h"
#include "payroll/Kroleventoemputil.h"
#include "payroll/Krolrubricaitem.h"
#include "report/Engine.h"

namespace Rescisao {

// Where the deliverables that compile these routines differ.
struct TVarianteRescisao {
  // Section 9 printed by ImprimirCabecalhoClassificacao.
  bool ImprimeCabecalhoClassificacao = true;
  // The salary line after a page header only once the employee header printed.
  bool SalarioSoAposCabecalhoFuncionario = true;
  // The employee header at the opening of a termination, and its section.
  bool ImprimeCabecalhoFuncionario = true;
  int SecaoCabecalhoFuncionario = 8;
  // Section 18 (group subtotal).
  bool ImprimeSubtotal = true;
  // Section 10 of the classification listing in teacher mode 0.
  bool ImprimeLinhaEventoClassificacao = true;
  // Section 11 (termination totals).
  bool ImprimeTotais = true;
  // Events of the structures 98.06.0x and 98.07.0x are left out.
  bool OmiteEstruturas98 = true;
  // Reads pDetalharValorHora and pDetalharMemoriaCalcINSS; INSS memory lines.
  bool TemMemoriaCalculo = true;
  // The cursor of vacation receipts paid after today.
  bool TemRecibosFeriasAteMomento = true;
  // The collective-agreement difference cursor and block.
  bool TemDiferencasDissidio = true;
  // Reads the rounding flag of the hour texts from the main dataset.
  bool LeArredondaCentHora = true;
  // The expired-vacation event query joins on the receipt's sequence.
  bool FeriasVencPorSequenciaRecibo = true;
  // Teacher calculation rows indexed in every mode (else in modes 1 and 2).
  bool IndexaCalculoProfEmTodosModos = true;
  // The totals entry closes a termination in every teacher mode (else in
  // modes 0 and 1 only).
  bool TotaisEmTodosModosProfessor = false;
  // The averages result is looked up by the bare event code (else by the
  // hashed key of company, contract and event; both give the same list).
  bool MediasPorCodigoEvento = false;
  // The averages engine always reads the simulated data.
  bool MediasSempreSimuladas = false;
  // How the total column of an hour average's "Original" and "Corr %" rows
  // is written.
  enum class TTotalHoras { ValorFormatado, HoraTexto, ReferenciaEvento };
  TTotalHoras TotalOriginalHoras = TTotalHoras::ValorFormatado;
  TTotalHoras TotalCorrigidoHoras = TTotalHoras::HoraTexto;
  // pLote selection: choosing a batch disables the other selections
  // (DoParamChange); the panel keeps the definition's ordering entries.
  bool SelecaoPorLote = false;
  bool ConfiguraPainel = true;
  // Lines of the blocks the analytic statements compute without printing:
  // teacher class-type and base-salary lines (a teacher's used-event lines of
  // a form item among them), health-plan and alimony lines, the used-event
  // line of a form item, the note on vacation receipts.
  bool ImprimeLinhasProfessor = true;
  // Teacher modes 1 and 2 walk a teacher's events by class type (titles and
  // class-type lines); else a teacher's events print whole, once, as in
  // mode 0, so the lines add to the totals in every mode.
  bool DetalhaProfessorPorTipoAula = true;
  bool ImprimeLinhasPlanoSaudePensao = true;
  bool ImprimeLinhaEventoRubrica = true;
  bool ImprimeAvisoRecibosFerias = true;
  // Captions of the form items: item 55 and the special forms of 95 and 115.
  const char* TextoItem55 = "Adicional Noturno ";
  bool TextosEspeciaisItens95e115 = true;
};

// "", "SIMUL" or "REINT": the only table suffixes the run's SQL is built with.
const char* SufixoTabela(bool simulado, bool reintegracao);

// Puts a listing that has gone past a termination's last row back on it:
// one row back, unless the dataset is at its end (Next then left the cursor
// on the last row).
void VoltarParaUltimaLinha(Db::TkClientDataSet& ds);

class TDemonstRescisaoBase : public Krwbasedll::TkrwBaseDll {
 public:
  TDemonstRescisaoBase(Krwclass::TkrwReport* ARep, const TVarianteRescisao& variante);
  ~TDemonstRescisaoBase() override;

  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;
  void AntesConfigurar(Kfracontrole::TkPainel* AParent) override;

  void DoAfterSection(Krwclass::TkrwReport* Sender, int Section);
  void DoBeforeOpen(Kpqclass::TkpqQuery* DataSet);
  void DoDepoisCriarFiltro(Kfracontrole::TkFraCtrlNDLinkEdit* Sender, std::string& AFiltro);

 protected:
  // ---- run and sections
  void ImprimirSecao(int n);
  void ImprimirCabecalhoClassificacao();
  void PreencherDadosSalario();
  void ImprimirDadosSalarioCabecalho();
  void DefinirOrdenacao();
  void LiberarRecursos();
  void DefinirTabela();
  void AplicarOrigemDoLote();
  void CachearColunas();

  // ---- cursors and quote
  void AbrirCursorRecibosFeriasAteMomento();
  void AbrirCursorCalculoProfessor();
  void AbrirCursorMemoriaCalculo();
  std::string PegarSQLMemoriaCalculo() const;
  void AbrirCursorTipoAula();
  void CarregarEventosEmpresa();
  rtl::TDateTime PegarDataConversao();
  void CarregarCotacao();
  std::string SelecaoEmpresas() const;
  std::string Filtro(const std::string& coluna, const char* parametro) const;
  // The same conditions with their codes bound (named after the parameter),
  // the values appended to `valores`: statements run once per employee (the
  // simulation prints one statement after another) keep one text, so they
  // are prepared once.
  std::string FiltroLigado(const std::string& coluna, const char* parametro, Kutildb::TValoresNomeados& valores) const;
  std::string EmpresasLigadas(const std::string& coluna, Kutildb::TValoresNomeados& valores) const;
  // First and last day of the month of the current main row's DataResc.
  std::pair<rtl::TDateTime, rtl::TDateTime> PeriodoDoMes();

  // ---- values
  // An amount in the report currency; in another currency, in cents as it
  // prints, so that the totals can be the sums of the printed figures.
  double ConverterMoeda(double valor) const;
  void CalcularValorHora();
  void LimparDicionarioMedias();
  void LimparTotaisMedia();
  void AdicionarEventoMedia(int evento) { FEventosMedia.push_back(evento); }

  // ---- listings
  void ImprimirEventosPorClassificacao() { ImprimirEventos(false); }
  void ImprimirEventosPorHomologNet() { ImprimirEventos(true); }
  void ImprimirEventos(bool homolognet);
  bool NovoGrupoRescisao();
  bool FimRescisao();
  void ImprimirSubtotalGrupo();
  void LimparColunasValor();
  void ImprimirCabecalhoPrincipal();
  void AbrirRescisao(bool comTotaisGerais);
  void ImprimirEventoClassificacao();
  void AbrirRescisaoHomologNet();
  void ImprimirRescisao(bool homolognet);
  void CarregarRescisaoAtual();
  std::vector<int> PassagensTipoAula();
  bool LinhaNaPassagem();
  // The current row's event has class-type rows of the termination (teacher
  // modes 1 and 2).
  bool EventoTemTipoAula();
  void ImprimirEventoHomologNet();
  void AcumularFimLinha();
  void SomarEventoEspecial(int evento, double valor);
  // 0 plain line, 1 by event, 2 by class type, -1 nothing (unknown mode).
  int ModoProfessorDaRescisao();

  // ---- current event and classifiers
  void CarregarEventoAtual();
  bool EventoTemMemoriaINSS(const std::string& codigoEstrut) const;
  bool EventoEhPensaoJudicial(const std::string& codigoEstrut) const;
  bool EventoEhPlanoSaude(const std::string& codigoEstrut) const;
  bool EventoEntraNaListagem();
  std::string PegarDescricaoEvento(int codigoEvento);
  void ImprimirMemoriaCalculoINSS();
  std::string TextoReferencia();

  // ---- teacher tests
  bool ProfessorDetalhadoPorEvento();
  bool ProfessorDetalhadoPorTipoAula();
  std::string PegarDescricaoTipoAula();
  void RangeTipoAula(int empresa);

  // ---- totals
  void ImprimirTotalRescisaoHomolognet();
  void ImprimirTotalRescisao();
  void FinalizarTotalRescisao();
  void PreencherSalarioBase();
  void ImprimirBlocoTotais(bool homolognet);
  double RemuneracaoMensal() const;

  // ---- blocks of other parts of the statement, called at their places
  virtual void AbrirCursorExcecoesMedia();
  virtual void AbrirCursorDiferencasDissidio();
  virtual void CarregarFaltasRescisao();
  virtual void MontarRubricasProventos();
  virtual void MontarRubricasDeducoes();
  virtual void ImprimirPlanoSaude();
  virtual void ImprimirPensaoJudicial();
  virtual void ImprimirProfessorPorEvento();
  virtual void ImprimirProfessorPorEventoHomologNet();
  virtual void ImprimirLinhaProfessorTipoAula();
  virtual void ImprimirSalarioBaseProfessor();
  virtual void ImprimirFGTSRescisaoSimulada();
  virtual void ImprimirMedias();
  virtual void ImprimirPeriodosFerias();
  virtual void ImprimirDiferencasDissidio();

  // ---- averages: run and option walk
  void ImprimirOpcoesMedia(int codigoProfTipoAula);
  void ImprimirEventosMedia(int codigoProfTipoAula, bool usadas, bool descartadas, bool detalharDescartadas,
                            int meses);
  void ImprimirMediasEvento(int codigoEvento, int codigoProfTipoAula, bool usadas, bool descartadas,
                            bool detalharDescartadas, int meses);
  void ImprimirListaMedias(int codigoProfTipoAula, bool detalhar, int meses);
  bool LocalizarMediaTipoAula(int codigoProfTipoAula);
  bool LocalizarMediaEventoTipoAula(int codigoProfTipoAula, int codigoEvento);
  void PrepararValoresMedia();
  void AbrirCursorEventosMedia();
  void PegarMediaAtual();
  // The options of an averaged event of the current termination; null when
  // the result has none.
  Krolconsultamedia::TkListaMediaCalculo* PegarListaMedias(int codigoEvento) const;
  void ImprimirResumoPrimeiraUtilizada(int codigoProfTipoAula);
  void ImprimirTituloTipoAula();

  // ---- averages: table printers
  void DefinirEstiloFonte(const std::string& objeto, bool negrito, bool italico);
  void LimparColunas();
  void ImprimirCabecalhoEventoMedia();
  void ImprimirCabecalhoMediasDescartadas(int meses);
  bool PreencherEventoMedia(int codigoEvento);
  void PreencherCodigoDescricaoEvento(int codigoEvento);
  void ImprimirCabecalhoColunasMedia();
  void ImprimirPeriodoMedia();
  void ImprimirCompetenciasMedia();
  void ImprimirTabelaMedia();
  void SomarTotalGeralMedia();
  void ImprimirTotalGeralMedias();
  void ImprimirResumoMedia();
  std::string TextoTotalHoras(TVarianteRescisao::TTotalHoras forma, double minutos);
  // Whether the keep-together list fits on the page.
  bool Cabe(std::initializer_list<Krwclass::TSecaoLinhas> secoes);
  // The width of a layout object in columns (0 when the layout lacks it).
  int LarguraObjeto(const std::string& nome) const;

  // ---- acquisition periods and absences
  void AbrirCursorPeriodoAquisitivo();
  virtual void ImprimirFaltasPeriodo(int64_t codigoEmpresa, int64_t codigoFuncContr, rtl::TDateTime inicio,
                                     rtl::TDateTime fim);

  // ---- termination-form items
  int EventoDaRubrica(int codigoEventoHomolognet, int rubrica);
  std::string PegarTextoReferencia(int rubrica);
  double PegarQuantidadeRubrica(int rubrica, double& quantidadeAcumulada);
  double CalcularAvosPeriodoAquisitivo();
  void MontarRubricasFaixa(int inicio, int fim);
  void MontarRubrica(int codigo);
  void MontarRubricaDissidio(int codigo);
  bool RubricaFeriasComplementar(int n);
  double SomarFeriasVencidasEvento(int codigoEvento);
  // The current event's fields point at the termination's rows, the expired-
  // vacation receipt events or the agreement differences.
  void ApontarEventoRescisao();
  void ApontarEventoFeriasVencidas();
  void ApontarEventoDissidio();
  std::unique_ptr<Krolrubricaitem::TEventoUtilizado> CriarEventoUtilizado(double valor);
  void AdicionarEventosUtilizados(Krolrubricaitem::TRubricaItem& item, int idx, double valor);
  void ImprimirRubrica(const Krolrubricaitem::TRubricaItem& item);
  std::string PegarTextoRubrica(const Krolrubricaitem::TRubricaItem& item, int indice);
  std::string TextoReferenciaEventoUtilizado(const Krolrubricaitem::TEventoUtilizado& u);

  // ---- teacher detail
  void PreencherValoresProfessor();
  void ImprimirLinhasProfessorPorEvento();

  // ---- FGTS of simulated terminations
  void AbrirCursorFGTSRescSimul();
  void ImprimirBlocoFGTS();
  void ImprimirTituloFGTS();
  void ImprimirEventosFGTS();
  void ImprimirTotalEventosFGTS();
  void ImprimirTotaisRescisaoComFGTS();
  void ImprimirAvisoRecibosFerias();
  double SomarValorEventoFGTS();
  void ZerarValoresEventosFGTS() { FValoresEventosFGTS = 0; }

  // ---- health plan and alimony
  void AbrirCursorPlanoSaude();
  void ConfigurarQuebraPlanoSaude();
  void ImprimirCabecalhoPlanoSaude(const std::string& texto);
  void ImprimirTotalPlanoSaude(const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais);
  void ImprimirLinhaPlanoSaude(const std::string& texto, const std::string& prefixo, double total);
  void AbrirCursorPensaoJudicial();

  // ---- collective-agreement differences
  std::string MontarSQLDiferencasDissidio();
  std::string MontarSQLDiferencasPorCompetencia();
  std::string MontarSQLDiferencasTotalizadas();
  std::string MontarFiltroDiferencasCompetencia(Kutildb::TValoresNomeados& valores);
  std::string MontarFiltroComplementar(Kutildb::TValoresNomeados& valores);
  std::string PegarTextoInstrumento();
  void FiltrarDiferencas(int totalizado);

  // ---- main dataset access by cached index
  Db::TkClientDataSet& Ds() const { return *DataSetPrincipal(); }
  Db::TField& Col(int ix) const { return DataSetPrincipal()->Fields(ix); }

  const TVarianteRescisao FVariante;

  // run options
  bool FSimulado = false, FReintegracao = false;
  std::string FTabela;
  bool FSepararEv64_66_67 = false;
  int FImprimirMediasNaoUtilizadas = 0;
  bool FDemostFaltas = false, FDemonstMedia = false, FPDetalharValorHora = false;
  int FControlePensaoJudicial = 0, FControlePlanoSaude = 0;
  bool FDetalharFaixaINSS = false;
  int FDetalharEventosProfessores = 0;
  int FCopia = 1;
  std::string FTipo;
  int FTipoOrdenacao = 0;
  std::string FMascFloat, FMsg;
  double FValorCotacao = 1;

  // print state
  bool FPrintTotal = false, AnEof = false, FPrint = false, FPrintInfFunc = false, FReImp = false;
  bool FImprimirCabecalhoInicial = false, FImprimiuCabecalhoPrincipal = false, FImpCabClassifica = false;
  bool FImprimiuTituloProf = false, FImprimiuTituloEvento = false, FImprimiuMedias = false;
  bool FImprimiuCabEvento = false, FImprimiuCabNaoUtilizadas = false, AImprimiuSubTituloNaoUtilizada = false;
  bool FTemEvento = false, FTemEventoMedias = false, FRubricaDeducoes = false;
  int FCopiaCount = 1;
  Db::TBookmark FbookMark = Db::kBookmarkNenhum;

  // current termination and event
  int FCodigoEmpresa = 0, FCodigoFuncContr = 0, FComplementar = 0, FClassifRescisao = 0;
  int FCodigoEventoHomolognet = 0, FCampoRescisao = 0, FCodigoEvento = 0, FDiasTrab = 0, FTipEvent = 0;
  int FRefEvento_1 = 0, FCodigoProced = 0, FCargaHorMensal = 0, FAvos = 0, FUltimaRubrica = 0;
  int FCodFunc = 0, FCodEmp = 0, FCodEvento = 0;
  int FFormaCalculo = 0;
  std::string FHoraCent;
  bool FArredondaCentHora = false;
  std::string FCodigoEstrut;
  // The class-type pass being walked: -1 none, 0 the events without class
  // type, above 0 that class type; the events of the termination that have
  // class-type rows.
  int FTipoAulaPassagem = -1;
  std::set<int> FEventosComTipoAula;
  double FBaseEvento = 0, FReferEvento = 0, FValorEvento = 0, FValEventoProf = 0, FRefEventoProf = 0,
         FFaltas = 0;

  // cached column indexes of the main dataset
  int ixSaldoFGTS = -1, ixDiasAvInden = -1, ixFolhaHoraDia = -1, ixTipoSalario = -1, ixValorSal = -1,
      ixFormaCalculo = -1, ixCodigoEmpresa = -1, ixCodigoFunc = -1, ixComplementar = -1,
      ixClassifRescisao = -1, ixCampoRescisao = -1, ixCodigoEventoHomologNet = -1, ixDiasTrab = -1,
      ixDiasSaldoSalario = -1, ixCodigoEvento = -1, ixBaseEvento = -1, ixReferEvento = -1,
      ixValorCalculo = -1, ixValorEvento = -1, ixTipoEvento = -1, ixCodigoProced = -1,
      ixTipoQuebraCaixa = -1, ixCodigoEstrut = -1, ixReferEvento_1 = -1, ixRemunRescisao = -1,
      ixHoraCent = -1, ixArrendCentHora = -1, ixDescrEvento = -1, ixDataAdm = -1, ixDataResc = -1,
      ixDataPgtoResc = -1, ixAvosFeriasProp = -1, ixRemun = -1, ixAvoDiasFerias = -1, ixTipoRescisao = -1,
      ixCargaHorMensal = -1, ixSalFinal = -1;
  int ixEventoHomologCODIGOEVENTOHOMOLOGNET = -1, ixEventoHomologDESCREVENTOHOMOLOGNET = -1;

  // totals
  double FTotalPro = 0, FTotalDes = 0, FTotalLiq = 0, FSalBase = 0, FRem = 0, FSaldoFGTS = 0, FValorSal = 0,
         FSalarioRescisao = 0,  // the termination's salary (SALFINAL) in the report's currency
         FRemun = 0, FValorProvento = 0, FValorDescont = 0, FTotalGeralProvento = 0, FTotalGeralDescont = 0,
         FValorHoraFunc = 0, FValoresEventosFGTS = 0, FValoresBrutoResc = 0, FValoresLiqResc = 0,
         FDiferencasProvento = 0, FDiferencasDesconto = 0,
         // The provents and deductions the classification listing printed.
         FProventosListados = 0, FDescontosListados = 0,
         FTotalGeralOriginal = 0, FTotalGeralCorrigido = 0;

  // averages
  std::unique_ptr<Krolconsultamedia::TrolOConsultaMedia> FConsultaMedia;
  std::unique_ptr<Krolconsultamedia::TkEventoMediaCalculo> FEventoMediaCalculo;
  Krolconsultamedia::TkListaMediaCalculo* FListaMedias = nullptr;
  Krolconsultamedia::TkMediaCalculo* FMediaCalculo = nullptr;
  bool FMediaValor = false;
  // The averages table: rows 1..5 (label, value, corrected value, factor,
  // "N" for a month not used) by columns 1..13, stored from 0.
  std::array<std::array<std::string, 13>, 5> FCampos;
  std::vector<int> FEventosMedia;
  TkMedia* FMediaAtual = nullptr;
  std::unique_ptr<TTotalMedia> FTotalMedia;
  // Start of the acquisition period running at the termination (0: none).
  rtl::TDateTime FInicioPeriodoAquisRescisao;

  // cursors
  Kutildb::TDataSetPtr curPeriodoAquis, curFeriasEventoVenc, curEventoHomolog, cDescrEvento, FcurPensaoJudicial,
      FcurPlanoSaude, CurCalculoProf, CurProf, curMemoriaCalc, CurTipoAula, FCurRecibosFeriasAteMomento,
      FCurRescEventoDissidio, FCurFGTSRescSimul, curExcecoes, curEventosMedia, curEventosMediaProf;
  Kutildb::TkDMClientDataSetPtr sPerAq;
  Db::TkClientDataSet* cPerAq = nullptr;  // owned by sPerAq
  std::unique_ptr<rtl::TParams> pPerAq;

  // mapping objects (owned by their datasets)
  TMapFerVenc* FMapEvVenc = nullptr;
  TMapPerAquis* FMapPerAquis = nullptr;
  TMapRescEventoDissidio* FMapRescEventoDissidio = nullptr;
  TMapFGTSRescSimul* FMapFGTSRescSimul = nullptr;

  // the current event of the form items (fields of the dataset they read)
  Db::TField *FldValorEvento = nullptr, *FldCodigoEvento = nullptr, *FldCodigoProced = nullptr,
             *FldTipoQuebraCaixa = nullptr, *FldCodigoEstrut = nullptr, *FldClassifRescisao = nullptr,
             *FldDescrEvento = nullptr, *FldReferEvento = nullptr, *FldBaseEvento = nullptr,
             *FldTipoEvento = nullptr, *FldEventoReferEvento = nullptr;
  std::unique_ptr<Kquebra::TkQuebra> FQuebraPlanoSaude;

  // services
  std::unique_ptr<Kaviso::TkAviso> Avisos;
  std::unique_ptr<Kroleventoemputil::TkrolEventoEmpUtil> FEventoEmp;
  std::function<void(Kpqclass::TkpqQuery*)> FOnBeforeOpen;
};

}  // namespace Rescisao
