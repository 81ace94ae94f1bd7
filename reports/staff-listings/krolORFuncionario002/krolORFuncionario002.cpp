/*
 * Lists employees in a sorted order with their salary and situation, and accumulates two
 * independent sets of totals: salary sums and head counts by company, and employee counts for each
 * grouping level. A matrix of sort keys is filled from the main query and sorted, then
 * LocalizarFuncionario moves the query itself from row to row in that order. After each move the
 * loop compares the new row with what it kept of the previous one: first the company totals print,
 * then the closing groups from the inside out, then the headings of the new groups. Situations
 * come from a separate query, cached by company for the length of the run.
 */
#include "krolORFuncionario002.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "LocalizarFuncionario.h"
#include "QuebraSalarioAlterado.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/Krwclass.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

const char* const kMoeda = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";

// A company's leaves in force at a date, read once for all its contracts;
// situation types 27 and 99 are no leave. A contract's situation is its
// latest leave's (by start, then sequence): the last of its rows here.
const char* const kSQLSituacao =
    "select A.CodigoFuncContr, A.CodigoSit from Afastamento A join Situacao S on S.CodigoSit = A.CodigoSit "
    "where A.CodigoEmpresa = :pCodigoEmpresa "
    "and A.DataAfast <= :pData and (A.DataTermino >= :pData or A.DataTermino is null) "
    "and S.TipoSit not in (27, 99) order by A.CodigoFuncContr, A.DataAfast, A.Seq";

int Inteiro(const std::string& texto, int padrao) { return rtl::StrToIntDef(rtl::Trim(texto), padrao); }

// Folds case and accents so that "Ávila" and "avila" compare equal. Codes pass through it too,
// which is what makes them compare as text.
std::string Dobrado(const std::string& s) { return rtl::AnsiUpperCase(Kutil::LimparAcentuacao(s)); }

}  // namespace

