/*
 * Compares a dataset's current rows with its original ones by row id and turns each difference
 * into a DELETE, INSERT or UPDATE. Names are checked and keys resolved to column indexes before
 * the first statement. Two lambdas share the work: one builds the WHERE clause and adds its
 * values, the other runs the statement and records a failure. Only a pass with no failures merges
 * the change log.
 */
#include "db/AplicarAtualizacoes.h"

#include <algorithm>
#include <cctype>

#include "db/DadosCDS.h"
#include "db/Kutildb.h"
#include "rtl/StrUtils.h"

namespace Kutildb {

namespace {

// Names are concatenated into the SQL text, where they cannot be bound as values, so only
// ASCII-style identifiers not starting with a digit are let through.
void ExigirIdentificador(const std::string& nome) {
  const bool ok = !nome.empty() && !std::isdigit(static_cast<unsigned char>(nome[0])) &&
                  std::all_of(nome.begin(), nome.end(),
                              [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
  if (!ok) throw Db::EDatabaseError("ApplyUpdates: nome inválido \"" + nome + "\"");
}

bool Iguais(const rtl::Variant& a, const rtl::Variant& b) {
  // Null equals only null, so a change between null and empty text still counts as an edit.
  if (a.IsClear() || b.IsClear()) return a.IsClear() == b.IsClear();
  return a.AsString() == b.AsString();
}

}  // namespace

int ApplyUpdates(Db::TkClientDataSet& ds, const TVinculoTabela& vinculo, int,
                 std::vector<std::string>& erros) {
  ExigirIdentificador(vinculo.Tabela);
  for (const auto& c : vinculo.Chaves) ExigirIdentificador(c);
  const auto& dados = ds.Dados();
  // Without an original to compare with there is nothing to write.
  if (!dados || !dados->Original) return 0;
  const Db::TkDadosCDS& atual = *dados;
  const Db::TkDadosCDS& original = *dados->Original;
  const size_t ncol = atual.Colunas.size();
  // The table column of each dataset field.
  std::vector<std::string> nomes;
  for (const auto& c : atual.Colunas) {
    ExigirIdentificador(c.Nome);  // also the bind marker's name
    std::string nome = c.Nome;
    // There is no break, so the last matching pair wins.
    for (const auto& [campo, coluna] : vinculo.Colunas)
      if (rtl::SameText(campo, c.Nome)) nome = coluna;
    ExigirIdentificador(nome);
    nomes.push_back(nome);
  }
  std::vector<size_t> chaves;
  for (const auto& k : vinculo.Chaves) {
    auto it = std::find_if(atual.Colunas.begin(), atual.Colunas.end(),
                           [&](const Db::TColunaCDS& c) { return rtl::SameText(c.Nome, k); });
    if (it == atual.Colunas.end()) throw Db::EDatabaseError("ApplyUpdates: a chave " + k + " não é coluna");
    chaves.push_back(static_cast<size_t>(it - atual.Colunas.begin()));
  }
  // With no key the WHERE clause would be empty and one edit or delete would reach the whole
  // table.
  if (chaves.empty()) throw Db::EDatabaseError("ApplyUpdates: a tabela " + vinculo.Tabela + " não tem chave");

  const auto onde = [&](uint32_t linha, TValoresNomeados& valores) {
    std::string w;
    for (size_t k : chaves) {
      // The prefix keeps the old key value apart from a new one. Changing CODIGO from 90 to 95
      // gives SET CODIGO = :CODIGO WHERE CODIGO = :K_CODIGO, with 95 and 90 bound.
      const std::string marca = "K_" + original.Colunas[k].Nome;
      w += std::string(w.empty() ? " WHERE " : " AND ") + nomes[k] + " = :" + marca;
      valores.push_back({marca, Db::ValorCelula(original.Colunas[k], linha)});
    }
    return w;
  };
  int falhas = 0;
  const auto executar = [&](const std::string& sql, const TValoresNomeados& valores) {
    try {
      ExecutarComando(sql, valores);
    } catch (const rtl::Exception& e) {
      ++falhas;
      erros.push_back(e.Message());
    }
  };

  for (uint32_t linha = 0; linha < atual.Linhas(); ++linha) {
    // Row ids past the original's count are rows added since. One added and then deleted is in
    // neither state, matches no branch and sends nothing.
    const bool existia = linha < original.Linhas() && !original.Apagada[linha];
    const bool existe = !atual.Apagada[linha];
    TValoresNomeados valores;
    if (existia && !existe) {
      // onde fills valores while the SQL is built; executar takes it by reference, so it sees the
      // key values.
      executar("DELETE FROM " + vinculo.Tabela + onde(linha, valores), valores);
    } else if (!existia && existe) {
      std::string cols, marcas;
      for (size_t c = 0; c < ncol; ++c) {
        cols += (c ? ", " : "") + nomes[c];
        marcas += (c ? ", :" : ":") + atual.Colunas[c].Nome;
        valores.push_back({atual.Colunas[c].Nome, Db::ValorCelula(atual.Colunas[c], linha)});
      }
      executar("INSERT INTO " + vinculo.Tabela + " (" + cols + ") VALUES (" + marcas + ")", valores);
    } else if (existia && existe) {
      std::string sets;
      for (size_t c = 0; c < ncol; ++c) {
        const rtl::Variant novo = Db::ValorCelula(atual.Colunas[c], linha);
        if (Iguais(novo, Db::ValorCelula(original.Colunas[c], linha))) continue;
        sets += (sets.empty() ? "" : ", ") + nomes[c] + " = :" + atual.Colunas[c].Nome;
        valores.push_back({atual.Colunas[c].Nome, novo});
      }
      // An unchanged row would give an UPDATE with an empty SET list.
      if (sets.empty()) continue;
      const std::string w = onde(linha, valores);
      executar("UPDATE " + vinculo.Tabela + " SET " + sets + w, valores);
    }
  }
  if (falhas == 0) ds.MergeChangeLog();
  return falhas;
}

}  // namespace Kutildb
