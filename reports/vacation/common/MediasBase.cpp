/*
 * Prints, employee by employee, the monthly figures behind each event's average, with totals and a
 * summary. ImprimirInterno reads the options, PrepararCaminhada sorts a copy of the main dataset's
 * order columns, and Caminhar follows that order, moving the dataset to each row. When a row
 * starts a new calculation, ProcessarLinha runs the averages query and passes its result to the
 * printing methods. These share FMediaCalculo, the option being printed, and FMediaAtual, its
 * running total; both point into containers that are emptied along the way, so they must be set
 * again after each clearing.
 */
#include "MediasBase.h"

#include <algorithm>
#include <set>

#include "payroll/Kpqutil.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Ferias {

using Krolconsultamedia::TkMediaCalculo;
using Krolconsultamedia::TkMediaCompetenciaValor;
using rtl::Variant;

namespace {

constexpr const char* kSQLEvento =
    "select DescrEvento,       ReferEvento  from Evento where CodigoEvento = :pCodigoEvento order by 1";
// The left joins keep an exception that has no event, or whose event has another procedure, as a
// row with a null event code; EventoComExcecaoSindicato gives that null a meaning.
constexpr const char* kSQLExcecao =
    "SELECT SM.CODIGOSIND , E.CODIGOEVENTO FROM SINDEXCECAOMEDIA SM  LEFT JOIN SINDEXCECAOMEDIAEVENTO SE  ON "
    "SE.CODIGOSIND = SM.CODIGOSIND  AND SE.SEQEXCECAOMEDIA = SM.SEQEXCECAOMEDIA  LEFT JOIN EVENTO E  ON "
    "E.CODIGOEVENTO = SE.CODIGOEVENTO  AND E.CODIGOPROCED IN(89, 23, 24, 48, 49, 25, 26, 92) ORDER BY 1, 2";
constexpr const char* kSQLTipoAula =
    "select CodigoEmpresa, CodigoProfTipoAula, DescrProfTipoAula  from PROFTIPOAULA  where CodigoEmpresa = "
    ":CodigoEmpresa ";
constexpr const char* kNota = "Obs: Colunas de média em itálico são de competências não utilizadas.";
// Month columns of the table, C1 to C13; C0 holds the line's label and C14 its total.
constexpr int kColunas = 13;

// Tells money averages from hour averages by the type of the first month. An option without months
// gives false, so callers test for months before they change FMediaValor.
bool MediaDeValor(const TkMediaCalculo& opcao) {
  return !opcao.Competencias.empty() &&
         dynamic_cast<const TkMediaCompetenciaValor*>(opcao.Competencias.front().get()) != nullptr;
}

std::string Numero(double v) { return rtl::FormatFloat("#,##0.00", v); }

}  // namespace

TMediasBase::TMediasBase(Krwclass::TkrwReport* ARep, const TVarianteMedias& variante)
    : TkrwBaseDll(ARep), FVariante(variante) {}

TMediasBase::~TMediasBase() = default;

int TMediasBase::ParamInteiro(const char* nome, int padrao) const {
  // Blank or non-numeric text gives the default instead of an error.
  return rtl::StrToIntDef(rtl::Trim(GetParams().GetValues(nome)), padrao);
}

// ============================================================== the run

void TMediasBase::ImprimirInterno() {
  if (!FVariante.Ferias) Rep()->Tag = 60;
  // m names the step in progress and prefixes the error message. It starts empty, which the
  // handler below reads as "nothing begun".
  FImprimiuMedias = false;
  m.clear();
  Ds().First();
  // Despite its name, FnEof is true while there is a current row; the loop in Caminhar runs as
  // long as it holds.
  FnEof = !Ds().Eof();
  if (!FnEof) return;

  struct TLimpeza {
    TMediasBase& self;
    ~TLimpeza() { self.Liberar(); }
  };
  try {
    // Declared inside the try, so Liberar runs both at a normal end and before the handler below.
    // Liberar leaves m alone, and the message can still name the step.
    TLimpeza limpeza{*this};
    FCodigoEmpresa = 0;
    FCodigoFunc = 0;
    FDataBloco = 0;
    FTotalMedia.clear();
    FMediasImprimir.clear();
    FHoraCent = Kdmdbxdatamodel_u::kDMDBXDataModel().ExternalVar("gHoraCent").AsString();
    FpQuebra = ParamInteiro("pQuebra", 1);
    FpNivelOrg = ParamInteiro("pNivelOrg", 0);
    FpQuebraPagina = ParamInteiro("pQuebraPagina", 1);
    FoStep = LerOrdenacao();
    FpQuebraFunc = ParamInteiro("pQuebraFunc", 1);
    FImprimirMediasNaoUtilizadas = ParamInteiro("pMediasNaoUtilizadas", 1) == 1;

    // The walk is prepared before the group header, which needs the level titles and the keys of
    // the first row.
    PrepararCaminhada();
    if (FVariante.Ferias) Rep()->MsgConfigurar("Erros");
    PrepararCabecalhoQuebra();
    FConsultaMedia = Krolconsultamedia::TrolOConsultaMedia::Create(nullptr);
    Caminhar();

    if (FImprimiuMedias) {
      RepParam("C0", kNota);
      // The note is dropped when it does not fit, rather than opening a page for one line.
      if (Cabe({{12, 1}})) RepPrintSection(12);
    }
  } catch (const rtl::Exception& e) {
    // The ordinary statement lets a failure before its first step (a field
    // the main dataset lacks) reach the host.
    if (!FVariante.Ferias && m.empty()) throw;
    if (!FVariante.Ferias) Rep()->MsgConfigurar("Erro");
    // With m at "2.1", for example, the message reads "2.1: " followed by the exception's text.
    Rep()->MsgMensagem(m + ": " + e.Message());
  }
}

