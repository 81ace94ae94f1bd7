/*
 * Prints contract termination forms from the rows of the main data set, repeating each valid row
 * for the copies asked for, and collects notices and an optional log along the way. Executar reads
 * the parameters, opens the cursors once, then for each pass narrows them to the current row,
 * checks the record, prints the form and compares its net amount with the stored one. Items are
 * built from the catalogue of official items: each scans the row's events and keeps those whose
 * code leads to it. The printing methods share FColuna, the next free column, and FTotal, the
 * running sum, so the earnings, deductions and net blocks must run in that order.
 */
#include "krolORTermoResilicao.h"

#include <algorithm>

#include "db/Kdmconexao_u.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "rtl/Rounding.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

using Krolrubricaitem::TRubricaItem;

namespace {

const char* const kArquivoLog = "TermoResilicaoTRCT_Log.txt";
const std::string kSublinhado59(59, '_');

// The fields the record check reads, in order, with the register each
// belongs to.
struct TCampoCadastro {
  const char* Campo;
  const char* Cadastro;
};
// PrepararCursores also walks this table and asks the main row for each field, so a field added
// here must be in the definition's query even when empty forms are printed.
const TCampoCadastro kCamposCadastro[] = {
    {"NOMEESTAB", "Filial"},        {"INSCRFEDERAL", "Filial"},        {"DESCRTIPOLOGRAD_1", "Filial"},
    {"EnderEstab", "Filial"},       {"Numero", "Filial"},              {"Bairro", "Filial"},
    {"SIGLAESTADO", "Filial"},      {"Cep", "Filial"},                 {"CODIGOATIVFEDERAL", "Filial"},
    {"TIPOINSCR", "Filial"},        {"CODIGOSIND", "Contratos"},       {"CODIGOTIPOCONTR", "Contratos"},
    {"NOMEFUNC", "Contratos"},      {"DATANASC", "Contratos"},         {"PISFUNC", "Contratos"},
    {"DATAADM", "Contratos"},       {"NUMEROCTPS", "Contratos"},       {"SERIECTPS", "Contratos"},
    {"SIGLAESTADOCTPS", "Contratos"}, {"CATEGORIA", "Contratos"},      {"CPFFUNC", "Contratos"},
    {"NOMEMUNIC", "Municípios"},    {"NomeMae", "Dependentes"},        {"CODIGOENTID", "Sindicato"},
    {"NOMESIND", "Sindicato"},      {"InscrfederalSindicato", "Sindicato"},
};

// The same four structure codes are written into the query in PrepararFuncionario; change both
// together, or the percentage and the summed amount will follow different events.
bool EstruturaPensao(const std::string& e) {
  return Kutil::InStrArray(e, {"97.02.01", "97.02.03", "97.02.05", "97.02.06"});
}

// The form item an official form code points to, and whether it lowers it.
struct TDestino {
  // Zero means the event belongs to no item; SinalRubrica then rejects it for whichever item is
  // being built.
  int Item = 0;
  bool Negativo = false;
};
// Several codes can share an item: 5, 35 and 10002 all lead to 50. Codes 18 to 34 are shifted by
// 59, so 18 gives 77 and 34 gives 93, while codes from 30050 up carry the item number themselves,
// so 30112 gives 112.
TDestino ItemDoCodigo(int codigo) {
  if (codigo >= 1 && codigo <= 3) return {};
  if (codigo >= 18 && codigo <= 34) return {codigo + 59};
  if (codigo >= 30050) return {codigo - 30000};
  switch (codigo) {
    case 4: return {56};
    case 5: return {50};
    case 6: return {72};
    case 7: return {51};
    case 8: return {73};
    case 9: return {60};
    case 10: return {74};
    case 11: return {57};
    case 12: return {55};
    case 13: return {53};
    case 14: return {54};
    case 15: return {75};
    case 16: return {76};
    case 17: return {52};
    case 35: return {50};
    case 36: return {98};
    case 10000: return {101};
    case 10001: return {102};
    // The one code that lowers its item: a value of 200 enters item 50 as -200.
    case 10002: return {50, true};
    case 10003: return {106};
    case 10004: return {108};
    case 10005: return {107};
    case 10006: return {109};
    case 10007: return {105};
    case 10008: return {104};
    case 10009: return {113};
    case 10010: return {110};
    case 10011: return {115};
    case 10012: return {111};
    case 10013: return {118};
    // Unlisted codes land in item 95, which SinalRubrica closes to events of type 3.
    default: return {95};
  }
}

// Sums carry binary noise; a money amount is compared by its cents.
double Centavos(double v) { return Kutil::TruncateValor(Kutil::RoundValor(v, 8), 2); }

}  // namespace

// Returns 1 or -1 when the event belongs to item n, as the factor for its value, and 0 when it
// does not. Callers must treat 0 as "skip", not as a zero amount.
int TkrolORTermoResilicao::SinalRubrica(int codigo, int n, int tipoEvento) {
  const TDestino d = ItemDoCodigo(codigo);
  if (d.Item == 0) return 0;
  // The item is resolved before the event type is tested, so a type 1 or 2 event that leads to 115
  // is dropped altogether; it does not fall back to 95.
  if (d.Item == 115 && (tipoEvento == 1 || tipoEvento == 2)) return 0;
  if (d.Item == 95 && tipoEvento == 3) return 0;
  if (d.Item == n) return d.Negativo ? -1 : 1;
  return 0;
}

