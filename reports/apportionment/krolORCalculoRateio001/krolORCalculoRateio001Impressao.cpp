// Printing: the break engine's set-up, the group headers and captions, the
// block of an employee-unit row with its event lines (one or two columns),
// and the group totals with their event lists or summaries.
#include <cmath>

#include "TextoRateio.h"
#include "krolORCalculoRateio001.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

using namespace krolORCalculoRateio001;

namespace {

// Types 1, 2 and 5 go to the left column as earnings; any other type is treated as a deduction,
// type 4 included.
bool EhProvento(int tipo) { return tipo == 1 || tipo == 2 || tipo == 5; }

// Index of the salary among the 42 totals; the dependants and their
// deduction follow it.
constexpr size_t kTotalSalario = 24;

// Copies the values out of the current row, so the line can still be printed after the cursor has
// moved on.
TLinhaEvento LerLinha(const TkMapCalcEventoRat& e) {
  return {e.CodigoEvento->AsInteger(),  e.TipoEvento->AsInteger(),   e.DescrEvento->AsString(),
          e.ReferEventoEv->AsInteger(), e.CodigoProced->AsInteger(), e.CodigoEstrut->AsString()};
}

}  // namespace

// ---------------------------------------------------------------- breaks and headers

std::string krolORCalculoRateio001::IndiceDados(TkQuebras quebra, TkOrdenacao ordenar) {
  // The group columns come first, outermost to innermost, because the break engine sees a group
  // end when its field changes and needs the group's rows together. Grouping by branch and
  // ordering by name gives "CodigoEmpresa;CodigoEstab;NomeOutEmp;NomeFunc".
  std::string indice = "CodigoEmpresa";
  // The comparisons rely on the order of TkQuebras from company down to other company: a deeper
  // level includes the ones above it.
  if (quebra >= tkqFilial) indice += ";CodigoEstab";
  if (quebra >= tkqEmpregado) indice += ";CodigoFuncContr";
  if (quebra >= tkqCodigoOutEmp) indice += ";CodigoOutEmp";
  switch (ordenar) {
    case tkoCodigo:
      return indice + ";CodigoOutEmp;CodigoFuncContr";
    case tkoNome:
      return indice + ";NomeOutEmp;NomeFunc";
    case tkoChapeira:
      return indice + ";NomeOutEmp;Chapeira";
    default:
      return indice;
  }
}

const char* krolORCalculoRateio001::CampoQuebraPagina(TkQuebras quebraPagina) {
  // Null means no page break by field, and ConfigurarQuebras then sets none.
  switch (quebraPagina) {
    case tkqEmpresa:
      return "CodigoEmpresa";
    case tkqFilial:
      return "CodigoEstab";
    case tkqEmpregado:
      return "CodigoFuncContr";
    case tkqCodigoOutEmp:
      return "CodigoOutEmp";
    default:
      return nullptr;
  }
}

void TkrolORCalculoRateio001::ConfigurarQuebras() {
  FQuebra = std::make_unique<Kquebra::TkQuebra>();
  // The engine calls back while it walks the rows. The handlers capture this object, so the engine
  // must not outlive it.
  FQuebra->OnCabecalhoQuebra = [this](const std::string& texto) { ImprimirCabecalhoQuebra(texto); };
  FQuebra->OnTotalQuebra = [this](const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& t) {
    ImprimirTotalQuebra(titulo, quebraPagina, t);
  };
  auto& d = *FMapDados;
  // The position in this list is the index of the total and also the number of its R parameter.
  // Others count on it: the salary and the three fields after it are 24 to 27, and
  // ImprimirResumoEncargos reads 29 to 41. A field added anywhere but at the end shifts them.
  for (Db::TField* f : {d.VlrIRRF,
                        d.VlrIRRFDecTerc,
                        d.VlrIRRFFerias,
                        d.VlrIRRFLucro,
                        d.VlrINSS,
                        d.VlrINSSDecTerc,
                        d.VlrPartEmp,
                        d.VlrPartEmpDecTerc,
                        d.VlrPartEmpFerias,
                        d.VlrFGTS,
                        d.VlrFGTSDecTerc,
                        d.VlrProvDecTerc,
                        d.VlrProvFerias,
                        d.VlrINSSProvDecTerc,
                        d.VlrINSSProvFerias,
                        d.VlrFGTSProvDecTerc,
                        d.VlrFGTSProvFerias,
                        d.VlrPISProvDecTerc,
                        d.VlrPISProvFerias,
                        d.VlrProv,
                        d.VlrVant,
                        d.VlrDesc,
                        d.VlrLiq,
                        d.VlrOutra,
                        d.ValorSal,
                        d.DepSF,
                        d.DepIR,
                        d.ValorDeducaoIR,
                        d.VlrTotalFolha,
                        d.VlrTotalSegurado,
                        d.VlrTotalINSSParteEmp,
                        d.VlrTotalINSSEntFinanc,
                        d.VlrTotalINSSParteSat,
                        d.VlrTotalINSSDirAuton,
                        d.VlrTotalAcresSAT,
                        d.VlrTotalINSSParteTerc,
                        d.VlrTotalValorDeducao,
                        d.VlrTotalIsencaoFilantropica,
                        d.VlrTotalSalContrEmpregado,
                        d.VlrTotalSalContrDiretor,
                        d.VlrTotalLiquido,
                        d.VlrTotalINSSAcresFAP})
    FQuebra->AddTotalizador(f);
  // Levels are added from the outside in, matching the index set below. The names are more than
  // captions: ImprimirTotalQuebra and ImprimirEventos compare against them to choose what to
  // print. The company level has no header function.
  FQuebra->AddQuebra("Empresa", d.CodigoEmpresa, nullptr, nullptr, 0, false);
  if (FTpQuebra >= tkqFilial)
    FQuebra->AddQuebra(
        "Filial", d.CodigoEstab, [this] { return CabecalhoFilial(); }, nullptr, 0, false);
  if (FTpQuebra >= tkqEmpregado)
    FQuebra->AddQuebra(
        "Empregado", d.CodigoFuncContr, [this] { return CabecalhoEmpregado(); }, nullptr, 0, false);
  if (FTpQuebra >= tkqCodigoOutEmp)
    FQuebra->AddQuebra(
        "Rateio", d.CodigoOutEmp, [this] { return CabecalhoRateio(); }, nullptr, 0, false);
  // Must sort by the same fields as the levels above, or one group would break into several.
  FcdsDados->SetIndexFieldNames(IndiceDados(FTpQuebra, FOrdenar));
  // Set even when the field is deeper than the group levels.
  const char* pagina = CampoQuebraPagina(FTpQuebraPagina);
  if (pagina != nullptr) FQuebra->SetFieldQuebraPagina(&FcdsDados->FieldByName(pagina));
}