void TMediasBase::Liberar() {
  // The break control was given the main dataset's address, so it is replaced by an empty one at
  // the end of the run.
  FQuebra = TQuebraOrganograma{};
  FEventoMediaCalculo.reset();
  // Both pointers lead into the result released just above and must not outlive it.
  FListaMedias = nullptr;
  FMediaCalculo = nullptr;
  FConsultaMedia.reset();
  Kutildb::DestruirSQL(cDescrEvento);
  LimparTotaisMedia();
  FTotalMedia.clear();
  FMediasImprimir.clear();
  Kutildb::DestruirSQL(FCurExcessaoEvento);
  Kutildb::DestruirSQL(FCurTipoAula);
}

// ============================================================== walk

void TMediasBase::PrepararCaminhada() {
  // Levels are counted from 3, the company, so option 1 becomes level 3 and option 2 becomes level
  // 4.
  FpQuebra += 2;
  FpQuebraPagina += 2;
  // A page cannot break at a level deeper than the grouping itself.
  if (FpQuebraPagina > FpQuebra) FpQuebraPagina = FpQuebra;
  // An organisational level above 1 adds one group level for each step. With pQuebra 3 and
  // pNivelOrg 3, FpQuebra goes from 5 to 7, and the page header gets 1 + 4 lines.
  FNivelInc = (FpQuebra < 5 || FpNivelOrg < 1) ? 0 : FpNivelOrg - 1;
  FpQuebra += FNivelInc;
  // The page header holds the title and a line per level of the group
  // header (one blank line without levels).
  if (auto* cabecalho = Rep()->GetSections(1)) cabecalho->Height = 1 + std::max(1, FpQuebra - 3);

  auto& ds = Ds();
  FQuebra.Preparar(&ds);
  FQuebra.UltimoNivel = FpQuebra;
  FQuebra.NivelOrganograma = FpNivelOrg;
  ixClassifOrgan = ds.FieldByName("ClassifOrgan").Index();
  ixCodigoFunc = ds.FieldByName("CodigoFuncContr").Index();

  const std::vector<std::string> colunas = ColunasOrdem(FpQuebra, FoStep);
  FTotalRec = ds.RecordCount();
  FoStep_1Max = static_cast<int>(colunas.size()) - 1;
  FVoStep_1Setup.assign(colunas.size(), 0);
  int contador = 0;
  for (const auto& c : colunas)
    FVoStep_1Setup[static_cast<size_t>(Kpqutil::iinc(contador))] = ds.FieldByName(c).Index();

  // Set only after the column lookups above, so that a missing column still finds m empty and, in
  // the ordinary statement, reaches the host.
  m = "2";
  // Rows are numbered from 1, columns from 0. The lower limit of 1 keeps the bounds valid for a
  // record count of zero.
  FVoStep_1 = Variant::CreateArray({{1, std::max(FTotalRec, 1)}, {0, FoStep_1Max}});
  int r = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    ++r;
    for (int c = 0; c <= FoStep_1Max; ++c) {
      const int campo = FVoStep_1Setup[static_cast<size_t>(c)];
      // With a level chosen, the classification is stored as PontoIdenta returns it for that
      // level, so the sort compares that form and not the raw field.
      if (campo == ixClassifOrgan && FpNivelOrg != 0)
        FVoStep_1(r, c) = Krolsfuncoes_u::PontoIdenta(ds.Fields(campo).AsString(), FpNivelOrg);
      else
        FVoStep_1(r, c) = ds.Fields(campo).AsVariant();
    }
  }
  // Only the array is sorted; the dataset keeps its own order and is positioned row by row through
  // LocalizarFuncionario.
  Kutilvariants::QSort(FVoStep_1, FoStep_1Max, 1, r, Kutilvariants::QSFuncCEAllCols);
  AbrirCursorExcecaoEvento();
  FoStep_1Index = 1;
  LocalizarFuncionario();

  m = "2.1";
  FqbDesc = FQuebra.PrepararNiveis(kTitulosTotal);
  m = "2.3";
  // Together with FReiniciarPagina this makes the first group header count as a company change,
  // which restarts the page number in the vacation form.
  FQuebrou = 3;
  FReiniciarPagina = true;
  // The levels are opened with the dataset already on the first row of the sorted order.
  for (int l = 3; l <= FpQuebra; ++l) FQuebra.AbrirNivel(l);
}

