#include "Rateio.h"

#include "report/HostServices.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace Rateio {

void MarcarPainelProfTipoAula(Kpqclass::TkpqPowerParam& params) {
  auto* item = params.ParamUnCheck("pCodigoProfTipoAula");
  if (item == nullptr) return;
  const rtl::Variant valor = Kdmdbxdatamodel_u::kDMDBXDataModel().ExternalVar("gUTILCALCPROF");
  const std::string texto = valor.IsNull() || valor.IsClear() ? std::string() : valor.AsString();
  item->FlagPainel1 = rtl::StrToIntDef(texto, 0) != 0;
}

rtl::TDateTime DataCotacao(int diaConver, rtl::TDateTime inicialFolha, rtl::TDateTime finalFolha,
                           rtl::TDateTime pgto) {
  return rtl::DateOf(diaConver == 0 ? inicialFolha : diaConver == 1 ? finalFolha : pgto);
}

std::optional<TSituacaoNaData::TSituacao> TSituacaoNaData::Executar(int empresa, int contrato, rtl::TDateTime data) {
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
      if (!ds->Fields(2).IsNull()) a.Termino = ds->Fields(2).AsDateTime().Val;
      a.Situacao = {ds->Fields(3).AsInteger(), ds->Fields(4).AsString()};
      lida->second[ds->Fields(0).AsInteger()].push_back(std::move(a));
    }
  }
  const auto c = lida->second.find(contrato);
  if (c == lida->second.end()) return std::nullopt;
  const double dia = rtl::DateOf(data).Val;
  for (const auto& a : c->second)
    if (a.Inicio <= dia && (!a.Termino || *a.Termino >= dia)) return a.Situacao;
  return std::nullopt;
}

void TProvisoesUnidade::Definir(int empresa, int contrato, rtl::TDateTime compet, long long centroCusto,
                                int outEmp) {
  if (!FParams) {
    // Created once, in this order; the names bind to the statements' markers
    // without regard to case.
    FParams = std::make_unique<rtl::TParams>();
    FParams->CreateParam(rtl::ftInteger, "pCodigoempresa");
    FParams->CreateParam(rtl::ftInteger, "pCodigofuncContr");
    FParams->CreateParam(rtl::ftTimeStamp, "pCompet");
    FParams->CreateParam(rtl::ftLargeint, "pCodigoCentroCusto");
    FParams->CreateParam(rtl::ftInteger, "pCodigoOutEmp");
  }
  auto& p = *FParams;
  p[0].SetValue(empresa);
  p[1].SetValue(contrato);
  p[2].SetValue(rtl::Variant(compet));
  p[3].SetValue(rtl::Variant(centroCusto));
  p[4].SetValue(outEmp);
}

namespace {
constexpr const char* kCondicoes =
    " where codigoempresa = :pCodigoempresa and CodigoFuncContr = :pCodigoFuncContr and compet = :pCompet"
    " and (CodigoCentroCusto = :pCodigoCentroCusto or CodigoCentroCusto is null)"
    " and (CodigoOutEmp = :pCodigoOutEmp or CodigoOutEmp is null)"
    " group by codigoempresa, CodigoFuncContr, compet order by codigoempresa, CodigoFuncContr, compet";
}  // namespace

TProvisao TProvisoesUnidade::Somar(Kutildb::TDataSetPtr& cursor, const char* sql) {
  if (!FParams) throw rtl::Exception("Provisões: unidade não definida");
  if (!cursor)
    cursor = Kutildb::ExecutarSQL(sql, *FParams, true, true, -1, "", nullptr, true);
  else
    Kutildb::RefreshSQL(cursor, *FParams, true);
  cursor->First();
  TProvisao p;
  if (cursor->IsEmpty()) return p;
  p.Encontrada = true;
  for (int i = 0; i < 4; ++i) p.Valores[static_cast<size_t>(i)] = cursor->Fields(i).AsFloat();
  return p;
}

TProvisao TProvisoesUnidade::Provisao13() {
  static const std::string sql =
      std::string(
          "select CAST((SUM(ajuste)+SUM(mes)) AS NUMERIC(18,2)) AS Sum_Provisao_Mes_13,"
          " CAST((SUM(ajusteinss)+SUM(mesinss)) AS NUMERIC(18,2)) AS Sum_INSS_13,"
          " CAST((SUM(ajustefgts)+SUM(mesfgts)) AS NUMERIC(18,2)) AS Sum_FGTS_13,"
          " CAST((SUM(ajustepis)+SUM(mespis)) AS NUMERIC(18,2)) AS Sum_PIS_13"
          " from provisao13Rat") +
      kCondicoes;
  return Somar(FCursor13, sql.c_str());
}

TProvisao TProvisoesUnidade::ProvisaoFerias() {
  static const std::string sql =
      std::string(
          "select CAST((SUM(ajuste)+SUM(ajuste1terc)+SUM(mes)+SUM(mes1terc)) AS NUMERIC(18,2)) AS "
          "Sum_Provisao_Mes,"
          " CAST((SUM(ajusteinss)+SUM(mesinss)) AS NUMERIC(18,2)) AS Sum_INSS,"
          " CAST((SUM(ajustefgts)+SUM(mesfgts)) AS NUMERIC(18,2)) AS Sum_FGTS,"
          " CAST((SUM(ajustepis)+SUM(mespis)) AS NUMERIC(18,2)) AS Sum_PIS"
          " from provisaoferrat") +
      kCondicoes;
  return Somar(FCursorFerias, sql.c_str());
}

}  // namespace Rateio
