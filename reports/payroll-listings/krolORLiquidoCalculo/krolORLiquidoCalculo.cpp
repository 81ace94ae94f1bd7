/*
 * Prints the net pay of each contract in nested groups, with line counts and value totals per
 * group and an optional conversion to another currency. ImprimirInterno drives one run: it filters
 * the dataset, fills accounting locations if they are needed, builds the groups, loads the rate,
 * validates the chosen agreement and then walks the rows. For each row it loads FParams, obtains
 * the value from the source FonteValor picks, posts it into the Valor column and lets the group
 * engine total that column. FParams and FValidouDissidio are shared with the value methods, so
 * both must be settled before the first value is read.
 */
#include "krolORLiquidoCalculo.h"

#include <vector>

#include "db/DataSet.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kcontratoemvigor.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Krolsqlexportsal.h"
#include "report/HostServices.h"
#include "report/Kpqclass.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORLiquidoCalculo {

namespace {

const char* const kMascara = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
// Reaches only the apportionment statements, as a bound parameter. The two net value statements
// below carry 5020 in their text, so a change here has to be made there too.
const int kEventoLiquido = 5020;

// The period's net values of one company, by contract. A contract with
// several rows of the event takes its first by the key (the original
// calculation before its complements).
const char* const kSqlLiquido =
    "SELECT CODIGOFUNCCONTR, VALOREVENTO FROM CALCULOEVENTO WHERE CODIGOEMPRESA = :pCodigoEmpresa AND "
    "CODIGOPERCALCULO = :pCodigoPerCalculo AND CODIGOEVENTO = 5020 ORDER BY CODIGOFUNCCONTR, COMPLEMENTAR";
// With the agreement integrated, a contract's net value adds the agreement
// period's net to the period's own.
const char* const kSqlLiquidoDissidio =
    "SELECT CODIGOFUNCCONTR, SUM(VALOREVENTO) AS VALOREVENTO FROM (SELECT CODIGOFUNCCONTR, VALOREVENTO FROM "
    "CALCULOEVENTO WHERE CODIGOEMPRESA = :pCodigoEmpresa AND CODIGOPERCALCULO = :pCodigoPerCalculo AND "
    "CODIGOEVENTO = 5020 UNION ALL SELECT C.CODIGOFUNCCONTR, C.VALOREVENTO FROM CALCULOEVENTO C INNER JOIN "
    "PERIODOCALCULO P ON P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO WHERE "
    "C.CODIGOEMPRESA = :pCodigoEmpresa AND P.CODIGOPERCALCULO = :pCodigoPerCalcAgrupador AND "
    "P.CODIGOSINDDISSIDIOEMP = :pCodigoSindDissidio AND C.CODIGOEVENTO = 5020) AS EVENTO5020 GROUP BY "
    "CODIGOFUNCCONTR";

// SUM without GROUP BY returns one row even when nothing matches, with a null value.
// PegarValorRateio relies on that null to recognise a contract that has no apportionment.
std::string SqlRateioBase(bool comOutEmp) {
  std::string sql =
      "SELECT SUM(CR.VALOREVENTO) AS VALOREVENTO FROM CALCULORATEIO CR INNER JOIN OUTRAEMPEMP OE ON "
      "OE.CODIGOEMPRESA = CR.CODIGOEMPRESA AND OE.CODIGOOUTEMP = CR.CODIGOOUTEMP WHERE CR.CODIGOEMPRESA = "
      ":PCODIGOEMPRESA AND CR.CODIGOPERCALCULO = :PCODIGOPERCALCULO AND CR.CODIGOFUNCCONTR = :PCODIGOFUNCCONTR "
      "AND CR.CODIGOEVENTO = :PCODIGOEVENTOLIQUIDO AND OE.CODIGOLOCALCTB = :PCODIGOLOCALCTB";
  if (comOutEmp) sql += " AND CR.CODIGOOUTEMP = :PCODIGOOUTEMP";
  return sql;
}

// Adds the rows of the agreement's periods to those of the chosen period. UNION ALL matters: two
// equal partial sums of 100.00 must give 200.00, and a plain UNION would merge them into one.
std::string SqlRateioDissidio(bool comOutEmp) {
  std::string dissidio =
      "SELECT SUM(CR.VALOREVENTO) AS VALOREVENTO FROM CALCULORATEIO CR INNER JOIN OUTRAEMPEMP OE ON "
      "OE.CODIGOEMPRESA = CR.CODIGOEMPRESA AND OE.CODIGOOUTEMP = CR.CODIGOOUTEMP INNER JOIN PERIODOCALCULO P ON "
      "P.CODIGOEMPRESA = CR.CODIGOEMPRESA AND P.CODIGOPERCALCULO = CR.CODIGOPERCALCULO WHERE CR.CODIGOEMPRESA = "
      ":PCODIGOEMPRESA AND CR.CODIGOFUNCCONTR = :PCODIGOFUNCCONTR AND P.CODIGOPERCALCULOAGRUPADOR = "
      ":PCODIGOPERCALCAGRUPADOR AND P.CODIGOSINDDISSIDIOEMP = :PCODIGOSINDDISSIDIO AND CR.CODIGOEVENTO = "
      ":PCODIGOEVENTOLIQUIDO AND OE.CODIGOLOCALCTB = :PCODIGOLOCALCTB";
  // Both halves need the same restriction, or the agreement's part would sum every other company
  // while the base part sums only one.
  if (comOutEmp) dissidio += " AND CR.CODIGOOUTEMP = :PCODIGOOUTEMP";
  return "SELECT SUM(VALOREVENTO) AS VALOREVENTO   FROM ( " + SqlRateioBase(comOutEmp) + "        UNION ALL " +
         dissidio + ") AS EVENTO5020";
}

}  // namespace

