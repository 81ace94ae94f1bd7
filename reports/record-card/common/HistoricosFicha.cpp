/*
 * Supplies the histories of an employee record card: it builds the SQL text, runs it through
 * cached datasets and turns rows into the report variables C1, C2 and so on that the printed
 * sections show. PegarSQLHistorico gives the text, TExecucaoFicha runs it for the employee set by
 * AtualizarParametros, and a Colunas function fills the variables for the current row before a
 * section is printed. TExecucaoFicha also carries what must be remembered between rows, such as
 * previous salaries and the last weekday. Union contributions take their own path, with queries by
 * competence and a printer that folds several rows into one line.
 */
#include "HistoricosFicha.h"

#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/Krwbasedll.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace FichaRegistro {

namespace {

const char* const kMascaraValor = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
const char* const kMascaraPercentual = "TR(3,2);AR;ED;FJD,SL,SM;MP(99Z,ZZ)";
const char* const kMascaraHoras = "THM;AL;EL;MP(HHH:NN)";

// The alias goes into both places of the marker. The parameter names must match those
// AtualizarParametros creates, and the clause leaves WHERE open so that further conditions can
// follow with AND.
const char* const kDoFuncionario = " WHERE %1$s.CODIGOEMPRESA = :CodigoEmpresa AND %1$s.CODIGOFUNCCONTR = :CodigoFuncContr";

// Replaces every occurrence and resumes after the inserted text, so a replacement that contains
// the pattern is not expanded again. The pattern must not be empty, because an empty one matches
// at every position and the loop would not end.
std::string Substituir(std::string s, std::string_view de, std::string_view para) {
  for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size()))
    s.replace(p, de.size(), para);
  return s;
}

std::string DoFuncionario(std::string_view alias) { return Substituir(kDoFuncionario, "%1$s", alias); }

// "col is the latest or the latest below it" among the rows of `tabela` of
// the same contract as `alias` that meet `condicao` (written on alias "X").
std::string UltimosDois(std::string_view alias, std::string_view tabela, std::string_view coluna,
                        std::string_view juncao = "", std::string_view condicao = "") {
  // Builds one correlated subselect for the highest value. "X." in the join and the condition
  // becomes the subselect's own alias, which keeps nested levels apart; names such as "XS." are
  // not touched, but an alias ending in X would be. A condition has to bring its own leading AND.
  auto maximo = [&](std::string_view a, std::string_view extra) {
    std::string c = Substituir(std::string(condicao), "X.", std::string(a) + ".");
    std::string j = Substituir(std::string(juncao), "X.", std::string(a) + ".");
    return "(SELECT MAX(" + std::string(a) + "." + std::string(coluna) + ") FROM " + std::string(tabela) + " " +
           std::string(a) + j + " WHERE " + std::string(a) + ".CODIGOEMPRESA = " + std::string(alias) +
           ".CODIGOEMPRESA AND " + std::string(a) + ".CODIGOFUNCCONTR = " + std::string(alias) + ".CODIGOFUNCCONTR" +
           c + std::string(extra) + ")";
  };
  const std::string col = std::string(alias) + "." + std::string(coluna);
  // With dates 01/01, 01/03 and 01/06, U1 and U3 both give 01/06 and U2 gives 01/03, so the rows
  // of those two dates remain. With a single date U2 finds nothing and only the first comparison
  // can hold. It is dates that are limited, not rows: several rows on one date all pass.
  return " AND (" + col + " = " + maximo("U1", "") + " OR " + col + " = " +
         maximo("U2", " AND U2." + std::string(coluna) + " < " + maximo("U3", "")) + ")";
}

