#include "krolORSalarioAlterado.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "QuebraSalarioAlterado.h"
#include "db/CargaCDS.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kcontratoemvigor.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

// One company's salary rows before the period (the period's own rows are
// the lines) and up to the latest date a line's previous salary can stand on;
// for the employees without change, every row up to the period's end.
constexpr const char* kSQLSalariosEmpresa =
    "SELECT CODIGOFUNCCONTR, DATAINICIAL, SEQ, TIPOSALARIO, VALORSAL FROM FUNCSALARIO "
    "WHERE CODIGOEMPRESA = :CodigoEmpresa AND DATAINICIAL < :Inicio AND DATAINICIAL <= :Ate";
constexpr const char* kSQLSalariosAteFim =
    "SELECT CODIGOFUNCCONTR, DATAINICIAL, SEQ, TIPOSALARIO, VALORSAL FROM FUNCSALARIO "
    "WHERE CODIGOEMPRESA = :CodigoEmpresa AND DATAINICIAL <= :Ate";

struct TSalario {
  int Contrato = 0;
  double Data = 0;
  int Seq = 0;
  int TipoSalario = 0;
  double Valor = 0;
};
// Each company's lines as salary rows.
using TSalariosPorEmpresa = std::unordered_map<int, std::vector<TSalario>>;

// One company's salary rows by contract, start and sequence, asked for the
// salary in force before each line: the rows before the period, read once,
// with the lines themselves. A line's contract has all its rows of the
// period among the lines (every selection is of the contract, not of the
// row), so no row a line can ask for is missing; `ate` bounds the read: no
// line asks for a row after it (see Anterior). `inicio` is the period's
// start as the main query bound it. Without `inicio` every row up to `ate`
// is read and no line added: the rows the employees without change are
// tested on (the period's end as `ate`), which hold the lines' rows too.
class TSalariosEmpresa {
 public:
  TSalariosEmpresa(std::optional<rtl::Variant> inicio, rtl::TDateTime ate, TSalariosPorEmpresa linhas)
      : FInicio(std::move(inicio)), FAte(ate), FLinhas(std::move(linhas)) {}

  // The salary in force on `dataFinal` before the line's own row (contract,
  // start, sequence): the latest start not after the date, the latest
  // sequence of that start, among the rows that precede the line's (an
  // earlier start, or its start with a lower sequence), so a line never
  // compares with itself or with a later row of its day. Null without one.
  const TSalario* Anterior(int empresa, int contrato, double dataFinal, double dataLinha, int seqLinha) {
    if (!FLida || empresa != FEmpresa) Ler(empresa);
    const auto antes = [](const TSalario& s, const std::tuple<int, double, int>& k) {
      return std::tie(s.Contrato, s.Data, s.Seq) < k;
    };
    const auto inicio = std::lower_bound(FSalarios.begin(), FSalarios.end(), std::tuple{contrato, 0.0, 0},
                                         [](const TSalario& s, const std::tuple<int, double, int>& k) {
                                           return s.Contrato < std::get<0>(k);
                                         });
    // Both conditions keep a leading run of the contract's rows: the shorter
    // one ends at the answer.
    auto fim = std::lower_bound(inicio, FSalarios.end(), std::tuple{contrato, dataLinha, seqLinha}, antes);
    fim = std::partition_point(inicio, fim, [&](const TSalario& s) { return s.Data <= dataFinal; });
    return fim == inicio ? nullptr : &*std::prev(fim);
  }
  // The row in force at the date: the latest start not after it, the latest
  // sequence of that start. Null without one.
  const TSalario* EmVigor(int empresa, int contrato, double data) {
    return Anterior(empresa, contrato, data, std::numeric_limits<double>::max(), std::numeric_limits<int>::max());
  }
  // Whether the contract has a row starting from `de` to `ate`, both days in.
  bool AlgumEntre(int empresa, int contrato, double de, double ate) {
    const TSalario* s = EmVigor(empresa, contrato, ate);
    return s != nullptr && s->Contrato == contrato && s->Data >= de;
  }

 private:
  void Ler(int empresa) {
    FSalarios.clear();
    Kutildb::TValoresNomeados valores{{"CodigoEmpresa", empresa}, {"Ate", rtl::Variant(FAte)}};
    if (FInicio) valores.push_back({"Inicio", *FInicio});
    auto ds = Kutildb::ExecutarSQL(FInicio ? kSQLSalariosEmpresa : kSQLSalariosAteFim, valores);
    const Db::TField& contrato = ds->FieldByName("CODIGOFUNCCONTR");
    const Db::TField& data = ds->FieldByName("DATAINICIAL");
    const Db::TField& seq = ds->FieldByName("SEQ");
    const Db::TField& tipo = ds->FieldByName("TIPOSALARIO");
    const Db::TField& valor = ds->FieldByName("VALORSAL");
    for (ds->First(); !ds->Eof(); ds->Next())
      FSalarios.push_back({contrato.AsInteger(), data.AsDateTime().Val, seq.AsInteger(), tipo.AsInteger(),
                           valor.AsFloat()});
    if (const auto it = FLinhas.find(empresa); it != FLinhas.end())
      FSalarios.insert(FSalarios.end(), it->second.begin(), it->second.end());
    std::sort(FSalarios.begin(), FSalarios.end(), [](const TSalario& a, const TSalario& b) {
      return std::tie(a.Contrato, a.Data, a.Seq) < std::tie(b.Contrato, b.Data, b.Seq);
    });
    FEmpresa = empresa;
    FLida = true;
  }

