#pragma once
// The calculation listing by event, layout 001 ("Relação de Cálculo por
// Evento - layout 001"): each employee's events with provents and discounts
// in two columns, the employee's totals net of the vacation events, a
// vacation statement and a line of bases and dependants; and nested group
// totals (company, establishment, org-chart units, situation) with the
// group's events, vacation statement, headcount by situation and summary
// lines for social security, FGTS (with its GRFC and fine parts) and IRRF.
//
// Decisions on points the callers leave open:
// - The summary of a closing group reads the company, competence and
//   payment date of the last employee of that group, never the row the walk
//   has already moved on to (which may belong to another company).
// - With a currency (pMoeda) every money amount printed is divided by the
//   quotation, the dependants' deduction, the employer figures and the GRFC
//   and fine parts included; counts are not. One quotation (the first row's
//   date) serves the run.
// - Each group level keeps its own vacation statement, summed by every
//   employee of its open group and printed and emptied when it closes; the
//   situation level has its own too.
// - Situations are kept by code with no bound and listed in ascending code
//   order when a group closes.
// - pQuebra outside 1..3 is taken as the nearest of them (1 company, 2 plus
//   establishment, 3 plus org chart).
// - The period parameter reaches the client filter only as a whole number
//   (Krolsfuncoes_u::FiltroPeriodoCalculo refuses any other text).
// - The block of an employee asks for a page end only when it does not fit;
//   it never clears one a group break has asked for.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "CalculoEventoBase.h"
#include "GruposCalculoEvento.h"
#include "db/Kutildb.h"
#include "rtl/Variant.h"

namespace krolORCalculoEvento001 {

// One vacation event of a statement.
struct TItemDemonstrativo {
  int CodigoEvento = 0, TipoEvento = 0, CodigoProced = 0, Constante = 1;
  std::string CodigoEstrut, DescrEvento;
  double Valor = 0, Referencia = 0;
  int ReferEventoEv = 0;
};
using TDemonstrativo = std::vector<TItemDemonstrativo>;

class TkrolORCalculoEvento001 : public EventosCalculo::TkrolCalculoEventoBase {
 public:
  explicit TkrolORCalculoEvento001(Krwclass::TkrwReport* ARep) : TkrolCalculoEventoBase(ARep) {}
  ~TkrolORCalculoEvento001() override;

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;

  // Adds the item's value and reference to the item of the same event code,
  // or appends it.
  static void SomarItemDemonstrativo(TDemonstrativo& lista, const TItemDemonstrativo& item);

 private:
  // What the summary of a closing group reads of its last employee.
  struct TUltimoFuncionario {
    int CodigoEmpresa = 0;
    rtl::TDateTime Compet, DataPgto;
  };

  // ---- run
  void Executar();
  void LerParametros();
  void MontarOrdenacao();
  bool Posicionar(int linha);
  void LerCotacao();
  std::string InscricaoFederal();
  void TitulosPagina();
  void LiberarRecursos();
  std::string Dinheiro(double v) const;

  // ---- employee
  void ProcessarFuncionario();
  void ItemEvento();
  void TotaisFuncionario();

  // ---- groups
  int IndiceTitulo(int nivel) const;
  void ImprimirCabecalhoNivel(int nivel, bool aposQuebra);
  void FecharNivel(int nivel);
  void ImprimirEventosNivel(const rtl::Variant& linhas, int nivel);
  void ImprimirDemonstrativoNivel(TDemonstrativo& lista);
  void ImprimirResumoNivel(int nivel);

  Db::TkClientDataSet& Ds() const { return *DataSetPrincipal(); }
  Db::TField& Col(int ix) const { return DataSetPrincipal()->Fields(ix); }
  double V(int slot, int nivel) const { return ChavesQuebra(5000 + slot, nivel).AsFloat(); }

  // parameters
  int UltimoNivel = 3, NivelQuebraPagina = 3, NivelOrganograma = 0, OStep = 0, OrdenarEmpresa = 1,
      OqEvento = 0, INSSEmpresa = 0, Moeda = 0, DiaConver = 0;
  uint8_t ApTipo = 0;
  bool QuebraSituacao = false, SepAnSi = false, ImpFuncSEve = false;

  // run state
  std::unique_ptr<EventosCalculo::TGruposCalculoEvento> Grupos;
  std::vector<int> ColunasOrdenacao;  // empty: the walk follows the dataset's index
  int ColunaSituacao = -1, LinhaOrdenada = 0, NumeroLinhas = 0, NivelInicial = 0;
  rtl::Variant MatrizOrdenacao, ColunasOrdemEvento;
  // Rows 1..4999 per event code: kind (column 0), code (1), description (2)
  // and the sums of the open group of each level (3..UltimoNivel); rows
  // 5000..5059 the sums of the employees' values by level.
  rtl::Variant ChavesQuebra;
  std::vector<std::vector<double>> TotaisReferencia;  // [level][event code]
  std::array<double, 60> ValoresFuncionario{};
  TDemonstrativo DemonstrativoFuncionario;
  std::vector<TDemonstrativo> DemonstrativoNivel;  // by level
  std::vector<std::string> TitulosQuebra;          // by caption index 3..6
  std::string MascaraValor = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
  double DivisorMoeda = 1.0;
  std::string TextoHoraCent;
  bool HaLinhas = false;
  TUltimoFuncionario FUltimo;

  // per employee
  bool TemEventos = false, TemEvento5020 = false, CabecalhoImpresso = false;
  int QuantidadeEventos = 0;
  double SomaProced18 = 0, SomaProced83 = 0, SomaEstruturasCusto = 0, Deducao8 = 0, Deducao9 = 0,
         Deducao10 = 0;

  Kutildb::TDataSetPtr CursorContagem, CursorProvisao13, CursorProvisaoFerias, CursorINSSEmpresa,
      CursorContribuicao;

  // main-dataset positions
  int fCodigoEmpresa = -1, fCodigoPerCalculo = -1, fCodigoFuncContr = -1, fCodigoEstab = -1,
      fClassifOrgan = -1, fValorSal = -1, fNomeFunc = -1, fChapeira = -1, fDataInicialFolha = -1,
      fDataFinalFolha = -1, fDataPgto = -1, fHoraCent = -1, fCompet = -1, fDescrTipoCalc = -1,
      fCodigoTipoCalc = -1, fNomeEmpresa = -1, fInscrFederal = -1;
};

}  // namespace krolORCalculoEvento001
