// The sample's stored monthly payroll follows the rules: every INSS (901),
// IRRF (902), FGTS base and deposit (950, 951) and net (5020) of every monthly
// period is recomputed here from its earnings and the INSS and IRRF tables in
// force at the period, in whole cents, independently of the SQL that stored
// them. A table of hand-computed cases pins the rules themselves first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "CalendarioFolha.h"
#include "TabelasFolha.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"

namespace {

using namespace tabelasfolha;

// FGTS: 8 % of the base; an apprentice's (eSocial category 103) 2 %.
constexpr int kAprendiz = 103;
Cents Fgts(Cents base, int categoria = 0) { return Aplicar(base, categoria == kAprendiz ? 20000 : 80000); }

// Days since 1970-01-01 of a "yyyy-mm-dd" date (the civil calendar).
long Dia(const std::string& data) {
  int a = std::stoi(data.substr(0, 4));
  const int m = std::stoi(data.substr(5, 2)), d = std::stoi(data.substr(8, 2));
  a -= m <= 2;
  const long era = (a >= 0 ? a : a - 399) / 400;
  const long ano = a - era * 400;
  const long diaDoAno = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return era * 146097 + ano * 365 + ano / 4 - ano / 100 + diaDoAno - 719468;
}

struct Intervalo {
  long inicio, fim;  // days, inclusive
};

// The days of a monthly period [inicio, fim] inside the intervals, the month
// counting 30 days: a day counts one, the 31st none, the last day of a
// shorter month the days up to the 30th.
long DiasDoMes(long inicio, long fim, const std::vector<Intervalo>& dentro) {
  long dias = 0;
  for (long d = inicio; d <= fim; ++d) {
    const long diaDoMes = d - inicio + 1;
    bool em = false;
    for (const auto& a : dentro) em = em || (d >= a.inicio && d <= a.fim);
    if (!em || diaDoMes > 30) continue;
    dias += d == fim ? 30 - diaDoMes + 1 : 1;
  }
  return dias;
}

// The first day of a leave the payroll does not pay: the next day when the
// leave began after work; a sick or work-accident leave's days past those
// the employer pays (DIASLICMEDICA, the INSS pays the rest).
constexpr const char* kAfastamentos =
    "SELECT A.CODIGOEMPRESA, A.CODIGOFUNCCONTR, CAST(A.DATAAFAST AS VARCHAR(10)) INICIO, "
    "CAST(COALESCE(A.DATATERMINO, DATE '2100-12-31') AS VARCHAR(10)) FIM, S.TIPOSIT, COALESCE(A.DIASLICMEDICA, 0) PATRAO, "
    "CASE WHEN A.HORAAFAST IS NULL THEN 0 ELSE 1 END DEPOIS, COALESCE(S.ACIDENTETRAB, 0) ACIDENTE "
    "FROM AFASTAMENTO A JOIN SITUACAO S ON S.CODIGOSIT = A.CODIGOSIT WHERE S.TIPOSIT IN (1, 2, 4) OR A.DIASLICMEDICA > 0";
Intervalo ForaDaFolha(Kutildb::TkClientDataSet& a) {
  const int tipo = a.FieldByName("TIPOSIT").AsInteger();
  long inicio = Dia(a.FieldByName("INICIO").AsString()) + a.FieldByName("DEPOIS").AsInteger();
  if (tipo != 1 && tipo != 4) inicio += a.FieldByName("PATRAO").AsInteger();
  return {inicio, Dia(a.FieldByName("FIM").AsString())};
}

class RegrasFolha : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tabelas_.Ler();
  }
  TabelasDoBanco tabelas_;
  Tabelas& inss_ = tabelas_.Inss;
  Tabelas& irrf_ = tabelas_.Irrf;
  std::map<std::string, Cents>& deducaoDependente_ = tabelas_.DeducaoDependente;
  std::map<std::string, Cents>& descontoSimplificado_ = tabelas_.DescontoSimplificado;

  // The vacations of the sample by competence of their days, per company,
  // contract and competence: the receipts' (their own, not a termination's)
  // and the vacation periods' (enjoyed on the vacation leave that starts in
  // the period), each part with the INSS the vacation withholds for it, by
  // the bands of the competence on the part alone (it is paid before the
  // month's payroll); interns and directors withhold none.
  struct Parte {
    Cents base = 0, inss = 0, baseRecibo = 0, inssRecibo = 0;
  };
  using ChaveMes = std::tuple<int, int, std::string>;
  std::map<ChaveMes, Parte> Ferias(std::map<std::string, Cents>* porRecibo = nullptr) const {
    std::map<ChaveMes, Parte> out;
    auto ds = Kutildb::ExecutarSQL(
        "SELECT 1 RECIBO, R.CODIGOEMPRESA, R.CODIGOFUNCCONTR, CAST(R.DATAINICIAL AS VARCHAR(10)) || '/' || "
        "CAST(R.DATAINICIALFERIAS AS VARCHAR(10)) CHAVE, CAST(R.DATAINICIALFERIAS AS VARCHAR(10)) INICIO, "
        "CAST(COALESCE(R.DATAFINALFERIAS, DATEADD(R.DIASFERIAS - 1 DAY TO R.DATAINICIALFERIAS)) AS VARCHAR(10)) FIM, "
        "(SELECT SUM(FE.VALOREVENTO) FROM FERIASEVENTO FE JOIN EVENTO E ON E.CODIGOEVENTO = FE.CODIGOEVENTO "
        "WHERE FE.CODIGOEMPRESA = R.CODIGOEMPRESA AND FE.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND FE.DATAINICIAL = R.DATAINICIAL "
        "AND FE.DATAINICIALFERIAS = R.DATAINICIALFERIAS AND FE.SEQRECIBOFERIAS = 1 AND FE.CODIGOEVENTO < 5000 "
        "AND E.TIPOEVENTONUM = 1 AND E.CODIGOESTRUT NOT STARTING WITH '03.02') PAGO, "
        "(SELECT MIN(P.CODIGOPERCALCULO) FROM PERIODOCALCULO P WHERE P.CODIGOEMPRESA = R.CODIGOEMPRESA "
        "AND P.CODIGOTIPOCALC = 3 AND R.DATAINICIALFERIAS BETWEEN P.DATAINICIAL AND P.DATAFINAL AND EXISTS (SELECT 1 "
        "FROM CALCULOEVENTO X WHERE X.CODIGOEMPRESA = P.CODIGOEMPRESA AND X.CODIGOPERCALCULO = P.CODIGOPERCALCULO "
        "AND X.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR)) PERIODO "
        "FROM RECIBOFERIAS R WHERE R.SEQRECIBOFERIAS = 1 AND R.DATARESC IS NULL AND R.DIASFERIAS > 0 "
        "AND COALESCE(R.TIPORECIBO, 1) <> 3 "
        "UNION ALL SELECT 0, P.CODIGOEMPRESA, C.CODIGOFUNCCONTR, CAST(P.CODIGOPERCALCULO AS VARCHAR(10)), "
        "CAST(A.DATAAFAST AS VARCHAR(10)), CAST(A.DATATERMINO AS VARCHAR(10)), SUM(C.VALOREVENTO), NULL "
        "FROM PERIODOCALCULO P JOIN CALCULOEVENTO C ON C.CODIGOEMPRESA = P.CODIGOEMPRESA AND C.CODIGOPERCALCULO = P.CODIGOPERCALCULO "
        "JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
        "JOIN AFASTAMENTO A ON A.CODIGOEMPRESA = C.CODIGOEMPRESA AND A.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR "
        "AND A.DATAAFAST BETWEEN P.DATAINICIAL AND P.DATAFINAL "
        "JOIN SITUACAO S ON S.CODIGOSIT = A.CODIGOSIT AND S.TIPOSIT = 1 "
        "WHERE P.CODIGOTIPOCALC = 3 AND C.CODIGOEVENTO < 5000 AND E.TIPOEVENTONUM = 1 "
        "AND E.CODIGOESTRUT NOT STARTING WITH '03.02' "
        "GROUP BY P.CODIGOEMPRESA, C.CODIGOFUNCCONTR, P.CODIGOPERCALCULO, A.DATAAFAST, A.DATATERMINO");
    auto contribui = Kutildb::ExecutarSQL(
        "SELECT F.CODIGOEMPRESA, F.CODIGOFUNCCONTR FROM FUNCCONTRATO F LEFT JOIN TIPOCONTRATO T "
        "ON T.CODIGOTIPOCONTR = F.CODIGOTIPOCONTR WHERE COALESCE(F.CATEGESOCIAL, 0) <> 901 "
        "AND COALESCE(F.CODIGOTIPOCONTR, 0) <> 5 AND COALESCE(T.TIPOCONTR, '01') = '01'");
    std::set<std::pair<int, int>> empregados;
    for (contribui->First(); !contribui->Eof(); contribui->Next())
      empregados.insert({contribui->Fields(0).AsInteger(), contribui->Fields(1).AsInteger()});
    // A vacation period's receipt is the document of the period's vacation:
    // its INSS is the period's.
    std::map<std::string, std::string> reciboDoPeriodo;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      const int empresa = ds->FieldByName("CODIGOEMPRESA").AsInteger(), contrato = ds->FieldByName("CODIGOFUNCCONTR").AsInteger();
      const bool recibo = ds->FieldByName("RECIBO").AsInteger() == 1;
      const std::string nome = std::to_string(empresa) + "/" + std::to_string(contrato) + " ";
      if (!ds->FieldByName("PERIODO").IsNull()) {
        reciboDoPeriodo[nome + ds->FieldByName("CHAVE").AsString()] = nome + ds->FieldByName("PERIODO").AsString();
        continue;
      }
      Cents inssTotal = 0;
      const std::string inicio = ds->FieldByName("INICIO").AsString();
      const int dias = static_cast<int>(Dia(ds->FieldByName("FIM").AsString()) - Dia(inicio) + 1);
      for (const auto& [mes, parte] : calendariofolha::PartesPorMes(inicio, dias, Centavos(ds->FieldByName("PAGO").AsFloat()))) {
        const Cents inss = empregados.count({empresa, contrato}) ? Inss(EmVigor(inss_, mes), parte) : 0;
        Parte& p = out[{empresa, contrato, mes}];
        p.base += parte;
        p.inss += inss;
        if (recibo) {
          p.baseRecibo += parte;
          p.inssRecibo += inss;
        }
        inssTotal += inss;
      }
      if (porRecibo) (*porRecibo)[nome + ds->FieldByName("CHAVE").AsString()] = inssTotal;
    }
    if (porRecibo)
      for (const auto& [recibo, periodo] : reciboDoPeriodo) (*porRecibo)[recibo] = porRecibo->at(periodo);
    return out;
  }

  // The salary of the days of each monthly period the INSS pays a
  // work-accident leave: the FGTS is deposited on them too (salary x days /
  // 30, the salary in force at the period's end), per company, period and
  // contract.
  std::map<std::tuple<int, int, int>, Cents> SalarioDoAcidente() const {
    std::map<std::pair<int, int>, std::vector<Intervalo>> acidentes;
    auto a = Kutildb::ExecutarSQL(kAfastamentos);
    for (a->First(); !a->Eof(); a->Next())
      if (a->FieldByName("ACIDENTE").AsInteger() == 1)
        acidentes[{a->FieldByName("CODIGOEMPRESA").AsInteger(), a->FieldByName("CODIGOFUNCCONTR").AsInteger()}].push_back(
            ForaDaFolha(*a));
    std::map<std::tuple<int, int, int>, Cents> out;
    auto p = Kutildb::ExecutarSQL(
        "SELECT FPC.CODIGOEMPRESA, FPC.CODIGOPERCALCULO, FPC.CODIGOFUNCCONTR, CAST(P.DATAINICIAL AS VARCHAR(10)) INICIO, "
        "CAST(P.DATAFINAL AS VARCHAR(10)) FIM, COALESCE((SELECT FIRST 1 FS.VALORSAL FROM FUNCSALARIO FS WHERE "
        "FS.CODIGOEMPRESA = F.CODIGOEMPRESA AND FS.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR AND FS.DATAINICIAL <= P.DATAFINAL "
        "AND FS.VALORSAL IS NOT NULL AND COALESCE(FS.TIPOSALARIO, 1) = 1 ORDER BY FS.DATAINICIAL DESC, FS.SEQ DESC), "
        "F.VALORSAL) SALARIO FROM FUNCPERCALCULO FPC JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = FPC.CODIGOEMPRESA AND "
        "P.CODIGOPERCALCULO = FPC.CODIGOPERCALCULO AND P.CODIGOTIPOCALC = 1 JOIN FUNCCONTRATO F ON "
        "F.CODIGOEMPRESA = FPC.CODIGOEMPRESA AND F.CODIGOFUNCCONTR = FPC.CODIGOFUNCCONTR");
    for (p->First(); !p->Eof(); p->Next()) {
      const auto it = acidentes.find({p->FieldByName("CODIGOEMPRESA").AsInteger(), p->FieldByName("CODIGOFUNCCONTR").AsInteger()});
      if (it == acidentes.end()) continue;
      const long dias = DiasDoMes(Dia(p->FieldByName("INICIO").AsString()), Dia(p->FieldByName("FIM").AsString()), it->second);
      if (dias > 0)
        out[{it->first.first, p->FieldByName("CODIGOPERCALCULO").AsInteger(), it->first.second}] =
            calendariofolha::Fracao(Centavos(p->FieldByName("SALARIO").AsFloat()), static_cast<int>(dias), 30);
    }
    return out;
  }

  // The IRRF base of a remuneration paid on a date: less the legal
  // deductions (INSS, alimony, dependants) or the simplified discount of the
  // table in force then, whichever is larger; never below zero.
  Cents BaseIrrf(const std::string& pagamento, Cents remuneracao, Cents inss, Cents pensao, Cents dependentes) const {
    const Cents legais = inss + pensao + dependentes * EmVigor(deducaoDependente_, pagamento);
    return std::max<Cents>(remuneracao - std::max(legais, EmVigor(descontoSimplificado_, pagamento)), 0);
  }
};

