#include "krolORLiquidoDiferenca.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "QuebraOrganograma.h"
#include "db/CargaCDS.h"
#include "db/Kutildb.h"
#include "payroll/Kcontratoemvigor.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

namespace {

// The width of the total's caption beside its sums (section 9's etqTotal).
constexpr int kLarguraTotal = 50;


constexpr const char* kMascara = "##,##0.00";

// One company and period at a time, by contract: the net value (a contract
// with several rows of it keeps the last by the key, as the listing always
// printed the last one read) and the sums of earnings, advantages and
// deductions, each in the order of its type.
constexpr const char* kSQLLiquido =
    "SELECT CE.CODIGOFUNCCONTR, CE.VALOREVENTO FROM CALCULOEVENTO CE "
    "WHERE CE.CODIGOEMPRESA = :pCodigoEmpresa AND CE.CODIGOPERCALCULO = :pCodigoPerCalculo "
    "AND CE.CODIGOEVENTO = 5020 ORDER BY CE.CODIGOFUNCCONTR, CE.COMPLEMENTAR";

// The events' catalogue is small and the period's rows many: "+ 0" keeps the
// catalogue's key out of the join, which then reads the catalogue once into a
// hash table instead of probing its index for each row.
constexpr const char* kSQLTipos =
    "SELECT CE.CODIGOFUNCCONTR, EV.TIPOEVENTONUM AS TIPOEVENTO, CAST(SUM(CE.VALOREVENTO) AS NUMERIC(18,2)) AS TOTAL "
    "FROM CALCULOEVENTO CE JOIN EVENTO EV ON EV.CODIGOEVENTO + 0 = CE.CODIGOEVENTO "
    "WHERE CE.CODIGOEMPRESA = :pCodigoEmpresa AND CE.CODIGOPERCALCULO = :pCodigoPerCalculo "
    "AND EV.TIPOEVENTONUM BETWEEN 1 AND 3 GROUP BY 1, 2 ORDER BY 1, 2";

// A contract's values of the period.
struct TValoresContrato {
  bool TemLiquido = false;
  double Liquido = 0;
  std::vector<std::pair<int, double>> Tipos;  // type, sum
};

// The contracts' values of one company and period, read when its first
// contract is asked for.
class TValoresPeriodo {
 public:
  const TValoresContrato& Contrato(int empresa, int periodo, int contrato) {
    if (!FLido || empresa != FEmpresa || periodo != FPeriodo) Ler(empresa, periodo);
    static const TValoresContrato nenhum;
    const auto it = FContratos.find(contrato);
    return it == FContratos.end() ? nenhum : it->second;
  }

 private:
  void Ler(int empresa, int periodo) {
    FContratos.clear();
    const auto valores = rtl::VarArrayOf({empresa, periodo});
    auto liquidos = Kutildb::ExecutarSQL(kSQLLiquido, valores);
    for (liquidos->First(); !liquidos->Eof(); liquidos->Next()) {
      auto& c = FContratos[liquidos->FieldByName("CodigoFuncContr").AsInteger()];
      c.TemLiquido = true;
      c.Liquido = liquidos->FieldByName("ValorEvento").AsFloat();
    }
    auto tipos = Kutildb::ExecutarSQL(kSQLTipos, valores);
    for (tipos->First(); !tipos->Eof(); tipos->Next())
      FContratos[tipos->FieldByName("CodigoFuncContr").AsInteger()].Tipos.emplace_back(
          tipos->FieldByName("TipoEvento").AsInteger(), tipos->FieldByName("Total").AsFloat());
    FEmpresa = empresa;
    FPeriodo = periodo;
    FLido = true;
  }

