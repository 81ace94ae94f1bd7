// The register's parameters: the per-company options, the panel rules that
// keep the dependent controls consistent, and the company separator (one
// company of the processing group per run).
#include <string>
#include <vector>

#include "db/SqlText.h"
#include "db/Kutilinclusao.h"
#include "krolORRelacaoCalculo.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "rtl/SysUtils.h"

namespace {

// The customisation option that lets the register supply the company
// separator's value list.
constexpr int kOpcaoSeparadorEmpresas = 4;

}  // namespace

// Reads the options into the members that the rest of the report uses. FCodigoTipoCalc must be set
// beforehand, since it limits which blocks are shown; blank or non-numeric numbers become 0.
void TkrolORRelacaoCalculo::CarregarParametros() {
  auto& params = GetParams();
  FQuebraPagina = rtl::StrToIntDef(RepParam("pQuebraPagina"), 0);
  FQuebra = rtl::StrToIntDef(RepParam("pQuebraImp"), 0);
  FTotalizar = RepParam("pTotalizar");
  FCopiaTotalizar = FTotalizar;
  // The class-type detail applies only to breaks below 4: with pQuebraImp 6 it stays off even when
  // pDetalharTipoAula is "1".
  FDetalharTipoAula = RepParam("pDetalharTipoAula") == "1" && FQuebra < 4;
  const std::string exibir = RepParam("pExibir");
  FExibirFunc = exibir.find("FUNC") != std::string::npos;
  FExibirTerc = exibir.find("TERC") != std::string::npos;
  FExibirOutEmp = exibir.find("OUTEMP") != std::string::npos;
  // No recognised choice means all three blocks. The calculation-type limit follows, so an empty
  // pExibir with type 2 first turns everything on and then leaves only FExibirFunc. With the two
  // lines swapped, the default would bring the other blocks back.
  if (!FExibirFunc && !FExibirTerc && !FExibirOutEmp) FExibirFunc = FExibirTerc = FExibirOutEmp = true;
  if (FCodigoTipoCalc != 1) FExibirTerc = FExibirOutEmp = false;
  FTipoRel = rtl::StrToIntDef(RepParam("pTipoRel"), 0);
  const auto* logo = params.ParamUnCheck("pLogoTipo");
  // A report without the pLogoTipo parameter prints the logo; only a parameter that is present and
  // false turns it off.
  FLogoTipo = logo == nullptr || logo->GetAsBoolean();
  // Follows the same condition as the panel rule in DoParamChange: outside report types 2 and 3
  // the value is forced to 0, whatever the parameter still holds.
  FImprimirDebitoGPS = params.ParamExists("pImprimirDebitoGPS") && (FTipoRel == 2 || FTipoRel == 3)
                           ? rtl::StrToIntDef(RepParam("pImprimirDebitoGPS"), 0)
                           : 0;
}

