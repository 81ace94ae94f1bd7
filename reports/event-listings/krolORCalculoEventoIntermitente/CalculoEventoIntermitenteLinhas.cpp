// The lines of the intermittent-work listing: the employee header and the
// call-up data, the event lists two per line with their totals, the
// employer contribution of a call-up, and the closing block with the
// company's events and the summary.
#include <cmath>

#include "krolORCalculoEventoIntermitente.h"
#include "payroll/Krolcalculoinssreceita.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORCalculoEventoIntermitente {

using rtl::Variant;

namespace {

constexpr const char* kValor = "#,##0.00";
std::string Valor(double v) { return rtl::FormatFloat(kValor, v); }

// A missing field or a null column counts as zero, so the sums and rates below can read optional
// columns without a test of their own.
double Num(Db::TField* f) { return f && !f->IsNull() ? f->AsFloat() : 0.0; }

// The rates of one call-up: the company's GPS row in force on the payment
// date, the latest exposure row up to it and the special-retirement
// surcharges of the last competence before it. Each lives for one
// computation.
struct TAliquotas {
  // The numbers are percentages, save AcrescFAP, which AliquotaRatFap uses as a plain factor. They
  // start at zero, so a query that finds no row leaves its rates at zero and their terms add
  // nothing to the charge.
  double EntFinanc = 0, ParteSAT = 0, ParteTerc = 0, DirAuton = 0, IsencaoFilant = 0, AcrescFAP = 0;
  std::string AgenteNocivo;
  double Perc15 = 0, Perc20 = 0, Perc25 = 0;

  // Building one runs three queries. CalcularEncargoEmpresa builds one per call, so the listing
  // pays for them once for each call-up it prints.
  TAliquotas(const TDadosEncargo& d) {
    // The time of day is dropped because the queries compare this value with date columns; the
    // same day must give the same rows whatever the hour of payment.
    const Variant pgto(rtl::DateOf(d.DataPgto));
    auto gps = Kutildb::ExecutarSQL(
        "SELECT A.CODIGOEMPRESA, A.PERCPARTEEMP, A.PERCENTFINANC, A.PERCPARTESAT, A.PERCPARTETERC, "
        "A.PERCDIRAUTON, A.PERCISENCAOFILANT, A.PERCACRESCFAP, A.PERCRATCOMPROC, A.PERCFAPCOMPROC, "
        "A.PERCTERCOMPROC FROM GPS A WHERE A.CODIGOEMPRESA = :PCODIGOEMPRESA AND A.CODIGOTABGPS = 1 AND "
        "A.DATAINICIAL = (SELECT MAX(B.DATAINICIAL) FROM GPS B WHERE B.CODIGOEMPRESA = A.CODIGOEMPRESA AND "
        "B.CODIGOTABGPS = 1 AND B.DATAINICIAL <= :PDATA) ORDER BY 1 ",
        Kutildb::TValoresNomeados{{"PCODIGOEMPRESA", d.CodigoEmpresa}, {"PDATA", pgto}}, true, false, -1, {},
        nullptr, true);
    // The exposure row that counts is the latest one up to the payment date.
    auto adicional = Kutildb::ExecutarSQL(
        "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, AGENTENOCIVO, PERCINSALUB, PERCPERICUL, "
        "PERCINNATURA, PERCTRANSF, PERCESPEC, JAEXPOSTO FROM FUNCADICIONAL WHERE CODIGOEMPRESA = "
        ":PCODIGOEMPRESA AND CODIGOFUNCCONTR = :PCODIGOFUNCCONTR AND DATAINICIAL <= :PDATA ORDER BY "
        "DATAINICIAL DESC ",
        Kutildb::TValoresNomeados{
            {"PCODIGOEMPRESA", d.CodigoEmpresa}, {"PCODIGOFUNCCONTR", d.CodigoFuncContr}, {"PDATA", pgto}},
        true, false, -1, {}, nullptr, true);
    // The comparison is strict, unlike the two above. With rows for 01/02 and 01/03, a payment on
    // 01/03 takes the row of 01/02, and one on 02/03 takes that of 01/03.
    auto acrescimo = Kutildb::ExecutarSQL(
        "SELECT COMPET, PERC15ANOS, PERC20ANOS, PERC25ANOS, PERC15ANOSCOOP, PERC20ANOSCOOP, PERC25ANOSCOOP, "
        "PERC15ANOSTOM, PERC20ANOSTOM, PERC25ANOSTOM FROM ACRESCIMOSAT WHERE COMPET = (SELECT MAX(COMPET) FROM "
        "ACRESCIMOSAT WHERE COMPET < :PDATA) ORDER BY 1 ",
        Kutildb::TValoresNomeados{{"PDATA", pgto}}, true, false, -1, {}, nullptr, true);
    if (!gps->IsEmpty()) {
      auto& m = gps->PegarMapeamento<TMapGPS>();
      EntFinanc = Num(m.PERCENTFINANC);
      ParteSAT = Num(m.PERCPARTESAT);
      ParteTerc = Num(m.PERCPARTETERC);
      DirAuton = Num(m.PERCDIRAUTON);
      IsencaoFilant = Num(m.PERCISENCAOFILANT);
      AcrescFAP = Num(m.PERCACRESCFAP);
    }
    // The query is sorted by descending start date, so the row the data set opens on is the
    // latest. The code is trimmed because SomarAliquotasAdicionais compares it with two-character
    // texts, which a padded column would not match.
    if (!adicional->IsEmpty()) AgenteNocivo = rtl::Trim(adicional->PegarMapeamento<TMapFuncAdicional>().AGENTENOCIVO->AsString());
    if (!acrescimo->IsEmpty()) {
      auto& m = acrescimo->PegarMapeamento<TMapAcrescimoSAT>();
      Perc15 = Num(m.PERC15ANOS);
      Perc20 = Num(m.PERC20ANOS);
      Perc25 = Num(m.PERC25ANOS);
    }
  }

