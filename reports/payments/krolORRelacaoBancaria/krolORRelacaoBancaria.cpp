/*
 * Prints the list of credits for a bank, with optional breaks and totals by bank and agency, and
 * runs the parameter panel that feeds it. On the panel, DepoisConfigurar hooks up the lookup
 * filters and DoParamChange keeps dependent controls consistent. A run goes through
 * ImprimirInterno: the choices and the debit account are read into members, ValidarDissidio may
 * stop the run, ConfigurarGerador passes everything to the generator, and ImprimirRegistros prints
 * the records that come back. ConfigurarGerador uses members filled by the earlier steps, so their
 * order matters.
 */
#include "krolORRelacaoBancaria.h"

#include "payroll/Hbtfuncoes_u.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Krolsqlexportsal.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "report/Kpqclass.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

constexpr const char* kMascara = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
// The inner join yields a row only when both the agency and its bank exist, so an unknown agency
// leaves the bank name blank as well.
constexpr const char* kSqlNomes =
    "select B.NOMEBANCO, A.NOMEAGENCIA from AGENCIA A join BANCO B on B.CODIGOBANCO = A.CODIGOBANCO where "
    "A.CODIGOBANCO = :pCodigoBanco and A.NUMEROAGENCIA = :pNumeroAgencia ";
constexpr char kCR = '\r';

using Krolsqlexportsal::TkrolSQLExportSal;

// Formats the credits, the totals and the amounts in messages alike; ListarSemCredito trims the
// result before putting it in a sentence.
std::string Dinheiro(double v) { return Krolsfuncoes_u::kFormatStr(kMascara, rtl::Variant(v)); }
// Pads a bank code to three digits, 1 to "001". Used both for display and as the key of the names
// query.
std::string Banco000(int banco) { return rtl::FormatFloat("000", banco); }

// The agency digit to show: the alternative one when the debit bank is 748
// and the agency has one.
std::string DigitoAgencia(const std::string& digito, const std::string& alternativo,
                          const std::string& bancoParam) {
  // The bank is compared as trimmed text, so " 748" matches but "0748" does not.
  if (!alternativo.empty() && rtl::Trim(bancoParam) == "748") return alternativo;
  return digito;
}

}  // namespace

// The agreement cursor is a member that outlasts the check that opened it, so it is released here
// at the latest.
TkrolORRelacaoBancaria::~TkrolORRelacaoBancaria() { Kutildb::DestruirSQL(FCursorDissidio); }

// Turns a missing control into an exception that names the parameter, which lets the callers use
// the result without a null test.
Kfracontrole::TkFraControle* TkrolORRelacaoBancaria::Controle(const std::string& nome) const {
  auto* c = GetParams().EdFindFieldControl(nome);
  if (!c) throw rtl::Exception("O parâmetro \"" + nome + "\" não tem controle no painel.");
  return c;
}

// ---------------------------------------------------------------- panel

void TkrolORRelacaoBancaria::DepoisConfigurar(Kfracontrole::TkPainel*) {
  FiltrarDissidioEmpresa();
  using Handler = void (TkrolORRelacaoBancaria::*)(Kfracontrole::TkFraCtrlNDLinkEdit*, std::string&);
  // Pairs each lookup control with the method that narrows its list. A new dependent lookup needs
  // only a line here and its method.
  const std::pair<const char*, Handler> ligacoes[] = {
      {"pCodigoContaBanco", &TkrolORRelacaoBancaria::FiltrarContaBanco},
      {"BancoOutraEmpresa", &TkrolORRelacaoBancaria::FiltrarBancoOutraEmpresa},
      {"AgenciaOutraEmpresa", &TkrolORRelacaoBancaria::FiltrarAgenciaOutraEmpresa},
      {"NumeroContaOutraEmpresa", &TkrolORRelacaoBancaria::FiltrarContaOutraEmpresa}};
  for (const auto& [nome, handler] : ligacoes) {
    // A control of another kind stops the configuration with an error; skipping it would leave its
    // lookup silently unfiltered.
    auto* link = dynamic_cast<Kfracontrole::TkFraCtrlNDLinkEdit*>(Controle(nome));
    if (!link) throw rtl::Exception("O parâmetro \"" + std::string(nome) + "\" não é um link edit.");
    // The method pointer is copied into the closure because ligacoes is gone once this method
    // returns, while the event fires later.
    link->OnDepoisCriarFiltro.Set(this, [this, h = handler](Kfracontrole::TkFraCtrlNDLinkEdit* c,
                                                            std::string& f) { (this->*h)(c, f); });
    link->FieldValido = "0123456789";
  }
}

