// The totals of a closing level: contracts and directors (events by kind, net
// pay, counts per situation, bases), self-employed, notes, other-company
// payments and taxes; and the emptying of the accumulators.
//
// One rule empties them: printing a level's totals empties that level's
// accumulators and only that level's (an outer level keeps what its inner
// groups added, a second group of a level starts from zero); a company change
// empties everything.
#include "krolORRelacaoCalculoCompletaExecucao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/SysUtils.h"

namespace RelacaoCalculoCompleta {

namespace {

// Prints and empties the totals of one closing level. FecharNiveis reaches ImprimirTotaisNivel,
// which runs the contract, director, self-employed, note and other-company blocks, each only if
// its gate value is positive, and then the taxes. The event blocks leave their sums in E for the
// net pay and the bases, and the self-employed and other-company blocks leave theirs for the tax
// balance, so the order of the calls matters. All blocks write to the same report parameters R1,
// R2 and so on, so values left by one block show in the next unless they are overwritten.
constexpr const char* kMascaraValor = "##,###,##0.00";

std::string Valor(double v) { return rtl::FormatFloat(kMascaraValor, v); }

// The event blocks by kind: the TipoEvento values they list, their captions
// and the slot of the level record that receives the kind total.
struct TipoBloco {
  int tipo;
  // Two event kinds may share a block, as 3 and 6 do under deductions; a block with a single kind
  // repeats it so that the same two comparisons serve both cases.
  std::array<int, 2> eventos;
  const char* cabecalho;
  const char* total;
  int slot;
};
constexpr TipoBloco kBlocos[] = {
    {1, {1, 1}, "PROVENTOS", "TOTAL DOS PROVENTOS", 17},
    {4, {2, 2}, "VANTAGENS", "TOTAL DAS VANTAGENS", 18},
    {2, {3, 6}, "DESCONTOS", "TOTAL DOS DESCONTOS", 19},
    {3, {4, 4}, "OUTROS", "TOTAL DOS OUTROS", 21},
    // Slot 27: slot 22 keeps the family-allowance dependants that R22 prints.
    {5, {5, 5}, "OUTROS PROVENTOS", "TOTAL DOS OUTROS PROVENTOS", 27},
};

const TipoBloco& Bloco(int tipo) {
  for (const auto& b : kBlocos)
    if (b.tipo == tipo) return b;
  // An unknown kind falls back to "OUTROS" by its position in the table, so reordering kBlocos
  // would change the fallback.
  return kBlocos[3];
}

bool EstruturaSomada(const std::string& e) {
  static const char* const completas[] = {"01.01.16.02", "01.01.16.04", "01.01.16.05", "01.01.16.08",
                                          "01.01.17.01"};
  static const char* const prefixos[] = {"02.07", "05.03", "05.09", "02.08", "04.05", "05.15"};
  for (const char* c : completas)
    if (e == c) return true;
  const std::string p = e.substr(0, 5);
  for (const char* c : prefixos)
    if (p == c) return true;
  return false;
}

template <class T>
void LimparLinha(T& t, int nivel) {
  t[static_cast<size_t>(nivel)].fill(0);
}

}  // namespace

// ---------------------------------------------------------------- the driver

void TExecucaoCompleta::ImprimirTotaisNivel(int nivel) {
  const auto n = static_cast<size_t>(nivel);
  // The tax balance of this level uses only this level's self-employed and
  // other-company amounts.
  E.INSSAutonomos = 0;
  E.GPSOutrasEmpresas = 0;
  // Column 1 of the kEventoTotal row is the gate for the whole contract block; the director matrix
  // has its own. The gates below work alike: the position after the last value used tells whether
  // the group has anything to print.
  if (E.ValoresContratos->At(kEventoTotal, nivel, 1) > 0) ImprimirTotalContratos(nivel, false);
  if (E.ValoresDiretores->At(kEventoTotal, nivel, 1) > 0) ImprimirTotalContratos(nivel, true);
  if (E.TotaisAutonomos[n][7] > 0) ImprimirTotaisAutonomos(nivel);
  if (E.TotaisNotas[n][3] > 0) ImprimirTotaisNotas(nivel);
  if (E.TotaisOutrasEmp[n][2] > 0) ImprimirTotaisOutrasEmpresas(nivel);
  // Must come after the self-employed and other-company blocks, which set the two amounts zeroed
  // above; the tax balance subtracts them.
  ImprimirTotaisImpostos(nivel);
  LimparNivel(nivel);
}

// Does not touch the two event matrices: their cells are emptied while they print, or by
// DescartarNivel when the level prints nothing.
void TExecucaoCompleta::LimparNivel(int nivel) {
  const auto n = static_cast<size_t>(nivel);
  LimparLinha(E.TotaisNivelContratos, nivel);
  LimparLinha(E.TotaisNivelDiretores, nivel);
  LimparLinha(E.TotaisAutonomos, nivel);
  LimparLinha(E.TotaisNotas, nivel);
  LimparLinha(E.TotaisOutrasEmp, nivel);
  LimparLinha(E.ValoresGPSNivel, nivel);
  LimparLinha(E.TotaisSecao19, nivel);
  LimparLinha(E.TotaisSecao20, nivel);
  LimparLinha(E.TotaisSecao21, nivel);
  LimparLinha(E.TotaisSecao22, nivel);
  E.QtdeSituacaoContratos[n].fill(0);
  E.QtdeSituacaoDiretores[n].fill(0);
  E.SomaProced18Nivel[n] = 0;
  E.SomaEstruturaNivel[n] = 0;
}

// For a level that closes without printing. FecharNiveis calls it after its loop, so here the
// matrices have to be emptied explicitly.
void TExecucaoCompleta::DescartarNivel(int nivel) {
  LimparNivel(nivel);
  if (E.ValoresContratos) E.ValoresContratos->LimparNivel(nivel);
  if (E.ValoresDiretores) E.ValoresDiretores->LimparNivel(nivel);
}

void TExecucaoCompleta::LimparTotaisEmpresa() {
  // The catalogue goes together with the matrices because they share the event row number;
  // emptying only one would put old amounts under new events.
  if (E.CatalogoEventos) E.CatalogoEventos->Limpar();
  if (E.ValoresContratos) E.ValoresContratos->Limpar();
  if (E.ValoresDiretores) E.ValoresDiretores->Limpar();
  for (int nivel = 1; nivel <= kNiveis; ++nivel) LimparNivel(nivel);
  E.BasesSindicais.fill(0);
  E.ValoresSindicais.fill(0);
  E.ValoresLinha.fill(0);
  E.LiquidoSituacao.fill(0);
  E.TotaisNotasLinha.fill(0);
  E.Base3UltimoFuncionario = 0;
}

// Terceiros (position 11) enters a level only while its column is still 0.
bool TExecucaoCompleta::TerceirosJaInformado(int nivel, int k) {
  return k == 11 && E.ValoresGPSNivel[static_cast<size_t>(nivel)][11] > 0;
}

// Every column of the totals line (section 15 shows R1 to R11): R11 would
// otherwise show what the last bases block left in it.
void TExecucaoCompleta::LimparColunasTotais() {
  for (int k = 1; k <= 11; ++k) R.RepParam("R" + rtl::IntToStr(k), std::string());
}

// ------------------------------------------------- contracts and directors

void TExecucaoCompleta::ImprimirTotalContratos(int nivel, bool diretores) {
  auto& m = diretores ? *E.ValoresDiretores : *E.ValoresContratos;
  auto& cat = *E.CatalogoEventos;
  // Indexed by event kind 1 to 5, with kind 6 added to 3. These sums only decide which blocks
  // print; the amounts printed are added up again in ImprimirEventosPorTipo.
  std::array<double, 6> s{};
  for (int ev = 1; ev <= kUltimoEvento; ++ev) {
    const auto& c3 = cat.At(ev, 3);
    if (c3.IsNull() || c3.IsClear()) continue;
    // A kind that is not a number becomes 0 and enters no sum.
    const int t = rtl::StrToIntDef(c3.AsString(), 0);
    for (int c = 1; c <= 4; ++c) {
      if (t == 3 || t == 6) {
        s[3] += m.At(ev, nivel, c);
      } else if (t >= 1 && t <= 5) {
        s[static_cast<size_t>(t)] += m.At(ev, nivel, c);
      }
    }
  }
  // Closes the gate tested in ImprimirTotaisNivel. LimparNivel does not reach the matrices, so
  // without this the next group of the level would print a contract block even if it had no
  // contracts.
  m.At(kEventoTotal, nivel, 1) = 0;
  R.RepPrintSection(9);
  R.RepParam("pTitulo", diretores ? "Total dos Diretores" : "Total dos Contratos");
  R.RepPrintSection(23);
  // The index of s is the event kind, while the argument is the block's own number, and the two
  // differ: kind 2 prints as block 4, kind 3 as block 2 and kind 4 as block 3.
  if (s[1] > 0) ImprimirEventosPorTipo(1, nivel, diretores);
  if (s[2] > 0) ImprimirEventosPorTipo(4, nivel, diretores);
  if (s[3] > 0) ImprimirEventosPorTipo(2, nivel, diretores);
  // Net pay comes after earnings, advantages and deductions because those three blocks build
  // LiquidoSituacao. The two blocks that follow do not change it.
  ImprimirLiquidos(nivel, diretores);
  if (s[5] > 0) ImprimirEventosPorTipo(5, nivel, diretores);
  if (s[4] > 0) ImprimirEventosPorTipo(3, nivel, diretores);
  ImprimirPorSituacao(nivel, diretores);
  ImprimirBasesCalculo(nivel, diretores);
}

void TExecucaoCompleta::ImprimirEventosPorTipo(int tipo, int nivel, bool diretores) {
  auto& m = diretores ? *E.ValoresDiretores : *E.ValoresContratos;
  auto& t = diretores ? E.TotaisNivelDiretores : E.TotaisNivelContratos;
  auto& cat = *E.CatalogoEventos;
  const TipoBloco& b = Bloco(tipo);
  if (E.Analitico) ImprimirLinhaEmBranco();
  R.RepParam("pCabecalho", b.cabecalho);
  R.RepPrintSection(8);
  const char* titulos[] = {"Evento", "Descrição", "Trabalhando", "Férias", "Demitidos", "Outros", "Totais"};
  for (int k = 0; k < 7; ++k) R.RepParam("R" + rtl::IntToStr(k + 1), titulos[k]);
  R.RepPrintSection(16);
  std::array<double, 5> k{};
  for (int ev = 1; ev <= kUltimoEvento; ++ev) {
    const auto& c1 = cat.At(ev, 1);
    if (c1.IsNull() || c1.IsClear()) continue;
    // Puts 0.00 in every amount column before each event; otherwise a situation without a value
    // would repeat the amount of the row printed before.
    for (int r = 3; r <= 7; ++r) R.RepParam("R" + rtl::IntToStr(r), Valor(0));
    const int te = rtl::StrToIntDef(cat.At(ev, 3).AsString(), 0);
    if (te != b.eventos[0] && te != b.eventos[1]) continue;
    double linha = 0;
    bool algum = false;
    for (int c = 1; c <= 4; ++c) {
      double& celula = m.At(ev, nivel, c);
      const double v = celula;
      if (v <= 0) continue;  // zero and negative cells stay in the matrix
      algum = true;
      R.RepParam("R1", c1.AsString());
      R.RepParam("R2", cat.At(ev, 2).AsString());
      // These two sums are taken out again in slot 26 of the bases, so the event blocks must run
      // before ImprimirBasesCalculo.
      if (rtl::Trim(cat.At(ev, 4).AsString()) == "18") E.SomaProced18Nivel[static_cast<size_t>(nivel)] += v;
      if (EstruturaSomada(cat.At(ev, 5).AsString())) E.SomaEstruturaNivel[static_cast<size_t>(nivel)] += v;
      R.RepParam("R" + rtl::IntToStr(c + 2), Valor(v));
      linha += v;
      k[static_cast<size_t>(c)] += v;
      // A printed cell is emptied at once, so the level's next group starts from zero.
      celula = 0;
    }
    if (algum) {
      R.RepParam("R7", Valor(linha));
      R.RepPrintSection(16);
    }
  }
  R.RepParam("pCabecalho", b.total);
  R.RepPrintSection(8);
  R.RepParam("R1", std::string());
  R.RepParam("R2", std::string());
  double soma = 0;
  for (int c = 1; c <= 4; ++c) {
    const auto ci = static_cast<size_t>(c);
    R.RepParam("R" + rtl::IntToStr(c + 2), Valor(k[ci]));
    soma += k[ci];
    // Builds the net pay per situation: blocks 1 and 4 add, block 2 subtracts. Earnings of 3000,
    // advantages of 200 and deductions of 500 leave 2700.
    if (tipo == 1 || tipo == 4) E.LiquidoSituacao[ci] += k[ci];
    if (tipo == 2) E.LiquidoSituacao[ci] -= k[ci];
  }
  for (int nv = 1; nv <= kNiveis; ++nv) t[static_cast<size_t>(nv)][static_cast<size_t>(b.slot)] = soma;
  R.RepParam("R7", Valor(soma));
  R.RepPrintSection(16);
}

void TExecucaoCompleta::ImprimirLiquidos(int /*nivel*/, bool diretores) {
  auto& t = diretores ? E.TotaisNivelDiretores : E.TotaisNivelContratos;
  R.RepParam("pCabecalho", "LÍQUIDOS A PAGAR: ");
  R.RepPrintSection(8);
  R.RepParam("R1", std::string());
  R.RepParam("R2", std::string());
  double soma = 0;
  for (int c = 1; c <= 4; ++c) {
    auto& l = E.LiquidoSituacao[static_cast<size_t>(c)];
    R.RepParam("R" + rtl::IntToStr(c + 2), Valor(l));
    soma += l;
    // Emptied as it is read, so that the directors' net pay does not start from the contracts'.
    l = 0;
  }
  // Assigned, not added: ImprimirBasesCalculo runs later for the same level and prints this net
  // pay as R20.
  for (int nv = 1; nv <= kNiveis; ++nv) t[static_cast<size_t>(nv)][20] = soma;
  R.RepParam("R7", Valor(soma));
  R.RepPrintSection(16);
}

void TExecucaoCompleta::ImprimirPorSituacao(int nivel, bool diretores) {
  // Only reads the head counts; LimparNivel empties them once the whole level has printed.
  const auto& q = (diretores ? E.QtdeSituacaoDiretores : E.QtdeSituacaoContratos)[static_cast<size_t>(nivel)];
  R.RepParam("pCabecalho", "POR SITUAÇÃO: ");
  R.RepPrintSection(8);
  R.RepParam("R1", std::string());
  R.RepParam("R2", std::string());
  int total = 0;
  for (int c = 1; c <= 4; ++c) {
    R.RepParam("R" + rtl::IntToStr(c + 2), rtl::IntToStr(q[static_cast<size_t>(c)]));
    total += q[static_cast<size_t>(c)];
  }
  R.RepParam("R7", rtl::IntToStr(total));
  R.RepPrintSection(16);
}

void TExecucaoCompleta::ImprimirBasesCalculo(int nivel, bool diretores) {
  const auto n = static_cast<size_t>(nivel);
  auto& t = (diretores ? E.TotaisNivelDiretores : E.TotaisNivelContratos)[n];
  const auto& g = E.ValoresGPSNivel[n];
  R.RepPrintSection(9);
  R.RepParam("pTitulo", "Total das Bases de Cálculo");
  // Only ever asks for a page end, when the title and the block do not fit:
  // a false here would cancel a page end the run has asked for and not yet
  // honoured (a level break or the split of detail and summary).
  if (!R.Rep()->KeepTogether && !R.Rep()->CSLCanPrintSection({{23, 1}, {17, 1}})) R.RepEndOfPage(true);
  R.RepPrintSection(23);
  if (E.Analitico) ImprimirLinhaEmBranco();
  // Needs slots 17 and 18 from the event blocks. With 3000 in slot 17, 200 in slot 18 of which 50
  // in SomaProced18Nivel, 100 in SomaEstruturaNivel and the rest zero, it gives 3000 + 150 - 100 =
  // 3050.
  t[26] = t[17] + (t[18] - E.SomaProced18Nivel[n]) + E.TotaisSecao19[n][12] + E.TotaisSecao21[n][6] +
          (g[2] + g[7]) - E.SomaEstruturaNivel[n] - g[17];
  // Stops at 26, so the total kept in slot 27 shows only in its own event block. Slots 22, 24 and
  // 25 are dependants and head count, hence no decimals.
  for (int slot = 1; slot <= 26; ++slot) {
    const double v = t[static_cast<size_t>(slot)];
    R.RepParam("R" + rtl::IntToStr(slot),
               slot == 22 || slot == 24 || slot == 25 ? rtl::FloatToStr(v) : Valor(v));
  }
  // Reads R24 back as text. That works because the loop wrote it as a plain number; the money mask
  // could put thousands separators in it.
  R.RepParam("pValorDepIR", Valor(rtl::StrToFloatDef(R.RepParam("R24"), 0) * DeducaoPorDependente()));
  R.RepPrintSection(17);
}

// ------------------------------------------ self-employed, notes, payments

void TExecucaoCompleta::ImprimirTotaisAutonomos(int nivel) {
  const auto& a = E.TotaisAutonomos[static_cast<size_t>(nivel)];
  bool algum = false;
  // Any value other than zero counts, negative ones included. With all six at zero the block is
  // skipped although the gate was open.
  for (int k = 1; k <= 6; ++k) algum = algum || a[static_cast<size_t>(k)] != 0;
  if (algum) {
    R.RepPrintSection(9);
    R.RepParam("pTitulo", "Totais dos Autônomos");
    R.RepPrintSection(23);
    if (E.Analitico) ImprimirLinhaEmBranco();
    LimparColunasTotais();
    const char* titulos[] = {
        "", "Valor Bruto", "Base GPS", "", "Valor IRRF", "Contr.Terc", "", "", "Valor INSS", "INSS Emp.", ""};
    for (int k = 0; k < 11; ++k) R.RepParam("R" + rtl::IntToStr(k + 1), titulos[k]);
    R.RepPrintSection(15);
    // Maps the six sums to the columns titled above: the first goes to R2 and the sixth to R10.
    // The remaining columns stay blank from the title row.
    const int colunas[] = {2, 3, 5, 6, 9, 10};
    for (int k = 0; k < 6; ++k)
      R.RepParam("R" + rtl::IntToStr(colunas[k]), Valor(a[static_cast<size_t>(k + 1)]));
    R.RepPrintSection(15);
  }
  // Set even when nothing printed. It is the sum shown under "INSS Emp.", and the tax balance
  // subtracts it.
  E.INSSAutonomos = a[6];
}

void TExecucaoCompleta::ImprimirTotaisNotas(int nivel) {
  const auto& nt = E.TotaisNotas[static_cast<size_t>(nivel)];
  if (E.Analitico) ImprimirLinhaEmBranco();
  R.RepPrintSection(9);
  R.RepParam("pTitulo", "Totais Notas Emitidas/Terceiros");
  R.RepPrintSection(23);
  LimparColunasTotais();
  R.RepParam("R2", "Valor NF");
  R.RepParam("R3", "Retenção 11% GPS");
  // The section prints twice, first with the titles and then with the amounts in the same columns.
  // The 11% appears only in the title: the retention is printed as it was accumulated, not
  // calculated here.
  R.RepPrintSection(kSecaoNotas);
  R.RepParam("R2", Valor(nt[1]));
  R.RepParam("R3", Valor(nt[2]));
  R.RepPrintSection(kSecaoNotas);
}

void TExecucaoCompleta::ImprimirTotaisOutrasEmpresas(int nivel) {
  const auto& o = E.TotaisOutrasEmp[static_cast<size_t>(nivel)];
  if (E.Analitico) ImprimirLinhaEmBranco();
  R.RepPrintSection(9);
  R.RepParam("pTitulo", "Totais Pagamento Outras Empresas");
  R.RepPrintSection(23);
  LimparColunasTotais();
  R.RepParam("R4", "Valor GPS");
  R.RepPrintSection(kSecaoOutrasEmpresas);
  R.RepParam("R4", Valor(o[1]));
  R.RepPrintSection(kSecaoOutrasEmpresas);
  // Passed on to ImprimirTotaisImpostos, which subtracts it from the balance and shows it as a
  // line of its own.
  E.GPSOutrasEmpresas = o[1];
}

// ---------------------------------------------------------------- taxes

void TExecucaoCompleta::ImprimirTotaisImpostos(int nivel) {
  const auto n = static_cast<size_t>(nivel);
  const auto& g = E.ValoresGPSNivel[n];
  if (E.Analitico) ImprimirLinhaEmBranco();
  // The title prints only if at least one block below will, so these five tests must stay the same
  // as the gates used further down.
  if (g[18] > 0 || E.TotaisSecao19[n][13] > 0 || E.TotaisSecao20[n][11] > 0 || E.TotaisSecao21[n][7] > 0 ||
      E.TotaisSecao22[n][9] > 0) {
    R.RepPrintSection(9);
    R.RepParam("pTitulo", "Totais dos Impostos");
    R.RepPrintSection(23);
    if (E.Analitico) ImprimirLinhaEmBranco();
  }
  if (g[18] > 0) {
    for (int k = 1; k <= 17; ++k) {
      const std::string nome = "R" + rtl::IntToStr(k);
      if (k == 2) {
        // R2 shows the net amount, not column 2 itself: 1000 less 100, 50, 30 and 20 in columns 3
        // to 6 gives 800.
        E.LiquidoEmpresa = g[2] - (g[3] + g[4] + g[5] + g[6]);
        R.RepParam(nome, Valor(E.LiquidoEmpresa));
      } else if (k == 11) {
        // Column 11 prints as a plain number without the money mask; it is also the one column
        // TerceirosJaInformado keeps from being added twice.
        R.RepParam(nome, rtl::FloatToStr(g[11]));
      } else {
        R.RepParam(nome, Valor(g[static_cast<size_t>(k)]));
      }
      if (k == 4) {
        // Splits column 4 into two parts that give it back. With 100 in column 4 and -20 in column
        // 19, the first part is 120 and the text reads as 120 minus 20.
        R.RepParam("R50", "(" + rtl::FormatFloat("#,##0.00", g[4] - g[19]) + (g[19] < 0 ? " - " : " + ") +
                              rtl::FormatFloat("#,##0.00", std::abs(g[19])) + ")");
        E.UltimoValorGPS4 = g[4];
      }
      if (k == 5) E.UltimoValorGPS5 = g[5];
    }
    R.RepPrintSection(18);
    // With 800 net, 100 for the self-employed, 50 for other companies and a zero
    // Base3UltimoFuncionario, the balance is 650. Section 24 then lists it beside the amounts
    // taken out. R1 to R5 are reused, so section 18 must already have printed.
    E.SaldoImpostos = (E.LiquidoEmpresa - (E.INSSAutonomos + E.GPSOutrasEmpresas)) + E.Base3UltimoFuncionario;
    if (E.SaldoImpostos + E.UltimoValorGPS5 + E.GPSOutrasEmpresas + E.INSSAutonomos + E.UltimoValorGPS4 > 0) {
      R.RepParam("R1", Valor(E.SaldoImpostos));
      R.RepParam("R2", Valor(E.UltimoValorGPS5));
      R.RepParam("R3", Valor(E.GPSOutrasEmpresas));
      R.RepParam("R4", Valor(E.INSSAutonomos));
      R.RepParam("R5", Valor(E.UltimoValorGPS4));
      R.RepPrintSection(24);
    }
    R.RepPrintSection(9);
  }
  // Prints one accumulated row if its gate, the position right after the last value, is positive:
  // section 19 shows 12 values and tests position 13. The count passed must therefore match the
  // layout of the row.
  auto grupo = [&](const auto& linha, int elementos, int secao) {
    if (linha[static_cast<size_t>(elementos + 1)] <= 0) return;
    for (int k = 1; k <= elementos; ++k)
      R.RepParam("R" + rtl::IntToStr(k), Valor(linha[static_cast<size_t>(k)]));
    R.RepPrintSection(secao);
    R.RepPrintSection(9);
  };
  grupo(E.TotaisSecao19[n], 12, 19);
  grupo(E.TotaisSecao20[n], 10, 20);
  grupo(E.TotaisSecao21[n], 6, 21);
  grupo(E.TotaisSecao22[n], 8, 22);
}

}  // namespace RelacaoCalculoCompleta
