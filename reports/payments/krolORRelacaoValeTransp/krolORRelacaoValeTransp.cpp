/*
 * Prints the employees' transport vouchers grouped by company and, by choice, establishment, org
 * chart, employee or other company and line, with totals where a group closes. ImprimirInterno has
 * MontarLinhas join the main query's rows to the catalogues in memory and puts the result in the
 * query's place. It then gives a TListagemMatriz its levels and callbacks and lets it walk the
 * rows. The callbacks share that data set's current row, the set of employees already counted and
 * a cache of discounts. A net discount belongs to an employee, not to a voucher line, so it goes
 * on one row per employee within a company.
 */
#include "krolORRelacaoValeTransp.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ListagemMatriz.h"
#include "QuebraOrganograma.h"
#include "db/CargaCDS.h"
#include "db/DataSet.h"
#include "db/Kutilinclusao.h"
#include "db/Kutildb.h"
#include "payroll/Kcontratoemvigor.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {
// Amounts come out as 1.234.567,89 for 1234567.89.
constexpr const char* kMascara = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
// The voucher events: the structures of the voucher discount (a discount)
// and of the voucher paid (a provent).
constexpr const char* kSQLEventosVale =
    "select e.CodigoEvento from Evento e where (e.CodigoEstrut='01.01.17.02' and e.TipoEventoNum=3) or "
    "(e.CodigoEstrut='01.01.17.01' and e.TipoEventoNum=1) order by 1";
// One competence may have several calculation periods; the discounts are summed over all those
// found here.
constexpr const char* kSQLPeriodosCompet =
    "select pc.CodigoPerCalculo from PeriodoCalculo pc where pc.CodigoEmpresa = :pCodigoEmpresa and pc.Compet = "
    ":pCompet order by 1";
// Each voucher contract's sums of the voucher structures over the
// competence's periods (/*PERIODOS*/, /*EVENTOS*/: their markers, so the
// index by company, period and event reads the voucher events' rows only),
// per contract in the structures' order.
constexpr const char* kSQLDescontos =
    "select ce.CodigoFuncContr, e.CodigoEstrut, cast(Sum(ce.ValorEvento) as numeric(14,2)) ValorEvento from "
    "CalculoEvento ce join Evento e on e.CodigoEvento = ce.CodigoEvento where ce.CodigoEmpresa = :pCodigoEmpresa "
    "and ce.CodigoPerCalculo in (/*PERIODOS*/) and ce.CodigoEvento in (/*EVENTOS*/) and exists (select 1 from "
    "FuncValeTransp V where V.CodigoEmpresa = ce.CodigoEmpresa and V.CodigoFuncContr = ce.CodigoFuncContr and "
    "V.Compet = :pCompet /*FILTROS*/) group by 1, 2 order by 1, 2";

// The markers ":<prefixo><n>" of a list of codes, their values appended.
std::string Marcadores(const char* prefixo, const std::vector<int>& codigos, Kutildb::TValoresNomeados& v) {
  // With prefix "p" and codes 7 and 9 the text is ":p0, :p1" and v gains p0 = 7 and p1 = 9. Lists
  // that go into one statement need different prefixes, or their names would clash in v. An empty
  // list gives an empty text.
  std::string texto;
  for (size_t k = 0; k < codigos.size(); ++k) {
    const std::string nome = prefixo + std::to_string(k);
    texto += (k ? ", :" : ":") + nome;
    v.emplace_back(nome, codigos[k]);
  }
  return texto;
}

// Replaces the first occurrence only. The marker must be in the text: without it find gives npos
// and replace throws std::out_of_range.
void Substituir(std::string& sql, const std::string& marcador, const std::string& texto) {
  sql.replace(sql.find(marcador), marcador.size(), texto);
}

// Runs a statement and gathers its first column, in the statement's order; no rows give an empty
// vector.
std::vector<int> Codigos(std::string_view sql, const Kutildb::TValoresNomeados& v = {}) {
  std::vector<int> codigos;
  auto cur = Kutildb::ExecutarSQL(sql, v);
  for (cur->First(); !cur->Eof(); cur->Next()) codigos.push_back(cur->Fields(0).AsInteger());
  return codigos;
}