// The rules on the tables the sample holds, computed by hand.
TEST_F(RegrasFolha, HandComputedCasesOfTheTablesInForce) {
  struct Caso {
    const char* compet;
    Cents salario, inss;
  };
  // 2024: 7,5% to 1.412,00; 9% (-21,18) to 2.666,68; 12% (-101,18) to
  // 4.000,03; 14% (-181,18) to the ceiling 7.786,02. 2023: 9% (-19,80) to
  // 2.571,29.
  for (const Caso& c : {Caso{"2024-01-01", 100000, 7500},      // 1.000,00 x 7,5%
                        Caso{"2024-01-01", 180000, 14082},     // 162,00 - 21,18
                        Caso{"2024-03-01", 226182, 18238},     // 203,56 - 21,18
                        Caso{"2024-01-01", 300000, 25882},     // 360,00 - 101,18
                        Caso{"2024-01-01", 497000, 51462},     // 695,80 - 181,18
                        Caso{"2024-01-01", 900000, 90886},     // ceiling: 1.090,04 - 181,18
                        Caso{"2023-10-01", 180000, 14220}}) {  // 162,00 - 19,80
    EXPECT_EQ(Inss(EmVigor(inss_, c.compet), c.salario), c.inss) << c.compet << " " << c.salario;
  }
  EXPECT_EQ(Fgts(226182), 18095);  // 180,9456
  EXPECT_EQ(Fgts(528745), 42300);  // 422,996
  EXPECT_EQ(Fgts(180000), 14400);
  EXPECT_EQ(Fgts(96300, kAprendiz), 1926);   // 2 % of 963,00
  EXPECT_EQ(Fgts(102855, kAprendiz), 2057);  // 20,571
  // IRRF (May 2023 table): exempt to 2.112,00; 15% - 370,40 to 3.751,05;
  // 27,5% - 884,96 above 4.664,68; each dependant deducts 189,59.
  const auto& ir = EmVigor(irrf_, "2024-01-01");
  EXPECT_EQ(Irrf(ir, 197217), 0);
  EXPECT_EQ(Irrf(ir, 309392), 9369);    // 3.616,28 - 332,77 - 189,59 -> 464,09 - 370,40
  EXPECT_EQ(Irrf(ir, 500062), 49021);   // 1.375,17 - 884,96
  EXPECT_EQ(deducaoDependente_.at("2023-05-01"), 18959);
  // February 2024 table: exempt to 2.259,20; 7,5% - 169,44 to 2.826,65;
  // 22,5% - 662,77 to 4.664,68; 27,5% - 896,00 above.
  const auto& fev = EmVigor(irrf_, "2024-02-01");
  EXPECT_EQ(Irrf(fev, 225920), 0);
  EXPECT_EQ(Irrf(fev, 252246), 1974);   // 189,18 - 169,44
  EXPECT_EQ(Irrf(fev, 400000), 23723);  // 900,00 - 662,77
  EXPECT_EQ(Irrf(fev, 500062), 47917);  // 1.375,17 - 896,00
  // The simplified discount (528,00 from May 2023, 564,80 from February
  // 2024) replaces the legal deductions when larger.
  struct CasoBase {
    const char* compet;
    Cents remuneracao, inss, pensao, dependentes, base;
  };
  for (const CasoBase& c : {
           CasoBase{"2024-02-01", 275145, 22899, 0, 0, 218665},      // 228,99 < 564,80: 2.751,45 - 564,80, exempt
           CasoBase{"2024-01-01", 260000, 21282, 0, 0, 207200},      // 212,82 < 528,00
           CasoBase{"2024-01-01", 275145, 22882, 55029, 0, 197234},      // 228,82 + 550,29 beat 528,00
           CasoBase{"2024-02-01", 429350, 41991, 0, 1, 368400},      // 419,91 + 189,59 beat 564,80
           CasoBase{"2023-10-01", 300000, 26306, 0, 0, 247200},      // 263,06 < 528,00
       }) {
    EXPECT_EQ(BaseIrrf(c.compet, c.remuneracao, c.inss, c.pensao, c.dependentes), c.base)
        << c.compet << " " << c.remuneracao;
  }
  EXPECT_EQ(Irrf(fev, BaseIrrf("2024-02-01", 275145, 22899, 0, 0)), 0);
  EXPECT_EQ(Irrf(ir, BaseIrrf("2024-01-01", 260000, 21282, 0, 0)), 0);
}

