// The summaries under every total: totals line and tax bases (employee and
// group), the contract summary, the payments to self-employed workers and
// other companies, INSS, GPS, FGTS, IRRF, PIS, union taxes, and the
// breakdowns by contract type and by situation. Cells are rule texts the
// provider evaluates (see krolORRelacaoCalculoRegras.cpp).
//
// Decisions:
// - The display property reset before each title of "etiTituloEsquerda" is
//   "WordWrap".
// - The GPS dataset of the provider is ranged on the node being totalled;
//   the company total and the per-unit summary lift that range for their run
//   and put it back on the node afterwards.
// - The INSS summary of a total adds up the same GPS as the total's GPS
//   summary, each part rounded per GPS (the company's: every row), so both
//   print one balance; a total without GPS rows of its own (a group above
//   the deepest groups) rounds its parts once.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "krolORRelacaoCalculo.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

// ImprimirResumoINSS compares captions made here with the text "0,00", so a change to this mask
// also changes when that summary is skipped.
std::string Dinheiro(double v) { return rtl::FormatFloat("#,##0.00", v); }

// Saves the provider's summary switch, sets it, and puts it back on leaving.
struct TModoResumo {
  Kroldplistarroltotal::TkrolDPListarRolTotal& adm;
  bool antes;
  // The old value is kept rather than assumed false because these guards nest:
  // ImprimirResumoContrato holds one while ImprimirBasesImpostosQuebra opens another, and the
  // inner one must hand back true for the lines still to come.
  explicit TModoResumo(Kroldplistarroltotal::TkrolDPListarRolTotal& a) : adm(a), antes(a.ModoResumo) {
    adm.ModoResumo = true;
  }
  // Runs on the early returns too, so a summary that finds nothing to print still leaves the
  // switch as it was.
  ~TModoResumo() { adm.ModoResumo = antes; }
};

// Puts the GPS dataset back on the node being totalled (its index and range)
// after a summary that walked it, lifted or not.
struct TRestaurarGPS {
  Kutildb::TkClientDataSet& gps;
  std::string indice;
  int no;
  // Build this before touching the index or the range: the index names are read here, and the node
  // is copied so that later moves in the tree do not change where the range goes back to.
  TRestaurarGPS(Kutildb::TkClientDataSet& g, int n) : gps(g), indice(g.GetIndexFieldNames()), no(n) {}
  // The order matters, because a range applies to the index in force: the old range goes first,
  // then the index comes back, then the one-value range on the node. The saved index must
  // therefore begin with the node's field. The dataset ends on the first row of the node, whatever
  // row it was on before.
  ~TRestaurarGPS() {
    gps.CancelRange();
    gps.SetIndexFieldNames(indice);
    gps.SetRange({no}, {no});
    gps.First();
  }
};

// Gives the IDQuebra of the tree's current row, or 0 when the tree has no rows, so that callers
// still have a value to set a range with.
int NoDaArvore(Kroldplistarroltotal::TkrolDPListarRolTotal& adm) {
  auto& arvore = adm.CdsQuebra();
  return arvore.IsEmpty() ? 0 : arvore.FieldByName("IDQuebra").AsInteger();
}

}  // namespace

// The rule is evaluated anew on each call, under the provider's switches and dataset positions of
// that moment. Callers rely on this: they set ModoResumo or PorGPS, or move the GPS dataset, and
// ask for the same rule again.
double TkrolORRelacaoCalculo::ValorRegra(const std::string& regra) { return ADM->ProcessarRegra(regra).Valor; }
std::string TkrolORRelacaoCalculo::TextoRegra(const std::string& regra) { return ADM->ProcessarRegra(regra).Texto; }

// Ends the page when the given sections, each paired with a number of lines, do not fit in what is
// left of it, and tells whether it did so. It has to be called before the first of those sections
// is printed. Without FAjustarPagina it neither measures nor breaks.
bool TkrolORRelacaoCalculo::ManterJunto(const std::vector<Krwclass::TSecaoLinhas>& pares) {
  if (!FAjustarPagina) return false;
  const bool cabe = Rep()->CSLCanPrintSection(pares);
  if (!cabe) RepEndOfPage(true);
  return !cabe;
}

// One label serves several titles ("Totais", "Base Impostos"), so callers reset it before setting
// each caption.
void TkrolORRelacaoCalculo::ResetarTituloEsquerda() { RepObjProperty("etiTituloEsquerda", "WordWrap", false); }

// ---- totals line and tax bases

namespace {

// One printed line of the tax-base table. Apart from the two titles, the texts are rules for the
// provider, and an empty text leaves its cell blank.
struct TLinhaBase {
  const char* titulo;
  const char* normal;
  bool normalNeg;  // negative value prints "0,00"
  // When set, the cell takes the rule's number through Dinheiro and cuts negatives to zero by
  // itself, so normalNeg is not consulted.
  bool normalPropria;  // formatted by the register
  const char* decimo;
  bool decimoNeg;
  const char* ferias;
  bool feriasNeg;
  const char* lucro;
  // Printed as it stands; unlike its neighbours this is a caption and not a rule.
  const char* impostoTitulo;
  const char* baseFgtsPis;
  const char* valorFgtsPis;
};

// The cells of a tax-base line (section 16).
constexpr const char* kObjetosBase[8] = {"etiBsTitulo", "etiBsNormal",        "etiBs13",       "etiBsFerias",
                                         "etiBsLucro",  "etiBsImpostoTitulo", "etiBsFGTS_PIS", "etiValorFGTS_PIS"};

// The INSS line takes rol(110) off its normal base because that amount has a column of its own
// under "Férias": with rol(108) at 3000 and rol(110) at 1000 it prints 2000 and 1000, not 3000 and
// 1000. The last line has only a normal base.
const TLinhaBase kBasesFuncionario[] = {
    {"IRRF", "rol(104)+rol(1042)-rol(1041)", true, false, "rol(105)-rol(1051)", true, "rol(106)-rol(1061)", true,
     "rol(107)", "FGTS GFIP", "rol(111)+rol(128)", "rol(112)+rol(129)"},
    {"INSS", "rol(108)-rol(110)", false, true, "rol(109)", false, "rol(110)", false, "", "FGTS GRRF",
     "rol(113)+rol(130)", "rol(114)+rol(131)"},
    {"INSS Empresa", "rol(117)", false, false, "rol(119)", false, "rol(118)", false, "", "PIS", "rol(115)",
     "rol(116)"},
    {"Base Dif. Teto V.A.", "rol(506)", false, false, "", false, "", false, "", "", "", ""},
};

// Same layout as kBasesFuncionario with the rules for a total. Only the normal IRRF cell is cut at
// zero here, and the normal INSS base is rol(158) as it comes, with nothing taken off.
const TLinhaBase kBasesQuebra[] = {
    {"IRRF", "rol(154)+rol(1542)-rol(1541)", true, false, "rol(155)", false, "rol(156)", false, "rol(157)",
     "FGTS GFIP", "rol(161)+rol(185)", "rol(162)+rol(186)"},
    {"INSS", "rol(158)", false, false, "rol(159)", false, "rol(160)", false, "", "FGTS GRRF", "rol(163)+rol(187)",
     "rol(164)+rol(188)"},
    {"INSS Empresa", "rol(167)", false, false, "rol(169)", false, "rol(168)", false, "", "PIS", "rol(165)",
     "rol(166)"},
    {"Base Dif. Teto V.A.", "rol(507)", false, false, "", false, "", false, "", "", "", ""},
};

}  // namespace

