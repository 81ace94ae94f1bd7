#pragma once
// PPP::TPPPBase: the occupational-health profile, one worker after another
// from the main query: the work-accident communications, the work history,
// the activities, the risk agents with the persons responsible for the
// environmental records, the medical exams with the persons responsible
// for the biological monitoring, and the legal representative with the
// observations and the protocol. The two editions differ only in two
// registration numbers (TEdicao).
//
// Decisions:
// - The protocol switch is section 34's Visible flag: a switched-off section
//   answers "not printed" and prints nothing. The work history switches it
//   off for each worker, the protocol on around its own print, and the run
//   leaves it on at the end, also after a failure (the host never prints a
//   band by itself, so that changes nothing in the output).
// - A failure while printing is shown in a message box, the run's resources
//   are freed, and its message is listed under "Erro", so the host fails the
//   run instead of keeping a partial profile; it is not raised again.
// - Cursors are positioned on the first row at or after the worker's start
//   (approximate search kind 1) where the exams, activities and accident
//   communications begin, so a worker admitted after the print start lists
//   from the zero date on and changes after the start open the first period
//   at the later of them.
// - An open other-company period (no end date) lasts to 31/12/2999: the
//   worker stays at the other company, with its registration, to the end of
//   the history.
// - Risk assessments are timed; searches whose lower bound is a
//   combination's start begin after the end of that day, so the assessment
//   in force on the start day prints once. The final search includes the
//   whole last day. One kind table serves every search.
// - A job change ends the lines of every agent of the combination it closes,
//   the day before the new job.
// - The activities step starts from the worker's job in force at the start
//   (FUNCCARGO, latest start on or before it), never a value an earlier
//   step or worker left.
// - CARGO is keyed by company: joins of a job to CARGO also match the
//   company. Org units are found by company and classification (their key).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "db/Kutildb.h"
#include "report/Krwbasedll.h"
#include "rtl/DateUtils.h"
#include "rtl/Params.h"

namespace PPP {

enum class TEdicao { CPF, NIT };

// A person registered as responsible: an employee contract (Reponsavel 1)
// or a self-employed person (any other value).
struct TResponsavel {
  rtl::TDateTime Periodo;
  int Reponsavel = 0;
  int CodTerc = 0;
  int CodFunc = 0;
};

// One printed risk-agent line.
struct TAgenteNocivo {
  rtl::TDateTime PeriodoIni;
  rtl::TDateTime PeriodoFim;  // 0: no explicit end
  std::string Tipo, Fator, Intens, Tecnica, EPC, EPI, CA_EPI, EPIInviabTec, UsoIninterruptoEPI, PrazoValidade,
      PeriodicidadeTroca, Higienizacao;
  bool InicioCombinacao = false;  // starts at a combination's start date
};

// The run's shared state.
struct TEstado {
  rtl::TDateTime DataEmissao, InicioImpressao, InicioFunc, PisoFunc;
  std::unique_ptr<rtl::TParams> Params;
  std::set<std::string> ListaResponsaveis;
  std::vector<TResponsavel> Responsaveis;
  std::map<const char*, Kutildb::TDataSetPtr> Cursores;
  std::string SemSocio;
};

class TPPPBase : public Krwbasedll::TkrwBaseDll {
 public:
  TPPPBase(Krwclass::TkrwReport* ARep, TEdicao edicao) : TkrwBaseDll(ARep), FEdicao(edicao) {}
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void ImprimirTrabalhador();
  void ImprimirCAT();
  void ImprimirHistoricoLaboral();
  void ImprimirAtividades();
  void ImprimirAgentesNocivos();
  void ImprimirResponsaveis(int cabecalho, int linha, bool registros);
  void ImprimirExames();
  void ImprimirRepresentanteLegal();

  // The cached cursor of a statement: run on first use, re-run afterwards,
  // bound from the run's parameter set.
  Db::TkClientDataSet& Cursor(const char* sql);
  rtl::TParam& P(const char* nome) { return FEstado->Params->ParamByName(nome); }
  Db::TField& Principal(const char* nome);
  std::string TextoFimFunc();
  rtl::TDateTime DataFimFunc();
  void LimparVariaveis();
  // The period's " a " stands only between a start and its end: an empty
  // list's line shows no stray " a ".
  void Var(const char* nome, const std::string& valor) {
    RepParam(nome, valor);
    if (std::string_view(nome) == "p1") RepParam("pAte", valor.empty() ? std::string() : std::string(" a "));
  }
  void Registrar(int responsavel, int codFunc, int codTerc, rtl::TDateTime periodo);
  void Switch34(bool ligado);

  TEdicao FEdicao;
  TEstado* FEstado = nullptr;
};

}  // namespace PPP
