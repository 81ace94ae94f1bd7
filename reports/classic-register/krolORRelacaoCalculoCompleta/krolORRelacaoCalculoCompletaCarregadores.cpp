// The event rows of a GPS line: the apportioned rows of the line's other
// company (CALCULORATEIO) or the calculated events of its establishment
// (CALCULOEVENTO), walked contract by contract; contracts that belong to
// another GPS line are left out; directors and the other contracts are
// handed to the event lines apart.
#include "krolORRelacaoCalculoCompletaExecucao.h"
#include "payroll/Kroldpcalculoeventorateio.h"
#include "report/Kutilform.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace RelacaoCalculoCompleta {

namespace {


// The statement of both loaders: `fonte` is CALCULORATEIO CR or CALCULOEVENTO
// CE (alias X), `extra` the loader's own conditions, `ultimaChave` the last
// column of the source's key (a share's SEQ, an event's COMPLEMENTAR): rows
// of one event of a contract print in its order, not in the order the rows
// happen to be stored in.
std::string SQLEventos(const char* fonte, const char* ultimaChave, const std::string& extra, bool porNome,
                       bool comNome) {
  std::string sql =
      "SELECT F.CodigoEmpresa, F.CodigoFuncContr, X.CodigoEvento, X.ReferEvento, X.ValorEvento, X.BaseEvento,"
      " E.TipoEventoNum AS TipoEvento, E.DescrEvento, E.CodigoProced, E.CodigoEstrut, TC.TipoContr,"
      " CAST(E.ReferEvento AS INTEGER) AS TipoReferEvento, SC.TipoQuebraCaixa, FL.ClassifOrgan, FS.TipoSalario";
  if (comNome) sql += ", FP.NomeFunc";
  // The dates and codes stored in FUNCPERCALCULO pick the salary and location rows of the period
  // instead of the newest ones. The union convention is the latest that began by pDataFinalFolha:
  // with starts on 1 January and 1 May and an end of 30 April, January's is taken. A contract that
  // fails one of these inner joins brings no rows, while one without a contract type stays,
  // through the LEFT JOIN.
  sql += std::string(" FROM FUNCCONTRATO F") +
         " JOIN FUNCPERCALCULO FPC ON FPC.CodigoEmpresa = F.CodigoEmpresa AND FPC.CodigoFuncContr = F.CodigoFuncContr"
         " AND FPC.CodigoPerCalculo = :pCodigoPerCalculo"
         " JOIN FUNCSALARIO FS ON FS.CodigoEmpresa = F.CodigoEmpresa AND FS.CodigoFuncContr = F.CodigoFuncContr AND"
         " FS.DataInicial = FPC.DataSalario AND FS.SEQ = FPC.SeqFuncSalario"
         " JOIN SINDCONVENCAO SC ON SC.CodigoSind = FPC.CodigoSind AND SC.DataInicial = (SELECT MAX(SC2.DataInicial)"
         " FROM SINDCONVENCAO SC2 WHERE SC2.CodigoSind = FPC.CodigoSind AND SC2.DataInicial <= :pDataFinalFolha)"
         " JOIN FUNCLOCAL FL ON FL.CodigoEmpresa = F.CodigoEmpresa AND FL.CodigoFuncContr = F.CodigoFuncContr AND"
         " FPC.DataLocal = FL.DataTransf AND FL.CodigoEstab = :pCodigoEstab"
         " JOIN " +
         fonte +
         " ON X.CodigoEmpresa = F.CodigoEmpresa AND X.CodigoFuncContr = F.CodigoFuncContr AND X.CodigoPerCalculo ="
         " FPC.CodigoPerCalculo"
         " JOIN EVENTO E ON E.CodigoEvento = X.CodigoEvento"
         " LEFT JOIN TIPOCONTRATO TC ON TC.CodigoTipoContr = F.CodigoTipoContr";
  if (comNome) sql += " JOIN FUNCPESSOA FP ON FP.CodigoFuncPessoa = F.CodigoFunc";
  // `extra` is glued straight onto the WHERE condition, so it has to begin with " AND ".
  sql += " WHERE F.CodigoEmpresa = :pCodigoEmpresa" + extra;
  // Ordering by name needs comNome too, since that is what joins FUNCPESSOA. The contract code
  // after the name keeps the rows of two people with the same name apart: CarregarEventos takes
  // each change of contract as a new one, so a contract's rows must stay together.
  sql += porNome ? " ORDER BY F.CodigoEmpresa, FP.NomeFunc, F.CodigoFuncContr, X.CodigoEvento, "
                 : " ORDER BY F.CodigoEmpresa, F.CodigoFuncContr, X.CodigoEvento, ";
  return sql + ultimaChave;
}

// The first `n` characters of a text (characters, not bytes).
std::string Cortar(const std::string& texto, int n) { return rtl::Copy(texto, 1, n); }

// A text as the database compares it: trailing blanks do not count.
std::string SemBrancosFinais(std::string texto) {
  while (!texto.empty() && texto.back() == ' ') texto.pop_back();
  // "01.02  " gives "01.02", and a text of blanks only gives an empty one; leading blanks stay.
  return texto;
}

}  // namespace

