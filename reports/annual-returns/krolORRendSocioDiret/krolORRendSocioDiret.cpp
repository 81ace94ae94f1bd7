#include "krolORRendSocioDiret.h"

#include <cstdint>
#include <memory>

#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kutil.h"
#include "report/Kfracontrole.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORRendSocioDiret {

namespace {

// The person's contracts are reached through the person's CPF (indexed), not
// the contract's CPFFUNC, which is computed from the person and so cannot
// lead a plan: each partner's statement would walk the company's payroll.
const char* const kSqlEventos =
    " select fpc.DataPgtoFolha DataPgto, e.LocalInformeDirf, Cast(sum(ce.ValorEvento * e.FormaInformeDirf) as "
    "Numeric(18,2)) Valor from FuncContrato f, Funcionario p, FuncPerCalculo fpc, CalculoEvento ce, Evento e, "
    "PeriodoCalculo pc where f.CodigoEmpresa = :pCodigoEmpresa and f.CodigoEmpresa = fpc.CodigoEmpresa and "
    "f.CodigoFuncContr = fpc.CodigoFuncContr and fpc.DataPgtoFolha between :pCompetIni and :pCompetFin and "
    "p.CodigoFunc = f.CodigoFunc and p.InscrFederal = :pCPF and "
    "fpc.CodigoEmpresa = ce.CodigoEmpresa and fpc.CodigoPerCalculo = ce.CodigoPerCalculo and fpc.CodigoFuncContr = "
    "ce.CodigoFuncContr and ce.CodigoEvento = e.CodigoEvento and e.OrigemDadoDirf = 1 and e.LocalInformeDirf <> 0 "
    "and e.FormaInformeDirf <> 0 and PC.CodigoEmpresa = FPC.CodigoEmpresa and PC.CodigoPerCalculo = "
    "FPC.CodigoPerCalculo and PC.DataFinalFolha >= FPC.DataLocal group by fpc.DataPgtoFolha, e.LocalInformeDirf ";

const char* const kSqlOutrosFunc =
    "select I.CAMPOINFORME, Cast(SUM(I.VALORRENDIMENTO) as Numeric(18,2)) VALORRENDIMENTO, "
    "Cast(SUM(I.VALORIRRF) as Numeric(18,2)) VALORIRRF from INFORMERENDIMENTOOUTREND I inner join FUNCCONTRATO F "
    "on F.CODIGOEMPRESA = I.CODIGOEMPRESA and F.CODIGOFUNCCONTR = I.CODIGOFUNCCONTR inner join FUNCIONARIO P "
    "on P.CODIGOFUNC = F.CODIGOFUNC where I.CODIGOEMPRESA = :pCodigoEmpresa and P.INSCRFEDERAL = :pCPF and "
    "I.DATAPGTO between :PCOMPETINI and :PCOMPETFIN "
    "group by I.CAMPOINFORME";

const char* const kSqlOutrosSocio =
    "select I.CAMPOINFORME, Cast(SUM(I.VALORRENDIMENTO) as Numeric(18,2)) VALORRENDIMENTO, "
    "Cast(SUM(I.VALORIRRF) as Numeric(18,2)) VALORIRRF from INFORMERENDIMENTOOUTREND I inner join SOCIO S "
    "on S.CODIGOEMPRESA = I.CODIGOEMPRESA and S.CODIGOSOCIO = I.CODIGOSOCIO where I.CODIGOEMPRESA = "
    ":pCodigoEmpresa and S.INSCRFEDERAL = :pCPF and I.DATAPGTO between :PCOMPETINI and :PCOMPETFIN "
    "group by I.CAMPOINFORME";

// The digits of a text read as a number (0 when there are none).
int64_t NumeroDosDigitos(const std::string& texto) {
  int64_t n = 0;
  for (char c : texto)
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  return n;
}

struct TSomas {
  double tributavel = 0, isento = 0, exclusivo = 0, lucros = 0, irrf = 0;

