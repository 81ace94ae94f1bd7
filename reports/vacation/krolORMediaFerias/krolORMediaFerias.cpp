#include "krolORMediaFerias.h"

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

int TkrolORMediaFerias::LerOrdenacao() const {
  if (ParamInteiro("pOrdenar", 0) == 1) return 1;
  return ParamInteiro("poStep_1", 0);
}

std::vector<std::string> TkrolORMediaFerias::ColunasOrdem(int pQuebra, int oStep) const {
  std::vector<std::string> c{"CodigoEmpresa"};
  if (pQuebra > 3) c.emplace_back("CodigoEstab");
  if (pQuebra > 4) c.emplace_back("ClassifOrgan");
  if (oStep == 1) c.emplace_back("NomeFunc");
  for (const char* n : {"CodigoFuncContr", "DataInicial", "DataInicialFerias", "CodigoEvento"})
    c.emplace_back(n);
  FColunas = static_cast<int>(c.size());
  return c;
}

std::vector<int> TkrolORMediaFerias::ColunasLocalizar() const {
  return {0, FColunas - 4, FColunas - 3, FColunas - 2, FColunas - 1};
}

bool TkrolORMediaFerias::NovoCalculo() {
  const int empresa = Campo("CodigoEmpresa").AsInteger();
  const int contrato = Campo("CodigoFuncContr").AsInteger();
  const double dataFinal = Campo("DataFinalFerias").AsDateTime().Val;
  if (empresa == FUltimaEmpresa && contrato == FUltimoContrato && dataFinal == FUltimaDataFinal) return false;
  FUltimaEmpresa = empresa;
  FUltimoContrato = contrato;
  FUltimaDataFinal = dataFinal;
  return true;
}

// The engine's settings for a vacation. The integer, eight-byte and flag
// settings that name no rule of the statement are the engine's class type
// (none: 0), the informed hour value (none: 0), the simulated data (False),
// the discarded options (kept: True) and the proportional divisor (True).
void TkrolORMediaFerias::ConfigurarConsulta(Krolconsultamedia::TrolOConsultaMedia& consulta) {
  const rtl::TDateTime inicio = Campo("DataInicialFerias").AsDateTime();
  consulta.CodigoPerCalculo = 0;
  consulta.TipoCalculo = 50;
  consulta.Competencia = rtl::StartOfTheMonth(inicio);
  consulta.DataInicial = inicio;
  consulta.DataFinal = Campo("DataFinalFerias").AsDateTime();
  consulta.DataPgto = Campo("DataPgto").AsDateTime();
  consulta.DataPgto2 = Campo("DataPgto").AsDateTime();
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
