// Work schedules as the time-card reports and labels read them.
#include <algorithm>
#include <map>
#include <vector>

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"

namespace Krolsfuncoes_u {

namespace {

const char* const kDias[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                             "sexta-feira",   "sábado",      "domingo"};

struct TDia {
  int Tipo = -1;
  std::vector<std::pair<int, int>> Blocos;  // entry, exit
};

}  // namespace

rtl::Variant Escalas(int codigoEscala, int forma, int, bool) {
  // The model week: Monday 01/01/2024 to Sunday 07/01/2024.
  const rtl::TDateTime segunda = rtl::EncodeDate(2024, 1, 1);
  auto ds = Kutildb::ExecutarSQL(
      "SELECT ED.DATA, H.TIPOHORARIO, HD.HORAENTRADA, HD.HORASAIDA FROM ESCALADETALHE ED "
      "JOIN HORARIO H ON H.CODIGOHORARIO = ED.CODIGOHORARIO "
      "LEFT JOIN HORARIODETALHE HD ON HD.CODIGOHORARIO = ED.CODIGOHORARIO "
      "WHERE ED.CODIGOESCALA = :E AND ED.DATA BETWEEN :D1 AND :D2 ORDER BY ED.DATA, HD.SEQ",
      Kutildb::TValoresNomeados{{"E", codigoEscala},
                                {"D1", rtl::Variant(segunda)},
                                {"D2", rtl::Variant(rtl::TDateTime(segunda + 6))}},
      true, false);
  std::map<int, TDia> dias;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    TDia& d = dias[static_cast<int>(ds->FieldByName("DATA").AsDateTime() - segunda)];
    d.Tipo = ds->FieldByName("TIPOHORARIO").AsInteger();
    if (!ds->FieldByName("HORAENTRADA").IsNull())
      d.Blocos.push_back({ds->FieldByName("HORAENTRADA").AsInteger(), ds->FieldByName("HORASAIDA").AsInteger()});
  }
  if (dias.empty()) {
    rtl::Variant vazio = rtl::Variant::CreateArray({{-1, 0}});
    vazio[-1] = codigoEscala;
    vazio[0] = 0;
    return vazio;
  }
  size_t blocos = 1;
  for (const auto& [_, d] : dias) blocos = std::max(blocos, d.Blocos.size());
  const int n = forma == 2 ? 4 : 2 + 2 * static_cast<int>(blocos);
  rtl::Variant v = rtl::Variant::CreateArray({{-1, 7 * n}});
  v[-1] = codigoEscala;
  v[0] = n;
  for (int dia = 0; dia < 7; ++dia) {
    const int k = dia * n;
    const TDia d = dias.count(dia) ? dias.at(dia) : TDia{};
    v[k + 1] = std::string(kDias[dia]);
    for (int i = 2; i <= n; ++i) v[k + i] = -1;
    if (forma == 2) {
      if (!d.Blocos.empty()) {
        v[k + 2] = d.Blocos.front().first;
        v[k + 3] = d.Blocos.back().second;
      }
      if (d.Blocos.size() >= 2) {
        int intervalo = 0;
        for (size_t b = 1; b < d.Blocos.size(); ++b) intervalo += d.Blocos[b].first - d.Blocos[b - 1].second;
        v[k + 4] = intervalo;
      }
    } else {
      for (size_t b = 0; b < d.Blocos.size(); ++b) {
        v[k + 2 + 2 * static_cast<int>(b)] = d.Blocos[b].first;
        v[k + 3 + 2 * static_cast<int>(b)] = d.Blocos[b].second;
      }
      v[k + n] = d.Tipo;
    }
  }
  return v;
}

}  // namespace Krolsfuncoes_u
