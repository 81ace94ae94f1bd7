// The database layer against a real (embedded) Firebird database: each test
// process works on its own copy of the schema template.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TestDatabase.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"

using Kdmconexao_u::kDMConexao;
using Kutildb::ExecutarSQL;
using rtl::Variant;

namespace {

// Sends SQL through Kutildb and the shared connection, and checks what comes back: bound values,
// exact numbers, indexes, statement figures, messages and transaction limits. The fixture opens
// the test database before each test. Tests that insert rows for their queries hold a
// TestTransaction, whose rollback at the end of its scope lets the next test use the same codes
// again. The report run and save point tests drive the connection's transactions themselves, so
// they have to undo or delete their own rows.
class FirebirdTest : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(); }
};

}  // namespace

TEST_F(FirebirdTest, MarkersBindDistinctNamesInOrderOfFirstAppearance) {
  krwtest::TestTransaction t;
  t.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO"},
               {{1, "Salário", "P"}, {2, "Extra", "P"}, {901, "INSS", "D"}});
  // :pTipo appears twice (once in another case) and takes one value.
  auto ds = ExecutarSQL(
      "select CODIGOEVENTO from EVENTO where (TIPOEVENTO = :pTipo or CODIGOEVENTO = :pCod) "
      " and (:PTIPO = 'P' or CODIGOEVENTO > :pMin) order by CODIGOEVENTO",
      rtl::VarArrayOf({"D", 1, 0}));
  std::vector<int> got;
  for (; !ds->Eof(); ds->Next()) got.push_back(ds->FieldByName("codigoevento").AsInteger());
  // The array binds pTipo = D, pCod = 1 and pMin = 0. Event 901 matches by type and event 1 by
  // code, while 2 matches neither; both hits pass the second condition because their codes are
  // above 0.
  EXPECT_EQ(got, (std::vector<int>{1, 901}));

  // By name, case ignored.
  Kutildb::RefreshSQL(ds, Kutildb::TValoresNomeados{{"PMIN", 1}, {"pcod", 2}, {"ptipo", "X"}});
  // With pTipo = X no type matches, so only code 2 is left, and it passes because 2 > 1.
  EXPECT_EQ(ds->RecordCount(), 1);
  EXPECT_EQ(ds->FieldByName("CODIGOEVENTO").AsInteger(), 2);

  rtl::TParams params;
  params.CreateParam(rtl::ftString, "pTipo").SetValue("P");
  params.CreateParam(rtl::ftInteger, "pCod").SetValue("901");  // converted to the parameter's type
  params.CreateParam(rtl::ftInteger, "pMin").SetValue(0);
  Kutildb::RefreshSQL(ds, params);
  // Type P brings events 1 and 2, the code brings 901, and 'P' = 'P' makes the second condition
  // true for all three.
  EXPECT_EQ(ds->RecordCount(), 3);

  // Too few values, or a name that no marker has, must raise an error rather than leave a marker
  // unbound.
  EXPECT_THROW(ExecutarSQL("select 1 from RDB$DATABASE where 1 = :a and 2 = :b", 1), Db::EDatabaseError);
  EXPECT_THROW(ExecutarSQL("select 1 from RDB$DATABASE where 1 = :a", Kutildb::TValoresNomeados{{"b", 1}}),
               Db::EDatabaseError);
  // A single value for a single marker; nil for none.
  EXPECT_EQ(ExecutarSQL("select cast(:v as integer) + 1 from RDB$DATABASE", 41)->Fields(0).AsInteger(), 42);
  EXPECT_EQ(ExecutarSQL("select 7 from RDB$DATABASE", nullptr)->Fields(0).AsInteger(), 7);
}