void TkrolORCalculoRateio001::ImprimirCabecalhoQuebra(const std::string& texto) {
  // Kept so that ImprimirBloco can tell whether its own caption has just been printed.
  FUltimoCabecalho = texto;
  // An employee's header prints on section 8, which also shows the data that CabecalhoEmpregado
  // has set; the others print on section 14, with the caption alone.
  const int secao = texto.find("Empregado") != std::string::npos ? 8 : 14;
  // Without room for one line of the section the page ends first, so the header is not split from
  // its page.
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{secao, 1}})) RepEndOfPage(true);
  RepParam("RTitulo", texto);
  RepPrintSection(secao);
}

// Two blanks per level; the company level has none.
std::string TkrolORCalculoRateio001::Indentacao() const { return FQuebra->EspacamentoNivelQuebra(); }

std::string TkrolORCalculoRateio001::CabecalhoFilial() {
  const auto& d = *FMapDados;
  // Building the caption also tells the page header which company is being printed.
  RepParam("pEmpresaNome", d.NomeEmpresa->AsString());
  // The branch code is filled with zeros to four places: 3 prints as "0003".
  return Indentacao() + "Filial: " + Kutil::PreencherEsquerda(d.CodigoEstab->AsString(), 4, "0") + " - " +
         d.NomeEstab->AsString();
}

std::string TkrolORCalculoRateio001::CabecalhoEmpregado() {
  std::string texto = Indentacao() + "Empregado: " + TextoEmpregado();
  // Sets the parameters of section 8 as a side effect; whoever prints that section must have
  // called this function for the current row.
  ImprimirDadosEmpregado();
  return texto;
}

std::string TkrolORCalculoRateio001::CabecalhoRateio() { return Indentacao() + "Rateio: " + TextoRateio(); }

std::string TkrolORCalculoRateio001::TextoEmpregado() const {
  return FMapDados->CodigoFuncContr->AsString() + " - " + FMapDados->NomeFunc->AsString();
}

std::string TkrolORCalculoRateio001::TextoRateio() const {
  return Rateio::TextoRateio(Rateio::CamposUnidade(*FMapDados));
}

void TkrolORCalculoRateio001::ImprimirDadosEmpregado() {
  const auto& d = *FMapDados;
  // This one prints, while the lines after it only set parameters for the section that follows.
  ImprimirEspaco();
  RepParam("RTitulo", Indentacao() + "Empregado: " + TextoEmpregado());
  RepParam("R2", rtl::FormatDateTime("dd/mm/yyyy", d.DataAdm->AsDateTime()));
  // A dismissal date of 0 means none, and the field prints empty instead of a false date.
  RepParam("R3", d.DataDem->AsDateTime() > 0 ? rtl::FormatDateTime("dd/mm/yyyy", d.DataDem->AsDateTime())
                                             : std::string());
  RepParam("R4", rtl::FormatFloat("#####", d.DepIR->AsFloat()));
  RepParam("R6", rtl::FormatFloat("#####", d.DepSF->AsFloat()));
  RepParam("R5", Fmt(d.ValorDeducaoIR->AsFloat()));
  RepParam("R9", Fmt(d.ValorSal->AsFloat()));
  RepParam("R7", d.FichaReg->AsString());
  RepParam("R8", d.DescrCargo->AsString());
  RepParam("R10", d.CBO->AsString());
  RepParam("R11", d.DescrSit->AsString());
}

