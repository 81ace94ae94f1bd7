/*
 * Holds the rows of a termination and its events in memory, completes and checks them, and writes
 * them to their tables. Open runs a select that returns no rows, which gives the dataset its
 * columns; the caller then fills rows, and ApplyUpdates validates them before passing them to
 * Kutildb. The base class does the checking and writing, while the derived classes supply the
 * select, the key, the renamed columns, the required fields and their own rules. The termination
 * module also locks the contracts before the base class writes. Both modules are registered by
 * name at start-up.
 */
#include "payroll/Kroldmrescisao.h"

#include <cctype>
#include <memory>

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Kroldmrescisao {

namespace {

// Accepts letters, digits and underscores with no leading digit: "ReferEvento" passes, "1A" and "A
// B" do not. An empty name is refused before its first character is read.
bool Identificador(std::string_view nome) {
  if (nome.empty() || std::isdigit(static_cast<unsigned char>(nome[0]))) return false;
  for (char c : nome)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

rtl::Variant ValorEvento(int codigoEvento, std::string_view coluna) {
  return Kutildb::kDMSQLDataSet().PegarValorCampo("EVENTO", coluna, "CodigoEvento = :CodigoEvento",
                                                  Kutildb::TValoresNomeados{{"CodigoEvento", codigoEvento}});
}

}  // namespace

TkDMTabelaBanco::TkDMTabelaBanco(std::string select, Kutildb::TVinculoTabela vinculo,
                                 std::vector<std::string> obrigatorios)
    : FSelect(std::move(select)), FVinculo(std::move(vinculo)), FObrigatorios(std::move(obrigatorios)) {}

void TkDMTabelaBanco::Open() {
  FDataSet = Kutildb::ExecutarSQL(FSelect);
  FMensagemValidacao.clear();
}

int TkDMTabelaBanco::ApplyUpdates(int maxErros) {
  FMensagemValidacao.clear();
  Db::TkClientDataSet& ds = *FDataSet;
  if (!ds.Active()) return 0;
  // Rows that break the module's rules are refused before anything is
  // written: the database would refuse some of them with a less telling
  // text, and take others (an event that does not exist) silently.
  std::vector<std::string> problemas;
  // Counts rows, not messages: a row lacking two required fields adds two texts but counts once.
  int recusadas = 0;
  const Db::TBookmark marca = ds.GetBookmark();
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const size_t antes = problemas.size();
    for (const auto& nome : FObrigatorios)
      if (ds.FieldByName(nome).IsNull()) problemas.push_back("Campo obrigatório não informado: " + nome);
    ValidarLinha(problemas);
    if (problemas.size() > antes) ++recusadas;
  }
  // The check moved the cursor through the rows, so the caller's current row is put back.
  if (ds.BookmarkValid(marca)) ds.GotoBookmark(marca);
  // One bad row holds back the whole batch: the database step runs only when no row was refused,
  // and its own count then becomes the result.
  if (recusadas == 0) recusadas = Kutildb::ApplyUpdates(ds, FVinculo, maxErros, problemas);
  for (const auto& p : problemas) FMensagemValidacao += (FMensagemValidacao.empty() ? "" : "\r\n") + p;
  return recusadas;
}

// ---- RESCISAO

TkrolDMRescisao::TkrolDMRescisao()
    : TkDMTabelaBanco(
          "SELECT FIRST 0 CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, TIPORESCISAO, TIPOAVISO AS AVISOPREVIO, "
          "CAUSARESC AS CODIGOCAUSA, DATAAVISO AS DATAAVPREVIO, DIASAVINDEN, DIASAVISOTRAB, INICIOCONTAGEM, "
          "DATARESC, DATAPGTORESC, CUMPRIUJORNADAINTEGRALSEMAFAST, JORNADATRABSABCOMPENSEMAFAST, SALDOFGTS, "
          "DIASSALDOSALARIO, DIASAVISOREAVIDO AS DIASAVREAV FROM RESCISAO",
          {"RESCISAO",
           {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "COMPLEMENTAR"},
           {{"AVISOPREVIO", "TIPOAVISO"},
            {"CODIGOCAUSA", "CAUSARESC"},
            {"DATAAVPREVIO", "DATAAVISO"},
            {"DIASAVREAV", "DIASAVISOREAVIDO"}}},
          {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "COMPLEMENTAR", "DATARESC"}) {}

// Reads sibling fields of the current row, so order matters: CODIGOEMPRESA must be set before
// CODIGOFUNCCONTR is configured, and the notice fields before DATARESC is.
void TkrolDMRescisao::ConfigurarCampo(Db::TField& campo) {
  Db::TkClientDataSet& ds = *FDataSet;
  const std::string nome = rtl::UpperCase(campo.FieldName());
  if (nome == "CODIGOFUNCCONTR") {
    const int empresa = ds.FieldByName("CODIGOEMPRESA").AsInteger();
    const int contrato = campo.AsInteger();
    const rtl::Variant adm = Kutildb::kDMSQLDataSet().PegarValorCampo(
        "FUNCCONTRATO", "DATAADM", "CodigoEmpresa = :CodigoEmpresa and CodigoFuncContr = :CodigoFuncContr",
        Kutildb::TValoresNomeados{{"CodigoEmpresa", empresa}, {"CodigoFuncContr", contrato}});
    if (adm.IsClear())
      throw rtl::Exception("O contrato " + std::to_string(contrato) + " não existe na empresa " +
                           std::to_string(empresa) + ".");
    return;
  }
  if (nome != "DATARESC") return;
  Db::TField& aviso = ds.FieldByName("DATAAVPREVIO");
  // A date already present is kept; only an empty one is derived from the notice.
  if (campo.IsNull() && !aviso.IsNull()) {
    const rtl::TDateTime data = aviso.AsDateTime();
    switch (ds.FieldByName("AVISOPREVIO").AsInteger()) {
      case 1: {
        const int empresa = ds.FieldByName("CODIGOEMPRESA").AsInteger();
        const int contrato = ds.FieldByName("CODIGOFUNCCONTR").AsInteger();
        const int dias = DiasAvisoTrabalhado ? DiasAvisoTrabalhado(empresa, contrato, data) : 30;
        const bool contaODia = rtl::Trim(ds.FieldByName("INICIOCONTAGEM").AsString()) == "1";
        // With 30 days and a notice on 1 March, counting that day adds 29 and ends on 30 March;
        // otherwise the end is 31 March.
        campo.SetAsDateTime(rtl::IncDay(data, dias - (contaODia ? 1 : 0)));
        break;
      }
      case 2:
        campo.SetAsDateTime(data);
        break;
      default:
        break;
    }
  }
  // Runs for a typed date as well as a derived one, and replaces any payment date already in the
  // row.
  if (!campo.IsNull()) ds.FieldByName("DATAPGTORESC").SetAsDateTime(rtl::IncDay(campo.AsDateTime(), 10));
}

int TkrolDMRescisao::ApplyUpdates(int maxErros) {
  Db::TkClientDataSet& ds = *FDataSet;
  if (ds.Active()) {
    const Db::TBookmark marca = ds.GetBookmark();
    for (ds.First(); !ds.Eof(); ds.Next()) {
      Db::TField& empresa = ds.FieldByName("CODIGOEMPRESA");
      Db::TField& contrato = ds.FieldByName("CODIGOFUNCCONTR");
      if (empresa.IsNull() || contrato.IsNull()) continue;  // refused below, naming the field
      try {
        // The select is run only for its lock, so its result is dropped.
        Kutildb::ExecutarSQL(
            "SELECT CODIGOFUNCCONTR FROM FUNCCONTRATO WHERE CODIGOEMPRESA = :CodigoEmpresa AND "
            "CODIGOFUNCCONTR = :CodigoFuncContr WITH LOCK",
            Kutildb::TValoresNomeados{{"CodigoEmpresa", empresa.AsInteger()}, {"CodigoFuncContr", contrato.AsInteger()}});
      } catch (const Db::EConflitoConcorrente&) {
        throw rtl::Exception("A rescisão do contrato " + contrato.AsString() + " da empresa " + empresa.AsString() +
                             " está sendo gravada por outro usuário; tente de novo em instantes.");
      }
    }
    if (ds.BookmarkValid(marca)) ds.GotoBookmark(marca);
  }
  // Must come after the loop, so that every contract named in the rows is locked before the first
  // write.
  return TkDMTabelaBanco::ApplyUpdates(maxErros);
}

// ---- RESCISAOMOVIM

TkrolDMRescisaoMovim::TkrolDMRescisaoMovim()
    : TkDMTabelaBanco(
          "SELECT FIRST 0 CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, SEQ, ORIGEMDADO, "
          "REFEREVENTO, VALOREVENTO FROM RESCISAOMOVIM",
          {"RESCISAOMOVIM", {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "COMPLEMENTAR", "CODIGOEVENTO"}, {}},
          {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "COMPLEMENTAR", "CODIGOEVENTO"}) {}

rtl::Variant TkrolDMRescisaoMovim::PegarValorLookup(std::string_view campo, std::string_view campoLookup) {
  // The column name goes into the lookup as text, not as a bound value, so anything but a plain
  // identifier is left to the base class.
  if (!rtl::SameText(campo, "CodigoEvento") || !Identificador(campoLookup))
    return TkDMTabelaBanco::PegarValorLookup(campo, campoLookup);
  Db::TField& evento = FDataSet->FieldByName("CODIGOEVENTO");
  if (evento.IsNull()) return rtl::Variant::Null();
  return ValorEvento(evento.AsInteger(), campoLookup);
}

void TkrolDMRescisaoMovim::ValidarLinha(std::vector<std::string>& problemas) {
  Db::TField& evento = FDataSet->FieldByName("CODIGOEVENTO");
  // An empty event is skipped because the required-field check already reports it. The lookup asks
  // for the key column itself, so a clear result means that the event has no row.
  if (!evento.IsNull() && ValorEvento(evento.AsInteger(), "CODIGOEVENTO").IsClear())
    problemas.push_back("Evento não cadastrado: " + evento.AsString());
}

namespace {
// The variable exists for its initializer, which registers both factories during static
// initialization, without an explicit call.
[[maybe_unused]] const bool registrado = [] {
  Kutilform::RegistrarDM("TkrolDMRescisao", [] { return std::make_unique<TkrolDMRescisao>(); });
  Kutilform::RegistrarDM("TkrolDMRescisaoMovim", [] { return std::make_unique<TkrolDMRescisaoMovim>(); });
  return true;
}();
}  // namespace

}  // namespace Kroldmrescisao
