// The sample office is one payroll: for every company and monthly period,
// the reports that print the same figure print the same amount, and the
// amount is the one the stored rows hold. Net pay per employee (the
// register, the net pay list, the pay envelopes, the bank list); the
// employee's and the employer's INSS, RAT, third parties and the GPS (the
// register, the INSS statement, the GPS summary, the stored debits and
// contributions); the FGTS (the register, the SEFIP listing, the FGTS Digital
// summary or the FGTS due listing, the stored debits, the FGTS rate of the bases).
// The checks compare reports with each other and with the stored rows, not
// with typed figures, so they hold whatever the payroll computed.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "rtl/SysUtils.h"

namespace {

using krwtest::Centavos;
using krwtest::ParamValues;

// A printed section: its number and its objects' texts by name.
struct Secao {
  int numero;
  std::map<std::string, std::string> o;
  std::string operator[](const std::string& nome) const {
    auto it = o.find(nome);
    return it == o.end() ? std::string() : it->second;
  }
};

std::vector<Secao> Rodar(const std::string& relatorio, const ParamValues& p) {
  const auto r = krwtest::RunReport(relatorio, std::string(), p);
  std::vector<Secao> out;
  for (const auto& pg : r.Document.Pages)
    for (const auto& s : pg.Sections) {
      Secao x{s.Number, {}};
      for (const auto& ob : s.Objects) x.o[ob.Name] = ob.Text;
      out.push_back(std::move(x));
    }
  return out;
}

// The amount after a caption ("Líquido a receber: 1.652,70").
long long DepoisDe(const std::string& texto, char separador = ':') {
  const auto i = texto.rfind(separador);
  return Centavos(i == std::string::npos ? texto : texto.substr(i + 1));
}

// A stored amount in cents (0 for null).
long long CentavosDe(const Db::TField& f) { return f.IsNull() ? 0LL : std::llround(f.AsFloat() * 100); }

long long Consulta(const std::string& sql, const rtl::Variant& valores) {
  auto ds = Kutildb::ExecutarSQL(sql, valores);
  return ds->IsEmpty() ? 0 : CentavosDe(ds->Fields(0));
}

struct Periodo {
  int empresa = 0, codigo = 0;
  rtl::TDateTime compet;
  bool fgtsDigital = false;  // released to the FGTS Digital at the competence
  bool eSocial = false;      // contributions computed the eSocial way
  // What the payroll stored for the period: the totals (5020 net), and tax
  // rows whose INSS bases are the INSS events' bases and whose period holds
  // its FGTS events. Every monthly period of the sample must have them.
  bool liquidos = false, impostos = false;
  std::string Nome() const { return Empresa() + "/" + Codigo(); }
  std::string Empresa() const { return std::to_string(empresa); }
  std::string Codigo() const { return std::to_string(codigo); }
  std::string Compet() const { return rtl::FormatDateTime("dd/mm/yyyy", compet); }
  std::string FimCompet() const { return rtl::FormatDateTime("dd/mm/yyyy", rtl::EndOfTheMonth(compet)); }
};

std::vector<Periodo> PeriodosMensais() {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT P.CODIGOEMPRESA, P.CODIGOPERCALCULO, P.COMPET, "
      "(SELECT COUNT(*) FROM FGTSDIGITALEMPRESA F WHERE F.CODIGOEMPRESA = P.CODIGOEMPRESA AND F.DATALIBERACAO <= P.COMPET), "
      "(SELECT COUNT(*) FROM ESOCIALCFG C WHERE C.CODIGOEMPRESA = P.CODIGOEMPRESA AND C.CALCULOPATRONAL = 1 "
      "AND C.DATAINICIAL <= P.COMPET), "
      "(SELECT COUNT(*) FROM CALCULOEVENTO E WHERE E.CODIGOEMPRESA = P.CODIGOEMPRESA AND "
      "E.CODIGOPERCALCULO = P.CODIGOPERCALCULO AND E.CODIGOEVENTO = 5020), "
      "(SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM IMPOSTOCALCULO I WHERE "
      "I.CODIGOEMPRESA = P.CODIGOEMPRESA AND I.CODIGOPERCALCULO = P.CODIGOPERCALCULO) "
      "AND EXISTS (SELECT 1 FROM CALCULOEVENTO E JOIN EVENTO V ON V.CODIGOEVENTO = E.CODIGOEVENTO WHERE "
      "E.CODIGOEMPRESA = P.CODIGOEMPRESA AND E.CODIGOPERCALCULO = P.CODIGOPERCALCULO AND V.CODIGOESTRUT = '08.01.02') "
      "AND NOT EXISTS (SELECT I.CODIGOFUNCCONTR FROM IMPOSTOCALCULO I WHERE I.CODIGOEMPRESA = P.CODIGOEMPRESA AND "
      "I.CODIGOPERCALCULO = P.CODIGOPERCALCULO GROUP BY I.CODIGOFUNCCONTR HAVING SUM(I.BASEINSSEMP) <> "
      "(SELECT COALESCE(SUM(E.BASEEVENTO), 0) FROM CALCULOEVENTO E JOIN EVENTO V ON V.CODIGOEVENTO = E.CODIGOEVENTO "
      "WHERE E.CODIGOEMPRESA = P.CODIGOEMPRESA AND E.CODIGOPERCALCULO = P.CODIGOPERCALCULO AND "
      "E.CODIGOFUNCCONTR = I.CODIGOFUNCCONTR AND V.CODIGOESTRUT IN ('07.01.01', '07.01.03')))) "
      "FROM PERIODOCALCULO P WHERE P.CODIGOTIPOCALC = 1 AND P.CODIGOEMPRESA IN (1, 2) "
      "AND EXISTS (SELECT 1 FROM CALCULOEVENTO E WHERE E.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND E.CODIGOPERCALCULO = P.CODIGOPERCALCULO) ORDER BY 1, 2",
      rtl::Variant());
  std::vector<Periodo> out;
  for (ds->First(); !ds->Eof(); ds->Next())
    out.push_back({ds->Fields(0).AsInteger(), ds->Fields(1).AsInteger(), ds->Fields(2).AsDateTime(),
                   ds->Fields(3).AsInteger() > 0, ds->Fields(4).AsInteger() > 0, ds->Fields(5).AsInteger() > 0,
                   ds->Fields(6).AsInteger() > 0});
  return out;
}

// The monthly periods that stored what a check compares (all of them, the
// checks assert).
std::vector<Periodo> Calculados(bool Periodo::*guardou) {
  std::vector<Periodo> out;
  for (const auto& p : PeriodosMensais())
    if (p.*guardou) out.push_back(p);
  return out;
}

// The sum of an expression over a period's tax rows (:e company, :p period).
std::string SomaImposto(const std::string& coluna) {
  return "SELECT SUM(" + coluna + ") FROM IMPOSTOCALCULO I WHERE I.CODIGOEMPRESA = :e AND I.CODIGOPERCALCULO = :p";
}

class Reconciliacao : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }

  static std::vector<Secao> Registro(const Periodo& p) {
    const std::string e = std::to_string(p.empresa);
    return Rodar("krolORRelacaoCalculo", {{"pCodigoPerCalculo", std::to_string(p.codigo)},
                                          {"pCodigoGrupoProc", "0"},
                                          {"pCodigoEmpresa", e},
                                          {"pEmpresaAtiva", e}});
  }
  // A stored amount of the period's rows, in cents.
  static long long Guardado(const std::string& sql, const Periodo& p) {
    return Consulta(sql, rtl::VarArrayOf({p.empresa, p.codigo}));
  }
  static long long GuardadoCompet(const std::string& sql, const Periodo& p) {
    return Consulta(sql, rtl::VarArrayOf({p.empresa, rtl::Variant(p.compet)}));
  }
};

// The net of each contract as a report prints it.
using Liquidos = std::map<int, long long>;

Liquidos LiquidosDoRegistro(const std::vector<Secao>& doc) {
  Liquidos out;
  int contrato = 0;
  for (const auto& s : doc) {
    if (s.numero == 8) {
      const std::string t = s["etiR1"];
      const std::string prefixo = "Empregado: ";
      contrato = t.rfind(prefixo, 0) == 0 ? rtl::StrToIntDef(rtl::Trim(t.substr(prefixo.size(), t.find(" - ") - prefixo.size())), 0) : 0;
    } else if (s.numero == 14 && contrato != 0) {
      out[contrato] = Centavos(s["rol(103)"]);
      contrato = 0;
    }
  }
  return out;
}

Liquidos LiquidosPorColuna(const std::vector<Secao>& doc, int secao, const std::string& codigo,
                           const std::function<long long(const Secao&)>& valor,
                           const std::function<bool(const Secao&)>& conta = {}) {
  Liquidos out;
  for (const auto& s : doc) {
    if (s.numero != secao || s[codigo].empty() || (conta && !conta(s))) continue;
    const std::string t = rtl::Trim(s[codigo]);
    out[rtl::StrToIntDef(t.substr(0, t.find(' ')), 0)] += valor(s);
  }
  return out;
}