// Not all of these columns are only read: PreencherLocaisCtb writes CodigoLocalCtb and
// DescrLocalCTB, and the print loop writes Valor and DescrTipoCalc. The dataset therefore has to
// offer them as editable fields.
void TkMapLiquidoCalculo::Mapear(Db::TkMapeador& m) {
  m("CodigoPerCalculo_1", CodigoPerCalculo_1)("CodigoEmpresa", CodigoEmpresa)("CodigoPerCalculo", CodigoPerCalculo)(
      "CodigoEstab", CodigoEstab)("ClassifOrgan", ClassifOrgan)("CodigoFuncContr", CodigoFuncContr)(
      "NomeFunc", NomeFunc)("DataFinalPeriodo", DataFinalPeriodo)("CodigoTipoContr", CodigoTipoContr)("ModoPgto", ModoPgto)(
      "CodigoBanco", CodigoBanco)("DataPgtoFolha", DataPgtoFolha)("Chapeira", Chapeira)("NumeroConta", NumeroConta)(
      "DigitoConta", DigitoConta)("NomeBanco", NomeBanco)("DataInicialFolha", DataInicialFolha)(
      "DataFinalFolha", DataFinalFolha)("DataPgto", DataPgto)("DescrOrgan", DescrOrgan)("NomeEstab", NomeEstab)(
      "NomeEmpresa", NomeEmpresa)("DescrTipoCalc", DescrTipoCalc)("CodigoTipoCalc", CodigoTipoCalc)(
      "NumeroAgencia", NumeroAgencia)("NomeAgencia", NomeAgencia)("TipoConta", TipoConta)(
      "CodigoLocalCtb", CodigoLocalCtb)("DescrLocalCTB", DescrLocalCTB)("CodigoEvento", CodigoEvento)(
      "CodigoOutEmp", CodigoOutEmp)("NomeOutEmp", NomeOutEmp)("Valor", Valor)("ValorEvento", ValorEvento)(
      "CodigoLocalCtbOutEmp", CodigoLocalCtbOutEmp)("LocalCtbRateio", LocalCtbRateio);
}

// Lists the levels below the company, outermost first; MontarQuebras adds the company itself.
// Option 13, for example, nests bank inside other company inside branch. An option not listed
// gives no extra level, which leaves groups by company alone. Campo serves both as an index field
// and as the key by which MontarQuebras finds the matching dataset field, so the two uses must
// agree.
std::vector<TNivelQuebra> NiveisQuebra(int opcao) {
  const TNivelQuebra banco{"Registros para Banco", "CODIGOBANCO"};
  const TNivelQuebra agencia{"Registros para Agência", "NUMEROAGENCIA"};
  const TNivelQuebra local{"Registros para Local Contábil", "CODIGOLOCALCTB"};
  const TNivelQuebra outra{"Registros para Rateio", "CODIGOOUTEMP"};
  const TNivelQuebra filial{"Registros para Filial", "CODIGOESTAB"};
  const TNivelQuebra organ{"Registros para Organograma", "CLASSIFORGAN"};
  switch (opcao) {
    case 2: return {banco};
    case 3: return {banco, agencia};
    case 4: return {local};
    case 5: return {outra};
    case 6: return {outra, banco};
    case 7: return {outra, banco, agencia};
    case 8: return {filial};
    case 9: return {filial, banco};
    case 10: return {filial, banco, agencia};
    case 11: return {filial, local};
    case 12: return {filial, outra};
    case 13: return {filial, outra, banco};
    case 14: return {filial, outra, banco, agencia};
    case 15: return {filial, outra, local};
    case 16: return {filial, organ};
    case 17: return {filial, organ, banco};
    case 18: return {filial, organ, banco, agencia};
    case 19: return {filial, organ, banco, local};
    case 20: return {filial, organ, local};
    default: return {};
  }
}

