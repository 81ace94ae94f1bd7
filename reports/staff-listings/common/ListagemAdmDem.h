#pragma once
// The walk of the admitted and dismissed employees listing, which the
// birthday listing runs as well: the matrix of the main rows (company,
// establishment, org-chart unit per chosen depth, the listing's order
// columns, contract), its sort, the positioning of the main dataset on each
// sorted row, and the group header and total lines with their employee
// counts. Levels are numbered from 3 (company), 4 (establishment), 5 and up
// (org-chart depths); the keys and breaks are the vacation listings' family
// on the main dataset.
//
// Decisions:
// - pQuebra outside 1..3 is read as the nearest of them; pNivelOrg below 0
//   as 0.
// - The sections after a total line are the listing's own rule (a callback
//   given the closed level); section 9 always comes first.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "QuebraOrganograma.h"
#include "report/Krwbasedll.h"
#include "rtl/Variant.h"

namespace Funcionarios {

class TListagemAdmDem {
 public:
  using TColuna = std::function<rtl::Variant()>;

  explicit TListagemAdmDem(Krwbasedll::TkrwBaseDll& relatorio);

  // Reads the grouping (pQuebra, pNivelOrg, pQuebraPagina already as
  // numbers), derives the top and the page level and takes the positions of
  // the group columns.
  void Configurar(int quebra, int nivelOrg, int quebraPagina);
  // Fills the matrix from the main rows that pass (all when passa is empty),
  // with the order columns between the group keys and the contract, and
  // sorts it. Returns the number of rows.
  int MontarMatriz(const std::vector<TColuna>& ordem, const std::function<bool()>& passa = {});
  // Positions the main dataset on the current matrix row; false when the row
  // is not found.
  bool LocalizarFuncionario();
  // Prints the listing from the first matrix row: headers, employee lines
  // (section 8), totals and page ends. secoesTotal prints what follows a
  // level's total line.
  void Imprimir(const std::function<void(int nivel)>& secoesTotal);

  int NivelTopo() const { return FNivelTopo; }
  int NivelPagina() const { return FNivelPagina; }

 private:
  std::string Linha(int nivel, bool total) const;

  Krwbasedll::TkrwBaseDll& FRelatorio;
  Db::TkClientDataSet* FDataSet;
  Ferias::TQuebraOrganograma FQuebra;
  std::map<int, std::string> FTitulos;
  std::map<int, int> FContagens;
  int FNivelTopo = 3;
  int FNivelPagina = 3;
  int FNivelOrg = 0;
  int FCampoContrato = -1;
  int FCampoClassif = -1;
  rtl::Variant FMatriz;
  int FLinhas = 0;
  int FLinha = 0;
  int FColunaContrato = 0;
};

}  // namespace Funcionarios