  bool FLido = false;
  int FEmpresa = 0, FPeriodo = 0;
  std::unordered_map<int, TValoresContrato> FContratos;
};

// The workplace in force at the payroll's end, which the establishment
// selection reads (FL.CODIGOESTAB): in the statement only when there is one.
const std::string kJuncaoLocal =
    " LEFT JOIN FUNCLOCAL FL ON FL.CODIGOEMPRESA = C.CODIGOEMPRESA AND FL.CODIGOFUNCCONTR = C.CODIGOFUNCCONTR AND "
    "FL.DATATRANSF <= COALESCE(P.DATAFINALFOLHA, P.DATAFINAL, DATEADD(MONTH, 1, P.COMPET) - 1) AND NOT EXISTS "
    "(SELECT 1 FROM FUNCLOCAL X WHERE X.CODIGOEMPRESA = FL.CODIGOEMPRESA AND X.CODIGOFUNCCONTR = FL.CODIGOFUNCCONTR "
    "AND X.DATATRANSF > FL.DATATRANSF AND X.DATATRANSF <= COALESCE(P.DATAFINALFOLHA, P.DATAFINAL, DATEADD(MONTH, 1, "
    "P.COMPET) - 1))";
const std::string kOndeJuncaoLocal = " WHERE P.CODIGOPERCALCULO = ";

using Kcontratoemvigor::TLocaisEmpresa;

// The statement's rows with each contract's workplace in force at its date
// (DATALOCAL), its establishment's name and its unit's description, in the
// columns and order the statement joining them gave.
std::unique_ptr<Db::TkClientDataSet> MontarLinhas(Db::TkClientDataSet& lidas) {
  const auto campo = [&lidas](const char* nome) { return lidas.FieldByName(nome).Index(); };
  const int eEmpresa = campo("CODIGOEMPRESA"), ePeriodo = campo("CODIGOPERCALCULO"),
            eContrato = campo("CODIGOFUNCCONTR"), eNome = campo("NOMEFUNC"), eNomeEmpresa = campo("NOMEEMPRESA"),
            eCompet = campo("COMPET"), eData = campo("DATALOCAL");
  const Db::TField &fEmpresa = lidas.Fields(eEmpresa), &fContrato = lidas.Fields(eContrato),
                   &fData = lidas.Fields(eData);
  Kcontratoemvigor::TPorEmpresa<TLocaisEmpresa> locais;
  lidas.First();
  // The columns' types come from any company's reads (the tables' own).
  TLocaisEmpresa& tipos = locais(lidas.Eof() ? 0 : fEmpresa.AsInteger());
  auto dados = std::make_unique<Db::TkClientDataSet>();
  auto& defs = dados->FieldDefs();
  defs.AddComo("CODIGOEMPRESA", lidas.Fields(eEmpresa));
  defs.AddComo("CODIGOPERCALCULO", lidas.Fields(ePeriodo));
  defs.AddComo("CODIGOESTAB", tipos.Locais->Fields(tipos.Estab));
  defs.AddComo("CLASSIFORGAN", tipos.Locais->Fields(tipos.Classif));
  defs.AddComo("CODIGOFUNCCONTR", lidas.Fields(eContrato));
  defs.AddComo("NOMEFUNC", lidas.Fields(eNome));
  defs.AddComo("NOMEESTAB", tipos.Estabs->Fields(tipos.NomeEstab));
  defs.AddComo("DESCRORGAN", tipos.Unidades->Fields(tipos.DescrOrgan));
  defs.AddComo("NOMEEMPRESA", lidas.Fields(eNomeEmpresa));
  defs.AddComo("COMPET", lidas.Fields(eCompet));
  dados->CreateDataSet();

  Db::TCargaCDS carga(*dados);
  using Db::Celula;
  for (; !lidas.Eof(); lidas.Next()) {
    const TLocaisEmpresa& k = locais(fEmpresa.AsInteger());
    const int64_t l = lidas.LinhaAtual();
    const auto v = k.EmVigor(fContrato.AsInteger(), std::floor(fData.AsDateTime().Val));
    const auto lido = [&](int e) { return Celula(lidas, e, l); };
    carga.Linha(lido(eEmpresa), lido(ePeriodo), Celula(*k.Locais, k.Estab, v.Local), Celula(*k.Locais, k.Classif, v.Local),
                lido(eContrato), lido(eNome), Celula(*k.Estabs, k.NomeEstab, v.Estab),
                Celula(*k.Unidades, k.DescrOrgan, v.Unidade), lido(eNomeEmpresa), lido(eCompet));
  }
  carga.Fechar("");
  return dados;
}

// Slots of a level's sums.
enum { kDiferenca = 1, kProventos, kVantagens, kLiquido, kDescontos, kValor };

std::string Recuo(int nivel) { return std::string(static_cast<size_t>(3 * (nivel - 3)), ' '); }
std::string Valor(double v) { return rtl::FormatFloat(kMascara, v); }

}  // namespace

