// The register's company-end blocks of band tables, union summaries,
// contributions computed the eSocial way, DCTFWeb statement, payroll audits
// and the FGTS Digital hand-over, on a small payroll each test inserts, run
// the way the host runs the register.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutilinclusao.h"
#include "krolORRelacaoCalculo.h"
#include "krolORRelacaoCalculoContribuicoes.h"
#include "payroll/Krolauditoriasnativas.h"
#include "report/Engine.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

using krwtest::ParamValues;
using rtl::Variant;
namespace rc = RelacaoCalculoContribuicoes;

// The directory macro becomes a std::string first, so each + joins text rather than trying to add
// two character pointers.
std::string Fonte(const std::string& arquivo) {
  return std::string(KRW_TEST_SOURCE_DIR) + "/reports/calculation-register/krolORRelacaoCalculo/" + arquivo;
}

// Every text one object showed, in print order.
std::vector<std::string> Textos(const krw::Document& doc, int secao, const std::string& objeto) {
  // Only the section number and the object name select the texts, so a test must give both:
  // section 42, for one, is read here as etiR0 and elsewhere as etiDctfR0.
  return krwtest::TextosDoObjeto(doc, secao, objeto);
}

// The printed rows of a section as "text|text|..." of the named objects.
std::vector<std::string> Linhas(const krw::Document& doc, int secao, const std::vector<std::string>& objetos) {
  // Returns one entry for each printed occurrence of the section, over all pages in order. A row
  // that lacks a named object leaves that column empty but keeps its bar, so five names give four
  // bars: a title row reads "Faixa INSS||||" and a value row "|0,00|1.412,00|7,50|0,00".
  std::vector<std::string> r;
  for (const auto& pg : doc.Pages)
    for (const auto& s : pg.Sections) {
      if (s.Number != secao) continue;
      std::string linha;
      for (size_t i = 0; i < objetos.size(); ++i) {
        // The bar depends on the position in the list, not on whether the object is found, which
        // keeps the columns aligned between rows of different shape.
        if (i > 0) linha += "|";
        for (const auto& o : s.Objects)
          if (o.Name == objetos[i]) linha += o.Text;
      }
      r.push_back(linha);
    }
  return r;
}

// A contract of company 5's person 5010 of contract type `tipo`, admitted
// at `adm` to establishment 1, in period 202401.
void InserirContrato(krwtest::TestTransaction& t, int contrato, int tipo, rtl::TDateTime adm) {
  // Person 5010 must exist already; InserirEmpresa inserts it before its own call. The admission
  // date is also written as DATATRANSF of the place and DATALOCAL of the period, so the contract's
  // place in 202401 is the one it was admitted to.
  t.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 5}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOFUNC", 5010},
                            {"NOMEFUNC", "Pessoa"}, {"DATAADM", adm}, {"CODIGOTIPOCONTR", tipo}, {"CODIGOSIT", 1},
                            {"CATEGESOCIAL", 101}, {"VALORSAL", 1000.0}});
  t.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 5}, {"CODIGOFUNCCONTR", contrato}, {"DATATRANSF", adm}, {"CODIGOESTAB", 1}});
  t.Insert("FUNCPERCALCULO", {{"CODIGOEMPRESA", 5}, {"CODIGOPERCALCULO", 202401}, {"CODIGOFUNCCONTR", contrato},
                              {"DATALOCAL", adm}});
}

// Company 5 "Escola Sul", establishment 1, one contract (10) in period 202401
// of January 2024 of kind `tipoCalc`.
void InserirEmpresa(krwtest::TestTransaction& t, int tipoCalc = 1, bool eSocial = true) {
  const auto jan1 = rtl::EncodeDate(2024, 1, 1);
  // Both kinds are inserted whatever `tipoCalc` is, so a test can ask for 1 or 12; another kind
  // would need its own row here.
  t.InsertRows("TIPOCALCULO", {"CODIGOTIPOCALC", "DESCRTIPOCALC"}, {{1, "Mensal"}, {12, "PLR"}});
  t.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT"},
               {{1, "Salário", "P", "1", "01.01.01"}});
  t.Insert("EMPRESA", {{"CODIGOEMPRESA", 5}, {"NOMEEMPRESA", "Escola Sul"}});
  t.Insert("ESTAB", {{"CODIGOEMPRESA", 5}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Sede"}, {"INSCRFEDERAL", "12345678000195"}});
  t.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 5},
                              {"CODIGOPERCALCULO", 202401},
                              {"CODIGOTIPOCALC", tipoCalc},
                              {"COMPET", jan1},
                              {"DATAINICIAL", jan1},
                              {"DATAFINAL", rtl::EncodeDate(2024, 1, 31)},
                              {"DATAINICIALFOLHA", jan1},
                              {"DATAFINALFOLHA", rtl::EncodeDate(2024, 1, 31)}});
  t.Insert("FUNCIONARIO", {{"CODIGOFUNC", 5010}, {"NOMEFUNC", "Pessoa"}});
  // The contract comes after the company, the establishment, the period and the person, whose
  // codes its rows carry.
  InserirContrato(t, 10, 1, rtl::EncodeDate(2020, 1, 1));
  // A single earning of 1000,00 gives the contract something calculated in the period. The charges
  // of the eSocial blocks are not derived from it: tests insert those with Encargo.
  t.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 5}, {"CODIGOPERCALCULO", 202401}, {"CODIGOFUNCCONTR", 10},
                             {"CODIGOEVENTO", 1}, {"REFEREVENTO", 30.0}, {"VALOREVENTO", 1000.0}, {"COMPLEMENTAR", 0}});
  // With `eSocial` false the company has no ESOCIALCFG row at all. The band table and union debit
  // tests run that way; the contribution, DCTFWeb and FGTS Digital tests keep the row, valid from
  // 2023 and so before the period's month.
  if (eSocial) {
    t.Insert("ESOCIALCFG", {{"CODIGOEMPRESA", 5}, {"DATAINICIAL", rtl::EncodeDate(2023, 1, 1)}, {"CLASSIFTRIB", 99},
                            {"CALCULOPATRONAL", 1}});
  }
}

