#include "krolORRelacaoEventoAcum.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <unordered_map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/CargaCDS.h"
#include "db/DataSet.h"
#include "payroll/Kcontratoemvigor.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

const char* const kMascara = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";

// The leaves in force at a date, every contract's in one read; a contract's
// situation is its latest leave's (by start, then sequence).
const char* const kSqlSituacao =
    "select a.CodigoEmpresa, a.CodigoFuncContr, a.DataAfast, a.Seq, s.DescrSit "
    "from Afastamento a join Situacao s on a.CodigoSit = s.CodigoSit "
    "where a.DataAfast <= :pData and (a.DataTermino >= :pData or a.DataTermino is null) "
    "and s.TipoSit not in (27, 99) order by 1, 2, 3, 4";

int Inteiro(const std::string& t, int padrao) { return rtl::StrToIntDef(rtl::Trim(t), padrao); }

// The catalogues a company's lines take their texts from, each read once.
// The company with its reference options: a company without them shows "0".
const char* const kSqlEmpresa =
    "SELECT E.NOMEEMPRESA, COALESCE(R.HORACENT, '0') AS HORACENT, COALESCE(R.ARRENDCENTHORA, '0') AS ARRENDCENTHORA "
    "FROM EMPRESA E LEFT JOIN EMPRESAREFEREVENTO R ON R.CODIGOEMPRESA = E.CODIGOEMPRESA "
    "WHERE E.CODIGOEMPRESA = :CODIGOEMPRESA";
const char* const kSqlContratos =
    "SELECT CODIGOFUNCCONTR, NOMEFUNC FROM FUNCCONTRATO WHERE CODIGOEMPRESA = :CODIGOEMPRESA";
// Every workplace and position of every contract; their establishments,
// units and positions' descriptions apart, joined by their keys in memory.
// The contracts' rows are read as stored and ordered in memory.
const char* const kSqlCargos =
    "SELECT CODIGOFUNCCONTR, DATAINICIAL, CODIGOCARGO FROM FUNCCARGO WHERE CODIGOEMPRESA = :CODIGOEMPRESA";
const char* const kSqlDescrCargos =
    "SELECT CODIGOCARGO, DESCRCARGO FROM CARGO WHERE CODIGOEMPRESA = :CODIGOEMPRESA ORDER BY CODIGOCARGO";
const char* const kSqlSindicatos =
    "SELECT CODIGOFUNCCONTR, DATAINICIAL, CODIGOSIND FROM FUNCSINDICATO WHERE CODIGOEMPRESA = :CODIGOEMPRESA";
// Of every company, once.
const char* const kSqlConvencoes =
    "SELECT CODIGOSIND, DATAINICIAL, COALESCE(TIPOQUEBRACAIXA, 0) AS TIPOQUEBRACAIXA FROM SINDCONVENCAO "
    "ORDER BY CODIGOSIND, DATAINICIAL";
const char* const kSqlEventos =
    "SELECT CODIGOEVENTO, DESCREVENTO, REFEREVENTO AS REFEREVENTOMASC, CODIGOPROCED, CODIGOESTRUT FROM EVENTO "
    "WHERE CODIGOEVENTO < 5000 ORDER BY CODIGOEVENTO";

using Kcontratoemvigor::TLinhasEmVigor;
using Kcontratoemvigor::TLinhasPorCodigo;

// The cash-shortage kind of a contract's union at a date: of its latest
// union row by then whose union has a convention by then, that union's
// latest convention's; 0 for none.
int TipoQuebraCaixa(const TLinhasEmVigor& sindicatos, const Db::TColunaCDS& sindicato,
                    const TLinhasEmVigor& convencoes, const Db::TColunaCDS& tipo, int contrato, double data) {
  const auto linhas = sindicatos.AteData(contrato, data);
  for (auto it = linhas.rbegin(); it != linhas.rend(); ++it) {
    const int64_t c = convencoes.EmVigor(sindicato.I[static_cast<size_t>(it->Linha)], data);
    if (c >= 0) return static_cast<int>(tipo.I[static_cast<size_t>(c)]);
  }
  return 0;
}

// A field's values by row id, read through the field on each row.
template <class F>
auto PorLinha(Db::TkClientDataSet& ds, F&& ler) {
  std::vector<decltype(ler())> valores(ds.Dados()->Linhas());
  for (ds.First(); !ds.Eof(); ds.Next()) valores[static_cast<size_t>(ds.LinhaAtual())] = ler();
  return valores;
}

}  // namespace

