// The union summaries at the end of a company: the union debts of the period
// ("Resumo Sindical") for companies on the classic contribution, the union
// deductions of the period's employees ("Resumo Descontos Sindicais") for
// companies computed the eSocial way.
//
// Decisions:
// - The union-debt statement binds its values by name: the provider's GRCS
//   condition may or may not hold :pCodigoPerCalculo, and a statement that
//   does not name it simply leaves that value unused.
// - The deductions summary ends the page only when it prints: with form 1
//   (details only) it prints nothing, and ending the page there left an
//   empty page behind.
#include <string>
#include <vector>

#include "db/FieldMapper.h"
#include "krolORRelacaoCalculo.h"
#include "rtl/SysUtils.h"

namespace {

// Links the columns of kSQLDebitoSindical to fields once, so the loop reads the current row
// through pointers. CampoValor1 to CampoValor3 change meaning with TipoDebito: capital and
// contribution base for kind 1, two employee counts and the total pay for kind 2.
struct TMapDebitoSindical : Db::TkMapeamento {
  Db::TField *TipoDebito = nullptr, *CodigoEstab = nullptr, *CodigoImposto = nullptr, *DescrImposto = nullptr,
             *CodigoSind = nullptr, *NomeSind = nullptr, *CampoValor1 = nullptr, *CampoValor2 = nullptr,
             *CampoValor3 = nullptr, *ValorDebito = nullptr, *DataVencimento = nullptr;
  // The names must match the columns of the first SELECT, because in a union it is the first one
  // that names the result.
  void Mapear(Db::TkMapeador& m) override {
    m("TipoDebito", TipoDebito)("CodigoEstab", CodigoEstab)("CodigoImposto", CodigoImposto)(
        "DescrImposto", DescrImposto)("CodigoSind", CodigoSind)("NomeSind", NomeSind)("CampoValor1", CampoValor1)(
        "CampoValor2", CampoValor2)("CampoValor3", CampoValor3)("ValorDebito", ValorDebito)(
        "DataVencimento", DataVencimento);
  }
};

// Three sources: company debts (kind 1) by date, employee debts (kind 2) tied to GRCS rows that
// meet the inserted condition, and employee debts without a key, by date. A null key matches no
// join, so the last two do not overlap. DISTINCT on GRCS keeps one debt from repeating for each
// employee. The final plain UNION drops equal rows from the whole result. The sort puts the kinds
// together, which the change-of-kind test in ImprimirResumoSindical needs.
const char* kSQLDebitoSindical =
    "SELECT DS.TIPODEBITO, DS.CODIGOESTAB, DS.CODIGOIMPOSTO, I.DESCRIMPOSTO, DS.CODIGOSIND, S.NOMESIND, "
    "DS.CAPITALEMPRESA CAMPOVALOR1, DS.CAPITALESTAB CAMPOVALOR2, DS.BASECONTRIB CAMPOVALOR3, DS.VALORDEBITO, "
    "DS.DATAVENCIMENTO FROM DEBITOSINDICAL DS "
    "JOIN IMPOSTO I ON I.CODIGOIMPOSTO = DS.CODIGOIMPOSTO AND I.VARIACAOIMPOSTO = DS.VARIACAOIMPOSTO "
    "JOIN SINDICATO S ON S.CODIGOSIND = DS.CODIGOSIND "
    "WHERE DS.TIPODEBITO = 1 AND DS.CODIGOEMPRESA = :pCodigoEmpresa AND DS.DATALCTOCTR >= :pDataInicial "
    "AND DS.DATAFINAL <= :pDataFinal "
    "UNION ALL "
    "SELECT DS.TIPODEBITO, DS.CODIGOESTAB, DS.CODIGOIMPOSTO, I.DESCRIMPOSTO, DS.CODIGOSIND, S.NOMESIND, "
    "CAST(DS.FUNCCONTRIB AS NUMERIC(18,2)), CAST(DS.FUNCNAOCONTRIB AS NUMERIC(18,2)), DS.TOTALREM, "
    "DS.VALORDEBITO, DS.DATAVENCIMENTO FROM DEBITOSINDICAL DS "
    "JOIN IMPOSTO I ON I.CODIGOIMPOSTO = DS.CODIGOIMPOSTO AND I.VARIACAOIMPOSTO = DS.VARIACAOIMPOSTO "
    "JOIN SINDICATO S ON S.CODIGOSIND = DS.CODIGOSIND "
    "JOIN (SELECT DISTINCT G.CODIGOEMPRESA, G.CHAVEDEBITOSIND, G.CODIGOSIND FROM GRCS G WHERE 1=1 %0:S) G "
    "ON G.CODIGOEMPRESA = DS.CODIGOEMPRESA AND G.CHAVEDEBITOSIND = DS.CHAVEDEBITOSIND "
    "AND G.CODIGOSIND = DS.CODIGOSIND "
    "WHERE DS.TIPODEBITO = 2 AND DS.CODIGOEMPRESA = :pCodigoEmpresa "
    "UNION "
    "SELECT DS.TIPODEBITO, DS.CODIGOESTAB, DS.CODIGOIMPOSTO, I.DESCRIMPOSTO, DS.CODIGOSIND, S.NOMESIND, "
    "CAST(DS.FUNCCONTRIB AS NUMERIC(18,2)), CAST(DS.FUNCNAOCONTRIB AS NUMERIC(18,2)), DS.TOTALREM, "
    "DS.VALORDEBITO, DS.DATAVENCIMENTO FROM DEBITOSINDICAL DS "
    "JOIN IMPOSTO I ON I.CODIGOIMPOSTO = DS.CODIGOIMPOSTO AND I.VARIACAOIMPOSTO = DS.VARIACAOIMPOSTO "
    "JOIN SINDICATO S ON S.CODIGOSIND = DS.CODIGOSIND "
    "WHERE DS.TIPODEBITO = 2 AND DS.CODIGOEMPRESA = :pCodigoEmpresa AND DS.DATALCTOCTR >= :pDataInicial "
    "AND DS.DATAFINAL <= :pDataFinal AND DS.CHAVEDEBITOSIND IS NULL "
    "ORDER BY 1, 2, 3, 5";

// The deductions of the period's employees: one line per union and kind
// (TIPO_LINHA 1), a total per union (2) and the grand total (3).
const char* kSQLResumoSindicalDetalhado =
    "SELECT X.CODIGOSIND, X.NOMESIND, X.DESCRICAO, X.QTD_TRABALHADORES, X.BASE, X.VALOR, X.TIPO_LINHA FROM ("
    " SELECT D.CODIGOSIND, D.NOMESIND, CAST(CASE D.TIPOGRCS WHEN 1 THEN 'Contribuição Sindical'"
    " WHEN 2 THEN 'Taxa Assistencial' WHEN 3 THEN 'Custeio Confederativo' WHEN 4 THEN 'Mensalidade Sindical'"
    " WHEN 5 THEN 'Reversão Salarial' END AS VARCHAR(60)) DESCRICAO, COUNT(*) QTD_TRABALHADORES,"
    " SUM(D.TOTALREM) BASE, SUM(D.VALORCONTRIB) VALOR, CAST(1 AS INTEGER) TIPO_LINHA, D.TIPOGRCS ORDEM"
    " FROM (SELECT DISTINCT COALESCE(G.CODIGOSIND, 0) CODIGOSIND,"
    " CAST(SUBSTRING(COALESCE(G.CODIGOSIND, 0) || ' - ' || COALESCE(S.NOMESIND, 'SEM SINDICATO') FROM 1 FOR 60)"
    " AS VARCHAR(60)) NOMESIND, G.CODIGOFUNCCONTR, G.TIPOGRCS, G.TOTALREM, G.VALORCONTRIB"
    " FROM GRCS G LEFT JOIN SINDICATO S ON S.CODIGOSIND = G.CODIGOSIND"
    " WHERE G.CODIGOEMPRESA = :pCodigoEmpresa AND G.CODIGOPERCALCULO = :pCodigoPerCalculo"
    " AND G.TIPOGRCS IN (1, 2, 3, 4, 5)) D"
    " GROUP BY D.CODIGOSIND, D.NOMESIND, D.TIPOGRCS"
    " UNION ALL"
    " SELECT D.CODIGOSIND, D.NOMESIND, CAST('Total Sindicato - ' || D.CODIGOSIND AS VARCHAR(60)), COUNT(*),"
    " SUM(D.TOTALREM), SUM(D.VALORCONTRIB), CAST(2 AS INTEGER), 99"
    " FROM (SELECT DISTINCT COALESCE(G.CODIGOSIND, 0) CODIGOSIND,"
    " CAST(SUBSTRING(COALESCE(G.CODIGOSIND, 0) || ' - ' || COALESCE(S.NOMESIND, 'SEM SINDICATO') FROM 1 FOR 60)"
    " AS VARCHAR(60)) NOMESIND, G.CODIGOFUNCCONTR, G.TOTALREM, G.VALORCONTRIB"
    " FROM GRCS G LEFT JOIN SINDICATO S ON S.CODIGOSIND = G.CODIGOSIND"
    " WHERE G.CODIGOEMPRESA = :pCodigoEmpresa AND G.CODIGOPERCALCULO = :pCodigoPerCalculo"
    " AND G.TIPOGRCS IN (1, 2, 3, 4, 5)) D"
    " GROUP BY D.CODIGOSIND, D.NOMESIND"
    " UNION ALL"
    " SELECT 999999, CAST('TOTAL GERAL' AS VARCHAR(60)), CAST('Total Descontos Sindicais' AS VARCHAR(60)),"
    " COUNT(*), SUM(D.TOTALREM), SUM(D.VALORCONTRIB), CAST(3 AS INTEGER), 999"
    " FROM (SELECT DISTINCT G.CODIGOFUNCCONTR, G.TOTALREM, G.VALORCONTRIB FROM GRCS G"
    " WHERE G.CODIGOEMPRESA = :pCodigoEmpresa AND G.CODIGOPERCALCULO = :pCodigoPerCalculo"
    " AND G.TIPOGRCS IN (1, 2, 3, 4, 5)) D HAVING COUNT(*) > 0"
    ") X ORDER BY X.CODIGOSIND, X.TIPO_LINHA, X.ORDEM";

// Two forms with one result: mapped fields are pointers, while FieldByName is passed on as a
// reference.
std::string Valor(Db::TField* f) { return rtl::FormatFloat("#,##0.00", f->AsFloat()); }
std::string Valor(Db::TField& f) { return rtl::FormatFloat("#,##0.00", f.AsFloat()); }

}  // namespace

