#include "krolORPISDireito.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORPISDireito {

namespace {

const char* const kSqlSalarioMinimo =
    "SELECT TI.DataInicial, TI.SalarioMinimo, TC.ConstaRais FROM TipoContrato TC "
    "JOIN TabelaINSSPer TI ON TI.CodigoTabINSS = TC.CodigoTabINSS "
    "WHERE TC.CodigoTipoContr = :pCodigoTipoContr AND TI.DataInicial <= :pDataEmissao ORDER BY TI.DataInicial";

// The year's periods of a company with a tax row that counts: the others
// would cost a look-up per contract for nothing.
const char* const kSqlPeriodos =
    "SELECT pc.CodigoPerCalculo FROM PeriodoCalculo pc "
    "WHERE pc.CodigoEmpresa = :pCodigoEmpresa AND pc.Compet BETWEEN :pCompetInicial AND :pCompetFinal "
    "AND EXISTS (SELECT 1 FROM ImpostoCalculo x WHERE x.CodigoEmpresa = pc.CodigoEmpresa "
    "AND x.CodigoPerCalculo = pc.CodigoPerCalculo AND x.ComProcesso = '1')";

// The year's FGTS bases per contract and competence of a batch of contracts
// (/*CONTRATOS*/: the batch's markers) in those periods (/*PERIODOS*/).
const char* const kSqlBaseFGTS =
    "SELECT ic.CodigoFuncContr, pc.Compet, SUM(ic.BaseFGTSNorm) BaseFGTSNorm FROM PeriodoCalculo pc "
    "JOIN ImpostoCalculo ic ON ic.CodigoEmpresa = pc.CodigoEmpresa AND ic.CodigoPerCalculo = pc.CodigoPerCalculo "
    "WHERE pc.CodigoEmpresa = :pCodigoEmpresa AND pc.CodigoPerCalculo IN (/*PERIODOS*/) "
    "AND pc.Compet BETWEEN :pCompetInicial AND :pCompetFinal "
    "AND ic.CodigoFuncContr IN (/*CONTRATOS*/) AND ic.ComProcesso = '1' GROUP BY 1, 2";

// Contracts a statement reads; a shorter last batch repeats its last one, so
// every batch runs the same text. Each contract of a batch is a look-up per
// period of the year, and longer lists cost more a contract (16 read the
// year about a tenth faster than 32 and a fifth faster than 64; 8 no faster
// than 16; 128 and 256 slower).
constexpr size_t kLote = 16;

}  // namespace

double TkrolORPISDireito::SalarioMinimo(Db::TkClientDataSet& salarios, rtl::TDateTime compet) {
  const rtl::TDateTime chave = Kutil::TimeStampAdd(Kutil::tsiMonth, 1, compet);
  if (!salarios.FindKey({rtl::Variant(chave)})) {
    salarios.SetKey();
    salarios.FieldByName("DataInicial").SetAsDateTime(chave);
    if (!salarios.GotoKeyAproximado(3)) return 0.0;
  }
  return salarios.FieldByName("SalarioMinimo").AsFloat();
}

