/*
 * Reacts to edits on the parameter panel and then turns the final parameter values into calls to
 * the SEFIP generator. DepoisConfigurar has to run first, because it binds the tax and variation
 * controls that DoParamChange later refreshes. DoParamExit looks up a grouping period and writes
 * its dates into the panel, keeping its dataset in FCds between exits. ImprimirInterno reads the
 * parameters afresh through RepParam, so the panel handlers influence a run only through the field
 * values they leave behind.
 */
#include "krolORSefip.h"

#include <vector>

#include "db/DataSet.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolosefip_u.h"
#include "report/HostServices.h"
#include "report/Kfracontrole.h"
#include "report/Kpqclass.h"
#include "report/Krwclass.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

namespace {

// The subquery picks, per company and GPS table, the latest row starting on or before the
// competence. With rows starting 01/01/2023 and 01/01/2024, a competence of 01/06/2023 takes the
// first. The grouping returns a code shared by several companies once. The text put at %s
// continues the WHERE clause, so it must be empty or a complete further condition.
const char* const kSqlFPAS =
    "select G.CODIGOFPAS from GPS G where G.DataInicial = (Select Max(G1.DataInicial) from GPS G1 where "
    "G1.CodigoEmpresa = G.CodigoEmpresa and G1.CodigoTabGPS = G.CodigoTabGPS and G1.DataInicial <= :pDataInicial) "
    "%s Group By G.CODIGOFPAS";

const char* const kSqlAgrupador =
    "SELECT POI.PERIODOINICIAL, POI.PERIODOFINAL, P.COMPET FROM PERIODOCALCULO P INNER JOIN PERIODOCALCULOOUTINF POI "
    "ON POI.CODIGOEMPRESA = P.CODIGOEMPRESA AND POI.CODIGOPERCALCULO = P.CODIGOPERCALCULO "
    "WHERE P.CODIGOEMPRESA = :pCodigoEmpresa AND P.CODIGOPERCALCULO = :pCodigoPerCalc";

// Text made only of spaces counts as blank, so both integer readers below give 0 for it instead of
// raising.
bool Branco(const std::string& t) { return rtl::TrimRight(t).empty(); }
int InteiroOuZero(const std::string& t) { return Branco(t) ? 0 : rtl::StrToInt(t); }
// Through a Variant, as the panel's integer reading does: a text that is not
// a number raises.
int InteiroVariant(const std::string& t) { return Branco(t) ? 0 : rtl::Variant(rtl::Trim(t)).AsInteger(); }

}  // namespace

TkrolORSefip::TkrolORSefip(Krwclass::TkrwReport* ARep)
    : TkrwBaseDll(ARep), FControleImposto(std::make_unique<Kcontroleimposto::TkControleImposto>()) {}

TkrolORSefip::~TkrolORSefip() {
  FControleImposto.reset();
  Kutildb::DestruirSQL(FCds);
}

void TkrolORSefip::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  auto& params = GetParams();
  FControleImposto->SetCodigoImposto(params.EdFindFieldControl("pCodigoImposto"));
  FControleImposto->SetVariacaoImposto(params.EdFindFieldControl("pVariacaoImposto"));
  // The group list is emptied before "4.01" is added, so configuring the panel again starts from a
  // clean list.
  FControleImposto->LimparImpostoGrupo();
  FControleImposto->CriarControleImposto();
  FControleImposto->AddImpostoGrupo("4.01");
}

void TkrolORSefip::ChaveAgrupamento(bool ligado) {
  auto& params = GetParams();
  const char* const campos[] = {"pCodigoPerCalculoAgrupador", "pCompetIni", "pCompetFim"};
  for (const char* c : campos) params.EdEnabledField(c, ligado);
  // Switching the fields off also empties them; otherwise a period chosen earlier would still
  // reach the generator from a disabled field.
  if (!ligado)
    for (const char* c : campos)
      if (auto* controle = params.EdFindFieldControl(c)) controle->Clear();
}

