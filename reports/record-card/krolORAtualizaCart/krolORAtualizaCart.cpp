/*
 * Prints a card update for each row of the main query: section 8 with the employee's data, then
 * the history blocks chosen in the item list, then a page end. ImprimirInterno frames the run and
 * releases its resources on both exits. Executar settles the selection and the contribution SQL,
 * opens the teacher cursors once for the whole run and walks the employees. ImprimirHistoricos
 * then goes block by block, reading a teacher's class rows from those shared cursors and the other
 * histories from queries made for the current employee.
 */
#include "krolORAtualizaCart.h"

#include <vector>

#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

using FichaRegistro::TExecucaoFicha;
using FichaRegistro::TFormaHistorico;

namespace {

// 11 items, their slots by number; slot 12 the termination's contributions.
enum { kSlotRescisaoSindical = 12, kSlots = 13 };

}  // namespace

// Releases what AbrirCursoresProfessor opened. It also runs when Executar fails early, so it can
// be reached before some or all of the three cursors have been opened in this run.
void TkrolORAtualizaCart::LiberarCursores() {
  Kutildb::DestruirSQL(FCurFuncContratoProf);
  Kutildb::DestruirSQL(FCurFuncContratoProfSalario);
  Kutildb::DestruirSQL(FCurFuncContratoProfEscala);
}

// The same two releases, cursors first, run after success and after any exception. The exception
// is then thrown on, so the caller still learns of the failure.
void TkrolORAtualizaCart::ImprimirInterno() {
  TExecucaoFicha ex(*this, kSlots);
  try {
    Executar(ex);
  } catch (...) {
    LiberarCursores();
    ex.Liberar();
    throw;
  }
  LiberarCursores();
  ex.Liberar();
}

void TkrolORAtualizaCart::Executar(TExecucaoFicha& ex) {
  auto& params = GetParams();
  FPrincipal = Rep()->GetQueries(0).GetDataQuery();
  ex.Principal = FPrincipal;
  // The list is wrapped in semicolons so that its first and last items are delimited like the
  // others: "1;10" becomes ";1;10;". A single blank becomes "; ;", which the next test replaces.
  FSelecao = ";" + params.GetValues("pTipoCons") + ";";
  // Nothing chosen: items 1 to 10 (not the termination).
  if (FSelecao == "; ;") FSelecao = ";1;2;3;4;5;6;7;8;9;10;";
  // Kept here without outer semicolons, as FilterInterval receives it for the SQL.
  // ImprimirContribuicoes later overwrites the field with a delimited form, which does not affect
  // the SQL already built.
  FTipoGRCS = params.GetValues("pTipoGRCSCHeck");
  // No kind ticked (empty, or only separators) lists every kind.
  if (FTipoGRCS.find_first_not_of("; ") == std::string::npos) FTipoGRCS = "1;2;3;4;5";
  // One row per union, competence and contribution kind, with the contributions summed over the
  // calculation periods that share that competence. "order by 3" sorts by pc.Compet. The company
  // and contract stay as parameters, so the text is built once and run again for each employee.
  // The alias pcCompet is also the index field used in ImprimirContribuicoes.
  FSQLContribuicao =
      "Select s.CodigoSind sCodigoSind, s.NomeSind sNomeSind, pc.Compet pcCompet, gc.TipoGRCS gcTipoGRCS, "
      "Cast(Sum(ValorContrib) as Numeric(14,2)) sumValorContrib from GRCS gc, Sindicato s, PeriodoCalculo pc where "
      "gc.CodigoEmpresa = :CodigoEmpresa and gc.CodigoFuncContr = :CodigoFuncContr and gc.CodigoSind = s.CodigoSind "
      "and " +
      Kutilinclusao::FilterInterval("gc.TipoGRCS", FTipoGRCS, 1, false, 3) +
      " and pc.CodigoEmpresa = gc.CodigoEmpresa and pc.CodigoPerCalculo = gc.CodigoPerCalculo group by s.CodigoSind, "
      "s.NomeSind, pc.Compet, gc.TipoGRCS order by 3 ";

  Db::TkClientDataSet& ds = *FPrincipal;
  ds.First();
  // Opened once before the loop; each employee then only searches or narrows these cursors instead
  // of querying again.
  AbrirCursoresProfessor();
  ex.DiaSemana = 0;
  int feitos = 0;
  const int total = ds.RecordCount();
  while (!ds.Eof()) {
    ex.Var("RDataInicial", "Admissão");
    Db::TField& dem = ds.FieldByName("DataDem");
    ex.Var("RDataFinal", dem.IsNull() ? std::string() : dem.AsString());
    // 0 stands for an employee without a dismissal date, whose RDataFinal stays empty.
    ex.DataDem = dem.IsNull() ? 0 : static_cast<double>(dem.AsDateTime());
    const int conselho = ds.FieldByName("CodigoConselho").IsNull() ? 0 : ds.FieldByName("CodigoConselho").AsInteger();
    ex.AtualizarParametros(ds.FieldByName("CodigoEmpresa").AsInteger(), ds.FieldByName("CodigoFuncContr").AsInteger(),
                           conselho);
    ex.Imprimir(8);
    ImprimirHistoricos(ex);
    Rep()->SetCSLIsPageEnd(true);
    ++feitos;
    // A true answer stops the run, but only after the current employee's card is complete.
    if (Rep()->CSLShowProgress(feitos, total)) break;
    ds.Next();
  }
}

