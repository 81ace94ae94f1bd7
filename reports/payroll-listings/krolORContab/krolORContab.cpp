/*
 * Prints the accounting entries generated for each row of the main dataset, grouped on up to six
 * levels with debit and credit totals. The entries' keys are first recoded so that a plain text
 * sort puts them in group order. The list is then walked twice: the highlighted entries print
 * first, outside the groups, and the others follow with headers and totals. FCodigosTemp holds the
 * codes of the entry being looked at and FCodigosDef those of the open groups; a break is a
 * difference between the two. The name lookups share one parameter set, FParams, so the order in
 * which it is filled matters.
 */
#include "krolORContab.h"

#include <algorithm>

#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORContab {

using Rolocontabilizacao::TLctCtb;

namespace {

// Key of an entry that continues another one; it is kept through the recoding and prints no line.
constexpr const char* kContinua = "Continua";
// A letter's position is its level: A is 1, G is 7. RecodificarChaves writes these letters and
// CarregarCodigos reads them back, so the two must change together.
constexpr const char* kLetras = "ABCDEFG";
constexpr const char* kQuebraDupla = "\r\n\r\n";

// Used for level 3 in FSQL and by the first block, which share the cursor FCurNivel[3]. Nome
// ignores the statement once a cursor is open, so both places need the same text.
constexpr const char* kSQLLocalCtb =
    "select DescrLocalCtb Nome  from LocalCtb where CodigoEmpresa = :pCodigoEmpresa   and CodigoLocalCtb = "
    ":pCodigoLocalCtb order by 1";

bool Maiuscula(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

// Returns the characters between the tag and the next capital letter, with prefixo in front:
// "E1F25" with tag "F" and prefix "E" gives "E25". A tag right after another capital is refused,
// being part of a longer tag, as the L in "FL". A missing tag or an empty value gives an empty
// string without the prefix.
std::string PegarValorTag(const std::string& chave, const std::string& tag, const std::string& prefixo) {
  const auto p = chave.find(tag);
  if (p == std::string::npos || (p > 0 && Maiuscula(chave[p - 1]))) return "";
  size_t fim = p + tag.size();
  while (fim < chave.size() && !Maiuscula(chave[fim])) ++fim;
  const std::string valor = chave.substr(p + tag.size(), fim - p - tag.size());
  return valor.empty() ? "" : prefixo + valor;
}

// Rewrites the generator's tags as the letters A to G in level order, so that sorting by text
// sorts by level: "E1F25C7" becomes "D1E25G7". Codes are compared as text too, which puts D10
// before D2; the grouping needs equal codes side by side, not numeric order.
void RecodificarChaves(std::vector<TLctCtb>& lista) {
  for (auto& l : lista) {
    if (rtl::Trim(l.Chave) == kContinua) {
      l.Chave = kContinua;
      continue;
    }
    const std::string& k = l.Chave;
    // k refers to l.Chave itself. The whole right side is built before the assignment, so each tag
    // is still read from the old key.
    l.Chave = PegarValorTag(k, "FL", "A") + PegarValorTag(k, "O", "B") + PegarValorTag(k, "L", "C") +
              PegarValorTag(k, "E", "D") + PegarValorTag(k, "F", "E") + PegarValorTag(k, "T", "F") +
              PegarValorTag(k, "C", "G");
  }
  // Stable, so entries with equal keys stay in the order the generator gave them.
  std::stable_sort(lista.begin(), lista.end(),
                   [](const TLctCtb& a, const TLctCtb& b) { return rtl::CompareText(a.Chave, b.Chave) < 0; });
}

// Both ends of the range count. The two passes over the list use this same test with opposite
// sense, so no entry is printed by both.
bool LancamentoDestacado(const TLctCtb& l) { return l.Codigo >= 1524 && l.Codigo <= 1528; }

bool TkrolORContab::TemLancamentoDestacado(const TLista& lista) {
  return std::any_of(lista.begin(), lista.end(), LancamentoDestacado);
}

TkrolORContab::~TkrolORContab() { Liberar(); }

// Runs at the end of each ImprimirInterno and again in the destructor. The parameters are cleared
// because a new run creates them again, and the flag makes that run read its period afresh.
void TkrolORContab::Liberar() noexcept {
  Kutildb::DestruirSQL(FCurTabCtbFunc);
  Kutildb::DestruirSQL(FCurTabCtbTerc);
  Kutildb::DestruirSQL(FCurTabCtbOutraEmp);
  Kutildb::DestruirSQL(FCurConta);
  Kutildb::DestruirSQL(FCurTabelaCtb);
  Kutildb::DestruirSQL(FCurTransf);
  for (auto& cursor : FCurNivel) Kutildb::DestruirSQL(cursor);
  FParams.Clear();
  FParamsTransf.Clear();
  FParamsTransfProntos = false;
}

void TkrolORContab::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  Krwutilapp::AvisosArredondamento(AParent);
}

// Runs on a change of any parameter and sets both fields from their check boxes. A missing check
// box counts as off and leaves its field disabled.
void TkrolORContab::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) {
  auto& params = GetParams();
  const auto ligado = [&params](const char* nome) {
    const auto* item = params.ParamUnCheck(nome);
    return item != nullptr && item->GetAsBoolean();
  };
  params.EdEnabledField("pOutraEmpresaPgto", ligado("pListarOutrasEmp"));
  params.EdEnabledField("pCodigoTerceiroPgto", ligado("pListarTerceiros"));
}

