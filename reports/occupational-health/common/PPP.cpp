/*
 * Prints an occupational profile report, taking one worker from each row of the main data set.
 * ImprimirInterno walks those rows with a TEstado that lives for the run and is reached through
 * FEstado, and ImprimirTrabalhador prints one worker's sections in a fixed order. The section
 * methods set shared query parameters, take cached cursors from Cursor, fill the report variables
 * and print numbered sections. Order matters: the risk agent step reuses cursors opened by the
 * work history, and the risk agent and exam steps collect responsible persons that the next
 * ImprimirResponsaveis call prints and clears.
 */
#include "PPP.h"

#include <algorithm>
#include <exception>

#include "db/DataSet.h"
#include "payroll/Hbtfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "report/ListarFalha.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace PPP {

namespace {

// Stands in for a date when there is no dismissal date, so the end column shows an empty date
// mask.
const char* const kBrancoData = "   /   /      ";

// The range filters on DataAfast, while the rows are sorted by DataRegistroPPP, the second column;
// ImprimirCAT then applies its own start on the registration date.
const char* const kSqlCAT =
    "select NumeroCAT, DataRegistroPPP from FuncCat where CodigoEmpresa = :pCodigoEmpresa"
    " and CodigoFuncContr = :pCodigoFuncContr and DataAfast between :pDataIni and :pData order by 2";
// There is no lower date bound, so the job in force before the print start is included.
// ImprimirHistoricoLaboral and ImprimirAgentesNocivos both walk this result. The alias Periodo
// lets the history merge read its four cursors through one helper.
const char* const kSqlCargo =
    "select fc.DataInicial as Periodo, c.CBO as Cargo, c.DescrCargo as Funcao, fc.CodigoEmpresa, fc.CodigoCargo,"
    " c.CBO94, c.FuncaoPPP from FuncCargo fc, Cargo c where fc.CodigoEmpresa = :pCodigoEmpresa"
    " and fc.CodigoFuncContr = :pCodigoFuncContr and fc.DataInicial <= :pData and c.CodigoEmpresa = fc.CodigoEmpresa"
    " and fc.CodigoCargo = c.CodigoCargo order by 1";
// The left join keeps a transfer whose organ has no Organograma row; Setor is then null.
const char* const kSqlLocal =
    "select fl.DataTransf as Periodo, o.DescrOrgan as Setor, fl.CodigoEmpresa, fl.CodigoEstab, fl.ClassifOrgan,"
    " est.InscrFederal, est.TipoInscr from FuncLocal fl join Estab est on est.CodigoEmpresa = fl.CodigoEmpresa"
    " and est.CodigoEstab = fl.CodigoEstab left join Organograma o on o.CodigoEmpresa = fl.CodigoEmpresa"
    " and o.ClassifOrgan = fl.ClassifOrgan where fl.CodigoEmpresa = :pCodigoEmpresa"
    " and fl.CodigoFuncContr = :pCodigoFuncContr and fl.DataTransf <= :pData order by 1";
// Sorting by AgenteNocivo within a date fixes which of several rows of one day is applied last in
// the history.
const char* const kSqlAdicional =
    "select CodigoEmpresa, DataInicial as Periodo, AgenteNocivo, JaExposto from FuncAdicional"
    " where CodigoEmpresa = :pCodigoEmpresa and CodigoFuncContr = :pCodigoFuncContr and DataInicial <= :pData"
    " order by CodigoEmpresa, DataInicial, AgenteNocivo";
const char* const kSqlOutraEmp =
    "select foe.DataInicial as periodo, foe.DataFinal as perfinal, oe.InscrFederal, oe.TipoInscr"
    " from FuncOutraEmp foe, OutraEmpresa oe where foe.CodigoEmpresa = :pCodigoEmpresa"
    " and foe.CodigoFuncContr = :pCodigoFuncContr and foe.DataInicial <= :pData"
    " and foe.CodigoOutEmp = oe.CodigoOutEmp order by 1";
const char* const kSqlOutroContr =
    "select CodigoEmpresa, CodigoFuncContr from FuncOutroContr where CodigoEmpresa = :pCodigoEmpresa"
    " and CodigoFuncContr = :pCodigoFuncContr order by 1";
const char* const kSqlMudancaCargo =
    "select fc.DataInicial, fc.CodigoCargo, c.DescrCargo from FuncCargo fc, Cargo c"
    " where fc.CodigoEmpresa = :pCodigoEmpresa and fc.CodigoFuncContr = :pCodigoFuncContr"
    " and fc.DataInicial between :pDataIni and :pData and c.CodigoEmpresa = fc.CodigoEmpresa"
    " and fc.CodigoCargo = c.CodigoCargo order by 1";
// DataTransf is renamed DataInicial so that ImprimirAtividades can walk job changes and place
// changes with the same code.
const char* const kSqlMudancaLocal =
    "select fl.DataTransf as DataInicial, fl.CodigoEstab, fl.ClassifOrgan from FuncLocal fl"
    " where fl.CodigoEmpresa = :pCodigoEmpresa and fl.CodigoFuncContr = :pCodigoFuncContr"
    " and fl.DataTransf between :pDataIni and :pData order by 1";
// The subquery picks the latest job start not after pDataFin, that is, the job in force on that
// date.
const char* const kSqlCargoNoInicio =
    "select fc.CodigoCargo from FuncCargo fc where fc.CodigoEmpresa = :pCodigoEmpresa"
    " and fc.CodigoFuncContr = :pCodigoFuncContr and fc.DataInicial = (select max(x.DataInicial) from FuncCargo x"
    " where x.CodigoEmpresa = fc.CodigoEmpresa and x.CodigoFuncContr = fc.CodigoFuncContr"
    " and x.DataInicial <= :pDataFin)";
const char* const kSqlAtivCargo =
    "select atv.DescrAtivTrab, atv.DetalhAtivTrab from CargoAtivTrab cat, AtivTrabalho atv"
    " where cat.CodigoEmpresa = :pCodigoEmpresa and cat.CodigoCargo = :pCodigoCargo"
    " and cat.CodigoAtivTrab = atv.CodigoAtivTrab order by 1";
const char* const kSqlAtivOrgan =
    "select atv.DescrAtivTrab, atv.DetalhAtivTrab from CargoOrganAtiv coa, AtivTrabalho atv"
    " where coa.CodigoEmpresa = :pCodigoEmpresa and coa.CodigoEstab = :pCodigoEstab"
    " and coa.ClassifOrgan = :pClassifOrgan and coa.CodigoCargo = :pCodigoCargo"
    " and coa.CodigoAtivTrab = atv.CodigoAtivTrab order by 1";

// The three assessment queries share this column list and filter, so the item helper in
// ImprimirAgentesNocivos can read a row of any of them. Their "order by" numbers refer to these
// columns: 1 is DataHoraLaudo and 2 is CodigoAgenteRisco, so reordering the list changes the
// sorting.
#define KRW_PPP_LAUDO_COLUNAS                                                                                      \
  "select lm.DataHoraLaudo, lm.CodigoAgenteRisco, ag.DescrAgenteRisco, lm.IntensConcent, lm.TecnicaUtil,"          \
  " lm.EpcEficaz, lm.EpiEficaz, lm.CertAprovEPI, lm.Responsavel, ag.TipoAgente, lm.CodigoFuncContr, lm.CodigoTerc," \
  " ag.TipoRisco, lm.EPIInviabTec, lm.UsoIninterruptoEPI, lm.PrazoValidade, lm.PeriodicidadeTroca,"               \
  " lm.Higienizacao from LaudoMedico lm join AgenteRisco ag on ag.CodigoAgenteRisco = lm.CodigoAgenteRisco"       \
  " where lm.CodigoEmpresa = :pCodigoEmpresa and lm.CodigoEstab = :pCodigoEstab"                                  \
  " and lm.ClassifOrgan = :pClassifOrgan and lm.CodigoCargo = :pCodigoCargo"
// Returns the newest assessment issued before pDataIni for the place and job, plus those strictly
// between the two dates. Sorting by agent and then by date descending puts the newest row of an
// agent first, which the caller relies on to drop repeats.
const char* const kSqlLaudoVigente = KRW_PPP_LAUDO_COLUNAS
    " and ((lm.DataHoraLaudo > :pDataIni and lm.DataHoraLaudo < :pDataFin) or lm.DataHoraLaudo ="
    " (select max(x.DataHoraLaudo) from LaudoMedico x where x.CodigoEmpresa = lm.CodigoEmpresa"
    " and x.CodigoEstab = lm.CodigoEstab and x.ClassifOrgan = lm.ClassifOrgan and x.CodigoCargo = lm.CodigoCargo"
    " and x.DataHoraLaudo < :pDataIni)) order by 2, 1 desc";
// Both bounds are exclusive: an assessment stamped exactly at the next change is left to the
// combination that starts there.
const char* const kSqlLaudoIntermediario = KRW_PPP_LAUDO_COLUNAS
    " and lm.DataHoraLaudo > :pDataIni and lm.DataHoraLaudo < :pDataFin order by 1, 2";
// The upper bound is inclusive here, because no later combination follows to pick up an assessment
// made at the limit.
const char* const kSqlLaudoFinal = KRW_PPP_LAUDO_COLUNAS
    " and lm.DataHoraLaudo > :pDataIni and lm.DataHoraLaudo <= :pDataFin order by 1, 2";
#undef KRW_PPP_LAUDO_COLUNAS

const char* const kSqlExames =
    "select fem.DataRealizado DataExame, em.TipoExameMed, ne.DescrNaturezaPPP, fem.ExameRSPPP, fem.ResultExame,"
    " fem.AlterExame, fem.OrigemExame, fem.Responsavel, fem.CodigoFuncContrResp, fem.CodigoTerc"
    " from FuncExameMed fem join ExameMedico em on fem.CodigoExameMed = em.CodigoExameMed"
    " left outer join NaturezaExame ne on fem.CodigoNaturExame = ne.CodigoNaturExame"
    " where fem.CodigoEmpresa = :pCodigoEmpresa and fem.CodigoFuncContr = :pCodigoFuncContr"
    " and fem.DataRealizado between :pDataIni and :pData order by 1";
const char* const kSqlRespFunc =
    "select FP.PISFunc, F.NumeroInscrINSS, FP.NomeFunc, FP.NumeroRegist, FP.CpfFunc from FuncContrato F"
    " join FuncPessoa FP on FP.CodigoFuncPessoa = F.CodigoFuncPessoa where F.CodigoEmpresa = :pCodigoEmpresa"
    " and F.CodigoFuncContr = :pCodigoFuncContr order by FP.PISFunc";
const char* const kSqlRespTerc =
    "select PISTerc, NumeroInscrINSS, Nometerc, NumeroRegist, Cpfterc from Terceiro"
    " where CodigoTerc = :pCodigoTerc order by 1";
const char* const kSqlSocio =
    "select NomeSocio, PISSocio, NumeroInscrINSS, CPFRespResLegal, InscrFederal from Socio"
    " where CodigoEmpresa = :pCodigoEmpresa and CodigoSocio = :pRespCNPJ order by 1";
const char* const kSqlObsFunc =
    "Select CodigoFuncContr, Observ from FuncAnotacao where CodigoEmpresa = :pCodigoEmpresa"
    " and CodigoFuncContr = :pCodigoFuncContr and DataAnot between :pDataIni and :pData and CodigoAnot = 998"
    " order by 1";
const char* const kSqlObsEmp =
    "Select CodigoEmpresa, Observ from EmpAnotacao where CodigoEmpresa = :pCodigoEmpresa"
    " and DataAnot between :pDataIni and :pData and CodigoAnot = 998 order by 1";

// Turns a day number back into a date; callers use it for steps of whole days, such as Val - 1 for
// the day before.
rtl::TDateTime Dia(double v) { return rtl::TDateTime(v); }
std::string Data(rtl::TDateTime d) { return rtl::DateToStr(d); }
// The last moment of a day: searches after a day begin past it.
rtl::TDateTime FimDoDia(rtl::TDateTime d) { return rtl::TDateTime(rtl::DateOf(d).Val + 1 - 1.0 / 86400000.0); }
// Marks "no date" in the merges. It lies after the 31/12/2999 used for open periods, so a minimum
// search can start from it.
const rtl::TDateTime kSentinela = rtl::EncodeDate(3000, 1, 1);

// Fixed width keeps joined codes apart in the key built by Registrar: 1 and 23 give
// "000001000023", while 12 and 3 give "000012000003".
std::string Zeros6(int v) { return rtl::FormatFloat("000000", v); }

// A code outside the four tested ones, an empty one included, falls through to the last text.
std::string TipoRisco(const std::string& codigo) {
  if (codigo == "F") return "Físico";
  if (codigo == "Q") return "Químico";
  if (codigo == "B") return "Biológico";
  if (codigo == "E") return "Erg./Psic.";
  return "Mec./Acid.";
}

std::string SimNao(bool sim) { return sim ? "Sim" : "Não"; }

// Positions a cursor on the first row whose column is at or after the date.
bool PosicionarAPartirDe(Db::TkClientDataSet& c, const char* coluna, rtl::TDateTime data) {
  // The search works on the active index, so the index has to be chosen before the key is filled.
  // The cursor stays sorted by this column for the walk that follows.
  c.SetIndexFieldNames(coluna);
  c.SetKey();
  c.FieldByName(coluna).SetAsDateTime(data);
  return c.GotoKeyAproximado(1);
}

// Positions a cursor on the row in force at the date: the last one at or
// before it (the approximate search of kind 3), or, for a date before every
// row, the first one after it.
bool PosicionarEmVigor(Db::TkClientDataSet& c, const char* coluna, rtl::TDateTime data) {
  c.SetIndexFieldNames(coluna);
  c.SetKey();
  c.FieldByName(coluna).SetAsDateTime(data);
  return c.GotoKeyAproximado(3) || PosicionarAPartirDe(c, coluna, data);
}

}  // namespace

