// The run of the layout-001 event listing: parameters, the calculated-events
// provider, the order of the employees, the walk with its group levels, and
// the release of what the run made.
#include "krolORCalculoEvento001.h"

#include <algorithm>

#include "BloquearFolhaDissidio.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/Kutilform.h"
#include "rtl/DateUtils.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORCalculoEvento001 {

using rtl::Variant;

// ImprimirInterno has normally released everything by now, so the release must bear running twice.
// Grupos.reset() on an empty pointer does nothing.
TkrolORCalculoEvento001::~TkrolORCalculoEvento001() { LiberarRecursos(); }

// DivisorMoeda is 1.0 without a currency, so the amount passes unchanged; with a quotation of 5, a
// value of 1000 is formatted as 200. Callers pass the undivided amount, or it would be divided
// twice.
std::string TkrolORCalculoEvento001::Dinheiro(double v) const {
  return Krolsfuncoes_u::kFormatStr(MascaraValor, Variant(v / DivisorMoeda));
}

// Only Valor and Referencia are summed; description, structure and the other fields stay those of
// the first item with that code. The list keeps the order of first appearance.
void TkrolORCalculoEvento001::SomarItemDemonstrativo(TDemonstrativo& lista, const TItemDemonstrativo& item) {
  for (auto& i : lista)
    if (i.CodigoEvento == item.CodigoEvento) {
      i.Valor += item.Valor;
      i.Referencia += item.Referencia;
      return;
    }
  lista.push_back(item);
}

void TkrolORCalculoEvento001::ImprimirInterno() {
  Rep()->MsgConfigurar("Mensagem");
  InstalarDoBeforeSection();
  try {
    Executar();
  } catch (...) {
    // The exception goes on to the host after the release, so a failed run leaves neither cursors
    // nor the section handler behind.
    LiberarRecursos();
    throw;
  }
  LiberarRecursos();
}

// Everything the run made is released however it ends.
void TkrolORCalculoEvento001::LiberarRecursos() {
  // The loop goes over addresses so that DestruirSQL receives the member itself and not a copy of
  // the pointer.
  for (auto* c : {&DadosEventos, &NumeroEventos, &CursorContagem, &CursorProvisao13, &CursorProvisaoFerias,
                  &CursorINSSEmpresa, &CursorContribuicao})
    Kutildb::DestruirSQL(*c);
  Grupos.reset();
  RemoverDoBeforeSection();
}