// Adds "coluna = value" to the filter, joined with " and " when the filter already has text. A
// blank control adds nothing, so the list stays open until the user has chosen. The value goes
// through ValorParaFiltro as an integer and is not pasted in as typed.
void TkrolORRelacaoBancaria::AcrescentarCondicao(std::string& filtro, const char* coluna,
                                                 const std::string& controle) {
  const std::string texto = rtl::Trim(Controle(controle)->GetAsString());
  if (texto.empty()) return;
  const std::string valor = Kutil::ValorParaFiltro(rtl::Variant(texto), Db::ftInteger);
  filtro += (rtl::Trim(filtro).empty() ? " " : " and ") + std::string(coluna) + " = " + valor;
}

void TkrolORRelacaoBancaria::FiltrarContaBanco(Kfracontrole::TkFraCtrlNDLinkEdit*, std::string& filtro) {
  // A filter that already names the bank is not given a second bank condition. The search is
  // case-sensitive.
  if (filtro.find("CodigoBanco") == std::string::npos)
    AcrescentarCondicao(filtro, "CodigoBanco", "pCodigoBanco");
  if (filtro.find("AgenciaEmpresa") == std::string::npos)
    AcrescentarCondicao(filtro, "NumeroAgencia", "pAgenciaEmpresa");
}
// Restricts the banks to those of the company in CodigoOutEmpEmp. AjustarOutraEmpresa clears a "0"
// from that control on a parameter change, so that it does not turn into a condition on company 0.
void TkrolORRelacaoBancaria::FiltrarBancoOutraEmpresa(Kfracontrole::TkFraCtrlNDLinkEdit*,
                                                      std::string& filtro) {
  AcrescentarCondicao(filtro, "CodigoOutEmp", "CodigoOutEmpEmp");
}
void TkrolORRelacaoBancaria::FiltrarAgenciaOutraEmpresa(Kfracontrole::TkFraCtrlNDLinkEdit*,
                                                        std::string& filtro) {
  AcrescentarCondicao(filtro, "CodigoOutEmp", "CodigoOutEmpEmp");
}
void TkrolORRelacaoBancaria::FiltrarContaOutraEmpresa(Kfracontrole::TkFraCtrlNDLinkEdit*,
                                                      std::string& filtro) {
  if (filtro.find("CodigoBanco") == std::string::npos)
    AcrescentarCondicao(filtro, "CodigoBanco", "BancoOutraEmpresa");
  if (filtro.find("AgenciaOutraEmpresa") == std::string::npos)
    AcrescentarCondicao(filtro, "NumeroAgencia", "AgenciaOutraEmpresa");
}

// The agreement lookup lists the chosen company's agreements. The filter is
// written from the control's integer value, never from its text.
void TkrolORRelacaoBancaria::FiltrarDissidioEmpresa() {
  // Blank or non-numeric text reads as 0, and then the lookup's present filter is left as it is.
  const int empresa = rtl::StrToIntDef(rtl::Trim(Controle("pCodigoEmpresa")->GetAsString()), 0);
  if (empresa > 0)
    GetParams().Param("pCodigoSindDissidio").FiltroParam = "CODIGOEMPRESA = " + std::to_string(empresa);
}

// Item i is checked when its value is among the control's checked values:
// the value list is what the panel keeps (checking an item writes it), so a
// run whose parameters were given as text sees the same items.
bool TkrolORRelacaoBancaria::GerarValorMarcado(int item) const {
  // The argument is the zero-based position in the list, not the stored value. A position out of
  // range, or a control that is not a check list, counts as unchecked.
  auto* lista = dynamic_cast<Kfracontrole::TkFraCtrlNDCheckListBox*>(Controle("pGerarValor"));
  if (!lista || item < 0 || item >= lista->GetCount()) return false;
  // With "1; 3" stored, an item whose Valor is "3" matches its trimmed part. Comparing whole parts
  // avoids finding one value inside another.
  for (const auto& v : rtl::SplitString(lista->GetAsString(), ";"))
    if (rtl::Trim(v) == lista->Items(item).Valor) return true;
  return false;
}

// Switches the contract and the pCodigoTerc selections according to the values chosen in
// pGerarValor: 1, 2 or 3 call for the contract field, 4 for the other. With "4" alone,
// pCodigoFuncContr is disabled, made optional and emptied, while pCodigoTerc is enabled and
// required.
void TkrolORRelacaoBancaria::HabilitarFuncTerc() {
  FGerarVlr = Controle("pGerarValor")->GetAsString();
  // Nothing chosen counts as everything, in line with ConfigurarGerador, which replaces a blank
  // choice with "1;2;3;4".
  const bool vazio = rtl::Trim(FGerarVlr).empty();
  // The search is by character, so it relies on the values staying single digits: a value "12"
  // would count as 1 and 2.
  const bool func = vazio || FGerarVlr.find_first_of("123") != std::string::npos;
  const bool terc = vazio || FGerarVlr.find('4') != std::string::npos;
  auto& p = GetParams();
  for (const auto& [nome, ligado] :
       {std::pair<const char*, bool>{"pCodigoFuncContr", func}, {"pCodigoTerc", terc}}) {
    p.EdEnabledField(nome, ligado);
    p.EdRequiredField(nome, ligado);
    // ConfigurarGerador reads these selections whether or not the field is enabled, so a leftover
    // one would still narrow the run.
    if (!ligado) Controle(nome)->Clear();
  }
}

