// The client dataset on small in-memory tables.
#include <gtest/gtest.h>

#include <functional>

#include "db/CargaCDS.h"
#include "db/DadosCDS.h"
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "rtl/ConversaoTexto.h"
#include "rtl/SysUtils.h"

using Db::TkClientDataSet;
using rtl::Variant;

namespace {

// (EMP, FUNC, NOME, VALOR) in an order that no index gives.
std::unique_ptr<TkClientDataSet> Sample() {
  auto ds = std::make_unique<TkClientDataSet>();
  ds->FieldDefs().Add("EMP", Db::ftInteger);
  ds->FieldDefs().Add("FUNC", Db::ftInteger);
  ds->FieldDefs().Add("NOME", Db::ftString, 40);
  ds->FieldDefs().Add("VALOR", Db::ftBCD, 2);
  ds->CreateDataSet();
  struct Row {
    int emp, func;
    const char* nome;
    const char* valor;
  } rows[] = {{2, 1, "Rita", "10,10"},  {1, 3, "Caio", "0,1"},  {1, 1, "Ana", "0,2"},
              {2, 2, "Bia", "1234567,89"}, {1, 2, "Duda", "5"}};
  for (const auto& r : rows) ds->AppendRecord({r.emp, r.func, r.nome, r.valor});
  ds->AppendRecord({3, Variant::Null(), "Sem contrato", Variant::Null()});
  ds->First();
  return ds;
}

std::string Walk(TkClientDataSet& ds) {
  std::string s;
  for (ds.First(); !ds.Eof(); ds.Next()) s += ds.FieldByName("nome").AsString() + ",";
  return s;
}

}  // namespace

TEST(ClientDataSet, EofAndBofDoNotMovePastTheEnds) {
  auto ds = Sample();
  EXPECT_TRUE(ds->Bof());
  EXPECT_FALSE(ds->Eof());
  ds->Prior();  // at the first row: stays, Bof
  EXPECT_EQ(ds->RecNo(), 1);
  EXPECT_TRUE(ds->Bof());
  ds->Last();
  EXPECT_TRUE(ds->Eof());
  ds->First();
  ds->SetRecNo(6);
  EXPECT_FALSE(ds->Eof());
  ds->Next();  // on the last row: Eof without moving
  EXPECT_TRUE(ds->Eof());
  EXPECT_EQ(ds->RecNo(), 6);
  EXPECT_EQ(ds->FieldByName("NOME").AsString(), "Sem contrato");
  ds->Prior();
  EXPECT_FALSE(ds->Eof());
  EXPECT_EQ(ds->RecNo(), 5);

  TkClientDataSet empty;
  empty.FieldDefs().Add("A", Db::ftInteger);
  empty.CreateDataSet();
  EXPECT_TRUE(empty.Eof() && empty.Bof() && empty.IsEmpty());
  EXPECT_EQ(empty.RecNo(), 0);
  EXPECT_TRUE(empty.FieldByName("A").IsNull());
}

// Names found before are remembered by their text: a buffer that now holds
// another name, or a cursor whose columns were made again, finds the field
// of that name now.
TEST(ClientDataSet, ANameFoundAgainIsTheFieldOfThatNameNow) {
  auto ds = Sample();
  std::string nome = "FUNC";
  EXPECT_EQ(&ds->FieldByName(nome), &ds->Fields(1));
  nome.replace(0, 4, "NOME");  // same buffer, same length, another column
  EXPECT_EQ(&ds->FieldByName(nome), &ds->Fields(2));
  nome.replace(0, 4, "XPTO");
  EXPECT_EQ(ds->FindField(nome), nullptr);

  TkClientDataSet cursor;
  cursor.CloneCursor(*ds, false, false);
  EXPECT_EQ(&cursor.FieldByName("NOME"), &cursor.Fields(2));
  TkClientDataSet outra;
  outra.FieldDefs().Add("NOME", Db::ftString, 10);
  outra.FieldDefs().Add("EMP", Db::ftInteger);
  outra.CreateDataSet();
  outra.AppendRecord({"Zoe", 9});
  cursor.CloneCursor(outra, true, false);
  cursor.First();
  EXPECT_EQ(&cursor.FieldByName("NOME"), &cursor.Fields(0));
  EXPECT_EQ(cursor.FieldByName("NOME").AsString(), "Zoe");
  EXPECT_EQ(cursor.FindField("FUNC"), nullptr);
}

TEST(ClientDataSet, FieldsByNameCaseIgnoredAndExactNumerics) {
  auto ds = Sample();
  EXPECT_EQ(ds->FindField("nomesocial"), nullptr);
  EXPECT_THROW(ds->FieldByName("NOMESOCIAL"), Db::EDatabaseError);
  EXPECT_EQ(&ds->FieldByName("Valor"), &ds->Fields(3));
  ds->SetRecNo(4);
  EXPECT_EQ(ds->FieldByName("VALOR").AsString(), "1234567,89");
  EXPECT_EQ(ds->FieldByName("VALOR").AsScaledInteger(), 123456789);
  EXPECT_DOUBLE_EQ(ds->FieldByName("VALOR").AsFloat(), 1234567.89);
  ds->SetRecNo(6);
  EXPECT_TRUE(ds->FieldByName("VALOR").IsNull());
  EXPECT_TRUE(ds->FieldByName("VALOR").AsVariant().IsNull());
  EXPECT_EQ(ds->FieldByName("FUNC").AsInteger(), 0);
}

// A stored text read as a number, date or Boolean that does not convert
// names the field it was read from.
TEST(ClientDataSet, AFieldThatDoesNotConvertNamesItself) {
  auto ds = Sample();
  const struct {
    const char* como;
    std::function<void(Db::TField&)> ler;
    std::string mensagem;
  } casos[] = {
      {"inteiro", [](Db::TField& f) { (void)f.AsInteger(); }, "Campo NOME: 'Rita' não é um número inteiro válido."},
      {"número", [](Db::TField& f) { (void)f.AsFloat(); }, "Campo NOME: 'Rita' não é um número válido."},
      {"data", [](Db::TField& f) { (void)f.AsDateTime(); }, "Campo NOME: 'Rita' não é uma data e hora válidas."},
      {"lógico", [](Db::TField& f) { (void)f.AsBoolean(); },
       "Campo NOME: 'Rita' não é um valor lógico válido (True ou False)."},
  };
  for (const auto& c : casos) {
    try {
      c.ler(ds->FieldByName("nome"));
      ADD_FAILURE() << c.como;
    } catch (const rtl::EConversaoTexto& e) {
      EXPECT_EQ(e.Campo(), "NOME") << c.como;
      EXPECT_EQ(e.Message(), c.mensagem) << c.como;
    }
  }
}