// Copies the cursor's current row into a record of its own, so the list stays usable after the
// cursor moves on.
void TExecucaoCompleta::AdicionarEvento(Kutildb::TkClientDataSet& c, std::vector<RegistroEvento>& eventos) {
  RegistroEvento r;
  r.CodigoFuncContr = c.FieldByName("CodigoFuncContr").AsInteger();
  r.CodigoEmpresa = c.FieldByName("CodigoEmpresa").AsInteger();
  r.CodigoEvento = c.FieldByName("CodigoEvento").AsInteger();
  r.TipoEvento = c.FieldByName("TipoEvento").AsInteger();
  r.CodigoProced = c.FieldByName("CodigoProced").AsInteger();
  // The dependants are not columns of the row: they are the counts CarregarEventos left in E for
  // the current contract, so it must look them up before adding the contract's first row.
  r.DependentesIR = E.DependentesIR;
  r.DependentesSF = E.DependentesSF;
  r.TipoReferEvento = c.FieldByName("TipoReferEvento").AsInteger();
  r.TipoQuebraCaixa = c.FieldByName("TipoQuebraCaixa").AsInteger();
  r.TipoSalario = c.FieldByName("TipoSalario").AsInteger();
  r.DescrEvento = Cortar(c.FieldByName("DescrEvento").AsString(), 50);
  r.CodigoEstrut = Cortar(c.FieldByName("CodigoEstrut").AsString(), 20);
  r.ClassifOrgan = Cortar(c.FieldByName("ClassifOrgan").AsString(), 20);
  r.ReferEvento = c.FieldByName("ReferEvento").AsFloat();
  r.ValorEvento = c.FieldByName("ValorEvento").AsFloat();
  r.BaseEvento = c.FieldByName("BaseEvento").AsFloat();
  eventos.push_back(std::move(r));
}

// Collects the contract's tax rows marked ComProcesso for the line's period. The list returned is
// the shared E.ImpostosContrato, refilled on each call, so a caller must finish with one
// contract's list before asking for the next.
const TImpostosLinha& TExecucaoCompleta::ImpostosDoContrato(int empresa, int contrato) {
  if (!E.ImpostosComProcesso) {
    E.ImpostosComProcesso = std::make_unique<TLeituraPorContrato>(
        "SELECT I.CodigoFuncContr, I.CodigoOutEmp, I.ClassifOrgan, OEE.PossuiGPS FROM IMPOSTOCALCULO I"
        " LEFT OUTER JOIN OUTRAEMPEMP OEE ON OEE.CodigoEmpresa = I.CodigoEmpresa AND OEE.CodigoOutEmp ="
        " I.CodigoOutEmp WHERE I.CodigoEmpresa = :pCodigoEmpresa AND I.CodigoPerCalculo = :pCodigoPerCalculo AND"
        " I.ComProcesso = '1'");
  }
  // Emptied before the search, so that a contract with no such rows yields an empty list and not
  // the previous contract's. CarregarEventos relies on that emptiness for its second test.
  E.ImpostosContrato.clear();
  auto* c = E.ImpostosComProcesso->Procurar(
      {{"pCodigoEmpresa", empresa},
       {"pCodigoPerCalculo", E.PeriodoLinha->FieldByName("CodigoPerCalculo").AsInteger()}},
      contrato);
  if (c == nullptr) return E.ImpostosContrato;
  auto& fContrato = c->FieldByName("CodigoFuncContr");
  auto& fOutEmp = c->FieldByName("CodigoOutEmp");
  auto& fClassif = c->FieldByName("ClassifOrgan");
  auto& fPossuiGPS = c->FieldByName("PossuiGPS");
  // The walk starts where Procurar left the cursor and ends at the first row of another contract.
  for (; !c->Eof() && fContrato.AsInteger() == contrato; c->Next()) {
    TImpostoLinha l;
    // A null company or unit stays unset rather than becoming 0 or empty text, because TemBaseFGTS
    // gives the unset value a meaning of its own.
    if (!fOutEmp.IsNull()) l.OutEmp = fOutEmp.AsInteger();
    if (!fClassif.IsNull()) l.Classif = SemBrancosFinais(fClassif.AsString());
    // True only for a stored "0". A tax row with no match in OUTRAEMPEMP has a null here and so
    // does not count as a company without its own GPS.
    l.SemGPSPropria = !fPossuiGPS.IsNull() && SemBrancosFinais(fPossuiGPS.AsString()) == "0";
    E.ImpostosContrato.push_back(std::move(l));
  }
  return E.ImpostosContrato;
}