// Keeps the sort in step with the group levels. Option 10 gives
// "CODIGOEMPRESA;CODIGOESTAB;CODIGOBANCO;NUMEROAGENCIA".
std::string IndiceQuebra(int opcao) {
  std::string indice = "CODIGOEMPRESA";
  for (const auto& n : NiveisQuebra(opcao)) indice += ";" + n.Campo;
  return indice;
}

// Tells where a row's value comes from: 0 is the contract's net value, 1 the row's own ValorEvento
// and 2 the sum read by PegarValorRateio. Options with an accounting location level give 2, and
// those with the other company level but no location give 1. Option 15 has both levels and counts
// as 2. A new option in NiveisQuebra needs its place here as well, or it falls back to 0.
int FonteValor(int opcao) {
  switch (opcao) {
    case 5: case 6: case 7: case 12: case 13: case 14: return 1;
    case 4: case 11: case 15: case 19: case 20: return 2;
    default: return 0;
  }
}

// Keeps the first n dot-separated parts of a classification. "1.02.003" with n = 2 finds dots at
// positions 1 and 4 and returns "1.02". With n = 3 there is no third dot, so the whole text comes
// back. Zero or a negative n gives an empty text.
std::string CortarClassifOrgan(const std::string& classif, int n) {
  if (n <= 0) return {};
  size_t pos = 0;
  for (int k = 0; k < n; ++k) {
    // The first search starts at 0 because pos does not yet point at a dot; later ones start just
    // past the previous dot, or they would find the same one again.
    pos = classif.find('.', k == 0 ? 0 : pos + 1);
    if (pos == std::string::npos) return classif;
  }
  return classif.substr(0, pos);
}

}  // namespace krolORLiquidoCalculo

using namespace krolORLiquidoCalculo;

TkrolORLiquidoCalculo::~TkrolORLiquidoCalculo() { Kutildb::DestruirSQL(FCurOrganograma); }

// Applies the lookup filter once at set-up, so that it does not have to wait for the first
// parameter change.
void TkrolORLiquidoCalculo::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  FiltrarDissidioPorEmpresa();
}

void TkrolORLiquidoCalculo::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  if (krw::ConfiguracoesHost().EhCloud) return;
  if (AParam != nullptr && rtl::CompareText(AParam->NomeParam(), "pCodigoSindDissidio") == 0)
    FiltrarDissidioPorEmpresa();
}

void TkrolORLiquidoCalculo::FiltrarDissidioPorEmpresa() {
  auto& params = GetParams();
  auto* empresa = params.ParamUnCheck("pCodigoEmpresa");
  auto* dissidio = params.ParamUnCheck("pCodigoSindDissidio");
  if (empresa == nullptr || dissidio == nullptr) return;
  // Text that is not a single whole number, such as "1;2", becomes 0, and in that case no filter
  // is written.
  const int codigo = rtl::StrToIntDef(rtl::Trim(empresa->GetAsString()), 0);
  // The integer is written, never the panel's text: the condition reaches
  // the lookup's statement.
  if (codigo > 0) dissidio->FiltroParam = "CODIGOEMPRESA = " + std::to_string(codigo);
}

// Starts from the row's own unit and replaces the whole text when the unit cut to FNivelOrgan
// parts is found in FCurOrganograma. At level 2 a row in "1.02.003" is therefore headed by the
// code and description of "1.02". If the lookup finds nothing, the row's own text stands.
std::string TkrolORLiquidoCalculo::TextoOrganograma() {
  const std::string classif = FMap->ClassifOrgan->AsString();
  std::string texto = "Organograma: " + classif + " - " + FMap->DescrOrgan->AsString();
  const std::string corte = CortarClassifOrgan(rtl::TrimRight(classif), FNivelOrgan);
  if (FCurOrganograma && FCurOrganograma->FindKey({rtl::Variant(corte)}))
    texto = FCurOrganograma->FieldByName("ClassifOrgan").AsString() + " - " +
            FCurOrganograma->FieldByName("DescrOrgan").AsString();
  return texto;
}