  // The work-accident rate: from 2010 on adjusted by the prevention factor.
  double AliquotaRatFap(rtl::TDateTime pgto) const {
    // With ParteSAT 2 and AcrescFAP 1.5, a payment on 31/12/2009 gives 2 and one on 01/01/2010
    // gives 3.
    return pgto.Val < rtl::EncodeDate(2010, 1, 1).Val ? ParteSAT : ParteSAT * AcrescFAP;
  }

  // Adds the rates that fall directly on the base, each term rounded to cents before it is summed,
  // so the total agrees with terms rounded one by one. Base 1000 with EntFinanc 2, an adjusted
  // accident rate of 4.5, ParteTerc 5.8 and no exposure gives 20 + 45 + 58 = 123; category "13"
  // keeps just the 20.
  double SomarAliquotasAdicionais(const TDadosEncargo& d, double base, int porte) const {
    auto termo = [base](double taxa) { return Kutil::RoundValor(base * taxa / 100, 2); };
    double soma = termo(EntFinanc);
    if (d.Categoria != "13") {
      soma += termo(AliquotaRatFap(d.DataPgto));
      soma += termo(ParteTerc);
    }
    // Company sizes 4 and 7 pay no special-retirement surcharge here, whatever the exposure code
    // says.
    if (porte != 4 && porte != 7) {
      // The exposure code picks one of the three surcharges; an empty code or another value gives
      // a rate of zero, so the term vanishes.
      const double taxa = AgenteNocivo == "15"   ? Perc15
                          : AgenteNocivo == "20" ? Perc20
                          : AgenteNocivo == "25" ? Perc25
                                                 : 0.0;
      soma += termo(taxa);
    }
    return soma;
  }
};

}  // namespace