// Tax codes of the fixture (group 1.13) with their DCTFWeb variations.
void InserirImpostos(krwtest::TestTransaction& t) {
  t.Insert("IMPOSTOGRUPO", {{"CODIGOGRUPOIMPOSTO", "1.13"}, {"DESCRGRUPOIMPOSTO", "CP"}});
  t.InsertRows("IMPOSTO", {"CODIGOIMPOSTO", "VARIACAOIMPOSTO", "CODIGOGRUPOIMPOSTO", "DESCRIMPOSTO", "IMPOSTODCTFWEB"},
               {{1138, 6, "1.13", "CP PATRONAL", "S"},
                {1138, 4, "1.13", "CP PATRONAL ADICIONAL", "S"},
                {1646, 1, "1.13", "CP PATRONAL RAT", "S"},
                {1170, 1, "1.13", "CP TERCEIROS SALÁRIO-EDUCAÇÃO", "S"},
                {1191, 1, "1.13", "CP TERCEIROS SESC", "S"}});
  // The detail row turns a tax's own variation into the one that is printed: 1170 variation 1
  // becomes 7 and 1191 variation 1 becomes 2, which is why the expected texts say 1170-07 and
  // 1191-02 while the charges are inserted with variation 1.
  t.InsertRows("IMPOSTODETALHE", {"CODIGOIMPOSTODCTFWEB", "VARIACAOIMPOSTO", "VARIACAOIMPOSTODCTFWEB"},
               {{1138, 6, 6}, {1138, 4, 4}, {1646, 1, 1}, {1170, 1, 7}, {1191, 1, 2}});
  t.Insert("FPAS", {{"CODIGOFPAS", 574}, {"DESCRICAORESUMIDA", "Ensino"}});
}

// Adds a charge of contract 10 for January 2024, always with FPAS 574 and lotação L1. `seq` tells
// the contract's charges apart, so each call in a test uses a new one. A `processo` of 1 marks a
// charge that is subtracted. The rate is only stored: base and value are given separately and
// nothing here checks that they agree.
void Encargo(krwtest::TestTransaction& t, int seq, int imposto, int variacao, double base, double valor,
             int processo = 0, double aliquota = 20) {
  t.Insert("CALCULOENCARGOS", {{"CODIGOEMPRESA", 5}, {"CODIGOPERCALCULO", 202401}, {"CODIGOFUNCCONTR", 10},
                               {"SEQ", seq}, {"COMPETPERAPUR", rtl::EncodeDate(2024, 1, 1)}, {"INDAPURACAO", 1},
                               {"CODIGOIMPOSTO", imposto}, {"VARIACAOIMPOSTO", variacao}, {"CODIGOFPAS", 574},
                               {"CODIGOLOTACAO", "L1"}, {"TIPOLOTACAO", 1}, {"ALIQUOTA", aliquota},
                               {"BASECALCULO", base}, {"VALOR", valor}, {"PROCESSO", processo}});
}

// Reads the definition afresh on each call, so a test may change the page length or add a
// parameter without touching the next test's definition.
krw::ReportDefinition Definicao(int linhasPagina = 66) {
  auto def = krwhost::ReadDefinitionFile(Fonte("definition.json"));
  def.PageLines = linhasPagina;
  return def;
}

// Runs the whole register for company 5 and period 202401, totalled by company. `extra` goes after
// the fixed parameters, and tests use it to switch on an option such as pExibirFaixaIRRFeINSS. The
// rows must be inserted before the call, as the result is the finished document with its messages.
krwhost::RunResult Rodar(ParamValues extra, int linhasPagina = 66) {
  ParamValues p = {{"pCodigoGrupoProc", "0"}, {"pEmpresaAtiva", "5"}, {"pCodigoPerCalculo", "202401"},
                   {"pCodigoEmpresa", "5"},    {"pTipoRel", "2"},     {"pTotalizar", "CodigoEmpresa"}};
  for (auto& e : extra) p.push_back(e);
  return krwtest::RunReport("krolORRelacaoCalculo", Definicao(linhasPagina), p);
}

struct Conexao {
  Conexao() { krwtest::OpenTestDatabase(); }
};

class RegistroESocial : public ::testing::Test {
 protected:
  // Declared before the transaction on purpose: members are built in order of declaration and
  // destroyed in reverse, so the database is open before `t` starts and `t` ends first.
  Conexao conexao;
  krwtest::TestTransaction t;
};

// ---- band tables

TEST_F(RegistroESocial, FaixasComCabecalhosCodificadosETabelaDePLRNoTipo12) {
  const auto dez = rtl::EncodeDate(2023, 12, 1);
  struct Caso {
    int tipoCalc;
    std::string tituloIRRF;
  };
  // The period's kind picks the income tax table. Kind 1 must print the TIPOTABELA 1 row with the
  // limit 2.112,00, kind 12 the TIPOTABELA 2 row with 6.677,55, though both rows are present in
  // both passes.
  for (const Caso& c : {Caso{1, "Faixas de IRRF"}, Caso{12, "Faixas de IRRF Participação nos Lucros e Resultados"}}) {
    // A transaction of its own for each pass: company 5 with the same codes is inserted again in
    // the next pass and once more through `t` after the loop, so the rows of one pass must not
    // outlive it.
    krwtest::TestTransaction tx;
    InserirEmpresa(tx, c.tipoCalc, false);
    tx.InsertRows("TABELAINSS", {"CODIGOTABINSS", "DESCRTABINSS"}, {{1, "Empregados"}, {2, "Domésticos"}});
    // TIPOFAIXA 1 is a contribution band with rate and deduction, 2 a family allowance band with
    // VALORSALFAM. Table 1 has both and table 2 only the first, so the expected rows show the
    // family allowance block once, between the two INSS blocks.
    tx.InsertRows("FAIXAINSS", {"DATAINICIAL", "CODIGOTABINSS", "TIPOFAIXA", "LIMITEDE", "LIMITEATE", "ALIQUOTA",
                                "DEDUZIR", "VALORSALFAM"},
                  {{dez, 1, 1, 0.0, 1412.0, 7.5, 0.0, Variant()},
                   {dez, 1, 2, 0.0, 1819.26, Variant(), Variant(), 62.04},
                   {dez, 2, 1, 0.0, 1412.0, 8.0, 0.0, Variant()}});
    tx.InsertRows("FAIXAIRRF", {"DATAINICIAL", "TIPOTABELA", "LIMITEDE", "LIMITEATE", "ALIQUOTA", "DEDUZIR"},
                  {{dez, 1, 0.0, 2112.0, 0.0, 0.0}, {dez, 2, 0.0, 6677.55, 0.0, 0.0}});
    const auto r = Rodar({{"pExibirFaixaIRRFeINSS", "1"}});
    // One subtitle per table, blank-led (the code "0" cut off).
    const auto subtitulos = Textos(r.Document, 9, "etiSubTitulo");
    // Counted rather than compared as a list, since section 9 may show other subtitles as well.
    // The subtitle of the income tax table stays " Faixas de IRRF" for kind 12 too; only the title
    // row inside section 32 changes.
    EXPECT_EQ(std::count(subtitulos.begin(), subtitulos.end(), " Faixas de INSS"), 1);
    EXPECT_EQ(std::count(subtitulos.begin(), subtitulos.end(), " Empregados"), 1);
    EXPECT_EQ(std::count(subtitulos.begin(), subtitulos.end(), " Domésticos"), 1);
    EXPECT_EQ(std::count(subtitulos.begin(), subtitulos.end(), " Faixas de IRRF"), 1);
    const auto linhas = Linhas(r.Document, 32, {"etiFaixaR0", "etiFaixaR1", "etiFaixaR2", "etiFaixaR3", "etiFaixaR4"});
    // Each block is a title row with only the first column filled, a heading row and its bands.
    // Blocks follow the order of the INSS tables, with the income tax table last.
    const std::vector<std::string> esperado = {
        "Faixa INSS||||", "|Limite Inferior|Limite Superior|Alíquota|Alíquota IRRF", "|0,00|1.412,00|7,50|0,00",
        "Faixa Salário Família||||", "|Limite Inferior|Limite Superior|Valor Salário|", "|0,00|1.819,26|62,04|",
        "Faixa INSS||||", "|Limite Inferior|Limite Superior|Alíquota|Alíquota IRRF", "|0,00|1.412,00|8,00|0,00",
        c.tituloIRRF + "||||", "|Limite Inferior|Limite Superior|Alíquota|Valor a Deduzir",
        c.tipoCalc == 12 ? "|0,00|6.677,55|0,00|0,00" : "|0,00|2.112,00|0,00|0,00"};
    EXPECT_EQ(linhas, esperado) << c.tipoCalc;
  }
  // Switched off: nothing of the tables.
  InserirEmpresa(t, 1, false);
  // The same data kind without pExibirFaixaIRRFeINSS, so the option alone decides whether section
  // 32 shows its title column.
  EXPECT_TRUE(Textos(Rodar({}).Document, 32, "etiFaixaR0").empty());
}