// Keeps one data set per SQL text for the run: the first call opens it, later calls rerun it with
// the current parameters. Parameters must therefore be set before the call, and a second call with
// the same SQL replaces the rows behind a reference taken earlier. Different SQL texts have
// separate cursors and can be walked side by side.
Db::TkClientDataSet& TPPPBase::Cursor(const char* sql) {
  auto& slot = FEstado->Cursores[sql];
  if (!slot)
    slot = Kutildb::ExecutarSQL(sql, *FEstado->Params, true, true, -1, "", nullptr, true);
  else
    Kutildb::RefreshSQL(slot, *FEstado->Params, true);
  return *slot;
}

Db::TField& TPPPBase::Principal(const char* nome) { return DataSetPrincipal()->FieldByName(nome); }

// Gives the end date shown for a period that no later change closes: the dismissal date, capped at
// the issue date, or the blank mask without a dismissal. Dismissed on 10/08 with issue on 30/06
// shows 30/06.
std::string TPPPBase::TextoFimFunc() {
  Db::TField& dem = Principal("DataDem");
  if (dem.IsNull()) return kBrancoData;
  return dem.AsDateTime() > FEstado->DataEmissao ? Data(FEstado->DataEmissao) : Data(dem.AsDateTime());
}

// Same rule as TextoFimFunc but as a date, with 0 meaning no dismissal; ImprimirAtividades turns
// that 0 into the blank mask.
rtl::TDateTime TPPPBase::DataFimFunc() {
  Db::TField& dem = Principal("DataDem");
  if (dem.IsNull()) return rtl::TDateTime(0);
  return std::min(dem.AsDateTime(), FEstado->DataEmissao);
}

