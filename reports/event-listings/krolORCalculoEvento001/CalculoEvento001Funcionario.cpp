// One employee of the layout-001 listing: the situation count, the header
// with its page reservation, the event lines in two columns, the values the
// events give by structure code, the vacation events (into statements, not
// lines), the employee's totals and contribution line, and the sums carried
// into every open group.
#include <algorithm>

#include "krolORCalculoEvento001.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Krolsqlcalcularprovisaoferiasemdias.h"
#include "payroll/Kutil.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORCalculoEvento001 {

using rtl::Variant;

namespace {

// Turns one employee row into the printed block and into group sums. ProcessarFuncionario
// positions the events cursor, reserves page room, prints the header, runs ItemEvento once per
// event and hands over to TotaisFuncionario. The steps share ValoresFuncionario: events fill its
// numbered slots, the totals step prints them, adds them to rows 5000 and up of ChavesQuebra for
// each level from 3 to UltimoNivel, and zeroes them for the next employee. The order matters,
// because the deductions, the net values and the cost are right only once the last event has been
// read.
bool Em(const std::string& e, std::initializer_list<std::string_view> lista) {
  return Kutil::InStrArray(e, lista);
}

// Vacation events print no line: they go into the vacation statements.
bool EventoFerias(const std::string& e) {
  // A code matches either in full or by its first five characters, so 03.01.05 is caught through
  // 03.01. Taking substr from position 0 is valid even for a short or empty code.
  return Em(e, {"97.07.01", "97.07.02", "96.01.04", "96.07.01", "98.03.04", "97.02.02", "98.02.03",
                "98.03.02", "98.04.02", "98.05.02"}) ||
         Em(e.substr(0, 5), {"03.01", "03.02", "03.04"});
}

// The columns are wider than the totals: kinds 4 and 5 print among the earnings, but ItemEvento
// adds just kinds 1 and 2 to slot 0.
bool ColunaProventos(int tipo) { return tipo == 1 || tipo == 2 || tipo == 4 || tipo == 5; }
bool ColunaDescontos(int tipo) { return tipo == 3 || tipo == 6; }

// The four listed structure codes count even with a zero value. The result serves the page
// reservation and does not decide which lines print.
constexpr const char* kSqlContagem =
    "select count (CE.CODIGOEVENTO) evento from CALCULOEVENTO CE  join Evento E  on E.CodigoEvento = "
    "CE.CodigoEvento "
    "where CE.CODIGOEMPRESA = :pCodigoEmpresa and CE.CODIGOPERCALCULO = :pCodigoPerCalc and "
    "CE.CodigoFuncContr = "
    ":pCodigoFuncContr and CE.CODIGOEVENTO < :pEventoMaximo and ((CE.VALOREVENTO > 0)  or (E.CodigoEstrut in "
    "('07.01.01', '07.01.02', '07.02.01', '07.02.02'))) ";

// TotaisFuncionario reads the four sums by position, as fields 3 to 6, so the column order here
// must not change without changing that loop.
constexpr const char* kSqlProvisao13 =
    "select codigoempresa, CodigoFuncContr, compet, cast((SUM(ajuste)+SUM(mes)) as numeric(16,2)) "
    "Sum_Provisao_Mes_13, "
    "cast((SUM(ajusteinss)+SUM(mesinss)) as numeric(16,2)) Sum_INSS_13, cast((SUM(ajustefgts)+SUM(mesfgts)) "
    "as "
    "numeric(16,2)) Sum_FGTS_13, cast((SUM(ajustepis)+SUM(mespis)) as numeric(16,2)) Sum_PIS_13 from "
    "provisao13 "
    "where codigoempresa = :pCodigoempresa and CodigoFuncContr = :pCodigoFuncContr and compet = :pCompet "
    "group by "
    "codigoempresa, CodigoFuncContr, compet order by codigoempresa, CodigoFuncContr, compet";

// The three sums are read by position and go to T3, T4 and T5 in this order.
constexpr const char* kSqlINSSEmpresa =
    "select sum(BaseINSSEmp) BaseINSSEmp, sum(BaseINSS13Emp) BaseINSS13Emp, "
    "SUM(INSSParteEmp+INSSEntFinanc+INSSParteSAT+INSSParteTerc+INSSDirAuton) ValorINSS from ImpostoCalculo "
    "where "
    "CodigoEmpresa = :pCodigoEmpresa and CodigoPerCalculo = :pCodigoPerCalculo and CodigoFuncContr = "
    ":pCodigoFuncContr and ComProcesso = '1' order by 1";

// AcresFAP is inside sumicINSSParteSat and also returned on its own. Slot 25 therefore already
// contains slot 50, and adding both would count it twice.
constexpr const char* kSqlContribuicao =
    "select tc.TipoContr tcTipoContr, cast(sum(ic.ValorINSS + ic.ValorINSS13) as numeric(16,2)) "
    "sumValorSegurado, "
    "cast(sum(ic.INSSParteEmp) as numeric(16,2)) sumicINSSParteEmp, cast(sum(ic.INSSEntFinanc) as "
    "numeric(16,2)) "
    "sumicINSSEntFinanc, cast(sum(ic.INSSParteSat + ic.AcresFAP) as numeric(16,2)) sumicINSSParteSat, "
    "cast(sum(ic.INSSDirAuton) as numeric(16,2)) sumicINSSDirAuton, cast(sum(ic.AcresSAT) as numeric(16,2)) "
    "sumicAcresSAT, cast(sum(ic.INSSParteTerc) as numeric(16,2)) sumINSSParteTerc, cast(sum(ic.SalFamilia + "
    "ic.Deducao) as numeric(16,2)) sumValorDeducao, cast(sum(ic.BaseINSSEmp + ic.BaseINSS13Emp) as "
    "numeric(16,2)) "
    "sumBaseINSS_INSS13, cast(sum(ic.IsencaoFilantropica) as numeric(16,2)) sumIsencaoFilantropica, "
    "cast(sum(ic.AcresFAP) as numeric(16,2)) sumicINSSAcresFAP from ImpostoCalculo ic join FuncContrato f on "
    "ic.CodigoEmpresa = f.CodigoEmpresa and ic.CodigoFuncContr = f.CodigoFuncContr join TipoContrato tc on "
    "f.CodigoTipoContr = tc.CodigoTipoContr where ic.CodigoEmpresa = :pCodigoEmpresa and ic.CodigoPerCalculo "
    "= "
    ":pCodigoPerCalculo and ic.CodigoFuncContr = :pCodigoFuncContr and ic.ComProcesso = '1' group by "
    "tc.TipoContr "
    "order by tc.TipoContr";

// Made on the first call, re-run afterwards.
void Consultar(Kutildb::TDataSetPtr& cursor, std::string_view sql, const Kutildb::TValoresSQL& valores) {
  // The SQL text is used just on the first call; later calls change the parameter values alone.
  // Each cursor must therefore keep being passed the same statement.
  if (!cursor)
    cursor = Kutildb::ExecutarSQL(sql, valores, true, true, -1, {}, nullptr, true);
  else
    Kutildb::RefreshSQL(cursor, valores, true);
  // Callers read fields or loop to Eof straight away, so the cursor has to stand on the first row.
  cursor->First();
}

}  // namespace

