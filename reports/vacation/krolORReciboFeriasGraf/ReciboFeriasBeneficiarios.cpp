// Alimony beneficiaries and health-plan charges under their event line.
#include "TextosBeneficiarios.h"
#include "db/Kutilinclusao.h"
#include "krolORReciboFerias.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

namespace {
// The expense kind of a health-plan structure.
int TipoDespesa(const std::string& estrut) {
  // The two-part prefix is shared, so the last part decides: 01, 04, 07 and 10 give 1, the codes
  // after those give 2 and 3, and 13 and 14 stand alone. "97.09.05" gives 2. The result doubles as
  // a test (0 is no health-plan event) and as the TIPODESPESA value of the range key.
  if (Kutil::InStrArray(estrut, {"97.09.01", "97.09.04", "97.09.07", "97.09.10"})) return 1;
  if (Kutil::InStrArray(estrut, {"97.09.02", "97.09.05", "97.09.08", "97.09.11"})) return 2;
  if (Kutil::InStrArray(estrut, {"97.09.03", "97.09.06", "97.09.09", "97.09.12"})) return 3;
  if (estrut == "97.09.13") return 4;
  if (estrut == "97.09.14") return 5;
  return 0;
}
}  // namespace

bool TkrolORReciboFerias::EventoEhPensaoJudicial(const std::string& codigoEstrut) const {
  return FControlePensaoJudicial == 1 &&
         Kutil::InStrArray(codigoEstrut, {"97.02.01", "97.02.02", "97.02.03", "97.02.04", "97.02.05", "97.02.10"});
}

bool TkrolORReciboFerias::EventoEhPlanoSaude(const std::string& codigoEstrut) const {
  // Control values 0 and 1 print nothing. 2 prints one line per operator, 3 per value of
  // TipoBeneficiario and 4 per beneficiary under an operator heading.
  return FControlePlanoSaude > 1 && TipoDespesa(codigoEstrut) != 0;
}

std::string TkrolORReciboFerias::PegarTextoOperadora() const {
  // Reads the cursor's current row, so the cursor must be open and standing on a row of the wanted
  // operator.
  return FcurPlanoSaude->FieldByName("NomeOutEmp").AsString();
}

void TkrolORReciboFerias::LimparLinha() {
  // ImprimirLinhaPlanoSaude blanks R0 to R2 and, on an earnings line, never writes R3. Clearing
  // all four here keeps an earlier deduction amount off that line.
  for (const char* v : {"R0", "R1", "R2", "R3"}) RepParam(v, "");
}

// ---------------------------------------------------------------- alimony

void TkrolORReciboFerias::ImprimirPensaoJudicial() {
  const std::string estrut = Col(ixCodigoEstrut).AsString();
  if (!EventoEhPensaoJudicial(estrut)) return;
  AbrirCursorPensaoJudicial();
  auto& cur = *FcurPensaoJudicial;
  // The cursor is kept for later events, so the destructor lifts the range on every way out, also
  // when printing throws.
  struct Cancelar {
    Db::TkClientDataSet& ds;
    ~Cancelar() { ds.CancelRange(); }
  } cancelar{cur};
  const Variant emp = Col(ixCodigoEmpresa).AsInteger(), contr = Col(ixCodigoFuncContr).AsInteger(), est = estrut;
  // Both ends of the range are the same key, which leaves the rows of this company, contract and
  // structure code.
  cur.SetRange({emp, contr, est}, {emp, contr, est});
  for (cur.First(); !cur.Eof(); cur.Next()) {
    auto& params = GetParams();
    params.SetValues("R0", Rescisao::PegarTextoBeneficiarioPensao(cur));
    // Payment type 1 shows the percentage, so a PERCVALOR of 30 prints "30%"; other types print
    // the fixed-value text.
    params.SetValues("R1", cur.FieldByName("TIPOPGTO").AsInteger() == 1
                               ? cur.FieldByName("PERCVALOR").AsString() + "%"
                               : std::string("Vlr fixo"));
    // Earnings amounts go to R2 and deductions to R3. The opposite column is blanked because it
    // may still hold the amount of an earlier line.
    RepParam(FProventos ? "R3" : "R2", "");
    RepParam(FProventos ? "R2" : "R3", rtl::FormatFloat("#,##0.00", cur.FieldByName("Valor").AsFloat()));
    ContarLinhas(1);
    RepPrintSection(13);
  }
}

