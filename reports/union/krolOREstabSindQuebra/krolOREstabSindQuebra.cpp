/*
 * Walks one sorted result set and finds its groups by comparing each row with the one before.
 * ImprimirInterno wraps Executar so that the three datasets are released however the run ends.
 * Executar reads the parameters, runs the statement from MontarSQL, sorts it and opens a block per
 * union and, if asked for, a group per company size. FecharBloco ends a block with its totals and
 * clears the remembered company and establishment, so the next block prints those headings again.
 * The two methods share the counters, the flags and the texts of the last row through members.
 */
#include "krolOREstabSindQuebra.h"

#include "EstabSindComum.h"
#include "db/DataSet.h"
#include "db/Kutilinclusao.h"
#include "report/HostServices.h"
#include "report/Kfracontrole.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

// The columns both halves select, the union's ones given by the caller.
std::string Colunas(const std::string& sindicato) {
  // The text ends in a comma so that each half can go on with its own columns. The argument has to
  // give two columns, union code and name, in that order.
  return "SELECT E.CODIGOEMPRESA, E.CODIGOESTAB, " + sindicato +
         ", EM.NOMEEMPRESA, E.NOMEESTAB, E.INSCRFEDERAL, TL.DESCRTIPOLOGRAD, E.ENDERECOESTAB, "
         "E.NUMENDERESTAB, "
         "E.BAIRROENDERESTAB, ";
}

// Ends inside the WHERE, so whatever follows has to start with AND. The inner join to
// CFGEMPRESAROLOPCAO takes the row with the latest DATAOPCAO up to the report date: with rows of
// 2023-01-01 and 2024-06-01 and a report date of 2024-01-31, the first gives the size. A company
// with no row by then is not listed.
const char* const kJuncoes =
    "FROM ESTAB E "
    "JOIN TIPOLOGRADOURO TL ON TL.CODIGOTIPOLOGRAD = E.CODIGOTIPOLOGRAD "
    "LEFT JOIN ESTABSIND ES ON ES.CODIGOEMPRESA = E.CODIGOEMPRESA AND ES.CODIGOESTAB = E.CODIGOESTAB "
    "LEFT JOIN ATIVFEDERAL A ON A.CODIGOATIVFEDERAL = ES.CODIGOATIVFEDERAL "
    "LEFT JOIN SINDICATO S ON S.CODIGOSIND = ES.CODIGOSIND "
    "LEFT JOIN MUNICIPIO M ON M.CODIGOMUNIC = S.CODIGOMUNIC "
    "LEFT JOIN TIPOLOGRADOURO TLS ON TLS.CODIGOTIPOLOGRAD = S.CODIGOTIPOLOGRAD "
    "JOIN CFGEMPRESAROLOPCAO CFG ON CFG.CODIGOEMPRESA = E.CODIGOEMPRESA "
    "JOIN MUNICIPIO M_1 ON M_1.CODIGOMUNIC = E.CODIGOMUNIC "
    "JOIN EMPRESA EM ON EM.CODIGOEMPRESA = E.CODIGOEMPRESA "
    "WHERE E.DATAINICIOATIV <= :PDATAINICIAL "
    "AND CFG.DATAOPCAO = (SELECT MAX(C2.DATAOPCAO) FROM CFGEMPRESAROLOPCAO C2 "
    "WHERE C2.CODIGOEMPRESA = E.CODIGOEMPRESA AND C2.DATAOPCAO <= :PDATAINICIAL) ";

// Start of the latest period up to the report date, or NULL if there is none. A comparison with
// that NULL is never true, which keeps such establishments out of the first half.
const char* const kPeriodo =
    "(SELECT MAX(SP.DATAINICIAL) FROM ESTABCONTRIBSINDPER SP WHERE SP.CODIGOEMPRESA = E.CODIGOEMPRESA "
    "AND SP.CODIGOESTAB = E.CODIGOESTAB AND SP.DATAINICIAL <= :PDATAINICIAL)";

// CODIGOSIND leads each order because Executar opens a block whenever the union changes between
// rows; scattered rows of one union would give several blocks. Union 0 thus comes first.
std::string Ordem(int ordenar) {
  switch (ordenar) {
    case 2:
      return "CODIGOSIND;NOMEEMPRESA;CODIGOESTAB";
    case 3:
      return "CODIGOSIND;INSCRFEDERAL;CODIGOESTAB";
    default:
      return "CODIGOSIND;CODIGOEMPRESA;CODIGOESTAB";
  }
}

}  // namespace