// Moves the dataset to the row that the sorted array holds at FoStep_1Index. ColunasLocalizar and
// CamposLocalizar must name the same columns in the same order. A row that is not found sets FnEof
// to false and so ends the walk.
void TMediasBase::LocalizarFuncionario() {
  std::vector<Variant> valores;
  for (int c : ColunasLocalizar()) valores.push_back(FVoStep_1(FoStep_1Index, c));
  FnEof = Ds().Locate(CamposLocalizar(), rtl::VarArrayOf(valores));
}

void TMediasBase::PrepararCabecalhoQuebra() {
  // The flag is cleared at once, so the number restarts once per company although this method runs
  // many times in between.
  if (FVariante.Ferias && FQuebrou == 3 && FReiniciarPagina) {
    Rep()->SetPageNo(0);
    FReiniciarPagina = false;
  }
  // One line per open level below the company, indented by its depth.
  std::string quebra;
  for (int l = 4; l <= FpQuebra; ++l) {
    const auto& [chave, descricao] = FQuebra.ChavesQuebra[l];
    if (!quebra.empty()) quebra += "\n";
    // Level 4 is indented by 3 blanks and level 5 by 6. The first eight characters of the level's
    // title are dropped.
    quebra += std::string(static_cast<size_t>(3 * (l - 3)), ' ') + rtl::Copy(FqbDesc[l], 9, 1000) + chave + " - " +
              descricao;
  }
  RepParam("RQUEBRA", quebra);
}

// Marks the page as ended and refreshes the group header, so that the next section starts a page
// under the current keys.
void TMediasBase::FimDePagina() {
  Rep()->SetCSLIsPageEnd(true);
  PrepararCabecalhoQuebra();
}

void TMediasBase::Caminhar() {
  while (FnEof) {
    ProcessarLinha();
    if (FVariante.PassosNaCaminhada) m = "5";
    ++FoStep_1Index;
    FnEof = FoStep_1Index <= FTotalRec;
    if (FnEof) LocalizarFuncionario();
    // A true result stops the walk before the breaks of the next row are handled.
    if (Rep()->CSLShowProgress(FoStep_1Index, FTotalRec)) break;
    // One more than the deepest level means that no level has changed.
    FQuebrou = FpQuebra + 1;
    // Goes from the deepest level outwards and stops at the first one without a break, so FQuebrou
    // ends as the outermost changed level. With FpQuebra 5 and a new company, it passes 5 and 4
    // and ends at 3.
    for (int l = FpQuebra; l >= 3; --l) {
      if (FVariante.PassosNaCaminhada) m = "4";
      if (!FnEof || FQuebra.HouveQuebra(l)) {
        // After the last row there is no record to open a level with; the levels are then only
        // counted as broken.
        if (FnEof) {
          FQuebra.AbrirNivel(l);
          if (l == 3) FReiniciarPagina = true;
        }
        // Must be set before the header is prepared, because the header restarts the page number
        // only when FQuebrou is 3.
        FQuebrou = l;
        PrepararCabecalhoQuebra();
      } else {
        break;
      }
    }
    if (FVariante.PassosNaCaminhada) m = "5";
    if (FnEof) {
      // Lower numbers are outer levels: with FpQuebraPagina at 4, a change at 3 or 4 opens a page
      // and a change at 5 does not.
      if (FQuebrou <= FpQuebraPagina) Rep()->SetCSLIsPageEnd(true);
      PrepararCabecalhoQuebra();
    }
  }
}

void TMediasBase::ProcessarLinha() {
  // Rows that belong to a calculation already printed are skipped, so the query runs once for each
  // new one.
  if (!NovoCalculo()) return;
  FEventoMediaCalculo.reset();
  ConfigurarConsulta(*FConsultaMedia);
  FConsultaMedia->Executar();
  FEventoMediaCalculo = FConsultaMedia->RetirarEventoMediaCalculo();
  // Brings the class types of this row's company, which both detailed modes and the title of a
  // class type read.
  AbrirCursorTipoAula();
  FDetalharEventosProfessores = ParamInteiro("pDetalharEventosProfessores", 1);
  // Detail by class type applies only to calculation form 2. Otherwise mode 0 prints each event
  // whole; mode 1 splits each event by class type, and mode 2 lists the events under each class
  // type.
  if (Campo("FormaCalculo").AsInteger() != 2) FDetalharEventosProfessores = 0;
  if (FDetalharEventosProfessores == 2) {
    for (FCurTipoAula->First(); !FCurTipoAula->Eof(); FCurTipoAula->Next()) {
      FImprimiuTituloProf = false;
      ImprimirMediasFuncionario(FCurTipoAula->FieldByName("CodigoProfTipoAula").AsInteger());
    }
  } else {
    ImprimirMediasFuncionario(0);
  }
}

// ============================================================== engine

