#include "krolORRelacaoEventoAcum.h"

#include <algorithm>
#include <array>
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

// One company's catalogues, read once, and where their columns are.
struct TCatalogosEmpresa {
  Kutildb::TDataSetPtr Empresa, Contratos, Cargos, DescrCargos, Sindicatos;
  std::optional<Kcontratoemvigor::TLocaisEmpresa> Locais;
  TLinhasPorCodigo VContratos, VDescrCargos;
  TLinhasEmVigor VCargos, VSindicatos;
  int NomeEmpresa = 0, HoraCent = 0, Arredonda = 0, NomeFunc = 0, Cargo = 0, DescrCargo = 0, DataInicial = 0,
      Sindicato = 0;

  // Without the workplaces only their columns are read (no rows).
  void Ler(int codigoEmpresa, bool comLocais) {
    const Kutildb::TValoresNomeados chave{{"CODIGOEMPRESA", codigoEmpresa}};
    Empresa = Kutildb::ExecutarSQL(kSqlEmpresa, chave);
    Contratos = Kutildb::ExecutarSQL(kSqlContratos, chave);
    Locais.emplace(codigoEmpresa, comLocais);
    Cargos = Kutildb::ExecutarSQL(kSqlCargos, chave);
    DescrCargos = Kutildb::ExecutarSQL(kSqlDescrCargos, chave);
    Sindicatos = Kutildb::ExecutarSQL(kSqlSindicatos, chave);
    VContratos = TLinhasPorCodigo(*Contratos, "CODIGOFUNCCONTR");
    VCargos = TLinhasEmVigor(*Cargos, "CODIGOFUNCCONTR", "DATAINICIAL");
    VDescrCargos = TLinhasPorCodigo(*DescrCargos, "CODIGOCARGO");
    VSindicatos = TLinhasEmVigor(*Sindicatos, "CODIGOFUNCCONTR", "DATAINICIAL");
    Empresa->First();
    NomeEmpresa = Empresa->FieldByName("NOMEEMPRESA").Index();
    HoraCent = Empresa->FieldByName("HORACENT").Index();
    Arredonda = Empresa->FieldByName("ARRENDCENTHORA").Index();
    NomeFunc = Contratos->FieldByName("NOMEFUNC").Index();
    Cargo = Cargos->FieldByName("CODIGOCARGO").Index();
    DescrCargo = DescrCargos->FieldByName("DESCRCARGO").Index();
    DataInicial = Cargos->FieldByName("DATAINICIAL").Index();
    Sindicato = Sindicatos->FieldByName("CODIGOSIND").Index();
  }
  const Db::TColunaCDS& Coluna(const Kutildb::TDataSetPtr& ds, int campo) const {
    return ds->Dados()->Colunas[static_cast<size_t>(campo)];
  }
};

}  // namespace