// Prints the union debts one line each, under a title per kind and column titles repeated as the
// page requires. Nothing is printed, not even the subtitle, when the query brings no rows.
void TkrolORRelacaoCalculo::ImprimirResumoSindical(int codigoEmpresa) {
  // Tells whether one more line of section 33, used for both column titles and debts, fits on the
  // page.
  auto CabeLinhaSindical = [this] { return Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{33, 1}}); };
  // The provider's condition goes into the %0:S slot, right after "WHERE 1=1", so it has to begin
  // with AND. Without a provider the slot is empty and the GRCS rows are not restricted by it.
  const std::string sql = rtl::Format(kSQLDebitoSindical, {ADM != nullptr ? ADM->FiltroGRCS() : std::string()});
  TDataSetPtr debitos = Kutildb::ExecutarSQL(sql, Kutildb::TValoresNomeados{{"pCodigoEmpresa", codigoEmpresa},
                                                                            {"pDataInicial", FDataInicial},
                                                                            {"pDataFinal", FDataFinal},
                                                                            {"pCodigoPerCalculo", FCodigoPerCalculo}});
  if (debitos->IsEmpty()) return;
  auto& m = debitos->PegarMapeamento<TMapDebitoSindical>();
  // Checked before the subtitle, so that it is not printed at the foot of a page with no room for
  // a line below it.
  if (FAjustarPagina && !CabeLinhaSindical()) RepEndOfPage(true);
  ImprimirSubTitulo("Resumo Sindical", true);
  // The query returns only kinds 1 and 2, so starting from 0 makes the first row count as a change
  // of kind.
  int anterior = 0;
  for (debitos->First(); !debitos->Eof(); debitos->Next()) {
    const int tipo = m.TipoDebito->AsInteger();
    // The kind's title and the column header: at each change of kind, and
    // with pAjustarPagina only then or on a new page.
    if (!(tipo == anterior && FAjustarPagina && CabeLinhaSindical())) {
      // When only the page is full the kind has not changed, so the column titles are repeated
      // without the kind's title.
      if (tipo != anterior) {
        if (tipo == 1) RepParam("R1", "Dados para Empresa");
        if (tipo == 2) RepParam("R1", "Dados para Empregados");
        RepPrintSection(29);
      }
      // Asked again because the kind's title may have taken the last free line.
      if (FAjustarPagina && !CabeLinhaSindical()) RepEndOfPage(true);
      // Writes R1 to R8, the same parameters as the row, so it must come before the row's values
      // are set.
      ImprimirCabecalhoResumoSindical(tipo);
    }
    RepParam("R1", m.CodigoEstab->AsString());
    RepParam("R2", m.CodigoImposto->AsString() + " - " + m.DescrImposto->AsString());
    RepParam("R3", m.CodigoSind->AsString() + " - " + m.NomeSind->AsString());
    if (tipo == 1) {
      RepParam("R4", Valor(m.CampoValor1));
      RepParam("R5", Valor(m.CampoValor2));
    } else {
      // For kind 2 these two are numbers of employees, so they print without decimals: 12 and not
      // 12,00.
      RepParam("R4", rtl::FormatFloat("0", m.CampoValor1->AsFloat()));
      RepParam("R5", rtl::FormatFloat("0", m.CampoValor2->AsFloat()));
    }
    RepParam("R6", Valor(m.CampoValor3));
    RepParam("R7", Valor(m.ValorDebito));
    // A debt without a due date leaves the cell blank; formatting the null field would print a
    // date that does not exist.
    RepParam("R8", m.DataVencimento->IsNull() ? std::string()
                                              : rtl::FormatDateTime("dd/mm/yyyy", m.DataVencimento->AsDateTime()));
    RepPrintSection(33);
    // Updated only after the row is printed, as the tests above compare against the row before.
    anterior = tipo;
  }
  ImprimirSecao10SeCouber();
}

