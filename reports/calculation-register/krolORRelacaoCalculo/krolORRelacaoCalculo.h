#pragma once
// TkrolORRelacaoCalculo: the payroll calculation register ("Relação de
// Cálculo"). For every company of the selection it makes the totals provider
// (TkrolDPListarRolTotal), walks the provider's break tree (groups,
// employees, their lines and group totals) and prints the company's general
// summaries, whose cells are rule texts the provider evaluates.
//
// Source files: krolORRelacaoCalculo.cpp (object, run), ...Arvore.cpp (the
// break tree), ...Parametros.cpp (parameters, panel rules, company
// separator), ...Cursores.cpp (lookup and auxiliary cursors), ...Regras.cpp
// (rule labels), ...Blocos.cpp (the event lines and summary blocks).
//
// Decisions:
// - The company cycle (which company of the processing group the next
//   separator run prints) is kept in the host report object, as the integer
//   value kControleRelatorio of its parameter set (added on first use when
//   the definition does not declare it): every run is a fresh object, the
//   host report is what lives from one run to the next. DepoisConfigurar
//   sets it to 0. A position past the end of the group (the group shrank)
//   starts again at the first company.
// - Dates that a period does not have (a period not found) print empty in
//   the title, not as the zero date.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/Kutildb.h"
#include "krolORRelacaoCalculoContribuicoes.h"
#include "payroll/Khorasparadia.h"
#include "payroll/Kmultiplosvinculos.h"
#include "payroll/Krolomascevento.h"
#include "payroll/Kroldplistarroltotal.h"
#include "payroll/Kquebra.h"
#include "report/Engine.h"
#include "rtl/DateTime.h"

