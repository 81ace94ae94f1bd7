#pragma once
// The register's employee data beside the calculated events, read by the
// totals provider (TkrolDPListarRolTotal) in the same run: the collective-
// agreement differences by competence (CALCULODIFERENCA), the health-plan
// charges (CALCULOPLANOSAUDE) and alimony (CALCULOPENSAO) of the period, the
// GPS settings of the establishments (ESTABGPS), and the contract texts of the
// additional data (vacation receipt, termination, experience contract) that
// rules of form 'C' read by column name.
//
// Decisions:
// - A difference row belongs to the competence it corrects (COMPETDIFERENCA)
//   and carries a grouping number (GRUPODIFERENCA, 0 when not set); the
//   calculated events keep the period's sums, so the rules see the
//   differences as part of the period.
// - The vacation texts are those of the receipt whose enjoyment overlaps the
//   calculation period (the latest when several do); the termination texts
//   those of the contract's termination (COMPLEMENTAR 0) dated in the period.
// - GPS rows: one per establishment of the contracts of each deepest group
//   (see the provider's MontarDataSets); split further by org-chart unit
//   when the run filters or groups by org chart. An establishment without an
//   ESTABGPS row is kind 1, code 2100.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "db/DataSet.h"
#include "rtl/DateTime.h"

namespace Kroldplistarroltotal {

class TDadosRegistro {
 public:
  void Limpar();
  // Reads the company's rows for the contracts (codes) of the periods;
  // [inicio, fim] is the calculation period (the competence's month).
  void Carregar(int empresa, const std::vector<int>& periodos, rtl::TDateTime inicio, rtl::TDateTime fim,
                const std::set<int>& contratos);

  // A text column of the contract for the rules of form 'C'; false when the
  // column is not one of these.
  static bool EhCampo(const std::string& campo);
  std::string Campo(int contrato, const std::string& campo) const;

  // Fills the difference datasets (columns as the provider declares them).
  void PreencherDiferencas(Db::TkClientDataSet& eventos, Db::TkClientDataSet& proventos,
                           Db::TkClientDataSet& descontos) const;
  // Difference provents and discounts of the contracts of a node, summed by
  // (event, competence), keyed by the node.
  void PreencherResumoDiferencas(int idQuebra, const std::vector<int>& contratos, Db::TkClientDataSet& proventos,
                                 Db::TkClientDataSet& descontos) const;
  void PreencherPlanoSaude(Db::TkClientDataSet& ds) const;
  void PreencherPensao(Db::TkClientDataSet& ds) const;
  // GPS kind and code of an establishment.
  std::pair<int, int> GPSEstab(int estab) const;

 private:
  struct TDiferenca {
    int Contrato = 0, Evento = 0, Grupo = 0;
    double Competencia = 0, Referencia = 0, Valor = 0, Base = 0;
    std::string Tipo, Descr, Estrut;
    int TipoReferencia = 0, Proced = 0;
  };
  std::vector<TDiferenca> FDiferencas;
  std::vector<std::vector<rtl::Variant>> FPlanoSaude, FPensao;
  std::map<int, std::map<std::string, std::string>> FCampos;
  std::map<int, std::pair<int, int>> FGPS;
};

}  // namespace Kroldplistarroltotal
