/*
 * Works out the averages of variable pay (hours or amounts) that a vacation, a payroll or a
 * termination pays for one contract, and keeps the month by month working behind them. Executar
 * reads the calculation's events, the averaging set-up and the source events' monthly figures into
 * maps, then builds one candidate average per source, class type and option, and marks the best as
 * used. The results go into FEventoMediaCalculo, rebuilt on each run, under the key ChaveMedia
 * gives. The caller sets the input members before Executar, as they decide which tables are read
 * and where the windows end.
 */
#include "payroll/Krolconsultamedia.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace Krolconsultamedia {

using rtl::TDateTime;

namespace {

const char* const kMascaraValor = "#,##0.00";

std::string TextoDinheiro(double v) { return rtl::FormatFloat(kMascaraValor, v); }

// Dropping the day and the time gives one exact number per month. The maps below are keyed by that
// number as a double, so a month that skips this step would not be found.
TDateTime InicioMes(TDateTime d) { return rtl::StartOfTheMonth(rtl::DateOf(d)); }

// Accepts spaces around the number and raises on anything else, an empty text included; oQue only
// names the code in the message.
int CodigoTexto(const std::string& texto, const char* oQue) {
  int v = 0;
  if (!rtl::TryStrToInt(rtl::Trim(texto), v))
    throw rtl::Exception(std::string("Código de ") + oQue + " inválido para o cálculo de médias: \"" + texto +
                         "\"");
  return v;
}

// The kinds are told apart in three groups: 60 and 61 are terminations, 50 is a vacation, and any
// other number is read as a payroll period.
bool EhRescisao(int tipoCalculo) { return tipoCalculo == 60 || tipoCalculo == 61; }

// A source event of an averaged event (EVENTOMEDIA).
struct TFonte {
  int Evento = 0;
  // Decides which figure of a month is averaged: the reference in minutes when true, the amount
  // when false.
  bool Horas = false;
  // Added to the hour value of an hours source: 50 on an hour of 10.00 gives 15.00. Amount sources
  // do not use it.
  double Percentual = 0;
  int Indice = 0;  // 0: no correction
  std::string DescrIndice;
};

struct TOpcao {
  int Meses = 0;
  // With 2 the sum is divided by the months that hold a value; any other number divides by the
  // window.
  int TipoDivisor = 1;
};

struct TEventoCalculo {
  std::string Descr;
  int Proced = 0;
  double Valor = 0;
  double Refer = 0;
};

// A column of the listed months: a competence, or the termination's own.
struct TColuna {
  TDateTime Competencia;  // first day of the month it stands for
  TDateTime Data;         // printed date (the termination date for its column)
  // 1 is a payroll month, read from the monthly maps; 0 is the termination's own column, filled
  // from the calculation itself.
  int Tipo = 1;
};

double Campo(Db::TkClientDataSet& ds, const char* nome) { return ds.FieldByName(nome).AsFloat(); }

// The result is placed straight after "from" and followed by the alias X, so it has to be a table
// name or a query in parentheses with the same columns.
std::string TabelaRescisao(bool simulados) {
  if (!simulados) return "RESCISAOEVENTO";
  // One flag stands for both simulated and reinstated data; a contract has
  // rows in one of the two tables.
  return "(select CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, VALOREVENTO "
         "from RESCISAOEVENTOSIMUL union all "
         "select CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, VALOREVENTO "
         "from RESCISAOEVENTOREINT)";
}

}  // namespace

// ---- months and results ------------------------------------------------------

std::string TkMediaCompetencia::TextoValor(std::string_view horaCent, bool arredonda) const {
  return Krolsfuncoes_u::GetValueFormatted(ValorOriginal, 1, 1, horaCent, arredonda);
}

std::string TkMediaCompetencia::TextoValorCorrigido(std::string_view horaCent, bool arredonda) const {
  return Krolsfuncoes_u::GetValueFormatted(ValorCorrigido, 1, 1, horaCent, arredonda);
}

// The hour format and rounding arguments are ignored here, because this kind of month holds money
// and not minutes.
std::string TkMediaCompetenciaValor::TextoValor(std::string_view, bool) const {
  return TextoDinheiro(ValorOriginal);
}

std::string TkMediaCompetenciaValor::TextoValorCorrigido(std::string_view, bool) const {
  return TextoDinheiro(ValorCorrigido);
}

// An hours average shows its working. With Media at 600 minutes and an hour of 15.00, the parts
// are the ten hours, 15.00 and the product 150.00; an amount average shows the final value only.
std::string TkResultadoMedia::Texto() const {
  if (!Horas) return "Média " + TextoDinheiro(Valor);
  return "Média " + Krolsfuncoes_u::FormatTime(Media, HoraCent) + " h x " + TextoDinheiro(ValorHora) + " = " +
         TextoDinheiro(Valor);
}

