/*
 * Prints the main query's debits in the order they arrive, without totals. Form 1 debits need a
 * second look at the same data, which ExisteFormaDebito2 does on an indexed clone.
 */
#include "krolORResumoINSS.h"

#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

namespace {
const char* const kDescritor = "TR(11,2);AR;ED;FSM,JD;MP(999.999.99Z,ZZ)";
}

bool TkrolORResumoINSS::ExisteFormaDebito2() {
  auto* ds = DataSetPrincipal();
  // Built at the first lookup and reused for later rows. Searching the clone leaves the main
  // dataset's cursor and order alone, which the print loop depends on.
  if (!FCdsClone) {
    FCdsClone = Kutildb::CloneCDS(*ds);
    FCdsClone->SetIndexFieldNames("Codigoempresa;DataLctoCtr;Formadebito");
  }
  return FCdsClone->FindKey({ds->FieldByName("Codigoempresa").AsInteger(),
                             rtl::Variant(ds->FieldByName("DataLctoCtr").AsDateTime()), 2});
}

void TkrolORResumoINSS::ImprimirInterno() {
  // Releases the clone on every exit, exceptions included.
  struct TFim {
    TkrolORResumoINSS& self;
    ~TFim() { Kutildb::DestruirSQL(self.FCdsClone); }
  } fim{*this};
  auto* ds = DataSetPrincipal();
  if (ds == nullptr) return;
  ds->First();
  const int listar = rtl::StrToIntDef(rtl::Trim(GetParams().GetValues("pListarForaLimite")), 0);
  while (!ds->Eof()) {
    bool imprimir = true;
    if (ds->FieldByName("Formadebito").AsInteger() == 1) imprimir = listar == 1 && !ExisteFormaDebito2();
    if (imprimir) {
      const double liquido = ds->FieldByName("ValorINSS").AsFloat() + ds->FieldByName("ValorTerceiro").AsFloat();
      RepParam("pLiquido", Krolsfuncoes_u::kFormatStr(kDescritor, rtl::Variant(liquido)));
      // A section that could not print is tried again, three calls at most.
      for (int i = 0; i < 3 && !Rep()->RepPrintSection(8); ++i) {
      }
    }
    ds->Next();
  }
}