void TkrolORCalculoEvento001::Executar() {
  auto& ds = Ds();
  if (!ds.IsEmpty()) ds.First();
  // Checked before any filter or parameter is read: a refused payroll ends here with its message
  // and no page.
  if (!ds.IsEmpty() && EventosCalculo::BloquearFolhaDissidio(ds, *Rep())) return;
  if (GetParams().ParamExists("pZebrarLinha"))
    FZebrarLinha = rtl::StrToIntDef(rtl::Trim(RepParam("pZebrarLinha")), 0) == 1;
  // An empty or non-numeric pCodigoEmpresa counts as 0 and lifts the filter, so rows of several
  // companies can be walked in one run.
  if (rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoEmpresa")), 0) != 0) {
    ds.SetFilter(Krolsfuncoes_u::FiltroPeriodoCalculo(RepParam("pCodigoPerCalculo")));
    ds.SetFiltered(true);
  } else {
    ds.SetFiltered(false);
    ds.SetFilter("");
  }
  ds.First();
  if (ds.IsEmpty()) return;
  // The order matters from here on: LerParametros sets the levels and field positions that
  // MontarOrdenacao, Grupos and Col use, and Grupos must exist before the matrix is built because
  // the callback asks it for the situation.
  LerParametros();
  CriarProvedor();
  MontarOrdenacao();
  NumeroLinhas = ds.RecordCount();
  Grupos = std::make_unique<EventosCalculo::TGruposCalculoEvento>(ds, UltimoNivel, QuebraSituacao,
                                                                  NivelOrganograma);

  if (ColunasOrdenacao.empty()) {
    ds.First();
    LinhaOrdenada = 1;
    HaLinhas = true;
  } else {
    // The contract is the last sort column, and Posicionar relies on the same position to find the
    // row again.
    const int C = static_cast<int>(ColunasOrdenacao.size()) - 1;
    MatrizOrdenacao = EventosCalculo::MontarMatrizOrdenacao(ds, NumeroLinhas, ColunasOrdenacao, ds.FieldCount() + 15,
                                                            fClassifOrgan, NivelOrganograma,
                                                            [this] { return Grupos->PegarSituacaoFuncionario(); });
    Kutilvariants::QSort(MatrizOrdenacao, Variant(C), 1, NumeroLinhas, Kutilvariants::QSFuncCEAllCols);
    LinhaOrdenada = 1;
    HaLinhas = Posicionar(1);
    if (!HaLinhas) return;
  }
  // QuebraSituacao makes MontarOrdenacao fill the sort columns, so the matrix exists whenever this
  // reads it.
  if (QuebraSituacao) Grupos->SituacaoAtual = MatrizOrdenacao(LinhaOrdenada, ColunaSituacao).AsInteger();

  TitulosPagina();
  RepParam("pInscricaoFederal", InscricaoFederal());
  // The three empty entries make the first caption land on index 3. Several org-chart levels share
  // one caption, so an index is not simply the level: with levels 3 to 7, level 7 is the situation
  // and its caption is at 6.
  TitulosQuebra = {"",
                   "",
                   "",
                   "Total da Empresa: ",
                   "Total da Filial: ",
                   "Total do Orgranograma: ",
                   "Total da Situação: "};
  LerCotacao();

  ChavesQuebra = rtl::VarArrayCreate({1, 5059, 0, UltimoNivel});
  // The sums start at zero because later code adds to them. Rows up to 4999 are event codes; slot
  // s of the employee values is row 5000 + s, so slot 59 is the last row, 5059.
  for (int r = 1; r <= 5059; ++r)
    for (int n = 3; n <= UltimoNivel; ++n) ChavesQuebra(r, n) = 0.0;
  TotaisReferencia.assign(static_cast<size_t>(UltimoNivel + 1), std::vector<double>(5000, 0.0));
  DemonstrativoNivel.assign(static_cast<size_t>(UltimoNivel + 1), TDemonstrativo{});
  ValoresFuncionario.fill(0);

  for (int n = 3; n <= UltimoNivel; ++n) {
    Grupos->AbrirGrupo(n);
    ImprimirCabecalhoNivel(n, false);
  }

  while (HaLinhas) {
    ProcessarFuncionario();
    ++LinhaOrdenada;
    if (ColunasOrdenacao.empty()) {
      ds.Next();
      HaLinhas = !ds.Eof();
    } else {
      // The bound is tested first, so Posicionar does not read past the matrix. A key that is not
      // found ends the walk as the last row does.
      HaLinhas = LinhaOrdenada <= NumeroLinhas && Posicionar(LinhaOrdenada);
    }
    if (HaLinhas && QuebraSituacao)
      Grupos->SituacaoAtual = MatrizOrdenacao(LinhaOrdenada, ColunaSituacao).AsInteger();
    // A cancel leaves the open groups unclosed: their totals would be partial.
    if (RepShowProgress(LinhaOrdenada - 1, NumeroLinhas)) return;
    // One past the deepest level: unless a closing level lowers it, the heading loop below does
    // not run.
    NivelInicial = UltimoNivel + 1;
    // Groups close from the innermost outwards. After the last employee HaLinhas is false, so all
    // levels down to 3 close whatever their keys.
    for (int n = UltimoNivel; n >= 3; --n)
      if (!HaLinhas || Grupos->HouveQuebra(n)) FecharNivel(n);
    if (HaLinhas) {
      for (int n = NivelInicial; n <= UltimoNivel; ++n) ImprimirCabecalhoNivel(n, true);
      TitulosPagina();
    }
  }
}

void TkrolORCalculoEvento001::TitulosPagina() {
  RepParam("pEmpresaNome", Krolsfuncoes_u::NomeEmpresa(Col(fCodigoEmpresa).AsInteger(), true));
  RepParam("pDataIniFolha", Col(fDataInicialFolha).AsString());
  RepParam("pDataFimFolha", Col(fDataFinalFolha).AsString());
  RepParam("pDescricaoCalculo", Col(fDescrTipoCalc).AsString());
}

