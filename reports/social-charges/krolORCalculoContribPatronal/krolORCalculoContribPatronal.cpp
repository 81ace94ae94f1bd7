/*
 * Prints the contribution each establishment owes each of its unions, by walking one sorted cursor
 * whose rows come in two kinds: detail rows (TIPO 0) and summed rows (TIPO 1). ImprimirInterno
 * opens the cursor, compares each row's keys with the row before to print headers, and looks at
 * the row after to print totals and ask for page ends. The print methods read the cursor's current
 * row through the ix positions, so they work only between the opening and the release of the
 * cursor. Only the summed rows feed the three pairs of running totals, and each total method
 * prints its pair and sets it back to zero.
 */
#include "krolORCalculoContribPatronal.h"

#include "db/DataSet.h"
#include "db/Kutilinclusao.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/Variant.h"

namespace {

// Both selects read the establishment-union rows in force (the establishment's
// latest DATAINICIAL, any union, not after the reference date) and the bands
// in force of their table (the table's latest DATAINICIAL not after it). The
// first lists each row with its activity and the band holding its capital;
// the second sums the capital per establishment and union and computes the
// contribution of the band holding the sum, exactly, in the database's
// decimals (scale 6 for capital * rate): only where it fits them, null
// otherwise, so one band's absurd rate or amount stops no statement and is
// named where its line is read. "%0:s" takes the selections.
const char* const kSqlContribuicao =
    "SELECT ES.CODIGOEMPRESA, ES.CODIGOESTAB, ES.CODIGOSIND, T.CODIGOTABELAPATRONAL, ES.CODIGOATIVFEDERAL, "
    "A.DESCRATIVFEDERAL, EMP.NOMEEMPRESA, E.NOMEESTAB, E.APELIDOESTAB, S.NOMESIND, T.DESCRTABELAPATRONAL, "
    "FP.ALIQUOTA, FP.PARCELAADIC, FP.LIMITEDE, FP.LIMITEATE, ES.CAPITALSOCIAL, 0 TIPO, "
    "CAST(NULL AS NUMERIC(18,2)) VALORDEBITO "
    "FROM ESTABSIND ES "
    "JOIN ESTAB E ON E.CODIGOEMPRESA = ES.CODIGOEMPRESA AND E.CODIGOESTAB = ES.CODIGOESTAB "
    "JOIN EMPRESA EMP ON EMP.CODIGOEMPRESA = ES.CODIGOEMPRESA "
    "JOIN SINDICATO S ON S.CODIGOSIND = ES.CODIGOSIND "
    "JOIN TABELAPATRONAL T ON T.CODIGOTABELAPATRONAL = ES.CODIGOTABELAPATRONAL "
    "JOIN FAIXAPATRONAL FP ON FP.CODIGOTABELAPATRONAL = T.CODIGOTABELAPATRONAL "
    "LEFT JOIN ATIVFEDERAL A ON A.CODIGOATIVFEDERAL = ES.CODIGOATIVFEDERAL "
    "WHERE ES.DATAINICIAL = (SELECT MAX(X.DATAINICIAL) FROM ESTABSIND X WHERE X.CODIGOEMPRESA = ES.CODIGOEMPRESA "
    "AND X.CODIGOESTAB = ES.CODIGOESTAB AND X.DATAINICIAL <= :pDataInicial) "
    "AND FP.DATAINICIAL = (SELECT MAX(Y.DATAINICIAL) FROM FAIXAPATRONAL Y "
    "WHERE Y.CODIGOTABELAPATRONAL = FP.CODIGOTABELAPATRONAL AND Y.DATAINICIAL <= :pDataInicial) "
    "AND ES.CAPITALSOCIAL BETWEEN FP.LIMITEDE AND FP.LIMITEATE %0:s "
    "UNION "
    "SELECT ES.CODIGOEMPRESA, ES.CODIGOESTAB, ES.CODIGOSIND, T.CODIGOTABELAPATRONAL, CAST(NULL AS INTEGER), "
    "CAST('' AS VARCHAR(100)), EMP.NOMEEMPRESA, E.NOMEESTAB, E.APELIDOESTAB, S.NOMESIND, T.DESCRTABELAPATRONAL, "
    "FP.ALIQUOTA, FP.PARCELAADIC, FP.LIMITEDE, FP.LIMITEATE, SUM(ES.CAPITALSOCIAL) CAPITALSOCIAL, 1 TIPO, "
    "CASE WHEN ABS(CAST(SUM(ES.CAPITALSOCIAL) AS DOUBLE PRECISION) * FP.ALIQUOTA) < 9E12 "
    "AND ABS(FP.PARCELAADIC) < 9E12 "
    "THEN (SUM(ES.CAPITALSOCIAL) * FP.ALIQUOTA / 100 + FP.PARCELAADIC) END VALORDEBITO "
    "FROM ESTABSIND ES "
    "JOIN ESTAB E ON E.CODIGOEMPRESA = ES.CODIGOEMPRESA AND E.CODIGOESTAB = ES.CODIGOESTAB "
    "JOIN EMPRESA EMP ON EMP.CODIGOEMPRESA = ES.CODIGOEMPRESA "
    "JOIN SINDICATO S ON S.CODIGOSIND = ES.CODIGOSIND "
    "JOIN TABELAPATRONAL T ON T.CODIGOTABELAPATRONAL = ES.CODIGOTABELAPATRONAL "
    "JOIN FAIXAPATRONAL FP ON FP.CODIGOTABELAPATRONAL = T.CODIGOTABELAPATRONAL "
    "WHERE ES.DATAINICIAL = (SELECT MAX(X.DATAINICIAL) FROM ESTABSIND X WHERE X.CODIGOEMPRESA = ES.CODIGOEMPRESA "
    "AND X.CODIGOESTAB = ES.CODIGOESTAB AND X.DATAINICIAL <= :pDataInicial) "
    "AND FP.DATAINICIAL = (SELECT MAX(Y.DATAINICIAL) FROM FAIXAPATRONAL Y "
    "WHERE Y.CODIGOTABELAPATRONAL = FP.CODIGOTABELAPATRONAL AND Y.DATAINICIAL <= :pDataInicial) %0:s "
    "GROUP BY ES.CODIGOEMPRESA, ES.CODIGOESTAB, ES.CODIGOSIND, T.CODIGOTABELAPATRONAL, EMP.NOMEEMPRESA, "
    "E.NOMEESTAB, E.APELIDOESTAB, S.NOMESIND, T.DESCRTABELAPATRONAL, FP.ALIQUOTA, FP.PARCELAADIC, FP.LIMITEDE, "
    "FP.LIMITEATE "
    "HAVING SUM(ES.CAPITALSOCIAL) BETWEEN FP.LIMITEDE AND FP.LIMITEATE "
    "ORDER BY 1, 2, 3, 17, 4";

}  // namespace

