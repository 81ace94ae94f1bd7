#pragma once
// "Agendar Férias": the open acquisition periods of the selected employees,
// each with the vacation days still due at a base date and the months until
// the period ends ("A") or since it ended ("V"), grouped by company,
// establishment and org chart. The main dataset has one row per period; the
// run sorts it into a matrix and walks it with the group keys of
// QuebraOrganograma.
//
// Decisions:
// - The balance of an open period is not rounded and has no upper bound: the
//   money format shows two decimals.
// - The days paid and the bonus days are those of each receipt's first row
//   (SEQRECIBOFERIAS 1): the further rows are its instalments, as the
//   receipt and the acquisition-period list count them.
// - Without a union the twelfths are counted with the settings (1, 0), i.e.
//   a month's fraction of 15 days or more counts one twelfth.
// - Counting by day, the months earned are the days of service from the
//   period's start to its current end divided by 30.41666667 (the days of an
//   average month); the twelfths service counts whole months already, so
//   dividing its result again would leave about a thirtieth of the days due.
// - A failure lists one message: the stage ("", "2,1" while the group titles
//   and keys are made, "2,15" from the first headers on) directly followed by
//   the failure's text. It never reaches the host; the handler and the
//   org-chart cursor are released either way.
// - The union and its convention are the contract's in force at the base
//   date (Kcontratoemvigor::TContratoEmVigor), read apart from the periods.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QuebraOrganograma.h"
#include "payroll/Kcontratoemvigor.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Engine.h"
#include "rtl/Variant.h"

class TkrolORAgendarFerias : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORAgendarFerias(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}
  ~TkrolORAgendarFerias() override;

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // After the page header: the detailed form's column heading (8), then 12.
  void DoAdd(Krwclass::TkrwReport* Sender, int Section);

 private:
  void Executar();
  bool LocalizarFuncionario();
  void ImprimirLinha();
  double SaldoPeriodo();
  std::string Recuo(int nivel) const;

  int FTipo = 0;
  std::string FEtapa;
  Ferias::TQuebraOrganograma FQuebra;
  std::vector<int> FColunasOrdenacao;
  rtl::Variant FMatriz;
  int FColunaContrato = 0, FColunaDataInicial = 0;
  std::map<int, std::string> FTitulosQuebra;
  rtl::TDateTime FDataBase = 0;
  int FLinha = 0, FTotalLinhas = 0;
  int FEmpresaAnterior = 0, FContratoAnterior = 0;
  int FContador = 0;
  // Each company's leaves, absences and unions, read once a run.
  std::optional<Krolsfuncoes_u::TAfastamentosPeriodos> FAfastamentos;
  std::optional<Kcontratoemvigor::TContratoEmVigor> FEmVigor;
};
