/*
 * Prints one time card per row of the main query, passing values to the layout through the report
 * parameters, which are set just before the section that shows them. ImprimirInterno reads the
 * options, counts the detail rows of each schedule and fixes the date range once for the run. For
 * each row it then executes the pre-calculation and prints the head, the schedule line, the day
 * lines and the closing section. Dia reads the result of the latest Executar, so it must come
 * after it. The parameter pHorario0 holds first the schedule's caption and then the day texts, so
 * LinhaHorario sets it anew on every card.
 */
#include "krolORFichaPonto.h"

#include "db/DataSet.h"
#include "db/FieldMapper.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

// The main query's columns; the report reads a few, the layout the rest.
struct TkMapQuery : Db::TkMapeamento {
  // The pointers stay null until Mapear binds them by column name; ImprimirInterno uses them
  // without a null check, so a column it reads must be listed in both places.
  Db::TField *CODIGOEMPRESA = nullptr, *CODIGOFUNCCONTR = nullptr, *NOMEFUNC = nullptr, *NOMESOCIAL = nullptr,
             *CODIGOSIND = nullptr, *CODIGOESTAB = nullptr, *CLASSIFORGAN = nullptr, *INSCRFEDERAL = nullptr,
             *CHAPEIRA = nullptr, *CODIGOATIVFEDERAL = nullptr, *FICHAREG = nullptr, *EnderEstab = nullptr,
             *Numero = nullptr, *ComplEnder = nullptr, *Bairro = nullptr, *DESCRTIPOLOGRAD = nullptr,
             *DESCRCARGO = nullptr, *TIPOINSCR = nullptr, *CODIGOESCALA = nullptr, *Cep = nullptr, *DATAADM = nullptr,
             *TipoRel = nullptr, *NOMEESTAB = nullptr, *NOMEEMPRESA = nullptr, *NUMEROCTPS = nullptr,
             *SERIECTPS = nullptr, *SIGLAESTADOCTPS = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CODIGOEMPRESA", CODIGOEMPRESA)("CODIGOFUNCCONTR", CODIGOFUNCCONTR)("NOMEFUNC", NOMEFUNC)(
        "NOMESOCIAL", NOMESOCIAL)("CODIGOSIND", CODIGOSIND)("CODIGOESTAB", CODIGOESTAB)("CLASSIFORGAN", CLASSIFORGAN)(
        "INSCRFEDERAL", INSCRFEDERAL)("CHAPEIRA", CHAPEIRA)("CODIGOATIVFEDERAL", CODIGOATIVFEDERAL)(
        "FICHAREG", FICHAREG)("EnderEstab", EnderEstab)("Numero", Numero)("ComplEnder", ComplEnder)("Bairro", Bairro)(
        "DESCRTIPOLOGRAD", DESCRTIPOLOGRAD)("DESCRCARGO", DESCRCARGO)("TIPOINSCR", TIPOINSCR)(
        "CODIGOESCALA", CODIGOESCALA)("Cep", Cep)("DATAADM", DATAADM)("TipoRel", TipoRel)("NOMEESTAB", NOMEESTAB)(
        "NOMEEMPRESA", NOMEEMPRESA)("NUMEROCTPS", NUMEROCTPS)("SERIECTPS", SERIECTPS)(
        "SIGLAESTADOCTPS", SIGLAESTADOCTPS);
  }
};

// Indexed by DayOfWeek, which counts from 1 for Sunday, hence the empty entry at 0.
const char* const kDiasSemana[8] = {"", "Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};

// These are the kinds that PegarDescricaoTipoDia names, apart from 0 and 1. A kind added here
// needs a caption there too, or its rest line prints without text.
bool TipoRepouso(int tipo) { return tipo == 2 || tipo == 3 || tipo == 4 || tipo == 5 || tipo == 7; }

}  // namespace