Krolconsultamedia::TkListaMediaCalculo* TMediasBase::ListaDoEvento(int evento) const {
  if (!FEventoMediaCalculo) return nullptr;
  Krolconsultamedia::TKeyMediaComparer comparador;
  comparador.SetCodigoEmpresa(Campo("CodigoEmpresa").AsInteger());
  comparador.SetCodigoFuncContr(Ds().Fields(ixCodigoFunc).AsInteger());
  comparador.SetCodigoEvento(evento);
  // The result is keyed by a hash of company, contract and event, so all three must be set before
  // the lookup. The answer is null without a result or without that event.
  auto it = FEventoMediaCalculo->find(comparador.GetHashCode(comparador.RetornaRecordChave()));
  return it == FEventoMediaCalculo->end() ? nullptr : &it->second;
}

void TMediasBase::CarregarValoresMedia() {
  const TkMediaCalculo& o = *FMediaCalculo;
  FValorEvento = FDetalharEventosProfessores == 2 ? o.ValorMedia : o.ValorEventoTipoAula;
  FDescrCotacao = rtl::Copy(o.TituloFator, 1, 10);
  FExcessao = EventoComExcecaoSindicato(Campo("CodigoSind").AsInteger(), o.CodigoEvento);
  const int carga = Campo("CargaHorMensal").AsInteger();
  const int tipo = Campo("TipoSalario").AsInteger();
  const double valorSal = Campo("ValorSal").AsFloat();
  // For types 2 and 5 the salary is already an hourly value. For the others the monthly load
  // counts as minutes: 2200.00 over 13200 minutes, times 60, gives 10.00 an hour.
  if (tipo == 2 || tipo == 5)
    FValorHoraFunc = valorSal;
  else
    FValorHoraFunc = Kutil::Dividir(valorSal, carga) * 60;
  // Uses the hourly value before it is rounded below. For 1000.00 and 13200 minutes the hour
  // prints as 4.55 but the salary stays 1000.00; the rounded hour would make it 1001.00.
  FValorSal = FValorHoraFunc * carga / 60;
  // An option tied to a class type has its own hourly value, which replaces both figures.
  if (o.CodigoProfTipoAula > 0) {
    FValorHoraFunc = o.ValorHoraMedia;
    FValorSal = o.ValorHoraMedia;
  }
  FValorHoraFunc = Kutil::RoundValor(FValorHoraFunc, 2);
}

bool TMediasBase::EventoComExcecaoSindicato(int sindicato, int evento) {
  auto& c = *Kutildb::CDS(FCurExcessaoEvento);
  c.SetIndexFieldNames("CODIGOSIND;CODIGOEVENTO");
  // The exact pair of union and event is tried first. Failing that, the row found by union alone
  // decides: it covers the event only if it names no event.
  if (c.FindKey({Variant(sindicato), Variant(evento)})) return true;
  c.SetIndexFieldNames("CODIGOSIND");
  if (!c.FindKey({Variant(sindicato)})) return false;
  return c.FieldByName("CODIGOEVENTO").IsNull();
}

void TMediasBase::ImprimirMediasFuncionario(int classType) {
  if (!FEventoMediaCalculo) return;
  std::vector<int> codigos;
  for (const auto& [chave, lista] : *FEventoMediaCalculo)
    if (!lista.empty()) codigos.push_back(lista.front()->CodigoEvento);
  // The result is keyed by hash, so the codes are sorted to print the events in ascending order.
  std::sort(codigos.begin(), codigos.end());
  for (int codigo : codigos) {
    FImprimiuTituloEvento = false;
    if (FDetalharEventosProfessores == 1) {
      for (FCurTipoAula->First(); !FCurTipoAula->Eof(); FCurTipoAula->Next()) {
        FImprimiuTituloProf = false;
        const int tipo = FCurTipoAula->FieldByName("CodigoProfTipoAula").AsInteger();
        // Class types without an option for this event are passed over, which avoids an empty
        // title.
        if (LocalizarMediaEventoTipoAula(tipo, codigo)) ImprimirMediasEvento(codigo, tipo);
      }
    } else {
      ImprimirMediasEvento(codigo, classType);
    }
  }
}

