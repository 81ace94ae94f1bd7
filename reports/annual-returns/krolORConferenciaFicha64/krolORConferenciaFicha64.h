#pragma once
// The annual-declaration data check: for a base year and per company (or per
// establishment) the payments to other companies with their social-security
// and special-retirement figures, the yearly payments to self-employed third
// parties in twelve monthly columns, and the social-security and FGTS figures
// per competence that the analysis provider TkrolDPAnaliseSuperSimples
// computes. Each block can be switched off, listed line by line or shown as
// totals only.
//
// Decisions on points the callers leave open:
// - The self-employed block's establishment line shows the establishment of
//   the payment rows it opens (the query's own code and name); the main row's
//   text is put back when the block ends.
// - The org-chart unit of a self-employed payment is an outer join: a payment
//   without one is still listed (the unit adds no column).
// - The provider's result is resolved through the dataset-handle registry; a
//   handle it does not hold raises instead of being read.
#include <array>
#include <string>

#include "db/Kutildb.h"
#include "report/Engine.h"
#include "report/Kutilform.h"
#include "rtl/DateTime.h"

namespace krolORConferenciaFicha64 {

class TkrolORConferenciaFicha64 : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORConferenciaFicha64(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  // A third party's twelve months (1..12), name and code.
  struct TValores {
    std::array<double, 13> Mes{};
    std::string Nome, Codigo;
  };

  void LerParametros();
  void AbrirTerceiros();
  void AbrirOutrasEmpresas();
  bool ExecutaBloco(int chave) const;
  void Restringir(Db::TkClientDataSet& ds);
  bool CabeNaPagina(int secao, int linhas);

  void ImprimirCabecalhoEmpEstab();
  void VerificarQuebraPagina();

  void ImprimirOutrasEmpresas();
  void ImprimirCabecalhoOutrasEmpresas();
  void ImprimirTotalOutrasEmpresas();

  void ImprimirTerceiros();
  void ImprimirCabecalhoTerceiros();
  void ImprimirLinhaTerceiro(const TValores& v);
  void ImprimirTotalTerceiros();

  void ImprimirPrevidencia();
  void ImprimirCabecalhoPrevidencia(bool novamente);
  void ImprimirTotalPrevidencia();

  Kutilform::TkDMPowerParam* ADM = nullptr;
  Db::TkClientDataSet* cdsRelatorio = nullptr;
  Kutildb::TDataSetPtr cdsClone, curOutraEmpPgto, curPagTerc;
  std::string FMask;
  bool FImprimiuCabEmpEstab = false;
  TValores FValores, FTotalPagTerc;
  double FTotalGeral = 0;
  double FTSalContrib = 0, FTValorINSS = 0, FTValorFGTS = 0, FTValorTotal = 0;
  double FTotalBaseGps = 0, FTotalValorGps = 0, FTotalBaseSat15 = 0, FTotalValorSat15 = 0, FTotalBaseSat20 = 0,
         FTotalValorSat20 = 0, FTotalBaseSat25 = 0, FTotalValorSat25 = 0;
  int FUltimaEmpresa = -1;
  int FpGerarServCooper = 1, FpDemonAposentEsp = 1, FpTipoPgtoOutEmp = 2, FpGerarServPesFis = 1,
      FpTipoGerarServPesFis = 2, FpGerarDadosContPrevSocial = 1, FpGerarDadosFGTS = 0,
      FpTipoGerarDadosContPrevSocial = 2, FpTotalizacao = 1;
  rtl::TDateTime FpAnoBase = 0, FIniAnoBase = 0, FFimAnoBase = 0;
  std::string FpCodigoEmpresa;
  // The main row being reported.
  int FEmpresa = 0, FEstab = 0;
  std::string FREstab;
};

}  // namespace krolORConferenciaFicha64
