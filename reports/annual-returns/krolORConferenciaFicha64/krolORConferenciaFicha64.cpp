/*
 * Prints a yearly check in three blocks: payments to other companies, payments to self-employed
 * third parties, and social security with FGTS. ImprimirInterno reads the parameters, opens the
 * queries and the analysis provider, then walks the main dataset, offering each row to the three
 * blocks. Each block decides through ExecutaBloco whether it runs for that row, then reads its own
 * data, prints detail lines and adds up totals. The blocks share FEmpresa, FEstab, the REstab text
 * and the flag saying whether the company heading stands on the current page, so the loop must set
 * these before calling them.
 */
#include "krolORConferenciaFicha64.h"

#include <vector>

#include "db/Handles.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORConferenciaFicha64 {

namespace {

// ImprimirInterno creates and destroys the provider by this same pair of names, so both calls must
// keep using them together.
const char* const kClasseAnalise = "TkrolDPAnaliseSuperSimples";
const char* const kInstanciaAnalise = "AnaliseSuperSimples";
// The service whose amounts are the self-employed worker's gross pay.
constexpr int kServicoValorBruto = 9066;
// Zero comes out as a written amount such as 0,00, not as a blank; blocks that want an empty
// column pass a space instead.
const char* const kMascaraValor = "#,##0.00";
// Zero-based, while the month totals and the pValor parameters run from 1 to 12; index 0 belongs
// to pValor1.
const char* const kMeses[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};

std::string Valor(double v) { return rtl::FormatFloat(kMascaraValor, v); }

}  // namespace

// Must run before the queries open, since they take the year limits, the company filter and the
// detail mode from these fields.
void TkrolORConferenciaFicha64::LerParametros() {
  // An empty or non-numeric parameter falls back to the given default instead of raising.
  auto inteiro = [this](const char* nome, int padrao) { return rtl::StrToIntDef(rtl::Trim(RepParam(nome)), padrao); };
  FpGerarServCooper = inteiro("pGerarServCooper", 1);
  FpDemonAposentEsp = inteiro("pDemonAposentEsp", 1);
  FpTipoPgtoOutEmp = inteiro("pTipoPgtoOutEmp", 2);
  FpGerarServPesFis = inteiro("pGerarServPesFis", 1);
  FpTipoGerarServPesFis = inteiro("pTipoGerarServPesFis", 2);
  FpGerarDadosContPrevSocial = inteiro("pGerarDadosContPrevSocial", 1);
  FpTipoGerarDadosContPrevSocial = inteiro("pTipoGerarDadosContPrevSocial", 2);
  FpGerarDadosFGTS = inteiro("pGerarDadosFGTS", 0);
  FpTotalizacao = inteiro("pTotalizacao", 1);
  FpCodigoEmpresa = RepParam("pCodigoEmpresa");
  // Any day of the base year will do, because just its year is kept: 15/07/2024 gives the range
  // 01/01/2024 to 31/12/2024.
  FpAnoBase = rtl::StrToDate(rtl::Trim(RepParam("pAnoBase")));
  const int ano = rtl::YearOf(FpAnoBase);
  FIniAnoBase = rtl::EncodeDate(ano, 1, 1);
  FFimAnoBase = rtl::EncodeDate(ano, 12, 31);
}

