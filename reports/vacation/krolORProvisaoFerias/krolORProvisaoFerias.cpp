/*
 * Prints the vacation provision listing with totals by company and, as asked, by establishment and
 * by org-chart level or accounting place. Executar copies the sort keys of the query's rows into a
 * matrix, sorts it, and then visits the rows in that order by locating each one in the dataset.
 * ProcessarLinha works out a row's columns and adds them to the totals of every level, and
 * FecharNivel prints and clears a level when its key changes. FQuebra holds the keys of the open
 * groups, which the headers and totals read, so a level must be opened before its header prints
 * and closed before it is opened again.
 */
#include "krolORProvisaoFerias.h"

#include <algorithm>
#include <cmath>

#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

namespace {

constexpr const char* kFormatoMoeda = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";

// Columns 6 to 29 of a row, from the main query (1 to 5 are the previous
// balance).
constexpr const char* kColunasPrincipal[] = {
    "Ajuste",      "Ajuste1Terc",      "AjusteInss",      "AjusteFgts",      "AjustePIS",
    "Mes",         "Mes1Terc",         "MesINSS",         "MesFGTS",         "MesPIS",
    "Saldo",       "Saldo1Terc",       "SaldoINSS",       "SaldoFGTS",       "SaldoPIS",
    "FeriasPagas", "FeriasPagas1Terc", "FeriasPagasInss", "FeriasPagasFgts", "FeriasPagasPis",
    "DiferPgto",   "DiferPgtoInss",    "DiferPgtoFgts",   "DiferPgtoPis"};
// The first column of each block (1..6) and one past the last.
constexpr int kInicioBloco[] = {0, 1, 6, 11, 16, 21, 26, 30};

// Finds the balance of the same period in the latest month strictly before pCompet, so the listed
// month is never its own previous balance. The first month of a period has no such row.
constexpr const char* kSQLSaldoAnterior =
    "select PF.CodigoEmpresa, PF.CodigoFuncContr, PF.Saldo, PF.SaldoINSS, PF.SaldoFGTS, PF.SaldoPIS, "
    "PF.Saldo1Terc, PF.DataInicial, PF.Compet from ProvisaoFerias PF where PF.CodigoEmpresa = "
    ":pCodigoEmpresa "
    "and PF.CodigoFuncContr = :pCodigoFuncContr and PF.DataInicial = :pDataInicial and PF.Compet = (select "
    "max(PrF.Compet) from ProvisaoFerias PrF where PrF.CodigoEmpresa = PF.CodigoEmpresa and "
    "PrF.CodigoFuncContr = "
    "PF.CodigoFuncContr and PrF.DataInicial = PF.DataInicial and PrF.Compet < :pCompet) order by 1, 2, 8";

// The Part's FUNCIONARIO keyed by company and contract is our FUNCCONTRATO.
constexpr const char* kSQLTransferidos =
    "select t.CodigoFuncContr,f.NomeFunc from TransfFuncSaida t join FuncContrato f on "
    "t.CodigoEmpresa=f.CodigoEmpresa and t.CodigoFuncContr=f.CodigoFuncContr where t.CodigoEmpresa = "
    ":pCodigoEmpresa  and t.DataTransf between :pDataIni and :pDataFin order by 2";

constexpr const char* kAvisoTransferidos =
    "Funcionários transferidos de filial/empresa, deve-se transferir os valores das provisões entre filiais "
    "manualmente na Contabilidade";

}  // namespace

// Runs after each printed section but acts only after section 1 in the detailed listing (type 1).
// The sections it prints are not section 1, so it does not set itself off again.
void TkrolORProvisaoFerias::DoAdd(Krwclass::TkrwReport*, int Section) {
  if (Section != 1 || FTipo != 1) return;
  RepPrintSection(13);
  RepPrintSection(11);
  RepPrintSection(12);
}

std::string TkrolORProvisaoFerias::Moeda(double v) const {
  return Krolsfuncoes_u::kFormatStr(kFormatoMoeda, Variant(v));
}

