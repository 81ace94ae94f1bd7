#include "krolOREmpAnotacao.h"

#include "db/DataSet.h"

void TkrolOREmpAnotacao::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  if (ds.IsEmpty()) return;
  int progresso = 0;
  const int total = ds.RecordCount();
  ds.First();
  // The page option is the heading's page break: the group section starts a
  // new page for each new key when it is set.
  const bool porEmpresa = Rep()->GetValues("pQuebraPag") == "1";
  if (auto* cabecalho = Rep()->GetSections(2)) cabecalho->ForceNewPage = porEmpresa;
  while (!ds.Eof()) {
    Rep()->SetValues("pControleCustoEmpresa", porEmpresa ? ds.FieldByName("CodigoEmpresa").AsString() : "0");
    RepPrintSection(8);
    Rep()->CSLShowProgress(++progresso, total);
    ds.Next();
  }
}
