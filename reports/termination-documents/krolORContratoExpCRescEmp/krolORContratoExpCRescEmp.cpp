/*
 * Prints the experience-contract letter through the shared routine; the null parameter name
 * selects the row's own DATARESC.
 */
#include "krolORContratoExpCRescEmp.h"

#include "CartaExperiencia.h"

void TkrolORContratoExpCRescEmp::ImprimirInterno() {
  static constexpr TermosRescisao::TVarianteCartaExperiencia kVariante{
      nullptr, false, "pCopias", true, "____/____/_______", true};
  TermosRescisao::ImprimirCartaExperiencia(*this, kVariante);
}