// One company's catalogues, read once, and where their columns are. The
// unions are read only where a convention has a cash-shortage kind: without
// one every contract's kind is 0.
struct RelacaoEventoAcum::TLinhas::TDados {
  struct TEmpresa {
    Kutildb::TDataSetPtr Empresa, Contratos, Cargos, DescrCargos, Sindicatos;
    std::optional<Kcontratoemvigor::TLocaisEmpresa> Locais;
    TLinhasPorCodigo VContratos, VDescrCargos;
    TLinhasEmVigor VCargos, VSindicatos;
    std::vector<int> EstabDoLocal;
    std::vector<double> InicioDoCargo;
    std::string NomeEmpresa, HoraCent, Arredonda;
    int NomeFunc = 0, Cargo = 0, DescrCargo = 0, Sindicato = 0;

    // Without the workplaces only their columns are read (no rows).
    TEmpresa(int codigoEmpresa, bool comLocais, bool comSindicatos) {
      const Kutildb::TValoresNomeados chave{{"CODIGOEMPRESA", codigoEmpresa}};
      Empresa = Kutildb::ExecutarSQL(kSqlEmpresa, chave);
      Contratos = Kutildb::ExecutarSQL(kSqlContratos, chave);
      Locais.emplace(codigoEmpresa, comLocais);
      Cargos = Kutildb::ExecutarSQL(kSqlCargos, chave);
      DescrCargos = Kutildb::ExecutarSQL(kSqlDescrCargos, chave);
      VContratos = TLinhasPorCodigo(*Contratos, "CODIGOFUNCCONTR");
      VCargos = TLinhasEmVigor(*Cargos, "CODIGOFUNCCONTR", "DATAINICIAL");
      VDescrCargos = TLinhasPorCodigo(*DescrCargos, "CODIGOCARGO");
      if (comSindicatos) {
        Sindicatos = Kutildb::ExecutarSQL(kSqlSindicatos, chave);
        VSindicatos = TLinhasEmVigor(*Sindicatos, "CODIGOFUNCCONTR", "DATAINICIAL");
        Sindicato = Sindicatos->FieldByName("CODIGOSIND").Index();
      }
      NomeFunc = Contratos->FieldByName("NOMEFUNC").Index();
      Cargo = Cargos->FieldByName("CODIGOCARGO").Index();
      DescrCargo = DescrCargos->FieldByName("DESCRCARGO").Index();
      const Db::TField& estab = Locais->Locais->Fields(Locais->Estab);
      EstabDoLocal = PorLinha(*Locais->Locais, [&] { return estab.AsInteger(); });
      const Db::TField& inicio = Cargos->FieldByName("DATAINICIAL");
      InicioDoCargo = PorLinha(*Cargos, [&] { return inicio.AsDateTime().Val; });
      Empresa->First();
      if (!Empresa->Eof()) {
        NomeEmpresa = Empresa->FieldByName("NOMEEMPRESA").AsString();
        HoraCent = Empresa->FieldByName("HORACENT").AsString();
        Arredonda = Empresa->FieldByName("ARRENDCENTHORA").AsString();
      }
    }
    const Db::TColunaCDS& Coluna(const Kutildb::TDataSetPtr& ds, int campo) const {
      return ds->Dados()->Colunas[static_cast<size_t>(campo)];
    }
  };
  Db::TkClientDataSet* Eventos = nullptr;
  Kutildb::TDataSetPtr Catalogo;
  int CodigoEmpresa = 0, CodigoFuncContr = 0, CodigoEvento = 0, DescrEvento = 0, Estrut = 0;
  std::vector<std::unique_ptr<TEmpresa>> Empresas;
};