// Charge of one call-up: two shares worked out by the INSS calculator, a from DirAuton and b from
// the option the company pays under, plus the direct rates of TAliquotas, all reduced by the
// exemption. ImprimirTotais passes the INSS base it has summed and a quantity of 1.
double CalcularEncargoEmpresa(const TDadosEncargo& d, double base, int quantidade) {
  const TAliquotas aliquotas(d);
  Krolcalculoinssreceita::TkrolOCalculoINSSReceita calc;
  calc.SetCodigoEmpresa(d.CodigoEmpresa);
  calc.SetCompet(d.Competencia);
  const int porte = Krolsfuncoes_u::PegarPorteEmp(d.CodigoEmpresa, d.Competencia);
  calc.SetPorteEmpresa(porte);
  calc.SetCompetOpcao(Krolsfuncoes_u::PegarDataOpcaoEmpresa(d.CodigoEmpresa, d.Competencia));
  calc.CodigoFuncContr = d.CodigoFuncContr;
  calc.DataDem = d.DataDem;
  calc.CodigoEstab = d.CodigoEstab;
  calc.SetCodigoEstab(d.CodigoEstab);
  calc.ClassifOrgan = d.ClassifOrgan;
  calc.OpcaoVigente = true;
  // The calculator takes its inputs through the assignments above, so they must stand before
  // Configurar, and the accumulated factor is asked for after it. A new input belongs above this
  // line.
  calc.Configurar();
  const double fator = calc.PegarFatorAcumulado();
  // This share and the next are cut to two places, while the direct rates are rounded: 100.33 at
  // 20 percent is 20.066, which gives 20.06 here and would give 20.07 there.
  double a = Kutil::TruncateValor(calc.CalcPorOpcaoEmpresa(base) * (aliquotas.DirAuton / 100), 2);
  double b = Kutil::TruncateValor(calc.CalcPorOpcaoEmpresaPropPorMes(quantidade, base, fator, d.DataAdm, d.DataDem,
                                                                     rtl::TkWordArray{}, true, false, false, 0),
                                  2);
  // The additional rates fall on the call-up's base once, whichever option
  // the company's share is paid under.
  const double adicionais = aliquotas.SomarAliquotasAdicionais(d, base, porte);
  // The exemption applies to the whole sum, not to one share: a sum of 1000 with IsencaoFilant 50
  // leaves 500, and 100 leaves nothing to pay.
  return (a + b + adicionais) * ((100 - aliquotas.IsencaoFilant) / 100);
}

// ---------------------------------------------------------------- events

void TkrolORCalculoEventoIntermitente::LimparColuna(int primeira) {
  // An event line holds two columns of five parameters, EV0 to EV4 on the left and EV5 to EV9 on
  // the right, so primeira is 0 or 5. Blanking a column is what the lists do when one side has run
  // out of rows before the other.
  for (int i = primeira; i < primeira + 5; ++i) RepParam("EV" + std::to_string(i), "");
}

// Adds a printed value to the total of its kind, in the employee's or the company's set. Kind 4 is
// summed for the company alone, where ImprimirTotais prints it as "Outros"; kinds 5, 6 and 7 add
// to no total.
void TkrolORCalculoEventoIntermitente::AcumularEvento(double valor, int tipo, bool empresa) {
  TTotalEventos& t = empresa ? FTotalEventosEmpresa : FTotalEventosFunc;
  if (tipo == 1) t.Proventos += valor;
  if (tipo == 2) t.Vantagens += valor;
  if (tipo == 3) t.Descontos += valor;
  if (tipo == 4 && empresa) t.Outros += valor;
}

namespace {
// Each base has its own structure code, so a row feeds one base at most, and a row with another
// code feeds none. The match is on the exact text, padding included.
void AcumularBase(TTotalEventos& t, const std::string& estrut, double base) {
  if (estrut == "98.03.01") t.BaseIRRF += base;
  if (estrut == "98.02.01") t.BaseINSS += base;
  if (estrut == "98.01.01") t.BaseFGTS += base;
  if (estrut == "98.03.03") t.BaseIRRF13 += base;
  if (estrut == "98.02.04") t.BaseINSS13 += base;
  if (estrut == "98.01.04") t.BaseFGTS13 += base;
}
}  // namespace

