/*
 * Prints one of two teacher listings, timetables or lesson values, as the variant asks. Three
 * cursors are opened up front: establishments for the page header, teachers, and detail lines. The
 * loop walks the teachers and narrows the other two cursors to the current one with ranges, so
 * their indexes must begin with the range fields. A group-break object prints the company heading
 * and total through callbacks that share a running count with the loop. The R0 to R6 items are
 * common slots that different sections reuse, so they are filled just before the section that
 * prints them.
 */
#include "AulaProf.h"

#include <set>
#include <vector>

#include "db/DataSet.h"
#include "db/FieldMapper.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kcabecalhorelatorio.h"
#include "payroll/Kquebra.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace AulaProf {
namespace {

// Field pointers into the establishment cursor. They follow its current record, so a value read
// through them depends on where the cursor was last positioned.
struct TkMapEmpresa : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *NomeEmpresa = nullptr, *LogoTipoEmpresa = nullptr, *CodigoEstab = nullptr,
             *NomeEstab = nullptr, *TipoInscr = nullptr, *InscrFederal = nullptr, *DescrTipoLograd = nullptr, *EnderecoEstab = nullptr,
             *NumEnderEstab = nullptr, *BairroEnderEstab = nullptr, *ComplenderEstab = nullptr, *DDDFone = nullptr,
             *NumeroFone = nullptr, *NomeMunic = nullptr, *SiglaEstado = nullptr, *CepEnderEstab = nullptr,
             *CepMunic = nullptr;
  // The names here must match the columns of the establishment select, so a column dropped or
  // renamed there has to change here too.
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("NomeEmpresa", NomeEmpresa)("LogoTipoEmpresa", LogoTipoEmpresa)(
        "CodigoEstab", CodigoEstab)("NomeEstab", NomeEstab)("TipoInscr", TipoInscr)("InscrFederal", InscrFederal)(
        "DescrTipoLograd", DescrTipoLograd)("EnderecoEstab", EnderecoEstab)("NumEnderEstab", NumEnderEstab)(
        "BairroEnderEstab", BairroEnderEstab)("ComplenderEstab", ComplenderEstab)("DDDFone", DDDFone)(
        "NumeroFone", NumeroFone)("NomeMunic", NomeMunic)("SiglaEstado", SiglaEstado)(
        "CepEnderEstab", CepEnderEstab)("CepMunic", CepMunic);
  }
};

// One row per teacher contract, driving the main loop. Totalizador is a constant zero column that
// exists to give the group-break object a field to total; the figure printed comes from
// totalQuebra instead.
struct TkMapFuncContrato : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoEstab = nullptr, *CodigoFuncContr = nullptr, *NomeFunc = nullptr,
             *Totalizador = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoEstab", CodigoEstab)("CodigoFuncContr", CodigoFuncContr)(
        "NomeFunc", NomeFunc)("Totalizador", Totalizador);
  }
};

// Both detail cursors: the timetable columns are bound only when present.
struct TkMapDetalhe : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoEstab = nullptr, *CodigoFuncContr = nullptr, *NomeFunc = nullptr,
             *FormaCalculo = nullptr, *CodigoProfTipoAula = nullptr, *DescrProfTipoAula = nullptr,
             *DataInicial = nullptr, *ValorAula = nullptr, *DiaSemana = nullptr, *CodigoHorario = nullptr,
             *HoraEntrada = nullptr, *HoraSaida = nullptr, *QtdeHoraDiurna = nullptr, *QtdeHoraNoturna = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoEstab", CodigoEstab)("CodigoFuncContr", CodigoFuncContr)(
        "NomeFunc", NomeFunc)("FormaCalculo", FormaCalculo)("CodigoProfTipoAula", CodigoProfTipoAula)(
        "DescrProfTipoAula", DescrProfTipoAula)("DataInicial", DataInicial)("QtdeHoraDiurna", QtdeHoraDiurna)(
        "QtdeHoraNoturna", QtdeHoraNoturna);
    // ValorAula is selected by the lessons statement alone and the other four by the timetable
    // statement alone. Each pointer may therefore be read only in the branch of its own variant.
    m.Opcional("ValorAula", ValorAula)
        .Opcional("DiaSemana", DiaSemana)
        .Opcional("CodigoHorario", CodigoHorario)
        .Opcional("HoraEntrada", HoraEntrada)
        .Opcional("HoraSaida", HoraSaida);
  }
};

