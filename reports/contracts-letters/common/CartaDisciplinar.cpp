/*
 * Walks the main dataset once and prints a letter, sections 8, 9 and 10 and then a page end, at
 * each row whose key differs from the row before or, with FQuebraSeq, at each row. Since the
 * comparison is with the preceding row alone, rows of one letter must be adjacent. The annotations
 * listed come from a second cursor when letters go by key, and from the current row otherwise.
 */
#include "CartaDisciplinar.h"

#include "db/Kutildb.h"
#include "report/Kpqclass.h"
#include "report/Krwclass.h"
#include "rtl/StrUtils.h"

namespace CartaDisciplinar {

bool TkrolCartaDisciplinar::HouveQuebraAnotacao(int empresa, int estab, int funcContr, int anot,
                                                rtl::TDateTime data) {
  const bool quebra = FQuebraSeq || empresa != FCodigoEmpresa || estab != FCodigoEstab ||
                      funcContr != FCodigoFuncContr || anot != FCodigoAnot || data != FDataAnot;
  FCodigoEmpresa = empresa;
  FCodigoEstab = estab;
  FCodigoFuncContr = funcContr;
  FCodigoAnot = anot;
  FDataAnot = data;
  return quebra;
}

// The texts reach the layout through parameters, so they have to be set before section 9 prints.
void TkrolCartaDisciplinar::ImprimirAnotacao(Db::TkClientDataSet& ds) {
  auto& params = Rep()->GetParams();
  params.Param("pCodigoAnotacao").SetAsString(ds.FieldByName("CodigoAnot").AsString());
  params.Param("pDescrAnot").SetAsString(ds.FieldByName("DescrAnot").AsString());
  params.Param("pObserv").SetAsString(ds.FieldByName("Observ").AsString());
  RepPrintSection(9);
}

void TkrolCartaDisciplinar::ImprimirAnotacoes(Db::TkClientDataSet& ds) {
  if (FQuebraSeq) {
    ImprimirAnotacao(ds);
    return;
  }
  // A second cursor lists the employee's annotations of the date, whatever
  // their code, without moving the main one. It lives only for this letter.
  auto copia = Kutildb::CloneCDS(ds, true);
  // SetRange works on the leading index fields: the first four match the key below, while SEQ and
  // CODIGOANOT only order the lines.
  copia->SetIndexFieldNames("CODIGOEMPRESA;CODIGOESTAB;CODIGOFUNCCONTR;DATAANOT;SEQ;CODIGOANOT");
  const std::vector<rtl::Variant> chave{ds.FieldByName("CodigoEmpresa").AsInteger(),
                                        ds.FieldByName("CodigoEstab").AsInteger(),
                                        ds.FieldByName("CodigoFuncContr").AsInteger(),
                                        ds.FieldByName("DataAnot").AsDateTime()};
  copia->SetRange(chave, chave);
  for (copia->First(); !copia->Eof(); copia->Next()) ImprimirAnotacao(*copia);
  Kutildb::DestruirSQL(copia);
}

void TkrolCartaDisciplinar::ImprimirInterno() {
  // Without chosen annotations every annotation (a medical exam, a note)
  // would become a disciplinary letter.
  auto& anotacoes = Rep()->GetParams().Param("pCodigoAnot");
  // Blanks alone count as no choice.
  if (rtl::Trim(anotacoes.GetAsString()).empty())
    throw Kpqclass::EkParam(&anotacoes, "Informe as Anotações (pCodigoAnot) da carta disciplinar.");
  FQuebraSeq = Rep()->GetParams().Param("pQuebraSeq").GetAsInteger() == 1;
  auto& ds = *DataSetPrincipal();
  if (ds.IsEmpty()) return;
  ds.First();
  if (!FTituloMensagem.empty()) Rep()->MsgConfigurar(FTituloMensagem);
  // Clears the key an earlier run may have left, so that the first row is not compared with the
  // last letter printed.
  FCodigoEmpresa = FCodigoEstab = FCodigoFuncContr = FCodigoAnot = 0;
  FDataAnot = 0;
  const int total = ds.RecordCount();
  while (!ds.Eof()) {
    if (HouveQuebraAnotacao(ds.FieldByName("CodigoEmpresa").AsInteger(), ds.FieldByName("CodigoEstab").AsInteger(),
                            ds.FieldByName("CodigoFuncContr").AsInteger(), ds.FieldByName("CodigoAnot").AsInteger(),
                            ds.FieldByName("DataAnot").AsDateTime())) {
      RepPrintSection(8);
      ImprimirAnotacoes(ds);
      RepPrintSection(10);
      RepEndOfPage(true);
    }
    // Further rows with the letter's key pass without printing, having been listed through the
    // second cursor.
    ds.Next();
    RepShowProgress(ds.RecNo(), total);
  }
}

}  // namespace CartaDisciplinar
