#pragma once
// The net vacation list: one line per vacation receipt of the main query
// (contract, acquisition period, vacation start) with the net value (event
// 5020), grouped by company, establishment and org-chart unit, in a chosen
// currency at the quotation of the vacation start or of the payment date.
// For teachers, whose net value is also kept per class type, mode 1 lists
// each block's employees without teacher values first and then each teacher
// with the values of their class types; mode 2 lists the block once without
// class type and once per class type of the block's company.
//
// Decisions:
// - Every total (group, employee, class type) sums the line amounts as
//   printed, converted and rounded, so the totals add up to the lines. The
//   report keeps the group totals itself and writes them into the break
//   engine's levels before the total lines print.
// - A block gets a teacher walk (mode 1) when any of its rows has teacher
//   values; the walk ends with the block's last row, and each teacher's
//   restriction of the teacher cursor is lifted after the teacher prints.
// - Mode 2 walks only the class types of the block's company, and each once:
//   a single-row block needs no walk of its own.
// - The vacation start bound for the teacher values (pDataInicialFerias) is
//   bound to the statement; a text that is no date stops the run naming the
//   parameter.
// - The quotation is the platform's (currency and date; none that day stops
//   the run naming the date).
// - The progress display's cancel is not honoured: the list always runs to
//   its end, so its totals are complete.
#include <array>
#include <string>

#include "db/DataSet.h"
#include "db/FieldMapper.h"
#include "db/Kutildb.h"
#include "payroll/Kquebra.h"
#include "report/Engine.h"

namespace LiquidoFerias {

// The main dataset's columns (ValorEvento may be missing in mode 0).
struct TkMapQuery : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *NomeEmpresa = nullptr, *CodigoEstab = nullptr, *NomeEstab = nullptr,
             *CodigoFuncContr = nullptr, *NomeFunc = nullptr, *ClassiForgan = nullptr, *DescrOrgan = nullptr,
             *ValorEvento = nullptr, *DataInicial = nullptr, *DataInicialFerias = nullptr,
             *FormaCalculo = nullptr, *DataPgto = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("NomeEmpresa", NomeEmpresa)("CodigoEstab", CodigoEstab)(
        "NomeEstab", NomeEstab)("CodigoFuncContr", CodigoFuncContr)("NomeFunc", NomeFunc)(
        "ClassiForgan", ClassiForgan)("DescrOrgan", DescrOrgan);
    m.Opcional("ValorEvento", ValorEvento);
    m("DataInicial", DataInicial)("DataInicialFerias", DataInicialFerias)("FormaCalculo", FormaCalculo)(
        "DataPgto", DataPgto);
  }
};

struct TkMapProfTipoAula : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoProfTipoAula = nullptr, *DescrProfTipoAula = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoProfTipoAula", CodigoProfTipoAula)("DescrProfTipoAula",
                                                                                DescrProfTipoAula);
  }
};

struct TkMapCalculoProf : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoFuncContr = nullptr, *CodigoProfTipoAula = nullptr,
             *DataInicial = nullptr, *DataInicialFerias = nullptr, *ValorEvento = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoFuncContr", CodigoFuncContr)(
        "CodigoProfTipoAula", CodigoProfTipoAula)("DataInicial", DataInicial)(
        "DataInicialFerias", DataInicialFerias)("ValorEvento", ValorEvento);
  }
};

}  // namespace LiquidoFerias

class TkrolORLiquidoFerias : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORLiquidoFerias(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  // ---- run set-up
  void LerParametros();
  void AbrirCursores();
  void ConfigurarQuebras();
  void InicializarControles();
  bool ExisteParametro(const std::string& nome) const;
  std::string FiltroEmpresas(bool comAnd) const;

  // ---- lines, breaks, currency
  // Prints section 8 and answers the amount printed (converted, rounded).
  double ImprimirLinha(int tipo);
  double CarregarCotacao();
  void ImprimirCabecalhoQuebra(const std::string& texto);
  void DoTotalQuebra(const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais);
  void LimparTotaisQuebra();
  void AtualizarTotaisQuebra();
  void SomarTotais(double valor);
  void AtualizarVencimento();
  void ReiniciarVencimento();
  void FecharBloco();

  // ---- walks
  void ImprimirSemProfessores();
  void ImprimirComProfessores();
  void ImprimirPorTipoAula();
  void IniciarProfessores();
  bool ExisteCalculoProf();
  bool ExisteCalculoProfTipoAula();
  void ImprimirFuncionario();
  void ImprimirProfessor();
  void ImprimirCabecalhoFuncionario(int codigo, const std::string& nome);
  void ImprimirTotalFuncionario(double valor);
  void ImprimirSemTipoAula();
  void ImprimirValorTipoAula();
  void FinalizarTipoAula();
  void ImprimirTotalTipoAula(double valor);

  Db::TkClientDataSet& Ds() const { return *DataSetPrincipal(); }

  bool FImprimirCabecalho = true;
  bool FTotalizarTipoAula = false;
  bool FTotalizarSemTipoAula = false;
  bool FImprimindoProfessores = false;
  bool FBlocoTemProfessor = false;
  // Running totals: [0] company, [1] establishment, [2] org-chart unit,
  // [3] the current employee or class type.
  std::array<double, 4> FTotalQuebra{};
  std::string FpDataInicialFerias;
  int FpQuebra = 1, FpQuebraPagina = 1, FpOrdenar = 0, FpMoeda = 0, FpDiaConver = 0, FpProfessor = 0;
  int FRegistro = 0, FTotalRegistro = 0;
  int FCodigoFuncContr = 0;
  bool FTemVencimento = false;
  rtl::TDateTime FVencimento = 0;

  LiquidoFerias::TkMapQuery* FMapQuery = nullptr;
  LiquidoFerias::TkMapProfTipoAula* FMapProfTipoAula = nullptr;
  LiquidoFerias::TkMapCalculoProf* FMapCalculoProf = nullptr;
  std::unique_ptr<Kquebra::TkQuebra> Quebra;
  Kutildb::TDataSetPtr FCurTipoAula, FCurCalculoProf, FCurFeriasEvento;
};
