// The host services the reports reach through the platform: the progress
// frame of the host's data module, the office name, the web mode, the
// companies the user may see and the statement-conversion switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestDatabase.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "report/Krwbasedll.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"

namespace {

using Linhas = std::vector<std::string>;

// The least a report object needs here: it prints nothing, since the tests only use the data
// module it gives access to.
struct Relatorio : Krwbasedll::TkrwBaseDll {
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override {}
};

// There are no queries in the definition, and the progress tests that use it open no database.
krw::ReportDefinition Definicao() {
  krw::ReportDefinition def;
  def.Name = "servicos";
  return def;
}

// Both bars are recorded in the module's call list, but only a step of the total bar reaches the
// report's callback. Range 1..2 with two total steps gives (1, 2) and (2, 2); the partial step and
// the SetRange calls add nothing to it.
TEST(ProgressoHost, TotalBarDrivesTheReportAndEveryCallIsRecorded) {
  Krwclass::TkrwReport rep(Definicao());
  std::vector<std::pair<int, int>> vistos;
  rep.SetProgresso([&](int done, int total) {
    vistos.emplace_back(done, total);
    return false;
  });
  {
    // The inner block ends the report object's life before the last check, which has to ask the
    // module itself whether the frame is gone.
    Relatorio obj(&rep);
    auto& dm = obj.GetDMPower();
    // The module can be reached without any report object, so its list may already hold calls; it
    // is emptied to let the whole list be compared below.
    dm.LimparChamadasProgresso();
    EXPECT_EQ(dm.GetProgresso(), nullptr);
    dm.SetProgressoVisivel(1);
    auto* frame = dm.GetProgresso();
    ASSERT_NE(frame, nullptr);
    frame->Total().SetRange(1, 2);
    frame->Total().Step("Empresa: 1 Alfa");
    frame->Parcial().SetRange(1, 4);
    frame->Parcial().Step("Organograma: 01 Adm");
    frame->Total().Step("Empresa: 2 Beta");
    EXPECT_EQ(frame->Total().Texto(), "Empresa: 2 Beta");
    EXPECT_EQ(frame->Parcial().Posicao(), 1);
    dm.ProgressoDestruir();
    EXPECT_EQ(dm.GetProgresso(), nullptr);
    EXPECT_EQ(dm.ChamadasProgresso(),
              (Linhas{"Visivel: 1", "Total: 1..2", "Total: Empresa: 1 Alfa", "Parcial: 1..4",
                      "Parcial: Organograma: 01 Adm", "Total: Empresa: 2 Beta", "Destruir"}));
    EXPECT_EQ(vistos, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    // A frame left open goes with the report object that opened it.
    dm.SetProgressoVisivel(1);
  }
  EXPECT_EQ(Kdmpower_u::GetDMPower().GetProgresso(), nullptr);
}

// A nested run that takes the module over while the outer run's frame is
// open: once the outer report is gone, the frame's steps reach the nested
// report, never the freed one.
TEST(ProgressoHost, FrameStepsReachTheReportTheModuleServesNow) {
  // Held by pointer so that the outer report can be destroyed while the inner one, created later,
  // is still alive.
  auto externo = std::make_unique<Krwclass::TkrwReport>(Definicao());
  auto objExterno = std::make_unique<Relatorio>(externo.get());
  objExterno->GetDMPower().SetProgressoVisivel(1);
  auto* frame = objExterno->GetDMPower().GetProgresso();
  ASSERT_NE(frame, nullptr);

  Krwclass::TkrwReport interno(Definicao());
  std::vector<std::pair<int, int>> vistos;
  interno.SetProgresso([&](int done, int total) {
    vistos.emplace_back(done, total);
    return false;
  });
  Relatorio objInterno(&interno);
  // Called for its effect only: it makes the module serve objInterno. This must come before the
  // outer object is destroyed, so that the open frame survives it.
  objInterno.GetDMPower();
  // The report object goes first, because it was built on the raw pointer that externo owns.
  objExterno.reset();
  externo.reset();
  // The frame pointer was taken from the outer object but belongs to the module, so it is still
  // usable here. One step in the range 1..3 reaches the inner callback as (1, 3).
  frame->Total().SetRange(1, 3);
  frame->Total().Step("Empresa: 1 Alfa");
  EXPECT_EQ(vistos, (std::vector<std::pair<int, int>>{{1, 3}}));
  // The report that opened the frame is gone, so it is closed here and not left open in the shared
  // module.
  Kdmpower_u::GetDMPower().ProgressoDestruir();
}

TEST(ConfiguracaoHost, OfficeNameWebModeAndTheUsersCompanies) {
  auto& cfg = krw::ConfiguracoesHost();
  // A copy, not a reference: cfg is the host's shared configuration, and the last line of the test
  // puts these values back for the tests that follow.
  const auto anterior = cfg;
  cfg.PersoNome = "Escritório Central";
  EXPECT_EQ(Kdmpersonalizacao_u::kDMPersonalizacao().GetPersoNome(), "Escritório Central");
  const struct {
    bool web, http, esperado;
  } modos[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
  for (const auto& m : modos) {
    cfg.EhWeb = m.web;
    cfg.EhHttp = m.http;
    EXPECT_EQ(Kutil::EhWebOrHttp(), m.esperado) << m.web << m.http;
  }
  auto& conexao = Kdmconexao_u::kDMConexao();
  // An empty list means no restriction: the text is empty, and FilterInterval then adds no
  // condition at all, not one that matches nothing.
  cfg.EmpresasDireitoUsuario = {};
  EXPECT_EQ(conexao.PegarCodigoEmpresaDireitoUsuario(), "");
  EXPECT_EQ(Kutilinclusao::FilterInterval("C", conexao.PegarCodigoEmpresaDireitoUsuario(), 1, true), "");
  // The codes are joined with ";", the form FilterInterval reads as a selection. Its result starts
  // with " AND ", ready to follow an existing condition.
  cfg.EmpresasDireitoUsuario = {1, 30};
  EXPECT_EQ(conexao.PegarCodigoEmpresaDireitoUsuario(), "1;30");
  EXPECT_EQ(Kutilinclusao::FilterInterval("C", conexao.PegarCodigoEmpresaDireitoUsuario(), 1, true),
            " AND (C IN (1,30))");
  cfg = anterior;
}

// One escape sits inside another: EXTRACT gives day 20, -(20) + 1 is -19, and 20 March less 19
// days is 1 March. The result must be the same with the switch off and on.
TEST(ConversaoSQL, NestedEscapesRunWhateverTheSwitchHolds) {
  krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly);
  EXPECT_TRUE(Kutil::PodeOnSQLConverte);
  for (bool converte : {false, true}) {
    Kutil::PodeOnSQLConverte = converte;
    auto ds = Kutildb::ExecutarSQL(
        "SELECT {TIMESTAMPADD('DAY', (-(cast(({EXTRACT(DAY, D.DATAADM)}) as Integer)) + 1), (D.DATAADM))} "
        "INICIO "
        "FROM (SELECT CAST(:pData AS DATE) DATAADM FROM RDB$DATABASE) D",
        rtl::Variant(rtl::EncodeDate(2024, 3, 20)));
    // Only the date part is compared, so a time of day in the result does not matter.
    EXPECT_EQ(rtl::DateOf(ds->Fields(0).AsDateTime()), rtl::EncodeDate(2024, 3, 1)) << converte;
  }
  // The switch is global. The loop already ends on true, but setting it here keeps later tests
  // independent of the order of the cases.
  Kutil::PodeOnSQLConverte = true;
}

}  // namespace