void TkrolORRelacaoBancaria::AjustarOutraEmpresa(Kpqclass::TkpqParamItem* AParam) {
  // Zero means no company here. It is emptied so that it acts as neither a filter nor a selection.
  for (const char* nome : {"CodigoOutEmpEmp", "CodigoOutEmp"}) {
    auto* c = Controle(nome);
    if (rtl::Trim(c->GetAsString()) == "0") c->Clear();
  }
  // Only a change of CodigoOutEmpEmp copies its company to CodigoOutEmp. A change of any other
  // parameter leaves the user's own CodigoOutEmp in place.
  if (AParam && rtl::SameText(AParam->NomeParam(), "CodigoOutEmpEmp")) {
    auto* origem = Controle("CodigoOutEmpEmp");
    Controle("CodigoOutEmp")->SetAsString(std::to_string(origem->GetAsInteger()));
  }
}

// AParam may be null. The name is then empty and matches no parameter, but the company adjustment
// and the steps outside the cloud still run.
void TkrolORRelacaoBancaria::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  const std::string nome = AParam ? AParam->NomeParam() : std::string();
  if (rtl::SameText(nome, "pGerarValor")) {
    HabilitarFuncTerc();
  } else if (rtl::SameText(nome, "pCodigoContaBanco")) {
    auto* c = Controle("pCodigoContaBanco");
    const std::string texto = c->GetAsString();
    // The account is kept without hyphens, "12345-6" becoming "123456". It is written back only
    // when there is a hyphen, so a second pass changes nothing.
    if (texto.find('-') != std::string::npos)
      c->SetAsString(rtl::StringReplace(texto, "-", "", {rtl::rfReplaceAll}));
  }
  AjustarOutraEmpresa(AParam);
  if (!krw::ConfiguracoesHost().EhCloud) {
    // Position 3 is the fourth item, hence the count test before it is enabled.
    if (auto* lista = dynamic_cast<Kfracontrole::TkFraCtrlNDCheckListBox*>(Controle("pGerarValor"));
        lista && lista->GetCount() > 3)
      lista->SetItemEnabled(3, true);
    if (rtl::SameText(nome, "pCodigoSindDissidio")) FiltrarDissidioEmpresa();
  }
}

// ---------------------------------------------------------------- checks

void TkrolORRelacaoBancaria::CarregarContaEmpresa() {
  // A positive CodigoOutEmpEmp switches bank, agency and account together to the other company's
  // controls, so a debit account is never mixed from both sets.
  const bool outra = rtl::StrToIntDef(rtl::Trim(Controle("CodigoOutEmpEmp")->GetAsString()), 0) > 0;
  auto inteiro = [this](const char* nome) {
    return rtl::StrToIntDef(rtl::Trim(Controle(nome)->GetAsString()), 0);
  };
  FBanco = inteiro(outra ? "BancoOutraEmpresa" : "pCodigoBanco");
  FAgencia = inteiro(outra ? "AgenciaOutraEmpresa" : "pAgenciaEmpresa");
  FConta = Controle(outra ? "NumeroContaOutraEmpresa" : "pCodigoContaBanco")->GetAsString();
  // A blank account is passed on as "0". The account stays text, unlike bank and agency, which
  // become integers.
  if (FConta.empty()) FConta = "0";
}

// Builds the query values by position, so their order has to match the SQL they go with. Without a
// date there are four: company 99 and agreement 12 with type 5 give {99, 12, 7, 5}. With a date
// there are five: company, date, 7, type and then the agreement or the calculation period, as
// porDissidio says.
rtl::Variant TkrolORRelacaoBancaria::MontarValoresDissidio(int tipo, rtl::TDateTime data,
                                                           bool porDissidio) const {
  const int empresa = Controle("pCodigoEmpresa")->GetAsInteger();
  const int dissidio = Controle("pCodigoSindDissidio")->GetAsInteger();
  if (data.Val > 0) {
    // The last value follows the variant of the query: the agreement when porDissidio is true,
    // otherwise the selected period.
    const int ultimo = porDissidio ? dissidio : Controle("pCodigoPerCalc")->GetAsInteger();
    // The time of day is dropped, as the comparison is by payment day.
    return rtl::VarArrayOf({empresa, rtl::DateOf(data), 7, tipo, ultimo});
  }
  return rtl::VarArrayOf({empresa, dissidio, 7, tipo});
}