void TkrolORCalculoRateio001::ImprimirEspaco() { RepPrintSection(16); }

// ---------------------------------------------------------------- blocks and event lines

void TkrolORCalculoRateio001::ImprimirBloco() {
  // Prints one row of FcdsDados: caption, then the event lines of exactly that unit. It leaves the
  // event table on its own index and range, which the next block or group total replaces.
  const auto& d = *FMapDados;
  // Every page names the company of the rows it prints, whatever the group
  // levels.
  RepParam("pEmpresaNome", d.NomeEmpresa->AsString());
  ImprimirEspaco();
  // These two groupings have no employee header, so the block prints it itself. The returned text
  // is not needed, only the parameters set on the way, RTitulo among them.
  if (FTpQuebra == tkqEmpresa || FTpQuebra == tkqFilial) {
    CabecalhoEmpregado();
    RepPrintSection(8);
  } else {
    // The unit's caption once: not again when the group header just
    // printed it.
    const std::string legenda = CabecalhoRateio();
    // Grouped by other company, the header may have printed this very text; grouped by employee,
    // the last header was the employee's, so the texts differ and the caption prints.
    if (legenda != FUltimoCabecalho) {
      RepParam("RTitulo", legenda);
      RepPrintSection(14);
    }
  }
  // Emptied so that it suppresses a caption only directly after its header, not in later blocks.
  FUltimoCabecalho.clear();
  // The row's own event rows: its unit's three keys, 0 for a key it lacks.
  const rtl::Variant outEmp = d.CodigoOutEmp->AsInteger(),
                     centro = rtl::Variant(static_cast<long long>(d.CodigoCentroCusto->AsLargeInt())),
                     tipoAula = d.CodigoProfTipoAula->AsInteger(), empresa = d.CodigoEmpresa->AsInteger(),
                     periodo = d.CodigoPerCalculo->AsInteger(), estab = d.CodigoEstab->AsInteger(),
                     contrato = d.CodigoFuncContr->AsInteger();
  auto& ev = *FcdsDadoEvento;
  std::vector<rtl::Variant> chave;
  // The two branches select the same rows and differ only in whether the contract or the other
  // company comes first. Key values must follow the column order of the index beside them.
  if (FTpQuebra == tkqEmpregado) {
    // Seq before SeqTipo makes earnings and deductions alternate: earning 1, deduction 1, earning
    // 2, deduction 2, the order in which the two columns are filled.
    ev.SetIndexFieldNames(
        "CodigoEmpresa;CodigoPerCalculo;CodigoEstab;CodigoFuncContr;CodigoOutEmp;CodigoCentroCusto;"
        "CodigoProfTipoAula;Seq;SeqTipo");
    chave = {empresa, periodo, estab, contrato, outEmp, centro, tipoAula};
  } else {
    ev.SetIndexFieldNames(
        "CodigoEmpresa;CodigoPerCalculo;CodigoEstab;CodigoOutEmp;CodigoFuncContr;CodigoCentroCusto;"
        "CodigoProfTipoAula;Seq;SeqTipo");
    chave = {empresa, periodo, estab, outEmp, contrato, centro, tipoAula};
  }
  // Goes behind Seq and SeqTipo, so it only decides between rows with equal numbers, such as those
  // left without one when the columns are not separate.
  AcrescentarOrdemEvento(ev);
  ev.SetRange(chave, chave);
  // Empty means the lines of a single block; ImprimirEventos then lists the range directly, and
  // CelulaEvento may show days.
  FQuebraAtual.clear();
  ImprimirEventos();
}