// Every stored INSS, IRRF, FGTS and net of the monthly periods, recomputed.
TEST_F(RegrasFolha, EveryStoredFigureOfTheMonthlyPayrollsFollowsTheRules) {
  struct Contrato {
    std::string compet, pagamento, tipoContr;
    int categoria = 0;
    Cents base = 0, premios = 0, pensao = 0, proventos = 0, vantagens = 0, descontos = 0;
    std::map<int, std::tuple<Cents, Cents, int>> eventos;  // code -> value, base, origin
  };
  using Chave = std::tuple<int, int, int>;
  std::map<Chave, Contrato> folha;
  auto ds = Kutildb::ExecutarSQL(
      "SELECT C.CODIGOEMPRESA, C.CODIGOPERCALCULO, C.CODIGOFUNCCONTR, C.CODIGOEVENTO, C.VALOREVENTO, "
      "COALESCE(C.BASEEVENTO, 0) BASEEVENTO, C.ORIGEMCALCULO, E.TIPOEVENTONUM, COALESCE(E.CODIGOESTRUT, '') ESTRUT, "
      "CAST(P.COMPET AS VARCHAR(10)) COMPET, CAST(COALESCE(FPC.DATAPGTOFOLHA, P.DATAPGTO) AS VARCHAR(10)) PAGAMENTO, "
      "COALESCE(T.TIPOCONTR, '01') TIPOCONTR, COALESCE(F.CATEGESOCIAL, T.CATEGESOCIAL, 0) CATEG, "
      "COALESCE(F.CODIGOTIPOCONTR, 0) CODIGOTIPOCONTR "
      "FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
      "JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO "
      "JOIN FUNCCONTRATO F ON F.CODIGOEMPRESA = C.CODIGOEMPRESA AND F.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR "
      "LEFT JOIN FUNCPERCALCULO FPC ON FPC.CODIGOEMPRESA = C.CODIGOEMPRESA AND FPC.CODIGOPERCALCULO = C.CODIGOPERCALCULO "
      "AND FPC.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR "
      "LEFT JOIN TIPOCONTRATO T ON T.CODIGOTIPOCONTR = F.CODIGOTIPOCONTR "
      "WHERE P.CODIGOTIPOCALC = 1 AND C.COMPLEMENTAR = 0");
  for (ds->First(); !ds->Eof(); ds->Next()) {
    auto& c = folha[{ds->FieldByName("CODIGOEMPRESA").AsInteger(), ds->FieldByName("CODIGOPERCALCULO").AsInteger(),
                     ds->FieldByName("CODIGOFUNCCONTR").AsInteger()}];
    c.compet = ds->FieldByName("COMPET").AsString();
    c.pagamento = ds->FieldByName("PAGAMENTO").AsString();
    c.tipoContr = ds->FieldByName("TIPOCONTR").AsString();
    c.categoria = ds->FieldByName("CODIGOTIPOCONTR").AsInteger() == 5 ? 901 : ds->FieldByName("CATEG").AsInteger();
    const int codigo = ds->FieldByName("CODIGOEVENTO").AsInteger();
    const Cents valor = Centavos(ds->FieldByName("VALOREVENTO").AsFloat());
    c.eventos[codigo] = {valor, Centavos(ds->FieldByName("BASEEVENTO").AsFloat()),
                         ds->FieldByName("ORIGEMCALCULO").AsInteger()};
    if (codigo >= 5000) continue;
    const int tipo = ds->FieldByName("TIPOEVENTONUM").AsInteger();
    const std::string estrut = ds->FieldByName("ESTRUT").AsString();
    if (tipo == 1 || tipo == 5) c.proventos += valor;
    if (tipo == 2) c.vantagens += valor;
    if (tipo == 3 || tipo == 6) c.descontos += valor;
    // The remuneration: provents but the family allowance, less absences.
    // A prize is outside INSS and FGTS and inside the IRRF's income.
    const bool premio = (tipo == 1 || tipo == 2) && (estrut == "01.03.03" || estrut == "01.03.05");
    if (premio) c.premios += valor;
    else if (tipo == 1 && codigo != 110) c.base += valor;
    if (estrut.rfind("02.01", 0) == 0) c.base -= valor;
    if (tipo == 3 && estrut.rfind("97.02", 0) == 0) c.pensao += valor;
  }
  ASSERT_GT(folha.size(), 100u);
  // The IRRF base each contract's tax row keeps, also when no tax is due.
  std::map<Chave, Cents> baseIrrfGuardada;
  auto ic = Kutildb::ExecutarSQL(
      "SELECT I.CODIGOEMPRESA, I.CODIGOPERCALCULO, I.CODIGOFUNCCONTR, SUM(I.BASEIRRF) B FROM IMPOSTOCALCULO I "
      "JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = I.CODIGOEMPRESA AND P.CODIGOPERCALCULO = I.CODIGOPERCALCULO "
      "WHERE P.CODIGOTIPOCALC = 1 GROUP BY 1, 2, 3");
  for (ic->First(); !ic->Eof(); ic->Next())
    baseIrrfGuardada[{ic->FieldByName("CODIGOEMPRESA").AsInteger(), ic->FieldByName("CODIGOPERCALCULO").AsInteger(),
                      ic->FieldByName("CODIGOFUNCCONTR").AsInteger()}] = Centavos(ic->FieldByName("B").AsFloat());
  int comPremio = 0;

  int verificados = 0, liquidosDigitados = 0;
  std::map<Chave, Cents> irrf, fgts, inss;
  const auto ferias = Ferias();
  const auto salarioDoAcidente = SalarioDoAcidente();
  auto valor901 = [](const std::map<Chave, Contrato>& f, const Chave& k) { return std::get<0>(f.at(k).eventos.at(901)); };
  for (const auto& [chave, c] : folha) {
    const auto [empresa, periodo, contrato] = chave;
    std::ostringstream onde;
    onde << "empresa " << empresa << ", período " << periodo << ", contrato " << contrato << ": evento ";
    auto valor = [&](int codigo) { return c.eventos.count(codigo) ? std::get<0>(c.eventos.at(codigo)) : 0; };
    const bool diretor = c.tipoContr == "04" || c.tipoContr == "08" || c.tipoContr == "11";
    const bool estagio = c.categoria == 901;
    // One INSS per competence: the month's remuneration with the vacation
    // enjoyed in it, less what the vacation (paid before) withheld for the
    // month; the receipts' part (no period of their own) is the month's
    // silent line 905 and in its FGTS base.
    const auto fm = ferias.find({empresa, contrato, c.compet});
    const Parte f = fm == ferias.end() ? Parte{} : fm->second;

    if ((c.base > 0 || f.baseRecibo > 0) && !estagio) {
      ASSERT_TRUE(c.eventos.count(901)) << onde.str() << "901 ausente";
      const auto& faixas = EmVigor(inss_, c.compet);
      const Cents esperado =
          diretor ? Aplicar(std::min(c.base, faixas.back().Ate), 110000) : Inss(faixas, c.base + f.base) - f.inss;
      EXPECT_EQ(std::get<1>(c.eventos.at(901)), c.base) << onde.str() << "901 (base)";
      EXPECT_EQ(valor(901), esperado) << onde.str() << "901";
      EXPECT_EQ(valor(905), f.inssRecibo) << onde.str() << "905";
      EXPECT_EQ(c.eventos.count(905) ? std::get<1>(c.eventos.at(905)) : 0, f.baseRecibo) << onde.str() << "905 (base)";
      inss[chave] = valor(901) + valor(905);
      ++verificados;
    }
    const Cents acidente = salarioDoAcidente.count(chave) ? salarioDoAcidente.at(chave) : 0;
    if ((c.base > 0 || f.baseRecibo > 0 || acidente > 0) && !estagio && !diretor) {
      const Cents baseFgts = c.base + f.baseRecibo + acidente;
      ASSERT_TRUE(c.eventos.count(950) && c.eventos.count(951)) << onde.str() << "950/951 ausente";
      EXPECT_EQ(valor(950), baseFgts) << onde.str() << "950";
      EXPECT_EQ(valor(951), Fgts(baseFgts, c.categoria)) << onde.str() << "951";
      fgts[chave] = valor(951);
      EXPECT_EQ(std::get<1>(c.eventos.at(951)), baseFgts) << onde.str() << "951 (base)";
    }
    ASSERT_TRUE(c.eventos.count(5020)) << onde.str() << "5020 ausente";
    const Cents dependentes = std::get<1>(c.eventos.at(5020)) / 100;
    if (c.base + c.premios > 0) {
      // Withheld on payment: the table in force at the payment date.
      const auto& ir = EmVigor(irrf_, c.pagamento);
      const Cents baseIr = BaseIrrf(c.pagamento, c.base + c.premios, valor(901), c.pensao, dependentes);
      const Cents imposto = Irrf(ir, baseIr);
      EXPECT_EQ(valor(902), imposto) << onde.str() << "902";
      irrf[chave] = valor(902);
      if (imposto > 0 && c.eventos.count(902)) {
        EXPECT_EQ(std::get<1>(c.eventos.at(902)), baseIr) << onde.str() << "902 (base)";
      }
      if (c.premios > 0) {
        ++comPremio;
        ASSERT_TRUE(baseIrrfGuardada.count(chave)) << onde.str() << "IMPOSTOCALCULO ausente";
        EXPECT_EQ(baseIrrfGuardada.at(chave), baseIr) << onde.str() << "IMPOSTOCALCULO.BASEIRRF";
      }
    }
    EXPECT_EQ(valor(5021), c.proventos) << onde.str() << "5021";
    EXPECT_EQ(valor(5022), c.vantagens) << onde.str() << "5022";
    EXPECT_EQ(valor(5023), c.descontos) << onde.str() << "5023";
    const Cents liquido = c.proventos + c.vantagens - c.descontos;
    if (std::get<2>(c.eventos.at(5020)) == 2) {
      // A net typed by hand is kept as typed: the net-difference listing's case.
      EXPECT_NE(valor(5020), liquido) << onde.str() << "5020 digitado";
      ++liquidosDigitados;
    } else {
      EXPECT_EQ(valor(5020), liquido) << onde.str() << "5020";
    }
  }
  EXPECT_GT(verificados, 100);
  EXPECT_EQ(liquidosDigitados, 1);
  EXPECT_GT(comPremio, 0);
  // By hand: January's payroll is paid on 05/02/2024, by February's table.
  // 1/6: 3.616,28 less the simplified 564,80 (more than the INSS 332,77) =
  // 3.051,48, 15 % - 381,44 = 76,28 (May 2023's table gave 92,84); 1/13:
  // 5.604,00 - INSS 603,38 = 5.000,62, 27,5 % - 896,00 = 479,17, the tax
  // February withholds on the same base; December's, paid on 05/01/2024,
  // still May 2023's: 1/6 3.000,00 - 528,00 = 2.472,00, 7,5 % - 158,40 = 27,00.
  EXPECT_EQ(irrf.at({1, 202401, 6}), 7628);
  EXPECT_EQ(irrf.at({1, 202401, 13}), 47917);
  EXPECT_EQ(irrf.at({1, 202403, 13}), 47917);
  EXPECT_EQ(irrf.at({1, 202312, 6}), 2700);
  // The apprentice 1/205 deposits 2 %: 930,90, 963,00 and 1.028,55 in
  // January to March 2024 give 18,62, 19,26 and 20,57.
  EXPECT_EQ(fgts.at({1, 202401, 205}), 1862);
  EXPECT_EQ(fgts.at({1, 202403, 205}), 1926);
  EXPECT_EQ(fgts.at({1, 202404, 205}), 2057);
  // The vacation in the competence's INSS: 1/6, February 2024, 2.821,21 of
  // the payroll with the 803,61 of the receipt of 05/02 (5 days, 564,24, the
  // overtime average's 38,47 and their third 200,90): 3.624,82, 12 % -
  // 101,18 = 333,80, the receipt's 60,27 (7,5 % of 803,61) and the
  // payroll's 273,53; 1/8, March, 2.551,74 with the 14 of
  // his 30 days from 18/03 (5.359,27 x 14 / 30 = 2.500,99): 5.052,73, 14 %
  // - 181,18 = 526,20, the vacation period's 203,91 (9 % - 21,18 of
  // 2.500,99) and the payroll's 322,29. 1/3's receipt (2.434,00 + 811,33,
  // 24 days of January and 6 of February: 2.596,26 and 649,07) adds 8 % of
  // both to the months' FGTS: 45,43 + 207,70 and 155,78 + 51,92, 259,63.
  EXPECT_EQ(inss.at({1, 202403, 6}), 33380);
  EXPECT_EQ(valor901(folha, {1, 202403, 6}), 27353);
  EXPECT_EQ(valor901(folha, {1, 202404, 8}), 32229);
  EXPECT_EQ(valor901(folha, {1, 202404, 8}) + ferias.at({1, 8, "2024-03-01"}).inss, 52620);
  EXPECT_EQ(fgts.at({1, 202401, 3}) + fgts.at({1, 202403, 3}) - Fgts(56793) - Fgts(194720), 25963);
  // 1/5's work accident (01/08 to 20/08/2023, the INSS's 16/08 to 20/08):
  // August pays 2.556,67, INSS 99,00 + 9 % of 1.236,67 = 210,30 on it, and
  // deposits the FGTS of the whole 3.068,00 (8 % = 245,44); no IRRF (2.556,67
  // less the simplified 528,00 = 2.028,67, under 2.112,00).
  EXPECT_EQ(salarioDoAcidente.at({1, 202308, 5}), 51133);
  EXPECT_EQ(valor901(folha, {1, 202308, 5}), 21030);
  EXPECT_EQ(fgts.at({1, 202308, 5}), 24544);
  EXPECT_EQ(irrf.at({1, 202308, 5}), 0);
}

