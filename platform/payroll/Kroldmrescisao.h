#pragma once
// The termination data modules, made by class name (Kutilform::CriarDM):
// TkrolDMRescisao over RESCISAO and TkrolDMRescisaoMovim over RESCISAOMOVIM
// (the events typed for a termination). Both open empty (a caller appends
// the rows it records), apply their rules to a field just set
// (ConfigurarCampo), and write their logged rows with bound statements in
// the current transaction (ApplyUpdates), after checking each row: a row
// with a required field missing, or naming an event or contract that does
// not exist, is not written and is counted as failed; MensagemValidacao
// then lists the problems, followed by the database's error texts of the
// rows the database refused.
//
// RESCISAO's notice columns are kept under the names the callers use:
// AVISOPREVIO (TIPOAVISO), CODIGOCAUSA (CAUSARESC), DATAAVPREVIO (DATAAVISO)
// and DIASAVREAV (DIASAVISOREAVIDO).
//
// Decisions:
// - DataResc left empty is worked out from the notice when DataResc is
//   configured: a worked notice (kind 1) ends after the union's days for the
//   employee's years at the notice date, the notice date counting as the
//   first day when INICIOCONTAGEM is '1' (else the day after is); an
//   indemnified notice (kind 2) ends on the notice date; other kinds are
//   given their date by the caller. The union's days come from
//   DiasAvisoTrabalhado, which the caller that knows the union tables sets;
//   without it a worked notice has the legal 30 days.
// - DataPgtoResc is DataResc + 10 days whenever DataResc is configured with
//   a date.
// - Several users may record (simulate) a termination of one contract at
//   once, each in a transaction of its own that it rolls back. Before its
//   rows are written the module takes the contract's row for its transaction
//   (FUNCCONTRATO ... WITH LOCK): a second recording of that contract waits
//   there, before it has written anything, until the first one ends, and then
//   goes on. Without it both would write the same keys and each wait for the
//   other (the engine ends one of them as a deadlock). A wait the engine
//   gives up on is one Portuguese line naming the contract.
#include <functional>
#include <string>
#include <vector>

#include "db/AplicarAtualizacoes.h"
#include "report/Kutilform.h"
#include "rtl/DateTime.h"

namespace Kroldmrescisao {

// A module over the rows of one table, opened empty.
class TkDMTabelaBanco : public Kutilform::TkDMClientDataSet {
 public:
  void Open() override;
  int ApplyUpdates(int maxErros) override;

 protected:
  // select gives the columns and no rows: "SELECT FIRST 0 ...", which the
  // database answers without reading the table (a false WHERE is still
  // tested on every row).
  TkDMTabelaBanco(std::string select, Kutildb::TVinculoTabela vinculo, std::vector<std::string> obrigatorios);
  // The problems of the current row beyond its required fields.
  virtual void ValidarLinha(std::vector<std::string>& /*problemas*/) {}

 private:
  std::string FSelect;
  Kutildb::TVinculoTabela FVinculo;
  std::vector<std::string> FObrigatorios;
};

class TkrolDMRescisao : public TkDMTabelaBanco {
 public:
  TkrolDMRescisao();
  void ConfigurarCampo(Db::TField& campo) override;
  int ApplyUpdates(int maxErros) override;

  // The union's worked-notice days of a contract at a notice date.
  std::function<int(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime dataAviso)> DiasAvisoTrabalhado;
};

class TkrolDMRescisaoMovim : public TkDMTabelaBanco {
 public:
  TkrolDMRescisaoMovim();
  // "CodigoEvento" with an EVENTO column ("CodigoProced", "ReferEvento", ...):
  // that column of the current row's event, Null when the event does not
  // exist.
  rtl::Variant PegarValorLookup(std::string_view campo, std::string_view campoLookup) override;

 protected:
  void ValidarLinha(std::vector<std::string>& problemas) override;
};

}  // namespace Kroldmrescisao
