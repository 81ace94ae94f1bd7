#pragma once
// TkrolDPListarRolTotal: the totals provider of the payroll calculation
// register. For one company and one calculation period it reads the
// calculated events (CALCULOEVENTO with the contract, establishment, org-chart
// and event tables), builds the break tree of the chosen grouping with its
// employees, the datasets the register walks, and answers rule texts
// ("rol(104)", "rol(170;1;3)", "rol(269)/100*rol(455)") with a value and its
// printable text.
//
// How the register drives it (one provider per company, made by class name):
//
//   auto* adm = Kutilform::CriarDMComo<TkrolDPListarRolTotal>("TkrolDPListarRolTotal", "RelCal");
//   adm->GetParams().SetValues("pCodigoEmpresa", "1");  ... the other parameters
//   adm->ImprimirDebitoGPS = FImprimirDebitoGPS;
//   adm->Execute();
//   Db::TkClientDataSet& arvore = adm->CdsQuebra();      // the tree, indexed by IDQuebra
//   arvore.FindKey({idQuebra});                           // "the tree" positioned on a node
//   adm->CdsContratos().SetRange({id}, {id});             // the node's contracts
//   ... for each contract row: adm->CdsEventos() are that contract's events
//   adm->ProcessarRegra("rol(104)").Texto                 // a cell
//   adm->ModoResumo = true; adm->ProcessarRegra("rol(150)") // totals of the tree's node
//   adm->Aviso().Listar(Rep->ListaMensagem());
//   Kutilform::DestruirDM("TkrolDPListarRolTotal", "RelCal");
//
// Context of a rule. Each rule of the rule table (RELCALCREGRA, see
// database/schema/20-calculation.sql, where every rule the register uses is described) has a
// scope:
//   'F' the current contract (the current row of CdsContratos) while
//       ModoResumo is off, the tree's current node while it is on;
//   'Q' always the tree's current node (every contract under it);
//   'G' the whole company, wherever the tree stands (rates, configuration);
//   'P' the tree's current node, narrowed to the contracts of the current row
//       of CdsGPS (its establishment and org-chart unit), and so the rules
//       it is made of.
// The rates of the GPS table (form 'A': employer, financial entity, RAT, FAP,
// third parties) are those in force at the period for the company
// (TAXAENCARGOS, the view the derived employer charges read), so the
// register's GPS is the one its tax rows hold, a household employer's 8 %
// and 0,8 % included.
// The contract-level datasets (CdsEventos, CdsProventos, CdsDescontos and
// their difference lists, CdsPlanoSaude, CdsPensao) follow the current row of
// CdsContratos; the node-level datasets (CdsResumoEventos and its lists,
// CdsTipoContrato, CdsSituacao, CdsGPS) follow the tree's current node. They
// are re-ranged by their accessor only when that row or node changed since
// the last call, so a caller may walk them between calls.
//
// Rule language (a small evaluator; no rule text reaches SQL):
//   expr   := term (('+' | '-') term)*         blanks allowed around tokens
//   term   := factor (('*' | '/') factor)*
//   factor := number | 'rol(' n [';' a] [';' b] ')' | '(' expr ')' | '-' factor
//   rol(n)       the rule n in its scope
//   rol(n;k)     the rule n restricted to the key k of the rule's own
//                dimension (column CHAVE of the rule table, e.g. situation)
//   rol(n;d;k)   the rule n restricted to key k of dimension d:
//                1 contract type, 2 situation, 3 establishment, 4 class type,
//                5 kind of insured person ("0" employees, "1" self-employed)
// A division by zero gives 0. A text that does not parse, or an unknown rule
// number, gives value 0 and an empty text, and one notice in Aviso() (once per
// text).
//
// Texts: money rules "#,##0.00" with the process separators ("1.234,50");
// counts and rates (kind 'Q') the shortest decimal text ("20", "1,5"); text
// rules (kind 'T', dates and periods) their text, value 0 unless the text
// reads as a number. An expression of several terms is money unless every
// term is a count.
//
// Decisions:
// - The period: pCodigoPerCalculo when given; when it is empty the periods
//   of the company with COMPET = pCompet and CODIGOTIPOCALC = pCodigoTipoCalc.
// - The tree: IDQuebra 1 is the company node (level 0, key "CodigoEmpresa",
//   Descr "<code> - <name>"); below it the levels of pQuebra; the employee
//   nodes ("Empregado: ...") are the contract level. With pDetalharTipoAula
//   "1" and pQuebra below 4 the class types ("Tipo Aula: ...") sit below each
//   employee and carry the contracts; with pTipoRel "2" as well (the class-type
//   summary instance) the class types sit directly below the last group and
//   there are no employee nodes. No calculated event: an empty tree.
// - Captions carry the codes padded to the width of the largest code of the
//   level, so the register's ordering by caption follows the codes;
//   pOrdenarFunc "2" puts the employee's name first (ordering by name).
// - Closed lists: pQuebra 1 to 6 (anything else: 1), pOrdenarFunc 1 code or
//   2 name, pOrdenarEvento 1 code or 2 description (anything else: 1 with a
//   notice). Selections (pCodigoEstab, pCodigoFuncContr, pClassifOrgan,
//   pCodigoTipoContrato, pCodigoProfTipoAula, pCodigoTerc, pCodigoOutEmp) go
//   through Kutilinclusao::FilterInterval, which refuses anything that is not
//   a selection; every value is bound.
// - pNivel (grouping 3): the depth of the org-chart classification the
//   org-chart level breaks on ("1" groups "02.01" under "02"); empty or 0: the
//   full classification.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/DataSet.h"
#include "payroll/Kaviso.h"
#include "report/Kutilform.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

