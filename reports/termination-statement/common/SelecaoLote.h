#pragma once
// Batch selection on the panels of the termination reports that offer a
// batch of collective terminations ("pLote"):
// - the batch lookup offers only the batches of simulation processes (ORIGEM
//   -1) in a simulated run and only the others otherwise;
// - choosing a batch disables and empties the other selections of the panel,
//   clearing it enables them again, and the hidden "pComLote" tells the run
//   whether a batch is chosen.
// The statements and the listings keep their own lists of the parameters a
// batch leaves alone; names are compared without regard to case.
#include <initializer_list>
#include <string>
#include <string_view>

#include "report/Engine.h"

namespace Rescisao {

// Appends the origin condition of the batch lookup to its filter text.
void FiltroOrigemLote(std::string& filtro, bool simulado);

// The panel's answer to a change of a parameter: nothing unless it is
// "pLote". A batch is any text that is not blank, read from the changed
// control (else from the parameter). With a batch every parameter not in
// isentos is disabled and its control emptied, and those in opcionais are no
// longer required; without one they are enabled and required again. Returns
// true when the change was the batch's.
bool AplicarSelecaoLote(Kpqclass::TkpqPowerParam& params, Kfracontrole::TkFraControle* sender,
                        Kpqclass::TkpqParamItem* item, std::initializer_list<std::string_view> isentos,
                        std::initializer_list<std::string_view> opcionais = {});

// Hooks the origin filter of the "pLote" lookup to a report's flag (read when
// the lookup builds its filter). Raises when "pLote" is no lookup control.
void LigarFiltroOrigemLote(Kpqclass::TkpqPowerParam& params, const void* dono, const bool& simulado);

}  // namespace Rescisao
