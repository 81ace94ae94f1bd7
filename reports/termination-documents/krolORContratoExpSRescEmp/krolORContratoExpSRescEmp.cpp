/*
 * Prints the shared experience-contract letter, choosing the cited end date by pDataFimContr
 * instead of a stored termination.
 */
#include "krolORContratoExpSRescEmp.h"

#include "CartaExperiencia.h"

void TkrolORContratoExpSRescEmp::ImprimirInterno() {
  static constexpr TermosRescisao::TVarianteCartaExperiencia kVariante{
      "pDataFimContr", false, "pCopias", true, "____/____/_______", true};
  TermosRescisao::ImprimirCartaExperiencia(*this, kVariante);
}