Db::TCelula RelacaoEventoAcum::TLinhas::Celula(const TLinha& l, TColuna c) const {
  using Db::Celula;
  const TDados& d = *Dados;
  const TDados::TEmpresa& e = *d.Empresas[l.Catalogos];
  const Kcontratoemvigor::TLocaisEmpresa& locais = *e.Locais;
  switch (c) {
    case TColuna::Estab: return Celula(*locais.Locais, locais.Estab, l.Local.Local);
    case TColuna::NomeEstab: return Celula(*locais.Estabs, locais.NomeEstab, l.Local.Estab);
    case TColuna::Classif: return Celula(*locais.Locais, locais.Classif, l.Local.Local);
    case TColuna::DescrOrgan: return Celula(*locais.Unidades, locais.DescrOrgan, l.Local.Unidade);
    case TColuna::Contrato: return Celula(*d.Eventos, d.CodigoFuncContr, l.LinhaEvento);
    case TColuna::NomeFunc: return Celula(*e.Contratos, e.NomeFunc, l.LinhaContrato);
    case TColuna::Evento: return Celula(*d.Eventos, d.CodigoEvento, l.LinhaEvento);
    case TColuna::DescrEvento: return Celula(*d.Catalogo, d.DescrEvento, l.LinhaCatalogo);
    case TColuna::Estrut: return Celula(*d.Catalogo, d.Estrut, l.LinhaCatalogo);
    case TColuna::Cargo: return Celula(*e.Cargos, e.Cargo, l.LinhaCargo);
    case TColuna::DescrCargo: return Celula(*e.DescrCargos, e.DescrCargo, l.LinhaDescrCargo);
  }
  return {};
}
const std::string& RelacaoEventoAcum::TLinhas::NomeEmpresa(const TLinha& l) const {
  return Dados->Empresas[l.Catalogos]->NomeEmpresa;
}
const std::string& RelacaoEventoAcum::TLinhas::HoraCent(const TLinha& l) const {
  return Dados->Empresas[l.Catalogos]->HoraCent;
}
const std::string& RelacaoEventoAcum::TLinhas::Arredonda(const TLinha& l) const {
  return Dados->Empresas[l.Catalogos]->Arredonda;
}

