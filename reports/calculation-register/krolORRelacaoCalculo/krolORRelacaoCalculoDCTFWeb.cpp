// The DCTFWeb statement at the end of a company computed the eSocial way:
// the federal debits the payroll generated in the competence, with their
// compensations and suspension credits, the balance to pay and a status
// against the values the federal return gave back. The lines are built in an
// in-memory copy of the debits (company, CNO, tax-group totals and debit
// lines) and totalled bottom-up before they print; the payroll audits read
// that copy afterwards.
//
// Decisions:
// - The debits statement gives one row per debit and sums its credits in
//   sub-queries: credits joined side by side multiply each other (two family
//   credits and two maternity credits would count each twice), and grouping
//   by the debit's columns would merge two equal debits into one.
// - The returned values are looked up by company, competence, assessment
//   indicator and the six-character key; the payroll values by company,
//   first day of the competence, tax code and DCTFWeb variation.
#include <cmath>
#include <string>

#include "db/Kutilinclusao.h"
#include "krolORRelacaoCalculo.h"
#include "payroll/Hbtfuncoes_u.h"
#include "payroll/Krolcalculopatronal.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

using Krolcalculopatronal::TkrolSQLCalculoPatronaleSocial;

// Values go into these statements as literals, written according to the field type given, so the
// type must suit the column compared.
std::string Lit(const rtl::Variant& v, Db::TFieldType t) { return Kutil::ValorParaSQL(v, t); }

// Builds a sub-query tied to the debit row by company and debit key, so it needs the alias D
// outside it. COALESCE gives 0 for a debit without such credits; a null would turn the whole
// balance subtraction null.
std::string Credito(const std::string& condicao) {
  return "(SELECT COALESCE(SUM(CF.VALORCREDITO), 0) FROM CREDITOFEDERAL CF WHERE CF.CODIGOEMPRESA = D.CODIGOEMPRESA "
         "AND CF.CHAVEDEBITOFED = D.CHAVEDEBITOFED AND " +
         condicao + ")";
}

}  // namespace

// Gives 4 when the period's calculation type is 21, else 1. A period that is not found, or has no
// type, counts as type 1 and so also gives 1.
int TkrolORRelacaoCalculo::PegarFormaPagamentoDCTFWeb() {
  const rtl::Variant v = Kutildb::kDMSQLDataSet().PegarValorCampo(
      "PERIODOCALCULO", "CODIGOTIPOCALC",
      "CODIGOEMPRESA = " + Lit(FCodigoEmpresa, Db::ftInteger) + " AND CODIGOPERCALCULO = " +
          Lit(FCodigoPerCalculo, Db::ftInteger));
  const int tipo = v.IsNull() || v.IsEmpty() ? 1 : static_cast<int>(v.AsInteger());
  return tipo == 21 ? 4 : 1;
}

std::string TkrolORRelacaoCalculo::MontarFiltroGrupoImpostoDCTFWeb() {
  if (rtl::StartOfTheMonth(FCompet).Val < rtl::EncodeDate(2025, 1, 1).Val) {
    return Kutilinclusao::FilterInterval("I.CODIGOGRUPOIMPOSTO", "1.02;1.06;1.11;1.12;1.13;4.02", 2, false, 0);
  }
  return " I.IMPOSTODCTFWEB = " + Lit(Krolcalculopatronal::TkDicSimNaoHelper::AsString(1), Db::ftString);
}

