/*
 * Prints section 8 for each row between the start and end of a break block. The break object
 * reports a new company through a callback, which prints section 9 only in the grouped orders.
 */
#include "krolORAtualizaCPFPIS.h"

#include <string>

#include "db/DataSet.h"
#include "rtl/SysUtils.h"

void TkrolORAtualizaCPFPIS::ImprimirInterno() {
  // Drops the break object on every way out, exceptions included, since its callbacks hold field
  // pointers of this run's dataset.
  struct TLibera {
    TkrolORAtualizaCPFPIS& r;
    ~TLibera() { r.Quebra.reset(); }
  } libera{*this};
  auto* ds = DataSetPrincipal();
  if (ds == nullptr) return;
  auto* empresa = &ds->FieldByName("CodigoEmpresa");
  auto* nome = &ds->FieldByName("NomeEmpresa");
  Quebra = std::make_unique<Kquebra::TkQuebra>();
  Quebra->OnCabecalhoQuebra = [this](const std::string& texto) {
    if (!PorEmpresa()) return;
    RepParam("REmpresa", texto);
    RepPrintSection(9);
  };
  Quebra->AddQuebra("Empresa", empresa,
                    [empresa, nome] { return empresa->AsString() + " - " + nome->AsString(); });
  Quebra->SetFieldQuebraPagina(empresa);
  // Must be set before the loop, because PorEmpresa reads it in the callback, the column switches
  // and the page test.
  FOrdenar = static_cast<int16_t>(rtl::StrToIntDef(RepParam("oStep_1"), 0));

  // The company column shows only while the rows are not grouped by company.
  RepObjProperty("etqCodigoEmpresa", "Enabled", rtl::Variant(!PorEmpresa()));
  RepObjProperty("lbCodigoEmpresa", "Enabled", rtl::Variant(!PorEmpresa()));

  const bool quebrarPagina = RepParam("pQuebrarPagina") == "1";
  for (ds->First(); !ds->Eof(); ds->Next()) {
    Quebra->IniciarBloco();
    RepPrintSection(8);
    Quebra->FinalizarBloco();
    if (quebrarPagina && Quebra->Quebrou() && PorEmpresa()) Rep()->SetCSLIsPageEnd(true);
  }
}