std::string GetTipoMediaHoraExtFMT(const TkMediaCalculo& opcao) {
  return std::string(opcao.MediaHoras() ? "Média de Horas" : "Média de Valores") + " (" +
         std::to_string(opcao.Meses) + " meses)";
}

// ---- key -----------------------------------------------------------------------

bool TKeyMediaComparer::Equals(const TKeyMedia& a, const TKeyMedia& b) const {
  return a.CodigoEmpresa == b.CodigoEmpresa && a.CodigoFuncContr == b.CodigoFuncContr &&
         a.CodigoEvento == b.CodigoEvento;
}

// Equal keys have equal event codes, so they hash alike as a hash needs. Keys of different
// contracts with the same event share a hash, and Equals tells them apart.
int TKeyMediaComparer::GetHashCode(const TKeyMedia& chave) const { return chave.CodigoEvento; }

// The number returned is the key's hash, that is, the event code; company and contract do not
// alter it. It identifies a list only within the results of a single contract, which is what one
// run of Executar holds.
int ChaveMedia(int codigoEmpresa, int codigoFuncContr, int codigoEvento) {
  TKeyMediaComparer k;
  k.SetCodigoEmpresa(codigoEmpresa);
  k.SetCodigoFuncContr(codigoFuncContr);
  k.SetCodigoEvento(codigoEvento);
  return k.GetHashCode(k.RetornaRecordChave());
}

// ---- date helpers -----------------------------------------------------------------

bool FaixaCompetencias(int modo, TDateTime inicio, TDateTime fim, TDateTime& compInicial,
                       TDateTime& compFinal) {
  const TDateTime s = rtl::DateOf(inicio), e = rtl::DateOf(fim);
  const bool fimDeMes = rtl::DayOf(e) == rtl::DaysInMonth(e);
  // The last month the range covers to its end: a range ending on 31/03 gives March, one ending on
  // 30/03 gives February.
  const TDateTime fimModo3 = fimDeMes ? InicioMes(e) : InicioMes(rtl::IncMonth(e, -1));
  switch (modo) {
    case 2:
      compInicial = s;
      compFinal = e;
      return true;
    case 3:
      compInicial = InicioMes(s);
      compFinal = fimModo3;
      return true;
    case 4:
      // A start after day 1 moves to the next month, so 10/03 gives 01/04, while the month of the
      // end counts even when it is partial.
      compInicial = rtl::DayOf(s) == 1 ? s : InicioMes(rtl::IncMonth(s, 1));
      compFinal = InicioMes(e);
      return true;
    case 5:
      // Day 16 decides which of the two broken months counts, so that a year keeps twelve
      // competences. From 16/03/2023 to 15/03/2024 the range is April 2023 to March 2024; from
      // 15/03/2023 to 14/03/2024 it is March 2023 to February 2024.
      if (rtl::DayOf(s) >= 16) {
        compInicial = InicioMes(rtl::IncMonth(s, 1));
        compFinal = InicioMes(e);
      } else {
        compInicial = InicioMes(s);
        compFinal = fimModo3;
      }
      return true;
    default:
      // An unknown mode leaves both output dates as they were, so the caller has to test the
      // result before using them.
      return false;
  }
}

namespace {

// The longest window of any event's options, or padrao when there is no option with a positive
// number of months.
int MaiorJanela(int padrao) {
  auto ds = Kutildb::ExecutarSQL("select max(MESES) MESES from EVENTOMEDIAOPCAO");
  const int meses = ds->FieldByName("MESES").AsInteger();
  return meses > 0 ? meses : padrao;
}

}  // namespace

// Gives the first day that the averages of a termination look at. With a longest window of 12 and
// a termination on 20/08/2024 the window opens on 01/09/2023; an admission on 10/01/2024 is later,
// so that date is returned and flag is set. A dataAdm of 0 makes the method read the admission
// from the contract.
TDateTime CalcularDataInicialRescisao(int codigoEmpresa, int codigoFuncContr, TDateTime dataResc,
                                      TDateTime dataAdm, bool& flag) {
  if (dataAdm == 0) {
    auto ds = Kutildb::ExecutarSQL(
        "select DATAADM from FUNCCONTRATO where CODIGOEMPRESA = :pCodigoEmpresa and CODIGOFUNCCONTR = "
        ":pCodigoFuncContr",
        Kutildb::TValoresNomeados{{"pCodigoEmpresa", codigoEmpresa}, {"pCodigoFuncContr", codigoFuncContr}});
    dataAdm = ds->FieldByName("DATAADM").AsDateTime();
  }
  // The window counts the termination month itself.
  const TDateTime inicio = InicioMes(rtl::IncMonth(InicioMes(dataResc), -(MaiorJanela(12) - 1)));
  flag = rtl::DateOf(dataAdm) > inicio;
  return flag ? rtl::DateOf(dataAdm) : inicio;
}