// Opens the cursor and stores the position of the columns the print methods read. It must run
// before Texto or Valor, since the positions start at 0 and would all point at the first column.
void TkrolORCalculoContribPatronal::AbrirCursorContribuicao(rtl::TDateTime data) {
  const auto filtro = [this](const char* coluna, const char* param) {
    return Kutilinclusao::FilterInterval(std::vector<std::string>{coluna}, rtl::Trim(RepParam(param)), {1}, true, 0);
  };
  // Each filter builds its own condition for one parameter and the three are joined as text, so a
  // row must meet them all. The aliases E and S exist in both selects, which lets the same text
  // serve each of them.
  const std::string filtros = filtro("E.CODIGOEMPRESA", "pCodigoEmpresa") + filtro("E.CODIGOESTAB", "pCodigoEstab") +
                              filtro("S.CODIGOSIND", "pCodigoSind");
  // The index in "%0:s" lets one argument fill both places, so the detail rows and the summed rows
  // are always chosen by the same selections.
  const std::string sql = rtl::Format(Kutildb::PegarSQL(kSqlContribuicao), {filtros});
  curQuery = Kutildb::ExecutarSQL(sql, rtl::VarArrayOf({data}), true, false, -1, "", nullptr, true);
  auto& q = *curQuery;
  // Positions are looked up by name once per opening, so the walk does not search for a name on
  // every row. In a UNION the column names come from the first select, which is why TIPO and
  // VALORDEBITO are named there too.
  ixTipo = q.FieldByName("Tipo").Index();
  ixCODIGOEMPRESA = q.FieldByName("CodigoEmpresa").Index();
  ixCODIGOESTAB = q.FieldByName("CodigoEstab").Index();
  ixNOMEESTAB = q.FieldByName("NomeEstab").Index();
  ixCODIGOSIND = q.FieldByName("CodigoSind").Index();
  ixNOMESIND = q.FieldByName("NomeSind").Index();
  ixNOMEEMPRESA = q.FieldByName("NomeEmpresa").Index();
  ixAPELIDOESTAB = q.FieldByName("ApelidoEstab").Index();
  ixCapitalsocial = q.FieldByName("CapitalSocial").Index();
  ixCodigoTabPat = q.FieldByName("CodigoTabelaPatronal").Index();
  ixCodigoAtivFederal = q.FieldByName("CodigoAtivFederal").Index();
  ixDescrAtivFederal = q.FieldByName("DescrAtivFederal").Index();
  ixNomeTabPat = q.FieldByName("DescrTabelaPatronal").Index();
  ixAliquota = q.FieldByName("Aliquota").Index();
  ixParcelaAdic = q.FieldByName("ParcelaAdic").Index();
  ixValorDebito = q.FieldByName("ValorDebito").Index();
}