// Joins two kinds of contract in one result: FORMACALCULO 1 takes its value from FUNCSALARIO, 2
// and 3 take one value per class type from FUNCSALARIOPROF. The column names come from the first
// SELECT, so readers use fsValorSal for both.
std::string SQLSalario(bool ultimosDois) {
  std::string filtro = DoFuncionario("FS");
  // Example: 10/01 with SEQ 1, then 01/02 with SEQ 1 and 2. The later SEQ 2 rules out 10/01, and
  // both rows of 01/02 are returned. If 01/02 had only SEQ 1, the rows of 10/01 and 01/02 would be
  // returned.
  if (ultimosDois) {
    // The latest start date, or the latest before it when no later salary
    // row is a second change of its date; and the highest SEQ or the one
    // below it.
    filtro +=
        " AND (FS.DATAINICIAL = (SELECT MAX(A.DATAINICIAL) FROM FUNCSALARIO A WHERE A.CODIGOEMPRESA = "
        "FS.CODIGOEMPRESA AND A.CODIGOFUNCCONTR = FS.CODIGOFUNCCONTR) OR FS.DATAINICIAL = (SELECT MAX(B.DATAINICIAL) "
        "FROM FUNCSALARIO B WHERE B.CODIGOEMPRESA = FS.CODIGOEMPRESA AND B.CODIGOFUNCCONTR = FS.CODIGOFUNCCONTR AND "
        "B.DATAINICIAL < (SELECT MAX(A.DATAINICIAL) FROM FUNCSALARIO A WHERE A.CODIGOEMPRESA = FS.CODIGOEMPRESA AND "
        "A.CODIGOFUNCCONTR = FS.CODIGOFUNCCONTR) AND NOT EXISTS (SELECT 1 FROM FUNCSALARIO C WHERE C.CODIGOEMPRESA = "
        "B.CODIGOEMPRESA AND C.CODIGOFUNCCONTR = B.CODIGOFUNCCONTR AND C.DATAINICIAL > B.DATAINICIAL AND C.SEQ > 1))) "
        "AND (FS.SEQ = (SELECT MAX(D.SEQ) FROM FUNCSALARIO D WHERE D.CODIGOEMPRESA = FS.CODIGOEMPRESA AND "
        "D.CODIGOFUNCCONTR = FS.CODIGOFUNCCONTR) OR FS.SEQ = (SELECT MAX(E.SEQ) FROM FUNCSALARIO E WHERE "
        "E.CODIGOEMPRESA = FS.CODIGOEMPRESA AND E.CODIGOFUNCCONTR = FS.CODIGOFUNCCONTR AND E.SEQ < (SELECT MAX(D.SEQ) "
        "FROM FUNCSALARIO D WHERE D.CODIGOEMPRESA = FS.CODIGOEMPRESA AND D.CODIGOFUNCCONTR = FS.CODIGOFUNCCONTR)))";
  }
  // Groups by all 15 columns, because the FUNCCONTRATOPROF join matches each earlier start date
  // and would repeat a salary row. A new column has to be added to both SELECTs and to this list.
  const std::string agrupar = " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15";
  return std::string(
             "SELECT FS.DATAINICIAL fsDataInicial, CAST(NULL AS INTEGER) FSPCodigoProfTipoAula, CAST(NULL AS "
             "VARCHAR(150)) PTADescrProfTipoAula, FS.VALORSAL FSValorSal, FS.TIPOSALARIO FSTipoSalario, "
             "FS.CODIGOESTRUTSAL FSCodigoEstrutSal, FS.CODIGOTABSAL FSCodigoTabSal, FS.CODIGOMOTIVO FSCodigoMotivo, "
             "FS.COMPLSAL FSComplSal, FS.ANTECSAL FSAntecSal, M.DESCRMOTIVO MotDescrMotivo, FS.CODIGOEMPRESA "
             "FSCodigoEmpresa, FS.PERCAUMENTO FSPercAumento, FS.DATAEFEITO FSDataEfeito, FS.SEQ FSSEQ "
             "FROM FUNCSALARIO FS JOIN FUNCCONTRATO FC ON FC.CODIGOEMPRESA = FS.CODIGOEMPRESA AND FC.CODIGOFUNCCONTR = "
             "FS.CODIGOFUNCCONTR AND FC.FORMACALCULO = 1 LEFT JOIN MOTIVO M ON M.CODIGOMOTIVO = FS.CODIGOMOTIVO") +
         filtro + agrupar +
         " UNION SELECT FS.DATAINICIAL, FSP.CODIGOPROFTIPOAULA, PTA.DESCRPROFTIPOAULA, FSP.VALORAULA, "
         "FS.TIPOSALARIO, FS.CODIGOESTRUTSAL, FS.CODIGOTABSAL, FS.CODIGOMOTIVO, FS.COMPLSAL, FS.ANTECSAL, "
         "M.DESCRMOTIVO, FS.CODIGOEMPRESA, FS.PERCAUMENTO, FS.DATAEFEITO, FS.SEQ "
         "FROM FUNCSALARIO FS JOIN FUNCCONTRATO FC ON FC.CODIGOEMPRESA = FS.CODIGOEMPRESA AND FC.CODIGOFUNCCONTR = "
         "FS.CODIGOFUNCCONTR AND FC.FORMACALCULO IN (2, 3) JOIN FUNCCONTRATOPROF FCP ON FCP.CODIGOEMPRESA = "
         "FS.CODIGOEMPRESA AND FCP.CODIGOFUNCCONTR = FS.CODIGOFUNCCONTR AND FCP.DATAINICIAL <= FS.DATAINICIAL JOIN "
         "FUNCSALARIOPROF FSP ON FSP.CODIGOEMPRESA = FS.CODIGOEMPRESA AND FSP.CODIGOFUNCCONTR = FS.CODIGOFUNCCONTR AND "
         "FSP.DATAINICIAL = FS.DATAINICIAL LEFT JOIN MOTIVO M ON M.CODIGOMOTIVO = FS.CODIGOMOTIVO JOIN PROFTIPOAULA "
         "PTA ON PTA.CODIGOPROFTIPOAULA = FSP.CODIGOPROFTIPOAULA AND PTA.CODIGOEMPRESA = FSP.CODIGOEMPRESA" +
         filtro + agrupar + " ORDER BY 1";
}

}  // namespace

// The separators on both sides keep item 1 from matching inside 11, so the selection must also
// begin and end with one, as in ";1;11;".
bool ItemHistoricoMarcado(std::string_view selecao, int item) {
  return selecao.find(";" + std::to_string(item) + ";") != std::string_view::npos;
}