// Needs the main query on the employee's row and the levels already open in Grupos. It leaves the
// slots at zero and the group sums increased.
void TkrolORCalculoEvento001::ProcessarFuncionario() {
  auto& slot = ValoresFuncionario;
  const int situacao = QuebraSituacao ? MatrizOrdenacao(LinhaOrdenada, ColunaSituacao).AsInteger()
                                      : Grupos->PegarSituacaoFuncionario();
  auto& sit = Grupos->Situacoes[situacao];
  // The employee is counted at each open level separately, because FecharNivel prints and zeroes
  // the count of just the level it closes.
  for (int n = 3; n <= UltimoNivel; ++n) ++sit.Contagem[n];
  RepParam("R0", sit.Descricao);
  RepParam("R1", Dinheiro(Col(fValorSal).AsFloat()));

  const int empresa = Col(fCodigoEmpresa).AsInteger();
  const int contrato = Col(fCodigoFuncContr).AsInteger();
  const int periodo = Col(fCodigoPerCalculo).AsInteger();
  auto& ev = *DadosEventos;
  const char* indice = "CodigoEmpresa;CodigoFuncContr;CodigoPerCalculo;CodigoEvento";
  // Both searches below pass their values in this field order. With the event code last, one
  // employee's events for a period stand together in code order, which the event loop relies on.
  if (!rtl::SameText(ev.GetIndexFieldNames(), indice)) ev.SetIndexFieldNames(indice);

  // Dependants: income tax in the base of 5020, family allowance in its
  // reference.
  TemEvento5020 = ev.FindKey({empresa, contrato, periodo, 5020});
  RepParam("pDepIR", "00");
  RepParam("pDepSF", "00");
  RepParam("R51", "0,00");
  slot[17] = slot[18] = 0;
  // When event 5020 is missing or its amounts are zero, the defaults set above stay, so nothing
  // from the previous employee shows through.
  if (TemEvento5020) {
    const double refer = Ev(eReferEvento).AsFloat(), base = Ev(eBaseEvento).AsFloat();
    slot[17] = refer;
    slot[18] = base;
    if (base > 0) RepParam("pDepIR", rtl::FormatFloat("#####", base));
    if (refer > 0) RepParam("pDepSF", rtl::FormatFloat("#####", refer));
    if (base > 0)
      RepParam("R51",
               Dinheiro(base * Krolsfuncoes_u::GetDeducaoPorDependenteIRRF(Col(fDataPgto).AsDateTime())));
  }
  // The search for 5020 moved the cursor, so this one puts it back on the employee's first event,
  // where the loop has to start.
  TemEventos = ev.FindKey({empresa, contrato, periodo});

  Consultar(CursorContagem, kSqlContagem,
            Kutildb::TValoresNomeados{{"pCodigoEmpresa", empresa},
                                      {"pCodigoPerCalc", periodo},
                                      {"pCodigoFuncContr", contrato},
                                      {"pEventoMaximo", 4999}});
  QuantidadeEventos = CursorContagem->IsEmpty() ? 0 : CursorContagem->Fields(0).AsInteger();
  Deducao8 = Deducao9 = Deducao10 = 0;

  CabecalhoImpresso = false;
  if ((ImpFuncSEve || TemEventos) && ApTipo != 1) {
    const int m = LinhasEventosFuncionario(empresa, Col(fCodigoEstab).AsVariant(), contrato);
    // Each pair is a section number and how many of it must fit. If m is 5 and 8 events were
    // counted, room is asked for 8 event lines and for sections 9 and 17 twice, as
    // TotaisFuncionario prints both again for the vacation statement. If m is 8, one of each is
    // enough.
    const std::vector<Krwclass::TSecaoLinhas> bloco =
        m < QuantidadeEventos
            ? std::vector<Krwclass::TSecaoLinhas>{{8, 1},  {9, 2},  {10, QuantidadeEventos},
                                                  {11, 1}, {12, 6}, {17, 2}}
            : std::vector<Krwclass::TSecaoLinhas>{{8, 1}, {9, 1}, {10, m}, {11, 1}, {12, 4}, {17, 1}};
    // Only ever asks for a page end: a false here would cancel the one a
    // group break has just asked for.
    if (!Rep()->KeepTogether && !Rep()->CSLCanPrintSection(bloco)) RepEndOfPage(true);
    RepPrintSection(12);
    RepPrintSection(8);
    // TotaisFuncionario tests this flag, so the totals lines do not appear for an employee whose
    // header was left out.
    CabecalhoImpresso = true;
  }
  if (ImpFuncSEve && TemEventos && ApTipo != 1) RepPrintSection(9);

  // TemEventos doubles as the loop flag and is false afterwards in every case. The company,
  // contract and period are compared after each Next, because the cursor runs on into the next
  // employee's events.
  while (TemEventos) {
    ItemEvento();
    ev.Next();
    TemEventos = !ev.Eof() && Ev(eCodigoEmpresa).AsInteger() == empresa &&
                 Ev(eCodigoFuncContr).AsInteger() == contrato && Ev(eCodigoPerCalculo).AsInteger() == periodo;
  }
  // Slot 11 holds a maximum and slot 12 a sum, so they can be joined only after the last event.
  // Bases of 3000 and 2500 under 98.02.01 and 500 under 98.02.02 give 3000 + 500 = 3500.
  slot[4] = slot[11] + slot[12];
  // The deductions wait until here because events such as 98.03.01 assign the base instead of
  // adding to it, which would wipe out a subtraction made during the loop.
  slot[8] = Krolsfuncoes_u::ValidarValorNegativo(slot[8] - Deducao8);
  slot[9] = Krolsfuncoes_u::ValidarValorNegativo(slot[9] - Deducao9);
  slot[10] = Krolsfuncoes_u::ValidarValorNegativo(slot[10] - Deducao10);

  TotaisFuncionario();
  // ImprimirResumoNivel takes the company, period and payment date from here, so a group's summary
  // uses its last processed employee and not whatever row the query stands on.
  FUltimo.CodigoEmpresa = empresa;
  FUltimo.Compet = Col(fCompet).AsDateTime();
  FUltimo.DataPgto = Col(fDataPgto).AsDateTime();
}

