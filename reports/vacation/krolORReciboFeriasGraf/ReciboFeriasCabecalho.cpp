// The receipt header: bank line and trainee captions on every row; at the
// first row of a receipt the days due, the periods of vacation and bonus,
// the balance, the base salary and the days disregarded.
#include <cmath>
#include <cstdint>
#include <limits>

#include "krolORReciboFerias.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/Rounding.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

namespace {
constexpr const char* kMascDias = "TR(4,2);AR;ED;FSM,JD;MP(9Z,ZZ)";

std::string Dias(double valor) { return Krolsfuncoes_u::kFormatStr(kMascDias, Variant(valor)); }

// Runs a cached cursor the first time and re-runs it afterwards.
void Executar(Kutildb::TDataSetPtr& cursor, const char* sql, const Kutildb::TValoresSQL& valores, bool flag) {
  // The caller's pointer is filled on the first call. After that the statement text and the flag
  // are ignored and just the values change, so a given cursor must always be passed with the same
  // statement.
  if (cursor)
    Kutildb::RefreshSQL(cursor, valores, true);
  else
    cursor = Kutildb::ExecutarSQL(sql, valores, flag, true, -1, {}, nullptr, true);
}

int32_t Inteiro32(double v) {
  // Converting a double outside the int32 range is undefined in C++, so such values give 0. The
  // negated comparisons also catch NaN, and both limits themselves count as outside.
  if (!(v > std::numeric_limits<int32_t>::min()) || !(v < std::numeric_limits<int32_t>::max())) return 0;
  return static_cast<int32_t>(v);
}
}  // namespace

double TkrolORReciboFerias::ArredondarCasas(double valor, int casas, int modo) {
  // The value is scaled, taken to a whole number and scaled back: modo 0 goes up, any other modo
  // goes down. With 2 places, 12.345 becomes 12.35 or 12.34. The scaled number must fit an int32,
  // so with 5 places a value from about 21474.84 upward comes back as 0.
  const float p = std::pow(10.0f, static_cast<float>(casas));
  const double escalado = valor * static_cast<double>(p);
  const int32_t inteiro = Inteiro32(modo == 0 ? std::ceil(escalado) : std::floor(escalado));
  return static_cast<double>(inteiro) / static_cast<double>(p);
}

double TkrolORReciboFerias::ArredondarDiasDevidos(double dias) {
  // A fraction that rounds to 99 hundredths or more is taken up at the fifth place, otherwise
  // down. This keeps a quotient just short of a whole day from losing it: 19.999999 has 100
  // rounded hundredths and becomes 20, while 17.5 has 50 and stays 17.5.
  const double centesimos = rtl::RoundHalfEven((dias - std::floor(dias)) * 100.0);
  return Kutil::RoundValorTruncate(ArredondarCasas(dias, 5, centesimos >= 99 ? 0 : 1), 2);
}

void TkrolORReciboFerias::DefinirLinhaBanco() {
  // Without the bank data option R0 is left untouched. With it, any payment mode other than 3
  // blanks R0, so the account of an earlier row does not stay on the page.
  if (FDadosBancarios) {
    auto& ds = Ds();
    if (ds.FieldByName("ModoPgto").AsInteger() == 3)
      RepParam("R0", "Banco: " + ds.FieldByName("CodigoBanco").AsString() + " Agência: " +
                         ds.FieldByName("NumeroAgencia").AsString() + "-" + ds.FieldByName("DigitoAgencia").AsString() +
                         " Conta: " + ds.FieldByName("NumeroConta").AsString() + "-" +
                         ds.FieldByName("DigitoConta").AsString());
    else
      RepParam("R0", "");
  }
}

