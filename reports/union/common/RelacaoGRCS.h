#pragma once
// The union contribution lists (by kind and by union): one run over the main
// query's contributions, grouped by company and, as chosen, establishment,
// org chart, union and kind, with caption and totals lines. The two
// deliverables differ only in the points of TVarianteGRCS.
//
// Decisions:
// - pNivelOrg below 0 is read as 0.
// - The situation look-up compares the situation type with the texts '27'
//   and '99' as the database converts them (TIPOSIT is a number here).
#include <string>

#include "QuebraSindicato.h"
#include "db/Kutildb.h"
#include "report/Krwbasedll.h"

namespace Sindicato {

struct TVarianteGRCS {
  // Company before period in the sort keys and the positioning.
  bool EmpresaPrimeiro = false;
  // poStep_1 1 adds a contract sort column.
  bool ContratoNaOrdem1 = false;
  // An option of 0 or less walks the main query in its own order.
  bool SemMatrizSemOpcao = false;
};

class TRelacaoGRCSBase : public Krwbasedll::TkrwBaseDll {
 public:
  TRelacaoGRCSBase(Krwclass::TkrwReport* ARep, TVarianteGRCS variante) : TkrwBaseDll(ARep), FVariante(variante) {}
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The 22-character text of a contribution kind; "" outside 1..5.
  static std::string TextoTipoGRCS(const std::string& codigo);
  // The employee's situation at the period's end: a leave in force (types
  // '27' and '99' ignored) or "Trabalhando".
  std::string PegarSituacaoFuncionario(Db::TkClientDataSet& ds);

 private:
  TVarianteGRCS FVariante;
  Kutildb::TDataSetPtr FCurSituacao;
};

}  // namespace Sindicato