// Needs the event table already ranged on the rows to print and FQuebraAtual set to the group, or
// empty for a block. Branch and company print a summary by event code; the rest print the rows
// themselves.
void TkrolORCalculoRateio001::ImprimirEventos() {
  ImprimirTituloEventos();
  // Each list starts in the earnings column with no cell held back.
  FQualCol = 1;
  FEsquerdaPendente = false;
  // Both forms leave out a line whose value is zero or negative; ImprimirEventoDuasColunas makes
  // that test itself.
  auto imprimir = [this](const TLinhaEvento& linha, double valor, double referencia) {
    if (FProvDescColSepar)
      ImprimirEventoDuasColunas(linha, valor, referencia);
    else if (valor > 0)
      ImprimirLinhaEvento(linha, valor, referencia);
  };
  // Also reached for the totals of an employee or of a rateio, whose rows are few enough to list
  // without a summary table.
  if (FQuebraAtual != "Filial" && FQuebraAtual != "Empresa") {
    // Consecutive rows of one event make one line.
    auto& ds = *FcdsDadoEvento;
    const auto& e = *FMapCalcEventoRat;
    TLinhaEvento linha;
    bool pendente = false;
    double valor = 0, referencia = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      const int codigo = e.CodigoEvento->AsInteger();
      // A change of code closes the line gathered so far. It prints before linha takes the new
      // row, so it still has the description of its own event.
      if (pendente && codigo != linha.CodigoEvento) {
        imprimir(linha, valor, referencia);
        valor = referencia = 0;
      }
      linha = LerLinha(e);
      pendente = true;
      // Two rows of one event with 100.00 and 50.00 and references 10 and 5 print as one line of
      // 150.00 with reference 15. With a percentage of 8 on both, the reference stays 8.
      valor += e.ValorEvento->AsFloat();
      // Percentages (and kind 7) are not quantities: the last row's stands.
      if (linha.ReferEventoEv == 3 || linha.ReferEventoEv == 7)
        referencia = e.ReferEvento->AsFloat();
      else
        referencia += e.ReferEvento->AsFloat();
    }
    // The last line has no following code to close it; an empty range leaves nothing pending and
    // prints nothing.
    if (pendente) imprimir(linha, valor, referencia);
    FecharColunas();
    return;
  }
  const bool filial = FQuebraAtual == "Filial";
  // Both read the event table's current range and leave one row per event code in FCdsNovo.
  if (filial)
    ResumirEventosFilial();
  else
    ResumirEventosEmpresa();
  auto& resumo = *FCdsNovo;
  // The chosen order must be in place before the numbering, because NumerarEventos gives out
  // numbers in the order in which it meets the rows. The index on the numbers comes after it.
  OrdenarEventos();
  NumerarEventos(resumo);
  resumo.SetIndexFieldNames(filial ? "CodigoEmpresa;CodigoEstab;Seq;SeqTipo"
                                   : "CodigoEmpresa;CodigoPerCalculo;seq; seqtipo");
  TkMapCalcEventoRat m;
  // Bound to the summary table, not to the event table that FMapCalcEventoRat follows.
  Db::FieldMapper().MapearFields(resumo, m);
  // A summed percentage means nothing: such lines print no reference.
  for (resumo.First(); !resumo.Eof(); resumo.Next()) {
    const TLinhaEvento linha = LerLinha(m);
    const bool porcentagem = linha.ReferEventoEv == 3 || linha.ReferEventoEv == 7;
    imprimir(linha, m.ValorEvento->AsFloat(), porcentagem ? 0.0 : m.ReferEvento->AsFloat());
  }  FecharColunas();
}

void TkrolORCalculoRateio001::ImprimirLinhaEvento(const TLinhaEvento& ev, double valor, double referencia) {
  const TCelula c = CelulaEvento(ev, valor, referencia);
  // Parameters R0 to R4 take the five texts of the cell in order.
  for (size_t i = 0; i < c.size(); ++i) RepParam("R" + std::to_string(i), c[i]);
  RepPrintSection(10);
}

// Builds the five texts of a line without printing, so one column and two columns share it.
// Contract, period and formats come from the current row of FcdsDados.
TkrolORCalculoRateio001::TCelula TkrolORCalculoRateio001::CelulaEvento(const TLinhaEvento& ev, double valor,
                                                                       double referencia) {
  const auto& d = *FMapDados;
  std::string textoReferencia;
  // A reference of 0 leaves the text empty; the summaries use this to hide percentages.
  if (referencia != 0) {
    const int empresa = d.CodigoEmpresa->AsInteger(), contrato = d.CodigoFuncContr->AsInteger();
    // The conversion to days is asked for the last day of the month being calculated.
    const rtl::TDateTime fimMes = rtl::EndOfTheMonth(d.Compet->AsDateTime());
    // Days only on one employee's lines and where his day is known: a
    // summary of several employees, and every other reference, prints as
    // without the option.
    const bool resumo = FQuebraAtual == "Filial" || FQuebraAtual == "Empresa";
    // The tests run from left to right, so the conversion is asked only when the option allows
    // days for this kind of reference.
    if (!resumo && ExibirReferenciaEmDias(ev.ReferEventoEv, ev.CodigoEstrut) &&
        FHorasParaDia->ConverteReferencia(empresa, contrato, fimMes, rtl::IntToStr(ev.ReferEventoEv)))
      textoReferencia = FHorasParaDia->GetReferEventMask(
          empresa, contrato, ev.CodigoEvento, fimMes, ev.CodigoProced,
          d.TipoQuebraCaixa->AsInteger(), referencia, ev.CodigoEstrut, rtl::IntToStr(ev.ReferEventoEv), "1",
          d.HoraCent->AsString(), Krolsfuncoes_u::Mask, false, false, true, 0, 0, false);
    else
      textoReferencia = MascEvento->GetReferEventEx(empresa, contrato, ev.CodigoEvento, referencia, true);
  }
  // The order fixes the parameter numbers in the one-column and two-column lines: code, type,
  // description, reference, value.
  return {rtl::IntToStr(ev.CodigoEvento), rtl::IntToStr(ev.TipoEvento), ev.DescrEvento, textoReferencia,
          Fmt(valor)};
}

// Takes up one column, so the next cell falls into the other.
void TkrolORCalculoRateio001::ImprimirColunaVazia() { ImprimirCelula(TCelula{}); }

