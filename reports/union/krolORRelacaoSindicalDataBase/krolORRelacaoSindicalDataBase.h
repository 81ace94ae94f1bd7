#pragma once
// Unions grouped by the month of their collective-agreement base date: one
// line per union (the host's main query, ordered by base month); in the
// detailed form the companies with active employees in each union and, on
// request, those employees, from one statement run once per report.
#include <string>

#include "db/Kutildb.h"
#include "report/Krwbasedll.h"

class TkrolORRelacaoSindicalDataBase : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The month's name, empty outside 1..12.
  static std::string NomeMes(int mes);
  // The company-and-employee statement for the two selections (trimmed texts);
  // without employees, each union's companies once.
  static std::string MontarSQLEmpresaFunc(const std::string& empresas, const std::string& sindicatos,
                                          bool comFuncionarios = true);

 private:
  void Executar();
  void ImprimirEmpresas(int codigoSind);

  int FQuebra = 0;
  Kutildb::TDataSetPtr curEmpresaFunc;
  int FTipoRelat = 1;
  bool FExibirFunc = false;
  int ixCodigoEmpresa = 0, ixCodigoFunc = 0, ixNomeEmpresa = 0, ixNomeFunc = 0;
};
