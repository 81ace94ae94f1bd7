#pragma once
// Accounting entries of the payroll: for each company's calculation period
// of the main query, the entries the accounting generator gives, sorted by
// their group key and printed by accounting establishment, other company,
// accounting place, company, employee and self-employed worker, with debit
// and credit totals per group, the provision entries (codes 1524 to 1528)
// first in a block of their own, the employees transferred out in the
// competence month and the grand total so far.
//
// Our tables: the person is FUNCPESSOA (a view over FUNCIONARIO), a
// contract's CODIGOFUNCPESSOA is FUNCCONTRATO.CODIGOFUNC, the accounting
// places are LOCALCTB, and the employee of the transfer warning, keyed by
// company and contract, is FUNCCONTRATO (alias f).
//
// Decisions:
// - The generator's list is sorted by the recoded key ignoring case, keeping
//   the generator's order among equal keys (a stable sort), so two runs print
//   the same.
// - The competence of the transfer warning and the issue date of the panel
//   are looked up with the company and period bound, not pasted.
// - The provision block's place of a key without one (code -1, "none")
//   prints its captions bare: "Filial Contábil:", "Local Contábil:".
#include <array>
#include <string>
#include <vector>

#include "db/Kutildb.h"
#include "payroll/Rolocontabilizacao.h"
#include "report/Engine.h"
#include "rtl/Params.h"

namespace krolORContab {

// The value that follows `tag` in `chave` (up to the next capital letter),
// with `prefixo` in front; empty when the tag is absent, is the tail of a
// longer tag (a capital letter before it) or has no value.
std::string PegarValorTag(const std::string& chave, const std::string& tag, const std::string& prefixo);
// Every key recoded into the letters A to G (the key "Continua" kept), then
// the list sorted by key ignoring case.
void RecodificarChaves(std::vector<Rolocontabilizacao::TLctCtb>& lista);
// The entry codes printed first (provisions).
bool LancamentoDestacado(const Rolocontabilizacao::TLctCtb& l);

class TkrolORContab : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  ~TkrolORContab() override;
  std::string Versao() override { return "[versao: 1.1.21.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;

 private:
  using TLista = std::vector<Rolocontabilizacao::TLctCtb>;
  void CarregarCodigos(const std::string& chave, bool temProxima);
  void TratarQuebras(int modo);
  bool ImprimirNivel(int nivel, bool abrindo);
  std::string DescricaoConta(std::int64_t conta, int empresaContabil);
  void ImprimirPrimeiroBloco(TLista& lista, int empresaContabil);
  static bool TemLancamentoDestacado(const TLista& lista);
  void SomarTotais(int linha, double valor);
  void ImprimirLancamento(const Rolocontabilizacao::TLctCtb& l, int empresaContabil, bool destacado);
  void SomarLancamento(int linha, double valor, bool destacado);
  void AposLancamento(TLista& lista, size_t i);
  std::string Nome(Kutildb::TDataSetPtr& cursor, const std::string& sql);
  void ImprimirTransferidos();
  void Liberar() noexcept;

  std::array<int, 3> FVerificar{};  // contract, self-employed worker, other company
  double FTotalDebito = 0, FTotalCredito = 0;
  std::array<int, 8> FCodigosTemp{};  // [1..7]
  std::array<int, 8> FCodigosDef{};   // [1..7]
  std::array<std::string, 7> FSQL;    // [2..6]
  std::array<Kutildb::TDataSetPtr, 7> FCurNivel;  // [2..6]: the name statements, prepared once
  std::array<std::string, 7> FDescricao;  // [1..6]
  double FTotais[3][7] = {};  // [1 debit | 2 credit][1..6]
  std::string FMasc;
  int FCodigoEmpresa = 0;  // the main row's
  int FCodigoGrupoTabelaContabil = 0;
  Kutildb::TDataSetPtr FCurTabCtbFunc, FCurTabCtbTerc, FCurTabCtbOutraEmp, FCurConta, FCurTabelaCtb, FCurTransf;
  rtl::TParams FParams;
  rtl::TParams FParamsTransf;
  bool FParamsTransfProntos = false;
};

}  // namespace krolORContab
