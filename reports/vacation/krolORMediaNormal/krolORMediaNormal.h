#pragma once
// The ordinary averages statement: for every contract of a calculation
// period whose events include an averaged event, how the averages of that
// calculation were reached. One row per period and contract; the engine runs
// when the company or the contract changes.
#include "MediasBase.h"

class TkrolORMediaNormal : public Ferias::TMediasBase {
 public:
  explicit TkrolORMediaNormal(Krwclass::TkrwReport* ARep) : TMediasBase(ARep, Ferias::kVarianteNormal) {}

 protected:
  int LerOrdenacao() const override { return ParamInteiro("pOrdenar", 0); }
  std::vector<std::string> ColunasOrdem(int pQuebra, int oStep) const override;
  std::string CamposLocalizar() const override { return "CodigoEmpresa;CodigoPerCalculo;CodigoFuncContr"; }
  std::vector<int> ColunasLocalizar() const override { return {0, 1, FColunas - 1}; }
  bool NovoCalculo() override;
  void ConfigurarConsulta(Krolconsultamedia::TrolOConsultaMedia& consulta) override;
  const char* CampoDataBloco() const override { return "Compet"; }

 private:
  int FUltimaEmpresa = 0, FUltimoContrato = 0;
  mutable int FColunas = 0;
};
