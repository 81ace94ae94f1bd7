// The FGTS of a simulated termination after its totals: the FGTS events the
// simulation calculated, the totals with them and the note on vacation
// receipts paid after today.
//
// Decision: the block reads the FGTS events of the termination it closes,
// never those of the row the listing has moved on to.
#include "DemonstRescisao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/SysUtils.h"

namespace Rescisao {

using rtl::Variant;

void TDemonstRescisaoBase::ImprimirFGTSRescisaoSimulada() {
  if (!FSimulado || !Krolsfuncoes_u::BitLigado(FTipo, 4)) return;
  struct Liberar {
    Kutildb::TDataSetPtr& cur;
    TMapFGTSRescSimul*& map;
    ~Liberar() {
      map = nullptr;
      Kutildb::DestruirSQL(cur);
    }
  } liberar{FCurFGTSRescSimul, FMapFGTSRescSimul};
  AbrirCursorFGTSRescSimul();
  ImprimirBlocoFGTS();
}

// The block belongs to the termination whose totals were just printed; by
// then the walk stands on the next termination's first row, so the key comes
// from the termination itself and its date from its own last row.
void TDemonstRescisaoBase::AbrirCursorFGTSRescSimul() {
  auto& ds = Ds();
  rtl::TDateTime dataResc;
  if (!ds.Eof() && (Col(ixCodigoEmpresa).AsInteger() != FCodigoEmpresa ||
                    Col(ixCodigoFunc).AsInteger() != FCodigoFuncContr ||
                    Col(ixComplementar).AsInteger() != FComplementar)) {
    ds.Prior();
    dataResc = Col(ixDataResc).AsDateTime();
    ds.Next();
  } else {
    dataResc = Col(ixDataResc).AsDateTime();
  }
  const Variant valores = rtl::VarArrayOf({FCodigoEmpresa, FCodigoFuncContr, FComplementar, Variant(dataResc)});
  FCurFGTSRescSimul = Kutildb::ExecutarSQL(
      "SELECT RES.CODIGOEMPRESA, RES.CODIGOFUNCCONTR, RES.COMPLEMENTAR, RES.DATARESC, 'FGTS' CLASSIFRESCISAO, "
      "RES.DATAPGTORESC, RES.CODIGOEVENTO, RES.BASEEVENTO, RES.REFEREVENTO, RES.VALOREVENTO, RES.ORIGEMDADO, "
      "EV.DESCREVENTO FROM RESCISAOEVENTOSIMUL RES JOIN EVENTO EV ON RES.CODIGOEVENTO = EV.CODIGOEVENTO WHERE "
      "(((RES.CODIGOEMPRESA = :PCODIGOEMPRESA) AND (RES.CODIGOFUNCCONTR = :PCODIGOFUNCCONTR) AND "
      "(RES.COMPLEMENTAR = :PCOMPLEMENTAR) AND (RES.DATARESC = :PDATARESC) AND (EV.CLASSIFRESCISAO = 15))) ",
      valores, true, false, -1, {}, nullptr, true);
  FMapFGTSRescSimul = &Kutildb::CDS(FCurFGTSRescSimul)->PegarMapeamento<TMapFGTSRescSimul>();
}

void TDemonstRescisaoBase::ImprimirBlocoFGTS() {
  if (FCurFGTSRescSimul->IsEmpty()) return;
  ImprimirTituloFGTS();
  ImprimirEventosFGTS();
  ImprimirTotalEventosFGTS();
  ImprimirTotaisRescisaoComFGTS();
  if (FVariante.ImprimeAvisoRecibosFerias) ImprimirAvisoRecibosFerias();
}

void TDemonstRescisaoBase::ImprimirTituloFGTS() {
  FCurFGTSRescSimul->First();
  RepParam("pDescrecisaoFGTS", FMapFGTSRescSimul->CLASSIFRESCISAO->AsString());
  ImprimirSecao(31);
}

double TDemonstRescisaoBase::SomarValorEventoFGTS() {
  const double valor = ConverterMoeda(FMapFGTSRescSimul->VALOREVENTO->AsFloat());
  FValoresEventosFGTS += valor;
  return valor;
}

void TDemonstRescisaoBase::ImprimirEventosFGTS() {
  ZerarValoresEventosFGTS();
  // The line's section also shows the agreement differences' columns.
  for (const char* c : {"C0", "C1", "C2", "C3"}) RepParam(c, "");
  for (FCurFGTSRescSimul->First(); !FCurFGTSRescSimul->Eof(); FCurFGTSRescSimul->Next()) {
    const auto& m = *FMapFGTSRescSimul;
    RepParam("FGTS4", rtl::IntToStr(m.CODIGOEVENTO->AsInteger()));
    RepParam("FGTS5", m.DESCREVENTO->AsString());
    RepParam("FGTS0", rtl::FormatFloat("#,##0.00", ConverterMoeda(m.BASEEVENTO->AsFloat())));
    RepParam("FGTS1", rtl::FormatFloat("#,##0.00 %", m.REFEREVENTO->AsFloat()));
    RepParam("FGTS2", rtl::FormatFloat("#,##0.00", ConverterMoeda(m.VALOREVENTO->AsFloat())));
    RepParam("FGTS3", "");
    SomarValorEventoFGTS();
    ImprimirSecao(32);
  }
}

void TDemonstRescisaoBase::ImprimirTotalEventosFGTS() {
  RepParam("FGTS2", FValoresEventosFGTS > 0 ? rtl::FormatFloat("#,##0.00", FValoresEventosFGTS) : std::string());
  RepParam("FGTS3", "");
  ImprimirSecao(33);
}

void TDemonstRescisaoBase::ImprimirTotaisRescisaoComFGTS() {
  RepParam("FGTS0", rtl::FormatFloat("#,##0.00", FValoresEventosFGTS + FValoresBrutoResc));
  RepParam("FGTS1", rtl::FormatFloat("#,##0.00", FValoresEventosFGTS + FValoresLiqResc));
  ImprimirSecao(34);
}

void TDemonstRescisaoBase::ImprimirAvisoRecibosFerias() {
  auto* recibos = Kutildb::CDS(FCurRecibosFeriasAteMomento);
  if (recibos == nullptr || !recibos->FindKey({FCodigoEmpresa, FCodigoFuncContr})) return;
  RepParam("C0",
           "Recibos de 1/3 de Férias ou de Parcelamento, com Pgto. superior a data da simulação, não incluídos no "
           "Total Bruto: R$: " +
               rtl::FormatFloat("#,##0.00", recibos->FieldByName("VALOREVENTO").AsFloat()));
  ImprimirSecao(35);
}

}  // namespace Rescisao
