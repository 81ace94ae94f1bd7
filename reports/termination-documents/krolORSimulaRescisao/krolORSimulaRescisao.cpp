#include "krolORSimulaRescisao.h"

#include <cmath>

#include "db/Kutildb.h"
#include "krolSControleAvisoPrevio.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/Exception.h"

void TkCalculoDiasAvisoIndenizado::CalcularDiasAvisoPrevioIndenizado() {
  FDataAdmissaoFuncionario = Kutildb::kDMSQLDataSet().PegarValorCampo(
      "FuncContrato", "DataAdm", "CodigoEmpresa = :CodigoEmpresa and CodigoFuncContr = :CodigoFuncContr",
      Kutildb::TValoresNomeados{{"CodigoEmpresa", rtl::Variant(FCodigoEmpresa)},
                                {"CodigoFuncContr", rtl::Variant(FCodigoFuncContr)}});
  if (FDataAdmissaoFuncionario.IsClear())
    throw rtl::Exception("O contrato " + std::to_string(FCodigoFuncContr) + " da empresa " +
                         std::to_string(FCodigoEmpresa) + " não tem data de admissão.");
  const rtl::TDateTime admissao = FDataAdmissaoFuncionario.AsDate();
  FTempoServicoFuncionario =
      static_cast<int>(std::trunc(Krolsfuncoes_u::CalcularTempoServicoEmDias(FCodigoEmpresa, FCodigoFuncContr,
                                                                             admissao, FDataAvisoPrevio) /
                                  365.25));
  FCodigoSindicatoFuncionario =
      Krolsfuncoes_u::BuscarCodigoSindicatoFuncionarioAtual(FCodigoEmpresa, FCodigoFuncContr);
  krolSControleAvisoPrevio::TkControleAvisoPrevio controle;
  FDiasAvisoPrevioReavido =
      controle.PegarDiasAvisoPrevioReavido(FCodigoSindicatoFuncionario, FTempoServicoFuncionario);
  FDiasAvisoIndenizado = FDiasAvisoPrevioReavido - FDiasAvisoPrevioTrab;
}
