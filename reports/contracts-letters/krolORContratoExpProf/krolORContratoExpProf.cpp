/*
 * Walks the main query row by row in ImprimirInterno and prints a contract as a run of numbered
 * sections, with the class table as repeated section 15 between the opening and closing ones. Each
 * contract tries its class records first and falls back to hours per event when that cursor is
 * empty. Both table printers set the description and hand minutes and value to ImprimirLinha, so a
 * line reaches the layout only through the report parameters R0, R2 and R3. The four cursors are
 * members kept from one contract to the next and released when the run ends.
 */
#include "krolORContratoExpProf.h"

#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/SysUtils.h"

namespace {

// The inner join needs a FuncSalarioProf row with the same class type and start date. A class
// record without one returns no row, and if none has one the contract counts as having no class
// records.
constexpr const char* kSqlTipoAula =
    "select FC.CodigoProfTipoAula, TA.DescrProfTipoAula, FC.DataInicial, CAST((FC.QTDEHORADIURNA + "
    "FC.QTDEHORANOTURNA) as NUMERIC(15,0)) QtdeHoras, FS.ValorAula from FuncContratoProf FC join ProfTipoAula TA on "
    "TA.CodigoEmpresa = FC.CodigoEmpresa and TA.CodigoProfTipoAula = FC.CodigoProfTipoAula join FuncSalarioProf FS "
    "on FS.CodigoEmpresa = FC.CodigoEmpresa and FS.CodigoFuncContr = FC.CodigoFuncContr and FS.CodigoProfTipoAula = "
    "FC.CodigoProfTipoAula and FS.DataInicial = FC.DataInicial where FC.CodigoEmpresa = :pCodigoEmpresa   and "
    "FC.CodigoFuncContr = :pCodigoFunc   and FC.DataInicial <= :pDataAdm";
// The rate of a class type and education level is the one of the latest
// start not after the admission.
constexpr const char* kSqlHoraAula =
    "select T.CodigoEvento, H.GrauInstr, T.CodigoTipoAula, H.ValorHora, T.DescrTipoAula from TipoAula T, HoraAula H "
    "where H.CodigoTipoAula = T.CodigoTipoAula and H.GrauInstr = :pGrauInstr and H.DataInicial = (select "
    "max(H2.DataInicial) from HoraAula H2 where H2.CodigoTipoAula = H.CodigoTipoAula and H2.GrauInstr = H.GrauInstr "
    "and H2.DataInicial <= :pDataAdm) order by 1, 2";
// Unlike the table rate, the contract's own rate must start exactly on the admission date.
constexpr const char* kSqlFuncAula =
    "select FA.CodigoTipoAula,       FA.ValorHora   from FuncAula FA  where FA.CodigoEmpresa    = :pCodigoEmpresa    "
    "and FA.CodigoFuncContr  = :pCodigoFunc    and FA.DataInicial      = :pDataAdm order by 1";
// Sums the minutes with no upper date: 600 at admission and 120 a month later give 720 for the
// event.
constexpr const char* kSqlHorasEvento =
    "select fhp.CodigoEvento, CAST(sum(fhp.NumeroHoras) AS NUMERIC(15,0)) NumeroHoras from FuncHorProf fhp where "
    "fhp.CodigoEmpresa = :pCodigoEmpresa and fhp.CodigoFuncContr = :pCodigoFunc and fhp.DataInicial >= :pDataAdm "
    "group by fhp.CodigoEvento order by 1";

// Opens the cursor on its first use and re-runs it afterwards.
void Abrir(Kutildb::TDataSetPtr& cur, const char* sql, const Kutildb::TValoresNomeados& valores) {
  if (cur)
    Kutildb::RefreshSQL(cur, valores);
  else
    cur = Kutildb::ExecutarSQL(sql, valores);
}

}  // namespace

// Expects R2 to be set by the caller, as section 15 prints whatever it holds. Time comes in
// minutes: 750 prints as 012:30.
void TkrolORContratoExpProf::ImprimirLinha(int minutos, double valor) {
  RepParam("R3", Krolsfuncoes_u::kFormatStr("THM;AL;ER;MP(HHH:NN)", rtl::Variant(minutos)));
  RepParam("R0", rtl::FormatFloat("#,##0.00", valor));
  RepPrintSection(15);
}

void TkrolORContratoExpProf::ImprimirLinhasPorEvento(int grauInstr) {
  auto& horas = *FCurHorasEvento;
  // FindKey searches by the index fields, so both indexes are set before the loop and the key
  // values follow their order.
  FCurHoraAula->SetIndexFieldNames("CODIGOEVENTO;GRAUINSTR");
  FCurFuncAula->SetIndexFieldNames("CODIGOTIPOAULA");
  for (horas.First(); !horas.Eof(); horas.Next()) {
    // An event without a rate row prints a zero value and no description,
    // never the previous line's.
    double valor = 0;
    RepParam("R2", std::string());
    if (FCurHoraAula->FindKey({horas.FieldByName("CODIGOEVENTO").AsVariant(), rtl::Variant(grauInstr)})) {
      valor = FCurHoraAula->FieldByName("VALORHORA").AsFloat();
      RepParam("R2", FCurHoraAula->FieldByName("DESCRTIPOAULA").AsString());
      // The own rate is found through the class type of the table row, so it applies only when
      // that row exists: a table rate of 30 gives way to an own 33.3.
      if (FCurFuncAula->FindKey({FCurHoraAula->FieldByName("CODIGOTIPOAULA").AsVariant()}))
        valor = FCurFuncAula->FieldByName("VALORHORA").AsFloat();
    }
    ImprimirLinha(horas.FieldByName("NUMEROHORAS").AsInteger(), valor);
  }
}

