#include "krolORContratoExpVenc.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "ListagemMatriz.h"
#include "QuebraNiveis.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/ListarFalha.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

void TkrolORContratoExpVenc::ImprimirInterno() {
  const std::string datas = rtl::Trim(RepParam("pDatas"));
  FpDatas = datas.empty() ? 0 : datas == "1" ? 1 : datas == "2" ? 2 : 3;
  Db::TkClientDataSet* dados = Rep()->GetQueries(0).GetDataQuery();
  Db::TkClientDataSet* primeiro = Rep()->GetQueryCount() > 1 ? Rep()->GetQueries(1).GetDataQuery() : nullptr;
  if (!dados || !primeiro) return;
  // Nothing to judge: the selection holds no experience contract at all.
  primeiro->First();
  if (primeiro->Eof()) return;
  // The rows the window deletes come back on every exit.
  struct TDesfazer {
    Db::TkClientDataSet& ds;
    ~TDesfazer() { ds.CancelUpdates(); }
  } desfazer{*dados};
  try {
    Executar(*dados, *primeiro);
  } catch (const std::exception&) {
    Krwbasedll::ListarFalha(*Rep(), "");
  }
}

// Days worked by the issue date, both ends counted: none for a contract that
// starts after it, and up to the dismissal when that comes first.
int TkrolORContratoExpVenc::DiasTrabalhados(rtl::TDateTime emissao, rtl::TDateTime admissao, rtl::TDateTime demissao) {
  rtl::TDateTime fim = rtl::DateOf(emissao);
  if (demissao.Val > 0 && rtl::DateOf(demissao) < fim) fim = rtl::DateOf(demissao);
  admissao = rtl::DateOf(admissao);
  return fim < admissao ? 0 : static_cast<int>(rtl::DaysBetween(fim, admissao)) + 1;
}

