// The class of the apportioned register, its head-office check and
// reference-in-days rule, and the run's set-up and main loop.
#include "krolORCalculoRateio.h"

#include "db/Kutilinclusao.h"
#include "payroll/Kroldpcalculoeventorateio.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

namespace {
constexpr const char* kMascaraValor = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
}  // namespace

TkrolORCalculoRateio::TkrolORCalculoRateio(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {
  MascEvento = std::make_unique<Krolomascevento::TrolOMascEvento>();
  Rateio::MarcarPainelProfTipoAula(GetParams());
}

// LiberarRecursos leaves qEvento and qTotEvento alone because they outlive a run, so they are
// freed here, after the run's own resources.
TkrolORCalculoRateio::~TkrolORCalculoRateio() {
  LiberarRecursos();
  qEvento.reset();
  qTotEvento.reset();
  MascEvento.reset();
}

void TkrolORCalculoRateio::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  Krwutilapp::AvisosArredondamento(AParent);
}

std::string TkrolORCalculoRateio::Dinheiro(double v) const {
  return Krolsfuncoes_u::kFormatStr(kMascaraValor, Variant(v));
}
// A factor of exactly 1 returns the stored amount untouched, without rounding. Otherwise the
// division is rounded at once: 10.00 at a quotation of 3 gives 3.33, and that figure is what
// totals must add up.
double TkrolORCalculoRateio::EmMoeda(double v) const {
  return FatorCotacao == 1.0 ? v : Kutil::RoundValor(v / FatorCotacao, 2);
}
// Reads the current row by position. The ixQu indexes start at 0, so before LerColunasPrincipal
// has run this would silently return the first column instead of the one wanted.
Db::TField& TkrolORCalculoRateio::Col(int ix) const { return DataSetPrincipal()->Fields(ix); }
Db::TField& TkrolORCalculoRateio::Ev(int ix) const { return qEvento->Fields(ix); }

// ---------------------------------------------------------------- head office

