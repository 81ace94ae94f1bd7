/*
 * Simulates terminations for the employees of the main query by writing real rows, calculating on
 * them, printing, and rolling the work back. ImprimirInterno drives the run: it refuses the
 * selection if an employee already has a termination, reads the panel values once, then opens a
 * transaction per employee around SimularFuncionario. Inside it, GravarRescisao fills the
 * termination row and its events, CalcularRescisao runs the payroll calculation from that row's
 * dates, and one of two report definitions prints. The data modules are held in member pointers,
 * created on demand and released by LiberarModulos at the end or on failure. The panel handlers
 * work outside the run: they calculate the indemnified notice days and check the termination cause
 * while the user types.
 */
#include "krolORSimulaRescisao.h"

#include <cmath>
#include <cstdint>

#include "db/DataSet.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"
#include "krolSControleAvisoPrevio.h"
#include "payroll/Kaviso.h"
#include "payroll/Krolcalculofolha.h"
#include "payroll/Kroldmrescisao.h"
#include "payroll/Krolomascevento.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Krolutilrescisaoesocialmotivo.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

// Works in a fixed order, since each step feeds the next: admission date, whole years of service,
// union, days due, then the difference. The intermediate results stay in the object's fields, so a
// caller can read them as well as FDiasAvisoIndenizado.
void TkCalculoDiasAvisoIndenizado::CalcularDiasAvisoPrevioIndenizado() {
  FDataAdmissaoFuncionario = Kutildb::kDMSQLDataSet().PegarValorCampo(
      "FuncContrato", "DataAdm", "CodigoEmpresa = :CodigoEmpresa and CodigoFuncContr = :CodigoFuncContr",
      Kutildb::TValoresNomeados{{"CodigoEmpresa", rtl::Variant(FCodigoEmpresa)},
                                {"CodigoFuncContr", rtl::Variant(FCodigoFuncContr)}});
  // Without an admission date there is no service time to count, so the calculation stops here
  // instead of going on with a meaningless date. DiasAvisoTrabalhado below treats the same case
  // differently and answers 30.
  if (FDataAdmissaoFuncionario.IsClear())
    throw rtl::Exception("O contrato " + std::to_string(FCodigoFuncContr) + " da empresa " +
                         std::to_string(FCodigoEmpresa) + " não tem data de admissão.");
  const rtl::TDateTime admissao = FDataAdmissaoFuncionario.AsDate();
  // The cut, not rounding, is what keeps an unfinished year out: 1826 days / 365.25 is 4.999 and
  // gives 4 years, while 1827 days is 5.002 and gives 5.
  FTempoServicoFuncionario =
      static_cast<int>(std::trunc(Krolsfuncoes_u::CalcularTempoServicoEmDias(FCodigoEmpresa, FCodigoFuncContr,
                                                                             admissao, FDataAvisoPrevio) /
                                  365.25));
  FCodigoSindicatoFuncionario =
      Krolsfuncoes_u::BuscarCodigoSindicatoFuncionarioAtual(FCodigoEmpresa, FCodigoFuncContr);
  krolSControleAvisoPrevio::TkControleAvisoPrevio controle;
  FDiasAvisoPrevioReavido =
      controle.PegarDiasAvisoPrevioReavido(FCodigoSindicatoFuncionario, FTempoServicoFuncionario);
  // The result is not limited at zero: 36 days due with 30 worked gives 6, and 30 due with 33
  // worked gives -3.
  FDiasAvisoIndenizado = FDiasAvisoPrevioReavido - FDiasAvisoPrevioTrab;
}

// ---- the simulation

