#pragma once
// The run of the complete register: its state (one struct, owned by the
// run) and the run object whose operations, one source file per area, share
// it by reference.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "db/Kutildb.h"
#include "krolORRelacaoCalculoCompleta.h"
#include "rtl/Params.h"
#include "rtl/Variant.h"

namespace RelacaoCalculoCompleta {

using Kutildb::TDataSetPtr;

inline constexpr int kNiveis = 4;
inline constexpr int kUltimoEvento = 4999;   // catalogue codes 1..4999
inline constexpr int kEventoTotal = 5000;    // matrix code 5000 sums a level's amounts
inline constexpr int kColunasSituacao = 5;
// The other-company payments and the issued notes print through sections of
// their own: their columns (a document number, the origin's text, the
// retention heading) are not the self-employed block's of section 15.
inline constexpr int kSecaoOutrasEmpresas = 25;
inline constexpr int kSecaoNotas = 26;

// One calculated event of one contract, as the loaders hand it to the event
// lines.
struct RegistroEvento {
  int CodigoFuncContr = 0;
  int CodigoEmpresa = 0;
  int CodigoEvento = 0;
  int TipoEvento = 0;
  int CodigoProced = 0;
  int DependentesIR = 0;
  int DependentesSF = 0;
  int TipoReferEvento = 0;
  int TipoQuebraCaixa = 0;
  int TipoSalario = 0;
  std::string DescrEvento;   // at most 50 characters
  std::string CodigoEstrut;  // at most 20 characters
  std::string ClassifOrgan;  // at most 20 characters
  double ReferEvento = 0;
  double ValorEvento = 0;
  double BaseEvento = 0;
};

// The event catalogue [1..4999, 1..5]: code, description, kind, procedure,
// structure; a Null cell is an event not seen yet in the company. Indexes
// outside the ranges raise.
class TCatalogoEventos {
 public:
  TCatalogoEventos() : FCelulas(static_cast<size_t>(kUltimoEvento) * 5) {}
  rtl::Variant& At(int codigo, int coluna) {
    if (codigo < 1 || codigo > kUltimoEvento || coluna < 1 || coluna > 5) {
      throw std::out_of_range("catálogo de eventos: índice fora da faixa");
    }
    return FCelulas[static_cast<size_t>(codigo - 1) * 5 + static_cast<size_t>(coluna - 1)];
  }
  void Limpar() {
    for (auto& c : FCelulas) c = rtl::Variant::Null();
  }

 private:
  std::vector<rtl::Variant> FCelulas;
};

// Sums by [event 1..5000, level 1..4, situation column 1..5]; indexes outside
// the ranges raise.
class TMatrizValores {
 public:
  TMatrizValores() : FCelulas(static_cast<size_t>(kEventoTotal) * kNiveis * kColunasSituacao, 0.0) {}
  double& At(int codigo, int nivel, int coluna) {
    if (codigo < 1 || codigo > kEventoTotal || nivel < 1 || nivel > kNiveis || coluna < 1 ||
        coluna > kColunasSituacao) {
      throw std::out_of_range("matriz de valores: índice fora da faixa");
    }
    return FCelulas[(static_cast<size_t>(codigo - 1) * kNiveis + static_cast<size_t>(nivel - 1)) * kColunasSituacao +
                    static_cast<size_t>(coluna - 1)];
  }
  void Limpar() { std::fill(FCelulas.begin(), FCelulas.end(), 0.0); }
  void LimparNivel(int nivel) {
    for (int codigo = 1; codigo <= kEventoTotal; ++codigo)
      for (int coluna = 1; coluna <= kColunasSituacao; ++coluna) At(codigo, nivel, coluna) = 0;
  }

 private:
  std::vector<double> FCelulas;
};

// Level records [level 1..4][column 1..N] (index 0 unused).
template <int N>
using TTotaisNivel = std::array<std::array<double, N + 1>, kNiveis + 1>;

// Resolves an employee's organisational unit against the central unit of a
// GPS line (its own parameter list and two cursors, kept between calls).
// A statement whose rows are read once for its values (a company and a period
// or competence) and found in memory by contract (its CodigoFuncContr
// column): it runs again only when its values change.
class TLeituraPorContrato {
 public:
  explicit TLeituraPorContrato(std::string sql) : FSQL(std::move(sql)) {}
  // The cursor on the first row of `contrato`, or null when it has none.
  Kutildb::TkClientDataSet* Procurar(const Kutildb::TValoresNomeados& valores, int contrato);

