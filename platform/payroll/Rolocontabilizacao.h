#pragma once
// The accounting entries of a company's calculation period.
//
// TrolOContabilizacao::Executar turns the period's calculated events into
// entries: one entry per calculated event (non-zero value) whose event has a
// rule (REGRACONTABIL, ORIGEM 1) in the company's group of accounting tables
// (EMPRESA.CODIGOGRUPOTABELACONTABIL); and, when ListarTerceiros is set, one
// per payment to a self-employed worker (TERCEIROPGTO of the period's
// competence, non-zero VALORPGTO) by the group's rule of ORIGEM 2 (event 0).
// An entry takes the rule's debit and credit accounts, history code, entry
// code (1524 to 1528: provisions) and accounting table; the complement is the
// event's description ("Pagamento a terceiro" for a payment). A company
// without a group, or a period without entries, gives no list (nullptr).
//
// Key text of an entry: tags followed by their codes, a tag left out when
// the entry has no such group, always in this order:
//   F<contract> | T<self-employed worker>, L<accounting place>,
//   FL<accounting establishment>, O<other company>, E<company>,
//   C<accounting table>
// e.g. "F12L1FL2E1C3". F and L come before FL so that a reader taking the
// first occurrence of a one-letter tag never lands on the letters of FL.
// The accounting establishment is the establishment of the contract in force
// at the end of the period (FUNCLOCAL) or the payment's; the accounting place
// the contract's FUNCLOCALCTB option in force then, or the payment's (0:
// none); the other company the payment's (0: none), written only with
// ListarOutrasEmpresas. The accounting table is the employee's (TABCTBFUNC),
// the self-employed worker's (TABCTBTERC) or the other company's
// (TABCTBOUTRAEMP) when it has one, else the rule's.
//
// Decisions: the employees' entries come in the order their calculated
// events are stored (the record's number in CALCULOEVENTO), then the
// payments; ordenar sorts by key text and keeps that order within a key. It
// is the order the listing has always printed one employee's entries in; the
// statement names it so that an index on the events cannot change it.
//
// Filters (selection texts of the parameter panel, through FilterInterval,
// so a malformed text raises before any SQL runs; empty: no restriction):
//   OutrasEmpresas, LocaisContabeis, CentrosCusto: the employees' entries by
//     other company and accounting place; CentrosCusto selects contracts
//     whose apportionment of the period (CALCULORATEIO) has a share in one
//     of the cost centres;
//   OutraEmpresaPgto, TerceiroPgto, LocalContabPgto: the payments by other
//     company, self-employed worker and accounting place; CentroCustoPgto is
//     accepted and checked but payments carry no cost centre;
//   the estabs and contracts texts of Executar: the employees' entries by
//     establishment and contract (payments by establishment).
//
// Arguments of Executar beyond the company, period and filters, with the
// values the payroll listing passes: codigoLote 0 (every contract, no
// batch), tipoCalc (the period's kind, informative), dataEmissao and
// documento (carried by the caller's export, not by the entries),
// nivelAgrupamento 3 (the full key above; any other value raises),
// loteContabil 0, arquivo "" (no export file), sequencia 0, progresso
// nullptr, agruparPorFuncionario true (the F tag; false leaves it out),
// somenteComValor true (zero values give no entry; false keeps them),
// casasDecimais 0 (values as stored), origem ocFolha (the only origin),
// ordenar true (the list in key order), simular false (entries are only
// listed, never written). Decision: the arguments without an effect are kept
// so the callers' contract stays whole; none of them writes anything.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rtl/DateTime.h"

namespace Rolocontabilizacao {

enum class TkOrigemContabilizacao { ocNenhuma = 0, ocFolha = 1 };

struct TLctCtb {
  std::string Chave;
  std::int64_t ContaDebito = 0;
  std::int64_t ContaCredito = 0;
  double Valor = 0;
  int Historico = 0;
  std::string Complemento;
  int Codigo = 0;
};

class TContabiliza {
 public:
  int Count() const { return static_cast<int>(FLista.size()); }
  TLctCtb& GetLctCtb(int i) { return FLista.at(static_cast<size_t>(i)); }
  void Clear() { FLista.clear(); }
  // The list itself, for callers that sort it in place.
  std::vector<TLctCtb>& Lista() { return FLista; }
  void Add(TLctCtb l) { FLista.push_back(std::move(l)); }

 private:
  std::vector<TLctCtb> FLista;
};

class TrolOContabilizacao {
 public:
  TrolOContabilizacao() = default;

  std::string OutrasEmpresas, LocaisContabeis, CentrosCusto;
  bool ListarOutrasEmpresas = false;
  std::string OutraEmpresaPgto;
  bool ListarTerceiros = false;
  std::string TerceiroPgto, LocalContabPgto, CentroCustoPgto;

  std::unique_ptr<TContabiliza> Executar(const std::string& empresas, const std::string& estabs,
                                         const std::string& funcs, int codigoLote, int codigoEmpresa,
                                         int codigoPerCalculo, int tipoCalc, rtl::TDateTime dataEmissao,
                                         const std::string& documento, int nivelAgrupamento, int loteContabil,
                                         const std::string& arquivo, int sequencia, const void* progresso,
                                         bool agruparPorFuncionario, bool somenteComValor, int casasDecimais,
                                         TkOrigemContabilizacao origem, bool ordenar, bool simular);
};

}  // namespace Rolocontabilizacao