// A parameter that does not exist reads as an empty string, the same as one left blank, so callers
// fall back to their defaults: no date bound, group 0, no name ordering.
std::string Texto(const Kpqclass::TkpqPowerParam& params, const char* nome) {
  const auto* c = params.EdFindFieldControl(nome);
  return c == nullptr ? std::string() : rtl::Trim(c->GetAsString());
}

// The field holds a number of minutes, formatted with the same call and mask as the summed hours
// of the timetable line.
std::string Hora(const Db::TField* f) { return Kutil::ConverteMinutoEmHoraStr(f->AsFloat(), false, "%h:%mm", false); }

// The lesson values of a class type, for the teacher list and the detail
// lines alike, so that a teacher is listed exactly when a value of the
// window prints (a value started after the class type, too): a value counts
// under an active class type unless an ended one of the same type starts on
// its date, or under an ended class type that does.
std::string SalarioJoin() {
  // The two halves exclude each other, so a value cannot come through both an active and an ended
  // row. If type 4 has an active row and an ended one starting on 01/02, the value dated 01/02
  // joins the ended row and a value dated 01/03 joins the active one. The text ends with a space
  // because a where clause is appended to it directly.
  return "join FuncSalarioProf FSP on FSP.CodigoEmpresa = FC.CodigoEmpresa and FSP.CodigoFuncContr = "
         "FC.CodigoFuncContr and FSP.CodigoProfTipoAula = FCP.CodigoProfTipoAula and ((FCP.status in (1) and not "
         "exists (select 1 from FuncContratoProf Z where Z.CodigoEmpresa = FC.CodigoEmpresa and Z.CodigoFuncContr = "
         "FC.CodigoFuncContr and Z.CodigoProfTipoAula = FCP.CodigoProfTipoAula and Z.Status in (2,3,5,6) and "
         "Z.DataInicial = FSP.DataInicial)) or (FCP.status in (2,3,5,6) and exists (select 1 from FuncContratoProf Z "
         "where Z.CodigoEmpresa = FC.CodigoEmpresa and Z.CodigoFuncContr = FC.CodigoFuncContr and "
         "Z.CodigoProfTipoAula = FCP.CodigoProfTipoAula and Z.Status in (2,3,5,6) and Z.DataInicial = "
         "FSP.DataInicial))) ";
}

}  // namespace

std::string NomeDiaSemana(int diaSemana) {
  static const char* const kNomes[] = {"Domingo",      "Segunda-Feira", "Terça Feira", "Quarta-Feira",
                                       "Quinta-Feira", "Sexta-Feira",   "Sábado"};
  return diaSemana >= 1 && diaSemana <= 7 ? kNomes[diaSemana - 1] : "??";
}

