// The sample's vacation receipts follow the rules of their dates: the days of
// vacation are the salary in force at the vacation's start / 30 x days, the
// averages of the variable pay of the acquisition period likewise, the third
// a third of both, the sold days (abono pecuniario) the salary and averages
// by their days with their own third; INSS by the bands of each competence
// of its days on the vacation and its third of the month, IRRF taxed apart
// by the table in force at the payment date, the sold days and their third
// outside both; the
// totals are the provents and discounts. An acquisition period grants the
// days its absences leave, a third of them sellable, and records the
// absences the payrolls discounted. Everything is recomputed here from the
// stored items, the contracts and the tables, in whole cents.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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

// The days a year of service grants by the absences of its period.
int DiasDeDireito(int faltas) {
  if (faltas <= 5) return 30;
  if (faltas <= 14) return 24;
  if (faltas <= 23) return 18;
  if (faltas <= 32) return 12;
  return 0;
}

TEST(DiasDeFerias, HandComputedCases) {
  for (const auto& [faltas, dias] : std::vector<std::pair<int, int>>{{0, 30}, {5, 30}, {6, 24}, {14, 24}, {15, 18}, {23, 18}, {24, 12}, {32, 12}, {33, 0}})
    EXPECT_EQ(DiasDeDireito(faltas), dias) << faltas;
}

struct Recibo {
  int empresa = 0, contrato = 0, codigoFunc = 0, dias = 0, abono = 0, categoria = 0, tipoContr = 0;
  std::string periodo, inicio, pgto;
  Cents salario = 0;
  std::map<int, std::pair<Cents, Cents>> eventos;  // code -> value, base
  std::map<int, double> referencias;
  Cents proventos = 0, descontos = 0, pensao = 0;
  std::string Nome() const { return std::to_string(empresa) + "/" + std::to_string(contrato) + " " + inicio; }
  Cents Valor(int codigo) const { return eventos.count(codigo) ? eventos.at(codigo).first : 0; }
  bool Estagio() const { return categoria == 901 || tipoContr == 5; }
};

