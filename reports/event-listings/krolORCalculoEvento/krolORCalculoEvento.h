#pragma once
// The listing of the calculated events of a calculation period by employee
// ("Relação de Cálculo por Evento"): employees grouped by company and,
// optionally, establishment, accounting place, org-chart levels and
// situation, with their event lines (one column, or provents and discounts
// side by side), their bases summary, and at each group's end its event
// totals, headcount by situation, GPS summary and the payments to
// self-employed workers and other companies.
//
// Decisions on points the callers leave open:
// - The closing block of a group reads the company, competence, payment date
//   and calculation kind of the last employee processed in that group (the
//   walk keeps them), never a row found by stepping back in the dataset's own
//   order, which in a sorted walk belongs to another employee.
// - With a currency (pMoeda) every money amount printed is divided by the
//   quotation: the event lines and totals, the summaries, the dependants'
//   deduction (R51), the employer breakdown and the payment lines and totals.
//   Counts, percentages and rates are not. One quotation (the first row's
//   date) serves the run.
// - The situation counts are kept by code without a bound, listed in
//   ascending code order and cleared when their group closes.
// - A GPS origin outside the label tables prints an empty label.
// - The financial-institution percentage is that of the company's GPS table 1
//   row in force at the competence, 0 without one.
// - The two-column event lines are filled as consecutive slots (provent,
//   discount, provent, ...), with empty slots where one side ran out; two
//   slots make one printed line (section 22: the left slot in R1..R5, the
//   right one in R1D..R5D), and a last left slot prints with an empty right.
// - The period parameter is a whole number (the definition types it); the
//   client filter of the main dataset is built from it by
//   Krolsfuncoes_u::FiltroPeriodoCalculo, which refuses any other text.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CalculoEventoBase.h"
#include "db/Kutildb.h"
#include "payroll/Krolcalculoinssreceita.h"
#include "rtl/Params.h"
#include "rtl/Variant.h"

namespace krolORCalculoEvento {

enum TkPgtos : uint8_t { tpAnalitico = 0, tpResumo = 1, tpTotalizar = 2 };

class TkrolORCalculoEvento : public EventosCalculo::TkrolCalculoEventoBase {
 public:
  explicit TkrolORCalculoEvento(Krwclass::TkrwReport* ARep) : TkrolCalculoEventoBase(ARep) {}
  ~TkrolORCalculoEvento() override;

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;

  // Payments of the company in the competence, for the closing level.
  void ImprimirPagamentoAutonomo(int _ACodigoEmpresa, rtl::TDateTime _ACompet, int _AQuebra, TkPgtos _AResumo);
  void ImprimirPagamentoOutraEmpresa(int _ACodigoEmpresa, rtl::TDateTime _ACompet, int _AQuebra, TkPgtos _AResumo);
  double PegarPercEntidadeFinanceira(int codigoEmpresa, rtl::TDateTime compet);

  // GPS origin labels ("" outside the tables).
  static std::string RotuloOrigemAutonomo(int origem);
  static std::string RotuloOrigemOutraEmpresa(int origem);

 private:
  struct TSituacao {
    std::string Descricao;
    std::map<int, int> Contagem;  // by level
  };
  // What the closing block of a group reads of its last employee.
  struct TUltimoFuncionario {
    int CodigoEmpresa = 0, CodigoTipoCalc = 0;
    rtl::TDateTime Compet, DataPgto;
  };

  // ---- run
  void Executar();
  void LerParametros();
  void MontarOrdenacao();
  bool Posicionar(int linha);
  void PrepararNiveis();
  void LerCotacao();
  void AbrirNiveis();
  void ProcessarFuncionario();
  void LiberarRecursos();
  bool NivelExiste(int n) const { return !(ApQuebra >= 5 + (QuebraSituacao ? 1 : 0) && NivelProfundidade() >= 5 && n == 4); }
  int NivelProfundidade() const { return ApQuebra - (QuebraSituacao ? 1 : 0); }
  std::string Dinheiro(double v) const;
  std::string InscricaoFederalNivel();

