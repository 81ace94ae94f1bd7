// The sample's terminations, the simulated one and the reinstated one follow
// the rules of their dates: the remuneration for termination purposes is the
// salary with the averages of the variable pay inside it (never items of
// their own), the twelfths of the 13th salary and of the vacation count the
// indemnified notice's projection, expired vacation past its concession
// period is paid double, the INSS and IRRF are those of the tables in force
// (the IRRF on the month's income, the earlier payroll paid in the same month
// included; a prize outside the INSS and FGTS, inside the IRRF), the FGTS is
// 8% of the salary items, the notice and the 13th salary, and each GRFC
// collects 8% of its bases and 40% of the balance. Everything is recomputed
// here from the contract's dates, the stored items and the tables, in whole
// cents, independently of the hand-typed rows; tables of hand-computed cases
// pin the counting of twelfths and the averages first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "CalendarioFolha.h"
#include "TabelasFolha.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"

namespace {

using namespace tabelasfolha;
using namespace calendariofolha;

// Twelfths of the 13th salary of the year the service ends in: the calendar
// months with 15 days or more of service.
int Avos13(const Data& admissao, const Data& fim) {
  int avos = 0;
  for (int m = 1; m <= 12; ++m) {
    const long de = std::max(Dias({fim.a, m, 1}), Dias(admissao));
    const long ate = std::min(Dias(MaisMeses({fim.a, m, 1}, 1)) - 1, Dias(fim));
    avos += ate - de + 1 >= 15;
  }
  return avos;
}

// Twelfths of the acquisition period running at the termination (from the
// last anniversary of the admission), counted to the end of the service: its
// months with 15 days or more; a projection past its last day completes it.
int AvosFerias(const Data& admissao, const Data& rescisao, const Data& fim) {
  Data inicio{rescisao.a, admissao.m, admissao.d};
  if (Dias(inicio) > Dias(rescisao)) inicio.a -= 1;
  int avos = 0;
  for (int k = 0; k < 12; ++k) {
    const long de = Dias(MaisMeses(inicio, k));
    if (de > Dias(fim)) break;
    const long ate = std::min(Dias(MaisMeses(inicio, k + 1)) - 1, Dias(fim));
    avos += ate - de + 1 >= 15;
  }
  return avos;
}

bool Comeca(const std::string& s, const char* prefixo) { return s.rfind(prefixo, 0) == 0; }

// What a termination pays on its own (notice, vacation and its third, 13th
// salary) and what is salary: the other provents less the absences.
bool Indenizado(const std::string& estrut) {
  return Comeca(estrut, "01.01.11") || Comeca(estrut, "01.01.12") || Comeca(estrut, "01.01.13") ||
         Comeca(estrut, "03.") || Comeca(estrut, "05.");
}
// A prize (attendance, productivity): taxable income, no INSS or FGTS base.
bool Premio(const std::string& estrut) { return estrut == "01.03.03" || estrut == "01.03.05"; }

struct Evento {
  Cents valor = 0, base = 0;
  double referencia = 0;
};

// One termination of one of the three tables: the real ones (""), the
// simulated ("SIMUL") and the reinstated ("REINT").
struct Rescisao {
  std::string tabela;
  int empresa = 0, contrato = 0, codigoFunc = 0, tipoAviso = 0, diasAviso = 0, diasSaldo = 0, avosFerias = 0;
  int formaCalculo = 1;
  std::string admissao, resc, pgto;
  Cents remuneracao = 0, salario = 0, saldoFgts = 0;
  Cents salarial = 0, premios = 0, inss = 0, pensao = 0;  // salary items, prizes, their INSS, the alimony
  Cents proventos = 0, descontos = 0;
  int eventosDeMedia = 0;  // items paid by an averaging procedure
  std::map<int, Evento> eventos;
  std::string Nome() const { return (tabela.empty() ? "" : tabela + " ") + std::to_string(empresa) + "/" + std::to_string(contrato); }
  Cents Valor(int codigo) const {
    auto it = eventos.find(codigo);
    return it == eventos.end() ? 0 : it->second.valor;
  }
  // The last day of service: the indemnified notice's last day.
  Data Fim() const {
    const long d = Dias(Ler(resc));
    return tipoAviso == 2 && diasAviso > 0 ? DeDias(d + diasAviso) : DeDias(d);
  }
};

class RegrasRescisao : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tabelas_.Ler();
    for (const std::string t : {"", "SIMUL", "REINT"}) Carregar(t);
  }

  void Carregar(const std::string& t) {
    std::map<std::pair<int, int>, Rescisao> porContrato;
    const std::string aviso = t.empty() ? "COALESCE(R.TIPOAVISO, 0)" : "0";
    auto r = Kutildb::ExecutarSQL(
        "SELECT R.CODIGOEMPRESA, R.CODIGOFUNCCONTR, F.CODIGOFUNC, CAST(F.DATAADM AS VARCHAR(10)) ADM, "
        "CAST(R.DATARESC AS VARCHAR(10)) RESC, CAST(R.DATAPGTORESC AS VARCHAR(10)) PGTO, " + aviso +
        " TIPOAVISO, COALESCE(R.DIASAVINDEN, 0) DIASAVINDEN, COALESCE(R.DIASSALDOSALARIO, 0) DIASSALDO, "
        "COALESCE(R.AVOSFERIASPROP, 0) AVOS, COALESCE(R.FORMACALCULO, 1) FORMA, R.REMUNRESCISAO, R.SALFINAL, "
        "R.SALDOFGTS FROM RESCISAO" + t + " R JOIN FUNCCONTRATO F ON F.CODIGOEMPRESA = R.CODIGOEMPRESA AND "
        "F.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR WHERE R.COMPLEMENTAR = 0 ORDER BY 1, 2");
    for (r->First(); !r->Eof(); r->Next()) {
      Rescisao x;
      x.tabela = t;
      x.empresa = r->FieldByName("CODIGOEMPRESA").AsInteger();
      x.contrato = r->FieldByName("CODIGOFUNCCONTR").AsInteger();
      x.codigoFunc = r->FieldByName("CODIGOFUNC").AsInteger();
      x.admissao = r->FieldByName("ADM").AsString();
      x.resc = r->FieldByName("RESC").AsString();
      x.pgto = r->FieldByName("PGTO").AsString();
      x.tipoAviso = r->FieldByName("TIPOAVISO").AsInteger();
      x.diasAviso = r->FieldByName("DIASAVINDEN").AsInteger();
      x.diasSaldo = r->FieldByName("DIASSALDO").AsInteger();
      x.avosFerias = r->FieldByName("AVOS").AsInteger();
      x.formaCalculo = r->FieldByName("FORMA").AsInteger();
      x.remuneracao = Centavos(r->FieldByName("REMUNRESCISAO").AsFloat());
      x.salario = Centavos(r->FieldByName("SALFINAL").AsFloat());
      x.saldoFgts = Centavos(r->FieldByName("SALDOFGTS").AsFloat());
      porContrato[{x.empresa, x.contrato}] = x;
    }
    auto e = Kutildb::ExecutarSQL(
        "SELECT X.CODIGOEMPRESA, X.CODIGOFUNCCONTR, X.CODIGOEVENTO, X.VALOREVENTO, COALESCE(X.BASEEVENTO, 0) BASE, "
        "COALESCE(X.REFEREVENTO, 0) REFER, E.TIPOEVENTONUM, COALESCE(E.CODIGOESTRUT, '') ESTRUT, "
        "COALESCE(E.CODIGOPROCED, 0) PROCED FROM RESCISAOEVENTO" + t +
        " X JOIN EVENTO E ON E.CODIGOEVENTO = X.CODIGOEVENTO WHERE X.COMPLEMENTAR = 0");
    for (e->First(); !e->Eof(); e->Next()) {
      auto it = porContrato.find({e->FieldByName("CODIGOEMPRESA").AsInteger(), e->FieldByName("CODIGOFUNCCONTR").AsInteger()});
      if (it == porContrato.end()) continue;
      auto& x = it->second;
      const int codigo = e->FieldByName("CODIGOEVENTO").AsInteger();
      const Cents valor = Centavos(e->FieldByName("VALOREVENTO").AsFloat());
      x.eventos[codigo] = {valor, Centavos(e->FieldByName("BASE").AsFloat()), e->FieldByName("REFER").AsFloat()};
      if (codigo >= 5000) continue;
      const int tipo = e->FieldByName("TIPOEVENTONUM").AsInteger();
      const std::string estrut = e->FieldByName("ESTRUT").AsString();
      const int proced = e->FieldByName("PROCED").AsInteger();
      if (tipo == 1 || tipo == 2 || tipo == 5) x.proventos += valor;
      if (tipo == 3 || tipo == 6) x.descontos += valor;
      if ((tipo == 1 || tipo == 2) && Premio(estrut)) x.premios += valor;
      else if (tipo == 1 && !Indenizado(estrut)) x.salarial += valor;
      if (tipo == 3 && Comeca(estrut, "02.")) x.salarial -= valor;
      if (tipo == 3 && estrut == "07.01.01") x.inss += valor;
      if (tipo == 3 && Comeca(estrut, "97.02")) x.pensao += valor;
      for (int p : {23, 24, 25, 26, 48, 49, 89, 92}) x.eventosDeMedia += proced == p;
    }
    for (auto& [k, x] : porContrato) rescisoes_.push_back(x);
  }

  // What the monthly payrolls of competences before the termination's month
  // paid in its month of payment (each pays on the 5th of the month after
  // its competence): their taxable remuneration, INSS, alimony and IRRF. A
  // payroll of the termination's own month (a reinstated contract's) pays
  // what the termination paid and does not add to it.
  struct Mes {
    Cents remuneracao = 0, inss = 0, pensao = 0, irrf = 0;
  };
  Mes PagoNoMes(const Rescisao& x) const {
    Mes m;
    auto ds = Kutildb::ExecutarSQL(
        "SELECT C.CODIGOEVENTO, C.VALOREVENTO, E.TIPOEVENTONUM, COALESCE(E.CODIGOESTRUT, '') ESTRUT "
        "FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO JOIN PERIODOCALCULO P ON "
        "P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO WHERE P.CODIGOTIPOCALC = 1 "
        "AND C.COMPLEMENTAR = 0 AND C.CODIGOEVENTO < 5000 AND C.CODIGOEMPRESA = " + std::to_string(x.empresa) +
        " AND C.CODIGOFUNCCONTR = " + std::to_string(x.contrato) + " AND EXTRACT(YEAR FROM P.DATAPGTO) = " +
        x.pgto.substr(0, 4) + " AND EXTRACT(MONTH FROM P.DATAPGTO) = " + std::to_string(std::stoi(x.pgto.substr(5, 2))) +
        " AND P.COMPET < DATE '" + x.resc.substr(0, 8) + "01'");
    for (ds->First(); !ds->Eof(); ds->Next()) {
      const int codigo = ds->FieldByName("CODIGOEVENTO").AsInteger();
      const int tipo = ds->FieldByName("TIPOEVENTONUM").AsInteger();
      const std::string estrut = ds->FieldByName("ESTRUT").AsString();
      const Cents v = Centavos(ds->FieldByName("VALOREVENTO").AsFloat());
      if ((tipo == 1 && codigo != 110) || (tipo == 2 && Premio(estrut))) m.remuneracao += v;
      if (Comeca(estrut, "02.01")) m.remuneracao -= v;
      if (codigo == 901) m.inss += v;
      if (codigo == 902) m.irrf += v;
      if (tipo == 3 && Comeca(estrut, "97.02")) m.pensao += v;
    }
    return m;
  }

  // The person's income-tax dependants at a date.
  int Dependentes(const Rescisao& x, const std::string& data) const {
    return DependentesIrrf(x.empresa, x.contrato, x.codigoFunc, data);
  }

  const Rescisao& Achar(const std::string& tabela, int empresa, int contrato) const {
    for (const auto& x : rescisoes_)
      if (x.tabela == tabela && x.empresa == empresa && x.contrato == contrato) return x;
    throw std::runtime_error("rescisão " + tabela + " " + std::to_string(empresa) + "/" + std::to_string(contrato) +
                             " ausente");
  }

  TabelasDoBanco tabelas_;
  Tabelas& inss_ = tabelas_.Inss;
  Tabelas& irrf_ = tabelas_.Irrf;
  std::map<std::string, Cents>& dependente_ = tabelas_.DeducaoDependente;
  std::map<std::string, Cents>& simplificado_ = tabelas_.DescontoSimplificado;
  std::vector<Rescisao> rescisoes_;
};

