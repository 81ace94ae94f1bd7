/*
 * Prints acquisition periods with their vacation receipts, grouped by company, and for an open
 * period the days still due. AntesConfigurar hooks the main query's opening so that DoBeforeOpen
 * can fit the workplace join to the current selection. ImprimirInterno then walks the rows once,
 * calling Dias for the figures of each printed row before its section goes out. The running total
 * of used days and the key of the previous row live in fields shared by both, so the rows of one
 * period must come one after another.
 */
#include "krolORPeriodoAquisReciboFerias.h"

#include <algorithm>
#include <cmath>

#include "db/DataSet.h"
#include "payroll/Kperiodoaquis.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {
constexpr const char* kFormatoSaldo = "TR(11,2);AR;ED;FJD,SL,SM;MP(99.999.999.99Z,ZZ)";
// Days of an average month (365 / 12).
constexpr double kDiasMes = 30.41666667;

// Zero gives an empty text, so a row without absences or leave prints a blank column; 3 gives
// "3,00".
std::string TextoDias(double d) { return d != 0 ? rtl::FormatFloat("###0.00", d) : std::string(); }

// The workplace in force at the base date, which an establishment selection
// reads (FL.CODIGOESTAB), joined only when there is one: each key and date
// names one row, so the latest is the row with no later one by then.
const std::string kJuncaoLocal =
    " LEFT JOIN FUNCLOCAL FL ON FL.CODIGOEMPRESA = FC.CODIGOEMPRESA AND FL.CODIGOFUNCCONTR = FC.CODIGOFUNCCONTR AND "
    "FL.DATATRANSF <= CAST(:pDataEmissao AS DATE) AND NOT EXISTS (SELECT 1 FROM FUNCLOCAL X WHERE X.CODIGOEMPRESA = "
    "FL.CODIGOEMPRESA AND X.CODIGOFUNCCONTR = FL.CODIGOFUNCCONTR AND X.DATATRANSF > FL.DATATRANSF AND X.DATATRANSF <= "
    "CAST(:pDataEmissao AS DATE))";
// The join goes in right before this text, so the query's WHERE has to begin with exactly these
// words. When they are not found the statement stays without the join.
const std::string kOndeJuncaoLocal = " WHERE PA.DATAFINAL BETWEEN";
}  // namespace

// The handler captures this object, so it must be taken off the query before the object goes. A
// report without queries has no handler to remove.
TkrolORPeriodoAquisReciboFerias::~TkrolORPeriodoAquisReciboFerias() {
  if (Rep()->GetQueryCount() > 0) Rep()->GetQueries(0).BeforeOpen.Remover(this);
}

void TkrolORPeriodoAquisReciboFerias::AntesConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::AntesConfigurar(AParent);
  auto& query = Rep()->GetQueries(0);
  // The handler already on the query is read before Set puts ours there, and DoBeforeOpen calls it
  // first, so both run.
  FOnBeforeOpen = query.BeforeOpen.Get();
  query.BeforeOpen.Set(this, [this](Kpqclass::TkpqQuery* q) { DoBeforeOpen(q); });
}

void TkrolORPeriodoAquisReciboFerias::DoBeforeOpen(Kpqclass::TkpqQuery* query) {
  if (FOnBeforeOpen) FOnBeforeOpen(query);
  auto& principal = Rep()->GetQueries(0);
  // The text without the join, then with it when a selection reads it: a
  // run again keeps the text of the same selection.
  std::string sql = rtl::StringReplace(principal.GetSQL(), kJuncaoLocal, "", rtl::TReplaceFlags{rtl::rfReplaceAll});
  const auto* estab = GetParams().ParamUnCheck("pCodigoEstab");
  // A blank establishment counts as no selection and leaves the join out.
  if (estab && !rtl::Trim(estab->GetAsString()).empty())
    if (const auto onde = sql.find(kOndeJuncaoLocal); onde != std::string::npos) sql.insert(onde, kJuncaoLocal);
  principal.SetSQL(sql);
}

