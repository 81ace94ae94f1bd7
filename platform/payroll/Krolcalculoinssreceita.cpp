/*
 * Works out which share of a company's revenue is not replaced by the revenue-based contribution
 * and applies it to employer INSS amounts. The company and SetCompet come first, then Configurar
 * loads the monthly revenues; the methods that read that map raise until it has run. Factors and
 * bases are also left in member fields, which later calls overwrite and some methods read back.
 * The annex IV queries go straight to the database and do not need the loaded map.
 */
#include "payroll/Krolcalculoinssreceita.h"

#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/Variant.h"

namespace Krolcalculoinssreceita {
namespace {

// A zero total gives 1, so a period without revenue leaves amounts unreduced and nothing divides
// by zero.
double Razao(double parte, double total) { return total == 0 ? 1.0 : parte / total; }

}  // namespace

const rtl::TDateTime TkrolOCalculoINSSReceita::DataLei12715 = rtl::EncodeDate(2012, 9, 17);

// The competence is cut to the first of the month because the map keys and month comparisons rely
// on it. Clearing the flag forces a new Configurar, since the loaded window belongs to the former
// competence.
void TkrolOCalculoINSSReceita::SetCompet(rtl::TDateTime compet) {
  FCompet = rtl::StartOfTheMonth(compet);
  FConfigurado = false;
}

// Loads the competence and the twelve months before it: for June 2014, June 2013 to June 2014. The
// earlier twelve serve PegarFatorAcumulado.
void TkrolOCalculoINSSReceita::Configurar() {
  FReceitas.clear();
  auto ds = Kutildb::ExecutarSQL(
      "SELECT R.COMPET, R.RECEITATOTAL, R.RECEITASUBSTITUIDA, R.RECEITAANEXOIV FROM RECEITAEMPRESA R "
      "WHERE R.CODIGOEMPRESA = :pCodigoEmpresa AND R.COMPET BETWEEN :pInicio AND :pFim",
      rtl::VarArrayOf({FCodigoEmpresa, rtl::IncMonth(FCompet, -12), FCompet}));
  for (ds->First(); !ds->Eof(); ds->Next()) {
    TReceita r;
    r.Total = ds->FieldByName("RECEITATOTAL").AsFloat();
    r.Substituida = ds->FieldByName("RECEITASUBSTITUIDA").AsFloat();
    r.AnexoIV = ds->FieldByName("RECEITAANEXOIV").AsFloat();
    // Keyed by month start, so any day finds its month; a second row for the same month would
    // replace the first.
    FReceitas[rtl::StartOfTheMonth(ds->FieldByName("COMPET").AsDateTime()).Val] = r;
  }
  FConfigurado = true;
}

void TkrolOCalculoINSSReceita::Exigir() const {
  if (!FConfigurado) throw rtl::Exception("Cálculo do INSS sobre a receita não configurado");
}

// Null means either a month without a revenue row or one outside the loaded window; callers cannot
// tell which.
const TkrolOCalculoINSSReceita::TReceita* TkrolOCalculoINSSReceita::Mes(rtl::TDateTime data) {
  Exigir();
  auto it = FReceitas.find(rtl::StartOfTheMonth(data).Val);
  return it == FReceitas.end() ? nullptr : &it->second;
}

// Sets Fator, ReceitaBase and ReceitaTotal as well as returning the base: a total of 100000 with
// 40000 replaced gives base 60000 and factor 0.6. A month not found returns 0 but sets the factor
// to 1, so callers that multiply by Fator keep the full amount.
double TkrolOCalculoINSSReceita::GetReceitaBaseINSS(rtl::TDateTime data) {
  const TReceita* r = Mes(data);
  if (r == nullptr) {
    Fator = 1;
    ReceitaBase = ReceitaTotal = 0;
    return 0;
  }
  Fator = Razao(r->Total - r->Substituida, r->Total);
  ReceitaBase = r->Total - r->Substituida;
  ReceitaTotal = r->Total;
  return ReceitaBase;
}

// Covers the twelve months before the competence, not the competence itself. Revenues are summed
// before dividing, so larger months weigh more: 50 of 100 and 300 of 300 give 350 / 400 = 0.875.
// Months not found are skipped.
double TkrolOCalculoINSSReceita::PegarFatorAcumulado() {
  Exigir();
  double total = 0, naoSubstituida = 0;
  for (int m = 1; m <= 12; ++m) {
    auto it = FReceitas.find(rtl::IncMonth(FCompet, -m).Val);
    if (it == FReceitas.end()) continue;
    total += it->second.Total;
    naoSubstituida += it->second.Total - it->second.Substituida;
  }
  FatorAcumulado = Razao(naoSubstituida, total);
  ReceitaBaseAcumulada = naoSubstituida;
  ReceitaTotalAcumulada = total;
  return FatorAcumulado;
}

// The first call is made for its side effect on Fator; a factor of 0.6 gives 12 percent.
double TkrolOCalculoINSSReceita::GetPercParteEmpresa(int /*tipo*/, rtl::TDateTime compet) {
  GetReceitaBaseINSS(compet);
  return 20.0 * Fator;
}

double TkrolOCalculoINSSReceita::CalcPorOpcaoEmpresa(double valor) {
  GetReceitaBaseINSS(FCompet);
  return valor * Fator;
}

bool TkrolOCalculoINSSReceita::Desonerada() {
  const TReceita* r = Mes(FCompet);
  return r != nullptr && r->Substituida > 0;
}

// After SetCompet the competence is a first of the month, so September 2012 gives false and
// October 2012 is the first month that gives true.
bool TkrolOCalculoINSSReceita::CalcularPelaLei12715() const { return FCompet.Val >= DataLei12715.Val; }

// Both ends are widened to whole months. FatorAnexoIV stays set for CalcPorOpcaoEmpresaPropPorMes,
// so the range last asked for here decides that calculation; a zero total gives 100.
double TkrolOCalculoINSSReceita::PegarPercAnexoIV(rtl::TDateTime inicio, rtl::TDateTime fim) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT SUM(R.RECEITATOTAL) TOTAL, SUM(R.RECEITAANEXOIV) ANEXOIV FROM RECEITAEMPRESA R "
      "WHERE R.CODIGOEMPRESA = :pCodigoEmpresa AND R.COMPET BETWEEN :pInicio AND :pFim",
      rtl::VarArrayOf({FCodigoEmpresa, rtl::StartOfTheMonth(inicio), rtl::StartOfTheMonth(fim)}));
  ReceitaAnexoIV = ds->FieldByName("ANEXOIV").AsFloat();
  ReceitaTotalAnexoIV = ds->FieldByName("TOTAL").AsFloat();
  FatorAnexoIV = Razao(ReceitaAnexoIV, ReceitaTotalAnexoIV);
  DataAnexoIV = rtl::StartOfTheMonth(fim);
  return 100.0 * FatorAnexoIV;
}

