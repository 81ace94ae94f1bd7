/*
 * Lists or counts the employees under contract in a range of competences, by company, by employee
 * or by month. ImprimirInterno reads the parameters, AbrirConsultas runs the statements and
 * records the field positions, and Percorrer walks the rows through a TkQuebra object whose
 * callbacks fill report parameters and print sections. FQuebra (0 to 3) steers all of it: the SQL,
 * which field positions are valid, the levels and the texts printed. The cursors live only for one
 * run and are released on success and on failure.
 */
#include "krolORFuncAtivo.h"

#include "db/DataSet.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kutil.h"
#include "report/Kpqclass.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

// Builds the SQL for the first day of the column's month by adding 1 minus the day number: for
// 17/03 it adds -16 days and gives 01/03. Comparing month starts lets an admission on 20/03 count
// for a final competence of 01/03.
std::string TkrolORFuncAtivo::InicioMes(const std::string& coluna) {
  return "{TIMESTAMPADD('DAY', (-(cast(({EXTRACT(DAY, " + coluna + ")}) as Integer)) + 1), (" + coluna +
         "))}";
}

namespace {

// Contracts transferred in from another company count from the month of
// their transfer; the others from their admission month.
std::string CondicaoTransferencia() {
  // Starts with AND, so it must follow another condition. It adds to the admission test of
  // SQLListagem and does not replace it: a contract transferred in on 10/05 stays out of a listing
  // that ends on 01/04, however early its admission.
  return " AND ((FC.DATATRANSFEMP IS NULL AND " + TkrolORFuncAtivo::InicioMes("FC.DATAADM") +
         " <= :pCompetFinal) OR (FC.DATATRANSFEMP IS NOT NULL AND " +
         TkrolORFuncAtivo::InicioMes("FC.DATATRANSFEMP") + " <= :pCompetFinal))";
}

}  // namespace

std::string TkrolORFuncAtivo::SQLListagem(int quebra, const std::string& empresa, const std::string& resto) {
  // Modes 0 and 1 return a row per contract, and a dismissal on or after :pCompetInicial still
  // counts as active. TOTALFUNC is there as a sort key; the total printed for a company comes from
  // SQLTotalizador.
  if (quebra == 0 || quebra == 1)
    return "SELECT DISTINCT FC.CODIGOEMPRESA, E.NOMEEMPRESA, FC.CODIGOFUNCCONTR, P.NOMEFUNC, T2.TOTALFUNC "
           "FROM FUNCCONTRATO FC "
           "JOIN EMPRESA E ON E.CODIGOEMPRESA = FC.CODIGOEMPRESA "
           "JOIN FUNCPESSOA P ON P.CODIGOFUNCPESSOA = FC.CODIGOFUNC "
           "JOIN (SELECT FS.CODIGOEMPRESA, COUNT(FS.CODIGOFUNCCONTR) AS TOTALFUNC FROM FUNCCONTRATO FS "
           "WHERE " +
           InicioMes("FS.DATAADM") +
           " <= :pCompetFinal AND (FS.DATADEM >= :pCompetInicial OR FS.DATADEM IS NULL) "
           "GROUP BY FS.CODIGOEMPRESA) T2 ON T2.CODIGOEMPRESA = FC.CODIGOEMPRESA "
           "WHERE " +
           empresa + " AND " + InicioMes("FC.DATAADM") + " <= :pCompetFinal" + CondicaoTransferencia() +
           " AND (FC.DATADEM >= :pCompetInicial OR FC.DATADEM IS NULL)" + resto +
           " ORDER BY FC.CODIGOEMPRESA";
  // Modes 2 and 3 return a row per company and competence. The join with PERIODOCALCULO repeats a
  // contract for each period in which it was active, so someone employed through three competences
  // is counted once in each of them.
  if (quebra == 2 || quebra == 3)
    return "SELECT FC.CODIGOEMPRESA, E.NOMEEMPRESA, PC.COMPET, COUNT(FC.CODIGOFUNCCONTR) AS CONTADORFUNC "
           "FROM FUNCCONTRATO FC "
           "JOIN EMPRESA E ON E.CODIGOEMPRESA = FC.CODIGOEMPRESA "
           "JOIN FUNCPESSOA P ON P.CODIGOFUNCPESSOA = FC.CODIGOFUNC "
           "JOIN PERIODOCALCULO PC ON PC.CODIGOEMPRESA = FC.CODIGOEMPRESA "
           "WHERE " +
           empresa + " AND PC.COMPET BETWEEN :pDataInicial AND :pDataFinal AND PC.CODIGOTIPOCALC = 1 AND " +
           InicioMes("FC.DATAADM") + " <= PC.DATAFINALFOLHA" + CondicaoTransferencia() +
           " AND (FC.DATADEM >= PC.DATAINICIALFOLHA OR FC.DATADEM IS NULL)" + resto +
           " GROUP BY FC.CODIGOEMPRESA, E.NOMEEMPRESA, PC.COMPET ORDER BY 1, 2, 3";
  return {};
}

