/*
 * Sets, for each company and establishment of the main dataset, the amounts withheld on its
 * service receipts against the compensations recorded in DEBITOGPS, and prints the balance. The
 * main dataset only decides which establishments appear and in what order; the printed lines come
 * from two cursors opened once for the whole run. At each new establishment both cursors are
 * positioned by key and read while the key holds. Values reach the page through named parameters
 * that are set just before the section using them is printed.
 */
#include "krolORCompenMObra.h"

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

namespace {

const char* const kMasc = "TR(14,2);AR;ED;FSM,JD;MP(999.999.999.99Z,ZZ)";

// Gives only the caption; the numeric type itself goes into both selects. Every code without a
// case of its own gets the default text.
std::string TextoTipo(int tipo) {
  switch (tipo) {
    case 1: return "Folha Normal";
    case 3: return "Pagamentos com Retenção Outras Empresa";
    case 4: return "Recebimento com Retenção";
    case 10: return "Folha Complementar - Diferença de Salário";
    default: return "13º Salário";
  }
}

// Returns null for a code outside 1 to 5, so the caller must test the pointer before using it as
// text.
const char* TextoOrigem(int origem) {
  switch (origem) {
    case 1: return "Nenhuma";
    case 2: return "Coop. Trabalho";
    case 3: return "Tomador Serviço";
    case 4: return "Produtor Rural";
    case 5: return "Entidade Desportiva";
    default: return nullptr;
  }
}

std::string Linha(double v) { return rtl::FormatFloat("#,##0.00", v); }

// The other company's code, two blanks and its name; the name is looked up
// only when the code changes from the line before.
struct TNomeOutEmp {
  bool lido = false;
  // Kept apart from the code because a null field is stored as code 0: without this flag, null and
  // a real 0 would look the same and share a name.
  bool nulo = true;
  int codigo = 0;
  std::string nome;
  std::string Texto(const Db::TField& campo) {
    const bool atualNulo = campo.IsNull();
    const int atual = atualNulo ? 0 : campo.AsInteger();
    // "lido" forces the first call through, whatever the field holds. After that a run of lines
    // with the same code costs one look-up.
    if (!lido || atualNulo != nulo || atual != codigo) {
      nome.clear();
      if (!atualNulo) {
        const auto v = Kutildb::kDMSQLDataSet().PegarValorCampo("OutraEmpresa", "NomeOutEmp",
                                                                " CodigoOutEmp = :pCodigoOutEmp", rtl::Variant(atual));
        nome = v.IsNull() || v.IsEmpty() ? std::string() : v.AsString();
      }
      nulo = atualNulo;
      codigo = atual;
      lido = true;
    }
    // Code 12 named "Alfa" gives "12  Alfa"; a null code gives just the two blanks, and a code
    // with no name found keeps its number.
    return (atualNulo ? std::string() : std::to_string(atual)) + "  " + nome;
  }
};

}  // namespace

