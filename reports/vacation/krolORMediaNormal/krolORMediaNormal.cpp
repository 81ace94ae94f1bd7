#include "krolORMediaNormal.h"

#include "rtl/SysUtils.h"

std::vector<std::string> TkrolORMediaNormal::ColunasOrdem(int pQuebra, int oStep) const {
  std::vector<std::string> c{"CodigoEmpresa", "CodigoPerCalculo"};
  if (pQuebra > 3) c.emplace_back("CodigoEstab");
  if (pQuebra > 4) c.emplace_back("ClassifOrgan");
  if (oStep == 1) c.emplace_back("NomeFunc");
  c.emplace_back("CodigoFuncContr");
  FColunas = static_cast<int>(c.size());
  return c;
}

bool TkrolORMediaNormal::NovoCalculo() {
  const int empresa = Campo("CodigoEmpresa").AsInteger();
  const int contrato = Campo("CodigoFuncContr").AsInteger();
  if (empresa == FUltimaEmpresa && contrato == FUltimoContrato) return false;
  FUltimaEmpresa = empresa;
  FUltimoContrato = contrato;
  return true;
}

// The engine's settings for a payroll calculation. The integer, eight-byte
// and flag settings that name no rule of the statement are the engine's
// class type (none: 0), the informed hour value (none: 0), the simulated
// data (False), the discarded options (kept: True) and the proportional
// divisor (True).
void TkrolORMediaNormal::ConfigurarConsulta(Krolconsultamedia::TrolOConsultaMedia& consulta) {
  consulta.CodigoPerCalculo = Campo("CodigoPerCalculo").AsInteger();
  consulta.TipoCalculo = Campo("CodigoTipoCalc").AsInteger();
  consulta.Competencia = Campo("Compet").AsDateTime();
  consulta.DataInicial = Campo("DataInicialFolha").AsDateTime();
  consulta.DataFinal = Campo("DataFinalFolha").AsDateTime();
  consulta.DataPgto = Campo("DataPgto").AsDateTime();
  consulta.DataPgto2 = Campo("Datapgtodiret").AsDateTime();
  consulta.CodigoEmpresa = rtl::IntToStr(Campo("CodigoEmpresa").AsInteger());
  consulta.CodigoFuncContr = rtl::IntToStr(Campo("CodigoFuncContr").AsInteger());
  consulta.TipoRescisao = 0;
  consulta.Complementar = 0;
  consulta.CodigoProfTipoAula = 0;
  consulta.ValorHoraInformado = 0;
  consulta.DadosSimulados = false;
  consulta.GerarDescartadas = true;
  consulta.DivisorProporcional = true;
}