// Builds the debits of the competence's month for the payment form of the period. The row order is
// part of the contract: MontarLinhasDCTFWeb opens a total whenever the registration or the title
// changes, so rows out of order would split a group under repeated totals.
std::string TkrolORRelacaoCalculo::MontarSQLDebitosApuradosDCTFWeb() {
  const std::string credito1 = Credito("CF.ORIGEMCREDITO = 21");
  const std::string credito2 = Credito("CF.ORIGEMCREDITO IN (22, 23)");
  // Taxes of this list are left out just when their PERIODOAPURACAODCTF is also 6 or 7; a listed
  // tax with another period stays in.
  const std::string mit = Kctrsfuncoes_u::MontarFiltroCodigoImpostoVariacaoMIT().at(0);
  // ORDER BY 23 means ORDENACAO by its position in the select list, so a column added or removed
  // before it changes the sort. Within group 1.13, code 1082 gets 1, 1138 gets 2 and 1170 gets 4;
  // group 1.02 gets 5 and an unlisted group 10. NIVEL, ECAC and ORIGEMSTATUS are constants that
  // give the in-memory copy its columns. SALDOAPAGAR takes off the family and maternity credits
  // alone; the printed balance is worked out again in AdicionarLinhaDCTFWeb. The outer WHERE also
  // drops debits without an IMPOSTODETALHE row, as a null variation fails the <> 0 test.
  return "SELECT X.CODIGOEMPRESA, X.CODIGOIMPOSTO, X.TIPOINSCR, X.INSCRFEDERAL, X.CODIGODESMEMBRAMENTO, "
         "X.DESCRIMPOSTO DESCRICAO, X.DATALCTOCTR, X.PERIODOAPURACAO, "
         "CAST(COALESCE(X.CODIGOGRUPOIMPOSTO, '999') AS VARCHAR(10)) CODIGOGRUPOIMPOSTO, "
         "CAST(COALESCE(X.DESCRGRUPOIMPOSTO, 'IMPOSTO NÃO CADASTRADO') AS VARCHAR(80)) DESCRGRUPOIMPOSTO, "
         "X.VARIACAOIMPOSTODCTFWEB, X.VALORDEBITO, X.ECAC, X.SITUACAODEBITO, X.COMPSALFAMILIA, "
         "X.COMPSALMATERNIDADE, X.COMPRETENCOES, X.VALORSUSPENSAO, X.SALDOAPAGAR, CAST(0 AS INTEGER) NIVEL, "
         "CAST('' AS VARCHAR(1)) ORIGEMSTATUS, X.CODIGOOUTEMP, "
         "CASE WHEN X.CODIGOGRUPOIMPOSTO = '1.13' AND X.CODIGOIMPOSTO IN (1082, 1099) THEN 1 "
         "WHEN X.CODIGOGRUPOIMPOSTO = '1.13' AND X.CODIGOIMPOSTO IN (1138, 1141, 1145, 1151, 1162, 1646, 1647, "
         "1653, 1654, 1656, 1657, 2985, 2991) THEN 2 "
         "WHEN X.CODIGOGRUPOIMPOSTO = '1.13' AND X.CODIGOIMPOSTO IN (1170, 1176, 1181, 1184, 1191, 1196, 1200, "
         "1205, 1209, 1213, 1218, 1221, 1225, 1664) THEN 4 "
         "WHEN X.CODIGOGRUPOIMPOSTO = '1.13' THEN NULL WHEN X.CODIGOGRUPOIMPOSTO = '1.02' THEN 5 "
         "WHEN X.CODIGOGRUPOIMPOSTO = '1.07' THEN 6 WHEN X.CODIGOGRUPOIMPOSTO = '1.06' THEN 7 "
         "WHEN X.CODIGOGRUPOIMPOSTO = '1.11' THEN 8 WHEN X.CODIGOGRUPOIMPOSTO = '1.12' THEN 9 ELSE 10 END ORDENACAO "
         "FROM (SELECT D.CODIGOEMPRESA, D.CODIGOIMPOSTO, D.TIPOINSCR, D.INSCRFEDERAL, "
         "CAST(0 AS INTEGER) CODIGODESMEMBRAMENTO, CAST(CASE WHEN D.CODIGOIMPOSTO IN (1082, 1099) AND "
         "I.CODIGOGRUPOIMPOSTO = '1.13' THEN 'CP SEGURADOS - ' || I.DESCRIMPOSTO ELSE I.DESCRIMPOSTO END AS "
         "VARCHAR(200)) DESCRIMPOSTO, D.DATALCTOCTR, CAST(NULL AS DATE) PERIODOAPURACAO, I.CODIGOGRUPOIMPOSTO, "
         "IG.DESCRGRUPOIMPOSTO, IMD.VARIACAOIMPOSTODCTFWEB, D.VALORDEBITO, CAST(0 AS INTEGER) ECAC, "
         "D.SITUACAODEBITO, CAST(" + credito1 + " AS NUMERIC(18,2)) COMPSALFAMILIA, CAST(" + credito2 +
         " AS NUMERIC(18,2)) COMPSALMATERNIDADE, CAST(" + Credito("CF.ORIGEMCREDITO = 24") +
         " AS NUMERIC(18,2)) COMPRETENCOES, CAST(" + Credito("CF.TIPOCREDITO = 5") +
         " AS NUMERIC(18,2)) VALORSUSPENSAO, CAST(D.VALORDEBITO - " + credito1 + " - " + credito2 +
         " AS NUMERIC(18,2)) SALDOAPAGAR, OE.CODIGOOUTEMP "
         "FROM DEBITOFEDERAL D "
         "INNER JOIN IMPOSTO I ON D.CODIGOIMPOSTO = I.CODIGOIMPOSTO AND D.VARIACAOIMPOSTO = I.VARIACAOIMPOSTO AND " +
         MontarFiltroGrupoImpostoDCTFWeb() +
         " LEFT JOIN IMPOSTOGRUPO IG ON IG.CODIGOGRUPOIMPOSTO = I.CODIGOGRUPOIMPOSTO"
         " LEFT JOIN IMPOSTODETALHE IMD ON IMD.CODIGOIMPOSTODCTFWEB = D.CODIGOIMPOSTO"
         " AND IMD.VARIACAOIMPOSTO = D.VARIACAOIMPOSTO"
         " LEFT JOIN OUTRAEMPRESA OE ON OE.TIPOINSCR = 3 AND OE.INSCRFEDERAL = D.INSCRFEDERAL AND EXISTS (SELECT 1"
         " FROM CALCULOENCARGOS CE WHERE CE.CODIGOEMPRESA = D.CODIGOEMPRESA AND CE.CODIGOIMPOSTO = D.CODIGOIMPOSTO"
         " AND CE.VARIACAOIMPOSTO = D.VARIACAOIMPOSTO AND CE.CODIGOOUTEMP = OE.CODIGOOUTEMP)"
         " WHERE D.CODIGOEMPRESA = " +
         Lit(FCodigoEmpresa, Db::ftInteger) + " AND D.DATALCTOCTR BETWEEN " +
         Lit(rtl::StartOfTheMonth(FCompet), Db::ftDate) + " AND " + Lit(rtl::EndOfTheMonth(FCompet), Db::ftDate) +
         " AND D.FORMAPAGAMENTO = " + Lit(PegarFormaPagamentoDCTFWeb(), Db::ftInteger) + " and not (" +
         Kutilinclusao::FilterInterval("I.CODIGOIMPOSTO", mit, 1, false, 1) + " and " +
         "I.PERIODOAPURACAODCTF in (" + Lit(7, Db::ftSmallint) + ", " + Lit(6, Db::ftSmallint) + " )) " +
         " AND D.CHAVEORIGEM LIKE '%ROL%' ) X WHERE X.VARIACAOIMPOSTODCTFWEB <> 0 "
         "ORDER BY X.CODIGOEMPRESA, X.INSCRFEDERAL, 23, X.CODIGOGRUPOIMPOSTO DESC, X.CODIGODESMEMBRAMENTO, "
         "X.CODIGOIMPOSTO, X.VARIACAOIMPOSTODCTFWEB, X.DESCRIMPOSTO";
}