TkrolORLiquidoDiferenca::~TkrolORLiquidoDiferenca() {
  if (Rep()->GetQueryCount() > 0) Rep()->GetQueries(0).BeforeOpen.Remover(this);
}

void TkrolORLiquidoDiferenca::AntesConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::AntesConfigurar(AParent);
  auto& query = Rep()->GetQueries(0);
  FOnBeforeOpen = query.BeforeOpen.Get();
  query.BeforeOpen.Set(this, [this](Kpqclass::TkpqQuery* q) {
    if (FOnBeforeOpen) FOnBeforeOpen(q);
    // The text without the join, then with it when the selection reads it:
    // a run again keeps the text of the same selection.
    std::string sql = rtl::StringReplace(q->GetSQL(), kJuncaoLocal, "", rtl::TReplaceFlags{rtl::rfReplaceAll});
    const auto* estab = GetParams().ParamUnCheck("pCodigoEstab");
    if (estab && !rtl::Trim(estab->GetAsString()).empty())
      if (const auto onde = sql.find(kOndeJuncaoLocal); onde != std::string::npos) sql.insert(onde, kJuncaoLocal);
    q->SetSQL(sql);
  });
}

void TkrolORLiquidoDiferenca::ImprimirInterno() {
  Rep()->AnexarDataSet(0, MontarLinhas(*Rep()->GetQueries(0).GetDataQuery()));
  auto& ds = *DataSetPrincipal();
  ds.First();
  if (rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoEmpresa")), 0) == 0) {
    ds.SetFiltered(false);
  } else {
    ds.SetFilter(Krolsfuncoes_u::FiltroPeriodoCalculo(RepParam("pCodigoPerCalculo")));
    ds.SetFiltered(true);
  }
  ds.First();
  if (ds.Eof()) return;

  auto parametro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(RepParam(nome)), padrao);
  };
  const int quebra = parametro("pQuebra", 1);
  const int nivelOrg = parametro("pNivelOrg", 0);
  const int quebraPagina = parametro("pQuebraPagina", 1);
  const bool porNome = parametro("poStep_1", 0) == 1;
  int n = quebra + 2;
  // The page level is capped before the org-chart levels are added: a page
  // never ends on a change below the first org-chart level.
  const int p = std::min(quebraPagina + 2, n);
  if (n >= 5 && nivelOrg >= 1) n += nivelOrg - 1;

  Ferias::TQuebraOrganograma quebras;
  quebras.Preparar(&ds);
  quebras.UltimoNivel = n;
  quebras.NivelOrganograma = nivelOrg;
  const int ixPeriodo = ds.FieldByName("CodigoPerCalculo").Index();
  const int ixClassif = ds.FieldByName("ClassifOrgan").Index();
  const int ixContrato = ds.FieldByName("CodigoFuncContr").Index();
  const int ixNome = ds.FieldByName("NomeFunc").Index();

  std::vector<int> colunas{quebras.CampoEmpresa, ixPeriodo};
  if (n > 3) colunas.push_back(quebras.CampoEstab);
  if (n > 4) colunas.push_back(ixClassif);
  if (porNome) colunas.push_back(ixNome);
  colunas.push_back(ixContrato);
  const int c = static_cast<int>(colunas.size()) - 1;
  const int r = ds.RecordCount();

  Variant matriz = Ferias::MatrizDoDataSet(ds, colunas, ixClassif, nivelOrg);
  Kutilvariants::QSort(matriz, c, 1, r, Kutilvariants::QSFuncCEAllCols);
  int i = 1;
  auto posicionar = [&] {
    return ds.Locate("CodigoEmpresa;CodigoPerCalculo;CodigoFuncContr",
                     rtl::VarArrayOf({matriz(i, 0), matriz(i, 1), matriz(i, c)}));
  };
  bool achou = posicionar();

  std::map<int, std::string> titulos = quebras.PrepararNiveis(Ferias::kTitulosTotal);
  // A header: the title without "Total da" (from its 10th character at the
  // start, from its 9th, one blank more, after a break), key and description.
  auto cabecalho = [&](int l, size_t corte) {
    const auto& [chave, descricao] = quebras.ChavesQuebra[l];
    RepParam("pCabecalho", Recuo(l) + titulos[l].substr(std::min(corte, titulos[l].size())) + chave + " - " +
                               descricao);
    RepPrintSection(10);
  };
  std::map<int, std::array<double, 7>> somas;
  for (int l = 3; l <= n; ++l) {
    somas[l] = {};
    quebras.AbrirNivel(l);
    if (l > 3) cabecalho(l, 9);
  }

  TValoresPeriodo periodo;
  while (achou) {
    const TValoresContrato& lido =
        periodo.Contrato(ds.Fields(quebras.CampoEmpresa).AsInteger(), ds.Fields(ixPeriodo).AsInteger(),
                         ds.Fields(ixContrato).AsInteger());
    double liquido = 0, proventos = 0, vantagens = 0, descontos = 0, valor = 0, diferenca = 0;
    if (lido.TemLiquido) {
      liquido = lido.Liquido;
      RepParam("pLiquido", Valor(liquido));
    }
    for (const auto& [tipo, total] : lido.Tipos) {
      switch (tipo) {
        case 1:
          proventos = total;
          RepParam("pProventos", Valor(total));
          break;
        case 2:
          vantagens = total;
          RepParam("pVantagens", Valor(total));
          break;
        case 3:
          descontos = total;
          RepParam("pDescontos", Valor(total));
          break;
        default:
          break;
      }
      valor = proventos + vantagens - descontos;
      diferenca = valor - liquido;
      RepParam("pValor", Valor(valor));
      RepParam("pDiferenca", Valor(diferenca));
    }
    for (int l = 3; l <= n; ++l) {
      auto& s = somas[l];
      s[kValor] += valor;
      s[kDiferenca] += diferenca;
      s[kProventos] += proventos;
      s[kVantagens] += vantagens;
      s[kLiquido] += liquido;
      s[kDescontos] += descontos;
    }
    RepPrintSection(8);
    for (const char* nome : {"pValor", "pDiferenca", "pProventos", "pVantagens", "pDescontos", "pLiquido"})
      RepParam(nome, " ");

    ++i;
    achou = i <= r && posicionar();
    // A cancel leaves the groups open: no totals after it.
    if (Rep()->CSLShowProgress(i, r)) return;

    int m = n + 1;
    for (int l = n; l >= 3; --l) {
      if (achou && !quebras.HouveQuebra(l)) break;
      auto& s = somas[l];
      RepParam("pValorT", Valor(s[kValor]));
      RepParam("pDiferencaT", Valor(s[kDiferenca]));
      RepParam("pProventosT", Valor(s[kProventos]));
      RepParam("pVantagensT", Valor(s[kVantagens]));
      RepParam("pDescontosT", Valor(s[kDescontos]));
      RepParam("pLiquidoT", Valor(s[kLiquido]));
      const auto& [chave, descricao] = quebras.ChavesQuebra[l];
      // A caption wider than its column beside the sums takes a line of its
      // own above them (section 11), so no unit's name is cut.
      const std::string titulo = Recuo(l) + titulos[l] + chave + " - " + descricao;
      if (rtl::Length(titulo) > kLarguraTotal) {
        if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{11, 1}, {9, 1}})) Rep()->SetCSLIsPageEnd(true);
        RepParam("R1", titulo);
        RepPrintSection(11);
        RepParam("R1", "");
      } else {
        RepParam("R1", titulo);
      }
      RepPrintSection(9);
      s = {};
      for (const char* nome : {"pValorT", "pProventosT", "pVantagensT", "pDescontosT", "pLiquidoT"})
        RepParam(nome, " ");
      if (achou) quebras.AbrirNivel(l);
      m = l;
    }
    if (achou) {
      if (m <= p) Rep()->SetCSLIsPageEnd(true);
      for (int l = m; l <= n; ++l) {
        if (l == 3) Rep()->SetPageNo(0);
        cabecalho(l, 8);
      }
    }
  }
}