void TkrolORCalculoRateio001::ImprimirCelula(const TCelula& celula) {
  // Cells come one at a time but print in pairs: the first call only keeps the left cell, the
  // second prints both on section 19 as R and D parameters. FecharColunas must follow the last
  // cell, or a lone left one would be lost.
  if (!FEsquerdaPendente) {
    FEsquerda = celula;
    FEsquerdaPendente = true;
    return;
  }
  for (size_t i = 0; i < celula.size(); ++i) {
    RepParam("R" + std::to_string(i), FEsquerda[i]);
    RepParam("D" + std::to_string(i), celula[i]);
  }
  RepPrintSection(19);
  FEsquerdaPendente = false;
}

// The last left cell of a list prints with an empty right one.
void TkrolORCalculoRateio001::FecharColunas() {
  // The empty cell completes the pair and so prints the one held back.
  if (FEsquerdaPendente) ImprimirCelula(TCelula{});
}

void TkrolORCalculoRateio001::ImprimirEventoDuasColunas(const TLinhaEvento& ev, double valor,
                                                        double referencia) {
  // Tested before the columns are touched, so a skipped event does not upset the alternation.
  if (valor <= 0) return;
  const bool provento = EhProvento(ev.TipoEvento);
  // FQualCol is the column due next, 1 for earnings and 2 for deductions; the event is out of turn
  // when its kind belongs to the other.
  const bool trocada = (FQualCol == 1 && !provento) || (FQualCol == 2 && provento);
  // An empty cell fills the column that was due. For earnings A and B and deduction C: A goes
  // left; B finds the right column due, so A prints with an empty right cell and B goes left; C
  // goes right beside B.
  if (trocada) ImprimirColunaVazia();
  ImprimirCelula(CelulaEvento(ev, valor, referencia));
  // Out of turn, two cells were used, so the column due stays the same; otherwise it moves to the
  // other one.
  if (!trocada) FQualCol = FQualCol == 1 ? 2 : 1;
}

void TkrolORCalculoRateio001::ImprimirTituloEventos() {
  RepPrintSection(9);
  RepPrintSection(9);
}

// Earnings and deductions are counted separately within each group. Two earnings and one deduction
// get Seq 1, 2 and 1 with SeqTipo 0, 0 and 1, so sorting by both puts the deduction between the
// two earnings. Without separate columns nothing is numbered.
void TkrolORCalculoRateio001::NumerarEventos(Db::TkClientDataSet& ds) {
  if (!FProvDescColSepar) return;
  TkMapCalcEventoRat m;
  Db::FieldMapper().MapearFields(ds, m);
  Db::TField& seq = ds.FieldByName("Seq");
  Db::TField& seqTipo = ds.FieldByName("SeqTipo");
  // Rows to number, in the table's order, with their group; numbering edits
  // fields the index may hold, so the rows are gathered first.
  struct TLinha {
    // The bookmark leads back to the row after the table has been sorted anew by an edit.
    Db::TBookmark Marca;
    int Empresa, Estab, Contrato;
    bool Provento;
  };
  std::vector<TLinha> linhas;
  std::vector<bool> numerada;
  // Covers only the rows in the dataset's current range, so the caller decides which part is
  // numbered.
  for (ds.First(); !ds.Eof(); ds.Next()) {
    linhas.push_back({ds.GetBookmark(), m.CodigoEmpresa->AsInteger(), m.CodigoEstab->AsInteger(),
                      m.CodigoFuncContr->AsInteger(), EhProvento(m.TipoEvento->AsInteger())});
    numerada.push_back(seq.AsInteger() > 0);
  }
  // What counts as a group follows the list being printed: FQuebraAtual empty means blocks, where
  // the contract matters only when grouping by employee. For other values the whole range is one
  // group.
  auto outroGrupo = [this](const TLinha& a, const TLinha& b) {
    if (FQuebraAtual.empty())
      return a.Empresa != b.Empresa || a.Estab != b.Estab ||
             (FTpQuebra == tkqEmpregado && a.Contrato != b.Contrato);
    if (FQuebraAtual == "Filial") return a.Empresa != b.Empresa || a.Estab != b.Estab;
    if (FQuebraAtual == "Empresa") return a.Empresa != b.Empresa;
    return false;
  };
  int proventos = 0, descontos = 0;
  for (size_t i = 0; i < linhas.size(); ++i) {
    // Comes before the test for numbered rows, so that a new group starts from 1 even when its
    // first row is skipped.
    if (i > 0 && outroGrupo(linhas[i - 1], linhas[i])) proventos = descontos = 0;
    // A numbered row keeps its number and does not advance the counters. The unnumbered rows of a
    // group start at 1 whatever numbers the others have.
    if (numerada[i]) continue;
    ds.GotoBookmark(linhas[i].Marca);
    ds.Edit();
    seq.SetAsInteger(linhas[i].Provento ? ++proventos : ++descontos);
    seqTipo.SetAsInteger(linhas[i].Provento ? 0 : 1);
    ds.Post();
  }
  // The edits moved the cursor about; the caller gets it back on the first row.
  ds.First();
}

