// Health-plan and judicial-alimony detail under an event line: the
// health-plan amounts of the termination by operator, holder/dependants or
// beneficiary, and one line per alimony beneficiary.
//
// Decisions on points the callers leave open:
// - A health-plan event of a structure without an expense type (97.09.07 to
//   97.09.12) shows every expense type of the termination's own employee, never
//   other employees' amounts.
// - The amounts are divided by the run's quote, as the event line above them.
// - A termination's alimony amounts carry the calculation period 0 (the period
//   is part of their key), read as the rows without a period.
#include "DemonstRescisao.h"
#include "TextosBeneficiarios.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace Rescisao {

using rtl::Variant;

namespace {
// Kinds 1, 2, 4 and 5 put the amount in column C2; the callers below send every other kind to C3.
// In ImprimirPlanoSaude the kind is already limited to 1 to 6, so there C3 means 3 or 6.
bool EhProvento(int tipo) { return tipo == 1 || tipo == 2 || tipo == 4 || tipo == 5; }

// The expense type of a health-plan structure; 0 for the structures that
// carry none.
int TipoDespesa(const std::string& estrut) {
  if (estrut == "97.09.01" || estrut == "97.09.04") return 1;
  if (estrut == "97.09.02" || estrut == "97.09.05") return 2;
  if (estrut == "97.09.03" || estrut == "97.09.06") return 3;
  if (estrut == "97.09.13") return 4;
  if (estrut == "97.09.14") return 5;
  // ImprimirPlanoSaude reads 0 as "leave the expense type out of the range key", so 0 must not
  // become the number of a real type.
  return 0;
}

// Drops the range when the scope ends, also on an exception. The cursor is a member that outlives
// the call, so a range left on would still hide rows from its next user.
struct CancelarRange {
  Db::TkClientDataSet& ds;
  ~CancelarRange() { ds.CancelRange(); }
};
}  // namespace

// ---------------------------------------------------------------- health plan

void TDemonstRescisaoBase::ImprimirPlanoSaude() {
  const std::string estrut = Col(ixCodigoEstrut).AsString();
  if (!EventoEhPlanoSaude(estrut) || FTipEvent < 1 || FTipEvent > 6) return;
  // The order matters: the break setup binds to fields of the open cursor and sets the index, and
  // the range keys further down follow that index.
  AbrirCursorPlanoSaude();
  ConfigurarQuebraPlanoSaude();
  auto& cur = *FcurPlanoSaude;
  // The cursor is kept for the next event, so its range must go. The break object holds callbacks
  // and fields of this cursor and is built anew for each event, so it is dropped here too.
  struct Liberar {
    Db::TkClientDataSet& cur;
    std::unique_ptr<Kquebra::TkQuebra>& quebra;
    ~Liberar() {
      cur.CancelRange();
      quebra.reset();
    }
  } liberar{cur, FQuebraPlanoSaude};
  // The keys stand in the order of the first three index fields set by ConfigurarQuebraPlanoSaude:
  // company, contract, complement.
  const Variant emp = Col(ixCodigoEmpresa).AsInteger(), contr = Col(ixCodigoFunc).AsInteger(),
                compl_ = FComplementar;
  // Equal bounds select the rows with exactly these keys. Structure 97.09.05 gives type 2 and a
  // fourth key of 2; 97.09.07 gives 0, and the three-key range takes in every expense type.
  if (const int tipo = TipoDespesa(estrut); tipo != 0)
    cur.SetRange({emp, contr, compl_, tipo}, {emp, contr, compl_, tipo});
  else
    cur.SetRange({emp, contr, compl_}, {emp, contr, compl_});
  // Each row is handed to the break object as one block. No line is printed in this loop itself:
  // the printing sits in the header and total callbacks.
  for (cur.First(); !cur.Eof(); cur.Next()) {
    FQuebraPlanoSaude->IniciarBloco();
    FQuebraPlanoSaude->FinalizarBloco();
  }
}

