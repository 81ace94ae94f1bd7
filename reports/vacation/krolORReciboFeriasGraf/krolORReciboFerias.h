#pragma once
// The vacation receipt: one receipt per vacation receipt of the main query
// (its rows are the receipt's events), with the days due, the periods of
// vacation and bonus, the event lines, alimony and health-plan blocks, teacher
// detail by class type, totals, the declaration and place and date; copies
// per receipt; a trainee's receipt worded as an internship recess.
//
// Decisions on points the callers leave open:
// - The three date parameters are texts: the header writes the periods it
//   prints into them. The receipts are chosen by the vacation-start range the
//   user typed: a before-open handler reads the two texts as dates (pt-BR) and
//   puts the range into the main query as date literals written by the code
//   itself (Kutil::ValorParaSQL); a text that is no date fails the run.
// - The typed texts are written back in the release step, however the run
//   ends (normal, cancel, failure), so the host's parameters never keep the
//   last receipt's dates.
// - After a receipt's last row the walk steps back onto it only when the
//   dataset is not at its end (at the end it already stands on that row).
// - Teacher mode 2 prints copies while FpCopiasAtual < FpQuantCopia: a count
//   of 0 or below prints no teacher receipt (employees without teacher values
//   still get theirs), and a negative count never loops.
// - A teacher's receipt by class type sets the bank line again before its
//   footer: its total lines use the same print variable.
// - The declaration is broken at blanks to the width of its memo, so that it
//   prints whole on the page.
// - The class types are those in force at any vacation start of the run (the
//   first row's start alone would drop the teachers whose assignment began
//   later); the hour value is the latest salary row of the class type not
//   after the run's last vacation start. The salary rows have one row per
//   date, so no sequence decides between rows of one date.
// - Teacher values of a vacation carry SEQRECIBOFERIAS 1 and are restricted
//   per acquisition start and vacation start, like the receipt's events.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "db/Kutildb.h"
#include "payroll/Khorasparadia.h"
#include "payroll/Kquebra.h"
#include "payroll/Krolomascevento.h"
#include "payroll/Kroleventoemputil.h"
#include "report/Engine.h"