namespace {

// Instance names under which the modules are created. DestruirDMDefinitivo is given the same
// module and instance pair as CriarDMComo, so a name changed in one place must change in the
// other. The termination, event and statement modules share this one; the termination form has its
// own.
constexpr const char* kInstancia = "SimulZEN";
constexpr const char* kInstanciaTRCT = "TermoTRCTSimulaRescisao";

// The union's worked-notice days of a contract at a notice date, for the
// termination module's date rule.
int DiasAvisoTrabalhado(int empresa, int contrato, rtl::TDateTime dataAviso) {
  const rtl::Variant adm = Kutildb::kDMSQLDataSet().PegarValorCampo(
      "FuncContrato", "DataAdm", "CodigoEmpresa = :CodigoEmpresa and CodigoFuncContr = :CodigoFuncContr",
      Kutildb::TValoresNomeados{{"CodigoEmpresa", rtl::Variant(empresa)},
                                {"CodigoFuncContr", rtl::Variant(contrato)}});
  // Falls back to 30 days instead of raising, because this function is handed to the termination
  // module as its date rule and has to answer with a number.
  if (adm.IsClear()) return 30;
  const int anos = static_cast<int>(
      std::trunc(Krolsfuncoes_u::CalcularTempoServicoEmDias(empresa, contrato, adm.AsDate(), dataAviso) / 365.25));
  krolSControleAvisoPrevio::TkControleAvisoPrevio controle;
  return controle.PegarDiasAvisoPrevioIndenizado(
      Krolsfuncoes_u::BuscarCodigoSindicatoFuncionarioAtual(empresa, contrato), anos);
}

// Procedures whose typed entry is a reference, not a value.
bool ProcedimentoPorReferencia(int proced) {
  // 0 is in the list and is also what Inteiro returns for a null lookup, so an event with no
  // procedure found is entered by reference.
  for (int p : {0, 3, 16, 20, 23, 24, 93, 97, 98})
    if (proced == p) return true;
  return false;
}

// Null, blank and non-numeric values all become 0, so a lookup that finds nothing does not raise.
int Inteiro(const rtl::Variant& v) { return v.IsClear() ? 0 : rtl::StrToIntDef(rtl::Trim(v.AsString()), 0); }

}  // namespace

// Runs once, before the employee loop, so the panel values are common to the whole selection.
// FDataResc is the exception: GravarRescisao replaces it with the date found in the saved row.
void TkrolORSimulaRescisao::LerParametros() {
  auto& p = GetParams();
  FCodigoCausa = p.Param("pCodigoCausa").GetAsInteger();
  FDiasAvisoPrevioTrab = p.Param("pDiasAvisoPrevioTrab").GetAsInteger();
  FAvisoPrevio = p.Param("pAvisoPrevio").GetAsInteger();
  FSaldoFGTS = p.Param("pSaldoFGTS").GetAsFloat();
  FCumpriuJornada = p.Param("pCumpriuJornada").GetAsString();
  FSabadoCompensado = p.Param("pSabadoCompensado").GetAsString();
  // Only text that reads as 1 chooses the termination form; blank or non-numeric text falls to 0
  // and the statement is printed.
  FImprimirLayOutTRCT = rtl::StrToIntDef(rtl::Trim(p.Param("pImprimirLayoutTRCT").GetAsString()), 0) == 1;
  // pData stands in for either date when the panel has no parameter of its own for it, so with
  // neither present the termination and the notice start from the same day.
  FDataResc = p.ParamExists("pDataResc") ? p.Param("pDataResc").GetAsDate() : p.Param("pData").GetAsDate();
  FDataAvisoPrevio =
      p.ParamExists("pDataAvisoPrevio") ? p.Param("pDataAvisoPrevio").GetAsDate() : p.Param("pData").GetAsDate();
  // The parameter decides the days used by the run, with 0 when the panel does not have it. This
  // assignment replaces what DoParamChange left in the field.
  FDiasAvisoIndenizadoReavido =
      p.ParamExists("pDiasAvisoIndenizadoReavido") ? p.Param("pDiasAvisoIndenizadoReavido").GetAsInteger() : 0;
  // For kind 4 the termination falls on the last worked day, and the notice date counts as the
  // first one, hence the -1: notice on 1 March with 30 days worked gives 30 March.
  if (FAvisoPrevio == 4) FDataResc = FDataAvisoPrevio + FDiasAvisoPrevioTrab - 1;
}