 private:
  std::string FSQL;
  TDataSetPtr FDados;
  Kutildb::TValoresNomeados FValores;
};

// A tax row with a process of a contract: its other company (none when
// null), its unit (none when null; trailing blanks left out) and whether the
// other company is one without a GPS of its own (OUTRAEMPEMP.POSSUIGPS '0').
struct TImpostoLinha {
  std::optional<int> OutEmp;
  std::optional<std::string> Classif;
  bool SemGPSPropria = false;
};
using TImpostosLinha = std::vector<TImpostoLinha>;

class TOrganograma {
 public:
  // classifLinha when both are equal or the line's unit is not in the chart;
  // empty when the line's unit is not central (CENTRAL 3); for a central
  // unit classifEvento when the central unit centralises it, else empty.
  std::string Resolver(int empresa, int estab, const std::string& classifLinha, const std::string& classifEvento);

 private:
  std::string Ler(int empresa, int estab, const std::string& classifLinha, const std::string& classifEvento);

  TDataSetPtr FUnidade;
  TDataSetPtr FCentralizadas;
  // What each company, establishment and pair of units resolved to.
  std::map<std::tuple<int, int, std::string, std::string>, std::string> FResolvidas;
};

// The situation of a contract at a date (its latest leave in force, leaves
// of situation kinds 27 and 99 left out): the situation column 1..4 and the
// situation's text ("Trabalhando" when none). The company's leaves in force
// at the date are read once.
class TSituacao {
 public:
  TSituacao();
  int NaData(int empresa, int funcionario, rtl::TDateTime data, std::string& texto, std::string& tipo);

 private:
  TLeituraPorContrato FEmVigor;
};

struct TEstadoCompleta {
  // ---- GPS lines and their field positions
  TDataSetPtr LinhasGPS;
  int fEmpresa = -1, fNomeEmpresa = -1, fEstab = -1, fOutEmp = -1, fClassif = -1, fNomeEstab = -1,
      fDescrOrgan = -1, fNomeOutEmp = -1, fInscrFederal = -1, fOeInscrFederal = -1, fValorSegurado = -1,
      fValorEmpresa = -1, fValorTerceiro = -1, fValorDeducao = -1, fCompensacao = -1, fCompensacaoMObra = -1,
      fValorLiquido = -1, fSalContribFunc = -1, fSalContribDiret = -1, fSalContribTerc = -1, fTerceiros = -1,
      fIsencaoFilantropica = -1;
  int fFolhaHoraDia = -1;
  std::array<int, kNiveis + 1> CampoChave{};
  std::array<int, kNiveis + 1> CampoDescricao{};
  std::array<std::string, kNiveis + 1> TitulosNivel;

  // ---- the period of the current line
  TDataSetPtr PeriodoLinha;
  rtl::TParams ParamsPeriodo;

  // ---- main dataset values
  rtl::TDateTime Compet;
  std::string HoraCent;
  int FolhaHoraDia = 0;

  // ---- catalogue, value matrices, level keys and records
  std::unique_ptr<TCatalogoEventos> CatalogoEventos;
  std::unique_ptr<TMatrizValores> ValoresContratos;
  std::unique_ptr<TMatrizValores> ValoresDiretores;
  std::array<std::string, kNiveis + 1> ChaveNivel;      // row 0 of the level keys
  std::array<std::string, kNiveis + 1> DescricaoNivel;  // row -1
  TTotaisNivel<19> ValoresGPSNivel{};
  TTotaisNivel<13> TotaisSecao19{};
  TTotaisNivel<11> TotaisSecao20{};
  TTotaisNivel<7> TotaisSecao21{};
  TTotaisNivel<9> TotaisSecao22{};
  // Slots 1..26 as printed by the bases block; slot 27 holds the "OUTROS
  // PROVENTOS" total, kept apart so slot 22 (family-allowance dependants)
  // still prints the count.
  TTotaisNivel<27> TotaisNivelContratos{};
  TTotaisNivel<27> TotaisNivelDiretores{};
  std::array<std::array<int, kColunasSituacao>, kNiveis + 1> QtdeSituacaoContratos{};
  std::array<std::array<int, kColunasSituacao>, kNiveis + 1> QtdeSituacaoDiretores{};
  std::array<double, kNiveis + 1> SomaEstruturaNivel{};
  std::array<double, kNiveis + 1> SomaProced18Nivel{};
  std::array<double, kColunasSituacao> LiquidoSituacao{};
  TTotaisNivel<7> TotaisAutonomos{};
  TTotaisNivel<3> TotaisNotas{};  // the levels; the current line apart
  std::array<double, 4> TotaisNotasLinha{};
  TTotaisNivel<2> TotaisOutrasEmp{};
  double LiquidoEmpresa = 0, INSSAutonomos = 0, GPSOutrasEmpresas = 0, UltimoValorGPS4 = 0, UltimoValorGPS5 = 0,
         SaldoImpostos = 0, Base3UltimoFuncionario = 0;
  std::array<double, 19> ValoresLinha{};
  struct {
    int Empresa = 0, Estab = 0, OutEmp = 0;
    std::string Classif;
  } LinhaAcumulada;
  std::string InscricaoAnterior;