void TkrolORReciboFerias::AbrirCursorPensaoJudicial() {
  const Variant inicio = rtl::DateOf(Col(ixDataInicialFerias).AsDateTime());
  const Variant fim = rtl::DateOf(Col(ixDataFinalFerias).AsDateTime());
  // The values are bound by position: start, end, 0, start, end. Their order has to follow the
  // parameters of SqlCursorPensaoJudicial.
  const Variant valores = rtl::VarArrayOf({inicio, fim, Variant(0), inicio, fim});
  // Later calls re-run the same statement with new dates. The filter text is built on the first
  // call and is not rebuilt afterwards.
  if (FcurPensaoJudicial) {
    Kutildb::RefreshSQL(FcurPensaoJudicial, valores, true);
    return;
  }
  std::string filtroEmpresa;
  const std::string filtro = FiltroEmpresaContrato(filtroEmpresa);
  const std::string sql = rtl::Format(Kutildb::PegarSQL(Rescisao::SqlCursorPensaoJudicial()), {filtro});
  FcurPensaoJudicial = Kutildb::ExecutarSQL(sql, valores, true, false, -1, {}, nullptr, true);
}

// ---------------------------------------------------------------- health plan

void TkrolORReciboFerias::ImprimirPlanoSaude() {
  const std::string estrut = Col(ixCodigoEstrut).AsString();
  if (!EventoEhPlanoSaude(estrut) || !(FProventos || FDescontos)) return;
  LimparLinha();
  AbrirCursorPlanoSaude();
  // The break takes the addresses of the cursor's fields, so the cursor has to be open first. This
  // call also sets the index that SetRange below depends on.
  CriarQuebraPlanoSaude();
  auto& cur = *FcurPlanoSaude;
  // The break holds field pointers and callbacks bound to this cursor, so it lives for one event;
  // the cursor itself stays open for the next one.
  struct Liberar {
    Db::TkClientDataSet& cur;
    std::unique_ptr<Kquebra::TkQuebra>& quebra;
    ~Liberar() {
      cur.CancelRange();
      quebra.reset();
    }
  } liberar{cur, FQuebraPlanoSaude};
  const Variant inicio = rtl::DateOf(Col(ixDataInicialFerias).AsDateTime());
  const Variant fim = rtl::DateOf(Col(ixDataFinalFerias).AsDateTime());
  // The key follows the first five index fields set in CriarQuebraPlanoSaude. Changing the order
  // in one place requires the same change in the other.
  const std::vector<Variant> chave{Col(ixCodigoEmpresa).AsInteger(), Col(ixCodigoFuncContr).AsInteger(),
                                   TipoDespesa(estrut), inicio, fim};
  cur.SetRange(chave, chave);
  for (cur.First(); !cur.Eof(); cur.Next()) {
    // On the earnings side a row without a company benefit is left out, except in mode 2, where it
    // still enters the operator's total.
    if (FProventos && cur.FieldByName("VALORBENFEMP").AsFloat() == 0 && FControlePlanoSaude != 2) continue;
    // Nothing is printed here directly: the lines come from the header and total callbacks that
    // the break calls.
    FQuebraPlanoSaude->IniciarBloco();
    FQuebraPlanoSaude->FinalizarBloco();
  }
}

void TkrolORReciboFerias::AbrirCursorPlanoSaude() {
  const Variant valores = rtl::VarArrayOf(
      {Variant(rtl::DateOf(Col(ixDataInicialFerias).AsDateTime())), Variant(rtl::DateOf(Col(ixDataFinalFerias).AsDateTime()))});
  if (FcurPlanoSaude) {
    Kutildb::RefreshSQL(FcurPlanoSaude, valores, true);
    return;
  }
  std::string filtroEmpresa;
  const std::string filtro = FiltroEmpresaContrato(filtroEmpresa);
  const std::string sql = rtl::Format(Kutildb::PegarSQL(Rescisao::SqlCursorPlanoSaude()), {filtro});
  FcurPlanoSaude = Kutildb::ExecutarSQL(sql, valores, true, false, -1, {}, nullptr, true);
}

