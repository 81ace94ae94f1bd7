/*
 * Prints one line per withholding and a total line per group, driven by the rows of the main
 * query. ImprimirInterno reads the parameters, finds the column numbers, filters the rows by
 * payment date and then has MontarQuebras sort and group them and AbrirDebitos load the debts.
 * Each row goes through ImprimirLinha between two calls to Quebra, which calls back Cabecalho and
 * Total for group headings and totals. Detail and total lines share section 8 and its parameters,
 * so each must blank what the other would leave behind.
 */
#include "krolORRelacaoIRRFFunc.h"

#include <vector>

#include "payroll/Kutil.h"
#include "report/Kfracontrole.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORRelacaoIRRFFunc {

namespace {

const char* const kCompetencia = "[Step_1.COMPETMES]";

std::string Valor(double v) { return rtl::FormatFloat("#,##0.00", v); }

}  // namespace

std::string TkrolORRelacaoIRRFFunc::TextoTipoIRRF(int codigo) {
  static const char* const textos[] = {"Normal",         "Férias",          "13º Salário", "Particip. Lucros",
                                       "Devol. 13º Sal.", "Part.Lucro/Res.", "Intermitente"};
  // Codes start at 1 and the table at 0: code 3 reads textos[2], "13º Salário".
  return codigo >= 1 && codigo <= 7 ? textos[codigo - 1] : std::string();
}

// The notice is needed because due dates come solely from the debts AbrirDebitos reads. Without a
// panel only the base step runs.
void TkrolORRelacaoIRRFFunc::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  if (AParent == nullptr) return;
  auto& aviso = AParent->AdicionarLabel("Aviso: Para listar a data de vencimento é necessário calcular o IRRF\r\n"
                                        "Menu: Impostos \\ Federais \\ Cálculo IRRF");
  aviso.AlinhadoTopo = true;
  aviso.Centralizado = true;
  aviso.Cor = "clRed";
}

// Builds the group levels and the sort index side by side. Both must name the same fields in the
// same order, or rows of one group would lie apart and be totalled in pieces. With FQuebra 6,
// FTipo 1 and FOrdenacao 2 the index is
// CODIGOEMPRESA;CODIGOESTAB;TIPOIRRF;CLASSIFORGAN;NOMEFUNC;DataPgto.
void TkrolORRelacaoIRRFFunc::MontarQuebras() {
  auto& ds = *DataSetPrincipal();
  Quebra.reset();
  Quebra = std::make_unique<Kquebra::TkQuebra>();
  Quebra->OnCabecalhoQuebra = [this](const std::string& texto) { Cabecalho(texto); };
  Quebra->OnTotalQuebra = [this](const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais) {
    Total(titulo, quebraPagina, totais);
  };
  // The order matters: Total reads the base from totais[0] and the tax from totais[1].
  Quebra->AddTotalizador(&ds.Fields(ixBaseIRRF));
  Quebra->AddTotalizador(&ds.Fields(ixValorIRRF));

  // The heading functions outlive this method, so they hold copies of texto and of the column
  // numbers; ds refers to the data set itself, not to a local.
  auto campo = [&ds](int ix) { return &ds.Fields(ix); };
  auto texto = [&ds](int ix) { return ds.Fields(ix).AsString(); };
  std::string indice = "CODIGOEMPRESA";
  Quebra->AddQuebra("Empresa", campo(ixCodigoEmpresa));
  auto filial = [&] {
    indice += ";CODIGOESTAB";
    Quebra->AddQuebra("Filial", campo(ixCodigoEstab),
                      [texto, a = ixCodigoEstab, b = ixNomeEstab] { return "Filial: " + texto(a) + " - " + texto(b); });
  };
  auto organograma = [&] {
    indice += ";CLASSIFORGAN";
    Quebra->AddQuebra("Organograma", campo(ixClassifOrgan),
                      [texto, a = ixClassifOrgan, b = ixDescrOrgan] {
                        return "Organograma: " + texto(a) + " - " + texto(b);
                      });
  };
  auto tipo = [&] {
    indice += ";TIPOIRRF";
    Quebra->AddQuebra("Tipo IRRF", campo(ixTipoIRRF), [&ds, a = ixTipoIRRF] {
      return "Tipo IRRF: " + TextoTipoIRRF(ds.Fields(a).AsInteger());
    });
  };
  // 1 groups by company alone, 2 adds the establishment, and 3 to 6 put the unit, the kind or both
  // beneath it.
  if (FQuebra >= 2) filial();
  switch (FQuebra) {
    case 3:
      organograma();
      break;
    case 4:
      organograma();
      tipo();
      break;
    case 5:
      tipo();
      break;
    case 6:
      tipo();
      organograma();
      break;
    default:
      break;
  }
  switch (FQuebraPagina) {
    case 1: Quebra->SetFieldQuebraPagina(campo(ixCodigoEmpresa)); break;
    case 2: Quebra->SetFieldQuebraPagina(campo(ixCodigoEstab)); break;
    case 3: Quebra->SetFieldQuebraPagina(campo(ixClassifOrgan)); break;
    case 4: Quebra->SetFieldQuebraPagina(campo(ixTipoIRRF)); break;
    default: break;
  }
  // Within a group the rows of an employee must be neighbours, since ImprimirLinha compares a row
  // only with the one before it.
  const std::string emp = FOrdenacao == 1 ? ";CodigoFuncContr" : ";NOMEFUNC";
  switch (FTipo) {
    case 1:
    case 3: indice += emp; break;
    case 2: indice += ";TIPOIRRF" + emp; break;
    case 4: indice += emp + ";TIPOIRRF;DATAPGTO;VALORIRRF;BASEIRRF"; break;
    case 5: indice += emp + ";TIPOIRRF"; break;
    default: break;
  }
  indice += ";DataPgto";
  ds.SetIndexFieldNames(indice);
}

