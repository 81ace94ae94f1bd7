// The class of the per-unit register, its parameters, its in-memory tables
// and the run.
#include "krolORCalculoRateio001.h"

#include "payroll/Krolsfuncoes_u.h"
#include "report/HostServices.h"
#include "rtl/SysUtils.h"

namespace krolORCalculoRateio001 {

// The member's own identifier becomes the column name, so Mapear and the Definir functions must
// spell each name alike. Renaming a member here without renaming its column would make the mapper
// ask for a name the table does not have.
#define KRW_MAPEAR(campo) m(#campo, campo)

// Binding goes by name, so this order need not follow the table's: VlrProvDecTerc comes before
// VlrProvFerias here and after it in DefinirDados. A new column that code should reach through the
// map needs three edits: the member, its line here and its definition.
void TkMapDados::Mapear(Db::TkMapeador& m) {
  KRW_MAPEAR(CodigoEmpresa);
  KRW_MAPEAR(NomeEmpresa);
  KRW_MAPEAR(CodigoEstab);
  KRW_MAPEAR(NomeEstab);
  KRW_MAPEAR(CodigoOutEmp);
  KRW_MAPEAR(NomeOutEmp);
  KRW_MAPEAR(CodigoCentroCusto);
  KRW_MAPEAR(DescrCentroCusto);
  KRW_MAPEAR(CodigoProfTipoAula);
  KRW_MAPEAR(DescrProfTipoAula);
  KRW_MAPEAR(CodigoPerCalculo);
  KRW_MAPEAR(CodigoFuncContr);
  KRW_MAPEAR(NomeFunc);
  KRW_MAPEAR(ClassifOrgan);
  KRW_MAPEAR(Chapeira);
  KRW_MAPEAR(DataAdm);
  KRW_MAPEAR(CodigoSind);
  KRW_MAPEAR(DataSindConvencao);
  KRW_MAPEAR(CodigoTipoContr);
  KRW_MAPEAR(DescrCargo);
  KRW_MAPEAR(TipoQuebraCaixa);
  KRW_MAPEAR(HoraCent);
  KRW_MAPEAR(Compet);
  KRW_MAPEAR(CodigoTipoCalc);
  KRW_MAPEAR(FichaReg);
  KRW_MAPEAR(CBO);
  KRW_MAPEAR(DataDem);
  KRW_MAPEAR(FolhaHoraDia);
  KRW_MAPEAR(TipoSalario);
  KRW_MAPEAR(InscrfederalOutEmp);
  KRW_MAPEAR(DataAfast);
  KRW_MAPEAR(DataTermino);
  KRW_MAPEAR(TipoSit);
  KRW_MAPEAR(CodigoSit);
  KRW_MAPEAR(DescrSit);
  KRW_MAPEAR(ValorSal);
  KRW_MAPEAR(DepIR);
  KRW_MAPEAR(DepSF);
  KRW_MAPEAR(ValorDeducaoIR);
  KRW_MAPEAR(VlrIRRF);
  KRW_MAPEAR(VlrIRRFDecTerc);
  KRW_MAPEAR(VlrIRRFFerias);
  KRW_MAPEAR(VlrIRRFLucro);
  KRW_MAPEAR(VlrINSS);
  KRW_MAPEAR(VlrINSSDecTerc);
  KRW_MAPEAR(VlrINSSFerias);
  KRW_MAPEAR(VlrPartEmp);
  KRW_MAPEAR(VlrPartEmpDecTerc);
  KRW_MAPEAR(VlrPartEmpFerias);
  KRW_MAPEAR(VlrFGTS);
  KRW_MAPEAR(VlrFGTSDecTerc);
  KRW_MAPEAR(VlrProvDecTerc);
  KRW_MAPEAR(VlrProvFerias);
  KRW_MAPEAR(VlrINSSProvDecTerc);
  KRW_MAPEAR(VlrINSSProvFerias);
  KRW_MAPEAR(VlrFGTSProvDecTerc);
  KRW_MAPEAR(VlrFGTSProvFerias);
  KRW_MAPEAR(VlrPISProvDecTerc);
  KRW_MAPEAR(VlrPISProvFerias);
  KRW_MAPEAR(VlrProv);
  KRW_MAPEAR(VlrVant);
  KRW_MAPEAR(VlrDesc);
  KRW_MAPEAR(VlrLiq);
  KRW_MAPEAR(VlrOutra);
  KRW_MAPEAR(VlrTotalFolha);
  KRW_MAPEAR(VlrTotalSegurado);
  KRW_MAPEAR(VlrTotalINSSParteEmp);
  KRW_MAPEAR(VlrTotalINSSEntFinanc);
  KRW_MAPEAR(VlrTotalINSSParteSat);
  KRW_MAPEAR(VlrTotalINSSAcresFAP);
  KRW_MAPEAR(VlrTotalINSSDirAuton);
  KRW_MAPEAR(VlrTotalAcresSAT);
  KRW_MAPEAR(VlrTotalINSSParteTerc);
  KRW_MAPEAR(VlrTotalValorDeducao);
  KRW_MAPEAR(VlrTotalIsencaoFilantropica);
  KRW_MAPEAR(VlrTotalSalContrEmpregado);
  KRW_MAPEAR(VlrTotalSalContrDiretor);
  KRW_MAPEAR(VlrTotalLiquido);
}

// SEQ, SEQTIPO, TotalValorEventoFilial and TotalValorEventoEmpresa are columns of the table but
// have no member in this map, so code that needs them must look them up by name on the dataset.
void TkMapCalcEventoRat::Mapear(Db::TkMapeador& m) {
  KRW_MAPEAR(CodigoEmpresa);
  KRW_MAPEAR(CodigoPerCalculo);
  KRW_MAPEAR(CodigoEstab);
  KRW_MAPEAR(CodigoFuncContr);
  KRW_MAPEAR(CodigoOutEmp);
  KRW_MAPEAR(CodigoCentroCusto);
  KRW_MAPEAR(CodigoProfTipoAula);
  KRW_MAPEAR(CodigoEvento);
  KRW_MAPEAR(TipoEvento);
  KRW_MAPEAR(DescrEvento);
  KRW_MAPEAR(ReferEventoEv);
  KRW_MAPEAR(CodigoProced);
  KRW_MAPEAR(CodigoEstrut);
  KRW_MAPEAR(ReferEvento);
  KRW_MAPEAR(ValorEvento);
}

#undef KRW_MAPEAR

namespace {

// The employee-unit table, in its field order.
void DefinirDados(Db::TFieldDefs& d) {
  using namespace Db;
  d.Add("CodigoEmpresa", ftInteger);
  d.Add("NomeEmpresa", ftString, 60);
  d.Add("CodigoEstab", ftInteger);
  d.Add("NomeEstab", ftString, 60);
  d.Add("CodigoOutEmp", ftInteger);
  d.Add("NomeOutEmp", ftString, 60);
  d.Add("CodigoCentroCusto", ftLargeint);
  d.Add("DescrCentroCusto", ftString, 60);
  d.Add("CodigoProfTipoAula", ftInteger);
  d.Add("DescrProfTipoAula", ftString, 60);
  d.Add("CodigoPerCalculo", ftInteger);
  d.Add("CodigoFuncContr", ftInteger);
  d.Add("NomeFunc", ftString, 60);
  d.Add("ClassifOrgan", ftString, 20);
  d.Add("Chapeira", ftInteger);
  d.Add("DataAdm", ftDate);
  d.Add("CodigoSind", ftInteger);
  d.Add("DataSindConvencao", ftDate);
  d.Add("CodigoTipoContr", ftInteger);
  d.Add("DescrCargo", ftString, 60);
  d.Add("TipoQuebraCaixa", ftInteger);
  d.Add("HoraCent", ftInteger);
  d.Add("Compet", ftDate);
  d.Add("CodigoTipoCalc", ftInteger);
  d.Add("FichaReg", ftString, 20);
  d.Add("CBO", ftString, 20);
  d.Add("DataDem", ftDate);
  d.Add("FolhaHoraDia", ftInteger);
  d.Add("TipoSalario", ftInteger);
  d.Add("InscrfederalOutEmp", ftString, 20);
  d.Add("DataAfast", ftDate);
  d.Add("DataTermino", ftDate);
  d.Add("TipoSit", ftInteger);
  d.Add("CodigoSit", ftInteger);
  d.Add("DescrSit", ftString, 30);
  // These columns share one type, the dependants DepIR and DepSF included, so that they can be
  // summed alike as group totals. A name added to this list becomes a column, but it is reachable
  // through TkMapDados only once it is mapped there too.
  for (const char* real : {"ValorSal",
                           "DepIR",
                           "DepSF",
                           "ValorDeducaoIR",
                           "VlrIRRF",
                           "VlrIRRFDecTerc",
                           "VlrIRRFFerias",
                           "VlrIRRFLucro",
                           "VlrINSS",
                           "VlrINSSDecTerc",
                           "VlrINSSFerias",
                           "VlrPartEmp",
                           "VlrPartEmpDecTerc",
                           "VlrPartEmpFerias",
                           "VlrFGTS",
                           "VlrFGTSDecTerc",
                           "VlrProvFerias",
                           "VlrProvDecTerc",
                           "VlrINSSProvDecTerc",
                           "VlrINSSProvFerias",
                           "VlrFGTSProvDecTerc",
                           "VlrFGTSProvFerias",
                           "VlrPISProvDecTerc",
                           "VlrPISProvFerias",
                           "VlrProv",
                           "VlrVant",
                           "VlrDesc",
                           "VlrLiq",
                           "VlrOutra",
                           "VlrTotalSegurado",
                           "VlrTotalINSSParteEmp",
                           "VlrTotalINSSEntFinanc",
                           "VlrTotalINSSParteSat",
                           "VlrTotalINSSAcresFAP",
                           "VlrTotalINSSDirAuton",
                           "VlrTotalAcresSAT",
                           "VlrTotalINSSParteTerc",
                           "VlrTotalValorDeducao",
                           "VlrTotalIsencaoFilantropica",
                           "VlrTotalSalContrEmpregado",
                           "VlrTotalSalContrDiretor",
                           "VlrTotalLiquido",
                           "VlrTotalFolha"})
    d.Add(real, ftFloat);
}

// The event table (also the summary table's structure).
void DefinirEventos(Db::TFieldDefs& d) {
  using namespace Db;
  d.Add("CodigoEmpresa", ftInteger);
  d.Add("CodigoPerCalculo", ftInteger);
  d.Add("CodigoEstab", ftInteger);
  d.Add("CodigoFuncContr", ftInteger);
  d.Add("CodigoOutEmp", ftInteger);
  d.Add("CodigoEvento", ftInteger);
  d.Add("TipoEvento", ftInteger);
  d.Add("SEQ", ftInteger);
  d.Add("SEQTIPO", ftInteger);
  d.Add("DescrEvento", ftString, 60);
  d.Add("ReferEventoEv", ftInteger);
  d.Add("CodigoProced", ftInteger);
  d.Add("CodigoEstrut", ftString, 20);
  d.Add("ReferEvento", ftFloat);
  d.Add("ValorEvento", ftFloat);
  d.Add("TotalValorEventoFilial", ftFloat);
  d.Add("TotalValorEventoEmpresa", ftFloat);
  // The unit's other keys, so that units differing only in them keep their
  // own event rows apart.
  d.Add("CodigoCentroCusto", ftLargeint);
  d.Add("CodigoProfTipoAula", ftInteger);
}

// Returns an open, empty table whose structure comes from the function passed in. The definitions
// must be complete before CreateDataSet, which builds the columns from them.
Kutildb::TDataSetPtr NovaTabela(void (*definir)(Db::TFieldDefs&)) {
  auto t = std::make_unique<Db::TkClientDataSet>();
  definir(t->FieldDefs());
  t->CreateDataSet();
  // These tables live only in memory for one run and are not written back to a database, so a log
  // of each insert and edit would only cost memory.
  t->SetLogChanges(false);
  return t;
}

}  // namespace

}  // namespace krolORCalculoRateio001

