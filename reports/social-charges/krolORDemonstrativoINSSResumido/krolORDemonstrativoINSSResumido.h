#pragma once
// The summarised INSS statement: for one competence, one line per employee
// group (company, contract, eSocial category, other company, competence) of
// the definition's main query, grouped by company and calculation type and,
// by "pQuebra", by establishment, own-GPS flag and other company,
// organisational unit, building-work group and eSocial category, contract
// type, competence and the termination 13th-salary case, with 15 totals per
// group; the GPS block (INSS, compensations, net) follows the company and
// calculation-type total and the totals of other companies; companies under
// payroll-tax relief print the relief figures under every page header.
//
// Decisions:
// - The main query (definition.json) reads the tax rows (IMPOSTOCALCULO) of
//   every period of the competence: the payroll, the vacations, the
//   terminations, the 13th salary and the complementary and differences
//   periods (a period that is its own grouping period among them). Each tax
//   row gives its establishment, org-chart unit and other company (with the
//   other company's own-GPS flag, OUTRAEMPEMP.POSSUIGPS), the bases, the
//   employee's INSS and the 13th salary's, the employer, RAT x FAP,
//   third-party and financial-entity shares, the family and maternity
//   allowances; the rates printed are the references of the INSS events
//   (07.01.01 and the vacation's 07.01.03, the 13th salary's 07.01.02 and
//   98.02.04): the events of those structures are read once, before the
//   query opens, and written into it, so a row looks each of them up in its
//   contract's period by the full key, not a walk of EVENTO or of its
//   period's events. A row's establishment and org-chart unit are its own,
//   else the workplace in force at the competence's end (FUNCLOCAL, looked
//   up only for a row that lacks one of them). A row whose other company is
//   registered by CEI (TIPOINSCR 2) belongs to that building work (GrupoObra
//   = the other company's code). Rows without any INSS figure are left out.
// - The query returns its rows unordered and the report orders them: by
//   company and calculation type, the break levels, the name (with
//   "pOrdenar") and then contract and competence; rows alike in all of these
//   (one contract's several tax rows of a period) in the order the query
//   gave them. Sorting rows this wide in the engine spilled them to disk and
//   cost more than reading them.
// - Self-employed payments (TERCEIROPGTO, Codigotipocontr 99999) come in by a
//   UNION: base = service 9066 (the GPS base), the worker's INSS = services
//   9050, 9054 to 9056, 9064 and 9065 net of what was withheld (its rate the
//   INSS over the base), employer share at rate 457 of the base; a rural
//   producer's sale (GPS origin 2) none, nor the financial-entity share:
//   the 1,5 % the buyer withholds is all its GPS collects. A grouping
//   period (type 9, its sub-periods by CODIGOPERCALCULOAGRUPADOR) gives rows
//   of each sub-period's competence; every row carries the selected
//   (grouping) period's code, so the period filter keeps the sub-periods'
//   rows.
// - The competence level follows the rows' own calculation type: it is built
//   when a row of a grouping period (type 9) is listed, with or without
//   "pCodigoPerCalculo", and prints its header and total for those rows
//   only.
// - Compensations: each GPS block subtracts the debits of its own GPS kind
//   (TIPOGPS 2 for the 13th salary's types 21 and 23, 10 / 9 for the
//   complementary documents of types 7 and 9, 1 for every other type), and
//   a debit's compensation once per company, competence and kind: in the
//   first block of that kind, so the month's compensation is not subtracted
//   again by its terminations' or vacations' block. With grouping 3 the
//   other companies that collect their own GPS print it after their total,
//   and the company's GPS block leaves out their rows and their debits'
//   compensations.
// - "pListar" (items: 1 employees, 2 self-employed, 3 other companies):
//   the company, establishment and period filters are enabled whenever any
//   item is checked; the org chart, contract and other-company filters follow
//   item 1, "pCodigoTerc" item 2, "pCodigoOutEmp2" item 3; with no item
//   checked every filter is enabled.
// - The GPS net below the minimum of 10,00 (a - c < 10): the compensation is
//   not applied whatever "pImprimirDebito" holds (R3 = a); the form
//   a + (a - c) - m counted the GPS amount twice. R2 shows the labour-service
//   compensation m with its sign, the amount the net subtracts.
// - The compensations of a GPS block are those of the group's own company
//   (besides the selection's filter), so one company's GPS never subtracts
//   another's compensations.
// - The 13th-salary employer-share blocks follow the employee line of a
//   contract with internal event 5043 in the competence (reference = the
//   number of twelfths, base = the months they belong to, see
//   ConverterDoubleParaAvosNaCompet): twelfth by twelfth (sections 10, 14,
//   15) for competences before the calculator's law date, month by month
//   (19 to 22) after it, up to the competences of 2024. The month-by-month
//   summary's applied rate is the latest relieved month's (the last rate the
//   walk computed is the earliest month's, possibly an unrelieved 0).
// - The event-5043 rows are read once per company, competence and
//   calculation type (the line's own type, 23 for a 13th salary collected
//   in the termination's month) and a line's detail is found among them.
//   A contract with several rows there (two periods of that type in the
//   competence, or a complement of its calculation) takes its first by the
//   key: the lowest period code, then the original calculation
//   (COMPLEMENTAR 0) before its complements.
// - A self-employed row's service lines (code 9062) are read for the row's
//   own company and competence (read once per run, a run over several
//   companies searched the first company's lines for everyone).
// - The own-GPS flag (PossuiGPS) is null on rows without an other company;
//   with grouping 3 their own-GPS and other-company levels print no total
//   and no GPS block, so the company's GPS prints once, after its
//   calculation-type total, and never as another company's " Agrupada".
// - The employer, RAT x FAP, third-party and financial-entity shares of a
//   row are the unrounded products of its base and rates (six places): the
//   groups add them and round at print, as the register computes one GPS
//   row per group on the group's base. A line prints its share rounded, so
//   the hand sum of the lines may miss a total by a cent.
// - The event-5043 check sets the notice list's TemRegistros before its
//   title; the list shows a title only when lines follow it.
// - FUNCIONARIO joined on company and contract (the event-5043 check) is our
//   FUNCCONTRATO, kept under the alias F.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "db/Kutildb.h"
#include "payroll/Kaviso.h"
#include "payroll/Kcabecalhorelatorio.h"
#include "payroll/Krolcalculoinssreceita.h"
#include "payroll/Kquebra.h"
#include "report/Engine.h"
#include "rtl/DateTime.h"
#include "rtl/Types.h"