// Returns the query text of one history, or an empty text where there is none. `ud` limits the
// result to the last two dates; the schedule and termination queries ignore it, since they have
// their own restriction.
std::string PegarSQLHistorico(int tipo, bool ud) {
  switch (tipo) {
    case hSalario:
      return SQLSalario(ud);
    // The situation join is repeated inside UltimosDois. Without it a leave of kind 2 could take
    // one of the two places and then be dropped by the outer join, leaving fewer rows than
    // expected.
    case hAfastamentos:
      // Leaves of situation kind 2 are never listed.
      return "SELECT AF.DATAAFAST afDataAfast, AF.DATATERMINO afDataTermino, AF.CODIGOSIT afCodigoSit, S.DESCRSIT "
             "sitDescrSit, AF.CODIGOEMPRESA CodigoEmpresa, AF.PERDEFERIAS afPerdeFerias, AF.PERDE13 afPerde13, "
             "AF.PERDEDSR afPerdeDsr FROM AFASTAMENTO AF JOIN SITUACAO S ON S.CODIGOSIT = AF.CODIGOSIT AND S.TIPOSIT "
             "<> 2" +
             DoFuncionario("AF") +
             (ud ? UltimosDois("AF", "AFASTAMENTO", "DATAAFAST",
                               " JOIN SITUACAO XS ON XS.CODIGOSIT = X.CODIGOSIT AND XS.TIPOSIT <> 2")
                 : "") +
             " ORDER BY 1";
    // No query exists for vacations here, so the caller has to bring the dataset that
    // ColunasFerias reads.
    case hFerias:
      return {};
    case hCargos:
      return "SELECT FCG.DATAINICIAL fcDataInicial, FCG.CODIGOCARGO fcCodigoCargo, FCG.CODIGOMOTIVO fcCodigoMotivo, "
             "CAR.DESCRCARGO carDescrCargo, CAR.CBO carCBO, M.DESCRMOTIVO motDescrMotivo, FCG.CODIGOEMPRESA "
             "CodigoEmpresa FROM FUNCCARGO FCG JOIN CARGO CAR ON CAR.CODIGOEMPRESA = FCG.CODIGOEMPRESA AND "
             "CAR.CODIGOCARGO = FCG.CODIGOCARGO LEFT JOIN MOTIVO M ON M.CODIGOMOTIVO = FCG.CODIGOMOTIVO" +
             DoFuncionario("FCG") + (ud ? UltimosDois("FCG", "FUNCCARGO", "DATAINICIAL") : "") + " ORDER BY 1";
    case hEscalas:
      // The monthly load divided by 5 is shown as the weekly load.
      return "SELECT FE.DATAINICIAL feDataInicial, FE.CODIGOESCALA feCodigoEscala, ES.DESCRESCALA esDescrEscala, "
             "CAST((ES.CARGAHORMENSAL / 5) AS NUMERIC(15,0)) esCargaHorMensal, ES.CARGAHORDIARIA esCargaHorDiaria, "
             "FE.CODIGOEMPRESA CodigoEmpresa FROM FUNCESCALA FE LEFT JOIN ESCALA ES ON ES.CODIGOESCALA = "
             "FE.CODIGOESCALA" +
             DoFuncionario("FE") + (ud ? UltimosDois("FE", "FUNCESCALA", "DATAINICIAL") : "") + " ORDER BY 1, 2";
    // The establishment is required, while the LEFT JOIN keeps transfers whose organisational unit
    // has no entry in ORGANOGRAMA.
    case hTransferencias:
      return "SELECT FL.DATATRANSF flDataTransf, FL.CODIGOESTAB flCodigoEstab, ES.NOMEFANTASIA esNomeFantasia, "
             "ES.INSCRFEDERAL esInscrFederal, FL.CLASSIFORGAN flClassifOrgan, OG.DESCRORGAN organDescrOrgan, "
             "FL.CODIGOEMPRESA CodigoEmpresa FROM FUNCLOCAL FL JOIN ESTAB ES ON ES.CODIGOEMPRESA = FL.CODIGOEMPRESA AND "
             "ES.CODIGOESTAB = FL.CODIGOESTAB LEFT JOIN ORGANOGRAMA OG ON OG.CODIGOEMPRESA = FL.CODIGOEMPRESA AND "
             "OG.CLASSIFORGAN = FL.CLASSIFORGAN" +
             DoFuncionario("FL") + (ud ? UltimosDois("FL", "FUNCLOCAL", "DATATRANSF") : "") + " ORDER BY 1";
    case hEstabilidades:
      return "SELECT FE.DATAINICIAL feDataInicial, FE.DATAFINAL feDataFinal, FE.CODIGOESTABIL feCodigoEstabil, "
             "EST.DESCRESTABIL estDescrEstabil, FE.CODIGOEMPRESA CodigoEmpresa FROM FUNCESTABIL FE JOIN ESTABILIDADE "
             "EST ON EST.CODIGOESTABIL = FE.CODIGOESTABIL" +
             DoFuncionario("FE") + (ud ? UltimosDois("FE", "FUNCESTABIL", "DATAINICIAL") : "") + " ORDER BY 1";
    case hAnotacoes:
      // Only the annotation kinds flagged for the record card, also when
      // the last two are counted.
      return "SELECT FA.DATAANOT faDataAnot, FA.CODIGOANOT faCodigoAnot, AN.DESCRANOT anotDescrAnot, FA.OBSERV "
             "Observ, FA.CODIGOEMPRESA CodigoEmpresa FROM FUNCANOTACAO FA JOIN ANOTACAO AN ON AN.CODIGOANOT = "
             "FA.CODIGOANOT AND AN.CONSIDFICHAREG = '1'" +
             DoFuncionario("FA") +
             (ud ? UltimosDois("FA", "FUNCANOTACAO", "DATAANOT",
                               " JOIN ANOTACAO XA ON XA.CODIGOANOT = X.CODIGOANOT AND XA.CONSIDFICHAREG = '1'")
                 : "") +
             " ORDER BY 1, 2";
    // Takes only the scale with the latest start date and gives one row per day and work period.
    // Order 1, 6 means date, then period sequence; ColunasHorario needs the periods of a day
    // together to print the weekday once. The LEFT JOIN keeps days that have no periods.
    case hHorarios:
      return "SELECT ED.DATA edData, H.TIPOHORARIO horTipoHorario, HD.HORAENTRADA hdHoraEntrada, HD.HORASAIDA "
             "hdHoraSaida, HD.NUMEROHORAS hdNumeroHoras, HD.SEQ Seq, FE.CODIGOEMPRESA CodigoEmpresa FROM FUNCESCALA FE "
             "JOIN ESCALADETALHE ED ON ED.CODIGOESCALA = FE.CODIGOESCALA JOIN HORARIO H ON H.CODIGOHORARIO = "
             "ED.CODIGOHORARIO LEFT JOIN HORARIODETALHE HD ON HD.CODIGOHORARIO = H.CODIGOHORARIO" +
             DoFuncionario("FE") +
             " AND FE.DATAINICIAL = (SELECT MAX(X.DATAINICIAL) FROM FUNCESCALA X WHERE X.CODIGOEMPRESA = "
             "FE.CODIGOEMPRESA AND X.CODIGOFUNCCONTR = FE.CODIGOFUNCCONTR) ORDER BY 1, 6";
    case hAdicionais:
      return "SELECT FA.DATAINICIAL DataInicial, FA.AGENTENOCIVO AgenteNocivo, FA.PERCINSALUB PercInsalub, "
             "FA.PERCPERICUL PercPericul, FA.PERCINNATURA PercInNatura, FA.PERCTRANSF PercTransf, FA.PERCESPEC "
             "PercEspec, FA.JAEXPOSTO JaExposto, FA.CODIGOEMPRESA CodigoEmpresa FROM FUNCADICIONAL FA" +
             DoFuncionario("FA") + (ud ? UltimosDois("FA", "FUNCADICIONAL", "DATAINICIAL") : "") + " ORDER BY 1";
    // The parameters here are :pCodigoEmpresa and :pCodigoFuncContr, not the names
    // AtualizarParametros creates, so the values have to be supplied separately, for which
    // ExecutarValores exists.
    case hRescisao:
      // The ordinary termination only.
      return "SELECT R.CAUSARESC CODIGOCAUSA, R.TIPORESCISAO, R.DIASTRAB, R.DIASAVINDEN, R.DIASAVISOREAVIDO "
             "DIASAVREAV, R.DATAAVISO DATAAVPREVIO, R.DIASAVISOTRAB, R.INICIOCONTAGEM, R.TIPOAVISO AVISOPREVIO, "
             "CR.TIPOAFASTCAGED, CR.DESCRCAUSA FROM RESCISAO R LEFT JOIN CAUSARESCISAO CR ON CR.CODIGOCAUSA = "
             "R.CAUSARESC WHERE R.CODIGOEMPRESA = :pCodigoEmpresa AND R.CODIGOFUNCCONTR = :pCodigoFuncContr AND "
             "R.TIPORESCISAO = 1";
    default:
      return {};
  }
}