// The three values are bound by position: company, competence and assessment indicator.
void TkrolORRelacaoCalculo::AbrirCursorPeriodoCalculoEncargos() {
  Kutildb::DestruirSQL(FCurPeriodoCalculoEncargos);
  FCurPeriodoCalculoEncargos =
      Kutildb::ExecutarSQL(TkrolSQLCalculoPatronaleSocial::GetSQLPeriodoCalculoEncargos(),
                           rtl::VarArrayOf({FCodigoEmpresa, FCompet, PegarIndApuracao()}));
}

// Opens the debits and prepares an empty copy with the same columns. The copy's structure comes
// from the open statement, so a field that AdicionarLinhaDCTFWeb fills must exist in the select
// list.
void TkrolORRelacaoCalculo::AbrirCursorDebitosApuradosDCTFWeb() {
  Kutildb::DestruirSQL(FCurDebitosApuradosDCTFWeb);
  Kutildb::DestruirSQL(FCurDebitosApuradosDCTFWebCopia);
  FCurDebitosApuradosDCTFWeb = Kutildb::ExecutarSQL(MontarSQLDebitosApuradosDCTFWeb());
  FCurDebitosApuradosDCTFWebCopia = std::make_unique<Kutildb::TkClientDataSet>();
  auto& defs = FCurDebitosApuradosDCTFWebCopia->FieldDefs();
  for (int i = 0; i < FCurDebitosApuradosDCTFWeb->FieldCount(); ++i) {
    const auto& f = FCurDebitosApuradosDCTFWeb->Fields(i);
    // Texts keep their length, exact numerics their decimal places.
    defs.Add(f.FieldName(), f.DataType(), f.Scale() > 0 ? f.Scale() : f.Size());
  }
  // The data set is created after the definitions are complete, since it takes its columns from
  // them.
  FCurDebitosApuradosDCTFWebCopia->CreateDataSet();
}

