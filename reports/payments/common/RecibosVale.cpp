/*
 * Prints three kinds of voucher receipt from the main query: meals, advances and continuous
 * premiums. Each ImprimirInterno walks the rows once and fills report variables before printing a
 * section. The meal receipt groups rows by reading one ahead, the advance adds a second query for
 * its instalments, and the premium prints one section per row.
 */
#include "RecibosVale.h"

#include "TextosPagamento.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Xextval.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Pagamentos {

namespace {
constexpr const char* kMascaraRefeicao = "TR(11,2);AR;ED;FJD,SL,SM;MP(99.999.999.99Z,ZZ)";
// The order of the four parameters matters: TextoParcelas supplies its values by position, without
// names.
constexpr const char* kSqlParcelas =
    "  select ValorParcela,         Compet    from ValeParcela   where CodigoEmpresa = :pCodigoEmpresa     and "
    "CodigoFuncContr    = :pCodigoFuncContr     and DataVale      = :pDataVale     and Seq           = :pSeq order by 1";
}  // namespace

// Rows of one employee must be adjacent, as must rows that belong to one line, because a group
// ends as soon as the next row differs. An employee whose rows were split would get two receipts.
void TkrolORRefeicaoReciboBase::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  const int total = ds.RecordCount();
  ds.First();
  int feitos = 0, qtdeLinha = 0, qtdeTotal = 0;
  double valorTotal = 0;
  bool novoEmpregado = true;
  while (!ds.Eof()) {
    // Prints while the dataset stands on the employee's first row, before the read-ahead moves it.
    if (novoEmpregado) RepPrintSection(8);
    // These copies are taken before Next because the line and the total print when the dataset is
    // already on the following row, or past the end.
    const int empresa = ds.FieldByName("CodigoEmpresa").AsInteger();
    const int contrato = ds.FieldByName("CodigoFuncContr").AsInteger();
    const int tipo = ds.FieldByName("CodigoTipoRefeicao").AsInteger();
    const rtl::TDateTime compet = ds.FieldByName("Compet").AsDateTime();
    const int outEmp = ds.FieldByName("CodigoOutEmp").AsInteger();
    const double unitario = ds.FieldByName("Valorrefeicao").AsFloat();
    const int qtde = ds.FieldByName("Qtderefeicao").AsInteger();
    const std::string descr = ds.FieldByName("DescrTipoRefeicao").AsString();
    const std::string nomeOutEmp = ds.FieldByName("NomeOutEmp").AsString();
    const std::string nome = ds.FieldByName("NomeFunc").AsString(), cpf = ds.FieldByName("CPFFunc").AsString(),
                      munic = ds.FieldByName("NomeMunic").AsString();
    qtdeLinha += qtde;
    qtdeTotal += qtde;
    ds.Next();
    const bool fim = ds.Eof();
    // The end of the data counts as a change of employee, which closes the last line and the last
    // receipt without extra code after the loop.
    const bool mesmoEmpregado = !fim && ds.FieldByName("CodigoEmpresa").AsInteger() == empresa &&
                                ds.FieldByName("CodigoFuncContr").AsInteger() == contrato;
    // A line is one month's meals of one kind, supplier and price: the
    // receipt tells the months apart.
    const bool mesmaLinha = mesmoEmpregado && ds.FieldByName("Compet").AsDateTime() == compet &&
                            ds.FieldByName("CodigoTipoRefeicao").AsInteger() == tipo &&
                            ds.FieldByName("CodigoOutEmp").AsInteger() == outEmp &&
                            ds.FieldByName("Valorrefeicao").AsFloat() == unitario;
    if (!mesmaLinha) {
      // Two merged rows of 10 and 5 meals at 8.00 print as one line with quantity 15 and value
      // 120.00.
      const double valorLinha = qtdeLinha * unitario;
      RepParam("pValor", Krolsfuncoes_u::kFormatStr(kMascaraRefeicao, valorLinha));
      RepParam("pQtderefeicao", qtdeLinha);
      RepParam("pValorrefeicao", Krolsfuncoes_u::kFormatStr(kMascaraRefeicao, unitario));
      RepParam("pNomeTipoRef", descr);
      RepParam("pMes", rtl::FormatDateTime("mm/yyyy", compet));
      RepParam("pNomeOutEmp", nomeOutEmp);
      RepPrintSection(9);
      valorTotal += valorLinha;
      qtdeLinha = 0;
    }
    // The line closes before the employee does, so valorTotal already includes the last line when
    // section 10 prints.
    novoEmpregado = !mesmoEmpregado;
    if (novoEmpregado) {
      RepParam("pNomeF", nome);
      RepParam("pCPFFunc", cpf);
      RepParam("pNomeMunic", munic);
      RepParam("pTotalQtde", qtdeTotal);
      RepParam("pValorTotal", Krolsfuncoes_u::kFormatStr(kMascaraRefeicao, valorTotal));
      RepPrintSection(10);
      RepEndOfPage(true);
      qtdeTotal = 0;
      valorTotal = 0;
    }
    if (RepShowProgress(++feitos, total)) break;
  }
}

