// The RAIS checking listing through the host path: the sample's base year
// 2023 as the payrolls derive it, and fixture records of base year 2031 for
// the PAT bands, code and hour texts, orders, page breaks and registration
// types.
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

// Base year 2023 as the payrolls derive it: company 1's head office (in the
// food programme) with its 11 links, its branch with 7, company 2's site
// with 8 (interns and directors without FGTS are no links).
TEST_F(Rais, SampleBaseYearBlocksCountsAndLines) {
  auto r = Rodar({});
  EXPECT_TRUE(r.Messages.empty());
  EXPECT_EQ(Objeto(r, 11, "etiEstab0_0"),
            (Textos{"Inscrição: 11.222.333/0001-81", "Inscrição: 11.222.333/0002-62", "Inscrição: 12.345.67890/12"}));
  // Each establishment's postcode as its 8 digits: São Paulo's 01310-200
  // keeps its leading zero.
  EXPECT_EQ(Objeto(r, 11, "etiEstab2_0"), (Textos{"CEP: 80020310", "CEP: 84010000", "CEP: 01310200"}));
  // PAT: every head-office salary is up to five minimum wages (5 x 1.320,00
  // = 6.600,00; the largest is 5.287,45); the others take no part.
  EXPECT_EQ(Objeto(r, 11, "etiEstab5_0"), (Textos{"Até 5 SM: 11", "Até 5 SM: 0", "Até 5 SM: 0"}));
  EXPECT_EQ(Objeto(r, 11, "etiEstab5_1"), (Textos{"Acima de 5 SM: 0", "Acima de 5 SM: 0", "Acima de 5 SM: 0"}));
  EXPECT_EQ(Objeto(r, 11, "etiEstab5_2"), (Textos{"Vínculos: 11", "Vínculos: 7", "Vínculos: 8"}));

  const Textos nomes = Objeto(r, 9, "etiVinc0_1");
  ASSERT_EQ(nomes.size(), 26u);
  // Bruno: his salary in force and each month of July to December paid in
  // full (no payroll before July).
  EXPECT_EQ(nomes[0], "Bruno Henrique Lima");
  EXPECT_EQ(Objeto(r, 9, "etiVinc0_0")[0], "PIS: 120.00000.01.3");
  EXPECT_EQ(Objeto(r, 9, "etiVinc3_0")[0], "Salário:          2.117,45 Mensal");
  EXPECT_EQ(Objeto(r, 9, "etiVinc4_0")[0], "Jan              0,00");
  EXPECT_EQ(Objeto(r, 9, "etiVinc5_0")[0], "Jul          2.117,45");
  EXPECT_EQ(Objeto(r, 9, "etiVinc12_0")[0], "Categoria: 101 - Empregado - Geral");
  // Eduarda: July's salary 3.068,00, overtime 167,35 and commissions
  // 250,00; her work accident of 01/08 to 20/08; the overtime of July (480
  // minutes), September (720), October (360) and December (600).
  EXPECT_EQ(nomes[2], "Eduarda Rocha");
  EXPECT_EQ(Objeto(r, 9, "etiVinc5_0")[2], "Jul          3.485,35");
  EXPECT_EQ(Objeto(r, 9, "etiVinc7_0")[2], "Afast.: 10 01/08-20/08");
  EXPECT_EQ(Objeto(r, 9, "etiVinc7_3")[2], "Dias: 20");
  EXPECT_EQ(Objeto(r, 9, "etiVinc11_0")[2],
            "Horas: 000:00 000:00 000:00 000:00 000:00 000:00 008:00 000:00 012:00 006:00 000:00 010:00");
  // Xavier Antunes: December pays the 10 days before his unpaid leave
  // (2.750,00 x 10 / 30), which runs to the year's end (21 days).
  EXPECT_EQ(nomes[9], "Xavier Antunes");
  EXPECT_EQ(Objeto(r, 9, "etiVinc5_5")[9], "Dez            916,67");
  EXPECT_EQ(Objeto(r, 9, "etiVinc7_0")[9], "Afast.: 70 11/12-31/12");
  EXPECT_EQ(Objeto(r, 9, "etiVinc7_3")[9], "Dias: 21");
  // Igor, the branch's experience contract ended on 30/10 (cause 12): its
  // termination's balance is October's pay, its 13th salary (2/12 of
  // 1.900,00) the final instalment of month 10, its vacation (316,67 +
  // 105,56) the indemnified vacation; his monthly union fee makes him a
  // member.
  EXPECT_EQ(nomes[14], "Igor Bastos");
  EXPECT_EQ(Objeto(r, 9, "etiVinc3_1")[14], "Deslig.: 12 30/10/2023");
  EXPECT_EQ(Objeto(r, 9, "etiVinc3_1")[0], "Deslig.:  ");
  EXPECT_EQ(Objeto(r, 9, "etiVinc5_3")[14], "Out          1.900,00");
  EXPECT_EQ(Objeto(r, 9, "etiVinc6_1")[14], "13º final: 10 -            316,67");
  EXPECT_EQ(Objeto(r, 9, "etiVinc6_2")[14], "Férias inden.: 422,23");
  EXPECT_EQ(Objeto(r, 9, "etiVinc3_3")[14], "Sindicalizado: Sim");
}