TEST(Avos, HandComputedCases) {
  struct Caso {
    const char *admissao, *rescisao, *fim;
    int avos13, avosFerias;
  };
  for (const Caso& c : {
           // 20/01/2024 + 42 days: January, February; March's 2 days are under
           // 15; from 01/05/2023, May to February.
           Caso{"2019-05-01", "2024-01-20", "2024-03-02", 2, 10},
           // 25/03/2024 + 45 days: January to April, May's 9 days too few.
           Caso{"2019-01-01", "2024-03-25", "2024-05-09", 4, 4},
           // 31/01/2024 + 36 days completes the period from 01/03/2023.
           Caso{"2021-03-01", "2024-01-31", "2024-03-07", 2, 12},
           // Eleven months and 16 days of the period from 01/03/2023.
           Caso{"2022-03-01", "2024-02-16", "2024-02-16", 2, 12},
           // 14 days of a month do not count, 15 do: the simulation of
           // 15/02/2024 from 01/04/2023 counts February (11/12).
           Caso{"2022-03-01", "2024-02-14", "2024-02-14", 1, 11},
           Caso{"2022-03-01", "2024-02-15", "2024-02-15", 2, 12},
           Caso{"2018-04-01", "2024-02-15", "2024-02-15", 2, 11},
           // Admitted in the year: its months only; the 13th salary's are the
           // calendar's (September's 14 days too few), the vacation's the
           // period's (17/10 to 31/10 is 15 days).
           Caso{"2023-09-01", "2023-10-30", "2023-10-30", 2, 2},
           Caso{"2023-09-17", "2023-10-31", "2023-10-31", 1, 2},
       }) {
    EXPECT_EQ(Avos13(Ler(c.admissao), Ler(c.fim)), c.avos13) << c.admissao << " " << c.fim;
    EXPECT_EQ(AvosFerias(Ler(c.admissao), Ler(c.rescisao), Ler(c.fim)), c.avosFerias) << c.admissao << " " << c.fim;
  }
}

