#pragma once
// Payments to self-employed workers by worker, then (as chosen) competence,
// company and other company, one line per payment (analytic) or per group of
// the chosen level (synthetic), with the gross amount, INSS base, third-party
// contribution and income tax withheld summed per group. The competence
// heading shows the INSS ceiling of the worker's contract type.
//
// Decisions on points the callers leave open:
// - A contract type is a self-employed one when TIPOCONTRATO.TIPOCONTR is
//   '11'; its ceiling is the highest band limit (FAIXAINSS.LIMITEATE) of its
//   INSS table (TIPOCONTRATO.CODIGOTABINSS) in force at the competence.
// - "TipoInscr" prints as text: the main query turns the stored code into
//   "CNPJ" (1), "CEI" (2) or "CPF" (3).
#include <memory>
#include <string>

#include "db/Kutildb.h"
#include "payroll/Kquebra.h"
#include "report/Engine.h"
#include "rtl/DateTime.h"

namespace krolORTerceiroPgtoEmpresa {

enum TkQuebras { tkqTerceiro, tkqCompet, tkqEmpresa, tkqOutEmp, tkqNenhuma };
enum TkListar { tklAnalitico, tklSintetico };
enum TkOrdenar { tkoCodigo, tkoNome };

// The main query's fields the report reads (defined with the report's code).
struct TkMapQuery;

class TkrolORTerceiroPgtoEmpresa : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORTerceiroPgtoEmpresa(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void LerParametros();
  void MontarQuebras();
  void AbrirTabelaINSS();
  std::string PegarTeto(int codigoTipoContr, rtl::TDateTime compet);
  void ImprimirDetalhe();
  void ImprimirCabecalho(const std::string& texto);
  void ImprimirTotal(const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais);

  std::string TextoTerceiro();
  std::string TextoCompet();
  std::string TextoEmpresa();
  std::string TextoOutEmp();

  std::unique_ptr<Kquebra::TkQuebra> Quebra;
  TkQuebras FQuebra = tkqTerceiro;
  TkQuebras FQuebraPagina = tkqNenhuma;
  TkMapQuery* FMapQuery = nullptr;
  TkListar FListar = tklAnalitico;
  TkOrdenar FOrdenar = tkoCodigo;
  Kutildb::TDataSetPtr curTabelaINSS;
  rtl::TDateTime FCompetFin;
};

}  // namespace krolORTerceiroPgtoEmpresa
