#pragma once
// Hour references shown in days, for the payrolls kept in days: the
// company's cursors of contracts and schedules (TkrolCalculoHorasEmDiasUtil),
// the day text of a normal reference and of a leave reference.
//
// Decisions:
// - References are minutes. A normal reference is its minutes over the
//   contract's daily load; a reference of the worked-hours structures
//   (ESTRUTURAS) with the month's total hours known (event 5002) is its share
//   of a 30-day month. Without a load the text is the hour text of the
//   event formatter.
// - A leave reference is its minutes over the contract's monthly hours spread
//   on 30 days (FUNCCONTRATO.HORASMES), cut to the calculation period's days.
// - The day text is the day reference text of the formatters ("#,##0.00").
#include <string>
#include <string_view>

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolomascevento.h"
#include "rtl/DateTime.h"

namespace Krolcalculohorasemdias {

struct TkrolCalculoHorasEmDiasUtil {
  // The company's days-of-month option ("DiasMes" of CFGEMPRESAROLOPCAO at
  // the date; 0 when not set: calendar months counted as 30 days).
  static int BuscarOpcaoDiasMesCfgEmpresaROL(int codigoEmpresa, rtl::TDateTime data = 0);
  // CODIGOEMPRESA, CODIGOFUNCCONTR, TIPOSAL, HORASMES, DATAADM, DATADEM of the
  // company's contracts, keyed by company and contract.
  static Kutildb::TDataSetPtr BuscarFuncionario(int codigoEmpresa, rtl::TDateTime data);
  // CODIGOEMPRESA, CODIGOFUNCCONTR, CARGAHORDIARIA (minutes) of the schedule
  // in force at the date, keyed by company and contract.
  static Kutildb::TDataSetPtr BuscarEscalaFuncionario(int codigoEmpresa, rtl::TDateTime data);
};

class TkrolCalculoHorasNormalEmDias {
 public:
  TkrolCalculoHorasNormalEmDias(int codigoEmpresa, int codigoFuncContr, int codigoEvento, rtl::TDateTime fimMes,
                                std::string_view codigoEstrut, bool naLista, double referencia,
                                double horasTotaisCompet, double horasTrabalhadas, double cargaDiaria,
                                Db::TkClientDataSet* curFuncionario, Krolomascevento::TrolOMascEvento* masc);
  std::string FormatarHoraEmDia() const;

 private:
  int FEmpresa, FContrato, FEvento;
  bool FNaLista;
  double FReferencia, FHorasTotais, FCarga;
  Krolomascevento::TrolOMascEvento* FMasc;
};

class TkrolCalculoHorasAfastamentoEmDias {
 public:
  TkrolCalculoHorasAfastamentoEmDias(int codigoEmpresa, int codigoFuncContr, int codigoEvento, double referencia,
                                     rtl::TDateTime fimMes, std::string_view codigoEstrut, bool naLista,
                                     rtl::TDateTime dataInicial, rtl::TDateTime dataFinal,
                                     Db::TkClientDataSet* curFuncionario, Krolomascevento::TrolOMascEvento* masc);
  std::string FormatarHoraEmDia() const;

 private:
  int FEmpresa, FContrato, FEvento;
  double FReferencia, FHorasMes = 0, FDiasPeriodo = 30;
  Krolomascevento::TrolOMascEvento* FMasc;
};

}  // namespace Krolcalculohorasemdias