// The employer's notice: 30 days plus 3 per full year of service at the
// notice date, at most 90.
int DiasDeAviso(const Data& admissao, const Data& aviso) {
  const int anos = aviso.a - admissao.a - (aviso.m < admissao.m || (aviso.m == admissao.m && aviso.d < admissao.d));
  return std::min(90, 30 + 3 * std::max(0, anos));
}

// A notice the employee gives (his own initiative, or his early end of a
// fixed-term contract): always 30 days, the proportional days are his right,
// not his duty.
bool AvisoDoEmpregado(const std::string& motivoEsocial) { return motivoEsocial == "07" || motivoEsocial == "04"; }

TEST(AvisoProporcional, HandComputedCases) {
  struct Caso {
    const char *admissao, *aviso;
    int dias;
  };
  for (const Caso& c : {
           Caso{"2023-09-01", "2024-06-01", 30},  // under a year
           Caso{"2015-01-01", "2024-06-01", 57},  // 9 full years
           Caso{"2016-02-01", "2024-06-03", 54},
           Caso{"2022-04-01", "2024-03-31", 33},  // the second year one day short
           Caso{"2022-04-01", "2024-04-01", 36},  // completed on the notice date
           Caso{"2000-03-10", "2024-06-01", 90},  // 24 years: the ceiling
           Caso{"2004-06-01", "2024-06-01", 90},  // exactly 20 years reach it
       }) {
    EXPECT_EQ(DiasDeAviso(Ler(c.admissao), Ler(c.aviso)), c.dias) << c.admissao << " " << c.aviso;
  }
}

