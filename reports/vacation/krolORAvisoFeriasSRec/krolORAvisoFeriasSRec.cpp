/*
 * Prints a vacation notice for each employee row of the main dataset, with the vacation itself
 * taken from the report's parameters instead of a stored receipt. ImprimirInterno checks those
 * parameters, hooks the page header to the report's section event, then prepares and prints
 * section 8 row by row. While the user fills in the panel, DoParamChange keeps the end date in
 * step with the start and the days, using the same formula that VerificarFerias later demands.
 */
#include "krolORAvisoFeriasSRec.h"

#include <string>
#include <vector>

#include "CartaFerias.h"
#include "PreparaNomeFuncSocial.h"
#include "db/DataSet.h"
#include "report/Kfracontrole.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

void TkrolORAvisoFeriasSRec::DoAfterSection(Krwclass::TkrwReport*, int Section) {
  // The event comes for other sections too, so the number is checked. The header object exists
  // only during a run, hence the null test.
  if (Section == 1 && FCabecalho) FCabecalho->ImpressaoCabecalho();
}

void TkrolORAvisoFeriasSRec::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  // Leaves before the checks, so a selection without employees ends quietly even when the vacation
  // parameters are incomplete.
  if (ds.IsEmpty()) return;
  FDataInicial = rtl::StrToDateDef(rtl::Trim(RepParam("pDataInicial")), 0);
  FDataFinal = rtl::StrToDateDef(rtl::Trim(RepParam("pDataFinal")), 0);
  // A blank, a 0 or a text that is no number all count as several establishments.
  FMultiplaSelecaoFilial = rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoEstab")), 0) == 0;
  // Checked before the header and the event handler exist, so a refusal here has nothing to undo.
  VerificarFerias();
  Ferias::VerificarPeriodo(FDataInicial, FDataFinal);

  // Declared before the header is built, so an exception from there on also removes the handler,
  // which holds a pointer to this object.
  struct TFim {
    TkrolORAvisoFeriasSRec& self;
    ~TFim() {
      self.FCabecalho.reset();
      self.Rep()->OnAfterSection.Remover(&self);
    }
  } fim{*this};
  FCabecalho = std::make_unique<Kcabecalhorelatorio::TkCabecalhoRelatorio>(
      Rep(), false, false, false, false, false, rtl::VarArrayOf({8, 8}), -1, 1, 1, rtl::Trim(RepParam("pCodigoEstab")),
      "", false);
  Rep()->OnAfterSection.Set(this, [this](Krwclass::TkrwReport* s, int sec) { DoAfterSection(s, sec); });

  // Each letter (and each copy) is handed to one person: a page of its own.
  Rep()->GetSections(8)->ForceNewPage = true;
  const int total = ds.RecordCount();
  int linhas = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    // Unlike the dates above, this one has no fallback: a text that is no date throws on the first
    // row, before a letter prints.
    const rtl::TDateTime emissao = rtl::StrToDate(rtl::Trim(RepParam("pDataEmissao")));
    if (Rep()->ParamExists("pDataVencimento")) RepParam("pDataVencimento", rtl::Variant(emissao));
    Ferias::PreparaNomeFuncionario(*this);
    FCodigoEstab = ds.FieldByName("CODIGOESTAB").AsInteger();
    FCodigoEmpresa = ds.FieldByName("CODIGOEMPRESA").AsInteger();
    FCabecalho->Executar(FCodigoEmpresa);
    Ferias::AplicarDeclaracaoFracionamento(*this, RepParam("pFeriasFrac"));
    // Read as a number: "00" or " 1" choose like 0 and 1, anything else
    // that is no number gives the blank lines.
    const int opcao = rtl::StrToIntDef(rtl::Trim(RepParam("pImpLocalData")), 0);
    Ferias::AplicarLocalData(*this, std::to_string(opcao), ds.FieldByName("Nomemunic").AsString(), emissao);
    RepPrintSection(8);
    Rep()->CSLShowProgress(++linhas, total);
  }
}

