#pragma once
// The averages statements (vacation and ordinary): one base that sorts the
// main dataset into a matrix, walks it with the group keys of
// QuebraOrganograma, runs the averages engine per vacation or per contract and
// prints, per averaged event, the options the engine weighed as tables of
// months with their totals and a summary line. The two deliverables differ
// only where TVarianteMedias says and in what their main row holds (sort
// columns, located key, the engine's settings).
//
// Decisions on points the callers leave open:
// - The table has 13 month columns. An option with more months to place shows
//   its latest 13 (the older placed months get no column) while its totals
//   still count every used month, as the termination statement's table does.
// - An employee without a monthly hour load (CargaHorMensal 0) and a salary
//   kind other than 2 and 5 has an hour value of 0 (Kutil::Dividir); the run
//   goes on.
// - The vacation statement restarts its page numbers once per company: at
//   the company break (and before the first row), not at every group header
//   rebuilt while that company's first row prints, so an employee spanning
//   three pages is numbered 1, 2, 3.
// - Union exceptions: the cursor is read once per run into a client dataset
//   indexed on CODIGOSIND, CODIGOEVENTO. Empty events sort first, so a union
//   having a rule that names no averaged event has the exception for every
//   averaged event (its first row is the empty one).
// - CargaHorMensal (the definitions' main queries) is the monthly load of
//   the schedule in force, else the contract's monthly hours in minutes.
// - Etiqueta30, once hidden by a summary line that is not the last, is shown
//   again by the next summary block's last line: every line sets it.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "QuebraOrganograma.h"
#include "db/Kutildb.h"
#include "payroll/Krolconsultamedia.h"
#include "report/Engine.h"
#include "rtl/Variant.h"

namespace Ferias {

// The points where the two statements differ.
struct TVarianteMedias {
  // Vacation statement: page numbers restart per company, the class-type
  // title is bold, the summary has one line per divisor (E variables) taken
  // at the first used option, failures are listed under "Erros"
  // prepared before the walk.
  bool Ferias = true;
  // The totals key holds the class type (options of two class types never
  // share a totals object).
  bool TotalPorTipoAula = false;
  // Keep-together block of the averaged-event header: section 9's lines.
  int LinhasTabelaCabecalhoEvento = 2;
  // Before filling an option's table, check that the table fits (section
  // 15, page end, section 15 when it does not).
  bool VerificarTabelaAntesDosMeses = false;
  // Months not used are placed only when the discarded options print.
  bool MesesNaoUtilizadosComDescartadas = false;
  // The totals object is looked up again before every placed month.
  bool TotalPorMes = false;
  // Step texts "4" (break test) and "5" (after each step) during the walk.
  bool PassosNaCaminhada = false;
};

inline constexpr TVarianteMedias kVarianteFerias{true, false, 2, false, false, false, false};
inline constexpr TVarianteMedias kVarianteNormal{false, true, 4, true, true, true, true};

// Totals of one option key.
struct TkMedia {
  double ValorOriginal = 0;
  double ValorCorrigido = 0;
  double ValorCorrigidoDividido = 0;
};

// The key of the totals: divisor, class type (ordinary statement only, 0 in
// the vacation statement) and source event.
struct TRecMedia {
  int Divisor = 0;
  int CodigoProfTipoAula = 0;
  int Evento = 0;
  bool operator<(const TRecMedia& o) const {
    return std::tie(Divisor, CodigoProfTipoAula, Evento) <
           std::tie(o.Divisor, o.CodigoProfTipoAula, o.Evento);
  }
};

class TMediasBase : public Krwbasedll::TkrwBaseDll {
 public:
  TMediasBase(Krwclass::TkrwReport* ARep, const TVarianteMedias& variante);
  ~TMediasBase() override;

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 protected:
  // ---- what each statement's row holds
  // The ordering choice from the parameters: 1 sorts by name.
  virtual int LerOrdenacao() const = 0;
  // Field names of the sort columns, in order (the org chart's column is
  // "ClassifOrgan"), for the innermost level and the ordering choice.
  virtual std::vector<std::string> ColunasOrdem(int pQuebra, int oStep) const = 0;
  // The located key: field names and their sort columns.
  virtual std::string CamposLocalizar() const = 0;
  virtual std::vector<int> ColunasLocalizar() const = 0;
  // True when the current row needs a new engine run (remembering its key).
  virtual bool NovoCalculo() = 0;
  // The engine's settings from the current row.
  virtual void ConfigurarConsulta(Krolconsultamedia::TrolOConsultaMedia& consulta) = 0;
  // The employee block's date: vacation start or competence.
  virtual const char* CampoDataBloco() const = 0;

