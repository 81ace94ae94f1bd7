#include "krolORPISDireito.h"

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

const char* const kSqlBaseFGTS =
    "SELECT pc.Compet, SUM(ic.BaseFGTSNorm) BaseFGTSNorm FROM PeriodoCalculo pc "
    "JOIN ImpostoCalculo ic ON ic.CodigoEmpresa = pc.CodigoEmpresa AND ic.CodigoPerCalculo = pc.CodigoPerCalculo "
    "WHERE pc.CodigoEmpresa = :pCodigoEmpresa AND pc.Compet BETWEEN :pCompetInicial AND :pCompetFinal "
    "AND ic.CodigoFuncContr = :pCodigoFuncContr AND ic.ComProcesso = '1' GROUP BY pc.Compet ORDER BY pc.Compet";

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

  Kutildb::TDataSetPtr bases;  // opened once, re-run for each employee
  int contagem = 0;
  while (!ds.Eof()) {
    if (Kutil::TimeStampDiff(Kutil::tsiMonth, fDataCadPIS.AsDateTime(), fimAno) >= 60) {
      auto salarios = Kutildb::ExecutarSQL(
          kSqlSalarioMinimo, Kutildb::TValoresNomeados{{"pCodigoTipoContr", rtl::Variant(fTipoContr.AsInteger())},
                                                       {"pDataEmissao", rtl::Variant(fimAno)}});
      if (!salarios->IsEmpty() && salarios->FieldByName("ConstaRais").AsBoolean()) {
        salarios->SetIndexFieldNames("DataInicial");
        const Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", rtl::Variant(fEmpresa.AsInteger())},
                                                {"pCompetInicial", rtl::Variant(competInicial)},
                                                {"pCompetFinal", rtl::Variant(competFinal)},
                                                {"pCodigoFuncContr", rtl::Variant(fContrato.AsInteger())}};
        if (bases)
          Kutildb::RefreshSQL(bases, valores);
        else
          bases = Kutildb::ExecutarSQL(kSqlBaseFGTS, valores);
        double soma = 0.0;
        auto& fCompet = bases->FieldByName("Compet");
        auto& fBase = bases->FieldByName("BaseFGTSNorm");
        for (bases->First(); !bases->Eof(); bases->Next()) {
          const double minimo = SalarioMinimo(*salarios, fCompet.AsDateTime());
          if (minimo > 0.0) soma += fBase.AsFloat() / minimo;
        }
        if (soma / 12.0 <= 2.0) RepPrintSection(8);
      }
    }
    ds.Next();
    ++contagem;
    RepShowProgress(contagem, total);
  }
}

}  // namespace krolORPISDireito
