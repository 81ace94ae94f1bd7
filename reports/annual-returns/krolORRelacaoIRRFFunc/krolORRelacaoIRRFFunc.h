#pragma once
// The income tax withheld per employee and payment, from the host's main
// query (one row per withholding), restricted to a payment period, grouped
// by company, establishment, org-chart unit and withholding kind as chosen,
// with base and tax totalled per group and the due date of the federal debt
// the IRRF calculation made for the payment.
//
// Decisions on points the callers leave open:
// - The competence label of the detail line is restored after a total line
//   to the layout's own competence text ("[Step_1.COMPETMES]", the month and
//   year of the competence): the engine has no other expression syntax.
// - A kind or origin code outside its table prints empty.
// - The main query reads only the periods that paid within the range (the
//   period's own payment date, or a contract's of the period), and of them
//   the rows whose payment date (the contract's, else the period's) lies in
//   it: a range reads its own payments, not the company's whole history. An
//   empty date is the earliest date, as the report's own filter of the rows
//   reads it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "db/Kutildb.h"
#include "payroll/Kquebra.h"
#include "report/Engine.h"
#include "rtl/DateTime.h"

namespace krolORRelacaoIRRFFunc {

class TkrolORRelacaoIRRFFunc : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORRelacaoIRRFFunc(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  static std::string TextoTipoIRRF(int codigo);

 private:
  void MontarQuebras();
  void AbrirDebitos();
  void ImprimirLinha();
  void Cabecalho(const std::string& texto);
  void Total(const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais);

  Kutildb::TDataSetPtr curDebito;
  int32_t FTipo = 1;
  int32_t FQuebra = 1;
  int32_t FQuebraPagina = 1;
  int32_t FOrdenacao = 1;
  int ixDebDataLctoCtr = -1, ixDebDataFinal = -1, ixDebDataVcto = -1;
  int ixCodigoEmpresa = -1, ixCodigoEstab = -1, ixClassifOrgan = -1, ixCodigoFunc = -1, ixDescrOrgan = -1,
      ixNomeEstab = -1, ixNomeEmpresa = -1, ixCodigoImposto = -1, ixVariacaoImposto = -1, ixNomeFunc = -1,
      ixNumeroDepend = -1, ixBaseIRRF = -1, ixValorIRRF = -1, ixTipoIRRF = -1, ixDataPgto = -1,
      ixOrigemIRRF = -1;
  std::string FRegistroAnterior;
  rtl::TDateTime FDataInicial = 0, FDataFinal = 0;
  std::array<std::string, 16> FAbreviaturasOrigem;
  std::unique_ptr<Kquebra::TkQuebra> Quebra;
};

}  // namespace krolORRelacaoIRRFFunc
