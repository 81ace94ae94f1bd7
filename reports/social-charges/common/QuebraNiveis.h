#pragma once
// Group keys and breaks of the listings that walk a table of their own with
// company, establishment and org-chart levels numbered 3, 4 and 5 on: the
// org-chart description comes from the same look-up as the main-dataset
// listings', so the vacation reports' routines serve as they are, with the
// walked table set as their dataset (Preparar).
#include "QuebraOrganograma.h"

namespace Encargos {

using TQuebraNiveis = Ferias::TQuebraOrganograma;

}  // namespace Encargos