void TkrolORRelacaoBancaria::AbrirCursorDissidio() {
  // An open cursor is refreshed with the current panel values instead of being built again. Both
  // paths pass the same four values, since the SQL is the same.
  if (FCursorDissidio) {
    Kutildb::RefreshSQL(FCursorDissidio, MontarValoresDissidio(3, 0, false));
    return;
  }
  FCursorDissidio =
      Kutildb::ExecutarSQL(TkrolSQLExportSal::PegarSqlDissidioPeriodoCalculoIntegrado(),
                           MontarValoresDissidio(3, 0, false), true, false, -1, "", nullptr, true);
}

// With a parameter name the error is tied to that parameter; without one it is a plain exception.
// The callers rely on not getting control back: otherwise a missing payment date would reach
// MontarValoresDissidio as zero and produce four values instead of five.
void TkrolORRelacaoBancaria::GerarErroParametro(const std::string& mensagem, const std::string& nomeParam) {
  if (nomeParam.empty()) throw rtl::Exception(mensagem);
  Kpqclass::GerarErroParametro(mensagem, &GetParams().Param(nomeParam));
}

// Checks that agreement and calculation period fit together before anything is generated. An
// agreement integrated under type 5 is paid with the monthly payroll and needs a period; one found
// only under type 3 is paid separately and must not have one. A period without an agreement is
// refused when the query finds a type 5 agreement for its payment date. With neither chosen there
// is nothing to check.
void TkrolORRelacaoBancaria::ValidarDissidio() {
  // Drops the cursor of an earlier run, so that AbrirCursorDissidio starts from the present
  // selection.
  Kutildb::DestruirSQL(FCursorDissidio);
  const int dissidio = Controle("pCodigoSindDissidio")->GetAsInteger();
  const int periodo = Controle("pCodigoPerCalc")->GetAsInteger();
  auto executar = [](const std::string& sql, const rtl::Variant& valores) {
    return Kutildb::ExecutarSQL(sql, valores, true, false, -1, "", nullptr, true);
  };
  // The payment date the period's is compared with: without one there is
  // nothing to compare.
  auto dataPgto = [this] {
    const rtl::TDateTime data = Controle("pDataPgto")->GetAsDate();
    if (data.Val <= 0) GerarErroParametro("Informe a data de pagamento.", "pDataPgto");
    return data;
  };
  if (dissidio > 0) {
    auto ds1 = executar(TkrolSQLExportSal::PegarSqlDissidioPeriodoCalculoIntegrado(),
                        MontarValoresDissidio(5, 0, false));
    // The period is demanded only when the first item of pGerarValor is checked. With it
    // unchecked, a type 5 agreement passes without further checks.
    if (!ds1->IsEmpty() && GerarValorMarcado(0)) {
      if (periodo == 0)
        GerarErroParametro(
            std::string("Selecione o Período de Cálculo Mensal com a mesma data de pagamento do Dissídio!") +
                kCR + "O Dissídio selecionado está programado para pagamento junto a Folha Mensal" + kCR +
                "e os valores deverão ser somados.",
            "pCodigoPerCalc");
      // The date query is keyed by the agreement here, and by the period in the check at the end
      // of this method.
      auto ds2 = executar(TkrolSQLExportSal::PegarSqlMesmaDataPagtoPeriodoCalculoIntegrado(true),
                          MontarValoresDissidio(5, dataPgto(), true));
      if (ds2->IsEmpty()) {
        // The user may refuse a period whose date differs from the
        // agreement's: "Não" ends the run without printing.
        const int resposta = Kutilmsg::kMessageDlg(
            std::string("A data de Pagamento do Dissídio não é a mesma do cálculo mensal selecionado.") +
                kCR + "Deseja realmente utilizar este Período de cálculo?",
            krw::TTipoMensagem::mtInformation, {"Sim", "Não"}, 0);
        // The answer is the button's position, 0 being "Sim". Anything else ends the run.
        if (resposta != 0) rtl::Abort();
      }
      return;
    }
    if (ds1->IsEmpty()) {
      // No type 5 integration exists, so type 3 is tried. Its rows rule out a period, and having
      // none means the agreement was never integrated, which is an error with or without a period.
      AbrirCursorDissidio();
      if (!FCursorDissidio->IsEmpty() && periodo > 0)
        GerarErroParametro(
            std::string("O Período de Cálculo não deverá ser informado!") + kCR +
                "O Dissídio selecionado foi calculado para pagamento separado da Folha Mensal." + kCR +
                "Serão gerados apenas os valores do dissídio. ",
            "pCodigoPerCalc");
      if (FCursorDissidio->IsEmpty())
        GerarErroParametro("Não foi encontrado integração do cálculo para o dissídio informado!",
                           "pCodigoSindDissidio");
    }
    return;
  }
  if (periodo > 0) {
    // Only a period was chosen. Rows mean that an agreement is to be paid together with it, and
    // leaving that agreement out would make the list incomplete.
    auto ds = executar(TkrolSQLExportSal::PegarSqlMesmaDataPagtoPeriodoCalculoIntegrado(false),
                       MontarValoresDissidio(5, dataPgto(), false));
    if (!ds->IsEmpty())
      GerarErroParametro(
          std::string("Selecione o Código do Dissídio com a mesma data de pagamento do Período de Cálculo!") +
              kCR +
              "O Perído de Cálculo selecionado está programado para pagamento junto a Folha Complementar" +
              kCR + "e os valores deverão ser somados ",
          "pCodigoPerCalc");
  }
}