// Adds to the index in force, so the base index must be set just before each call. The text begins
// with a semicolon and needs at least one column in front of it. Without a chosen order the index
// stays as it was.
void TkrolORCalculoRateio001::AcrescentarOrdemEvento(Db::TkClientDataSet& ds) {
  const char* ordem = FOrdenarEvento == tkoeCodigo ? ";CodigoEvento"
                      : FOrdenarEvento == tkoeNome ? ";DescrEvento"
                      : FOrdenarEvento == tkoeTipo ? ";TipoEvento"
                                                   : "";
  ds.SetIndexFieldNames(ds.GetIndexFieldNames() + ordem);
}

// Unlike AcrescentarOrdemEvento this replaces the index, as the summary starts without one. With
// no order chosen the rows stay as they were added.
void TkrolORCalculoRateio001::OrdenarEventos() {
  const char* ordem = FOrdenarEvento == tkoeCodigo ? "CodigoEvento"
                      : FOrdenarEvento == tkoeNome ? "DescrEvento"
                      : FOrdenarEvento == tkoeTipo ? "TipoEvento"
                                                   : nullptr;
  if (ordem != nullptr) FCdsNovo->SetIndexFieldNames(ordem);
}

// References of kind 4 do not go to days. Option 2 allows days for the rest; option 3 only where
// the structure code is not one of an absence and PegarFolhaHoraDia gives 1 for the employee;
// other options do not allow them.
bool TkrolORCalculoRateio001::ExibirReferenciaEmDias(int tipo, const std::string& codigoEstrut) const {
  if (tipo == 4) return false;
  if (FExibirRefDias == 2) return true;
  if (FExibirRefDias != 3) return false;
  return !Krolsfuncoes_u::EstruturaDeFalta(codigoEstrut) &&
         Krolsfuncoes_u::PegarFolhaHoraDia(FMapDados->FolhaHoraDia->AsInteger(),
                                           FMapDados->TipoSalario->AsInteger()) == 1;
}

// ---------------------------------------------------------------- totals and summaries

void TkrolORCalculoRateio001::ImprimirTotalQuebra(const std::string& titulo, bool quebraPagina,
                                                  const rtl::TkDoubleArray& totais) {
  // Prints a group's total when the break engine closes it: the title, the group's events, then
  // the sums. titulo is the level's name from ConfigurarQuebras and selects the index, the range
  // and the source of the employee amounts.
  auto& ev = *FcdsDadoEvento;
  // The group's range goes when the total ends, also on a failure.
  struct TCancelar {
    // Done in a destructor, so that a return or an exception in the middle of printing can't leave
    // the event table limited to this group.
    Db::TkClientDataSet& Ds;
    ~TCancelar() { Ds.CancelRange(); }
  } cancelar{ev};
  const auto& d = *FMapDados;
  ImprimirEspaco();
  // The company's summary names it.
  RepParam("RTitulo", Indentacao() + "Resumo: " + titulo +
                          (titulo == "Empresa" ? " - " + d.NomeEmpresa->AsString() : std::string()));
  RepPrintSection(14);
  const rtl::Variant empresa = d.CodigoEmpresa->AsInteger(), periodo = d.CodigoPerCalculo->AsInteger(),
                     estab = d.CodigoEstab->AsInteger();
  if (titulo == "Empregado") {
    // The key covers the first four columns, all units of the employee; Seq and SeqTipo then mix
    // the units' lines by number.
    ev.SetIndexFieldNames(
        "CodigoEmpresa;CodigoPerCalculo;CodigoEstab;CodigoFuncContr;Seq;SeqTipo;CodigoEvento");
    const std::vector<rtl::Variant> chave = {empresa, periodo, estab, d.CodigoFuncContr->AsInteger()};
    ev.SetRange(chave, chave);
  } else if (titulo == "Rateio") {
    // The level sits inside the employee's: his rows of the other company.
    ev.SetIndexFieldNames(
        "CodigoEmpresa;CodigoPerCalculo;CodigoEstab;CodigoFuncContr;CodigoOutEmp;Seq;SeqTipo;CodigoEvento");
    const std::vector<rtl::Variant> chave = {empresa, periodo, estab, d.CodigoFuncContr->AsInteger(),
                                             d.CodigoOutEmp->AsInteger()};
    ev.SetRange(chave, chave);
  } else if (titulo == "Filial") {
    const std::vector<rtl::Variant> chave = {empresa, periodo, estab};
    // Runs before the index and range are set, because ZerarSeq changes the index and cancels the
    // range on its way out.
    ZerarSeq("CodigoEmpresa;CodigoPerCalculo;CodigoEstab", chave);
    ev.SetIndexFieldNames("CodigoEmpresa;CodigoPerCalculo;CodigoEstab;CodigoEvento;Seq;SeqTipo");
    AcrescentarOrdemEvento(ev);
    ev.SetRange(chave, chave);
  } else if (titulo == "Empresa") {
    const std::vector<rtl::Variant> chave = {empresa, periodo};
    ZerarSeq("CodigoEmpresa;CodigoPerCalculo", chave);
    // The range needs only these two columns; the summary finds the rows of a code with its own
    // cursor, so they need not lie together here.
    ev.SetIndexFieldNames("CodigoEmpresa;CodigoPerCalculo");
    AcrescentarOrdemEvento(ev);
    ev.SetRange(chave, chave);
  }
  // Set before ImprimirEventos, which chooses between list and summary by it, as do the numbering
  // and the reference texts.
  FQuebraAtual = titulo;
  ImprimirEventos();
  ImprimirEspaco();
  // The employee's own amounts count once per employee, not once per unit.
  rtl::TkDoubleArray somas = totais;
  // Branch and company take the sums that count each employee once; an inner group belongs to one
  // employee, so the amounts of the current row are enough.
  const TValoresEmpregado proprios =
      titulo == "Filial"    ? FValoresEmpregados[{d.CodigoEmpresa->AsInteger(), d.CodigoEstab->AsInteger()}]
      : titulo == "Empresa" ? FValoresEmpregados[{d.CodigoEmpresa->AsInteger(), 0}]
                            : ValoresEmpregadoAtual();
  // Overwrites totals 24 to 27, which the engine added up row by row. For an employee with 2000.00
  // on three units, 6000.00 becomes 2000.00.
  for (size_t i = 0; i < proprios.size() && kTotalSalario + i < somas.size(); ++i)
    somas[kTotalSalario + i] = proprios[i];
  for (size_t i = 0; i < somas.size(); ++i)
    RepParam("R" + rtl::IntToStr(static_cast<int>(i)), Fmt(somas[i]));
  // Level 0 is the company, the outermost group. It alone gets the final totals on section 11 and
  // the summary of the charges.
  if (FQuebra->NivelAtual() > 0) {
    RepPrintSection(17);
  } else {
    ImprimirEspaco();
    RepPrintSection(11);
    ImprimirEspaco();
    // The engine's own totals serve here, because the indexes read, 29 to 41, are outside the four
    // replaced above.
    ImprimirResumoEncargos(totais);
  }
  if (quebraPagina)
    RepEndOfPage(true);
  else
    ImprimirSecaoSeparadora();
}

