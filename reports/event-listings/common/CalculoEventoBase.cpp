/*
 * Loads the calculated events for the listings, keeps their field positions so that rows are read
 * without name look-ups, and paints sections white through a handler on the report. CriarProvedor
 * must run before Ev or LinhasEventosFuncionario, which use its datasets unchecked. The handler is
 * registered under the object's address, which is how it is found again for removal.
 */
#include "CalculoEventoBase.h"

#include <algorithm>

#include "payroll/Kroldpcalculoeventorateio.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"

namespace EventosCalculo {

// The formatter is made after the inherited part; a failure there destroys
// what was built (the member and base destructors run) and passes on.
TkrolCalculoEventoBase::TkrolCalculoEventoBase(Krwclass::TkrwReport* ARep)
    : TkrwBaseDll(ARep), MascEvento(std::make_unique<Krolomascevento::TrolOMascEvento>()) {}

// The handler captures this, so it has to leave the report before the object is gone.
TkrolCalculoEventoBase::~TkrolCalculoEventoBase() {
  RemoverDoBeforeSection();
  MascEvento.reset();
}

void TkrolCalculoEventoBase::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  Krwutilapp::AvisosArredondamento(AParent);
}

void TkrolCalculoEventoBase::DoBeforeSection(Krwclass::TkrwReport*, int Section) {
  if (FZebrarLinha) return;
  // Set again at each call, so that every section starts from white.
  FCorZebra = 0xFFFFFF;
  Krwutilapp::ZebrarSection(Rep(), Section, FCorZebra, false);
}

void TkrolCalculoEventoBase::InstalarDoBeforeSection() {
  Rep()->OnBeforeSection.Set(this, [this](Krwclass::TkrwReport* s, int n) { DoBeforeSection(s, n); });
}

void TkrolCalculoEventoBase::RemoverDoBeforeSection() { Rep()->OnBeforeSection.Remover(this); }

// The provider is freed as soon as its datasets are cloned, also when a step
// in between fails; the clones are the run's.
void TkrolCalculoEventoBase::CriarProvedor() {
  auto eventos = Kroldpcalculoeventorateio::CarregarEventosCalculados(*this, false);
  DadosEventos = std::move(eventos.Dados);
  NumeroEventos = std::move(eventos.NumeroEventos);
  auto& d = *DadosEventos;
  auto ix = [&d](const char* nome) { return d.FieldByName(nome).Index(); };
  eCodigoEmpresa = ix("CodigoEmpresa");
  eCodigoFuncContr = ix("CodigoFuncContr");
  eCodigoPerCalculo = ix("CodigoPerCalculo");
  eCodigoEvento = ix("CodigoEvento");
  eValorEvento = ix("ValorEvento");
  eBaseEvento = ix("BaseEvento");
  eCodigoEstrut = ix("CodigoEstrut");
  eTipoEvento = ix("TipoEvento");
  eDescrEvento = ix("DescrEvento");
  eReferEvento = ix("ReferEvento");
  eCodigoProced = ix("CodigoProced");
  eReferEventoEv = ix("ReferEventoEv");
  // The order of these fields must match the key passed to FindKey in LinhasEventosFuncionario.
  NumeroEventos->SetIndexFieldNames("CodigoEmpresa;CodigoEstab;CodigoFuncContr");
}

int TkrolCalculoEventoBase::LinhasEventosFuncionario(const rtl::Variant& empresa, const rtl::Variant& estab,
                                                     const rtl::Variant& contrato) {
  if (!NumeroEventos->FindKey({empresa, estab, contrato})) return 0;
  // Fields 3 and 4 are the two counts. With 5 provents and 3 discounts the block takes 5 lines,
  // not 8.
  return std::max(NumeroEventos->Fields(3).AsInteger(), NumeroEventos->Fields(4).AsInteger());
}

bool EventoImprimeZerado(std::string_view codigoEstrut) {
  return Kroldpcalculoeventorateio::EventoImprimeZerado(codigoEstrut);
}

double PegarPercentualGPS(int codigoEmpresa, rtl::TDateTime compet) {
  // Any day of the month gives the same result: 1 and 10 February 2024 both become the 29th.
  const Krolsfuncoes_u::TDadosGPS dados(codigoEmpresa, rtl::EndOfTheMonth(compet));
  return dados.Percentual;
}

}  // namespace EventosCalculo
