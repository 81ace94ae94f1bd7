#pragma once
// FGTS due against collected per employee: per competence the due, collected
// and outstanding amounts, monthly (TIPOFGTS 1 and 5) and 13th salary (every
// other kind) apart, with employee, branch and company totals and the
// percentage collected. Reads only the definition's main query, ordered by
// company, branch, contract and competence.
//
// Decisions:
// - "pListar" 0 lists the collected rows only, 1 the outstanding ones, 2 all;
//   3 or more prints nothing. Groups are closed against the next row the mode
//   lists (looking past the rows it passes over), so each group prints its
//   totals once, after its last listed row, and nothing is left open after
//   the walk.
#include <vector>

#include "db/DataSet.h"
#include "report/Engine.h"

namespace krolORResRecolFGTSEmp {

struct TkMapQuery : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoEstab = nullptr, *CodigoFuncContr = nullptr,
             *CodigoTipoContr = nullptr, *CodigoSind = nullptr, *DataLctoCtr = nullptr, *DataLctoCtr_1 = nullptr,
             *TipoFGTS = nullptr, *Seq = nullptr, *NomeFunc = nullptr, *NomeEstab = nullptr, *ValorDevido = nullptr,
             *ValorAdicDevido = nullptr, *ChaveDebitoFGTS = nullptr, *ValorCredito = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoEstab", CodigoEstab)("CodigoFuncContr", CodigoFuncContr)(
        "CodigoTipoContr", CodigoTipoContr)("CodigoSind", CodigoSind)("DataLctoCtr", DataLctoCtr)(
        "DataLctoCtr_1", DataLctoCtr_1)("TipoFGTS", TipoFGTS)("Seq", Seq)("NomeFunc", NomeFunc)(
        "NomeEstab", NomeEstab)("ValorDevido", ValorDevido)("ValorAdicDevido", ValorAdicDevido)(
        "ChaveDebitoFGTS", ChaveDebitoFGTS)("ValorCredito", ValorCredito);
  }
};

class TkrolORResRecolFGTSEmp : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  // Handles the listed row at `pos` of `linhas`, then stands on the next
  // listed row (or reports the end) and closes what that row leaves.
  void PassoLinha(Db::TkClientDataSet& ds, const std::vector<int>& linhas, size_t pos);
  void PassoTotais(bool fim);
  std::string Din(double v) const;

  TkMapQuery* FMapQuery = nullptr;
  int FLitar = 2;
  int FTotalRec = 0;
  int FCodigoEmp = 0, FCodigoFunc = 0, FCodigoFilial = 0;
  rtl::TDateTime FDataLctoCtr = 0;
  std::string FMasc;
  double FDevido = 0, FRecol = 0, FDevido13 = 0, FRecol13 = 0;
  double FTotalFDep = 0, FTotalFRec = 0, FTotalFSaldo = 0;
  double FTotalFDep13 = 0, FTotalFRec13 = 0, FTotalFSaldo13 = 0;
  double FTotalDep = 0, FTotalRecl = 0, FTotalSal = 0;
  double FTotalDep13 = 0, FTotalRecl13 = 0, FTotalSal13 = 0;
  double FTotalGDep = 0, FTotalGRec = 0, FTotalGSaldo = 0;
  double FTotalGDep13 = 0, FTotalGRec13 = 0, FTotalGSaldo13 = 0;
  double FPercent = 0;
  bool FAcumularCredito = false;
};

}  // namespace krolORResRecolFGTSEmp
