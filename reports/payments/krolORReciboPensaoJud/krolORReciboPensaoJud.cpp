/*
 * Prints alimony receipts from the rows of the main dataset, each row pCopia times. For each copy
 * the code sets the parameters for the reason, the amount in words, the origin and the deposit,
 * then composes the captions, and only then prints section 8. The report parameters are the shared
 * state between these steps: they keep their values from one receipt to the next, so each step has
 * to overwrite or blank what it owns. The period cursor is also shared, opened on first need,
 * re-run for later rows and released at the end of the run.
 */
#include "krolORReciboPensaoJud.h"

#include "TextosPagamento.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

// Sorted by payment date because PreencherMotivo reads only the first row.
constexpr const char* kSqlPeriodo =
    "Select fpc.DataPgtoFolha,       tc.DescrTipocalc  from PeriodoCalculo pc,       FuncPerCalculo fpc,       "
    "TipoCalculo tc  where pc.CodigoEmpresa = :pCodigoEmpresa    and pc.CodigoPerCalculo = :pCodigoPerCalculo    "
    "and fpc.CodigoFuncContr = :pCodigoFuncContr    and fpc.CodigoEmpresa = pc.CodigoEmpresa    and "
    "fpc.CodigoPerCalculo = pc.CodigoPerCalculo    and pc.CodigoTipoCalc = tc.CodigoTipoCalc order by 1";

// Goes into the caption as it stands; this code does not replace the bracketed names. pOrigem and
// pMotivo must therefore be set before the section prints.
constexpr const char* kTextoPadrao =
    "Pensão Judicial Alimenticia [pOrigem] descontada [pMotivo] paga em [Step_1.DataPgto] para "
    "[Step_1.NomeFunc].";

// Maps the event structure to the origin's wording; two of the codes share "Férias". A code
// outside the list returns the value passed in, which at that point is the parameter's initial
// value.
std::string Origem(const std::string& estrut, const std::string& atual) {
  if (estrut == "97.02.01") return "Normal";
  if (estrut == "97.02.02" || estrut == "97.02.05") return "Férias";
  if (estrut == "97.02.03") return "13º Salário";
  if (estrut == "97.02.04") return "Adiantamento 13º salário";
  return atual;
}

}  // namespace

// Chooses the reason in a fixed order: a calculation period gives the description of its type,
// otherwise two non-zero dates mean a vacation receipt, and what remains is a termination.
void TkrolORReciboPensaoJud::PreencherMotivo() {
  auto& ds = *DataSetPrincipal();
  const int periodo = ds.FieldByName("CodigoPerCalculo").AsInteger();
  if (periodo != 0) {
    const Kutildb::TValoresSQL valores{Kutildb::TValoresNomeados{
        {"pCodigoEmpresa", rtl::Variant(ds.FieldByName("CodigoEmpresa").AsInteger())},
        {"pCodigoPerCalculo", rtl::Variant(periodo)},
        {"pCodigoFuncContr", rtl::Variant(ds.FieldByName("CodigoFuncContr").AsInteger())}}};
    // The first row with a period runs the statement; later ones re-run it through the same cursor
    // with their own keys.
    if (!FCursorPeriodo)
      FCursorPeriodo = Kutildb::ExecutarSQL(kSqlPeriodo, valores);
    else
      Kutildb::RefreshSQL(FCursorPeriodo, valores);
    FCursorPeriodo->First();
    RepParam("pMotivo", FCursorPeriodo->FieldByName("DescrTipoCalc").AsString());
  } else if (ds.FieldByName("DataInicial").AsDateTime() != 0 && ds.FieldByName("DataInicialFerias").AsDateTime() != 0) {
    RepParam("pMotivo", "do recibo de férias");
  } else {
    RepParam("pMotivo", " da Rescisão de Contrato");
  }
}

void TkrolORReciboPensaoJud::PreencherDeposito() {
  auto& ds = *DataSetPrincipal();
  // Only payment mode 3 has a deposit line. The blank is needed because the parameter would
  // otherwise still hold the deposit of an earlier receipt.
  if (ds.FieldByName("ModoPgto").AsInteger() != 3) {
    RepParam("pDeposito", "");
    return;
  }
  auto texto = [&](const char* campo) { return rtl::TrimLeft(ds.FieldByName(campo).AsString()); };
  std::string dep = "Depósito: Banco:          " + texto("CodigoBanco") + " " + ds.FieldByName("NomeBanco").AsString() +
                    "   Agência: " + texto("NumeroAgencia") + "  " + ds.FieldByName("NomeAgencia").AsString() +
                    "   Conta: " + texto("NumeroConta");
  // The hyphen comes only with a digit: account 5 with digit 3 ends in "5-3", without one in "5".
  if (const auto digito = texto("DigitoConta"); !digito.empty()) dep += "-" + digito;
  RepParam("pDeposito", dep);
}

