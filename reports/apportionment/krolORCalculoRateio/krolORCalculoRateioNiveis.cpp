// Group levels (3 company, 4 establishment, 5 apportionment unit, 6
// situation): captions, the break test, the totals of a closing group and
// the event tables in one or two columns.
#include <array>
#include <cmath>

#include "krolORCalculoRateio.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/Exception.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

namespace {
constexpr const char* kMascaraValor = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
// Null and cleared variants become an empty string here, so a table cell never filled prints as
// blank.
std::string Texto(const Variant& v) { return v.IsNull() || v.IsClear() ? std::string() : v.AsString(); }
}  // namespace

// Rows 1..4999 of the event table are event codes; a code below 1 would
// reach the captions in row 0, so it raises like any index out of bounds.
Variant& TkrolORCalculoRateio::TabEventoCel(int codigo, int coluna) {
  if (codigo < 1) throw rtl::EVariantError("Índice fora dos limites da matriz");
  return TabEvento(codigo, coluna);
}

// ---------------------------------------------------------------- captions

std::string TkrolORCalculoRateio::PegarTituloNivel(int L) {
  // The returned text is also the break key: HouveQuebraNivel compares it with the caption kept in
  // row 0 of TabEvento. A change in how a caption is built therefore changes where groups break,
  // and two groups with equal text at a level are told apart only by an outer level.
  switch (L) {
    case 3:
      return NomesEmpresa.Nome(Col(ixQuCodigoEmpresa).AsInteger());
    case 4: {
      const int empresa = Col(ixQuCodigoEmpresa).AsInteger();
      const int estab = Col(ixQuCodigoEstab).AsInteger();
      // The name and registration are read once per establishment of the run.
      auto [titulo, novo] = TitulosEstab.try_emplace({empresa, estab});
      // Only the name and registration part is cached; the column's own text is put in front of it
      // again for the current row.
      if (!novo) return Col(ColunasNivel[4]).AsString() + titulo->second;
      if (!ParamsEstab) {
        ParamsEstab = std::make_unique<rtl::TParams>();
        ParamsEstab->CreateParam(rtl::ftInteger, "pCodigoEmpresa");
        ParamsEstab->CreateParam(rtl::ftInteger, "pCodigoEstab");
      }
      (*ParamsEstab)[0].SetValue(empresa);
      (*ParamsEstab)[1].SetValue(estab);
      // The first establishment opens the cursor; later ones refill the same parameters and
      // refresh it.
      if (!CursorEstab) {
        CursorEstab = Kutildb::ExecutarSQL(
            "select CodigoEstab,       NomeEstab  from Estab where CodigoEmpresa = :pCodigoEmpresa   and "
            "CodigoEstab "
            "= :pCodigoEstab order by 1",
            *ParamsEstab, true, true, -1, "", nullptr, true);
      } else {
        Kutildb::RefreshSQL(CursorEstab, *ParamsEstab, true);
      }
      CursorEstab->First();
      const std::string nome =
          CursorEstab->IsEmpty() ? std::string() : CursorEstab->FieldByName("NomeEstab").AsString();
      const Variant inscricao = Kutildb::kDMSQLDataSet().PegarValorCampo(
          "ESTAB", "INSCRFEDERAL", "CODIGOEMPRESA = :pCodigoEmpresa and CODIGOESTAB = :pCodigoEstab",
          Kutildb::TValoresNomeados{{"pCodigoEmpresa", empresa}, {"pCodigoEstab", estab}});
      titulo->second = " " + nome + " CNPJ/CPF: " + Texto(inscricao);
      return Col(ColunasNivel[4]).AsString() + titulo->second;
    }
    // Each key adds its part only when its column is not null, so a centre 345 alone starts with
    // "0000000345-" and a row without any of the three keys is captioned "Sem Rateio". The centre
    // code is read as a float because ten digits can exceed a 32-bit integer.
    case 5: {
      std::string t;
      if (!Col(ixQuCodigoOutEmp).IsNull())
        t += rtl::FormatFloat("0000", Col(ixQuCodigoOutEmp).AsInteger()) + "-" +
             Col(ixQuNomeOutEmp).AsString() + " CNPJ/CEI: " + Col(ixQuInscrFederalOutEmp).AsString() + " ";
      if (!Col(ixQuCodigoCentroCusto).IsNull())
        t += rtl::FormatFloat("0000000000", Col(ixQuCodigoCentroCusto).AsFloat()) + "-" +
             Col(ixQuDescrCentroCusto).AsString() + " ";
      if (!Col(ixQuCodigoProfTipoAula).IsNull())
        t += rtl::FormatFloat("000", Col(ixQuCodigoProfTipoAula).AsInteger()) + "-" +
             Col(ixQuDescrProfTipoAula).AsString();
      return t.empty() ? std::string("Sem Rateio") : t;
    }
    case 6: {
      // A null situation shares the caption "0000 - Trabalhando" instead of raising a lookup for a
      // code.
      if (Col(ixQuCodigoSituacao).IsNull()) return rtl::FormatFloat("0000", 0) + " - " + "Trabalhando";
      const int codigo = Col(ixQuCodigoSituacao).AsInteger();
      auto& sit = *Kutildb::CDS(FSituacao);
      // The range narrows the situation dataset to this one code; if it is not there, the caption
      // keeps the code and ends after the dash.
      sit.SetRange({codigo}, {codigo});
      sit.First();
      return rtl::FormatFloat("0000", codigo) + " - " +
             (sit.IsEmpty() ? std::string() : sit.FieldByName("DescrSit").AsString());
    }
    default:
      return L >= 0 && L < static_cast<int>(ColunasNivel.size())
                 ? Col(ColunasNivel[static_cast<size_t>(L)]).AsString()
                 : std::string();
  }
}