class RegrasFerias : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tabelas_.Ler();
    std::map<std::tuple<int, int, std::string, std::string>, Recibo> porChave;
    auto r = Kutildb::ExecutarSQL(
        "SELECT R.CODIGOEMPRESA, R.CODIGOFUNCCONTR, CAST(R.DATAINICIAL AS VARCHAR(10)) PER, "
        "CAST(R.DATAINICIALFERIAS AS VARCHAR(10)) INI, CAST(R.DATAPGTO AS VARCHAR(10)) PGTO, R.DIASFERIAS, "
        "COALESCE(R.DIASABONO, 0) ABONO, F.CODIGOFUNC, COALESCE(F.CATEGESOCIAL, 0) CATEG, "
        "COALESCE(F.CODIGOTIPOCONTR, 0) TIPOCONTR, COALESCE((SELECT FIRST 1 S.VALORSAL FROM FUNCSALARIO S "
        "WHERE S.CODIGOEMPRESA = R.CODIGOEMPRESA AND S.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND S.DATAINICIAL <= "
        "R.DATAINICIALFERIAS AND COALESCE(S.TIPOSALARIO, 1) = 1 ORDER BY S.DATAINICIAL DESC, S.SEQ DESC), F.VALORSAL) SAL FROM RECIBOFERIAS R "
        "JOIN FUNCCONTRATO F ON F.CODIGOEMPRESA = R.CODIGOEMPRESA AND F.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR "
        "WHERE R.TIPORECIBO = 1 AND R.SEQRECIBOFERIAS = 1");
    for (r->First(); !r->Eof(); r->Next()) {
      Recibo x;
      x.empresa = r->FieldByName("CODIGOEMPRESA").AsInteger();
      x.contrato = r->FieldByName("CODIGOFUNCCONTR").AsInteger();
      x.periodo = r->FieldByName("PER").AsString();
      x.inicio = r->FieldByName("INI").AsString();
      x.pgto = r->FieldByName("PGTO").AsString();
      x.dias = r->FieldByName("DIASFERIAS").AsInteger();
      x.abono = r->FieldByName("ABONO").AsInteger();
      x.codigoFunc = r->FieldByName("CODIGOFUNC").AsInteger();
      x.categoria = r->FieldByName("CATEG").AsInteger();
      x.tipoContr = r->FieldByName("TIPOCONTR").AsInteger();
      x.salario = Centavos(r->FieldByName("SAL").AsFloat());
      porChave[{x.empresa, x.contrato, x.periodo, x.inicio}] = x;
    }
    auto e = Kutildb::ExecutarSQL(
        "SELECT F.CODIGOEMPRESA, F.CODIGOFUNCCONTR, CAST(F.DATAINICIAL AS VARCHAR(10)) PER, "
        "CAST(F.DATAINICIALFERIAS AS VARCHAR(10)) INI, F.CODIGOEVENTO, F.VALOREVENTO, COALESCE(F.BASEEVENTO, 0) BASE, "
        "COALESCE(F.REFEREVENTO, 0) REFER, E.TIPOEVENTONUM, COALESCE(E.CODIGOESTRUT, '') ESTRUT FROM FERIASEVENTO F "
        "JOIN EVENTO E ON E.CODIGOEVENTO = F.CODIGOEVENTO WHERE F.SEQRECIBOFERIAS = 1");
    for (e->First(); !e->Eof(); e->Next()) {
      auto it = porChave.find({e->FieldByName("CODIGOEMPRESA").AsInteger(), e->FieldByName("CODIGOFUNCCONTR").AsInteger(),
                               e->FieldByName("PER").AsString(), e->FieldByName("INI").AsString()});
      if (it == porChave.end()) continue;
      auto& x = it->second;
      const int codigo = e->FieldByName("CODIGOEVENTO").AsInteger();
      const Cents v = Centavos(e->FieldByName("VALOREVENTO").AsFloat());
      x.eventos[codigo] = {v, Centavos(e->FieldByName("BASE").AsFloat())};
      x.referencias[codigo] = e->FieldByName("REFER").AsFloat();
      if (codigo >= 5000) continue;
      const int tipo = e->FieldByName("TIPOEVENTONUM").AsInteger();
      if (tipo == 1 || tipo == 2 || tipo == 5) x.proventos += v;
      if (tipo == 3 || tipo == 6) x.descontos += v;
      if (tipo == 3 && e->FieldByName("ESTRUT").AsString().rfind("97.02", 0) == 0) x.pensao += v;
    }
    for (auto& [k, x] : porChave)
      if (!x.eventos.empty()) recibos_.push_back(x);
  }

  int Dependentes(const Recibo& x, const std::string& data) const {
    return DependentesIrrf(x.empresa, x.contrato, x.codigoFunc, data);
  }

  TabelasDoBanco tabelas_;
  std::vector<Recibo> recibos_;
};

// The monthly averages of each receipt's acquisition period as the averages
// engine computes them (the statement of vacation averages prints the
// months), by averaged event.
const std::map<std::tuple<int, int, std::string>, std::map<int, Cents>>& MediasMensais() {
  // 1/6: overtime of 10 hours in January 2024 and 10 in March 2024; the six
  // months' option divides by the months with hours: 10 h at 15,39 + 7,69 =
  // 230,80, for the vacation of February (August to January: one month) and
  // of June (December to May: two months). 1/7: overtime of the six months
  // January to June 2024, 10 hours in March over the one month with hours,
  // 10 h at 16,83 + 8,41 = 252,40; commissions of the twelve months,
  // 2.980,00 with July to September corrected by 5% = 3.047,50 / 12 =
  // 253,96.
  static const std::map<std::tuple<int, int, std::string>, std::map<int, Cents>> m{
      {{1, 6, "2024-02-05"}, {{2100, 23080}}},
      {{1, 6, "2024-06-03"}, {{2100, 23080}}},
      {{1, 7, "2024-07-01"}, {{2100, 25240}, {2101, 25396}}},
  };
  return m;
}