// A vacation withholds the INSS of each competence of its days on its part
// alone: every receipt's 901 and every vacation period's 901 is the sum over
// its months, and a vacation period's IRRF is its own, by the table in
// force when it is paid (the vacation less the larger of its INSS and the
// simplified discount, no dependant in the sample's case). The receipts'
// and periods' nets are their provents less their discounts.
TEST_F(RegrasFolha, VacationsWithholdTheINSSOfTheCompetencesOfTheirDays) {
  std::map<std::string, Cents> porFerias;
  Ferias(&porFerias);
  auto ds = Kutildb::ExecutarSQL(
      "SELECT R.CODIGOEMPRESA || '/' || R.CODIGOFUNCCONTR || ' ' || CAST(R.DATAINICIAL AS VARCHAR(10)) || '/' || "
      "CAST(R.DATAINICIALFERIAS AS VARCHAR(10)) CHAVE, "
      "(SELECT SUM(FE.VALOREVENTO) FROM FERIASEVENTO FE WHERE FE.CODIGOEMPRESA = R.CODIGOEMPRESA AND "
      "FE.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND FE.DATAINICIAL = R.DATAINICIAL AND FE.DATAINICIALFERIAS = "
      "R.DATAINICIALFERIAS AND FE.SEQRECIBOFERIAS = 1 AND FE.CODIGOEVENTO = 901) INSS, "
      "(SELECT SUM(CASE WHEN E.TIPOEVENTONUM IN (1, 5) THEN FE.VALOREVENTO WHEN E.TIPOEVENTONUM IN (3, 6) THEN "
      "-FE.VALOREVENTO ELSE 0 END) FROM FERIASEVENTO FE JOIN EVENTO E ON E.CODIGOEVENTO = FE.CODIGOEVENTO WHERE "
      "FE.CODIGOEMPRESA = R.CODIGOEMPRESA AND FE.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND FE.DATAINICIAL = R.DATAINICIAL "
      "AND FE.DATAINICIALFERIAS = R.DATAINICIALFERIAS AND FE.SEQRECIBOFERIAS = 1 AND FE.CODIGOEVENTO < 5000) LIQUIDO, "
      "(SELECT SUM(FE.VALOREVENTO) FROM FERIASEVENTO FE WHERE FE.CODIGOEMPRESA = R.CODIGOEMPRESA AND "
      "FE.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND FE.DATAINICIAL = R.DATAINICIAL AND FE.DATAINICIALFERIAS = "
      "R.DATAINICIALFERIAS AND FE.SEQRECIBOFERIAS = 1 AND FE.CODIGOEVENTO = 5020) GUARDADO "
      "FROM RECIBOFERIAS R WHERE R.SEQRECIBOFERIAS = 1 AND R.DATARESC IS NULL AND R.DIASFERIAS > 0 "
      "AND COALESCE(R.TIPORECIBO, 1) <> 3 "
      "UNION ALL SELECT P.CODIGOEMPRESA || '/' || C.CODIGOFUNCCONTR || ' ' || P.CODIGOPERCALCULO, "
      "SUM(CASE WHEN C.CODIGOEVENTO = 901 THEN C.VALOREVENTO ELSE 0 END), "
      "SUM(CASE WHEN C.CODIGOEVENTO < 5000 AND E.TIPOEVENTONUM IN (1, 5) THEN C.VALOREVENTO "
      "WHEN C.CODIGOEVENTO < 5000 AND E.TIPOEVENTONUM IN (3, 6) THEN -C.VALOREVENTO ELSE 0 END), "
      "SUM(CASE WHEN C.CODIGOEVENTO = 5020 THEN C.VALOREVENTO ELSE 0 END) "
      "FROM PERIODOCALCULO P JOIN CALCULOEVENTO C ON C.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND C.CODIGOPERCALCULO = P.CODIGOPERCALCULO JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
      "WHERE P.CODIGOTIPOCALC = 3 GROUP BY P.CODIGOEMPRESA, C.CODIGOFUNCCONTR, P.CODIGOPERCALCULO");
  int vistos = 0;
  for (ds->First(); !ds->Eof(); ds->Next(), ++vistos) {
    const std::string chave = ds->FieldByName("CHAVE").AsString();
    ASSERT_TRUE(porFerias.count(chave)) << chave;
    EXPECT_EQ(Centavos(ds->FieldByName("INSS").AsFloat()), porFerias.at(chave)) << chave << ": 901";
    EXPECT_EQ(Centavos(ds->FieldByName("GUARDADO").AsFloat()), Centavos(ds->FieldByName("LIQUIDO").AsFloat())) << chave << ": 5020";
  }
  EXPECT_EQ(vistos, static_cast<int>(porFerias.size()));
  // By hand: 1/3's receipt, 24 days of January (2.596,26: 9 % - 21,18 =
  // 212,48) and 6 of February (649,07: 7,5 % = 48,68); 1/8's vacation
  // period, 14 days of March (2.500,99: 203,91) and 16 of April (2.858,28:
  // 12 % - 101,18 = 241,81), 445,72; its IRRF paid on 15/03/2024 by
  // February's table: 5.359,27 - 564,80 (more than 445,72) = 4.794,47, 27,5 %
  // - 896,00 = 422,48.
  EXPECT_EQ(porFerias.at("1/3 2022-03-01/2024-01-08"), 26116);
  EXPECT_EQ(porFerias.at("1/8 202408"), 44572);
  auto irrf = Kutildb::ExecutarSQL(
      "SELECT VALOREVENTO, BASEEVENTO FROM CALCULOEVENTO WHERE CODIGOEMPRESA = 1 AND CODIGOPERCALCULO = 202408 "
      "AND CODIGOFUNCCONTR = 8 AND CODIGOEVENTO = 1221");
  ASSERT_FALSE(irrf->IsEmpty());
  const Cents base = BaseIrrf("2024-03-15", 535927, 44572, 0, 0);
  EXPECT_EQ(base, 479447);
  EXPECT_EQ(Centavos(irrf->FieldByName("BASEEVENTO").AsFloat()), base);
  EXPECT_EQ(Centavos(irrf->FieldByName("VALOREVENTO").AsFloat()), Irrf(EmVigor(irrf_, "2024-03-15"), base));
  EXPECT_EQ(Irrf(EmVigor(irrf_, "2024-03-15"), base), 42248);
}