// Fills one termination row the way a user would in the form: a value is set, then ConfigurarCampo
// lets the module react to it before the next one. The order matters, because the module derives
// the termination date from notice fields set earlier. It needs DataSetPrincipal positioned on the
// employee, and leaves the row open in FDMRescisao for the events, the calculation and
// FormatarReferencia.
void TkrolORSimulaRescisao::GravarRescisao() {
  // From the second employee on, the previous module is destroyed so that the new row starts from
  // a fresh one. The pointer is cleared at once: if the creation below raises, LiberarModulos does
  // not try to destroy the same module again.
  if (FDMRescisao != nullptr) {
    Kutilform::DestruirDMDefinitivo("TkrolDMRescisao", kInstancia);
    FDMRescisao = nullptr;
  }
  FDMRescisao = Kutilform::CriarDMComo<Kutilform::TkDMClientDataSet>("TkrolDMRescisao", kInstancia);
  if (FDMRescisao == nullptr) throw rtl::Exception("TkrolDMRescisao não é um módulo de tabela.");
  // The date rule is attached before the module is opened and before fields are configured, so it
  // is in place when the module first works out a date. A table module of another class goes on
  // without it.
  if (auto* modulo = dynamic_cast<Kroldmrescisao::TkrolDMRescisao*>(FDMRescisao))
    modulo->DiasAvisoTrabalhado = DiasAvisoTrabalhado;
  FDMRescisao->Open();

  Db::TkClientDataSet& principal = *DataSetPrincipal();
  // Holds the name of the step in progress. The catch below puts it in the message, so it has to
  // be updated before the statement that may fail, not after.
  std::string passo;
  try {
    Db::TkClientDataSet& ds = FDMRescisao->ClientDataSet();
    // Reruns the module's own rules for a field that has just received its value. The second
    // argument replaces the step name, which lets the message tell a failure in setting a value
    // from one in configuring the field.
    const auto configurar = [&](const char* campo, const char* texto) {
      passo = texto;
      FDMRescisao->ConfigurarCampo(ds.FieldByName(campo));
    };
    ds.Append();
    passo = "CodigoEmpresa";
    ds.FieldByName("CodigoEmpresa").SetAsInteger(principal.FieldByName("CodigoEmpresa").AsInteger());
    passo = "CodigoFuncContr";
    ds.FieldByName("CodigoFuncContr").SetAsInteger(principal.FieldByName("CodigoFuncContr").AsInteger());
    configurar("CodigoFuncContr", "CodigoFuncContr ao configurar");
    passo = "TipoRescisao";
    ds.FieldByName("TipoRescisao").SetAsInteger(1);
    configurar("TipoRescisao", "TipoRescisao ao configurar");
    passo = "AvisoPrevio";
    ds.FieldByName("AvisoPrevio").SetAsInteger(FAvisoPrevio);
    configurar("AvisoPrevio", "AvisoPrevio ao configuração");
    passo = "CodigoCausa";
    ds.FieldByName("CodigoCausa").SetAsInteger(FCodigoCausa);
    configurar("CodigoCausa", "CodigoCausa ao configuração");
    passo = "DataAvPrevio";
    ds.FieldByName("DataAvPrevio").SetAsDateTime(FDataAvisoPrevio);
    configurar("DataAvPrevio", "DataAvPrevio ao configuração");
    passo = "DiasAvInden";
    ds.FieldByName("DiasAvInden").SetAsInteger(FDiasAvisoIndenizadoReavido);
    configurar("DiasAvInden", "DiasAvInden configuração");
    passo = "DiasAvisoTrab";
    ds.FieldByName("DiasAvisoTrab").SetAsInteger(FDiasAvisoPrevioTrab);
    configurar("DiasAvisoTrab", "DiasAvisoTrab configuração");
    passo = "Complementar";
    // This number is part of the row's identification: GravarEvento copies it to the event rows
    // and CalcularRescisao passes it to the calculation, so the three agree by reading it from
    // here.
    ds.FieldByName("Complementar").SetAsInteger(1);
    configurar("Complementar", "Complementar ao configurar");
    ds.FieldByName("InicioContagem").SetAsString("1");
    configurar("InicioContagem", "InicioContagem ao configuração");
    // Kinds 3 and 4 carry their own termination date; the module works out
    // the others' from the notice.
    if (FAvisoPrevio == 3 || FAvisoPrevio == 4) {
      passo = "DataResc";
      ds.FieldByName("DataResc").SetAsDateTime(FDataResc);
    }
    // Runs for the other notice kinds too, although they assign no date above.
    FDMRescisao->ConfigurarCampo(ds.FieldByName("DataResc"));
    passo = "CumpriuJornadaIntegralSemAfast";
    ds.FieldByName("CUMPRIUJORNADAINTEGRALSEMAFAST").SetAsString(FCumpriuJornada);
    configurar("CUMPRIUJORNADAINTEGRALSEMAFAST", "CumpriuJornadaIntegralSemAfast ao configuração");
    passo = "JornadaTrabSabCompenSemAfast";
    ds.FieldByName("JORNADATRABSABCOMPENSEMAFAST").SetAsString(FSabadoCompensado);
    configurar("JORNADATRABSABCOMPENSEMAFAST", "JornadaTrabSabCompenSemAfast ao configuração");
    passo = "SaldoFGTS";
    // A zero or negative balance is not written, which leaves the field as the new row had it.
    if (FSaldoFGTS > 0) ds.FieldByName("SALDOFGTS").SetAsFloat(FSaldoFGTS);
    ds.Post();
    passo = "DataResc";
    // Read back after the post because the module may have worked out the date itself.
    // CalcularRescisao takes its period from this value, not from the panel's date.
    FDataResc = ds.FieldByName("DataResc").AsDateTime();
    passo = "DataResc ao configuração";
    // A count above 0 means the row was refused. Raising inside the try sends the refusal through
    // the catch below, so it is reported with the step like the other errors.
    if (FDMRescisao->ApplyUpdates(0) > 0) throw rtl::Exception(FDMRescisao->MensagemValidacao());
  } catch (const rtl::Exception& e) {
    throw rtl::Exception(
        "Não foi possível gravar a rescisão.\r\nProblemas encontrados na Validação dos parâmentros: " + e.Message() +
        "\r\n" + "Problemas encontrados na Validação do banco de Dados: " + FDMRescisao->MensagemValidacao() +
        "\r\n" + "No campo: " + passo);
  }

  // The events come after the termination row has been applied, since they copy their key from it.
  // An unfilled slot is skipped without ending the loop, so gaps between the typed events are
  // allowed.
  for (int i = 1; i <= 20; ++i) GravarEvento(i);

  // The balance days as the form would post them; the calculation takes
  // them from the dates, so nothing is written.
  Db::TkClientDataSet& ds = FDMRescisao->ClientDataSet();
  ds.Edit();
  ds.FieldByName("DIASSALDOSALARIO").SetAsInteger(ds.FieldByName("DIASSALDOSALARIO").AsInteger() + 1);
  ds.Post();
}

