// The sample's vacation and 13th-salary provisions follow the rules: from
// December 2023, every contract of a monthly payroll of a company keeping
// accounts (no household employer, no director who is no employee, no
// intermittent worker) provisions a twelfth of its salary for each month of
// 15 days or more of service (an unpaid leave suspends it; the INSS's days
// of a sickness or accident leave are no 13th salary's), the vacation's
// balance per acquisition period the twelfths' worth less the days paid, an
// intern's recess without third or charges, the charges at the company's
// employer rate and the FGTS rate, no PIS; the apportioned contracts split
// them by their salary's shares. Every stored row is recomputed here from
// the contracts, salaries, leaves, receipts and rates, in whole cents, and
// no row is missing or left over.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "CalendarioFolha.h"
#include "TabelasFolha.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"

namespace {

using namespace tabelasfolha;
using namespace calendariofolha;

// Each twelfth a twelfth of the salary rounded to the cent; the twelfth that
// completes the period what is left of it.
Cents Doze(Cents salario, int avos) { return avos >= 12 ? salario : avos * Fracao(salario, 1, 12); }

TEST(Provisao, TwelfthsAddUpToTheSalary) {
  // 4.970,00 / 12 = 414,1666...: 414,17 a twelfth, eleven of them 4.555,87,
  // the twelfth 414,13.
  EXPECT_EQ(Doze(497000, 1), 41417);
  EXPECT_EQ(Doze(497000, 11), 455587);
  EXPECT_EQ(Doze(497000, 12), 497000);
}

struct Contrato {
  int empresa = 0, contrato = 0, categoria = 0;
  std::string adm, inicioMes, fimMes, compet;
  Cents salario = 0, salarioAnterior = 0;
  bool estagio = false;
  std::int64_t taxaInss = 0, taxaFgts = 0;  // ten-thousandths of a percent
};

class RegrasProvisao : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    auto salario = [](const char* ate) {
      return std::string(
                 "COALESCE((SELECT SUM(SP.VALORAULA * SP.QTDEAULAS) FROM FUNCSALARIOPROF SP WHERE SP.CODIGOEMPRESA = "
                 "F.CODIGOEMPRESA AND SP.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR AND SP.DATAINICIAL = (SELECT MAX(X.DATAINICIAL) "
                 "FROM FUNCSALARIOPROF X WHERE X.CODIGOEMPRESA = F.CODIGOEMPRESA AND X.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR "
                 "AND X.DATAINICIAL ") + ate +
             ")), (SELECT FIRST 1 FS.VALORSAL FROM FUNCSALARIO FS WHERE FS.CODIGOEMPRESA = F.CODIGOEMPRESA AND "
             "FS.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR AND FS.DATAINICIAL " +
             ate + " AND FS.VALORSAL IS NOT NULL AND COALESCE(FS.TIPOSALARIO, 1) = 1 ORDER BY FS.DATAINICIAL DESC, FS.SEQ DESC), "
             "F.VALORSAL)";
    };
    auto ds = Kutildb::ExecutarSQL(
        "SELECT P.CODIGOEMPRESA, F.CODIGOFUNCCONTR, COALESCE(F.CATEGESOCIAL, 0) CATEG, COALESCE(F.CODIGOTIPOCONTR, 0) TIPO, "
        "COALESCE(TC.TIPOCONTR, '01') TIPOCONTR, CAST(F.DATAADM AS VARCHAR(10)) ADM, CAST(P.DATAINICIAL AS VARCHAR(10)) INI, "
        "CAST(P.DATAFINAL AS VARCHAR(10)) FIM, CAST(P.COMPET AS VARCHAR(10)) COMPET, " +
        salario("<= P.DATAFINAL") + " SAL, " + salario("< P.DATAINICIAL") +
        " SALANT, COALESCE(G.PERCPARTEEMP, 0) EMP, COALESCE(G.PERCENTFINANC, 0) FIN, COALESCE(G.PERCSAT, 0) RAT, "
        "COALESCE(NULLIF(G.PERCACRESCFAP, 0), 1) FAP, COALESCE(G.PERCTERCEIROS, 0) TER "
        "FROM PERIODOCALCULO P JOIN EMPRESA E ON E.CODIGOEMPRESA = P.CODIGOEMPRESA AND COALESCE(E.TIPOINSCR, 1) = 1 "
        "JOIN FUNCPERCALCULO FPC ON FPC.CODIGOEMPRESA = P.CODIGOEMPRESA AND FPC.CODIGOPERCALCULO = P.CODIGOPERCALCULO "
        "JOIN FUNCCONTRATO F ON F.CODIGOEMPRESA = FPC.CODIGOEMPRESA AND F.CODIGOFUNCCONTR = FPC.CODIGOFUNCCONTR "
        "LEFT JOIN TIPOCONTRATO TC ON TC.CODIGOTIPOCONTR = F.CODIGOTIPOCONTR "
        "LEFT JOIN GPS G ON G.CODIGOEMPRESA = P.CODIGOEMPRESA AND G.CODIGOTABGPS = 1 AND G.DATAINICIAL = (SELECT "
        "MAX(G2.DATAINICIAL) FROM GPS G2 WHERE G2.CODIGOEMPRESA = P.CODIGOEMPRESA AND G2.CODIGOTABGPS = 1 AND "
        "G2.DATAINICIAL <= P.COMPET) WHERE P.CODIGOTIPOCALC = 1 AND P.COMPET >= DATE '2023-12-01'");
    for (ds->First(); !ds->Eof(); ds->Next()) {
      const std::string tipoContr = ds->FieldByName("TIPOCONTR").AsString();
      const int categ = ds->FieldByName("CATEG").AsInteger();
      if (tipoContr == "04" || tipoContr == "08" || tipoContr == "11" || categ == 111 || categ == 721 || categ == 722)
        continue;
      Contrato c;
      c.empresa = ds->FieldByName("CODIGOEMPRESA").AsInteger();
      c.contrato = ds->FieldByName("CODIGOFUNCCONTR").AsInteger();
      c.categoria = categ;
      c.adm = ds->FieldByName("ADM").AsString();
      c.inicioMes = ds->FieldByName("INI").AsString();
      c.fimMes = ds->FieldByName("FIM").AsString();
      c.compet = ds->FieldByName("COMPET").AsString();
      c.salario = Centavos(ds->FieldByName("SAL").AsFloat());
      c.salarioAnterior = Centavos(ds->FieldByName("SALANT").AsFloat());
      c.estagio = categ == 901 || ds->FieldByName("TIPO").AsInteger() == 5;
      c.taxaInss = Taxa(ds->FieldByName("EMP").AsFloat() + ds->FieldByName("FIN").AsFloat() +
                        ds->FieldByName("RAT").AsFloat() * ds->FieldByName("FAP").AsFloat() +
                        ds->FieldByName("TER").AsFloat());
      c.taxaFgts = categ == 103 ? 20000 : 80000;
      contratos_.push_back(c);
    }
    auto s = Kutildb::ExecutarSQL(
        "SELECT A.CODIGOEMPRESA, A.CODIGOFUNCCONTR, CAST(A.DATAAFAST AS VARCHAR(10)) INI, "
        "CAST(COALESCE(A.DATATERMINO, DATE '9999-12-31') AS VARCHAR(10)) FIM FROM AFASTAMENTO A JOIN SITUACAO S ON "
        "S.CODIGOSIT = A.CODIGOSIT WHERE S.TIPOSIT = 4");
    for (s->First(); !s->Eof(); s->Next())
      suspensoes_[{s->FieldByName("CODIGOEMPRESA").AsInteger(), s->FieldByName("CODIGOFUNCCONTR").AsInteger()}].push_back(
          {Dias(Ler(s->FieldByName("INI").AsString())), Dias(Ler(s->FieldByName("FIM").AsString()))});
    // The INSS's days of a sickness or work-accident leave: after the
    // employer's days, counted from the day after a departure once work began.
    auto b = Kutildb::ExecutarSQL(
        "SELECT A.CODIGOEMPRESA, A.CODIGOFUNCCONTR, CAST(A.DATAAFAST AS VARCHAR(10)) INI, "
        "CASE WHEN A.HORAAFAST IS NULL THEN 0 ELSE 1 END + COALESCE(A.DIASLICMEDICA, 0) EMPREGADOR, "
        "CAST(COALESCE(A.DATATERMINO, DATE '9999-12-31') AS VARCHAR(10)) FIM FROM AFASTAMENTO A JOIN SITUACAO S ON "
        "S.CODIGOSIT = A.CODIGOSIT WHERE S.TIPOSIT = 2 OR S.ACIDENTETRAB = 1");
    for (b->First(); !b->Eof(); b->Next())
      beneficios_[{b->FieldByName("CODIGOEMPRESA").AsInteger(), b->FieldByName("CODIGOFUNCCONTR").AsInteger()}].push_back(
          {Dias(Ler(b->FieldByName("INI").AsString())) + b->FieldByName("EMPREGADOR").AsInteger(),
           Dias(Ler(b->FieldByName("FIM").AsString()))});
    auto p = Kutildb::ExecutarSQL(
        "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, CAST(DATAINICIAL AS VARCHAR(10)) INI, COALESCE(SITPERIODO, 1) SIT FROM PERIODOAQUIS");
    for (p->First(); !p->Eof(); p->Next())
      periodos_[{p->FieldByName("CODIGOEMPRESA").AsInteger(), p->FieldByName("CODIGOFUNCCONTR").AsInteger()}]
               [p->FieldByName("INI").AsString()] = p->FieldByName("SIT").AsInteger();
    auto r = Kutildb::ExecutarSQL(
        "SELECT R.CODIGOEMPRESA, R.CODIGOFUNCCONTR, CAST(R.DATAINICIAL AS VARCHAR(10)) PER, R.TIPORECIBO, R.SEQRECIBOFERIAS, "
        "R.DIASFERIAS + COALESCE(R.DIASABONO, 0) DIAS, R.DIASFERIAS, CAST(R.DATAPGTO AS VARCHAR(10)) PGTO, "
        "(SELECT COALESCE(SUM(FE.VALOREVENTO), 0) FROM FERIASEVENTO FE WHERE FE.CODIGOEMPRESA = R.CODIGOEMPRESA AND "
        "FE.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND FE.DATAINICIAL = R.DATAINICIAL AND FE.DATAINICIALFERIAS = "
        "R.DATAINICIALFERIAS AND FE.SEQRECIBOFERIAS = R.SEQRECIBOFERIAS AND FE.CODIGOEVENTO IN (3001, 2100, 2101, 3003)) "
        "VALOR, (SELECT COALESCE(SUM(FE.VALOREVENTO), 0) FROM FERIASEVENTO FE WHERE FE.CODIGOEMPRESA = R.CODIGOEMPRESA AND "
        "FE.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND FE.DATAINICIAL = R.DATAINICIAL AND FE.DATAINICIALFERIAS = "
        "R.DATAINICIALFERIAS AND FE.SEQRECIBOFERIAS = R.SEQRECIBOFERIAS AND FE.CODIGOEVENTO IN (3002, 3005)) TERCO "
        "FROM RECIBOFERIAS R");
    for (r->First(); !r->Eof(); r->Next())
      recibos_[{r->FieldByName("CODIGOEMPRESA").AsInteger(), r->FieldByName("CODIGOFUNCCONTR").AsInteger()}].push_back(
          {r->FieldByName("PER").AsString(), r->FieldByName("TIPORECIBO").AsInteger(),
           r->FieldByName("SEQRECIBOFERIAS").AsInteger(), r->FieldByName("DIAS").AsInteger(),
           r->FieldByName("DIASFERIAS").AsInteger(), r->FieldByName("PGTO").AsString(),
           Centavos(r->FieldByName("VALOR").AsFloat()), Centavos(r->FieldByName("TERCO").AsFloat())});
  }

  struct Recibo {
    std::string periodo;
    int tipo = 0, seq = 0, dias = 0, diasFerias = 0;
    std::string pgto;
    Cents valor = 0, terco = 0;
  };

  using Spans = std::map<std::pair<int, int>, std::vector<std::pair<long, long>>>;
  // The days of a contract's spans in [de, ate].
  static long DiasEm(const Spans& spans, const Contrato& c, long de, long ate) {
    long dias = 0;
    auto it = spans.find({c.empresa, c.contrato});
    if (it != spans.end())
      for (const auto& [ini, fim] : it->second) dias += std::max(0L, std::min(fim, ate) - std::max(ini, de) + 1);
    return dias;
  }
  // Days of service of a span: its days less the unpaid-leave days in it.
  long Servico(const Contrato& c, long de, long ate) const { return ate - de + 1 - DiasEm(suspensoes_, c, de, ate); }
  // Days of service for the 13th salary: the INSS's days of a leave are not
  // the employer's (it pays their part as its annual bonus).
  long Servico13(const Contrato& c, long de, long ate) const {
    return Servico(c, de, ate) - DiasEm(beneficios_, c, de, ate);
  }
  // Twelfths of the acquisition period from `inicio` whose months end by `ate`.
  int Avos(const Contrato& c, const Data& inicio, long ate) const {
    int avos = 0;
    for (int k = 0; k < 12; ++k) {
      const long de = Dias(MaisMeses(inicio, k)), fim = Dias(MaisMeses(inicio, k + 1)) - 1;
      if (fim <= ate && Servico(c, de, fim) >= 15) ++avos;
    }
    return avos;
  }
  int Situacao(const Contrato& c, const std::string& inicio) const {
    auto it = periodos_.find({c.empresa, c.contrato});
    if (it == periodos_.end() || !it->second.count(inicio)) return 0;  // not recorded
    return it->second.at(inicio);
  }
  std::vector<Recibo> Recibos(const Contrato& c, const std::string& periodo) const {
    std::vector<Recibo> out;
    auto it = recibos_.find({c.empresa, c.contrato});
    if (it != recibos_.end())
      for (const auto& r : it->second)
        if (r.periodo == periodo) out.push_back(r);
    return out;
  }

  std::vector<Contrato> contratos_;
  Spans suspensoes_, beneficios_;
  std::map<std::pair<int, int>, std::map<std::string, int>> periodos_;
  std::map<std::pair<int, int>, std::vector<Recibo>> recibos_;
};

