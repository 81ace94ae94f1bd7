// Loading datasets from outside texts: the XML data round trip, JSON rows, and
// broken or hostile texts, which must fail naming their source and position
// and leave the dataset as it was.
#include <gtest/gtest.h>

#include "db/DatasetLoaders.h"
#include "rtl/DateUtils.h"

using Db::TkClientDataSet;
using rtl::Variant;

namespace {

// Variado builds an in-memory dataset with one field for each of seven kinds, which the round trip
// and the broken XML cases start from; the other tests declare their own fields or take them from
// the loaded text. Text goes in through SetXMLData or LoadDatasetFromJSON together with a source
// label, and the outcome is read back through fields, key lookups or GetXMLData. GetXMLData also
// serves as the snapshot that shows a refused load changed nothing. No test shares a dataset with
// another.
std::unique_ptr<TkClientDataSet> Variado() {
  auto ds = std::make_unique<TkClientDataSet>();
  ds->FieldDefs().Add("Codigo", Db::ftInteger);
  ds->FieldDefs().Add("Valor", Db::ftBCD, 2);
  ds->FieldDefs().Add("Fator", Db::ftFloat);
  ds->FieldDefs().Add("Nome", Db::ftString, 40);
  ds->FieldDefs().Add("Dia", Db::ftDate);
  ds->FieldDefs().Add("Momento", Db::ftDateTime);
  ds->FieldDefs().Add("Ativo", Db::ftBoolean);
  ds->CreateDataSet();
  // The values are picked to be hard to carry through text: a decimal comma with two places, a
  // fraction without an exact binary form, markup characters, tab and line feed, a leap day and a
  // time with 250 milliseconds. Code 2 goes in before code 1 so that append order and key order
  // differ.
  ds->AppendRecord({2, "-1234567,89", 0.1, "A & B <\"c\">\ttab\nlinha", rtl::EncodeDate(2024, 2, 29),
                    rtl::EncodeDateTime(2024, 1, 31, 8, 5, 9, 250), true});
  ds->AppendRecord({1, Variant::Null(), Variant::Null(), "", Variant::Null(), Variant::Null(), false});
  return ds;
}

TEST(XMLData, RoundTripKeepsKindsValuesNullsAndNaturalOrder) {
  auto ds = Variado();
  ds->SetIndexFieldNames("Codigo");  // the index does not change what is written
  const std::string xml = ds->GetXMLData();
  TkClientDataSet copia;
  copia.SetXMLData(xml, "pGrid");
  // Equal text covers both rows at once, but it would also match if writing lost something on both
  // sides. The checks below therefore compare the copy with the values first appended.
  EXPECT_EQ(copia.GetXMLData(), xml);
  ASSERT_EQ(copia.RecordCount(), 2);
  copia.First();
  EXPECT_EQ(copia.FieldByName("Codigo").AsInteger(), 2);
  EXPECT_EQ(copia.FieldByName("Valor").DataType(), Db::ftBCD);
  EXPECT_DOUBLE_EQ(copia.FieldByName("Valor").AsFloat(), -1234567.89);
  EXPECT_DOUBLE_EQ(copia.FieldByName("Fator").AsFloat(), 0.1);
  EXPECT_EQ(copia.FieldByName("Nome").AsString(), "A & B <\"c\">\ttab\nlinha");
  EXPECT_EQ(copia.FieldByName("Dia").AsDateTime(), rtl::EncodeDate(2024, 2, 29));
  EXPECT_DOUBLE_EQ(copia.FieldByName("Momento").AsDateTime(), rtl::EncodeDateTime(2024, 1, 31, 8, 5, 9, 250));
  EXPECT_TRUE(copia.FieldByName("Ativo").AsBoolean());
  copia.Next();
  EXPECT_TRUE(copia.FieldByName("Valor").IsNull());
  EXPECT_TRUE(copia.FieldByName("Dia").IsNull());
  // Nome was appended as a text, not as null, and the form has to keep the two apart.
  EXPECT_FALSE(copia.FieldByName("Nome").IsNull());
  EXPECT_FALSE(copia.FieldByName("Ativo").AsBoolean());
}

TEST(XMLData, GridOfTheExtensionAgreementIndexesOnItsKey) {
  TkClientDataSet ds;
  ds.SetXMLData(R"(<?xml version="1.0"?>
<dados><campos><campo nome="CodigoProfTipoAula" tipo="integer"/><campo nome="Valor" tipo="bcd" tamanho="2"/></campos>
<linhas><linha CodigoProfTipoAula="7" Valor="31.5"/><linha CodigoProfTipoAula="3" Valor="12"/></linhas></dados>)",
                "pGrid");
  ds.SetIndexFieldNames("CodigoProfTipoAula");
  ASSERT_TRUE(ds.FindKey({3}));
  EXPECT_DOUBLE_EQ(ds.FieldByName("Valor").AsFloat(), 12);
}

