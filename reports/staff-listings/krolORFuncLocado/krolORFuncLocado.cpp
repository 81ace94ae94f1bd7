#include "krolORFuncLocado.h"

#include <exception>
#include <functional>
#include <set>
#include <vector>

#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/Krwclass.h"
#include "report/ListarFalha.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

const std::string kVinteZeros(20, '0');

int Inteiro(const std::string& texto, int padrao) { return rtl::StrToIntDef(rtl::Trim(texto), padrao); }

// A whole number zero-filled on the left to a width.
std::string Zeros(const std::string& numero, size_t largura) {
  const std::string n = rtl::Trim(numero);
  return n.size() >= largura ? n : std::string(largura - n.size(), '0') + n;
}

}  // namespace

void TkrolORFuncLocado::ImprimirInterno() {
  std::string passo;
  try {
    Executar(passo);
  } catch (const std::exception&) {
    Krwbasedll::ListarFalha(*Rep(), passo + ": ");
  }
}

void TkrolORFuncLocado::Executar(std::string& passo) {
  passo = "1";
  auto& params = GetParams();
  Db::TkClientDataSet* ds = Rep()->GetQueries(0).GetDataQuery();
  ds->First();
  if (ds->Eof()) return;

  const int nivelPagina = Inteiro(params.GetValues("pQuebraPagina"), 1) + 2;
  const int ordem = Inteiro(params.GetValues("poStep_1"), 0);

  const int cNomeEstab = ds->FieldByName("NomeEstab").Index();
  const int cEmpresa = ds->FieldByName("CodigoEmpresa").Index();
  const int cEstab = ds->FieldByName("CodigoEstab").Index();
  const int cContrato = ds->FieldByName("CodigoFuncContr").Index();
  const int cNome = ds->FieldByName("NomeFunc").Index();
  (void)ds->FieldByName("ClassifOrgan");
  const int cOutEmp = ds->FieldByName("CodigoOutEmp").Index();
  const int cNomeOutEmp = ds->FieldByName("NomeOutEmp").Index();
  const int cCentro = ds->FieldByName("CodigoCentroCusto").Index();
  const int cDescrCentro = ds->FieldByName("DescrCentroCusto").Index();
  const int cPeriodo = ds->FieldByName("CodigoPerCalculo").Index();
  const int total = ds->RecordCount();

  // Sort cells: large integers as 20 zero-filled digits (so they order as
  // numbers among texts), the name folded, the rest as they come.
  std::vector<std::function<rtl::Variant()>> colunas;
  // A code below 0 has no place in that order (and names no cost centre):
  // the row is named and the run stops.
  auto campo = [ds, cEmpresa, cContrato](int c) {
    return [ds, c, cEmpresa, cContrato]() {
      Db::TField& f = ds->Fields(c);
      if (f.DataType() == Db::ftLargeint) {
        if (!f.IsNull() && f.AsLargeInt() < 0)
          throw rtl::Exception("Empresa " + ds->Fields(cEmpresa).AsString() + ", contrato " +
                               ds->Fields(cContrato).AsString() + ": " + f.FieldName() + " " + f.AsString() +
                               " não é um código válido.");
        return rtl::Variant(f.IsNull() ? kVinteZeros : Zeros(f.AsString(), 20));
      }
      return f.AsVariant();
    };
  };
  for (int c : {cEmpresa, cPeriodo, cEstab, cCentro, cOutEmp}) colunas.push_back(campo(c));
  if (ordem == 2)
    colunas.push_back([ds, cNome]() {
      return rtl::Variant(rtl::AnsiUpperCase(Kutil::LimparAcentuacao(ds->Fields(cNome).AsString())));
    });
  colunas.push_back(campo(cContrato));
  const int colContrato = static_cast<int>(colunas.size()) - 1;
  passo = "2";

  // Each sorted row keeps the position of its query row (a column the sort
  // does not compare): an employee with a unit of an other company alone and
  // one of that company with a cost centre has two rows alike in every code
  // but the centre, and a search by the codes present would find the same
  // one twice.
  const int colLinha = colContrato + 1;
  rtl::Variant matriz = rtl::Variant::CreateArray({{1, total}, {0, colLinha}});
  int r = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    ++r;
    for (int c = 0; c <= colContrato; ++c) matriz(r, c) = colunas[static_cast<size_t>(c)]();
    matriz(r, colLinha) = ds->RecNo();
  }
  Kutilvariants::QSort(matriz, colContrato, 1, total, Kutilvariants::QSFuncCEAllCols);

  int linha = 1;
  auto localizarFuncionario = [&]() {
    ds->SetRecNo(matriz(linha, colLinha).AsInteger());
    return true;
  };

  // The company's name is asked for at every row's break test: each company's
  // read once.
  Krolsfuncoes_u::TNomesEmpresa nomesEmpresa;
  auto pegarChaveQuebra = [&](int nivel) -> std::string {
    switch (nivel) {
      case 3:
        return nomesEmpresa.Nome(ds->Fields(cEmpresa).AsInteger());
      case 4:
        return Zeros(ds->Fields(cEstab).AsString(), 4) + " " + ds->Fields(cNomeEstab).AsString();
      default: {
        const bool temOutEmp = !ds->Fields(cOutEmp).IsNull();
        const bool temCentro = !ds->Fields(cCentro).IsNull();
        const std::string outEmp =
            Zeros(ds->Fields(cOutEmp).AsString(), 4) + " " + ds->Fields(cNomeOutEmp).AsString();
        const std::string centro =
            Zeros(ds->Fields(cCentro).AsString(), 10) + " " + ds->Fields(cDescrCentro).AsString();
        if (temOutEmp && temCentro) return outEmp + std::string(6, ' ') + centro;
        if (temOutEmp) return outEmp;
        if (temCentro) return centro;
        return "Sem Rateio";
      }
    }
  };
  std::string chaves[6];
  int contagens[6] = {0, 0, 0, 0, 0, 0};
  // An employee split over several apportionment groups is one employee of
  // its branch and company: those levels count contracts, the group level
  // its rows.
  std::set<int> contados[6];
  auto houveQuebra = [&](int nivel) {
    for (int n = nivel; n >= 3; --n)
      if (rtl::CompareText(chaves[n], pegarChaveQuebra(n)) != 0) return true;
    return false;
  };
  const char* const titulos[6] = {"", "", "", "Total da Empresa: ", "Total da Filial: ", "Total do Rateio: "};
  auto recuo = [](int n) { return std::string(static_cast<size_t>((n - 3) * 3), ' '); };
  auto abertura = [&](int n) {
    params.SetValues("R0", recuo(n) + std::string(titulos[n]).substr(9) + chaves[n]);
    RepPrintSection(9);
  };

  bool segue = localizarFuncionario();
  for (int n = 3; n <= 5; ++n) {
    chaves[n] = pegarChaveQuebra(n);
    contagens[n] = 0;
    if (n != 3) abertura(n);
  }
  while (segue) {
    RepPrintSection(8);
    const int contrato = ds->Fields(cContrato).AsInteger();
    for (int n = 3; n <= 5; ++n)
      if (n == 5 || contados[n].insert(contrato).second) ++contagens[n];
    ++linha;
    segue = linha <= total && localizarFuncionario();
    if (RepShowProgress(linha, total)) return;

    int fechado = 0;
    for (int n = 5; n >= 3; --n) {
      if (segue && !houveQuebra(n)) continue;
      params.SetValues("R0", recuo(n) + titulos[n] + chaves[n] +
                                 " - Total de Funcionários: " + std::to_string(contagens[n]));
      contagens[n] = 0;
      contados[n].clear();
      RepPrintSection(9);
      if (segue) {
        chaves[n] = pegarChaveQuebra(n);
        // Only the outermost closing level ends the page; only the company
        // restarts the numbering.
        if (n <= nivelPagina && (n == 3 || !houveQuebra(n - 1))) Rep()->SetCSLIsPageEnd(true);
        if (n == 3) Rep()->SetPageNo(0);
      }
      fechado = n;
    }
    passo = "4";
    if (segue && fechado > 0) {
      RepPrintSection(10);
      for (int n = fechado; n <= 5; ++n)
        if (n != 3) abertura(n);
    }
    passo = "5";
  }
}