// One vacation provision row: the value amounts, then each one's third and
// charges.
struct LinhaFerias {
  Cents avos = 0, salbase = 0, saldo = 0, mes = 0, pagas = 0, difer = 0, difer1terc = 0;
};

TEST_F(RegrasProvisao, EveryVacationProvisionRowFollowsTheRules) {
  using Chave = std::tuple<int, int, std::string, std::string>;  // company, contract, period, competence
  std::map<Chave, LinhaFerias> esperado;
  std::map<Chave, const Contrato*> doContrato;
  for (const auto& c : contratos_) {
    const Data adm = Ler(c.adm), fimMes = Ler(c.fimMes);
    Data inicio{fimMes.a, adm.m, adm.d};
    if (Dias(inicio) > Dias(fimMes)) inicio.a -= 1;
    inicio = MaisMeses(adm, (inicio.a - adm.a) * 12);
    const long ini = Dias(Ler(c.inicioMes)), fim = Dias(fimMes);
    struct Periodo {
      std::string inicio;
      int avos, avosAntes;
      int diasTermino;  // days a termination's receipt of it pays, -1 none
    };
    std::vector<Periodo> periodos;
    const std::string corrente = Texto(inicio);
    const bool perdido = Situacao(c, corrente) == 5;
    periodos.push_back({corrente, perdido ? 0 : Avos(c, inicio, fim), perdido ? 0 : Avos(c, inicio, ini - 1), -1});
    // The earlier complete periods still due.
    std::set<std::string> anteriores;
    const Data anterior = MaisMeses(inicio, -12);
    if (Dias(anterior) >= Dias(adm) && Dias(inicio) > Dias({2023, 12, 1}) && Situacao(c, Texto(anterior)) != 5)
      anteriores.insert(Texto(anterior));
    auto pe = periodos_.find({c.empresa, c.contrato});
    if (pe != periodos_.end())
      for (const auto& [p, sit] : pe->second) {
        if (p >= corrente || sit == 5) continue;
        bool pagoDepois = false;
        for (const auto& r : Recibos(c, p)) pagoDepois = pagoDepois || (!r.pgto.empty() && Dias(Ler(r.pgto)) >= ini);
        if (sit == 1 || pagoDepois) anteriores.insert(p);
      }
    for (const auto& p : anteriores) {
      int termino = -1;
      for (const auto& r : Recibos(c, p))
        if (r.tipo == 3) termino = std::max(termino, 0) + r.diasFerias;
      const int avos = p == Texto(anterior) ? Avos(c, anterior, Dias(inicio) - 1) : 12;
      periodos.push_back({p, avos, avos, termino});
    }
    for (const auto& p : periodos) {
      int pagos = 0, pagosMes = 0;
      Cents valorMes = 0, tercoMes = 0;
      for (const auto& r : Recibos(c, p.inicio)) {
        if (r.seq != 1 || r.tipo != 1 || r.pgto.empty() || Dias(Ler(r.pgto)) > fim) continue;
        pagos += r.dias;
        if (Dias(Ler(r.pgto)) >= ini) {
          pagosMes += r.dias;
          valorMes += r.valor;
          tercoMes += r.terco;
        }
      }
      LinhaFerias l;
      l.avos = p.avos;
      l.salbase = c.salario;
      l.saldo = p.diasTermino >= 0 ? Fracao(c.salario, p.diasTermino - pagos, 30)
                                   : Doze(c.salario, p.avos) - Fracao(c.salario, pagos, 30);
      l.mes = p.avos > p.avosAntes ? Doze(c.salario, p.avos) - Doze(c.salario, p.avosAntes) : 0;
      l.pagas = Fracao(c.salario, pagosMes, 30);
      if (l.pagas > 0) {
        l.difer = valorMes - l.pagas;
        l.difer1terc = tercoMes - (c.estagio ? 0 : Fracao(l.pagas, 1, 3));
      }
      if (l.saldo == 0 && l.mes == 0 && l.pagas == 0) continue;
      const Chave k{c.empresa, c.contrato, p.inicio, c.compet};
      esperado[k] = l;
      doContrato[k] = &c;
    }
  }
  ASSERT_GT(esperado.size(), 50u);

  auto ds = Kutildb::ExecutarSQL(
      "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, CAST(DATAINICIAL AS VARCHAR(10)) INI, CAST(COMPET AS VARCHAR(10)) COMPET, "
      "AVOS, SALBASE, SALDO, SALDO1TERC, SALDOINSS, SALDOFGTS, SALDOPIS, AJUSTE, AJUSTE1TERC, AJUSTEINSS, AJUSTEFGTS, "
      "AJUSTEPIS, MES, MES1TERC, MESINSS, MESFGTS, MESPIS, FERIASPAGAS, FERIASPAGAS1TERC, FERIASPAGASINSS, "
      "FERIASPAGASFGTS, FERIASPAGASPIS, DIFERPGTO, DIFERPGTO1TERC, DIFERPGTOINSS, DIFERPGTOFGTS, DIFERPGTOPIS "
      "FROM PROVISAOFERIAS ORDER BY 1, 2, 3, 4");
  std::map<Chave, std::map<std::string, Cents>> guardado;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    auto& g = guardado[{ds->FieldByName("CODIGOEMPRESA").AsInteger(), ds->FieldByName("CODIGOFUNCCONTR").AsInteger(),
                        ds->FieldByName("INI").AsString(), ds->FieldByName("COMPET").AsString()}];
    for (const char* n : {"AVOS", "SALBASE", "SALDO", "SALDO1TERC", "SALDOINSS", "SALDOFGTS", "SALDOPIS", "AJUSTE",
                          "AJUSTE1TERC", "AJUSTEINSS", "AJUSTEFGTS", "AJUSTEPIS", "MES", "MES1TERC", "MESINSS", "MESFGTS",
                          "MESPIS", "FERIASPAGAS", "FERIASPAGAS1TERC", "FERIASPAGASINSS", "FERIASPAGASFGTS", "FERIASPAGASPIS",
                          "DIFERPGTO", "DIFERPGTO1TERC", "DIFERPGTOINSS", "DIFERPGTOFGTS", "DIFERPGTOPIS"})
      g[n] = Centavos(ds->FieldByName(n).AsFloat());
  }
  for (const auto& [k, g] : guardado)
    EXPECT_TRUE(esperado.count(k)) << "provisão a mais: " << std::get<0>(k) << "/" << std::get<1>(k) << " "
                                   << std::get<2>(k) << " " << std::get<3>(k);
  for (const auto& [k, e] : esperado) {
    SCOPED_TRACE(std::to_string(std::get<0>(k)) + "/" + std::to_string(std::get<1>(k)) + " " + std::get<2>(k) + " " +
                 std::get<3>(k));
    ASSERT_TRUE(guardado.count(k)) << "provisão ausente";
    const auto& g = guardado.at(k);
    const Contrato& c = *doContrato.at(k);
    EXPECT_EQ(g.at("AVOS"), e.avos * 100);
    EXPECT_EQ(g.at("SALBASE"), e.salbase);
    EXPECT_EQ(g.at("SALDO"), e.saldo);
    EXPECT_EQ(g.at("MES"), e.mes);
    EXPECT_EQ(g.at("FERIASPAGAS"), e.pagas);
    EXPECT_EQ(g.at("DIFERPGTO"), e.difer);
    EXPECT_EQ(g.at("DIFERPGTO1TERC"), e.difer1terc);
    // The third and charges of each amount; none for an intern, no PIS.
    for (const std::string a : {"SALDO", "MES", "FERIASPAGAS", "DIFERPGTO"}) {
      const Cents v = g.at(a);
      const Cents terco = a == "DIFERPGTO" ? g.at("DIFERPGTO1TERC") : (c.estagio ? 0 : Fracao(v, 1, 3));
      EXPECT_EQ(g.at(a + "1TERC"), terco) << a;
      EXPECT_EQ(g.at(a + "INSS"), c.estagio ? 0 : Aplicar(v + terco, c.taxaInss)) << a;
      EXPECT_EQ(g.at(a + "FGTS"), c.estagio ? 0 : Aplicar(v + terco, c.taxaFgts)) << a;
      EXPECT_EQ(g.at(a + "PIS"), 0) << a;
    }
    // The chain: the balance is the previous month's of the period plus the
    // adjustment and the month, less the vacation paid.
    const Data compet = Ler(std::get<3>(k));
    auto ant = guardado.find({std::get<0>(k), std::get<1>(k), std::get<2>(k), Texto(MaisMeses(compet, -1))});
    for (const std::string a : {"", "1TERC", "INSS", "FGTS", "PIS"}) {
      const Cents anterior = ant == guardado.end() ? 0 : ant->second.at("SALDO" + a);
      EXPECT_EQ(g.at("SALDO" + a), anterior + g.at("AJUSTE" + a) + g.at("MES" + a) - g.at("FERIASPAGAS" + a)) << a;
    }
  }
}

