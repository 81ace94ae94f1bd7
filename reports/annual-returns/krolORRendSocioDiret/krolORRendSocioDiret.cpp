#include "krolORRendSocioDiret.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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

// The directors' contract types, as the statements name them. Written in as
// their codes (EscreverTiposDiretor), they let the company's contracts be
// filtered as they are read instead of each contract's type being looked up;
// no such type leaves NULL, which matches no contract.
constexpr std::string_view kTiposDiretor =
    "(SELECT T.CODIGOTIPOCONTR FROM TIPOCONTRATO T WHERE T.TIPOCONTR IN ('04', '08'))";

// The integer codes a statement returns (its first column), ", "-separated,
// to be written into another statement; empty when there are none.
std::string CodigosLidos(const std::string& sql) {
  auto ds = Kutildb::ExecutarSQL(sql);
  std::string codigos;
  for (ds->First(); !ds->Eof(); ds->Next())
    codigos += (codigos.empty() ? "" : ", ") + std::to_string(ds->Fields(0).AsInteger());
  return codigos;
}

std::string EscreverTiposDiretor(std::string sql) {
  const size_t i = sql.find(kTiposDiretor);
  if (i == std::string::npos) return sql;
  const std::string codigos =
      CodigosLidos(std::string(kTiposDiretor.substr(1, kTiposDiretor.size() - 2)) + " ORDER BY 1");
  sql.replace(i, kTiposDiretor.size(), "(" + (codigos.empty() ? std::string("NULL") : codigos) + ")");
  return sql;
}

// The base year's sums of one company, by CPF, each in the order a person's
// own statement used to return them (so a line adds the same values in the
// same order). The events are those of every contract, in the company, of
// any person under the CPF of a listed director or partner: the CPFs come
// first (the directors' contracts and the partners), then each person's
// contracts by the person's CPF (indexed; the contract's CPFFUNC is computed
// from the person and cannot lead a plan). An absent CPF is an empty one, as
// a line without one has always looked up ''. What the statement would
// otherwise look up per calculated event is written in: the events that can
// reach the return (/*EVENTOS*/, so each period of a contract is probed by
// the full key) with their placement (/*LOCAL*/) and sign (/*FORMA*/), and
// the payroll end date of each of the company's periods (/*FIMFOLHA*/): a
// contract's period counts when its workplace date is on or before it.
const char* const kSqlEventos =
    "select c.CPF, fpc.DataPgtoFolha DataPgto, /*LOCAL*/ LocalInformeDirf, Cast(sum(ce.ValorEvento * /*FORMA*/) "
    "as Numeric(18,2)) Valor from (select Coalesce(p0.InscrFederal, '') CPF from FuncContrato f0 left join "
    "Funcionario p0 on p0.CodigoFunc = f0.CodigoFunc where f0.CodigoEmpresa = :pCodigoEmpresa and "
    "f0.CodigoTipoContr in (SELECT T.CODIGOTIPOCONTR FROM TIPOCONTRATO T WHERE T.TIPOCONTR IN ('04', '08')) union "
    "select Coalesce(s.InscrFederal, '') from Socio s where s.CodigoEmpresa = :pCodigoEmpresa) c "
    "join Funcionario p on p.InscrFederal = c.CPF join FuncContrato f on f.CodigoFunc = p.CodigoFunc and "
    "f.CodigoEmpresa = :pCodigoEmpresa join FuncPerCalculo fpc on fpc.CodigoEmpresa = f.CodigoEmpresa and "
    "fpc.CodigoFuncContr = f.CodigoFuncContr and fpc.DataPgtoFolha between :pCompetIni and :pCompetFin and "
    "fpc.DataLocal <= /*FIMFOLHA*/ "
    "join CalculoEvento ce on ce.CodigoEmpresa = fpc.CodigoEmpresa and ce.CodigoPerCalculo = fpc.CodigoPerCalculo "
    "and ce.CodigoFuncContr = fpc.CodigoFuncContr and ce.CodigoEvento in (/*EVENTOS*/) "
    "group by 1, 2, 3 order by 1, 2, 3";

// The events that can reach the return, with where and how they are placed
// on it.
const char* const kSqlEventosDirf =
    "select CodigoEvento, LocalInformeDirf, FormaInformeDirf from Evento where OrigemDadoDirf = 1 and "
    "LocalInformeDirf <> 0 and FormaInformeDirf <> 0 order by CodigoEvento";

// The company's periods that have a payroll end date (a period without one
// takes no contract's events).
const char* const kSqlFimFolha =
    "select CodigoPerCalculo, DataFinalFolha from PeriodoCalculo where CodigoEmpresa = :pCodigoEmpresa and "
    "DataFinalFolha is not null order by CodigoPerCalculo";

// `sql` with `marca` replaced by `texto`.
std::string Escrever(std::string sql, std::string_view marca, const std::string& texto) {
  sql.replace(sql.find(marca), marca.size(), texto);
  return sql;
}