void TkrolORReciboFerias::ImprimirCabecalho() {
  DefinirLinhaBanco();
  // Both branches set the same three texts, since a caption changed for a trainee would otherwise
  // remain for the next employee.
  if (Col(ixCODIGOTIPOCONTR).AsInteger() == 5) {
    RepParam("pPeriodoFer", "Período Recesso");
    RepObjCaption("EtiTitulo", "Recibo de Recesso Estagio- Lei 11.788");
    RepObjCaption("EtiFuncionario", "Estagiário");
  } else {
    RepParam("pPeriodoFer", "Período Férias");
    RepObjCaption("EtiTitulo", "Recibo de Férias");
    RepObjCaption("EtiFuncionario", "Empregado");
  }
  // Two conditions guard the header: a new group key and the flag. ImprimirCabecalhoRecibo stores
  // the key and clears the flag, so the flag must be set again before another receipt can print
  // its header.
  if (Col(ixGrupo).AsString() != FGrupo && FImprimeCabelhado) ImprimirCabecalhoRecibo();
}

void TkrolORReciboFerias::LimparDias() {
  // These defaults matter because the period methods do not write every parameter on every path.
  // With neither vacation nor bonus days, DiasEPeriodosSemAbono leaves RDiasFerias alone and the
  // "0" set here is what prints.
  RepParam("pDiasFerias", "Dias Férias");
  RepParam("pDiasDireito", "Dias Direito");
  RepParam("pAbono1", "Dias Abono");
  RepParam("RDiasDireito", "0");
  RepParam("RDiasFerias", "0");
  RepParam("pDiasAbono", "0");
  RepParam("pDiasFaltas", "0");
}