  std::optional<rtl::Variant> FInicio;
  rtl::TDateTime FAte;
  TSalariosPorEmpresa FLinhas;
  std::vector<TSalario> FSalarios;
  int FEmpresa = 0;
  bool FLida = false;
};

// The contracts that may list without a salary change: the company's, of
// the listing's selections of the contract (F: kContratosComSindicato, with
// its union in force at the end of the period, when a union is selected),
// still employed at the end of the period. Their salary, position and
// workplace in force are found in memory.
constexpr const char* kSQLSemAlteracao = "SELECT F.CODIGOFUNCCONTR, F.NOMEFUNC, F.DATAADM FROM %s WHERE %s "
                                         "AND (F.DATADEM IS NULL OR F.DATADEM >= :pDataFinal)";

// The main query's workplace in force at the end of the period, which only
// the establishment and org-chart selections read: each line's workplace is
// found in memory (TCatalogosEmpresa).
constexpr const char* kLocalDoFiltro =
    " LEFT JOIN FUNCLOCAL FL ON FL.CODIGOEMPRESA = F.CODIGOEMPRESA AND FL.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR "
    "AND FL.DATATRANSF = (SELECT MAX(X.DATATRANSF) FROM FUNCLOCAL X WHERE X.CODIGOEMPRESA = F.CODIGOEMPRESA "
    "AND X.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR AND X.DATATRANSF <= :pDataFinal)";

// One company's row, workplaces up to the end of the period,
// establishments, org-chart units, positions and their descriptions; the
// contract types of every company.
constexpr const char* kSQLEmpresa = "SELECT NOMEEMPRESA FROM EMPRESA WHERE CODIGOEMPRESA = :CodigoEmpresa";
constexpr const char* kSQLCargos =
    "SELECT CODIGOFUNCCONTR, DATAINICIAL, CODIGOCARGO FROM FUNCCARGO WHERE CODIGOEMPRESA = :CodigoEmpresa "
    "AND DATAINICIAL <= :Ate";
constexpr const char* kSQLDescrCargos =
    "SELECT CODIGOCARGO, DESCRCARGO FROM CARGO WHERE CODIGOEMPRESA = :CodigoEmpresa";
constexpr const char* kSQLTiposContrato = "SELECT CODIGOTIPOCONTR, TIPOCONTR FROM TIPOCONTRATO";

using Kcontratoemvigor::TLinhasEmVigor;
using Kcontratoemvigor::TLinhasPorCodigo;

// One company's catalogues, read once: its name (a company without its row
// lists nothing, as the inner join did; the names' cache trims the name, the
// join did not), a line's workplace is the latest transfer on or before the
// end of the period, its position the latest start on or before the line's
// own date, each with the establishment, unit and description of its code
// (none when the code has no row). Both are read up to the end of the period,
// the latest date a line has; the workplaces only when something reads them
// (`comLocais`: a grouping by establishment or unit, or the employees without
// change, who need one by the period's end).
struct TCatalogosEmpresa {
  Kutildb::TDataSetPtr Empresa, Cargos, DescrCargos;
  std::optional<Kcontratoemvigor::TLocaisEmpresa> Locais;
  int Codigo = -1, NomeEmpresa = 0, DescrCargo = 0;

  void Ler(int empresa, const rtl::Variant& dataFinal, bool comLocais) {
    Codigo = empresa;
    const Kutildb::TValoresNomeados chave{{"CodigoEmpresa", rtl::Variant(empresa)}};
    Empresa = Kutildb::ExecutarSQL(kSQLEmpresa, chave);
    NomeEmpresa = Empresa->FieldByName("NOMEEMPRESA").Index();
    Empresa->First();
    Locais.emplace(empresa, comLocais, dataFinal);
    Cargos = Kutildb::ExecutarSQL(kSQLCargos, Kutildb::TValoresNomeados{{"CodigoEmpresa", rtl::Variant(empresa)},
                                                                       {"Ate", dataFinal}});
    DescrCargos = Kutildb::ExecutarSQL(kSQLDescrCargos, chave);
    DescrCargo = DescrCargos->FieldByName("DESCRCARGO").Index();
    FCargo = Cargos->FieldByName("CODIGOCARGO").Index();
    FCargos = TLinhasEmVigor(*Cargos, "CODIGOFUNCCONTR", "DATAINICIAL");
    FDescrCargos = TLinhasPorCodigo(*DescrCargos, "CODIGOCARGO");
  }