// Other income of the contracts, by the person's CPF.
const char* const kSqlOutrosFunc =
    "select P.INSCRFEDERAL CPF, I.CAMPOINFORME, Cast(SUM(I.VALORRENDIMENTO) as Numeric(18,2)) VALORRENDIMENTO, "
    "Cast(SUM(I.VALORIRRF) as Numeric(18,2)) VALORIRRF from INFORMERENDIMENTOOUTREND I inner join FUNCCONTRATO F "
    "on F.CODIGOEMPRESA = I.CODIGOEMPRESA and F.CODIGOFUNCCONTR = I.CODIGOFUNCCONTR inner join FUNCIONARIO P "
    "on P.CODIGOFUNC = F.CODIGOFUNC where I.CODIGOEMPRESA = :pCodigoEmpresa and P.INSCRFEDERAL is not null and "
    "I.DATAPGTO between :PCOMPETINI and :PCOMPETFIN "
    "group by P.INSCRFEDERAL, I.CAMPOINFORME order by P.INSCRFEDERAL, I.CAMPOINFORME";

// Other income of the partner records, by the partner's CPF.
const char* const kSqlOutrosSocio =
    "select S.INSCRFEDERAL CPF, I.CAMPOINFORME, Cast(SUM(I.VALORRENDIMENTO) as Numeric(18,2)) VALORRENDIMENTO, "
    "Cast(SUM(I.VALORIRRF) as Numeric(18,2)) VALORIRRF from INFORMERENDIMENTOOUTREND I inner join SOCIO S "
    "on S.CODIGOEMPRESA = I.CODIGOEMPRESA and S.CODIGOSOCIO = I.CODIGOSOCIO where I.CODIGOEMPRESA = "
    ":pCodigoEmpresa and S.INSCRFEDERAL is not null and I.DATAPGTO between :PCOMPETINI and :PCOMPETFIN "
    "group by S.INSCRFEDERAL, I.CAMPOINFORME order by S.INSCRFEDERAL, I.CAMPOINFORME";

// The database compares texts as if the shorter ended in spaces: CPFs equal
// but for trailing spaces are one CPF.
std::string ChaveCPF(std::string cpf) {
  while (!cpf.empty() && cpf.back() == ' ') cpf.pop_back();
  return cpf;
}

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

// One company's base-year sums, by CPF (ChaveCPF), read when its first line
// asks for them.
class TRendimentosEmpresa {
 public:
  struct TEvento {
    int Local;
    double Valor;
  };
  struct TOutro {
    int Campo;
    double Rendimento, Irrf;
  };

  TRendimentosEmpresa(rtl::TDateTime inicio, rtl::TDateTime fim) : FInicio(inicio), FFim(fim) {}

  const std::vector<TEvento>& Eventos(int empresa, const std::string& cpf) {
    Ler(empresa);
    return Achar(FEventos, cpf);
  }
  // The contracts' other income goes by the first 14 characters of the CPF,
  // the width of the person's.
  const std::vector<TOutro>& OutrosFunc(int empresa, const std::string& cpf) {
    Ler(empresa);
    return Achar(FOutrosFunc, cpf.substr(0, 14));
  }
  const std::vector<TOutro>& OutrosSocio(int empresa, const std::string& cpf) {
    Ler(empresa);
    return Achar(FOutrosSocio, cpf);
  }

 private:
  template <typename T>
  static const std::vector<T>& Achar(const std::unordered_map<std::string, std::vector<T>>& mapa,
                                     const std::string& cpf) {
    static const std::vector<T> nenhum;
    const auto it = mapa.find(ChaveCPF(cpf));
    return it == mapa.end() ? nenhum : it->second;
  }