void TkrolORPeriodoAquisReciboFerias::ImprimirInterno() {
  std::string inicio = RepParam("pDataInicialFerias");
  std::string fim = RepParam("pDataFinalFerias");
  // These wide limits only complete the title: they replace blank values in local copies and are
  // not written back to the parameters.
  if (rtl::Trim(inicio).empty()) inicio = "01/01/1950";
  if (rtl::Trim(fim).empty()) fim = "31/12/2100";
  RepParam("pTitulo", "Períodos Aquisitivos X Recibos Férias com a Data Final entre " + inicio + " até " + fim +
                          "  Data Base: " + RepParam("pDataEmissao"));

  auto& ds = *DataSetPrincipal();
  ds.First();
  const int total = ds.RecordCount();
  // An invalid base date raises here, before a section is printed.
  FDataBase = rtl::StrToDate(rtl::Trim(RepParam("pDataEmissao")));
  // The readers are made anew for each run, so data read for an earlier run is not reused.
  FAfastamentos.emplace(Krolsfuncoes_u::EventosDeFalta());
  FTransferidas = {};
  FEmVigor = {};
  auto& fEmpresa = ds.FieldByName("CodigoEmpresa");
  auto& fContrato = ds.FieldByName("CodigoFuncContr");
  auto& fInicio = ds.FieldByName("DataInicial");
  auto& fFinal = ds.FieldByName("DataFinal");
  auto& fSit = ds.FieldByName("SitPeriodo");

  FDiasUsados = 0;
  FEmpresaAnterior = FContratoAnterior = 0;
  FInicioAnterior = 0;
  int empresaFunc = 0, contratoFunc = 0, linhas = 0, feitos = 0, empresaGrupo = 0;
  while (!ds.Eof()) {
    if (FTransferidas.Transferida(
            fEmpresa.AsString(), FEmVigor.Estab(fEmpresa.AsInteger(), fContrato.AsInteger(), FDataBase))) {
      ds.Next();
      continue;
    }
    // Dias also fills the absence and leave texts and adds to FDiasUsados. It must run once for
    // each printed row, and before the previous-row fields are updated below, because it compares
    // the row with them.
    const double saldo = Dias();
    const int diasFerias = ds.FieldByName("DiasFerias").AsInteger();
    RepParam("pDiasFerias", diasFerias != 0 ? rtl::FormatFloat("###0.00", diasFerias) : std::string());
    RepParam("pDiasSaldo", saldo != 0 ? Krolsfuncoes_u::kFormatStr(kFormatoSaldo, rtl::Variant(saldo)) : std::string());
    // A lost period shows this text even when the row has receipt dates.
    if (fSit.AsInteger() == 5)
      RepParam("RPeriodo", "Perda afast. superior a 6 meses");
    else if (!ds.FieldByName("DataInicialFerias").IsNull()) {
      // An end past the database's dates names the receipt.
      Krolsfuncoes_u::VerificarRetornoFerias(ds);
      RepParam("RPeriodo",
               ds.FieldByName("DataInicialFerias").AsString() + " a " + ds.FieldByName("DataFinalFerias").AsString());
    } else {
      RepParam("RPeriodo", "");
    }
    // Days outside what a period gives name the receipt (they would print
    // cut to the column).
    Krolsfuncoes_u::VerificarDiasRecibo(ds);

    const int empresa = fEmpresa.AsInteger();
    const int contrato = fContrato.AsInteger();
    // The company is part of the test because two companies can use the same contract number.
    const bool novo = empresa != empresaFunc || contrato != contratoFunc;
    if (novo) {
      if (empresa != empresaFunc) linhas = 0;
      empresaFunc = empresa;
      contratoFunc = contrato;
    }
    ++linhas;
    // Each company's rows under its name, closed by its own line count
    // (the caption still holds the previous company's count here).
    if (empresa != empresaGrupo) {
      if (empresaGrupo != 0) RepPrintSection(2);
      empresaGrupo = empresa;
      RepPrintSection(3);
    }
    // With base date 15/06/2026, a period that ended on 31/05/2025 gives -12 and prints "V" and
    // "12"; one that ended on 31/05/2026 gives 0 and prints "V" and "00".
    const int64_t meses = Kutil::TimeStampDiff(Kutil::tsiMonth, FDataBase, fFinal.AsDateTime());
    RepParam("pTipo", meses <= 0 ? "V" : "A");
    RepParam("pQtd", Kutil::PreencherEsquerda(std::to_string(meses <= 0 ? -meses : meses), 2, "0"));
    RepObjProperty("CodigoFuncContr", "Enabled", novo);
    RepObjProperty("NomeFunc", "Enabled", novo);
    RepPrintSection(8);
    RepObjCaption("TotPeriodos", std::to_string(linhas));

    FEmpresaAnterior = empresa;
    FContratoAnterior = contrato;
    FInicioAnterior = fInicio.AsDateTime();
    ++feitos;
    ds.Next();
    // This leaves the loop instead of the method, so the company being printed still gets its
    // closing count.
    if (RepShowProgress(feitos, total)) break;
  }
  if (empresaGrupo != 0) RepPrintSection(2);
}