// Writes the typed event of slot i, or does nothing when its code or value is absent or blank.
// Whether the typed text becomes a reference or an amount depends on the event's registration,
// looked up once the code is in the new row. Requires the termination row from GravarRescisao.
void TkrolORSimulaRescisao::GravarEvento(int i) {
  auto& p = GetParams();
  const auto* codigo = p.ParamUnCheck("pCodigoEvento" + std::to_string(i));
  const auto* valorParam = p.ParamUnCheck("pValorEvento" + std::to_string(i));
  if (codigo == nullptr || valorParam == nullptr || rtl::Trim(codigo->GetAsString()).empty() ||
      rtl::Trim(valorParam->GetAsString()).empty())
    return;
  const std::string valor = rtl::Trim(valorParam->GetAsString());
  // Created by the first filled slot, so a run with no typed events does not open it. It then
  // serves the later slots and employees until LiberarModulos.
  if (FDMRescisaoMovim == nullptr) {
    FDMRescisaoMovim = Kutilform::CriarDMComo<Kutilform::TkDMClientDataSet>("TkrolDMRescisaoMovim", kInstancia);
    if (FDMRescisaoMovim == nullptr) throw rtl::Exception("TkrolDMRescisaoMovim não é um módulo de tabela.");
    FDMRescisaoMovim->Open();
  }
  Db::TkClientDataSet& ds = FDMRescisaoMovim->ClientDataSet();
  Db::TkClientDataSet& resc = FDMRescisao->ClientDataSet();
  std::string passo = "pCodigoEvento" + std::to_string(i);
  try {
    ds.Append();
    // Taken from the termination row, not from the main query, so that the event belongs to the
    // row just saved, including its Complementar number.
    for (const char* campo : {"CodigoEmpresa", "CodigoFuncContr", "Complementar"})
      ds.FieldByName(campo).SetAsInteger(resc.FieldByName(campo).AsInteger());
    // A code that is not a number raises here and is reported under the step pCodigoEvento of this
    // slot.
    ds.FieldByName("CodigoEvento").SetAsInteger(rtl::StrToInt(rtl::Trim(codigo->GetAsString())));
    ds.FieldByName("Seq").SetAsInteger(1);
    ds.FieldByName("OrigemDado").SetAsInteger(1);
    // Both lookups go through CodigoEvento of the current row, so they must stay below the line
    // that sets it.
    const int proced = Inteiro(FDMRescisaoMovim->PegarValorLookup("CodigoEvento", "CodigoProced"));
    const int tipo = Inteiro(FDMRescisaoMovim->PegarValorLookup("CodigoEvento", "ReferEvento"));
    passo = "pValorEvento" + std::to_string(i);
    // Either condition is enough. A typed "10" for procedure 16 goes to ReferEvento as text; for a
    // procedure outside the list whose kind is not hours it goes to ValorEvento as the number 10.
    // Text that is not a number becomes the amount 0.
    if (ProcedimentoPorReferencia(proced) || tipo == Krolsfuncoes_u::kReferenciaHoras)
      ds.FieldByName("ReferEvento").SetAsString(FormatarReferencia(valor));
    else
      ds.FieldByName("ValorEvento").SetAsFloat(rtl::StrToFloatDef(valor, 0));
    ds.Post();
    if (FDMRescisaoMovim->ApplyUpdates(0) > 0) throw rtl::Exception(FDMRescisaoMovim->MensagemValidacao());
  } catch (const rtl::Exception& e) {
    throw rtl::Exception("Não foi possível gravar o evento " + rtl::Trim(codigo->GetAsString()) +
                         " da rescisão.\r\nProblemas encontrados na Validação do banco de Dados: " + e.Message() +
                         "\r\n" + "No campo: " + passo);
  }
}