void TMediasBase::ImprimirMediasEvento(int evento, int classType) {
  FListaMedias = ListaDoEvento(evento);
  LimparTotaisMedia();
  if (FListaMedias == nullptr || FListaMedias->empty()) return;
  // A provisional choice: the employee block and the event heading read FMediaCalculo before the
  // loop below selects an option.
  FMediaCalculo = FListaMedias->front().get();
  if (classType >= 1 && !LocalizarMediaTipoAula(classType)) return;
  PrepararCabecalhoQuebra();
  FImprimiuMediasNaoUtilizadas = false;
  ImprimirDadosFuncionario();

  // Mode 1 prints the event heading once and a title per class type below it; mode 2 turns this
  // round, with one class type title and a heading for each event.
  if (FDetalharEventosProfessores == 1 && classType > 0) {
    if (!FImprimiuTituloEvento) {
      ImprimirCabecalhoEventoMedia();
      FImprimiuTituloEvento = true;
    }
    ImprimirTituloTipoAula();
  } else if (FDetalharEventosProfessores == 2) {
    if (!FImprimiuTituloProf) ImprimirTituloTipoAula();
    ImprimirCabecalhoEventoMedia();
    FImprimiuTituloEvento = true;
  } else {
    ImprimirCabecalhoEventoMedia();
  }

  for (auto& opcao : *FListaMedias) {
    FMediaCalculo = opcao.get();
    if (!opcao->Utilizada) continue;
    CarregarValoresMedia();
    LocalizarTotalMedia();
    // The discarded options print just before the first used one. They add to the same totals, so
    // the totals are cleared before the used options are counted.
    if (!FImprimiuMediasNaoUtilizadas) {
      ImprimirMediasDescartadas(classType);
      FImprimiuMediasNaoUtilizadas = true;
      LimparTotaisMedia();
    }
    // Repeated on purpose: printing the discarded options moved FMediaCalculo, and clearing the
    // totals left FMediaAtual null.
    FMediaCalculo = opcao.get();
    CarregarValoresMedia();
    LocalizarTotalMedia();
    if (classType < 1 || classType == opcao->CodigoProfTipoAula) {
      if (!opcao->Competencias.empty()) {
        FMediaValor = MediaDeValor(*opcao);
        PreencherCompetencias();
      }
      FImprimiuMedias = true;
    }
  }
  ImprimirTotalGeralMedias();

  // The summary shows the option the calculation used (the first used one),
  // never a discarded option's zero average; none used prints no summary.
  if (FDetalharEventosProfessores == 0) {
    for (auto& opcao : *FListaMedias)
      if (opcao->Utilizada) {
        FMediaCalculo = opcao.get();
        ImprimirResumoMedia();
        break;
      }
  } else {
    for (auto& opcao : *FListaMedias)
      if (opcao->Utilizada && opcao->CodigoProfTipoAula == classType) {
        FMediaCalculo = opcao.get();
        ImprimirResumoMedia();
        break;
      }
  }
}

// Finds the class type in the current event's list and, as a side effect, makes its option the
// current one. Zero or less means no split and leaves the option as it was.
bool TMediasBase::LocalizarMediaTipoAula(int classType) {
  if (classType <= 0) return true;
  for (auto& opcao : *FListaMedias)
    if (opcao->CodigoProfTipoAula == classType) {
      FMediaCalculo = opcao.get();
      return true;
    }
  return false;
}

// Searches the list of the given event rather than FListaMedias, because ImprimirMediasFuncionario
// calls it before that list is chosen.
bool TMediasBase::LocalizarMediaEventoTipoAula(int classType, int evento) {
  auto* lista = ListaDoEvento(evento);
  if (lista == nullptr) return false;
  for (auto& opcao : *lista)
    if (opcao->CodigoProfTipoAula == classType) {
      FMediaCalculo = opcao.get();
      return true;
    }
  return false;
}

void TMediasBase::LocalizarTotalMedia() {
  FMediaAtual = nullptr;
  // Options with the same divisor, source event and, in the variant that asks for it, class type
  // share one total.
  TRecMedia chave{FMediaCalculo->Divisor, FVariante.TotalPorTipoAula ? FMediaCalculo->CodigoProfTipoAula : 0,
                  FMediaCalculo->Evento};
  // Creates a zeroed total the first time a key appears. The pointer holds until
  // LimparDicionariosMedia empties the map.
  FMediaAtual = &FTotalMedia[chave];
}

void TMediasBase::SomarTotalGeralMedias() {
  FTotalGeralOriginal += FMediaAtual->ValorOriginal;
  FTotalGeralCorrigido += FMediaAtual->ValorCorrigido;
}

void TMediasBase::LimparDicionariosMedia() {
  FMediaAtual = nullptr;
  FTotalMedia.clear();
  FMediasImprimir.clear();
}

void TMediasBase::LimparTotaisMedia() {
  LimparDicionariosMedia();
  FTotalGeralOriginal = 0;
  FTotalGeralCorrigido = 0;
}

void TMediasBase::AbrirCursorExcecaoEvento() {
  FCurExcessaoEvento = Kutildb::ExecutarSQL(kSQLExcecao, {}, true, false, -1, {}, nullptr, true);
}

void TMediasBase::AbrirCursorTipoAula() {
  const Variant empresa = Campo("CodigoEmpresa").AsInteger();
  // The statement is opened once and later only refreshed with the company of the current row.
  if (!FCurTipoAula)
    FCurTipoAula = Kutildb::ExecutarSQL(kSQLTipoAula, empresa, true, true, -1, {}, nullptr, true);
  else
    Kutildb::RefreshSQL(FCurTipoAula, empresa, true);
}

// Writes the event's code and name to R2 and tells whether contract, company or event differ from
// the previous call. Callers set FCodFunc to 0 to make the next call count as a change; an unknown
// event gives false.
bool TMediasBase::PreencherEventoMedia(int evento) {
  if (!cDescrEvento)
    cDescrEvento = Kutildb::ExecutarSQL(kSQLEvento, Variant(evento), true, true, -1, {}, nullptr, true);
  else
    Kutildb::RefreshSQL(cDescrEvento, Variant(evento), true);
  cDescrEvento->First();
  if (cDescrEvento->Eof()) {
    RepParam("R2", "");
    return false;
  }
  const int empresa = Campo("CodigoEmpresa").AsInteger();
  const int contrato = Ds().Fields(ixCodigoFunc).AsInteger();
  const bool mudou = contrato != FCodFunc || empresa != FCodEmp || evento != FCodEvento;
  RepParam("R2",
           rtl::FormatFloat("0000", evento) + " - " + cDescrEvento->FieldByName("DescrEvento").AsString());
  FCodFunc = contrato;
  FCodEmp = empresa;
  FCodEvento = evento;
  return mudou;
}

