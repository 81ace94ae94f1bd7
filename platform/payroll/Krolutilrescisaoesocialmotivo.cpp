/*
 * Looks up the eSocial reason of a termination cause together with its validity dates, and raises
 * an exception when the given date falls outside them.
 */
#include "payroll/Krolutilrescisaoesocialmotivo.h"

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Krolutilrescisaoesocialmotivo {

void TkrolUtilRescisaoESocialMotivo::VerificarVigenciaMotivoESocial(int codigoCausa, rtl::TDateTime data) {
  if (codigoCausa == 0) return;
  // The LEFT JOIN still returns the cause when its reason is missing from ESOCIALMOTIVODESLIG; the
  // dates are then null.
  auto ds = Kutildb::ExecutarSQL(
      "SELECT C.MOTIVOESOCIAL, M.DESCRMOTIVO, M.DATAINICIAL, M.DATAFINAL FROM CAUSARESCISAO C "
      "LEFT JOIN ESOCIALMOTIVODESLIG M ON M.MOTIVOESOCIAL = C.MOTIVOESOCIAL WHERE C.CODIGOCAUSA = :C",
      Kutildb::TValoresNomeados{{"C", codigoCausa}}, true, false);
  ds->First();
  if (ds->Eof() || rtl::Trim(ds->FieldByName("MOTIVOESOCIAL").AsString()).empty()) return;
  const std::string motivo = rtl::Trim(ds->FieldByName("MOTIVOESOCIAL").AsString());
  const auto& inicio = ds->FieldByName("DATAINICIAL");
  const auto& fim = ds->FieldByName("DATAFINAL");
  // A null start counts as not in force, which also catches the missing reason. A null end leaves
  // the period open, and both limits are inclusive.
  const bool emVigor =
      !inicio.IsNull() && inicio.AsDateTime() <= data && (fim.IsNull() || fim.AsDateTime() >= data);
  if (emVigor) return;
  const std::string descricao = ds->FieldByName("DESCRMOTIVO").AsString();
  throw rtl::Exception("O motivo de desligamento do eSocial " + motivo +
                       (descricao.empty() ? "" : " - " + descricao) + " não está em vigor em " +
                       rtl::DateToStr(data) + ".");
}

}  // namespace Krolutilrescisaoesocialmotivo