// Yields one row per establishment, third party and competence. Service amounts are summed per
// payment in a subquery before the join, so a payment with several matching services isn't
// multiplied. The subquery is outer joined, so a payment without the gross-pay service still gives
// a row, and its third party is still listed.
void TkrolORConferenciaFicha64::AbrirTerceiros() {
  // The condition stands right after WHERE, so it's built without a leading AND and gets a
  // trailing one only when it isn't empty. The other query passes true instead and appends its
  // filter straight after the date condition.
  const std::string empresas = Kutilinclusao::FilterInterval("TP.CODIGOEMPRESA", FpCodigoEmpresa, 1, false, 3);
  curPagTerc = Kutildb::ExecutarSQL(
      "SELECT TP.CODIGOEMPRESA, EST.CODIGOESTAB, TP.CODIGOTERC, TP.COMPET, SUM(TPGPS.VALOR) VALORBRUTO, "
      "T.NOMETERC, EST.NOMEESTAB, EMP.NOMEEMPRESA FROM TERCEIROPGTO TP "
      "LEFT JOIN (SELECT S.CODIGOEMPRESA, S.CODIGOTERC, S.COMPET, S.SEQ, SUM(S.VALOR) VALOR "
      " FROM TERCEIROPGTOSERVICO S WHERE S.CODIGOSERVICO IN (" +
          Kutil::ValorParaSQL(rtl::Variant(kServicoValorBruto)) +
          ") GROUP BY S.CODIGOEMPRESA, S.CODIGOTERC, S.COMPET, S.SEQ) TPGPS "
          " ON TPGPS.CODIGOEMPRESA = TP.CODIGOEMPRESA AND TPGPS.CODIGOTERC = TP.CODIGOTERC "
          " AND TPGPS.COMPET = TP.COMPET AND TPGPS.SEQ = TP.SEQ "
          "JOIN ESTAB EST ON EST.CODIGOEMPRESA = TP.CODIGOEMPRESA AND EST.CODIGOESTAB = TP.CODIGOESTAB "
          "LEFT JOIN ORGANOGRAMA ORG ON ORG.CODIGOEMPRESA = TP.CODIGOEMPRESA AND ORG.CLASSIFORGAN = TP.CLASSIFORGAN "
          "JOIN TERCEIRO T ON T.CODIGOTERC = TP.CODIGOTERC "
          "JOIN EMPRESA EMP ON EMP.CODIGOEMPRESA = TP.CODIGOEMPRESA "
          "WHERE " +
          (empresas.empty() ? std::string() : empresas + " AND ") +
          "TP.COMPET BETWEEN :PINIANOBASE AND :PFIMANOBASE "
          "GROUP BY TP.CODIGOEMPRESA, EST.CODIGOESTAB, TP.CODIGOTERC, TP.COMPET, T.NOMETERC, EST.NOMEESTAB, "
          "EMP.NOMEEMPRESA "
          "ORDER BY TP.CODIGOEMPRESA, EST.CODIGOESTAB, T.NOMETERC, TP.CODIGOTERC, TP.COMPET",
      rtl::VarArrayOf({rtl::Variant(FIniAnoBase), rtl::Variant(FFimAnoBase)}), true, false, -1);
}

// Yields one row per service of each payment, without grouping; the printing block does the adding
// up.
void TkrolORConferenciaFicha64::AbrirOutrasEmpresas() {
  const std::string valores =
      "OEPS.GPSVALOR, OEPS.BASESAT15ANOS, OEPS.VALORSAT15ANOS, OEPS.BASESAT20ANOS, OEPS.VALORSAT20ANOS, "
      "OEPS.BASESAT25ANOS, OEPS.VALORSAT25ANOS, OEPS.BASEGPS ";
  // In totals mode the other company's code and name and the competence aren't selected, so
  // ImprimirOutrasEmpresas may read those fields only in detail mode. The column list ends in a
  // space because FROM is joined directly to it.
  const std::string colunas =
      FpTipoPgtoOutEmp == 1
          ? "s0_OutraEmpPgto.CODIGOEMPRESA, EMP.NOMEEMPRESA, s0_OutraEmpPgto.CODIGOESTAB, EST.NOMEESTAB, " + valores
          : "s0_OutraEmpPgto.CODIGOEMPRESA, EMP.NOMEEMPRESA, s0_OutraEmpPgto.CODIGOESTAB, "
            "s0_OutraEmpPgto.CODIGOOUTEMP, OE.NOMEOUTEMP, EST.NOMEESTAB, s0_OutraEmpPgto.COMPET, " +
                valores;
  curOutraEmpPgto = Kutildb::ExecutarSQL(
      "SELECT " + colunas +
          "FROM OUTRAEMPPGTO s0_OutraEmpPgto "
          "JOIN OUTRAEMPPGTOSERVICO OEPS ON OEPS.CODIGOEMPRESA = s0_OutraEmpPgto.CODIGOEMPRESA "
          " AND OEPS.CODIGOOUTEMP = s0_OutraEmpPgto.CODIGOOUTEMP AND OEPS.COMPET = s0_OutraEmpPgto.COMPET "
          " AND OEPS.SEQ = s0_OutraEmpPgto.SEQ "
          "JOIN ESTAB EST ON EST.CODIGOEMPRESA = s0_OutraEmpPgto.CODIGOEMPRESA "
          " AND EST.CODIGOESTAB = s0_OutraEmpPgto.CODIGOESTAB "
          "JOIN OUTRAEMPRESA OE ON OE.CODIGOOUTEMP = s0_OutraEmpPgto.CODIGOOUTEMP "
          "JOIN EMPRESA EMP ON EMP.CODIGOEMPRESA = s0_OutraEmpPgto.CODIGOEMPRESA "
          "WHERE s0_OutraEmpPgto.COMPET BETWEEN :pIniAnoBase AND :pFimAnoBase" +
          Kutilinclusao::FilterInterval("s0_OutraEmpPgto.CODIGOEMPRESA", FpCodigoEmpresa, 1, true, 3) +
          " AND s0_OutraEmpPgto.GPSORIGEM = 2 " +
          (FpTipoPgtoOutEmp == 1 ? std::string()
                                 : " ORDER BY s0_OutraEmpPgto.CODIGOEMPRESA, EMP.NOMEEMPRESA, "
                                   "s0_OutraEmpPgto.CODIGOESTAB, OE.NOMEOUTEMP"),
      rtl::VarArrayOf({rtl::Variant(FIniAnoBase), rtl::Variant(FFimAnoBase)}));
}