void TDemonstRescisaoBase::AbrirCursorPlanoSaude() {
  // The month's two bounds are the query's parameters. The company and contract filter is written
  // into the SQL when the cursor is first opened and a refresh changes the dates alone, so the
  // selection has to stay the same while the cursor lives.
  const auto [inicio, fim] = PeriodoDoMes();
  const Variant valores = rtl::VarArrayOf({Variant(inicio), Variant(fim)});
  if (FcurPlanoSaude) {
    Kutildb::RefreshSQL(FcurPlanoSaude, valores, true);
    return;
  }
  // The filter is written by FilterInterval from checked selections.
  const std::string filtro = Kutilinclusao::FilterInterval("C.CodigoEmpresa", SelecaoEmpresas(), 1, true, 0) +
                             Filtro("C.CodigoFuncContr", "pCodigoFuncContr") + " and C.DataInicialFerias is null";
  // The filter is the one argument of the SQL format, while the dates stay parameters in the order
  // start, end. The filter also keeps out rows that carry a vacation start date.
  const std::string sql = rtl::Format(Kutildb::PegarSQL(Rescisao::SqlCursorPlanoSaude()), {filtro});
  FcurPlanoSaude = Kutildb::ExecutarSQL(sql, valores, true, false, -1, {}, nullptr, true);
}

// Needs an open cursor. The operator break is added first and is level 0; the holder/dependant or
// beneficiary break, for control 3 or 4, is level 1. The callbacks compare NivelAtual with these
// numbers, so the order of the AddQuebra calls must hold.
void TDemonstRescisaoBase::ConfigurarQuebraPlanoSaude() {
  auto& cur = *FcurPlanoSaude;
  FQuebraPlanoSaude = std::make_unique<Kquebra::TkQuebra>();
  if (FVariante.ImprimeLinhasPlanoSaudePensao)
    FQuebraPlanoSaude->OnCabecalhoQuebra = [this](const std::string& texto) { ImprimirCabecalhoPlanoSaude(texto); };
  FQuebraPlanoSaude->OnTotalQuebra = [this](const std::string& titulo, bool quebraPagina,
                                            const rtl::TkDoubleArray& totais) {
    ImprimirTotalPlanoSaude(titulo, quebraPagina, totais);
  };
  // The range keys lead the index and the break fields end it. Rows of one operator must stand
  // together within the range, or its total would be cut into several lines.
  std::string indice = "CODIGOEMPRESA;CodigoFuncContr;Complementar;TipoDespesa;DataInicialFerias;DataFinalFerias;CODIGOOUTEMP";
  // VALOR is the first and sole totaliser, so ImprimirTotalPlanoSaude finds its sum at position 0.
  FQuebraPlanoSaude->AddTotalizador(&cur.FieldByName("VALOR"));
  // The capture refers to the dataset itself and not to the local name, so it stays valid after
  // this method returns, as long as FcurPlanoSaude keeps the same dataset.
  auto operadora = [&cur] { return cur.FieldByName("NomeOutEmp").AsString(); };
  FQuebraPlanoSaude->AddQuebra("Operadora", &cur.FieldByName("CODIGOOUTEMP"), operadora, nullptr, 0, false);
  if (FControlePlanoSaude == 3) {
    FQuebraPlanoSaude->AddQuebra("Titular/Dependente", &cur.FieldByName("TipoBeneficiario"),
                                 [&cur] { return PegarTextoTitularDependente(cur); }, nullptr, 0, false);
    indice += ";TipoBeneficiario";
  } else if (FControlePlanoSaude == 4) {
    FQuebraPlanoSaude->AddQuebra("Beneficiários", &cur.FieldByName("SEQ"),
                                 [&cur] { return PegarTextoBeneficiarioPlanoSaude(cur); }, nullptr, 0, false);
    indice += ";SEQ";
  }
  // Set last, once the control mode has added its own break field.
  cur.SetIndexFieldNames(indice);
  FQuebraPlanoSaude->SetFieldQuebraPagina(&cur.FieldByName("CODIGOOUTEMP"));
}

void TDemonstRescisaoBase::ImprimirCabecalhoPlanoSaude(const std::string& texto) {
  // The operator gets a heading just in the beneficiary detail (control 4), where the lines below
  // it name people. With control 2 the operator is itself the total line.
  if (FControlePlanoSaude != 4 || FQuebraPlanoSaude->NivelAtual() != 0) return;
  for (const char* c : {"C0", "C1", "C2", "C3", "C4", "C5"}) RepParam(c, "");
  RepParam("C5", texto);
  RepPrintSection(10);
}

