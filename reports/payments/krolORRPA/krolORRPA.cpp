/*
 * Prints the payment receipts for the rows of the main dataset, each row as many times as
 * pQuantCopia asks. For every copy the current row's key selects the sums of its service lines,
 * the net is derived from those sums and from the row's own fields, and the results go both into
 * the row and into the report parameters before section 8 is printed. The helpers take no payment
 * argument: they work on the row the main dataset stands on, so the loop must not move it until
 * the copies are done. The sums cursor is a member replaced for each receipt and released when the
 * run ends.
 */
#include "krolORRPA.h"

#include <cmath>

#include "TextosPagamento.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/Rounding.h"
#include "rtl/SysUtils.h"

namespace {

// Shared by all the amounts of the receipt so that they are formatted alike; 1000 comes out as
// 1.000,00.
constexpr const char* kMascara = "TR(14,2);AR;ED;FSM,JD;MP(999.999.999.99Z,ZZ)";

// One sub-select per sum over the payment's service lines, LEFT-JOINed to the
// payment; every marker is the payment's key.
constexpr const char* kSqlServicos =
    "SELECT CAST(COALESCE(INSS.VALORINSS-INSS.RETIDOVALORINSS, 0) AS NUMERIC(16,2)) VALORINSS, "
    "CAST(COALESCE(BRUTO.VALORBRUTO, 0) AS NUMERIC(16,2)) VALORBRUTO, "
    "CAST(COALESCE(OUTRODESC.VALOROUTRODESC, 0) AS NUMERIC(16,2)) VALOROUTRODESC, "
    "JUD.VALORPENSAOJUD VALORPENSAOJUD, "
    "CAST(COALESCE(IR.VALORIRRETIDO, 0)  AS NUMERIC(16,2)) VALORIRRETIDO "
    "FROM TERCEIROPGTO TP "
    "LEFT JOIN (SELECT INSSPGTO.CODIGOEMPRESA, INSSPGTO.CODIGOTERC, INSSPGTO.SEQ, INSSPGTO.COMPET, "
    "COALESCE(SUM(INSSPGTO.VALOR), 0) VALORINSS, COALESCE(SUM(INSSPGTO.VALORRETIDO), 0) RETIDOVALORINSS "
    "FROM TERCEIROPGTOSERVICO INSSPGTO WHERE INSSPGTO.CODIGOEMPRESA = :PCODIGOEMPRESA AND INSSPGTO.CODIGOTERC = "
    ":PCODIGOTERC AND INSSPGTO.SEQ = :PSEQ AND INSSPGTO.COMPET = :PCOMPET AND INSSPGTO.CODIGOSERVICO IN (9050, 9054, "
    "9055, 9056, 9064, 9065) GROUP BY INSSPGTO.CODIGOEMPRESA, INSSPGTO.CODIGOTERC, INSSPGTO.SEQ, INSSPGTO.COMPET) INSS "
    "ON INSS.CODIGOEMPRESA = TP.CODIGOEMPRESA AND INSS.CODIGOTERC = TP.CODIGOTERC AND INSS.SEQ = TP.SEQ AND "
    "INSS.COMPET = TP.COMPET "
    "LEFT JOIN (SELECT BRUTOPGTO.CODIGOEMPRESA, BRUTOPGTO.CODIGOTERC, BRUTOPGTO.SEQ, BRUTOPGTO.COMPET, "
    "SUM(BRUTOPGTO.VALOR) VALORBRUTO FROM TERCEIROPGTOSERVICO BRUTOPGTO LEFT JOIN SERVICOTERC ST ON "
    "ST.CODIGOSERVICO = BRUTOPGTO.CODIGOSERVICO WHERE BRUTOPGTO.CODIGOEMPRESA = :PCODIGOEMPRESA AND "
    "BRUTOPGTO.CODIGOTERC = :PCODIGOTERC AND BRUTOPGTO.SEQ = :PSEQ AND BRUTOPGTO.COMPET = :PCOMPET AND "
    "(BRUTOPGTO.CODIGOSERVICO BETWEEN 9000 AND 9013 OR (BRUTOPGTO.CODIGOSERVICO >= 13000 AND ST.TIPOEVENTO = 1)) "
    "GROUP BY BRUTOPGTO.CODIGOEMPRESA, BRUTOPGTO.CODIGOTERC, BRUTOPGTO.SEQ, BRUTOPGTO.COMPET) BRUTO ON "
    "BRUTO.CODIGOEMPRESA = TP.CODIGOEMPRESA AND BRUTO.CODIGOTERC = TP.CODIGOTERC AND BRUTO.SEQ = TP.SEQ AND "
    "BRUTO.COMPET = TP.COMPET "
    "LEFT JOIN (SELECT ODPGTO.CODIGOEMPRESA, ODPGTO.CODIGOTERC, ODPGTO.SEQ, ODPGTO.COMPET, SUM(ODPGTO.VALOR) "
    "VALOROUTRODESC FROM TERCEIROPGTOSERVICO ODPGTO LEFT JOIN SERVICOTERC ST ON ST.CODIGOSERVICO = "
    "ODPGTO.CODIGOSERVICO WHERE ODPGTO.CODIGOEMPRESA = :PCODIGOEMPRESA AND ODPGTO.CODIGOTERC = :PCODIGOTERC AND "
    "ODPGTO.SEQ = :PSEQ AND ODPGTO.COMPET = :PCOMPET AND (ODPGTO.CODIGOSERVICO = 9052 OR (ODPGTO.CODIGOSERVICO >= "
    "13000 AND ST.TIPOEVENTO IN (3, 6))) GROUP BY ODPGTO.CODIGOEMPRESA, ODPGTO.CODIGOTERC, ODPGTO.SEQ, "
    "ODPGTO.COMPET) OUTRODESC ON OUTRODESC.CODIGOEMPRESA = TP.CODIGOEMPRESA AND OUTRODESC.CODIGOTERC = "
    "TP.CODIGOTERC AND OUTRODESC.SEQ = TP.SEQ AND OUTRODESC.COMPET = TP.COMPET "
    "LEFT JOIN (SELECT JUDPGTO.CODIGOEMPRESA, JUDPGTO.CODIGOTERC, JUDPGTO.SEQ, JUDPGTO.COMPET, SUM(JUDPGTO.VALOR) "
    "VALORPENSAOJUD FROM TERCEIROPGTOSERVICO JUDPGTO WHERE JUDPGTO.CODIGOEMPRESA = :PCODIGOEMPRESA AND "
    "JUDPGTO.CODIGOTERC = :PCODIGOTERC AND JUDPGTO.SEQ = :PSEQ AND JUDPGTO.COMPET = :PCOMPET AND "
    "JUDPGTO.CODIGOSERVICO = 9053 GROUP BY JUDPGTO.CODIGOEMPRESA, JUDPGTO.CODIGOTERC, JUDPGTO.SEQ, JUDPGTO.COMPET) "
    "JUD ON JUD.CODIGOEMPRESA = TP.CODIGOEMPRESA AND JUD.CODIGOTERC = TP.CODIGOTERC AND JUD.SEQ = TP.SEQ AND "
    "JUD.COMPET = TP.COMPET "
    "LEFT JOIN (SELECT IRPGTO.CODIGOEMPRESA, IRPGTO.CODIGOTERC, IRPGTO.SEQ, IRPGTO.COMPET, SUM(IRPGTO.VALOR) "
    "VALORIRRETIDO FROM TERCEIROPGTOSERVICO IRPGTO WHERE IRPGTO.CODIGOEMPRESA = :PCODIGOEMPRESA AND "
    "IRPGTO.CODIGOTERC = :PCODIGOTERC AND IRPGTO.SEQ = :PSEQ AND IRPGTO.COMPET = :PCOMPET AND IRPGTO.CODIGOSERVICO "
    "= 9051 GROUP BY IRPGTO.CODIGOEMPRESA, IRPGTO.CODIGOTERC, IRPGTO.SEQ, IRPGTO.COMPET) IR ON IR.CODIGOEMPRESA = "
    "TP.CODIGOEMPRESA AND IR.CODIGOTERC = TP.CODIGOTERC AND IR.SEQ = TP.SEQ AND IR.COMPET = TP.COMPET "
    "WHERE TP.CODIGOEMPRESA = :PCODIGOEMPRESA AND TP.CODIGOTERC = :PCODIGOTERC AND TP.SEQ = :PSEQ AND TP.COMPET = "
    ":PCOMPET";

}  // namespace