// For these items CriarRubrica keeps events of zero value and adds an empty line when no event was
// found, so they still appear on the form. Item 67 lies between the ranges and appears only with a
// value.
bool TkrolORTermoResilicao::RubricaObrigatoria(int n) {
  return (n >= 50 && n <= 66) || (n >= 68 && n <= 71) || (n >= 99 && n <= 105);
}

TkrolORTermoResilicao::~TkrolORTermoResilicao() = default;

// ---- the main row ----------------------------------------------------------

Db::TField& TkrolORTermoResilicao::Col(const char* nome) const { return DataSetPrincipal()->FieldByName(nome); }
int TkrolORTermoResilicao::Empresa() const { return Col("CODIGOEMPRESA").AsInteger(); }
int TkrolORTermoResilicao::Contrato() const { return Col("CodigoFuncContr").AsInteger(); }
int TkrolORTermoResilicao::Seq() const { return Col("seq").AsInteger(); }
rtl::TDateTime TkrolORTermoResilicao::DataResilicao() const { return Col("DataResilicao").AsDateTime(); }

// ---- run ---------------------------------------------------------------------

void TkrolORTermoResilicao::ImprimirInterno() {
  // Commit is reached only when Executar returns normally; an exception passes over it.
  TermosRescisao::TTransacaoTermo transacao;
  Executar();
  transacao.Commit();
}

void TkrolORTermoResilicao::Executar() {
  FAvisos = std::make_unique<Kaviso::TkAviso>();
  Rep()->MsgConfigurar("Mensagem");
  FEmBranco = RepParam("pListarEmBranco") == "1";
  FListarZerados = RepParam("pListarZerados") == "1";
  FGerarLog = GetParams().Param("pGerarLog").GetAsBoolean();
  // Blank, non-numeric, zero or negative input gives one copy. The floor of 1 matters: starting
  // from 0, the countdown in the loop would go to -1, never equal 0, and the loop would not leave
  // the first row.
  FCopias = std::max(1, rtl::StrToIntDef(rtl::Trim(GetParams().Param("pCopias").GetAsString()), 1));
  // A parameter that cannot be read as an integer becomes -1, which makes ImprimirCabecalho leave
  // R0 and R1 alone.
  try {
    FImpRazaoSocial = GetParams().Param("pImpRazaoSocial").GetAsInteger();
  } catch (...) {
    FImpRazaoSocial = -1;
  }
  PrepararCursores();
  try {
    auto& ds = *DataSetPrincipal();
    int feitos = 0;
    const int total = ds.RecordCount();
    ds.First();
    bool continuar = !ds.IsEmpty();
    // Passes left for the current row. With two copies the first pass leaves 1 and stays on the
    // row; the second reaches 0, moves on and refills the count.
    int faltam = FCopias;
    while (continuar) {
      --faltam;
      // Must come before FuncionarioValido and the printing, which loop over the cursors with no
      // filter of their own and rely on the ranges set here.
      PrepararFuncionario();
      if (FuncionarioValido()) {
        ImprimirFormulario();
        // Reads FTotal as ImprimirLiquido left it, so it has to follow the form directly.
        VerificarLiquido();
      }
      if (faltam == 0) {
        ds.Next();
        faltam = FCopias;
        ++feitos;
      }
      continuar = !ds.Eof();
      // A true result ends the loop early, but the log gathered so far is still saved.
      if (RepShowProgress(feitos, total)) continuar = false;
      Rep()->SetCSLIsPageEnd(true);
    }
    // FArquivoLog exists whenever the flag is still set here, because PrepararCursores clears the
    // flag for empty forms before it creates the list.
    if (FGerarLog) SalvarLog();
  } catch (...) {
    Fechar();
    throw;
  }
  Fechar();
}

// Runs on both the normal and the failing path. The notices are handed to the message list before
// FAvisos is released, so those collected before an exception are still listed. curTipoContrato
// and curSindicato are opened only on demand and may be unset here.
void TkrolORTermoResilicao::Fechar() {
  if (FAvisos) FAvisos->Listar(Rep()->ListaMensagem());
  FArquivoLog.reset();
  FAvisos.reset();
  Kutildb::DestruirSQL(curResilicaoEvento);
  Kutildb::DestruirSQL(curEventoHomolog);
  Kutildb::DestruirSQL(curPeriodoAquis);
  Kutildb::DestruirSQL(curTipoContrato);
  Kutildb::DestruirSQL(curSindicato);
  Kutildb::DestruirSQL(curFeriasEventoVenc);
  Kutildb::DestruirSQL(curLiqResilicao);
  FRubricasVerbas.clear();
  FRubricasDeducoes.clear();
}

void TkrolORTermoResilicao::SalvarLog() {
  std::string texto;
  for (const auto& l : *FArquivoLog) texto += l + "\n";
  // Nothing is opened: the host writes the log with the document and names
  // it on standard error.
  krw::GravarArquivoSaida(kArquivoLog, texto);
}