// The summaries renumber their own rows: the group's event rows lose theirs.
// The rows are cleared on an index of the group's keys alone, so that each
// edit leaves the order as it is; on the summary's index, which sorts on the
// number, every edit sorted the whole table again.  The summary's index is
// set afterwards and sorts once.
void TkrolORCalculoRateio001::ZerarSeq(const char* indiceGrupo, const std::vector<rtl::Variant>& chave) {
  auto& ev = *FcdsDadoEvento;
  Db::TField& seq = ev.FieldByName("Seq");
  ev.SetIndexFieldNames(indiceGrupo);
  ev.SetRange(chave, chave);
  // Seq is not part of this index, so an edited row keeps its place and the walk neither skips nor
  // repeats rows.
  for (ev.First(); !ev.Eof(); ev.Next()) {
    // Rows without a number are left alone, which spares an edit when the group has been cleared
    // before.
    if (seq.AsInteger() < 1) continue;
    ev.Edit();
    seq.SetAsInteger(0);
    ev.Post();
  }
  // The index stays on the group's keys; the caller sets the one it needs.
  ev.CancelRange();
}

void TkrolORCalculoRateio001::PrepararResumo() {
  // The table is created once, with the columns of the event table, so that TkMapCalcEventoRat
  // binds to both. Later summaries reuse it and only empty it.
  if (!FCdsNovo) {
    FCdsNovo = std::make_unique<Db::TkClientDataSet>();
    auto& defs = FCdsNovo->FieldDefs();
    for (const auto& def : FcdsDadoEvento->FieldDefs().Items()) defs.Add(def.Name, def.DataType, def.Size);
    FCdsNovo->CreateDataSet();
    FCdsNovo->SetLogChanges(false);
  }
  // Drops the index on the numbers left by the last summary, so the new rows are not sorted by it
  // while they are added.
  FCdsNovo->SetIndexFieldNames("");
  FCdsNovo->EmptyDataSet();
}

void TkrolORCalculoRateio001::ResumirEventosFilial() {
  // The index and the key list name the same columns in the same order, as the values taken from
  // the list form the range on that index.
  Resumir("CodigoEmpresa; CodigoEstab; CodigoPerCalculo; CodigoEvento",
          {"CodigoEmpresa", "CodigoEstab", "CodigoPerCalculo", "CodigoEvento"}, true);
}

void TkrolORCalculoRateio001::ResumirEventosEmpresa() {
  // Branch is not in the key, so one row covers the code in all branches of the company for the
  // period.
  Resumir("CodigoEmpresa;CodigoPerCalculo;CodigoEvento;Seq;SeqTipo",
          {"CodigoEmpresa", "CodigoPerCalculo", "CodigoEvento"}, false);
}