using namespace krolORCalculoRateio001;

// The event mask is made once and lasts as long as the object, whereas the tables are made and
// freed by each run.
TkrolORCalculoRateio001::TkrolORCalculoRateio001(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {
  MascEvento = std::make_unique<Krolomascevento::TrolOMascEvento>();
  Rateio::MarcarPainelProfTipoAula(GetParams());
}

// A run frees its own tables when it ends, so this call normally finds nothing left; it covers
// tables created outside a run.
TkrolORCalculoRateio001::~TkrolORCalculoRateio001() {
  LiberarTabelas();
  MascEvento.reset();
}

// The base class configures the panel first, then the rounding notices are added to the same
// panel.
void TkrolORCalculoRateio001::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  Krwutilapp::AvisosArredondamento(AParent);
}

// The mask is set by LerParametros, so amounts can be formatted only after the parameters have
// been read.
std::string TkrolORCalculoRateio001::Fmt(double v) const {
  return Krolsfuncoes_u::kFormatStr(FMascFloat, rtl::Variant(v));
}

// Turns the host's text parameters into the fields that the rest of the run reads. It overwrites
// each of those fields, so a second run on the same object keeps no choice from the first.
void TkrolORCalculoRateio001::LerParametros() {
  auto& p = GetParams();
  // A blank or non-numeric parameter falls back to the default given, so a mistyped number raises
  // no error here.
  auto inteiro = [&p](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(p.GetValues(nome)), padrao);
  };
  // The narrowing keeps only the low eight bits: 257 becomes 1 and -1 becomes 255. The enum casts
  // below check no range either, so a parameter of 9 is stored as 9, a value with no enumerator,
  // and code that switches on these fields must cope with it.
  auto byte = [](int v) { return static_cast<unsigned char>(v); };
  // Only the exact text "1" turns this on; blank, "0" or "01" leave it off.
  FProvDescColSepar = rtl::Trim(p.GetValues("pProvDescColSepar")) == "1";
  FMoeda = inteiro("pMoeda", 0);
  FDiaConver = inteiro("pDiaConver", 0);
  // The default is 1 here, unlike the other numeric parameters, so a host that does not send
  // pHoraDia gets the same value as the field's initialiser.
  FExibirRefDias = byte(inteiro("pHoraDia", 1));
  FTpQuebraPagina = static_cast<TkQuebras>(byte(inteiro("pQuebraPagina", 0)));
  FTpQuebra = static_cast<TkQuebras>(byte(inteiro("pQuebra", 0)));
  FMascFloat = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
  FOrdenarEvento = static_cast<TkOrdenacaoEvento>(byte(inteiro("pOrdenarEvento", 0)));
  FOrdenar = static_cast<TkOrdenacao>(byte(inteiro("pOrdenar", 0)));
  FCodigoPerCalculo = inteiro("pCodigoPerCalculo", 0);
  // ImprimirInterno resolves the same two parameters for the hours converter before this method
  // runs. A change to how the companies are chosen must be made in both places, or the two would
  // work on different lists.
  FEmpresas = Kutildb::EmpresasGrupoCalculo(rtl::StrToIntDef(rtl::Trim(p.GetValues("pCodigoGrupoProc")), 0),
                                            rtl::Trim(p.GetValues("pCodigoEmpresa")), true);
  FEstab = rtl::Trim(p.GetValues("pCodigoEstab"));
  FEmpregado = rtl::Trim(p.GetValues("pCodigoFuncContr"));
  FOutraEmpresa = rtl::Trim(p.GetValues("pCodigoOutEmp"));
  FCentroCusto = rtl::Trim(p.GetValues("pCodigoCentroCusto"));
}