// Code "1" prints as "0001 - " and the name; a code that is not a number prints as "0000".
std::string TkrolORProvisaoFerias::NomeEmpresaCabecalho(const std::string& codigo,
                                                        const std::string& nome) const {
  return rtl::FormatFloat("0000", rtl::StrToIntDef(rtl::Trim(codigo), 0)) + " - " + nome;
}

void TkrolORProvisaoFerias::ImprimirInterno() {
  auto* ds = Rep()->GetQueries(0).GetDataQuery();
  ds->First();
  if (ds->Eof()) return;

  // The destructor runs however the run ends: normally, by cancel or by an exception. It must
  // empty the parameters and cursors together, because later code creates them only when it finds
  // them empty, and it removes the handler that holds this object.
  struct TLimpeza {
    TkrolORProvisaoFerias& self;
    ~TLimpeza() {
      self.FQuebra = Ferias::TQuebraOrganograma{};
      Kutildb::DestruirSQL(self.FCursorSaldo);
      Kutildb::DestruirSQL(self.FCursorTransf);
      self.FParamsSaldo.Clear();
      self.FParamsTransf.Clear();
      self.FMatriz = Variant();
      self.Rep()->OnAfterSection.Remover(&self);
    }
  };
  // A blank or non-numeric type raises here, before the section handler is set.
  FTipo = rtl::StrToInt(rtl::Trim(RepParam("pTipo")));
  Rep()->OnAfterSection.Set(this, [this](Krwclass::TkrwReport* s, int sec) { DoAdd(s, sec); });
  TLimpeza limpeza{*this};
  Executar(*ds);
}