// One column of an event line from the row the mapping stands on; its value
// is summed by kind. A negative value prints as zero but is summed with its
// sign.
template <class TMap>
void TkrolORCalculoEventoIntermitente::PreencherColuna(TMap& m, int primeira, bool empresa) {
  // Turns a position within the column into the parameter name: position 3 is EV3 on the left and
  // EV8 on the right.
  auto ev = [primeira](int i) { return "EV" + std::to_string(primeira + i); };
  const int codigo = m.CodigoEvento->AsInteger();
  const double refer = Num(m.ReferEvento);
  const double valor = Num(m.ValorEvento);
  RepParam(ev(0), m.CodigoEvento->AsString());
  RepParam(ev(1), m.TipoEvento->AsString());
  RepParam(ev(2), m.DescrEvento->AsString());
  std::string referencia;
  // The branch is chosen at compile time by whether the mapping has a CodigoFuncContr member.
  // Employee rows format the reference for that contract and print zero when there is none.
  // Company rows are grouped over contracts, so they pass contract 0, and they leave the reference
  // blank unless the event's Ref column reads 1.
  if constexpr (requires { m.CodigoFuncContr; })
    referencia = refer > 0 ? MascEvento->GetReferEventEx(m.CodigoEmpresa->AsInteger(), m.CodigoFuncContr->AsInteger(),
                                                         codigo, refer, true)
                           : Valor(0);
  else if (refer > 0 && rtl::StrToIntDef(rtl::Trim(m.Ref->AsString()), 0) == 1)
    referencia = MascEvento->GetReferEventEx(m.CodigoEmpresa->AsInteger(), 0, codigo, refer, true);
  RepParam(ev(3), referencia);
  RepParam(ev(4), Valor(valor > 0 ? valor : 0));
  // Summing happens as part of printing, so a row must pass through here exactly once per list;
  // printing it twice would double its total.
  AcumularEvento(valor, m.TipoEvento->AsInteger(), empresa);
}

namespace {
// Narrows the data set to the rows whose leading index fields equal the key and goes to the first
// of them; the result tells whether there is one. The key values must follow the order of the
// index fields set in AbrirConsultas. The range stays in force until the caller cancels it.
bool Restringir(Db::TkClientDataSet& ds, const std::vector<Variant>& chave) {
  ds.CancelRange();
  ds.SetRange(chave, chave);
  ds.First();
  return !ds.IsEmpty();
}
}  // namespace

// The events of one call-up: provents and discounts side by side, or the
// list of all kinds split in two halves (left rows 1..k+1, right the rest,
// k being half the count rounded to even). The bases are summed from every
// row of the call-up, so they do not depend on the layout (the separate
// columns do not print the rows of kind 7 that carry them).
template <class TMap>
void TkrolORCalculoEventoIntermitente::ImprimirLista(Kutildb::TDataSetPtr& geral, Kutildb::TDataSetPtr& proventos,
                                                     Kutildb::TDataSetPtr& descontos, Kutildb::TDataSetPtr& clone,
                                                     const std::vector<Variant>& chave, bool empresa) {
  // This pass runs over the general list in both layouts, and it must come before ImprimirTotais,
  // which works out the employer charge from the INSS base summed here.
  if (Restringir(*geral, chave)) {
    TTotalEventos& t = empresa ? FTotalEventosEmpresa : FTotalEventosFunc;
    auto& m = geral->PegarMapeamento<TMap>();
    for (; !geral->Eof(); geral->Next()) AcumularBase(t, m.CodigoEstrut->AsString(), Num(m.BaseEvento));
  }
  geral->CancelRange();
  if (FParametro.SepararEventos) {
    // Both ranges are set before either result is tested. Joining the calls in one condition would
    // skip the second when the first finds rows, and the discounts would then be walked with
    // another range or none.
    const bool p = Restringir(*proventos, chave);
    const bool d = Restringir(*descontos, chave);
    if (p || d) {
      // The longer side sets the number of lines: three provents and one discount give three
      // lines, the last two with a blank right column.
      const int n = std::max(proventos->RecordCount(), descontos->RecordCount());
      auto& mp = proventos->PegarMapeamento<TMap>();
      auto& md = descontos->PegarMapeamento<TMap>();
      for (int i = 0; i < n; ++i) {
        if (proventos->Eof() || proventos->IsEmpty())
          LimparColuna(0);
        else
          PreencherColuna(mp, 0, empresa);
        if (descontos->Eof() || descontos->IsEmpty())
          LimparColuna(5);
        else
          PreencherColuna(md, 5, empresa);
        RepPrintSection(11);
        proventos->Next();
        descontos->Next();
      }
    }
    proventos->CancelRange();
    descontos->CancelRange();
    return;
  }
  // The pass over the bases left the cursor at the end and the range was cancelled, so the range
  // is set anew to start from the first row.
  if (!Restringir(*geral, chave)) {
    geral->CancelRange();
    return;
  }
  // Two cursors are needed over the same rows, one for each half. The clone gets its own index and
  // range, since it is moved independently of the original.
  clone = Kutildb::CloneCDS(*geral);
  clone->SetIndexFieldNames(geral->GetIndexFieldNames());
  Restringir(*clone, chave);
  const int n = geral->RecordCount();
  // Five rows give 2.5, hence k = 2: three lines, rows 1 to 3 on the left and 4 and 5 on the
  // right. Seven rows give 3.5, hence k = 4: five lines, with rows 6 and 7 on the right.
  const int k = static_cast<int>(std::nearbyint(n / 2.0));  // halves to the even one
  if (clone->RecordCount() >= k + 2)
    clone->SetRecNo(k + 2);
  else {
    // With too few rows for a right half the clone is moved past its last row, so the right column
    // prints blank. Three rows give k = 2 and no row 4, so all three stand on the left.
    clone->Last();
    clone->Next();
  }
  auto& mg = geral->PegarMapeamento<TMap>();
  auto& mc = clone->PegarMapeamento<TMap>();
  for (int i = 0; i < k + 1; ++i) {
    if (geral->Eof())
      LimparColuna(0);
    else
      PreencherColuna(mg, 0, empresa);
    if (clone->Eof())
      LimparColuna(5);
    else
      PreencherColuna(mc, 5, empresa);
    RepPrintSection(11);
    clone->Next();
    geral->Next();
  }
  // The range is lifted for the next call-up and the clone dropped, as a new one is made for each
  // list. If printing throws before this, LiberarRecursos releases the clone through its member.
  geral->CancelRange();
  Kutildb::DestruirSQL(clone);
}