void TkrolORTermoResilicao::PrepararCursores() {
  // Every field the run reads must be in the definition's query.
  for (const char* c : {"CODIGOEMPRESA", "CodigoFuncContr", "NOMEESTAB", "NOMEFUNC", "AVOSFERIASPROP",
                        "DataResilicao", "DiasTrab", "CodigoSind", "CodigoTipoContr", "seq", "CodigoEntid",
                        "InscrFederalSindicato", "NomeSind", "INSCRFEDERAL", "Codigoempresa_1", "NOMEEMPRESA",
                        "CODIGOESTAB"})
    Col(c);
  // Looking a column up is enough; the value is not used. This brings a missing column to light
  // before the first form is printed.
  for (const auto& c : kCamposCadastro) Col(c.Campo);

  const int grupo = GetParams().Param("pCodigoGrupoProc").GetAsInteger();
  std::string empresas =
      rtl::Trim(Kutildb::EmpresasGrupoCalculo(grupo, GetParams().Param("pCodigoEmpresa").GetAsString(), true));
  std::string contratos = rtl::Trim(GetParams().Param("pCodigoFuncContr").GetAsString());
  // Has to precede the next line, which creates the log list. Empty forms read no events, so there
  // would be no entries to log.
  if (FEmBranco) FGerarLog = false;
  if (FGerarLog) FArquivoLog = std::make_unique<std::vector<std::string>>();
  // The selections are the only text spliced into the cursors' statements:
  // FilterInterval writes them from validated codes.
  if (!empresas.empty()) empresas = Kutilinclusao::FilterInterval({"R.CODIGOEMPRESA"}, empresas, {1}, true, 0);
  if (!contratos.empty()) contratos = Kutilinclusao::FilterInterval({"R.CodigoFuncContr"}, contratos, {1}, true, 0);
  // An empty selection adds no restriction. The text names columns through the alias R and follows
  // an existing WHERE condition, so a statement that takes it needs both: an R table holding
  // company and contract, and a condition before the %s.
  const std::string filtro = empresas + " " + contratos;
  auto abrir = [&](const std::string& sql) { return Kutildb::ExecutarSQL(sql, {}, true, false, -1, "", nullptr, true); };

  // This catalogue decides which items exist on the form and supplies their descriptions. Its
  // order by code is what the ranges in Montar and the search for 30099 work on.
  curEventoHomolog =
      abrir("SELECT CODIGOEVENTOHOMOLOGNET , DESCREVENTOHOMOLOGNET FROM EVENTOHOMOLOGNET ORDER BY 1");
  // Event 5020 holds the stored net amount that VerificarLiquido compares with the printed one.
  curLiqResilicao = abrir(rtl::Format(
      "SELECT R.CODIGOEMPRESA, R.CodigoFuncContr, R.Seq,R.VALOREVENTO FROM ResilicaoEVENTO R WHERE "
      "R.CODIGOEVENTO = 5020  %s ORDER BY 1, 2, 3, 4",
      {filtro}));
  // Events with no official code are left out here, so they never reach the catch-all item 95.
  curResilicaoEvento = abrir(rtl::Format(
      "SELECT R.CODIGOEMPRESA, R.CodigoFuncContr, R.CODIGOEVENTO, E.CODIGOEVENTOHOMOLOGNET, R.BASEEVENTO, "
      "R.REFEREVENTO, R.VALOREVENTO, E.VALORCALCULO, E.CODIGOESTRUT, E.DESCREVENTO, E.TIPOEVENTONUM AS "
      "TIPOEVENTO, E.REFEREVENTO AS EventoRefer, R.Seq FROM RESILICAOEVENTO R JOIN EVENTO E ON E.CODIGOEVENTO = "
      "R.CODIGOEVENTO WHERE not E.CODIGOEVENTOHOMOLOGNET is null %s ORDER BY 1, 2, 3, 4",
      {filtro}));
  // The first three fields serve the range set for each rescission; the last two set the order in
  // which an item meets its events, and so the order of its lines.
  curResilicaoEvento->SetIndexFieldNames("CODIGOEMPRESA;CODIGOFUNCCONTR;SEQ;VALORCALCULO;CODIGOEVENTO");
  // Keeps only the acquisition periods that ended before the vacation start on the receipt.
  curPeriodoAquis = abrir(rtl::Format(
      "SELECT R.CODIGOEMPRESA, R.CodigoFuncContr, P.DATAINICIAL, P.DATAFINAL, R.DATAINICIALFERIAS, R.DIASFERIAS, "
      "P.DIASFALTAS, P.DIASSERVMILIT FROM RECIBOFERIAS R JOIN PERIODOAQUIS P ON P.CODIGOEMPRESA = "
      "R.CODIGOEMPRESA AND P.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND R.DATAINICIAL = P.DATAINICIAL WHERE "
      "R.TIPORECIBO = 3 AND P.DATAFINAL < R.DATAINICIALFERIAS  %s ORDER BY 1, 2, 3",
      {filtro}));
  // The third field is needed by ComplementoRubrica, which searches by company, contract and
  // initial date.
  curPeriodoAquis->SetIndexFieldNames("CODIGOEMPRESA;CodigoFuncContr;DATAINICIAL");
  // Source of item 66, which CriarRubrica fills from here instead of from the rescission's events.
  curFeriasEventoVenc = abrir(rtl::Format(
      "SELECT R.CODIGOEMPRESA, R.CodigoFuncContr, RF.DATAINICIAL, R.CODIGOEVENTO, R.REFEREVENTO, R.VALOREVENTO, "
      "R.BASEEVENTO, E.DESCREVENTO, E.TIPOEVENTONUM AS TIPOEVENTO, E.REFEREVENTO AS EventoRefer, "
      "E.CODIGOESTRUT FROM FERIASEVENTO R JOIN RECIBOFERIAS RF ON RF.CODIGOEMPRESA = R.CODIGOEMPRESA AND "
      "RF.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND RF.DATAINICIAL = R.DATAINICIAL AND RF.DATAINICIALFERIAS = "
      "R.DATAINICIALFERIAS AND RF.SEQRECIBOFERIAS = R.SEQRECIBOFERIAS JOIN EVENTO E ON E.CODIGOEVENTO = "
      "R.CODIGOEVENTO WHERE E.CODIGOEVENTOHOMOLOGNET = 30066 AND RF.TIPORECIBO = 3  %s ORDER BY 1, 2, 3, 4",
      {filtro}));
  curFeriasEventoVenc->SetIndexFieldNames("CODIGOEMPRESA;CodigoFuncContr;DATAINICIAL;CODIGOEVENTO");
  RepObjProperty("EtiCabecalho", "Alignment", "kpqaCenter");
}

