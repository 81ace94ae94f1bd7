/*
 * Finds where groups begin in the union listings and puts their rows in order. MatrizOrdenada
 * copies the sort values into a matrix and sorts it, and LocalizarLinha then brings the dataset to
 * the row that a matrix line describes. On that row HouveQuebra compares the keys with those
 * AbrirNivel stored earlier, so a level must be opened before its break can be tested.
 */
#include "QuebraSindicato.h"

#include "payroll/Krolsfuncoes_u.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Sindicato {

std::string TNiveisQuebra::PegarChaveQuebra(int n, std::string& descricao) {
  TNivel& nivel = Niveis[static_cast<size_t>(n)];
  if (nivel.Organograma && NivelOrganograma > 0) {
    // The depth is n - 2 because org-chart levels start at 3: level 3 keeps one level of the code,
    // level 4 keeps two.
    std::string chave = Krolsfuncoes_u::PontoIdenta(DataSet->Fields(CampoClassifOrgan).AsString(), n - 2);
    Organograma.PegarDescricaoOrganograma(chave, descricao);
    return chave;
  }
  descricao = DataSet->Fields(nivel.CampoDescricao).AsString();
  return DataSet->Fields(nivel.CampoChave).AsString();
}

bool TNiveisQuebra::HouveQuebra(int n) {
  for (int k = n; k >= 1; --k) {
    // Refilled on each pass, since a plain level overwrites it with its own description and an
    // empty text would trigger the lookup.
    DescricaoQuebra = Rascunho;
    const std::string chave = PegarChaveQuebra(k, DescricaoQuebra);
    if (rtl::CompareText(chave, Niveis[static_cast<size_t>(k)].Chave) != 0) return true;
  }
  return false;
}

void TNiveisQuebra::AbrirNivel(int n) {
  DescricaoQuebra.clear();
  TNivel& nivel = Niveis[static_cast<size_t>(n)];
  nivel.Chave = PegarChaveQuebra(n, DescricaoQuebra);
  nivel.Descricao = DescricaoQuebra;
}

rtl::Variant MatrizOrdenada(Db::TkClientDataSet& ds, const std::vector<TColunaOrdem>& colunas) {
  const int linhas = ds.RecordCount();
  const int ultima = static_cast<int>(colunas.size()) - 1;
  // An empty dataset still gets one row, to keep the bounds valid; r then stays 0 and the sort
  // receives the empty range 1..0.
  rtl::Variant matriz = rtl::Variant::CreateArray({{1, linhas < 1 ? 1 : linhas}, {0, ultima}});
  int r = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    ++r;
    for (int c = 0; c <= ultima; ++c) matriz(r, c) = colunas[static_cast<size_t>(c)](ds);
  }
  Kutilvariants::QSort(matriz, ultima, 1, r, Kutilvariants::QSFuncCEAllCols);
  return matriz;
}

bool LocalizarLinha(Db::TkClientDataSet& ds, const rtl::Variant& matriz, int linha, const std::string& campos,
                    const std::vector<int>& colunas) {
  std::vector<rtl::Variant> valores;
  for (int c : colunas) valores.push_back(matriz(linha, c));
  return ds.Locate(campos, rtl::VarArrayOf(valores));
}

bool LocalizarFuncionario(Db::TkClientDataSet& ds, const rtl::Variant& matriz, int linha, int colunaContrato) {
  return LocalizarLinha(ds, matriz, linha, "CodigoEmpresa;CodigoFuncContr", {0, colunaContrato});
}

rtl::Variant ColunaOrganogramaTexto(const std::string& codigo, int k) {
  return k <= 0 ? rtl::Variant(codigo) : rtl::Variant(Krolsfuncoes_u::PontoIdenta(codigo, k));
}

int ParametroInteiro(const std::string& texto, int padrao) { return rtl::StrToIntDef(rtl::Trim(texto), padrao); }

}  // namespace Sindicato