  void Ler(int empresa) {
    if (FLido && empresa == FEmpresa) return;
    FEventos.clear();
    FOutrosFunc.clear();
    FOutrosSocio.clear();
    const Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", rtl::Variant(empresa)},
                                            {"pCompetIni", rtl::Variant(FInicio)},
                                            {"pCompetFin", rtl::Variant(FFim)}};
    const TEventosDirf& eventos = EventosDirf();
    const std::string fimFolha = FimFolha(valores);
    if (!eventos.Codigos.empty() && !fimFolha.empty()) {
      std::string sql = EscreverTiposDiretor(kSqlEventos);
      sql = Escrever(sql, "/*LOCAL*/", eventos.Local);
      sql = Escrever(sql, "/*FORMA*/", eventos.Forma);
      sql = Escrever(sql, "/*FIMFOLHA*/", fimFolha);
      sql = Escrever(sql, "/*EVENTOS*/", eventos.Codigos);
      auto ev = Kutildb::ExecutarSQL(sql, valores);
      auto& cpf = ev->FieldByName("CPF");
      auto& local = ev->FieldByName("LocalInformeDirf");
      auto& valor = ev->FieldByName("Valor");
      for (ev->First(); !ev->Eof(); ev->Next())
        FEventos[ChaveCPF(cpf.AsString())].push_back({local.AsInteger(), valor.AsFloat()});
    }
    for (auto [sql, mapa] :
         {std::pair{kSqlOutrosFunc, &FOutrosFunc}, std::pair{kSqlOutrosSocio, &FOutrosSocio}}) {
      auto outros = Kutildb::ExecutarSQL(sql, valores);
      auto& cpf = outros->FieldByName("CPF");
      auto& campo = outros->FieldByName("CAMPOINFORME");
      auto& rendimento = outros->FieldByName("VALORRENDIMENTO");
      auto& irrf = outros->FieldByName("VALORIRRF");
      for (outros->First(); !outros->Eof(); outros->Next())
        (*mapa)[ChaveCPF(cpf.AsString())].push_back(
            {campo.AsInteger(), rendimento.AsFloat(), irrf.AsFloat()});
    }
    FEmpresa = empresa;
    FLido = true;
  }

  // The events that can reach the return, ", "-separated, and their
  // placement and sign as expressions of the calculated event's code; read
  // once a run.
  struct TEventosDirf {
    std::string Codigos, Local, Forma;
  };
  const TEventosDirf& EventosDirf() {
    if (!FEventosLidos) {
      auto ds = Kutildb::ExecutarSQL(kSqlEventosDirf);
      std::string local, forma;
      for (ds->First(); !ds->Eof(); ds->Next()) {
        const std::string codigo = std::to_string(ds->Fields(0).AsInteger());
        FEventosDirf.Codigos += (FEventosDirf.Codigos.empty() ? "" : ", ") + codigo;
        local += " when " + codigo + " then " + std::to_string(ds->Fields(1).AsInteger());
        forma += " when " + codigo + " then " + std::to_string(ds->Fields(2).AsInteger());
      }
      FEventosDirf.Local = "case ce.CodigoEvento" + local + " end";
      FEventosDirf.Forma = "case ce.CodigoEvento" + forma + " end";
      FEventosLidos = true;
    }
    return FEventosDirf;
  }

  // The payroll end date of the company's period, as an expression of the
  // contract's period (NULL for any other); empty when no period has one.
  static std::string FimFolha(const Kutildb::TValoresNomeados& valores) {
    auto ds = Kutildb::ExecutarSQL(kSqlFimFolha, valores);
    std::string quando;
    for (ds->First(); !ds->Eof(); ds->Next())
      quando += " when " + std::to_string(ds->Fields(0).AsInteger()) + " then " +
                Kutil::ValorParaSQL(rtl::Variant(ds->Fields(1).AsDateTime()), Db::ftDate);
    return quando.empty() ? quando : "case fpc.CodigoPerCalculo" + quando + " end";
  }

  rtl::TDateTime FInicio, FFim;
  bool FLido = false, FEventosLidos = false;
  int FEmpresa = 0;
  TEventosDirf FEventosDirf;
  std::unordered_map<std::string, std::vector<TEvento>> FEventos;
  std::unordered_map<std::string, std::vector<TOutro>> FOutrosFunc, FOutrosSocio;
};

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
    std::string sql = EscreverTiposDiretor(principal.GetSQL());
    if (const auto marcador = sql.find(krw::kMarcadorFiltros); marcador != std::string::npos)
      sql.insert(marcador, CondicaoEmpresas("X.CODIGOEMPRESA") + " ");
    principal.SetSQL(sql);
  });
}

// The partners lead: each one's directors are found by the person's CPF
// (indexed), not by the contract's CPFFUNC, which would walk the company's
// contracts.
void TkrolORRendSocioDiret::VerificarNomes() {
  const std::string condicao = CondicaoEmpresas("F.CodigoEmpresa");
  const std::string sql =
      "select distinct        f.CodigoEmpresa,        p.NomeEmpresa,        f.CPFFUNC,        f.NOMEFUNC,        "
      "s.NOMESOCIO   from Socio s  inner join Funcionario pf on pf.InscrFederal = s.InscrFederal  inner join "
      "FuncContrato f on (f.CodigoFunc = pf.CodigoFunc and f.CodigoEmpresa = s.CodigoEmpresa)  inner join "
      "TipoContrato t     on f.CodigoTipoContr = t.CodigoTipoContr  inner join Empresa p     on p.CodigoEmpresa = "
      "f.CodigoEmpresa  inner join ESTAB e     on e.CodigoEmpresa = f.CodigoEmpresa  where e.CodigoEstab = 1 " +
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
  TRendimentosEmpresa rendimentos(inicio, fim);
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
      const int codigoEmpresa = cEmpresa.AsInteger();
      if (cTipoPessoa.AsInteger() == 1)
        for (const auto& ev : rendimentos.Eventos(codigoEmpresa, cpf)) somas.Evento(ev.Local, ev.Valor);
      for (const auto* outros :
           {&rendimentos.OutrosFunc(codigoEmpresa, cpf), &rendimentos.OutrosSocio(codigoEmpresa, cpf)})
        for (const auto& outro : *outros) somas.OutroRendimento(outro.Campo, outro.Rendimento, outro.Irrf);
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