// Days count from 1 for Sunday, as rtl::DayOfWeek returns them: 2 reads nomes[1], "Segunda-Feira".
// A number outside 1 to 7 gives an empty text.
std::string PegarNomeDiaSemana(int dia) {
  static const char* const nomes[] = {"Domingo",     "Segunda-Feira", "Terça-Feira", "Quarta-Feira",
                                      "Quinta-Feira", "Sexta-Feira",   "Sábado"};
  return dia >= 1 && dia <= 7 ? nomes[dia - 1] : "";
}

// Only 0 gives an empty text; a number outside 0 to 4, negative ones included, becomes "Outros".
std::string PegarTextoTipoAviso(int tipo) {
  switch (tipo) {
    case 0:
      return "";
    case 1:
      return "Trabalhado";
    case 2:
      return "Indenizado";
    case 3:
      return "Ausência/Dispensa";
    case 4:
      return "Trabalhado Parcial";
    default:
      return "Outros";
  }
}

// Outside 1 to 6 the text is empty, which ColunasSalario takes as a sign to leave its column
// alone.
std::string TextoTipoSalario(int tipo) {
  static const char* const textos[] = {"Mensal", "Comissão", "Aula", "Diário", "Hora", "Tarefa"};
  return tipo >= 1 && tipo <= 6 ? textos[tipo - 1] : "";
}

// ---- union contributions ------------------------------------------------------

namespace {

// Opens the contribution query and stops inside the WHERE clause, so callers append conditions and
// then kCauda. A required union uses an inner join, which drops rows whose union code is not in
// SINDICATO.
std::string Cabeca(bool sindicatoObrigatorio) {
  return std::string(
             "SELECT PC.COMPET PCCOMPET, GC.CODIGOSIND SCODIGOSIND, S.NOMESIND SNOMESIND, GC.TIPOGRCS GCTIPOGRCS, "
             "CAST(SUM(VALORCONTRIB) AS NUMERIC(14,2)) SUMVALORCONTRIB FROM GRCS GC JOIN PERIODOCALCULO PC ON "
             "PC.CODIGOEMPRESA = GC.CODIGOEMPRESA AND PC.CODIGOPERCALCULO = GC.CODIGOPERCALCULO ") +
         (sindicatoObrigatorio ? "JOIN" : "LEFT JOIN") +
         " SINDICATO S ON S.CODIGOSIND = GC.CODIGOSIND WHERE GC.CODIGOEMPRESA = :CODIGOEMPRESA AND GC.CODIGOFUNCCONTR = "
         ":CODIGOFUNCCONTR";
}
// Lists the columns of Cabeca that are not summed, so the two change together. The order by
// competence puts the rows of one month next to each other, which ImprimirContribuicoes relies on.
const char* const kCauda = " GROUP BY PC.COMPET, GC.TIPOGRCS, GC.CODIGOSIND, S.NOMESIND ORDER BY 1";

std::string FiltroTipos(std::string_view coluna, std::string_view tipos) {
  return Kutilinclusao::FilterInterval(coluna, tipos, 1, true, 3);
}

// The highest competence of the employee's rows, on aliases G (GRCS) and P.
std::string MaiorCompetencia(std::string_view g, std::string_view p, bool sindicatoObrigatorio, std::string_view tipos,
                             std::string_view extra = "") {
  // The union table gets the alias "S" plus the GRCS alias, for example SGCM, so that subselects
  // can be nested without a clash. The kind filter is applied here too, so the result is the
  // latest month that has one of the chosen kinds.
  const std::string G(g), P(p);
  return "(SELECT MAX(" + P + ".COMPET) FROM GRCS " + G + " JOIN PERIODOCALCULO " + P + " ON " + P +
         ".CODIGOEMPRESA = " + G + ".CODIGOEMPRESA AND " + P + ".CODIGOPERCALCULO = " + G + ".CODIGOPERCALCULO " +
         (sindicatoObrigatorio ? "JOIN" : "LEFT JOIN") + " SINDICATO S" + G + " ON S" + G + ".CODIGOSIND = " + G +
         ".CODIGOSIND WHERE " + G + ".CODIGOEMPRESA = :CODIGOEMPRESA AND " + G +
         ".CODIGOFUNCCONTR = :CODIGOFUNCCONTR" + FiltroTipos(G + ".TIPOGRCS", tipos) + std::string(extra) + ")";
}

}  // namespace

std::string MontarSQLContribuicaoTodas(std::string_view tipos) {
  return Cabeca(false) + FiltroTipos("GC.TIPOGRCS", tipos) + kCauda;
}

// The filter on kinds is needed twice: inside the subselect to find the month, and outside to keep
// other kinds of that month out of the sums.
std::string MontarSQLContribuicaoUltima(std::string_view tipos) {
  return Cabeca(false) + FiltroTipos("GC.TIPOGRCS", tipos) +
         " AND PC.COMPET = " + MaiorCompetencia("GCM", "PCM", false, tipos) + kCauda;
}

std::string MontarSQLContribuicaoUltimasDuas(std::string_view tipos) {
  // Rows without a known union are not listed in this mode.
  return Cabeca(true) + FiltroTipos("GC.TIPOGRCS", tipos) + " AND (PC.COMPET = " +
         MaiorCompetencia("GCM", "PCM", true, tipos) + " OR PC.COMPET = " +
         MaiorCompetencia("GCS", "PCS", true, tipos,
                          " AND PCS.COMPET < " + MaiorCompetencia("GCSS", "PCSS", false, tipos)) +
         ")" + kCauda;
}

// Mode 0 gives the latest competence and 1 the latest two; any other number lists them all.
std::string MontarSQLContribuicaoSindical(int modo, std::string_view tipos) {
  if (modo == 0) return MontarSQLContribuicaoUltima(tipos);
  if (modo == 1) return MontarSQLContribuicaoUltimasDuas(tipos);
  return MontarSQLContribuicaoTodas(tipos);
}

// Goes back to the first day of the month by taking off the day number and adding one: 17/05 minus
// 17 plus 1 is 01/05. Type 1 uses the termination date, the others the payment date.
const char* const kCompetenciaRescisaoInicioMes =
    "case R.TipoRescisao when 1 then  {TIMESTAMPADD(DAY, - {EXTRACT(DAY, R.DataResc)} + 1, R.DataResc)} else  "
    "{TIMESTAMPADD(DAY, - {EXTRACT(DAY, R.DataPgtoResc)} + 1, R.DataPgtoResc)} end ";
