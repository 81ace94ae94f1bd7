// Work schedules: the schedule array, its weekly rest and the summary texts.
//
// Model (decided once for every report that reads schedules):
// - ESCALA names a schedule; ESCALADETALHE holds the days of its model week
//   or weeks in date order (a day's weekday is its date's); HORARIO gives each
//   day's kind (TIPOHORARIO 1 normal, 2 day off, 3 holiday, 4 compensated,
//   5 weekly rest) and HORARIODETALHE its worked blocks (minutes after
//   midnight), in SEQ order. A day off or a weekly rest has no block.
// - A weekly schedule has exactly 7 detail rows; one of N weeks has 7N; any
//   other count is a cycle that is not weekly (12x36), repeated from the
//   contract's FUNCESCALA start. A cycle's day falls on another weekday each
//   week, so every text names its days by their place in the cycle ("1º
//   dia", "2º dia") under the cycle's name ("12x36, ciclo de 2 dias"), never
//   by the model dates' weekdays.
#include <algorithm>
#include <string>
#include <vector>

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/FormatSettings.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Krolsfuncoes_u {

std::vector<TDiaEscala> DiasEscala(int codigoEscala) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT ED.DATA, COALESCE(H.TIPOHORARIO, 1) AS TIPOHORARIO, HD.HORAENTRADA, HD.HORASAIDA "
      "FROM ESCALADETALHE ED LEFT JOIN HORARIO H ON H.CODIGOHORARIO = ED.CODIGOHORARIO "
      "LEFT JOIN HORARIODETALHE HD ON HD.CODIGOHORARIO = ED.CODIGOHORARIO "
      "WHERE ED.CODIGOESCALA = :E ORDER BY ED.DATA, HD.SEQ",
      Kutildb::TValoresNomeados{{"E", codigoEscala}});
  std::vector<TDiaEscala> dias;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    const rtl::TDateTime data = rtl::DateOf(ds->FieldByName("DATA").AsDateTime());
    if (dias.empty() || dias.back().Data != data) {
      TDiaEscala d;
      d.Data = data;
      d.Tipo = ds->FieldByName("TIPOHORARIO").AsInteger();
      dias.push_back(d);
    }
    if (!ds->FieldByName("HORAENTRADA").IsNull())
      dias.back().Blocos.push_back({ds->FieldByName("HORAENTRADA").AsInteger(), ds->FieldByName("HORASAIDA").AsInteger()});
  }
  return dias;
}

std::string NomeDiaEscala(rtl::TDateTime data) {
  return std::string(rtl::FormatSettings.LongDayNames[static_cast<size_t>(rtl::DayOfWeek(data) - 1)]);
}

namespace {

bool EmCiclo(const std::vector<TDiaEscala>& dias) { return dias.size() % 7 != 0; }

// The i-th day (from 0) of the schedule: its weekday, or its place in a cycle.
std::string NomeDia(const std::vector<TDiaEscala>& dias, size_t i) {
  return EmCiclo(dias) ? std::to_string(i + 1) + "º dia" : NomeDiaEscala(dias[i].Data);
}

std::string NomeCiclo(int codigoEscala, const std::vector<TDiaEscala>& dias) {
  if (dias.empty() || !EmCiclo(dias)) return "";
  auto nome = Kutildb::ExecutarSQL("SELECT DESCRESCALA FROM ESCALA WHERE CODIGOESCALA = :pCodigoEscala",
                                   rtl::Variant(codigoEscala));
  const std::string descricao = nome->IsEmpty() ? std::string() : rtl::Trim(nome->FieldByName("DESCRESCALA").AsString());
  Kutildb::DestruirSQL(nome);
  return (descricao.empty() ? std::string("Escala ") + std::to_string(codigoEscala) : descricao) + ", ciclo de " +
         std::to_string(dias.size()) + (dias.size() == 1 ? " dia" : " dias");
}

}  // namespace

std::string CicloEscala(int codigoEscala) { return NomeCiclo(codigoEscala, DiasEscala(codigoEscala)); }

// The array: element -1 the code (EscalasPegarDSR reads it, so it works on
// either form), element 0 the record length n, then one record per detail row
// in date order. Form 1: name, entry and exit of each block (as many pairs as
// the day with most blocks has; -1 where a day has fewer), the day's kind:
// n = 4 for one block, 6 for two, 8 for three. Form 2 (n = 4): name, first
// entry, last exit, the minutes between the blocks (-1 when a day has no
// block, or only one). An unknown code gives [code, 0] and no record. The
// mode (2 or 4) and the flag change nothing: every caller wants the same days.
rtl::Variant Escalas(int codigoEscala, int forma, int /*modo*/, bool /*flag*/) {
  const std::vector<TDiaEscala> dias = DiasEscala(codigoEscala);
  size_t blocos = 0;
  for (const auto& d : dias) blocos = std::max(blocos, d.Blocos.size());
  const int n = dias.empty() ? 0 : (forma == 2 ? 4 : static_cast<int>(2 * std::max<size_t>(blocos, 1) + 2));
  rtl::Variant v = rtl::Variant::CreateArray({{-1, n * static_cast<int>(dias.size())}});
  v[-1] = codigoEscala;
  v[0] = n;
  int k = 0;
  for (size_t i = 0; i < dias.size(); ++i) {
    const TDiaEscala& d = dias[i];
    v[k + 1] = NomeDia(dias, i);
    if (forma == 2) {
      int intervalo = -1;
      if (d.Blocos.size() > 1) {
        intervalo = 0;
        for (size_t i = 1; i < d.Blocos.size(); ++i) intervalo += d.Blocos[i].first - d.Blocos[i - 1].second;
      }
      v[k + 2] = d.Blocos.empty() ? -1 : d.Blocos.front().first;
      v[k + 3] = d.Blocos.empty() ? -1 : d.Blocos.back().second;
      v[k + 4] = intervalo;
    } else {
      for (int i = 0; i < n - 2; ++i) {
        const size_t b = static_cast<size_t>(i / 2);
        v[k + 2 + i] = b < d.Blocos.size() ? (i % 2 == 0 ? d.Blocos[b].first : d.Blocos[b].second) : -1;
      }
      v[k + n] = d.Tipo;
    }
    k += n;
  }
  return v;
}