// The column titles go through the same cells and the same section 16 as the values, so this has
// to print before ImprimirLinhasBase overwrites the captions.
void TkrolORRelacaoCalculo::ImprimirCabecalhoBasesImpostos() {
  RepObjCaption("etiBsTitulo", "");
  RepObjCaption("etiBsNormal", "Normal");
  RepObjCaption("etiBs13", "13º");
  RepObjCaption("etiBsFerias", "Férias");
  RepObjCaption("etiBsLucro", "Lucro");
  RepObjCaption("etiBsImpostoTitulo", "");
  RepObjCaption("etiBsFGTS_PIS", "Base");
  RepObjCaption("etiValorFGTS_PIS", "Valor");
  RepPrintSection(16);
}

namespace {
// Fills and prints section 16 once per table line. All eight cells are written on every pass,
// blank ones included, because the objects keep their captions between lines and the previous
// line's value would otherwise show again. Slot k of FRetidos.Bases belongs to name k of
// kObjetosBase, so both must keep the same order.
template <typename Self>
void ImprimirLinhasBase(Self& self, const TLinhaBase* linhas, size_t n) {
  // Returns the provider's own text, except that a negative value in a cell marked neg becomes
  // "0,00": -12.50 prints as zero, while 12.50 keeps its text. An empty rule never reaches the
  // provider.
  auto celula = [&](const char* regra, bool neg) -> std::string {
    if (*regra == '\0') return {};
    const auto r = self.ADM->ProcessarRegra(regra);
    return neg && r.Valor < 0 ? std::string("0,00") : r.Texto;
  };
  // The cells of the line, in the order of kObjetosBase.
  auto objeto = [&](int k) -> Krwclass::TkpqObjeto& { return self.Retido(self.FRetidos.Bases[k], kObjetosBase[k]); };
  for (size_t i = 0; i < n; ++i) {
    const TLinhaBase& l = linhas[i];
    objeto(0).SetCaption(l.titulo);
    if (l.normalPropria) {
      // Works from the number and not from the provider's text, so the format of this cell is
      // decided here.
      const double v = self.ADM->ProcessarRegra(l.normal).Valor;
      objeto(1).SetCaption(v < 0 ? std::string("0,00") : Dinheiro(v));
    } else {
      objeto(1).SetCaption(celula(l.normal, l.normalNeg));
    }
    objeto(2).SetCaption(celula(l.decimo, l.decimoNeg));
    objeto(3).SetCaption(celula(l.ferias, l.feriasNeg));
    objeto(4).SetCaption(celula(l.lucro, false));
    objeto(5).SetCaption(l.impostoTitulo);
    objeto(6).SetCaption(celula(l.baseFgtsPis, false));
    objeto(7).SetCaption(celula(l.valorFgtsPis, false));
    self.RepPrintSection(16);
  }
}
}  // namespace

// Prints the whole block for one employee: title, column titles, lines and closing section. Unlike
// the version for totals it leaves ModoResumo as the caller has it.
void TkrolORRelacaoCalculo::ImprimirBasesImpostosFuncionario() {
  ResetarTituloEsquerda();
  RepObjCaption("etiTituloEsquerda", "Base Impostos");
  RepPrintSection(15);
  ImprimirCabecalhoBasesImpostos();
  ImprimirLinhasBase(*this, kBasesFuncionario, std::size(kBasesFuncionario));
  ImprimirSecao10SeCouber();
}

// Prints only the table; the "Base Impostos" title and the closing lines are the caller's, as in
// ImprimirResumoContrato. It switches to summary mode itself, so it does not depend on the caller
// having done so.
void TkrolORRelacaoCalculo::ImprimirBasesImpostosQuebra() {
  TModoResumo modo(*ADM);
  ImprimirCabecalhoBasesImpostos();
  ImprimirLinhasBase(*this, kBasesQuebra, std::size(kBasesQuebra));
}

void TkrolORRelacaoCalculo::ImprimirTotaisFuncionario() {
  RepObjCaption("rol(100)", TextoRegra("rol(100)"));
  RepObjCaption("rol(101)", TextoRegra("rol(101)"));
  RepObjCaption("rol(102)", TextoRegra("rol(102)"));
  // The deduction is part of the rule text, so the provider formats the difference itself: 1500 in
  // rol(103) with 200 in rol(476) shows as 1300.
  RepObjCaption("rol(103)", TextoRegra("rol(103)-rol(476)"));
  RepPrintSection(14);
}

// Fills the same four cells of section 14 as ImprimirTotaisFuncionario. The cells keep the names
// rol(100) to rol(103) although the rules come from the 150 series, so a cell's name does not tell
// which rule it shows here.
void TkrolORRelacaoCalculo::ImprimirTotaisQuebra() {
  RepObjCaption("rol(100)", TextoRegra("rol(150)"));
  RepObjCaption("rol(101)", TextoRegra("rol(151)"));
  RepObjCaption("rol(102)", TextoRegra("rol(152)"));
  RepObjCaption("rol(103)", TextoRegra("rol(153)-rol(477)"));
  RepPrintSection(14);
}

