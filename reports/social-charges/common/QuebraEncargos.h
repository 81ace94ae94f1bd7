#pragma once
// The group levels of this subsystem's matrix-sorted listings on the shared
// group-key object: level 3 the company (CodigoEmpresa / NomeEmpresa), 4 the
// establishment (CodigoEstab / NomeEstab), 5 to n the org chart
// (ClassifOrgan, its description looked up in ORGANOGRAMA by the walked
// row's company and establishment). Key, description and break test are the
// object's own; this only fills its run state and the total captions.
#include <map>
#include <string>

#include "QuebraOrganograma.h"

namespace Encargos {

// Prepares the group state for the walked dataset and levels 3 to n; returns
// the total caption of each level ("Total da Empresa: ", "Total da Filial: ",
// "Total do Organograma: " or "Total do Organograma[k]: ").
inline std::map<int, std::string> PrepararQuebras(Ferias::TQuebraOrganograma& q, Db::TkClientDataSet* ds, int n,
                                                  int nivelOrg) {
  q.Preparar(ds);
  q.UltimoNivel = n;
  q.NivelOrganograma = nivelOrg;
  return q.PrepararNiveis(Ferias::kTitulosTotal);
}

}  // namespace Encargos