void TkrolORCalculoRateio001::CriarTabelas() {
  FcdsDados = NovaTabela(DefinirDados);
  FcdsDados->SetIndexFieldNames(
      "CodigoEmpresa;CodigoPerCalculo;CodigoEstab;CodigoFuncContr;CodigoOutEmp; "
      "CodigoCentroCusto;CodigoProfTipoAula");
  // The map holds plain pointers to the table's fields, so the table must exist before the binding
  // and must outlive the map.
  FMapDados = std::make_unique<TkMapDados>();
  Db::FieldMapper().MapearFields(*FcdsDados, *FMapDados);
  FcdsDadoEvento = NovaTabela(DefinirEventos);
  // The order stops at the other company. Two units with other company 10 and cost centres 1 and 2
  // therefore fall in the same index range, and code that wants one unit's events must also
  // compare CodigoCentroCusto and CodigoProfTipoAula.
  FcdsDadoEvento->SetIndexFieldNames(
      "CodigoEmpresa;CodigoPerCalculo;CodigoEstab;CodigoFuncContr;CodigoOutEmp");
  FMapCalcEventoRat = std::make_unique<TkMapCalcEventoRat>();
  Db::FieldMapper().MapearFields(*FcdsDadoEvento, *FMapCalcEventoRat);
}

