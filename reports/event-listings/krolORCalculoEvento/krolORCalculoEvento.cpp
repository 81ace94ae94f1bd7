// The run of the event listing: parameters, the calculated-events provider,
// the order of the employees, the walk with its group levels, the employee
// line and the one-column event lines, and the release of the run.
#include "krolORCalculoEvento.h"

#include <algorithm>

#include "BloquearFolhaDissidio.h"
#include "GruposCalculoEvento.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORCalculoEvento {

using rtl::Variant;

// Also covers a run object dropped before ImprimirInterno finished. After a normal run this is a
// second release of the same members, so LiberarRecursos has to tolerate being called twice.
TkrolORCalculoEvento::~TkrolORCalculoEvento() { LiberarRecursos(); }

// DivisorMoeda stays 1.0 until LerCotacao replaces it, so amounts formatted earlier come out in
// the original currency. With a quotation of 5.0, a value of 150.0 is printed as 30.0 through the
// mask. Accumulators hold undivided values; the division belongs here, at print time.
std::string TkrolORCalculoEvento::Dinheiro(double v) const {
  return Krolsfuncoes_u::kFormatStr(MascaraValor, Variant(v / DivisorMoeda));
}

// Executar has several early returns (blocked payroll, empty dataset, cancelled progress). They
// all come back here, so the release after the try covers them, while the catch covers exceptions
// and passes them on.
void TkrolORCalculoEvento::ImprimirInterno() {
  Rep()->MsgConfigurar("Mensagem");
  InstalarDoBeforeSection();
  try {
    Executar();
  } catch (...) {
    LiberarRecursos();
    throw;
  }
  LiberarRecursos();
}

// Everything the run made is released however it ends; each part even when
// an earlier one fails.
void TkrolORCalculoEvento::LiberarRecursos() {
  for (auto* c : {&curOutraEmp, &curTerceiros, &CursorProvisao13, &CursorProvisaoFerias, &CursorImposto,
                  &CursorSituacao, &CursorOrganograma, &DadosEventos, &NumeroEventos})
    Kutildb::DestruirSQL(*c);
  ComandoSituacao.reset();
  FCalcINSSReceita.reset();
  RemoverDoBeforeSection();
}

