// The vacation acquisition periods block, the absences detail of a period and
// the absence days of a termination.
//
// Decisions on points the callers leave open:
// - "C2" of a period line divides the vacation days by the termination's
//   AvoDiasFerias and shows the twelfths over 12; with no divisor (0 or
//   empty) it shows 0/12.
// - The absences total line with a daily load of 0 (or no schedule in force)
//   counts no days from the hours: Dividir gives 0, so only the leave days
//   show.
// - A leave whose counted start falls after its counted end (shorter than its
//   sick-leave days) costs no vacation day: it is neither listed nor counted.
// - With ProporcCalculoFeriasDia "1" the summed reference of the entered
//   termination lines enters the total in hours once per period, never on a
//   line of its own.
#include "DemonstRescisao.h"

#include "payroll/Krolconsultamedia.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace Rescisao {

using rtl::Variant;

namespace {

// ImprimirPeriodosFerias reads these columns by position, so their order is fixed: 2 and 3 are the
// period's dates, 4 the vacation days, 5 DIASAFAST and 6 DIASFALTAS. Being an inner join, it
// returns a period only when a ReciboFerias row of type 3 or 5 has the same start date, and
// returns it once per such row.
const char* const kSqlPeriodoAquisitivo =
    "select pa.CodigoEmpresa, pa.CodigoFuncContr, pa.DataInicial, pa.DataFinal, rf.DiasFerias, pa.DIASAFAST, "
    "pa.DIASFALTAS from PeriodoAquis pa, ReciboFerias rf where pa.CodigoEmpresa = rf.CodigoEmpresa  and "
    "pa.CodigoFuncContr = rf.CodigoFuncContr  and pa.DataInicial = rf.DataInicial  and rf.TipoRecibo in(3, 5)  "
    "and pa.CodigoEmpresa = :pCodigoEmpresa  and pa.CodigoFuncContr = :pCodigoFuncContr order by 1, 2, 3";

// Finds leaves that overlap a period, with the start pushed forward by the sick-leave days. An
// open leave, with no DataTermino, also qualifies. The placeholder DataTermino takes the period's
// end and DataAfast its start, the reverse of what the names suggest.
const char* const kSqlAfastamentos =
    "select A.DataAfast,       A.DataTermino,       A.DiasLicMedica,       S.TipoSit,       A.PerdeFerias,       "
    "S.PerdeFerias SitPerdeFerias from Afastamento A join Situacao S   on S.CodigoSit = A.CodigoSit where "
    "A.CodigoEmpresa = :pCodigoEmpresa  and A.CodigoFuncContr = :pCodigoFuncContr  and ({TIMESTAMPADD('DAY', "
    "{IFNULL(A.DiasLicMedica, 0)} , (A.DataAfast))}) <= :DataTermino  and (A.DataTermino >= :DataAfast       or "
    "A.DataTermino is null) order by A.DataAfast";

// The first half sums the absence events of the monthly calculations within the given range. The
// second half adds the termination's own events, but only if the employee has no calculation whose
// Compet falls between pDataInicial and pDataFinal, which the caller sets to the bounds of the
// termination month.
const char* const kSqlCompetencias =
    "select pc.Compet, cast(sum(ce.BaseEvento) as numeric(18,2)) Base, cast(sum(ce.ReferEvento) as "
    "numeric(16,2)) Refer from PeriodoCalculo pc join CalculoEvento ce on ce.CodigoEmpresa = pc.CodigoEmpresa "
    "and ce.CodigoPerCalculo = pc.CodigoPerCalculo join Evento e on e.CodigoEvento = ce.CodigoEvento where "
    "pc.CodigoEmpresa = :pCodigoEmpresa and ce.CodigoFuncContr = :pCodigoFuncContr and pc.Compet between "
    ":pCompetInicial and :pCompetFinal and pc.CodigoTipoCalc = 1 and e.CodigoEstrut in ('02.07.01.01', "
    "'02.07.02.01', '02.07.01.04', '02.07.02.04', '02.07.01.05', '02.07.02.05') group by pc.Compet "
    "union all "
    "select r.DataResc Compet, cast(sum(re.BaseEvento) as numeric(18,2)) Base, cast(sum(re.ReferEvento) as "
    "numeric(16,2)) Refer from Rescisao r join RescisaoEvento re on re.CodigoEmpresa = r.CodigoEmpresa and "
    "re.CodigoFuncContr = r.CodigoFuncContr join Evento e on e.CodigoEvento = re.CodigoEvento where "
    "r.CodigoEmpresa = :pCodigoEmpresa and r.CodigoFuncContr = :pCodigoFuncContr and r.Complementar = 1 and "
    "e.CodigoEstrut in ('02.07.01.01', '02.07.02.01', '02.07.01.04', '02.07.02.04', '02.07.01.05', "
    "'02.07.02.05') and not exists (select 1 from PeriodoCalculo pcr join FuncPerCalculo fpc on "
    "fpc.CodigoEmpresa = pcr.CodigoEmpresa and fpc.CodigoPerCalculo = pcr.CodigoPerCalculo where "
    "fpc.CodigoEmpresa = r.CodigoEmpresa and fpc.CodigoFuncContr = r.CodigoFuncContr and pcr.Compet between "
    ":pDataInicial and :pDataFinal) group by r.DataResc";

// Only the presence of a row matters to the caller; no column of it is read.
const char* const kSqlExisteEscala =
    "select FE.CodigoEscala from FuncEscala FE join Escala E on E.CodigoEscala = FE.CodigoEscala join "
    "CfgEmpresaRol CEF on CEF.CodigoEmpresa = FE.CodigoEmpresa where FE.CodigoEmpresa = :pCodigoEmpresa and "
    "FE.CodigoFuncContr = :pCodigoFuncContr order by FE.DataInicial desc";

// A sum without group by yields one row even when no line matches, and its Refer is then null.
const char* const kSqlMovimentoRescisao =
    "  select     cast(sum(re.ReferEvento) as numeric(18,2)) Refer    from RescisaoMovim re,      Rescisao r,"
    "         Evento e   where re.CodigoEmpresa = r.CodigoEmpresa     and re.CodigoFuncContr = "
    "r.CodigoFuncContr     and re.Complementar = r.Complementar     and re.CodigoEvento = e.CodigoEvento     "
    "and re.CodigoEmpresa = :pCodigoEmpresa     and re.CodigoFuncContr = :pCodigoFuncContr     and "
    "r.TipoRescisao = 1     and (e.CodigoEstrut = '02.07.01.01'       or e.CodigoEstrut = '02.07.02.01'       "
    "or e.CodigoEstrut = '02.07.01.04'       or e.CodigoEstrut = '02.07.02.04'       or e.CodigoEstrut = "
    "'02.07.01.05'       or e.CodigoEstrut = '02.07.02.05')";

// Picks the schedule with the latest start on or before the given date. If several share that
// start, order by 1 puts the lowest monthly load first, and that is the row the caller reads.
const char* const kSqlEscalaVigente =
    "  select E.CargaHorMensal,         E.CargaHorDiaria,         E.CargaHorSemanal    from FuncEscala A,"
    "         Escala E   where A.CodigoEscala = E.CodigoEscala     and A.CodigoEmpresa = :CodigoEmpresa     "
    "and A.CodigoFuncContr = :CodigoFuncContr     and DataInicial   = (select max(B.DataInicial)"
    "                            from FuncEscala B                           where B.CodigoEmpresa = "
    ":CodigoEmpresa                             and B.CodigoFuncContr = :CodigoFuncContr"
    "                             and B.DataInicial   <= :DataInicial) order by 1";

// Callers pass one value per distinct placeholder name, in the order the names first appear in the
// SQL. A name used twice still takes a single value, so reordering a statement means reordering
// its array too.
Kutildb::TDataSetPtr Consultar(std::string_view sql, const Variant& valores, bool clientDataSet = false) {
  return Kutildb::ExecutarSQL(sql, valores, clientDataSet, false, -1, {}, nullptr, true);
}

}  // namespace

