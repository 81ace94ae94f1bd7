/*
 * Same shared letter dated by the row's DATARESC, but copies come from "pCopia" and the blank date
 * differs.
 */
#include "krolORContratoExpCRescFunc.h"

#include "CartaExperiencia.h"

void TkrolORContratoExpCRescFunc::ImprimirInterno() {
  static constexpr TermosRescisao::TVarianteCartaExperiencia kVariante{nullptr, false,          "pCopia",
                                                                       true,    "  /   /     ", true};
  TermosRescisao::ImprimirCartaExperiencia(*this, kVariante);
}
