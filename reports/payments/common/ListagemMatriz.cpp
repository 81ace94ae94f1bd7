/*
 * Walks a dataset in the order of a sorted key matrix, printing headings, rows and group totals
 * through the callbacks the listing supplies. Executar copies keys and bookmarks, sorts them, then
 * moves the dataset from bookmark to bookmark. The dataset already stands on the next row when
 * breaks are tested, so closing totals must come from the TNivel and not from the fields.
 */
#include "ListagemMatriz.h"

#include <algorithm>

#include "payroll/Kutil.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Pagamentos {

rtl::Variant CelulaChave(const Db::TField& campo) {
  if (campo.DataType() == Db::ftLargeint && !campo.IsNull()) {
    const int64_t v = campo.AsLargeInt();
    // Negating as unsigned keeps the lowest 64-bit value from overflowing. The padding puts 20
    // before 100, which plain text would sort the other way round.
    std::string digitos = std::to_string(v < 0 ? -static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
    digitos.insert(0, 20 - std::min<size_t>(20, digitos.size()), '0');
    return rtl::Variant(v < 0 ? "-" + digitos : digitos);
  }
  return campo.AsVariant();
}

rtl::Variant CelulaNome(const Db::TField& campo) {
  return rtl::Variant(rtl::AnsiUpperCase(Kutil::LimparAcentuacao(campo.AsString())));
}

std::string TituloDesde(const std::string& titulo, int n) { return rtl::Copy(titulo, n); }

void TListagemMatriz::Somar(const std::vector<double>& valores) {
  // Each amount goes into every level at once, so closing a level needs no carry to the outer one:
  // 20 and 100 close a unit at 120 while its establishment goes on to 123.
  for (auto& nivel : Niveis)
    for (size_t i = 0; i < valores.size() && i < nivel.Totais.size(); ++i) nivel.Totais[i] += valores[i];
}

bool TListagemMatriz::PosicionarLinha(int linha) {
  FLinha = linha;
  if (linha < 1 || linha > FLinhas) return false;
  DataSet->GotoBookmark(static_cast<Db::TBookmark>(FMatriz(linha, FColunaMarcador).AsInt64()));
  return true;
}

std::string TListagemMatriz::TextoNivel(int nivel, const std::string& titulo) {
  const TNivel& n = Nivel(nivel);
  std::string texto = Recuo(nivel) + titulo + n.Chave;
  if (n.ComDescricao) texto += " - " + n.Descricao;
  return texto;
}

void TListagemMatriz::AbrirNivel(int nivel) {
  TNivel& n = Nivel(nivel);
  // The key routine looks a description up only when it is empty, so the previous group's text
  // must go first.
  n.Descricao.clear();
  n.Chave = PegarChaveQuebra(nivel, n.Descricao);
}

bool TListagemMatriz::Executar() {
  auto& ds = *DataSet;
  FLinhas = ds.RecordCount();
  if (FLinhas == 0) return true;

  // The key matrix: the key columns, then the bookmark of the row.
  int r = 0;
  std::vector<std::vector<rtl::Variant>> linhas;
  linhas.reserve(static_cast<size_t>(FLinhas));
  std::vector<Db::TBookmark> marcadores;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    linhas.push_back(ColunasChave());
    marcadores.push_back(ds.GetBookmark());
  }
  FLinhas = static_cast<int>(linhas.size());
  FColunaMarcador = static_cast<int>(linhas.front().size());
  // Rows count from 1 and columns from 0: four key columns take 0 to 3 and the bookmark column 4.
  FMatriz = rtl::Variant::CreateArray({{1, FLinhas}, {0, FColunaMarcador}});
  for (const auto& colunas : linhas) {
    ++r;
    for (size_t c = 0; c < colunas.size(); ++c) FMatriz(r, static_cast<int>(c)) = colunas[c];
    FMatriz(r, FColunaMarcador) = rtl::Variant(static_cast<int64_t>(marcadores[static_cast<size_t>(r - 1)]));
  }
  Kutilvariants::QSort(FMatriz, FColunaMarcador - 1, 1, FLinhas, Kutilvariants::QSFuncCEAllCols);

  for (auto& n : Niveis) n.Totais.assign(static_cast<size_t>(NumeroTotais), 0.0);
  const int ultimo = UltimoNivel();
  bool restam = PosicionarLinha(1);
  for (int l = PrimeiroNivel; l <= ultimo; ++l) {
    AbrirNivel(l);
    // The outermost level is opened, so that its key can be compared, but gets no heading at the
    // start of the run.
    if (l == PrimeiroNivel) continue;
    const TNivel& n = Nivel(l);
    ImprimirCabecalho(l, TextoNivel(l, TituloDesde(n.Titulo, CorteInicio)));
  }
  if (DepoisCabecalhos) DepoisCabecalhos();

  while (restam) {
    ImprimirDetalhe();
    restam = PosicionarLinha(FLinha + 1);
    // A cancel leaves at once: the open groups print no totals.
    if (Rep->CSLShowProgress(FLinha, FLinhas)) return false;
    if (AntesFechamento) AntesFechamento(restam);

    int fechado = ultimo + 1;  // the outermost level closed
    for (int l = ultimo; l >= PrimeiroNivel; --l) {
      // Stopping at the first unbroken level relies on HouveQuebra also reporting breaks of the
      // levels outside the one asked.
      if (restam && !HouveQuebra(l)) break;
      TNivel& n = Nivel(l);
      ImprimirTotal(l, n);
      std::fill(n.Totais.begin(), n.Totais.end(), 0.0);
      if (restam) AbrirNivel(l);
      fechado = l;
    }
    if (!restam || fechado > ultimo) continue;
    const bool fimPagina = QuebraPagina ? QuebraPagina(fechado) : fechado <= NivelPagina;
    if (fimPagina) {
      Rep->SetCSLIsPageEnd(true);
      if (!CabecalhoPrimeiroNivel) Rep->SetPageNo(0);
    }
    for (int l = fechado; l <= ultimo; ++l) {
      if (l == PrimeiroNivel) {
        if (!CabecalhoPrimeiroNivel) continue;
        Rep->SetPageNo(0);
      }
      const TNivel& n = Nivel(l);
      ImprimirCabecalho(l, TextoNivel(l, TituloDesde(n.Titulo, CorteQuebra)));
    }
    if (DepoisCabecalhos) DepoisCabecalhos();
  }
  return true;
}

}  // namespace Pagamentos
