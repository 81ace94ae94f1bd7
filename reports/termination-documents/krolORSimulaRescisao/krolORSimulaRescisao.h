#pragma once
// TkrolORSimulaRescisao: the termination simulation. For each employee of
// the main query it records a termination with the panel's values and up to
// 20 typed events through the termination data modules, calculates it
// (TCalculoFolha, kind 8), prints it through the termination statement
// (krolRRDemonstRescisao) or the termination form
// (krolRRSimulacaoTermoRescisaoCtroTrab), and rolls everything back.
//
// Decisions:
// - An employee with a recorded termination refuses the run before anyone
//   is simulated: the run's message names each such employee and nothing
//   prints (a run that stopped half-way would keep no pages anyway).
// - The statement and the form run nested and print no page header of
//   their own: the simulation's header ("Simulação de Rescisão em " and
//   today's date) heads every page, so a simulated page cannot pass for a
//   calculated termination.
// - Work already open on the connection belongs to whoever opened it (a
//   calling run or a test): the simulation does not commit it. Each
//   employee's simulation is a transaction of its own, or a save point
//   inside open work, always rolled back. The printed definitions run
//   nested and cannot end it (their commits end only what they start).
// - The connection's simulation flag is switched off for the run and given
//   back its earlier value at the end.
// - An event row the database or the module refuses ends the run like a
//   refused termination row (module message and step), instead of being
//   left out of the printed simulation unnoticed.
// - On the panel, the indemnified notice days worked out for notice kinds 2
//   and 4 are shown in "pDiasAvisoIndenizadoReavido" when the panel has it;
//   the notice date taken is the run's ("pDataAvisoPrevio", else "pData").
// - Event values and references are typed with the decimal comma.
#include <string>

#include "report/Krwbasedll.h"
#include "report/Kutilform.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

// The indemnified notice days of an employee at a notice date: the union's
// kind-2 days for the whole years of service (days from admission to the
// notice date, both counted, over 365.25, cut) minus the days already
// worked; negative when more days were worked than are due. The caller sets
// the four inputs, calls CalcularDiasAvisoPrevioIndenizado and reads
// FDiasAvisoIndenizado. A contract that does not exist raises.
class TkCalculoDiasAvisoIndenizado {
 public:
  int FCodigoEmpresa = 0;
  int FCodigoFuncContr = 0;
  int FCodigoSindicatoFuncionario = 0;
  rtl::Variant FDataAdmissaoFuncionario;
  rtl::TDateTime FDataAvisoPrevio = 0;
  int FDiasAvisoIndenizado = 0;
  int FDiasAvisoPrevioReavido = 0;
  int FDiasAvisoPrevioTrab = 0;
  int FTempoServicoFuncionario = 0;

  void CalcularDiasAvisoPrevioIndenizado();
};

class TkrolORSimulaRescisao : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;

 private:
  void LerParametros();
  // Lists every employee of the selection who already has a termination
  // recorded; true when there is one (the run is then refused).
  bool RecusarRescisoesCadastradas();
  void SimularFuncionario();
  void GravarRescisao();
  void GravarEvento(int i);
  void CalcularRescisao();
  std::string FormatarReferencia(const std::string& valor);
  void ImprimirDemonstrativo();
  void ImprimirTRCT();
  void LiberarModulos();

  Kutilform::TkDMReport* FDMRepDemonstRescisao = nullptr;
  Kutilform::TkDMReport* FDMRepTermoRescisaoCtroTrab = nullptr;
  Kutilform::TkDMClientDataSet* FDMRescisao = nullptr;
  Kutilform::TkDMClientDataSet* FDMRescisaoMovim = nullptr;
  rtl::TDateTime FDataAvisoPrevio = 0;
  rtl::TDateTime FDataResc = 0;
  int FCodigoCausa = 0;
  int FDiasAvisoPrevioTrab = 0;
  int FAvisoPrevio = 0;
  int FDiasAvisoIndenizadoReavido = 0;
  double FSaldoFGTS = 0;
  std::string FCumpriuJornada;
  std::string FSabadoCompensado;
  bool FImprimirLayOutTRCT = false;
  int FRegistro = 0;
  int FTotalRegistro = 0;
};
