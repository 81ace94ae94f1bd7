// The blocks the walk calls: group keys, situations and headers; the
// two-column lines and the group event totals; the employee's bases summary;
// the closing block of a group with its GPS summary.
#include <algorithm>
#include <cmath>

#include "krolORCalculoEvento.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Krolsqlcalcularprovisaoferiasemdias.h"
#include "payroll/Kutil.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORCalculoEvento {

using rtl::Variant;

// ---------------------------------------------------------------- keys

int TkrolORCalculoEvento::PegarSituacaoFuncionario() {
  // Every call runs the query again for the current row. The date is cut to the day, so a time of
  // day in DataFinalFolha takes no part in the comparison.
  const Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", Col(fCodigoEmpresa).AsInteger()},
                                          {"pCodigoFuncContr", Col(fCodigoFuncContr).AsInteger()},
                                          {"pData", Variant(rtl::DateOf(Col(fDataFinalFolha).AsDateTime()))}};
  auto* cursor = ComandoSituacao->Execute(valores);
  cursor->First();
  // With no situation found the code is 1 and ATotSit is left untouched, so the entry of code 1
  // needs its description from elsewhere.
  if (cursor->IsEmpty()) return 1;
  const int codigo = cursor->FieldByName("CodigoSit").AsInteger();
  // Indexing creates the entry the first time a code turns up. Only the description is written, so
  // the counts already kept under Contagem survive a second meeting of the same code.
  ATotSit[codigo].Descricao = cursor->FieldByName("DescrSit").AsString();
  return codigo;
}

// The key comes from one of three places: the situation, a plain field, or the classification cut
// to a depth. Descricao is filled only when it comes in empty, and the situation level never fills
// it; DescricaoNivel takes that text from ATotSit instead. The situation test has to come first,
// because ApQuebra may be a number that would otherwise be read as a field or org-chart level.
void TkrolORCalculoEvento::PegarChaveQuebra(int Nivel, std::string& Chave, std::string& Descricao) {
  if (QuebraSituacao && Nivel == ApQuebra) {
    // In a sorted walk the key is read from the matrix row LinhaOrdenada, so it agrees with the
    // order in which the rows are visited; without a matrix SituacaoAtual must already be set.
    Chave = AVoStep_1Setup.empty() ? std::to_string(SituacaoAtual)
                                   : AVoStep_1(LinhaOrdenada, ColunaSituacao).AsString();
    return;
  }
  // Level 5 belongs here only when no depth was chosen: its key is then the whole classification
  // code.
  if (Nivel < 5 || (Nivel == 5 && NivelOrganograma == 0)) {
    Chave = Col(AqbFld[static_cast<size_t>(Nivel)]).AsString();
    if (Nivel == 5) {
      PegarDescricaoOrganograma(Chave, Descricao);
    } else if (Descricao.empty()) {
      if (Nivel == 3)
        Descricao = Col(AqbFldDesc[3]).AsString() + " - CNPJ/CPF: " + Col(fINSCRFEDERAL).AsString();
      else
        Descricao = Col(AqbFldDesc[static_cast<size_t>(Nivel)]).AsString();
    }
    return;
  }
  // Levels 5 and up all read the same field and differ only in the depth asked for: level 5 asks
  // for 1, level 6 for 2, level 7 for 3.
  Chave = Krolsfuncoes_u::PontoIdenta(Col(AqbFld[5]).AsString(), Nivel - 4);
  PegarDescricaoOrganograma(Chave, Descricao);
}

void TkrolORCalculoEvento::PegarDescricaoOrganograma(const std::string& Chave, std::string& Descricao) {
  // A text already present skips the database altogether; HouveQuebra relies on this to compare
  // keys without running a query per level.
  if (!Descricao.empty()) return;
  const Kutildb::TValoresNomeados valores{{"pClassifOrgan", Chave},
                                          {"pCodigoEmpresa", Col(fCodigoEmpresa).AsInteger()},
                                          {"pCodigoEstab", Col(fCodigoEstab).AsInteger()}};
  // The unit may be registered for the establishment or without one. When several rows match,
  // "order by 1" makes the first description in the database's text order win.
  const char* sql =
      "select DescrOrgan  from Organograma where ClassifOrgan = :pClassifOrgan   and CodigoEmpresa = :pCodigoEmpresa "
      "  and (CodigoEstab = :pCodigoEstab or CodigoEstab is null) order by 1";
  // The statement is built on the first call only; later calls re-run it with new values, so the
  // parameter names must stay the same in both.
  if (!CursorOrganograma)
    CursorOrganograma = Kutildb::ExecutarSQL(sql, valores, true, true, -1, {}, nullptr, true);
  else
    Kutildb::RefreshSQL(CursorOrganograma, valores, true);
  CursorOrganograma->First();
  // A unit that is not registered gives an empty text, and the heading then shows its code with
  // nothing after the dash.
  Descricao = CursorOrganograma->IsEmpty() ? std::string() : CursorOrganograma->FieldByName("DescrOrgan").AsString();
}