// Leaving the period fills the issue date with the period's last payroll day.
void TkrolORContab::DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  if (AParam == nullptr || !rtl::SameText(AParam->NomeParam(), "pCodigoPerCalculo")) return;
  auto& params = GetParams();
  auto* empresa = params.EdFindFieldControl("pEmpresaAtiva");
  auto* periodo = params.EdFindFieldControl("pCodigoPerCalculo");
  if (empresa == nullptr || periodo == nullptr) return;
  const rtl::Variant data = Kutildb::kDMSQLDataSet().PegarValorCampo(
      "PERIODOCALCULO", "DATAFINALFOLHA", "CODIGOEMPRESA = :pCodigoEmpresa AND CODIGOPERCALCULO = :pCodigoPerCalculo",
      Kutildb::TValoresNomeados{{"pCodigoEmpresa", empresa->GetAsInteger()},
                                {"pCodigoPerCalculo", periodo->GetAsInteger()}});
  // Without a period row or a final date, the issue date already in the field is kept.
  if (data.IsClear() || data.IsNull()) return;
  if (auto* emissao = params.EdFindFieldControl("pDataEmissao")) emissao->SetAsDate(data.AsDate());
}

// Splits a recoded key into FCodigosTemp, with -1 for a level the key lacks: "D1E25G7" gives 1 at
// level 4, 25 at level 5, 7 in slot 7 and -1 elsewhere.
void TkrolORContab::CarregarCodigos(const std::string& chave, bool temProxima) {
  // With no next entry all six levels become absent, which makes TratarQuebras close what is open.
  // Slot 7 is not a group level and keeps its value.
  if (!temProxima) {
    for (int i = 1; i <= 6; ++i) FCodigosTemp[i] = -1;
    return;
  }
  for (int i = 1; i <= 7; ++i) {
    FCodigosTemp[i] = rtl::StrToIntDef(PegarValorTag(chave, std::string(1, kLetras[i - 1]), ""), -1);
  }
  // A code of 0 also means no group. Slot 7, the accounting table, is left as read.
  for (int i = 1; i <= 6; ++i) {
    if (FCodigosTemp[i] == 0) FCodigosTemp[i] = -1;
  }
}

// Adds the value to each level present in the entry's key, so a level's total does not depend on
// the levels inside it being summed up. Row 1 of FTotais holds debits, row 2 credits.
void TkrolORContab::SomarTotais(int linha, double valor) {
  for (int i = 1; i <= 6; ++i) {
    if (FCodigosTemp[i] != -1) FTotais[linha][i] += valor;
  }
}

// Opens the cursor on first use and afterwards only refreshes it with the current FParams. The
// caller must set the parameters first and keep one cursor per statement. No row gives an empty
// name.
std::string TkrolORContab::Nome(Kutildb::TDataSetPtr& cursor, const std::string& sql) {
  if (cursor == nullptr) {
    cursor = Kutildb::ExecutarSQL(sql, FParams, true, true, -1, "", nullptr, true);
  } else {
    Kutildb::RefreshSQL(cursor, FParams, true);
  }
  return cursor->IsEmpty() ? std::string() : cursor->FieldByName("Nome").AsString();
}

