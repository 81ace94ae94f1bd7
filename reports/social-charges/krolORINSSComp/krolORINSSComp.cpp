/*
 * Prints INSS compensations with their detail rows and a balance total per establishment. Each
 * main row prints section 8, then its details from a second query, found by company and
 * compensation code, in section 9, then section 11. The total is carried across rows and printed
 * when the establishment or company changes, and once more after the loop.
 */
#include "krolORINSSComp.h"

#include "db/DataSet.h"
#include "db/Kutilinclusao.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

namespace {

std::string Valor(double v) { return rtl::FormatFloat("#,##0.00", v); }

// An unknown code keeps the text of the previous row: 1 followed by 9 shows "Sim" twice.
std::string TextoCompensRealiz(int v, const std::string& anterior) {
  switch (v) {
    case 0: return "Não";
    case 1: return "Sim";
    case 2: return "Sefip";
    case 3: return "Sefip C/Lim.";
    case 4: return "Prod Rural PJ.";
    default: return anterior;
  }
}

std::string TextoTipoGPS(int tipo) {
  if (tipo == 1) return "Folha Normal";
  if (tipo == 10) return "Folha Complementar - Diferença de Salário";
  return "13º Salário";
}

}  // namespace

// Borrows the detail section for the total line, blanking the first four columns so that values of
// the last detail don't show.
void TkrolORINSSComp::ImprimirTotal(double total) {
  for (const char* r : {"R1", "R2", "R3", "R4"}) RepParam(r, "");
  RepParam("R5", "Total Saldo:");
  RepParam("R6", Valor(total));
  RepPrintSection(9);
}

void TkrolORINSSComp::ImprimirInterno() {
  // Releases the detail query on every way out, early return included.
  struct TFim {
    TkrolORINSSComp& self;
    ~TFim() { Kutildb::DestruirSQL(self.FCurDetalhe); }
  } fim{*this};
  auto* ds = DataSetPrincipal();
  if (ds == nullptr || ds->IsEmpty()) return;
  const int totalLinhas = ds->RecordCount();
  auto& fEmpresa = ds->FieldByName("CodigoEmpresa");
  auto& fEstab = ds->FieldByName("CodigoEstab");
  auto& fComp = ds->FieldByName("CODIGOINSSComp");
  auto& fRealiz = ds->FieldByName("CompensRealiz");
  auto& fOrig = ds->FieldByName("valororig");

  std::string filtro;
  const std::string empresas = rtl::Trim(GetParams().GetValues("pCodigoEmpresa"));
  if (!empresas.empty()) filtro = " where " + Kutilinclusao::FilterInterval("CODIGOEMPRESA", empresas, 1, false);
  // Company and compensation lead the sort so that the details of one main row are adjacent; the
  // remaining keys decide which detail comes last, and that one supplies the balance.
  FCurDetalhe = Kutildb::ExecutarSQL(
      "select CODIGOEMPRESA ,CODIGOESTAB ,CODIGOINSSComp ,COMPETCOMP ,TIPOGPS ,VALORCOMP ,SALDOCOMPCORRIG "
      ",SALDOCORRIG from INSSCOMPDET " +
          filtro +
          " order by CODIGOEMPRESA asc ,CODIGOINSSComp asc ,CODIGOESTAB asc ,CompetComp asc ,TIPOGPS desc ",
      {}, true, false, -1, "", nullptr, true);
  auto& det = *FCurDetalhe;
  auto& dEmpresa = det.FieldByName("CODIGOEMPRESA");
  auto& dComp = det.FieldByName("CODIGOINSSComp");
  auto& dCompet = det.FieldByName("COMPETCOMP");
  auto& dTipo = det.FieldByName("TIPOGPS");
  auto& dValor = det.FieldByName("VALORCOMP");
  auto& dSaldoComp = det.FieldByName("SALDOCOMPCORRIG");
  auto& dSaldo = det.FieldByName("SALDOCORRIG");

  int empresaAnt = 0, estabAnt = 0, conta = 0;
  double total = 0, ultimo = 0;
  std::string realizada;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    const int empresa = fEmpresa.AsInteger();
    const int estab = fEstab.AsInteger();
    // A previous company of 0 means no row has been printed yet.
    const bool mudouEmpresa = empresa != empresaAnt && empresaAnt != 0;
    if (mudouEmpresa) {
      ImprimirTotal(total);
      RepEndOfPage(true);
    }
    // A new company opens a new group even if its establishment number equals the previous one.
    if (estab != estabAnt || mudouEmpresa) {
      // On a company change the total has already been printed above.
      if (!mudouEmpresa && empresaAnt != 0) ImprimirTotal(total);
      RepPrintSection(10);
      total = 0;
    }
    realizada = TextoCompensRealiz(fRealiz.AsInteger(), realizada);
    RepParam("pCompRealizImpr", realizada);
    Rep()->RepPrintSection(8);
    const int comp = fComp.AsInteger();
    // Without details nothing has been deducted, so the original value counts in full.
    if (!det.FindKey({empresa, comp})) {
      total += fOrig.AsFloat();
    } else {
      while (!det.Eof() && dEmpresa.AsInteger() == empresa && dComp.AsInteger() == comp) {
        RepParam("R1", rtl::FormatDateTime("mm/yyyy", dCompet.AsDateTime()));
        RepParam("R2", TextoTipoGPS(dTipo.AsInteger()));
        RepParam("R3", Valor(dValor.AsFloat()));
        RepParam("R4", Valor(dSaldo.AsFloat()));
        RepParam("R5", Valor(dSaldoComp.AsFloat()));
        RepParam("R6", Valor(dSaldo.AsFloat() - dSaldoComp.AsFloat()));
        RepPrintSection(9);
        // Overwritten, not summed: details leaving 80 and then 30 add 30 to the total.
        ultimo = dSaldo.AsFloat() - dSaldoComp.AsFloat();
        det.Next();
      }
      // Code 1 prints its details but adds no balance.
      if (fRealiz.AsInteger() == 1) ultimo = 0;
      total += ultimo;
    }
    RepPrintSection(11);
    Rep()->CSLShowProgress(++conta, totalLinhas);
    empresaAnt = empresa;
    estabAnt = estab;
  }
  // The last group has no following row to trigger its total.
  ImprimirTotal(total);
}
