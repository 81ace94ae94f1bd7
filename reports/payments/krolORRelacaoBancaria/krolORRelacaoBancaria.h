#pragma once
// The bank credit list: the panel's choices go to the bank-file data
// generator (TrolOGerarSalario), whose records are printed one line per
// credit with totals by agency, bank and overall.
//
// Decisions on points the callers leave open:
// - The confirmation asked when the agreement's payment date is not the
//   chosen period's ("Sim" / "Não", default "Sim", so a run without a user
//   goes on): "Não" ends the run silently, nothing printed.
// - The agreement lookup filter is built from the company control's integer
//   value only: a text that is not a whole number gives no filter.
// - Credits of zero or less are no credits: the generator leaves them out of
//   the lines and totals and the run names each in a warning (a negative net
//   is carried to a later payroll, not paid).
// - The net value range reads the amount as the list prints it ("1.000,00",
//   "1000,00", "1000"); empty is no bound, any other text is refused naming
//   the parameter.
// - The agency break key is (bank, agency): with agency totals on, a bank
//   change first closes the open agency with its own total, then prints the
//   bank total, so an agency number that recurs under the next bank never
//   sums two banks' credits.
// - The header's bank variable "pCodigobanco" is the panel parameter
//   "pCodigoBanco" (names are compared without regard to case): the run
//   writes the debit bank there, the value the panel already holds for the
//   company's own account.
// - Credits the chosen ordering leaves equal (the same amount under "valor")
//   follow by kind and then code (the generator's tie-break), not in the
//   order the database's sort happened to leave them.
#include <memory>
#include <string>

#include "db/Kutildb.h"
#include "payroll/Rologerarsalario.h"
#include "report/Engine.h"
#include "rtl/Variant.h"

class TkrolORRelacaoBancaria : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORRelacaoBancaria(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}
  ~TkrolORRelacaoBancaria() override;

  std::string Versao() override { return "[versao: 1.1.112.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;

  // The order text of the record query for an ordering and the two break
  // choices ("" when no row applies).
  static std::string MontarOrdem(int ordenar, int quebra, int quebraPagina);
  // The values the agreement statements bind, in order.
  rtl::Variant MontarValoresDissidio(int tipo, rtl::TDateTime data, bool porDissidio) const;
  void CarregarContaEmpresa();
  // The collective-agreement check; raises EkParam on a refusal.
  void ValidarDissidio();
  // Hands the 32 settings to the generator, in their order.
  void ConfigurarGerador(Rologerarsalario::TrolOGerarSalario& g, const std::string& ordem);

  // Step 1 of the run: the other company and the three choices.
  void LerEscolhas();
  // Prints the generated records (the second half of the run).
  void ImprimirRegistros(const Rologerarsalario::TArqSal& arq);
  // Names, under "Créditos não gerados", each credit of zero or less the
  // generator left out of the list.
  void ListarSemCredito(const Rologerarsalario::TArqSal& arq);

  int Banco() const { return FBanco; }
  int Agencia() const { return FAgencia; }
  const std::string& Conta() const { return FConta; }

 private:
  Kfracontrole::TkFraControle* Controle(const std::string& nome) const;
  void FiltrarDissidioEmpresa();
  bool GerarValorMarcado(int item) const;
  void HabilitarFuncTerc();
  void AjustarOutraEmpresa(Kpqclass::TkpqParamItem* AParam);
  void AbrirCursorDissidio();
  [[noreturn]] void GerarErroParametro(const std::string& mensagem, const std::string& nomeParam);
  // Lookup filter handlers of the four link edits.
  void FiltrarContaBanco(Kfracontrole::TkFraCtrlNDLinkEdit* ctrl, std::string& filtro);
  void FiltrarBancoOutraEmpresa(Kfracontrole::TkFraCtrlNDLinkEdit* ctrl, std::string& filtro);
  void FiltrarAgenciaOutraEmpresa(Kfracontrole::TkFraCtrlNDLinkEdit* ctrl, std::string& filtro);
  void FiltrarContaOutraEmpresa(Kfracontrole::TkFraCtrlNDLinkEdit* ctrl, std::string& filtro);
  void AcrescentarCondicao(std::string& filtro, const char* coluna, const std::string& controle);

  int FCodigoOutEmpEmp = 0;
  int FBanco = 0;
  int FAgencia = 0;
  int FQuebra = 0;
  int FQuebraPagina = 0;
  int FOrdenar = 0;
  std::string FConta;
  Kutildb::TDataSetPtr FCursorDissidio;
  std::string FGerarVlr;
  Kutildb::TDataSetPtr FCursorNomes;
};