void TPPPBase::LimparVariaveis() {
  for (int i = 1; i <= 10; ++i) RepParam("p" + std::to_string(i), std::string());
  RepParam("pAte", std::string());
}

void TPPPBase::Switch34(bool ligado) {
  if (auto* s = Rep()->GetSections(34)) s->Visible = ligado;
}

// Adds a responsible person once per combination of kind and codes. The first call fixes the
// period, and later ones with the same key are ignored, so the order in which callers register
// decides both the start dates and the order of the printed lines.
void TPPPBase::Registrar(int responsavel, int codFunc, int codTerc, rtl::TDateTime periodo) {
  const std::string chave = std::to_string(responsavel) + Zeros6(codFunc) + Zeros6(codTerc);
  if (!FEstado->ListaResponsaveis.insert(chave).second) return;
  FEstado->Responsaveis.push_back({periodo, responsavel, codTerc, codFunc});
}

void TPPPBase::ImprimirInterno() {
  Db::TkClientDataSet* ds = DataSetPrincipal();
  ds->First();
  if (ds->IsEmpty()) return;
  TEstado estado;
  FEstado = &estado;
  // Resets FEstado on every way out of the method, since it points to a local object. It is
  // declared after estado and so is destroyed first, leaving no moment when the pointer outlives
  // its target.
  struct TSolta {
    TEstado*& e;
    ~TSolta() { e = nullptr; }
  } solta{FEstado};
  estado.DataEmissao = rtl::StrToDate(GetParams().GetValues("pDataEmissao"));
  estado.InicioImpressao = rtl::StrToDate(GetParams().GetValues("pInicioImpressao"));
  if (estado.InicioImpressao > estado.DataEmissao) {
    Rep()->MsgMensagem(1, "A Data de Emissão não pode ser menor que a Data Inicial de Impressão.");
    return;
  }
  const int total = ds->RecordCount();
  int feitos = 0;
  // The exception is kept rather than handled at once, so that the cleanup below runs on both
  // paths before the failure is reported.
  std::exception_ptr falha;
  try {
    // These field references are taken once and read the current row, so their values change with
    // Next.
    Db::TField& empresa = Principal("CodigoEmpresa");
    Db::TField& estab = Principal("CodigoEstab");
    Db::TField& contrato = Principal("CodigoFuncContr");
    Db::TField& socio = Principal("SocioRespCNPJ");
    while (!ds->Eof()) {
      ImprimirTrabalhador();
      // The codes of the printed row are saved before Next so they can be compared with those of
      // the following row.
      const int emp = empresa.AsInteger(), est = estab.AsInteger(), con = contrato.AsInteger();
      const bool semSocio = socio.IsNull();
      ds->Next();
      // At the end the row stays put, so the codes do not change.
      const bool mudou = empresa.AsInteger() != emp || estab.AsInteger() != est;
      // The partner is judged on the last row of an establishment's run, so an establishment is
      // noted once at the end of its run and not once per worker.
      if ((mudou || ds->Eof()) && semSocio)
        estado.SemSocio += "Empresa: " + rtl::FormatFloat("0000", emp) + " Filial: " + rtl::FormatFloat("0000", est) + "\r\n";
      // A new establishment or contract ends the page. On the last row neither differs, so no page
      // end is requested there.
      if (mudou || contrato.AsInteger() != con) Rep()->SetCSLIsPageEnd(true);
      // A true result stops the run early; the messages and cleanup below still take place.
      if (Rep()->CSLShowProgress(++feitos, total)) break;
    }
    Switch34(true);
    if (!rtl::Trim(estado.SemSocio).empty()) Rep()->MsgMensagem(1, "Sem Sócio Responsável" + estado.SemSocio);
  } catch (const std::exception&) {
    falha = std::current_exception();
  }
  estado.Params.reset();
  estado.ListaResponsaveis.clear();
  estado.Responsaveis.clear();
  // A failure inside a worker can leave section 34 hidden, so it is made visible again here,
  // outside the try block.
  Switch34(true);
  estado.Cursores.clear();
  if (falha) {
    Krwbasedll::ListarFalha(*Rep(), "", falha);
    Kutilmsg::ShowMessage(Rep()->Mensagens().back().Text);
  }
}

// Prepares the two start dates and the shared parameters, then prints the sections. Both
// ImprimirResponsaveis calls depend on the step just before them, because they print what that
// step registered.
void TPPPBase::ImprimirTrabalhador() {
  TEstado& e = *FEstado;
  const rtl::TDateTime adm = Principal("DataAdm").AsDateTime();
  // PisoFunc is the lower bound for queries and InicioFunc the start of what is printed. Admitted
  // on 10/03/2015 with printing from 01/01/2020, they are 10/03/2015 and 01/01/2020; admitted on
  // 05/05/2021, they are 01/01/2020 and 05/05/2021.
  e.PisoFunc = std::min(adm, e.InicioImpressao);
  e.InicioFunc = std::max(adm, e.InicioImpressao);
  // The parameter set is created for the first worker and reused by the rest. Values persist
  // between steps and workers, which is why the section methods set the ones they need again.
  if (!e.Params) {
    e.Params = std::make_unique<rtl::TParams>();
    auto& p = *e.Params;
    p.CreateParam(rtl::ftInteger, "pCodigoEmpresa");
    p.CreateParam(rtl::ftInteger, "pCodigoFuncContr");
    p.CreateParam(rtl::ftDateTime, "pData");
    p.CreateParam(rtl::ftInteger, "pCodigoCargo");
    p.CreateParam(rtl::ftInteger, "pCodigoEstab");
    p.CreateParam(rtl::ftString, "pClassifOrgan");
    p.CreateParam(rtl::ftDateTime, "pDataIni");
    p.CreateParam(rtl::ftDateTime, "pDataFin");
    p.CreateParam(rtl::ftInteger, "pCodigoTerc");
    p.CreateParam(rtl::ftInteger, "pRespCNPJ");
  }
  P("pCodigoEmpresa").SetAsInteger(Principal("CodigoEmpresa").AsInteger());
  P("pCodigoFuncContr").SetAsInteger(Principal("CodigoFuncContr").AsInteger());
  P("pData").SetAsDateTime(e.DataEmissao);
  P("pDataIni").SetAsDateTime(e.PisoFunc);
  RepPrintSection(8);
  RepPrintSection(9);
  ImprimirCAT();
  ImprimirHistoricoLaboral();
  ImprimirAtividades();
  ImprimirAgentesNocivos();
  ImprimirResponsaveis(17, 18, true);
  ImprimirExames();
  ImprimirResponsaveis(21, 22, false);
  ImprimirRepresentanteLegal();
}