// Tells whether one of the contract's tax rows belongs to the current GPS line, by company and by
// unit at once; a row that agrees on only one of them does not count. classifResolvida is written
// only when `separar` is set, and otherwise keeps what the caller passed.
bool TExecucaoCompleta::TemBaseFGTS(const TImpostosLinha& impostos, bool temOutraEmpresa, bool separar, int empresa,
                                    int estab, const std::string& classifLinha, const std::string& classifEvento,
                                    std::string& classifResolvida) {
  if (separar) classifResolvida = E.Organograma.Resolver(empresa, estab, classifLinha, classifEvento);
  const int outEmp = E.LinhasGPS->Fields(E.fOutEmp).AsInteger();
  const std::string unidade = SemBrancosFinais(classifResolvida);
  for (const auto& l : impostos) {
    // On a line for other company 7, only a tax row naming 7 fits. On a line without other
    // company, a row with no company fits, and so does one naming 7 when 7 has PossuiGPS "0": its
    // amounts go to the company's own line.
    const bool daOutraEmpresa = temOutraEmpresa ? l.OutEmp && *l.OutEmp == outEmp : !l.OutEmp || l.SemGPSPropria;
    // With the split by unit, a row without a unit fits no line; without the split, only rows
    // without a unit fit.
    const bool daUnidade = separar ? l.Classif && *l.Classif == unidade : !l.Classif;
    if (daOutraEmpresa && daUnidade) return true;
  }
  return false;
}

