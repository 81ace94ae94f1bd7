/*
 * Lists establishments with their unions and capital, grouped by company. Executar runs the
 * statement from MontarSQL, sorts and optionally filters the result, then walks it once and prints
 * a company or establishment heading when its code changes. A second query supplies the company
 * capital. ImprimirInterno wraps this so that both queries are released whether the run ends
 * normally or throws.
 */
#include "krolOREstabSind.h"

#include "EstabSindComum.h"
#include "db/DataSet.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

// Shared by both halves of the union. It ends inside the WHERE clause, so whatever is appended
// must begin with AND.
const char* const kJuncoes =
    "FROM ESTAB EE "
    "LEFT JOIN ESTABSIND ES ON ES.CODIGOEMPRESA = EE.CODIGOEMPRESA AND ES.CODIGOESTAB = EE.CODIGOESTAB "
    "LEFT JOIN SINDICATO S ON S.CODIGOSIND = ES.CODIGOSIND "
    "JOIN EMPRESA E ON E.CODIGOEMPRESA = EE.CODIGOEMPRESA "
    "WHERE EE.DATAINICIOATIV <= :pDataInicial ";

}  // namespace

// The first half takes establishments with a configuration period starting by the date and keeps
// the union rows of the latest such period. With periods from January and June and a date in
// March, January's rows are used. The second half takes those without such a period and gives them
// union 0. UNION also removes the repeated rows the joins can produce there, and the filters must
// go into both halves.
std::string TkrolOREstabSind::MontarSQL(const std::string& filtros) {
  return std::string(
             "SELECT E.CODIGOEMPRESA, EE.CODIGOESTAB, COALESCE(S.CODIGOSIND, 0) CodigoSind, S.NOMESIND, "
             "E.NOMEEMPRESA, EE.NOMEESTAB, EE.APELIDOESTAB, EE.INSCRFEDERAL, "
             "CAST(SUM(ES.CAPITALSOCIAL) AS NUMERIC(16,2)) CAPITALSOCIALSIND, EE.CAPITALSOCIAL, "
             "EE.DATAINICIOATIV, EE.DATAENCERATIV ") +
         kJuncoes +
         "AND ES.DATAINICIAL = (SELECT MAX(SP.DATAINICIAL) FROM ESTABCONTRIBSINDPER SP WHERE "
         "SP.CODIGOEMPRESA = "
         "EE.CODIGOEMPRESA AND SP.CODIGOESTAB = EE.CODIGOESTAB AND SP.DATAINICIAL <= :pDataInicial) " +
         filtros +
         " GROUP BY E.CODIGOEMPRESA, EE.CODIGOESTAB, S.CODIGOSIND, S.NOMESIND, E.NOMEEMPRESA, EE.NOMEESTAB, "
         "EE.APELIDOESTAB, EE.INSCRFEDERAL, EE.CAPITALSOCIAL, EE.DATAINICIOATIV, EE.DATAENCERATIV "
         "UNION "
         "SELECT E.CODIGOEMPRESA, EE.CODIGOESTAB, 0 CODIGOSIND, '' NOMESIND, E.NOMEEMPRESA, EE.NOMEESTAB, "
         "EE.APELIDOESTAB, EE.INSCRFEDERAL, CAST(0 AS NUMERIC(16,2)) CAPITALSOCIALSIND, EE.CAPITALSOCIAL, "
         "EE.DATAINICIOATIV, EE.DATAENCERATIV " +
         kJuncoes +
         "AND NOT EXISTS (SELECT 1 FROM ESTABCONTRIBSINDPER SP WHERE SP.CODIGOEMPRESA = EE.CODIGOEMPRESA "
         "AND SP.CODIGOESTAB = EE.CODIGOESTAB AND SP.DATAINICIAL <= :pDataInicial) " +
         filtros + " ORDER BY 1, 2";
}

void TkrolOREstabSind::ImprimirInterno() {
  try {
    Executar();
  } catch (...) {
    // Released before rethrowing, so the error still reaches the caller but no result set stays
    // open behind it.
    Kutildb::DestruirSQL(curQuery);
    Kutildb::DestruirSQL(curEstabCapitalSocial);
    throw;
  }
  Kutildb::DestruirSQL(curQuery);
  Kutildb::DestruirSQL(curEstabCapitalSocial);
}

