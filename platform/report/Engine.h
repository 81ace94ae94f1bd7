#pragma once
// The report and parameter engine: what a report unit includes.
//
// How the host drives a run (tests/support and the krw program do this):
//   1. rep = std::make_unique<Krwclass::TkrwReport>(definition);
//      parameters start at their defaults, variables null.
//   2. rep->DefinirParametro(name, text) for each value the user gave
//      (Kpqclass::EkParam names an unknown parameter or a bad value).
//   3. Settings: krw::ConfiguracoesHost() (ExternalVar ...);
//      Kutilform::SetCarregadorDefinicao(...) and rep->SetRepInternoHook(...)
//      for nested runs; rep->SetProgresso(callback) for progress and cancel;
//      rep->SetDestinoPaginas(sink) to have each page handed over as it ends
//      instead of kept in the document.
//   4. Configuration: cfg = ClassDll()->Create(rep.get());
//      cfg->AntesConfigurar(&painel); cfg->DepoisConfigurar(&painel);
//      the configuration object stays alive until the run is over, like the
//      panel it belongs to (its before-open handlers run in step 5).
//   5. For each query i: q = rep->GetQueries(i); q.DispararBeforeOpen();
//      open q.GetSQL() with its :pName markers bound from rep->GetParams();
//      rep->AnexarDataSet(i, std::move(dataset)).
//   6. Imprimir(rep->Handle()) (exceptions arrive as rtl::Exception after the
//      run object is gone).
//   7. rep->FinalizarDocumento(); read rep->Document() and rep->Mensagens()
//      (also after a failed run); Kutilform::DestruirTodosDM().
//   8. Free cfg, then rep.
#include "report/Definition.h"
#include "report/Document.h"
#include "report/Evento.h"
#include "report/HostServices.h"
#include "report/Kfracontrole.h"
#include "report/Kpqclass.h"
#include "report/Krwbasedll.h"
#include "report/Krwclass.h"
#include "report/Kutilform.h"
