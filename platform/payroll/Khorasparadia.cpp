/*
 * Turns minute references into days using schedules and salary kinds loaded once by the
 * constructor. Carregar builds a dated history for each contract, EmVigor picks the load in force,
 * and Converte is the common test before a division. Some questions use the contract chosen
 * through the setters and the constructor's date, while ConverteReferencia and GetReferEventMask
 * take both as arguments.
 */
#include "payroll/Khorasparadia.h"

#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"

namespace Khorasparadia {

namespace {
constexpr int kSalarioHora = 2;

// Expects each contract's rows in ascending start date: repeated dates are recognised only against
// the last entry, and EmVigor stops at the first later one.
void Carregar(std::map<std::pair<int, int>, std::vector<std::pair<double, double>>>& tabela,
              Kutildb::TkClientDataSet& ds, std::string_view campo) {
  for (ds.First(); !ds.Eof(); ds.Next()) {
    auto& hist = tabela[{ds.FieldByName("CODIGOEMPRESA").AsInteger(), ds.FieldByName("CODIGOFUNCCONTR").AsInteger()}];
    const double inicio = static_cast<double>(ds.FieldByName("DATAINICIAL").AsDateTime());
    const double valor = ds.FieldByName(campo).AsFloat();
    // Rows come by start date; a later row of the same date replaces it.
    if (!hist.empty() && hist.back().first == inicio)
      hist.back().second = valor;
    else
      hist.emplace_back(inicio, valor);
  }
}
}  // namespace

TkHorasParaDia::TkHorasParaDia(std::string_view empresas, std::string_view funcContr, rtl::TDateTime data)
    : FData(data) {
  const std::string filtroEscala = Kutilinclusao::FilterInterval("FE.CODIGOEMPRESA", empresas, 1, true) +
                                   Kutilinclusao::FilterInterval("FE.CODIGOFUNCCONTR", funcContr, 1, true);
  // The ordering by company, contract and start date is what Carregar and EmVigor rely on.
  auto escalas = Kutildb::ExecutarSQL(
      "select FE.CODIGOEMPRESA, FE.CODIGOFUNCCONTR, FE.DATAINICIAL, E.CARGAHORDIARIA "
      "from FUNCESCALA FE join ESCALA E on E.CODIGOESCALA = FE.CODIGOESCALA where 1 = 1" +
      filtroEscala + " order by 1, 2, 3");
  Carregar(FCargas, *escalas, "CARGAHORDIARIA");

  const std::string filtroContrato = Kutilinclusao::FilterInterval("FC.CODIGOEMPRESA", empresas, 1, true) +
                                     Kutilinclusao::FilterInterval("FC.CODIGOFUNCCONTR", funcContr, 1, true);
  auto contratos = Kutildb::ExecutarSQL(
      "select FC.CODIGOEMPRESA, FC.CODIGOFUNCCONTR, FC.TIPOSAL from FUNCCONTRATO FC where 1 = 1" +
      filtroContrato);
  for (contratos->First(); !contratos->Eof(); contratos->Next())
    FTiposSalario[{contratos->FieldByName("CODIGOEMPRESA").AsInteger(),
                   contratos->FieldByName("CODIGOFUNCCONTR").AsInteger()}] =
        contratos->FieldByName("TIPOSAL").AsInteger();
}

// With loads of 480 from day 100 and 360 from day 200, day 150 gives 480, day 200 gives 360 and
// day 50 gives 0, as does an unknown contract.
double TkHorasParaDia::EmVigor(const std::map<TChave, THistorico>& tabela, const TChave& chave,
                               rtl::TDateTime data) {
  auto it = tabela.find(chave);
  if (it == tabela.end()) return 0;
  double valor = 0;
  for (const auto& [inicio, v] : it->second) {
    if (inicio > static_cast<double>(data)) break;
    valor = v;
  }
  return valor;
}

// An unknown contract gives 0, which differs from kSalarioHora, so it does not count as hourly.
int TkHorasParaDia::TipoSalario(int empresa, int contrato) const {
  auto it = FTiposSalario.find({empresa, contrato});
  return it == FTiposSalario.end() ? 0 : it->second;
}

// The load must be above zero because ConverterEmDia and GetReferEventMask divide by it once this
// test passes.
bool TkHorasParaDia::Converte(int empresa, int contrato, rtl::TDateTime data) const {
  return TipoSalario(empresa, contrato) != kSalarioHora && EmVigor(FCargas, {empresa, contrato}, data) > 0;
}

bool TkHorasParaDia::ConverteParaDias(std::string_view) const {
  return Converte(FCodigoEmpresa, FCodigoFuncContr, FData);
}

bool TkHorasParaDia::GetFuncHorista() const {
  return TipoSalario(FCodigoEmpresa, FCodigoFuncContr) == kSalarioHora;
}

double TkHorasParaDia::PegaCargaDiaria(rtl::TDateTime data) const {
  return EmVigor(FCargas, {FCodigoEmpresa, FCodigoFuncContr}, data);
}

double TkHorasParaDia::ConverterEmDia(std::string_view, double referencia, bool, double, double, bool) const {
  if (!Converte(FCodigoEmpresa, FCodigoFuncContr, FData)) return 0;
  // Same contract and date as the test above, so the divisor is the load just checked: 960 minutes
  // at 480 a day are 2 days.
  return referencia / PegaCargaDiaria(FData);
}

bool TkHorasParaDia::ConverteReferencia(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data,
                                        std::string_view referEvento) const {
  return Krolsfuncoes_u::MascaraReferencia(referEvento) == "1" && Converte(codigoEmpresa, codigoFuncContr, data);
}

// Works from the contract and month end it is given, whatever the setters hold.
std::string TkHorasParaDia::GetReferEventMask(int codigoEmpresa, int codigoFuncContr, int, rtl::TDateTime fimMes,
                                              int, int, double referencia, std::string_view,
                                              std::string_view referEvento, std::string_view,
                                              std::string_view horaCent, const Krolsfuncoes_u::TMask&, bool, bool,
                                              bool, double, double, bool) {
  if (ConverteReferencia(codigoEmpresa, codigoFuncContr, fimMes, referEvento)) {
    // The load is taken at fimMes, the date just tested, and not at FData: 1320 minutes at 440 a
    // day are 3 days.
    const double dias = referencia / EmVigor(FCargas, {codigoEmpresa, codigoFuncContr}, fimMes);
    return Krolsfuncoes_u::FormatarReferencia("1", dias, horaCent, false);
  }
  return Krolsfuncoes_u::FormatarReferencia(referEvento, referencia, horaCent, false);
}

}  // namespace Khorasparadia