  Db::TkClientDataSet& Ds() const { return *DataSetPrincipal(); }
  Db::TField& Campo(const char* nome) const { return Ds().FieldByName(nome); }
  int ParamInteiro(const char* nome, int padrao) const;

  std::string m;  // the step, in front of a failure's message

 private:
  // ---- walk and group headers
  void PrepararCaminhada();
  void LocalizarFuncionario();
  void PrepararCabecalhoQuebra();
  void FimDePagina();
  void Caminhar();
  void ProcessarLinha();

  // ---- engine
  void CarregarValoresMedia();
  bool EventoComExcecaoSindicato(int sindicato, int evento);
  void ImprimirMediasFuncionario(int classType);
  void ImprimirMediasEvento(int evento, int classType);
  bool LocalizarMediaTipoAula(int classType);
  bool LocalizarMediaEventoTipoAula(int classType, int evento);
  void LocalizarTotalMedia();
  void SomarTotalGeralMedias();
  void LimparTotaisMedia();
  void LimparDicionariosMedia();
  void AbrirCursorExcecaoEvento();
  void AbrirCursorTipoAula();
  bool PreencherEventoMedia(int evento);
  Krolconsultamedia::TkListaMediaCalculo* ListaDoEvento(int evento) const;

  // ---- sections
  void ImprimirSecao(int n);
  void LimparColunas();
  void DefinirEstiloFonte(int indice, bool negrito, bool italico);
  void LimparCampos();
  bool Cabe(std::vector<Krwclass::TSecaoLinhas> secoes);
  void ImprimirDadosFuncionario();
  void ImprimirCabecalhoEventoMedia();
  void ImprimirTituloTipoAula();
  void ImprimirMediasDescartadas(int classType);
  void PreencherCompetencias();
  void ImprimirTabelaMedia();
  void ImprimirTotalGeralMedias();
  void ImprimirResumoMedia();
  std::string FormatarMedia(double valor) const;
  void Liberar();

  TVarianteMedias FVariante;

  // walk
  int FpQuebra = 3, FpNivelOrg = 0, FNivelInc = 0, FpQuebraPagina = 3, FoStep = 0;
  int FQuebrou = 3, FTotalRec = 0, FoStep_1Max = 0, FoStep_1Index = 0;
  bool FnEof = false;
  bool FReiniciarPagina = false;
  rtl::Variant FVoStep_1;
  std::vector<int> FVoStep_1Setup;
  std::map<int, std::string> FqbDesc;
  TQuebraOrganograma FQuebra;
  int ixClassifOrgan = -1, ixCodigoFunc = -1;

  // engine
  std::unique_ptr<Krolconsultamedia::TrolOConsultaMedia> FConsultaMedia;
  std::unique_ptr<Krolconsultamedia::TkEventoMediaCalculo> FEventoMediaCalculo;
  Krolconsultamedia::TkListaMediaCalculo* FListaMedias = nullptr;
  Krolconsultamedia::TkMediaCalculo* FMediaCalculo = nullptr;
  std::map<TRecMedia, TkMedia> FTotalMedia;
  std::map<int, TkMedia> FMediasImprimir;
  TkMedia* FMediaAtual = nullptr;
  double FTotalGeralOriginal = 0, FTotalGeralCorrigido = 0;
  std::string FCampos[6][14];  // rows 1..5, columns 1..13
  int FDetalharEventosProfessores = 0;
  bool FImprimirMediasNaoUtilizadas = true;
  bool FImprimiuTituloProf = false, FImprimiuTituloEvento = false, FImprimiuMediasNaoUtilizadas = false;
  bool FImprimiuMedias = false;
  bool FExcessao = false, FMediaValor = false;
  double FValorEvento = 0, FValorSal = 0, FValorHoraFunc = 0;
  std::string FDescrCotacao, FHoraCent;
  const char* FMasc = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
  int FCodEvento = 0, FCodFunc = 0, FCodEmp = 0;
  Kutildb::TDataSetPtr cDescrEvento, FCurExcessaoEvento, FCurTipoAula;
  int FpQuebraFunc = 1;

  // the last employee block
  int FCodigoEmpresa = 0, FCodigoFunc = 0;
  double FDataBloco = 0;
};

}  // namespace Ferias
