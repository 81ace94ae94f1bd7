#pragma once
// Civil dates as day numbers for the sample's rules tests: reading and
// writing "yyyy-mm-dd", adding months (the day kept, or the month's last),
// a fraction of an amount in whole cents and a vacation's pay shared by the
// months of its days.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "TabelasFolha.h"

namespace calendariofolha {

using tabelasfolha::Cents;

// value x n / d, rounded half up to the cent.
inline Cents Fracao(Cents v, int n, int d) { return (v * n * 2 + d) / (static_cast<Cents>(d) * 2); }

struct Data {
  int a = 0, m = 0, d = 0;
};

inline long Dias(const Data& x) {
  const int a = x.a - (x.m <= 2);
  const long era = (a >= 0 ? a : a - 399) / 400;
  const long ano = a - era * 400;
  const long dia = (153 * (x.m + (x.m > 2 ? -3 : 9)) + 2) / 5 + x.d - 1;
  return era * 146097 + (ano * 365 + ano / 4 - ano / 100 + dia) - 719468;
}

inline Data DeDias(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  Data x;
  x.d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  x.m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  x.a = static_cast<int>(yoe + era * 400 + (x.m <= 2));
  return x;
}

inline Data Ler(const std::string& s) {  // yyyy-mm-dd
  return {std::stoi(s.substr(0, 4)), std::stoi(s.substr(5, 2)), std::stoi(s.substr(8, 2))};
}

inline std::string Texto(const Data& x) {
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", x.a, x.m, x.d);
  return b;
}

inline Data MaisMeses(const Data& x, int meses) {
  const int mes = x.a * 12 + x.m - 1 + meses;  // months since year 0, never negative here
  Data r{mes / 12, mes % 12 + 1, 1};
  const int ultimoDia = DeDias(Dias({r.m == 12 ? r.a + 1 : r.a, r.m % 12 + 1, 1}) - 1).d;
  r.d = std::min(x.d, ultimoDia);
  return r;
}

// A vacation's pay shared among the months of its days ("yyyy-mm-01" ->
// part): each month the pay up to its last day less the pay before it,
// rounded, so that the parts add up to the pay.
inline std::map<std::string, Cents> PartesPorMes(const std::string& inicio, int dias, Cents pago) {
  std::map<std::string, Cents> partes;
  const long primeiro = Dias(Ler(inicio));
  Cents antes = 0;
  for (int n = 1; n <= dias; ++n) {
    const Data d = DeDias(primeiro + n - 1);
    if (n < dias && DeDias(primeiro + n).m == d.m) continue;
    const Cents ate = Fracao(pago, n, dias);
    partes[Texto({d.a, d.m, 1})] += ate - antes;
    antes = ate;
  }
  return partes;
}

}  // namespace calendariofolha
