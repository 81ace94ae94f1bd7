#pragma once
// TkHorasParaDia: hour references turned into days for the payrolls kept in
// days. Made once per run for the run's companies and contracts (selection
// texts, as the parameter panel gives them) and a reference date; it reads the
// contracts' schedules (FUNCESCALA -> ESCALA.CARGAHORDIARIA, minutes) and
// salary kinds (FUNCCONTRATO.TIPOSAL) once, then answers from memory.
//
// Decisions:
// - Hour references are minutes, as the daily load is: days = reference /
//   daily load in force (the latest schedule starting on or before the date).
// - The callers decide which lines show days (PegarFolhaHoraDia, absence
//   structures ...); ConverteParaDias only says whether a conversion is
//   possible: the current contract is not hourly and has a daily load at the
//   reference date. The structure code does not change the answer.
// - GetFuncHorista: the contract's salary kind is 2 (hourly).
// - GetReferEventMask converts only hour references (kind "2") of a contract
//   that can be converted; the day text and every other reference go through
//   Krolsfuncoes_u::FormatarReferencia. The 5002 reference and the salary
//   reference sum are accepted and not used.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateTime.h"

namespace Khorasparadia {

class TkHorasParaDia {
 public:
  TkHorasParaDia(std::string_view empresas, std::string_view funcContr, rtl::TDateTime data);

  // The contract the next questions are about.
  void SetCodigoEmpresa(int codigoEmpresa) { FCodigoEmpresa = codigoEmpresa; }
  void SetCodigoFuncContr(int codigoFuncContr) { FCodigoFuncContr = codigoFuncContr; }

  bool ConverteParaDias(std::string_view codigoEstrut) const;
  bool GetFuncHorista() const;
  // The reference (minutes) in days at the reference date; 0 when the
  // contract cannot be converted.
  double ConverterEmDia(std::string_view codigoEstrut, double referencia, bool flag = true, double = 0,
                        double = 0, bool = false) const;
  // The daily load (minutes) of the current contract at the date; 0 when it
  // has no schedule then.
  double PegaCargaDiaria(rtl::TDateTime data) const;

  // Whether GetReferEventMask writes days: an hour reference (kind "2") of
  // a contract that can be converted at the date.
  bool ConverteReferencia(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data,
                          std::string_view referEvento) const;

  std::string GetReferEventMask(int codigoEmpresa, int codigoFuncContr, int codigoEvento,
                                rtl::TDateTime fimMes, int codigoProced, int tipoQuebraCaixa,
                                double referencia, std::string_view codigoEstrut,
                                std::string_view referEvento, std::string_view tipo,
                                std::string_view horaCent, const Krolsfuncoes_u::TMask& mask, bool = false,
                                bool = false, bool = true, double referenciaEvento5002 = 0,
                                double somaReferenciasSalario = 0, bool = false);

 private:
  using TChave = std::pair<int, int>;
  // (start date, value), by start date
  using THistorico = std::vector<std::pair<double, double>>;
  static double EmVigor(const std::map<TChave, THistorico>& tabela, const TChave& chave, rtl::TDateTime data);
  bool Converte(int empresa, int contrato, rtl::TDateTime data) const;
  int TipoSalario(int empresa, int contrato) const;

  rtl::TDateTime FData;
  int FCodigoEmpresa = 0;
  int FCodigoFuncContr = 0;
  std::map<TChave, THistorico> FCargas;
  std::map<TChave, int> FTiposSalario;
};

}  // namespace Khorasparadia
