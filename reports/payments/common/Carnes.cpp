/*
 * Prints a list of contribution entries with running totals, either by employee or by third party.
 * The loop adds each row to the group and company sums, prints it, then moves to the next row to
 * see whether a group has just ended. Groups are found by comparing neighbouring rows, so the
 * query must deliver the rows of a group together. Totals reach the layout as report parameters,
 * which must be set before their section is printed.
 */
#include "Carnes.h"

#include <algorithm>

#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Pagamentos {

namespace {
constexpr const char* kMascara = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
// The order ties the sums to the totals: the amount at index i is printed through the parameter at
// index i of either list below.
constexpr const char* kCampos[] = {"ValorRemuneracao", "ValorSalContrib", "ValorContrib", "ValorDeducao",
                                   "ValorDebito"};
constexpr const char* kTotaisFunc[] = {"T1", "T2", "T3", "T4", "T5"};
constexpr const char* kTotaisTerc[] = {"pTRemun", "pTSCont", "pTVCont", "pTDeduc", "pTVDevi"};
// The width of a third party's entry (etiNome), a blank before the date.
constexpr int kLarguraEntrada = 49;

// "[code] [name] ([company])" within its column: a long name is cut, never
// the company that tells one booklet from another.
std::string EntradaTerceiro(Db::TkClientDataSet& ds) {
  const std::string codigo = ds.FieldByName("CodigoTerc").AsString() + " ";
  const std::string empresa = " (" + rtl::Trim(ds.FieldByName("NomeEmpresa").AsString()) + ")";
  const std::string nome = rtl::Trim(ds.FieldByName("NomeTerc").AsString());
  // A 5-character code with its blank and a 20-character company part leave 24 characters for the
  // name. If those two alone exceed 49, the name disappears and the entry runs over the width.
  const int cabe = std::max(0, kLarguraEntrada - rtl::Length(codigo) - rtl::Length(empresa));
  return codigo + rtl::TrimRight(rtl::Copy(nome, 1, cabe)) + empresa;
}

}  // namespace

void TkrolORRelacaoCarneBase::ImprimirTotal(const TSomas& somas, const std::string& legenda) {
  const auto& nomes = FVariante.PorFuncionario ? kTotaisFunc : kTotaisTerc;
  for (size_t i = 0; i < somas.size(); ++i) RepParam(nomes[i], Krolsfuncoes_u::kFormatStr(kMascara, somas[i]));
  RepParam(FVariante.PorFuncionario ? "pTipoQuebra" : "pQuebra", legenda);
  RepPrintSection(9);
}

void TkrolORRelacaoCarneBase::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  if (ds.IsEmpty()) return;
  const int total = ds.RecordCount();
  const bool porFunc = FVariante.PorFuncionario;
  // Read once, before the loop, and for employees only: in the third-party list ImprimirTotal uses
  // the same parameter for the legend.
  const int quebra = porFunc ? rtl::StrToInt(RepParam("pQuebra")) : 0;
  const char* chave = porFunc ? "CodigoFuncContr" : "CodigoTerc";
  const char* campoNome = porFunc ? "NomeFunc" : "NomeTerc";
  TSomas grupo{}, empresa{};
  int feitos = 0;
  while (!ds.Eof()) {
    for (size_t i = 0; i < grupo.size(); ++i) {
      const double v = ds.FieldByName(kCampos[i]).AsFloat();
      grupo[i] += v;
      empresa[i] += v;
    }
    if (!porFunc) RepParam("pEntrada", EntradaTerceiro(ds));
    RepPrintSection(8);
    // Keys and name are saved before Next, because the total printed afterwards belongs to the row
    // being left.
    const int codigoEmpresa = ds.FieldByName("CodigoEmpresa").AsInteger();
    const int codigo = ds.FieldByName(chave).AsInteger();
    const std::string nome = ds.FieldByName(campoNome).AsString();
    ds.Next();
    const bool fim = ds.Eof();
    // The end of the data counts as a change of company, so the last company also gets its total.
    // A change also closes the contract group, even when the next company starts with the same
    // contract number.
    const bool outraEmpresa = porFunc && (fim || ds.FieldByName("CodigoEmpresa").AsInteger() != codigoEmpresa);
    if (fim || outraEmpresa || ds.FieldByName(chave).AsInteger() != codigo) {
      ImprimirTotal(grupo, porFunc ? "Total Func: " + rtl::Copy(nome, 1, 23) : "Total Terc: " + rtl::Copy(nome, 1, 21));
      grupo = {};
    }
    if (outraEmpresa) {
      ImprimirTotal(empresa, "Total da Empresa:");
      RepPrintSection(10);
      if (quebra == 1) RepEndOfPage(true);
      empresa = {};
    }
    const bool cancelado = RepShowProgress(++feitos, total);
    // The check comes after the totals, so a group that ended on this row is already printed,
    // while an unfinished one gets no total line.
    if (porFunc && cancelado) break;
  }
}

}  // namespace Pagamentos