void TkrolORProvisaoFerias::Executar(Db::TkClientDataSet& ds) {
  FDs = &ds;
  // Unlike pTipo, these options accept blank or non-numeric text and fall back to the default
  // given.
  auto inteiro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(RepParam(nome)), padrao);
  };
  // The value plus 2 is the deepest level: 1 stops at the company (level 3), 2 at the
  // establishment (4) and 3 at the org chart (5). 4 asks for the accounting place, which is turned
  // into level 5 below.
  const int pQuebra = inteiro("pQuebra", 1);
  const int nivelOrg = inteiro("pNivelOrg", 0);
  const int pStep1 = inteiro("pStep1", 0);
  const int pStep2 = inteiro("pStep2", 0);
  // Levels: the page-break level is capped by the depth asked for, before
  // the accounting place and the org-chart levels change the count.
  int n = pQuebra + 2;
  const int nivelPagina = std::min(inteiro("pQuebraPagina", 1) + 2, n);
  // Each org-chart level past the first adds one break level: with nivelOrg 3 there are 2 more, so
  // the org chart takes levels 5, 6 and 7.
  int extensao = (n == 5 && nivelOrg > 0) ? nivelOrg - 1 : 0;
  bool localContabil = false;
  if (n == 6) {
    n = 5;
    localContabil = true;
    extensao = 0;
  }
  // The sort columns are chosen by the count without the extra levels, since all org-chart levels
  // share the single ClassifOrgan column.
  const int nSemExtensao = n;
  n += extensao;
  FUltimoNivel = n;

  FQuebra.Preparar(&ds);
  FQuebra.UltimoNivel = n;
  FQuebra.NivelOrganograma = nivelOrg;
  FQuebra.QuebraLocalContabil = localContabil;
  const int ixEmpresa = FQuebra.CampoEmpresa;
  const int ixEstab = FQuebra.CampoEstab;
  const int ixClassif = ds.FieldByName("ClassifOrgan").Index();
  const int ixContrato = ds.FieldByName("CodigoFuncContr").Index();
  const int ixNomeFunc = ds.FieldByName("NomeFunc").Index();
  const int ixLocalCtb = ds.FieldByName("CodigoLocalCtb").Index();
  const int ixDataInicial = ds.FieldByName("DataInicial").Index();
  const int ixCompet = ds.FieldByName("Compet").Index();
  const int ixDescrLocalCtb = ds.FieldByName("DescrLocalCtb").Index();
  const int ixNomeEstab = ds.FieldByName("NomeEstab").Index();
  const int ixDescrOrgan = ds.FieldByName("DescrOrgan").Index();
  const int ixNomeEmpresa = ds.FieldByName("NomeEmpresa").Index();

  FColunasOrdenacao.clear();
  // The name, when asked for, goes before the company code and moves the code from column 0 to 1.
  // FColunaEmpresa remembers where it is for LocalizarFuncionario.
  if (pStep2 != 0) FColunasOrdenacao.push_back(ixNomeEmpresa);
  FColunaEmpresa = static_cast<int>(FColunasOrdenacao.size());
  FColunasOrdenacao.push_back(ixEmpresa);
  if (nSemExtensao >= 4) FColunasOrdenacao.push_back(ixEstab);
  if (localContabil)
    FColunasOrdenacao.push_back(ixLocalCtb);
  else if (nSemExtensao >= 5)
    FColunasOrdenacao.push_back(ixClassif);
  if (pStep1 == 1) FColunasOrdenacao.push_back(ixNomeFunc);
  // Contract, start date and month must stay the last three columns in this order, because
  // LocalizarFuncionario finds them by counting back from FColunaUltima. They also settle the
  // order of rows that are equal in the columns before.
  for (int c : {ixContrato, ixDataInicial, ixCompet}) FColunasOrdenacao.push_back(c);
  FColunaUltima = static_cast<int>(FColunasOrdenacao.size()) - 1;

  // Names sort without accents and case; the org-chart code cut to the
  // listing's levels keeps each group's rows together.
  FTotalLinhas = ds.RecordCount();
  // Rows count from 1, as FLinha does, and columns from 0.
  FMatriz = Variant::CreateArray({{1, FTotalLinhas}, {0, FColunaUltima}});
  int r = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    ++r;
    for (int c = 0; c <= FColunaUltima; ++c) {
      const int campo = FColunasOrdenacao[static_cast<size_t>(c)];
      if (campo == ixClassif && nivelOrg != 0)
        FMatriz(r, c) = Krolsfuncoes_u::PontoIdenta(ds.Fields(campo).AsString(), nivelOrg);
      else if (campo == ixNomeFunc || campo == ixNomeEmpresa)
        FMatriz(r, c) = rtl::AnsiUpperCase(Kutil::LimparAcentuacao(ds.Fields(campo).AsString()));
      else
        FMatriz(r, c) = ds.Fields(campo).AsVariant();
    }
  }
  Kutilvariants::QSort(FMatriz, FColunaUltima, 1, FTotalLinhas, Kutilvariants::QSFuncCEAllCols);
  FLinha = 1;
  // Filling the matrix left the dataset at its end, so the first sorted row must be located before
  // the company name and the opening keys are taken.
  bool existe = LocalizarFuncionario();
  RepParam("pNomeEmpresa",
           NomeEmpresaCabecalho(ds.Fields(ixEmpresa).AsString(), ds.Fields(ixNomeEmpresa).AsString()));

  FQuebra.CamposChave = {{3, ixEmpresa}};
  FQuebra.CamposDescricao = {{3, ixNomeEmpresa}};
  FTitulosQuebra = {{3, "Total da Empresa: "}};
  if (n >= 4) {
    FQuebra.CamposChave[4] = ixEstab;
    FQuebra.CamposDescricao[4] = ixNomeEstab;
    FTitulosQuebra[4] = "Total da Filial: ";
  }
  if (localContabil) {
    FQuebra.CamposChave[5] = ixLocalCtb;
    FQuebra.CamposDescricao[5] = ixDescrLocalCtb;
    FTitulosQuebra[5] = "Total do  Local Contábil: ";
  } else {
    // The org-chart levels read the same two fields and differ in their titles: with nivelOrg 3,
    // levels 5 to 7 are numbered [1] to [3].
    for (int l = 5; l <= n; ++l) {
      FQuebra.CamposChave[l] = ixClassif;
      FQuebra.CamposDescricao[l] = ixDescrOrgan;
      FTitulosQuebra[l] = nivelOrg == 0 ? std::string("Total do Organograma: ")
                                        : "Total do Organograma[" + std::to_string(l - 4) + "]: ";
    }
  }
  FTotais.clear();
  for (int l = 3; l <= n; ++l) FTotais[l] = TTotais{};
  // No employee matches an empty key, so the first row counts as a new one.
  FFuncionarioAnterior.clear();

  // Reuses the total's title without its first words: "Total da Filial: " from the 10th character
  // is "Filial: ", and from the 9th it keeps the blank before it. Each level below the company is
  // indented by 3 blanks.
  auto cabecalho = [this](int l, int inicioTitulo) {
    const auto& [chave, descricao] = FQuebra.ChavesQuebra[l];
    RepParam("pCabecalho", std::string(static_cast<size_t>(3 * (l - 3)), ' ') +
                               rtl::Copy(FTitulosQuebra[l], inicioTitulo) + chave + " - " + descricao);
    RepPrintSection(10);
  };
  // The opening headers take the title from its 10th character, the later
  // ones from its 9th: the later ones have one leading blank more.
  for (int l = 3; l <= n; ++l) {
    FQuebra.AbrirNivel(l);
    // The company has no header line here; its name goes out through pNomeEmpresa.
    if (l != 3) cabecalho(l, 10);
  }

  FCompet = rtl::StrToDate(rtl::Trim(RepParam("pCompet")));
  while (existe) {
    ProcessarLinha();
    ++FLinha;
    // The dataset moves to the next row before the levels are closed, because HouveQuebra needs
    // the new row. The totals are not affected: they come from FTotais and the keys kept in
    // FQuebra.
    existe = FLinha <= FTotalLinhas && LocalizarFuncionario();
    // Stopping here leaves the open levels without their totals; the guard in ImprimirInterno
    // still releases the cursors.
    if (Rep()->CSLShowProgress(FLinha, FTotalLinhas)) return;

    int fechou = n + 1;
    // Closes from the innermost level outwards and stops at the first one whose key has not
    // changed. With three levels, a new establishment closes 5 and then 4, leaving fechou at 4.
    // After the last row all levels close and none is opened again.
    for (int l = n; l >= 3; --l) {
      if (existe && !FQuebra.HouveQuebra(l)) break;
      FecharNivel(l);
      if (existe) {
        FQuebra.AbrirNivel(l);
        fechou = l;
      }
    }
    if (existe) {
      RepParam("pNomeEmpresa",
               NomeEmpresaCabecalho(FQuebra.ChavesQuebra[3].first, FQuebra.ChavesQuebra[3].second));
      // fechou is n + 1 when nothing closed, and the limit to n keeps that from starting a page.
      // With the accounting place in both options nivelPagina is 6 but n is 5, so without the
      // limit 6 <= 6 would break the page at every row.
      if (fechou <= std::min(nivelPagina, n)) Rep()->SetCSLIsPageEnd(true);
      // Prints headers only for the levels just opened again, from the outermost inwards; when
      // nothing closed the loop does not run.
      for (int l = std::max(fechou, 4); l <= n; ++l) cabecalho(l, 9);
    }
  }
}

