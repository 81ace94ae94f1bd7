// The "Dados Adicionais" block under each employee: vacation, termination,
// leave and experience-contract lines, the provisions, and the tables of
// health-plan charges and judicial alimony (sections 8, 10, 11, 15, 29, 30).
// The parts printed are the codes found in pAdicionais.
#include <cmath>
#include <string>

#include "krolORRelacaoCalculo.h"
#include "payroll/Kcontroleferias.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

std::string Dinheiro(double v) { return rtl::FormatFloat("#,##0.00", v); }

// A text made only of spaces counts as missing, so a rule that answers with blanks adds no piece
// to a line.
bool TemTexto(const Kroldplistarroltotal::TResultRegra& r) { return !rtl::Trim(r.Texto).empty(); }

// The receipt's share of the period of a charge paid with a vacation receipt.
double ValorFerias(Kutildb::TkClientDataSet& ds, double valor, rtl::TDateTime inicio, rtl::TDateTime fim) {
  // The value is spread evenly over the days of the whole receipt, and only the days that fall
  // between inicio and fim are kept. If the receipt totals 30 days and 10 of them are in the
  // period, a charge of 300.00 gives 100.00. All the dates and day counts must be set before the
  // two totals are asked for at the end.
  Kcontroleferias::TControleFerias ferias;
  ferias.SetDataInicialFerias(ds.FieldByName("DataInicialFerias").AsDateTime());
  // The final vacation date and the allowance date may be null in the row; both are then passed as
  // the zero date. The initial date has no such fallback, and the health-plan caller checks it for
  // null first.
  ferias.SetDataFinalFerias(ds.FieldByName("DataFinalFerias").IsNull() ? rtl::TDateTime(0)
                                                                        : ds.FieldByName("DataFinalFerias").AsDateTime());
  ferias.SetDataAbono(ds.FieldByName("DataAbono").IsNull() ? rtl::TDateTime(0) : ds.FieldByName("DataAbono").AsDateTime());
  ferias.SetDiasFerias(ds.FieldByName("DiasFerias").AsInteger());
  ferias.SetDiasAbono(ds.FieldByName("DiasAbono").AsInteger());
  ferias.SetDataInicialCalculo(inicio);
  ferias.SetDataFinalCalculo(fim);
  return Kutil::Dividir(valor, ferias.TotalDiasRecibo()) * ferias.DiasReciboNoPeriodo();
}

}  // namespace

// pendente is the block's shared flag: it starts true, and the first part with something to print
// calls this and turns it false. The heading therefore appears once at most, and not at all for an
// employee without additional data.
void TkrolORRelacaoCalculo::ImprimirTituloDadosAdicionais(bool& pendente) {
  if (!pendente) return;
  // Asks for room for the heading and one text line together, so that the heading is not left
  // alone at the foot of a page.
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{8, 1}, {15, 1}})) RepEndOfPage(true);
  ResetarTituloEsquerda();
  RepObjCaption("etiTituloEsquerda", "Dados Adicionais");
  RepPrintSection(15);
  pendente = false;
}

void TkrolORRelacaoCalculo::ImprimirLinhaAdicional(const std::string& linha, bool& pendente) {
  // Callers hand over whatever they assembled, even an empty string. Returning before the heading
  // is printed keeps an empty part from opening the block.
  if (rtl::Trim(linha).empty()) return;
  ImprimirTituloDadosAdicionais(pendente);
  RepParam("R1", linha);
  RepPrintSection(8);
}