void TkrolORSefip::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  if (AParam == nullptr) return;
  auto& params = GetParams();
  // A parameter without a control reads as empty text, which counts as neither file kind 5 nor tax
  // 650 or 660.
  auto texto = [&params](const char* nome) {
    auto* c = params.EdFindFieldControl(nome);
    return c ? rtl::Trim(c->GetAsString()) : std::string();
  };
  const std::string nome = AParam->NomeParam();
  const bool arquivo5 = texto("pTipoArqCombo") == "5";
  const std::string imposto = texto("pCodigoImposto");
  const bool imposto650 = imposto == "650" || imposto == "660";
  if (rtl::SameText(nome, "pCodigoImposto")) {
    // A tax change needs both conditions, whereas a change of file kind below looks at the kind
    // alone, since a tax that does not fit is cleared there. Kind 5 with tax 680 therefore enables
    // the grouping fields and empties the tax; kind 1 with 680 keeps it, as both flags are false.
    ChaveAgrupamento(arquivo5 && imposto650);
    FControleImposto->AtualizarVariacao();
  } else if (rtl::SameText(nome, "pTipoArqCombo")) {
    ChaveAgrupamento(arquivo5);
    // File kind 5 takes only taxes 650 and 660; the other kinds take neither.
    if (arquivo5 != imposto650)
      if (auto* c = params.EdFindFieldControl("pCodigoImposto")) c->Clear();
  }
  if (rtl::SameText(nome, "pSepOrgan")) {
    auto* c = params.EdFindFieldControl("pSepOrgan");
    // Only the enabled state changes here; a code left in the disabled field is ignored by
    // ImprimirInterno.
    params.EdEnabledField("pSepFPAS", c != nullptr && c->GetAsInteger() == 1);
  }
}

void TkrolORSefip::DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  if (AParam == nullptr || !rtl::SameText(AParam->NomeParam(), "pCodigoPerCalculoAgrupador")) return;
  auto& params = GetParams();
  auto* controle = params.EdFindFieldControl("pCodigoPerCalculoAgrupador");
  // Without a positive period the competence fields keep what they hold.
  if (controle == nullptr || controle->GetAsInteger() <= 0) return;
  // The host's current company; a setting that is not a whole number (or
  // none) is no company, so the look-up finds nothing.
  const rtl::Variant empresa = Kdmdbxdatamodel_u::kDMDBXDataModel().ExternalVar("gCodigoEmpresa");
  const int codigoEmpresa = empresa.IsClear() ? 0 : rtl::StrToIntDef(rtl::Trim(empresa.AsString()), 0);
  // The values follow the order of the parameters in kSqlAgrupador: company, then period.
  const rtl::Variant valores = rtl::VarArrayOf({codigoEmpresa, controle->GetAsInteger()});
  if (!FCds)
    FCds = Kutildb::ExecutarSQL(kSqlAgrupador, valores, false, false, 1, "", nullptr, true);
  else
    Kutildb::RefreshSQL(FCds, valores, true);
  // A period that is not found yields empty text for all three fields, wiping earlier dates; a run
  // started with pCompet still empty then stops in ImprimirInterno.
  auto valor = [this](const char* campo) { return FCds->Eof() ? std::string() : FCds->FieldByName(campo).AsString(); };
  if (auto* c = params.EdFindFieldControl("pCompet")) c->SetAsString(valor("COMPET"));
  if (auto* c = params.EdFindFieldControl("pCompetIni")) c->SetAsString(valor("PERIODOINICIAL"));
  if (auto* c = params.EdFindFieldControl("pCompetFim")) c->SetAsString(valor("PERIODOFINAL"));
}