// The first half takes allotments dated at the period in force, the second the establishments with
// no period, so none can be in both. filtros goes into each half: it may use only the aliases of
// kJuncoes and has to be empty or start with AND.
std::string TkrolOREstabSind::MontarSQL(const std::string& filtros) {
  // Allotments of one establishment, union and activity are summed into one row, while different
  // activities give separate rows. An allotment whose union is not in SINDICATO gets code 0 and is
  // listed without a union.
  const std::string comSindicato =
      Colunas("COALESCE(S.CODIGOSIND, 0) CODIGOSIND, S.NOMESIND") +
      "TLS.DESCRTIPOLOGRAD LOGRADSIND, S.ENDERSIND, S.COMPLENDER, S.BAIRROSIND, S.SIGLAESTADO, S.CEPSIND, "
      "S.CODIGOENTID, S.INSCRFEDERAL INSCRFEDERALSIND, M.NOMEMUNIC, CFG.PORTEEMP, "
      "CAST(SUM(ES.CAPITALSOCIAL) AS NUMERIC(16,2)) CAPITALSOCIAL, E.CAPITALSOCIAL CAPITALESTAB, "
      "A.CODIGOATIVFEDERAL, A.DESCRATIVFEDERAL, E.DATAINICIOATIV, E.DATAENCERATIV, E.EMAIL " +
      kJuncoes + "AND ES.DATAINICIAL = " + kPeriodo + " " + filtros +
      " GROUP BY E.CODIGOEMPRESA, E.CODIGOESTAB, S.CODIGOSIND, S.NOMESIND, EM.NOMEEMPRESA, E.NOMEESTAB, "
      "E.INSCRFEDERAL, TL.DESCRTIPOLOGRAD, E.ENDERECOESTAB, E.NUMENDERESTAB, E.BAIRROENDERESTAB, "
      "TLS.DESCRTIPOLOGRAD, S.ENDERSIND, S.COMPLENDER, S.BAIRROSIND, S.SIGLAESTADO, S.CEPSIND, "
      "S.CODIGOENTID, "
      "S.INSCRFEDERAL, M.NOMEMUNIC, CFG.PORTEEMP, E.CAPITALSOCIAL, A.CODIGOATIVFEDERAL, A.DESCRATIVFEDERAL, "
      "E.DATAINICIOATIV, E.DATAENCERATIV, E.EMAIL ";
  // Establishments without a configuration period: one row each (UNION
  // drops the copies the outer joins would give), with union 0.
  const std::string semSindicato =
      Colunas("0 CODIGOSIND, '' NOMESIND") +
      "CAST(NULL AS VARCHAR(30)) LOGRADSIND, CAST(NULL AS VARCHAR(100)) ENDERSIND, "
      "CAST(NULL AS VARCHAR(60)) COMPLENDER, CAST(NULL AS VARCHAR(60)) BAIRROSIND, CAST(NULL AS CHAR(2)) "
      "SIGLAESTADO, CAST(NULL AS VARCHAR(9)) CEPSIND, CAST(NULL AS VARCHAR(20)) CODIGOENTID, "
      "CAST(NULL AS VARCHAR(20)) INSCRFEDERALSIND, CAST(NULL AS VARCHAR(60)) NOMEMUNIC, CFG.PORTEEMP, "
      "CAST(NULL AS NUMERIC(16,2)) CAPITALSOCIAL, E.CAPITALSOCIAL CAPITALESTAB, CAST(NULL AS INTEGER) "
      "CODIGOATIVFEDERAL, CAST(NULL AS VARCHAR(100)) DESCRATIVFEDERAL, E.DATAINICIOATIV, E.DATAENCERATIV, "
      "E.EMAIL " +
      kJuncoes +
      "AND NOT EXISTS (SELECT 1 FROM ESTABCONTRIBSINDPER SP WHERE SP.CODIGOEMPRESA = E.CODIGOEMPRESA "
      "AND SP.CODIGOESTAB = E.CODIGOESTAB AND SP.DATAINICIAL <= :PDATAINICIAL) " +
      filtros;
  // UNION pairs columns by position, so a column added to one half needs its partner at the same
  // place in the other, and an entry in the GROUP BY unless it is summed.
  return comSindicato + " UNION " + semSindicato;
}

