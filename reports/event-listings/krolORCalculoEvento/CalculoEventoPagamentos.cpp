// Payments of a company's competence to self-employed workers and to other
// companies without a GPS of their own, with the employer INSS on them; their
// sums become the payment items 51 to 54 of the closing group.
#include <array>

#include "krolORCalculoEvento.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace krolORCalculoEvento {

using rtl::Variant;

namespace {

// Amounts of the payment's service lines (a sub-select per column).
std::string Servicos(const std::string& condicao) {
  // The condition is put in parentheses because callers pass alternatives joined by OR, which
  // would otherwise escape the match on company, worker, competence and sequence. The left join
  // keeps lines whose service is not registered. When no line matches, the sum is null, and Num
  // later turns it into zero.
  return "(SELECT SUM(S.VALOR) FROM TERCEIROPGTOSERVICO S LEFT JOIN SERVICOTERC ST ON ST.CODIGOSERVICO = "
         "S.CODIGOSERVICO WHERE S.CODIGOEMPRESA = X.CODIGOEMPRESA AND S.CODIGOTERC = X.CODIGOTERC AND S.COMPET = "
         "X.COMPET AND S.SEQ = X.SEQ AND (" +
         condicao + "))";
}

// The filters replace %s inside the WHERE clause, so their text must be empty or begin with its
// own AND. A payment made through another company is taken only if that company's POSSUIGPS is
// '0'. GPSORIGEM 2 adds up other service codes for VALORINSS than the remaining origins do. The
// final order is worker, then sequence.
const std::string kSqlAutonomos =
    "SELECT X.CODIGOTERC, T.NOMETERC, C.DESCRCARGO, C.CBO, TC.DESCRTIPOCONTR, X.SEQ, " +
    Servicos("S.CODIGOSERVICO BETWEEN 9000 AND 9013 OR (S.CODIGOSERVICO >= 13000 AND ST.TIPOEVENTO = 1)") +
    " AS VALORBRUTO, " + Servicos("S.CODIGOSERVICO = 9066") + " AS BASEGPS, " +
    Servicos("S.CODIGOSERVICO = 9057") + " AS CONTRIBTERC, CAST(" + Servicos("S.CODIGOSERVICO = 9051") +
    " AS NUMERIC(16,2)) AS IRRETIDO, X.DATAPGTO, X.GPSORIGEM, X.PERCGPS, CAST(CASE WHEN X.GPSORIGEM = 2 THEN " +
    Servicos("S.CODIGOSERVICO IN (9054, 9055, 9056)") + " ELSE " +
    Servicos("S.CODIGOSERVICO IN (9050, 9064, 9065)") +
    " END AS NUMERIC(16,2)) AS VALORINSS, X.CODIGOIMPOSTOGPS, X.CODIGOEMPRESA, X.CODIGOESTAB, X.CODIGOLOCALCTB, "
    "X.CLASSIFORGAN FROM TERCEIROPGTO X JOIN TERCEIRO T ON T.CODIGOTERC = X.CODIGOTERC LEFT JOIN OUTRAEMPEMP OEE ON "
    "OEE.CODIGOEMPRESA = X.CODIGOEMPRESA AND OEE.CODIGOOUTEMP = X.CODIGOOUTEMP LEFT JOIN TIPOCONTRATO TC ON "
    "TC.CODIGOTIPOCONTR = T.CODIGOTIPOCONTR LEFT JOIN CARGO C ON C.CODIGOEMPRESA = X.CODIGOEMPRESA AND C.CODIGOCARGO "
    "= T.CODIGOCARGO WHERE X.CODIGOEMPRESA = :pCodigoEmpresa AND X.COMPET = :pCompet AND (OEE.POSSUIGPS = '0' OR "
    "X.CODIGOOUTEMP IS NULL OR X.CODIGOOUTEMP = 0) %s ORDER BY 1, 6";

// The inner join yields one row per service line, so a payment with two lines appears twice with
// separate amounts. OUTRAEMPEMP is joined twice: once for the company paid and once for the one
// named in CODIGOOUTEMPGPS. A row enters when either has POSSUIGPS '0' or when no such second
// company is given.
const std::string kSqlOutrasEmpresas =
    "SELECT X.CODIGOOUTEMP, O.NOMEOUTEMP, X.SEQ, X.NUMERODCTO, OEPS.BASEGPS, OEPS.GPSVALOR, X.GPSORIGEM, "
    "X.CODIGOEMPRESA, X.CODIGOESTAB, X.CODIGOLOCALCTB, X.CLASSIFORGAN FROM OUTRAEMPPGTO X JOIN OUTRAEMPPGTOSERVICO "
    "OEPS ON OEPS.CODIGOEMPRESA = X.CODIGOEMPRESA AND OEPS.CODIGOOUTEMP = X.CODIGOOUTEMP AND OEPS.COMPET = X.COMPET "
    "AND OEPS.SEQ = X.SEQ LEFT JOIN OUTRAEMPEMP OEE ON OEE.CODIGOEMPRESA = X.CODIGOEMPRESA AND OEE.CODIGOOUTEMP = "
    "X.CODIGOOUTEMP LEFT JOIN OUTRAEMPEMP OEE1 ON OEE1.CODIGOEMPRESA = X.CODIGOEMPRESA AND OEE1.CODIGOOUTEMP = "
    "X.CODIGOOUTEMPGPS JOIN OUTRAEMPRESA O ON O.CODIGOOUTEMP = X.CODIGOOUTEMP WHERE X.CODIGOEMPRESA = :pCodigoEmpresa "
    "AND X.COMPET = :pCompet AND (OEE.POSSUIGPS = '0' OR X.CODIGOOUTEMPGPS IS NULL OR OEE1.POSSUIGPS = '0') %s "
    "ORDER BY 1";

double Num(Db::TField& f) { return f.IsNull() ? 0.0 : f.AsFloat(); }

}  // namespace

