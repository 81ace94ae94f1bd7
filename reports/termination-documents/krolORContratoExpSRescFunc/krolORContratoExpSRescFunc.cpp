/*
 * Prints the shared experience-contract letter with pDataFimResc as reference; a date past both
 * ends prints the blank.
 */
#include "krolORContratoExpSRescFunc.h"

#include "CartaExperiencia.h"

void TkrolORContratoExpSRescFunc::ImprimirInterno() {
  static constexpr TermosRescisao::TVarianteCartaExperiencia kVariante{
      "pDataFimResc", false, "pCopias", true, "____/____/_______", true};
  TermosRescisao::ImprimirCartaExperiencia(*this, kVariante);
}
