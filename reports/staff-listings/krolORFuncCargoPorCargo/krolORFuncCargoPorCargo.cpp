/*
 * Prints employees in nested groups with salary lines and group totals. ImprimirInterno builds the
 * list of group levels from the parameters, copies the sort keys of every row into a matrix, sorts
 * it and then walks it, moving the dataset to the record of each matrix row. TQuebras keeps the
 * key, description and sums of each open group and tells when the current row leaves one. The
 * levels and the sort columns must follow the same order, or a group would open more than once.
 * DoParamChange and FuncaoEmUso decide whether function is one of the levels.
 */
#include "krolORFuncCargoPorCargo.h"

#include <functional>
#include <vector>

#include "LocalizarFuncionarioTipoAula.h"
#include "QuebraOrganograma.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

const char* const kMoeda = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";

// One group level: its key and description fields, its total title, the open
// group and its running sums.
struct TNivel {
  int CampoChave = -1;
  int CampoDescricao = -1;
  std::string Titulo;
  int Profundidade = -1;  // org-chart level: units cut to this depth (0 whole); -1 not an org level
  std::string Chave, Descricao;
  int Linhas = 0;
  double Hora = 0, Mes = 0;
  int Contratos = 0;  // distinct contracts of the closed positions inside the group
};

int Inteiro(const std::string& texto, int padrao) { return rtl::StrToIntDef(rtl::Trim(texto), padrao); }

// The walk's state: the levels (from 3), the org-chart lookup and the
// positioned dataset.
class TQuebras {
 public:
  Db::TkClientDataSet* DataSet = nullptr;
  int CampoClassif = -1;
  // Three unused entries come first so that the company level has index 3. Loops over the levels
  // start at 3, and Recuo and the page-break level count from there too.
  std::vector<TNivel> Niveis = std::vector<TNivel>(3);
  Ferias::TQuebraOrganograma Organograma;
  std::string DescricaoQuebra;

  TNivel& operator[](int n) { return Niveis[static_cast<size_t>(n)]; }
  int Ultimo() const { return static_cast<int>(Niveis.size()) - 1; }
  // The returned reference is good only until the next call, since adding to the vector may move
  // its elements; callers use it at once to set Profundidade.
  TNivel& Adicionar(int chave, int descricao, std::string titulo) {
    TNivel n;
    n.CampoChave = chave;
    n.CampoDescricao = descricao;
    n.Titulo = std::move(titulo);
    Niveis.push_back(std::move(n));
    return Niveis.back();
  }

  // The key of level n for the current row; an org-chart level looks its
  // description up only when descricao is empty.
  std::string PegarChaveQuebra(int n, std::string& descricao) {
    TNivel& nv = (*this)[n];
    if (nv.Profundidade >= 0) {
      const std::string classif = DataSet->Fields(CampoClassif).AsString();
      std::string chave = nv.Profundidade > 0 ? Krolsfuncoes_u::PontoIdenta(classif, nv.Profundidade) : classif;
      Organograma.PegarDescricaoOrganograma(chave, descricao);
      return chave;
    }
    descricao = DataSet->Fields(nv.CampoDescricao).AsString();
    return DataSet->Fields(nv.CampoChave).AsString();
  }
  // Whether the current row leaves the open group of level n or of a level
  // outside it; runs no lookup.
  bool HouveQuebra(int n) {
    // The outer levels are checked too because an inner key may repeat across them: if position 10
    // ends one company and begins the next, its key is unchanged but its group must still close.
    for (int m = n; m >= 3; --m) {
      // Any text that is not empty keeps the org-chart lookup from running. It is set again for
      // each level because a level that is not org-chart overwrites it with its own description,
      // which may be empty.
      DescricaoQuebra = "8";
      if (rtl::CompareText((*this)[m].Chave, PegarChaveQuebra(m, DescricaoQuebra)) != 0) return true;
    }
    return false;
  }
  void AbrirNivel(int n) {
    // An empty description asks for the org-chart lookup, which is wanted here because the text is
    // printed in the group heading and total.
    DescricaoQuebra.clear();
    (*this)[n].Chave = PegarChaveQuebra(n, DescricaoQuebra);
    (*this)[n].Descricao = DescricaoQuebra;
  }
};

