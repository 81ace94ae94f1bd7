#pragma once
// The rule that ties an event's HomologNet code to an item of the official
// termination form, kept apart from the report so the whole table can be
// checked on its own.
namespace Rescisao {

// The item an event of that HomologNet code feeds: codes 1-3 feed none (0),
// the legacy codes 4-36 and 10000-10013 their fixed items (10002 subtracts
// from item 50: -50), codes from 30050 on the item code - 30000, and any
// other code the "other" item: 115 while deductions are built, else 95.
int ItemDoEventoHomolognet(int codigoEventoHomolognet, bool deducoes);

// The sign with which such an event enters item `rubrica`: 1 adds, -1
// subtracts, 0 does not belong. The "other" items take no event of the other
// side: 115 no provent of kind 1 or 2, 95 no deduction of kind 3.
int SinalEventoRubrica(int codigoEventoHomolognet, int rubrica, bool deducoes, int tipoEvento);

}  // namespace Rescisao
