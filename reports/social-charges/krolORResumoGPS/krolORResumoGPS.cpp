/*
 * Lists debits in sorted order with subtotals per group. Executar first edits the main dataset in
 * place, dropping and appending debits, then copies the sort keys into a matrix and sorts that
 * instead of the dataset. The print loop walks the matrix and moves the dataset cursor to each
 * row's debit, so amounts and group keys are read from the current record. The step text is shared
 * with ImprimirInterno, which puts it before a failure's message.
 */
#include "krolORResumoGPS.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "QuebraEncargos.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/ListarFalha.h"
#include "rtl/Kutilvariants.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

namespace {

constexpr const char* kFormatoValor = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";

// The debits an accumulating debit gathered, with the main query's select
// list column for column: appended rows are copied by position.
constexpr const char* kSQLDebitosAcumulados =
    "select s0_DebitoGPS.CODIGOEMPRESA, s0_DebitoGPS.CODIGOESTAB, s0_DebitoGPS.DATALCTOCTR, "
    "s0_DebitoGPS.DATALCTOCTR AS DataLctoCtr_1, s0_DebitoGPS.TIPOGPS, s0_DebitoGPS.CLASSIFORGAN, "
    "s0_DebitoGPS.CODIGOOUTEMP, s0_DebitoGPS.TERCEIROS, s0_DebitoGPS.VALORCOMPENSACAOMOBRA, "
    "s0_DebitoGPS.VALORCOMPENSACAO, s0_DebitoGPS.FORMADEBITO, s0_Estab.NOMEESTAB, s0_DebitoGPS.DATAVENCIMENTO, "
    "s0_DebitoGPS.CODIGOIMPOSTO, s0_DebitoGPS.VARIACAOIMPOSTO, s0_DebitoGPS.VALORSEGURADO, "
    "s0_DebitoGPS.VALOREMPRESA, s0_DebitoGPS.VALORTERCEIRO, s0_DebitoGPS.VALORDEDUCAO, "
    "s0_DebitoGPS.CHAVEDEBITOGPS, s0_Organograma.DESCRORGAN, s0_Empresa.NOMEEMPRESA "
    "from DEBITOGPS s0_DebitoGPS "
    "left outer join ORGANOGRAMA s0_Organograma on s0_Organograma.CODIGOEMPRESA = s0_DebitoGPS.CODIGOEMPRESA "
    "and s0_Organograma.CODIGOESTAB = s0_DebitoGPS.CODIGOESTAB "
    "and s0_Organograma.CLASSIFORGAN = s0_DebitoGPS.CLASSIFORGAN "
    "inner join ESTAB s0_Estab on s0_Estab.CODIGOEMPRESA = s0_DebitoGPS.CODIGOEMPRESA "
    "and s0_Estab.CODIGOESTAB = s0_DebitoGPS.CODIGOESTAB "
    "inner join EMPRESA s0_Empresa on s0_Empresa.CODIGOEMPRESA = s0_DebitoGPS.CODIGOEMPRESA "
    "WHERE s0_DebitoGPS.ChaveAcum = :pChave";

// Slots of the row values and of a level's sums (1 to 8, in the order of
// "R1".."R8").
enum { kSegurado = 1, kEmpresa, kTerceiro, kDeducao, kLiquido, kCompMObra, kCompensacao, kACompensar };

// Three blanks per level below the company: level 3 gives none, level 5 gives six. A level under 3
// would turn into a huge unsigned length, so callers start at 3.
std::string Recuo(int nivel) { return std::string(static_cast<size_t>(3 * (nivel - 3)), ' '); }
std::string Valor(double v) { return Krolsfuncoes_u::kFormatStr(kFormatoValor, Variant(v)); }

}  // namespace

// The step variable is declared outside the try so that the handler can still read how far
// Executar got.
void TkrolORResumoGPS::ImprimirInterno() {
  std::string etapa;
  try {
    Executar(etapa);
  } catch (const std::exception&) {
    Krwbasedll::ListarFalha(*Rep(), etapa + ": ");
  }
}