TEST_F(Reconciliacao, NetPayPerEmployeeAgreesAcrossTheRegisterTheListsAndTheStoredNet) {
  const auto periodos = Calculados(&Periodo::liquidos);
  EXPECT_EQ(periodos.size(), PeriodosMensais().size()) << "a monthly period without its stored nets";
  for (const auto& p : periodos) {
    SCOPED_TRACE(p.Nome());
    const std::string e = p.Empresa(), per = p.Codigo();
    const Liquidos registro = LiquidosDoRegistro(Registro(p));
    ASSERT_FALSE(registro.empty());
    const auto liquido = LiquidosPorColuna(
        Rodar("krolORLiquidoCalculo", {{"pCodigoEmpresa", e}, {"pCodigoPerCalculo", per}, {"pLiquido", "1"}}), 8,
        "etqFunc", [](const Secao& s) { return Centavos(s["etqValor"]); });
    const auto envelopes = LiquidosPorColuna(
        Rodar("krolORRelacaoEnvelPgto", {{"pEmpresaAtiva", e}, {"pCodigoPerCalculo", per}}), 8, "etqNome",
        [](const Secao& s) { return DepoisDe(s["etqTotLiq"]); });
    const auto banco = LiquidosPorColuna(
        Rodar("krolORRelacaoBancaria", {{"pCodigoEmpresa", e}, {"pCodigoPerCalc", per}, {"pGerarValor", "1"},
                                        {"pDataInicial", p.Compet()}, {"pDataFinal", "31/12/2099"}}),
        8, "valCodFunc", [](const Secao& s) { return Centavos(s["valVlrCredito"]); },
        // The employee's own credits; an alimony credit ("P") pays the
        // beneficiary what the payroll discounted.
        [](const Secao& s) { return rtl::Trim(s["valIdCliEmp"]) == "F"; });
    // The lists print the stored net (5020); the register prints the net
    // it recomputes from the events, the same unless the net was typed by
    // hand (ORIGEMCALCULO 2, the net-difference listing's case).
    Liquidos guardado, recalculado;
    for (const auto& [contrato, valor] : registro) {
      const auto args = rtl::VarArrayOf({p.empresa, p.codigo, contrato});
      guardado[contrato] = Consulta("SELECT SUM(VALOREVENTO) FROM CALCULOEVENTO WHERE CODIGOEMPRESA = :e AND "
                                    "CODIGOPERCALCULO = :p AND CODIGOFUNCCONTR = :c AND CODIGOEVENTO = 5020",
                                    args);
      const bool digitado = Consulta("SELECT COUNT(*) FROM CALCULOEVENTO WHERE CODIGOEMPRESA = :e AND "
                                     "CODIGOPERCALCULO = :p AND CODIGOFUNCCONTR = :c AND CODIGOEVENTO = 5020 "
                                     "AND ORIGEMCALCULO = 2",
                                     args) > 0;
      recalculado[contrato] = digitado ? valor : guardado[contrato];
    }
    EXPECT_EQ(registro, recalculado) << "register against the stored net (5020)";
    EXPECT_EQ(liquido, guardado) << "krolORLiquidoCalculo";
    EXPECT_EQ(envelopes, guardado) << "krolORRelacaoEnvelPgto";
    for (const auto& [contrato, valor] : banco) {
      ASSERT_TRUE(guardado.count(contrato)) << "krolORRelacaoBancaria " << contrato;
      EXPECT_EQ(valor, guardado.at(contrato)) << "krolORRelacaoBancaria " << contrato;
    }
  }
}

// The company's INSS of a period: the employees', the employer's share (with
// the financial-entity surcharge), RAT x FAP and the third parties.
struct INSS {
  long long segurados = 0, empresa = 0, rat = 0, terceiros = 0;
  bool operator==(const INSS& o) const {
    return segurados == o.segurados && empresa == o.empresa && rat == o.rat && terceiros == o.terceiros;
  }
};
std::ostream& operator<<(std::ostream& os, const INSS& i) {
  return os << "{segurados " << i.segurados << ", empresa " << i.empresa << ", RAT " << i.rat << ", terceiros "
            << i.terceiros << "}";
}
// What the period's tax rows put on its GPS: the insured's INSS, the
// employer's share with the financial surcharge, RAT and third parties.
INSS InssGuardado(const Periodo& p) {
  auto soma = [&p](const std::string& coluna) {
    return Consulta(SomaImposto(coluna), rtl::VarArrayOf({p.empresa, p.codigo}));
  };
  return {soma("I.VALORINSS + I.VALORINSS13"), soma("I.INSSPARTEEMP + I.INSSENTFINANC"), soma("I.INSSPARTESAT"),
          soma("I.INSSPARTETERC")};
}

// The register's company block: its GPS summary, or, for a company that
// computes the eSocial way, its contributions summary and the employees'
// INSS of its contract summary.
INSS InssDoRegistro(const std::vector<Secao>& doc, bool eSocial) {
  INSS i;
  if (!eSocial) {
    for (const auto& s : doc)
      if (s.numero == 24)
        i = {Centavos(s["rol(359)"]), Centavos(s["rol(357)"]) + Centavos(s["rol(352)"]), Centavos(s["rol(353)"]),
             Centavos(s["rol(356)"])};
    return i;
  }
  for (const auto& s : doc) {
    if (s.numero == 37) i.empresa = i.rat = i.terceiros = 0;
    // A contribution line: "1138-01 - CP PATRONAL", base, rate, value.
    const std::string linha = s["etiContrR1"];
    if (s.numero == 38 && linha.size() > 5 && linha[4] == '-' && std::isdigit(static_cast<unsigned char>(linha[0]))) {
      const std::string codigo = linha.substr(0, 4);
      const long long v = Centavos(s["etiContrR4"]);
      if (codigo == "1138") i.empresa += v;
      else if (codigo == "1646") i.rat += v;
      else i.terceiros += v;
    }
    if (s.numero == 13)
      for (const char* n : {"1", "2"})
        if (rtl::Trim(s[std::string("etiEv") + n]) == "901") i.segurados = Centavos(s[std::string("etiValorEv") + n]);
  }
  return i;
}

// What the company owes on its notes of a competence from other companies
// that collect no GPS of their own, per company and competence
// ("yyyy-mm-dd"), by the rates of the note's GPS origin on its INSS base: a
// cooperative's 15 % (origin 2) and a sports club's 5 % (5) the company's,
// a rural producer's sale (4) 1,2 % contribution, 0,1 % RAT and 0,2 % SENAR.
std::map<std::pair<int, std::string>, INSS> OutrasEmpresas() {
  std::map<std::pair<int, std::string>, INSS> out;
  auto ds = Kutildb::ExecutarSQL(
      "SELECT P.CODIGOEMPRESA, CAST(P.COMPET AS VARCHAR(10)), P.GPSORIGEM, SUM(S.BASEGPS) FROM OUTRAEMPPGTO P "
      "JOIN OUTRAEMPPGTOSERVICO S ON S.CODIGOEMPRESA = P.CODIGOEMPRESA AND S.CODIGOOUTEMP = P.CODIGOOUTEMP AND "
      "S.COMPET = P.COMPET AND S.SEQ = P.SEQ LEFT JOIN OUTRAEMPEMP OEE ON OEE.CODIGOEMPRESA = P.CODIGOEMPRESA AND "
      "OEE.CODIGOOUTEMP = P.CODIGOOUTEMP LEFT JOIN OUTRAEMPEMP OEE1 ON OEE1.CODIGOEMPRESA = P.CODIGOEMPRESA AND "
      "OEE1.CODIGOOUTEMP = P.CODIGOOUTEMPGPS WHERE (OEE.POSSUIGPS = '0' OR P.CODIGOOUTEMPGPS IS NULL OR "
      "OEE1.POSSUIGPS = '0') GROUP BY P.CODIGOEMPRESA, P.CODIGOOUTEMP, P.COMPET, P.SEQ, P.GPSORIGEM",
      rtl::Variant());
  for (ds->First(); !ds->Eof(); ds->Next()) {
    const long long base = CentavosDe(ds->Fields(3));
    auto taxa = [base](long long porMil) { return (base * porMil + 500) / 1000; };
    INSS n;
    switch (ds->Fields(2).AsInteger()) {
      case 2: n.empresa = taxa(150); break;
      case 5: n.empresa = taxa(50); break;
      case 4: n = {taxa(12), taxa(1), 0, taxa(2)}; break;
      default: continue;  // none withheld (1), or in the name of the company that placed the workers (3)
    }
    INSS& i = out[{ds->Fields(0).AsInteger(), ds->Fields(1).AsString()}];
    i.segurados += n.segurados;
    i.empresa += n.empresa;
    i.terceiros += n.terceiros;
  }
  return out;
}

// What the self-employed payments of a competence put on its GPS, per
// company and competence ("yyyy-mm-dd"): a contribuinte individual's the
// INSS withheld (9050) and the employer's share (the stored 9062, else the
// employer's rate of the month's payroll on the GPS base 9066, to the cent);
// a rural producer's sale (GPS origin 2) the contribution, RAT and SENAR the
// buyer withheld (9054 to 9056); and what the company owes on the other
// companies' notes.
std::map<std::pair<int, std::string>, INSS> Autonomos() {
  std::map<std::pair<int, std::string>, INSS> out;
  auto ds = Kutildb::ExecutarSQL(
      "SELECT TP.CODIGOEMPRESA, CAST(TP.COMPET AS VARCHAR(10)), COALESCE(TP.GPSORIGEM, 0), "
      "SUM(CASE WHEN S.CODIGOSERVICO = 9050 THEN S.VALOR ELSE 0 END), "
      "SUM(CASE WHEN S.CODIGOSERVICO = 9054 THEN S.VALOR ELSE 0 END), "
      "SUM(CASE WHEN S.CODIGOSERVICO = 9055 THEN S.VALOR ELSE 0 END), "
      "SUM(CASE WHEN S.CODIGOSERVICO = 9056 THEN S.VALOR ELSE 0 END), "
      "SUM(CASE WHEN S.CODIGOSERVICO = 9062 THEN S.VALOR END), "
      "SUM(CASE WHEN S.CODIGOSERVICO = 9066 THEN S.VALOR ELSE 0 END), "
      "COALESCE((SELECT MAX(TX.PERCPARTEEMP + TX.PERCENTFINANC) FROM TAXAENCARGOS TX JOIN PERIODOCALCULO P ON "
      "P.CODIGOEMPRESA = TX.CODIGOEMPRESA AND P.CODIGOPERCALCULO = TX.CODIGOPERCALCULO WHERE TX.CODIGOEMPRESA = "
      "TP.CODIGOEMPRESA AND TX.COMPET = TP.COMPET AND P.CODIGOTIPOCALC = 1), 20) "
      "FROM TERCEIROPGTO TP JOIN TERCEIROPGTOSERVICO S ON S.CODIGOEMPRESA = TP.CODIGOEMPRESA AND "
      "S.CODIGOTERC = TP.CODIGOTERC AND S.COMPET = TP.COMPET AND S.SEQ = TP.SEQ "
      "GROUP BY TP.CODIGOEMPRESA, TP.CODIGOTERC, TP.COMPET, TP.SEQ, TP.GPSORIGEM",
      rtl::Variant());
  for (ds->First(); !ds->Eof(); ds->Next()) {
    INSS& i = out[{ds->Fields(0).AsInteger(), ds->Fields(1).AsString()}];
    if (ds->Fields(2).AsInteger() == 2) {
      i.segurados += CentavosDe(ds->Fields(4));
      i.empresa += CentavosDe(ds->Fields(5));
      i.terceiros += CentavosDe(ds->Fields(6));
    } else {
      i.segurados += CentavosDe(ds->Fields(3));
      i.empresa += ds->Fields(7).IsNull() ? std::llround(CentavosDe(ds->Fields(8)) * ds->Fields(9).AsFloat() / 100)
                                          : CentavosDe(ds->Fields(7));
    }
  }
  for (const auto& [chave, o] : OutrasEmpresas()) {
    INSS& i = out[chave];
    i.segurados += o.segurados;
    i.empresa += o.empresa;
    i.terceiros += o.terceiros;
  }
  return out;
}