// The vacation the letter announces must be whole before any letter prints:
// a start and days, the end they give (start + days - 1) and the payment and
// return dates, which the panel clears when the start or the days change.
void TkrolORAvisoFeriasSRec::VerificarFerias() {
  auto& params = GetParams();
  auto& inicio = params.Param("pDataInicialFerias");
  auto& dias = params.Param("pDiasFerias");
  auto& fim = params.Param("pDataFinal");
  // Start and days are tested for null first because the expected end is calculated from both.
  if (inicio.IsNull()) throw Kpqclass::EkParam(&inicio, "informe o início das férias.");
  if (dias.IsNull()) throw Kpqclass::EkParam(&dias, "informe os dias de férias.");
  // For example, 30 days from 02/02/2026 must end on 03/03/2026.
  const rtl::TDateTime esperado = inicio.GetAsDate() + (dias.GetAsInteger() - 1);
  // DateOf drops the time of day, so only the calendar days have to agree.
  if (fim.IsNull() || rtl::DateOf(fim.GetAsDate()) != rtl::DateOf(esperado))
    throw Kpqclass::EkParam(&fim, "o fim das férias é o início (" + rtl::DateToStr(inicio.GetAsDate()) + ") mais " +
                                      std::to_string(dias.GetAsInteger()) +
                                      " dias menos um: " + rtl::DateToStr(esperado) + ".");
  std::vector<std::string> faltam;
  for (const char* nome : {"pDataPgto", "pDataRetornoFerias"})
    if (params.Param(nome).IsNull()) faltam.push_back(nome);
  // With both dates missing the error is tied to no single parameter, so its text names the two
  // itself. With one missing, the exception carries that parameter.
  if (faltam.size() == 2)
    throw Kpqclass::EkParam(nullptr, "Parâmetros pDataPgto e pDataRetornoFerias: informe as datas do pagamento e do "
                                     "retorno ao trabalho, que dependem do início e dos dias das férias.");
  if (faltam.size() == 1)
    throw Kpqclass::EkParam(&params.Param(faltam[0]),
                            std::string("informe a data ") +
                                (faltam[0] == "pDataPgto" ? "do pagamento" : "do retorno ao trabalho") +
                                ", que depende do início e dos dias das férias.");
}

void TkrolORAvisoFeriasSRec::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  if (AParam == nullptr) return;
  const std::string& nome = AParam->NomeParam();
  // Changes to other parameters are ignored, including the three fields written below, so filling
  // them cannot set off another round.
  if (nome != "pDiasFerias" && nome != "pDataInicialFerias") return;
  auto& params = GetParams();
  auto* controleInicio = params.EdFindFieldControl("pDataInicialFerias");
  auto* controleDias = params.EdFindFieldControl("pDiasFerias");
  // A missing control or a text that is no date gives day zero.
  const rtl::TDateTime inicio =
      controleInicio ? rtl::StrToDateDef(rtl::Trim(controleInicio->GetAsString()), 0) : rtl::TDateTime();
  // 30/12/1899 is day zero of TDateTime, so this rejects the fallback value as well as earlier
  // dates.
  const bool inicioValido = inicio > rtl::StrToDateDef("30/12/1899", 0);
  const std::string diasTexto = controleDias ? controleDias->GetAsString() : std::string();
  const int dias = rtl::StrToIntDef(rtl::Trim(diasTexto), 0);
  if (auto* fim = params.EdFindFieldControl("pDataFinal")) {
    // An empty days field clears the end, so no date is worked out from the fallback of 0 days.
    if (inicioValido && !diasTexto.empty())
      fim->SetAsString(rtl::DateToStr(inicio + (dias - 1)));
    else
      fim->Clear();
  }
  // Cleared even when the new start or days are unusable. VerificarFerias refuses the run while
  // either date is empty, so dates chosen for the old vacation do not reach a letter unnoticed.
  for (const char* dependente : {"pDataPgto", "pDataRetornoFerias"})
    if (auto* c = params.EdFindFieldControl(dependente)) c->Clear();
}