void TkrolORTermoResilicao::PrepararFuncionario() {
  const int empresa = Empresa(), contrato = Contrato(), seq = Seq();
  if (!FEmBranco) {
    // The ranges stay in force until the next row is prepared, so later loops from First to Eof
    // see this rescission's events and this contract's vacation records only.
    curResilicaoEvento->SetRange({empresa, contrato, seq}, {empresa, contrato, seq});
    curPeriodoAquis->SetRange({empresa, contrato}, {empresa, contrato});
    curFeriasEventoVenc->SetRange({empresa, contrato}, {empresa, contrato});
    FFaltas = Krolsfuncoes_u::PegarDiasFaltas(
        *curResilicaoEvento, 1, Krolsfuncoes_u::PegarCargaHoraDiaria(empresa, contrato, DataResilicao()));
  } else {
    FFaltas = 0;
  }
  const auto entidade = TermosRescisao::EntidadeSindical(
      Col("CodigoEntid").AsString(), Col("InscrFederalSindicato").AsString(), Col("NomeSind").AsString());
  RepParam("RCodigoEntid", entidade.Codigo);
  RepParam("RNomeEntid", entidade.Nome);

  double p = 0;
  {
    auto linhas = Kutildb::ExecutarSQL(
        "Select 1 from Resilicaomovim RM Join Evento E on Rm.CodigoEvento = E.CodigoEvento where "
        "RM.codigoempresa = :pCodigoEmpresa and RM.CodigoFuncContr = :pCodigoFuncContr and E.CodigoEstrut in "
        "('97.02.01', '97.02.03', '97.02.05','97.02.06') and Rm.Seq = :pSeq",
        rtl::VarArrayOf({empresa, contrato, seq}), true, false, -1, "", nullptr, true);
    // The percentage is looked up only when the rescission has no movement with one of the four
    // structures. If it has one, p stays 0 and the amount is printed instead.
    if (linhas->IsEmpty())
      p = Krolsfuncoes_u::PegarPensaoJudicialPercentual(empresa, contrato, DataResilicao(), false);
  }
  if (p != 0) {
    RepParam("RPensaoJudicial", rtl::FormatFloat("#0.00", p) + "%");
  } else {
    // In empty-form mode the cursor covers every rescission: the sum is
    // narrowed to the row's own for this alone.
    auto& ev = *curResilicaoEvento;
    if (FEmBranco) ev.SetRange({empresa, contrato, seq}, {empresa, contrato, seq});
    double s = 0;
    for (ev.First(); !ev.Eof(); ev.Next())
      if (EstruturaPensao(ev.FieldByName("CODIGOESTRUT").AsString())) s += ev.FieldByName("VALOREVENTO").AsFloat();
    // Only the empty-form range is undone. In normal mode the range belongs to the whole pass, and
    // cancelling it would let other contracts' events into the items.
    if (FEmBranco) ev.CancelRange();
    RepParam("RPensaoJudicial", rtl::FormatFloat("#,##0.00", s));
  }
  RepParam("RPensaoJudicialFGTS",
           rtl::FormatFloat("#0.00", Krolsfuncoes_u::PegarPensaoJudicialPercentual(empresa, contrato,
                                                                                     DataResilicao(), true)));
}

// Goes through all the fields without stopping at the first gap, so one run reports everything
// missing for the contract. A false result skips both the form and the net comparison; empty forms
// are not checked.
bool TkrolORTermoResilicao::FuncionarioValido() {
  if (FEmBranco) return true;
  const int empresa = Empresa(), contrato = Contrato();
  bool valido = true;
  for (const auto& c : kCamposCadastro) {
    const Db::TField& f = Col(c.Campo);
    if (!f.IsNull()) continue;
    valido = false;
    FAvisos->AddTituloMensagem("Outras Inconsistências", 1);
    FAvisos->AddAviso(rtl::Format("Campo \"%s\" do Cadastro de %s sem valor.", {f.DisplayLabel(), c.Cadastro}),
                      empresa, contrato);
  }
  auto& ev = *curResilicaoEvento;
  for (ev.First(); !ev.Eof(); ev.Next()) {
    // A prefix test: any structure beginning with 05.10 counts. Such an event without a row in
    // curFeriasEventoVenc would leave item 66 with no detail, so the form is withheld.
    if (ev.FieldByName("CODIGOESTRUT").AsString().rfind("05.10", 0) == 0 && curFeriasEventoVenc->IsEmpty()) {
      valido = false;
      FAvisos->AddTituloMensagem(
          "Existem Férias Vencidas não calculadas. Para calcular acesse Funcionários/Férias/Recibo Rescisão.", 2);
      FAvisos->AddInconsistencia("", empresa, contrato);
      // One notice per contract is enough, however many such events there are.
      break;
    }
  }
  return valido;
}