// Opens the two sides that MontarLinhasDCTFWeb compares for a line's status: the values returned
// and the payroll's totals. Both must be open before the first debit line is built.
void TkrolORRelacaoCalculo::AbrirCursoresValoresDebitos() {
  Kutildb::DestruirSQL(FCurRetornoValorDebitos);
  Kutildb::DestruirSQL(FCurValoresDebitos);
  FCurRetornoValorDebitos = Kutildb::ExecutarSQL(rtl::Format(
      TkrolSQLCalculoPatronaleSocial::GetSQLRetornoValorDebitos(),
      {" EST.CODIGOEMPRESA =" + Lit(FCodigoEmpresa, Db::ftInteger), Lit(FCompet, Db::ftDate),
       Lit(PegarIndApuracao(), Db::ftInteger)}));
  FCurValoresDebitos = Kutildb::ExecutarSQL(rtl::Format(
      TkrolSQLCalculoPatronaleSocial::GetSQLTotalValorDebitos(),
      {" D.CODIGOEMPRESA = " + Lit(FCodigoEmpresa, Db::ftInteger), Lit(rtl::StartOfTheMonth(FCompet), Db::ftDate),
       Lit(rtl::EndOfTheMonth(FCompet), Db::ftDate), MontarFiltroGrupoImpostoDCTFWeb(),
       Lit(PegarFormaPagamentoDCTFWeb(), Db::ftInteger)}));
  // FindKey matches its values to these fields by position, so this order and the key given in
  // MontarLinhasDCTFWeb must change together.
  FCurValoresDebitos->SetIndexFieldNames("CODIGOEMPRESA;DATALCTOCTR;CODIGOIMPOSTO;VARIACAOIMPOSTODCTFWEB");
}

