// The PIS registration form on the test database: copies, the mother among
// the dependants (looked up again for each employee) and the boxes cut from
// the stored texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using Textos = std::vector<std::string>;

class CadastroPISCont : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  static void Pessoa(krwtest::TestTransaction& tx, int contrato, const char* nome, const char* sexo,
                     const rtl::Variant& cpf, const rtl::Variant& titulo, const rtl::Variant& cep) {
    tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", contrato},
                              {"NOMEFUNC", nome},
                              {"SEXO", sexo},
                              {"INSCRFEDERAL", cpf},
                              {"TITELEIT", titulo},
                              {"CEPFUNC", cep}});
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOFUNCCONTR", contrato},
                               {"CODIGOFUNC", contrato},
                               {"NOMEFUNC", nome},
                               {"DATAADM", rtl::EncodeDate(2024, 5, 2)}});
  }
  static void Dependente(krwtest::TestTransaction& tx, int contrato, int codigo, const char* nome,
                         const char* parentesco, int sexo) {
    tx.Insert("DEPENDENTE", {{"CODIGOFUNC", contrato},
                             {"CODIGODEPEND", codigo},
                             {"NOMEDEPEND", nome},
                             {"PARENTESCO", parentesco},
                             {"SEXO", sexo},
                             {"CODIGOEMPRESA", 1},
                             {"CODIGOFUNCCONTR", contrato}});
  }
  // Contract 1 (Ana) with two mothers' rows (the last by name counts), a
  // father and a daughter; contract 2 (Beto) with only a father.
  static void Dados(krwtest::TestTransaction& tx) {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Um"}});
    Pessoa(tx, 1, "Ana", "F", "12345678909", "0512345606/79", "80230-100");
    Pessoa(tx, 2, "Beto", "M", "123", "12", rtl::Variant::Null());
    Dependente(tx, 1, 1, "Zélia", "03", 2);
    Dependente(tx, 1, 2, "Maria", "03", 2);
    Dependente(tx, 1, 3, "Pedro", "03", 1);
    Dependente(tx, 1, 4, "Zoé", "01", 2);
    Dependente(tx, 2, 1, "José", "03", 1);
  }
  static krwhost::RunResult Rodar(const std::string& copias) {
    return krwtest::RunReport(
        "krolORCadastroPISCont", std::string(),
        {{"pCopias", copias}, {"pDataInicial", "01/05/2024"}, {"pDataFinal", "31/05/2024"}});
  }
};

TEST_F(CadastroPISCont, FormFields) {
  krwtest::TestTransaction tx;
  Dados(tx);
  auto r = Rodar("1");
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqNome"), (Textos{"Ana", "Beto"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqSexo"), (Textos{"F", "M"}));
  // The last female "03" by name; Beto's father alone leaves the blank.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqMae"), (Textos{"Zélia", " "}));
  // The CPF is cut from its written form: the dash at position 12 is
  // skipped; shorter texts give what they have.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqCPF"), (Textos{"123.456.789 - 09", "123 - "}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqTitulo"), (Textos{"0512345606 / 79", "12 / "}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqCep"), (Textos{"80230-100", "-"}));
}

TEST_F(CadastroPISCont, Copies) {
  krwtest::TestTransaction tx;
  Dados(tx);
  const struct {
    const char* copias;
    Textos nomes;
  } casos[] = {{"3", {"Ana", "Ana", "Ana", "Beto", "Beto", "Beto"}},
               {"", {"Ana", "Beto"}}};
  for (const auto& c : casos)
    EXPECT_EQ(krwtest::TextosDoObjeto(Rodar(c.copias).Document, 8, "etqNome"), c.nomes) << c.copias;
  for (const char* copias : {"x", "0", "-2"}) EXPECT_THROW(Rodar(copias), krwhost::RunInputError) << copias;
}

}  // namespace