double TkrolORPeriodoAquisReciboFerias::Dias() {
  auto& ds = *DataSetPrincipal();
  // Only situation 1 is calculated. Other periods show their stored counts and answer 0, which the
  // caller prints as an empty balance.
  if (ds.FieldByName("SitPeriodo").AsInteger() != 1) {
    // A closed period prints its stored counts: past a year's days they name it.
    Krolsfuncoes_u::VerificarDiasPeriodo(ds);
    RepParam("pDiasFaltas", TextoDias(ds.FieldByName("DiasFaltas").AsFloat()));
    RepParam("pDiasAfast", TextoDias(ds.FieldByName("DiasAfast").AsFloat()));
    return 0;
  }
  const int empresa = ds.FieldByName("CodigoEmpresa").AsInteger();
  const int contrato = ds.FieldByName("CodigoFuncContr").AsInteger();
  const rtl::TDateTime inicio = ds.FieldByName("DataInicial").AsDateTime();
  const rtl::TDateTime fim = ds.FieldByName("DataFinal").AsDateTime();
  // A period still running at the base date counts leave and absences only up to that date.
  const rtl::TDateTime fimContagem = fim > FDataBase ? FDataBase : fim;
  const bool porDia = rtl::Trim(ds.FieldByName("ProporcCalculoFeriasDia").AsString()) == "1";

  double afastamento = 0, servMilitar = 0, faltas = 0;
  FAfastamentos->Dias(empresa, contrato, inicio, fimContagem, afastamento, servMilitar, faltas);
  const Kcontratoemvigor::TContratoEmVigor::TSindicato sind = FEmVigor.Sindicato(empresa, contrato, FDataBase);
  const int sindicato = sind.Codigo;
  double meses = 0;
  // With a union, a period that starts on or after the base date earns nothing yet, so meses stays
  // 0. Without one, the calculation is made regardless.
  if ((sindicato > 0 && FDataBase > inicio) || sindicato <= 0) {
    const rtl::TDateTime fimAtual = Kperiodoaquis::TkPERIODOAQUIS::GetDataFinalAtual(inicio, fim, FDataBase);
    if (porDia) {
      // The + 1 counts both the first and the last day, and floor drops the time of day. From
      // 01/07/2025 to 15/06/2026 there are 350 days, or 11.51 months; at 2.5 days a month that
      // earns 28.77.
      meses = std::max(0.0, std::floor(fimAtual) - std::floor(inicio) + 1) / kDiasMes;
    } else {
      const int contr = sindicato > 0 ? sind.ContrPerAquis : 1;
      const int diasAvo = sindicato > 0 ? sind.DiasAvoFerias : 15;
      meses = Krolsfuncoes_u::CalcularAvosFerias(inicio, fimAtual, contr, diasAvo, empresa, contrato, false, 0,
                                                 static_cast<int>(servMilitar), true, 0);
    }
  }
  double direito = 0;
  int divisor = 0, multiplicador = 0;
  Krolsfuncoes_u::DiasDirFerias(empresa, contrato, faltas, inicio, direito, divisor, multiplicador);
  double ganhos = 0;
  if (multiplicador > 0)
    ganhos = meses * multiplicador * direito / divisor;
  else if (direito > 0)
    ganhos = meses * direito;
  if (ganhos > multiplicador) ganhos = multiplicador;

  // Used days add up only within one period, known by company, contract and start date; another
  // key starts again from zero.
  if (empresa != FEmpresaAnterior || contrato != FContratoAnterior || inicio != FInicioAnterior) FDiasUsados = 0;
  const double usados = ds.FieldByName("DiasAbono").AsFloat() + ds.FieldByName("DiasFerias").AsFloat();
  // With 30 days earned, a first receipt of 10 leaves 30 - (0 + 10) = 20 and a second of 20 leaves
  // 30 - (10 + 20) = 0. DiasAbono counts as used too, so a single receipt of 30 plus 10 gives -10.
  const double saldo = ganhos - (FDiasUsados + usados);
  FDiasUsados += usados;
  RepParam("pDiasFaltas", TextoDias(faltas));
  RepParam("pDiasAfast", TextoDias(afastamento));
  return saldo;
}
