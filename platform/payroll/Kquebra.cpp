/*
 * Walks a sorted dataset row by row, finds where groups begin and end, and raises header and total
 * events through callbacks. Two comparisons drive it: IniciarBloco matches the current row against
 * the key each open level stored, and FinalizarBloco matches it against the next row through
 * LerProxima. Both close levels through Fechar, which also records what Quebrou and NivelQuebra
 * answer. FNivelAtual follows the level being reported, so handlers can indent by it.
 */
#include "payroll/Kquebra.h"

#include "payroll/Krolsfuncoes_u.h"

namespace Kquebra {

namespace {
// A null value never equals a text, not even the empty one.
constexpr std::string_view kNulo = "\x01";
}  // namespace

void TkQuebra::AddTotalizador(Db::TField* field) {
  FTotalizadores.push_back(field);
  if (field && !FDataSet) FDataSet = &field->DataSet();
  // Levels added earlier get the new slot too, so totals and levels can be set up in either order.
  for (auto& nivel : FNiveis) nivel.Totais.resize(FTotalizadores.size(), 0.0);
}

void TkQuebra::AddQuebra(std::string_view titulo, Db::TField* field,
                         std::function<std::string()> pegarTexto, std::nullptr_t, int nivelCorte,
                         bool quebraPagina) {
  TkQuebraNivel nivel;
  nivel.Titulo = std::string(titulo);
  nivel.Field = field;
  nivel.PegarTexto = std::move(pegarTexto);
  nivel.NivelCorte = nivelCorte;
  nivel.QuebraPagina = quebraPagina;
  nivel.Totais.assign(FTotalizadores.size(), 0.0);
  if (field && !FDataSet) FDataSet = &field->DataSet();
  FNiveis.push_back(std::move(nivel));
}

void TkQuebra::SetFieldQuebraPagina(Db::TField* field) {
  FFieldQuebraPagina = field;
  if (field && !FDataSet) FDataSet = &field->DataSet();
}

Db::TkClientDataSet* TkQuebra::DataSet() const { return FDataSet; }

std::string TkQuebra::Chave(const TkQuebraNivel& nivel) const {
  // A level without a field has one constant key, so it closes only with an outer level or at the
  // end of the data; as level 0 it gives a grand total.
  if (!nivel.Field) return {};
  if (nivel.Field->IsNull()) return std::string(kNulo);
  std::string valor = nivel.Field->AsString();
  if (nivel.NivelCorte > 0) valor = Krolsfuncoes_u::PontoIdenta(valor, nivel.NivelCorte);
  return valor;
}

std::vector<std::string> TkQuebra::ChavesAtuais() const {
  std::vector<std::string> chaves;
  chaves.reserve(FNiveis.size());
  for (const auto& nivel : FNiveis) chaves.push_back(Chave(nivel));
  return chaves;
}

// Reads the next row's keys and comes back to the current row. Only Next and
// Prior are used, so the caller's save point and bookmarks stay untouched.
TkQuebra::TProxima TkQuebra::LerProxima() const {
  TProxima proxima;
  Db::TkClientDataSet* ds = DataSet();
  // The last row is recognised by its number, so the cursor is not moved off it.
  if (!ds || ds->Eof() || ds->RecNo() >= ds->RecordCount()) return proxima;
  ds->Next();
  if (!ds->Eof()) {
    proxima.Existe = true;
    proxima.Chaves = ChavesAtuais();
    if (FFieldQuebraPagina)
      proxima.ChavePagina = FFieldQuebraPagina->IsNull() ? std::string(kNulo)
                                                         : FFieldQuebraPagina->AsString();
    ds->Prior();
  }
  return proxima;
}

// The search starts at the outermost level, so a change there closes the inner ones even when
// their values stay equal: keys A/1/x followed by A/2/x give 1, and levels 1 and 2 both close.
int TkQuebra::PrimeiroNivelQuebrando(const TProxima& proxima) const {
  const int total = TotalQuebras();
  if (!proxima.Existe) return 0;
  for (int i = 0; i < total; ++i)
    if (proxima.Chaves[static_cast<size_t>(i)] != Chave(FNiveis[static_cast<size_t>(i)])) return i;
  return total;
}

bool TkQuebra::VaiQuebrar() const {
  const TProxima proxima = LerProxima();
  return !proxima.Existe || PrimeiroNivelQuebrando(proxima) < TotalQuebras();
}

int TkQuebra::NivelQuebra() const {
  if (FBlocoAberto) return PrimeiroNivelQuebrando(LerProxima());
  return FNivelQuebra < 0 ? TotalQuebras() : FNivelQuebra;
}

TkQuebraNivel& TkQuebra::GetQuebra(int i) {
  if (i < 0 || i >= TotalQuebras())
    throw rtl::Exception("TkQuebra: nível de quebra inexistente: " + std::to_string(i));
  return FNiveis[static_cast<size_t>(i)];
}

std::string TkQuebra::EspacamentoNivelQuebra() const {
  return std::string(static_cast<size_t>(2 * FNivelAtual), ' ');
}

// Closes the open levels from the innermost down to `ate`, raising their
// totals. The outermost of them carries the page-break flag.
void TkQuebra::Fechar(int ate, bool quebraPagina) {
  // The outermost closing level is found before any event, because the closing loop runs innermost
  // first and must know which event is the last. With three open levels and ate 1, level 2 closes
  // without the page flag and only level 1 can carry it.
  int externo = -1;
  for (int i = TotalQuebras() - 1; i >= ate; --i)
    if (FNiveis[static_cast<size_t>(i)].Aberto) externo = i;
  FQuebrou = externo >= 0;
  FNivelQuebra = externo >= 0 ? externo : TotalQuebras();
  for (int i = TotalQuebras() - 1; i >= ate; --i) {
    auto& nivel = FNiveis[static_cast<size_t>(i)];
    if (!nivel.Aberto) continue;
    FNivelAtual = i;
    // The level stays open while its event runs, so PrintCabecalho inside the
    // handler shows it with the levels around it.
    if (OnTotalQuebra) OnTotalQuebra(nivel.Titulo, quebraPagina && i == externo, nivel.Totais,
                                     nivel.Contagem);
    nivel.Aberto = false;
  }
}

void TkQuebra::IniciarBloco() {
  const std::vector<std::string> chaves = ChavesAtuais();
  const int total = TotalQuebras();
  // The first level that is closed or has another key reopens together with everything inside it;
  // on the first row that is level 0.
  int abre = total;
  for (int i = 0; i < total; ++i) {
    const auto& nivel = FNiveis[static_cast<size_t>(i)];
    if (!nivel.Aberto || nivel.Chave != chaves[static_cast<size_t>(i)]) {
      abre = i;
      break;
    }
  }
  // A group left open by a row that skipped FinalizarBloco closes now.
  bool pendente = false;
  for (int i = abre; i < total; ++i) pendente = pendente || FNiveis[static_cast<size_t>(i)].Aberto;
  // The cursor is already on the new row here, so handlers of these events must use the title,
  // sums and count they are given, not the dataset's fields.
  if (pendente) Fechar(abre, false);

  FBlocoAberto = true;
  for (int i = abre; i < total; ++i) {
    auto& nivel = FNiveis[static_cast<size_t>(i)];
    nivel.Chave = chaves[static_cast<size_t>(i)];
    nivel.Texto.clear();
    nivel.Totais.assign(FTotalizadores.size(), 0.0);
    nivel.Contagem = 0;
    FNivelAtual = i;
    if (nivel.PegarTexto) nivel.Texto = nivel.PegarTexto();
    // Open once its text is known: a PrintCabecalho from the caption function
    // shows only the levels above it.
    nivel.Aberto = true;
    FNivelAtual = i;
    if (nivel.PegarTexto && OnCabecalhoQuebra) OnCabecalhoQuebra(nivel.Texto);
  }
  // Added after the header events, so those see a newly opened level's sums before this row enters
  // them. Levels that stayed open take the row as well.
  for (auto& nivel : FNiveis) {
    ++nivel.Contagem;
    for (size_t j = 0; j < FTotalizadores.size(); ++j)
      if (FTotalizadores[j]) nivel.Totais[j] += FTotalizadores[j]->AsFloat();
  }
  if (total > 0) FNivelAtual = total - 1;
}

void TkQuebra::FinalizarBloco() {
  const TProxima proxima = LerProxima();
  const int ate = PrimeiroNivelQuebrando(proxima);
  bool quebraPagina = false;
  if (proxima.Existe) {
    if (FFieldQuebraPagina) {
      const std::string atual =
          FFieldQuebraPagina->IsNull() ? std::string(kNulo) : FFieldQuebraPagina->AsString();
      quebraPagina = atual != proxima.ChavePagina;
    }
    for (int i = ate; i < TotalQuebras(); ++i)
      quebraPagina = quebraPagina || (FNiveis[static_cast<size_t>(i)].QuebraPagina &&
                                      FNiveis[static_cast<size_t>(i)].Aberto);
  }
  FQuebrarPagina = quebraPagina;
  // Cleared before Fechar so that a total handler asking NivelQuebra gets the level Fechar
  // recorded instead of a new look-ahead.
  FBlocoAberto = false;
  Fechar(ate, quebraPagina);
}

void TkQuebra::PrintCabecalho() {
  // Restored at the end so that a handler printing headers inside a total event keeps its own
  // level and indentation.
  const int salvo = FNivelAtual;
  for (int i = 0; i < TotalQuebras(); ++i) {
    const auto& nivel = FNiveis[static_cast<size_t>(i)];
    if (!nivel.Aberto || !nivel.PegarTexto) continue;
    FNivelAtual = i;
    if (OnCabecalhoQuebra) OnCabecalhoQuebra(nivel.Texto);
  }
  FNivelAtual = salvo;
}

}  // namespace Kquebra
