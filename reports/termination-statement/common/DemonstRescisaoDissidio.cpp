// Collective-agreement differences: one cursor per run with the differences
// of every termination the run can print (per competence and summed), and the
// differences block at the end of a termination.
//
// Decisions on points the callers leave open:
// - The calculation periods typed in pCodigoPerCalculo restrict both parts of
//   the statement on the difference detail's own period
//   (DISSIDIO.CODIGOPERCALCULO), so the totals rows always sum the detail rows.
// - No line is printed between competences.
// - The event kind is read as the statement's number (letters P, D, B and O of
//   the event register as 1, 3, 7 and 7).
#include "DemonstRescisao.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutilinclusao.h"
#include "rtl/SysUtils.h"

namespace Rescisao {

namespace {
constexpr int kSecaoCabecalhoDiferencas = 36;

constexpr const char* kTipoEvento =
    "CASE EV.TIPOEVENTO WHEN 'P' THEN 1 WHEN 'D' THEN 3 WHEN 'B' THEN 7 WHEN 'O' THEN 7 ELSE CAST(EV.TIPOEVENTO AS "
    "INTEGER) END";

// The select list, sources and grouping shared by both parts; competence,
// totals mark, precision text and the closing filters differ.
std::string ParteDiferencas(const std::string& compet, int totalizado, const std::string& precisao,
                            const std::string& filtros, bool agruparCompet) {
  return "SELECT DISSIDIO.CODIGOEMPRESA, EST.CODIGOESTAB, CAST(1 AS INTEGER) CODIGOOUTEMP, CAST(1 AS INTEGER) "
         "CLASSIFORGAN, DISSIDIO.CODIGOFUNCCONTR, " +
         compet + ", EV.CODIGOEVENTO, EV.CODIGOESTRUT, EV.CODIGOPROCED, EV.DESCREVENTO, " + kTipoEvento +
         " TIPOEVENTO, CAST(0 AS INTEGER) REFEREVENTO, CAST(SUM(DISSIDIO.BASEEVENTO) AS NUMERIC" + precisao +
         ") BASEEVENTO, CAST(SUM(DISSIDIO.VALOREVENTO) AS NUMERIC(16,2)) VALOREVENTO, CAST(" +
         std::to_string(totalizado) +
         " AS INTEGER) EVENTOTOTALIZADO, CAST(1 AS INTEGER) TIPOAPURACAOANTERIOR, RE.COMPLEMENTAR, EV.VALORCALCULO, "
         "EV.REFEREVENTO EVENTOREFER, EV.CODIGOEVENTOHOMOLOGNET, SD.TIPOINSTRUMENTO FROM RESCISAO RE JOIN "
         "SINDDISSIDIOCALCULOPARCDET DISSIDIO ON DISSIDIO.CODIGOEMPRESA = RE.CODIGOEMPRESA AND "
         "DISSIDIO.CODIGOFUNCCONTR = RE.CODIGOFUNCCONTR AND DISSIDIO.CODIGOSINDDISSIDIOEMP = "
         "RE.CODIGOSINDDISSIDIOEMP JOIN SINDDISSIDIO SD ON SD.CODIGOSINDDISSIDIO = DISSIDIO.CODIGOSINDDISSIDIOEMP "
         "JOIN PERIODOCALCULO PCDIFERENCAS ON PCDIFERENCAS.CODIGOEMPRESA = DISSIDIO.CODIGOEMPRESA AND "
         "PCDIFERENCAS.CODIGOPERCALCULO = DISSIDIO.CODIGOPERCALCULO AND PCDIFERENCAS.CODIGOTIPOCALC = 5 JOIN "
         "PERIODOCALCULO PCAGRUPADOR ON PCAGRUPADOR.CODIGOEMPRESA = PCDIFERENCAS.CODIGOEMPRESA AND "
         "PCAGRUPADOR.CODIGOPERCALCULO = PCDIFERENCAS.CODIGOPERCALCULOAGRUPADOR AND PCAGRUPADOR.CODIGOTIPOCALC = 9 "
         "JOIN ESTAB EST ON EST.CODIGOEMPRESA = RE.CODIGOEMPRESA AND EST.CODIGOESTAB = 1 JOIN EVENTO EV ON "
         "DISSIDIO.CODIGOEVENTO = EV.CODIGOEVENTO AND EV.CODIGOEVENTO < :EV_INICIAL AND " +
         kTipoEvento + " IN (1, 2, 3, 5, 6) WHERE DISSIDIO.VALOREVENTO > 0 " + filtros +
         " GROUP BY DISSIDIO.CODIGOEMPRESA, EST.CODIGOESTAB, DISSIDIO.CODIGOFUNCCONTR, " +
         (agruparCompet ? "PCDIFERENCAS.COMPET, " : "") +
         "EV.CODIGOEVENTO, EV.CODIGOESTRUT, EV.CODIGOPROCED, EV.DESCREVENTO, EV.TIPOEVENTO, RE.COMPLEMENTAR, "
         "EV.VALORCALCULO, EV.REFEREVENTO, EV.CODIGOEVENTOHOMOLOGNET, SD.TIPOINSTRUMENTO";
}

std::string Precisao() { return Kdmconexao_u::PegarTipoCon() == 3 ? "(27,9)" : "(18,9)"; }

}  // namespace

std::string TDemonstRescisaoBase::MontarSQLDiferencasPorCompetencia() {
  return ParteDiferencas("PCDIFERENCAS.COMPET", 0, Precisao(), "%0:s %1:s ", true);
}

std::string TDemonstRescisaoBase::MontarSQLDiferencasTotalizadas() {
  return ParteDiferencas("CAST(NULL AS DATE) COMPET", 1, Precisao(), " %1:s  %2:s ", false);
}

std::string TDemonstRescisaoBase::MontarSQLDiferencasDissidio() {
  return MontarSQLDiferencasPorCompetencia() + " UNION " + MontarSQLDiferencasTotalizadas() + " ORDER BY 1, 5, 6, 7 ";
}

std::string TDemonstRescisaoBase::MontarFiltroComplementar(Kutildb::TValoresNomeados& valores) {
  auto* p = GetParams().ParamUnCheck("pComplementarCheck");
  const std::string texto = p != nullptr ? rtl::Trim(p->GetAsString()) : std::string();
  return texto.empty() ? std::string()
                       : Kutilinclusao::FilterIntervalBound("RE.Complementar", texto, 1, true, "pComplementar", valores);
}

std::string TDemonstRescisaoBase::MontarFiltroDiferencasCompetencia(Kutildb::TValoresNomeados& valores) {
  auto texto = [this](const char* nome) {
    auto* p = GetParams().ParamUnCheck(nome);
    return p != nullptr ? rtl::Trim(p->GetAsString()) : std::string();
  };
  return EmpresasLigadas("RE.CodigoEmpresa", valores) +
         Kutilinclusao::FilterIntervalBound("DISSIDIO.CODIGOPERCALCULO", texto("pCodigoPerCalculo"), 1, true,
                                            "pCodigoPerCalculo", valores) +
         Kutilinclusao::FilterIntervalBound("DISSIDIO.CodigoFuncContr", texto("pCodigoFuncContr"), 1, true,
                                            "pCodigoFuncContr", valores);
}

void TDemonstRescisaoBase::AbrirCursorDiferencasDissidio() {
  // The filters' codes are bound; both parts restrict the same columns (see
  // the decision above), so the totals take the competences' filter and its
  // values.
  Kutildb::TValoresNomeados valores{{"EV_INICIAL", rtl::Variant(5000)}};
  const std::string competencia = MontarFiltroDiferencasCompetencia(valores);
  const std::string sql =
      rtl::Format(MontarSQLDiferencasDissidio(), {competencia, MontarFiltroComplementar(valores), competencia});
  FCurRescEventoDissidio = Kutildb::ExecutarSQL(sql, valores, true, false, -1, {}, nullptr, true);
  FMapRescEventoDissidio = &Kutildb::CDS(FCurRescEventoDissidio)->PegarMapeamento<TMapRescEventoDissidio>();
}

std::string TDemonstRescisaoBase::PegarTextoInstrumento() {
  switch (FMapRescEventoDissidio->TIPOINSTRUMENTO->AsInteger()) {
    case 1:
      return "Acordo Coletivo";
    case 2:
      return "Legislação federal, estadual, municipal ou distrital";
    case 3:
      return "Convenção Coletiva";
    case 4:
      return "Dissídio";
    case 5:
      return "Conversão de Licença Saúde em Acidente de Trabalho";
    default:
      return {};
  }
}

void TDemonstRescisaoBase::FiltrarDiferencas(int totalizado) {
  auto& cur = *FCurRescEventoDissidio;
  cur.SetFiltered(false);
  cur.SetFilter(" CODIGOEMPRESA = " + rtl::IntToStr(FCodigoEmpresa) + " and CODIGOFUNCCONTR = " +
                rtl::IntToStr(FCodigoFuncContr) + " and COMPLEMENTAR = " + rtl::IntToStr(FComplementar) +
                " AND EVENTOTOTALIZADO = " + rtl::IntToStr(totalizado));
  cur.SetFiltered(true);
  cur.First();
}

void TDemonstRescisaoBase::ImprimirDiferencasDissidio() {
  if (!FCurRescEventoDissidio) return;
  auto& cur = *FCurRescEventoDissidio;
  const auto& m = *FMapRescEventoDissidio;
  auto porCompetencia = [&m] {
    const std::string estrut = m.CODIGOESTRUT->AsString();
    return estrut.substr(0, 8) != "01.01.16" && estrut.substr(0, 5) != "98.03" && estrut.substr(0, 5) != "97.02";
  };
  auto valores = [&m, this] {
    RepParam("C1", rtl::IntToStr(m.CODIGOEVENTO->AsInteger()) + " - " + m.DESCREVENTO->AsString());
    const std::string valor = rtl::FormatFloat("#,##0.00", ConverterMoeda(m.VALOREVENTO->AsFloat()));
    const int tipo = m.TIPOEVENTO->AsInteger();
    const bool provento = tipo == 1 || tipo == 2;
    RepParam("C2", provento ? valor : "-");
    RepParam("C3", provento ? "-" : valor);
  };

  FiltrarDiferencas(0);
  if (cur.IsEmpty()) return;
  Rep()->SetCSLIsPageEnd(true);
  // The line's section also shows the FGTS block's columns.
  for (const char* c : {"FGTS0", "FGTS1", "FGTS2", "FGTS3", "FGTS4", "FGTS5"}) RepParam(c, "");
  RepParam("C0", "Detalhamento -  Diferença " + PegarTextoInstrumento());
  ImprimirSecao(22);
  // The column header has a section of its own (31 is the FGTS block's title).
  ImprimirSecao(kSecaoCabecalhoDiferencas);
  for (cur.First(); !cur.Eof(); cur.Next()) {
    if (!porCompetencia()) continue;
    RepParam("C0", rtl::FormatDateTime("mm/yyyy", m.COMPET->AsDateTime()));
    valores();
    ImprimirSecao(32);
  }

  FiltrarDiferencas(1);
  if (cur.IsEmpty()) return;
  ImprimirSecao(21);
  for (cur.First(); !cur.Eof(); cur.Next()) {
    if (porCompetencia()) continue;
    RepParam("C0", "");
    valores();
    ImprimirSecao(32);
  }
}

}  // namespace Rescisao
