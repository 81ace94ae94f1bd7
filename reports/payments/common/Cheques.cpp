/*
 * Prints the cheques of the main query through section 8, the variant choosing one cheque per
 * print or two side by side. Both loops take the date from DefinirData and the words from
 * ExtensoCheque, and fill the variables before the section prints. The two-column loop prints only
 * when column 2 is filled or the rows end.
 */
#include "Cheques.h"

#include "TextosPagamento.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Pagamentos {

namespace {
// Names without the column suffix. A variable added to the two-column line belongs here too, or an
// odd last line keeps the previous line's value in column 2.
constexpr const char* kVariaveisLinha[] = {"pDataDia",     "pDataMes", "pDataAno",       "pNomeMunic",
                                           "pValorCheque", "pNominal", "pValorChequeExt"};
// The layout objects of a line's second cheque: a line with one cheque leaves
// them out, so that the blank form shows no "R$" or date separators.
constexpr const char* kObjetosSegundoCheque[] = {"etiValor2", "etiExtenso2", "etiNominal2", "etiData2", "linCheque2"};
}

void TkrolORChequeBase::ImprimirInterno() {
  if (FVariante.DuasColunas)
    ImprimirDuasColunas();
  else
    ImprimirUmaColuna();
}

void TkrolORChequeBase::DefinirData(const std::string& sufixo) {
  const rtl::TDateTime data = DataSetPrincipal()->FieldByName("DataEmissao").AsDateTime();
  RepParam("pDataDia" + sufixo, Kutil::PreencherEsquerda(std::to_string(rtl::DayOf(data)), 2, "0"));
  RepParam("pDataMes" + sufixo, Krolsfuncoes_u::MonthName(data));
  std::string ano = std::to_string(rtl::YearOf(data));
  // With "2" the year keeps its last two digits: 2024 gives "24".
  if (RepParam("pDigAno") == "2") ano = rtl::Copy(ano, 3, 2);
  RepParam("pDataAno" + sufixo, ano);
}

void TkrolORChequeBase::ImprimirUmaColuna() {
  auto& ds = *DataSetPrincipal();
  const int total = ds.RecordCount();
  ds.First();
  int conta = 0;
  while (!ds.IsEmpty() && !ds.Eof()) {
    DefinirData("");
    // Here pValorCheque carries the words; in the two-column form it carries the figure, and
    // pValorChequeExt the words.
    RepParam("pValorCheque", ExtensoCheque(ds.FieldByName("ValorCheque").AsFloat()));
    for (int chamada = 0; chamada < 3 && !RepPrintSection(8); ++chamada) {
    }
    ds.Next();
    if (RepShowProgress(++conta, total)) break;
  }
}

void TkrolORChequeBase::ImprimirDuasColunas() {
  auto& ds = *DataSetPrincipal();
  std::string coluna = "1";
  const int total = ds.IsEmpty() ? 0 : ds.RecordCount();
  ds.First();
  int conta = 0;
  while (!ds.Eof()) {
    DefinirData(coluna);
    RepParam("pNomeMunic" + coluna, ds.FieldByName("NomeMunic").AsString());
    const double valor = ds.FieldByName("ValorCheque").AsFloat();
    RepParam("pValorCheque" + coluna, rtl::TrimLeft(rtl::FormatFloat("###,###,##0.00", valor)));
    RepParam("pNominal" + coluna, ds.FieldByName("Nominal").AsString());
    RepParam("pValorChequeExt" + coluna, ExtensoCheque(valor));
    // With three cheques the third has RecNo 3 of 3 while the column is still "1", so its line
    // prints half filled.
    const bool ultima = ds.RecNo() == ds.RecordCount();
    if (coluna == "2" || ultima) {
      const bool segundo = coluna == "2";
      if (!segundo)
        for (const char* nome : kVariaveisLinha) RepParam(std::string(nome) + "2", "");
      // Set on each printed line, so a full line turns the objects on and a half line turns them
      // off; names the layout lacks are skipped.
      for (const char* objeto : kObjetosSegundoCheque)
        if (Rep()->FindObject(objeto) != nullptr) RepObjProperty(objeto, "Enabled", rtl::Variant(segundo));
      coluna = "1";
      RepPrintSection(8);
    } else {
      coluna = "2";
    }
    if (RepShowProgress(++conta, total)) break;
    ds.Next();
  }
}

}  // namespace Pagamentos