// Decides whether a block runs for the current main row. With rows 1214/1, 1214/2 and 1214/3, mode
// 2 runs the block three times, mode 1 just on the first row, where FUltimaEmpresa still differs.
// Any other totalling mode prints no block.
bool TkrolORConferenciaFicha64::ExecutaBloco(int chave) const {
  return chave == 1 && (FpTotalizacao == 2 || (FpTotalizacao == 1 && FEmpresa != FUltimaEmpresa));
}

// Narrows a block's dataset to the current company, or to the current establishment in mode 2, and
// stands on the first matching row. The caller must cancel the range afterwards, as the same
// dataset serves later main rows.
void TkrolORConferenciaFicha64::Restringir(Db::TkClientDataSet& ds) {
  const bool porEstab = FpTotalizacao == 2;
  const std::string indice = porEstab ? "CODIGOEMPRESA;CODIGOESTAB" : "CODIGOEMPRESA";
  // SetRange compares its values with the index fields in order, so the index must match the mode
  // before the range is set.
  if (!rtl::SameText(ds.GetIndexFieldNames(), indice)) ds.SetIndexFieldNames(indice);
  if (porEstab)
    ds.SetRange({FEmpresa, FEstab}, {FEmpresa, FEstab});
  else
    ds.SetRange({FEmpresa}, {FEmpresa});
  ds.First();
}

// Asks the engine about the remaining space and prints nothing; the caller chooses whether to
// break the page.
bool TkrolORConferenciaFicha64::CabeNaPagina(int secao, int linhas) {
  return Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{secao, linhas}});
}

// Can be called freely: the flag turns repeated calls into no-ops until a new company or a page
// break clears it.
void TkrolORConferenciaFicha64::ImprimirCabecalhoEmpEstab() {
  if (FImprimiuCabEmpEstab) return;
  if (!CabeNaPagina(21, 10)) RepEndOfPage(true);
  RepPrintSection(21);
  RepPrintSection(14);
  FImprimiuCabEmpEstab = true;
}

// Starts a new page when fewer than the needed lines remain, and repeats the company heading
// there.
void TkrolORConferenciaFicha64::VerificarQuebraPagina() {
  if (CabeNaPagina(20, 8)) return;
  RepEndOfPage(true);
  // Cleared before the call below, which would otherwise return at once and leave the new page
  // without its heading.
  FImprimiuCabEmpEstab = false;
  ImprimirCabecalhoEmpEstab();
}

// ---- payments to other companies ----

void TkrolORConferenciaFicha64::ImprimirCabecalhoOutrasEmpresas() {
  // If the heading already stands on the page, this does nothing and the next call checks the
  // space; if that breaks the page, it prints the heading again.
  ImprimirCabecalhoEmpEstab();
  VerificarQuebraPagina();
  RepParam("pTitulo", "Pagamentos de Outras Empresas");
  RepPrintSection(16);
  RepPrintSection(8);
  if (FpDemonAposentEsp == 1) RepPrintSection(10);
  RepPrintSection(20);
}