void TkrolORRelacaoCalculo::ImprimirResumoContrato() {
  if (!FExibirFunc) return;
  auto& arvore = ADM->CdsQuebra();
  // With FQuebra at 3, a node whose Nivel is 2 and that has no contracts prints nothing. Nodes of
  // other levels go on even without contracts of their own, and so does a report with an empty
  // tree.
  if (!arvore.IsEmpty() && arvore.FieldByName("Nivel").AsInteger() == FQuebra - 1 && ADM->CdsContratos().IsEmpty())
    return;
  // Stays on to the end of the method, so the events, the totals, the bases and detail 21 are all
  // evaluated in summary mode.
  TModoResumo modo(*ADM);
  // Must come before the subtitle, since a page can only be ended ahead of the lines that are to
  // stay together.
  ManterJunto({{9, 3}});
  ImprimirSubTitulo("Resumo Contrato", true);
  if (FSepararProvDesc) {
    // With a union code in FCodigoSindDissidio the events are left out and only the differences
    // are printed. This choice exists only in the layout that separates earnings from deductions.
    if (FCodigoSindDissidio == 0) ImprimirResumoEventosSeparados();
    ImprimirResumoDiferencasSeparadas();
  } else {
    ImprimirResumoEventos();
  }
  ImprimirSecao11SeCouber();
  ResetarTituloEsquerda();
  RepObjCaption("etiTituloEsquerda", "Totais");
  RepPrintSection(15);
  ImprimirTotaisQuebra();
  ImprimirSecao11SeCouber();
  ResetarTituloEsquerda();
  RepObjCaption("etiTituloEsquerda", "Base Impostos");
  RepPrintSection(15);
  ImprimirBasesImpostosQuebra();
  ImprimirSecao11SeCouber();
  ImprimirDetalhe(21);
  ImprimirSecao10SeCouber();
}

// ---- payments to self-employed workers and other companies

void TkrolORRelacaoCalculo::ImprimirCabecalhoAutonomos(bool analitico) {
  ImprimirSecao11SeCouber();
  // Titles that make sense only for a single payment, such as the sequence or the date, become
  // blank in the summary. They are still written, so that no earlier caption remains in the cell.
  auto so = [analitico](const char* t) { return analitico ? std::string(t) : std::string(); };
  RepObjCaption("rol(250)", so("Seq"));
  RepObjCaption("rol(251)", "Valor Bruto");
  RepObjCaption("rol(252)", "Descontos");
  RepObjCaption("rol(253)", "Líquidos");
  RepObjCaption("rol(254)", "Base GPS");
  RepObjCaption("rol(255)", so("Data"));
  RepObjCaption("rol(256)", "Valor IRRF");
  RepObjCaption("rol(257)", "Contrib.Terc");
  RepObjCaption("rol(298)", "Acres RAT");
  RepObjCaption("rol(258)", so("Origem GPS"));
  RepObjCaption("rol(259)", so("% GPS"));
  RepObjCaption("rol(260)", "Valor INSS");
  RepObjCaption("rol(261)", so("Cod.GPS"));
  RepObjCaption("rol(465)", "INSS Empresa");
  RepPrintSection(18);
  ImprimirSecao11SeCouber();
}

// Same scheme as ImprimirCabecalhoAutonomos, for section 20: sequence, document number and GPS
// origin are titled only in the detailed list.
void TkrolORRelacaoCalculo::ImprimirCabecalhoOutrasEmpresas(bool analitico) {
  ImprimirSecao11SeCouber();
  auto so = [analitico](const char* t) { return analitico ? std::string(t) : std::string(); };
  RepObjCaption("rol(285)", so("Seq"));
  RepObjCaption("rol(286)", so("Nº Dcto"));
  RepObjCaption("rol(290)", so("Origem GPS"));
  RepObjCaption("rol(287)", "Valor Bruto");
  RepObjCaption("rol(288)", "Base Cálculo INSS");
  RepObjCaption("rol(289)", "Valor GPS");
  RepPrintSection(20);
  ImprimirSecao11SeCouber();
}

// Besides printing, this leaves the company's INSS on the self-employed in FValorTerceiro, which
// ImprimirResumoINSS reads. It therefore has to run before the INSS summary of the same total.
void TkrolORRelacaoCalculo::ImprimirResumoAutonomos() {
  if (!FExibirTerc || FCodigoTipoCalc != 1) return;
  TModoResumo modo(*ADM);
  // The positions in this list are not the printing order: v[7] is shown in cell rol(298), ahead
  // of v[5] and v[6], and v[8] goes to rol(465). A rule put in the middle would shift the indexes
  // used below.
  const char* regras[] = {"rol(269)", "rol(270)", "rol(271)", "rol(272)", "rol(273)",
                          "rol(274)", "rol(275)", "rol(298)", "rol(467)"};
  double v[9];
  double soma = 0;
  for (int i = 0; i < 9; ++i) soma += (v[i] = ValorRegra(regras[i]));
  // Stored before the test for zero, so the field is refreshed for this total even when there is
  // nothing to print.
  FValorTerceiro = v[8];
  if (soma == 0) return;
  ImprimirSubTitulo("Resumo Pagamento a Autônomos", false);
  ImprimirCabecalhoAutonomos(false);
  // The summary has no sequence number, so that column carries the word "Totais"; the other
  // per-payment columns are blanked.
  RepObjCaption("rol(250)", "Totais");
  RepObjCaption("rol(251)", Dinheiro(v[0]));
  RepObjCaption("rol(252)", Dinheiro(v[1]));
  RepObjCaption("rol(253)", Dinheiro(v[2]));
  RepObjCaption("rol(254)", Dinheiro(v[3]));
  RepObjCaption("rol(255)", "");
  RepObjCaption("rol(256)", Dinheiro(v[4]));
  RepObjCaption("rol(298)", Dinheiro(v[7]));
  RepObjCaption("rol(257)", Dinheiro(v[5]));
  RepObjCaption("rol(258)", "");
  RepObjCaption("rol(259)", "");
  RepObjCaption("rol(260)", Dinheiro(v[6]));
  RepObjCaption("rol(261)", "");
  RepObjCaption("rol(465)", Dinheiro(v[8]));
  RepPrintSection(18);
  ImprimirSecao10SeCouber();
}

// Counterpart of ImprimirResumoAutonomos for other companies. It leaves the GPS amount in
// FValorOutraEmpresa for ImprimirResumoINSS, and likewise has to run first.
void TkrolORRelacaoCalculo::ImprimirResumoOutrasEmpresas() {
  if (!FExibirOutEmp || FCodigoTipoCalc != 1) return;
  TModoResumo modo(*ADM);
  const double a = ValorRegra("rol(294)"), b = ValorRegra("rol(295)"), c = ValorRegra("rol(296)");
  // Set ahead of the test for zero, so a total without such payments stores 0 and does not keep
  // the amount of the previous total.
  FValorOutraEmpresa = c;
  if (a + b + c == 0) return;
  ImprimirSubTitulo("Resumo Pagamento a Outras Empresas", false);
  ImprimirCabecalhoOutrasEmpresas(false);
  RepObjCaption("rol(285)", "Totais");
  RepObjCaption("rol(286)", "");
  RepObjCaption("rol(287)", Dinheiro(a));
  RepObjCaption("rol(288)", Dinheiro(b));
  RepObjCaption("rol(289)", Dinheiro(c));
  RepObjCaption("rol(290)", "");
  RepPrintSection(20);
  ImprimirSecao10SeCouber();
}