// Three spaces per level below the company: none for level 3, six for level 5.
std::string Recuo(int n) { return std::string(static_cast<size_t>((n - 3) * 3), ' '); }

}  // namespace

// With a load of 13200 minutes, or 220 hours, type 1 and value 2200 give 2200 a month and 10 an
// hour; type 4 and value 100 give 3000 a month and about 13.64 an hour; type 5 and value 10 give
// 2200 and 10. Any other type shows the value unchanged in both places.
TkrolORFuncCargoPorCargo::TSalarios TkrolORFuncCargoPorCargo::Salarios(int tipoSalario, double valor,
                                                                       double cargaMinutos) {
  const double horas = cargaMinutos / 60.0;
  // Without a monthly load there is no hourly figure to divide into: 0.
  auto porHora = [horas](double mensal) { return horas > 0 ? mensal / horas : 0.0; };
  switch (tipoSalario) {
    case 1:
      return {valor, porHora(valor)};
    case 4:
      return {valor * 30, porHora(valor * 30)};
    case 5:
      return {valor * horas, valor};
    default:
      return {valor, valor};
  }
}

bool TkrolORFuncCargoPorCargo::FuncaoEmUso() {
  auto& params = GetParams();
  const auto* item = params.ParamUnCheck("pHabilitarFuncao");
  if (item == nullptr) return false;
  const auto* controle = params.EdFindFieldControl("pHabilitarFuncao");
  // Only a control that exists and is hidden turns the function off; when there is no control, the
  // parameter value alone decides.
  if (controle != nullptr && !controle->Visible) return false;
  return rtl::Trim(item->GetAsString()) == "1";
}

void TkrolORFuncCargoPorCargo::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  auto& params = GetParams();
  if (AParam == nullptr || !rtl::SameText(AParam->NomeParam(), "pHabilitarFuncao")) return;
  auto* item = params.ParamUnCheck("pHabilitarFuncao");
  if (item == nullptr) return;
  bool usaFuncao = false;
  const rtl::Variant empresa = Kdmdbxdatamodel_u::kDMDBXDataModel().GetVariavel("gCodigoEmpresaAtiva");
  const std::string texto = empresa.IsClear() ? std::string() : rtl::Trim(empresa.AsString());
  int codigo = 0;
  // The company is bound, never pasted: a setting that is not a whole number
  // is no company.
  if (!texto.empty() && rtl::TryStrToInt(texto, codigo)) {
    const rtl::Variant v = Kutildb::kDMSQLDataSet().PegarValorCampo(
        "CFGEMPRESAROL", "UTILFUNCAO", "CODIGOEMPRESA = :CODIGOEMPRESA",
        Kutildb::TValoresNomeados{{"CODIGOEMPRESA", rtl::Variant(codigo)}});
    usaFuncao = !v.IsClear() && v.AsInteger() != 0;
  }
  // When the company does not use functions, the value is forced to "0" in both the parameter and
  // its panel field, so an earlier "1" cannot keep the grouping on. Otherwise the user's choice is
  // left alone and the field is just enabled.
  if (!usaFuncao) {
    item->SetAsString("0");
    if (auto* controle = params.EdFindFieldControl("pHabilitarFuncao")) controle->SetAsString("0");
  }
  params.EdEnabledField("pHabilitarFuncao", usaFuncao);
}