void TkrolORConferenciaFicha64::ImprimirTotalOutrasEmpresas() {
  // One line for the total, one more for the special-retirement figures and two more in detail
  // mode, where a separator comes first: 4 with both options, 1 with neither.
  const int linhas = 1 + (FpDemonAposentEsp == 1 ? 1 : 0) + (FpTipoPgtoOutEmp == 2 ? 2 : 0);
  if (!CabeNaPagina(20, linhas)) ImprimirCabecalhoOutrasEmpresas();
  if (FpTipoPgtoOutEmp == 2) RepPrintSection(20);
  // The total uses the same section 9 as the detail lines, so the texts left by the last of them
  // must be blanked.
  RepParam("ROutraEmpresa", "");
  RepParam("RCodigoOutraEmpresa", "");
  RepParam("RCompetencia", "Total");
  RepParam("RBaseGps", Valor(FTotalBaseGps));
  RepParam("RGpsValor", Valor(FTotalValorGps));
  RepPrintSection(9);
  if (FpDemonAposentEsp == 1) {
    RepParam("RBaseSat15Anos", Valor(FTotalBaseSat15));
    RepParam("RValorSat15Anos", Valor(FTotalValorSat15));
    RepParam("RBaseSat20Anos", Valor(FTotalBaseSat20));
    RepParam("RValorSat20Anos", Valor(FTotalValorSat20));
    RepParam("RBaseSat25Anos", Valor(FTotalBaseSat25));
    RepParam("RValorSat25Anos", Valor(FTotalValorSat25));
    RepPrintSection(11);
  }
  if (Rep()->CSLCanPrintSection(21)) RepPrintSection(21);
}

// Adds up each row of the range in both modes but prints a line per row only in detail mode. The
// pointer test covers the case where the query wasn't opened because the block is switched off.
void TkrolORConferenciaFicha64::ImprimirOutrasEmpresas() {
  if (!ExecutaBloco(FpGerarServCooper) || !curOutraEmpPgto) return;
  const bool detalhe = FpTipoPgtoOutEmp == 2;
  RepParam("pTituloOutraEmp", detalhe ? "Outra Empresa" : " ");
  RepParam("pTituloCompetencia", detalhe ? "Competência" : " ");
  FTotalBaseGps = FTotalValorGps = FTotalBaseSat15 = FTotalValorSat15 = 0;
  FTotalBaseSat20 = FTotalValorSat20 = FTotalBaseSat25 = FTotalValorSat25 = 0;

  auto& ds = *curOutraEmpPgto;
  Restringir(ds);
  // Cancels the range on every way out, exceptions included, so that it doesn't outlast this main
  // row.
  struct TLibera {
    Db::TkClientDataSet& ds;
    ~TLibera() { ds.CancelRange(); }
  } libera{ds};
  auto& fEstab = ds.FieldByName("CODIGOESTAB");
  bool cabecalho = false;
  bool anterior = false;
  int estabAnterior = 0;
  for (; !ds.Eof(); ds.Next()) {
    // The heading waits for the first row, so a company or establishment without payments prints
    // nothing at all.
    if (!cabecalho) {
      ImprimirCabecalhoOutrasEmpresas();
      cabecalho = true;
    }
    // Per establishment, the block's first row brings the establishment line; if there's no room
    // for it, the block heading is repeated instead.
    if (FpTotalizacao == 2 && (!anterior || fEstab.AsInteger() != estabAnterior)) {
      if (anterior) ImprimirTotalOutrasEmpresas();
      if (CabeNaPagina(21, 3))
        RepPrintSection(13);
      else
        ImprimirCabecalhoOutrasEmpresas();
    }
    const double baseGps = ds.FieldByName("BASEGPS").AsFloat(), gpsValor = ds.FieldByName("GPSVALOR").AsFloat(),
                 b15 = ds.FieldByName("BASESAT15ANOS").AsFloat(), v15 = ds.FieldByName("VALORSAT15ANOS").AsFloat(),
                 b20 = ds.FieldByName("BASESAT20ANOS").AsFloat(), v20 = ds.FieldByName("VALORSAT20ANOS").AsFloat(),
                 b25 = ds.FieldByName("BASESAT25ANOS").AsFloat(), v25 = ds.FieldByName("VALORSAT25ANOS").AsFloat();
    FTotalBaseGps += baseGps;
    FTotalValorGps += gpsValor;
    FTotalBaseSat15 += b15;
    FTotalValorSat15 += v15;
    FTotalBaseSat20 += b20;
    FTotalValorSat20 += v20;
    FTotalBaseSat25 += b25;
    FTotalValorSat25 += v25;
    RepParam("RBaseGps", Valor(baseGps));
    RepParam("RGpsValor", Valor(gpsValor));
    RepParam("RBaseSat15Anos", Valor(b15));
    RepParam("RValorSat15Anos", Valor(v15));
    RepParam("RBaseSat20Anos", Valor(b20));
    RepParam("RValorSat20Anos", Valor(v20));
    RepParam("RBaseSat25Anos", Valor(b25));
    RepParam("RValorSat25Anos", Valor(v25));
    if (detalhe) {
      RepParam("ROutraEmpresa", ds.FieldByName("NOMEOUTEMP").AsString());
      RepParam("RCodigoOutraEmpresa", ds.FieldByName("CODIGOOUTEMP").AsString());
      RepParam("RCompetencia", rtl::FormatDateTime("mm/yyyy", ds.FieldByName("COMPET").AsDateTime()));
      // The option's value counts as a line here: 3 lines must fit with the special-retirement
      // line, 2 without it, which keeps the pair of lines on one page.
      if (!CabeNaPagina(8, FpDemonAposentEsp + 2)) ImprimirCabecalhoOutrasEmpresas();
      RepPrintSection(9);
      if (FpDemonAposentEsp == 1) RepPrintSection(11);
    } else {
      RepParam("ROutraEmpresa", "");
      RepParam("RCodigoOutraEmpresa", "");
      RepParam("RCompetencia", " ");
    }
    anterior = true;
    estabAnterior = fEstab.AsInteger();
  }
  // The heading flag also tells that at least one row was read, so an empty range gets no total
  // either.
  if (cabecalho) ImprimirTotalOutrasEmpresas();
}