// A code with no case gives an empty text, not an error: Dia still prints the line, so situation
// 12 shows the day with nothing beside it.
std::string TkrolORFichaPonto::PegarDescricaoSituacao(int situacao) {
  switch (situacao) {
    case 1: return "Trabalhando";
    case 2: return "Férias";
    case 3: return "Auxílio Doença";
    case 4: return "Acidente de Trabalho";
    case 5: return "Serviço Militar";
    case 6: return "Licença Maternidade";
    case 7: return "Rescisão";
    case 8: return "Licença sem Remuneração";
    case 9: return "Licença Remunerada";
    case 10: return "Licença Médica";
    case 11: return "Mandato Sindical";
    case 13: return "Transferência para outra empresa";
    case 14: return "Licença Maternidade";
    case 15: return "Prêmio Férias";
    case 80: return "Aviso Prévio Indenizado";
    case 81: return "Aviso Prévio Reavido";
    case 82: return "Estabilidade";
    case 83: return "Fim de Contrato Empresa";
    case 84: return "Fim de Contrato Empregado";
    case 85: return "Férias Vencidas";
    case 86: return "Férias Proporcionais";
    case 87: return "DSR Indenizado";
    case 88: return "DSR Trabalhados";
    case 90: return "Abono de Férias";
    case 97: return "DSR Normal";
    case 98: return "DSR Faltas";
    case 99: return "Faltas";
    default: return "";
  }
}

std::string TkrolORFichaPonto::PegarDescricaoTipoDia(int tipo) {
  switch (tipo) {
    case 0: return "Nenhum";
    case 1: return "Normal";
    case 2: return "Folga";
    case 3: return "Feriado";
    case 4: return "Compensado";
    case 5: return "DSR";
    case 7: return "Feriado";
    default: return "";
  }
}

// The schedule line grows with its summary: a long schedule wraps under its
// caption, never cut at the margin.
void TkrolORFichaPonto::LinhaHorario(int codigoEscala) {
  auto& params = GetParams();
  params.SetValues("pHorario0", "Horário: ");
  auto resumo = std::make_unique<Krolsfuncoes_u::TkHorarioResumido>();
  const auto it = FTotalEscala.find(codigoEscala);
  // A schedule counts as weekly only with exactly 7 detail rows. A 12x36 schedule with a cycle of
  // 2 days has another count and takes the last branch, as does a schedule with no detail rows,
  // which is absent from the map.
  const bool semanal = it != FTotalEscala.end() && it->second == 7;
  // Tested before the kind of schedule, so form 3 prints the ruled line for weekly and other
  // schedules alike.
  if (FpHorario == 3) {
    params.SetValues("pDescrHorario", std::string(94, '_'));
    RepPrintSectionCrescida(9);
  } else if (semanal) {
    // With any other form, such as 0, a weekly schedule prints no line at all, while the other
    // schedules still print theirs.
    if (FpHorario == 1 || FpHorario == 2) {
      params.SetValues("pDescrHorario", resumo->Escalas(codigoEscala, 4, FpHorario == 2));
      RepPrintSectionCrescida(9);
    }
  } else {
    params.SetValues("pHorario0", "Horário Dias Uteis: ");
    params.SetValues("pDescrHorario", resumo->DiasUteis(codigoEscala, false));
    RepPrintSectionCrescida(9);
  }
}