// The chart of accounts: the accounting company's, except for an employee,
// self-employed worker or other company of the open group that has no
// accounting table of its own, who post to the company's own chart.
std::string TkrolORContab::DescricaoConta(std::int64_t conta, int empresaContabil) {
  FParams.ParamByName("pConta").SetAsInteger(conta);
  FParams.ParamByName("pCodigoEmpresa").SetAsInteger(empresaContabil);
  // Looks for the open group's own accounting table under the company of the row. If there is one,
  // pCodigoEmpresa goes back to the accounting company; if not, it stays on the row's company, and
  // the chart lookup below uses whichever is left there.
  const auto proprio = [&](Kutildb::TDataSetPtr& cursor, const char* sql, const char* nome, int codigo) {
    FParams.ParamByName("pCodigoEmpresa").SetAsInteger(FCodigoEmpresa);
    FParams.ParamByName(nome).SetAsInteger(codigo);
    if (cursor == nullptr) {
      cursor = Kutildb::ExecutarSQL(sql, FParams, true, true, -1, "", nullptr, true);
    } else {
      Kutildb::RefreshSQL(cursor, FParams, true);
    }
    if (!cursor->IsEmpty()) FParams.ParamByName("pCodigoEmpresa").SetAsInteger(empresaContabil);
  };
  // FVerificar holds the codes of the open employee, self-employed worker and other company, 0
  // when none is open. The first one set decides, in that order.
  if (FVerificar[0] >= 1) {
    proprio(FCurTabCtbFunc,
            "select CodigoEmpresa  from TabCtbFunc where CodigoEmpresa = :pCodigoEmpresa   and CodigoFuncContr = "
            ":pCodigoFuncContr order by 1",
            "pCodigoFuncContr", FVerificar[0]);
  } else if (FVerificar[1] >= 1) {
    proprio(FCurTabCtbTerc,
            "select CodigoEmpresa  from TabCtbTerc where CodigoEmpresa = :pCodigoEmpresa   and CodigoTerc = "
            ":pCodigoTerc order by 1",
            "pCodigoTerc", FVerificar[1]);
  } else if (FVerificar[2] >= 1) {
    proprio(FCurTabCtbOutraEmp,
            "select CodigoEmpresa  from TabCtbOutraEmp where CodigoEmpresa = :pCodigoEmpresa   and CodigoOutEmp = "
            ":pCodigoOutEmp order by 1",
            "pCodigoOutEmp", FVerificar[2]);
  }
  const std::string nome = Nome(FCurConta,
                                "select DescrConta Nome  from PlanoEspec where CodigoEmpresa = :pCodigoEmpresa   and "
                                "ContaCtb = :pConta order by 1");
  return std::to_string(conta) + " " + nome;
}

// Prints a level's header from the new code (FCodigosTemp) or its total from the open one
// (FCodigosDef). On closing, FCodigosDef is left as it is: TratarQuebras still needs it to decide
// what to open next.
bool TkrolORContab::ImprimirNivel(int nivel, bool abrindo) {
  const int codigo = abrindo ? FCodigosTemp[nivel] : FCodigosDef[nivel];
  // Copying from the 10th character drops "Total da " or "Total do ", so "Total da Empresa: "
  // becomes the header "Empresa: ".
  std::string texto = (abrindo ? rtl::Copy(FDescricao[nivel], 10) : FDescricao[nivel]) + std::to_string(codigo) + " ";
  if (nivel >= 2 && nivel <= 6) {
    // Indexed by level; level 1 has no lookup and prints its code alone. Level 4 writes
    // pCodigoEmpresa, which the queries of levels 3 and 5 read as well.
    static const char* const kParametro[] = {"", "", "pCodigoOutEmp", "pCodigoLocalCtb", "pCodigoEmpresa",
                                             "pCodigoFuncContr", "pCodigoTerc"};
    FParams.ParamByName(kParametro[nivel]).SetAsInteger(codigo);
    texto += Nome(FCurNivel[nivel], FSQL[nivel]);
  }
  if (abrindo) {
    if (nivel == 5) FVerificar[0] = codigo;
    if (nivel == 6) FVerificar[1] = codigo;
    if (nivel == 2) FVerificar[2] = codigo;
    FCodigosDef[nivel] = FCodigosTemp[nivel];
  }
  // Levels 1 to 3 start at the margin; level 4 is indented 3 blanks, level 5 6 and level 6 9.
  RepParam("R0", std::string(nivel > 3 ? static_cast<size_t>((nivel - 3) * 3) : 0, ' ') + texto);
  RepPrintSection(11);
  if (!abrindo) {
    if (nivel == 5) FVerificar[0] = 0;
    if (nivel == 6) FVerificar[1] = 0;
    if (nivel == 2) FVerificar[2] = 0;
    RepParam("pTDebito", rtl::FormatFloat(FMasc, FTotais[1][nivel]));
    RepParam("pTCredito", rtl::FormatFloat(FMasc, FTotais[2][nivel]));
    RepParam("pDiferenca", rtl::FormatFloat(FMasc, FTotais[2][nivel] - FTotais[1][nivel]));
    // Only the outermost level feeds the grand total. The same entry is also in the totals of its
    // inner levels, and adding those would count it again.
    if (nivel == 1) {
      FTotalDebito += FTotais[1][nivel];
      FTotalCredito += FTotais[2][nivel];
    }
    FTotais[1][nivel] = FTotais[2][nivel] = 0;
    RepPrintSection(10);
  }
  return true;
}