// The catalogues a voucher row names, each read once a run: the companies,
// establishments and org-chart units by their keys, the lines with their
// other company.
constexpr const char* kSQLEmpresas = "SELECT CODIGOEMPRESA, NOMEEMPRESA FROM EMPRESA";
// Keys first, then the name: MontarLinhas reads the name by its position, 2, so the column order
// here matters.
constexpr const char* kSQLEstabs = "SELECT CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB FROM ESTAB";
// The description is read by position 2, as with the establishments.
constexpr const char* kSQLUnidades = "SELECT CODIGOEMPRESA, CLASSIFORGAN, DESCRORGAN FROM ORGANOGRAMA";
// The left join keeps a line that has no other company, with code 0 and an empty name, so such
// lines form a group of their own. MontarLinhas takes columns 1 to 3 by position.
constexpr const char* kSQLLinhas =
    "SELECT L.CODIGOLINHAVT, L.NOMELINHAVT, COALESCE(L.CODIGOOUTEMP, 0) CODIGOOUTEMP, COALESCE(O.NOMEOUTEMP, '') "
    "NOMEOUTEMP FROM LINHAVT L LEFT JOIN OUTRAEMPRESA O ON O.CODIGOOUTEMP = L.CODIGOOUTEMP";

// The listing's rows: each voucher row of the main query with its company's
// name, its workplace's establishment and unit, and its line's name and
// other company, in the query's order. A row whose company or line has no
// row is left out, and an establishment or unit without one is null, as the
// statement joining them gave it; the columns are the catalogues' own.
std::unique_ptr<Db::TkClientDataSet> MontarLinhas(Db::TkClientDataSet& lidas) {
  const auto campo = [&lidas](const char* nome) { return lidas.FieldByName(nome).Index(); };
  const int eCompet = campo("COMPET"), eEmpresa = campo("CODIGOEMPRESA"), eEstab = campo("CODIGOESTAB"),
            eClassif = campo("CLASSIFORGAN"), eClassifLocal = campo("CLASSIFLOCAL"),
            eContrato = campo("CODIGOFUNCCONTR"), eNome = campo("NOMEFUNC"), eLinha = campo("CODIGOLINHAVT"),
            eValor = campo("VALORPASSE"), eQtde = campo("QTDEPASSE");
  auto empresas = Kutildb::ExecutarSQL(kSQLEmpresas), estabs = Kutildb::ExecutarSQL(kSQLEstabs),
       unidades = Kutildb::ExecutarSQL(kSQLUnidades), linhas = Kutildb::ExecutarSQL(kSQLLinhas);
  const Kcontratoemvigor::TLinhasPorCodigo porEmpresa(*empresas, "CODIGOEMPRESA"),
      porEstab(*estabs, "CODIGOEMPRESA;CODIGOESTAB"), porUnidade(*unidades, "CODIGOEMPRESA;CLASSIFORGAN"),
      porLinha(*linhas, "CODIGOLINHAVT");
  // The key columns themselves, so that the look-ups below read a row's key by its row index
  // without going through a field.
  const Db::TColunaCDS &cEmpresa = lidas.Dados()->Colunas.at(static_cast<size_t>(eEmpresa)),
                       &cEstab = lidas.Dados()->Colunas.at(static_cast<size_t>(eEstab)),
                       &cClassifLocal = lidas.Dados()->Colunas.at(static_cast<size_t>(eClassifLocal)),
                       &cLinha = lidas.Dados()->Colunas.at(static_cast<size_t>(eLinha));

  auto dados = std::make_unique<Db::TkClientDataSet>();
  // The order of these definitions is the order of the values given to carga.Linha below; a column
  // added here needs its value at the same place there.
  auto& defs = dados->FieldDefs();
  defs.AddComo("COMPET", lidas.Fields(eCompet));
  defs.AddComo("CODIGOEMPRESA", lidas.Fields(eEmpresa));
  defs.AddComo("NOMEEMPRESA", empresas->Fields(1));
  defs.AddComo("CODIGOESTAB", lidas.Fields(eEstab));
  defs.AddComo("NOMEESTAB", estabs->Fields(2));
  defs.AddComo("CLASSIFORGAN", lidas.Fields(eClassif));
  defs.AddComo("DESCRORGAN", unidades->Fields(2));
  defs.AddComo("CODIGOFUNCCONTR", lidas.Fields(eContrato));
  defs.AddComo("NOMEFUNC", lidas.Fields(eNome));
  defs.AddComo("CODIGOLINHAVT", lidas.Fields(eLinha));
  for (int c = 1; c <= 3; ++c) defs.AddComo(linhas->Fields(c).FieldName(), linhas->Fields(c));
  defs.AddComo("VALORPASSE", lidas.Fields(eValor));
  defs.AddComo("QTDEPASSE", lidas.Fields(eQtde));
  dados->CreateDataSet();

  Db::TCargaCDS carga(*dados);
  using Db::Celula;
  for (lidas.First(); !lidas.Eof(); lidas.Next()) {
    const int64_t l = lidas.LinhaAtual();
    const int64_t lEmpresa = porEmpresa.Linha(cEmpresa, l), lLinha = porLinha.Linha(cLinha, l);
    // A negative index means the key was not found. Company and line are required, so the row is
    // dropped; establishment and unit may be missing and go on as null.
    if (lEmpresa < 0 || lLinha < 0) continue;
    const int64_t empresa = cEmpresa.I[static_cast<size_t>(l)];
    // The unit is looked up by CLASSIFLOCAL, while the CLASSIFORGAN column of the result is copied
    // from the query as it is.
    const int64_t lEstab = porEstab.Linha(empresa, cEstab, l), lUnidade = porUnidade.Linha(empresa, cClassifLocal, l);
    const auto lido = [&](int e) { return Celula(lidas, e, l); };
    carga.Linha(lido(eCompet), lido(eEmpresa), Celula(*empresas, 1, lEmpresa), lido(eEstab),
                Celula(*estabs, 2, lEstab), lido(eClassif), Celula(*unidades, 2, lUnidade), lido(eContrato),
                lido(eNome), lido(eLinha), Celula(*linhas, 1, lLinha), Celula(*linhas, 2, lLinha),
                Celula(*linhas, 3, lLinha), lido(eValor), lido(eQtde));
  }
  carga.Fechar("");
  return dados;
}