// Each SQL text carries one "%s", which is replaced by the contract filter common to the three
// cursors. Every index starts with company and contract, because LocalizarProfessor and the ranges
// in ImprimirHistoricos pass exactly these two values, in this order.
void TkrolORAtualizaCart::AbrirCursoresProfessor() {
  const std::string filtro = FichaRegistro::FiltroContratosProfessor(*this);
  auto executar = [&filtro](const std::string& sql) {
    return Kutildb::ExecutarSQL(rtl::StringReplace(sql, "%s", filtro), nullptr, true, false, -1, "", nullptr,
                                true);
  };
  // The grouping leaves one row per contract, however many class types or dates FUNCCONTRATOPROF
  // holds for it. Without it, porProfessor would repeat the whole class list for each of those
  // rows.
  FCurFuncContratoProf = executar(
      "SELECT FCP.CODIGOEMPRESA, FCP.CODIGOFUNCCONTR FROM FUNCCONTRATO FC JOIN FUNCCONTRATOPROF FCP ON "
      "FCP.CODIGOEMPRESA = FC.CODIGOEMPRESA AND FCP.CODIGOFUNCCONTR = FC.CODIGOFUNCCONTR WHERE FC.FORMACALCULO IN "
      "(2, 3) %s GROUP BY FCP.CODIGOEMPRESA, FCP.CODIGOFUNCCONTR");
  FCurFuncContratoProf->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr");
  // The class values of each date's last salary change.
  FCurFuncContratoProfSalario = executar(
      "SELECT FC.CODIGOEMPRESA, FC.CODIGOFUNCCONTR, FSP.DATAINICIAL, FSP.CODIGOPROFTIPOAULA, PTA.DESCRPROFTIPOAULA, "
      "FSP.VALORAULA, M.CODIGOMOTIVO, M.DESCRMOTIVO, FS.DATAEFEITO FROM FUNCCONTRATO FC JOIN FUNCSALARIO FS ON "
      "FS.CODIGOEMPRESA = FC.CODIGOEMPRESA AND FS.CODIGOFUNCCONTR = FC.CODIGOFUNCCONTR AND FS.SEQ = (SELECT "
      "MAX(FUB.SEQ) FROM FUNCSALARIO FUB WHERE FUB.DATAINICIAL = FS.DATAINICIAL AND FUB.CODIGOEMPRESA = "
      "FS.CODIGOEMPRESA AND FUB.CODIGOFUNCCONTR = FS.CODIGOFUNCCONTR) JOIN FUNCSALARIOPROF FSP ON FSP.CODIGOEMPRESA = "
      "FC.CODIGOEMPRESA AND FSP.CODIGOFUNCCONTR = FC.CODIGOFUNCCONTR AND FSP.DATAINICIAL = FS.DATAINICIAL AND "
      "FSP.SEQFUNCSALARIO = FS.SEQ JOIN PROFTIPOAULA PTA ON PTA.CODIGOEMPRESA = FC.CODIGOEMPRESA AND "
      "PTA.CODIGOPROFTIPOAULA = FSP.CODIGOPROFTIPOAULA LEFT JOIN MOTIVO M ON M.CODIGOMOTIVO = FS.CODIGOMOTIVO WHERE "
      "FC.FORMACALCULO IN (2, 3) %s");
  // Within a contract the rows come out by date and then by class description, which is the order
  // in which section 33 prints them.
  FCurFuncContratoProfSalario->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr;DataInicial;DescrProfTipoAula");
  // The join to FUNCSALARIOPROF keeps only schedule rows whose class type also has a value
  // starting on the same date. QTDEHORADIARIA is the sum of day and night hours.
  FCurFuncContratoProfEscala = executar(
      "SELECT FCP.CODIGOEMPRESA, FCP.CODIGOFUNCCONTR, FCP.DATAINICIAL, FCP.QTDEHORADIURNA, FCP.QTDEHORANOTURNA, "
      "CAST((FCP.QTDEHORADIURNA + FCP.QTDEHORANOTURNA) AS NUMERIC(15)) QTDEHORADIARIA, FCP.CODIGOPROFTIPOAULA, "
      "PTA.DESCRPROFTIPOAULA FROM FUNCCONTRATO FC JOIN FUNCCONTRATOPROF FCP ON FCP.CODIGOEMPRESA = FC.CODIGOEMPRESA "
      "AND FCP.CODIGOFUNCCONTR = FC.CODIGOFUNCCONTR JOIN PROFTIPOAULA PTA ON PTA.CODIGOEMPRESA = FCP.CODIGOEMPRESA AND "
      "PTA.CODIGOPROFTIPOAULA = FCP.CODIGOPROFTIPOAULA JOIN FUNCSALARIOPROF FSP ON FSP.CODIGOEMPRESA = "
      "FCP.CODIGOEMPRESA AND FSP.CODIGOFUNCCONTR = FCP.CODIGOFUNCCONTR AND FSP.CODIGOPROFTIPOAULA = "
      "FCP.CODIGOPROFTIPOAULA AND FSP.DATAINICIAL = FCP.DATAINICIAL WHERE FC.FORMACALCULO IN (2, 3) %s");
  FCurFuncContratoProfEscala->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr;DataInicial;DescrProfTipoAula");
}