// Prints the event lines and the totals of the row the walk stands on. The totals are cleared
// first because the same set serves every call-up; the key has four values, in the order of the
// employee lists' index.
void TkrolORCalculoEventoIntermitente::ImprimirEventosFuncionario() {
  FTotalEventosFunc.Limpar();
  ImprimirLista<TMapEventosIntermitente>(
      FCurEventosIntermitenteGeral, FCurEventosIntermitenteProventos, FCurEventosIntermitenteDescontos,
      FCloneEventosIntermitenteGeral,
      {Col("CodigoEmpresa").AsInteger(), Col("CodigoFuncContr").AsInteger(), Col("CodigoConvocacao").AsInteger(),
       Variant(FParametro.Competencia)},
      false);
  ImprimirTotais(0, FTotalEventosFunc);
}

// Prints the company's lines from rows already summed over contracts, hence a key without the
// contract. Unlike the employee version it does not print totals: ImprimirFechamento does that
// right after, from the sums left here.
void TkrolORCalculoEventoIntermitente::ImprimirEventosEmpresa() {
  FTotalEventosEmpresa.Limpar();
  ImprimirLista<TMapEventosIntermitenteEmpresa>(
      FCurEventosIntermitenteEmpresaGeral, FCurEventosIntermitenteEmpresaProventos,
      FCurEventosIntermitenteEmpresaDescontos, FCloneEventosIntermitenteEmpresaGeral,
      {Col("CodigoEmpresa").AsInteger(), Col("CodigoConvocacao").AsInteger(), Variant(FParametro.Competencia)},
      true);
}