// Levels are compared from Nivel outwards to 2, because an outer change also closes the inner
// groups. If establishment 1 of one company is followed by establishment 1 of another, the inner
// key is equal but the company key differs, and the answer is still true. ATotais row -2 must hold
// the keys of the open groups.
bool TkrolORCalculoEvento::HouveQuebra(int Nivel) {
  for (int n = Nivel; n >= 2; --n) {
    if (!NivelExiste(n)) continue;
    // Any non-empty text would do: it keeps PegarChaveQuebra from looking up a description that is
    // not needed here. It is set again for each level.
    DescricaoQuebra = "aa";
    const std::string antigo = ATotais(-2, n).AsString();
    std::string novo;
    if (QuebraSituacao && n == ApQuebra && AVoStep_1Setup.empty()) {
      novo = antigo;  // without a sorted matrix the situation level is not walked
    } else {
      PegarChaveQuebra(n, novo, DescricaoQuebra);
    }
    // The comparison is made on text, without regard to the case of ASCII letters, so keys such as
    // "1" and "01" count as different groups.
    if (rtl::CompareText(antigo, novo) != 0) return true;
  }
  return false;
}

// The key comes from ATotais row -2 and the description from row -3, except at the situation
// level, where the stored key is used as the code to find the text in ATotSit. The label of the
// situation level sits one position after its level number in AqbDesc.
std::string TkrolORCalculoEvento::DescricaoNivel(int n) {
  const bool situacao = QuebraSituacao && n == ApQuebra;
  const size_t m = static_cast<size_t>(situacao ? n + 1 : n);
  const std::string d = situacao ? ATotSit[ATotais(-2, n).AsInteger()].Descricao : ATotais(-3, n).AsString();
  return AqbDesc[m] + ATotais(-2, n).AsString() + " - " + d;
}

void TkrolORCalculoEvento::ImprimirCabecalhoNivel(int n) {
  // Each level below 3 is set in by three blanks: level 4 gets 3 and level 5 gets 6.
  RepParam("R0", rtl::StringOfChar(' ', (n - 3) * 3) + DescricaoNivel(n));
  // With ApTipo 0 only the headings of levels 3 to 5 are printed; R0 is set in either case.
  if (ApTipo != 0 || n == 3 || n == 4 || n == 5) RepPrintSection(14);
}

// ---------------------------------------------------------------- lines

// AColSepar holds ContadorLinha filled rows, each written whole; the rows
// after them are left from earlier blocks and never read.
void TkrolORCalculoEvento::IniciarColunasSeparadas() {
  // The counters start at -1 because they are raised before use, which gives the first entry of
  // each side number 0.
  SeqProvento = SeqDesconto = -1;
  ContadorLinha = 0;
}

// Adds the current event row to the two-column buffer. Column 0 gets a sort key whose parity tells
// the side: even for kinds 1, 2 and 5, odd for the others. Events of kinds 1, 1 and 3 get 0, 2 and
// 1, so sorting places the third beside the first. IniciarColunasSeparadas must have run before
// the first event of a block.
void TkrolORCalculoEvento::AcrescentarColunaSeparada() {
  // Events past row 4999 are dropped without notice.
  if (ContadorLinha >= 4999) return;
  const int r = ++ContadorLinha;
  const int t = Ev(eTipoEvento).AsInteger();
  if (t == 1 || t == 2 || t == 5)
    AColSepar(r, 0) = 2 * ++SeqProvento;
  else
    AColSepar(r, 0) = 2 * ++SeqDesconto + 1;
  AColSepar(r, 1) = t;
  AColSepar(r, 2) = Ev(eCodigoEvento).AsInteger();
  AColSepar(r, 3) = Ev(eDescrEvento).AsString();
  AColSepar(r, 4) = MascEvento->GetReferEventEx(Col(fCodigoEmpresa).AsInteger(), Col(fCodigoFuncContr).AsInteger(),
                                                Ev(eCodigoEvento).AsInteger(), Ev(eReferEvento).AsFloat(), true);
  AColSepar(r, 5) = Dinheiro(Ev(eValorEvento).AsFloat());
}