// Loads the debts of all companies in one go, for ImprimirLinha to search row by row. The launch
// date may run one month past the period: an end of 28/02/2030 reads up to 28/03/2030.
void TkrolORRelacaoIRRFFunc::AbrirDebitos() {
  curDebito = Kutildb::ExecutarSQL(
      " select distinct CODIGOEMPRESA , CODIGOIMPOSTO ,VARIACAOIMPOSTO ,DATALCTOCTR ,DATAFINAL ,DATAVENCIMENTO "
      "from DEBITOFEDERAL where CHAVEORIGEM like 'ROL-IRRF(%' and DATALCTOCTR between :pDataInicial and "
      ":pDataFinal order by CODIGOEMPRESA  ,CODIGOIMPOSTO ,VARIACAOIMPOSTO ",
      Kutildb::TValoresNomeados{{"pDataInicial", rtl::Variant(FDataInicial)},
                                {"pDataFinal", rtl::Variant(rtl::IncMonth(FDataFinal, 1))}});
  // The key given to SetRange in ImprimirLinha follows these three columns in this order.
  curDebito->SetIndexFieldNames("CODIGOEMPRESA;CODIGOIMPOSTO;VARIACAOIMPOSTO");
  ixDebDataVcto = curDebito->FieldByName("DataVencimento").Index();
  ixDebDataLctoCtr = curDebito->FieldByName("DataLctoCtr").Index();
  ixDebDataFinal = curDebito->FieldByName("DataFinal").Index();
}

