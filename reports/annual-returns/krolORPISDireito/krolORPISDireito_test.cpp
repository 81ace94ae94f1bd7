// The PIS bonus list through the host path, on fixture company 1140 with
// its own INSS table: the base year before the issue date, the 60 months of
// registration, contract types outside the RAIS, the average over 12 and the
// minimum wage in force when no period starts at the sought key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using rtl::Variant;
using Textos = std::vector<std::string>;

Variant Data(int a, int m, int d) { return Variant(rtl::EncodeDate(a, m, d)); }

class PISDireito : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tx = std::make_unique<krwtest::TestTransaction>();
    tx->Insert("EMPRESA", {{"CODIGOEMPRESA", 1140}, {"NOMEEMPRESA", "Empresa PIS"}});
    tx->Insert("TABELAINSS", {{"CODIGOTABINSS", 1140}, {"DESCRTABINSS", "Tabela PIS"}});
    // The wage of 2022 stands first in the statement's rows: a search that
    // kept the current row on a miss would measure 2023 in it.
    Minimo(Data(2022, 1, 1), 500.0);
    Minimo(Data(2023, 1, 1), 1000.0);
    Minimo(Data(2023, 10, 1), 0.0);  // competences 09 to 12/2023 add nothing
    Minimo(Data(2024, 1, 1), 1200.0);
    tx->Insert("TIPOCONTRATO", {{"CODIGOTIPOCONTR", 9140}, {"DESCRTIPOCONTR", "Na RAIS"}, {"CODIGOTABINSS", 1140},
                                {"CONSTARAIS", 1}});
    tx->Insert("TIPOCONTRATO", {{"CODIGOTIPOCONTR", 9141}, {"DESCRTIPOCONTR", "Fora da RAIS"},
                                {"CODIGOTABINSS", 1140}, {"CONSTARAIS", 0}});
    for (int a = 2022; a <= 2024; ++a)
      for (int m = 1; m <= 12; ++m)
        tx->Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1140}, {"CODIGOPERCALCULO", Periodo(a, m)},
                                      {"CODIGOTIPOCALC", 1}, {"DESCRPERCALCULO", "Mensal"}, {"COMPET", Data(a, m, 1)},
                                      {"DATAINICIAL", Data(a, m, 1)}, {"DATAFINAL", Data(a, m, 28)}});
  }
  void TearDown() override { tx.reset(); }

  static int Periodo(int ano, int mes) { return ano * 100 + mes + 70000000; }
  void Minimo(const Variant& data, double valor) {
    tx->Insert("TABELAINSSPER", {{"CODIGOTABINSS", 1140}, {"DATAINICIAL", data}, {"SALARIOMINIMO", valor}});
  }
  void Empregado(int contrato, const std::string& nome, const Variant& cadPIS, int tipo = 9140) {
    tx->Insert("FUNCIONARIO", {{"CODIGOFUNC", 9140 + contrato}, {"NOMEFUNC", nome}, {"DATACADPIS", cadPIS}});
    tx->Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1140}, {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOFUNC", 9140 + contrato}, {"NOMEFUNC", nome},
                                {"DATAADM", Data(2015, 1, 1)}, {"CODIGOTIPOCONTR", tipo}});
  }
  // The FGTS base of months de..ate of a year; seq > 1 rows are extra rows
  // of the same period.
  void Bases(int contrato, int ano, int de, int ate, double base, const char* comProcesso = "1", int seq = 1) {
    for (int m = de; m <= ate; ++m)
      tx->Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1140}, {"CODIGOPERCALCULO", Periodo(ano, m)},
                                    {"CODIGOFUNCCONTR", contrato}, {"SEQ", seq}, {"COMPROCESSO", comProcesso},
                                    {"BASEFGTSNORM", base}});
  }
  Textos Listados(const std::string& emissao = "15/06/2024") {
    auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORPISDireito.json");
    auto r = krwtest::RunReport("krolORPISDireito", def, {{"pDataEmissao", emissao}, {"pCodigoEmpresa", "1140"}});
    return krwtest::TextosDoObjeto(r.Document, 8, "etiNome");
  }
  std::unique_ptr<krwtest::TestTransaction> tx;
};

TEST_F(PISDireito, EntitlementOfTheYearBeforeTheIssueDate) {
  // 60 months at 31/12/2023; six months of three wages (the 2023 wage, in
  // force at keys 02 to 07/2023 though no period starts there): 1.5. A row
  // left out of the GPS calculation does not count.
  Empregado(1, "A seis meses", Data(2018, 12, 31));
  Bases(1, 2023, 1, 6, 3000.0);
  Bases(1, 2023, 1, 6, 90000.0, "0", 2);
  // 59 months: not listed although it has no bases at all.
  Empregado(2, "B 59 meses", Data(2019, 1, 1));
  // Outside the RAIS: not listed; the next employee is still examined.
  Empregado(3, "C fora da RAIS", Data(2010, 1, 1), 9141);
  // Eight months of three wages: exactly 2.0, listed; its months at a wage of
  // 0.0 add nothing however high.
  Empregado(4, "D dois salarios", Data(2010, 1, 1));
  Bases(4, 2023, 1, 8, 3000.0);
  Bases(4, 2023, 9, 12, 99999.0);
  // Just above two wages: not listed.
  Empregado(5, "E acima", Data(2010, 1, 1));
  Bases(5, 2023, 1, 8, 3001.0);
  // Bases only outside 01/2023..12/2023: average 0, listed.
  Empregado(6, "F fora do ano", Data(2010, 1, 1));
  Bases(6, 2022, 12, 12, 99999.0);
  Bases(6, 2024, 1, 12, 99999.0);
  EXPECT_EQ(Listados(), (Textos{"A seis meses", "D dois salarios", "F fora do ano"}));
  // Issued in 2025 the base year is 2024: A has 72 months, no 2024 base
  // (listed); F's 2024 bases now count and exclude it.
  EXPECT_EQ(Listados("02/01/2025"), (Textos{"A seis meses", "B 59 meses", "D dois salarios", "E acima"}));
}

TEST_F(PISDireito, NoEmployeesPrintsNothingAndABadIssueDateFails) {
  EXPECT_TRUE(Listados().empty());
  Empregado(1, "A", Data(2010, 1, 1));
  EXPECT_ANY_THROW(Listados("xx/06/2024"));
}

}  // namespace
