#include "CartaFerias.h"

#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace Ferias {

const std::string& DeclaracaoFracionamento() {
  static const std::string texto =
      std::string(26, ' ') + "Conforme prevê o artigo 134 § 1° da CLT: \r\n \"" +
      "Desde que haja concordância do empregado, as férias poderão ser usufruídas em até três períodos, "
      "sendo que um deles não poderá ser inferior a quatorze dias corridos e os demais não poderão ser "
      "inferiores a cinco dias corridos, cada um.\" \r\n\r\n"
      " Declaro que concordo com o fracionamento das férias proposto pelo empregador.";
  return texto;
}

void AplicarDeclaracaoFracionamento(Krwbasedll::TkrwBaseDll& rep, std::string_view feriasFrac) {
  rep.RepObjCaption("Memorando2", feriasFrac == "1" ? DeclaracaoFracionamento() : std::string());
}

void AplicarLocalData(Krwbasedll::TkrwBaseDll& rep, std::string_view opcao, const std::string& cidade,
                      rtl::TDateTime data) {
  std::string local, dataTexto;
  // A letter without its date (a null date field reads as the zero date)
  // cannot be dated: the blank lines, as for a missing field.
  if (opcao == "1" && data.Val == 0) opcao = "0";
  if (opcao == "0") {
    local = "____________________________";
    dataTexto = " ,____/____/_______. ";
  } else if (opcao == "1") {
    local = cidade;
    dataTexto = ", " + rtl::FormatDateTime("d\" de \"mmmm\" de \"yyyy", data);
  } else if (opcao == "2") {
    local = cidade;
    dataTexto = " ,____/____/_______.";
  } else {
    return;
  }
  rep.RepObjCaption("EtqNomeCidade", local);
  rep.RepObjCaption("EtqDataPgto", dataTexto);
}

void VerificarPeriodo(rtl::TDateTime inicio, rtl::TDateTime fim) {
  if (inicio > fim) throw rtl::Exception("A data inicial deve ser inferior a data final.");
}

}  // namespace Ferias
