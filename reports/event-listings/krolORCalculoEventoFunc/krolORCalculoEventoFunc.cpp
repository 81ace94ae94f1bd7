// The run of the per-employee event listing: parameters, the order of the
// employees, the walk with its group levels, the failure text and the
// release of what the run made.
#include "krolORCalculoEventoFunc.h"

#include <algorithm>

#include "BloquearFolhaDissidio.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORCalculoEventoFunc {

using rtl::Variant;

TkrolORCalculoEventoFunc::~TkrolORCalculoEventoFunc() { LiberarRecursos(); }

void TkrolORCalculoEventoFunc::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  Krwutilapp::AvisosArredondamento(AParent);
}

std::string TkrolORCalculoEventoFunc::Dinheiro(double v) { return rtl::FormatFloat("###0.00", v); }

void TkrolORCalculoEventoFunc::ImprimirInterno() {
  EtapaExecucao.clear();
  Rep()->MsgConfigurar("Mensagem");
  try {
    Executar();
  } catch (const Krolsfuncoes_u::ECotacaoInexistente&) {
    LiberarRecursos();  // its message names its cause whole: no step in front
    throw;
  } catch (rtl::Exception& e) {
    LiberarRecursos();
    e.SetMessage(EtapaExecucao + e.Message());
    throw;
  } catch (const std::exception& e) {
    LiberarRecursos();
    throw rtl::Exception(EtapaExecucao + e.what());
  }
  LiberarRecursos();
}

// Everything the run made, whatever the end; what was never made is skipped.
void TkrolORCalculoEventoFunc::LiberarRecursos() {
  Grupos.reset();
  Kutildb::DestruirSQL(CursorRescisao);
  Contribuicoes.clear();
  ChaveContribuicoes = {-1, -1};
  NomesEmpresa.Limpar();
}

void TkrolORCalculoEventoFunc::Executar() {
  Principal = DataSetPrincipal();
  auto& ds = Ds();
  if (!ds.IsEmpty()) ds.First();
  if (!ds.IsEmpty() && EventosCalculo::BloquearFolhaDissidio(ds, *Rep())) return;
  if (rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoEmpresa")), 0) != 0) {
    ds.SetFilter(Krolsfuncoes_u::FiltroPeriodoCalculo(RepParam("pCodigoPerCalculo")));
    ds.SetFiltered(true);
  } else {
    ds.SetFiltered(false);
    ds.SetFilter("");
  }
  ds.First();
  if (ds.IsEmpty()) return;

  LerParametros();
  Eventos = Rep()->GetQueries(1).GetDataQuery();
  auto ix = [&ds](const char* nome) { return ds.FieldByName(nome).Index(); };
  fCodigoEmpresa = ix("CodigoEmpresa");
  fCodigoPerCalculo = ix("CodigoPerCalculo");
  fCodigoFuncContr = ix("CodigoFuncContr");
  fCodigoEstab = ix("CodigoEstab");
  fClassifOrgan = ix("ClassifOrgan");
  fDataDem = ix("DataDem");
  fValorSal = ix("ValorSal");
  fNomeFunc = ix("NomeFunc");
  fDataInicialFolha = ix("DataInicialFolha");
  fDataFinalFolha = ix("DataFinalFolha");
  fDataPgto = ix("DataPgto");
  fCompet = ix("Compet");
  fCodigoTipoCalc = ix("CodigoTipoCalc");
  fNomeEmpresa = ix("NomeEmpresa");
  fNomeEstab = ix("NomeEstab");
  EtapaExecucao = "1";

  MontarOrdenacao();
  EtapaExecucao = "4";

  NumeroLinhas = ds.RecordCount();
  Grupos = std::make_unique<EventosCalculo::TGruposCalculoEvento>(ds, UltimoNivel, QuebraSituacao,
                                                                  NivelOrganograma);
  if (ColunasOrdenacao.empty()) {
    LinhaOrdenada = 1;
    HaLinhas = true;
  } else {
    const int C = static_cast<int>(ColunasOrdenacao.size()) - 1;
    MatrizOrdenacao = EventosCalculo::MontarMatrizOrdenacao(ds, NumeroLinhas, ColunasOrdenacao, ds.FieldCount() + 15,
                                                            fClassifOrgan, NivelOrganograma,
                                                            [this] { return Grupos->PegarSituacaoFuncionario(); });
    Kutilvariants::QSort(MatrizOrdenacao, Variant(C), 1, NumeroLinhas, Kutilvariants::QSFuncCEAllCols);
    LinhaOrdenada = 1;
    HaLinhas = Posicionar(1);
  }
  TitulosPagina();

  Eventos->First();
  auto ie = [this](const char* nome) { return Eventos->FieldByName(nome).Index(); };
  eCodigoEmpresa = ie("CodigoEmpresa");
  eCodigoFuncContr = ie("CodigoFuncContr");
  eCodigoPerCalculo = ie("CodigoPerCalculo");
  eCodigoEvento = ie("CodigoEvento");
  eValorEvento = ie("ValorEvento");
  eCodigoEstrut = ie("CodigoEstrut");
  eTipoEvento = ie("TipoEvento");
  eCodigoProced = ie("CodigoProced");
  EtapaExecucao = "6";
  TitulosQuebra = {"", "", "", "Tot Emp: ", "Tot Fil: ", "Tot Org: ", "Tot Sit: "};

  LerCotacao();

  TotaisQuebra.assign(static_cast<size_t>(std::max(UltimoNivel, 3) + 1), TValores{});
  ValoresFuncionario.fill(0);
  EtapaExecucao = "8,2";
  if (HaLinhas) AbrirPrimeirosGrupos();

  while (HaLinhas) {
    ProcessarFuncionario();
    SomarFuncionario();
    UltimoFuncionario = ds.GetBookmark();
    ++LinhaOrdenada;
    if (ColunasOrdenacao.empty()) {
      ds.Next();
      HaLinhas = !ds.Eof();
    } else {
      HaLinhas = LinhaOrdenada <= NumeroLinhas && Posicionar(LinhaOrdenada);
    }
    // A cancel leaves the open groups without total lines: their sums
    // would be partial.
    if (RepShowProgress(LinhaOrdenada - 1, NumeroLinhas)) break;
    Quebras();
    TitulosPagina();
  }
  RepPrintSection(12);
}