// Titles for the layout chosen by kind. Only R4 to R6 differ, matching the columns whose meaning
// changes in the query; any kind other than 1 gets the employee titles, as the row code does too.
void TkrolORRelacaoCalculo::ImprimirCabecalhoResumoSindical(int tipo) {
  RepParam("R1", "Filial");
  RepParam("R2", "Imposto");
  RepParam("R3", "Sindicato");
  if (tipo == 1) {
    RepParam("R4", "Capital Empresa");
    RepParam("R5", "Capital Filial");
    RepParam("R6", "Base Contribuição");
  } else {
    RepParam("R4", "N° Contribuem");
    RepParam("R5", "N° Não Contribuem");
    RepParam("R6", "Total Remuneração");
  }
  RepParam("R7", "Vlr Contribuição");
  RepParam("R8", "Vencimento");
  RepPrintSection(33);
  ImprimirSecao11SeCouber();
}

void TkrolORRelacaoCalculo::AbrirCursorResumoSindicalDetalhado() {
  // The cursor is a member and stays open after printing, so the one from an earlier company is
  // released before a new one takes its place.
  Kutildb::DestruirSQL(FCurResumoSindicalDetalhado);
  // The values go by position, company and then calculation period, the order in which the
  // statement first names them. Swapping them would select other data without an error.
  FCurResumoSindicalDetalhado =
      Kutildb::ExecutarSQL(kSQLResumoSindicalDetalhado, rtl::VarArrayOf({FCodigoEmpresa, FCodigoPerCalculo}));
}

