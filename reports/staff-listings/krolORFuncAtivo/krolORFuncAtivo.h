#pragma once
// Active employees in a range of competences, for the companies the user
// selects and may see: one line per company with its count (grouping 0),
// the same with every active employee (1), per company one line per
// competence (2), per competence one line per company (3). The statements
// are its own; the lines come from the level callbacks of TkQuebra.
#include <memory>
#include <string>

#include "db/Kutildb.h"
#include "payroll/Kquebra.h"
#include "report/Krwbasedll.h"
#include "rtl/DateTime.h"

class TkrolORFuncAtivo : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The first day of a date column's month, as an escape clause.
  static std::string InicioMes(const std::string& coluna);
  // The statements of a grouping: the listing and, for groupings 0 and 1,
  // the per-company count. `empresa` is the company condition, `resto` the
  // conditions that follow the others (each with its leading AND).
  static std::string SQLListagem(int quebra, const std::string& empresa, const std::string& resto);
  static std::string SQLTotalizador(const std::string& empresa, const std::string& resto);

 private:
  void AbrirConsultas();
  void ExecutarConsultas();
  void Percorrer();
  void ImprimirEmpresa();
  void ImprimirEmpregado();
  void ImprimirCompetenciaEmpresa();
  void ImprimirCompetencia();
  void ManterJunto(int secao, int linhas);
  void FecharNivel();

  std::unique_ptr<Kquebra::TkQuebra> Quebra;
  short FQuebra = 0;
  short FOrdenar = 0;
  rtl::TDateTime FCompetInicial = 0, FCompetFinal = 0;
  std::string FCodigoEmpresa;
  Kutildb::TDataSetPtr FCursorComRegistros;
  Kutildb::TDataSetPtr FCursorComTotalizadorPorEmpresa;
  int ixCodigoEmpresa = 0, ixNomeEmpresa = 0, ixCompet = 0, ixCodigoFuncContr = 0, ixNomeFunc = 0,
      ixContadorFunc = 0;
};
