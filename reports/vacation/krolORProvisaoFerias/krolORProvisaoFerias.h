#pragma once
// The vacation provision listing of one competence: the provision rows of
// the main query (contract, acquisition period, competence) sorted into a
// matrix by group keys, walked with the group keys of QuebraOrganograma on
// the main query's own dataset, grouped by company, establishment and the
// org chart or the accounting place. Each row carries 29 money columns in six
// blocks (the first, the balance before the competence, read from the
// provision table); every closed group prints its sums, its employee count
// and its twelfths, and a company's total lists the employees transferred
// out of it in the competence month.
//
// Decisions:
// - Every total block carries the heads of its amount columns (the page's
//   heads come with the employee blocks of type 1 only).
// - Failures reach the host (the run lists no message); the auxiliary
//   statements, the org-chart cursor and the section handler are released
//   first.
// - The employee count of a group follows row order: a group whose first row
//   belongs to the employee of the previous group's last row does not count
//   that employee again.
// - The previous balance is the provision of the latest competence before
//   pCompet of the same acquisition period; none gives 0.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "QuebraOrganograma.h"
#include "db/Kutildb.h"
#include "report/Engine.h"
#include "rtl/Params.h"
#include "rtl/Variant.h"

class TkrolORProvisaoFerias : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORProvisaoFerias(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // After the page header in type 1: the column headings (13, 11, 12).
  void DoAdd(Krwclass::TkrwReport* Sender, int Section);

 private:
  static constexpr int kColunas = 29;
  static constexpr int kBlocos = 6;

  // Totals of one open group level.
  struct TTotais {
    std::array<double, kColunas + 1> Colunas{};  // 1..29
    std::array<double, kBlocos + 1> Blocos{};    // 1..6
    int Funcionarios = 0;
    double Avos = 0;
  };

  void Executar(Db::TkClientDataSet& ds);
  bool LocalizarFuncionario();
  void ProcessarLinha();
  void FecharNivel(int nivel);
  void ImprimirTransferidos();
  std::string Moeda(double v) const;
  std::string NomeEmpresaCabecalho(const std::string& codigo, const std::string& nome) const;

  int FTipo = 0;
  Db::TkClientDataSet* FDs = nullptr;
  Ferias::TQuebraOrganograma FQuebra;
  int FUltimoNivel = 3;
  std::vector<int> FColunasOrdenacao;
  rtl::Variant FMatriz;
  int FColunaEmpresa = 0, FColunaUltima = 0;
  int FLinha = 0, FTotalLinhas = 0;
  std::map<int, std::string> FTitulosQuebra;
  std::map<int, TTotais> FTotais;
  std::string FFuncionarioAnterior;
  rtl::TDateTime FCompet = 0;

  rtl::TParams FParamsSaldo, FParamsTransf;
  Kutildb::TDataSetPtr FCursorSaldo, FCursorTransf;
};