  // ---- flags
  bool Analitico = false, Sintetico = false, SepararAnaliticoSintetico = false, QuebraPorFilial = false;
  int TipoTotalizacao = 0, Ordenar = 1, TipoGPS = 1;
  unsigned char TipoCalculo = 0;
  int EmpresaAtual = 0;
  bool EmpresaTemOutraEmpresa = false, PrimeiraLinha = true, NivelSemChave = false, SemOutraEmpresa = true,
       SemOrganograma = true, QuebraPorOrganograma = false, TemEventos = false;
  int NivelFechado = 5;
  int ContadorLinhas = 0, TotalLinhas = 0;

  // ---- employee heading
  std::unique_ptr<TLeituraPorContrato> Cabecalhos;
  std::map<double, double> DeducoesDependente;  // the IRRF deduction per dependant, by payment date
  // The company's leaves within the period, and whether the last contract
  // looked up (none before the first) has none.
  std::unique_ptr<TLeituraPorContrato> AfastamentosPeriodo;
  std::optional<bool> SemAfastamentoPeriodo;
  TSituacao Situacao;
  TOrganograma Organograma;

  // ---- event lines: employee scalars
  std::array<double, 5> Bases9803{}, Valores9803{}, BasesSindicais{}, ValoresSindicais{};
  std::array<double, 4> Somas9806{};
  double SomaReferenciasSalario = 0, ReferenciaEvento5002 = 0;
  int UltimoFuncBases = 0;
  bool DiretorAtual = false;
  double TotalProventos = 0, TotalDescontos = 0, TotalImpresso = 0;
  std::string ClassifFuncionario;
  int FuncionarioCabecalho = 0;

  // ---- loaders
  TDataSetPtr CursorEventosRateio, CursorEventosEstab;
  // The tax rows with a process (COMPROCESSO '1') of the line's company and
  // period: what places a contract on a GPS line.
  std::unique_ptr<TLeituraPorContrato> ImpostosComProcesso;
  TImpostosLinha ImpostosContrato;  // the current contract's
  Kutildb::TValoresNomeados ValoresEventosEstab;  // what CursorEventosEstab was last run with
  TDataSetPtr DadosRateio;                        // event 5020 of the run's companies and periods
  int FuncAtual = 0, DependentesIR = 0, DependentesSF = 0;

  // ---- bases, provisions and the blocks of a line: one cursor per
  // statement variant, re-run on later calls
  std::array<TDataSetPtr, 4> CursoresBases;
  TDataSetPtr CursorProvisao13, CursorProvisaoFerias;
  std::map<std::pair<int, std::string>, double> PercentuaisGPS;  // by company and column
  std::array<TDataSetPtr, 4> CursoresAutonomos, CursoresOutrasEmpresas, CursoresNotas;
  std::array<std::string, 4> TextosOutrasEmpresas;
};

class TExecucaoCompleta {
 public:
  explicit TExecucaoCompleta(TkrolORRelacaoCalculoCompleta& relatorio) : R(relatorio) {}
  void Executar();

  // ---- levels and headings (Niveis)
  std::string PegarChaveQuebra(int nivel, std::string& descricao);
  bool HouveQuebra(int nivel);
  void AtualizarChaveNivel(int nivel);
  void ImprimirLinhaEmBranco();
  void ImprimirPrimeirosCabecalhos();
  void FecharNiveis();
  void ImprimirNovosCabecalhos();
  std::string TextoCabecalho(int nivel, const std::string& chave, const std::string& descricao);
  std::string TextoTotal(int nivel);
  void CaminhoTotais(int nivel, bool mais);
  void CaminhoOutraEmpresaPendente(bool mais);
  void AtualizarVariaveisCabecalho();