// Gives the same month start by building a text and casting it. The month has no leading zero, so
// May 2024 becomes '2024-5-01' before the cast.
const char* const kCompetenciaRescisaoAnoMes =
    " case R.TipoRescisao  when 1 then  cast((cast({extract(year, R.DataResc)} as varchar(4))) || '-' "
    "||cast({extract(month, R.DataResc)} as varchar(2)) || '-' || '01' as date)  else  cast((cast({extract(year, "
    "R.DataPgtoResc)} as varchar(4))) || '-' ||cast({extract(month, R.DataPgtoResc)} as varchar(2)) || '-' || '01' "
    "as date) end ";

std::string SQLContribuicaoRescisao(std::string_view competencia) {
  // The union in force at the termination date; the kind is the number after
  // the structure code's last dot.
  std::string sql =
      "select S.CodigoSind sCodigoSind, S.NomeSind sNomeSind, %0:s pcCompet, cast(substr(E.CodigoEstrut, 7, 8) as "
      "integer) gcTipoGRCS, Cast(Sum(RE.ValorEvento) as Numeric(18,2)) sumValorContrib, RE.CodigoEmpresa from "
      "Rescisao R join RescisaoEvento RE on RE.CodigoEmpresa = R.CodigoEmpresa and RE.CodigoFuncContr = "
      "R.CodigoFuncContr and RE.Complementar = R.Complementar join Evento E on E.CodigoEvento = RE.CodigoEvento join "
      "FuncSindicato FSa on FSa.CodigoEmpresa = R.CodigoEmpresa and FSa.CodigoFuncContr = R.CodigoFuncContr and "
      "FSa.DataInicial = (select max(FSb.DataInicial) from FuncSindicato FSb where FSb.CodigoEmpresa = "
      "R.CodigoEmpresa and FSb.CodigoFuncContr = R.CodigoFuncContr and FSb.DataInicial <= R.DataResc) join Sindicato "
      "S on S.CodigoSind = FSa.CodigoSind where R.CodigoEmpresa = :CodigoEmpresa and R.CodigoFuncContr = "
      ":CodigoFuncContr and E.CodigoEstrut in ('97.01.01', '97.01.02', '97.01.03', '97.01.04') group by "
      "S.CodigoSind, S.NomeSind, %0:s, E.CodigoEstrut, RE.CodigoEmpresa order by 1";
  // The competence expression goes into both the SELECT list and the GROUP BY, which have to stay
  // identical for the sum to be grouped by month. As for the kind, '97.01.03' read from position 7
  // gives '03', so 3.
  return Kutildb::PegarSQL(Substituir(sql, "%0:s", competencia));
}

// C1 holds the competence and C2 to C6 the kinds 1 to 5. C7, the union, is not cleared, because it
// is written again for each row when that column is in use.
void LimparColunasHistorico(Krwbasedll::TkrwBaseDll& rel) {
  for (int n = 1; n <= 6; ++n) rel.GetParams().SetValues("C" + std::to_string(n), "");
}

// Folds consecutive rows of one competence into one printed line, one column per kind. Rows
// 03/2024 kind 1 of 100,00 and 03/2024 kind 3 of 50,00 give a single line with C2 = 100,00 and C4
// = 50,00. The dataset must arrive ordered by competence, and by union too if headings are wanted
// once per union.
void ImprimirContribuicoes(Krwbasedll::TkrwBaseDll& rel, Db::TkClientDataSet& ds, const TOpcoesContribuicao& op) {
  auto& p = rel.GetParams();
  std::string ultimaCompetencia;
  bool continuacao = false;
  bool linhaSelecionada = false;
  int sindicatoAnterior = 0;
  auto fCompet = [&ds]() -> Db::TField& { return ds.FieldByName("pcCompet"); };
  for (ds.First(); !ds.Eof();) {
    if (op.ComSindicato) {
      const int sind = ds.FieldByName("sCodigoSind").AsInteger();
      // The heading is printed on a change of code. The comparison starts at 0, so a leading row
      // whose code reads as 0 gets no heading.
      if (sind != sindicatoAnterior) {
        p.SetValues("C1", ds.FieldByName("sCodigoSind").AsString() + " - " + ds.FieldByName("sNomeSind").AsString());
        rel.RepPrintSection(op.SecaoSindicato);
      }
      sindicatoAnterior = sind;
    }
    // Read before ds.Next(), because the look-ahead below compares it with the kind of the
    // following row.
    const int tipo = ds.FieldByName("gcTipoGRCS").AsInteger();
    const std::string valor = rtl::FormatFloat("##,###,###,##0.00", ds.FieldByName("sumValorContrib").AsFloat());
    const std::string competencia = fCompet().AsString();
    if (continuacao) {
      // A union heading printed just above uses C1 for its own text, so the competence is put
      // back.
      p.SetValues("C1", Krolsfuncoes_u::kFormatStr(op.MascaraCompetencia, rtl::Variant(fCompet().AsDateTime())));
      continuacao = false;
    } else {
      LimparColunasHistorico(rel);
      linhaSelecionada = false;
      if (competencia != ultimaCompetencia) {
        p.SetValues("C1", Krolsfuncoes_u::kFormatStr(op.MascaraCompetencia, rtl::Variant(fCompet().AsDateTime())));
        ultimaCompetencia = competencia;
      } else {
        // Same month again but not a continuation, as when the kind repeats: a new line starts and
        // its month stays blank.
        p.SetValues("C1", " ");
      }
    }
    // Kind 1 goes to C2 and kind 5 to C6. A row with an unselected kind fills nothing, and a line
    // in which no kind was selected is not printed.
    if (tipo >= 1 && tipo <= 5 && Krolsfuncoes_u::BitLigado(op.Tipos, tipo)) {
      linhaSelecionada = true;
      p.SetValues("C" + std::to_string(tipo + 1), valor);
    }
    if (op.ColunaSindicato) {
      Db::TField& sind = ds.FieldByName("sCodigoSind");
      p.SetValues("C7", sind.IsNull() ? std::string("(Sindicato não informado)")
                                      : rtl::FormatFloat("0000", sind.AsFloat()) + " - " +
                                            ds.FieldByName("sNomeSind").AsString());
    }
    ds.Next();
    // Looks at the next row to decide whether the line is complete. The end is tested first, since
    // there is no next row to read there.
    continuacao = !ds.Eof() && fCompet().AsString() == ultimaCompetencia &&
                  ds.FieldByName("gcTipoGRCS").AsInteger() != tipo;
    // The dataset has already moved on, but the section prints from the variables, which still
    // hold the finished line.
    if (linhaSelecionada && !continuacao) rel.RepPrintSection(op.SecaoLinha);
  }
}