TEST_F(Reconciliacao, INSSAndGPSAgreeAcrossTheRegisterTheStatementTheGPSSummaryAndTheStoredRows) {
  const auto periodos = Calculados(&Periodo::impostos);
  EXPECT_EQ(periodos.size(), PeriodosMensais().size()) << "a monthly period without consistent tax rows";
  long long deducoes = 0;
  for (const auto& p : periodos) {
    SCOPED_TRACE(p.Nome());
    const std::string e = p.Empresa(), per = p.Codigo();
    const INSS registro = InssDoRegistro(Registro(p), p.eSocial);

    // The stored tax rows of the period, and the contributions computed
    // from them.
    const INSS guardado = InssGuardado(p);
    EXPECT_EQ(registro, guardado) << "register against IMPOSTOCALCULO";
    const std::string encargos =
        "SELECT SUM(VALOR) FROM CALCULOENCARGOS WHERE CODIGOEMPRESA = :e AND CODIGOPERCALCULO = :p AND ";
    EXPECT_EQ(Guardado(encargos + "CODIGOIMPOSTO = 1138", p), guardado.empresa) << "CALCULOENCARGOS 1138";
    EXPECT_EQ(Guardado(encargos + "CODIGOIMPOSTO = 1646", p), guardado.rat) << "CALCULOENCARGOS 1646";
    EXPECT_EQ(Guardado(encargos + "CODIGOIMPOSTO NOT IN (1138, 1646)", p), guardado.terceiros)
        << "CALCULOENCARGOS third parties";

    // The INSS statement of the period, employees only; the allowances it
    // deducts are the tax rows'.
    INSS demonstrativo;
    long long deducaoDemonstrativo = -1;
    for (const auto& s : Rodar("krolORDemonstrativoINSSResumido", {{"pCodigoEmpresa", e},
                                                                   {"pCodigoPerCalculo", per},
                                                                   {"pCompetencia", p.Compet()},
                                                                   {"pListar", "1"}}))
      if (s.numero == 13 && s["etq13R0"].find("Total Empresa") != std::string::npos)
      {
        demonstrativo = {Centavos(s["EtiqValorINSS"]),
                         Centavos(s["EtiqParteEmpresa"]) + Centavos(s["EtiqEntidadeFinanc"]),
                         Centavos(s["EtiqRatFap"]), Centavos(s["EtiqParteTerceiro"])};
        deducaoDemonstrativo = Centavos(s["EtiqSalFamilia"]) + Centavos(s["EtiqAuxMaternidade"]);
      }
    EXPECT_EQ(demonstrativo, registro) << "krolORDemonstrativoINSSResumido";
    EXPECT_EQ(deducaoDemonstrativo, Guardado(SomaImposto("I.SALFAMILIA + I.DEDUCAO"), p))
        << "krolORDemonstrativoINSSResumido's allowances";

    // The GPS of the competence collects every period's tax rows of it: the
    // summary prints the stored debits, which are those rows' sums.
    auto compet = [&p](const std::string& coluna) {
      return GuardadoCompet("SELECT SUM(" + coluna + ") FROM IMPOSTOCALCULO I JOIN PERIODOCALCULO P ON "
                            "P.CODIGOEMPRESA = I.CODIGOEMPRESA AND P.CODIGOPERCALCULO = I.CODIGOPERCALCULO WHERE "
                            "I.CODIGOEMPRESA = :e AND P.COMPET = :c AND P.CODIGOTIPOCALC NOT IN (21, 23)",
                            p);
    };
    // With the competence's self-employed payments.
    const auto autonomos = Autonomos();
    const auto a = autonomos.find({p.empresa, rtl::FormatDateTime("yyyy-mm-dd", p.compet)});
    const INSS doMes = a == autonomos.end() ? INSS{} : a->second;
    const INSS competencia{compet("I.VALORINSS + I.VALORINSS13") + doMes.segurados,
                           compet("I.INSSPARTEEMP + I.INSSENTFINANC + I.INSSPARTESAT") + doMes.empresa, 0,
                           compet("I.INSSPARTETERC") + doMes.terceiros};
    // The summary asked for the debits under the minimum pulls in those of
    // earlier competences that the competence's GPS collects with its own
    // (which ones is held to the rule by the sample's charges test).
    auto acumulado = [&p](const std::string& coluna) {
      return GuardadoCompet("SELECT SUM(G." + coluna + ") FROM DEBITOGPS G JOIN DEBITOGPS C ON "
                            "C.CODIGOEMPRESA = G.CODIGOEMPRESA AND C.CHAVEDEBITOGPS = G.CHAVEACUM "
                            "WHERE G.CODIGOEMPRESA = :e AND C.DATALCTOCTR = :c AND C.TIPOGPS = 1 AND G.DATALCTOCTR < :c",
                            p);
    };
    const INSS anteriores{acumulado("VALORSEGURADO"), acumulado("VALOREMPRESA"), 0, acumulado("VALORTERCEIRO")};
    long long liquidoGPS = 0, deducaoGPS = -1;
    INSS resumo;
    for (const auto& s : Rodar("krolORResumoGPS", {{"pCodigoEmpresa", e},
                                                   {"pDataInicial", p.Compet()},
                                                   {"pDataFinal", p.FimCompet()},
                                                   {"pQuebra", "1"},
                                                   {"pListarForaLimite", "1"}}))
      if (s.numero == 10 && s["etqDescrQuebra"].rfind("Total da Empresa", 0) == 0) {
        resumo = {Centavos(s["etqR1"]), Centavos(s["etqR2"]), 0, Centavos(s["etqR3"])};
        liquidoGPS = Centavos(s["etqR5"]) + Centavos(s["etqR4"]);
        deducaoGPS = Centavos(s["etqR4"]);
      }
    const INSS listado{competencia.segurados + anteriores.segurados, competencia.empresa + anteriores.empresa, 0,
                       competencia.terceiros + anteriores.terceiros};
    EXPECT_EQ(resumo, listado) << "krolORResumoGPS against the competence's tax rows";
    EXPECT_EQ(liquidoGPS, listado.segurados + listado.empresa + listado.terceiros) << "the GPS total before deductions";
    // The family and maternity allowances the competence's rows paid deduct
    // from its GPS.
    const long long deducao = compet("I.SALFAMILIA + I.DEDUCAO");
    EXPECT_EQ(deducaoGPS, deducao) << "krolORResumoGPS's deductions";
    deducoes += deducao;
    // With the monthly period the competence's only tax rows and no
    // self-employed payment, the GPS is the register's.
    if (competencia.segurados == guardado.segurados && competencia.terceiros == guardado.terceiros &&
        doMes.segurados + doMes.empresa == 0) {
      EXPECT_EQ(resumo.empresa, registro.empresa + registro.rat) << "the GPS's employer part and the register's";
    }
  }
  EXPECT_GT(deducoes, 0) << "no competence of the sample deducts an allowance from its GPS";
}

// What the company owes on the other companies' notes is one figure: the
// event listing's "INSS outras emp." of the competence's payroll, and what
// the GPS debits hold (the debits' comparisons with the tax rows above add
// it by the rule), on the guide of the unit that paid or, for a sports club
// and a rural producer, on one of their own codes.
// The complete register's company totals count each payment of the month
// once: every payment of the competence to a self-employed worker and to an
// other company is listed under one GPS line of its establishment, however
// its employees' tax rows split into GPS lines.
TEST_F(Reconciliacao, TheCompleteRegistersPaymentTotalsCountEachPaymentOnce) {
  for (const auto& [empresa, periodo, compet] :
       {std::tuple{1, "202403", "2024-02-01"}, std::tuple{1, "202404", "2024-03-01"}}) {
    SCOPED_TRACE(periodo);
    std::string titulo;
    long long autonomos = -1, outrasEmp = -1;
    int linhasAutonomos = 0;
    for (const auto& s : Rodar("krolORRelacaoCalculoCompleta", {{"pCodigoEmpresa", std::to_string(empresa)},
                                                                {"pCodigoPerCalculo", periodo}})) {
      if (s.numero == 23 && !s["etiTituloBloco"].empty()) {
        titulo = s["etiTituloBloco"];
        linhasAutonomos = 0;
      }
      // The level's amounts are the block's second line (the first holds the captions);
      // the company's level closes last.
      if (s.numero == 15 && titulo == "Totais dos Autônomos" && ++linhasAutonomos == 2)
        autonomos = Centavos(s["etiS15R2"]);
      if (s.numero == 25 && titulo == "Totais Pagamento Outras Empresas" && s["etiS25R4"] != "Valor GPS")
        outrasEmp = Centavos(s["etiS25R4"]);
    }
    // What the blocks list: a payment's gross is its services 9000 to 9013 and
    // the worker's services of kind 1 from 13000; an other company's payment is
    // listed unless the company has a GPS of its own that no line of the
    // register collects.
    const std::string onde = " P.CODIGOEMPRESA = " + std::to_string(empresa) + " AND P.COMPET = DATE '" + compet + "'";
    const long long bruto = Consulta(
        "SELECT SUM(S.VALOR) FROM TERCEIROPGTO P JOIN TERCEIROPGTOSERVICO S ON S.CODIGOEMPRESA = P.CODIGOEMPRESA "
        "AND S.CODIGOTERC = P.CODIGOTERC AND S.COMPET = P.COMPET AND S.SEQ = P.SEQ WHERE" + onde +
            " AND (S.CODIGOSERVICO BETWEEN 9000 AND 9013 OR S.CODIGOSERVICO IN (SELECT T.CODIGOSERVICO FROM "
            "SERVICOTERC T WHERE T.TIPOEVENTO = 1 AND T.CODIGOSERVICO >= 13000))",
        rtl::Variant());
    EXPECT_EQ(autonomos, bruto) << "Totais dos Autônomos";
    const long long gps = Consulta(
        "SELECT SUM(S.GPSVALOR) FROM OUTRAEMPPGTO P JOIN OUTRAEMPPGTOSERVICO S ON S.CODIGOEMPRESA = P.CODIGOEMPRESA "
        "AND S.CODIGOOUTEMP = P.CODIGOOUTEMP AND S.COMPET = P.COMPET AND S.SEQ = P.SEQ LEFT JOIN OUTRAEMPEMP OEE "
        "ON OEE.CODIGOEMPRESA = P.CODIGOEMPRESA AND OEE.CODIGOOUTEMP = P.CODIGOOUTEMP WHERE" + onde +
            " AND (COALESCE(OEE.POSSUIGPS, '0') = '0' OR EXISTS (SELECT 1 FROM DEBITOGPS D WHERE D.CODIGOEMPRESA = "
            "P.CODIGOEMPRESA AND D.DATALCTOCTR = P.COMPET AND D.CODIGOOUTEMP = P.CODIGOOUTEMP))",
        rtl::Variant());
    EXPECT_EQ(outrasEmp, gps) << "Totais Pagamento Outras Empresas";
  }
}

