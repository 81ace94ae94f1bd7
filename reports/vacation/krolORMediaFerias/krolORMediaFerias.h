#pragma once
// The vacation averages statement: for every vacation of the selected
// employees, how the averages that enter the vacation pay were reached,
// averaged event by averaged event, option by option, month by month. The
// main query gives one row per contract, acquisition period, vacation and
// averaged event; the engine runs once per vacation.
#include "MediasBase.h"

class TkrolORMediaFerias : public Ferias::TMediasBase {
 public:
  explicit TkrolORMediaFerias(Krwclass::TkrwReport* ARep) : TMediasBase(ARep, Ferias::kVarianteFerias) {}

 protected:
  int LerOrdenacao() const override;
  std::vector<std::string> ColunasOrdem(int pQuebra, int oStep) const override;
  std::string CamposLocalizar() const override {
    return "CodigoEmpresa;CodigoFuncContr;DataInicial;DataInicialFerias;CodigoEvento";
  }
  std::vector<int> ColunasLocalizar() const override;
  bool NovoCalculo() override;
  void ConfigurarConsulta(Krolconsultamedia::TrolOConsultaMedia& consulta) override;
  const char* CampoDataBloco() const override { return "DataInicialFerias"; }

 private:
  int FUltimaEmpresa = 0, FUltimoContrato = 0;
  double FUltimaDataFinal = 0;
  mutable int FColunas = 0;
};
