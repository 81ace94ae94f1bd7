#pragma once
// TkrolORCalculoRateio001: the calculation register of one period split by
// apportionment unit, layout 001. The run first builds two in-memory tables
// (one row per company, period, establishment, employee and unit with every
// amount the totals sum; one row per calculated event of such a row, in the
// report currency), then walks the first table under the group-break engine:
// company, and as deep as "pQuebra" asks establishment, employee and unit.
// Each row prints its employee or unit heading and its event lines; each
// closing group prints its event list or summary and its 42 totals, and the
// company its employer social-security summary.
//
// Source files: krolORCalculoRateio001.cpp (the class, parameters, tables and
// the run), ...Dados.cpp (the tables' filling), ...Impressao.cpp (breaks,
// headers, blocks, event lines, totals and summaries).
//
// Decisions:
// - Event rows carry the unit's cost centre and class type besides its other
//   company (0 for a key the unit lacks), and a block selects its rows on all
//   three: two units of one employee that differ only in cost centre or class
//   type each list their own events. The group totals' selections stay on
//   company, establishment, employee or other company.
// - The INSS base structures "98.02.01" and "98.02.03" keep the largest base
//   of the row's events (several events carry the same contribution base,
//   which must not be added twice); "98.01.17" counts in the 13th-salary FGTS
//   base like "98.01.04".
// - Two shares of one event on one unit both count on its row: its totals
//   (provents to employer charges) add, as its bases do. An income tax base
//   is still that of the last event of its structures (Rateio.h): the base's
//   own event and the tax's carry the same base, which counts once.
// - The "Rateio" group total lists the employee's event rows of its other
//   company (all his rows without other company for a unit that has none),
//   and an employee total all units of the employee; the totals themselves
//   are the engine's sums of the group's rows, except the employee's own
//   amounts (salary, dependants, deduction), which count once per employee.
// - Summary lines (establishment, company) print no reference for the
//   percentage kinds 3 and 7: a sum of percentages means nothing.
// - With the unit level ("pQuebra" 3) the block's own unit caption prints
//   unless the engine's unit header has just printed the same text (a
//   second unit of the same other company differing in cost centre or class
//   type still gets its caption). The page header's company "pEmpresaNome"
//   is set by every row's block, so each page names its company at every
//   group level, and the company's summary names it.
// - Kept as stated: TipoSit, VlrIRRFDecTerc, VlrINSSFerias and VlrTotalFolha
//   are never filled (their totals print as zero); a repeated host key edits
//   the same table row and keeps adding its bases.
// - The currency quote divides every amount (events, salary, bases, special
//   totals, provisions, employer social security, the dependants'
//   deduction): a block never shows two currencies.
// - The company level has no caption function and the break engine raises no
//   header for it: the company prints no group header.
// - Cost-centre codes are BIGINT in the database, so the tables hold them as
//   64-bit integers.
// - The two-column layout prints a left cell (provents) and a right cell
//   (the other events) on one line, section 19; a side that runs out leaves
//   its cell empty. Reference kinds 3 (percentage) and 7 replace the
//   reference when rows of one event merge; every other kind adds.
// - Nothing is caught: a missing quote or a failing statement reaches the
//   host with its own message; the tables, cursors and the break engine are
//   freed however the run ends.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Rateio.h"
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Khorasparadia.h"
#include "payroll/Kquebra.h"
#include "payroll/Krolomascevento.h"
#include "report/Engine.h"
#include "rtl/Types.h"