// The order of the calls matters: LerParametros caches the field positions that MontarOrdenacao
// and PrepararNiveis use, MontarOrdenacao decides whether a sort matrix exists, and PrepararNiveis
// must have filled the level tables before the first headers are printed.
void TkrolORCalculoEvento::Executar() {
  auto& ds = Ds();
  if (!ds.IsEmpty()) ds.First();
  if (!ds.IsEmpty() && EventosCalculo::BloquearFolhaDissidio(ds, *Rep())) return;
  auto& params = GetParams();
  FZebrarLinha = false;
  if (params.ParamExists("pZebrarLinha")) FZebrarLinha = rtl::StrToIntDef(rtl::Trim(RepParam("pZebrarLinha")), 0) == 1;
  // A blank or non-numeric company parameter counts as 0 and removes the filter; any other number
  // restricts the dataset to the requested calculation period.
  if (rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoEmpresa")), 0) != 0) {
    ds.SetFilter(Krolsfuncoes_u::FiltroPeriodoCalculo(RepParam("pCodigoPerCalculo")));
    ds.SetFiltered(true);
  } else {
    ds.SetFiltered(false);
    ds.SetFilter("");
  }
  // Changing the filter can leave the cursor on another row, so the dataset is rewound before the
  // emptiness test and before the competence is read from the first row.
  ds.First();
  if (ds.IsEmpty()) return;
  Competencia = ds.FieldByName("Compet").AsDateTime();
  LerParametros();
  CriarProvedor();
  MontarOrdenacao();

  NumeroLinhas = ds.RecordCount();
  ComandoSituacao = Kutildb::GerarDBModelClientDataSet("", false, false, false, "", nullptr);
  // Finds the leaves that cover :pData: started on or before it and either not yet ended or
  // without an end date. Company and contract are fixed by the parameters, so the descending order
  // puts the latest start first, with Seq deciding between equal dates. Situation types 27 and 99
  // are left out.
  ComandoSituacao->Prepare(
      "select a.CodigoEmpresa, a.CodigoFuncContr, a.DataAfast, a.Seq, a.DataTermino, a.CodigoSit, s.DescrSit, "
      "s.TipoSit from Afastamento a, Situacao s where s.CodigoSit = a.CodigoSit and a.CodigoEmpresa = "
      ":pCodigoEmpresa and a.CodigoFuncContr = :pCodigoFuncContr and a.DataAfast <= :pData and (a.DataTermino >= "
      ":pData or a.DataTermino is null) and s.TipoSit not in (27, 99) order by 1 desc, 2 desc, 3 desc, 4 desc");
  ATotSit.clear();
  ATotSit[1].Descricao = "Trabalhando";

  // An empty setup means that the dataset's own index already gives the wanted order; the walk
  // then uses First and Next instead of the matrix.
  if (!AVoStep_1Setup.empty()) {
    const int L = static_cast<int>(AVoStep_1Setup.size()) - 1;
    // Each matrix row holds one employee's sort columns. The ds.FieldCount() + 15 passed here must
    // be the same number MontarOrdenacao pushes as the situation column, because it stands for a
    // value supplied by the callback and not for a dataset field.
    AVoStep_1 = EventosCalculo::MontarMatrizOrdenacao(ds, std::max(1, NumeroLinhas), AVoStep_1Setup,
                                                      ds.FieldCount() + 15, fClassifOrgan, NivelOrganograma,
                                                      [this] { return rtl::Variant(PegarSituacaoFuncionario()); });
    AVOp = L;
    // Matrix rows count from 1 and columns from 0, so the sort covers rows 1 to NumeroLinhas and
    // column AVOp is the last one, the contract.
    Kutilvariants::QSort(AVoStep_1, AVOp, 1, NumeroLinhas, Kutilvariants::QSFuncCEAllCols);
    LinhaOrdenada = 1;
    Posicionar(1);
  } else {
    ds.First();
    LinhaOrdenada = 1;
  }

  // Col reads the current row, so these report parameters can be set only after the dataset stands
  // on the first employee of the chosen order.
  RepParam("pEmpresaNome", Krolsfuncoes_u::NomeEmpresa(Col(fCodigoEmpresa).AsInteger(), true));
  RepParam("pInscricaoFederal", InscricaoFederalNivel());
  RepParam("pDataIniFolha", Col(fDataInicialFolha).AsString());
  RepParam("pDataFimFolha", Col(fDataFinalFolha).AsString());
  RepParam("pDescricaoCalculo", Col(fDescrTipoCalc).AsString());
  PrepararNiveis();
  LerCotacao();

  if (ProvDescColSepar) AColSepar = rtl::VarArrayCreate({1, 4999, -1, 5});
  // Rows 1 to 4999 are event codes; row -2 holds a level's current group key and row -3 its
  // description. Columns -1, 0 and 1 hold an event's type, code and description, and columns 2 to
  // ApQuebra its total at each level.
  ATotais = rtl::VarArrayCreate({-3, 5054, -1, ApQuebra});
  ATotEve = rtl::VarArrayCreate({1, 4999, 2, ApQuebra});
  // Rows below 1 carry text and start as empty strings; the others start at 0.0 so that the later
  // sums have a number to add to.
  for (int r = -3; r <= 5054; ++r)
    for (int n = 2; n <= ApQuebra; ++n) ATotais(r, n) = r < 1 ? Variant("") : Variant(0.0);
  for (int r = 1; r <= 4999; ++r)
    for (int n = 2; n <= ApQuebra; ++n) ATotEve(r, n) = 0.0;
  ATotFunc.fill(0);

  // Opening headers.
  for (int n = 2; n <= ApQuebra; ++n) {
    if (!NivelExiste(n)) continue;
    DescricaoQuebra.clear();
    std::string chave;
    PegarChaveQuebra(n, chave, DescricaoQuebra);
    ATotais(-2, n) = chave;
    ATotais(-3, n) = DescricaoQuebra;
    // Level 2, the company, prints no header of its own here; its name reaches the page through
    // the report parameters set above.
    if (n != 2) ImprimirCabecalhoNivel(n);
  }
  RepParam("R0", "");

  HaProximo = true;
  while (HaProximo) {
    ProcessarFuncionario();
    // Advance.
    ++LinhaOrdenada;
    if (!AVoStep_1Setup.empty()) {
      // The bound is tested first, so no matrix row past the last one is read. A key that FindKey
      // cannot locate also ends the walk.
      HaProximo = LinhaOrdenada <= NumeroLinhas && Posicionar(LinhaOrdenada);
    } else {
      ds.Next();
      HaProximo = !ds.Eof();
    }
    // LinhaOrdenada has already moved on, so minus one is the number of employees finished. A true
    // result stops the listing without closing the open groups.
    if (RepShowProgress(LinhaOrdenada - 1, NumeroLinhas)) return;
    // Closing levels, innermost first, up to the outermost that changed.
    NivelInicial = ApQuebra + 1;
    for (int n = ApQuebra; n >= 2; --n) {
      if (!NivelExiste(n)) continue;
      // The first unchanged level stops the search outwards, so HouveQuebra must also report a
      // change at an inner level when only an outer key differs. Example: company 1, establishment
      // 1 followed by company 2, establishment 1 has to count as a break at level 3. After the
      // last employee every existing level closes.
      if (HaProximo && !HouveQuebra(n)) break;
      // The dataset already stands on the next employee here, so the closing block must take the
      // finished group's data from FUltimo and the totals, not from Col.
      FecharNivel(n);
      // The new key and description are stored after FecharNivel, so the closing block still finds
      // those of the group it closes.
      if (HaProximo) {
        DescricaoQuebra.clear();
        std::string chave;
        PegarChaveQuebra(n, chave, DescricaoQuebra);
        ATotais(-2, n) = chave;
        ATotais(-3, n) = DescricaoQuebra;
      }
      // The key of level n has just been renewed, so this second HouveQuebra call is not the same
      // test as the one above. Level 2 does not depend on it.
      if ((NivelQuebraPagina == 5 || n <= NivelQuebraPagina) && HaProximo && (n == 2 || !HouveQuebra(n))) {
        RepPrintSection(12);
        Rep()->SetCSLIsPageEnd(true);
      }
      // Page numbering starts again for each company.
      if (n == 2) Rep()->SetPageNo(0);
      NivelInicial = n;
    }
    if (HaProximo) {
      // Reopens from the outermost closed level inwards, the reverse of the closing order, so that
      // outer headers come before inner ones.
      for (int n = NivelInicial; n <= ApQuebra; ++n) {
        if (!NivelExiste(n)) continue;
        if (n == 2) {
          RepParam("pEmpresaNome", rtl::FormatFloat("0000", ATotais(-2, 2).AsFloat()) + "-" + ATotais(-3, 2).AsString());
          RepParam("pInscricaoFederal", "CNPJ/CPF: " + Kutildb::kDMSQLDataSet()
                                                           .PegarValorCampo("VESTABHISTORICOATUAL", "INSCRFEDERAL",
                                                                            "CODIGOEMPRESA = :E AND CODIGOESTAB = 1",
                                                                            Kutildb::TValoresNomeados{
                                                                                {"E", ATotais(-2, 2).AsInteger()}})
                                                           .AsString());
        } else {
          ImprimirCabecalhoNivel(n);
          RepParam("pInscricaoFederal", InscricaoFederalNivel());
          RepParam("R0", "");
        }
      }
      // Refreshed for each next employee, even without a group break, because the period dates and
      // calculation kind belong to the row.
      RepParam("pEmpresaNome", Krolsfuncoes_u::NomeEmpresa(Col(fCodigoEmpresa).AsInteger(), true));
      RepParam("pDataIniFolha", Col(fDataInicialFolha).AsString());
      RepParam("pDataFimFolha", Col(fDataFinalFolha).AsString());
      RepParam("pDescricaoCalculo", Col(fDescrTipoCalc).AsString());
    }
  }
}