// Every registered notice and every termination's notice by the rule: the
// employer's notice has the proportional days, of which the employee works at
// most 30 and the rest are indemnified (a kind 1 notice is all worked, kind
// 2 all indemnified, kind 4 both); the employee's own notice is 30 days. A
// registered notice of a calculated termination holds the termination's
// days.
TEST_F(RegrasRescisao, NoticesHaveTheProportionalDaysOfTheirDates) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT A.CODIGOEMPRESA, A.CODIGOFUNCCONTR, CAST(F.DATAADM AS VARCHAR(10)) ADM, "
      "CAST(A.DATAAVPREVIO AS VARCHAR(10)) AVISO, A.AVISOPREVIO, COALESCE(A.DIASAVINDEN, 0) INDEN, "
      "COALESCE(A.DIASAVISOTRAB, 0) TRAB, COALESCE(A.DIASAVREAV, 0) REAV, COALESCE(TRIM(C.MOTIVOESOCIAL), '') MOTIVO, "
      "R.TIPOAVISO RTIPO, R.DIASAVINDEN RINDEN, R.DIASAVISOTRAB RTRAB, CAST(R.DATAAVISO AS VARCHAR(10)) RAVISO "
      "FROM FUNCAVISOPREVIO A JOIN FUNCCONTRATO F ON F.CODIGOEMPRESA = A.CODIGOEMPRESA AND "
      "F.CODIGOFUNCCONTR = A.CODIGOFUNCCONTR LEFT JOIN CAUSARESCISAO C ON C.CODIGOCAUSA = A.CODIGOCAUSA "
      "LEFT JOIN RESCISAO R ON R.CODIGOEMPRESA = A.CODIGOEMPRESA AND R.CODIGOFUNCCONTR = A.CODIGOFUNCCONTR AND "
      "R.COMPLEMENTAR = 0 ORDER BY 1, 2");
  std::map<std::pair<int, int>, int> dias;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    const int empresa = ds->FieldByName("CODIGOEMPRESA").AsInteger(), contrato = ds->FieldByName("CODIGOFUNCCONTR").AsInteger();
    SCOPED_TRACE(std::to_string(empresa) + "/" + std::to_string(contrato));
    const int tipo = ds->FieldByName("AVISOPREVIO").AsInteger(), inden = ds->FieldByName("INDEN").AsInteger(),
              trab = ds->FieldByName("TRAB").AsInteger();
    EXPECT_EQ(ds->FieldByName("REAV").AsInteger(), 0);
    const int devidos = AvisoDoEmpregado(ds->FieldByName("MOTIVO").AsString())
                            ? 30
                            : DiasDeAviso(Ler(ds->FieldByName("ADM").AsString()), Ler(ds->FieldByName("AVISO").AsString()));
    EXPECT_EQ(inden + trab, devidos);
    EXPECT_LE(trab, 30);
    EXPECT_TRUE((tipo == 1 && inden == 0) || (tipo == 2 && trab == 0) || (tipo == 4 && inden > 0 && trab > 0))
        << tipo << " " << inden << " " << trab;
    if (!ds->FieldByName("RTIPO").IsNull()) {
      EXPECT_EQ(ds->FieldByName("RTIPO").AsInteger(), tipo);
      EXPECT_EQ(ds->FieldByName("RAVISO").AsString(), ds->FieldByName("AVISO").AsString());
      EXPECT_EQ(ds->FieldByName("RINDEN").AsInteger(), inden);
      EXPECT_EQ(ds->FieldByName("RTRAB").AsInteger(), trab);
    }
    dias[{empresa, contrato}] = inden + trab;
  }
  // The terminations' notices, registered or not: the same rule.
  auto r = Kutildb::ExecutarSQL(
      "SELECT R.CODIGOEMPRESA, R.CODIGOFUNCCONTR, CAST(F.DATAADM AS VARCHAR(10)) ADM, "
      "CAST(R.DATAAVISO AS VARCHAR(10)) AVISO, COALESCE(R.DIASAVINDEN, 0) + COALESCE(R.DIASAVISOTRAB, 0) DIAS, "
      "COALESCE(TRIM(C.MOTIVOESOCIAL), '') MOTIVO FROM RESCISAO R JOIN FUNCCONTRATO F ON "
      "F.CODIGOEMPRESA = R.CODIGOEMPRESA AND F.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR LEFT JOIN CAUSARESCISAO C ON "
      "C.CODIGOCAUSA = R.CAUSARESC WHERE R.COMPLEMENTAR = 0 AND R.TIPOAVISO IN (1, 2, 4) AND R.DATAAVISO IS NOT NULL");
  int terminacoes = 0;
  for (r->First(); !r->Eof(); r->Next(), ++terminacoes) {
    SCOPED_TRACE("rescisão " + r->FieldByName("CODIGOEMPRESA").AsString() + "/" + r->FieldByName("CODIGOFUNCCONTR").AsString());
    EXPECT_EQ(r->FieldByName("DIAS").AsInteger(),
              AvisoDoEmpregado(r->FieldByName("MOTIVO").AsString())
                  ? 30
                  : DiasDeAviso(Ler(r->FieldByName("ADM").AsString()), Ler(r->FieldByName("AVISO").AsString())));
  }
  EXPECT_GE(terminacoes, 4);
  // 1/1 (01/01/2015, notice 01/06/2024): 9 years, 57 days, 30 worked and 27
  // indemnified; 1/2 (01/02/2016, 03/06/2024) 8 years, 54; 1/3 (01/03/2017,
  // 01/06/2024) 7 years, 51; 2/3 (01/04/2022, 10/06/2024) 2 years, 36; 1/5
  // (01/05/2019, 20/01/2024) 4 years, 42; 2/1 resigns: 30.
  const std::map<std::pair<int, int>, int> esperados{{{1, 1}, 57}, {{1, 2}, 54}, {{1, 3}, 51},
                                                     {{2, 3}, 36}, {{1, 5}, 42}, {{2, 1}, 30}};
  for (const auto& [k, n] : esperados) EXPECT_EQ(dias[k], n) << k.first << "/" << k.second;
}

