#pragma once
// The teacher class types listing: one block per employee of the main query,
// grouped by company, establishment and organisational unit ("pQuebra"),
// with the disability flags as one text; a teacher's block lists each class
// type in force at the emission date with its weekly hours and class value,
// any other employee's block one alternative line.
#include <memory>

#include "db/Kutildb.h"
#include "payroll/Kquebra.h"
#include "report/Engine.h"

class TkrolORFuncionario003 : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // "/Fis", "/Vis", "/Aud", "/Int", "/Men", "/Reab" for each flag set, in
  // that order, without the leading "/" ("" for none).
  static std::string TextoDeficiencia(bool fisica, bool visual, bool auditiva, bool intelectual, bool mental,
                                      bool reabilitado);

 private:
  void AbrirTiposAula();
  void MontarQuebra();
  void ImprimirTiposAula(int empresa, int contrato);

  std::unique_ptr<Kquebra::TkQuebra> FQuebra;
  int FTipoQuebra = 1;
  int FTipoQuebraPagina = 1;
  Kutildb::TDataSetPtr FCurFuncContratoProf;
  Kutildb::TDataSetPtr FCurFuncContratoProfSalario;
  Kutildb::TDataSetPtr FCurFuncContratoProfEscala;
  int ixCodigoEmpresa = 0, ixCodigoFilial = 0, ixClassifOrgan = 0;
};