// Applies the panel rules after a parameter changes. The name is compared in upper case, and each
// control is looked up and tested for null, so a panel lacking some of them still works.
void TkrolORRelacaoCalculo::DoParamChange(Kfracontrole::TkFraControle* /*Sender*/, Kpqclass::TkpqParamItem* AParam) {
  if (AParam == nullptr) return;
  auto& params = GetParams();
  const std::string nome = rtl::UpperCase(AParam->NomeParam());
  // A missing control reads as empty text, so the comparisons with option values below simply
  // fail.
  auto texto = [&](std::string_view name) {
    auto* c = params.EdFindFieldControl(name);
    return c != nullptr ? c->GetAsString() : std::string();
  };

  if (nome == "PDETALHARTIPOAULA" || nome == "PQUEBRAIMP") {
    if (auto* c = params.EdFindFieldControl("pCodigoProfTipoAula")) {
      const bool habilitar = texto("pDetalharTipoAula") == "1" || texto("pQuebraImp") == "6";
      c->Enabled = habilitar;
      // A disabled class-type filter is also emptied, so a code chosen earlier does not stay
      // behind as a hidden selection.
      if (!habilitar) c->Clear();
    }
  }

  if (nome == "PQUEBRAIMP") {
    // Switched off for every break first; only break 3 turns it on again, further down, once the
    // totals list has been handled.
    if (auto* c = params.EdFindFieldControl("pNivelQuebra")) c->Enabled = false;
    if (auto* c = params.EdFindFieldControl("pCodigoOutEmp")) {
      auto* combo = dynamic_cast<Kfracontrole::TkFraCtrlNDComboBox*>(params.EdFindFieldControl("pQuebraImp"));
      // The combo index counts from 0, so index 3 is the fourth entry; the fallback for another
      // kind of control compares the value "4" instead.
      c->Enabled = combo != nullptr ? combo->IndiceSelecionado() == 3 : texto("pQuebraImp") == "4";
    }
    if (auto* lista = dynamic_cast<Kfracontrole::TkFraCtrlNDCheckListBox*>(params.EdFindFieldControl("pTotalizar"))) {
      const std::string quebra = texto("pQuebraImp");
      std::vector<std::string> habilitados;
      if (quebra == "1") habilitados = {"Empresa"};
      else if (quebra == "2") habilitados = {"Empresa", "Filial"};
      else if (quebra == "3") habilitados = {"Empresa", "Filial", "Organograma"};
      else if (quebra == "4") habilitados = {"Empresa", "Rateio"};
      else if (quebra == "5") habilitados = {"Empresa", "Local Contábil"};
      else if (quebra == "6") habilitados = {"Empresa", "Tipo Aula"};
      // A break outside 1 to 6 has no list of levels, and then the totals list keeps its state.
      if (!habilitados.empty()) {
        // The value keeps the levels still enabled; the check boxes of the
        // others are cleared and their levels leave the value.
        std::string valor;
        // The new value is worked out before any box is unchecked, because it starts from the
        // list's present value. Going from break 3 to 2 with Empresa, Filial and Organograma
        // chosen drops the Organograma entry and keeps the others in order. Blank entries are
        // dropped; an entry matching no item is kept.
        for (const auto& v : rtl::SplitString(lista->GetAsString(), ";")) {
          bool manter = !rtl::Trim(v).empty();
          for (int i = 0; manter && i < lista->GetCount(); ++i) {
            bool habilitar = false;
            // Levels are recognised by caption while the chosen entries are matched by Valor, so
            // both belong to the same item. AnsiSameText is used because captions such as "Local
            // Contábil" carry accents.
            for (const auto& caption : habilitados) habilitar = habilitar || rtl::AnsiSameText(lista->Items(i).Caption, caption);
            if (rtl::SameText(lista->Items(i).Valor, rtl::Trim(v)) && !habilitar) manter = false;
          }
          if (manter) valor += (valor.empty() ? "" : ";") + rtl::Trim(v);
        }
        for (int i = 0; i < lista->GetCount(); ++i) {
          bool habilitar = false;
          for (const auto& caption : habilitados) habilitar = habilitar || rtl::AnsiSameText(lista->Items(i).Caption, caption);
          lista->SetItemEnabled(i, habilitar);
          if (!habilitar) lista->SetChecked(i, false);
        }
        // Written only when it differs, so a list already holding the right value is not assigned
        // again.
        if (valor != lista->GetAsString()) lista->SetAsString(valor);
        if (quebra == "3") {
          if (auto* c = params.EdFindFieldControl("pNivelQuebra")) c->Enabled = true;
        }
      }
    }
  }

  // Evaluated on every parameter change, not just that of pTipoRel, so the field also follows when
  // another control triggers the event.
  if (params.ParamExists("pImprimirDebitoGPS")) {
    const std::string tipoRel = texto("pTipoRel");
    params.EdEnabledField("pImprimirDebitoGPS", tipoRel == "2" || tipoRel == "3");
  }
}

