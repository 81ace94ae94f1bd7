/*
 * Clears two panel flags of a parameter at construction, picks the code and name of the union
 * entity, and brackets a report's work in a transaction on the shared connection. The
 * transaction's flag tells whether this object opened one, so an explicit commit leaves the
 * destructor nothing to do.
 */
#include "TermoRescisaoBase.h"

#include "db/Kdmconexao_u.h"

namespace TermosRescisao {

TTermoRescisaoBase::TTermoRescisaoBase(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {
  if (auto* item = GetParams().ParamUnCheck("pComLote")) {
    item->FlagPainel1 = false;
    item->FlagPainel2 = false;
  }
}

TEntidadeSindical EntidadeSindical(const std::string& codigoEntid, const std::string& inscrFederalSindicato,
                                   const std::string& nomeSind) {
  if (codigoEntid == kMascaraEntidadeVazia)
    return {"999.000.000.00000-3", "37.115.367/0035-00 - Ministério do Trabalho e Emprego - MTE"};
  return {codigoEntid, inscrFederalSindicato + " - " + nomeSind};
}

TTransacaoTermo::TTransacaoTermo() {
  auto& con = Kdmconexao_u::kDMConexao();
  // Without a connection the flag stays false and the later commit does nothing.
  if (!con.Conectado()) return;
  if (!con.InTransaction()) con.CommitAll(1);
  con.StartTransaction(1, false, false);
  FAberta = true;
}

void TTransacaoTermo::Commit() {
  if (!FAberta) return;
  // Cleared before the call, so a commit that throws is not tried again by the destructor.
  FAberta = false;
  Kdmconexao_u::kDMConexao().Commit(1);
}

TTransacaoTermo::~TTransacaoTermo() {
  try {
    Commit();
  } catch (...) {
    // A failure is already leaving the report; the run's end rolls back what
    // stays open.
  }
}

}  // namespace TermosRescisao
