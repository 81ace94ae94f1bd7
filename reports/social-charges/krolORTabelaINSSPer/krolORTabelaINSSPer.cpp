/*
 * Prints one line per period of the main dataset and, when pListarFaixas is 1, that period's INSS
 * and family-allowance bands. Each kind of band has its own cursor field, which Abrir opens for
 * the first period and refreshes with the new key for later ones. Values reach the sections
 * through report parameters, so these are set before each section prints.
 */
#include "krolORTabelaINSSPer.h"

#include "db/DataSet.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

namespace {

// FAIXAINSS holds the family-allowance bands too (TIPOFAIXA 2, read through
// the FAIXASALFAM view): the INSS bands are its TIPOFAIXA 1 rows.
const char* const kSqlFaixaINSS =
    "SELECT LIMITEDE,        LIMITEATE,        ALIQUOTA,        DEDUZIR   FROM FAIXAINSS  WHERE CODIGOTABINSS = "
    ":pCodigoTabINSS    AND DATAINICIAL = :pDataInicial    AND TIPOFAIXA = 1  ORDER BY LIMITEATE ";
const char* const kSqlFaixaSalFam =
    "SELECT LIMITEDE,        LIMITEATE,        VALORSALFAM   FROM FAIXASALFAM  WHERE CODIGOTABINSS = "
    ":pCodigoTabINSS    AND DATAINICIAL = :pDataInicial  ORDER BY LIMITEATE ";

std::string Valor(Db::TkClientDataSet& ds, const char* campo) {
  return rtl::FormatFloat("###,###,##0.00", ds.FieldByName(campo).AsFloat());
}

}  // namespace

// The cursor comes by reference, so the dataset opened here stays in the caller's field. Once it
// is open, sql is no longer looked at: a cursor must keep being passed with the same statement.
void TkrolORTabelaINSSPer::Abrir(Kutildb::TDataSetPtr& cursor, const char* sql, const rtl::Variant& valores) {
  if (!cursor) {
    cursor = Kutildb::ExecutarSQL(sql, valores, false, true, -1, "", nullptr, true);
  } else {
    Kutildb::RefreshSQL(cursor, valores, true);
  }
}

void TkrolORTabelaINSSPer::ImprimirInterno() {
  // The destructor releases both cursors however the method ends, including the early return and
  // an exception. Being fields, they would otherwise outlive the run.
  struct TFim {
    TkrolORTabelaINSSPer& self;
    ~TFim() {
      Kutildb::DestruirSQL(self.FCurFaixaINSS);
      Kutildb::DestruirSQL(self.FCurFaixaSalFam);
    }
  } fim{*this};
  auto* ds = DataSetPrincipal();
  if (ds == nullptr) return;
  ds->First();
  const int total = ds->RecordCount();
  int conta = 0;
  const bool listar = rtl::StrToIntDef(rtl::Trim(GetParams().GetValues("pListarFaixas")), 0) == 1;
  while (!ds->Eof()) {
    Rep()->RepPrintSection(8);
    if (listar) {
      // The values carry no names, so their order must follow the markers: table code, then start
      // date. Both statements use that order, which lets one array serve both. DateOf drops a time
      // part before the equality test on DATAINICIAL.
      const rtl::Variant valores = rtl::VarArrayOf(
          {ds->FieldByName("CODIGOTABINSS").AsInteger(), rtl::DateOf(ds->FieldByName("DATAINICIAL").AsDateTime())});
      Abrir(FCurFaixaINSS, kSqlFaixaINSS, valores);
      auto& inss = *FCurFaixaINSS;
      if (!inss.IsEmpty()) {
        RepParam("R0", "Faixa INSS");
        RepParam("R1", "Limite Inferior");
        RepParam("R2", "Limite Superior");
        RepParam("R3", "Alíquota");
        RepParam("R4", "Valor a Deduzir");
        Rep()->RepPrintSection(9);
        for (inss.First(); !inss.Eof(); inss.Next()) {
          RepParam("pLimiteDe", Valor(inss, "LIMITEDE"));
          RepParam("pLimiteAte", Valor(inss, "LIMITEATE"));
          RepParam("pAliquota", Valor(inss, "ALIQUOTA"));
          RepParam("pDeduzir", Valor(inss, "DEDUZIR"));
          Rep()->RepPrintSection(10);
        }
      }
      Abrir(FCurFaixaSalFam, kSqlFaixaSalFam, valores);
      auto& salFam = *FCurFaixaSalFam;
      if (!salFam.IsEmpty()) {
        RepParam("R0", "Faixa Salário Família");
        RepParam("R1", "Limite Inferior");
        RepParam("R2", "Limite Superior");
        RepParam("R3", "Valor Salário");
        // This list has three columns. Without the blank, R4 would still hold "Valor a Deduzir"
        // from the INSS heading.
        RepParam("R4", "");
        Rep()->RepPrintSection(9);
        for (salFam.First(); !salFam.Eof(); salFam.Next()) {
          // These parameters are spelled pLimit..., unlike the pLimite... ones of the INSS bands.
          RepParam("pLimitDe", Valor(salFam, "LIMITEDE"));
          RepParam("pLimitAte", Valor(salFam, "LIMITEATE"));
          RepParam("pValorSalFam", Valor(salFam, "VALORSALFAM"));
          Rep()->RepPrintSection(11);
        }
      }
    }
    ++conta;
    Rep()->CSLShowProgress(conta, total);
    ds->Next();
  }
}
