#pragma once
// The letters that end an experience (probation) contract: the employer's or
// the employee's communication that the contract ends at its term, without or
// with a termination already calculated, and the contract's termination
// letter. The texts come from the definition; the report chooses only the end
// date the letter cites (the experience period's or its extension's) and
// prints the letter the chosen number of times per row. The six deliverables
// differ only in the data below.
#include "report/Krwbasedll.h"

namespace TermosRescisao {

struct TVarianteCartaExperiencia {
  // Where the reference date comes from: a parameter's text, or the row's
  // DataResc when `parametroData` is null.
  const char* parametroData;
  // The parameter date is read with StrToDate for the first comparison and
  // through a Variant for the second (else through a Variant for both).
  bool dataStrToDatePrimeiro;
  const char* parametroCopias;
  // Copies read through a Variant (an empty text raises) or with
  // StrToIntDef(text, 0).
  bool copiasVariant;
  // What "pDataContr" holds when neither end date is cited.
  const char* textoEmBranco;
  // Section 8 asked again while it answers False, three calls at most.
  bool repetirSecao;
};

// The run. A null end date is never cited.
void ImprimirCartaExperiencia(Krwbasedll::TkrwBaseDll& rel, const TVarianteCartaExperiencia& v);

}  // namespace TermosRescisao
