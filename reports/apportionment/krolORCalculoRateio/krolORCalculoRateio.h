#pragma once
// TkrolORCalculoRateio: the calculation register with apportionment. For one
// calculation period it lists, per employee and apportionment unit (other
// company, cost centre, class type), the calculated events with the unit's
// share, a summary line of bases, taxes and provisions, and totals per
// company, establishment, unit and (optionally) situation.
//
// Source files: krolORCalculoRateio.cpp (the class, the head-office check,
// the reference-in-days rule and the run's set-up), ...Funcionario.cpp (the
// employee block, its event lines, summary, provisions and INSS sums),
// ...Niveis.cpp (group captions, breaks, totals and the event tables).
//
// Decisions:
// - The step text (PassoAtual) is the run's state, kept in the object, never a
//   process-wide variable: two reports never share it.
// - qEvento and qTotEvento, the clones of the provider's results, stay in the
//   object after the run and are freed with it; every other cursor, statement
//   and parameter list of the run is released when the run ends, however it
//   ends.
// - The tables have fixed bounds and are never written outside them: an event
//   code below 1, a situation code outside 1..4999 or a 5000th two-column line
//   raise "Índice fora dos limites da matriz" (the run puts its step text in
//   front). A code below 1 never reaches row 0, which holds the open captions.
// - Panel texts reach SQL only through FilterInterval (the head-office check,
//   the provider's filters); the main dataset's filter is built from the
//   parsed period number; both registration lookups use the bound form.
// - A main row reads the event rows of its own unit codes, a code it lacks
//   absent from the row too: a unit of an other company alone neither takes
//   nor stops at the shares of that company's cost-centre units, and a row
//   without unit reads the events kept whole.
// - Two shares of one event on one unit both count on its line: the totals
//   (provents to employer charges, 5020 to 5043) and an income tax base are
//   their sums, as the other bases and the events are; the INSS base of
//   98.02.01 and 98.02.03 stays the largest of its events. Each income tax
//   base is still that of the last event of its structures: the events of
//   one structure carry the same base, which counts once.
// - Kept as the run states them: provision rows without unit add to every
//   unit of the employee; consecutive companies of one name (case
//   ignored) are one company group.
// - An establishment without registration ends its caption after
//   " CNPJ/CPF: " (a null registration joins as empty text).
// - In another currency every stored amount is converted to cents as it
//   prints, so every total adds up its figures: an employee's provents,
//   advantages and discounts are the sums of his converted lines (kinds 1
//   and 5, 2, 3 and 6), a net is provents plus advantages less discounts.
//   The dependants' deduction stays in reais.
// - An employee split over several units is one employee above the unit:
//   the establishment and company count him, his situation, salary and
//   dependants once; each unit's totals keep his own.
// - Provents and discounts in separate columns print side by side, one line
//   of section 18 for a left and a right cell.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Rateio.h"
#include "db/Kutildb.h"
#include "payroll/Khorasparadia.h"
#include "payroll/Krolomascevento.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Engine.h"
#include "rtl/Params.h"
#include "rtl/Variant.h"