// The argument is a position in the calculated range, counted from 1, not a day of the month: in a
// range from 15/01, day 1 is the 15th. A position without a record or a date prints nothing, so
// callers may ask past the end.
void TkrolORFichaPonto::Dia(int dia) {
  auto& params = GetParams();
  const auto& pre = FCalculoConsulta->PreCalculo();
  FImprime = false;
  const Krolprecalculo::TDadosPreCalc* r = pre.GetDados(dia, 0);
  if (r == nullptr || r->Data <= 0) return;
  // Takes the day from the front of the date text, so it relies on a day-first format with two
  // digits: 05/05/2024 gives "05", or "05-Dom" with the weekday.
  std::string texto = rtl::DateToStr(r->Data).substr(0, 2);
  if (FpImpDiaSemana == 1) texto += std::string("-") + kDiasSemana[rtl::DayOfWeek(r->Data)];
  for (int p = 0; p <= pre.GetHighPeriodo(dia); ++p) {
    r = pre.GetDados(dia, p);
    if (r == nullptr) continue;
    const bool repouso = TipoRepouso(r->TipoDia);
    if (r->Situacao == 1) {
      // Set even when the rest day below prints nothing, so a later leave on that day stays silent
      // too. Order matters: worked then leave gives one line, leave then worked gives two.
      FImprime = true;
      if (repouso) {
        // With any other value, such as 2, a rest day leaves no line on the card.
        if (FpImpRepouso == 1 || FpImpRepouso == 3) {
          params.SetValues("pDia", texto);
          params.SetValues("pHorario0", PegarDescricaoTipoDia(r->TipoDia));
          RepPrintSection(FpImpRepouso == 3 ? 15 : 13);
        }
      } else {
        params.SetValues("pDia", texto);
        RepPrintSection(11);
      }
      continue;
    }
    // A leave that starts after a worked period of the day prints nothing:
    // the day's line is the worked one.
    if (FImprime) continue;
    params.SetValues("pDia", texto);
    params.SetValues("pHorario0", PegarDescricaoSituacao(r->Situacao));
    int secao = 11;
    // Tested before the range below, which contains 72 and would send it to section 13 even on a
    // working day. On a rest day it prints even when FpImpRepouso is 2. Situations outside 2 to
    // 99, such as 0 or 100, keep the plain section 11.
    if (r->Situacao == 72)
      secao = repouso ? (FpImpRepouso == 3 ? 15 : 13) : 11;
    else if (r->Situacao >= 2 && r->Situacao <= 99)
      secao = 13;
    RepPrintSection(secao);
  }
}

