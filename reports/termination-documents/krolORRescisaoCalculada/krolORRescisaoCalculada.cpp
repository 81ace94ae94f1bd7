/*
 * Prints one line per termination, grouped by company and, if asked, by establishment and unit,
 * with six totals for each group. ImprimirInterno reads the parameters, attaches rows that carry
 * the workplace, sets up the breaks and the sort order, and walks the rows. The break engine calls
 * back for group headers (section 10) and totals (section 9); rows are section 8 and the closing
 * line is section 11. MontarQuebras has to run before DefinirOrdenacao, because it starts the
 * index in FIndice that the latter extends.
 */
#include "krolORRescisaoCalculada.h"

#include <string>

#include "LocalRescisao.h"
#include "SelecaoLote.h"
#include "report/Krwclass.h"
#include "rtl/SysUtils.h"

namespace krolORRescisaoCalculada {

// The flag is read again on each configuration and decides which batches pLote offers: Origem -1
// for simulations, the others for real terminations.
void TkrolORLiquidoRescisao::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TTermoRescisaoBase::DepoisConfigurar(AParent);
  FSimulado = GetParams().Param("pSimulado").GetAsInteger() == 1;
  Rescisao::LigarFiltroOrigemLote(GetParams(), this, FSimulado);
  Rescisao::LigarJuncaoLocal(*Rep(), this);
}

void TkrolORLiquidoRescisao::LerParametros() {
  auto& params = GetParams();
  // Blank or non-numeric text gives the default, but a typed 0 stays 0 and selects none of the
  // numbered options.
  auto inteiro = [&](const char* nome, int padrao) { return rtl::StrToIntDef(rtl::Trim(params.GetValues(nome)), padrao); };
  FQuebra = inteiro("pQuebra", 1);
  FQuebraPagina = inteiro("pQuebraPagina", 1);
  FOrdenacao = inteiro("pOrdenacao", 1);
  const std::string dataInicial = params.GetValues("pDataInicial");
  // The caption goes by the start date alone: when it does not parse, blank included, the batch is
  // named instead of the period.
  if (rtl::StrToDateDef(dataInicial, 0) == 0) {
    const auto* lote = params.Param("pLote").ControleParam();
    RepParam("RPeriodo", "Rescisões coletivas do Lote: " + (lote != nullptr ? lote->GetDisplayText() : std::string()));
  } else {
    RepParam("RPeriodo", "Período de " + dataInicial + " à " + params.GetValues("pDataFinal"));
  }
}

// Adds the breaks from the outermost to the innermost and extends FIndice in step with them. The
// rows must be sorted by the same keys, or one establishment would open several groups.
void TkrolORLiquidoRescisao::MontarQuebras() {
  auto& ds = *DataSetPrincipal();
  Quebra = std::make_unique<Kquebra::TkQuebra>();
  Quebra->OnCabecalhoQuebra = [this](const std::string& texto) { DoCabecalhoQuebra(texto); };
  Quebra->OnTotalQuebra = [this](const std::string& titulo, bool pagina, const rtl::TkDoubleArray& totais,
                                 int registros) { DoTotalQuebra(titulo, pagina, totais, registros); };
  // DoTotalQuebra pairs the totals with its report variables by position, so both lists must keep
  // the same order.
  for (const char* campo : {"SaldoFgts", "RemunRescisao", "Proventos", "Descontos", "Liquido", "FGTSGRRF"})
    Quebra->AddTotalizador(&ds.FieldByName(campo));
  auto* empresa = &ds.FieldByName("CODIGOEMPRESA");
  auto* estab = &ds.FieldByName("CODIGOESTAB");
  auto* organograma = &ds.FieldByName("CLASSIFORGAN");
  FIndice = "CODIGOEMPRESA";
  // Establishment and unit codes restart in each company: when the page
  // breaks by either, a new company is a new page too.
  Quebra->AddQuebra("Empresa", empresa, nullptr, nullptr, 0, FQuebraPagina == 2 || FQuebraPagina == 3);
  if (FQuebra > 1) {
    FIndice += ";CODIGOESTAB";
    Quebra->AddQuebra("Filial", estab, [&ds] {
      return "Filial: " + ds.FieldByName("CodigoEstab").AsString() + " - " + ds.FieldByName("NomeEstab").AsString();
    });
  }
  if (FQuebra == 3) {
    FIndice += ";CLASSIFORGAN";
    Quebra->AddQuebra("Organograma", organograma, [&ds] {
      return "Organograma: " + ds.FieldByName("ClassifOrgan").AsString() + " - " +
             ds.FieldByName("DescrOrgan").AsString();
    });
  }
  if (FQuebraPagina == 1) Quebra->SetFieldQuebraPagina(empresa);
  if (FQuebraPagina == 2) Quebra->SetFieldQuebraPagina(estab);
  if (FQuebraPagina == 3) Quebra->SetFieldQuebraPagina(organograma);
}

