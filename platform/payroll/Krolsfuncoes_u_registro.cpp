/*
 * Turns stored payroll codes into the text shown to users and reads dated company options. The
 * central path is the free PegarNomeValores, which looks a value up under a dictionary name and
 * falls back to the value itself. TkDicionario sits in front of it, translating a field's column
 * into a dictionary name, so DefinirCampo has to run before the lookups that depend on its
 * mapping.
 */
#include <algorithm>

#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Krolsfuncoes_u {

const std::vector<std::string> ESTRUTURAS = {"01.01.01.01", "01.01.02.01", "01.01.01.02",
                                             "01.01.02.02", "05.01.01.01", "05.01.02.01"};
const std::vector<std::string> ESTRUTURASAFASTAMENTO = {"01.01.07.01", "01.01.07.02", "05.05.01.01", "05.05.02.01"};

// Compares only the leading characters. A code shorter than the prefix simply does not match,
// because substr shortens the count instead of throwing.
bool EstruturaDeFalta(std::string_view codigoEstrut) {
  return codigoEstrut.substr(0, kPrefixoEstruturaFalta.size()) == kPrefixoEstruturaFalta;
}

std::string PegarDescricaoTipoDespesa(int tipoDespesa) {
  switch (tipoDespesa) {
    case 1:
      return "Mensalidade";
    case 2:
      return "Coparticipação";
    case 3:
      return "Adicional";
    case 4:
      return "Reembolso";
    default:
      return {};
  }
}

// Null or clear values give an empty text, while an unknown code comes back as it is, so the user
// still sees something.
std::string PegarNomeValores(std::string_view campo, const rtl::Variant& valor) {
  if (valor.IsNull() || valor.IsClear()) return {};
  // This field has its own table and shows code and description together, joined by " - ", unlike
  // the dictionary values, which show the caption alone.
  if (rtl::SameText(campo, "CATEGESOCIAL")) {
    auto ds = Kutildb::ExecutarSQL("SELECT DESCRCATEG FROM CATEGORIAESOCIAL WHERE CODIGOCATEG = :C", valor);
    if (!ds->IsEmpty()) return valor.AsString() + " - " + ds->FieldByName("DESCRCATEG").AsString();
    return valor.AsString();
  }
  // The dictionary names and values are bound, never pasted.
  auto ds = Kutildb::ExecutarSQL(
      "SELECT CAPTION FROM DICIONARIOVALOR WHERE UPPER(NOMEDICIONARIO) = UPPER(:N) AND VALOR = :V",
      Kutildb::TValoresNomeados{{"N", std::string(campo)}, {"V", rtl::Trim(valor.AsString())}});
  if (!ds->IsEmpty() && !ds->FieldByName("CAPTION").IsNull()) return ds->FieldByName("CAPTION").AsString();
  return valor.AsString();
}

// Entries are keyed by upper-case column name alone, so fields of the same name in different
// datasets share one mapping, and the last definition wins.
void TkDicionario::DefinirCampo(const Db::TField& campo, std::string_view nomeDicionario) {
  const std::string coluna = rtl::UpperCase(campo.FieldName());
  for (auto& [c, nome] : FCampos)
    if (c == coluna) {
      nome = std::string(nomeDicionario);
      return;
    }
  FCampos.emplace_back(coluna, std::string(nomeDicionario));
}

std::string TkDicionario::NomeDicionario(const Db::TField& campo) const {
  const std::string coluna = rtl::UpperCase(campo.FieldName());
  for (const auto& [c, nome] : FCampos)
    if (c == coluna) return nome;
  // A column with no mapping serves as its own dictionary name.
  return campo.FieldName();
}

std::string TkDicionario::PegarNomeValores(const Db::TField& campo, const rtl::Variant& valor) const {
  // The namespace qualifier is needed because the member of the same name hides the free function
  // here.
  return Krolsfuncoes_u::PegarNomeValores(NomeDicionario(campo), valor);
}

TkDicionario& Dicionario() {
  // Created on the first call and shared by every caller, so a mapping defined in one place
  // applies everywhere.
  static TkDicionario dicionario;
  return dicionario;
}

std::string PegarValorDicionario(const rtl::Variant& valor, std::string_view dicionario) {
  return PegarNomeValores(dicionario, valor);
}

bool EhContratoVerdeAmarelo(int categESocial) { return categESocial == 107 || categESocial == 108; }

// Here the option is a row key, not a column. The newest row starting on or before data decides,
// and an empty text means either no such row or a blank value.
std::string PegarCfgEmpresaOpcao(std::string_view opcao, int codigoEmpresa, rtl::TDateTime data) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT VALOR FROM CFGEMPRESAROLOPCAO WHERE CODIGOEMPRESA = :E AND OPCAO = :O AND DATAINICIAL <= :D "
      "ORDER BY DATAINICIAL DESC",
      Kutildb::TValoresNomeados{{"E", codigoEmpresa}, {"O", std::string(opcao)}, {"D", rtl::Variant(data)}});
  return ds->IsEmpty() ? std::string() : rtl::Trim(ds->FieldByName("VALOR").AsString());
}

}  // namespace Krolsfuncoes_u
