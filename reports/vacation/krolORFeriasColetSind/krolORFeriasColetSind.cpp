#include "krolORFeriasColetSind.h"

#include "CartaFerias.h"
#include "db/DataSet.h"
#include "report/HostServices.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

namespace {
int Inteiro(const std::string& texto) {
  return rtl::VarAsType(rtl::Variant(texto), rtl::varInteger).AsInteger();
}
}  // namespace

void TkrolORFeriasColetSind::ImprimirInterno() {
  Ferias::VerificarPeriodoFerias(*this, "pDataInicialFerias", "pDataFinalFerias");
  auto& ds = *DataSetPrincipal();
  ds.First();
  const int total = ds.RecordCount();
  const int copias = Inteiro(RepParam("pCopias"));
  const rtl::Variant ativa = Kdmdbxdatamodel_u::kDMDBXDataModel().GetVariavel("gCodigoEmpresaAtiva");
  const int empresaAtiva = ativa.IsClear() ? 0 : rtl::StrToIntDef(rtl::Trim(ativa.AsString()), 0);
  // Each letter (and each copy) is handed to one person: a page of its own.
  Rep()->GetSections(8)->ForceNewPage = true;
  int feitos = 0;
  while (!ds.Eof()) {
    if (Rep()->ParamExists("pDataVencimento"))
      RepParam("pDataVencimento", rtl::Variant(rtl::StrToDate(rtl::Trim(RepParam("pDataEmissao")))));
    Ferias::AplicarInscricaoEmpresa(*this, ds);
    for (int c = 0; c < copias; ++c) {
      RepParam("pControleCustoEmpresa", std::to_string(empresaAtiva));
      // The engine answers False when the section did not go out (hidden by
      // a before-section handler); it is tried again, three times at most.
      for (int tentativa = 0; tentativa < 3 && !RepPrintSection(8); ++tentativa) {
      }
    }
    ds.Next();
    RepShowProgress(++feitos, total);
  }
}