// Prepares the typed reference for the event in the current row, asking the mask service how that
// event's reference is entered for this contract. Besides returning the text, it changes the
// definition of ReferEvento in the shared event module. It must therefore be called with
// CodigoEvento already set and before the reference is assigned.
std::string TkrolORSimulaRescisao::FormatarReferencia(const std::string& valor) {
  Db::TkClientDataSet& resc = FDMRescisao->ClientDataSet();
  Db::TkClientDataSet& ds = FDMRescisaoMovim->ClientDataSet();
  std::string mascara;
  {
    Krolomascevento::TrolOMascEvento masc;
    masc.SetCodigoEmpresa(resc.FieldByName("CodigoEmpresa").AsInteger());
    mascara = masc.GetReferEventExMask(resc.FieldByName("CodigoFuncContr").AsInteger(),
                                       ds.FieldByName("CodigoEvento").AsInteger(), 0, true);
  }
  Kutilform::TkDefinicaoCampo& def = FDMRescisaoMovim->PegarDefinicao(ds.FieldByName("ReferEvento"));
  // Both branches set the type and the two formats, because the definition still carries what the
  // previous event left in it.
  if (mascara == "1") {
    def.EditFormat.clear();
    def.DisplayFormat.clear();
    def.SetTipoData(4);
  } else {
    def.SetTipoData(0);
    def.EditFormat = "#";
    def.DisplayFormat = "#,##0.000000000";
    def.Precisao = 18;
  }
  // Only the type 4 case, from mask "1", rewrites the text through MontarTipoData. With type 0 the
  // text returns as typed: "10" stays "10".
  return def.TipoData != 0 ? Kutilform::MontarTipoData(def.TipoData, valor) : valor;
}

// Calculates the current employee's termination from the row GravarRescisao left open. The dates
// and the Complementar number come from that row, so it cannot run before it.
void TkrolORSimulaRescisao::CalcularRescisao() {
  Db::TkClientDataSet& principal = *DataSetPrincipal();
  Db::TkClientDataSet& resc = FDMRescisao->ClientDataSet();
  // GravarRescisao assigns no payment date, so this is whatever the module put in the row. It
  // serves below as both payment and credit date.
  const rtl::TDateTime pagamento = resc.FieldByName("DataPgtoResc").AsDateTime();
  Krolcalculofolha::TCalculoFolha calculo(nullptr);
  calculo.ProcessoCalculo = 60;
  calculo.Simulacao = true;
  // The period runs from the first day of the termination month to the termination date: a
  // termination on 17 May is calculated from 1 May to 17 May.
  calculo.DataInicialFolha = rtl::StartOfTheMonth(FDataResc);
  calculo.DataInicialCompetencia = rtl::StartOfTheMonth(FDataResc);
  calculo.DataFinalFolha = FDataResc;
  calculo.DataPagamento = pagamento;
  calculo.Empresas = principal.FieldByName("CodigoEmpresa").AsString();
  calculo.Estabelecimentos.clear();
  calculo.Organogramas.clear();
  // Company and contract narrow the calculation to the employee being simulated; the other filters
  // are emptied so that they do not restrict it further.
  calculo.Contratos = principal.FieldByName("CodigoFuncContr").AsString();
  calculo.Sindicatos.clear();
  calculo.TiposContrato.clear();
  calculo.CodigoLote = 0;
  calculo.SomenteSelecionados = true;
  calculo.DataCredito = pagamento;
  calculo.Complementar = static_cast<int16_t>(resc.FieldByName("Complementar").AsInteger());
  calculo.Descricao = "Simulação de Rescisão";
  calculo.RecalcularMedias = false;
  calculo.CalcularFerias = true;
  calculo.CalcularDecimoTerceiro = true;
  calculo.CalcularAvisoPrevio = true;
  calculo.CalcularINSS = true;
  calculo.GravarTotais = true;
  // Unlike a refused row, a calculation error is shown to the user and not raised again, so
  // SimularFuncionario carries on to the printing.
  try {
    calculo.ExecutarCalculo(Krolcalculofolha::kCalculoRescisao);
  } catch (const rtl::Exception& e) {
    Kutilmsg::kMessageDlg("Erro decorrente a simulação de rescisão. " + e.Message(), krw::TTipoMensagem::mtError,
                          {"Ok"}, 1);
  }
  const auto& host = krw::ConfiguracoesHost();
  // The calculation's notices are listed only when there are some and the host is neither web nor
  // HTTP.
  if (calculo.Aviso().Count() > 0 && !host.EhWeb && !host.EhHttp)
    Kaviso::TkAviso::Listar(calculo.Aviso(), Rep()->ListaMensagem());
}