void TkrolORCalculoEventoIntermitente::ImprimirTotais(int tipo, TTotalEventos& t) {
  // Everything is reset first, so EVT10 to EVT17, which get no value below, print as zero. EVT22
  // and EVT23 are a label and its value used by the company totals, so they are blank rather than
  // zero for an employee.
  for (int i = 0; i <= 23; ++i) RepParam("EVT" + std::to_string(i), Valor(0));
  RepParam("EVT22", "");
  RepParam("EVT23", "");
  if (tipo == 0) {
    // The charge is worked out for the employee block, where the walk's current row describes one
    // contract. An open contract has a null dismissal date, passed on as date zero.
    TDadosEncargo d;
    d.CodigoEmpresa = Col("CodigoEmpresa").AsInteger();
    d.CodigoFuncContr = Col("CodigoFuncContr").AsInteger();
    d.CodigoEstab = Col("CodigoEstab").AsInteger();
    d.ClassifOrgan = Col("ClassifOrgan").AsString();
    d.Categoria = Col("Categoria").AsString();
    d.DataPgto = Col("DataPgto").AsDateTime();
    d.DataAdm = Col("DataAdm").AsDateTime();
    d.DataDem = Col("DataDem").IsNull() ? rtl::TDateTime(0) : Col("DataDem").AsDateTime();
    d.Competencia = FParametro.Competencia;
    // On the call-up's INSS base, for its one competence.
    t.Emp = CalcularEncargoEmpresa(d, t.BaseINSS, 1);
  }
  // The position in this list is the parameter number, EVT0 to EVT9, so inserting a value in the
  // middle would shift those after it on the printed line.
  const double valores[] = {t.BaseIRRF, t.BaseINSS, t.Emp, t.BaseFGTS, t.BaseIRRF13, t.BaseINSS13, t.Emp13,
                            t.BaseFGTS13, t.Ferias, t.Lucro};
  for (int i = 0; i < 10; ++i) RepParam("EVT" + std::to_string(i), Valor(valores[i]));
  RepParam("EVT18", Valor(t.Proventos));
  RepParam("EVT19", Valor(t.Vantagens));
  RepParam("EVT20", Valor(t.Descontos));
  RepParam("EVT21", Valor(t.ObterRemuneracao()));
  if (tipo == 1) {
    RepParam("EVT22", "Outros");
    RepParam("EVT23", Valor(t.Outros));
  }
  RepPrintSection(12);
}

// ---------------------------------------------------------------- employee

void TkrolORCalculoEventoIntermitente::ImprimirCabecalhoFuncionario() {
  // These stand when the call-up has no event 5020 in the competence: the header is still printed,
  // but with zeros and no situation, and the employee adds nothing to the summary.
  RepParam("R0", "0,00");
  RepParam("R1", "00");
  RepParam("R2", "0,00");
  RepParam("R3", "00");
  RepParam("R4", "");
  // The key follows the index of FCurIntermitenteEvento, and finding it moves that data set to the
  // row, which is what FMapIntermitenteEvento then reads.
  if (FCurIntermitenteEvento->FindKey({Col("CodigoEmpresa").AsInteger(), Col("CodigoFuncContr").AsInteger(),
                                       Col("CodigoConvocacao").AsInteger(), Variant(FParametro.Competencia),
                                       5020})) {
    const auto& m = *FMapIntermitenteEvento;
    const double salario = Col("ValorSal").AsFloat();
    // Event 5020 carries counts rather than money here: its base is the number of dependants for
    // income tax, its reference the number for the family allowance. Two tax dependants at a
    // deduction of 100.00 each give 200.00 in R2.
    const double dependIR = Num(m.BaseEvento), dependSF = Num(m.ReferEvento);
    const double deducao = dependIR * Krolsfuncoes_u::GetDeducaoPorDependenteIRRF(Col("DataPgto").AsDateTime());
    RepParam("R0", Valor(salario));
    // The "#####" mask prints nothing for zero, hence the separate "00".
    RepParam("R1", dependIR > 0 ? rtl::FormatFloat("#####", dependIR) : "00");
    RepParam("R2", dependIR > 0 ? Valor(deducao) : "0,00");
    RepParam("R3", dependSF > 0 ? rtl::FormatFloat("#####", dependSF) : "00");
    RepParam("R4", SituacaoFuncionario());
    FAcumuladorFunc.Salario += salario;
    FAcumuladorFunc.DependenteSF += static_cast<int>(dependSF);
    FAcumuladorFunc.DependenteIR += dependIR;
    FAcumuladorFunc.DeducaoIRRF += deducao;
    FAcumuladorFunc.TotalFunc += 1;
  }
  RepPrintSection(9);
}