// The averages of the variable pay, as the averages engine reaches them
// (the statements of averages print the months), are inside the
// remuneration for termination purposes and are never paid as items.
TEST_F(RegrasRescisao, AveragesAreInsideTheRemunerationOnce) {
  // 1/5: overtime of July to December 2023, 36 hours over the four months
  // with hours = 9 h at 13,95 + 6,97 = 188,28; commissions 1.073,00 corrected
  // over three months = 357,67. 1/25: overtime 54 h over 6 months = 9 h at
  // 13,00 + 6,50 = 175,50; commissions 1.395,00 corrected over three months =
  // 465,00. The others earned no overtime or commissions in their windows.
  const std::map<std::pair<int, int>, Cents> medias{{{1, 5}, 18828 + 35767}, {{1, 25}, 17550 + 46500}};
  for (const auto& x : rescisoes_) {
    SCOPED_TRACE(x.Nome());
    auto it = medias.find({x.empresa, x.contrato});
    const Cents media = x.tabela.empty() && it != medias.end() ? it->second : 0;
    EXPECT_EQ(x.remuneracao, x.salario + media);
    EXPECT_EQ(x.eventosDeMedia, 0);
  }
  EXPECT_EQ(Achar("", 1, 5).remuneracao, 361395);
  EXPECT_EQ(Achar("", 1, 25).remuneracao, 350050);
}

// The salary balance is the salary's days, the notice the remuneration's
// days; the 13th salary and the proportional vacation count the months up to
// the notice's last day; the third is of all the vacation paid.
TEST_F(RegrasRescisao, TwelfthsCountTheIndemnifiedNoticesProjection) {
  int verificadas = 0;
  for (const auto& x : rescisoes_) {
    if (x.tabela == "REINT") continue;  // an annulled termination keeps only what it paid
    SCOPED_TRACE(x.Nome());
    ++verificadas;
    const Data adm = Ler(x.admissao), fim = x.Fim();
    const int avos13 = Avos13(adm, fim), avosFerias = AvosFerias(adm, Ler(x.resc), fim);
    if (x.formaCalculo == 1) {
      EXPECT_EQ(x.Valor(1020), Fracao(x.salario, x.diasSaldo, 30));
    }
    EXPECT_EQ(x.Valor(1030), Fracao(x.remuneracao, x.diasAviso, 30));
    ASSERT_TRUE(x.eventos.count(1180));
    EXPECT_EQ(x.eventos.at(1180).referencia, avos13);
    EXPECT_EQ(x.Valor(1180), Fracao(x.remuneracao, avos13, 12));
    EXPECT_EQ(x.avosFerias, avosFerias);
    ASSERT_TRUE(x.eventos.count(1040));
    EXPECT_EQ(x.eventos.at(1040).referencia, avosFerias);
    EXPECT_EQ(x.Valor(1040), Fracao(x.remuneracao, avosFerias, 12));
    EXPECT_EQ(x.Valor(1050), Fracao(x.Valor(1040) + x.Valor(1190), 1, 3));
  }
  EXPECT_GE(verificadas, 7);
  // The simulation (1/4, 15/02/2024, notice worked): 11/12 of 2.751,45 =
  // 2.522,16 and its third 840,72; 2/12 = 458,58.
  const auto& s = Achar("SIMUL", 1, 4);
  EXPECT_EQ(s.Valor(1040), 252216);
  EXPECT_EQ(s.Valor(1050), 84072);
  EXPECT_EQ(s.Valor(1180), 45858);
}

