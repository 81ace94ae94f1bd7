#pragma once
// TkrolORCalculoRateioFunc (cost per employee): for a calculation period,
// the cost of each employee per apportionment unit (other company, cost
// centre, class type): salary items, family allowance, other earnings, the
// employee's INSS, IRRF and other discounts, net pay, the employer's PIS,
// FGTS and INSS and the cost, grouped by company and establishment, then by
// employee or by unit ("pQuebra" 0 to 3).
//
// Decisions:
// - The main rows (one per contract and unit) are put together in memory
//   from the period's contracts and the shares of the events query, as one
//   statement joining them would give them (Rateio::LinhasDoPeriodo); the
//   other company, cost centre and class type selections select the shares
//   the units come from, so a contract without a selected share has no row.
// - Each unit reads its own contribution bases: the cost centre is part of
//   the search, so a second cost-centre unit no longer takes the first one's
//   bases and employer INSS (and group totals no longer count them twice).
// - Two rows of one event on one unit (two shares, or an original and a
//   complementary calculation) both count: the other discounts add them, as
//   the provents and the net do.
// - Terminations carry no calculation period: the statement joins the
//   period on the company and takes the period's payroll window (its own
//   dates when the payroll ones are empty); the period filter is the
//   period's code.
// - Rows merged by company or establishment break (one row per
//   establishment and other company) are captioned only with the unit keys
//   all their rows share ("Vários rateios" for rows of several units that
//   share none), and a row of several employees prints neither a salary nor
//   a termination cause: no one employee's identity stands on a sum. The
//   unit groups ("pQuebra" 3, one per other company) are captioned the same
//   way, and each line under them adds the cost centre and class type its
//   group's caption leaves out.
// - The class lives in its own namespace: the per-employee register has a
//   report class of the same name.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "db/DataSet.h"
#include "payroll/Kquebra.h"
#include "report/Engine.h"
#include "rtl/Variant.h"

namespace KrolORCalculoRateioFunc001 {

enum class TkQuebras : unsigned char { tkqEmpresa, tkqFilial, tkqEmpregado, tkqCodigoOutEmp };
enum class TkOrdenacao : unsigned char { tkoCodigo, tkoNome };

// The mapping object of the table's current row.
struct TkMapDados : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *NomeEmpresa = nullptr, *CodigoEstab = nullptr, *NomeEstab = nullptr,
             *CodigoOutEmp = nullptr, *NomeOutEmp = nullptr, *CodigoCentroCusto = nullptr,
             *DescrCentroCusto = nullptr, *CodigoProfTipoAula = nullptr, *DescrProfTipoAula = nullptr,
             *DataInicialFolha = nullptr, *DataFinalFolha = nullptr, *CodigoPerCalculo = nullptr,
             *DataDem = nullptr, *CodigoFuncContr = nullptr, *NomeFunc = nullptr, *CodigoCausa = nullptr,
             *ValorSal = nullptr, *VlrProvHrsFaltas = nullptr, *VlrProvAdicional = nullptr,
             *VlrProvComissao = nullptr, *VlrProvHrsExtras = nullptr, *VlrProvDecFerias = nullptr,
             *VlrProvSalFamilia = nullptr, *VlrProvOutros = nullptr, *VlrDescINSS = nullptr,
             *VlrDescIRFF = nullptr, *VlrDescOutros = nullptr, *VlrLIQ = nullptr, *VlrPIS = nullptr,
             *VlrFGTS = nullptr, *VlrINSSEmp = nullptr, *VlrCustoFunc = nullptr, *Diversos = nullptr;
  void Mapear(Db::TkMapeador& m) override;
};

class TkrolORCalculoRateioFunc : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORCalculoRateioFunc(Krwclass::TkrwReport* ARep);

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;

  // The unit caption of the table's current row.
  std::string TextoRateio() const;

 private:
  void LerParametros();
  void CriarTabelaDados();
  void MontarDados();
  void ConfigurarQuebras();
  void ImprimirDetalhe();
  void ImprimirCabecalhoQuebra(const std::string& texto);
  void ImprimirTotalQuebra(const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais);
  void ImprimirSecaoSeparadora();
  std::string Recuo() const;
  std::string TextoEmpregado() const;
  std::string CabecalhoFilial();
  std::string CabecalhoEmpregado();
  std::string CabecalhoRateio();

  // What the rows of one other company's group (company, establishment,
  // other company; 0 for none) share of their units.
  using TChaveGrupo = std::tuple<int, int, int>;
  struct TUnidadeGrupo {
    rtl::Variant Centro, TipoAula;
    bool CentroComum = true, TipoAulaComum = true;
  };
  void AnotarUnidadeGrupo(int empresa, int estab, const rtl::Variant& outEmp, const rtl::Variant& centro,
                          const rtl::Variant& tipoAula);
  const TUnidadeGrupo& UnidadeGrupo() const;
  // The part of the current row's unit its group's caption leaves out.
  std::string UnidadeDaLinha() const;
  std::map<TChaveGrupo, TUnidadeGrupo> FUnidadesGrupo;

  int FTipoQuebraPagina = 0;
  int FTipoQuebra = 0;
  std::unique_ptr<Kquebra::TkQuebra> FQuebra;
  std::unique_ptr<Db::TkClientDataSet> FcdsDados;
  std::unique_ptr<TkMapDados> FMapDados;
  int FCodigoPerCalculo = 0;
  std::string FEmpresas, FEstab, FEmpregado, FOutraEmpresa, FCentroCusto;
  int FOrdenacao = 0;
};

}  // namespace KrolORCalculoRateioFunc001