// With page breaks by establishment or by the first org-chart level the number is the one on the
// current row; otherwise that of establishment 1 of the current company is looked up.
std::string TkrolORCalculoEvento::InscricaoFederalNivel() {
  if (NivelQuebraPagina == 3 || NivelQuebraPagina == 5) return "CNPJ/CPF: " + Col(fINSCRFEDERAL).AsString();
  return "CNPJ/CPF: " + Kutildb::kDMSQLDataSet()
                            .PegarValorCampo("VESTABHISTORICOATUAL", "INSCRFEDERAL",
                                             "CODIGOEMPRESA = :E AND CODIGOESTAB = 1",
                                             Kutildb::TValoresNomeados{{"E", Col(fCodigoEmpresa).AsInteger()}})
                            .AsString();
}

void TkrolORCalculoEvento::LerParametros() {
  auto& p = GetParams();
  auto inteiro = [&](const char* nome, int padrao) { return rtl::StrToIntDef(rtl::Trim(p.GetValues(nome)), padrao); };
  const int quebra = inteiro("pQuebra", 1);
  const int quebraPagina = inteiro("pQuebraPagina", 1);
  QuebraSituacao = rtl::Trim(p.GetValues("pQuebraSituacao")) == "1";
  SepAnSi = rtl::Trim(p.GetValues("pSepAnSi")) == "1";
  NivelOrganograma = inteiro("pNivelOrgram", 0);
  ProvDescColSepar = rtl::Trim(p.GetValues("pProvDescColSepar")) == "1";
  ImpFuncSEve = rtl::Trim(p.GetValues("pImpFuncSEve")) == "1";
  OStep = inteiro("poStep_1", 0);
  OrdenarEmpresa = p.ParamExists("pOrdenarEmpresa") ? inteiro("pOrdenarEmpresa", 1) : 1;
  OqEvento = inteiro("oqEvento", 0);
  ApTipo = static_cast<uint8_t>(inteiro("pTipo", 0));
  Moeda = inteiro("pMoeda", 0);
  DiaConver = inteiro("pDiaConver", 0);
  const std::string estab = rtl::Trim(p.GetValues("pCodigoEstab"));
  const std::string organ = rtl::Trim(p.GetValues("pClassifOrgan"));
  // A blank parameter leaves the filter text empty instead of building an interval from nothing.
  FFiltroEstab = estab.empty() ? std::string() : Kutilinclusao::FilterInterval("X.CODIGOESTAB", estab, 1, true, 1);
  FFiltroOrgan = organ.empty() ? std::string() : Kutilinclusao::FilterInterval("X.CLASSIFORGAN", organ, 2, true, 1);
  // The page-break level is capped at the grouping level: pQuebraPagina 3 with pQuebra 1 gives
  // min(5, 3) = 3.
  NivelQuebraPagina = std::min(quebraPagina + 2, quebra + 2);
  ApQuebra = quebra + 2;
  // Each org-chart level beyond the first adds a group level, and the situation adds one more
  // innermost. With pQuebra 3, pNivelOrgram 2 and situation on, ApQuebra goes 5, 6, 7, and
  // NivelProfundidade gives back 6.
  if (ApQuebra == 5 && NivelOrganograma > 0) ApQuebra = 5 + NivelOrganograma - 1;
  if (QuebraSituacao) ++ApQuebra;
  if (OqEvento == 1)
    AVoqEvento = rtl::VarArrayOf({1, 0});
  else if (OqEvento == 2)
    AVoqEvento = rtl::VarArrayOf({-1, 0});
  else
    AVoqEvento = rtl::VarArrayOf({0});

  auto& ds = Ds();
  // Positions are resolved once per run so that Col can read by index for each employee.
  auto ix = [&ds](const char* nome) { return ds.FieldByName(nome).Index(); };
  fCodigoEmpresa = ix("CodigoEmpresa");
  fCodigoPerCalculo = ix("CodigoPerCalculo");
  fCodigoFuncContr = ix("CodigoFuncContr");
  fCodigoEstab = ix("CodigoEstab");
  fClassifOrgan = ix("ClassifOrgan");
  fCodigoLocalCtb = ix("CodigoLocalCtb");
  fDescrLocalCtb = ix("DescrLocalCtb");
  fValorSal = ix("ValorSal");
  fNomeFunc = ix("NomeFunc");
  fChapeira = ix("Chapeira");
  fDataInicialFolha = ix("DataInicialFolha");
  fDataFinalFolha = ix("DataFinalFolha");
  fDataPgto = ix("DataPgto");
  fHoraCent = ix("HoraCent");
  fCompet = ix("Compet");
  fDescrTipoCalc = ix("DescrTipoCalc");
  fCodigoTipoCalc = ix("CodigoTipoCalc");
  fNomeEmpresa = ix("NomeEmpresa");
  fNomeEstab = ix("NomeEstab");
  fDescrOrgan = ix("DescrOrgan");
  fINSCRFEDERAL = ix("INSCRFEDERAL");
  ColunaSituacao = -1;
}

