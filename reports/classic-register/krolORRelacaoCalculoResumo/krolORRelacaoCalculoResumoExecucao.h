#pragma once
// The run of the summary calculation register. One object per run holds all
// its state; every cursor in it is an owning handle, so whatever way the run
// ends (refused, no rows, cancelled, finished, an exception) frees them.
//
// Levels: 3 company, 4 establishment, 5 and deeper the organisational chart
// (5 alone with the whole code when "pNivelOrgram" is 0; otherwise 5 to
// 4 + "pNivelOrgram", the code cut to that many levels).
//
// Decisions:
// - The deduction sums that the income-tax bases of the event lines (98.03.0x,
//   column R6) are reduced by are kept per level, like the bases: an event
//   adds to the open group of every level, and closing a level empties that
//   level's sums. A group's base then loses its own deductions only, never
//   those of groups printed before it.
// - Provider rows with an event code below 1 are skipped: rows 0 and -1 of
//   the event table hold the open groups' keys and descriptions, and such a
//   row has no line to print in. Codes from 5000 up other than 5020 to 5023
//   change nothing.
// - Reference sums are kept for the hour kind (Krolsfuncoes_u::
//   kReferenciaHoras) and printed as hours; base sums for reference kind 7,
//   which no event of the sample catalogue carries.
// - The refusal (collective-agreement supplementary payroll) reads only the
//   row current at the start of the run.
// - "pQuebra" outside 1 to 3 is taken as 1 (company only) and "oStep_1"
//   other than 1 as 0 (period first): the panel offers no other value.
// - "pInscrFederal" is set before every heading line, also those of the
//   groups a closing pass opens (a page break puts them at the top of the new
//   page, whose header must show the new group's registration), and before
//   the loop, so a page that opens with the first group's totals shows it
//   even when no heading line set it.
// - The main dataset's filter is built from the period parsed as a number
//   (Krolsfuncoes_u::FiltroPeriodoCalculo); the chart description is read by
//   a statement with bound values.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/Kutildb.h"
#include "krolORRelacaoCalculoResumo.h"
#include "rtl/Variant.h"

namespace RelacaoCalculoResumo {

class TExecucaoResumo {
 public:
  explicit TExecucaoResumo(TkrolORRelacaoCalculoResumo& relatorio);
  void Executar();

 private:
  // ---- run steps
  void LerParametros();
  void CriarProvedor();
  void LocalizarColunas();
  void PrepararOrdenacao();
  void Avancar();
  bool LocalizarFuncionario();
  void FecharNiveis();

  // ---- totals
  void SomarFuncionario();
  void ImprimirEventos(int L);
  void ImprimirTotaisEspeciais(int L);
  void ZerarNivel(int L);

  // ---- levels, keys, headings
  void PegarChaveQuebra(int N, std::string& chave, std::string& descricao);
  void PegarDescricaoOrganograma(const std::string& codigo, std::string& descricao);
  bool HouveQuebra(int L);
  void ArmazenarGrupo(int N);
  void ImprimirCabecalho(int N);
  std::string TituloTotal(int N) const;
  std::string PegarInscricao();
  std::string PegarEmpresaNome();
  void AtualizarCabecalhoPagina();

  // Event sums per event code and level.
  double& Referencia(int codigo, int nivel);
  double& Base(int codigo, int nivel);
  std::string Dinheiro(double v) const;

  Db::TField& Col(int i) const { return FDs.Fields(i); }
  Db::TField& Ev(int i) const { return DadosEventos->Fields(i); }

  TkrolORRelacaoCalculoResumo& FRel;
  Krwclass::TkrwReport& FRep;
  Db::TkClientDataSet& FDs;
  Db::TkClientDataSet* CadastroEventos = nullptr;
  Kutildb::TDataSetPtr DadosEventos;
  Kutildb::TDataSetPtr CursorOrganograma;

  // panel
  int Quebra = 1, NivelOrganograma = 0, NivelQuebraPagina = 3, OrdemFuncionarios = 0, OrdemGrupos = 0,
      OrdemEventos = 0, UltimoNivel = 3;
  rtl::Variant ColunasOrdemEventos;

  // employee order
  std::vector<int> CamposOrdenacao;
  rtl::Variant TabOrdenacao;
  int LinhaAtual = 0, TotalLinhas = 0;
  bool TemLinhas = false;
  int NivelReimpressao = 0;

  // totals
  rtl::Variant TabEvento;
  std::vector<double> TabRefEvento, TabBaseEvento;
  std::array<double, 55> ResumoFunc{};
  std::vector<std::array<double, 3>> Deducoes;  // by level
  std::string HoraCentAtual;
  bool ArredondaHoraCent = false;

  // keys and captions of levels 3 to 5
  std::array<int, 6> CamposChave{}, CamposDescricao{};

  // main-dataset columns
  int fCodigoEmpresa = -1, fCodigoPerCalculo = -1, fCodigoFuncContr = -1, fCodigoEstab = -1,
      fClassifOrgan = -1, fNomeFunc = -1, fDataInicialFolha = -1, fDataFinalFolha = -1, fHoraCent = -1,
      fArrendCentHora = -1, fNomeEmpresa = -1, fNomeEstab = -1;
  // calculated-event columns
  int eCodigoEmpresa = -1, eCodigoFuncContr = -1, eCodigoPerCalculo = -1, eCodigoEvento = -1,
      eValorEvento = -1, eBaseEvento = -1, eReferEvento = -1;
  // the event catalogue, by event code
  struct TEventoCatalogo {
    std::string CodigoEstrut;
    int TipoEvento = 0;
    std::string DescrEvento;
    int ReferEventoEv = 0;
  };
  std::unordered_map<int, TEventoCatalogo> Catalogo;
};

}  // namespace RelacaoCalculoResumo
