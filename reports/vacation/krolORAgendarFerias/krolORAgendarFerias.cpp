/*
 * Prints one line per acquisition period, in sorted order, with headings and totals for each
 * group. ImprimirInterno sets up the section handler and the cleanup, then Executar builds and
 * sorts the matrix and walks it by FLinha. The matrix gives only the order: LocalizarFuncionario
 * moves the main dataset to the matching row, and the group keys, ImprimirLinha and SaldoPeriodo
 * all read from that position. The dataset must therefore be moved before any of them is called.
 */
#include "krolORAgendarFerias.h"

#include <algorithm>
#include <cmath>

#include "payroll/Kperiodoaquis.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/ListarFalha.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

namespace {
constexpr const char* kFormatoSaldo = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
// Days of an average month (365 / 12).
constexpr double kDiasMes = 30.41666667;
}  // namespace

// The handler's lambda captures this object, so it must not stay registered after the object is
// gone.
TkrolORAgendarFerias::~TkrolORAgendarFerias() { Rep()->OnAfterSection.Remover(this); }

void TkrolORAgendarFerias::DoAdd(Krwclass::TkrwReport*, int Section) {
  if (Section != 1) return;
  if (FTipo == 1) RepPrintSection(8);
  RepPrintSection(12);
}

// Three blanks per level inside the company: level 5 gets 6. The level must be at least 3, since a
// negative count would turn into a huge unsigned size.
std::string TkrolORAgendarFerias::Recuo(int nivel) const {
  return std::string(static_cast<size_t>(3 * (nivel - 3)), ' ');
}

void TkrolORAgendarFerias::ImprimirInterno() {
  FEtapa.clear();
  // Declared inside the try block, the guard is destroyed before the catch body runs. The handler,
  // matrix and cursor are thus already released when the failure is listed.
  struct TLimpeza {
    TkrolORAgendarFerias& self;
    ~TLimpeza() {
      self.FQuebra = Ferias::TQuebraOrganograma{};
      self.FMatriz = Variant();
      self.FAfastamentos.reset();
      self.FEmVigor.reset();
      self.Rep()->OnAfterSection.Remover(&self);
    }
  };
  try {
    TLimpeza limpeza{*this};
    FTipo = rtl::StrToInt(rtl::Trim(RepParam("pTipoRel")));
    Rep()->OnAfterSection.Set(this, [this](Krwclass::TkrwReport* s, int sec) { DoAdd(s, sec); });
    Executar();
  } catch (const rtl::Exception&) {
    Krwbasedll::ListarFalha(*Rep(), FEtapa);
  }
}

