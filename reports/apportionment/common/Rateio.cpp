/*
 * Supplies apportioned reports with a parameter flag taken from a host variable, a quotation date,
 * an employee's situation on a date and a unit's provisions. The last two query the database once
 * per company, or per company and competence, and answer later calls from maps kept in the object,
 * so changes made in the database meanwhile are not seen. For provisions, Definir must come first:
 * it sets the unit that Provisao13 and ProvisaoFerias then sum through Somar.
 */
#include "Rateio.h"

#include "db/DadosCDS.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace Rateio {

// Does nothing when the report lacks the parameter. A null, empty or non-numeric host variable
// counts as 0 and clears the flag; any other number sets it.
void MarcarPainelProfTipoAula(Kpqclass::TkpqPowerParam& params) {
  auto* item = params.ParamUnCheck("pCodigoProfTipoAula");
  if (item == nullptr) return;
  const rtl::Variant valor = Kdmdbxdatamodel_u::kDMDBXDataModel().ExternalVar("gUTILCALCPROF");
  const std::string texto = valor.IsNull() || valor.IsClear() ? std::string() : valor.AsString();
  item->FlagPainel1 = rtl::StrToIntDef(texto, 0) != 0;
}

// 0 takes the payroll's start, 1 its end and any other value the payment date; the time of day is
// dropped.
rtl::TDateTime DataCotacao(int diaConver, rtl::TDateTime inicialFolha, rtl::TDateTime finalFolha,
                           rtl::TDateTime pgto) {
  return rtl::DateOf(diaConver == 0 ? inicialFolha : diaConver == 1 ? finalFolha : pgto);
}

std::optional<TSituacaoNaData::TSituacao> TSituacaoNaData::Executar(int empresa, int contrato, rtl::TDateTime data) {
  // The entry is created even for a company without leaves, so its empty list is not queried
  // again.
  auto [lida, nova] = FEmpresas.try_emplace(empresa);
  if (nova) {
    auto ds = Kutildb::ExecutarSQL(
        "select a.CodigoFuncContr, a.DataAfast, a.DataTermino, a.CodigoSit, s.DescrSit"
        " from Afastamento a, Situacao s where s.CodigoSit = a.CodigoSit and a.CodigoEmpresa = :pCodigoEmpresa"
        " and s.TipoSit not in (27, 99) order by a.CodigoFuncContr, a.DataAfast desc, a.Seq desc",
        Kutildb::TValoresNomeados{{"pCodigoEmpresa", empresa}});
    for (ds->First(); !ds->Eof(); ds->Next()) {
      TAfastamento a;
      a.Inicio = ds->Fields(1).AsDateTime().Val;
      // A leave without an end date stays open and covers any day from its start.
      if (!ds->Fields(2).IsNull()) a.Termino = ds->Fields(2).AsDateTime().Val;
      a.Situacao = {ds->Fields(3).AsInteger(), ds->Fields(4).AsString()};
      lida->second[ds->Fields(0).AsInteger()].push_back(std::move(a));
    }
  }
  const auto c = lida->second.find(contrato);
  if (c == lida->second.end()) return std::nullopt;
  const double dia = rtl::DateOf(data).Val;
  // The rows come latest start first, then highest Seq, so the first one covering the day wins
  // when leaves overlap. Both ends count: a leave ending on the 10th still covers the 10th.
  for (const auto& a : c->second)
    if (a.Inicio <= dia && (!a.Termino || *a.Termino >= dia)) return a.Situacao;
  return std::nullopt;
}

void TProvisoesUnidade::Definir(int empresa, int contrato, rtl::TDateTime compet, long long centroCusto,
                                int outEmp) {
  FDefinida = true;
  FEmpresa = empresa;
  FContrato = contrato;
  FCompet = compet;
  FCentroCusto = centroCusto;
  FOutEmp = outEmp;
}

namespace {
// Each inner list is one entry of TProvisao's Valores, the sum of its columns; the order of the
// lists decides which entry.
const TProvisoesUnidade::TTabela k13 = {
    "provisao13Rat", {{{"ajuste", "mes"}, {"ajusteinss", "mesinss"}, {"ajustefgts", "mesfgts"}, {"ajustepis", "mespis"}}}};
const TProvisoesUnidade::TTabela kFerias = {"provisaoferrat",
                                            {{{"ajuste", "ajuste1terc", "mes", "mes1terc"},
                                              {"ajusteinss", "mesinss"},
                                              {"ajustefgts", "mesfgts"},
                                              {"ajustepis", "mespis"}}}};

// A stored exact numeric in hundredths (the amounts' scale).
int64_t EmCentesimos(int64_t v, int escala) {
  // Scales up exactly: 125 with scale 1 (12.5) becomes 1250. A finer scale throws instead of being
  // rounded.
  for (; escala < 2; ++escala) v *= 10;
  if (escala > 2) throw rtl::Exception("Provisões: valor com mais de duas casas decimais");
  return v;
}
}  // namespace