// Other sizes return before the map is touched, so only sizes 10 and 11 need Configurar to have
// run.
bool TkrolOCalculoINSSReceita::Desonerada(int, int porte, rtl::TDateTime mes) {
  if (porte != 10 && porte != 11) return false;
  const TReceita* r = Mes(mes);
  return r != nullptr && r->Substituida > 0;
}

// One month from January to the competence with size 10 or 11, taken at its last day, is enough
// for false.
bool TkrolOCalculoINSSReceita::PerdeuDesoneracao() {
  for (rtl::TDateTime m = rtl::StartOfTheYear(FCompet); m.Val <= FCompet.Val; m = rtl::IncMonth(m, 1)) {
    const int porte = Krolsfuncoes_u::PegarPorteEmp(FCodigoEmpresa, rtl::EndOfTheMonth(m));
    if (porte == 10 || porte == 11) return false;
  }
  return true;
}

bool TkrolOCalculoINSSReceita::DesenquatramentoSimples() const {
  return FPorteEmpresa == 2 || FPorteEmpresa == 3 || FPorteEmpresa == 6;
}

// Both comparisons are strict: annex IV revenue of 30 in 100 is true, while 0 or the whole 100 is
// false.
bool TkrolOCalculoINSSReceita::TemAtividadeConcomitantes(rtl::TDateTime data) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT R.RECEITATOTAL, R.RECEITAANEXOIV FROM RECEITAEMPRESA R WHERE R.CODIGOEMPRESA = :pCodigoEmpresa AND "
      "R.COMPET = :pCompet",
      rtl::VarArrayOf({FCodigoEmpresa, rtl::StartOfTheMonth(data)}));
  if (ds->IsEmpty()) return false;
  const double anexo = ds->FieldByName("RECEITAANEXOIV").AsFloat();
  return anexo > 0 && anexo < ds->FieldByName("RECEITATOTAL").AsFloat();
}