// Searches for the main query's current row, so it depends on FPrincipal standing on the employee
// being printed and on the cursor's two-field index.
bool TkrolORAtualizaCart::LocalizarProfessor() {
  return FCurFuncContratoProf->FindKey(
      {FPrincipal->FieldByName("CodigoEmpresa").AsVariant(), FPrincipal->FieldByName("CodigoFuncContr").AsVariant()});
}

// Prints the chosen blocks in item order. For a teacher, items 1 and 6 come from the class-type
// cursors and item 10 has no block of its own; the remaining items are the same for everyone.
void TkrolORAtualizaCart::ImprimirHistoricos(TExecucaoFicha& ex) {
  using namespace FichaRegistro;
  const TFormaHistorico forma = TFormaHistorico::AtualizaCarteira;
  auto marcado = [this](int item) { return ItemHistoricoMarcado(FSelecao, item); };
  // Header once when there are rows, one detail per row.
  auto historico = [&](int item, int tipo, int cabecalho, int detalhe, auto colunas) {
    // The item number doubles as the query's slot in ex, while tipo selects the SQL text.
    Db::TkClientDataSet& ds = ex.Executar(item, PegarSQLHistorico(tipo, false));
    if (!ds.Eof()) ex.Imprimir(cabecalho);
    for (; !ds.Eof(); ds.Next()) {
      colunas(ds);
      ex.Imprimir(detalhe);
    }
  };
  // The contract is looked up only if the parameter check gives a result; both conditions are
  // needed for the teacher layout.
  const bool professor = GetParams().ParamUnCheck("pRelatorioProfessor") != nullptr && LocalizarProfessor();
  const std::vector<rtl::Variant> funcionario{rtl::Variant(ex.CodigoEmpresa), rtl::Variant(ex.CodigoFuncContr)};
  // The teacher's rows of a class-type cursor, per teacher contract row.
  auto porProfessor = [&](Kutildb::TDataSetPtr& cursor, auto linha) {
    // Narrows the contract cursor to the current employee, then the detail cursor to each contract
    // found. Both ranges are cancelled afterwards, as the cursors are shared by all employees and
    // LocalizarProfessor searches the first one again for the next.
    FCurFuncContratoProf->SetRange(funcionario, funcionario);
    for (FCurFuncContratoProf->First(); !FCurFuncContratoProf->Eof(); FCurFuncContratoProf->Next()) {
      const std::vector<rtl::Variant> chave{FCurFuncContratoProf->FieldByName("CodigoEmpresa").AsVariant(),
                                            FCurFuncContratoProf->FieldByName("CodigoFuncContr").AsVariant()};
      cursor->SetRange(chave, chave);
      for (cursor->First(); !cursor->Eof(); cursor->Next()) linha(*cursor);
      cursor->CancelRange();
    }
    FCurFuncContratoProf->CancelRange();
  };

  if (marcado(1)) {
    if (professor) {
      // This header prints even when the teacher has no class values, unlike section 9 below,
      // which needs at least one row.
      ex.ImprimirMantendo(32);
      porProfessor(FCurFuncContratoProfSalario, [&](Db::TkClientDataSet& c) {
        ex.Col(1, rtl::FormatDateTime("dd/mm/yyyy", c.FieldByName("DataInicial").AsDateTime()));
        ex.Col(2, c.FieldByName("DescrProfTipoAula").AsString());
        ex.Col(3, rtl::FormatFloat("R$ ##,###,###,##0.00", c.FieldByName("ValorAula").AsFloat()));
        // The reason comes from a left join and may be null; the column then stays blank instead
        // of showing 0.
        ex.Col(5, c.FieldByName("CodigoMotivo").IsNull() ? std::string()
                                                         : std::to_string(c.FieldByName("CodigoMotivo").AsInteger()));
        ex.Col(6, c.FieldByName("DescrMotivo").AsString());
        // Keeps ten characters, the length of a dd/mm/yyyy date.
        ex.Col(9, rtl::Copy(c.FieldByName("DataEfeito").AsString(), 1, 10));
        ex.Imprimir(33);
      });
    } else {
      Db::TkClientDataSet& ds = ex.Executar(1, Kutildb::PegarSQL(PegarSQLHistorico(hSalario, false)));
      if (!ds.Eof()) ex.Imprimir(9);
      for (; !ds.Eof(); ds.Next()) {
        ColunasSalario(ex, ds, forma);
        ex.Imprimir(10);
      }
    }
  }
  if (marcado(2)) historico(2, hAfastamentos, 11, 12, [&](Db::TkClientDataSet& ds) { ColunasAfastamento(ex, ds); });
  if (marcado(3)) {
    Db::TkClientDataSet& ds = *Krolsfuncoes_u::ListarFerias(ex.CodigoEmpresa, ex.CodigoFuncContr, false);
    if (!ds.Eof()) ex.Imprimir(13);
    for (; !ds.Eof(); ds.Next()) {
      ColunasFerias(ex, ds, forma);
      ex.Imprimir(14);
    }
  }
  if (marcado(4)) ImprimirContribuicoes(ex);
  if (marcado(5)) historico(5, hCargos, 17, 18, [&](Db::TkClientDataSet& ds) { ColunasCargo(ex, ds); });
  if (marcado(6)) {
    if (professor) {
      // A teacher's schedule needs items 6 and 10 together; with only one of them chosen, neither
      // this block nor the one for item 10 prints.
      if (marcado(10)) {
        ex.ImprimirMantendo(34);
        porProfessor(FCurFuncContratoProfEscala, [&](Db::TkClientDataSet& c) {
          ex.Col(1, rtl::FormatDateTime("dd/mm/yyyy", c.FieldByName("DataInicial").AsDateTime()));
          ex.Col(2, c.FieldByName("DescrProfTipoAula").AsString());
          // The summed hours are passed on as minutes and printed as a weekly load.
          ex.Col(3, Kutil::ConverteMinutoEmHoraStr(c.FieldByName("QtdeHoraDiaria").AsFloat(), false, "%hh:%mm", false) +
                        " por Semana");
          ex.Col(4, "");
          ex.Imprimir(35);
        });
      }
    } else {
      // The captions and the header also without schedule rows.
      ex.Col(1, "Inicial");
      ex.Col(2, "Escala");
      ex.Col(3, "Descrição");
      ex.Col(4, "Carga Hor. Semanal");
      ex.Col(5, "Carga Hor. Diária");
      Db::TkClientDataSet& ds = ex.Executar(6, PegarSQLHistorico(hEscalas, false));
      ex.Imprimir(19);
      for (; !ds.Eof(); ds.Next()) {
        ColunasEscala(ex, ds, forma);
        ex.Imprimir(20);
      }
    }
  }
  if (marcado(7))
    historico(7, hTransferencias, 21, 22, [&](Db::TkClientDataSet& ds) { ColunasTransferencia(ex, ds); });
  if (marcado(8))
    historico(8, hEstabilidades, 23, 24, [&](Db::TkClientDataSet& ds) { ColunasEstabilidade(ex, ds); });
  if (marcado(9)) historico(9, hAnotacoes, 25, 26, [&](Db::TkClientDataSet& ds) { ColunasAnotacao(ex, ds); });
  if (marcado(10) && !professor)
    historico(10, hHorarios, 27, 28, [&](Db::TkClientDataSet& ds) { ColunasHorario(ex, ds, forma); });
  if (marcado(11)) {
    Db::TkClientDataSet& ds = ex.ExecutarValores(11, PegarSQLHistorico(hRescisao, false),
                                                 rtl::VarArrayOf({ex.CodigoEmpresa, ex.CodigoFuncContr}));
    if (!ds.Eof()) ex.Imprimir(29);
    for (; !ds.Eof(); ds.Next()) {
      ColunasRescisao(ex, ds, forma);
      ex.Imprimir(30);
    }
  }
}

