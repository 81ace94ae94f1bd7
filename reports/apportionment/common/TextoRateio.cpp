/*
 * Builds the caption by letting one lambda append each unit part in fixed order to a shared
 * string. A missing field or null code adds nothing, so a string left empty means a row without
 * unit.
 */
#include "TextoRateio.h"

#include "payroll/Kutil.h"

namespace Rateio {

std::string TextoRateio(const TCamposUnidade& u) {
  std::string texto;
  auto parte = [&texto](const Db::TField* codigo, const Db::TField* nome, int largura, const char* fim) {
    if (codigo == nullptr || codigo->IsNull()) return;
    texto += Kutil::PreencherEsquerda(codigo->AsString(), largura, "0") + "-" +
             (nome != nullptr ? nome->AsString() : std::string()) + fim;
  };
  parte(u.CodigoOutEmp, u.NomeOutEmp, 4, "    ");
  parte(u.CodigoCentroCusto, u.DescrCentroCusto, 10, "   ");
  parte(u.CodigoProfTipoAula, u.DescrProfTipoAula, 4, "");
  return texto.empty() ? "Sem Rateio" : texto;
}

}  // namespace Rateio
