#pragma once
// The routines the contracts and agreements with the working schedule share:
// the schedule printed day by day with week headings, the weekday caption of
// a schedule line, the week count of a schedule, the check of the data
// protection officer's e-mail before a run and the test of the special
// contract categories. A report of the family derives from TkrolContratoEscala.
#include <memory>
#include <string>
#include <vector>

#include "db/Kutildb.h"
#include "payroll/Kaviso.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Krwbasedll.h"

namespace Contratos {

class TkrolContratoEscala : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;

  // True when the run may print. Each contract prints its own company's
  // e-mail (EMAILDPO of its rows), so with "pImprimeLGPD" "1" a run in which
  // any row has none is refused at once with the notice "Atenção!" listed and
  // nothing printed (the host's refusal, exit 2): a check of the panel or of
  // the first row alone would pass while
  // a clause printed no e-mail or another company's. An empty main dataset
  // always passes. Leaves the main dataset on its first row.
  bool ValidarParametrosLGPD();
  // CATEGESOCIAL of the current row is 107 or 108 (the green-and-yellow
  // categories).
  bool CategoriaContratoEspecial();
  // Writes "pCPFTestemunha1" and "pCPFTestemunha2" with the CPF's mask,
  // typed with or without it; a witness left blank stays blank.
  void FormatarCPFTestemunhas();

 protected:
  // Puts the week state back to a contract's start: the week count is the
  // contract's own schedule's, counted at its first line.
  void IniciarSemanas();
  // Counts the weeks of the schedule (when not counted yet) for the current
  // line.
  void ContarSemanasSeNecessario(int codigoEscala);
  // The short weekday name of the row's "Data" into "Step_1.Data", shown only
  // on the first line of a day; then the weekday becomes the previous one. A
  // row without a date (a contract without a schedule line) shows none.
  void MarcarDiaSemana();
  // Notes the current row's employee ("Funcionário <code> - <name>") for the
  // notice of the employees without a schedule, once per contract.
  void AnotarSemEscala();
  // True when the current row is no schedule line: the contract has no
  // schedule in force at its admission, or its schedule has no days.
  bool SemLinhaEscala();
  // The notice "Funcionários Sem Escala Configurada, Verifique." with the
  // employees noted, into `avisos`; nothing when none was.
  void AvisarSemEscala(Kaviso::TkAviso& avisos) const;
  // Prints the current row as a schedule line (section `secaoLinha`) with the
  // week headings (section `secaoSemana`, text in R0) of a schedule of more
  // than one week: one before the first line and one after each Sunday until
  // the last week has begun.
  void ImprimirHorariosEscala(int secaoLinha, int secaoSemana);
  // The one-line summary of a schedule in its section, the section as tall
  // as its memo needs: the summary wraps, it is never cut at the margin.
  void ImprimirResumoEscala(int secao, const std::string& resumo);
  // Frees the run's schedule objects.
  void LiberarEscalas();

  Krolsfuncoes_u::TkHorarioResumido& HorarioResumido();

  int FTotalSemana = 0;
  int FSemana = 1;
  int FDiaSemana = 0;
  bool FImprimirPrimeiraSemana = true;

 private:
  std::unique_ptr<Krolsfuncoes_u::TkHorarioResumido> FHorarioResum;
  Kutildb::TDataSetPtr FCurSemanas;
  std::vector<std::string> FSemEscala;
};

}  // namespace Contratos
