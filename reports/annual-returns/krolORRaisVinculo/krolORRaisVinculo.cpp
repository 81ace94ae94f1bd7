/*
 * Prints one line per row of the main dataset, inside nested groups run by a break engine. A run
 * binds the fields, sets up the engine and the index order, filters by link count and then walks
 * the rows; the engine calls back into the heading and total printers as groups open and close.
 * The last registration seen is kept between rows so that repeats print blank. Separately, a
 * parameter handler ties the grouping choice to the page-break choice.
 */
#include "krolORRaisVinculo.h"

#include <vector>

#include "db/FieldMapper.h"
#include "payroll/Hbtfuncoes_u.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Kfracontrole.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORRaisVinculo {

// The pointers stay null until PegarMapeamento has run Mapear, so MontarQuebras and the row loop
// may only use them afterwards.
struct TkMapQuery : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoEstab = nullptr, *CodigoFuncContr = nullptr, *NomeEstab = nullptr,
             *TipoInscr = nullptr, *Ceivinccnpj = nullptr, *InscrEstab = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoEstab", CodigoEstab)("CodigoFuncContr", CodigoFuncContr)(
        "NomeEstab", NomeEstab)("TipoInscr", TipoInscr)("Ceivinccnpj", Ceivinccnpj)("InscrEstab", InscrEstab);
  }
};

// A null Sender makes it look the control up itself; if none is found, grouping stays enabled.
// Choosing "0" both disables pQuebra and resets it to "0", so a previously picked level cannot
// linger.
void TkrolORRaisVinculo::DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) {
  if (AParam == nullptr || !rtl::SameText(AParam->NomeParam(), "pQuebraPagina")) return;
  auto& p = GetParams();
  auto* controle = Sender != nullptr ? Sender : p.EdFindFieldControl("pQuebraPagina");
  const bool habilitado = controle == nullptr || controle->GetAsString() != "0";
  p.EdEnabledField("pQuebra", habilitado);
  if (!habilitado)
    if (auto* quebra = p.EdFindFieldControl("pQuebra")) quebra->SetAsString("0");
}

void TkrolORRaisVinculo::MontarQuebras() {
  auto& ds = *DataSetPrincipal();
  auto& m = *FMapQuery;
  auto& p = GetParams();
  FQuebra = static_cast<uint8_t>(p.Param("pQuebra").GetAsInteger());
  FQuebraPagina = static_cast<uint8_t>(p.Param("pQuebraPagina").GetAsInteger());
  FOrdenar = static_cast<uint8_t>(p.Param("pOrdenar").GetAsInteger());

  Quebra = std::make_unique<Kquebra::TkQuebra>();
  Quebra->OnCabecalhoQuebra = [this](const std::string& texto) { ImprimirCabecalho(texto); };
  Quebra->OnTotalQuebra = [this](const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais,
                                 int contagem) { ImprimirTotal(titulo, quebraPagina, totais, contagem); };
  // The only totalizer, which is why ImprimirTotal reads the link sum from totais[0].
  Quebra->AddTotalizador(m.CodigoFuncContr);
  // The index must list the group fields in level order, or equal keys would not be adjacent and a
  // group would close early. FQuebra 3 with FOrdenar 1 gives
  // CODIGOEMPRESA;InscrEstab;Ceivinccnpj;NOMEESTAB;PrefixoEstab.
  std::string indice = "CODIGOEMPRESA";
  Quebra->AddQuebra("Empresa", m.CodigoEmpresa);
  if (FQuebra >= 2) {
    indice += ";InscrEstab";
    Quebra->AddQuebra("Filial", m.InscrEstab, [&m] { return "Filial: " + m.NomeEstab->AsString(); });
  }
  if (FQuebra == 3) {
    indice += ";Ceivinccnpj";
    Quebra->AddQuebra("CEI Vinculado/Prefixo", m.Ceivinccnpj,
                      [&m] { return "CEI Vinculado/Prefixo: " + m.Ceivinccnpj->AsString(); });
  }
  indice += FOrdenar == 0 ? ";CodigoEmpresa" : ";NOMEESTAB";
  indice += ";PrefixoEstab";
  ds.SetIndexFieldNames(indice);
  // Choice 0 still gets a page-break field; ImprimirTotal is what keeps the page from ending in
  // that case.
  switch (FQuebraPagina) {
    case 0:
    case 1:
      Quebra->SetFieldQuebraPagina(m.CodigoEmpresa);
      break;
    case 2:
      Quebra->SetFieldQuebraPagina(m.InscrEstab);
      break;
    case 3:
      Quebra->SetFieldQuebraPagina(m.Ceivinccnpj);
      break;
    default:
      break;
  }
}

