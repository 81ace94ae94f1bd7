// The blocks that close the detail of a GPS line: payments to self-employed
// workers, payments to other companies and issued notes; each adds its
// amounts to the totals of every level.
#include "krolORRelacaoCalculoCompletaExecucao.h"
#include "rtl/SysUtils.h"

namespace RelacaoCalculoCompleta {

namespace {

constexpr const char* kMascaraValor = "##,###,##0.00";

std::string Valor(double v) { return rtl::FormatFloat(kMascaraValor, v); }

// Opens a statement once and afterwards only refreshes its values. On an open cursor the sql
// argument is ignored, so a caller whose text may change has to release the cursor first.
Kutildb::TkClientDataSet& Abrir(TDataSetPtr& cursor, const std::string& sql, const Kutildb::TValoresNomeados& v) {
  if (!cursor) {
    cursor = Kutildb::ExecutarSQL(sql, v, true, true, -1, "", nullptr, true);
  } else {
    Kutildb::RefreshSQL(cursor, v, true);
  }
  cursor->First();
  return *cursor;
}

// Numbers the four forms of a statement: 0 for neither, 1 for other company only, 2 for unit only,
// 3 for both. Each form has its own text and so its own cursor slot.
size_t Variante(bool semOutraEmpresa, bool semOrganograma) {
  return static_cast<size_t>((semOutraEmpresa ? 0 : 1) + (semOrganograma ? 0 : 2));
}

}  // namespace

// The line's keys as bound values; a line without other company binds 0.
Kutildb::TValoresNomeados TExecucaoCompleta::ParametrosLinha() {
  // All five values go to every form of the statements, although form 0, for example, names only
  // company, establishment and competence.
  auto& l = *E.LinhasGPS;
  return {{"pCodigoEmpresa", l.Fields(E.fEmpresa).AsInteger()},
          {"pCodigoEstab", l.Fields(E.fEstab).AsInteger()},
          {"pCompet", rtl::Variant(E.Compet)},
          {"pCodigoOutEmp", l.Fields(E.fOutEmp).AsInteger()},
          {"pClassifOrgan", l.Fields(E.fClassif).AsString()}};
}

// ------------------------------------------------------------ self-employed

void TExecucaoCompleta::ImprimirAutonomos() {
  // TERCEIROPGTO.CODIGOOUTEMP holds 0 for "no other company": 0 and NULL are
  // taken alike.
  const char* servico =
      "(SELECT COALESCE(SUM(S.VALOR), 0) FROM TERCEIROPGTOSERVICO S WHERE S.CODIGOEMPRESA = TP.CODIGOEMPRESA AND"
      " S.CODIGOTERC = TP.CODIGOTERC AND S.COMPET = TP.COMPET AND S.SEQ = TP.SEQ AND ";
  // Each amount is a subselect over the payment's services, so a payment stays one row however
  // many services it has. COALESCE gives 0 when no service matches the condition.
  auto soma = [&](const std::string& cond, const char* nome) { return std::string(servico) + cond + ") AS " + nome; };
  // A service counts in the gross value when its code is 9000 to 9013, or when it is 13000 or
  // above and SERVICOTERC gives it event type 1. The outer joins keep workers who have no contract
  // type or post.
  std::string sql =
      "SELECT T.CodigoTerc, T.NomeTerc, C.DescrCargo, C.CBO, TC.DescrTipoContr, TP.Seq, " +
      soma("(S.CODIGOSERVICO BETWEEN 9000 AND 9013 OR S.CODIGOSERVICO IN (SELECT STER.CODIGOSERVICO FROM SERVICOTERC"
           " STER WHERE STER.TIPOEVENTO = 1 AND STER.CODIGOSERVICO >= 13000))",
           "ValorBruto") +
      ", " + soma("S.CODIGOSERVICO = 9066", "BaseGPS") + ", " + soma("S.CODIGOSERVICO = 9057", "ContribTerc") + ", " +
      soma("S.CODIGOSERVICO = 9051", "IRRetido") + ", TP.DataPgto, TP.GPSOrigem, TP.PercGPS, " +
      soma("S.CODIGOSERVICO IN (9050, 9064, 9065, 9054, 9055, 9056)", "ValorINSS") +
      ", TP.CodigoImpostoGPS FROM TERCEIRO T LEFT JOIN TIPOCONTRATO TC ON TC.CodigoTipoContr = T.CodigoTipoContr"
      " JOIN TERCEIROPGTO TP ON TP.CodigoTerc = T.CodigoTerc"
      " LEFT JOIN CARGO C ON C.CodigoEmpresa = TP.CodigoEmpresa AND C.CodigoCargo = T.CodigoCargo";
  const size_t variante = Variante(E.SemOutraEmpresa, E.SemOrganograma);
  // Only form 0 tests PossuiGPS, so only it needs this join; the condition and the join must be
  // changed together.
  if (E.SemOutraEmpresa && E.SemOrganograma) {
    sql += " LEFT JOIN OUTRAEMPEMP OEE ON OEE.CodigoEmpresa = TP.CodigoEmpresa AND OEE.CodigoOutEmp = TP.CodigoOutEmp";
  }
  sql += " WHERE TP.CodigoEmpresa = :pCodigoEmpresa AND TP.CodigoEstab = :pCodigoEstab AND TP.Compet = :pCompet";
  // NULLIF turns a stored 0 into NULL, so both ways of recording "no other company" pass the test
  // in forms 0 and 2. Forms 1 and 3 compare with the line's own other company.
  switch (variante) {
    case 0:
      sql += " AND (OEE.PossuiGPS = '0' OR NULLIF(TP.CodigoOutEmp, 0) IS NULL)";
      break;
    case 1:
      sql += " AND TP.CodigoOutEmp = :pCodigoOutEmp";
      break;
    case 2:
      sql += " AND TP.ClassifOrgan = :pClassifOrgan AND NULLIF(TP.CodigoOutEmp, 0) IS NULL";
      break;
    default:
      sql += " AND TP.ClassifOrgan = :pClassifOrgan AND TP.CodigoOutEmp = :pCodigoOutEmp";
      break;
  }
  // The numbers are positions in the SELECT list: 1 is the worker's code, 2 the name, 6 the
  // payment sequence. The code comes before the sequence in all three, which keeps a worker's
  // payments together as the heading test below needs.
  sql += E.Ordenar == 1 ? " ORDER BY 1, 6" : (E.SemOutraEmpresa ? " ORDER BY 2, 1, 6" : " ORDER BY 1, 2, 6");
  auto& c = Abrir(E.CursoresAutonomos[variante], sql, ParametrosLinha());
  bool pendente = !c.IsEmpty();
  if (pendente && E.Analitico) {
    R.RepParam("pTitulo", "Analítico Autônomos");
    R.RepPrintSection(23);
  }
  if (pendente) {
    pendente = false;
    const char* titulos[] = {"Seq",        "Valor Bruto", "Base GPS", "Data",      "Valor IRRF", "Contrib.Terc",
                             "Origem GPS", "Perc.GPS",    "Valor INSS", "INSS Emp.", "Cod.GPS"};
    // The column captions travel through the same R parameters and section 15 as the amounts, so
    // they must be printed before the first payment overwrites them.
    for (int k = 0; k < 11; ++k) R.RepParam("R" + rtl::IntToStr(k + 1), titulos[k]);
    if (E.Analitico) {
      R.RepParam("pTitulo", std::string());
      R.RepPrintSection(23);
      R.RepPrintSection(15);
    }
  }
  int trabalhador = 0;
  const int empresa = E.LinhasGPS->Fields(E.fEmpresa).AsInteger();
  // Both percentages depend only on the company and are therefore read once before the loop.
  const double pe = PercentualParteEmpresa(empresa);
  const double pf = PercentualEntFinanceira(empresa);
  std::array<double, 7> linha{};
  auto f = [&](const char* nome) { return c.FieldByName(nome).AsFloat(); };
  auto texto = [&](const char* nome) { return c.FieldByName(nome).AsString(); };
  for (; !c.Eof(); c.Next()) {
    const int codigo = c.FieldByName("CodigoTerc").AsInteger();
    // The worker's heading is printed on a change of code only; several payments of one worker
    // follow under a single heading.
    if (codigo != trabalhador) {
      R.RepParam("pNome", rtl::IntToStr(codigo) + " " + texto("NomeTerc"));
      R.RepParam("pCargo", texto("DescrCargo"));
      R.RepParam("pCBO", texto("CBO"));
      R.RepParam("pTipoContr", texto("DescrTipoContr"));
      if (E.Analitico) {
        ImprimirLinhaEmBranco();
        R.RepPrintSection(14);
        ImprimirLinhaEmBranco();
      }
      trabalhador = codigo;
    }
    const int origem = c.FieldByName("GPSOrigem").AsInteger();
    const bool comParteEmpresa = origem == 1 || origem == 3 || origem == 5 || origem == 9;
    // The company's part exists only for origins 1, 3, 5 and 9. A base of 1,000.00 with 20 and 2.5
    // per cent gives 1,000 x 0.225 = 225.00; another origin gives 0.
    const double inssEmpresa = comParteEmpresa ? f("BaseGPS") * ((pe + pf) / 100.0) : 0.0;
    R.RepParam("R1", texto("Seq"));
    R.RepParam("R2", Valor(f("ValorBruto")));
    R.RepParam("R3", Valor(f("BaseGPS")));
    R.RepParam("R4", texto("DataPgto"));
    R.RepParam("R5", Valor(f("IRRetido")));
    R.RepParam("R6", Valor(f("ContribTerc")));
    R.RepParam("R7", texto("GPSOrigem"));
    R.RepParam("R8", texto("PercGPS"));
    R.RepParam("R9", Valor(f("ValorINSS")));
    R.RepParam("R10", Valor(inssEmpresa));
    R.RepParam("R11", texto("CodigoImpostoGPS"));
    if (E.Analitico) R.RepPrintSection(15);
    // This order fixes the meaning of linha[1] to linha[6], of the level columns and of the list
    // colunas below; the three must stay aligned.
    const double valores[] = {f("ValorBruto"), f("BaseGPS"), f("IRRetido"), f("ContribTerc"), f("ValorINSS"),
                              inssEmpresa};
    for (size_t k = 0; k < 6; ++k) linha[k + 1] += valores[k];
  }
  // The block's sums reach the levels once, after the last payment, in synthetic mode too. Column
  // 7 collects all six amounts together; with no payments only zeros are added.
  for (int nivel = 1; nivel <= kNiveis; ++nivel) {
    auto& a = E.TotaisAutonomos[static_cast<size_t>(nivel)];
    for (size_t k = 1; k <= 6; ++k) {
      a[k] += linha[k];
      a[7] += linha[k];
    }
  }
  // Empties all eleven texts first, or the total line would still show the last payment's date,
  // origin, percentage and code.
  for (int k = 1; k <= 11; ++k) R.RepParam("R" + rtl::IntToStr(k), std::string());
  R.RepParam("R1", "Total");
  // Maps the six sums to their printed columns: the third, IRRetido, goes to R5, because R4 is the
  // date and has no total.
  const int colunas[] = {2, 3, 5, 6, 9, 10};
  for (size_t k = 0; k < 6; ++k) R.RepParam("R" + rtl::IntToStr(colunas[k]), Valor(linha[k + 1]));
  if (!c.IsEmpty() && E.Analitico) {
    ImprimirLinhaEmBranco();
    R.RepPrintSection(15);
    R.RepPrintSection(9);
  }
}

// ----------------------------------------------- payments to other companies

void TExecucaoCompleta::ImprimirPagamentosOutrasEmpresas() {
  const size_t variante = Variante(E.SemOutraEmpresa, E.SemOrganograma);
  // Position 1 is the company's code and 2 its name. Either order keeps a company's payments
  // together, so its heading appears once.
  const std::string ordem = E.Ordenar == 1 ? "1" : "2, 1";
  std::string sql;
  // Here a payment's services are summed into one row; the other branch has no grouping and
  // returns a row for each service.
  if (E.SemOutraEmpresa) {
    // OEE looks at the company paid and OEE1 at the one in CodigoOutEmpGPS. A payment enters the
    // line when either has PossuiGPS '0' or when CodigoOutEmpGPS is empty.
    sql = "SELECT E.CodigoOutEmp, O.NomeOutEmp, E.Seq, E.NumeroDcto, SUM(SER.BaseGPS) AS BaseGPS, SUM(SER.GPSValor)"
          " AS GPSValor, E.GPSOrigem FROM OUTRAEMPPGTO E JOIN OUTRAEMPRESA O ON O.CodigoOutEmp = E.CodigoOutEmp"
          " JOIN OUTRAEMPPGTOSERVICO SER ON SER.CodigoEmpresa = E.CodigoEmpresa AND SER.CodigoOutEmp ="
          " E.CodigoOutEmp AND SER.Compet = E.Compet AND SER.Seq = E.Seq"
          " LEFT JOIN OUTRAEMPEMP OEE ON OEE.CodigoEmpresa = E.CodigoEmpresa AND OEE.CodigoOutEmp = E.CodigoOutEmp"
          " LEFT JOIN OUTRAEMPEMP OEE1 ON OEE1.CodigoEmpresa = E.CodigoEmpresa AND OEE1.CodigoOutEmp ="
          " E.CodigoOutEmpGPS"
          " WHERE E.CodigoEmpresa = :pCodigoEmpresa AND E.CodigoEstab = :pCodigoEstab AND E.Compet = :pCompet AND"
          " (OEE.PossuiGPS = '0' OR E.CodigoOutEmpGPS IS NULL OR OEE1.PossuiGPS = '0')";
    if (!E.SemOrganograma) sql += " AND E.ClassifOrgan = :pClassifOrgan";
    sql += " GROUP BY E.CodigoOutEmp, O.NomeOutEmp, E.Seq, E.NumeroDcto, E.GPSOrigem ORDER BY " + ordem;
  } else {
    // CodigoOutEmpGPS, when filled, decides the line: a payment to company 10 with 20 in that
    // field appears under company 20 and not under 10.
    sql = "SELECT E.CodigoOutEmp, O.NomeOutEmp, E.Seq, E.NumeroDcto, SER.BaseGPS, SER.GPSValor, E.GPSOrigem"
          " FROM OUTRAEMPPGTO E JOIN OUTRAEMPRESA O ON O.CodigoOutEmp = E.CodigoOutEmp"
          " JOIN OUTRAEMPPGTOSERVICO SER ON SER.CodigoEmpresa = E.CodigoEmpresa AND SER.CodigoOutEmp ="
          " E.CodigoOutEmp AND SER.Compet = E.Compet AND SER.Seq = E.Seq"
          " WHERE E.CodigoEmpresa = :pCodigoEmpresa AND E.CodigoEstab = :pCodigoEstab AND E.Compet = :pCompet AND"
          " ((E.CODIGOOUTEMP = :PCODIGOOUTEMP AND E.CODIGOOUTEMPGPS IS NULL) OR (E.CODIGOOUTEMPGPS = :PCODIGOOUTEMP))";
    if (!E.SemOrganograma) sql += " AND E.CLASSIFORGAN = :PCLASSIFORGAN";
    sql += " ORDER BY " + ordem;
  }
  // A statement whose text changed (the order) is opened anew.
  auto& cursor = E.CursoresOutrasEmpresas[variante];
  // The comparison has to come before the new text is stored, and the release before Abrir, which
  // reads the text only when the handle is empty.
  if (cursor && E.TextosOutrasEmpresas[variante] != sql) Kutildb::DestruirSQL(cursor);
  E.TextosOutrasEmpresas[variante] = sql;
  auto& c = Abrir(cursor, sql, ParametrosLinha());
  for (int k = 1; k <= 10; ++k) R.RepParam("R" + rtl::IntToStr(k), std::string());
  int outra = 0;
  double somaLinha = 0;
  // Turns false on the first row, so after the loop it tells whether there was any payment and
  // thus whether a total line is due.
  bool pendente = true;
  static const char* const origens[] = {"Nenhuma",         "Coop. Trabalho",      "Tomador Serviço",
                                        "Produtor Rural",  "Entidade Desportiva",
                                        "Contratante Avulso Não Portuario - Pelo Sindicato"};
  for (; !c.Eof(); c.Next()) {
    if (pendente && E.Analitico) {
      R.RepParam("pTitulo", "Analítico Pagamento Outras Empresas");
      R.RepPrintSection(23);
    }
    const int codigo = c.FieldByName("CodigoOutEmp").AsInteger();
    // For the first company this heading comes before the column captions; the captions are
    // printed once for the block and not repeated for later companies.
    if (codigo != outra) {
      if (E.Analitico) ImprimirLinhaEmBranco();
      R.RepParam("pCabecalho",
                 "Outra Empresa: " + rtl::FormatFloat("0000", codigo) + " " + c.FieldByName("NomeOutEmp").AsString());
      if (E.Analitico) R.RepPrintSection(8);
      outra = codigo;
    }
    if (pendente) {
      pendente = false;
      const char* titulos[] = {"Seq", "Nº Dcto", "Valor Bruto", "Valor GPS", "Origem GPS"};
      for (int k = 0; k < 5; ++k) R.RepParam("R" + rtl::IntToStr(k + 1), titulos[k]);
      for (int k = 6; k <= 11; ++k) R.RepParam("R" + rtl::IntToStr(k), std::string());
      if (E.Analitico) R.RepPrintSection(kSecaoOutrasEmpresas);
    }
    const double gps = c.FieldByName("GPSValor").AsFloat();
    R.RepParam("R1", c.FieldByName("Seq").AsString());
    R.RepParam("R2", c.FieldByName("NumeroDcto").AsString());
    R.RepParam("R3", rtl::FormatFloat("#,##0.00", c.FieldByName("BaseGPS").AsFloat()));
    R.RepParam("R4", rtl::FormatFloat("#,##0.00", gps));
    // An origin outside the list shows empty, not the previous payment's.
    const int origem = c.FieldByName("GPSOrigem").AsInteger();
    // The list starts at origin 1, hence the minus 1: origin 2 shows "Coop. Trabalho", while 0 or
    // 7 shows an empty text and never reads outside the list.
    R.RepParam("R5", origem >= 1 && origem <= 6 ? origens[origem - 1] : "");
    if (E.Analitico) R.RepPrintSection(kSecaoOutrasEmpresas);
    for (int nivel = 1; nivel <= kNiveis; ++nivel) {
      // Both columns receive the GPS value, as it is the only amount this block totals; the base
      // is printed for each row but not summed.
      E.TotaisOutrasEmp[static_cast<size_t>(nivel)][1] += gps;
      E.TotaisOutrasEmp[static_cast<size_t>(nivel)][2] += gps;
    }
    somaLinha += gps;
  }
  for (int k = 1; k <= 10; ++k) R.RepParam("R" + rtl::IntToStr(k), std::string());
  R.RepParam("R1", "Total");
  // The line's GPS total under its own heading "Valor GPS".
  R.RepParam("R4", Valor(somaLinha));
  if (!pendente && E.Analitico) {
    ImprimirLinhaEmBranco();
    R.RepPrintSection(kSecaoOutrasEmpresas);
  }
}

// ---------------------------------------------------------- issued notes

void TExecucaoCompleta::ImprimirNotas() {
  const size_t variante = Variante(E.SemOutraEmpresa, E.SemOrganograma);
  // The note's services are summed, giving one row for each company, sequence, note and origin. A
  // note without any service row does not appear, because that join is an inner one.
  std::string sql =
      "SELECT R.CodigoOutEmp, O.NomeOutEmp, R.Seq, SUM(RS.ValorRcto) AS ValorRcto, SUM(RS.RetencGPS) AS RetencGPS,"
      " R.NotaFiscal, R.GPSOrigem FROM RECEBIMENTO R JOIN RECEBIMENTOSERVICO RS ON RS.CodigoEmpresa ="
      " R.CodigoEmpresa AND RS.CodigoEstab = R.CodigoEstab AND RS.Compet = R.Compet AND RS.Seq = R.Seq";
  // Notes without an other company belong to this line, so the company's name is joined as
  // optional. In the other branch the company is always given and an inner join is enough.
  if (E.SemOutraEmpresa) {
    sql += " LEFT JOIN OUTRAEMPEMP OEE ON OEE.CodigoEmpresa = R.CodigoEmpresa AND OEE.CodigoOutEmp = R.CodigoOutEmp"
           " LEFT JOIN OUTRAEMPRESA O ON O.CodigoOutEmp = R.CodigoOutEmp";
  } else {
    sql += " JOIN OUTRAEMPRESA O ON O.CodigoOutEmp = R.CodigoOutEmp";
  }
  sql += " WHERE R.CodigoEmpresa = :pCodigoEmpresa AND R.CodigoEstab = :pCodigoEstab AND R.Compet = :pCompet";
  if (E.SemOutraEmpresa) {
    sql += " AND (OEE.PossuiGPS = '0' or R.CodigoOutEmp is null)";
  } else {
    sql += " AND R.CodigoOutEmp = :pCodigoOutEmp";
  }
  if (!E.SemOrganograma) sql += " AND R.ClassifOrgan = :pClassifOrgan";
  sql += " GROUP BY R.CodigoOutEmp, O.NomeOutEmp, R.Seq, R.NotaFiscal, R.GPSOrigem";
  // Position 3 is the sequence. The company's code precedes it in both orders, so the notes of one
  // company stay together under one heading.
  sql += E.Ordenar == 1 ? " ORDER BY 1, 3" : " ORDER BY 2, 1, 3";
  auto& cursor = E.CursoresNotas[variante];
  auto& c = Abrir(cursor, sql, ParametrosLinha());
  for (int k = 1; k <= 10; ++k) R.RepParam("R" + rtl::IntToStr(k), std::string());
  int outra = 0;
  bool pendente = true;
  // A reference to the run's state and not a local sum, which is why it has to be cleared at the
  // end of the block.
  auto& linha = E.TotaisNotasLinha;
  for (; !c.Eof(); c.Next()) {
    if (pendente && E.Analitico) {
      R.RepParam("pTitulo", "Analítico Notas Emitidas/Recebimento");
      R.RepPrintSection(23);
    }
    const int codigo = c.FieldByName("CodigoOutEmp").AsInteger();
    if (codigo != outra) {
      if (E.Analitico) ImprimirLinhaEmBranco();
      R.RepParam("pCabecalho",
                 "Outra Empresa: " + rtl::FormatFloat("0000", codigo) + " " + c.FieldByName("NomeOutEmp").AsString());
      if (E.Analitico) R.RepPrintSection(8);
      outra = codigo;
    }
    if (pendente) {
      pendente = false;
      const char* titulos[] = {"Seq", "Valor NF", "Retenção 11% GPS", "Data", "Nº Nota", "Origem GPS"};
      for (int k = 0; k < 6; ++k) R.RepParam("R" + rtl::IntToStr(k + 1), titulos[k]);
      for (int k = 7; k <= 11; ++k) R.RepParam("R" + rtl::IntToStr(k), std::string());
      if (E.Analitico) R.RepPrintSection(kSecaoNotas);
    }
    const double valor = c.FieldByName("ValorRcto").AsFloat(), retencao = c.FieldByName("RetencGPS").AsFloat();
    R.RepParam("R1", c.FieldByName("Seq").AsString());
    R.RepParam("R2", Valor(valor));
    R.RepParam("R3", Valor(retencao));
    // The statements return no date: the "Data" column stays empty.
    R.RepParam("R4", std::string());
    R.RepParam("R5", c.FieldByName("NotaFiscal").AsString());
    R.RepParam("R6", c.FieldByName("GPSOrigem").AsString());
    if (E.Analitico) R.RepPrintSection(kSecaoNotas);
    // Unlike the self-employed block, each note is added to the levels at once. A note of 1,000.00
    // with 110.00 withheld adds 1,000, 110 and 1,110 to columns 1 to 3.
    for (int nivel = 1; nivel <= kNiveis; ++nivel) {
      auto& nt = E.TotaisNotas[static_cast<size_t>(nivel)];
      nt[1] += valor;
      nt[2] += retencao;
      nt[3] += valor + retencao;
    }
    linha[1] += valor;
    linha[2] += retencao;
    linha[3] += valor + retencao;
  }
  for (int k = 1; k <= 10; ++k) R.RepParam("R" + rtl::IntToStr(k), std::string());
  R.RepParam("R1", "Total");
  R.RepParam("R2", Valor(linha[1]));
  R.RepParam("R3", Valor(linha[2]));
  // Cleared only after both totals were formatted, and whether or not they are printed, so the
  // next line starts from 0. The level totals keep their amounts.
  linha.fill(0);
  if (!pendente && E.Analitico) {
    ImprimirLinhaEmBranco();
    R.RepPrintSection(kSecaoNotas);
  }
}

}  // namespace RelacaoCalculoCompleta
