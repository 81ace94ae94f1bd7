/*
 * Hands this letter's parameter names, date blanks and switches to the shared routine, which does
 * the printing.
 */
#include "krolORRescisaoContratoExpEmp.h"

#include "CartaExperiencia.h"

void TkrolORRescisaoContratoExpEmp::ImprimirInterno() {
  static constexpr TermosRescisao::TVarianteCartaExperiencia kVariante{
      "pDataEmissao", true, "pCopias", false, "____/____/_______", false};
  TermosRescisao::ImprimirCartaExperiencia(*this, kVariante);
}
