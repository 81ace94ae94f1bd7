/*
 * Prints the FGTS summary of one company and competence by walking a result set of debits ordered
 * by guide kind. ImprimirInterno reads the parameters, opens the debits and stops if there are
 * none; otherwise it prints the subtitle, the calculation periods and then the summary. The walk
 * fills the report parameters R0 to R5 and prints section 42 for each line, while three running
 * sums gather the amounts of the current guide. ImprimirTotal prints those sums with a worker
 * count from a separate statement and sets them back to zero, so it must run before the next guide
 * adds to them.
 */
#include "krolORResumoFGTSDigital.h"

#include <map>

#include "ImprimirSubTitulo.h"
#include "payroll/Krolcalculopatronal.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

namespace krolORResumoFGTSDigital {

namespace {

// The mask has the comma for thousands and the dot for decimals, but the output uses the
// separators of the locale, as in 1.090,00.
constexpr const char* kMascara = "#,##0.00";
// Amounts of this modality go to the indemnity column and its own sum, apart from the other FGTS
// amounts.
constexpr int kModalidadeIndenizacao = 99;

// Summary kinds (ORDENACAO).
constexpr int kGuiaRescisoria = 1;
constexpr int kGuiaMensal = 2;
constexpr int kEmprestimo = 3;
// Marks the row that ends the walk; it has no amount to print.
constexpr int kFim = 4;

// The periods whose charges fall in the competence, with the agreement
// periods (kind 7) whose differences (a kind-5 period of the same agreement)
// were charged in it. The company's periods are found first; whether one has
// charges of the competence is a look-up by the assessment's index.
constexpr const char* kSQLPeriodos =
    "SELECT PC.CODIGOPERCALCULO, TC.DESCRTIPOCALC FROM PERIODOCALCULO PC "
    "JOIN TIPOCALCULO TC ON TC.CODIGOTIPOCALC = PC.CODIGOTIPOCALC "
    "WHERE PC.CODIGOEMPRESA = :CODIGOEMPRESA AND PC.CODIGOTIPOCALC <> 5 AND EXISTS ("
    "SELECT 1 FROM CALCULOENCARGOS CE WHERE CE.CODIGOEMPRESA = PC.CODIGOEMPRESA "
    "AND CE.COMPETPERAPUR = :COMPETPERAPUR AND CE.CODIGOPERCALCULO = PC.CODIGOPERCALCULO) "
    "UNION "
    "SELECT PC.CODIGOPERCALCULO, TC.DESCRTIPOCALC FROM PERIODOCALCULO PC "
    "JOIN TIPOCALCULO TC ON TC.CODIGOTIPOCALC = PC.CODIGOTIPOCALC "
    "WHERE PC.CODIGOEMPRESA = :CODIGOEMPRESA AND PC.CODIGOTIPOCALC = 7 AND EXISTS ("
    "SELECT 1 FROM PERIODOCALCULO P5 WHERE P5.CODIGOEMPRESA = PC.CODIGOEMPRESA AND P5.CODIGOTIPOCALC = 5 "
    "AND P5.CODIGOSINDDISSIDIOEMP = PC.CODIGOSINDDISSIDIOEMP AND EXISTS ("
    "SELECT 1 FROM CALCULOENCARGOS CE5 WHERE CE5.CODIGOEMPRESA = P5.CODIGOEMPRESA "
    "AND CE5.COMPETPERAPUR = :COMPETPERAPUR AND CE5.CODIGOPERCALCULO = P5.CODIGOPERCALCULO)) "
    "ORDER BY 1";

std::string Valor(double v) { return rtl::FormatFloat(kMascara, v); }

}  // namespace

std::string CaptionModalidade(int modalidade) {
  // Built on the first call and kept for later ones. The lookup uses find, so an unlisted code
  // such as 10 or 19 gives an empty text and adds nothing to the map.
  static const std::map<int, std::string> kCaptions = {
      {11, "11 - FGTS mensal"},
      {12, "12 - FGTS 13° salário"},
      {13, "13 - FGTS (per. anterior) mensal"},
      {14, "14 - FGTS (per. anterior) 13º salário"},
      {15, "15 - FGTS mensal - Aprendiz/Verde e Amarelo"},
      {16, "16 - FGTS 13° salário - Aprendiz/Verde e Amarelo"},
      {17, "17 - FGTS (per. anterior) mensal - Aprendiz/Verde e Amarelo"},
      {18, "18 - FGTS (per. anterior) 13º salário - Aprendiz/Verde e Amarelo"},
      {21, "21 - FGTS mês da rescisão"},
      {22, "22 - FGTS 13° salário rescisório"},
      {23, "23 - FGTS aviso prévio indenizado"},
      {24, "24 - FGTS (per. anterior) mês da rescisão"},
      {25, "25 - FGTS (per. anterior) 13º salário rescisório"},
      {26, "26 - FGTS (per. anterior) aviso prévio indenizado"},
      {27, "27 - FGTS mês da rescisão - Aprendiz/Verde e Amarelo"},
      {28, "28 - FGTS 13° salário rescisório - Aprendiz/Verde e Amarelo"},
      {29, "29 - FGTS A.P.I. - Aprendiz/Verde e Amarelo"},
      {30, "30 - FGTS (per. anterior) mês da rescisão - Aprendiz/Verde e Amarelo"},
      {31, "31 - FGTS (per. anterior) 13° sal. rescisório - Aprendiz/Verde e Amarelo"},
      {32, "32 - FGTS (período anterior) A.P.I. - Aprendiz/Verde e Amarelo"},
      {99, "99 - FGTS indenização compensatória"},
  };
  const auto it = kCaptions.find(modalidade);
  return it == kCaptions.end() ? std::string() : it->second;
}

// Counts distinct contracts, so a worker with several debits counts once. The base condition takes
// the competence and the month before, but from that earlier month only rows with TIPOFGTS 7. For
// March 2030, a February row with TIPOFGTS 6 is left out.
std::string SQLQtdTrabalhadores(int tipo) {
  std::string sql =
      " SELECT COUNT(DISTINCT CODIGOFUNCCONTR) AS QTD_FUNCIONARIOS    FROM DEBITOFGTSFUNC DF   WHERE "
      "DF.CODIGOEMPRESA = :PCODIGOEMPRESA     AND DATALCTOCTR BETWEEN :PCOMPETANTERIOR AND :PCOMPET     AND NOT "
      "(DATALCTOCTR = :PCOMPETANTERIOR AND TIPOFGTS <> 7) ";
  switch (tipo) {
    case kGuiaRescisoria:
      // Modalities 21 to 32 and 99 count only in the competence itself, while 11 to 18 also count
      // in the month before, which the base condition lets through for TIPOFGTS 7.
      sql +=
          " AND ((TIPOFGTS = 7 AND MODALIDADEARQUIVO IN (21,22,23,24,25,26,27,28,29,30,31,32,99) AND DATALCTOCTR = "
          ":PCOMPET)   OR  (TIPOFGTS = 7 AND MODALIDADEARQUIVO in (11,12,13,14,15,16,17,18)))";
      break;
    case kGuiaMensal:
      // Modality 10 is the loan, counted on its own line, so it is kept out of the monthly guide's
      // workers.
      sql += " AND TIPOFGTS = 6 AND DATALCTOCTR = :PCOMPET AND MODALIDADEARQUIVO <> 10";
      break;
    case kEmprestimo:
      // Loans count from both guides, and a worker with a loan in each still counts once.
      sql += " AND TIPOFGTS IN (6, 7) AND DATALCTOCTR = :PCOMPET AND MODALIDADEARQUIVO = 10";
      break;
    default:
      break;
  }
  return sql;
}

int TkrolORResumoFGTSDigital::QtdTrabalhadores(int tipo) {
  // The values follow the order in which the markers first appear in the statement: company,
  // previous month, competence. Each name takes one value however often it is repeated.
  auto cur = Kutildb::ExecutarSQL(SQLQtdTrabalhadores(tipo),
                                  rtl::VarArrayOf({FCodigoEmpresa, rtl::IncMonth(FCompet, -1), FCompet}), true,
                                  false, -1, "", nullptr, true);
  const int qtd = cur->IsEmpty() ? 0 : cur->FieldByName("QTD_FUNCIONARIOS").AsInteger();
  Kutildb::DestruirSQL(cur);
  return qtd;
}

void TkrolORResumoFGTSDigital::Secao11SeCouber() { RelacaoCalculoComum::ImprimirSecao11SeCouber(*Rep()); }

// The parameters keep their values from one printed line to the next, so a line that sets only
// some of them would otherwise show leftovers of the line before.
void TkrolORResumoFGTSDigital::LimparVariaveis() {
  for (int i = 0; i <= 5; ++i) RepParam("R" + std::to_string(i), "");
}

void TkrolORResumoFGTSDigital::ImprimirInterno() {
  auto& params = GetParams();
  FCodigoEmpresa = params.Param("pCodigoEmpresa").GetAsInteger();
  FCodigoPerCalculo = params.Param("pCodigoPerCalculo").GetAsInteger();
  FCompet = params.Param("pCompet").GetAsDate();
  // A definition without this parameter leaves the label as it was designed. When the parameter
  // exists, an empty or non-numeric value counts as 1 and shows the label.
  if (params.ParamUnCheck("pExibirUsuario") != nullptr) {
    if (auto* etiqueta = Rep()->LabelByName("etiUsuarioLogado")) {
      etiqueta->Visible = rtl::StrToIntDef(RepParam("pExibirUsuario"), 1) == 1;
    }
  }
  // Releases both result sets on every way out of the method, including the early return below and
  // an exception.
  struct Liberar {
    TkrolORResumoFGTSDigital* r;
    ~Liberar() {
      Kutildb::DestruirSQL(r->FCurResumoDebitoFGTS);
      Kutildb::DestruirSQL(r->FCurPeriodoCalculoEncargos);
    }
  } liberar{this};
  // Here the competence comes first and the company second, unlike in the other two statements of
  // this report.
  FCurResumoDebitoFGTS = Kutildb::ExecutarSQL(
      Krolcalculopatronal::TkrolSQLCalculoPatronaleSocial::GetSQLResumoFGTSDigital(),
      rtl::VarArrayOf({FCompet, FCodigoEmpresa, rtl::IncMonth(FCompet, -1)}), true, false, -1, "", nullptr, true);
  // Without debits nothing is printed, not even the subtitle or the periods.
  if (FCurResumoDebitoFGTS->IsEmpty()) return;
  RelacaoCalculoComum::ImprimirSubTitulo(*Rep(), "Resumo FGTS Digital", false);
  ImprimirPeriodos();
  ImprimirResumo();
}

// Prints section 39 once as the heading, even when no period is found, and section 40 for each
// period. The UNION in the statement drops duplicates, so an agreement period that qualifies both
// ways is listed once.
void TkrolORResumoFGTSDigital::ImprimirPeriodos() {
  FCurPeriodoCalculoEncargos = Kutildb::ExecutarSQL(kSQLPeriodos, rtl::VarArrayOf({FCodigoEmpresa, FCompet}), true,
                                                    false, -1, "", nullptr, true);
  auto& cur = *FCurPeriodoCalculoEncargos;
  RepPrintSection(39);
  for (cur.First(); !cur.Eof(); cur.Next()) {
    RepParam("R0", cur.FieldByName("CODIGOPERCALCULO").AsString());
    RepParam("R1", cur.FieldByName("DESCRTIPOCALC").AsString());
    RepPrintSection(40);
  }
  if (Rep()->CSLCanPrintSection(10)) RepPrintSection(10);
}

// Must run before ImprimirTotal of the monthly guide, which adds FEmprestimo to its total.
// Clearing first removes the amounts of the last modality line.
void TkrolORResumoFGTSDigital::ImprimirEmprestimo(double valor) {
  Secao11SeCouber();
  LimparVariaveis();
  RepParam("R0", "Empréstimo Crédito do Trabalhador");
  RepParam("R1", std::to_string(QtdTrabalhadores(kEmprestimo)));
  RepParam("R4", Valor(valor));
  FEmprestimo = valor;
  RepPrintSection(42);
}

void TkrolORResumoFGTSDigital::ImprimirTotal(int tipo) {
  // Kind 0 (no row seen yet) and the loan kind have no total of their own, so callers may pass the
  // current kind unchecked.
  if (tipo != kGuiaRescisoria && tipo != kGuiaMensal) return;
  Secao11SeCouber();
  RepParam("R0", tipo == kGuiaRescisoria ? "Total FGTS Rescisório" : "Total FGTS Mensal");
  RepParam("R1", std::to_string(QtdTrabalhadores(tipo)));
  if (tipo == kGuiaMensal) {
    RepParam("R2", "");
    RepParam("R3", "");
  } else {
    RepParam("R2", Valor(FSomaValor));
    RepParam("R3", Valor(FSomaIndenizacao));
  }
  // For example, a monthly guide with 550 in debits and a loan of 30 gives 580; a termination
  // guide with 130 and an indemnity of 40 gives 170.
  RepParam("R4", Valor(FSomaValor + FSomaIndenizacao + FEmprestimo));
  RepPrintSection(42);
  Secao11SeCouber();
  FSomaValor = FSomaIndenizacao = FEmprestimo = 0;
  LimparVariaveis();
}

// The walk by kind. A kind-3 row (the payroll loans) is printed as the loan
// line when it follows the monthly guide, inside that guide's total, and is
// otherwise passed over; the end row (kind 4) stops the walk.
void TkrolORResumoFGTSDigital::ImprimirResumo() {
  FSomaValor = FSomaIndenizacao = FEmprestimo = 0;
  LimparVariaveis();
  // 0 means that no group is open yet.
  int tipoAtual = 0;
  auto& cur = *FCurResumoDebitoFGTS;
  for (cur.First(); !cur.Eof(); cur.Next()) {
    const int tipo = cur.FieldByName("ORDENACAO").AsInteger();
    if (tipo == kFim) break;
    const double valor = cur.FieldByName("VALORDEVIDO").AsFloat();
    if (tipo != tipoAtual) {
      // The column captions go out with the title line of the first group only; for a later group
      // ImprimirTotal has already cleared them.
      if (tipoAtual == 0) {
        RepParam("R1", "Qtd. Trabalhadores");
        RepParam("R2", "FGTS Rescisório");
        RepParam("R3", "Inden. Compensatória");
        RepParam("R4", "Total");
        RepParam("R5", "Check");
      } else {
        // The loan line comes before the total so that its amount is included. After a termination
        // guide the loan is skipped and only the total is printed.
        if (tipoAtual == kGuiaMensal && tipo == kEmprestimo) ImprimirEmprestimo(valor);
        ImprimirTotal(tipoAtual);
      }
      tipoAtual = tipo;
      // The loan has become the current kind, so neither the next change of kind nor the end of
      // the walk prints another total.
      if (tipo == kEmprestimo) continue;
      RepParam("R0", tipo == kGuiaRescisoria ? "Tipo de Valor - Recolhimento em guia rescisória"
                                             : "Tipo de Valor - Recolhimento em guia mensal");
      RepPrintSection(42);
    } else if (tipo == kEmprestimo) {
      continue;
    }
    const int modalidade = cur.FieldByName("MODALIDADEARQUIVO").AsInteger();
    RepParam("R0", CaptionModalidade(modalidade));
    RepParam("R1", "");
    // Checked before the kind, so the indemnity goes to its own column and sum whichever guide
    // holds it.
    if (modalidade == kModalidadeIndenizacao) {
      RepParam("R2", Valor(0));
      RepParam("R3", Valor(valor));
      RepParam("R4", Valor(valor));
      FSomaIndenizacao += valor;
    } else if (tipo == kGuiaMensal) {
      RepParam("R2", "");
      RepParam("R3", "");
      RepParam("R4", Valor(valor));
      FSomaValor += valor;
    } else {
      RepParam("R2", Valor(valor));
      RepParam("R3", Valor(0));
      RepParam("R4", Valor(valor));
      FSomaValor += valor;
    }
    RepParam("R5", " ");
    RepPrintSection(42);
  }
  // No change of kind follows the last group, so its total is printed here.
  ImprimirTotal(tipoAtual);
}

}  // namespace krolORResumoFGTSDigital
