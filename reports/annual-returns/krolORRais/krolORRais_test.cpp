// The RAIS checking listing through the host path: the sample's base year
// 2023 (PAT counts, code texts, hour texts) and fixture records of base year
// 2031 for orders, page breaks and registration types.
#include "krolORRais.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/HostServices.h"
#include "report/Kfracontrole.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"

namespace {

using krolORRais::TkrolORRais;
using Textos = std::vector<std::string>;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRais.json");
}

Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  return krwtest::TextosDoObjeto(r.Document, secao, objeto);
}

struct TMensagens : krw::IMessageSink {
  Textos vistos;
  int Mostrar(std::string_view text, krw::TTipoMensagem, const std::vector<std::string>&, int) override {
    vistos.emplace_back(text);
    return 0;
  }
};

class Rais : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tx = std::make_unique<krwtest::TestTransaction>();
  }
  void TearDown() override {
    tx.reset();
    krw::SetMessageSink(nullptr);
  }
  krwhost::RunResult Rodar(krwtest::ParamValues p, int linhas = 66, bool selecaoLivre = false) {
    auto def = Definicao();
    def.PageLines = linhas;
    // The host refuses a malformed selection; without that check the
    // report's own failure shows.
    for (auto& d : def.Params)
      if (selecaoLivre) d.Selection = 0;
    return krwtest::RunReport("krolORRais", def, p);
  }
  // An establishment record of base year 2031.
  void Estab(int empresa, const std::string& inscr, const std::string& prefixo, int tipoInscr = 1) {
    tx->Insert("RAISREG1", {{"ANOBASE", 2031}, {"CODIGOEMPRESA", empresa}, {"CODIGOESTAB", 1},
                            {"INSCRESTAB", inscr}, {"PREFIXOESTAB", prefixo}, {"NOMEESTAB", "Estab " + inscr},
                            {"TIPOINSCR", tipoInscr}});
  }
  void Vinculo(int empresa, const std::string& inscr, int contrato, const std::string& nome,
               const std::string& pis) {
    tx->Insert("RAISREG2", {{"ANOBASE", 2031}, {"CODIGOEMPRESA", empresa}, {"INSCRESTAB", inscr},
                            {"PREFIXOESTAB", "00"}, {"CODIGOFUNCCONTR", contrato}, {"NOMEEMPREG", nome},
                            {"PISPASEP", pis}, {"DATAADMTRANSF", rtl::EncodeDate(2030, 1, 1)}});
  }
  std::unique_ptr<krwtest::TestTransaction> tx;
};

TEST(RaisTextos, HoursAndCodeTables) {
  struct Caso {
    double minutos;
    const char* texto;
  } casos[] = {{59, "001:00"}, {90, "001:00"}, {91, "002:00"}, {10530, "175:00"}, {0, "000:00"}};
  for (const auto& c : casos) EXPECT_EQ(TkrolORRais::TextoHoras(c.minutos), c.texto) << c.minutos;
  EXPECT_EQ(TkrolORRais::ArredondarHoras(175.5), 175);
  EXPECT_EQ(TkrolORRais::ArredondarHoras(175.51), 176);

  // Inside and outside each table.
  EXPECT_EQ(TkrolORRais::PegarRacaCor(8), "Parda");
  EXPECT_EQ(TkrolORRais::PegarNacionalidade(36), "Norte-americano(EUA)");
  EXPECT_EQ(TkrolORRais::PegarGrauInstrucao(13), "Ph. D.");
  EXPECT_EQ(TkrolORRais::PegarTipoSalario(6), "Tarefa");
  EXPECT_EQ(TkrolORRais::PegarDeficiencia(0), "Não possui");
  for (int c : {0, 3, 99}) EXPECT_EQ(TkrolORRais::PegarRacaCor(c), "") << c;
  for (int c : {0, 33, 99}) EXPECT_EQ(TkrolORRais::PegarNacionalidade(c), "") << c;
  for (int c : {0, 14}) EXPECT_EQ(TkrolORRais::PegarGrauInstrucao(c), "") << c;
  for (int c : {0, 7}) EXPECT_EQ(TkrolORRais::PegarTipoSalario(c), "") << c;
  for (int c : {-1, 7}) EXPECT_EQ(TkrolORRais::PegarDeficiencia(c), "") << c;
}

