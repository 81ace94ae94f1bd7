/*
 * Looks up the dated values a payroll calculation depends on and builds the filter for a
 * calculation period. The dated tables are read newest first, limited to rows starting on or
 * before the given day, so the first row is the one in force. The time of day is dropped from
 * dates before they reach a query. Missing data usually yields a neutral result such as 0 or the
 * given date, but a missing currency quotation raises.
 */
#include <cctype>

#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Kpqclass.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace Krolsfuncoes_u {

using rtl::Variant;

// A date of serial 0 means no date and gives no deduction, without querying.
double GetDeducaoPorDependenteIRRF(rtl::TDateTime data) {
  if (data.Val == 0) return 0;
  // The single-value look-up takes no sub-query: the latest table comes first.
  auto ds = Kutildb::ExecutarSQL(
      "SELECT DEDUCAODEPEND FROM FAIXAIRRF WHERE TIPOTABELA = 1 AND DATAINICIAL <= :D ORDER BY DATAINICIAL DESC",
      Kutildb::TValoresNomeados{{"D", Variant(rtl::DateOf(data))}});
  // A null deduction in the table in force also gives 0; older tables are not tried.
  return ds->IsEmpty() || ds->Fields(0).IsNull() ? 0.0 : ds->Fields(0).AsFloat();
}

double ValidarValorNegativo(double x) { return x < 0 ? 0.0 : x; }

// The result is SQL text to be joined into a statement, so only digits may pass. Surrounding
// blanks are trimmed and leading zeros vanish in the conversion: " 007 " gives "CodigoPerCalculo =
// 7".
std::string FiltroPeriodoCalculo(std::string_view codigoPerCalculo) {
  const std::string texto = rtl::Trim(codigoPerCalculo);
  // Nine digits at most, since 999999999 still fits a 32-bit long and std::stol then cannot go out
  // of range.
  bool numero = !texto.empty() && texto.size() <= 9;
  // The cast is needed because std::isdigit is undefined for negative values, which accented
  // letters can have as plain char.
  for (char c : texto) numero = numero && std::isdigit(static_cast<unsigned char>(c));
  if (!numero)
    throw Kpqclass::EkParam(nullptr, "Valor inválido em pCodigoPerCalculo: \"" + texto +
                                         "\" (informe o código de um período de cálculo)");
  return "CodigoPerCalculo = " + std::to_string(std::stol(texto));
}

namespace {
// Shared by PegarPorteEmp and PegarDataOpcaoEmpresa, so both read the same option. When two
// options share a DATAOPCAO, the later DATAINICIAL wins.
Kutildb::TDataSetPtr OpcaoEmVigor(int codigoEmpresa, rtl::TDateTime data) {
  return Kutildb::ExecutarSQL(
      "SELECT PORTEEMP, DATAOPCAO FROM CFGEMPRESAROLOPCAO WHERE CODIGOEMPRESA = :E AND DATAOPCAO <= :D "
      "AND DATAOPCAO IS NOT NULL ORDER BY DATAOPCAO DESC, DATAINICIAL DESC",
      Kutildb::TValoresNomeados{{"E", codigoEmpresa}, {"D", Variant(rtl::DateOf(data))}});
}
}  // namespace

int PegarPorteEmp(int codigoEmpresa, rtl::TDateTime data) {
  auto opcao = OpcaoEmVigor(codigoEmpresa, data);
  // An option without a size falls through to the company's own record, and from there to 0.
  if (!opcao->IsEmpty() && !opcao->FieldByName("PORTEEMP").IsNull()) return opcao->FieldByName("PORTEEMP").AsInteger();
  const Variant v = Kutildb::kDMSQLDataSet().PegarValorCampo("EMPRESA", "PORTEEMP", "CODIGOEMPRESA = :E",
                                                             Kutildb::TValoresNomeados{{"E", codigoEmpresa}});
  return v.IsClear() ? 0 : v.AsInteger();
}

rtl::TDateTime PegarDataOpcaoEmpresa(int codigoEmpresa, rtl::TDateTime data) {
  auto opcao = OpcaoEmVigor(codigoEmpresa, data);
  // Without an option the caller's date comes back unchanged, time of day included.
  return opcao->IsEmpty() ? data : opcao->FieldByName("DATAOPCAO").AsDateTime();
}

