#pragma once
// The payroll's native audits (eSocial): rules that look at a company's
// month and record what they find in AUDITORIAESOCIALDETALHE (one row per
// rule with findings; DESCRICAO holds the items separated by ";").
//
// Two entry points write findings: TkrolUtilsAuditoriasNativas checks the
// DCTFWeb lines a statement has just built (debits whose returned value
// differs, debits without a returned value); the data module
// "TkrolDPAuditoriasNativas" checks the company's contracts of the period.
//
// Decisions:
// - Findings are written on an attachment of their own, in one read-write
//   transaction that commits: the report that asked stays read-only. Each
//   entry point first removes the findings of its own rules for the company
//   and competence, so a run repeated gives the same rows; nothing else is
//   written. Runs at once on one company and month conflict on those rows:
//   the loser repeats its transaction.
// - A report that prints the findings it wrote gathers its entry points'
//   findings in a TkGravacaoAchados and writes them in one transaction that
//   reads the company's month back before it commits: what it prints is what
//   it wrote, never another run's rewrite seen half done (a cursor that
//   reads committed rows while another run replaces them can miss a row).
// - The rules read the company's data through the caller's connection and
//   transaction (read-only), so they see what the caller sees.
#include <string>
#include <vector>

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "report/Kutilform.h"
#include "rtl/DateTime.h"

namespace Krolauditoriasnativas {

enum class TRegrasAuditorias {
  raDesconhecida = 0,
  raDebitoDCTFWebDivergente = 1,
  raDebitoDCTFWebSemRetorno = 2,
  raContratoSemCategoriaESocial = 3,
};

struct TkRegrasAuditoriasEnum {
  // The rule's title.
  static std::string StrRegrasAuditorias(TRegrasAuditorias regra);
};

template <class T>
struct TkEnumTipo;
template <>
struct TkEnumTipo<TRegrasAuditorias> {
  // A stored code as the rule; an unknown code is raDesconhecida.
  static TRegrasAuditorias ValueToEnum(int valor);
};

struct TAchado {
  TRegrasAuditorias Regra;
  std::vector<std::string> Itens;
};

// Replaces the findings of `regras` for the company and competence (the
// first day of its month) by `achados` (rules without items write no row),
// on an attachment of its own, and commits. While a TkGravacaoAchados of the
// same company and month is open on this thread, they are gathered in it
// instead.
void GravarAchados(int codigoEmpresa, rtl::TDateTime compet, const std::vector<TRegrasAuditorias>& regras,
                   const std::vector<TAchado>& achados);

// Gathers what the entry points write for one company and month on this
// thread while it lives, and writes it all at once in Gravar. Nothing
// gathered is written if Gravar is not called.
class TkGravacaoAchados {
 public:
  TkGravacaoAchados(int codigoEmpresa, rtl::TDateTime compet);
  ~TkGravacaoAchados();
  TkGravacaoAchados(const TkGravacaoAchados&) = delete;
  TkGravacaoAchados& operator=(const TkGravacaoAchados&) = delete;

  // Writes the gathered findings in one transaction (repeated when another
  // run wrote the same rows meanwhile) and answers the stored findings of
  // the company and month as that transaction saw them before it committed:
  // AUDITORIA and DESCRICAO, distinct, in rule order. Gathers no more.
  Kutildb::TDataSetPtr Gravar();

 private:
  friend void GravarAchados(int, rtl::TDateTime, const std::vector<TRegrasAuditorias>&,
                            const std::vector<TAchado>&);
  int FEmpresa;
  rtl::TDateTime FMes;
  std::vector<TRegrasAuditorias> FRegras;
  std::vector<TAchado> FAchados;
  TkGravacaoAchados* FAnterior;
};

class TkrolUtilsAuditoriasNativas {
 public:
  // The DCTFWeb rules over the lines of a DCTFWeb statement (the levels-1
  // rows of `linhasDCTFWeb`: DESCRICAO the code text, ORIGEMSTATUS "X" or
  // "P", VALORDEBITO); a null dataset checks nothing and clears the rules'
  // findings.
  static void InserirAuditoriaESocialEmpresas(int codigoEmpresa, rtl::TDateTime compet,
                                              Db::TkClientDataSet* linhasDCTFWeb);
};

// The data module: parameters pCodigoEmpresa, pCompet (a date text),
// pIndApuracao, pCodigoPerCalculo; Executar runs the contract rules and
// leaves one message per rule with findings (and a closing line) in
// GetMsgTreeLista.
class TkrolDPAuditoriasNativas : public Kutilform::TkDMPowerParam {
 public:
  TkrolDPAuditoriasNativas();
  void Preparar() override;
  void Executar() override;
  // When set, the messages also list each finding's items.
  bool Detalhado = false;
  std::string GetMsgTreeLista() const;

 private:
  std::vector<std::string> FMensagens;
};

void RegistrarTkrolDPAuditoriasNativas();

}  // namespace Krolauditoriasnativas