class TkrolORReciboFerias : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORReciboFerias(Krwclass::TkrwReport* ARep);
  ~TkrolORReciboFerias() override;

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void AntesConfigurar(Kfracontrole::TkPainel* AParent) override;

  // Rounds value x 10^casas up (modo 0) or down (any other) to an integer of
  // 32 bits, then divides again; 10^casas is computed in single precision.
  static double ArredondarCasas(double valor, int casas, int modo);
  // Days due rounded to hundredths: hundredths of 99 or more (rounded half
  // to even) take the ceiling at five places, others the floor, then the
  // value is cut to two places.
  static double ArredondarDiasDevidos(double dias);

 private:
  // ---- spine
  void DoBeforeOpen(Kpqclass::TkpqQuery* query);
  void LerParametros();
  void AbrirCursores();
  void ImprimirRecibos();
  void FinalizarRecibo();
  void ContinuarProximaPagina();
  void ContarLinhas(int n);
  void LiberarRecursos();
  std::string FiltroEmpresaContrato(std::string& filtroEmpresa) const;

  // ---- header
  void ImprimirCabecalho();
  void DefinirLinhaBanco();
  void ImprimirCabecalhoRecibo();
  void LimparDias();
  void DiasEPeriodosComAbono(bool estagio);
  void DiasEPeriodosSemAbono(bool estagio);
  rtl::Variant ParametrosSalarioBase() const;
  std::string PegarTextoSalarioBase(double valor) const;
  void ImprimirDiasDesconsiderar();

  // ---- lines and footer
  void PrepararEvento();
  std::string TextoReferencia(double referencia, bool linhaEvento);
  void DefinirReferencia(double referencia, bool linhaEvento);
  void ImprimirEvento();
  void CarregarTotais();
  void AtualizarRodape();
  void DefinirRotulosSimulacao();

  // ---- teacher detail
  bool TemCalculoProfessor();
  void FiltrarCalculoProfessor();
  std::string PegarTextoTipoAula() const;
  void ImprimirEventoProfessor();
  void ImprimirTotalQuebra(const char* titulo);
  void SomarTotaisProfessor();
  void ImprimirSalarioBaseProfessor();
  void ImprimirRecibosPorTipoAula();
  void ImprimirReciboFuncionario();
  void ImprimirReciboProfessor();
  void ImprimirLinhaTipoAula();
  bool EhFormaCalculoProfessor() const;

  // ---- alimony and health plan
  bool EventoEhPensaoJudicial(const std::string& codigoEstrut) const;
  bool EventoEhPlanoSaude(const std::string& codigoEstrut) const;
  void ImprimirPensaoJudicial();
  void AbrirCursorPensaoJudicial();
  void ImprimirPlanoSaude();
  void AbrirCursorPlanoSaude();
  void CriarQuebraPlanoSaude();
  void CabecalhoQuebraPlanoSaude(const std::string& texto);
  void TotalQuebraPlanoSaude(const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais);
  void ImprimirLinhaPlanoSaude(const std::string& texto, const std::string& prefixo, double total);
  void LimparLinha();
  std::string PegarTextoOperadora() const;

  // ---- main dataset by cached index
  Db::TkClientDataSet& Ds() const { return *DataSetPrincipal(); }
  Db::TField& Col(int ix) const { return DataSetPrincipal()->Fields(ix); }

  std::array<double, 2> FTotalQuebra{};
  uint8_t FOrdenar = 0;
  bool FNeof = false, FProventos = false, FDescontos = false, FImprimeAbono = false, FPDetalharValorHora = false,
       FImprimeCabelhado = false;
  int FTotalImprimir = 0, FCodigoFuncContr = 0;
  std::string FDataInicialX, FDataInicialFeriasX, FDataFinalFeriasX;
  bool FDatasLidas = false;
  int FRecAtual = 0, FTotalRec = 0, FTipoEvento = 0, FCodigoEvento = 0, FControleProfessor = 0, FRegistro = 0,
      FCountCopia = 0, FpQuantCopia = 1, FpCopiasAtual = 0;
  int ixTipoSalario = -1, ixGrupo = -1, ixDiasFerias = -1, ixDiasAbono = -1, ixDataInicialFerias = -1,
      ixDataFinalFerias = -1, ixDataAbono = -1, ixDataInicial = -1, ixValorEvento = -1, ixReferEvento = -1,
      ixReferEvento_1 = -1, ixCodigoEvento = -1, ixCodigoEmpresa = -1, ixCodigoFuncContr = -1, ixCodigoProced = -1,
      ixCodigoEstrut = -1, ixTipoEvento = -1, ixTipoQuebraCaixa = -1, ixCODIGOTIPOCONTR = -1, ixNomeFunc = -1,
      ixHoraCent = -1, ixDiasFaltas = -1, ixCodigoSind = -1, ixFolhaHoraDia = -1;
  int FCount = 0, FNItens = 23;
  int ixClassifOrgan = -1, ixDataFinal = -1, ixNome = -1;
  double FTotProventos1 = 0, FTotProventos2 = 0, FTotDesconto = 0, FTotLiquido = 0, FSalarioBase = 0;
  int16_t FControlePensaoJudicial = 0, FControlePlanoSaude = 0;
  bool FTemDesconto = false, FExibirRefDias = false;
  std::string FMascFloat, FGrupo, FVarSOU, FNomeFunc;
  double FDiasAbono = 0;
  Kutildb::TDataSetPtr FTipoContrato, cConvencao, cDiasPagos, cTipoContrato, FCurSalarioBase, FCurFuncSalario,
      FcurPlanoSaude, FcurPensaoJudicial, FCalculoProf, FFuncContratoProf;
  bool FDadosBancarios = false;
  std::unique_ptr<Khorasparadia::TkHorasParaDia> FHorasParaDia;
  std::unique_ptr<Krolomascevento::TrolOMascEvento> MascEvento;
  std::unique_ptr<Kquebra::TkQuebra> FQuebraPlanoSaude;
  std::unique_ptr<Kroleventoemputil::TkrolEventoEmpUtil> FEventoEmp;
};
