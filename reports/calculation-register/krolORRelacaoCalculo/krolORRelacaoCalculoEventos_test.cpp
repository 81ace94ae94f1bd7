// The register's event lines, summaries and additional data, run the way the
// host runs them on one contract inserted by each test.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using krwtest::ParamValues;
using rtl::Variant;

struct Evento {
  int codigo;
  const char* tipo;
  const char* refer;
  const char* estrut;
  double referencia;
  double valor;
};

const auto kJan1 = rtl::EncodeDate(2024, 1, 1);
const auto kJan31 = rtl::EncodeDate(2024, 1, 31);

// Company 1, period 202401 (monthly), contract 1 of establishment 1 with the
// given events calculated.
void InserirContrato(krwtest::TestTransaction& t, const std::vector<Evento>& eventos, Variant dataDem = Variant::Null()) {
  t.InsertRows("TIPOCALCULO", {"CODIGOTIPOCALC", "DESCRTIPOCALC"}, {{1, "Mensal"}, {7, "Complementar"}});
  t.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Zeta"}});
  t.Insert("ESTAB", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Matriz"}});
  t.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1},     {"CODIGOPERCALCULO", 202401}, {"CODIGOTIPOCALC", 1},
                              {"COMPET", kJan1},        {"DATAINICIAL", kJan1},       {"DATAFINAL", kJan31},
                              {"DATAINICIALFOLHA", kJan1}, {"DATAFINALFOLHA", kJan31}});
  t.Insert("FUNCIONARIO", {{"CODIGOFUNC", 1}, {"NOMEFUNC", "Pessoa"}, {"INSCRFEDERAL", "11111111111"}});
  t.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},   {"CODIGOFUNCCONTR", 1}, {"CODIGOFUNC", 1},
                            {"NOMEFUNC", "Pessoa"}, {"DATAADM", rtl::EncodeDate(2020, 1, 1)},
                            {"DATADEM", dataDem},   {"CODIGOTIPOCONTR", 1}, {"CODIGOSIT", 1},
                            {"VALORSAL", 3000.0},   {"TIPOSAL", 1}});
  t.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 1}, {"DATATRANSF", rtl::EncodeDate(2020, 1, 1)},
                         {"CODIGOESTAB", 1}});
  for (const auto& e : eventos) {
    t.Insert("EVENTO", {{"CODIGOEVENTO", e.codigo},
                        {"DESCREVENTO", "Evento " + std::to_string(e.codigo)},
                        {"TIPOEVENTO", e.tipo},
                        {"REFEREVENTO", e.refer},
                        {"CODIGOESTRUT", e.estrut}});
    t.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOPERCALCULO", 202401},
                               {"CODIGOFUNCCONTR", 1},
                               {"CODIGOEVENTO", e.codigo},
                               {"REFEREVENTO", e.referencia},
                               {"VALOREVENTO", e.valor},
                               {"COMPLEMENTAR", 0}});
  }
}

krwhost::RunResult Rodar(ParamValues extra) {
  auto def = krwhost::ReadDefinitionFile(std::string(KRW_TEST_SOURCE_DIR) +
                                         "/reports/calculation-register/krolORRelacaoCalculo/definition.json");
  ParamValues p = {{"pCodigoGrupoProc", "0"}, {"pEmpresaAtiva", "1"}, {"pCodigoPerCalculo", "202401"},
                   {"pCodigoEmpresa", "1"},   {"pQuebraImp", "1"},    {"pTipoRel", "3"},
                   {"pTotalizar", "CodigoEmpresa"}};
  for (auto& [n, v] : extra) {
    bool trocou = false;
    for (auto& [pn, pv] : p)
      if (pn == n) pv = v, trocou = true;
    if (!trocou) p.emplace_back(n, v);
  }
  return krwtest::RunReport("krolORRelacaoCalculo", def, p);
}

// The printed lines of section 13 in the employee's part (before the totals),
// each as "left|right" of the given object pair.
std::vector<std::string> Linhas13(const krw::Document& doc, const char* esq = "etiEv1", const char* dir = "etiEv2",
                                  bool soDetalhe = true) {
  std::vector<std::string> r;
  for (const auto& pg : doc.Pages) {
    for (const auto& s : pg.Sections) {
      if (s.Number == 9 && soDetalhe) {
        for (const auto& o : s.Objects)
          if (o.Text == "Resumos Gerais da Folha") return r;
      }
      if (s.Number != 13) continue;
      std::string a, b;
      for (const auto& o : s.Objects) {
        if (o.Name == esq) a = o.Text;
        if (o.Name == dir) b = o.Text;
      }
      r.push_back(a + "|" + b);
    }
  }
  return r;
}

std::vector<std::string> Textos(const krw::Document& doc, int secao, const std::string& objeto) {
  return krwtest::TextosDoObjeto(doc, secao, objeto);
}

// The connection opens before the fixture's transaction (members are built
// in order).
struct Conexao {
  Conexao() { krwtest::OpenTestDatabase(); }
};

class Registro : public ::testing::Test {
 protected:
  Conexao conexao;
  krwtest::TestTransaction t;
};

const std::vector<Evento> kTresProventosUmDesconto = {{1, "P", "0", "01.01.01", 0, 100},
                                                     {2, "P", "0", "01.02.01", 0, 200},
                                                     {3, "P", "0", "01.03.01", 0, 300},
                                                     {101, "D", "0", "02.03.01", 0, 50}};
const std::vector<Evento> kUmProventoTresDescontos = {{1, "P", "0", "01.01.01", 0, 100},
                                                     {101, "D", "0", "02.03.01", 0, 10},
                                                     {102, "D", "0", "02.03.02", 0, 20},
                                                     {103, "D", "0", "02.03.03", 0, 30}};

TEST_F(Registro, LinhasEmUmaEDuasColunas) {
  struct Caso {
    std::vector<Evento> eventos;
    std::string separar;
    std::vector<std::string> linhas;
  };
  const std::vector<Caso> casos = {
      {kTresProventosUmDesconto, "0", {"1|2", "3|101"}},
      {kTresProventosUmDesconto, "1", {"1|101", "2|", "3|"}},
      {kUmProventoTresDescontos, "0", {"1|101", "102|103"}},
      {kUmProventoTresDescontos, "1", {"1|101", "|102", "|103"}},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    InserirContrato(tx, c.eventos);
    const auto r = Rodar({{"pSepararProvDesc", c.separar}});
    EXPECT_EQ(Linhas13(r.Document), c.linhas) << "separar " << c.separar;
  }
}