// Prints one payee: detail 17, a line of detail 18 for each payment row, and a total. The total
// comes from rules of its own (rol(262) to rol(268), rol(299), rol(466)) and is not added up in
// the loop.
void TkrolORRelacaoCalculo::ImprimirAnaliticoAutonomo() {
  TModoResumo modo(*ADM);
  ImprimirDetalhe(17);
  ImprimirSecao11SeCouber();
  auto& pagamentos = ADM->CdsPagtoAutonomo();
  for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next()) ImprimirDetalhe(18);
  ImprimirSecao11SeCouber();
  RepObjCaption("rol(250)", "Total");
  // Each pair is the cell and the rule shown in it: cell rol(251), for example, receives the
  // result of rol(262).
  const std::pair<const char*, const char*> celulas[] = {
      {"rol(251)", "rol(262)"}, {"rol(252)", "rol(263)"}, {"rol(253)", "rol(264)"}, {"rol(254)", "rol(265)"},
      {"rol(298)", "rol(299)"}, {"rol(256)", "rol(266)"}, {"rol(257)", "rol(267)"}, {"rol(260)", "rol(268)"},
      {"rol(465)", "rol(466)"}};
  for (const auto& [label, regra] : celulas) RepObjCaption(label, TextoRegra(regra));
  // Section 18 has just printed payments, so the columns without a total are emptied to keep the
  // last payment's data out of the total line.
  for (const char* vazio : {"rol(255)", "rol(258)", "rol(259)", "rol(261)"}) RepObjCaption(vazio, "");
  RepPrintSection(18);
  ImprimirSecao10SeCouber();
}

// Same course as ImprimirAnaliticoAutonomo with details 19 and 20. The totals come from rol(291)
// to rol(293), and the document and origin cells are emptied for the total line.
void TkrolORRelacaoCalculo::ImprimirAnaliticoOutraEmpresa() {
  TModoResumo modo(*ADM);
  ImprimirDetalhe(19);
  ImprimirSecao11SeCouber();
  auto& pagamentos = ADM->CdsPagtoOutraEmpresa();
  for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next()) ImprimirDetalhe(20);
  ImprimirSecao11SeCouber();
  RepObjCaption("rol(285)", "Total");
  RepObjCaption("rol(286)", "");
  RepObjCaption("rol(287)", TextoRegra("rol(291)"));
  RepObjCaption("rol(288)", TextoRegra("rol(292)"));
  RepObjCaption("rol(289)", TextoRegra("rol(293)"));
  RepObjCaption("rol(290)", "");
  RepPrintSection(20);
  ImprimirSecao10SeCouber();
}

// ---- INSS