// Runs the parts in a fixed order, whatever the order of the codes in FAdicionais, since each code
// is just searched for as a substring. The parts share pendente, which at the end also tells
// whether anything was printed.
void TkrolORRelacaoCalculo::ImprimirDadosAdicionais() {
  bool pendente = true;
  auto tem = [this](const char* codigo) { return FAdicionais.find(codigo) != std::string::npos; };
  auto regra = [this](const char* r) { return ADM->ProcessarRegra(r); };
  auto junta = [](std::string& linha, const std::string& sep, const std::string& peca) {
    if (!linha.empty()) linha += sep;
    linha += peca;
  };

  if (tem("FER")) {
    const std::string sep = "    ";
    const auto r70 = regra("rol(70)"), r71 = regra("rol(71)"), r72 = regra("rol(72)");
    // Text that is not a number counts as zero days, which hides the pieces that depend on the day
    // count below.
    const double diasFerias = rtl::StrToFloatDef(rtl::Trim(r71.Texto), 0);
    const int diasAbono = rtl::StrToIntDef(rtl::Trim(r72.Texto), 0);
    std::string linha;
    if (TemTexto(r70)) linha = "Período Aquisitivo Férias: " + r70.Texto;
    if (TemTexto(r71)) junta(linha, sep, "Dias Férias: " + r71.Texto);
    if (diasAbono > 0 && TemTexto(r72)) junta(linha, sep, "Dias Abono: " + r72.Texto);
    ImprimirLinhaAdicional(linha, pendente);
    linha.clear();
    const auto r73 = regra("rol(73)"), r74 = regra("rol(74)"), r75 = regra("rol(75)");
    if (diasFerias > 0 && TemTexto(r73)) linha = "Período Gozo Férias: " + r73.Texto;
    if (diasAbono > 0 && TemTexto(r74)) junta(linha, sep, "Data Abono Pecuniário: " + r74.Texto);
    if (TemTexto(r75)) junta(linha, sep, "Data Pagamento das Férias: " + r75.Texto);
    ImprimirLinhaAdicional(linha, pendente);
    // The return date prints only when there are no allowance days; with 10 allowance days, for
    // example, rol(76) is not even evaluated.
    if (diasAbono <= 0) {
      const auto r76 = regra("rol(76)");
      ImprimirLinhaAdicional(TemTexto(r76) ? "Data Retorno ao Trabalho: " + r76.Texto : std::string(), pendente);
    }
  }

  if (tem("RES")) {
    auto inteiro = [](const Kroldplistarroltotal::TResultRegra& r) { return rtl::StrToIntDef(rtl::Trim(r.Texto), 0); };
    std::string linha;
    const auto r50 = regra("rol(50)");
    if (TemTexto(r50)) linha = "Data Demissão: " + r50.Texto;
    if (!linha.empty()) linha += "  ";
    const auto r52 = regra("rol(52)");
    // The cause needs a text that reads as an integer above zero. Its description, rol(53), is
    // asked for only then, so it never prints without the cause.
    if (TemTexto(r52) && inteiro(r52) > 0) {
      linha += "Causa: " + r52.Texto;
      const auto r53 = regra("rol(53)");
      if (TemTexto(r53)) linha += " - " + r53.Texto;
    }
    if (!linha.empty()) linha += "  ";
    const auto r51 = regra("rol(51)");
    if (TemTexto(r51)) linha += "Complementar: " + r51.Texto;
    if (!linha.empty()) linha += "  ";
    const auto r54 = regra("rol(54)");
    if (TemTexto(r54)) linha += "Data Aviso: " + r54.Texto;
    if (!linha.empty()) linha += "  ";
    const auto r56 = regra("rol(56)");
    if (TemTexto(r56) && inteiro(r56) > 0) linha += "Dias Saldo: " + r56.Texto;
    ImprimirLinhaAdicional(linha, pendente);
    linha.clear();
    const auto r55 = regra("rol(55)");
    if (TemTexto(r55)) linha = "Tipo Aviso: " + r55.Texto;
    if (!linha.empty()) linha += "  ";
    const auto r57 = regra("rol(57)"), r58 = regra("rol(58)");
    // At most one of the two notice counts prints, and rol(57) wins when both are above zero.
    if (TemTexto(r57) && inteiro(r57) > 0)
      linha += "Dias Aviso Indenizado: " + r57.Texto;
    else if (TemTexto(r58) && inteiro(r58) > 0)
      linha += "Dias Aviso Reavido: " + r58.Texto;
    ImprimirLinhaAdicional(linha, pendente);
  }

  if (tem("AFA")) {
    const auto r20 = regra("rol(20)");
    if (TemTexto(r20)) ImprimirLinhaAdicional("Período Afastamento: " + r20.Texto, pendente);
  }

  if (tem("EXP")) {
    const int d1 = rtl::StrToIntDef(rtl::Trim(regra("rol(11)").Texto), 0);
    const int d2 = rtl::StrToIntDef(rtl::Trim(regra("rol(12)").Texto), 0);
    // A start that is not a date puts both ends far outside the period.
    const rtl::TDateTime inicio = rtl::StrToDateDef(rtl::Trim(regra("rol(3)").Texto), rtl::TDateTime(-693593));
    // The first day counts as day one, hence the minus one. A start on 1 March with 45 days ends
    // on 14 April, and an extension of 45 days, counted from that end, finishes on 29 May.
    const rtl::TDateTime fim1 = rtl::IncDay(inicio, d1 - 1);
    const rtl::TDateTime fim2 = rtl::IncDay(fim1, d2);
    auto noPeriodo = [this](rtl::TDateTime d) {
      // Whole days are compared, so a time of day in any of the dates does not matter and both
      // limits of the period are included.
      return std::floor(d.Val) >= std::floor(FDataInicial.Val) && std::floor(d.Val) <= std::floor(FDataFinal.Val);
    };
    // One end inside the period is enough to print both terms. A term of zero days is left out,
    // and if both are zero the line stays empty and nothing prints.
    if (noPeriodo(fim1) || noPeriodo(fim2)) {
      std::string linha;
      if (d1 != 0) linha = "Contrato Experiência: " + rtl::DateToStr(fim1) + " (" + rtl::IntToStr(d1) + " Dias)";
      if (!linha.empty()) linha += "      ";
      if (d2 != 0) linha += "Prorrogação Experiência: " + rtl::DateToStr(fim2) + " (" + rtl::IntToStr(d2) + " Dias)";
      ImprimirLinhaAdicional(linha, pendente);
    }
  }

  // A contract type that is missing or not numeric becomes 0, which does not exclude the
  // provisions; only types 4 and 8 do.
  const int tipoContrato = rtl::StrToIntDef(rtl::Trim(ADM->PegarValorCampo("TIPOCONTRATO", "TIPOCONTR", false).AsString()), 0);
  if (tipoContrato != 4 && tipoContrato != 8 && tem("PRO")) {
    // Reads four consecutive rules starting at primeira: the provision, then its INSS, FGTS and
    // PIS. So 120 covers rol(120) to rol(123), and 124 covers rol(124) to rol(127).
    auto provisao = [&](const char* titulo, int primeira) {
      Kroldplistarroltotal::TResultRegra r[4];
      bool algum = false;
      for (int i = 0; i < 4; ++i) {
        r[i] = regra(("rol(" + rtl::IntToStr(primeira + i) + ")").c_str());
        algum = algum || r[i].Valor > 0;
      }
      // The test uses the numeric values while the line shows the texts. One value above zero
      // prints all four, and four zero or negative values print nothing.
      if (!algum) return;
      ImprimirLinhaAdicional(std::string(titulo) + r[0].Texto + "    INSS: " + r[1].Texto + "    FGTS: " + r[2].Texto +
                                 "    PIS: " + r[3].Texto,
                             pendente);
    };
    provisao("Provisão Férias    Mês: ", 120);
    provisao("Provisão 13º        Mês: ", 124);
  }

  if (tem("PSA")) ImprimirPlanoSaude(pendente);
  if (tem("PJU")) ImprimirPensaoJudicial(pendente);
  // The flag is false only if some part printed the heading, so an employee without additional
  // data gets no closing section.
  if (!pendente) ImprimirSecao10SeCouber();
}