void TkrolOREstabSind::Executar() {
  auto& p = GetParams();
  // The time of day is dropped so that the comparisons work on whole days.
  const rtl::TDateTime data = rtl::DateOf(p.Param("pDataEmissao").GetAsDate());
  const std::string empresas = rtl::Trim(RepParam("pCodigoEmpresa"));
  const std::string filtros = estabsind::FiltrosEstabSind(
      empresas, rtl::Trim(RepParam("pCodigoEstab")), rtl::Trim(RepParam("pCodigoSind")), "E.CODIGOEMPRESA",
      "EE.CODIGOESTAB", "S.CODIGOSIND");
  curQuery = Kutildb::ExecutarSQL(MontarSQL(filtros), rtl::Variant(data));
  auto& ds = *curQuery;
  // The statement's order (company, establishment), then the union.
  ds.SetIndexFieldNames("CODIGOEMPRESA;CODIGOESTAB;CODIGOSIND");
  // Applied before the empty test and the row count, so both see just the rows that will be
  // printed.
  if (RepParam("pFiltrarBaixados") == "1") estabsind::FiltrarEstabAtivos(ds, data);
  ds.First();
  if (ds.Eof()) return;
  // Receives the company selection alone: choosing one establishment or union does not reduce the
  // capital shown for the company.
  curEstabCapitalSocial = Kutildb::ExecutarSQL(estabsind::SQLCapitalSocialEmpresa(empresas));
  curEstabCapitalSocial->SetIndexFieldNames("CODIGOEMPRESA");
  const int total = ds.RecordCount();
  ixCODIGOEMPRESA = ds.FieldByName("CODIGOEMPRESA").Index();
  ixCODIGOESTAB = ds.FieldByName("CODIGOESTAB").Index();
  ixNOMEESTAB = ds.FieldByName("NOMEESTAB").Index();
  ixCODIGOSIND = ds.FieldByName("CODIGOSIND").Index();
  ixNOMESIND = ds.FieldByName("NOMESIND").Index();
  ixNOMEEMPRESA = ds.FieldByName("NOMEEMPRESA").Index();
  ixAPELIDOESTAB = ds.FieldByName("APELIDOESTAB").Index();
  ixINSCRFEDERAL = ds.FieldByName("INSCRFEDERAL").Index();
  ixCapitalsocial = ds.FieldByName("CAPITALSOCIAL").Index();
  ixCapitalsocialSind = ds.FieldByName("CAPITALSOCIALSIND").Index();
  // Zero stands for no previous row, which relies on real company codes not being 0.
  int empresaAnt = 0, estabAnt = 0, feitos = 0;
  ds.First();
  while (!ds.Eof()) {
    const int empresa = ds.Fields(ixCODIGOEMPRESA).AsInteger();
    const int estab = ds.Fields(ixCODIGOESTAB).AsInteger();
    const int sind = ds.Fields(ixCODIGOSIND).AsInteger();
    if (empresa != empresaAnt) {
      // CapitalSocial is one parameter shared by the company, establishment and union lines, so it
      // has to be set again right before each section prints.
      p.Param("CapitalSocial").SetAsString(estabsind::CapitalEmpresa(*curEstabCapitalSocial, empresa));
      p.Param("CodigoEmpresa").SetAsString(std::to_string(empresa));
      p.Param("NomeEmpresa").SetAsString(ds.Fields(ixNOMEEMPRESA).AsString());
      RepPrintSection(8);
    }
    // The company is compared too, because establishment codes repeat between companies: going
    // from 1/1 to 2/1 must still print a heading.
    if (empresa != empresaAnt || estab != estabAnt) {
      p.Param("CodigoEstab").SetAsString(std::to_string(estab));
      p.Param("NomeEstab").SetAsString(ds.Fields(ixNOMEESTAB).AsString());
      p.Param("ApelidoEstab").SetAsString(estabsind::ApelidoEntreParenteses(ds.Fields(ixAPELIDOESTAB).AsString()));
      p.Param("CapitalSocial").SetAsString(estabsind::Valor(ds, ixCapitalsocial));
      p.Param("InscrFederal").SetAsString(ds.Fields(ixINSCRFEDERAL).AsString());
      RepPrintSection(9);
    }
    // Code 0 comes from the statement when no union applies; the name and share are blanked so the
    // previous line's values do not remain.
    if (sind == 0) {
      p.Param("CodigoSind").SetAsString("Sem sindicato configurado");
      p.Param("NomeSind").SetAsString("");
      p.Param("CapitalSocial").SetAsString("");
    } else {
      p.Param("CodigoSind").SetAsString(std::to_string(sind));
      p.Param("NomeSind").SetAsString(ds.Fields(ixNOMESIND).AsString());
      p.Param("CapitalSocial").SetAsString(estabsind::Valor(ds, ixCapitalsocialSind));
    }
    RepPrintSection(10);
    RepShowProgress(++feitos, total);
    empresaAnt = empresa;
    estabAnt = estab;
    ds.Next();
    // Looks at the row just reached, so the separator falls between two companies and not after
    // the last one.
    if (!ds.Eof() && ds.Fields(ixCODIGOEMPRESA).AsInteger() != empresaAnt) RepPrintSection(11);
  }
}
