#pragma once
// The selection texts of the parameter panel turned into SQL conditions.
//
// A selection is a ";"-separated list of items; an item is a code or an
// interval "from..to". Type 1: codes are integers (digits, optional leading
// "-"); type 2: codes are texts, written as quoted, escaped literals. Blanks
// around items are ignored; empty items are skipped. Anything else (a
// non-numeric type-1 code, an interval with more than two ends, a reversed
// type-1 interval ("5..1", which would select nothing), a control
// character, a text longer than kMaxSelecao) is refused with an EFiltroInvalido
// naming the selection (control characters escaped): it never reaches the SQL.
//
// The condition: "(COL IN (1,2,3) OR COL BETWEEN 5 AND 9)"; with withAnd it
// starts with " AND ". An empty selection gives "".
//
// The fifth argument has no documented meaning across callers (0, 1, 2, 3):
// it is accepted and does not change the result.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/Variant.h"

namespace Kutilinclusao {

class EFiltroInvalido : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  EFiltroInvalido(std::string mensagem, std::string selecao)
      : rtl::Exception(std::move(mensagem)), FSelecao(std::move(selecao)) {}
  // The selection refused, whole (the message shows at most 60 characters),
  // so the host can name the parameter that holds it; empty when the refusal
  // is no selection's (a column, a type).
  const std::string& Selecao() const noexcept { return FSelecao; }

 private:
  std::string FSelecao;
};

inline constexpr size_t kMaxSelecao = 32000;

std::string FilterInterval(std::string_view column, std::string_view selection, int type = 1,
                           bool withAnd = false, int k = 0);
// The same condition with its codes bound rather than written: each code is
// a marker ":<prefix>_<n>" (n from 1 in the order written) and its value (an
// integer for type 1, a text for type 2) is appended to `valores` under that
// name. A statement run for one selection after another of the same shape
// keeps one text, so the connection prepares it once.
std::string FilterIntervalBound(std::string_view column, std::string_view selection, int type, bool withAnd,
                                std::string_view prefix,
                                std::vector<std::pair<std::string, rtl::Variant>>& valores);
// Whether a value is one the selection selects, as the condition of
// FilterInterval would find it (an empty selection selects every value, a
// null value none): the same items, checked and refused alike. Texts compare
// trailing blanks aside; a text interval compares by bytes, which for codes
// of digits and dots is the database's order.
bool ValorNaSelecao(const rtl::Variant& valor, std::string_view selection, int type);
// The array form of the callers: one column and one type.
std::string FilterInterval(const std::vector<std::string>& columns, std::string_view selection,
                           const std::vector<int>& types, bool withAnd, int k = 0);

}  // namespace Kutilinclusao
