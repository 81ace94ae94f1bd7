/*
 * Prints the bank accounts of other companies, one line per account under a heading printed once.
 * ImprimirInterno runs the steps in a fixed order: LerParametros fills the filter fields,
 * AbrirCursorContas turns them into a query through MontarSQL, and the loop copies each row into
 * report values before printing it. The cursor is a member shared by these steps, and
 * ImprimirEmpresa reads the company's name from its current row. A bank selection that cannot be
 * parsed is refused before the query is built.
 */
#include "krolOROutraEmpresaAgenciaBanco.h"

#include "db/Kutilinclusao.h"
#include "payroll/Kutil.h"
#include "report/Kpqclass.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

// All joins are inner, so an account appears only when its company, bank, agency and link to the
// other company all exist. The text ends before any Where, which MontarSQL appends, and its
// aliases are used there in the filters and the order.
constexpr const char* kSelect =
    "Select OEAB.CodigoEmpresa, E.NomeEmpresa, OEAB.CodigoOutEmp, OE.NomeOutemp, OE.FantOutEmp, OEAB.CodigoBanco, "
    "B.NomeBanco, OEAB.NumeroAgencia, A.DigitoAgencia, A.NomeAgencia, OEAB.NumeroConta, OEAB.DigitoConta, "
    "OEAB.TipoConta, OEAB.NumeroContrato, OEAB.ContratoExpHolerite, OEAB.CartaoSalario, OEAB.Razao, "
    "OEAB.IdentServico, OEAB.DescTipoServico, OEAB.ValorTarifa From OutraEmpresaAgenciaBanco OEAB Join Empresa E on "
    "E.CodigoEmpresa = OEAB.CodigoEmpresa Join Banco B on B.CodigoBanco = OEAB.CodigoBanco Join OutraEmpEmp OEE on "
    "OEE.CodigoOutEmp = OEAB.CodigoOutEmp And OEE.CodigoEmpresa = OEAB.CodigoEmpresa Join OutraEmpresa OE on "
    "OE.CodigoOutEmp = OEE.CodigoOutEmp Join Agencia A on A.CodigoBanco = OEAB.CodigoBanco And A.NumeroAgencia = "
    "OEAB.NumeroAgencia";

}  // namespace

// Zero or empty criteria add no condition, and those given are combined. An order outside 0 to 3
// leaves the rows unsorted.
std::string TkrolOROutraEmpresaAgenciaBanco::MontarSQL(int grupo, int empresa, const std::string& outrasEmp,
                                                       const std::string& bancos, int ordem) {
  using Kutilinclusao::FilterInterval;
  std::string filtro;
  auto juntar = [&filtro](const std::string& coluna, const std::string& selecao, int tipo) {
    // The last argument says whether a condition already stands in filtro, so whichever criterion
    // is given first can open the list.
    filtro += FilterInterval(coluna, selecao, tipo, !filtro.empty());
  };
  if (grupo > 0) juntar("OEAB.CodigoEmpresa", Kutildb::EmpresasGrupoCalculo(grupo, "", true), 1);
  if (empresa > 0) juntar("OEAB.CodigoEmpresa", std::to_string(empresa), 1);
  if (!outrasEmp.empty()) juntar("OEAB.CodigoOutEmp", outrasEmp, 1);
  // Bank codes are stored as texts of digits ('001') but chosen as numbers:
  // compared with numbers, the database reads them as numbers, so "1" is
  // bank 001, and intervals and bad lists behave as every other code list.
  if (!bancos.empty()) juntar("OEAB.CodigoBanco", bancos, 1);
  std::string sql = kSelect;
  if (!filtro.empty()) sql += " Where " + filtro;
  switch (ordem) {
    case 0: sql += " Order By OEAB.CodigoOutEmp"; break;
    case 1: sql += " Order By OE.NomeOutemp"; break;
    case 2: sql += " Order By OEAB.CodigoBanco"; break;
    case 3: sql += " Order By B.NomeBanco"; break;
    default: break;
  }
  return sql;
}

// Values other than 1 and 2 give an empty text, so an unknown type leaves the cell blank.
std::string TkrolOROutraEmpresaAgenciaBanco::TextoTipoConta(int tipo) {
  return tipo == 1 ? "Conta Corrente" : tipo == 2 ? "Poupança" : "";
}

// Zero is a real answer here, so the caller passes -1 for a null field to get a blank instead of
// "Não".
std::string TkrolOROutraEmpresaAgenciaBanco::TextoCartaoSalario(int cartao) {
  return cartao == 0 ? "Não" : cartao == 1 ? "Sim" : "";
}

void TkrolOROutraEmpresaAgenciaBanco::LerParametros() {
  auto& rep = *Rep();
  // Blank or non-numeric input becomes 0, which MontarSQL takes as no filter; for pOrdenar, 0 is
  // the order by the other company's code.
  FCodigoGrupoProc = rtl::StrToIntDef(rtl::Trim(rep.GetValues("pGrupoProcessamento")), 0);
  FCodigoEmpresa = rtl::StrToIntDef(rtl::Trim(rep.GetValues("pCodigoEmpresa")), 0);
  FOrder = rtl::StrToIntDef(rtl::Trim(rep.GetValues("pOrdenar")), 0);
  FCodigoOutraEmp = rtl::Trim(rep.GetValues("pCodigoOutraEmp"));
  FCodigoBanco = IntervalosDeBancos(rtl::Trim(rep.GetValues("pCodigoBanco")));
  // A bad bank selection is the panel's text refused, naming its parameter.
  try {
    // Called only for the exception it may throw; the condition it builds is dropped, and
    // MontarSQL builds its own later.
    Kutilinclusao::FilterInterval("CODIGOBANCO", FCodigoBanco, 1);
  } catch (const Kutilinclusao::EFiltroInvalido& e) {
    throw Kpqclass::EkParam(&rep.Param("pCodigoBanco"), e.Message());
  }
}

