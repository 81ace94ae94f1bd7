/*
 * Runs a trial salary adjustment inside a transaction, prints it and undoes it. ImprimirInterno
 * opens the transaction, Simular copies this report's parameters into the adjustment provider and
 * executes it, and Imprimir passes the same selection to a second report definition. The order is
 * fixed, because the listing reads rows that exist only between the adjustment and the rollback.
 * The provider, its interval table and the listing definition are created on first use and kept in
 * member pointers for later runs of the same object.
 */
#include "krolORSimulaSalario.h"

#include "db/DataSet.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"
#include "payroll/Kroldptabsalperc.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {
constexpr const char* kInstancia = "SimulZEN";

// The data-module classes that keep salary rows, refreshed after the rollback.
constexpr const char* kClassesSalario[] = {"TkrolDMFuncSalario", "TkrolDCFuncSalario",
                                           "TkrolDMFuncSalarioProf", "TkrolDCFuncSalarioProf"};
}  // namespace

void TkrolORSimulaSalario::Simular() {
  auto& params = GetParams();
  if (FDPTabSalPerc == nullptr) {
    FDPTabSalPerc = Kutilform::CriarDMComo<Kutilform::TkDMPowerParam>("TkrolDPTabSalPerc", kInstancia);
    if (FDPTabSalPerc == nullptr) throw rtl::Exception("TkrolDPTabSalPerc não é um provedor de parâmetros.");
    FDPTabSalPerc->Preparar();
    // The interval table is created under the provider's own name rather than kInstancia, so the
    // provider has to exist first.
    FDM =
        Kutilform::CriarDMComo<Kutilform::TkDMClientDataSet>("TkrolDMTabSalIntervalo", FDPTabSalPerc->Name());
    if (FDM == nullptr) throw rtl::Exception("TkrolDMTabSalIntervalo não é um módulo de tabela.");
  }
  auto& p = FDPTabSalPerc->GetParams();
  const auto texto = [&](const char* nome) { return params.GetValues(nome); };
  p.SetValues("Data", texto("pDataAlteracao"));
  p.SetValues("CodigoMotivo", "2");
  p.SetValues("TipoReajuste",
              std::to_string(
                  Krolauditoriasnativas::TkEnumTipo<Kroldptabsalperc::TkTipoReajusteEnum>::EnumToValue(1)));
  p.SetValues("Normativo", texto("pNormativo"));
  p.SetValues("Admitido", texto("pAdmMes"));
  p.SetValues("Demitido", texto("pDemMes"));
  for (const char* nome : {"AtuSal", "AtuCompl", "AtuAntec", "OndeAtu"}) p.SetValues(nome, "1");
  p.SetValues("Empresas", texto("pCodigoEmpresa"));
  p.SetValues("Funcs", texto("pCodigoFuncContr"));
  p.SetValues("Organs", texto("pClassifOrgan"));
  p.SetValues("Sinds", texto("pCodigoSind"));
  p.SetValues("TiposContrs", texto("pCodigoTipoContr"));
  p.SetValues("Estabs", texto("pCodigoEstab"));
  p.SetValues("Arredondar", texto("pArredondar"));

  // One interval covers every salary: every selected employee gets the same
  // percentages.
  Db::TkClientDataSet& tab = FDM->ClientDataSet();
  // The table outlives a run, so the interval of the previous run is removed; otherwise a second
  // row would cover the same range.
  tab.EmptyDataSet();
  tab.Append();
  tab.FieldByName("Inicial").SetAsFloat(0.01);
  tab.FieldByName("Final").SetAsFloat(999999999999.99);
  tab.FieldByName("PercSal").SetAsFloat(rtl::StrToFloatDef(rtl::Trim(texto("pPercSalario")), 0));
  tab.FieldByName("PercCompl").SetAsFloat(rtl::StrToFloatDef(rtl::Trim(texto("pPercComplemento")), 0));
  tab.FieldByName("PercAntec").SetAsFloat(rtl::StrToFloatDef(rtl::Trim(texto("pPercAntecipado")), 0));
  tab.Post();
  FDPTabSalPerc->Executar();
}

void TkrolORSimulaSalario::Imprimir() {
  auto& params = GetParams();
  if (FDMRepSalarioAlterado == nullptr) {
    FDMRepSalarioAlterado =
        Kutilform::CriarDMComo<Kutilform::TkDMReport>("krolRRSalarioAlterado001", kInstancia);
    if (FDMRepSalarioAlterado == nullptr)
      throw rtl::Exception("krolRRSalarioAlterado001 não é uma definição.");
  }
  auto& destino = FDMRepSalarioAlterado->GetParams();
  // For 01/02/2024 both period bounds stay 01/02/2024 and pDataAumento becomes 31/01/2024; only
  // that subtraction parses the text.
  const std::string alteracao = params.GetValues("pDataAlteracao");
  destino.SetValues("pDataEmissao", rtl::DateToStr(rtl::Now()));
  // The listing compares with the salary in force the day before the change.
  destino.SetValues("pDataAumento", rtl::DateToStr(rtl::StrToDate(rtl::Trim(alteracao)) - 1));
  destino.SetValues("pDataInicial", alteracao);
  destino.SetValues("pDataFinal", alteracao);
  for (const char* nome : {"pCodigoEmpresa", "pCodigoFuncContr", "pClassifOrgan", "pCodigoSind",
                           "pCodigoTipoContr", "pCodigoEstab"})
    destino.SetValues(nome, params.GetValues(nome));
  destino.SetValues("pListarSemAumento", "S");
  destino.SetValues("pListarZerados", "S");
  destino.SetValues("pQuebra", params.GetValues("pQuebra"));
  destino.SetValues("pQuebraPagina", params.GetValues("pQuebraPagina"));
  destino.SetValues("pSimulacao", "1");
  RepInterno(FDMRepSalarioAlterado);
}

void TkrolORSimulaSalario::ImprimirInterno() {
  auto& con = Kdmconexao_u::kDMConexao();
  con.StartTransaction(1, false, false);
  try {
    Simular();
    Imprimir();
  } catch (...) {
    // Undone before the error travels on, so the caller never sees simulated salaries. The rethrow
    // also skips the refresh below, which a failed run does not need.
    con.RollBack(1);
    throw;
  }
  con.RollBack(1);
  // Refreshed only after the rollback: done earlier, these modules could pick up the simulated
  // salaries and keep them.
  for (const char* classe : kClassesSalario) Kutildb::AtualizarDM(classe, "", 0);
}