void TkrolORReciboFerias::ImprimirCabecalhoRecibo() {
  LimparDias();
  FTemDesconto = false;
  FCount = 0;
  // The period methods switch these labels off for some receipts, so they are switched on again
  // before the next one is worked out.
  for (const char* e : {"Etiqueta18", "Etiqueta16", "Etiqueta50"}) RepObjProperty(e, "Enabled", true);

  // A receipt's days past what a period gives end the run naming it.
  Krolsfuncoes_u::VerificarDiasRecibo(Ds());
  const int empresa = Col(ixCodigoEmpresa).AsInteger();
  const int contrato = Col(ixCodigoFuncContr).AsInteger();
  const rtl::TDateTime inicio = Col(ixDataInicial).AsDateTime();
  // An acquisition period without an end date yields date 0 here instead of failing on the null.
  const rtl::TDateTime fim = Kutil::VarToDateTimeDef(Col(ixDataFinal).AsVariant(), rtl::TDateTime(0));
  const rtl::TDateTime inicioFerias = Col(ixDataInicialFerias).AsDateTime();
  const rtl::TDateTime fimFerias = Col(ixDataFinalFerias).AsDateTime();
  const bool estagio = Col(ixCODIGOTIPOCONTR).AsInteger() == 5;

  double a1 = 0, a2 = 0, a3 = 0, a4 = 0, faltas = 0;
  // This count covers the acquisition period itself. Its faltas feed DiasDirFerias and the printed
  // absences, and a2 is used further down when there are no absences.
  Krolsfuncoes_u::DiasAfastamento(empresa, contrato, inicio, fim, false, rtl::TDateTime(0), a1, a2, a3, a4, faltas);
  double diasDireito = 0;
  int divisor = 0, multiplicador = 0;
  // Must follow the absence count, because faltas is an input. It fills the three factors of the
  // days-due formula below.
  Krolsfuncoes_u::DiasDirFerias(empresa, contrato, faltas, inicio, diasDireito, divisor, multiplicador);

  Executar(cConvencao,
           "select SC.ContrPerAquis, SC.SomarReavFerias13, SC.DiasAvoFerias, SC.DesconsDia31IndenFerias, "
           "SC.RescisaoFimAntecipado from SindConvencao SC where SC.CodigoSind = :CodigoSind and SC.Datainicial = "
           "(select max(S2.Datainicial) from SindConvencao S2 where S2.CodigoSind = SC.CodigoSind and S2.Datainicial "
           "<= :DataResc) order by 1",
           Kutildb::TValoresNomeados{{"CodigoSind", Col(ixCodigoSind).AsVariant()},
                                     {"DataResc", Variant(rtl::DateOf(inicioFerias))}},
           true);
  // A union without a convention in force reads its values as 0.
  const int contrPerAquis = cConvencao->IsEmpty() ? 0 : cConvencao->FieldByName("ContrPerAquis").AsInteger();
  const int diasAvoFerias = cConvencao->IsEmpty() ? 0 : cConvencao->FieldByName("DiasAvoFerias").AsInteger();

  Executar(cTipoContrato,
           "select Categoria, ProporcCalculoFeriasDia, CategESocial from TipoContrato where CodigoTipoContr = "
           ":CodigoTipoContr order by 1",
           Kutildb::TValoresNomeados{{"CodigoTipoContr", Variant(Col(ixCODIGOTIPOCONTR).AsInteger())}}, true);
  // A contract type that is not found counts as not proportional.
  const bool proporcional =
      !cTipoContrato->IsEmpty() && cTipoContrato->FieldByName("ProporcCalculoFeriasDia").AsString() == "1";

  double b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0;
  // The second count runs to the last vacation day instead of the end of the acquisition period.
  // Its b5 and b2 go into the twelfths below, cut to whole days.
  Krolsfuncoes_u::DiasAfastamento(empresa, contrato, inicio, fimFerias, false, rtl::TDateTime(0), b1, b2, b3, b4, b5);
  // The twelfths enter the formula avos * multiplicador * diasDireito / divisor. The product turns
  // to double before the division, so fractions survive: 7 twelfths, multiplier 1, 30 days and
  // divisor 12 would give 17.5.
  const int avos = Krolsfuncoes_u::CalcularAvosFerias(inicio, fim, contrPerAquis, diasAvoFerias, empresa, contrato,
                                                      proporcional, static_cast<int>(b5), static_cast<int>(b2), true, 0);
  // The divisor is never 0 (DiasDirFerias).
  double diasDevidos = static_cast<double>(avos * multiplicador) * diasDireito / divisor;

  // The earlier receipts' days are summed only where each receipt's days fit
  // (the sum would overflow on a wrong one); the first that does not is named.
  static const std::string foraDosDias = "NOT (" + Krolsfuncoes_u::DiasReciboCabem() + ")";
  // Both statements below share this tail, so they look at the same receipts. The strict
  // comparison on DATAINICIALFERIAS leaves out the receipt being printed, and the blanks at both
  // ends are needed for the concatenation.
  static const std::string anteriores =
      " from RECIBOFERIAS where CODIGOEMPRESA = :CODIGOEMPRESA and CODIGOFUNCCONTR = :CODIGOFUNCCONTR and "
      "DATAINICIAL = :DATAINICIAL and DATAINICIALFERIAS < :DATAINICIALFERIAS and SEQRECIBOFERIAS = 1 ";
  // Both columns are read by position: 0 is the sum of vacation and bonus days, 1 the number of
  // receipts that do not fit. One such receipt is enough to make the sum null.
  static const std::string diasPagos = "select CASE WHEN COUNT(CASE WHEN " + foraDosDias +
                                       " THEN 1 END) = 0 THEN CAST(SUM(DIASFERIAS + DIASABONO) AS NUMERIC(8,2)) "
                                       "END DiasPagos, COUNT(CASE WHEN " +
                                       foraDosDias + " THEN 1 END) ForaDosDias" + anteriores;
  const Kutildb::TValoresNomeados recibos{{"CODIGOEMPRESA", Variant(empresa)},
                                          {"CODIGOFUNCCONTR", Variant(contrato)},
                                          {"DATAINICIAL", Variant(rtl::DateOf(inicio))},
                                          {"DATAINICIALFERIAS", Variant(rtl::DateOf(inicioFerias))}};
  Executar(cDiasPagos, diasPagos.c_str(), recibos, true);
  // This test comes before the sum is used, since the sum is null in this case. The earliest
  // receipt that does not fit is fetched and handed to VerificarDiasRecibo, which names it.
  if (!cDiasPagos->IsEmpty() && cDiasPagos->Fields(1).AsInteger() > 0) {
    auto errado = Kutildb::ExecutarSQL("select first 1 CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIALFERIAS, "
                                       "DIASFERIAS, DIASABONO" +
                                           anteriores + "and " + foraDosDias + " order by DATAINICIALFERIAS",
                                       recibos);
    errado->First();
    Krolsfuncoes_u::VerificarDiasRecibo(*errado);
  }
  // With no absences the formula's result is replaced: the twelfths are counted again with 0
  // absences and the a2 of the acquisition period, then multiplied by diasDireito. 12 twelfths at
  // 2.5 days give 30. It has to run before the days already paid are subtracted, or that
  // subtraction would be lost.
  if (faltas == 0)
    diasDevidos = Krolsfuncoes_u::CalcularAvosFerias(inicio, fim, contrPerAquis, diasAvoFerias, empresa, contrato,
                                                     proporcional, 0, static_cast<int>(a2), true, 0) *
                  diasDireito;
  // Days of earlier receipts of the same period come off: 30 due less 10 paid leaves 20. If more
  // was paid than is due, the next line stops at 0.
  diasDevidos -= cDiasPagos->IsEmpty() ? 0.0 : cDiasPagos->Fields(0).AsFloat();
  if (diasDevidos < 0) diasDevidos = 0;
  // Rounding comes last, so the printed days and the balance below start from the same figure.
  diasDevidos = ArredondarDiasDevidos(diasDevidos);
  RepParam("RDiasDireito", Dias(diasDevidos));

  if (FImprimeAbono)
    DiasEPeriodosComAbono(estagio);
  else
    DiasEPeriodosSemAbono(estagio);

  const double diasFerias = Col(ixDiasFerias).AsFloat();
  // The balance also takes off this receipt's own vacation and bonus days: 20 due, 15 of vacation
  // and 5 of bonus leave 0. A negative balance prints as 0.
  const double saldo = diasDevidos - diasFerias - Col(ixDiasAbono).AsFloat();
  RepParam("pDiasSaldo", Variant(saldo >= 0 ? saldo : 0.0));

  // The return date and its label are hidden when the receipt has no vacation days, as with a
  // bonus alone, or when the parameter is "0".
  const bool retorno = !(diasFerias == 0 || RepParam("pExibirDataRetorno") == "0");
  RepObjProperty("Etiqueta22", "Enabled", retorno);
  RepObjProperty("Step_1.DataRetornoFerias", "Enabled", retorno);
  // A return past the database's dates (an end on 31/12/9999) names the
  // receipt where the receipt cites it.
  if (retorno && !Col(ixDataFinalFerias).IsNull()) Krolsfuncoes_u::VerificarRetornoFerias(Ds());
  // Storing the key makes ImprimirCabecalho pass over the remaining rows of this receipt.
  FGrupo = Col(ixGrupo).AsString();

  Executar(FCurSalarioBase,
           "select SUM(ValorEvento) SalarioBase from FeriasEvento where CodigoEmpresa = :pCodigoEmpresa and "
           "CodigoFuncContr = :pCodigoFuncContr and DataInicial = :pDataInicial and DataInicialFerias = "
           ":pDataInicialFerias and CodigoEvento = :pCodigoEvento and SeqReciboFerias = 1 order by 1",
           ParametrosSalarioBase(), false);
  FSalarioBase = FCurSalarioBase->IsEmpty() ? 0.0 : FCurSalarioBase->FieldByName("SalarioBase").AsFloat();
  // Option 2 looks up the salary in force on the last vacation day: the latest start date up to
  // that day and, within it, the highest Seq. It replaces the event sum when that salary is of
  // type 5; in other cases the sum stands.
  if (RepParam("pTipoSalarioBase") == "2") {
    Executar(FCurFuncSalario,
             "select FS.CodigoEmpresa, FS.CodigoFuncContr, FS.TipoSalario, FS.ValorSal, FS.ComplSal, FS.AntecSal, "
             "FS.CodigoMotivo, FS.SalCarne from FuncSalario FS where FS.CodigoEmpresa = :CodigoEmpresa and "
             "FS.CodigoFuncContr = :CodigoFuncContr and FS.DataInicial = (select max(F2.DataInicial) from FuncSalario "
             "F2 where F2.CodigoEmpresa = FS.CodigoEmpresa and F2.CodigoFuncContr = FS.CodigoFuncContr and "
             "F2.DataInicial <= :DataFinal) and FS.Seq = (select max(F3.Seq) from FuncSalario F3 where "
             "F3.CodigoEmpresa = FS.CodigoEmpresa and F3.CodigoFuncContr = FS.CodigoFuncContr and F3.DataInicial = "
             "FS.DataInicial) order by 1, 2",
             Kutildb::TValoresNomeados{{"CodigoEmpresa", Variant(empresa)},
                                       {"CodigoFuncContr", Variant(contrato)},
                                       {"DataFinal", Variant(rtl::DateOf(fimFerias))}},
             false);
    if (!FCurFuncSalario->IsEmpty() && FCurFuncSalario->FieldByName("TipoSalario").AsInteger() == 5)
      FSalarioBase = FCurFuncSalario->FieldByName("ValorSal").AsFloat();
  }
  // The cast drops a fraction, so 1.5 absences print as 1.
  RepParam("pDiasFaltas", Variant(static_cast<int64_t>(faltas)));
  RepParam("pSalarioBase", PegarTextoSalarioBase(FSalarioBase));

  // The parameters above must be set before this section prints. The disregarded days are placed
  // between sections 8 and 9.
  RepPrintSection(8);
  ImprimirDiasDesconsiderar();
  RepPrintSection(9);
  FImprimeCabelhado = false;
}