// Registers the groups from the outermost to the innermost and sorts the dataset to match. It
// needs FMap, FQuebras, FQuebraPag, FOrdemRelat and FNivelOrgan to be set already.
void TkrolORLiquidoCalculo::MontarQuebras() {
  auto* ds = DataSetPrincipal();
  auto& m = *FMap;
  FQuebra = std::make_unique<Kquebra::TkQuebra>();
  FQuebra->OnCabecalhoQuebra = [this](const std::string& t) { DoCabecalhoQuebra(t); };
  FQuebra->OnTotalQuebra = [this](const std::string& t, bool p, const rtl::TkDoubleArray& tot, int n) {
    DoTotalQuebra(t, p, tot, n);
  };
  // The only totalizer, which is why DoTotalQuebra reads position 0. It is bound to the Valor
  // field, so the print loop has to post the row's value before it hands the row to the engine.
  FQuebra->AddTotalizador(m.Valor);
  FQuebra->AddQuebra("Registros para Empresa", m.CodigoEmpresa, nullptr, nullptr, 0, false);
  for (const auto& nivel : NiveisQuebra(FQuebras)) {
    if (nivel.Campo == "CODIGOBANCO") {
      FQuebra->AddQuebra(nivel.Titulo, m.CodigoBanco, [&m]() {
        std::string t = "Banco: ";
        // A bank code that is zero, blank or not numeric leaves the header as "Banco: " alone,
        // without a code or a name.
        if (rtl::StrToIntDef(rtl::Trim(m.CodigoBanco->AsString()), 0) > 0)
          t += m.CodigoBanco->AsString() + " - " + m.NomeBanco->AsString();
        return t;
      });
    } else if (nivel.Campo == "NUMEROAGENCIA") {
      FQuebra->AddQuebra(nivel.Titulo, m.NumeroAgencia, [&m]() {
        return "Agência: " + m.NumeroAgencia->AsString() + " - " + m.NomeAgencia->AsString();
      });
    } else if (nivel.Campo == "CODIGOLOCALCTB") {
      FQuebra->AddQuebra(nivel.Titulo, m.CodigoLocalCtb, [&m]() {
        return "Local Contábil: " + m.CodigoLocalCtb->AsString() + " - " + m.DescrLocalCTB->AsString();
      });
    } else if (nivel.Campo == "CODIGOOUTEMP") {
      FQuebra->AddQuebra(nivel.Titulo, m.CodigoOutEmp, [&m]() {
        return "Outra Empresa: " + m.CodigoOutEmp->AsString() + " - " + m.NomeOutEmp->AsString();
      });
    } else if (nivel.Campo == "CODIGOESTAB") {
      FQuebra->AddQuebra(nivel.Titulo, m.CodigoEstab, [&m]() {
        return "Filial: " + m.CodigoEstab->AsString() + " - " + m.NomeEstab->AsString();
      });
    } else {
      // This branch takes every Campo not matched above, not just CLASSIFORGAN. A new kind of
      // level needs its own branch before it, or its rows would be grouped by organisational unit.
      FQuebra->AddQuebra(nivel.Titulo, m.ClassifOrgan, [this]() { return TextoOrganograma(); }, nullptr,
                         FNivelOrgan, false);
    }
  }
  // The statement leaves the order to the dataset: the contract's code ends
  // every order (the name's ties as well), then the other company's.
  std::string indice = IndiceQuebra(FQuebras);
  // The name goes before the contract code, so employees with the same name still come out in a
  // fixed order. Option 8 sorted by name gives
  // "CODIGOEMPRESA;CODIGOESTAB;NOMEFUNC;CODIGOFUNCCONTR;CODIGOOUTEMP".
  if (FOrdemRelat == 1) indice += ";NOMEFUNC";
  indice += ";CODIGOFUNCCONTR;CODIGOOUTEMP";
  ds->SetIndexFieldNames(indice);
  switch (FQuebraPag) {
    case tqpEmpresa: FQuebra->SetFieldQuebraPagina(m.CodigoEmpresa); break;
    case tqpFilial: FQuebra->SetFieldQuebraPagina(m.CodigoEstab); break;
    case tqpOrganograma: FQuebra->SetFieldQuebraPagina(m.ClassifOrgan); break;
    case tqpBanco: FQuebra->SetFieldQuebraPagina(m.CodigoBanco); break;
    case tqpLocalCtb: FQuebra->SetFieldQuebraPagina(m.CodigoLocalCtb); break;
    case tqpEmpRateio: FQuebra->SetFieldQuebraPagina(m.CodigoOutEmp); break;
  }
}

void TkrolORLiquidoCalculo::DoCabecalhoQuebra(const std::string& texto) {
  RepParam("pCabecalho", texto);
  RepPrintSection(10);
}