// The event on which the events cursor stands.
void TkrolORCalculoEvento001::ItemEvento() {
  auto& slot = ValoresFuncionario;
  const int codigo = Ev(eCodigoEvento).AsInteger();
  const double valor = Ev(eValorEvento).AsFloat(), base = Ev(eBaseEvento).AsFloat(),
               referencia = Ev(eReferEvento).AsFloat();
  const int tipo = Ev(eTipoEvento).AsInteger();
  // The structure code is compared as exact text from here on, so padding blanks would make each
  // test fail.
  const std::string e = rtl::Trim(Ev(eCodigoEstrut).AsString());

  // These amounts are gathered before the range check below, so events with codes of 5000 and
  // above contribute too.
  if (e == "98.06.01" || e == "98.07.01") Deducao8 += valor;
  if (e == "98.06.03" || e == "98.07.02") Deducao9 += valor;
  if (e == "98.06.02" || e == "98.07.03") Deducao10 += valor;
  // Rows from 5000 up in ChavesQuebra hold the employee value sums. An event such as 5020 passing
  // this point would be added to the row that carries slot 20.
  if (codigo >= 5000 || codigo < 1) return;

  if (tipo == 1 || tipo == 2) {
    // Both sides are rounded before adding so that the total agrees with the printed cents: two
    // values of 10.004 give 20.00, while their raw sum of 20.008 would print as 20.01.
    slot[0] = Kutil::RoundValor(slot[0], 2) + Kutil::RoundValor(valor, 2);
    slot[3] = Kutil::RoundValor(slot[3], 2) + Kutil::RoundValor(valor, 2);
  } else if (tipo == 3) {
    slot[2] = Kutil::RoundValor(slot[2], 2) + Kutil::RoundValor(valor, 2);
    slot[3] = Kutil::RoundValor(slot[3], 2) - Kutil::RoundValor(valor, 2);
  } else if (tipo == 4) {
    // Kind 4 has its own slot and does not touch the net in slot 3.
    slot[13] += valor;
  }
  const int proced = Ev(eCodigoProced).AsInteger();
  if (proced == 18) SomaProced18 += valor;
  if (proced == 83) SomaProced83 += valor;
  // These three sums include vacation events, since they are taken before the return below.
  // TotaisFuncionario uses them to correct the cost in slot 20.
  if (Em(e, {"01.01.16.02", "01.01.16.04", "01.01.16.05", "01.01.16.08", "01.01.17.01"}) ||
      Em(e.substr(0, 5), {"02.07", "05.03", "05.09", "02.08", "04.05", "05.15"}))
    SomaEstruturasCusto += valor;

  // A vacation event is already in the slot totals at this point, and TotaisFuncionario takes it
  // out again for printing. The early return keeps it out of ChavesQuebra, so the group's event
  // lines do not repeat what its vacation statement shows.
  if (EventoFerias(e)) {
    // The return below skips the chain of structure codes, so this code has to add its value and
    // base here.
    if (e == "98.03.02") {
      slot[47] += valor;
      slot[9] += base;
    }
    const TItemDemonstrativo item{codigo, tipo,       proced,
                                  1,      e,          Ev(eDescrEvento).AsString(),
                                  valor,  referencia, Ev(eReferEventoEv).AsInteger()};
    DemonstrativoFuncionario.push_back(item);
    for (int n = 3; n <= UltimoNivel; ++n)
      SomarItemDemonstrativo(DemonstrativoNivel[static_cast<size_t>(n)], item);
    return;
  }

  if (e == "98.02.01") {
    // Repeated events of this code keep the largest base, while their values are summed.
    if (base > slot[11]) slot[11] = base;
    slot[14] += valor;
  } else if (e == "98.02.02") {
    slot[12] += base;
    slot[14] += valor;
  } else if (Em(e, {"98.02.04", "98.02.05", "98.02.06"})) {
    slot[5] += base;
    slot[14] += valor;
  } else if (Em(e, {"98.01.01", "98.01.03", "98.01.08"})) {
    slot[6] += base;
    slot[15] += valor;
    slot[43] += valor;
  } else if (Em(e, {"98.01.04", "98.01.17", "98.01.05", "98.01.06", "98.01.09"})) {
    slot[7] += base;
    slot[15] += valor;
    slot[45] += valor;
  } else if (Em(e, {"98.01.02", "98.01.10", "98.01.11", "98.01.12", "98.01.13", "98.01.14"})) {
    // The value goes to slot 52 and not to slot 15, so it does not enter the cost in slot 20 by
    // that way.
    slot[51] += base;
    slot[52] += valor;
  } else if (e == "98.03.01") {
    slot[8] = base;
    slot[46] += valor;
  } else if (e == "98.03.05") {
    slot[9] = base;
    slot[47] += valor;
  } else if (e == "98.03.03") {
    slot[10] = base;
    slot[48] += valor;
  } else if (e == "98.03.06") {
    slot[21] += base;
    slot[48] += valor;
  } else if (e == "98.01.07") {
    // This pair is the other way round from 51 and 52: slot 53 takes the value and slot 54 the
    // base. ImprimirResumoNivel relies on that when it adds up the FGTS line.
    slot[53] += valor;
    slot[54] += base;
  }

  // The row number is the event code and columns 3 and up are one running sum per level. The code
  // is also stored in column 1 so that a row can still be identified after sorting.
  ChavesQuebra(codigo, 0) = tipo;
  ChavesQuebra(codigo, 1) = codigo;
  ChavesQuebra(codigo, 2) = Ev(eDescrEvento).AsString();
  for (int n = 3; n <= UltimoNivel; ++n) ChavesQuebra(codigo, n) = ChavesQuebra(codigo, n).AsFloat() + valor;
  // Group totals print this sum as a time, so references in other units are left out.
  if (Ev(eReferEventoEv).AsInteger() == Krolsfuncoes_u::kReferenciaHoras)
    for (int n = 3; n <= UltimoNivel; ++n)
      TotaisReferencia[static_cast<size_t>(n)][static_cast<size_t>(codigo)] += referencia;

  // A zero event still went through the sums above; this test decides just whether it gets a line.
  if (valor != 0 || EventosCalculo::EventoImprimeZerado(e)) {
    // Kept in a member because the group totals format their times with it later, away from this
    // employee's row.
    TextoHoraCent = Col(fHoraCent).AsString();
    RepParam("R0", std::to_string(codigo));
    RepParam("R1", Ev(eDescrEvento).AsString());
    RepParam("R2", referencia == 0 ? std::string()
                                   : MascEvento->GetReferEventEx(Col(fCodigoEmpresa).AsInteger(),
                                                                 Col(fCodigoFuncContr).AsInteger(), codigo,
                                                                 referencia, true));
    // Bases and other kinds print in neither column.
    RepParam("R3", ColunaProventos(tipo) ? Dinheiro(valor) : std::string());
    RepParam("R4", ColunaDescontos(tipo) ? Dinheiro(valor) : std::string());
    if (ApTipo != 1) RepPrintSection(10);
  }
}