TEST_F(FirebirdTest, OneStatementRunAgainBindsEachRunsValuesAsTheyAre) {
  // The same text (one prepared statement) with values of other kinds and
  // texts of other lengths from run to run, and back to a kind it had.
  const char* sql = "select cast(:v as varchar(20)) from RDB$DATABASE";
  // The order matters. Ten characters after three would be cut if the first length were kept, and
  // a number or a null between texts would go wrong if the previous kind were kept. The last "abc"
  // returns to a kind and length already used.
  const std::vector<std::pair<Variant, std::string>> casos{
      {Variant(7), "7"},          {Variant("abc"), "abc"},  {Variant("abcdefghij"), "abcdefghij"},
      {Variant::Null(), ""},      {Variant(2.5), "2.500000000000000"},    {Variant("x"), "x"},
      {Variant(int64_t{-3}), "-3"}, {Variant("abc"), "abc"}};
  for (const auto& [valor, texto] : casos) {
    auto ds = ExecutarSQL(sql, valor);
    EXPECT_EQ(ds->Fields(0).IsNull(), valor.IsNull()) << texto;
    EXPECT_EQ(ds->Fields(0).AsString(), texto);
  }
  krwtest::TestTransaction t;
  const char* inserir = "insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA, INSCRFEDERAL) values (:c, :n, :i)";
  Kutildb::ExecutarComando(inserir, rtl::VarArrayOf({901, "Ação Ltda", "12345678000199"}));
  Kutildb::ExecutarComando(inserir, rtl::VarArrayOf({902, "B", Variant::Null()}));
  // INSCRFEDERAL goes from 14 characters to null to a single one, so neither the null mark nor the
  // tail of an earlier value may carry over into this row.
  Kutildb::ExecutarComando(inserir, rtl::VarArrayOf({903, "Comércio de Peças", "1"}));
  auto ds = ExecutarSQL(
      "select CODIGOEMPRESA, NOMEEMPRESA, INSCRFEDERAL from EMPRESA where CODIGOEMPRESA > 900 order by 1");
  std::vector<std::string> linhas;
  for (; !ds->Eof(); ds->Next())
    linhas.push_back(ds->Fields(0).AsString() + "|" + ds->Fields(1).AsString() + "|" +
                     (ds->Fields(2).IsNull() ? "null" : ds->Fields(2).AsString()));
  EXPECT_EQ(linhas, (std::vector<std::string>{"901|Ação Ltda|12345678000199", "902|B|null", "903|Comércio de Peças|1"}));
}

TEST_F(FirebirdTest, NumericValuesStayExact) {
  krwtest::TestTransaction t;
  // In binary floating point 0.1 + 0.2 is not exactly 0.3, so the sums below come out right only
  // if the values stay decimal. The last value is passed as a double on purpose, to be stored as
  // -0.05 as well.
  t.InsertRows("CALCULOEVENTO",
               {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "CODIGOEVENTO", "VALOREVENTO"},
               {{1, 1, 1, 1, "0.1"}, {1, 1, 1, 2, "0.2"}, {1, 1, 2, 1, "1234567.89"}, {1, 1, 2, 2, -0.05}});
  auto ds = ExecutarSQL(
      "select CODIGOFUNCCONTR, sum(VALOREVENTO) TOTAL, cast(:x as numeric(18,2)) X from CALCULOEVENTO "
      "group by CODIGOFUNCCONTR order by CODIGOFUNCCONTR",
      Variant("1234567.89"));
  EXPECT_EQ(ds->FieldByName("TOTAL").DataType(), Db::ftFMTBcd);
  EXPECT_EQ(ds->FieldByName("TOTAL").AsString(), "0,3");
  // The scaled integer keeps the two decimals of the column, 0.30 as 30, although the text form
  // drops the trailing zero.
  EXPECT_EQ(ds->FieldByName("TOTAL").AsScaledInteger(), 30);
  EXPECT_EQ(ds->FieldByName("X").AsString(), "1234567,89");
  ds->Next();
  EXPECT_EQ(ds->FieldByName("TOTAL").AsString(), "1234567,84");
  EXPECT_DOUBLE_EQ(ds->FieldByName("TOTAL").AsFloat(), 1234567.84);
}