TEST_F(Registro, SoImprimeEventosAte4998ComValorOuEstruturaSemValorEOcultaFGTSPIS) {
  InserirContrato(t, {{1, "P", "0", "01.01.01", 0, 100},
                      {4999, "P", "0", "01.01.02", 0, 100},
                      {901, "D", "0", "07.01.02", 0, 0},      // shown at zero
                      {102, "D", "0", "02.03.01", 0, 0},      // zero: hidden
                      {951, "B", "0", "98.01.02", 0, 80}});   // FGTS: only on request
  auto eventos = [](const krw::Document& d) {
    std::vector<std::string> r;
    for (const auto& l : Linhas13(d)) {
      const auto barra = l.find('|');
      for (const auto& p : {l.substr(0, barra), l.substr(barra + 1)})
        if (!p.empty()) r.push_back(p);
    }
    return r;
  };
  const auto sem = Rodar({});
  EXPECT_EQ(eventos(sem.Document), (std::vector<std::string>{"1", "901"}));
  EXPECT_EQ(Textos(sem.Document, 13, "etiValorEv2").front(), "0,00");
  const auto com = Rodar({{"pImprimirEventoFGTSPIS", "1"}});
  EXPECT_EQ(eventos(com.Document), (std::vector<std::string>{"1", "901", "951"}));
}

// Hour references are minutes; a company that keeps its payroll in days
// shows them in days of the contract's daily load (480 minutes).
TEST_F(Registro, ReferenciasEmDiasPorModo) {
  InserirContrato(t, {{2, "P", "2", "01.02.01", 960, 100}, {103, "D", "2", "02.01.01", 480, 10}});
  t.Insert("CFGEMPRESAROL", {{"CODIGOEMPRESA", 1}, {"FOLHAHORADIA", 1}});
  t.Insert("ESCALA", {{"CODIGOESCALA", 1}, {"CARGAHORDIARIA", 480}});
  t.Insert("FUNCESCALA", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 1}, {"DATAINICIAL", kJan1}, {"CODIGOESCALA", 1}});
  struct Caso {
    const char* modo;
    std::string hora;   // the overtime (a normal structure)
    std::string falta;  // the absence (02.01)
  };
  const std::vector<Caso> casos = {{"1", "16:00", "08:00"}, {"2", "2,00", "1,00"}, {"3", "2,00", "08:00"},
                                   {"4", "2,00", "1,00"},   {"5", "2,00", "08:00"}, {"6", "2,00", "1,00"},
                                   {"7", "2,00", "1,00"},   {"8", "16:00", "08:00"}};
  for (const auto& c : casos) {
    const auto r = Rodar({{"pHoraDia", c.modo}});
    EXPECT_EQ(Linhas13(r.Document, "etiRefEv1", "etiRefEv2"), (std::vector<std::string>{c.hora + "|" + c.falta}))
        << "modo " << c.modo;
  }
}

// Differences by competence: a dismissal earlier than a difference's
// competence titles it with the dismissal month.
TEST_F(Registro, DiferencasPorCompetenciaComMesDaDemissao) {
  InserirContrato(t, {{1, "P", "0", "01.01.01", 0, 30}, {101, "D", "0", "02.03.01", 0, 3}},
                  Variant(rtl::EncodeDate(2023, 3, 15)));
  t.InsertRows("CALCULODIFERENCA",
               {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "CODIGOEVENTO", "COMPETDIFERENCA",
                "VALOREVENTO"},
               {{1, 202401, 1, 1, rtl::EncodeDate(2023, 1, 1), 10.0},
                {1, 202401, 1, 1, rtl::EncodeDate(2023, 5, 1), 20.0},
                {1, 202401, 1, 101, rtl::EncodeDate(2023, 5, 1), 3.0}});
  const auto r = Rodar({{"pCodigoSindDissidio", "5"}});
  const auto linhas = Linhas13(r.Document, "etiDescrEv1", "etiDescrEv2");
  ASSERT_EQ(linhas.size(), 4u);
  EXPECT_EQ(linhas[0], "Dif. Dissídio 01/2023|");
  EXPECT_EQ(linhas[1].substr(0, 20), "     1 - Evento 1   ");
  EXPECT_EQ(linhas[2], "Dif. Dissídio 03/2023|");  // May, after the March dismissal
  EXPECT_NE(linhas[3].find("101 - Evento 101"), std::string::npos);
}

// A provent of a later competence facing a discount of another grouping
// number waits on both sides: the walk must still end and print both.
TEST_F(Registro, DiferencasEmDuasColunasSempreAvancam) {
  InserirContrato(t, {{1, "P", "0", "01.01.01", 0, 30}, {101, "D", "0", "02.03.01", 0, 3}});
  t.InsertRows("CALCULODIFERENCA",
               {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "CODIGOEVENTO", "COMPETDIFERENCA",
                "GRUPODIFERENCA", "VALOREVENTO"},
               {{1, 202401, 1, 1, rtl::EncodeDate(2023, 6, 1), 2, 20.0},
                {1, 202401, 1, 101, rtl::EncodeDate(2023, 5, 1), 1, 3.0}});
  const auto r = Rodar({{"pCodigoSindDissidio", "5"}, {"pSepararProvDesc", "1"}});
  const auto linhas = Linhas13(r.Document, "etiDescrEv1", "etiDescrEv2");
  ASSERT_EQ(linhas.size(), 4u);
  EXPECT_EQ(linhas[0], "Dif. Dissídio 05/2023|");
  EXPECT_NE(linhas[1].find("101 - Evento 101"), std::string::npos);
  EXPECT_EQ(linhas[2], "Dif. Dissídio 06/2023|");
  EXPECT_NE(linhas[3].find("1 - Evento 1"), std::string::npos);
}