// The agreement differences paid with January 2024 (company 2, period 202333):
// 4% of each January salary and overtime under its own event, and the INSS
// and IRRF the differences add to January's, the INSS by January's bands,
// the IRRF by the table in force when both are paid (05/02/2024).
TEST_F(RegrasFolha, AgreementDifferencesAddTheirTaxesToJanuarys) {
  struct Mes {
    std::map<int, std::pair<Cents, Cents>> eventos;  // code -> value, base
    Cents pensao = 0;
  };
  std::map<std::pair<int, int>, Mes> meses;  // (period, contract)
  auto ds = Kutildb::ExecutarSQL(
      "SELECT C.CODIGOPERCALCULO, C.CODIGOFUNCCONTR, C.CODIGOEVENTO, C.VALOREVENTO, COALESCE(C.BASEEVENTO, 0) BASEEVENTO, "
      "COALESCE(E.CODIGOESTRUT, '') ESTRUT FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
      "WHERE C.CODIGOEMPRESA = 2 AND C.CODIGOPERCALCULO IN (202401, 202333) AND C.COMPLEMENTAR = 0");
  for (ds->First(); !ds->Eof(); ds->Next()) {
    auto& m = meses[{ds->FieldByName("CODIGOPERCALCULO").AsInteger(), ds->FieldByName("CODIGOFUNCCONTR").AsInteger()}];
    const int codigo = ds->FieldByName("CODIGOEVENTO").AsInteger();
    m.eventos[codigo] = {Centavos(ds->FieldByName("VALOREVENTO").AsFloat()),
                         Centavos(ds->FieldByName("BASEEVENTO").AsFloat())};
    if (ds->FieldByName("ESTRUT").AsString().rfind("97.02", 0) == 0) m.pensao += m.eventos[codigo].first;
  }
  const auto& inss = EmVigor(inss_, "2024-01-01");
  const auto& ir = EmVigor(irrf_, "2024-02-05");
  int contratos = 0;
  for (const auto& [chave, dif] : meses) {
    if (chave.first != 202333) continue;
    ++contratos;
    const int contrato = chave.second;
    ASSERT_TRUE(meses.count({202401, contrato})) << contrato;
    const Mes& jan = meses.at({202401, contrato});
    auto v = [](const Mes& m, int codigo) { return m.eventos.count(codigo) ? m.eventos.at(codigo).first : 0; };
    Cents d = 0;
    for (const auto& [codigo, vb] : dif.eventos) {
      if (codigo >= 900) continue;
      EXPECT_EQ(vb.second, v(jan, codigo)) << contrato << ": base of " << codigo;
      EXPECT_EQ(vb.first, Aplicar(v(jan, codigo), 40000)) << contrato << ": difference of " << codigo;
      d += vb.first;
    }
    EXPECT_GT(d, 0) << contrato;
    const Cents remuneracao = jan.eventos.at(901).second + d;
    const Cents inssNovo = Inss(inss, remuneracao);
    EXPECT_EQ(v(dif, 901), inssNovo - v(jan, 901)) << contrato << ": 901";
    const Cents dependentes = jan.eventos.at(5020).second / 100;
    const Cents irNovo = Irrf(ir, BaseIrrf("2024-02-05", remuneracao, inssNovo, jan.pensao, dependentes));
    EXPECT_EQ(v(dif, 902), irNovo - v(jan, 902)) << contrato << ": 902";
    EXPECT_EQ(v(dif, 5020), v(dif, 5021) - v(dif, 5023)) << contrato << ": 5020";
  }
  EXPECT_EQ(contratos, 7);
  // Contract 1 by hand: 5.921,45 and 403,74 of overtime give 236,86 and 16,15;
  // INSS on 6.578,20 (14% - 181,18 = 739,77) less January's 704,35 = 35,42;
  // IRRF on 6.578,20 - 739,77 = 5.838,43 (27,5% - 896,00 = 709,57) less
  // January's 649,73 (5.620,84 at 27,5% - 896,00) = 59,84; net 253,01 -
  // 95,26 = 157,75.
  const Mes& um = meses.at({202333, 1});
  EXPECT_EQ(um.eventos.at(1).first, 23686);
  EXPECT_EQ(um.eventos.at(2).first, 1615);
  EXPECT_EQ(um.eventos.at(901).first, 3542);
  EXPECT_EQ(um.eventos.at(902).first, 5984);
  EXPECT_EQ(um.eventos.at(5020).first, 15775);
}


