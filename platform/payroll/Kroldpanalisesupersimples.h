#pragma once
// TkrolDPAnaliseSuperSimples: the social-security and FGTS figures of the
// stored calculation per company, establishment and competence, for the
// annual-declaration check. Made by class name:
//
//   auto* dp = Kutilform::CriarDMComo<Kutilform::TkDMPowerParam>("TkrolDPAnaliseSuperSimples",
//                                                               "AnaliseSuperSimples");
//   dp->GetParams().SetValues("CompetInicial", "01/01/2024"); ... the others
//   dp->Executar();
//   auto& ds = krw::db::DataSetDoHandle(dp->GetParams().Param("pRefer").GetAsInteger());
//   ...
//   Kutilform::DestruirDM("TkrolDPAnaliseSuperSimples", "AnaliseSuperSimples");
//
// Parameters (texts): "CompetInicial", "CompetFinal" (dates, dd/mm/yyyy;
// anything else raises), "CodigoGrupoProc" (processing group, empty or 0:
// none), "CodigoEmpresa", "CodigoEstab" (selections as FilterInterval reads
// them; empty: all), "Ordenacao" (accepted; the rows always come ordered by
// company, establishment and competence, which is what "0" asks for).
// "pRefer" receives the handle of the result (see db/Handles.h); the result
// belongs to the provider: it stays alive until the next run or until the
// provider is destroyed, and its handle dies with it.
//
// Result columns: CodigoEmpresa, CodigoEstab, Compet, SalContrib, ValorINSS,
// ValorTerc, ValorEmpresa, ValorFGTS, ValorFGTSMultaRescisao.
//
// Decisions:
// - The periods read are those whose competence lies between the two dates,
//   of every kind that pays or completes the competence's remuneration:
//   monthly (1), vacation (3), terminations (4), differences (5), the
//   complementary payroll (7) and the 13th salary (21, 23). Each holds its
//   own payments only (a vacation period its vacation, a differences period
//   the differences), so each base counts once under its competence. The
//   grouping periods (9) only gather other periods and the advance (2) pays
//   no contribution: both are left out.
// - A contract's establishment is its place in force at the end of the
//   competence's month (FUNCLOCAL); a contract with no place then is left
//   out. The figures are summed per period and contract first, so the place
//   is looked up once per contract and period, not per event.
// - SalContrib: the bases (BASEEVENTO) of the INSS events, structures
//   07.01.01 to 07.01.03, and of the 13th salary's INSS (98.02.04; the 13th's
//   base event 98.02.02 repeats it and is not read); ValorINSS: the values of
//   the events of structure 07.01 and below and of 98.02.04 (the employees'
//   INSS).
// - ValorEmpresa and ValorTerc: CALCULOENCARGOS of the social-security tax
//   group (1.13) without the employees' own code 1082, signed as the register
//   sums them (PROCESSO 0 adds, any other subtracts). The codes of the other
//   entities (salário-educação, INCRA, the S system, SEBRAE, ...) in
//   kCodigosTerceiros go to ValorTerc, the rest to ValorEmpresa.
// - ValorFGTS: per period and contract the month's FGTS (08.01.02), or,
//   where the period has none for the contract, the FGTS beside its silent
//   base (98.01.01: a vacation or a termination period holds only that one),
//   plus the 13th salary's (98.01.04). ValorFGTSMultaRescisao: the fine
//   (08.02.02, or else the one beside its silent base, 98.01.07).
#include <memory>

#include "db/Handles.h"
#include "db/Kutildb.h"
#include "report/Kutilform.h"

namespace Kroldpanalisesupersimples {

class TkrolDPAnaliseSuperSimples : public Kutilform::TkDMPowerParam {
 public:
  TkrolDPAnaliseSuperSimples();
  ~TkrolDPAnaliseSuperSimples() override;
  void Executar() override;
  // The result of the last run; null before the first.
  Db::TkClientDataSet* Resultado() const { return FResultado.get(); }

 private:
  void Liberar();
  Kutildb::TDataSetPtr FResultado;
  std::unique_ptr<krw::db::THandleDataSet> FHandle;
};

// Registers the class for CriarDM (done when the platform loads; a static
// link calls it itself).
void RegistrarTkrolDPAnaliseSuperSimples();

}  // namespace Kroldpanalisesupersimples
