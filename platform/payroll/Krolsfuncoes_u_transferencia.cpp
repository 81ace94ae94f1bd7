/*
 * Answers whether a company or its establishment carries the TRANSFERIDAESCRITORIO flag, from
 * codes given as text. Both entry points parse the codes first and return false without a query
 * when either fails; one queries at each call, the other keeps the answers in FRespostas.
 */
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/SysUtils.h"

namespace Krolsfuncoes_u {

namespace {

// The codes as whole numbers; false when either is not one.
bool Codigos(std::string_view codigoEmpresa, std::string_view codigoEstab, int& empresa, int& estab) {
  return rtl::TryStrToInt(rtl::Trim(codigoEmpresa), empresa) && rtl::TryStrToInt(rtl::Trim(codigoEstab), estab);
}

bool ConsultarTransferencia(int empresa, int estab) {
  // The LEFT JOIN keeps the company's row when the establishment does not exist, so the company's
  // own flag still counts.
  auto ds = Kutildb::ExecutarSQL(
      "SELECT COUNT(*) AS N FROM EMPRESA E LEFT JOIN ESTAB ES ON ES.CODIGOEMPRESA = E.CODIGOEMPRESA AND "
      "ES.CODIGOESTAB = :S WHERE E.CODIGOEMPRESA = :E AND (E.TRANSFERIDAESCRITORIO = 1 OR "
      "ES.TRANSFERIDAESCRITORIO = 1)",
      Kutildb::TValoresNomeados{{"S", estab}, {"E", empresa}});
  return ds->FieldByName("N").AsInteger() > 0;
}

}  // namespace

bool EhEmpresaTransferidaEscritorio(std::string_view codigoEmpresa, std::string_view codigoEstab) {
  int empresa = 0, estab = 0;
  return Codigos(codigoEmpresa, codigoEstab, empresa, estab) && ConsultarTransferencia(empresa, estab);
}

bool TEmpresasTransferidas::Transferida(std::string_view codigoEmpresa, std::string_view codigoEstab) {
  int empresa = 0, estab = 0;
  if (!Codigos(codigoEmpresa, codigoEstab, empresa, estab)) return false;
  // The parsed numbers are the key, so "1" and " 1 " share one entry.
  const auto [it, nova] = FRespostas.try_emplace({empresa, estab}, false);
  if (nova) it->second = ConsultarTransferencia(empresa, estab);
  return it->second;
}

}  // namespace Krolsfuncoes_u