// Composes the captions for the current row. It reads pOrigem back from the parameters, so it must
// run after that has been set.
void TkrolORReciboPensaoJud::PreencherTextos() {
  auto& rel = *DataSetRelatorio();
  rtl::TDateTime ref;
  // The first date present wins: vacation start, then termination, then payroll start. It supplies
  // the year, day or month named in the texts below.
  if (!rel.FieldByName("DataInicialFerias").IsNull())
    ref = rel.FieldByName("DataInicialFerias").AsDateTime();
  else if (!rel.FieldByName("Dataresc").IsNull())
    ref = rel.FieldByName("Dataresc").AsDateTime();
  else
    ref = rel.FieldByName("Datainicialfolha").AsDateTime();
  const std::string estrut = rel.FieldByName("CODIGOESTRUT").AsString();
  const std::string geral =
      "Pensão Judicial " + RepParam("pOrigem") + ", descontada em " + rel.FieldByName("DataPgto").AsString();
  // Only the exact text "2" selects this model; any other value takes the branch below.
  if (RepParam("pModelo") == "2") {
    // The structure code picks the ending. With a reference date in 2024, 97.02.03 ends in the
    // year 2024, while a code not listed, 97.02.01 included, falls through to the salary of the
    // reference month.
    std::string fim;
    if (estrut == "97.02.03")
      fim = " refente ao 13º salário do ano de " + rtl::FormatDateTime("yyyy", ref);
    else if (estrut == "97.02.04")
      fim = " refente ao Adiant. do 13º salário do ano de " + rtl::FormatDateTime("yyyy", ref);
    else if (estrut == "97.02.05")
      fim = std::string(" das ferias pagas na rescisão ") +
            (rel.FieldByName("Complementar").AsInteger() != 0 ? "Complementar" : "Normal");
    else if (estrut == "97.02.02")
      fim = " do recibo de ferias iniciada em " + rtl::FormatDateTime("dd/mm/yyyy", ref);
    else
      fim = " do salário do mês de " + rtl::FormatDateTime("mmmm \"de\" yyyy", ref);
    RepObjCaption("Etiqueta59", geral + fim);
    RepObjCaption("Etiqueta65", "Do empregado: " + rel.FieldByName("NomeFunc").AsString());
  } else {
    // Here only the two 13th salary codes get a composed sentence; the vacation codes share the
    // standard text with the rest.
    if (estrut == "97.02.03" || estrut == "97.02.04")
      RepObjCaption("Etiqueta59", geral + " refente ao 13º salário do ano de " + rtl::FormatDateTime("yyyy", ref));
    else
      RepObjCaption("Etiqueta59", kTextoPadrao);
    // Blanks the label in which the other model names the employee.
    RepObjCaption("Etiqueta65", "");
  }
}

void TkrolORReciboPensaoJud::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  // Releases the period cursor on every way out of the method, exceptions included.
  struct TLibera {
    Kutildb::TDataSetPtr& cursor;
    ~TLibera() { cursor.reset(); }
  } libera{FCursorPeriodo};
  // A text that is not a number counts as one copy.
  const int copias = rtl::StrToIntDef(RepParam("pCopia"), 1);
  // Taken from the parameter's definition, because the current value is overwritten for each
  // receipt.
  const std::string origemInicial = GetParams().Param("pOrigem").ValorInicial();
  const int total = ds.RecordCount();
  int feitos = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    // Once per row is enough: the copies share one structure code, so a known code maps to the
    // same text again and an unknown one keeps this initial value.
    RepParam("pOrigem", origemInicial);
    for (int copia = 1; copia <= copias; ++copia) {
      PreencherMotivo();
      RepParam("pValorPensao", Pagamentos::ExtensoMinusculo(ds.FieldByName("ValorPensao").AsFloat()));
      // Must precede PreencherTextos, which builds its sentence from this parameter.
      RepParam("pOrigem", Origem(ds.FieldByName("CodigoEstrut").AsString(), RepParam("pOrigem")));
      PreencherDeposito();
      PreencherTextos();
      RepPrintSection(8);
    }
    RepShowProgress(++feitos, total);
  }
}
