#pragma once
// The termination simulation's unit: the indemnified notice days of one
// employee, worked out for its panel.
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