// ---------------------------------------------------------------- run

std::string TkrolORRelacaoBancaria::MontarOrdem(int ordenar, int quebra, int quebraPagina) {
  // A break level counts whether it was asked for as a plain break or as a page break.
  // ImprimirRegistros compares each record only with the one before, so the order chosen here has
  // to keep the records of a group together.
  auto ou = [&](int v) { return quebra == v || quebraPagina == v; };
  std::string ordem;
  // The rules run in sequence and a later match replaces an earlier one. For ordenar 0 with quebra
  // 1 and quebraPagina 2, rule 1 sets ", 6, 8" and rule 2 then replaces it with ", 6, 4, 8".
  auto regra = [&](int v, const char* texto) {
    if (ou(v)) ordem = texto;
  };
  switch (ordenar) {
    case 0:
      regra(0, ", 8");
      regra(1, ", 6, 8");
      regra(2, ", 6, 4, 8");
      regra(3, ", 11, 6, 4, 8");
      break;
    case 1:
      regra(0, ", 12");
      regra(1, ", 6, 12");
      regra(2, ", 6, 4, 12");
      regra(3, ", 11, 6, 4, 12");
      break;
    case 2:
      regra(0, ", 3, 2");
      regra(1, ", 6, 3, 2");
      regra(2, ", 6, 4, 3, 2");
      regra(3, ", 11, 6, 3, 2");
      break;
    case 3:
      regra(0, ", 14, 3, 2");
      regra(1, ", 6, 14, 2");
      regra(2, ", 6, 4, 14, 2");
      regra(3, ", 11, 6, 4, 14, 2");
      break;
    case 4:
    case 6:
      // Levels 0 and 2 share one order, and the rules for 1 and 3 may still replace it: quebra 0
      // with quebraPagina 1 ends as ", 6, 4, 8".
      if (ou(0) || ou(2)) ordem = ", 4, 8";
      regra(1, ", 6, 4, 8");
      regra(3, ", 11, 6, 4, 8");
      break;
    case 5:
      // This choice has a fixed order, whatever the breaks.
      ordem = ", 6, 4, 8";
      break;
    case 7:
      ordem = "21";
      break;
    default:
      // An unknown choice leaves the order empty.
      break;
  }
  return ordem;
}

