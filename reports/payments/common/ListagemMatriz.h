#pragma once
// The walk of the matrix-sorted group listings: the rows of a dataset are
// copied into a key matrix, sorted, and walked in that order with a heading
// when a group opens and a total when it closes.
//
// Positioning: every matrix row keeps, after its key columns, the bookmark
// of the data row it was filled from, and the walk goes to that bookmark.
// That is the row a Locate on the identifying fields would find when those
// fields are a key, and still the right row when they are not (a contract
// with two rows, duplicate keys), so no row prints twice and none is lost.
//
// The listing gives its levels (outermost first, numbered from 1 or from 3),
// the key routine (its own, or the shared group-key routines), the sections
// it prints at each step, the page-break rule and its totals. Headings at
// the start of the run take the title from its 10th character on, those
// after a break from its 9th ("Total da Filial: " gives "Filial: " and
// " Filial: "), unless the listing's titles are headings already; each
// level below the first is indented by 3 blanks.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "db/DataSet.h"
#include "report/Engine.h"
#include "rtl/Variant.h"

namespace Pagamentos {

// A cell of the key matrix for the dataset's current row: a 64-bit integer as
// 20-digit text (so that it sorts as text), any other field as its value.
rtl::Variant CelulaChave(const Db::TField& campo);
// A name cell: without accents, in upper case.
rtl::Variant CelulaNome(const Db::TField& campo);
// The title from its n-th character (1-based) on.
std::string TituloDesde(const std::string& titulo, int n);

class TListagemMatriz {
 public:
  struct TNivel {
    std::string Titulo;
    bool ComDescricao = true;      // false: lines end after the key, no " - "
    std::string Chave, Descricao;  // the open group
    std::vector<double> Totais;
  };

  // ---- the listing's choices, set before Executar
  Krwclass::TkrwReport* Rep = nullptr;
  Db::TkClientDataSet* DataSet = nullptr;  // the walked dataset
  int PrimeiroNivel = 3;
  std::vector<TNivel> Niveis;  // Niveis[0] is level PrimeiroNivel
  int NumeroTotais = 0;
  // The key columns of a row, in sort order, for the current row.
  std::function<std::vector<rtl::Variant>()> ColunasChave;
  // Key (and description, looked up only when empty) of a level; the break
  // test of a level and the ones outside it.
  std::function<std::string(int nivel, std::string& descricao)> PegarChaveQuebra;
  std::function<bool(int nivel)> HouveQuebra;
  // Prints a row (and adds its amounts with Somar).
  std::function<void()> ImprimirDetalhe;
  // Prints a heading: the text is the indentation, title, key and description.
  std::function<void(int nivel, const std::string& texto)> ImprimirCabecalho;
  // Prints the total of a closing level from its TNivel; the totals are
  // cleared after it.
  std::function<void(int nivel, const TNivel&)> ImprimirTotal;
  // After the headings (start of run and after a break), optional.
  std::function<void()> DepoisCabecalhos;
  // Before the group closing of each row (the row walked is past), optional;
  // its argument tells whether rows remain.
  std::function<void(bool restam)> AntesFechamento;
  // Whether the outermost closed level ends the page (default: at or above
  // NivelPagina).
  int NivelPagina = 0;
  std::function<bool(int externoFechado)> QuebraPagina;
  // After a break the outermost level's heading prints again (and its page
  // number restarts there); otherwise it is never reprinted and the page
  // number restarts with the page end.
  bool CabecalhoPrimeiroNivel = false;
  // The character headings take their title from (1: whole), at the start
  // of the run and after a break.
  int CorteInicio = 10, CorteQuebra = 9;

  void AdicionarNivel(std::string titulo, bool comDescricao = true) {
    TNivel n;
    n.Titulo = std::move(titulo);
    n.ComDescricao = comDescricao;
    Niveis.push_back(std::move(n));
  }
  int UltimoNivel() const { return PrimeiroNivel + static_cast<int>(Niveis.size()) - 1; }
  TNivel& Nivel(int n) { return Niveis[static_cast<size_t>(n - PrimeiroNivel)]; }
  std::string Recuo(int nivel) const {
    return std::string(static_cast<size_t>(3 * (nivel - PrimeiroNivel)), ' ');
  }
  // Indentation, title, key and " - " + description of a level's open group.
  std::string TextoNivel(int nivel, const std::string& titulo);
  // Adds amounts (index 0 .. NumeroTotais-1) into every level.
  void Somar(const std::vector<double>& valores);

  // Fills and sorts the matrix and walks it. False when cancelled.
  bool Executar();

  // The sorted matrix (rows 1..N; key columns, then the bookmark).
  const rtl::Variant& Matriz() const { return FMatriz; }
  int LinhaAtual() const { return FLinha; }
  int Linhas() const { return FLinhas; }
  bool PosicionarLinha(int linha);

 private:
  void AbrirNivel(int nivel);
  rtl::Variant FMatriz;
  int FLinhas = 0, FLinha = 0, FColunaMarcador = 0;
};

}  // namespace Pagamentos
