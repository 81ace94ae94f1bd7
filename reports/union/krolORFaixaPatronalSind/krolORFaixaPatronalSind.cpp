/*
 * Prints, for each company, establishment and union, the rows of the union's rate table whose
 * limits enclose the capital allotted to that union. The statement from MontarSQL does the
 * choosing, grouping and sorting, and Executar only walks the rows and prints a heading where the
 * company, establishment or union changes. ImprimirInterno calls Executar and releases the dataset
 * whether it succeeds or throws. The walk depends on the statement's order, since each row is
 * compared only with the one before it.
 */
#include "krolORFaixaPatronalSind.h"

#include "EstabSindComum.h"
#include "db/DataSet.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

// The activity dates are selected (and grouped) so that the active-
// establishment filter can read them. The establishment's capital is the sum
// of what it allots to every union in force (its line names the
// establishment, not one union's share).
std::string TkrolORFaixaPatronalSind::MontarSQL(const std::string& filtros) {
  // The two MAX subqueries pick the allotment period of the establishment and the table period in
  // force on the given date. HAVING then compares the summed allotment with the limits, both
  // included: with bands 0 to 50 and 50.01 to 100, a capital of 60 keeps only the second. A union
  // whose capital fits no band gives no row. ES.DATAINICIAL is grouped because the CAPITALESTAB
  // subquery refers to it. The filters replace %s after the last condition, so they have to be
  // empty or start with AND.
  return rtl::StringReplace(
      "SELECT E.CODIGOEMPRESA, EE.CODIGOESTAB, S.CODIGOSIND, S.NOMESIND, E.NOMEEMPRESA, EE.NOMEESTAB, "
      "EE.APELIDOESTAB, TP.CODIGOTABELAPATRONAL, TP.DESCRTABELAPATRONAL, FP.DATAINICIAL, FP.LIMITEDE, "
      "FP.LIMITEATE, FP.ALIQUOTA, FP.PARCELAADIC, EE.DATAINICIOATIV, EE.DATAENCERATIV, "
      "SUM(ES.CAPITALSOCIAL) CAPITALSOCIALSIND, "
      "(SELECT SUM(X.CAPITALSOCIAL) FROM ESTABSIND X WHERE X.CODIGOEMPRESA = E.CODIGOEMPRESA "
      "AND X.CODIGOESTAB = EE.CODIGOESTAB AND X.DATAINICIAL = ES.DATAINICIAL) CAPITALESTAB "
      "FROM ESTAB EE "
      "JOIN ESTABSIND ES ON ES.CODIGOEMPRESA = EE.CODIGOEMPRESA AND ES.CODIGOESTAB = EE.CODIGOESTAB "
      "JOIN SINDICATO S ON S.CODIGOSIND = ES.CODIGOSIND "
      "JOIN EMPRESA E ON E.CODIGOEMPRESA = EE.CODIGOEMPRESA "
      "JOIN FAIXAPATRONAL FP ON FP.CODIGOTABELAPATRONAL = ES.CODIGOTABELAPATRONAL "
      "JOIN TABELAPATRONAL TP ON TP.CODIGOTABELAPATRONAL = FP.CODIGOTABELAPATRONAL "
      "WHERE ES.DATAINICIAL = (SELECT MAX(SP.DATAINICIAL) FROM ESTABCONTRIBSINDPER SP "
      "WHERE SP.CODIGOEMPRESA = EE.CODIGOEMPRESA AND SP.CODIGOESTAB = EE.CODIGOESTAB "
      "AND SP.DATAINICIAL <= :pDataInicial) "
      "AND FP.DATAINICIAL = (SELECT MAX(TPP.DATAINICIAL) FROM TABELAPATRONALPERIODO TPP "
      "WHERE TPP.CODIGOTABELAPATRONAL = TP.CODIGOTABELAPATRONAL AND TPP.DATAINICIAL <= :pDataInicial) "
      "%s "
      "GROUP BY E.CODIGOEMPRESA, EE.CODIGOESTAB, S.CODIGOSIND, S.NOMESIND, E.NOMEEMPRESA, EE.NOMEESTAB, "
      "EE.APELIDOESTAB, TP.CODIGOTABELAPATRONAL, TP.DESCRTABELAPATRONAL, FP.DATAINICIAL, FP.LIMITEDE, "
      "FP.LIMITEATE, FP.ALIQUOTA, FP.PARCELAADIC, EE.DATAINICIOATIV, EE.DATAENCERATIV, ES.DATAINICIAL "
      "HAVING SUM(ES.CAPITALSOCIAL) BETWEEN FP.LIMITEDE AND FP.LIMITEATE "
      "ORDER BY 1, 2, 3",
      "%s",
      filtros);
}

// The dataset is a member, so it is released here on both paths, and the exception still reaches
// the caller.
void TkrolORFaixaPatronalSind::ImprimirInterno() {
  try {
    Executar();
  } catch (...) {
    Kutildb::DestruirSQL(curQuery);
    throw;
  }
  Kutildb::DestruirSQL(curQuery);
}

