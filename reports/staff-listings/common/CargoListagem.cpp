/*
 * Prints the position listings for three variants chosen by FTipo, and turns code lists into texts
 * for one of them. ImprimirInterno walks the main dataset and stores the record's company and
 * position in FEmpresa and FCargo; Abrir binds those two fields, so they must be set before a
 * sub-list is read. Cursos prints a course list with its heading, while activities are printed
 * directly without one. The sub-list cursors are opened on first use and refreshed for later
 * records.
 */
#include "CargoListagem.h"

#include <vector>

#include "db/DataSet.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace cargolistagem {

namespace {

// A code is the 1-based place in the table, so 1 is "Solteiro" and 9 the last entry. Inserting or
// reordering entries changes the meaning of stored codes.
const char* const kEstadosCivis[] = {"Solteiro",
                                     "Casado",
                                     "Divorciado/Separado Judicialmente",
                                     "Viúvo",
                                     "Concubinato",
                                     "Outros",
                                     "Casado - Comunhão Total de Bens",
                                     "Casado - Sem Comunhão de Bens",
                                     "Casado - Comunhão Parcial de Bens"};

// Read the same way, with codes 1 to 13.
const char* const kGrausInstr[] = {"Analfabeto",
                                   "Até o 5º ano incompleto do Ensino Fundamental",
                                   "5º ano completo do Ensino Fundamental",
                                   "Do 6º ao 9º ano do Ensino Fundamental incompleto",
                                   "Ensino fundamental completo",
                                   "Ensino médio incompleto",
                                   "Ensino médio completo",
                                   "Educação Superior incompleta",
                                   "Educação Superior completa",
                                   "Especialização",
                                   "Mestrado completo",
                                   "Doutorado completo",
                                   "Ph. D."};

// N is deduced from the array, so the range check follows the table's length. With the marital
// table "1;2" gives "Solteiro;Casado".
template <size_t N>
std::string Texto(std::string_view codigos, const char* const (&tabela)[N]) {
  std::string texto;
  for (const std::string& item : rtl::SplitString(std::string(codigos), ";")) {
    const std::string codigo = rtl::Trim(item);
    if (codigo.empty()) continue;
    const int n = rtl::StrToInt(codigo);
    // The separator is added before the range check, so an unknown code still leaves its mark
    // after a known one: "1;99;2" gives "Solteiro;;Casado". In "99;1" nothing has been built yet,
    // and the result is just "Solteiro".
    if (!texto.empty()) texto += ";";
    if (n >= 1 && n <= static_cast<int>(N)) texto += tabela[n - 1];
  }
  return texto;
}

// The sub-list statements; each binds the position and its company.
constexpr const char* kSQLAperfeicoamento =
    "select CRA.CodigoCursoAp,       CA.DescrCursoAp  from CargoReqCurAp CRA,       CursoAperf CA "
    "where CRA.CodigoCargo   = :pCodigoAperfeicoamento   and CRA.CodigoEmpresa = :pCodigoEmpresa "
    "  and CRA.CodigoCursoAp = CA.CodigoCursoAp order by 1";
constexpr const char* kSQLFormacao =
    "  select CF.CodigoCursoForm,         CFO.DescrCursoForm    from CargoReqCurFor CF,         CursoFormacao CFO "
    "  where CF.CodigoCargo =:pCodigoFormacao     and CF.CodigoEmpresa = :pCodigoEmpresa "
    "    and CF.CodigoCursoForm = CFO.CodigoCursoForm order by 1";
constexpr const char* kSQLAtividade =
    "select cat.CodigoAtivTrab,       atv.DescrAtivTrab  from CargoAtivTrab cat,       AtivTrabalho atv "
    "where cat.CodigoCargo = :pCodigoCargo   and cat.CodigoEmpresa = :pCodigoEmpresa "
    "  and cat.CodigoAtivTrab = atv.CodigoAtivTrab order by 1";

}  // namespace

std::string TextoEstadoCivil(std::string_view codigos) { return Texto(codigos, kEstadosCivis); }
std::string TextoGrauInstr(std::string_view codigos) { return Texto(codigos, kGrausInstr); }

}  // namespace cargolistagem

using cargolistagem::TTipo;

// Gives no result back: after the last refusal the caller simply carries on with the next section.
void TkCargoListagemBase::Imprimir(int secao, bool insistir) {
  for (int vez = 0; vez < (insistir ? 3 : 1); ++vez)
    if (RepPrintSection(secao)) return;
}