TEST_F(Registro, ResumoPorSituacaoPulaAusentesESomaSoOsImpressos) {
  InserirContrato(t, {{1, "P", "0", "01.01.01", 0, 1000}, {101, "D", "0", "02.03.01", 0, 100}});
  t.InsertRows("SITUACAO", {"CODIGOSIT", "DESCRSIT"}, {{1, "Trabalhando"}});
  const auto r = Rodar({});
  const auto descr = Textos(r.Document, 23, "etiResumoDescr");
  // contract types: header, row, totals; situations: header, row, totals
  ASSERT_EQ(descr.size(), 6u);
  EXPECT_EQ(descr[3], "Situação");
  EXPECT_EQ(descr[4], "1 - Trabalhando");
  EXPECT_EQ(Textos(r.Document, 23, "etiResumoBaseGRRF").back(), "900,00");  // net
  EXPECT_EQ(Textos(r.Document, 23, "etiResumoBaseIRRF").back(), "1");       // workers
  EXPECT_EQ(descr[1], "1 - ");  // a contract type without a catalogue row
}

TEST_F(Registro, DadosAdicionaisPorCodigo) {
  InserirContrato(t, {{1, "P", "0", "01.01.01", 0, 1000}});
  t.Insert("OUTRAEMPRESA", {{"CODIGOOUTEMP", 9}, {"NOMEOUTEMP", "Operadora"}});
  t.Insert("CALCULOPLANOSAUDE", {{"CODIGOEMPRESA", 1}, {"CODIGOPERCALCULO", 202401}, {"CODIGOFUNCCONTR", 1}, {"SEQ", 1},
                                 {"CODIGOOUTEMP", 9}, {"NOMEBENEF", "Titular"}, {"TIPODESPESA", 1}, {"VALOR", 100.0}});
  // A vacation charge of a 30-day receipt with 10 days in January.
  t.Insert("CALCULOPLANOSAUDE", {{"CODIGOEMPRESA", 1}, {"CODIGOPERCALCULO", 202401}, {"CODIGOFUNCCONTR", 1}, {"SEQ", 2},
                                 {"CODIGOOUTEMP", 9}, {"NOMEBENEF", "Titular"}, {"TIPODESPESA", 1}, {"VALOR", 90.0},
                                 {"DATAINICIALFERIAS", rtl::EncodeDate(2024, 1, 22)},
                                 {"DATAFINALFERIAS", rtl::EncodeDate(2024, 2, 20)}, {"DIASFERIAS", 30}});
  t.Insert("EVENTO", {{"CODIGOEVENTO", 120}, {"DESCREVENTO", "Pensão"}, {"TIPOEVENTO", "D"}, {"CODIGOESTRUT", "97.02.01"}});
  t.Insert("EVENTO", {{"CODIGOEVENTO", 121}, {"DESCREVENTO", "Pensão férias"}, {"TIPOEVENTO", "D"}, {"CODIGOESTRUT", "97.02.02"}});
  t.InsertRows("CALCULOPENSAO",
               {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "SEQ", "CODIGOEVENTO", "NOMEBENEF", "TIPOPGTO",
                "PERCVALOR", "VALOR", "DATAINICIALFERIAS", "DATAFINALFERIAS", "DIASFERIAS"},
               {{1, 202401, 1, 1, 120, "Filha", 1, 20.0, 200.0, Variant::Null(), Variant::Null(), Variant::Null()},
                {1, 202401, 1, 2, 121, "Filha", 1, 20.0, 60.0, rtl::EncodeDate(2024, 1, 22), rtl::EncodeDate(2024, 2, 20), 30}});
  t.Insert("RECIBOFERIAS", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 1}, {"DATAINICIAL", rtl::EncodeDate(2022, 1, 1)},
                            {"SEQRECIBOFERIAS", 1}, {"DATAINICIALFERIAS", rtl::EncodeDate(2024, 1, 22)},
                            {"DIASFERIAS", 20}, {"DIASABONO", 10}, {"DATAABONO", rtl::EncodeDate(2024, 1, 20)},
                            {"DATAPGTO", rtl::EncodeDate(2024, 1, 19)}});
  t.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 1}, {"DATAAFAST", rtl::EncodeDate(2024, 1, 3)},
                           {"DATATERMINO", rtl::EncodeDate(2024, 1, 5)}, {"CODIGOSIT", 3}});
  struct Caso {
    const char* codigos;
    std::vector<std::string> inicios;  // beginnings of the section 8 lines after the title
  };
  const std::vector<Caso> casos = {
      {"FER", {"Período Aquisitivo Férias: ", "Período Gozo Férias: 22/01/2024 a 10/02/2024"}},
      {"AFA", {"Período Afastamento: 03/01/2024 a 05/01/2024"}},
      {"RES", {}},
      {"PSA", {}},
      {"PJU", {}},
  };
  for (const auto& c : casos) {
    const auto r = Rodar({{"pAdicionais", c.codigos}});
    std::vector<std::string> linhas;
    bool depois = false;
    for (const auto& pg : r.Document.Pages)
      for (const auto& s : pg.Sections) {
        if (s.Number == 15)
          for (const auto& o : s.Objects) depois = o.Text == "Dados Adicionais" || (depois && o.Text.empty());
        if (depois && s.Number == 8)
          for (const auto& o : s.Objects) linhas.push_back(o.Text);
      }
    ASSERT_GE(linhas.size(), c.inicios.size()) << c.codigos;
    for (size_t i = 0; i < c.inicios.size(); ++i)
      EXPECT_EQ(linhas[i].substr(0, c.inicios[i].size()), c.inicios[i]) << c.codigos;
    const auto tabela = Textos(r.Document, 30, "etiTabR1");
    if (std::string(c.codigos) == "PSA") {
      // group line, two charges, total: the vacation charge takes 10 of 30 days
      EXPECT_EQ(Textos(r.Document, 30, "etiTabR5").back(), "130,00");
    } else if (std::string(c.codigos) == "PJU") {
      // header, one line for the beneficiary's two rows, total
      ASSERT_EQ(tabela.size(), 3u);
      EXPECT_EQ(Textos(r.Document, 30, "etiTabR3")[1], "200,00");
      EXPECT_EQ(Textos(r.Document, 30, "etiTabR4")[1], "20,00");
    } else {
      EXPECT_TRUE(tabela.empty()) << c.codigos;
    }
  }
}


// The register's summaries read the rules of the rule table; a test that
// wants exact figures turns the rules it needs into constants.
void RegraConstante(krwtest::TestTransaction& t, int regra, double valor) {
  t.Exec("UPDATE RELCALCREGRA SET FORMA = 'K', ESCOPO = 'G', VALOR = :VALOR WHERE NUMREGRA = :NUMREGRA",
         rtl::VarArrayOf({valor, regra}));
}