// ---- union summaries

TEST_F(RegistroESocial, DebitosSindicaisRepetemOCabecalhoSoNaTrocaDeTipoComAjustarPagina) {
  InserirEmpresa(t, 1, false);
  t.Insert("SINDICATO", {{"CODIGOSIND", 7}, {"NOMESIND", "Sind Sul"}});
  t.InsertRows("IMPOSTO", {"CODIGOIMPOSTO", "VARIACAOIMPOSTO", "DESCRIMPOSTO"}, {{9001, 1, "Patronal"}, {9002, 1, "Empregados"}});
  const auto jan1 = rtl::EncodeDate(2024, 1, 1), jan31 = rtl::EncodeDate(2024, 1, 31);
  // Row 1 is of TIPODEBITO 1 and fills the capital fields; rows 2 and 3 are of type 2 and fill the
  // head counts instead. Row 3 belongs to establishment 2, so the type stays the same while the
  // establishment changes, which is the point where the two settings differ.
  t.InsertRows("DEBITOSINDICAL", {"CODIGOEMPRESA", "SEQDEBITOSIND", "TIPODEBITO", "CODIGOESTAB", "CODIGOIMPOSTO",
                                  "VARIACAOIMPOSTO", "CODIGOSIND", "CAPITALEMPRESA", "CAPITALESTAB", "BASECONTRIB",
                                  "FUNCCONTRIB", "FUNCNAOCONTRIB", "TOTALREM", "VALORDEBITO", "DATALCTOCTR",
                                  "DATAFINAL", "DATAVENCIMENTO"},
               {{5, 1, 1, 1, 9001, 1, 7, 1000.0, 500.0, 500.0, Variant(), Variant(), Variant(), 10.0, jan1, jan31, jan31},
                {5, 2, 2, 1, 9002, 1, 7, Variant(), Variant(), Variant(), 9, 4, 3000.0, 30.0, jan1, jan31, jan31},
                {5, 3, 2, 2, 9002, 1, 7, Variant(), Variant(), Variant(), 2, 1, 900.0, 9.0, jan1, jan31, jan31}});
  // Column R4 carries the company's capital for type 1 and the number who contribute for type 2.
  // With pAjustarPagina "1" the heading comes back only when the type changes, giving one "N°
  // Contribuem" before 9 and 2; with "0" it is printed again before the 2.
  for (const std::string ajustar : {"1", "0"}) {
    const auto r = Rodar({{"pAjustarPagina", ajustar}});
    const auto r4 = Textos(r.Document, 33, "etiSindR4");
    // Headers and rows of column R4 in print order.
    const std::vector<std::string> comAjuste = {"Capital Empresa", "1.000,00", "N° Contribuem", "9", "2"};
    const std::vector<std::string> semAjuste = {"Capital Empresa", "1.000,00", "N° Contribuem", "9", "N° Contribuem", "2"};
    EXPECT_EQ(r4, ajustar == "1" ? comAjuste : semAjuste) << ajustar;
    // The block titles do not depend on the setting: one for each debit type, even when the column
    // headings are repeated.
    EXPECT_EQ(Textos(r.Document, 29, "EtiDet21"),
              (std::vector<std::string>{"Dados para Empresa", "Dados para Empregados"}));
    EXPECT_EQ(Textos(r.Document, 33, "etiSindR8").back(), "31/01/2024");
  }
}

TEST_F(RegistroESocial, DescontosSindicaisNaoDeixamPaginaVaziaNoRelatorioSoDeDetalhes) {
  InserirEmpresa(t);
  // The contribution has no union code, which leads to the "0 - SEM SINDICATO" group in the
  // expected texts.
  t.InsertRows("GRCS", {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "TIPOGRCS", "CODIGOSIND", "TOTALREM",
                        "VALORCONTRIB"},
               {{5, 202401, 10, 2, Variant(), 1000.0, 10.0}});
  // The block is called directly on a report object, not through Rodar, because the page-end state
  // has to be looked at between two calls. `rep` is declared first so that it outlives `r`, which
  // holds its address.
  Krwclass::TkrwReport rep(Definicao());
  TkrolORRelacaoCalculo r(&rep);
  r.FCodigoEmpresa = 5;
  r.FCodigoPerCalculo = 202401;
  // Type 1 is the details-only register. The summary must not ask for a new page there, or a blank
  // page would follow.
  r.FTipoRel = 1;
  r.ImprimirResumoDescontosSindicais();
  EXPECT_FALSE(rep.GetCSLIsPageEnd());
  // The same call under type 2 does print. The expected list holds each text once, so it also
  // proves that the first call left no rows in section 38.
  r.FTipoRel = 2;
  r.ImprimirResumoDescontosSindicais();
  // The document is closed before its texts are read.
  rep.FinalizarDocumento();
  const auto r1 = Textos(rep.Document(), 38, "etiContrR1");
  EXPECT_EQ(r1, (std::vector<std::string>{"Sindicato / Tipo Contribuição", "0 - SEM SINDICATO", "   Taxa Assistencial",
                                          "   Total Sindicato - 0", "Total Descontos Sindicais"}));
}

// ---- contributions summary