void TkrolORLiquidoCalculo::DoTotalQuebra(const std::string& titulo, bool quebraPagina,
                                          const rtl::TkDoubleArray& totais, int) {
  // The lines the closing group printed (the engine counts the rows walked,
  // the skipped zero nets among them).
  const size_t nivel = static_cast<size_t>(FQuebra->NivelAtual());
  int linhas = 0;
  // The swap takes the closing level's count and sets it back to zero for the next group, leaving
  // the outer levels untouched. With company and branch levels, a branch of three lines prints 3
  // and restarts; after a second branch of two lines prints 2, the company prints 5.
  if (nivel < FLinhasNivel.size()) std::swap(linhas, FLinhasNivel[nivel]);
  RepParam("R1", titulo + " " + std::to_string(linhas));
  RepParam("pTValor", rtl::FormatFloat("#,##0.00", totais.empty() ? 0.0 : totais[0]));
  RepPrintSection(9);
  RepPrintSection(11);
  if (quebraPagina) Rep()->SetCSLIsPageEnd(true);
}

// Returns the number by which every value of the run is divided, or 1.0 when no currency is
// chosen, which leaves the values unchanged. At a rate of 5.00 a net value of 1000.00 prints as
// 200.00.
double TkrolORLiquidoCalculo::CarregarCotacao() {
  auto& params = GetParams();
  const int moeda = rtl::StrToIntDef(params.GetValues("pMoeda"), 0);
  if (moeda == 0) return 1.0;
  const int qual = rtl::StrToIntDef(params.GetValues("pDataCotacaoParam"), 0);
  // The date is read from the row the cursor stands on, so the caller moves to the first row
  // beforehand. Choices 0 and 1 take the start and end of the payroll period, and any other takes
  // the payment date.
  Db::TField* campo = qual == 0 ? FMap->DataInicialFolha : qual == 1 ? FMap->DataFinalFolha : FMap->DataPgto;
  return Krolsfuncoes_u::PegarCotacao(moeda, campo->AsDateTime(), params.Param("pDataCotacaoParam"));
}

// Decides whether the agreement's values are added to the period's own. With no agreement chosen
// it returns and leaves FValidouDissidio false, as ImprimirInterno set it. Otherwise it either
// returns with the flag true, after both integration checks have found rows, or throws. The flag
// selects the SQL statements of both value methods, so this has to run before the first row is
// valued.
void TkrolORLiquidoCalculo::ValidarDissidio() {
  auto& params = GetParams();
  auto& item = params.Param("pCodigoSindDissidio");
  const int dissidio = item.GetAsInteger();
  if (dissidio <= 0) return;
  FValidouDissidio = true;
  // A selection of several companies is no single company (0).
  const int empresa = rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoEmpresa")), 0);
  const int periodo = params.Param("pCodigoPerCalculo").GetAsInteger();
  const int agrupador = params.Param("pCodigoPerCalcAgrupador").GetAsInteger();
  // Every refusal goes through here: the flag is cleared before the throw, so a failed run does
  // not leave it set. Since this never returns, the code after a call to it can rely on the
  // condition having passed.
  auto recusar = [&](const std::string& mensagem) {
    FValidouDissidio = false;
    throw Kpqclass::EkParam(&item, mensagem);
  };
  if (periodo == agrupador)
    recusar(
        "Para gerar somente os valores da folha complementar informe o\r"
        "código do período de cálculo Tipo 7 no parâmetro \"Período de Cálculo\"\r"
        "e não informe código do dissídio.");
  const std::string sql = Krolsqlexportsal::TkrolSQLExportSal::PegarSqlDissidioPeriodoCalculoIntegrado();
  // The values are bound by position, in the order company, agreement, 7 and 5. Finding rows is
  // not enough, because the period still has to be checked against them below.
  auto cur = Kutildb::ExecutarSQL(sql, rtl::VarArrayOf({empresa, dissidio, 7, 5}), true, false, -1, "", nullptr, true);
  const char* const semIntegracao = "O Dissídio selecionado não possui integração com o período de cálculo informado.";
  if (!cur->Eof()) {
    if (periodo == 0) recusar(semIntegracao);
    // Integrated when one of the agreement's integrated periods falls in the
    // competence of the chosen period (not only its first one).
    Kutildb::DestruirSQL(cur);
    cur = Kutildb::ExecutarSQL(Krolsqlexportsal::TkrolSQLExportSal::PegarSqlMesmaCompetPeriodoCalculoIntegrado(),
                               rtl::VarArrayOf({empresa, dissidio, 7, 5, periodo}), true, false, -1, "", nullptr, true);
    if (cur->Eof()) recusar(semIntegracao);
    return;
  }
  FValidouDissidio = false;
  Kutildb::DestruirSQL(cur);
  // Runs the same statement with 3 in place of 5 only to choose the message. Whether rows are
  // found or not, the run is refused from here on.
  cur = Kutildb::ExecutarSQL(sql, rtl::VarArrayOf({empresa, dissidio, 7, 3}), true, false, -1, "", nullptr, true);
  if (!cur->Eof())
    recusar(
        "O Dissídio selecionado foi calculado para pagamento separado da Folha Mensal.\r"
        "Para gerar os valores da folha complementar informe o código\r"
        "do período de cálculo Tipo 7 no parâmetro Período de Cálculo.");
  recusar("Não foi encontrado integração do cálculo para o dissídio informado!.");
}