  // ---- employee heading (Funcionario)
  void ImprimirCabecalhoFuncionario(int empresa, int periodo, int funcionario, int depIR, int depSF, int& coluna,
                                    bool diretor);
  void AbrirAfastamentoPeriodo(int empresa, int funcionario);
  double DeducaoPorDependente();

  // ---- event lines (Eventos)
  void ImprimirLinhasEventos(std::vector<RegistroEvento>& eventos, bool doRateio, bool diretor);
  static int ContarLinhasFuncionario(const std::vector<RegistroEvento>& eventos, size_t i);
  void SomarReferenciasSalario(const std::vector<RegistroEvento>& eventos, size_t i);
  bool SemAfastamentoNoPeriodo();
  bool ReferenciaEmDias(const RegistroEvento& r);
  static bool EstruturaContadaSemValor(const std::string& codigoEstrut);

  // ---- event rows of a GPS line (Carregadores)
  void CarregarEventosOutraEmpresa();
  void CarregarEventosEstabelecimento();
  // The contract's tax rows with a process in the line's period.
  const TImpostosLinha& ImpostosDoContrato(int empresa, int contrato);
  // Whether one of them is of the line: its other company (or, on a line
  // without one, none or one without a GPS of its own) and its unit (the
  // resolved unit when the line breaks by unit, else none).
  bool TemBaseFGTS(const TImpostosLinha& impostos, bool temOutraEmpresa, bool separar, int empresa, int estab,
                   const std::string& classifLinha, const std::string& classifEvento, std::string& classifResolvida);

  // ---- totals and the blocks of a line (Totais)
  void ImprimirTotaisFuncionario();
  void ImprimirTotaisNivel(int nivel);
  void LimparTotaisEmpresa();
  bool TerceirosJaInformado(int nivel, int k);
  void ImprimirAutonomos();
  void ImprimirPagamentosOutrasEmpresas();
  void ImprimirNotas();
  void ImprimirBasesFuncionario(bool comOutraEmpresa, bool quebraOrganograma, int funcionario, bool diretor,
                                int empresa, int estab, const std::string& classifLinha,
                                const std::string& classifFuncionario);
  Kutildb::TkClientDataSet& AbrirBasesFuncionario(bool comOutraEmpresa, bool quebraOrganograma, int funcionario,
                                                  int empresa, int estab, const std::string& classifLinha,
                                                  const std::string& classifFuncionario);
  void SomarProvisoes(bool diretor, int funcionario);
  double PercentualGPS(int empresa, const char* campo);
  double PercentualEntFinanceira(int empresa);
  double PercentualParteEmpresa(int empresa);
  void ImprimirTotalContratos(int nivel, bool diretores);
  void ImprimirEventosPorTipo(int tipo, int nivel, bool diretores);
  void ImprimirLiquidos(int nivel, bool diretores);
  void ImprimirPorSituacao(int nivel, bool diretores);
  void ImprimirBasesCalculo(int nivel, bool diretores);
  void ImprimirTotaisAutonomos(int nivel);
  void ImprimirTotaisNotas(int nivel);
  void ImprimirTotaisOutrasEmpresas(int nivel);
  void ImprimirTotaisImpostos(int nivel);
  void LimparColunasTotais();
  void LimparNivel(int nivel);
  // A level closed without its totals printing: its sums, event cells
  // included, start again with the next group.
  void DescartarNivel(int nivel);
  Kutildb::TValoresNomeados ParametrosLinha();

  // ---- run helpers (Execucao)
  void AdicionarValoresGPS(const std::array<double, 19>& v);
  bool LinhaIgualAcumulada();
  std::string TextoCampo(int campo);
  bool CampoNulo(int campo);

  TkrolORRelacaoCalculoCompleta& R;
  TEstadoCompleta E;

 private:
  void CarregarEventos(Kutildb::TkClientDataSet& cursor, bool outraEmpresa);
  void AdicionarEvento(Kutildb::TkClientDataSet& cursor, std::vector<RegistroEvento>& eventos);
};

}  // namespace RelacaoCalculoCompleta