// A charge row of the period's statement: employees', of the competence.
rc::TLinhaEncargo LinhaEncargo(int estab, const char* classif, int fpas, int imposto, int regra, double aliquota,
                               long long base, long long valor, const char* convenios = nullptr) {
  rc::TLinhaEncargo l;
  l.Parte = rc::kParteEmpregados;
  l.CodigoEmpresa = 5;
  l.CodigoImposto = imposto;
  l.VarDCTFWeb = 1;
  l.DescrImposto = "Imposto " + std::to_string(imposto);
  l.CodigoFPAS = fpas == 0 ? Variant::Null() : Variant(fpas);
  l.CodigoEstab = estab;
  l.ClassifOrgan = classif;
  l.CodigoOutEmp = 0;
  l.CodigoLocalCtb = Variant::Null();
  l.CodigoProfTipoAula = 0;
  l.DescricaoResumida = "FPAS";
  l.Regra = regra;
  l.Fator = 0.0;
  l.Aliquota = aliquota;
  l.Base = base;
  l.Valor = valor;
  // Counted as a charge of the competence; without this the row's agreements would not reach
  // ListarConvenios.
  l.NaCompetencia = true;
  l.Convenios = convenios == nullptr ? Variant::Null() : Variant(convenios);
  return l;
}

// A level's lines as "FPAS/tax base value rate", " -" for mixed rates.
std::vector<std::string> TextoResumo(const std::vector<rc::TLinhaResumo>& r) {
  std::vector<std::string> out;
  for (const auto& l : r)
    out.push_back(std::to_string(l.CodigoFPAS) + "/" + std::to_string(l.CodigoImposto) + " " +
                  rtl::FormatFloat("0.00", l.Base) + " " + rtl::FormatFloat("0.00", l.Valor) + " " +
                  rtl::FormatFloat("0.00", l.Aliquota) + (l.AliquotaUnica ? "" : " -"));
  return out;
}

// Each level sums the period's rows of its own key: the establishment, the
// org-chart unit inside its establishment, the company; lines by FPAS (a row
// without one first) and tax code, the org-chart level apart by rule; a line
// whose rows differ in rate shows none. The agreements list takes the
// org-chart key only under its exact name.
TEST_F(RegistroESocial, ResumoDeContribuicoesDeCadaNivelDasLinhasDoPeriodo) {
  // Establishments 2 and 3 both have a unit "02.01", so a sum by unit alone would mix them. The
  // two 1170 rows have different rates, the second 1138 row has rule 1, and the last row has no
  // FPAS.
  const std::vector<rc::TLinhaEncargo> linhas = {
      LinhaEncargo(3, "02.01", 574, 1138, 0, 20, 100000, 20000),
      LinhaEncargo(3, "02.01", 574, 1138, 1, 20, 50000, 10000),
      LinhaEncargo(2, "02.01", 574, 1138, 0, 20, 7000, 1400),
      LinhaEncargo(3, "02.02", 574, 1170, 0, 2.5, 100000, 2500, "1;16"),
      LinhaEncargo(3, "02.01", 574, 1170, 0, 2.0, 10000, 200, "2;16"),
      LinhaEncargo(3, "02.01", 0, 1646, 0, 1, 1000, 10)};
  const auto texto = TextoResumo;
  struct Caso {
    std::string quebra, chave;
    int estab;
    std::vector<std::string> linhas;
    std::string convenios;
  };
  // For the company, 1138 adds 1000 + 500 + 70 = 1570,00 and 1170 adds 1000 + 100 = 1100,00 with
  // the mixed-rate mark. Unit 02.01 of establishment 3 leaves out the 70,00 of establishment 2 and
  // keeps 1000,00 and 500,00 on two lines because their rules differ. Establishment 2 has no row
  // with agreements, hence its empty list.
  const std::vector<Caso> casos = {
      {"CodigoEmpresa", "5", 0,
       {"0/1646 10,00 0,10 1,00", "574/1138 1570,00 314,00 20,00", "574/1170 1100,00 27,00 2,50 -"}, "1170/1"},
      {"CodigoEstab", "2", 0, {"574/1138 70,00 14,00 20,00"}, ""},
      {"ClassifOrgan2", "02.01", 3,
       {"0/1646 10,00 0,10 1,00", "574/1138 1000,00 200,00 20,00", "574/1138 500,00 100,00 20,00",
        "574/1170 100,00 2,00 2,00"},
       "1170/1"},
      {"ClassifOrgan", "02.02", 3, {"574/1170 1000,00 25,00 2,50"}, "1170/1"},
  };
  for (const auto& c : casos) {
    rc::TEntrada e;
    e.Chave = c.chave;
    // The establishment above the unit matters only to the org-chart cases; the company and
    // establishment cases leave it at 0.
    e.EstabSuperior = c.estab;
    EXPECT_EQ(texto(rc::ResumirContribuicoes(linhas, c.quebra, e)), c.linhas) << c.quebra;
    EXPECT_EQ(rc::ListarConvenios(linhas, c.quebra, e), c.convenios) << c.quebra;
  }
  // A key FilterInterval refuses is refused here too.
  rc::TEntrada e;
  // A key that is not a number must raise the filter's own exception, not come back as an empty
  // summary that would look like a level without charges.
  e.Chave = "x";
  EXPECT_THROW(rc::ResumirContribuicoes(linhas, "CodigoEstab", e), Kutilinclusao::EFiltroInvalido);
}