// Appends one row at the end of the copy. Total rows come in with zero amounts, which
// TotalizarLinhasDCTFWeb replaces later, so they have to be added before the rows they sum.
// Columns not set here, such as TIPOINSCR and INSCRFEDERAL, stay null in the copy.
void TkrolORRelacaoCalculo::AdicionarLinhaDCTFWeb(int nivel, int codigoEmpresa, const std::string& grupo,
                                                  const std::string& descricao, const std::string& origemStatus,
                                                  int codigoImposto, int situacaoDebito, double valorDebito,
                                                  double compSalFamilia, double compSalMaternidade,
                                                  double compRetencoes, double valorSuspensao, bool ehTotal) {
  auto& c = *FCurDebitosApuradosDCTFWebCopia;
  c.Append();
  c.FieldByName("CODIGOEMPRESA").SetAsInteger(codigoEmpresa);
  c.FieldByName("CODIGOGRUPOIMPOSTO").SetAsString(grupo);
  c.FieldByName("DESCRICAO").SetAsString(descricao);
  c.FieldByName("CODIGOIMPOSTO").SetAsInteger(codigoImposto);
  c.FieldByName("VALORDEBITO").SetAsFloat(valorDebito);
  // A total row is marked with -1, whatever situation was passed, so it cannot be taken for a
  // debit with a situation of its own.
  c.FieldByName("SITUACAODEBITO").SetAsInteger(ehTotal ? -1 : situacaoDebito);
  c.FieldByName("COMPSALFAMILIA").SetAsFloat(compSalFamilia);
  c.FieldByName("COMPSALMATERNIDADE").SetAsFloat(compSalMaternidade);
  c.FieldByName("COMPRETENCOES").SetAsFloat(compRetencoes);
  c.FieldByName("VALORSUSPENSAO").SetAsFloat(valorSuspensao);
  c.FieldByName("NIVEL").SetAsInteger(nivel);
  c.FieldByName("ORIGEMSTATUS").SetAsString(origemStatus);
  c.FieldByName("ECAC").SetAsInteger(0);
  // The balance takes off all four credits: a debit of 1,000.00 with 100.00 family, 50.00
  // maternity, 30.00 retentions and 20.00 suspension leaves 800.00.
  c.FieldByName("SALDOAPAGAR")
      .SetAsFloat(valorDebito - (compSalFamilia + compSalMaternidade + compRetencoes + valorSuspensao));
  c.Post();
}

// Takes the registration of establishment 1. When it is missing or blank, fourteen zeros are
// formatted in its place, so the company total still has a number in its title.
std::string TkrolORRelacaoCalculo::PegarInscricaoFederalEmpresa(int codigoEmpresa) {
  const rtl::Variant v = Kutildb::kDMSQLDataSet().PegarValorCampo(
      "ESTAB", "INSCRFEDERAL", "CODIGOEMPRESA = " + Lit(codigoEmpresa, Db::ftInteger) + " AND CODIGOESTAB = 1");
  std::string inscricao = v.IsNull() || v.IsEmpty() ? std::string() : rtl::Trim(v.AsString());
  if (inscricao.empty()) inscricao = "00000000000000";
  return Hbtfuncoes_u::FormatarInscrFederal(inscricao, 1);
}