TEST(ClientDataSet, IndexFindKeyAndRange) {
  auto ds = Sample();
  ds->SetIndexFieldNames(" emp ; FUNC ");
  EXPECT_EQ(ds->GetIndexFieldNames(), "EMP;FUNC");
  EXPECT_EQ(Walk(*ds), "Ana,Duda,Caio,Rita,Bia,Sem contrato,");

  struct Case {
    std::vector<Variant> key;
    bool found;
    const char* nome;
  } cases[] = {
      {{1, 2}, true, "Duda"},
      {{2}, true, "Rita"},  // prefix of the index: the first match
      {{3, Variant::Null()}, true, "Sem contrato"},  // null matches null
      {{1, 9}, false, nullptr},
  };
  for (const auto& c : cases) {
    ds->First();
    ds->Next();  // on "Duda"; a miss must leave the cursor there
    EXPECT_EQ(ds->FindKey(c.key), c.found);
    EXPECT_EQ(ds->FieldByName("NOME").AsString(), c.found ? c.nome : "Duda");
  }
  EXPECT_THROW(ds->FindKey({1, 2, 3}), Db::EDatabaseError);

  ds->SetRange({1}, {1});
  EXPECT_EQ(ds->RecordCount(), 3);
  EXPECT_EQ(Walk(*ds), "Ana,Duda,Caio,");
  ds->SetRecNo(2);  // record numbers count within the range
  EXPECT_EQ(ds->FieldByName("NOME").AsString(), "Duda");
  EXPECT_EQ(ds->RecNo(), 2);
  ds->SetRange({2, 2}, {3});
  EXPECT_EQ(Walk(*ds), "Bia,Sem contrato,");
  ds->SetRange({9}, {9});
  EXPECT_TRUE(ds->IsEmpty());
  EXPECT_TRUE(ds->Eof());
  ds->CancelRange();
  EXPECT_EQ(ds->RecordCount(), 6);
}

// A descending column of the index (from an ORDER BY ... DESC) turns the
// key search around: ranges and look-ups on it still find their rows, with
// integer, scaled and text keys alike.
TEST(ClientDataSet, RangeAndFindKeyOnADescendingIndex) {
  auto rows = Sample();
  TkClientDataSet ds;
  ds.CarregarDados(rows->Dados(), "SELECT * FROM T ORDER BY EMP DESC, FUNC");
  EXPECT_EQ(Walk(ds), "Sem contrato,Rita,Bia,Ana,Duda,Caio,");
  ds.SetRange({2}, {1});
  EXPECT_EQ(Walk(ds), "Rita,Bia,Ana,Duda,Caio,");
  ds.SetRange({1, 2}, {1, 3});
  EXPECT_EQ(Walk(ds), "Duda,Caio,");
  ds.CancelRange();
  EXPECT_TRUE(ds.FindKey({2, 2}));
  EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Bia");
  EXPECT_FALSE(ds.FindKey({1, 4}));

  TkClientDataSet porValor;
  porValor.CarregarDados(rows->Dados(), "SELECT * FROM T ORDER BY VALOR DESC");
  porValor.SetRange({Variant(10.1)}, {Variant(0.2)});
  EXPECT_EQ(Walk(porValor), "Rita,Duda,Ana,");
  TkClientDataSet porNome;
  porNome.CarregarDados(rows->Dados(), "SELECT * FROM T ORDER BY NOME DESC");
  EXPECT_TRUE(porNome.FindKey({"Caio"}));
  EXPECT_EQ(porNome.FieldByName("EMP").AsInteger(), 1);
}

// The cursor keeps its row across changes of index and range, also among rows
// sharing a key and on a null key.
TEST(ClientDataSet, CurrentRowSurvivesIndexAndRangeChanges) {
  auto ds = Sample();
  for (const char* nome : {"Ana", "Duda", "Caio", "Rita", "Bia", "Sem contrato"}) {
    ds->SetIndexFieldNames("NOME");
    ASSERT_TRUE(ds->Locate("NOME", std::string(nome)));
    for (const char* indice : {"EMP", "FUNC", "EMP;FUNC", "VALOR"}) {
      ds->SetIndexFieldNames(indice);
      EXPECT_EQ(ds->FieldByName("NOME").AsString(), nome) << indice;
    }
    ds->SetIndexFieldNames("EMP");
    const Variant emp = ds->FieldByName("EMP").AsVariant();
    ds->SetRange({emp}, {emp});
    ASSERT_TRUE(ds->Locate("NOME", std::string(nome)));
    ds->CancelRange();
    EXPECT_EQ(ds->FieldByName("NOME").AsString(), nome);
    EXPECT_EQ(ds->RecordCount(), 6);
  }
}

TEST(ClientDataSet, KeyBufferAndApproximateSearch) {
  auto ds = Sample();
  ds->SetIndexFieldNames("EMP;FUNC");
  ds->SetKey();
  ds->FieldByName("EMP").SetAsInteger(2);
  ds->FieldByName("FUNC").SetAsInteger(2);
  EXPECT_TRUE(ds->GotoKey());
  EXPECT_EQ(ds->FieldByName("NOME").AsString(), "Bia");

  ds->EditKey();
  ds->FieldByName("EMP").SetAsInteger(1);
  ds->SetKeyFieldCount(1);
  EXPECT_TRUE(ds->GotoKey());
  EXPECT_EQ(ds->FieldByName("NOME").AsString(), "Ana");
  EXPECT_THROW((ds->SetKey(), ds->FieldByName("NOME").SetAsString("x")), Db::EDatabaseError);
  ds->Cancel();
  ds->SetKeyFieldCount(-1);

  // (1, 5) is not there: kind 1 goes to the next key, kind 3 to the previous.
  ds->SetKey();
  ds->FieldByName("EMP").SetAsInteger(1);
  ds->FieldByName("FUNC").SetAsInteger(5);
  EXPECT_TRUE(ds->GotoKeyAproximado(1));
  EXPECT_EQ(ds->FieldByName("NOME").AsString(), "Rita");
  ds->EditKey();
  EXPECT_TRUE(ds->GotoKeyAproximado(3));
  EXPECT_EQ(ds->FieldByName("NOME").AsString(), "Caio");
  ds->SetKey();
  ds->FieldByName("EMP").SetAsInteger(0);
  EXPECT_FALSE(ds->GotoKeyAproximado(3));
}