// The employees' charges as the database holds them: each charge takes its
// contract's accounting place in force at the charge's own competence (the
// last option whose month has begun), a contract the selections leave out
// and a tax of group 4.01 do not count, and only the competence's charges
// reach the agreements list.
TEST_F(RegistroESocial, EncargosDosEmpregadosComLocalContabilDaCompetenciaESelecoes) {
  InserirEmpresa(t);
  InserirImpostos(t);
  // All charges of this test use lotação L1, so they share this agreements list; whether one is
  // listed then depends on its tax and competence.
  t.Insert("LOTACAOTRIBUTARIADET", {{"CODIGOEMPRESA", 5}, {"CODIGOLOTACAO", "L1"}, {"TIPOLOTACAO", 1}, {"CONVENIOS", "2;16"}});
  // The tax also gets a DCTFWeb variation, as the others have, so its group is what keeps it out
  // of the sums.
  t.Insert("IMPOSTO", {{"CODIGOIMPOSTO", 1200}, {"VARIACAOIMPOSTO", 1}, {"CODIGOGRUPOIMPOSTO", "4.01"}, {"DESCRIMPOSTO", "IRRF"}});
  t.Insert("IMPOSTODETALHE", {{"CODIGOIMPOSTODCTFWEB", 1200}, {"VARIACAOIMPOSTO", 1}, {"VARIACAOIMPOSTODCTFWEB", 1}});
  t.InsertRows("FUNCLOCALCTB", {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "DATAOPCAO", "CODIGOLOCALCTB"},
               {{5, 10, rtl::EncodeDate(2023, 6, 1), 3},
                {5, 10, rtl::EncodeDate(2024, 1, 20), 4},   // its month began by 01/2024
                {5, 10, rtl::EncodeDate(2024, 2, 1), 5}});  // not yet
  // Contract 11, of another contract type, in the same establishment.
  InserirContrato(t, 11, 2, rtl::EncodeDate(2021, 1, 1));
  Encargo(t, 1, 1138, 6, 1000, 200);
  Encargo(t, 2, 1191, 1, 1000, 15, 0, 1.5);
  Encargo(t, 3, 1200, 1, 1000, 50);  // 4.01: not an employer charge
  // Written out in full because Encargo is bound to contract 10 and to January. SEQ 1 appears
  // again, but under contract 11.
  t.InsertRows("CALCULOENCARGOS", {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "SEQ", "COMPETPERAPUR",
                                   "INDAPURACAO", "CODIGOIMPOSTO", "VARIACAOIMPOSTO", "CODIGOFPAS", "CODIGOLOTACAO",
                                   "TIPOLOTACAO", "ALIQUOTA", "BASECALCULO", "VALOR", "PROCESSO"},
               {// December's charge of the period: the option of 2023 in force
                {5, 202401, 10, 4, rtl::EncodeDate(2023, 12, 1), 1, 1191, 1, 574, "L1", 1, 1.5, 500.0, 7.5, 0},
                {5, 202401, 11, 1, rtl::EncodeDate(2024, 1, 1), 1, 1138, 6, 574, "L1", 1, 20.0, 300.0, 60.0, 0}});
  rc::TEntrada e;
  e.CodigoPerCalculo = 202401;
  // Read twice from the same rows: first with no contract type chosen, then with type "1". The
  // selection acts while reading, so each list is already restricted when the summaries below are
  // made.
  const auto todos = rc::LerEncargosEmpregados(e, 5, rtl::EncodeDate(2024, 1, 1), 1);
  e.CodigoTipoContrato = "1";
  const auto tipo1 = rc::LerEncargosEmpregados(e, 5, rtl::EncodeDate(2024, 1, 1), 1);
  struct Caso {
    const std::vector<rc::TLinhaEncargo>& linhas;
    std::string quebra, chave;
    std::vector<std::string> resumo;
    std::string convenios;
  };
  // Place 4, opted for on 20 January, takes both January charges of contract 10. December's 500,00
  // stays with place 3, the option of June 2023, and leaves the agreements list empty there
  // because it is not of the competence. Place 5 starts in February and gets nothing.
  const std::vector<Caso> casos = {
      // 1138: 1000 + 300 of contract 11; 1191: 1000 + 500 of December.
      {todos, "CodigoEmpresa", "", {"574/1138 1300,00 260,00 20,00", "574/1191 1500,00 22,50 1,50"}, "1191/2"},
      {tipo1, "CodigoEmpresa", "", {"574/1138 1000,00 200,00 20,00", "574/1191 1500,00 22,50 1,50"}, "1191/2"},
      {tipo1, "CodigoLocalCtb", "4", {"574/1138 1000,00 200,00 20,00", "574/1191 1000,00 15,00 1,50"}, "1191/2"},
      {tipo1, "CodigoLocalCtb", "3", {"574/1191 500,00 7,50 1,50"}, ""},
      {tipo1, "CodigoLocalCtb", "5", {}, ""},
  };
  for (const auto& c : casos) {
    // A fresh input with the key alone: period and contract type were applied when the rows were
    // read and are not needed again.
    rc::TEntrada nivel;
    nivel.Chave = c.chave;
    EXPECT_EQ(TextoResumo(rc::ResumirContribuicoes(c.linhas, c.quebra, nivel)), c.resumo) << c.quebra << c.chave;
    EXPECT_EQ(rc::ListarConvenios(c.linhas, c.quebra, nivel), c.convenios) << c.quebra << c.chave;
  }
}

// Checks the SQL text only, so no rows are inserted. The searched pieces must match to the letter,
// including the two blanks in "1  = 0"; a change of spacing in the statements breaks the test
// without changing their result.
TEST_F(RegistroESocial, DeclaracoesDasContribuicoesComFuncionariosOcultosEDiferencaDeDissidio) {
  rc::TEntrada e;
  e.CodigoPerCalculo = 202401;
  EXPECT_NE(rc::MontarSQLContratosEncargos(e).find("FP.CODIGOPERCALCULO = 202401"), std::string::npos);
  EXPECT_NE(rc::MontarSQLEncargosEmpregados(e).find("CE.CODIGOPERCALCULO = 202401"), std::string::npos);
  // Employees hidden: no employee row in either statement.
  e.ExibirFunc = false;
  for (const std::string& sql :
       {rc::MontarSQLEncargosEmpregados(e), rc::MontarSQLSalarioFamiliaMaternidade("FAMILIA", "CodigoEmpresa", e)}) {
    EXPECT_NE(sql.find(" AND 1  = 0 "), std::string::npos);
  }
  // The agreement difference takes every period of the difference.
  e.CodigoSindDissidio = 4;
  EXPECT_NE(rc::MontarSQLSalarioFamiliaMaternidade("MATERNIDADE", "CodigoEmpresa", e)
                .find("WHERE CODIGOEMPRESA = :pCODIGOEMPRESA AND CODIGOSINDDISSIDIOEMP = 4"),
            std::string::npos);
  // These two statements name the company parameter :CODIGOEMPRESA, while the family and maternity
  // one above uses :pCODIGOEMPRESA, so the two texts are checked separately.
  for (const std::string& sql : {rc::MontarSQLContratosEncargos(e), rc::MontarSQLEncargosEmpregados(e)}) {
    EXPECT_NE(sql.find(".CODIGOPERCALCULO IN (SELECT CODIGOPERCALCULO FROM PERIODOCALCULO "
                       "WHERE CODIGOEMPRESA = :CODIGOEMPRESA AND CODIGOSINDDISSIDIOEMP = 4)"),
              std::string::npos);
  }
}

