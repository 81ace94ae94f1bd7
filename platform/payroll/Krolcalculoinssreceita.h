#pragma once
// TkrolOCalculoINSSReceita: the INSS-on-revenue calculator. A company whose
// employer contribution is partly substituted by a contribution on revenue
// pays the payroll contribution only on the share of its revenue that is not
// substituted; this calculator gives that share (a fraction 0..1, "the
// factor") from the company's revenue by month (RECEITAEMPRESA: total,
// substituted part, annex IV part).
//
// Decisions:
// - The factor of a month is (total - substituted) / total; a month without
//   revenue (no row, or a total of 0) has nothing substituted: factor 1.
// - The accumulated factor is the same ratio over the twelve months before
//   the competence (the yearly calculation's base).
// - The annex IV percentage of a range of months is the annex IV revenue over
//   the total revenue, times 100; a range without revenue gives 100 (all the
//   payroll pays the contribution).
// - Setting a company or competence after Configurar needs another
//   Configurar; reading before it raises.
// - The 13th salary's rules (relief sizes 10 and 11, as PegarPorteEmp):
//   a month is relieved (Desonerada with arguments) when the size given is
//   10 or 11 and the month has substituted revenue; the relief is lost
//   (PerdeuDesoneracao) when no month from January to the competence has a
//   relief size in force; the company is in the simplified regime
//   (DesenquatramentoSimples) when the size set is 2, 3 or 6, which pay no
//   employer share; concomitant activities (TemAtividadeConcomitantes) are a
//   month with annex IV revenue beside other revenue.
// - CalcularPropCompetencia gives an amount times the month's factor when
//   the month holds a twelfth, else 0. CalcPorOpcaoEmpresaPropPorMes sums,
//   over the months holding a twelfth between admission and termination, one
//   twelfth (amount / count) times the employer rate of the month's size
//   times the factor given when the month is relieved, the annex IV factor
//   (FatorAnexoIV) for size 8 with concomitant activities, else 1; months of
//   size 2, and of size 9 unless the size set differs at a termination, add
//   nothing.
#include <map>
#include <string>

#include "rtl/DateTime.h"
#include "rtl/Types.h"

namespace Krolcalculoinssreceita {

class TkrolOCalculoINSSReceita {
 public:
  static const rtl::TDateTime DataLei12715;  // 17/09/2012

  void SetCodigoEmpresa(int codigo) { FCodigoEmpresa = codigo; FConfigurado = false; }
  void SetCompet(rtl::TDateTime compet);
  void SetCompetOpcao(rtl::TDateTime compet) { FCompetOpcao = compet; }
  void SetPorteEmpresa(int porte) { FPorteEmpresa = porte; }
  // The establishment and the person (worker or other company) a payment
  // belongs to. Kept for the callers; the revenue is the company's, so they
  // do not change the factor.
  void SetCodigoEstab(int codigo) { FCodigoEstab = codigo; }
  void SetCodigoPessoa(int codigo) { FCodigoPessoa = codigo; }
  int GetCodigoEstab() const { return FCodigoEstab; }
  int GetCodigoPessoa() const { return FCodigoPessoa; }
  int GetPorteEmpresa() const { return FPorteEmpresa; }

  // The unit and contract the figures are asked for. The figures are the
  // company's (its revenue), so these members are kept for the callers and
  // change no figure.
  int CodigoOutEmp = 0;
  rtl::TDateTime DataDem = 0;
  int CodigoEstab = 0;
  std::string ClassifOrgan;
  int CodigoTipoCalc = 0;
  rtl::TDateTime MesHomologacao = 0;
  int CategESocial = 0;
  int CodigoFuncContr = 0;
  bool OpcaoVigente = false;

  // The month's figures after GetReceitaBaseINSS (figure 1 the revenue not
  // substituted, figure 2 the total), the twelve months' after
  // PegarFatorAcumulado.
  double ReceitaBase = 0, ReceitaTotal = 0;
  double ReceitaBaseAcumulada = 0, ReceitaTotalAcumulada = 0;

  // Reads the company's revenue of the twelve months before the competence
  // and of the competence itself.
  void Configurar();

  // The revenue base of the month of `data` that is not substituted; the
  // month's factor is kept in Fator.
  double GetReceitaBaseINSS(rtl::TDateTime data);
  double Fator = 1;
  // The accumulated factor (kept in FatorAcumulado).
  double PegarFatorAcumulado();
  double FatorAcumulado = 1;
  // The employer's share (the 20% rate) that the payroll still pays, in
  // percent, for the month of `compet`; tipo 0 is the only kind.
  double GetPercParteEmpresa(int tipo, rtl::TDateTime compet);
  // An amount of payroll contribution reduced to the share the month pays.
  double CalcPorOpcaoEmpresa(double valor);
  // Predicates of the month of the competence.
  bool Desonerada();
  // The month `mes` under relief for size `porte` (see above); the other
  // company does not change it (the revenue is the company's).
  bool Desonerada(int codigoOutEmp, int porte, rtl::TDateTime mes);
  bool PerdeuDesoneracao();
  bool DesenquatramentoSimples() const;
  bool TemAtividadeConcomitantes(rtl::TDateTime data);
  // One month's share of `valor` (see above); the month's figures and factor
  // are left in ReceitaBase, ReceitaTotal and Fator.
  double CalcularPropCompetencia(double valor, rtl::TDateTime mes, const rtl::TkWordArray& avos);
  // The employer share of a 13th salary split by month (see above). The
  // three flags and the last amount are the callers'; they change no figure.
  double CalcPorOpcaoEmpresaPropPorMes(int quantAvos, double valor, double fator, rtl::TDateTime dataAdm,
                                       rtl::TDateTime dataDem, const rtl::TkWordArray& avos, bool, bool, bool, double);
  bool CalcularPelaLei12715() const;
  // The annex IV percentage of the months from `inicio` to `fim` (see above).
  // Also keeps the range's figures: annex IV revenue, total revenue, their
  // ratio and the range's last month.
  double PegarPercAnexoIV(rtl::TDateTime inicio, rtl::TDateTime fim);
  double ReceitaAnexoIV = 0, ReceitaTotalAnexoIV = 0, FatorAnexoIV = 1;
  rtl::TDateTime DataAnexoIV = 0;

 private:
  struct TReceita {
    double Total = 0, Substituida = 0, AnexoIV = 0;
  };
  const TReceita* Mes(rtl::TDateTime data);
  void Exigir() const;

  int FCodigoEmpresa = 0;
  int FPorteEmpresa = 0;
  int FCodigoEstab = 0;
  int FCodigoPessoa = 0;
  rtl::TDateTime FCompet = 0;
  rtl::TDateTime FCompetOpcao = 0;
  bool FConfigurado = false;
  std::map<double, TReceita> FReceitas;  // by the month's first day
};

}  // namespace Krolcalculoinssreceita

namespace Krolsfuncoes_u {
// The share of the company's revenue from annex IV activities over the
// months from inicio to fim, in percent (the calculator's PegarPercAnexoIV).
double PegarPercentAnexoIV(int codigoEmpresa, rtl::TDateTime inicio, rtl::TDateTime fim);
}  // namespace Krolsfuncoes_u
