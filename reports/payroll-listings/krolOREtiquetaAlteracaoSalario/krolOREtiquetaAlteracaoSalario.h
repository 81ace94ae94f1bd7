#pragma once
// TkrolOREtiquetaAlteracaoSalario: labels announcing salary changes on label
// stock, one per change of the main query with its date of effect, the new
// salary and the schedule's times; a teacher with class values in the change
// gets one label per class type instead, with the class value and the class
// type's name.
//
// Decisions:
// - The schedule's times are emptied before each label, so a schedule without
//   usable times never shows the previous label's.
// - Each time position takes the first day of the schedule's week that has a
//   time there (days off have none), that day's own value.
#include <string>

#include "db/FieldMapper.h"
#include "db/Kutildb.h"
#include "report/Krwbasedll.h"

// The main query's row.
struct TkMapQuery : Db::TkMapeamento {
  Db::TField *CODIGOEMPRESA = nullptr, *CODIGOESTAB = nullptr, *CODIGOFUNCCONTR = nullptr,
             *CODIGOTIPOCONTR = nullptr, *DATAINICIAL = nullptr, *NOMEFUNC = nullptr, *DATADEM = nullptr,
             *DATAADM = nullptr, *INSCRFEDERAL = nullptr, *DescrTipoLograd_1 = nullptr, *EnderEstab = nullptr,
             *Numero = nullptr, *DESCRORGAN = nullptr, *CHAPEIRA = nullptr, *CODIGOESCALA = nullptr,
             *LogradFunc = nullptr, *ENDERFUNC = nullptr, *NUMEROENDER = nullptr, *BAIRROFUNC = nullptr,
             *SIGLAESTADO = nullptr, *CEPFUNC = nullptr, *NOMEMUNIC = nullptr, *DESCRCARGO = nullptr,
             *CBO = nullptr, *VALORSAL = nullptr, *DESCRMOTIVO = nullptr, *Seq = nullptr,
             *DataEfeito = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CODIGOEMPRESA", CODIGOEMPRESA)("CODIGOESTAB", CODIGOESTAB)("CODIGOFUNCCONTR", CODIGOFUNCCONTR)(
        "CODIGOTIPOCONTR", CODIGOTIPOCONTR)("DATAINICIAL", DATAINICIAL)("NOMEFUNC", NOMEFUNC)(
        "DATADEM", DATADEM)("DATAADM", DATAADM)("INSCRFEDERAL", INSCRFEDERAL)(
        "DescrTipoLograd_1", DescrTipoLograd_1)("EnderEstab", EnderEstab)("Numero", Numero)(
        "DESCRORGAN", DESCRORGAN)("CHAPEIRA", CHAPEIRA)("CODIGOESCALA", CODIGOESCALA)(
        "LogradFunc", LogradFunc)("ENDERFUNC", ENDERFUNC)("NUMEROENDER", NUMEROENDER)(
        "BAIRROFUNC", BAIRROFUNC)("SIGLAESTADO", SIGLAESTADO)("CEPFUNC", CEPFUNC)("NOMEMUNIC", NOMEMUNIC)(
        "DESCRCARGO", DESCRCARGO)("CBO", CBO)("VALORSAL", VALORSAL)("DESCRMOTIVO", DESCRMOTIVO)("Seq", Seq)(
        "DataEfeito", DataEfeito);
  }
};

// A teacher's class value of one class type in a salary change.
struct TkMapFuncContratoProf : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoFuncContr = nullptr, *DataInicial = nullptr,
             *CodigoProfTipoAula = nullptr, *DescrProfTipoAula = nullptr, *ValorAula = nullptr,
             *CodigoMotivo = nullptr, *DescrMotivo = nullptr, *DataEfeito = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoFuncContr", CodigoFuncContr)("DataInicial", DataInicial)(
        "CodigoProfTipoAula", CodigoProfTipoAula)("DescrProfTipoAula", DescrProfTipoAula)(
        "ValorAula", ValorAula)("CodigoMotivo", CodigoMotivo)("DescrMotivo", DescrMotivo)("DataEfeito",
                                                                                          DataEfeito);
  }
};

class TkrolOREtiquetaAlteracaoSalario : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  void AbrirCursorFuncContratoProf();
  // Whether the current main row's employee has class-type rows.
  bool LocalizarFuncContratoProf();
  // Restricts the class-type cursor to the current main row's change.
  void FiltrarFuncContratoProf();

 private:
  void PreencherHorarios();

  TkMapQuery* FMapQuery = nullptr;
  TkMapFuncContratoProf* FMapFuncContratoProf = nullptr;
  Kutildb::TDataSetPtr FCurFuncContratoProf;
};
