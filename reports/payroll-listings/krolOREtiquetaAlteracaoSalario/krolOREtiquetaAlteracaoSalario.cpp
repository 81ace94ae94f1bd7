/*
 * Prints salary-change labels by walking the main query and probing a second cursor that holds
 * teachers' class values. ImprimirInterno maps the main row first, because the search, range and
 * schedule steps all read FMapQuery, and opens the cursor once for the run. A row whose employee
 * is found in the cursor is narrowed to its own change and prints one label per class value; a row
 * without a match prints one label with its salary. Text reaches the label through report
 * parameters, so they must be set before RepPrintLabel.
 */
#include "krolOREtiquetaAlteracaoSalario.h"

#include <vector>

#include "db/DataSet.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

// Class values of teachers' salary changes; change reason 1 never shows.
constexpr const char* kSQLFuncContratoProf =
    "SELECT FCP.CODIGOEMPRESA, FCP.CODIGOFUNCCONTR, FSP.DATAINICIAL, FSP.SEQFUNCSALARIO, "
    "FCP.CODIGOPROFTIPOAULA, "
    "PTA.DESCRPROFTIPOAULA, FSP.VALORAULA, M.CODIGOMOTIVO, M.DESCRMOTIVO, FS.DATAEFEITO "
    "FROM FUNCCONTRATO FC "
    "JOIN FUNCCONTRATOPROF FCP ON FCP.CODIGOEMPRESA = FC.CODIGOEMPRESA AND FCP.CODIGOFUNCCONTR = "
    "FC.CODIGOFUNCCONTR "
    "JOIN PROFTIPOAULA PTA ON PTA.CODIGOEMPRESA = FCP.CODIGOEMPRESA "
    "AND PTA.CODIGOPROFTIPOAULA = FCP.CODIGOPROFTIPOAULA "
    "JOIN FUNCSALARIOPROF FSP ON FSP.CODIGOEMPRESA = FC.CODIGOEMPRESA AND FSP.CODIGOFUNCCONTR = "
    "FC.CODIGOFUNCCONTR "
    "AND FSP.CODIGOPROFTIPOAULA = PTA.CODIGOPROFTIPOAULA "
    "JOIN FUNCSALARIO FS ON FS.SEQ = FSP.SEQFUNCSALARIO AND FS.CODIGOEMPRESA = FC.CODIGOEMPRESA "
    "AND FS.CODIGOFUNCCONTR = FC.CODIGOFUNCCONTR AND FS.DATAINICIAL = FSP.DATAINICIAL "
    "JOIN MOTIVO M ON M.CODIGOMOTIVO = FCP.CODIGOMOTIVO AND M.CODIGOMOTIVO <> 1 "
    "WHERE FC.FORMACALCULO IN (2, 3) %s "
    "ORDER BY FCP.CODIGOEMPRESA, FCP.CODIGOFUNCCONTR, FSP.DATAINICIAL, FSP.SEQFUNCSALARIO, "
    "PTA.DESCRPROFTIPOAULA";

// Indexed by time position, so position 0 must stay pHorario1.
const char* const kHorarios[] = {"pHorario1", "pHorario2", "pHorario3", "pHorario4"};

}  // namespace

// The query's ORDER BY starts with company, contract, date and sequence; the keys given to FindKey
// and SetRange follow that order, so changing one means changing the other.
void TkrolOREtiquetaAlteracaoSalario::AbrirCursorFuncContratoProf() {
  auto& params = GetParams();
  const auto texto = [&](const char* nome) { return rtl::Trim(params.GetValues(nome)); };
  const auto filtro = [](const char* coluna, const std::string& valor) {
    return Kutilinclusao::FilterInterval(std::vector<std::string>{coluna}, valor, {1}, true, 0);
  };
  std::string condicoes =
      filtro("FC.CodigoEmpresa", Kutildb::EmpresasGrupoCalculo(rtl::StrToIntDef(texto("pCodigoGrupoProc"), 0),
                                                               texto("pCodigoEmpresa"), true));
  condicoes += filtro("FC.CodigoFuncContr", texto("pCodigoFuncContr"));
  condicoes += filtro("FCP.CodigoProfTipoAula", texto("pCodigoProfTipoAula"));
  // Both limits are inclusive and test the change's start date, not its date of effect. Each
  // condition starts with And because it lands after the query's own WHERE condition.
  if (!texto("pDataInicial").empty())
    condicoes += " And  FSP.DataInicial >= " +
                 Kutil::ValorParaSQL(rtl::Variant(params.Param("pDataInicial").GetAsDate()), Db::ftDate);
  if (!texto("pDataFinal").empty())
    condicoes += " And  FSP.DataInicial <= " +
                 Kutil::ValorParaSQL(rtl::Variant(params.Param("pDataFinal").GetAsDate()), Db::ftDate);
  FCurFuncContratoProf = Kutildb::ExecutarSQL(rtl::Format(kSQLFuncContratoProf, {rtl::Variant(condicoes)}),
                                              {}, true, false, -1, {}, nullptr, true);
  FMapFuncContratoProf = &FCurFuncContratoProf->PegarMapeamento<TkMapFuncContratoProf>();
}

