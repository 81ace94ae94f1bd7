#pragma once
// The vacation-provision statements of the payroll packages.
#include <string>

namespace Krolsqlcalcularprovisaoferiasemdias {

class TkrolSQLCalcularProvisaoFeriasEmDias {
 public:
  // The month's vacation provision of a contract, summed over its acquisition
  // periods (PROVISAOFERIAS): one row with Sum_Provisao_Mes (AJUSTE + MES +
  // AJUSTE1TERC + MES1TERC), Sum_INSS, Sum_FGTS and Sum_PIS (adjustment plus
  // month); no row when the contract has none. Binds pCodigoempresa,
  // pCodigofuncContr and pCompet (names matched without regard to case).
  static std::string GetSQLSomaAjusteProvisaoFeriasEmDias();
};

}  // namespace Krolsqlcalcularprovisaoferiasemdias
