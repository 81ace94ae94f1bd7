#include "TextosBeneficiarios.h"

#include "rtl/SysUtils.h"

namespace Rescisao {

std::string PegarTextoBeneficiarioPlanoSaude(Db::TkClientDataSet& cur) {
  return cur.FieldByName("Seq").AsString() + " " + cur.FieldByName("NomeBenef").AsString();
}

std::string PegarTextoTitularDependente(Db::TkClientDataSet& cur) {
  return std::string(cur.FieldByName("TipoBeneficiario").AsInteger() == 1 ? "Titular / " : "Dependentes / ") +
         cur.FieldByName("NomeOutEmp").AsString();
}

std::string PegarTextoBeneficiarioPensao(Db::TkClientDataSet& cur) {
  return rtl::IntToStr(cur.RecNo()) + " - " + cur.FieldByName("NomeBenef").AsString();
}

}  // namespace Rescisao