void TkrolORCalculoContribPatronal::Var(const char* nome, const std::string& valor) {
  GetParams().Param(nome).SetAsString(valor);
}

std::string TkrolORCalculoContribPatronal::Texto(int campo) { return curQuery->Fields(campo).AsString(); }

// Two decimals are a matter of the printed text only: the totals add the field's own value, not
// this rounded string.
std::string TkrolORCalculoContribPatronal::Valor(int campo) {
  return rtl::FormatFloat("#,##0.00", curQuery->Fields(campo).AsFloat());
}

void TkrolORCalculoContribPatronal::ImprimirCabecalhoEmpresa() {
  Var("CodigoEmpresa", Texto(ixCODIGOEMPRESA));
  Var("NomeEmpresa", Texto(ixNOMEEMPRESA));
  Rep()->RepPrintSection(8);
}

// With a page per establishment the company header is printed from here, so that each page opens
// with it; ImprimirInterno leaves it out in that mode, or it would print twice at a company
// change.
void TkrolORCalculoContribPatronal::ImprimirCabecalhoEstab() {
  if (QuebraPagina == TkQuebra::qbEstab) ImprimirCabecalhoEmpresa();
  Var("CodigoEstab", Texto(ixCODIGOESTAB));
  Var("NomeEstab", Texto(ixNOMEESTAB));
  Var("ApelidoEstab", Texto(ixAPELIDOESTAB));
  Var("CapitalSocial", Valor(ixCapitalsocial));
  Rep()->RepPrintSection(9);
}

void TkrolORCalculoContribPatronal::ImprimirCabecalhoSind() {
  Var("CodigoSind", Texto(ixCODIGOSIND));
  Var("NomeSind", Texto(ixNOMESIND));
  Rep()->RepPrintSection(10);
}

// Prints a detail row and adds nothing to the totals: the same capital comes again inside the
// summed row, and adding it here would count it twice.
void TkrolORCalculoContribPatronal::ImprimirEstabSind() {
  Var("CodigoTabPat", Texto(ixCodigoTabPat));
  Var("NomeTabPat", Texto(ixNomeTabPat));
  Var("CodigoAtivFederal", Texto(ixCodigoAtivFederal));
  Var("DescrAtivFederal", Texto(ixDescrAtivFederal));
  Var("CapitalSocial", Valor(ixCapitalsocial));
  Rep()->RepPrintSection(11);
}

