#pragma once
// "Acordo de Prorrogação de Horas": one agreement per contract of the main
// query, with the agreed extra time, the normal hourly rate from the salary in
// force and either the overtime rate typed on the panel or, for teachers, the
// table of their class types with the lesson value and the overtime value the
// panel's grid ("pGrid") gives each class type.
#include <memory>
#include <string>

#include "db/FieldMapper.h"
#include "db/Kutildb.h"
#include "report/Krwbasedll.h"

namespace AcordoProrrogHora {

// The main query: the contract, its salary in force and its schedule's loads
// (minutes).
struct TkMapQuery : Db::TkMapeamento {
  Db::TField* CodigoEmpresa = nullptr;
  Db::TField* CodigoFuncContr = nullptr;
  Db::TField* TipoSalario = nullptr;
  Db::TField* ValorSal = nullptr;
  Db::TField* DataInicialFS = nullptr;
  Db::TField* CargaHorMensal = nullptr;
  Db::TField* CargaHorDiaria = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoFuncContr", CodigoFuncContr)("TipoSalario", TipoSalario)(
        "ValorSal", ValorSal)("DataInicialFS", DataInicialFS)("CargaHorMensal", CargaHorMensal)("CargaHorDiaria",
                                                                                                  CargaHorDiaria);
  }
};
// The teachers' dated class types with their lesson values.
struct TkMapProfTipoAula : Db::TkMapeamento {
  Db::TField* CodigoEmpresa = nullptr;
  Db::TField* CodigoFuncContr = nullptr;
  Db::TField* DataInicial = nullptr;
  Db::TField* CodigoProfTipoAula = nullptr;
  Db::TField* DescrProfTipoAula = nullptr;
  Db::TField* ValorAula = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoFuncContr", CodigoFuncContr)("DataInicial", DataInicial)(
        "CodigoProfTipoAula", CodigoProfTipoAula)("DescrProfTipoAula", DescrProfTipoAula)("ValorAula", ValorAula);
  }
};
// The panel's grid: the overtime value of each class type.
struct TkMapValorTipoAula : Db::TkMapeamento {
  Db::TField* CodigoProfTipoAula = nullptr;
  Db::TField* Valor = nullptr;
  void Mapear(Db::TkMapeador& m) override { m("CodigoProfTipoAula", CodigoProfTipoAula)("Valor", Valor); }
};

}  // namespace AcordoProrrogHora

class TkrolORAcordoProrrogHora : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;

  std::string Versao() override { return "[versao: 1.0.25.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The normal hourly rate as the agreement prints it ("#0.00"): a monthly
  // (1) or daily (4) salary over its load in hours, an hourly (5) salary as
  // it is; "0,00" for every other salary type and for a zero load.
  static std::string ValorHoraNormal(int tipoSalario, double salario, double cargaMensal, double cargaDiaria);

 private:
  void CarregarGrade(const std::string& texto);
  void AbrirTiposAula();
  bool EhProfessor();
  void ImprimirTabelaTiposAula();
  void ImprimirFechamento();

  AcordoProrrogHora::TkMapQuery* FMapQuery = nullptr;
  AcordoProrrogHora::TkMapProfTipoAula* FMapProfTipoAula = nullptr;
  AcordoProrrogHora::TkMapValorTipoAula* FMapValorTipoAula = nullptr;
  uint8_t FpTipoSalario = 0;
  std::string FpCodigoGrupoProc;
  std::string FpCodigoEmpresa;
  std::string FpCodigoFuncContr;
  std::string FpCodigoProfTipoAula;
  std::string FpValorHoraExtra;
  Kutildb::TDataSetPtr FCurProfTipoAula;
  std::unique_ptr<Db::TkClientDataSet> FCurValorTipoAula;
};