namespace krolORCalculoRateio001 {

enum TkQuebras : unsigned char { tkqEmpresa, tkqFilial, tkqEmpregado, tkqCodigoOutEmp };
enum TkOrdenacaoEvento : unsigned char { tkoeCodigo, tkoeNome, tkoeTipo };
enum TkOrdenacao : unsigned char { tkoCodigo, tkoNome, tkoChapeira };

// The employee-unit table's fields, bound by name.
struct TkMapDados : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *NomeEmpresa = nullptr, *CodigoEstab = nullptr, *NomeEstab = nullptr,
             *CodigoOutEmp = nullptr, *NomeOutEmp = nullptr, *CodigoCentroCusto = nullptr,
             *DescrCentroCusto = nullptr, *CodigoProfTipoAula = nullptr, *DescrProfTipoAula = nullptr,
             *CodigoPerCalculo = nullptr, *CodigoFuncContr = nullptr, *NomeFunc = nullptr,
             *ClassifOrgan = nullptr, *Chapeira = nullptr, *DataAdm = nullptr, *CodigoSind = nullptr,
             *DataSindConvencao = nullptr, *CodigoTipoContr = nullptr, *DescrCargo = nullptr,
             *TipoQuebraCaixa = nullptr, *HoraCent = nullptr, *Compet = nullptr, *CodigoTipoCalc = nullptr,
             *FichaReg = nullptr, *CBO = nullptr, *DataDem = nullptr, *FolhaHoraDia = nullptr,
             *TipoSalario = nullptr, *InscrfederalOutEmp = nullptr, *DataAfast = nullptr,
             *DataTermino = nullptr, *TipoSit = nullptr, *CodigoSit = nullptr, *DescrSit = nullptr,
             *ValorSal = nullptr, *DepIR = nullptr, *DepSF = nullptr, *ValorDeducaoIR = nullptr,
             *VlrIRRF = nullptr, *VlrIRRFDecTerc = nullptr, *VlrIRRFFerias = nullptr, *VlrIRRFLucro = nullptr,
             *VlrINSS = nullptr, *VlrINSSDecTerc = nullptr, *VlrINSSFerias = nullptr, *VlrPartEmp = nullptr,
             *VlrPartEmpDecTerc = nullptr, *VlrPartEmpFerias = nullptr, *VlrFGTS = nullptr,
             *VlrFGTSDecTerc = nullptr, *VlrProvDecTerc = nullptr, *VlrProvFerias = nullptr,
             *VlrINSSProvDecTerc = nullptr, *VlrINSSProvFerias = nullptr, *VlrFGTSProvDecTerc = nullptr,
             *VlrFGTSProvFerias = nullptr, *VlrPISProvDecTerc = nullptr, *VlrPISProvFerias = nullptr,
             *VlrProv = nullptr, *VlrVant = nullptr, *VlrDesc = nullptr, *VlrLiq = nullptr,
             *VlrOutra = nullptr, *VlrTotalFolha = nullptr, *VlrTotalSegurado = nullptr,
             *VlrTotalINSSParteEmp = nullptr, *VlrTotalINSSEntFinanc = nullptr,
             *VlrTotalINSSParteSat = nullptr, *VlrTotalINSSAcresFAP = nullptr,
             *VlrTotalINSSDirAuton = nullptr, *VlrTotalAcresSAT = nullptr, *VlrTotalINSSParteTerc = nullptr,
             *VlrTotalValorDeducao = nullptr, *VlrTotalIsencaoFilantropica = nullptr,
             *VlrTotalSalContrEmpregado = nullptr, *VlrTotalSalContrDiretor = nullptr,
             *VlrTotalLiquido = nullptr;
  void Mapear(Db::TkMapeador& m) override;
};

// The event table's fields, bound by name. DescrReferEvento has no column
// and stays unbound.
struct TkMapCalcEventoRat : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoPerCalculo = nullptr, *CodigoEstab = nullptr,
             *CodigoFuncContr = nullptr, *CodigoOutEmp = nullptr, *CodigoCentroCusto = nullptr,
             *CodigoProfTipoAula = nullptr, *CodigoEvento = nullptr, *TipoEvento = nullptr,
             *DescrEvento = nullptr, *ReferEventoEv = nullptr, *CodigoProced = nullptr,
             *CodigoEstrut = nullptr, *ReferEvento = nullptr, *DescrReferEvento = nullptr,
             *ValorEvento = nullptr;
  void Mapear(Db::TkMapeador& m) override;
};

// One printed event line: the fields of the event's last row.
struct TLinhaEvento {
  int CodigoEvento = 0;
  int TipoEvento = 0;
  std::string DescrEvento;
  int ReferEventoEv = 0;
  int CodigoProced = 0;
  std::string CodigoEstrut;
};

// The employee-unit table's walking order: the group levels down to
// `quebra`, then the row order.
std::string IndiceDados(TkQuebras quebra, TkOrdenacao ordenar);
// The field whose change ends the page (null for a value outside the list).
const char* CampoQuebraPagina(TkQuebras quebraPagina);

// The structure-code destination of an ordinary event's base.
enum class TDestinoBase {
  Nenhum,
  BaseINSSA,
  BaseINSSB,
  INSSDecTerc,
  FGTS,
  FGTSDecTerc,
  IRRF,
  IRRFFerias,
  IRRFLucro
};
TDestinoBase DestinoBase(const std::string& codigoEstrut);

}  // namespace krolORCalculoRateio001

class TkrolORCalculoRateio001 : public Krwbasedll::TkrwBaseDll {
 public:
  using TkQuebras = krolORCalculoRateio001::TkQuebras;
  using TkOrdenacaoEvento = krolORCalculoRateio001::TkOrdenacaoEvento;
  using TkOrdenacao = krolORCalculoRateio001::TkOrdenacao;

  explicit TkrolORCalculoRateio001(Krwclass::TkrwReport* ARep);
  ~TkrolORCalculoRateio001() override;

