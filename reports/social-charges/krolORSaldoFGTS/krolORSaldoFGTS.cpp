/*
 * Prints one balance per employee and adds it to each open group. The contracts are sorted in a
 * matrix, and the dataset cursor is moved to each row's employee in turn. All contracts are handed
 * to the FGTS generator by company before the loop asks it for each one's items. Group keys come
 * from the current record, so the cursor has to reach the next employee before breaks are tested.
 */
#include "krolORSaldoFGTS.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "QuebraOrganograma.h"
#include "payroll/Krolofgtsfunc_u.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/Kutilvariants.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

namespace {

constexpr const char* kMascara = "##,###,###,##0.00";

std::string Recuo(int nivel) { return std::string(static_cast<size_t>(3 * (nivel - 3)), ' '); }

}  // namespace

void TkrolORSaldoFGTS::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  if (ds.Eof()) return;

  const rtl::TDateTime emissao = rtl::StrToDateTime(rtl::Trim(RepParam("pDataEmissao")));
  auto parametro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(RepParam(nome)), padrao);
  };
  const int base = parametro("pQuebra", 1) + 2;
  const int nivelOrg = parametro("pNivelOrg", 0);
  const int p = std::min(parametro("pQuebraPagina", 1) + 2, base);
  const bool porNome = parametro("poStep_1", 0) == 2;
  // Levels start at 3, so "pQuebra" 3 gives base 5, and "pNivelOrg" 2 then makes n = 6. The page
  // level p was capped by base, so the extra org chart levels never start a page.
  const int n = base + (base >= 5 && nivelOrg >= 1 ? nivelOrg - 1 : 0);

  Ferias::TQuebraOrganograma quebras;
  quebras.Preparar(&ds);
  quebras.UltimoNivel = n;
  quebras.NivelOrganograma = nivelOrg;
  const int ixClassif = ds.FieldByName("ClassifOrgan").Index();
  const int ixContrato = ds.FieldByName("CodigoFuncContr").Index();
  const int ixNome = ds.FieldByName("NomeFunc").Index();
  const int ixAdmissao = ds.FieldByName("DataAdm").Index();
  const int ixOpcao = ds.FieldByName("DataOpcaoFGTS").Index();

  // The contract is the last column in every layout, so matriz(k, c) finds it whichever optional
  // columns are present; after the name it also separates employees of the same name. Grouped by
  // company alone, the establishment plays no part in the order.
  std::vector<int> colunas{quebras.CampoEmpresa};
  if (n > 3) colunas.push_back(quebras.CampoEstab);
  if (n > 4) colunas.push_back(ixClassif);
  if (porNome) colunas.push_back(ixNome);
  colunas.push_back(ixContrato);
  const int c = static_cast<int>(colunas.size()) - 1;
  const int r = ds.RecordCount();

  Variant matriz = Ferias::MatrizDoDataSet(ds, colunas, ixClassif, nivelOrg);
  Kutilvariants::QSort(matriz, c, 1, r, Kutilvariants::QSFuncCEAllCols);
  const std::string recolhido = RepParam("pConsidRecolhido");
  // The generator's mode is not the parameter's value: "0" becomes mode 2 and anything other than
  // "0" or "1" becomes 3.
  const int modo = recolhido == "1" ? 1 : recolhido == "0" ? 2 : 3;
  Krolofgtsfunc_u::TrolOFGTSFunc gerador;
  std::map<int, std::vector<int>> contratos;
  for (int k = 1; k <= r; ++k) contratos[matriz(k, 0).AsInteger()].push_back(matriz(k, c).AsInteger());
  for (const auto& [empresa, lista] : contratos) gerador.Antecipar(empresa, lista, modo, emissao);

  int i = 1;
  auto localizarFuncionario = [&] {
    return ds.Locate("CodigoEmpresa;CodigoFuncContr", rtl::VarArrayOf({matriz(i, 0), matriz(i, c)}));
  };
  bool mais = localizarFuncionario();

  auto imprimir = [this](int secao) {
    for (int vez = 0; vez < 3; ++vez)
      if (RepPrintSection(secao)) return;
  };
  std::map<int, std::string> titulos = quebras.PrepararNiveis(Ferias::kTitulosTotal);
  // A header: the caption without "Total da" (from its 10th character at the
  // start, from its 9th, one blank more, after a break), key and description.
  auto cabecalho = [&](int l, size_t corte) {
    // The captions need at least "corte" characters, since substr throws when the start lies past
    // the end.
    const auto& [chave, descricao] = quebras.ChavesQuebra[l];
    RepParam("R1", Recuo(l) + titulos[l].substr(corte) + chave + " - " + descricao);
    imprimir(8);
  };
  std::map<int, int> contagem;
  std::map<int, double> soma;
  for (int l = 3; l <= n; ++l) {
    quebras.AbrirNivel(l);
    if (l > 3) cabecalho(l, 9);
  }

  while (mais) {
    // Stays 0 when no item is dated up to the issue date; the employee is still printed and
    // counted.
    double saldo = 0;
    for (const auto& item : gerador.GerarFGTS(ds.Fields(quebras.CampoEmpresa).AsInteger(),
                                              ds.Fields(ixContrato).AsInteger(), modo,
                                              ds.Fields(ixAdmissao).AsDateTime(),
                                              ds.Fields(ixOpcao).IsNull() ? rtl::TDateTime(0)
                                                                          : ds.Fields(ixOpcao).AsDateTime(),
                                              emissao)) {
      // Relies on the items coming in date order. With balances of 100 in January, 200 in February
      // and 300 at the end of March, an issue date of 15 March stops at the third item and keeps
      // 200.
      if (item.Data > emissao) break;
      saldo = item.Saldo;
    }
    // Each level is added to directly, so closing an inner group passes nothing outwards.
    for (int l = 3; l <= n; ++l) {
      ++contagem[l];
      soma[l] += saldo;
    }
    RepParam("R1", rtl::FormatFloat(kMascara, saldo));
    imprimir(9);

    ++i;
    // The bound is checked before the lookup, which would otherwise read a matrix row after the
    // last.
    mais = i <= r && localizarFuncionario();
    // A cancel leaves the groups open: no totals after it.
    if (Rep()->CSLShowProgress(i, r)) return;

    int primeiro = n + 1;
    // Runs from the innermost level outwards up to the first without a break; with no employee
    // left, all levels close. The total prints and its count and sum return to zero before
    // AbrirNivel takes the next group's key.
    for (int l = n; l >= 3; --l) {
      if (mais && !quebras.HouveQuebra(l)) break;
      const auto& [chave, descricao] = quebras.ChavesQuebra[l];
      RepParam("R1", Recuo(l) + titulos[l] + chave + " - " + descricao);
      RepParam("R2", "Qtd. Func: " + std::to_string(contagem[l]));
      RepParam("R3", rtl::FormatFloat(kMascara, soma[l]));
      contagem[l] = 0;
      soma[l] = 0;
      imprimir(10);
      if (mais) quebras.AbrirNivel(l);
      primeiro = l;
    }
    if (mais) {
      // "primeiro" is the outermost level just closed, so a break at or above level p ends the
      // page before the new headers print.
      if (primeiro <= p) Rep()->SetCSLIsPageEnd(true);
      for (int l = primeiro; l <= n; ++l) {
        if (l == 3) Rep()->SetPageNo(0);
        cabecalho(l, 8);
      }
    }
  }
}
