#pragma once
// The day pre-calculation: for one contract and a span of days, each day's
// kind (from the schedule in force and the holidays) and the contract's
// situation on it (working, vacation, leave, dismissed), split into periods
// when a leave starts in the middle of a day.
//
// TCalculoConsulta takes the company, the contract, a third value (0; kept,
// not used), the start, the end and the first day of the end month; Executar
// computes the days into its TrolOPreCalculo. Reports take it through
// CriarCalculoConsulta, the one place where a test installs a scripted result
// (DefinirFabricaCalculoConsulta).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "rtl/DateTime.h"

namespace Krolprecalculo {

// Day kinds: 0 none (no schedule in force), 1 normal, 2 day off, 3 holiday,
// 4 compensated, 5 weekly rest (TIPOHORARIO, and 3 for a FERIADO date).
// Situations: 1 working, 2 vacation, a leave's CODIGOSIT while it lasts,
// 7 after the dismissal.
struct TDadosPreCalc {
  rtl::TDateTime Data = 0;  // not above zero: no day
  uint8_t TipoDia = 0;
  int16_t Situacao = 0;
};

class TrolOPreCalculo {
 public:
  // Day 1 is the first day executed; period from 0. Null when there is no
  // such day or period.
  const TDadosPreCalc* GetDados(int dia, int periodo) const;
  // The highest period index of the day; -1 when the day has none.
  int GetHighPeriodo(int dia) const;

  void Limpar() { FDias.clear(); }
  // Appends one day with its periods (an empty list: a day that does not
  // exist, before the admission).
  void AdicionarDia(std::vector<TDadosPreCalc> periodos) { FDias.push_back(std::move(periodos)); }

 private:
  std::vector<std::vector<TDadosPreCalc>> FDias;
};

class TCalculoConsulta {
 public:
  virtual ~TCalculoConsulta() = default;
  int CodigoEmpresa = 0;
  int CodigoFuncContr = 0;
  int Terceiro = 0;
  rtl::TDateTime DataInicial = 0;
  rtl::TDateTime DataFinal = 0;
  rtl::TDateTime MesFinal = 0;

  virtual void Executar();
  const TrolOPreCalculo& PreCalculo() const { return FPreCalculo; }

 protected:
  TrolOPreCalculo FPreCalculo;
};

using TFabricaCalculoConsulta = std::function<std::unique_ptr<TCalculoConsulta>()>;
// The pre-calculation the reports use: the real one, or the installed
// factory's. Installing nullptr restores the real one.
std::unique_ptr<TCalculoConsulta> CriarCalculoConsulta();
void DefinirFabricaCalculoConsulta(TFabricaCalculoConsulta fabrica);

}  // namespace Krolprecalculo