// A level also breaks when any level outside it does. If the next establishment starts with the
// same unit, level 5 has equal captions but level 4 differs, so the unit's group still closes.
bool TkrolORCalculoRateio::HouveQuebraNivel(int L) {
  for (int k = L; k >= 3; --k)
    if (rtl::CompareText(TabEvento(0, k).AsString(), PegarTituloNivel(k)) != 0) return true;
  return false;
}

// ---------------------------------------------------------------- breaks

void TkrolORCalculoRateio::FecharNiveis(bool fim) {
  // One past the last level means that nothing has closed yet. It marks the first closing for
  // FecharNivel and keeps the heading loop below empty when no level broke.
  int fechado = UltimoNivel + 1;
  // Closing runs from the innermost level outwards because FecharNivel overwrites the caption in
  // row 0. Taken the other way, the outer caption would already be the new one and an inner group
  // with an unchanged caption would miss its break.
  for (int L = UltimoNivel; L >= 3; --L) {
    if (!fim && !HouveQuebraNivel(L)) continue;
    FecharNivel(L, fechado == UltimoNivel + 1, fim);
    fechado = L;
  }
  if (fim) return;
  RepParam("pNomeEmpresa", NomesEmpresa.Nome(Col(ixQuCodigoEmpresa).AsInteger()));
  RepParam("pInscricaoFederal", InscricaoFederalCabecalho());
  // Headings of the new groups run outwards in, from the outermost level closed. With last level 5
  // and a new establishment, levels 5 and 4 close, fechado ends at 4, and headings 4 and 5 print.
  for (int L = fechado; L <= UltimoNivel; ++L) {
    if (L == 3) {
      RepParam("pNomeEmpresa", TabEvento(0, 3).AsString());
    } else {
      // The heading reuses the total's title without its first eight characters; substr raises if
      // a title is shorter than that.
      RepParam("R0", TitulosTotal[static_cast<size_t>(L)].substr(8) + TabEvento(0, L).AsString());
      RepPrintSection(14);
    }
  }
}