TEST(ClientDataSet, LocateOnSeveralFields) {
  auto ds = Sample();
  EXPECT_TRUE(ds->Locate("EMP;FUNC", rtl::VarArrayOf({2, 2})));
  EXPECT_EQ(ds->FieldByName("NOME").AsString(), "Bia");
  EXPECT_TRUE(ds->Locate("nome", "cai", Db::loCaseInsensitive | Db::loPartialKey));
  EXPECT_EQ(ds->FieldByName("EMP").AsInteger(), 1);
  EXPECT_FALSE(ds->Locate("nome", "cai"));
  EXPECT_EQ(ds->FieldByName("NOME").AsString(), "Caio");
  EXPECT_TRUE(ds->Locate("VALOR", 0.1));
  EXPECT_EQ(ds->FieldByName("NOME").AsString(), "Caio");
  EXPECT_THROW(ds->Locate("EMP;FUNC", 1), Db::EDatabaseError);
}

TEST(ClientDataSet, FilterExpressions) {
  auto ds = Sample();
  struct Case {
    const char* filter;
    const char* nomes;
  } cases[] = {
      {"EMP = 1", "Caio,Ana,Duda,"},
      {" EMP = 1 and FUNC = 2 ", "Duda,"},
      {"(FUNC is null) or (VALOR > 1000)", "Bia,Sem contrato,"},
      {"FUNC is not null and not (EMP <> 2)", "Rita,Bia,"},
      {"NOME = 'Ana' OR NOME >= 'S'", "Ana,Sem contrato,"},
      {"VALOR = 0.1", "Caio,"},
      {"FUNC <> 1", "Caio,Bia,Duda,"},  // null is not different from 1
  };
  for (const auto& c : cases) {
    ds->SetFilter(c.filter);
    ds->SetFiltered(true);
    EXPECT_EQ(Walk(*ds), c.nomes) << c.filter;
    EXPECT_EQ(ds->RecordCount(), static_cast<int>(std::count(c.nomes, c.nomes + strlen(c.nomes), ',')));
  }
  ds->SetFiltered(false);
  EXPECT_EQ(ds->RecordCount(), 6);
  for (const char* bad : {"EMP = ", "NOPE = 1", "EMP = 'x", "(EMP = 1", "EMP ~ 1"})
    EXPECT_THROW(ds->SetFilter(bad), Db::EDatabaseError) << bad;
}

TEST(ClientDataSet, FilterOnDatesTakesTheTextsOfFilterLiterals) {
  TkClientDataSet ds;
  ds.FieldDefs().Add("DATADEM", Db::ftDate);
  ds.CreateDataSet();
  ds.AppendRecord({Variant::Null()});
  ds.AppendRecord({rtl::TDateTime(45306.0)});  // 15/01/2024
  ds.AppendRecord({rtl::TDateTime(45337.0)});  // 15/02/2024
  ds.SetFilter("(DataDem is null) or (DataDem > '31/01/2024')");
  ds.SetFiltered(true);
  EXPECT_EQ(ds.RecordCount(), 2);
  ds.SetFilter("DataDem = '2024-01-15'");
  EXPECT_EQ(ds.RecordCount(), 1);
}

// A bookmark is found wherever the cursor stands: beside it (the look-ahead
// and return of a walk), far from it, at Eof; a row the filter leaves out is
// no place to go.
TEST(ClientDataSet, BookmarksNearAndFarFromTheCursor) {
  TkClientDataSet ds;
  ds.FieldDefs().Add("N", Db::ftInteger);
  ds.CreateDataSet();
  for (int i = 0; i < 100; ++i) ds.AppendRecord({i});
  ds.SetIndexFieldNames("N");
  ds.First();
  const auto primeira = ds.GetBookmark();
  for (int i = 0; i < 50; ++i) ds.Next();
  const auto meio = ds.GetBookmark();
  ds.Next();
  ASSERT_TRUE(ds.BookmarkValid(meio));
  ds.GotoBookmark(meio);
  EXPECT_EQ(ds.FieldByName("N").AsInteger(), 50);
  while (!ds.Eof()) ds.Next();
  ds.GotoBookmark(primeira);
  EXPECT_EQ(ds.FieldByName("N").AsInteger(), 0);
  ds.Last();
  const auto ultima = ds.GetBookmark();
  ds.First();
  ds.GotoBookmark(ultima);
  EXPECT_EQ(ds.FieldByName("N").AsInteger(), 99);
  ds.SetFilter("N >= 60");
  ds.SetFiltered(true);
  ds.First();
  EXPECT_FALSE(ds.BookmarkValid(meio));
  EXPECT_ANY_THROW(ds.GotoBookmark(meio));
  EXPECT_TRUE(ds.BookmarkValid(ultima));
}

TEST(ClientDataSet, SavePointAndBookmarkReturnToTheRow) {
  auto ds = Sample();
  ds->SetIndexFieldNames("NOME");
  ds->Locate("NOME", "Caio");
  ds->SetSavePoint();
  auto bm = ds->GetBookmark();
  while (!ds->Eof()) ds->Next();
  ds->RestoreSavePoint();
  EXPECT_EQ(ds->FieldByName("NOME").AsString(), "Caio");
  EXPECT_FALSE(ds->Eof());
  ds->SetIndexFieldNames("EMP;FUNC");  // the row survives a change of index
  EXPECT_EQ(ds->FieldByName("NOME").AsString(), "Caio");
  ds->First();
  ds->GotoBookmark(bm);
  EXPECT_EQ(ds->FieldByName("NOME").AsString(), "Caio");
  ds->Last();
  ds->Next();
  ds->SetSavePoint();  // at Eof
  ds->First();
  ds->RestoreSavePoint();
  EXPECT_TRUE(ds->Eof());
}

