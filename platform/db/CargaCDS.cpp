/*
 * Collects rows in a column store of its own, made with the dataset's column layout, and leaves
 * the dataset alone until Fechar. The Valor overloads append one cell each: directly when the type
 * matches the column's storage, otherwise through a Variant. Fechar closes the store, hands it to
 * the dataset, then sets the index and moves to the first row.
 */
#include "db/CargaCDS.h"

#include <utility>

namespace Db {

TCargaCDS::TCargaCDS(TkClientDataSet& ds) : FDs(ds), FDados(std::make_shared<TkDadosCDS>()) {
  // Only the column descriptions are copied; rows the dataset already holds are not.
  for (const auto& c : ds.Dados()->Colunas) {
    TColunaCDS n;
    n.Nome = c.Nome;
    n.Tipo = c.Tipo;
    n.Armazem = c.Armazem;
    n.Tamanho = c.Tamanho;
    n.Escala = c.Escala;
    FDados->Colunas.push_back(std::move(n));
  }
}

void TCargaCDS::Fechar(std::string_view indice) {
  FDados->FecharCarga();
  FDs.CarregarDados(FDados, std::string());
  FDs.SetIndexFieldNames(indice);
  FDs.First();
}

void TCargaCDS::Valor(TColunaCDS& c, const rtl::Variant& v) {
  if (v.IsClear()) {
    c.AcrescentarNulo();
    return;
  }
  // The null flag and the value are pushed together, because both are read by the same row number.
  c.Nulo.push_back(0);
  switch (c.Armazem) {
    case TArmazem::Inteiro:
      c.I.push_back(c.Escala > 0 ? ValorEscalado(v, c.Escala) : v.AsInt64());
      break;
    case TArmazem::Real:
      c.D.push_back(v.AsFloat());
      break;
    default:
      c.S.push_back(v.AsString());
      break;
  }
}

void TCargaCDS::Valor(TColunaCDS& c, const TCelula& v) {
  if (v.Coluna == nullptr || v.Linha < 0) {
    c.AcrescentarNulo();
    return;
  }
  const TColunaCDS& o = *v.Coluna;
  const auto r = static_cast<size_t>(v.Linha);
  // Raw storage means the same only under equal scale: a stored 150 is 1.50 at scale 2 but 15.0 at
  // scale 1.
  if (o.Tipo != c.Tipo || o.Armazem != c.Armazem || o.Escala != c.Escala) {
    Valor(c, ValorCelula(o, static_cast<uint32_t>(r)));
    return;
  }
  if (o.Nulo.at(r) != 0) {
    c.AcrescentarNulo();
    return;
  }
  c.Nulo.push_back(0);
  switch (c.Armazem) {
    case TArmazem::Inteiro:
      c.I.push_back(o.I[r]);
      break;
    case TArmazem::Real:
      c.D.push_back(o.D[r]);
      break;
    default:
      c.S.push_back(o.S[r]);
      break;
  }
}

void TCargaCDS::Valor(TColunaCDS& c, int v) {
  // A scaled column needs the Variant path, which multiplies the integer up to its scale.
  if (c.Armazem != TArmazem::Inteiro || c.Escala > 0) return Valor(c, rtl::Variant(v));
  c.Nulo.push_back(0);
  c.I.push_back(v);
}

void TCargaCDS::Valor(TColunaCDS& c, double v) {
  if (c.Armazem != TArmazem::Real) return Valor(c, rtl::Variant(v));
  c.Nulo.push_back(0);
  c.D.push_back(v);
}

void TCargaCDS::Valor(TColunaCDS& c, const std::string& v) {
  if (c.Armazem != TArmazem::Texto) return Valor(c, rtl::Variant(v));
  c.Nulo.push_back(0);
  c.S.push_back(v);
}

}  // namespace Db