// Rows worked by hand: 1/11's period from 01/11/2022, complete and unpaid,
// 12/12 of 4.970,00, beside its running one's twelfths of 414,17 (5 x
// 414,17 = 2.070,85 in March); the intern 1/14's recess without third or
// charges, paid in March (1.200,00); 1/28 on unpaid leave from 11/12/2023 to
// 29/02/2024 gains no twelfth in January and February; 1/6's February
// receipt pays 5 days (564,24) and the average beyond them (38,47; its
// third 200,90 - 188,08 = 12,82); 1/25 and 1/26, dismissed, have no row
// after their month; 1/29 (intermittent) and 1/15 (director) none.
TEST_F(RegrasProvisao, RowsWorkedByHand) {
  auto valor = [](const char* sql) {
    auto ds = Kutildb::ExecutarSQL(sql);
    return ds->Eof() ? Cents{-1} : Centavos(ds->Fields(0).AsFloat());
  };
  EXPECT_EQ(valor("SELECT SALDO FROM PROVISAOFERIAS WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 11 AND DATAINICIAL = "
                  "DATE '2022-11-01' AND COMPET = DATE '2024-03-01'"),
            497000);
  EXPECT_EQ(valor("SELECT SALDO FROM PROVISAOFERIAS WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 11 AND DATAINICIAL = "
                  "DATE '2023-11-01' AND COMPET = DATE '2024-03-01'"),
            207085);
  EXPECT_EQ(valor("SELECT SUM(SALDO1TERC + SALDOINSS + SALDOFGTS + MES1TERC + MESINSS + MESFGTS) FROM PROVISAOFERIAS "
                  "WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 14"),
            0);
  EXPECT_EQ(valor("SELECT FERIASPAGAS FROM PROVISAOFERIAS WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 14 AND "
                  "DATAINICIAL = DATE '2023-03-01' AND COMPET = DATE '2024-03-01'"),
            120000);
  EXPECT_EQ(valor("SELECT SUM(MES) FROM PROVISAOFERIAS WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 28 AND COMPET IN "
                  "(DATE '2024-01-01', DATE '2024-02-01')"),
            0);
  EXPECT_EQ(valor("SELECT FERIASPAGAS FROM PROVISAOFERIAS WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 6 AND COMPET = "
                  "DATE '2024-02-01'"),
            56424);
  EXPECT_EQ(valor("SELECT DIFERPGTO FROM PROVISAOFERIAS WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 6 AND COMPET = "
                  "DATE '2024-02-01'"),
            3847);
  EXPECT_EQ(valor("SELECT DIFERPGTO1TERC FROM PROVISAOFERIAS WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 6 AND "
                  "COMPET = DATE '2024-02-01'"),
            1282);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PROVISAOFERIAS WHERE CODIGOEMPRESA = 1 AND ((CODIGOFUNCCONTR = 25 AND COMPET >= "
                  "DATE '2024-01-01') OR (CODIGOFUNCCONTR = 26 AND COMPET >= DATE '2024-02-01') OR CODIGOFUNCCONTR IN (15, 29))"),
            0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PROVISAO13 WHERE CODIGOEMPRESA = 1 AND ((CODIGOFUNCCONTR = 25 AND COMPET >= "
                  "DATE '2024-01-01') OR (CODIGOFUNCCONTR = 26 AND COMPET >= DATE '2024-02-01') OR CODIGOFUNCCONTR IN (14, 15, 29))"),
            0);
}

// The 13th salary's: a twelfth of the salary for a calendar month of 15 days
// or more of service (not the INSS's days of a leave), a raise adjusting the year's earlier twelfths, the
// charges at the company's rates, no PIS; every contract of the payroll
// with the right has its row.
TEST_F(RegrasProvisao, Every13thSalaryProvisionRowFollowsTheRules) {
  std::map<std::tuple<int, int, std::string>, std::pair<Cents, Cents>> esperado;  // month, adjustment
  std::map<std::tuple<int, int, std::string>, const Contrato*> doContrato;
  for (const auto& c : contratos_) {
    if (c.estagio) continue;
    const Data mes = Ler(c.inicioMes), adm = Ler(c.adm);
    const long fim = Dias(Ler(c.fimMes));
    const bool conta = Servico13(c, std::max(Dias(mes), Dias(adm)), fim) >= 15;
    int antes = 0;
    for (int m = 1; m < mes.m; ++m) {
      const long de = std::max(Dias({mes.a, m, 1}), Dias(adm)), ate = Dias(MaisMeses({mes.a, m, 1}, 1)) - 1;
      antes += Servico13(c, de, ate) >= 15;
    }
    const std::tuple<int, int, std::string> k{c.empresa, c.contrato, c.compet};
    esperado[k] = {conta ? Fracao(c.salario, 1, 12) : 0,
                   c.salario != c.salarioAnterior ? Fracao(c.salario - c.salarioAnterior, antes, 12) : 0};
    doContrato[k] = &c;
  }
  auto ds = Kutildb::ExecutarSQL(
      "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, CAST(COMPET AS VARCHAR(10)) COMPET, MES, MESINSS, MESFGTS, MESPIS, AJUSTE, "
      "AJUSTEINSS, AJUSTEFGTS, AJUSTEPIS FROM PROVISAO13");
  int linhas = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    ++linhas;
    const std::tuple<int, int, std::string> k{ds->FieldByName("CODIGOEMPRESA").AsInteger(),
                                              ds->FieldByName("CODIGOFUNCCONTR").AsInteger(), ds->FieldByName("COMPET").AsString()};
    SCOPED_TRACE(std::to_string(std::get<0>(k)) + "/" + std::to_string(std::get<1>(k)) + " " + std::get<2>(k));
    ASSERT_TRUE(esperado.count(k)) << "provisão a mais";
    const Contrato& c = *doContrato.at(k);
    const Cents mes = Centavos(ds->FieldByName("MES").AsFloat()), ajuste = Centavos(ds->FieldByName("AJUSTE").AsFloat());
    EXPECT_EQ(mes, esperado.at(k).first);
    EXPECT_EQ(ajuste, esperado.at(k).second);
    EXPECT_EQ(Centavos(ds->FieldByName("MESINSS").AsFloat()), Aplicar(mes, c.taxaInss));
    EXPECT_EQ(Centavos(ds->FieldByName("MESFGTS").AsFloat()), Aplicar(mes, c.taxaFgts));
    EXPECT_EQ(Centavos(ds->FieldByName("AJUSTEINSS").AsFloat()), Aplicar(ajuste, c.taxaInss));
    EXPECT_EQ(Centavos(ds->FieldByName("AJUSTEFGTS").AsFloat()), Aplicar(ajuste, c.taxaFgts));
    EXPECT_EQ(Centavos(ds->FieldByName("MESPIS").AsFloat()) + Centavos(ds->FieldByName("AJUSTEPIS").AsFloat()), 0);
  }
  EXPECT_EQ(linhas, static_cast<int>(esperado.size()));
  // Hand-worked, March 2024: 1/9's sickness leave from the afternoon of
  // 19/02 leaves the employer 20/02 to 05/03, the INSS from 06/03: 5 days of
  // March, no twelfth; 2/5's work accident from 11/03: 10 days worked and
  // the employer's 11/03 to 25/03, 25 days, a twelfth of 2.989,45 = 249,12.
  EXPECT_EQ(esperado.at({1, 9, "2024-03-01"}).first, 0);
  EXPECT_EQ(esperado.at({1, 9, "2024-02-01"}).first, 36133);
  EXPECT_EQ(esperado.at({2, 5, "2024-03-01"}).first, 24912);
}

