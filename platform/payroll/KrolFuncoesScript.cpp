/*
 * Provides the two script functions that load the employee and company rows of a report. Each
 * receives the report's TkRepVar and its arguments as texts, checks them, replaces one dataset of
 * that object (Funcionario or Empresa) and punctuates its registration numbers. RolVSetEmpresa
 * also reads Funcionario to choose its current row, so RolVSetParam has to run first for the
 * employee's company to be selected. Both are registered by name during static initialisation.
 */
#include "payroll/KrolFuncoesScript.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "payroll/Hbtfuncoes_u.h"
#include "payroll/Kcabecalhorelatorio.h"
#include "report/Krwclass.h"
#include "report/Kutilform.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Krolfuncoesscript {

namespace {

// The location, position and salary are the rows in force on the issue date;
// the position falls back to the contract's own when no history row exists.
constexpr const char* kSQLFuncionario =
    "SELECT FC.CODIGOEMPRESA, FC.CODIGOFUNCCONTR, FC.CODIGOFUNC, FC.MATRICULA, FC.DATAADM, FC.DATADEM, "
    "FC.DIASEXPERIENCIA, FC.DIASPRORROGACAO, FC.CODIGOTIPOCONTR, FP.NOMEFUNC, FP.NOMESOCIAL, FP.CPFFUNC, "
    "FP.PISFUNC, FP.DATANASC, P.NUMEROCTPS, P.SERIECTPS, P.SIGLAESTADOCTPS, P.ENDERECO, P.NUMERO, "
    "P.COMPLEMENTO, "
    "P.BAIRRO, P.SIGLAESTADO, P.CEPFUNC, FL.CODIGOESTAB AS CODIGOESTABLOCAL, FL.CLASSIFORGAN, O.DESCRORGAN, "
    "ES.CODIGOESTAB, ES.NOMEESTAB, ES.TIPOINSCR AS TIPOINSCRESTAB, ES.INSCRFEDERAL AS INSCRFEDERALESTAB, CA.CODIGOCARGO, CA.DESCRCARGO, "
    "CA.CBO, "
    "COALESCE((SELECT FIRST 1 S.VALORSAL FROM FUNCSALARIO S WHERE S.CODIGOEMPRESA = FC.CODIGOEMPRESA AND "
    "S.CODIGOFUNCCONTR = FC.CODIGOFUNCCONTR AND S.DATAINICIAL <= :DATA ORDER BY S.DATAINICIAL DESC, S.SEQ "
    "DESC), "
    "FC.VALORSAL) AS VALORSAL, E.NOMEEMPRESA, E.TIPOINSCR AS TIPOINSCREMPRESA, E.INSCRFEDERAL AS INSCRFEDERALEMPRESA "
    "FROM FUNCCONTRATO FC "
    "JOIN FUNCPESSOA FP ON FP.CODIGOFUNCPESSOA = FC.CODIGOFUNCPESSOA "
    "JOIN FUNCIONARIO P ON P.CODIGOFUNC = FC.CODIGOFUNC "
    "JOIN EMPRESA E ON E.CODIGOEMPRESA = FC.CODIGOEMPRESA "
    "LEFT JOIN FUNCLOCAL FL ON FL.CODIGOEMPRESA = FC.CODIGOEMPRESA AND FL.CODIGOFUNCCONTR = "
    "FC.CODIGOFUNCCONTR "
    "AND FL.DATATRANSF = (SELECT MAX(X.DATATRANSF) FROM FUNCLOCAL X WHERE X.CODIGOEMPRESA = FC.CODIGOEMPRESA "
    "AND "
    "X.CODIGOFUNCCONTR = FC.CODIGOFUNCCONTR AND X.DATATRANSF <= :DATA) "
    "LEFT JOIN ORGANOGRAMA O ON O.CODIGOEMPRESA = FL.CODIGOEMPRESA AND O.CLASSIFORGAN = FL.CLASSIFORGAN "
    "LEFT JOIN ESTAB ES ON ES.CODIGOEMPRESA = FC.CODIGOEMPRESA AND ES.CODIGOESTAB = :ESTAB "
    "LEFT JOIN CARGO CA ON CA.CODIGOEMPRESA = FC.CODIGOEMPRESA AND CA.CODIGOCARGO = COALESCE((SELECT FIRST 1 "
    "C.CODIGOCARGO FROM FUNCCARGO C WHERE C.CODIGOEMPRESA = FC.CODIGOEMPRESA AND C.CODIGOFUNCCONTR = "
    "FC.CODIGOFUNCCONTR AND C.DATAINICIAL <= :DATA ORDER BY C.DATAINICIAL DESC), FC.CODIGOCARGO) "
    "WHERE FC.CODIGOEMPRESA = :EMPRESA AND FC.CODIGOFUNCCONTR = :CONTRATO";

// Being noreturn, it lets callers use a checked pointer right after the test without a return of
// their own.
[[noreturn]] void Recusar(const char* funcao, const std::string& motivo) {
  throw rtl::Exception(std::string(funcao) + ": " + motivo);
}

// Must come first in a script function, since the code after it indexes args without further
// checks.
void ConferirArgumentos(const char* funcao, const std::vector<std::string>& args, size_t n) {
  if (args.size() != n)
    Recusar(funcao, "esperava " + std::to_string(n) + " argumentos, recebeu " + std::to_string(args.size()));
}

// The number a handle text stands for; 0 (never a live handle) when it is no
// plain decimal number.
intptr_t NumeroDoHandle(const std::string& texto) {
  // Only digits pass, so "12a" and "-5" both give 0, as do a text longer than 20 characters and
  // one that TryStrToInt64 cannot convert.
  if (texto.empty() || texto.size() > 20) return 0;
  for (char c : texto)
    if (c < '0' || c > '9') return 0;
  int64_t v = 0;
  return rtl::TryStrToInt64(texto, v) ? static_cast<intptr_t>(v) : 0;
}

// The registration numbers a stored text shows print punctuated, as every
// document prints them: a CPF "111.111.111-00", a company's or
// establishment's number by its kind ("11.222.333/0001-81"). The rows are
// rewritten in memory only.
void PontuarInscricoes(Db::TkClientDataSet& ds, const std::vector<std::pair<const char*, const char*>>& inscricoes) {
  for (ds.First(); !ds.Eof(); ds.Next()) {
    ds.Edit();
    for (const auto& [coluna, tipo] : inscricoes) {
      Db::TField* f = ds.FindField(coluna);
      if (f == nullptr || f->IsNull()) continue;
      // A null second name marks a column formatted as a CPF; any other column takes its kind from
      // the named column of the same row, or 1 when that one is absent or null.
      if (tipo == nullptr) {
        f->SetAsString(Hbtfuncoes_u::FormatarInscrFederal(f->AsString(), 0));
      } else {
        const Db::TField* t = ds.FindField(tipo);
        f->SetAsString(Kcabecalhorelatorio::NumeroInscricao(t != nullptr && !t->IsNull() ? t->AsInteger() : 1,
                                                            f->AsString()));
      }
    }
    ds.Post();
  }
  // Leaves the first row current, which RolVSetEmpresa relies on when there is no employee to
  // locate by.
  ds.First();
}

// args holds, in order, the sheet handle, company, establishment, contract and parameters handle.
void RolVSetParam(Krwclass::TkRepVar& registro, const std::vector<std::string>& args) {
  ConferirArgumentos(kRolVSetParam, args, 5);
  Kutilform::TkDMPlanilha* planilha = Kutilform::TkDMPlanilha::FromHandle(NumeroDoHandle(args[0]));
  if (planilha == nullptr) Recusar(kRolVSetParam, "handle de planilha inválido: \"" + args[0] + "\"");
  // The parameters handle must lead back to the very report that registro belongs to; a valid
  // handle of another report is refused too.
  if (Krwclass::TkrwReport::FromParamsHandle(NumeroDoHandle(args[4])) != &registro.Report())
    Recusar(kRolVSetParam, "handle de parâmetros inválido: \"" + args[4] + "\"");
  const int empresa = rtl::StrToInt(rtl::Trim(args[1]));
  const int estab = rtl::StrToInt(rtl::Trim(args[2]));
  const int contrato = rtl::StrToInt(rtl::Trim(args[3]));
  // The old dataset goes only after the handles are accepted and the numbers converted, so a
  // refused call leaves Funcionario as it was.
  Kutildb::DestruirSQL(registro.Funcionario);
  // The establishment is left-joined in the statement: an unknown one leaves its columns null and
  // the contract's row still comes. DATA picks the location, position and salary in force.
  registro.Funcionario = Kutildb::ExecutarSQL(
      kSQLFuncionario, Kutildb::TValoresNomeados{{"DATA", planilha->Selecao().DataEmissao},
                                                 {"ESTAB", estab},
                                                 {"EMPRESA", empresa},
                                                 {"CONTRATO", contrato}});
  PontuarInscricoes(*registro.Funcionario, {{"CPFFUNC", nullptr},
                                            {"INSCRFEDERALESTAB", "TIPOINSCRESTAB"},
                                            {"INSCRFEDERALEMPRESA", "TIPOINSCREMPRESA"}});
}

void RolVSetEmpresa(Krwclass::TkRepVar& registro, const std::vector<std::string>& args) {
  ConferirArgumentos(kRolVSetEmpresa, args, 1);
  // The filter is appended straight after WHERE 1 = 1, so the statement stays valid when the
  // filter is empty.
  const std::string filtro = Kutilinclusao::FilterInterval("CODIGOEMPRESA", rtl::Trim(args[0]), 1, true);
  Kutildb::DestruirSQL(registro.Empresa);
  registro.Empresa =
      Kutildb::ExecutarSQL("SELECT * FROM EMPRESA WHERE 1 = 1" + filtro + " ORDER BY CODIGOEMPRESA");
  PontuarInscricoes(*registro.Empresa, {{"INSCRFEDERAL", "TIPOINSCR"}});
  Db::TkClientDataSet* func = registro.Funcionario.get();
  // The employee's own company becomes current when the selection contains it, otherwise the first
  // one. A later RolVSetParam does not move this cursor.
  if (func != nullptr && !func->IsEmpty())
    if (!registro.Empresa->Locate("CODIGOEMPRESA", func->FieldByName("CODIGOEMPRESA").AsInteger()))
      registro.Empresa->First();
}

// The initialiser runs as part of static initialisation, so the function registry in Krwclass must
// already be usable at that stage.
[[maybe_unused]] const bool registradas = [] {
  RegistrarFuncoesScript();
  return true;
}();

}  // namespace

// Has to stay outside the unnamed namespace, as it defines the function the initialiser above
// calls; a new script function needs its own line here to be reachable by name.
void RegistrarFuncoesScript() {
  Krwclass::RegistrarFuncaoScript(kRolVSetParam, RolVSetParam);
  Krwclass::RegistrarFuncaoScript(kRolVSetEmpresa, RolVSetEmpresa);
}

}  // namespace Krolfuncoesscript