void TkrolORContratoExpProf::ImprimirLinhasTipoAula() {
  auto& aulas = *FCurTipoAula;
  for (aulas.First(); !aulas.Eof(); aulas.Next()) {
    RepParam("R2", aulas.FieldByName("DESCRPROFTIPOAULA").AsString());
    // QTDEHORAS is in minutes despite its name, day and night added: 600 + 150 = 750.
    ImprimirLinha(aulas.FieldByName("QTDEHORAS").AsInteger(), aulas.FieldByName("VALORAULA").AsFloat());
  }
}

void TkrolORContratoExpProf::ImprimirInterno() {
  if (!ValidarParametrosLGPD()) return;
  auto& rep = *Rep();
  auto& ds = *DataSetPrincipal();
  ds.First();
  if (ds.Eof()) return;
  FormatarCPFTestemunhas();
  const int total = ds.RecordCount();
  long long empresaAnterior = 0;
  long long contratoAnterior = 0;
  int progresso = 0;
  auto* fEmpresa = &ds.FieldByName("CodigoEmpresa");
  auto* fContrato = &ds.FieldByName("CodigoFuncContr");
  auto* fGrau = &ds.FieldByName("GrauInstr");
  auto* fAdmissao = &ds.FieldByName("DataAdm");
  auto* fMunic = &ds.FieldByName("NomeMunic");
  // The destructor releases the cursors on a normal end, on a cancelled run and on an exception
  // alike.
  struct TLimpeza {
    TkrolORContratoExpProf& r;
    ~TLimpeza() {
      Kutildb::DestruirSQL(r.FCurTipoAula);
      Kutildb::DestruirSQL(r.FCurHoraAula);
      Kutildb::DestruirSQL(r.FCurFuncAula);
      Kutildb::DestruirSQL(r.FCurHorasEvento);
    }
  } limpeza{*this};
  while (!ds.Eof()) {
    const long long empresa = fEmpresa->AsLargeInt();
    const long long contrato = fContrato->AsLargeInt();
    const int grauInstr = fGrau->AsInteger();
    const Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", rtl::Variant(static_cast<int>(empresa))},
                                            {"pCodigoFunc", rtl::Variant(static_cast<int>(contrato))},
                                            {"pGrauInstr", rtl::Variant(grauInstr)},
                                            {"pDataAdm", rtl::Variant(fAdmissao->AsDateTime())}};
    // Clears what the previous contract's last table line left, before the opening sections print.
    for (const char* v : {"R0", "R1", "R2", "R3"}) RepParam(v, std::string());
    // Compares with the previous row only, so a contract's rows must come together: 992, 992, 991
    // prints two contracts, but 992, 991, 992 would print three.
    const bool novo = empresa != empresaAnterior || contrato != contratoAnterior;
    // The admission and the town are the contract's own before the opening
    // clauses print them.
    RepParam("pDataAdm", fAdmissao->AsString());
    RepParam("pNomeMunic", fMunic->AsString());
    rep.SetValues("pEmailDPO", ds.FieldByName("EMAILDPO").AsString());
    // Only a contract's first row prints, so its class cursors are opened
    // there, once per contract.
    if (novo) {
      for (int secao : {8, 9, 10, 11, 13, 14}) RepPrintSection(secao);
      Abrir(FCurTipoAula, kSqlTipoAula, valores);
      if (FCurTipoAula->IsEmpty()) {
        Abrir(FCurHoraAula, kSqlHoraAula, valores);
        Abrir(FCurFuncAula, kSqlFuncAula, valores);
        Abrir(FCurHorasEvento, kSqlHorasEvento, valores);
        ImprimirLinhasPorEvento(grauInstr);
      } else {
        ImprimirLinhasTipoAula();
      }
      for (int secao = 16; secao <= 20; ++secao) RepPrintSection(secao);
      if (rep.GetValues("pImprimeLGPD") == "1")
        for (int secao = 22; secao <= 37; ++secao) RepPrintSection(secao);
      // Holds the witnesses and closes the contract, so it follows 22 to 37 despite its lower
      // number.
      RepPrintSection(21);
      rep.SetCSLIsPageEnd(true);
    }
    empresaAnterior = empresa;
    contratoAnterior = contrato;
    // Counts every row, printed or not, to match the record count; a true result stops the run.
    if (RepShowProgress(++progresso, total)) break;
    ds.Next();
  }
}