// Returns the net value of the contract in FParams, before currency conversion. The values of a
// whole company and period are read at once into FLiquidos, and later rows of the same pair are
// answered from memory. Positions 0, 1 and 2 are company, contract and period, as ImprimirInterno
// creates them.
double TkrolORLiquidoCalculo::PegarValorLiquido() {
  const int empresa = static_cast<int>(FParams[0].AsInteger());
  const int periodo = static_cast<int>(FParams[2].AsInteger());
  if (!FLiquidosLidos || empresa != FEmpresaLiquidos || periodo != FPeriodoLiquidos) {
    FLiquidos.clear();
    auto cur = FValidouDissidio
                   ? Kutildb::ExecutarSQL(kSqlLiquidoDissidio,
                                          rtl::VarArrayOf({empresa, periodo,
                                                           FParams.ParamByName("pCodigoPerCalcAgrupador").AsInteger(),
                                                           FParams.ParamByName("pCodigoSindDissidio").AsInteger()}))
                   : Kutildb::ExecutarSQL(kSqlLiquido, rtl::VarArrayOf({empresa, periodo}));
    // emplace ignores a contract that is already present, so the first row in the statement's
    // order wins. With rows of 1000.00 and 150.00 for one contract, the value stays 1000.00.
    for (cur->First(); !cur->Eof(); cur->Next())
      FLiquidos.emplace(cur->FieldByName("CODIGOFUNCCONTR").AsInteger(), cur->FieldByName("VALOREVENTO").AsFloat());
    // The pair is remembered even when the query returned nothing, so an empty period is not
    // queried again for each of its rows.
    FEmpresaLiquidos = empresa;
    FPeriodoLiquidos = periodo;
    FLiquidosLidos = true;
  }
  const auto it = FLiquidos.find(static_cast<int>(FParams[1].AsInteger()));
  // A contract without a net value row counts as zero, and the print loop then skips it unless
  // zero values were asked for.
  return it == FLiquidos.end() ? 0 : it->second;
}

// Sums the apportioned net value for the contract and accounting location in FParams, narrowed to
// one other company when its code is 1 or more. The amount is not converted here; the caller
// divides it by the rate.
double TkrolORLiquidoCalculo::PegarValorRateio() {
  const bool comOutEmp = FParams.ParamByName("pCodigoOutEmp").AsInteger() >= 1;
  const std::string sql = FValidouDissidio ? SqlRateioDissidio(comOutEmp) : SqlRateioBase(comOutEmp);
  // The flag is fixed during the loop, so the statement changes only when rows with and without
  // another company alternate. While it stays the same, the open cursor is just refreshed with the
  // new parameters.
  if (!curCalculorateio || sql != FSqlRateio) {
    curCalculorateio = Kutildb::ExecutarSQL(sql, FParams, true, true, -1, "", nullptr, true);
    FSqlRateio = sql;
  } else {
    Kutildb::RefreshSQL(curCalculorateio, FParams, true);
  }
  const Db::TField& valor = curCalculorateio->FieldByName("VALOREVENTO");
  // Null means that nothing was apportioned, and the contract's full net value is used instead. A
  // sum that really is zero is not null and is returned as zero.
  if (curCalculorateio->Eof() || valor.IsNull()) return PegarValorLiquido();
  return valor.AsFloat();
}