// ---- work-accident communications, two a line
void TPPPBase::ImprimirCAT() {
  P("pCodigoEmpresa").SetAsInteger(Principal("CodigoEmpresa").AsInteger());
  P("pCodigoFuncContr").SetAsInteger(Principal("CodigoFuncContr").AsInteger());
  P("pData").SetAsDateTime(FEstado->DataEmissao);
  P("pDataIni").SetAsDateTime(FEstado->PisoFunc);
  Db::TkClientDataSet& c = Cursor(kSqlCAT);
  c.First();
  // The first communication registered at or after the worker's start.
  const bool achou = PosicionarAPartirDe(c, "DataRegistroPPP", FEstado->InicioFunc);
  LimparVariaveis();
  // With nothing to list, one empty line is still printed under the heading.
  if (!achou) {
    RepPrintSection(10);
    return;
  }
  int n = 0;
  while (!c.Eof()) {
    ++n;
    const std::string data = Data(c.FieldByName("DataRegistroPPP").AsDateTime());
    const std::string numero = c.FieldByName("NumeroCAT").AsString();
    Var(n % 2 == 1 ? "p1" : "p3", data);
    Var(n % 2 == 1 ? "p2" : "p4", numero);
    c.Next();
    // Prints when the line is full or the rows run out. Next has already moved on, so Eof here
    // means the row just placed was the last. Three communications give one full line and one with
    // p3 and p4 blank.
    if (n == 2 || c.Eof()) {
      RepPrintSection(10);
      LimparVariaveis();
      n = 0;
    }
  }
}

// ---- work history
void TPPPBase::ImprimirHistoricoLaboral() {
  TEstado& e = *FEstado;
  Switch34(false);
  RepPrintSection(11);
  Db::TkClientDataSet* c[4] = {&Cursor(kSqlCargo), &Cursor(kSqlLocal), &Cursor(kSqlAdicional),
                               &Cursor(kSqlOutraEmp)};
  bool vivo[4];
  for (int k = 0; k < 4; ++k) {
    c[k]->First();
    vivo[k] = !c[k]->Eof();
  }
  std::string S[9];  // S1..S8
  std::string cbo, cbo94, inscrPropria, ocorrencia;
  // Holds the end date of a running period at another company, or the sentinel when there is none.
  rtl::TDateTime H = kSentinela;
  bool iniciado = false, impresso = false;
  const rtl::TDateTime corteCBO = rtl::EncodeDate(2002, 12, 31);

  auto escrever = [&] {
    for (int i = 1; i <= 8; ++i) Var(("p" + std::to_string(i)).c_str(), S[i]);
    // A period without a Setor is not printed, although its variables are set.
    if (!rtl::Trim(S[4]).empty()) RepPrintSection(12);
  };
  // Closes the running period at change date D. Nothing happens before the first change has been
  // read, or while D lies before InicioFunc, so older periods are read for their values but not
  // printed.
  auto imprimirPeriodo = [&](rtl::TDateTime D) {
    if (!iniciado || e.InicioFunc > D) return;
    impresso = true;
    const rtl::TDateTime fim = Dia(D.Val - 1);
    S[2] = Data(fim);
    // Several changes on one date come through in separate passes. The second pass would close a
    // period that ends the day before it starts, so it is skipped and the later row simply
    // overrides the columns.
    if (!(fim < rtl::StrToDate(S[1]))) {
      // The job code depends on the period's end: one ending on 31/12/2002 uses CBO94, one ending
      // on 01/01/2003 uses CBO.
      S[7] = fim > corteCBO ? cbo : cbo94;
      escrever();
    }
  };
  // Chooses the column by agent and the row by situation. Agent "15" gives "06" if a row of
  // FuncOutroContr exists, otherwise "02" if already exposed. If neither holds, the previous code
  // stays in force, which is empty at first.
  auto codigoOcorrencia = [&](const std::string& agente, bool jaExposto) {
    P("pCodigoEmpresa").SetAsInteger(Principal("CodigoEmpresa").AsInteger());
    P("pCodigoFuncContr").SetAsInteger(Principal("CodigoFuncContr").AsInteger());
    Db::TkClientDataSet& outro = Cursor(kSqlOutroContr);
    outro.First();
    const int coluna = agente == "00" ? 0 : agente == "15" ? 1 : agente == "20" ? 2 : 3;
    static const char* const kOutro[] = {"05", "06", "07", "08"};
    static const char* const kExposto[] = {"01", "02", "03", "04"};
    if (!outro.Eof()) return std::string(kOutro[coluna]);
    if (jaExposto) return std::string(kExposto[coluna]);
    return ocorrencia;
  };
  auto periodo = [&](int k) { return c[k]->FieldByName("Periodo").AsDateTime(); };

  while (vivo[0] || vivo[1] || vivo[2] || vivo[3]) {
    rtl::TDateTime D = kSentinela;
    bool algum = false;
    for (int k = 0; k < 4; ++k)
      if (vivo[k] && (!algum || periodo(k) < D)) {
        D = periodo(k);
        algum = true;
      }
    // The other company's period ended before the next change, so an extra change is inserted on
    // the day after it. Ended on 31/03 with the next change on 01/06, a period starts on 01/04
    // with the worker's own registration. No cursor moves, so the 01/06 row is handled in the next
    // pass.
    if (H != kSentinela && D > H && D != Dia(H.Val + 1)) {
      // Back from the other company before the next recorded change.
      D = Dia(H.Val + 1);
      imprimirPeriodo(D);
      S[3] = inscrPropria;
      S[1] = Data(D);
      H = kSentinela;
      continue;
    }
    imprimirPeriodo(D);
    iniciado = true;
    S[1] = Data(D);
    if (vivo[0] && periodo(0) == D) {
      cbo = c[0]->FieldByName("Cargo").AsString();
      cbo94 = c[0]->FieldByName("CBO94").AsString();
      S[6] = c[0]->FieldByName("FuncaoPPP").AsString();
      S[5] = rtl::Copy(c[0]->FieldByName("Funcao").AsString(), 1, 41);
      c[0]->Next();
      vivo[0] = !c[0]->Eof();
    }
    if (vivo[1] && periodo(1) == D) {
      inscrPropria = c[1]->FieldByName("InscrFederal").AsString();
      // While a period at another company is running, a transfer is remembered in inscrPropria but
      // does not replace the registration shown.
      if (H == kSentinela || D > H) S[3] = inscrPropria;
      S[4] = c[1]->FieldByName("Setor").AsString();
      c[1]->Next();
      vivo[1] = !c[1]->Eof();
    }
    if (vivo[2] && periodo(2) == D) {
      ocorrencia = codigoOcorrencia(c[2]->FieldByName("AgenteNocivo").AsString(),
                                    c[2]->FieldByName("JaExposto").AsInteger() != 0);
      S[8] = ocorrencia;
      c[2]->Next();
      vivo[2] = !c[2]->Eof();
    }
    if (vivo[3] && periodo(3) == D) {
      S[3] = c[3]->FieldByName("InscrFederal").AsString();
      Db::TField& fim = c[3]->FieldByName("perfinal");
      // An open period lasts to the end of the history.
      H = fim.IsNull() ? rtl::EncodeDate(2999, 12, 31) : fim.AsDateTime();
      c[3]->Next();
      vivo[3] = !c[3]->Eof();
    }
  }
  // The last period has no following change to close it, so it is printed here with the end from
  // TextoFimFunc. This also covers a worker with no change inside the printed span, whose line
  // then starts on the original date. Its job code is chosen by the issue date.
  rtl::TDateTime inicio(0);
  if (impresso) rtl::TryStrToDate(S[1], inicio);
  if (!impresso || !(inicio < e.InicioFunc)) {
    S[2] = TextoFimFunc();
    S[7] = e.DataEmissao > corteCBO ? cbo : cbo94;
    impresso = true;
    escrever();
  }
}