// The monthly salary (event 1) of every monthly-paid contract of every
// monthly period pays the days of its month: the month counts 30 days, a
// day it does not pay counts one (the 31st none; the last day of a shorter
// month the days up to the 30th), and it does not pay the days before the
// admission, of an unpaid leave (situation kind 4), of a sick leave (kind 2)
// or a work-accident leave past the days the employer pays from its start
// (the next day when the leave began after work), and of a vacation (its receipt's days, or a
// vacation leave, kind 1). Recomputed here day by day.
TEST_F(RegrasFolha, TheMonthlySalaryPaysTheDaysOfItsMonthOffLeaveAndVacation) {
  std::map<std::pair<int, int>, std::vector<Intervalo>> fora;
  auto afast = Kutildb::ExecutarSQL(kAfastamentos);
  for (afast->First(); !afast->Eof(); afast->Next())
    fora[{afast->FieldByName("CODIGOEMPRESA").AsInteger(), afast->FieldByName("CODIGOFUNCCONTR").AsInteger()}].push_back(
        ForaDaFolha(*afast));
  auto ferias = Kutildb::ExecutarSQL(
      "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, CAST(DATAINICIALFERIAS AS VARCHAR(10)) INICIO, DIASFERIAS, "
      "CAST(DATAFINALFERIAS AS VARCHAR(10)) FIM FROM RECIBOFERIAS "
      "WHERE SEQRECIBOFERIAS = 1 AND DATARESC IS NULL AND DIASFERIAS > 0");
  for (ferias->First(); !ferias->Eof(); ferias->Next()) {
    const long inicio = Dia(ferias->FieldByName("INICIO").AsString());
    const long fim = ferias->FieldByName("FIM").IsNull() ? inicio + ferias->FieldByName("DIASFERIAS").AsInteger() - 1
                                                          : Dia(ferias->FieldByName("FIM").AsString());
    fora[{ferias->FieldByName("CODIGOEMPRESA").AsInteger(), ferias->FieldByName("CODIGOFUNCCONTR").AsInteger()}].push_back(
        {inicio, fim});
  }
  auto ds = Kutildb::ExecutarSQL(
      "SELECT C.CODIGOEMPRESA, C.CODIGOPERCALCULO, C.CODIGOFUNCCONTR, C.REFEREVENTO, C.VALOREVENTO, "
      "CAST(P.DATAINICIAL AS VARCHAR(10)) INICIO, CAST(P.DATAFINAL AS VARCHAR(10)) FIM, CAST(F.DATAADM AS VARCHAR(10)) ADM, "
      "COALESCE((SELECT FIRST 1 FS.VALORSAL FROM FUNCSALARIO FS WHERE FS.CODIGOEMPRESA = F.CODIGOEMPRESA "
      "AND FS.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR AND FS.DATAINICIAL <= P.DATAFINAL AND FS.VALORSAL IS NOT NULL "
      "AND COALESCE(FS.TIPOSALARIO, 1) = 1 ORDER BY FS.DATAINICIAL DESC, FS.SEQ DESC), F.VALORSAL) SALARIO "
      "FROM CALCULOEVENTO C JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO "
      "JOIN FUNCCONTRATO F ON F.CODIGOEMPRESA = C.CODIGOEMPRESA AND F.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR "
      "WHERE P.CODIGOTIPOCALC = 1 AND C.CODIGOEVENTO = 1 AND C.COMPLEMENTAR = 0 AND COALESCE(F.TIPOSAL, 1) = 1 "
      "AND COALESCE(F.CATEGESOCIAL, 0) <> 111 AND C.CODIGOEMPRESA IN (1, 2)");
  std::map<std::tuple<int, int, int>, std::pair<int, Cents>> pagos;  // (company, period, contract) -> days, value
  for (ds->First(); !ds->Eof(); ds->Next()) {
    const int empresa = ds->FieldByName("CODIGOEMPRESA").AsInteger();
    const int periodo = ds->FieldByName("CODIGOPERCALCULO").AsInteger();
    const int contrato = ds->FieldByName("CODIGOFUNCCONTR").AsInteger();
    const long inicio = Dia(ds->FieldByName("INICIO").AsString()), fim = Dia(ds->FieldByName("FIM").AsString());
    auto ausencias = fora[{empresa, contrato}];
    ausencias.push_back({Dia("1900-01-01"), Dia(ds->FieldByName("ADM").AsString()) - 1});
    const long dias = std::max(30 - DiasDoMes(inicio, fim, ausencias), 0L);
    const Cents salario = Centavos(ds->FieldByName("SALARIO").AsFloat());
    const Cents esperado = (salario * dias + 15) / 30;  // half up to the cent
    std::ostringstream onde;
    onde << "empresa " << empresa << ", período " << periodo << ", contrato " << contrato;
    EXPECT_EQ(std::llround(ds->FieldByName("REFEREVENTO").AsFloat()), dias) << onde.str() << ": dias";
    EXPECT_EQ(Centavos(ds->FieldByName("VALOREVENTO").AsFloat()), esperado) << onde.str() << ": salário";
    pagos[{empresa, periodo, contrato}] = {static_cast<int>(dias), Centavos(ds->FieldByName("VALOREVENTO").AsFloat())};
  }
  // The sample's leaves and vacations, by hand.
  struct Caso {
    int empresa, periodo, contrato, dias;
    Cents valor;
  };
  for (const Caso& c : {
           Caso{1, 202312, 28, 10, 91667},   // unpaid leave from 11/12: 2.750,00 x 10 / 30
           Caso{1, 202401, 28, 0, 0},        // ... the whole of January and February
           Caso{1, 202403, 28, 0, 0},
           Caso{1, 202404, 28, 30, 275000},  // back on 01/03
           Caso{2, 202403, 4, 11, 97973},    // unpaid leave from 12/02 to 15/03: 2.672,00 x 11 / 30
           Caso{2, 202404, 4, 15, 133600},
           Caso{1, 202403, 9, 30, 433600},   // sick from 19/02 (after the morning's work): the employer's 15 days
           Caso{1, 202404, 9, 5, 72267},     // run to 05/03; 4.336,00 x 5 / 30
           Caso{1, 202308, 5, 25, 255667},   // work accident 01/08 to 20/08/2023: the employer pays to
                                             // 15/08, the INSS 16/08 to 20/08; 3.068,00 x 25 / 30
           Caso{2, 202404, 5, 25, 249121},   // work accident from 11/03/2024, the INSS's from 26/03
           Caso{1, 202401, 3, 7, 56793},     // vacation 08/01 to 06/02: 2.434,00 x 7 / 30
           Caso{1, 202403, 3, 24, 194720},
           Caso{1, 202403, 6, 25, 282121},   // vacation 05/02 to 09/02: 3.385,45 x 25 / 30
           Caso{1, 202404, 14, 3, 12000},    // vacation from 04/03: 1.200,00 x 3 / 30
           Caso{1, 202404, 8, 17, 227769},   // vacation from 18/03: 4.019,45 x 17 / 30
       }) {
    const auto chave = std::make_tuple(c.empresa, c.periodo, c.contrato);
    ASSERT_TRUE(pagos.count(chave)) << c.empresa << "/" << c.contrato << " " << c.periodo;
    EXPECT_EQ(pagos.at(chave), std::make_pair(c.dias, c.valor)) << c.empresa << "/" << c.contrato << " " << c.periodo;
  }
  EXPECT_GT(pagos.size(), 100u);
}

