#include "krolORINSSFuncCompet.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "QuebraEncargos.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/ListarFalha.h"
#include "rtl/DateUtils.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

namespace {

constexpr const char* kFormatoValor = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
constexpr int kValores = 14;
// The amounts in the order of their variables ("y1".."y14", "Y1".."Y14").
constexpr std::array<const char*, kValores> kCampos{
    "SalINSSfixo", "SalINSSContrib", "SalINSSAdic", "SalINSSComis",   "SalINSSHoraExtra",
    "SalINSS1TercFerias", "Remuneracao", "BaseINSSFunc", "ValorINSS", "BaseINSS13Func",
    "ValorINSS13", "SalFamilia", "Deducao", "AcresSat"};

std::string Recuo(int nivel) { return std::string(static_cast<size_t>(3 * (nivel - 3)), ' '); }

}  // namespace

void TkrolORINSSFuncCompet::ImprimirInterno() {
  try {
    Executar();
  } catch (const rtl::Exception&) {
    Krwbasedll::ListarFalha(*Rep(), "");
  }
}

void TkrolORINSSFuncCompet::Executar() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  if (ds.Eof()) return;

  auto parametro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(RepParam(nome)), padrao);
  };
  int n = parametro("pQuebra", 1) + 2;
  const int nivelOrg = parametro("pNivelOrg", 0);
  const int p = std::min(parametro("pQuebraPagina", 1) + 2, n);
  if (n >= 5 && nivelOrg >= 1) n += nivelOrg - 1;

  Ferias::TQuebraOrganograma quebras;
  const auto titulos = Encargos::PrepararQuebras(quebras, &ds, n, nivelOrg);
  const int ixContrato = ds.FieldByName("CodigoFuncContr").Index();
  const int ixNome = ds.FieldByName("NomeFunc").Index();
  const int ixCompet = ds.FieldByName("Compet").Index();
  const int ixClassif = ds.FieldByName("ClassifOrgan").Index();
  const int ixPeriodo = ds.FieldByName("CodigoPerCalculo").Index();
  std::array<int, kValores> ixValores{};
  for (size_t k = 0; k < kCampos.size(); ++k) ixValores[k] = ds.FieldByName(kCampos[k]).Index();

  // The walk follows the sort: company, establishment and org chart as far
  // as the groups go, the name when asked for, contract, competence (and the
  // calculation, which makes each row's key unique for the Locate). The
  // statement itself is read unordered: this sort is the only one.
  std::vector<int> colunas{quebras.CampoEmpresa};
  if (n > 3) colunas.push_back(quebras.CampoEstab);
  if (n > 4) colunas.push_back(ixClassif);
  if (parametro("poStep_1", 0) == 1) colunas.push_back(ixNome);
  colunas.insert(colunas.end(), {ixContrato, ixCompet, ixPeriodo});
  const int c = static_cast<int>(colunas.size()) - 1;
  const int r = ds.RecordCount();
  Variant matriz = Ferias::MatrizDoDataSet(ds, colunas, ixClassif, nivelOrg);
  Kutilvariants::QSort(matriz, c, 1, r, Kutilvariants::QSFuncCEAllCols);
  int linha = 1;
  auto posicionar = [&] {
    return ds.Locate("CodigoEmpresa;CodigoFuncContr;Compet;CodigoPerCalculo",
                     rtl::VarArrayOf({matriz(linha, 0), matriz(linha, c - 2), matriz(linha, c - 1), matriz(linha, c)}));
  };
  bool andando = posicionar();

  std::map<int, std::array<double, kValores>> somas;
  for (int l = 3; l <= n; ++l) {
    somas[l] = {};
    quebras.AbrirNivel(l);
    if (l == 3) continue;
    const auto& [chave, descricao] = quebras.ChavesQuebra[l];
    RepParam("R1", Recuo(l) + titulos.at(l).substr(9) + chave + " - " + descricao);
    Rep()->RepPrintSection(10);
  }
  for (int k = 1; k <= kValores; ++k) RepParam("y" + std::to_string(k), "");

  std::array<double, kValores> linhaSomas{};
  while (andando) {
    std::array<double, kValores> valores{};
    for (size_t k = 0; k < valores.size(); ++k) valores[k] = ds.Fields(ixValores[k]).AsFloat();
    for (int l = 3; l <= n; ++l)
      for (size_t k = 0; k < valores.size(); ++k) somas[l][k] += valores[k];

    const int empresa = ds.Fields(quebras.CampoEmpresa).AsInteger();
    const int contrato = ds.Fields(ixContrato).AsInteger();
    const rtl::TDateTime compet = ds.Fields(ixCompet).AsDateTime();
    const std::string nome = ds.Fields(ixNome).AsString();
    ++linha;
    andando = linha <= r && posicionar();
    for (size_t k = 0; k < valores.size(); ++k) linhaSomas[k] += valores[k];
    const bool mesmaLinha = andando && ds.Fields(quebras.CampoEmpresa).AsInteger() == empresa &&
                            ds.Fields(ixContrato).AsInteger() == contrato &&
                            ds.Fields(ixCompet).AsDateTime() == compet;
    if (!mesmaLinha) {
      for (size_t k = 0; k < linhaSomas.size(); ++k)
        RepParam("y" + std::to_string(k + 1), rtl::FormatFloat("#,##0.00", linhaSomas[k]));
      linhaSomas = {};
      RepParam("pCompet", rtl::FormatDateTime("mm/yyyy", compet));
      // The dataset already stands on the next row: the line's employee
      // comes from the row just read.
      RepParam("pContrato", std::to_string(contrato));
      RepParam("pNome", nome);
      RepPrintSection(11);
    }
    // A cancel prints neither a pending line nor the open totals.
    if (Rep()->CSLShowProgress(linha, r)) return;

    int primeiro = n + 1;
    for (int l = n; l >= 3; --l) {
      if (andando && !quebras.HouveQuebra(l)) break;
      auto& s = somas[l];
      for (size_t k = 0; k < s.size(); ++k)
        // The money descriptor pads to 17 characters; the columns are 12
        // wide and right-aligned, so the figure goes without its padding.
        RepParam("Y" + std::to_string(k + 1), rtl::Trim(Krolsfuncoes_u::kFormatStr(kFormatoValor, Variant(s[k]))));
      s = {};
      const auto& [chave, descricao] = quebras.ChavesQuebra[l];
      RepParam("R0", Recuo(l) + titulos.at(l) + chave + " - " + descricao);
      Rep()->RepPrintSection(9);
      if (andando) quebras.AbrirNivel(l);
      primeiro = l;
    }
    if (andando && primeiro <= n) {
      if (primeiro <= p) Rep()->SetCSLIsPageEnd(true);
      for (int l = primeiro; l <= n; ++l) {
        if (l == 3) Rep()->SetPageNo(0);
        const auto& [chave, descricao] = quebras.ChavesQuebra[l];
        RepParam("R1", Recuo(l) + titulos.at(l).substr(8) + chave + " - " + descricao);
        Rep()->RepPrintSection(10);
      }
    }
  }
}
