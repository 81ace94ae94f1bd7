#pragma once
// The walk of the union listings: levels numbered from 1 (1 company,
// 2 establishment, org-chart levels from 3, then the union and, in the
// contribution lists, the kind), the sort matrix of the main dataset and the
// positioning of the dataset on a sorted row.
//
// The employees-by-union listings compile PegarChaveQuebra, HouveQuebra and
// LocalizarFuncionario from here; the org-chart description comes from the
// vacation listings' lookup, owned by the run state.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "QuebraOrganograma.h"
#include "db/DataSet.h"
#include "rtl/Variant.h"

namespace Sindicato {

struct TNivel {
  int CampoChave = -1;
  int CampoDescricao = -1;
  std::string Titulo;      // "Total da Filial: ", "Filial: " ...
  bool Organograma = false;  // an org-chart level cut to its depth (pNivelOrg > 0)
  bool Tipo = false;         // the contribution kind
  std::string Chave, Descricao;  // the open group
  int Contagem = 0;
  double Soma1 = 0, Soma2 = 0;
};

class TNiveisQuebra {
 public:
  Db::TkClientDataSet* DataSet = nullptr;
  std::vector<TNivel> Niveis{TNivel{}};  // levels from index 1
  int NivelOrganograma = 0;              // pNivelOrg
  int CampoClassifOrgan = -1;
  // Scratch description of the break test ("8"; the contribution lists use
  // "aa"): any non-empty text skips the org-chart lookup.
  std::string Rascunho = "8";
  std::string DescricaoQuebra;
  Ferias::TQuebraOrganograma Organograma;

  // Adds the next level.
  TNivel& Adicionar(int campoChave, int campoDescricao, std::string titulo) {
    TNivel n;
    n.CampoChave = campoChave;
    n.CampoDescricao = campoDescricao;
    n.Titulo = std::move(titulo);
    Niveis.push_back(std::move(n));
    return Niveis.back();
  }
  int Ultimo() const { return static_cast<int>(Niveis.size()) - 1; }
  TNivel& operator[](int n) { return Niveis[static_cast<size_t>(n)]; }

  // Key text of level n for the current row; the description in descricao
  // (an org-chart level with pNivelOrg > 0 looks it up when it is empty).
  std::string PegarChaveQuebra(int n, std::string& descricao);
  // True when the current row opens a new group at level n or outside it;
  // False for n below 1.
  bool HouveQuebra(int n);
  // Stores the key and the description (looked up) of level n's new group.
  void AbrirNivel(int n);
};

// One column of the sort matrix: the cell value for the current row.
using TColunaOrdem = std::function<rtl::Variant(Db::TkClientDataSet&)>;

// The sort matrix of the dataset's rows (1..RecordCount, columns 0..C) sorted
// ascending on all columns, first column first.
rtl::Variant MatrizOrdenada(Db::TkClientDataSet& ds, const std::vector<TColunaOrdem>& colunas);

// Positions the dataset on the row of matrix row `linha` by Locate on the
// given fields, whose values are the matrix columns `colunas`.
bool LocalizarLinha(Db::TkClientDataSet& ds, const rtl::Variant& matriz, int linha, const std::string& campos,
                    const std::vector<int>& colunas);

// Positions the main dataset on the employee of matrix row `linha` (company
// in column 0, contract in column `colunaContrato`).
bool LocalizarFuncionario(Db::TkClientDataSet& ds, const rtl::Variant& matriz, int linha, int colunaContrato);

// An org-chart sort cell: the whole code (k 0) or the code cut to k levels.
rtl::Variant ColunaOrganogramaTexto(const std::string& codigo, int k);

// Whole-number parameter text with a default when empty or not a number.
int ParametroInteiro(const std::string& texto, int padrao);

}  // namespace Sindicato