// The provider is freed as soon as its datasets are cloned, also when a step
// in between fails; the clones are the run's.
void TkrolORCalculoEvento::MontarOrdenacao() {
  auto& ds = Ds();
  AVoStep_1Setup.clear();
  // The leading columns and the contract at the end are the keys Posicionar reads back, so their
  // positions must match the index fields named there.
  if (OrdenarEmpresa == 1) {
    AVoStep_1Setup = {fCodigoPerCalculo, fCodigoEmpresa};
  } else {
    AVoStep_1Setup = {fNomeEmpresa, fCodigoEmpresa, fCodigoPerCalculo};
  }
  const int P = NivelProfundidade();
  if (P == 3) AVoStep_1Setup.push_back(fCodigoEstab);
  if (P == 4) AVoStep_1Setup.insert(AVoStep_1Setup.end(), {fCodigoEstab, fCodigoLocalCtb});
  if (P >= 5) AVoStep_1Setup.insert(AVoStep_1Setup.end(), {fCodigoEstab, fClassifOrgan});
  if (QuebraSituacao) {
    // This number lies beyond the real field indexes and marks the situation column; its place in
    // the setup is kept so that ProcessarFuncionario can read the value back.
    AVoStep_1Setup.push_back(ds.FieldCount() + 15);
    ColunaSituacao = static_cast<int>(AVoStep_1Setup.size()) - 1;
  }
  if (OStep == 1) AVoStep_1Setup.push_back(fNomeFunc);
  if (OStep == 2) AVoStep_1Setup.push_back(fChapeira);
  // The contract goes last, which settles ties between equal names or badges and lets Posicionar
  // find it at the last column whatever lies in between.
  AVoStep_1Setup.push_back(fCodigoFuncContr);
  // Grouping by company alone, ordered by contract, is exactly what the dataset index delivers, so
  // the matrix is given up and the cleared setup sends Executar down the First and Next path.
  if (!QuebraSituacao && P == 2 && OStep != 1 && OStep != 2) {
    const std::string indice = OrdenarEmpresa == 1 ? "CodigoPerCalculo;CodigoEmpresa;CodigoFuncContr"
                                                   : "NomeEmpresa;CodigoEmpresa;CodigoPerCalculo;CodigoFuncContr";
    if (!rtl::SameText(ds.GetIndexFieldNames(), indice)) ds.SetIndexFieldNames(indice);
    AVoStep_1Setup.clear();
  }
}

