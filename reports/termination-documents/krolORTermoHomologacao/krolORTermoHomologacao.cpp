/*
 * Prints one term per copy of each termination in the main query. Executar reads the run-wide
 * parameters once, then for each row fills the report parameters, switches labels on or off and
 * prints the section, moving to the next row only after the last copy. The net value comes from
 * LiquidoDaLinha, whose statement stays open across rows and is released by ImprimirInterno when
 * the run ends.
 */
#include "krolORTermoHomologacao.h"

#include <algorithm>

#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {
// Sums event 5020 over type 7 periods that share the termination's company and agreement code.
// Grouping by COMPLEMENTAR gives one row per termination sequence, so a contract can return
// several.
const char* const kSqlLiquidoDissidio =
    "SELECT RE.CODIGOEMPRESA, RE.CODIGOFUNCCONTR, RE.COMPLEMENTAR, CAST(SUM(CE.VALOREVENTO) AS NUMERIC(14,2)) "
    "VALORLIQUIDO FROM RESCISAO RE JOIN PERIODOCALCULO PCCOMPL ON RE.CODIGOEMPRESA = PCCOMPL.CODIGOEMPRESA AND "
    "RE.CODIGOSINDDISSIDIOEMP = PCCOMPL.CODIGOSINDDISSIDIOEMP AND PCCOMPL.CODIGOTIPOCALC = 7 JOIN CALCULOEVENTO CE "
    "ON PCCOMPL.CODIGOEMPRESA = CE.CODIGOEMPRESA AND PCCOMPL.CODIGOPERCALCULO = CE.CODIGOPERCALCULO AND "
    "RE.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR AND CE.CODIGOEVENTO = 5020 WHERE RE.CODIGOEMPRESA = :CODIGOEMPRESA "
    "AND RE.CODIGOFUNCCONTR = :CODIGOFUNCCONTR GROUP BY RE.CODIGOEMPRESA, RE.CODIGOFUNCCONTR, RE.COMPLEMENTAR "
    "ORDER BY 1, 2";
const char* const kParamsLimpos[] = {"pCodigoSeg", "pData", "pInfoCaixa", "pOrgaoHomolog", "pLocal", "pTRCT"};
}  // namespace

void TkrolORTermoHomologacao::AntesConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::AntesConfigurar(AParent);
  // ParamUnCheck gives null for a parameter the definition lacks, so such a report still
  // configures.
  for (const char* nome : {"pOrgaoHomolog", "pInfoCaixa"})
    if (auto* item = GetParams().ParamUnCheck(nome)) item->FlagPainel3 = true;
}

void TkrolORTermoHomologacao::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  for (const char* nome : kParamsLimpos) {
    auto* item = GetParams().ParamUnCheck(nome);
    if (item == nullptr || item->TemValorPainel()) continue;
    if (auto* controle = GetParams().EdFindFieldControl(nome)) controle->SetAsString("");
  }
}

void TkrolORTermoHomologacao::ImprimirInterno() {
  try {
    Executar();
  } catch (...) {
    // The statement is released on the failure path too, and the exception then goes on to the
    // caller.
    Kutildb::DestruirSQL(FcurLiqRescisao);
    throw;
  }
  Kutildb::DestruirSQL(FcurLiqRescisao);
}