void TkrolORFichaPonto::ImprimirInterno() {
  Db::TkClientDataSet* ds = DataSetPrincipal();
  ds->First();
  if (ds->Eof()) return;
  auto& params = GetParams();
  FpHorario = static_cast<uint8_t>(rtl::StrToIntDef(params.GetValues("pOpHorario"), 0));
  FpDataInicial = rtl::StrToDateDef(params.GetValues("pDataInicial"), 0);
  FpDataFinal = rtl::StrToDateDef(params.GetValues("pDataFinal"), 0);
  FpCompet = rtl::StrToDateDef(params.GetValues("pCompet"), 0);
  FpCodigos = rtl::StrToIntDef(params.GetValues("pCodigos"), 0);
  FpImpRepouso = rtl::StrToIntDef(params.GetValues("pImpRepouso"), 0);
  FpImpDiaSemana = rtl::StrToIntDef(params.GetValues("pImpDiaSemana"), 0);

  auto curEscala = Kutildb::ExecutarSQL(
      Kutildb::PegarSQL("select ED.CodigoEscala,  Count(ED.CodigoEscala) Total from EscalaDetalhe ED group by "
                        "ED.CodigoEscala order by ED.CodigoEscala"),
      {}, true, false);
  FTotalEscala.clear();
  for (curEscala->First(); !curEscala->Eof(); curEscala->Next())
    FTotalEscala[curEscala->FieldByName("CodigoEscala").AsInteger()] = curEscala->FieldByName("Total").AsInteger();
  Kutildb::DestruirSQL(curEscala);

  TkMapQuery& map = ds->PegarMapeamento<TkMapQuery>();
  ds->First();
  FCalculoConsulta = Krolprecalculo::CriarCalculoConsulta();
  // Releases the calculation on every way out of the method, including the exception raised by
  // Abort below.
  struct TLiberar {
    std::unique_ptr<Krolprecalculo::TCalculoConsulta>& c;
    ~TLiberar() { c.reset(); }
  } liberar{FCalculoConsulta};

  // Read from the first row and applied to the whole run.
  const int tipoRel = map.TipoRel->AsInteger();
  if (tipoRel == 1) {
    FDataInicial = FpDataInicial;
    FDataFinal = FpDataFinal;
    // The difference leaves out one end of the range: 01/01/2024 to 01/02/2024 gives 31, which is
    // 32 days and passes; ending on 02/02 gives 32 and stops the run before any card is printed.
    if (Kutil::TimeStampDiff(Kutil::tsiDay, FDataInicial, FDataFinal) > 31) {
      Rep()->MsgMensagem(0, "O período é maior que 32 dias.");
      rtl::Abort();
    }
  } else {
    // Any day of the month will do: 15/01/2024 gives the whole of January.
    FDataInicial = rtl::StartOfTheMonth(FpCompet);
    FDataFinal = rtl::EndOfTheMonth(FpCompet);
  }

  const int total = ds->RecordCount();
  int feitos = 0;
  while (!ds->Eof()) {
    const std::string social = rtl::Trim(map.NOMESOCIAL->AsString());
    // Trimming only decides whether there is a social name, so one made of spaces falls back to
    // NOMEFUNC; the name itself is printed as stored.
    const std::string nome = social.empty() ? map.NOMEFUNC->AsString() : map.NOMESOCIAL->AsString();
    if (FpCodigos == 1) {
      params.SetValues("pEmpresa", map.CODIGOEMPRESA->AsString() + " " + map.NOMEEMPRESA->AsString());
      params.SetValues("pFuncionario", map.CODIGOFUNCCONTR->AsString() + " " + nome);
    } else {
      params.SetValues("pEmpresa", map.NOMEEMPRESA->AsString());
      params.SetValues("pFuncionario", nome);
    }
    FCalculoConsulta->CodigoEmpresa = map.CODIGOEMPRESA->AsInteger();
    FCalculoConsulta->CodigoFuncContr = map.CODIGOFUNCCONTR->AsInteger();
    FCalculoConsulta->Terceiro = 0;
    FCalculoConsulta->DataInicial = FDataInicial;
    FCalculoConsulta->DataFinal = FDataFinal;
    FCalculoConsulta->MesFinal = rtl::StartOfTheMonth(FDataFinal);
    // Runs once per employee, after all its inputs are set, as the day lines below depend on its
    // result.
    FCalculoConsulta->Executar();
    RepPrintSection(8);
    LinhaHorario(map.CODIGOESCALA->AsInteger());
    RepPrintSection(10);
    if (tipoRel == 0) {
      // The bound need not match the month, since Dia ignores positions past its end: April still
      // gets 30 lines at most from one-period days.
      for (int d = 1; d <= (FpImpRepouso == 2 ? 31 : 32); ++d) Dia(d);
    } else if (FpImpRepouso == 2) {
      // Here the lines come from the dates alone, without the pre-calculation: rest days and
      // leaves get the same plain numbered line, with no weekday. From 04/02 to 06/02 it prints
      // 04, 05 and 06.
      for (; FDataInicial < FDataFinal + 1; FDataInicial = rtl::IncDay(FDataInicial)) {
        params.SetValues("pDia", rtl::FormatFloat("00", rtl::DayOf(FDataInicial)));
        RepPrintSection(11);
      }
      // The loop used the field as its counter and left it past the end; without this the next
      // employee would be calculated on an empty range and get no day lines.
      FDataInicial = FpDataInicial;
    } else {
      // The added day makes the count include both ends, so 01/01/2024 to 01/02/2024 gives 32.
      const int n = static_cast<int>(Kutil::TimeStampDiff(Kutil::tsiDay, FDataInicial, FDataFinal + 1));
      for (int d = 1; d <= n; ++d) Dia(d);
    }
    RepPrintSection(12);
    Rep()->SetCSLIsPageEnd(true);
    ds->Next();
    ++feitos;
    RepShowProgress(feitos, total);
  }
}