std::string Texto(const krw::Document& doc, int secao, const std::string& objeto, size_t vez = 0) {
  const auto v = Textos(doc, secao, objeto);
  return vez < v.size() ? v[vez] : "<não impresso>";
}

// A negative employer part is compensated against the financial-entity part,
// then the FAP surcharge, then the RAT part, in that order; the employer cell
// keeps the figure before the compensation. The collection line prints only
// when its sum is above zero.
TEST_F(Registro, ResumoINSSCompensaParteEmpresaNegativa) {
  InserirContrato(t, {{1, "P", "0", "01.01.01", 0, 1000}});
  struct Caso {
    double parteEmpresa, entidade, fap, rat;  // rules 174, 175, 368, 176 (RAT with FAP)
    std::string empresa, entidadeTxt, ratTxt, ratDetalhe, linha31;
  };
  const std::string kSem = "<não impresso>";
  const std::vector<Caso> casos = {
      // D -100 against C 30, A 50, B 40: C 0 (D 70), A 0 (D 20), B 20 (D 0)
      {-100, 30, 50, 90, "-100,00", "0,00", "20,00", "(20,00 + 0,00)", "Empresa: -70,00|RAT: 20,00"},
      // no compensation; a negative FAP surcharge shows with a minus
      {10, 0, -2, 8, "10,00", "0,00", "8,00", "(10,00 - 2,00)", "Empresa: 10,00|RAT: 8,00"},
      // the collection line's sum is exactly 0
      {10, 0, -2, -10, "10,00", "0,00", "-10,00", "(-8,00 - 2,00)", kSem + "|" + kSem},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    RegraConstante(tx, 174, c.parteEmpresa);
    RegraConstante(tx, 175, c.entidade);
    RegraConstante(tx, 368, c.fap);
    RegraConstante(tx, 176, c.rat);
    RegraConstante(tx, 177, 0);
    const auto r = Rodar({});
    EXPECT_EQ(Texto(r.Document, 22, "EtqParteEmpInss"), c.empresa) << c.parteEmpresa;
    EXPECT_EQ(Texto(r.Document, 22, "rol(175)"), c.entidadeTxt) << c.parteEmpresa;
    EXPECT_EQ(Texto(r.Document, 22, "rol(176)"), c.ratTxt) << c.parteEmpresa;
    EXPECT_EQ(Texto(r.Document, 22, "etq_par_rat_inss"), c.ratDetalhe) << c.parteEmpresa;
    EXPECT_EQ(Texto(r.Document, 31, "etiGpsR1") + "|" + Texto(r.Document, 31, "etiGpsR5"), c.linha31)
        << c.parteEmpresa;
  }
}

// The summary is left out when the employer part, the insured, the other
// parts and the balance all read 0,00, even with other cells filled (here a
// financial-entity part balanced by a deduction).
TEST_F(Registro, ResumoINSSComSaldoZeradoNaoImprime) {
  InserirContrato(t, {{1, "P", "0", "01.01.01", 0, 1000}});
  for (int regra : {174, 176, 177, 368}) RegraConstante(t, regra, 0);
  RegraConstante(t, 175, 30);
  RegraConstante(t, 484, 30);
  const auto r = Rodar({});
  EXPECT_TRUE(Textos(r.Document, 22, "EtqParteEmpInss").empty());
  EXPECT_TRUE(Textos(r.Document, 31, "etiGpsR1").empty());
}


// Contracts 1 to 3 in establishments 1 to 3, the third's GPS of kind 3; each
// with its INSS discount (the insured part every GPS rule sums).
void InserirTresGPS(krwtest::TestTransaction& t) {
  InserirContrato(t, {{1, "P", "0", "01.01.01", 0, 1000}, {901, "D", "0", "07.01.01", 0, 90}});
  t.InsertRows("ESTAB", {"CODIGOEMPRESA", "CODIGOESTAB", "NOMEESTAB"}, {{1, 2, "Filial"}, {1, 3, "Obra"}});
  t.Insert("ESTABGPS", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 3}, {"TIPOGPS", 3}, {"CODIGOGPS", 2208}});
  for (int c : {2, 3}) {
    t.Insert("FUNCIONARIO", {{"CODIGOFUNC", c}, {"NOMEFUNC", "Pessoa"}, {"INSCRFEDERAL", std::string(11, '0' + c)}});
    t.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},   {"CODIGOFUNCCONTR", c}, {"CODIGOFUNC", c},
                              {"NOMEFUNC", "Pessoa"}, {"DATAADM", rtl::EncodeDate(2020, 1, 1)},
                              {"CODIGOTIPOCONTR", 1}, {"CODIGOSIT", 1}, {"VALORSAL", 3000.0}, {"TIPOSAL", 1}});
    t.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", c}, {"DATATRANSF", rtl::EncodeDate(2020, 1, 1)},
                           {"CODIGOESTAB", c}});
    t.InsertRows("CALCULOEVENTO",
                 {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "CODIGOEVENTO", "VALOREVENTO", "COMPLEMENTAR"},
                 {{1, 202401, c, 1, 1000.0 * c, 0}, {1, 202401, c, 901, 100.0 * c, 0}});
  }
}

// The company total sums the GPS rows of every kind but 3 into one block and
// prints the kind-3 rows apart, with their own caption texts.
TEST_F(Registro, ResumoGPSSeparaOTipo3) {
  InserirTresGPS(t);
  const auto r = Rodar({});
  EXPECT_EQ(Textos(r.Document, 24, "rol(361)"), (std::vector<std::string>{"290,00", "300,00"}));
  EXPECT_EQ(Textos(r.Document, 24, "EtqDiretor"),
            (std::vector<std::string>{"Diretor / Contribuinte Individual (20%) :", "Diretor (20%) :"}));
  EXPECT_EQ(Textos(r.Document, 24, "EtqParteRAT"),
            (std::vector<std::string>{"Parte RAT (2%) + Acrés. FAP (1) :", "Parte RAT (2%) + Acrés. FAP (1%) :"}));
  EXPECT_EQ(Texto(r.Document, 24, "etq_par_rat_gps", 1), "(0.00 + 0.00)");
}