// The apportioned contracts split their provisions over the units of their
// salary's shares: the later units their rounded share, the first the rest;
// 1/11 whole on other company 920 (414,17 of 13th salary, INSS 27,8% =
// 115,14, FGTS 33,13).
TEST_F(RegrasProvisao, ApportionedProvisionsSplitByTheSalarysShares) {
  for (const char* tabela : {"PROVISAOFERRAT", "PROVISAO13RAT"}) {
    SCOPED_TRACE(tabela);
    const std::string origem = std::string(tabela) == "PROVISAOFERRAT" ? "PROVISAOFERIAS" : "PROVISAO13";
    auto ds = Kutildb::ExecutarSQL(
        "SELECT U.CODIGOEMPRESA, U.CODIGOFUNCCONTR, CAST(U.COMPET AS VARCHAR(10)) COMPET, U.SEQ, U.MES, U.MESINSS, "
        "R.VALOREVENTO PARTE, (SELECT SUM(X.VALOREVENTO) FROM CALCULORATEIO X WHERE X.CODIGOEMPRESA = R.CODIGOEMPRESA AND "
        "X.CODIGOPERCALCULO = R.CODIGOPERCALCULO AND X.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND X.CODIGOEVENTO = 1) TODO, "
        "(SELECT SUM(V.MES) FROM " + origem + " V WHERE V.CODIGOEMPRESA = U.CODIGOEMPRESA AND V.CODIGOFUNCCONTR = "
        "U.CODIGOFUNCCONTR AND V.COMPET = U.COMPET) MESTOTAL, (SELECT SUM(V.MESINSS) FROM " + origem +
        " V WHERE V.CODIGOEMPRESA = U.CODIGOEMPRESA AND V.CODIGOFUNCCONTR = U.CODIGOFUNCCONTR AND V.COMPET = U.COMPET) "
        "INSSTOTAL FROM " + tabela + " U JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = U.CODIGOEMPRESA AND P.COMPET = "
        "U.COMPET AND P.CODIGOTIPOCALC = 1 JOIN CALCULORATEIO R ON R.CODIGOEMPRESA = U.CODIGOEMPRESA AND "
        "R.CODIGOPERCALCULO = P.CODIGOPERCALCULO AND R.CODIGOFUNCCONTR = U.CODIGOFUNCCONTR AND R.CODIGOEVENTO = 1 AND "
        "R.SEQ = U.SEQ ORDER BY 1, 2, 3, 4");
    std::map<std::tuple<int, int, std::string>, std::pair<Cents, Cents>> somas, totais;
    int linhas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      ++linhas;
      const std::tuple<int, int, std::string> k{ds->FieldByName("CODIGOEMPRESA").AsInteger(),
                                                ds->FieldByName("CODIGOFUNCCONTR").AsInteger(),
                                                ds->FieldByName("COMPET").AsString()};
      const Cents mes = Centavos(ds->FieldByName("MES").AsFloat()), inss = Centavos(ds->FieldByName("MESINSS").AsFloat());
      const Cents parte = Centavos(ds->FieldByName("PARTE").AsFloat()), todo = Centavos(ds->FieldByName("TODO").AsFloat());
      const Cents mesTotal = Centavos(ds->FieldByName("MESTOTAL").AsFloat()),
                  inssTotal = Centavos(ds->FieldByName("INSSTOTAL").AsFloat());
      if (somas.count(k)) {  // a later unit: its rounded share
        EXPECT_EQ(mes, (mesTotal * parte * 2 + todo) / (todo * 2));
        EXPECT_EQ(inss, (inssTotal * parte * 2 + todo) / (todo * 2));
      }
      somas[k].first += mes;
      somas[k].second += inss;
      totais[k] = {mesTotal, inssTotal};
    }
    EXPECT_GT(linhas, 0);
    for (const auto& [k, s] : somas) EXPECT_EQ(s, totais.at(k)) << std::get<1>(k);
  }
  auto k = Kutildb::ExecutarSQL("SELECT MES, MESINSS, MESFGTS FROM PROVISAO13RAT WHERE CODIGOEMPRESA = 1 AND "
                                "CODIGOFUNCCONTR = 11 AND COMPET = DATE '2024-03-01'");
  EXPECT_EQ(Centavos(k->FieldByName("MES").AsFloat()), 41417);
  EXPECT_EQ(Centavos(k->FieldByName("MESINSS").AsFloat()), 11514);
  EXPECT_EQ(Centavos(k->FieldByName("MESFGTS").AsFloat()), 3313);
}

}  // namespace