// The listing's rows: each calculated event of the range (the main query,
// read as stored, put in the listing's order) with its company, contract and event, the
// workplace and position in force at its period's end (the latest transfer
// or start on or before it; none when the period has no end), and its
// contract's union's cash-shortage kind then. Rows whose company, contract
// or event is not registered are left out. Their columns are the catalogues'
// own, so each reads as when one statement joined them per row.
std::unique_ptr<Db::TkClientDataSet> RelacaoEventoAcum::MontarLinhas(Db::TkClientDataSet& eventos, bool comLocais) {
  auto convencoes = Kutildb::ExecutarSQL(kSqlConvencoes);
  auto catalogo = Kutildb::ExecutarSQL(kSqlEventos);
  const TLinhasEmVigor vConvencoes(*convencoes, "CODIGOSIND", "DATAINICIAL");
  const Db::TColunaCDS& tipoQuebraCaixa =
      convencoes->Dados()->Colunas[static_cast<size_t>(convencoes->FieldByName("TIPOQUEBRACAIXA").Index())];
  const TLinhasPorCodigo vEventos(*catalogo, "CODIGOEVENTO");
  const int cDescrEvento = catalogo->FieldByName("DESCREVENTO").Index(),
            cMascara = catalogo->FieldByName("REFEREVENTOMASC").Index(),
            cProced = catalogo->FieldByName("CODIGOPROCED").Index(),
            cEstrut = catalogo->FieldByName("CODIGOESTRUT").Index();
  const int eEmpresa = eventos.FieldByName("CODIGOEMPRESA").Index(),
            eContrato = eventos.FieldByName("CODIGOFUNCCONTR").Index(),
            eEvento = eventos.FieldByName("CODIGOEVENTO").Index(), eRefer = eventos.FieldByName("REFEREVENTO").Index(),
            eValor = eventos.FieldByName("VALOREVENTO").Index(), eBase = eventos.FieldByName("BASEEVENTO").Index(),
            eCompet = eventos.FieldByName("COMPET").Index();
  const Db::TField &fEmpresa = eventos.Fields(eEmpresa), &fContrato = eventos.Fields(eContrato),
                   &fEvento = eventos.Fields(eEvento), &fDataFinal = eventos.FieldByName("DATAFINAL");

  // The events in the listing's order: company, contract, event,
  // competence, then period and complementary number (with company,
  // contract and event, the table's key: no two rows alike).
  struct TOrdem {
    int Empresa, Contrato, Evento;
    double Compet;
    int Periodo, Complementar, RecNo;
    auto operator<=>(const TOrdem&) const = default;
  };
  std::vector<TOrdem> ordem;
  {
    const Db::TField &fCompet = eventos.Fields(eCompet), &fPeriodo = eventos.FieldByName("CODIGOPERCALCULO"),
                     &fComplementar = eventos.FieldByName("COMPLEMENTAR");
    for (eventos.First(); !eventos.Eof(); eventos.Next())
      ordem.push_back({fEmpresa.AsInteger(), fContrato.AsInteger(), fEvento.AsInteger(), fCompet.AsDateTime().Val,
                       fPeriodo.AsInteger(), fComplementar.AsInteger(), eventos.RecNo()});
    std::sort(ordem.begin(), ordem.end());
  }

  auto dados = std::make_unique<Db::TkClientDataSet>();
  std::optional<Db::TCargaCDS> carga;
  TCatalogosEmpresa k;
  int empresaLida = 0;
  for (const TOrdem& o : ordem) {
    eventos.SetRecNo(o.RecNo);
    const int codigoEmpresa = o.Empresa;
    if (!carga || codigoEmpresa != empresaLida) {
      k.Ler(codigoEmpresa, comLocais);
      empresaLida = codigoEmpresa;
      if (!carga) {
        auto& defs = dados->FieldDefs();
        defs.AddComo("CODIGOEMPRESA", eventos.Fields(eEmpresa));
        defs.AddComo("NOMEEMPRESA", k.Empresa->Fields(k.NomeEmpresa));
        const Kcontratoemvigor::TLocaisEmpresa& c = *k.Locais;
        defs.AddComo("CODIGOESTAB", c.Locais->Fields(c.Estab));
        defs.AddComo("NOMEESTAB", c.Estabs->Fields(c.NomeEstab));
        defs.AddComo("CLASSIFORGAN", c.Locais->Fields(c.Classif));
        defs.AddComo("DESCRORGAN", c.Unidades->Fields(c.DescrOrgan));
        defs.AddComo("CODIGOFUNCCONTR", eventos.Fields(eContrato));
        defs.AddComo("NOMEFUNC", k.Contratos->Fields(k.NomeFunc));
        defs.AddComo("CODIGOEVENTO", eventos.Fields(eEvento));
        defs.AddComo("DESCREVENTO", catalogo->Fields(cDescrEvento));
        defs.AddComo("REFEREVENTO", eventos.Fields(eRefer));
        defs.AddComo("REFEREVENTOMASC", catalogo->Fields(cMascara));
        defs.AddComo("VALOREVENTO", eventos.Fields(eValor));
        defs.AddComo("CODIGOPROCED", catalogo->Fields(cProced));
        defs.AddComo("CODIGOESTRUT", catalogo->Fields(cEstrut));
        defs.AddComo("HORACENT", k.Empresa->Fields(k.HoraCent));
        defs.AddComo("ARRENDCENTHORA", k.Empresa->Fields(k.Arredonda));
        defs.AddComo("BASEEVENTO", eventos.Fields(eBase));
        defs.AddComo("TIPOQUEBRACAIXA", convencoes->FieldByName("TIPOQUEBRACAIXA"));
        defs.AddComo("CODIGOCARGO", k.Cargos->Fields(k.Cargo));
        defs.AddComo("DESCRCARGO", k.DescrCargos->Fields(k.DescrCargo));
        defs.AddComo("DATAINICIAL", k.Cargos->Fields(k.DataInicial));
        defs.AddComo("COMPET", eventos.Fields(eCompet));
        dados->CreateDataSet();
        carga.emplace(*dados);
      }
    }
    const int contrato = o.Contrato;
    const int64_t lContrato = k.VContratos.Linha(contrato), lEvento = vEventos.Linha(o.Evento);
    if (k.Empresa->Eof() || lContrato < 0 || lEvento < 0) continue;
    // Without a period's end nothing is in force.
    const bool temData = !fDataFinal.IsNull();
    const double dataFinal = temData ? fDataFinal.AsDateTime().Val : 0;
    const Kcontratoemvigor::TLocaisEmpresa& e = *k.Locais;
    const auto local = temData ? e.EmVigor(contrato, dataFinal) : Kcontratoemvigor::TLocaisEmpresa::TLinhas{};
    const int64_t lCargo = temData ? k.VCargos.EmVigor(contrato, dataFinal) : -1,
                  lDescrCargo = k.VDescrCargos.Linha(k.Coluna(k.Cargos, k.Cargo), lCargo), lEmpresa = k.Empresa->LinhaAtual(), l = eventos.LinhaAtual();
    using Db::Celula;
    carga->Linha(Celula(eventos, eEmpresa, l), Celula(*k.Empresa, k.NomeEmpresa, lEmpresa),
                 Celula(*e.Locais, e.Estab, local.Local), Celula(*e.Estabs, e.NomeEstab, local.Estab),
                 Celula(*e.Locais, e.Classif, local.Local), Celula(*e.Unidades, e.DescrOrgan, local.Unidade),
                 Celula(eventos, eContrato, l), Celula(*k.Contratos, k.NomeFunc, lContrato),
                 Celula(eventos, eEvento, l), Celula(*catalogo, cDescrEvento, lEvento), Celula(eventos, eRefer, l),
                 Celula(*catalogo, cMascara, lEvento), Celula(eventos, eValor, l), Celula(*catalogo, cProced, lEvento),
                 Celula(*catalogo, cEstrut, lEvento), Celula(*k.Empresa, k.HoraCent, lEmpresa),
                 Celula(*k.Empresa, k.Arredonda, lEmpresa), Celula(eventos, eBase, l),
                 temData ? TipoQuebraCaixa(k.VSindicatos, k.Coluna(k.Sindicatos, k.Sindicato), vConvencoes,
                                           tipoQuebraCaixa, contrato, dataFinal)
                         : 0,
                 Celula(*k.Cargos, k.Cargo, lCargo), Celula(*k.DescrCargos, k.DescrCargo, lDescrCargo),
                 Celula(*k.Cargos, k.DataInicial, lCargo), Celula(eventos, eCompet, l));
  }
  if (carga) carga->Fechar("");
  return dados;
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
  // so that rows compare as numbers.
  void Ordenar() {
    std::vector<int> ids(FTextos.size());
    std::iota(ids.begin(), ids.end(), 0);
    const auto texto = [&](int i) -> const std::string& { return FTextos[static_cast<size_t>(i)]; };
    std::sort(ids.begin(), ids.end(), [&](int a, int b) { return rtl::AnsiCompareText(texto(a), texto(b)) < 0; });
    std::vector<double> posto(ids.size());
    for (size_t k = 0; k < ids.size(); ++k)
      posto[static_cast<size_t>(ids[k])] = k > 0 && rtl::AnsiCompareText(texto(ids[k - 1]), texto(ids[k])) == 0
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

// What the walk compares and adds of each row, read once from the rows as
// their fields read them; the texts a line or a total prints are read from
// its row when it prints.
struct TValores {
  int Empresa = 0, Estab = 0, Contrato = 0, Evento = 0, ReferInteira = 0;
  int Unidade = 0;  // the unit's key (its code, cut to the levels asked for) as a number
  double Valor = 0, Refer = 0, Base = 0;
  rtl::TDateTime DataInicial = 0;
};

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
  const std::unique_ptr<Db::TkClientDataSet> dados = RelacaoEventoAcum::MontarLinhas(*DataSetPrincipal(), comLocais);
  Db::TkClientDataSet* ds = dados.get();
  ds->First();
  if (ds->Eof()) return;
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

  const int fEmpresa = ds->FieldByName("CodigoEmpresa").Index(), fNomeEmpresa = ds->FieldByName("NomeEmpresa").Index(),
            fEstab = ds->FieldByName("CodigoEstab").Index(), fNomeEstab = ds->FieldByName("NomeEstab").Index(),
            fClassif = ds->FieldByName("ClassifOrgan").Index(), fDescrOrgan = ds->FieldByName("DescrOrgan").Index(),
            fContrato = ds->FieldByName("CodigoFuncContr").Index(), fNome = ds->FieldByName("NomeFunc").Index(),
            fEvento = ds->FieldByName("CodigoEvento").Index(), fDescrEvento = ds->FieldByName("DescrEvento").Index(),
            fRefer = ds->FieldByName("ReferEvento").Index(), fValor = ds->FieldByName("ValorEvento").Index(),
            fProced = ds->FieldByName("CodigoProced").Index(), fEstrut = ds->FieldByName("CodigoEstrut").Index(),
            fHoraCent = ds->FieldByName("HoraCent").Index(), fArred = ds->FieldByName("ARRENDCENTHORA").Index(),
            fBase = ds->FieldByName("BaseEvento").Index(), fQuebraCaixa = ds->FieldByName("TipoQuebraCaixa").Index(),
            fCargo = ds->FieldByName("CodigoCargo").Index(), fDescrCargo = ds->FieldByName("DescrCargo").Index(),
            fDataInicial = ds->FieldByName("DataInicial").Index();
  (void)ds->FieldByName("ReferEventoMasc");
  auto campo = [ds](int f) -> const Db::TField& { return ds->Fields(f); };

  // The sort: the grouping's keys, the name when asked, the contract; equal
  // keys keep the dataset's order.
  const bool ordenar = !(quebra == 3 && ordem != 1);
  std::vector<int> chaves{fEmpresa};
  if (quebra == 4 || quebra == 5) chaves.push_back(fEstab);
  if (quebra == 5) chaves.push_back(fClassif);
  chaves.push_back(fEvento);
  if (ordem == 1) chaves.push_back(fNome);
  chaves.push_back(fContrato);

  // Each row's values, in the dataset's order (record number - 1), and its
  // sort keys.
  const auto n = static_cast<size_t>(ds->RecordCount());
  std::vector<TValores> linhas;
  linhas.reserve(n);
  std::vector<TColunaChave> colunasChave(ordenar ? chaves.size() : 0);
  std::unordered_map<std::string, int> unidadeDoCodigo, unidades;
  std::vector<std::string> chaveDaUnidade;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    TValores v;
    v.Empresa = campo(fEmpresa).AsInteger();
    v.Estab = campo(fEstab).AsInteger();
    v.Contrato = campo(fContrato).AsInteger();
    v.Evento = campo(fEvento).AsInteger();
    v.ReferInteira = campo(fRefer).AsInteger();
    v.Valor = campo(fValor).AsFloat();
    v.Refer = campo(fRefer).AsFloat();
    v.Base = campo(fBase).AsFloat();
    v.DataInicial = campo(fDataInicial).AsDateTime();
    // Units compare by their code's text (cut to the levels asked for).
    if (comLocais) {
      const std::string classif = campo(fClassif).AsString();
      auto it = unidadeDoCodigo.find(classif);
      if (it == unidadeDoCodigo.end()) {
        const std::string chave = nivelOrg != 0 ? Krolsfuncoes_u::PontoIdenta(classif, nivelOrg) : classif;
        const auto [u, nova] = unidades.emplace(chave, static_cast<int>(unidades.size()));
        if (nova) chaveDaUnidade.push_back(chave);
        it = unidadeDoCodigo.emplace(classif, u->second).first;
      }
      v.Unidade = it->second;
    }
    linhas.push_back(v);
    for (size_t c = 0; c < colunasChave.size(); ++c)
      colunasChave[c].Acrescentar(chaves[c] == fClassif && nivelOrg != 0
                                      ? rtl::Variant(chaveDaUnidade[static_cast<size_t>(v.Unidade)])
                                      : campo(chaves[c]).AsVariant());
  }
  std::vector<size_t> ordemLinhas;
  if (ordenar) {
    ordemLinhas = OrdemDasLinhas(colunasChave, n);
  } else {
    ordemLinhas.resize(n);
    std::iota(ordemLinhas.begin(), ordemLinhas.end(), 0);
  }
  // The texts of a row: the cursor on it.
  auto irPara = [ds](size_t linha) { ds->SetRecNo(static_cast<int>(linha) + 1); };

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
  rtl::TDateTime ultimaDataInicial = 0;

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
    const TValores& u = linhas[ultima];
    const auto sit = situacao.find({u.Empresa, u.Contrato});
    RepParam("pSituacao", sit == situacao.end() ? std::string("Trabalhando") : sit->second);
    irPara(linhaCargo);
    RepParam("pCodCargo", campo(fCargo).AsString());
    RepParam("pDescrCargo", campo(fDescrCargo).AsString());
    irPara(ultima);
    const bool arredonda = rtl::Trim(campo(fArred).AsString()) == "1";
    RepParam("pReferEvento", FMascEvento->GetReferEventEx(u.Empresa, u.Contrato, u.Evento, somaRefer, true));
    RepParam("pBaseEvento", Krolsfuncoes_u::GetBaseEvent(campo(fProced).AsInteger(), campo(fQuebraCaixa).AsInteger(),
                                                         somaBase, campo(fEstrut).AsString(), std::to_string(somaRefer),
                                                         "1", campo(fHoraCent).AsString(), arredonda,
                                                         Krolsfuncoes_u::Mask, false, true));
    RepParam("pCodFunc", campo(fContrato).AsString());
    RepParam("pFuncionario", campo(fNome).AsString());
    RepParam("pValorEvento",
             Krolsfuncoes_u::kFormatStr(kMascara, rtl::Variant(somaValor == 0 ? 0.0 : somaValor / cotacao)));
    RepPrintSection(8);
    somaRefer = 0;
    somaValor = 0;
    somaBase = 0;
    mudouLinha = true;
  };
  // A header, from the row that opens the group.
  auto imprimirCabecalhoNivel = [&](int nivel) {
    RepParam("RNomeEmpresa", rtl::FormatFloat("0000", campo(fEmpresa).AsFloat()) + " - " + campo(fNomeEmpresa).AsString());
    if (nivel == 4) RepParam("R0", "Filial: " + campo(fEstab).AsString() + " " + campo(fNomeEstab).AsString());
    if (nivel == 5) RepParam("R0", "Organograma: " + campo(fClassif).AsString() + " " + campo(fDescrOrgan).AsString());
    if (nivel == 6) RepParam("R0", "Evento: " + campo(fEvento).AsString() + " " + campo(fDescrEvento).AsString());
    RepParam("pTValor", "");
    RepParam("pTFunc", "");
    RepParam("pTRefer", "");
    RepParam("pTBase", "");
    RepPrintSection(10);
    if (nivel == 4 || nivel == 5) RepPrintSection(12);
  };
  auto imprimirCabecalhos = [&]() {
    if (quebra == 5) {
      for (int L : {4, 5, 6})
        if (mudou[static_cast<size_t>(L)]) imprimirCabecalhoNivel(L);
    } else if (quebra == 4) {
      for (int L : {4, 6})
        if (mudou[static_cast<size_t>(L)]) imprimirCabecalhoNivel(L);
    } else if (mudou[6]) {
      imprimirCabecalhoNivel(6);
    }
  };
  // A total, from the group's last row.
  auto imprimirTotalNivel = [&](int nivel) {
    const auto L = static_cast<size_t>(nivel);
    const TValores& u = linhas[ultima];
    irPara(ultima);
    RepParam("pTValor", Krolsfuncoes_u::kFormatStr(kMascara, rtl::Variant(valor[L])));
    RepParam("pTFunc", rtl::FloatToStr(contagem[L]));
    RepParam("pTRefer", "");
    RepParam("pTBase", "");
    if (nivel == 3) RepParam("R0", "Total da Empresa: " + Krolsfuncoes_u::NomeEmpresa(u.Empresa, false));
    if (nivel == 4) RepParam("R0", "Total da Filial: " + std::to_string(u.Estab) + " " + campo(fNomeEstab).AsString());
    if (nivel == 5)
      RepParam("R0", "Total do Organograma: " + campo(fClassif).AsString() + " " + campo(fDescrOrgan).AsString());
    if (nivel == 6) {
      RepParam("R0", "Total do Evento: " + std::to_string(u.Evento) + " " + campo(fDescrEvento).AsString());
      RepParam("pTRefer", FMascEvento->GetReferEventEx(u.Empresa, u.Contrato, u.Evento, refer[6], true));
      RepParam("pTBase", Krolsfuncoes_u::GetBaseEvent(campo(fProced).AsInteger(), campo(fQuebraCaixa).AsInteger(),
                                                      base[6], campo(fEstrut).AsString(), rtl::FloatToStr(refer[6]),
                                                      "1", campo(fHoraCent).AsString(),
                                                      rtl::Trim(campo(fArred).AsString()) == "1", Krolsfuncoes_u::Mask,
                                                      false, true));
      valor[6] = contagem[6] = refer[6] = base[6] = 0;
    }
    RepPrintSection(10);
    RepPrintSection(9);
    if (Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{11, 1}})) RepPrintSection(11);
  };

  irPara(ordemLinhas.front());
  imprimirCabecalhos();
  for (size_t k = 0; k < n; ++k) {
    const size_t atual = ordemLinhas[k];
    const TValores& v = linhas[atual];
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
      const TValores& p = linhas[ordemLinhas[k + 1]];
      mudou[3] = p.Empresa != v.Empresa;
      mudou[4] = p.Estab != v.Estab;
      mudou[5] = p.Unidade != v.Unidade;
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
      irPara(ordemLinhas[k + 1]);
      imprimirCabecalhos();
    }
    if (RepShowProgress(static_cast<int>(k) + 1, static_cast<int>(n))) break;
  }
}