// The closing "Total" line of the health-plan and alimony tables.
void TkrolORRelacaoCalculo::ImprimirTotalMensalFerias(double totalMensal, double totalFerias) {
  RepPrintSection(10);
  // R2 still holds the last row's expense type or percentage and must be emptied before the total
  // line prints.
  RepParam("R2", "");
  RepParam("R1", "Total");
  RepParam("R3", Dinheiro(totalMensal));
  RepParam("R4", Dinheiro(totalFerias));
  RepParam("R5", Dinheiro(totalMensal + totalFerias));
  RepPrintSection(30);
  RepPrintSection(11);
}

void TkrolORRelacaoCalculo::ImprimirPlanoSaude(bool& pendente) {
  auto& ds = ADM->CdsPlanoSaude();
  if (ds.IsEmpty()) return;
  // Reserves room for the heading, the captions and the first rows as a unit, before anything of
  // the table is printed.
  if (!Rep()->CSLCanPrintSection(
          std::vector<Krwclass::TSecaoLinhas>{{8, 1}, {15, 1}, {11, 3}, {29, 1}, {30, 4}, {10, 1}}))
    RepEndOfPage(true);
  ImprimirTituloDadosAdicionais(pendente);
  RepPrintSection(11);
  RepParam("R1", "Plano de Saúde");
  RepPrintSection(29);
  int anterior = 0;
  double totalMensal = 0, totalFerias = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const int outra = ds.FieldByName("CodigoOutEmp").AsInteger();
    // Zero means that no company has been printed yet. A new heading starts whenever the code
    // differs from the previous row's, so the rows must come grouped by company or a heading would
    // repeat.
    if (anterior == 0 || anterior != outra) {
      RepPrintSection(11);
      RepParam("R1", rtl::FormatFloat("000", outra) + "-" + ds.FieldByName("NomeOutEmp").AsString());
      // Only the first company's heading carries the column captions; the later ones blank them
      // and show just code and name, such as 007-Name.
      const bool primeiro = anterior == 0;
      RepParam("R2", primeiro ? "Tipo Despesa" : "");
      RepParam("R3", primeiro ? "Mensal" : "");
      RepParam("R4", primeiro ? "Férias" : "");
      RepParam("R5", primeiro ? "Total" : "");
      RepPrintSection(30);
      RepPrintSection(10);
      RepParam("R5", "");
    }
    anterior = outra;
    double mensal = 0, ferias = 0;
    const double valor = ds.FieldByName("Valor").AsFloat();
    // A row with a vacation start and no Complementar goes to the vacation column, reduced to the
    // days in the period. Any other row goes whole to the monthly column, so each row fills one of
    // the two.
    if (!ds.FieldByName("DataInicialFerias").IsNull() && ds.FieldByName("Complementar").IsNull())
      ferias = ValorFerias(ds, valor, FDataInicial, FDataFinal);
    else
      mensal = valor;
    RepParam("R1", ds.FieldByName("NomeBenef").AsString());
    RepParam("R2", Krolsfuncoes_u::PegarDescricaoTipoDespesa(ds.FieldByName("TipoDespesa").AsInteger()));
    RepParam("R3", Dinheiro(mensal));
    RepParam("R4", Dinheiro(ferias));
    RepParam("R5", Dinheiro(mensal + ferias));
    RepPrintSection(30);
    totalMensal += mensal;
    totalFerias += ferias;
  }
  ImprimirTotalMensalFerias(totalMensal, totalFerias);
}

