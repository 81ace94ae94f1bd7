// Event reference texts and the company-name lookup of Krolsfuncoes_u.
//
// Decisions (callers leave them open):
// - Reference kinds (EVENTO.REFEREVENTO), as the payroll's event register
//   stores them: "1" days, "2" hours, "3" percentage; "0" and any other kind
//   are plain numbers.
// - Hour references are counts of minutes, as everywhere in the payroll
//   services; their text is GetValueFormatted's (hh:mm or centesimal).
// - The other kinds print with the company's picture for the kind when it has
//   one (EMPRESAREFEREVENTO, read by TrolOMascEvento), else "#,##0.00"
//   ("#,##0.00 %" for percentages). A company picture of "1" asks for the
//   hour text whatever the kind.
#include <string>
#include <string_view>

#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Krolsfuncoes_u {

std::string MascaraReferencia(std::string_view tipoRefer, std::string_view mascara) {
  const std::string tipo = rtl::Trim(tipoRefer);
  const std::string masc = rtl::Trim(mascara);
  if (tipo == "2") return "1";
  if (!masc.empty()) return masc;
  return tipo == "3" ? "#,##0.00 %" : "#,##0.00";
}

std::string FormatarReferencia(std::string_view tipoRefer, double referencia,
                               std::string_view horaCent, bool arredonda,
                               std::string_view mascara) {
  const std::string masc = MascaraReferencia(tipoRefer, mascara);
  if (masc == "1") return GetValueFormatted(referencia, 1, 1, horaCent, arredonda);
  return rtl::FormatFloat(masc, referencia);
}

std::string GetReferEvent(int, int, double referencia, std::string_view, std::string_view referEvento,
                          std::string_view, std::string_view horaCent, bool arredonda, const TMask&,
                          bool, bool, std::string_view, std::string_view) {
  return FormatarReferencia(referEvento, referencia, horaCent, arredonda);
}

std::string GetReferEvent(int codigoProced, int tipoQuebraCaixa, double referencia,
                          std::string_view codigoEstrut, std::string_view referEvento,
                          std::string_view tipo, bool horaCent, bool arredonda, const TMask& mask,
                          bool flag1, bool flag2, std::string_view extra1, std::string_view extra2) {
  return GetReferEvent(codigoProced, tipoQuebraCaixa, referencia, codigoEstrut, referEvento, tipo,
                       std::string_view(horaCent ? "1" : "0"), arredonda, mask, flag1, flag2, extra1,
                       extra2);
}

std::string GetReferEvent(int codigoProced, int tipoQuebraCaixa, double referencia,
                          std::string_view codigoEstrut, std::string_view referEvento,
                          std::string_view tipo, const char* horaCent, bool arredonda,
                          const TMask& mask, bool flag1, bool flag2, std::string_view extra1,
                          std::string_view extra2) {
  return GetReferEvent(codigoProced, tipoQuebraCaixa, referencia, codigoEstrut, referEvento, tipo,
                       std::string_view(horaCent ? horaCent : ""), arredonda, mask, flag1, flag2,
                       extra1, extra2);
}

std::string GetBaseEvent(int, int, double base, std::string_view, std::string_view, std::string_view tipo,
                         std::string_view horaCent, bool arredonda, const TMask&, bool, bool) {
  if (base == 0) return {};
  if (rtl::StrToIntDef(rtl::Trim(tipo), -1) == kReferenciaHoras)
    return FormatarReferencia(std::to_string(kReferenciaHoras), base, horaCent, arredonda);
  return FormatarReferencia("0", base, horaCent, arredonda, "#,##0.00");
}

std::string NomeEmpresa(int codigoEmpresa, bool) {
  auto ds = Kutildb::ExecutarSQL(
      "select NOMEEMPRESA from EMPRESA where CODIGOEMPRESA = :pCodigoEmpresa", rtl::Variant(codigoEmpresa));
  if (ds->Eof()) return {};
  return rtl::TrimRight(ds->FieldByName("NOMEEMPRESA").AsString());
}

const std::string& TNomesEmpresa::Nome(int empresa) {
  auto it = FNomes.find(empresa);
  if (it == FNomes.end()) it = FNomes.emplace(empresa, NomeEmpresa(empresa, true)).first;
  return it->second;
}

}  // namespace Krolsfuncoes_u