TEST_F(RegistroESocial, ResumoContribuicoesComSinalDoProcessoEConveniosPorItemInteiro) {
  InserirEmpresa(t);
  InserirImpostos(t);
  // Together with the reversed row, 1138-06 becomes 1000 - 100 = 900,00 of base and 200 - 20 =
  // 180,00 of value. The total is then 180 + 25 + 15 = 220,00.
  Encargo(t, 1, 1138, 6, 1000, 200);
  Encargo(t, 2, 1138, 6, 100, 20, 1);  // reversed: subtracts
  Encargo(t, 3, 1170, 1, 1000, 25, 0, 2.5);
  Encargo(t, 4, 1191, 1, 1000, 15, 0, 1.5);
  t.Insert("LOTACAOTRIBUTARIADET", {{"CODIGOEMPRESA", 5}, {"CODIGOLOTACAO", "L1"}, {"TIPOLOTACAO", 1}, {"CONVENIOS", "2;16"}});
  // This row is the source of the 62,04 expected as family allowance in section 37; it is no
  // charge and does not enter the total of 220,00.
  t.Insert("CALCULOESOCIAL", {{"CODIGOEMPRESA", 5}, {"CODIGOPERCALCULO", 202401}, {"CODIGOFUNCCONTR", 10}, {"SEQ", 1},
                              {"COMPETPERAPUR", rtl::EncodeDate(2024, 1, 1)}, {"CODIGOGRUPOIMPOSTO", "80"},
                              {"INCIDESOCIAL", 51}, {"VALOR", 62.04}});
  const auto r = Rodar({});
  // The last printed row holds the agreements text and the total side by side, so its base column
  // is empty.
  const auto linhas = Linhas(r.Document, 38, {"etiContrR1", "etiContrR2", "etiContrR3", "etiContrR4"});
  const std::vector<std::string> esperado = {
      "574 - Ensino|||",
      "1138-06 - CP PATRONAL|900,00|20,0000|180,00",
      "1170-07 - CP TERCEIROS SALÁRIO-EDUCAÇÃO|1.000,00|2,5000|25,00",
      "1191-02 - CP TERCEIROS SESC|1.000,00|1,5000|15,00",
      // 16 is in "2;16", 1 is not.
      "*Impostos com Convênios: 1191/2.||Total:|220,00"};
  EXPECT_EQ(linhas, esperado);
  EXPECT_EQ(Textos(r.Document, 37, "etq_contr_familia"), std::vector<std::string>{"62,04"});
  // The classification comes from CLASSIFTRIB 99, which InserirEmpresa stores.
  EXPECT_EQ(Textos(r.Document, 37, "etq_contr_classificacao"), std::vector<std::string>{"99 - Pessoas Jurídicas em Geral"});
  EXPECT_EQ(Textos(r.Document, 37, "etq_contr_desoneracao_descri"), std::vector<std::string>{"Desoneração Folha:"});
}

TEST_F(RegistroESocial, FatorDoAnexoIVEParteSubstituida) {
  InserirEmpresa(t);
  InserirImpostos(t);
  // Changes the configuration InserirEmpresa has just stored, so it must run after it.
  // Classification 3 and the payroll relief switch on the factor and the percentage checked below.
  t.Exec("UPDATE ESOCIALCFG SET CLASSIFTRIB = 3, DESNONERAFOLHA = 1 WHERE CODIGOEMPRESA = 5");
  // Annex IV revenue is 400 of 1000, so the factor is 40,00%. Substituted revenue is 625 of 1000,
  // which leaves 1 - 0.625 = 0.375, shown as "37.5%".
  t.Insert("RECEITAEMPRESA", {{"CODIGOEMPRESA", 5}, {"COMPET", rtl::EncodeDate(2024, 1, 1)}, {"RECEITATOTAL", 1000.0},
                              {"RECEITASUBSTITUIDA", 625.0}, {"RECEITAANEXOIV", 400.0}});
  Encargo(t, 1, 1138, 6, 1000, 200);
  Encargo(t, 2, 1138, 4, 1000, 30, 0, 3);
  const auto r = Rodar({});
  EXPECT_EQ(Textos(r.Document, 37, "etq_contr_fator"), std::vector<std::string>{"Fator 40,00%"});
  EXPECT_EQ(Textos(r.Document, 37, "etq_contr_percentual_aux"), std::vector<std::string>{"Percentual"});
  EXPECT_EQ(Textos(r.Document, 37, "etq_contr_desoneracao"), std::vector<std::string>{"37.5%"});
  // Columns R5 and R6 are read here in place of R2 to R4. For 1138-06, R5 shows 400,00, that is
  // 1000 times 40%; for 1138-04 it shows only a dash. The rate in R6 has four decimals.
  const auto linhas = Linhas(r.Document, 38, {"etiContrR1", "etiContrR5", "etiContrR6"});
  EXPECT_EQ(linhas, (std::vector<std::string>{"574 - Ensino||", "1138-04 - CP PATRONAL ADICIONAL|-|3,0000",
                                              "1138-06 - CP PATRONAL|400,00|20,0000", "||Total:"}));
}

TEST(TextoPercentualReceita, LimitesDeZeroECemPorCento) {
  struct Caso {
    double fator;
    const char* texto;
  };
  // Both limits belong to the rounded side: 0.05 itself gives "0%" and 0.95 itself "100%". Between
  // them the percentage keeps up to two decimals with a point and drops trailing zeros, so 0.375
  // is "37.5%" and 0.9499 stays "94.99%".
  for (const Caso& c : {Caso{0.0499, "0%"}, Caso{0.05, "0%"}, Caso{0.0501, "5.01%"}, Caso{0.375, "37.5%"},
                        Caso{0.95, "100%"}, Caso{0.9499, "94.99%"}}) {
    EXPECT_EQ(rc::TextoPercentualReceita(c.fator), c.texto) << c.fator;
  }
}

// ---- DCTFWeb statement and audits

// Debits of company 5 in January 2024 with the returned values of 1138-06
// (100,00 against 100,02), 1646-01 (100,00 against 100,03) and none for
// 1170-07.
void InserirDebitos(krwtest::TestTransaction& t) {
  const auto dia = rtl::EncodeDate(2024, 1, 20);
  // CHAVEORIGEM tells where a debit came from. The three "ROL" rows add up to 100,02 + 100,03 +
  // 50,00 = 250,05; the 70,00 of "FIN" must appear neither in the statement nor in the audits.
  t.InsertRows("DEBITOFEDERAL", {"CODIGOEMPRESA", "CHAVEDEBITOFED", "CODIGOIMPOSTO", "VARIACAOIMPOSTO", "TIPOINSCR",
                                 "INSCRFEDERAL", "DATALCTOCTR", "VALORDEBITO", "FORMAPAGAMENTO", "CHAVEORIGEM"},
               {{5, 1, 1138, 6, 1, "12345678000195", dia, 100.02, 1, "ROL"},
                {5, 2, 1646, 1, 1, "12345678000195", dia, 100.03, 1, "ROL"},
                {5, 3, 1170, 1, 1, "12345678000195", dia, 50.0, 1, "ROL"},
                {5, 4, 1191, 1, 1, "12345678000195", dia, 70.0, 1, "FIN"}});  // not the payroll's
  // All three credits belong to debit 1. The two of origin 21 go to one column as 10 + 5 = 15,00
  // and the one of origin 22 to the next as 4,00, leaving 100,02 - 19,00 = 81,02 to pay.
  t.InsertRows("CREDITOFEDERAL", {"CODIGOEMPRESA", "CHAVECREDITOFED", "CHAVEDEBITOFED", "ORIGEMCREDITO", "VALORCREDITO"},
               {{5, 1, 1, 21, 10.0}, {5, 2, 1, 21, 5.0}, {5, 3, 1, 22, 4.0}});
  // The key is the tax code followed by the variation in two digits, as in "113806". 1170-07 has
  // no row on purpose.
  t.InsertRows("DCTFWEBRETORNO", {"CODIGOEMPRESA", "CODIGOESTAB", "COMPET", "INDAPURACAO", "CHAVEDEBITO", "VRCR"},
               {{5, 1, rtl::EncodeDate(2024, 1, 1), 1, "113806", 100.0},
                {5, 1, rtl::EncodeDate(2024, 1, 1), 1, "164601", 100.0}});
}