// Expired vacation is paid by the termination on receipts of kind 3, one per
// acquisition period, dated with the termination: the days' remuneration,
// double when the period's concession period (the twelve months after it)
// ended before the termination; the termination's 1190 is their sum.
TEST_F(RegrasRescisao, ExpiredVacationIsPaidDoubleAfterItsConcessionPeriod) {
  int recibos = 0;
  for (const auto& x : rescisoes_) {
    if (!x.tabela.empty()) continue;
    SCOPED_TRACE(x.Nome());
    auto ds = Kutildb::ExecutarSQL(
        "SELECT CAST(P.DATAFINAL AS VARCHAR(10)) FIM, R.DIASFERIAS, CAST(R.DATAPGTO AS VARCHAR(10)) PGTO, "
        "CAST(R.DATARESC AS VARCHAR(10)) RESC, F.VALOREVENTO, F.REFEREVENTO FROM RECIBOFERIAS R "
        "JOIN PERIODOAQUIS P ON P.CODIGOEMPRESA = R.CODIGOEMPRESA AND P.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR "
        "AND P.DATAINICIAL = R.DATAINICIAL JOIN FERIASEVENTO F ON F.CODIGOEMPRESA = R.CODIGOEMPRESA AND "
        "F.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND F.DATAINICIAL = R.DATAINICIAL AND F.DATAINICIALFERIAS = "
        "R.DATAINICIALFERIAS AND F.SEQRECIBOFERIAS = R.SEQRECIBOFERIAS AND F.CODIGOEVENTO = 1190 "
        "WHERE R.TIPORECIBO = 3 AND R.CODIGOEMPRESA = " + std::to_string(x.empresa) + " AND R.CODIGOFUNCCONTR = " +
        std::to_string(x.contrato));
    Cents soma = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      ++recibos;
      const int dias = ds->FieldByName("DIASFERIAS").AsInteger();
      const bool dobro = Dias(MaisMeses(Ler(ds->FieldByName("FIM").AsString()), 12)) < Dias(Ler(x.resc));
      const Cents esperado = Fracao(x.remuneracao, dias * (dobro ? 2 : 1), 30);
      EXPECT_EQ(Centavos(ds->FieldByName("VALOREVENTO").AsFloat()), esperado) << ds->FieldByName("FIM").AsString();
      EXPECT_EQ(ds->FieldByName("REFEREVENTO").AsInteger(), dias);
      EXPECT_EQ(ds->FieldByName("PGTO").AsString(), x.pgto);
      EXPECT_EQ(ds->FieldByName("RESC").AsString(), x.resc);
      soma += esperado;
    }
    EXPECT_EQ(x.Valor(1190), soma);
  }
  // 2/2: 10 days of the period to 28/02/2022 (concession to 28/02/2023) double,
  // 2.720,00 / 30 x 10 x 2 = 1.813,33; 20 days of the period to 28/02/2023
  // simple, 1.813,33.
  EXPECT_EQ(recibos, 2);
  EXPECT_EQ(Achar("", 2, 2).Valor(1190), 181333 + 181333);
}

