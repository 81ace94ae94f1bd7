/*
 * Walks the host's main dataset of GPS guides, sorted by company, employee and date, prints a
 * detail line per guide, and closes each employee with an optional one-third line, the totals and
 * a page break. For each guide ImprimirInterno positions two parameterised cursors, the month's
 * remuneration and the 13th salary, and looks the one third up in a result loaded once per run.
 * Values reach the layout through RepParam, so they have to be set before the RepPrintSection that
 * shows them. DoParamChange works apart from printing: it ties the panel's rate field to the base
 * year.
 */
#include "krolORDeclaracaoRendEmprDomest.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "db/Kutilinclusao.h"
#include "payroll/Kutil.h"
#include "report/Kfracontrole.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORDeclaracaoRendEmprDomest {

namespace {

constexpr int kEventoRemuneracao = 5015;
constexpr int kEventoAvos13 = 5043;
// A guide with this TipoGPS gets the 13th salary's label, remuneration and base; other values are
// treated as a monthly guide.
constexpr int kTipoGPS13 = 6;

const char* const kMascaraLinha = "#,##0.00";
const char* const kMascaraTotal = "###,##0.00";

// The condition in periodo is spliced in as SQL text, so the caller has to bind the markers it
// brings as well as the company and the contract. It is used with a month range for the guides and
// with a single competence for the vacation payment.
std::string SqlRemuneracao(const std::string& periodo) {
  return "Select P.COMPET, C.VALOREVENTO from PERIODOCALCULO P join CALCULOEVENTO C on C.CODIGOPERCALCULO = "
         "P.CODIGOPERCALCULO and C.CODIGOEMPRESA = P.CODIGOEMPRESA where P.CODIGOEMPRESA = :pCodigoEmpresa and "
         "C.CodigoFuncContr = :pCodigoFuncContr and " +
         periodo + " and P.CODIGOTIPOCALC = 1 and C.CODIGOEVENTO = " +
         Kutil::ValorParaSQL(rtl::Variant(kEventoRemuneracao)) + " order by P.COMPET ";
}

// The first row's value, 0 when there is none.
double Primeiro(Db::TkClientDataSet& ds, const char* campo) {
  // A refreshed cursor is read again for each guide, so it is rewound before the end test.
  ds.First();
  return ds.Eof() ? 0.0 : ds.FieldByName(campo).AsFloat();
}

std::string Valor(double v, const char* mascara) { return rtl::FormatFloat(mascara, v); }

}  // namespace

// The limit is exclusive: 30/09/2015 gives 12 and 01/10/2015 already gives the rate passed in.
double TkrolORDeclaracaoRendEmprDomest::Aliquota(rtl::TDateTime data, double aliquota) {
  return data < rtl::EncodeDate(2015, 10, 1) ? 12.0 : aliquota;
}

void TkrolORDeclaracaoRendEmprDomest::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) {
  auto& p = GetParams();
  // A definition without the rate parameter ends here, before a control is looked up, so the
  // handler does nothing for it.
  if (p.ParamUnCheck("pAliquota") == nullptr) return;
  auto texto = [&p](const char* nome) {
    auto* c = p.EdFindFieldControl(nome);
    return c != nullptr ? c->GetAsString() : std::string();
  };
  // An empty or unreadable date becomes date 0, which lies before 2015 and so takes the branch
  // that clears and locks the rate.
  const int ano = rtl::YearOf(rtl::StrToDateDef(rtl::Trim(texto("pAnoBase")), 0));
  if (ano < 2015) {
    if (auto* c = p.EdFindFieldControl("pAliquota")) c->Clear();
    p.EdEnabledField("pAliquota", false);
    p.EdRequiredField("pAliquota", false);
    return;
  }
  p.EdEnabledField("pAliquota", true);
  p.EdRequiredField("pAliquota", true);
  // An empty rate reads as 0 and passes; only the Required flag set above asks for a value. 99.99
  // passes and 100 throws, with the exception tied to the rate parameter.
  if (rtl::StrToFloatDef(rtl::Trim(texto("pAliquota")), 0) >= 100)
    throw Kpqclass::EkParam(&p.Param("pAliquota"), "Valor Maximo 99.99");
}