// Expects all events to be read and the deductions applied. It prints the totals, the vacation
// statement and the contribution line, then works out the cost and empties the slots into the open
// levels.
void TkrolORCalculoEvento001::TotaisFuncionario() {
  auto& slot = ValoresFuncionario;
  const int empresa = Col(fCodigoEmpresa).AsInteger();
  const int contrato = Col(fCodigoFuncContr).AsInteger();

  const int tipoCalc = Col(fCodigoTipoCalc).AsInteger();
  // For other calculation types slots 32 to 39 stay at the zero left by the previous employee's
  // reset.
  if (tipoCalc == 1 || tipoCalc == 3 || tipoCalc == 6) {
    const Kutildb::TValoresNomeados provisao{{"pCodigoempresa", empresa},
                                             {"pCodigoFuncContr", contrato},
                                             {"pCompet", Variant(Col(fCompet).AsDateTime())}};
    Consultar(CursorProvisao13, kSqlProvisao13, provisao);
    if (!CursorProvisao13->IsEmpty())
      for (int k = 0; k < 4; ++k)
        slot[static_cast<size_t>(32 + k)] = CursorProvisao13->Fields(3 + k).AsFloat();
    Consultar(CursorProvisaoFerias,
              Krolsqlcalcularprovisaoferiasemdias::TkrolSQLCalcularProvisaoFeriasEmDias::
                  GetSQLSomaAjusteProvisaoFeriasEmDias(),
              provisao);
    if (!CursorProvisaoFerias->IsEmpty()) {
      auto& c = *CursorProvisaoFerias;
      slot[36] = c.FieldByName("Sum_Provisao_Mes").AsFloat();
      slot[37] = c.FieldByName("Sum_INSS").AsFloat();
      slot[38] = c.FieldByName("Sum_FGTS").AsFloat();
      slot[39] = c.FieldByName("Sum_PIS").AsFloat();
    }
  }

  // Totals net of the vacation events, which have their own statement.
  double feriasProventos = 0, feriasDescontos = 0;
  for (const auto& i : DemonstrativoFuncionario) {
    if (i.TipoEvento == 1 || i.TipoEvento == 2) feriasProventos += i.Valor;
    if (i.TipoEvento == 3) feriasDescontos += i.Valor;
  }
  // Sections share the R parameters, and these three still hold the last event line. The net keeps
  // this blank when there is a vacation statement and slot 3 is not positive.
  RepParam("R0", " ");
  RepParam("R1", " ");
  RepParam("R2", " ");
  if (DemonstrativoFuncionario.empty()) {
    RepParam("R0", Dinheiro(slot[0]));
    RepParam("R1", Dinheiro(slot[2]));
    RepParam("R2", rtl::FormatFloat("###,##0.00", slot[3] / DivisorMoeda));
  } else {
    // With earnings 5000, discounts 800 and net 4200, of which vacation is 1200 and 200, this
    // prints 3800 and 600, and a net of 4200 - 1000 = 3200.
    RepParam("R0", Dinheiro(slot[0] - feriasProventos));
    RepParam("R1", Dinheiro(slot[2] - feriasDescontos));
    if (slot[3] > 0)
      RepParam("R2", rtl::FormatFloat("###,##0.00",
                                      (slot[3] - (feriasProventos - feriasDescontos)) / DivisorMoeda));
  }
  if (CabecalhoImpresso) {
    RepPrintSection(12);
    RepPrintSection(17);
    RepPrintSection(12);
  }

  if (!DemonstrativoFuncionario.empty() && ApTipo != 1) {
    RepParam("R0", "Demostrativo de Férias");
    RepPrintSection(18);
    RepPrintSection(9);
    double proventos = 0, descontos = 0;
    for (const auto& i : DemonstrativoFuncionario) {
      if (i.Valor == 0) continue;
      RepParam("R0", std::to_string(i.CodigoEvento));
      RepParam("R1", i.DescrEvento);
      RepParam("R2", i.Referencia == 0 ? std::string()
                                       : MascEvento->GetReferEventEx(empresa, contrato, i.CodigoEvento,
                                                                     i.Referencia, true));
      RepParam("R3", ColunaProventos(i.TipoEvento) ? Dinheiro(i.Valor) : std::string());
      RepParam("R4", ColunaDescontos(i.TipoEvento) ? Dinheiro(i.Valor) : std::string());
      if (i.TipoEvento == 1 || i.TipoEvento == 2) proventos += i.Valor;
      if (i.TipoEvento == 3) descontos += i.Valor;
      RepPrintSection(10);
    }
    RepParam("R0", Dinheiro(proventos));
    RepParam("R1", Dinheiro(descontos));
    RepParam("R2", " ");
    // Without discounts the net would equal the earnings total, so it stays blank.
    if (descontos > 0) RepParam("R2", rtl::FormatFloat("###,##0.00", (proventos - descontos) / DivisorMoeda));
    RepPrintSection(12);
    RepPrintSection(17);
    RepPrintSection(12);
  }
  // Done outside the printing test, so that the list is emptied even when ApTipo is 1 and does not
  // leak into the next employee.
  DemonstrativoFuncionario.clear();

  // These must be set after the statement, whose event lines use R4 for the discounts column.
  for (int n = 4; n <= 11; ++n) RepParam("R" + std::to_string(n), Dinheiro(slot[static_cast<size_t>(n)]));
  RepParam("R21", Dinheiro(slot[21]));
  for (int n = 32; n <= 39; ++n) RepParam("R" + std::to_string(n), Dinheiro(slot[static_cast<size_t>(n)]));

  const Kutildb::TValoresNomeados funcionario{{"pCodigoPerCalculo", Col(fCodigoPerCalculo).AsInteger()},
                                              {"pCodigoEmpresa", empresa},
                                              {"pCodigoFuncContr", contrato}};
  if (INSSEmpresa == 1) {
    Consultar(CursorINSSEmpresa, kSqlINSSEmpresa, funcionario);
    if (CursorINSSEmpresa->IsEmpty()) {
      for (const char* t : {"T3", "T4", "T5"}) RepParam(t, Dinheiro(0));
    } else {
      RepParam("T1", "Parte Emp");
      RepParam("T2", "Valor Parte Emp");
      RepParam("T3", Dinheiro(CursorINSSEmpresa->Fields(0).AsFloat()));
      RepParam("T4", Dinheiro(CursorINSSEmpresa->Fields(1).AsFloat()));
      RepParam("T5", Dinheiro(CursorINSSEmpresa->Fields(2).AsFloat()));
    }
  } else {
    // Parameters keep their text between prints, so the unused ones are blanked explicitly.
    for (const char* t : {"T1", "T2", "T3", "T4", "T5"}) RepParam(t, "");
  }
  // TemEventos can't be tested here, since the event loop has left it false.
  if (ApTipo != 1 && (ImpFuncSEve || TemEvento5020)) RepPrintSection(11);
  // Summed over a group, this 1 becomes the number of employees: three of them give 3 in row 5019.
  slot[19] = 1;
  slot[16] = Col(fValorSal).AsFloat();

  Consultar(CursorContribuicao, kSqlContribuicao, funcionario);
  for (auto& c = *CursorContribuicao; !c.Eof(); c.Next()) {
    slot[22] += c.FieldByName("sumValorSegurado").AsFloat();
    slot[23] += c.FieldByName("sumicINSSParteEmp").AsFloat();
    slot[24] += c.FieldByName("sumicINSSEntFinanc").AsFloat();
    slot[25] += c.FieldByName("sumicINSSParteSat").AsFloat();
    slot[50] += c.FieldByName("sumicINSSAcresFAP").AsFloat();
    slot[26] += c.FieldByName("sumicINSSDirAuton").AsFloat();
    slot[27] += c.FieldByName("sumicAcresSAT").AsFloat();
    slot[28] += c.FieldByName("sumINSSParteTerc").AsFloat();
    slot[29] += c.FieldByName("sumValorDeducao").AsFloat();
    slot[49] += c.FieldByName("sumIsencaoFilantropica").AsFloat();
    const std::string tipo = rtl::Trim(c.FieldByName("tcTipoContr").AsString());
    // The contribution base is split by contract type: 04 and 08 go to slot 31, the others to slot
    // 30.
    slot[tipo == "04" || tipo == "08" ? 31 : 30] += c.FieldByName("sumBaseINSS_INSS13").AsFloat();
  }

  double empregador = 0;
  // Slot 50 is left out because slot 25 already includes it.
  for (int n = 23; n <= 28; ++n) empregador += slot[static_cast<size_t>(n)];
  // Slot 0 of 3000, SomaProced18 of 100, slot 15 of 240, employer parts of 800 and
  // SomaEstruturasCusto of 50, with the rest zero, give 3000 - 100 + 240 + 800 - 50 = 3890.
  slot[20] = slot[0] - SomaProced18 + slot[15] + SomaProced83 + empregador - SomaEstruturasCusto - slot[49];
  SomaProced18 = SomaProced83 = SomaEstruturasCusto = 0;

  // Slot n goes to row 5000 + n, so slot 16 lands in row 5016. The last row, 5059, is also where
  // FecharNivel stops clearing; the two limits must change together.
  for (int n = 0; n <= 59; ++n) {
    for (int l = 3; l <= UltimoNivel; ++l)
      ChavesQuebra(5000 + n, l) = ChavesQuebra(5000 + n, l).AsFloat() + slot[static_cast<size_t>(n)];
    slot[static_cast<size_t>(n)] = 0;
  }
}

}  // namespace krolORCalculoEvento001
