#pragma once
// The items of the official termination form as the termination reports build
// them: an item (TRubricaItem) holds one entry (TSubItem) per distinct name
// (the entry's reference text), each entry sums the quantities and amounts
// stored under its name and keeps the events the amounts came from
// (TEventoUtilizado).
//
// Decisions:
// - Entries are matched by their whole name, letter case and blanks included;
//   the first amount stored under a name creates the entry, in list order.
// - An entry keeps the kind of its first amount (event or agreement
//   difference); a later amount of another kind under the same name is summed
//   into it all the same.
// - Entries own their used events; the item owns its entries.
#include <memory>
#include <string>
#include <vector>

namespace Krolrubricaitem {

// What an amount stored in an item comes from.
enum TTipoRubrica { trEvento = 0, trDiferenca = 1 };

// One event behind an amount of an item, as the printer shows it.
class TEventoUtilizado {
 public:
  int CodigoEvento = 0;
  int CodigoProced = 0;
  int TipoQuebraCaixa = 0;
  std::string CodigoEstrut;
  int TipoEvento = 0;
  int TipoReferencia = 0;  // the event's reference kind (days, hours, percent ...)
  double Base = 0;
  double Referencia = 0;
  double Valor = 0;
  int ClassifRescisao = 0;
  // Teacher rows: the class type, its text, the event's description, and the
  // reference of the termination's own event line.
  int CodigoProfTipoAula = 0;
  std::string DescrProfTipoAula;
  std::string DescrEvento;
  double ReferenciaRescisao = 0;
  bool Diferenca = false;
};

class TSubItem {
 public:
  explicit TSubItem(std::string nome, TTipoRubrica tipo = trEvento) : NomeSubItem(std::move(nome)), Tipo(tipo) {}

  std::string NomeSubItem;
  double ReferenciaSubItem = 0;  // hours, percent, days or twelfths, as the item takes it
  double ValorSubItem = 0;
  TTipoRubrica Tipo = trEvento;

  // Appends a used event; the entry owns it from then on.
  void AddEventoUtilizado(std::unique_ptr<TEventoUtilizado> evento) { FEventos.push_back(std::move(evento)); }
  int CountEventos() const { return static_cast<int>(FEventos.size()); }
  const TEventoUtilizado& EventoUtilizado(int i) const { return *FEventos.at(static_cast<size_t>(i)); }

 private:
  std::vector<std::unique_ptr<TEventoUtilizado>> FEventos;
};

class TRubricaItem {
 public:
  explicit TRubricaItem(int numero) : NumeroRubrica(numero) {}
  static std::unique_ptr<TRubricaItem> Create(int numero) { return std::make_unique<TRubricaItem>(numero); }

  int NumeroRubrica = 0;
  std::string DescricaoRubrica;
  int TipoReferencia = 0;
  // The item carries collective-agreement differences.
  bool ContemDiferencas = false;
  std::vector<std::unique_ptr<TSubItem>> SubItens;

  // Stores an amount under a name: added to the entry of that name, or to a
  // new entry at the end. Answers the entry's index (from 0).
  int Armazenar(const std::string& nome, double referencia, double valor, TTipoRubrica tipo = trEvento);
  int Armazenar(const std::string& nome, double referencia, double valor, int tipo) {
    return Armazenar(nome, referencia, valor, static_cast<TTipoRubrica>(tipo));
  }
  int Count() const { return static_cast<int>(SubItens.size()); }
  TSubItem& SubItem(int i) { return *SubItens.at(static_cast<size_t>(i)); }
  const TSubItem& SubItem(int i) const { return *SubItens.at(static_cast<size_t>(i)); }
};

}  // namespace Krolrubricaitem