  void Evento(int local, double valor) {
    switch (local) {
      case 1: tributavel += valor; break;
      case 5: irrf += valor; break;
      case 6: case 7: case 8: case 10: case 11: case 12: isento += valor; break;
      case 9: lucros += valor; break;
      case 13: exclusivo += valor; break;
      case 17: exclusivo -= valor; break;
      default: break;
    }
  }
  void OutroRendimento(int campo, double rendimento, double irrfRetido) {
    switch (campo) {
      case 1: tributavel += rendimento; irrf += irrfRetido; break;
      case 2: lucros += rendimento; break;
      case 3: isento += rendimento; break;
      case 4: case 6: exclusivo += rendimento - irrfRetido; break;
      default: break;
    }
  }
};

// Runs the statement the first time and re-runs it afterwards.
Db::TkClientDataSet& Executar(Kutildb::TDataSetPtr& ds, const char* sql, const Kutildb::TValoresNomeados& valores) {
  if (ds)
    Kutildb::RefreshSQL(ds, valores);
  else
    ds = Kutildb::ExecutarSQL(sql, valores);
  return *ds;
}

}  // namespace

void TkrolORRendSocioDiret::DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) {
  if (AParam == nullptr || !rtl::SameText(AParam->NomeParam(), "oStep_1")) return;
  auto* controle = Sender != nullptr ? Sender : GetParams().EdFindFieldControl("oStep_1");
  RepParam("oFuncSocio", controle != nullptr ? controle->GetAsString() : AParam->GetAsString());
}

std::string TkrolORRendSocioDiret::CondicaoEmpresas(const std::string& coluna) const {
  std::string condicao;
  const std::string empresas = rtl::Trim(GetParams().GetValues("pCodigoEmpresa"));
  if (!empresas.empty()) condicao = Kutilinclusao::FilterInterval(coluna, empresas, 1, false);
  const int grupo = rtl::StrToIntDef(rtl::Trim(GetParams().GetValues("pCodigoGrupoProc")), 0);
  if (grupo > 0) {
    const std::string doGrupo = coluna + " in (select g.CodigoEmpresaProc from GrupoEmpresa g where "
                                         "g.CODIGOGRUPOPROC = " + std::to_string(grupo) + ")";
    condicao = condicao.empty() ? doGrupo : "(" + condicao + " or " + doGrupo + ")";
  }
  return condicao.empty() ? condicao : " and " + condicao;
}

void TkrolORRendSocioDiret::AntesConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::AntesConfigurar(AParent);
  auto& query = Rep()->GetQueries(0);
  auto anterior = query.BeforeOpen.Get();
  query.BeforeOpen.Set(this, [this, anterior](Kpqclass::TkpqQuery* q) {
    if (anterior) anterior(q);
    auto& principal = Rep()->GetQueries(0);
    std::string sql = principal.GetSQL();
    if (const auto marcador = sql.find(krw::kMarcadorFiltros); marcador != std::string::npos) {
      sql.insert(marcador, CondicaoEmpresas("X.CODIGOEMPRESA") + " ");
      principal.SetSQL(sql);
    }
  });
}

void TkrolORRendSocioDiret::VerificarNomes() {
  const std::string condicao = CondicaoEmpresas("F.CodigoEmpresa");
  const std::string sql =
      "select distinct        f.CodigoEmpresa,        p.NomeEmpresa,        f.CPFFUNC,        f.NOMEFUNC,        "
      "s.NOMESOCIO   from FuncContrato f  inner join Socio s on        (s.CodigoEmpresa = f.CodigoEmpresa and        "
      "s.InscrFederal = f.CpfFunc)  inner join TipoContrato t     on f.CodigoTipoContr = t.CodigoTipoContr  inner "
      "join Empresa p     on p.CodigoEmpresa = f.CodigoEmpresa  inner join ESTAB e     on e.CodigoEmpresa = "
      "f.CodigoEmpresa  where e.CodigoEstab = 1 " +
      condicao + "   and not upper(f.NomeFunc) = Upper(s.NomeSocio) " + "   and (t.TIPOCONTR = '04' " +
      "    or t.TIPOCONTR = '08') ";
  auto nomes = Kutildb::ExecutarSQL(sql);
  if (nomes->IsEmpty()) return;
  std::string texto = "Existe diferença entre o Nome do Funcionário em relação ao Nome do Sócio\n";
  std::string empresa;
  bool primeiro = true;
  for (nomes->First(); !nomes->Eof(); nomes->Next()) {
    texto += "\n";
    const std::string codigo = nomes->FieldByName("CodigoEmpresa").AsString();
    if (primeiro || codigo != empresa)
      texto += "Empresa: " + codigo + " " + nomes->FieldByName("NomeEmpresa").AsString() + "\n";
    texto += "  CPF: " + nomes->FieldByName("CPFFUNC").AsString() + "\n";
    texto += "    Nome Func.:" + nomes->FieldByName("NOMEFUNC").AsString() + "\n";
    texto += "    Nome Sócio:" + nomes->FieldByName("NOMESOCIO").AsString() + "\n";
    empresa = codigo;
    primeiro = false;
  }
  throw rtl::Exception(texto);
}