// Moves the main dataset to the employee of matrix row r, counted from 1. For a setup of period,
// company, establishment, name and contract, L is 4 and the key is made of columns 0, 1 and 4.
// Returns false when no row has that key.
bool TkrolORCalculoEvento::Posicionar(int r) {
  auto& ds = Ds();
  const int L = static_cast<int>(AVoStep_1Setup.size()) - 1;
  if (OrdenarEmpresa == 1) {
    const char* indice = "CodigoPerCalculo;CodigoEmpresa;CodigoFuncContr";
    // The index is assigned only when it differs, since this runs for each employee of a sorted
    // walk.
    if (!rtl::SameText(ds.GetIndexFieldNames(), indice)) ds.SetIndexFieldNames(indice);
    return ds.FindKey({AVoStep_1(r, 0), AVoStep_1(r, 1), AVoStep_1(r, L)});
  }
  const char* indice = "NomeEmpresa;CodigoEmpresa;CodigoPerCalculo;CodigoFuncContr";
  if (!rtl::SameText(ds.GetIndexFieldNames(), indice)) ds.SetIndexFieldNames(indice);
  return ds.FindKey({AVoStep_1(r, 0), AVoStep_1(r, 1), AVoStep_1(r, 2), AVoStep_1(r, L)});
}

void TkrolORCalculoEvento::PrepararNiveis() {
  // Tables are addressed directly by level number, so slots 0 and 1 stay unused. A -1 marks a
  // level without a dataset field, such as level 4 when org-chart levels are in use.
  AqbFld.assign(static_cast<size_t>(ApQuebra + 2), -1);
  AqbFldDesc.assign(static_cast<size_t>(ApQuebra + 2), -1);
  AqbDesc.assign(static_cast<size_t>(ApQuebra + 2), std::string());
  AqbFld[2] = fCodigoEmpresa;
  AqbFldDesc[2] = fNomeEmpresa;
  AqbDesc[2] = "Empresa: ";
  const int P = NivelProfundidade();
  if (P >= 3) {
    AqbFld[3] = fCodigoEstab;
    AqbFldDesc[3] = fNomeEstab;
    AqbDesc[3] = "Filial: ";
  }
  if (P == 4) {
    AqbFld[4] = fCodigoLocalCtb;
    AqbFldDesc[4] = fDescrLocalCtb;
    AqbDesc[4] = "Local Contábil: ";
  }
  // All org-chart levels share the same key and description columns; only the label tells them
  // apart. With NivelOrganograma 2, levels 5 and 6 are labelled [1] and [2].
  for (int n = 5; n <= P; ++n) {
    AqbFld[static_cast<size_t>(n)] = fClassifOrgan;
    AqbFldDesc[static_cast<size_t>(n)] = fDescrOrgan;
    AqbDesc[static_cast<size_t>(n)] =
        NivelOrganograma == 0 ? std::string("Organograma: ") : "Organograma[" + std::to_string(n - 4) + "]: ";
  }
  if (QuebraSituacao) AqbDesc[static_cast<size_t>(ApQuebra + 1)] = "Situação: ";
}