namespace {

// The quotation's row, empty when the currency has none that day.
Kutildb::TDataSetPtr LerCotacao(int codigoMoeda, rtl::TDateTime data) {
  // The day must match exactly; an earlier quotation is not used in its place.
  return Kutildb::ExecutarSQL(
      "SELECT VALORCOTACAO FROM COTACAO WHERE CODIGOMOEDA = :pCodigoMoeda AND DATACOTACAO = :pDataCotacao "
      "ORDER BY 1",
      Kutildb::TValoresNomeados{{"pCodigoMoeda", codigoMoeda}, {"pDataCotacao", Variant(rtl::DateOf(data))}});
}

std::string SemCotacao(rtl::TDateTime data) { return rtl::Format("Não existe cotação para %s", {rtl::DateToStr(data)}); }

}  // namespace

double PegarCotacao(int codigoMoeda, rtl::TDateTime data) {
  auto cotacao = LerCotacao(codigoMoeda, data);
  if (cotacao->IsEmpty()) throw ECotacaoInexistente(SemCotacao(data));
  return cotacao->Fields(0).AsFloat();
}

// Same look-up as the other overload, but the error carries the report parameter that supplied the
// date.
double PegarCotacao(int codigoMoeda, rtl::TDateTime data, Kpqclass::TkpqParamItem& parametroData) {
  auto cotacao = LerCotacao(codigoMoeda, data);
  if (cotacao->IsEmpty()) throw Kpqclass::EkParam(&parametroData, SemCotacao(data));
  return cotacao->Fields(0).AsFloat();
}

TDadosGPS::TDadosGPS(int codigoEmpresa, rtl::TDateTime data) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT PERCTERCOMPROC FROM GPS WHERE CODIGOEMPRESA = :E AND CODIGOTABGPS = 1 AND DATAINICIAL <= :D "
      "ORDER BY DATAINICIAL DESC",
      Kutildb::TValoresNomeados{{"E", codigoEmpresa}, {"D", Variant(rtl::DateOf(data))}});
  Percentual = ds->IsEmpty() || ds->Fields(0).IsNull() ? 0.0 : ds->Fields(0).AsFloat();
}

// Any day of the month finds its period: 15/02/2024 searches 01/02 to 29/02. When several match,
// the lowest code is returned; 0 means none, or no date given.
int ObterCodigoPerCalculoTipoNormal(int codigoEmpresa, rtl::TDateTime compet) {
  if (compet.Val == 0) return 0;
  auto ds = Kutildb::ExecutarSQL(
      "SELECT CODIGOPERCALCULO FROM PERIODOCALCULO WHERE CODIGOEMPRESA = :E AND CODIGOTIPOCALC = 1 "
      "AND COMPET BETWEEN :I AND :F ORDER BY CODIGOPERCALCULO",
      Kutildb::TValoresNomeados{{"E", codigoEmpresa},
                                {"I", Variant(rtl::StartOfTheMonth(compet))},
                                {"F", Variant(rtl::DateOf(rtl::EndOfTheMonth(compet)))}});
  return ds->IsEmpty() ? 0 : ds->Fields(0).AsInteger();
}

Variant PegarDatasConvocacao(int tipo, int codigoConvocacao) {
  // Bounds 0 to -1 make an empty array, so callers must check the bounds before indexing. For tipo
  // 1 there are two elements, start and end, left unset when the call-up has no row.
  if (tipo != 1) return rtl::VarArrayCreate({0, -1});
  Variant datas = rtl::VarArrayCreate({0, 1});
  auto ds = Kutildb::ExecutarSQL(
      "SELECT DATAINICIAL, DATAFINAL FROM FUNCCONTRINTERMITENTE WHERE CODIGOCONVOCACAO = :C "
      "ORDER BY CODIGOEMPRESA, CODIGOFUNCCONTR",
      Kutildb::TValoresNomeados{{"C", codigoConvocacao}});
  if (!ds->IsEmpty()) {
    datas[0] = ds->Fields(0).AsVariant();
    datas[1] = ds->Fields(1).AsVariant();
  }
  return datas;
}

}  // namespace Krolsfuncoes_u
