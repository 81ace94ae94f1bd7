#pragma once
// How a run ends. Every run ends in one of three ways: a document with
// content; an empty selection (the report's header and kSemRegistros, exit
// 0); or a refusal or failure, one Portuguese line per reason on standard
// error and no output (an existing file kept as it was). RunReport decides
// it once for every report: a run whose report listed a failure under
// "Erro" failed; a selection that found nothing (the main query gave no
// rows, or the report counted none) is an empty selection, whatever warnings
// it listed; a run that had rows but printed no detail row (band sections:
// no header, footer or group role) was stopped by the messages it listed
// (they are the refusal) or, without any, selected nothing. A parameter's
// text the report could not read as a number or a date, and every other
// failure, leave RunReport as exceptions.
#include "ReportRun.h"

namespace krwhost {

enum class TFimExecucao {
  Documento,     // printed detail rows (exit 0)
  SemRegistros,  // nothing selected: the header and kSemRegistros (exit 0)
  Recusa,        // the report's messages stopped it: about the input (exit 2)
  Falha,         // the report listed a failure under "Erro" (exit 1)
};

// RunReport (ReportRun.h) that also says how the run ended.
void RunReport(const RunOptions& options, RunResult& result, TFimExecucao& fim);

}  // namespace krwhost