void TkrolORPISDireito::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  const int total = ds.RecordCount();
  const int anoBase = rtl::YearOf(rtl::StrToDate(RepParam("pDataEmissao"))) - 1;
  const std::string ano = std::to_string(anoBase);
  const rtl::TDateTime fimAno = rtl::StrToDate("31/12/" + ano);
  const rtl::TDateTime competInicial = rtl::StrToDate("01/01/" + ano);
  const rtl::TDateTime competFinal = rtl::StrToDate("01/12/" + ano);

  auto& fDataCadPIS = ds.FieldByName("DataCadPIS");
  auto& fTipoContr = ds.FieldByName("CodigoTipoContr");
  auto& fEmpresa = ds.FieldByName("CodigoEmpresa");
  auto& fContrato = ds.FieldByName("CodigoFuncContr");

  // The contract type's minimum wages, read once a type.
  std::map<int, Kutildb::TDataSetPtr> tipos;
  auto salariosDoTipo = [&](int tipo) -> Db::TkClientDataSet* {
    auto [t, novo] = tipos.try_emplace(tipo);
    if (novo) {
      t->second = Kutildb::ExecutarSQL(kSqlSalarioMinimo,
                                       Kutildb::TValoresNomeados{{"pCodigoTipoContr", rtl::Variant(tipo)},
                                                                 {"pDataEmissao", rtl::Variant(fimAno)}});
      if (!t->second->IsEmpty() && t->second->FieldByName("ConstaRais").AsBoolean())
        t->second->SetIndexFieldNames("DataInicial");
      else
        t->second.reset();
    }
    return t->second.get();
  };
  auto entra = [&] {
    return Kutil::TimeStampDiff(Kutil::tsiMonth, fDataCadPIS.AsDateTime(), fimAno) >= 60 &&
           salariosDoTipo(fTipoContr.AsInteger()) != nullptr;
  };

  // The bases of every contract that enters, read by batches per company
  // before the walk; each contract's competences in ascending order.
  std::map<int, std::vector<int>> contratos;
  for (ds.First(); !ds.Eof(); ds.Next())
    if (entra()) contratos[fEmpresa.AsInteger()].push_back(fContrato.AsInteger());
  std::map<std::pair<int, int>, std::vector<std::pair<rtl::TDateTime, double>>> bases;
  for (auto& [empresa, lista] : contratos) {
    std::sort(lista.begin(), lista.end());
    lista.erase(std::unique(lista.begin(), lista.end()), lista.end());
    const Kutildb::TValoresNomeados chave{{"pCodigoEmpresa", rtl::Variant(empresa)},
                                          {"pCompetInicial", rtl::Variant(competInicial)},
                                          {"pCompetFinal", rtl::Variant(competFinal)}};
    auto periodos = Kutildb::ExecutarSQL(kSqlPeriodos, chave);
    if (periodos->IsEmpty()) continue;
    Kutildb::TValoresNomeados valoresPeriodos = chave;
    std::string marcadoresPeriodos;
    auto& fPeriodo = periodos->FieldByName("CodigoPerCalculo");
    for (periodos->First(); !periodos->Eof(); periodos->Next()) {
      const std::string nome = "p" + std::to_string(valoresPeriodos.size() - chave.size());
      marcadoresPeriodos += (marcadoresPeriodos.empty() ? ":" : ", :") + nome;
      valoresPeriodos.emplace_back(nome, rtl::Variant(fPeriodo.AsInteger()));
    }
    const size_t lote = std::min(kLote, lista.size());
    std::string sql = kSqlBaseFGTS, marcadores;
    for (size_t k = 0; k < lote; ++k) marcadores += (k ? ", :c" : ":c") + std::to_string(k);
    sql.replace(sql.find("/*CONTRATOS*/"), 13, marcadores);
    sql.replace(sql.find("/*PERIODOS*/"), 12, marcadoresPeriodos);
    for (size_t i = 0; i < lista.size(); i += lote) {
      Kutildb::TValoresNomeados valores = valoresPeriodos;
      for (size_t k = 0; k < lote; ++k)
        valores.emplace_back("c" + std::to_string(k), rtl::Variant(lista[std::min(i + k, lista.size() - 1)]));
      auto cursor = Kutildb::ExecutarSQL(sql, valores);
      auto& fContr = cursor->FieldByName("CodigoFuncContr");
      auto& fCompet = cursor->FieldByName("Compet");
      auto& fBase = cursor->FieldByName("BaseFGTSNorm");
      for (cursor->First(); !cursor->Eof(); cursor->Next())
        bases[{empresa, fContr.AsInteger()}].emplace_back(fCompet.AsDateTime(), fBase.AsFloat());
    }
  }
  for (auto& [chave, lista] : bases) std::sort(lista.begin(), lista.end());

  int contagem = 0;
  for (ds.First(); !ds.Eof();) {
    if (entra()) {
      auto* salarios = salariosDoTipo(fTipoContr.AsInteger());
      double soma = 0.0;
      if (const auto b = bases.find({fEmpresa.AsInteger(), fContrato.AsInteger()}); b != bases.end())
        for (const auto& [compet, base] : b->second) {
          const double minimo = SalarioMinimo(*salarios, compet);
          if (minimo > 0.0) soma += base / minimo;
        }
      if (soma / 12.0 <= 2.0) RepPrintSection(8);
    }
    ds.Next();
    ++contagem;
    RepShowProgress(contagem, total);
  }
}

}  // namespace krolORPISDireito
