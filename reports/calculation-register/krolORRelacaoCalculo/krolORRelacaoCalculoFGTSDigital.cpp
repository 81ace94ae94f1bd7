// The run-level services of the eSocial-way blocks: whether a company's
// month is computed that way, the companies released for the FGTS Digital,
// and the hand-over to the FGTS Digital summary, a report definition of its
// own that runs into this report's output.
#include <string>

#include "krolORRelacaoCalculo.h"
#include "payroll/Krolcalculopatronal.h"
#include "rtl/SysUtils.h"

namespace {
constexpr const char* kResumoFGTSDigital = "krolRRResumoFGTSDigital";
}

bool TkrolORRelacaoCalculo::UsarCalculoPatronaleSocialEmpresa() {
  return Krolcalculopatronal::kSingletonCursorCfgEmpresaRol().UsarCalculoPatronaleSocial(FCodigoEmpresa, FCompet);
}

Kutildb::TDataSetPtr TkrolORRelacaoCalculo::AbrirCurEmpresasLiberadasFGTSDigital() {
  return Kutildb::ExecutarSQL(
      Krolcalculopatronal::TkrolSQLCalculoPatronaleSocial::GetSQLEmpresasLiberadasFGTSDigital());
}

void TkrolORRelacaoCalculo::ImprimirResumoFGTSDigital() {
  FDMResumoFGTSDigital = dynamic_cast<Kutilform::TkDMReport*>(Kutilform::CriarDM(kResumoFGTSDigital, nullptr, ""));
  if (FDMResumoFGTSDigital == nullptr) {
    throw rtl::Exception("Relatório não encontrado: " + std::string(kResumoFGTSDigital));
  }
  auto& p = FDMResumoFGTSDigital->GetParams();
  auto texto = [this](const char* nome) { return Rep()->ParamExists(nome) ? RepParam(nome) : std::string(); };
  p.SetValues("pCodigoEmpresa", rtl::IntToStr(FCodigoEmpresa));
  p.SetValues("pCodigoPerCalculo", rtl::IntToStr(FCodigoPerCalculo));
  p.SetValues("pCompet", rtl::DateToStr(FCompet));
  for (const char* nome : {"REmpresa", "RCNPJ", "REndereco", "RBairro", "RFone", "RCompl", "RMunic", "RTitulo",
                           "pExibirUsuario", "oStep_1"}) {
    p.SetValues(nome, texto(nome));
  }
  if (rtl::StrToIntDef(rtl::Trim(p.GetValues("oStep_1")), 0) < 0) p.SetValues("oStep_1", "0");
  RepInterno(FDMResumoFGTSDigital);
}