void TkrolORRelacaoCalculo::ImprimirResumoINSS(bool todasAsLinhas) {
  // For this calculation type the company's PorteEmp option is read as of the day after the
  // reference date, and values 9 and 10 print no INSS summary. A missing or non-numeric option
  // counts as 0 and lets the summary go on.
  if (FCodigoTipoCalc == 23) {
    const int porte = rtl::StrToIntDef(
        Krolsfuncoes_u::PegarCfgEmpresaOpcao("PorteEmp", ADM->CodigoEmpresa(), rtl::IncDay(ADM->DataReferencia(), 1)), 0);
    if (porte == 9 || porte == 10) return;
  }
  TModoResumo modo(*ADM);
  // Kept ahead of the captions set below, so that the amounts worked out here are the last ones
  // written to section 22.
  ProcessarRegraDetalhe(22, false);
  // Every part is rounded once, here, and the balance is worked out from the
  // rounded parts: it then equals the sum of what the summary prints. The
  // parts of the payroll's contracts are summed GPS by GPS, each rounded as
  // that GPS collects it (the rows the GPS summary of the same total adds
  // up: the company's all of them), so the balance is the total's GPS; the
  // company's own amounts (self-employed, cooperatives, rural production)
  // are counted once.
  auto parte = [this](const char* regra) { return Kutil::RoundValor(ValorRegra(regra), 2); };
  auto& gps = ADM->CdsGPS();
  // Declared before the range is lifted, so that each way out of the method, the return for an
  // empty summary included, puts the dataset back on the node.
  TRestaurarGPS restaurar(gps, NoDaArvore(*ADM));
  if (todasAsLinhas) gps.CancelRange();
  // Two GPS of 10.004 give 10.00 + 10.00 = 20.00, whereas rounding their sum of 20.008 once would
  // give 20.01. PorGPS is on only while the rows are walked, and the local guard switches it off
  // again, so the calls to parte outside this function see the whole total.
  auto porGPS = [&](const char* regra) {
    // Without rows the rule is evaluated once, with PorGPS left off.
    if (gps.IsEmpty()) return parte(regra);
    struct TDesligar {
      Kroldplistarroltotal::TkrolDPListarRolTotal& adm;
      ~TDesligar() { adm.PorGPS = false; }
    } desligar{*ADM};
    ADM->PorGPS = true;
    double soma = 0;
    // Each call walks the rows again from the first and leaves the dataset at its end, so nothing
    // after it may count on the current row.
    for (gps.First(); !gps.Eof(); gps.Next()) soma += parte(regra);
    return soma;
  };
  // A and B split rol(176) in two: A is the rol(368) share and B the remainder. They stay apart
  // because the caption shows both in brackets.
  double A = porGPS("rol(368)");
  double B = porGPS("rol(176)-rol(368)");
  // The product rol(269)/100*rol(455) is added here and taken off D on the next line: with 1000
  // and 2.5, C gains 25 and D loses 25.
  double C = porGPS("rol(175)") + parte("rol(269)/100*rol(455)");
  double D = porGPS("rol(174)") + parte("rol(467)+rol(482)-rol(269)/100*rol(455)");
  const double E = parte("rol(269)/100*rol(455)");
  double F = porGPS("rol(173)+rol(461)") + parte("rol(274)");
  double G = porGPS("rol(177)");
  // Keeps G as it was before the compensation below, which may reduce it; the R2 parameter of
  // section 31 prints this copy.
  const double M = G;
  double H = porGPS("rol(178)");
  const double I = porGPS("rol(180)+rol(181)");
  const double J = porGPS("rol(481)") + parte("rol(504)") + parte("rol(505)");
  const double K = porGPS("rol(197)") + parte("rol(277)+rol(468)");
  const double L = porGPS("rol(484)");
  const double R1 = porGPS("rol(174)+rol(175)");
  // Taken before D is compensated, so the employer line can still show a negative amount.
  const double P = D - E;
  // A negative employer part is compensated against the other parts, in
  // this order; what is left over is dropped.
  if (D < 0) {
    // From here D is the positive amount still to be compensated. With D = -50, C = 30 and A = 40,
    // C drops to 0 and leaves 20, A drops to 20, and D ends at 0. A part that is itself negative
    // goes to zero and adds its size to D, so the parts after it bear it. J is not in the list and
    // is never reduced.
    D = -D;
    for (double* X : {&C, &A, &B, &G, &H, &F}) {
      if (D < *X) {
        if (D != 0) {
          *X -= D;
          D = 0;
        }
      } else {
        D -= *X;
        *X = 0;
      }
    }
    if (D > 0) D = 0;
  }
  // Uses the parts as the compensation left them; D is 0 here whenever it came in negative.
  const double T = F + D + C + (A + B) + H + G + J;
  const double Q = K + L + I + E;
  const double N = T - Q;
  // These long texts serve as names of report objects, not as rules to evaluate here. They must
  // match the object names character for character, both when the caption is set and when
  // CaptionDe reads it.
  const std::string kN = "rol(182)+rol(276)+rol(274)+rol(296)-rol(277)-rol(468)";
  const std::string kF = "rol(173)+rol(274)+rol(461)";
  RepObjCaption("EtqParteEmpInss", Dinheiro(P));
  RepObjCaption("rol(175)", Dinheiro(C));
  RepObjCaption("etq_parte_rat", "(+) Parte RAT + Acrés. FAP :");
  RepObjCaption("rol(176)", Dinheiro(A + B));
  // The sign is written by hand so that a negative share does not print as "+ -": A = -3 and B =
  // 10 give "(10,00 - 3,00)".
  RepObjCaption("etq_par_rat_inss", "(" + Dinheiro(B) + (A < 0 ? " - " : " + ") + Dinheiro(std::fabs(A)) + ")");
  RepObjCaption("rol(177)", Dinheiro(G));
  RepObjCaption("rol(178)", Dinheiro(H));
  RepObjCaption("rol(481)", Dinheiro(J));
  RepObjCaption(kN, Dinheiro(N));
  RepObjCaption(kF, Dinheiro(F));
  // "(-) Deduções" shows all the balance deducts (the family and maternity
  // allowances, the compensations, the other GPS deductions), so that the
  // printed parts add up to the balance.
  RepObjCaption("rol(484)", Dinheiro(Q));
  // The decision is made on the printed text, after the captions are set and before anything
  // reaches the page. All four have to read zero for the summary to be skipped; the other lines
  // are not looked at.
  if (CaptionDe(kF) == "0,00" && CaptionDe("EtqParteEmpInss") == "0,00" && CaptionDe(kN) == "0,00" &&
      CaptionDe("rol(481)") == "0,00")
    return;
  ManterJunto({{22, 1}, {9, 1}});
  ImprimirSubTitulo("Resumo INSS", false);
  RepPrintSection(22);
  ImprimirSecao10SeCouber();
  // FValorOutraEmpresa and FValorTerceiro cancel out, which leaves D + M + A + B > 0, with D, A
  // and B after the compensation and M from before it.
  if ((D - (FValorOutraEmpresa + FValorTerceiro)) + M + FValorOutraEmpresa + FValorTerceiro + A + B > 0) {
    // R1 was summed separately, so the compensation does not touch it, while R5 shows A and B
    // after it.
    RepParam("R1", Dinheiro(R1));
    RepParam("R2", Dinheiro(M));
    RepParam("R3", Dinheiro(FValorOutraEmpresa));
    RepParam("R4", Dinheiro(FValorTerceiro));
    RepParam("R5", Dinheiro(A + B));
    RepPrintSection(31);
    ImprimirSecao10SeCouber();
  }
}

// ---- GPS

bool TkrolORRelacaoCalculo::VerificarOrganogramaGPS() {
  // True when each unit of the organogram cursor has at least one GPS row among those visible.
  // Without a cursor there is no filter to check, and a cursor without rows also passes.
  if (!FCurOrganograma) return true;
  auto& gps = ADM->CdsGPS();
  // The index and the presence of a range are noted before the scan, so that they can be put back
  // at the end.
  const std::string indice = gps.GetIndexFieldNames();
  const bool comFaixa = gps.Ranged();
  const int no = ADM->CdsQuebra().IsEmpty() ? 0 : ADM->CdsQuebra().FieldByName("IDQuebra").AsInteger();
  bool achou = true;
  // The search by unit sees the rows the caller sees: the node's, or all.
  std::vector<std::string> unidades;
  for (gps.First(); !gps.Eof(); gps.Next()) unidades.push_back(rtl::Trim(gps.FieldByName("ClassifOrgan").AsString()));
  for (FCurOrganograma->First(); !FCurOrganograma->Eof(); FCurOrganograma->Next()) {
    // Both sides are trimmed, since padding in either field would make equal units look different.
    // One missing unit is enough to fail, so the search stops there.
    const std::string u = rtl::Trim(FCurOrganograma->FieldByName("CLASSIFORGAN").AsString());
    if (std::find(unidades.begin(), unidades.end(), u) == unidades.end()) {
      achou = false;
      break;
    }
  }
  gps.SetIndexFieldNames(indice);
  // A range goes back only if there was one. A caller that had lifted it, as the company total
  // does, keeps seeing all the rows.
  if (comFaixa) gps.SetRange({no}, {no});
  gps.First();
  return achou;
}

namespace {

// The amount lines of the GPS block and the sign each takes in its total.
struct TLinhaGPS {
  const char* regra;
  // Deductions carry -1: lines of 100 and 50 with a rol(462) of 20 make a total of 130.
  int sinal;
};
constexpr TLinhaGPS kLinhasGPS[] = {{"rol(357)", 1}, {"rol(352)", 1}, {"rol(353)", 1}, {"rol(358)", 1},
                                    {"rol(356)", 1}, {"rol(359)", 1}, {"rol(462)", -1}, {"rol(363)", -1}};

double Arred(double v) { return Kutil::RoundValor(v, 2); }

}  // namespace

