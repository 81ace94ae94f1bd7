/*
 * Calls the shared letter routine with its own settings, among them pCopia and a date form of
 * spaces between slashes.
 */
#include "krolORRescisaoContratoExpFunc.h"

#include "CartaExperiencia.h"

void TkrolORRescisaoContratoExpFunc::ImprimirInterno() {
  static constexpr TermosRescisao::TVarianteCartaExperiencia kVariante{"pDataEmissao",  true, "pCopia", false,
                                                                       "   /   /     ", false};
  TermosRescisao::ImprimirCartaExperiencia(*this, kVariante);
}