// Prints a summed row and adds it to the totals. For a capital of 1000 in a band of 2 % plus 5,
// the database has already computed 1000 * 2 / 100 + 5 = 25, printed as 25,00. A null amount stops
// the report before the line is printed or any total changes.
void TkrolORCalculoContribPatronal::ImprimirContribuicao() {
  if (curQuery->Fields(ixValorDebito).IsNull())
    throw rtl::Exception("Empresa " + Texto(ixCODIGOEMPRESA) + ", estabelecimento " + Texto(ixCODIGOESTAB) +
                         ", sindicato " + Texto(ixCODIGOSIND) + ": a contribuição sobre o capital " +
                         Valor(ixCapitalsocial) + " pela faixa da tabela patronal " + Texto(ixCodigoTabPat) +
                         " (FAIXAPATRONAL: ALIQUOTA " + Texto(ixAliquota) + ", PARCELAADIC " + Valor(ixParcelaAdic) +
                         ") passa do maior valor que o banco de dados calcula.");
  Var("CodigoTabPat", Texto(ixCodigoTabPat));
  Var("NomeTabPat", Texto(ixNomeTabPat));
  Var("Aliquota", Valor(ixAliquota));
  Var("ParcelaAdic", Valor(ixParcelaAdic));
  Var("CapitalSocial", Valor(ixCapitalsocial));
  Var("ValorContrib", Valor(ixValorDebito));
  Rep()->RepPrintSection(12);
  const double valor = curQuery->Fields(ixValorDebito).AsFloat();
  const double capital = curQuery->Fields(ixCapitalsocial).AsFloat();
  // Each level receives the amount directly instead of collecting it from the level below, so
  // clearing the union's totals takes nothing from the establishment or the company.
  FTotalSind += valor;
  FTotalEstab += valor;
  FTotalEmpresa += valor;
  FCapitalSind += capital;
  FCapitalEstab += capital;
  FCapitalEmpresa += capital;
}

void TkrolORCalculoContribPatronal::ImprimirTotalSind() {
  // Section 13 is the rule above the total; the values are set after it.
  Rep()->RepPrintSection(13);
  Var("TotalSind", rtl::FormatFloat("#,##0.00", FTotalSind));
  Var("CapitalSind", rtl::FormatFloat("#,##0.00", FCapitalSind));
  Rep()->RepPrintSection(14);
  // Cleared only after printing, so the next union starts from zero; the establishment and company
  // totals do the same at their own level.
  FTotalSind = 0;
  FCapitalSind = 0;
}

void TkrolORCalculoContribPatronal::ImprimirTotalEstab() {
  Var("TotalEstab", rtl::FormatFloat("#,##0.00", FTotalEstab));
  Var("CapitalEstab", rtl::FormatFloat("#,##0.00", FCapitalEstab));
  Rep()->RepPrintSection(15);
  FTotalEstab = 0;
  FCapitalEstab = 0;
}

void TkrolORCalculoContribPatronal::ImprimirTotalEmpresa() {
  // Section 17 is the blank separator that also closes every group.
  Rep()->RepPrintSection(17);
  Var("TotalEmpresa", rtl::FormatFloat("#,##0.00", FTotalEmpresa));
  Var("CapitalEmpresa", rtl::FormatFloat("#,##0.00", FCapitalEmpresa));
  Rep()->RepPrintSection(16);
  FTotalEmpresa = 0;
  FCapitalEmpresa = 0;
}