// The break engine goes first and the maps go before their tables, so that no map is left pointing
// at fields of a freed table. The situation and provision helpers are replaced by fresh ones,
// which keeps their state out of the next run.
void TkrolORCalculoRateio001::LiberarTabelas() {
  FQuebra.reset();
  Kutildb::DestruirSQL(FCdsNovo);
  Kutildb::DestruirSQL(FcdsEvento);
  Kutildb::DestruirSQL(FCdsDadoImposto);
  FMapCalcEventoRat.reset();
  FMapDados.reset();
  Kutildb::DestruirSQL(FcdsDadoEvento);
  Kutildb::DestruirSQL(FcdsDados);
  FSituacao = Rateio::TSituacaoNaData();
  FProvisoes = Rateio::TProvisoesUnidade();
}

void TkrolORCalculoRateio001::ImprimirInterno() {
  // Everything the run makes goes when it ends, however it ends.
  struct TLimpeza {
    TkrolORCalculoRateio001& R;
    // Runs on a normal return and also while an exception unwinds. The guard is declared before
    // anything is created, so a failure while reading parameters or filling tables is covered as
    // well. FHorasParaDia is released here because LiberarTabelas does not touch it.
    ~TLimpeza() {
      R.LiberarTabelas();
      R.FHorasParaDia.reset();
    }
  } limpeza{*this};

  auto& ds = *DataSetPrincipal();
  const std::string empresas = Kutildb::EmpresasGrupoCalculo(
      rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoGrupoProc")), 0), RepParam("pCodigoEmpresa"), true);
  // The closing date below is taken from the first record, so the cursor must be put there before
  // the field is read.
  ds.First();
  // The field may be absent from the host's dataset, in which case the pointer is null. The test
  // below then passes a default date, as it does for an empty dataset, and never dereferences the
  // null.
  const auto* dataFinal = ds.FindField("DataFinalFolha");
  FHorasParaDia = std::make_unique<Khorasparadia::TkHorasParaDia>(
      empresas, RepParam("pCodigoFuncContr"),
      ds.IsEmpty() || dataFinal == nullptr ? rtl::TDateTime() : dataFinal->AsDateTime());

  // Clears what the previous run left, so that a second run on the same object does not start
  // inside an old group.
  FQuebraAtual.clear();
  // The order matters: the tables must exist before MontarDados fills them, and the parameters
  // must be current before either is used.
  LerParametros();
  CriarTabelas();
  MontarDados();

  // The loop dereferences FQuebra, which LiberarTabelas empties after each run, so the breaks must
  // be configured again before the walk starts.
  ConfigurarQuebras();
  // Both engine calls happen while the cursor stands on the row being printed, and Next comes only
  // after them. Anything in the block that moves this cursor must put it back, or rows would be
  // skipped or printed twice. With an empty table the body never runs and no block is printed.
  for (FcdsDados->First(); !FcdsDados->Eof(); FcdsDados->Next()) {
    FQuebra->IniciarBloco();
    ImprimirBloco();
    FQuebra->FinalizarBloco();
  }
}