// Works item by item and joins the items again with semicolons: "1; 5-9" becomes "1;5..9".
std::string TkrolOROutraEmpresaAgenciaBanco::IntervalosDeBancos(const std::string& selecao) {
  // A bank interval is often typed "001-341": it reads as "001..341". Any
  // other item goes to the selection as typed.
  std::string out;
  for (const auto& parte : rtl::SplitString(selecao, ";")) {
    std::string item = rtl::Trim(parte);
    const size_t traco = item.find('-');
    const auto digitos = [](const std::string& t) {
      return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    };
    // Only digits on both sides of the first hyphen make an interval. "-5", "341-" and "1-2-3"
    // fail that test and stay as they are.
    if (traco != std::string::npos && traco > 0 && digitos(item.substr(0, traco)) &&
        digitos(item.substr(traco + 1)))
      item = item.substr(0, traco) + ".." + item.substr(traco + 1);
    out += (out.empty() ? "" : ";") + item;
  }
  return out;
}

void TkrolOROutraEmpresaAgenciaBanco::AbrirCursorContas() {
  FCurTercAgenciaBanco = Kutildb::ExecutarSQL(
      MontarSQL(FCodigoGrupoProc, FCodigoEmpresa, FCodigoOutraEmp, FCodigoBanco, FOrder), {}, true, true, -1, "",
      nullptr, true);
}

void TkrolOROutraEmpresaAgenciaBanco::ImprimirEmpresa() {
  Rep()->SetValues("pNomeEmpresa", FCurTercAgenciaBanco->FieldByName("NomeEmpresa").AsString());
  // Both sections are checked together, so the company's heading is not split between two pages.
  if (!Rep()->CSLCanPrintSection({{8, 1}, {9, 1}})) RepEndOfPage(true);
  RepPrintSection(8);
  RepPrintSection(9);
}

void TkrolOROutraEmpresaAgenciaBanco::ImprimirInterno() {
  // Holds a reference to the member, not its present value, so it frees the cursor opened further
  // down on every exit: an empty result, a normal end or an exception.
  struct TLibera {
    Kutildb::TDataSetPtr& cursor;
    ~TLibera() { Kutildb::DestruirSQL(cursor); }
  } libera{FCurTercAgenciaBanco};
  LerParametros();
  AbrirCursorContas();
  auto& c = *FCurTercAgenciaBanco;
  // ImprimirEmpresa needs a current row, so an empty result leaves before anything is printed.
  if (c.IsEmpty()) return;
  const int total = c.RecordCount();
  c.First();
  ImprimirEmpresa();
  RepPrintSection(10);
  RepPrintSection(9);
  auto& rep = *Rep();
  int feitos = 0;
  for (; !c.Eof(); c.Next()) {
    rep.SetValues("pCodigoOutraEmpresa", c.FieldByName("CodigoOutEmp").AsString());
    rep.SetValues("pNomeOutraEmpresa", c.FieldByName("NomeOutemp").AsString());
    // Pads with zeros on the left to three characters: "1" prints as "001".
    rep.SetValues("pCodigoBanco", Kutil::PreencherEsquerda(c.FieldByName("CodigoBanco").AsString(), 3, "0"));
    rep.SetValues("pNomeBanco", c.FieldByName("NomeBanco").AsString());
    rep.SetValues("pAgencia", c.FieldByName("NumeroAgencia").AsString());
    rep.SetValues("pDGAgencia", c.FieldByName("DigitoAgencia").AsString());
    rep.SetValues("pConta", c.FieldByName("NumeroConta").AsString());
    // The hyphen stands before a digit only.
    const std::string digito = rtl::Trim(c.FieldByName("DigitoConta").AsString());
    // A digit 7 prints as "-7"; a blank one prints nothing, so no hyphen is left hanging.
    rep.SetValues("pDGConta", digito.empty() ? digito : "-" + digito);
    rep.SetValues("pTipoConta", TextoTipoConta(c.FieldByName("TipoConta").AsInteger()));
    rep.SetValues("pCartaoSalario", TextoCartaoSalario(c.FieldByName("CartaoSalario").IsNull()
                                                           ? -1
                                                           : c.FieldByName("CartaoSalario").AsInteger()));
    rep.SetValues("pValorTarifa", rtl::FormatFloat("#,##0.00", c.FieldByName("ValorTarifa").AsFloat()));
    // The room is checked before each line, so an account that does not fit goes whole to the next
    // page.
    if (!rep.CSLCanPrintSection(11)) RepEndOfPage(true);
    RepPrintSection(11);
    // Counts after printing, so the progress reaches total with the last row.
    rep.CSLShowProgress(++feitos, total);
  }
}
