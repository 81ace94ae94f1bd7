/*
 * Hands the whole run to AulaProf::Imprimir, with Aulas selecting class-type lines.
 */
#include "krolORFuncAulaProfGraf.h"

#include "AulaProf.h"

void TkrolORFuncAulaProfGraf::ImprimirInterno() { AulaProf::Imprimir(*this, AulaProf::TVariante::Aulas); }