// Prints the group held in column L of the tables, then empties that column for the next group.
// Unless fim is set, the current row already belongs to the next group, so the closing caption
// must come from row 0 and not from PegarTituloNivel.
void TkrolORCalculoRateio::FecharNivel(int L, bool primeiro, bool fim) {
  auto& rep = *Rep();
  // 1, 2
  if (Tipo == 2 && primeiro && SepAnSi) {
    RepPrintSection(12);
    rep.SetCSLIsPageEnd(true);
  }
  if (Tipo != 0) RepPrintSection(12);
  // 3
  RepParam("R0", TitulosTotal[static_cast<size_t>(L)] + TabEvento(0, L).AsString());
  RepPrintSection(14);
  RepPrintSection(17);
  if (Tipo != 0) {
    RepPrintSection(9);
    RepPrintSection(9);
  }
  // 4: the event totals, in code order or sorted on a copy
  PassoAtual = "6.1.6";
  if (Tipo != 0) {
    NivelAtual = L;
    Variant ordenada;
    Variant* fonte = &TabEvento;
    // Sort key 1 is the code column, and rows already stand at their code's index, so no sort is
    // needed. Other orders must leave TabEvento itself alone, because ProcessarFuncionario adds
    // values by using the code as row number.
    if (ChaveOrdemEventos[0].AsInteger() != 1) {
      ordenada = TabEvento;
      // The bounds keep the captions in row 0 and the summary items from row 5000 on out of the
      // sort.
      Kutilvariants::QSort(ordenada, rtl::VarArrayOf({0, UltimoNivel, ChaveOrdemEventos}), 1, 4999,
                           Krolsfuncoes_u::QSFuncCEItems);
      fonte = &ordenada;
    }
    if (DuasColunas) {
      MontarDuasColunas(*fonte);
      ImprimirTabelaEventos(TabDuasColunas);
    } else {
      ImprimirTabelaEventos(*fonte);
    }
  }
  // 5, 6: head count per situation
  PassoAtual = "6.5";
  RepParam("R1", "");
  RepParam("R2", "Por situação:");
  RepParam("R3", "");
  if (Tipo != 0) RepPrintSection(16);
  PassoAtual = "6.6";
  // This runs for Tipo 0 as well, since it also resets the counts; skipping it would carry them
  // into the next group.
  for (int n = 1; n <= 4999; ++n) {
    const int quantidade = TabSituacao(n, L).AsInteger();
    if (quantidade == 0) continue;
    RepParam("R1", Texto(TabSituacao(n, 1)));
    RepParam("R2", Texto(TabSituacao(n, 2)));
    RepParam("R3", rtl::IntToStr(quantidade));
    TabSituacao(n, L) = 0;
    if (Tipo != 0) RepPrintSection(16);
  }
  // 7, 8, 9: the summary items of the group
  PassoAtual = "6.7";
  double liquidoINSS = 0, dependentesIR = 0;
  // Row 5000 + n holds what ResumoFuncionario accumulated from ResumoFunc[n]. Items 17 to 19 are
  // counts and print without decimals.
  for (int n = 0; n <= 54; ++n) {
    const double t = TabEvento(5000 + n, L).AsFloat();
    const std::string nome = "R" + rtl::IntToStr(n);
    if (n == 17 || n == 18 || n == 19)
      RepParam(nome, rtl::FormatFloat("0", t));
    else
      RepParam(nome, Dinheiro(t));
    if (n == 22 || n == 23 || n == 25 || n == 26 || n == 27 || n == 28) liquidoINSS += t;
    // Deductions and exemptions reduce the net: 100 in item 22, 200 in item 23 and 30 in item 29
    // give 270.
    if (n == 29 || n == 49) liquidoINSS -= t;
    if (n == 18) dependentesIR = t;
  }
  RepParam("RLiquido", Dinheiro(liquidoINSS));
  const rtl::TDateTime pgto = fim ? UltimaDataPgto : Col(ixQuDataPgto).AsDateTime();
  RepParam("pValorDeducaoIR",
           Krolsfuncoes_u::kFormatStr(
               kMascaraValor, Variant(dependentesIR * Krolsfuncoes_u::GetDeducaoPorDependenteIRRF(pgto))));
  // 10
  if (Tipo != 0) {
    const double i25 = TabEvento(5025, L).AsFloat(), i50 = TabEvento(5050, L).AsFloat();
    // Item 25 already includes item 50, so it is shown split: 120 and 20 print as 100 + 20, while
    // 80 and -20 print as 100 - 20. This replaces the plain R50 set by the loop above and must
    // stay after it.
    RepParam("R50", "(" + Dinheiro(i25 - i50) + (i50 < 0 ? " - " : " + ") + Dinheiro(std::fabs(i50)) + ")");
    RepPrintSection(15);
  }
  // 11
  for (int n = 1; n <= 5054; ++n) TabEvento(n, L) = 0.0;
  // ProcessarFuncionario counts an employee only when he is new to this set, so it has to be
  // emptied together with the totals.
  FContadosNivel[static_cast<size_t>(L)].clear();
  for (int n = 1; n <= 4999; ++n) TabRefEvento(n, L) = 0.0;
  // 12
  if (!fim) TabEvento(0, L) = PegarTituloNivel(L);
  // 13: only the outermost closing level ends the page
  if (L <= NivelQuebraPagina && !fim && (L == 3 || !HouveQuebraNivel(L - 1))) {
    // The test of level L - 1 works because its old caption is still in row 0; the outer level
    // closes after this one.
    RepPrintSection(12);
    rep.SetCSLIsPageEnd(true);
  }
  // 14
  if (L == 3) rep.SetPageNo(0);
}

// ---------------------------------------------------------------- event tables