class TkrolORRelacaoCalculo : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrolDPListarRolTotal = Kroldplistarroltotal::TkrolDPListarRolTotal;
  using TResultRegra = Kroldplistarroltotal::TResultRegra;
  using TDataSetPtr = Kutildb::TDataSetPtr;

  // Name of the report-scoped value holding the company cycle.
  static constexpr const char* kControleRelatorio = "krolORRelacaoCalculo.ControleRelatorio";

  explicit TkrolORRelacaoCalculo(Krwclass::TkrwReport* ARep);
  ~TkrolORRelacaoCalculo() override;

  // ---- virtual operations
  std::string Versao() override;
  std::vector<int> CriarListaSectionsParaZebrar() override;
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamExit(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;

  // ---- handlers installed on the host report
  void DoBeforeSection(Krwclass::TkrwReport* Sender, int Section);
  void DoAfterSection(Krwclass::TkrwReport* Sender, int Section);
  void DoSQLSeparadorEvent(Kpqclass::TkpqPowerParam* APowerParam, const std::string& AConsultFields,
                           const std::string& ATabela, const std::string& AFiltro, int ARecNoSeparador,
                           std::string& ASQLOriginal);

  // ---- run helpers
  void ImprimirSecao11SeCouber();
  void ImprimirSecao10SeCouber();
  void FinalizarPagina();
  bool UsarCalculoPatronaleSocialEmpresa();
  int PegarIndApuracao();
  void LimparVariaveisR();
  bool VerificaTotalizar(std::string ATipo) const;
  bool TotalizarEmpresa() const;
  bool DetalharPorTipoAula();
  void ConfigurarProvedorTotais(TkrolDPListarRolTotal& provider, int codigoEmpresa);
  std::string MontarSQLEmpresas(const std::string& where) const;

  // ---- company cycle
  int ControleRelatorio() const;
  void SetControleRelatorio(int valor);

  // ---- break tree
  // Keeping a block together only ever asks for a page end (when the block
  // does not fit); it never passes False, which would cancel a page end a
  // group break has already asked for.
  void ImprimirRel(int AIDQuebra, bool ASoResumo);
  std::string ChaveFuncionario();
  // Ends the page unless the current contract's block fits, with the
  // sections `antes` printed before it (a group heading and its subtitle).
  void ManterContratoJunto(std::vector<Krwclass::TSecaoLinhas> antes = {});

  // ---- parameters and company separator
  void CarregarParametros();
  static std::string MontaSqlCodigoEmpresa(Kpqclass::TkpqPowerParam& APowerParam);
  static std::string LimpaCodigoEmpresa(std::string_view ACodigoEmpresa);

  // ---- lookup and auxiliary cursors
  Kutildb::TkClientDataSet& PegarCurEvento();
  Kutildb::TkClientDataSet& AbrirCurPeriodoCalculo();
  Kutildb::TkClientDataSet& PegarCurTipoCalculo();
  Kutildb::TkClientDataSet& PegarCurEstab();
  Kutildb::TkClientDataSet& PegarCurMunicipio();
  Kutildb::TkClientDataSet& PegarCurTipoLogradouro();
  Kutildb::TkClientDataSet& PegarCurTipoContrato();
  Kutildb::TkClientDataSet& PegarCurSituacao();
  Kutildb::TkClientDataSet& PegarCurFuncContrato();
  void CarregarCurOrganograma();
  void CarregarCurFuncContratoProf();
  void CarregarCurMemoriaCalc();
  static std::string PegarSQLMemoriaCalc();
  std::string SQLCurFuncContratoProf() const;
  void CarregarLogo(const Db::TField& field);
  int PegarCodigoNivelSuperior();

  // ---- rule labels and subtitles
  void ProcessarRegraDetalhe(int ADetalhe, bool ASomar);
  // Adds the value of every rule label of the section, rounded to cents as
  // it prints, to somas (by label).
  void SomarRegrasDetalhe(int ADetalhe, std::map<std::string, double>& somas);
  void ImprimirDetalhe(int ADetalhe);
  void LimparValorDetalhe(int ADetalhe, bool APreencherZeros);
  void LimparValorDetalhe16();
  void ImprimirSubTitulo(std::string_view texto, bool comCabecalho);

  // ---- blocks of the event lines and summaries (krolORRelacaoCalculoBlocos.cpp)
  // filhos: a cursor on the walk's tree indexed by IDQuebraPai, ranged here
  // on the children of the walk's node.
  bool PodeImprimirNo(Kutildb::TkClientDataSet& walk, Kutildb::TkClientDataSet& filhos);
  bool PularContratoTipoAula();
  void ImprimirCabecalhoFuncionario();
  void ImprimirOutrosVinculos();
  void CalcularHorasTrabalhadas();
  void AvancarColunaEvento(int& coluna);
  void FecharLinhaEvento(int& coluna);
  void ImprimirEventos();
  void ImprimirEventosDiferenca();
  void ImprimirEventosSeparados();
  void ImprimirDiferencasSeparadas();
  void ImprimirDetalheFaixasINSS();
  void ImprimirTotaisFuncionario();
  void ImprimirBasesImpostosFuncionario();
  void ImprimirResumoContrato();
  void ImprimirCabecalhoAutonomos(bool comTitulo);
  void ImprimirAnaliticoAutonomo();
  void ImprimirCabecalhoOutrasEmpresas(bool comTitulo);
  void ImprimirAnaliticoOutraEmpresa();
  void ImprimirResumoAutonomos();
  void ImprimirResumoOutrasEmpresas();
  // todasAsLinhas: the company total, whose GPS are every row of CdsGPS.
  void ImprimirResumoINSS(bool todasAsLinhas);
  void ImprimirResumoGPS(bool geral);
  void ImprimirResumosQuebra();
  void ImprimirResumoIRRF();
  void ImprimirResumoImpostosSindicais();
  void ImprimirResumoFGTS();
  void ImprimirResumoPIS();
  void ImprimirResumoTipoContrato();
  void ImprimirResumoSituacao();
  void ImprimirFaixasINSS();
  void ImprimirFaixasIRRF(int codigoEmpresa, int codigoPerCalculo, int codigoTipoCalc);
  void ImprimirResumoSindical(int codigoEmpresa);
  void ImprimirResumoDescontosSindicais();
  void ImprimirResumoContribuicoes(const std::string& chave);
  void ImprimirDemonstrativoDCTFWeb();
  void ImprimirAuditorias(int a, int b);
  void ImprimirDadosAdicionais();
  void ImprimirResumoFGTSDigital();
  // Run-level services of those blocks.
  void CarregarMultiplosVinculos();
  void LiberarMultiplosVinculos();
  TDataSetPtr AbrirCurEmpresasLiberadasFGTSDigital();
  void AbrirCursoresReferenciaDias();

  // ---- event lines (krolORRelacaoCalculoEventos.cpp)
  static bool EventoExibidoSemValor(const std::string& codigoEstrut);
  bool OcultarEventoFGTSPIS(int codigoEvento);
  bool EventoImprimivel(int codigo, double valor, const std::string& codigoEstrut);
  bool LinhaImprimivel(Kutildb::TkClientDataSet& ds);
  void LimparColunasEvento(int coluna);
  std::string PegarTextoBase(Kutildb::TkClientDataSet& ds, int coluna);
  void PreencherColunaEvento(Kutildb::TkClientDataSet& ds, int coluna, bool codigoNaDescricao);
  std::string PegarTituloDiferenca() const;
  std::string TextoRegra20();
  bool ConverterReferenciaEmDias(Kutildb::TkClientDataSet& ds);
  bool UsarConversaoAfastamento();
  std::string PegarTextoReferencia(Kutildb::TkClientDataSet& ds);
  void PosicionarCursoresDias(int contrato);
  bool LocalizarEvento(Kutildb::TkClientDataSet& eventos, int contrato, int evento);
  bool LocalizarDiferenca(Kutildb::TkClientDataSet& diferencas, Kutildb::TkClientDataSet& lista);
  rtl::TDateTime PegarCompetenciaDiferenca(Kutildb::TkClientDataSet& ds);
  void PreencherColunaResumo(Kutildb::TkClientDataSet& resumo, int coluna);
  void ImprimirResumoEventos();
  void ImprimirResumoEventosSeparados();
  void ImprimirResumoDiferencasSeparadas();
  void ImprimirResumoColunas(Kutildb::TkClientDataSet& proventos, Kutildb::TkClientDataSet& descontos);
  // The caption a layout object shows now ("" when the layout lacks it).
  std::string CaptionDe(std::string_view obj) const;

  // ---- layout objects written for every employee, found by name on first
  // use and held for the run (a layout never changes while it runs), so a
  // caption set on every line does not look its object up again.
  struct TObjetosRetidos {
    Krwclass::TkpqObjeto* Colunas[2][5] = {};  // the two columns of an event line
    Krwclass::TkpqObjeto* Bases[8] = {};       // a line of the tax bases (section 16)
    // The rule labels of each section, in layout order.
    std::map<int, std::vector<Krwclass::TkpqObjeto*>> LabelsDeRegra;
  };
  TObjetosRetidos FRetidos;
  // The object held in slot, found by name the first time; raises as
  // RepObjCaption does when the layout lacks it.
  Krwclass::TkpqObjeto& Retido(Krwclass::TkpqObjeto*& slot, const char* nome);
  const std::vector<Krwclass::TkpqObjeto*>& LabelsDeRegra(int secao);

  // ---- employee heading, other employments, class types, INSS bands
  // (krolORRelacaoCalculoFuncionario.cpp)
  void GeraSalarioProfessor();
  void ImprimirOrdemCalculo();
  void PosicionarMultiplosVinculos();
  void PreencherOutroVinculo();
  void RestringirHorasTipoAula(int codigoTipoAula);
  bool SemHorasTipoAula();
  bool AlgumSemHoras();
  static bool EstruturaFaixaINSS(const std::string& codigoEstrut);
  std::string PegarTextoEventoMemoria();
  std::string PegarTextoFormula(int linha);

  // ---- summaries (krolORRelacaoCalculoResumos.cpp)
  void ImprimirTotaisQuebra();
  void ImprimirBasesImpostosQuebra();
  void ImprimirCabecalhoBasesImpostos();
  void ResetarTituloEsquerda();
  bool ManterJunto(const std::vector<Krwclass::TSecaoLinhas>& pares);
  bool VerificarOrganogramaGPS();
  void ImprimirResumoGPSGeral();
  void ImprimirResumoGPSTipo3();
  void MostrarSomasGPS(const std::map<std::string, double>& somas);
  void ImprimirResumoGPSPorOrganograma();
  double ValorRegra(const std::string& regra);
  std::string TextoRegra(const std::string& regra);

  // ---- additional employee data (krolORRelacaoCalculoAdicionais.cpp)
  void ImprimirTituloDadosAdicionais(bool& pendente);
  void ImprimirLinhaAdicional(const std::string& linha, bool& pendente);
  void ImprimirPlanoSaude(bool& pendente);
  void ImprimirPensaoJudicial(bool& pendente);
  void ImprimirTotalMensalFerias(double totalMensal, double totalFerias);

  // The employments of each person across the companies (loaded per run).
  std::unique_ptr<Kmultiplosvinculos::TkMultiplosVinculosRelacaoCalculo> MultiplosVinculosRelacaoCalculo;

  // ---- state (public: the blocks of later files and the tests read it)
  TkrolDPListarRolTotal* ADM = nullptr;
  TkrolDPListarRolTotal* ADM2 = nullptr;
  TkrolDPListarRolTotal* ADMDetTipoAula = nullptr;

  TDataSetPtr FCurOrganograma, FCurFuncContratoProf, FcurMemoriaCalc;
  std::unique_ptr<Khorasparadia::TkHorasParaDia> FHorasParaDia;
  std::unique_ptr<Krolomascevento::TrolOMascEvento> MascEvento;

  bool FSepararProvDesc = false;
  bool FImprimirEventoFGTSPIS = false;
  rtl::TDateTime FDataInicial = 0;
  rtl::TDateTime FDataFinal = 0;
  int FNivelTipoAula = 0;
  int FCountTotal = 0;
  int FCount = 0;
  int FExibirRefDias = 1;
  int FDetalharSalarioPorAula = 1;
  bool FImprimiu = false;
  bool FCarregouProgresso = false;
  bool FAjustarPagina = true;
  bool FExibirFunc = true;
  bool FExibirTerc = true;
  bool FExibirOutEmp = true;
  bool FDetalharTipoAula = false;
  bool FExibirFaixaIRRFeINSS = false;
  std::string FChaveFunc;
  std::string FCopiaTotalizar;
  std::string FTotalizar;
  std::string FAdicionais;
  int FTipoRel = 0;
  int FQuebraPagina = 0;
  int FQuebra = 0;
  bool FZebrarLinha = false;
  bool FLogoTipo = true;
  bool FDetalharFaixaINSS = false;
  int FImprimirDebitoGPS = 0;
  int FOrdenarEmpresa = 1;
  double FValorTerceiro = 0;
  double FValorOutraEmpresa = 0;
  int FCorZebra = 0;
  double FAfastamentoTotal = 0;
  double FTotalDias = 0;
  double ARefEvent = 0;
  double FHorasTrabalhadas = 0;
  double FHorasTotaisCompet = 0;
  bool FQuebraOrgam = false;
  int FCodigoSindDissidio = 0;
  rtl::TDateTime FCompetDissidio = 0;
  int FOpcaoDiasMesCfgEmpresaROL = 0;
  int FCodigoEmpresa = 0;
  int FCodigoTipoCalc = 0;
  int FCodigoSindDissidioEmp = 0;
  int FTipoApuracaoAnterior = 0;
  int FCodigoPerCalculo = 0;
  rtl::TDateTime FCompet = 0;
  std::string FDescrTipoCalc;
  std::string FSiglaEstado;
  int FCodigoMunic = 0;
  int FCodigoTipoLograd = 0;
  std::string FInscrFederal, FEnderecoEstab, FNumEnderEstab, FBairroEnderEstab, FDDDFone, FNumeroFone,
      FComplEnderEstab, FDescrTipoLograd, FNomeMunicipio;

  TDataSetPtr FCurEscala, FCurFuncionario;
  // Whether an event code is of the FGTS or PIS structures, by code: the
  // event catalogue is read once per object and never reloaded, and every
  // event line asks.
  std::map<int, bool> FEventoFGTSPIS;
  // The eSocial categories' captions the run has printed, by code.
  std::map<std::string, std::string> FCategoriasESocial;
  TDataSetPtr FCurMunicipio, FCurEvento, FCurPeriodoCalculo, FCurTipoCalculo, FCurEstab, FCurTipoLogradouro,
      FCurFuncContrato, FCurTipoContrato, FCurSituacao;
  // The period's charges of the company being printed, read at the first
  // contributions summary and summed by every level after it.
  std::optional<std::vector<RelacaoCalculoContribuicoes::TLinhaEncargo>> FEncargosPeriodo;
  TDataSetPtr FCurPeriodoCalculoEncargos,
      FCurDebitosApuradosDCTFWeb, FCurDebitosApuradosDCTFWebCopia, FCurRetornoValorDebitos, FCurValoresDebitos,
      FCurAuditoriasNativas, FCurCfgeSocialCompet;
  TDataSetPtr FCurResumoSindicalDetalhado;

  // ---- band tables, union summaries, contributions, DCTFWeb, audits and
  // FGTS Digital (krolORRelacaoCalculoFaixas.cpp, ...Sindical.cpp,
  // ...Contribuicoes.cpp, ...DCTFWeb.cpp, ...Auditorias.cpp,
  // ...FGTSDigital.cpp)
  struct TMapFaixaInss;
  struct TMapFaixaIRFF;
  void ConfigurarQuebraFaixaINSS(Kutildb::TkClientDataSet& faixas);
  void CabecalhoQuebraFaixaINSS(const std::string& texto);
  void CabecalhoQuebraFaixaIRRF(const std::string& texto);
  void ImprimirTituloFaixa(const std::string& texto);
  void ImprimirCabecalhoFaixaINSS();
  void ImprimirLinhaFaixaINSS();
  void ImprimirCabecalhoResumoSindical(int tipo);
  void AbrirCursorResumoSindicalDetalhado();
  RelacaoCalculoContribuicoes::TEntrada EntradaContribuicoes(const std::string& quebra);
  const std::vector<RelacaoCalculoContribuicoes::TLinhaEncargo>& EncargosPeriodo();
  double PegarValorSalarioFamiliaMaternidade(const std::string& tipo, const std::string& quebra);
  void AbrirCursorCfgeSocialCompet();
  double PegarFatorAnexoIV();
  int PegarPorteEmpresa();
  std::string PegarPercentualReceitaNaoSubstituida();
  int PegarFormaPagamentoDCTFWeb();
  std::string MontarFiltroGrupoImpostoDCTFWeb();
  std::string MontarSQLDebitosApuradosDCTFWeb();
  void AbrirCursorPeriodoCalculoEncargos();
  void AbrirCursorDebitosApuradosDCTFWeb();
  void AbrirCursoresValoresDebitos();
  void AdicionarLinhaDCTFWeb(int nivel, int codigoEmpresa, const std::string& grupo, const std::string& descricao,
                             const std::string& origemStatus, int codigoImposto, int situacaoDebito,
                             double valorDebito, double compSalFamilia, double compSalMaternidade,
                             double compRetencoes, double valorSuspensao, bool ehTotal);
  std::string PegarInscricaoFederalEmpresa(int codigoEmpresa);
  void MontarLinhasDCTFWeb(Kutildb::TkClientDataSet& debitos);
  void TotalizarLinhasDCTFWeb();
  void ExecutarAuditoriasNativas();
  std::string PegarTextoDescricaoAuditoria(Db::TField& campo);

  struct TTotalizadorDCTFWeb {
    double ValorDebito = 0, ValorSuspensao = 0, CompSalFamilia = 0, CompSalMaternidade = 0, CompRetencoes = 0,
           SaldoAPagar = 0;
  };
  TMapFaixaInss* FMapFaixaINSS = nullptr;  // owned by the band rows
  TMapFaixaIRFF* FMapFaixaIRRF = nullptr;
  std::unique_ptr<Kquebra::TkQuebra> FQuebraFaixaInss, FQuebraFaixaIRFF;
  std::string FOldInscricaoFederal, FOldDescriImposto;
  TTotalizadorDCTFWeb FTotalizadorNivel2, FTotalizadorNivel3, FTotalizadorNivel4;
  Kutilform::TkDMReport* FDMResumoFGTSDigital = nullptr;  // owned by Kutilform

 private:
  // Step 14 of the run: everything the run opened, released whatever
  // happened.
  void LiberarRecursosExecucao() noexcept;
  // Destroys the company's providers (the class-type one first).
  void DestruirProvedores() noexcept;
  void ImprimirEmpresa(Kutildb::TkClientDataSet& empresas, Kutildb::TkClientDataSet* fgtsDigital);
  void CabecalhoSemEmpresa();
  void ImprimirTotaisEmpresa(int codigoEmpresa, Kutildb::TkClientDataSet* fgtsDigital);
  void LerEstabelecimento(int codigoEmpresa);
  void TotaisClasseTipoAula(Kutildb::TkClientDataSet& walk, bool ASoResumo, bool& totaisFeitos);
};