void TkrolORAgendarFerias::Executar() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  // With no rows the run ends before the title is written or the base date is converted.
  if (ds.Eof()) return;

  // In this routine the two dates only feed the title; they do not filter rows.
  std::string inicio = rtl::Trim(RepParam("pDataInicialFerias"));
  std::string fim = rtl::Trim(RepParam("pDataFinalFerias"));
  if (inicio.empty()) inicio = "01/01/1950";
  if (fim.empty()) fim = "31/12/2100";
  RepParam("pTitulo", "Agendar Férias - Períodos Aquisitivos Abertos com a Data Final entre " + inicio +
                          " até " + fim + "  Data Base: " + RepParam("pDataEmissao"));
  FDataBase = rtl::StrToDate(rtl::Trim(RepParam("pDataEmissao")));

  auto inteiro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(RepParam(nome)), padrao);
  };
  int ultimo = inteiro("pQuebra", 1) + 2;
  const int nivelOrg = inteiro("pNivelOrg", 0);
  // Limited to the innermost group before the org-chart cuts are added, so with pQuebra 3 a page
  // break reaches level 5 at most, the first cut.
  int nivelPagina = std::min(inteiro("pQuebraPagina", 1) + 2, ultimo);
  // The first cut already has level 5, so only the further ones are added: pQuebra 3 with
  // pNivelOrg 2 gives 5 + 1 = 6.
  if (ultimo >= 5 && nivelOrg > 0) ultimo += nivelOrg - 1;
  const bool porNome = inteiro("poStep_1", 0) == 2;

  // The sort matrix: one line per row, the org-chart code cut to the
  // listing's levels so that each group's rows are adjacent.
  FQuebra.Preparar(&ds);
  FQuebra.UltimoNivel = ultimo;
  FQuebra.NivelOrganograma = nivelOrg;
  const int ixClassif = ds.FieldByName("ClassifOrgan").Index();
  // The column order is the sort order, and the company must stay in column 0, where
  // LocalizarFuncionario reads it. The contract and start date move with the options, so their
  // positions are kept: grouped down to the org chart and sorted by name, they are columns 4 and
  // 5.
  FColunasOrdenacao.clear();
  FColunasOrdenacao.push_back(FQuebra.CampoEmpresa);
  if (ultimo >= 4) FColunasOrdenacao.push_back(FQuebra.CampoEstab);
  if (ultimo >= 5) FColunasOrdenacao.push_back(ixClassif);
  if (porNome) FColunasOrdenacao.push_back(ds.FieldByName("NomeFunc").Index());
  FColunaContrato = static_cast<int>(FColunasOrdenacao.size());
  FColunasOrdenacao.push_back(ds.FieldByName("CodigoFuncContr").Index());
  FColunaDataInicial = static_cast<int>(FColunasOrdenacao.size());
  FColunasOrdenacao.push_back(ds.FieldByName("DataInicial").Index());
  const int ultimaColuna = static_cast<int>(FColunasOrdenacao.size()) - 1;

  // Built anew for each run, so that data read for an earlier run is not reused.
  FAfastamentos.emplace(Krolsfuncoes_u::EventosDeFalta());
  FEmVigor.emplace();
  FTotalLinhas = ds.RecordCount();
  FMatriz = Ferias::MatrizDoDataSet(ds, FColunasOrdenacao, ixClassif, nivelOrg);
  Kutilvariants::QSort(FMatriz, ultimaColuna, 1, FTotalLinhas, Kutilvariants::QSFuncCEAllCols);
  FLinha = 1;
  // Building the matrix left the dataset past its end; this puts it on the first sorted row, whose
  // values open the first groups.
  bool existe = LocalizarFuncionario();

  FEtapa = "2,1";
  // Fills the level maps that AbrirNivel needs below, so it cannot move after the loop.
  FTitulosQuebra = FQuebra.PrepararNiveis(Ferias::kTitulosCabecalho);

  FEtapa = "2,15";
  for (int l = 3; l <= ultimo; ++l) {
    FQuebra.AbrirNivel(l);
    if (l == 3) continue;
    const auto& [chave, descricao] = FQuebra.ChavesQuebra[l];
    RepParam("R0", Recuo(l) + FTitulosQuebra[l] + chave + " - " + descricao);
    RepPrintSection(10);
  }

  FEmpresaAnterior = 0;
  FContratoAnterior = 0;
  FContador = 0;
  while (existe) {
    ImprimirLinha();
    ++FLinha;
    // The dataset moves to the next row before the breaks are tested, because HouveQuebra compares
    // the row it stands on. The bound is checked first so that the matrix is not read past its
    // last line.
    existe = FLinha <= FTotalLinhas && LocalizarFuncionario();
    // A true result ends the run here, without the totals of the groups still open.
    if (Rep()->CSLShowProgress(FLinha, FTotalLinhas)) return;

    // One past the innermost level means that no group closed.
    int fechou = ultimo + 1;
    for (int l = ultimo; l >= 3; --l) {
      // Groups close from the innermost outwards. HouveQuebra also looks at the outer levels, so
      // the first level without a break ends the loop. After the last row no test is made and
      // every level closes.
      if (existe && !FQuebra.HouveQuebra(l)) break;
      RepPrintSection(12);
      // These refer to the closing group's stored texts, so its total must be printed before
      // AbrirNivel replaces them.
      const auto& [chave, descricao] = FQuebra.ChavesQuebra[l];
      RepParam("R0", Recuo(l) + "Total " + FTitulosQuebra[l] + chave + " - " + descricao);
      RepPrintSection(10);
      if (l == ultimo) RepPrintSection(14);
      RepParam("pTotPer", std::to_string(FContador));
      RepPrintSection(13);
      if (existe) FQuebra.AbrirNivel(l);
      fechou = l;
    }
    if (existe && fechou <= ultimo) {
      // Lower numbers are outer levels: with nivelPagina 4, a closed company (3) or establishment
      // (4) ends the page, a closed org-chart level (5) does not.
      if (fechou <= nivelPagina) {
        Rep()->SetCSLIsPageEnd(true);
        Rep()->SetPageNo(0);
      }
      // Only the levels that were reopened get a heading again, and the company gets none here, as
      // at the start.
      for (int l = std::max(fechou, 4); l <= ultimo; ++l) {
        const auto& [chave, descricao] = FQuebra.ChavesQuebra[l];
        RepParam("R0", Recuo(l) + FTitulosQuebra[l] + chave + " - " + descricao);
        RepPrintSection(10);
        RepPrintSection(12);
      }
    }
  }
}

bool TkrolORAgendarFerias::LocalizarFuncionario() {
  // Locate stops at the first match, so company, contract and start date together must identify
  // one row.
  return DataSetPrincipal()->Locate("CodigoEmpresa;CodigoFuncContr;DataInicial",
                                    rtl::VarArrayOf({FMatriz(FLinha, 0), FMatriz(FLinha, FColunaContrato),
                                                     FMatriz(FLinha, FColunaDataInicial)}));
}

