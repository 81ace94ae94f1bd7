/*
 * Subtitle text reaches section 9 through the report variable RTitulo1, which is filled just
 * before that section prints and blanked before any separator.
 */
#include "ImprimirSubTitulo.h"

#include <string>

namespace RelacaoCalculoComum {

void ImprimirSecao11SeCouber(Krwclass::TkrwReport& rep) {
  if (rep.CSLCanPrintSection(11)) rep.RepPrintSection(11);
}

void ImprimirSubTitulo(Krwclass::TkrwReport& rep, std::string_view texto, bool comCabecalho) {
  rep.SetValues("RTitulo1", texto);
  rep.RepPrintSection(9);
  rep.SetValues("RTitulo1", "");
  if (comCabecalho) ImprimirSecao11SeCouber(rep);
}

}  // namespace RelacaoCalculoComum
