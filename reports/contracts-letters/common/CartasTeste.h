#pragma once
// What the letters' tests read from a printed document.
#include <string>
#include <vector>

#include <optional>
#include <utility>

#include "Desfecho.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "report/Definition.h"

namespace cartasteste {

// The sections printed, each as "page:section" (pages from 1 in print
// order), so that a test sees both the order and the page ends. The engine's
// own line of a run that printed nothing ("SemRegistros") is left out.
inline std::vector<std::string> Secoes(const krwhost::RunResult& r) {
  std::vector<std::string> out;
  int pagina = 0;
  for (const auto& p : r.Document.Pages) {
    ++pagina;
    for (const auto& s : p.Sections)
      if (s.Objects.empty() || s.Objects.front().Name != "SemRegistros")
        out.push_back(std::to_string(pagina) + ":" + std::to_string(s.Number));
  }
  return out;
}
// The text of an object in every printed section of a number, in print order.
inline std::vector<std::string> Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  std::vector<std::string> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number == secao)
        for (const auto& o : s.Objects)
          if (o.Name == objeto) out.push_back(o.Text);
  return out;
}
// How a run ends (the host's verdict: a document, an empty selection, a
// refusal, a failure), the run's result in `r`.
inline krwhost::TFimExecucao Desfecho(const std::string& relatorio, const krwtest::ParamValues& params,
                                      krwhost::RunResult& r,
                                      std::optional<krw::ReportDefinition> definicao = std::nullopt) {
  krwhost::RunOptions o;
  o.Deliverable = relatorio;
  o.Definition = std::move(definicao);
  o.Params = params;
  krwhost::TFimExecucao fim = krwhost::TFimExecucao::Documento;  // RunReport sets the other ends
  krwhost::RunReport(o, r, fim);
  return fim;
}
// The DPO check's refusal: the notice listed, nothing printed.
inline const std::vector<std::string>& RecusaDPO() {
  static const std::vector<std::string> linhas{"Atenção!",
                                               "Preencher o Parâmetro E-Mail do DPO, no Módulo Gerenciador de Empresas"};
  return linhas;
}
// The texts of the messages listed, in order.
inline std::vector<std::string> Mensagens(const krwhost::RunResult& r) {
  std::vector<std::string> out;
  for (const auto& m : r.Messages) out.push_back(m.Text);
  return out;
}
// A definition whose main query is replaced by fixed rows.
inline krw::ReportDefinition ComConsulta(krw::ReportDefinition def, const std::string& sql) {
  def.Queries[0].Sql = sql;
  def.Queries[0].Filters.clear();
  return def;
}

}  // namespace cartasteste
