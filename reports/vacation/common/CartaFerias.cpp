/*
 * Fills the parts that vacation letters share: the fractioning declaration, the place and date
 * line, the company's registration number and the checks of a period. The functions keep no state
 * between calls; they write captions or parameters into the report they are given, or throw
 * EkParam to refuse the input. The checks are meant to run before anything prints, since they only
 * throw and undo nothing.
 */
#include "CartaFerias.h"

#include "payroll/Kcabecalhorelatorio.h"
#include "report/Kpqclass.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace Ferias {

const std::string& DeclaracaoFracionamento() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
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
    // The quoted pieces are literal text and the leading comma follows the city label, giving ", 5
    // de março de 2024".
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
  // Equal values pass, so a single day is accepted.
  if (inicio > fim)
    throw Kpqclass::EkParam(nullptr, "Parâmetros pDataInicial e pDataFinal: A data inicial deve ser inferior a data final.");
}

void AplicarInscricaoEmpresa(Krwbasedll::TkrwBaseDll& rep, Db::TkClientDataSet& ds) {
  // The kind of registration may be absent from the dataset or null, and 1 is then used; the
  // number itself is read without such a fallback.
  const Db::TField* tipo = ds.FindField("TIPOINSCR");
  rep.RepParam("pInscricaoEmpresa",
               Kcabecalhorelatorio::NumeroInscricao(tipo != nullptr && !tipo->IsNull() ? tipo->AsInteger() : 1,
                                                    ds.FieldByName("INSCRFEDERAL").AsString()));
}

void VerificarPeriodoFerias(Krwbasedll::TkrwBaseDll& rep, const char* inicio, const char* fim) {
  auto& params = rep.GetParams();
  // The null tests come first so that an empty date is reported under its own parameter instead of
  // entering the comparison.
  if (params.Param(inicio).IsNull()) throw Kpqclass::EkParam(&params.Param(inicio), "informe o início das férias.");
  if (params.Param(fim).IsNull()) throw Kpqclass::EkParam(&params.Param(fim), "informe o fim das férias.");
  const rtl::TDateTime de = params.Param(inicio).GetAsDate(), ate = params.Param(fim).GetAsDate();
  // Only the days are compared, so a time of day cannot turn 01/04/2024 to 01/04/2024 into an
  // inverted period.
  if (rtl::DateOf(de) > rtl::DateOf(ate))
    throw Kpqclass::EkParam(nullptr, std::string("Parâmetros ") + inicio + " e " + fim +
                                         ": o início das férias (" + rtl::DateToStr(de) + ") é posterior ao fim (" +
                                         rtl::DateToStr(ate) + ").");
}

}  // namespace Ferias
