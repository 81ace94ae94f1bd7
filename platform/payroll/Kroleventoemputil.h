#pragma once
// TkrolEventoEmpUtil: the company settings of the events (EVENTOEMP), loaded
// once for the companies of a run and asked per event.
//
// Decisions:
// - CarregaCursorEventoEmp takes a condition on CodigoEmpresa as
//   Kutilinclusao::FilterInterval writes it (with its leading AND, or empty
//   for every company); the text is checked to be such a condition before it
//   reaches the SQL.
// - An event the company has no row for does not allow apportionment.
#include <string>
#include <string_view>

#include "db/Kutildb.h"

namespace Kroleventoemputil {

class TkrolEventoEmpUtil {
 public:
  // The event the next questions are about.
  int CodigoEmpresa = 0;
  int CodigoEvento = 0;
  std::string CodigoEstrut;

  void CarregaCursorEventoEmp(std::string_view condicaoEmpresas);
  // True when the company's row of the event allows apportionment.
  bool PermiteRateio();

 private:
  Kutildb::TDataSetPtr FEventos;
};

}  // namespace Kroleventoemputil
