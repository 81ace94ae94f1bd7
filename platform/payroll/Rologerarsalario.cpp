#include "payroll/Rologerarsalario.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kutil.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Rologerarsalario {

const TArqSalRegE& TArqSal::GetRegE(int i) const {
  if (i < 0 || i >= TotalRegE())
    throw rtl::Exception("Registro " + std::to_string(i) + " fora do arquivo (" +
                         std::to_string(TotalRegE()) + " registros).");
  return FRegs[static_cast<size_t>(i)];
}

namespace {

// The columns every source gives, in the positions the order text names.
// Bank and agency numbers stored as digits are read as integers, null for
// any other text, which also comes whole (TEXTOAGENCIA, TEXTOBANCO) for the
// reader to name.
std::string Conta(const char* alias) {
  const std::string a(alias);
  auto numero = [&](const char* coluna) {
    const std::string c = a + "." + coluna;
    return "CASE WHEN TRIM(" + c + ") SIMILAR TO '[0-9]{1,9}' THEN CAST(TRIM(" + c + ") AS INTEGER) END " +
           coluna;
  };
  return numero("NUMEROAGENCIA") + ", AG.DIGITOAGENCIA, " + numero("CODIGOBANCO") + ", AG.DIGITOAGENCIAALT";
}
// The texts, after every positioned column.
std::string TextosConta(const char* alias) {
  const std::string a(alias);
  return ", CAST(TRIM(" + a + ".NUMEROAGENCIA) AS VARCHAR(10)) TEXTOAGENCIA, CAST(TRIM(" + a +
         ".CODIGOBANCO) AS VARCHAR(5)) TEXTOBANCO";
}
std::string ContaFinal(const char* alias) {
  const std::string a(alias);
  return "CAST(" + a + ".NUMEROCONTA AS VARCHAR(20)) NUMEROCONTA, CAST(" + a +
         ".DIGITOCONTA AS VARCHAR(2)) DIGITOCONTA";
}
// The account's bank, agency and number are given: the same test as the
// record query's, made in each source where the account is read, so that a
// row without one is dropped before the source's other look-ups (the columns
// are texts of their casts' lengths, so no cast can fail there).
std::string ComConta(const char* alias) {
  const std::string a(alias);
  return " AND TRIM(" + a + ".CODIGOBANCO) <> '' AND TRIM(" + a + ".NUMEROAGENCIA) <> '' AND TRIM(" + a +
         ".NUMEROCONTA) <> ''";
}
std::string JoinAgencia(const char* alias) {
  const std::string a(alias);
  return " LEFT JOIN AGENCIA AG ON AG.CODIGOBANCO = " + a + ".CODIGOBANCO AND AG.NUMEROAGENCIA = " + a +
         ".NUMEROAGENCIA";
}
// What a contract's credit looks up beyond the contract: its latest
// transfer (establishment and org unit) and its union in force. Each is a
// look-up per credit, so it is made only when a filter or the order reads
// it; otherwise the column is null (no record field holds it).
struct TBuscas {
  bool Local = true;
  bool Sindicato = true;
};
std::string JoinLocal(const TBuscas& b) {
  if (!b.Local) return {};
  return " LEFT JOIN FUNCLOCAL L ON L.CODIGOEMPRESA = C.CODIGOEMPRESA AND L.CODIGOFUNCCONTR = "
         "C.CODIGOFUNCCONTR"
         " AND L.DATATRANSF = (SELECT MAX(X.DATATRANSF) FROM FUNCLOCAL X WHERE X.CODIGOEMPRESA = "
         "C.CODIGOEMPRESA"
         " AND X.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR)";
}
std::string Estab(const TBuscas& b) {
  return b.Local ? "L.CODIGOESTAB" : "CAST(NULL AS INTEGER) CODIGOESTAB";
}
std::string Organ(const TBuscas& b) {
  return b.Local ? "CAST(L.CLASSIFORGAN AS VARCHAR(30)) CLASSIFORGAN"
                 : "CAST(NULL AS VARCHAR(30)) CLASSIFORGAN";
}
std::string Sindicato(const TBuscas& b) {
  if (!b.Sindicato) return "CAST(NULL AS INTEGER) CODIGOSIND";
  return "(SELECT FIRST 1 S.CODIGOSIND FROM FUNCSINDICATO S WHERE S.CODIGOEMPRESA = C.CODIGOEMPRESA"
         " AND S.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR ORDER BY S.DATAINICIAL DESC) CODIGOSIND";
}

// An employee's net of calculated periods (kinds 1 and 2).
std::string Liquido(int tipo, const char* ident, const std::string& periodos, const TBuscas& b) {
  return "SELECT " + std::to_string(tipo) + " TIPOREG, C.CODIGOFUNCCONTR, C.CODIGOEMPRESA, " + Conta("C") +
         ", C.CODIGOFUNCCONTR CODIGO, " + ContaFinal("C") + ", " + Estab(b) +
         ", CAST(C.NOMEFUNC AS VARCHAR(100)) NOME, CAST(F.INSCRFEDERAL AS VARCHAR(20)) CPF, " + Organ(b) +
         ", CAST(:pDataPgto AS DATE) DATACREDITO, CAST('" + ident +
         "' AS VARCHAR(5)) IDENT, COALESCE(C.TIPOCONTA, 1) TIPOCONTA, CAST(NULL AS INTEGER) CODIGOOUTEMP, " +
         Sindicato(b) + ", C.CODIGOTIPOCONTR, CAST(E.VALOREVENTO AS NUMERIC(18,2)) VALOR" + TextosConta("C") +
         " FROM CALCULOEVENTO E JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = E.CODIGOEMPRESA"
         " AND P.CODIGOPERCALCULO = E.CODIGOPERCALCULO"
         " JOIN FUNCCONTRATO C ON C.CODIGOEMPRESA = E.CODIGOEMPRESA AND C.CODIGOFUNCCONTR = E.CODIGOFUNCCONTR"
         // The person is looked up for the net rows found, not for every
         // contract: an outer join is joined after the inner ones, and the
         // test on its key keeps the inner join's meaning.
         " LEFT JOIN FUNCIONARIO F ON F.CODIGOFUNC = C.CODIGOFUNC" +
         JoinAgencia("C") + JoinLocal(b) +
         " WHERE E.CODIGOEMPRESA = :pCodigoEmpresa AND E.CODIGOEVENTO = 5020 AND F.CODIGOFUNC IS NOT NULL "
         "AND " +
         periodos + ComConta("C");
}

std::string Rescisoes(const TBuscas& b) {
  return "SELECT 3 TIPOREG, C.CODIGOFUNCCONTR, C.CODIGOEMPRESA, " + Conta("C") +
         ", C.CODIGOFUNCCONTR CODIGO, " + ContaFinal("C") + ", " + Estab(b) +
         ", CAST(C.NOMEFUNC AS VARCHAR(100)) NOME, CAST(F.INSCRFEDERAL AS VARCHAR(20)) CPF, " + Organ(b) +
         ", R.DATAPGTORESC DATACREDITO,"
         " CAST('R' AS VARCHAR(5)) IDENT, COALESCE(C.TIPOCONTA, 1) TIPOCONTA, CAST(NULL AS INTEGER) "
         "CODIGOOUTEMP, " +
         Sindicato(b) + ", C.CODIGOTIPOCONTR, CAST(E.VALOREVENTO AS NUMERIC(18,2)) VALOR" + TextosConta("C") +
         " FROM RESCISAOEVENTO E JOIN RESCISAO R ON R.CODIGOEMPRESA = E.CODIGOEMPRESA"
         " AND R.CODIGOFUNCCONTR = E.CODIGOFUNCCONTR AND R.COMPLEMENTAR = E.COMPLEMENTAR"
         " JOIN FUNCCONTRATO C ON C.CODIGOEMPRESA = E.CODIGOEMPRESA AND C.CODIGOFUNCCONTR = E.CODIGOFUNCCONTR"
         " JOIN FUNCIONARIO F ON F.CODIGOFUNC = C.CODIGOFUNC" +
         JoinAgencia("C") + JoinLocal(b) +
         " WHERE E.CODIGOEMPRESA = :pCodigoEmpresa AND E.CODIGOEVENTO = 5020"
         " AND R.DATAPGTORESC BETWEEN :pDataInicial AND :pDataFinal" +
         ComConta("C");
}

// A payment's service lines summed by what they are, in one pass over the
// payment's lines: the gross, the other discounts and the INSS withheld (net
// of what was retained).
constexpr const char* kServicos =
    " LEFT JOIN (SELECT S.CODIGOEMPRESA, S.CODIGOTERC, S.COMPET, S.SEQ,"
    " SUM(CASE WHEN S.CODIGOSERVICO BETWEEN 9000 AND 9013 OR (S.CODIGOSERVICO >= 13000 AND ST.TIPOEVENTO = 1)"
    " THEN S.VALOR END) BRUTO,"
    " SUM(CASE WHEN S.CODIGOSERVICO IN (9051, 9052, 9053) OR (S.CODIGOSERVICO >= 13000 AND ST.TIPOEVENTO IN "
    "(3, 6))"
    " THEN S.VALOR END) DESCONTOS,"
    " SUM(CASE WHEN S.CODIGOSERVICO IN (9050, 9054, 9055, 9056, 9064, 9065)"
    " THEN S.VALOR - COALESCE(S.VALORRETIDO, 0) END) INSS"
    " FROM TERCEIROPGTOSERVICO S LEFT JOIN SERVICOTERC ST ON ST.CODIGOSERVICO = S.CODIGOSERVICO"
    " GROUP BY 1, 2, 3, 4) SV ON SV.CODIGOEMPRESA = T.CODIGOEMPRESA AND SV.CODIGOTERC = T.CODIGOTERC"
    " AND SV.COMPET = T.COMPET AND SV.SEQ = T.SEQ";

// The payments of the span whose payee has an account, read in the
// payments' key order with their payee (an outer join is joined in the
// order written; the test on its key keeps the inner join's meaning), before
// the agency and the service lines are looked up for each.
std::string Terceiros(const std::string& filtroRPA) {
  return "SELECT 4 TIPOREG, T.CODIGOTERC CODIGOFUNCCONTR, T.CODIGOEMPRESA, " + Conta("T") +
         ", T.CODIGOTERC CODIGO, " + ContaFinal("T") +
         ", T.CODIGOESTAB, CAST(T.NOMETERC AS VARCHAR(100)) NOME, CAST(T.CPFTERC AS VARCHAR(20)) CPF,"
         " CAST(T.CLASSIFORGAN AS VARCHAR(30)) CLASSIFORGAN, T.DATAPGTO DATACREDITO, CAST('A' AS "
         "VARCHAR(5)) IDENT,"
         " 1 TIPOCONTA, T.CODIGOOUTEMP, CAST(NULL AS INTEGER) CODIGOSIND, T.CODIGOTIPOCONTR,"
         " CAST(COALESCE(SV.BRUTO, 0) - COALESCE(SV.DESCONTOS, 0) - CASE WHEN COALESCE(T.GPSORIGEM, 0) IN "
         "(1, 5)"
         " THEN 0 ELSE COALESCE(SV.INSS, 0) END - COALESCE(T.VALORISS, 0) - COALESCE(T.CONTRIBTERC, 0)"
         " AS NUMERIC(18,2)) VALOR" +
         TextosConta("T") +
         " FROM (SELECT TP.CODIGOEMPRESA, X.CODIGOTERC, TP.COMPET, TP.SEQ, TP.CODIGOESTAB, TP.CLASSIFORGAN,"
         " TP.DATAPGTO, TP.CODIGOOUTEMP, TP.GPSORIGEM, TP.VALORISS, TP.CONTRIBTERC, X.CODIGOBANCO,"
         " X.NUMEROAGENCIA, X.NUMEROCONTA, X.DIGITOCONTA, X.NOMETERC, X.CPFTERC, X.CODIGOTIPOCONTR"
         " FROM TERCEIROPGTO TP LEFT JOIN TERCEIRO X ON X.CODIGOTERC = TP.CODIGOTERC"
         " WHERE TP.CODIGOEMPRESA = :pCodigoEmpresa AND TP.DATAPGTO BETWEEN :pDataInicial AND :pDataFinal"
         " AND X.CODIGOTERC IS NOT NULL" +
         ComConta("X") + filtroRPA + ") T" + JoinAgencia("T") + kServicos;
}

std::string Pensoes(const std::string& periodos, const TBuscas& b) {
  return "SELECT 5 TIPOREG, C.CODIGOFUNCCONTR, C.CODIGOEMPRESA, " + Conta("B") +
         ", C.CODIGOFUNCCONTR CODIGO, " + ContaFinal("B") + ", " + Estab(b) +
         ", CAST(B.NOMEBENEF AS VARCHAR(100)) NOME,"
         // The beneficiary's CPF is stored with its separators; the others' as digits.
         " CAST(REPLACE(REPLACE(REPLACE(B.CPFBENEF, '.', ''), '-', ''), '/', '') AS VARCHAR(20)) CPF, " +
         Organ(b) +
         ", CAST(:pDataPgto AS DATE) DATACREDITO,"
         " CAST('P' AS VARCHAR(5)) IDENT, 1 TIPOCONTA, CAST(NULL AS INTEGER) CODIGOOUTEMP, " +
         Sindicato(b) + ", C.CODIGOTIPOCONTR, CAST(E.VALOR AS NUMERIC(18,2)) VALOR" + TextosConta("B") +
         " FROM CALCULOPENSAO E JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = E.CODIGOEMPRESA"
         " AND P.CODIGOPERCALCULO = E.CODIGOPERCALCULO"
         " JOIN PENSAOJUD B ON B.CODIGOEMPRESA = E.CODIGOEMPRESA AND B.CODIGOFUNCCONTR = E.CODIGOFUNCCONTR"
         " AND B.CODIGOBENEF = E.CODIGOBENEF AND B.MODOPGTO = 3"
         " JOIN FUNCCONTRATO C ON C.CODIGOEMPRESA = E.CODIGOEMPRESA AND C.CODIGOFUNCCONTR = "
         "E.CODIGOFUNCCONTR" +
         JoinAgencia("B") + JoinLocal(b) + " WHERE E.CODIGOEMPRESA = :pCodigoEmpresa AND " + periodos +
         ComConta("B");
}

// After the chosen order: kind, code, name, CPF, bank, agency, account and
// digit, credit date and amount. Two credits equal in all of them print the
// same line, so the list no longer depends on how the database's sort leaves
// equal keys (which changes with the columns the statement carries).
constexpr const char* kDesempate = ", 1, 8, 12, 13, 6, 4, 9, 10, 15, 21";

// The items of "values to generate": digits separated by ";".
std::vector<int> ItensGerar(const std::string& texto) {
  std::vector<int> itens;
  for (const auto& parte : rtl::SplitString(texto, ";")) {
    const std::string item = rtl::Trim(parte);
    if (item.empty()) continue;
    if (item.size() != 1 || item[0] < '1' || item[0] > '4')
      throw rtl::Exception("Valor a gerar inválido: \"" + texto + "\".");
    itens.push_back(item[0] - '0');
  }
  return itens;
}

}  // namespace

