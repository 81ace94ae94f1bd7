#include "krolORContratoExperienciaPersonalizado.h"

#include <string_view>
#include <vector>

#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kutil.h"
#include "payroll/KutilRTF.h"
#include "report/Krwclass.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace KrolORContratoExperienciaPersonalizado {

namespace {

std::string Data(rtl::TDateTime d) { return Kutil::ValorParaSQL(rtl::Variant(d), Db::ftDate); }

constexpr const char* kSQLTextos =
    "Select C.CodigoContratoPerso,        CD.DetalheContratoPerso,        CD.SEQ From ContratoPersonalizado "
    "C  "
    "join ContratoPersonalizadoDet CD  on CD.CODIGOCONTRATOPERSO = C.CODIGOCONTRATOPERSO Where %0:s order by "
    "C.CodigoContratoPerso, CD.SEQ ";

}  // namespace

// Employees with a union entry and a location in force on the issue date,
// not dismissed before it. An issue date that cannot be read is the zero
// date: no location is in force then, so nobody is selected. Every panel
// selection goes through FilterInterval (a malformed one is refused before
// the statement runs) and every date is a literal ValorParaSQL writes.
std::string SQLFuncionarios(const TSelecaoContrato& s) {
  const std::string emissao = Data(s.DataEmissao);
  std::string sql =
      "Select FC.CodigoEmpresa, FC.CodigoFuncContr, FL.CodigoEstab, FP.NomeFunc "
      "From FuncContrato FC "
      "Join FuncPessoa FP on FP.codigofuncpessoa = FC.codigofuncpessoa "
      "Join FuncLocal FL on FL.codigoempresa = FC.codigoempresa and FL.codigofunccontr = FC.codigofunccontr "
      "Join Organograma O on O.codigoempresa = FC.codigoempresa and O.codigoestab = FL.codigoestab and "
      "O.classiforgan = FL.classiforgan "
      "Join FuncSindicato FS on FS.codigoempresa = FL.codigoempresa and FS.codigofunccontr = "
      "FL.codigofunccontr "
      "and FS.datainicial = (Select Max(FSS.DATAINICIAL) From FUNCSINDICATO FSS Where FSS.CODIGOEMPRESA = "
      "FC.CodigoEmpresa And FSS.CODIGOFUNCCONTR = FC.CodigoFuncContr And FSS.DATAINICIAL <= " +
      emissao +
      ") "
      "Where FL.DATATRANSF = (SELECT MAX(FLS.DATATRANSF) FROM FUNCLOCAL FLS WHERE FLS.CODIGOEMPRESA = "
      "FC.CodigoEmpresa AND FLS.CODIGOFUNCCONTR = FC.CodigoFuncContr AND FLS.DATATRANSF <= " +
      emissao + ") ";
  auto filtro = [&sql](const char* coluna, const std::string& valor, int tipo) {
    if (!valor.empty()) sql += Kutilinclusao::FilterInterval(coluna, valor, tipo, true, 0);
  };
  filtro("FC.CodigoEmpresa", s.CodigoEmpresa, 1);
  if (s.CodigoGrupoProc > 0)
    filtro("FC.CodigoEmpresa", Kutildb::EmpresasGrupoCalculo(s.CodigoGrupoProc, "", true), 1);
  filtro("FL.CodigoEstab", s.CodigoEstab, 1);
  filtro("FL.ClassiForgan", s.ClassifOrgan, 2);
  filtro("FC.CodigofunCcontr", s.CodigoFuncContr, 1);
  filtro("FS.CodigoSind", s.CodigoSind, 1);
  filtro("FC.CodigotipoContr", s.CodigoTipoContr, 1);
  if (s.DataInicialAdm > 0) sql += " And (FC.DataAdm >= " + Data(s.DataInicialAdm) + ") ";
  if (s.DataFinalAdm > 0) sql += " And (FC.DataAdm <= " + Data(s.DataFinalAdm) + ") ";
  sql += " And (FC.DataDem Is Null Or FC.DataDem >= " + emissao + ") ";
  sql += "Group By FC.CodigoEmpresa, FC.CodigoFuncContr, FL.CodigoEstab, FP.NomeFunc ";
  if (s.Order == 0)
    sql += "Order By 1,4";
  else if (s.Order == 1)
    sql += "Order By 4,1";
  return sql;
}

