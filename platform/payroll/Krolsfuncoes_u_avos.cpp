// Vacation twelfths and maternity-leave twelfths (rules in Krolsfuncoes_u.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"

namespace Krolsfuncoes_u {

namespace {
constexpr int kDiasAvoPadrao = 15;

int DiaSerial(rtl::TDateTime d) { return static_cast<int>(std::floor(d.Val)); }
}  // namespace

int CalcularAvosFerias(rtl::TDateTime dataInicial, rtl::TDateTime dataFinal, int, int diasAvoFerias, int, int,
                       bool porDia, int, int diasServMilit, bool, int) {
  const int minimo = diasAvoFerias > 0 ? diasAvoFerias : kDiasAvoPadrao;
  const std::int64_t inicio = DiaSerial(dataInicial);
  const std::int64_t fim = static_cast<std::int64_t>(DiaSerial(dataFinal)) - std::max(0, diasServMilit);
  if (fim < inicio) return 0;
  std::int64_t avos = 0;
  if (porDia) {
    const std::int64_t dias = fim - inicio + 1;
    avos = dias / 30 + (dias % 30 >= minimo ? 1 : 0);
  } else {
    // Twelve whole months are the most that counts, so the walk stops there;
    // and it never asks for a month starting past 31/12/9999 (an end stored
    // as 31/12/9999 would): the days up to the end then count as the rest.
    int ano = 0, mes = 0, dia = 0;
    rtl::DecodeDate(dataInicial, ano, mes, dia);
    const auto cabe = [&](int meses) { return ano * 12 + (mes - 1) + meses <= 9999 * 12 + 11; };
    int meses = 0;
    while (meses < 12 && cabe(meses + 1) && DiaSerial(rtl::IncMonth(dataInicial, meses + 1)) - 1 <= fim) ++meses;
    if (meses == 12) return 12;
    const std::int64_t resto = fim - DiaSerial(rtl::IncMonth(dataInicial, meses)) + 1;
    avos = meses + (resto >= minimo ? 1 : 0);
  }
  return static_cast<int>(std::min<std::int64_t>(avos, 12));
}

namespace {
// The twelfths of the maternity leaves of the termination's year whose
// situation the filter picks (a condition on SITUACAO S).
int AvosLicencasMaternidade(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime dataResc,
                            const char* filtroSituacao) {
  const rtl::TDateTime resc = rtl::DateOf(dataResc);
  const rtl::TDateTime inicioAno = rtl::StartOfTheYear(resc);
  auto licencas = Kutildb::ExecutarSQL(
      std::string("SELECT A.DATAAFAST, A.DATATERMINO FROM AFASTAMENTO A JOIN SITUACAO S ON S.CODIGOSIT = "
                  "A.CODIGOSIT WHERE A.CODIGOEMPRESA = :pCodigoEmpresa AND A.CODIGOFUNCCONTR = "
                  ":pCodigoFuncContr AND ") +
          filtroSituacao + " AND A.DATAAFAST <= :pDataResc AND (A.DATATERMINO IS NULL OR A.DATATERMINO >= "
      ":pInicioAno) ORDER BY A.DATAAFAST",
      rtl::VarArrayOf({codigoEmpresa, codigoFuncContr, rtl::Variant(resc), rtl::Variant(inicioAno)}));
  const int ultimoMes = rtl::MonthOf(resc);
  std::array<int, 12> dias{};
  for (licencas->First(); !licencas->Eof(); licencas->Next()) {
    const int de = std::max(DiaSerial(licencas->Fields(0).AsDateTime()), DiaSerial(inicioAno));
    int ate = DiaSerial(resc);
    if (!licencas->Fields(1).IsNull()) ate = std::min(ate, DiaSerial(licencas->Fields(1).AsDateTime()));
    for (int d = de; d <= ate; ++d) ++dias[static_cast<size_t>(rtl::MonthOf(rtl::TDateTime(d)) - 1)];
  }
  int avos = 0;
  for (int m = 0; m < ultimoMes; ++m)
    if (dias[static_cast<size_t>(m)] >= kDiasAvoPadrao) ++avos;
  return avos;
}
}  // namespace

int AvosLicMat(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime dataResc) {
  return AvosLicencasMaternidade(codigoEmpresa, codigoFuncContr, dataResc, "S.LICMATERNIDADE = 1");
}

int AvosLicMatDedGPS(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data) {
  return AvosLicencasMaternidade(codigoEmpresa, codigoFuncContr, data,
                                 "S.LICMATERNIDADE = 1 AND S.DEDUZGPS = 1");
}

}  // namespace Krolsfuncoes_u