void TkrolORTermoResilicao::ImprimirFormulario() {
  ImprimirCabecalho();
  // Stops at 30098 because ImprimirVerbas builds 30099 itself and places it next to the gross
  // total. Both lists are built before anything but the header is printed, so the log shows the
  // events of all these items ahead of their totals.
  FRubricasVerbas = Montar(30050, 30098);
  FRubricasDeducoes = Montar(30100, 30150);
  ImprimirVerbas();
  ImprimirDeducoes();
  ImprimirLiquido();
  ImprimirAssinatura();
}

void TkrolORTermoResilicao::VerificarLiquido() {
  if (FEmBranco) return;
  double armazenado = 0;
  // With no stored row the amount stays 0, so a form with a nonzero net raises the notice.
  if (curLiqResilicao->FindKey({Empresa(), Contrato(), Seq()}))
    armazenado = curLiqResilicao->FieldByName("ValorEvento").AsFloat();
  // Centavos rounds to 8 places before cutting to 2. A sum held as 1234.5599999999999 becomes
  // 1234.56; cutting alone would give 1234.55 and a false difference. The form is already printed,
  // so this only adds a notice.
  if (Centavos(armazenado) != Centavos(FTotal)) {
    FAvisos->AddTituloMensagem(
        "ATENÇÃO: O valor líquido da rescisão não está igual ao demonstrado na listagem dos eventos.", 0);
    FAvisos->AddErro("", Empresa(), Contrato());
  }
}

// ---- items -------------------------------------------------------------------

TkrolORTermoResilicao::TRubricas TkrolORTermoResilicao::Montar(int de, int ate) {
  TRubricas lista;
  auto& h = *curEventoHomolog;
  h.SetRange({de}, {ate});
  // CriarRubrica takes the description from the catalogue's current row, so it must be called
  // while the cursor stands on the code passed to it.
  for (h.First(); !h.Eof(); h.Next()) lista.push_back(CriarRubrica(h.FieldByName("CODIGOEVENTOHOMOLOGNET").AsInteger()));
  // Without this the later search for 30099 would be confined to the last range, 30100 to 30150.
  h.CancelRange();
  return lista;
}

// Points the shared field members at one of the two event cursors, so ComplementoRubrica,
// ReferenciaRubrica and LogarEvento work for both. They read whatever row that cursor is on; call
// this before the loop that uses them.
void TkrolORTermoResilicao::ApontarEventos(Db::TkClientDataSet& ds, bool ferias) {
  FldValorEvento = &ds.FieldByName("VALOREVENTO");
  FldCodigoEvento = &ds.FieldByName("CODIGOEVENTO");
  FldDescrEvento = &ds.FieldByName("DESCREVENTO");
  FldReferEvento = &ds.FieldByName("REFEREVENTO");
  FldBaseEvento = &ds.FieldByName("BASEEVENTO");
  FldTipoEvento = &ds.FieldByName("TIPOEVENTO");
  FldEventoRefer = &ds.FieldByName("EventoRefer");
  FldCodigoEstrut = &ds.FieldByName("CODIGOESTRUT");
  // The vacation query has no such column, nor the official code, and the rescission query has no
  // DATAINICIAL. The unused pointers are null, so the cases for items 56 and 66 must run only with
  // their own cursor.
  FldValorCalculo = ferias ? nullptr : &ds.FieldByName("VALORCALCULO");
  FldCodigoHomolog = ferias ? nullptr : &ds.FieldByName("CODIGOEVENTOHOMOLOGNET");
  FldDataInicial = ferias ? &ds.FieldByName("DATAINICIAL") : nullptr;
}

// Builds one item with its lines by scanning all the events in range and keeping those
// SinalRubrica accepts. Requires curEventoHomolog to be on the row of the given code.
std::unique_ptr<TRubricaItem> TkrolORTermoResilicao::CriarRubrica(int codigo) {
  const int n = codigo - 30000;
  auto item = TRubricaItem::Create(n);
  item->DescricaoRubrica = curEventoHomolog->FieldByName("DESCREVENTOHOMOLOGNET").AsString();
  // Storing these two first fixes the numbering: the unnamed line is .1 and the one on the 13th
  // salary is .2, whether or not events turn up for them.
  if (n == 112 || n == 114) {
    item->Armazenar("", 0, 0, 0);
    item->Armazenar("S/13º Salário", 0, 0, 0);
  }
  // Both are per item: the first lets LogarEvento write its heading once, the second lets
  // ReferenciaRubrica supply the twelfths once.
  FUltimaRubrica = 0;
  FRef13 = 0;
  if (FEmBranco) {
    item->Armazenar("", 0, 0, 0);
    return item;
  }
  if (n == 66) {
    auto& ds = *curFeriasEventoVenc;
    ApontarEventos(ds, true);
    for (ds.First(); !ds.Eof(); ds.Next()) {
      const int i = item->Armazenar(ComplementoRubrica(66), ReferenciaRubrica(66), FldValorEvento->AsFloat(), 0);
      LogarEvento(n, i, 1);
    }
  } else {
    auto& ds = *curResilicaoEvento;
    ApontarEventos(ds, false);
    for (ds.First(); !ds.Eof(); ds.Next()) {
      const int s = SinalRubrica(FldCodigoHomolog->AsInteger(), n, FldTipoEvento->AsInteger());
      if (s == 0) continue;
      const double v = FldValorEvento->AsFloat() * s;
      if (v == 0 && !RubricaObrigatoria(n)) continue;
      const int i = item->Armazenar(ComplementoRubrica(n), ReferenciaRubrica(n), v, 0);
      LogarEvento(n, i, s);
      // Only this structure under code 30055 sets the reference type, which TextoRubrica uses to
      // print a percentage instead of hours. Code 12 also leads to item 55 but leaves the type
      // alone.
      if (n == 55 && FldCodigoHomolog->AsInteger() == 30055 && FldCodigoEstrut->AsString() == "01.01.11.04")
        item->TipoReferencia = FldEventoRefer->AsInteger();
    }
  }
  if (RubricaObrigatoria(n) && item->Count() == 0) item->Armazenar("", 0, 0, 0);
  return item;
}

