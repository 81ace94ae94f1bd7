/*
 * Prints one label per record of the main query: the competence parameters are set once, then each
 * pass blanks, fills and prints the schedule parameters.
 */
#include "krolORFichaPontoPreImp.h"

#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

void TkrolORFichaPontoPreImp::ImprimirInterno() {
  Db::TkClientDataSet* ds = DataSetPrincipal();
  ds->First();
  const int total = ds->RecordCount();
  const rtl::TDateTime compet = rtl::StrToDate(RepParam("pCompet"));
  RepParam("pAnoExt", rtl::YearOf(compet));
  RepParam("pCompetExt", Krolsfuncoes_u::MonthName(compet));
  int feitos = 0;
  while (!ds->Eof()) {
    // Parameters keep their values from one label to the next, so without this reset an absent
    // time would show the previous employee's.
    for (const char* nome : {"pHoraEntrada", "pHoraSaida", "pIntervalo", "pRepouso"}) RepParam(nome, " ");
    // Form 2: each record is name, first entry, last exit, interval; the
    // card shows the first day's.
    const rtl::Variant escala = Krolsfuncoes_u::Escalas(ds->FieldByName("CodigoEscala").AsInteger(), 2, 4, true);
    const std::string repouso = Krolsfuncoes_u::EscalasPegarDSR(escala);
    // A schedule without days skips this block, leaving all four blanks, weekly rest included.
    if (escala.HighBound() >= 1) {
      // -1 marks an absent value: an interval of 60 prints "60", one of -1 stays blank.
      if (escala[2].AsInteger() != -1) RepParam("pHoraEntrada", Krolsfuncoes_u::FormatTime(escala[2].AsFloat(), "0", "00"));
      if (escala[4].AsInteger() != -1) RepParam("pIntervalo", escala[4].AsString());
      if (escala[3].AsInteger() != -1) RepParam("pHoraSaida", Krolsfuncoes_u::FormatTime(escala[3].AsFloat(), "0", "00"));
      RepParam("pRepouso", repouso);
    }
    RepPrintLabel();
    ds->Next();
    ++feitos;
    RepShowProgress(feitos, total);
  }
}
