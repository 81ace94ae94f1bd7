#pragma once
// The PIS registration form, once per employee of the main query and in
// "pCopias" copies: the CPF, voter title and postcode split into the form's
// boxes by character position of their stored text, and the mother (the last
// female dependant of kinship "03" by name, " " when there is none). The
// definition writes the CPF, kept as eleven digits, with its separators
// (ddd.ddd.ddd-dd), the form the boxes are cut from; the voter title and
// postcode are stored that way.
#include "db/Kutildb.h"
#include "report/Engine.h"

class TkrolORCadastroPISCont : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void PreencherMae(int empresa, int contrato);

  Kutildb::TDataSetPtr FCurDependentes;
};