std::string TkrolORTermoResilicao::ComplementoRubrica(int n) {
  const std::string estrut = FldCodigoEstrut->AsString();
  switch (n) {
    // The rate becomes the line's name, so a VALORCALCULO of 50 gives "50%".
    case 56: return rtl::FloatToStr(FldValorCalculo->AsFloat()) + "%";
    case 64:
    case 67:
    case 95:
    case 115: return FldDescrEvento->AsString();
    case 65: return Col("AVOSFERIASPROP").AsString() + "/12 avos";
    case 66: {
      std::string t = FldDescrEvento->AsString() + " ";
      auto& p = *curPeriodoAquis;
      // The search also positions the cursor: CalcularAvosPeriodo reads its dates and absences
      // from the row found here. If no period matches, the line keeps just the event description.
      if (p.FindKey({Empresa(), Contrato(), FldDataInicial->AsVariant()}))
        t += "Per. Aquis. " + p.FieldByName("DataInicial").AsString() + " à " + p.FieldByName("DataFinal").AsString() +
             " " + std::to_string(CalcularAvosPeriodo()) + "/12";
      return t;
    }
    case 112:
      // Keep this text equal to the name CriarRubrica stores in advance for items 112 and 114.
      return Kutil::InStrArray(estrut, {"98.02.04", "98.02.05", "98.02.06", "98.02.08"}) ? "S/13º Salário" : "";
    case 114:
      if (estrut == "98.03.03") return "S/13º Salário";
      if (estrut == "98.03.06") return "S/Participação nos Lucros";
      return "";
    default: return "";
  }
}

double TkrolORTermoResilicao::ReferenciaRubrica(int n) {
  if (n != 63) return FldReferEvento->AsFloat();
  // For item 63 the first positive reference wins and later events get 0. If the first event gives
  // 7 twelfths, a second one with 7 does not make the item show 14. A zero reference leaves the
  // search open for the next event.
  if (FRef13 <= 0) {
    const std::string estrut = FldCodigoEstrut->AsString();
    if (Kutil::InStrArray(estrut, {"05.12.01.01", "05.12.07.01", "04.01.01.01", "04.01.07.01", "04.02.01.01",
                                   "04.02.07.01"})) {
      FRef13 = FldReferEvento->AsFloat();
      return FRef13;
    }
    if (Kutil::InStrArray(estrut.substr(0, 8), {"05.12.07", "05.12.08", "04.01.09"})) {
      FRef13 = FldBaseEvento->AsFloat();
      return FRef13;
    }
  }
  return 0;
}

int TkrolORTermoResilicao::CalcularAvosPeriodo() {
  // The values follow the order of the placeholders in the statement, date first and union second.
  // The subquery picks the latest agreement in force on or before the termination date.
  const rtl::Variant sind = rtl::VarArrayOf({rtl::Variant(DataResilicao()), Col("CodigoSind").AsVariant()});
  if (!curSindicato) {
    curSindicato = Kutildb::ExecutarSQL(
        "select SC.ContrPerAquis, SC.SomarReavFerias13, SC.DiasAvoFerias, SC.DesconsDia31IndenFerias, "
        "SC.RescisaoFimAntecipado from Sindicato S inner join SindConvencao SC on SC.CodigoSind = S.CodigoSind and "
        "SC.DataInicial = (select max(X.DataInicial) from SindConvencao X where X.CodigoSind = S.CodigoSind and "
        "X.DataInicial <= :DataInicial) where S.CodigoSind = :CodigoSind order by 1",
        sind, true, false, -1, "", nullptr, true);
  } else {
    // The cursor is opened once and then refreshed with the new values, for this query and the
    // contract type alike.
    Kutildb::RefreshSQL(curSindicato, sind, true);
  }
  const rtl::Variant tipo = rtl::VarArrayOf({Col("CodigoTipoContr").AsVariant()});
  if (!curTipoContrato) {
    curTipoContrato = Kutildb::ExecutarSQL(
        "select Categoria, ProporcCalculoFeriasDia, CategESocial from TipoContrato where CodigoTipoContr = "
        ":CodigoTipoContr order by 1",
        tipo, true, false, -1, "", nullptr, true);
  } else {
    Kutildb::RefreshSQL(curTipoContrato, tipo, true);
  }
  curSindicato->First();
  curTipoContrato->First();
  // With no agreement or contract type found, the line shows 0/12.
  if (curSindicato->IsEmpty() || curTipoContrato->IsEmpty()) return 0;
  auto& p = *curPeriodoAquis;
  return Krolsfuncoes_u::CalcularAvosFerias(
      p.FieldByName("DataInicial").AsDateTime(), p.FieldByName("DataFinal").AsDateTime(),
      curSindicato->FieldByName("ContrPerAquis").AsInteger(), curSindicato->FieldByName("DiasAvoFerias").AsInteger(),
      Empresa(), Contrato(), curTipoContrato->FieldByName("ProporcCalculoFeriasDia").AsString() == "1",
      p.FieldByName("DiasFaltas").AsInteger(), p.FieldByName("DiasServMilit").AsInteger(), true, 0);
}

