#pragma once
// TrolOGerarSalario: the bank-file data generator. It selects the salary
// credits of a company from the calculated payroll and gives them, with the
// paying account, as a TArqSal the caller owns. A minimal generator over our
// tables: it writes no file and changes nothing in the database.
//
// Settings are named setters; the generator also keeps them, in the order
// they were set, as (name, value) pairs (Configuracoes()).
//
// What it selects. Each item of "values to generate" (";"-separated digits)
// is one source of credits:
//   1 the net pay (event 5020) of the calculation period, or of the periods
//     grouped under the grouping period when that is above 0; credited on
//     the payment date;
//   2 the net pay of the agreement's difference periods (kind 7 of the
//     agreement, when the agreement is above 0); on the payment date;
//   3 the net pay of the terminations paid between the start and end dates
//     (RESCISAOEVENTO 5020); on the termination's payment date;
//   4 the self-employed payments paid between the two dates: gross less the
//     INSS (unless the payment's GPS origin is 1 or 5), the income tax, the
//     alimony, the other discounts, the ISS and the third-party contribution;
//     on the payment's date;
// and the alimony flag adds the alimony amounts (CALCULOPENSAO) of the
// period of item 1 whose beneficiary is paid by deposit (PENSAOJUD.MODOPGTO
// 3), credited to the beneficiary's own account on the payment date.
// Employees credit the account of their contract, payees that of TERCEIRO.
// A credit without a bank, agency or account is left out. Bank and agency
// are texts of digits: the statement reads them as texts and gives their
// numbers only where they are digits, so a row that holds anything else
// ("1234-5", "00A") stops no other row's reading; a credit of such a row
// fails the generation with one line naming the row and the field ("Empresa
// 1, contrato 1: agência '1234-5' não é numérica."). One of zero or
// less (a negative net is carried to a later payroll) is no record of the
// list but is kept apart in TArqSal::SemCredito, for the caller to name.
//
// Filters. Company, establishment, the debit bank and agency choices and the
// net value range are bound values; every selection text (establishments,
// contracts, payees, org units, other companies, unions, contract types,
// account types, banks to ignore, RPAs, the values to generate) goes through
// FilterInterval or a digit check, so a hostile text raises before any SQL
// runs.
//   - bank choice: 0 all banks, 1 only the debit bank, 2 all but it;
//   - employee agency choice: 0 all agencies, else only that agency number;
//   - net value range: a bound below 0 means no bound;
//   - the contract selection narrows the employees' and the alimony credits,
//     the payee, other company and RPA selections the self-employed ones
//     (an RPA is the payment's number, TERCEIROPGTO.SEQ);
//   - operation type and the last setting (operation written by name) only
//     shape the header text.
//
// The record query, whose positions the order text names:
//    1 TIPOREG        record kind (1 payroll, 2 agreement, 3 termination,
//                     4 self-employed, 5 alimony)
//    2 CODIGOFUNCCONTR contract code (the payee's code for kind 4)
//    3 CODIGOEMPRESA  company
//    4 NUMEROAGENCIA  agency number
//    5 DIGITOAGENCIA  agency digit
//    6 CODIGOBANCO    bank code
//    7 DIGITOAGENCIAALT alternative agency digit
//    8 CODIGO         employee (contract) or payee code
//    9 NUMEROCONTA    account
//   10 DIGITOCONTA    account digit
//   11 CODIGOESTAB    establishment
//   12 NOME           name (the beneficiary's for alimony)
//   13 CPF            CPF
//   14 CLASSIFORGAN   org unit
//   15 DATACREDITO    credit date
//   16 IDENT          identification ("F", "D", "R", "A", "P")
//   17 TIPOCONTA      account type (1 when not stored)
//   18 CODIGOOUTEMP   other company (self-employed payments)
//   19 CODIGOSIND     union in force
//   20 CODIGOTIPOCONTR contract type
//   21 VALOR          amount
// The order text is a list of positions (digits, commas and blanks only;
// anything else raises). One that starts with a comma follows the record
// kind ("ORDER BY 1, 6, 4, 8"); one that does not is the whole order
// ("ORDER BY 21"); an empty one orders by the record kind alone. Bank and
// agency numbers are read as integers (stored as digits).
//
// Decisions:
// - Credits the order leaves equal follow by kind, code, name, CPF, bank,
//   agency, account and digit, credit date and amount (positions 1, 8, 12,
//   13, 6, 4, 9, 10, 15, 21 after the chosen ones). Left to the database's
//   sort, equal keys came out in an order that changed with the columns the
//   statement carried; two credits equal in all of these print one same line.
// - The establishment and org unit (the latest transfer) and the union in
//   force (the latest) are looked up only when a filter or the order names
//   them; otherwise those columns are null, as no record field holds them.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "payroll/Arqsal.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

