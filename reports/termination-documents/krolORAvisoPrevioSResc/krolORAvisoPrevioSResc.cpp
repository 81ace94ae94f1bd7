/*
 * Prints an employer's notice letter for the rows of the main query, all from the same panel
 * parameters, and proposes the termination date on that panel. A run reads the kind once and hands
 * ImprimirCarta a callback that refills the shared parameters for the current row. The panel
 * events work apart from the run: they only rewrite pDataResc and tidy pLocalComparec.
 */
#include "krolORAvisoPrevioSResc.h"

#include <cstdint>

#include "CartaAviso.h"
#include "db/DataSet.h"
#include "payroll/Kutil.h"
#include "report/Kfracontrole.h"
#include "report/Kpqclass.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

using namespace CartaAviso;

void TkrolORAvisoPrevioSResc::PrepararCarta(const std::string& tipo) {
  auto& params = GetParams();
  auto& resc = params.Param("pDataResc");
  const std::string textoResc = resc.GetAsString();
  PreparaNomeFuncionario(*this);
  PreencherOpcoesAviso(*this, "Memorando2", tipo == "2" || tipo == "4", resc.GetAsDate(), textoResc, false);

  auto& aviso = params.Param("pDataAviso");
  auto& inden = params.Param("pDiasIndeniz");
  auto& trab = params.Param("pDiasTrab");
  // First day of the count: notice date plus pInicioContagem, so 01/06 with 1 gives 02/06 and with
  // 0 stays 01/06.
  const auto primeiro = [&] {
    return rtl::DateToStr(aviso.GetAsDate() + params.EdFindFieldControl("pInicioContagem")->GetAsInteger());
  };
  auto& r1 = params.Param("R1");
  auto& r2 = params.Param("R2");
  if (tipo == "1") {
    RepParam("pTipoAviso", "Indenizado");
    r1.SetAsString(rtl::Format(kIndenizado1, {aviso.GetAsString()}));
    r2.SetAsString(rtl::Format(kIndenizado2, {inden.GetAsString(), "Indenizado"}));
  } else if (tipo == "4") {
    RepParam("pTipoAviso", "Trabalhado Parcial");
    // The total is the sum of both parts, 10 worked + 20 indemnified = 30, added in 64 bits so
    // that large typed values cannot overflow an int.
    r1.SetAsString(rtl::Format(
        kParcial1, {std::to_string(static_cast<std::int64_t>(trab.GetAsInteger()) + inden.GetAsInteger()),
                    trab.GetAsString(), inden.GetAsString()}));
    r2.SetAsString(rtl::Format(kContagem2, {primeiro(), textoResc}));
  } else if (tipo == "2") {
    RepParam("pTipoAviso", "Trabalhado");
    r1.SetAsString(rtl::Format(kTrabalhado1, {trab.GetAsString()}));
    r2.SetAsString(rtl::Format(kContagem2, {primeiro(), textoResc}));
  } else {
    // A kind without paragraphs: the parameter set outlives the run, so the
    // paragraphs are emptied rather than left from an earlier letter.
    r1.SetAsString("");
    r2.SetAsString("");
  }
  RepParam("pDataPgto", DataPgto(RepParam("pDataPgto")));
  RepParam("pHoraPgto1", HoraPorFormatTime(params.GetValues("pHoraPgto")));
}

void TkrolORAvisoPrevioSResc::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  const int total = ds.RecordCount();
  // The kind is read once: after the first letter "pTipoAviso" holds its
  // description.
  const std::string tipo = RepParam("pTipoAviso");
  int feitos = 0;
  while (!ds.Eof()) {
    ImprimirCarta(*this, 8, [&] { PrepararCarta(tipo); });
    ds.Next();
    // The count rises after the letter is printed, so a stop requested here still keeps the
    // current letter.
    if (RepShowProgress(++feitos, total)) break;
  }
}

// Kind 1 ends on the notice date itself. The others end on the last worked day, with the first day
// counted, hence the - 1: 01/06 + 10 days + 1 - 1 = 11/06. Indemnified days do not move the date,
// and a date typed by hand is overwritten.
void TkrolORAvisoPrevioSResc::RecalcularDataRescisao() {
  auto& params = GetParams();
  auto* aviso = params.EdFindFieldControl("pDataAviso");
  auto* resc = params.EdFindFieldControl("pDataResc");
  if (params.EdFindFieldControl("pTipoAviso")->GetAsInteger() == 1) {
    resc->SetAsDate(aviso->GetAsDate());
    return;
  }
  resc->SetAsDate(aviso->GetAsDate() + params.EdFindFieldControl("pDiasTrab")->GetAsInteger() +
                  params.EdFindFieldControl("pInicioContagem")->GetAsInteger() - 1);
}

void TkrolORAvisoPrevioSResc::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  if (Kutil::InStrArray(AParam->NomeParam(), {"pTipoAviso", "pInicioContagem", "pListarUltimoDiaTrab"}))
    RecalcularDataRescisao();
}

void TkrolORAvisoPrevioSResc::DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  if (rtl::SameText(AParam->NomeParam(), "pLocalComparec")) {
    auto* c = GetParams().EdFindFieldControl("pLocalComparec");
    c->SetAsString(rtl::Trim(c->GetAsString()));
  }
}

void TkrolORAvisoPrevioSResc::DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  // Days and notice date recalculate on leaving the field, not on each change, so a half-typed
  // value does not move the termination date.
  if (Kutil::InStrArray(AParam->NomeParam(), {"pDiasTrab", "pDataAviso"})) {
    RecalcularDataRescisao();
  } else if (rtl::SameText(AParam->NomeParam(), "pLocalComparec")) {
    auto* c = GetParams().EdFindFieldControl("pLocalComparec");
    const std::string t = rtl::Trim(c->GetAsString());
    // A filled place keeps exactly one trailing blank, which DoParamEnter removes again for
    // editing; a blank one becomes empty.
    c->SetAsString(t.empty() ? t : t + " ");
  }
}