// ---- yearly payments to self-employed third parties ----

void TkrolORConferenciaFicha64::ImprimirCabecalhoTerceiros() {
  ImprimirCabecalhoEmpEstab();
  VerificarQuebraPagina();
  // Per company, ImprimirTerceiros prints the establishment lines itself as the rows move from one
  // establishment to the next.
  if (FpTotalizacao == 2) RepPrintSection(13);
  RepParam("pTitulo", "Pagamentos Anuais de Terceiros");
  RepPrintSection(16);
  // The column titles go out through section 15, the section of the third-party lines, and so use
  // the same parameters.
  RepParam("pNomeTerc", "Terceiro");
  RepParam("pCodigoTerc", " ");
  for (int m = 0; m < 12; ++m) RepParam("pValor" + std::to_string(m + 1), kMeses[m]);
  RepParam("pTotal", "Total");
  RepPrintSection(15);
  RepPrintSection(20);
}

// Prints one line of twelve months plus their sum, for a single third party as well as for the
// block total. Payments of 100 in March and 50 in December give ten blank months and a total of
// 150.
void TkrolORConferenciaFicha64::ImprimirLinhaTerceiro(const TValores& v) {
  RepParam("pCodigoTerc", v.Codigo);
  RepParam("pNomeTerc", v.Nome);
  double total = 0;
  // Months index the array directly; element 0 stays unused.
  for (int m = 1; m <= 12; ++m) {
    total += v.Mes[m];
    RepParam("pValor" + std::to_string(m),
             v.Mes[m] != 0 ? Krolsfuncoes_u::kFormatStr(FMask, rtl::Variant(v.Mes[m])) : std::string(" "));
  }
  RepParam("pTotal", Krolsfuncoes_u::kFormatStr(FMask, rtl::Variant(total)));
  if (!Rep()->CSLCanPrintSection(15)) ImprimirCabecalhoTerceiros();
  RepPrintSection(15);
}

void TkrolORConferenciaFicha64::ImprimirTotalTerceiros() {
  if (!CabeNaPagina(21, 3))
    ImprimirCabecalhoTerceiros();
  else if (FpTipoGerarServPesFis == 2)
    RepPrintSection(20);
  FTotalPagTerc.Codigo = "Total";
  FTotalPagTerc.Nome = "";
  double total = 0;
  for (int m = 1; m <= 12; ++m) total += FTotalPagTerc.Mes[m];
  // Payments without gross pay still list their third parties, but their sum of 0 brings no total
  // line.
  if (total > 0) {
    ImprimirLinhaTerceiro(FTotalPagTerc);
    if (Rep()->CSLCanPrintSection(21)) RepPrintSection(21);
  }
}