std::string TkrolOREstabSind::TextoPorte(int porte) {
  switch (porte) {
    case 1:
      return "1 - Não Optante/Anexos IV do Super Simples";
    case 2:
      return "2 - Optante / Anexos I, II, III e V do Super Simples";
    case 3:
      return "3 - Optante - Faturamento anual superior a 1.200.000,00";
    case 4:
      return "4 - Não Optante - Produtor Rural Pessoa Física (CEI e FPAS 604) com faturamento anual superior "
             "a "
             "1.200.000,00";
    case 5:
      return "5 - Não Optante - Emp.c/liminar p/ não recolhimento de Contr. Social - Lei Compl.110/01";
    case 6:
      return "6 - Optante - Fat. anual sup. a 1.000.000,00 - Emp.c/ liminar p/não recolhimento de "
             "Contr.Social - "
             "Lei Compl.110/01";
    case 7:
      return "7 - Não Optante - Produtor Rural Pessoa Física (CEI e FPAS 604) com faturamento anual inferior "
             "a "
             "1.200.000,00 (SEFIP gera 1)";
    case 8:
      return "8 - Funcionários tanto nos anexos I a III e V quanto no anexo IV Super Simples";
    default:
      return "";
  }
}

// Keeps the two break parameters consistent while they are edited: the one changed last stands and
// the other is adjusted to it.
void TkrolOREstabSind::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  if (AParam == nullptr) return;
  auto& params = GetParams();
  auto* quebra = params.EdFindFieldControl("pQuebra");
  auto* pagina = params.EdFindFieldControl("pQuebraPagina");
  if (quebra == nullptr || pagina == nullptr) return;
  // A page per size group needs the size groups; a page per union block is
  // the nearest choice that exists without them.
  if (rtl::CompareText(AParam->NomeParam(), "pQuebraPagina") == 0) {
    if (pagina->GetAsInteger() == 2) quebra->SetAsString("2");
  } else if (rtl::CompareText(AParam->NomeParam(), "pQuebra") == 0) {
    if (quebra->GetAsInteger() == 1 && pagina->GetAsInteger() == 2) pagina->SetAsString("3");
  }
}

// The datasets are members, so without the handler a failed run would leave them open until the
// object goes away or runs again.
void TkrolOREstabSind::ImprimirInterno() {
  try {
    Executar();
  } catch (...) {
    Kutildb::DestruirSQL(curQuery);
    Kutildb::DestruirSQL(curEstabCapitalSocial);
    Kutildb::DestruirSQL(FCurSocio);
    throw;
  }
  Kutildb::DestruirSQL(curQuery);
  Kutildb::DestruirSQL(curEstabCapitalSocial);
  Kutildb::DestruirSQL(FCurSocio);
}

void TkrolOREstabSind::Titulo(const std::string& texto) {
  GetParams().Param("RTitulo").SetAsString(texto);
  RepPrintSection(8);
}

void TkrolOREstabSind::SetVar(const char* nome, int coluna) {
  GetParams().Param(nome).SetAsString(curQuery->Fields(coluna).AsString());
}