// Puts the dataset on the row that the matrix line FLinha describes, using the four fields of its
// key. A false answer makes Executar close the levels and finish.
bool TkrolORProvisaoFerias::LocalizarFuncionario() {
  return FDs->Locate("CodigoEmpresa;CodigoFuncContr;DataInicial;Compet",
                     rtl::VarArrayOf({FMatriz(FLinha, FColunaEmpresa), FMatriz(FLinha, FColunaUltima - 2),
                                      FMatriz(FLinha, FColunaUltima - 1), FMatriz(FLinha, FColunaUltima)}));
}

void TkrolORProvisaoFerias::ProcessarLinha() {
  auto& ds = *FDs;
  std::array<double, kColunas + 1> valores{};
  // The parameters keep their text from row to row, so without this a row with no previous balance
  // would show that of the row before in D1 to D5.
  for (int c = 1; c <= kColunas; ++c) RepParam("D" + std::to_string(c), "0,00");
  for (int b = 1; b <= kBlocos; ++b) RepParam("T" + std::to_string(b), "0,00");

  // The previous balance: the statement is made once and re-run with the
  // row's values set by position.
  const int empresa = ds.FieldByName("CodigoEmpresa").AsInteger();
  const int contrato = ds.FieldByName("CodigoFuncContr").AsInteger();
  // The order of creation must match the positions 0 to 3 used below.
  if (FParamsSaldo.Count() == 0) {
    FParamsSaldo.CreateParam(rtl::ftInteger, "pCodigoEmpresa");
    FParamsSaldo.CreateParam(rtl::ftInteger, "pCodigoFuncContr");
    FParamsSaldo.CreateParam(rtl::ftDateTime, "pDataInicial");
    FParamsSaldo.CreateParam(rtl::ftDateTime, "pCompet");
  }
  FParamsSaldo[0].SetValue(empresa);
  FParamsSaldo[1].SetValue(contrato);
  FParamsSaldo[2].SetAsDate(ds.FieldByName("DataInicial").AsDateTime());
  FParamsSaldo[3].SetAsDate(FCompet);
  if (!FCursorSaldo)
    FCursorSaldo = Kutildb::ExecutarSQL(kSQLSaldoAnterior, FParamsSaldo, true, true, -1, {}, nullptr, true);
  else
    Kutildb::RefreshSQL(FCursorSaldo, FParamsSaldo, true);
  // With no earlier month, columns 1 to 5 stay 0 and add nothing to the totals.
  if (!FCursorSaldo->Eof()) {
    const char* saldo[] = {"Saldo", "Saldo1Terc", "SaldoInss", "SaldoFgts", "SaldoPis"};
    for (int c = 1; c <= 5; ++c) {
      valores[static_cast<size_t>(c)] = FCursorSaldo->FieldByName(saldo[c - 1]).AsFloat();
      RepParam("D" + std::to_string(c), Moeda(valores[static_cast<size_t>(c)]));
    }
  }
  for (int c = 6; c <= kColunas; ++c)
    valores[static_cast<size_t>(c)] = ds.FieldByName(kColunasPrincipal[c - 6]).AsFloat();

  std::array<double, kBlocos + 1> blocos{};
  for (int b = 1; b <= kBlocos; ++b) {
    // Block 1 adds columns 1 to 5 and block 2 columns 6 to 10. The last block has only four, 26 to
    // 29, and the extra entry 30 in kInicioBloco ends it.
    for (int c = kInicioBloco[b]; c < kInicioBloco[b + 1]; ++c)
      blocos[static_cast<size_t>(b)] += valores[static_cast<size_t>(c)];
    RepParam("T" + std::to_string(b), Moeda(blocos[static_cast<size_t>(b)]));
  }
  RepParam("pRemuneracao",
           Moeda(ds.FieldByName("SalBase").AsFloat() + ds.FieldByName("Adicional").AsFloat() +
                 ds.FieldByName("MediaHoraExtra").AsFloat() + ds.FieldByName("MediaValorVar").AsFloat()));
  // Other types print no rows but still go through the sums below, so their totals are the same.
  if (FTipo == 1) RepPrintSection(8);

  // The padding gives the two numbers fixed places: company 1, contract 12 is "0001000012".
  // Consecutive rows of one employee, such as two periods, count as one person, while their Avos
  // all add up.
  const std::string chave = rtl::FormatFloat("0000", empresa) + rtl::FormatFloat("000000", contrato);
  const int novo = chave != FFuncionarioAnterior ? 1 : 0;
  const double avos = ds.FieldByName("Avos").AsInteger();
  // Every level takes the row directly, so closing an inner level has nothing to pass on to the
  // outer one.
  for (auto& [nivel, t] : FTotais) {
    for (int c = 1; c <= kColunas; ++c) t.Colunas[static_cast<size_t>(c)] += valores[static_cast<size_t>(c)];
    for (int b = 1; b <= kBlocos; ++b) t.Blocos[static_cast<size_t>(b)] += blocos[static_cast<size_t>(b)];
    t.Funcionarios += novo;
    t.Avos += avos;
  }
  FFuncionarioAnterior = chave;
}

