#pragma once
// What the vacation listings' tests read from a printed document.
#include <string>
#include <vector>

#include "ReportRun.h"

namespace listagemferias {

// Section numbers printed, page headers (section 1) left out.
inline std::vector<int> Secoes(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number != 1) out.push_back(s.Number);
  return out;
}

// The text of an object in every printed section of a number ("" for a
// section that printed without it, e.g. hidden).
inline std::vector<std::string> Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  std::vector<std::string> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number == secao) {
        std::string texto;
        for (const auto& o : s.Objects)
          if (o.Name == objeto) texto = o.Text;
        out.push_back(texto);
      }
  return out;
}

// A printed text without its blanks at either end.
inline std::string Aparado(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}
inline std::vector<std::string> Aparados(std::vector<std::string> l) {
  for (auto& s : l) s = Aparado(s);
  return l;
}

// A test's parameter values over the fixture's defaults: a name given
// replaces the default's value, a new name is added after them.
template <class TValores>
TValores ComBase(TValores base, const TValores& valores) {
  for (const auto& [k, v] : valores) {
    bool trocou = false;
    for (auto& [bk, bv] : base)
      if (bk == k) bv = v, trocou = true;
    if (!trocou) base.emplace_back(k, v);
  }
  return base;
}

}  // namespace listagemferias