void TkrolORFuncionario002::ImprimirInterno() {
  auto& params = GetParams();
  Db::TkClientDataSet* ds = Rep()->GetQueries(0).GetDataQuery();
  ds->First();
  // With no rows there is nothing to total, and the matrix below would have an empty row range.
  if (ds->Eof()) return;

  const int quebra = std::clamp(Inteiro(params.GetValues("pQuebra"), 1), 1, 3);
  const int nivelOrg = std::max(Inteiro(params.GetValues("pNivelOrg"), 0), 0);
  const int quebraPagina = Inteiro(params.GetValues("pQuebraPagina"), 1);
  const int ordem = Inteiro(params.GetValues("poStep_1"), 0);
  int ultimo = quebra + 2;
  // The depth counts only when the units are grouped: pQuebra 3 with pNivelOrg 3 makes levels 3 to
  // 7, while pQuebra 2 stops at 4 whatever the depth.
  if (ultimo >= 5 && nivelOrg >= 1) ultimo += nivelOrg - 1;
  const int nivelPagina = std::min(quebraPagina + 2, ultimo);

  // Field positions are looked up once; the sort columns and the print loop then read by position
  // on every row.
  const int cEmpresa = ds->FieldByName("CodigoEmpresa").Index();
  const int cContrato = ds->FieldByName("CodigoFuncContr").Index();
  const int cEstab = ds->FieldByName("CodigoEstab").Index();
  const int cClassif = ds->FieldByName("ClassifOrgan").Index();
  const int cNome = ds->FieldByName("NomeFunc").Index();
  const int cCargo = ds->FieldByName("DescrCargo").Index();
  const int cTipoSal = ds->FieldByName("TipoSalario").Index();
  const int cValorSal = ds->FieldByName("ValorSal").Index();
  const int cTipoContr = ds->FieldByName("TipoContr").Index();
  const int total = ds->RecordCount();

  // The sort matrix: texts folded (codes order as text), the unit cut to the
  // chosen depth, the contract as it comes.
  std::vector<std::function<rtl::Variant()>> colunas;
  auto texto = [ds](int c) { return [ds, c]() { return rtl::Variant(Dobrado(ds->Fields(c).AsString())); }; };
  colunas.push_back(texto(cEmpresa));
  if (ultimo >= 4) colunas.push_back(texto(cEstab));
  // With a depth chosen, units that differ only below it tie here, so their employees are ordered
  // together by the next columns. With depth 0 the whole code counts.
  if (ultimo >= 5)
    colunas.push_back([ds, cClassif, nivelOrg]() {
      const std::string c = ds->Fields(cClassif).AsString();
      return rtl::Variant(nivelOrg != 0 ? Krolsfuncoes_u::PontoIdenta(c, nivelOrg) : Dobrado(c));
    });
  // poStep_1 2 orders by name and 3 by position, then name; any other value leaves the order
  // inside a group to the contract.
  if (ordem == 2) colunas.push_back(texto(cNome));
  if (ordem == 3) {
    colunas.push_back(texto(cCargo));
    colunas.push_back(texto(cNome));
  }
  // The contract keeps its field's own type instead of becoming text. It must stay the last
  // column, because its index serves both as the matrix's upper bound and as the contract column
  // for LocalizarFuncionario.
  colunas.push_back([ds, cContrato]() { return ds->Fields(cContrato).AsVariant(); });
  const int colContrato = static_cast<int>(colunas.size()) - 1;
  rtl::Variant matriz = rtl::Variant::CreateArray({{1, total}, {0, colContrato}});
  int r = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    ++r;
    for (int c = 0; c <= colContrato; ++c) matriz(r, c) = colunas[static_cast<size_t>(c)]();
  }
  Kutilvariants::QSort(matriz, colContrato, 1, total, Kutilvariants::QSFuncCEAllCols);

  PayrollListings::TQuebraSalarioAlterado q;
  std::map<int, std::string> titulos = q.Preparar(ds, nivelOrg, ultimo);
  std::map<int, int> contagens;
  auto recuo = [](int n) { return std::string(static_cast<size_t>((n - 3) * 3), ' '); };
  // Headers take the title without its "Total d?" words: the first one from
  // its 10th character, the ones after a break from its 9th (one blank more).
  auto cabecalho = [&](int n, size_t inicio) {
    params.SetValues("R0", recuo(n) + titulos[n].substr(inicio) + q.Chave(n) + " - " + q.Descricao(n));
    params.SetValues("R1", "");
    RepPrintSection(18);
  };

  const rtl::TDateTime data = rtl::StrToDateTime(params.GetValues("pDataEmissao"));
  std::map<int, std::map<int, std::string>> situacoes;
  // try_emplace reports whether the company is new, so its leaves are read on the first request
  // only. A company without leaves keeps an empty map and is not read again.
  auto situacaoEmVigor = [&](int empresa, int contrato) {
    auto [empresaLida, nova] = situacoes.try_emplace(empresa);
    if (nova) {
      auto afastamentos = Kutildb::ExecutarSQL(
          kSQLSituacao, Kutildb::TValoresNomeados{{"pCodigoEmpresa", empresa}, {"pData", rtl::Variant(data)}});
      for (afastamentos->First(); !afastamentos->Eof(); afastamentos->Next())
        empresaLida->second[afastamentos->Fields(0).AsInteger()] = afastamentos->Fields(1).AsString();
    }
    const auto achada = empresaLida->second.find(contrato);
    // A contract with no leave in force gets situation "1".
    return achada == empresaLida->second.end() ? std::string("1") : achada->second;
  };

  int linha = 1;
  bool achou = Funcionarios::LocalizarFuncionario(*ds, matriz, linha, colContrato);
  for (int n = 3; n <= ultimo; ++n) {
    q.AbrirNivel(n);
    contagens[n] = 0;
    if (n != 3) cabecalho(n, 9);
  }

  static const char* const kVariaveisTipo[] = {"pMensal", "pComissao", "pAula",
                                               "pDiario", "pHora",     "pTarefa"};
  // Sized 7 so that salary types 1 to 6 index it directly. A type outside that range, such as 9,
  // adds to totalSal alone.
  double somas[7] = {0, 0, 0, 0, 0, 0, 0};
  double totalSal = 0;
  int ativos = 0, diretores = 0;
  while (achou) {
    params.SetValues("R1", "");
    for (int n = 3; n <= ultimo; ++n) ++contagens[n];
    const int tipoSal = ds->Fields(cTipoSal).AsInteger();
    const double valor = ds->Fields(cValorSal).AsFloat();
    if (tipoSal >= 1 && tipoSal <= 6) somas[tipoSal] += valor;
    totalSal += valor;
    params.SetValues("pSituacao",
                     situacaoEmVigor(ds->Fields(cEmpresa).AsInteger(), ds->Fields(cContrato).AsInteger()));
    // The kind arrives as text, so "04" becomes 4. Blank or non-numeric text becomes 0 and counts
    // as active.
    const int tipoContr = Inteiro(ds->Fields(cTipoContr).AsString(), 0);
    if (tipoContr == 4 || tipoContr == 8)
      ++diretores;
    else
      ++ativos;
    RepPrintSection(8);

    // Saved before the query moves on, so the next row's company can be compared with this one's.
    const std::string empresa = ds->Fields(cEmpresa).AsString();
    ++linha;
    achou = linha <= total && Funcionarios::LocalizarFuncionario(*ds, matriz, linha, colContrato);
    // A cancel ends the listing where it stands: no pending total.
    if (RepShowProgress(linha, total)) return;

    // Company totals come before the group totals, so they stand above the closing lines of the
    // company's last establishment or unit.
    if (!achou || ds->Fields(cEmpresa).AsString() != empresa) {
      RepPrintSection(9);
      // A type with no sum prints no line. Type 5 uses the variable at index 4, pHora, and section
      // 14.
      for (int t = 1; t <= 6; ++t) {
        if (somas[t] <= 0) continue;
        params.SetValues(kVariaveisTipo[t - 1], Krolsfuncoes_u::kFormatStr(kMoeda, rtl::Variant(somas[t])));
        RepPrintSection(9 + t);
        somas[t] = 0;
      }
      somas[0] = 0;
      params.SetValues("pTAtivos", std::to_string(ativos));
      params.SetValues("pTDiretor", std::to_string(diretores));
      RepPrintSection(16);
      params.SetValues("pTotalSal", Krolsfuncoes_u::kFormatStr(kMoeda, rtl::Variant(totalSal)));
      params.SetValues("pTDirFunc", std::to_string(ativos + diretores));
      RepPrintSection(17);
      // The company's figures start again from zero; the counts by level are cleared separately as
      // each group closes.
      totalSal = 0;
      ativos = diretores = 0;
    }

    int fechado = 0;
    for (int n = ultimo; n >= 3; --n) {
      if (achou && !q.HouveQuebra(n)) break;
      // The total prints with the keys of the group that ended; AbrirNivel below replaces them
      // with those of the row already reached.
      params.SetValues("R0", recuo(n) + titulos[n] + q.Chave(n) + " - " + q.Descricao(n));
      params.SetValues("R1", std::to_string(contagens[n]));
      RepPrintSection(18);
      RepPrintSection(19);
      contagens[n] = 0;
      if (achou) q.AbrirNivel(n);
      fechado = n;
    }
    if (achou && fechado > 0) {
      // The page end is set before the headings, so these open the new page, numbered from 1
      // again.
      if (fechado <= nivelPagina) {
        Rep()->SetCSLIsPageEnd(true);
        Rep()->SetPageNo(0);
      }
      for (int n = fechado; n <= ultimo; ++n)
        if (n != 3) cabecalho(n, 8);
    }
  }
}
