#pragma once
// The disciplinary letters (suspension and warning) share one walk: one
// letter per annotation key (company, establishment, contract, annotation
// code, date), or one per row with pQuebraSeq 1, each listing the employee's
// annotations of the letter's date. The two differ only in the message
// list's title. A run without chosen annotation codes is refused.
#include <string>
#include <utility>

#include "db/DataSet.h"
#include "report/Krwbasedll.h"

namespace CartaDisciplinar {

class TkrolCartaDisciplinar : public Krwbasedll::TkrwBaseDll {
 public:
  // tituloMensagem: the title the message list is prepared with; empty leaves
  // the list as it is.
  TkrolCartaDisciplinar(Krwclass::TkrwReport* ARep, std::string tituloMensagem)
      : TkrwBaseDll(ARep), FTituloMensagem(std::move(tituloMensagem)) {}

  std::string Versao() override { return "[versao: 1.1.112.0]"; }
  void ImprimirInterno() override;

  // True with pQuebraSeq set or when the key differs from the stored one (the
  // date compared as an exact value); the key is stored in every case.
  bool HouveQuebraAnotacao(int empresa, int estab, int funcContr, int anot, rtl::TDateTime data);
  void ImprimirAnotacoes(Db::TkClientDataSet& ds);

 private:
  void ImprimirAnotacao(Db::TkClientDataSet& ds);

  std::string FTituloMensagem;
  bool FQuebraSeq = false;
  int FCodigoEmpresa = 0;
  int FCodigoEstab = 0;
  int FCodigoFuncContr = 0;
  int FCodigoAnot = 0;
  rtl::TDateTime FDataAnot = 0;
};

}  // namespace CartaDisciplinar