// The leave in force on the payment date (kinds 27 and 99 are no leave).
std::string TkrolORCalculoEventoIntermitente::SituacaoFuncionario() {
  // Company and contract are fixed, so the order comes down to the latest start date and, within
  // it, the highest Seq. A leave that ends on the payment date still counts, as does one with no
  // end date.
  FCurAfastamento = Kutildb::ExecutarSQL(
      "select a.CodigoEmpresa, a.CodigoFuncContr, a.DataAfast, a.Seq, a.DataTermino, a.CodigoSit, s.DescrSit, "
      "s.TipoSit from Afastamento a join Situacao s on a.CodigoSit = s.CodigoSit where a.CodigoEmpresa = "
      ":pCodigoEmpresa and a.CodigoFuncContr = :pCodigoFuncContr and a.DataAfast <= :pData and (a.DataTermino >= "
      ":pData or a.DataTermino is null) and s.TipoSit not in (27, 99) order by 1 desc, 2 desc, 3 desc, 4 desc",
      Kutildb::TValoresNomeados{{"pCodigoEmpresa", Col("CodigoEmpresa").AsInteger()},
                                {"pCodigoFuncContr", Col("CodigoFuncContr").AsInteger()},
                                {"pData", Variant(rtl::DateOf(Col("DataPgto").AsDateTime()))}},
      true, false, -1, {}, nullptr, true);
  FCurAfastamento->First();
  const std::string texto =
      FCurAfastamento->IsEmpty() ? std::string("Trabalhando") : FCurAfastamento->FieldByName("DESCRSIT").AsString();
  // The query is run for each employee header, so it is closed at once. Keeping it in a member
  // lets LiberarRecursos close it if reading it throws.
  Kutildb::DestruirSQL(FCurAfastamento);
  return texto;
}

// Prints the optional call-up data. It reuses R0 to R4 of the employee header, so it must run
// after that section has been printed. Without the option, or without a matching record, nothing
// is printed.
void TkrolORCalculoEventoIntermitente::ImprimirDadosConvocacao() {
  if (!FParametro.ListarDadosAdd) return;
  if (!FCurFuncContrIntermitente->FindKey({Col("CodigoEmpresa").AsInteger(), Col("CodigoFuncContr").AsInteger(),
                                           Col("CodigoConvocacao").AsInteger()}))
    return;
  const auto& m = *FMapFuncContrIntermitente;
  auto data = [](Db::TField* f) {
    return f->IsNull() ? std::string() : rtl::FormatDateTime("dd/mm/yyyy", f->AsDateTime());
  };
  // The time is appended when there is one; a null hour leaves the date alone.
  auto dataHora = [&data](Db::TField* d, Db::TField* h) {
    std::string s = data(d);
    if (!h->IsNull()) s += " " + Krolsfuncoes_u::FormatTime(h->AsInteger(), "0", "0");
    return s;
  };
  static const char* situacoes[] = {"Aceito", "Pendente", "Recusado", "Recusado Sem Resposta"};
  static const char* status[] = {"Novo", "Enviado", "Recebido", "Calculado Parcial", "Calculado", "Fechado"};
  // A null code counts as 0, and a code outside the list falls back to the first text, so the
  // array is not read beyond its ends.
  const int sit = m.Situacao->IsNull() ? 0 : m.Situacao->AsInteger();
  const int st = m.Status->IsNull() ? 0 : m.Status->AsInteger();
  RepParam("R0", dataHora(m.DataConvocacao, m.HoraConvocacao));
  RepParam("R1", dataHora(m.DataSituacao, m.HoraSituacao));
  RepParam("R2", data(m.DataPagamento));
  RepParam("R3", sit >= 0 && sit <= 3 ? situacoes[sit] : "Aceito");
  RepParam("R4", st >= 0 && st <= 5 ? status[st] : "Novo");
  RepPrintSection(10);
}

// ---------------------------------------------------------------- closing

void TkrolORCalculoEventoIntermitente::ImprimirFechamento() {
  // Runs once, after the walk. The events must be printed before the totals because printing them
  // is what fills FTotalEventosEmpresa.
  Rep()->SetCSLIsPageEnd(true);
  RepPrintSection(13);
  ImprimirEventosEmpresa();
  ImprimirTotais(1, FTotalEventosEmpresa);
  ImprimirResumoEmpresa();
}