// ============================================================== sections

void TMediasBase::ImprimirSecao(int n) {
  // Makes up to three attempts and stops at the first that reports the section printed.
  if (!RepPrintSection(n))
    if (!RepPrintSection(n)) RepPrintSection(n);
}

void TMediasBase::LimparColunas() {
  for (int i = 0; i <= 14; ++i) {
    DefinirEstiloFonte(i, false, false);
    RepParam("C" + std::to_string(i), "");
  }
}

// Replaces the whole style and does not add to it: both flags give "[fsBold,fsItalic]", neither
// gives "[]".
void TMediasBase::DefinirEstiloFonte(int indice, bool negrito, bool italico) {
  std::string estilo;
  if (negrito) estilo = "fsBold";
  if (italico) estilo += std::string(estilo.empty() ? "" : ",") + "fsItalic";
  RepObjProperty("Etq" + std::to_string(indice), "Font.Style", "[" + estilo + "]");
}

void TMediasBase::LimparCampos() {
  for (auto& linha : FCampos)
    for (auto& celula : linha) celula.clear();
}

bool TMediasBase::Cabe(std::vector<Krwclass::TSecaoLinhas> secoes) {
  return Rep()->CSLCanPrintSection(secoes);
}

// Money prints with two decimals; hours lose their fraction and go through FormatTime. FMediaValor
// must therefore match the option whose total is being formatted.
std::string TMediasBase::FormatarMedia(double valor) const {
  return FMediaValor
             ? Numero(valor)
             : Krolsfuncoes_u::FormatTime(static_cast<double>(static_cast<int64_t>(valor)), FHoraCent, "000");
}

void TMediasBase::ImprimirDadosFuncionario() {
  const int empresa = Campo("CodigoEmpresa").AsInteger();
  const int contrato = Ds().Fields(ixCodigoFunc).AsInteger();
  const double data = Campo(CampoDataBloco()).AsDateTime().Val;
  // The block prints once per company, contract and block date, although this method is called for
  // each event.
  if (contrato == FCodigoFunc && empresa == FCodigoEmpresa && data == FDataBloco) return;
  CarregarValoresMedia();
  RepParam("R1", Numero(FValorSal));
  RepParam("R2", Numero(FValorHoraFunc));
  RepParam("R3", Krolsfuncoes_u::FormatTime(Campo("CargaHorMensal").AsInteger(), FHoraCent, "0") + " hs");
  // Zero means no employee has been printed yet, so the first one gets neither a page break nor a
  // separator.
  if (FCodigoFunc > 0) {
    if (FpQuebraFunc == 1)
      FimDePagina();
    else
      ImprimirSecao(14);
  }
  ImprimirSecao(8);
  // Asks for room for the employee line, the event heading, the table heading, a blank section and
  // the four table lines, so that the headings do not stay alone at the foot of a page.
  if (!Cabe({{11, 1}, {13, 1}, {10, 1}, {15, 1}, {9, 4}})) FimDePagina();
  ImprimirSecao(11);
  FCodigoEmpresa = empresa;
  FCodigoFunc = contrato;
  FDataBloco = data;
  FCodFunc = 0;
}

void TMediasBase::ImprimirCabecalhoEventoMedia() {
  CarregarValoresMedia();
  LimparTotaisMedia();
  // E6 and E7 carry the event here and the option's two dates in PreencherCompetencias, so the
  // heading must print before the months are filled.
  RepParam("E6", std::to_string(FMediaCalculo->CodigoEvento));
  RepParam("E7", FMediaCalculo->DescrEvento);
  RepParam("E8", Krolsfuncoes_u::kFormatStr(FMasc, Variant(FValorEvento)));
  if (!Cabe({{13, 1}, {10, 1}, {15, 1}, {9, FVariante.LinhasTabelaCabecalhoEvento}})) FimDePagina();
  ImprimirSecao(13);
}

void TMediasBase::ImprimirTituloTipoAula() {
  RepPrintSection(15);
  if (FVariante.Ferias) RepObjProperty("Etiqueta17", "Font.Style", "[fsBold]");
  RepParam("C0", "Detalhamento Tipo Aula : " + FCurTipoAula->FieldByName("CodigoProfTipoAula").AsString() +
                     "-" + FCurTipoAula->FieldByName("DescrProfTipoAula").AsString());
  RepPrintSection(12);
  FImprimiuTituloProf = true;
  // Section 12 also prints the captions and the closing note, so the bold is taken off again after
  // the title.
  if (FVariante.Ferias) RepObjProperty("Etiqueta17", "Font.Style", "[]");
}