void TkrolORReciboFerias::DiasEPeriodosComAbono(bool estagio) {
  const double diasFerias = Col(ixDiasFerias).AsFloat();
  const double diasAbono = Col(ixDiasAbono).AsFloat();
  const rtl::TDateTime inicioFerias = Col(ixDataInicialFerias).AsDateTime();
  const rtl::TDateTime fimFerias = Col(ixDataFinalFerias).AsDateTime();
  RepParam("pDiasAbono", Dias(diasAbono));
  // Without vacation days the start-date parameter carries the bonus text instead. pPeriodoFer is
  // blanked here, which works because ImprimirCabecalho sets it before this method runs.
  if (diasFerias > 0) {
    RepParam("pDiasFerias", estagio ? "Dias Recesso" : "Dias Férias");
    RepParam("RDiasFerias", Dias(diasFerias));
    RepParam("pDataInicial", rtl::DateToStr(inicioFerias));
    RepParam("pDataInicialFerias", rtl::DateToStr(inicioFerias));
    RepParam("pDataFinalFerias", rtl::DateToStr(fimFerias));
  } else {
    RepParam("RDiasFerias", "0");
    RepParam("pDataInicial", "Abono Pecuniário");
    for (const char* v : {"pDataInicialFerias", "pDataFinalFerias", "pPeriodoFer"}) RepParam(v, "");
    RepObjProperty("Etiqueta16", "Enabled", false);
  }
  // The cast means less than one whole bonus day counts as none: 0.5 takes the other branch and
  // prints "0".
  if (static_cast<int64_t>(diasAbono) > 0) {
    RepObjProperty("Etiqueta50", "Enabled", true);
    // A part day takes up a whole date, so 10.5 bonus days span 11, while 10 stays 10. The printed
    // number of days keeps its fraction.
    FDiasAbono = diasAbono == std::floor(diasAbono) ? diasAbono : std::floor(diasAbono) + 1;
    const rtl::TDateTime dataAbono = Col(ixDataAbono).AsDateTime();
    const int64_t abono = rtl::Round(FDiasAbono);
    // Each day counted from a stored date names the receipt when it passes
    // the database's dates.
    using Krolsfuncoes_u::TDiaAbono;
    RepParam("pDataAbono", FDiasAbono > 0 ? rtl::DateToStr(dataAbono) + " à " +
                                                rtl::DateToStr(Krolsfuncoes_u::DiaAbono(Ds(), TDiaAbono::FimAbono, abono))
                                          : std::string());
    if (static_cast<int64_t>(diasFerias) > 0) {
      // Dates are compared without their time. When bonus and vacation start on the same day the
      // bonus comes first, so the vacation start is moved by DiaAbono and the end stays. Otherwise
      // the start stays and DiaAbono gives an end before the bonus.
      if (rtl::DateOf(dataAbono).Val == rtl::DateOf(inicioFerias).Val) {
        const std::string inicio = rtl::FormatDateTime(
            "dd/mm/yyyy", Krolsfuncoes_u::DiaAbono(Ds(), TDiaAbono::InicioFeriasAposAbono, abono));
        RepParam("pDataInicial", inicio);
        RepParam("pDataInicialFerias", inicio);
        RepParam("pDataFinalFerias", rtl::DateToStr(fimFerias));
      } else {
        RepParam("pDataInicial", rtl::DateToStr(inicioFerias));
        RepParam("pDataInicialFerias", rtl::DateToStr(inicioFerias));
        RepParam("pDataFinalFerias",
                 rtl::DateToStr(Krolsfuncoes_u::DiaAbono(Ds(), TDiaAbono::FimFeriasAntesDoAbono, abono)));
      }
    }
  } else {
    // The bonus label and texts are cleared here, so a receipt without bonus days does not show
    // those of the one before.
    RepObjProperty("Etiqueta50", "Enabled", false);
    RepParam("pDiasAbono", "0");
    RepParam("pDataFimAbono", "");
    RepParam("pDataAbono", "");
  }
}