void TkrolORCalculoEventoIntermitente::ImprimirResumoEmpresa() {
  // Clears the whole block first; EMPVT17 and EMPVT20 receive no value below and so print as zero.
  for (int i = 0; i <= 22; ++i) RepParam("EMPVT" + std::to_string(i), Valor(0));
  // The query groups by a category fixed to one value, so it returns one row or none. With none, v
  // gives zero without reading a field.
  FCurImpostoCalculo->First();
  const bool tem = !FCurImpostoCalculo->IsEmpty();
  const auto& m = *FMapImpostoCalculo;
  auto v = [tem](Db::TField* f) { return tem ? Num(f) : 0.0; };
  const double segurados = v(m.Segurados), parteEmpresa = v(m.ParteEmpresa), entFinanc = v(m.EntidadeFinanceira),
               ratFap = v(m.ParteRatAcresFat), diretor = v(m.Diretor), acresRat = v(m.AcresRat),
               terceiros = v(m.ParteTerceiros), deducao = v(m.Deducao), isencao = v(m.IsencaoFilantropica),
               acresFap = v(m.AcresFap), parteRat = v(m.ParteRat);
  const auto& a = FAcumuladorFunc;
  // The company's cost covers what its INSS sums cover: the provents and
  // other amounts of every call-up of the competence for the company and the
  // contracts selected, not only those of the call-up whose events the
  // closing block shows, nor of the call-ups selected.
  double proventos = 0, outros = 0;
  {
    // Condicao brings its own leading AND, so it can follow the fixed conditions directly.
    // Grouping by the kind gives two rows at most, one for kind 1 and one for kind 4.
    auto somas = Kutildb::ExecutarSQL(
        "SELECT E.TIPOEVENTONUM AS TIPOEVENTO, SUM(I.VALOREVENTO) AS VALOR FROM INTERMITENTEEVENTO I JOIN EVENTO E "
        "ON E.CODIGOEVENTO = I.CODIGOEVENTO WHERE I.CODIGOEVENTO < 5000 AND E.TIPOEVENTONUM IN (1, 4) AND "
        "I.CODIGOEMPRESA = :pCodigoEmpresa AND I.COMPET = :pCompet " +
            Condicao("I.CODIGOFUNCCONTR", FParametro.CodigoFuncContr) + " GROUP BY 1",
        Kutildb::TValoresNomeados{{"pCodigoEmpresa", Col("CodigoEmpresa").AsInteger()},
                                  {"pCompet", Variant(FParametro.Competencia)}},
        true, false, -1, {}, nullptr, true);
    for (somas->First(); !somas->Eof(); somas->Next()) {
      const int tipo = somas->FieldByName("TIPOEVENTO").AsInteger();
      (tipo == 1 ? proventos : outros) += Num(&somas->FieldByName("VALOR"));
    }
  }
  RepParam("EMPVT0", Valor(a.Salario));
  RepParam("EMPVT1", rtl::FormatFloat("####", a.TotalFunc));
  RepParam("EMPVT2", Valor(parteEmpresa + ratFap + terceiros + proventos + outros));
  RepParam("EMPVT3", rtl::FormatFloat("00", a.DependenteSF));
  RepParam("EMPVT4", Valor(a.DependenteIR));
  RepParam("EMPVT5", Valor(a.DeducaoIRRF));
  RepParam("EMPVT6", Valor(segurados));
  RepParam("EMPVT7", Valor(parteEmpresa));
  RepParam("EMPVT8", Valor(entFinanc));
  // The accident charge is printed with its two parts: 45,00 (30,00 + 15,00) for 30 of base rate
  // and 15 of prevention factor.
  RepParam("EMPVT9", Valor(ratFap) + " (" + Valor(parteRat) + " + " + Valor(acresFap) + ")");
  RepParam("EMPVT10", Valor(diretor));
  RepParam("EMPVT11", Valor(acresRat));
  RepParam("EMPVT12", Valor(terceiros));
  RepParam("EMPVT13",
           Valor(segurados + parteEmpresa + entFinanc + ratFap + diretor + acresRat + terceiros + deducao + isencao));
  RepParam("EMPVT14", Valor(deducao));
  RepParam("EMPVT15", Valor(isencao));
  RepParam("EMPVT16", Valor(proventos));
  RepParam("EMPVT18", Valor(parteEmpresa));
  RepParam("EMPVT19", Valor(diretor));
  RepParam("EMPVT21", Valor(terceiros));
  RepParam("EMPVT22", Valor(ratFap));
  RepPrintSection(14);
}

}  // namespace krolORCalculoEventoIntermitente