// avos is indexed from January at 0. A zero or absent entry gives 0, yet Fator and the bases have
// already moved to that month.
double TkrolOCalculoINSSReceita::CalcularPropCompetencia(double valor, rtl::TDateTime mes, const rtl::TkWordArray& avos) {
  GetReceitaBaseINSS(mes);
  const auto i = static_cast<size_t>(rtl::MonthOf(mes) - 1);
  return i < avos.size() && avos[i] != 0 ? valor * Fator : 0.0;
}

// Splits the value evenly by quantAvos and adds up the employer share month by month over the
// competence's year. With 1200 over 12, a month is 100; at 20 percent and a factor of 0.6 it adds
// 12. A count of zero or less returns 0 before the division.
double TkrolOCalculoINSSReceita::CalcPorOpcaoEmpresaPropPorMes(int quantAvos, double valor, double fator,
                                                               rtl::TDateTime dataAdm, rtl::TDateTime dataDem,
                                                               const rtl::TkWordArray& avos, bool, bool, bool, double) {
  Exigir();
  if (quantAvos <= 0) return 0;
  const double avo = valor / quantAvos;
  const rtl::TDateTime ano = rtl::StartOfTheYear(FCompet);
  double total = 0;
  for (size_t i = 0; i < avos.size() && i < 12; ++i) {
    if (avos[i] == 0) continue;
    const rtl::TDateTime m = rtl::IncMonth(ano, static_cast<int>(i));
    // Limits compare month starts, so the admission and termination months themselves still count;
    // a zero date sets no limit.
    if (dataAdm.Val > 0 && m.Val < rtl::StartOfTheMonth(dataAdm).Val) continue;
    if (dataDem.Val > 0 && m.Val > rtl::StartOfTheMonth(dataDem).Val) continue;
    const int porte = Krolsfuncoes_u::PegarPorteEmp(FCodigoEmpresa, rtl::EndOfTheMonth(m));
    // Size 9 pays no employer share on the 13th unless the size in force at
    // termination differs; size 8 with concomitant activities pays on the
    // annex IV share of the range PegarPercAnexoIV last read.
    if (porte == 2 || (porte == 9 && (dataDem.Val == 0 || FPorteEmpresa == porte))) continue;
    const double perc = Krolsfuncoes_u::PegarPercParteEmpresa(FCodigoEmpresa, CodigoEstab, rtl::EndOfTheMonth(m),
                                                              CodigoOutEmp, porte, ClassifOrgan, false) / 100.0;
    // The order matters: a month with replaced revenue takes the caller's factor, not its own, and
    // only then is the annex IV share considered.
    const double f = Desonerada(CodigoOutEmp, porte, m)                    ? fator
                     : (porte == 8 && TemAtividadeConcomitantes(m)) ? FatorAnexoIV
                                                                     : 1.0;
    total += avo * perc * f;
  }
  return total;
}

}  // namespace Krolcalculoinssreceita

namespace Krolsfuncoes_u {

// A fresh object with only the company set is enough, because PegarPercAnexoIV queries its own
// range and never reads the competence.
double PegarPercentAnexoIV(int codigoEmpresa, rtl::TDateTime inicio, rtl::TDateTime fim) {
  Krolcalculoinssreceita::TkrolOCalculoINSSReceita calc;
  calc.SetCodigoEmpresa(codigoEmpresa);
  return calc.PegarPercAnexoIV(inicio, fim);
}

}  // namespace Krolsfuncoes_u
