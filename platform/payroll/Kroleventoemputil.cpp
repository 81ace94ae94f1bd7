#include "payroll/Kroleventoemputil.h"

#include <cctype>

#include "rtl/Exception.h"

namespace Kroleventoemputil {

namespace {
// A FilterInterval condition holds the column, comparisons with single codes,
// IN lists, BETWEEN ranges of integers, parentheses, commas and the words
// AND/OR/IN/BETWEEN: nothing that could end the statement or open a comment or
// a quoted text.
bool CondicaoDeSelecao(std::string_view c) {
  for (char ch : c) {
    const auto u = static_cast<unsigned char>(ch);
    if (!(std::isalnum(u) || ch == ' ' || ch == '(' || ch == ')' || ch == ',' || ch == '-' || ch == '_' ||
          ch == '.' || ch == '=' || ch == '<' || ch == '>'))
      return false;
  }
  return c.find("--") == std::string_view::npos;
}
}  // namespace

void TkrolEventoEmpUtil::CarregaCursorEventoEmp(std::string_view condicaoEmpresas) {
  if (!CondicaoDeSelecao(condicaoEmpresas))
    throw rtl::Exception("Condição de empresas inválida: " + std::string(condicaoEmpresas));
  std::string sql = "SELECT CODIGOEMPRESA, CODIGOEVENTO, PERMITERATEIO FROM EVENTOEMP WHERE 1 = 1 ";
  sql += condicaoEmpresas;
  sql += " ORDER BY CODIGOEMPRESA, CODIGOEVENTO";
  FEventos = Kutildb::ExecutarSQL(sql);
}

bool TkrolEventoEmpUtil::PermiteRateio() {
  if (!FEventos) return false;
  if (!FEventos->FindKey({CodigoEmpresa, CodigoEvento})) return false;
  return FEventos->FieldByName("PERMITERATEIO").AsInteger() == 1;
}

}  // namespace Kroleventoemputil