void TMediasBase::ImprimirMediasDescartadas(int classType) {
  if (!FImprimirMediasNaoUtilizadas) return;
  // The set removes repeats and sorts the source events, so the discarded options come out grouped
  // by source.
  std::set<int> fontes;
  for (auto& opcao : *FListaMedias) fontes.insert(opcao->Evento);
  bool imprimiu = false;
  for (int fonte : fontes)
    for (auto& opcao : *FListaMedias) {
      if (opcao->Utilizada || opcao->Evento != fonte) continue;
      if (classType > 0 && opcao->CodigoProfTipoAula != classType) continue;
      FMediaCalculo = opcao.get();
      CarregarValoresMedia();
      LocalizarTotalMedia();
      if (!opcao->Competencias.empty()) FMediaValor = MediaDeValor(*opcao);
      // The caption waits for the first option that passes the filters; without one, neither
      // caption prints.
      if (!imprimiu) {
        RepParam("C0", "Opções de Média Descartadas do cálculo");
        RepPrintSection(12);
        imprimiu = true;
      }
      PreencherCompetencias();
    }
  if (imprimiu) {
    if (Cabe({{15, 1}})) RepPrintSection(15);
    RepParam("C0", "Opções de Média Utilizadas para Cálculo");
    ImprimirSecao(12);
  }
}

void TMediasBase::PreencherCompetencias() {
  if (FVariante.VerificarTabelaAntesDosMeses && !Cabe({{10, 1}, {15, 1}, {9, 4}})) {
    ImprimirSecao(15);
    FimDePagina();
    ImprimirSecao(15);
  }
  LimparColunas();
  FCodFunc = 0;
  LimparCampos();
  const TkMediaCalculo& o = *FMediaCalculo;
  RepParam("E1", FExcessao ? "Sim" : "Não");
  RepParam("E3", std::to_string(o.Meses));
  RepParam("E4", std::to_string(o.Contagem));
  RepParam("E5", std::to_string(o.Divisor));
  RepParam("E6", rtl::DateTimeToStr(o.Data1));
  RepParam("E7", rtl::DateTimeToStr(o.Data2));

  // Up to 13 months all get a column, unused ones included and marked "N". Beyond that, unused
  // months are left out.
  const bool todos = o.Competencias.size() <= static_cast<size_t>(kColunas);
  auto colocado = [&](const Krolconsultamedia::TkMediaCompetencia& c) {
    if (!c.Usada && !todos) return false;
    if (!c.Usada && FVariante.MesesNaoUtilizadosComDescartadas && !FImprimirMediasNaoUtilizadas) return false;
    return true;
  };
  // The months that get a column: the latest 13 placed ones.
  size_t colocados = 0;
  for (const auto& c : o.Competencias) colocados += colocado(*c);
  // With 15 months placed, the first 2 are skipped as columns and the other 13 fill C1 to C13.
  size_t pular = colocados > static_cast<size_t>(kColunas) ? colocados - kColunas : 0;

  int coluna = 1;
  for (const auto& comp : o.Competencias) {
    const auto& c = *comp;
    if (!colocado(c)) continue;
    if (FVariante.TotalPorMes) LocalizarTotalMedia();
    if (PreencherEventoMedia(o.Evento) && FMediaAtual->ValorOriginal > 0) {
      ImprimirTabelaMedia();
      coluna = 1;
      LimparCampos();
      PreencherEventoMedia(o.Evento);
    }
    if (pular > 0) {
      // An older month without a column: only its totals count.
      --pular;
    } else {
      // Row 1 of FCampos holds the month, 2 the original value, 3 the corrected one, 4 the factor
      // and 5 the "N" mark of an unused month.
      FCampos[1][coluna] =
          c.TipoCompetencia == 0 ? "Rescisão" : rtl::FormatDateTime("MM/YYYY", c.Competencia);
      FCampos[2][coluna] = c.TextoValor(FHoraCent, true);
      FCampos[3][coluna] = c.TextoValorCorrigido(FHoraCent, true);
      if (c.Fator > 0) FCampos[4][coluna] = rtl::FormatFloat("0.0000", c.Fator);
      if (!c.Usada) FCampos[5][coluna] = "N";
      ++coluna;
    }
    // Runs for skipped months as well, so with more than 13 used months the total in C14 exceeds
    // the sum of the visible columns.
    if (c.Usada) {
      FMediaAtual->ValorOriginal += c.ValorOriginal;
      FMediaAtual->ValorCorrigido += c.ValorCorrigido;
    }
  }
  // A total still at zero prints no table.
  if (FMediaAtual->ValorOriginal > 0) ImprimirTabelaMedia();
}