void TkrolORReciboFerias::CriarQuebraPlanoSaude() {
  auto& cur = *FcurPlanoSaude;
  // Rebuilt for each event, since the summed column depends on FProventos and the levels on
  // FControlePlanoSaude.
  FQuebraPlanoSaude = std::make_unique<Kquebra::TkQuebra>();
  FQuebraPlanoSaude->OnCabecalhoQuebra = [this](const std::string& texto) { CabecalhoQuebraPlanoSaude(texto); };
  FQuebraPlanoSaude->OnTotalQuebra = [this](const std::string& titulo, bool quebraPagina,
                                            const rtl::TkDoubleArray& totais) {
    TotalQuebraPlanoSaude(titulo, quebraPagina, totais);
  };
  std::string indice = "CODIGOEMPRESA;CodigoFuncContr;TIPODESPESA;DataInicialFerias;DataFinalFerias;CODIGOOUTEMP";
  FQuebraPlanoSaude->AddTotalizador(&cur.FieldByName(FProventos ? "VALORBENFEMP" : "Valor"));
  // The operator is level 0 in every mode; modes 3 and 4 add a level 1. TotalQuebraPlanoSaude
  // chooses what to print by these numbers.
  FQuebraPlanoSaude->AddQuebra("Operadora", &cur.FieldByName("CODIGOOUTEMP"), [this] { return PegarTextoOperadora(); },
                               nullptr, 0, false);
  if (FControlePlanoSaude == 3) {
    FQuebraPlanoSaude->AddQuebra("Titular/Dependente", &cur.FieldByName("TipoBeneficiario"),
                                 [&cur] { return Rescisao::PegarTextoTitularDependente(cur); }, nullptr, 0, false);
    indice += ";TipoBeneficiario";
  } else if (FControlePlanoSaude == 4) {
    FQuebraPlanoSaude->AddQuebra("Beneficiários", &cur.FieldByName("SEQ"),
                                 [&cur] { return Rescisao::PegarTextoBeneficiarioPlanoSaude(cur); }, nullptr, 0, false);
    indice += ";SEQ";
  }
  // Rows must arrive sorted by the group keys, or one group would be split into several totals.
  // The break fields therefore come last, after the five fields of the range key.
  cur.SetIndexFieldNames(indice);
  FQuebraPlanoSaude->SetFieldQuebraPagina(&cur.FieldByName("CODIGOOUTEMP"));
}

void TkrolORReciboFerias::CabecalhoQuebraPlanoSaude(const std::string& texto) {
  // Mode 4 alone prints the operator as a heading; its beneficiaries follow, indented by two
  // blanks.
  if (FControlePlanoSaude != 4 || FQuebraPlanoSaude->NivelAtual() != 0) return;
  for (const char* v : {"R0", "R1", "R2"}) RepParam(v, "");
  RepParam("R0", texto);
  ContarLinhas(1);
  RepPrintSection(13);
}

void TkrolORReciboFerias::TotalQuebraPlanoSaude(const std::string&, bool, const rtl::TkDoubleArray& totais) {
  const double total = totais.empty() ? 0.0 : totais[0];
  auto& cur = *FcurPlanoSaude;
  const int nivel = FQuebraPlanoSaude->NivelAtual();
  // One level prints per mode, so amounts are not repeated as subtotals. In mode 4 an operator
  // with two beneficiaries gives a heading and two lines, with no operator total.
  if (nivel == 0 && FControlePlanoSaude == 2)
    ImprimirLinhaPlanoSaude(PegarTextoOperadora(), "", total);
  else if (nivel == 1 && FControlePlanoSaude == 3)
    ImprimirLinhaPlanoSaude(Rescisao::PegarTextoTitularDependente(cur), "", total);
  else if (nivel == 1 && FControlePlanoSaude == 4)
    ImprimirLinhaPlanoSaude(Rescisao::PegarTextoBeneficiarioPlanoSaude(cur), "  ", total);
}

void TkrolORReciboFerias::ImprimirLinhaPlanoSaude(const std::string& texto, const std::string& prefixo, double total) {
  for (const char* v : {"R0", "R1", "R2"}) RepParam(v, "");
  RepParam("R0", prefixo + texto);
  // The days come from the cursor's current row and are not summed over the group, unlike the
  // amount.
  RepParam("R1", FcurPlanoSaude->FieldByName("DiasFerias").AsString() + " Dias");
  RepParam(FProventos ? "R2" : "R3", rtl::FormatFloat("#,##0.00", total));
  ContarLinhas(1);
  RepPrintSection(13);
}