int TkrolORRPA::PercentualGPS(double percGPS, double contribTerc, double valorBruto) {
  if (static_cast<int>(percGPS) != 0) return static_cast<int>(rtl::RoundHalfEven(percGPS));
  // Must come before the division, because converting an infinite or undefined quotient to int has
  // no defined result.
  if (valorBruto == 0) return 0;
  return static_cast<int>(rtl::RoundHalfEven(contribTerc / valorBruto * 100));
}

// Opens the sums for the payment on the main dataset's current row. The four key values fill
// markers that recur in each sub-select and in the outer WHERE, and the LEFT JOINs keep the
// payment's row even when a sub-select finds no service line.
void TkrolORRPA::AbrirCursorServicos() {
  auto& ds = *DataSetPrincipal();
  // Dropping the old cursor first means that a failing query leaves the member empty instead of
  // still holding the sums of the previous receipt.
  FCursorTerceiroPgtoServico.reset();
  FCursorTerceiroPgtoServico =
      Kutildb::ExecutarSQL(kSqlServicos, Kutildb::TValoresNomeados{
                                             {"PCODIGOEMPRESA", rtl::Variant(ds.FieldByName("CODIGOEMPRESA").AsInteger())},
                                             {"PCODIGOTERC", rtl::Variant(ds.FieldByName("CODIGOTERC").AsInteger())},
                                             {"PSEQ", rtl::Variant(ds.FieldByName("SEQ").AsInteger())},
                                             {"PCOMPET", rtl::Variant(ds.FieldByName("COMPET").AsDateTime())}});
}