// Mode 1 opens the groups of the first entry. Mode 2 compares the next entry with the open groups,
// closes from the inside out and then opens from the outside in.
void TkrolORContab::TratarQuebras(int modo) {
  bool imprimiu = false;
  if (modo == 1) {
    for (int i = 1; i <= 6; ++i) {
      // The call stands to the left of the operator so that it runs even when imprimiu is already
      // true.
      if (FCodigosTemp[i] != -1 && FCodigosTemp[i] != FCodigosDef[i]) imprimiu = ImprimirNivel(i, true) || imprimiu;
    }
    if (imprimiu) RepPrintSection(8);
    return;
  }
  for (int i = 6; i >= 1; --i) {
    if (FCodigosDef[i] != -1 && FCodigosDef[i] != FCodigosTemp[i]) imprimiu = ImprimirNivel(i, false) || imprimiu;
  }
  // The first block relies on this return: no group is open then, so none closes and none is
  // opened while the highlighted entries print.
  if (!imprimiu) return;
  RepPrintSection(8);
  for (int i = 1; i <= 6; ++i) {
    if (FCodigosTemp[i] == -1) {
      FCodigosDef[i] = -1;
    } else if (FCodigosTemp[i] != FCodigosDef[i]) {
      ImprimirNivel(i, true);
    }
  }
}

void TkrolORContab::SomarLancamento(int linha, double valor, bool destacado) {
  if (!destacado) {
    SomarTotais(linha, valor);
  } else if (linha == 1) {
    FTotalDebito += valor;
  } else {
    FTotalCredito += valor;
  }
}

// Decision: the provision entries printed first belong to no group (no group
// is open while they print), so they add to the grand total only; added to
// the group levels they would land in the totals of the first group that
// closes, another employee's.
void TkrolORContab::ImprimirLancamento(const TLctCtb& l, int empresaContabil, bool destacado) {
  // A continuation entry prints nothing and adds to no total.
  if (rtl::Trim(l.Chave) == kContinua) return;
  const auto d = l.ContaDebito;
  const auto c = l.ContaCredito;
  // An entry with both accounts counts once as debit and once as credit, so it leaves the
  // difference unchanged.
  if (d >= 1 && c >= 1) {
    SomarLancamento(1, l.Valor, destacado);
    SomarLancamento(2, l.Valor, destacado);
    RepParam("pDebito", DescricaoConta(d, empresaContabil));
    RepParam("pCredito", DescricaoConta(c, empresaContabil));
  } else if (d >= 1) {
    SomarLancamento(1, l.Valor, destacado);
    RepParam("pDebito", DescricaoConta(d, empresaContabil));
    RepParam("pCredito", "");
  } else {
    SomarLancamento(2, l.Valor, destacado);
    RepParam("pDebito", "");
    RepParam("pCredito", DescricaoConta(c, empresaContabil));
  }
  // Slot 7 is the table code of this entry, so CarregarCodigos must have read its key before this
  // method is called.
  FParams.ParamByName("pCodigoTabCtb").SetAsInteger(FCodigosTemp[7]);
  FParams.ParamByName("pCodigoGrupoTabelaContabil").SetAsInteger(FCodigoGrupoTabelaContabil);
  const std::string tabela =
      Nome(FCurTabelaCtb,
           "select DescrTabCtb Nome  from TabelaContabil where CodigoGrupoTabelaContabil = "
           ":pCodigoGrupoTabelaContabil  and CodigoTabCtb = :pCodigoTabCtb order by 1");
  RepParam("pValor", rtl::FormatFloat(FMasc, l.Valor));
  RepParam("pHistorico", std::to_string(l.Historico));
  RepParam("pCompl", rtl::Copy(l.Complemento, 1, 7));
  RepParam("pTabCon", std::to_string(FCodigosTemp[7]));
  RepParam("pDescrTabCon", rtl::Copy(tabela, 1, 25));
  RepPrintSection(9);
}