// An org-chart filter naming a unit without GPS rows prints the notice in
// place of the GPS block.
TEST_F(Registro, ResumoGPSAvisaDoFiltroDeOrganograma) {
  InserirTresGPS(t);
  t.InsertRows("ORGANOGRAMA", {"CODIGOEMPRESA", "CLASSIFORGAN", "DESCRORGAN"}, {{1, "01", "Adm"}, {1, "02", "Obras"}});
  t.Exec("UPDATE FUNCLOCAL SET CLASSIFORGAN = '01' WHERE CODIGOEMPRESA = 1");
  const std::string kAviso = "Resumo GPS não impresso, devido a informação no filtro organograma do relatório";
  const auto so01 = Rodar({{"pClassifOrgan", "01"}});
  EXPECT_EQ(Textos(so01.Document, 24, "rol(361)").size(), 2u);
  EXPECT_TRUE(Textos(so01.Document, 29, "EtiDet21").empty());
  const auto com02 = Rodar({{"pClassifOrgan", "01;02"}});
  EXPECT_TRUE(Textos(com02.Document, 24, "rol(361)").empty());
  EXPECT_EQ(Textos(com02.Document, 29, "EtiDet21"), (std::vector<std::string>{kAviso}));
  for (const auto& pg : com02.Document.Pages)
    for (const auto& s : pg.Sections)
      if (s.Number == 29) {
        EXPECT_TRUE(s.Objects.at(0).Bold);
      }
}


// Contract 2 in establishment `estab`, its salary and the INSS withheld on it.
void InserirSegundoContrato(krwtest::TestTransaction& t, int estab, double salario, double inss) {
  t.Insert("FUNCIONARIO", {{"CODIGOFUNC", 2}, {"NOMEFUNC", "Outra"}, {"INSCRFEDERAL", "22222222222"}});
  t.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},  {"CODIGOFUNCCONTR", 2}, {"CODIGOFUNC", 2},
                            {"NOMEFUNC", "Outra"}, {"DATAADM", rtl::EncodeDate(2020, 1, 1)},
                            {"CODIGOTIPOCONTR", 1}, {"CODIGOSIT", 1}, {"VALORSAL", 2000.0}, {"TIPOSAL", 1}});
  t.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 2}, {"DATATRANSF", rtl::EncodeDate(2020, 1, 1)},
                         {"CODIGOESTAB", estab}});
  t.InsertRows("CALCULOEVENTO",
               {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "CODIGOEVENTO", "VALOREVENTO", "BASEEVENTO",
                "COMPLEMENTAR"},
               {{1, 202401, 2, 1, salario, Variant::Null(), 0}, {1, 202401, 2, 901, inss, salario, 0}});
}

// Two contracts in establishments 1 and 2, whose
// bases leave fractions of a cent in the employer parts (on the first, RAT
// and third parties round down by more than half a cent together).
void InserirDuasFiliais(krwtest::TestTransaction& t) {
  InserirContrato(t, {{1, "P", "0", "01.01.01", 0, 18828.18}, {901, "D", "0", "07.01.01", 0, 1694.54}});
  t.Exec("UPDATE CALCULOEVENTO SET BASEEVENTO = 18828.18 WHERE CODIGOEVENTO = 901");
  t.Insert("ESTAB", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 2}, {"NOMEESTAB", "Filial"}});
  InserirSegundoContrato(t, 2, 1000.03, 90.01);
}

double Numero(const std::string& texto) {
  std::string s;
  for (char ch : texto)
    if (ch == ',') s += '.';
    else if (ch != '.') s += ch;
  return s.empty() ? 0 : std::stod(s);
}

// The values of each printed copy of a section, by object name.
std::vector<std::map<std::string, std::string>> Copias(const krw::Document& doc, int secao) {
  std::vector<std::map<std::string, std::string>> r;
  for (const auto& pg : doc.Pages)
    for (const auto& s : pg.Sections)
      if (s.Number == secao) {
        r.emplace_back();
        for (const auto& o : s.Objects) r.back()[o.Name] = o.Text;
      }
  return r;
}

// Every level's GPS block and INSS summary add up: the lines of each make its
// total, and the company's GPS lines are the sums of its GPS' (each rounded
// as that GPS prints it).
TEST_F(Registro, ResumosGPSEINSSSomamAsLinhasDoNivel) {
  InserirDuasFiliais(t);
  struct Caso {
    const char* quebra;
    const char* totalizar;
    size_t blocos;   // GPS blocks printed, in order: the groups', the company's
    size_t empresa;  // the company's GPS block
    size_t inss;     // INSS summaries: the groups', the company's
  };
  const std::vector<Caso> casos = {
      {"1", "CodigoEmpresa", 1, 0, 1},
      {"2", "CodigoEmpresa;CodigoEstab", 3, 2, 3},
      // every contract without an accounting place: a group of two GPS rows
      {"5", "CodigoEmpresa;CodigoLocalCtb", 2, 1, 2},
  };
  const std::string kSaldo = "rol(182)+rol(276)+rol(274)+rol(296)-rol(277)-rol(468)";
  for (const auto& c : casos) {
    const auto r = Rodar({{"pQuebraImp", c.quebra}, {"pTotalizar", c.totalizar}});
    const auto gps = Copias(r.Document, 24);
    ASSERT_EQ(gps.size(), c.blocos) << c.quebra;
    for (const auto& b : gps) {
      const double linhas = Numero(b.at("rol(357)")) + Numero(b.at("rol(352)")) + Numero(b.at("rol(353)")) +
                            Numero(b.at("rol(358)")) + Numero(b.at("rol(356)")) + Numero(b.at("rol(359)")) -
                            Numero(b.at("rol(462)")) - Numero(b.at("rol(363)"));
      EXPECT_NEAR(linhas, Numero(b.at("rol(361)")), 0.001) << c.quebra;
      EXPECT_NEAR(Numero(b.at("rol(351)")), Numero(b.at("rol(357)")) + Numero(b.at("rol(359)")), 0.001) << c.quebra;
    }
    const auto& empresa = gps.at(c.empresa);
    EXPECT_EQ(empresa.at("rol(357)"), "3.965,65") << c.quebra;
    EXPECT_EQ(empresa.at("rol(353)"), "396,56") << c.quebra;
    EXPECT_EQ(empresa.at("etq_par_rat_gps"), "(396,56 + 0,00)") << c.quebra;
    EXPECT_EQ(empresa.at("rol(351)"), "5.750,20") << c.quebra;
    EXPECT_EQ(empresa.at("rol(361)"), "7.296,79") << c.quebra;
    const auto inss = Copias(r.Document, 22);
    ASSERT_EQ(inss.size(), c.inss) << c.quebra;
    for (const auto& b : inss) {
      const double partes = Numero(b.at("EtqParteEmpInss")) + Numero(b.at("rol(175)")) + Numero(b.at("rol(176)")) +
                            Numero(b.at("rol(177)")) + Numero(b.at("rol(178)")) +
                            Numero(b.at("rol(173)+rol(274)+rol(461)")) + Numero(b.at("rol(481)")) -
                            Numero(b.at("rol(484)"));
      EXPECT_NEAR(partes, Numero(b.at(kSaldo)), 0.001) << c.quebra;
    }
    EXPECT_EQ(inss.back().at(kSaldo), "7.296,79") << c.quebra;
    // The company's INSS summary prints its GPS' parts: the employer's
    // 3.765,64 + 200,01, not 20 % of the company's 19.828,21 (3.965,64).
    EXPECT_EQ(inss.back().at("EtqParteEmpInss"), empresa.at("rol(357)")) << c.quebra;
    EXPECT_EQ(inss.back().at("rol(176)"), empresa.at("rol(353)")) << c.quebra;
    EXPECT_EQ(inss.back().at("rol(177)"), empresa.at("rol(356)")) << c.quebra;
    EXPECT_EQ(inss.back().at("rol(173)+rol(274)+rol(461)"), empresa.at("rol(359)")) << c.quebra;
  }
  // by establishment, the first branch's own balance
  const auto r = Rodar({{"pQuebraImp", "2"}, {"pTotalizar", "CodigoEmpresa;CodigoEstab"}});
  EXPECT_EQ(Copias(r.Document, 22).at(0).at(kSaldo), "6.928,77");
}