TEST(ClientDataSet, ClonesKeepTheirOwnIndexAndRangeAndOutliveTheOwner) {
  auto owner = Sample();
  owner->SetIndexFieldNames("EMP;FUNC");
  owner->SetRange({1}, {1});
  auto same = Kutildb::CloneCDS(*owner);          // takes the owner's settings
  auto fresh = Kutildb::CloneCDS(*owner, true);   // starts without them
  EXPECT_EQ(same->RecordCount(), 3);
  EXPECT_EQ(fresh->RecordCount(), 6);
  EXPECT_EQ(fresh->GetIndexFieldNames(), "");
  fresh->SetIndexFieldNames("NOME");
  EXPECT_EQ(owner->GetIndexFieldNames(), "EMP;FUNC");
  owner.reset();
  EXPECT_EQ(Walk(*fresh), "Ana,Bia,Caio,Duda,Rita,Sem contrato,");
  same->SetRange({2}, {2});
  EXPECT_EQ(Walk(*same), "Rita,Bia,");
}

TEST(ClientDataSet, EditingInMemoryTables) {
  auto ds = Sample();
  ds->MergeChangeLog();
  ds->SetIndexFieldNames("NOME");
  ds->Append();
  ds->FieldByName("NOME").SetAsString("Beto");
  ds->FieldByName("EMP").SetAsInteger(4);
  ds->FieldByName("VALOR").SetAsString("0,30");
  ds->Post();  // lands at its index position and stays current
  EXPECT_EQ(ds->FieldByName("NOME").AsString(), "Beto");
  EXPECT_EQ(ds->RecNo(), 2);
  EXPECT_EQ(ds->FieldByName("VALOR").AsString(), "0,3");

  ds->Edit();
  ds->FieldByName("NOME").SetAsString("Zeca");
  ds->Post();
  EXPECT_EQ(ds->RecNo(), 7);
  ds->Delete();
  EXPECT_EQ(ds->RecordCount(), 6);
  EXPECT_THROW((ds->Edit(), ds->FieldByName("EMP").SetAsString("abc"), ds->Post()), Db::EDatabaseError);
  ds->Cancel();
  EXPECT_EQ(ds->ChangeCount(), 3);
  ds->CancelUpdates();  // back to the rows as merged
  EXPECT_EQ(ds->RecordCount(), 6);
  EXPECT_FALSE(ds->Locate("NOME", "Beto"));

  // InsertRecord goes before the current row in the natural order.
  ds->SetIndexFieldNames("");
  ds->SetRecNo(2);
  ds->InsertRecord({9, 9, "Inserida"});
  EXPECT_EQ(Walk(*ds), "Rita,Inserida,Caio,Ana,Bia,Duda,Sem contrato,");
}

namespace {
struct TMapPessoa : Db::TkMapeamento {
  Db::TField* Nome = nullptr;
  Db::TField* Emp = nullptr;
  Db::TField* Social = nullptr;
  void Mapear(Db::TkMapeador& m) override { m("NOME", Nome)("emp", Emp).Opcional("NOMESOCIAL", Social); }
};
struct TMapErrado : Db::TkMapeamento {
  Db::TField* X = nullptr;
  void Mapear(Db::TkMapeador& m) override { m("NAOEXISTE", X); }
};
}  // namespace

TEST(ClientDataSet, MappingCacheBindsOncePerClass) {
  auto ds = Sample();
  TMapPessoa& a = ds->PegarMapeamento<TMapPessoa>();
  TMapPessoa& b = ds->PegarMapeamento<TMapPessoa>();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.Social, nullptr);
  ds->SetRecNo(3);
  EXPECT_EQ(a.Nome->AsString(), "Ana");
  EXPECT_EQ(a.Emp->AsInteger(), 1);
  EXPECT_THROW(ds->PegarMapeamento<TMapErrado>(), Db::EDatabaseError);

  TMapPessoa own;
  Db::FieldMapper().MapearFields(*ds, own);
  EXPECT_EQ(own.Nome, a.Nome);
}

// Reports resolve a field once and read it on every row: the held field must
// follow whatever the cursor does afterwards.
TEST(ClientDataSet, HeldFieldsFollowTheCursorThroughEveryChange) {
  auto ds = Sample();
  Db::TField& nome = ds->FieldByName("NOME");
  Db::TField& emp = ds->FieldByName("EMP");
  TMapPessoa& mapa = ds->PegarMapeamento<TMapPessoa>();
  auto lidos = [&] {
    std::string s;
    for (ds->First(); !ds->Eof(); ds->Next()) s += nome.AsString() + ",";
    return s;
  };
  ds->SetIndexFieldNames("NOME");
  EXPECT_EQ(lidos(), "Ana,Bia,Caio,Duda,Rita,Sem contrato,");
  ds->SetIndexFieldNames("EMP;FUNC");
  ds->SetRange({2}, {2});
  EXPECT_EQ(lidos(), "Rita,Bia,");
  ds->CancelRange();
  ds->SetFilter("EMP = 1");
  ds->SetFiltered(true);
  EXPECT_EQ(lidos(), "Ana,Duda,Caio,");
  ds->SetFiltered(false);
  ASSERT_TRUE(ds->FindKey({2, 2}));
  EXPECT_EQ(emp.AsInteger(), 2);
  EXPECT_EQ(mapa.Nome->AsString(), "Bia");

  // A clone reads through fields of its own; the source's keep their row.
  {
    TkClientDataSet clone;
    clone.CloneCursor(*ds, false);
    clone.Last();
    EXPECT_EQ(clone.FieldByName("NOME").AsString(), "Sem contrato");
    EXPECT_NE(&clone.FieldByName("NOME"), &nome);
  }
  EXPECT_EQ(nome.AsString(), "Bia");

  // Cloned onto rows of the same columns, the dataset keeps its fields and
  // mappings, now reading the new rows.
  auto outro = Sample();
  outro->SetIndexFieldNames("NOME");
  ds->CloneCursor(*outro, false);
  EXPECT_EQ(&ds->FieldByName("NOME"), &nome);
  EXPECT_EQ(&ds->PegarMapeamento<TMapPessoa>(), &mapa);
  ds->First();
  EXPECT_EQ(nome.AsString(), "Ana");
  ds->Edit();
  nome.SetAsString("Aninha");
  ds->Post();
  EXPECT_EQ(mapa.Nome->AsString(), "Aninha");
}

