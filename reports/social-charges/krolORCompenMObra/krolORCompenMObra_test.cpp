// Receipts with withholding against compensations on the test database: the
// blocks per establishment, the balance kept when negative, the other
// company's name, the origin and kind captions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

using Textos = std::vector<std::string>;

// Comparison helper for the printed texts: it trims each text and keeps a blank only when the
// character before it is not one, so "Saldo   160,00" compares as "Saldo 160,00". The name label
// is exempt, since its two blanks between code and name are part of what is tested ("7
// Tomadora").
Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  auto textos = krwtest::TextosDoObjeto(r.Document, secao, nome);
  // Amounts come padded to their descriptor's width: blanks runs collapsed.
  for (auto& t : textos) {
    std::string c;
    for (char ch : rtl::Trim(t))
      if (ch != ' ' || c.empty() || c.back() != ' ' || nome == "etqNomeOutEmp") c += ch;
    t = c;
  }
  return textos;
}

// Fixture on a schema-only test database: each test opens its own transaction, inserts through
// these helpers and runs the report. The helpers use company 1 and January 2030, the competence
// that Rodar asks for, so a row built with another date would not belong to the run.
class CompenMObra : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  static void Base(krwtest::TestTransaction& tx) {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Alfa"}});
    for (int es = 1; es <= 3; ++es)
      tx.Insert("ESTAB", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", es}, {"NOMEESTAB", "E" + std::to_string(es)}});
    tx.Insert("OUTRAEMPRESA", {{"CODIGOOUTEMP", 7}, {"NOMEOUTEMP", "Tomadora"}});
  }
  // Inserts a receipt and its one service line under the same key. The received value is ten times
  // the withholding, so a retencao of 100 gives a VALORRCTO of 1000. The default compensar of 1
  // matches the default tipo of Rodar; another value keeps the receipt out of that run.
  static void Recebimento(krwtest::TestTransaction& tx, int estab, int seq, const rtl::Variant& outEmp, int origem,
                          double retencao, int compensar = 1) {
    tx.Insert("RECEBIMENTO", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", estab}, {"COMPET", rtl::EncodeDate(2030, 1, 1)},
                              {"SEQ", seq}, {"CODIGOOUTEMP", outEmp}, {"NOTAFISCAL", "NF" + std::to_string(seq)},
                              {"GPSORIGEM", origem}, {"COMPENSARGPS", compensar}});
    tx.Insert("RECEBIMENTOSERVICO", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", estab},
                                     {"COMPET", rtl::EncodeDate(2030, 1, 1)}, {"SEQ", seq}, {"CODIGOSERVICO", 1},
                                     {"VALORRCTO", retencao * 10}, {"RETENCGPS", retencao}});
  }
  static void Compensacao(krwtest::TestTransaction& tx, int estab, int chave, double valor) {
    tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", 1}, {"CHAVEDEBITOGPS", chave}, {"CODIGOESTAB", estab},
                            {"TIPOGPS", 1}, {"DATALCTOCTR", rtl::EncodeDate(2030, 1, 1)},
                            {"VALORCOMPENSACAOMOBRA", valor}});
  }
  static krwhost::RunResult Rodar(const std::string& tipo = "1", const std::string& quebra = "0") {
    return krwtest::RunReport("krolORCompenMObra", std::string(),
                              {{"pCompet", "01/01/2030"}, {"pTipoGPS", tipo}, {"pQuebraPagina", quebra}});
  }
};

TEST_F(CompenMObra, BlocksBalancesNamesAndOrigins) {
  krwtest::TestTransaction tx;
  Base(tx);
  // Establishment 1: receipts only; 2: more compensated than withheld; 3: nothing.
  Recebimento(tx, 1, 1, 7, 3, 100);
  Recebimento(tx, 1, 2, 7, 5, 50);
  Recebimento(tx, 1, 3, rtl::Variant::Null(), 1, 10);
  Recebimento(tx, 2, 1, rtl::Variant::Null(), 2, 30);
  Recebimento(tx, 2, 2, rtl::Variant::Null(), 4, 99, 2);  // another GPS kind
  Compensacao(tx, 2, 1, 80);
  auto r = Rodar();
  EXPECT_EQ(Objeto(r, 13, "etqEstab").size(), 3u);  // 1 receipts, 2 receipts and compensations
  // Establishment 1 adds 100 + 50 + 10 = 160 and has no compensation line. Establishment 2 has 30
  // withheld against 80 compensated, hence -50; its receipt of 99 belongs to kind 2 and enters no
  // figure.
  EXPECT_EQ(Objeto(r, 15, "etqTotalComp"),
            (Textos{"Total de Recebimentos 160,00", "Saldo a Restituir 160,00", "Total de Recebimentos 30,00",
                    "Total de Compensações 80,00", "Saldo a Restituir -50,00"}));
  // Four receipts are printed, two with other company 7 and two with a null code, which must still
  // yield an empty text to keep the positions aligned.
  EXPECT_EQ(Objeto(r, 9, "etqNomeOutEmp"), (Textos{"7  Tomadora", "7  Tomadora", "", ""}));
  EXPECT_EQ(Objeto(r, 9, "etqOrigem"),
            (Textos{"Tomador Serviço", "Entidade Desportiva", "Nenhuma", "Coop. Trabalho"}));
  EXPECT_EQ(Objeto(r, 11, "etqCompMObra"), Textos{"80,00"});
}

TEST_F(CompenMObra, KindCaptions) {
  const struct {
    std::string tipo, texto;
  } casos[] = {{"1", "Folha Normal"},
               {"2", "13º Salário"},
               {"3", "Pagamentos com Retenção Outras Empresa"},
               {"4", "Recebimento com Retenção"},
               {"10", "Folha Complementar - Diferença de Salário"},
               {"7", "13º Salário"}};
  krwtest::TestTransaction tx;
  Base(tx);
  // The receipts pile up in one transaction, so SEQ takes the kind's number to keep their keys
  // apart. Every pass has one receipt of the kind it asks for, as the title is checked on a
  // printed page.
  for (const auto& c : casos) {
    Recebimento(tx, 1, std::stoi(c.tipo), rtl::Variant::Null(), 1, 10, std::stoi(c.tipo));
    auto r = Rodar(c.tipo);
    EXPECT_EQ(Objeto(r, 1, "etqTitulo"), Textos{"Recebimentos com Retenção x Compensações - " + c.texto}) << c.tipo;
  }
}

TEST_F(CompenMObra, PageChoices) {
  krwtest::TestTransaction tx;
  Base(tx);
  Recebimento(tx, 1, 1, rtl::Variant::Null(), 1, 10);
  Recebimento(tx, 3, 1, rtl::Variant::Null(), 1, 10);
  EXPECT_EQ(Rodar("1", "0").Document.Pages.size(), 1u);
  EXPECT_EQ(Rodar("1", "1").Document.Pages.size(), 1u);  // one company
  // Establishments 1 and 3 have a receipt, so a break by establishment gives two pages.
  EXPECT_EQ(Rodar("1", "2").Document.Pages.size(), 2u);  // establishment 2 prints nothing
}

}  // namespace