// A total line kept for the closing summary: the texts are ready to print, the two amounts are
// formatted again when printed.
struct TResumo {
  std::string R0, R1, R2;
  double R3, R4;
};
}  // namespace

void TkrolORRelacaoValeTransp::ImprimirInterno() {
  if (DataSetPrincipal()->First(), DataSetPrincipal()->Eof()) return;
  Rep()->AnexarDataSet(0, MontarLinhas(*DataSetPrincipal()));
  // Taken after the exchange, so that the reference is to the joined rows and not to the query's
  // own.
  auto& ds = *DataSetPrincipal();
  ds.First();
  // Can be empty even when the query was not: every row may have lacked its company or line.
  if (ds.Eof()) return;

  // A blank or non-numeric parameter gives the default.
  auto inteiro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(RepParam(nome)), padrao);
  };
  // 1 to 3 group by company, plus establishment from 2 and org chart at 3, with other company and
  // line inside. 4 to 6 repeat those outer groups with the employee inside. A value of 9 is taken
  // as 6.
  const int quebra = std::clamp(inteiro("pQuebra", 1), 1, 6);
  const int nivelOrg = inteiro("pNivelOrg", 0);
  int pagina = inteiro("pQuebraPagina", 1);
  const bool porNome = inteiro("poStep_1", 0) == 2;
  const int tipo = inteiro("pTipo", 1);
  // Keeps the page-break level within the outer groups, so that employees, other companies and
  // lines do not start pages. With quebra 5 (company, establishment) a pagina of 3 becomes 2; with
  // quebra 1 it becomes 1.
  if (quebra > 3 && pagina + 3 > quebra) pagina = quebra - 3;
  if (quebra <= 3 && pagina > quebra) pagina = quebra;
  // The totals-only summary prints its column heading under every page's
  // header (its totals run on over pages without group headings); the other
  // modes above each group's lines.
  struct TLimpeza {
    // The handler set below captures this object, so it is removed on every way out, exceptions
    // included.
    TkrolORRelacaoValeTransp& self;
    ~TLimpeza() { self.Rep()->OnAfterSection.Remover(&self); }
  } limpeza{*this};
  if (tipo == 1)
    Rep()->OnAfterSection.Set(this, [this](Krwclass::TkrwReport*, int secao) {
      // Testing for section 1 also keeps section 11, printed here, from calling for itself again.
      if (secao == 1) RepPrintSection(11);
    });

  auto ix = [&ds](const char* nome) { return ds.FieldByName(nome).Index(); };
  const int cCompet = ix("Compet"), cEmpresa = ix("CodigoEmpresa"), cEstab = ix("CodigoEstab"),
            cContrato = ix("CodigoFuncContr"), cClassif = ix("ClassifOrgan"), cLinha = ix("CodigoLinhaVT"),
            cOutEmp = ix("CodigoOutEmp"), cNomeEmpresa = ix("NomeEmpresa"), cNomeEstab = ix("NomeEstab"),
            cNomeFunc = ix("NomeFunc"), cNomeLinha = ix("NomeLinhaVT"), cNomeOutEmp = ix("NomeOutEmp");
  ix("DescrOrgan");
  const int cValorPasse = ix("ValorPasse"), cQtdePasse = ix("QtdePasse");

  // Levels from 1, outermost first.
  struct TCampos {
    // Column indexes in the data set. Descricao is -1 for an org-chart level, whose text comes
    // from the unit look-up, so it must not be used as an index there.
    int Chave, Descricao;
    bool Organograma;
  };
  std::vector<TCampos> campos;
  Pagamentos::TListagemMatriz m;
  // Adds to the listing and to campos together: level n of the listing is campos[n - 1], which
  // pegarChaveQuebra relies on.
  auto nivel = [&](const std::string& titulo, int chave, int descricao, bool org = false) {
    m.AdicionarNivel(titulo);
    campos.push_back({chave, descricao, org});
  };
  const bool porEmpregado = quebra >= 4;
  nivel("Total da Empresa: ", cEmpresa, cNomeEmpresa);
  if (quebra != 1 && quebra != 4) nivel("Total da Filial: ", cEstab, cNomeEstab);
  if (quebra == 3 || quebra == 6) {
    // With quebra 3 and nivelOrg 2 the levels are company, establishment, org chart 1, org chart
    // 2, other company and line. With nivelOrg 0 or less the whole classification is a single
    // level.
    if (nivelOrg > 0)
      for (int k = 1; k <= nivelOrg; ++k)
        nivel("Total do Organograma[" + std::to_string(k) + "]: ", cClassif, -1, true);
    else
      nivel("Total do Organograma: ", cClassif, -1, true);
  }
  if (porEmpregado) {
    nivel("Total do Funcionário: ", cContrato, cNomeFunc);
  } else {
    nivel("Total da Outra Empresa: ", cOutEmp, cNomeOutEmp);
    nivel("Total da Linha: ", cLinha, cNomeLinha);
  }
  const int ultimo = static_cast<int>(campos.size());

  Ferias::TQuebraOrganograma organograma;  // the unit look-up; freed on every exit
  organograma.Preparar(&ds);
  // Returns the current row's key at level n and sets its description. For an org-chart level the
  // description's incoming value matters too, as HouveQuebra uses it to skip the look-up.
  auto pegarChaveQuebra = [&](int n, std::string& descricao) {
    const TCampos& c = campos[static_cast<size_t>(n - 1)];
    if (!c.Organograma) {
      descricao = ds.Fields(c.Descricao).AsString();
      return ds.Fields(c.Chave).AsString();
    }
    const std::string classif = ds.Fields(c.Chave).AsString();
    // Org-chart levels come after company and establishment, so level 3 is org-chart level 1: n -
    // 2.
    const std::string chave = nivelOrg > 0 ? Krolsfuncoes_u::PontoIdenta(classif, n - 2) : classif;
    organograma.PegarDescricaoOrganograma(chave, descricao);
    return chave;
  };

  std::set<int> contados;  // employees whose discount counted in this company
  std::vector<TResumo> resumo;
  // The net discounts of a company's competence, read when its first
  // employee counts: contract -> the structures' sums in their order.
  std::optional<std::vector<int>> eventosVale;
  std::optional<std::pair<int, double>> lida;  // the company and competence read
  std::unordered_map<int, std::vector<std::pair<std::string, double>>> descontos;
  auto lerDescontos = [&](int empresa, rtl::TDateTime compet) {
    descontos.clear();
    if (!eventosVale) eventosVale = Codigos(kSQLEventosVale);
    Kutildb::TValoresNomeados v{{"pCodigoEmpresa", empresa}, {"pCompet", rtl::Variant(compet)}};
    const std::vector<int> periodos = Codigos(kSQLPeriodosCompet, v);
    // An empty list would leave "in ()" in the statement. With nothing read, the discounts count
    // as 0.
    if (eventosVale->empty() || periodos.empty()) return;
    // The filters go inside the exists: they choose which contracts are summed, but a contract's
    // sums are not narrowed to the chosen lines.
    std::string sql = kSQLDescontos, filtros;
    for (const auto& [param, coluna] : {std::pair{"pCodigoFuncContr", "V.CODIGOFUNCCONTR"},
                                        std::pair{"pCodigoLinhaVT", "V.CODIGOLINHAVT"}})
      if (const std::string selecao = rtl::Trim(RepParam(param)); !selecao.empty())
        filtros += Kutilinclusao::FilterIntervalBound(coluna, selecao, 1, true, std::string("s") + param, v);
    Substituir(sql, "/*FILTROS*/", filtros);
    Substituir(sql, "/*PERIODOS*/", Marcadores("p", periodos, v));
    Substituir(sql, "/*EVENTOS*/", Marcadores("e", *eventosVale, v));
    auto cur = Kutildb::ExecutarSQL(sql, v);
    // Grouping by contract and structure leaves at most two entries per contract, one for each
    // voucher structure.
    for (cur->First(); !cur->Eof(); cur->Next())
      descontos[cur->Fields(0).AsInteger()].emplace_back(cur->Fields(1).AsString(), cur->Fields(2).AsFloat());
  };
  auto descontoLiquido = [&] {
    const std::pair<int, double> chave{ds.Fields(cEmpresa).AsInteger(), ds.Fields(cCompet).AsDateTime()};
    // An empty lida differs from any key, so the first call reads. A key that found nothing is
    // remembered as well and not read again for the next employee.
    if (chave != lida) {
      lerDescontos(chave.first, chave.second);
      lida = chave;
    }
    double total = 0;
    if (const auto d = descontos.find(ds.Fields(cContrato).AsInteger()); d != descontos.end())
      for (const auto& [estrutura, valor] : d->second)
        total += rtl::SameText(estrutura, "01.01.17.02") ? valor : -valor;
    return total;
  };

  m.Rep = Rep();
  m.DataSet = &ds;
  m.PrimeiroNivel = 1;
  // Must match the number of values given to Somar.
  m.NumeroTotais = 4;
  m.CabecalhoPrimeiroNivel = true;  // the page number restarts with a company; no company heading
  // The sort key has to follow the levels from the outside in; otherwise rows of one group would
  // be apart and the group would open and close more than once. The org-chart parts use the same
  // PontoIdenta call as pegarChaveQuebra.
  m.ColunasChave = [&] {
    auto celula = [&](int c) { return Pagamentos::CelulaChave(ds.Fields(c)); };
    std::vector<rtl::Variant> c{celula(cCompet), celula(cEmpresa)};
    if (quebra != 1 && quebra != 4) c.push_back(celula(cEstab));
    if (quebra == 3 || quebra == 6) {
      if (nivelOrg >= 1)
        for (int k = 1; k <= nivelOrg; ++k)
          c.push_back(rtl::Variant(Krolsfuncoes_u::PontoIdenta(ds.Fields(cClassif).AsString(), k)));
      else
        c.push_back(celula(cClassif));
    }
    auto empregado = [&] {
      // The contract still follows the name, so that two employees of the same name stay apart.
      if (porNome) c.push_back(celula(cNomeFunc));
      c.push_back(celula(cContrato));
    };
    if (porEmpregado) empregado();
    c.push_back(celula(cOutEmp));
    c.push_back(celula(cLinha));
    if (!porEmpregado) empregado();
    c.push_back(celula(cValorPasse));
    return c;
  };
  m.PegarChaveQuebra = pegarChaveQuebra;
  m.HouveQuebra = [&](int n) {
    for (int l = n; l >= 1; --l) {
      std::string d = "8";  // no org-chart look-up for the comparison
      if (!rtl::SameText(m.Nivel(l).Chave, pegarChaveQuebra(l, d))) return true;
    }
    return false;
  };
  m.ImprimirCabecalho = [&](int n, const std::string& texto) {
    if (n == 1 || tipo == 1) return;
    Rep()->SetValues("R0", texto);
    RepPrintSection(9);
  };
  m.DepoisCabecalhos = [&] {
    if (tipo != 1) RepPrintSection(11);
  };
  m.ImprimirDetalhe = [&] {
    const double qtde = ds.Fields(cQtdePasse).AsFloat();
    const double valor = qtde * ds.Fields(cValorPasse).AsFloat();
    double desconto = 0;
    // The insert succeeds on an employee's first row in the company only. With two lines and a net
    // discount of 88,00 the rows show 88,00 and 0,00, and the total stays 88,00.
    if (contados.insert(ds.Fields(cContrato).AsInteger()).second) desconto = descontoLiquido();
    Rep()->SetValues("R3", Krolsfuncoes_u::kFormatStr(kMascara, rtl::Variant(valor)));
    Rep()->SetValues("R4", Krolsfuncoes_u::kFormatStr(kMascara, rtl::Variant(desconto)));
    if (tipo != 1) RepPrintSection(porEmpregado ? 13 : 8);
    // The order fixes what ImprimirTotal finds in Totais: 0 the rows, 1 the passes, 2 their value,
    // 3 the discount.
    m.Somar({1, qtde, valor, desconto});
  };
  m.ImprimirTotal = [&](int n, const Pagamentos::TListagemMatriz::TNivel& nv) {
    // The column heading stands above the lines only, not again above their total.
    const bool nivelEmpregado = porEmpregado && n == ultimo;
    TResumo r{m.TextoNivel(n, nv.Titulo),
              (nivelEmpregado ? "Qtd. Linha(s): " : "Qtd. Func: ") + rtl::FormatFloat("0", nv.Totais[0]),
              rtl::FormatFloat("0", nv.Totais[1]), nv.Totais[2], nv.Totais[3]};
    Rep()->SetValues("R0", r.R0);
    Rep()->SetValues("R1", r.R1);
    Rep()->SetValues("R2", r.R2);
    Rep()->SetValues("R3", Krolsfuncoes_u::kFormatStr(kMascara, rtl::Variant(r.R3)));
    Rep()->SetValues("R4", Krolsfuncoes_u::kFormatStr(kMascara, rtl::Variant(r.R4)));
    Rep()->SetValues("R5", nivelEmpregado ? std::string(25, '_') : std::string());
    RepPrintSection(10);
    // Done last because the move empties the texts of r.
    if (tipo == 3) resumo.push_back(std::move(r));
  };
  // After the closing lines of a row that goes on: the closing section, the
  // page end at the chosen level (0: never), and a new company counts every
  // employee's discount again.
  m.QuebraPagina = [&](int externo) {
    if (tipo != 1) RepPrintSection(12);
    // Contract codes are told apart only within a company, so the set must not carry over to the
    // next one.
    if (externo == 1) contados.clear();
    // externo is the outermost level that changed: with pagina 2 a new company or establishment
    // ends the page, a change further in does not.
    return pagina >= 1 && externo <= pagina;
  };
  if (m.Executar() && tipo != 1) RepPrintSection(12);

  // Repeats the totals in the order in which their groups closed, under one heading.
  if (tipo == 3 && !resumo.empty()) {
    Rep()->SetValues("R0", "Resumo sintético");
    RepPrintSection(9);
    RepPrintSection(11);
    for (const TResumo& r : resumo) {
      Rep()->SetValues("R0", r.R0);
      Rep()->SetValues("R1", r.R1);
      Rep()->SetValues("R2", r.R2);
      Rep()->SetValues("R3", Krolsfuncoes_u::kFormatStr(kMascara, rtl::Variant(r.R3)));
      Rep()->SetValues("R4", Krolsfuncoes_u::kFormatStr(kMascara, rtl::Variant(r.R4)));
      RepPrintSection(10);
    }
  }
}