TEST(XMLData, BrokenOrHostileTextFailsNamingSourceAndPositionAndKeepsTheRows) {
  // Leaves dados and linhas open, so each case that uses it adds its own row and closing tags. The
  // one field is the integer A.
  const std::string campos = "<dados><campos><campo nome=\"A\" tipo=\"integer\"/></campos><linhas>";
  const struct {
    const char* caso;
    std::string texto;
    const char* trecho;  // part of the message
  } casos[] = {
      {"unclosed", campos + "<linha A=\"1\">", "XML inválido"},
      {"not xml", "A;B\n1;2", "XML inválido"},
      {"entity expansion",
       "<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><dados/>",
       "declaração de tipo"},
      {"external entity", "<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><dados>&x;</dados>",
       "declaração de tipo"},
      {"other root", "<linhas/>", "raiz"},
      {"unknown element", campos + "<script/></linhas></dados>", "inesperado"},
      {"unknown field", campos + "<linha B=\"1\"/></linhas></dados>", "campo desconhecido"},
      {"bad integer", campos + "<linha A=\"1; DROP TABLE X\"/></linhas></dados>", "valor inválido"},
      {"integer overflow", campos + "<linha A=\"99999999999\"/></linhas></dados>", "valor inválido"},
      {"too many decimals",
       "<dados><campos><campo nome=\"V\" tipo=\"bcd\" tamanho=\"2\"/></campos><linhas><linha V=\"1.234\"/></linhas></dados>",
       "valor inválido"},
      {"bad date",
       "<dados><campos><campo nome=\"D\" tipo=\"date\"/></campos><linhas><linha D=\"2024-02-30\"/></linhas></dados>",
       "valor inválido"},
      {"repeated field",
       "<dados><campos><campo nome=\"A\" tipo=\"integer\"/><campo nome=\"a\" tipo=\"string\"/></campos></dados>",
       "repetido"},
      {"unknown kind", "<dados><campos><campo nome=\"A\" tipo=\"blob\"/></campos></dados>", "tipo desconhecido"},
      {"text between elements", campos + "texto</linhas></dados>", "texto fora"},
      {"no fields", "<dados><linhas/></dados>", "não declaram campos"},
  };
  for (const auto& c : casos) {
    auto ds = Variado();
    const std::string antes = ds->GetXMLData();
    try {
      ds->SetXMLData(c.texto, "pGrid");
      ADD_FAILURE() << c.caso << ": accepted";
    } catch (const Db::EDatabaseError& e) {
      const std::string m = e.what();
      // Searching backwards from position 0 can match only at the very start, so the source label
      // has to be the prefix and not merely occur somewhere.
      EXPECT_EQ(m.rfind("pGrid: ", 0), 0u) << c.caso << ": " << m;
      EXPECT_NE(m.find(c.trecho), std::string::npos) << c.caso << ": " << m;
      // Each of the other texts goes wrong on its first line, even the one with two lines, hence
      // the fixed "linha 1". Missing fields are an absence rather than a spot in the text, so no
      // position is asked for there.
      if (std::string(c.caso) != "no fields") {
        EXPECT_NE(m.find("linha 1, coluna"), std::string::npos) << c.caso << ": " << m;
      }
    }
    // Runs after a refusal and after a wrong acceptance alike. Some cases fail in the field list
    // and others only at a row, so neither stage may touch the old contents early.
    EXPECT_EQ(ds->GetXMLData(), antes) << c.caso;
  }
}

TEST(XMLData, ValuesTheFormCannotHoldAreRefusedWhenWriting) {
  TkClientDataSet ds;
  ds.FieldDefs().Add("Nome", Db::ftString, 10);
  ds.CreateDataSet();
  // The literal is split because a hex escape takes in every hex digit that follows: "\x01b" would
  // be one character. XML 1.0 has no way to write the control character 1, not even as a numeric
  // reference.
  ds.AppendRecord({std::string("a\x01") + "b"});
  EXPECT_THROW(ds.GetXMLData(), Db::EDatabaseError);
}

TEST(LoadersOnEmptyText, GiveTheDeclaredFieldsAndNoRows) {
  for (const char* texto : {"", "  \n"}) {
    TkClientDataSet xml, json, nada;
    // CreateDataSet is not called here, so the load itself has to make the declared fields usable
    // for IsEmpty, the index and FindKey.
    for (TkClientDataSet* ds : {&xml, &json}) {
      ds->FieldDefs().Add("CodigoProfTipoAula", Db::ftInteger);
      ds->FieldDefs().Add("Valor", Db::ftFloat);
    }
    xml.SetXMLData(texto, "pGrid");
    Db::TkJSONDatasetLoader::LoadDatasetFromJSON(json, texto, "pGrid");
    Db::TkJSONDatasetLoader::LoadDatasetFromJSON(nada, texto, "pGrid");
    for (TkClientDataSet* ds : {&xml, &json}) {
      EXPECT_TRUE(ds->IsEmpty());
      ds->SetIndexFieldNames("CodigoProfTipoAula");
      EXPECT_FALSE(ds->FindKey({1}));
    }
    EXPECT_TRUE(nada.IsEmpty());
    EXPECT_EQ(nada.FieldCount(), 0);
  }
}