void TkrolORRaisVinculo::ImprimirCabecalho(const std::string& texto) {
  RepParam("R1", texto);
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{10, 2}})) Rep()->SetCSLIsPageEnd(true);
  RepPrintSection(10);
}

void TkrolORRaisVinculo::ImprimirTotal(const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais,
                                       int contagem) {
  RepParam("R1", titulo);
  RepParam("RCEIVINCULADA", std::to_string(contagem));
  RepParam("RTotalVinculo", rtl::FloatToStr(totais.empty() ? 0.0 : totais[0]));
  if (!Rep()->CSLCanPrintSection(9)) {
    RepEndOfPage(true);
    Quebra->PrintCabecalho();
  }
  RepPrintSection(9);
  if (quebraPagina && FQuebraPagina != 0) RepEndOfPage(true);
}

void TkrolORRaisVinculo::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  FMapQuery = &ds.PegarMapeamento<TkMapQuery>();
  // Drops the engine on every exit, exceptions included, as its callbacks hold this object and the
  // run's field mapping.
  struct TLibera {
    std::unique_ptr<Kquebra::TkQuebra>& q;
    ~TLibera() { q.reset(); }
  } libera{Quebra};
  MontarQuebras();
  AInscrEstab.clear();

  const std::string tipoRais = rtl::Trim(GetParams().GetValues("pTipoRais"));
  // A filter left by an earlier run is switched off first; an empty choice or "1;2" then leaves
  // all rows in.
  ds.SetFiltered(false);
  if (tipoRais == "1" || tipoRais == "2") {
    ds.SetFilter(tipoRais == "1" ? "CODIGOFUNCCONTR <= 0" : "CODIGOFUNCCONTR > 0");
    ds.SetFiltered(true);
  }

  auto& m = *FMapQuery;
  const int total = ds.RecordCount();
  int impressos = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    Quebra->IniciarBloco();
    const std::string inscr = m.InscrEstab->AsString();
    // With rows 00 and 01 of one registration, only the first shows number, company and name.
    if (inscr != AInscrEstab) {
      const int tipo = m.TipoInscr->AsInteger();
      RepParam("pInscrEstab", tipo == 1   ? Hbtfuncoes_u::FormatarInscrFederal(inscr, 1)
                              : tipo == 3 ? Hbtfuncoes_u::FormatarInscrFederal(inscr, 2)
                                          : inscr);
      RepParam("pCodigoEmpresaImp", m.CodigoEmpresa->AsString());
      RepParam("pNomeEstab", m.NomeEstab->AsString());
    } else {
      RepParam("pInscrEstab", "");
      RepParam("pCodigoEmpresaImp", "");
      RepParam("pNomeEstab", "");
    }
    const int vinculos = m.CodigoFuncContr->AsInteger();
    const bool imprime = tipoRais.empty() || (Krolsfuncoes_u::BitLigado(tipoRais, 2) && vinculos > 0) ||
                         (Krolsfuncoes_u::BitLigado(tipoRais, 1) && vinculos <= 0);
    AInscrEstab = inscr;
    // FinalizarBloco is skipped with the line, so an unprinted row adds nothing to the totals.
    if (imprime) {
      RepPrintSection(8);
      Quebra->FinalizarBloco();
    }
    // Must follow the assignment above: after a break, the next row shows its registration again
    // even if it is unchanged.
    if (Quebra->Quebrou()) AInscrEstab.clear();
    if (imprime) ++impressos;
    Rep()->CSLShowProgress(impressos, total);
  }
}

}  // namespace krolORRaisVinculo
