/*
 * Sets the GPS withheld on service receipts against the compensation already recorded on each
 * debit, and prints the difference as the amount to restore. For each row of the main query,
 * ImprimirInterno picks one of four statements, reads the withheld sum and lists the debit if the
 * filter lets it through. Listed amounts gather in three sums until the total lambda prints and
 * clears them, at an establishment break or after the loop. The previous listed debit's company
 * and establishment decide when a heading or a total is due.
 */
#include "krolORRestituicaoMObra.h"

#include <array>

#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

namespace {

const char* const kMasc = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";

// The withholding of a debit: the receipts of its establishment, competence
// and compensation kind; of its other company and org-chart unit when it has
// them (A, B); for the company's own debits (C, D), the receipts without an
// other company or from one that does not collect its own GPS.
const char* const kSqlRetencao[4] = {
    "select sum(RS.RetencGPS) RetencGPS from RECEBIMENTOSERVICO RS join RECEBIMENTO R on R.CodigoEmpresa = "
    "RS.CodigoEmpresa and R.CodigoEstab = RS.CodigoEstab and R.Compet = RS.Compet and R.Seq = RS.Seq "
    "where R.CodigoEmpresa = :pCodigoEmpresa and R.CodigoEstab = :pCodigoEstab and R.Compet = :pCompet "
    "and R.CompensarGPS = :pTipoGPS and R.CodigoOutEmp   = :pCodigoOutEmp and R.ClassifOrgan   = :pClassifOrgan "
    "order by 1",
    "select sum(Rs.RetencGPS) RetencGPS from RECEBIMENTOSERVICO Rs join RECEBIMENTO R on R.CodigoEmpresa = "
    "Rs.CodigoEmpresa and R.CodigoEstab = Rs.CodigoEstab and R.Compet = Rs.Compet and R.Seq = Rs.Seq "
    "where R.CodigoEmpresa = :pCodigoEmpresa and R.CodigoEstab = :pCodigoEstab and R.Compet = :pCompet "
    "and R.CompensarGPS = :pTipoGPS and R.CodigoOutEmp  = :pCodigoOutEmp and R.classiforgan is null order by 1",
    "select cast(sum(Rs.RetencGPS) as numeric(18,2)) RetencGPS from RECEBIMENTOSERVICO Rs join RECEBIMENTO Rcb "
    "on Rcb.CodigoEmpresa = Rs.CodigoEmpresa and Rcb.CodigoEstab = Rs.CodigoEstab and Rcb.Compet = Rs.Compet "
    "and Rcb.Seq = Rs.Seq left join OUTRAEMPEMP OEE on OEE.CodigoEmpresa = Rcb.CodigoEmpresa and "
    "OEE.CodigoOutEmp = Rcb.CodigoOutEmp where Rcb.CodigoEmpresa = :pCodigoEmpresa and Rcb.CodigoEstab = "
    ":pCodigoEstab and Rcb.Compet = :pCompet and Rcb.CompensarGPS = :pTipoGPS and Rcb.ClassifOrgan  = "
    ":pClassifOrgan and (OEE.PossuiGPS = '0'      or Rcb.CodigoOutEmp is null) order by 1",
    "select cast(sum(Rs.RetencGPS) as numeric(18,2)) RetencGPS from RECEBIMENTOSERVICO Rs join RECEBIMENTO Rcb "
    "on Rcb.CodigoEmpresa = Rs.CodigoEmpresa and Rcb.CodigoEstab = Rs.CodigoEstab and Rcb.Compet = Rs.Compet "
    "and Rcb.Seq = Rs.Seq left join OUTRAEMPEMP OEE on OEE.CodigoEmpresa = Rcb.CodigoEmpresa and "
    "OEE.CodigoOutEmp = Rcb.CodigoOutEmp where Rcb.CodigoEmpresa = :pCodigoEmpresa and Rcb.CodigoEstab = "
    ":pCodigoEstab and Rcb.Compet = :pCompet and Rcb.CompensarGPS = :pTipoGPS and Rcb.ClassifOrgan is null "
    "and (OEE.PossuiGPS = '0'      or Rcb.CodigoOutEmp is null) order by 1"};

std::string Din(double v) { return Krolsfuncoes_u::kFormatStr(kMasc, v); }

}  // namespace