// Every amount of every receipt, recomputed.
TEST_F(RegrasFerias, EveryReceiptFollowsTheRules) {
  ASSERT_GE(recibos_.size(), 6u);
  int comIrrf = 0, comAbono = 0, comMedias = 0;
  for (const auto& x : recibos_) {
    SCOPED_TRACE(x.Nome());
    auto m = MediasMensais().find({x.empresa, x.contrato, x.inicio});
    const std::map<int, Cents> medias = m == MediasMensais().end() ? std::map<int, Cents>{} : m->second;
    EXPECT_EQ(x.Valor(5002), x.salario);
    EXPECT_EQ(x.Valor(3001), Fracao(x.salario, x.dias, 30));
    EXPECT_EQ(x.referencias.at(3001), x.dias);
    Cents mediaMensal = 0, mediaDias = 0;
    for (int ev : {2100, 2101}) {
      const Cents mensal = medias.count(ev) ? medias.at(ev) : 0;
      EXPECT_EQ(x.Valor(ev), Fracao(mensal, x.dias, 30)) << ev;
      mediaMensal += mensal;
      mediaDias += x.Valor(ev);
    }
    comMedias += mediaMensal > 0;
    // An intern's recess pays the allowance's days alone. The third is
    // 3002, or 3004 where a vacation period names it the enjoyed vacation's
    // (the domestic worker's, which her declaration reads apart).
    const Cents terco = x.Estagio() ? 0 : Fracao(x.Valor(3001) + mediaDias, 1, 3);
    EXPECT_EQ(x.Valor(3002) + x.Valor(3004), terco);
    const Cents abono = Fracao(x.salario + mediaMensal, x.abono, 30);
    EXPECT_EQ(x.Valor(3003), abono);
    EXPECT_EQ(x.Valor(3005), Fracao(abono, 1, 3));
    comAbono += abono > 0;

    // INSS: a vacation counts in the competences of its days, each month's
    // part by the bands of the month on its own (the receipt is paid before
    // the month's payroll, which withholds the difference on the whole).
    const Cents base = x.Valor(3001) + mediaDias + terco;
    Cents inss = 0;
    if (!x.Estagio())
      for (const auto& [mes, parte] : PartesPorMes(x.inicio, x.dias, base)) inss += Inss(EmVigor(tabelas_.Inss, mes), parte);
    EXPECT_EQ(x.Valor(901), inss);
    if (inss > 0) {
      EXPECT_EQ(x.eventos.at(901).second, base);
    }
    const Cents legais = inss + x.pensao + Dependentes(x, x.pgto) * EmVigor(tabelas_.DeducaoDependente, x.pgto);
    const Cents baseIr = std::max<Cents>(base - std::max(legais, EmVigor(tabelas_.DescontoSimplificado, x.pgto)), 0);
    const Cents irrf = Irrf(EmVigor(tabelas_.Irrf, x.pgto), baseIr);
    EXPECT_EQ(x.Valor(902), irrf);
    if (irrf > 0) {
      ++comIrrf;
      EXPECT_EQ(x.eventos.at(902).second, baseIr);
    }
    EXPECT_EQ(x.Valor(5021), x.proventos);
    EXPECT_EQ(x.Valor(5023), x.descontos);
    EXPECT_EQ(x.Valor(5020), x.proventos - x.descontos);
  }
  EXPECT_GT(comIrrf, 0);
  EXPECT_GT(comAbono, 0);
  EXPECT_GT(comMedias, 0);
}