TEST_F(Reconciliacao, TheOtherCompaniesNotesAreOnTheCompetencesGPS) {
  const auto outras = OutrasEmpresas();
  int vistos = 0;
  for (const auto& p : PeriodosMensais()) {
    const auto o = outras.find({p.empresa, rtl::FormatDateTime("yyyy-mm-dd", p.compet)});
    if (o == outras.end()) continue;
    SCOPED_TRACE(p.Nome());
    ++vistos;
    long long listado = -1;
    for (const auto& s : Rodar("krolORCalculoEvento", {{"pCodigoEmpresa", p.Empresa()},
                                                       {"pCodigoPerCalculo", p.Codigo()},
                                                       {"pQuebra", "0"},
                                                       {"pTipo", "1"}}))
      if (s.numero == 15 && !s["s15_val_R52"].empty()) listado = Centavos(s["s15_val_R52"]);
    EXPECT_EQ(listado, o->second.segurados + o->second.empresa + o->second.terceiros) << "krolORCalculoEvento";
  }
  EXPECT_EQ(vistos, 1) << "company 1's February 2024";
  // Company 1, February 2024: the cooperative's 15 % of 4.000,00 = 600,00,
  // the sports club's 5 % of 10.000,00 = 500,00, the rural producer's
  // 1,5 % of 3.000,00 = 45,00 (36,00 + 3,00 + 6,00).
  const INSS fev = outras.at({1, "2024-02-01"});
  EXPECT_EQ(fev, (INSS{3600, 60000 + 50000 + 300, 0, 600}));
  auto debito = [](const std::string& condicao) {
    return std::vector<long long>{
        Consulta("SELECT SUM(VALORSEGURADO) FROM DEBITOGPS WHERE CODIGOEMPRESA = 1 AND DATALCTOCTR = DATE "
                 "'2024-02-01' AND FORMADEBITO IN (0, 1) AND " + condicao, rtl::Variant()),
        Consulta("SELECT SUM(VALOREMPRESA) FROM DEBITOGPS WHERE CODIGOEMPRESA = 1 AND DATALCTOCTR = DATE "
                 "'2024-02-01' AND FORMADEBITO IN (0, 1) AND " + condicao, rtl::Variant()),
        Consulta("SELECT SUM(VALORTERCEIRO) FROM DEBITOGPS WHERE CODIGOEMPRESA = 1 AND DATALCTOCTR = DATE "
                 "'2024-02-01' AND FORMADEBITO IN (0, 1) AND " + condicao, rtl::Variant())};
  };
  EXPECT_EQ(debito("CODIGOESTAB = 2 AND CLASSIFORGAN = '02.01' AND CODIGOIMPOSTO = 2550"),
            (std::vector<long long>{0, 50000, 0}));
  EXPECT_EQ(debito("CODIGOESTAB = 1 AND CLASSIFORGAN = '01.02' AND CODIGOIMPOSTO = 2607"),
            (std::vector<long long>{3600, 300, 600}));
  // The cooperative's on the payroll's guide of its unit, 01.01, with the
  // employer's share of the fee paid there (20 % of 2.500,00 = 500,00).
  const long long empregador = Consulta(
      "SELECT SUM(I.INSSPARTEEMP + I.INSSENTFINANC + I.INSSPARTESAT) FROM IMPOSTOCALCULO I JOIN PERIODOCALCULO P "
      "ON P.CODIGOEMPRESA = I.CODIGOEMPRESA AND P.CODIGOPERCALCULO = I.CODIGOPERCALCULO WHERE I.CODIGOEMPRESA = 1 "
      "AND I.CODIGOESTAB = 1 AND I.CLASSIFORGAN = '01.01' AND P.COMPET = DATE '2024-02-01' "
      "AND P.CODIGOTIPOCALC NOT IN (21, 23)",
      rtl::Variant());
  EXPECT_EQ(debito("CODIGOESTAB = 1 AND CLASSIFORGAN = '01.01' AND CODIGOIMPOSTO = 2100")[1],
            empregador + 50000 + 60000);
}

// The FGTS rate of the tax row's contract, in a query grouped by company and
// contract: 8 %, an apprentice's (eSocial category 103) 2 %.
const std::string kTaxaFgts =
    "(SELECT CASE WHEN COALESCE(F.CATEGESOCIAL, T.CATEGESOCIAL) = 103 THEN CAST(0.02 AS NUMERIC(18,4)) "
    "ELSE CAST(0.08 AS NUMERIC(18,4)) END FROM FUNCCONTRATO F LEFT JOIN TIPOCONTRATO T ON "
    "T.CODIGOTIPOCONTR = F.CODIGOTIPOCONTR WHERE F.CODIGOEMPRESA = I.CODIGOEMPRESA AND "
    "F.CODIGOFUNCCONTR = I.CODIGOFUNCCONTR)";

TEST_F(Reconciliacao, FGTSAgreesAcrossTheRegisterTheSEFIPTheGuidesAndTheStoredDebits) {
  const auto periodos = Calculados(&Periodo::impostos);
  EXPECT_EQ(periodos.size(), PeriodosMensais().size()) << "a monthly period without consistent tax rows";
  for (const auto& p : periodos) {
    SCOPED_TRACE(p.Nome());
    const std::string e = p.Empresa(), per = p.Codigo();
    // The register's company block of bases: its "FGTS GFIP" value.
    long long registro = 0;
    for (const auto& s : Registro(p))
      if (s.numero == 16 && rtl::Trim(s["etiBsImpostoTitulo"]) == "FGTS GFIP") registro = Centavos(s["etiValorFGTS_PIS"]);
    // Each contract's rate (8 %, an apprentice's 2 %) of its base in the
    // period's tax rows.
    const long long regra = Guardado(
        "SELECT SUM(V) FROM (SELECT CAST(SUM(I.BASEFGTSNORM) * " + kTaxaFgts + " AS NUMERIC(18,2)) V "
        "FROM IMPOSTOCALCULO I WHERE I.CODIGOEMPRESA = :e AND I.CODIGOPERCALCULO = :p "
        "GROUP BY I.CODIGOEMPRESA, I.CODIGOFUNCCONTR)",
        p);
    EXPECT_EQ(registro, regra) << "register against the FGTS rate of the stored bases";

    // The competence's debits (every period of it) and what the SEFIP, the
    // FGTS Digital summary and the FGTS due listing print of them.
    const long long debitos = GuardadoCompet(
        "SELECT SUM(VALORDEVIDO) FROM DEBITOFGTSFUNC WHERE CODIGOEMPRESA = :e AND DATALCTOCTR = :c AND "
        "((TIPOFGTS IN (1, 5)) OR (TIPOFGTS = 6 AND MODALIDADEARQUIVO = 11))",
        p);
    const long long competencia = GuardadoCompet(
        "SELECT SUM(V) FROM (SELECT CAST(SUM(I.BASEFGTSNORM) * " + kTaxaFgts + " AS NUMERIC(18,2)) V "
        "FROM IMPOSTOCALCULO I JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = I.CODIGOEMPRESA AND "
        "P.CODIGOPERCALCULO = I.CODIGOPERCALCULO WHERE I.CODIGOEMPRESA = :e AND P.COMPET = :c AND "
        "P.CODIGOTIPOCALC NOT IN (21, 23) GROUP BY I.CODIGOEMPRESA, I.CODIGOFUNCCONTR)",
        p);
    EXPECT_EQ(debitos, competencia) << "DEBITOFGTSFUNC against the FGTS rate of the competence's bases";

    long long sefip = -1;
    for (const auto& s : Rodar("krolORSefip", {{"pCodigoEmpresa", e}, {"pCompet", p.Compet()}}))
      if (s.numero == 9) sefip = Centavos(s["etqTFGTS"]);
    EXPECT_EQ(sefip, debitos) << "krolORSefip";

    if (p.fgtsDigital) {
      // The monthly guide's block follows the termination guide's.
      long long guia = -1;
      bool mensal = false;
      for (const auto& s : Rodar("krolORResumoFGTSDigital",
                                 {{"pCodigoEmpresa", e}, {"pCodigoPerCalculo", per}, {"pCompet", p.Compet()}})) {
        if (s.numero != 42) continue;
        if (s["etiR0"] == "Tipo de Valor - Recolhimento em guia mensal") mensal = true;
        if (mensal && s["etiR0"] == "11 - FGTS mensal") guia = Centavos(s["etiR4"]);
      }
      EXPECT_EQ(guia, debitos) << "krolORResumoFGTSDigital";
    } else {
      long long devido = -1;
      for (const auto& s : Rodar("krolORResRecolFGTSFunc", {{"pCodigoEmpresa", e},
                                                            {"pDataInicial", p.Compet()},
                                                            {"pDataFinal", p.Compet()}}))
        if (s.numero == 11) devido = Centavos(s["etqGDep"]);
      EXPECT_EQ(devido, debitos) << "krolORResRecolFGTSFunc";
    }
  }
}