// Adds up consecutive rows of the same beneficiary and prints one line for each run of equal
// names, so the rows must come ordered by name.
void TkrolORRelacaoCalculo::ImprimirPensaoJudicial(bool& pendente) {
  auto& ds = ADM->CdsPensao();
  if (ds.IsEmpty()) return;
  if (!Rep()->CSLCanPrintSection(
          std::vector<Krwclass::TSecaoLinhas>{{8, 1}, {15, 1}, {29, 1}, {11, 3}, {30, 3}, {10, 1}}))
    RepEndOfPage(true);
  ImprimirTituloDadosAdicionais(pendente);
  RepParam("R1", "Pensão Judicial");
  RepPrintSection(29);
  RepPrintSection(11);
  RepParam("R1", "Beneficiário");
  RepParam("R2", "Percentual");
  RepParam("R3", "Mensal");
  RepParam("R4", "Férias");
  RepParam("R5", "Total");
  RepPrintSection(30);
  RepPrintSection(10);
  RepParam("R5", "");
  double mensal = 0, ferias = 0, totalMensal = 0, totalFerias = 0;
  std::string anterior;
  // The beneficiary's line prints when the row now current is another
  // beneficiary's (or, at the end, when the previous name was cleared).
  auto linhaBeneficiario = [&] {
    // The cursor is already on the next row here, but R1 to R4 were filled before it moved, so
    // section 30 shows the finished beneficiary. With monthly rows A 100, A 50 and B 80, reaching
    // B prints A with 150 and resets the sums; B prints after the loop and the total is 230.
    if (ds.FieldByName("NomeBenef").AsString() == anterior) return;
    totalMensal += mensal;
    totalFerias += ferias;
    RepPrintSection(30);
    anterior.clear();
    mensal = ferias = 0;
  };
  ds.First();
  while (!ds.Eof()) {
    RepParam("R4", "");
    const double valor = ds.FieldByName("Valor").AsFloat();
    // Only this structure code is treated as vacation and reduced to the days in the period; all
    // other codes add their full value to the monthly sum.
    if (rtl::Trim(ds.FieldByName("CodigoEstrut").AsString()) == "97.02.02")
      ferias += ValorFerias(ds, valor, FDataInicial, FDataFinal);
    else
      mensal += valor;
    RepParam("R1", ds.FieldByName("NomeBenef").AsString());
    RepParam("R2", ds.FieldByName("TIPOPGTO").AsInteger() == 1
                       ? rtl::FloatToStr(ds.FieldByName("PERCVALOR").AsFloat()) + "%"
                       : std::string("Vlr fixo"));
    // The sums so far are written on every row, so the last row of a beneficiary leaves the
    // complete amounts ready to print.
    RepParam("R3", Dinheiro(mensal));
    RepParam("R4", Dinheiro(ferias));
    anterior = ds.FieldByName("NomeBenef").AsString();
    ds.Next();
    // At the end of the data there is no next name to compare with, so the last beneficiary is
    // left to the call after the loop.
    if (!ds.Eof()) linhaBeneficiario();
  }
  ds.Last();
  anterior.clear();
  // Must run before the total line, because this call is what adds the last beneficiary's sums to
  // the totals.
  linhaBeneficiario();
  ImprimirTotalMensalFerias(totalMensal, totalFerias);
}
