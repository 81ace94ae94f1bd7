// The FGTS statement request through the host path, on the sample: company 1
// keeps the FGTS of establishment 2 in establishment 1 (bank 001, branch
// 1234); company 2 has bank 341, branch 1234.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;
using Linhas = std::vector<std::string>;

class SolicExtratoFGTS : public ::testing::Test {
 protected:
  static krwhost::RunResult Rodar(ParamValues p) {
    return krwtest::RunReport("krolORSolicExtratoFGTS", std::string(), p);
  }
  // Section number, then the texts of the listed objects, per printed section
  // (page headers left out).
  static Linhas Roteiro(const krwhost::RunResult& r) {
    Linhas out;
    for (const auto& pg : r.Document.Pages)
      for (const auto& s : pg.Sections) {
        std::string linha = std::to_string(s.Number);
        for (const auto& o : s.Objects)
          if (o.Name == "etqBanco" || o.Name == "etqAgencia" || o.Name == "etqFunc") {
            const auto a = o.Text.find_first_not_of(' ');
            linha += " " + (a == std::string::npos ? std::string() : o.Text.substr(a));
          }
        if (s.Number != 1) out.push_back(linha);
      }
    return out;
  }

  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;  // before the transaction
  krwtest::TestTransaction tx;
};

TEST_F(SolicExtratoFGTS, CentralisedEstablishmentsFormOneGroupPerBranch) {
  // 12 and 15 in establishment 1, 29 in establishment 2: one request.
  const auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "12;15;29"}, {"poStep", "0"}});
  EXPECT_EQ(Roteiro(r), (Linhas{"8 Banco: 001 Banco do Povo Agência: 1234 Centro Curitiba", "9 12", "9 15",
                                "9 29", "10"}));
  EXPECT_EQ(r.Document.Pages.size(), 1u);
}

TEST_F(SolicExtratoFGTS, OwnFgtsMissingBankAndOneGroupPerPage) {
  // Establishment 2 back on its own FGTS, configured with an unknown bank:
  // the names stay empty, the codes keep their trailing blank.
  tx.Exec("UPDATE ESTAB SET CENTRALFGTS = 1 WHERE CODIGOEMPRESA = 1 AND CODIGOESTAB = 2");
  tx.Exec(
      "INSERT INTO CFGESTABROL (CODIGOEMPRESA, CODIGOESTAB, CODIGOBANCOFGTS, NUMEROAGENCIAFGTS) "
      "VALUES (1, 2, '999', '77')");
  const auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "12;15;29"}, {"poStep", "0"}});
  EXPECT_EQ(Roteiro(r), (Linhas{"8 Banco: 001 Banco do Povo Agência: 1234 Centro Curitiba", "9 12", "9 15", "10",
                                "8 Banco: 999  Agência: 77 ", "9 29", "10"}));
  EXPECT_EQ(r.Document.Pages.size(), 2u);
  EXPECT_EQ(r.Document.Pages[1].Number, 1);
}

TEST_F(SolicExtratoFGTS, CancelLeavesTheGroupWithoutFooter) {
  krwhost::RunOptions op;
  op.Deliverable = "krolORSolicExtratoFGTS";
  op.Params = {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "12;15"}};
  op.Progress = [](int, int) { return true; };
  const auto r = krwhost::RunReport(op);
  EXPECT_EQ(Roteiro(r).size(), 2u);  // header and the first line
  EXPECT_EQ(Roteiro(r).back().substr(0, 1), "9");
}

}  // namespace