  // The rows of the contract's workplace in force and of its establishment
  // and unit (-1: none): the latest of the transfers read, which stop at the
  // end of the period.
  Kcontratoemvigor::TLocaisEmpresa::TLinhas Local(int contrato) const {
    return Locais->EmVigor(contrato, std::numeric_limits<double>::max());
  }
  // The row of the description of the contract's position at a date (-1:
  // none, or no description).
  int64_t LinhaDescrCargo(int contrato, double data) const {
    return FDescrCargos.Linha(Coluna(*Cargos, FCargo), FCargos.EmVigor(contrato, data));
  }

 private:
  static const Db::TColunaCDS& Coluna(const Db::TkClientDataSet& ds, int campo) {
    return ds.Dados()->Colunas[static_cast<size_t>(campo)];
  }
  int FCargo = 0;
  TLinhasEmVigor FCargos;
  TLinhasPorCodigo FDescrCargos;
};

// The listing's lines: the main query's salary rows of the period (less who
// left on or before its start) with their workplace and position from each
// company's catalogues, in the order of company, contract, start and
// sequence. The columns are the reads' own, so each line reads as when one
// statement joined them.
std::unique_ptr<Db::TkClientDataSet> MontarLinhas(Db::TkClientDataSet& lidas, const rtl::Variant& dataFinal,
                                                  rtl::TDateTime dataInicial, bool comLocais, TCatalogosEmpresa& k) {
  const auto campo = [&lidas](const char* nome) { return lidas.FieldByName(nome).Index(); };
  const int eEmpresa = campo("CODIGOEMPRESA"), eContrato = campo("CODIGOFUNCCONTR"), eNome = campo("NOMEFUNC"), eDataAdm = campo("DATAADM"),
            eDataDem = campo("DATADEM"), eTipo = campo("TIPOSALARIO"), eValor = campo("VALORSAL"),
            eCompl = campo("COMPLSAL"), eTipoContr = campo("CODIGOTIPOCONTR"), eDataInicial = campo("DATAINICIAL"),
            eDataInicialFS = campo("DATAINICIALFS"), eSeq = campo("SEQ");
  const Db::TField &fEmpresa = lidas.Fields(eEmpresa), &fContrato = lidas.Fields(eContrato),
                   &fDem = lidas.Fields(eDataDem), &fData = lidas.Fields(eDataInicial);

  auto tipos = Kutildb::ExecutarSQL(kSQLTiposContrato);
  const int cTipoContr = tipos->FieldByName("TIPOCONTR").Index();
  const TLinhasPorCodigo linhasTipo(*tipos, "CODIGOTIPOCONTR");
  const Db::TColunaCDS& cTipoContrLido = lidas.Dados()->Colunas[static_cast<size_t>(eTipoContr)];
  lidas.First();
  int empresaLida = lidas.Eof() ? 0 : fEmpresa.AsInteger();
  k.Ler(empresaLida, dataFinal, comLocais);
  auto dados = std::make_unique<Db::TkClientDataSet>();
  auto& defs = dados->FieldDefs();
  defs.AddComo("CODIGOEMPRESA", lidas.Fields(eEmpresa));
  defs.AddComo("NOMEEMPRESA", k.Empresa->Fields(k.NomeEmpresa));
  const Kcontratoemvigor::TLocaisEmpresa& c = *k.Locais;  // the columns' types
  defs.AddComo("CODIGOESTAB", c.Locais->Fields(c.Estab));
  defs.AddComo("NOMEESTAB", c.Estabs->Fields(c.NomeEstab));
  defs.AddComo("CLASSIFORGAN", c.Locais->Fields(c.Classif));
  defs.AddComo("DESCRORGAN", c.Unidades->Fields(c.DescrOrgan));
  defs.AddComo("CODIGOFUNCCONTR", lidas.Fields(eContrato));
  defs.AddComo("NOMEFUNC", lidas.Fields(eNome));
  defs.AddComo("DESCRCARGO", k.DescrCargos->Fields(k.DescrCargo));
  for (const int e : {eDataAdm, eDataDem, eTipo, eValor, eCompl})
    defs.AddComo(lidas.Fields(e).FieldName(), lidas.Fields(e));
  defs.AddComo("TIPOCONTR", tipos->Fields(cTipoContr));
  for (const int e : {eDataInicial, eDataInicialFS, eSeq}) defs.AddComo(lidas.Fields(e).FieldName(), lidas.Fields(e));
  dados->CreateDataSet();

  Db::TCargaCDS carga(*dados);
  using Db::Celula;
  for (lidas.First(); !lidas.Eof(); lidas.Next()) {
    // Who left on or before the start of the period is no change of it.
    if (!fDem.IsNull() && fDem.AsDateTime() > 0 && fDem.AsDateTime() <= dataInicial) continue;
    const int empresa = fEmpresa.AsInteger();
    if (empresa != empresaLida) {
      k.Ler(empresa, dataFinal, comLocais);
      empresaLida = empresa;
    }
    if (k.Empresa->Eof()) continue;
    const int contrato = fContrato.AsInteger();
    const int64_t l = lidas.LinhaAtual();
    const auto v = k.Local(contrato);
    const Kcontratoemvigor::TLocaisEmpresa& e = *k.Locais;
    const auto lido = [&](int i) { return Celula(lidas, i, l); };
    const int64_t lTipo = linhasTipo.Linha(cTipoContrLido, l);
    carga.Linha(lido(eEmpresa), Celula(*k.Empresa, k.NomeEmpresa, k.Empresa->LinhaAtual()),
                Celula(*e.Locais, e.Estab, v.Local), Celula(*e.Estabs, e.NomeEstab, v.Estab),
                Celula(*e.Locais, e.Classif, v.Local), Celula(*e.Unidades, e.DescrOrgan, v.Unidade), lido(eContrato),
                lido(eNome),
                Celula(*k.DescrCargos, k.DescrCargo, k.LinhaDescrCargo(contrato, fData.AsDateTime().Val)),
                lido(eDataAdm), lido(eDataDem), lido(eTipo), lido(eValor), lido(eCompl), Celula(*tipos, cTipoContr, lTipo),
                lido(eDataInicial), lido(eDataInicialFS), lido(eSeq));
  }
  carga.Fechar("CODIGOEMPRESA;CODIGOFUNCCONTR;DATAINICIAL;SEQ");
  return dados;
}

