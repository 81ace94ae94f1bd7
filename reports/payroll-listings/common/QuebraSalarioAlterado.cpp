/*
 * Points the shared break helper at the listing's dataset and sets its level options before asking
 * it for the total captions.
 */
#include "QuebraSalarioAlterado.h"

namespace PayrollListings {

std::map<int, std::string> TQuebraSalarioAlterado::Preparar(Db::TkClientDataSet* ds, int nivelOrg,
                                                            int ultimoNivel) {
  FQuebra.Preparar(ds);
  FQuebra.NivelOrganograma = nivelOrg;
  FQuebra.UltimoNivel = ultimoNivel;
  FQuebra.DescricaoPrimeiraColuna = true;
  return FQuebra.PrepararNiveis(Ferias::kTitulosTotal);
}

}  // namespace PayrollListings
