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
  std::map<int, std::string> titulos;
  for (int l = 3; l <= n; ++l) {
    if (l == 3) {
      q.CamposChave[l] = q.CampoEmpresa;
      q.CamposDescricao[l] = ds->FieldByName("NomeEmpresa").Index();
      titulos[l] = "Total da Empresa: ";
    } else if (l == 4) {
      q.CamposChave[l] = q.CampoEstab;
      q.CamposDescricao[l] = ds->FieldByName("NomeEstab").Index();
      titulos[l] = "Total da Filial: ";
    } else {
      q.CamposChave[l] = ds->FieldByName("ClassifOrgan").Index();
      q.CamposDescricao[l] = ds->FieldByName("DescrOrgan").Index();
      titulos[l] = nivelOrg == 0 ? std::string("Total do Organograma: ")
                                 : "Total do Organograma[" + std::to_string(l - 4) + "]: ";
    }
  }
  return titulos;
}

}  // namespace Encargos
