#pragma once
// The calculation listing by event per employee ("Relação de Cálculo por
// Evento por Funcionário"): one line per employee of a calculation period
// with the parts of the social-security contribution base (fixed salary,
// additionals, overtime, commissions, vacation third, deductions, other
// items), the discounts, the net pay and the termination cause; header and
// total lines for nested groups (company, establishment, org-chart units
// and, when asked, the situation in force at the end of the payroll).
// Employees come from the definition's main query, their calculated events
// from its second query (the period's events as stored, by company, period,
// contract and event: the primary key's order, read without a sort); the
// social-security sums are read once per company and period, summed by
// contract, and found in memory.
//
// Decisions on points the callers leave open:
// - The INSS column sums the informative INSS lines (structures 98.02.01 to
//   98.02.06); a discount event filed under one of them (the 13th salary's
//   INSS, beside its base event that repeats it) counts only for a period
//   without an informative line, so one INSS is never read twice.
// - pQuebra outside 1..3 is taken as the nearest of them, as the other
//   listings of the family do.
// - The period parameter reaches the client filter only as a whole number
//   (Krolsfuncoes_u::FiltroPeriodoCalculo refuses any other text).
// - A currency (pMoeda) is looked up on the chosen date and a missing
//   quotation stops the run, but the amounts are printed as calculated: this
//   listing shows the contribution base as the authorities receive it, in
//   the payroll's own currency.
// - A group's total line reads the main-dataset columns of the group's last
//   employee, never the row the walk has already moved on to.
// - Situations are kept by code with no bound (the shared group helper).
// - A contract's events are classified in the order of event code, then of
//   the complement (the key's order); before, the complements of one event
//   came in whatever order the database's sort gave. They add into the same
//   sums, so no figure depends on it.
// - A failure after the start reaches the host with the step text of the
//   run put directly in front of its message ("6Não existe cotação ...").
#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "GruposCalculoEvento.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Engine.h"
#include "rtl/Variant.h"

namespace krolORCalculoEventoFunc {

using TValores = std::array<double, 67>;

class TkrolORCalculoEventoFunc : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORCalculoEventoFunc(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}
  ~TkrolORCalculoEventoFunc() override;

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;

  // The text of an amount on the lines: "###0.00".
  static std::string Dinheiro(double v);

 private:
  // ---- run
  void Executar();
  void LerParametros();
  void MontarOrdenacao();
  bool Posicionar(int linha);
  void LerCotacao();
  void TitulosPagina();
  void LiberarRecursos();

  // ---- employee
  void ProcessarFuncionario();
  void ClassificarEvento();
  void LerContribuicao();
  void LerCausaRescisao();
  void FormulasDecomposicao(const TValores& v);

  // ---- groups
  const std::string& Titulo(int nivel) const;
  std::string DescricaoNivel(int nivel) const;
  void AbrirPrimeirosGrupos();
  void SomarFuncionario();
  void Quebras();
  void LimparVariaveis();

  Db::TkClientDataSet& Ds() const { return *Principal; }
  Db::TField& Col(int ix) const { return Principal->Fields(ix); }
  Db::TField& Ev(int ix) const { return Eventos->Fields(ix); }

  // parameters
  int Quebra = 1, QuebraPagina = 1, UltimoNivel = 3, NivelQuebraPagina = 3, NivelOrganograma = 0, Tipo = 1,
      OStep = 0, Moeda = 0, DiaConver = 0;
  bool QuebraSituacao = false;

  // run state
  Db::TkClientDataSet* Principal = nullptr;
  Db::TkClientDataSet* Eventos = nullptr;
  std::unique_ptr<EventosCalculo::TGruposCalculoEvento> Grupos;
  std::vector<int> ColunasOrdenacao;  // empty: the walk follows the dataset's own order
  int ColunaSituacao = -1, LinhaOrdenada = 0, NumeroLinhas = 0;
  rtl::Variant MatrizOrdenacao;
  bool HaLinhas = false;
  std::string EtapaExecucao;
  double Cotacao = 1.0;
  std::vector<std::string> TitulosQuebra;  // by caption index 3..6
  std::vector<TValores> TotaisQuebra;      // by level
  TValores ValoresFuncionario{};
  // The employee's discount events under INSS structures (see
  // ProcessarFuncionario).
  double INSSDescontos = 0;
  // The row of the employee last computed: what a closing group's total
  // line reads.
  Db::TBookmark UltimoFuncionario = Db::kBookmarkNenhum;

  Kutildb::TDataSetPtr CursorRescisao;
  // The social-security sums (SalFixo .. INSSEmp) by contract of one company
  // and period, and that company and period.
  std::unordered_map<int, std::array<double, 7>> Contribuicoes;
  std::pair<int, int> ChaveContribuicoes{-1, -1};
  // Company names by code, read once each for the page headers.
  Krolsfuncoes_u::TNomesEmpresa NomesEmpresa;

  // main-dataset positions
  int fCodigoEmpresa = -1, fCodigoPerCalculo = -1, fCodigoFuncContr = -1, fCodigoEstab = -1,
      fClassifOrgan = -1, fDataDem = -1, fValorSal = -1, fNomeFunc = -1, fDataInicialFolha = -1,
      fDataFinalFolha = -1, fDataPgto = -1, fCompet = -1, fCodigoTipoCalc = -1, fNomeEmpresa = -1,
      fNomeEstab = -1;
  // event-dataset positions
  int eCodigoEmpresa = -1, eCodigoFuncContr = -1, eCodigoPerCalculo = -1, eCodigoEvento = -1, eValorEvento = -1,
      eCodigoEstrut = -1, eTipoEvento = -1, eCodigoProced = -1;
};

}  // namespace krolORCalculoEventoFunc