void TkrolORCalculoEventoFunc::TitulosPagina() {
  const int empresa = Col(fCodigoEmpresa).AsInteger();
  RepParam("pEmpresaNome", NomesEmpresa.Nome(empresa));
  RepParam("pDataIniFolha", Col(fDataInicialFolha).AsString());
  RepParam("pDataFimFolha", Col(fDataFinalFolha).AsString());
}

void TkrolORCalculoEventoFunc::LerParametros() {
  auto& p = GetParams();
  auto inteiro = [&](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(p.GetValues(nome)), padrao);
  };
  Quebra = std::clamp(inteiro("pQuebra", 1), 1, 3);
  QuebraPagina = inteiro("pQuebraPagina", 1);
  NivelOrganograma = std::max(0, inteiro("pNivelOrgram", 0));
  QuebraSituacao = p.GetValues("pQuebraSituacao") == "1";
  Tipo = inteiro("pTipo", 1);
  OStep = inteiro("poStep_1", 0);
  Moeda = inteiro("pMoeda", 0);
  DiaConver = inteiro("pDiaConver", 0);

  UltimoNivel = Quebra + 2;
  // The page-end depth is capped before the org chart and the situation add
  // levels: pages never end inside an org-chart unit unless asked for.
  NivelQuebraPagina = std::min(QuebraPagina + 2, UltimoNivel);
  if (UltimoNivel == 5 && NivelOrganograma > 0) UltimoNivel = 4 + NivelOrganograma;
  if (QuebraSituacao) ++UltimoNivel;
}

// The sort columns: period and company, the group levels' columns, the
// situation, the name when the order is by name, and the contract. With the
// company as the only level and no name order the walk follows the
// dataset's own order.
void TkrolORCalculoEventoFunc::MontarOrdenacao() {
  ColunasOrdenacao.clear();
  ColunaSituacao = -1;
  const int marcador = Ds().FieldCount() + 15;
  if (!QuebraSituacao && UltimoNivel == 3 && OStep != 1) return;
  ColunasOrdenacao = {fCodigoPerCalculo, fCodigoEmpresa};
  if (QuebraSituacao) {
    if (UltimoNivel >= 5) ColunasOrdenacao.push_back(fCodigoEstab);
    if (UltimoNivel >= 6) ColunasOrdenacao.push_back(fClassifOrgan);
    EtapaExecucao = "2";
    ColunasOrdenacao.push_back(marcador);
    ColunaSituacao = static_cast<int>(ColunasOrdenacao.size()) - 1;
    EtapaExecucao = "3";
  } else {
    if (UltimoNivel >= 4) ColunasOrdenacao.push_back(fCodigoEstab);
    if (UltimoNivel >= 5) ColunasOrdenacao.push_back(fClassifOrgan);
  }
  if (OStep == 1) ColunasOrdenacao.push_back(fNomeFunc);
  ColunasOrdenacao.push_back(fCodigoFuncContr);
}

// The main dataset on the row of matrix row r, found by its unique key; the
// situation level's key is the matrix cell.
bool TkrolORCalculoEventoFunc::Posicionar(int r) {
  const int C = static_cast<int>(ColunasOrdenacao.size()) - 1;
  const bool achou = Ds().Locate("CodigoPerCalculo;CodigoEmpresa;CodigoFuncContr",
                                 rtl::VarArrayOf({MatrizOrdenacao(r, 0), MatrizOrdenacao(r, 1),
                                                  MatrizOrdenacao(r, C)}));
  if (achou && QuebraSituacao) Grupos->SituacaoAtual = MatrizOrdenacao(r, ColunaSituacao).AsInteger();
  return achou;
}

// The quotation is looked up so that a missing one stops the run, but it
// divides nothing: the listing prints the amounts as calculated.
void TkrolORCalculoEventoFunc::LerCotacao() {
  Cotacao = 1.0;
  if (Moeda == 0) return;
  const rtl::TDateTime data = rtl::DateOf((DiaConver == 0   ? Col(fDataInicialFolha)
                                           : DiaConver == 1 ? Col(fDataFinalFolha)
                                                            : Col(fDataPgto))
                                              .AsDateTime());
  Cotacao = Krolsfuncoes_u::PegarCotacao(Moeda, data);
}

}  // namespace krolORCalculoEventoFunc