// Prints the statement for the current employee. The definition is created once and kept for the
// following employees, so the company and contract parameters are set again on each call. It has
// to run before the rollback, which discards the rows it reports on.
void TkrolORSimulaRescisao::ImprimirDemonstrativo() {
  Db::TkClientDataSet& principal = *DataSetPrincipal();
  try {
    if (FDMRepDemonstRescisao == nullptr) {
      FDMRepDemonstRescisao = Kutilform::CriarDMComo<Kutilform::TkDMReport>("krolRRDemonstRescisao", kInstancia);
      if (FDMRepDemonstRescisao == nullptr) throw rtl::Exception("krolRRDemonstRescisao não é uma definição.");
    }
    auto& d = FDMRepDemonstRescisao->GetParams();
    const std::string empresa = principal.FieldByName("CodigoEmpresa").AsString();
    d.SetValues("pEmpresaAtiva", empresa);
    d.SetValues("pCodigoEmpresa", empresa);
    d.SetValues("pCodigoFuncContr", principal.FieldByName("CodigoFuncContr").AsString());
    d.SetValues("pSimulacao", "1");
    d.SetValues("pComLote", "0");
    d.SetValues("pDetalharEventosProfessores", "0");
    d.SetValues("oStep_1", "0");
    d.SetValues("pDemonstMed", "1");
    d.SetValues("pDetalharFaltas", "1");
    d.SetValues("pTipoEvento", "4;5;6");
    d.SetValues("pCopias", "1");
    d.SetValues("pSepararEv64_66_67", "1");
    d.SetValues("pPlanoSaude", "4");
    d.SetValues("pPensaoJudicial", "1");
    RepInterno(FDMRepDemonstRescisao);
  } catch (const rtl::Exception& e) {
    throw rtl::Exception("Erro decorrente ao relatório: " + e.Message());
  }
}

// Runs the termination form as a nested report, with its parameters filled here instead of by a
// panel. Those with no use in a simulation are explicitly set to blank. The definition is kept
// after the first call, like the statement's.
void TkrolORSimulaRescisao::ImprimirTRCT() {
  auto& p = GetParams();
  try {
    if (FDMRepTermoRescisaoCtroTrab == nullptr) {
      FDMRepTermoRescisaoCtroTrab = Kutilform::CriarDMComo<Kutilform::TkDMReport>(
          "krolRRSimulacaoTermoRescisaoCtroTrab", kInstanciaTRCT);
      if (FDMRepTermoRescisaoCtroTrab == nullptr)
        throw rtl::Exception("krolRRSimulacaoTermoRescisaoCtroTrab não é uma definição.");
    }
    auto& d = FDMRepTermoRescisaoCtroTrab->GetParams();
    // The active company comes from the application's global variable, which may be null; a blank
    // text is passed in that case.
    const rtl::Variant ativa = Kdmdbxdatamodel_u::kDMDBXDataModel().GetVariavel("gCodigoEmpresaAtiva");
    d.SetValues("pEmpresaAtiva", ativa.IsClear() ? std::string() : ativa.AsString());
    d.SetValues("pComLote", "0");
    d.SetValues("pLote", "");
    d.SetValues("pImprHoraCentes", "1");
    for (const char* nome : {"pListarEmBranco", "pListarZerados"}) d.SetValues(nome, "");
    d.SetValues("pSepararEvHorasExtras", "1");
    for (const char* nome :
         {"pListarReferenciaEventos95And115", "pDataInicial", "pDataFinal", "pComplementarCheck", "pCodigoGrupoProc"})
      d.SetValues(nome, "");
    d.SetValues("pCodigoEmpresa", p.GetValues("pCodigoEmpresa"));
    d.SetValues("pCodigoFuncContr", p.GetValues("pCodigoFuncContr"));
    d.SetValues("pImpRazaoSocial", "0");
    for (const char* nome : {"pPreencherNomeFunc", "pOrgaoHomolog", "pSepararEv64_66_67", "pCampo27", "pExibir",
                             "pGerarLog", "pCopias", "pRelatorios", "pCopiasHomologacao", "pListarLiquidoHomolog",
                             "pCopiasQuitacao", "pListarLiquidoQuit", "pData", "pLocal", "pInfoCaixa"})
      d.SetValues(nome, "");
    d.SetValues("oStep_1", p.GetValues("oStep_1"));
    for (const char* nome : {"pDemonstMed", "pDetalharFaltas", "pMediasNaoUtilizadas"}) d.SetValues(nome, "1");
    for (const char* nome : {"pDetalharEventosProfessores", "pDataInicialPgto", "pDataFinalPgto", "pMoeda",
                             "pDiaConversao", "pTipoEvento"})
      d.SetValues(nome, "");
    d.SetValues("pOrdenarFuncionario", "0");
    RepInterno(FDMRepTermoRescisaoCtroTrab);
  } catch (const rtl::Exception& e) {
    throw rtl::Exception("Erro decorrente ao relatório: " + e.Message());
  }
}