// One summary row per event code of the rows in the event table's range:
// sums over the group's rows of that code (a second cursor ranged on the
// code's key), descriptive fields from the code's last row.
void TkrolORCalculoRateio001::Resumir(const std::string& indiceClone, const std::vector<std::string>& chave,
                                      bool filial) {
  PrepararResumo();
  auto& ev = *FcdsDadoEvento;
  // The second cursor has its own index, range and position, so it can add up a code while the
  // outer walk keeps its place.
  auto segundo = Kutildb::CloneCDS(ev, true);
  segundo->SetIndexFieldNames(indiceClone);
  TkMapCalcEventoRat s;
  Db::FieldMapper().MapearFields(*segundo, s);
  auto& novo = *FCdsNovo;
  TkMapCalcEventoRat n;
  Db::FieldMapper().MapearFields(novo, n);
  for (ev.First(); !ev.Eof(); ev.Next()) {
    // A code already summed needs no second sum: only its first row of the
    // group makes the summary row (summing again for every row of a code
    // made the summary grow with the square of the group's rows).
    const int codigo = ev.FieldByName("CodigoEvento").AsInteger();
    // Despite the double look of the call, true means that the code is not in the summary yet; a
    // code already there is passed over.
    if (!EventoForaDoResumo(codigo)) continue;
    std::vector<rtl::Variant> valores;
    // The values come from the outer row, in the order of the clone's index. With three rows of
    // one code worth 10.00, 20.00 and 30.00, the first of them makes a summary row of 60.00 and
    // the other two add nothing.
    for (const auto& c : chave) valores.push_back(ev.FieldByName(c).AsVariant());
    segundo->SetRange(valores, valores);
    double valor = 0, referencia = 0;
    for (segundo->First(); !segundo->Eof(); segundo->Next()) {
      valor += s.ValorEvento->AsFloat();
      referencia += s.ReferEvento->AsFloat();
    }
    // The sum ran past the end; this puts the cursor back on a row, from which the descriptive
    // fields are read.
    segundo->Last();
    novo.Append();
    n.CodigoEmpresa->SetValue(s.CodigoEmpresa->AsVariant());
    n.CodigoPerCalculo->SetValue(s.CodigoPerCalculo->AsVariant());
    n.CodigoEvento->SetAsInteger(codigo);
    n.CodigoEstab->SetValue(filial ? ev.FieldByName("CodigoEstab").AsVariant()
                                   : s.CodigoEstab->AsVariant());
    n.CodigoFuncContr->SetValue(s.CodigoFuncContr->AsVariant());
    n.CodigoOutEmp->SetValue(s.CodigoOutEmp->AsVariant());
    n.TipoEvento->SetValue(s.TipoEvento->AsVariant());
    n.DescrEvento->SetValue(s.DescrEvento->AsVariant());
    n.ReferEventoEv->SetValue(s.ReferEventoEv->AsVariant());
    n.CodigoProced->SetValue(s.CodigoProced->AsVariant());
    n.CodigoEstrut->SetValue(s.CodigoEstrut->AsVariant());
    // Zero marks the row as unnumbered for NumerarEventos, which skips anything above 0.
    novo.FieldByName("Seq").SetAsInteger(0);
    novo.FieldByName("SeqTipo").SetAsInteger(0);
    n.ReferEvento->SetAsFloat(referencia);
    n.ValorEvento->SetAsFloat(valor);
    novo.FieldByName(filial ? "TotalValorEventoFilial" : "TotalValorEventoEmpresa").SetAsFloat(valor);
    novo.Post();
    // Frees the clone for the next code, whose range has other values.
    segundo->CancelRange();
  }
}

bool TkrolORCalculoRateio001::EventoForaDoResumo(int codigoEvento) {
  auto& novo = *FCdsNovo;
  // The search is by event code alone, which is enough because the table is emptied for each group
  // and so holds one group at a time.
  const bool fora = !novo.Locate("CodigoEvento", codigoEvento);
  novo.First();
  return fora;
}

// Needs the totals in the order of ConfigurarQuebras, up to index 41. Each parameter carries the
// number of its total, except R50, which is put together here.
void TkrolORCalculoRateio001::ImprimirResumoEncargos(const rtl::TkDoubleArray& t) {
  for (int i = 29; i <= 32; ++i) RepParam("R" + rtl::IntToStr(i), Fmt(t[static_cast<size_t>(i)]));
  // Total 32 already includes the FAP addition of total 41, so this text splits it in two. With
  // 30.00 and 10.00 it shows 20.00 + 10.00; with 15.00 and an addition of -5.00 it shows 20.00 -
  // 5.00, the sign written apart and the amount without it.
  RepParam("R50", "(" + Fmt(t[32] - t[41]) + (t[41] < 0 ? " - " : " + ") + Fmt(std::fabs(t[41])) + ")");
  for (int i = 33; i <= 40; ++i) RepParam("R" + rtl::IntToStr(i), Fmt(t[static_cast<size_t>(i)]));
  RepPrintSection(18);
}

void TkrolORCalculoRateio001::ImprimirSecaoSeparadora() {
  // The separator prints only if it fits on the page; it does not start a new page just for
  // itself.
  if (Rep()->CSLCanPrintSection(12)) RepPrintSection(12);
}