// Turns one debit into one to three rows of the copy: a CNO total when the CNO changes, a
// tax-group total when the title changes, then the debit itself. It relies on FOldInscricaoFederal
// and FOldDescriImposto from the row before, so both must be cleared before the first debit.
void TkrolORRelacaoCalculo::MontarLinhasDCTFWeb(Kutildb::TkClientDataSet& d) {
  const int empresa = d.FieldByName("CODIGOEMPRESA").AsInteger();
  const std::string grupo = d.FieldByName("CODIGOGRUPOIMPOSTO").AsString();
  const int imposto = d.FieldByName("CODIGOIMPOSTO").AsInteger();
  const std::string descricao = d.FieldByName("DESCRICAO").AsString();
  // The CNO total.
  if (d.FieldByName("TIPOINSCR").AsInteger() == 3 && d.FieldByName("INSCRFEDERAL").AsString() != FOldInscricaoFederal) {
    FOldInscricaoFederal = d.FieldByName("INSCRFEDERAL").AsString();
    // Forgetting the last title makes the new CNO open its own tax-group total even when its first
    // group has the same title as the previous CNO's last one.
    FOldDescriImposto.clear();
    AdicionarLinhaDCTFWeb(3, empresa, grupo,
                          rtl::Format("Total CNO %s | %s", {FOldInscricaoFederal, d.FieldByName("CODIGOOUTEMP").AsString()}),
                          "", -1, -1, 0, 0, 0, 0, 0, true);
  }
  // The tax-group total.
  std::string titulo;
  // Outside group 1.13 the catalogue's group name gives the title. Inside it the two CPRB codes
  // are tested before the words of the description, so they keep their own total even if the
  // description says PATRONAL. They share sort position 2 with the employer codes but have the
  // highest numbers there, so they form one block after them.
  if (grupo != "1.13") {
    titulo = "Total " + d.FieldByName("DESCRGRUPOIMPOSTO").AsString();
  } else if (imposto == 2985 || imposto == 2991) {
    titulo = "Contribuição Previdenciária Patronal CPRB";
  } else {
    // The description is compared in upper case, so the catalogue's spelling of capitals does not
    // matter. The first word found decides, PATRONAL before TERCEIROS before SEGURADOS.
    const std::string up = rtl::AnsiUpperCase(descricao);
    if (up.find("PATRONAL") != std::string::npos) titulo = "Total CP PATRONAL";
    else if (up.find("TERCEIROS") != std::string::npos) titulo = "Total OUTRAS ENTIDADES E FUNDOS";
    else if (up.find("SEGURADOS") != std::string::npos) titulo = "Total CP SEGURADOS";
  }
  // The total is added ahead of its debits, and once for a run of rows with the same title.
  if (titulo != FOldDescriImposto) {
    FOldDescriImposto = titulo;
    AdicionarLinhaDCTFWeb(2, empresa, grupo, titulo, "", -1, -1, 0, 0, 0, 0, 0, true);
  }
  // The debit line and its status against the returned value.
  const int codigo = imposto > 0 ? imposto : d.FieldByName("CODIGODESMEMBRAMENTO").AsInteger();
  const int variacao = d.FieldByName("VARIACAOIMPOSTODCTFWEB").AsInteger();
  // Padding makes the lookup key six characters long: tax 1082 with variation 1 is searched as
  // "108201" and printed as "1082-01".
  const std::string codigo4 = Kutil::PreencherEsquerda(rtl::IntToStr(codigo), 4, "0");
  const std::string variacao2 = Kutil::PreencherEsquerda(rtl::IntToStr(variacao), 2, "0");
  const std::string textoCodigo = variacao < 1 ? codigo4 : rtl::Format("%s-%s", {codigo4, variacao2});
  std::string status;
  // P means the return gave no value for this key. With a returned value and a payroll total, V
  // means they agree and X that they differ; with a returned value but no payroll total the status
  // stays empty.
  if (!FCurRetornoValorDebitos->FindKey({FCodigoEmpresa, FCompet, PegarIndApuracao(), codigo4 + variacao2})) {
    status = "P";
  } else if (FCurValoresDebitos->FindKey({FCodigoEmpresa, FCompet, codigo, variacao})) {
    // A successful FindKey leaves each set on the matching row, and the two amounts are read from
    // there.
    const double diferenca = std::fabs(FCurRetornoValorDebitos->FieldByName("VRCR").AsFloat() -
                                       FCurValoresDebitos->FieldByName("VALORDEBITO").AsFloat());
    // The difference counts in either direction and is rounded before the test, so that
    // floating-point residue does not decide it. 100.00 against 100.02 gives V, against 100.03
    // gives X.
    status = Kutil::RoundValor(diferenca, 2) <= 0.02 ? "V" : "X";
  }
  // This row alone carries amounts at this stage; the totals above it are computed from rows like
  // it.
  AdicionarLinhaDCTFWeb(1, empresa, grupo, textoCodigo, status, imposto, d.FieldByName("SITUACAODEBITO").AsInteger(),
                        d.FieldByName("VALORDEBITO").AsFloat(), d.FieldByName("COMPSALFAMILIA").AsFloat(),
                        d.FieldByName("COMPSALMATERNIDADE").AsFloat(), d.FieldByName("COMPRETENCOES").AsFloat(),
                        d.FieldByName("VALORSUSPENSAO").AsFloat(), false);
}

