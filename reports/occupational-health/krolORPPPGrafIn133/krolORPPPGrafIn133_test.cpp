// The occupational-health profile's CPF edition against the NIT edition on
// the same workers: only the two registration columns differ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PPPTeste.h"

namespace {

using namespace pppteste;

class PPPCpf : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

// Every printed object's text, section by section, leaving out the two
// registration columns.
Linhas TextosExceto(const krwhost::RunResult& r, const std::vector<std::string>& fora) {
  Linhas out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      for (const auto& o : s.Objects)
        if (std::find(fora.begin(), fora.end(), o.Name) == fora.end()) out.push_back(o.Name + "=" + o.Text);
  return out;
}

TEST_F(PPPCpf, OnlyTheRepresentativeAndTheEnvironmentalRecordsRegistrationDiffer) {
  krwtest::TestTransaction tx;
  Cargos(tx);
  Trabalhador(tx, 1, 111, Data(2009, 1, 1));
  Cargo(tx, 1, 111, Data(2009, 1, 1), 90);
  Local(tx, 1, 111, Data(2009, 1, 1), 1, "01.02");
  // Assessments signed by the company's doctor (contract 3) and by a
  // self-employed person whose CPF is empty but not null.
  tx.Exec("UPDATE TERCEIRO SET CPFTERC = '' WHERE CODIGOTERC = 3");
  for (int agente : {1, 2})
    tx.Insert("LAUDOMEDICO", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 1}, {"CLASSIFORGAN", "01.02"}, {"CODIGOCARGO", 90},
                              {"DATAHORALAUDO", rtl::Variant(rtl::EncodeDateTime(2011, 1, agente, 8, 0, 0, 0))},
                              {"CODIGOAGENTERISCO", agente}, {"RESPONSAVEL", agente},
                              {"CODIGOFUNCCONTR", agente == 1 ? rtl::Variant(3) : Nulo()},
                              {"CODIGOTERC", agente == 2 ? rtl::Variant(3) : Nulo()}});
  tx.Insert("FUNCEXAMEMED", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 111}, {"SEQ", 1}, {"CODIGOEXAMEMED", 2},
                             {"DATAEXAME", Data(2011, 2, 1)}, {"DATAREALIZADO", Data(2011, 2, 1)}, {"RESULTEXAME", 1},
                             {"RESPONSAVEL", 1}, {"CODIGOFUNCCONTRRESP", 3}});
  const auto cpf = Rodar("krolORPPPGrafIn133", {});
  const auto nit = Rodar("krolORPPP", {});
  ASSERT_TRUE(cpf.Messages.empty());
  EXPECT_EQ(TextosExceto(cpf, {"etqRRNit", "etqRepReg"}), TextosExceto(nit, {"etqRRNit", "etqRepReg"}));
  EXPECT_EQ(Textos(cpf, 18, "etqRRNit"), (Linhas{"11111111114", ""}));
  EXPECT_EQ(Textos(nit, 18, "etqRRNit"), (Linhas{"12000000026", "13000000002"}));
  // The biological monitoring keeps the NIT in both editions.
  EXPECT_EQ(Textos(cpf, 22, "etqRMNit"), (Linhas{"12000000026"}));
  EXPECT_EQ(Textos(cpf, 23, "etqRepReg"), (Linhas{"NIT/CPF: 111.222.333-96"}));
  EXPECT_EQ(Textos(nit, 23, "etqRepReg"), (Linhas{"NIT/CPF: 12011122233"}));

  // A representative's CPF of zeros: the partner's own registration.
  tx.Exec("UPDATE SOCIO SET CPFRESPRESLEGAL = '000.000.000-00', INSCRFEDERAL = '98765432100' WHERE CODIGOEMPRESA = 1");
  EXPECT_EQ(Textos(Rodar("krolORPPPGrafIn133", {}), 23, "etqRepReg"), (Linhas{"NIT/CPF: 987.654.321-00"}));
  // An INSS number of zeros: the NIT edition prints the PIS as stored.
  tx.Exec("UPDATE SOCIO SET NUMEROINSCRINSS = '000', PISSOCIO = '12099988877' WHERE CODIGOEMPRESA = 1");
  EXPECT_EQ(Textos(Rodar("krolORPPP", {}), 23, "etqRepReg"), (Linhas{"NIT/CPF: 12099988877"}));
}

}  // namespace