// Walks the rows once, deciding at a contract's first row whether the whole contract belongs to
// the line. Kept rows are gathered in two lists and printed only after the walk, contracts before
// directors, whatever order they came in.
void TExecucaoCompleta::CarregarEventos(Kutildb::TkClientDataSet& c, bool outraEmpresa) {
  std::vector<RegistroEvento> contratos, diretores;
  E.FuncAtual = 0;
  std::string classifLinha, classifResolvida;
  auto& linhas = *E.LinhasGPS;
  const int empresaLinha = linhas.Fields(E.fEmpresa).AsInteger();
  const int estabLinha = linhas.Fields(E.fEstab).AsInteger();
  const int periodo = E.PeriodoLinha->FieldByName("CodigoPerCalculo").AsInteger();
  auto& fEmpresa = c.FieldByName("CodigoEmpresa");
  auto& fContrato = c.FieldByName("CodigoFuncContr");
  auto& fClassif = c.FieldByName("ClassifOrgan");
  auto& fTipoContr = c.FieldByName("TipoContr");

  // The cursor may have been walked to its end for the previous line without the statement being
  // run again, so it has to be rewound.
  c.First();
  while (!c.Eof()) {
    const int contrato = fContrato.AsInteger();
    if (contrato != E.FuncAtual) {
      E.FuncAtual = contrato;
      const std::string classifRow = fClassif.AsString();
      // A line with no unit takes the contract's own, so the unit comparison below cannot exclude
      // the contract. Without the split the text stays empty, which also passes.
      classifLinha = E.QuebraPorOrganograma ? (CampoNulo(E.fClassif) ? classifRow : TextoCampo(E.fClassif))
                                            : std::string();
      const auto& impostos = ImpostosDoContrato(empresaLinha, contrato);
      bool incluir = TemBaseFGTS(impostos, !E.SemOutraEmpresa, E.QuebraPorOrganograma, empresaLinha, estabLinha,
                                 classifLinha, classifRow, classifResolvida);
      // A contract without tax rows of a process belongs to the line whose
      // unit agrees with its own.
      if (!incluir) {
        // For example, with the split, a contract of unit "01.02" with no tax rows is left out of
        // a line of unit "01.03". Without the split both other conditions hold, and having no tax
        // rows is enough.
        incluir = impostos.empty() && (classifResolvida == classifRow || classifResolvida.empty()) &&
                  (classifLinha.empty() || classifLinha == classifRow);
      }
      if (!incluir) {
        // The contract is remembered before the jump: the jump lands on the
        // next contract's first row, which must not be walked past.
        const int empresaPulada = fEmpresa.AsInteger();
        const int contratoPulado = contrato;
        // The jump is a shortcut that needs the rows sorted by company, contract and event, which
        // is the order requested when Ordenar is 1. In name order the loop below steps over the
        // rows one by one.
        if (E.Ordenar == 1) {
          c.SetKey();
          c.SetKeyFieldCount(3);
          fEmpresa.SetAsInteger(empresaPulada);
          fContrato.SetAsInteger(contratoPulado);
          c.FieldByName("CodigoEvento").SetAsInteger(14000);
          c.GotoKeyAproximado(1);
        }
        // Past the skipped contract's rows: the cursor stands on the next
        // contract's first row (or at the end).
        while (!c.Eof() && fEmpresa.AsInteger() == empresaPulada && fContrato.AsInteger() == contratoPulado) c.Next();
        // No Next here: the cursor already stands on an unread row, and its different contract
        // code starts a new decision.
        continue;
      }
      // The contract's dependants, from its event 5020.
      E.DependentesIR = 0;
      // Both counts restart at 0, or a contract without event 5020 would show the dependants of
      // the one before.
      E.DependentesSF = 0;
      const int empresaRow = fEmpresa.AsInteger();
      // Apportioned rows take the counts from the separate DadosRateio set, so the walk's cursor
      // is not disturbed. The establishment's rows are searched in the very set being walked,
      // hence the save point.
      if (outraEmpresa) {
        auto& dados = *E.DadosRateio;
        const std::string indice = "CodigoEmpresa;CodigoFuncContr;CodigoPerCalculo;CodigoEvento";
        // FindKey matches its values to the index columns by position, so the index must have
        // these four in this order. It is set only when it differs, as the set is kept from line
        // to line.
        if (!rtl::SameText(dados.GetIndexFieldNames(), indice)) dados.SetIndexFieldNames(indice);
        if (dados.FindKey({empresaRow, contrato, periodo, 5020})) {
          E.DependentesIR = dados.FieldByName("BaseEvento").AsInteger();
          E.DependentesSF = dados.FieldByName("ReferEvento").AsInteger();
        }
      } else {
        c.SetSavePoint();
        const std::string indiceSalvo = c.GetIndexFieldNames();
        // A set sorted by name cannot be searched by contract and event, so the index is switched
        // for the search.
        if (E.Ordenar != 1) c.SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr;CodigoEvento");
        c.SetKey();
        c.SetKeyFieldCount(3);
        // After SetKey these assignments fill the search key and do not change the current row.
        fEmpresa.SetAsInteger(empresaRow);
        fContrato.SetAsInteger(contrato);
        c.FieldByName("CodigoEvento").SetAsInteger(5020);
        if (c.GotoKey()) {
          E.DependentesIR = c.FieldByName("BaseEvento").AsInteger();
          E.DependentesSF = c.FieldByName("ReferEvento").AsInteger();
        }
        // The print order returns before the position does, so the walk goes on from the
        // contract's first row in the order it began with, whether or not 5020 was found.
        if (E.Ordenar != 1) c.SetIndexFieldNames(indiceSalvo);
        c.RestoreSavePoint();
      }
    }
    const std::string tipoContr = fTipoContr.AsString();
    AdicionarEvento(c, tipoContr == "04" || tipoContr == "08" ? diretores : contratos);
    c.Next();
  }
  // The lists must be tested before printing, since ImprimirLinhasEventos empties the one it
  // receives. The flag says that rows were kept for the line, even if none of them had a printable
  // value.
  E.TemEventos = false;
  if (!contratos.empty()) {
    ImprimirLinhasEventos(contratos, outraEmpresa, false);
    E.TemEventos = true;
  }
  if (!diretores.empty()) {
    ImprimirLinhasEventos(diretores, outraEmpresa, true);
    E.TemEventos = true;
  }
}