TEST_F(Rais, SampleBaseYearBlocksCountsAndLines) {
  auto r = Rodar({});
  EXPECT_TRUE(r.Messages.empty());
  EXPECT_EQ(Objeto(r, 11, "etiEstab0_0"),
            (Textos{"Inscrição: 11.222.333/0001-81", "Inscrição: 11.222.333/0002-62", "Inscrição: 12.345.67890/12"}));
  // Each establishment's postcode as its 8 digits: São Paulo's 01310-200
  // keeps its leading zero.
  EXPECT_EQ(Objeto(r, 11, "etiEstab2_0"), (Textos{"CEP: 80020310", "CEP: 84010000", "CEP: 01310200"}));
  // PAT: 5.0 SM monthly and 30 x 5 x 44 / 1320 hourly are up to five; the
  // daily 250 x 30, the monthly 7000 and the unknown type are above; the link
  // without a minimum wage counts only as a link.
  EXPECT_EQ(Objeto(r, 11, "etiEstab5_0")[0], "Até 5 SM: 2");
  EXPECT_EQ(Objeto(r, 11, "etiEstab5_1")[0], "Acima de 5 SM: 3");
  EXPECT_EQ(Objeto(r, 11, "etiEstab5_2")[0], "Vínculos: 6");
  // No PAT in company 2: both counts 0 while every link counts.
  EXPECT_EQ(Objeto(r, 11, "etiEstab5_0")[2], "Até 5 SM: 0");
  EXPECT_EQ(Objeto(r, 11, "etiEstab5_2")[2], "Vínculos: 4");

  const Textos nomes = Objeto(r, 9, "etiVinc0_1");
  ASSERT_EQ(nomes.size(), 10u);
  EXPECT_EQ(nomes[0], "Ana Paula Souza");
  EXPECT_EQ(Objeto(r, 9, "etiVinc0_0")[0], "PIS: 120.00000.00.0");
  EXPECT_EQ(Objeto(r, 9, "etiVinc11_0")[0],
            "Horas: 175:00 001:00 165:00 000:00 000:00 000:00 000:00 000:00 000:00 000:00 000:00 000:00");
  EXPECT_EQ(Objeto(r, 9, "etiVinc1_0")[1], "CTPS: 00000023-45678");
  // Leave and dismissal dates of the second link; empty dates print empty.
  EXPECT_EQ(Objeto(r, 9, "etiVinc7_0")[1], "Afast.: 10 10/03-20/04");
  EXPECT_EQ(Objeto(r, 9, "etiVinc7_0")[0], "Afast.:  -");
  EXPECT_EQ(Objeto(r, 9, "etiVinc3_1")[1], "Deslig.: 11 15/11/2023");
  EXPECT_EQ(Objeto(r, 9, "etiVinc3_1")[0], "Deslig.:  ");
  EXPECT_EQ(Objeto(r, 9, "etiVinc1_1")[1], "Nacion.: Argentino 2015");
  EXPECT_EQ(Objeto(r, 9, "etiVinc1_1")[0], "Nacion.: Brasileiro ");  // arrival year 0
  // Felipe's codes lie outside every table: empty texts, not the previous line's.
  EXPECT_EQ(nomes[5], "Felipe Almeida");
  EXPECT_EQ(Objeto(r, 9, "etiVinc2_0")[5], "Raça/cor: ");
  EXPECT_EQ(Objeto(r, 9, "etiVinc2_1")[5], "Defic.: ");
  EXPECT_EQ(Objeto(r, 9, "etiVinc1_1")[5], "Nacion.:  ");
  EXPECT_EQ(Objeto(r, 9, "etiVinc1_2")[5], "Instr.: ");
  EXPECT_EQ(Objeto(r, 9, "etiVinc3_0")[5], "Salário:          1.800,00 ");
  EXPECT_EQ(Objeto(r, 9, "etiVinc12_0")[0].rfind("Categoria: 101 - ", 0), 0u);
}

