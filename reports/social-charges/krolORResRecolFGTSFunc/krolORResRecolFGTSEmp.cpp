/*
 * Prints due and collected amounts by stepping through a list of record numbers chosen beforehand.
 * ImprimirInterno picks the rows the mode lists; PassoLinha adds one of them to the totals, moves
 * the dataset to the next listed row and prints the competence if its key ended; PassoTotais then
 * closes employee, branch and company. After that move the mapped fields read the next row while
 * FCodigoEmp, FCodigoFilial, FCodigoFunc and FDataLctoCtr still hold the row just added, and
 * comparing the two is how a group's end is found.
 */
#include "krolORResRecolFGTSEmp.h"

#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace krolORResRecolFGTSEmp {

namespace {

const char* const kMasc = "TR(11,2);AR;ED;FJD,SL,SM;MP(99.999.999.99Z,ZZ)";

// The credit is a yes or no here, never compared with the due: a credit of 1 on a due of 100 makes
// the whole 100 collected.
bool Recolhido(const Db::TField& credito) { return !credito.IsNull() && credito.AsFloat() > 0; }

}  // namespace

void TkrolORResRecolFGTSEmp::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  Krwutilapp::AvisosArredondamento(AParent);
}

// FMasc is empty until ImprimirInterno sets it, so this is meant for use during a print.
std::string TkrolORResRecolFGTSEmp::Din(double v) const { return Krolsfuncoes_u::kFormatStr(FMasc, v); }

void TkrolORResRecolFGTSEmp::ImprimirInterno() {
  FMasc = kMasc;
  // A missing pListar and a text that is no number both fall back to 2, which lists every row.
  FLitar = GetParams().ParamUnCheck("pListar") == nullptr
               ? 2
               : rtl::StrToIntDef(GetParams().GetValues("pListar"), 2);
  auto* ds = DataSetPrincipal();
  if (ds == nullptr) return;
  FMapQuery = &ds->PegarMapeamento<TkMapQuery>();
  FTotalRec = ds->RecordCount();
  if (FTotalRec <= 0 || FLitar < 0 || FLitar > 2) return;
  // The rows the mode lists, by record number.
  std::vector<int> linhas;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    const bool recolhido = Recolhido(*FMapQuery->ValorCredito);
    // Mode 0 keeps a row when recolhido is true, mode 1 when it is false.
    if (FLitar == 2 || (FLitar == 0) == recolhido) linhas.push_back(ds->RecNo());
  }
  for (size_t i = 0; i < linhas.size(); ++i) PassoLinha(*ds, linhas, i);
}

void TkrolORResRecolFGTSEmp::PassoLinha(Db::TkClientDataSet& ds, const std::vector<int>& linhas, size_t pos) {
  auto& m = *FMapQuery;
  ds.SetRecNo(linhas[pos]);
  const int empresa = m.CodigoEmpresa->AsInteger();
  const int filial = m.CodigoEstab->AsInteger();
  const int func = m.CodigoFuncContr->AsInteger();
  // The saved codes start at 0, so the first listed row with nonzero codes opens both its branch
  // and its employee.
  if (filial != FCodigoFilial || empresa != FCodigoEmp) Rep()->RepPrintSection(8);
  if (func != FCodigoFunc) Rep()->RepPrintSection(12);
  const double d = m.ValorDevido->AsFloat() + m.ValorAdicDevido->AsFloat();
  FAcumularCredito = Recolhido(*m.ValorCredito);
  const int tipo = m.TipoFGTS->AsInteger();
  if (tipo == 1 || tipo == 5) {
    // The same amount goes into four sums because each is zeroed at a different break: competence,
    // employee, branch and company.
    FDevido += d;
    FTotalFDep += d;
    FTotalDep += d;
    FTotalGDep += d;
    if (FAcumularCredito) {
      FRecol += d;
      FTotalFRec += d;
      FTotalRecl += d;
      FTotalGRec += d;
    } else {
      FTotalFSaldo += d;
      FTotalSal += d;
      FTotalGSaldo += d;
    }
  } else {
    FDevido13 += d;
    FTotalFDep13 += d;
    FTotalDep13 += d;
    FTotalGDep13 += d;
    if (FAcumularCredito) {
      FRecol13 += d;
      FTotalFRec13 += d;
      FTotalRecl13 += d;
      FTotalGRec13 += d;
    } else {
      FTotalFSaldo13 += d;
      FTotalSal13 += d;
      FTotalGSaldo13 += d;
    }
  }
  // The key must be saved before SetRecNo below, since afterwards m reads the next listed row.
  FCodigoEmp = empresa;
  FCodigoFunc = func;
  FCodigoFilial = filial;
  FDataLctoCtr = rtl::DateOf(m.DataLctoCtr->AsDateTime());
  // The competence as mm/yyyy: the short date from its 4th character.
  RepParam("pDataLctoCtr", rtl::DateToStr(FDataLctoCtr).substr(3, 10));
  const bool fim = pos + 1 >= linhas.size();
  if (!fim) ds.SetRecNo(linhas[pos + 1]);
  // Rows of one competence share a line: a due of 100 of kind 1 and 50 of kind 2 in the same month
  // print together as monthly and 13th.
  if (fim || m.CodigoEmpresa->AsInteger() != FCodigoEmp || m.CodigoEstab->AsInteger() != FCodigoFilial ||
      m.CodigoFuncContr->AsInteger() != FCodigoFunc || rtl::DateOf(m.DataLctoCtr->AsDateTime()) != FDataLctoCtr) {
    RepParam("pDevido", Din(FDevido));
    RepParam("pRecol", Din(FRecol));
    RepParam("pRecol13", Din(FRecol13));
    RepParam("pSaldo", Din(FDevido - FRecol));
    RepParam("pSaldo13", Din(FDevido13 - FRecol13));
    RepParam("pDevido13", Din(FDevido13));
    // Taken over the employee's 13th-salary sums so far, not this competence alone, so it has to
    // run before PassoTotais zeroes them.
    RepParam("pPercent13", Krolsfuncoes_u::kFormatStr("TR(3,2);AR;ED;FJD,SL,SM;MP(99Z,ZZ)",
                                                      Kutil::Dividir(FTotalFRec13 * 100, FTotalFDep13)));
    Rep()->RepPrintSection(9);
    FDevido = FDevido13 = FRecol = FRecol13 = 0;
  }
  PassoTotais(fim);
}

