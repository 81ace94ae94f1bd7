#pragma once
// The bank agreements of the other companies, from the report's own
// statement: one company line (that of the first row, even when a processing
// group spans several companies and the order interleaves them), then one
// line per agreement. The selections reach the statement only through
// FilterInterval; "pCodigoBanco" is both the bank selection and the line
// variable that shows each row's bank.
#include <string>

#include "db/Kutildb.h"
#include "report/Engine.h"

class TkrolOROutraEmpresaAgenciaBanco : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolOROutraEmpresaAgenciaBanco(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.1.112.0]"; }
  void ImprimirInterno() override;

  // The statement for the selections (group, company, other companies,
  // banks) and the order (0 code, 1 name, 2 bank code, 3 bank name, any
  // other none).
  static std::string MontarSQL(int grupo, int empresa, const std::string& outrasEmp, const std::string& bancos,
                               int ordem);
  static std::string TextoTipoConta(int tipo);
  static std::string TextoCartaoSalario(int cartao);
  // The bank selection with each "a-b" of two numbers written "a..b".
  static std::string IntervalosDeBancos(const std::string& selecao);

 private:
  void LerParametros();
  void AbrirCursorContas();
  void ImprimirEmpresa();

  int FCodigoGrupoProc = 0;
  int FCodigoEmpresa = 0;
  int FOrder = 0;
  std::string FCodigoOutraEmp;
  std::string FCodigoBanco;
  Kutildb::TDataSetPtr FCurTercAgenciaBanco;
};
