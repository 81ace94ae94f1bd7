#pragma once
// TkrolDPTabSalPerc: the general salary adjustment. For every contract of a
// selection it writes one FUNCSALARIO row dated at the change date with the
// salary in force raised by the percentages of the interval (of the interval
// module TkrolDMTabSalIntervalo) that covers it. Made by class name with
// Kutilform::CriarDM; the interval module is made under the provider's
// instance name:
//
//   auto* dp = Kutilform::CriarDMComo<Kutilform::TkDMPowerParam>("TkrolDPTabSalPerc", "Simul");
//   dp->Preparar();
//   auto* dm = Kutilform::CriarDMComo<Kutilform::TkDMClientDataSet>("TkrolDMTabSalIntervalo", dp->Name());
//   ... dp->GetParams().SetValues("Data", "01/02/2024") and the others; rows into dm->ClientDataSet()
//   dp->Executar();
//
// Parameters (texts):
// - "Data": the change date (dd/mm/yyyy); anything else raises.
// - "CodigoMotivo": the reason stored on the rows (a whole number).
// - "Empresas", "Funcs", "Organs", "Sinds", "TiposContrs", "Estabs": the
//   selections of companies, contracts, org-chart units, unions (in force at
//   the date), contract types and establishments (place in force at the date).
//   They reach the statement only through FilterInterval, which refuses a
//   text that is not a well-formed selection; empty selects all.
// - "Admitido", "Demitido": "1" includes the contracts admitted, respectively
//   dismissed, in the month of the change; otherwise they are left out. A
//   contract admitted after the date or dismissed before it never counts.
// - "AtuSal", "AtuCompl", "AtuAntec": "1" raises the salary, its complement,
//   the advance; the others are copied as they were.
// - "Arredondar": "1" rounds each raised value to whole currency units (half
//   up); otherwise to cents.
// - "TipoReajuste", "Normativo", "OndeAtu": accepted as whole numbers (the
//   adjustment kind, the collective-agreement flag and the target of the
//   raise, which is always the salary history here); nothing stores them.
//
// Decisions:
// - The run writes in the transaction the caller holds open and refuses to run
//   without one, so no adjustment is ever committed behind its caller.
// - The salary in force is the contract's latest start on or before the
//   date, the highest sequence of that start, found in one read of each
//   company's salary rows up to the date.
// - A contract without a salary in force, or whose salary no interval covers,
//   gets no row. The new row takes the next sequence of its date, keeps the
//   salary type and SALCARNE, and stores the salary percentage in PERCAUMENTO
//   and the change date as DATAEFEITO.
// - Interval bounds are inclusive; the first interval (in table order) that
//   covers a salary is used.
#include <string>

#include "payroll/Krolauditoriasnativas.h"
#include "report/Kutilform.h"

namespace Kroldptabsalperc {

// The adjustment kinds, by ordinal, with their stored codes.
enum class TkTipoReajusteEnum { trEspontaneo = 0, trColetivo = 1, trPromocao = 2 };

class TkrolDPTabSalPerc : public Kutilform::TkDMPowerParam {
 public:
  TkrolDPTabSalPerc();
  void Preparar() override;
  void Executar() override;
  // Contracts written by the last run.
  int Gravados() const { return FGravados; }

 private:
  int FGravados = 0;
};

// The intervals: Inicial, Final (salary bounds), PercSal, PercCompl,
// PercAntec (percentages).
class TkrolDMTabSalIntervalo : public Kutilform::TkDMClientDataSet {
 public:
  TkrolDMTabSalIntervalo();
};

}  // namespace Kroldptabsalperc

namespace Krolauditoriasnativas {
template <>
struct TkEnumTipo<Kroldptabsalperc::TkTipoReajusteEnum> {
  // The stored code of an adjustment kind given by ordinal; an ordinal
  // outside the kinds raises.
  static int EnumToValue(int ordinal);
  static int EnumToValue(Kroldptabsalperc::TkTipoReajusteEnum tipo) {
    return EnumToValue(static_cast<int>(tipo));
  }
};
}  // namespace Krolauditoriasnativas