void TkrolORReciboFerias::DiasEPeriodosSemAbono(bool estagio) {
  const double diasFerias = Col(ixDiasFerias).AsFloat();
  const double diasAbono = Col(ixDiasAbono).AsFloat();
  // pAbono1 and pDiasAbono are written again in both branches below, so the lasting effect is on
  // the two bonus date parameters: this layout shows bonus days but no bonus dates.
  for (const char* v : {"pAbono1", "pDiasAbono", "pDataAbono", "pDataFinalAbono"}) RepParam(v, "");
  RepObjProperty("Etiqueta50", "Enabled", false);
  if (diasFerias > 0) {
    RepParam("pDataInicial", rtl::DateToStr(Col(ixDataInicialFerias).AsDateTime()));
    RepParam("pDataInicialFerias", rtl::DateToStr(Col(ixDataInicialFerias).AsDateTime()));
    RepParam("pDataFinalFerias", rtl::DateToStr(Col(ixDataFinalFerias).AsDateTime()));
    RepParam("pDiasFerias", estagio ? "Dias Recesso" : "Dias Férias");
    RepParam("RDiasFerias", Dias(diasFerias));
  }
  if (static_cast<int64_t>(diasAbono) > 0) {
    RepParam("pAbono1", "Dias Abono");
    RepParam("pDiasAbono", Dias(diasAbono));
    // A receipt of bonus days alone: the bonus text replaces the start date, and the remaining
    // period texts go blank.
    if (diasFerias == 0) {
      RepParam("RDiasFerias", "0");
      RepParam("pDataInicial", "Abono Pecuniário");
      for (const char* v : {"pDataInicialFerias", "pDataFinalFerias", "pPeriodoFer"}) RepParam(v, "");
      RepObjProperty("Etiqueta16", "Enabled", false);
    }
  } else {
    RepObjProperty("Etiqueta50", "Enabled", false);
    RepParam("pAbono1", "Dias Abono");
    RepParam("pDiasAbono", "0");
    // Neither vacation nor bonus days: the period texts are blanked and both labels are switched
    // off, until ImprimirCabecalhoRecibo enables them for the next receipt.
    if (diasFerias == 0) {
      for (const char* v : {"pDataInicial", "pDataInicialFerias", "pDataFinalFerias", "pPeriodoFer"}) RepParam(v, "");
      RepObjProperty("Etiqueta18", "Enabled", false);
      RepObjProperty("Etiqueta16", "Enabled", false);
    }
  }
}

