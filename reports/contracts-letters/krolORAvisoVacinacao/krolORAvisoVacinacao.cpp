#include "krolORAvisoVacinacao.h"

#include "payroll/Kutil.h"
#include "payroll/KutilDataExtenso.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

// The ages, in whole months at the issue date, the notice is for.
constexpr int kIdadeMinimaMeses = 18;
constexpr int kIdadeMaximaMeses = 83;

}  // namespace

// Decision: a child younger than 18 or older than 83 months at the issue
// date gets no notice. The age is computed against that window, and a
// computed window that let every row through would be without purpose; the
// window is taken as inclusive at both ends.
// Due: no recorded vaccination; or, with yearly (2) or half-yearly (3)
// control, an issue date before the first day of the vaccination's month or
// after that day plus 11 or 5 months. Any other control with a recorded date
// is never due.
bool TkrolORAvisoVacinacao::VacinacaoDevida(rtl::TDateTime emissao, rtl::TDateTime nascimento,
                                            const std::string& dataVacin, int controle) {
  const int64_t idade = Kutil::TimeStampDiff(Kutil::tsiMonth, nascimento, emissao);
  if (idade < kIdadeMinimaMeses || idade > kIdadeMaximaMeses) return false;
  const std::string texto = rtl::Trim(dataVacin);
  if (texto.empty()) return true;
  int meses = 0;
  if (controle == 2) meses = 11;
  else if (controle == 3) meses = 5;
  else return false;
  int ano = 0, mes = 0, dia = 0;
  rtl::DecodeDate(rtl::StrToDate(texto), ano, mes, dia);
  const rtl::TDateTime inicio = rtl::EncodeDate(ano, mes, 1);
  return emissao < inicio || emissao > Kutil::TimeStampAdd(Kutil::tsiMonth, meses, inicio);
}

void TkrolORAvisoVacinacao::ImprimirInterno() {
  // An unreadable issue date fails the run.
  FEmissao = rtl::StrToDate(rtl::Trim(RepParam("pCompetEmissao")));
  TkrolCartaPorLinha::ImprimirInterno();
}

void TkrolORAvisoVacinacao::Preencher(Db::TkClientDataSet&) {
  RepParam("pCompetEmissaoExt", Kutil::DataExtenso(FEmissao, false));
}

bool TkrolORAvisoVacinacao::DeveImprimir(Db::TkClientDataSet& ds) {
  return VacinacaoDevida(FEmissao, ds.FieldByName("DataNasc").AsDateTime(), ds.FieldByName("DataVacin").AsString(),
                         ds.FieldByName("ControleVacin").AsInteger());
}
