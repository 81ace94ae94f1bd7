#include "payroll/Krolprecalculo.h"

#include <algorithm>
#include <map>
#include <utility>

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"

namespace Krolprecalculo {

const TDadosPreCalc* TrolOPreCalculo::GetDados(int dia, int periodo) const {
  if (dia < 1 || dia > static_cast<int>(FDias.size())) return nullptr;
  const auto& p = FDias[static_cast<size_t>(dia - 1)];
  if (periodo < 0 || periodo >= static_cast<int>(p.size())) return nullptr;
  return &p[static_cast<size_t>(periodo)];
}

int TrolOPreCalculo::GetHighPeriodo(int dia) const {
  if (dia < 1 || dia > static_cast<int>(FDias.size())) return -1;
  return static_cast<int>(FDias[static_cast<size_t>(dia - 1)].size()) - 1;
}

namespace {

using Kutildb::TValoresNomeados;

struct TEscalaVigente {
  rtl::TDateTime Inicio = 0;
  std::vector<Krolsfuncoes_u::TDiaEscala> Dias;
};

struct TAfastamento {
  rtl::TDateTime Inicio = 0, Fim = 0;  // Fim 0: open
  int Situacao = 0;
  int Hora = -1;  // the time it starts on its first day; -1 the whole day
};

// The day's kind in a schedule: a weekly one (7 rows) by the weekday; any
// other (N weeks, 12x36) cycles its rows from the contract's start date on it.
int TipoNaEscala(const TEscalaVigente& e, rtl::TDateTime dia) {
  if (e.Dias.empty()) return 0;
  if (e.Dias.size() == 7) {
    for (const auto& d : e.Dias)
      if (rtl::DayOfWeek(d.Data) == rtl::DayOfWeek(dia)) return d.Tipo;
    return 0;
  }
  const int n = static_cast<int>(e.Dias.size());
  const int i = ((rtl::DaysBetween(e.Inicio, dia) % n) + n) % n;
  return e.Dias[static_cast<size_t>(i)].Tipo;
}

}  // namespace

void TCalculoConsulta::Executar() {
  FPreCalculo.Limpar();
  const rtl::TDateTime inicio = rtl::DateOf(DataInicial);
  const rtl::TDateTime fim = rtl::DateOf(DataFinal);
  const TValoresNomeados chave{{"E", CodigoEmpresa}, {"C", CodigoFuncContr}};

  auto contrato = Kutildb::ExecutarSQL(
      "SELECT DATAADM, DATADEM FROM FUNCCONTRATO WHERE CODIGOEMPRESA = :E AND CODIGOFUNCCONTR = :C", chave);
  if (contrato->IsEmpty()) return;
  const rtl::TDateTime admissao = rtl::DateOf(contrato->FieldByName("DATAADM").AsDateTime());
  const bool demitido = !contrato->FieldByName("DATADEM").IsNull();
  const rtl::TDateTime demissao = demitido ? rtl::DateOf(contrato->FieldByName("DATADEM").AsDateTime()) : rtl::TDateTime(0);

  // Schedules in force during the span, latest start first.
  std::vector<TEscalaVigente> escalas;
  auto fe = Kutildb::ExecutarSQL(
      "SELECT DATAINICIAL, CODIGOESCALA FROM FUNCESCALA WHERE CODIGOEMPRESA = :E AND CODIGOFUNCCONTR = :C AND "
      "DATAINICIAL <= :F ORDER BY DATAINICIAL DESC",
      TValoresNomeados{{"E", CodigoEmpresa}, {"C", CodigoFuncContr}, {"F", rtl::Variant(fim)}});
  for (fe->First(); !fe->Eof(); fe->Next()) {
    escalas.push_back({rtl::DateOf(fe->FieldByName("DATAINICIAL").AsDateTime()),
                       Krolsfuncoes_u::DiasEscala(fe->FieldByName("CODIGOESCALA").AsInteger())});
    if (escalas.back().Inicio <= inicio) break;
  }

  // Holidays of the company or of all companies.
  std::vector<rtl::TDateTime> feriados;
  auto fer = Kutildb::ExecutarSQL(
      "SELECT DATAFERIADO FROM FERIADO WHERE (CODIGOEMPRESA = :E OR CODIGOEMPRESA IS NULL) AND DATAFERIADO "
      "BETWEEN :I AND :F",
      TValoresNomeados{{"E", CodigoEmpresa}, {"I", rtl::Variant(inicio)}, {"F", rtl::Variant(fim)}});
  for (fer->First(); !fer->Eof(); fer->Next()) feriados.push_back(rtl::DateOf(fer->FieldByName("DATAFERIADO").AsDateTime()));

  // Vacation enjoyed: the days of the normal receipts (a termination's
  // receipt pays vacation that is not taken), less the sold days (the bonus
  // from DATAABONO), which are worked whether they lead or trail the span.
  struct TFerias {
    rtl::TDateTime Inicio, Fim, InicioAbono, FimAbono;
  };
  std::vector<TFerias> ferias;
  auto rf = Kutildb::ExecutarSQL(
      "SELECT DATAINICIALFERIAS, COALESCE(DATAFINALFERIAS, DATEADD(DIASFERIAS - 1 DAY TO DATAINICIALFERIAS)) AS FIM, "
      "DATAABONO, CAST(COALESCE(DIASABONO, 0) AS INTEGER) AS DIASABONO FROM RECIBOFERIAS WHERE CODIGOEMPRESA = :E AND "
      "CODIGOFUNCCONTR = :C AND COALESCE(TIPORECIBO, 1) = 1",
      chave);
  for (rf->First(); !rf->Eof(); rf->Next()) {
    TFerias f{rtl::DateOf(rf->FieldByName("DATAINICIALFERIAS").AsDateTime()),
              rtl::DateOf(rf->FieldByName("FIM").AsDateTime()), 0, -1};
    const int diasAbono = rf->FieldByName("DIASABONO").AsInteger();
    if (diasAbono > 0 && !rf->FieldByName("DATAABONO").IsNull()) {
      f.InicioAbono = rtl::DateOf(rf->FieldByName("DATAABONO").AsDateTime());
      f.FimAbono = rtl::IncDay(f.InicioAbono, diasAbono - 1);
    }
    ferias.push_back(f);
  }

  // Leaves touching the span; of two starting on one date the higher SEQ is
  // the one in force, so it comes last and wins.
  std::vector<TAfastamento> afastamentos;
  auto af = Kutildb::ExecutarSQL(
      "SELECT DATAAFAST, DATATERMINO, CODIGOSIT, HORAAFAST FROM AFASTAMENTO WHERE CODIGOEMPRESA = :E AND "
      "CODIGOFUNCCONTR = :C AND DATAAFAST <= :F AND (DATATERMINO IS NULL OR DATATERMINO >= :I) ORDER BY DATAAFAST, SEQ",
      TValoresNomeados{{"E", CodigoEmpresa}, {"C", CodigoFuncContr}, {"F", rtl::Variant(fim)}, {"I", rtl::Variant(inicio)}});
  for (af->First(); !af->Eof(); af->Next()) {
    TAfastamento a;
    a.Inicio = rtl::DateOf(af->FieldByName("DATAAFAST").AsDateTime());
    a.Fim = af->FieldByName("DATATERMINO").IsNull() ? rtl::TDateTime(0) : rtl::DateOf(af->FieldByName("DATATERMINO").AsDateTime());
    a.Situacao = af->FieldByName("CODIGOSIT").AsInteger();
    a.Hora = af->FieldByName("HORAAFAST").IsNull() ? -1 : af->FieldByName("HORAAFAST").AsInteger();
    afastamentos.push_back(a);
  }

  for (rtl::TDateTime dia = inicio; dia <= fim; dia = rtl::IncDay(dia)) {
    // A day exists from the admission on.
    if (dia < admissao) {
      FPreCalculo.AdicionarDia({});
      continue;
    }
    TDadosPreCalc d;
    d.Data = dia;
    const auto escala = std::find_if(escalas.begin(), escalas.end(), [&](const auto& e) { return e.Inicio <= dia; });
    d.TipoDia = static_cast<uint8_t>(escala == escalas.end() ? 0 : TipoNaEscala(*escala, dia));
    if (std::find(feriados.begin(), feriados.end(), dia) != feriados.end()) d.TipoDia = 3;
    d.Situacao = 1;
    const TAfastamento* afast = nullptr;
    for (const auto& a : afastamentos)
      if (a.Inicio <= dia && (a.Fim == 0 || a.Fim >= dia)) afast = &a;
    for (const auto& f : ferias)
      if (f.Inicio <= dia && f.Fim >= dia && !(f.InicioAbono <= dia && f.FimAbono >= dia)) d.Situacao = 2;
    if (afast != nullptr) d.Situacao = static_cast<int16_t>(afast->Situacao);
    // The day after the dismissal on: dismissed.
    if (demitido && dia > demissao) d.Situacao = 7;

    std::vector<TDadosPreCalc> periodos;
    if (afast != nullptr && d.Situacao == afast->Situacao && afast->Inicio == dia && afast->Hora >= 0) {
      // A leave that starts at a time: worked until then, on leave after.
      TDadosPreCalc trabalho = d;
      trabalho.Situacao = 1;
      periodos.push_back(trabalho);
    }
    periodos.push_back(d);
    FPreCalculo.AdicionarDia(std::move(periodos));
  }
}

namespace {
TFabricaCalculoConsulta& Fabrica() {
  static TFabricaCalculoConsulta f;
  return f;
}
}  // namespace

std::unique_ptr<TCalculoConsulta> CriarCalculoConsulta() {
  if (Fabrica()) return Fabrica()();
  return std::make_unique<TCalculoConsulta>();
}

void DefinirFabricaCalculoConsulta(TFabricaCalculoConsulta fabrica) { Fabrica() = std::move(fabrica); }

}  // namespace Krolprecalculo
