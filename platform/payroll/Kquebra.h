#pragma once
// TkQuebra: the group-break and totals engine the listings walk their rows
// with.
//
// Set-up: AddTotalizador(field) for each summed field (a null field is an
// absent one: its slot exists and sums 0, so a report can write that level
// total itself), AddQuebra(...) for each level, outer level first (level 0 is
// the outermost), SetFieldQuebraPagina(field). The caller sorts the dataset so
// that the level fields lead its index; the engine never changes the index.
//
// Walk: per row IniciarBloco, the row's own lines, FinalizarBloco, Next.
// - IniciarBloco raises OnCabecalhoQuebra once per level that opens on this
//   row, outer level first, then adds the row to the sums and counts of every
//   level. Before each header event NivelAtual is that level and its caption
//   function has just been called (so caption functions can read NivelAtual
//   and the row that opens the level).
// - FinalizarBloco looks at the next row (restoring the cursor) and raises
//   OnTotalQuebra for each level that closes after this row, innermost first,
//   with the level's title, the page-break flag, its sums and its row count;
//   nothing happens when the next row stays in the same groups. The last row
//   closes every level.
// - VaiQuebrar: the same look-ahead without events (the block ends after the
//   current row). Quebrou: the last FinalizarBloco (or a pending close in
//   IniciarBloco, below) closed a level.
//   QuebrarPagina: the page-break field changes after that row.
// - PrintCabecalho raises the header events of the open levels again, with
//   the texts they opened with (caption functions are not called again: some
//   print as a side effect). Inside a total event the closing level still
//   counts as open; the deeper ones, already closed, do not.
// - Handlers print sections re-entrantly; they may call PrintCabecalho,
//   NivelAtual, EspacamentoNivelQuebra, GetQuebra.
//
// Decisions on the points callers leave open:
// - A level without a caption function raises no header event (and is not
//   reprinted by PrintCabecalho): its title only serves its total line.
// - The total event always carries the row count of the closing group;
//   handlers written for three arguments are accepted and ignore it.
// - AddQuebra's fifth argument n > 0 groups that level by the field's text cut
//   to its first n "."-separated levels (the org-chart level); 0 uses the whole
//   value. The fourth argument (a procedure) is never given and is not kept.
// - The page-break flag of a total event is True only on the outermost level
//   closing after a row when the page-break field changes to the next row (or
//   the level was added with pageBreak True), so a page ends once, after the
//   last total line of the block. At the end of the data no page break is
//   asked: the report ends its last page itself.
// - NivelQuebra is the outermost level that closes after the current row
//   (TotalQuebras when none): between IniciarBloco and FinalizarBloco it is
//   the look-ahead, after FinalizarBloco what did close. So a report that
//   keeps its own sums writes levels NivelQuebra .. TotalQuebras - 1 before
//   their total lines and clears the same range after.
// - Totals are summed in IniciarBloco, so a total written between IniciarBloco
//   and FinalizarBloco (GetQuebra(i).Totais[0]) is what the event shows.
// - When IniciarBloco finds a level whose value changed while the level is
//   still open (the previous row skipped FinalizarBloco), it closes it first,
//   raising its totals, so no group total is lost mid-walk. A group whose last
//   row skips FinalizarBloco at the very end of the data raises no total.
// - Outside events NivelAtual keeps the last level the engine reported; after
//   IniciarBloco that is the innermost level.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "db/DataSet.h"
#include "rtl/Types.h"

namespace Kquebra {

using TOnCabecalhoQuebra = std::function<void(const std::string& texto)>;
using TTotalQuebraHandler = std::function<void(const std::string& titulo, bool quebraPagina,
                                               const rtl::TkDoubleArray& totais, int contagem)>;

// The total event: takes a handler with the row count as fourth argument or
// one with only the first three.
class TOnTotalQuebra {
 public:
  TOnTotalQuebra() = default;
  template <class F>
  TOnTotalQuebra& operator=(F handler) {
    if constexpr (std::is_same_v<std::decay_t<F>, std::nullptr_t>) {
      FHandler = nullptr;
    } else if constexpr (std::is_invocable_v<F&, const std::string&, bool,
                                             const rtl::TkDoubleArray&, int>) {
      FHandler = std::move(handler);
    } else {
      FHandler = [h = std::move(handler)](const std::string& titulo, bool quebraPagina,
                                          const rtl::TkDoubleArray& totais, int) mutable {
        h(titulo, quebraPagina, totais);
      };
    }
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(FHandler); }
  void operator()(const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais,
                  int contagem) const {
    FHandler(titulo, quebraPagina, totais, contagem);
  }

 private:
  TTotalQuebraHandler FHandler;
};

// One level of the engine, as GetQuebra shows it. Totais may be written
// while the group is open (the event shows what is there when it closes).
struct TkQuebraNivel {
  std::string Titulo;
  Db::TField* Field = nullptr;
  std::function<std::string()> PegarTexto;
  int NivelCorte = 0;
  bool QuebraPagina = false;

  bool Aberto = false;
  std::string Chave;  // the value the open group has
  std::string Texto;  // the header text it opened with
  rtl::TkDoubleArray Totais;
  int Contagem = 0;
};

class TkQuebra {
 public:
  TkQuebra() = default;
  TkQuebra(const TkQuebra&) = delete;
  TkQuebra& operator=(const TkQuebra&) = delete;

  TOnCabecalhoQuebra OnCabecalhoQuebra;
  TOnTotalQuebra OnTotalQuebra;

  void AddTotalizador(Db::TField* field);
  void AddQuebra(std::string_view titulo, Db::TField* field,
                 std::function<std::string()> pegarTexto = nullptr,
                 std::nullptr_t procedimento = nullptr, int nivelCorte = 0,
                 bool quebraPagina = false);
  void SetFieldQuebraPagina(Db::TField* field);

  void IniciarBloco();
  void FinalizarBloco();
  bool VaiQuebrar() const;
  bool Quebrou() const { return FQuebrou; }
  bool QuebrarPagina() const { return FQuebrarPagina; }
  void PrintCabecalho();

  int NivelAtual() const { return FNivelAtual; }
  std::string EspacamentoNivelQuebra() const;
  int TotalQuebras() const { return static_cast<int>(FNiveis.size()); }
  int NivelQuebra() const;
  TkQuebraNivel& GetQuebra(int i);

 private:
  struct TProxima {
    bool Existe = false;
    std::vector<std::string> Chaves;
    std::string ChavePagina;
  };

  Db::TkClientDataSet* DataSet() const;
  std::string Chave(const TkQuebraNivel& nivel) const;
  std::vector<std::string> ChavesAtuais() const;
  TProxima LerProxima() const;
  // The outermost level whose value differs from the current row's in the
  // next row (0 when there is none); TotalQuebras when no level changes.
  int PrimeiroNivelQuebrando(const TProxima& proxima) const;
  void Fechar(int ate, bool quebraPagina);

  std::vector<TkQuebraNivel> FNiveis;
  std::vector<Db::TField*> FTotalizadores;
  Db::TField* FFieldQuebraPagina = nullptr;
  Db::TkClientDataSet* FDataSet = nullptr;

  int FNivelAtual = 0;
  bool FBlocoAberto = false;
  bool FQuebrou = false;
  bool FQuebrarPagina = false;
  int FNivelQuebra = -1;  // none closed yet
};

}  // namespace Kquebra