TProvisao TProvisoesUnidade::Somar(const TTabela& tabela,
                                   std::map<std::pair<int, double>, std::map<TChave, TSomas>>& lidas) {
  if (!FDefinida) throw rtl::Exception("Provisões: unidade não definida");
  // Contract and unit are not in the key because the query reads the whole company for that
  // competence, and later units reuse it.
  auto [lida, nova] = lidas.try_emplace({FEmpresa, FCompet.Val});
  if (nova) {
    std::string sql = "select CodigoFuncContr, CodigoCentroCusto, CodigoOutEmp";
    size_t partes = 0;
    for (const auto& p : tabela.Partes)
      for (const char* coluna : p) {
        sql += std::string(", SUM(") + coluna + ")";
        ++partes;
      }
    sql += std::string(" from ") + tabela.Nome +
           " where codigoempresa = :pCodigoempresa and compet = :pCompet"
           " group by CodigoFuncContr, CodigoCentroCusto, CodigoOutEmp";
    rtl::TParams params;
    params.CreateParam(rtl::ftInteger, "pCodigoempresa");
    params.CreateParam(rtl::ftTimeStamp, "pCompet");
    params[0].SetValue(FEmpresa);
    params[1].SetValue(rtl::Variant(FCompet));
    auto ds = Kutildb::ExecutarSQL(sql, params);
    const auto& colunas = ds->Dados()->Colunas;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      const auto r = static_cast<size_t>(ds->LinhaAtual());
      const Db::TField &centro = ds->Fields(1), &outEmp = ds->Fields(2);
      TSomas somas(partes);
      for (size_t i = 0; i < partes; ++i) {
        const Db::TColunaCDS& c = colunas[i + 3];
        // The first three columns are the grouping codes. A null sum stays empty, which matters in
        // the totals below.
        if (!c.Nulo[r]) somas[i] = EmCentesimos(c.I[r], c.Escala);
      }
      lida->second.emplace(TChave{ds->Fields(0).AsInteger(),
                                  centro.IsNull() ? std::nullopt : std::optional<long long>(centro.AsLargeInt()),
                                  outEmp.IsNull() ? std::nullopt : std::optional<int>(outEmp.AsInteger())},
                           std::move(somas));
    }
  }
  // The unit's own rows, those without cost centre, without other company
  // and without either.
  std::vector<const TSomas*> achadas;
  // Up to four rows match: for centre 20 and other company 920 they are 20/920, 20/none, none/920
  // and none/none.
  for (const std::optional<long long>& centro : {std::optional<long long>(FCentroCusto), std::optional<long long>()})
    for (const std::optional<int>& outEmp : {std::optional<int>(FOutEmp), std::optional<int>()}) {
      auto it = lida->second.find(TChave{FContrato, centro, outEmp});
      if (it != lida->second.end()) achadas.push_back(&it->second);
    }
  TProvisao p;
  if (achadas.empty()) return p;
  p.Encontrada = true;
  size_t parte = 0;
  for (size_t v = 0; v < tabela.Partes.size(); ++v) {
    // Nulls are skipped between rows, but a column null in all found rows empties the whole value,
    // which then gives 0: ajuste 100.00 with mes null throughout gives 0, not 100.
    std::optional<int64_t> valor = 0;
    // parte runs on from one value to the next, following the order in which the SUM columns were
    // selected.
    for (size_t k = 0; k < tabela.Partes[v].size(); ++k, ++parte) {
      std::optional<int64_t> soma;
      for (const TSomas* s : achadas)
        if ((*s)[parte]) soma = soma.value_or(0) + *(*s)[parte];
      valor = valor && soma ? std::optional<int64_t>(*valor + *soma) : std::nullopt;
    }
    // The sums stay in whole hundredths until this single division, so no rounding error builds
    // up.
    p.Valores[v] = valor ? static_cast<double>(*valor) / 100.0 : 0.0;
  }
  return p;
}

// Each table needs its own map, since the cache key does not name the table.
TProvisao TProvisoesUnidade::Provisao13() { return Somar(k13, F13); }

TProvisao TProvisoesUnidade::ProvisaoFerias() { return Somar(kFerias, FFerias); }

}  // namespace Rateio