// ---- printing ----------------------------------------------------------------

void TkrolORTermoResilicao::ImprimirCabecalho() {
  if (FImpRazaoSocial != -1) {
    Var("R0", Col("INSCRFEDERAL").AsString());
    // Zero prints the company, other values the branch. The code is padded to four digits, so 7
    // becomes "0007-" followed by the name.
    Var("R1", FImpRazaoSocial == 0
                  ? Kutil::PreencherEsquerda(Col("Codigoempresa_1").AsString(), 4, "0") + "-" +
                        Col("NOMEEMPRESA").AsString()
                  : Kutil::PreencherEsquerda(Col("CODIGOESTAB").AsString(), 4, "0") + "-" + Col("NOMEESTAB").AsString());
  }
  RepPrintSection(8);
  if (FGerarLog) {
    FArquivoLog->push_back("Empresa .....: " + Col("CODIGOEMPRESA").AsString());
    FArquivoLog->push_back("Filial ......: " + Col("NOMEESTAB").AsString());
    FArquivoLog->push_back("Contrato .: " + Col("CodigoFuncContr").AsString() + " - " + Col("NOMEFUNC").AsString());
    FArquivoLog->push_back(kSublinhado59);
  }
}

void TkrolORTermoResilicao::LimparLinha() {
  FColuna = 1;
  // C1 to C3 hold texts and C4 to C6 their amounts. Without clearing, a last row with one entry
  // would repeat the previous row's other two.
  for (const char* v : {"C1", "C4", "C2", "C5", "C3", "C6"}) Var(v, "");
}

void TkrolORTermoResilicao::ImprimirLinha() {
  FColuna = 1;
  // An entry's text wraps in its column (an item's acquisition period is
  // what tells 66.1 from 66.2): the line takes the rows of its longest text.
  if (LinhasSecao(10) > Rep()->LinhasRestantes()) {
    // CAB1 to CAB3 still hold the current block's titles, so section 9 repeats the right heading
    // on the new page.
    RepEndOfPage(true);
    RepPrintSection(13);
    RepPrintSection(9);
  }
  RepPrintSectionCrescida(10);
  LimparLinha();
}

std::string TkrolORTermoResilicao::ValorCelula(double valor) const {
  if (FEmBranco) return "";
  std::string t = rtl::FormatFloat("#,##0.00", valor);
  // With the flag on, zeros are blanked. The test is on the formatted text, so 0.004 is blanked
  // too.
  if (FListarZerados && rtl::SameText(t, "0,00")) t.clear();
  return t;
}

void TkrolORTermoResilicao::GravaRubrica(const TRubricaItem& item, int indice) {
  const double valor = item.SubItem(indice).ValorSubItem;
  Var("C" + std::to_string(FColuna), TextoRubrica(item, indice));
  Var("C" + std::to_string(FColuna + 3), ValorCelula(valor));
  // Added whether or not the cell shows the amount. Column 1 fills C1 and C4, column 3 fills C3
  // and C6, and going past 3 prints the row.
  FTotal += valor;
  if (++FColuna > 3) ImprimirLinha();
}

std::string TkrolORTermoResilicao::Horas(double minutos) {
  // The parameter may be absent, in which case the plain hour format is used. Minutes are rounded
  // half to even, so 90.5 counts as 90.
  const auto* c = GetParams().ParamUnCheck("pImprHoraCentes");
  return Kutil::ConverteMinutoEmHoraStr(rtl::RoundHalfEven(minutos), false, "%h:%mm",
                                        c != nullptr && c->GetAsString() == "1");
}

std::string TkrolORTermoResilicao::TextoRubrica(const TRubricaItem& item, int indice) {
  const int n = item.NumeroRubrica;
  std::string t = std::to_string(n);
  // A single line is numbered "60"; with two lines they become "66.1" and "66.2".
  if (item.Count() > 1) t += "." + std::to_string(indice + 1);
  const auto& e = item.SubItem(indice);
  const double ref = e.ReferenciaSubItem;
  const std::string& nome = e.NomeSubItem;
  // Lines without a value show just the description, which avoids texts such as zero hours. Item
  // 50 keeps its days and absences, and 112 and 114 keep the names that tell their lines apart.
  if (e.ValorSubItem == 0 && n != 50 && n != 112 && n != 114) return t + " " + item.DescricaoRubrica;
  switch (n) {
    case 50:
      if (FEmBranco) return t + " Saldo de ___/dias Salário (líquido de  ___/faltas acrescidas do DSR)";
      return t + " Saldo de " + rtl::FloatToStr(Col("DiasTrab").AsFloat()) + "/dias Salário (líquido de " +
             rtl::FloatToStr(FFaltas) + "/faltas acrescidas do DSR)";
    case 55:
      if (item.TipoReferencia == 3) return t + " Adicional Noturno " + rtl::FloatToStr(ref) + "% " + nome;
      return t + " Adicional Noturno " + Horas(ref) + " horas " + nome;
    case 56: return t + " Horas-Extras " + Horas(ref) + " horas " + nome;
    case 63:
      // The twelfths returned by AvosLicMatDedGPS are added for display only: 7 from the events
      // plus 2 prints "9/12 avos", and the amount is unchanged.
      return t + " 13º Salário Proporcional " +
             rtl::FloatToStr(ref + Krolsfuncoes_u::AvosLicMatDedGPS(Empresa(), Contrato(), DataResilicao())) +
             "/12 avos " + nome;
    default: return t + " " + item.DescricaoRubrica + (nome.empty() ? "" : " - " + nome);
  }
}