TEST_F(FirebirdTest, NullsDatesAndBlobs) {
  krwtest::TestTransaction t;
  // The length is given because the bytes contain a zero: without it the string would end after
  // the first four. AsBytes must later return all seven.
  std::string logo("\x89PNG\0\x01\xff", 7);
  t.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Ação Ltda"}, {"LOGOTIPOEMPRESA", logo}});
  t.Insert("EMPRESA", {{"CODIGOEMPRESA", 2}, {"NOMEEMPRESA", "B"}, {"INSCRFEDERAL", Variant::Null()}});
  t.Insert("MEMORIACALCULO", {{"CODIGOEMPRESA", 1}, {"CODIGOPERCALCULO", 1}, {"CODIGOFUNCCONTR", 1},
                              {"CODIGOEVENTO", 1}, {"SEQ", 1}, {"DESCFORMULA", std::string(300, 'f')}});
  // Day 45306, counted from 30 December 1899, is 15 January 2024. Only company 1 gets a contract,
  // so the left join yields a null DATAADM for company 2.
  t.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 1}, {"CODIGOFUNC", 1}, {"NOMEFUNC", "A"},
                            {"DATAADM", rtl::TDateTime(45306.0)}});
  auto ds = ExecutarSQL(
      "select E.CODIGOEMPRESA, E.NOMEEMPRESA, E.INSCRFEDERAL, E.LOGOTIPOEMPRESA, E.SIGLAESTADO, "
      "cast('Texto longo' as blob sub_type text) MEMO, F.DATAADM, "
      "cast(F.DATAADM as timestamp) + 0.5 TS from EMPRESA E left join FUNCCONTRATO F "
      "on F.CODIGOEMPRESA = E.CODIGOEMPRESA order by E.CODIGOEMPRESA");
  EXPECT_EQ(ds->FieldByName("NOMEEMPRESA").AsString(), "Ação Ltda");
  EXPECT_EQ(ds->FieldByName("LOGOTIPOEMPRESA").DataType(), Db::ftBlob);
  EXPECT_EQ(ds->FieldByName("LOGOTIPOEMPRESA").AsBytes(), logo);
  EXPECT_EQ(ds->FieldByName("MEMO").DataType(), Db::ftMemo);
  EXPECT_EQ(ds->FieldByName("MEMO").AsString(), "Texto longo");
  EXPECT_TRUE(ds->FieldByName("INSCRFEDERAL").IsNull());
  EXPECT_TRUE(ds->FieldByName("SIGLAESTADO").IsNull());
  EXPECT_EQ(ds->FieldByName("DATAADM").AsString(), "15/01/2024");
  EXPECT_DOUBLE_EQ(ds->FieldByName("TS").AsDateTime(), 45306.5);
  ds->Next();
  EXPECT_TRUE(ds->FieldByName("DATAADM").IsNull());
  EXPECT_TRUE(ds->FieldByName("LOGOTIPOEMPRESA").IsNull());
  // A date bound as a value compares with a DATE column.
  EXPECT_EQ(ExecutarSQL("select count(*) from FUNCCONTRATO where DATAADM = :d", rtl::TDateTime(45306.0))
                ->Fields(0).AsInteger(), 1);
  EXPECT_EQ(ExecutarSQL("select DESCFORMULA from MEMORIACALCULO")->Fields(0).AsString().size(), 300u);
}

TEST_F(FirebirdTest, ResultIsIndexedByTheOrderByAndRefreshKeepsFields) {
  krwtest::TestTransaction t;
  t.InsertRows("ESTAB", {"CODIGOEMPRESA", "CODIGOESTAB", "NOMEESTAB"},
               {{1, 1, "Matriz"}, {1, 2, "Filial"}, {2, 1, "Outra"}});
  auto ds = ExecutarSQL(
      "select CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB from ESTAB where CODIGOEMPRESA >= :e order by 1, CODIGOESTAB desc",
      1);
  // The ordinal 1 in the order by is resolved to its column name, and the desc is not part of the
  // names. The rows still come in descending order, so Filial (2) stands first, and FindKey has to
  // cope with that direction.
  EXPECT_EQ(ds->GetIndexFieldNames(), "CODIGOEMPRESA;CODIGOESTAB");
  EXPECT_EQ(ds->FieldByName("NOMEESTAB").AsString(), "Filial");
  EXPECT_TRUE(ds->FindKey({1, 1}));
  EXPECT_EQ(ds->FieldByName("NOMEESTAB").AsString(), "Matriz");
  // The pointer is taken before the refresh and used after it: code that holds on to a field may
  // go on reading through it once the rows have been replaced.
  Db::TField* nome = &ds->FieldByName("NOMEESTAB");
  Kutildb::RefreshSQL(ds, 2);
  EXPECT_EQ(&ds->FieldByName("NOMEESTAB"), nome);
  EXPECT_EQ(ds->RecordCount(), 1);
  EXPECT_EQ(nome->AsString(), "Outra");

  auto dm = Kutildb::GerarDBModelClientDataSet("", false, false, false, "", nullptr);
  dm->Prepare("select NOMEESTAB from ESTAB where CODIGOEMPRESA = :e order by NOMEESTAB");
  EXPECT_EQ(dm->Execute(1)->RecordCount(), 2);
  Db::TkClientDataSet* first = dm->Execute(1);
  // Since each Execute hands back the same dataset, a result still needed must be read before the
  // next call. Here the pointer obtained for company 1 shows the row of company 2 afterwards.
  EXPECT_EQ(dm->Execute(2), first);  // the module's one dataset, refreshed
  EXPECT_EQ(first->FieldByName("NOMEESTAB").AsString(), "Outra");
}