class TkrolORCalculoRateio : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORCalculoRateio(Krwclass::TkrwReport* ARep);
  ~TkrolORCalculoRateio() override;

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;

  // Every company of the processing group has establishment 1; lists the
  // companies that have not and answers False.
  bool ValidarEstabMatriz();
  // Whether the event line's reference shows in days (qEvento on the event,
  // the main dataset on the employee).
  bool ExibirReferenciaEmDias();

  // ---- class fields
  std::unique_ptr<Khorasparadia::TkHorasParaDia> FHorasParaDia;
  std::unique_ptr<Krolomascevento::TrolOMascEvento> MascEvento;
  Kutildb::TDataSetPtr FSituacao;
  unsigned char FExibirRefDias = 1;
  Kutildb::TDataSetPtr qEvento;
  Kutildb::TDataSetPtr qTotEvento;
  int ixQuCodigoEmpresa = 0, ixQuCodigoEstab = 0, ixQuClassifOrgan = 0, ixQuValorSal = 0, ixQuCodigoFunc = 0,
      ixQuNomeFunc = 0, ixQuChapeira = 0, ixQuCodigoPerCalculo = 0, ixQuDataInicialFolha = 0,
      ixQuDataFinalFolha = 0, ixQuDataPgto = 0, ixQuTipoQuebraCaixa = 0, ixQuTipoSalario = 0,
      ixQuHoraCent = 0, ixQuCodigoOutEmp = 0, ixQuCodigoCentroCusto = 0, ixQuCodigoProfTipoAula = 0,
      ixQuNomeOutEmp = 0, ixQuInscrFederalOutEmp = 0, ixQuDescrCentroCusto = 0, ixQuDescrProfTipoAula = 0,
      ixQuCompet = 0, ixQuInscrFederal = 0, ixQuCodigoSituacao = 0, ixFolhaHoraDia = 0;
  int ixqECodigoEmpresa = 0, ixqECodigoFunc = 0, ixqECodigoPerCalculo = 0, ixqECodigoEstab = 0,
      ixqEClassifOrgan = 0, ixqECodigoEvento = 0, ixqEValorEvento = 0, ixqEBaseEvento = 0,
      ixqECodigoEstrut = 0, ixqETipoEvento = 0, ixqEDescrEvento = 0, ixqEReferEvento = 0,
      ixqECodigoProced = 0, ixqEReferEvento_1 = 0, ixqECodigoOutEmp = 0, ixqECodigoCentroCusto = 0,
      ixqECodigoProfTipoAula = 0;
  int ixqEValorEventoRateio = 0, ixqEBaseEventoRateio = 0, ixqEReferEventoRateio = 0;
  int FQualCol = 0;

  // ---- the run's state (Parts of one run; released at its end)
  std::string PassoAtual;

 private:
  void Executar();
  void LiberarRecursos();
  void CriarProvedor();
  void LerColunasPrincipal();
  void LerColunasEventos();
  std::string InscricaoFederalCabecalho();
  // An amount already in the report currency, formatted.
  std::string Dinheiro(double v) const;
  // A stored amount in the report currency; in another currency in cents as
  // it prints, so that every total is the sum of the figures it totals.
  double EmMoeda(double v) const;
  Db::TField& Col(int ix) const;
  Db::TField& Ev(int ix) const;

  // ---- employee block (Funcionario)
  void ProcessarFuncionario();
  void LinhaEvento(double valor, double referencia);
  void ResumoFuncionario();
  // A unit's INSS sums by contribution type, in the type's order: insured,
  // employer, financial entities, SAT (with FAP), self-employed, SAT
  // addition, third parties, deductions, bases, philanthropic exemption, FAP.
  struct TINSSTipoContr {
    std::string TipoContr;
    std::array<double, 11> Somas{};
  };
  const std::vector<TINSSTipoContr>& INSSPorTipoContr();

  // ---- groups and event tables (Niveis)
 public:
  std::string PegarTituloNivel(int L);
  bool HouveQuebraNivel(int L);
  void MontarDuasColunas(const rtl::Variant& tabela);
  void ImprimirTabelaEventos(rtl::Variant& tabela);

 private:
  void FecharNiveis(bool fim);
  void FecharNivel(int L, bool primeiro, bool fim);
  rtl::Variant& TabEventoCel(int codigo, int coluna);

  // parameters
  int UltimoNivel = 5, NivelQuebraPagina = 3, Tipo = 0, OqEvento = 0, OStep = 0, Moeda = 0, DiaConver = 0;
  bool QuebraSituacao = false, SepAnSi = false, DuasColunas = false;
  rtl::Variant ChaveOrdemEventos;  // sort keys of the event totals
  double FatorCotacao = 1.0;
  std::array<std::string, 7> TitulosTotal;
  std::array<int, 7> ColunasNivel{};
  int NivelAtual = 3;  // level whose events are being printed
  std::string TextoHoraCent;
  rtl::TDateTime UltimaDataPgto;  // of the last row processed, for the totals at the end
  int ixQuCodigoTipoCalc = 0, ixQuNomeEmpresa = 0;

  // tables
  rtl::Variant TabEvento, TabRefEvento, TabSituacao, TabDuasColunas;
  std::array<double, 55> ResumoFunc{};
  int SeqProvento = -1, SeqDesconto = -1, ContadorLinha = 0;
  double SomaProced18 = 0, SomaProced83 = 0;
  // The employees (company, contract) already counted in each level's open
  // group, and whether the current row's employee is new there.
  std::array<std::set<std::pair<int, int>>, 7> FContadosNivel;
  std::array<bool, 7> FNovoNoNivel{};

  // cursors and statements of the run
  Rateio::TSituacaoNaData SituacaoNaData;
  Rateio::TProvisoesUnidade Provisoes;
  // Each company and period's INSS sums by contract, other company and cost
  // centre (either may be none) and contribution type, read once.
  std::set<std::pair<int, int>> INSSLidos;
  std::map<std::tuple<int, int, int, std::optional<int>, std::optional<long long>>, std::vector<TINSSTipoContr>>
      INSSUnidades;
  std::unique_ptr<rtl::TParams> ParamsEstab;
  Kutildb::TDataSetPtr CursorEstab;
  // The catalogues' texts of the run, each read when first asked for: the
  // companies' names, each establishment's caption after its code, each
  // company's head-office registration.
  Krolsfuncoes_u::TNomesEmpresa NomesEmpresa;
  std::map<std::pair<int, int>, std::string> TitulosEstab;
  std::map<int, std::string> InscricoesMatriz;
};