void TkrolORRestituicaoMObra::ImprimirInterno() {
  std::array<Kutildb::TDataSetPtr, 4> cursores;
  // Releases the cursors on every way out of the method, exceptions included. Declared after the
  // array, it is destroyed first, while the array still exists.
  struct TFim {
    std::array<Kutildb::TDataSetPtr, 4>& c;
    ~TFim() {
      for (auto& x : c) Kutildb::DestruirSQL(x);
    }
  } fim{cursores};
  const bool listarTodos = RepParam("pListarRestituir") == "1";
  const int tipoGPS = rtl::StrToInt(RepParam("pTipoGpsCombo"));
  // "1" totals by establishment but ends the page only when the company changes, "2" ends it at
  // each establishment, and any other value gives a single total at the end.
  const std::string quebra = RepParam("pQuebrapagina");
  const bool porEstab = quebra == "1" || quebra == "2";
  double somaCompensar = 0, somaRestituir = 0, somaCompensacao = 0;
  bool aberto = false;  // listed debits added to the sums since the last total
  // Marks that a debit has been listed; until then empresa and estab hold 0 and describe no row.
  bool algum = false;
  int empresa = 0, estab = 0, lidos = 0;

  // Clears the sums and aberto together, so that a debit is never totalled twice.
  const auto total = [&](const char* nomeCompensacao) {
    RepParam("ptRestituir", Din(somaRestituir));
    RepParam("ptCompensar", Din(somaCompensar));
    RepParam(nomeCompensacao, Din(somaCompensacao));
    Rep()->RepPrintSection(10);
    somaCompensar = somaRestituir = somaCompensacao = 0;
    aberto = false;
  };

  auto* ds = DataSetPrincipal();
  const int registros = ds == nullptr ? 0 : ds->RecordCount();
  if (ds != nullptr) ds->First();
  while (ds != nullptr && !ds->Eof()) {
    const int e = ds->FieldByName("CodigoEmpresa").AsInteger();
    const int es = ds->FieldByName("CodigoEstab").AsInteger();
    const int outEmp = ds->FieldByName("CodigoOutEmp").AsInteger();
    const std::string classif = rtl::Trim(ds->FieldByName("ClassifOrgan").AsString());
    const rtl::TDateTime compet = rtl::DateOf(ds->FieldByName("DataLctoCtr").AsDateTime());
    // Indexes kSqlRetencao: other company 7 with a blank unit gives 1, no other company with unit
    // "1.2" gives 2. The Trim above makes a unit of spaces count as blank.
    const int caso = outEmp != 0 ? (classif.empty() ? 1 : 0) : (classif.empty() ? 3 : 2);
    rtl::Variant v;
    // The values carry no names, so their order and number must match the parameters of the chosen
    // statement: six, five, five and four.
    switch (caso) {
      case 0: v = rtl::VarArrayOf({e, es, compet, tipoGPS, outEmp, rtl::Variant(classif)}); break;
      case 1: v = rtl::VarArrayOf({e, es, compet, tipoGPS, outEmp}); break;
      case 2: v = rtl::VarArrayOf({e, es, compet, tipoGPS, rtl::Variant(classif)}); break;
      default: v = rtl::VarArrayOf({e, es, compet, tipoGPS}); break;
    }
    auto& cur = cursores[caso];
    // Each statement is opened on its first use; later debits of the same case only refresh that
    // cursor with new values.
    if (!cur) {
      cur = Kutildb::ExecutarSQL(kSqlRetencao[caso], v, false, true, caso == 0 ? 10 : -1, "", nullptr, true);
    } else {
      Kutildb::RefreshSQL(cur, v, true);
    }
    double retido = 0;
    if (!cur->IsEmpty()) retido = cur->FieldByName("RetencGPS").AsFloat();
    const double compensado = ds->FieldByName("ValorCompensacaoMObra").AsFloat();
    // Withheld 500 less compensated 300 leaves 200 to restore. Withheld 300 less 500 gives -200,
    // which is listed only when pListarRestituir is "1" and then lowers the restore total.
    const double restituir = retido - compensado;
    RepParam("pNomeEmpresa", ds->FieldByName("NomeEmpresa").AsString());
    // Counts rows read, listed or not, to stay in step with registros for the progress call.
    ++lidos;
    if (listarTodos || restituir > 0) {
      // Compared with the last listed debit, not the last one read, so an establishment with
      // nothing listed gets neither heading nor total.
      const bool outraEmpresa = !algum || e != empresa;
      const bool outroEstab = outraEmpresa || es != estab;
      // The previous establishment must be totalled before this debit enters the sums below.
      if (porEstab && aberto && outroEstab) {
        total(quebra == "1" ? "ptcompensacao" : "ptCompensacao");
        if (quebra == "1") {
          for (const char* n : {"pteRestituir", "pteCompensar", "pteCompensacao", "ptRestituir", "ptCompensar",
                                "ptCompensacao"}) {
            RepParam(n, "");
          }
        }
        if (quebra == "2" || outraEmpresa) Rep()->RepEndOfPage(true);
      }
      if (outroEstab) Rep()->RepPrintSection(11);
      somaCompensar += retido;
      somaRestituir += restituir;
      somaCompensacao += compensado;
      aberto = true;
      RepParam("pRestituir", Din(restituir));
      RepParam("pcompensacao", Din(compensado));
      RepParam("pCompensar", Din(retido));
      Rep()->RepPrintSection(8);
      empresa = e;
      estab = es;
      algum = true;
      // Leaving early still reaches the closing code, so debits summed so far get their total.
      if (RepShowProgress(lidos, registros)) break;
    }
    ds->Next();
  }
  RepParam("ptRestituir", "");
  RepParam("ptCompensar", "");
  RepParam("ptCompensacao", "");
  // Without an establishment break the total prints even when no debit was listed, with zero sums;
  // with one, only if debits are still waiting for it.
  if (!porEstab || aberto) total("ptCompensacao");
}