// Gives the row's net as text, adjusted by the agreement difference when the sequences agree. The
// first call opens the statement, later ones re-run it with the new company and contract.
std::string TkrolORTermoHomologacao::LiquidoDaLinha() {
  const rtl::Variant chave = rtl::VarArrayOf({Col("CodigoEmpresa").AsVariant(), Col("CodigoFuncContr").AsVariant()});
  if (!FcurLiqRescisao) {
    FcurLiqRescisao = Kutildb::ExecutarSQL(kSqlLiquidoDissidio, chave, true, false, -1, "", nullptr, true);
    // Column positions are looked up once, since a refresh re-runs the same select list.
    FixLiquidoResc_valorEvento = FcurLiqRescisao->FieldByName("ValorLiquido").Index();
    FixLiquidoResc_complementar = FcurLiqRescisao->FieldByName("Complementar").Index();
  } else {
    Kutildb::RefreshSQL(FcurLiqRescisao, chave, true);
  }
  const double liquido = Col("LiquidoResc").AsFloat();
  auto& ds = *FcurLiqRescisao;
  if (ds.FindKey({Col("CodigoEmpresa").AsVariant(), Col("CodigoFuncContr").AsVariant()})) {
    const int seqLinha = Col("Complementar").AsInteger();
    const int seqDissidio = ds.Fields(FixLiquidoResc_complementar).AsInteger();
    const double valorDissidio = ds.Fields(FixLiquidoResc_valorEvento).AsFloat();
    // Sequence 1 adds the difference to the net: 13,884.72 + 250.50 = 14,135.22. Sequence 2 prints
    // the difference alone, 250.50. Any other pairing, such as 1 against 0 or 0 against 0, keeps
    // the plain net.
    if (seqLinha == 1 && seqDissidio == 1) return rtl::FormatFloat("#,##0.00", liquido + valorDissidio);
    if (seqLinha == 2 && seqDissidio == 2) return rtl::FormatFloat("#,##0.00", valorDissidio);
  }
  return rtl::FormatFloat("#,##0.00", liquido);
}

