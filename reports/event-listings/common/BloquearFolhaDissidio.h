#pragma once
// The guard of the event listings against a collective-agreement
// supplementary payroll, which only the general listing prints.
namespace Db {
class TkClientDataSet;
}
namespace Krwclass {
class TkrwReport;
}

namespace EventosCalculo {

inline constexpr const char* kMensagemFolhaDissidio =
    "A relação de cálculo de Folha Complementar de Dissídio deve ser gerada exclusivamente pelo relatório Geral "
    "localizado no menu: Relatórios > Cálculo > Relação de Cálculo > Geral.";

// On the dataset's current row: CodigoTipoCalc 5, or 7 or 9 with a
// CodigoSindDissidioEmp above 0, adds the message (kind 4) to the report's
// list and answers True; any other row answers False and adds nothing. Null
// fields read as 0.
bool BloquearFolhaDissidio(Db::TkClientDataSet& dados, Krwclass::TkrwReport& relatorio);

}  // namespace EventosCalculo