void TkrolORContratoExpVenc::Executar(Db::TkClientDataSet& ds, Db::TkClientDataSet& primeiro) {
  auto inteiro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(RepParam(nome)), padrao);
  };
  int ultimo = inteiro("pQuebra", 1) + 2;
  const int nivelOrg = inteiro("pNivelOrg", 0);
  int pagina = inteiro("pQuebraPagina", 1) + 2;
  const bool porNome = inteiro("poStep_1", 0) == 2;
  if (pagina > ultimo && pagina != 6) pagina = ultimo;
  if (ultimo >= 5 && nivelOrg > 0) ultimo += nivelOrg - 1;
  const bool semQuebraPagina = pagina == 6;

  auto campo = [&](const char* nome) -> Db::TField& { return ds.FieldByName(nome); };
  Db::TField &empresa = campo("CodigoEmpresa"), &nomeEmpresa = campo("NomeEmpresa"),
             &contrato = campo("CodigoFuncContr"), &estab = campo("CodigoEstab"),
             &classif = campo("ClassifOrgan"), &nomeFunc = campo("NomeFunc"), &diasExp = campo("DiaContrExp"),
             &diasProrrog = campo("DiaProrrogContrExp"), &vcto1 = campo("Vcto1"), &vcto2 = campo("Vcto2"),
             &dataAdm = campo("DataAdm"), &dataDem = campo("DataDem");

  auto etiquetaDe = [&](Db::TField& codigo, Db::TField& nome) {
    RepObjCaption("Etiqueta1", semQuebraPagina ? std::string("Folha de Pagamento")
                                               : rtl::FormatFloat("#0000", codigo.AsFloat()) + " - " +
                                                     nome.AsString());
  };
  auto etiqueta = [&] { etiquetaDe(empresa, nomeEmpresa); };

  // The window: a row stays when a chosen expiry lies in it (both ends in).
  // The statement has left out the rows with neither expiry in it; the
  // choice of expiry is made here. A zero day count, or an expiry the
  // statement could not compute (an admission or day count that passes the
  // database's dates, Krolsfuncoes_u::VerificarFimPrazo), lies in no window:
  // the row leaves, stopping no one.
  const std::string datas = rtl::Trim(GetParams().GetValues("pDatas"));
  const bool experiencia = datas.empty() || datas.find('1') != std::string::npos;
  const bool prorrogacao = datas.empty() || datas.find('2') != std::string::npos;
  const rtl::TDateTime janelaDe = rtl::StrToDateTime(RepParam("pDataInicial"));
  const rtl::TDateTime janelaAte = rtl::StrToDateTime(RepParam("pDataFinal"));
  auto naJanela = [&](bool escolhida, Db::TField& dias, Db::TField& vcto) {
    if (!escolhida || dias.AsInteger() == 0 || vcto.IsNull()) return false;
    const rtl::TDateTime d = vcto.AsDateTime();
    return janelaDe <= d && d <= janelaAte;
  };
  ds.First();
  while (!ds.Eof()) {
    if (naJanela(experiencia, diasExp, vcto1) || naJanela(prorrogacao, diasProrrog, vcto2))
      ds.Next();
    else
      ds.Delete();
  }
  // The first page names the company of its first row; a window that
  // leaves nothing prints the empty selection under the selection's first
  // company.
  ds.First();
  if (ds.Eof()) {
    etiquetaDe(primeiro.FieldByName("CodigoEmpresa"), primeiro.FieldByName("NomeEmpresa"));
    return;
  }
  etiqueta();

  Encargos::TQuebraNiveis quebras;  // its org-chart cursor goes with the run
  quebras.Preparar(&ds);
  quebras.UltimoNivel = ultimo;
  quebras.NivelOrganograma = std::max(nivelOrg, 0);  // a negative depth cuts nothing: plain captions
  Pagamentos::TListagemMatriz m;
  m.CorteInicio = m.CorteQuebra = 1;  // the labels are headings
  for (const auto& [nivel, titulo] : quebras.PrepararNiveis(Ferias::kTitulosCabecalho))
    m.AdicionarNivel(titulo);

  m.Rep = Rep();
  m.DataSet = &ds;
  m.PrimeiroNivel = 3;
  m.NumeroTotais = 1;
  m.ColunasChave = [&] {
    std::vector<rtl::Variant> c{empresa.AsVariant()};  // the company first, even without groups
    if (ultimo >= 4) c.push_back(estab.AsVariant());
    if (ultimo >= 5)
      c.push_back(nivelOrg > 0 ? rtl::Variant(Krolsfuncoes_u::PontoIdenta(classif.AsString(), nivelOrg))
                               : classif.AsVariant());
    if (porNome) c.push_back(nomeFunc.AsVariant());
    c.push_back(contrato.AsVariant());
    return c;
  };
  m.PegarChaveQuebra = [&](int n, std::string& d) { return quebras.PegarChaveQuebra(n, d); };
  m.HouveQuebra = [&](int n) {
    for (int l = 3; l <= ultimo; ++l) quebras.ChavesQuebra[l] = {m.Nivel(l).Chave, m.Nivel(l).Descricao};
    return quebras.HouveQuebra(n);
  };

  bool inicio = true;
  // The company header prints only without page breaks: with them the
  // company is the page's "Etiqueta1".
  bool empresaPendente = semQuebraPagina;
  auto cabecalho = [&](int n) {
    if (!inicio) Rep()->SetValues("pCodigoEmpresa", empresa.AsString());
    Rep()->SetValues("R0", m.TextoNivel(n, m.Nivel(n).Titulo));
    Rep()->SetValues("R1", "");
    RepPrintSection(9);
  };
  auto cabecalhoEmpresa = [&] {
    if (!empresaPendente) return;
    empresaPendente = false;
    cabecalho(3);
  };
  m.ImprimirCabecalho = [&](int n, const std::string&) {
    cabecalhoEmpresa();
    cabecalho(n);
  };
  m.DepoisCabecalhos = [&] {
    cabecalhoEmpresa();
    inicio = false;
  };
  m.ImprimirTotal = [&](int n, const Pagamentos::TListagemMatriz::TNivel& nv) {
    Rep()->SetValues("R0", m.TextoNivel(n, nv.Titulo));
    Rep()->SetValues("R1", "Total de Funcionários: " + rtl::FormatFloat("0", nv.Totais[0]));
    RepPrintSection(9);
  };
  m.QuebraPagina = [&](int externo) {
    if (externo == 3 && semQuebraPagina) empresaPendente = true;
    return !semQuebraPagina && externo <= pagina;
  };
  m.ImprimirDetalhe = [&] {
    etiqueta();
    Rep()->SetValues("pDiasTrabalhados", std::to_string(DiasTrabalhados(
                                             rtl::StrToDateDef(RepParam("pDataEmissao"), 0), dataAdm.AsDateTime(),
                                             dataDem.IsNull() ? rtl::TDateTime() : dataDem.AsDateTime())));
    Rep()->SetValues("pFunc", contrato.AsString());
    Rep()->SetValues("pNmFunc", nomeFunc.AsString());
    Rep()->SetValues("pAdm", dataAdm.AsString());
    const bool comExp = diasExp.AsInteger() >= 1, comProrrog = diasProrrog.AsInteger() >= 1;
    Rep()->SetValues("pDiaContrExp", comExp ? diasExp.AsString() : std::string());
    Rep()->SetValues("pDiaProrrogContrExp", comProrrog ? diasProrrog.AsString() : std::string());
    const std::string texto1 = comExp ? vcto1.AsString() : std::string();
    const std::string texto2 = comProrrog ? vcto2.AsString() : std::string();
    Rep()->SetValues("pVcto1", FpDatas == 2 ? std::string() : texto1);
    Rep()->SetValues("pVcto2", FpDatas == 1 ? std::string() : texto2);
    RepPrintSection(8);
    m.Somar({1});
  };
  // The next row's company heads the page that a break may start.
  m.AntesFechamento = [&](bool restam) {
    if (restam && !semQuebraPagina) etiqueta();
  };
  m.Executar();
}
