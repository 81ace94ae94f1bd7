#include "krolORLiquidoRescisao.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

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

constexpr const char* kSQLLiquido =
    "select ValorEvento from RescisaoEvento where codigoempresa = :pCodigoEmpresa "
    "and CodigoFuncContr = :pCodigoFuncContr and complementar = :pComplementar and codigoevento = 5020 "
    "order by 1";
// A simulation keeps its events per simulated date: the net is the one of
// the termination's own dates.
constexpr const char* kSQLLiquidoSimulado =
    "select ValorEvento from RescisaoEventoSimul where codigoempresa = :pCodigoEmpresa "
    "and CodigoFuncContr = :pCodigoFuncContr and complementar = :pComplementar and codigoevento = 5020 "
    "and DataResc = :pDataResc and DataPgtoResc = :pDataPgtoResc order by 1";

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
}

void TkrolORLiquidoRescisao::DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) {
  Rescisao::AplicarSelecaoLote(GetParams(), Sender, AParam, kIsentosDoLote);
}

void TkrolORLiquidoRescisao::ImprimirInterno() {
  FSimulado = LerSimulado();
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

  Variant matriz = Variant::CreateArray({{1, r}, {0, c}});
  int linha = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    ++linha;
    for (int k = 0; k <= c; ++k) {
      const int campo = colunas[static_cast<size_t>(k)];
      if (campo == ixClassif && nivelOrg != 0)
        matriz(linha, k) = Krolsfuncoes_u::PontoIdenta(ds.Fields(campo).AsString(), nivelOrg);
      else
        matriz(linha, k) = ds.Fields(campo).AsVariant();
    }
  }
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

  Kutildb::TDataSetPtr cursorLiquido;
  while (achou) {
    const Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", ds.Fields(quebras.CampoEmpresa).AsInteger()},
                                            {"pCodigoFuncContr", ds.Fields(ixContrato).AsInteger()},
                                            {"pComplementar", ds.Fields(ixComplementar).AsInteger()},
                                            {"pDataResc", ds.Fields(ixDataResc).AsVariant()},
                                            {"pDataPgtoResc", ds.Fields(ixDataPgto).AsVariant()}};
    if (!cursorLiquido)
      cursorLiquido = Kutildb::ExecutarSQL(FSimulado ? kSQLLiquidoSimulado : kSQLLiquido, valores, true, true, -1, {},
                                           nullptr, true);
    else
      Kutildb::RefreshSQL(cursorLiquido, valores, true);
    cursorLiquido->First();
    const double valor =
        (cursorLiquido->Eof() ? 0.0 : cursorLiquido->FieldByName("ValorEvento").AsFloat()) / cotacao;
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