void TrolOGerarSalario::SetCodigoEmpresa(int v) {
  FEmpresa = v;
  Guardar("CodigoEmpresa", v);
}
void TrolOGerarSalario::SetCodigoEstab(int v) {
  FEstab = v;
  Guardar("CodigoEstab", v);
}
void TrolOGerarSalario::SetCodigoOutEmpEmp(int v) {
  FOutEmpEmp = v;
  Guardar("CodigoOutEmpEmp", v);
}
void TrolOGerarSalario::SetSelecaoEstab(const std::string& v) {
  FSelEstab = v;
  Guardar("SelecaoEstab", v);
}
void TrolOGerarSalario::SetTipoOperacao(int v) {
  FTipoOperacao = v;
  Guardar("TipoOperacao", v);
}
void TrolOGerarSalario::SetQualBanco(int v) {
  FQualBanco = v;
  Guardar("QualBanco", v);
}
void TrolOGerarSalario::SetBancosIgnorar(const std::string& v) {
  FIgnorar = v;
  Guardar("BancosIgnorar", v);
}
void TrolOGerarSalario::SetSelecaoFuncContr(const std::string& v) {
  FSelFunc = v;
  Guardar("SelecaoFuncContr", v);
}
void TrolOGerarSalario::SetSelecaoTerc(const std::string& v) {
  FSelTerc = v;
  Guardar("SelecaoTerc", v);
}
void TrolOGerarSalario::SetBancoDebito(int v) {
  FBancoDebito = v;
  Guardar("BancoDebito", v);
}
void TrolOGerarSalario::SetAgenciaDebito(int v) {
  FAgenciaDebito = v;
  Guardar("AgenciaDebito", v);
}
void TrolOGerarSalario::SetContaDebito(const std::string& v) {
  FContaDebito = v;
  Guardar("ContaDebito", v);
}
void TrolOGerarSalario::SetAgenciaFunc(int v) {
  FAgenciaFunc = v;
  Guardar("AgenciaFunc", v);
}
void TrolOGerarSalario::SetPensaoJud(uint8_t v) {
  FPensaoJud = v != 0;
  Guardar("PensaoJud", static_cast<int>(v));
}
void TrolOGerarSalario::SetGerarValor(const std::string& v) {
  FGerarValor = v;
  Guardar("GerarValor", v);
}
void TrolOGerarSalario::SetTiposConta(const std::string& v) {
  FTiposConta = v;
  Guardar("TiposConta", v);
}
void TrolOGerarSalario::SetDataGeracao(rtl::TDateTime v) {
  FDataGeracao = v;
  Guardar("DataGeracao", v);
}
void TrolOGerarSalario::SetDataPgto(rtl::TDateTime v) {
  FDataPgto = v;
  Guardar("DataPgto", v);
}
void TrolOGerarSalario::SetDataInicial(rtl::TDateTime v) {
  FDataInicial = v;
  Guardar("DataInicial", v);
}
void TrolOGerarSalario::SetDataFinal(rtl::TDateTime v) {
  FDataFinal = v;
  Guardar("DataFinal", v);
}
void TrolOGerarSalario::SetOrdem(const std::string& v) {
  if (!std::all_of(v.begin(), v.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == ',' || c == ' ';
      }))
    throw rtl::Exception("Ordem inválida: \"" + v + "\" (apenas posições separadas por vírgula).");
  FOrdem = v;
  Guardar("Ordem", v);
}
void TrolOGerarSalario::SetCodigoPerCalc(int v) {
  FPerCalc = v;
  Guardar("CodigoPerCalc", v);
}
void TrolOGerarSalario::SetSelecaoOrgans(const std::string& v) {
  FSelOrgans = v;
  Guardar("SelecaoOrgans", v);
}
void TrolOGerarSalario::SetSelecaoOutEmp(const std::string& v) {
  FSelOutEmp = v;
  Guardar("SelecaoOutEmp", v);
}
void TrolOGerarSalario::SetSelecaoSind(const std::string& v) {
  FSelSind = v;
  Guardar("SelecaoSind", v);
}
void TrolOGerarSalario::SetSelecaoTipoContr(const std::string& v) {
  FSelTipoContr = v;
  Guardar("SelecaoTipoContr", v);
}
void TrolOGerarSalario::SetValorLiqDe(double v) {
  FValorDe = v;
  Guardar("ValorLiqDe", v);
}
void TrolOGerarSalario::SetValorLiqAte(double v) {
  FValorAte = v;
  Guardar("ValorLiqAte", v);
}
void TrolOGerarSalario::SetSelecaoRPA(const std::string& v) {
  FSelRPA = v;
  Guardar("SelecaoRPA", v);
}
void TrolOGerarSalario::SetCodigoSindDissidio(int v) {
  FSindDissidio = v;
  Guardar("CodigoSindDissidio", v);
}
void TrolOGerarSalario::SetCodigoPerCalcAgrupador(int v) {
  FAgrupador = v;
  Guardar("CodigoPerCalcAgrupador", v);
}
void TrolOGerarSalario::SetOperacaoPorNome(bool v) {
  FOperacaoPorNome = v;
  Guardar("OperacaoPorNome", v);
}