void TkrolORCompenMObra::ImprimirInterno() {
  const std::string textoCompet = rtl::Trim(GetParams().GetValues("pCompet"));
  // An empty period leaves the date condition out of both selects, so all periods are listed; the
  // zero date is then only a placeholder that reaches no statement.
  const rtl::TDateTime compet = textoCompet.empty() ? rtl::TDateTime(0) : rtl::StrToDate(textoCompet);
  const int tipo = rtl::StrToIntDef(GetParams().GetValues("pTipoGPS"), 1);
  GetParams().SetValues("pTipo", TextoTipo(tipo));
  const std::string filtroCompet =
      textoCompet.empty() ? std::string() : Kutil::ValorParaSQL(rtl::Variant(compet), Db::ftDate);

  // "> 0" also drops null amounts, since a comparison with null is not true. The order by company
  // and establishment is needed by the reading loop below, which stops at the first other key.
  std::string sqlComp =
      " select INSS.CODIGOEMPRESA ,INSS.CODIGOESTAB ,INSS.CLASSIFORGAN ,Est.NOMEESTAB ,INSS.VALORCOMPENSACAOMOBRA "
      ",INSS.CODIGOOUTEMP ,INSS.CHAVEDEBITOGPS from DEBITOGPS INSS join ESTAB Est on INSS.CODIGOEMPRESA = "
      "Est.CODIGOEMPRESA and INSS.CODIGOESTAB = Est.CODIGOESTAB where 0=0 and INSS.VALORCOMPENSACAOMOBRA > 0 ";
  sqlComp += " and INSS.TIPOGPS = " + std::to_string(tipo) + " ";
  if (!textoCompet.empty()) sqlComp += " and INSS.DATALCTOCTR = " + filtroCompet + " ";
  sqlComp += "order by 1,2 ";

  // One line per receipt, summing its services. The "> 0" test applies to each service before the
  // sum: with services of 1000 (110 withheld) and 500 (nothing withheld), the line shows 1000 and
  // 110, not 1500.
  std::string sqlRcto =
      " select Rcb.CODIGOEMPRESA ,Rcb.CODIGOESTAB ,Rcb.CLASSIFORGAN ,Est.NOMEESTAB "
      ",Cast(Sum(Rs.VALORRCTO) AS Numeric(16,2)) AS VALORRCTO ,Cast(Sum(Rs.RETENCGPS) AS Numeric(16,2)) AS RETENCGPS "
      ",Rcb.DATARCTO ,Rcb.NOTAFISCAL ,Rcb.GPSORIGEM ,Rcb.SEQ ,Rcb.CODIGOOUTEMP "
      "from RECEBIMENTO Rcb join RECEBIMENTOSERVICO Rs on Rs.CODIGOEMPRESA = Rcb.CODIGOEMPRESA and Rs.CODIGOESTAB = "
      "Rcb.CODIGOESTAB and Rs.COMPET = Rcb.COMPET and Rs.SEQ = Rcb.SEQ join ESTAB Est on Est.CODIGOEMPRESA = "
      "Rcb.CODIGOEMPRESA and Est.CODIGOESTAB = Rcb.CODIGOESTAB where 0 = 0 and Rs.RETENCGPS > 0 ";
  sqlRcto += " and Rcb.CompensarGPS = " + std::to_string(tipo) + " ";
  if (!textoCompet.empty()) sqlRcto += " and Rcb.COMPET = " + filtroCompet + " ";
  sqlRcto +=
      "group by Rcb.CODIGOEMPRESA, Rcb.CODIGOESTAB, Rcb.CLASSIFORGAN, Est.NOMEESTAB, Rcb.DATARCTO, Rcb.NOTAFISCAL, "
      "Rcb.GPSORIGEM, Rcb.SEQ, Rcb.CODIGOOUTEMP order by 1,2 ";

  Kutildb::TDataSetPtr curRcto;
  Kutildb::TDataSetPtr curComp;
  // Releases both cursors on every exit, including the early returns below and an exception while
  // the second one is opened. It is declared after the two pointers because it refers to them, and
  // is therefore destroyed before them.
  struct TFim {
    Kutildb::TDataSetPtr& a;
    Kutildb::TDataSetPtr& b;
    ~TFim() {
      Kutildb::DestruirSQL(a);
      Kutildb::DestruirSQL(b);
    }
  } fim{curRcto, curComp};
  curRcto = Kutildb::ExecutarSQL(sqlRcto, nullptr, true, false, -1, "", nullptr, true);
  curComp = Kutildb::ExecutarSQL(sqlComp, nullptr, true, false, -1, "", nullptr, true);

  auto* ds = DataSetPrincipal();
  if (ds == nullptr) return;
  const int total = ds->RecordCount();
  ds->First();
  if (ds->Eof()) return;
  const std::string quebra = RepParam("pQuebraPagina");
  int empresa = 0, estab = 0, lidos = 0;
  // Makes the first row open a block whatever its codes are, and keeps a page break from coming
  // before anything is printed.
  bool primeiro = true;
  TNomeOutEmp nomes;
  while (!ds->Eof()) {
    const int e = ds->FieldByName("CodigoEmpresa").AsInteger();
    const int es = ds->FieldByName("CodigoEstab").AsInteger();
    // The main dataset may hold many rows per establishment, and only the first of a run prints
    // the block. Its rows must therefore keep an establishment together: one that came back later
    // would be printed again in full.
    if (primeiro || e != empresa || es != estab) {
      // Declared inside the block, so each establishment starts from zero. One that is absent from
      // a cursor counts as 0 on that side of the balance.
      double retido = 0, compensado = 0;
      bool linhas = false;
      const std::vector<rtl::Variant> chave{e, es};
      auto& r = *curRcto;
      if (r.FindKey(chave)) {
        // A company change with page choice "1" starts the new block on a new page.
        if (quebra == "1" && !primeiro && e != empresa) Rep()->RepEndOfPage(true);
        GetParams().SetValues("R0", "Notas Emitidas/Recebimentos");
        Rep()->RepPrintSection(13);
        Rep()->RepPrintSection(12);
        Rep()->RepPrintSection(8);
        // Reads on from the position found by FindKey until the key changes or the cursor ends,
        // which covers the whole establishment only because the rows are sorted by these two
        // columns.
        for (; !r.Eof() && r.FieldByName("CodigoEmpresa").AsInteger() == e &&
               r.FieldByName("CodigoEstab").AsInteger() == es;
             r.Next()) {
          GetParams().SetValues("pNomeOutEmp", nomes.Texto(r.FieldByName("CodigoOutEmp")));
          GetParams().SetValues("pClassifOgan", r.FieldByName("ClassifOrgan").AsString());
          GetParams().SetValues("pSeq", r.FieldByName("Seq").AsString());
          GetParams().SetValues("pValorRcto", Linha(r.FieldByName("ValorRcto").AsFloat()));
          GetParams().SetValues("pRetencGPS", Linha(r.FieldByName("RetencGPS").AsFloat()));
          GetParams().SetValues("pData", r.FieldByName("DataRcto").IsNull()
                                             ? std::string()
                                             : rtl::DateToStr(r.FieldByName("DataRcto").AsDateTime()));
          GetParams().SetValues("pNotaFiscal", r.FieldByName("NotaFiscal").AsString());
          if (const char* origem = TextoOrigem(r.FieldByName("GPSOrigem").AsInteger())) {
            GetParams().SetValues("pGPSOrigem", origem);
          }
          retido += r.FieldByName("RetencGPS").AsFloat();
          linhas = true;
          Rep()->RepPrintSection(9);
        }
        // Section 15 serves the receipts total, the compensations total and the balance, so
        // pTotalComp must be set anew before each print.
        GetParams().SetValues("pTotalComp", "Total de Recebimentos " + Krolsfuncoes_u::kFormatStr(kMasc, retido));
        Rep()->RepPrintSection(15);
      }
      auto& c = *curComp;
      if (c.FindKey(chave)) {
        // "linhas" is already true when receipts were printed, and their branch has then made the
        // page break; testing it here avoids a second break between the two lists of one
        // establishment.
        if (!linhas && quebra == "1" && !primeiro && e != empresa) Rep()->RepEndOfPage(true);
        GetParams().SetValues("R0", "Compensações");
        Rep()->RepPrintSection(13);
        Rep()->RepPrintSection(12);
        Rep()->RepPrintSection(10);
        for (; !c.Eof() && c.FieldByName("CodigoEmpresa").AsInteger() == e &&
               c.FieldByName("CodigoEstab").AsInteger() == es;
             c.Next()) {
          GetParams().SetValues("pNomeOutEmp", nomes.Texto(c.FieldByName("CodigoOutEmp")));
          // The compensation list reuses the receipt list's parameter: here pSeq carries the
          // debit's key, where the receipts put their sequence number.
          GetParams().SetValues("pSeq", c.FieldByName("ChaveDebitoGPS").AsString());
          GetParams().SetValues("pClassifOgan", c.FieldByName("ClassifOrgan").AsString());
          GetParams().SetValues("pCompMObra", Linha(c.FieldByName("ValorCompensacaoMObra").AsFloat()));
          compensado += c.FieldByName("ValorCompensacaoMObra").AsFloat();
          linhas = true;
          Rep()->RepPrintSection(11);
        }
        GetParams().SetValues("pTotalComp",
                              "Total de Compensações " + Krolsfuncoes_u::kFormatStr(kMasc, compensado));
        Rep()->RepPrintSection(15);
      }
      // Printed when either list had lines. With 300 withheld and 120 compensated the balance is
      // 180; with compensations alone it is negative.
      if (linhas) {
        GetParams().SetValues("pTotalComp",
                              "Saldo a Restituir " + Krolsfuncoes_u::kFormatStr(kMasc, retido - compensado));
        Rep()->RepPrintSection(15);
        // Choice "2" ends the page after an establishment that printed something; one without
        // lines leaves no empty page.
        if (quebra == "2") Rep()->RepEndOfPage(true);
      }
      empresa = e;
      estab = es;
      primeiro = false;
    }
    ds->Next();
    // Progress counts rows of the main dataset, matching its RecordCount, and not the lines
    // printed from the two cursors.
    ++lidos;
    RepShowProgress(lidos, total);
  }
}