namespace Kroldplistarroltotal {

// The answer to a rule text: the value and the provider's printable text.
struct TResultRegra {
  double Valor = 0;
  std::string Texto;
};

// Level keys of the groupings (tested by the register against pTotalizar).
inline constexpr const char* kChaveEmpresa = "CodigoEmpresa";
inline constexpr const char* kChaveEstab = "CodigoEstab";
inline constexpr const char* kChaveOrganograma = "ClassifOrgan";
inline constexpr const char* kChaveOutEmp = "CodigoOutEmp";
inline constexpr const char* kChaveLocalCtb = "CodigoLocalCtb";
inline constexpr const char* kChaveTipoAula = "CodigoProfTipoAula";
inline constexpr const char* kChaveFuncionario = "CodigoFuncContr";

class TkrolDPListarRolTotal : public Kutilform::TkDMPowerParam {
 public:
  // Declares the parameters (all text, empty): pCodigoPerCalculo,
  // pCodigoEmpresa, pCodigoEstab, pCodigoFuncContr, pCodigoTerc,
  // pCodigoOutEmp, pClassifOrgan, pCodigoTipoContrato, pCompet (date),
  // pCodigoTipoCalc, pSepararProvDesc, pQuebra, pNivel, pOrdenarFunc,
  // pOrdenarEvento, pExibir, pCodigoProfTipoAula, pDetalharTipoAula, pTipoRel,
  // pCodigoSindDissidio.
  TkrolDPListarRolTotal();
  ~TkrolDPListarRolTotal() override;

  // The GPS-debit switch (the register's pImprimirDebitoGPS).
  int ImprimirDebitoGPS = 0;
  // The summary switch: see the scopes above.
  bool ModoResumo = false;
  // With ModoResumo on: every rule is narrowed to the current row of CdsGPS,
  // as inside a rule of scope 'P' (a summary that adds up a total's GPS one
  // by one, each rounded as it is collected).
  bool PorGPS = false;
  // True when the situation summary is not to be printed (no situation data).
  bool IgnorarResumoSituacao = false;

  // Reads the database and builds the tree and datasets; runs again from
  // scratch when called again. A selection that is not one raises
  // Kutilinclusao::EFiltroInvalido.
  void Executar() override;
  void Execute() { Executar(); }

  // ---- the break tree: IDQuebra (integer), IDQuebraPai (integer, 0 for the
  // company), Descr (text), Codigo (text), Nivel (integer), CampoQuebra (the
  // level key), CodigoEmpresa (integer). Indexed by IDQuebra.
  Db::TkClientDataSet& CdsQuebra();
  // Level of the contract (employee or class-type) nodes.
  int NivelContrato() const;
  // Key of each level, indexed by level - 1 ("CodigoEstab", "ClassifOrgan",
  // ..., "CodigoFuncContr"); the company level's key is ChaveNivel(0).
  const std::vector<std::string>& ChavesNivel() const;
  std::string ChaveNivel(int nivel) const;
  // The company and the reference date (the last day of the competence).
  int CodigoEmpresa() const;
  rtl::TDateTime DataReferencia() const;
  rtl::TDateTime Compet() const;
  // The periods read (code of the first, 0 when none).
  int CodigoPerCalculo() const;