// Copies the parameters to the generator. LerEscolhas and CarregarContaEmpresa must have run
// before, since the other company and the debit bank, agency and account come from members and not
// from the parameters.
void TkrolORRelacaoBancaria::ConfigurarGerador(Rologerarsalario::TrolOGerarSalario& g,
                                               const std::string& ordem) {
  auto& p = GetParams();
  auto texto = [&](const char* nome) { return p.GetValues(nome); };
  // Blank or non-numeric text becomes 0, so an optional code left empty reaches the generator as
  // 0.
  auto inteiro = [&](const char* nome) { return rtl::StrToIntDef(rtl::Trim(texto(nome)), 0); };
  auto aparado = [&](const char* nome) { return rtl::Trim(texto(nome)); };
  // A blank choice means all four values. It serves both the kinds of amount and the account
  // types.
  auto padrao = [&](const char* nome) {
    const std::string t = aparado(nome);
    return t.empty() ? std::string("1;2;3;4") : t;
  };
  g.SetCodigoEmpresa(inteiro("pCodigoEmpresa"));
  g.SetCodigoEstab(inteiro("pCodigoEstab"));
  g.SetCodigoOutEmpEmp(FCodigoOutEmpEmp);
  g.SetSelecaoEstab(aparado("pCodigoEstabN"));
  g.SetTipoOperacao(inteiro("pTipoOperacao"));
  g.SetQualBanco(inteiro("pQualBanco"));
  g.SetBancosIgnorar(texto("pIgnoraBanco"));
  g.SetSelecaoFuncContr(aparado("pCodigoFuncContr"));
  g.SetSelecaoTerc(aparado("pCodigoTerc"));
  g.SetBancoDebito(FBanco);
  g.SetAgenciaDebito(FAgencia);
  g.SetContaDebito(FConta);
  g.SetAgenciaFunc(inteiro("pAgenciaFunc"));
  // Any non-zero number counts as yes and is passed as 1.
  g.SetPensaoJud(static_cast<uint8_t>(inteiro("pPensaoJud") != 0));
  g.SetGerarValor(padrao("pGerarValor"));
  g.SetTiposConta(padrao("pTipoContaExp"));
  g.SetDataGeracao(rtl::Date());
  g.SetDataPgto(rtl::StrToDate(texto("pDataPgto")));
  g.SetDataInicial(rtl::StrToDate(texto("pDataInicial")));
  g.SetDataFinal(rtl::StrToDate(texto("pDataFinal")));
  g.SetOrdem(ordem);
  g.SetCodigoPerCalc(inteiro("pCodigoPerCalc"));
  g.SetSelecaoOrgans(aparado("pOrgans"));
  g.SetSelecaoOutEmp(aparado("CodigoOutEmp"));
  g.SetSelecaoSind(aparado("pCodigoSind"));
  g.SetSelecaoTipoContr(aparado("pCodigoTipoContr"));
  // The net range as the list prints amounts ("1.000,00", "1000,00", "1000");
  // empty is no bound; any other text is refused rather than read as none.
  auto limite = [&](const char* nome) {
    const std::string t = aparado(nome);
    // The value -1 stands for no bound, which keeps 0,00 usable as a real limit. "1.000,00" gives
    // 1000, a blank keeps -1, and text that does not convert stops the run with an error on that
    // very parameter.
    double v = -1.0;
    if (!t.empty() && !rtl::TryStrToValor(t, v))
      throw Kpqclass::EkParam(&p.Param(nome), "'" + t + "' não é um valor (por exemplo 1.000,00).");
    return v;
  };
  g.SetValorLiqDe(limite("pValorLiqDe"));
  g.SetValorLiqAte(limite("pValorLiqAte"));
  g.SetSelecaoRPA(texto("pRPAs"));
  g.SetCodigoSindDissidio(inteiro("pCodigoSindDissidio"));
  g.SetCodigoPerCalcAgrupador(inteiro("pCodigoPerCalcAgrupador"));
  g.SetOperacaoPorNome(true);
}

// Has to run first: MontarOrdem needs the order and break choices, and ConfigurarGerador needs the
// other company. A blank break reads as 0, which ImprimirRegistros takes as no break.
void TkrolORRelacaoBancaria::LerEscolhas() {
  auto& p = GetParams();
  auto inteiro = [&](const char* nome) { return rtl::StrToIntDef(rtl::Trim(p.GetValues(nome)), 0); };
  FCodigoOutEmpEmp = inteiro("CodigoOutEmpEmp");
  FQuebraPagina = inteiro("pQuebraPagina");
  FQuebra = inteiro("pQuebra");
  FOrdenar = inteiro("pOrdenar");
}

void TkrolORRelacaoBancaria::ImprimirInterno() {
  LerEscolhas();
  const std::string ordem = MontarOrdem(FOrdenar, FQuebra, FQuebraPagina);
  auto gerador = std::make_unique<Rologerarsalario::TrolOGerarSalario>();
  // The account and the agreement check come before the generator is configured, so a refused
  // selection ends here without generating any data.
  CarregarContaEmpresa();
  ValidarDissidio();
  ConfigurarGerador(*gerador, ordem);
  std::unique_ptr<Rologerarsalario::TArqSal> arq = gerador->GerarDados();
  // Comes before the printing, because ImprimirRegistros returns at once when there are no
  // records; a selection holding only credits of zero or less still gets them named.
  ListarSemCredito(*arq);
  Rep()->ContarRegistros(arq->TotalRegE());
  ImprimirRegistros(*arq);
}

// A list handed to the bank holds no credit of zero or less: each one the
// selection found is named, so that the office carries it to a later payroll.
void TkrolORRelacaoBancaria::ListarSemCredito(const Rologerarsalario::TArqSal& arq) {
  if (arq.SemCredito().empty()) return;
  Rep()->MsgConfigurar("Créditos não gerados");
  for (const auto& r : arq.SemCredito()) {
    // "A" and "P" have their own wording, and any other identification is reported as a contract.
    const char* quem = r.Identificacao == "A" ? "Autônomo " : r.Identificacao == "P" ? "Beneficiário de " : "Contrato ";
    Rep()->MsgMensagem(1, quem + std::to_string(r.Codigo) + " - " + r.Nome + ": líquido " +
                              rtl::Trim(Dinheiro(r.Valor)) + " não gera crédito (valor zero ou negativo).");
  }
}