std::string SQLTextos(const std::string& codigosContrato) {
  const std::string_view modelo = kSQLTextos;
  const size_t marca = modelo.find("%0:s");
  return std::string(modelo.substr(0, marca)) +
         Kutilinclusao::FilterInterval("C.CodigoContratoPerso", codigosContrato, 1, false, 0) +
         std::string(modelo.substr(marca + 4));
}

}  // namespace KrolORContratoExperienciaPersonalizado

namespace kcp = KrolORContratoExperienciaPersonalizado;

void TkrolORContratoExperienciaPersonalizado::LerParametros() {
  auto texto = [this](const char* nome) { return Rep()->Param(nome).GetAsString(); };
  FSelecao.DataEmissao = rtl::StrToDateDef(texto("pDataEmissao"), 0);
  FSelecao.DataInicialAdm = rtl::StrToDateDef(texto("pDataInicial"), 0);
  FSelecao.DataFinalAdm = rtl::StrToDateDef(texto("pDataFinal"), 0);
  FSelecao.CodigoGrupoProc = rtl::StrToIntDef(texto("pCodigoGrupoProc"), 0);
  FSelecao.CodigoEmpresa = rtl::Trim(texto("pCodigoEmpresa"));
  FSelecao.CodigoEstab = rtl::Trim(texto("pCodigoEstab"));
  FSelecao.ClassifOrgan = rtl::Trim(texto("pClassifOrgan"));
  FSelecao.CodigoFuncContr = rtl::Trim(texto("pCodigoFuncContr"));
  FSelecao.CodigoSind = rtl::Trim(texto("pCodigoSind"));
  FSelecao.CodigoTipoContr = rtl::Trim(texto("pCodigoTipoContr"));
  FSelecao.Order = rtl::StrToIntDef(texto("pOrder"), 0);
  FCodigoContratoPerso = rtl::Trim(texto("pContratoPersonalizado"));
  FQuebrarPaginaContrato = Rep()->Param("pQuebrarPaginaContrato").GetAsBoolean();
}

void TkrolORContratoExperienciaPersonalizado::Liberar() {
  Kutildb::DestruirSQL(FCurDados);
  Kutildb::DestruirSQL(FCurContratoPersonalizado);
  Kutildb::DestruirSQL(Rep()->Schema.RepVar.Funcionario);
  Kutildb::DestruirSQL(Rep()->Schema.RepVar.Empresa);
  FPlanilha.reset();
}

