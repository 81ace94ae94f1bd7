#pragma once
// The contracts printed once per employee contract, without a schedule table:
// the contract for employees without hour control (every main row is one
// contract; a commission clause, the extension block and the witnesses) and
// the harvest contract (a contract per company and contract key, on the first
// row of the key, with its end dates and the salary in words). One source,
// the points where the two differ chosen by TModeloContratoUnico.
#include <memory>
#include <string>

#include "ContratoEscala.h"
#include "payroll/Kaviso.h"

namespace Contratos {

enum class TModeloContratoUnico { SemControleJornada, Safra };

class TkrolContratoPorFuncionario : public TkrolContratoEscala {
 public:
  TkrolContratoPorFuncionario(Krwclass::TkrwReport* rep, TModeloContratoUnico modelo)
      : TkrolContratoEscala(rep), FModelo(modelo) {}

  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The name these contracts print: the social name whenever the main query
  // brings one that is not empty, as stored (a name of blanks prints as
  // blanks); the civil name otherwise. Unlike the other documents' rule it
  // does not trim, because these contracts have always printed the register
  // as typed.
  void PreparaNomeFuncionario();

 private:
  void ImprimirSemControleJornada();
  void ImprimirSafra();

  TModeloContratoUnico FModelo;
  // Kept for the notices of the DPO check, which the check owns itself.
  std::unique_ptr<Kaviso::TkAviso> FAvisos;
};

}  // namespace Contratos