std::string TrolOGerarSalario::MontarSQL() const {
  using Kutilinclusao::FilterInterval;
  // Every selection is checked before any statement is put together.
  const std::vector<int> itens = ItensGerar(FGerarValor.empty() ? "1;2;3;4" : FGerarValor);
  const std::string filtroRPA = FilterInterval("TP.SEQ", rtl::Trim(FSelRPA), 1, true);
  const std::string filtroEstab = FilterInterval("R.CODIGOESTAB", rtl::Trim(FSelEstab), 1, true);
  const std::string filtroOrgans = FilterInterval("R.CLASSIFORGAN", rtl::Trim(FSelOrgans), 2, true);
  const std::string filtroSind = FilterInterval("R.CODIGOSIND", rtl::Trim(FSelSind), 1, true);
  std::string filtros = filtroEstab + filtroOrgans + filtroSind +
                        FilterInterval("R.CODIGOTIPOCONTR", rtl::Trim(FSelTipoContr), 1, true) +
                        FilterInterval("R.TIPOCONTA", rtl::Trim(FTiposConta), 1, true);
  // The order names the establishment (11) or the org unit (14) by position.
  bool ordemLocal = false;
  for (const auto& parte : rtl::SplitString(FOrdem, ",")) {
    const std::string posicao = rtl::Trim(parte);
    ordemLocal = ordemLocal || posicao == "11" || posicao == "14";
  }
  const TBuscas buscas{!filtroEstab.empty() || !filtroOrgans.empty() || FEstab > 0 || ordemLocal,
                       !filtroSind.empty()};
  const std::string func = FilterInterval("R.CODIGOFUNCCONTR", rtl::Trim(FSelFunc), 1);
  if (!func.empty()) filtros += " AND (R.TIPOREG = 4 OR " + func + ")";
  const std::string terc = FilterInterval("R.CODIGO", rtl::Trim(FSelTerc), 1);
  if (!terc.empty()) filtros += " AND (R.TIPOREG <> 4 OR " + terc + ")";
  const std::string outEmp = FilterInterval("R.CODIGOOUTEMP", rtl::Trim(FSelOutEmp), 1);
  if (!outEmp.empty()) filtros += " AND (R.TIPOREG <> 4 OR " + outEmp + ")";
  // A bank that is no number is none of the numbers the filters name: kept
  // by "all but", left by "only", and named when it is read.
  const std::string ignorar = FilterInterval("R.CODIGOBANCO", rtl::Trim(FIgnorar), 1);
  if (!ignorar.empty()) filtros += " AND (R.CODIGOBANCO IS NULL OR NOT " + ignorar + ")";
  if (FEstab > 0) filtros += " AND R.CODIGOESTAB = :pCodigoEstab";
  if (FQualBanco == 1) filtros += " AND R.CODIGOBANCO = :pBancoDebito";
  if (FQualBanco == 2) filtros += " AND R.CODIGOBANCO IS DISTINCT FROM :pBancoDebito";
  if (FAgenciaFunc > 0) filtros += " AND R.NUMEROAGENCIA = :pAgenciaFunc";
  if (FValorDe >= 0) filtros += " AND R.VALOR >= :pValorDe";
  if (FValorAte >= 0) filtros += " AND R.VALOR <= :pValorAte";

  const std::string periodos = FAgrupador > 0 ? "P.CODIGOPERCALCULOAGRUPADOR = :pCodigoPerCalcAgrupador"
                                              : "P.CODIGOPERCALCULO = :pCodigoPerCalc";
  std::vector<std::string> fontes;
  for (int item : itens) {
    if (item == 1) fontes.push_back(Liquido(1, "F", periodos, buscas));
    if (item == 2 && FSindDissidio > 0)
      fontes.push_back(
          Liquido(2, "D", "P.CODIGOTIPOCALC = 7 AND P.CODIGOSINDDISSIDIOEMP = :pCodigoSindDissidio", buscas));
    if (item == 3) fontes.push_back(Rescisoes(buscas));
    if (item == 4) fontes.push_back(Terceiros(filtroRPA));
  }
  if (FPensaoJud) fontes.push_back(Pensoes(periodos, buscas));
  if (fontes.empty()) return {};

  std::string sql = "SELECT * FROM (";
  for (size_t i = 0; i < fontes.size(); ++i) sql += (i ? " UNION ALL " : "") + fontes[i];
  sql +=
      ") R WHERE COALESCE(R.TEXTOBANCO, '') <> '' AND COALESCE(R.TEXTOAGENCIA, '') <> '' AND "
      "TRIM(COALESCE(R.NUMEROCONTA, '')) <> ''" +
      filtros;
  const std::string ordem = rtl::Trim(FOrdem);
  if (ordem.empty())
    sql += " ORDER BY 1";
  else if (ordem[0] == ',')
    sql += " ORDER BY 1" + ordem;
  else
    sql += " ORDER BY " + ordem;
  // Credits the chosen order leaves equal follow by what their lines print.
  return sql + kDesempate;
}