TEST_F(FirebirdTest, StatementFiguresCountEveryStatementItsTextsAndRows) {
  krwtest::TestTransaction t;
  t.InsertRows("ESTAB", {"CODIGOEMPRESA", "CODIGOESTAB", "NOMEESTAB"}, {{1, 1, "Matriz"}, {1, 2, "Filial"}});
  // Resets the figures after the inserts, which would otherwise be counted with the statements
  // below.
  Kdmconexao_u::ZerarEstatisticaComandos();
  const std::string sql = "select NOMEESTAB from ESTAB where CODIGOEMPRESA = :e order by NOMEESTAB";
  EXPECT_EQ(ExecutarSQL(sql, 1)->RecordCount(), 2);
  EXPECT_EQ(ExecutarSQL(sql, 2)->RecordCount(), 0);
  Kutildb::ExecutarComando("update ESTAB set NOMEESTAB = 'Sede' where CODIGOEMPRESA = 1 and CODIGOESTAB = 1");
  // A failed statement still counts: its time was spent.
  EXPECT_THROW(ExecutarSQL("select NADA from ESTAB"), Db::EDatabaseError);
  auto e = Kdmconexao_u::EstatisticaComandos();
  // Four runs: the select twice, the update and the failed select. The repeated text counts once,
  // which leaves three distinct ones. The two rows come from the first select alone; the row
  // changed by the update is not added.
  EXPECT_EQ(e.Comandos, 4);
  EXPECT_EQ(e.Distintos, 3);
  EXPECT_EQ(e.Linhas, 2);
  EXPECT_GT(e.Segundos, 0.0);
  // Per text: the select ran twice and returned its two rows once.
  const auto textos = Kdmconexao_u::ComandosMaisDemorados(10);
  ASSERT_EQ(textos.size(), 3u);
  // The times differ from run to run, so only the order, slowest first with ties allowed, can be
  // checked. For the same reason the select is then found by its text and not by its place.
  for (size_t i = 1; i < textos.size(); ++i) EXPECT_GE(textos[i - 1].Segundos, textos[i].Segundos);
  const auto select =
      std::find_if(textos.begin(), textos.end(), [](const auto& t) { return t.Sql.rfind("select NOMEESTAB", 0) == 0; });
  // Has to be an ASSERT: going on with the end iterator would dereference it in the next lines.
  ASSERT_NE(select, textos.end());
  EXPECT_EQ(select->Vezes, 2);
  EXPECT_EQ(select->Linhas, 2);
  EXPECT_EQ(Kdmconexao_u::ComandosMaisDemorados(1).size(), 1u);
  Kdmconexao_u::ZerarEstatisticaComandos();
  e = Kdmconexao_u::EstatisticaComandos();
  EXPECT_EQ(e.Comandos + e.Distintos + e.Linhas, 0);
  EXPECT_EQ(e.Segundos, 0.0);
  ExecutarSQL(sql, 1);
  EXPECT_EQ(Kdmconexao_u::EstatisticaComandos().Distintos, 1);  // the texts are forgotten too
}

