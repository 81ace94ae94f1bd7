// FGTS due against collected on the test database: monthly against 13th by
// kind, outstanding rows, the percentage over the company's totals so far, the
// listing modes and groups closed after their last listed row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

using Textos = std::vector<std::string>;

// The amounts come padded to their descriptor's width: compared trimmed.
Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  auto textos = krwtest::TextosDoObjeto(r.Document, secao, nome);
  for (auto& t : textos) t = rtl::Trim(t);
  return textos;
}

class ResRecolFGTS : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  static void Func(krwtest::TestTransaction& tx, int contrato) {
    tx.Insert("FUNCCONTRATO",
              {{"CODIGOEMPRESA", 1},
               {"CODIGOFUNCCONTR", contrato},
               {"CODIGOFUNC", contrato},
               {"NOMEFUNC", "F" + std::to_string(contrato)},
               {"DATAADM", rtl::EncodeDate(2029, 1, 1)}});
  }
  // credito < 0: null.
  static void Debito(krwtest::TestTransaction& tx, int estab, int contrato, int mes, int tipo, double devido,
                     double credito) {
    if (credito < 0) {
      tx.Insert("DEBITOFGTSFUNC", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato},
                                   {"DATALCTOCTR", rtl::EncodeDate(2030, mes, 1)}, {"TIPOFGTS", tipo},
                                   {"CODIGOESTAB", estab}, {"VALORDEVIDO", devido}, {"VALORCREDITO", rtl::Variant()}});
    } else {
      tx.Insert("DEBITOFGTSFUNC", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato},
                                   {"DATALCTOCTR", rtl::EncodeDate(2030, mes, 1)}, {"TIPOFGTS", tipo},
                                   {"CODIGOESTAB", estab}, {"VALORDEVIDO", devido}, {"VALORCREDITO", credito}});
    }
  }
  static krwhost::RunResult Rodar(const std::string& listar) {
    krwtest::ParamValues p{{"pDataInicial", "01/01/2030"}, {"pDataFinal", "01/12/2030"}};
    if (!listar.empty()) p.push_back({"pListar", listar});
    return krwtest::RunReport("krolORResRecolFGTSFunc", std::string(), p);
  }
};

TEST_F(ResRecolFGTS, KindsOutstandingRowsAndBranchPercentages) {
  krwtest::TestTransaction tx;
  Func(tx, 1);
  Func(tx, 2);
  Debito(tx, 1, 1, 1, 1, 100, 100);  // monthly, collected
  Debito(tx, 1, 1, 1, 2, 50, 0);     // 13th, outstanding (credit 0)
  Debito(tx, 1, 1, 2, 5, 200, -1);   // monthly kind 5, outstanding (credit null)
  Debito(tx, 2, 2, 1, 1, 100, 100);  // second branch, collected
  auto r = Rodar("");
  EXPECT_EQ(Objeto(r, 9, "etqDevido"), (Textos{"100,00", "200,00", "100,00"}));
  EXPECT_EQ(Objeto(r, 9, "etqDevido13"), (Textos{"50,00", "0,00", "0,00"}));
  EXPECT_EQ(Objeto(r, 9, "etqSaldo"), (Textos{"0,00", "200,00", "0,00"}));
  EXPECT_EQ(Objeto(r, 9, "etqSaldo13"), (Textos{"50,00", "0,00", "0,00"}));
  EXPECT_EQ(Objeto(r, 13, "etqFSaldo"), (Textos{"200,00", "0,00"}));
  // Branch 1: 100 of 350; branch 2 over the company so far: 200 of 450.
  EXPECT_EQ(Objeto(r, 10, "etqPercentFilial"), (Textos{"28,57", "44,44"}));
  EXPECT_EQ(Objeto(r, 11, "etqPercentEmpresa"), Textos{"44,44"});
  // The totals' percentage is the share collected, captioned apart from the
  // lines' 13th-salary percentage of the "% 13º" column.
  EXPECT_EQ(Objeto(r, 10, "etqCapPercentFilial"), (Textos{"% recolhido:", "% recolhido:"}));
  EXPECT_EQ(Objeto(r, 11, "etqCapPercentEmpresa"), Textos{"% recolhido:"});
  EXPECT_EQ(Objeto(r, 11, "etqGDep"), Textos{"400,00"});
  EXPECT_EQ(Objeto(r, 14, "etqNota").size(), 3u);  // mode 2: after each branch and the company
}

TEST_F(ResRecolFGTS, ModesAndGroupsClosedAfterTheirLastListedRow) {
  krwtest::TestTransaction tx;
  Func(tx, 1);
  Func(tx, 2);
  Func(tx, 3);
  // Employee 1 ends with an outstanding competence; branch 1 ends with a
  // collected row (employee 2); branch 2 has employee 3 outstanding.
  Debito(tx, 1, 1, 1, 1, 10, 10);
  Debito(tx, 1, 1, 2, 1, 20, 0);
  Debito(tx, 1, 2, 1, 1, 40, 40);
  Debito(tx, 2, 3, 1, 1, 80, 0);
  const struct {
    std::string listar;
    Textos funcionarios, totaisFunc, totaisFilial, totalEmpresa;
    size_t notas;
  } casos[] = {
      {"0", {"1 - F1", "2 - F2"}, {"10,00", "40,00"}, {"50,00"}, {"50,00"}, 0},
      {"1", {"1 - F1", "3 - F3"}, {"20,00", "80,00"}, {"20,00", "80,00"}, {"100,00"}, 0},
      {"x", {"1 - F1", "2 - F2", "3 - F3"}, {"30,00", "40,00", "80,00"}, {"70,00", "80,00"}, {"150,00"}, 3},
  };
  for (const auto& c : casos) {
    auto r = Rodar(c.listar);
    EXPECT_EQ(Objeto(r, 12, "etqFunc"), c.funcionarios) << c.listar;
    EXPECT_EQ(Objeto(r, 13, "etqFDep"), c.totaisFunc) << c.listar;
    EXPECT_EQ(Objeto(r, 10, "etqDep"), c.totaisFilial) << c.listar;
    EXPECT_EQ(Objeto(r, 11, "etqGDep"), c.totalEmpresa) << c.listar;
    EXPECT_EQ(Objeto(r, 14, "etqNota").size(), c.notas) << c.listar;
  }
  // Mode 3 prints nothing.
  auto nada = Rodar("3");
  EXPECT_TRUE(Objeto(nada, 9, "etqDevido").empty());
  EXPECT_TRUE(Objeto(nada, 11, "etqGDep").empty());
}

TEST_F(ResRecolFGTS, WithoutTheParameterAllRowsList) {
  krwtest::TestTransaction tx;
  Func(tx, 1);
  Debito(tx, 1, 1, 1, 1, 10, 10);
  Debito(tx, 1, 1, 2, 1, 20, 0);
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORResRecolFGTSFunc.json");
  std::erase_if(def.Params, [](const krw::ParamDef& p) { return p.Name == "pListar"; });
  auto r = krwtest::RunReport("krolORResRecolFGTSFunc", def,
                              {{"pDataInicial", "01/01/2030"}, {"pDataFinal", "01/12/2030"}});
  EXPECT_EQ(Objeto(r, 9, "etqDevido"), (Textos{"10,00", "20,00"}));
}

}  // namespace