// Prints the calculated contributions first and then those of the termination, under a single
// title. Both lists go through the same options, so kinds and competence format agree.
void TkrolORAtualizaCart::ImprimirContribuicoes(TExecucaoFicha& ex) {
  using namespace FichaRegistro;
  const std::string valor = GetParams().GetValues("pTipoGRCSCHeck");
  FTipoGRCS = ";" + valor + ";";
  // With no kind given, all five are listed, matching the default that Executar used for the SQL.
  if (rtl::Trim(valor).empty() || FTipoGRCS == "; ;") FTipoGRCS = ";1;2;3;4;5;";
  TOpcoesContribuicao op;
  op.Tipos = FTipoGRCS;
  op.MascaraCompetencia = FMascCompet;
  op.ComSindicato = true;
  op.ColunaSindicato = false;
  // The block's title and kind captions print once, above the first union's lines.
  constexpr int kSecaoTituloContribuicoes = 36;
  Db::TkClientDataSet& calculadas = ex.Executar(4, FSQLContribuicao);
  // Remembered for the second title test. With calculated rows the title goes above them; with
  // termination rows only, above those; with neither, it is not printed.
  const bool haCalculadas = !calculadas.IsEmpty();
  if (haCalculadas) RepPrintSection(kSecaoTituloContribuicoes);
  FichaRegistro::ImprimirContribuicoes(*this, calculadas, op);
  calculadas.SetIndexFieldNames("pcCompet");
  // Looked up for every employee, dismissed or not.
  Db::TkClientDataSet& rescisao =
      ex.ExecutarValores(kSlotRescisaoSindical, SQLContribuicaoRescisao(kCompetenciaRescisaoAnoMes),
                         rtl::VarArrayOf({ex.CodigoEmpresa, ex.CodigoFuncContr}));
  // Runs before the emptiness test and the second print, so both work on the termination rows as
  // the merge leaves them.
  MesclarContribuicoesRescisao(calculadas, rescisao);
  if (!haCalculadas && !rescisao.IsEmpty()) RepPrintSection(kSecaoTituloContribuicoes);
  FichaRegistro::ImprimirContribuicoes(*this, rescisao, op);
  calculadas.SetIndexFieldNames("pcCompet");
}