// The listing's rows: each calculated event of the range (the main query,
// read as stored, put in the listing's order) with its company, contract and event, the
// workplace and position in force at its period's end (the latest transfer
// or start on or before it; none when the period has no end), and its
// contract's union's cash-shortage kind then. Rows whose company, contract
// or event is not registered are left out. Their values read as the columns
// of one statement joining them per row would.
RelacaoEventoAcum::TLinhas RelacaoEventoAcum::MontarLinhas(Db::TkClientDataSet& eventos, bool comLocais) {
  auto convencoes = Kutildb::ExecutarSQL(kSqlConvencoes);
  const TLinhasEmVigor vConvencoes(*convencoes, "CODIGOSIND", "DATAINICIAL");
  const Db::TColunaCDS& tipoQuebraCaixa =
      convencoes->Dados()->Colunas[static_cast<size_t>(convencoes->FieldByName("TIPOQUEBRACAIXA").Index())];
  const bool comSindicatos =
      std::any_of(tipoQuebraCaixa.I.begin(), tipoQuebraCaixa.I.end(), [](int64_t t) { return t != 0; });

  TLinhas resultado;
  resultado.Dados = std::make_shared<TLinhas::TDados>();
  TLinhas::TDados& d = *resultado.Dados;
  d.Eventos = &eventos;
  d.Catalogo = Kutildb::ExecutarSQL(kSqlEventos);
  Db::TkClientDataSet& catalogo = *d.Catalogo;
  const TLinhasPorCodigo vEventos(catalogo, "CODIGOEVENTO");
  d.DescrEvento = catalogo.FieldByName("DESCREVENTO").Index();
  d.Estrut = catalogo.FieldByName("CODIGOESTRUT").Index();
  const Db::TField& fProced = catalogo.FieldByName("CODIGOPROCED");
  const std::vector<int> procedDoEvento = PorLinha(catalogo, [&] { return fProced.AsInteger(); });
  d.CodigoEmpresa = eventos.FieldByName("CODIGOEMPRESA").Index();
  d.CodigoFuncContr = eventos.FieldByName("CODIGOFUNCCONTR").Index();
  d.CodigoEvento = eventos.FieldByName("CODIGOEVENTO").Index();

  // The events in the listing's order: company, contract, event,
  // competence, then period and complementary number (with company,
  // contract and event, the table's key: no two rows alike). Each row's own
  // values are read as it comes.
  struct TOrdem {
    int Empresa, Contrato, Evento;
    double Compet;
    int Periodo, Complementar;
    uint32_t Linha;
    auto operator<=>(const TOrdem&) const = default;
  };
  std::vector<TOrdem> ordem;
  std::vector<TLinha>& linhas = resultado.Linhas;
  // A period's end, or none (NaN): without one nothing is in force.
  std::vector<double> fins;
  {
    const auto n = static_cast<size_t>(eventos.RecordCount());
    ordem.reserve(n);
    linhas.reserve(n);
    fins.reserve(n);
    const Db::TField &fEmpresa = eventos.Fields(d.CodigoEmpresa), &fContrato = eventos.Fields(d.CodigoFuncContr),
                     &fEvento = eventos.Fields(d.CodigoEvento), &fCompet = eventos.FieldByName("COMPET"),
                     &fPeriodo = eventos.FieldByName("CODIGOPERCALCULO"),
                     &fComplementar = eventos.FieldByName("COMPLEMENTAR"), &fRefer = eventos.FieldByName("REFEREVENTO"),
                     &fValor = eventos.FieldByName("VALOREVENTO"), &fBase = eventos.FieldByName("BASEEVENTO"),
                     &fDataFinal = eventos.FieldByName("DATAFINAL");
    for (eventos.First(); !eventos.Eof(); eventos.Next()) {
      TLinha& l = linhas.emplace_back();
      l.Empresa = fEmpresa.AsInteger();
      l.Contrato = fContrato.AsInteger();
      l.Evento = fEvento.AsInteger();
      l.ReferInteira = fRefer.AsInteger();
      l.Refer = fRefer.AsFloat();
      l.Valor = fValor.AsFloat();
      l.Base = fBase.AsFloat();
      l.LinhaEvento = eventos.LinhaAtual();
      fins.push_back(fDataFinal.IsNull() ? std::numeric_limits<double>::quiet_NaN() : fDataFinal.AsDateTime().Val);
      ordem.push_back({l.Empresa, l.Contrato, l.Evento, fCompet.AsDateTime().Val, fPeriodo.AsInteger(),
                       fComplementar.AsInteger(), static_cast<uint32_t>(ordem.size())});
    }
    std::sort(ordem.begin(), ordem.end());
  }

  resultado.Ordem.reserve(ordem.size());
  TLinhas::TDados::TEmpresa* e = nullptr;
  int empresaLida = 0;
  for (const TOrdem& o : ordem) {
    if (!e || o.Empresa != empresaLida) {
      d.Empresas.push_back(std::make_unique<TLinhas::TDados::TEmpresa>(o.Empresa, comLocais, comSindicatos));
      e = d.Empresas.back().get();
      empresaLida = o.Empresa;
    }
    TLinha& l = linhas[o.Linha];
    l.LinhaContrato = e->VContratos.Linha(o.Contrato);
    l.LinhaCatalogo = vEventos.Linha(o.Evento);
    if (e->Empresa->Eof() || l.LinhaContrato < 0 || l.LinhaCatalogo < 0) continue;
    l.Catalogos = d.Empresas.size() - 1;
    l.Proced = procedDoEvento[static_cast<size_t>(l.LinhaCatalogo)];
    const double fim = fins[o.Linha];
    if (!std::isnan(fim)) {
      l.Local = e->Locais->EmVigor(o.Contrato, fim);
      l.LinhaCargo = e->VCargos.EmVigor(o.Contrato, fim);
      if (comSindicatos)
        l.TipoQuebraCaixa =
            TipoQuebraCaixa(e->VSindicatos, e->Coluna(e->Sindicatos, e->Sindicato), vConvencoes, tipoQuebraCaixa,
                            o.Contrato, fim);
    }
    l.LinhaDescrCargo = e->VDescrCargos.Linha(e->Coluna(e->Cargos, e->Cargo), l.LinhaCargo);
    if (l.Local.Local >= 0) l.Estab = e->EstabDoLocal[static_cast<size_t>(l.Local.Local)];
    if (l.LinhaCargo >= 0) l.DataInicial = e->InicioDoCargo[static_cast<size_t>(l.LinhaCargo)];
    resultado.Ordem.push_back(o.Linha);
  }
  return resultado;
}

