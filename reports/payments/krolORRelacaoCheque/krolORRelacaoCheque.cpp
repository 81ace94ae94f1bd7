/*
 * Prints the cheque listing from the main query, leaving the walk over the rows to a
 * TListagemMatriz that is configured here with callbacks. The parameters first decide which levels
 * exist and how far page breaks reach. The callbacks then supply the sort key, the group keys, the
 * headings, the detail lines and the totals. They share the dataset's current row, the level list
 * and the break value set while totals are printed. They capture locals by reference, so the
 * listing has to run before the method returns.
 */
#include "krolORRelacaoCheque.h"

#include <algorithm>
#include <vector>

#include "ListagemMatriz.h"
#include "QuebraOrganograma.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {
constexpr const char* kFormatoValor = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";

// A level of the listing: its key and description fields, or an org-chart
// level (the code cut to OrgNivel levels, 0 the whole code).
struct TNivelCheque {
  int CampoChave = -1, CampoDescricao = -1;
  bool Organograma = false;
  int OrgNivel = 0;
};
}  // namespace

void TkrolORRelacaoCheque::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  if (ds.Eof()) return;

  auto inteiro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(RepParam(nome)), padrao);
  };
  const int quebra = std::clamp(inteiro("pQuebra", 1), 1, 9);
  const int quebraPagina = inteiro("pQuebraPagina", 1);
  const int nivelOrg = inteiro("pNivelOrg", 0);
  const int ordenar = inteiro("pOrdenar", 0);

  // Column positions are looked up once, so the callbacks can read each row by index.
  const int cEmpresa = ds.FieldByName("CodigoEmpresa").Index();
  const int cEstab = ds.FieldByName("CodigoEstab").Index();
  const int cClassif = ds.FieldByName("ClassifOrgan").Index();
  const int cBanco = ds.FieldByName("CodigoBanco").Index();
  const int cAgencia = ds.FieldByName("NumeroAgencia").Index();
  const int cConta = ds.FieldByName("NumeroConta").Index();
  const int cCheque = ds.FieldByName("NumeroCheque").Index();
  const int cNomeEmpresa = ds.FieldByName("NomeEmpresa").Index();
  const int cNomeEstab = ds.FieldByName("NomeEstab").Index();
  ds.FieldByName("DescrOrgan");
  const int cEmissao = ds.FieldByName("DataEmissao").Index();
  const int cValor = ds.FieldByName("ValorCheque").Index();
  const int cNominal = ds.FieldByName("Nominal").Index();
  const int cNomeBanco = ds.FieldByName("NomeBanco").Index();
  const int cNomeAgencia = ds.FieldByName("NomeAgencia").Index();

  // "pQuebra" runs in three blocks of three: the block chooses company, establishment or org
  // chart, and the place within it chooses bank, agency or account. For example 5 gives (5 - 1) %
  // 3 + 1 = 2, down to the agency with the establishment level on.
  const int profundidadeBanco = (quebra - 1) % 3 + 1;
  int pagina = quebraPagina;
  // Caps the page value by what the grouping offers. Grouping 7 with page value 2 gives 7 < 8, so
  // it becomes 1; grouping 8 with 2 keeps 2.
  if (quebra <= 3)
    pagina = std::min(pagina, quebra);
  else if (quebra < pagina + 6)
    pagina = quebra - 6;

  // The levels, outermost first, numbered from 1.
  Pagamentos::TListagemMatriz m;
  // Entry 0 is a filler, so that niveis[n] describes the level the listing numbers n. Levels must
  // be added through the lambda below, which extends both lists together.
  std::vector<TNivelCheque> niveis(1);
  m.PrimeiroNivel = 1;
  auto nivel = [&](const std::string& titulo, TNivelCheque n, bool comDescricao = true) {
    m.AdicionarNivel(titulo, comDescricao);
    niveis.push_back(n);
  };
  nivel("Total da Empresa: ", {cEmpresa, cNomeEmpresa});
  if (quebra > 3) nivel("Total da Filial: ", {cEstab, cNomeEstab});
  if (quebra > 6) {
    // Depth 0 or 1 makes a single org-chart level; a greater depth makes one level for each step,
    // so depth 2 on code "01.02" groups by "01" and then by "01.02".
    if (nivelOrg <= 1)
      nivel(nivelOrg == 0 ? "Total do Organograma: " : "Total do Organograma[1]: ",
            {cClassif, -1, true, nivelOrg});
    else
      for (int k = 1; k <= nivelOrg; ++k)
        nivel("Total do Organograma[" + std::to_string(k) + "]: ", {cClassif, -1, true, k});
  }
  nivel("Total do Banco: ", {cBanco, cNomeBanco});
  if (profundidadeBanco >= 2) nivel("Total da Agência: ", {cAgencia, cNomeAgencia});
  if (profundidadeBanco == 3) nivel("Total da Conta: ", {cConta, -1}, false);

  Ferias::TQuebraOrganograma organograma;  // its cursor is freed on every exit
  organograma.Preparar(&ds);

  m.Rep = Rep();
  m.DataSet = &ds;
  m.NumeroTotais = 1;
  m.CabecalhoPrimeiroNivel = true;
  // Sort key of a row. It must follow the order of the levels, or rows of one group would not be
  // adjacent. Bank, agency and account take part even when they have no level of their own. The
  // cheque number comes last and settles ties: ordered by amount, 5.00, 10.00 and 10.00 print as
  // cheques 902, 900, 901.
  m.ColunasChave = [&] {
    std::vector<rtl::Variant> c{Pagamentos::CelulaChave(ds.Fields(cEmpresa))};
    if (quebra > 3) c.push_back(Pagamentos::CelulaChave(ds.Fields(cEstab)));
    if (quebra > 6)
      c.push_back(nivelOrg != 0
                      ? rtl::Variant(Krolsfuncoes_u::PontoIdenta(ds.Fields(cClassif).AsString(), nivelOrg))
                      : Pagamentos::CelulaChave(ds.Fields(cClassif)));
    for (int campo : {cBanco, cAgencia, cConta}) c.push_back(Pagamentos::CelulaChave(ds.Fields(campo)));
    if (ordenar >= 1 && ordenar <= 4) {
      const int campos[] = {cCheque, cEmissao, cValor, cNominal};
      c.push_back(Pagamentos::CelulaChave(ds.Fields(campos[ordenar - 1])));
    }
    c.push_back(Pagamentos::CelulaChave(ds.Fields(cCheque)));
    return c;
  };
  // The listing's own keys: org-chart levels cut to their depth, with the
  // unit's description looked up (only when the description is empty).
  m.PegarChaveQuebra = [&](int n, std::string& descricao) {
    const TNivelCheque& nv = niveis[static_cast<size_t>(n)];
    if (nv.Organograma) {
      const std::string codigo = ds.Fields(nv.CampoChave).AsString();
      std::string chave = nv.OrgNivel > 0 ? Krolsfuncoes_u::PontoIdenta(codigo, nv.OrgNivel) : codigo;
      organograma.PegarDescricaoOrganograma(chave, descricao);
      return chave;
    }
    descricao = nv.CampoDescricao >= 0 ? ds.Fields(nv.CampoDescricao).AsString() : std::string();
    return ds.Fields(nv.CampoChave).AsString();
  };
  // A level also breaks when a level outside it changes, even if its own key stays the same, as
  // with agency 1234 under banks 001 and 341. The description is preset to a non-empty text to
  // avoid looking up the unit for a mere comparison.
  m.HouveQuebra = [&](int n) {
    for (int l = n; l >= 1; --l) {
      std::string descricao = "8";
      if (rtl::CompareText(m.Nivel(l).Chave, m.PegarChaveQuebra(l, descricao)) != 0) return true;
    }
    return false;
  };
  m.ImprimirDetalhe = [&] {
    m.Somar({ds.Fields(cValor).AsFloat()});
    RepPrintSection(8);
  };
  m.ImprimirCabecalho = [&](int, const std::string& texto) {
    Rep()->SetValues("pCabecalho", texto);
    RepPrintSection(9);
  };
  m.DepoisCabecalhos = [&] { RepPrintSection(12); };
  int valorQuebra = 0;
  // Cleared before groups close, so an earlier break cannot end a later page.
  m.AntesFechamento = [&](bool) { valorQuebra = 0; };
  // Headings and totals share section 9 and its "pCabecalho" value, so the text is set just before
  // each print. Totals close deepest first, which lets an outer level overwrite the break value of
  // an inner one: closing 7, 4 and 1 leaves 3, then 2, then 1.
  m.ImprimirTotal = [&](int n, const Pagamentos::TListagemMatriz::TNivel& nv) {
    if (n == m.UltimoNivel()) RepPrintSection(12);
    Rep()->SetValues("pCabecalho", m.TextoNivel(n, nv.Titulo));
    RepPrintSection(9);
    Rep()->SetValues("R1", Krolsfuncoes_u::kFormatStr(kFormatoValor, rtl::Variant(nv.Totais[0])));
    RepPrintSection(11);
    RepPrintSection(10);
    if (n == 1 || n == 4 || n == 7) valorQuebra = (n + 2) / 3;
  };
  m.QuebraPagina = [&](int) { return valorQuebra > 0 && valorQuebra <= pagina; };
  m.Executar();
}
