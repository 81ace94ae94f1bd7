/*
 * Prints the rows of the main query as cards, each closed by a footer and a page end.
 * ImprimirInterno orders the rows, then walks them once. Pular decides whether a row is printed,
 * and ProximaImpressa looks ahead with the same test to tell whether the current line is the last
 * of its card. All of them share the dataset cursor, so the look-ahead has to put it back.
 */
#include "krolORFichaSalFam.h"

#include <string>

#include "PreparaNomeFuncSocial.h"
#include "db/DataSet.h"
#include "payroll/Kutil.h"
#include "rtl/SysUtils.h"

namespace {

constexpr int kLinhasPorFicha = 9;

}  // namespace

void TkrolORFichaSalFam::ConfigurarOrdenacaoQuery() {
  auto* ds = DataSetPrincipal();
  // A blank or non-numeric "oStep_1" counts as 0 and keeps the query's order. The index starts
  // with company and contract because a card is closed whenever that pair changes.
  if (rtl::StrToIntDef(GetParams().GetValues("oStep_1"), 0) == -1)
    ds->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr;DataNasc");
  ds->First();
}

bool TkrolORFichaSalFam::Pular() {
  // Any value but "0" lists every row, and the emission date is then not read at all.
  if (GetParams().GetValues("pListarDep") != "0") return false;
  auto* ds = DataSetPrincipal();
  const rtl::TDateTime fimDireito = Kutil::TimeStampAdd(Kutil::tsiYear, ds->FieldByName("IdadeLimSalFam").AsInteger(),
                                                        ds->FieldByName("DataNasc").AsDateTime());
  // A bad emission date fails here, on the first row it is needed for.
  return rtl::StrToDate(GetParams().GetValues("pDataEmissao")) > fimDireito;
}

// Rows that Pular rejects are stepped over, so the answer concerns printed rows only. On false
// both outputs keep the values the caller gave them.
bool TkrolORFichaSalFam::ProximaImpressa(int& empresa, int& contrato) {
  auto* ds = DataSetPrincipal();
  const int atual = ds->RecNo();
  bool achou = false;
  for (ds->Next(); !ds->Eof(); ds->Next()) {
    if (Pular()) continue;
    empresa = ds->FieldByName("CodigoEmpresa").AsInteger();
    contrato = ds->FieldByName("CodigoFuncContr").AsInteger();
    achou = true;
    break;
  }
  // Needed after a scan that reached the end too, or the caller's loop would stop early.
  ds->SetRecNo(atual);
  return achou;
}

void TkrolORFichaSalFam::ImprimirInterno() {
  auto* ds = DataSetPrincipal();
  if (ds == nullptr) return;
  ConfigurarOrdenacaoQuery();
  const int total = ds->RecordCount();
  if (RepParam("pBaixa") == " ") RepParam("pBaixa", "    /    /    ");
  const bool temNomeSocial = ds->FindField("NOMESOCIAL") != nullptr;
  int linhasFicha = 0, impressas = 0;
  for (; !ds->Eof(); ds->Next()) {
    Ferias::PreparaNomeFuncionario(*this, "pNomeFuncionario");
    if (Pular()) continue;
    RepPrintSection(8);
    // The footer and the next page's header read these.
    RepParam("pNomeMunicEstab", ds->FieldByName("NomeMunicEstab").AsString());
    if (!temNomeSocial) RepParam("pNomeFuncionario", ds->FieldByName("NomeFunc").AsString());
    RepParam("pCPFFunc", ds->FieldByName("CPFFunc").AsString());
    ++linhasFicha;
    RepShowProgress(++impressas, total);

    const int empresa = ds->FieldByName("CodigoEmpresa").AsInteger();
    const int contrato = ds->FieldByName("CodigoFuncContr").AsInteger();
    int proximaEmpresa = 0, proximoContrato = 0;
    const bool segue = ProximaImpressa(proximaEmpresa, proximoContrato);
    // Twelve printed rows of one contract close at the ninth line and again at the twelfth, where
    // the look-ahead finds no further row of that contract.
    if (linhasFicha == kLinhasPorFicha || !segue || proximaEmpresa != empresa ||
        proximoContrato != contrato) {
      RepPrintSection(9);
      RepEndOfPage(true);
      linhasFicha = 0;
    }
  }
}