// marcador is the name under which the statement expects the position code; it differs per
// statement, and even pCodigoFormacao receives FCargo. The returned pointer still belongs to ds,
// and each ds must stay with one statement because a refresh ignores sql.
Db::TkClientDataSet* TkCargoListagemBase::Abrir(Kutildb::TDataSetPtr& ds, const char* sql, const char* marcador) {
  const Kutildb::TValoresNomeados valores{{marcador, rtl::Variant(FCargo)}, {"pCodigoEmpresa", rtl::Variant(FEmpresa)}};
  if (!ds)
    ds = Kutildb::ExecutarSQL(sql, valores);
  else
    Kutildb::RefreshSQL(ds, valores);
  return ds.get();
}

void TkCargoListagemBase::Cursos(Kutildb::TDataSetPtr& ds, const char* sql, const char* marcador,
                                 const char* campoCodigo, const char* campoDescr, const std::string& titulo,
                                 bool insistir) {
  Db::TkClientDataSet* cur = Abrir(ds, sql, marcador);
  cur->First();
  // Leaves before the heading, so a position without courses prints no empty list.
  if (cur->Eof()) return;
  RepParam("pTipoCurso", titulo);
  Imprimir(9, insistir);
  for (; !cur->Eof(); cur->Next()) {
    RepParam("pCodigoCurso", cur->FieldByName(campoCodigo).AsString());
    RepParam("pDescrCurso", cur->FieldByName(campoDescr).AsString());
    Imprimir(10, insistir);
  }
}

void TkCargoListagemBase::ImprimirInterno() {
  const bool organ = FTipo == TTipo::ReqOrgan;
  bool aperfeicoamento = false, formacoes = false, atividade = false;
  // Each variant reads only its own options, and the flags of the others stay false. StrToInt has
  // no default value here, so an empty or non-numeric option raises an error instead of counting
  // as off.
  if (FTipo == TTipo::Atividade)
    atividade = rtl::StrToInt(rtl::Trim(RepParam("pAtividade"))) == 1;
  else {
    aperfeicoamento = rtl::StrToInt(rtl::Trim(RepParam("pAperfeicoamento"))) == 1;
    formacoes = rtl::StrToInt(rtl::Trim(RepParam("pFormacoes"))) == 1;
  }
  // The result sets are the run's: freed on the way out, also after a failure.
  Kutildb::TDataSetPtr curAperf, curForm, curAtiv;

  Db::TkClientDataSet* ds = DataSetPrincipal();
  const int total = ds->RecordCount();
  int feitos = 0;
  // Starting from 0 and 0 makes the first record print its position line, unless both of its codes
  // are 0.
  int empresaAnterior = 0, anterior = 0;
  for (ds->First(); !ds->Eof();) {
    FEmpresa = ds->FieldByName("CodigoEmpresa").AsInteger();
    FCargo = ds->FieldByName("CodigoCargo").AsInteger();
    // Set before section 8, which comes next, so the texts belong to this record and not the
    // previous one.
    if (FTipo == TTipo::Requisito) {
      RepParam("lEstadoCivil", cargolistagem::TextoEstadoCivil(ds->FieldByName("EstadoCivil").AsString()));
      RepParam("lGrau", cargolistagem::TextoGrauInstr(ds->FieldByName("GrauInstr").AsString()));
    }
    // Only the previous record is compared: company/position 1/5, 1/5, 2/5 prints the line for the
    // first and third records. A position that returns after another one prints again.
    if (FCargo != anterior || FEmpresa != empresaAnterior) Imprimir(8, organ);
    if (aperfeicoamento)
      Cursos(curAperf, cargolistagem::kSQLAperfeicoamento, "pCodigoAperfeicoamento", "CodigoCursoAp",
             "DescrCursoAp", organ ? "Cursos de Aperfeiçoamento:" : "Cursos de Aperfeiçoamento", organ);
    // Passes false even for the organisational variant: its repeated print calls apply to the
    // position line and the improvement courses only.
    if (formacoes)
      Cursos(curForm, cargolistagem::kSQLFormacao, "pCodigoFormacao", "CodigoCursoForm", "DescrCursoForm",
             organ ? "Cursos de Formação:" : "Cursos de Formação", false);
    if (atividade) {
      Db::TkClientDataSet* cur = Abrir(curAtiv, cargolistagem::kSQLAtividade, "pCodigoCargo");
      for (cur->First(); !cur->Eof(); cur->Next()) {
        RepParam("pCodigoAtividade", cur->FieldByName("CodigoAtivTrab").AsString());
        RepParam("pDescrAtividade", cur->FieldByName("DescrAtivTrab").AsString());
        Imprimir(9, false);
      }
    }
    empresaAnterior = FEmpresa;
    anterior = FCargo;
    ds->Next();
    if (RepShowProgress(++feitos, total)) break;
  }
}