void TkrolORCalculoEvento::LerCotacao() {
  DivisorMoeda = 1.0;
  if (Moeda == 0) return;
  // DiaConver 0 takes the period's first day, 1 its last day and any other value the payment date.
  // The time part is dropped before the quotation is looked up.
  const rtl::TDateTime data = rtl::DateOf(
      (DiaConver == 0 ? Col(fDataInicialFolha) : DiaConver == 1 ? Col(fDataFinalFolha) : Col(fDataPgto)).AsDateTime());
  DivisorMoeda = Krolsfuncoes_u::PegarCotacao(Moeda, data);
}

// One employee: situation, employee line, events, bases summary.
void TkrolORCalculoEvento::ProcessarFuncionario() {
  auto& ds = Ds();
  // When grouping by situation the code was already worked out for the sort, and reusing it keeps
  // the employee in the group where the sort placed him.
  const int s = QuebraSituacao ? AVoStep_1(LinhaOrdenada, ColunaSituacao).AsInteger() : PegarSituacaoFuncionario();
  SituacaoAtual = s;
  // A code not seen before gets a new entry with zero counts here. The employee is counted at each
  // level, so each closing group has its own headcount.
  auto& sit = ATotSit[s];
  for (int n = 2; n <= ApQuebra; ++n) ++sit.Contagem[n];
  RepParam("R0", sit.Descricao);
  RepParam("R1", Dinheiro(Col(fValorSal).AsFloat()));

  const int empresa = Col(fCodigoEmpresa).AsInteger();
  const int contrato = Col(fCodigoFuncContr).AsInteger();
  const int periodo = Col(fCodigoPerCalculo).AsInteger();
  auto& ev = *DadosEventos;
  const char* indice = "CodigoEmpresa;CodigoFuncContr;CodigoPerCalculo;CodigoEvento";
  // One index serves both lookups below: the full four-field key for a single event and the
  // three-field prefix for the employee's first event.
  if (!rtl::SameText(ev.GetIndexFieldNames(), indice)) ev.SetIndexFieldNames(indice);
  TemEvento5020 = ev.FindKey({empresa, contrato, periodo, 5020});
  ItensAntesEventos();
  // This lookup must come last, because the search for event 5020 moves the same cursor and the
  // loop below has to start at the employee's first event.
  TemEventos = ev.FindKey({empresa, contrato, periodo});

  // ApTipo 1 suppresses the employee and single-column event lines, while the totals below are
  // still accumulated.
  if ((ImpFuncSEve || TemEventos) && ApTipo != 1) {
    const int linhas = LinhasEventosFuncionario(empresa, Col(fCodigoEstab).AsVariant(), contrato);
    // Only ever asks for a page end: a false here would drop the one a group
    // break has just asked for, and the next company's first employee would
    // print at the foot of the previous company's last page.
    if (!Rep()->KeepTogether &&
        !Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{11, 1}, {8, 1}, {12, 1}, {10, linhas}}))
      RepEndOfPage(true);
    RepPrintSection(12);
    RepPrintSection(8);
  }
  if (ImpFuncSEve && TemEventos && ApTipo != 1) {
    RepPrintSection(9);
    RepPrintSection(9);
  }
  if (ProvDescColSepar) IniciarColunasSeparadas();

  while (TemEventos) {
    const double v = Ev(eValorEvento).AsFloat();
    const int c = Ev(eCodigoEvento).AsInteger();
    // Called for each event, including codes of 5000 and above, which the block below leaves out
    // of the event totals.
    ItensEvento();
    // The bounds match the event rows of ATotais and ATotEve; a code outside them would fall on
    // other rows or outside the matrix.
    if (c < 5000 && c > 0) {
      ATotais(c, -1) = Ev(eTipoEvento).AsInteger();
      ATotais(c, 0) = c;
      ATotais(c, 1) = Ev(eDescrEvento).AsString();
      // The value goes into each level at once: with ApQuebra 3, an event of 150.0 adds 150.0 to
      // columns 2 and 3, so closing a level needs no summing of inner groups.
      for (int n = 2; n <= ApQuebra; ++n) ATotais(c, n) = ATotais(c, n).AsFloat() + v;
      const double r = Ev(eReferEvento).AsFloat();
      // Only references measured in hours are summed; other kinds stay out of ATotEve.
      if (Ev(eReferEventoEv).AsInteger() == Krolsfuncoes_u::kReferenciaHoras)
        for (int n = 2; n <= ApQuebra; ++n) ATotEve(c, n) = ATotEve(c, n).AsFloat() + r;
      // Zero-valued events print only when their structure code asks for it. Their totals and
      // hours were already counted above.
      if (v != 0 || EventosCalculo::EventoImprimeZerado(Ev(eCodigoEstrut).AsString())) {
        TextoHoraCent = Col(fHoraCent).AsString();
        RepParam("R43", Ev(eCodigoEvento).AsString());
        RepParam("R44", Ev(eTipoEvento).AsString());
        RepParam("R45", Ev(eDescrEvento).AsString());
        if (ProvDescColSepar) {
          AcrescentarColunaSeparada();
        } else {
          RepParam("R0", r == 0 ? std::string()
                                : MascEvento->GetReferEventEx(Ev(eCodigoEmpresa).AsInteger(),
                                                              Ev(eCodigoFuncContr).AsInteger(), c, r, true));
          RepParam("R1", Dinheiro(v));
          if (ApTipo != 1) RepPrintSection(10);
        }
      }
    }
    ev.Next();
    // The index keeps an employee's events together, so the first row with another company,
    // contract or period ends the loop. Eof is tested first, before any field is read.
    TemEventos = !ev.Eof() && Ev(eCodigoEmpresa).AsInteger() == empresa && Ev(eCodigoFuncContr).AsInteger() == contrato &&
                 Ev(eCodigoPerCalculo).AsInteger() == periodo;
  }
  ItensDepoisEventos();
  // What the closing block of this employee's groups reads.
  FUltimo.CodigoEmpresa = empresa;
  FUltimo.CodigoTipoCalc = Col(fCodigoTipoCalc).AsInteger();
  FUltimo.Compet = Col(fCompet).AsDateTime();
  FUltimo.DataPgto = Col(fDataPgto).AsDateTime();
  (void)ds;
}

}  // namespace krolORCalculoEvento