  // ---- contracts of the tree, one row per (node, contract): IDQuebra,
  // CodigoEmpresa, CodigoFuncContr, CodigoFunc, NomeFunc, InscrFederal,
  // CodigoEstab, ClassifOrgan, CodigoTipoContr, CodigoSit, CodigoCargo,
  // DescrCargo, DataAdm, DataDem, TipoSal (pay form: 1 monthly, 2 hourly),
  // ValorSal, HorasMes, Professor, CodigoProfTipoAula (null outside the
  // class-type nodes), ValorAula, HoraDia (hours-or-days setting),
  // Matricula. Indexed by IDQuebra and the employee ordering.
  Db::TkClientDataSet& CdsContratos();
  // Self-employed workers and other companies paid under a node (IDQuebra
  // first in their index), and the payments of the current one.
  Db::TkClientDataSet& CdsAutonomos();
  Db::TkClientDataSet& CdsPagtoAutonomo();
  Db::TkClientDataSet& CdsOutrasEmpresas();
  Db::TkClientDataSet& CdsPagtoOutraEmpresa();
  // Restricts the contracts, self-employed and other-company datasets to a
  // node (the same range the register sets itself).
  void RestringirNo(int idQuebra);

  // ---- events of the current contract: CodigoFuncContr, CodigoEvento,
  // TipoEvento, DescrEvento, Referencia, Valor, CodigoEstrut, BaseCalculo,
  // TipoReferencia (REFEREVENTO of the event as an integer), CodigoProced.
  // Provents and discounts: CodigoFuncContr, CodigoEvento, Ordem, in printing
  // order (pOrdenarEvento). Differences add Competencia and Grupo.
  Db::TkClientDataSet& CdsEventos();
  Db::TkClientDataSet& CdsProventos();
  Db::TkClientDataSet& CdsDescontos();
  Db::TkClientDataSet& CdsEventosDiferenca();
  Db::TkClientDataSet& CdsProventosDiferenca();
  Db::TkClientDataSet& CdsDescontosDiferenca();

  // ---- the node's events summed over its contracts: IDQuebra, CodigoEvento,
  // Referencia, Valor, CodigoEstrut, TipoEvento; its provents and discounts
  // (IDQuebra, CodigoEvento, Ordem) and difference lists.
  Db::TkClientDataSet& CdsResumoEventos();
  Db::TkClientDataSet& CdsResumoProventos();
  Db::TkClientDataSet& CdsResumoDescontos();
  Db::TkClientDataSet& CdsResumoProventosDiferenca();
  Db::TkClientDataSet& CdsResumoDescontosDiferenca();

  // ---- the node's contract types (IDQuebra, CodigoTipoContr) and
  // situations (IDQuebra, CodigoSit), one row per code found under it.
  Db::TkClientDataSet& CdsTipoContrato();
  Db::TkClientDataSet& CdsSituacao();
  // ---- GPS rows of the node: IDQuebra, ClassifOrgan, TipoGPS, CodigoGPS,
  // CodigoEstab (see Kroldplistarroltotal_dados.h).
  Db::TkClientDataSet& CdsGPS();
  // ---- health-plan charges and alimony of the current contract (the
  // columns the register's additional data read).
  Db::TkClientDataSet& CdsPlanoSaude();
  Db::TkClientDataSet& CdsPensao();

  // Texts of the company's reference set-up: the hour format ("1":
  // centesimal) and the day format ("1": references in days).
  const std::string& FormatoHora() const;
  const std::string& FormatoDia() const;

  // The condition the union-debt statement adds to its template: empty (no
  // further union condition applies); a condition it ever holds is made of
  // FilterInterval texts and the marker ":pCodigoPerCalculo" only.
  const std::string& FiltroGRCS() const;

  // ---- rules
  TResultRegra ProcessarRegra(std::string_view regra);
  // A field of a catalogue row tied to the current context: "EVENTO" (the
  // event of the current row of CdsEventos, or of CdsResumoEventos when
  // aResumo), "TIPOCONTRATO", "SITUACAO", "FUNCCONTRATO", "ESTAB" (the current
  // contract's; "TIPOCONTR" reads the contract's type code), "EMPRESA".
  // Null when there is no such row; an unknown table or field raises.
  rtl::Variant PegarValorCampo(std::string_view tabela, std::string_view campo, bool aResumo = false);

  // The provider's notices (listed by the register under "Mensagem").
  Kaviso::TkAviso& Aviso() { return FAviso; }

 private:
  struct TDados;
  void Limpar();
  void LerParametros();
  void CarregarRegras();
  void LerAliquotasGPS();
  void MontarArvore();
  void MontarDataSets();
  int NoAtual();
  int ContratoAtual();
  // The contract-level dataset `ds` (number `qual` of TSincContrato), ranged
  // to the current contract when that changed since its last call.
  Db::TkClientDataSet& SincronizarContrato(Db::TkClientDataSet& ds, int qual);
  void SincronizarNo();

  std::unique_ptr<TDados> D;
  Kaviso::TkAviso FAviso;
};

// Registers the class with Kutilform (done once on load of the platform).
void RegistrarTkrolDPListarRolTotal();

}  // namespace Kroldplistarroltotal