// Rows appended one by one under an index take their index places, equal keys
// in the order they came, exactly as a cursor that sorts the whole table.
TEST(ClientDataSet, AppendsUnderAnIndexKeepItsOrder) {
  TkClientDataSet ds;
  ds.FieldDefs().Add("EMP", Db::ftInteger);
  ds.FieldDefs().Add("NOME", Db::ftString, 10);
  ds.CreateDataSet();
  ds.SetIndexFieldNames("EMP");
  const std::pair<int, const char*> rows[] = {{3, "a"}, {1, "b"}, {2, "c"}, {1, "d"}, {3, "e"}};
  for (const auto& [emp, nome] : rows) {
    ds.AppendRecord({emp, nome});
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), nome);  // the posted row stays current
  }
  EXPECT_EQ(Walk(ds), "b,d,c,a,e,");
  auto clone = Kutildb::CloneCDS(ds);
  EXPECT_EQ(Walk(*clone), "b,d,c,a,e,");
}

// Cursors on the same rows share the sorted order of an index; a change
// through one of them re-sorts for all, and a cursor never sees another's
// rows move under its position.
TEST(ClientDataSet, CursorsSharingAnIndexFollowChanges) {
  auto a = Sample();
  a->SetIndexFieldNames("NOME");
  auto b = Kutildb::CloneCDS(*a);
  auto c = Kutildb::CloneCDS(*a, true);
  c->SetIndexFieldNames("EMP;FUNC");
  EXPECT_EQ(Walk(*b), "Ana,Bia,Caio,Duda,Rita,Sem contrato,");
  EXPECT_EQ(Walk(*c), "Ana,Duda,Caio,Rita,Bia,Sem contrato,");

  ASSERT_TRUE(a->Locate("NOME", "Ana"));
  a->Edit();
  a->FieldByName("NOME").SetAsString("Zilda");
  a->Post();
  EXPECT_EQ(Walk(*b), "Bia,Caio,Duda,Rita,Sem contrato,Zilda,");
  EXPECT_EQ(Walk(*c), "Zilda,Duda,Caio,Rita,Bia,Sem contrato,");

  // b stands on Duda while a appends a row sorting before it.
  ASSERT_TRUE(b->Locate("NOME", "Duda"));
  a->AppendRecord({1, 4, "Alice"});
  EXPECT_EQ(b->FieldByName("NOME").AsString(), "Duda");
  EXPECT_EQ(b->RecNo(), 4);
  EXPECT_EQ(Walk(*a), "Alice,Bia,Caio,Duda,Rita,Sem contrato,Zilda,");
  c->SetRange({1}, {1});
  EXPECT_EQ(Walk(*c), "Zilda,Duda,Caio,Alice,");
}

// While a row is being appended or edited every reader shows the edit
// buffer, never the stored row the cursor stood on: a report that adds to a
// field of a new row must start from null, not from the previous row.
TEST(ClientDataSet, ReadersShowTheEditBuffer) {
  TkClientDataSet ds;
  ds.FieldDefs().Add("N", Db::ftInteger);
  ds.FieldDefs().Add("V", Db::ftFloat);
  ds.FieldDefs().Add("T", Db::ftString, 10);
  ds.CreateDataSet();
  ds.AppendRecord({7, 2.5, "velho"});
  ds.Append();
  EXPECT_TRUE(ds.FieldByName("V").IsNull());
  EXPECT_EQ(ds.FieldByName("V").AsFloat(), 0.0);
  EXPECT_EQ(ds.FieldByName("N").AsInteger(), 0);
  EXPECT_EQ(ds.FieldByName("T").AsString(), "");
  ds.FieldByName("V").SetAsFloat(ds.FieldByName("V").AsFloat() + 1);
  ds.Post();
  EXPECT_EQ(ds.FieldByName("V").AsFloat(), 1.0);
  ds.First();
  ds.Edit();
  ds.FieldByName("N").SetAsInteger(8);
  ds.FieldByName("T").SetAsString("novo");
  EXPECT_EQ(ds.FieldByName("N").AsLargeInt(), 8);
  EXPECT_EQ(ds.FieldByName("T").AsString(), "novo");
  ds.Cancel();
  EXPECT_EQ(ds.FieldByName("N").AsInteger(), 7);
}

// A located key on the leading fields of the index is found by binary search
// over the cursor's rows: the first row of the run of equal keys in the
// cursor's order, keys converted to the column's kind, the other located
// fields checked within the run; without such fields, or with options the
// index order cannot honour, the rows are walked.
TEST(ClientDataSet, LocateOnIndexedFields) {
  struct Caso {
    const char* indice;
    const char* campos;
    Variant valores;
    int opcoes;
    const char* achado;  // the name found; null: not found (the cursor stays on "Bia")
  };
  const Caso casos[] = {
      {"EMP", "EMP", 1, 0, "Caio"},                            // equal keys: the first in the cursor's order
      {"EMP", "EMP", "1", 0, "Caio"},                          // a text key on an integer column
      {"EMP", "EMP", 1.0, 0, "Caio"},                          // a real key on an integer column
      {"EMP;FUNC", "FUNC;EMP", rtl::VarArrayOf({2, 1}), 0, "Duda"},  // fields named out of index order
      {"EMP;FUNC", "EMP;NOME", rtl::VarArrayOf({1, "Duda"}), 0, "Duda"},  // the rest checked in the run
      {"EMP;FUNC", "EMP;FUNC", rtl::VarArrayOf({3, Variant::Null()}), 0, "Sem contrato"},  // null finds null
      {"EMP;FUNC", "EMP;FUNC", rtl::VarArrayOf({1, 9}), 0, nullptr},
      {"EMP", "EMP", 0, 0, nullptr},                             // before every row
      {"EMP", "EMP", 4, 0, nullptr},                             // after every row
      {"VALOR", "VALOR", "0,1", 0, "Caio"},                      // exact numeric from its text
      {"VALOR", "VALOR", 1234567.89, 0, "Bia"},
      {"NOME", "NOME", "Duda", 0, "Duda"},
      {"NOME", "NOME", "duda", 0, nullptr},
      {"NOME", "NOME", "duda", Db::loCaseInsensitive, "Duda"},   // options: the walk
      {"NOME", "NOME", "Du", Db::loPartialKey, "Duda"},
      {"NOME", "NOME", "s", Db::loPartialKey | Db::loCaseInsensitive, "Sem contrato"},
      {"NOME;EMP", "EMP;NOME", rtl::VarArrayOf({1, "ANA"}), Db::loCaseInsensitive, "Ana"},
      {"FUNC", "EMP", 2, 0, "Rita"},                             // not indexed: the natural order
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.indice) + " / " + c.campos);
    auto ds = Sample();
    ds->SetIndexFieldNames(c.indice);
    ASSERT_TRUE(ds->Locate("NOME", "Bia"));
    EXPECT_EQ(ds->Locate(c.campos, c.valores, c.opcoes), c.achado != nullptr);
    EXPECT_EQ(ds->FieldByName("NOME").AsString(), c.achado ? c.achado : "Bia");
  }

  // Within a range and a filter only the rows seen are found.
  auto ds = Sample();
  ds->SetIndexFieldNames("EMP;FUNC");
  ds->SetRange({1}, {1});
  EXPECT_FALSE(ds->Locate("EMP", 2));
  EXPECT_TRUE(ds->Locate("EMP;FUNC", rtl::VarArrayOf({1, 3})));
  EXPECT_EQ(ds->RecNo(), 3);
  ds->CancelRange();
  ds->SetFilter("NOME <> 'Ana'");
  ds->SetFiltered(true);
  EXPECT_TRUE(ds->Locate("EMP", 1));
  EXPECT_EQ(ds->FieldByName("NOME").AsString(), "Duda");
}

