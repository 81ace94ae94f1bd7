#pragma once
// TkrolORFichaPonto: one time card per employee of the main query, for the
// month of pCompet or (TipoRel 1) the range pDataInicial..pDataFinal of at
// most 32 days: the head, the schedule line and one line per day; a working
// day gets an empty line, a rest day or a day off work a line naming the
// day's kind or the employee's situation, from the pre-calculation.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "payroll/Krolprecalculo.h"
#include "report/Krwbasedll.h"
#include "rtl/DateTime.h"

class TkrolORFichaPonto : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.1.4.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  static std::string PegarDescricaoSituacao(int situacao);
  static std::string PegarDescricaoTipoDia(int tipo);

 private:
  void LinhaHorario(int codigoEscala);
  void Dia(int dia);

  std::map<int, int> FTotalEscala;  // detail rows per schedule
  uint8_t FpHorario = 0;
  int FpCodigos = 0;
  int FpImpRepouso = 0;
  int FpImpDiaSemana = 0;
  rtl::TDateTime FpDataInicial = 0, FpDataFinal = 0, FpCompet = 0;
  rtl::TDateTime FDataInicial = 0, FDataFinal = 0;
  bool FImprime = false;
  std::unique_ptr<Krolprecalculo::TCalculoConsulta> FCalculoConsulta;
};
