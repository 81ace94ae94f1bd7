#pragma once
// Group keys and break test of the salary-change listing (and of the staff
// listing that walks its main dataset the same way).
//
// These are the main-dataset form of the shared family in
// reports/vacation/common (Ferias::TQuebraOrganograma): the same key, lookup
// and break rules, with the org-chart description taken from the lookup's
// first column. This adaptor only fixes that option and the level fields the
// salary listing reads, so the rules live in one place.
#include <map>
#include <string>

#include "QuebraOrganograma.h"

namespace PayrollListings {

class TQuebraSalarioAlterado {
 public:
  // The walked dataset (the listing's main dataset), the org-chart break
  // levels (pNivelOrg) and the innermost level. Level 3 reads CodigoEmpresa /
  // NomeEmpresa, level 4 CodigoEstab / NomeEstab, 5 and on ClassifOrgan /
  // DescrOrgan. Returns each level's total caption ("Total da Empresa: " ...).
  std::map<int, std::string> Preparar(Db::TkClientDataSet* ds, int nivelOrg, int ultimoNivel);

  std::string PegarChaveQuebra(int nivel, std::string& descricao) {
    return FQuebra.PegarChaveQuebra(nivel, descricao);
  }
  void PegarDescricaoOrganograma(const std::string& classif, std::string& descricao) {
    FQuebra.PegarDescricaoOrganograma(classif, descricao);
  }
  // Whether the current row leaves the open group of nivel or of a level
  // outside it; keys compare without regard to case and no lookup runs.
  bool HouveQuebra(int nivel) { return FQuebra.HouveQuebra(nivel); }
  // Keeps the key and the description (looked up) of a level's new group.
  void AbrirNivel(int nivel) { FQuebra.AbrirNivel(nivel); }
  const std::string& Chave(int nivel) { return FQuebra.ChavesQuebra[nivel].first; }
  const std::string& Descricao(int nivel) { return FQuebra.ChavesQuebra[nivel].second; }
  int ConsultasOrganograma() const { return FQuebra.ConsultasOrganograma(); }

 private:
  Ferias::TQuebraOrganograma FQuebra;
};

}  // namespace PayrollListings