void TkrolORContratoExperienciaPersonalizado::ImprimirInterno() {
  // Whatever way the run ends, nothing it opened outlives it.
  struct TLimpeza {
    TkrolORContratoExperienciaPersonalizado* r;
    ~TLimpeza() { r->Liberar(); }
  } limpeza{this};

  FPlanilha =
      std::make_unique<Kutilform::TkDMPlanilha>(nullptr, std::make_unique<Kutilform::TkAction>(nullptr));
  LerParametros();
  // Without a model the text-part statement would have no condition at all:
  // refused here, before any statement runs.
  if (FCodigoContratoPerso.empty())
    throw Kpqclass::EkParam(&Rep()->Param("pContratoPersonalizado"), "Informe o Contrato Personalizado.");
  const auto& sel = FSelecao;
  FPlanilha->SetSelecao({sel.DataEmissao, sel.DataInicialAdm, sel.DataFinalAdm, sel.CodigoGrupoProc, sel.CodigoEmpresa,
                         sel.CodigoFuncContr, sel.ClassifOrgan, sel.CodigoEstab, sel.CodigoSind, sel.CodigoTipoContr});
  FCurDados = Kutildb::ExecutarSQL(kcp::SQLFuncionarios(sel), {}, true, true, -1, "", nullptr, true);
  FCurContratoPersonalizado =
      Kutildb::ExecutarSQL(kcp::SQLTextos(FCodigoContratoPerso), {}, true, true, -1, "", nullptr, true);
  // Nothing prints without a text part; the host then says no rows were found.
  Rep()->ContarRegistros(FCurContratoPersonalizado->IsEmpty() ? 0 : FCurDados->RecordCount());

  // A definition without one of the functions prints the stored text with
  // the placeholders that function would have served left as written.
  Krwclass::TkFuncaoScript* setParam = Rep()->Schema.RepVar.Find("RolVSetParam");
  Krwclass::TkFuncaoScript* setEmpresa = Rep()->Schema.RepVar.Find("RolVSetEmpresa");
  const int total = FCurDados->RecordCount();
  int contador = 1;
  // The walk covers every employee: the progress display's cancel answer is
  // not consulted.
  Rep()->CSLShowProgress(contador, total);
  const std::string handlePlanilha = std::to_string(FPlanilha->Handle());
  const std::string handleParametros = std::to_string(reinterpret_cast<intptr_t>(&Rep()->GetParams()));
  for (FCurDados->First(); !FCurDados->Eof(); FCurDados->Next()) {
    for (FCurContratoPersonalizado->First(); !FCurContratoPersonalizado->Eof();
         FCurContratoPersonalizado->Next()) {
      Rep()
          ->Param("pCodigoContratoPersoAtual")
          .SetAsInteger(FCurContratoPersonalizado->Fields(0).AsInteger());
      Rep()->Param("pSeqPersoAtual").SetAsInteger(FCurContratoPersonalizado->Fields(2).AsInteger());
      if (setParam != nullptr)
        setParam->Call({handlePlanilha, FCurDados->FieldByName("CodigoEmpresa").AsString(),
                        FCurDados->FieldByName("CodigoEstab").AsString(),
                        FCurDados->FieldByName("CodigoFuncContr").AsString(), handleParametros});
      if (setEmpresa != nullptr) setEmpresa->Call({FSelecao.CodigoEmpresa});
      ImprimirPaginasContrato();
      RepEndOfPage(FQuebrarPaginaContrato);
    }
    Rep()->CSLShowProgress(++contador, total);
  }
}

void TkrolORContratoExperienciaPersonalizado::ImprimirPaginasContrato() {
  const std::string texto = FCurContratoPersonalizado->Fields(1).AsString();
  const std::vector<std::string> pedacos = Kutil::StrToStrArray(texto, kcp::kMarcadorQuebraPagina);
  Krwclass::TkpqObjeto* memo = Rep()->FindObject("Memo");
  const bool memoSimples = memo != nullptr && std::string_view(memo->ClassName()) == "TkpqMemo";
  for (size_t i = 0; i < pedacos.size(); ++i) {
    std::string pagina = i > 0 ? kcp::kCabecalhoPagina : "";
    // A marker the editor wrote in another letter case is no page break here,
    // but it must not print either.
    pagina += rtl::StringReplace(pedacos[i], kcp::kMarcadorQuebraPagina, "",
                                 {rtl::rfReplaceAll, rtl::rfIgnoreCase});
    RepObjCaption("Memo", memoSimples ? Kutil::RTFToTXT(pagina) : pagina);
    Rep()->Param("RCodigoEmpresa").SetAsInteger(FCurDados->FieldByName("CodigoEmpresa").AsInteger());
    // The company header and the page it heads stay together: a header never
    // stays alone at a page's foot.
    if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{9, 1}, {8, 1}})) RepEndOfPage(true);
    RepPrintSection(9);
    RepPrintSection(8);
    if (i + 1 < pedacos.size()) RepEndOfPage(true);
  }
}