void TkrolOREstabSind::Executar() {
  auto& p = GetParams();
  p.Param("NomeEscritorio").SetAsString(Kdmpersonalizacao_u::kDMPersonalizacao().GetPersoNome());
  const rtl::TDateTime data = rtl::DateOf(p.Param("pDataInicial").GetAsDate());
  FQuebraPorteEmpresa = rtl::StrToIntDef(RepParam("pQuebra"), 1) == 2;
  const int quebraPagina = rtl::StrToIntDef(RepParam("pQuebraPagina"), 1);
  // Both typed: the panel never leaves a page per size group without the
  // size groups, and the listing would print no page end at all.
  if (quebraPagina == 2 && !FQuebraPorteEmpresa)
    throw Kpqclass::EkParam(&p.Param("pQuebraPagina"),
                            "a quebra de página por porte da empresa pede o agrupamento por porte da empresa e "
                            "sindicato (pQuebra 2).");
  FMostrarSocios = rtl::StrToIntDef(RepParam("pMostrarSocios"), 0) == 1;
  const int ordenar = rtl::StrToIntDef(RepParam("pOrdenar"), 1);
  const std::string empresas = rtl::Trim(RepParam("pCodigoEmpresa"));
  const std::string filtros = estabsind::FiltrosEstabSind(empresas, rtl::Trim(RepParam("pCodigoEstab")),
                                                          rtl::Trim(RepParam("pCodigoSind")),
                                                          "E.CODIGOEMPRESA", "E.CODIGOESTAB", "S.CODIGOSIND");
  curQuery = Kutildb::ExecutarSQL(MontarSQL(filtros), rtl::Variant(data));
  auto& ds = *curQuery;
  // The size has to lead the sort when size groups are on, or its rows would not be adjacent. A
  // union with companies of sizes 1 and 2 then gets a block in each size group.
  ds.SetIndexFieldNames((FQuebraPorteEmpresa ? std::string("PorteEmp;") : std::string()) + Ordem(ordenar));
  ds.First();
  if (ds.Eof()) return;
  // Partners who left before the report date are dropped, while one leaving on that very day stays
  // because of the >=. The company selection replaces the %s.
  FCurSocio = Kutildb::ExecutarSQL(
      rtl::StringReplace(
          "select S.CodigoEmpresa, S.CODIGOSOCIO, S.NOMESOCIO, S.INSCRFEDERAL ,S.EMAIL EMAILSOCIO, "
          "S.RESPLEGAL   from SOCIO S  where (S.DATAFIMSOCIO >= :pDataEmissao     or "
          "S.DATAFIMSOCIO is null)  %s order by S.CodigoEmpresa, S.CODIGOSOCIO ",
          "%s",
          Kutilinclusao::FilterInterval("S.CODIGOEMPRESA", empresas, 1, true)),
      rtl::Variant(data));
  // ImprimirSocios sets a range on the company code, which needs an index that starts with that
  // column.
  FCurSocio->SetIndexFieldNames("CodigoEmpresa;CODIGOSOCIO");
  // Comes before First, so the walk starts on a row that the filter leaves. If none is left, the
  // loop is skipped and the last FecharBloco returns at once, as no block is open.
  if (RepParam("pFiltrarBaixados") == "1") estabsind::FiltrarEstabAtivos(ds, data);
  // This query gets only the company selection, so choosing a single establishment or union does
  // not lower the capital shown for the company.
  curEstabCapitalSocial = Kutildb::ExecutarSQL(estabsind::SQLCapitalSocialEmpresa(empresas));
  curEstabCapitalSocial->SetIndexFieldNames("CODIGOEMPRESA");
  ds.First();
  const int total = ds.RecordCount();
  ixCODIGOEMPRESA = ds.FieldByName("CODIGOEMPRESA").Index();
  ixCODIGOESTAB = ds.FieldByName("CODIGOESTAB").Index();
  ixNOMEESTAB = ds.FieldByName("NOMEESTAB").Index();
  ixCODIGOSIND = ds.FieldByName("CODIGOSIND").Index();
  ixNOMESIND = ds.FieldByName("NOMESIND").Index();
  ixNOMEEMPRESA = ds.FieldByName("NOMEEMPRESA").Index();
  ixINSCRFEDERAL = ds.FieldByName("INSCRFEDERAL").Index();
  ixDescrTipoLograd = ds.FieldByName("DescrTipoLograd").Index();
  ixENDERECOESTAB = ds.FieldByName("ENDERECOESTAB").Index();
  ixNUMENDERESTAB = ds.FieldByName("NUMENDERESTAB").Index();
  ixBAIRROENDERESTAB = ds.FieldByName("BAIRROENDERESTAB").Index();
  ixLOGRADSIND = ds.FieldByName("LOGRADSIND").Index();
  ixENDERSIND = ds.FieldByName("ENDERSIND").Index();
  ixCOMPLENDER = ds.FieldByName("COMPLENDER").Index();
  ixBAIRROSIND = ds.FieldByName("BAIRROSIND").Index();
  ixSIGLAESTADO = ds.FieldByName("SIGLAESTADO").Index();
  ixCEPSIND = ds.FieldByName("CEPSIND").Index();
  ixCODIGOENTID = ds.FieldByName("CODIGOENTID").Index();
  ixInscrfederalSind = ds.FieldByName("InscrfederalSind").Index();
  ixNOMEMUNIC = ds.FieldByName("NOMEMUNIC").Index();
  ixPORTEEMP = ds.FieldByName("PORTEEMP").Index();
  ixCapitalsocial = ds.FieldByName("Capitalsocial").Index();
  ixCODIGOATIVFEDERAL = ds.FieldByName("CODIGOATIVFEDERAL").Index();
  ixDESCRATIVFEDERAL = ds.FieldByName("DESCRATIVFEDERAL").Index();
  ixCAPITALESTAB = ds.FieldByName("CAPITALESTAB").Index();
  ixEMAIL = ds.FieldByName("EMAIL").Index();

  int porteAnt = 0, chaveSindAnt = 0, feitos = 0;
  FCodigoEmpresaAnt = FCodigoEstabAnt = FCountSind = FCountPorteEmp = 0;
  FFinalizouBloco = true;
  FQuebrarPag = false;
  bool primeira = true;
  for (; !ds.Eof(); ds.Next()) {
    const int porte = ds.Fields(ixPORTEEMP).AsInteger();
    const int sind = ds.Fields(ixCODIGOSIND).AsInteger();
    const int empresa = ds.Fields(ixCODIGOEMPRESA).AsInteger();
    const int estab = ds.Fields(ixCODIGOESTAB).AsInteger();
    if (FQuebraPorteEmpresa && porte != porteAnt) {
      // Has to be set before FecharBloco, which prints the size total only with this flag or at
      // the end. FPorteEmpresa still holds the size being closed.
      FQuebrarPag = true;
      FecharBloco(false);
      if ((quebraPagina == 2 || quebraPagina == 3) && !primeira) RepEndOfPage(true);
      Titulo("Porte Empresa: " + TextoPorte(porte));
    }
    // No union becomes -1 so that it differs from the starting value 0. Otherwise a first row with
    // union 0 would compare 0 with 0 and print its lines without opening a block.
    const int chaveSind = sind == 0 ? -1 : sind;
    // The flag opens a new block even when the union stays the same, as when size 1 ends with
    // union 2 and size 2 begins with it.
    if (chaveSind != chaveSindAnt || FQuebrarPag) {
      FecharBloco(false);
      // With choice 3 a size change has already ended the page above, so the flag prevents a
      // second page end for the same row.
      if (quebraPagina == 3 && !primeira && !FQuebrarPag) RepEndOfPage(true);
      if (sind == 0) {
        Titulo("Sem Sindicato Configurado");
      } else {
        SetVar("CodigoSind", ixCODIGOSIND);
        SetVar("NomeSind", ixNOMESIND);
        SetVar("CodigoEntid", ixCODIGOENTID);
        SetVar("LogradSind", ixLOGRADSIND);
        SetVar("EnderSind", ixENDERSIND);
        SetVar("ComplEnder", ixCOMPLENDER);
        SetVar("BairroSind", ixBAIRROSIND);
        SetVar("NomeMunic", ixNOMEMUNIC);
        SetVar("SiglaEstado", ixSIGLAESTADO);
        SetVar("CEPSind", ixCEPSIND);
        SetVar("InscrFederalSind", ixInscrfederalSind);
        RepPrintSection(9);
      }
      RepPrintSection(11);
      FFinalizouBloco = false;
    }
    // FecharBloco zeroes the last company, so a company bound to two unions gets its heading and
    // capital in both blocks.
    if (empresa != FCodigoEmpresaAnt) {
      p.Param("RCapitalSocialEmpresa")
          .SetAsString(estabsind::CapitalEmpresa(*curEstabCapitalSocial, empresa));
      SetVar("CodigoEmpresa", ixCODIGOEMPRESA);
      SetVar("NomeEmpresa", ixNOMEEMPRESA);
      RepPrintSection(14);
      if (FMostrarSocios) ImprimirSocios(empresa);
      Titulo("Filiais:");
    }
    // An establishment with several activities has several rows, but is printed and counted on the
    // first only. The company is compared too, since establishment 1 of company 2 may follow
    // establishment 1 of company 1.
    if (estab != FCodigoEstabAnt || empresa != FCodigoEmpresaAnt) {
      SetVar("CodigoEstab", ixCODIGOESTAB);
      SetVar("NomeEstab", ixNOMEESTAB);
      SetVar("InscrFederal", ixINSCRFEDERAL);
      SetVar("DescrTipoLograd", ixDescrTipoLograd);
      SetVar("EnderecoEstab", ixENDERECOESTAB);
      SetVar("NumEnderEstab", ixNUMENDERESTAB);
      SetVar("BairroEnderEstab", ixBAIRROENDERESTAB);
      p.Param("CapitalEstab").SetAsString(estabsind::Valor(ds, ixCAPITALESTAB));
      RepPrintSection(15);
      ++FCountSind;
      ++FCountPorteEmp;
    }
    SetVar("CodigoAtivFederal", ixCODIGOATIVFEDERAL);
    SetVar("DescrAtivFederal", ixDESCRATIVFEDERAL);
    p.Param("CapitalSocial").SetAsString(estabsind::Valor(ds, ixCapitalsocial));
    SetVar("Email", ixEMAIL);
    if (sind != 0) RepPrintSection(10);
    RepShowProgress(++feitos, total);
    FCodigoEmpresaAnt = empresa;
    FCodigoEstabAnt = estab;
    porteAnt = porte;
    chaveSindAnt = chaveSind;
    // Kept for FecharBloco, which runs once the cursor is on the next row and can no longer read
    // the union it is closing.
    FSindicato = sind == 0 ? "Sem Sindicato Configurado"
                           : "Sindicato " + std::to_string(sind) + " - " + ds.Fields(ixNOMESIND).AsString();
    FPorteEmpresa = TextoPorte(porte);
    FQuebrarPag = false;
    primeira = false;
  }
  FecharBloco(true);
}