// After an entry: stand on the next one (none after the last) and close or
// open the groups it changes.
void TkrolORContab::AposLancamento(TLista& lista, size_t i) {
  const bool temProxima = i + 1 < lista.size();
  // After the last entry the index stays on it, which keeps the access below in range; its key is
  // then ignored.
  const size_t proxima = temProxima ? i + 1 : i;
  // DescricaoConta may have left the accounting company in this parameter, while the group names
  // are looked up under the row's own company.
  FParams.ParamByName("pCodigoEmpresa").SetAsInteger(FCodigoEmpresa);
  CarregarCodigos(lista[proxima].Chave, temProxima);
  TratarQuebras(2);
}

void TkrolORContab::ImprimirPrimeiroBloco(TLista& lista, int empresaContabil) {
  if (lista.empty()) return;
  const bool destacados = TemLancamentoDestacado(lista);
  if (destacados) {
    CarregarCodigos(lista[0].Chave, true);
    // -1 is "no place" in the key, not a code: the captions print bare.
    const int local = FCodigosTemp[3];
    RepParam("R0", local == -1 ? std::string("Filial Contábil:") : "Filial Contábil: " + std::to_string(local));
    RepPrintSection(11);
    if (local == -1) {
      RepParam("R0", "Local Contábil:");
    } else {
      FParams.ParamByName("pCodigoLocalCtb").SetAsInteger(local);
      const std::string nome = Nome(FCurNivel[3], kSQLLocalCtb);
      RepParam("R0", "Local Contábil: " + std::to_string(local) + " " + nome);
    }
    RepPrintSection(11);
    RepParam("R0", kQuebraDupla);
    RepPrintSection(11);
  }
  for (size_t i = 0; i < lista.size(); ++i) {
    // The key is loaded before printing because the entry's line shows the table code held in slot
    // 7.
    CarregarCodigos(lista[i].Chave, true);
    if (LancamentoDestacado(lista[i])) ImprimirLancamento(lista[i], empresaContabil, true);
    AposLancamento(lista, i);
  }
  if (destacados) {
    RepParam("R0", kQuebraDupla);
    RepPrintSection(11);
  }
}