// Gathers consecutive rows into FValores and prints a line when the third party or the
// establishment changes. This needs the rows of one third party within an establishment to lie
// together. FTotalPagTerc gathers the same amounts for the whole block.
void TkrolORConferenciaFicha64::ImprimirTerceiros() {
  if (!ExecutaBloco(FpGerarServPesFis) || !curPagTerc) return;
  FTotalPagTerc = TValores{};
  FValores = TValores{};
  auto& ds = *curPagTerc;
  Restringir(ds);
  struct TLibera {
    TkrolORConferenciaFicha64& r;
    Db::TkClientDataSet& ds;
    // Runs on exceptions too; REstab was overwritten from the payment rows, and the next block
    // prints its establishment line from it.
    ~TLibera() {
      ds.CancelRange();
      r.RepParam("REstab", r.FREstab);
    }
  } libera{*this, ds};
  auto& fEstab = ds.FieldByName("CODIGOESTAB");
  auto& fTerc = ds.FieldByName("CODIGOTERC");
  bool cabecalho = false, anterior = false, algum = false;
  int estabAnterior = 0, tercAnterior = 0;
  for (; !ds.Eof(); ds.Next()) {
    algum = true;
    if (!cabecalho) {
      // Set before the heading, which in mode 2 prints the establishment line from this parameter.
      RepParam("REstab", fEstab.AsString() + " - " + ds.FieldByName("NOMEESTAB").AsString());
      ImprimirCabecalhoTerceiros();
      cabecalho = true;
    }
    // True on the first row as well, so the first establishment also gets its line in company
    // mode.
    const bool outroEstab = !anterior || fEstab.AsInteger() != estabAnterior;
    // The previous third party's line closes before the next establishment's
    // heading, so that it stands under the establishment that paid it.
    if (FpTipoGerarServPesFis == 2 && anterior && (fTerc.AsInteger() != tercAnterior || outroEstab)) {
      // A third party paid by establishments 1 and 2, with 150 and 20, gets two lines because a
      // change of establishment also closes the line.
      ImprimirLinhaTerceiro(FValores);
      FValores = TValores{};
    }
    if (FpTotalizacao == 1 && outroEstab) {
      RepParam("REstab", fEstab.AsString() + " - " + ds.FieldByName("NOMEESTAB").AsString());
      RepPrintSection(13);
    }
    const int m = rtl::MonthOf(ds.FieldByName("COMPET").AsDateTime());
    const double valor = ds.FieldByName("VALORBRUTO").AsFloat();
    FValores.Mes[m] += valor;
    FTotalPagTerc.Mes[m] += valor;
    // Name and code are taken after the possible print above, so a closing line still carries its
    // own third party's name.
    FValores.Nome = ds.FieldByName("NOMETERC").AsString();
    FValores.Codigo = fTerc.AsString();
    anterior = true;
    estabAnterior = fEstab.AsInteger();
    tercAnterior = fTerc.AsInteger();
  }
  // No later row follows the last third party to close its line, so it's printed here.
  if (FpTipoGerarServPesFis == 2 && algum) ImprimirLinhaTerceiro(FValores);
  if (cabecalho) ImprimirTotalTerceiros();
}

// ---- social security and FGTS per competence ----

void TkrolORConferenciaFicha64::ImprimirCabecalhoPrevidencia(bool novamente) {
  // With novamente true the heading continues a block already begun, and in company mode it ends
  // with the establishment line so the following lines keep their context.
  ImprimirCabecalhoEmpEstab();
  if (FpTotalizacao == 2) RepPrintSection(13);
  if (!CabeNaPagina(21, 6)) RepEndOfPage(true);
  RepParam("pTitulo", "Informações Previdência/FGTS");
  RepPrintSection(16);
  RepParam("pTituloComp", FpTipoGerarDadosContPrevSocial == 1 ? " " : "Competência");
  RepParam("pTitulofgts", FpGerarDadosFGTS == 1 ? "FGTS" : "");
  RepPrintSection(17);
  RepPrintSection(20);
  if (FpTotalizacao == 1 && novamente) RepPrintSection(13);
}