TEST_F(FirebirdTest, EscapeClausesRunInsideExecutarSQL) {
  krwtest::TestTransaction t;
  // DATAAFAST is 15/01/2024. The null DIASLICMEDICA is there for the IFNULL escape, which has to
  // turn it into 0 days.
  t.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 1}, {"DATAAFAST", rtl::TDateTime(45306.0)},
                           {"CODIGOSIT", 3}, {"DIASLICMEDICA", Variant::Null()}});
  auto ds = ExecutarSQL(
      "select {TIMESTAMPADD(DAY, - {EXTRACT(DAY, A.DATAAFAST)} + 1, A.DATAAFAST)} INICIO, "
      "({TIMESTAMPADD('DAY', {IFNULL(A.DiasLicMedica, 0)} , (A.DataAfast))}) FIM, "
      "{TIMESTAMPADD(MONTH, (2 * 12), A.DATAAFAST)} DOISANOS, "
      "{TIMESTAMPADD('DAY', (-(cast(({EXTRACT(DAY, A.DATAAFAST)}) as Integer)) + 1), (A.DATAAFAST))} DIA1 "
      "from AFASTAMENTO A");
  // The inner EXTRACT is expanded inside the outer TIMESTAMPADD: -15 + 1 = -14 days from the 15th
  // gives the 1st. DIA1 reaches the same day with a quoted unit, a cast and extra parentheses.
  EXPECT_EQ(ds->FieldByName("INICIO").AsString(), "01/01/2024");
  EXPECT_EQ(ds->FieldByName("FIM").AsString(), "15/01/2024");
  // The amount may be an expression: 2 * 12 = 24 months.
  EXPECT_EQ(ds->FieldByName("DOISANOS").AsString(), "15/01/2026");
  EXPECT_EQ(ds->FieldByName("DIA1").AsString(), "01/01/2024");
  // PegarSQL's Firebird text runs as well.
  EXPECT_EQ(ExecutarSQL(Kutildb::PegarSQL("select {extract(year, DATAAFAST)} from AFASTAMENTO", 0))
                ->Fields(0).AsInteger(), 2024);
}