// Returns at once when no block is open. That covers the first row, and the union check that
// follows a size change, where the block has already been closed. fim brings out the last size
// total, which no later row would trigger.
void TkrolOREstabSind::FecharBloco(bool fim) {
  if (FFinalizouBloco) return;
  auto& p = GetParams();
  RepPrintSection(11);
  p.Param("RTexto").SetAsString("Total de Filiais " + FSindicato + ": " + std::to_string(FCountSind));
  RepPrintSection(13);
  if (FQuebraPorteEmpresa && (FQuebrarPag || fim)) {
    p.Param("RTexto").SetAsString("Total de Filiais no Porte Empresa " + FPorteEmpresa + ": " +
                                  std::to_string(FCountPorteEmp));
    RepPrintSection(13);
    // Cleared only with the size total, while FCountSind restarts with each block. The size total
    // is therefore the sum of its block counts, and an establishment bound to two unions adds 2 to
    // it.
    FCountPorteEmp = 0;
  }
  if (Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{12, 2}})) RepPrintSection(12);
  FFinalizouBloco = true;
  FCodigoEmpresaAnt = 0;
  FCodigoEstabAnt = 0;
  FCountSind = 0;
}

void TkrolOREstabSind::ImprimirSocios(int empresa) {
  auto& s = *FCurSocio;
  auto& p = GetParams();
  // Both ends of the range are the same company, so only its partners are walked. Without partners
  // not even the title is printed, but the range is still cancelled.
  s.SetRange({rtl::Variant(empresa)}, {rtl::Variant(empresa)});
  s.First();
  if (!s.Eof()) {
    Titulo("Sócios:");
    RepPrintSection(16);
    for (; !s.Eof(); s.Next()) {
      p.Param("CodigoSocio").SetAsString(s.FieldByName("CODIGOSOCIO").AsString());
      p.Param("NomeSocio").SetAsString(s.FieldByName("NOMESOCIO").AsString());
      p.Param("InscrFederalSocio").SetAsString(s.FieldByName("INSCRFEDERAL").AsString());
      p.Param("EmailSocio").SetAsString(s.FieldByName("EMAILSOCIO").AsString());
      p.Param("RespLegal").SetAsString(s.FieldByName("RESPLEGAL").AsInteger() == 1 ? "Sim" : "Não");
      RepPrintSection(17);
    }
  }
  s.CancelRange();
}