void TkrolORCalculoRateio::MontarDuasColunas(const Variant& tabela) {
  const int L = NivelAtual;
  int proventos = -1, outros = -1, linha = 0;
  for (int j = 1; j <= 4999; ++j) {
    // Events whose values cancel out to zero in this level get no line.
    if (tabela(j, L).AsFloat() == 0) continue;
    ++linha;
    // The table may be a sorted copy, so the code comes from its column and not from the row
    // number.
    const int codigo = tabela(j, 1).AsInteger();
    const int tipo = tabela(j, 0).AsInteger();
    // Provents get keys 0, 2, 4 and the others 1, 3, 5, each in table order. Sorting by key then
    // alternates the sides: three provents and one discount come out as 0, 1, 2, 4.
    TabDuasColunas(linha, 0) = (tipo == 1 || tipo == 2 || tipo == 5) ? 2 * ++proventos : 2 * ++outros + 1;
    TabDuasColunas(linha, 1) = tabela(j, 0);
    TabDuasColunas(linha, 2) = rtl::IntToStr(codigo);
    TabDuasColunas(linha, 3) = tabela(j, 2);
    // TabRefEvento is never sorted along with the events, hence the lookup by code.
    // ProcessarFuncionario adds only references of kind kReferenciaHoras to it; other events show
    // an empty reference.
    const double minutos = TabRefEvento(codigo, L).AsFloat();
    TabDuasColunas(linha, 4) =
        minutos == 0 ? std::string() : Krolsfuncoes_u::FormatTime(minutos, TextoHoraCent, "000000");
    TabDuasColunas(linha, 5) = Dinheiro(tabela(j, L).AsFloat());
  }
  // This count limits the sort and the print; rows beyond it may still hold an earlier block.
  ContadorLinha = linha;
}

// One column: a line per event with a value in the level being printed. Two
// columns: the buffer in key order, placed alternately in the left and the
// right cell; once a side runs out every remaining line takes an empty cell
// first, so each stays on its own side.
void TkrolORCalculoRateio::ImprimirTabelaEventos(Variant& tabela) {
  if (!DuasColunas) {
    const int L = NivelAtual;
    for (int i = 1; i <= 4999; ++i) {
      const double valor = tabela(i, L).AsFloat();
      if (valor == 0) continue;
      const int codigo = tabela(i, 1).AsInteger();
      RepParam("R1", rtl::IntToStr(codigo));
      RepParam("R2", Texto(tabela(i, 0)));
      RepParam("R3", Texto(tabela(i, 2)));
      // Looked up by code, as the row number differs from it when a sorted copy is printed.
      const double minutos = TabRefEvento(codigo, L).AsFloat();
      RepParam("R4",
               minutos == 0 ? std::string() : Krolsfuncoes_u::FormatTime(minutos, TextoHoraCent, "000000"));
      RepParam("R5", Dinheiro(valor));
      RepPrintSection(13);
    }
    return;
  }
  // Only the buffer's filled rows are sorted and printed, in the stable
  // order of their sides, kinds, codes and texts.
  Kutilvariants::QSort(tabela, Variant(5), 1, ContadorLinha, Krolsfuncoes_u::QSFuncCEAllCols);
  // The cells go left, right, left ...; each pair prints as one line of
  // section 18 (left R1-R5, right D1-D5), a last left cell beside an empty
  // right one.
  using TCelula = std::array<std::string, 5>;
  TCelula esquerda;
  bool pendente = false;
  auto celula = [&](const TCelula& c) {
    if (!pendente) {
      esquerda = c;
      pendente = true;
      return;
    }
    for (size_t k = 0; k < c.size(); ++k) {
      RepParam("R" + rtl::IntToStr(static_cast<int>(k) + 1), esquerda[k]);
      RepParam("D" + rtl::IntToStr(static_cast<int>(k) + 1), c[k]);
    }
    RepPrintSection(18);
    pendente = false;
  };
  // FQualCol is the side the next line falls on, 1 for left and 2 for right, as long as the sides
  // still alternate.
  FQualCol = 1;
  bool foraDePasso = false;
  for (int i = 1; i <= ContadorLinha; ++i) {
    if (Texto(tabela(i, 5)).empty()) continue;
    if (!foraDePasso) {
      const int chave = tabela(i, 0).AsInteger();
      // Keys 0, 1, 2, 4 fill left, right, left; key 4 is even but the right side is due, so the
      // provents have outlasted the others. The flag then stays set: an empty cell goes beside key
      // 2, and key 4 starts a new line on the left.
      foraDePasso = (FQualCol == 1 && chave % 2 == 1) || (FQualCol == 2 && chave % 2 == 0);
    }
    if (foraDePasso) celula(TCelula{});
    celula({Texto(tabela(i, 2)), Texto(tabela(i, 1)), Texto(tabela(i, 3)), Texto(tabela(i, 4)),
            Texto(tabela(i, 5))});
    // Once out of step each line takes two cells, so the side no longer changes.
    if (!foraDePasso) FQualCol = FQualCol == 1 ? 2 : 1;
  }
  if (pendente) celula(TCelula{});
  FQualCol = 0;
}