// Gives the employee count per company for modes 0 and 1. The conditions passed in name the alias
// FC and the bind :pCompetFinal, so this statement must keep both, as SQLListagem does.
std::string TkrolORFuncAtivo::SQLTotalizador(const std::string& empresa, const std::string& resto) {
  return "SELECT FC.CODIGOEMPRESA, COUNT(FC.CODIGOFUNCCONTR) AS CONTADORFUNC FROM FUNCCONTRATO FC WHERE " +
         empresa + " AND " + InicioMes("FC.DATAADM") +
         " <= :pCompetFinal AND (FC.DATADEM >= :pCompetInicial OR FC.DATADEM IS NULL)" + resto +
         " GROUP BY FC.CODIGOEMPRESA ORDER BY FC.CODIGOEMPRESA";
}

void TkrolORFuncAtivo::ImprimirInterno() {
  auto& params = GetParams();
  FCompetInicial = rtl::StrToDateTime(params.GetValues("pCompetInicial"));
  FCompetFinal = rtl::StrToDateTime(params.GetValues("pCompetFin"));
  // An inverted range would list the employees of neither month as if it
  // were a period.
  if (FCompetFinal < FCompetInicial)
    throw Kpqclass::EkParam(&params.Param("pCompetFin"),
                            "A competência final não pode ser anterior à inicial (pCompetInicial: " +
                                rtl::FormatDateTime("dd/mm/yyyy", FCompetInicial) + ").");
  const int grupo = rtl::StrToIntDef(params.GetValues("pGrupoProcessamento"), 0);
  FCodigoEmpresa = Kutildb::EmpresasGrupoCalculo(grupo, rtl::Trim(params.GetValues("pCodigoEmpresa")), true);
  FQuebra = static_cast<short>(params.Param("pQuebra").GetAsInteger());
  FOrdenar = static_cast<short>(rtl::StrToIntDef(RepParam("pOrdenar"), 0));
  // Other values have no statement in SQLListagem, so the run ends here, before a cursor is
  // opened.
  if (FQuebra < 0 || FQuebra > 3) return;
  try {
    AbrirConsultas();
    Percorrer();
  } catch (...) {
    Kutildb::DestruirSQL(FCursorComRegistros);
    Kutildb::DestruirSQL(FCursorComTotalizadorPorEmpresa);
    throw;
  }
  Kutildb::DestruirSQL(FCursorComRegistros);
  Kutildb::DestruirSQL(FCursorComTotalizadorPorEmpresa);
}