// A differences period (an agreement's, kind 5 or 7; a complementary
// payroll, kind 7) adds to the monthly period it completes (the one it
// names, else the one of its competence) the INSS and FGTS of its
// remuneration: the bands on the month's base with the differences less the
// month's INSS, the FGTS rate of both bases less the month's deposit; its FGTS base
// (981) holds the deposit, and the net is its provents less its discounts.
TEST_F(RegrasFolha, DifferencesPeriodsAddTheirINSSAndFGTSToTheMonthTheyComplete) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT D.CODIGOEMPRESA, D.CODIGOPERCALCULO, X.CODIGOFUNCCONTR, CAST(D.COMPET AS VARCHAR(10)) COMPET, "
      "(SELECT COALESCE(F.CATEGESOCIAL, T.CATEGESOCIAL, 0) FROM FUNCCONTRATO F LEFT JOIN TIPOCONTRATO T "
      "ON T.CODIGOTIPOCONTR = F.CODIGOTIPOCONTR WHERE F.CODIGOEMPRESA = D.CODIGOEMPRESA "
      "AND F.CODIGOFUNCCONTR = X.CODIGOFUNCCONTR) CATEG, "
      "SUM(CASE WHEN X.CODIGOEVENTO < 900 AND E.TIPOEVENTONUM = 1 THEN X.VALOREVENTO ELSE 0 END) DIF, "
      "SUM(CASE WHEN X.CODIGOEVENTO = 901 THEN X.VALOREVENTO ELSE 0 END) INSS, "
      "SUM(CASE WHEN X.CODIGOEVENTO = 951 THEN X.VALOREVENTO ELSE 0 END) FGTS, "
      "SUM(CASE WHEN X.CODIGOEVENTO = 981 THEN X.VALOREVENTO ELSE 0 END) BASEFGTS, "
      "SUM(CASE WHEN X.CODIGOEVENTO IN (5021, 5022) THEN X.VALOREVENTO WHEN X.CODIGOEVENTO IN (5020, 5023) THEN -X.VALOREVENTO ELSE 0 END) LIQUIDO, "
      "(SELECT J.BASEEVENTO FROM CALCULOEVENTO J WHERE J.CODIGOEMPRESA = M.CODIGOEMPRESA AND J.CODIGOPERCALCULO = M.CODIGOPERCALCULO "
      "AND J.CODIGOFUNCCONTR = X.CODIGOFUNCCONTR AND J.CODIGOEVENTO = 901 AND J.COMPLEMENTAR = 0) MESBASE, "
      "(SELECT J.VALOREVENTO FROM CALCULOEVENTO J WHERE J.CODIGOEMPRESA = M.CODIGOEMPRESA AND J.CODIGOPERCALCULO = M.CODIGOPERCALCULO "
      "AND J.CODIGOFUNCCONTR = X.CODIGOFUNCCONTR AND J.CODIGOEVENTO = 901 AND J.COMPLEMENTAR = 0) MESINSS, "
      "(SELECT J.VALOREVENTO FROM CALCULOEVENTO J WHERE J.CODIGOEMPRESA = M.CODIGOEMPRESA AND J.CODIGOPERCALCULO = M.CODIGOPERCALCULO "
      "AND J.CODIGOFUNCCONTR = X.CODIGOFUNCCONTR AND J.CODIGOEVENTO = 951 AND J.COMPLEMENTAR = 0) MESFGTS "
      "FROM PERIODOCALCULO D JOIN PERIODOCALCULO M ON M.CODIGOEMPRESA = D.CODIGOEMPRESA AND M.CODIGOTIPOCALC = 1 "
      "AND (M.CODIGOPERCALCULO = D.CODIGOPERCALCCOMPL OR (D.CODIGOPERCALCCOMPL IS NULL AND M.COMPET = D.COMPET)) "
      "JOIN CALCULOEVENTO X ON X.CODIGOEMPRESA = D.CODIGOEMPRESA AND X.CODIGOPERCALCULO = D.CODIGOPERCALCULO AND X.COMPLEMENTAR = 0 "
      "JOIN EVENTO E ON E.CODIGOEVENTO = X.CODIGOEVENTO "
      "WHERE D.CODIGOTIPOCALC IN (5, 7) AND D.CODIGOEMPRESA IN (1, 2) "
      "GROUP BY D.CODIGOEMPRESA, D.CODIGOPERCALCULO, X.CODIGOFUNCCONTR, D.COMPET, M.CODIGOEMPRESA, M.CODIGOPERCALCULO");
  std::map<int, int> contratos;  // period -> contracts checked
  std::map<std::pair<int, int>, std::pair<Cents, Cents>> impostos;  // (period, contract) -> INSS, FGTS
  for (ds->First(); !ds->Eof(); ds->Next()) {
    const int periodo = ds->FieldByName("CODIGOPERCALCULO").AsInteger();
    const int contrato = ds->FieldByName("CODIGOFUNCCONTR").AsInteger();
    SCOPED_TRACE(std::to_string(ds->FieldByName("CODIGOEMPRESA").AsInteger()) + "/" + std::to_string(periodo) + "/" +
                 std::to_string(contrato));
    const Cents dif = Centavos(ds->FieldByName("DIF").AsFloat());
    if (dif <= 0) continue;
    ++contratos[periodo];
    const Cents mesBase = Centavos(ds->FieldByName("MESBASE").AsFloat());
    const Cents inss = Inss(EmVigor(inss_, ds->FieldByName("COMPET").AsString()), mesBase + dif) -
                       Centavos(ds->FieldByName("MESINSS").AsFloat());
    const Cents fgts = Fgts(mesBase + dif, ds->FieldByName("CATEG").AsInteger()) -
                       Centavos(ds->FieldByName("MESFGTS").AsFloat());
    EXPECT_EQ(Centavos(ds->FieldByName("INSS").AsFloat()), inss) << "901";
    EXPECT_EQ(Centavos(ds->FieldByName("FGTS").AsFloat()), fgts) << "951";
    EXPECT_EQ(Centavos(ds->FieldByName("BASEFGTS").AsFloat()), fgts) << "981";
    EXPECT_EQ(Centavos(ds->FieldByName("LIQUIDO").AsFloat()), 0) << "5020 = 5021 + 5022 - 5023";
    impostos[{periodo, contrato}] = {Centavos(ds->FieldByName("INSS").AsFloat()), Centavos(ds->FieldByName("FGTS").AsFloat())};
  }
  // Agreement 1's November and December 2023, January 2024; February's
  // overtime paid apart for contracts 1 and 8 of company 1.
  EXPECT_EQ(contratos, (std::map<int, int>{{202331, 7}, {202332, 7}, {202333, 7}, {202474, 2}}));
  // By hand: contract 1's 150,00 on February's 1.922,70 (9% - 21,18:
  // 165,36 less 151,86) and 8% of 2.072,70 less 153,82; contract 8's 85,50
  // on 4.293,50 (14% - 181,18: 431,88 less 419,91), 350,32 less 343,48;
  // company 2's contract 4 in November 2023, 4% of 2.672,00 = 106,88 on the
  // 2023 bands (12% - 96,94: 236,53 less 223,70).
  EXPECT_EQ(impostos.at({202474, 1}), std::make_pair(Cents{1350}, Cents{1200}));
  EXPECT_EQ(impostos.at({202474, 8}), std::make_pair(Cents{1197}, Cents{684}));
  EXPECT_EQ(impostos.at({202331, 4}), std::make_pair(Cents{1283}, Cents{855}));
}

// An intermittent worker is paid by the monthly payroll of each call's month
// what her calls earned and discounted there, and by no payroll of a month
// without a call.
TEST_F(RegrasFolha, IntermittentCallsArePaidByThePayrollOfTheirMonth) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT F.CODIGOEMPRESA, F.CODIGOFUNCCONTR, P.CODIGOPERCALCULO, E.CODIGOEVENTO, "
      "COALESCE((SELECT SUM(IE.VALOREVENTO) FROM INTERMITENTEEVENTO IE WHERE IE.CODIGOEMPRESA = F.CODIGOEMPRESA "
      "AND IE.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR AND IE.COMPET = P.COMPET AND IE.CODIGOEVENTO = E.CODIGOEVENTO), 0) CHAMADAS, "
      "COALESCE((SELECT C.VALOREVENTO FROM CALCULOEVENTO C WHERE C.CODIGOEMPRESA = F.CODIGOEMPRESA "
      "AND C.CODIGOPERCALCULO = P.CODIGOPERCALCULO AND C.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR "
      "AND C.CODIGOEVENTO = E.CODIGOEVENTO AND C.COMPLEMENTAR = 0), 0) FOLHA "
      "FROM FUNCCONTRATO F JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = F.CODIGOEMPRESA AND P.CODIGOTIPOCALC = 1 "
      "JOIN EVENTO E ON E.CODIGOEVENTO IN (1, 101, 901, 5020) "
      "WHERE F.CODIGOEMPRESA IN (1, 2) AND F.CATEGESOCIAL = 111");
  int comChamadas = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    const Cents chamadas = Centavos(ds->FieldByName("CHAMADAS").AsFloat());
    if (chamadas != 0 && ds->FieldByName("CODIGOEVENTO").AsInteger() == 1) ++comChamadas;
    EXPECT_EQ(Centavos(ds->FieldByName("FOLHA").AsFloat()), chamadas)
        << "empresa " << ds->FieldByName("CODIGOEMPRESA").AsInteger() << ", contrato "
        << ds->FieldByName("CODIGOFUNCCONTR").AsInteger() << ", período "
        << ds->FieldByName("CODIGOPERCALCULO").AsInteger() << ": evento " << ds->FieldByName("CODIGOEVENTO").AsInteger();
  }
  // The sample's two February calls (5 and 3 days, 600,00 and 360,00) in
  // period 202403: INSS 7,5% of 960,00 = 72,00, the calls' 45,00 + 27,00.
  EXPECT_EQ(comChamadas, 1);
}

