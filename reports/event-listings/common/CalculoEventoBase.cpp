#include "CalculoEventoBase.h"

#include "payroll/Kroldpcalculoeventorateio.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"

namespace EventosCalculo {

// The formatter is made after the inherited part; a failure there destroys
// what was built (the member and base destructors run) and passes on.
TkrolCalculoEventoBase::TkrolCalculoEventoBase(Krwclass::TkrwReport* ARep)
    : TkrwBaseDll(ARep), MascEvento(std::make_unique<Krolomascevento::TrolOMascEvento>()) {}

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
  FCorZebra = 0xFFFFFF;
  Krwutilapp::ZebrarSection(Rep(), Section, FCorZebra, false);
}

void TkrolCalculoEventoBase::InstalarDoBeforeSection() {
  Rep()->OnBeforeSection.Set(this, [this](Krwclass::TkrwReport* s, int n) { DoBeforeSection(s, n); });
}

void TkrolCalculoEventoBase::RemoverDoBeforeSection() { Rep()->OnBeforeSection.Remover(this); }

bool EventoImprimeZerado(std::string_view codigoEstrut) {
  return Kroldpcalculoeventorateio::EventoImprimeZerado(codigoEstrut);
}

double PegarPercentualGPS(int codigoEmpresa, rtl::TDateTime compet) {
  const Krolsfuncoes_u::TDadosGPS dados(codigoEmpresa, rtl::EndOfTheMonth(compet));
  return dados.Percentual;
}

}  // namespace EventosCalculo