void TkrolORRendSocioDiret::ImprimirInterno() {
  const int ano = rtl::StrToIntDef(GetParams().GetValues("pAnoBase"), 0);
  VerificarNomes();

  // One row per run of rows of one CPF.
  auto& ds = *DataSetPrincipal();
  Db::TkClientDataSet cons;
  for (int i = 0; i < ds.FieldCount(); ++i) {
    const auto& f = ds.Fields(i);
    cons.FieldDefs().Add(f.FieldName(), f.DataType(), f.Size());
  }
  if (ds.FindField("CODIGOSOCIO") == nullptr) cons.FieldDefs().Add("CODIGOSOCIO", Db::ftInteger);
  cons.CreateDataSet();
  auto& fCPF = ds.FieldByName("CPFFunc");
  auto& fOrigem = ds.FieldByName("ORIGEM");
  auto& fContrato = ds.FieldByName("CodigoFuncContr");
  auto& fDataDem = ds.FieldByName("DATADEM");
  std::string cpfAnterior;
  bool primeiro = true;
  for (; !ds.Eof(); ds.Next()) {
    const std::string cpf = fCPF.AsString();
    const bool socio = fOrigem.AsInteger() == 2;
    if (!primeiro && cpf == cpfAnterior) {
      cons.Edit();
      if (socio) {
        cons.FieldByName("CODIGOSOCIO").SetAsInteger(fContrato.AsInteger());
      } else {
        cons.FieldByName("CodigoFuncContr").SetAsInteger(fContrato.AsInteger());
        cons.FieldByName("ORIGEM").SetAsInteger(fOrigem.AsInteger());
      }
      if (NumeroDosDigitos(cons.FieldByName("CPFFUNC").AsString()) == 0)
        cons.FieldByName("CPFFUNC").SetAsString(cpf);
      // An empty dismissal date (still active) beats any date.
      auto& dem = cons.FieldByName("DATADEM");
      if (!dem.IsNull() && (fDataDem.IsNull() || dem.AsDateTime() < fDataDem.AsDateTime())) {
        if (fDataDem.IsNull())
          dem.Clear();
        else
          dem.SetAsDateTime(fDataDem.AsDateTime());
      }
      cons.Post();
    } else {
      cons.Append();
      for (int i = 0; i < ds.FieldCount(); ++i) {
        const auto& f = ds.Fields(i);
        cons.FieldByName(f.FieldName()).SetValue(f.Value());
      }
      if (socio) cons.FieldByName("CODIGOSOCIO").SetAsInteger(fContrato.AsInteger());
      cons.Post();
    }
    cpfAnterior = cpf;
    primeiro = false;
  }
  cons.SetIndexFieldNames(ds.GetIndexFieldNames());

  cons.SetFiltered(false);
  auto& fNome = cons.FieldByName("NomeFunc");
  for (cons.First(); !cons.Eof(); cons.Next()) {
    cons.Edit();
    fNome.SetAsString(rtl::LowerCase(Kutil::LimparAcentuacao(fNome.AsString())));
    cons.Post();
  }

  const rtl::TDateTime inicio = rtl::EncodeDate(ano, 1, 1);
  const rtl::TDateTime fim = rtl::EncodeDate(ano, 12, 31);
  const std::string d0 = Kutil::ValorParaFiltro(rtl::Variant(inicio));
  cons.SetFilter(" DATAINICIOATIV <= " + Kutil::ValorParaFiltro(rtl::Variant(fim)) + " and " + "DATAENCERATIV >= " +
                 d0 + " and " + "(( DATADEM >= " + d0 + " ) or (DATADEM IS NULL))");
  cons.SetFiltered(true);
  cons.First();
  if (cons.Eof()) return;

  Rep()->MsgConfigurar("Mensagem");
  Kutildb::TDataSetPtr eventos, outrosFunc, outrosSocio;
  std::string zerados;
  std::string empresaAnterior;
  std::string cpfImpresso;
  bool inicioEmpresas = true;
  TSomas somas;
  int feitos = 0;
  const int total = cons.RecordCount();
  auto& cEmpresa = cons.FieldByName("CodigoEmpresa");
  auto& cCPF = cons.FieldByName("CPFFunc");
  auto& cContrato = cons.FieldByName("CodigoFuncContr");
  auto& cOrigem = cons.FieldByName("Origem");
  auto& cTipoPessoa = cons.FieldByName("TipoPessoa");
  for (; !cons.Eof(); cons.Next()) {
    const std::string cpf = cCPF.AsString();
    if (cCPF.IsNull() || NumeroDosDigitos(cpf) == 0)
      zerados += cEmpresa.AsString() + (cOrigem.AsInteger() == 1 ? " Funcionário " : " Sócio ") +
                 cContrato.AsString() + " - " + fNome.AsString() + "\n";
    const std::string empresa = cEmpresa.AsString();
    const bool mudouEmpresa = inicioEmpresas || empresa != empresaAnterior;
    if (mudouEmpresa) {
      RepParam("REmpresa", empresa + " - " + cons.FieldByName("NomeEmpresa").AsString());
      RepPrintSection(9);
    }
    if (mudouEmpresa || cpf != cpfImpresso) {
      const Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", rtl::Variant(cEmpresa.AsInteger())},
                                              {"pCompetIni", rtl::Variant(inicio)},
                                              {"pCompetFin", rtl::Variant(fim)},
                                              {"pCPF", rtl::Variant(cpf)}};
      if (cTipoPessoa.AsInteger() == 1) {
        auto& ev = Executar(eventos, kSqlEventos, valores);
        for (ev.First(); !ev.Eof(); ev.Next())
          somas.Evento(ev.FieldByName("LocalInformeDirf").AsInteger(), ev.FieldByName("Valor").AsFloat());
      }
      Kutildb::TValoresNomeados valoresFunc = valores;
      valoresFunc[3].second = rtl::Variant(cpf.substr(0, 14));
      for (auto* outro : {&Executar(outrosFunc, kSqlOutrosFunc, valoresFunc),
                          &Executar(outrosSocio, kSqlOutrosSocio, valores)})
        for (outro->First(); !outro->Eof(); outro->Next())
          somas.OutroRendimento(outro->FieldByName("CAMPOINFORME").AsInteger(),
                                outro->FieldByName("VALORRENDIMENTO").AsFloat(),
                                outro->FieldByName("VALORIRRF").AsFloat());
      auto formatar = [](double v) { return rtl::FormatFloat("###,##0.00", v); };
      RepParam("pRendTribut", formatar(somas.tributavel));
      RepParam("pRendIsento", formatar(somas.isento));
      RepParam("pRendExclusivo", formatar(somas.exclusivo));
      RepParam("pLucros", formatar(somas.lucros));
      RepParam("pIRRF", formatar(somas.irrf));
      RepParam("pCodigoFuncContr", cContrato.AsString());
      RepParam("pNomeFunc", rtl::Capitalize(fNome.AsString()));
      RepParam("pTipoInscr", cTipoPessoa.AsInteger() == 1 ? "F" : "J");
      RepParam("pInscrFederal", cpf);
      RepPrintSection(8);
    }
    Rep()->CSLShowProgress(++feitos, total);
    empresaAnterior = empresa;
    cpfImpresso = cpf;
    inicioEmpresas = false;
    somas = TSomas{};
  }
  if (!rtl::Trim(zerados).empty())
    Rep()->MsgMensagem(1, "Funcionários/Sócios com CPF Zerado\nEmp Func/Sócio \n" + zerados);
}

}  // namespace krolORRendSocioDiret