void TkrolORFaixaPatronalSind::Executar() {
  const rtl::TDateTime data = rtl::DateOf(GetParams().Param("pDataEmissao").GetAsDate());
  const std::string filtros = estabsind::FiltrosEstabSind(
      rtl::Trim(RepParam("pCodigoEmpresa")), rtl::Trim(RepParam("pCodigoEstab")),
      rtl::Trim(RepParam("pCodigoSind")), "E.CODIGOEMPRESA", "EE.CODIGOESTAB", "S.CODIGOSIND");
  curQuery = Kutildb::ExecutarSQL(MontarSQL(filtros), rtl::Variant(data));
  auto& ds = *curQuery;
  if (RepParam("pFiltrarBaixados") == "1") estabsind::FiltrarEstabAtivos(ds, data);
  ds.First();
  if (ds.Eof()) return;
  const int total = ds.RecordCount();
  QubraPagina = rtl::StrToIntDef(RepParam("pQuebra"), 0) == 1 ? qbEmpresa : qbNenhuma;
  ixCODIGOEMPRESA = ds.FieldByName("CodigoEmpresa").Index();
  ixCODIGOESTAB = ds.FieldByName("CodigoEstab").Index();
  ixNOMEESTAB = ds.FieldByName("NomeEstab").Index();
  ixCODIGOSIND = ds.FieldByName("CodigoSind").Index();
  ixNOMESIND = ds.FieldByName("NomeSind").Index();
  ixNOMEEMPRESA = ds.FieldByName("NomeEmpresa").Index();
  ixAPELIDOESTAB = ds.FieldByName("ApelidoEstab").Index();
  ixCapitalsocialSind = ds.FieldByName("CapitalSocialSind").Index();
  ixCapitalEstab = ds.FieldByName("CapitalEstab").Index();
  ixCodigoTabPat = ds.FieldByName("CodigoTabelaPatronal").Index();
  ixDataInicial = ds.FieldByName("DataInicial").Index();
  ixNomeTabPat = ds.FieldByName("DescrTabelaPatronal").Index();
  ixLimiteInf = ds.FieldByName("LimiteDe").Index();
  ixLimiteSup = ds.FieldByName("LimiteAte").Index();
  ixAliquota = ds.FieldByName("Aliquota").Index();
  ixParcelaAdic = ds.FieldByName("ParcelaAdic").Index();
  auto& p = GetParams();
  // The zeros stand for no previous row, so the first company code has to differ from 0 for its
  // heading to print.
  int empresaAnt = 0, estabAnt = 0, sindAnt = 0, feitos = 0;
  while (!ds.Eof()) {
    const int empresa = ds.Fields(ixCODIGOEMPRESA).AsInteger();
    const int estab = ds.Fields(ixCODIGOESTAB).AsInteger();
    const int sind = ds.Fields(ixCODIGOSIND).AsInteger();
    if (empresa != empresaAnt) {
      p.Param("CodigoEmpresaStr").SetAsString(std::to_string(empresa));
      p.Param("NomeEmpresa").SetAsString(ds.Fields(ixNOMEEMPRESA).AsString());
      RepPrintSection(8);
    }
    // The company is compared as well, because establishment 1 of company 2 may directly follow
    // establishment 1 of company 1. The union heading below repeats both outer comparisons for the
    // same reason.
    if (empresa != empresaAnt || estab != estabAnt) {
      p.Param("CodigoEstab").SetAsString(std::to_string(estab));
      p.Param("NomeEstab").SetAsString(ds.Fields(ixNOMEESTAB).AsString());
      p.Param("ApelidoEstab").SetAsString(estabsind::ApelidoEntreParenteses(ds.Fields(ixAPELIDOESTAB).AsString()));
      p.Param("CapitalSocial").SetAsString(estabsind::Valor(ds, ixCapitalEstab));
      RepPrintSection(9);
    }
    if (empresa != empresaAnt || estab != estabAnt || sind != sindAnt) {
      p.Param("CodigoSind").SetAsString(std::to_string(sind));
      p.Param("NomeSind").SetAsString(ds.Fields(ixNOMESIND).AsString());
      RepPrintSection(10);
    }
    p.Param("CodigoTabPat").SetAsString(ds.Fields(ixCodigoTabPat).AsString());
    p.Param("NomeTabPat").SetAsString(ds.Fields(ixNomeTabPat).AsString());
    p.Param("DataInicial")
        .SetAsString(rtl::FormatDateTime("dd/mm/yyyy", ds.Fields(ixDataInicial).AsDateTime()));
    p.Param("LimiteInf").SetAsString(estabsind::Valor(ds, ixLimiteInf));
    p.Param("LimiteSup").SetAsString(estabsind::Valor(ds, ixLimiteSup));
    p.Param("Aliquota").SetAsString(estabsind::Valor(ds, ixAliquota));
    p.Param("ParcelaAdic").SetAsString(estabsind::Valor(ds, ixParcelaAdic));
    // This parameter held the establishment's whole capital for section 9 and now takes the
    // union's share for section 11. Each value therefore has to be set just before its own
    // section, and moving either line would print the wrong amount.
    p.Param("CapitalSocial").SetAsString(estabsind::Valor(ds, ixCapitalsocialSind));
    RepPrintSection(11);
    RepShowProgress(++feitos, total);
    empresaAnt = empresa;
    estabAnt = estab;
    sindAnt = sind;
    ds.Next();
    // Looks at the row after Next, so the separation is made only between two companies and not
    // after the last one. With pQuebra 1 the page is marked as ended; otherwise section 12 is
    // printed and the next company goes on below it.
    if (!ds.Eof() && ds.Fields(ixCODIGOEMPRESA).AsInteger() != empresaAnt) {
      if (QubraPagina == qbEmpresa)
        Rep()->SetCSLIsPageEnd(true);
      else
        RepPrintSection(12);
    }
  }
}