// The main query's contracts with the union in force at the end of the
// period, which only the union selection reads.
constexpr const char* kContratosComSindicato =
    "(SELECT FC.*, (SELECT FIRST 1 FSI.CODIGOSIND FROM FUNCSINDICATO FSI WHERE FSI.CODIGOEMPRESA = "
    "FC.CODIGOEMPRESA AND FSI.CODIGOFUNCCONTR = FC.CODIGOFUNCCONTR AND FSI.DATAINICIAL <= :pDataFinal "
    "ORDER BY FSI.DATAINICIAL DESC) AS CODIGOSIND FROM FUNCCONTRATO FC) F";

// A statement's optional part put in or out: its first occurrence replaced.
void Trocar(std::string& sql, std::string_view trecho, std::string_view por) {
  const auto at = sql.find(trecho);
  if (at != std::string::npos) sql.replace(at, trecho.size(), por);
}

constexpr const char* kMascaraValor = "###,###,##0.00";

int Inteiro(const std::string& texto, int padrao) { return rtl::StrToIntDef(rtl::Trim(texto), padrao); }

std::string Recuo(int nivel) { return std::string(static_cast<size_t>((nivel - 3) * 3), ' '); }

}  // namespace

// The company reads the lines and the employees without change share: the
// catalogues of the company read last, its salary rows, and the employees
// without change of the company asked for last, worked out once for all its
// groups (each group only picks its establishment's and unit's).
struct TkrolORSalarioAlterado::TDados {
  TCatalogosEmpresa Catalogos;
  std::optional<TSalariosEmpresa> Salarios;
  int EmpresaContratos = -1;
  Kutildb::TDataSetPtr Contratos;
  struct TSemAlteracao {
    int RecNo = 0;  // in Contratos, by contract
    double Valor = 0;
    int TipoSalario = 0;
    uint32_t Local = 0;
    int64_t DescrCargo = -1;
  };
  std::vector<TSemAlteracao> SemAlteracao;
};

TkrolORSalarioAlterado::TkrolORSalarioAlterado(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {
  const auto* simulacao = GetParams().ParamUnCheck("pSimulacao");
  if (simulacao != nullptr && rtl::Trim(simulacao->GetAsString()) == "1")
    RepObjCaption("etqTitulo", "Simulação de Alteração de Salários");
}

void TkrolORSalarioAlterado::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  if (AParam == nullptr || !rtl::SameText(AParam->NomeParam(), "pListarSemAumento")) return;
  auto& params = GetParams();
  const auto* controle = params.EdFindFieldControl("pListarSemAumento");
  params.EdEnabledField("pListarZerados", controle != nullptr && controle->GetAsString() == "1");
}

void TkrolORSalarioAlterado::AntesConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::AntesConfigurar(AParent);
  auto& query = Rep()->GetQueries(0);
  auto anterior = query.BeforeOpen.Get();
  query.BeforeOpen.Set(this, [this, anterior](Kpqclass::TkpqQuery* q) {
    if (anterior) anterior(q);
    const auto selecionado = [this](const char* nome) {
      const auto* p = GetParams().ParamUnCheck(nome);
      return p != nullptr && !rtl::Trim(p->GetAsString()).empty();
    };
    std::string sql = q->GetSQL();
    if (!selecionado("pCodigoSind")) Trocar(sql, kContratosComSindicato, "FUNCCONTRATO F");
    if (!selecionado("pCodigoEstab") && !selecionado("pClassifOrgan")) Trocar(sql, kLocalDoFiltro, "");
    q->SetSQL(sql);
  });
}