// Fills the total rows in one pass from the last row to the first, which works because each total
// stands above its debits. With the rows company, CNO, group A, 100, 50, group B, 30, the pass
// gives 30 to group B and 150 to group A, then 180 to the CNO and 180 to the company. The copy
// must stay in the order the rows were added: sorting it first would put debits under the wrong
// total.
void TkrolORRelacaoCalculo::TotalizarLinhasDCTFWeb() {
  auto& c = *FCurDebitosApuradosDCTFWebCopia;
  // Position 0 serves level 2, position 1 level 3 and position 2 level 4, hence the nivel - 2
  // below. A new total level needs an entry here and a wider range in the test.
  TTotalizadorDCTFWeb* totalizadores[] = {&FTotalizadorNivel2, &FTotalizadorNivel3, &FTotalizadorNivel4};
  for (c.Last(); !c.Bof(); c.Prior()) {
    const int nivel = c.FieldByName("NIVEL").AsInteger();
    if (nivel >= 2 && nivel <= 4) {
      TTotalizadorDCTFWeb& t = *totalizadores[nivel - 2];
      c.Edit();
      c.FieldByName("VALORDEBITO").SetAsFloat(t.ValorDebito);
      c.FieldByName("COMPSALFAMILIA").SetAsFloat(t.CompSalFamilia);
      c.FieldByName("COMPSALMATERNIDADE").SetAsFloat(t.CompSalMaternidade);
      c.FieldByName("COMPRETENCOES").SetAsFloat(t.CompRetencoes);
      c.FieldByName("VALORSUSPENSAO").SetAsFloat(t.ValorSuspensao);
      c.FieldByName("SALDOAPAGAR").SetAsFloat(t.SaldoAPagar);
      c.Post();
      // Emptied once written, so that the next block of the same level, higher up, starts from
      // zero; the other levels go on accumulating.
      t = TTotalizadorDCTFWeb{};
    } else {
      // A debit is added to all three levels at once. Total rows are not added to one another, so
      // nothing is counted twice.
      for (TTotalizadorDCTFWeb* t : totalizadores) {
        t->ValorDebito += c.FieldByName("VALORDEBITO").AsFloat();
        t->CompSalFamilia += c.FieldByName("COMPSALFAMILIA").AsFloat();
        t->CompSalMaternidade += c.FieldByName("COMPSALMATERNIDADE").AsFloat();
        t->CompRetencoes += c.FieldByName("COMPRETENCOES").AsFloat();
        t->ValorSuspensao += c.FieldByName("VALORSUSPENSAO").AsFloat();
        // The balance is derived again from the sums after each debit and not accumulated, so it
        // always fits the other columns of the same total.
        t->SaldoAPagar =
            t->ValorDebito - (t->CompSalFamilia + t->CompSalMaternidade + t->CompRetencoes + t->ValorSuspensao);
      }
    }
  }
}