// Prints the event totals of level n, either as single lines or through the two-column buffer. It
// must run before FecharNivel clears the level's column.
void TkrolORCalculoEvento::ImprimirTotaisEventos(int n) {
  Variant* fonte = &ATotais;
  if (AVoqEvento[0].AsInteger() != 0) {
    // The sort works on AVTemp, so ATotais keeps its own row order. It stops at 4999 because the
    // rows from 5000 on are the summary items, which are addressed by row number and must not
    // move.
    AVTemp = ATotais;
    AVOp = rtl::VarArrayOf({-1, ApQuebra, AVoqEvento});
    Kutilvariants::QSort(AVTemp, AVOp, 1, 4999, Kutilvariants::QSFuncCEItems);
    fonte = &AVTemp;
  }
  if (ProvDescColSepar) {
    PreencherColunasSeparadas(*fonte, n);
    ImprimirEventos(AColSepar, n);
  } else {
    ImprimirEventos(*fonte, n);
  }
}

// Refills the two-column buffer from the top with the totals of level n, overwriting the employee
// lines it held. In Matriz, column -1 is the kind, 0 the code, 1 the description and n the amount.
void TkrolORCalculoEvento::PreencherColunasSeparadas(const Variant& Matriz, int n) {
  int b = -1, c = -1, i = 0;
  for (int j = 1; j <= 4999; ++j) {
    // An event whose amount is zero at this level is left out, even if it has hours.
    if (Matriz(j, n).AsFloat() == 0) continue;
    const int codigo = Matriz(j, 0).AsInteger();
    const int t = Matriz(j, -1).AsInteger();
    ++i;
    // The same parity rule as in AcrescentarColunaSeparada, with counters of its own: kinds 1, 3
    // and 2 in that order get 0, 1 and 2.
    AColSepar(i, 0) = (t == 1 || t == 2 || t == 5) ? 2 * ++b : 2 * ++c + 1;
    AColSepar(i, 1) = Matriz(j, -1);
    AColSepar(i, 2) = std::to_string(codigo);
    AColSepar(i, 3) = Matriz(j, 1);
    // Hours are found by event code and not by row j, since a sorted copy no longer has its rows
    // in the order of ATotais.
    const double horas = ATotEve(codigo, n).AsFloat();
    AColSepar(i, 4) = horas == 0 ? std::string() : Krolsfuncoes_u::FormatTime(horas, TextoHoraCent, "000000");
    AColSepar(i, 5) = Dinheiro(Matriz(j, n).AsFloat());
  }
  // ImprimirEventos sorts and prints only up to this count, so a stale value would bring back old
  // rows or cut off new ones.
  ContadorLinha = i;
}

// Prints a block of events in one of two layouts. In the single layout Matriz is a totals matrix
// and n picks its amount column; in the two-column layout it is the buffer, whose texts are ready,
// and n is not used.
void TkrolORCalculoEvento::ImprimirEventos(Variant& Matriz, int n) {
  if (!ProvDescColSepar) {
    for (int i = 1; i <= 4999; ++i) {
      if (Matriz(i, n).AsFloat() == 0) continue;
      const int codigo = Matriz(i, 0).AsInteger();
      RepParam("R1", std::to_string(codigo));
      RepParam("R2", Matriz(i, -1).AsString());
      RepParam("R3", Matriz(i, 1).AsString());
      const double horas = ATotEve(codigo, n).AsFloat();
      RepParam("R4", horas == 0 ? std::string() : Krolsfuncoes_u::FormatTime(horas, TextoHoraCent, "000000"));
      RepParam("R5", Dinheiro(Matriz(i, n).AsFloat()));
      RepPrintSection(13);
    }
    return;
  }
  // Only the buffer's filled rows are sorted and printed, in the stable
  // order of their sides, kinds, codes and texts.
  AVOp = 5;
  Kutilvariants::QSort(Matriz, AVOp, 1, ContadorLinha, Kutilvariants::QSFuncCEAllCols);
  // FQualCol is the side expected next, 1 for left and 2 for right, while the keys alternate
  // between even and odd.
  FQualCol = 1;
  bool desalinhado = false;
  for (int i = 1; i <= ContadorLinha; ++i) {
    if (Matriz(i, 5).AsString().empty()) continue;
    if (!desalinhado) {
      const int k = Matriz(i, 0).AsInteger();
      // The first key on the unexpected side means the other side has run out, and the flag then
      // stays set for the block. With keys 0, 1, 2 and 4, the first three go left, right, left; 4
      // comes where an odd key was expected, so a blank half fills the right and 4 starts a new
      // line.
      desalinhado = (FQualCol == 1 && k % 2 == 1) || (FQualCol == 2 && k % 2 == 0);
    }
    // Once one side has run out, each entry is preceded by a blank half, which keeps it in its own
    // column.
    if (desalinhado) ImprimirColuna({});
    ImprimirColuna({Matriz(i, 2).AsString(), Matriz(i, 1).AsString(), Matriz(i, 3).AsString(),
                    Matriz(i, 4).AsString(), Matriz(i, 5).AsString()});
    if (!desalinhado) FQualCol = 3 - FQualCol;
  }
  // A line is printed only when its right half arrives, so a last entry on the left needs a blank
  // partner or it would be lost.
  if (FLadoDireito) ImprimirColuna({});
  FQualCol = 0;
}