TEST_F(FirebirdTest, ClearErrorsNamingWhatFailed) {
  try {
    ExecutarSQL("select CODIGOEMPRESA fromm EMPRESA");
    ADD_FAILURE();
  } catch (const Db::EDatabaseError& e) {
    // What the statement was for, never its text.
    EXPECT_EQ(e.Message().find("select CODIGOEMPRESA"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("(comando do banco de dados)"), std::string::npos) << e.Message();
  }
  try {
    ExecutarSQL("select NAOEXISTE from EMPRESA");
    ADD_FAILURE();
  } catch (const Db::EDatabaseError& e) {
    // The name of the unknown column must still reach the message, even though the statement text
    // is kept out of it.
    EXPECT_NE(e.Message().find("NAOEXISTE"), std::string::npos) << e.Message();
  }

  Kdmconexao_u::TkDMConexao other;  // a second module, so the test's stays open
  Kdmconexao_u::TConfiguracaoConexao cfg;
  cfg.Database = "/nonexistent/dir/payroll.fdb";
  try {
    other.Conectar(cfg);
    ADD_FAILURE();
  } catch (const Db::EDatabaseError& e) {
    EXPECT_NE(e.Message().find("/nonexistent/dir/payroll.fdb"), std::string::npos) << e.Message();
  }
  // The ending .invalid is reserved and never resolves, so this attempt fails at the host, whereas
  // the one before fails at the local path.
  cfg.Database = "no-such-host.invalid:/data/payroll.fdb";
  try {
    other.Conectar(cfg);
    ADD_FAILURE();
  } catch (const Db::EDatabaseError& e) {
    EXPECT_NE(e.Message().find("no-such-host.invalid:/data/payroll.fdb"), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(other.Conectado());
}

TEST_F(FirebirdTest, AReportRunCannotChangeData) {
  {
    // Statements that run without a transaction of their own are read-only while this object
    // lives. The inner block ends it before the final count.
    Kdmconexao_u::TkLeituraRelatorio run;
    try {
      Kutildb::ExecutarComando("insert into TIPOCONTRATO (CODIGOTIPOCONTR, DESCRTIPOCONTR) values (1, 'x')");
      ADD_FAILURE();
    } catch (const Db::EDatabaseError& e) {
      EXPECT_NE(e.Message().find("somente leitura"), std::string::npos) << e.Message();
    }
    // A simulation inside the run writes in its own transaction and rolls back.
    kDMConexao().StartTransaction(1, false, false);
    // The same insert that was refused above goes through now, because an explicit write
    // transaction is open.
    Kutildb::ExecutarComando("insert into TIPOCONTRATO (CODIGOTIPOCONTR, DESCRTIPOCONTR) values (1, 'x')");
    EXPECT_EQ(ExecutarSQL("select count(*) from TIPOCONTRATO")->Fields(0).AsInteger(), 1);
    kDMConexao().RollBack(1);
  }
  EXPECT_EQ(ExecutarSQL("select count(*) from TIPOCONTRATO")->Fields(0).AsInteger(), 0);
}

TEST_F(FirebirdTest, NestedTransactionsAreSavePoints) {
  auto count = [] { return ExecutarSQL("select count(*) from SINDICATO")->Fields(0).AsInteger(); };
  // No TestTransaction here: its outer level would still count in InTransaction and in what
  // CommitAll ends.
  kDMConexao().StartTransaction();
  Kutildb::ExecutarComando("insert into SINDICATO (CODIGOSIND, NOMESIND) values (1, 'A')");
  kDMConexao().StartTransaction();
  Kutildb::ExecutarComando("insert into SINDICATO (CODIGOSIND, NOMESIND) values (2, 'B')");
  // Undoes only the inner level, so B goes and A stays.
  kDMConexao().RollBack();
  EXPECT_EQ(count(), 1);
  kDMConexao().StartTransaction();
  Kutildb::ExecutarComando("insert into SINDICATO (CODIGOSIND, NOMESIND) values (3, 'C')");
  // Ends both open levels at once, keeping A and C. With nothing left open, the Commit further
  // down has to throw.
  kDMConexao().CommitAll();
  EXPECT_FALSE(kDMConexao().InTransaction());
  EXPECT_EQ(count(), 2);
  EXPECT_THROW(kDMConexao().Commit(), Db::EDatabaseError);
  // The two rows were really committed, so no rollback removes them; they would stay in this
  // process's copy for later tests.
  Kutildb::ExecutarComando("delete from SINDICATO");
  EXPECT_EQ(count(), 0);
}

TEST_F(FirebirdTest, CompanyGroupsAndSingleValueLookups) {
  krwtest::TestTransaction t;
  // Group 1 is inserted out of order, and the list has to come back sorted. The filter 2..5 then
  // leaves only 3 of its companies, while group 0 takes the given codes as they are, though
  // company 2 belongs to no group.
  t.InsertRows("GRUPOEMPRESA", {"CODIGOGRUPOPROC", "CODIGOEMPRESAPROC"}, {{1, 3}, {1, 1}, {1, 7}, {2, 9}});
  t.InsertRows("CFGEMPRESAROL", {"CODIGOEMPRESA", "UTILFUNCAO"}, {{1, 1}, {2, 0}});
  using Kutildb::EmpresasGrupoCalculo;
  EXPECT_EQ(EmpresasGrupoCalculo(1, "", true), "1;3;7");
  EXPECT_EQ(EmpresasGrupoCalculo(1, " 2..5 ", true), "3");
  EXPECT_EQ(EmpresasGrupoCalculo(0, " 1;2 ", true), "1;2");
  EXPECT_EQ(EmpresasGrupoCalculo(1, "8", true), "-1");  // selects no company
  // The filter may hold only codes and ranges; other text raises an error instead of becoming part
  // of a condition.
  EXPECT_THROW(EmpresasGrupoCalculo(1, "1) or (1=1", true), rtl::Exception);

  auto& sql = Kutildb::kDMSQLDataSet();
  EXPECT_TRUE(sql.PegarValorCampo("CFGEMPRESAROL", "UTILFUNCAO", "CODIGOEMPRESA = 1").AsBoolean());
  // A missing row gives null, which callers can tell apart from the stored 0 read in the next
  // check.
  EXPECT_TRUE(sql.PegarValorCampo("CFGEMPRESAROL", "UTILFUNCAO", "CODIGOEMPRESA = 5").IsNull());
  EXPECT_EQ(sql.PegarValorCampo("CFGEMPRESAROL", "UTILFUNCAO", "CODIGOEMPRESA = :e", 2).AsInteger(), 0);
  EXPECT_TRUE(sql.PegarTemRegistro("GRUPOEMPRESA", "CODIGOEMPRESAPROC", "CODIGOGRUPOPROC = 2"));
  EXPECT_FALSE(sql.PegarTemRegistro("GRUPOEMPRESA", "CODIGOEMPRESAPROC", "CODIGOGRUPOPROC = 3"));
  EXPECT_THROW(sql.PegarValorCampo("CFGEMPRESAROL", "UTILFUNCAO", "1=1 union select 1 from rdb$database"),
               rtl::Exception);
  EXPECT_THROW(sql.PegarValorCampo("CFGEMPRESAROL; drop table X", "UTILFUNCAO", ""), rtl::Exception);
}