void TkrolORResumoGPS::Executar(std::string& etapa) {
  auto& ds = *DataSetPrincipal();
  ds.First();
  if (ds.Eof()) return;

  auto parametro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(GetParams().GetValues(nome)), padrao);
  };
  // Group levels start at 3: "pQuebra" 1 gives n = 3 (company), 2 gives 4 (establishment), 3 gives
  // 5 (org chart). With 0, n is 2 and no level loop runs, so neither headers nor totals print.
  int n = parametro("pQuebra", 1) + 2;
  const int nivelOrg = parametro("pNivelOrg", 0);
  // Deepest level whose break starts a new page. It is capped before the org chart levels are
  // added below, so with "pQuebra" and "pQuebraPagina" both 3, p stays 5 and deeper units do not
  // change the page.
  const int p = std::min(parametro("pQuebraPagina", 1) + 2, n);
  const bool listarForaLimite = parametro("pListarForaLimite", 0) == 1;
  // Each further org chart level is a group level of its own: "pQuebra" 3 with "pNivelOrg" 2 gives
  // n = 6, levels 5 and 6 being the chart's first and second.
  if (n >= 5 && nivelOrg >= 1) n += nivelOrg - 1;
  auto campo = [&ds](const char* nome) { return ds.FieldByName(nome).Index(); };
  const int ixEmpresa = campo("CodigoEmpresa"), ixEstab = campo("CodigoEstab"), ixClassif = campo("ClassifOrgan");
  const int ixData = campo("DataLctoCtr"), ixTipo = campo("TipoGPS"), ixChave = campo("ChaveDebitoGPS");
  const int ixForma = campo("FormaDebito");
  // Entry k - 1 is the column for slot k. The 0 only holds the place of the net, which is
  // calculated and never read through this table.
  const std::array<int, 7> ixValores{campo("ValorSegurado"), campo("ValorEmpresa"), campo("ValorTerceiro"),
                                     campo("ValorDeducao"), 0, campo("ValorCompensacaoMObra"),
                                     campo("ValorCompensacao")};
  etapa = "1";

  // Debits below the collection limit stay only on request; then the
  // accumulating debits' keys are gathered.
  std::vector<int> chavesAcumuladas;
  // The loop has no step of its own: Delete already leaves the cursor on the following record, and
  // a Next after it would skip one.
  for (ds.First(); !ds.Eof();) {
    const int forma = ds.Fields(ixForma).AsInteger();
    if (forma == 1 && !listarForaLimite) {
      ds.Delete();
      continue;
    }
    if (forma == 2 && listarForaLimite) chavesAcumuladas.push_back(ds.Fields(ixChave).AsInteger());
    ds.Next();
  }
  Kutildb::TDataSetPtr cursorAcumulados;
  if (!chavesAcumuladas.empty()) {
    // FindKey searches the fields of the active index. It also finds rows appended here, so a
    // debit already present is not added twice.
    ds.SetIndexFieldNames("ChaveDebitoGPS");
    for (const int chave : chavesAcumuladas) {
      if (!cursorAcumulados)
        cursorAcumulados =
            Kutildb::ExecutarSQL(kSQLDebitosAcumulados, Variant(chave), true, true, -1, {}, nullptr, true);
      else
        Kutildb::RefreshSQL(cursorAcumulados, Variant(chave), true);
      auto& acumulados = *cursorAcumulados;
      for (acumulados.First(); !acumulados.Eof(); acumulados.Next()) {
        if (ds.FindKey({Variant(acumulados.FieldByName("ChaveDebitoGPS").AsInteger())})) continue;
        ds.Append();
        for (int k = 0; k < acumulados.FieldCount() && k < ds.FieldCount(); ++k)
          ds.Fields(k).SetValue(acumulados.Fields(k).AsVariant());
        ds.Post();
      }
    }
  }

  ds.First();
  const int r = ds.RecordCount();
  if (r == 0) return;
  // Column order is sort order. Date, type and key stay the last three, so localizarDebito can
  // address them from c whether or not the org chart column is there (c is 5 or 4). The
  // establishment is included even when grouping by company alone, because the lookup needs it.
  std::vector<int> colunas{ixEmpresa, ixEstab};
  if (n > 4) colunas.push_back(ixClassif);
  colunas.insert(colunas.end(), {ixData, ixTipo, ixChave});
  const int c = static_cast<int>(colunas.size()) - 1;
  Variant matriz = Ferias::MatrizDoDataSet(ds, colunas, ixClassif, nivelOrg);

  etapa = "2";
  Kutilvariants::QSort(matriz, c, 1, r, Kutilvariants::QSFuncCEAllCols);
  int i = 1;
  etapa = "2.1";
  auto localizarDebito = [&] {
    return ds.Locate("CodigoEmpresa;CodigoEstab;DataLctoCtr;TipoGPS;ChaveDebitoGPS",
                     rtl::VarArrayOf({matriz(i, 0), matriz(i, 1), matriz(i, c - 2), matriz(i, c - 1), matriz(i, c)}));
  };
  bool andando = localizarDebito();
  etapa = "2.2";

  Ferias::TQuebraOrganograma quebras;
  const auto titulos = Encargos::PrepararQuebras(quebras, &ds, n, nivelOrg);
  etapa = "3";
  std::map<int, std::array<double, 9>> somas;
  auto imprimir = [this](int secao) {
    for (int vez = 0; vez < 3; ++vez)
      if (RepPrintSection(secao)) return;
  };
  // "corte" is how many leading characters of the total's caption to drop: 9 turns "Total da
  // Filial: " into "Filial: ", 8 keeps one blank in front. The min keeps substr from throwing on a
  // shorter caption.
  auto cabecalho = [&](int l, size_t corte) {
    const auto& [chave, descricao] = quebras.ChavesQuebra[l];
    const std::string& titulo = titulos.at(l);
    RepParam("pCabecalho", Recuo(l) + titulo.substr(std::min(corte, titulo.size())) + chave + " - " + descricao);
    imprimir(8);
  };
  for (int l = 3; l <= n; ++l) {
    somas[l] = {};
    quebras.AbrirNivel(l);
    if (l > 3) cabecalho(l, 9);
  }

  while (andando) {
    // Cleared for each debit, since it is set again only when the balance is negative; otherwise
    // the previous debit's amount would print.
    RepParam("pACompensado", "");
    std::array<double, 9> valores{};
    for (int k = kSegurado; k <= kCompensacao; ++k)
      if (k != kLiquido) valores[static_cast<size_t>(k)] = ds.Fields(ixValores[static_cast<size_t>(k - 1)]).AsFloat();
    // The net to collect includes the third parties; the balance does not.
    valores[kLiquido] = valores[kSegurado] + valores[kEmpresa] + valores[kTerceiro] - valores[kDeducao];
    RepParam("pLiquido", Valor(valores[kLiquido]));
    // With insured 100, company 200, third parties 40, deductions 50 and compensations 300, the
    // net is 290 but the balance is -50, so 50 is left to compensate.
    const double saldo = valores[kSegurado] + valores[kEmpresa] - valores[kDeducao] - valores[kCompMObra] -
                         valores[kCompensacao];
    if (saldo < 0) {
      valores[kACompensar] = -saldo;
      RepParam("pACompensado", Valor(-saldo));
    }
    imprimir(9);
    // An accumulating debit is listed beside the debits it gathered, which
    // carry the amounts.
    if (!(listarForaLimite && ds.Fields(ixForma).AsInteger() == 2))
      for (int l = 3; l <= n; ++l)
        for (size_t k = 1; k < valores.size(); ++k) somas[l][k] += valores[k];

    // The cursor moves on before the breaks are tested: HouveQuebra needs the next debit as
    // current record, while ChavesQuebra still holds the group being closed. The i <= r test comes
    // first because the matrix has no row after r.
    ++i;
    andando = i <= r && localizarDebito();
    etapa = "4";
    // A cancel leaves the groups open: no totals after it.
    if (Rep()->CSLShowProgress(i, r)) return;

    int m = n + 1;
    // Closes from the innermost level outwards and stops at the first one without a break; after
    // the last debit every level closes. AbrirNivel must follow the total, which still prints the
    // old key. m ends as the outermost level closed, or n + 1 if none was.
    for (int l = n; l >= 3; --l) {
      if (andando && !quebras.HouveQuebra(l)) break;
      const auto& [chave, descricao] = quebras.ChavesQuebra[l];
      RepParam("pDescrQuebra", Recuo(l) + titulos.at(l) + chave + " - " + descricao);
      auto& s = somas[l];
      for (size_t k = 1; k < s.size(); ++k) RepParam("R" + std::to_string(k), Valor(s[k]));
      s = {};
      imprimir(10);
      if (andando) quebras.AbrirNivel(l);
      m = l;
    }
    etapa = "5";
    // Reopens the closed levels from the outside in. With n = 5 and p = 4, a new establishment (m
    // = 4) ends the page and prints headers 4 and 5, while a new unit (m = 5) prints only its own.
    // A new company also restarts the page numbers.
    if (andando && m <= n) {
      if (m <= p) Rep()->SetCSLIsPageEnd(true);
      for (int l = m; l <= n; ++l) {
        if (l == 3) Rep()->SetPageNo(0);
        cabecalho(l, 8);
      }
    }
  }
}