// Fills each row's accounting location with the one in force for the contract at the period's end
// date. Both tables are read once for the selected companies and searched in memory, which avoids
// a query per row. With no company selected they are read whole.
void TkrolORLiquidoCalculo::PreencherLocaisCtb() {
  const std::string empresas = rtl::Trim(RepParam("pCodigoEmpresa"));
  const auto ler = [&](const std::string& colunas, const char* tabela) {
    std::string sql = "SELECT " + colunas + " FROM " + tabela;
    if (!empresas.empty()) sql += " WHERE " + Kutilinclusao::FilterInterval("CODIGOEMPRESA", empresas, 1);
    return Kutildb::ExecutarSQL(sql, nullptr, true, true, -1, "", nullptr, true);
  };
  auto opcoes = ler("CODIGOEMPRESA, CODIGOFUNCCONTR, DATAOPCAO, CODIGOLOCALCTB", "FUNCLOCALCTB");
  auto locais = ler("CODIGOEMPRESA, CODIGOLOCALCTB, DESCRLOCALCTB", "LOCALCTB");
  const Kcontratoemvigor::TLinhasEmVigor emVigor(*opcoes, "CODIGOEMPRESA;CODIGOFUNCCONTR", "DATAOPCAO");
  const Kcontratoemvigor::TLinhasPorCodigo porCodigo(*locais, "CODIGOEMPRESA;CODIGOLOCALCTB");
  // The lookups return row numbers, so the cells are taken straight from these columns by row
  // instead of moving the cursors.
  const auto& codigo = opcoes->Dados()->Colunas[static_cast<size_t>(opcoes->FieldByName("CODIGOLOCALCTB").Index())];
  const auto& descr = locais->Dados()->Colunas[static_cast<size_t>(locais->FieldByName("DESCRLOCALCTB").Index())];
  auto* ds = DataSetPrincipal();
  auto& m = *FMap;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    const int64_t empresa = m.CodigoEmpresa->AsInteger();
    const int64_t opcao = emVigor.EmVigor(empresa, m.CodigoFuncContr->AsInteger(), m.DataFinalPeriodo->AsDateTime().Val);
    // A negative number means that no location was in force on that date, and the row keeps the
    // values it came with.
    if (opcao < 0) continue;
    const int64_t local = porCodigo.Linha(empresa, codigo, opcao);
    ds->Edit();
    m.CodigoLocalCtb->SetValue(Db::ValorCelula(codigo, static_cast<uint32_t>(opcao)));
    // A location code without a matching description still gets its code; only the description is
    // left as it was.
    if (local >= 0) m.DescrLocalCTB->SetValue(Db::ValorCelula(descr, static_cast<uint32_t>(local)));
    ds->Post();
  }
  ds->First();
}

