/*
 * Prints, for each row of the main query, a declaration of the time worked, with the latest
 * qualifying leave and the typed observation. ImprimirInterno parses the issue date and cuts the
 * observation into lines before handing over to the base class, because Preencher and
 * ImprimirSecao read both from members. Preencher sets a row's variables, and ImprimirSecao prints
 * the sections. One leave cursor serves all rows.
 */
#include "krolORDeclTempoContrib.h"

#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"
#include "report/QuebraMemo.h"

namespace {

// SITUACAO.TIPOSIT is numeric here: the situation types 03, 04, 06 and 07
// are compared as the numbers 3, 4, 6 and 7.
constexpr const char* kSQLAfastamento =
    "select af.DataAfast  from Afastamento af,       Situacao st where af.CodigoEmpresa = :pCodigoEmpresa   and "
    "af.CodigoFuncContr = :pCodigoFuncContr   and af.CodigoSit = st.CodigoSit   and st.TipoSit in (3, 4, 6, 7)   "
    "and af.DataAfast = (select MAX(af_01.DataAfast)                         from Afastamento af_01                  "
    "      where af_01.CodigoEmpresa = af.CodigoEmpresa                          and af_01.CodigoFuncContr = "
    "af.CodigoFuncContr                          and af_01.DataAfast <= :pDataEmissao) order by 1";

// The width of the observation's line, in characters.
constexpr int kLarguraObservacao = 100;

}  // namespace

void TkrolORDeclTempoContrib::ImprimirInterno() {
  struct TFim {
    Kutildb::TDataSetPtr& cursor;
    ~TFim() { Kutildb::DestruirSQL(cursor); }
  } fim{FAfastamento};
  // An unreadable issue date fails the run before any statement.
  FDataEmissao = rtl::StrToDate(rtl::Trim(RepParam("pDataEmissao")));
  RepParam("pObserv", rtl::Copy(RepParam("pObserv"), 1, 3000));
  FObservacao = krw::LinhasDoMemo(RepParam("pObserv"), kLarguraObservacao);
  // Comes after the date is parsed, so an unreadable date fails the run even when there are no
  // rows.
  if (DataSetPrincipal()->IsEmpty()) return;
  TkrolCartaPorLinha::ImprimirInterno();
  RepEndOfPage(true);
}

void TkrolORDeclTempoContrib::Preencher(Db::TkClientDataSet& ds) {
  const Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", ds.FieldByName("CodigoEmpresa").AsInteger()},
                                          {"pCodigoFuncContr", ds.FieldByName("CodigoFuncContr").AsInteger()},
                                          {"pDataEmissao", FDataEmissao}};
  if (!FAfastamento)
    FAfastamento = Kutildb::ExecutarSQL(kSQLAfastamento, valores);
  else
    Kutildb::RefreshSQL(FAfastamento, valores);
  // Several leaves may share the latest date, but they all carry the same value, so the first row
  // is enough. No leave gives an empty text.
  FAfastamento->First();
  RepParam("pDataAfast", FAfastamento->Eof() ? std::string() : FAfastamento->FieldByName("DataAfast").AsString());
  // A contract dismissed by the issue date is declared for the period worked.
  const std::string admissao = rtl::FormatDateTime("dd/mm/yyyy", ds.FieldByName("DataAdm").AsDateTime());
  auto& demissao = ds.FieldByName("DataDem");
  // DateOf drops the time of day: a dismissal stored as 31/03/2024 15:00 still counts as dismissed
  // for an issue date of 31/03/2024.
  if (!demissao.IsNull() && rtl::DateOf(demissao.AsDateTime()) <= FDataEmissao)
    RepParam("pPeriodo", "trabalhou nesta empresa de " + admissao + " a " +
                             rtl::FormatDateTime("dd/mm/yyyy", demissao.AsDateTime()));
  else
    RepParam("pPeriodo", "trabalha nesta empresa desde " + admissao);
}

bool TkrolORDeclTempoContrib::ImprimirSecao(int secao) {
  // Section 9 is printed once per observation line, each through the same variable. With no lines
  // nothing is printed and the section still reports success.
  if (secao == 9) {
    for (const auto& linha : FObservacao) {
      RepParam("pObservLinha", linha);
      RepPrintSection(9);
    }
    return true;
  }
  for (int tentativa = 0; tentativa < 3; ++tentativa)
    if (RepPrintSection(secao)) return true;
  return false;
}