TEST_F(RegistroESocial, DemonstrativoDCTFWebTotalizadoDeBaixoParaCimaComSituacoes) {
  InserirEmpresa(t);
  InserirImpostos(t);
  Encargo(t, 1, 1138, 6, 1000, 200);
  InserirDebitos(t);
  const auto r = Rodar({});
  const auto linhas = Linhas(r.Document, 42, {"etiDctfR0", "etiDctfR1", "etiDctfR2", "etiDctfR3", "etiDctfR4",
                                              "etiDctfR7", "etiDctfR8", "etiDctfR10", "etiDctfR11"});
  // Totals are printed above the lines they sum: 100,02 + 100,03 = 200,05 for the group, and
  // 200,05 + 50,00 = 250,05 for the company. The last column is V for a difference of 0,02 from
  // the returned value, X for 0,03 and P where nothing was returned.
  const std::vector<std::string> esperado = {
      "Total EMPRESA: 12.345.678/0001-95||||250,05|15,00|4,00|231,05|",
      "||Total CP PATRONAL||200,05|15,00|4,00|181,05|",
      "|||1138-06|100,02|15,00|4,00|81,02|V",
      "|||1646-01|100,03|0,00|0,00|100,03|X",
      "||Total OUTRAS ENTIDADES E FUNDOS||50,00|0,00|0,00|50,00|",
      "|||1170-07|50,00|0,00|0,00|50,00|P"};
  EXPECT_EQ(linhas, esperado);
  EXPECT_EQ(Textos(r.Document, 40, "etiPerR0"), std::vector<std::string>{"202401"});

  // The audits: the DCTFWeb findings written by the audit service, read back
  // and printed one item per line; a stored finding's items split at ";". A
  // finding of a rule the run does not write (committed by another program)
  // is printed as it is stored, and removed again afterwards.
  using Krolauditoriasnativas::TRegrasAuditorias;
  const auto outraRegra = static_cast<TRegrasAuditorias>(99);
  Krolauditoriasnativas::GravarAchados(5, rtl::EncodeDate(2024, 1, 1), {outraRegra},
                                       {{outraRegra, {"primeiro", "segundo item", " terceiro"}}});
  const auto a = Rodar({});
  // The same rule with an empty set of findings deletes what was stored. It stands before the
  // checks so that a failed ASSERT, which leaves the test at once, cannot keep the row for later
  // tests.
  Krolauditoriasnativas::GravarAchados(5, rtl::EncodeDate(2024, 1, 1), {outraRegra}, {});
  EXPECT_EQ(Textos(a.Document, 43, "etiAuditoria"),
            (std::vector<std::string>{"Auditoria: Débito da DCTFWeb divergente do valor retornado",
                                      "Auditoria: Débito da DCTFWeb sem valor retornado",
                                      "Auditoria: Regra de auditoria não cadastrada"}));
  // Other blocks of the register may use this object in section 8 too, so only the last five texts
  // are compared, the audits being printed at the end.
  const auto itens = Textos(a.Document, 8, "etiR1");
  const std::vector<std::string> esperados = {"1646-01 - valor 100,03", "1170-07 - valor 50,00", "primeiro",
                                              "segundo item", " terceiro"};
  // Must stop the test when it fails: with fewer than five texts, end() - 5 would point before the
  // start of the vector.
  ASSERT_GE(itens.size(), esperados.size());
  EXPECT_EQ(std::vector<std::string>(itens.end() - 5, itens.end()), esperados);
  bool mensagem = false;
  for (const auto& m : a.Messages) mensagem = mensagem || m.Text.find("Auditorias nativas executadas: empresa 5") == 0;
  EXPECT_TRUE(mensagem);
}

// Another run of the month rewrites the findings while this one runs: here
// it has just removed them (and not yet written its own) when this run's
// audits are done. The register prints the findings it wrote, read in the
// transaction that wrote them, not what the other run left half done.
TEST_F(RegistroESocial, AuditoriasImpressasSaoAsQueAExecucaoGravou) {
  InserirEmpresa(t);
  InserirImpostos(t);
  Encargo(t, 1, 1138, 6, 1000, 200);
  InserirDebitos(t);
  using namespace Krolauditoriasnativas;
  // Stands in for the audit module: it does the real audits first and then plays the other run, so
  // the removal falls between the writing of the findings and their printing.
  struct TComOutraExecucao : TkrolDPAuditoriasNativas {
    void Executar() override {
      TkrolDPAuditoriasNativas::Executar();
      // Names each rule whose findings are to be replaced; with no new findings given, they are
      // just removed.
      const std::vector<TRegrasAuditorias> todas = {TRegrasAuditorias::raDebitoDCTFWebDivergente,
                                                    TRegrasAuditorias::raDebitoDCTFWebSemRetorno,
                                                    TRegrasAuditorias::raContratoSemCategoriaESocial};
      // Joined at once, so the removal has finished before Executar returns and the order of
      // events does not depend on thread timing.
      std::thread([&] { GravarAchados(5, rtl::EncodeDate(2024, 1, 1), todas, {}); }).join();
    }
  };
  // Registered under the module's own name, so the register gets this class when it asks for its
  // audits.
  Kutilform::RegistrarDM("TkrolDPAuditoriasNativas", [] { return std::make_unique<TComOutraExecucao>(); });
  // The registration is global. The destructor puts the usual module back however the test ends,
  // so that later tests do not run with the simulated second run.
  struct TRestaurar {
    ~TRestaurar() { RegistrarTkrolDPAuditoriasNativas(); }
  } restaurar;
  const auto r = Rodar({});
  EXPECT_EQ(Textos(r.Document, 43, "etiAuditoria"),
            (std::vector<std::string>{"Auditoria: Débito da DCTFWeb divergente do valor retornado",
                                      "Auditoria: Débito da DCTFWeb sem valor retornado"}));
}

// ---- FGTS Digital hand-over

