#pragma once
// What the listings' tests read from a printed document.
#include <string>
#include <utility>
#include <vector>

#include "ReportRun.h"
#include "rtl/StrUtils.h"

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

// The companies a page header (section 1, object `objeto`) names, in page
// order, each once while it continues; the bare caption of an empty run left
// out.
inline std::vector<std::string> EmpresasDasPaginas(const krwhost::RunResult& r,
                                                   const std::string& objeto = "etqEmpresa") {
  std::vector<std::string> out;
  for (const auto& [pagina, textos] : PorPagina(r, 1, objeto))
    for (const auto& t : textos)
      if (rtl::Trim(t) != "Empresa:" && (out.empty() || out.back() != t)) out.push_back(t);
  return out;
}
// The sample's processing groups over the companies "1;2", with the page
// headers each run names: no group (0) and group 1 both companies, group 2
// company 2 alone, an unknown group (99) none.
struct TCasoGrupo {
  std::string Grupo;
  std::vector<std::string> Empresas;
};
inline std::vector<TCasoGrupo> CasosGrupoProcessamento() {
  const std::string um = "Empresa: 1 - Comercial Araucária Ltda", dois = "Empresa: 2 - Colégio Ipê S/A";
  return {{"0", {um, dois}}, {"1", {um, dois}}, {"2", {dois}}, {"99", {}}};
}

}  // namespace listagemteste