void TkrolORConferenciaFicha64::ImprimirTotalPrevidencia() {
  if (!CabeNaPagina(21, 2))
    ImprimirCabecalhoPrevidencia(true);
  else if (FpTipoGerarDadosContPrevSocial == 2)
    RepPrintSection(20);
  RepParam("R1", "Total");
  RepParam("R2", Valor(FTSalContrib));
  RepParam("R3", Valor(FTValorINSS));
  // The FGTS column can be blank while R5 still includes the FGTS amount.
  RepParam("R4", FpGerarDadosFGTS == 1 ? Valor(FTValorFGTS) : std::string(" "));
  RepParam("R5", Valor(FTValorTotal));
  RepPrintSection(19);
  if (Rep()->CSLCanPrintSection(21)) RepPrintSection(21);
}

// Runs the provider once per call, for the whole company or for one establishment, then prints and
// totals the rows it returns.
void TkrolORConferenciaFicha64::ImprimirPrevidencia() {
  if (!ExecutaBloco(FpGerarDadosContPrevSocial)) return;
  auto& p = ADM->GetParams();
  // The provider works from these parameters, so they must all be set before Executar; its answer
  // comes back in pRefer as the text of a dataset handle.
  p.SetValues("CompetInicial", rtl::DateToStr(FIniAnoBase));
  p.SetValues("CompetFinal", rtl::DateToStr(FFimAnoBase));
  p.SetValues("CodigoGrupoProc", "");
  p.SetValues("Ordenacao", "0");
  p.SetValues("CodigoEmpresa", std::to_string(FEmpresa));
  p.SetValues("CodigoEstab", FpTotalizacao == 2 ? std::to_string(FEstab) : std::string());
  ADM->Executar();
  // The dataset is borrowed: it's reached through the handle, and cleanup here resets the pointer
  // without destroying it.
  cdsRelatorio = &krw::db::DataSetDoHandle(rtl::StrToInt(rtl::Trim(p.GetValues("pRefer"))));
  FTSalContrib = FTValorINSS = FTValorFGTS = FTValorTotal = 0;

  auto& ds = *cdsRelatorio;
  auto& fEmpresa = ds.FieldByName("CodigoEmpresa");
  auto& fEstab = ds.FieldByName("CodigoEstab");
  auto& fCompet = ds.FieldByName("Compet");
  auto& fSal = ds.FieldByName("SalContrib");
  auto& fEmpresaValor = ds.FieldByName("ValorEmpresa");
  auto& fFGTS = ds.FieldByName("ValorFGTS");
  auto& fMulta = ds.FieldByName("ValorFGTSMultaRescisao");
  const bool detalhe = FpTipoGerarDadosContPrevSocial == 2;
  bool cabecalho = false, impresso = false;
  int estabImpresso = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    if (detalhe && FpTotalizacao == 1) {
      // Looked up in the clone so that the main dataset, which the outer loop is walking, keeps
      // its position. An establishment not found there leaves the line blank.
      RepParam("REstab", cdsClone->FindKey({fEmpresa.AsVariant(), fEstab.AsVariant()})
                             ? cdsClone->FieldByName("CODIGOESTAB").AsString() + " - " +
                                   cdsClone->FieldByName("NOMEESTAB").AsString()
                             : std::string(" "));
    }
    // FGTS and the termination fine count as one amount, both in the column and in the totals.
    const double fgts = fFGTS.AsFloat() + fMulta.AsFloat();
    RepParam("R1", rtl::FormatDateTime("mm/yyyy", fCompet.AsDateTime()));
    RepParam("R2", Valor(fSal.AsFloat()));
    RepParam("R3", Valor(fEmpresaValor.AsFloat()));
    RepParam("R4", FpGerarDadosFGTS == 1 ? Valor(fgts) : std::string(" "));
    // FGTS is included even when its column is switched off: a base of 1000 with FGTS of 80 and no
    // employer charge gives 1.080,00 either way.
    FTotalGeral = fSal.AsFloat() + fgts + fEmpresaValor.AsFloat();
    RepParam("R5", Valor(FTotalGeral));
    FTSalContrib += fSal.AsFloat();
    FTValorINSS += fEmpresaValor.AsFloat();
    FTValorFGTS += fgts;
    FTValorTotal += FTotalGeral;
    // A row whose total is 0 neither opens the block nor prints a line, so an establishment with
    // nothing but such rows shows no heading.
    if (!cabecalho && FTotalGeral > 0) {
      ImprimirCabecalhoPrevidencia(false);
      cabecalho = true;
    }
    if (detalhe && FTotalGeral > 0 && cabecalho) {
      if (!CabeNaPagina(18, 1)) {
        // Without this the repeated heading would skip the company lines. It's called with true,
        // so it also brings the establishment line that the other branch prints.
        FImprimiuCabEmpEstab = false;
        ImprimirCabecalhoPrevidencia(true);
      } else if (FpTotalizacao == 1 && (!impresso || fEstab.AsInteger() != estabImpresso)) {
        RepPrintSection(13);
      }
      RepPrintSection(18);
      // Remembers the establishment of the last printed line, not of the last row read, so skipped
      // rows never cause an establishment line.
      impresso = true;
      estabImpresso = fEstab.AsInteger();
    }
  }
  if (cabecalho) ImprimirTotalPrevidencia();
  // The detail rows may have left another establishment's text here; later printing expects the
  // main row's.
  RepParam("REstab", FREstab);
}

