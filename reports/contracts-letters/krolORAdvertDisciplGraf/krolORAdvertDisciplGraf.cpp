/*
 * Passes the report and an empty string to the shared disciplinary letter.
 */
#include "krolORAdvertDisciplGraf.h"

TkrolORAdvertDisciplGraf::TkrolORAdvertDisciplGraf(Krwclass::TkrwReport* ARep) : TkrolCartaDisciplinar(ARep, std::string()) {}