void Imprimir(Krwbasedll::TkrwBaseDll& rel, TVariante variante) {
  auto& params = rel.GetParams();
  Krwclass::TkrwReport* rep = rel.Rep();
  // This flag picks the date column, the detail join, the detail statement and the columns
  // printed, and these must agree: colData names a table alias that only the matching join brings
  // in.
  const bool horarios = variante == TVariante::Horarios;
  using Kutilinclusao::FilterInterval;

  // Zero stands for "no bound": an empty or unreadable date gives 0, and the condition for that
  // end of the window is then left out.
  const rtl::TDateTime dataInicial = rtl::StrToDateDef(Texto(params, "pDataInicial"), 0);
  const rtl::TDateTime dataFinal = rtl::StrToDateDef(Texto(params, "pDataFinal"), 0);
  const int grupo = rtl::StrToIntDef(Texto(params, "pCodigoGrupoProc"), 0);
  const std::string empresas = Kutildb::EmpresasGrupoCalculo(grupo, Texto(params, "pCodigoEmpresa"), true);
  const std::string estab = Texto(params, "pCodigoEstab");
  // Any number other than zero orders the teachers by name; a blank or non-numeric value orders
  // them by contract code.
  const bool ordenar = rtl::StrToIntDef(Texto(params, "pOrdernar"), 0) != 0;

  // The selections reach the statements only through FilterInterval, which
  // refuses anything that is not a well-formed selection; the dates through
  // their SQL literals.
  const std::string filtros =
      FilterInterval("FC.CodigoEmpresa", empresas, 1, true, 0) + FilterInterval("FL.CodigoEstab", estab, 1, true, 0) +
      FilterInterval("FL.ClassifOrgan", Texto(params, "pClassifOrgan"), 2, true, 0) +
      FilterInterval("FC.CodigoFuncContr", Texto(params, "pCodigoFuncContr"), 2, true, 0) +
      FilterInterval("FCP.CodigoProfTipoAula", Texto(params, "pCodigoProfTipoAula"), 2, true, 0) +
      FilterInterval("FP.NomeFunc", Texto(params, "pNomeFunc"), 2, true, 0) +
      FilterInterval("FS.CodigoSind", Texto(params, "pCodigoSind"), 2, true, 0) +
      FilterInterval("FC.CodigoTipoContr", Texto(params, "pCodigoTipoContr"), 2, true, 0);
  // The window tests when a timetable entry starts or when a lesson value starts, depending on the
  // listing. Both ends are inclusive.
  const std::string colData = horarios ? "FEPF.DataInicial" : "FSP.DataInicial";
  // Each bound brings its own leading " and ", so this text can only follow a statement that
  // already has its where clause, which condicoes supplies.
  std::string datas;
  if (dataInicial > 0) datas += " and " + colData + " >= " + Kutil::ValorParaSQL(rtl::Variant(dataInicial), rtl::ftDate);
  if (dataFinal > 0) datas += " and " + colData + " <= " + Kutil::ValorParaSQL(rtl::Variant(dataFinal), rtl::ftDate);

  auto curEmpresa = Kutildb::ExecutarSQL(
      "Select E.CodigoEmpresa, E.NomeEmpresa, E.LogoTipoEmpresa, Es.CodigoEstab, Es.NomeEstab, Es.TipoInscr, Es.InscrFederal, "
      "TL.DescrTipoLograd, Es.EnderecoEstab, Es.NumEnderEstab, Es.BairroEnderEstab, Es.ComplenderEstab, Es.DDDFone, "
      "Es.NumeroFone, M.NomeMunic, Es.SiglaEstado, Es.CepEnderEstab, M.CepMunic from Empresa E join Estab Es on "
      "Es.CodigoEmpresa = E.CodigoEmpresa join TipoLogradouro TL on TL.CodigoTipoLograd = Es.CodigoTipoLograd join "
      "Municipio M on M.SiglaEstado = Es.SiglaEstado and M.CodigoMunic = Es.CodigoMunic " +
      Kutil::MontarWhere(FilterInterval("E.CodigoEmpresa", empresas, 1, true, 0) +
                             FilterInterval("Es.CodigoEstab", estab, 1, true, 0),
                         true));
  // The company comes first because dadosCabecalho sets a range on it, and the establishment
  // second so that the first record of that range is the lowest code.
  curEmpresa->SetIndexFieldNames("CodigoEmpresa;CodigoEstab");
  TkMapEmpresa& mapEmpresa = curEmpresa->PegarMapeamento<TkMapEmpresa>();

  // Shared by the teacher list and both detail statements so that they select the same contracts.
  // The workplace is the one with the latest transfer date, whatever the window, and a contract
  // without one drops out. The union is a left join, so a contract without a union stays as long
  // as no union filter is given.
  const std::string base =
      " from FuncContrato FC join FuncContratoProf FCP on FCP.CodigoEmpresa = FC.CodigoEmpresa and "
      "FCP.CodigoFuncContr = FC.CodigoFuncContr join FuncPessoa FP on FP.CodigoFuncPessoa = FC.CodigoFunc "
      "join FuncLocal FL on FL.CodigoEmpresa = FC.CodigoEmpresa and FL.CodigoFuncContr = FC.CodigoFuncContr and "
      "FL.DataTransf = (select max(X.DataTransf) from FuncLocal X where X.CodigoEmpresa = FC.CodigoEmpresa and "
      "X.CodigoFuncContr = FC.CodigoFuncContr) "
      "left join FuncSindicato FS on FS.CodigoEmpresa = FC.CodigoEmpresa and FS.CodigoFuncContr = FC.CodigoFuncContr "
      "and FS.DataInicial = (select max(Y.DataInicial) from FuncSindicato Y where Y.CodigoEmpresa = FC.CodigoEmpresa "
      "and Y.CodigoFuncContr = FC.CodigoFuncContr) "
      "join CFGEmpresaROL CEF on CEF.CodigoEmpresa = FC.CodigoEmpresa ";
  // No column is taken from this table; the join just requires that the contract's current
  // establishment exists.
  const std::string estabJoin = "join Estab E on E.CodigoEmpresa = FC.CodigoEmpresa and E.CodigoEstab = FL.CodigoEstab ";
  // A timetable entry gives one row for each detail row of its schedule, so a schedule with two
  // entry and exit pairs prints two lines.
  const std::string detalheJoin =
      horarios ? "join FuncEscalaProfDet FEPF on FEPF.CodigoEmpresa = FC.CodigoEmpresa and FEPF.CodigoFuncContr = "
                 "FC.CodigoFuncContr and FEPF.CodigoProfTipoAula = FCP.CodigoProfTipoAula join Horario H on "
                 "H.CodigoHorario = FEPF.CodigoHorario join HorarioDetalhe HD on HD.CodigoHorario = H.CodigoHorario "
               : SalarioJoin();
  // Keeps contracts with calculation form 2 or 3 and no dismissal date, in companies whose
  // configuration has the teacher calculation switched on.
  const std::string condicoes = " where FC.FormaCalculo in (2,3) and FC.DataDem is null and CEF.UtilCalcProf = '1'";

  // The detail join and the dates take part here so that a teacher with nothing in the window is
  // not listed. They multiply the rows, and the group by brings them back to one per contract.
  auto curFunc = Kutildb::ExecutarSQL(
      "select FC.CodigoEmpresa, FL.CodigoEstab, FC.CodigoFuncContr, FP.NomeFunc, cast(0 as integer) Totalizador" +
      base + estabJoin + detalheJoin + condicoes + " and FCP.Status = 1" + filtros + datas +
      " group by FC.CodigoEmpresa, FL.CodigoEstab, FC.CodigoFuncContr, FP.NomeFunc");
  TkMapFuncContrato& mapFunc = curFunc->PegarMapeamento<TkMapFuncContrato>();

  Kutildb::TDataSetPtr curDetalhe;
  if (horarios) {
    curDetalhe = Kutildb::ExecutarSQL(
        "select FC.CodigoEmpresa, FL.CodigoEstab, FC.CodigoFuncContr, FP.NomeFunc, FC.FormaCalculo, "
        "FCP.CodigoProfTipoAula, PTA.DescrProfTipoAula, FEPF.DataInicial, FEPF.DiaSemana, FEPF.CodigoHorario, "
        "HD.HoraEntrada, HD.HoraSaida, FEPF.QtdeHoraDiurna, FEPF.QtdeHoraNoturna" +
        base + estabJoin + detalheJoin +
        "join ProfTipoAula PTA on PTA.CodigoEmpresa = FC.CodigoEmpresa and PTA.CodigoProfTipoAula = "
        "FCP.CodigoProfTipoAula" +
        condicoes + " and FCP.Status = 1" + filtros + datas);
    // Company and contract lead because the loop sets its range on those two; the remaining fields
    // put a teacher's lines in order of date, weekday and class type.
    curDetalhe->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr;DataInicial;DiaSemana;CodigoProfTipoAula");
  } else {
    // Unlike the timetable statement, this one does not demand status 1, so a listed teacher's
    // values under ended class types print as well.
    curDetalhe = Kutildb::ExecutarSQL(
        "select FC.CodigoEmpresa, FL.CodigoEstab, FC.CodigoFuncContr, FP.NomeFunc, FC.FormaCalculo, "
        "FCP.CodigoProfTipoAula, PTA.DescrProfTipoAula, FSP.DataInicial, FSP.ValorAula, FCP.QtdeHoraDiurna, "
        "FCP.QtdeHoraNoturna" +
        base + estabJoin +
        "join ProfTipoAula PTA on PTA.CodigoEmpresa = FC.CodigoEmpresa and PTA.CodigoProfTipoAula = "
        "FCP.CodigoProfTipoAula " +
        SalarioJoin() + condicoes + filtros + datas);
    // Just the two range fields: this index gives no order among the values of one teacher.
    curDetalhe->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr");
  }
  TkMapDetalhe& mapDet = curDetalhe->PegarMapeamento<TkMapDetalhe>();

  Kquebra::TkQuebra quebra;
  // Sum of the teachers' class type counts within the current company. The total callback reads it
  // by reference, so it must keep its value until that callback has run.
  int totalQuebra = 0;
  quebra.OnCabecalhoQuebra = [&](const std::string& texto) {
    params.SetValues("R0", texto);
    // The room is checked before printing, so a heading that does not fit goes to a new page.
    if (!rep->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{12, 2}})) rel.RepEndOfPage(true);
    rel.RepPrintSection(12);
  };
  // The totals handed over by the group-break object are ignored, since its totalled column is
  // constantly zero; totalQuebra is printed instead.
  quebra.OnTotalQuebra = [&](const std::string&, bool, const rtl::TkDoubleArray&) {
    if (!rep->CSLCanPrintSection(13)) {
      rel.RepEndOfPage(true);
      // The company heading is repeated so that a total pushed to a new page still shows whose it
      // is. The heading callback writes R0 too, which is why the total's own texts are set after
      // this branch.
      quebra.PrintCabecalho();
    }
    params.SetValues("R0", quebra.EspacamentoNivelQuebra() + "Total da Empresa: ");
    params.SetValues("R1", std::to_string(totalQuebra));
    rel.RepPrintSection(13);
  };
  quebra.AddTotalizador(mapFunc.Totalizador);
  // The group breaks when the company changes. The heading takes the name from the establishment
  // cursor, not from the teacher row, so dadosCabecalho has to position that cursor first.
  quebra.AddQuebra("Total da Empresa: ", mapFunc.CodigoEmpresa,
                   [&] { return quebra.EspacamentoNivelQuebra() + "Empresa: " + mapEmpresa.NomeEmpresa->AsString(); });
  // Both orders start with the company; otherwise its teachers would be scattered and the company
  // would break more than once.
  curFunc->SetIndexFieldNames(ordenar ? "CodigoEmpresa;NomeFunc;CodigoFuncContr" : "CodigoEmpresa;CodigoFuncContr;NomeFunc");

  // The header items from the company's selected establishment with the
  // lowest code.
  auto dadosCabecalho = [&] {
    const rtl::Variant empresa = mapFunc.CodigoEmpresa->AsVariant();
    // Equal start and end values narrow the cursor to one company, using the first field of its
    // index.
    curEmpresa->SetRange({empresa}, {empresa});
    curEmpresa->First();
    if (!curEmpresa->Eof()) {
      Krwutilapp::CarregarLogoEmpresa(rep, mapEmpresa.LogoTipoEmpresa->AsString());
      params.SetValues("rEmpresa", mapEmpresa.CodigoEmpresa->AsString() + " - " + mapEmpresa.NomeEmpresa->AsString());
      // The registration punctuated by its kind, as the other headers print it.
      params.SetValues("rInscFederal", Kcabecalhorelatorio::NumeroInscricao(
                                           mapEmpresa.TipoInscr->IsNull() ? 1 : mapEmpresa.TipoInscr->AsInteger(),
                                           mapEmpresa.InscrFederal->AsString()));
      params.SetValues("rEndereco", mapEmpresa.DescrTipoLograd->AsString() + " " + mapEmpresa.EnderecoEstab->AsString() +
                                        " N° " + mapEmpresa.NumEnderEstab->AsString());
      params.SetValues("rBairro", mapEmpresa.BairroEnderEstab->AsString());
      params.SetValues("rFone", "(" + mapEmpresa.DDDFone->AsString() + ") " + mapEmpresa.NumeroFone->AsString());
      params.SetValues("rCompl", mapEmpresa.ComplenderEstab->AsString());
      params.SetValues("rMunic", mapEmpresa.NomeMunic->AsString() + " - " + mapEmpresa.SiglaEstado->AsString() + " - " +
                                     mapEmpresa.CepMunic->AsString());
    }
    curEmpresa->CancelRange();
  };

  const int total = curFunc->RecordCount();
  int feitos = 0;
  for (curFunc->First(); !curFunc->Eof(); curFunc->Next()) {
    // Must come before IniciarBloco, whose heading reads the company name that this call brings
    // up.
    dadosCabecalho();
    quebra.IniciarBloco();
    rel.RepPrintSection(8);
    params.SetValues("R0", mapFunc.CodigoFuncContr->AsString());
    params.SetValues("R1", mapFunc.NomeFunc->AsString());
    rel.RepPrintSection(9);
    rel.RepPrintSection(10);

    // A set, so a type repeated over several dates or weekdays counts once: lines of types 4, 4
    // and 7 give 2.
    std::set<int> tipos;  // the teacher's distinct class types
    const rtl::Variant empresa = mapFunc.CodigoEmpresa->AsVariant();
    const rtl::Variant contrato = mapFunc.CodigoFuncContr->AsVariant();
    // The same pair at both ends leaves just this contract's lines, in the order of the cursor's
    // index.
    curDetalhe->SetRange({empresa, contrato}, {empresa, contrato});
    curDetalhe->First();
    // Has to be read before the loop, which leaves the cursor at its end whether or not there were
    // lines.
    const bool temLinhas = !curDetalhe->Eof();
    for (; !curDetalhe->Eof(); curDetalhe->Next()) {
      tipos.insert(mapDet.CodigoProfTipoAula->AsInteger());
      params.SetValues("R0", rtl::FormatDateTime("dd/mm/yyyy", mapDet.DataInicial->AsDateTime()));
      params.SetValues("R1", mapDet.CodigoProfTipoAula->AsString() + " - " + mapDet.DescrProfTipoAula->AsString());
      if (horarios) {
        params.SetValues("R2", NomeDiaSemana(mapDet.DiaSemana->AsInteger()));
        params.SetValues("R3", std::to_string(mapDet.CodigoHorario->AsInteger()));
        params.SetValues("R4", Hora(mapDet.HoraEntrada));
        params.SetValues("R5", Hora(mapDet.HoraSaida));
        // Day and night minutes are added before formatting, so 100 and 50 print as the time for
        // 150 minutes.
        params.SetValues("R6", Kutil::ConverteMinutoEmHoraStr(
                                   mapDet.QtdeHoraDiurna->AsFloat() + mapDet.QtdeHoraNoturna->AsFloat(), false,
                                   "%h:%mm", false));
      } else {
        params.SetValues("R2", rtl::FormatFloat("###,##0.00", mapDet.ValorAula->AsFloat()));
        params.SetValues("R3", Krolsfuncoes_u::FormatTime(mapDet.QtdeHoraDiurna->AsFloat(), "0", "00"));
        params.SetValues("R4", Krolsfuncoes_u::FormatTime(mapDet.QtdeHoraNoturna->AsFloat(), "0", "00"));
      }
      rel.RepPrintSection(11);
    }
    curDetalhe->CancelRange();
    // The lessons listing always closes the teacher with its count; the
    // timetable listing only a teacher with a timetable.
    if (!horarios || temLinhas) {
      params.SetValues("R0", quebra.EspacamentoNivelQuebra() + "Total do Tipo Aula: ");
      params.SetValues("R1", std::to_string(tipos.size()));
      rel.RepPrintSection(13);
      // Adds counts, not distinct types: teachers with 2 and 3 types make 5 for the company even
      // if they share one.
      totalQuebra += static_cast<int>(tipos.size());
    }

    if (quebra.VaiQuebrar()) {
      // Fills the header items again before the closing sections, since the company total may
      // start a new page.
      dadosCabecalho();
      rel.RepPrintSection(14);
      quebra.FinalizarBloco();
      if (quebra.Quebrou()) {
        // The reset waits for FinalizarBloco, which prints the total through the callback;
        // clearing it earlier would print zero. The next company then counts from nothing.
        totalQuebra = 0;
        rep->SetCSLIsPageEnd(true);
      }
    }
    ++feitos;
    rep->CSLShowProgress(feitos, total);
  }
}

}  // namespace AulaProf