// The first weekly-rest day (kind 5) of the schedule the array was built
// from, by its name; "" when it has none or the array carries no code.
std::string EscalasPegarDSR(const rtl::Variant& escala) {
  if (!escala.IsArray() || escala.LowBound() > -1 || escala[-1].IsClear()) return "";
  const auto dias = DiasEscala(escala[-1].AsInteger());
  for (size_t i = 0; i < dias.size(); ++i)
    if (dias[i].Tipo == 5) return NomeDia(dias, i);
  return "";
}

// ---- TkHorarioResumido ------------------------------------------------------
namespace {

const char* const kNomesDias[7] = {"Domingo",     "Segunda-Feira", "Terça-Feira", "Quarta-Feira",
                                   "Quinta-Feira", "Sexta-Feira",   "Sábado"};
const char* const kNomesAbrev[7] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};

std::string Hora(int minutos) { return FormatTime(minutos, false, "00"); }

std::string NomeSemana(rtl::TDateTime data, bool abreviado) {
  const auto i = static_cast<size_t>(rtl::DayOfWeek(data) - 1);
  return abreviado ? kNomesAbrev[i] : kNomesDias[i];
}

std::string NomeResumo(const std::vector<TDiaEscala>& dias, size_t dia, bool abreviado) {
  return EmCiclo(dias) ? NomeDia(dias, dia) : NomeSemana(dias[dia].Data, abreviado);
}

std::string Faixa(const std::string& de, const std::string& ate) { return de == ate ? de : de + " a " + ate; }

}  // namespace

// Consecutive days with the same kind and blocks make one part: "Segunda-Feira
// a Sexta-Feira das 08:00 às 17:00"; a day without work prints its kind
// ("DSR", "Folga", "Feriado", "Compensado"). Parts are joined by ", ". The
// intervals, when asked, follow the hours: " com intervalo das 12:00 às
// 13:00", further ones " e das ...". Format 2 abbreviates the day names. A
// cycle starts with its name: "12x36, ciclo de 2 dias: 1º dia das 07:00 às
// 19:00, 2º dia Folga".
std::string TkHorarioResumido::Escalas(int codigoEscala, int formato, bool comIntervalo) const {
  const std::vector<TDiaEscala> dias = DiasEscala(codigoEscala);
  const bool abreviado = formato == 2;
  std::string texto;
  for (size_t i = 0; i < dias.size();) {
    size_t j = i;
    while (j + 1 < dias.size() && dias[j + 1].Tipo == dias[i].Tipo && dias[j + 1].Blocos == dias[i].Blocos) ++j;
    const TDiaEscala& d = dias[i];
    std::string parte = Faixa(NomeResumo(dias, i, abreviado), NomeResumo(dias, j, abreviado));
    if (!d.Blocos.empty()) {
      parte += " das " + Hora(d.Blocos.front().first) + " às " + Hora(d.Blocos.back().second);
      if (comIntervalo)
        for (size_t b = 1; b < d.Blocos.size(); ++b)
          parte += (b == 1 ? " com intervalo das " : " e das ") + Hora(d.Blocos[b - 1].second) + " às " +
                   Hora(d.Blocos[b].first);
    } else {
      switch (d.Tipo) {
        case 5: parte += " DSR"; break;
        case 3: parte += " Feriado"; break;
        case 4: parte += " Compensado"; break;
        default: parte += " Folga"; break;
      }
    }
    texto += (texto.empty() ? "" : ", ") + parte;
    i = j + 1;
  }
  const std::string ciclo = NomeCiclo(codigoEscala, dias);
  return ciclo.empty() ? texto : ciclo + ": " + texto;
}

// The weekdays worked in any week of the schedule (a day with blocks), from
// Monday to Sunday, runs of consecutive weekdays written "X a Y" and joined
// by ", ". abreviado writes "Seg a Sex".
std::string TkHorarioResumido::DiasUteis(int codigoEscala, bool abreviado) const {
  const auto dias = DiasEscala(codigoEscala);
  // A cycle is named by itself: its days are no weekdays.
  if (EmCiclo(dias)) return NomeCiclo(codigoEscala, dias);
  bool trabalha[7] = {};  // Monday first
  rtl::TDateTime exemplo[7] = {};
  for (const auto& d : dias)
    if (!d.Blocos.empty()) {
      const int i = (rtl::DayOfWeek(d.Data) + 5) % 7;
      trabalha[i] = true;
      exemplo[i] = d.Data;
    }
  std::string texto;
  for (int i = 0; i < 7;) {
    if (!trabalha[i]) {
      ++i;
      continue;
    }
    int j = i;
    while (j + 1 < 7 && trabalha[j + 1]) ++j;
    texto += (texto.empty() ? "" : ", ") + Faixa(NomeSemana(exemplo[i], abreviado), NomeSemana(exemplo[j], abreviado));
    i = j + 1;
  }
  return texto;
}

// The week heading's number: the contracts print "Semana " + this.
std::string TkHorarioResumido::GetDiaSemana(int semana) const { return std::to_string(semana); }

}  // namespace Krolsfuncoes_u