void TkrolORTermoHomologacao::Executar() {
  auto& params = GetParams();
  auto& ds = *DataSetPrincipal();
  ds.First();
  bool continuar = !ds.IsEmpty();
  const int total = ds.RecordCount();
  int feitos = 0;
  // Both parameters are needed: one holds the choice, the other receives the text.
  const bool comLiquido = params.ParamExists("pListarLiquido") && params.ParamExists("pDescrLiquido");
  std::string local = rtl::Trim(params.Param("pLocal").GetAsString());

  int modo = 0;
  try {
    // A definition without this parameter ends in -1, which later leaves the company fields
    // untouched.
    modo = params.Param("pImpRazaoSocial").GetAsInteger();
  } catch (...) {
    modo = -1;
  }
  try {
    // Text that is not a number counts as 2, the withdrawal code.
    FCampo27Origem = rtl::StrToIntDef(params.Param("pCampo27").GetAsString(), 2);
  } catch (...) {
    FCampo27Origem = 1;
  }
  int copias = 1;
  // At least one copy is forced, because the row advances only when the countdown hits exactly
  // zero. Starting from 0 it would go to -1 and never advance.
  if (const auto* c = params.ParamUnCheck("pCopias")) copias = std::max(1, rtl::StrToIntDef(rtl::Trim(c->GetAsString()), 1));
  if (local.empty()) local = std::string(28, '_');

  // A null date prints blanks to fill in by hand. Otherwise the quoted "de" in the format is
  // literal text, as in "20 de janeiro de 2024".
  const auto& data = params.Param("pData");
  if (data.IsNull())
    params.Param("RData").SetAsString(local + " , ___ de __________________ de ______");
  else
    params.Param("RData").SetAsString(local + " , " + rtl::FormatDateTime("d \"de\" mmmm \"de\" yyyy", data.GetAsDate()));

  const auto* termo = params.ParamUnCheck("pTermo");
  const int t = termo ? termo->GetAsInteger() : 0;
  // Value 1 stands for both parties, 2 for the employer and 3 for the worker. Without the
  // parameter the labels keep their state from the definition.
  if (termo) {
    Habilitar("EtqTermoAmbas", t == 1);
    Habilitar("EtqTermoUmaParte", t != 1);
    Habilitar("EtqPreposto", t == 1 || t == 2);
    Habilitar("EtqEmpregador", t == 1 || t == 2);
    Habilitar("EtqTrabalhador", t == 1 || t == 3);
  }
  bool preencher = true;
  try {
    preencher = params.Param("pPreencherNomeFunc").GetAsBoolean();
  } catch (...) {
    preencher = true;
  }
  // FindField allows the payment date to be absent from the query, where Col would demand it.
  const bool temDataPgto = ds.FindField("Datapgtoresc") != nullptr;
  int faltam = copias;
  while (continuar) {
    // With two copies the counter goes 2, 1 (print, same row), 0 (print, next row), then back to
    // 2.
    --faltam;
    if (params.ParamExists("pCampo27")) {
      // The withdrawal code is padded to two digits, 1 becoming "01", while the cause code is
      // printed as stored. A null in either gives "NÃO".
      if (FCampo27Origem == 2)
        RepParam("RCodigoSaque", Col("CodigoSaque").IsNull() ? std::string("NÃO")
                                                              : rtl::FormatFloat("00", Col("CodigoSaque").AsFloat()));
      else
        RepParam("RCodigoSaque", Col("Causaafasthomolognet_Codigo").IsNull()
                                     ? std::string("NÃO")
                                     : Col("Causaafasthomolognet_Codigo").AsString());
    }
    if (auto* vcto = params.ParamUnCheck("pDataVcto"); vcto != nullptr && temDataPgto)
      vcto->SetAsDate(Col("Datapgtoresc").AsDateTime());
    if (termo) {
      if (t == 1)
        RepParam("RParteComp", "o empregador " + Col("NomeEstab").AsString() + " e o/a trabalhador (a) " +
                                   Col("NomeFunc").AsString());
      else if (t == 2)
        RepParam("RParteComp", "o empregador " + Col("NomeEstab").AsString());
      else if (t == 3)
        RepParam("RParteComp", "o/a trabalhador (a) " + Col("NomeFunc").AsString());
    }
    if (params.ParamExists("RCodigoEntid")) {
      const auto e = TermosRescisao::EntidadeSindical(Col("CodigoEntid").AsString(),
                                                      Col("InscrFederalSindicato").AsString(), Col("NomeSind").AsString());
      RepParam("RCodigoEntid", e.Codigo);
      RepParam("RNomeEntid", e.Nome);
    }
    if (params.ParamExists("RPensaoJudicialFGTS"))
      RepParam("RPensaoJudicialFGTS",
               rtl::FormatFloat("#0.00", Krolsfuncoes_u::PegarPensaoJudicialPercentual(
                                             Col("CodigoEmpresa").AsInteger(), Col("CodigoFuncContr").AsInteger(),
                                             Col("DataResc").AsDateTime(), true)));
    if (comLiquido) {
      if (params.Param("pListarLiquido").GetAsString() != "1")
        params.Param("pDescrLiquido").SetAsString(std::string(15, '_'));
      else
        params.Param("pDescrLiquido").SetAsString(LiquidoDaLinha());
    }
    if (params.ParamExists("RNomeFunc")) {
      // All five labels go off first, so that just the group matching the choice is left on.
      for (const char* o : {"EtiqNomeFunc", "EtiqNotAssTrabalhador", "EtiqAssTrabalhador", "EtiqNotAssResponsavel",
                            "EtiqAssTrabalhadorResponsavel"})
        Habilitar(o, false);
      if (preencher) {
        RepParam("RNomeFunc", Col("NomeFunc").AsString() + " - " + Col("CPFFunc").AsString());
        for (const char* o : {"EtiqNomeFunc", "EtiqAssTrabalhador", "EtiqAssTrabalhadorResponsavel"}) Habilitar(o, true);
      } else {
        RepParam("RNomeFunc", std::string());
        for (const char* o : {"EtiqNotAssTrabalhador", "EtiqNotAssResponsavel"}) Habilitar(o, true);
      }
    }
    if (modo != -1) {
      RepParam("RInscFederal", Col("INSCRFEDERAL").AsString());
      // Mode 0 names the company, any other mode the establishment, with the code padded to four
      // digits, as in "0001-".
      RepParam("RNomeEmpresa",
               modo == 0 ? Kutil::PreencherEsquerda(Col("Codigoempresa_1").AsString(), 4, "0") + "-" +
                               Col("NOMEEMPRESA").AsString()
                         : Kutil::PreencherEsquerda(Col("CODIGOESTAB").AsString(), 4, "0") + "-" +
                               Col("NOMEESTAB").AsString());
    }
    // Printing comes after all values are set and before the row moves, so parameters and current
    // row belong to the same termination.
    RepPrintSection(8);
    if (faltam == 0) {
      ds.Next();
      faltam = copias;
      ++feitos;
    }
    continuar = !ds.Eof();
    // Progress counts finished terminations, not copies, and a true result stops the run.
    if (RepShowProgress(feitos, total)) break;
    // Requests a page end after each printed term, so copies do not share a page.
    Rep()->SetCSLIsPageEnd(true);
  }
}