void TkrolORRelacaoIRRFFunc::ImprimirLinha() {
  auto& ds = *DataSetPrincipal();
  auto f = [&ds](int ix) -> Db::TField& { return ds.Fields(ix); };
  if (!curDebito->IsEmpty()) {
    auto& d = *curDebito;
    const std::vector<rtl::Variant> chave{f(ixCodigoEmpresa).AsInteger(), f(ixCodigoImposto).AsInteger(),
                                          f(ixVariacaoImposto).AsInteger()};
    d.SetRange(chave, chave);
    const rtl::TDateTime pgto = f(ixDataPgto).AsDateTime();
    // Both ends of a debt's days count: a payment on 10/02/2030 takes the due date of a debt
    // running from 01/02 to 10/02. The loop does not stop at a match, so the last matching debt
    // gives the date.
    for (d.First(); !d.Eof(); d.Next()) {
      const auto& inicio = d.Fields(ixDebDataLctoCtr);
      const auto& fim = d.Fields(ixDebDataFinal);
      if (!inicio.IsNull() && !fim.IsNull() && inicio.AsDateTime() <= pgto && pgto <= fim.AsDateTime())
        RepParam("pDataVcto", rtl::FormatDateTime("dd/mm/yyyy", d.Fields(ixDebDataVcto).AsDateTime()));
    }
    d.CancelRange();
  }
  RepParam("pDataPgto", f(ixDataPgto).AsString());
  const std::string registro = f(ixCodigoEmpresa).AsString() + f(ixCodigoFunc).AsString();
  // Code and name show on the first of an employee's consecutive rows, and again after a group
  // break, so that the row under a new heading still tells whose it is.
  if (registro != FRegistroAnterior || Quebra->Quebrou()) {
    RepParam("pCodigoF", f(ixCodigoFunc).AsString());
    RepParam("pNomeF", f(ixNomeFunc).AsString());
  } else {
    RepParam("pCodigoF", "");
    RepParam("pNomeF", "");
  }
  FRegistroAnterior = registro;
  RepParam("pBaseIRRF", Valor(f(ixBaseIRRF).AsFloat()));
  RepParam("pValorIRRF", Valor(f(ixValorIRRF).AsFloat()));
  const int dependentes = f(ixNumeroDepend).AsInteger();
  RepParam("pNumeroDepend", dependentes >= 1 ? f(ixNumeroDepend).AsString() : std::string());
  // The same three values of FTipo set the column caption C1 in ImprimirInterno; the two tests
  // must stay alike.
  RepParam("pTipoIRRF", FTipo == 2 || FTipo == 4 || FTipo == 5 ? TextoTipoIRRF(f(ixTipoIRRF).AsInteger())
                                                                : std::string());
  const int origem = f(ixOrigemIRRF).AsInteger();
  RepParam("pOrigemIRRF", origem >= 1 && origem <= 16 ? FAbreviaturasOrigem[static_cast<size_t>(origem - 1)]
                                                       : std::string());
  RepPrintSection(8);
  // Cleared after printing, or a following row without a matching debt, or a total line, would
  // show this row's due date.
  RepParam("pDataVcto", "");
}

void TkrolORRelacaoIRRFFunc::Cabecalho(const std::string& texto) {
  RepParam("RTitulo", texto);
  RepPrintSection(10);
}

void TkrolORRelacaoIRRFFunc::Total(const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais) {
  // The total borrows the detail section, so columns without a total are emptied first; pDataVcto
  // is already empty after ImprimirLinha.
  for (const char* v : {"pCodigoF", "pNumeroDepend", "pTipoIRRF", "pDataPgto", "pOrigemIRRF"}) RepParam(v, "");
  RepObjCaption("Etiqueta10", "");
  RepParam("pNomeF", "Total " + titulo);
  RepParam("pBaseIRRF", Valor(totais.size() > 0 ? totais[0] : 0));
  RepParam("pValorIRRF", Valor(totais.size() > 1 ? totais[1] : 0));
  // The page is changed before the total prints, and the headings are asked for again on the new
  // one.
  if (!Rep()->CSLCanPrintSection(9)) {
    RepEndOfPage(true);
    Quebra->PrintCabecalho();
  }
  RepPrintSection(8);
  // Asked anew, because the total line has been printed since the first test.
  if (Rep()->CSLCanPrintSection(9)) RepPrintSection(9);
  RepObjCaption("Etiqueta10", kCompetencia);
  // Comes last, so that the total stays on the page of its group.
  if (quebraPagina) RepEndOfPage(true);
}