void TkrolORDeclaracaoRendEmprDomest::ImprimirInterno() {
  auto& p = GetParams();
  // The panel's control wins; the stored parameter value is used when there is no control of that
  // name.
  auto painel = [&p](const char* nome) {
    auto* c = p.EdFindFieldControl(nome);
    return c != nullptr ? rtl::Trim(c->GetAsString()) : rtl::Trim(p.GetValues(nome));
  };
  FpAnoBase = rtl::StrToDateDef(painel("pAnoBase"), 0);
  // Without the parameter the rate is 12, which makes Aliquota return 12 for every date. An
  // emptied parameter gives 0, which has no effect on dates before October 2015 because Aliquota
  // ignores it there.
  FpAliquota = p.ParamUnCheck("pAliquota") == nullptr ? 12.0 : rtl::StrToFloatDef(painel("pAliquota"), 0);

  std::string filtros;
  if (!rtl::Trim(RepParam("pCodigoEmpresa")).empty())
    filtros += Kutilinclusao::FilterInterval("CE.CodigoEmpresa", RepParam("pCodigoEmpresa"), 1, true);
  // Both filters are appended straight after a where condition and name the alias CE, so they have
  // to bring their own leading "and" and the query has to keep that alias.
  const std::string filtroContrato =
      Kutilinclusao::FilterInterval("CE.CodigoFuncContr", RepParam("pCodigoFuncContr"), 1, true);

  const std::string sqlMes = SqlRemuneracao("P.COMPET between :pDataIni and :pDataFim");
  // Joins the event table twice for the same calculation and contract: CE brings the amount and CS
  // the count of twelfths in ReferEvento. If either event is missing there is no row, and the 13th
  // salary's value becomes 0.
  const std::string sqlSalario13 =
      "Select P.COMPET, CE.VALOREVENTO, CS.ReferEvento from PERIODOCALCULO P join CALCULOEVENTO CE on "
      "CE.CODIGOPERCALCULO = P.CODIGOPERCALCULO and CE.CODIGOEMPRESA = P.CODIGOEMPRESA join CalculoEvento CS on "
      "CS.CodigoEmpresa = CE.CodigoEmpresa and CS.CodigoPerCalculo = CE.CodigoPerCalculo and CS.CodigoFuncContr = "
      "CE.CodigoFuncContr and CS.CodigoEvento = " +
      Kutil::ValorParaSQL(rtl::Variant(kEventoAvos13)) +
      " where P.CODIGOEMPRESA = :pCodigoEmpresa and CE.CodigoFuncContr = :pCodigoFuncContr and P.COMPET between "
      ":pDataIni and :pDataFim and P.CODIGOTIPOCALC in (21,23) and CE.CODIGOEVENTO = " +
      Kutil::ValorParaSQL(rtl::Variant(kEventoRemuneracao)) + " order by P.COMPET ";
  // Carries no date condition: the month is picked later by key. The rate and remuneration are not
  // involved here, only the event's structure code.
  const std::string sqlTerco =
      "Select CE.CodigoEmpresa, CE.CodigoFuncContr, PC.Compet, CE.ValorEvento, PC.CodigoTipoCalc, "
      "PC.DataInicialFolha, PC.DataFinalFolha from CalculoEvento CE join Evento E on CE.CodigoEvento = "
      "E.CodigoEvento join PeriodoCalculo PC on CE.CodigoPerCalculo = PC.CodigoPerCalculo and CE.CodigoEmpresa = "
      "PC.CodigoEmpresa where E.CodigoEstrut = '03.01.50.01'" +
      filtros + "\n" + filtroContrato + " order by 1, 2, 3 ";

  auto& ds = *DataSetPrincipal();
  // With no guides nothing is queried or printed, not even a heading.
  if (ds.IsEmpty()) return;

  Kutildb::TDataSetPtr terco, mes, empregador;
  // Releases the cursors on every way out, an exception included. It is declared after the three
  // pointers it refers to, so it is destroyed before them. FCurSalario13 is a member and would
  // otherwise stay open after the run.
  struct TLibera {
    TkrolORDeclaracaoRendEmprDomest& r;
    Kutildb::TDataSetPtr &a, &b, &c;
    ~TLibera() {
      Kutildb::DestruirSQL(a);
      Kutildb::DestruirSQL(b);
      Kutildb::DestruirSQL(c);
      Kutildb::DestruirSQL(r.FCurSalario13);
    }
  } libera{*this, terco, mes, empregador};

  terco = Kutildb::ExecuteQueryView(sqlTerco);
  // FindKey below passes its values in this order: company, contract, month.
  terco->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr;Compet");

  const rtl::TDateTime anoBase = rtl::StrToDateDef(RepParam("pAnoBase"), 0);
  const int ordem = rtl::StrToIntDef(RepParam("oStep_1"), 1);
  const int utilizar = rtl::StrToIntDef(RepParam("pUtilizar"), 1);
  RepParam("R1", utilizar == 1 ? "Mês (Competência GPS)" : "Mês (Vencimento GPS)");
  RepParam("pAno", std::to_string(rtl::YearOf(anoBase)));

  // The end-of-employee test compares neighbouring rows, so company and employee have to come
  // before the date. The date is the one shown on the line: the competence or the due date.
  const std::string indice = std::string("CodigoEmpresa;") + (ordem == 0 ? "CodigoFuncContr" : "NomeFunc") +
                             (utilizar == 1 ? ";DataLctoCtr" : ";DataVencimento");
  if (!rtl::SameText(ds.GetIndexFieldNames(), indice)) ds.SetIndexFieldNames(indice);
  const int total = ds.RecordCount();

  auto& fEmpresa = ds.FieldByName("CodigoEmpresa");
  auto& fEstab = ds.FieldByName("CodigoEstab");
  auto& fContrato = ds.FieldByName("CodigoFuncContr");
  auto& fLcto = ds.FieldByName("DataLctoCTR");
  auto& fVencimento = ds.FieldByName("DataVencimento");
  auto& fBase = ds.FieldByName("ValorSalContrib");
  auto& fMunic = ds.FieldByName("NomeMunic");
  auto& fUF = ds.FieldByName("SiglaEstado");
  auto& fTipoGPS = ds.FieldByName("TipoGPS");

  double somaRemuneracao = 0, somaBase = 0, somaINSS = 0, somaDiferenca = 0, somaTercoINSS = 0, somaTerco = 0;
  int empresaAnterior = 0, contratoAnterior = 0, feitos = 0;
  std::pair<int, int> estabEmpregador;  // the company and establishment the employer cursor holds
  bool primeira = true;

  ds.First();
  while (!ds.Eof()) {
    const int empresa = fEmpresa.AsInteger(), contrato = fContrato.AsInteger(), estab = fEstab.AsInteger();
    const Kutildb::TValoresNomeados chaveEmpregador{{"pCodigoEmpresa", rtl::Variant(empresa)},
                                                    {"pCodigoEstab", rtl::Variant(estab)}};
    // The employer changes with the establishment, not with every month's
    // guide: it is read again only when the establishment changes.
    if (empregador && std::pair(empresa, estab) != estabEmpregador)
      Kutildb::RefreshSQL(empregador, chaveEmpregador);
    else if (!empregador)
      empregador = Kutildb::ExecutarSQL(
          " select F.NOMEESTAB ,F.INSCRFEDERAL ,F.TIPOINSCR ,S.INSCRFEDERAL INSCRSOCIO from ESTAB F "
          "left join CFGEMPRESAGEM CEG on CEG.CODIGOEMPRESA = F.CODIGOEMPRESA "
          "left join SOCIO S on S.CODIGOEMPRESA = CEG.CODIGOEMPRESA and S.CODIGOSOCIO = CEG.SOCIORESPCNPJ "
          "where F.CODIGOEMPRESA = :pCodigoEmpresa and F.CODIGOESTAB = :pCodigoEstab ",
          chaveEmpregador);
    estabEmpregador = {empresa, estab};
    empregador->First();
    const int tipoInscr = empregador->FieldByName("TipoInscr").AsInteger();
    RepParam("pNomeEmpresa", empregador->FieldByName("NomeEstab").AsString());
    // Inscription types 1 and 2 print the establishment's own number; for the others the
    // responsible partner's number stands in.
    RepParam("pInscFed", empregador->FieldByName(tipoInscr == 1 || tipoInscr == 2 ? "InscrFederal" : "InscrSocio")
                             .AsString());
    RepParam("pLocalMunicipio", fMunic.AsString());
    RepParam("pLocalUF", fUF.AsString());

    const rtl::TDateTime lcto = fLcto.AsDateTime();
    // The month comes from the competence date even when the lines are shown by due date, so the
    // remuneration stays that of the month worked.
    const Kutildb::TValoresNomeados chaveMes{{"pCodigoEmpresa", rtl::Variant(empresa)},
                                             {"pCodigoFuncContr", rtl::Variant(contrato)},
                                             {"pDataIni", rtl::Variant(rtl::StartOfTheMonth(lcto))},
                                             {"pDataFim", rtl::Variant(rtl::EndOfTheMonth(lcto))}};
    // Both cursors are opened together on the first guide, so testing one is enough to know that
    // both can be refreshed.
    if (mes) {
      Kutildb::RefreshSQL(mes, chaveMes);
      Kutildb::RefreshSQL(FCurSalario13, chaveMes);
    } else {
      mes = Kutildb::ExecutarSQL(sqlMes, chaveMes);
      FCurSalario13 = Kutildb::ExecutarSQL(sqlSalario13, chaveMes);
    }
    const double remuneracaoMes = Primeiro(*mes, "VALOREVENTO");

    // The flag forces the heading on the first row, whatever its codes; the previous codes start
    // at 0 and prove nothing yet.
    if (primeira || empresa != empresaAnterior || contrato != contratoAnterior) RepPrintSection(8);
    primeira = false;

    const bool decimo = fTipoGPS.AsInteger() == kTipoGPS13;
    const rtl::TDateTime data = utilizar == 1 ? lcto : fVencimento.AsDateTime();
    const double aliquota = Aliquota(data, FpAliquota);
    RepParam("R10", decimo ? "13º Sal/" + rtl::FormatDateTime("yyyy", data) : rtl::FormatDateTime("mm/yyyy", data));

    // By due date the one third belongs to the month before: a guide due 15/10/2015 looks up
    // 01/09/2015. The key is an exact match on the first day of the month.
    const rtl::TDateTime mesTerco =
        rtl::StartOfTheMonth(utilizar == 1 ? lcto : rtl::IncMonth(fVencimento.AsDateTime(), -1));
    const double t = terco->FindKey({rtl::Variant(empresa), rtl::Variant(contrato), rtl::Variant(mesTerco)})
                         ? Kutil::RoundValor(terco->FieldByName("ValorEvento").AsFloat(), 2)
                         : 0.0;

    FCurSalario13->First();
    // The twelfths earned: 1200.00 with 6 in ReferEvento gives 1200 / 12 x 6 = 600.00. It is
    // worked out for every guide but used only on 13th salary lines.
    FAValorAvo13 = FCurSalario13->Eof() ? 0.0
                                        : Kutil::Dividir(FCurSalario13->FieldByName("VALOREVENTO").AsFloat(), 12) *
                                              FCurSalario13->FieldByName("ReferEvento").AsFloat();
    // Rounding before the comparison keeps floating-point noise from turning a difference of 0.03
    // into something just below it.
    if (Kutil::RoundValor(std::fabs(FAValorAvo13 - fBase.AsFloat()), 2) < 0.03) FAValorAvo13 = fBase.AsFloat();

    const double remuneracao = decimo ? FAValorAvo13 : remuneracaoMes;
    somaRemuneracao += remuneracao;
    RepParam("R12", Valor(remuneracao, kMascaraLinha));
    // A monthly base gives up the one third, which gets its own line at the end: 1000.00 with a
    // third of 100.00 prints 900.00. Without the subtraction the total would count it twice.
    const double base = decimo ? fBase.AsFloat() : fBase.AsFloat() - t;
    somaBase += base;
    RepParam("R11", Valor(base, kMascaraLinha));
    const double inss = Kutil::RoundValor(base * (aliquota / 100), 2);
    somaINSS += inss;
    RepParam("R13", Valor(inss, kMascaraLinha));
    // On a monthly line this is the collected INSS above the rate on the remuneration: 120.00 on a
    // base of 1000.00 against 12 % of 500.00 leaves 60.00. A negative result prints 0 and does not
    // reduce the total.
    const double d = inss - (aliquota / 100) * remuneracaoMes;
    double diferenca = 0.0;
    if (d > 0) diferenca = decimo ? std::max(0.0, inss - FAValorAvo13 * aliquota / 100) : d;
    somaDiferenca += diferenca;
    RepParam("R14", Valor(diferenca, kMascaraLinha));
    // Only monthly lines had the third taken out of their base, so only they feed the closing
    // line. Its INSS is rounded month by month at each line's own rate.
    if (!decimo) {
      somaTercoINSS += Kutil::RoundValor(t * aliquota / 100, 2);
      somaTerco += t;
    }
    RepPrintSection(9);
    RepShowProgress(++feitos, total);

    // The field references follow the cursor, so the codes are kept before Next moves it; the
    // closing queries below need them too.
    empresaAnterior = empresa;
    contratoAnterior = contrato;
    ds.Next();
    if (!ds.Eof() && fEmpresa.AsInteger() == empresaAnterior && fContrato.AsInteger() == contratoAnterior) continue;

    // The employee ends: the one-third line and the totals.
    if (somaTercoINSS > 0) {
      // Min without grouping returns one row even when no vacation was paid in the base year; the
      // date is then null.
      auto ferias = Kutildb::ExecutarSQL(
          "Select Min(RF.DataPgto) DataPgto from PeriodoAquis PA join ReciboFerias RF on RF.CodigoEmpresa = "
          "PA.CodigoEmpresa and RF.CodigoFuncContr = PA.CodigoFuncContr and RF.DataInicial = PA.DataInicial where "
          "PA.CodigoEmpresa = :pCodigoEmpresa and PA.CodigoFuncContr = :pCodigoFuncContr and extract(year from "
          "RF.DataPgto) = " +
              Kutil::ValorParaSQL(rtl::Variant(rtl::YearOf(anoBase))),
          Kutildb::TValoresNomeados{{"pCodigoEmpresa", rtl::Variant(empresaAnterior)},
                                    {"pCodigoFuncContr", rtl::Variant(contratoAnterior)}});
      const auto& fPgto = ferias->FieldByName("DataPgto");
      // A payment on 29/02/2024 gives 01/02/2024. A null date becomes day 0, for which no
      // remuneration is expected, so r falls to 0.
      const rtl::TDateTime v = rtl::StartOfTheMonth(fPgto.IsNull() ? rtl::TDateTime(0) : fPgto.AsDateTime());
      auto remFerias = Kutildb::ExecutarSQL(SqlRemuneracao("P.COMPET = :pCompet"),
                                            Kutildb::TValoresNomeados{{"pCodigoEmpresa", rtl::Variant(empresaAnterior)},
                                                                      {"pCodigoFuncContr", rtl::Variant(contratoAnterior)},
                                                                      {"pCompet", rtl::Variant(v)}});
      const double r = Primeiro(*remFerias, "VALOREVENTO");
      // The closing line reuses the parameters and section of the guide lines, and its values join
      // the same sums before the totals are printed.
      RepParam("R10", "1/3 Ferias");
      RepParam("R12", Valor(r, kMascaraLinha));
      somaRemuneracao += r;
      RepParam("R11", Valor(somaTerco, kMascaraLinha));
      somaBase += somaTerco;
      RepParam("R13", Valor(somaTercoINSS, kMascaraLinha));
      somaINSS += somaTercoINSS;
      // Compares the INSS collected on the third with the INSS due on a third of the payment
      // month's remuneration, at that month's rate: 48.00 collected against 1500 / 3 at 8 % =
      // 40.00 leaves 8.00.
      const double dt = somaTercoINSS - Kutil::RoundValor((r / 3) * (Aliquota(v, FpAliquota) / 100), 2);
      const double difTerco = dt > 0 ? dt : 0.0;
      somaDiferenca += difTerco;
      RepParam("R14", Valor(difTerco, kMascaraLinha));
      RepPrintSection(9);
    }
    // The numbering crosses over from the lines: T11 totals R12, the remuneration, and T12 totals
    // R11, the base.
    RepParam("T11", Valor(somaRemuneracao, kMascaraTotal));
    RepParam("T12", Valor(somaBase, kMascaraTotal));
    RepParam("T13", Valor(somaINSS, kMascaraTotal));
    RepParam("T14", Valor(somaDiferenca > 0 ? somaDiferenca : 0.0, kMascaraTotal));
    // The sums belong to one employee; left standing, they would carry over into the next one's
    // totals.
    somaRemuneracao = somaBase = somaINSS = somaDiferenca = somaTercoINSS = somaTerco = 0;
    RepPrintSection(12);
    RepPrintSection(10);
    RepPrintSection(11);
    RepEndOfPage(true);
  }
}

}  // namespace krolORDeclaracaoRendEmprDomest
