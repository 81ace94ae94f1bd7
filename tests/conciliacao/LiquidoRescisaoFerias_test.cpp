// Every termination and every vacation receipt of the sample pays one net:
// the stored 5020 is its rows' provents less their discounts, and each report
// that prints it (run through the host on the sample, read from the printed
// page) prints the same amount.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "Renderers.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"

namespace {

using krwtest::ParamValues;

// Kinds that add to the net (provents, advantages) and that take from it.
constexpr const char* kSomas =
    "SUM(CASE WHEN E.TIPOEVENTONUM IN (1, 2, 5) AND X.CODIGOEVENTO < 5000 THEN X.VALOREVENTO ELSE 0 END), "
    "SUM(CASE WHEN E.TIPOEVENTONUM IN (3, 6) AND X.CODIGOEVENTO < 5000 THEN X.VALOREVENTO ELSE 0 END), "
    "SUM(CASE WHEN X.CODIGOEVENTO = 5021 THEN X.VALOREVENTO ELSE 0 END), "
    "SUM(CASE WHEN X.CODIGOEVENTO = 5023 THEN X.VALOREVENTO ELSE 0 END), "
    "SUM(CASE WHEN X.CODIGOEVENTO = 5020 THEN X.VALOREVENTO ELSE 0 END), "
    "SUM(CASE WHEN X.CODIGOEVENTO = 5020 THEN 1 ELSE 0 END), ";

// A date column as the pages print it.
std::string Data(const std::string& coluna) {
  return "LPAD(EXTRACT(DAY FROM " + coluna + "), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM " + coluna +
         "), 2, '0') || '/' || EXTRACT(YEAR FROM " + coluna + ")";
}

long long Centavos(double v) { return static_cast<long long>(v * 100 + (v < 0 ? -0.5 : 0.5)); }

// A payment as stored: its rows' provents and discounts and its totals.
struct Armazenado {
  int empresa = 0, contrato = 0;
  std::string data;       // termination date or vacation start, dd/mm/yyyy
  std::string pagamento;  // payment date, dd/mm/yyyy
  long long proventos = 0, descontos = 0, t5021 = 0, t5023 = 0, liquido = 0;
  int linhas5020 = 0;
  std::string Nome() const { return std::to_string(empresa) + "/" + std::to_string(contrato) + " " + data; }
};

std::vector<Armazenado> Ler(const std::string& sql) {
  std::vector<Armazenado> out;
  auto ds = Kutildb::ExecutarSQL(sql);
  for (ds->First(); !ds->Eof(); ds->Next()) {
    Armazenado a;
    a.empresa = ds->Fields(0).AsInteger();
    a.contrato = ds->Fields(1).AsInteger();
    a.data = ds->Fields(2).AsString();
    a.proventos = Centavos(ds->Fields(3).AsFloat());
    a.descontos = Centavos(ds->Fields(4).AsFloat());
    a.t5021 = Centavos(ds->Fields(5).AsFloat());
    a.t5023 = Centavos(ds->Fields(6).AsFloat());
    a.liquido = Centavos(ds->Fields(7).AsFloat());
    a.linhas5020 = ds->Fields(8).AsInteger();
    a.pagamento = ds->Fields(9).AsString();
    out.push_back(a);
  }
  return out;
}

std::string Texto(const std::string& relatorio, const ParamValues& p) {
  const auto r = krwtest::RunReport(relatorio, std::string(), p);
  return krwhost::RenderText(r.Document);
}

// Every amount the page prints after `rotulo` (a regular expression ending
// where the amount starts).
std::vector<long long> Valores(const std::string& texto, const std::string& rotulo) {
  std::vector<long long> out;
  const std::regex re(rotulo + R"(\s*(-?[0-9.]+,[0-9]{2}))");
  for (std::sregex_iterator i(texto.begin(), texto.end(), re), fim; i != fim; ++i)
    out.push_back(krwtest::Centavos((*i)[1].str()));
  return out;
}

void RegraDosTotais(const Armazenado& a) {
  SCOPED_TRACE(a.Nome());
  EXPECT_EQ(a.linhas5020, 1);
  EXPECT_EQ(a.t5021, a.proventos);
  EXPECT_EQ(a.t5023, a.descontos);
  EXPECT_EQ(a.liquido, a.proventos - a.descontos);
}

class LiquidoConciliado : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(LiquidoConciliado, EachTerminationsNetIsOneAmountOnEveryDocument) {
  const auto rescisoes = Ler("SELECT R.CODIGOEMPRESA, R.CODIGOFUNCCONTR, " + Data("R.DATARESC") + ", " + kSomas +
                             Data("R.DATAPGTORESC") +
                             " FROM RESCISAO R LEFT JOIN RESCISAOEVENTO X ON X.CODIGOEMPRESA = R.CODIGOEMPRESA "
                             "AND X.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND X.COMPLEMENTAR = R.COMPLEMENTAR "
                             "LEFT JOIN EVENTO E ON E.CODIGOEVENTO = X.CODIGOEVENTO "
                             "GROUP BY R.CODIGOEMPRESA, R.CODIGOFUNCCONTR, R.COMPLEMENTAR, R.DATARESC, R.DATAPGTORESC "
                             "ORDER BY 1, 2");
  // The dismissals of January (1/5, 1/25, 2/2) and March (1/13), the
  // resignation 1/26 and the experience contract's end 1/100.
  ASSERT_GE(rescisoes.size(), 6u);
  // The net listing's rows per company over every date: contract, dates, net.
  std::map<std::pair<int, int>, std::vector<long long>> listagem;
  const std::regex linha(R"(^\s+([0-9]+) .* ([0-9]{2}/[0-9]{2}/[0-9]{4}) [0-9]{2}/[0-9]{2}/[0-9]{4}\s+([0-9.]+,[0-9]{2})$)");
  for (int empresa : {1, 2}) {
    const auto texto = Texto("krolORLiquidoRescisao", {{"pCodigoEmpresa", std::to_string(empresa)},
                                                       {"pDataInicial", "01/01/1900"},
                                                       {"pDataFinal", "31/12/2999"}});
    std::smatch m;
    std::string::size_type ini = 0;
    while (ini < texto.size()) {
      auto fim = texto.find('\n', ini);
      if (fim == std::string::npos) fim = texto.size();
      const std::string l = texto.substr(ini, fim - ini);
      if (std::regex_match(l, m, linha))
        listagem[{empresa, std::stoi(m[1].str())}].push_back(krwtest::Centavos(m[3].str()));
      ini = fim + 1;
    }
  }
  for (const auto& a : rescisoes) {
    SCOPED_TRACE(a.Nome());
    RegraDosTotais(a);
    const ParamValues sel{{"pCodigoEmpresa", std::to_string(a.empresa)},
                          {"pCodigoFuncContr", std::to_string(a.contrato)}};
    const std::vector<long long> um{a.liquido};
    EXPECT_EQ(Valores(Texto("krolORDemonstRescisao", sel), "Líquido:"), um) << "statement";
    EXPECT_EQ(Valores(Texto("krolORTermoResilicao", sel), "VALOR LÍQUIDO"), um) << "rescission form";
    EXPECT_EQ(Valores(Texto("krolORTermoHomologacao", sel), R"(quantia líquida de R\$)"), um) << "homologation";
    EXPECT_EQ(listagem[std::make_pair(a.empresa, a.contrato)], um) << "net listing";
  }
}

TEST_F(LiquidoConciliado, EachVacationReceiptsNetIsOneAmountOnEveryDocument) {
  // Every calculated receipt (one with event rows) of the vacation's own
  // sequence; a receipt of kind 3 (expired vacation a termination pays) is
  // an item of its termination, whose net holds it.
  const auto recibos = Ler("SELECT R.CODIGOEMPRESA, R.CODIGOFUNCCONTR, " + Data("R.DATAINICIALFERIAS") + ", " +
                           kSomas + Data("R.DATAPGTO") +
                           " FROM RECIBOFERIAS R JOIN FERIASEVENTO X ON X.CODIGOEMPRESA = R.CODIGOEMPRESA AND "
                           "X.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND X.DATAINICIAL = R.DATAINICIAL AND "
                           "X.SEQRECIBOFERIAS = R.SEQRECIBOFERIAS AND X.DATAINICIALFERIAS = R.DATAINICIALFERIAS "
                           "JOIN EVENTO E ON E.CODIGOEVENTO = X.CODIGOEVENTO WHERE R.SEQRECIBOFERIAS = 1 AND R.TIPORECIBO <> 3 "
                           "GROUP BY R.CODIGOEMPRESA, R.CODIGOFUNCCONTR, R.DATAINICIAL, R.DATAINICIALFERIAS, R.DATAPGTO "
                           "ORDER BY 1, 2, R.DATAINICIALFERIAS");
  ASSERT_GE(recibos.size(), 7u);
  // Receipts per company keyed by contract and payment date (a receipt
  // prints the enjoyment after bonus days taken first), listing rows by
  // contract and vacation start.
  using Chave = std::tuple<int, int, std::string>;
  std::map<Chave, std::vector<long long>> recibo, listagem;
  // A trainee's receipt is of recess.
  const std::regex empregado(R"(^(Empregado|Estagiário)\s*:\s*([0-9]+) )"),
      pagamento(R"(Pagamento:\s*([0-9/]{10}))"),
      liquido(R"(^\s*Líquido a receber:\s*([0-9.]+,[0-9]{2}))"),
      linha(R"(^\s+([0-9]+)  .* ([0-9]{2}/[0-9]{2}/[0-9]{4})\s+([0-9.]+,[0-9]{2})$)");
  auto linhas = [](const std::string& texto) {
    std::vector<std::string> out;
    std::string::size_type ini = 0;
    while (ini < texto.size()) {
      auto fim = texto.find('\n', ini);
      if (fim == std::string::npos) fim = texto.size();
      out.push_back(texto.substr(ini, fim - ini));
      ini = fim + 1;
    }
    return out;
  };
  for (int empresa : {1, 2, 3}) {
    const ParamValues sel{{"pCodigoEmpresa", std::to_string(empresa)}};
    int contrato = 0;
    std::string data;
    std::smatch m;
    for (const auto& l : linhas(Texto("krolORReciboFeriasGraf", sel))) {
      if (std::regex_search(l, m, empregado)) contrato = std::stoi(m[2].str());
      if (std::regex_search(l, m, pagamento)) data = m[1].str();
      if (std::regex_search(l, m, liquido))
        recibo[{empresa, contrato, data}].push_back(krwtest::Centavos(m[1].str()));
    }
    for (const auto& l : linhas(Texto("krolORLiquidoFerias", sel)))
      if (std::regex_match(l, m, linha))
        listagem[{empresa, std::stoi(m[1].str()), m[2].str()}].push_back(krwtest::Centavos(m[3].str()));
  }
  for (const auto& a : recibos) {
    SCOPED_TRACE(a.Nome());
    RegraDosTotais(a);
    const std::vector<long long> um{a.liquido};
    EXPECT_EQ((recibo[{a.empresa, a.contrato, a.pagamento}]), um) << "receipt";
    EXPECT_EQ((listagem[{a.empresa, a.contrato, a.data}]), um) << "net listing";
  }
}

}  // namespace