std::string TkrolORCalculoEvento::RotuloOrigemAutonomo(int origem) {
  static const std::array<const char*, 9> rotulos = {"Nenhuma",
                                                     "Produtor Rural",
                                                     "Transp.Autônomo - Cargas",
                                                     "Alugueis",
                                                     "MEI - Contribuinte Individual",
                                                     "Voluntário Copa do Mundo",
                                                     "Bolsa Médico-Residente",
                                                     "Multas e Vantagens (Indenizações)",
                                                     "Transp.Autônomo - Passageiros"};
  // Origins count from 1 and the array from 0, so origin 4 reads position 3, "Alugueis". Anything
  // outside 1 to 9 gives an empty text instead of reading past the array.
  return origem >= 1 && origem <= 9 ? rotulos[static_cast<size_t>(origem - 1)] : "";
}

std::string TkrolORCalculoEvento::RotuloOrigemOutraEmpresa(int origem) {
  // Origins 1 and 3 have no text here and need none, as ImprimirPagamentoOutraEmpresa skips them
  // before asking for a label.
  switch (origem) {
    case 2: return "Coop. Trabalho";
    case 4: return "Produtor Rural";
    case 5: return "Entidade Desportiva";
    case 6: return "Contratante Avulso Não Portuario - Pelo Sindicato";
    default: return "";
  }
}

// The GPS table 1 row in force at the competence (bound values; the
// single-value look-up takes no sub-query, so the latest row comes first).
double TkrolORCalculoEvento::PegarPercEntidadeFinanceira(int codigoEmpresa, rtl::TDateTime compet) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT G.PERCENTFINANC FROM GPS G WHERE G.CODIGOEMPRESA = :E AND G.CODIGOTABGPS = 1 AND G.DATAINICIAL <= :D "
      "ORDER BY G.DATAINICIAL DESC",
      Kutildb::TValoresNomeados{{"E", codigoEmpresa}, {"D", Variant(rtl::DateOf(compet))}});
  // No table row, or one with a null percentage, counts as zero, so the callers' sums go on
  // without this share.
  return ds->IsEmpty() ? 0.0 : Num(ds->Fields(0));
}

namespace {
// A payment section: a page end first when it does not fit.
void Imprimir(TkrolORCalculoEvento& r, int secao) {
  if (!r.Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{secao, 2}})) r.Rep()->SetCSLIsPageEnd(true);
  r.RepPrintSection(secao);
}
}  // namespace