// ---------------------------------------------------------------- acquisition periods

void TDemonstRescisaoBase::AbrirCursorPeriodoAquisitivo() {
  // The parameters are created and the statement prepared once. Later calls only overwrite the
  // values, by index, so company must stay at 0 and contract at 1.
  if (!pPerAq) {
    pPerAq = std::make_unique<rtl::TParams>();
    pPerAq->CreateParam(rtl::ftInteger, "pCodigoEmpresa", rtl::ptInput).SetAsInteger(FCodigoEmpresa);
    pPerAq->CreateParam(rtl::ftInteger, "pCodigoFuncContr", rtl::ptInput).SetAsInteger(FCodigoFuncContr);
    sPerAq->Prepare(kSqlPeriodoAquisitivo);
  } else {
    pPerAq->Items(0).SetAsInteger(FCodigoEmpresa);
    pPerAq->Items(1).SetAsInteger(FCodigoFuncContr);
  }
  // The first call opens the cursor; later ones refresh the same object with the new company and
  // contract.
  if (cPerAq == nullptr)
    cPerAq = sPerAq->Execute(*pPerAq);
  else
    Kutildb::RefreshSQL(cPerAq, *pPerAq, true);
}

// Prints the title even for an employee with no periods; the lines and the closing section 23 need
// at least one.
void TDemonstRescisaoBase::ImprimirPeriodosFerias() {
  RepParam("C0", "Informações dos Períodos de Férias");
  ImprimirSecao(22);
  AbrirCursorPeriodoAquisitivo();
  cPerAq->First();
  if (!cPerAq->Eof()) {
    // Asks for room for the whole block at once: the title, the column heading, one line per
    // period and the closing section. Absence detail lines are not part of the sum. Without
    // FDemonstMedia the check is skipped.
    if (FDemonstMedia && !Cabe({{22, 1}, {16, 1}, {17, cPerAq->RecordCount()}, {23, 1}}))
      Rep()->SetCSLIsPageEnd(true);
    const bool imprime = FDemonstMedia || FDemostFaltas;
    if (imprime) ImprimirSecao(16);
    for (; !cPerAq->Eof(); cPerAq->Next()) {
      RepParam("C0", rtl::DateToStr(cPerAq->Fields(2).AsDateTime()));
      RepParam("C1", rtl::DateToStr(cPerAq->Fields(3).AsDateTime()));
      RepParam("C5", cPerAq->Fields(5).AsString());
      RepParam("C4", cPerAq->Fields(6).AsString());
      const double dias = cPerAq->Fields(4).AsFloat();
      RepParam("C3", rtl::FormatFloat("#,##0.00", dias));
      // Twelfths of twelve: a union counting 2,5 days a twelfth makes 12 days
      // "4,8/12", which reads as a share of the year, not as an amount.
      RepParam("C2", rtl::FloatToStr(Kutil::Dividir(dias, Col(ixAvoDiasFerias).AsFloat())) + "/12");
      if (imprime) ImprimirSecao(17);
      // The detail reuses C1 and C2. That does not disturb the next period, because the loop sets
      // all of C0 to C5 again before printing section 17.
      if (FDemostFaltas && cPerAq->Fields(6).AsFloat() > 0)
        ImprimirFaltasPeriodo(cPerAq->Fields(0).AsLargeInt(), cPerAq->Fields(1).AsLargeInt(),
                              cPerAq->Fields(2).AsDateTime(), cPerAq->Fields(3).AsDateTime());
    }
    ImprimirSecao(23);
  }
  FPrintInfFunc = true;
}

