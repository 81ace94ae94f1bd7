#pragma once
// The evaluation at the end of the experience in a new position: per row, in
// copies, the end of the experience period and the position held before the
// new one.
#include <string>

#include "CartaPorLinha.h"
#include "db/Kutildb.h"

class TkrolORAvalTermExpNovoCargo : public CartaPorLinha::TkrolCartaPorLinha {
 public:
  using TkrolCartaPorLinha::TkrolCartaPorLinha;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;

 protected:
  int Copias() override { return CopiasSemPadrao(); }
  void Preencher(Db::TkClientDataSet& ds) override;

 private:
  // The previous-position statement: opened at the first row, re-run for the
  // others, freed when the run ends however it ends.
  Kutildb::TDataSetPtr FCargoAnterior;
};
