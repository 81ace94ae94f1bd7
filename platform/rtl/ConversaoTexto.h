#pragma once
// The one conversion error of the runtime's readings of texts. StrToInt,
// StrToFloat, StrToBool, StrToDate, EncodeDate, a Variant text read as a
// number, date or Boolean, a dataset field read as one: a text that does not
// read as the asked type raises EConversaoTexto, an EConvertError that
// carries the text and the type. Whoever knows where the text came from says
// so in one line: the host names the parameter that holds it ("Parâmetro
// pCompet: '13/13/2024' não é uma data válida."), a dataset the field it was
// read from ("Campo DATAADM: ...").
#include <string>
#include <utility>

#include "rtl/Exception.h"

namespace rtl {

// What a text was being read as.
enum class TTipoConversao { Inteiro, Numero, Data, Hora, DataHora, Logico };

class EConversaoTexto : public EConvertError {
 public:
  EConversaoTexto(std::string valor, TTipoConversao tipo)
      : EConvertError(std::string()), FValor(std::move(valor)), FTipo(tipo) {
    FMessage = Descricao();
  }
  const std::string& Valor() const noexcept { return FValor; }
  TTipoConversao Tipo() const noexcept { return FTipo; }
  // The field the text was read from, when a dataset read it.
  const std::string& Campo() const noexcept { return FCampo; }
  void DefinirCampo(std::string campo) {
    FCampo = std::move(campo);
    FMessage = "Campo " + FCampo + ": " + Descricao(false);
  }
  // "'abc' não é um número inteiro válido." ("Valor vazio não é ..." for an
  // empty or blank text); with a lower-case start to follow a name and a colon.
  std::string Descricao(bool maiuscula = true) const {
    std::string tipo;
    switch (FTipo) {
      case TTipoConversao::Inteiro:
        tipo = "um número inteiro válido";
        break;
      case TTipoConversao::Numero:
        tipo = "um número válido";
        break;
      case TTipoConversao::Data:
        tipo = "uma data válida";
        break;
      case TTipoConversao::Hora:
        tipo = "uma hora válida";
        break;
      case TTipoConversao::DataHora:
        tipo = "uma data e hora válidas";
        break;
      case TTipoConversao::Logico:
        tipo = "um valor lógico válido (True ou False)";
        break;
    }
    const bool vazio = FValor.find_first_not_of(" \t") == std::string::npos;
    const std::string valor = vazio ? (maiuscula ? "Valor vazio" : "valor vazio") : "'" + FValor + "'";
    return valor + " não é " + tipo + ".";
  }

 private:
  std::string FValor;
  TTipoConversao FTipo;
  std::string FCampo;
};

}  // namespace rtl