// Derives and prints one receipt. For example, a gross of 1000 with INSS 110 and income tax 15,
// and no other discount, gives a net of 875.
void TkrolORRPA::ImprimirRecibo() {
  auto& ds = *DataSetPrincipal();
  AbrirCursorServicos();
  auto& s = *FCursorTerceiroPgtoServico;
  // VALORINSS arrives already reduced by the retained part: 40 with 10 retained reads as 30.
  // VALORPENSAOJUD is the one column without COALESCE, so it is null when the payment has no line
  // of service 9053.
  const double inss = s.FieldByName("VALORINSS").AsFloat(), bruto = s.FieldByName("VALORBRUTO").AsFloat(),
               outros = s.FieldByName("VALOROUTRODESC").AsFloat(), jud = s.FieldByName("VALORPENSAOJUD").AsFloat(),
               ir = s.FieldByName("VALORIRRETIDO").AsFloat();
  double descontos =
      ir + ds.FieldByName("ContribTerc").AsFloat() + ds.FieldByName("ValorISS").AsFloat() + jud + outros;
  const int origem = ds.FieldByName("GPSOrigem").AsInteger();
  // For origins 1 and 5 the INSS stays out of the net but is still printed below: 1000 less 15 of
  // income tax gives 985, beside an INSS line of 110.
  if (origem != 1 && origem != 5) descontos += inss;
  const double liquido = bruto - descontos;
  // The discounts are not computed from either field written here, so a further copy of the same
  // payment stores the same two values again. The row has to be in edit state to take them and is
  // posted before the section prints.
  ds.Edit();
  ds.FieldByName("ValorBruto").SetAsFloat(bruto);
  ds.FieldByName("ValorLiquido").SetAsFloat(liquido);
  ds.Post();
  using Krolsfuncoes_u::kFormatStr;
  RepParam("pValorINSS", kFormatStr(kMascara, inss));
  RepParam("pValorBruto", kFormatStr(kMascara, bruto));
  RepParam("pIRRetido", kFormatStr(kMascara, ir));
  RepParam("pPensaoJud", kFormatStr(kMascara, jud));
  RepParam("pOutrosDesc", kFormatStr(kMascara, outros));
  // Deducted from the net like the others, so it has its own line.
  RepParam("pContribTerc", kFormatStr(kMascara, ds.FieldByName("ContribTerc").AsFloat()));
  RepParam("pValorLiquido", kFormatStr(kMascara, liquido));
  // The words are built from the absolute value, so a net of -5,00 reads "cinco reais" and only
  // the figure carries the sign.
  RepParam("pValorLiquidoExt", Pagamentos::ExtensoMinusculo(std::fabs(liquido)));
  RepParam("pPercGPS", PercentualGPS(ds.FieldByName("PERCGPS").AsFloat(), ds.FieldByName("ContribTerc").AsFloat(), bruto));
  // The printing happens in the loop condition, hence the empty body: the section is tried up to
  // three times and the first true result ends the loop. After three false results the run goes on
  // to the next copy without an error.
  for (int chamada = 0; chamada < 3 && !RepPrintSection(8); ++chamada) {
  }
}

void TkrolORRPA::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  // Leaves before pQuantCopia is converted, so with no payments its text is not looked at.
  if (ds.IsEmpty()) return;
  const int total = ds.RecordCount();
  // Read once and applied to every payment. A count below 1 would print nothing while the progress
  // still advanced.
  const int copias = rtl::StrToInt(RepParam("pQuantCopia"));
  // Holds a reference to the member, so its destructor releases whichever cursor was opened last,
  // also when an exception leaves the loop.
  struct TLibera {
    Kutildb::TDataSetPtr& cursor;
    ~TLibera() { cursor.reset(); }
  } libera{FCursorTerceiroPgtoServico};
  int feitos = 0;
  while (!ds.Eof()) {
    // Copies form the inner loop, so two copies of payments A and B come out as A, A, B, B.
    for (int copia = 1; copia <= copias; ++copia) ImprimirRecibo();
    ds.Next();
    // Counts payments, not copies, and is raised before the call, so the last report equals the
    // total.
    RepShowProgress(++feitos, total);
  }
}