  std::string Versao() override { return "[versao: 1.0.118.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;

  // ---- class fields
  unsigned char FExibirRefDias = 1;
  std::unique_ptr<Khorasparadia::TkHorasParaDia> FHorasParaDia;
  std::unique_ptr<Krolomascevento::TrolOMascEvento> MascEvento;
  std::unique_ptr<krolORCalculoRateio001::TkMapDados> FMapDados;
  std::unique_ptr<krolORCalculoRateio001::TkMapCalcEventoRat> FMapCalcEventoRat;
  std::unique_ptr<Kquebra::TkQuebra> FQuebra;
  Kutildb::TDataSetPtr FcdsDados, FcdsDadoEvento, FCdsNovo;
  Kutildb::TDataSetPtr FcdsEvento;
  Kutildb::TDataSetPtr FCdsDadoImposto;
  double FValorCotacao = 1;
  TkOrdenacaoEvento FOrdenarEvento = krolORCalculoRateio001::tkoeCodigo;
  TkOrdenacao FOrdenar = krolORCalculoRateio001::tkoCodigo;
  std::string FMascFloat;
  std::string FQuebraAtual;
  bool FProvDescColSepar = false;
  int FMoeda = 0, FDiaConver = 0;
  TkQuebras FTpQuebraPagina = krolORCalculoRateio001::tkqEmpresa,
            FTpQuebra = krolORCalculoRateio001::tkqEmpresa;
  int FCodigoPerCalculo = 0;
  std::string FEmpresas, FEstab, FEmpregado, FOutraEmpresa, FCentroCusto;
  int FQualCol = 1;

  // ---- parameters and tables
  void LerParametros();
  void CriarTabelas();

  // ---- data building
  void MontarDados();
  double PegarCotacao(rtl::TDateTime dataInicial, rtl::TDateTime dataFinal, rtl::TDateTime dataPgto);
  std::string PegarSituacaoFuncionario(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data);

  // ---- breaks and headers
  void ConfigurarQuebras();
  void ImprimirCabecalhoQuebra(const std::string& texto);
  std::string Indentacao() const;
  std::string CabecalhoFilial();
  std::string CabecalhoEmpregado();
  std::string CabecalhoRateio();
  std::string TextoEmpregado() const;
  std::string TextoRateio() const;
  void ImprimirDadosEmpregado();
  void ImprimirEspaco();

  // ---- blocks and event lines
  void ImprimirBloco();
  void ImprimirEventos();
  void ImprimirLinhaEvento(const krolORCalculoRateio001::TLinhaEvento& ev, double valor, double referencia);
  void ImprimirColunaVazia();
  // Two columns: provents in the left cell, the other events in the right
  // one, both on one line (section 19); a left cell waits for its right.
  using TCelula = std::array<std::string, 5>;
  TCelula CelulaEvento(const krolORCalculoRateio001::TLinhaEvento& ev, double valor, double referencia);
  void ImprimirCelula(const TCelula& celula);
  void FecharColunas();
  TCelula FEsquerda;
  bool FEsquerdaPendente = false;
  void ImprimirEventoDuasColunas(const krolORCalculoRateio001::TLinhaEvento& ev, double valor,
                                 double referencia);
  void ImprimirTituloEventos();
  void NumerarEventos(Db::TkClientDataSet& ds);
  void AcrescentarOrdemEvento(Db::TkClientDataSet& ds);
  void OrdenarEventos();
  bool ExibirReferenciaEmDias(int tipo, const std::string& codigoEstrut) const;

  // ---- totals and summaries
  void ImprimirTotalQuebra(const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais);
  void ResumirEventosFilial();
  void ResumirEventosEmpresa();
  bool EventoForaDoResumo(int codigoEvento);
  void ImprimirResumoEncargos(const rtl::TkDoubleArray& totais);
  void ImprimirSecaoSeparadora();

 private:
  std::string Fmt(double v) const;
  // An amount in the report currency, in cents as it prints: a block never
  // mixes two currencies and its totals add up to its lines.
  double EmMoeda(double valor) const;
  void PrepararResumo();
  void Resumir(const std::string& indiceClone, const std::vector<std::string>& chave, bool filial);
  void ZerarSeq(const char* indiceGrupo, const std::vector<rtl::Variant>& chave);
  void LiberarTabelas();
  // The group header the engine printed last, until the next block.
  std::string FUltimoCabecalho;

  Rateio::TSituacaoNaData FSituacao;
  Rateio::TProvisoesUnidade FProvisoes;

  // The employee's own amounts (salary, family-allowance and income-tax
  // dependants, dependants' deduction: totals 24 to 27) stand on each of his
  // unit rows; a total above the unit counts each employee once. Sums by
  // establishment (company, establishment) and by company (company, 0).
  using TValoresEmpregado = std::array<double, 4>;
  std::map<std::pair<int, int>, TValoresEmpregado> FValoresEmpregados;
  void SomarValoresEmpregados();
  TValoresEmpregado ValoresEmpregadoAtual() const;
};