// The establishment's number when pages end by establishment or below, the
// company's first establishment's otherwise.
std::string TkrolORCalculoEvento001::InscricaoFederal() {
  if (NivelQuebraPagina == 4 || NivelQuebraPagina == 5) return "CNPJ/CPF: " + Col(fInscrFederal).AsString();
  return "CNPJ/CPF: " +
         Kutildb::kDMSQLDataSet()
             .PegarValorCampo("VESTABHISTORICOATUAL", "INSCRFEDERAL",
                              "CODIGOEMPRESA = :E AND CODIGOESTAB = 1",
                              Kutildb::TValoresNomeados{{"E", Col(fCodigoEmpresa).AsInteger()}})
             .AsString();
}

void TkrolORCalculoEvento001::LerParametros() {
  auto& p = GetParams();
  // Blank or non-numeric text gives the default instead of an error.
  auto inteiro = [&](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(p.GetValues(nome)), padrao);
  };
  const int quebra = std::clamp(inteiro("pQuebra", 1), 1, 3);
  const int quebraPagina = inteiro("pQuebraPagina", 1);
  NivelOrganograma = std::max(0, inteiro("pNivelOrgram", 0));
  QuebraSituacao = p.GetValues("pQuebraSituacao") == "1";
  SepAnSi = p.GetValues("pSepAnSi") == "1";
  ImpFuncSEve = rtl::Trim(p.GetValues("pImpFuncSEve")) == "1";
  OStep = inteiro("poStep_1", 0);
  OrdenarEmpresa = p.ParamExists("pOrdenarEmpresa") ? inteiro("pOrdenarEmpresa", 1) : 1;
  OqEvento = inteiro("oqEvento", 0);
  ApTipo = static_cast<uint8_t>(inteiro("pTipo", 0));
  INSSEmpresa = inteiro("pINSSEmpresa", 0);
  Moeda = inteiro("pMoeda", 0);
  DiaConver = inteiro("pDiaConver", 0);

  UltimoNivel = quebra + 2;
  // Taken before the org-chart and situation levels are added, so it stays within 3 to 5. With
  // pQuebra 1 and pQuebraPagina 3 it is min(5, 3) = 3, the company.
  NivelQuebraPagina = std::min(quebraPagina + 2, UltimoNivel);
  // Columns of ChavesQuebra: 1 sorts by description then code, 2 by kind then code, anything else
  // by code alone.
  ColunasOrdemEvento = OqEvento == 1   ? rtl::VarArrayOf({2, 1})
                       : OqEvento == 2 ? rtl::VarArrayOf({0, 1})
                                       : rtl::VarArrayOf({1});
  // The first org-chart level is already level 5, hence the - 1: pQuebra 3 with two org levels
  // gives 5 + 1 = 6, and the situation makes it 7.
  if (UltimoNivel == 5 && NivelOrganograma > 0) UltimoNivel += NivelOrganograma - 1;
  if (QuebraSituacao) ++UltimoNivel;

  auto& ds = Ds();
  auto ix = [&ds](const char* nome) { return ds.FieldByName(nome).Index(); };
  fCodigoEmpresa = ix("CodigoEmpresa");
  fCodigoPerCalculo = ix("CodigoPerCalculo");
  fCodigoFuncContr = ix("CodigoFuncContr");
  fCodigoEstab = ix("CodigoEstab");
  fClassifOrgan = ix("ClassifOrgan");
  fValorSal = ix("ValorSal");
  fNomeFunc = ix("NomeFunc");
  fChapeira = ix("Chapeira");
  fDataInicialFolha = ix("DataInicialFolha");
  fDataFinalFolha = ix("DataFinalFolha");
  fDataPgto = ix("DataPgto");
  fHoraCent = ix("HoraCent");
  fCompet = ix("Compet");
  fDescrTipoCalc = ix("DescrTipoCalc");
  fCodigoTipoCalc = ix("CodigoTipoCalc");
  fNomeEmpresa = ix("NomeEmpresa");
  fInscrFederal = ix("InscrFederal");
}