// Each call fills one half and switches sides. The left half only sets its parameters; the right
// half prints the line with both. FLadoDireito lives on between calls, so a block has to end with
// the left side next.
void TkrolORCalculoEvento::ImprimirColuna(const std::array<std::string, 5>& textos) {
  static constexpr std::array<const char*, 5> kEsquerda{"R1", "R2", "R3", "R4", "R5"};
  static constexpr std::array<const char*, 5> kDireita{"R1D", "R2D", "R3D", "R4D", "R5D"};
  const auto& nomes = FLadoDireito ? kDireita : kEsquerda;
  // Trimmed: the half columns are narrower than the masks' padded amounts,
  // and each field aligns its text itself.
  for (size_t i = 0; i < nomes.size(); ++i) RepParam(nomes[i], rtl::Trim(textos[i]));
  if (FLadoDireito) RepPrintSection(22);
  FLadoDireito = !FLadoDireito;
}

// ---------------------------------------------------------------- employee items

void TkrolORCalculoEvento::ItensAntesEventos() {
  // These defaults stand for an employee without event 5020; otherwise the previous employee's
  // values would be printed again.
  RepParam("pDepIR", "00");
  RepParam("pDepSF", "00");
  RepParam("R51", "0,00");
  ATotFunc[17] = ATotFunc[18] = 0;
  if (!TemEvento5020) return;
  // The values are read from the current event row, so the caller must have placed it before this
  // call.
  const double refer = Ev(eReferEvento).AsFloat(), base = Ev(eBaseEvento).AsFloat();
  ATotFunc[17] = refer;
  ATotFunc[18] = base;
  if (base > 0) RepParam("pDepIR", rtl::FormatFloat("#####", base));
  if (refer > 0) RepParam("pDepSF", rtl::FormatFloat("#####", refer));
  // With a base of 2 and DivisorMoeda 1 the text shows twice the deduction per dependent in force
  // on the payment date.
  if (base > 0)
    RepParam("R51", rtl::FormatFloat("#,##0.00", base * Krolsfuncoes_u::GetDeducaoPorDependenteIRRF(
                                                           Col(fDataPgto).AsDateTime()) /
                                                    DivisorMoeda));
}

namespace {
bool Em(const std::string& e, std::initializer_list<std::string_view> lista) { return Kutil::InStrArray(e, lista); }
}  // namespace