void TrolOGerarSalario::CarregarHeader(TArqSal& arq) const {
  auto& h = arq.Header;
  h.CodigoBanco = FBancoDebito;
  h.NumeroAgencia = FAgenciaDebito;
  h.NumeroConta = FContaDebito;
  const std::string banco = rtl::FormatFloat("000", FBancoDebito);
  // Bank and agency codes are stored as texts of 3 and 4 digits.
  const std::string agencia = rtl::FormatFloat("0000", FAgenciaDebito);
  Kutildb::TValoresNomeados v{{"pCodigoEmpresa", FEmpresa},
                              {"pCodigoOutEmp", FOutEmpEmp},
                              {"pCodigoBanco", banco},
                              {"pNumeroAgencia", agencia},
                              {"pNumeroConta", FContaDebito}};
  // The debit account: the company's own, or the other company's when one
  // is chosen; the bank and agency names and digits from BANCO and AGENCIA.
  const std::string conta =
      FOutEmpEmp > 0
          ? "SELECT O.DIGITOCONTA FROM OUTRAEMPRESAAGENCIABANCO O WHERE O.CODIGOEMPRESA = :pCodigoEmpresa"
            " AND O.CODIGOOUTEMP = :pCodigoOutEmp AND O.CODIGOBANCO = :pCodigoBanco"
            " AND O.NUMEROAGENCIA = :pNumeroAgencia AND O.NUMEROCONTA = :pNumeroConta"
          : "SELECT C.DIGITOCONTA FROM EMPRESACONTABANCO C WHERE C.CODIGOEMPRESA = :pCodigoEmpresa"
            " AND C.CODIGOBANCO = :pCodigoBanco AND C.NUMEROAGENCIA = :pNumeroAgencia"
            " AND C.NUMEROCONTA = :pNumeroConta";
  auto ds = Kutildb::ExecutarSQL(conta, v);
  if (!ds->IsEmpty()) h.DigitoConta = rtl::Trim(ds->Fields(0).AsString());
  ds = Kutildb::ExecutarSQL(
      "SELECT A.DIGITOAGENCIA, A.DIGITOAGENCIAALT FROM AGENCIA A WHERE A.CODIGOBANCO = :pCodigoBanco"
      " AND A.NUMEROAGENCIA = :pNumeroAgencia",
      v);
  if (!ds->IsEmpty()) {
    h.DigitoAgencia = rtl::Trim(ds->Fields(0).AsString());
    h.DigitoAgenciaAlt = rtl::Trim(ds->Fields(1).AsString());
  }
  ds = Kutildb::ExecutarSQL("SELECT B.NOMEBANCO FROM BANCO B WHERE B.CODIGOBANCO = :pCodigoBanco", v);
  if (!ds->IsEmpty()) h.NomeBanco = ds->Fields(0).AsString();
  ds = Kutildb::ExecutarSQL("SELECT E.NOMEEMPRESA FROM EMPRESA E WHERE E.CODIGOEMPRESA = :pCodigoEmpresa", v);
  std::string operacao;
  if (FOperacaoPorNome) {
    switch (FTipoOperacao) {
      case 1:
        operacao = "Crédito em conta corrente";
        break;
      case 2:
        operacao = "Crédito em conta poupança";
        break;
      default:
        operacao = "Crédito em conta";
        break;
    }
  } else {
    operacao = "Operação " + std::to_string(FTipoOperacao);
  }
  h.Texto = (ds->IsEmpty() ? std::string() : rtl::Trim(ds->Fields(0).AsString())) + " - " + operacao;
}