TEST(ClientDataSet, LocateOnDatesAndTheirTexts) {
  TkClientDataSet ds;
  ds.FieldDefs().Add("DATA", Db::ftDate);
  ds.FieldDefs().Add("N", Db::ftInteger);
  ds.CreateDataSet();
  for (const char* d : {"10/02/2024", "05/01/2024", "10/02/2024", "31/12/2023"})
    ds.AppendRecord({Variant(rtl::TDateTime(rtl::StrToDate(d))), ds.RecordCount() + 1});
  ds.SetIndexFieldNames("DATA");
  const std::pair<Variant, int> casos[] = {{Variant("10/02/2024"), 1},
                                           {Variant("2024-01-05"), 2},
                                           {Variant(rtl::TDateTime(rtl::StrToDate("31/12/2023"))), 4},
                                           {Variant("01/01/2024"), 0}};
  for (const auto& [chave, n] : casos) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ds.Locate("DATA", chave), n != 0);
    if (n != 0) {
      EXPECT_EQ(ds.FieldByName("N").AsInteger(), n);
    }
  }
}

// A table built row by row: appended rows take their place under the index
// after the rows of equal key, inserted rows go before the current row in
// the natural order, and the posted row stays current whatever the index.
TEST(ClientDataSet, RowsPostedOneByOneKeepTheirOrder) {
  struct Caso {
    const char* indice;  // set before the rows are posted
    bool inserir;        // InsertRecord (before the current row) or AppendRecord
    const char* natural;
    const char* indexada;  // walked by EMP
  };
  const Caso casos[] = {
      {"", false, "a,b,c,d,e,", "b,d,c,a,e,"},
      {"EMP", false, "a,b,c,d,e,", "b,d,c,a,e,"},
      {"", true, "e,d,c,b,a,", "d,b,c,e,a,"},
      {"EMP", true, "e,d,c,b,a,", "d,b,c,e,a,"},
  };
  const std::pair<int, const char*> linhas[] = {{3, "a"}, {1, "b"}, {2, "c"}, {1, "d"}, {3, "e"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.indice) + (c.inserir ? " insert" : " append"));
    TkClientDataSet ds;
    ds.FieldDefs().Add("EMP", Db::ftInteger);
    ds.FieldDefs().Add("NOME", Db::ftString, 10);
    ds.CreateDataSet();
    ds.SetIndexFieldNames(c.indice);
    Db::TBookmark linha = 0;
    for (const auto& [emp, nome] : linhas) {
      if (c.inserir) ds.InsertRecord({emp, nome});
      else ds.AppendRecord({emp, nome});
      EXPECT_EQ(ds.FieldByName("NOME").AsString(), nome);
      EXPECT_EQ(ds.GetBookmark(), linha++);
    }
    EXPECT_FALSE(ds.Eof());
    auto clone = Kutildb::CloneCDS(ds, true);
    EXPECT_EQ(Walk(*clone), c.natural);
    ds.SetIndexFieldNames("EMP");
    EXPECT_EQ(Walk(ds), c.indexada);
  }

  // Between posts the cursor answers from its place in the index, and other
  // cursors see the rows; a row inserted before one another cursor deleted
  // meanwhile goes to the end.
  TkClientDataSet ds;
  ds.FieldDefs().Add("EMP", Db::ftInteger);
  ds.FieldDefs().Add("NOME", Db::ftString, 10);
  ds.CreateDataSet();
  ds.SetIndexFieldNames("EMP");
  auto outro = Kutildb::CloneCDS(ds);
  for (const auto& [emp, nome] : linhas) ds.AppendRecord({emp, nome});
  EXPECT_EQ(ds.RecNo(), 5);
  ds.AppendRecord({2, "f"});
  EXPECT_EQ(ds.RecNo(), 4);
  ds.Next();
  EXPECT_EQ(ds.FieldByName("NOME").AsString(), "a");
  EXPECT_EQ(Walk(*outro), "b,d,c,f,a,e,");
  ds.Insert();  // before "a" in the natural order, but "a" goes first: "g" goes to the end
  ds.FieldByName("EMP").SetAsInteger(0);
  ds.FieldByName("NOME").SetAsString("g");
  ASSERT_TRUE(outro->Locate("NOME", "a"));
  outro->Delete();
  ds.Post();
  ds.InsertRecord({0, "h"});  // before "g"
  auto natural = Kutildb::CloneCDS(ds, true);
  EXPECT_EQ(Walk(*natural), "b,c,d,e,f,h,g,");
  EXPECT_EQ(Walk(ds), "h,g,b,d,c,f,e,");
}