void TExecucaoCompleta::CarregarEventosOutraEmpresa() {
  auto& linhas = *E.LinhasGPS;
  auto& per = *E.PeriodoLinha;
  Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", linhas.Fields(E.fEmpresa).AsInteger()},
                                    {"pCodigoPerCalculo", per.FieldByName("CodigoPerCalculo").AsInteger()},
                                    {"pCodigoOutEmp", linhas.Fields(E.fOutEmp).AsInteger()},
                                    {"pCodigoEstab", linhas.Fields(E.fEstab).AsInteger()},
                                    {"pDataFinalFolha", rtl::Variant(per.FieldByName("DataFinalFolha").AsDateTime())}};
  if (!E.CursorEventosRateio) {
    // The statement's text, with its sort order, is fixed at the first call; later lines only
    // change the parameter values. The name is joined only when it is needed for sorting.
    E.CursorEventosRateio =
        Kutildb::ExecutarSQL(SQLEventos("CALCULORATEIO X", "X.Seq", " AND X.CodigoOutEmp = :pCodigoOutEmp",
                                        E.Ordenar != 1, E.Ordenar != 1),
                             valores, true, true, -1, "", nullptr, true);
  } else {
    Kutildb::RefreshSQL(E.CursorEventosRateio, valores, true);
  }

  // The contracts' dependants (event 5020) of the run's companies and
  // periods: the same for every line, read at the first line that asks.
  if (!E.DadosRateio) {
    // COMPLEMENTAR = 0 leaves out the complementary rows of event 5020, and COALESCE turns missing
    // counts into 0.
    E.DadosRateio = Kutildb::ExecutarSQL(
        "SELECT CE.CODIGOEMPRESA, CE.CODIGOFUNCCONTR, CE.CODIGOPERCALCULO, CE.CODIGOEVENTO,"
        " COALESCE(CE.BASEEVENTO, 0) AS BASEEVENTO, COALESCE(CE.REFEREVENTO, 0) AS REFEREVENTO"
        " FROM CALCULOEVENTO CE JOIN EVENTO E ON E.CODIGOEVENTO = CE.CODIGOEVENTO"
        " JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = CE.CODIGOEMPRESA AND P.CODIGOPERCALCULO = CE.CODIGOPERCALCULO"
        " WHERE CE.COMPLEMENTAR = 0 AND CE.CODIGOEVENTO = 5020" +
        Kroldpcalculoeventorateio::CondicoesEventosCalculados(R, "CE"));
  }

  // DadosRateio must be loaded by now, as `true` makes the loader read the dependants there. The
  // same flag reaches ImprimirLinhasEventos, which then adds up the shares of one event for the
  // 98.03 bases.
  CarregarEventos(*E.CursorEventosRateio, true);
}

void TExecucaoCompleta::CarregarEventosEstabelecimento() {
  auto& linhas = *E.LinhasGPS;
  auto& per = *E.PeriodoLinha;
  Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", linhas.Fields(E.fEmpresa).AsInteger()},
                                    {"pCodigoPerCalculo", per.FieldByName("CodigoPerCalculo").AsInteger()},
                                    {"pCodigoEstab", linhas.Fields(E.fEstab).AsInteger()},
                                    {"pDataFinalFolha", rtl::Variant(per.FieldByName("DataFinalFolha").AsDateTime())}};
  // The lines of one establishment (one per organisational unit) read the
  // same rows: the statement runs again only when its values change.
  if (!E.CursorEventosEstab) {
    E.CursorEventosEstab = Kutildb::ExecutarSQL(
        SQLEventos("CALCULOEVENTO X", "X.Complementar", " AND FPC.DataLocal <= :pDataFinalFolha", E.Ordenar != 1,
                   true),
        valores, true, true, -1, "", nullptr, true);
  } else if (valores != E.ValoresEventosEstab) {
    // All four values are compared, so a change of company, period, establishment or closing date
    // rereads the rows, while another unit of the same establishment reuses them.
    Kutildb::RefreshSQL(E.CursorEventosEstab, valores, true);
  }
  E.ValoresEventosEstab = valores;
  CarregarEventos(*E.CursorEventosEstab, false);
}

}  // namespace RelacaoCalculoCompleta
