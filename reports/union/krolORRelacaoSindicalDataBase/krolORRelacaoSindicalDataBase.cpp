/*
 * Prints the unions by base month: a caption per month, a line per union and, unless pTipoRelat is
 * 1, the companies of each union, with their active employees on request. ImprimirInterno wraps
 * Executar so that the company query is destroyed whether the run ends normally or throws.
 * Executar walks the host's main dataset once and calls ImprimirEmpresas for each union, which
 * narrows that one query to the union's rows. Text reaches the layout through the parameters R0 to
 * R8, and some serve several sections, so they are set just before printing.
 */
#include "krolORRelacaoSindicalDataBase.h"

#include "db/DataSet.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Kfracontrole.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

// Page options of pQuebra.
constexpr int kSeparador = 0;
constexpr int kPaginaPorMes = 1;
constexpr int kPaginaPorSindicato = 2;

// Pads a code to at least four digits: 7 gives "0007", while 12345 keeps its five.
std::string Quatro(int codigo) { return rtl::FormatFloat("0000", codigo); }

}  // namespace

// The month's name with a capital, as the listing heads each month.
std::string TkrolORRelacaoSindicalDataBase::NomeMes(int mes) {
  return rtl::Capitalize(Krolsfuncoes_u::MonthName(mes));
}

std::string TkrolORRelacaoSindicalDataBase::MontarSQLEmpresaFunc(const std::string& empresas,
                                                                 const std::string& sindicatos,
                                                                 bool comFuncionarios) {
  std::string filtros;
  // An empty selection adds no condition and so takes in all companies or unions. The list "1;3"
  // becomes "(F.CODIGOEMPRESA IN (1,3))", joined by AND to the test for contracts without a
  // dismissal date.
  if (!empresas.empty()) filtros += " AND " + Kutilinclusao::FilterInterval("F.CODIGOEMPRESA", empresas, 1);
  if (!sindicatos.empty()) filtros += " AND " + Kutilinclusao::FilterInterval("FS.CODIGOSIND", sindicatos, 1);
  // No ORDER BY: the client dataset's index puts the rows in order, and rows
  // alike in its key print alike. Without employees only a union's companies
  // print: its codes are made distinct before the company's name is joined.
  if (comFuncionarios)
    return "SELECT E.CODIGOEMPRESA, E.NOMEEMPRESA, F.CODIGOFUNCCONTR, F.NOMEFUNC, FS.CODIGOSIND FROM EMPRESA E "
           "JOIN FUNCCONTRATO F ON E.CODIGOEMPRESA = F.CODIGOEMPRESA JOIN FUNCSINDICATO FS ON FS.CODIGOEMPRESA = "
           "F.CODIGOEMPRESA AND FS.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR WHERE F.DATADEM IS NULL" +
           filtros;
  // The filters name F and FS, so they must stay inside the subquery: outside it only K and E are
  // visible.
  return "SELECT K.CODIGOSIND, K.CODIGOEMPRESA, E.NOMEEMPRESA FROM (SELECT DISTINCT FS.CODIGOSIND, F.CODIGOEMPRESA "
         "FROM FUNCCONTRATO F JOIN FUNCSINDICATO FS ON FS.CODIGOEMPRESA = F.CODIGOEMPRESA AND FS.CODIGOFUNCCONTR = "
         "F.CODIGOFUNCCONTR WHERE F.DATADEM IS NULL" +
         filtros + ") K JOIN EMPRESA E ON E.CODIGOEMPRESA = K.CODIGOEMPRESA";
}

void TkrolORRelacaoSindicalDataBase::DoParamChange(Kfracontrole::TkFraControle*,
                                                   Kpqclass::TkpqParamItem* AParam) {
  if (AParam == nullptr || rtl::CompareText(AParam->NomeParam(), "pTipoRelat") != 0) return;
  auto& params = GetParams();
  auto* controle = params.EdFindFieldControl("pTipoRelat");
  // A control that is not found counts as the short form, so the employee option is then disabled
  // and not required.
  const bool detalhado = controle != nullptr && controle->GetAsInteger() == 0;
  params.EdEnabledField("pExibirFunc", detalhado);
  params.EdRequiredField("pExibirFunc", detalhado);
}

void TkrolORRelacaoSindicalDataBase::ImprimirInterno() {
  try {
    Executar();
  } catch (...) {
    Kutildb::DestruirSQL(curEmpresaFunc);
    throw;
  }
  Kutildb::DestruirSQL(curEmpresaFunc);
}