class TkrolORDemonstrativoINSSResumido : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORDemonstrativoINSSResumido(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}
  ~TkrolORDemonstrativoINSSResumido() override;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void AntesConfigurar(Kfracontrole::TkPainel* AParent) override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The GPS net (R3) of an amount a, compensation c and labour-service
  // compensation m (see the decisions above).
  static double LiquidoGPS(double a, double c, double m, int imprimirDebito);

 private:
  Db::TkClientDataSet& DS() const { return *DataSetPrincipal(); }
  double Campo(const char* nome) const;
  int CampoInt(const char* nome) const;
  std::string CampoStr(const char* nome) const;
  std::string FiltroEmpresas(const std::string& coluna, bool comAnd) const;

  rtl::TDateTime PegarCompetPeriodo() const;
  void MontarQuebras();
  bool TemAgrupador();
  bool Existe13ForaDezembro();
  void AbrirOpcoesEmpresa(rtl::TDateTime data);
  rtl::TDateTime PegarDataOpcao(int empresa, rtl::TDateTime data);
  void AbrirServicosTerceiro(int empresa, rtl::TDateTime compet);
  void VerificarEvento5043();
  void LimparAcumulados();
  void AcumularLinha();
  bool MesmoFuncionario() const;
  bool UltimaLinhaFuncionario();
  void RecalcularAutonomo();
  void ConfigurarCalculadora();
  void ImprimirDetalhe();
  void ImprimirSection(int n);
  void ImprimirFecho16();
  void ImprimirFecho17();
  void DoCabecalhoQuebra(const std::string& texto);
  void DoTotalQuebra(const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& t);
  void DestacarEtiquetas();
  void ImprimirResumoGPS(double a);
  void PegarCompensacoes(double& compensacao, double& compensacaoMObra, double& convenio);
  // The DEBITOGPS kind (TIPOGPS) a block of calculation type codigoTipoCalc
  // collects in: 2 the 13th salary, 10 / 9 the complementary documents of
  // types 7 and 9, 1 the month's.
  static int TipoGPS(int codigoTipoCalc, int tipoDctoCompl);
  void DoAfterSection(Krwclass::TkrwReport* Sender, int Section);
  void ImprimirDesoneracao();
  std::string TextoCategoriaAgrupado() const;
  bool PorteMudouNoAno();
  rtl::TDateTime PegarMesHomologacao();
  double PegarPercEmpresa(int outraEmpresa, int porte, const std::string& classifOrgan, rtl::TDateTime data);
  void AbrirDetalheRescisao();
  int ReferEventoDetalhe() const;
  void PreencherAtividadesConcomitantes();
  void ImprimirTitulo13(int secao);
  void ConfigurarCalculadora13(rtl::TDateTime compet, int porte, rtl::TDateTime dataOpcao, int outraEmpresa);
  void ImprimirParteEmpresa13Anterior();
  void ImprimirParteEmpresa13PorMes();

 public:
  struct TPeriodoApuracao {
    rtl::TDateTime Inicio, Fim;
  };
  // The months the annex IV percentage is taken over (homologation month hm,
  // calculator competence cc, the run's competence c, termination date,
  // calculation type; see the definition).
  static TPeriodoApuracao PeriodoApuracao(rtl::TDateTime hm, rtl::TDateTime cc, rtl::TDateTime c, rtl::TDateTime dataDem,
                                          int codigoTipoCalc, bool anoTodo);

 private:
  TPeriodoApuracao PegarPeriodoApuracao(bool anoTodo);

  std::unique_ptr<Kcabecalhorelatorio::TkCabecalhoRelatorio> FCabecalho;
  std::unique_ptr<Kquebra::TkQuebra> Quebra;
  std::unique_ptr<Kaviso::TkAviso> FAvisos;
  std::unique_ptr<Krolcalculoinssreceita::TkrolOCalculoINSSReceita> FCalcINSSReceita;
  Kutildb::TDataSetPtr curCFGEmpresaDesonerada;
  Kutildb::TDataSetPtr FcdsCfgOpcaoEmpresa;
  Kutildb::TDataSetPtr FcurTercPgtoServ;
  int FServicosEmpresa = 0;           // company and competence of FcurTercPgtoServ's lines
  rtl::TDateTime FServicosCompet;
  // The event-5043 detail of a line: the number of twelfths of the 13th
  // salary (reference) and the months they belong to (base).
  struct TDetalheRescisao {
    rtl::TDateTime Compet, DataAdm;
    double ReferEvento = 0, BaseEvento = 0;
  };
  // Per company, competence and calculation type, each contract's detail.
  std::map<std::tuple<int, double, int>, std::map<int, TDetalheRescisao>> FDetalhesRescisao;
  const TDetalheRescisao* FDetalheRescisao = nullptr;  // the current line's, null without a row
  int FQuebra = 0, FQuebraPagina = 0, FOrdenar = 0;
  int FPorteEmp = 0;
  std::set<std::string> FCompensacoesAplicadas;  // company, competence, GPS kind and group already subtracted
  double FTotaisOutrasGPS[15] = {};               // the own-GPS other companies' totals of the open type
  int FCodigoFuncContr = 0, FCodigoEmpresa = 0, FCodigoTipoContr = 0, FCategesocial = 0, FCodigoOutEmp = 0;
  rtl::TDateTime FCompet, FCompetAgrupador;
  double FMapDetalhe[16] = {};
  std::array<Db::TField*, 16> FCamposAcumulados{};  // the main dataset's columns FMapDetalhe adds up
  double FMapDetalhe13 = 0;          // the employer's 13th base of the line just printed
  rtl::TDateTime FCalcCompet;        // the competence the calculator was last set to
};
