#include "krolORFeriasColetMTE.h"

#include "CartaFerias.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

namespace {
// A text read as an integer the runtime's way: an empty text or one that is
// no number raises.
int Inteiro(const std::string& texto) {
  return rtl::VarAsType(rtl::Variant(texto), rtl::varInteger).AsInteger();
}
}  // namespace

void TkrolORFeriasColetMTE::ImprimirInterno() {
  Ferias::VerificarPeriodoFerias(*this, "pDataInicialFerias", "pDataFinalFerias");
  auto& ds = *DataSetPrincipal();
  ds.First();
  const int total = ds.RecordCount();
  const int copias = Inteiro(RepParam("pCopias"));
  // Each letter (and each copy) is handed to one person: a page of its own.
  Rep()->GetSections(8)->ForceNewPage = true;
  int empresaAnterior = 0, estabAnterior = 0, feitos = 0;
  while (!ds.Eof()) {
    const rtl::TDateTime data = rtl::StrToDate(rtl::Trim(RepParam("pDataEmissao")));
    if (Rep()->ParamExists("pDataVencimento")) RepParam("pDataVencimento", rtl::Variant(data));
    const int setor = Inteiro(RepParam("pSetor"));
    if (setor == 1) {
      RepParam("pNomeSetor", "empresa " + ds.FieldByName("NomeEstab").AsString());
      const int empresa = ds.FieldByName("CodigoEmpresa").AsInteger();
      const int estab = ds.FieldByName("CodigoEstab").AsInteger();
      // One letter per establishment: its further consecutive rows (its
      // org-chart units) are passed over without a letter or progress.
      if (empresa == empresaAnterior && estab == estabAnterior) {
        ds.Next();
        continue;
      }
      empresaAnterior = empresa;
      estabAnterior = estab;
    } else if (setor == 2) {
      RepParam("pNomeSetor", "Organograma " + ds.FieldByName("DescrOrgan").AsString());
    }
    Ferias::AplicarInscricaoEmpresa(*this, ds);
    RepParam("pMes", Krolsfuncoes_u::MonthName(data));
    RepParam("pDia", std::to_string(rtl::DayOf(data)));
    RepParam("pAno", std::to_string(rtl::YearOf(data)));
    for (int c = 0; c < copias; ++c) RepPrintSection(8);
    ds.Next();
    RepShowProgress(++feitos, total);
  }
}
