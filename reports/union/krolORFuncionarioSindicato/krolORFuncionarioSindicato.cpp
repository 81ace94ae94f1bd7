/*
 * Prints one line per employee, with a title when a group opens and a count when it closes.
 * Executar sorts the main query's rows into a matrix whose leading columns match the break levels,
 * then walks it, moving the dataset to each row's record. The levels hold the open group's key,
 * description and count, so totals can be printed after the dataset has moved on. Titles and
 * totals share section 9 through the parameter R0, which must be set before each print.
 */
#include "krolORFuncionarioSindicato.h"

#include <exception>

#include "payroll/Kutil.h"
#include "report/ListarFalha.h"
#include "rtl/StrUtils.h"

using Sindicato::TColunaOrdem;

void TkrolORFuncionarioSindicato::ImprimirInterno() {
  try {
    Executar();
  } catch (const std::exception&) {
    // Stays inside the handler: no exception is passed on, so the message can only come from the
    // one being handled.
    Krwbasedll::ListarFalha(*Rep(), "");
  }
}

// Three blanks per level below the company: level 3 gets 6. n must be at least 1, since a negative
// count would turn into a huge size.
std::string TkrolORFuncionarioSindicato::LinhaTitulo(int n) { return std::string(static_cast<size_t>((n - 1) * 3), ' '); }