void TkrolORLiquidoRescisao::DefinirOrdenacao() {
  // The chosen order comes after the group keys and so acts only inside a group: with 3, a
  // termination of 04/05 precedes one of 09/05. Other values leave the group keys alone.
  if (FOrdenacao == 1) FIndice += ";CodigoFuncContr;DataResc";
  if (FOrdenacao == 2) FIndice += ";NOMEFUNC;DataResc";
  if (FOrdenacao == 3) FIndice += ";DataResc;NOMEFUNC";
  DataSetPrincipal()->SetIndexFieldNames(FIndice);
}

// Prints the closing line only where it still fits, so it does not open a page of its own.
void TkrolORLiquidoRescisao::ImprimirFechamentoSeCouber() {
  if (Rep()->CSLCanPrintSection(11)) RepPrintSection(11);
}

void TkrolORLiquidoRescisao::DoCabecalhoQuebra(const std::string& texto) {
  // Asking for room for a section 9 as well keeps a header from standing alone at the foot of a
  // page.
  if (!Rep()->CSLCanPrintSection({{10, 1}, {9, 1}})) {
    ImprimirFechamentoSeCouber();
    RepEndOfPage(true);
  }
  RepParam("RTitulo", texto);
  RepPrintSection(10);
}

void TkrolORLiquidoRescisao::DoTotalQuebra(const std::string& titulo, bool quebraPagina,
                                           const rtl::TkDoubleArray& totais, int registros) {
  ImprimirFechamentoSeCouber();
  // A total that does not fit together with its closing line moves to a new page, under a repeated
  // group header.
  if (!Rep()->CSLCanPrintSection({{9, 1}, {11, 1}})) {
    RepEndOfPage(true);
    Quebra->PrintCabecalho();
  }
  RepParam("RTitulo", "Totais " + titulo + " - Registros: " + std::to_string(registros));
  const char* variaveis[] = {"RSaldoFgts", "RSalario", "RProventos", "RDescontos", "RLiquido", "RFgtsGrrf"};
  // A total missing from the array prints as zero instead of being read past its end.
  for (size_t k = 0; k < 6; ++k)
    RepParam(variaveis[k], rtl::FormatFloat("#,##0.00", k < totais.size() ? totais[k] : 0.0));
  RepPrintSection(9);
  // Without a page break the closing line is printed now only if another total and its closing
  // line would no longer fit.
  if (!quebraPagina) {
    if (!Rep()->CSLCanPrintSection({{9, 1}, {11, 1}})) RepPrintSection(11);
  } else {
    ImprimirFechamentoSeCouber();
    RepEndOfPage(true);
  }
}

void TkrolORLiquidoRescisao::ImprimirInterno() {
  LerParametros();
  // A termination without a workplace by its date groups under
  // establishment 0 and unit "".
  Rep()->AnexarDataSet(
      0, Rescisao::ComLocalEmVigor(*Rep()->GetQueries(0).GetDataQuery(),
                                   {"CODIGOEMPRESA", "CODIGOESTAB", "CLASSIFORGAN", "CODIGOFUNCCONTR", "NOMEFUNC",
                                    "DATARESC", "DATAPGTORESC", "COMPLEMENTAR", "DESCRORGAN", "NOMEESTAB",
                                    "NOMEEMPRESA", "CODIGOLOTE", "SALDOFGTS", "REMUNRESCISAO", "PROVENTOS",
                                    "DESCONTOS", "LIQUIDO", "FGTSGRRF"},
                                   true));
  // Fetched after AnexarDataSet, so that the breaks and the loop use the rows with the workplace.
  auto& ds = *DataSetPrincipal();
  ds.First();
  if (ds.Eof()) return;
  MontarQuebras();
  DefinirOrdenacao();
  try {
    // Goes back to the first row because the index just set may have changed which one that is.
    for (ds.First(); !ds.Eof(); ds.Next()) {
      // The company has no group header: the page header names it. A page
      // opens when its first section prints, after this row set the name.
      RepParam("REmpresa",
               ds.FieldByName("CODIGOEMPRESA").AsString() + " - " + ds.FieldByName("NOMEEMPRESA").AsString());
      Quebra->IniciarBloco();
      // A line goes with the closing line below it on one page.
      if (!Rep()->CSLCanPrintSection({{11, 1}, {8, 1}})) ImprimirFechamentoSeCouber();
      RepPrintSection(8);
      Quebra->FinalizarBloco();
    }
    ImprimirFechamentoSeCouber();
  } catch (...) {
    // The engine holds field addresses of this run's data set, so it is released on failure as
    // well as at the normal end.
    Quebra.reset();
    throw;
  }
  Quebra.reset();
}

}  // namespace krolORRescisaoCalculada