// Drives the whole report. An empty main dataset returns before anything is opened, so nothing
// needs releasing in that case.
void TkrolORConferenciaFicha64::ImprimirInterno() {
  auto& principal = *DataSetPrincipal();
  if (principal.IsEmpty()) return;
  FImprimiuCabEmpEstab = false;
  // Used by the third-party lines alone; the other blocks format through Valor.
  FMask = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
  LerParametros();
  RepParam("RTituloTipo", FpTotalizacao == 1 ? "Total por Empresa" : "Total por Filial");

  // Declared before the first query opens, so a failure halfway through the setup still releases
  // whatever was created.
  struct TLibera {
    TkrolORConferenciaFicha64& r;
    ~TLibera() {
      Kutildb::DestruirSQL(r.cdsClone);
      r.cdsRelatorio = nullptr;
      Kutilform::DestruirDM(kClasseAnalise, kInstanciaAnalise);
      r.ADM = nullptr;
      Kutildb::DestruirSQL(r.curOutraEmpPgto);
      Kutildb::DestruirSQL(r.curPagTerc);
    }
  } libera{*this};

  AbrirTerceiros();
  ADM = Kutilform::CriarDMComo<Kutilform::TkDMPowerParam>(kClasseAnalise, kInstanciaAnalise);
  if (ADM == nullptr) throw rtl::Exception(std::string("O módulo ") + kClasseAnalise + " não é um provedor de parâmetros.");
  // When the block is off the pointer stays null, which ImprimirOutrasEmpresas checks before using
  // it.
  if (FpGerarServCooper == 1) AbrirOutrasEmpresas();

  // A second cursor over the establishments, used by ImprimirPrevidencia to find names by key.
  cdsClone = Kutildb::CloneCDS(principal);
  // FindKey passes company and establishment in this order, so the index must keep it.
  cdsClone->SetIndexFieldNames("CODIGOEMPRESA;CODIGOESTAB");

  FTotalGeral = 0;
  // Differs from the first row's company, so that row counts as the start of a new one.
  FUltimaEmpresa = -1;
  auto& fEmpresa = principal.FieldByName("CODIGOEMPRESA");
  auto& fEstab = principal.FieldByName("CODIGOESTAB");
  auto& fNomeEstab = principal.FieldByName("NOMEESTAB");
  const int total = principal.RecordCount();
  int linha = 0;
  for (principal.First(); !principal.Eof(); principal.Next()) {
    // Company changes are noticed by comparing with the previous row, so the rows of one company
    // must be adjacent or its blocks would print again in company mode.
    FEmpresa = fEmpresa.AsInteger();
    FEstab = fEstab.AsInteger();
    FREstab = fEstab.AsString() + " - " + fNomeEstab.AsString();
    RepParam("REstab", FREstab);
    if (FEmpresa != FUltimaEmpresa) FImprimiuCabEmpEstab = false;
    ImprimirOutrasEmpresas();
    ImprimirTerceiros();
    ImprimirPrevidencia();
    // Must come after the three blocks: ExecutaBloco compares the two fields, and an earlier
    // update would keep every block from running in company mode.
    FUltimaEmpresa = FEmpresa;
    Rep()->CSLShowProgress(++linha, total);
  }
}

}  // namespace krolORConferenciaFicha64