// Prints the periods that make up the charges, then builds, totals and prints the debit lines. The
// steps depend on each other: the cursors are opened before lines are built, the lines are all in
// the copy before they are totalled, and totals are written before the first line prints.
void TkrolORRelacaoCalculo::ImprimirDemonstrativoDCTFWeb() {
  FinalizarPagina();
  ImprimirSubTitulo("Demonstrativo DCTFWeb - Competência " + rtl::FormatDateTime("mm/yyyy", FCompet), false);

  AbrirCursorPeriodoCalculoEncargos();
  RepPrintSection(39);
  for (FCurPeriodoCalculoEncargos->First(); !FCurPeriodoCalculoEncargos->Eof(); FCurPeriodoCalculoEncargos->Next()) {
    RepParam("R0", FCurPeriodoCalculoEncargos->FieldByName("CODIGOPERCALCULO").AsString());
    RepParam("R1", FCurPeriodoCalculoEncargos->FieldByName("DESCRTIPOCALC").AsString());
    RepPrintSection(40);
  }
  ImprimirSecao10SeCouber();

  AbrirCursorDebitosApuradosDCTFWeb();
  AbrirCursoresValoresDebitos();
  RepPrintSection(41);

  // State left by the previous company is cleared here; a remembered CNO or title equal to the new
  // first one would suppress its total row.
  FOldInscricaoFederal.clear();
  FOldDescriImposto.clear();
  FCurDebitosApuradosDCTFWebCopia->EmptyDataSet();
  // The totals must start from zero because TotalizarLinhasDCTFWeb adds to whatever they hold.
  FTotalizadorNivel2 = FTotalizadorNivel3 = FTotalizadorNivel4 = TTotalizadorDCTFWeb{};
  bool suspensao = false;

  auto& debitos = *FCurDebitosApuradosDCTFWeb;
  // Without debits no company total is added and the copy stays empty, so the statement ends after
  // the headings of section 41.
  if (!debitos.IsEmpty()) {
    debitos.First();
    // The company total goes in first, so that the upward pass reaches it last, with every debit
    // summed.
    AdicionarLinhaDCTFWeb(4, debitos.FieldByName("CODIGOEMPRESA").AsInteger(),
                          debitos.FieldByName("CODIGOGRUPOIMPOSTO").AsString(),
                          "Total EMPRESA: " + PegarInscricaoFederalEmpresa(debitos.FieldByName("CODIGOEMPRESA").AsInteger()),
                          "", -1, -1, 0, 0, 0, 0, 0, true);
    for (debitos.First(); !debitos.Eof(); debitos.Next()) MontarLinhasDCTFWeb(debitos);
    TotalizarLinhasDCTFWeb();
  }

  auto& c = *FCurDebitosApuradosDCTFWebCopia;
  int nivelAnterior = 0;
  for (c.First(); !c.Eof(); c.Next()) {
    // One section prints all levels, so the emphasis set for a total is removed before the next
    // line chooses its own.
    AjustaFonteObjCaptionDaSection(42, false, false);
    // A line fills one of R0 to R3 according to its level; the others are blanked, or the previous
    // line's text would print beside it.
    for (const char* r : {"R0", "R1", "R2", "R3", "R11"}) RepParam(r, std::string());
    const int nivel = c.FieldByName("NIVEL").AsInteger();
    const std::string descricao = c.FieldByName("DESCRICAO").AsString();
    if (nivel == 4) {
      RepParam("R0", descricao);
      AjustaFonteObjCaptionDaSection(42, true, false);
    } else if (nivel == 3 || nivel == 2) {
      // The separation is made only when a total follows a debit line, which keeps consecutive
      // totals, such as a CNO and its first group, together.
      if (nivelAnterior == 1) ImprimirSecao11SeCouber();
      RepParam(nivel == 3 ? "R1" : "R2", descricao);
      AjustaFonteObjCaptionDaSection(42, true, false);
    } else {
      RepParam("R3", descricao);
    }
    auto valor = [&c](const char* campo) { return rtl::FormatFloat("#,##0.00", c.FieldByName(campo).AsFloat()); };
    RepParam("R4", valor("VALORDEBITO"));
    RepParam("R5", valor("VALORSUSPENSAO"));
    // This column has no field in the copy and prints as zero on every line.
    RepParam("R6", rtl::FormatFloat("#,##0.00", 0));
    RepParam("R7", valor("COMPSALFAMILIA"));
    RepParam("R8", valor("COMPSALMATERNIDADE"));
    RepParam("R9", valor("COMPRETENCOES"));
    RepParam("R10", valor("SALDOAPAGAR"));
    RepParam("R11", c.FieldByName("ORIGEMSTATUS").AsString());
    // When the line does not fit, the headings of section 41 are printed again ahead of it.
    if (!Rep()->CSLCanPrintSection(42)) RepPrintSection(41);
    RepPrintSection(42);
    nivelAnterior = nivel;
    // One line with a suspension credit is enough to call for the notice printed after the table.
    if (!suspensao && c.FieldByName("VALORSUSPENSAO").AsFloat() > 0) suspensao = true;
  }
  // Section 42 is left without the emphasis that the last line may have set.
  AjustaFonteObjCaptionDaSection(42, false, false);

  if (suspensao) {
    ImprimirSecao11SeCouber();
    // The notice is printed in two passes of section 8, since R1 holds one text at a time and must
    // be set before each print.
    RepParam("R1", "A DCTFWeb não faz a vinculação automática dos créditos de Suspensão.");
    RepPrintSection(8);
    RepParam("R1", "Acesse o E-CAC e vincule os valores dos Créditos de Suspensão antes da transmissão da DCTFWeb.");
    RepPrintSection(8);
  }
}