// ---- the engine ---------------------------------------------------------------------

TrolOConsultaMedia::TrolOConsultaMedia(Kaviso::TkAviso* avisos) : FAvisos(avisos) {}
TrolOConsultaMedia::~TrolOConsultaMedia() = default;

void TrolOConsultaMedia::Executar() {
  // Created before the first check, so a run that returns early leaves an empty result and not the
  // lists of the run before.
  FEventoMediaCalculo = std::make_unique<TkEventoMediaCalculo>();
  const int empresa = CodigoTexto(CodigoEmpresa, "empresa");
  const int contrato = CodigoTexto(CodigoFuncContr, "contrato");
  const Kutildb::TValoresNomeados chave{{"pCodigoEmpresa", empresa}, {"pCodigoFuncContr", contrato}};
  const bool rescisao = EhRescisao(TipoCalculo);

  // The contract: its start and its hour value.
  auto cContrato = Kutildb::ExecutarSQL(
      "select DATAADM, VALORSAL, TIPOSAL, HORASMES from FUNCCONTRATO "
      "where CODIGOEMPRESA = :pCodigoEmpresa and CODIGOFUNCCONTR = :pCodigoFuncContr",
      chave);
  if (cContrato->IsEmpty()) return;
  TDateTime inicioContrato = rtl::DateOf(cContrato->FieldByName("DATAADM").AsDateTime());
  // A termination may start its averages later than the admission; months before this date are
  // then neither read nor listed. An earlier DataInicial has no effect.
  if (rescisao && DataInicial > inicioContrato) inicioContrato = rtl::DateOf(DataInicial);
  double valorHora = ValorHoraInformado;
  // An hour value given by the caller wins. Otherwise a salary of type 2 is already per hour, and
  // other types are divided by the month's hours: 2200.00 over 220 hours gives 10.00.
  if (valorHora <= 0)
    valorHora = cContrato->FieldByName("TIPOSAL").AsInteger() == 2
                    ? Campo(*cContrato, "VALORSAL")
                    : Kutil::Dividir(Campo(*cContrato, "VALORSAL"), Campo(*cContrato, "HORASMES"));

  auto cHora = Kutildb::ExecutarSQL(
      "select HORACENT from EMPRESAREFEREVENTO where CODIGOEMPRESA = :pCodigoEmpresa", empresa);
  // Affects only how hours are written in the results, not the amounts; a company without a row
  // counts as not set.
  const bool horaCent = !cHora->IsEmpty() && rtl::Trim(cHora->FieldByName("HORACENT").AsString()) == "1";

  // The events of the calculation (the averaged ones, and in a termination
  // also the values of its own column).
  std::string sqlCalculo;
  // Starts with the contract's key and gains just the markers of the branch taken below. The
  // vacation receipt query and the teacher rows query reuse this same list, so a marker added or
  // renamed in a branch must agree with those statements too.
  Kutildb::TValoresNomeados valores = chave;
  const std::string somas =
      "select X.CODIGOEVENTO, E.DESCREVENTO, E.CODIGOPROCED, sum(X.VALOREVENTO) VALOREVENTO, "
      "sum(X.REFEREVENTO) REFEREVENTO from ";
  const std::string contratoX =
      " where X.CODIGOEMPRESA = :pCodigoEmpresa and X.CODIGOFUNCCONTR = :pCodigoFuncContr";
  if (rescisao) {
    sqlCalculo = somas + TabelaRescisao(DadosSimulados) +
                 " X join EVENTO E on E.CODIGOEVENTO = X.CODIGOEVENTO" + contratoX +
                 " and X.COMPLEMENTAR = :pComplementar";
    valores.emplace_back("pComplementar", static_cast<int>(Complementar));
  } else if (TipoCalculo == 50) {
    sqlCalculo = somas + "FERIASEVENTO X join EVENTO E on E.CODIGOEVENTO = X.CODIGOEVENTO" + contratoX +
                 " and X.DATAINICIALFERIAS = :pDataInicial";
    valores.emplace_back("pDataInicial", rtl::Variant(rtl::DateOf(DataInicial)));
  } else {
    sqlCalculo = somas + "CALCULOEVENTO X join EVENTO E on E.CODIGOEVENTO = X.CODIGOEVENTO" + contratoX +
                 " and X.CODIGOPERCALCULO = :pCodigoPerCalculo and X.COMPLEMENTAR = :pComplementar";
    valores.emplace_back("pCodigoPerCalculo", CodigoPerCalculo);
    valores.emplace_back("pComplementar", static_cast<int>(Complementar));
  }
  sqlCalculo += " group by 1, 2, 3 order by 1";
  // Holds averaged events and source events alike: the termination's own column later looks up its
  // sources here. Being ordered by event code, it also sets the order in which the averages are
  // built.
  std::map<int, TEventoCalculo> calculo;
  for (auto ds = Kutildb::ExecutarSQL(sqlCalculo, valores); !ds->Eof(); ds->Next())
    calculo[ds->FieldByName("CODIGOEVENTO").AsInteger()] = {
        rtl::TrimRight(ds->FieldByName("DESCREVENTO").AsString()),
        ds->FieldByName("CODIGOPROCED").AsInteger(), Campo(*ds, "VALOREVENTO"), Campo(*ds, "REFEREVENTO")};

  // Set-up of the averaged events.
  std::map<int, std::vector<TFonte>> fontes;
  // An averaged event may have several sources, each averaged separately. The left join keeps the
  // sources without a correction index.
  for (auto ds = Kutildb::ExecutarSQL(
           "select M.CODIGOEVENTO, M.CODIGOEVENTOBASE, M.TIPOMEDIA, M.PERCENTUAL, M.CODIGOINDICE, "
           "I.DESCRINDICE "
           "from EVENTOMEDIA M left join INDICECORRECAO I on I.CODIGOINDICE = M.CODIGOINDICE order by 1, 2");
       !ds->Eof(); ds->Next())
    fontes[ds->FieldByName("CODIGOEVENTO").AsInteger()].push_back(
        {ds->FieldByName("CODIGOEVENTOBASE").AsInteger(),
         rtl::Trim(ds->FieldByName("TIPOMEDIA").AsString()) == "H", Campo(*ds, "PERCENTUAL"),
         ds->FieldByName("CODIGOINDICE").AsInteger(),
         rtl::TrimRight(ds->FieldByName("DESCRINDICE").AsString())});
  std::map<int, std::vector<TOpcao>> opcoes;
  // The order matters for ties: the choice of the best option keeps the first of equal values, so
  // the longest window wins, then the lowest divisor type.
  for (auto ds = Kutildb::ExecutarSQL(
           "select CODIGOEVENTO, MESES, TIPODIVISOR from EVENTOMEDIAOPCAO where MESES > 0 "
           "order by CODIGOEVENTO, MESES desc, TIPODIVISOR");
       !ds->Eof(); ds->Next())
    opcoes[ds->FieldByName("CODIGOEVENTO").AsInteger()].push_back(
        {ds->FieldByName("MESES").AsInteger(), ds->FieldByName("TIPODIVISOR").AsInteger()});

  std::vector<int> medias;
  for (const auto& [evento, ev] : calculo) {
    // An event of the calculation is averaged only when its procedure is one of the averaging ones
    // and it has sources set up; the others are passed over without a notice.
    if (std::find(std::begin(kProcedimentosMedia), std::end(kProcedimentosMedia), ev.Proced) ==
            std::end(kProcedimentosMedia) ||
        !fontes.contains(evento))
      continue;
    if (!opcoes.contains(evento)) {
      if (FAvisos)
        FAvisos->AddInconsistencia(
            "Evento de média sem opções de cálculo: " + std::to_string(evento) + " - " + ev.Descr, empresa,
            contrato);
      continue;
    }
    medias.push_back(evento);
  }
  if (medias.empty()) return;

  // The months counts the contract's union excludes per averaged event
  // (SINDEXCECAOMEDIADET), by its union at the calculation's date.
  std::map<int, std::set<int>> mesesExcluidos;
  {
    Kutildb::TValoresNomeados v = chave;
    // A termination looks at the union in force on its end date, the other kinds at their start
    // date, or at the competence when no start date is given.
    const TDateTime data = rescisao ? DataFinal : DataInicial != 0 ? DataInicial : Competencia;
    v.emplace_back("pData", rtl::Variant(rtl::DateOf(data)));
    for (auto ds = Kutildb::ExecutarSQL(
             "select X.CODIGOEVENTO, X.MESESMEDIA from SINDEXCECAOMEDIADET X join FUNCSINDICATO S on "
             "S.CODIGOSIND = X.CODIGOSIND where S.CODIGOEMPRESA = :pCodigoEmpresa and S.CODIGOFUNCCONTR = "
             ":pCodigoFuncContr and S.DATAINICIAL = (select max(S2.DATAINICIAL) from FUNCSINDICATO S2 where "
             "S2.CODIGOEMPRESA = S.CODIGOEMPRESA and S2.CODIGOFUNCCONTR = S.CODIGOFUNCCONTR and S2.DATAINICIAL <= "
             ":pData)",
             v);
         !ds->Eof(); ds->Next())
      mesesExcluidos[ds->FieldByName("CODIGOEVENTO").AsInteger()].insert(ds->FieldByName("MESESMEDIA").AsInteger());
  }

  // The widest window among the averaged events, so that one read of the monthly figures serves
  // them all.
  int maiorJanela = 0;
  for (int evento : medias)
    for (const auto& o : opcoes[evento]) maiorJanela = std::max(maiorJanela, o.Meses);

  // The reference month and the window's end: the months of an option of m
  // months are those from IncMonth(fimJanela, 1 - m) on.
  TDateTime fimJanela;  // the last month of every window
  TDateTime dataPerAquis;
  TDateTime inicioFaixa;  // vacations: the acquisition period's first competence
  bool temFaixa = false;
  const TDateTime referencia =
      InicioMes(Competencia != 0 ? Competencia : (rescisao ? DataFinal : DataInicial));
  if (rescisao) {
    fimJanela = referencia;  // stood for by the termination's own column
  } else {
    // Outside a termination the reference month is still open and stays out: for June 2024 an
    // option of 12 months covers June 2023 to May 2024.
    fimJanela = rtl::IncMonth(referencia, -1);
    if (TipoCalculo == 50) {
      auto ds = Kutildb::ExecutarSQL(
          "select R.DATAINICIAL, P.DATAFINAL from RECIBOFERIAS R join PERIODOAQUIS P "
          "on P.CODIGOEMPRESA = R.CODIGOEMPRESA and P.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR "
          "and P.DATAINICIAL = R.DATAINICIAL "
          "where R.CODIGOEMPRESA = :pCodigoEmpresa and R.CODIGOFUNCCONTR = :pCodigoFuncContr "
          "and R.DATAINICIALFERIAS = :pDataInicial order by R.DATAINICIAL desc",
          valores);
      TDateTime fimFaixa;
      if (!ds->IsEmpty())
        Krolsfuncoes_u::VerificarJanelaMedias(empresa, contrato, ds->FieldByName("DATAFINAL").AsDateTime(),
                                              maiorJanela);
      // Mode 5 turns the acquisition period into whole competences. The query puts the latest
      // period first, so that one is used when the vacation has more than one receipt row.
      if (!ds->IsEmpty() &&
          FaixaCompetencias(5, ds->FieldByName("DATAINICIAL").AsDateTime(),
                            ds->FieldByName("DATAFINAL").AsDateTime(), inicioFaixa, fimFaixa)) {
        temFaixa = true;
        dataPerAquis = rtl::DateOf(ds->FieldByName("DATAINICIAL").AsDateTime());
        // The acquisition period may end after the vacation begins, so the earlier of the two ends
        // is kept and no month from the reference on enters the average.
        fimJanela = std::min<double>(fimFaixa, fimJanela);
      }
    }
  }
  // Uses fimJanela and the acquisition range by reference, so it may be called only after both are
  // settled. The 1 makes the last month count: an end in May 2024 and 3 months give March 2024. In
  // a vacation the start does not go before the acquisition period.
  auto inicioOpcao = [&](int meses) -> TDateTime {
    TDateTime inicio = rtl::IncMonth(fimJanela, 1 - meses);
    if (temFaixa && inicio < inicioFaixa) inicio = inicioFaixa;
    return inicio;
  };

  // The monthly values of the source events over the widest window.
  const TDateTime primeiroMes = std::max<double>(inicioOpcao(maiorJanela), InicioMes(inicioContrato));
  std::map<std::pair<int, double>, std::pair<double, double>> mensal;  // (event, month) -> (value, minutes)
  {
    Kutildb::TValoresNomeados v = chave;
    v.emplace_back("pCompetInicial", rtl::Variant(primeiroMes));
    // In a termination this range includes the termination month, but its column takes the figures
    // of the termination itself and not those read here.
    v.emplace_back("pCompetFinal", rtl::Variant(fimJanela));
    // Only periods of kind 1 are summed, so vacation or termination periods of the same competence
    // do not enter the monthly figures.
    for (auto ds = Kutildb::ExecutarSQL(
             "select CE.CODIGOEVENTO, PC.COMPET, sum(CE.VALOREVENTO) VALOREVENTO, sum(CE.REFEREVENTO) "
             "REFEREVENTO "
             "from CALCULOEVENTO CE join PERIODOCALCULO PC on PC.CODIGOEMPRESA = CE.CODIGOEMPRESA "
             "and PC.CODIGOPERCALCULO = CE.CODIGOPERCALCULO "
             "where CE.CODIGOEMPRESA = :pCodigoEmpresa and CE.CODIGOFUNCCONTR = :pCodigoFuncContr "
             "and PC.CODIGOTIPOCALC = 1 and PC.COMPET between :pCompetInicial and :pCompetFinal "
             "and CE.CODIGOEVENTO in (select M.CODIGOEVENTOBASE from EVENTOMEDIA M) "
             "group by 1, 2 order by 1, 2",
             v);
         !ds->Eof(); ds->Next())
      mensal[{ds->FieldByName("CODIGOEVENTO").AsInteger(),
              InicioMes(ds->FieldByName("COMPET").AsDateTime())}] = {Campo(*ds, "VALOREVENTO"),
                                                                     Campo(*ds, "REFEREVENTO")};
  }
  // A month without a factor here keeps its original value when the columns are filled.
  std::map<std::pair<int, double>, double> fatores;  // (index, month) -> factor
  {
    for (auto ds =
             Kutildb::ExecutarSQL("select CODIGOINDICE, COMPET, FATOR from INDICECORRECAOFATOR "
                                  "where COMPET between :pCompetInicial and :pCompetFinal",
                                  Kutildb::TValoresNomeados{{"pCompetInicial", rtl::Variant(primeiroMes)},
                                                            {"pCompetFinal", rtl::Variant(fimJanela)}});
         !ds->Eof(); ds->Next())
      fatores[{ds->FieldByName("CODIGOINDICE").AsInteger(),
               InicioMes(ds->FieldByName("COMPET").AsDateTime())}] = Campo(*ds, "FATOR");
  }

  // Teacher rows (CALCULOPROF) of the source events in the window's months:
  // a source event with such rows is averaged per class type.
  std::map<std::tuple<int, int, double>, std::pair<double, double>> mensalProf;  // (event, type, month)
  std::map<int, std::set<int>> tiposFonte;                                       // event -> class types
  {
    Kutildb::TValoresNomeados v = chave;
    v.emplace_back("pCompetInicial", rtl::Variant(primeiroMes));
    v.emplace_back("pCompetFinal", rtl::Variant(fimJanela));
    for (auto ds = Kutildb::ExecutarSQL(
             "select CP.CODIGOEVENTO, CP.CODIGOPROFTIPOAULA, PC.COMPET, sum(CP.VALOREVENTO) VALOREVENTO, "
             "sum(CP.REFEREVENTO) REFEREVENTO "
             "from CALCULOPROF CP join PERIODOCALCULO PC on PC.CODIGOEMPRESA = CP.CODIGOEMPRESA "
             "and PC.CODIGOPERCALCULO = CP.CODIGOPERCALCULO "
             "where CP.CODIGOEMPRESA = :pCodigoEmpresa and CP.CODIGOFUNCCONTR = :pCodigoFuncContr "
             "and PC.CODIGOTIPOCALC = 1 and PC.COMPET between :pCompetInicial and :pCompetFinal "
             "and CP.CODIGOEVENTO in (select M.CODIGOEVENTOBASE from EVENTOMEDIA M) "
             "group by 1, 2, 3 order by 1, 2, 3",
             v);
         !ds->Eof(); ds->Next()) {
      const int ev = ds->FieldByName("CODIGOEVENTO").AsInteger();
      const int tipo = ds->FieldByName("CODIGOPROFTIPOAULA").AsInteger();
      // Type 0 stands for the contract's own months in the loop further down, so a row without a
      // positive type must not be taken as a class type.
      if (tipo <= 0) continue;
      tiposFonte[ev].insert(tipo);
      mensalProf[{ev, tipo, InicioMes(ds->FieldByName("COMPET").AsDateTime()).Val}] = {
          Campo(*ds, "VALOREVENTO"), Campo(*ds, "REFEREVENTO")};
    }
  }
  // The class types' hour values in force at the calculation, and the
  // calculation's own teacher values (event, type) -> (value, reference).
  std::map<int, double> valorAula;
  std::map<std::pair<int, int>, std::pair<double, double>> calculoProf;
  if (!tiposFonte.empty()) {
    Kutildb::TValoresNomeados v = chave;
    v.emplace_back("pData", rtl::Variant(rtl::DateOf(rescisao ? DataFinal : DataInicial)));
    // Each class type is resolved separately, with its latest row not after the calculation's
    // date; types may have changed value on different days.
    for (auto ds = Kutildb::ExecutarSQL(
             "select S.CODIGOPROFTIPOAULA, S.VALORAULA from FUNCSALARIOPROF S "
             "where S.CODIGOEMPRESA = :pCodigoEmpresa and S.CODIGOFUNCCONTR = :pCodigoFuncContr "
             "and S.DATAINICIAL = (select max(S2.DATAINICIAL) from FUNCSALARIOPROF S2 "
             "where S2.CODIGOEMPRESA = S.CODIGOEMPRESA and S2.CODIGOFUNCCONTR = S.CODIGOFUNCCONTR "
             "and S2.CODIGOPROFTIPOAULA = S.CODIGOPROFTIPOAULA and S2.DATAINICIAL <= :pData)",
             v);
         !ds->Eof(); ds->Next())
      valorAula[ds->FieldByName("CODIGOPROFTIPOAULA").AsInteger()] = Campo(*ds, "VALORAULA");
    // Which teacher rows are the calculation's: a vacation's by its start, a
    // termination's by the termination periods (kind 4) and complement, a
    // payroll's by its period.
    std::string onde;
    if (rescisao)
      onde =
          "CP.COMPLEMENTAR = :pComplementar and CP.CODIGOPERCALCULO in (select P.CODIGOPERCALCULO from "
          "PERIODOCALCULO P where P.CODIGOEMPRESA = CP.CODIGOEMPRESA and P.CODIGOTIPOCALC = 4)";
    else if (TipoCalculo == 50)
      onde = "CP.DATAINICIALFERIAS = :pDataInicial";
    else
      onde = "CP.CODIGOPERCALCULO = :pCodigoPerCalculo and CP.COMPLEMENTAR = :pComplementar";
    // Serves two uses: the averaged event's own amount per class type, and the source events'
    // figures for the termination's column.
    for (auto ds = Kutildb::ExecutarSQL(
             "select CP.CODIGOEVENTO, CP.CODIGOPROFTIPOAULA, sum(CP.VALOREVENTO) VALOREVENTO, "
             "sum(CP.REFEREVENTO) REFEREVENTO from CALCULOPROF CP "
             "where CP.CODIGOEMPRESA = :pCodigoEmpresa and CP.CODIGOFUNCCONTR = :pCodigoFuncContr and " +
                 onde + " group by 1, 2",
             valores);
         !ds->Eof(); ds->Next())
      calculoProf[{ds->FieldByName("CODIGOEVENTO").AsInteger(),
                   ds->FieldByName("CODIGOPROFTIPOAULA").AsInteger()}] = {Campo(*ds, "VALOREVENTO"),
                                                                          Campo(*ds, "REFEREVENTO")};
  }

  for (int evento : medias) {
    const TEventoCalculo& ev = calculo[evento];
    const auto& opcoesEvento = opcoes[evento];
    int janela = 0;
    for (const auto& o : opcoesEvento) janela = std::max(janela, o.Meses);

    // The columns every option of the event lists.
    std::vector<TColuna> colunas;
    const TDateTime primeira = std::max<double>(inicioOpcao(janela), InicioMes(inicioContrato));
    const TDateTime ultimaMensal = rescisao ? rtl::IncMonth(fimJanela, -1) : fimJanela;
    // Runs no times when the contract starts in the termination's month, which leaves only the
    // termination's column. A termination in August 2024 with 12 months lists September 2023 to
    // July 2024 here, and its own column makes the twelfth.
    for (TDateTime m = primeira; m <= ultimaMensal; m = rtl::IncMonth(m, 1)) colunas.push_back({m, m, 1});
    if (rescisao) colunas.push_back({fimJanela, rtl::DateOf(DataFinal), 0});

    TkListaMediaCalculo lista;
    for (const TFonte& fonte : fontes[evento]) {
      // Class type 0: the contract's own months; else one set of options per
      // class type with teacher rows of the source event.
      std::vector<int> tipos{0};
      // Once a source has teacher rows in the window, its class types replace type 0, so the
      // contract's general months are not averaged for it as well.
      if (auto t = tiposFonte.find(fonte.Evento); t != tiposFonte.end())
        tipos.assign(t->second.begin(), t->second.end());
      for (const int tipo : tipos) {
        // A class type with no hour value in force gives 0 here, and its hours average is then
        // worth 0.
        const double valorHoraBase = tipo == 0 ? valorHora : valorAula[tipo];
        // Rounded to cents before it multiplies the hours, so the printed hour value is the one
        // the amount was made from. Amount sources keep 0.
        const double valorHoraMedia =
            fonte.Horas ? Kutil::RoundValor(valorHoraBase * (1 + fonte.Percentual / 100), 2) : 0;
        // Marks where this source and class type begin in the shared list, so that the choice of
        // the best option compares only their own candidates.
        const size_t primeiraDaFonte = lista.size();
        for (const TOpcao& opcao : opcoesEvento) {
          auto m = std::make_unique<TkMediaCalculo>();
          m->Meses = opcao.Meses;
          m->Evento = fonte.Evento;
          m->CodigoEvento = evento;
          m->DescrEvento = ev.Descr;
          m->DataPerAquis = dataPerAquis;
          m->ValorEventoTotal = ev.Valor;
          m->ValorEventoTipoAula = tipo == 0 ? ev.Valor : calculoProf[{evento, tipo}].first;
          m->CodigoProfTipoAula = tipo;
          m->ValorHoraMedia = valorHoraMedia;
          // Only amounts are corrected by an index; hours are already paid at the current hour
          // value.
          const bool corrige = !fonte.Horas && fonte.Indice != 0;
          m->TituloFator = corrige ? fonte.DescrIndice : "";
          m->TituloC9 = "Início";
          m->TituloC10 = "Fim";
          m->TituloC11 = "Meses";
          m->TituloC12 = corrige ? "Corrigido" : "null";
          m->TituloC13 = "Contagem";
          m->TituloC14 = "Divisor";

          const TDateTime inicio = inicioOpcao(opcao.Meses);
          // Counts the listed months inside this option's window, with or without a value; months
          // before the contract's start are not listed and so do not count.
          int naJanela = 0;
          double soma = 0;
          for (const TColuna& c : colunas) {
            std::unique_ptr<TkMediaCompetencia> comp;
            if (fonte.Horas)
              comp = std::make_unique<TkMediaCompetencia>();
            else
              comp = std::make_unique<TkMediaCompetenciaValor>();
            comp->TipoCompetencia = c.Tipo;
            comp->Competencia = c.Data;
            double valor = 0;
            // Picks the figure by class type and by kind of column: the calculation's maps for the
            // termination's own column, the monthly maps for the rest. A month with no row stays
            // at 0 and is still listed.
            if (tipo > 0) {
              if (c.Tipo == 0) {
                auto it = calculoProf.find({fonte.Evento, tipo});
                if (it != calculoProf.end()) valor = fonte.Horas ? it->second.second : it->second.first;
              } else {
                auto it = mensalProf.find({fonte.Evento, tipo, c.Competencia.Val});
                if (it != mensalProf.end()) valor = fonte.Horas ? it->second.second : it->second.first;
              }
            } else if (c.Tipo == 0) {
              auto it = calculo.find(fonte.Evento);
              if (it != calculo.end()) valor = fonte.Horas ? it->second.Refer : it->second.Valor;
            } else {
              auto it = mensal.find({fonte.Evento, c.Competencia});
              if (it != mensal.end()) valor = fonte.Horas ? it->second.second : it->second.first;
            }
            comp->ValorOriginal = valor;
            comp->ValorCorrigido = valor;
            if (corrige) {
              auto f = fatores.find({fonte.Indice, c.Competencia.Val});
              // A factor of zero or less is ignored as if it were absent. With 1.05, an amount of
              // 1000.00 becomes 1050.00.
              if (f != fatores.end() && f->second > 0) {
                comp->Fator = f->second;
                comp->ValorCorrigido = Kutil::RoundValor(valor * f->second, 2);
              }
            }
            // Every option lists the same columns, so a shorter one has to mark the older months
            // as outside. The test uses the month and not the printed date, which for a
            // termination is the exact day.
            const bool dentro = c.Competencia >= inicio;
            if (dentro) {
              ++naJanela;
              if (valor != 0) ++m->Contagem;
            }
            // With divisor type 2 an empty month is shown as not used, in line with the divisor
            // that leaves it out; the sum is the same either way.
            comp->Usada = dentro && (opcao.TipoDivisor != 2 || valor != 0);
            if (comp->Usada) soma += comp->ValorCorrigido;
            m->Competencias.push_back(std::move(comp));
          }
          // For 1200.00 in a 12-month option with 8 listed months, 6 of them with a value: type 2
          // gives 200.00, DivisorProporcional gives 150.00, and the full window gives 100.00.
          m->Divisor = opcao.TipoDivisor == 2 ? m->Contagem : (DivisorProporcional ? naJanela : opcao.Meses);
          m->Data1 = std::max<double>(inicio, inicioContrato);
          m->Data2 = rescisao ? rtl::DateOf(DataFinal) : rtl::EndOfTheMonth(fimJanela);

          TkResultadoMedia& r = m->Resultado;
          r.Horas = fonte.Horas;
          r.HoraCent = horaCent;
          r.ValorHora = valorHoraMedia;
          r.Media = Kutil::Dividir(soma, m->Divisor);
          // Hours are summed in minutes, hence the 60: 7200 minutes over 12 months average 600,
          // which is 10 hours, and at 15.00 give 150.00. The average itself is not rounded, only
          // the final amount.
          r.Valor = Kutil::RoundValor(fonte.Horas ? r.Media / 60 * valorHoraMedia : r.Media, 2);
          m->ValorMedia = r.Valor;
          lista.push_back(std::move(m));
        }
        // The source event's best option that its union does not exclude
        // is the one used.
        const std::set<int>& excluidos = mesesExcluidos[evento];
        // Stays null when the options are all excluded, and then none is marked as used. The first
        // allowed option is taken even with a value of 0; a later one replaces it only when
        // strictly greater.
        TkMediaCalculo* melhor = nullptr;
        for (size_t i = primeiraDaFonte; i < lista.size(); ++i)
          if (!excluidos.contains(lista[i]->Meses) && (melhor == nullptr || lista[i]->ValorMedia > melhor->ValorMedia))
            melhor = lista[i].get();
        if (melhor != nullptr) melhor->Utilizada = true;
      }
    }
    // The discarded options go only after the choice is made for each source. The list is stored
    // even if this leaves it empty, so the event still has an entry in the result.
    if (!GerarDescartadas)
      std::erase_if(lista, [](const std::unique_ptr<TkMediaCalculo>& m) { return !m->Utilizada; });
    (*FEventoMediaCalculo)[ChaveMedia(empresa, contrato, evento)] = std::move(lista);
  }
}

}  // namespace Krolconsultamedia
