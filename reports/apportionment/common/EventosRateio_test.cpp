// The apportioned registers' event rows built from the events query's rows
// as stored, with the sample's catalogue (events 5020 and 5021; 99999 is
// none of it).
#include "EventosRateio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDatabase.h"
#include "rtl/Variant.h"

namespace {

using rtl::Variant;

TEST(EventosRateio, SharesTakeTheCalculatedRowAndContractsWithoutSharesStayWhole) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  Db::TkClientDataSet ev;
  for (const char* c : {"Parte", "CodigoEmpresa", "CodigoFuncContr", "CodigoPerCalculo", "CodigoOutEmp",
                        "CodigoProfTipoAula", "CodigoEvento"})
    ev.FieldDefs().Add(c, Db::ftInteger);
  ev.FieldDefs().Add("CodigoCentroCusto", Db::ftLargeint);
  ev.FieldDefs().Add("ValorEvento", Db::ftFloat);
  ev.CreateDataSet();
  const Variant n = Variant::Null();
  // Parte, company, contract, period, other company, class type, event,
  // cost centre, value.
  const std::vector<std::vector<Variant>> linhas = {
      // Contract 1 without shares: whole events, the uncatalogued one left out.
      {0, 1, 1, 202404, n, n, 5021, n, 100.0},
      {0, 1, 1, 202404, n, n, 99999, n, 7.0},
      {0, 1, 1, 202404, n, n, 5020, n, 90.0},
      // Contract 2: two cost centres and a share without codes of 5021; the
      // share of 5020, never calculated, gives no row.
      {1, 1, 2, 202404, 920, n, 5021, 20LL, 200.0},
      {0, 1, 2, 202404, n, n, 5021, n, 300.0},
      {1, 1, 2, 202404, 920, n, 5021, 10LL, 60.0},
      {1, 1, 2, 202404, n, n, 5021, n, 40.0},
      {1, 1, 2, 202404, 920, n, 5020, 10LL, 5.0},
      // Contract 3: a share of an uncatalogued event still keeps its whole
      // events out.
      {0, 1, 3, 202404, n, n, 5021, n, 50.0},
      {1, 1, 3, 202404, 920, n, 99999, 10LL, 50.0},
      // Contract 4: 5021 calculated twice (a complementary calculation's
      // row, 30, beside the original, 70): its share prints once, against
      // the whole 70 + 30.
      {0, 1, 4, 202404, n, n, 5021, n, 70.0},
      {1, 1, 4, 202404, 920, n, 5021, 10LL, 25.0},
      {0, 1, 4, 202404, n, n, 5021, n, 30.0},
  };
  for (const auto& l : linhas) ev.AppendRecord(l);

  Rateio::TEventosRateio eventos;
  eventos.Montar(ev);
  auto texto = [&](int contrato) {
    std::string t;
    const auto [de, ate] = eventos.DoContrato(1, contrato, 202404);
    for (auto it = de; it != ate; ++it)
      t += std::to_string(it->OutEmp.value_or(-1)) + "/" + std::to_string(it->Centro.value_or(-1)) + " " +
           std::to_string(it->Evento) + " " + std::to_string(static_cast<int>(it->Valor)) + " " +
           std::to_string(static_cast<int>(it->ValorRateio)) + (it->Catalogo ? "" : " ?") + ";";
    return t;
  };
  EXPECT_EQ(texto(1), "-1/-1 5020 90 90;-1/-1 5021 100 100;");
  EXPECT_EQ(texto(2), "-1/-1 5021 300 40;920/10 5021 300 60;920/20 5021 300 200;");
  EXPECT_EQ(texto(3), "");
  EXPECT_EQ(texto(4), "920/10 5021 100 25;");
  const auto [de, ate] = eventos.DoContrato(1, 2, 202405);
  EXPECT_EQ(de, ate);
}

}  // namespace