void TkrolORFuncAtivo::AbrirConsultas() {
  // The host's own statement conversion is off while these statements are
  // built and run (they carry nested escape clauses, which the database
  // layer translates whatever the switch holds) and back as it was after
  // them, whatever happens.
  const bool converteAnterior = Kutil::PodeOnSQLConverte;
  Kutil::PodeOnSQLConverte = false;
  try {
    ExecutarConsultas();
  } catch (...) {
    Kutil::PodeOnSQLConverte = converteAnterior;
    throw;
  }
  Kutil::PodeOnSQLConverte = converteAnterior;

  auto& ds = *FCursorComRegistros;
  ixCodigoEmpresa = ds.FieldByName("CodigoEmpresa").Index();
  ixNomeEmpresa = ds.FieldByName("NomeEmpresa").Index();
  // ixContadorFunc belongs to a different cursor in each branch: the totals cursor in modes 0 and
  // 1, the main one in modes 2 and 3. Reading it from the wrong cursor would fetch another column.
  // The index on the totals cursor is what ImprimirEmpresa needs for its SetRange.
  if (FQuebra <= 1) {
    ixCodigoFuncContr = ds.FieldByName("CodigoFuncContr").Index();
    ixNomeFunc = ds.FieldByName("NomeFunc").Index();
    ixContadorFunc = FCursorComTotalizadorPorEmpresa->FieldByName("ContadorFunc").Index();
    FCursorComTotalizadorPorEmpresa->SetIndexFieldNames("CodigoEmpresa");
  } else {
    ixCompet = ds.FieldByName("Compet").Index();
    ixContadorFunc = ds.FieldByName("ContadorFunc").Index();
  }
  // Rows stand for the modes (0 and 1 share the first), columns for FOrdenar: mode 3 with order 1
  // takes kIndices[2][1], "Compet;NomeEmpresa". An FOrdenar outside 0 to 2 sets no index and
  // leaves the order of the statement's ORDER BY.
  static const char* const kIndices[3][3] = {
      {"CodigoEmpresa;CodigoFuncContr", "CodigoEmpresa;NomeFunc", "TotalFunc;CodigoEmpresa"},
      {"CodigoEmpresa;Compet", "NomeEmpresa;Compet", "ContadorFunc;CodigoEmpresa;Compet"},
      {"Compet;CodigoEmpresa", "Compet;NomeEmpresa", "Compet;ContadorFunc"}};
  if (FOrdenar >= 0 && FOrdenar <= 2)
    ds.SetIndexFieldNames(kIndices[FQuebra <= 1 ? 0 : FQuebra - 1][FOrdenar]);
}

void TkrolORFuncAtivo::ExecutarConsultas() {
  std::string empresa = Kutilinclusao::FilterInterval("FC.CODIGOEMPRESA", FCodigoEmpresa, 1);
  // The statements place this text right after WHERE and continue with AND, so an empty company
  // filter needs a condition that is true for each row.
  if (empresa.empty()) empresa = "0=0";
  // The companies the user may see limit every statement in every mode of
  // the host: nothing else enforces them, so leaving them out in the web mode
  // would let a web user count every company.
  const std::string acesso = Kutilinclusao::FilterInterval(
      "FC.CodigoEmpresa", Kdmconexao_u::kDMConexao().PegarCodigoEmpresaDireitoUsuario(), 1, true);
  // Drops a contract when the establishment it was last moved to, up to :pCompetFinal, has
  // TIPOEVENTO 10 in its latest history entry. The latest entry is the one with the highest SEQ
  // among those dated up to :pCompetFinal, so later events do not affect the listing.
  const std::string exclusao =
      " AND NOT EXISTS (SELECT 1 FROM FUNCLOCAL FL JOIN HISTORICOEMPRESA HE ON HE.CODIGOEMPRESA = "
      "FL.CODIGOEMPRESA "
      "AND HE.CODIGOESTAB = FL.CODIGOESTAB WHERE FL.CODIGOEMPRESA = FC.CODIGOEMPRESA AND FL.CODIGOFUNCCONTR "
      "= "
      "FC.CODIGOFUNCCONTR AND FL.DATATRANSF = (SELECT MAX(FL2.DATATRANSF) FROM FUNCLOCAL FL2 WHERE "
      "FL2.CODIGOEMPRESA = FC.CODIGOEMPRESA AND FL2.CODIGOFUNCCONTR = FC.CODIGOFUNCCONTR AND FL2.DATATRANSF "
      "<= "
      ":pCompetFinal) AND HE.SEQ = (SELECT MAX(HE2.SEQ) FROM HISTORICOEMPRESA HE2 WHERE HE2.CODIGOEMPRESA = "
      "HE.CODIGOEMPRESA AND HE2.CODIGOESTAB = HE.CODIGOESTAB AND HE2.DATA <= :pCompetFinal) AND "
      "HE.TIPOEVENTO = 10)";
  const std::string resto = acesso + exclusao;

  if (FQuebra <= 1) {
    const Kutildb::TValoresNomeados valores{{"pCompetInicial", rtl::Variant(FCompetInicial)},
                                            {"pCompetFinal", rtl::Variant(FCompetFinal)}};
    FCursorComRegistros = Kutildb::ExecutarSQL(SQLListagem(FQuebra, empresa, resto), valores, true, true, -1,
                                               {}, nullptr, true);
    FCursorComTotalizadorPorEmpresa =
        Kutildb::ExecutarSQL(SQLTotalizador(empresa, resto), valores, true, true, -1, {}, nullptr, true);
  } else {
    // The last moment of the last competence's last day.
    const rtl::TDateTime fim = rtl::EndOfTheMonth(FCompetFinal);
    // The names must match the binds of the SQL for modes 2 and 3. With the month's end as upper
    // bound, a final competence of 01/03 also takes in workplace moves and history entries dated
    // 20/03.
    const Kutildb::TValoresNomeados valores{{"pDataInicial", rtl::Variant(FCompetInicial)},
                                            {"pDataFinal", rtl::Variant(fim)},
                                            {"pCompetFinal", rtl::Variant(fim)}};
    FCursorComRegistros = Kutildb::ExecutarSQL(SQLListagem(FQuebra, empresa, resto), valores, true, true, -1,
                                               {}, nullptr, true);
  }
}