namespace Rologerarsalario {

class TrolOGerarSalario {
 public:
  using TConfiguracao = std::pair<std::string, rtl::Variant>;

  void SetCodigoEmpresa(int v);
  void SetCodigoEstab(int v);
  void SetCodigoOutEmpEmp(int v);
  void SetSelecaoEstab(const std::string& v);
  void SetTipoOperacao(int v);
  void SetQualBanco(int v);
  void SetBancosIgnorar(const std::string& v);
  void SetSelecaoFuncContr(const std::string& v);
  void SetSelecaoTerc(const std::string& v);
  void SetBancoDebito(int v);
  void SetAgenciaDebito(int v);
  void SetContaDebito(const std::string& v);
  void SetAgenciaFunc(int v);
  void SetPensaoJud(uint8_t v);
  void SetGerarValor(const std::string& v);
  void SetTiposConta(const std::string& v);
  void SetDataGeracao(rtl::TDateTime v);
  void SetDataPgto(rtl::TDateTime v);
  void SetDataInicial(rtl::TDateTime v);
  void SetDataFinal(rtl::TDateTime v);
  // Raises rtl::Exception unless the text holds only digits, commas and blanks.
  void SetOrdem(const std::string& v);
  void SetCodigoPerCalc(int v);
  void SetSelecaoOrgans(const std::string& v);
  void SetSelecaoOutEmp(const std::string& v);
  void SetSelecaoSind(const std::string& v);
  void SetSelecaoTipoContr(const std::string& v);
  void SetValorLiqDe(double v);
  void SetValorLiqAte(double v);
  void SetSelecaoRPA(const std::string& v);
  void SetCodigoSindDissidio(int v);
  void SetCodigoPerCalcAgrupador(int v);
  void SetOperacaoPorNome(bool v);

  // The settings in the order they were set.
  const std::vector<TConfiguracao>& Configuracoes() const { return FConfig; }

  // The record query with its filters, as it runs (for the checks).
  std::string MontarSQL() const;
  // Selects the credits; the result is the caller's.
  std::unique_ptr<TArqSal> GerarDados() const;

 private:
  void Guardar(const char* nome, rtl::Variant valor) { FConfig.emplace_back(nome, std::move(valor)); }
  void CarregarHeader(TArqSal& arq) const;

  std::vector<TConfiguracao> FConfig;
  int FEmpresa = 0, FEstab = 0, FOutEmpEmp = 0, FTipoOperacao = 0, FQualBanco = 0;
  int FBancoDebito = 0, FAgenciaDebito = 0, FAgenciaFunc = 0, FPerCalc = 0, FSindDissidio = 0, FAgrupador = 0;
  bool FPensaoJud = false, FOperacaoPorNome = false;
  std::string FSelEstab, FIgnorar, FSelFunc, FSelTerc, FContaDebito, FGerarValor, FTiposConta, FOrdem;
  std::string FSelOrgans, FSelOutEmp, FSelSind, FSelTipoContr, FSelRPA;
  rtl::TDateTime FDataGeracao, FDataPgto, FDataInicial, FDataFinal;
  double FValorDe = -1.0, FValorAte = -1.0;
};

}  // namespace Rologerarsalario
