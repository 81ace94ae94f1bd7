#include "krolORFuncHorProfGraf.h"

#include "AulaProf.h"

// Passes this report to the shared run, where Horarios selects timetable lines.
void TkrolORFuncHorProfGraf::ImprimirInterno() { AulaProf::Imprimir(*this, AulaProf::TVariante::Horarios); }