void TkrolORFuncAtivo::Percorrer() {
  auto& ds = *FCursorComRegistros;
  ds.First();
  // Without rows nothing is printed, not even the grand total, and Quebra is not created.
  if (ds.Eof()) return;
  auto& params = GetParams();
  const bool porCompetencia = FQuebra == 3;
  params.SetValues("C1", porCompetencia ? "Compet." : "Código Empresa");
  params.SetValues("C2", porCompetencia ? "Empresa" : "Nome Empresa");
  params.SetValues("C5", FQuebra == 2 ? "" : "Total empregados");
  params.SetValues("C4", "");

  Quebra = std::make_unique<Kquebra::TkQuebra>();
  Quebra->OnCabecalhoQuebra = [](const std::string&) {};
  Quebra->OnTotalQuebra = [this](const std::string&, bool, const rtl::TkDoubleArray&) { FecharNivel(); };
  Quebra->AddTotalizador(&ds.Fields(ixCodigoEmpresa));
  // Adapts a printing method that returns nothing to the callback passed to AddQuebra, which hands
  // back a text; the empty text stands for it because the section is printed inside the callback.
  auto linha = [](auto imprimir) {
    return [imprimir]() {
      imprimir();
      return std::string();
    };
  };
  // Levels are added from the outside in. Mode 3 puts the competence above the company; the others
  // start with the company, followed by the employee in mode 1, the competence in mode 2 and
  // nothing in mode 0.
  if (porCompetencia) {
    Quebra->AddQuebra("Competência", &ds.Fields(ixCompet), linha([this] { ImprimirCompetencia(); }));
    Quebra->AddQuebra("Empresa", &ds.Fields(ixCodigoEmpresa), linha([this] { ImprimirEmpresa(); }));
  } else {
    Quebra->AddQuebra("Empresa", &ds.Fields(ixCodigoEmpresa), linha([this] { ImprimirEmpresa(); }));
    if (FQuebra == 1)
      Quebra->AddQuebra("Empregado", &ds.Fields(ixCodigoFuncContr), linha([this] { ImprimirEmpregado(); }));
    if (FQuebra == 2)
      Quebra->AddQuebra("Competência", &ds.Fields(ixCompet), linha([this] { ImprimirCompetenciaEmpresa(); }));
    Quebra->SetFieldQuebraPagina(&ds.Fields(ixCodigoEmpresa));
  }
  // The grand total closes the listing also when the walk fails.
  auto totalGeral = [&]() {
    // Only in modes 0 and 1 is a row a contract, so only there does the record count equal the
    // number of employees. In modes 2 and 3 it would count pairs of company and month.
    if (FQuebra <= 1) {
      params.SetValues("D4", "Total Geral: " + std::to_string(ds.RecordCount()));
      RepPrintSection(12);
    }
    Quebra.reset();
  };
  try {
    for (ds.First(); !ds.Eof(); ds.Next()) {
      Quebra->IniciarBloco();
      Quebra->FinalizarBloco();
    }
  } catch (...) {
    totalGeral();
    throw;
  }
  totalGeral();
}

