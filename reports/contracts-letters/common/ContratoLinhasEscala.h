#pragma once
// The contracts printed line by line from the employee's working schedule:
// one contract per "Grupo" of the main query (the rows of a contract
// adjacent, one row per schedule line). A contract prints its opening when
// its "Grupo" begins, one schedule line per row, and its closing and a page
// end when it ends. The four contracts of the family differ only in the
// points of TMembroContrato: the DPO check, how the witnesses' CPF are
// written, the opening, the row's work, the closing and the placeholder of a
// contract date the contract does not have.
#include <string>

#include "ContratoEscala.h"

namespace Contratos {

enum class TContratoLinhas { Trabalho, ExperienciaComissao, Experiencia, Experiencia001 };

struct TMembroContrato {
  TContratoLinhas Contrato;
  // The e-mail of the main row is checked before the run.
  bool ValidarDPO;
  // Format descriptor of "pCPFTestemunha1"/"pCPFTestemunha2"; none leaves
  // them as typed.
  const char* DescritorCPF;
  // Opening sections (none when Fim < Inicio).
  int AberturaInicio, AberturaFim;
  // The schedule line's section.
  int SecaoLinha;
  int FechamentoInicio, FechamentoFim;
  // Printed after the closing sections when "pImprimeLGPD" is "1" (0: none),
  // then the last closing section (0: none).
  int LGPDInicio, LGPDFim, SecaoFinal;
  // What "pDataVencimContr"/"pProrrogContr" show without such a term.
  const char* DataVazia;
};

// The table of the family.
const TMembroContrato& MembroContrato(TContratoLinhas contrato);

class TkrolContratoLinhasEscala : public TkrolContratoEscala {
 public:
  TkrolContratoLinhasEscala(Krwclass::TkrwReport* rep, TContratoLinhas contrato)
      : TkrolContratoEscala(rep), FMembro(MembroContrato(contrato)) {}

  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void ImprimirLinha();
  void ImprimirFechamento();
  void DatasDoContrato();

  const TMembroContrato& FMembro;
};

}  // namespace Contratos