// Every period that withheld INSS, whatever its kind (the monthly payroll,
// the terminations, a vacation paid apart, the 13th salary), has tax rows
// holding that INSS (a monthly payroll's with the INSS its month's vacation
// receipts withheld, its silent line 07.01.03) and the employer's
// contributions computed on them; the
// GPS of each competence and kind (2 for the 13th salary's periods) collects
// the rows of its periods.
TEST_F(Reconciliacao, EveryPeriodThatWithheldINSSHasItsTaxRowsContributionsAndGPS) {
  auto periodos = Kutildb::ExecutarSQL(
      "SELECT P.CODIGOEMPRESA, P.CODIGOPERCALCULO, P.CODIGOTIPOCALC, "
      "(SELECT SUM(C.VALOREVENTO) FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
      "WHERE C.CODIGOEMPRESA = P.CODIGOEMPRESA AND C.CODIGOPERCALCULO = P.CODIGOPERCALCULO AND C.COMPLEMENTAR = 0 "
      "AND (E.TIPOEVENTONUM = 3 OR E.CODIGOESTRUT = '07.01.03') "
      "AND E.CODIGOESTRUT IN ('07.01.01', '07.01.02', '07.01.03', '98.02.04')) EVENTOS, "
      "(SELECT SUM(I.VALORINSS + I.VALORINSS13) FROM IMPOSTOCALCULO I WHERE I.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND I.CODIGOPERCALCULO = P.CODIGOPERCALCULO) SEGURADOS, "
      "(SELECT SUM(I.INSSPARTEEMP + I.INSSENTFINANC) FROM IMPOSTOCALCULO I WHERE I.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND I.CODIGOPERCALCULO = P.CODIGOPERCALCULO) EMPRESA, "
      "(SELECT SUM(I.INSSPARTESAT) FROM IMPOSTOCALCULO I WHERE I.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND I.CODIGOPERCALCULO = P.CODIGOPERCALCULO) RAT, "
      "(SELECT SUM(I.INSSPARTETERC) FROM IMPOSTOCALCULO I WHERE I.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND I.CODIGOPERCALCULO = P.CODIGOPERCALCULO) TERCEIROS, "
      "(SELECT SUM(CE.VALOR) FROM CALCULOENCARGOS CE WHERE CE.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND CE.CODIGOPERCALCULO = P.CODIGOPERCALCULO AND CE.CODIGOIMPOSTO = 1138) E1138, "
      "(SELECT SUM(CE.VALOR) FROM CALCULOENCARGOS CE WHERE CE.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND CE.CODIGOPERCALCULO = P.CODIGOPERCALCULO AND CE.CODIGOIMPOSTO = 1646) E1646, "
      "(SELECT SUM(CE.VALOR) FROM CALCULOENCARGOS CE WHERE CE.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND CE.CODIGOPERCALCULO = P.CODIGOPERCALCULO AND CE.CODIGOIMPOSTO NOT IN (1138, 1646)) ETERC "
      "FROM PERIODOCALCULO P WHERE P.CODIGOEMPRESA IN (1, 2) ORDER BY 1, 2",
      rtl::Variant());
  auto centavos = [&periodos](const char* campo) {
    return CentavosDe(periodos->FieldByName(campo));
  };
  std::map<int, int> tipos;  // calculation kind -> periods checked
  for (periodos->First(); !periodos->Eof(); periodos->Next()) {
    const long long eventos = centavos("EVENTOS");
    if (eventos == 0) continue;
    SCOPED_TRACE(std::to_string(periodos->Fields(0).AsInteger()) + "/" + std::to_string(periodos->Fields(1).AsInteger()));
    ++tipos[periodos->Fields(2).AsInteger()];
    EXPECT_EQ(centavos("SEGURADOS"), eventos) << "the tax rows against the INSS events";
    EXPECT_GT(centavos("EMPRESA"), 0) << "no employer's share";
    EXPECT_EQ(centavos("E1138"), centavos("EMPRESA")) << "CALCULOENCARGOS 1138";
    EXPECT_EQ(centavos("E1646"), centavos("RAT")) << "CALCULOENCARGOS 1646";
    EXPECT_EQ(centavos("ETERC"), centavos("TERCEIROS")) << "CALCULOENCARGOS third parties";
  }
  // The sample withholds INSS in terminations (4), a vacation (3) and a 13th
  // salary (21) besides its monthly payrolls.
  for (const int tipo : {1, 3, 4, 21}) EXPECT_GT(tipos[tipo], 0) << "no period of kind " << tipo;

  // Per company, competence and GPS kind: what the tax rows hold, and the
  // competence's own debits (forms 0 and 1: a debit of form 2 repeats the
  // sums of those it gathered).
  using Chave = std::tuple<int, std::string, int>;
  using Valores = std::vector<long long>;
  auto somas = [](const std::string& sql) {
    std::map<Chave, Valores> out;
    auto ds = Kutildb::ExecutarSQL(sql, rtl::Variant());
    for (ds->First(); !ds->Eof(); ds->Next()) {
      Valores v;
      for (int k = 3; k < ds->FieldCount(); ++k) v.push_back(CentavosDe(ds->Fields(k)));
      out[{ds->Fields(0).AsInteger(), ds->Fields(1).AsString(), ds->Fields(2).AsInteger()}] = v;
    }
    return out;
  };
  auto linhas = somas(
      "SELECT I.CODIGOEMPRESA, CAST(P.COMPET AS VARCHAR(10)), CASE WHEN P.CODIGOTIPOCALC IN (21, 23) THEN 2 ELSE 1 END, "
      "SUM(I.VALORINSS + I.VALORINSS13), SUM(I.INSSPARTEEMP + I.INSSENTFINANC + I.INSSPARTESAT), SUM(I.INSSPARTETERC), "
      "SUM(I.SALFAMILIA + I.DEDUCAO) FROM IMPOSTOCALCULO I JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = I.CODIGOEMPRESA "
      "AND P.CODIGOPERCALCULO = I.CODIGOPERCALCULO WHERE I.CODIGOEMPRESA IN (1, 2) AND I.CODIGOESTAB IS NOT NULL "
      "GROUP BY 1, 2, 3");
  const auto debitos = somas(
      "SELECT D.CODIGOEMPRESA, CAST(D.DATALCTOCTR AS VARCHAR(10)), D.TIPOGPS, SUM(D.VALORSEGURADO), "
      "SUM(D.VALOREMPRESA), SUM(D.VALORTERCEIRO), SUM(D.VALORDEDUCAO) FROM DEBITOGPS D "
      "WHERE D.CODIGOEMPRESA IN (1, 2) AND D.FORMADEBITO IN (0, 1) GROUP BY 1, 2, 3");
  // ... and the competence's self-employed payments on its normal GPS.
  for (const auto& [chave, a] : Autonomos()) {
    if (chave.first != 1 && chave.first != 2) continue;
    auto& v = linhas[{chave.first, chave.second, 1}];
    v.resize(4);
    v[0] += a.segurados;
    v[1] += a.empresa;
    v[2] += a.terceiros;
  }
  EXPECT_EQ(debitos, linhas) << "DEBITOGPS against the tax rows and the self-employed payments {employees, employer + "
                                "RAT, third parties, allowances}";
  EXPECT_TRUE(debitos.count({1, "2024-12-01", 2})) << "no GPS of the 13th salary";
}

// The register's GPS of every period it prints the classic way, whatever the
// period's kind (the monthly payroll, a termination, a vacation paid apart,
// the 13th salary, the differences), is the period's tax rows: the
// employees' INSS (the 13th salary's included), the employer's share with
// RAT and the third parties, less the family and maternity allowances the
// rows paid, which the GPS debits deduct too. The household employer
// (company 3) pays its GPS table's 8 % and 0,8 %, not the register's rates.
TEST_F(Reconciliacao, TheRegistersGPSOfEveryPeriodIsItsTaxRows) {
  auto periodos = Kutildb::ExecutarSQL(
      "SELECT P.CODIGOEMPRESA, P.CODIGOPERCALCULO, P.CODIGOTIPOCALC FROM PERIODOCALCULO P "
      "WHERE P.CODIGOEMPRESA IN (1, 2, 3) AND EXISTS (SELECT 1 FROM IMPOSTOCALCULO I WHERE "
      "I.CODIGOEMPRESA = P.CODIGOEMPRESA AND I.CODIGOPERCALCULO = P.CODIGOPERCALCULO AND I.VALORINSS + I.VALORINSS13 > 0) "
      "AND NOT EXISTS (SELECT 1 FROM ESOCIALCFG C WHERE C.CODIGOEMPRESA = P.CODIGOEMPRESA AND C.CALCULOPATRONAL = 1 "
      "AND C.DATAINICIAL <= P.COMPET) ORDER BY 1, 2",
      rtl::Variant());
  std::map<int, int> tipos;  // calculation kind -> periods checked
  std::set<int> empresas;
  long long deducoes = 0;
  for (periodos->First(); !periodos->Eof(); periodos->Next()) {
    Periodo p;
    p.empresa = periodos->Fields(0).AsInteger();
    p.codigo = periodos->Fields(1).AsInteger();
    SCOPED_TRACE(p.Nome());
    ++tipos[periodos->Fields(2).AsInteger()];
    empresas.insert(p.empresa);
    const auto doc = Registro(p);
    const INSS guardado = InssGuardado(p);
    EXPECT_EQ(InssDoRegistro(doc, false), guardado) << "the register's GPS against IMPOSTOCALCULO";
    long long deducao = -1;
    for (const auto& s : doc)
      if (s.numero == 24) deducao = Centavos(s["rol(462)"]);
    const long long guardada = Guardado(SomaImposto("I.SALFAMILIA + I.DEDUCAO"), p);
    EXPECT_EQ(deducao, guardada) << "the register's GPS deductions";
    // The company's INSS summary (the last) closes on the same GPS, its
    // establishments' each rounded as collected.
    long long saldo = -1;
    for (const auto& s : doc)
      if (s.numero == 22) saldo = Centavos(s["rol(182)+rol(276)+rol(274)+rol(296)-rol(277)-rol(468)"]);
    EXPECT_EQ(saldo, guardado.segurados + guardado.empresa + guardado.rat + guardado.terceiros - guardada)
        << "the register's INSS summary";
    deducoes += guardada;
  }
  for (const int tipo : {1, 3, 4, 21}) EXPECT_GT(tipos[tipo], 0) << "no period of kind " << tipo;
  EXPECT_TRUE(empresas.count(3)) << "the household employer's periods";
  EXPECT_GT(deducoes, 0) << "no period of the sample deducts an allowance";
}

