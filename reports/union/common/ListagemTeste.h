#pragma once
// What the union listings' tests read from a printed document.
#include <string>
#include <utility>
#include <vector>

#include "ReportRun.h"

namespace listagemteste {

// Section numbers printed, page headers (section 1) left out.
inline std::vector<int> Secoes(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number != 1) out.push_back(s.Number);
  return out;
}
// The text of an object in every printed section of a number.
inline std::vector<std::string> Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  std::vector<std::string> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number == secao)
        for (const auto& o : s.Objects)
          if (o.Name == objeto) out.push_back(o.Text);
  return out;
}
// For each page, its number and the texts of an object of a section.
inline std::vector<std::pair<int, std::vector<std::string>>> PorPagina(const krwhost::RunResult& r, int secao,
                                                                       const std::string& objeto) {
  std::vector<std::pair<int, std::vector<std::string>>> out;
  for (const auto& p : r.Document.Pages) {
    out.push_back({p.Number, {}});
    for (const auto& s : p.Sections)
      if (s.Number == secao)
        for (const auto& o : s.Objects)
          if (o.Name == objeto) out.back().second.push_back(o.Text);
  }
  return out;
}

}  // namespace listagemteste