// Runs once per event row and sorts its amount or base into the employee's items in ATotFunc.
// Assignment or addition matters here: assigned items keep the last event's value, added ones
// gather all of them. ItensDepoisEventos then finishes the items.
void TkrolORCalculoEvento::ItensEvento() {
  const double v = Ev(eValorEvento).AsFloat(), b = Ev(eBaseEvento).AsFloat();
  const std::string e = rtl::Trim(Ev(eCodigoEstrut).AsString());
  const int codigo = Ev(eCodigoEvento).AsInteger();
  // Reductions of bases 8, 9 and 10 are held aside, because the event carrying the base may come
  // later and would overwrite an amount already subtracted.
  if (e == "98.06.01" || e == "98.07.01") AbatimentoBase8 += v;
  if (e == "98.06.03" || e == "98.07.02") AbatimentoBase9 += v;
  if (e == "98.06.02" || e == "98.07.03") AbatimentoBase10 += v;
  // Codes from 5000 up only feed fixed items and leave here, so they never reach the tests by
  // procedure, structure or kind below.
  if (codigo >= 5000) {
    switch (codigo) {
      case 5021: ATotFunc[0] = v; break;
      case 5022: ATotFunc[1] = v; break;
      case 5023: ATotFunc[2] = v; break;
      case 5020: ATotFunc[3] = v; break;
      case 5041: ATotFunc[40] = v; break;
      case 5043: ATotFunc[41] = v; break;
      case 5042: ATotFunc[42] = v; break;
      default: break;
    }
    return;
  }
  const int proced = Ev(eCodigoProced).AsInteger();
  if (proced == 18)
    SomaProced18 += v;
  else if (proced == 83)
    SomaProced83 += v;
  // The first list needs the whole structure code; the second compares its first five characters,
  // so "02.07.01" counts through "02.07".
  if (Em(e, {"01.01.16.02", "01.01.16.04", "01.01.16.05", "01.01.16.08", "01.01.17.01"}) ||
      Em(e.substr(0, 5), {"02.07", "05.03", "05.09", "02.08", "04.05", "05.15"}))
    SomaEstruturasCusto += v;
  if (e == "98.02.01" || e == "98.02.03") {
    // The largest base is kept instead of a sum: bases 1000, 1500 and 1500 give 1500. The values
    // in item 14 are still added.
    if (b > ATotFunc[11]) ATotFunc[11] = b;
    ATotFunc[14] += v;
  } else if (e == "98.02.02") {
    ATotFunc[12] += b;
    ATotFunc[14] += v;
  } else if (Em(e, {"98.02.04", "98.02.05", "98.02.06"})) {
    ATotFunc[5] += b;
    ATotFunc[14] += v;
  } else if (Em(e, {"98.01.01", "98.01.02", "98.01.03", "98.01.08", "98.01.10", "98.01.12"})) {
    ATotFunc[6] += b;
    ATotFunc[15] += v;
  } else if (Em(e, {"98.01.04", "98.01.17", "98.01.05", "98.01.06", "98.01.09", "98.01.11", "98.01.13", "98.01.14"})) {
    ATotFunc[7] += b;
    ATotFunc[15] += v;
  } else if (e == "98.03.01") {
    ATotFunc[8] = b;
  } else if (Em(e, {"98.03.02", "98.03.04", "98.03.05"})) {
    ATotFunc[9] = b;
  } else if (e == "98.03.03") {
    ATotFunc[10] = b;
  } else if (e == "98.03.06") {
    ATotFunc[21] += b;
  }
  // Outside the chain on purpose of the result: an event of kind 4 counts in item 13 whatever its
  // structure code put elsewhere.
  if (Ev(eTipoEvento).AsInteger() == 4) ATotFunc[13] += v;
}