void TkrolORSefip::ImprimirInterno() {
  auto& params = GetParams();
  const intptr_t relatorio = static_cast<intptr_t>(RepObjProperty("Report", "Self").AsInt64());
  const std::string empresas = RepParam("pCodigoEmpresa");
  const std::string estabs = RepParam("pCodigoEstab");
  const int outEmp = InteiroVariant(RepParam("pCodigoOutEmp"));
  const std::string contratos = RepParam("pCodigoFuncContr");
  const std::string terceiros = RepParam("pCodigoTerc");
  const int imposto = InteiroOuZero(RepParam("pCodigoImposto"));
  const int variacao = InteiroOuZero(RepParam("pVariacaoImposto"));
  const int tipoGPS = InteiroOuZero(RepParam("pTipoGPSCombo"));
  const int tipoArq = InteiroOuZero(RepParam("pTipoArqCombo"));
  const int modalidade = InteiroOuZero(RepParam("pModalidadeArquivo"));
  // A grouping period without a competence of its own (or none for the
  // host's company) leaves the field empty: bad input, named.
  if (Branco(RepParam("pCompet"))) throw Kpqclass::EkParam(&params.Param("pCompet"), "Competência não informada.");
  const rtl::TDateTime compet = rtl::StrToDate(RepParam("pCompet"));
  const int grupo = InteiroVariant(RepParam("pCodigoGrupoProc"));
  // Unlike pCompet, these three are optional: blank or unreadable text becomes 0 instead of ending
  // the run.
  const int agrupador = rtl::StrToIntDef(RepParam("pCodigoPerCalculoAgrupador"), 0);
  const rtl::TDateTime competIni = rtl::StrToDateDef(RepParam("pCompetIni"), 0);
  const rtl::TDateTime competFim = rtl::StrToDateDef(RepParam("pCompetFim"), 0);
  const bool separado = params.Param("pSepOrgan").GetAsInteger() == 1;
  // An FPAS code counts only in a separated run: with pSepOrgan 0 and pSepFPAS 7 the generator
  // receives 0.
  const int sepFPAS = separado ? params.Param("pSepFPAS").GetAsInteger() : 0;

  Krolosefip_u::TrolOSefip gerador;
  auto chamar = [&](int fpas) {
    auto& con = Kdmconexao_u::kDMConexao();
    // The commit is repeated for each FPAS code, so a failure in a later code cannot roll back
    // what was committed before it.
    con.CommitAll(1);
    const bool controle = con.GetControleConexao();
    con.ControleConexao(false);
    struct TRestaurar {
      // The destructor runs when chamar returns or the generator throws, so the next call reads
      // the caller's setting and not the false set above.
      Kdmconexao_u::TkDMConexao& c;
      bool v;
      ~TRestaurar() { c.ControleConexao(v); }
    } restaurar{con, controle};
    Rep()->ContarRegistros(gerador.GenSefip(empresas, estabs, outEmp, contratos, terceiros, "", 600, 0, 0, tipoArq, imposto, variacao,
                     tipoGPS, false, 0, 0, 0, compet, grupo, separado, fpas, 1, 0, relatorio, modalidade, "", 0, 0, 0,
                     Kdmpower_u::GetDMPower().ControleBaixasAutomaticas(), agrupador, competIni, competFim, 1, true));
  };
  // The run's rows are the workers the generator wrote: none (or no call)
  // prints the header and "Nenhum registro selecionado." and leaves no file.
  Rep()->ContarRegistros(0);
  // Separated with pSepFPAS 7 makes one call for code 7; separated with 0 goes on to look up the
  // codes.
  if (!separado) {
    chamar(0);
  } else if (sepFPAS > 0) {
    chamar(sepFPAS);
  } else {
    // One call per FPAS code in force at the competence for the selected
    // companies; the selection reaches the statement through FilterInterval.
    const std::string filtro =
        Branco(empresas) ? std::string()
                         : Kutilinclusao::FilterInterval(std::vector<std::string>{"G.CodigoEmpresa"}, empresas,
                                                         std::vector<int>{1}, true, 0);
    auto lista = Kutildb::ExecutarSQL(rtl::Format(kSqlFPAS, {filtro}), rtl::VarArrayOf({rtl::Variant(compet)}), false,
                                      false, 10, "", nullptr, true);
    // The codes are copied and the dataset destroyed before the first call, because chamar commits
    // and the loop must not depend on an open cursor. An empty list makes no call and leaves the
    // count at 0.
    std::vector<int> codigos;
    for (lista->First(); !lista->Eof(); lista->Next()) codigos.push_back(lista->Fields(0).AsInteger());
    Kutildb::DestruirSQL(lista);
    for (int fpas : codigos) chamar(fpas);
  }
}
