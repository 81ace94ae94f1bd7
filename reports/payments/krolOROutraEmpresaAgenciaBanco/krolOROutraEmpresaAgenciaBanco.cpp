#include "krolOROutraEmpresaAgenciaBanco.h"

#include "db/Kutilinclusao.h"
#include "payroll/Kutil.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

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

std::string TkrolOROutraEmpresaAgenciaBanco::MontarSQL(int grupo, int empresa, const std::string& outrasEmp,
                                                       const std::string& bancos, int ordem) {
  using Kutilinclusao::FilterInterval;
  std::string filtro;
  auto juntar = [&filtro](const std::string& coluna, const std::string& selecao, int tipo) {
    filtro += FilterInterval(coluna, selecao, tipo, !filtro.empty());
  };
  if (grupo > 0) juntar("OEAB.CodigoEmpresa", Kutildb::EmpresasGrupoCalculo(grupo, "", true), 1);
  if (empresa > 0) juntar("OEAB.CodigoEmpresa", std::to_string(empresa), 1);
  if (!outrasEmp.empty()) juntar("OEAB.CodigoOutEmp", outrasEmp, 1);
  // Bank codes are texts ('001'): their selection is written as literals.
  if (!bancos.empty()) juntar("OEAB.CodigoBanco", bancos, 2);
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

std::string TkrolOROutraEmpresaAgenciaBanco::TextoTipoConta(int tipo) {
  return tipo == 1 ? "Conta Corrente" : tipo == 2 ? "Poupança" : "";
}

std::string TkrolOROutraEmpresaAgenciaBanco::TextoCartaoSalario(int cartao) {
  return cartao == 0 ? "Não" : cartao == 1 ? "Sim" : "";
}

void TkrolOROutraEmpresaAgenciaBanco::LerParametros() {
  auto& rep = *Rep();
  FCodigoGrupoProc = rtl::StrToIntDef(rtl::Trim(rep.GetValues("pGrupoProcessamento")), 0);
  FCodigoEmpresa = rtl::StrToIntDef(rtl::Trim(rep.GetValues("pCodigoEmpresa")), 0);
  FOrder = rtl::StrToIntDef(rtl::Trim(rep.GetValues("pOrdenar")), 0);
  FCodigoOutraEmp = rtl::Trim(rep.GetValues("pCodigoOutraEmp"));
  FCodigoBanco = rtl::Trim(rep.GetValues("pCodigoBanco"));
}

void TkrolOROutraEmpresaAgenciaBanco::AbrirCursorContas() {
  FCurTercAgenciaBanco = Kutildb::ExecutarSQL(
      MontarSQL(FCodigoGrupoProc, FCodigoEmpresa, FCodigoOutraEmp, FCodigoBanco, FOrder), {}, true, true, -1, "",
      nullptr, true);
}

void TkrolOROutraEmpresaAgenciaBanco::ImprimirEmpresa() {
  Rep()->SetValues("pNomeEmpresa", FCurTercAgenciaBanco->FieldByName("NomeEmpresa").AsString());
  if (!Rep()->CSLCanPrintSection({{8, 1}, {9, 1}})) RepEndOfPage(true);
  RepPrintSection(8);
  RepPrintSection(9);
}

void TkrolOROutraEmpresaAgenciaBanco::ImprimirInterno() {
  struct TLibera {
    Kutildb::TDataSetPtr& cursor;
    ~TLibera() { Kutildb::DestruirSQL(cursor); }
  } libera{FCurTercAgenciaBanco};
  LerParametros();
  AbrirCursorContas();
  auto& c = *FCurTercAgenciaBanco;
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
    rep.SetValues("pCodigoBanco", Kutil::PreencherEsquerda(c.FieldByName("CodigoBanco").AsString(), 3, "0"));
    rep.SetValues("pNomeBanco", c.FieldByName("NomeBanco").AsString());
    rep.SetValues("pAgencia", c.FieldByName("NumeroAgencia").AsString());
    rep.SetValues("pDGAgencia", c.FieldByName("DigitoAgencia").AsString());
    rep.SetValues("pConta", c.FieldByName("NumeroConta").AsString());
    rep.SetValues("pDGConta", c.FieldByName("DigitoConta").AsString());
    rep.SetValues("pTipoConta", TextoTipoConta(c.FieldByName("TipoConta").AsInteger()));
    rep.SetValues("pCartaoSalario", TextoCartaoSalario(c.FieldByName("CartaoSalario").IsNull()
                                                           ? -1
                                                           : c.FieldByName("CartaoSalario").AsInteger()));
    rep.SetValues("pValorTarifa", rtl::FormatFloat("#,##0.00", c.FieldByName("ValorTarifa").AsFloat()));
    if (!rep.CSLCanPrintSection(11)) RepEndOfPage(true);
    RepPrintSection(11);
    rep.CSLShowProgress(++feitos, total);
  }
}