// Rows appended to a cursor in step with its rows, then a new index before
// anything reads them: the index orders every row, and a walk that edits
// each row it passes ends after the last one.
TEST(ClientDataSet, AnIndexSetAfterAppendsOrdersEveryRow) {
  TkClientDataSet ds;
  ds.FieldDefs().Add("EMP", Db::ftInteger);
  ds.FieldDefs().Add("NOME", Db::ftString, 10);
  ds.CreateDataSet();
  for (const auto& [emp, nome] : {std::pair{5, "a"}, {1, "b"}, {4, "c"}}) ds.AppendRecord({emp, nome});
  ds.First();
  for (const auto& [emp, nome] : {std::pair{3, "d"}, {2, "e"}}) ds.AppendRecord({emp, nome});
  ds.SetIndexFieldNames("EMP");
  std::string vistos;
  int passos = 0;
  for (ds.First(); !ds.Eof() && passos < 20; ds.Next(), ++passos) {
    vistos += ds.FieldByName("NOME").AsString() + ",";
    ds.Edit();
    ds.FieldByName("NOME").SetAsString(ds.FieldByName("NOME").AsString() + "'");
    ds.Post();
  }
  EXPECT_EQ(vistos, "b,e,d,c,a,");
  ASSERT_TRUE(ds.Locate("EMP", 2));
  EXPECT_EQ(ds.FieldByName("NOME").AsString(), "e'");
}


// A listing that walks a filtered, indexed table and corrects a column of
// each row it prints: the walk sees every row once, in its order; an order
// sorted on the corrected column follows the new values; a row the filter
// now leaves out drops out of the walk.
TEST(ClientDataSet, EditingRowsOnTheWayKeepsTheWalk) {
  auto ds = Sample();
  auto porValor = Kutildb::CloneCDS(*ds);
  porValor->SetIndexFieldNames("VALOR");
  EXPECT_EQ(Walk(*porValor), "Sem contrato,Caio,Ana,Duda,Rita,Bia,");
  ds->SetIndexFieldNames("EMP;FUNC");
  ds->SetFilter("EMP <= 2");
  ds->SetFiltered(true);
  std::string vistos;
  int n = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    vistos += ds->FieldByName("NOME").AsString() + ",";
    ds->Edit();
    ds->FieldByName("VALOR").SetAsFloat(100 - ++n);
    ds->Post();
  }
  EXPECT_EQ(vistos, "Ana,Duda,Caio,Rita,Bia,");
  EXPECT_EQ(Walk(*porValor), "Sem contrato,Bia,Rita,Caio,Duda,Ana,");

  ASSERT_TRUE(ds->Locate("NOME", "Caio"));
  ds->Edit();
  ds->FieldByName("EMP").SetAsInteger(3);
  ds->Post();
  EXPECT_EQ(Walk(*ds), "Ana,Duda,Rita,Bia,");
}

// Locate on fields that do not lead the index, searched row after row (a
// report finding each printed row in another table): the row found is the
// first of the cursor's order that matches, whatever the searches before it,
// an edit or a range.
TEST(ClientDataSet, RepeatedLocatesFindTheFirstMatchingRow) {
  TkClientDataSet ds;
  ds.FieldDefs().Add("EMP", Db::ftInteger);
  ds.FieldDefs().Add("FUNC", Db::ftInteger);
  ds.FieldDefs().Add("NOME", Db::ftString, 20);
  ds.FieldDefs().Add("VALOR", Db::ftFloat);
  ds.CreateDataSet();
  // 300 rows: contract f of company 1 + f % 3, named "n<f % 50>", twice for f % 10 == 0.
  for (int f = 1; f <= 300; ++f) {
    ds.AppendRecord({1 + f % 3, f, "n" + std::to_string(f % 50), f % 7 == 0 ? Variant::Null() : Variant(f * 1.5)});
    if (f % 10 == 0) ds.AppendRecord({1 + f % 3, f, "segunda", 0.0});
  }
  ds.SetIndexFieldNames("EMP;FUNC");
  auto func = [&] { return ds.FieldByName("FUNC").AsInteger(); };
  for (int vez = 0; vez < 3; ++vez) {
    ASSERT_TRUE(ds.Locate("NOME", "n7"));
    EXPECT_EQ(func(), 57);  // company 1 (57 % 3 = 0) comes first: 57, then 207 of company 1
    ASSERT_TRUE(ds.Locate("FUNC;NOME", rtl::VarArrayOf({30, "segunda"})));
    EXPECT_EQ(ds.FieldByName("VALOR").AsFloat(), 0.0);
    ASSERT_TRUE(ds.Locate("VALOR", 45.0));
    EXPECT_EQ(func(), 30);
    ASSERT_TRUE(ds.Locate("VALOR", Variant::Null()));
    EXPECT_EQ(func(), 21);  // the first multiple of 7 of company 1
    EXPECT_FALSE(ds.Locate("NOME", "n99"));
  }
  ASSERT_TRUE(ds.Locate("NOME", "n7"));
  ds.Edit();
  ds.FieldByName("NOME").SetAsString("outro");
  ds.Post();
  ASSERT_TRUE(ds.Locate("NOME", "n7"));
  EXPECT_EQ(func(), 207);
  ASSERT_TRUE(ds.Locate("FUNC", 3));
  ds.Edit();
  ds.FieldByName("NOME").SetAsString("n7");
  ds.Post();
  ASSERT_TRUE(ds.Locate("NOME", "n7"));
  EXPECT_EQ(func(), 3);
  ds.SetRange({2}, {2});
  ASSERT_TRUE(ds.Locate("NOME", "n7"));
  EXPECT_EQ(func(), 7);  // company 2 holds 7 and 157
}