namespace {

// A sort key's cell as the runtime's sort of a variant matrix ranks it
// (QSort with QSFuncCEAllCols): a null before a number before a text,
// numbers by value, texts by AnsiCompareText.
struct TCelulaChave {
  int Posto = 0;  // 0 null, 1 number, 2 text
  double Valor = 0;  // a text's: its place among the column's distinct texts
};

// One key column of the sort: a cell per row, the texts apart (each distinct
// text once).
class TColunaChave {
 public:
  void Acrescentar(double numero) { FCelulas.push_back({1, numero}); }
  void Acrescentar(const rtl::Variant& v) {
    if (v.IsClear()) {
      FCelulas.push_back({0, 0});
    } else if (v.IsString()) {
      const auto [it, novo] = FIdDoTexto.emplace(v.AsString(), static_cast<int>(FTextos.size()));
      if (novo) FTextos.push_back(it->first);
      FCelulas.push_back({2, static_cast<double>(it->second)});
    } else {
      FCelulas.push_back({1, v.AsFloat()});
    }
  }
  // Each text cell's value becomes its text's rank (equal texts, one rank),
  // so that rows compare as numbers. Each text's forms are made once.
  void Ordenar() {
    std::vector<std::pair<std::string, std::string>> formas;
    formas.reserve(FTextos.size());
    for (const std::string& t : FTextos) formas.emplace_back(rtl::AnsiFoldText(t), rtl::AnsiUpperCase(t));
    std::vector<int> ids(FTextos.size());
    std::iota(ids.begin(), ids.end(), 0);
    const auto forma = [&](int i) -> const auto& { return formas[static_cast<size_t>(i)]; };
    std::sort(ids.begin(), ids.end(), [&](int a, int b) { return forma(a) < forma(b); });
    std::vector<double> posto(ids.size());
    for (size_t k = 0; k < ids.size(); ++k)
      posto[static_cast<size_t>(ids[k])] = k > 0 && forma(ids[k - 1]) == forma(ids[k])
                                               ? posto[static_cast<size_t>(ids[k - 1])]
                                               : static_cast<double>(k);
    for (TCelulaChave& cel : FCelulas)
      if (cel.Posto == 2) cel.Valor = posto[static_cast<size_t>(cel.Valor)];
  }
  const TCelulaChave& operator[](size_t linha) const { return FCelulas[linha]; }

 private:
  std::vector<TCelulaChave> FCelulas;
  std::vector<std::string> FTextos;
  std::unordered_map<std::string, int> FIdDoTexto;
};

// The rows' places (0-based, in the dataset's order) sorted by the keys'
// values; equal keys keep the dataset's order.
std::vector<size_t> OrdemDasLinhas(std::vector<TColunaChave>& chaves, size_t n) {
  for (TColunaChave& c : chaves) c.Ordenar();
  std::vector<size_t> ordem(n);
  std::iota(ordem.begin(), ordem.end(), 0);
  std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
    for (const TColunaChave& c : chaves) {
      const TCelulaChave &x = c[a], &y = c[b];
      if (x.Posto != y.Posto) return x.Posto < y.Posto;
      if (x.Valor != y.Valor) return x.Valor < y.Valor;
    }
    return false;
  });
  return ordem;
}

}  // namespace

void TkrolORRelacaoEventoAcum::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  Krwutilapp::AvisosArredondamento(AParent);
}

