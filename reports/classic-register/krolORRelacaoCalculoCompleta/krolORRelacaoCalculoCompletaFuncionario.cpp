// The employee heading: name, dates, dependants, position, salary, the
// situation at the end of the payroll and the contract type; the situation
// column the employee's values are accumulated under; the leave-in-period
// cursor of the reference conversion.
#include "krolORRelacaoCalculoCompletaExecucao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/SysUtils.h"

namespace RelacaoCalculoCompleta {

namespace {

// Prints one employee's heading and, in the same pass, feeds dependants, salary and head count
// into the totals of every level. ImprimirCabecalhoFuncionario finds the contract's row in a
// reading kept in E, asks E.Situacao for the situation on the payroll's last day and hands the
// resulting column (1 to 4) back through coluna. DeducaoPorDependente prices the dependants, here
// and in the bases block of the totals. AbrirAfastamentoPeriodo stands apart and only leaves a
// flag in E. The TExecucaoCompleta methods take their dates from E.PeriodoLinha, which must
// already stand on the right period.
constexpr const char* kMascaraValor = "##,###,##0.00";

// A null date, such as the dismissal date of a contract still running, prints as blank instead of
// being converted.
std::string DataTexto(const Db::TField& f) { return f.IsNull() ? std::string() : rtl::DateToStr(f.AsDateTime()); }

}  // namespace

TSituacao::TSituacao()
    // A situation without a kind never passes the kind test.
    : FEmVigor(
          "SELECT a.CodigoEmpresa, a.CodigoFuncContr, a.DataAfast, a.Seq, a.DataTermino, a.CodigoSit, s.DescrSit,"
          " s.TipoSit FROM Afastamento a JOIN Situacao s ON s.CodigoSit = a.CodigoSit"
          " WHERE a.CodigoEmpresa = :pCodigoEmpresa"
          " AND a.DataAfast <= :pData AND (a.DataTermino >= :pData OR a.DataTermino IS NULL)"
          " AND s.TipoSit NOT IN (27, 99)"
          " ORDER BY 1 DESC, 2 DESC, 3 DESC, 4 DESC") {}

// Returns the accumulation column: 1 working, 2 holidays, 3 dismissed, 4 others, matching the
// column titles in ImprimirEventosPorTipo. The query keeps leaves that started on or before the
// date and end on it or later, or have no end, so the last day of a leave still counts.
int TSituacao::NaData(int empresa, int funcionario, rtl::TDateTime data, std::string& texto, std::string& tipo) {
  // The contract's first row is its latest start, and of one start the
  // highest sequence (the order the rows were read in).
  auto* c = FEmVigor.Procurar({{"pCodigoEmpresa", empresa}, {"pData", rtl::Variant(data)}}, funcionario);
  // No leave in force means the employee is working. tipo is not written on this path, so it keeps
  // whatever the caller passed in.
  if (c == nullptr) {
    texto = "Trabalhando";
    return 1;
  }
  texto = c->FieldByName("DescrSit").AsString();
  tipo = c->FieldByName("TipoSit").AsString();
  switch (c->FieldByName("CodigoSit").AsInteger()) {
    case 0:
      texto = "Trabalhando";
      return 1;
    // Code 1 shares column 1 with code 0 but keeps its own description, so the heading can show
    // another text than "Trabalhando".
    case 1:
      return 1;
    case 2:
      return 2;
    case 7:
      return 3;
    default:
      return 4;
  }
}

void TExecucaoCompleta::ImprimirCabecalhoFuncionario(int empresa, int periodo, int funcionario, int depIR, int depSF,
                                                     int& coluna, bool diretor) {
  // The headings of the company's contracts in the period, read once.
  if (!E.Cabecalhos) {
    // The joins are inner: a contract lacking its position or salary row for the dates held in
    // FuncPerCalculo is not returned. The MAX(SEQ) test leaves one salary row when several start
    // on the same date; without it a contract could come back more than once.
    E.Cabecalhos = std::make_unique<TLeituraPorContrato>(
        "SELECT FPC.CodigoFuncContr, CASE WHEN FP.NomeSocial IS NOT NULL AND FP.NomeSocial <> '' THEN FP.NomeSocial"
        " ELSE FP.NomeFunc END AS NomeFunc, F.DataAdm, F.DataDem, FC.CodigoCargo, C.DescrCargo, C.CBO, FS.ValorSal,"
        " TC.DescrTipoContr, FS.SEQ"
        " FROM FuncPerCalculo FPC"
        " JOIN FuncContrato F ON F.CodigoEmpresa = FPC.CodigoEmpresa AND F.CodigoFuncContr = FPC.CodigoFuncContr"
        " JOIN FuncCargo FC ON FC.CodigoEmpresa = FPC.CodigoEmpresa AND FC.CodigoFuncContr = FPC.CodigoFuncContr"
        " AND FC.DataInicial = FPC.DataCargo"
        " JOIN Cargo C ON C.CodigoEmpresa = FC.CodigoEmpresa AND C.CodigoCargo = FC.CodigoCargo"
        " JOIN FuncSalario FS ON FS.CodigoEmpresa = FPC.CodigoEmpresa AND FS.CodigoFuncContr = FPC.CodigoFuncContr"
        " AND FS.DataInicial = FPC.DataSalario AND FS.SEQ = (SELECT MAX(FS2.SEQ) FROM FuncSalario FS2 WHERE"
        " FS2.CodigoEmpresa = FS.CodigoEmpresa AND FS2.CodigoFuncContr = FS.CodigoFuncContr AND FS2.DataInicial ="
        " FS.DataInicial)"
        " JOIN TipoContrato TC ON TC.CodigoTipoContr = F.CodigoTipoContr"
        " JOIN FuncPessoa FP ON FP.CodigoFuncPessoa = F.CodigoFunc"
        " WHERE FPC.CodigoEmpresa = :pCodigoEmpresa AND FPC.CodigoPerCalculo = :pCodigoPerCalculo");
  }
  auto* cabecalho =
      E.Cabecalhos->Procurar({{"pCodigoEmpresa", empresa}, {"pCodigoPerCalculo", periodo}}, funcionario);
  // A contract not found still gets a heading, with blank texts and salary 0.00, and still counts
  // as one employee below.
  const bool tem = cabecalho != nullptr;
  const double salario = tem ? cabecalho->FieldByName("ValorSal").AsFloat() : 0.0;
  auto texto = [&](const char* campo) { return tem ? cabecalho->FieldByName(campo).AsString() : std::string(); };
  auto& totais = diretor ? E.TotaisNivelDiretores : E.TotaisNivelContratos;
  // All levels receive the employee at once, because each level is emptied separately when its
  // group closes. These slots come out as R22 to R25 in ImprimirBasesCalculo. They are added
  // whether or not the detail is printed.
  for (int nivel = 1; nivel <= kNiveis; ++nivel) {
    totais[nivel][22] += depSF;
    totais[nivel][23] += salario;
    totais[nivel][24] += depIR;
    totais[nivel][25] += 1;
  }
  R.RepParam("pNome", rtl::IntToStr(funcionario) + " " + texto("NomeFunc"));
  R.RepParam("pDataAdm", tem ? DataTexto(cabecalho->FieldByName("DataAdm")) : std::string());
  R.RepParam("pDataDem", tem ? DataTexto(cabecalho->FieldByName("DataDem")) : std::string());
  R.RepParam("pDepIR", rtl::IntToStr(depIR));
  R.RepParam("pDepSF", rtl::IntToStr(depSF));
  R.RepParam("pFReg", std::string());
  R.RepParam("pCargo", texto("DescrCargo"));
  R.RepParam("pSalario", rtl::FormatFloat(kMascaraValor, salario));
  R.RepParam("pCBO", texto("CBO"));

  std::string situacao, tipo;
  auto& per = *E.PeriodoLinha;
  coluna = E.Situacao.NaData(empresa, funcionario, per.FieldByName("DataFinalFolha").AsDateTime(), situacao, tipo);
  R.RepParam("pValorDepIR",
             rtl::FormatFloat(kMascaraValor, depIR * DeducaoPorDependente()));
  R.RepParam("pSituacao", situacao);
  R.RepParam("pTipoContr", texto("DescrTipoContr"));
  // Only the printing depends on detailed output; the totals and coluna above are needed by
  // summary output too.
  if (E.Analitico) {
    R.RepPrintSection(10);
    ImprimirLinhaEmBranco();
    R.RepPrintSection(11);
  }
}

double TExecucaoCompleta::DeducaoPorDependente() {
  const rtl::TDateTime pagamento = E.PeriodoLinha->FieldByName("DataPgto").AsDateTime();
  // The deduction is looked up once for each payment date and then taken from the map, as this
  // runs for every employee heading.
  auto it = E.DeducoesDependente.find(pagamento.Val);
  if (it == E.DeducoesDependente.end())
    it = E.DeducoesDependente.emplace(pagamento.Val, Krolsfuncoes_u::GetDeducaoPorDependenteIRRF(pagamento)).first;
  return it->second;
}

void TExecucaoCompleta::AbrirAfastamentoPeriodo(int empresa, int funcionario) {
  auto& per = *E.PeriodoLinha;
  if (!E.AfastamentosPeriodo) {
    E.AfastamentosPeriodo = std::make_unique<TLeituraPorContrato>(
        "select C.CodigoEmpresa, C.CodigoFuncContr from Afastamento C where C.CodigoEmpresa = :pCodigoEmpresa and"
        " C.DataAfast <= :pCompetFim and (C.DATATERMINO >= :pCompetIni or C.DATATERMINO is null)");
  }
  // Overlap test: the leave starts by the period's last day and ends on or after its first day, or
  // is still open. For a period of 1 to 31 May, a leave from 20 April to 3 May counts. Unlike
  // TSituacao, no kind of leave is excluded. The flag is true when nothing was found.
  E.SemAfastamentoPeriodo =
      E.AfastamentosPeriodo->Procurar({{"pCodigoEmpresa", empresa},
                                       {"pCompetFim", rtl::Variant(per.FieldByName("DataFinalFolha").AsDateTime())},
                                       {"pCompetIni", rtl::Variant(per.FieldByName("DataInicialFolha").AsDateTime())}},
                                      funcionario) == nullptr;
}

}  // namespace RelacaoCalculoCompleta