// Walks the records in the generator's order: detail lines, the bank and
// agency headings and the totals.
void TkrolORRelacaoBancaria::ImprimirRegistros(const Rologerarsalario::TArqSal& arq) {
  const int total = arq.TotalRegE();
  // Without records nothing is printed, not even a general total of zero.
  if (total == 0) return;
  // The names cursor lives for this walk only, whatever happens.
  struct TLibera {
    // Holds a reference to the member, so the destructor releases whichever cursor the walk has
    // opened by then, also when an exception leaves the loop.
    Kutildb::TDataSetPtr& nomes;
    ~TLibera() { Kutildb::DestruirSQL(nomes); }
  } libera{FCursorNomes};
  auto* rep = Rep();
  const std::string empresa = RepParam("pCodigoEmpresa");
  const std::string bancoParam = RepParam("pCodigoBanco");
  const auto& h = arq.Header;
  // Any break level turns on bank totals and headings; level 2 adds agency totals. Example with
  // FQuebra 2 and records (bank 1, agency 10, 100), (1, 10, 50), (1, 20, 30), (2, 20, 5): the
  // totals are agency 10 with 150, agency 20 with 30, bank 001 with 180, agency 20 with 5, bank
  // 002 with 5, and 185 overall.
  const bool agrupa = FQuebra != 0 || FQuebraPagina != 0;
  const bool totaisAgencia = FQuebra == 2 || FQuebraPagina == 2;
  double totAgencia = 0, totBanco = 0, totGeral = 0;
  int agAnterior = 0, bancoAnterior = 0;
  std::string digAnterior;
  // Starts true so that the first record gets its heading.
  bool cabecalho = true;
  std::string ultConta, ultNome, ultAgencia, ultId, ultData;
  int campoBanco = -1, campoAgencia = -1;

  // Prints the total of the agency just finished, named from the previous record, and restarts the
  // sum. It must therefore run before agAnterior and digAnterior move on. Agency 1234 with digit 5
  // reads "1234-5", and without a digit just "1234".
  auto totalAgencia = [&] {
    rep->SetValues("pDescrTotal", "Total da Agência: " + std::to_string(agAnterior) +
                                      (rtl::Trim(digAnterior).empty() ? std::string() : "-" + digAnterior));
    rep->SetValues("pValorTot", Dinheiro(totAgencia));
    RepPrintSection(9);
    totAgencia = 0;
  };
  // Works like totalAgencia, from bancoAnterior.
  auto totalBanco = [&] {
    rep->SetValues("pDescrTotal", "Total do Banco: " + Banco000(bancoAnterior));
    rep->SetValues("pValorTot", Dinheiro(totBanco));
    RepPrintSection(9);
    totBanco = 0;
  };

  for (int i = 0; i < total; ++i) {
    const auto& rec = arq.GetRegE(i);
    rep->SetValues("pControleCustoEmpresa", empresa);
    totGeral += rec.Valor;
    if (agrupa) {
      bool fimPagina = false;
      // bancoAnterior is 0 before the first record, which therefore never counts as a change.
      const bool trocaBanco = bancoAnterior > 0 && bancoAnterior != rec.CodigoBanco;
      // The agency is keyed by bank and number: the same number under the
      // next bank is another agency.
      const bool agenciaAberta = agAnterior > 0 || !rtl::Trim(digAnterior).empty();
      const bool trocaAgencia = agenciaAberta && (agAnterior != rec.NumeroAgencia || trocaBanco);
      // The agency is closed before its bank, so its total stands above the bank total.
      if (totaisAgencia && trocaAgencia) {
        totalAgencia();
        cabecalho = true;
        if (FQuebraPagina == 2) {
          fimPagina = true;
          // On a page break the heading is left to the page-end flag set below, which the heading
          // test further down also accepts.
          cabecalho = false;
        }
      }
      if (trocaBanco) {
        totAgencia = 0;
        totalBanco();
        cabecalho = true;
        if (FQuebraPagina == 1 || FQuebraPagina == 2) {
          fimPagina = true;
          cabecalho = false;
        }
      }
      if (fimPagina) {
        rep->SetCSLIsPageEnd(true);
        rep->SetValues("pControleCustoEmpresa", empresa);
      } else if (trocaBanco || (FQuebra == 2 && trocaAgencia)) {
        // Section 10 separates groups on the same page only; with a page break the new page does
        // that.
        RepPrintSection(10);
      }
    }
    const std::string digito = DigitoAgencia(rec.DigitoAgencia, rec.DigitoAgenciaAlt, bancoParam);
    // The previous keys move on only now, after the totals above have used them.
    agAnterior = rec.NumeroAgencia;
    digAnterior = digito;
    bancoAnterior = rec.CodigoBanco;

    rep->SetValues("pVar", h.Texto);
    rep->SetValues("pCodigobanco", std::to_string(h.CodigoBanco));
    rep->SetValues("pNomebanco", h.NomeBanco);
    rep->SetValues("pNumeroAgencia", std::to_string(h.NumeroAgencia));
    rep->SetValues("pDigitoAgencia", DigitoAgencia(h.DigitoAgencia, h.DigitoAgenciaAlt, bancoParam));
    rep->SetValues("pNumeroConta", h.NumeroConta);
    rep->SetValues("pDigitoConta", h.DigitoConta);

    const std::string chaveConta = rec.NumeroConta + rec.DigitoConta;
    const std::string agenciaTexto = std::to_string(rec.NumeroAgencia);
    // Consecutive credits to the same account, name and agency show the person's data once; the
    // lines after the first carry only what differs, such as the amount.
    if (chaveConta == ultConta && rec.Nome == ultNome && agenciaTexto == ultAgencia) {
      for (const char* v :
           {"pNumeroConta1", "pCodFunc", "pNomeFunc", "pCPF", "pAgenciaFuncImp", "pDigitoAgencia1"})
        rep->SetValues(v, "");
    } else {
      rep->SetValues("pNumeroConta1", rec.NumeroConta + "-" + rec.DigitoConta);
      rep->SetValues("pCodFunc", std::to_string(rec.Codigo));
      rep->SetValues("pNomeFunc", rec.Nome);
      // A credit without a CPF (an alimony beneficiary) shows none.
      rep->SetValues("pCPF",
                     rec.CPF > 0 ? Hbtfuncoes_u::FormatarInscrFederal(std::to_string(rec.CPF), 0) : "");
      rep->SetValues("pAgenciaFuncImp", agenciaTexto);
      rep->SetValues("pDigitoAgencia1", digito);
      ultConta = chaveConta;
      ultNome = rec.Nome;
      ultAgencia = agenciaTexto;
    }
    const std::string inicial = rec.Identificacao.substr(0, 1);
    // The initial is part of the key, so the same name under another kind of credit shows its
    // initial again.
    const std::string chaveId = rec.Nome + inicial;
    if (chaveId == ultId) {
      rep->SetValues("pIdCliEmp", "");
    } else {
      rep->SetValues("pIdCliEmp", inicial);
      ultId = chaveId;
    }
    const std::string data = rtl::DateToStr(rec.DataCredito);
    // The date is repeated when the kind of credit changes, even if the day is the same: two "A"
    // credits and one "P" credit of one day print the date, a blank and the date.
    const std::string chaveData = rec.Identificacao + data;
    if (chaveData == ultData) {
      rep->SetValues("pDataCredito", "");
    } else {
      rep->SetValues("pDataCredito", data);
      ultData = chaveData;
    }
    rep->SetValues("pBancoFunc", Banco000(rec.CodigoBanco));
    rep->SetValues("pVlrCredito", Dinheiro(rec.Valor));
    // Added after the break handling, so that a record that opens a group counts in the new group
    // and not in the total just printed.
    totAgencia += rec.Valor;
    totBanco += rec.Valor;

    // A heading is due on the first record, after a group change and whenever the page has ended,
    // so that each new page repeats bank and agency. Without grouping there is none.
    if (agrupa && (cabecalho || rep->GetCSLIsPageEnd())) {
      // Bank and agency codes are stored as texts of 3 and 4 digits.
      const rtl::Variant valores =
          rtl::VarArrayOf({Banco000(rec.CodigoBanco), rtl::FormatFloat("0000", rec.NumeroAgencia)});
      // Opened at the first heading and only refreshed afterwards. The column positions are looked
      // up just once, so the cursor must not be open already when the walk begins, or they would
      // stay at -1.
      if (!FCursorNomes) {
        FCursorNomes = Kutildb::ExecutarSQL(kSqlNomes, valores, true, true, -1, "", nullptr, true);
        campoBanco = FCursorNomes->FieldByName("NOMEBANCO").Index();
        campoAgencia = FCursorNomes->FieldByName("NOMEAGENCIA").Index();
      } else {
        Kutildb::RefreshSQL(FCursorNomes, valores);
      }
      // An agency not found prints blank names; the values are set in either case so that the
      // previous group's names do not remain.
      const bool achou = !FCursorNomes->IsEmpty();
      rep->SetValues("pNomeBancoFunc", achou ? FCursorNomes->Fields(campoBanco).AsString() : std::string());
      rep->SetValues("pNomeAgenciaFunc",
                     achou ? FCursorNomes->Fields(campoAgencia).AsString() : std::string());
      RepPrintSection(11);
      cabecalho = false;
    }
    RepPrintSection(8);
    rep->CSLShowProgress(i, total);
  }
  if (agrupa) {
    // A total is otherwise printed only when the next group begins, so the last agency and bank
    // are closed here, in the same order as in the loop.
    if (totaisAgencia) totalAgencia();
    totalBanco();
  }
  // Printed with or without grouping, reusing the section of the partial totals.
  rep->SetValues("pDescrTotal", "Total Geral");
  rep->SetValues("pValorTot", Dinheiro(totGeral));
  RepPrintSection(9);
}
