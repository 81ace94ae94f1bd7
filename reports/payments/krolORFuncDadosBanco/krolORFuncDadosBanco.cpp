/*
 * Lists the main query's rows in nested groups and prints the number of rows when a group closes.
 * ImprimirInterno reads the parameters once, derives the deepest group level and the page-break
 * level from them, then gives a TListagemMatriz its callbacks for sort keys, break tests and
 * printing. Group keys and captions come from a TQuebraOrganograma working on the same data set.
 * Levels count from 3, the company; 4 is the establishment and 5 onwards the org chart.
 */
#include "krolORFuncDadosBanco.h"

#include <algorithm>
#include <vector>

#include "ListagemMatriz.h"
#include "QuebraOrganograma.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace KrolORFuncDadosBanco {

void TkrolORFuncAdmDem::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  if (ds.RecordCount() == 0) return;
  ds.First();

  auto inteiro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(RepParam(nome)), padrao);
  };
  const int quebra = std::clamp(inteiro("pQuebra", 1), 1, 3);
  const int nivelOrg = inteiro("pNivelOrg", 0);
  const int quebraPagina = inteiro("pQuebraPagina", 1);
  const int ordem = inteiro("poStep_1", 0);

  const int cEmpresa = ds.FieldByName("CodigoEmpresa").Index();
  const int cContrato = ds.FieldByName("CodigoFuncContr").Index();
  const int cEstab = ds.FieldByName("CodigoEstab").Index();
  const int cClassif = ds.FieldByName("ClassifOrgan").Index();
  const int cBanco = ds.FieldByName("CodigoBanco").Index();
  const int cAgencia = ds.FieldByName("NumeroAgencia").Index();
  const int cNome = ds.FieldByName("NomeFunc").Index();
  const int cConta = ds.FieldByName("NumeroConta").Index();

  int ultimo = quebra + 2;
  // Taken before the org levels are added, so a page break never goes deeper than level 5: with
  // pQuebra 3, pNivelOrg 2 and pQuebraPagina 9, the listing reaches level 6 but pagina stays at 5.
  const int pagina = std::min(quebraPagina + 2, ultimo);
  if (ultimo >= 5 && nivelOrg >= 1) ultimo += nivelOrg - 1;

  Ferias::TQuebraOrganograma quebras;  // its cursor is freed on every exit
  quebras.Preparar(&ds);
  quebras.UltimoNivel = ultimo;
  quebras.NivelOrganograma = std::max(nivelOrg, 0);  // a negative depth cuts nothing: plain captions
  Pagamentos::TListagemMatriz m;
  for (const auto& [nivel, titulo] : quebras.PrepararNiveis(Ferias::kTitulosCabecalho))
    m.AdicionarNivel(titulo);

  std::vector<int> ordenacao;
  switch (ordem) {
    case 2:
      ordenacao = {cNome};
      break;
    case 3:
      ordenacao = {cBanco, cAgencia, cConta};
      break;
    case 4:
      ordenacao = {cBanco, cAgencia};
      break;
    case 5:
      ordenacao = {cBanco, cAgencia, cNome};
      break;
    default:
      break;
  }

  m.Rep = Rep();
  m.DataSet = &ds;
  m.PrimeiroNivel = 3;
  m.NumeroTotais = 1;
  m.NivelPagina = pagina;
  m.CorteInicio = m.CorteQuebra = 1;  // the titles are the headings
  m.ColunasChave = [&] {
    std::vector<rtl::Variant> c{Pagamentos::CelulaChave(ds.Fields(cEmpresa))};
    if (ultimo > 3) c.push_back(Pagamentos::CelulaChave(ds.Fields(cEstab)));
    if (ultimo > 4)
      c.push_back(nivelOrg != 0
                      ? rtl::Variant(Krolsfuncoes_u::PontoIdenta(ds.Fields(cClassif).AsString(), nivelOrg))
                      : Pagamentos::CelulaChave(ds.Fields(cClassif)));
    for (int campo : ordenacao)
      c.push_back(campo == cNome ? Pagamentos::CelulaNome(ds.Fields(campo))
                                 : Pagamentos::CelulaChave(ds.Fields(campo)));
    // The contract ends the key, so rows that tie on the chosen columns still have a fixed order;
    // without a chosen order it alone sorts the rows inside a group.
    c.push_back(Pagamentos::CelulaChave(ds.Fields(cContrato)));
    return c;
  };
  m.PegarChaveQuebra = [&](int n, std::string& d) { return quebras.PegarChaveQuebra(n, d); };
  m.HouveQuebra = [&](int n) {
    // The open groups' keys are held by the listing, while quebras answers with its own
    // ChavesQuebra; the copy is refreshed for all levels before each question.
    for (int l = 3; l <= ultimo; ++l) quebras.ChavesQuebra[l] = {m.Nivel(l).Chave, m.Nivel(l).Descricao};
    return quebras.HouveQuebra(n);
  };
  m.ImprimirDetalhe = [&] {
    m.Somar({1});
    RepPrintSection(8);
  };
  m.ImprimirCabecalho = [&](int, const std::string& texto) {
    Rep()->SetValues("R0", texto);
    // Section 9 serves headings and totals alike, so the count and its label are blanked for a
    // heading.
    Rep()->SetValues("R1", "");
    Rep()->SetValues("R2", "");
    RepPrintSection(9);
  };
  m.ImprimirTotal = [&](int n, const Pagamentos::TListagemMatriz::TNivel& nv) {
    Rep()->SetValues("R0", m.TextoNivel(n, " Total " + nv.Titulo));
    Rep()->SetValues("R1", std::to_string(static_cast<int>(nv.Totais[0])));
    Rep()->SetValues("R2", "Total de Funcionários");
    RepPrintSection(9);
    // Deeper org levels close without section 11: with pNivelOrg 2, level 6 prints its total
    // alone.
    if (n == 4 || n == 5) RepPrintSection(11);
  };
  m.Executar();
}

}  // namespace KrolORFuncDadosBanco
