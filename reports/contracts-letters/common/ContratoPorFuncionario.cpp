/*
 * Prints employment contracts straight from the rows of the main query, in one of two models
 * chosen by FModelo. Both stop before printing when the inherited DPO e-mail check refuses the
 * run, then walk the rows, filling the report variables first and printing the sections that
 * follow from them. One model prints a contract for each row; the other skips a row that repeats
 * the previous row's company and contract. A page end closes each printed contract, and the
 * progress call's answer is discarded in both.
 */
#include "ContratoPorFuncionario.h"

#include <vector>

#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Xextval.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Contratos {

// The social name wins when the query has that column and the row fills it; otherwise the
// registered name is used. FindField lets a query without NOMESOCIAL pass, while NOMEFUNC is
// required.
void TkrolContratoPorFuncionario::PreparaNomeFuncionario() {
  auto& ds = *DataSetPrincipal();
  auto* social = ds.FindField("NOMESOCIAL");
  const std::string nome =
      social != nullptr && !social->AsString().empty() ? social->AsString() : ds.FieldByName("NOMEFUNC").AsString();
  Rep()->SetValues("pNomeFunc", nome);
}

void TkrolContratoPorFuncionario::ImprimirInterno() {
  if (FModelo == TModeloContratoUnico::SemControleJornada)
    ImprimirSemControleJornada();
  else
    ImprimirSafra();
}

void TkrolContratoPorFuncionario::ImprimirSemControleJornada() {
  auto& rep = *Rep();
  auto& ds = *DataSetPrincipal();
  if (ds.IsEmpty()) return;
  if (!ValidarParametrosLGPD()) return;
  int progresso = 0;
  const int total = ds.RecordCount();
  const int recComissao = rep.Param("pRecComissao").GetAsInteger();
  const bool listarProrrog = rep.Param("pListarProrrog").GetAsInteger() == 1;
  ds.First();
  while (!ds.Eof()) {
    PreparaNomeFuncionario();
    // Clauses 1 and 2 (hours and salary) open every contract; the commission
    // is clause 3 when chosen, and the clauses after it follow on without a
    // gap.
    int clausula = 2;
    RepPrintSection(8);
    if (recComissao >= 1 && recComissao <= 3) {
      // Options 1, 2 and 3 select sections 9, 10 and 11; any other value prints no commission
      // clause and leaves the count at 2.
      RepPrintSection(8 + recComissao);
      ++clausula;
    }
    // Without commission R0 and R1 become 3 and 4; with it, 4 and 5. Both must be set before
    // section 12 prints.
    RepParam("R0", ++clausula);
    RepParam("R1", ++clausula);
    RepPrintSection(12);
    rep.SetValues("pEmailDPO", ds.FieldByName("EMAILDPO").AsString());
    if (rep.GetValues("pImprimeLGPD") == "1")
      for (int secao = 16; secao <= 31; ++secao) RepPrintSection(secao);
    RepPrintSection(15);
    if (listarProrrog) {
      // Both sections are asked for together, so a page break falls before the pair and not
      // between them.
      if (!rep.CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{13, 1}, {14, 1}})) RepEndOfPage(true);
      RepPrintSection(13);
      RepPrintSection(14);
    } else if (!rtl::Trim(rep.Param("pTestemunha1").GetAsString()).empty() ||
               !rtl::Trim(rep.Param("pTestemunha2").GetAsString()).empty()) {
      if (!rep.CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{14, 1}})) RepEndOfPage(true);
      RepPrintSection(14);
    }
    RepEndOfPage(true);
    // The contract is printed whole: a cancel asked here does not cut the run.
    (void)RepShowProgress(++progresso, total);
    ds.Next();
  }
}

void TkrolContratoPorFuncionario::ImprimirSafra() {
  auto& rep = *Rep();
  auto& ds = *DataSetPrincipal();
  if (!ValidarParametrosLGPD()) return;
  const int total = ds.IsEmpty() ? 0 : ds.RecordCount();
  long long empresaAnterior = 0;
  long long contratoAnterior = 0;
  int progresso = 0;
  ds.First();
  while (!ds.Eof()) {
    const rtl::TDateTime admissao = ds.FieldByName("DataAdm").AsDateTime();
    const int diasExp = ds.FieldByName("DiaContrExp").AsInteger();
    const int diasProrrog = ds.FieldByName("DiaProrrogContrExp").AsInteger();
    const int empresaRow = ds.FieldByName("CodigoEmpresa").AsInteger();
    const int contratoRow = ds.FieldByName("CodigoFuncContr").AsInteger();
    using Krolsfuncoes_u::FimPrazo;
    using Krolsfuncoes_u::TPrazoContrato;
    // Without an experience term the admission date itself is shown.
    RepParam("pDataVenc", rtl::DateToStr(diasExp > 0 ? FimPrazo(empresaRow, contratoRow, admissao, diasExp, diasProrrog,
                                                                TPrazoContrato::Experiencia)
                                                      : admissao)
                              .substr(0, 10));
    RepParam("pDataVenc2", rtl::DateToStr(FimPrazo(empresaRow, contratoRow, admissao, diasExp, diasProrrog,
                                                   TPrazoContrato::Prorrogacao))
                               .substr(0, 10));
    RepParam("pSalExtenso", Xextval::ValorPorExtenso(ds.FieldByName("ValorSal").AsFloat(), "real", "reais"));
    rep.SetValues("pEmailDPO", ds.FieldByName("EMAILDPO").AsString());
    const long long empresa = ds.FieldByName("CodigoEmpresa").AsLargeInt();
    const long long contrato = ds.FieldByName("CodigoFuncContr").AsLargeInt();
    // Only the previous row is compared, so a contract's rows must be adjacent: company/contract
    // rows 1/10, 1/10, 2/10 print two documents. The company is part of the test because two
    // companies can use the same contract code.
    if (contrato != contratoAnterior || empresa != empresaAnterior) {
      for (int secao : {8, 9, 10}) RepPrintSection(secao);
      if (rep.GetValues("pImprimeLGPD") == "1")
        for (int secao = 12; secao <= 27; ++secao) RepPrintSection(secao);
      // Section 11 closes the contract, so it follows the data-protection group despite its lower
      // number.
      RepPrintSection(11);
      RepEndOfPage(true);
    }
    empresaAnterior = empresa;
    contratoAnterior = contrato;
    ds.Next();
    (void)RepShowProgress(++progresso, total);
  }
}

}  // namespace Contratos