namespace {

// The establishment key of a group for the payments' ranges. A group of
// employees without a workplace has no establishment code (an empty text):
// its payments are those without one.
Variant EstabelecimentoDoGrupo(const Variant& chave) {
  // Only a text key can be blank in this sense; a numeric key passes through unchanged. Blanks
  // alone become Null, which as a range limit selects the rows with no establishment, while "12"
  // is used as it is.
  if (!chave.IsClear() && chave.Type() == rtl::VarType::String && rtl::Trim(chave.AsString()).empty())
    return Variant::Null();
  return chave;
}

}  // namespace

// Reads the payments to self-employed workers and works out the same totals in each mode.
// tpAnalitico lists every payment, tpResumo prints only a total line, and tpTotalizar prints
// nothing. At level 3 the key of the open group must already be in ATotais, as it limits the rows.
// The results are left in items 51, 53 and 54 of the level and in FValorINSSEmpresa.
void TkrolORCalculoEvento::ImprimirPagamentoAutonomo(int _ACodigoEmpresa, rtl::TDateTime _ACompet, int _AQuebra,
                                                     TkPgtos _AResumo) {
  // The destructor frees the calculator and the cursor on every way out, an exception included, so
  // the members never outlive the call with old data.
  struct TLiberar {
    TkrolORCalculoEvento& r;
    ~TLiberar() {
      r.FCalcINSSReceita.reset();
      Kutildb::DestruirSQL(r.curTerceiros);
    }
  } liberar{*this};
  // Only the filter text is put into the statement; company and competence are bound as values,
  // the latter cut to the day.
  curTerceiros = Kutildb::ExecutarSQL(rtl::Format(kSqlAutonomos, {FFiltroEstab + FFiltroOrgan}),
                                      Kutildb::TValoresNomeados{{"pCodigoEmpresa", _ACodigoEmpresa},
                                                                {"pCompet", Variant(rtl::DateOf(_ACompet))}},
                                      true, true, -1, {}, nullptr, true);
  auto& c = *curTerceiros;
  auto ix = [&c](const char* n) { return c.FieldByName(n).Index(); };
  const int iTerc = ix("CodigoTerc"), iNome = ix("NomeTerc"), iSeq = ix("Seq"), iBruto = ix("ValorBruto"),
            iBase = ix("BaseGPS"), iContrib = ix("ContribTerc"), iIR = ix("IRRetido"), iData = ix("DataPgto"),
            iOrigem = ix("GPSOrigem"), iPerc = ix("PercGPS"), iINSS = ix("ValorINSS"), iCod = ix("CodigoImpostoGPS"),
            iEstab = ix("CodigoEstab");
  // Reset before the rows are looked at, so a group without payments leaves zero for FecharNivel
  // and not the bases of an earlier group.
  FValorINSSEmpresa = 0;
  std::array<double, 6> tot{};  // bruto, base, IR, contrib, INSS, employer INSS
  c.CancelRange();
  c.SetIndexFieldNames("");
  // The range works on the leading index field, so the establishment has to come first. At level 2
  // no range is set and the payments of all establishments are read in the query's order.
  if (_AQuebra == 3) {
    c.SetIndexFieldNames("CodigoEstab;CodigoTerc;Seq");
    const Variant estab = EstabelecimentoDoGrupo(ATotais(-2, 3));
    c.SetRange({estab}, {estab});
  }
  c.First();
  auto dinheiro = [&](double x) { return rtl::FormatFloat("#,##0.00", x / DivisorMoeda); };
  if (!c.IsEmpty()) {
    // The calculator is set up once from the first payment to obtain the base percentage, and
    // again for each payment inside the loop.
    FCalcINSSReceita = std::make_unique<Krolcalculoinssreceita::TkrolOCalculoINSSReceita>();
    auto& calc = *FCalcINSSReceita;
    calc.SetCodigoEmpresa(_ACodigoEmpresa);
    calc.SetCodigoEstab(c.Fields(iEstab).AsInteger());
    calc.SetCompet(_ACompet);
    calc.SetCompetOpcao(Krolsfuncoes_u::PegarDataOpcaoEmpresa(_ACodigoEmpresa, _ACompet));
    calc.SetPorteEmpresa(Krolsfuncoes_u::PegarPorteEmp(_ACodigoEmpresa, rtl::EndOfTheMonth(_ACompet)));
    calc.SetCodigoPessoa(c.Fields(iTerc).AsInteger());
    calc.Configurar();
    // Worked out once for the whole group: an employer part of 20 and a financial share of 2.5
    // give 22.5.
    const double percentualBase = calc.GetPercParteEmpresa(0, _ACompet) + PegarPercEntidadeFinanceira(_ACodigoEmpresa, _ACompet);
    if (_AResumo != tpTotalizar) {
      RepParam("R0", _AResumo == tpResumo ? "Resumo Pagamento a Autônomos" : "Pagamentos a Autônomos");
      Imprimir(*this, 14);
      // Headings that make sense only for single payments are blanked in the summary, which shares
      // the section and its column places.
      const bool a = _AResumo == tpAnalitico;
      RepParam("R0", a ? "Terceiro" : "");
      RepParam("R1", a ? "Seq" : "");
      RepParam("R2", "Valor Bruto");
      RepParam("R3", "Base GPS");
      RepParam("R4", a ? "Data" : "");
      RepParam("R5", "Valor IRRF");
      RepParam("R6", "Contrib. Terc");
      RepParam("R7", a ? "Origem GPS" : "");
      RepParam("R8", a ? "Perc. GPS" : "");
      RepParam("R9", "Valor INSS");
      RepParam("R10", "INSS Emp.");
      RepParam("R11", a ? "Cód. GPS" : "");
      Imprimir(*this, 19);
    }
    for (; !c.Eof(); c.Next()) {
      const int porte = Krolsfuncoes_u::PegarPorteEmp(_ACodigoEmpresa, _ACompet);
      double aliquota = 0;
      // For sizes 2 and 9 the rate stays zero, and the calculator is not touched.
      if (porte != 2 && porte != 9) {
        calc.SetCodigoEmpresa(_ACodigoEmpresa);
        calc.SetCompet(_ACompet);
        calc.SetCodigoEstab(c.Fields(iEstab).AsInteger());
        // Establishment, payment date and person change from row to row, so the calculator must be
        // set up again before its factor is read.
        calc.SetCompetOpcao(Krolsfuncoes_u::PegarDataOpcaoEmpresa(_ACodigoEmpresa, c.Fields(iData).AsDateTime()));
        calc.SetPorteEmpresa(porte);
        calc.SetCodigoPessoa(c.Fields(iTerc).AsInteger());
        calc.Configurar();
        // For size 8 the base percentage is reduced by the percentage of Anexo IV: 22.5 with 40
        // gives a rate of 9.
        if (porte == 8) {
          aliquota = percentualBase * Kutil::Dividir(Krolsfuncoes_u::PegarPercentAnexoIV(_ACodigoEmpresa, _ACompet,
                                                                                         rtl::EndOfTheMonth(_ACompet)),
                                                     100);
        } else {
          // Called for the month of the payment, not of the competence, before Fator is read on
          // the next line.
          calc.GetReceitaBaseINSS(rtl::StartOfTheMonth(c.Fields(iData).AsDateTime()));
          aliquota = percentualBase * calc.Fator;
        }
      }
      const int origem = c.Fields(iOrigem).AsInteger();
      const double base = Num(c.Fields(iBase));
      double inssEmpresa = 0;
      // Only these origins carry employer INSS: a base of 2000 at a rate of 22.5 gives 450.
      // FValorINSSEmpresa gathers the bases, not the amounts, because FecharNivel applies the
      // financial entity's percentage to it. For other origins the base is still listed and
      // totalled, with zero employer INSS.
      if (origem == 1 || origem == 3 || origem == 5 || origem == 9) {
        FValorINSSEmpresa += base;
        inssEmpresa = base * aliquota / 100;
      }
      // The order must match that of tot, since both are added position by position.
      const std::array<double, 6> linha = {Num(c.Fields(iBruto)),   base, Num(c.Fields(iIR)), Num(c.Fields(iContrib)),
                                           Num(c.Fields(iINSS)), inssEmpresa};
      // The worker's code and name whole, on a line of their own above the
      // figures.
      if (_AResumo == tpAnalitico) {
        RepParam("R0", c.Fields(iTerc).AsString() + " - " + c.Fields(iNome).AsString());
        Imprimir(*this, 23);
      }
      // R0 still holds the worker's name from the line above and would be repeated beside the
      // figures.
      RepParam("R0", "");
      RepParam("R1", c.Fields(iSeq).AsString());
      RepParam("R2", dinheiro(linha[0]));
      RepParam("R3", dinheiro(linha[1]));
      RepParam("R4", c.Fields(iData).IsNull() ? std::string() : rtl::FormatDateTime("dd/mm/yyyy", c.Fields(iData).AsDateTime()));
      RepParam("R5", dinheiro(linha[2]));
      RepParam("R6", dinheiro(linha[3]));
      RepParam("R7", RotuloOrigemAutonomo(origem));
      RepParam("R8", rtl::FormatFloat("#,##0.00", Num(c.Fields(iPerc))));
      RepParam("R9", dinheiro(linha[4]));
      RepParam("R10", dinheiro(linha[5]));
      RepParam("R11", c.Fields(iCod).AsString());
      // The parameters are set in every mode, but the line is printed only in the detailed one.
      if (_AResumo == tpAnalitico) Imprimir(*this, 19);
      for (size_t k = 0; k < tot.size(); ++k) tot[k] += linha[k];
    }
    if (_AResumo == tpResumo) {
      RepParam("R0", "Total");
      // These still hold the sequence, date, origin, percentage and GPS code of the last payment,
      // which would otherwise show on the total line.
      for (const char* v : {"R1", "R4", "R7", "R8", "R11"}) RepParam(v, "");
      // In the order of tot, so position 2, the income tax, goes to R5 and position 5, the
      // employer INSS, to R10.
      const char* vars[] = {"R2", "R3", "R5", "R6", "R9", "R10"};
      for (size_t k = 0; k < tot.size(); ++k) RepParam(vars[k], rtl::FormatFloat("##,###,##0.00", tot[k] / DivisorMoeda));
      Imprimir(*this, 19);
    }
    if (_AResumo != tpTotalizar) ImprimirLinhaBranco();
  }
  // Assigned and not added, because FecharNivel calls this twice for one group and a sum would
  // double. The lines lie outside the test for rows, so a group without payments gets zeros.
  ATotais(5053, _AQuebra) = tot[5];
  ATotais(5051, _AQuebra) = tot[3];
  ATotais(5054, _AQuebra) = tot[4];
}

