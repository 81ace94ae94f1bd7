#include "krolORLiquidoRescisao.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LocalRescisao.h"
#include "QuebraEncargos.h"
#include "SelecaoLote.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/Kutilvariants.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

namespace krolORLiquidoRescisao {

namespace {

constexpr const char* kMascara = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";

// A company's nets are read once, all its terminations' together: the key
// (company, contract, complementary, event) names at most one row each.
constexpr const char* kSQLLiquidos =
    "select CodigoFuncContr, Complementar, ValorEvento from RescisaoEvento "
    "where codigoempresa = :pCodigoEmpresa and codigoevento = 5020";
// A simulation keeps its events per simulated date: the net is the one of
// the termination's own dates.
constexpr const char* kSQLLiquidosSimulados =
    "select CodigoFuncContr, Complementar, ValorEvento, DataResc, DataPgtoResc from RescisaoEventoSimul "
    "where codigoempresa = :pCodigoEmpresa and codigoevento = 5020";

struct TLiquido {
  double Valor = 0;
  bool TemDatas = false;  // both simulated dates present
  rtl::TDateTime DataResc = 0;
  rtl::TDateTime DataPgtoResc = 0;
};
using TLiquidos = std::map<std::pair<int, int>, TLiquido>;

TLiquidos LerLiquidos(int empresa, bool simulado) {
  TLiquidos liquidos;
  const Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", empresa}};
  auto ds = Kutildb::ExecutarSQL(simulado ? kSQLLiquidosSimulados : kSQLLiquidos, valores);
  for (ds->First(); !ds->Eof(); ds->Next()) {
    TLiquido l;
    l.Valor = ds->FieldByName("ValorEvento").AsFloat();
    if (simulado) {
      const auto& resc = ds->FieldByName("DataResc");
      const auto& pgto = ds->FieldByName("DataPgtoResc");
      l.TemDatas = !resc.IsNull() && !pgto.IsNull();
      if (l.TemDatas) {
        l.DataResc = resc.AsDateTime();
        l.DataPgtoResc = pgto.AsDateTime();
      }
    }
    liquidos[std::make_pair(ds->FieldByName("CodigoFuncContr").AsInteger(), ds->FieldByName("Complementar").AsInteger())] = l;
  }
  return liquidos;
}

// The parameters a batch leaves as they are. "pSimulado" is kept as well:
// the batch lookup offers simulation batches only in a simulated listing,
// and emptying the flag would read such a batch's nets from the real
// terminations.
const std::initializer_list<std::string_view> kIsentosDoLote = {
    "pLote",  "ReportFor",   "pQuebraPagina",     "pModoPgto", "pEmpresaAtiva", "pQuebra",
    "pNivelOrg", "pCodigomoeda", "pDataCotacaoParam", "oStep_1", "pOstep_1",      "pSimulado"};

std::string Recuo(int nivel) { return std::string(static_cast<size_t>(3 * (nivel - 3)), ' '); }

}  // namespace

TkrolORLiquidoRescisao::TkrolORLiquidoRescisao(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {
  if (auto* item = GetParams().ParamUnCheck("pComLote")) item->FlagPainel2 = false;
}

bool TkrolORLiquidoRescisao::LerSimulado() const {
  const auto* item = GetParams().ParamUnCheck("pSimulado");
  return item != nullptr && rtl::StrToIntDef(rtl::Trim(item->GetAsString()), 0) == 1;
}

void TkrolORLiquidoRescisao::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  FSimulado = LerSimulado();
  Rescisao::LigarFiltroOrigemLote(GetParams(), this, FSimulado);
  Rescisao::LigarJuncaoLocal(*Rep(), this);
}

void TkrolORLiquidoRescisao::DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) {
  Rescisao::AplicarSelecaoLote(GetParams(), Sender, AParam, kIsentosDoLote);
}