std::string TkrolORSalarioAlterado::TextoTipoSalario(int tipo) {
  static const std::map<int, std::string> textos{{1, "Mensal"}, {2, "Comissão"}, {3, "Aula"},
                                                 {4, "Diário"}, {5, "Hora"},     {6, "Tarefa"}};
  const auto it = textos.find(tipo);
  return it == textos.end() ? std::string() : it->second;
}

void TkrolORSalarioAlterado::FuncSemAlteracao(int CodigoEmpresa, int CodigoEstab,
                                              const std::string& ClassifOrgan) {
  auto& params = GetParams();
  if (RepParam("pListarSemAumento") != "1" || FDados == nullptr) return;
  TDados& d = *FDados;
  if (d.Contratos == nullptr || d.EmpresaContratos != CodigoEmpresa) {
    using Kutilinclusao::FilterInterval;
    std::string where = " 0 = 0  AND F.CODIGOEMPRESA = " + std::to_string(CodigoEmpresa);
    const auto valor = [&](const char* param) {
      return params.ParamExists(param) ? rtl::Trim(params.GetValues(param)) : std::string();
    };
    const auto filtro = [&](const char* coluna, const char* param, int tipo) {
      if (!valor(param).empty()) where += FilterInterval(std::vector<std::string>{coluna}, valor(param), {tipo}, true, 2);
    };
    filtro("F.CODIGOFUNCCONTR", "pCodigoFuncContr", 1);
    filtro("F.NOMEFUNC", "pNomeFunc", 2);
    filtro("F.CODIGOSIND", "pCodigoSind", 1);
    filtro("F.CODIGOTIPOCONTR", "pCodigoTipoContr", 1);
    const std::string contratos = valor("pCodigoSind").empty() ? "FUNCCONTRATO F" : kContratosComSindicato;
    d.Contratos = Kutildb::ExecutarSQL(rtl::Format(kSQLSemAlteracao, {rtl::Variant(contratos), rtl::Variant(where)}),
                                       Kutildb::TValoresNomeados{{"pDataFinal", rtl::Variant(FDataFinal)}});
    d.Contratos->SetIndexFieldNames("CODIGOFUNCCONTR");
    d.EmpresaContratos = CodigoEmpresa;
    if (d.Catalogos.Codigo != CodigoEmpresa)
      d.Catalogos.Ler(CodigoEmpresa, params.Param("pDataFinal").GetValue(), true);
    // The salary in force at the start of the period, none from its start to
    // its end, a workplace by its end.
    const bool zerados = RepParam("pListarZerados") == "S";
    d.SemAlteracao.clear();
    Db::TkClientDataSet& ds = *d.Contratos;
    const Db::TField& fContrato = ds.FieldByName("CODIGOFUNCCONTR");
    for (ds.First(); !ds.Eof(); ds.Next()) {
      const int contrato = fContrato.AsInteger();
      const auto* salario = d.Salarios->EmVigor(CodigoEmpresa, contrato, FDataInicial.Val);
      if (salario == nullptr || (!zerados && !(salario->Valor > 0))) continue;
      if (d.Salarios->AlgumEntre(CodigoEmpresa, contrato, FDataInicial.Val, FDataFinal.Val)) continue;
      const auto local = d.Catalogos.Local(contrato);
      if (local.Local < 0) continue;
      d.SemAlteracao.push_back({ds.RecNo(), salario->Valor, salario->TipoSalario,
                                static_cast<uint32_t>(local.Local),
                                d.Catalogos.LinhaDescrCargo(contrato, FDataFinal.Val)});
    }
  }
  const TCatalogosEmpresa& k = d.Catalogos;
  const Kcontratoemvigor::TLocaisEmpresa& locais = *k.Locais;
  const auto& colunas = locais.Locais->Dados()->Colunas;
  const Db::TColunaCDS& cEstab = colunas[static_cast<size_t>(locais.Estab)];
  const Db::TColunaCDS& cClassif = colunas[static_cast<size_t>(locais.Classif)];
  const Db::TColunaCDS& cDescrCargo = k.DescrCargos->Dados()->Colunas[static_cast<size_t>(k.DescrCargo)];

  Db::TkClientDataSet& ds = *d.Contratos;
  const Db::TField &fContrato = ds.FieldByName("CODIGOFUNCCONTR"), &fNome = ds.FieldByName("NOMEFUNC"),
                   &fDataAdm = ds.FieldByName("DATAADM");
  // A unit's code is a selection of one: refused as the statement's filter
  // refused it, before anything of the group prints.
  if (!ClassifOrgan.empty()) (void)Kutilinclusao::ValorNaSelecao(rtl::Variant::Null(), ClassifOrgan, 2);
  int linhas = 0;
  for (const TDados::TSemAlteracao& f : d.SemAlteracao) {
    // In the group's establishment and unit.
    if (CodigoEstab != 0 && Db::ValorCelula(cEstab, f.Local).AsInteger() != CodigoEstab) continue;
    if (!ClassifOrgan.empty() && !Kutilinclusao::ValorNaSelecao(Db::ValorCelula(cClassif, f.Local), ClassifOrgan, 2))
      continue;
    if (linhas++ == 0) RepPrintSection(12);
    ds.SetRecNo(f.RecNo);
    RepParam("R4", fContrato.AsString());
    RepParam("R5", fNome.AsString());
    RepParam("R6", f.DescrCargo < 0
                       ? std::string()
                       : rtl::Copy(Db::ValorCelula(cDescrCargo, static_cast<uint32_t>(f.DescrCargo)).AsString(), 1, 15));
    RepParam("R7", rtl::DateToStr(fDataAdm.AsDateTime()));
    RepParam("R8", rtl::FormatFloat("#,##0.00", f.Valor));
    RepParam("R9", TextoTipoSalario(f.TipoSalario));
    RepPrintSection(13);
  }
  RepParam("R5", std::to_string(linhas));
  RepPrintSection(14);
}