TEST(JSONRows, FieldsAndKindsComeFromTheRows) {
  TkClientDataSet ds;
  Db::TkJSONDatasetLoader::LoadDatasetFromJSON(
      ds,
      R"([{"CodigoProfTipoAula": 7, "Valor": 30, "Nota": null, "Ativo": true},
          {"CodigoProfTipoAula": 3, "Valor": 12.5, "Nota": "sábado"},
          {"Valor": null, "CodigoProfTipoAula": 4, "Ativo": false}])",
      "pGrid");
  ASSERT_EQ(ds.FieldCount(), 4);
  EXPECT_EQ(ds.Fields(0).FieldName(), "CodigoProfTipoAula");
  EXPECT_EQ(ds.FieldByName("Valor").DataType(), Db::ftFloat);  // widened by the second row
  // The null in the first row tells nothing about the kind; the text in the second row settles it.
  EXPECT_EQ(ds.FieldByName("Nota").DataType(), Db::ftString);
  EXPECT_EQ(ds.FieldByName("Ativo").DataType(), Db::ftBoolean);
  ds.SetIndexFieldNames("CodigoProfTipoAula");
  ASSERT_TRUE(ds.FindKey({3}));
  EXPECT_DOUBLE_EQ(ds.FieldByName("Valor").AsFloat(), 12.5);
  EXPECT_EQ(ds.FieldByName("Nota").AsString(), "sábado");
  EXPECT_TRUE(ds.FieldByName("Ativo").IsNull());
  ASSERT_TRUE(ds.FindKey({4}));
  // This row gives Valor as an explicit null and leaves Nota out; both must read as null.
  EXPECT_TRUE(ds.FieldByName("Valor").IsNull());
  EXPECT_TRUE(ds.FieldByName("Nota").IsNull());
}

TEST(JSONRows, DeclaredFieldsHoldAndConvert) {
  TkClientDataSet ds;
  ds.FieldDefs().Add("CodigoProfTipoAula", Db::ftInteger);
  ds.FieldDefs().Add("Valor", Db::ftBCD, 2);
  ds.FieldDefs().Add("Dia", Db::ftDate);
  Db::TkJSONDatasetLoader::LoadDatasetFromJSON(ds, R"([{"codigoproftipoaula": 1, "Valor": 0.125, "Dia": "2024-01-31"}])",
                                               "pGrid");
  EXPECT_EQ(ds.FieldByName("Valor").DataType(), Db::ftBCD);
  // 0.125 lies exactly halfway, and the expected 0.13 means the half goes away from zero; rounding
  // half to even would give 0.12. The XML form refuses surplus decimals instead of rounding them.
  EXPECT_DOUBLE_EQ(ds.FieldByName("Valor").AsFloat(), 0.13);
  EXPECT_EQ(ds.FieldByName("Dia").AsDateTime(), rtl::EncodeDate(2024, 1, 31));
}

TEST(JSONRows, BrokenOrHostileTextFailsNamingSourceAndPositionAndKeepsTheRows) {
  // Position 11 in the malformed case counts from 1: the row closes at 9, the first comma is 10
  // and the stray second one is 11. The deep nesting case has to be refused early, since a parser
  // that recursed through 200000 levels could exhaust the stack.
  const struct {
    const char* caso;
    std::string texto;
    const char* trecho;
  } casos[] = {
      {"malformed", R"([{"A": 1},, ])", "posição 11"},
      {"not a list", R"({"A": 1})", "lista de linhas"},
      {"row not an object", R"([{"A": 1}, 2])", "linha 2 do JSON"},
      {"nested object", R"([{"A": {"B": 1}}])", "objetos ou listas"},
      {"deep nesting", std::string(200000, '[') + std::string(200000, ']'), "objetos ou listas"},
      {"key of no field", R"([{"A": 1}, {"B": 2}])", "campo desconhecido: B"},
      {"other kind", R"([{"A": 1}, {"A": "1; DROP TABLE X"}])", "linha 2 do JSON"},
  };
  for (const auto& c : casos) {
    auto ds = std::make_unique<TkClientDataSet>();
    // Gives the dataset a field A and a row with 5 to lose. Neither this load nor the first row of
    // the later text knows a field B, which makes that key unknown.
    Db::TkJSONDatasetLoader::LoadDatasetFromJSON(*ds, R"([{"A": 5}])", "pGrid");
    const std::string antes = ds->GetXMLData();
    try {
      Db::TkJSONDatasetLoader::LoadDatasetFromJSON(*ds, c.texto, "pGrid");
      ADD_FAILURE() << c.caso << ": accepted";
    } catch (const Db::EDatabaseError& e) {
      const std::string m = e.what();
      EXPECT_EQ(m.rfind("pGrid: ", 0), 0u) << c.caso << ": " << m;
      EXPECT_NE(m.find(c.trecho), std::string::npos) << c.caso << ": " << m;
    }
    EXPECT_EQ(ds->GetXMLData(), antes) << c.caso;
  }
}

}  // namespace