void TkrolORContab::ImprimirTransferidos() {
  // The dates depend on the report's parameters alone, so they are worked out once per run; only
  // the company changes from row to row.
  if (!FParamsTransfProntos) {
    FParamsTransf.CreateParam(rtl::ftInteger, "pCodigoEmpresa");
    FParamsTransf.CreateParam(rtl::ftDate, "pDataIni");
    FParamsTransf.CreateParam(rtl::ftDate, "pDataFin");
    const rtl::Variant compet = Kutildb::kDMSQLDataSet().PegarValorCampo(
        "PERIODOCALCULO", "COMPET", "CODIGOEMPRESA = :pCodigoEmpresa AND CODIGOPERCALCULO = :pCodigoPerCalculo",
        Kutildb::TValoresNomeados{{"pCodigoEmpresa", GetParams().Param("pEmpresaAtiva").GetAsInteger()},
                                  {"pCodigoPerCalculo", GetParams().Param("pCodigoPerCalculo").GetAsInteger()}});
    const bool temCompet = !compet.IsClear() && !compet.IsNull();
    // A period whose COMPET is in March 2024 gives 1 to 31 March. Without a COMPET both limits
    // become day zero instead of being left open.
    FParamsTransf.ParamByName("pDataIni").SetAsDate(temCompet ? rtl::StartOfTheMonth(compet.AsDate()) : rtl::TDateTime(0));
    FParamsTransf.ParamByName("pDataFin").SetAsDate(temCompet ? rtl::EndOfTheMonth(compet.AsDate()) : rtl::TDateTime(0));
    FParamsTransfProntos = true;
  }
  FParamsTransf.ParamByName("pCodigoEmpresa").SetAsInteger(FCodigoEmpresa);
  constexpr const char* kSQL =
      "select t.CodigoFuncContr,f.NomeFunc from TransfFuncSaida t join FuncContrato f on "
      "t.CodigoEmpresa=f.CodigoEmpresa and t.CodigoFuncContr=f.CodigoFuncContr where t.CodigoEmpresa = "
      ":pCodigoEmpresa  and t.DataTransf between :pDataIni and :pDataFin order by 2";
  if (FCurTransf == nullptr) {
    FCurTransf = Kutildb::ExecutarSQL(kSQL, FParamsTransf, true, true, -1, "", nullptr, true);
  } else {
    Kutildb::RefreshSQL(FCurTransf, FParamsTransf, true);
  }
  // No transfers in the month: neither the notice nor its closing blank line prints.
  if (FCurTransf->IsEmpty()) return;
  RepParam("R0",
           "Funcionários transferidos de filial/empresa, deve-se transferir os valores das provisões entre filiais "
           "manualmente na Contabilidade");
  RepPrintSection(11);
  for (FCurTransf->First(); !FCurTransf->Eof(); FCurTransf->Next()) {
    RepParam("R0", "   " + FCurTransf->FieldByName("CodigoFuncContr").AsString() + " - " +
                       FCurTransf->FieldByName("NomeFunc").AsString());
    RepPrintSection(11);
  }
  RepParam("R0", "");
  RepPrintSection(11);
}

