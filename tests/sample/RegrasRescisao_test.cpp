// The sample's terminations follow the rules of their dates: the twelfths of
// the 13th salary and of the vacation count the indemnified notice's
// projection, the INSS and IRRF are those of the tables in force (the IRRF on
// the month's income, the payroll paid in the same month included), and each
// GRFC collects 8% of its bases and 40% of the balance. Everything is
// recomputed here from the contract's dates, the stored items and the tables,
// in whole cents, independently of the hand-typed rows; a table of
// hand-computed cases pins the counting of twelfths first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "TabelasFolha.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"

namespace {

using namespace tabelasfolha;

// value x n / d, rounded half up to the cent.
Cents Fracao(Cents v, int n, int d) { return (v * n * 2 + d) / (d * 2); }

// A civil date as a day number, and back.
struct Data {
  int a = 0, m = 0, d = 0;
};
long Dias(const Data& x) {
  const int a = x.a - (x.m <= 2);
  const long era = (a >= 0 ? a : a - 399) / 400;
  const long ano = a - era * 400;
  const long dia = (153 * (x.m + (x.m > 2 ? -3 : 9)) + 2) / 5 + x.d - 1;
  return era * 146097 + (ano * 365 + ano / 4 - ano / 100 + dia) - 719468;
}
Data DeDias(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  Data x;
  x.d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  x.m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  x.a = static_cast<int>(yoe + era * 400 + (x.m <= 2));
  return x;
}
Data Ler(const std::string& s) {  // yyyy-mm-dd
  return {std::stoi(s.substr(0, 4)), std::stoi(s.substr(5, 2)), std::stoi(s.substr(8, 2))};
}
Data MaisMeses(const Data& x, int meses) {
  Data r{x.a + (x.m - 1 + meses) / 12, (x.m - 1 + meses) % 12 + 1, 1};
  const int ultimoDia = DeDias(Dias({r.m == 12 ? r.a + 1 : r.a, r.m % 12 + 1, 1}) - 1).d;
  r.d = std::min(x.d, ultimoDia);
  return r;
}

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

struct Evento {
  Cents valor = 0, base = 0;
  double referencia = 0;
};

struct Rescisao {
  int empresa = 0, contrato = 0, codigoFunc = 0, tipoAviso = 0, diasAviso = 0, avosFerias = 0;
  std::string admissao, resc, pgto;
  Cents remuneracao = 0, salario = 0, saldoFgts = 0;
  Cents salarial = 0, inss = 0, pensao = 0;  // the salary items, their INSS, the alimony
  std::map<int, Evento> eventos;
  std::string Nome() const { return std::to_string(empresa) + "/" + std::to_string(contrato); }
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
    std::map<std::pair<int, int>, Rescisao> porContrato;
    auto r = Kutildb::ExecutarSQL(
        "SELECT R.CODIGOEMPRESA, R.CODIGOFUNCCONTR, F.CODIGOFUNC, CAST(F.DATAADM AS VARCHAR(10)) ADM, "
        "CAST(R.DATARESC AS VARCHAR(10)) RESC, CAST(R.DATAPGTORESC AS VARCHAR(10)) PGTO, COALESCE(R.TIPOAVISO, 0) "
        "TIPOAVISO, COALESCE(R.DIASAVINDEN, 0) DIASAVINDEN, COALESCE(R.AVOSFERIASPROP, 0) AVOS, R.REMUNRESCISAO, "
        "R.SALFINAL, R.SALDOFGTS FROM RESCISAO R JOIN FUNCCONTRATO F ON F.CODIGOEMPRESA = R.CODIGOEMPRESA AND "
        "F.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR WHERE R.COMPLEMENTAR = 0 ORDER BY 1, 2");
    for (r->First(); !r->Eof(); r->Next()) {
      Rescisao x;
      x.empresa = r->FieldByName("CODIGOEMPRESA").AsInteger();
      x.contrato = r->FieldByName("CODIGOFUNCCONTR").AsInteger();
      x.codigoFunc = r->FieldByName("CODIGOFUNC").AsInteger();
      x.admissao = r->FieldByName("ADM").AsString();
      x.resc = r->FieldByName("RESC").AsString();
      x.pgto = r->FieldByName("PGTO").AsString();
      x.tipoAviso = r->FieldByName("TIPOAVISO").AsInteger();
      x.diasAviso = r->FieldByName("DIASAVINDEN").AsInteger();
      x.avosFerias = r->FieldByName("AVOS").AsInteger();
      x.remuneracao = Centavos(r->FieldByName("REMUNRESCISAO").AsFloat());
      x.salario = Centavos(r->FieldByName("SALFINAL").AsFloat());
      x.saldoFgts = Centavos(r->FieldByName("SALDOFGTS").AsFloat());
      porContrato[{x.empresa, x.contrato}] = x;
    }
    auto e = Kutildb::ExecutarSQL(
        "SELECT X.CODIGOEMPRESA, X.CODIGOFUNCCONTR, X.CODIGOEVENTO, X.VALOREVENTO, COALESCE(X.BASEEVENTO, 0) BASE, "
        "COALESCE(X.REFEREVENTO, 0) REFER, E.TIPOEVENTONUM, COALESCE(E.CODIGOESTRUT, '') ESTRUT FROM RESCISAOEVENTO X "
        "JOIN EVENTO E ON E.CODIGOEVENTO = X.CODIGOEVENTO WHERE X.COMPLEMENTAR = 0");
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
      if (tipo == 1 && !Indenizado(estrut)) x.salarial += valor;
      if (tipo == 3 && Comeca(estrut, "02.")) x.salarial -= valor;
      if (tipo == 3 && estrut == "07.01.01") x.inss += valor;
      if (tipo == 3 && Comeca(estrut, "97.02")) x.pensao += valor;
    }
    for (auto& [k, x] : porContrato) rescisoes_.push_back(x);
  }

  // What the monthly payrolls paid in the termination's month of payment
  // (each pays on the 5th of the month after its competence): their taxable
  // remuneration, INSS, alimony and IRRF withheld.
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
        x.pgto.substr(0, 4) + " AND EXTRACT(MONTH FROM P.DATAPGTO) = " + std::to_string(std::stoi(x.pgto.substr(5, 2))));
    for (ds->First(); !ds->Eof(); ds->Next()) {
      const int codigo = ds->FieldByName("CODIGOEVENTO").AsInteger();
      const int tipo = ds->FieldByName("TIPOEVENTONUM").AsInteger();
      const std::string estrut = ds->FieldByName("ESTRUT").AsString();
      const Cents v = Centavos(ds->FieldByName("VALOREVENTO").AsFloat());
      if (tipo == 1 && codigo != 110) m.remuneracao += v;
      if (Comeca(estrut, "02.01")) m.remuneracao -= v;
      if (codigo == 901) m.inss += v;
      if (codigo == 902) m.irrf += v;
      if (tipo == 3 && Comeca(estrut, "97.02")) m.pensao += v;
    }
    return m;
  }

  // The person's income-tax dependants at a date.
  int Dependentes(const Rescisao& x, const std::string& data) const {
    auto ds = Kutildb::ExecutarSQL(
        "SELECT COUNT(*) N FROM DEPENDENTE D WHERE D.IDADELIMIR IS NOT NULL AND ((D.CODIGOEMPRESA = " +
        std::to_string(x.empresa) + " AND D.CODIGOFUNCCONTR = " + std::to_string(x.contrato) +
        ") OR (D.CODIGOFUNCCONTR IS NULL AND D.CODIGOFUNC = " + std::to_string(x.codigoFunc) +
        ")) AND (D.DATANASC IS NULL OR DATEADD(D.IDADELIMIR YEAR TO D.DATANASC) > DATE '" + data +
        "') AND (D.DATABAIXA IS NULL OR D.DATABAIXA >= DATE '" + data + "')");
    return ds->FieldByName("N").AsInteger();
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
           // 14 days of a month do not count, 15 do.
           Caso{"2022-03-01", "2024-02-14", "2024-02-14", 1, 11},
           Caso{"2022-03-01", "2024-02-15", "2024-02-15", 2, 12},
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

// The 13th salary and the proportional vacation count the months up to the
// notice's last day; the third is of all the vacation paid.
TEST_F(RegrasRescisao, TwelfthsCountTheIndemnifiedNoticesProjection) {
  ASSERT_GE(rescisoes_.size(), 6u);
  for (const auto& x : rescisoes_) {
    SCOPED_TRACE(x.Nome());
    const Data adm = Ler(x.admissao), fim = x.Fim();
    const int avos13 = Avos13(adm, fim), avosFerias = AvosFerias(adm, Ler(x.resc), fim);
    ASSERT_TRUE(x.eventos.count(1180));
    EXPECT_EQ(x.eventos.at(1180).referencia, avos13);
    EXPECT_EQ(x.Valor(1180), Fracao(x.remuneracao, avos13, 12));
    EXPECT_EQ(x.avosFerias, avosFerias);
    ASSERT_TRUE(x.eventos.count(1040));
    EXPECT_EQ(x.eventos.at(1040).referencia, avosFerias);
    EXPECT_EQ(x.Valor(1040), Fracao(x.remuneracao, avosFerias, 12));
    EXPECT_EQ(x.Valor(1050), Fracao(x.Valor(1040) + x.Valor(1190), 1, 3));
  }
}

// INSS by the bands of the termination's month on the salary items and on
// the 13th salary apart; IRRF by the table in force at the payment date on
// the month's income (the salary items and the payroll paid in that month)
// less the larger of the legal deductions and the simplified discount, less
// what that payroll withheld; the 13th salary's on its own, less its INSS and
// the dependants. A tax of nothing is not stored.
TEST_F(RegrasRescisao, InssAndIrrfOfTheTablesInForce) {
  int comIrrf = 0;
  for (const auto& x : rescisoes_) {
    SCOPED_TRACE(x.Nome());
    EXPECT_EQ(x.inss, Inss(EmVigor(inss_, x.resc), x.salarial));
    EXPECT_EQ(x.Valor(903), Inss(EmVigor(inss_, x.resc), x.Valor(1180)));

    const Mes mes = PagoNoMes(x);
    const Cents deducaoDependentes = Dependentes(x, x.pgto) * EmVigor(dependente_, x.pgto);
    const Cents legais = x.inss + mes.inss + x.pensao + mes.pensao + deducaoDependentes;
    const Cents base = std::max<Cents>(
        x.salarial + mes.remuneracao - std::max(legais, EmVigor(simplificado_, x.pgto)), 0);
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
}

// Each GRFC: the month's FGTS (8% of the salary items and the 13th salary),
// the notice's (8%), the previous month's (8% of the salary), the fine of 40%
// on the FGTS balance and those three, their sum, and that plus interest.
TEST_F(RegrasRescisao, EachGrfcCollectsItsBases) {
  auto g = Kutildb::ExecutarSQL(
      "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, ORIGINAL, JUROSMULTA, CAMPO25, CAMPO26, CAMPO27, CAMPO28, CAMPO29, "
      "CAMPO34 FROM GRFC WHERE COMPLEMENTAR = 0 ORDER BY 1, 2");
  int guias = 0;
  for (g->First(); !g->Eof(); g->Next()) {
    const int empresa = g->FieldByName("CODIGOEMPRESA").AsInteger(), contrato = g->FieldByName("CODIGOFUNCCONTR").AsInteger();
    auto it = std::find_if(rescisoes_.begin(), rescisoes_.end(),
                           [&](const Rescisao& x) { return x.empresa == empresa && x.contrato == contrato; });
    ASSERT_NE(it, rescisoes_.end()) << empresa << "/" << contrato;
    const auto& x = *it;
    SCOPED_TRACE(x.Nome());
    ++guias;
    const Cents c25 = Aplicar(x.salarial + x.Valor(1180), 80000), c26 = Aplicar(x.Valor(1030), 80000),
                c27 = Aplicar(x.salario, 80000), c28 = Aplicar(x.saldoFgts + c25 + c26 + c27, 400000);
    EXPECT_EQ(Centavos(g->FieldByName("CAMPO25").AsFloat()), c25);
    EXPECT_EQ(Centavos(g->FieldByName("CAMPO26").AsFloat()), c26);
    EXPECT_EQ(Centavos(g->FieldByName("CAMPO27").AsFloat()), c27);
    EXPECT_EQ(Centavos(g->FieldByName("CAMPO28").AsFloat()), c28);
    EXPECT_EQ(Centavos(g->FieldByName("ORIGINAL").AsFloat()), c28);
    EXPECT_EQ(Centavos(g->FieldByName("CAMPO29").AsFloat()), c25 + c26 + c27 + c28);
    EXPECT_EQ(Centavos(g->FieldByName("CAMPO34").AsFloat()),
              c25 + c26 + c27 + c28 + Centavos(g->FieldByName("JUROSMULTA").AsFloat()));
  }
  EXPECT_GE(guias, 4);
}

}  // namespace