// The register's bases of every period are the period's tax rows, whatever
// its kind: a vacation paid apart and the 13th salary keep their IRRF base
// and their FGTS on silent lines of their own, and the register prints them
// in its columns as it prints the monthly payroll's (the FGTS of a
// termination is its GRFC's, outside the tax rows, so those periods are left
// out). The INSS bases are the rows' too, and a vacation period's (kind 3,
// its INSS withheld under the month's structure) print under "Férias".
TEST_F(Reconciliacao, TheRegistersFGTSIRRFAndINSSBasesOfEveryPeriodAreItsTaxRows) {
  auto periodos = Kutildb::ExecutarSQL(
      "SELECT P.CODIGOEMPRESA, P.CODIGOPERCALCULO, P.CODIGOTIPOCALC FROM PERIODOCALCULO P "
      "WHERE P.CODIGOEMPRESA IN (1, 2, 3) AND P.CODIGOTIPOCALC <> 4 AND EXISTS (SELECT 1 FROM IMPOSTOCALCULO I WHERE "
      "I.CODIGOEMPRESA = P.CODIGOEMPRESA AND I.CODIGOPERCALCULO = P.CODIGOPERCALCULO) ORDER BY 1, 2",
      rtl::Variant());
  std::map<int, int> tipos;  // calculation kind -> periods checked
  for (periodos->First(); !periodos->Eof(); periodos->Next()) {
    Periodo p;
    p.empresa = periodos->Fields(0).AsInteger();
    p.codigo = periodos->Fields(1).AsInteger();
    SCOPED_TRACE(p.Nome());
    const int tipo = periodos->Fields(2).AsInteger();
    ++tipos[tipo];
    // The last block of bases is the company's.
    long long baseFgts = -1, fgts = -1, baseIrrf = -1, baseInss = -1, baseInssEmp = -1;
    long long inssNormal = -1, inssEmpNormal = -1;
    for (const auto& s : Registro(p)) {
      if (s.numero != 16) continue;
      const std::string linha = rtl::Trim(s["etiBsTitulo"]);
      const long long colunas = Centavos(s["etiBsNormal"]) + Centavos(s["etiBs13"]) + Centavos(s["etiBsFerias"]);
      if (linha == "IRRF") baseIrrf = colunas + Centavos(s["etiBsLucro"]);
      if (linha == "INSS") baseInss = colunas, inssNormal = Centavos(s["etiBsNormal"]);
      if (linha == "INSS Empresa") baseInssEmp = colunas, inssEmpNormal = Centavos(s["etiBsNormal"]);
      if (rtl::Trim(s["etiBsImpostoTitulo"]) == "FGTS GFIP") {
        baseFgts = Centavos(s["etiBsFGTS_PIS"]);
        fgts = Centavos(s["etiValorFGTS_PIS"]);
      }
    }
    EXPECT_EQ(baseFgts, Guardado(SomaImposto("I.BASEFGTSNORM + I.BASEFGTS13"), p)) << "FGTS GFIP base";
    EXPECT_EQ(fgts, Guardado(SomaImposto("I.VALORFGTSNORM + I.VALORFGTS13"), p)) << "FGTS GFIP";
    EXPECT_EQ(baseIrrf, Guardado(SomaImposto("I.BASEIRRF"), p)) << "IRRF bases";
    EXPECT_EQ(baseInss, Guardado(SomaImposto("I.BASEINSSFUNC + I.BASEINSS13FUNC"), p)) << "INSS bases";
    EXPECT_EQ(baseInssEmp, Guardado(SomaImposto("I.BASEINSSEMP + I.BASEINSS13EMP"), p)) << "employer's INSS bases";
    if (tipo == 3) {
      EXPECT_EQ(inssNormal, 0) << "a vacation period's INSS base under Normal";
      EXPECT_EQ(inssEmpNormal, 0) << "a vacation period's employer's INSS base under Normal";
    }
  }
  for (const int tipo : {1, 3, 21}) EXPECT_GT(tipos[tipo], 0) << "no period of kind " << tipo;
}

// The register's summaries of one total print one payroll: the totals of the
// summary by contract type and of the summary by situation agree in
// provents, discounts and net, for every period of both companies (the 13th
// salary's, the terminations', the advance's and the vacation's included).
TEST_F(Reconciliacao, TheRegistersSummariesByContractTypeAndBySituationAgree) {
  auto periodos = Kutildb::ExecutarSQL(
      "SELECT P.CODIGOEMPRESA, P.CODIGOPERCALCULO FROM PERIODOCALCULO P WHERE P.CODIGOEMPRESA IN (1, 2) "
      "AND P.CODIGOTIPOCALC <> 9 ORDER BY 1, 2",
      rtl::Variant());
  int comparados = 0;
  for (periodos->First(); !periodos->Eof(); periodos->Next()) {
    Periodo p;
    p.empresa = periodos->Fields(0).AsInteger();
    p.codigo = periodos->Fields(1).AsInteger();
    SCOPED_TRACE(p.Nome());
    // Each level prints the contract types' totals, then the situations'.
    std::vector<Secao> totais;
    for (const auto& s : Registro(p))
      if (s.numero == 23 && rtl::Trim(s["etiResumoDescr"]) == "Totais") totais.push_back(s);
    ASSERT_EQ(totais.size() % 2, 0u);
    for (size_t i = 0; i + 1 < totais.size(); i += 2) {
      const Secao& tipo = totais[i];
      const Secao& situacao = totais[i + 1];
      EXPECT_EQ(Centavos(situacao["etiResumoProventos"]), Centavos(tipo["etiResumoProventos"])) << "provents";
      EXPECT_EQ(Centavos(situacao["etiResumoDescontos"]), Centavos(tipo["etiResumoDescontos"])) << "discounts";
      EXPECT_EQ(Centavos(situacao["etiResumoBaseGRRF"]), Centavos(tipo["etiResumoLiquido"])) << "net";
      ++comparados;
    }
  }
  EXPECT_GT(comparados, 20);
}

// The 13th salary of 2024 (company 1, period 202410) has its own GPS per
// establishment, due on 20/12/2024: the domestic employee's 1.800,00 in
// establishment 2 (the employee's 9 % less 21,18 = 140,82; the employer's
// 20 % and RAT 2 % x FAP 1, 396,00; third parties 5,8 %, 104,40) and
// contract 6's 3.385,45 in establishment 1 (12 % less 101,18 = 305,07;
// 677,09 + 67,71 = 744,80; 196,36).
TEST_F(Reconciliacao, TheThirteenthSalarysGPSFollowsTheRule) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT CODIGOESTAB, VALORSEGURADO, VALOREMPRESA, VALORTERCEIRO, DATAVENCIMENTO FROM DEBITOGPS "
      "WHERE CODIGOEMPRESA = 1 AND TIPOGPS = 2 AND DATALCTOCTR = DATE '2024-12-01' ORDER BY CODIGOESTAB",
      rtl::Variant());
  std::vector<std::vector<long long>> guias;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    guias.push_back({ds->Fields(0).AsInteger(), CentavosDe(ds->Fields(1)), CentavosDe(ds->Fields(2)),
                     CentavosDe(ds->Fields(3))});
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy", ds->Fields(4).AsDateTime()), "20/12/2024");
  }
  EXPECT_EQ(guias, (std::vector<std::vector<long long>>{{1, 30507, 74480, 19636}, {2, 14082, 39600, 10440}}));
}