void TkrolORFuncionarioSindicato::Executar() {
  Db::TkClientDataSet* ds = Rep()->GetQueries(0).GetDataQuery();
  ds->First();
  if (ds->Eof()) return;

  const int opcao = Sindicato::ParametroInteiro(GetParams().GetValues("pQuebra"), 1);
  int nivelOrg = Sindicato::ParametroInteiro(GetParams().GetValues("pNivelOrg"), 0);
  if (nivelOrg < 0) nivelOrg = 0;
  int quebraPagina = Sindicato::ParametroInteiro(GetParams().GetValues("pQuebraPagina"), 1);
  const int ordem = Sindicato::ParametroInteiro(GetParams().GetValues("poStep_1"), 0);
  // Page ends reach the first org level at most, never the union: options 4, 5 and 6 give 1, 2 and
  // 3. Option 0 gives -3, which matches no level.
  const int limite = opcao >= 1 && opcao <= 3 ? opcao : opcao - 3;
  if (quebraPagina > limite) quebraPagina = limite;

  const bool comEstab = opcao == 2 || opcao == 3 || opcao == 5 || opcao == 6;
  const bool comOrgan = opcao == 3 || opcao == 6;
  const bool comSind = opcao >= 4 && opcao <= 6;

  // Columns are looked up before anything prints, even those of levels not in use, so a query
  // lacking one fails with no lines out.
  const int cEmpresa = ds->FieldByName("CodigoEmpresa").Index();
  const int cNomeEmpresa = ds->FieldByName("NomeEmpresa").Index();
  const int cContrato = ds->FieldByName("CodigoFuncContr").Index();
  const int cEstab = ds->FieldByName("CodigoEstab").Index();
  const int cClassif = ds->FieldByName("ClassifOrgan").Index();
  const int cSind = ds->FieldByName("CodigoSind").Index();
  const int cDescrOrgan = ds->FieldByName("DescrOrgan").Index();
  const int cNomeSind = ds->FieldByName("NomeSind").Index();
  const int cNomeEstab = ds->FieldByName("NomeEstab").Index();
  const int cNome = ds->FieldByName("NomeFunc").Index();
  const int total = ds->RecordCount();

  auto campo = [](int c) -> TColunaOrdem { return [c](Db::TkClientDataSet& d) { return d.Fields(c).AsVariant(); }; };
  std::vector<TColunaOrdem> colunas{campo(cEmpresa)};
  if (comEstab) colunas.push_back(campo(cEstab));
  if (comOrgan) {
    for (int k = nivelOrg > 0 ? 1 : 0; k <= nivelOrg; ++k)
      colunas.push_back([cClassif, k](Db::TkClientDataSet& d) {
        return Sindicato::ColunaOrganogramaTexto(d.Fields(cClassif).AsString(), k);
      });
  }
  if (comSind) colunas.push_back(campo(cSind));
  if (ordem == 1)
    colunas.push_back([cNome](Db::TkClientDataSet& d) {
      return rtl::Variant(rtl::AnsiUpperCase(Kutil::LimparAcentuacao(d.Fields(cNome).AsString())));
    });
  // The contract goes last: it settles ties and is the column used to find each row's record.
  colunas.push_back(campo(cContrato));
  const int colunaContrato = static_cast<int>(colunas.size()) - 1;
  rtl::Variant matriz = Sindicato::MatrizOrdenada(*ds, colunas);

  int linha = 1;
  bool segue = Sindicato::LocalizarFuncionario(*ds, matriz, linha, colunaContrato);

  Sindicato::TNiveisQuebra niveis;
  niveis.DataSet = ds;
  niveis.Organograma.Preparar(ds);
  niveis.NivelOrganograma = nivelOrg;
  niveis.CampoClassifOrgan = cClassif;
  // Levels are added in the order of the sort columns; otherwise a group would open and close
  // repeatedly.
  niveis.Adicionar(cEmpresa, cNomeEmpresa, "Total da Empresa: ");
  if (comEstab) niveis.Adicionar(cEstab, cNomeEstab, "Total da Filial: ");
  if (comOrgan) {
    if (nivelOrg > 0) {
      for (int k = 1; k <= nivelOrg; ++k) {
        niveis.Adicionar(cClassif, cDescrOrgan, "Total do Organograma[" + std::to_string(k) + "]: ").Organograma = true;
      }
    } else {
      niveis.Adicionar(cClassif, cDescrOrgan, "Total do Organograma: ");
    }
  }
  if (comSind) niveis.Adicionar(cSind, cNomeSind, "Total do Sindicato: ");
  const int ultimo = niveis.Ultimo();

  auto titulo = [&](int n) {
    // A level opens under its title without "Total da " / "Total do ".
    SetR0(LinhaTitulo(n) + niveis[n].Titulo.substr(9) + niveis[n].Chave + " - " + niveis[n].Descricao);
    RepPrintSection(9);
  };
  for (int n = 1; n <= ultimo; ++n) {
    niveis.AbrirNivel(n);
    if (n > 1) titulo(n);
  }

  while (segue) {
    RepPrintSection(8);
    for (int n = 1; n <= ultimo; ++n) ++niveis[n].Contagem;
    ++linha;
    // The next record is loaded before the breaks are tested, as they compare it with the open
    // groups.
    segue = linha <= total && Sindicato::LocalizarFuncionario(*ds, matriz, linha, colunaContrato);
    if (RepShowProgress(linha, total)) return;

    int fechado = 0;
    // Closes from the deepest level outwards and stops at the first unbroken one, so a company
    // change must also count as a break in the levels below it. After the last row every level
    // closes.
    for (int n = ultimo; n >= 1; --n) {
      if (segue && !niveis.HouveQuebra(n)) break;
      Sindicato::TNivel& nv = niveis[n];
      SetR0(LinhaTitulo(n) + nv.Titulo + nv.Chave + " - " + nv.Descricao + " - " +
            std::to_string(nv.Contagem) + (nv.Contagem == 1 ? " Funcionário " : " Funcionários "));
      RepPrintSection(9);
      nv.Contagem = 0;
      if (segue) niveis.AbrirNivel(n);
      RepPrintSection(10);
      fechado = n;
    }
    // fechado is now the outermost level closed; titles are reprinted from there inwards.
    if (segue && fechado > 0) {
      for (int n = fechado; n <= ultimo; ++n) {
        if (n == quebraPagina) Rep()->SetCSLIsPageEnd(true);
        // A new company restarts the numbering, so its first page is 1.
        if (n == 1) Rep()->SetPageNo(0);
        if (n > 1) titulo(n);
      }
    }
  }
}