void TkrolORCalculoContribPatronal::ImprimirInterno() {
  // Releases the cursor on every way out: the early return, the normal end and the exception of
  // ImprimirContribuicao. It holds a reference to the member, so it also covers the cursor
  // assigned after this point.
  struct TFim {
    Kutildb::TDataSetPtr& q;
    ~TFim() { Kutildb::DestruirSQL(q); }
  } fim{curQuery};
  // A typed date that is no date is refused, naming the parameter; none
  // at all selects nothing.
  const std::string emissao = rtl::Trim(RepParam("pDataEmissao"));
  // Date zero is 30/12/1899 in this date type, so a row starting later than that fails
  // "DATAINICIAL <= :pDataInicial" and the cursor comes back empty.
  AbrirCursorContribuicao(emissao.empty() ? rtl::TDateTime(0.0) : rtl::StrToDate(emissao));
  auto& q = *curQuery;
  if (q.IsEmpty()) return;
  const int total = q.RecordCount();
  const int quebra = rtl::StrToIntDef(RepParam("pQuebra"), 0);
  // A missing, unreadable or other value falls to qbNenhuma, where groups follow each other on the
  // same page.
  QuebraPagina = quebra == 1 ? TkQuebra::qbEmpresa : quebra == 2 ? TkQuebra::qbEstab : TkQuebra::qbNenhuma;
  // The totals are fields of the object, so they are cleared here rather than relying on what an
  // earlier run left in them.
  FTotalSind = FTotalEstab = FTotalEmpresa = 0;
  FCapitalSind = FCapitalEstab = FCapitalEmpresa = 0;
  // These hold the keys of the last printed row. Starting at 0, they make a first row with a
  // nonzero company code open all three headers.
  int lidos = 0, empresa = 0, estab = 0, sind = 0;
  q.First();
  while (!q.Eof()) {
    const int e = q.Fields(ixCODIGOEMPRESA).AsInteger();
    const int es = q.Fields(ixCODIGOESTAB).AsInteger();
    const int s = q.Fields(ixCODIGOSIND).AsInteger();
    const bool mudouEmpresa = e != empresa;
    // A change at an outer level counts as a change at the inner ones. Going from company 1,
    // establishment 1 to company 2, establishment 1 leaves the establishment code equal, yet a new
    // establishment header is due.
    const bool mudouEstab = mudouEmpresa || es != estab;
    if (mudouEmpresa && QuebraPagina != TkQuebra::qbEstab) ImprimirCabecalhoEmpresa();
    if (mudouEstab) ImprimirCabecalhoEstab();
    if (mudouEstab || s != sind) ImprimirCabecalhoSind();
    // The sort puts TIPO after the union, so a union's detail rows come before its summed row.
    if (q.Fields(ixTipo).AsInteger() == 0) {
      ImprimirEstabSind();
    } else {
      ImprimirContribuicao();
    }
    ++lidos;
    Rep()->CSLShowProgress(lidos, total);
    // The keys are saved before q.Next, because the tests below compare the following row with the
    // one just printed.
    empresa = e;
    estab = es;
    sind = s;
    q.Next();
    const bool fim = q.Eof();
    if (fim || q.Fields(ixTipo).AsInteger() == 0) {
      // At the end there is no row to compare, so "fim" is tested first and closes all three
      // levels without reading a field.
      const bool outraEmpresa = fim || q.Fields(ixCODIGOEMPRESA).AsInteger() != empresa;
      const bool outroEstab = outraEmpresa || q.Fields(ixCODIGOESTAB).AsInteger() != estab;
      const bool outroSind = outroEstab || q.Fields(ixCODIGOSIND).AsInteger() != sind;
      // Totals go from the inner level to the outer, the reverse of the headers. For the last
      // union of a company the sections come out as 13, 14, 15, 17, 16, 17.
      if (outroSind) ImprimirTotalSind();
      if (outroEstab) ImprimirTotalEstab();
      if (outraEmpresa) ImprimirTotalEmpresa();
      if (outroSind) Rep()->RepPrintSection(17);
    }
    // A page end is asked for only when another row follows, and only after the totals, so these
    // stay on the page of their group. Establishments 1/1, 1/2 and 2/1 give one page without
    // breaks, two by company and three by establishment.
    if (!fim) {
      const int ne = q.Fields(ixCODIGOEMPRESA).AsInteger();
      if (ne != empresa && QuebraPagina == TkQuebra::qbEmpresa) {
        Rep()->SetCSLIsPageEnd(true);
      } else if ((ne != empresa || q.Fields(ixCODIGOESTAB).AsInteger() != estab) &&
                 QuebraPagina == TkQuebra::qbEstab) {
        Rep()->SetCSLIsPageEnd(true);
      }
    }
  }
}