// Company 2 is under payroll-tax relief in every month it calculates and in
// every month it pays a self-employed worker: the month has revenue with a
// substituted part, its employer's share runs at 20 % times the factor
// 1 - substituted / total (the sample's 30 % substituted: 0,7, 14 %), and
// the share the calculation stored for a self-employed payment (service
// 9062) is that rate on the payment's GPS base (9066), its gross amount.
TEST_F(Reconciliacao, ReliefHoldsForEveryChargeOfCompany2) {
  auto periodos = Kutildb::ExecutarSQL(
      "SELECT DISTINCT P.CODIGOPERCALCULO, CE.FATOR, CE.ALIQUOTA, "
      "(SELECT 1 - CAST(R.RECEITASUBSTITUIDA AS DOUBLE PRECISION) / R.RECEITATOTAL FROM RECEITAEMPRESA R "
      "WHERE R.CODIGOEMPRESA = P.CODIGOEMPRESA AND R.COMPET = P.COMPET AND R.RECEITASUBSTITUIDA > 0) "
      "FROM PERIODOCALCULO P JOIN CALCULOENCARGOS CE ON CE.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND CE.CODIGOPERCALCULO = P.CODIGOPERCALCULO AND CE.CODIGOIMPOSTO = 1138 "
      "WHERE P.CODIGOEMPRESA = 2",
      rtl::Variant());
  int meses = 0;
  for (periodos->First(); !periodos->Eof(); periodos->Next(), ++meses) {
    SCOPED_TRACE(periodos->Fields(0).AsInteger());
    ASSERT_FALSE(periodos->Fields(3).IsNull()) << "a month without substituted revenue";
    EXPECT_NEAR(periodos->Fields(1).AsFloat(), periodos->Fields(3).AsFloat(), 0.00005);
    EXPECT_NEAR(periodos->Fields(2).AsFloat(), 20 * periodos->Fields(1).AsFloat(), 0.0001);
    EXPECT_NEAR(periodos->Fields(1).AsFloat(), 0.7, 0.00005);
  }
  EXPECT_GE(meses, 4);

  auto pagamentos = Kutildb::ExecutarSQL(
      "SELECT TP.CODIGOTERC, TP.COMPET, "
      "(SELECT SUM(S.VALOR) FROM TERCEIROPGTOSERVICO S JOIN SERVICOTERC ST ON ST.CODIGOSERVICO = S.CODIGOSERVICO "
      "WHERE S.CODIGOEMPRESA = TP.CODIGOEMPRESA AND S.CODIGOTERC = TP.CODIGOTERC AND S.COMPET = TP.COMPET AND S.SEQ = TP.SEQ "
      "AND (S.CODIGOSERVICO BETWEEN 9000 AND 9013 OR (S.CODIGOSERVICO >= 13000 AND ST.TIPOEVENTO = 1))) BRUTO, "
      "(SELECT SUM(S.VALOR) FROM TERCEIROPGTOSERVICO S WHERE S.CODIGOEMPRESA = TP.CODIGOEMPRESA AND S.CODIGOTERC = TP.CODIGOTERC "
      "AND S.COMPET = TP.COMPET AND S.SEQ = TP.SEQ AND S.CODIGOSERVICO = 9066) BASE, "
      "(SELECT SUM(S.VALOR) FROM TERCEIROPGTOSERVICO S WHERE S.CODIGOEMPRESA = TP.CODIGOEMPRESA AND S.CODIGOTERC = TP.CODIGOTERC "
      "AND S.COMPET = TP.COMPET AND S.SEQ = TP.SEQ AND S.CODIGOSERVICO = 9062) PARTE, "
      "(SELECT 1 - CAST(R.RECEITASUBSTITUIDA AS DOUBLE PRECISION) / R.RECEITATOTAL FROM RECEITAEMPRESA R "
      "WHERE R.CODIGOEMPRESA = TP.CODIGOEMPRESA AND R.COMPET = TP.COMPET AND R.RECEITASUBSTITUIDA > 0) FATOR "
      "FROM TERCEIROPGTO TP WHERE TP.CODIGOEMPRESA = 2",
      rtl::Variant());
  int n = 0;
  for (pagamentos->First(); !pagamentos->Eof(); pagamentos->Next(), ++n) {
    SCOPED_TRACE("autônomo " + std::to_string(pagamentos->Fields(0).AsInteger()) + " " +
                 rtl::FormatDateTime("mm/yyyy", pagamentos->Fields(1).AsDateTime()));
    ASSERT_FALSE(pagamentos->FieldByName("FATOR").IsNull()) << "a month without substituted revenue";
    const long long bruto = CentavosDe(pagamentos->FieldByName("BRUTO"));
    EXPECT_GT(bruto, 0);
    EXPECT_EQ(CentavosDe(pagamentos->FieldByName("BASE")), bruto) << "9066";
    EXPECT_EQ(CentavosDe(pagamentos->FieldByName("PARTE")),
              std::llround(bruto * 0.2 * pagamentos->FieldByName("FATOR").AsFloat()))
        << "9062";
  }
  EXPECT_GT(n, 0);
}

// The income tax listing of a year's payments is the IRRF the year's
// payments withheld, whatever paid them: the monthly payrolls (January's,
// paid in February, in), the differences paid with them, the terminations
// (1/26's of February in its own period), the vacation and the 13th salary;
// December 2023's payroll, paid on 05/01/2024, is of 2024 too.
TEST_F(Reconciliacao, TheIncomeTaxListingOfAYearIsTheIRRFItsPaymentsWithheld) {
  const long long retido = Consulta(
      "SELECT SUM(C.VALOREVENTO) FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
      "JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO "
      "LEFT JOIN FUNCPERCALCULO F ON F.CODIGOEMPRESA = C.CODIGOEMPRESA AND F.CODIGOPERCALCULO = C.CODIGOPERCALCULO "
      "AND F.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR WHERE C.CODIGOEMPRESA = 1 AND C.COMPLEMENTAR = 0 "
      "AND E.TIPOEVENTONUM = 3 AND E.CODIGOESTRUT IN ('07.02.01', '07.02.02', '98.03.04') "
      "AND COALESCE(F.DATAPGTOFOLHA, P.DATAPGTO) BETWEEN DATE '2024-01-01' AND DATE '2024-12-31'",
      rtl::Variant());
  long long listagem = -1;
  for (const auto& s : Rodar("krolORRelacaoIRRFFunc", {{"pCodigoEmpresa", "1"},
                                                      {"pDataInicial", "01/01/2024"},
                                                      {"pDataFinal", "31/12/2024"}}))
    if (s.numero == 8 && rtl::Trim(s["etiNome"]) == "Total Empresa") listagem = Centavos(s["etiValor"]);
  EXPECT_GT(retido, 0);
  EXPECT_EQ(listagem, retido) << "krolORRelacaoIRRFFunc against the IRRF events of the year's payments";
  // Every period that withheld IRRF has it in its tax rows.
  auto periodos = Kutildb::ExecutarSQL(
      "SELECT P.CODIGOEMPRESA, P.CODIGOPERCALCULO, "
      "(SELECT SUM(C.VALOREVENTO) FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
      "WHERE C.CODIGOEMPRESA = P.CODIGOEMPRESA AND C.CODIGOPERCALCULO = P.CODIGOPERCALCULO AND C.COMPLEMENTAR = 0 "
      "AND E.TIPOEVENTONUM = 3 AND E.CODIGOESTRUT IN ('07.02.01', '07.02.02', '98.03.04')), "
      "(SELECT SUM(I.VALORIRRF) FROM IMPOSTOCALCULO I WHERE I.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND I.CODIGOPERCALCULO = P.CODIGOPERCALCULO) FROM PERIODOCALCULO P WHERE P.CODIGOEMPRESA IN (1, 2)",
      rtl::Variant());
  for (periodos->First(); !periodos->Eof(); periodos->Next())
    EXPECT_EQ(CentavosDe(periodos->Fields(3)), CentavosDe(periodos->Fields(2)))
        << periodos->Fields(0).AsInteger() << "/" << periodos->Fields(1).AsInteger() << ": IRRF of the tax rows";
  // 1/26's termination, paid on 26/02/2024, in the February terminations'
  // period: 143,34.
  EXPECT_EQ(Consulta("SELECT SUM(VALORIRRF) FROM IMPOSTOCALCULO WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 26 "
                     "AND CODIGOPERCALCULO = 202475",
                     rtl::Variant()),
            14334);
}

// The register's DCTFWeb statement of a company that computes the eSocial
// way is its GPS: the debits of the month (the insured's INSS, 1082 and
// 1099, the employer's, RAT and the third parties) add up to what the GPS
// debits of the competence collect, the self-employed payments' included,
// before the allowances they deduct.
TEST_F(Reconciliacao, TheRegistersDCTFWebStatementIsTheCompetencesGPS) {
  int vistos = 0;
  for (const auto& p : PeriodosMensais()) {
    if (!p.eSocial || p.compet < rtl::EncodeDate(2024, 1, 1)) continue;
    SCOPED_TRACE(p.Nome());
    ++vistos;
    long long dctf = -1, segurados = -1;
    for (const auto& s : Registro(p)) {
      if (s.numero != 42) continue;
      if (s["etiDctfR0"].rfind("Total EMPRESA:", 0) == 0) dctf = Centavos(s["etiDctfR4"]);
      if (rtl::Trim(s["etiDctfR1"] + s["etiDctfR2"]) == "Total CP SEGURADOS") segurados = Centavos(s["etiDctfR4"]);
    }
    const long long gps = GuardadoCompet(
        "SELECT SUM(VALORSEGURADO + VALOREMPRESA + VALORTERCEIRO) FROM DEBITOGPS WHERE CODIGOEMPRESA = :e "
        "AND DATALCTOCTR = :c AND TIPOGPS = 1 AND FORMADEBITO IN (0, 1)",
        p);
    EXPECT_EQ(dctf, gps) << "the register's DCTFWeb statement against DEBITOGPS";
    EXPECT_EQ(segurados, GuardadoCompet("SELECT SUM(VALORSEGURADO) FROM DEBITOGPS WHERE CODIGOEMPRESA = :e "
                                        "AND DATALCTOCTR = :c AND TIPOGPS = 1 AND FORMADEBITO IN (0, 1)",
                                        p))
        << "the insured's INSS";
  }
  EXPECT_EQ(vistos, 3) << "company 2's January to March 2024";
}