// Leaves in `rescisao` only the months that `calculadas` does not have, so a contribution is not
// shown twice. `calculadas` is searched but not changed; FindKey needs its active key to be the
// competence, stored as the first day of the month.
void MesclarContribuicoesRescisao(Db::TkClientDataSet& calculadas, Db::TkClientDataSet& rescisao) {
  Db::TField& compet = rescisao.FieldByName("pcCompet");
  Db::TField& tipo = rescisao.FieldByName("gcTipoGRCS");
  for (rescisao.First(); !rescisao.Eof();) {
    const rtl::TDateTime mes = rtl::StartOfTheMonth(compet.AsDateTime());
    if (calculadas.FindKey({rtl::Variant(mes)})) {
      // Deleting makes the following row current, so the loop goes on without Next; calling it
      // would skip a row.
      rescisao.Delete();
      continue;
    }
    // Kept from before the edit, so that a 2 turned into 3 is not turned back. Kinds 2 and 3 trade
    // places and the others stay as they are.
    const int k = tipo.AsInteger();
    rescisao.Edit();
    if (k == 2) tipo.SetAsInteger(3);
    else if (k == 3) tipo.SetAsInteger(2);
    compet.SetAsDateTime(mes);
    rescisao.Post();
    rescisao.Next();
  }
  // Leaves the cursor on the first remaining row for the caller.
  rescisao.First();
}

// Builds conditions on alias FC, so the query that receives them must use that alias for the
// contract table. The companies come from the calculation group and the company parameter
// together; a group that is not a number counts as 0.
std::string FiltroContratosProfessor(Krwbasedll::TkrwBaseDll& rel) {
  auto& params = rel.GetParams();
  const std::string empresas = Kutildb::EmpresasGrupoCalculo(
      rtl::StrToIntDef(rtl::Trim(rel.RepParam("pCodigoGrupoProc")), 0), rtl::Trim(rel.RepParam("pCodigoEmpresa")), true);
  std::string filtro = Kutilinclusao::FilterInterval("FC.CodigoEmpresa", empresas, 1, true, 0) +
                       Kutilinclusao::FilterInterval("FC.CODIGOFUNCCONTR", rtl::Trim(rel.RepParam("pCodigoFuncContr")),
                                                     1, true, 0);
  // The text is tested before it is read as a date, so a blank bound adds no condition. Both
  // bounds are inclusive, and either one can be given alone.
  auto& inicial = params.Param("pDataInicial");
  if (!rtl::Trim(inicial.GetAsString()).empty())
    filtro += " AND  FC.DATAADM >= " + Kutil::ValorParaSQL(rtl::Variant(inicial.GetAsDate()), Db::ftDate);
  auto& final_ = params.Param("pDataFinal");
  if (!rtl::Trim(final_.GetAsString()).empty())
    filtro += " AND  FC.DATAADM <= " + Kutil::ValorParaSQL(rtl::Variant(final_.GetAsDate()), Db::ftDate);
  return filtro;
}

// ---- run state -------------------------------------------------------------

TExecucaoFicha::TExecucaoFicha(Krwbasedll::TkrwBaseDll& rel, int slots) : Rel(rel) {
  // Slots start empty and are filled on first use. Their number is fixed here and the index is not
  // checked later, so callers must stay within 0 and slots - 1.
  FSlots.resize(static_cast<size_t>(slots));
}

TExecucaoFicha::~TExecucaoFicha() { Liberar(); }

// Releases the datasets, so references returned by Executar must not be used afterwards. Clearing
// the flag makes the next AtualizarParametros create the parameters again; the number of slots,
// the previous salaries and the weekday are kept.
void TExecucaoFicha::Liberar() {
  FParametros.Clear();
  FParametrosCriados = false;
  for (auto& s : FSlots) Kutildb::DestruirSQL(s);
}

// Creates the parameters once and afterwards changes only their values. They are set by position,
// so the indexes 0 to 2 must follow the order of creation. Open datasets keep the old employee's
// rows until Executar is called for them.
void TExecucaoFicha::AtualizarParametros(int codigoEmpresa, int codigoFuncContr, int codigoConselho) {
  CodigoEmpresa = codigoEmpresa;
  CodigoFuncContr = codigoFuncContr;
  if (!FParametrosCriados) {
    FParametros.CreateParam(rtl::ftInteger, "CodigoEmpresa");
    FParametros.CreateParam(rtl::ftInteger, "CodigoFuncContr");
    FParametros.CreateParam(rtl::ftInteger, "pCodigoConselho");
    FParametrosCriados = true;
  }
  FParametros[0].SetAsInteger(codigoEmpresa);
  FParametros[1].SetAsInteger(codigoFuncContr);
  FParametros[2].SetAsInteger(codigoConselho);
}

// The first call for a slot runs the SQL; later calls refresh the same dataset with the current
// parameters and ignore the text. Each slot must therefore stay with one query. The cursor is put
// on the first row either way.
Db::TkClientDataSet& TExecucaoFicha::Executar(int slot, const std::string& sql) {
  auto& s = FSlots[static_cast<size_t>(slot)];
  if (!s) s = Kutildb::ExecutarSQL(sql, FParametros, true, true, -1, "", nullptr, true);
  else Kutildb::RefreshSQL(s, FParametros, true);
  s->First();
  return *s;
}

// Works like Executar but binds the given values instead of the shared parameters. Both use the
// same slots, so a number taken by one must not be reused for another query by the other.
Db::TkClientDataSet& TExecucaoFicha::ExecutarValores(int slot, const std::string& sql, const rtl::Variant& valores) {
  auto& s = FSlots[static_cast<size_t>(slot)];
  if (!s) s = Kutildb::ExecutarSQL(sql, valores, true, true, -1, "", nullptr, true);
  else Kutildb::RefreshSQL(s, valores, true);
  s->First();
  return *s;
}

