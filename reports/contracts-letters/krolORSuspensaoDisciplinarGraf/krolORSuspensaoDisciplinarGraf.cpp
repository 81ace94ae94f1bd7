/*
 * Hands the report and its message title to the shared base.
 */
#include "krolORSuspensaoDisciplinarGraf.h"

TkrolORSuspensaoDisciplinarGraf::TkrolORSuspensaoDisciplinarGraf(Krwclass::TkrwReport* ARep) : TkrolCartaDisciplinar(ARep, "Mensagem") {}