void TkrolORRelacaoEventoAcum::ImprimirInterno() {
  auto& params = GetParams();
  DataSetPrincipal()->First();
  if (DataSetPrincipal()->Eof()) return;
  int quebra = Inteiro(params.GetValues("pQuebra"), 1) + 2;
  if (quebra < 3 || quebra > 6) quebra = 3;
  const int nivelOrg = Inteiro(params.GetValues("pNivelOrg"), 0);
  int nivelPagina = Inteiro(params.GetValues("pQuebraPagina"), 1) + 2;
  if (nivelPagina > quebra) nivelPagina = quebra;
  // The establishment and the unit count only where they group the lines or
  // break the pages.
  const bool comLocais = quebra == 4 || quebra == 5 || nivelPagina == 4 || nivelPagina == 5;
  const RelacaoEventoAcum::TLinhas dados = RelacaoEventoAcum::MontarLinhas(*DataSetPrincipal(), comLocais);
  const std::vector<RelacaoEventoAcum::TLinha>& linhas = dados.Linhas;
  if (dados.Ordem.empty()) return;
  using RelacaoEventoAcum::TColuna;
  using RelacaoEventoAcum::TLinha;
  auto texto = [&dados](const TLinha& l, TColuna c) { return dados.Texto(l, c); };
  FMascEvento = std::make_unique<Krolomascevento::TrolOMascEvento>();
  struct TLiberar {
    std::unique_ptr<Krolomascevento::TrolOMascEvento>& m;
    ~TLiberar() { m.reset(); }
  } liberar{FMascEvento};

  const int ordem = Inteiro(params.GetValues("poStep_1"), 0);
  const int moeda = Inteiro(params.GetValues("pMoeda"), 0);
  const int diaConver = Inteiro(params.GetValues("pDiaConver"), 0);
  const rtl::TDateTime competIni = rtl::StrToDate(params.GetValues("pCompetIni"));
  const rtl::TDateTime competFim = rtl::StrToDate(params.GetValues("pCompetFim"));

  // The sort: the grouping's keys, the name when asked, the contract; equal
  // keys keep the rows' order.
  enum class TChave { Empresa, Estab, Classif, Evento, Nome, Contrato };
  const bool ordenar = !(quebra == 3 && ordem != 1);
  std::vector<TChave> chaves{TChave::Empresa};
  if (quebra == 4 || quebra == 5) chaves.push_back(TChave::Estab);
  if (quebra == 5) chaves.push_back(TChave::Classif);
  chaves.push_back(TChave::Evento);
  if (ordem == 1) chaves.push_back(TChave::Nome);
  chaves.push_back(TChave::Contrato);

  // Each row's unit, and the sort keys of each stretch of rows in a row that
  // cannot differ in them (the same company's contract, event and
  // workplace): the stretches sorted stably and laid out again are the rows
  // sorted stably.
  std::vector<int> unidadeDa(linhas.size(), 0);  // the unit's key (its code, cut to the levels asked for) as a number
  std::vector<TColunaChave> colunasChave(ordenar ? chaves.size() : 0);
  std::unordered_map<std::string, int> unidadeDoCodigo, unidades;
  std::vector<std::string> chaveDaUnidade;
  std::vector<size_t> trechos;  // where each stretch starts in the rows' order
  const std::vector<uint32_t>& lidas = dados.Ordem;
  const size_t n = lidas.size();
  for (size_t i = 0; i < n; ++i) {
    const TLinha& v = linhas[lidas[i]];
    const TLinha* anterior = i > 0 ? &linhas[lidas[i - 1]] : nullptr;
    const bool mesmoLocal =
        anterior && anterior->Catalogos == v.Catalogos && anterior->Local.Local == v.Local.Local;
    // Units compare by their code's text (cut to the levels asked for).
    if (comLocais && mesmoLocal) {
      unidadeDa[lidas[i]] = unidadeDa[lidas[i - 1]];
    } else if (comLocais) {
      const std::string classif = texto(v, TColuna::Classif);
      auto it = unidadeDoCodigo.find(classif);
      if (it == unidadeDoCodigo.end()) {
        const std::string chave = nivelOrg != 0 ? Krolsfuncoes_u::PontoIdenta(classif, nivelOrg) : classif;
        const auto [u, nova] = unidades.emplace(chave, static_cast<int>(unidades.size()));
        if (nova) chaveDaUnidade.push_back(chave);
        it = unidadeDoCodigo.emplace(classif, u->second).first;
      }
      unidadeDa[lidas[i]] = it->second;
    }
    if (!ordenar || (mesmoLocal && anterior->Evento == v.Evento && anterior->Contrato == v.Contrato &&
                     anterior->LinhaContrato == v.LinhaContrato))
      continue;
    trechos.push_back(i);
    for (size_t c = 0; c < colunasChave.size(); ++c) {
      TColunaChave& coluna = colunasChave[c];
      switch (chaves[c]) {
        case TChave::Empresa: coluna.Acrescentar(v.Empresa); break;
        case TChave::Evento: coluna.Acrescentar(v.Evento); break;
        case TChave::Contrato: coluna.Acrescentar(v.Contrato); break;
        case TChave::Estab: coluna.Acrescentar(Db::Valor(dados.Celula(v, TColuna::Estab))); break;
        case TChave::Nome: coluna.Acrescentar(Db::Valor(dados.Celula(v, TColuna::NomeFunc))); break;
        case TChave::Classif:
          coluna.Acrescentar(nivelOrg != 0 ? rtl::Variant(chaveDaUnidade[static_cast<size_t>(unidadeDa[lidas[i]])])
                                           : Db::Valor(dados.Celula(v, TColuna::Classif)));
          break;
      }
    }
  }
  std::vector<size_t> ordemLinhas;
  ordemLinhas.reserve(n);
  if (ordenar) {
    trechos.push_back(n);
    for (size_t t : OrdemDasLinhas(colunasChave, trechos.size() - 1))
      for (size_t i = trechos[t]; i < trechos[t + 1]; ++i) ordemLinhas.push_back(lidas[i]);
  } else {
    ordemLinhas.assign(lidas.begin(), lidas.end());
  }

  const double cotacao = moeda == 0 ? 1.0 : Krolsfuncoes_u::PegarCotacao(moeda, diaConver == 0 ? competIni : competFim,
                                                                          params.Param("pDiaConver"));

  // Accumulators per level 3..6: value, lines, reference, base.
  std::array<double, 7> valor{}, contagem{}, refer{}, base{};
  // Change flags per level 3..6 and of the line.
  std::array<bool, 7> mudou{};
  mudou.fill(true);
  bool mudouLinha = true;
  int somaRefer = 0;
  double somaValor = 0, somaBase = 0;
  // The last row walked, and the row whose position the line shows.
  size_t ultima = 0, linhaCargo = 0;
  double ultimaDataInicial = 0;

  // The situation at the end of the range: the leave in force, or working.
  std::map<std::pair<int, int>, std::string> situacao;
  {
    auto afastamentos = Kutildb::ExecutarSQL(
        kSqlSituacao, Kutildb::TValoresNomeados{{"pData", rtl::Variant(rtl::EndOfTheMonth(competFim))}});
    for (afastamentos->First(); !afastamentos->Eof(); afastamentos->Next())
      situacao[{afastamentos->FieldByName("CodigoEmpresa").AsInteger(),
                afastamentos->FieldByName("CodigoFuncContr").AsInteger()}] =
          afastamentos->FieldByName("DescrSit").AsString();
  }

  // The employee line, from its last row and the sums of its rows.
  auto imprimirFuncionario = [&]() {
    const TLinha& u = linhas[ultima];
    const auto sit = situacao.find({u.Empresa, u.Contrato});
    RepParam("pSituacao", sit == situacao.end() ? std::string("Trabalhando") : sit->second);
    RepParam("pCodCargo", texto(linhas[linhaCargo], TColuna::Cargo));
    RepParam("pDescrCargo", texto(linhas[linhaCargo], TColuna::DescrCargo));
    const bool arredonda = rtl::Trim(dados.Arredonda(u)) == "1";
    RepParam("pReferEvento", FMascEvento->GetReferEventEx(u.Empresa, u.Contrato, u.Evento, somaRefer, true));
    RepParam("pBaseEvento",
             Krolsfuncoes_u::GetBaseEvent(u.Proced, u.TipoQuebraCaixa, somaBase, texto(u, TColuna::Estrut),
                                          std::to_string(somaRefer), "1", dados.HoraCent(u), arredonda,
                                          Krolsfuncoes_u::Mask, false, true));
    RepParam("pCodFunc", texto(u, TColuna::Contrato));
    RepParam("pFuncionario", texto(u, TColuna::NomeFunc));
    RepParam("pValorEvento",
             Krolsfuncoes_u::kFormatStr(kMascara, rtl::Variant(somaValor == 0 ? 0.0 : somaValor / cotacao)));
    RepPrintSection(8);
    somaRefer = 0;
    somaValor = 0;
    somaBase = 0;
    mudouLinha = true;
  };
  // A header, from the row that opens the group.
  auto imprimirCabecalhoNivel = [&](const TLinha& p, int nivel) {
    RepParam("RNomeEmpresa", rtl::FormatFloat("0000", static_cast<double>(p.Empresa)) + " - " + dados.NomeEmpresa(p));
    if (nivel == 4)
      RepParam("R0", "Filial: " + texto(p, TColuna::Estab) + " " + texto(p, TColuna::NomeEstab));
    if (nivel == 5)
      RepParam("R0", "Organograma: " + texto(p, TColuna::Classif) + " " + texto(p, TColuna::DescrOrgan));
    if (nivel == 6)
      RepParam("R0", "Evento: " + texto(p, TColuna::Evento) + " " + texto(p, TColuna::DescrEvento));
    RepParam("pTValor", "");
    RepParam("pTFunc", "");
    RepParam("pTRefer", "");
    RepParam("pTBase", "");
    RepPrintSection(10);
    if (nivel == 4 || nivel == 5) RepPrintSection(12);
  };
  auto imprimirCabecalhos = [&](const TLinha& p) {
    if (quebra == 5) {
      for (int L : {4, 5, 6})
        if (mudou[static_cast<size_t>(L)]) imprimirCabecalhoNivel(p, L);
    } else if (quebra == 4) {
      for (int L : {4, 6})
        if (mudou[static_cast<size_t>(L)]) imprimirCabecalhoNivel(p, L);
    } else if (mudou[6]) {
      imprimirCabecalhoNivel(p, 6);
    }
  };
  // A total, from the group's last row.
  auto imprimirTotalNivel = [&](int nivel) {
    const auto L = static_cast<size_t>(nivel);
    const TLinha& u = linhas[ultima];
    RepParam("pTValor", Krolsfuncoes_u::kFormatStr(kMascara, rtl::Variant(valor[L])));
    RepParam("pTFunc", rtl::FloatToStr(contagem[L]));
    RepParam("pTRefer", "");
    RepParam("pTBase", "");
    if (nivel == 3) RepParam("R0", "Total da Empresa: " + Krolsfuncoes_u::NomeEmpresa(u.Empresa, false));
    if (nivel == 4)
      RepParam("R0", "Total da Filial: " + std::to_string(u.Estab) + " " + texto(u, TColuna::NomeEstab));
    if (nivel == 5)
      RepParam("R0", "Total do Organograma: " + texto(u, TColuna::Classif) + " " + texto(u, TColuna::DescrOrgan));
    if (nivel == 6) {
      RepParam("R0", "Total do Evento: " + std::to_string(u.Evento) + " " + texto(u, TColuna::DescrEvento));
      RepParam("pTRefer", FMascEvento->GetReferEventEx(u.Empresa, u.Contrato, u.Evento, refer[6], true));
      RepParam("pTBase", Krolsfuncoes_u::GetBaseEvent(u.Proced, u.TipoQuebraCaixa, base[6], texto(u, TColuna::Estrut),
                                                      rtl::FloatToStr(refer[6]), "1", dados.HoraCent(u),
                                                      rtl::Trim(dados.Arredonda(u)) == "1", Krolsfuncoes_u::Mask,
                                                      false, true));
      valor[6] = contagem[6] = refer[6] = base[6] = 0;
    }
    RepPrintSection(10);
    RepPrintSection(9);
    if (Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{11, 1}})) RepPrintSection(11);
  };

  imprimirCabecalhos(linhas[ordemLinhas.front()]);
  for (size_t k = 0; k < n; ++k) {
    const size_t atual = ordemLinhas[k];
    const TLinha& v = linhas[atual];
    const bool linhaRefer = v.ReferInteira > somaRefer;
    if (linhaRefer) somaRefer += v.ReferInteira;
    for (size_t L = 3; L <= 6; ++L) {
      if (mudou[L]) valor[L] = contagem[L] = refer[L] = base[L] = 0;
      valor[L] += v.Valor / cotacao;
      if (linhaRefer) {
        refer[L] += v.Refer;
        base[L] += v.Base;
      }
      if (mudouLinha) contagem[L] += 1;
    }
    if (linhaRefer) somaBase += v.Base;
    // The position of the latest start among the line's rows.
    if (somaValor == 0 || (!mudouLinha && v.DataInicial > ultimaDataInicial)) linhaCargo = atual;
    somaValor += v.Valor;
    if (somaValor == v.Valor || v.DataInicial > ultimaDataInicial || mudouLinha) ultimaDataInicial = v.DataInicial;
    ultima = atual;
    mudouLinha = false;

    const bool resta = k + 1 < n;
    if (resta) {
      const size_t proxima = ordemLinhas[k + 1];
      const TLinha& p = linhas[proxima];
      mudou[3] = p.Empresa != v.Empresa;
      mudou[4] = p.Estab != v.Estab;
      mudou[5] = unidadeDa[proxima] != unidadeDa[atual];
      mudou[6] = p.Evento != v.Evento;
      mudouLinha = mudou[3] || mudou[6] || p.Contrato != v.Contrato;
    } else {
      mudou.fill(true);
      mudouLinha = true;
    }
    if (mudouLinha) imprimirFuncionario();

    // Outer changes close the inner groups first.
    static constexpr int kNiveis5[] = {6, 5, 4, 3}, kNiveis4[] = {6, 4, 3}, kNiveis[] = {6, 3};
    std::span<const int> niveis = kNiveis;
    if (quebra == 5) {
      if (mudou[3] || mudou[4]) mudou[4] = mudou[5] = mudou[6] = true;
      if (mudou[5]) mudou[6] = true;
      niveis = kNiveis5;
    } else if (quebra == 4) {
      if (mudou[3] || mudou[4]) mudou[4] = mudou[6] = true;
      niveis = kNiveis4;
    } else {
      if (mudou[3]) mudou[6] = true;
    }
    for (int L : niveis) {
      if (!mudou[static_cast<size_t>(L)]) continue;
      if (somaValor > 0) imprimirFuncionario();
      imprimirTotalNivel(L);
    }
    if (resta) {
      bool pagina = false;
      if (nivelPagina == 3) pagina = mudou[3];
      if (nivelPagina == 4) pagina = mudou[3] || mudou[4];
      if (nivelPagina == 5) pagina = mudou[3] || mudou[4] || mudou[5];
      if (nivelPagina == 6) pagina = mudou[3] || mudou[6];
      if (pagina) Rep()->SetCSLIsPageEnd(true);
      imprimirCabecalhos(linhas[ordemLinhas[k + 1]]);
    }
    if (RepShowProgress(static_cast<int>(k) + 1, static_cast<int>(n))) break;
  }
}