bool TkrolORCalculoRateio::ValidarEstabMatriz() {
  auto& rep = *Rep();
  rep.MsgLimparListaMensagem();
  std::string empresas =
      Kutildb::EmpresasGrupoCalculo(rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoGrupoProc")), 0), "", true);
  // Without a group, the companies selected; an empty list gives no
  // condition: every company is checked.
  if (empresas.empty() && rep.ParamExists("pCodigoEmpresa")) empresas = rtl::Trim(RepParam("pCodigoEmpresa"));
  const std::string filtro = Kutilinclusao::FilterInterval("E.CODIGOEMPRESA", empresas, 1, true, 1);
  // The establishment number is tested in the join, not in WHERE. A company without establishment
  // 1 therefore survives with null ES columns, and the IS NULL condition keeps just those
  // companies.
  auto cursor = Kutildb::ExecutarSQL(
      "SELECT E.CODIGOEMPRESA, E.NOMEEMPRESA, ES.CODIGOESTAB, ES.INSCRFEDERAL FROM EMPRESA E LEFT JOIN ESTAB "
      "ES ON"
      " (ES.CODIGOEMPRESA = E.CODIGOEMPRESA AND ES.CODIGOESTAB = 1) WHERE ES.CODIGOESTAB IS NULL " +
          filtro + " ORDER BY ES.CODIGOESTAB, E.CODIGOEMPRESA",
      {}, true, false, -1, "", nullptr, true);
  bool ok = true;
  for (cursor->First(); !cursor->Eof(); cursor->Next()) {
    if (!cursor->FieldByName("CODIGOESTAB").IsNull()) continue;
    ok = false;
    rep.MsgMensagem(0, "Não foi possível encontrar o estabelecimento Matriz da empresa : " +
                           cursor->FieldByName("NOMEEMPRESA").AsString() + ".");
  }
  return ok;
}

// ---------------------------------------------------------------- reference in days

bool TkrolORCalculoRateio::ExibirReferenciaEmDias() {
  if (Ev(ixqEReferEvento_1).AsInteger() == 4) return false;
  if (FExibirRefDias == 2) return true;
  if (FExibirRefDias != 3) return false;
  if (Krolsfuncoes_u::EstruturaDeFalta(Ev(ixqECodigoEstrut).AsString())) return false;
  return Krolsfuncoes_u::PegarFolhaHoraDia(Col(ixFolhaHoraDia).AsInteger(),
                                           Col(ixQuTipoSalario).AsInteger()) == 1;
}

// ---------------------------------------------------------------- run

void TkrolORCalculoRateio::ImprimirInterno() {
  try {
    Executar();
  } catch (...) {
    LiberarRecursos();
    throw;
  }
  LiberarRecursos();
}

// Everything of the run but the two provider clones, each part even when an
// earlier one failed.
void TkrolORCalculoRateio::LiberarRecursos() {
  Kutildb::DestruirSQL(CursorEstab);
  Kutildb::DestruirSQL(FSituacao);
  INSSLidos.clear();
  INSSUnidades.clear();
  ParamsEstab.reset();
  NomesEmpresa.Limpar();
  TitulosEstab.clear();
  InscricoesMatriz.clear();
  // Replacing these objects with new ones drops the rows they cached, so the next run reads leaves
  // and provisions from the database again.
  SituacaoNaData = Rateio::TSituacaoNaData();
  Provisoes = Rateio::TProvisoesUnidade();
  FHorasParaDia.reset();
  TabEvento = TabRefEvento = TabSituacao = TabDuasColunas = Variant();
}

// Prepares and then prints one run: checks, filter, parameters, sort order, column indexes,
// currency factor, tables, and last the loop over the main rows. The order matters, as later steps
// read the current row through indexes resolved earlier. A failed head-office check or an empty
// dataset ends the run quietly, without an exception.
void TkrolORCalculoRateio::Executar() {
  // 1
  if (!ValidarEstabMatriz()) return;
  auto& ds = *DataSetPrincipal();
  // 2
  PassoAtual = "1.1";
  // LerColunasPrincipal sets this pair only when both columns exist, so indexes from an earlier
  // run must not remain.
  ixQuTipoSalario = ixFolhaHoraDia = 0;
  const std::string empresas = Kutildb::EmpresasGrupoCalculo(
      rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoGrupoProc")), 0), RepParam("pCodigoEmpresa"), true);
  const auto* dataFinal = ds.FindField("DataFinalFolha");
  FHorasParaDia = std::make_unique<Khorasparadia::TkHorasParaDia>(
      empresas, RepParam("pCodigoFuncContr"),
      ds.IsEmpty() || dataFinal == nullptr ? rtl::TDateTime() : dataFinal->AsDateTime());
  // 3: every failure from here on carries the step it happened in.
  try {
    // 4: the period filter, from the parsed number only
    if (rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoEmpresa")), 0) != 0) {
      ds.SetFilter(Krolsfuncoes_u::FiltroPeriodoCalculo(RepParam("pCodigoPerCalculo")));
      ds.SetFiltered(true);
    } else {
      ds.SetFiltered(false);
      ds.SetFilter("");
    }
    ds.First();
    if (ds.IsEmpty()) return;
    // 5
    auto& p = GetParams();
    auto inteiro = [&](const char* nome, int padrao) {
      return rtl::StrToIntDef(rtl::Trim(p.GetValues(nome)), padrao);
    };
    // Adding 2 turns the choice into a group level: 1 becomes 3 (company), 2 becomes 4
    // (establishment), 3 becomes 5 (unit) and 4 becomes 6 (situation).
    NivelQuebraPagina = inteiro("pQuebraPagina", 1) + 2;
    QuebraSituacao = inteiro("pQuebraSituacao", 0) == 2;
    UltimoNivel = QuebraSituacao ? 6 : 5;
    OqEvento = inteiro("oqEvento", 0);
    OStep = inteiro("poStep_1", 0);
    SepAnSi = p.GetValues("pSepAnSi") == "1";
    DuasColunas = rtl::Trim(p.GetValues("pProvDescColSepar")) == "1";
    Tipo = inteiro("pTipo", 0);
    Moeda = inteiro("pMoeda", 0);
    DiaConver = inteiro("pDiaConver", 0);
    FExibirRefDias = static_cast<unsigned char>(inteiro("pHoraDia", 1));
    // 6: the employees' order
    std::string indice =
        OStep >= 0 && OStep <= 2
            ? "CodigoPerCalculo;CodigoEmpresa;CodigoEstab;CodigoOutEmp;CodigoCentroCusto"
            : "NomeEmpresa;CodigoEmpresa;CodigoPerCalculo;CodigoEstab;CodigoOutEmp;CodigoCentroCusto";
    if (QuebraSituacao) indice += ";CodigoSit";
    if (OStep == 0 || OStep == 3) indice += ";CodigoFuncContr";
    if (OStep == 1 || OStep == 4) indice += ";NomeFunc";
    if (OStep == 2 || OStep == 5) indice += ";Chapeira";
    ds.SetIndexFieldNames(indice);
    // Returns to the first row of the new order, since the header, quotation dates and opening
    // captions below are taken from the current row.
    ds.First();
    // 7: the order of the event totals (key columns of the event table)
    if (OqEvento == 1)
      ChaveOrdemEventos = rtl::VarArrayOf({2, 1});
    else if (OqEvento == 2)
      ChaveOrdemEventos = rtl::VarArrayOf({0, 1});
    else
      ChaveOrdemEventos = rtl::VarArrayOf({1});
    // 8
    CriarProvedor();
    // Must follow the reading of pHoraDia, which it may override, and precede the first use of Col
    // with an ixQu index.
    LerColunasPrincipal();
    // 9
    RepParam("pNomeEmpresa", NomesEmpresa.Nome(Col(ixQuCodigoEmpresa).AsInteger()));
    RepParam("pInscricaoFederal", InscricaoFederalCabecalho());
    // 10
    LerColunasEventos();
    // Indexed by group level; the leading empty entries keep level 3 at index 3.
    TitulosTotal = {
        "", "", "", "Total da Empresa: ", "Total da Filial: ", "Total do Rateio: ", "Total da Situação: "};
    // 11
    FSituacao = Kutildb::ExecutarSQL("select CodigoSit, DescrSit from Situacao order by CodigoSit", {}, true,
                                     false, -1, "", nullptr, true);
    // 12: each company's leaves are read on their first use (SituacaoNaData).
    // 13
    FatorCotacao = 1.0;
    if (Moeda != 0) {
      // The dates come from the first row only, so one quotation serves the whole run.
      FatorCotacao = Rateio::PegarCotacao(
          Moeda, Rateio::DataCotacao(DiaConver, Col(ixQuDataInicialFolha).AsDateTime(),
                                     Col(ixQuDataFinalFolha).AsDateTime(), Col(ixQuDataPgto).AsDateTime()));
    }
    // 14
    PassoAtual = "1.5";
    if (DuasColunas) TabDuasColunas = rtl::VarArrayCreate({1, 4999, 0, 5});
    // The bounds come in pairs: rows -1 to 5054, columns 0 to the last level. The level columns
    // are filled with 0.0 so that amounts can be added to them straight away.
    TabEvento = rtl::VarArrayCreate({-1, 5054, 0, UltimoNivel});
    for (int r = 0; r <= 5054; ++r)
      for (int L = 3; L <= UltimoNivel; ++L) TabEvento(r, L) = 0.0;
    PassoAtual = "1.56";
    TabRefEvento = rtl::VarArrayCreate({1, 4999, 3, UltimoNivel});
    for (int r = 1; r <= 4999; ++r)
      for (int L = 3; L <= UltimoNivel; ++L) TabRefEvento(r, L) = 0.0;
    PassoAtual = "1.57";
    TabSituacao = rtl::VarArrayCreate({1, 4999, 1, UltimoNivel});
    for (int r = 1; r <= 4999; ++r)
      for (int L = 3; L <= UltimoNivel; ++L) TabSituacao(r, L) = 0;
    // Situation 1 is named beforehand, as a working employee has no leave row to supply a
    // description.
    TabSituacao(1, 1) = 1;
    TabSituacao(1, 2) = "Trabalhando";
    PassoAtual = "1.58";
    ResumoFunc.fill(0);
    SomaProced18 = SomaProced83 = 0;
    // 15: the captions of the first row's groups
    for (int L = 3; L <= UltimoNivel; ++L) {
      // Row 0 keeps the caption of the open group of each level. It is written after the zeroing
      // above, which covers row 0 too.
      TabEvento(0, L) = PegarTituloNivel(L);
      if (L > 3) {
        // Dropping 8 characters removes "Total da" or "Total do" and keeps the blank: "Total da
        // Filial: " becomes " Filial: ".
        RepParam("R0", TitulosTotal[static_cast<size_t>(L)].substr(8) + TabEvento(0, L).AsString());
        RepPrintSection(14);
      }
    }
    // 16
    const int total = ds.RecordCount();
    int feitos = 0;
    // Levels are closed after Next, with the dataset already on the following row, or with true
    // once the rows have run out. When RepShowProgress answers true the loop ends before that
    // call, so the open groups get no closing totals.
    while (!ds.Eof()) {
      ProcessarFuncionario();
      ResumoFuncionario();
      ds.Next();
      ++feitos;
      if (RepShowProgress(feitos, total)) break;
      FecharNiveis(ds.Eof());
    }
  } catch (rtl::EAbort&) {
    throw;
  } catch (Krolsfuncoes_u::ECotacaoInexistente&) {
    throw;  // names its cause whole: no step in front
  } catch (rtl::Exception& e) {
    e.SetMessage(PassoAtual + e.Message());
    throw;
  } catch (std::exception& e) {
    throw rtl::Exception(PassoAtual + e.what());
  }
  // 17: LiberarRecursos
}

// With page breaks by establishment, unit or situation the header shows the current row's own
// registration; otherwise it shows that of establishment 1 of the company.
std::string TkrolORCalculoRateio::InscricaoFederalCabecalho() {
  if (NivelQuebraPagina >= 4 && NivelQuebraPagina <= 6)
    return "CNPJ/CPF: " + Col(ixQuInscrFederal).AsString();
  // The head office's registration is read once per company of the run.
  const int empresa = Col(ixQuCodigoEmpresa).AsInteger();
  // try_emplace inserts an empty text and reports whether the company is new. A null registration
  // stays cached as empty text, so it is not looked up again.
  auto [inscricao, nova] = InscricoesMatriz.try_emplace(empresa);
  if (nova) {
    const Variant v = Kutildb::kDMSQLDataSet().PegarValorCampo(
        "ESTAB", "INSCRFEDERAL", "CODIGOEMPRESA = :pCodigoEmpresa and CODIGOESTAB = 1",
        Kutildb::TValoresNomeados{{"pCodigoEmpresa", empresa}});
    inscricao->second = v.IsNull() || v.IsClear() ? std::string() : v.AsString();
  }
  return "CNPJ/CPF: " + inscricao->second;
}

// The provider is freed as soon as its results are cloned, also when a step
// in between fails; the clones are the object's.
void TkrolORCalculoRateio::CriarProvedor() {
  auto eventos = Kroldpcalculoeventorateio::CarregarEventosCalculados(*this, true);
  qEvento = std::move(eventos.Dados);
  qTotEvento = std::move(eventos.NumeroEventos);
  qTotEvento->SetIndexFieldNames("CodigoEmpresa;CodigoEstab;CodigoFuncContr");
}

void TkrolORCalculoRateio::LerColunasPrincipal() {
  auto& ds = *DataSetPrincipal();
  auto ix = [&ds](const char* nome) { return ds.FieldByName(nome).Index(); };
  ixQuCodigoEmpresa = ix("CodigoEmpresa");
  ixQuCodigoEstab = ix("CodigoEstab");
  ixQuClassifOrgan = ix("ClassifOrgan");
  ixQuValorSal = ix("ValorSal");
  ixQuCodigoFunc = ix("CodigoFuncContr");
  ixQuNomeFunc = ix("NomeFunc");
  ixQuChapeira = ix("Chapeira");
  ixQuCodigoPerCalculo = ix("CodigoPerCalculo");
  ixQuDataInicialFolha = ix("DataInicialFolha");
  ixQuDataFinalFolha = ix("DataFinalFolha");
  ixQuDataPgto = ix("DataPgto");
  ixQuTipoQuebraCaixa = ix("TipoQuebraCaixa");
  ixQuHoraCent = ix("HoraCent");
  ixQuCodigoOutEmp = ix("CodigoOutEmp");
  ixQuCodigoCentroCusto = ix("CodigoCentroCusto");
  ixQuCodigoProfTipoAula = ix("CodigoProfTipoAula");
  ixQuNomeOutEmp = ix("NomeOutEmp");
  ixQuInscrFederalOutEmp = ix("InscrFederalOutEmp");
  ixQuDescrCentroCusto = ix("DescrCentroCusto");
  ixQuDescrProfTipoAula = ix("DescrProfTipoAula");
  ixQuCompet = ix("Compet");
  ixQuInscrFederal = ix("InscrFederal");
  ixQuCodigoSituacao = ix("CodigoSit");
  ixQuCodigoTipoCalc = ix("CodigoTipoCalc");
  ixQuNomeEmpresa = ix("NomeEmpresa");
  auto* folha = ds.FindField("FolhaHoraDia");
  auto* tipoSalario = ds.FindField("TipoSalario");
  // Both columns are needed for the hour/day rule. If either is missing, mode 1 turns days off, so
  // ExibirReferenciaEmDias never reads through the unset indexes.
  if (folha != nullptr && tipoSalario != nullptr) {
    ixFolhaHoraDia = folha->Index();
    ixQuTipoSalario = tipoSalario->Index();
  } else {
    FExibirRefDias = 1;
  }
  // Indexed by level, and built last because it copies indexes resolved above. Only company and
  // establishment have a column here.
  ColunasNivel = {0, 0, 0, ixQuCodigoEmpresa, ixQuCodigoEstab, 0, 0};
}

// Needs qEvento, so CriarProvedor must have run. The step text changes midway: a failure on the
// columns before it is reported under 1.1, one after it under 1.4.
void TkrolORCalculoRateio::LerColunasEventos() {
  auto& d = *qEvento;
  auto ix = [&d](const char* nome) { return d.FieldByName(nome).Index(); };
  ixqECodigoEmpresa = ix("CodigoEmpresa");
  ixqECodigoFunc = ix("CodigoFuncContr");
  ixqECodigoPerCalculo = ix("CodigoPerCalculo");
  ixqECodigoEstab = ix("CodigoEstab");
  ixqEClassifOrgan = ix("ClassifOrgan");
  ixqECodigoEvento = ix("CodigoEvento");
  PassoAtual = "1.4";
  ixqEValorEvento = ix("ValorEvento");
  ixqEBaseEvento = ix("BaseEvento");
  ixqECodigoEstrut = ix("CodigoEstrut");
  ixqETipoEvento = ix("TipoEvento");
  ixqEDescrEvento = ix("DescrEvento");
  ixqEReferEvento = ix("ReferEvento");
  ixqECodigoProced = ix("CodigoProced");
  // This is ReferEventoEv, the kind that ExibirReferenciaEmDias compares with 4, not the
  // ReferEvento column read above.
  ixqEReferEvento_1 = ix("ReferEventoEv");
  ixqECodigoOutEmp = ix("CodigoOutEmp");
  ixqECodigoCentroCusto = ix("CodigoCentroCusto");
  ixqECodigoProfTipoAula = ix("CodigoProfTipoAula");
  ixqEValorEventoRateio = ix("ValorEventoRateio");
  ixqEBaseEventoRateio = ix("BaseEventoRateio");
  ixqEReferEventoRateio = ix("ReferEventoRateio");
}