// The INSS statement by employee and competence is the competence's tax
// rows, whatever period holds them: per contract, the INSS base and the
// INSS of every period of the competence but the 13th salary's (a vacation
// period's and a receipt's part in the monthly payroll's row included:
// 1/8's March 526,20 + the April days 241,81 of his vacation period, 1/6's
// February 333,80 with her receipt's 60,27), and the fixed salary and the
// overtime the rows hold.
TEST_F(Reconciliacao, TheINSSStatementByCompetenceIsTheCompetencesTaxRows) {
  struct Caso {
    int empresa;
    const char* de;
    const char* ate;
  };
  int vistos = 0;
  for (const Caso& c : {Caso{1, "01/02/2024", "01/03/2024"}, Caso{2, "01/01/2024", "01/01/2024"}}) {
    SCOPED_TRACE(c.empresa);
    std::map<std::pair<int, std::string>, std::vector<long long>> listagem, linhas;
    for (const auto& s : Rodar("krolORINSSFuncCompet", {{"pCodigoEmpresa", std::to_string(c.empresa)},
                                                       {"pCompetInicial", c.de},
                                                       {"pCompetFinal", c.ate}}))
      if (s.numero == 11 && !rtl::Trim(s["etqFunc"]).empty())
        listagem[{rtl::StrToIntDef(rtl::Trim(s["etqFunc"]), 0), rtl::Trim(s["etqCompet"])}] = {
            Centavos(s["etqY8"]), Centavos(s["etqY9"]), Centavos(s["etqY1"]), Centavos(s["etqY5"])};
    auto ds = Kutildb::ExecutarSQL(
        "SELECT I.CODIGOFUNCCONTR, LPAD(EXTRACT(MONTH FROM P.COMPET), 2, '0') || '/' || EXTRACT(YEAR FROM P.COMPET), "
        "SUM(I.BASEINSSFUNC), SUM(I.VALORINSS), SUM(I.SALINSSFIXO), SUM(I.SALINSSHORAEXTRA) FROM IMPOSTOCALCULO I "
        "JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = I.CODIGOEMPRESA AND P.CODIGOPERCALCULO = I.CODIGOPERCALCULO "
        "WHERE I.CODIGOEMPRESA = :e AND P.COMPET BETWEEN :de AND :ate AND P.CODIGOTIPOCALC NOT IN (21, 23) "
        "GROUP BY 1, 2 HAVING SUM(I.BASEINSSFUNC) <> 0",
        rtl::VarArrayOf({c.empresa, rtl::Variant(rtl::StrToDate(c.de)), rtl::Variant(rtl::StrToDate(c.ate))}));
    for (ds->First(); !ds->Eof(); ds->Next())
      linhas[{ds->Fields(0).AsInteger(), ds->Fields(1).AsString()}] = {CentavosDe(ds->Fields(2)), CentavosDe(ds->Fields(3)),
                                                                       CentavosDe(ds->Fields(4)), CentavosDe(ds->Fields(5))};
    for (const auto& [k, v] : linhas) {
      ++vistos;
      ASSERT_TRUE(listagem.count(k)) << k.first << " " << k.second << " missing from the statement";
      EXPECT_EQ(listagem.at(k), v) << k.first << " " << k.second << " {base, INSS, fixed salary, overtime}";
    }
    if (c.empresa == 1) {
      EXPECT_EQ(linhas.at({8, "03/2024"})[1], 52620 + 24181);
      EXPECT_EQ(linhas.at({6, "02/2024"})[1], 33380);
    }
  }
  EXPECT_GT(vistos, 40);
}

// The union contributions are one figure: the register's union deduction of
// a period (its company summary's event 130), the union guides' listing of
// the period and its stored rows; the listing by union prints every guide
// row of a company.
TEST_F(Reconciliacao, UnionContributionsAgreeAcrossTheRegisterTheGuidesAndTheStoredRows) {
  for (const int empresa : {1, 2}) {
    SCOPED_TRACE(empresa);
    Periodo p;
    p.empresa = empresa;
    p.codigo = 202404;
    long long registro = -1;
    for (const auto& s : Registro(p))
      if (s.numero == 13)
        for (const char* n : {"1", "2"})
          if (rtl::Trim(s[std::string("etiEv") + n]) == "130") registro = Centavos(s[std::string("etiValorEv") + n]);
    long long guias = -1;
    for (const auto& s : Rodar("krolORRelacaoGRCS", {{"pCodigoEmpresa", p.Empresa()}, {"pCodigoPerCalculo", "202404"}}))
      if (s.numero == 9 && s["etqR0"].rfind("Total da Empresa", 0) == 0) guias = DepoisDe(s["etqR1"], ' ');
    const long long guardado =
        Guardado("SELECT SUM(VALORCONTRIB) FROM GRCS WHERE CODIGOEMPRESA = :e AND CODIGOPERCALCULO = :p", p);
    EXPECT_GT(guardado, 0);
    EXPECT_EQ(registro, guardado) << "the register's union contribution against GRCS";
    EXPECT_EQ(guias, guardado) << "krolORRelacaoGRCS against GRCS";
  }
  std::map<int, long long> porSindicato;
  for (const auto& s : Rodar("krolORRelacaoSind", {}))
    if (s.numero == 9 && s["etqR0"].rfind("Total da Empresa: ", 0) == 0)
      porSindicato[rtl::StrToIntDef(s["etqR0"].substr(18, s["etqR0"].find(' ', 18) - 18), 0)] = DepoisDe(s["etqR1"], ' ');
  for (const int empresa : {1, 2})
    EXPECT_EQ(porSindicato[empresa], Consulta("SELECT SUM(VALORCONTRIB) FROM GRCS WHERE CODIGOEMPRESA = :e",
                                              rtl::VarArrayOf({empresa})))
        << "krolORRelacaoSind, company " << empresa;
}

// The SEFIP of a competence declares every worker of its FGTS, those
// dismissed in the month among them (their pay of the month with their
// termination's): January's 1/5 and 1/25, March's 1/13.
TEST_F(Reconciliacao, TheSEFIPDeclaresTheWorkersDismissedInTheMonth) {
  struct Caso {
    const char* compet;
    std::vector<int> demitidos;
  };
  for (const Caso& c : {Caso{"01/01/2024", {5, 25}}, Caso{"01/03/2024", {13}}}) {
    SCOPED_TRACE(c.compet);
    std::map<std::string, long long> sefip;
    for (const auto& s : Rodar("krolORSefip", {{"pCodigoEmpresa", "1"}, {"pCompet", c.compet}}))
      if (s.numero == 8) sefip[rtl::Trim(s["etqNome"])] = Centavos(s["etqRemuneracao"]);
    for (const int contrato : c.demitidos) {
      auto ds = Kutildb::ExecutarSQL(
          "SELECT F.NOMEFUNC, (SELECT SUM(I.BASEINSSEMP) FROM IMPOSTOCALCULO I JOIN PERIODOCALCULO P ON "
          "P.CODIGOEMPRESA = I.CODIGOEMPRESA AND P.CODIGOPERCALCULO = I.CODIGOPERCALCULO WHERE I.CODIGOEMPRESA = 1 "
          "AND I.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR AND P.COMPET = :c AND P.CODIGOTIPOCALC NOT IN (21, 23)) "
          "FROM FUNCCONTRATO F WHERE F.CODIGOEMPRESA = 1 AND F.CODIGOFUNCCONTR = :f",
          rtl::VarArrayOf({rtl::Variant(rtl::StrToDate(c.compet)), contrato}));
      const std::string nome = rtl::Trim(ds->Fields(0).AsString());
      ASSERT_TRUE(sefip.count(nome)) << contrato << " " << nome << " not declared";
      EXPECT_GT(CentavosDe(ds->Fields(1)), 0) << contrato;
      EXPECT_EQ(sefip.at(nome), CentavosDe(ds->Fields(1))) << contrato << ": the competence's INSS base";
    }
  }
}

// The RAIS of 2023 declares each month's pay: every link's monthly
// remuneration the RAIS listing prints is what the month's payroll paid it,
// its provents (kinds 1, 2 and 5) but the family allowance. Months that also
// pay a vacation receipt starting in them or a termination are left to the
// rules test of the RAIS (their pay is the payroll's and the receipt's).
TEST_F(Reconciliacao, TheRAISDeclaresTheMonthsPay) {
  static const char* const kMeses[] = {"etiVinc4_0", "etiVinc4_1", "etiVinc4_2", "etiVinc4_3",
                                       "etiVinc4_4", "etiVinc4_5", "etiVinc5_0", "etiVinc5_1",
                                       "etiVinc5_2", "etiVinc5_3", "etiVinc5_4", "etiVinc5_5"};
  const auto secoes = Rodar("krolORRais", {{"pCodigoEmpresa", "1"}, {"pAnoBase", "31/12/2023"}});
  int comparados = 0;
  for (const auto& s : secoes) {
    if (s.numero != 9 || s["etiVinc0_1"].empty()) continue;
    const std::string nome = rtl::Trim(s["etiVinc0_1"]);
    auto contrato = Kutildb::ExecutarSQL("SELECT CODIGOFUNCCONTR FROM FUNCCONTRATO WHERE CODIGOEMPRESA = 1 AND NOMEFUNC = :n",
                                         rtl::VarArrayOf({nome}));
    ASSERT_FALSE(contrato->IsEmpty()) << nome;
    const int c = contrato->Fields(0).AsInteger();
    for (int m = 7; m <= 12; ++m) {
      SCOPED_TRACE(nome + " " + std::to_string(m) + "/2023");
      const rtl::Variant valores = rtl::VarArrayOf({c, rtl::EncodeDate(2023, m, 1)});
      const bool outros =
          Consulta("SELECT COUNT(*) FROM RECIBOFERIAS R WHERE R.CODIGOEMPRESA = 1 AND R.CODIGOFUNCCONTR = :c AND "
                   "R.DATAINICIALFERIAS BETWEEN :d AND DATEADD(-1 DAY TO DATEADD(1 MONTH TO :d))",
                   valores) +
              Consulta("SELECT COUNT(*) FROM RESCISAO R WHERE R.CODIGOEMPRESA = 1 AND R.CODIGOFUNCCONTR = :c AND "
                       "R.DATARESC BETWEEN :d AND DATEADD(-1 DAY TO DATEADD(1 MONTH TO :d))",
                       valores) >
          0;
      if (outros) continue;
      const long long folha = Consulta(
          "SELECT SUM(C.VALOREVENTO) FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO "
          "JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO "
          "WHERE C.CODIGOEMPRESA = 1 AND C.CODIGOFUNCCONTR = :c AND P.COMPET = :d AND P.CODIGOTIPOCALC = 1 "
          "AND C.CODIGOEVENTO < 5000 AND C.CODIGOEVENTO <> 110 AND E.TIPOEVENTONUM IN (1, 2, 5)",
          valores);
      EXPECT_EQ(DepoisDe(s[kMeses[m - 1]], ' '), folha);
      ++comparados;
    }
  }
  // Company 1's links of July to December, all but the months of receipts
  // and terminations.
  EXPECT_GT(comparados, 60);
}

}  // namespace