// Receipts worked by hand: 1/3 (one dependant, paid 05/01/2024, May 2023's
// table): 2.434,00 + 811,33 = 3.245,33 over 24 days of January (2.596,26,
// INSS 9% less 21,18 = 212,48) and 6 of February (649,07, 7,5% = 48,68),
// INSS 261,16, IRRF on 3.245,33 less the simplified 528,00 = 2.717,33 at
// 7,5% less 158,40 = 45,40, net 2.938,77. 1/6 in June: 15 days of 3.385,45 = 1.692,73, 10 sold
// (3.385,45 + 230,80) / 3 = 1.205,42 and their own third 401,81. 2/8: 30 days
// of 3.100,00 and 1.033,33, INSS 397,49, IRRF on 4.133,33 less the
// simplified 564,80 at 15% less 381,44 = 153,84, net 3.582,00. 3/1 (the
// domestic worker, 02/03 to 31/03/2024, paid 29/02): 1.800,00 and 600,00,
// INSS 9% less 21,18 on 2.400,00 = 194,82, exempt (2.400,00 less the
// simplified 564,80), net 2.205,18.
TEST_F(RegrasFerias, ReceiptsWorkedByHand) {
  auto achar = [&](int e, int c, const char* inicio) -> const Recibo& {
    for (const auto& x : recibos_)
      if (x.empresa == e && x.contrato == c && x.inicio == inicio) return x;
    throw std::runtime_error("recibo ausente");
  };
  const auto& c3 = achar(1, 3, "2024-01-08");
  EXPECT_EQ(c3.Valor(902), 4540);
  EXPECT_EQ(c3.Valor(901), 26116);
  EXPECT_EQ(c3.Valor(5020), 293877);
  const auto& c6 = achar(1, 6, "2024-06-03");
  EXPECT_EQ(c6.Valor(3001), 169273);
  EXPECT_EQ(c6.Valor(3003), 120542);
  EXPECT_EQ(c6.Valor(3005), 40181);
  const auto& c8 = achar(2, 8, "2024-07-01");
  EXPECT_EQ(c8.Valor(901), 39749);
  EXPECT_EQ(c8.Valor(902), 15384);
  EXPECT_EQ(c8.Valor(5020), 358200);
  const auto& domestica = achar(3, 1, "2024-03-02");
  EXPECT_EQ(std::make_tuple(domestica.Valor(3001), domestica.Valor(3004), domestica.Valor(901), domestica.Valor(902),
                            domestica.Valor(5020)),
            std::make_tuple(180000, 60000, 19482, 0, 220518));
}