// Goes through the whole selection before deciding, so that one message can name all the refused
// employees. It leaves the main query at its end, and the caller has to go back to the first
// record.
bool TkrolORSimulaRescisao::RecusarRescisoesCadastradas() {
  Db::TkClientDataSet& principal = *DataSetPrincipal();
  Kaviso::TkAviso recusas;
  for (principal.First(); !principal.Eof(); principal.Next()) {
    const int empresa = principal.FieldByName("CodigoEmpresa").AsInteger();
    const int contrato = principal.FieldByName("CodigoFuncContr").AsInteger();
    // The employee bound, not written: one statement for every employee of the run.
    if (!Kutildb::ExecutarSQL("SELECT FIRST 1 CODIGOEMPRESA FROM RESCISAO WHERE CODIGOEMPRESA = :pCodigoEmpresa AND "
                              "CODIGOFUNCCONTR = :pCodigoFuncContr",
                              rtl::VarArrayOf({empresa, contrato}))
             ->IsEmpty())
      recusas.AddAviso(
          "Não é possível realizar a simulação de rescisão para funcionários que já possuem rescisão cadastrada!",
          empresa, contrato);
  }
  // With nothing to refuse, the report's message list is left untouched.
  if (recusas.Count() == 0) return false;
  Rep()->MsgConfigurar("Mensagem");
  recusas.Listar(Rep()->ListaMensagem());
  return true;
}

// The three steps depend on each other through FDMRescisao and the open transaction: the
// calculation reads the saved row, and the printing needs the calculated result.
void TkrolORSimulaRescisao::SimularFuncionario() {
  GravarRescisao();
  CalcularRescisao();
  if (FImprimirLayOutTRCT)
    ImprimirTRCT();
  else
    ImprimirDemonstrativo();
}

// Releases only the modules that were created, and clears the pointers so that a later run creates
// them again instead of using destroyed ones. ImprimirInterno calls it on both its normal and its
// failure path.
void TkrolORSimulaRescisao::LiberarModulos() {
  if (FDMRescisao != nullptr) Kutilform::DestruirDMDefinitivo("TkrolDMRescisao", kInstancia);
  if (FDMRescisaoMovim != nullptr) Kutilform::DestruirDMDefinitivo("TkrolDMRescisaoMovim", kInstancia);
  if (FDMRepDemonstRescisao != nullptr) Kutilform::DestruirDMDefinitivo("krolRRDemonstRescisao", kInstancia);
  if (FDMRepTermoRescisaoCtroTrab != nullptr)
    Kutilform::DestruirDMDefinitivo("krolRRSimulacaoTermoRescisaoCtroTrab", kInstanciaTRCT);
  FDMRescisao = FDMRescisaoMovim = nullptr;
  FDMRepDemonstRescisao = FDMRepTermoRescisaoCtroTrab = nullptr;
}

void TkrolORSimulaRescisao::ImprimirInterno() {
  Db::TkClientDataSet* principal = DataSetPrincipal();
  if (principal == nullptr || principal->IsEmpty()) return;
  // Stops the run before the connection flag is changed and before a module is created, so there
  // is nothing to restore on this exit.
  if (RecusarRescisoesCadastradas()) rtl::Abort();
  // The page header tells a simulated termination from a calculated one.
  RepObjCaption("etqTitulo", "Simulação de Rescisão em " + rtl::DateToStr(rtl::Date()));
  FRegistro = 0;
  FTotalRegistro = principal->RecordCount();
  LerParametros();
  auto& con = Kdmconexao_u::kDMConexao();
  // Saved before the switch because both exits below must give back the value found here, not
  // simply true.
  const bool controleAnterior = con.GetControleConexao();
  con.ControleConexao(false);
  try {
    for (principal->First(); !principal->Eof(); principal->Next()) {
      // The level 1 given here is the one passed to RollBack, so the two must be changed together.
      con.StartTransaction(1, false, false);
      try {
        SimularFuncionario();
      } catch (...) {
        // The employee's rows are undone first; the rethrow then reaches the outer catch, which
        // restores the flag and releases the modules. An error therefore ends the run for the
        // remaining employees too.
        con.RollBack(1);
        throw;
      }
      // Success also ends in a rollback: by now the pages are printed and the rows have served
      // their purpose. A commit here would leave simulated terminations recorded.
      con.RollBack(1);
      ++FRegistro;
      RepShowProgress(FRegistro, FTotalRegistro);
    }
  } catch (...) {
    // Repeats the two closing steps of the normal path, since the rethrow skips them.
    con.ControleConexao(controleAnterior);
    LiberarModulos();
    throw;
  }
  con.ControleConexao(controleAnterior);
  LiberarModulos();
}