TEST_F(Rais, BaseYearBelow2003OnlyWarns) {
  auto r = Rodar({{"pAnoBase", "31/12/2002"}});
  EXPECT_TRUE(r.Document.Pages.empty() || r.Document.Pages[0].Sections.empty());
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Text, "Não é permitido ano base menor que 2003.");
  EXPECT_EQ(r.Messages[0].Kind, 0);
  r = Rodar({{"pAnoBase", "31/12/2003"}});
  EXPECT_TRUE(r.Messages.empty());
}

TEST_F(Rais, LinkTypeEmployeeAndEstablishmentSelections) {
  struct Caso {
    krwtest::ParamValues p;
    Textos prefixos;  // the establishments printed, by name
  } casos[] = {
      {{{"pTipoRais", "1"}}, {"Filial Ponta Grossa"}},
      {{{"pTipoRais", "2"}}, {"Matriz Curitiba", "Obra Paulista"}},
      {{{"pTipoRais", "1;2"}}, {"Matriz Curitiba", "Filial Ponta Grossa", "Obra Paulista"}},
      // With an employee filter an establishment without matching links prints nothing.
      {{{"pCodigoFuncContr", "2"}}, {"Matriz Curitiba", "Obra Paulista"}},
      // The panel unticks "without links" while contracts are typed.
      {{{"pCodigoFuncContr", "2"}, {"pTipoRais", "1"}}, {"Matriz Curitiba", "Obra Paulista"}},
      {{{"pCodigoFuncContr", "5"}}, {"Matriz Curitiba"}},
      // Establishment codes: ESTAB's registration numbers restrict the records;
      // codes naming no ESTAB row leave the records unfiltered.
      {{{"pCodigoEmpresa", "1"}, {"pCodigoEstab", "2"}}, {"Filial Ponta Grossa"}},
      {{{"pCodigoEstab", "99"}}, {"Matriz Curitiba", "Filial Ponta Grossa", "Obra Paulista"}},
      {{{"pCodigoEmpresa", "2"}}, {"Obra Paulista"}},
  };
  for (const auto& c : casos) {
    auto r = Rodar(c.p);
    EXPECT_EQ(Objeto(r, 11, "etiEstab0_2"), c.prefixos) << c.p[0].first << "=" << c.p[0].second;
  }
  // Asked all the same (a plain field in place of the check list), an
  // establishment without matching links still prints nothing.
  auto def = Definicao();
  for (auto& p : def.Params)
    if (p.Name == "pTipoRais") p.Control = "edit";
  EXPECT_TRUE(Objeto(krwtest::RunReport("krolORRais", def, {{"pCodigoFuncContr", "2"}, {"pTipoRais", "1"}}), 11,
                     "etiEstab0_2")
                  .empty());

  // The filter opens, counts and lists only that employee's links.
  auto r = Rodar({{"pCodigoFuncContr", "2"}});
  EXPECT_EQ(Objeto(r, 11, "etiEstab5_2"), (Textos{"Vínculos: 1", "Vínculos: 1"}));
  EXPECT_EQ(Objeto(r, 9, "etiVinc0_1"), (Textos{"Bruno Henrique Lima", "Paulo Teixeira"}));
}

