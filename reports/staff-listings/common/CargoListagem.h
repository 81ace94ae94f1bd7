#pragma once
// The position listings: one block per position of the main query (section
// 8), followed, for every record, by its sub-lists read with statements of
// their own: the improvement and formation courses the position asks for
// (section 9 the list's heading, 10 a course) or its work activities
// (section 9 an activity). The requirement listing also writes the
// position's marital statuses and education levels as texts.
//
// Decisions:
// - A position code is a company's (CARGO is keyed by company and code), so
//   every sub-list statement binds the record's company beside its position;
//   without it a position would list another company's courses or
//   activities of the same code. For the same reason the position line
//   prints when the company or the position changes.
// - In a code list ("1;2") a blank item is no code: it adds neither text nor
//   separator. Any other item that is not a whole number stops the run.
// - The sub-lists print for every record, also for a record repeating the
//   previous record's position; the position line prints once.
#include <string>
#include <string_view>

#include "db/Kutildb.h"
#include "report/Krwbasedll.h"

namespace cargolistagem {

enum class TTipo { Requisito, ReqOrgan, Atividade };

// The text of a ";"-separated code list through one of the tables below:
// each code after the first adds ";" when something was built before it,
// then its text when the code is in the table (a code outside it adds
// nothing).
std::string TextoEstadoCivil(std::string_view codigos);
std::string TextoGrauInstr(std::string_view codigos);

}  // namespace cargolistagem

class TkCargoListagemBase : public Krwbasedll::TkrwBaseDll {
 public:
  TkCargoListagemBase(Krwclass::TkrwReport* ARep, cargolistagem::TTipo tipo) : TkrwBaseDll(ARep), FTipo(tipo) {}
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  // Prints a section; the organisational variant asks again while the
  // engine answers "not printed", three calls at most.
  void Imprimir(int secao, bool insistir);
  // Runs a sub-list statement for the current position: opened on its first
  // use, re-run afterwards.
  Db::TkClientDataSet* Abrir(Kutildb::TDataSetPtr& ds, const char* sql, const char* marcador);
  void Cursos(Kutildb::TDataSetPtr& ds, const char* sql, const char* marcador, const char* campoCodigo,
              const char* campoDescr, const std::string& titulo, bool insistir);

  cargolistagem::TTipo FTipo;
  int FEmpresa = 0;
  int FCargo = 0;
};
