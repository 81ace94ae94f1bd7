#pragma once
// The employment contracts with the weekly working schedule: one contract per
// "Grupo" of the main query (the rows of one contract adjacent, one row per
// schedule line). The report prints the opening, the commission clause, the
// schedule (day by day with weeks, one summary text, or none), the numbered
// closing clauses, the data-protection clauses, the extension block and the
// witnesses, and ends the page after each contract. The experience contract
// and the green-and-yellow contract differ only in the points of
// TVarianteContrato.
#include <memory>
#include <string>
#include <vector>

#include "ContratoEscala.h"
#include "payroll/Kaviso.h"

namespace Contratos {

struct TVarianteContrato {
  // The experience contract's row work: rows without a schedule listed and
  // skipped, the special categories noticed and skipped, the name, the file
  // complement, the DPO e-mail and the competence filled, the notice list
  // emptied first.
  bool Experiencia = true;
  // The first data-protection section; the group has 16.
  int PrimeiraSecaoLGPD = 23;
};

class TkrolContratoComEscala : public TkrolContratoEscala {
 public:
  TkrolContratoComEscala(Krwclass::TkrwReport* rep, TVarianteContrato variante)
      : TkrolContratoEscala(rep), FVariante(variante) {}

  void ImprimirInterno() override;
  // The interval option only means something for the summary text: its field
  // is enabled exactly when "pListarHorarios" holds "2".
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void ImprimirFechamento();
  void ImprimirClausula(int secao, const char* variavel = "R0");

  TVarianteContrato FVariante;
  std::unique_ptr<Kaviso::TkAviso> FAvisos;
  int FClausula = 0;
  bool FListarProrrog = false;
  std::string FTestemunha1;
  std::string FTestemunha2;
};

}  // namespace Contratos