// INSS by the bands of the termination's month on the salary items (prizes
// out) and on the 13th salary apart; IRRF by the table in force at the
// payment date on the month's income (the salary items with the prizes and
// the earlier payroll paid in that month) less the larger of the legal
// deductions and the simplified discount, less what that payroll withheld;
// the 13th salary's on its own, less its INSS and the dependants. A tax of
// nothing is not stored.
TEST_F(RegrasRescisao, InssAndIrrfOfTheTablesInForce) {
  int comIrrf = 0;
  for (const auto& x : rescisoes_) {
    SCOPED_TRACE(x.Nome());
    EXPECT_EQ(x.inss, Inss(EmVigor(inss_, x.resc), x.salarial));
    EXPECT_EQ(x.eventos.count(901) ? x.eventos.at(901).base : 0, x.salarial);
    EXPECT_EQ(x.Valor(903), Inss(EmVigor(inss_, x.resc), x.Valor(1180)));

    const Mes mes = PagoNoMes(x);
    const Cents deducaoDependentes = Dependentes(x, x.pgto) * EmVigor(dependente_, x.pgto);
    const Cents legais = x.inss + mes.inss + x.pensao + mes.pensao + deducaoDependentes;
    const Cents base = std::max<Cents>(
        x.salarial + x.premios + mes.remuneracao - std::max(legais, EmVigor(simplificado_, x.pgto)), 0);
    const Cents irrf = std::max<Cents>(Irrf(EmVigor(irrf_, x.pgto), base) - mes.irrf, 0);
    if (irrf == 0) {
      EXPECT_EQ(x.eventos.count(902), 0u);
    } else {
      ++comIrrf;
      ASSERT_TRUE(x.eventos.count(902));
      EXPECT_EQ(x.eventos.at(902).valor, irrf);
      EXPECT_EQ(x.eventos.at(902).base, base);
    }
    const Cents base13 = std::max<Cents>(x.Valor(1180) - x.Valor(903) - deducaoDependentes, 0);
    const Cents irrf13 = Irrf(EmVigor(irrf_, x.pgto), base13);
    EXPECT_EQ(x.Valor(904), irrf13);
  }
  // The sample has terminations that withhold and ones that do not.
  EXPECT_GT(comIrrf, 0);
  EXPECT_LT(comIrrf, static_cast<int>(rescisoes_.size()));
  // 1/26's prize of 250,00 is out of the INSS (7,5% of 1.213,34 = 91,00)
  // and in the IRRF's base (3.498,54).
  const auto& p = Achar("", 1, 26);
  EXPECT_EQ(p.Valor(901), 9100);
  EXPECT_EQ(p.eventos.at(902).base, 349854);
}

// The FGTS of a termination: 8% of the salary items (prizes out), the
// indemnified notice and the 13th salary, collected by its GRFC, not by the
// month's guide (952 its base, 953 the deposit, none of the payroll's 950 and
// 951); a simulation shows it as 960 with the 40% fine on the balance and it
// (961).
TEST_F(RegrasRescisao, FgtsOfTheSalaryItemsTheNoticeAndThe13th) {
  int verificadas = 0;
  for (const auto& x : rescisoes_) {
    if (x.tabela == "REINT") continue;
    SCOPED_TRACE(x.Nome());
    ++verificadas;
    const Cents base = x.salarial + x.Valor(1030) + x.Valor(1180), fgts = Aplicar(base, 80000);
    if (x.tabela.empty()) {
      ASSERT_TRUE(x.eventos.count(952) && x.eventos.count(953));
      EXPECT_EQ(x.Valor(952), base);
      EXPECT_EQ(x.eventos.at(953).base, base);
      EXPECT_EQ(x.Valor(953), fgts);
      EXPECT_FALSE(x.eventos.count(950) || x.eventos.count(951));
    } else {
      ASSERT_TRUE(x.eventos.count(960) && x.eventos.count(961));
      EXPECT_EQ(x.eventos.at(960).base, base);
      EXPECT_EQ(x.Valor(960), fgts);
      EXPECT_EQ(x.eventos.at(961).base, x.saldoFgts + fgts);
      EXPECT_EQ(x.Valor(961), Aplicar(x.saldoFgts + fgts, 400000));
    }
  }
  EXPECT_GE(verificadas, 7);
  // 1/5: 8% of 2.045,33 + 5.059,53 + 602,33 = 7.707,19 is 616,58.
  EXPECT_EQ(Achar("", 1, 5).Valor(953), 61658);
  // The terminations periods hold it likewise, with its silent base (981),
  // and their tax rows no FGTS of the month's guide: the GRFC collects it,
  // its fields 25 and 26, each rounded on its own (1/5: 211,81 + 404,76 =
  // 616,57 for the 616,58 of the whole).
  auto p = Kutildb::ExecutarSQL(
      "SELECT C.CODIGOEMPRESA, C.CODIGOFUNCCONTR, SUM(CASE WHEN C.CODIGOEVENTO IN (950, 951) THEN 1 ELSE 0 END) GUIA, "
      "SUM(CASE WHEN C.CODIGOEVENTO = 953 THEN C.VALOREVENTO ELSE 0 END) GRRF, "
      "SUM(CASE WHEN C.CODIGOEVENTO = 981 THEN C.VALOREVENTO ELSE 0 END) SILENCIOSA, "
      "(SELECT SUM(I.VALORFGTSNORM + I.VALORFGTS13) FROM IMPOSTOCALCULO I WHERE I.CODIGOEMPRESA = C.CODIGOEMPRESA AND "
      "I.CODIGOPERCALCULO = C.CODIGOPERCALCULO AND I.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR) IMPOSTO, "
      "(SELECT G.CAMPO25 + G.CAMPO26 FROM GRFC G WHERE G.CODIGOEMPRESA = C.CODIGOEMPRESA AND G.CODIGOFUNCCONTR = "
      "C.CODIGOFUNCCONTR AND G.COMPLEMENTAR = 0) CAMPOS FROM CALCULOEVENTO C JOIN PERIODOCALCULO P ON "
      "P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO WHERE P.CODIGOTIPOCALC = 4 "
      "AND C.COMPLEMENTAR = 0 GROUP BY C.CODIGOEMPRESA, C.CODIGOPERCALCULO, C.CODIGOFUNCCONTR");
  int periodos = 0;
  for (p->First(); !p->Eof(); p->Next(), ++periodos) {
    SCOPED_TRACE(p->FieldByName("CODIGOEMPRESA").AsString() + "/" + p->FieldByName("CODIGOFUNCCONTR").AsString());
    const Cents grrf = Centavos(p->FieldByName("GRRF").AsFloat());
    EXPECT_EQ(p->FieldByName("GUIA").AsInteger(), 0);
    EXPECT_EQ(Centavos(p->FieldByName("SILENCIOSA").AsFloat()), grrf);
    EXPECT_EQ(Centavos(p->FieldByName("IMPOSTO").AsFloat()), 0);
    if (!p->FieldByName("CAMPOS").IsNull()) {
      EXPECT_LE(std::abs(Centavos(p->FieldByName("CAMPOS").AsFloat()) - grrf), 1);
    }
  }
  EXPECT_GE(periodos, 5);
}