void TkrolORFuncCargoPorCargo::ImprimirInterno() {
  auto& params = GetParams();
  Db::TkClientDataSet* ds = Rep()->GetQueries(0).GetDataQuery();
  ds->First();
  if (ds->Eof()) return;

  int quebra = Inteiro(params.GetValues("pQuebra"), 1);
  if (quebra < 1) quebra = 1;
  if (quebra > 3) quebra = 3;
  int nivelOrg = Inteiro(params.GetValues("pNivelOrg"), 0);
  if (nivelOrg < 0) nivelOrg = 0;
  const int quebraPagina = Inteiro(params.GetValues("pQuebraPagina"), 1);
  const int ordem = Inteiro(params.GetValues("poStep_1"), 0);
  const bool comFuncao = FuncaoEmUso();

  const int cEmpresa = ds->FieldByName("CodigoEmpresa").Index();
  const int cEstab = ds->FieldByName("CodigoEstab").Index();
  const int cClassif = ds->FieldByName("ClassifOrgan").Index();
  const int cContrato = ds->FieldByName("CodigoFuncContr").Index();
  const int cNome = ds->FieldByName("NomeFunc").Index();
  const int cNomeEmpresa = ds->FieldByName("NomeEmpresa").Index();
  const int cNomeEstab = ds->FieldByName("NomeEstab").Index();
  const int cDescrOrgan = ds->FieldByName("DescrOrgan").Index();
  const int cDataAdm = ds->FieldByName("DataAdm").Index();
  const int cTipoSalario = ds->FieldByName("TipoSalario").Index();
  const int cValorSal = ds->FieldByName("ValorSal").Index();
  const int cCarga = ds->FieldByName("CargaHorMensal").Index();
  const int cCargo = ds->FieldByName("CodigoCargo").Index();
  const int cDescrCargo = ds->FieldByName("DescrCargo").Index();
  (void)ds->FieldByName("Cbo");
  const int cTipoAula = ds->FieldByName("CodigoProfTipoAula").Index();
  const int cDescrTipoAula = ds->FieldByName("DescrProfTipoAula").Index();
  // The function columns are looked up only when that grouping is on. The -1 is never used as an
  // index, because the level and the sort column are added under the same condition.
  const int cFuncao = comFuncao ? ds->FieldByName("CodigoFuncao").Index() : -1;
  const int cDescrFuncao = comFuncao ? ds->FieldByName("DescrFuncao").Index() : -1;
  const int total = ds->RecordCount();
  const rtl::TDateTime dataEmissao = rtl::StrToDateTime(params.GetValues("pDataEmissao"));

  TQuebras q;
  q.DataSet = ds;
  q.CampoClassif = cClassif;
  q.Organograma.Preparar(ds);
  // Levels are added from the outside in. With pQuebra 3, pNivelOrg 2 and function in use, company
  // is 3, establishment 4, org-chart units 5 and 6, function 7 and position 8, so ultimoOrg is 6
  // and ultimo is 8.
  q.Adicionar(cEmpresa, cNomeEmpresa, "Total da Empresa: ");
  if (quebra >= 2) q.Adicionar(cEstab, cNomeEstab, "Total da Filial: ");
  if (quebra >= 3) {
    if (nivelOrg == 0) {
      q.Adicionar(cClassif, cDescrOrgan, "Total do Organograma: ").Profundidade = 0;
    } else {
      for (int k = 1; k <= nivelOrg; ++k)
        q.Adicionar(cClassif, cDescrOrgan, "Total do Organograma[" + std::to_string(k) + "]: ").Profundidade = k;
    }
  }
  const int ultimoOrg = q.Ultimo();
  if (comFuncao) q.Adicionar(cFuncao, cDescrFuncao, "Total da Função: ");
  q.Adicionar(cCargo, cDescrCargo, "Total do Cargo: ");
  const int ultimo = q.Ultimo();
  // A pQuebraPagina of 1 breaks the page per company and 2 per establishment; 0 gives level 2,
  // which no group has, so no break is forced. The cap at ultimoOrg means that a change of
  // function or position alone never starts a page.
  int nivelPagina = quebraPagina + 2;
  if (nivelPagina > ultimoOrg) nivelPagina = ultimoOrg;

  // The sort matrix: group keys, the name when asked, contract, class type.
  std::vector<std::function<rtl::Variant()>> colunas;
  auto campo = [ds](int c) { return [ds, c]() { return ds->Fields(c).AsVariant(); }; };
  // These columns repeat the group levels in the same order, so rows of one group end up next to
  // each other.
  colunas.push_back(campo(cEmpresa));
  if (quebra >= 2) colunas.push_back(campo(cEstab));
  if (quebra >= 3)
    colunas.push_back([ds, cClassif, nivelOrg]() {
      // The code is cut to the deepest level asked for. Sorting by the whole code would separate
      // people of the same printed unit before their function and position are compared.
      const std::string c = ds->Fields(cClassif).AsString();
      return rtl::Variant(nivelOrg > 0 ? Krolsfuncoes_u::PontoIdenta(c, nivelOrg) : c);
    });
  if (comFuncao) colunas.push_back(campo(cFuncao));
  colunas.push_back(campo(cCargo));
  // Names are compared in upper case and without accents, so spelling differences of that kind do
  // not scatter them.
  if (ordem == 2)
    colunas.push_back(
        [ds, cNome]() { return rtl::Variant(rtl::AnsiUpperCase(Kutil::LimparAcentuacao(ds->Fields(cNome).AsString()))); });
  colunas.push_back(campo(cContrato));
  const int colContrato = static_cast<int>(colunas.size()) - 1;
  colunas.push_back(campo(cTipoAula));
  const int colTipoAula = static_cast<int>(colunas.size()) - 1;

  // Rows count from 1 and columns from 0, which is why linha starts at 1 and the column indexes
  // come straight from the colunas vector.
  rtl::Variant matriz = rtl::Variant::CreateArray({{1, total < 1 ? 1 : total}, {0, colTipoAula}});
  int r = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    ++r;
    for (int c = 0; c <= colTipoAula; ++c) matriz(r, c) = colunas[static_cast<size_t>(c)]();
  }
  Kutilvariants::QSort(matriz, colTipoAula, 1, r, Kutilvariants::QSFuncCEAllCols);

  int linha = 1;
  // Sorting changes the matrix and not the dataset, so every step has to find the record again
  // through the contract and class type columns of the matrix row.
  bool segue = FichaRegistro::LocalizarFuncionarioTipoAula(*ds, matriz, linha, colContrato, colTipoAula);
  if (!segue) return;

  for (int n = 3; n <= ultimo; ++n) {
    q.AbrirNivel(n);
    if (n != 3) {
      // Cutting 9 characters removes "Total da " or "Total do ", so the total title "Total da
      // Filial: " also serves as the heading "Filial: ". A new title must begin with a prefix of
      // the same length.
      params.SetValues("pCabecalho", q[n].Titulo.substr(9) + q[n].Chave + " - " + q[n].Descricao);
      RepPrintSection(9);
    }
  }
  RepPrintSection(11);

  std::set<int> contratos;  // distinct contracts of the open position group
  while (segue) {
    const TSalarios s =
        Salarios(ds->Fields(cTipoSalario).AsInteger(), ds->Fields(cValorSal).AsFloat(), ds->Fields(cCarga).AsFloat());
    params.SetValues("pSalHora", Krolsfuncoes_u::kFormatStr(kMoeda, rtl::Variant(s.Hora)));
    params.SetValues("pSalMes", Krolsfuncoes_u::kFormatStr(kMoeda, rtl::Variant(s.Mes)));
    params.SetValues("pTempo", std::to_string(Kutil::TimeStampDiff(Kutil::tsiMonth, ds->Fields(cDataAdm).AsDateTime(),
                                                                  dataEmissao)));
    const std::string tipoAula = rtl::Trim(ds->Fields(cTipoAula).AsString());
    params.SetValues("pTipoAula", tipoAula.empty() ? std::string()
                                                   : Kutil::PreencherEsquerda(tipoAula, 2) + " - " +
                                                         ds->Fields(cDescrTipoAula).AsString());
    RepPrintSection(8);
    // The totals add the amounts as printed (to the cent), so a total is the
    // sum of the lines above it.
    const double hora = Kutil::RoundValor(s.Hora), mes = Kutil::RoundValor(s.Mes);
    // Every open level receives the amounts directly, so a total does not depend on the inner
    // groups having closed first, and each level clears only its own sums.
    for (int n = 3; n <= ultimo; ++n) {
      q[n].Linhas += 1;
      q[n].Hora += hora;
      q[n].Mes += mes;
    }
    // A contract with two class types prints two lines but counts once. The number alone is enough
    // as a key because a position group never spans two companies.
    contratos.insert(ds->Fields(cContrato).AsInteger());

    ++linha;
    // The dataset moves to the next row before any group is closed, so the totals below must use
    // the key and description stored in the level, not the current fields. After the last row
    // segue is false, which closes every level.
    segue = linha <= total && FichaRegistro::LocalizarFuncionarioTipoAula(*ds, matriz, linha, colContrato, colTipoAula);
    // A true result ends the report at once, leaving the open groups without their totals.
    if (RepShowProgress(linha, total)) return;

    // Zero means that no group closed, as real levels start at 3; after the loop it holds the
    // outermost level that did.
    int fechado = 0;
    // Groups close from the inside out. HouveQuebra also covers the levels outside n, so once it
    // is false none of those can have changed and the loop may stop.
    for (int n = ultimo; n >= 3; --n) {
      if (segue && !q.HouveQuebra(n)) break;
      TNivel& nv = q[n];
      RepPrintSection(11);
      params.SetValues("pCabecalho", Recuo(n) + nv.Titulo + nv.Chave + " - " + nv.Descricao);
      RepPrintSection(13);
      if (n == ultimo) {
        const int qtd = static_cast<int>(contratos.size());
        params.SetValues("pQtd", std::to_string(qtd));
        // The position closes first, so its count reaches the outer levels before any of them
        // prints in the same pass. Two positions with 2 and 3 contracts give their company 5.
        for (int m = 3; m < ultimo; ++m) q[m].Contratos += qtd;
      } else {
        params.SetValues("pQtd", std::to_string(nv.Contratos));
        nv.Contratos = 0;
      }
      params.SetValues("pTotalHora", Recuo(n) + Krolsfuncoes_u::kFormatStr(kMoeda, rtl::Variant(nv.Hora)));
      params.SetValues("pTotalMes", Recuo(n) + Krolsfuncoes_u::kFormatStr(kMoeda, rtl::Variant(nv.Mes)));
      nv.Linhas = 0;
      nv.Hora = nv.Mes = 0;
      RepPrintSection(10);
      RepPrintSection(12);
      // Opening overwrites the stored key and description, so it has to follow the printed total.
      // It does not disturb the next test, which looks only at levels further out.
      if (segue) q.AbrirNivel(n);
      fechado = n;
    }
    if (segue && fechado > 0) {
      // Levels further out have smaller numbers, so with nivelPagina 4 a change of establishment
      // or company ends the page, while a change of unit, function or position does not.
      if (fechado <= nivelPagina) Rep()->SetCSLIsPageEnd(true);
      // Closing an outer group also closed everything inside it, so headings are printed again
      // from that level down to the position.
      for (int n = fechado; n <= ultimo; ++n) {
        // A new company restarts the page numbering, and the counter is reset before its first
        // heading is printed.
        if (n == 3) Rep()->SetPageNo(0);
        params.SetValues("pCabecalho", Recuo(n) + q[n].Titulo.substr(8) + q[n].Chave + " - " + q[n].Descricao);
        RepPrintSection(9);
        // The position level is always among those reopened, so the set is emptied at least once
        // and the next position starts its count from nothing.
        contratos.clear();
      }
    }
  }
}