// Finishes an employee once all events have gone through ItensEvento: reduces the bases, prints
// the lines and the summary, reads provisions and taxes, works out the cost in item 20 and hands
// everything to the levels. The order matters, since later steps read items set by earlier ones
// and the last step clears them.
void TkrolORCalculoEvento::ItensDepoisEventos() {
  ATotFunc[8] = Krolsfuncoes_u::ValidarValorNegativo(ATotFunc[8] - AbatimentoBase8);
  ATotFunc[9] = Krolsfuncoes_u::ValidarValorNegativo(ATotFunc[9] - AbatimentoBase9);
  ATotFunc[10] = Krolsfuncoes_u::ValidarValorNegativo(ATotFunc[10] - AbatimentoBase10);
  // Cleared here so that the next employee starts without this one's reductions.
  AbatimentoBase8 = AbatimentoBase9 = AbatimentoBase10 = 0;
  // Printed before the summary parameters are set, because the event lines write R1 to R5
  // themselves.
  if (ProvDescColSepar && ApTipo != 1) ImprimirEventos(AColSepar, 0);
  // Taken only now, when item 11 holds its final maximum: 1500 there and 200 in item 12 give 1700.
  ATotFunc[4] = ATotFunc[11] + ATotFunc[12];

  const int tipoCalc = Col(fCodigoTipoCalc).AsInteger();
  // For other calculation kinds items 32 to 39 stay at the zero left by SomarItensNiveis.
  if (tipoCalc == 1 || tipoCalc == 3 || tipoCalc == 6) {
    const Kutildb::TValoresNomeados provisao{{"pCodigoempresa", Col(fCodigoEmpresa).AsInteger()},
                                             {"pCodigofuncContr", Col(fCodigoFuncContr).AsInteger()},
                                             {"pCompet", Variant(Col(fCompet).AsDateTime())}};
    const char* sql13 =
        "select codigoempresa, CodigoFuncContr, compet, cast(SUM(ajuste)+SUM(mes) as numeric(16,2)) as "
        "Sum_Provisao_Mes_13, cast(SUM(ajusteinss)+SUM(mesinss) as numeric(16,2)) as Sum_INSS_13, "
        "cast(SUM(ajustefgts)+SUM(mesfgts) as numeric(16,2)) as Sum_FGTS_13, cast(SUM(ajustepis)+SUM(mespis) as "
        "numeric(16,2)) as Sum_PIS_13 from provisao13 where codigoempresa = :pCodigoempresa and CodigoFuncContr = "
        ":pCodigoFuncContr and compet = :pCompet group by codigoempresa, CodigoFuncContr, compet order by "
        "codigoempresa, CodigoFuncContr, compet";
    if (!CursorProvisao13)
      CursorProvisao13 = Kutildb::ExecutarSQL(sql13, provisao, true, true, -1, {}, nullptr, true);
    else
      Kutildb::RefreshSQL(CursorProvisao13, provisao, true);
    CursorProvisao13->First();
    // The first three columns are the grouping keys, so columns 3 to 6 go to items 32 to 35;
    // changing the select list would shift the amounts.
    if (!CursorProvisao13->IsEmpty())
      for (int k = 0; k < 4; ++k) ATotFunc[static_cast<size_t>(32 + k)] = CursorProvisao13->Fields(3 + k).AsFloat();
    const std::string sqlFerias = Krolsqlcalcularprovisaoferiasemdias::TkrolSQLCalcularProvisaoFeriasEmDias::
        GetSQLSomaAjusteProvisaoFeriasEmDias();
    if (!CursorProvisaoFerias)
      CursorProvisaoFerias = Kutildb::ExecutarSQL(sqlFerias, provisao, true, true, -1, {}, nullptr, true);
    else
      Kutildb::RefreshSQL(CursorProvisaoFerias, provisao, true);
    CursorProvisaoFerias->First();
    if (!CursorProvisaoFerias->IsEmpty()) {
      ATotFunc[36] = CursorProvisaoFerias->FieldByName("Sum_Provisao_Mes").AsFloat();
      ATotFunc[37] = CursorProvisaoFerias->FieldByName("Sum_INSS").AsFloat();
      ATotFunc[38] = CursorProvisaoFerias->FieldByName("Sum_FGTS").AsFloat();
      ATotFunc[39] = CursorProvisaoFerias->FieldByName("Sum_PIS").AsFloat();
    }
  }
  // Items 22 to 31 are not sent here, as the tax query that fills them runs further down.
  for (int k = 0; k <= 11; ++k) RepParam("R" + std::to_string(k), Dinheiro(ATotFunc[static_cast<size_t>(k)]));
  for (int k = 32; k <= 42; ++k) RepParam("R" + std::to_string(k), Dinheiro(ATotFunc[static_cast<size_t>(k)]));
  if (ApTipo != 1 && (ImpFuncSEve || TemEvento5020)) RepPrintSection(11);
  // Counts the employee: added up by SomarItensNiveis, item 19 becomes the number of employees in
  // each group.
  ATotFunc[19] = 1;
  ATotFunc[16] = Col(fValorSal).AsFloat();

  // The taxes come grouped by contract type, so the loop below adds instead of assigning.
  const Kutildb::TValoresNomeados imposto{{"pCodigoPerCalculo", Col(fCodigoPerCalculo).AsInteger()},
                                          {"pCodigoEmpresa", Col(fCodigoEmpresa).AsInteger()},
                                          {"pCodigoFuncContr", Col(fCodigoFuncContr).AsInteger()}};
  const char* sqlImposto =
      "select tc.TipoContr tcTipoContr, cast(sum(ic.ValorINSS + ic.ValorINSS13) as numeric(16,2)) sumValorSegurado, "
      "cast(sum(ic.INSSParteEmp) as numeric(16,2)) sumicINSSParteEmp, cast(sum(ic.INSSEntFinanc) as numeric(16,2)) "
      "sumicINSSEntFinanc, cast(sum(ic.INSSParteSat + ic.AcresFAP) as numeric(16,2)) sumicINSSParteSat, "
      "cast(sum(ic.INSSDirAuton) as numeric(16,2)) sumicINSSDirAuton, cast(sum(ic.AcresSAT) as numeric(16,2)) "
      "sumicAcresSAT, cast(sum(ic.INSSParteTerc) as numeric(16,2)) sumINSSParteTerc, cast(sum(ic.SalFamilia + "
      "ic.Deducao) as numeric(16,2)) sumValorDeducao, cast(sum(ic.BaseINSSEmp + ic.BaseINSS13Emp) as numeric(16,2)) "
      "sumBaseINSS_INSS13, cast(sum(ic.IsencaoFilantropica) as numeric(16,2)) sumIsencaoFilantropica, "
      "cast(sum(ic.AcresFAP) as numeric(16,2)) sumicINSSAcresFAP from ImpostoCalculo ic, FuncContrato f, "
      "TipoContrato tc where ic.CodigoEmpresa = f.CodigoEmpresa and ic.CodigoFuncContr = f.CodigoFuncContr and "
      "f.CodigoTipoContr = tc.CodigoTipoContr and ic.CodigoEmpresa = :pCodigoEmpresa and ic.CodigoPerCalculo = "
      ":pCodigoPerCalculo and ic.CodigoFuncContr = :pCodigoFuncContr and ic.ComProcesso = '1' group by tc.TipoContr "
      "order by tc.TipoContr";
  if (!CursorImposto)
    CursorImposto = Kutildb::ExecutarSQL(sqlImposto, imposto, true, true, -1, {}, nullptr, true);
  else
    Kutildb::RefreshSQL(CursorImposto, imposto, true);
  auto& ci = *CursorImposto;
  for (ci.First(); !ci.Eof(); ci.Next()) {
    // Columns 1 to 8 go to items 22 to 29 by position. Column 9 goes to item 31 for contract types
    // 04 and 08 and to item 30 for the rest.
    for (int k = 0; k <= 7; ++k) ATotFunc[static_cast<size_t>(22 + k)] += ci.Fields(1 + k).AsFloat();
    ATotFunc[49] += ci.Fields(10).AsFloat();
    ATotFunc[50] += ci.Fields(11).AsFloat();
    const std::string tipo = rtl::Trim(ci.Fields(0).AsString());
    ATotFunc[tipo == "04" || tipo == "08" ? 31 : 30] += ci.Fields(9).AsFloat();
  }
  SomaINSSEmpresa = ATotFunc[23] + ATotFunc[24] + ATotFunc[25] + ATotFunc[26] + ATotFunc[27] + ATotFunc[28];
  // With item 0 at 3000, item 1 at 500, SomaProced18 100, item 15 at 240, SomaINSSEmpresa 600,
  // SomaEstruturasCusto 200 and the rest zero, the cost is 3000 + 400 + 240 + 600 - 200 = 4040.
  ATotFunc[20] = ATotFunc[0] + (ATotFunc[1] - SomaProced18) + ATotFunc[15] + SomaProced83 + SomaINSSEmpresa -
                 SomaEstruturasCusto - ATotFunc[49];
  // These sums belong to one employee and have served their purpose in item 20.
  SomaProced18 = SomaProced83 = SomaINSSEmpresa = SomaEstruturasCusto = 0;
  SomarItensNiveis();
}