// ---- activities
void TPPPBase::ImprimirAtividades() {
  TEstado& e = *FEstado;
  RepPrintSection(13);
  P("pCodigoEmpresa").SetAsInteger(Principal("CodigoEmpresa").AsInteger());
  P("pCodigoFuncContr").SetAsInteger(Principal("CodigoFuncContr").AsInteger());
  // The main row supplies the place until the first place change is read, so the organ query has
  // values even for a worker without transfers.
  P("pCodigoEstab").SetAsInteger(Principal("CodigoEstab").AsInteger());
  P("pClassifOrgan").SetAsString(Principal("ClassifOrgan").AsString());
  P("pData").SetAsDateTime(e.DataEmissao);
  P("pDataIni").SetAsDateTime(e.PisoFunc);
  // The job in force at the start, so no earlier worker's or step's job
  // lends its activities to a period without a job change.
  P("pDataFin").SetAsDateTime(e.InicioFunc);
  {
    Db::TkClientDataSet& c = Cursor(kSqlCargoNoInicio);
    c.First();
    if (c.Eof())
      P("pCodigoCargo").Clear();
    else
      P("pCodigoCargo").SetAsInteger(c.FieldByName("CodigoCargo").AsInteger());
  }
  Db::TkClientDataSet* c[2] = {&Cursor(kSqlMudancaCargo), &Cursor(kSqlMudancaLocal)};
  bool vivo[2];
  // Both walks start on the job and the place in force at the print start,
  // so a period begun before it is printed, not lost.
  for (int k = 0; k < 2; ++k) {
    c[k]->First();
    vivo[k] = PosicionarEmVigor(*c[k], "DataInicial", e.InicioFunc) && !c[k]->Eof();
  }
  LimparVariaveis();
  auto data = [&](int k) { return c[k]->FieldByName("DataInicial").AsDateTime(); };
  // Runs the given query with the current job and place parameters, so the change rows have to be
  // applied before it is called.
  auto atividades = [&](const char* sql) {
    std::string texto;
    Db::TkClientDataSet& a = Cursor(sql);
    for (a.First(); !a.Eof(); a.Next())
      texto += "- " + a.FieldByName("DescrAtivTrab").AsString() + ": " +
               rtl::StringReplace(a.FieldByName("DetalhAtivTrab").AsString(), "\r\n", " \r\n", {rtl::rfReplaceAll});
    return texto;
  };
  bool primeira = true, passou = false;
  while (vivo[0] || vivo[1]) {
    passou = true;
    // The first pass takes the later of the two starts, when job and place are both in force;
    // later passes take the earliest pending change. Job since 01/02/2010 and place since
    // 05/07/2012 give a first period from 05/07/2012, and both rows are used up by it.
    rtl::TDateTime D = primeira ? rtl::EncodeDate(1000, 1, 1) : kSentinela;
    for (int k = 0; k < 2; ++k)
      if (vivo[k]) D = primeira ? std::max(D, data(k)) : std::min(D, data(k));
    primeira = false;
    if (vivo[0] && !(data(0) > D)) {
      P("pCodigoCargo").SetAsInteger(c[0]->FieldByName("CodigoCargo").AsInteger());
      c[0]->Next();
      vivo[0] = !c[0]->Eof();
    }
    if (vivo[1] && !(data(1) > D)) {
      P("pCodigoEstab").SetAsInteger(c[1]->FieldByName("CodigoEstab").AsInteger());
      P("pClassifOrgan").SetAsString(c[1]->FieldByName("ClassifOrgan").AsString());
      c[1]->Next();
      vivo[1] = !c[1]->Eof();
    }
    const std::string cargo = rtl::Trim(atividades(kSqlAtivCargo));
    const std::string organ = rtl::Trim(atividades(kSqlAtivOrgan));
    rtl::TDateTime proxima = kSentinela;
    for (int k = 0; k < 2; ++k)
      if (vivo[k]) proxima = std::min(proxima, data(k));
    // A period ends the day before the nearest pending change. When no change is left, it ends at
    // the dismissal, capped at the issue date.
    const rtl::TDateTime fim = (vivo[0] || vivo[1]) ? Dia(proxima.Val - 1) : DataFimFunc();
    std::string texto;
    if (!cargo.empty()) texto = "Atividades por Cargo\r\n" + cargo + "\r\n";
    if (!organ.empty()) texto += "Atividades dos Cargos por Organograma\r\n" + organ;
    std::vector<std::string> linhas = Kutil::StrToStrArray(Kutil::WordWrapString(texto, 130), "\r\n");
    // A trailing line break leaves an empty last element, which would print as a blank line.
    if (!linhas.empty() && linhas.back().empty()) linhas.pop_back();
    Var("p1", Data(D));
    Var("p2", fim.Val > 0 ? Data(fim) : std::string(kBrancoData));
    for (size_t i = 0; i < linhas.size(); ++i) {
      Var("p3", linhas[i]);
      RepPrintSection(14);
      if (i == 0) {
        // Only the period's first line shows it.
        RepObjCaption("EtqPeriodoDescAtiv", "");
        Var("p1", "");
        Var("p2", "");
      }
    }
    // Restores the caption template that the first line blanked, so the next period shows its
    // dates again.
    RepObjCaption("EtqPeriodoDescAtiv", "[p1][pAte][p2]");
    RepPrintSection(26);
    Var("p3", "");
  }
  if (!passou) {
    LimparVariaveis();
    RepPrintSection(14);
  }
}