// A teacher's receipt per class type: each class type its share of the class
// salary of every amount (the later class types rounded, the first the
// rest), the totals per class type their provents and discounts.
TEST_F(RegrasFerias, TeachersReceiptsAreSplitByClassType) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT P.CODIGOEMPRESA, P.CODIGOFUNCCONTR, CAST(P.DATAINICIALFERIAS AS VARCHAR(10)) INI, P.CODIGOPROFTIPOAULA, "
      "P.CODIGOEVENTO, P.VALOREVENTO, F.VALOREVENTO TOTAL, E.TIPOEVENTONUM, (SELECT SUM(S.VALORAULA * S.QTDEAULAS) FROM FUNCSALARIOPROF S "
      "WHERE S.CODIGOEMPRESA = P.CODIGOEMPRESA AND S.CODIGOFUNCCONTR = P.CODIGOFUNCCONTR AND S.CODIGOPROFTIPOAULA = "
      "P.CODIGOPROFTIPOAULA AND S.DATAINICIAL = (SELECT MAX(X.DATAINICIAL) FROM FUNCSALARIOPROF X WHERE X.CODIGOEMPRESA "
      "= S.CODIGOEMPRESA AND X.CODIGOFUNCCONTR = S.CODIGOFUNCCONTR AND X.DATAINICIAL <= P.DATAINICIALFERIAS)) PARTE, "
      "(SELECT SUM(S.VALORAULA * S.QTDEAULAS) FROM FUNCSALARIOPROF S WHERE S.CODIGOEMPRESA = P.CODIGOEMPRESA AND "
      "S.CODIGOFUNCCONTR = P.CODIGOFUNCCONTR AND S.DATAINICIAL = (SELECT MAX(X.DATAINICIAL) FROM FUNCSALARIOPROF X "
      "WHERE X.CODIGOEMPRESA = S.CODIGOEMPRESA AND X.CODIGOFUNCCONTR = S.CODIGOFUNCCONTR AND X.DATAINICIAL <= "
      "P.DATAINICIALFERIAS)) TODO FROM CALCULOPROF P JOIN FERIASEVENTO F ON F.CODIGOEMPRESA = P.CODIGOEMPRESA AND "
      "F.CODIGOFUNCCONTR = P.CODIGOFUNCCONTR AND F.DATAINICIAL = P.DATAINICIAL AND F.DATAINICIALFERIAS = "
      "P.DATAINICIALFERIAS AND F.SEQRECIBOFERIAS = P.SEQRECIBOFERIAS AND F.CODIGOEVENTO = P.CODIGOEVENTO "
      "JOIN EVENTO E ON E.CODIGOEVENTO = P.CODIGOEVENTO WHERE P.DATAINICIALFERIAS IS NOT NULL ORDER BY 1, 2, 3, 5, 4");
  std::map<std::tuple<int, int, std::string, int>, std::pair<Cents, Cents>> somas;  // stored sum, total
  std::map<std::tuple<int, int, std::string, int>, std::map<int, Cents>> tipos;  // per class type: 5020, 5021, 5023; 0 provents, 1 discounts
  int linhas = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    ++linhas;
    const auto chave = std::make_tuple(ds->FieldByName("CODIGOEMPRESA").AsInteger(),
                                       ds->FieldByName("CODIGOFUNCCONTR").AsInteger(), ds->FieldByName("INI").AsString(),
                                       ds->FieldByName("CODIGOEVENTO").AsInteger());
    const Cents v = Centavos(ds->FieldByName("VALOREVENTO").AsFloat()), total = Centavos(ds->FieldByName("TOTAL").AsFloat());
    const int tipo = ds->FieldByName("CODIGOPROFTIPOAULA").AsInteger(), codigo = std::get<3>(chave);
    auto& t = tipos[{std::get<0>(chave), std::get<1>(chave), std::get<2>(chave), tipo}];
    const int kind = ds->FieldByName("TIPOEVENTONUM").AsInteger();
    if (codigo >= 5000) t[codigo] = v;
    else if (kind == 3 || kind == 6) t[1] += v;
    else t[0] += v;
    auto& s = somas[chave];
    s.first += v;
    s.second = total;
    if (std::get<3>(chave) < 5000 && ds->FieldByName("CODIGOPROFTIPOAULA").AsInteger() > 1) {
      const Cents parte = Centavos(ds->FieldByName("PARTE").AsFloat()), todo = Centavos(ds->FieldByName("TODO").AsFloat());
      EXPECT_EQ(v, (total * parte * 2 + todo) / (todo * 2)) << std::get<3>(chave);
    }
  }
  EXPECT_GT(linhas, 0);
  for (const auto& [chave, s] : somas) EXPECT_EQ(s.first, s.second) << std::get<3>(chave);
  for (auto& [chave, t] : tipos) {
    EXPECT_EQ(t[5021], t[0]) << std::get<3>(chave);
    EXPECT_EQ(t[5023], t[1]) << std::get<3>(chave);
    EXPECT_EQ(t[5020], t[0] - t[1]) << std::get<3>(chave);
  }
}