namespace {

// The row a credit comes from, as a line names it.
std::string QuemCredita(Db::TkClientDataSet& ds) {
  const std::string empresa = "Empresa " + ds.FieldByName("CODIGOEMPRESA").AsString();
  switch (ds.FieldByName("TIPOREG").AsInteger()) {
    case 4:
      return empresa + ", autônomo " + ds.FieldByName("CODIGO").AsString();
    case 5:
      return empresa + ", beneficiário de pensão do contrato " + ds.FieldByName("CODIGOFUNCCONTR").AsString();
    default:
      return empresa + ", contrato " + ds.FieldByName("CODIGOFUNCCONTR").AsString();
  }
}

}  // namespace

std::unique_ptr<TArqSal> TrolOGerarSalario::GerarDados() const {
  const std::string sql = MontarSQL();
  auto arq = std::make_unique<TArqSal>();
  CarregarHeader(*arq);
  if (sql.empty()) return arq;
  auto ds = Kutildb::ExecutarSQL(sql, Kutildb::TValoresNomeados{{"pCodigoEmpresa", FEmpresa},
                                                                {"pCodigoEstab", FEstab},
                                                                {"pBancoDebito", FBancoDebito},
                                                                {"pAgenciaFunc", FAgenciaFunc},
                                                                {"pValorDe", FValorDe},
                                                                {"pValorAte", FValorAte},
                                                                {"pCodigoPerCalc", FPerCalc},
                                                                {"pCodigoPerCalcAgrupador", FAgrupador},
                                                                {"pCodigoSindDissidio", FSindDissidio},
                                                                {"pDataPgto", FDataPgto},
                                                                {"pDataInicial", FDataInicial},
                                                                {"pDataFinal", FDataFinal}});
  for (; !ds->Eof(); ds->Next()) {
    TArqSalRegE r;
    r.Identificacao = rtl::Trim(ds->FieldByName("IDENT").AsString());
    for (const auto& [numero, texto, nome, fim] :
         {std::tuple{"NUMEROAGENCIA", "TEXTOAGENCIA", "agência", "numérica"},
          std::tuple{"CODIGOBANCO", "TEXTOBANCO", "banco", "numérico"}})
      if (ds->FieldByName(numero).IsNull())
        throw rtl::Exception(QuemCredita(*ds) + ": " + nome + " '" +
                             rtl::EscaparControles(ds->FieldByName(texto).AsString()) + "' não é " + fim +
                             ".");
    r.NumeroAgencia = ds->FieldByName("NUMEROAGENCIA").AsInteger();
    r.DigitoAgencia = rtl::Trim(ds->FieldByName("DIGITOAGENCIA").AsString());
    r.DigitoAgenciaAlt = rtl::Trim(ds->FieldByName("DIGITOAGENCIAALT").AsString());
    r.NumeroConta = rtl::Trim(ds->FieldByName("NUMEROCONTA").AsString());
    r.DigitoConta = rtl::Trim(ds->FieldByName("DIGITOCONTA").AsString());
    r.Nome = rtl::Trim(ds->FieldByName("NOME").AsString());
    r.DataCredito = ds->FieldByName("DATACREDITO").AsDateTime();
    r.Valor = ds->FieldByName("VALOR").AsFloat();
    r.CodigoBanco = ds->FieldByName("CODIGOBANCO").AsInteger();
    std::string cpf;
    for (char c : ds->FieldByName("CPF").AsString())
      if (std::isdigit(static_cast<unsigned char>(c))) cpf += c;
    r.CPF = cpf.empty() ? 0 : rtl::StrToInt64Def(cpf, 0);
    r.Codigo = ds->FieldByName("CODIGO").AsInteger();
    // A credit that rounds to zero cents or less is no credit.
    if (Kutil::RoundValor(r.Valor) <= 0)
      arq->AddSemCredito(std::move(r));
    else
      arq->AddRegE(std::move(r));
  }
  return arq;
}

}  // namespace Rologerarsalario