// A filter on the index's leading fields sees their run only: the rows it
// lets through are those the filter alone lets through, in the index's
// order, whatever else it tests.
TEST(ClientDataSet, FiltersOnTheIndexsLeadingFieldsGiveTheSameRows) {
  const struct {
    const char* filtro;
    const char* linhas;
  } casos[] = {
      {"EMP = 1", "Ana,Duda,Caio,"},
      {"EMP = 1 AND FUNC = 2", "Duda,"},
      {"FUNC = 1 AND EMP = 2", "Rita,"},
      {"EMP = 1 AND NOME <> 'Duda'", "Ana,Caio,"},
      {"EMP = 1 OR EMP = 3", "Ana,Duda,Caio,Sem contrato,"},
      {"EMP = 4", ""},
      {"EMP = 2 AND (FUNC = 2 OR FUNC = 9)", "Bia,"},
  };
  for (const auto& c : casos) {
    auto ds = Sample();
    ds->SetIndexFieldNames("EMP;FUNC");
    ds->SetFilter(c.filtro);
    ds->SetFiltered(true);
    EXPECT_EQ(Walk(*ds), c.linhas) << c.filtro;
    ds->SetRange({1}, {2});
    std::string noIntervalo;
    for (const std::string& n : {std::string("Ana"), std::string("Duda"), std::string("Caio"), std::string("Rita"),
                                 std::string("Bia")})
      if (std::string(c.linhas).find(n + ",") != std::string::npos) noIntervalo += n + ",";
    EXPECT_EQ(Walk(*ds), noIntervalo) << c.filtro << " within EMP 1..2";
  }
}

// A text column keeps each distinct text once while it repeats itself and
// goes over to a text per row when its texts are mostly distinct: either
// way every row reads back its own text, after edits and in a copy.
TEST(ClientDataSet, TextColumnsReadBackEveryRowsText) {
  Db::TTextosCDS repetidos, distintos;
  for (int i = 0; i < 10000; ++i) {
    repetidos.push_back("Evento " + std::to_string(i % 40));
    distintos.push_back("Pessoa " + std::to_string(i));
  }
  repetidos.Definir(5, "outro");
  distintos.Definir(5, "outra");
  const Db::TTextosCDS copia = repetidos;
  repetidos.Definir(6, "mais um");
  for (const Db::TTextosCDS* t : std::initializer_list<const Db::TTextosCDS*>{&repetidos, &distintos, &copia})
    ASSERT_EQ(t->size(), 10000u);
  EXPECT_EQ(repetidos[5], "outro");
  EXPECT_EQ(repetidos[6], "mais um");
  EXPECT_EQ(repetidos[9999], "Evento 39");
  EXPECT_EQ(copia[5], "outro");
  EXPECT_EQ(copia[6], "Evento 6");
  EXPECT_EQ(distintos[5], "outra");
  EXPECT_EQ(distintos[4097], "Pessoa 4097");
  EXPECT_EQ(distintos[9999], "Pessoa 9999");
  Db::TTextosCDS vazio;
  vazio.emplace_back();
  EXPECT_EQ(vazio[0], "");
}

// A table put together from the rows of others: each cell as its source
// stored it (exact numerics unrounded), a missing source row null, the
// report's own values into the column's storage, the index given.
TEST(CargaCDS, RowsPutTogetherFromCellsOfOtherDatasetsReadAsTheirSources) {
  auto fonte = Sample();
  auto destino = std::make_unique<TkClientDataSet>();
  destino->FieldDefs().AddComo("NOME", fonte->FieldByName("NOME"));
  destino->FieldDefs().AddComo("VALOR", fonte->FieldByName("VALOR"));
  destino->FieldDefs().Add("TAXA", Db::ftBCD, 2);
  destino->FieldDefs().Add("QTD", Db::ftInteger);
  destino->CreateDataSet();
  const int nome = fonte->FieldByName("NOME").Index(), valor = fonte->FieldByName("VALOR").Index();
  Db::TCargaCDS carga(*destino);
  for (fonte->First(); !fonte->Eof(); fonte->Next()) {
    const int64_t l = fonte->LinhaAtual();
    carga.Linha(Db::Celula(*fonte, nome, l), Db::Celula(*fonte, valor, fonte->FieldByName("FUNC").IsNull() ? -1 : l),
                Variant(1.5), fonte->FieldByName("FUNC").AsInteger());
  }
  carga.Fechar("NOME");
  std::string visto;
  for (destino->First(); !destino->Eof(); destino->Next())
    visto += destino->FieldByName("NOME").AsString() + "=" + destino->FieldByName("VALOR").AsString() + "/" +
             destino->FieldByName("TAXA").AsString() + "/" + destino->FieldByName("QTD").AsString() + ";";
  // The row without a contract takes no value (its source row left out).
  EXPECT_EQ(visto, "Ana=0,2/1,5/1;Bia=1234567,89/1,5/2;Caio=0,1/1,5/3;Duda=5/1,5/2;Rita=10,1/1,5/1;Sem contrato=/1,5/0;");
  EXPECT_EQ(destino->FieldByName("VALOR").DataType(), fonte->FieldByName("VALOR").DataType());
  EXPECT_EQ(destino->FieldByName("VALOR").Scale(), 2);
}

// A loop deleting rows under an index: every cursor's order, cached or asked
// for afresh, is its sort of the rows left (ties in natural order), and the
// deleted rows come back with the change log.
TEST(ClientDataSet, RowsDeletedInALoopLeaveEveryIndexSorted) {
  TkClientDataSet ds;
  ds.FieldDefs().Add("EMP", Db::ftInteger);
  ds.FieldDefs().Add("NOME", Db::ftString, 10);
  ds.CreateDataSet();
  for (const auto& [emp, nome] :
       {std::pair{2, "a"}, {1, "b"}, {2, "c"}, {1, "d"}, {3, "e"}, {1, "f"}, {2, "g"}})
    ds.AppendRecord({emp, nome});
  ds.MergeChangeLog();
  ds.SetIndexFieldNames("EMP");
  auto porNome = Kutildb::CloneCDS(ds, true);
  porNome->SetIndexFieldNames("NOME");
  EXPECT_EQ(Walk(*porNome), "a,b,c,d,e,f,g,");
  ds.First();
  while (!ds.Eof()) {  // keeps b, e, g: the deletes land mid-run, at ends and on ties
    const std::string n = ds.FieldByName("NOME").AsString();
    if (n == "b" || n == "e" || n == "g")
      ds.Next();
    else
      ds.Delete();
  }
  EXPECT_EQ(Walk(ds), "b,g,e,");
  EXPECT_EQ(Walk(*porNome), "b,e,g,");
  auto novo = Kutildb::CloneCDS(ds, true);
  novo->SetIndexFieldNames("EMP");
  EXPECT_EQ(Walk(*novo), "b,g,e,");
  ds.CancelUpdates();
  EXPECT_EQ(Walk(ds), "b,d,f,a,c,g,e,");
  EXPECT_EQ(Walk(*porNome), "a,b,c,d,e,f,g,");
}
