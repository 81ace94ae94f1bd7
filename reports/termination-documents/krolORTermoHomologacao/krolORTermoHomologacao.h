#pragma once
// The homologation and settlement term: for each termination of the main
// query, the term by which the parties acknowledge the termination and its
// settlement, with the parties' sentence, the assisting union entity, the
// FGTS alimony percentage, the withdrawal or cause code, the place and date,
// the net value and the signature names.
//
// Decisions on points left open:
// - DepoisConfigurar empties the six panel fields so that they start empty on
//   every configuration; a value the user already gave on the panel (the
//   host's --param, given before configuration) is the user's and is kept.
// - The collective-agreement statement binds the company and contract.
#include <string>

#include "TermoRescisaoBase.h"
#include "db/Kutildb.h"

class TkrolORTermoHomologacao : public TermosRescisao::TTermoRescisaoBase {
 public:
  explicit TkrolORTermoHomologacao(Krwclass::TkrwReport* ARep) : TTermoRescisaoBase(ARep) {}

  std::string Versao() override { return "[versao: 1.1.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void AntesConfigurar(Kfracontrole::TkPainel* AParent) override;
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;

 private:
  void Executar();
  std::string LiquidoDaLinha();
  Db::TField& Col(const char* nome) const { return DataSetPrincipal()->FieldByName(nome); }
  void Habilitar(const char* objeto, bool b) { RepObjProperty(objeto, "Enabled", b); }

  int FCampo27Origem = 2;
  int FixLiquidoResc_valorEvento = -1;
  int FixLiquidoResc_complementar = -1;
  Kutildb::TDataSetPtr FcurLiqRescisao;
};