// Prints nothing itself: when the section with the given number of lines does not fit, it marks
// the page as ended. It therefore has to be called just before the section is printed.
void TkrolORFuncAtivo::ManterJunto(int secao, int linhas) {
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{secao, linhas}}))
    Rep()->SetCSLIsPageEnd(true);
}

void TkrolORFuncAtivo::ImprimirEmpresa() {
  auto& ds = *FCursorComRegistros;
  auto& params = GetParams();
  const int empresa = ds.Fields(ixCodigoEmpresa).AsInteger();
  params.SetValues("R1", std::to_string(empresa));
  params.SetValues("R2", ds.Fields(ixNomeEmpresa).AsString());
  if (FQuebra <= 1) {
    auto& total = *FCursorComTotalizadorPorEmpresa;
    // Narrows the totals cursor to this one company; a company without a row there gets an empty
    // total. CancelRange then opens the cursor again for the next company.
    total.SetRange({rtl::Variant(empresa)}, {rtl::Variant(empresa)});
    total.First();
    params.SetValues("R3", total.Eof() ? std::string() : total.Fields(ixContadorFunc).AsString());
    total.CancelRange();
  } else if (FQuebra == 3) {
    params.SetValues("R3", std::to_string(ds.Fields(ixContadorFunc).AsInteger()));
  } else {
    params.SetValues("R3", "");
  }
  ManterJunto(8, 2);
  RepPrintSection(8);
  // Only modes 1 and 2 have lines below the company, so only they print column titles, worded for
  // employees or for months.
  if (FQuebra == 1 || FQuebra == 2) {
    params.SetValues("E1", FQuebra == 1 ? "Código" : "Compet.");
    params.SetValues("E2", FQuebra == 1 ? "Nome Empregado" : "Total Empregados");
    ManterJunto(9, 2);
    RepPrintSection(9);
  }
}

// Shares D1, D2 and section 11 with ImprimirCompetenciaEmpresa; the two never meet in one run,
// since this one serves mode 1 and the other mode 2.
void TkrolORFuncAtivo::ImprimirEmpregado() {
  auto& ds = *FCursorComRegistros;
  GetParams().SetValues("D1", ds.Fields(ixCodigoFuncContr).AsString());
  GetParams().SetValues("D2", ds.Fields(ixNomeFunc).AsString());
  ManterJunto(9, 2);
  RepPrintSection(11);
}

void TkrolORFuncAtivo::ImprimirCompetenciaEmpresa() {
  auto& ds = *FCursorComRegistros;
  GetParams().SetValues("D1", rtl::FormatDateTime("mm/yyyy", ds.Fields(ixCompet).AsDateTime()));
  GetParams().SetValues("D2", "       " + std::to_string(ds.Fields(ixContadorFunc).AsInteger()));
  ManterJunto(11, 3);
  RepPrintSection(11);
}

// Outer heading of mode 3; ImprimirEmpresa then prints the companies of that month beneath it,
// each with the count from its own row.
void TkrolORFuncAtivo::ImprimirCompetencia() {
  auto& ds = *FCursorComRegistros;
  GetParams().SetValues("B1", rtl::FormatDateTime("mm/yyyy", ds.Fields(ixCompet).AsDateTime()));
  GetParams().SetValues("B2", "");
  ManterJunto(10, 2);
  RepPrintSection(10);
}

// Called as a level closes. While section 12, the grand total's, still fits, nothing happens;
// otherwise the page ends here. Quebra must still exist at this point, which is why Percorrer
// resets it only after the walk.
void TkrolORFuncAtivo::FecharNivel() {
  if (Rep()->CSLCanPrintSection(12)) return;
  RepEndOfPage(true);
  if (FQuebra != 0) Quebra->PrintCabecalho();
}