void TkrolORLiquidoCalculo::ImprimirInterno() {
  auto& params = GetParams();
  Rep()->MsgConfigurar("Mensagem");
  FValidouDissidio = false;
  Db::TkClientDataSet* ds = DataSetPrincipal();
  ds->First();
  // A list such as "1;2" does not parse as one number and gives 0, the same as an empty selection,
  // so the period filter is applied only for a single company.
  if (rtl::StrToIntDef(RepParam("pCodigoEmpresa"), 0) == 0) {
    ds->SetFiltered(false);
    ds->SetFilter("");
  } else {
    ds->SetFilter(Krolsfuncoes_u::FiltroPeriodoCalculo(RepParam("pCodigoPerCalculo")));
    ds->SetFiltered(true);
  }
  ds->First();
  if (ds->Eof()) return;

  // Runs on every exit from here on, including the exception ValidarDissidio throws to refuse an
  // agreement. Emptying FParams is needed because the loop creates the parameters anew in each run
  // and addresses them by position; leftovers would shift those positions. Clearing FLiquidosLidos
  // makes the next run read the net values again.
  struct TLiberar {
    TkrolORLiquidoCalculo& r;
    ~TLiberar() {
      r.FParams.Clear();
      r.FQuebra.reset();
      r.FLiquidos.clear();
      r.FLiquidosLidos = false;
      Kutildb::DestruirSQL(r.curCalculorateio);
      Kutildb::DestruirSQL(r.FCurOrganograma);
    }
  } liberar{*this};

  const int total = ds->RecordCount();
  FNivelOrgan = rtl::StrToIntDef(params.GetValues("pNivelOrg"), 0);
  FQuebras = params.Param("pQuebra").GetAsInteger();
  FQuebraPag = static_cast<TQuebraPag>(params.Param("pQuebraPagina").GetAsInteger());
  FOrdemRelat = params.Param("poStep_1").GetAsInteger();
  const int liquidoTodos = params.Param("pLiquido").GetAsInteger();

  std::string filtro;
  const std::string empresas = rtl::Trim(RepParam("pCodigoEmpresa"));
  const std::string estabs = rtl::Trim(RepParam("pCodigoEstab"));
  if (!empresas.empty()) filtro = Kutilinclusao::FilterInterval("O.CodigoEmpresa", empresas, 1);
  if (!estabs.empty())
    filtro += (filtro.empty() ? "" : " AND ") + Kutilinclusao::FilterInterval("O.CodigoEstab", estabs, 1);
  // Read once for the headers, limited to the selected companies and branches. Column 1 is
  // ClassifOrgan, the code TextoOrganograma searches for.
  FCurOrganograma = Kutildb::ExecutarSQL(
      "select O.ClassifOrgan, O.DescrOrgan from Organograma O " + (filtro.empty() ? "" : "where " + filtro) +
          " order by 1",
      nullptr, true, true, -1, "", nullptr, true);
  FCurOrganograma->First();

  FMap = &ds->PegarMapeamento<TkMapLiquidoCalculo>();
  // Has to come before MontarQuebras, whose index may sort by CODIGOLOCALCTB: the order must be
  // built on the codes filled in here. A page break by location needs them too, even when the
  // value itself does not.
  if (FonteValor(FQuebras) == 2 || FQuebraPag == tqpLocalCtb) PreencherLocaisCtb();
  MontarQuebras();
  // One counter per level, so the levels must already have been registered by MontarQuebras.
  FLinhasNivel.assign(static_cast<size_t>(FQuebra->TotalQuebras()), 0);
  ds->First();
  FValorCotac = CarregarCotacao();
  ValidarDissidio();

  ds->First();
  int linha = 0;
  bool primeira = true;
  const int fonte = FonteValor(FQuebras);
  while (!ds->Eof()) {
    auto& m = *FMap;
    // The parameters are created once, and their order is fixed: the lines below and
    // PegarValorLiquido address the first five by number. New ones belong at the end.
    if (primeira) {
      FParams.CreateParam(rtl::ftInteger, "pCodigoEmpresa");
      FParams.CreateParam(rtl::ftInteger, "pCodigoFuncContr");
      FParams.CreateParam(rtl::ftInteger, "pCodigoPerCalculo");
      FParams.CreateParam(rtl::ftInteger, "pCodigoLocalCtb");
      FParams.CreateParam(rtl::ftInteger, "pCodigoOutEmp");
      FParams.CreateParam(rtl::ftInteger, "pCodigoEventoLiquido").SetAsInteger(kEventoLiquido);
      FParams.CreateParam(rtl::ftString, "pDadosBancarios").SetAsString("");
      FParams.CreateParam(rtl::ftInteger, "pCodigoPerCalcAgrupador")
          .SetAsInteger(params.Param("pCodigoPerCalcAgrupador").GetAsInteger());
      FParams.CreateParam(rtl::ftInteger, "pCodigoSindDissidio")
          .SetAsInteger(params.Param("pCodigoSindDissidio").GetAsInteger());
      primeira = false;
    }
    FParams[0].SetAsInteger(m.CodigoEmpresa->AsInteger());
    FParams[1].SetAsInteger(m.CodigoFuncContr->AsInteger());
    FParams[2].SetAsInteger(m.CodigoPerCalculo->AsInteger());
    // When LocalCtbRateio is 1, the location to sum by is the one of the row's other company;
    // otherwise it is the row's own, possibly filled in by PreencherLocaisCtb.
    FParams[3].SetAsInteger(m.LocalCtbRateio->AsInteger() == 1 ? m.CodigoLocalCtbOutEmp->AsInteger()
                                                               : m.CodigoLocalCtb->AsInteger());
    FParams[4].SetAsInteger(m.CodigoOutEmp->AsInteger());

    const double liquido = PegarValorLiquido() / FValorCotac;
    RepParam("pDadosBancarios", FDadosBancarios.Texto(static_cast<int>(FParams[0].AsInteger()),
                                                      static_cast<int>(FParams[1].AsInteger())));
    // The value is posted before IniciarBloco because the engine totals the Valor field, not a
    // variable. Neither column written here is part of the index, so posting does not change the
    // order being walked.
    ds->Edit();
    if (FValidouDissidio) m.DescrTipoCalc->SetAsString(m.DescrTipoCalc->AsString() + " e 7 - Folha Complementar");
    double valor = liquido;
    if (fonte == 1) valor = m.ValorEvento->AsFloat() / FValorCotac;
    // The apportioned value falls back to the net value, already converted.
    if (fonte == 2) valor = PegarValorRateio() / FValorCotac;
    m.Valor->SetAsFloat(valor);
    ds->Post();

    FQuebra->IniciarBloco();
    // A row with a zero value prints only when pLiquido is 1, but it still passes through the
    // engine. The printed order number counts printed lines: values of 100.00, 0 and 50.00 are
    // numbered 1 and 2 without a gap.
    if (liquidoTodos == 1 || m.Valor->AsFloat() != 0) {
      RepParam("pValor", Krolsfuncoes_u::kFormatStr(kMascara, rtl::Variant(m.Valor->AsFloat())));
      ++linha;
      RepParam("pOrdem", std::to_string(linha));
      RepPrintSection(8);
      // One printed line belongs to every open group at once, so each level's counter goes up;
      // DoTotalQuebra resets them one level at a time.
      for (int& n : FLinhasNivel) ++n;
    }
    FQuebra->FinalizarBloco();
    ds->Next();
    RepShowProgress(ds->RecNo(), total);
  }
}