void TkrolORLiquidoRescisao::ImprimirInterno() {
  FSimulado = LerSimulado();
  Rep()->AnexarDataSet(0, Rescisao::ComLocalEmVigor(*Rep()->GetQueries(0).GetDataQuery(),
                                                    {"CODIGOEMPRESA", "CODIGOESTAB", "CLASSIFORGAN", "CODIGOFUNCCONTR",
                                                     "NOMEFUNC", "DATARESC", "DATAPGTORESC", "COMPLEMENTAR",
                                                     "DESCRORGAN", "NOMEESTAB", "NOMEEMPRESA", "CODIGOLOTE"}));
  auto& ds = *DataSetPrincipal();
  ds.First();
  if (ds.Eof()) return;

  auto parametro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(RepParam(nome)), padrao);
  };
  const int quebra = parametro("pQuebra", 1);
  const int nivelOrg = parametro("pNivelOrg", 0);
  const int quebraPagina = parametro("pQuebraPagina", 1);
  const int ordem = parametro("poStep_1", 0);
  const int moeda = parametro("pCodigoMoeda", 0);
  const int dataCotacao = parametro("pDataCotacaoParam", 0);
  int n = quebra + 2;
  // The page level is capped before the org-chart levels are added: a page
  // never ends on a change below the first org-chart level.
  const int p = std::min(quebraPagina + 2, n);
  if (n >= 5 && nivelOrg >= 1) n += nivelOrg - 1;

  Ferias::TQuebraOrganograma quebras;
  const auto titulos = Encargos::PrepararQuebras(quebras, &ds, n, nivelOrg);
  const int ixClassif = ds.FieldByName("ClassifOrgan").Index();
  const int ixContrato = ds.FieldByName("CodigoFuncContr").Index();
  const int ixNome = ds.FieldByName("NomeFunc").Index();
  const int ixDataResc = ds.FieldByName("DataResc").Index();
  const int ixDataPgto = ds.FieldByName("DataPgtoResc").Index();
  const int ixComplementar = ds.FieldByName("Complementar").Index();

  std::vector<int> colunas{quebras.CampoEmpresa};
  if (n > 3) colunas.push_back(quebras.CampoEstab);
  if (n > 4) colunas.push_back(ixClassif);
  if (ordem == 1) colunas.push_back(ixNome);
  if (ordem == 2) colunas.push_back(ixDataPgto);
  if (ordem == 3) colunas.push_back(ixDataResc);
  colunas.push_back(ixContrato);
  colunas.push_back(ixComplementar);
  const int c = static_cast<int>(colunas.size()) - 1;
  const int r = ds.RecordCount();

  Variant matriz = Ferias::MatrizDoDataSet(ds, colunas, ixClassif, nivelOrg);
  Kutilvariants::QSort(matriz, c, 1, r, Kutilvariants::QSFuncCEAllCols);
  int i = 1;
  auto posicionar = [&] {
    return ds.Locate("CodigoEmpresa;CodigoFuncContr;Complementar",
                     rtl::VarArrayOf({matriz(i, 0), matriz(i, c - 1), matriz(i, c)}));
  };
  bool achou = posicionar();

  auto imprimir = [this](int secao) {
    for (int vez = 0; vez < 3; ++vez)
      if (RepPrintSection(secao)) return;
  };
  // A header: the title without "Total da"/"Total do" (from its 10th
  // character at the start, from its 9th, one blank more, after a break),
  // key and description.
  auto cabecalho = [&](int l, size_t corte) {
    const auto& [chave, descricao] = quebras.ChavesQuebra[l];
    const std::string& titulo = titulos.at(l);
    RepParam("pCabecalho", Recuo(l) + titulo.substr(std::min(corte, titulo.size())) + chave + " - " + descricao);
    imprimir(10);
  };
  std::map<int, double> totais;
  for (int l = 3; l <= n; ++l) {
    totais[l] = 0;
    quebras.AbrirNivel(l);
    if (l > 3) cabecalho(l, 9);
  }

  // One quotation for the run, at a date of the first sorted termination;
  // the headers above are already printed when it is missing.
  double cotacao = 1;
  if (moeda != 0 && achou) {
    const int campo = dataCotacao == 1 ? ixDataPgto : ixDataResc;
    cotacao = Krolsfuncoes_u::PegarCotacao(moeda, ds.Fields(campo).AsDateTime());
  }

  // A simulated net counts only on the termination's own dates; a missing
  // date matches none, as an equality with a null does.
  auto liquido = [&](const TLiquidos& liquidos) {
    const auto it = liquidos.find(std::make_pair(ds.Fields(ixContrato).AsInteger(), ds.Fields(ixComplementar).AsInteger()));
    if (it == liquidos.end()) return 0.0;
    const TLiquido& l = it->second;
    if (FSimulado) {
      const auto& resc = ds.Fields(ixDataResc);
      const auto& pgto = ds.Fields(ixDataPgto);
      if (!l.TemDatas || resc.IsNull() || pgto.IsNull() || resc.AsDateTime() != l.DataResc ||
          pgto.AsDateTime() != l.DataPgtoResc)
        return 0.0;
    }
    return l.Valor;
  };
  std::map<int, TLiquidos> liquidosPorEmpresa;
  while (achou) {
    const int empresa = ds.Fields(quebras.CampoEmpresa).AsInteger();
    auto pos = liquidosPorEmpresa.find(empresa);
    if (pos == liquidosPorEmpresa.end()) pos = liquidosPorEmpresa.emplace(empresa, LerLiquidos(empresa, FSimulado)).first;
    const double valor = liquido(pos->second) / cotacao;
    RepParam("pValor", Krolsfuncoes_u::kFormatStr(kMascara, valor));
    for (int l = 3; l <= n; ++l) totais[l] += valor;
    imprimir(8);

    ++i;
    achou = i <= r && posicionar();
    // A cancel leaves the groups open: no totals after it.
    if (Rep()->CSLShowProgress(i, r)) return;

    int m = n + 1;
    for (int l = n; l >= 3; --l) {
      if (achou && !quebras.HouveQuebra(l)) break;
      RepParam("pTValor", Krolsfuncoes_u::kFormatStr(kMascara, totais[l]));
      totais[l] = 0;
      const auto& [chave, descricao] = quebras.ChavesQuebra[l];
      RepParam("R0", Recuo(l) + titulos.at(l) + chave + " - " + descricao);
      imprimir(9);
      if (achou) quebras.AbrirNivel(l);
      m = l;
    }
    if (achou) {
      if (m <= p) Rep()->SetCSLIsPageEnd(true);
      for (int l = m; l <= n; ++l) {
        if (l == 3) Rep()->SetPageNo(0);
        cabecalho(l, 8);
      }
    }
  }
}

}  // namespace krolORLiquidoRescisao