void TDemonstRescisaoBase::ImprimirTotalPlanoSaude(const std::string&, bool, const rtl::TkDoubleArray& totais) {
  // A missing total counts as 0. One level prints per mode: control 2 at level 0, controls 3 and 4
  // at level 1, and other values print nothing.
  const double total = totais.empty() ? 0.0 : totais[0];
  auto& cur = *FcurPlanoSaude;
  const int nivel = FQuebraPlanoSaude->NivelAtual();
  if (nivel == 0 && FControlePlanoSaude == 2)
    ImprimirLinhaPlanoSaude(cur.FieldByName("NomeOutEmp").AsString(), "", total);
  else if (nivel == 1 && FControlePlanoSaude == 3)
    ImprimirLinhaPlanoSaude(PegarTextoTitularDependente(cur), "", total);
  else if (nivel == 1 && FControlePlanoSaude == 4)
    ImprimirLinhaPlanoSaude(PegarTextoBeneficiarioPlanoSaude(cur), "   ", total);
}

void TDemonstRescisaoBase::ImprimirLinhaPlanoSaude(const std::string& texto, const std::string& prefixo,
                                                   double total) {
  for (const char* c : {"C0", "C1", "C2", "C3", "C4", "C5"}) RepParam(c, "");
  RepParam("C5", prefixo + texto);
  RepParam("C1", TextoReferencia() + " Dias");
  RepParam(EhProvento(FTipEvent) ? "C2" : "C3", rtl::FormatFloat("#,##0.00", ConverterMoeda(total)));
  // The columns are filled even when the variant prints no such lines; the section alone depends
  // on the setting.
  if (FVariante.ImprimeLinhasPlanoSaudePensao) RepPrintSection(10);
}

// ---------------------------------------------------------------- alimony

void TDemonstRescisaoBase::ImprimirPensaoJudicial() {
  const std::string estrut = Col(ixCodigoEstrut).AsString();
  if (!EventoEhPensaoJudicial(estrut)) return;
  AbrirCursorPensaoJudicial();
  auto& cur = *FcurPensaoJudicial;
  CancelarRange cancelar{cur};
  const Variant emp = Col(ixCodigoEmpresa).AsInteger(), contr = Col(ixCodigoFunc).AsInteger(), est = estrut;
  // Matches company, contract and structure, so an alimony line shows under the event of its own
  // structure.
  cur.SetRange({emp, contr, est}, {emp, contr, est});
  for (cur.First(); !cur.Eof(); cur.Next()) {
    for (const char* c : {"C0", "C1", "C2", "C3", "C4", "C5"}) RepParam(c, "");
    RepParam("C5", PegarTextoBeneficiarioPensao(cur));
    // Payment type 1 shows the percentage held in PERCVALOR; any other type shows the fixed-amount
    // text.
    RepParam("C1", cur.FieldByName("TIPOPGTO").AsInteger() == 1
                       ? rtl::FormatFloat("#,##0.00%", cur.FieldByName("PERCVALOR").AsFloat())
                       : std::string("Vlr fixo"));
    RepParam(EhProvento(FTipEvent) ? "C2" : "C3",
             rtl::FormatFloat("#,##0.00", ConverterMoeda(cur.FieldByName("Valor").AsFloat())));
    if (FVariante.ImprimeLinhasPlanoSaudePensao) RepPrintSection(10);
  }
}

void TDemonstRescisaoBase::AbrirCursorPensaoJudicial() {
  // The time part is cut off because the query receives whole dates. The date comes from the
  // current termination row, which is why an open cursor is refreshed on each call.
  const Variant resc = rtl::DateOf(Col(ixDataResc).AsDateTime());
  // Positional parameters: the third is the calculation period 0, with the termination date twice
  // before it and twice after it. The order must match the SQL text.
  const Variant valores = rtl::VarArrayOf({resc, resc, 0, resc, resc});
  if (FcurPensaoJudicial) {
    Kutildb::RefreshSQL(FcurPensaoJudicial, valores, true);
    return;
  }
  const std::string filtro = Kutilinclusao::FilterInterval("C.CodigoEmpresa", SelecaoEmpresas(), 1, true, 0) +
                             Filtro("C.CodigoFuncContr", "pCodigoFuncContr");
  const std::string sql = rtl::Format(Kutildb::PegarSQL(Rescisao::SqlCursorPensaoJudicial()), {filtro});
  FcurPensaoJudicial = Kutildb::ExecutarSQL(sql, valores, true, false, -1, {}, nullptr, true);
}

}  // namespace Rescisao