// The sort columns: the company columns, then the group levels' columns, the
// situation, the name column and the contract. Without any group below the
// company and no name order the walk follows the dataset's own index.
void TkrolORCalculoEvento001::MontarOrdenacao() {
  auto& ds = Ds();
  ColunasOrdenacao.clear();
  ColunaSituacao = -1;
  // A number beyond the real fields that stands for the situation, which is no dataset column.
  // Executar passes the same FieldCount() + 15 to MontarMatrizOrdenacao, and the two must agree.
  const int marcador = ds.FieldCount() + 15;
  std::vector<int> nome;
  if (OStep == 1) nome = {fNomeFunc};
  if (OStep == 2) nome = {fChapeira};
  // Leaving ColunasOrdenacao empty is what tells Executar to step through the dataset with Next
  // instead of using the matrix.
  if (!QuebraSituacao && UltimoNivel == 3 && nome.empty()) {
    const std::string indice = OrdenarEmpresa == 1
                                   ? "CodigoPerCalculo;CodigoEmpresa;CodigoFuncContr"
                                   : "NomeEmpresa;CodigoEmpresa;CodigoPerCalculo;CodigoFuncContr";
    if (!rtl::SameText(ds.GetIndexFieldNames(), indice)) ds.SetIndexFieldNames(indice);
    return;
  }
  if (OrdenarEmpresa == 1)
    ColunasOrdenacao = {fCodigoPerCalculo, fCodigoEmpresa};
  else
    ColunasOrdenacao = {fNomeEmpresa, fCodigoEmpresa, fCodigoPerCalculo};
  // The situation is not counted, or pQuebra 1 with it (UltimoNivel 4) would wrongly add the
  // establishment column.
  const int niveisGrupo = UltimoNivel - (QuebraSituacao ? 1 : 0);
  if (niveisGrupo >= 4) ColunasOrdenacao.push_back(fCodigoEstab);
  if (niveisGrupo >= 5) ColunasOrdenacao.push_back(fClassifOrgan);
  if (QuebraSituacao) {
    ColunasOrdenacao.push_back(marcador);
    // A position in the matrix, not a field index: with company order 1 and pQuebra 2 it is 3.
    ColunaSituacao = static_cast<int>(ColunasOrdenacao.size()) - 1;
  }
  ColunasOrdenacao.insert(ColunasOrdenacao.end(), nome.begin(), nome.end());
  ColunasOrdenacao.push_back(fCodigoFuncContr);
}

// The main dataset on the row of matrix row r, found by its key (the company
// columns and the contract).
bool TkrolORCalculoEvento001::Posicionar(int r) {
  auto& ds = Ds();
  const int C = static_cast<int>(ColunasOrdenacao.size()) - 1;
  // The key values must follow the order of the index fields, and the leading matrix columns come
  // from MontarOrdenacao in that same order.
  if (OrdenarEmpresa == 1) {
    const char* indice = "CodigoPerCalculo;CodigoEmpresa;CodigoFuncContr";
    if (!rtl::SameText(ds.GetIndexFieldNames(), indice)) ds.SetIndexFieldNames(indice);
    return ds.FindKey({MatrizOrdenacao(r, 0), MatrizOrdenacao(r, 1), MatrizOrdenacao(r, C)});
  }
  const char* indice = "NomeEmpresa;CodigoEmpresa;CodigoPerCalculo;CodigoFuncContr";
  if (!rtl::SameText(ds.GetIndexFieldNames(), indice)) ds.SetIndexFieldNames(indice);
  return ds.FindKey(
      {MatrizOrdenacao(r, 0), MatrizOrdenacao(r, 1), MatrizOrdenacao(r, 2), MatrizOrdenacao(r, C)});
}

void TkrolORCalculoEvento001::LerCotacao() {
  DivisorMoeda = 1.0;
  if (Moeda == 0) return;
  // The dates are those of the row the dataset stands on, so the walk must already be on its first
  // row. DateOf drops the time of day before the quotation is looked up.
  const rtl::TDateTime data = rtl::DateOf((DiaConver == 0   ? Col(fDataInicialFolha)
                                           : DiaConver == 1 ? Col(fDataFinalFolha)
                                                            : Col(fDataPgto))
                                              .AsDateTime());
  DivisorMoeda = Krolsfuncoes_u::PegarCotacao(Moeda, data);
}

}  // namespace krolORCalculoEvento001
