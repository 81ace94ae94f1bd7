#pragma once
// The active teachers of the selected companies, grouped by company, each with
// a block of detail lines (their class-type salary history, or their weekly
// timetable) and a count of their distinct class types; every company prints
// its header with the logo and address of its selected establishment with the
// lowest code, and the sum of its teachers' counts.
#include <string>

#include "report/Krwbasedll.h"

namespace AulaProf {

enum class TVariante { Aulas, Horarios };

// The run of one of the two listings on the report object `relatorio`.
void Imprimir(Krwbasedll::TkrwBaseDll& relatorio, TVariante variante);

// The weekday name of DiaSemana (1 Sunday .. 7 Saturday), "??" otherwise.
std::string NomeDiaSemana(int diaSemana);

}  // namespace AulaProf