// The food-programme bands and the code texts, on records of base year
// 2031: five minimum wages monthly and 30 x 5 x 44 / 1.320 hourly are up to
// five; 250 a day (x 30), 7.000 a month and an unknown type are above; a
// link without a minimum wage counts only as a link; codes outside every
// table print empty texts, not the previous line's.
TEST_F(Rais, PatBandsAndCodeTexts) {
  tx->Insert("RAISREG1", {{"ANOBASE", 2031}, {"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 1}, {"INSCRESTAB", "11000000000100"},
                          {"PREFIXOESTAB", "00"}, {"NOMEESTAB", "Estab PAT"}, {"TIPOINSCR", 1}, {"PARTICPAT", 1}});
  struct Link {
    int contrato;
    const char* nome;
    double salario;
    int tipo;
    const char* horas;
    double minimo;
    int nacionalidade, chegada, raca, deficiencia, instrucao;
  } links[] = {
      {1, "A mensal", 6600, 1, "44", 1320, 10, 0, 8, 0, 7},   {2, "B diária", 250, 4, "44", 1320, 21, 2015, 2, 1, 9},
      {3, "C horária", 30, 5, "44", 1320, 10, 0, 4, 3, 11},   {4, "D mensal", 7000, 1, "44", 1320, 10, 0, 1, 0, 5},
      {5, "E sem mínimo", 3000, 1, "44", 0, 10, 0, 9, 6, 13}, {6, "F desconhecido", 1800, 7, "44", 1320, 99, 0, 3, 9, 14},
  };
  for (const auto& l : links)
    tx->Insert("RAISREG2", {{"ANOBASE", 2031}, {"CODIGOEMPRESA", 1}, {"INSCRESTAB", "11000000000100"},
                            {"PREFIXOESTAB", "00"}, {"CODIGOFUNCCONTR", l.contrato}, {"NOMEEMPREG", l.nome},
                            {"PISPASEP", "1000000000" + std::to_string(l.contrato)},
                            {"DATAADMTRANSF", rtl::EncodeDate(2030, 1, 1)}, {"SALARIOCONTR", l.salario},
                            {"TIPOSALARIOCONTR", l.tipo}, {"HORASSEM", l.horas}, {"SALARIOMINIMO", l.minimo},
                            {"NACIONALIDADE", l.nacionalidade}, {"ANOCHEGADA", l.chegada}, {"RACACOR", l.raca},
                            {"DEFICFISICO", l.deficiencia}, {"GRAUINSTR", l.instrucao},
                            {"HORASTRABJAN", 10530}, {"HORASTRABFEV", 90}});
  auto r = Rodar({{"pAnoBase", "31/12/2031"}});
  EXPECT_EQ(Objeto(r, 11, "etiEstab5_0"), Textos{"Até 5 SM: 2"});
  EXPECT_EQ(Objeto(r, 11, "etiEstab5_1"), Textos{"Acima de 5 SM: 3"});
  EXPECT_EQ(Objeto(r, 11, "etiEstab5_2"), Textos{"Vínculos: 6"});
  EXPECT_EQ(Objeto(r, 9, "etiVinc0_1"),
            (Textos{"A mensal", "B diária", "C horária", "D mensal", "E sem mínimo", "F desconhecido"}));
  EXPECT_EQ(Objeto(r, 9, "etiVinc1_1")[1], "Nacion.: Argentino 2015");
  EXPECT_EQ(Objeto(r, 9, "etiVinc1_1")[0], "Nacion.: Brasileiro ");  // arrival year 0
  // 10.530 minutes are 175,5 hours and 90 minutes 1,5: a half rounds down.
  EXPECT_EQ(Objeto(r, 9, "etiVinc11_0")[0],
            "Horas: 175:00 001:00 000:00 000:00 000:00 000:00 000:00 000:00 000:00 000:00 000:00 000:00");
  EXPECT_EQ(Objeto(r, 9, "etiVinc2_0")[5], "Raça/cor: ");
  EXPECT_EQ(Objeto(r, 9, "etiVinc2_1")[5], "Defic.: ");
  EXPECT_EQ(Objeto(r, 9, "etiVinc1_1")[5], "Nacion.:  ");
  EXPECT_EQ(Objeto(r, 9, "etiVinc1_2")[5], "Instr.: ");
  EXPECT_EQ(Objeto(r, 9, "etiVinc3_0")[5], "Salário:          1.800,00 ");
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
      {{{"pTipoRais", "1"}}, {"Filial Batel"}},
      {{{"pTipoRais", "2"}}, {"Matriz Curitiba", "Filial Ponta Grossa", "Obra Paulista"}},
      {{{"pTipoRais", "1;2"}}, {"Matriz Curitiba", "Filial Ponta Grossa", "Filial Batel", "Obra Paulista"}},
      // With an employee filter an establishment without matching links prints nothing.
      {{{"pCodigoFuncContr", "2"}}, {"Matriz Curitiba", "Obra Paulista"}},
      // The panel unticks "without links" while contracts are typed.
      {{{"pCodigoFuncContr", "2"}, {"pTipoRais", "1"}}, {"Matriz Curitiba", "Obra Paulista"}},
      {{{"pCodigoFuncContr", "25"}}, {"Matriz Curitiba"}},
      // Establishment codes: ESTAB's registration numbers restrict the records;
      // codes naming no ESTAB row leave the records unfiltered.
      {{{"pCodigoEmpresa", "1"}, {"pCodigoEstab", "2"}}, {"Filial Ponta Grossa"}},
      {{{"pCodigoEstab", "99"}}, {"Matriz Curitiba", "Filial Ponta Grossa", "Filial Batel", "Obra Paulista"}},
      {{{"pCodigoEmpresa", "2"}}, {"Obra Paulista"}},
  };
  // A branch of 2023 without links (its record of a year without workers).
  tx->Insert("RAISREG1", {{"ANOBASE", 2023}, {"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 55}, {"INSCRESTAB", "11222333000343"},
                          {"PREFIXOESTAB", "00"}, {"NOMEESTAB", "Filial Batel"}, {"TIPOINSCR", 1}});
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
  EXPECT_EQ(Objeto(r, 9, "etiVinc0_1"), (Textos{"Bruno Henrique Lima", "Olívia Cardoso"}));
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
  // The report's own reading of the selection fails: bad input naming the
  // parameter, in that one line (not shown as a failure of the report's too).
  try {
    Rodar({{"pCodigoFuncContr", "x"}}, 66, true);
    ADD_FAILURE() << "the malformed selection was taken";
  } catch (const krwhost::RunInputError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Parâmetro pCodigoFuncContr: Seleção inválida", 0), 0u) << e.what();
  }
  EXPECT_TRUE(sink->vistos.empty());
  // A base year that is no date is bad input naming the parameter.
  EXPECT_THROW(Rodar({{"pAnoBase", ""}}), krwhost::RunInputError);
  EXPECT_TRUE(sink->vistos.empty());

  krwhost::RunOptions op;
  op.Deliverable = "krolORRais";
  op.Definition = Definicao();
  op.Progress = [](int, int) { return true; };
  auto cancelado = krwhost::RunReport(op);
  EXPECT_EQ(Objeto(cancelado, 11, "etiEstab0_2"), Textos{"Matriz Curitiba"});
  EXPECT_EQ(Objeto(cancelado, 9, "etiVinc0_1").size(), 11u);  // the head office's links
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