TEST_F(RegistroESocial, ResumoFGTSDigitalRecebeOsValoresComOStepLimitadoAZero) {
  auto def = Definicao();
  // The register's definition is given an oStep_1 parameter here, so that the value set on the
  // report below has a place to be kept.
  krw::ParamDef passo;
  passo.Name = "oStep_1";
  def.Params.push_back(passo);
  const auto fgts = krwhost::ReadDefinitionFile(std::string(KRW_TEST_SOURCE_DIR) +
                                                "/reports/social-charges/krolORResumoFGTSDigital/definition.json");
  // The loader serves only the FGTS Digital definition and answers nothing for any other name. It
  // holds its own copy of the definition.
  Kutilform::SetCarregadorDefinicao([fgts](const std::string& nome) -> std::optional<krw::ReportDefinition> {
    if (nome == fgts.Name) return fgts;
    return std::nullopt;
  });
  // A negative step is raised to 0 and a positive one is passed on as it is.
  for (const auto& [passo, esperado] : std::vector<std::pair<std::string, std::string>>{{"-3", "0"}, {"7", "7"}}) {
    Krwclass::TkrwReport rep(def);
    rep.DefinirParametro("oStep_1", passo);
    rep.SetValues("REmpresa", "5 - Escola Sul");
    std::vector<std::pair<std::string, std::string>> recebidos;
    // The hook receives the inner report's module at the hand-over and notes its parameters. They
    // are kept in the order of this list, which the expected pairs must follow.
    rep.SetRepInternoHook([&recebidos](Krwclass::TkrwReport&, Kutilform::TkDMReport& modulo) {
      for (const char* n : {"pCodigoEmpresa", "pCodigoPerCalculo", "pCompet", "REmpresa", "RFone", "oStep_1"}) {
        recebidos.emplace_back(n, modulo.GetParams().GetValues(n));
      }
    });
    {
      // The inner scope ends the register object before the modules are destroyed and before the
      // report it points to goes away.
      TkrolORRelacaoCalculo r(&rep);
      r.FCodigoEmpresa = 5;
      r.FCodigoPerCalculo = 202401;
      r.FCompet = rtl::EncodeDate(2024, 1, 1);
      r.ImprimirResumoFGTSDigital();
    }
    // Clears the modules created in this pass, so the second one does not meet parameters left by
    // the first.
    Kutilform::DestruirTodosDM();
    EXPECT_EQ(recebidos, (std::vector<std::pair<std::string, std::string>>{{"pCodigoEmpresa", "5"},
                                                                           {"pCodigoPerCalculo", "202401"},
                                                                           {"pCompet", "01/01/2024"},
                                                                           {"REmpresa", "5 - Escola Sul"},
                                                                           {"RFone", ""},
                                                                           {"oStep_1", esperado}}))
        << passo;
  }
  // The loader is global as well and is taken out again for the tests that follow.
  Kutilform::SetCarregadorDefinicao(nullptr);
}

// Contract 10's monthly FGTS Digital guide (kind 6, modality 11) of January 2024.
void GuiaMensalFGTS(krwtest::TestTransaction& t, double valor) {
  // The guide is of the same contract and month as the charges, so it falls within the register's
  // period. Its value is free, which lets one test use 80,00 and another an amount with a
  // thousands separator.
  t.Insert("DEBITOFGTSFUNC", {{"CODIGOEMPRESA", 5}, {"CODIGOFUNCCONTR", 10}, {"DATALCTOCTR", rtl::EncodeDate(2024, 1, 1)},
                              {"TIPOFGTS", 6}, {"SEQ", 1}, {"MODALIDADEARQUIVO", 11}, {"VALORDEVIDO", valor}});
}

TEST_F(RegistroESocial, EmpresaLiberadaNoFGTSDigitalImprimeOResumoDentroDoRegistro) {
  InserirEmpresa(t);
  InserirImpostos(t);
  Encargo(t, 1, 1138, 6, 1000, 200);
  // The release date is in March, after the register's month of January, and the summary is
  // printed all the same.
  t.Insert("FGTSDIGITALEMPRESA", {{"CODIGOEMPRESA", 5}, {"DATALIBERACAO", rtl::EncodeDate(2024, 3, 1)}});
  GuiaMensalFGTS(t, 80.0);
  const auto r = Rodar({});
  EXPECT_EQ(Textos(r.Document, 42, "etiR0"),
            (std::vector<std::string>{"Tipo de Valor - Recolhimento em guia mensal", "11 - FGTS mensal",
                                      "Total FGTS Mensal"}));
  // The column heading, the only guide and the total, which equals that guide. Section 42 also
  // carries the DCTFWeb statement, but under other object names.
  EXPECT_EQ(Textos(r.Document, 42, "etiR4"), (std::vector<std::string>{"Total", "80,00", "80,00"}));
  EXPECT_EQ(Textos(r.Document, 1, "etiEmpresa").back(), "5 - Escola Sul");
}

// The FGTS Digital summary goes on the register's own pages: numbered on
// from them, under the register's header, its amount written as money.
TEST_F(RegistroESocial, ResumoFGTSDigitalSegueAsPaginasDoRegistro) {
  InserirEmpresa(t);
  InserirImpostos(t);
  Encargo(t, 1, 1138, 6, 1000, 200);
  t.Insert("FGTSDIGITALEMPRESA", {{"CODIGOEMPRESA", 5}, {"DATALIBERACAO", rtl::EncodeDate(2024, 3, 1)}});
  GuiaMensalFGTS(t, 1669.44);
  // The same rows are run with a normal and a short page, so that page breaks fall in different
  // places. The amount must not change with them.
  for (int linhasPagina : {66, 30}) {
    const auto r = Rodar({}, linhasPagina);
    EXPECT_EQ(Textos(r.Document, 42, "etiR4"), (std::vector<std::string>{"Total", "1.669,44", "1.669,44"}));
    // More than one page is required, otherwise the checks on numbering and headers would pass
    // without showing anything about the pages that follow the first.
    ASSERT_GT(r.Document.Pages.size(), 1u);
    for (size_t i = 0; i < r.Document.Pages.size(); ++i) {
      const auto& pg = r.Document.Pages[i];
      // Numbers must run 1, 2, 3 without a gap or a restart where the summary begins.
      EXPECT_EQ(pg.Number, static_cast<int>(i) + 1) << linhasPagina;
      int cabecalhos = 0;
      // A section numbered 1 alone does not prove whose header it is, so the object etiCompetencia
      // is looked for as the mark of the register's own. Exactly one header per page also rules
      // out a second one printed by the summary.
      bool doRegistro = false;
      for (const auto& s : pg.Sections)
        if (s.Number == 1) {
          ++cabecalhos;
          for (const auto& o : s.Objects) doRegistro = doRegistro || o.Name == "etiCompetencia";
        }
      EXPECT_EQ(cabecalhos, 1) << linhasPagina << " page " << pg.Number;
      EXPECT_TRUE(doRegistro) << linhasPagina << " page " << pg.Number;
    }
  }
}

}  // namespace