void TMediasBase::ImprimirTabelaMedia() {
  if (!Cabe({{10, 1}, {15, 1}, {9, 4}})) FimDePagina();
  LimparColunas();
  ImprimirSecao(10);
  auto italicos = [&] {
    for (int j = 1; j <= kColunas; ++j)
      if (FCampos[5][j] == "N") DefinirEstiloFonte(j, false, true);
  };
  auto linha = [&](int r) {
    for (int j = 1; j <= kColunas; ++j) RepParam("C" + std::to_string(j), FCampos[r][j]);
  };
  for (int i = 0; i <= 14; ++i) DefinirEstiloFonte(i, true, false);
  // Comes after the bold loop because setting a style replaces the earlier one: unused months end
  // up in italics without bold.
  italicos();
  linha(1);
  RepParam("C0", "Referencia");
  RepParam("C14", "Total");
  ImprimirSecao(9);

  LimparColunas();
  // LimparColunas has just reset the styles, so the italics are applied again for each cleared
  // line.
  italicos();
  linha(2);
  RepParam("C0", "Original");
  RepParam("C14", FormatarMedia(FMediaAtual->ValorOriginal));
  ImprimirSecao(9);

  if (FMediaValor) {
    // No clearing is needed here: C0 to C14 are all overwritten and the italics of the line above
    // still apply.
    linha(4);
    RepParam("C0", FDescrCotacao);
    RepParam("C14", "");
    bool algum = false;
    for (int j = 1; j <= kColunas; ++j) algum = algum || !FCampos[4][j].empty();
    // The factor line is left out when no month has a factor above zero.
    if (algum) ImprimirSecao(9);
  }

  LimparColunas();
  italicos();
  linha(3);
  RepParam("C0", "Corr %");
  RepParam("C14", FormatarMedia(FMediaAtual->ValorCorrigido));
  ImprimirSecao(9);
  SomarTotalGeralMedias();
}

void TMediasBase::ImprimirTotalGeralMedias() {
  if (FVariante.Ferias) {
    LimparColunas();
    if (!Cabe({{15, 1}, {9, 2}})) {
      ImprimirSecao(15);
      FimDePagina();
    }
  } else {
    if (!Cabe({{15, 1}, {9, 2}})) FimDePagina();
    LimparColunas();
  }
  ImprimirSecao(15);
  DefinirEstiloFonte(0, true, false);
  DefinirEstiloFonte(13, true, false);
  RepParam("C0", "Total");
  RepParam("C13", "Original");
  RepParam("C14", FormatarMedia(FTotalGeralOriginal));
  ImprimirSecao(9);
  // The label in C0 is blanked so that "Total" stands only on the first of the two lines.
  RepParam("C0", "");
  RepParam("C13", "Corr %");
  RepParam("C14", FormatarMedia(FTotalGeralCorrigido));
  ImprimirSecao(9);
}

void TMediasBase::ImprimirResumoMedia() {
  const TkMediaCalculo& o = *FMediaCalculo;
  auto rotulos = [&](bool visiveis) {
    for (const char* nome : {"Etiqueta50", "Etiqueta51", "Etiqueta52"})
      RepObjProperty(nome, "Enabled", visiveis ? "True" : "False");
  };
  if (!FVariante.Ferias) {
    CarregarValoresMedia();
    RepParam("C8", Numero(o.ValorMedia));
    // The three labels go with the hourly figures, so they are switched off for averages in money.
    rotulos(!FMediaValor);
    RepParam("C1", FMediaValor ? "" : Numero(FValorHoraFunc));
    // The part that the average adds to the hour: 12.00 against an hourly value of 10.00 prints
    // 2.00.
    RepParam("C2", FMediaValor ? "" : Numero(o.ValorHoraMedia - FValorHoraFunc));
    RepParam("C3", FMediaValor ? "" : Numero(o.ValorHoraMedia));
    RepParam("C4", Krolconsultamedia::GetTipoMediaHoraExtFMT(o));
    ImprimirSecao(16);
    return;
  }
  for (const auto& [chave, total] : FTotalMedia) {
    if (total.ValorOriginal <= 0) continue;
    // Joins the totals that share a divisor, whatever their source event, so the section prints
    // once per divisor. With no positive total it does not print at all.
    TkMedia& soma = FMediasImprimir[chave.Divisor];
    soma.ValorOriginal += total.ValorOriginal;
    soma.ValorCorrigido += total.ValorCorrigido;
    soma.ValorCorrigidoDividido += Kutil::Dividir(total.ValorCorrigido, chave.Divisor);
  }
  size_t n = 0;
  for (auto it = FMediasImprimir.begin(); it != FMediasImprimir.end(); ++it) {
    ++n;
    RepParam("E8", Numero(o.ValorMedia));
    rotulos(!FMediaValor);
    RepObjProperty("Etiqueta30", "Enabled", "True");
    RepParam("E1", FMediaValor ? "" : Numero(FValorHoraFunc));
    RepParam("E2", FMediaValor ? "" : Numero(o.ValorHoraMedia - FValorHoraFunc));
    RepParam("E3", FMediaValor ? "" : Numero(o.ValorHoraMedia));
    RepParam("E4", Krolconsultamedia::GetTipoMediaHoraExtFMT(o));
    // With two divisors, the first pass prints with labels hidden and E8 blank, and only the last
    // shows them. The next pass switches them on again before this test.
    if (n < FMediasImprimir.size()) {
      rotulos(false);
      RepObjProperty("Etiqueta30", "Enabled", "False");
      RepParam("E8", "");
    }
    ImprimirSecao(16);
  }
}

}  // namespace Ferias
