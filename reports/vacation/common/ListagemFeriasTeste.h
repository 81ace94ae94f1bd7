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

}  // namespace listagemferias