// Two accounting places in one establishment: each group has its GPS row,
// and the company total adds each group's once (not the establishment's
// contracts once per group). Contract 1: 1.000,00 with 75,00 withheld, 20 %
// 200,00, RAT 20,00, third parties 58,00 = 353,00; contract 2 the same on
// 2.000,00 with 150,00: 706,00; the company 1.059,00 in its GPS and in its
// INSS summary alike.
TEST_F(Registro, ResumoGPSDaEmpresaSomaCadaGrupoUmaVez) {
  InserirContrato(t, {{1, "P", "0", "01.01.01", 0, 1000}, {901, "D", "3", "07.01.01", 7.5, 75}});
  t.Exec("UPDATE CALCULOEVENTO SET BASEEVENTO = 1000 WHERE CODIGOEVENTO = 901");
  InserirSegundoContrato(t, 1, 2000.0, 150.0);
  t.InsertRows("LOCALCTB", {"CODIGOEMPRESA", "CODIGOLOCALCTB", "DESCRLOCALCTB"}, {{1, 1, "Loja"}, {1, 2, "Escritório"}});
  t.InsertRows("FUNCLOCALCTB", {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "DATAOPCAO", "CODIGOLOCALCTB"},
               {{1, 1, rtl::EncodeDate(2020, 1, 1), 1}, {1, 2, rtl::EncodeDate(2020, 1, 1), 2}});
  const auto r = Rodar({{"pQuebraImp", "5"}, {"pTotalizar", "CodigoEmpresa;CodigoLocalCtb"}});
  std::vector<std::string> totais;
  for (const auto& b : Copias(r.Document, 24)) totais.push_back(b.at("rol(361)"));
  EXPECT_EQ(totais, (std::vector<std::string>{"353,00", "706,00", "1.059,00"}));
  const auto inss = Copias(r.Document, 22);
  ASSERT_FALSE(inss.empty());
  EXPECT_EQ(inss.back().at("rol(182)+rol(276)+rol(274)+rol(296)-rol(277)-rol(468)"), "1.059,00");
}

// The totals line's provents hold the advantages (kind 2) and the provents
// written as kinds 1 and 5, its discounts kinds 3 and 6, as the payroll's
// totals count them: the net is 5020 = 5021 + 5022 - 5023, on the employee's
// line and in the company's contract summary alike.
TEST_F(Registro, LiquidoSomaAsVantagensEOsTiposDeProventoEDesconto) {
  struct Caso {
    std::vector<Evento> eventos;
    std::string proventos, descontos, liquido;
  };
  const std::vector<Caso> casos = {
      // 1.000,00 + an advantage of 150,00 - 100,00
      {{{1, "P", "0", "01.01.01", 0, 1000}, {70, "2", "0", "01.03.03", 0, 150}, {101, "D", "0", "02.03.01", 0, 100}},
       "1.150,00", "100,00", "1.050,00"},
      // kinds by their digits: 500,00 + 20,00 - 30,00 - 10,00
      {{{1060, "1", "0", "01.03.01", 0, 500},
        {2, "5", "0", "01.09.60", 0, 20},
        {101, "3", "0", "02.03.01", 0, 30},
        {102, "6", "0", "02.05.01", 0, 10}},
       "520,00", "40,00", "480,00"},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    InserirContrato(tx, c.eventos);
    const auto r = Rodar({});
    EXPECT_EQ(Textos(r.Document, 14, "rol(100)"), (std::vector<std::string>{c.proventos, c.proventos}));
    EXPECT_EQ(Textos(r.Document, 14, "rol(102)"), (std::vector<std::string>{c.descontos, c.descontos}));
    EXPECT_EQ(Textos(r.Document, 14, "rol(103)"), (std::vector<std::string>{c.liquido, c.liquido}));
  }
}

