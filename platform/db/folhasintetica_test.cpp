// The synthetic office (company 900) added to this process's copy of the
// sample: copies of the sample's companies 1 and 2 in every domain.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestDatabase.h"
#include "db/CriarBanco.h"
#include "db/Kutildb.h"

using Kutildb::ExecutarSQL;

namespace {

int Contar(const std::string& sql) { return ExecutarSQL(sql)->Fields(0).AsInteger(); }

// A CPF's two check digits over its first nine.
bool CpfValido(const std::string& cpf) {
  if (cpf.size() != 11) return false;
  int s1 = 0, s2 = 0;
  for (int i = 0; i < 9; ++i) {
    s1 += (cpf[i] - '0') * (10 - i);
    s2 += (cpf[i] - '0') * (11 - i);
  }
  const int d1 = s1 * 10 % 11 % 10;
  const int d2 = (s2 + d1 * 2) * 10 % 11 % 10;
  return cpf[9] - '0' == d1 && cpf[10] - '0' == d2;
}

class FolhaSintetica : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    // Two copies of every sample contract of companies 1 and 2.
    modelos_ = Contar("SELECT COUNT(*) FROM FUNCCONTRATO WHERE CODIGOEMPRESA IN (1, 2)");
    krw::db::GerarFolhaSintetica(2 * modelos_);
  }
  int modelos_ = 0;
};

}  // namespace

TEST_F(FolhaSintetica, EveryDomainOfTheTemplatesIsCopiedOncePerCopyOfTheContract) {
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM FUNCCONTRATO WHERE CODIGOEMPRESA = 900"), 2 * modelos_);
  // Contracts' rows in each domain (and a person's, DEPENDENTE): twice the
  // templates', whatever the table.
  for (const char* tabela : {"CALCULOEVENTO", "FUNCLOCAL", "FUNCESCALA", "AFASTAMENTO", "PERIODOAQUIS",
                             "RECIBOFERIAS", "FERIASEVENTO", "RESCISAO", "RESCISAOEVENTO", "FUNCEXAMEMED",
                             "DEPENDENTE", "EVENTOFIXO"}) {
    const std::string t = tabela;
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM " + t + " WHERE CODIGOEMPRESA = 900"),
              2 * Contar("SELECT COUNT(*) FROM " + t + " WHERE CODIGOEMPRESA IN (1, 2)"))
        << t;
  }
  // Copy 0 keeps company 1's codes, so a default contract selection finds
  // the same cases: the same contract, salary and admission.
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM FUNCCONTRATO A JOIN FUNCCONTRATO B ON B.CODIGOEMPRESA = 900"
                   " AND B.CODIGOFUNCCONTR = A.CODIGOFUNCCONTR AND B.VALORSAL = A.VALORSAL AND B.DATAADM = A.DATAADM"
                   " WHERE A.CODIGOEMPRESA = 1"),
            Contar("SELECT COUNT(*) FROM FUNCCONTRATO WHERE CODIGOEMPRESA = 1"));
  // A contract's rows follow it: each copied calculation row belongs to a
  // copied contract.
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM CALCULOEVENTO C WHERE C.CODIGOEMPRESA = 900 AND NOT EXISTS"
                   " (SELECT 1 FROM FUNCCONTRATO F WHERE F.CODIGOEMPRESA = 900 AND F.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR)"),
            0);
  // The company's rows once: company 1's, and company 2's where company 1
  // left the key free (both have their FGTS Digital release: one row).
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM ESTAB WHERE CODIGOEMPRESA = 900"),
            Contar("SELECT COUNT(*) FROM ESTAB WHERE CODIGOEMPRESA = 1"));
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM FGTSDIGITALEMPRESA WHERE CODIGOEMPRESA = 900"), 1);
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM EMPRESA WHERE CODIGOEMPRESA = 900"), 1);
  // The payments to self-employed workers grow with the office: once per
  // copy, each payment of either company's (by its key).
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM TERCEIROPGTO WHERE CODIGOEMPRESA = 900"),
            2 * Contar("SELECT COUNT(*) FROM (SELECT DISTINCT CODIGOTERC, COMPET, SEQ FROM TERCEIROPGTO"
                       " WHERE CODIGOEMPRESA IN (1, 2))"));
  EXPECT_GT(Contar("SELECT COUNT(*) FROM TERCEIROPGTO WHERE CODIGOEMPRESA = 900"), 0);
  // The helper tables are gone.
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'KRW_SINTETICO'"), 0);
}

TEST_F(FolhaSintetica, EachCopyIsAPersonOfItsOwnWithValidDocuments) {
  // No contract of company 900 belongs to a person of the sample.
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM FUNCCONTRATO F WHERE F.CODIGOEMPRESA = 900 AND EXISTS"
                   " (SELECT 1 FROM FUNCCONTRATO S WHERE S.CODIGOEMPRESA IN (1, 2) AND S.CODIGOFUNC = F.CODIGOFUNC)"),
            0);
  auto pessoas = ExecutarSQL(
      "SELECT DISTINCT P.CODIGOFUNC, P.INSCRFEDERAL, P.PIS, P.NOMEFUNC FROM FUNCIONARIO P"
      " JOIN FUNCCONTRATO F ON F.CODIGOFUNC = P.CODIGOFUNC WHERE F.CODIGOEMPRESA = 900");
  std::set<std::string> cpfs, pis;
  int n = 0;
  for (; !pessoas->Eof(); pessoas->Next(), ++n) {
    const std::string cpf = pessoas->FieldByName("INSCRFEDERAL").AsString();
    EXPECT_TRUE(CpfValido(cpf)) << cpf;
    cpfs.insert(cpf);
    pis.insert(pessoas->FieldByName("PIS").AsString());
  }
  EXPECT_GT(n, 0);
  EXPECT_EQ(static_cast<int>(cpfs.size()), n);
  EXPECT_EQ(static_cast<int>(pis.size()), n);
  // The copy's number follows the name: contract 1's second copy, with its
  // salary.
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM FUNCCONTRATO A JOIN FUNCCONTRATO B ON B.CODIGOEMPRESA = 900"
                   " AND B.NOMEFUNC = A.NOMEFUNC || ' 2' AND B.VALORSAL = A.VALORSAL AND B.CODIGOFUNCCONTR > A.CODIGOFUNCCONTR"
                   " WHERE A.CODIGOEMPRESA = 1 AND A.CODIGOFUNCCONTR = 1"),
            1);
}