void TkrolORRelacaoCalculo::DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) {}

void TkrolORRelacaoCalculo::DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) {}

void TkrolORRelacaoCalculo::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  SetControleRelatorio(0);
}

// ---- company separator

std::string TkrolORRelacaoCalculo::MontaSqlCodigoEmpresa(Kpqclass::TkpqPowerParam& APowerParam) {
  // A blank group becomes 0 and the statement then asks for group 0. ValorParaSQL receives an
  // integer, so the raw parameter text does not enter the SQL.
  const int grupo = rtl::StrToIntDef(rtl::Trim(APowerParam.GetValues("pCodigoGrupoProc")), 0);
  return " SELECT CODIGOEMPRESA    FROM EMPRESA    JOIN GRUPOEMPRESA      ON EMPRESA.CODIGOEMPRESA = "
         "GRUPOEMPRESA.CODIGOEMPRESAPROC   WHERE GRUPOEMPRESA.CODIGOGRUPOPROC = " +
         Kutil::ValorParaSQL(grupo, Db::ftInteger);
}

// "1..5" becomes "1;5": only the two ends remain, not the companies between them. Text without
// ".." comes back unchanged.
std::string TkrolORRelacaoCalculo::LimpaCodigoEmpresa(std::string_view ACodigoEmpresa) {
  return rtl::StringReplace(ACodigoEmpresa, "..", ";", {rtl::rfReplaceAll});
}

// The field and the table come from the engine and are pasted into the
// statement, so they must be plain names; the company selection reaches it
// only through FilterInterval and the group as an integer literal.
void TkrolORRelacaoCalculo::DoSQLSeparadorEvent(Kpqclass::TkpqPowerParam* APowerParam,
                                                const std::string& AConsultFields, const std::string& ATabela,
                                                const std::string& /*AFiltro*/, int ARecNoSeparador,
                                                std::string& ASQLOriginal) {
  // Each early return leaves ASQLOriginal as the engine passed it. The statement is replaced only
  // when the customisation bit is set, the separator is the last one, it is pCodigoEmpresa and
  // that parameter is marked to separate.
  if (APowerParam == nullptr) return;
  if ((krw::ConfiguracoesHost().OpcoesPersonalizacao & kOpcaoSeparadorEmpresas) == 0) return;
  if (ARecNoSeparador != APowerParam->GetSeparadoresCount() - 1) return;
  if (!rtl::SameText(APowerParam->GetSeparadores(ARecNoSeparador).NomeParam(), "pCodigoEmpresa")) return;
  auto& empresa = APowerParam->Param("pCodigoEmpresa");
  if (!empresa.Separa()) return;
  if (!krw::db::NomeValido(AConsultFields) || !krw::db::NomeValido(ATabela)) {
    throw Kpqclass::EkParam(&empresa, "Campo ou tabela inválido na lista do separador: \"" + AConsultFields +
                                          "\", \"" + ATabela + "\"");
  }
  const std::string codigoEmpresa = empresa.GetAsString();
  // A processing group takes precedence: its companies form the list and the company selection is
  // not applied. A selection of exactly one blank takes the same route, which is why the value is
  // compared untrimmed here and trimmed only for FilterInterval.
  if (!rtl::Trim(APowerParam->GetValues("pCodigoGrupoProc")).empty() || codigoEmpresa == " ") {
    ASQLOriginal = "select distinct T_T." + AConsultFields + " from  ( " + MontaSqlCodigoEmpresa(*APowerParam) +
                   ") T_T  order by T_T." + AConsultFields;
  } else {
    ASQLOriginal =
        "select distinct T_T." + AConsultFields + " from " + ATabela + " T_T " +
        Kutil::TemDados(" where ", Kutilinclusao::FilterInterval("CODIGOEMPRESA", rtl::Trim(codigoEmpresa), 1, false, 0),
                        "") +
        " order by 1";
  }
}