// ---- risk agents
void TPPPBase::ImprimirAgentesNocivos() {
  TEstado& e = *FEstado;
  RepPrintSection(15);
  // These cursors were opened by ImprimirHistoricoLaboral for this same worker and are only
  // rewound, not rerun, so that method has to run first.
  Db::TkClientDataSet& cargos = *e.Cursores.at(kSqlCargo);
  Db::TkClientDataSet& locais = *e.Cursores.at(kSqlLocal);
  cargos.First();
  locais.First();
  bool vj = !cargos.Eof(), vl = !locais.Eof();
  std::vector<TAgenteNocivo> itens;
  int cargo = 0, estab = 0;
  std::string classif;
  struct {
    rtl::TDateTime Periodo;
    int Cargo = 0;
    std::string Organograma;
  } anterior;
  const rtl::TDateTime adm = Principal("DataAdm").AsDateTime();
  const int empresa = Principal("CodigoEmpresa").AsInteger();

  auto item = [&](Db::TkClientDataSet& r, rtl::TDateTime inicio) {
    TAgenteNocivo a;
    a.PeriodoIni = inicio;
    a.Tipo = TipoRisco(rtl::Trim(r.FieldByName("TipoRisco").AsString()));
    a.Fator = r.FieldByName("DescrAgenteRisco").AsString();
    a.Intens = r.FieldByName("IntensConcent").AsString();
    a.Tecnica = r.FieldByName("TecnicaUtil").AsString();
    a.EPC = SimNao(r.FieldByName("EpcEficaz").AsInteger() != 0);
    a.EPI = SimNao(r.FieldByName("EpiEficaz").AsInteger() != 0);
    a.CA_EPI = rtl::Trim(r.FieldByName("CertAprovEPI").AsString());
    auto flag = [&r](const char* col) { return SimNao(rtl::StrToIntDef(r.FieldByName(col).AsString(), 0) != 0); };
    a.EPIInviabTec = flag("EPIInviabTec");
    a.UsoIninterruptoEPI = flag("UsoIninterruptoEPI");
    a.PrazoValidade = flag("PrazoValidade");
    a.PeriodicidadeTroca = flag("PeriodicidadeTroca");
    a.Higienizacao = flag("Higienizacao");
    // The responsible person's period starts at the assessment date but not before the admission,
    // so an older assessment counts from the admission on.
    const rtl::TDateTime laudo = rtl::DateOf(r.FieldByName("DataHoraLaudo").AsDateTime());
    Registrar(r.FieldByName("Responsavel").AsInteger(), r.FieldByName("CodigoFuncContr").AsInteger(),
              r.FieldByName("CodigoTerc").AsInteger(), std::max(adm, laudo));
    return a;
  };
  // Assessments issued inside a period: one line each, from its own date.
  auto laudosDoPeriodo = [&](const char* sql, int cargoBusca, const std::string& organ, rtl::TDateTime ini,
                             rtl::TDateTime fin) {
    P("pCodigoEmpresa").SetAsInteger(empresa);
    P("pCodigoEstab").SetAsInteger(estab);
    P("pClassifOrgan").SetAsString(organ);
    P("pCodigoCargo").SetAsInteger(cargoBusca);
    P("pDataIni").SetAsDateTime(ini);
    P("pDataFin").SetAsDateTime(fin);
    Db::TkClientDataSet& r = Cursor(sql);
    for (r.First(); !r.Eof(); r.Next()) itens.push_back(item(r, r.FieldByName("DataHoraLaudo").AsDateTime()));
  };

  int passo = 0;
  while (vj || vl) {
    const rtl::TDateTime pj = vj ? cargos.FieldByName("Periodo").AsDateTime() : rtl::TDateTime(0);
    const rtl::TDateTime pl = vl ? locais.FieldByName("Periodo").AsDateTime() : rtl::TDateTime(0);
    // D is the earlier and E the later of the two current dates. E is when both job and place are
    // in force, and so is the start of the combination.
    const rtl::TDateTime D = vj && vl ? std::min(pj, pl) : vj ? pj : pl;
    const rtl::TDateTime E = vj && vl ? std::max(pj, pl) : vj ? pj : pl;
    if (vj) cargo = cargos.FieldByName("CodigoCargo").AsInteger();
    if (vl) {
      estab = locais.FieldByName("CodigoEstab").AsInteger();
      classif = locais.FieldByName("ClassifOrgan").AsString();
    }
    if (vj) cargos.Next();
    if (vl) locais.Next();
    vj = vj && !cargos.Eof();
    vl = vl && !locais.Eof();
    // Both cursors have moved on, but only the nearer change is due, so the other one steps back.
    // With jobs on 01/01 and 01/06 and places on 01/01 and 01/03, the combinations start on 01/01,
    // 01/03 and 01/06. In the second step the job cursor again shows its first row.
    if (vj && vl) {
      const rtl::TDateTime nj = cargos.FieldByName("Periodo").AsDateTime();
      const rtl::TDateTime nl = locais.FieldByName("Periodo").AsDateTime();
      if (nj > nl)
        cargos.Prior();
      else if (nl > nj)
        locais.Prior();
    }
    if (passo > 0) {
      const size_t antes = itens.size();
      // Collects assessments issued between the previous combination's start day and this one.
      // Those of the start day itself are excluded, since the query for the assessment in force
      // already covers them.
      laudosDoPeriodo(kSqlLaudoIntermediario, anterior.Cargo, anterior.Organograma, FimDoDia(anterior.Periodo), E);
      // Assessments of the previous job end with it.
      if (anterior.Cargo != cargo)
        for (size_t i = antes; i < itens.size(); ++i) itens[i].PeriodoFim = Dia(rtl::DateOf(E).Val - 1);
    }
    P("pCodigoEmpresa").SetAsInteger(empresa);
    P("pCodigoEstab").SetAsInteger(estab);
    P("pClassifOrgan").SetAsString(classif);
    P("pCodigoCargo").SetAsInteger(cargo);
    // Counting from the day after E lets an assessment issued during day E be the one in force.
    // Since D is not later than E, the range part of the query matches nothing and only the newest
    // earlier assessment is returned.
    P("pDataIni").SetAsDateTime(Dia(E.Val + 1));
    P("pDataFin").SetAsDateTime(D);
    anterior.Periodo = E;
    anterior.Cargo = cargo;
    anterior.Organograma = classif;
    ++passo;
    Db::TkClientDataSet& r = Cursor(kSqlLaudoVigente);
    r.First();
    if (r.Eof()) {
      // Without an assessment the combination still gets a line. Its empty Fator also closes
      // earlier lines in the printing loop below.
      TAgenteNocivo vazio;
      vazio.PeriodoIni = E;
      vazio.InicioCombinacao = true;
      itens.push_back(vazio);
      continue;
    }
    const size_t primeiroDoPasso = itens.size();
    int ultimoAgente = 0;
    for (; !r.Eof(); r.Next()) {
      const int agente = r.FieldByName("CodigoAgenteRisco").AsInteger();
      // Rows come sorted by agent with the newest first, so repeats of an agent are older rows.
      // They are dropped before item is called, and their responsible persons are not registered
      // either.
      if (agente == ultimoAgente) continue;
      itens.push_back(item(r, E));
      itens.back().InicioCombinacao = true;
      ultimoAgente = agente;
    }
    // The next change is a change of job: the lines end the day before.
    if (!cargos.Eof() && cargos.FieldByName("CodigoCargo").AsInteger() != cargo)
      for (size_t i = primeiroDoPasso; i < itens.size(); ++i)
        itens[i].PeriodoFim = Dia(cargos.FieldByName("Periodo").AsDateTime().Val - 1);
  }
  LimparVariaveis();
  if (!itens.empty()) {
    const TAgenteNocivo& ultimo = itens.back();
    // A line that opens a combination already covers assessments of its start day, so the search
    // begins at the end of that day. A line made from an assessment begins at its exact time,
    // which leaves a later one of the same day to be found. The value is copied now because adding
    // to itens may move the element behind ultimo.
    const rtl::TDateTime ini = ultimo.InicioCombinacao ? FimDoDia(ultimo.PeriodoIni) : ultimo.PeriodoIni;
    Db::TField& dem = Principal("DataDem");
    const rtl::TDateTime fin =
        !dem.IsNull() && dem.AsDateTime() < e.DataEmissao ? dem.AsDateTime() : e.DataEmissao;
    laudosDoPeriodo(kSqlLaudoFinal, anterior.Cargo, anterior.Organograma, ini, FimDoDia(fin));
  }
  for (size_t i = 0; i < itens.size(); ++i) {
    const TAgenteNocivo& a = itens[i];
    Var("p1", Data(a.PeriodoIni));
    Var("p3", a.Tipo);
    Var("p4", a.Fator);
    Var("p5", a.Intens);
    Var("p6", a.Tecnica);
    Var("p7", a.EPC);
    Var("p8", a.EPI);
    Var("p9", a.CA_EPI);
    Var("p11", a.EPIInviabTec);
    Var("p12", a.UsoIninterruptoEPI);
    Var("p13", a.PrazoValidade);
    Var("p14", a.PeriodicidadeTroca);
    Var("p15", a.Higienizacao);
    // Starts from the end set by a job change, or else from the worker's end date; the search
    // below can only bring it forward.
    std::string fim = a.PeriodoFim.Val != 0 ? Data(a.PeriodoFim) : TextoFimFunc();
    const rtl::TDateTime diaIni = rtl::DateOf(a.PeriodoIni);
    if (i + 1 < itens.size() && rtl::DateOf(itens.back().PeriodoIni) != diaIni) {
      const std::string fator = rtl::Trim(a.Fator);
      for (size_t j = i + 1; j < itens.size(); ++j) {
        const std::string outro = rtl::Trim(itens[j].Fator);
        // Looks for the first later line on another day that names the same agent, or where either
        // agent is empty. A line from 01/01/2018 whose agent returns on 10/05/2019 ends on
        // 09/05/2019, unless a job change had ended it earlier. Lines starting the same day stand
        // side by side and do not close one another.
        if (rtl::DateOf(itens[j].PeriodoIni) != diaIni &&
            (rtl::SameText(outro, fator) || outro.empty() || fator.empty())) {
          // The agent listed again (or an empty item) ends the line the day
          // before, unless a job change ended it earlier.
          const rtl::TDateTime antes = Dia(rtl::DateOf(itens[j].PeriodoIni).Val - 1);
          if (a.PeriodoFim.Val == 0 || antes < a.PeriodoFim) fim = Data(antes);
          break;
        }
      }
    }
    Var("p2", fim);
    RepPrintSection(16);
    RepPrintSection(24);
  }
  if (itens.empty()) {
    LimparVariaveis();
    RepPrintSection(16);
  }
}