// The totals: 5021 the provents, 5023 the discounts, 5020 their difference.
TEST_F(RegrasRescisao, TotalsAreTheProventsLessTheDiscounts) {
  for (const auto& x : rescisoes_) {
    SCOPED_TRACE(x.Nome());
    EXPECT_EQ(x.Valor(5021), x.proventos);
    EXPECT_EQ(x.Valor(5023), x.descontos);
    EXPECT_EQ(x.Valor(5020), x.proventos - x.descontos);
  }
}

// Each GRFC: the month's FGTS (8% of the salary items and the 13th salary),
// the notice's (8%), the previous month's unless the monthly guide collected
// it (a dismissal after the 7th, the month's FGTS debit stored), the fine of
// 40% on the FGTS balance and those three, their sum (the original amount),
// and that plus interest, none when the guide is paid within ten days.
TEST_F(RegrasRescisao, EachGrfcCollectsItsBases) {
  auto g = Kutildb::ExecutarSQL(
      "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, ORIGINAL, JUROSMULTA, CAMPO25, CAMPO26, CAMPO27, CAMPO28, CAMPO29, "
      "CAMPO34 FROM GRFC WHERE COMPLEMENTAR = 0 ORDER BY 1, 2");
  int guias = 0;
  for (g->First(); !g->Eof(); g->Next()) {
    const auto& x = Achar("", g->FieldByName("CODIGOEMPRESA").AsInteger(), g->FieldByName("CODIGOFUNCCONTR").AsInteger());
    SCOPED_TRACE(x.Nome());
    ++guias;
    const Data resc = Ler(x.resc);
    const Data anterior = MaisMeses({resc.a, resc.m, 1}, -1);
    auto debito = Kutildb::ExecutarSQL(
        "SELECT COUNT(*) N FROM DEBITOFGTSFUNC WHERE TIPOFGTS IN (1, 6) AND CODIGOEMPRESA = " +
        std::to_string(x.empresa) + " AND CODIGOFUNCCONTR = " + std::to_string(x.contrato) + " AND DATALCTOCTR = DATE '" +
        Texto(anterior) + "'");
    const bool mesAnteriorRecolhido = resc.d > 7 && debito->FieldByName("N").AsInteger() > 0;
    const Cents c25 = Aplicar(x.salarial + x.Valor(1180), 80000), c26 = Aplicar(x.Valor(1030), 80000),
                c27 = mesAnteriorRecolhido ? 0 : Aplicar(x.salario, 80000),
                c28 = Aplicar(x.saldoFgts + c25 + c26 + c27, 400000), c29 = c25 + c26 + c27 + c28;
    const Cents juros = Centavos(g->FieldByName("JUROSMULTA").AsFloat());
    EXPECT_EQ(Centavos(g->FieldByName("CAMPO25").AsFloat()), c25);
    EXPECT_EQ(Centavos(g->FieldByName("CAMPO26").AsFloat()), c26);
    EXPECT_EQ(Centavos(g->FieldByName("CAMPO27").AsFloat()), c27);
    EXPECT_EQ(Centavos(g->FieldByName("CAMPO28").AsFloat()), c28);
    EXPECT_EQ(Centavos(g->FieldByName("CAMPO29").AsFloat()), c29);
    EXPECT_EQ(Centavos(g->FieldByName("ORIGINAL").AsFloat()), c29);
    if (Dias(Ler(x.pgto)) - Dias(resc) <= 10) {
      EXPECT_EQ(juros, 0);
    }
    EXPECT_EQ(Centavos(g->FieldByName("CAMPO34").AsFloat()), c29 + juros);
  }
  EXPECT_GE(guias, 4);
  // 1/25 (dismissed 26/01/2024, the guide paid 05/02/2024): 248,09 + 336,05
  // + 0,00 + 40% of 6.120,48 + 584,14 = 2.681,85: 3.265,99, no interest.
  auto j = Kutildb::ExecutarSQL("SELECT CAMPO34 FROM GRFC WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 25");
  EXPECT_EQ(Centavos(j->FieldByName("CAMPO34").AsFloat()), 326599);
}

}  // namespace