// ---------------------------------------------------------------- absences of a period

void TDemonstRescisaoBase::ImprimirFaltasPeriodo(int64_t codigoEmpresa, int64_t codigoFuncContr,
                                                 rtl::TDateTime inicio, rtl::TDateTime fim) {
  // C1 and C2 still hold the period line's end date and twelfths, which would otherwise carry over
  // into the detail's heading.
  auto limparColunasFaltas = [this] {
    for (int i = 1; i <= 2; ++i) RepParam("C" + rtl::IntToStr(i), "");
  };
  limparColunasFaltas();
  auto& ds = Ds();
  const bool proporcDia = ds.FieldByName("ProporcCalculoFeriasDia").AsString() == "1";
  const std::string horaCent = ds.FieldByName("HoraCent").AsString();
  const bool arredonda = ds.FieldByName("ArrendCentHora").AsString() == "1";
  double totalHoras = 0;
  int totalDias = 0;
  DefinirEstiloFonte("etqDataFalta", false, false);
  DefinirEstiloFonte("etqFalta", false, false);
  // Text that is not a number gives mode 0. Neither branch below then runs, both totals stay at
  // zero and nothing is printed.
  const int modo =
      rtl::StrToIntDef(Kdmdbxdatamodel_u::kDMDBXDataModel().ExternalVar("gCalculoFaltas").AsString(), 0);
  const rtl::TDateTime dataResc = rtl::DateOf(ds.FieldByName("DataResc").AsDateTime());
  // Times are cut off so that the day subtraction below works on whole dates.
  const rtl::TDateTime s = rtl::DateOf(inicio), e = rtl::DateOf(fim);
  const Variant empresa = Variant(codigoEmpresa), contrato = Variant(codigoFuncContr);

  if (modo == 1) {
    // The period's end goes before its start because :DataTermino comes first in the statement.
    auto afast = Consultar(Kutildb::PegarSQL(kSqlAfastamentos),
                           rtl::VarArrayOf({empresa, contrato, Variant(e), Variant(s)}), true);
    if (!afast->IsEmpty()) ImprimirSecao(25);
    for (afast->First(); !afast->Eof(); afast->Next()) {
      // Counting starts after the sick-leave days, but never before the period. A leave from 10
      // March with 15 such days counts from 25 March.
      const rtl::TDateTime contadoDe =
          std::max<double>(s, afast->FieldByName("DataAfast").AsDateTime().Val +
                                  afast->FieldByName("DiasLicMedica").AsInteger());
      const auto& termino = afast->FieldByName("DataTermino");
      // An open leave, or one running past the period, is cut at the period's end, so the excess
      // is not charged to this period.
      const rtl::TDateTime contadoAte =
          termino.IsNull() || termino.AsDateTime().Val > e.Val ? e : rtl::DateOf(termino.AsDateTime());
      // Both ends count: 25 to 31 March is a difference of 6, plus 1, so 7 days.
      const int dias = static_cast<int>(contadoAte.Val - contadoDe.Val + 1);
      const int tipoSit = afast->FieldByName("TipoSit").AsInteger();
      // All three conditions must hold: the situation's own setting is not 3, its type is 27 or
      // 99, and the leave itself is flagged as losing vacation.
      const bool perde = afast->FieldByName("SitPerdeFerias").AsInteger() != 3 &&
                         (tipoSit == 27 || tipoSit == 99) && afast->FieldByName("PerdeFerias").AsBoolean();
      if (!perde || dias <= 0) continue;
      RepParam("C1", rtl::FormatDateTime("dd/mm/yyyy", contadoDe) + " a " +
                         rtl::FormatDateTime("dd/mm/yyyy", contadoAte));
      RepParam("C2", rtl::IntToStr(dias) + (dias > 1 ? " Dias" : " Dia"));
      ImprimirSecao(26);
      totalDias += dias;
    }
  } else if (modo >= 2 && modo <= 5) {
    rtl::TDateTime compInicial, compFinal;
    // The mode decides which range of months belongs to the period; both bounds are filled in here
    // and must be set before the query below.
    Krolconsultamedia::FaixaCompetencias(modo, s, e, compInicial, compFinal);
    // Six values serve eight placeholders, since company and contract appear in both halves of the
    // union. The last two are the first and last day of the termination month.
    auto competencias = Consultar(
        kSqlCompetencias, rtl::VarArrayOf({empresa, contrato, Variant(compInicial), Variant(compFinal),
                                           Variant(rtl::StartOfTheMonth(dataResc)),
                                           Variant(rtl::DateOf(rtl::EndOfTheMonth(dataResc)))}));
    auto escala = Consultar(kSqlExisteEscala, rtl::VarArrayOf({empresa, contrato}));
    // Without a schedule row for the contract, these modes list nothing and add no hours, not even
    // those of the entered termination lines.
    if (!escala->IsEmpty()) {
      if (!competencias->IsEmpty()) ImprimirSecao(25);
      for (competencias->First(); !competencias->Eof(); competencias->Next()) {
        const double refer = competencias->FieldByName("Refer").AsFloat();
        RepParam("C1", rtl::FormatDateTime("dd/mm/yyyy", competencias->FieldByName("Compet").AsDateTime()));
        // Only the displayed text goes through the formatting and rounding options; the total adds
        // the unformatted value.
        RepParam("C2", Krolsfuncoes_u::GetValueFormatted(refer, 1, 1, horaCent, arredonda, nullptr, false, true));
        ImprimirSecao(26);
        totalHoras += refer;
      }
      if (proporcDia) {
        auto movimento = Consultar(kSqlMovimentoRescisao, rtl::VarArrayOf({empresa, contrato}));
        if (!movimento->IsEmpty()) totalHoras += movimento->Fields(0).AsFloat();
      }
    }
  }

  // The modes exclude each other, so only one of the two totals can be above zero: days in mode 1,
  // hours in modes 2 to 5.
  if (totalDias > 0 || totalHoras > 0) {
    // This style is for the total line only. The next call sets both labels back before it prints
    // its own lines.
    DefinirEstiloFonte("etqDataFalta", true, false);
    DefinirEstiloFonte("etqFalta", true, false);
    // Uses the schedule in force at the period's end, not at the termination date.
    auto vigente = Consultar(kSqlEscalaVigente, rtl::VarArrayOf({empresa, contrato, Variant(e)}));
    const double cargaDiaria = vigente->IsEmpty() ? 0.0 : vigente->FieldByName("CargaHorDiaria").AsInteger();
    // The cast drops the fraction, so only full days count: 20 hours at a daily load of 8 give
    // 2.5, shown as 2.
    const int64_t total = static_cast<int64_t>(Kutil::Dividir(totalHoras, cargaDiaria)) + totalDias;
    RepParam("C1", "Total em dias:");
    RepParam("C2", rtl::IntToStr(total));
    ImprimirSecao(26);
  }
}

// ---------------------------------------------------------------- absence days of the termination

void TDemonstRescisaoBase::CarregarFaltasRescisao() {
  // Keeps the termination's absence days in FFaltas. Unlike the period detail, the daily load is
  // taken at the termination date, and the hour-or-day basis is worked out from FolhaHoraDia and
  // TipoSalario. The data set must be on the termination's row when this is called.
  auto& ds = Ds();
  FFaltas = Krolsfuncoes_u::PegarDiasFaltas(
      ds,
      Krolsfuncoes_u::PegarFolhaHoraDia(ds.FieldByName("FolhaHoraDia").AsInteger(),
                                        ds.FieldByName("TipoSalario").AsInteger()),
      Krolsfuncoes_u::PegarCargaHoraDiaria(ds.FieldByName("CodigoEmpresa").AsInteger(),
                                           ds.FieldByName("CodigoFuncContr").AsInteger(),
                                           ds.FieldByName("DataResc").AsDateTime()));
}

}  // namespace Rescisao