// ---- responsible persons (environmental records, biological monitoring)
void TPPPBase::ImprimirResponsaveis(int cabecalho, int linha, bool registros) {
  TEstado& e = *FEstado;
  RepPrintSection(cabecalho);
  if (e.ListaResponsaveis.empty()) {
    LimparVariaveis();
    RepPrintSection(linha);
    return;
  }
  P("pCodigoEmpresa").SetAsInteger(Principal("CodigoEmpresa").AsInteger());
  const auto& r = e.Responsaveis;
  size_t primeiro = 0;
  // Finds the person in force at InicioFunc: the last one of the leading entries that do not start
  // after it. Periods from 2015, 2018 and 2021 with a start in 2020 give the 2018 entry. If even
  // the first starts later, the walk begins with it.
  for (size_t i = 0; i < r.size() && !(r[i].Periodo > e.InicioFunc); ++i) primeiro = i;
  bool algum = false;
  for (size_t i = primeiro; i < r.size(); ++i) {
    if (r[i].Periodo < e.PisoFunc) continue;
    LimparVariaveis();
    const bool func = r[i].Reponsavel == 1;
    if (func)
      P("pCodigoFuncContr").SetAsInteger(r[i].CodFunc);
    else
      P("pCodigoTerc").SetAsInteger(r[i].CodTerc);
    Db::TkClientDataSet& c = Cursor(func ? kSqlRespFunc : kSqlRespTerc);
    c.First();
    Db::TField& pis = c.FieldByName(func ? "PISFunc" : "PISTerc");
    Db::TField& cpf = c.FieldByName(func ? "CpfFunc" : "CpfTerc");
    // PIS is preferred, and the INSS number serves when it is null. The CPF replaces either one
    // only in the CPF edition, for the environmental records, and when it is filled in.
    const std::string nit =
        pis.IsNull() ? rtl::Trim(c.FieldByName("NumeroInscrINSS").AsString()) : pis.AsString();
    Var("p1", Data(r[i].Periodo));
    Var("p3", registros && FEdicao == TEdicao::CPF && !cpf.IsNull() ? cpf.AsString() : nit);
    Var("p4", c.FieldByName("NumeroRegist").AsString());
    Var("p5", c.FieldByName(func ? "NomeFunc" : "NomeTerc").AsString());
    std::string fim = TextoFimFunc();
    // The end is the day before the next entry with a different start; entries sharing a start are
    // passed over and so get the same end. Without such an entry, the worker's end date stays.
    if (i + 1 < r.size() && r[i].Periodo != r.back().Periodo)
      for (size_t j = i + 1; j < r.size(); ++j)
        if (r[j].Periodo != r[i].Periodo) {
          fim = Data(Dia(r[j].Periodo.Val - 1));
          break;
        }
    Var("p2", fim);
    RepPrintSection(linha);
    algum = true;
  }
  e.ListaResponsaveis.clear();
  e.Responsaveis.clear();
  if (!algum) {
    LimparVariaveis();
    RepPrintSection(linha);
  }
}