void TkrolORTermoResilicao::ImprimirRubricas(const TRubricas& lista) {
  for (const auto& item : lista)
    for (int i = 0; i < item->Count(); ++i) {
      GravaRubrica(*item, i);
      LogarTotal(i + 1, item->SubItem(i).ValorSubItem);
    }
}

// Takes the third column for the caption and FTotal, so a pending row must be printed before this
// is called.
void TkrolORTermoResilicao::ImprimirTotal(const std::string& caption) {
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{11, 1}})) {
    RepEndOfPage(true);
    RepPrintSection(13);
  }
  Var("C3", caption);
  Var("C6", ValorCelula(FTotal));
  RepPrintSection(11);
}

void TkrolORTermoResilicao::ImprimirVerbas() {
  LimparLinha();
  FTotal = 0;
  Var("CAB1", "DISCRIMINAÇÃO DAS VERBAS RESCISÓRIAS");
  Var("CAB2", "VERBAS RESCISÓRIAS");
  Var("CAB3", "Rubrica");
  RepPrintSection(9);
  ImprimirRubricas(FRubricasVerbas);
  // Prints a last row that has one or two entries; full rows were already printed by GravaRubrica.
  if (FColuna > 1) ImprimirLinha();
  // Item 99 starts in column 2. With a single line FColuna stops at 3, no row is printed, and C2
  // and C5 are still set when the total goes into C3 and C6. Its value enters FTotal before the
  // gross total is shown.
  FColuna = 2;
  // Also puts the catalogue on the row whose description CriarRubrica reads.
  if (curEventoHomolog->FindKey({30099})) {
    TRubricas item99;
    item99.push_back(CriarRubrica(30099));
    ImprimirRubricas(item99);
  }
  ImprimirTotal("TOTAL BRUTO");
  // Saved because ImprimirDeducoes restarts FTotal from 0.
  FTotalVerbas = FTotal;
}

void TkrolORTermoResilicao::ImprimirDeducoes() {
  LimparLinha();
  FTotal = 0;
  // Asks for room for the heading and one row together, so the heading is not left alone at the
  // foot of a page.
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{9, 1}, {10, 1}})) {
    RepEndOfPage(true);
    RepPrintSection(13);
  }
  Var("CAB1", "DISCRIMINAÇÃO DAS DEDUÇÕES");
  Var("CAB2", "DEDUÇÕES");
  Var("CAB3", "Desconto");
  RepPrintSection(9);
  ImprimirRubricas(FRubricasDeducoes);
  if (FColuna > 1) ImprimirLinha();
  FColuna = 1;
  ImprimirTotal("TOTAL DEDUÇÕES");
}

void TkrolORTermoResilicao::ImprimirLiquido() {
  // On entry FTotal holds the deductions: 1000 in earnings and 250 in deductions leave 750, which
  // VerificarLiquido then reads.
  FTotal = FTotalVerbas - FTotal;
  ImprimirTotal("VALOR LÍQUIDO");
  if (FGerarLog) FArquivoLog->push_back(kSublinhado59);
}

void TkrolORTermoResilicao::ImprimirAssinatura() {
  RepObjProperty("EtqAssinaturaFunc", "Enabled", RepParam("pPreencherNomeFunc") == "1");
  RepPrintSection(12);
}

void TkrolORTermoResilicao::LogarEvento(int n, int indice, int sinal) {
  if (!FGerarLog || FldValorEvento->AsFloat() == 0) return;
  // The heading is written with the first nonzero event, so an item with none leaves no trace in
  // the log. CriarRubrica resets the mark for the next item.
  if (FUltimaRubrica <= 0) {
    FArquivoLog->push_back("");
    FArquivoLog->push_back("Campo " + std::to_string(n) + ": " +
                           curEventoHomolog->FieldByName("DESCREVENTOHOMOLOGNET").AsString());
    FUltimaRubrica = n;
  }
  FArquivoLog->push_back(rtl::Format("[%d] %5d-%-35.35s %10.2n",
                                     {indice + 1, FldCodigoEvento->AsInteger(), FldDescrEvento->AsString(),
                                      FldValorEvento->AsFloat() * sinal}));
}

void TkrolORTermoResilicao::LogarTotal(int k, double valor) {
  // k already counts from 1, unlike the index LogarEvento receives, so both print the same number
  // for a line.
  if (FGerarLog && valor != 0) FArquivoLog->push_back(rtl::Format("[%d] Total %46.2n", {k, valor}));
}
