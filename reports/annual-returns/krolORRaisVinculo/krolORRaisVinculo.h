#pragma once
// The establishments of the RAIS records with their link counts, from the
// host's main query (one row per establishment record, its count of link
// records as CodigoFuncContr), grouped by company and, as chosen, by
// registration and by linked CEI/prefix, with the links summed per group.
// Only establishments with links, only those without, or all.
//
// Decisions on points the callers leave open:
// - The group total's integer (RCEIVINCULADA) is the engine's row count of
//   the closing group: the establishment records printed in it.
// - The selection filter set on the main dataset stays on it after the run.
#include <cstdint>
#include <memory>
#include <string>

#include "payroll/Kquebra.h"
#include "report/Engine.h"

namespace krolORRaisVinculo {

// The main query's fields the report reads (defined with the report's code).
struct TkMapQuery;

class TkrolORRaisVinculo : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORRaisVinculo(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void MontarQuebras();
  void ImprimirCabecalho(const std::string& texto);
  void ImprimirTotal(const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais, int contagem);

  std::string AInscrEstab;
  uint8_t FQuebraPagina = 0;
  uint8_t FQuebra = 0;
  TkMapQuery* FMapQuery = nullptr;
  std::unique_ptr<Kquebra::TkQuebra> Quebra;
  uint8_t FOrdenar = 0;
};

}  // namespace krolORRaisVinculo