// The family allowance the payroll paid (structure 01.09.01) is deducted from
// the GPS and from the INSS summary's balance, which shows it among its
// deductions: on 1.000,00, 75,00 withheld, the employer's 20 % 200,00, RAT
// 2 % 20,00 and third parties 5,8 % 58,00 make 353,00, less 62,04: 290,96.
TEST_F(Registro, SalarioFamiliaDeduzDaGPSEDoSaldoDoINSS) {
  InserirContrato(t, {{1, "P", "0", "01.01.01", 0, 1000},
                      {110, "P", "0", "01.09.01", 1, 62.04},
                      {901, "D", "3", "07.01.01", 7.5, 75}});
  t.Exec("UPDATE CALCULOEVENTO SET BASEEVENTO = 1000 WHERE CODIGOEVENTO = 901");
  const auto r = Rodar({});
  EXPECT_EQ(Texto(r.Document, 24, "rol(462)"), "62,04");
  EXPECT_EQ(Texto(r.Document, 24, "rol(361)"), "290,96");
  EXPECT_EQ(Texto(r.Document, 22, "rol(484)"), "62,04");
  EXPECT_EQ(Texto(r.Document, 22, "rol(182)+rol(276)+rol(274)+rol(296)-rol(277)-rol(468)"), "290,96");
}

// The GPS rates are the company's GPS table in force at the competence, as
// its tax rows are computed, and the register's own rates only without one.
// On 1.000,00 with 75,00 withheld: a household employer's 8 % and RAT 0,8 %
// (no third parties) give 80,00 + 8,00 + 75,00 = 163,00; a table that starts
// after the competence leaves the register's 20 %, 2 % and 5,8 %: 200,00 +
// 20,00 + 58,00 + 75,00 = 353,00.
TEST_F(Registro, ResumoGPSComAsAliquotasDaTabelaGPSEmVigor) {
  struct Caso {
    int anoInicio;
    std::string empresa, rat, terceiros, total, rotuloEmpresa, rotuloRAT;
  };
  const std::vector<Caso> casos = {
      {2023, "80,00", "8,00", "0,00", "163,00", "Parte Empresa (8%) :", "Parte RAT (0,8%) + Acrés. FAP (1) :"},
      {2025, "200,00", "20,00", "58,00", "353,00", "Parte Empresa (20%) :", "Parte RAT (2%) + Acrés. FAP (1) :"},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    InserirContrato(tx, {{1, "P", "0", "01.01.01", 0, 1000}, {901, "D", "3", "07.01.01", 7.5, 75}});
    tx.Exec("UPDATE CALCULOEVENTO SET BASEEVENTO = 1000 WHERE CODIGOEVENTO = 901");
    tx.Insert("GPS", {{"CODIGOEMPRESA", 1},     {"CODIGOTABGPS", 1},   {"DATAINICIAL", rtl::EncodeDate(c.anoInicio, 1, 1)},
                      {"CODIGOFPAS", 868},      {"PERCPARTEEMP", 8.0}, {"PERCSAT", 0.8},
                      {"PERCTERCEIROS", 0.0},   {"PERCACRESCFAP", 1.0}});
    const auto r = Rodar({});
    const auto gps = Copias(r.Document, 24);
    ASSERT_EQ(gps.size(), 1u) << c.anoInicio;
    EXPECT_EQ(gps[0].at("EtqPartEmp"), c.rotuloEmpresa) << c.anoInicio;
    EXPECT_EQ(gps[0].at("EtqParteRAT"), c.rotuloRAT) << c.anoInicio;
    EXPECT_EQ(gps[0].at("rol(357)"), c.empresa) << c.anoInicio;
    EXPECT_EQ(gps[0].at("rol(353)"), c.rat) << c.anoInicio;
    EXPECT_EQ(gps[0].at("rol(356)"), c.terceiros) << c.anoInicio;
    EXPECT_EQ(gps[0].at("rol(361)"), c.total) << c.anoInicio;
    EXPECT_EQ(Texto(r.Document, 22, "rol(182)+rol(276)+rol(274)+rol(296)-rol(277)-rol(468)"), c.total) << c.anoInicio;
  }
}

// The 13th salary's INSS (structure 98.02.04, apart from the month's) is in
// the register's 13th-salary bases and in its GPS, in a termination and in a
// 13th-salary period alike: 1.800,00 with 140,82 withheld; the employer's
// 20 % 360,00, RAT 2 % 36,00, third parties 5,8 % 104,40; GPS 641,22.
TEST_F(Registro, INSSDoDecimoTerceiroNasBasesENaGPS) {
  for (const int tipo : {4, 21}) {
    krwtest::TestTransaction tx;
    InserirContrato(tx, {{1310, "P", "0", "05.01.01", 12, 1800}, {903, "D", "3", "98.02.04", 9, 140.82}});
    tx.Exec("UPDATE CALCULOEVENTO SET BASEEVENTO = 1800 WHERE CODIGOEVENTO = 903");
    tx.Insert("TIPOCALCULO", {{"CODIGOTIPOCALC", tipo}, {"DESCRTIPOCALC", "Outro"}});
    tx.Exec("UPDATE PERIODOCALCULO SET CODIGOTIPOCALC = :t", Variant(tipo));
    const auto r = Rodar({});
    std::vector<std::string> bases13;
    for (const auto& linha : Copias(r.Document, 16))
      if (linha.at("etiBsTitulo") == "INSS" || linha.at("etiBsTitulo") == "INSS Empresa")
        bases13.push_back(linha.at("etiBs13"));
    // the employee's table and the company's contract summary
    EXPECT_EQ(bases13, std::vector<std::string>(4, "1.800,00")) << tipo;
    const auto gps = Copias(r.Document, 24);
    ASSERT_FALSE(gps.empty()) << tipo;
    const auto& empresa = gps.back();
    EXPECT_EQ(empresa.at("rol(359)"), "140,82") << tipo;
    EXPECT_EQ(empresa.at("rol(357)"), "360,00") << tipo;
    EXPECT_EQ(empresa.at("rol(353)"), "36,00") << tipo;
    EXPECT_EQ(empresa.at("rol(356)"), "104,40") << tipo;
    EXPECT_EQ(empresa.at("rol(361)"), "641,22") << tipo;
  }
}