// Each acquisition period: the days its receipts grant and sell fit what its
// absences leave, a third of them sellable; the absences it records are
// those its payrolls discounted.
TEST_F(RegrasFerias, AcquisitionPeriodsGrantTheDaysTheirAbsencesLeave) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT P.CODIGOEMPRESA, P.CODIGOFUNCCONTR, CAST(P.DATAINICIAL AS VARCHAR(10)) INI, COALESCE(P.DIASFALTAS, 0) "
      "FALTAS, (SELECT COALESCE(SUM(R.DIASFERIAS + COALESCE(R.DIASABONO, 0)), 0) FROM RECIBOFERIAS R WHERE "
      "R.CODIGOEMPRESA = P.CODIGOEMPRESA AND R.CODIGOFUNCCONTR = P.CODIGOFUNCCONTR AND R.DATAINICIAL = P.DATAINICIAL "
      "AND R.SEQRECIBOFERIAS = 1 AND R.TIPORECIBO = 1) DIAS, (SELECT COALESCE(SUM(R.DIASABONO), 0) FROM RECIBOFERIAS R "
      "WHERE R.CODIGOEMPRESA = P.CODIGOEMPRESA AND R.CODIGOFUNCCONTR = P.CODIGOFUNCCONTR AND R.DATAINICIAL = "
      "P.DATAINICIAL AND R.SEQRECIBOFERIAS = 1 AND R.TIPORECIBO = 1) ABONO, (SELECT COALESCE(SUM(C.REFEREVENTO), 0) "
      "FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO JOIN PERIODOCALCULO PC ON "
      "PC.CODIGOEMPRESA = C.CODIGOEMPRESA AND PC.CODIGOPERCALCULO = C.CODIGOPERCALCULO WHERE PC.CODIGOTIPOCALC = 1 "
      "AND C.CODIGOEMPRESA = P.CODIGOEMPRESA AND C.CODIGOFUNCCONTR = P.CODIGOFUNCCONTR AND E.CODIGOESTRUT = '02.01.01' "
      "AND PC.COMPET BETWEEN P.DATAINICIAL AND P.DATAFINAL) DESCONTADAS FROM PERIODOAQUIS P ORDER BY 1, 2, 3");
  int periodos = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    ++periodos;
    SCOPED_TRACE(std::to_string(ds->FieldByName("CODIGOEMPRESA").AsInteger()) + "/" +
                 std::to_string(ds->FieldByName("CODIGOFUNCCONTR").AsInteger()) + " " + ds->FieldByName("INI").AsString());
    const int faltas = ds->FieldByName("FALTAS").AsInteger(), direito = DiasDeDireito(faltas);
    EXPECT_LE(ds->FieldByName("DIAS").AsInteger(), direito);
    EXPECT_LE(ds->FieldByName("ABONO").AsInteger() * 3, direito);
    EXPECT_EQ(faltas, ds->FieldByName("DESCONTADAS").AsInteger());
  }
  EXPECT_GT(periodos, 10);
}

// A vacation calculated in a period of its own (kind 3) has its receipt,
// paid on the period's day, holding what the period pays.
TEST_F(RegrasFerias, EveryCalculatedVacationHasItsReceipt) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT C.CODIGOEMPRESA, C.CODIGOFUNCCONTR, C.VALOREVENTO, (SELECT COUNT(*) FROM RECIBOFERIAS R JOIN FERIASEVENTO F "
      "ON F.CODIGOEMPRESA = R.CODIGOEMPRESA AND F.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND F.DATAINICIAL = "
      "R.DATAINICIAL AND F.DATAINICIALFERIAS = R.DATAINICIALFERIAS AND F.SEQRECIBOFERIAS = R.SEQRECIBOFERIAS WHERE "
      "R.CODIGOEMPRESA = C.CODIGOEMPRESA AND R.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR AND R.DATAPGTO = P.DATAPGTO AND "
      "R.SEQRECIBOFERIAS = 1 AND F.CODIGOEVENTO = C.CODIGOEVENTO AND F.VALOREVENTO = C.VALOREVENTO) RECIBOS "
      "FROM CALCULOEVENTO C JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = "
      "C.CODIGOPERCALCULO WHERE P.CODIGOTIPOCALC = 3 AND C.CODIGOEVENTO IN (3001, 3002, 3004, 5020, 5021, 5023)");
  int eventos = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    ++eventos;
    EXPECT_EQ(ds->FieldByName("RECIBOS").AsInteger(), 1)
        << ds->FieldByName("CODIGOEMPRESA").AsInteger() << "/" << ds->FieldByName("CODIGOFUNCCONTR").AsInteger() << " "
        << ds->FieldByName("VALOREVENTO").AsFloat();
  }
  EXPECT_GT(eventos, 0);
}

}  // namespace
