/*
 * Lists employees in grouped order by copying the group keys, order values and contract of the
 * main rows into a matrix, sorting it, and moving the dataset back to each sorted row's record to
 * print it. Configurar comes first, since the matrix columns depend on its levels and field
 * positions, then MontarMatriz, then Imprimir. FLinha is the shared cursor: LocalizarFuncionario
 * reads it and Imprimir advances it.
 */
#include "ListagemAdmDem.h"

#include <algorithm>

#include "LocalizarFuncionario.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Krwclass.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"

namespace Funcionarios {

TListagemAdmDem::TListagemAdmDem(Krwbasedll::TkrwBaseDll& relatorio)
    : FRelatorio(relatorio), FDataSet(relatorio.DataSetPrincipal()) {}

void TListagemAdmDem::Configurar(int quebra, int nivelOrg, int quebraPagina) {
  quebra = std::clamp(quebra, 1, 3);
  FNivelOrg = std::max(nivelOrg, 0);
  FNivelTopo = quebra + 2;
  // Taken before the unit depths are added, so the page level stays at 5 or less. With quebra 3,
  // nivelOrg 2 and quebraPagina 3, the page level is 5 and the top level then grows to 6.
  FNivelPagina = std::min(quebraPagina + 2, FNivelTopo);
  if (FNivelTopo >= 5 && FNivelOrg >= 1) FNivelTopo += FNivelOrg - 1;

  FQuebra.Preparar(FDataSet);
  FQuebra.NivelOrganograma = FNivelOrg;
  FQuebra.UltimoNivel = FNivelTopo;
  FCampoClassif = FDataSet->FieldByName("ClassifOrgan").Index();
  FCampoContrato = FDataSet->FieldByName("CodigoFuncContr").Index();
  FTitulos = FQuebra.PrepararNiveis(Ferias::kTitulosCabecalho);
  for (int n = 3; n <= FNivelTopo; ++n) FContagens[n] = 0;
}

int TListagemAdmDem::MontarMatriz(const std::vector<TColuna>& ordem, const std::function<bool()>& passa) {
  Db::TkClientDataSet* ds = FDataSet;
  std::vector<TColuna> colunas;
  auto campo = [ds](int c) { return [ds, c]() { return ds->Fields(c).AsVariant(); }; };
  colunas.push_back(campo(FQuebra.CamposChave.at(3)));
  if (FNivelTopo >= 4) colunas.push_back(campo(FQuebra.CamposChave.at(4)));
  for (int n = 5; n <= FNivelTopo; ++n) {
    const int classif = FCampoClassif;
    // Level 5 is cut at depth 1 and level 6 at depth 2; 0 keeps the whole code.
    const int profundidade = FNivelOrg == 0 ? 0 : n - 4;
    colunas.push_back([ds, classif, profundidade]() {
      // Unit cells are cut texts once depths are chosen, the field as it
      // comes otherwise.
      if (profundidade == 0) return ds->Fields(classif).AsVariant();
      return rtl::Variant(Krolsfuncoes_u::PontoIdenta(ds->Fields(classif).AsString(), profundidade));
    });
  }
  colunas.insert(colunas.end(), ordem.begin(), ordem.end());
  colunas.push_back(campo(FCampoContrato));
  // The contract's column moves with the grouping: top level 4 and two order columns put it at
  // index 4.
  FColunaContrato = static_cast<int>(colunas.size()) - 1;

  // The rows are walked twice, first to size the matrix and then to fill it, so passa must answer
  // the same both times. One row is allocated even when none passes.
  int n = 0;
  for (ds->First(); !ds->Eof(); ds->Next())
    if (!passa || passa()) ++n;
  FMatriz = rtl::Variant::CreateArray({{1, n < 1 ? 1 : n}, {0, FColunaContrato}});
  int r = 0;
  for (ds->First(); !ds->Eof() && r < n; ds->Next()) {
    if (passa && !passa()) continue;
    ++r;
    for (int c = 0; c <= FColunaContrato; ++c) FMatriz(r, c) = colunas[static_cast<size_t>(c)]();
  }
  Kutilvariants::QSort(FMatriz, FColunaContrato, 1, r, Kutilvariants::QSFuncCEAllCols);
  FLinhas = r;
  FLinha = 1;
  return r;
}

bool TListagemAdmDem::LocalizarFuncionario() {
  return Funcionarios::LocalizarFuncionario(*FDataSet, FMatriz, FLinha, FColunaContrato);
}

std::string TListagemAdmDem::Linha(int nivel, bool total) const {
  const auto& aberto = FQuebra.ChavesQuebra.at(nivel);
  return std::string(static_cast<size_t>((nivel - 3) * 3), ' ') + (total ? " Total " : "") +
         FTitulos.at(nivel) + aberto.first + " - " + aberto.second;
}

void TListagemAdmDem::Imprimir(const std::function<void(int nivel)>& secoesTotal) {
  if (FLinhas == 0) return;
  auto& params = FRelatorio.GetParams();
  auto cabecalho = [&](int nivel) {
    params.SetValues("R0", Linha(nivel, false));
    params.SetValues("R1", "");
    params.SetValues("R2", "");
    FRelatorio.RepPrintSection(9);
  };

  FLinha = 1;
  bool achou = LocalizarFuncionario();
  for (int n = 3; n <= FNivelTopo; ++n) {
    FQuebra.AbrirNivel(n);
    if (n != 3) cabecalho(n);
  }
  while (achou) {
    for (int n = 3; n <= FNivelTopo; ++n) ++FContagens[n];
    FRelatorio.Rep()->RepPrintSection(8);

    ++FLinha;
    const bool resta = FLinha <= FLinhas;
    // The dataset now stands on the next employee, while FQuebra still holds the keys of the open
    // groups. The break tests and total lines below rely on that difference.
    achou = resta && LocalizarFuncionario();
    // A cancel ends the listing where it stands: no total line is pending.
    if (FRelatorio.RepShowProgress(FLinha, FLinhas)) return;

    int fechado = 0;
    // Closes from the deepest level upwards and stops at the first unchanged one; with no next
    // employee every level closes. The total line is printed before AbrirNivel replaces the key it
    // shows. If levels 5 and 4 break but 3 does not, fechado ends at 4 and headers 4 and 5 follow.
    for (int n = FNivelTopo; n >= 3; --n) {
      if (achou && !FQuebra.HouveQuebra(n)) break;
      params.SetValues("R0", Linha(n, true));
      params.SetValues("R1", std::to_string(FContagens[n]));
      params.SetValues("R2", "Total de Funcionários");
      FRelatorio.RepPrintSection(9);
      if (secoesTotal) secoesTotal(n);
      FContagens[n] = 0;
      if (achou) FQuebra.AbrirNivel(n);
      fechado = n;
    }
    if (achou && fechado > 0) {
      if (fechado <= FNivelPagina) {
        FRelatorio.Rep()->SetCSLIsPageEnd(true);
        FRelatorio.Rep()->SetPageNo(0);
      }
      for (int n = fechado; n <= FNivelTopo; ++n)
        if (n != 3) cabecalho(n);
    }
  }
}

}  // namespace Funcionarios