void TkrolORAgendarFerias::ImprimirLinha() {
  auto& ds = *DataSetPrincipal();
  // Periods in any other situation print a balance of zero and skip the calculation.
  const double saldo = ds.FieldByName("SitPeriodo").AsInteger() == 1 ? SaldoPeriodo() : 0.0;

  const int empresa = ds.FieldByName("CodigoEmpresa").AsInteger();
  const int contrato = ds.FieldByName("CodigoFuncContr").AsInteger();
  // The company is compared as well, because the contract number alone does not separate two
  // employees of different companies.
  const bool novo = empresa != FEmpresaAnterior || contrato != FContratoAnterior;
  if (empresa != FEmpresaAnterior) FContador = 0;
  FEmpresaAnterior = empresa;
  FContratoAnterior = contrato;

  RepParam("pSaldo", Krolsfuncoes_u::kFormatStr(kFormatoSaldo, Variant(saldo)));
  ++FContador;
  // Set on every line, since the property keeps its value: the employee's data shows on the first
  // period and is hidden on the following ones.
  for (const char* rotulo : {"CodigoFuncContr", "NomeFunc", "DataAdm"})
    RepObjProperty(rotulo, "Visible", novo);

  const int64_t meses =
      Kutil::TimeStampDiff(Kutil::tsiMonth, FDataBase, ds.FieldByName("DataFinal").AsDateTime());
  // The sign goes into the letter and the size into the number: 5 months give "A" and "05", -3
  // give "V" and "03", and 0 gives "V" and "00".
  RepParam("pTipo", meses <= 0 ? "V" : "A");
  RepParam("pQtd", Kutil::PreencherEsquerda(std::to_string(meses <= 0 ? -meses : meses), 2, "0"));
  RepPrintSection(9);
  if (FTipo == 1) RepPrintSection(11);
}

double TkrolORAgendarFerias::SaldoPeriodo() {
  auto& ds = *DataSetPrincipal();
  const int empresa = ds.FieldByName("CodigoEmpresa").AsInteger();
  const int contrato = ds.FieldByName("CodigoFuncContr").AsInteger();
  const rtl::TDateTime inicio = ds.FieldByName("DataInicial").AsDateTime();
  const rtl::TDateTime fim = ds.FieldByName("DataFinal").AsDateTime();
  // Absences are counted no further than the base date while the period is still running.
  const rtl::TDateTime fimContagem = fim > FDataBase ? FDataBase : fim;
  const bool porDia = rtl::Trim(ds.FieldByName("ProporcCalculoFeriasDia").AsString()) == "1";

  double afastamento = 0, servMilitar = 0, faltas = 0;
  FAfastamentos->Dias(empresa, contrato, inicio, fimContagem, afastamento, servMilitar, faltas);
  const Kcontratoemvigor::TContratoEmVigor::TSindicato sind = FEmVigor->Sindicato(empresa, contrato, FDataBase);
  const int sindicato = sind.Codigo;
  // Months earned: the twelfths, or counting by day the days of service in
  // average months (the platform's twelfths by day are already months).
  double meses = 0;
  // With a union, a period that starts on or after the base date has earned no months yet.
  if ((sindicato > 0 && FDataBase > inicio) || sindicato <= 0) {
    const rtl::TDateTime fimAtual = Kperiodoaquis::TkPERIODOAQUIS::GetDataFinalAtual(inicio, fim, FDataBase);
    if (porDia) {
      // The floors drop the time of day and the 1 counts both end days: 1 to 31 January is 31
      // days, about 1.02 months. An end before the start gives 0 instead of a negative count.
      meses = std::max(0.0, std::floor(fimAtual) - std::floor(inicio) + 1) / kDiasMes;
    } else {
      const int a = sindicato > 0 ? sind.ContrPerAquis : 1;
      const int b = sindicato > 0 ? sind.DiasAvoFerias : 0;
      meses = Krolsfuncoes_u::CalcularAvosFerias(inicio, fimAtual, a, b, empresa, contrato, false, 0,
                                                 static_cast<int>(servMilitar), true, 0);
    }
  }
  double direito = 0;
  int divisor = 0, multiplicador = 0;
  // Takes the absences counted above, so it must follow the call to Dias.
  Krolsfuncoes_u::DiasDirFerias(empresa, contrato, faltas, inicio, direito, divisor, multiplicador);

  double dias = 0;
  // With a multiplier the entitlement is a share of the whole: 6 months, multiplier 1, 30 days and
  // divisor 12 give 15. Without one it is a rate per month: 6 months at 2.5 also give 15. Starting
  // from the floating-point months keeps the division from truncating.
  if (multiplicador > 0)
    dias = meses * multiplicador * direito / divisor;
  else if (direito > 0)
    dias = meses * direito;
  // There is no lower bound: when more days were paid than earned, the balance is negative.
  return dias - (ds.FieldByName("DiasJaPagos").AsFloat() + ds.FieldByName("DiasAbono").AsFloat());
}