// A vacation period (kind 3) withholds its INSS under the month's structure
// (07.01.01); its base is the vacation's and prints under "Férias", of the
// employee and of the company, where a monthly payroll prints it under
// "Normal". The GPS is the same: on 3.000,00 with 253,41 withheld, 20 %
// 600,00, RAT 2 % 60,00, third parties 5,8 % 174,00: 1.087,41.
TEST_F(Registro, INSSDoPeriodoDeFeriasNaColunaDeFerias) {
  struct Caso {
    int tipo;
    std::string normal, ferias;
  };
  for (const auto& c : {Caso{1, "3.000,00", "0,00"}, Caso{3, "0,00", "3.000,00"}}) {
    krwtest::TestTransaction tx;
    InserirContrato(tx, {{3001, "P", "1", "03.01.01", 30, 3000}, {901, "D", "3", "07.01.01", 12, 253.41}});
    tx.Exec("UPDATE CALCULOEVENTO SET BASEEVENTO = 3000 WHERE CODIGOEVENTO = 901");
    if (c.tipo != 1) {
      tx.Insert("TIPOCALCULO", {{"CODIGOTIPOCALC", c.tipo}, {"DESCRTIPOCALC", "Férias"}});
      tx.Exec("UPDATE PERIODOCALCULO SET CODIGOTIPOCALC = :t", Variant(c.tipo));
    }
    const auto r = Rodar({});
    std::vector<std::string> linhas;
    for (const auto& b : Copias(r.Document, 16))
      if (b.at("etiBsTitulo") == "INSS" || b.at("etiBsTitulo") == "INSS Empresa")
        linhas.push_back(b.at("etiBsNormal") + "|" + b.at("etiBs13") + "|" + b.at("etiBsFerias"));
    // the employee's table and the company's contract summary
    EXPECT_EQ(linhas, std::vector<std::string>(4, c.normal + "|0,00|" + c.ferias)) << c.tipo;
    const auto gps = Copias(r.Document, 24);
    ASSERT_FALSE(gps.empty()) << c.tipo;
    EXPECT_EQ(gps.back().at("rol(357)"), "600,00") << c.tipo;
    EXPECT_EQ(gps.back().at("rol(361)"), "1.087,41") << c.tipo;
  }
}

// The INSS band detail lists, per band event of the contract's calculation
// memory, its formulas numbered from 1 and without their bars; the memory of
// other events and other contracts is passed over.
TEST_F(Registro, DetalheDasFaixasDeINSSDaMemoriaDeCalculo) {
  InserirContrato(t, {{1, "P", "0", "01.01.01", 0, 1000}, {901, "D", "0", "07.01.01", 0, 90}});
  t.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "CODIGOESTRUT"},
               {{991, "Faixa 1", "B", "98.02.01"}, {992, "Faixa 2", "B", "98.02.04"}, {993, "Base", "B", "98.01.01"}});
  t.InsertRows("MEMORIACALCULO",
               {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "CODIGOEVENTO", "SEQ", "DESCFORMULA"},
               {{1, 202401, 1, 991, 1, "1.412,00 x 7,5%"},
                {1, 202401, 1, 991, 2, "|105,90|"},
                {1, 202401, 1, 991, 3, "total"},
                {1, 202401, 1, 992, 1, "a"},
                {1, 202401, 1, 992, 2, "b"},
                {1, 202401, 1, 993, 1, "fora"},
                {1, 202401, 2, 991, 1, "outro contrato"}});
  struct Caso {
    const char* detalhar;
    std::vector<std::string> linhas;
  };
  const std::vector<Caso> casos = {
      {"0", {}},
      {"1",
       {"Detalhamento das Faixas de INSS", "     991 - Faixa 1", "          1 - 1.412,00 x 7,5%",
        "          2 - 105,90", "          3 - total", "     992 - Faixa 2", "          1 - a", "          2 - b"}},
  };
  for (const auto& c : casos) {
    const auto r = Rodar({{"pDetalharMemoriaCalcINSS", c.detalhar}});
    // the lines from the heading to the next other section
    std::vector<std::string> linhas;
    bool fim = false;
    for (const auto& pg : r.Document.Pages)
      for (const auto& s : pg.Sections) {
        const bool linha = s.Number == 8 || s.Number == 29;
        fim = fim || (!linhas.empty() && !linha);
        for (const auto& o : s.Objects)
          if (!fim && linha && (!linhas.empty() || o.Text == "Detalhamento das Faixas de INSS"))
            linhas.push_back(o.Text + (s.Number == 29 && o.Bold ? " [negrito]" : ""));
      }
    EXPECT_EQ(linhas, c.linhas) << c.detalhar;
  }
}


// The summaries that close a group total (IRRF, PIS, union taxes) add up the
// group's contracts, not the last contract printed.
TEST_F(Registro, ResumosDoGrupoSomamOsContratosDoGrupo) {
  InserirContrato(t, {{1, "P", "0", "01.01.01", 0, 1000},
                      {902, "D", "0", "07.02.01", 0, 10},
                      {930, "D", "0", "02.06.01", 0, 1},
                      {940, "B", "0", "08.05.02", 0, 3}});
  t.Insert("FUNCIONARIO", {{"CODIGOFUNC", 2}, {"NOMEFUNC", "Outra"}, {"INSCRFEDERAL", "22222222222"}});
  t.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},  {"CODIGOFUNCCONTR", 2}, {"CODIGOFUNC", 2},
                            {"NOMEFUNC", "Outra"}, {"DATAADM", rtl::EncodeDate(2020, 1, 1)},
                            {"CODIGOTIPOCONTR", 1}, {"CODIGOSIT", 1}, {"VALORSAL", 2000.0}, {"TIPOSAL", 1}});
  t.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 2}, {"DATATRANSF", rtl::EncodeDate(2020, 1, 1)},
                         {"CODIGOESTAB", 1}});
  t.InsertRows("CALCULOEVENTO",
               {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "CODIGOEVENTO", "VALOREVENTO", "COMPLEMENTAR"},
               {{1, 202401, 2, 1, 2000.0, 0}, {1, 202401, 2, 902, 20.0, 0}, {1, 202401, 2, 930, 2.0, 0},
                {1, 202401, 2, 940, 4.0, 0}});
  const auto r = Rodar({{"pQuebraImp", "2"}, {"pTotalizar", "CodigoEmpresa;CodigoEstab"}});
  // the branch total first, then the company total
  EXPECT_EQ(Textos(r.Document, 26, "rol(193)"), (std::vector<std::string>{"30,00", "30,00"}));
  EXPECT_EQ(Textos(r.Document, 27, "rol(374)"), (std::vector<std::string>{"3,00", "3,00"}));
  EXPECT_EQ(Textos(r.Document, 28, "rol(453)"), (std::vector<std::string>{"7,00", "7,00"}));
}

}  // namespace
