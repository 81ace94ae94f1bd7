#pragma once
// TkrolORFuncExameMedHist: the medical exams of the main query (one row per
// scheduled exam), cut down to the exams asked for (all, done, overdue at
// the issue date, due between the issue date and a later date), grouped by
// company and optionally establishment and org unit, in the order asked.
// Each group ends with its count line; after each company (or each group
// of the page-break level) the page is filled with blank lines down to the
// footer band.
//
// Decisions:
// - The filter deletes the rows that do not qualify from the main dataset;
//   the host opens that dataset for each run, so nothing outlives it.
// - Section 10 is an ordinary band the report prints itself (not a page
//   footer role): it closes a company's page and the page a kept-together
//   band does not fit on.
#include <cstdint>
#include <string>

#include "db/FieldMapper.h"
#include "report/Krwbasedll.h"
#include "rtl/DateUtils.h"

namespace Kquebra {
class TkQuebra;
}

// The main query's columns the report reads.
struct TkMapHisExameMed : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoEstab = nullptr, *NomeEstab = nullptr, *ClassifOrgan = nullptr,
             *DescrOrgan = nullptr, *DataExame = nullptr, *DataRealizado = nullptr, *Validade = nullptr,
             *DescrExameMed = nullptr, *NomeOutEmp = nullptr, *MesesRenov = nullptr;
  void Mapear(Db::TkMapeador& m) override;
};

class TkrolORFuncExameMedHist : public Krwbasedll::TkrwBaseDll {
 public:
  enum TkTipoListar : uint8_t { ktlTodos, ktlRealizados, ktlNaoRealizados, ktlARealizar };
  enum TkOrdem : uint8_t { tkoCodigoFuncDataExame, tkoNomeFuncDataExame, tkoDataExame, tkoDataPrevExame,
                           tkoDataRealizExame };
  enum TkQuebras : uint8_t { tkqEmpresa, tkqFilial, tkqOrganograma };

  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.1.1.0]"; }
  void ImprimirInterno() override;
  // "pListar" 3 (due until a date) enables and requires "pDataProxExame".
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void Filtrar();
  void TextosCabecalho();
  void MontarQuebras();
  void ImprimirLinha();
  // Prints a band with the footer band still fitting below it; otherwise
  // the footer closes this page first.
  void ImprimirJunto(int secao);
  void CabecalhoQuebra(const std::string& texto);
  void TotalQuebra(const std::string& titulo, bool quebraPagina, int contagem);

  Kquebra::TkQuebra* Quebra = nullptr;
  uint8_t FQuebraPag = 0;
  TkOrdem FOrdem = tkoCodigoFuncDataExame;
  TkQuebras FQuebras = tkqEmpresa;
  TkTipoListar FListar = ktlTodos;
  TkMapHisExameMed* FMap = nullptr;
  rtl::TDateTime FDataEmissao;
  rtl::TDateTime FDataProxExame;
};