TEST_F(Rais, OrderTypesAndPageBreaks) {
  Estab(1, "11000000000100", "00");
  Estab(1, "11000000000100", "01");
  Estab(1, "11000000000200", "00", 2);
  Estab(2, "99000000000100", "00");
  Vinculo(1, "11000000000100", 1, "Zeca", "10000000001");
  Vinculo(1, "11000000000100", 2, "Aldo", "10000000002");
  const krwtest::ParamValues ano{{"pAnoBase", "31/12/2031"}};

  auto porNome = Rodar({ano[0], {"pOrdenar", "0"}});
  EXPECT_EQ(Objeto(porNome, 9, "etiVinc0_1"), (Textos{"Aldo", "Zeca"}));
  auto porPis = Rodar({ano[0], {"pOrdenar", "1"}});
  EXPECT_EQ(Objeto(porPis, 9, "etiVinc0_1"), (Textos{"Zeca", "Aldo"}));
  // A registration type other than 1 (CNPJ) or 3 (CEI) prints no number.
  EXPECT_EQ(Objeto(porNome, 11, "etiEstab0_0"),
            (Textos{"Inscrição: 11.000.000/0001-00", "Inscrição: 11.000.000/0001-00", "Inscrição: ",
                    "Inscrição: 99.000.000/0001-00"}));

  // Pages by company (1), registration (2), prefix (3).
  for (const auto& [quebra, paginas] : {std::pair{"0", 1u}, {"1", 2u}, {"2", 3u}, {"3", 4u}}) {
    auto r = Rodar({ano[0], {"pQuebra", quebra}}, 200);
    EXPECT_EQ(r.Document.Pages.size(), paginas) << quebra;
  }
}

TEST_F(Rais, FailuresAreShownAndListedCancelStops) {
  auto sink = std::make_shared<TMensagens>();
  krw::SetMessageSink(sink);
  EXPECT_THROW(Rodar({{"pCodigoFuncContr", "x"}}), krwhost::RunInputError);
  auto r = Rodar({{"pCodigoFuncContr", "x"}}, 66, true);
  ASSERT_EQ(sink->vistos.size(), 1u);
  EXPECT_EQ(sink->vistos[0].substr(0, 1), "2");
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Text, sink->vistos[0]);
  EXPECT_TRUE(Objeto(r, 11, "etiEstab0_2").empty());
  // A base year that is no date is bad input naming the parameter.
  EXPECT_THROW(Rodar({{"pAnoBase", ""}}), krwhost::RunInputError);
  EXPECT_EQ(sink->vistos.size(), 1u);

  krwhost::RunOptions op;
  op.Deliverable = "krolORRais";
  op.Definition = Definicao();
  op.Progress = [](int, int) { return true; };
  auto cancelado = krwhost::RunReport(op);
  EXPECT_EQ(Objeto(cancelado, 11, "etiEstab0_2"), Textos{"Matriz Curitiba"});
  EXPECT_EQ(Objeto(cancelado, 9, "etiVinc0_1").size(), 6u);
}

TEST_F(Rais, FirstLinkTypeItemFollowsTheContractText) {
  Krwclass::TkrwReport rep(Definicao());
  TkrolORRais r(&rep);
  auto& params = rep.GetParams();
  auto* lista = dynamic_cast<Kfracontrole::TkFraCtrlNDCheckListBox*>(params.EdFindFieldControl("pTipoRais"));
  ASSERT_NE(lista, nullptr);
  auto* contratos = params.EdFindFieldControl("pCodigoFuncContr");
  for (const auto& [texto, habilitado] : {std::pair{"5", false}, {"", true}}) {
    lista->SetChecked(0, true);
    lista->SetItemEnabled(0, !habilitado);
    contratos->SetAsString(texto);
    r.DoParamChange(contratos, &params.Param("pCodigoFuncContr"));
    EXPECT_EQ(lista->Items(0).Enabled, habilitado) << texto;
    EXPECT_FALSE(lista->Items(0).Checked) << texto;
  }
  contratos->SetAsString("7");
  lista->SetChecked(0, true);
  Kfracontrole::TkPainel painel;
  r.DepoisConfigurar(&painel);
  EXPECT_FALSE(lista->Items(0).Enabled);
  EXPECT_FALSE(lista->Items(0).Checked);
  // Without contracts the configuration keeps a ticked first item.
  contratos->SetAsString("");
  lista->SetChecked(0, true);
  r.DepoisConfigurar(&painel);
  EXPECT_TRUE(lista->Items(0).Enabled);
  EXPECT_TRUE(lista->Items(0).Checked);
}

}  // namespace