std::string TkrolORValeReciboBase::TextoParcelas() {
  auto& ds = *DataSetPrincipal();
  const Kutildb::TValoresSQL valores(rtl::VarArrayOf({rtl::Variant(ds.FieldByName("CodigoEmpresa").AsInteger()),
                                                      rtl::Variant(ds.FieldByName("CodigoFuncContr").AsInteger()),
                                                      rtl::Variant(ds.FieldByName("DataVale").AsDateTime()),
                                                      rtl::Variant(ds.FieldByName("Seq").AsInteger())}));
  // The first call opens the cursor and later calls refresh it with the current advance's keys, so
  // the statement is set up once per run.
  if (!FParcelas)
    FParcelas = Kutildb::ExecutarSQL(kSqlParcelas, valores);
  else
    Kutildb::RefreshSQL(FParcelas, valores);
  std::string texto = "Parcelas: \r\n";
  // Copy takes seven characters from the fourth on: a competence shown as 01/03/2024 gives
  // 03/2024.
  for (FParcelas->First(); !FParcelas->Eof(); FParcelas->Next())
    texto += rtl::Copy(FParcelas->FieldByName("Compet").AsString(), 4, 7) + " " +
             rtl::FormatFloat("###,###,##0.00", FParcelas->FieldByName("ValorParcela").AsFloat()) + " ";
  return texto;
}

void TkrolORValeReciboBase::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  // The destructor releases the instalment cursor however the method ends, by return or by
  // exception. It holds a reference to FParcelas because the cursor is opened later, inside the
  // loop.
  struct TLibera {
    Kutildb::TDataSetPtr& cursor;
    ~TLibera() { Kutildb::DestruirSQL(cursor); }
  } libera{FParcelas};
  // A missing or non-numeric pCopia counts as 0, and then no receipt prints.
  const int copias = rtl::StrToIntDef(RepParam("pCopia"), 0);
  const bool imprime = RepParam("pImprime") == "1";
  const int total = ds.RecordCount();
  int feitos = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    for (int copia = 0; copia < copias; ++copia) {
      RepParam("pValorExtLiq", ExtensoMinusculo(ds.FieldByName("ValorLiquido").AsFloat()));
      // Written also when empty: an advance without a document number must
      // not show the previous advance's.
      RepParam("pNumeroDcto", ds.FieldByName("NumeroDcto").AsString());
      RepParam("R0", imprime ? TextoParcelas() : std::string(" "));
      RepPrintSection(8);
    }
    RepShowProgress(++feitos, total);
  }
}

void TkrolORPremioValeContinuoBase::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  for (ds.First(); !ds.Eof(); ds.Next()) {
    RepParam("pValorExtenso", Xextval::ValorPorExtenso(ds.FieldByName("ValorLiquido").AsFloat(), "real", "reais"));
    // The same words routine serves for days: the unit names passed, "dia" and "dias", replace the
    // currency.
    RepParam("pPremio", Xextval::ValorPorExtenso(ds.FieldByName("NumeroParcela").AsInteger(), "dia", "dias"));
    // Ten characters hold a date such as 05/03/2024 and cut off a time that may follow it.
    RepParam("pDataPremio", rtl::Copy(ds.FieldByName("DataFimPremio").AsString(), 1, 10));
    // The printing happens in the condition, so the body is empty. The loop ends at the first
    // accepted print, and after a third refusal the walk goes on to the next row.
    for (int chamada = 0; chamada < 3 && !RepPrintSection(8); ++chamada) {
    }
  }
}

}  // namespace Pagamentos