// The counterpart for payments to other companies, with the same three modes and the same rule for
// level 3. Its only result is item 52 of the level; the printed totals are separate sums of the
// amounts as paid.
void TkrolORCalculoEvento::ImprimirPagamentoOutraEmpresa(int _ACodigoEmpresa, rtl::TDateTime _ACompet, int _AQuebra,
                                                         TkPgtos _AResumo) {
  struct TLiberar {
    TkrolORCalculoEvento& r;
    ~TLiberar() {
      r.FCalcINSSReceita.reset();
      Kutildb::DestruirSQL(r.curOutraEmp);
    }
  } liberar{*this};
  curOutraEmp = Kutildb::ExecutarSQL(rtl::Format(kSqlOutrasEmpresas, {FFiltroEstab + FFiltroOrgan}),
                                     Kutildb::TValoresNomeados{{"pCodigoEmpresa", _ACodigoEmpresa},
                                                               {"pCompet", Variant(rtl::DateOf(_ACompet))}},
                                     true, true, -1, {}, nullptr, true);
  auto& c = *curOutraEmp;
  auto ix = [&c](const char* n) { return c.FieldByName(n).Index(); };
  const int iSeq = ix("Seq"), iDcto = ix("NumeroDcto"), iOrigem = ix("GPSOrigem"), iBase = ix("BASEGPS"),
            iValor = ix("GPSValor"), iNome = ix("NomeOutEmp"), iCod = ix("CodigoOutEmp");
  double totBase = 0, totValor = 0;
  c.CancelRange();
  // Sorted by company at level 2. At level 3 the establishment is put in front, as the range needs
  // it as the leading field.
  c.SetIndexFieldNames("CodigoOutEmp");
  if (_AQuebra == 3) {
    c.SetIndexFieldNames("CodigoEstab;CodigoOutEmp");
    const Variant estab = EstabelecimentoDoGrupo(ATotais(-2, 3));
    c.SetRange({estab}, {estab});
  }
  c.First();
  // Set to zero before the early return below, so a group without payments keeps no old value. It
  // also lets a second call for the same group start afresh, as the loop adds to it.
  ATotais(5052, _AQuebra) = 0.0;
  FCalcINSSReceita = std::make_unique<Krolcalculoinssreceita::TkrolOCalculoINSSReceita>();
  auto dinheiro = [&](double x) { return rtl::FormatFloat("#,##0.00", x / DivisorMoeda); };
  if (c.IsEmpty()) return;
  if (_AResumo != tpTotalizar) {
    RepParam("R0", _AResumo == tpResumo ? "Resumo Pagamento a Outras Empresas" : "Pagamentos a Outras Empresas");
    Imprimir(*this, 14);
    const bool a = _AResumo == tpAnalitico;
    RepParam("R1", a ? "Seq" : "");
    RepParam("R2", a ? "N° Docto" : "");
    RepParam("R3", "Base Cálculo INSS");
    RepParam("R4", "Valor GPS");
    RepParam("R5", a ? "Origem GPS" : "");
    RepParam("R6", a ? "Outra Empresa" : "");
    Imprimir(*this, 17);
  }
  for (; !c.Eof(); c.Next()) {
    const int origem = c.Fields(iOrigem).AsInteger();
    // These origins are left out altogether: they are neither listed nor counted in the totals or
    // in item 52.
    if (origem == 1 || origem == 3) continue;
    const int porte = Krolsfuncoes_u::PegarPorteEmp(_ACodigoEmpresa, _ACompet);
    // The factor is a percentage: 100 takes the whole amount, size 9 takes none of it, and size 10
    // takes what the calculator gives.
    double fator = 100;
    if (porte == 9) {
      fator = 0;
    } else if (porte == 10) {
      auto& calc = *FCalcINSSReceita;
      calc.SetCodigoEmpresa(_ACodigoEmpresa);
      calc.SetCompet(_ACompet);
      calc.SetCompetOpcao(Krolsfuncoes_u::PegarDataOpcaoEmpresa(_ACodigoEmpresa, _ACompet));
      calc.SetPorteEmpresa(10);
      calc.SetCodigoPessoa(c.Fields(iCod).AsInteger());
      calc.Configurar();
      fator = calc.Fator;
    }
    const double base = Num(c.Fields(iBase)), valor = Num(c.Fields(iValor));
    RepParam("R1", c.Fields(iSeq).AsString());
    RepParam("R2", c.Fields(iDcto).AsString());
    RepParam("R3", dinheiro(base));
    RepParam("R4", dinheiro(valor));
    RepParam("R6", c.Fields(iCod).AsString() + "-" + c.Fields(iNome).AsString());
    RepParam("R5", RotuloOrigemOutraEmpresa(origem));
    if (_AResumo == tpAnalitico) Imprimir(*this, 17);
    totBase += base;
    totValor += valor;
    // Origin 2 counts whole whatever the factor. An amount of 300 with a factor of 50 adds 150 for
    // another origin but 300 for origin 2, so item 52 may differ from the total printed below.
    ATotais(5052, _AQuebra) = ATotais(5052, _AQuebra).AsFloat() + (origem == 2 ? valor : valor * fator / 100);
  }
  if (_AResumo == tpResumo) {
    // The sequence, document and origin of the last payment are cleared so that they do not appear
    // on the total line.
    RepParam("R1", "");
    RepParam("R2", "");
    RepParam("R5", "");
    RepParam("R3", dinheiro(totBase));
    RepParam("R4", dinheiro(totValor));
    RepParam("R6", "Total");
    Imprimir(*this, 17);
  }
  // The blank line closes the block only where something was printed; a group without rows has
  // already left above.
  if (_AResumo != tpTotalizar) ImprimirLinhaBranco();
}

}  // namespace krolORCalculoEvento