// ---- medical exams
void TPPPBase::ImprimirExames() {
  TEstado& e = *FEstado;
  const bool mostrar = GetParams().GetValues("pDemostrarExames") == "1";
  RepPrintSection(19);
  e.ListaResponsaveis.clear();
  e.Responsaveis.clear();
  P("pCodigoEmpresa").SetAsInteger(Principal("CodigoEmpresa").AsInteger());
  P("pCodigoFuncContr").SetAsInteger(Principal("CodigoFuncContr").AsInteger());
  P("pData").SetAsDateTime(e.DataEmissao);
  const rtl::TDateTime adm = Principal("DataAdm").AsDateTime();
  // A worker admitted inside the printed span lists every exam up to the
  // issue date, also those done before the admission.
  const rtl::TDateTime ini = !(adm < e.InicioImpressao) && !(adm > e.DataEmissao) ? rtl::TDateTime(0) : e.InicioImpressao;
  P("pDataIni").SetAsDateTime(ini);
  Db::TkClientDataSet& c = Cursor(kSqlExames);
  c.First();
  const bool achou = PosicionarAPartirDe(c, "DataExame", ini) && !c.Eof();
  const std::string branco(5, ' ');
  // Fills the mark boxes with blanks, which LimparVariaveis would leave as empty texts; it must
  // therefore run after that call and before the marks are placed.
  auto caixas = [&] {
    for (const char* p : {"p5", "p6", "p7", "p8", "p9", "p10"}) Var(p, branco);
  };
  if (!achou) {
    LimparVariaveis();
    caixas();
    RepPrintSection(mostrar ? 20 : 25);
    return;
  }
  if (!mostrar) {
    RepPrintSection(25);
    return;
  }
  while (!c.Eof()) {
    LimparVariaveis();
    const rtl::TDateTime data = c.FieldByName("DataExame").AsDateTime();
    Var("p1", Data(data));
    static const char* const kTipos[] = {"Admissional", "Periódico", "Retorno ao Trabalho", "Mudança de Função",
                                         "Demissional"};
    const int tipo = c.FieldByName("TipoExameMed").AsInteger();
    // Types outside 1 to 5 print as an empty text, which also keeps the index inside the array.
    Var("p2", tipo >= 1 && tipo <= 5 ? kTipos[tipo - 1] : "");
    Var("p3", rtl::Copy(c.FieldByName("DescrNaturezaPPP").AsString(), 1, 50));
    Var("p4", c.FieldByName("ExameRSPPP").AsString() == "S" ? "Seqüencial" : "Referencial");
    caixas();
    const std::string x = " X ";
    // Result 1 marks p5. Result 2 marks p6 and then either p7, or p8 together with the origin in
    // p9 or p10: AlterExame 0 with OrigemExame 1 gives p6, p8 and p9. Other results leave the
    // boxes blank.
    switch (c.FieldByName("ResultExame").AsInteger()) {
      case 1:
        Var("p5", x);
        break;
      case 2:
        Var("p6", x);
        if (c.FieldByName("AlterExame").AsInteger() == 1) {
          Var("p7", x);
        } else {
          Var("p8", x);
          Var(c.FieldByName("OrigemExame").AsInteger() == 1 ? "p9" : "p10", x);
        }
        break;
      default:
        break;
    }
    // Exams are walked by date, so a person registered here starts with the first exam listed
    // under those codes.
    Registrar(c.FieldByName("Responsavel").AsInteger(), c.FieldByName("CodigoFuncContrResp").AsInteger(),
              c.FieldByName("CodigoTerc").AsInteger(), data);
    c.Next();
    RepPrintSection(20);
  }
}

// ---- legal representative, observations, protocol
void TPPPBase::ImprimirRepresentanteLegal() {
  TEstado& e = *FEstado;
  LimparVariaveis();
  std::string obsFunc, obsEmp;
  // Contract and dates are set anew because ImprimirResponsaveis may have left another person's
  // contract code, and ImprimirExames another start date.
  P("pCodigoEmpresa").SetAsInteger(Principal("CodigoEmpresa").AsInteger());
  P("pCodigoFuncContr").SetAsInteger(Principal("CodigoFuncContr").AsInteger());
  P("pData").SetAsDateTime(e.DataEmissao);
  P("pDataIni").SetAsDateTime(e.PisoFunc);
  Db::TField& socio = Principal("SocioRespCNPJ");
  P("pRespCNPJ").SetAsInteger(socio.AsInteger());
  // Without a partner on the row, p1 and p2 stay blank and the observations are still printed.
  if (!socio.IsNull()) {
    GetParams().SetValues("pDataEmissao", Data(e.DataEmissao));
    Db::TkClientDataSet& s = Cursor(kSqlSocio);
    s.First();
    // Tells whether an identifier holds a usable number: a text that does not convert counts as 0,
    // the same as one made of zeros, and sends the caller to the alternative field.
    auto temNumero = [](const std::string& v) {
      return rtl::StrToInt64Def(Kutil::LimparStrToInteger(v, "0"), 0) != 0;
    };
    std::string registro;
    // The CPF edition shows the representative's CPF, or the partner's InscrFederal if there is
    // none. The other edition shows the INSS number, or else the PIS.
    if (FEdicao == TEdicao::CPF) {
      const std::string cpf = s.FieldByName("CPFRespResLegal").AsString();
      registro = temNumero(cpf) ? Hbtfuncoes_u::FormatarInscrFederal(rtl::Trim(cpf), 0, false)
                                : Hbtfuncoes_u::FormatarInscrFederal(s.FieldByName("InscrFederal").AsString(), 0, false);
    } else {
      const std::string inss = s.FieldByName("NumeroInscrINSS").AsString();
      registro = temNumero(inss) ? rtl::Trim(inss) : s.FieldByName("PISSocio").AsString();
    }
    Var("p1", registro);
    Var("p2", s.FieldByName("NomeSocio").AsString());
  }
  Db::TkClientDataSet& of = Cursor(kSqlObsFunc);
  of.First();
  if (!of.Eof()) {
    obsFunc = "Observações do Funcionário\r\n";
    for (; !of.Eof(); of.Next()) obsFunc += "- " + rtl::Trim(of.FieldByName("Observ").AsString()) + "\r\n";
  }
  Db::TkClientDataSet& oe = Cursor(kSqlObsEmp);
  oe.First();
  obsEmp = "\r\n";
  if (!oe.Eof()) {
    obsEmp = "Observações da Empresa\r\n";
    for (; !oe.Eof(); oe.Next()) obsEmp += "- " + rtl::Trim(oe.FieldByName("Observ").AsString()) + "\r\n";
  }
  // The worker's notes are cut to 500 characters, heading included, while the company's notes are
  // added after the cut and keep their full length.
  Var("p3", rtl::Copy(obsFunc, 1, 500) + obsEmp);
  RepPrintSection(23);
  if (GetParams().GetValues("pImprimirProtocolo") == "1") {
    // Section 34 was hidden when the work history began, so it is shown for this one print and
    // then hidden again.
    Switch34(true);
    RepPrintSection(34);
    Switch34(false);
  }
}

}  // namespace PPP
