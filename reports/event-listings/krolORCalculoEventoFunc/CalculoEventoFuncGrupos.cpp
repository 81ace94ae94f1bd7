// One employee of the per-employee listing (its events classified into the
// parts of the contribution base, the social-security totals of the period,
// the termination cause, the employee line) and the group lines: headers
// when a group opens, totals and page ends when it closes.
#include <string_view>

#include "krolORCalculoEventoFunc.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORCalculoEventoFunc {

using rtl::Variant;

namespace {

// Employee values by index: the special events, the sums by structure and
// procedure, and the parts of the contribution base.
enum : int {
  vProventos = 0,
  vVantagens = 1,
  vDescontos = 2,
  vLiquido = 3,
  vINSS = 14,
  vProced82 = 15,
  vFuncionarios = 19,
  vIRRF = 46,
  vProced83 = 49,
  vSalFixo = 50,
  vSalAdic = 51,
  vSalExtra = 52,
  vSalComis = 53,
  vSalTercFerias = 54,
  vSalDeducao = 55,
  vINSSEmp = 56,
  vOutros = 57,
  vValorSal = 66
};

constexpr const char* kSqlContribuicao =
    "select cast(sum(ic.SalINSSFixo) as Numeric(18,2)) as SalFixo, cast(sum(ic.SalINSSAdic) as Numeric(18,2)) as "
    "SalAdic, cast(sum(ic.SalINSSHoraExtra) as Numeric(18,2)) as SalExtra, cast(sum(ic.SalINSSComis) as "
    "Numeric(18,2)) as SalComis, cast(sum(ic.SalINSS1TercFerias) as Numeric(18,2)) as SalTercFerias, "
    "cast(sum(ic.salfamilia + ic.Deducao) as Numeric(18,2)) as SalDeducao, cast(sum((ic.INSSParteEmp + "
    "ic.INSSEntFinanc + ic.INSSParteSAT + ic.INSSParteTerc + ic.INSSDirAuton + ic.AcresSat + ic.INSSSalEducacao "
    "+ ic.INSSIncra + ic.INSSSenai + ic.INSSSesi + ic.INSSSenac + ic.INSSSest + ic.INSSSenat + ic.INSSSesc + "
    "ic.INSSSebrae + ic.INSSDpc + ic.INSSFaer + ic.INSSSenar + ic.INSSSescoop + ic.ACRESFAP) - "
    "ic.IsencaoFilantropica) as Numeric(18,2)) as INSSEmp, ic.CodigoFuncContr from ImpostoCalculo ic where "
    "ic.CodigoEmpresa = :pCodigoEmpresa and ic.CodigoPerCalculo = :pCodigoPerCalculo and ic.ComProcesso = '1' "
    "group by ic.CodigoFuncContr";

constexpr const char* kSqlRescisao =
    "select CausaResc as CodigoCausa  from Rescisao where CodigoEmpresa = :pCodigoEmpresa   and CodigoFuncContr = "
    ":pCodigoFuncContr   and ((DataResc between :pDataIni and :pDataFim   and TipoRescisao = 1)   or "
    "(DataPgtoResc between :pDataIni and :pDataFim   and TipoRescisao <> 1)) order by 1";

bool UmDe(std::string_view s, std::initializer_list<std::string_view> lista) {
  for (auto x : lista)
    if (s == x) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- employee

void TkrolORCalculoEventoFunc::ProcessarFuncionario() {
  auto& v = ValoresFuncionario;
  const int empresa = Col(fCodigoEmpresa).AsInteger();
  const int contrato = Col(fCodigoFuncContr).AsInteger();
  const int periodo = Col(fCodigoPerCalculo).AsInteger();
  bool maisEventos = Eventos->Locate("CodigoEmpresa;CodigoFuncContr;CodigoPerCalculo",
                                     rtl::VarArrayOf({empresa, contrato, periodo}));
  EtapaExecucao = "8,4";
  INSSDescontos = 0;
  while (maisEventos) {
    ClassificarEvento();
    EtapaExecucao = "8,9";
    Eventos->Next();
    maisEventos = !Eventos->Eof() && Ev(eCodigoEmpresa).AsInteger() == empresa &&
                  Ev(eCodigoFuncContr).AsInteger() == contrato && Ev(eCodigoPerCalculo).AsInteger() == periodo;
  }
  // A discount event under an INSS structure is the discount its
  // informative line repeats (the 13th salary's INSS and its base event):
  // read only when the period holds no informative line.
  if (v[vINSS] == 0) v[vINSS] = INSSDescontos;
  v[vFuncionarios] = 1;
  v[vValorSal] = Col(fValorSal).AsFloat();
  LerContribuicao();
  LerCausaRescisao();
  if (Tipo == 1) RepPrintSection(8);
  RepParam("pCodigoCausa", " ");
}

// Events of 5000 and above are the summary events (only four are read);
// the others feed three independent groups of rules by structure code and
// calculation procedure.
void TkrolORCalculoEventoFunc::ClassificarEvento() {
  auto& v = ValoresFuncionario;
  const int codigo = Ev(eCodigoEvento).AsInteger();
  const double valor = Ev(eValorEvento).AsFloat();
  if (codigo >= 5000) {
    if (codigo == 5021) v[vProventos] = valor;
    if (codigo == 5022) v[vVantagens] = valor;
    if (codigo == 5023) v[vDescontos] = valor;
    if (codigo == 5020) v[vLiquido] = valor;
    return;
  }
  const std::string c = Ev(eCodigoEstrut).AsString();
  const std::string_view c8 = std::string_view(c).substr(0, 8);
  const std::string_view c5 = std::string_view(c).substr(0, 5);
  // A: the first rule that matches.
  if (UmDe(c, {"98.02.01", "98.02.02", "98.02.03", "98.02.04", "98.02.05", "98.02.06"}))
    (Ev(eTipoEvento).AsInteger() == 3 ? INSSDescontos : v[vINSS]) += valor;
  else if (UmDe(c, {"03.02.01.01", "03.02.02.01"}))
    v[58] += valor;
  else if (UmDe(c8, {"03.02.11", "03.02.07"}))
    v[59] += valor;
  else if (UmDe(c8, {"03.02.08", "03.02.09"}))
    v[60] += valor;
  else if (c8 == "03.02.50")
    v[61] += valor;
  else if (c8 == "03.02.51" ||
           UmDe(c5, {"05.02", "05.04", "05.06", "05.07", "05.08", "05.10", "05.11", "05.13", "05.20", "05.21"}))
    v[vOutros] += valor;
  else if (UmDe(c, {"98.03.01", "98.03.02", "98.03.03", "98.03.04", "98.03.05", "98.03.06"}))
    v[vIRRF] += valor;
  else if (c5 == "02.07") {
    v[63] += valor;
    v[58] -= valor;
  } else if (c8 == "04.03.02")
    v[64] += valor;
  // B: discounts that reduce a part of the base.
  if (c5 == "02.08") {
    v[62] += valor;
    if (UmDe(c, {"02.08.01.01", "02.08.02.01"}))
      v[58] -= valor;
    else if (UmDe(c8, {"02.08.11", "02.08.07", "02.08.13"}))
      v[59] -= valor;
    else if (UmDe(c8, {"02.08.08", "02.08.09"}))
      v[60] -= valor;
  }
  // C: by calculation procedure.
  const int proced = Ev(eCodigoProced).AsInteger();
  if (proced == 82) v[vProced82] += valor;
  if (proced == 83) v[vProced83] += valor;
}

// The period's social-security totals of the contract (zeros without a
// tax row in process). The company's rows of the period are summed by
// contract in one read, when the walk first reaches that company and period.
void TkrolORCalculoEventoFunc::LerContribuicao() {
  auto& v = ValoresFuncionario;
  const std::pair<int, int> chave{Col(fCodigoEmpresa).AsInteger(), Col(fCodigoPerCalculo).AsInteger()};
  if (chave != ChaveContribuicoes) {
    Contribuicoes.clear();
    ChaveContribuicoes = chave;
    auto c = Kutildb::ExecutarSQL(kSqlContribuicao, Kutildb::TValoresNomeados{{"pCodigoEmpresa", chave.first},
                                                                              {"pCodigoPerCalculo", chave.second}});
    const int contrato = c->FieldByName("CodigoFuncContr").Index();
    for (c->First(); !c->Eof(); c->Next()) {
      auto& somas = Contribuicoes[c->Fields(contrato).AsInteger()];
      for (int i = 0; i < 7; ++i) somas[static_cast<size_t>(i)] = c->Fields(i).AsFloat();
    }
  }
  const auto it = Contribuicoes.find(Col(fCodigoFuncContr).AsInteger());
  for (int i = 0; i < 7; ++i)
    v[static_cast<size_t>(vSalFixo + i)] = it == Contribuicoes.end() ? 0.0 : it->second[static_cast<size_t>(i)];
  v[vSalFixo] += v[58];
  v[vSalAdic] += v[59];
  v[vSalExtra] += v[60];
  v[vSalTercFerias] += v[61];
  v[vSalDeducao] -= v[62];
  for (int i = vSalFixo; i <= vINSSEmp; ++i) RepParam("R" + std::to_string(i), Dinheiro(v[static_cast<size_t>(i)]));
  FormulasDecomposicao(v);
  RepParam("R14", Dinheiro(v[vINSS]));
  RepParam("R46", Dinheiro(v[vIRRF]));
  RepParam("R15", Dinheiro(v[vProced82]));
  RepParam("R3", Dinheiro(v[vLiquido]));
  RepParam("R49", Dinheiro(v[vProced83]));
  RepParam("R60", Dinheiro(v[vOutros]));
}

// R57 the other base items, R58 the other discounts, R59 the whole base
// with the employer's contribution. pDiminuiSalFam "1" takes the deductions
// away once more, on top of the once they already leave through D.
void TkrolORCalculoEventoFunc::FormulasDecomposicao(const TValores& v) {
  const double d = v[vProventos] + v[vVantagens] - v[vSalFixo] - v[vSalAdic] - v[vSalExtra] - v[vSalComis] -
                   v[vSalTercFerias] - v[vOutros] - v[vSalDeducao] - v[63] - v[64];
  RepParam("R57", Dinheiro(d));
  RepParam("R58", Dinheiro(v[vDescontos] - v[vINSS] - v[vIRRF] - v[63] - v[64]));
  double total = d + v[vSalFixo] + v[vSalAdic] + v[vSalExtra] + v[vSalTercFerias] + v[vSalComis] + v[vINSSEmp] +
                 v[vOutros] + v[vProced82] + v[vProced83];
  if (GetParams().GetValues("pDiminuiSalFam") == "1") total -= v[vSalDeducao];
  RepParam("R59", Dinheiro(total));
}

// The cause of a termination in the payroll period (on its date when the
// termination is of kind 1, on its payment date otherwise); the lowest
// cause code when several match.
void TkrolORCalculoEventoFunc::LerCausaRescisao() {
  if (Col(fDataDem).IsNull()) return;
  const Kutildb::TValoresNomeados valores{
      {"pCodigoEmpresa", Col(fCodigoEmpresa).AsInteger()},
      {"pCodigoFuncContr", Col(fCodigoFuncContr).AsInteger()},
      {"pDataIni", Variant(rtl::DateOf(Col(fDataInicialFolha).AsDateTime()))},
      {"pDataFim", Variant(rtl::DateOf(Col(fDataFinalFolha).AsDateTime()))}};
  if (!CursorRescisao)
    CursorRescisao = Kutildb::ExecutarSQL(kSqlRescisao, valores, true, true, -1, {}, nullptr, true);
  else
    Kutildb::RefreshSQL(CursorRescisao, valores, true);
  CursorRescisao->First();
  if (CursorRescisao->IsEmpty()) return;
  RepParam("pCodigoCausa", rtl::FormatFloat("00", CursorRescisao->Fields(0).AsInteger()));
}

// ---------------------------------------------------------------- groups

// Every org-chart level reads "Tot Org: "; the situation level its own.
const std::string& TkrolORCalculoEventoFunc::Titulo(int nivel) const {
  if (Grupos->NivelSituacao(nivel)) return TitulosQuebra[6];
  return TitulosQuebra[static_cast<size_t>(nivel > 5 ? 5 : nivel)];
}

std::string TkrolORCalculoEventoFunc::DescricaoNivel(int nivel) const {
  if (Grupos->NivelSituacao(nivel)) {
    auto it = Grupos->Situacoes.find(rtl::StrToIntDef(Grupos->Chave(nivel), 0));
    return it == Grupos->Situacoes.end() ? std::string() : it->second.Descricao;
  }
  return Grupos->Descricao(nivel);
}

void TkrolORCalculoEventoFunc::LimparVariaveis() {
  for (int i = 1; i <= 61; ++i) RepParam("R" + std::to_string(i), "");
}

void TkrolORCalculoEventoFunc::AbrirPrimeirosGrupos() {
  for (int n = 3; n <= UltimoNivel; ++n) {
    Grupos->AbrirGrupo(n);
    if (n != 3 && Tipo != 2) {
      LimparVariaveis();
      RepParam("R0", Titulo(n).substr(8) + Grupos->Chave(n) + " " + DescricaoNivel(n));
      RepPrintSection(15);
    }
  }
}

void TkrolORCalculoEventoFunc::SomarFuncionario() {
  for (int n = 3; n <= UltimoNivel; ++n)
    for (size_t i = 0; i < ValoresFuncionario.size(); ++i)
      TotaisQuebra[static_cast<size_t>(n)][i] += ValoresFuncionario[i];
  ValoresFuncionario.fill(0);
}

// Closes the levels that break on the row the walk moved to (every level
// when the walk is over), innermost first, and opens the new groups
// outermost first. One page end per change, after the total line of the
// outermost level that closes.
void TkrolORCalculoEventoFunc::Quebras() {
  auto& ds = Ds();
  int externo = UltimoNivel + 1;
  for (int n = UltimoNivel; n >= 3; --n) {
    if (HaLinhas && !Grupos->HouveQuebra(n)) continue;
    if (Tipo == 1) RepPrintSection(12);
    RepParam("R0", Titulo(n) + Grupos->Chave(n) + " - " + DescricaoNivel(n));
    auto& t = TotaisQuebra[static_cast<size_t>(n)];
    RepParam("R19", std::to_string(static_cast<long long>(t[vFuncionarios])));
    for (int i : {3, 14, 15, 46, 49, 50, 51, 52, 53, 54, 55, 56})
      RepParam("R" + std::to_string(i), Dinheiro(t[static_cast<size_t>(i)]));
    FormulasDecomposicao(t);
    RepParam("R60", Dinheiro(t[vOutros]));
    RepParam("R61", Dinheiro(t[vValorSal]));
    t.fill(0);
    // The total line reads the group's last employee, not the row the walk
    // already stands on.
    const Db::TBookmark atual = HaLinhas ? ds.GetBookmark() : Db::kBookmarkNenhum;
    if (UltimoFuncionario != Db::kBookmarkNenhum) ds.GotoBookmark(UltimoFuncionario);
    RepParam("R48", "Func:");
    RepPrintSection(15);
    LimparVariaveis();
    if (atual != Db::kBookmarkNenhum) ds.GotoBookmark(atual);
    if (HaLinhas) Grupos->AbrirGrupo(n);
    if (HaLinhas && (NivelQuebraPagina == 5 || n <= NivelQuebraPagina) && (n == 3 || !Grupos->HouveQuebra(n - 1))) {
      RepPrintSection(12);
      Rep()->SetCSLIsPageEnd(true);
    }
    if (n == 3) Rep()->SetPageNo(0);
    externo = n;
  }
  if (!HaLinhas) return;
  for (int n = externo; n <= UltimoNivel; ++n) {
    if (n == 3) {
      RepParam("pEmpresaNome", Grupos->Descricao(3));
    } else if (Tipo != 2) {
      RepParam("R0", Titulo(n).substr(8) + Grupos->Chave(n) + " " + DescricaoNivel(n));
      RepPrintSection(15);
    }
  }
}

}  // namespace krolORCalculoEventoFunc
