/*
 * Prints the experience-contract letter, section 8, for the rows of the main data set, with the
 * chosen number of copies per row. Before a row's first copy it compares the reference date with
 * the end of the experience period and then of its extension, and leaves the date to cite in
 * "pDataContr", which the further copies reuse.
 */
#include "CartaExperiencia.h"

#include "CartaAviso.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

namespace TermosRescisao {

namespace {
rtl::TDateTime DataVariant(const std::string& texto) {
  return rtl::VarAsType(rtl::Variant(texto), rtl::varDate).AsDate();
}
}  // namespace

void ImprimirCartaExperiencia(Krwbasedll::TkrwBaseDll& rel, const TVarianteCartaExperiencia& v) {
  auto& ds = *rel.DataSetPrincipal();
  ds.First();
  const std::string textoCopias = rel.RepParam(v.parametroCopias);
  const int copias = v.copiasVariant ? rtl::VarAsType(rtl::Variant(textoCopias), rtl::varInteger).AsInteger()
                                     : rtl::StrToIntDef(textoCopias, 0);
  const int total = ds.RecordCount();
  int feitos = 0;
  int k = 0;
  CartaAviso::CartaPorPagina(rel, 8);
  while (!ds.Eof()) {
    if (k == 0) {
      rtl::TDateTime d1, d2;
      if (v.parametroData == nullptr) {
        d1 = d2 = ds.FieldByName("DataResc").AsDateTime();
      } else {
        const std::string texto = rel.RepParam(v.parametroData);
        d1 = v.dataStrToDatePrimeiro ? rtl::StrToDate(texto) : DataVariant(texto);
        d2 = DataVariant(texto);
      }
      Krolsfuncoes_u::VerificarFimPrazo(ds, "DataContrExp", Krolsfuncoes_u::TPrazoContrato::Experiencia);
      Krolsfuncoes_u::VerificarFimPrazo(ds, "DataContProrrog", Krolsfuncoes_u::TPrazoContrato::Prorrogacao);
      const auto& exp = ds.FieldByName("DataContrExp");
      const auto& prorrog = ds.FieldByName("DataContProrrog");
      // The first end date not yet passed is cited: with ends on 31/03 and 30/04, a reference date
      // of 31/03 cites 31/03 and one of 01/04 cites 30/04. After both, the variant's blank text
      // prints.
      if (!exp.IsNull() && d1 <= exp.AsDateTime())
        rel.RepParam("pDataContr", rtl::Copy(exp.AsString(), 1, 10));
      else if (!prorrog.IsNull() && d2 <= prorrog.AsDateTime())
        rel.RepParam("pDataContr", rtl::Copy(prorrog.AsString(), 1, 10));
      else
        rel.RepParam("pDataContr", std::string(v.textoEmBranco));
    }
    bool impressa = rel.RepPrintSection(8);
    // The call above counts as the first, so at most two more follow.
    for (int chamadas = 1; v.repetirSecao && !impressa && chamadas < 3; ++chamadas)
      impressa = rel.RepPrintSection(8);
    // Tested after printing, so a copy count of 0 or less still gives one letter per row.
    if (++k < copias) continue;
    ds.Next();
    ++feitos;
    // A true answer ends the run after the current row's copies.
    if (rel.RepShowProgress(feitos, total)) break;
    k = 0;
  }
}

}  // namespace TermosRescisao