// Prints the lines already grouped and totalled by the query; nothing is added up here. Only
// report forms 2 and 3 get it, and the test comes first so that other forms do not run the query.
void TkrolORRelacaoCalculo::ImprimirResumoDescontosSindicais() {
  if (FTipoRel != 2 && FTipoRel != 3) return;
  AbrirCursorResumoSindicalDetalhado();
  auto& ds = *FCurResumoSindicalDetalhado;
  if (ds.IsEmpty()) return;
  // Placed after both tests, because once the page is ended something has to follow on the new
  // one.
  FinalizarPagina();
  ImprimirSubTitulo("Resumo Descontos Sindicais", true);
  // Clears all six parameters of section 38 before each line. A union's name line sets only R1 and
  // would otherwise repeat the figures of the line above it.
  auto limpar = [this] {
    for (const char* r : {"R1", "R2", "R3", "R4", "R5", "R6"}) RepParam(r, std::string());
  };
  limpar();
  RepParam("R1", "Sindicato / Tipo Contribuição");
  RepParam("R2", "Quant. Trabalhadores");
  // The base goes to R6 and the amount to R4, the same cells as in linha; R3 and R5 stay blank
  // throughout.
  RepParam("R6", "Base");
  RepParam("R4", "Valor");
  RepPrintSection(38);
  ImprimirSecao10SeCouber();
  std::string ultimo;
  // Prints a line with figures. It reads the current row of the cursor, so only the text of the
  // first column has to be passed.
  auto linha = [&](const std::string& r1) {
    limpar();
    RepParam("R1", r1);
    RepParam("R2", rtl::FormatFloat("0", ds.FieldByName("QTD_TRABALHADORES").AsFloat()));
    RepParam("R6", Valor(ds.FieldByName("BASE")));
    RepParam("R4", Valor(ds.FieldByName("VALOR")));
    RepPrintSection(38);
  };
  for (ds.First(); !ds.Eof(); ds.Next()) {
    // The grand total carries the union code 999999, which the sort places after lower codes, and
    // it belongs to no union, so it gets a separator but no name line.
    if (ds.FieldByName("TIPO_LINHA").AsInteger() == 3) {
      ImprimirSecao11SeCouber();
      linha(ds.FieldByName("DESCRICAO").AsString());
      continue;
    }
    const std::string nome = ds.FieldByName("NOMESIND").AsString();
    // The name starts with the union's code, so two unions that share a name still differ: "12 -
    // X" and "13 - X". The rows arrive sorted by code, so each union gets its name line once.
    if (nome != ultimo) {
      ultimo = nome;
      ImprimirSecao11SeCouber();
      limpar();
      RepParam("R1", nome);
      RepPrintSection(38);
    }
    // The indent sets the kinds of contribution, and the union's own total that follows them,
    // under the name line.
    linha("   " + ds.FieldByName("DESCRICAO").AsString());
  }
}
