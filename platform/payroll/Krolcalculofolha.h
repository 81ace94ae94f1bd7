#pragma once
// TCalculoFolha: the payroll calculation. Only the termination calculation
// (kind 8) exists: it calculates the termination recorded in RESCISAO for
// the one company and contract selected and writes its events to
// RESCISAOEVENTO in the current transaction (the caller commits or, in a
// simulation, rolls back), replacing what an earlier calculation left.
//
// Kind 8 calculates, on the monthly salary in force at the termination date
// (FUNCSALARIO, else the contract's; a daily salary counts 30 days, an
// hourly one 220 hours):
// - 1020 salary balance: salary / 30 x the days of the termination month
//   worked (from the 1st, or from the admission in its month; at most 30);
// - 1030 indemnified notice (notice kind 2): salary / 30 x DIASAVINDEN;
// - 1040 proportional vacation: salary / 12 x the twelfths of the open
//   acquisition period (from the last anniversary of the admission; a month
//   counts from 15 days), and 1050 its third;
// - 1180 proportional 13th salary: salary / 12 x the twelfths of the year (a
//   month with 15 days or more worked);
// - the events typed for the termination (RESCISAOMOVIM): the typed value,
//   else the reference valued by the event's reference kind (hours: minutes
//   / 60 x salary / 220; days: salary / 30 x days; percentage of the salary;
//   a plain number as the value). They take the place of a calculated event
//   of the same code. Provents are kinds 1, 2, 5, discounts 3, 6; other
//   kinds are noted and left out;
// - 901 INSS: by the employees' bands (FAIXAINSS table 1, kind 1) in force
//   at the termination date, base x rate - deduction, over the salary
//   balance and the typed provents, plus the same over the 13th salary apart
//   (vacation, its third and the indemnified notice are no contribution
//   base). A base above the last band is cut to its limit. Rates above 1 are
//   percentages, others fractions (the tables hold both forms);
// - 5021 provents, 5023 discounts and 5020 the net.
// It also stores the salary-balance days and the vacation twelfths on the
// termination. It fails naming the contract when the contract has no salary
// or no INSS table is in force at the date. Its notices (an event typed
// without value or reference, an event of another kind) go to Aviso().
#include <cstdint>
#include <string>

#include "payroll/Kaviso.h"
#include "rtl/DateTime.h"

namespace Krolcalculofolha {

inline constexpr int kCalculoRescisao = 8;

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