void TkrolORResRecolFGTSEmp::PassoTotais(bool fim) {
  auto& m = *FMapQuery;
  // A change of company also counts as a change of branch, so inner groups close before outer
  // ones.
  const bool outraEmpresa = fim || m.CodigoEmpresa->AsInteger() != FCodigoEmp;
  const bool outraFilial = outraEmpresa || m.CodigoEstab->AsInteger() != FCodigoFilial;
  const bool outroFunc = fim || m.CodigoFuncContr->AsInteger() != FCodigoFunc;
  if (outroFunc) {
    RepParam("pTotalGRec", Din(FTotalFRec));
    RepParam("pTotalGDep", Din(FTotalFDep));
    RepParam("pTotalGSaldo", Din(FTotalFSaldo));
    RepParam("pTotalGRec13", Din(FTotalFRec13));
    RepParam("pTotalGDep13", Din(FTotalFDep13));
    RepParam("pTotalGSaldo13", Krolsfuncoes_u::kFormatStr(kMasc, FTotalFSaldo13));
    FTotalFRec = FTotalFDep = FTotalFSaldo = FTotalFRec13 = FTotalFDep13 = FTotalFSaldo13 = 0;
    Rep()->RepPrintSection(13);
  }
  const auto percentual = [this] {
    // The company sums are not zeroed between branches, so a branch shows the company's running
    // share: 50 of 100 prints 50, then a second branch with 100 of 100 prints 75.
    FPercent = Kutil::Dividir((FTotalGRec + FTotalGRec13) * 100, FTotalGDep + FTotalGDep13);
    RepParam("pPercent", Krolsfuncoes_u::kFormatStr("TR(6,2);AR;ED;FJD,SL,SM;MP(999.99Z,ZZ)", FPercent));
  };
  if (outraFilial) {
    percentual();
    RepParam("pTotalDep", Din(FTotalDep));
    RepParam("pTotalRec", Din(FTotalRecl));
    RepParam("pTotalSal", Din(FTotalSal));
    RepParam("pTotalDep13", Din(FTotalDep13));
    RepParam("pTotalRec13", Din(FTotalRecl13));
    RepParam("pTotalSal13", Din(FTotalSal13));
    FTotalDep = FTotalRecl = FTotalSal = FTotalDep13 = FTotalRecl13 = FTotalSal13 = 0;
    Rep()->RepPrintSection(10);
    if (FLitar == 2) Rep()->RepPrintSection(14);
    Rep()->RepPrintSection(15);
  }
  if (outraEmpresa) {
    percentual();
    // These are the parameters the employee total filled above; reusing them works because section
    // 13 is already printed.
    RepParam("pTotalGRec", Din(FTotalGRec));
    RepParam("pTotalGDep", Din(FTotalGDep));
    RepParam("pTotalGSaldo", Din(FTotalGSaldo));
    RepParam("pTotalGRec13", Din(FTotalGRec13));
    RepParam("pTotalGDep13", Din(FTotalGDep13));
    RepParam("pTotalGSaldo13", Krolsfuncoes_u::kFormatStr(kMasc, FTotalGSaldo13));
    FTotalGRec = FTotalGDep = FTotalGSaldo = FTotalGRec13 = FTotalGDep13 = FTotalGSaldo13 = 0;
    Rep()->RepPrintSection(11);
    if (FLitar == 2) Rep()->RepPrintSection(14);
    Rep()->RepEndOfPage(true);
  }
}

}  // namespace krolORResRecolFGTSEmp