// Searches by company and contract alone, so a hit says nothing yet about the change's date;
// FiltrarFuncContratoProf narrows to that.
bool TkrolOREtiquetaAlteracaoSalario::LocalizarFuncContratoProf() {
  return FCurFuncContratoProf->FindKey({rtl::Variant(FMapQuery->CODIGOEMPRESA->AsInteger()),
                                        rtl::Variant(FMapQuery->CODIGOFUNCCONTR->AsInteger())});
}

// The same key as lower and upper limit makes the range an equality: 2, 37, 10/01/2024 and
// sequence 1 leave just that change's class types.
void TkrolOREtiquetaAlteracaoSalario::FiltrarFuncContratoProf() {
  // Integer codes, the change's date and, when the main query has it, its
  // sequence.
  std::vector<rtl::Variant> chave{FMapQuery->CODIGOEMPRESA->AsVariant(),
                                  FMapQuery->CODIGOFUNCCONTR->AsVariant(),
                                  FMapQuery->DATAINICIAL->AsVariant()};
  // Without this column the three-part key takes in each sequence of that date.
  if (DataSetPrincipal()->FindField("SEQ") != nullptr) chave.push_back(FMapQuery->Seq->AsVariant());
  FCurFuncContratoProf->SetRange(chave, chave);
}

void TkrolOREtiquetaAlteracaoSalario::PreencherHorarios() {
  for (const char* nome : kHorarios) RepParam(nome, "");
  const rtl::Variant escala = Krolsfuncoes_u::Escalas(FMapQuery->CODIGOESCALA->AsInteger(), 1, 4, true);
  const int k = escala[0].AsInteger();
  if (k != 6 && k != 4) return;
  const int posicoes = k == 6 ? 4 : 2;
  const int ultimo = escala.HighBound();
  for (int p = 0; p < posicoes; ++p) {
    // Element 0 holds the block size k, and day blocks follow from index 1, with times from the
    // block's second element. For k = 6 the first day's times are at 2 to 5 and the next day's at
    // 8 to 11; for k = 4 they are at 2 and 3, then 6 and 7. The bound admits whole blocks only.
    for (int i = 0; i + k <= ultimo; i += k) {
      const int minutos = escala[i + 2 + p].AsInteger();
      if (minutos == -1) continue;
      RepParam(kHorarios[p], Krolsfuncoes_u::FormatTime(minutos, "0", "00"));
      break;
    }
  }
  if (k == 4) {
    RepParam("pHorario3", " ");
    RepParam("pHorario4", " ");
  }
}

void TkrolOREtiquetaAlteracaoSalario::ImprimirInterno() {
  Db::TkClientDataSet* ds = DataSetPrincipal();
  FMapQuery = &ds->PegarMapeamento<TkMapQuery>();
  ds->First();
  const int total = ds->RecordCount();
  AbrirCursorFuncContratoProf();
  struct TLibera {
    Kutildb::TDataSetPtr& ds;
    ~TLibera() { Kutildb::DestruirSQL(ds); }
  } libera{FCurFuncContratoProf};

  const bool porTipoAula = !rtl::Trim(GetParams().GetValues("pCodigoProfTipoAula")).empty();
  // Decided by the main query's columns, this also governs whether the cursor's own DataEfeito is
  // used below.
  const bool temDataEfeito = ds->FindField("DataEfeito") != nullptr;
  int feitos = 0;
  for (; !ds->Eof(); ds->Next()) {
    const bool temTipos = LocalizarFuncContratoProf();
    if (porTipoAula && !temTipos) continue;
    PreencherHorarios();
    if (!temTipos) {
      const Db::TField& efeito = *FMapQuery->DataEfeito;
      const rtl::TDateTime d =
          temDataEfeito && !efeito.IsNull() ? efeito.AsDateTime() : FMapQuery->DATAINICIAL->AsDateTime();
      RepParam("R0", rtl::FormatDateTime("dd/mm/yyyy", d));
      RepParam("pValorSal", rtl::FormatFloat("##,###,###,##0.00", FMapQuery->VALORSAL->AsFloat()));
      RepParam("pTipoAula", "");
      RepPrintLabel();
    } else {
      FiltrarFuncContratoProf();
      // The range must be gone before the next main row's FindKey, which has to search the whole
      // cursor; the destructor lifts it even when printing throws.
      struct TCancela {
        Db::TkClientDataSet& ds;
        ~TCancela() { ds.CancelRange(); }
      } cancela{*FCurFuncContratoProf};
      const TkMapFuncContratoProf& m = *FMapFuncContratoProf;
      for (FCurFuncContratoProf->First(); !FCurFuncContratoProf->Eof(); FCurFuncContratoProf->Next()) {
        const rtl::TDateTime d = temDataEfeito && !m.DataEfeito->IsNull() ? m.DataEfeito->AsDateTime()
                                                                          : m.DataInicial->AsDateTime();
        RepParam("R0", rtl::FormatDateTime("dd/mm/yyyy", d));
        RepParam("pValorSal", rtl::FormatFloat("##,###,###,##0.00", m.ValorAula->AsFloat()));
        RepParam("pTipoAula", "Tipo de Aula: " + m.DescrProfTipoAula->AsString());
        RepPrintLabel();
      }
    }
    RepShowProgress(++feitos, total);
  }
}