void TExecucaoFicha::Var(std::string_view nome, const std::string& texto) { Rel.GetParams().SetValues(nome, texto); }
void TExecucaoFicha::Col(int n, const std::string& texto) { Var("C" + std::to_string(n), texto); }
void TExecucaoFicha::Imprimir(int secao) { Rel.RepPrintSection(secao); }
// Marks the page as ended when one line of the section no longer fits, so that the section is not
// started at the foot of the page.
void TExecucaoFicha::ImprimirMantendo(int secao) {
  if (!Rel.Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{secao, 1}})) Rel.Rep()->SetCSLIsPageEnd(true);
  Rel.RepPrintSection(secao);
}

// ---- detail columns ------------------------------------------------------------

namespace {
std::string Texto(Db::TkClientDataSet& ds, std::string_view campo) { return ds.FieldByName(campo).AsString(); }
// Keeps the first ten characters, which cuts the time off a text such as "01/02/2024 00:00:00".
std::string Data10(Db::TkClientDataSet& ds, std::string_view campo) { return rtl::Copy(Texto(ds, campo), 1, 10); }
// A null date gives an empty column instead of a formatted zero date.
std::string DataFormatada(Db::TkClientDataSet& ds, std::string_view campo) {
  Db::TField& f = ds.FieldByName(campo);
  return f.IsNull() ? std::string() : rtl::FormatDateTime("dd/mm/yyyy", f.AsDateTime());
}
std::string Horas(Db::TkClientDataSet& ds, std::string_view campo) {
  return Krolsfuncoes_u::kFormatStr(kMascaraHoras, ds.FieldByName(campo).AsVariant());
}
}  // namespace

void ColunasSalario(TExecucaoFicha& ex, Db::TkClientDataSet& ds, TFormaHistorico forma) {
  const double valor = ds.FieldByName("fsValorSal").AsFloat();
  ex.Col(1, Data10(ds, "fsDataInicial"));
  ex.Col(2, Krolsfuncoes_u::kFormatStr(kMascaraValor, rtl::Variant(valor)));
  if (forma == TFormaHistorico::Ficha) {
    // The previous value is kept per class type, so a teacher's types are not compared with one
    // another. It is a reference, so the assignment below stores the value for the next row, and
    // rows must come in ascending date order. Going from 2.000,00 to 2.100,00 gives 5 %; without
    // an earlier value above 0 the result is 0 and no division takes place.
    double& anterior = ex.SalariosAnteriores[ds.FieldByName("FSPCodigoProfTipoAula").AsInteger()];
    const double aumento = anterior > 0 ? (valor - anterior) * 100 / anterior : 0;
    anterior = valor;
    ex.Col(3, Krolsfuncoes_u::kFormatStr(kMascaraPercentual, rtl::Variant(aumento)));
  } else {
    ex.Col(3, rtl::FormatFloat("#0.0000", ds.FieldByName("fsPercAumento").AsFloat()));
  }
  const std::string tipo = TextoTipoSalario(ds.FieldByName("fsTipoSalario").AsInteger());
  // For an unknown type column 4 is not written and keeps whatever it held before.
  if (!tipo.empty()) ex.Col(4, tipo);
  ex.Col(5, Texto(ds, "fsCodigoMotivo"));
  ex.Col(6, Texto(ds, "motDescrMotivo"));
  ex.Col(7, Texto(ds, "fsCodigoEstrutSal"));
  ex.Col(8, Texto(ds, "fsCodigoTabSal"));
  ex.Col(9, Data10(ds, "fsDataEfeito"));
  if (forma == TFormaHistorico::Ficha) {
    ex.Col(10, Texto(ds, "FSSEQ"));
    ex.Col(11, Texto(ds, "PTADESCRPROFTIPOAULA"));
  }
}

void ColunasAfastamento(TExecucaoFicha& ex, Db::TkClientDataSet& ds) {
  ex.Col(1, Data10(ds, "afDataAfast"));
  ex.Col(2, Data10(ds, "afDataTermino"));
  ex.Col(3, Texto(ds, "afCodigoSit"));
  ex.Col(4, Texto(ds, "sitDescrSit"));
}

void ColunasFerias(TExecucaoFicha& ex, Db::TkClientDataSet& ds, TFormaHistorico forma) {
  ex.Col(1, DataFormatada(ds, "DataInicial"));
  ex.Col(2, DataFormatada(ds, "DataFinal"));
  ex.Col(3, DataFormatada(ds, "DataInicialFerias"));
  ex.Col(4, DataFormatada(ds, "DataFinalFerias"));
  ex.Col(5, Texto(ds, "DiasFerias"));
  ex.Col(6, Texto(ds, "DiasAbono"));
  ex.Col(7, Texto(ds, "TipoFerias"));
  // This form has only seven columns; the counts of absence and leave days are left untouched.
  if (forma == TFormaHistorico::AtualizaCarteira) return;
  ex.Col(8, Texto(ds, "DiasFaltas"));
  ex.Col(9, Texto(ds, "DiasAfast"));
  ex.Col(10, Texto(ds, "DiasLicRem"));
  ex.Col(11, Texto(ds, "DiasLicMatern"));
  ex.Col(12, Texto(ds, "DiasServMilit"));
}

void ColunasCargo(TExecucaoFicha& ex, Db::TkClientDataSet& ds) {
  ex.Col(1, Data10(ds, "fcDataInicial"));
  ex.Col(2, Texto(ds, "fcCodigoCargo"));
  ex.Col(3, Texto(ds, "carDescrCargo"));
  ex.Col(4, Texto(ds, "fcCodigoMotivo"));
  ex.Col(5, Texto(ds, "motDescrMotivo"));
  ex.Col(6, Texto(ds, "carCBO"));
}

void ColunasEscala(TExecucaoFicha& ex, Db::TkClientDataSet& ds, TFormaHistorico forma) {
  ex.Col(1, Data10(ds, "feDataInicial"));
  ex.Col(2, Texto(ds, "feCodigoEscala"));
  ex.Col(3, Texto(ds, "esDescrEscala"));
  if (forma == TFormaHistorico::Ficha) {
    // Despite the field name, the query has already divided the monthly load by 5, so this column
    // shows the weekly load: a stored 13200 arrives as 2640.
    ex.Col(4, Horas(ds, "esCargaHorMensal"));
    ex.Col(5, Horas(ds, "esCargaHorDiaria"));
  } else {
    ex.Col(4, Krolsfuncoes_u::FormatTime(ds.FieldByName("esCargaHorMensal").AsInteger(), "0", "000"));
    ex.Col(5, Krolsfuncoes_u::FormatTime(ds.FieldByName("esCargaHorDiaria").AsInteger(), "0", "000"));
  }
}

