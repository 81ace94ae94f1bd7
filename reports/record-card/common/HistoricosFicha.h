#pragma once
// The employee histories that the record card and the work-booklet update
// print after each employee: their statements, the weekday and notice texts,
// the run state both reports share (the parameter list and the cursor slots)
// and the union-contribution line printer.
//
// Decisions:
// - Statements that join a reason (MOTIVO), an org-chart unit or a
//   termination cause use outer joins: a row without one is still listed
//   with an empty description. The org chart is joined on its key (company
//   and unit code).
// - The termination contributions' competence expression is put in place
//   before the escape clauses are translated, so the expression's own
//   clauses ({EXTRACT ...}) reach Firebird translated as well.
// - Weekday names follow DayOfWeek (1 = Sunday).
// - The card's raise compares a salary row with the previous row of the same
//   class type (a teacher's class types are different salaries, listed side
//   by side by date); a class type's first row has no raise.
// - The contribution printer prints a month's line when any row of the line
//   had its kind selected (the unselected kinds leave their columns empty),
//   so a selected amount is never lost because the row that ends the line
//   has an unselected kind.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "db/Kutildb.h"
#include "rtl/Params.h"
#include "rtl/Variant.h"

namespace Krwbasedll {
class TkrwBaseDll;
}

namespace FichaRegistro {

// Kinds of PegarSQLHistorico.
enum THistorico : int {
  hSalario = 0,
  hAfastamentos = 1,
  hFerias = 2,
  hCargos = 3,
  hEscalas = 4,
  hTransferencias = 5,
  hEstabilidades = 6,
  hAnotacoes = 7,
  hHorarios = 8,
  hAdicionais = 9,
  hRescisao = 10,
};

// True when ";" + item + ";" occurs in the ";"-wrapped selection.
bool ItemHistoricoMarcado(std::string_view selecao, int item);
// A history's statement: the last-two form when ultimosDois (the working
// hours and the termination have one form; the vacation comes from a
// service and gives "").
std::string PegarSQLHistorico(int tipo, bool ultimosDois);
// 1 "Domingo" ... 7 "Sábado"; any other number "".
std::string PegarNomeDiaSemana(int dia);
// 0 "", 1 "Trabalhado", 2 "Indenizado", 3 "Ausência/Dispensa", 4 "Trabalhado
// Parcial", any other "Outros".
std::string PegarTextoTipoAviso(int tipo);
// The salary kind's text; "" for a kind outside 1..6.
std::string TextoTipoSalario(int tipo);

// Union contributions of the calculation periods (markers :CODIGOEMPRESA and
// :CODIGOFUNCCONTR), kinds restricted to the selection `tipos`.
std::string MontarSQLContribuicaoUltima(std::string_view tipos);
std::string MontarSQLContribuicaoUltimasDuas(std::string_view tipos);
std::string MontarSQLContribuicaoTodas(std::string_view tipos);
// 0 the latest competence, 1 the latest two, any other value all.
std::string MontarSQLContribuicaoSindical(int modo, std::string_view tipos);
// The union contributions of the employee's terminations (events of
// structures 97.01.01 to 97.01.04, the kind after the last dot), with the
// competence expression given; markers :CodigoEmpresa, :CodigoFuncContr.
std::string SQLContribuicaoRescisao(std::string_view competencia);
// The competence of a termination as the record card takes it: the first day
// of the termination's month (payment month for kinds other than 1).
extern const char* const kCompetenciaRescisaoInicioMes;
// The same month written as the text year-month-"01" cast to a date.
extern const char* const kCompetenciaRescisaoAnoMes;

// Sets C1..C6 to "".
void LimparColunasHistorico(Krwbasedll::TkrwBaseDll& rel);

// Printer of contribution lines (one line per competence month, one column
// per kind, C2..C6 for kinds 1..5).
struct TOpcoesContribuicao {
  std::string Tipos;              // the selected kinds (BitLigado)
  std::string MascaraCompetencia = "TD;FJT,SL,PL;MP(MM/CCYY);CDT=/";
  bool ComSindicato = false;      // a union heading line (section 15) when the union changes
  bool ColunaSindicato = true;    // C7 := the union
  int SecaoSindicato = 15;
  int SecaoLinha = 16;
};
void ImprimirContribuicoes(Krwbasedll::TkrwBaseDll& rel, Db::TkClientDataSet& linhas, const TOpcoesContribuicao& op);
// Termination contributions merged with the calculated ones (indexed by
// pcCompet): a row whose month the calculated rows have is dropped; the
// others take kinds 2 and 3 swapped and the month's first day. In memory
// only.
void MesclarContribuicoesRescisao(Db::TkClientDataSet& calculadas, Db::TkClientDataSet& rescisao);

// The run state the histories share: the parameter list (CodigoEmpresa,
// CodigoFuncContr, pCodigoConselho) and the cursor slots, each run with
// ExecutarSQL the first time and refreshed for later employees; every slot
// is freed when the state goes, whatever ended the run.
class TExecucaoFicha {
 public:
  TExecucaoFicha(Krwbasedll::TkrwBaseDll& rel, int slots);
  ~TExecucaoFicha();
  TExecucaoFicha(const TExecucaoFicha&) = delete;
  TExecucaoFicha& operator=(const TExecucaoFicha&) = delete;

