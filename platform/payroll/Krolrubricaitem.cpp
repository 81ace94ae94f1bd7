/*
 * Sums each amount into the first entry with its name or appends a new one, never reordering, so
 * indexes already answered stay valid.
 */
#include "payroll/Krolrubricaitem.h"

namespace Krolrubricaitem {

int TRubricaItem::Armazenar(const std::string& nome, double referencia, double valor, TTipoRubrica tipo) {
  for (size_t i = 0; i < SubItens.size(); ++i) {
    if (SubItens[i]->NomeSubItem == nome) {
      SubItens[i]->ReferenciaSubItem += referencia;
      SubItens[i]->ValorSubItem += valor;
      return static_cast<int>(i);
    }
  }
  auto sub = std::make_unique<TSubItem>(nome, tipo);
  sub->ReferenciaSubItem = referencia;
  sub->ValorSubItem = valor;
  // The move leaves sub null, so its sums must be set before this.
  SubItens.push_back(std::move(sub));
  return static_cast<int>(SubItens.size()) - 1;
}

}  // namespace Krolrubricaitem
