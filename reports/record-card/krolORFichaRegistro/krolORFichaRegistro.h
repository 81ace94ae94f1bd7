#pragma once
// TkrolORFichaRegistro: the employee record card. For every employee of the
// main query the card body (identification, establishment address, council,
// INSS inscription, salary in words, parents and up to nine selected
// dependants), the teacher block with the class types of the admission date
// when the definition has pRelatorioProfessor, and the histories ticked in
// pTipoCons (the union-contribution history among them).
//
// Decisions:
// - The teacher captions "@IsData~[Step_1.ModoPgto]~" and
//   "@IsData~[Step_1.PerPgto]~" are set as written; the engine resolves their
//   bracketed placeholders and prints the expression's value (a date and
//   time as its date), never the markup.
// - TipoContr is the contract type's kind read as a number ("04" is 4).
#include <memory>
#include <string>

#include "HistoricosFicha.h"
#include "db/Kutildb.h"
#include "report/Krwbasedll.h"

class TkrolORFichaRegistro : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  std::string PegarEnderecoCompleto();
  std::string PegarMunicipioCompleto();
  bool ParentescoMarcado(const std::string& parentesco) const;
  static std::string PegarTextoParentesco(int codigo);

 private:
  void Executar(FichaRegistro::TExecucaoFicha& ex);
  void AbrirCursorContratoProfessor();
  bool LocalizarContratoProfessor();
  void ImprimirTiposAulaProfessor();
  void ImprimirBlocoProfessor();
  void ImprimirDependentes(FichaRegistro::TExecucaoFicha& ex);
  void ImprimirHistoricos(FichaRegistro::TExecucaoFicha& ex);
  void ImprimirHistoricoSindical(FichaRegistro::TExecucaoFicha& ex);
  bool EhProfessor();

  bool FListarHistoricoUltimosDois = false;
  int FListarHistoricoSindical = 2;
  Kutildb::TDataSetPtr FCurFuncContratoProf;
  Db::TkClientDataSet* FPrincipal = nullptr;
  std::string FTiposContribuicao;
  std::string FSQLContribuicao;
  std::string FSelecaoHistorico;
  std::string FSelecaoParentesco;
};
