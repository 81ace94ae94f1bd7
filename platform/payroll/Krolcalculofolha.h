#pragma once
// TCalculoFolha: the payroll calculation. Only the termination calculation
// (kind 8) exists: it calculates the termination recorded in RESCISAO for
// the one company and contract selected and writes its events to
// RESCISAOEVENTO in the current transaction (the caller commits or, in a
// simulation, rolls back), replacing what an earlier calculation left.
//
// Kind 8 calculates, on the monthly salary in force at the termination date
// (FUNCSALARIO, else the contract's; a daily salary counts 30 days, an
// hourly one 220 hours), what the termination statement prints for a
// recorded termination of the same kind:
// - the averages of variable pay: every averaged event (EVENTOMEDIA, an
//   averaging procedure) averaged by the averages engine (TrolOConsultaMedia,
//   terminations kind 60/61) as the statement shows it, the options it used
//   summed; each is paid as its event (hour averages with the minutes as
//   reference), and the salary plus the averages is the remuneration for
//   termination purposes (RESCISAO.REMUNRESCISAO);
// - 1020 salary balance: salary / 30 x the days of the termination month
//   worked (from the 1st, or from the admission in its month; at most 30);
// - 1030 indemnified notice (notice kinds 2 and 4, the partly worked notice
//   paying its indemnified days): remuneration / 30 x DIASAVINDEN;
// - 1040 proportional vacation: remuneration / 12 x the twelfths of the open
//   acquisition period (from the last anniversary of the admission; a month
//   counts from 15 days, at most 12), and 1050 its third;
// - 1180 proportional 13th salary: remuneration / 12 x the calendar months of
//   the termination's year with 15 days or more of service;
//   an indemnified notice (kinds 2 and 4) counts as service: both count
//   their twelfths to the notice's last day (the termination date plus
//   DIASAVINDEN);
// - the events typed for the termination (RESCISAOMOVIM): the typed value,
//   else the reference valued by the event's reference kind (hours: minutes
//   / 60 x salary / 220, overtime (procedure 2) with its rate, the event's
//   VALORCALCULO, added; days: salary / 30 x days; percentage of the salary;
//   a plain number as the value). They take the place of a calculated event
//   of the same code. Provents are kinds 1, 2, 5, discounts 3, 6; other
//   kinds are noted and left out;
// - INSS by the employees' bands (FAIXAINSS table 1, kind 1) in force at the
//   termination date, base x rate (rounded to the cent) - deduction: 901 over
//   the provents but the notice, the vacation, its third and the 13th
//   salary; 903 over the 13th salary apart. A base above the last band is
//   cut to its limit. Rates above 1 are percentages, others fractions (the
//   tables hold both forms);
// - IRRF by the ordinary table (FAIXAIRRF kind 1) in force at the payment
//   date (RESCISAO.DATAPGTORESC), on the month of payment: 902 over the INSS
//   base plus the income of the monthly payrolls of earlier months paid in
//   that month (their provents total, 5021, less the family allowance,
//   01.09, and the absences, 02.01), less the larger of the legal deductions
//   (901 and those payrolls' INSS, the alimony typed for the termination
//   and theirs, 97.02, the deduction per income-tax dependant: open, under
//   their age limit or in an income-tax period of the contract) and the
//   table's simplified discount, less the IRRF those payrolls withheld; its
//   base is the month's. 904 over the 13th salary less 903 and the
//   dependants;
// - 5021 provents, 5023 discounts and 5020 the net.
// It also stores the salary-balance days, the vacation twelfths, the salary
// and the remuneration on the termination. It fails naming the contract when
// the contract has no salary or no INSS table is in force at the date. Its
// notices (an event typed without value or reference, an event of another
// kind) go to Aviso().
//
// Decisions:
// - The payrolls paid in the month of payment are the monthly ones (kind 1)
//   of months before the termination's (the termination's own month is paid
//   by its balance), taken as calculated: their provents total and tax
//   lines, not their event lines summed again.
// - A notice projected into the next year counts that year's months for the
//   13th salary too (one line, more than twelve twelfths).
#include <cstdint>
#include <string>

#include "payroll/Kaviso.h"
#include "rtl/DateTime.h"

namespace Krolcalculofolha {

inline constexpr int kCalculoRescisao = 8;
// The events the termination calculation writes for its taxes, and the
// procedure of the overtime events.
inline constexpr int kEventoINSS = 901;
inline constexpr int kEventoIRRF = 902;
inline constexpr int kEventoINSS13 = 903;
inline constexpr int kEventoIRRF13 = 904;
inline constexpr int kProcedimentoHorasExtras = 2;

class TCalculoFolha {
 public:
  explicit TCalculoFolha(const void* owner = nullptr);

  // The settings, in the order the callers give them. Kind 8 reads the
  // company and contract selections (one code each), the termination's
  // sequence (Complementar), the Calcular flags and GravarTotais; its dates
  // are the recorded termination's. The others are kept for the callers'
  // form.
  uint8_t ProcessoCalculo = 0;          // the calling process (60: a termination simulation)
  bool Simulacao = false;               // the caller rolls the results back
  rtl::TDateTime DataInicialFolha = 0;  // first day of the payroll month
  rtl::TDateTime DataInicialCompetencia = 0;
  rtl::TDateTime DataFinalFolha = 0;  // the termination date
  rtl::TDateTime DataPagamento = 0;
  std::string Empresas;  // selection texts
  std::string Estabelecimentos;
  std::string Organogramas;
  std::string Contratos;
  std::string Sindicatos;
  std::string TiposContrato;
  int CodigoLote = 0;
  bool SomenteSelecionados = true;
  rtl::TDateTime DataCredito = 0;
  int16_t Complementar = 0;
  std::string Descricao;
  bool RecalcularMedias = false;
  bool CalcularFerias = true;
  bool CalcularDecimoTerceiro = true;
  bool CalcularAvisoPrevio = true;
  bool CalcularINSS = true;
  bool GravarTotais = true;

  // Runs a calculation of the kind; an unknown kind raises.
  void ExecutarCalculo(int tipo);
  Kaviso::TkAviso& Aviso() { return FAviso; }

 private:
  void CalcularRescisao();
  Kaviso::TkAviso FAviso;
};

}  // namespace Krolcalculofolha
