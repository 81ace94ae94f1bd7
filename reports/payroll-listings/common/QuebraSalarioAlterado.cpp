#include "QuebraSalarioAlterado.h"

namespace PayrollListings {

void TQuebraSalarioAlterado::Preparar(Db::TkClientDataSet* ds, int nivelOrg, int ultimoNivel) {
  FQuebra.Preparar(ds);
  FQuebra.NivelOrganograma = nivelOrg;
  FQuebra.UltimoNivel = ultimoNivel;
  FQuebra.DescricaoPrimeiraColuna = true;
  const int empresa = ds->FieldByName("CodigoEmpresa").Index();
  const int estab = ds->FieldByName("CodigoEstab").Index();
  const int classif = ds->FieldByName("ClassifOrgan").Index();
  FQuebra.CamposChave = {{3, empresa}, {4, estab}};
  FQuebra.CamposDescricao = {{3, ds->FieldByName("NomeEmpresa").Index()},
                             {4, ds->FieldByName("NomeEstab").Index()}};
  const int descrOrgan = ds->FieldByName("DescrOrgan").Index();
  for (int n = 5; n <= ultimoNivel || n == 5; ++n) {
    FQuebra.CamposChave[n] = classif;
    FQuebra.CamposDescricao[n] = descrOrgan;
  }
}

}  // namespace PayrollListings