void ColunasTransferencia(TExecucaoFicha& ex, Db::TkClientDataSet& ds) {
  ex.Col(1, Data10(ds, "flDataTransf"));
  ex.Col(2, Texto(ds, "flCodigoEstab"));
  ex.Col(3, Texto(ds, "esNomeFantasia"));
  ex.Col(4, Texto(ds, "flClassifOrgan"));
  ex.Col(5, Texto(ds, "organDescrOrgan"));
  ex.Col(6, Texto(ds, "esInscrFederal"));
}

void ColunasEstabilidade(TExecucaoFicha& ex, Db::TkClientDataSet& ds) {
  ex.Col(1, Data10(ds, "feDataInicial"));
  ex.Col(2, Texto(ds, "feDataFinal"));
  ex.Col(3, Texto(ds, "feCodigoEstabil"));
  ex.Col(4, Texto(ds, "estDescrEstabil"));
}

void ColunasAnotacao(TExecucaoFicha& ex, Db::TkClientDataSet& ds) {
  ex.Col(1, Data10(ds, "faDataAnot"));
  ex.Col(2, Texto(ds, "faCodigoAnot"));
  ex.Col(3, Texto(ds, "anotDescrAnot"));
}

void ColunasHorario(TExecucaoFicha& ex, Db::TkClientDataSet& ds, TFormaHistorico forma) {
  const bool ficha = forma == TFormaHistorico::Ficha;
  if (ficha)
    for (const char* o : {"ECarDia", "ECarEntra", "ECarSai"}) ex.Rel.RepObjProperty(o, "Alignment", "kpqaCenter");
  const int dia = rtl::DayOfWeek(ds.FieldByName("edData").AsDateTime());
  // The weekday is printed on the first period of a day and left blank on the following ones. It
  // is remembered in `ex`, so it carries over to the next employee unless it is reset in between.
  if (dia != ex.DiaSemana) {
    ex.Col(1, PegarNomeDiaSemana(dia));
    ex.DiaSemana = dia;
  } else {
    ex.Col(1, "");
  }
  auto hora = [&](const char* campo) {
    return ficha ? Horas(ds, campo) : Krolsfuncoes_u::FormatTime(ds.FieldByName(campo).AsInteger(), "0", "00");
  };
  switch (ds.FieldByName("horTipoHorario").AsInteger()) {
    // Only a working day has times. It returns here so that the blanks at the end do not overwrite
    // columns 3 and 4.
    case 1:
      ex.Col(2, hora("hdHoraEntrada"));
      ex.Col(3, hora("hdHoraSaida"));
      ex.Col(4, hora("hdNumeroHoras"));
      return;
    case 2:
      ex.Col(2, "Folga");
      break;
    case 3:
      ex.Col(2, "Feriado");
      break;
    case 4:
      ex.Col(2, "Compensado");
      break;
    case 5:
      ex.Col(2, "DSR");
      break;
    default:
      return;  // the columns stay as the previous line left them
  }
  ex.Col(3, " ");
  ex.Col(4, " ");
}

void ColunasAdicional(TExecucaoFicha& ex, Db::TkClientDataSet& ds) {
  ex.Col(1, Texto(ds, "DataInicial"));
  const char* percentuais[] = {"PercInsalub", "PercPericul", "PercInNatura", "PercTransf", "PercEspec"};
  // The order of the names decides the columns: PercInsalub goes to C2 and PercEspec to C6.
  for (int i = 0; i < 5; ++i) ex.Col(2 + i, rtl::FormatFloat("##0.00", ds.FieldByName(percentuais[i]).AsFloat()));
  ex.Col(7, ds.FieldByName("JaExposto").AsInteger() == 1 ? "Sim" : "Não");
  std::string agente;
  // An empty or unreadable code becomes -1, so it is not mistaken for 0, which has a text of its
  // own.
  switch (rtl::StrToIntDef(rtl::Trim(Texto(ds, "AgenteNocivo")), -1)) {
    case 0:
      agente = "Não exposição a Agente Nocivo";
      break;
    case 15:
    case 20:
    case 25:
      agente = "Aposentadoria especial aos " + rtl::Trim(Texto(ds, "AgenteNocivo")) + " anos de serviço";
      break;
    default:
      break;
  }
  ex.Col(8, agente);
}

void ColunasRescisao(TExecucaoFicha& ex, Db::TkClientDataSet& ds, TFormaHistorico forma) {
  const std::string causa = Texto(ds, "CODIGOCAUSA");
  // For type 32 a fixed word replaces the registered description of the cause.
  ex.Col(1, rtl::CompareText(rtl::Trim(Texto(ds, "TIPOAFASTCAGED")), "32") == 0
                ? causa + " - Dispensa"
                : causa + " - " + Texto(ds, "DESCRCAUSA"));
  const int aviso = ds.FieldByName("AVISOPREVIO").AsInteger();
  ex.Col(2, PegarTextoTipoAviso(aviso));
  ex.Col(3, Texto(ds, "DATAAVPREVIO"));
  ex.Col(4, Texto(ds, "DIASAVISOTRAB"));
  const int reavido = ds.FieldByName("DIASAVREAV").AsInteger();
  // Days in DIASAVREAV take precedence in this column; the total below adds both counts and the
  // worked days.
  ex.Col(5, reavido > 0 ? Texto(ds, "DIASAVREAV") : Texto(ds, "DIASAVINDEN"));
  const int dias = ds.FieldByName("DIASAVINDEN").AsInteger() + reavido + ds.FieldByName("DIASAVISOTRAB").AsInteger();
  // When the count starts on the notice day itself, that day is already the first one. A notice of
  // 01/04 with 30 days then ends on 30/04 (30 - 1 = 29 days added), otherwise on 01/05.
  const int k = rtl::Trim(Texto(ds, "INICIOCONTAGEM")) == "1" ? 1 : 0;
  Db::TField& dataAviso = ds.FieldByName("DATAAVPREVIO");
  // The record card needs at least one day of notice to show an end date; the other forms go by
  // the kind of notice and leave it out only for kind 3.
  const bool calcula = forma == TFormaHistorico::Ficha ? dias > 0 : aviso != 3;
  // Without a notice date there is no end to give.
  ex.Col(6, calcula && !dataAviso.IsNull() ? rtl::DateToStr(rtl::IncDay(dataAviso.AsDateTime(), dias - k)) : "");
}

}  // namespace FichaRegistro