void TkrolORContab::ImprimirInterno() {
  FMasc = "##,###,###,##0.00";
  FSQL[2] = "select NomeOutEmp Nome  from OutraEmpresa where CodigoOutEmp = :pCodigoOutEmp order by 1";
  FSQL[3] = kSQLLocalCtb;
  FSQL[4] = "select NomeEmpresa Nome  from Empresa where CodigoEmpresa = :pCodigoEmpresa order by 1";
  FSQL[5] =
      "select FP.NomeFunc Nome  from FuncPessoa FP join FuncContrato FC on FC.CodigoFuncPessoa = "
      "FP.CodigoFuncPessoa where FC.CodigoEmpresa = :pCodigoEmpresa   and FC.CodigoFuncContr = :pCodigoFuncContr "
      "order by 1";
  FSQL[6] = "select NomeTerc Nome  from Terceiro where CodigoTerc = :pCodigoTerc order by 1";
  // Each caption must begin with nine characters to drop, because ImprimirNivel cuts the header
  // text from the 10th on.
  FDescricao = {"",
                "Total da Filial Contábil: ",
                "Total da Outra Empresa: ",
                "Total do Local Contábil: ",
                "Total da Empresa: ",
                "Total do Funcionário: ",
                "Total do Terceiro: "};
  FCodigosDef.fill(-1);
  FCodigosTemp.fill(-1);
  FVerificar = {0, 0, 0};
  FTotalDebito = FTotalCredito = 0;
  for (auto& linha : FTotais)
    for (auto& v : linha) v = 0;
  // Frees the cursors and parameters on every way out, including the early returns below and an
  // exception.
  struct Fim {
    TkrolORContab* r;
    ~Fim() { r->Liberar(); }
  } fim{this};
  for (const char* nome : {"pCodigoOutEmp", "pCodigoLocalCtb", "pCodigoEmpresa", "pCodigoFuncContr", "pCodigoTerc",
                           "pCodigoTabCtb"}) {
    FParams.CreateParam(rtl::ftInteger, nome);
  }
  FParams.CreateParam(rtl::ftLargeint, "pConta");
  FParams.CreateParam(rtl::ftInteger, "pCodigoGrupoTabelaContabil");

  auto* ds = DataSetPrincipal();
  if (ds == nullptr) return;
  auto& params = GetParams();
  const auto texto = [&params](const char* nome) { return rtl::Trim(params.GetValues(nome)); };
  std::unique_ptr<Rolocontabilizacao::TrolOContabilizacao> gerador;
  const int total = ds->RecordCount();
  int feitos = 0;
  ds->First();
  while (!ds->Eof()) {
    // A row without an accounting company of its own posts to the row's company.
    const int empresaContabil = ds->FieldByName("CodigoEmpCtb").IsNull()
                                    ? ds->FieldByName("CodigoEmpresa").AsInteger()
                                    : ds->FieldByName("CodigoEmpCtb").AsInteger();
    FCodigoEmpresa = ds->FieldByName("CodigoEmpresa").AsInteger();
    FCodigoGrupoTabelaContabil = ds->FieldByName("CodigoGrupoTabelaContabil").AsInteger();
    FParams.ParamByName("pCodigoEmpresa").SetAsInteger(FCodigoEmpresa);
    // The generator is built on the first row and reused, since its filters come from the report's
    // parameters and not from the row.
    if (gerador == nullptr) {
      gerador = std::make_unique<Rolocontabilizacao::TrolOContabilizacao>();
      gerador->OutrasEmpresas = texto("pOutraEmpresa");
      gerador->LocaisContabeis = texto("pLocalContab");
      gerador->CentrosCusto = texto("pCentroCusto");
      gerador->ListarOutrasEmpresas = params.Param("pListarOutrasEmp").GetAsBoolean();
      gerador->OutraEmpresaPgto = texto("pOutraEmpresaPgto");
      gerador->ListarTerceiros = params.Param("pListarTerceiros").GetAsBoolean();
      gerador->TerceiroPgto = texto("pCodigoTerceiroPgto");
      gerador->LocalContabPgto = texto("pLocalContabPgto");
      gerador->CentroCustoPgto = texto("pCentroCustoPgto");
    }
    const std::string empresaTexto = rtl::Trim(ds->FieldByName("CodigoEmpresa").AsString());
    auto lista = gerador->Executar(
        empresaTexto, texto("pEstabs"), texto("pFuncs"), 0, FCodigoEmpresa,
        ds->FieldByName("CodigoPerCalculo").AsInteger(), ds->FieldByName("CodigoTipoCalc").AsInteger(),
        rtl::StrToDateTime(params.GetValues("pDataEmissao")), texto("pDocumento"), 3, 0, "", 0, nullptr, true, true,
        0, Rolocontabilizacao::TkOrigemContabilizacao::ocFolha, true, false);
    if (lista != nullptr) {
      auto& l = lista->Lista();
      RecodificarChaves(l);
      ImprimirPrimeiroBloco(l, empresaContabil);
      if (!l.empty()) {
        // The first block leaves the six levels at -1, so the first key is read again before its
        // groups are opened.
        CarregarCodigos(l[0].Chave, true);
        TratarQuebras(1);
      }
      for (size_t i = 0; i < l.size(); ++i) {
        // Highlighted entries are not printed a second time, but the step after them still runs so
        // that the groups follow the whole list.
        if (!LancamentoDestacado(l[i])) ImprimirLancamento(l[i], empresaContabil, false);
        AposLancamento(l, i);
      }
      if (!l.empty()) {
        ImprimirTransferidos();
        RepParam("pTDebito", rtl::FormatFloat(FMasc, FTotalDebito));
        RepParam("pTCredito", rtl::FormatFloat(FMasc, FTotalCredito));
        RepParam("pDiferenca", rtl::FormatFloat(FMasc, FTotalCredito - FTotalDebito));
        RepParam("R0", "Total Geral");
        RepPrintSection(11);
        RepPrintSection(10);
      }
      lista->Clear();
      ++feitos;
      // A true result ends the report at once; the guard above still releases the cursors.
      if (Rep()->CSLShowProgress(feitos, total)) return;
    }
    ds->Next();
    // The page ends only when the next row belongs to another company, so further rows of the same
    // company continue on it and the last row forces no break.
    if (!ds->Eof() && rtl::Trim(ds->FieldByName("CodigoEmpresa").AsString()) != empresaTexto) {
      Rep()->SetCSLIsPageEnd(true);
    }
  }
}

}  // namespace krolORContab