// Prints the totals through the same D and T parameters the rows use, which ProcessarLinha fills
// again for the next row. It must run before AbrirNivel, while FQuebra still holds the key of the
// group being closed.
void TkrolORProvisaoFerias::FecharNivel(int nivel) {
  auto& t = FTotais[nivel];
  for (int c = 1; c <= kColunas; ++c)
    RepParam("D" + std::to_string(c), Moeda(t.Colunas[static_cast<size_t>(c)]));
  RepParam("X0", std::to_string(t.Funcionarios));
  RepParam("X1", rtl::FloatToStr(t.Avos));
  for (int b = 1; b <= kBlocos; ++b)
    RepParam("T" + std::to_string(b), Moeda(t.Blocos[static_cast<size_t>(b)]));
  // t refers to the entry in the map, so this starts the level's next group from zero.
  t = TTotais{};

  // The transfers come before the company's total line, and R1 is set only afterwards because they
  // write their own lines in it.
  if (nivel == 3) ImprimirTransferidos();
  const auto& [chave, descricao] = FQuebra.ChavesQuebra[nivel];
  RepParam("R1", std::string(static_cast<size_t>(3 * (nivel - 3)), ' ') + FTitulosQuebra[nivel] + chave +
                     " - " + descricao);
  RepPrintSection(9);
  RepPrintSection(12);
}

