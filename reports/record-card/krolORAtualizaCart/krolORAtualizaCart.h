#pragma once
// TkrolORAtualizaCart: the work-booklet update. For every employee of the
// main query a heading and the complete histories from admission to
// dismissal, from the record card's shared history sources with this
// report's sections, columns and teacher handling: nothing chosen prints
// items 1 to 10; union lines under a heading per union; termination
// contributions looked up for every employee.
#include <string>

#include "HistoricosFicha.h"
#include "db/Kutildb.h"
#include "report/Krwbasedll.h"

class TkrolORAtualizaCart : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.1.4.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void Executar(FichaRegistro::TExecucaoFicha& ex);
  void AbrirCursoresProfessor();
  bool LocalizarProfessor();
  void ImprimirHistoricos(FichaRegistro::TExecucaoFicha& ex);
  void ImprimirContribuicoes(FichaRegistro::TExecucaoFicha& ex);
  void LiberarCursores();

  Kutildb::TDataSetPtr FCurFuncContratoProf;
  Kutildb::TDataSetPtr FCurFuncContratoProfSalario;
  Kutildb::TDataSetPtr FCurFuncContratoProfEscala;
  std::string FMascCompet = "TD;FJT,SL,PL;MP(MM/CCYY);CDT=/";
  std::string FTipoGRCS;
  std::string FSelecao;
  std::string FSQLContribuicao;
  Db::TkClientDataSet* FPrincipal = nullptr;
};