  Krwbasedll::TkrwBaseDll& Rel;
  Db::TkClientDataSet* Principal = nullptr;
  int CodigoEmpresa = 0;
  int CodigoFuncContr = 0;
  double DataDem = 0;
  // The last salary printed per class type (0: a salary without one), the
  // base of the next row's raise: a teacher's class types are raised each
  // against its own previous value.
  std::map<int, double> SalariosAnteriores;
  int DiaSemana = 0;

  void AtualizarParametros(int codigoEmpresa, int codigoFuncContr, int codigoConselho);
  // The slot's rows with the parameter list (values: bound in order).
  Db::TkClientDataSet& Executar(int slot, const std::string& sql);
  Db::TkClientDataSet& ExecutarValores(int slot, const std::string& sql, const rtl::Variant& valores);
  Db::TkClientDataSet* Slot(int slot) { return FSlots[static_cast<size_t>(slot)].get(); }
  void Liberar();

  // Report variables and sections.
  void Var(std::string_view nome, const std::string& texto);
  void Col(int n, const std::string& texto);
  void Imprimir(int secao);
  // Page end first when the section does not fit.
  void ImprimirMantendo(int secao);

 private:
  rtl::TParams FParametros;
  bool FParametrosCriados = false;
  std::vector<Kutildb::TDataSetPtr> FSlots;
};

// The teacher lists' contract filter: the company list of pCodigoGrupoProc
// and pCodigoEmpresa, pCodigoFuncContr, and the admission period of
// pDataInicial and pDataFinal when their texts are not empty (each
// condition with its own AND).
std::string FiltroContratosProfessor(Krwbasedll::TkrwBaseDll& rel);

// Which report prints the histories, and so which of the two forms of a
// history it takes.
enum class TFormaHistorico { Ficha, AtualizaCarteira };

// The detail columns of each history for the current row of ds (one call
// per row; the caller prints the detail section).
void ColunasSalario(TExecucaoFicha& ex, Db::TkClientDataSet& ds, TFormaHistorico forma);
void ColunasAfastamento(TExecucaoFicha& ex, Db::TkClientDataSet& ds);
void ColunasFerias(TExecucaoFicha& ex, Db::TkClientDataSet& ds, TFormaHistorico forma);
void ColunasCargo(TExecucaoFicha& ex, Db::TkClientDataSet& ds);
void ColunasEscala(TExecucaoFicha& ex, Db::TkClientDataSet& ds, TFormaHistorico forma);
void ColunasTransferencia(TExecucaoFicha& ex, Db::TkClientDataSet& ds);
void ColunasEstabilidade(TExecucaoFicha& ex, Db::TkClientDataSet& ds);
void ColunasAnotacao(TExecucaoFicha& ex, Db::TkClientDataSet& ds);
void ColunasHorario(TExecucaoFicha& ex, Db::TkClientDataSet& ds, TFormaHistorico forma);
void ColunasAdicional(TExecucaoFicha& ex, Db::TkClientDataSet& ds);
void ColunasRescisao(TExecucaoFicha& ex, Db::TkClientDataSet& ds, TFormaHistorico forma);

}  // namespace FichaRegistro