// Lists the employees transferred out of the company being closed during the month of FCompet, one
// section 14 for each line of text.
void TkrolORProvisaoFerias::ImprimirTransferidos() {
  if (FParamsTransf.Count() == 0) {
    FParamsTransf.CreateParam(rtl::ftInteger, "pCodigoEmpresa");
    FParamsTransf.CreateParam(rtl::ftDateTime, "pDataIni");
    FParamsTransf.CreateParam(rtl::ftDateTime, "pDataFin");
  }
  FParamsTransf[0].SetValue(rtl::StrToInt(rtl::Trim(FQuebra.ChavesQuebra[3].first)));
  FParamsTransf[1].SetAsDate(rtl::StartOfTheMonth(FCompet));
  // The end of the month carries the last time of that day, and floor keeps just the date: for
  // June 2026 the range is 01/06 to 30/06.
  FParamsTransf[2].SetAsDate(std::floor(rtl::EndOfTheMonth(FCompet)));
  if (!FCursorTransf)
    FCursorTransf = Kutildb::ExecutarSQL(kSQLTransferidos, FParamsTransf, true, true, -1, {}, nullptr, true);
  else
    Kutildb::RefreshSQL(FCursorTransf, FParamsTransf, true);
  // Without transfers not even the notice is printed.
  if (FCursorTransf->RecordCount() == 0) return;
  RepParam("R1", "");
  RepPrintSection(14);
  RepParam("R1", kAvisoTransferidos);
  RepPrintSection(14);
  for (FCursorTransf->First(); !FCursorTransf->Eof(); FCursorTransf->Next()) {
    RepParam("R1", "   " + FCursorTransf->FieldByName("CodigoFuncContr").AsString() + " - " +
                       FCursorTransf->FieldByName("NomeFunc").AsString());
    RepPrintSection(14);
  }
}