// A level's GPS block adds up the rows it counts, one GPS each: every amount
// is rounded to cents on its row, as that GPS shows it, and summed over the
// rows; "Total GPS" is the sum of the lines, so that a level's block is the
// sum of its GPS and adds up to its total. The rates are the company's and
// read the same on every row.
void TkrolORRelacaoCalculo::MostrarSomasGPS(const std::map<std::string, double>& somas) {
  // Each key is both the rule and the name of the cell it is shown in. Keys outside kLinhasGPS are
  // printed but do not enter the total.
  for (const auto& [regra, valor] : somas) RepObjCaption(regra, Dinheiro(Arred(valor)));
  double total = 0;
  for (const auto& l : kLinhasGPS) {
    // An amount line that no row supplied is passed over, which counts the same as zero.
    auto it = somas.find(l.regra);
    if (it != somas.end()) total += l.sinal * Arred(it->second);
  }
  // Written after the loop above, so it replaces whatever the sums may have held for rol(361).
  RepObjCaption("rol(361)", Dinheiro(Arred(total)));
}

// Adds up the GPS rows in the current range other than those of TipoGPS 3, which
// ImprimirResumoGPSTipo3 prints in a block of its own. The caller sets index, range and summary
// mode beforehand.
void TkrolORRelacaoCalculo::ImprimirResumoGPSGeral() {
  auto& gps = ADM->CdsGPS();
  if (gps.IsEmpty()) return;
  LimparValorDetalhe(24, false);
  // The subtitle's separator line (section 11) counts too: without it a
  // subtitle could stay alone at the foot of a page.
  ManterJunto({{9, 1}, {11, 1}, {24, 1}});
  ImprimirSubTitulo("Resumo GPS", true);
  RepObjCaption("EtqPartEmp", "Parte Empresa (" + rtl::FloatToStr(ValorRegra("rol(454)")) + "%) :");
  RepObjCaption("EtqEntidadeFinan", "Entidade Financeira (" + rtl::FloatToStr(ValorRegra("rol(455)")) + "%) :");
  RepObjCaption("EtqParteRAT", "Parte RAT (" + TextoRegra("rol(456)") + "%) + Acrés. FAP (" +
                                   rtl::FloatToStr(ValorRegra("rol(463)")) + ") :");
  RepObjCaption("EtqDiretor", "Diretor / Contribuinte Individual (" + rtl::FloatToStr(ValorRegra("rol(457)")) + "%) :");
  RepObjCaption("EtqTerceiros", "Terceiros (" + rtl::FloatToStr(ValorRegra("rol(458)")) + "%) :");
  std::map<std::string, double> somas;
  double segEmp = 0, Rb = 0, Ra = 0;
  for (gps.First(); !gps.Eof(); gps.Next()) {
    if (gps.FieldByName("TipoGPS").AsInteger() == 3) continue;
    SomarRegrasDetalhe(24, somas);
    // The parts of rol(352) to rol(355) with index 0 and 1 are gathered so that the next line can
    // take them out of rol(351), leaving what is shown as the employer's share. The difference is
    // rounded row by row, like the other amounts.
    const double Z =
        ValorRegra("rol(352;0)+rol(352;1)+ rol(353;0)+rol(353;1)+rol(354;0)+rol(354;1)+rol(355;0)+rol(355;1)");
    segEmp += Arred(ValorRegra("rol(351)") - Z);
    Rb += Arred(ValorRegra("rol(353;0)+rol(353;1)-rol(368;0)+rol(368;1)"));
    Ra += Arred(ValorRegra("rol(368;0)+rol(368;1)"));
  }
  // The self-employed share of the financial-entity rate is the company's:
  // counted once, not once per row.
  const double E = Arred(ValorRegra("rol(269)/100*rol(455)"));
  // The share moves from one line to the other: it is added to rol(352) here and taken off
  // rol(351) below. This has to follow the loop, where it would be counted once for each GPS.
  somas["rol(352)"] += E;
  // Replaces what SomarRegrasDetalhe gathered, so that the line equals the two figures printed in
  // brackets beside it.
  somas["rol(353)"] = Rb + Ra;
  somas["rol(351)"] = segEmp - E;
  MostrarSomasGPS(somas);
  RepObjCaption("etq_par_rat_gps", "(" + Dinheiro(Rb) + (Ra < 0 ? " - " : " + ") + Dinheiro(std::fabs(Ra)) + ")");
  RepPrintSection(24);
  ImprimirSecao10SeCouber();
}

// Prints the rows of TipoGPS 3, through the same section 24 that ImprimirResumoGPSGeral has just
// used; hence the clearing before anything is summed.
void TkrolORRelacaoCalculo::ImprimirResumoGPSTipo3() {
  auto& gps = ADM->CdsGPS();
  gps.First();
  if (gps.IsEmpty()) return;
  LimparValorDetalhe(24, true);
  std::map<std::string, double> somas;
  int contados = 0;
  for (; !gps.Eof(); gps.Next()) {
    if (gps.FieldByName("TipoGPS").AsInteger() != 3) continue;
    ++contados;
    // The titles with the rates are set again on each counted row, so the last one's remain when
    // the block prints.
    RepObjCaption("EtqPartEmp", "Parte Empresa (" + rtl::FloatToStr(ValorRegra("rol(454)")) + "%) :");
    RepObjCaption("EtqEntidadeFinan", "Entidade Financeira (" + rtl::FloatToStr(ValorRegra("rol(455)")) + "%) :");
    RepObjCaption("EtqTerceiros", "Terceiros (" + rtl::FloatToStr(ValorRegra("rol(458)")) + "%) :");
    RepObjCaption("EtqParteRAT", "Parte RAT (" + TextoRegra("rol(456)") + "%) + Acrés. FAP (" +
                                     rtl::FloatToStr(ValorRegra("rol(463)")) + "%) :");
    RepObjCaption("EtqDiretor", "Diretor (" + rtl::FloatToStr(ValorRegra("rol(457)")) + "%) :");
    SomarRegrasDetalhe(24, somas);
  }
  // Without a single row of this type no block is printed, so most reports show only the general
  // one.
  if (contados == 0) return;
  somas["rol(351)"] -= Arred(ValorRegra("rol(269)/100*rol(455)"));
  MostrarSomasGPS(somas);
  RepObjCaption("etq_par_rat_gps", "(0.00 + 0.00)");
  RepPrintSection(24);
  ImprimirSecao10SeCouber();
}