void TkrolORSalarioAlterado::ImprimirInterno() {
  auto& params = GetParams();
  const auto data = [&](const char* nome, rtl::TDateTime padrao) {
    rtl::TDateTime d;
    const std::string texto = params.ParamExists(nome) ? rtl::Trim(params.GetValues(nome)) : std::string();
    return !texto.empty() && rtl::TryStrToDate(texto, d) ? d : padrao;
  };
  FDataEmissao = data("pDataEmissao", rtl::Now());
  FDataInicial = data("pDataInicial", rtl::EncodeDate(1900, 1, 1));
  FDataFinal = data("pDataFinal", rtl::Now());
  int quebra = Inteiro(params.GetValues("pQuebra"), 1);
  quebra = quebra < 1 ? 1 : (quebra > 3 ? 3 : quebra);
  int ultimoNivel = quebra + 2;
  const bool semAlteracao = RepParam("pListarSemAumento") == "1";
  FDados = std::make_shared<TDados>();
  // The main query's date, as it bound it, for the workplaces in force.
  Rep()->AnexarDataSet(0, MontarLinhas(*Rep()->GetQueries(0).GetDataQuery(), params.Param("pDataFinal").GetValue(),
                                       FDataInicial, ultimoNivel > 3 || semAlteracao, FDados->Catalogos));
  Db::TkClientDataSet* ds = Rep()->GetQueries(0).GetDataQuery();

  const auto campo = [ds](const char* nome) { return ds->FieldByName(nome).Index(); };
  const int cEmpresa = campo("CodigoEmpresa");
  const int cEstab = campo("CodigoEstab");
  const int cClassif = campo("ClassifOrgan");
  const int cContrato = campo("CodigoFuncContr");
  const int cNome = campo("NomeFunc");
  const int cDescrCargo = campo("DescrCargo");
  const int cDataAdm = campo("DataAdm");
  const int cTipoSalario = campo("TipoSalario");
  const int cValorSal = campo("ValorSal");
  const int cComplSal = campo("ComplSal");
  const int cDataInicial = campo("DataInicial");
  const int cSeq = campo("Seq");
  for (const char* nome : {"NomeEmpresa", "NomeEstab", "DescrOrgan", "TipoContr", "DataInicialFS", "DataDem"})
    (void)campo(nome);

  ds->First();
  const int n = ds->RecordCount();

  int nivelOrg = Inteiro(params.GetValues("pNivelOrg"), 0);
  if (nivelOrg < 0) nivelOrg = 0;
  int nivelPagina = Inteiro(params.GetValues("pQuebraPagina"), 1) + 2;
  if (nivelPagina > ultimoNivel) nivelPagina = ultimoNivel;
  const int ordem = Inteiro(params.GetValues("oStep_1"), 0);
  if (ultimoNivel >= 5 && nivelOrg >= 1) ultimoNivel += nivelOrg - 1;

  // The sort matrix: group keys, the chosen order, contract, change date.
  std::vector<std::function<rtl::Variant()>> colunas;
  const auto valor = [ds](int c) { return [ds, c]() { return ds->Fields(c).AsVariant(); }; };
  colunas.push_back(valor(cEmpresa));
  if (ultimoNivel > 3) colunas.push_back(valor(cEstab));
  if (ultimoNivel > 4)
    colunas.push_back([ds, cClassif, nivelOrg]() {
      const std::string c = ds->Fields(cClassif).AsString();
      return rtl::Variant(nivelOrg > 0 ? Krolsfuncoes_u::PontoIdenta(c, nivelOrg) : c);
    });
  if (ordem == 1)
    colunas.push_back([ds, cNome]() {
      return rtl::Variant(rtl::AnsiUpperCase(Kutil::LimparAcentuacao(ds->Fields(cNome).AsString())));
    });
  else if (ordem == 2)
    colunas.push_back(valor(cDescrCargo));
  else if (ordem == 3)
    colunas.push_back(valor(cDataAdm));
  else if (ordem == 4)
    colunas.push_back(valor(cValorSal));
  colunas.push_back(valor(cContrato));
  const int colContrato = static_cast<int>(colunas.size()) - 1;
  colunas.push_back(valor(cDataInicial));
  const int colData = static_cast<int>(colunas.size()) - 1;
  colunas.push_back(valor(cSeq));
  const int colSeq = static_cast<int>(colunas.size()) - 1;

  rtl::Variant matriz = rtl::Variant::CreateArray({{1, n < 1 ? 1 : n}, {0, colSeq}});
  int r = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    ++r;
    for (int c = 0; c <= colSeq; ++c) matriz(r, c) = colunas[static_cast<size_t>(c)]();
  }
  if (n > 1) Kutilvariants::QSort(matriz, colSeq, 1, n, Kutilvariants::QSFuncCEAllCols);
  // DataInicialFS and DataInicial are the same FUNCSALARIO column of the main
  // query; with the sequence, the matrix row finds its own salary row even
  // when two changes share a date.
  const auto posicionar = [&](int linha) {
    return ds->Locate("CodigoEmpresa;CodigoFuncContr;DataInicialFS;Seq",
                      rtl::VarArrayOf({matriz(linha, 0), matriz(linha, colContrato), matriz(linha, colData),
                                       matriz(linha, colSeq)}));
  };

  PayrollListings::TQuebraSalarioAlterado quebras;
  std::map<int, std::string> titulos = quebras.Preparar(ds, nivelOrg, ultimoNivel);
  struct TSoma {
    double Novo = 0, Anterior = 0;
    int Alterados = 0;
  };
  std::map<int, TSoma> somas;

  const auto cabecalho = [&](int nivel, size_t inicio) {
    RepParam("R0", Recuo(nivel) + titulos[nivel].substr(inicio) + quebras.Chave(nivel) + " - " +
                       quebras.Descricao(nivel));
    RepParam("R1", "");
    RepParam("R2", "");
    RepParam("R3", "");
    RepPrintSection(10);
  };

  int linha = 1;
  bool restam = n > 0 && posicionar(1);
  if (n > 0) {
    for (int nivel = 3; nivel <= ultimoNivel; ++nivel) {
      quebras.AbrirNivel(nivel);
      if (nivel != 3) cabecalho(nivel, 9);
    }
  }

  const std::string textoAumento = params.GetValues("pDataAumento");
  const bool comReferencia = !textoAumento.empty() && textoAumento != " ";
  const rtl::TDateTime dataReferencia =
      comReferencia ? rtl::StrToDate(rtl::Trim(textoAumento)) : rtl::TDateTime(0);
  for (const char* etiqueta : {"Etiqueta10", "Etiqueta9", "Etiqueta4", "Etiqueta5"})
    RepObjProperty(etiqueta, "Enabled", rtl::Variant(comReferencia));
  const bool comCompl = RepParam("pCompl") == "S";

  // A line's previous salary stands on or before both its reference date
  // and its own start: the latest of those is as far as the salaries are read.
  const auto dataAnterior = [&](rtl::TDateTime admissao) {
    return admissao <= dataReferencia ? dataReferencia : rtl::TDateTime(admissao + 1);
  };
  rtl::TDateTime ateSalarios = 0;
  TSalariosPorEmpresa linhasSalario;
  if (comReferencia && restam && !semAlteracao) {
    for (ds->First(); !ds->Eof(); ds->Next()) {
      const rtl::TDateTime inicio = ds->Fields(cDataInicial).AsDateTime();
      ateSalarios = std::max<double>(ateSalarios, std::min<double>(dataAnterior(ds->Fields(cDataAdm).AsDateTime()), inicio));
      linhasSalario[ds->Fields(cEmpresa).AsInteger()].push_back(
          {ds->Fields(cContrato).AsInteger(), inicio.Val, ds->Fields(cSeq).AsInteger(),
           ds->Fields(cTipoSalario).AsInteger(), ds->Fields(cValorSal).AsFloat()});
    }
    posicionar(1);
  }
  if (semAlteracao)
    FDados->Salarios.emplace(std::nullopt, FDataFinal, TSalariosPorEmpresa{});
  else
    FDados->Salarios.emplace(params.Param("pDataInicial").GetValue(), ateSalarios, std::move(linhasSalario));
  TSalariosEmpresa& salarios = *FDados->Salarios;
  int ultimoContrato = -1, ultimaEmpresa = 0, ultimoEstab = 0;
  int contratoAnterior = -1, empresaAnterior = -1;
  std::string ultimoClassif;
  int impressas = 0;

  while (restam) {
    RepParam("R1", "");
    RepParam("R2", "");
    RepParam("R3", "");
    const double novo = ds->Fields(cValorSal).AsFloat();
    for (int nivel = 3; nivel <= ultimoNivel; ++nivel) somas[nivel].Novo += novo;

    const int empresa = ds->Fields(cEmpresa).AsInteger();
    const int contrato = ds->Fields(cContrato).AsInteger();
    const bool mesmo = empresa == empresaAnterior && contrato == contratoAnterior;
    for (const char* obj : {"Step_1.CodigoFuncContr", "Step_1.NomeFunc", "Step_1.DataAdm"})
      RepObjProperty(obj, "Enabled", rtl::Variant(!mesmo));
    empresaAnterior = empresa;
    contratoAnterior = contrato;
    if (contrato != ultimoContrato)
      for (int nivel = 3; nivel <= ultimoNivel; ++nivel) somas[nivel].Alterados += 1;
    ultimoContrato = contrato;
    ultimaEmpresa = empresa;
    ultimoEstab = ds->Fields(cEstab).AsInteger();
    ultimoClassif = ds->Fields(cClassif).AsString();
    const rtl::TDateTime admissao = ds->Fields(cDataAdm).AsDateTime();

    if (comReferencia) {
      const auto* salario = salarios.Anterior(empresa, contrato, dataAnterior(admissao).Val,
                                              ds->Fields(cDataInicial).AsDateTime().Val, ds->Fields(cSeq).AsInteger());
      const double anterior = salario == nullptr ? 0.0 : salario->Valor;
      const double aumento = anterior > 0 ? (novo - anterior) * 100 / anterior : 0.0;
      // A monthly salary against an hourly one is no raise: across salary
      // types no percentage prints (the previous salary and the sums stay).
      const bool mesmoTipo = salario == nullptr || salario->TipoSalario == ds->Fields(cTipoSalario).AsInteger();
      RepParam("pSalarioBase", Krolsfuncoes_u::kFormatStr("TR(11,2);AR;ED;FJD,SL,SM;MP(99.999.999.99Z,ZZ)",
                                                          rtl::Variant(anterior)));
      RepParam("pAumento", mesmoTipo ? Krolsfuncoes_u::kFormatStr("TR(3,2);AR;ED;FJD,SL,SM;MP(99Z,ZZ)",
                                                                  rtl::Variant(aumento))
                                     : std::string());
      for (int nivel = 3; nivel <= ultimoNivel; ++nivel) somas[nivel].Anterior += anterior;
    }

    RepObjProperty("Step_1.ComplSal", "Enabled", rtl::Variant(comCompl));
    RepObjProperty("Step_1.ComplSal Legenda", "Enabled", rtl::Variant(comCompl));
    const double complemento = ds->Fields(cComplSal).AsFloat();
    if (complemento == 0)
      RepParam("pComplSal", "");
    else
      RepParam("pComplSal", rtl::FormatFloat(ds->Fields(cTipoSalario).AsInteger() == 5 ? "###,###,##0.000000"
                                                                                       : kMascaraValor,
                                             complemento));

    RepPrintSection(8);
    ++impressas;
    if (RepShowProgress(impressas, n)) return;

    ++linha;
    restam = linha <= n && posicionar(linha);
    if (RepShowProgress(linha, n)) return;

    int fechado = 0;
    for (int nivel = ultimoNivel; nivel >= 3; --nivel) {
      if (restam && !quebras.HouveQuebra(nivel)) break;
      TSoma& s = somas[nivel];
      RepParam("R0", Recuo(nivel) + titulos[nivel] + quebras.Chave(nivel) + " - " + quebras.Descricao(nivel));
      RepParam("R1", rtl::FormatFloat(kMascaraValor, s.Novo));
      RepParam("R2", rtl::FormatFloat(kMascaraValor, s.Anterior));
      RepParam("R3", std::string(static_cast<size_t>((nivel - 3) * 3 + 10), ' ') +
                         "Total de Func. Alterados: " + rtl::FormatFloat("00", s.Alterados));
      if (nivel == ultimoNivel) LinhaEmBranco();
      RepPrintSection(10);
      if (Rep()->CSLCanPrintSection(11)) RepPrintSection(11);
      if (nivel == ultimoNivel)
        FuncSemAlteracao(ultimaEmpresa, ultimoNivel >= 4 ? ultimoEstab : 0,
                         ultimoNivel >= 5 ? ultimoClassif : std::string());
      s = TSoma{};
      // A new group shows its first employee's data again.
      ultimoContrato = -1;
      empresaAnterior = contratoAnterior = -1;
      if (restam) quebras.AbrirNivel(nivel);
      fechado = nivel;
    }
    if (restam && fechado > 0) {
      if (fechado <= nivelPagina) {
        Rep()->SetCSLIsPageEnd(true);
        Rep()->SetPageNo(0);
      }
      for (int nivel = fechado; nivel <= ultimoNivel; ++nivel)
        if (nivel != 3) cabecalho(nivel, 8);
    }
  }
}