void TkrolORRelacaoIRRFFunc::ImprimirInterno() {
  auto& p = GetParams();
  auto& ds = *DataSetPrincipal();
  FRegistroAnterior.clear();
  // An empty or non-numeric parameter counts as 1.
  auto inteiro = [&p](const char* nome) { return rtl::StrToIntDef(p.GetValues(nome), 1); };
  FTipo = inteiro("pTipo");
  FQuebra = inteiro("pQuebra");
  FQuebraPagina = inteiro("pQuebraPagina");
  FOrdenacao = inteiro("pOrdenacao");
  FDataInicial = rtl::StrToDateDef(p.GetValues("pDataInicial"), 0);
  FDataFinal = rtl::StrToDateDef(p.GetValues("pDataFinal"), 0);

  FAbreviaturasOrigem = {"Cálculo Normal",    "Folha Complementar", "Adiant. Salário",   "Vales",
                         "Férias Normais",    "Férias Coletivas",   "Difer. Férias",     "Rescisão Normal",
                         "Rescisão Compl.",   "Inform. Ficha Fin.", "13º Salário",       "Adiant. de Férias",
                         "Abono Salarial",    "Part.Lucro/Resultado", "Resilição",       "Intermitente"};
  // Column numbers are found once per run, before MontarQuebras and ImprimirLinha use them; until
  // then they are -1.
  auto ix = [&ds](const char* nome) { return ds.FieldByName(nome).Index(); };
  ixCodigoEmpresa = ix("CodigoEmpresa");
  ixCodigoEstab = ix("CodigoEstab");
  ixClassifOrgan = ix("ClassifOrgan");
  ixCodigoFunc = ix("CodigoFuncContr");
  ixDescrOrgan = ix("DescrOrgan");
  ixNomeEstab = ix("NomeEstab");
  ixNomeEmpresa = ix("NomeEmpresa");
  ixCodigoImposto = ix("CodigoImposto");
  ixVariacaoImposto = ix("VariacaoImposto");
  ixNomeFunc = ix("NomeFunc");
  ixNumeroDepend = ix("NumeroDepend");
  ixBaseIRRF = ix("BaseIRRF");
  ixValorIRRF = ix("ValorIRRF");
  ixTipoIRRF = ix("TipoIRRF");
  ixDataPgto = ix("DataPgto");
  ixOrigemIRRF = ix("OrigemIRRF");

  // Both dates are included. The filter is on before First, so the Eof test below sees only
  // payments of the period.
  ds.SetFilter("(DataPgto >= " + Kutil::ValorParaFiltro(rtl::Variant(FDataInicial), Db::ftDate) + ") and " +
               "(DataPgto <= " + Kutil::ValorParaFiltro(rtl::Variant(FDataFinal), Db::ftDate) + ") ");
  ds.SetFiltered(true);
  RepParam("C1", "");
  if (FTipo == 2 || FTipo == 4 || FTipo == 5) RepParam("C1", "Tipo IRRF");
  RepParam("pDataVcto", "");
  ds.First();
  if (ds.Eof()) return;

  // Releases the debts and Quebra however the method is left, by an exception too. It stands after
  // the early return, where neither has been created yet.
  struct TLibera {
    TkrolORRelacaoIRRFFunc& r;
    ~TLibera() {
      Kutildb::DestruirSQL(r.curDebito);
      r.Quebra.reset();
    }
  } libera{*this};
  MontarQuebras();
  AbrirDebitos();
  // First is called again because MontarQuebras has changed the sort order since the earlier call.
  for (ds.First(); !ds.Eof(); ds.Next()) {
    Quebra->IniciarBloco();
    ImprimirLinha();
    Quebra->FinalizarBloco();
  }
}

}  // namespace krolORRelacaoIRRFFunc