// Chooses the rows and the form of the GPS summary: the node's rows, all rows with todasAsLinhas,
// or one unit's rows while FQuebraOrgam is on. Companies whose employer part is computed the
// eSocial way print none.
void TkrolORRelacaoCalculo::ImprimirResumoGPS(bool todasAsLinhas) {
  if (UsarCalculoPatronaleSocialEmpresa()) return;
  auto& gps = ADM->CdsGPS();
  auto& arvore = ADM->CdsQuebra();
  const int no = NoDaArvore(*ADM);
  // Has to exist before the range is lifted or the index changed; it undoes both on every way out.
  TRestaurarGPS restaurar(gps, no);
  if (todasAsLinhas) gps.CancelRange();
  TModoResumo modo(*ADM);
  gps.First();
  if (gps.IsEmpty()) return;
  // Checked on the rows the caller chose, before the range for a single unit narrows them. If a
  // filtered unit has no GPS, a notice takes the place of the summary.
  if (!VerificarOrganogramaGPS()) {
    RepParam("R1", "Resumo GPS não impresso, devido a informação no filtro organograma do relatório");
    RepPrintSection(29);
    ImprimirSecao10SeCouber();
  } else if (!FQuebraOrgam) {
    ImprimirResumoGPSGeral();
    ImprimirResumoGPSTipo3();
  } else {
    // The index has to change first, because the range below gives a value for each of its two
    // fields. For node 7 with code "01.02", only rows with both that node and that unit remain.
    gps.SetIndexFieldNames("IDQuebra;ClassifOrgan");
    gps.CancelRange();
    const rtl::Variant unidade(rtl::Trim(arvore.FieldByName("Codigo").AsString()));
    gps.SetRange({no, unidade}, {no, unidade});
    ImprimirResumoGPSGeral();
    ImprimirResumoGPSTipo3();
  }
}

// ---- FGTS, IRRF, PIS, union taxes

#define KROL_RESUMO_SIMPLES(metodo, chave, secao, subtitulo, separador, soFunc)             \
  void TkrolORRelacaoCalculo::metodo() {                                                  \
    if ((soFunc) && !FExibirFunc) return;                                                 \
    if (ValorRegra(chave) <= 0) return;                                                        \
    ManterJunto({{9, 1}, {11, 1}, {secao, 1}});                                          \
    ImprimirSubTitulo(subtitulo, separador);                                              \
    ImprimirDetalhe(secao);                                                               \
    ImprimirSecao10SeCouber();                                                            \
  }
// Each use of the macro defines one method: it evaluates the sum of the key rules, prints nothing
// when that is zero or less, and otherwise keeps subtitle, separator and detail on one page. The
// rules run in whatever mode the caller has set, as no summary switch is made here. The last
// argument ties the summary to FExibirFunc, which only PIS asks for.
KROL_RESUMO_SIMPLES(ImprimirResumoFGTS, "rol(162)+rol(186)+rol(164)+rol(188)", 25, "Resumo FGTS", true, false)
KROL_RESUMO_SIMPLES(ImprimirResumoIRRF,
                    "rol(193)+rol(194)+rol(195)+rol(196)+rol(154)+rol(155)+rol(156)+rol(157)+rol(472)", 26,
                    "Resumo IRRF", false, false)
KROL_RESUMO_SIMPLES(ImprimirResumoPIS, "rol(451)+rol(453)+rol(474;2)", 28, "Resumo PIS", false, true)
KROL_RESUMO_SIMPLES(ImprimirResumoImpostosSindicais, "rol(374)+rol(375)+rol(376)+rol(377)", 27,
                    "Resumo Impostos Sindicais", true, false)
#undef KROL_RESUMO_SIMPLES

void TkrolORRelacaoCalculo::ImprimirResumoGPSPorOrganograma() {
  // The flag is on just for this one call, and the guard clears it even if the call fails; left
  // on, it would make the next plain GPS summary restrict itself to a unit.
  if (FQuebra == 3) {
    FQuebraOrgam = true;
    struct TDesligar {
      bool& f;
      ~TDesligar() { f = false; }
    } desligar{FQuebraOrgam};
    // Passing true lifts the node's range, so the organogram check looks at all GPS rows before
    // the range by node and unit is set.
    ImprimirResumoGPS(true);
  }
  FQuebraOrgam = false;
}

void TkrolORRelacaoCalculo::ImprimirResumosQuebra() {
  // Each summary decides for itself whether it has something to print. FGTS is the exception: its
  // eSocial condition is tested here, while the GPS summary tests its own inside.
  ImprimirResumoGPS(false);
  if (!UsarCalculoPatronaleSocialEmpresa()) ImprimirResumoFGTS();
  ImprimirResumoIRRF();
  ImprimirResumoGPSPorOrganograma();
  ImprimirResumoPIS();
  ImprimirResumoImpostosSindicais();
}

// ---- by contract type and by situation

