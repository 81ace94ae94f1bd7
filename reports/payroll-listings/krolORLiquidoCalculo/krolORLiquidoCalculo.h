#pragma once
// TkrolORLiquidoCalculo: the net pay of a calculation period, one line per
// contract with its net value (event 5020) and bank data, grouped by company
// and one of 21 combinations of bank, agency, establishment, org-chart unit,
// accounting place and other company, with a total and record count per
// group. Values may be converted by one quotation of the run, and a
// collective-agreement difference calculation integrated with the monthly
// payroll may be added in.
//
// Decisions:
// - Every amount of a line (the net value, the other company's ValorEvento,
//   the apportioned value) is divided by the run's quotation, so one listing
//   never mixes currencies in its lines and totals.
// - The agreement filter of the panel's lookup is written from the company's
//   integer value; the period filter of the main dataset goes through the
//   platform's period filter, which refuses anything but a whole number.
// - The agreement's net value is read from the period named by
//   "pCodigoPerCalcAgrupador" (P.CODIGOPERCALCULO) and its apportioned values
//   from the periods grouped under it (P.CODIGOPERCALCULOAGRUPADOR); the
//   sample's agreement period is its own grouping period, so both find it.
// - A group's "Registros para" count is the lines it printed: with
//   "pLiquido" 0 a net of zero is neither printed nor counted.
// - The net values are read once per company and period, not per line; a
//   contract with several rows of the net event in one period takes the
//   first by the key (lowest COMPLEMENTAR, the original calculation).
// - A line's accounting place (CODIGOLOCALCTB, DESCRLOCALCTB) is the
//   contract's FUNCLOCALCTB row in force at the period's end (the latest on
//   or before it, its code null where that row has none), found in memory
//   from the companies' rows read once; it is filled only for a run that
//   groups, breaks pages or apportions by it, the others never show it.
// - Lines are ordered by the dataset: the grouping's columns, the name (with
//   "poStep_1" 1), the contract's code, then the other company's code for a
//   contract apportioned to several (each its own line).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/FieldMapper.h"
#include "db/Kutildb.h"
#include "payroll/DadosBancariosEmpresa.h"
#include "payroll/Kquebra.h"
#include "report/Krwbasedll.h"
#include "rtl/Params.h"

namespace krolORLiquidoCalculo {

// The main query's 36 columns, bound by name.
struct TkMapLiquidoCalculo : Db::TkMapeamento {
  Db::TField *CodigoPerCalculo_1 = nullptr, *CodigoEmpresa = nullptr, *CodigoPerCalculo = nullptr,
             *CodigoEstab = nullptr, *ClassifOrgan = nullptr, *CodigoFuncContr = nullptr, *NomeFunc = nullptr,
             *DataFinalPeriodo = nullptr, *CodigoTipoContr = nullptr, *ModoPgto = nullptr, *CodigoBanco = nullptr,
             *DataPgtoFolha = nullptr, *Chapeira = nullptr, *NumeroConta = nullptr, *DigitoConta = nullptr,
             *NomeBanco = nullptr, *DataInicialFolha = nullptr, *DataFinalFolha = nullptr, *DataPgto = nullptr,
             *DescrOrgan = nullptr, *NomeEstab = nullptr, *NomeEmpresa = nullptr, *DescrTipoCalc = nullptr,
             *CodigoTipoCalc = nullptr, *NumeroAgencia = nullptr, *NomeAgencia = nullptr, *TipoConta = nullptr,
             *CodigoLocalCtb = nullptr, *DescrLocalCTB = nullptr, *CodigoEvento = nullptr, *CodigoOutEmp = nullptr,
             *NomeOutEmp = nullptr, *Valor = nullptr, *ValorEvento = nullptr, *CodigoLocalCtbOutEmp = nullptr,
             *LocalCtbRateio = nullptr;
  void Mapear(Db::TkMapeador& m) override;
};

enum TQuebraPag { tqpEmpresa, tqpFilial, tqpOrganograma, tqpBanco, tqpLocalCtb, tqpEmpRateio };

// The levels and index of a grouping option, as MontarQuebras builds them.
struct TNivelQuebra {
  std::string Titulo;
  std::string Campo;  // the column
};
std::vector<TNivelQuebra> NiveisQuebra(int opcao);
std::string IndiceQuebra(int opcao);
// Where a line's value comes from: 0 the net value, 1 the row's ValorEvento,
// 2 the apportioned value.
int FonteValor(int opcao);
// The org-chart code cut to its first n levels: the characters before the
// n-th "."; "" for n 0.
std::string CortarClassifOrgan(const std::string& classif, int n);

}  // namespace krolORLiquidoCalculo

class TkrolORLiquidoCalculo : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  ~TkrolORLiquidoCalculo() override;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  void FiltrarDissidioPorEmpresa();

 private:
  void MontarQuebras();
  std::string TextoOrganograma();
  void DoCabecalhoQuebra(const std::string& texto);
  void DoTotalQuebra(const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais, int n);
  double CarregarCotacao();
  void ValidarDissidio();
  double PegarValorLiquido();
  double PegarValorRateio();
  void PreencherLocaisCtb();

  std::unique_ptr<Kquebra::TkQuebra> FQuebra;
  std::vector<int> FLinhasNivel;  // the lines printed in each open level
  int FQuebras = 0;
  krolORLiquidoCalculo::TQuebraPag FQuebraPag = krolORLiquidoCalculo::tqpEmpresa;
  int FNivelOrgan = 0;
  int FOrdemRelat = 0;
  Kutildb::TDataSetPtr FCurOrganograma;
  krolORLiquidoCalculo::TkMapLiquidoCalculo* FMap = nullptr;  // owned by the dataset
  double FValorCotac = 1;
  // The net values of one company and period, by contract, read when its
  // first line is printed.
  std::unordered_map<int, double> FLiquidos;
  bool FLiquidosLidos = false;
  int FEmpresaLiquidos = 0;
  int FPeriodoLiquidos = 0;
  Krolsfuncoes_u::TDadosBancariosEmpresa FDadosBancarios;
  Kutildb::TDataSetPtr curCalculorateio;
  std::string FSqlRateio;
  bool FValidouDissidio = false;
  rtl::TParams FParams;
};