void TkrolORRelacaoSindicalDataBase::Executar() {
  auto& params = GetParams();
  FTipoRelat = rtl::StrToIntDef(params.GetValues("pTipoRelat"), 1);
  FExibirFunc = params.GetValues("pExibirFunc") == "1";
  auto* ds = DataSetPrincipal();
  if (ds == nullptr) return;
  ds->First();
  // Leaving here, before the company statement is built, means an empty main query never parses
  // the selections.
  if (ds->Eof()) return;
  FQuebra = rtl::StrToIntDef(params.GetValues("pQuebra"), 0);
  if (FTipoRelat != 1) {
    // Ordered by union first: the client dataset's first index column is the
    // union code, which the range per union below relies on.
    curEmpresaFunc = Kutildb::ExecutarSQL(MontarSQLEmpresaFunc(rtl::Trim(params.GetValues("pCodigoEmpresa")),
                                                               rtl::Trim(params.GetValues("pCodigoSind")), FExibirFunc));
    // Company comes second in the index so that a company's employees are consecutive rows;
    // ImprimirEmpresas opens a new company line at each change of code.
    curEmpresaFunc->SetIndexFieldNames(FExibirFunc ? "CODIGOSIND;CODIGOEMPRESA;CODIGOFUNCCONTR"
                                                   : "CODIGOSIND;CODIGOEMPRESA");
    ixCodigoEmpresa = curEmpresaFunc->FieldByName("CodigoEmpresa").Index();
    ixNomeEmpresa = curEmpresaFunc->FieldByName("NomeEmpresa").Index();
    // These two columns exist only in the statement with employees, so looking them up in the
    // other form would fail.
    if (FExibirFunc) {
      ixCodigoFunc = curEmpresaFunc->FieldByName("CodigoFuncContr").Index();
      ixNomeFunc = curEmpresaFunc->FieldByName("NomeFunc").Index();
    }
  }
  const int ixCodigoSind = ds->FieldByName("CodigoSind").Index();
  const int ixMes = ds->FieldByName("MesDataBase").Index();
  const int ixNomeSind = ds->FieldByName("NomeSind").Index();
  const int ixSigla = ds->FieldByName("SiglaSind").Index();
  const int ixEntid = ds->FieldByName("CodigoEntid").Index();
  const int ixInscr = ds->FieldByName("InscrFederal").Index();
  // Zero stands for "no month yet", which keeps the first month from opening a new page.
  int mesAnterior = 0;
  for (; !ds->Eof(); ds->Next()) {
    const int mes = ds->Fields(ixMes).AsInteger();
    if (mes != mesAnterior) {
      if (FQuebra == kPaginaPorMes && mesAnterior > 0) {
        Rep()->SetCSLIsPageEnd(true);
        Rep()->SetPageNo(0);
      } else if (FQuebra == kSeparador && Rep()->GetPageNo() > 0) {
        // With unions 1 and 2 in March and 3 in July, the short form prints sections 9, 8, 8, 12,
        // 9, 8: the separator comes between months, not before the first.
        RepPrintSection(12);
      }
      // Set even when the caption is not printed here, because the page per union repeats it for
      // each union below.
      params.SetValues("R0", NomeMes(mes));
      if (FQuebra != kPaginaPorSindicato) RepPrintSection(9);
      mesAnterior = mes;
    }
    if (FQuebra == kPaginaPorSindicato) {
      Rep()->SetCSLIsPageEnd(true);
      RepPrintSection(9);
      Rep()->SetPageNo(0);
    } else if (FTipoRelat == 0 && Rep()->GetPageNo() > 0) {
      // The detailed form also separates unions, so a month caption is followed by 12 and then by
      // the union's line.
      RepPrintSection(12);
    }
    const int codigoSind = ds->Fields(ixCodigoSind).AsInteger();
    params.SetValues("R1", Quatro(codigoSind));
    params.SetValues("R2", ds->Fields(ixNomeSind).AsString());
    params.SetValues("R3", ds->Fields(ixEntid).AsString());
    params.SetValues("R4", ds->Fields(ixInscr).AsString());
    params.SetValues("R5", ds->Fields(ixSigla).AsString());
    RepPrintSection(8);
    if (FTipoRelat != 1) ImprimirEmpresas(codigoSind);
  }
}

void TkrolORRelacaoSindicalDataBase::ImprimirEmpresas(int codigoSind) {
  auto& params = GetParams();
  auto* cds = Kutildb::CDS(curEmpresaFunc);
  // One value is enough for the range because the union code is the first index column. A union
  // without active employees gives an empty range and prints nothing more.
  cds->SetRange({codigoSind}, {codigoSind});
  const std::string subtitulo = FExibirFunc ? "Empresa " : "";
  cds->First();
  if (!cds->Eof() && !FExibirFunc) {
    params.SetValues("R8", "Empresas ");
    RepPrintSection(13);
  }
  // Lets the first row open a company line even if its code equals the initial 0 of
  // empresaAnterior.
  bool primeira = true;
  int empresaAnterior = 0;
  for (; !cds->Eof(); cds->Next()) {
    const int empresa = cds->Fields(ixCodigoEmpresa).AsInteger();
    if (primeira || empresa != empresaAnterior) {
      params.SetValues("R6", Quatro(empresa));
      params.SetValues("R7", cds->Fields(ixNomeEmpresa).AsString());
      params.SetValues("R8", subtitulo);
      RepPrintSection(10);
      if (FExibirFunc) {
        params.SetValues("R8", "Funcionários");
        RepPrintSection(13);
      }
    }
    if (FExibirFunc) {
      // R6 and R7 held the company until now; its line is already printed, so the employee can
      // overwrite them.
      params.SetValues("R6", cds->Fields(ixCodigoFunc).AsString());
      params.SetValues("R7", cds->Fields(ixNomeFunc).AsString());
      RepPrintSection(11);
    }
    primeira = false;
    empresaAnterior = empresa;
  }
  cds->CancelRange();
}