// ---- the panel

void TkrolORSimulaRescisao::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  if (AParam == nullptr) return;
  auto& p = GetParams();
  const std::string& nome = AParam->NomeParam();
  if (rtl::CompareText(nome, "pAvisoPrevio") == 0) {
    // The cast keeps only the low byte, so a value of -1 reads as 255 and matches none of the
    // kinds tested.
    const int tipo = static_cast<uint8_t>(p.EdFindFieldControl("pAvisoPrevio")->GetAsInteger());
    // Kind 2 takes no worked days, so the field is emptied as well as disabled; otherwise an
    // earlier number would still be read by the run.
    if (tipo == 2) {
      p.EdEnabledField("pDiasAvisoPrevioTrab", false);
      p.EdFindFieldControl("pDiasAvisoPrevioTrab")->Clear();
    } else {
      p.EdEnabledField("pDiasAvisoPrevioTrab", true);
    }
    return;
  }
  if (rtl::CompareText(nome, "pDiasAvisoPrevioTrab") != 0) return;
  const int tipo = static_cast<uint8_t>(p.EdFindFieldControl("pAvisoPrevio")->GetAsInteger());
  const int contrato = rtl::StrToIntDef(rtl::Trim(p.EdFindFieldControl("pCodigoFuncContr")->GetAsString()), 0);
  const int empresa = rtl::StrToIntDef(rtl::Trim(p.EdFindFieldControl("pCodigoEmpresa")->GetAsString()), 0);
  // The days are worked out only for kinds 2 and 4 and once employee and company are filled. While
  // the panel is incomplete the method leaves quietly, without an error to the user.
  if ((tipo != 2 && tipo != 4) || contrato < 1 || empresa <= 0) return;
  const auto data = [&](const char* nomeData) -> Kfracontrole::TkFraControle* {
    return p.ParamExists(nomeData) ? p.EdFindFieldControl(nomeData) : nullptr;
  };
  Kfracontrole::TkFraControle* aviso = data("pDataAvisoPrevio");
  // A notice date that is absent from the panel or still blank gives way to pData; if that is
  // blank too, nothing is calculated.
  if (aviso == nullptr || rtl::Trim(aviso->GetAsString()).empty()) aviso = data("pData");
  if (aviso == nullptr || rtl::Trim(aviso->GetAsString()).empty()) return;
  TkCalculoDiasAvisoIndenizado calculo;
  calculo.FCodigoEmpresa = empresa;
  calculo.FCodigoFuncContr = contrato;
  calculo.FDataAvisoPrevio = aviso->GetAsDate();
  calculo.FDiasAvisoPrevioTrab = p.EdFindFieldControl("pDiasAvisoPrevioTrab")->GetAsInteger();
  // Raises when the contract has no admission date, in which case neither the field nor the panel
  // is updated.
  calculo.CalcularDiasAvisoPrevioIndenizado();
  FDiasAvisoIndenizadoReavido = calculo.FDiasAvisoIndenizado;
  if (p.ParamExists("pDiasAvisoIndenizadoReavido"))
    p.EdFindFieldControl("pDiasAvisoIndenizadoReavido")->SetAsString(std::to_string(FDiasAvisoIndenizadoReavido));
}

void TkrolORSimulaRescisao::DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  if (AParam == nullptr) return;
  const std::string& nome = AParam->NomeParam();
  // The check needs both the cause and the date, so leaving either field triggers it, and it waits
  // until both are filled.
  if (rtl::CompareText(nome, "pCodigoCausa") != 0 && rtl::CompareText(nome, "pData") != 0) return;
  auto& p = GetParams();
  const int causa = p.EdFindFieldControl("pCodigocausa")->GetAsInteger();
  auto* data = p.EdFindFieldControl("pData");
  if (causa < 1 || rtl::Trim(data->GetAsString()).empty()) return;
  try {
    Krolutilrescisaoesocialmotivo::TkrolUtilRescisaoESocialMotivo::VerificarVigenciaMotivoESocial(
        causa, data->GetAsDate());
  } catch (const rtl::Exception& e) {
    // Raised again as a parameter error carrying AParam, which ties the message to the field the
    // user is leaving.
    throw Kpqclass::EkParam(AParam, e.Message());
  }
}