void TkrolORRelacaoCalculo::ImprimirResumoTipoContrato() {
  auto& tipos = ADM->CdsTipoContrato();
  if (tipos.IsEmpty()) return;
  // Asks for three lines of section 23, which covers the column titles and the first two lines
  // after them.
  ManterJunto({{23, 3}});
  ImprimirSubTitulo("Resumo por Tipo de Contrato", true);
  const char* labels[] = {"etiResumoDescr",    "etiResumoQtd",      "etiResumoProventos", "etiResumoDescontos",
                          "etiResumoLiquido",  "etiResumoBaseINSS", "etiResumoBaseGFIP",  "etiResumoBaseGRRF",
                          "etiResumoBaseIRRF", "etiResumoBasePIS",  "etiResumoValorPIS"};
  const char* cabecalho[] = {"Tipo Contrato", "Qtd",       "Proventos", "Descontos", "Líquido",  "Base INSS",
                             "Base GFIP",     "Base GRRF", "Base IRRF", "Base PIS",  "Valor PIS"};
  // The titles use the same cells and section as the rows, so they have to be printed before the
  // first row is filled.
  for (int i = 0; i < 11; ++i) RepObjCaption(labels[i], cabecalho[i]);
  RepPrintSection(23);
  // Rules of a row, "%" standing for its code; the first is the count.
  const char* regras[] = {"rol(170;1;%)",
                          "rol(150;1;%)",
                          "rol(152;1;%)",
                          "rol(153;1;%)",
                          "rol(158;1;%)+rol(159;1;%)+rol(160;1;%)",
                          "rol(161;1;%)+rol(185;1;%)",
                          "rol(163;1;%)+rol(187;1;%)",
                          "rol(154;1;%)",
                          "rol(165;1;%)",
                          "rol(166;1;%)"};
  auto& catalogo = PegarCurTipoContrato();
  for (tipos.First(); !tipos.Eof(); tipos.Next()) {
    const std::string k = rtl::IntToStr(tipos.FieldByName("CodigoTipoContr").AsInteger());
    // A code the catalogue does not know still gets its line, with nothing after the dash, so the
    // rows do not lose amounts that the totals include.
    const std::string descr =
        catalogo.FindKey({tipos.FieldByName("CodigoTipoContr").AsInteger()})
            ? catalogo.FieldByName("DESCRTIPOCONTR").AsString()
            : std::string();
    RepObjCaption("etiResumoDescr", k + " - " + descr);
    for (int i = 0; i < 10; ++i) {
      // For contract type 5, "rol(158;1;%)+rol(159;1;%)" becomes "rol(158;1;5)+rol(159;1;5)";
      // every occurrence has to be replaced.
      const std::string regra = rtl::StringReplace(regras[i], "%", k, {rtl::rfReplaceAll});
      // The position is saved around each evaluation, so that a rule that moves this dataset
      // cannot make the loop skip or repeat contract types.
      tipos.SetSavePoint();
      const auto r = ADM->ProcessarRegra(regra);
      tipos.RestoreSavePoint();
      // Rule i goes to label i + 1, since label 0 holds the description. The count is written as a
      // plain number instead of the provider's text.
      RepObjCaption(labels[i + 1], i == 0 ? rtl::FloatToStr(r.Valor) : r.Texto);
    }
    RepPrintSection(23);
  }
  ImprimirSecao11SeCouber();
  // The same rules without the type code: the provider works out the totals, and they are not the
  // sum of the printed rows. The order must follow that of the row rules.
  const char* totais[] = {"rol(170)", "rol(150)", "rol(152)", "rol(153)", "rol(158)+rol(159)+rol(160)",
                          "rol(161)+rol(185)", "rol(163)+rol(187)", "rol(154)", "rol(165)", "rol(166)"};
  RepObjCaption("etiResumoDescr", "Totais");
  for (int i = 0; i < 10; ++i) RepObjCaption(labels[i + 1], TextoRegra(totais[i]));
  RepPrintSection(23);
  ImprimirSecao10SeCouber();
}

void TkrolORRelacaoCalculo::ImprimirResumoSituacao() {
  if (ADM->IgnorarResumoSituacao) return;
  auto& situacoes = ADM->CdsSituacao();
  if (situacoes.IsEmpty()) return;
  ManterJunto({{23, 3}});
  ImprimirSubTitulo("Resumo por Tipo de Situação", true);
  const char* labels[] = {"etiResumoDescr",    "etiResumoQtd",      "etiResumoProventos", "etiResumoDescontos",
                          "etiResumoLiquido",  "etiResumoBaseINSS", "etiResumoBaseGFIP",  "etiResumoBaseGRRF",
                          "etiResumoBaseIRRF", "etiResumoBasePIS",  "etiResumoValorPIS"};
  // Section 23 is shared with the summary by contract type, so the object names do not tell the
  // content here: "Outros" sits in etiResumoLiquido, "Líquido" in etiResumoBaseGRRF and "Qtde.
  // Trab." in etiResumoBaseIRRF.
  const char* cabecalho[] = {"Situação", "",        "Proventos",   "Descontos", "Outros", "Outr. Prov.",
                             "Outr. Desc.", "Líquido", "Qtde. Trab.", "",         ""};
  for (int i = 0; i < 11; ++i) RepObjCaption(labels[i], cabecalho[i]);
  RepPrintSection(23);
  double somas[7] = {0, 0, 0, 0, 0, 0, 0};  // P, D, O, OP, OD, L, Q
  auto& catalogo = PegarCurSituacao();
  for (situacoes.First(); !situacoes.Eof(); situacoes.Next()) {
    // One save point covers all the rules of the row and is restored before Next, also when the
    // situation is not in the catalogue.
    situacoes.SetSavePoint();
    const int codigo = situacoes.FieldByName("CodigoSit").AsInteger();
    // A situation missing from the catalogue is neither printed nor added to the totals.
    if (catalogo.FindKey({codigo})) {
      const std::string k = rtl::IntToStr(codigo);
      auto regra = [&](const char* modelo) {
        return ValorRegra(rtl::StringReplace(modelo, "%", k, {rtl::rfReplaceAll}));
      };
      // The sixth value is the net: 1000 + 200 in earnings less 150 in deductions gives 1050. The
      // three "other" columns do not enter it.
      const double v[7] = {regra("rol(401;%)+rol(402;%)"), regra("rol(403;%)"), regra("rol(404;%)"),
                           regra("rol(405;%)"),            regra("rol(406;%)"), regra("rol(401;%)+rol(402;%)-rol(403;%)"),
                           regra("rol(407;%)")};
      for (int i = 0; i < 6; ++i) somas[i] += v[i];
      // The net is taken without its sign so that it cannot cancel the rest: deductions of 50
      // alone give a net of -50, and 50 - 50 would hide the line. A situation with workers prints
      // even when all its amounts are zero.
      if (v[6] > 0 || v[0] + v[1] + v[2] + v[3] + v[4] + std::fabs(v[5]) != 0) {
        RepObjCaption("etiResumoDescr",
                      catalogo.FieldByName("CODIGOSIT").AsString() + " - " + catalogo.FieldByName("DESCRSIT").AsString());
        RepObjCaption("etiResumoQtd", "");
        for (int i = 0; i < 6; ++i) RepObjCaption(labels[i + 2], Dinheiro(v[i]));
        RepObjCaption("etiResumoBaseIRRF", rtl::FloatToStr(v[6]));
        RepObjCaption("etiResumoBasePIS", "");
        RepObjCaption("etiResumoValorPIS", "");
        RepPrintSection(23);
        somas[6] += v[6];
      }
    }
    situacoes.RestoreSavePoint();
  }
  ImprimirSecao11SeCouber();
  RepObjCaption("etiResumoDescr", "Totais");
  RepObjCaption("etiResumoQtd", "");
  // These totals are the sums kept in the loop, unlike those by contract type, which the provider
  // evaluates.
  for (int i = 0; i < 6; ++i) RepObjCaption(labels[i + 2], Dinheiro(somas[i]));
  RepObjCaption("etiResumoBaseIRRF", rtl::FloatToStr(somas[6]));
  RepObjCaption("etiResumoBasePIS", "");
  RepObjCaption("etiResumoValorPIS", "");
  RepPrintSection(23);
  ImprimirSecao10SeCouber();
}