Variant TkrolORReciboFerias::ParametrosSalarioBase() const {
  // The values are bound by position and must keep the order of the parameters in the
  // FCurSalarioBase statement: company, contract, period start, vacation start, event code. The
  // dates lose their time part to match by day.
  return rtl::VarArrayOf({Variant(Col(ixCodigoEmpresa).AsInteger()), Variant(Col(ixCodigoFuncContr).AsInteger()),
                          Variant(rtl::DateOf(Col(ixDataInicial).AsDateTime())),
                          Variant(rtl::DateOf(Col(ixDataInicialFerias).AsDateTime())), Variant(5002)});
}

std::string TkrolORReciboFerias::PegarTextoSalarioBase(double valor) const {
  // For this calculation form a fixed text is printed instead of the amount; FSalarioBase still
  // holds the number.
  if (EhFormaCalculoProfessor()) return "-- * --";
  return Krolsfuncoes_u::kFormatStr(FMascFloat, Variant(valor));
}

bool TkrolORReciboFerias::EhFormaCalculoProfessor() const {
  // FindField gives null when the dataset has no such column, and the answer is then false instead
  // of an error.
  auto* forma = Ds().FindField("FormaCalculo");
  return forma != nullptr && forma->AsInteger() == 2;
}

void TkrolORReciboFerias::ImprimirDiasDesconsiderar() {
  if (GetParams().Param("pDiaDesconsiderar").GetAsString() != "1") return;
  auto dias = Kutildb::ExecutarSQL(
      "SELECT DATA FROM RECIBOFERIASDIASDESCON WHERE CODIGOEMPRESA = :CODIGOEMPRESA AND CODIGOFUNCCONTR = "
      ":CODIGOFUNCCONTR AND DATAINICIALFERIAS = :DATAINICIALFERIAS AND SEQRECIBOFERIAS = 1 ORDER BY 1",
      rtl::VarArrayOf({Variant(Col(ixCodigoEmpresa).AsInteger()), Variant(Col(ixCodigoFuncContr).AsInteger()),
                       Variant(rtl::DateOf(Col(ixDataInicialFerias).AsDateTime()))}),
      true, true, -1, {}, nullptr, true);
  dias->First();
  // Without any day neither the heading section nor a line is printed, and FCount stays as it was.
  if (dias->Eof()) return;
  RepPrintSection(14);
  ++FCount;
  while (!dias->Eof()) {
    // Seven dates fill one line. Once the rows run out, the remaining cells are blanked so they do
    // not repeat the line above. Nine days print two lines, the second with two dates and five
    // blanks, and FCount rises by 3 with the heading.
    for (int i = 1; i <= 7; ++i) {
      const std::string nome = "DiaDesconsiderar" + std::to_string(i);
      if (!dias->Eof()) {
        GetParams().Param(nome).SetAsString(rtl::DateToStr(dias->Fields(0).AsDateTime()));
        dias->Next();
      } else {
        RepParam(nome, "");
      }
    }
    RepPrintSection(15);
    ++FCount;
  }
}