// Adds each item to row 5000 + k of every level from 2 to ApQuebra, then clears it for the next
// employee. An employee's 1 in item 19 thus raises row 5019 by one at each level.
void TkrolORCalculoEvento::SomarItensNiveis() {
  for (int k = 0; k <= 54; ++k) {
    for (int n = 2; n <= ApQuebra; ++n) ATotais(5000 + k, n) = ATotais(5000 + k, n).AsFloat() + ATotFunc[static_cast<size_t>(k)];
    ATotFunc[static_cast<size_t>(k)] = 0;
  }
}

// ---------------------------------------------------------------- closing

void TkrolORCalculoEvento::FecharNivel(int n) {
  // Both helpers address row 5000 + m in the column of level n. They read the matrix at each call,
  // so a value depends on which additions have already been made above it.
  auto item = [&](int m) -> Variant& { return ATotais(5000 + m, n); };
  auto val = [&](int m) { return ATotais(5000 + m, n).AsFloat(); };
  // Payments are not tied to employees; they are brought in only for calculation kind 1 and at
  // levels 2 and 3.
  const bool pagamentos = FUltimo.CodigoTipoCalc == 1 && (n == 2 || n == 3);
  const int empresa = ATotais(-2, 2).AsInteger();
  if (pagamentos) {
    // Details are listed only when this is the innermost level and ApTipo is not 1; otherwise the
    // call just works out the sums.
    const TkPgtos modo = (ApTipo != 1 && n == ApQuebra) ? tpAnalitico : tpTotalizar;
    if (modo == tpAnalitico) {
      ImprimirLinhaSeparador();
      ImprimirLinhaBranco();
    }
    // Both calls must come before the items are used: they set items 51 to 54 of this level, and
    // the first also sets FValorINSSEmpresa.
    ImprimirPagamentoAutonomo(empresa, Competencia, n, modo);
    ImprimirPagamentoOutraEmpresa(empresa, Competencia, n, modo);
    item(28) = val(28) + val(54);
  }
  if (ApTipo == 2 && NivelInicial == ApQuebra && SepAnSi) {
    RepPrintSection(12);
    Rep()->SetCSLIsPageEnd(true);
  }
  if (ApTipo != 0) RepPrintSection(12);
  // Level 2 would give a negative indent, which is raised to zero.
  RepParam("R0", rtl::StringOfChar(' ', std::max(0, (n - 3) * 3)) + " Total " + DescricaoNivel(n));
  if (ApTipo != 0) {
    RepPrintSection(14);
    RepParam("R0", "");
    RepPrintSection(9);
    RepPrintSection(9);
    ImprimirTotaisEventos(n);
  }
  RepParam("R1", "");
  RepParam("R2", "Por situação:");
  RepParam("R3", "");
  if (ApTipo != 0) RepPrintSection(16);
  for (auto& [codigo, sit] : ATotSit) {
    // Looking up with find avoids creating an empty count for a level the situation was never
    // counted at.
    auto it = sit.Contagem.find(n);
    if (it == sit.Contagem.end() || it->second == 0) continue;
    RepParam("R1", std::to_string(codigo));
    RepParam("R2", sit.Descricao);
    RepParam("R3", std::to_string(it->second));
    // Cleared even when nothing is printed, so the next group of this level starts from zero.
    it->second = 0;
    if (ApTipo != 0) RepPrintSection(16);
  }
  FValorEntidadeFinanceira = FValorINSSEmpresa * PegarPercEntidadeFinanceira(empresa, FUltimo.Compet) / 100;
  item(24) = val(24) + FValorEntidadeFinanceira;
  item(23) = val(23) + val(24);
  // Kept before items 52 and 53 are added to item 23, because the breakdown in section 20 shows
  // them apart.
  const double parteEmpresaNivel = val(23);
  const double i23 = val(23), i24 = val(24), i25 = val(25), i26 = val(26), i52 = val(52), i53 = val(53);
  item(23) = val(23) + val(24) + val(53) + val(52);
  // The sum starts from item 51 to agree with R22, which is printed as item 22 plus item 51.
  double totalGPS = val(51);
  double parteTerceirosNivel = 0, dependentesIRNivel = 0;
  (void)i23;
  (void)i24;
  for (int m = 0; m <= 54; ++m) {
    const std::string nome = "R" + std::to_string(m);
    if (m == 17 || m == 18 || m == 19)
      RepParam(nome, std::to_string(static_cast<long long>(std::llround(val(m)))));
    else if (m == 22)
      RepParam(nome, Dinheiro(val(22) + val(51)));
    else
      RepParam(nome, Dinheiro(val(m)));
    if (m >= 22 && m <= 28) totalGPS += val(m);
    if (m == 28) parteTerceirosNivel = val(28);
    if (m == 29 || m == 49) totalGPS -= val(m);
    if (m == 18) dependentesIRNivel = val(18);
  }
  // The two amounts without their padding, so the pair reads as one text.
  RepParam("R50", "(" + rtl::Trim(Dinheiro(val(25) - val(50))) + (val(50) < 0 ? " - " : " + ") +
                      rtl::Trim(Dinheiro(std::fabs(val(50)))) + ")");
  // Set after the loop, which has just put item 51 itself in R51; here the text becomes the
  // deduction for all dependents of the group.
  RepParam("R51", rtl::FormatFloat("#,##0.00", dependentesIRNivel *
                                                   Krolsfuncoes_u::GetDeducaoPorDependenteIRRF(FUltimo.DataPgto) /
                                                   DivisorMoeda));
  const double p = EventosCalculo::PegarPercentualGPS(FUltimo.CodigoEmpresa, FUltimo.Compet);
  // The third parties' part, less its percentage, is a lower limit for the total: 500 less 20
  // percent is 400, so a total of 300 is raised to 400 while one of 900 stays.
  const double t = parteTerceirosNivel - parteTerceirosNivel * p / 100;
  if (t > totalGPS && t >= 0) totalGPS = t;
  RepParam("RLiquido", Dinheiro(totalGPS));
  if (ApTipo != 0) {
    RepPrintSection(15);
    // Calling the payments again for the summary is harmless to the items, since they are set anew
    // and not added to.
    if (pagamentos) {
      ImprimirPagamentoAutonomo(empresa, Competencia, n, tpResumo);
      ImprimirPagamentoOutraEmpresa(empresa, Competencia, n, tpResumo);
    }
    RepPrintSection(21);
    if (parteEmpresaNivel + i26 + i52 + i53 + i25 > 0) {
      auto f = [&](double x) { return rtl::FormatFloat("##,###,##0.00", x / DivisorMoeda); };
      // The financial entity's share was added to item 24, and through it to item 23, so it is
      // taken out again here.
      RepParam("R1", f(parteEmpresaNivel - FValorEntidadeFinanceira));
      RepParam("R2", f(i26));
      RepParam("R3", f(i52));
      RepParam("R4", f(i53));
      RepParam("R5", f(i25));
      RepPrintSection(20);
    }
  }
  // Only the column of level n is cleared: outer levels keep their running totals, and the codes,
  // descriptions and keys of the matrix stay.
  for (int r = 1; r <= 5054; ++r) ATotais(r, n) = 0.0;
  for (int r = 1; r <= 4999; ++r) ATotEve(r, n) = 0.0;
}

}  // namespace krolORCalculoEvento