  // ---- keys, situations, headers
  int PegarSituacaoFuncionario();
  void PegarChaveQuebra(int Nivel, std::string& Chave, std::string& Descricao);
  void PegarDescricaoOrganograma(const std::string& Chave, std::string& Descricao);
  bool HouveQuebra(int Nivel);
  void ImprimirCabecalhoNivel(int n);
  std::string DescricaoNivel(int n);

  // ---- lines
  void IniciarColunasSeparadas();
  void AcrescentarColunaSeparada();
  void ImprimirTotaisEventos(int n);
  void PreencherColunasSeparadas(const rtl::Variant& Matriz, int n);
  void ImprimirEventos(rtl::Variant& Matriz, int n);
  // One slot of a two-column line: the left one is kept, the right one
  // prints the line.
  void ImprimirColuna(const std::array<std::string, 5>& textos);

  // ---- employee items
  void ItensAntesEventos();
  void ItensEvento();
  void ItensDepoisEventos();
  void ImprimirResumoFuncionario();
  void SomarItensNiveis();

  // ---- closing
  void FecharNivel(int n);

  // ---- main dataset by cached index
  Db::TkClientDataSet& Ds() const { return *DataSetPrincipal(); }
  Db::TField& Col(int ix) const { return DataSetPrincipal()->Fields(ix); }

  int ApQuebra = 2;
  std::string FFiltroEstab, FFiltroOrgan;
  double FValorEntidadeFinanceira = 0, FValorINSSEmpresa = 0;
  Kutildb::TDataSetPtr curOutraEmp, curTerceiros;
  std::unique_ptr<Krolcalculoinssreceita::TkrolOCalculoINSSReceita> FCalcINSSReceita;
  uint8_t ApTipo = 0;
  int FQualCol = 0;
  bool FLadoDireito = false;  // the next two-column slot is the right one
  rtl::Variant AColSepar, AVTemp, AVoqEvento, ATotais, ATotEve, AVoStep_1, AVOp;
  std::map<int, TSituacao> ATotSit;
  std::array<double, 55> ATotFunc{};
  std::vector<int> AqbFld, AqbFldDesc;  // by level
  std::vector<std::string> AqbDesc;
  std::vector<int> AVoStep_1Setup;

  // run variables
  bool QuebraSituacao = false, SepAnSi = false, ProvDescColSepar = false, ImpFuncSEve = false, HaProximo = false,
       TemEventos = false, TemEvento5020 = false, LinhaEventoListada = false;
  int NivelOrganograma = 0, NivelQuebraPagina = 0, LinhaOrdenada = 0, ColunaSituacao = -1, NumeroLinhas = 0,
      NivelInicial = 0, OrdenarEmpresa = 1, OStep = 0, OqEvento = 0, Moeda = 0, DiaConver = 0, SituacaoAtual = 1;
  rtl::TDateTime Competencia;
  std::string MascaraValor = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
  double DivisorMoeda = 1.0;
  Kutildb::TDataSetPtr CursorSituacao, CursorOrganograma, CursorProvisao13, CursorProvisaoFerias, CursorImposto;
  Kutildb::TkDMClientDataSetPtr ComandoSituacao;
  std::string DescricaoQuebra, TextoHoraCent;
  int SeqProvento = -1, SeqDesconto = -1, ContadorLinha = 0;
  double AbatimentoBase8 = 0, AbatimentoBase9 = 0, AbatimentoBase10 = 0, SomaProced18 = 0, SomaProced83 = 0,
         SomaEstruturasCusto = 0, SomaINSSEmpresa = 0;
  TUltimoFuncionario FUltimo;
  bool FHandlerInstalado = false;

  // main-dataset positions
  int fCodigoEmpresa = -1, fCodigoPerCalculo = -1, fCodigoFuncContr = -1, fCodigoEstab = -1, fClassifOrgan = -1,
      fCodigoLocalCtb = -1, fDescrLocalCtb = -1, fValorSal = -1, fNomeFunc = -1, fChapeira = -1,
      fDataInicialFolha = -1, fDataFinalFolha = -1, fDataPgto = -1, fHoraCent = -1, fCompet = -1,
      fDescrTipoCalc = -1, fCodigoTipoCalc = -1, fNomeEmpresa = -1, fNomeEstab = -1, fDescrOrgan = -1,
      fINSCRFEDERAL = -1;
};

}  // namespace krolORCalculoEvento