// Every calculated contract's rows are whole: its place row names its
// payment date and, as far as the contract has them, the salary row, the
// union and the position in force at the period's end; every monthly
// contract with INSS, FGTS or IRRF carries its silent bases (982, 981, 983)
// repeating them, and its dependants' deduction (985) only with income-tax
// dependants; every tax row holds the pay's parts its events give.
TEST_F(RegrasFolha, EveryCalculatedContractsRowsAreWhole) {
  using Chave = std::tuple<int, int, int>;
  // Both IRRF tables of the sample's payments deduct 189,59 per dependant.
  ASSERT_EQ(EmVigor(deducaoDependente_, "2023-05-01"), 18959);
  ASSERT_EQ(EmVigor(deducaoDependente_, "2024-12-31"), 18959);
  auto faltas = Kutildb::ExecutarSQL(
      "SELECT F.CODIGOEMPRESA || '/' || F.CODIGOPERCALCULO || '/' || F.CODIGOFUNCCONTR || ': ' || "
      "CASE WHEN F.DATAPGTOFOLHA IS NULL THEN 'DATAPGTOFOLHA' "
      "WHEN F.SEQFUNCSALARIO IS NULL AND EXISTS (SELECT 1 FROM FUNCSALARIO S WHERE S.CODIGOEMPRESA = F.CODIGOEMPRESA "
      "AND S.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR AND S.DATAINICIAL <= P.DATAFINAL) THEN 'SEQFUNCSALARIO' "
      "WHEN F.CODIGOSIND IS NULL AND EXISTS (SELECT 1 FROM FUNCSINDICATO S WHERE S.CODIGOEMPRESA = F.CODIGOEMPRESA "
      "AND S.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR AND S.DATAINICIAL <= P.DATAFINAL) THEN 'CODIGOSIND' "
      "WHEN F.DATACARGO IS NULL AND EXISTS (SELECT 1 FROM FUNCCARGO S WHERE S.CODIGOEMPRESA = F.CODIGOEMPRESA "
      "AND S.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR AND S.DATAINICIAL <= P.DATAFINAL) THEN 'DATACARGO' END "
      "FROM FUNCPERCALCULO F JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = F.CODIGOEMPRESA "
      "AND P.CODIGOPERCALCULO = F.CODIGOPERCALCULO WHERE F.CODIGOEMPRESA IN (1, 2) "
      "UNION ALL SELECT C.CODIGOEMPRESA || '/' || C.CODIGOPERCALCULO || '/' || C.CODIGOFUNCCONTR || ': ' || "
      "(CASE C.CODIGOEVENTO WHEN 951 THEN 981 WHEN 901 THEN 982 ELSE 983 END) FROM CALCULOEVENTO C "
      "JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO "
      "WHERE P.CODIGOTIPOCALC = 1 AND C.CODIGOEVENTO IN (901, 902, 951) AND C.CODIGOEMPRESA IN (1, 2) "
      "AND NOT EXISTS (SELECT 1 FROM CALCULOEVENTO X WHERE X.CODIGOEMPRESA = C.CODIGOEMPRESA AND "
      "X.CODIGOPERCALCULO = C.CODIGOPERCALCULO AND X.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR AND X.COMPLEMENTAR = C.COMPLEMENTAR "
      "AND X.CODIGOEVENTO = CASE C.CODIGOEVENTO WHEN 951 THEN 981 WHEN 901 THEN 982 ELSE 983 END "
      "AND X.VALOREVENTO = C.VALOREVENTO AND X.BASEEVENTO = C.BASEEVENTO) "
      "UNION ALL SELECT C.CODIGOEMPRESA || '/' || C.CODIGOPERCALCULO || '/' || C.CODIGOFUNCCONTR || ': 985' "
      "FROM CALCULOEVENTO C JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = C.CODIGOEMPRESA "
      "AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO WHERE P.CODIGOTIPOCALC = 1 AND C.CODIGOEVENTO = 985 "
      "AND C.VALOREVENTO <> COALESCE((SELECT L.BASEEVENTO FROM CALCULOEVENTO L WHERE L.CODIGOEMPRESA = C.CODIGOEMPRESA "
      "AND L.CODIGOPERCALCULO = C.CODIGOPERCALCULO AND L.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR AND L.CODIGOEVENTO = 5020 "
      "AND L.COMPLEMENTAR = C.COMPLEMENTAR), 0) * 189.59");
  for (faltas->First(); !faltas->Eof(); faltas->Next())
    if (!faltas->Fields(0).IsNull()) ADD_FAILURE() << faltas->Fields(0).AsString();
  // The pay's parts of the tax rows against the events, per contract and
  // period: the fixed salary, the overtime and the enjoyed vacation's third.
  auto partes = Kutildb::ExecutarSQL(
      "SELECT I.CODIGOEMPRESA, I.CODIGOPERCALCULO, I.CODIGOFUNCCONTR, SUM(I.SALINSSFIXO), SUM(I.SALINSSHORAEXTRA), "
      "SUM(I.SALINSS1TERCFERIAS), (SELECT SUM(C.VALOREVENTO) FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
      "WHERE C.CODIGOEMPRESA = I.CODIGOEMPRESA AND C.CODIGOPERCALCULO = I.CODIGOPERCALCULO AND C.CODIGOFUNCCONTR = "
      "I.CODIGOFUNCCONTR AND C.COMPLEMENTAR = 0 AND E.TIPOEVENTONUM = 1 AND (C.CODIGOEVENTO = 1 OR E.CODIGOESTRUT = '03.01.01' "
      "OR (E.CODIGOESTRUT STARTING WITH '01.01' AND E.CODIGOESTRUT NOT IN ('01.01.11', '01.01.12', '01.01.13') "
      "AND E.CODIGOESTRUT NOT STARTING WITH '01.01.17'))), "
      "(SELECT SUM(C.VALOREVENTO) FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
      "WHERE C.CODIGOEMPRESA = I.CODIGOEMPRESA AND C.CODIGOPERCALCULO = I.CODIGOPERCALCULO AND C.CODIGOFUNCCONTR = "
      "I.CODIGOFUNCCONTR AND C.COMPLEMENTAR = 0 AND E.TIPOEVENTONUM = 1 AND E.CODIGOESTRUT STARTING WITH '01.02'), "
      "(SELECT SUM(C.VALOREVENTO) FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
      "WHERE C.CODIGOEMPRESA = I.CODIGOEMPRESA AND C.CODIGOPERCALCULO = I.CODIGOPERCALCULO AND C.CODIGOFUNCCONTR = "
      "I.CODIGOFUNCCONTR AND C.COMPLEMENTAR = 0 AND E.TIPOEVENTONUM = 1 AND (E.CODIGOESTRUT = '03.01.02' "
      "OR E.CODIGOESTRUT STARTING WITH '03.01.50')) "
      "FROM IMPOSTOCALCULO I WHERE I.CODIGOEMPRESA IN (1, 2) GROUP BY 1, 2, 3");
  int linhas = 0;
  std::map<Chave, Cents> fixo;
  for (partes->First(); !partes->Eof(); partes->Next(), ++linhas) {
    const Chave k{partes->Fields(0).AsInteger(), partes->Fields(1).AsInteger(), partes->Fields(2).AsInteger()};
    SCOPED_TRACE(std::to_string(std::get<0>(k)) + "/" + std::to_string(std::get<1>(k)) + "/" + std::to_string(std::get<2>(k)));
    for (int n = 3; n <= 5; ++n)
      EXPECT_EQ(Centavos(partes->Fields(n).AsFloat()), Centavos(partes->Fields(n + 3).AsFloat())) << "part " << n - 2;
    fixo[k] = Centavos(partes->Fields(3).AsFloat());
  }
  EXPECT_GT(linhas, 200);
  // By hand: in March 1/8's 17 days before his vacation, 2.277,69, and 1/2,
  // calculated as every contract in service, its salary 2.117,45.
  EXPECT_EQ(fixo.at({1, 202404, 8}), 227769);
  EXPECT_EQ(fixo.at({1, 202404, 2}), 211745);
}

// Every contract with events in a period has its place row there.
TEST_F(RegrasFolha, EveryContractOfEveryPeriodHasItsPlaceRow) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT DISTINCT C.CODIGOEMPRESA, C.CODIGOPERCALCULO, C.CODIGOFUNCCONTR FROM CALCULOEVENTO C "
      "WHERE NOT EXISTS (SELECT 1 FROM FUNCPERCALCULO X WHERE X.CODIGOEMPRESA = C.CODIGOEMPRESA "
      "AND X.CODIGOPERCALCULO = C.CODIGOPERCALCULO AND X.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR)");
  for (ds->First(); !ds->Eof(); ds->Next())
    ADD_FAILURE() << "empresa " << ds->FieldByName("CODIGOEMPRESA").AsInteger() << ", período "
                  << ds->FieldByName("CODIGOPERCALCULO").AsInteger() << ", contrato "
                  << ds->FieldByName("CODIGOFUNCCONTR").AsInteger() << ": sem FUNCPERCALCULO";
}

// A teacher's class values belong to the salary-history row of their date,
// and neither they nor the class records start before the contract.
TEST_F(RegrasFolha, EveryClassValueBelongsToASalaryRowOfItsContract) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT P.CODIGOEMPRESA, P.CODIGOFUNCCONTR, CAST(P.DATAINICIAL AS VARCHAR(10)) D, 'valor' QUAL "
      "FROM FUNCSALARIOPROF P WHERE NOT EXISTS (SELECT 1 FROM FUNCSALARIO S WHERE S.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND S.CODIGOFUNCCONTR = P.CODIGOFUNCCONTR AND S.DATAINICIAL = P.DATAINICIAL AND S.SEQ = P.SEQFUNCSALARIO) "
      "UNION ALL SELECT P.CODIGOEMPRESA, P.CODIGOFUNCCONTR, CAST(P.DATAINICIAL AS VARCHAR(10)), 'registro' "
      "FROM FUNCCONTRATOPROF P JOIN FUNCCONTRATO F ON F.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND F.CODIGOFUNCCONTR = P.CODIGOFUNCCONTR WHERE P.DATAINICIAL < F.DATAADM");
  for (ds->First(); !ds->Eof(); ds->Next())
    ADD_FAILURE() << "empresa " << ds->FieldByName("CODIGOEMPRESA").AsInteger() << ", contrato "
                  << ds->FieldByName("CODIGOFUNCCONTR").AsInteger() << ": " << ds->FieldByName("QUAL").AsString()
                  << " de aula de " << ds->FieldByName("D").AsString();
}

}  // namespace
