/*
 * Prints one line per vacation with the amount of event 5020, converted to the chosen currency,
 * under company, establishment and org-chart headings with totals. ImprimirInterno reads the
 * parameters, opens the lookup cursors, sets up the breaks together with the matching sort order,
 * and then runs one of three walks chosen by pProfessor. Mode 0 goes through the rows once; modes
 * 1 and 2 go back over a block through a save point to print the amounts held per class type. The
 * walks share FTotalQuebra: slots 0 to 2 belong to the break levels and slot 3 to the employee or
 * class type being printed.
 */
#include "krolORLiquidoFerias.h"

#include "DefinirNegrito.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/Kpqclass.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

using rtl::Variant;
using namespace LiquidoFerias;

namespace {

// This statement has no Where, so the company filter is added with one; the next two already have
// a condition and take the filter with And.
constexpr const char* kSQLTipoAula =
    "Select CODIGOEMPRESA, CODIGOPROFTIPOAULA, CODIGOTIPOAULANOT, INSALUBRE, DESCRPROFTIPOAULA From "
    "PROFTIPOAULA  ";
constexpr const char* kSQLCalculoProf =
    "SELECT CP.CODIGOEMPRESA,        CP.CODIGOFUNCCONTR,        CP.CODIGOPROFTIPOAULA,        "
    "CP.DATAINICIAL,      "
    "  CP.DATAINICIALFERIAS,        CP.VALOREVENTO   FROM CALCULOPROF CP  WHERE CP.CODIGOEVENTO = 5020  ";
constexpr const char* kSQLFeriasEvento =
    "Select CodigoEmpresa, CodigoFuncContr, DataInicial, DataInicialFerias, ValorEvento From FeriasEvento "
    "where "
    "CodigoEvento = 5020";

std::string Valor(double v) { return rtl::FormatFloat("#,##0.00", Kutil::RoundValor(v, 2)); }

}  // namespace

// ============================================================== the run

void TkrolORLiquidoFerias::ImprimirInterno() {
  FTotalQuebra = {};
  FRegistro = 0;
  // Reset here because LerParametros assigns it only when the definition has pProfessor; without
  // that parameter the run stays in mode 0.
  FpProfessor = 0;
  FCodigoFuncContr = 0;
  FTotalRegistro = Ds().RecordCount();
  FMapQuery = &Ds().PegarMapeamento<TkMapQuery>();

  // Declared before the cursors are opened, so its destructor also releases them when a later step
  // throws. The break object goes too, since its callbacks hold this report and the fields of the
  // main query.
  struct TLimpeza {
    TkrolORLiquidoFerias& self;
    ~TLimpeza() {
      Kutildb::DestruirSQL(self.FCurTipoAula);
      Kutildb::DestruirSQL(self.FCurCalculoProf);
      Kutildb::DestruirSQL(self.FCurFeriasEvento);
      self.Quebra.reset();
    }
  } limpeza{*this};

  // The order matters: the cursors and breaks depend on the parameters, and ConfigurarQuebras sets
  // the sort order of the main rows before First positions them.
  LerParametros();
  AbrirCursores();
  ConfigurarQuebras();
  InicializarControles();
  Ds().First();
  switch (FpProfessor) {
    case 0:
      ImprimirSemProfessores();
      break;
    case 1:
      ImprimirComProfessores();
      break;
    case 2:
      ImprimirPorTipoAula();
      break;
    default:
      break;
  }
}

bool TkrolORLiquidoFerias::ExisteParametro(const std::string& nome) const {
  return GetParams().ParamExists(nome);
}

void TkrolORLiquidoFerias::LerParametros() {
  // Kept as text so that AbrirCursores can tell an empty date, which means no bound, from an
  // invalid one, which it refuses.
  FpDataInicialFerias = RepParam("pDataInicialFerias");
  // A missing or non-numeric value falls back to 1, which breaks by company alone.
  FpQuebra = rtl::StrToIntDef(rtl::Trim(RepParam("pQuebra")), 1);
  FpQuebraPagina = rtl::StrToIntDef(rtl::Trim(RepParam("pQuebraPagina")), 1);
  FpOrdenar = rtl::StrToIntDef(rtl::Trim(RepParam("poStep_1")), 0);
  FpMoeda = rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoMoeda")), 0);
  FpDiaConver = rtl::StrToIntDef(rtl::Trim(RepParam("pDataCotacaoParam")), 0);
  if (ExisteParametro("pProfessor")) FpProfessor = rtl::StrToIntDef(rtl::Trim(RepParam("pProfessor")), 0);
  FTemVencimento = ExisteParametro("pDataVencimento");
}

std::string TkrolORLiquidoFerias::FiltroEmpresas(bool comAnd) const {
  const int grupo =
      ExisteParametro("pCodigoGrupoProc") ? rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoGrupoProc")), 0) : 0;
  const std::string empresas =
      Kutildb::EmpresasGrupoCalculo(grupo, rtl::Trim(RepParam("pCodigoEmpresa")), true);
  // No company selection gives an empty text, so the callers add no condition at all.
  if (rtl::Trim(empresas).empty()) return {};
  return Kutilinclusao::FilterInterval("CodigoEmpresa", empresas, 1, comAnd, 0);
}

void TkrolORLiquidoFerias::AbrirCursores() {
  const std::string filtro = FiltroEmpresas(false);
  FCurTipoAula = Kutildb::ExecutarSQL(std::string(kSQLTipoAula) + (filtro.empty() ? "" : " Where " + filtro),
                                      nullptr, true, true, -1, {}, nullptr, true);
  // FindKey and SetRange match their values to these fields in order: mode 2 ranges on the company
  // alone, and ImprimirLinha looks up company and class type.
  FCurTipoAula->SetIndexFieldNames("CodigoEmpresa;CodigoProfTipoAula");
  FMapProfTipoAula = &FCurTipoAula->PegarMapeamento<TkMapProfTipoAula>();

  // The vacation start bound is a bound value, never text of the statement.
  std::string sql = std::string(kSQLCalculoProf) + FiltroEmpresas(true);
  Kutildb::TValoresNomeados valores;
  if (!rtl::Trim(FpDataInicialFerias).empty()) {
    rtl::TDateTime inicio = 0;
    if (!rtl::TryStrToDate(rtl::Trim(FpDataInicialFerias), inicio))
      throw Kpqclass::EkParam(nullptr, "Valor inválido para o parâmetro pDataInicialFerias: \"" +
                                           FpDataInicialFerias + "\" (não é uma data)");
    sql += " And DataInicialFerias >= :pDataInicialFerias";
    valores.emplace_back("pDataInicialFerias", Variant(inicio));
  }
  FCurCalculoProf = Kutildb::ExecutarSQL(sql, valores, true, true, -1, {}, nullptr, true);
  // Both orders start with the three fields ExisteCalculoProf searches by. Mode 2 adds the class
  // type, which ExisteCalculoProfTipoAula needs as its fourth value; mode 0 never searches this
  // cursor.
  if (FpProfessor == 1)
    FCurCalculoProf->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr;DataInicialFerias");
  else if (FpProfessor == 2)
    FCurCalculoProf->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr;DataInicialFerias;CodigoProfTipoAula");
  FMapCalculoProf = &FCurCalculoProf->PegarMapeamento<TkMapCalculoProf>();
  FCurCalculoProf->First();

  FCurFeriasEvento = Kutildb::ExecutarSQL(std::string(kSQLFeriasEvento) + FiltroEmpresas(true), nullptr, true,
                                          true, -1, {}, nullptr, true);
  // Must list the same fields, in the same order, as the key built in ImprimirLinha.
  FCurFeriasEvento->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr;DataInicial;DataInicialFerias");
}

void TkrolORLiquidoFerias::ConfigurarQuebras() {
  Quebra = std::make_unique<Kquebra::TkQuebra>();
  Quebra->OnCabecalhoQuebra = [this](const std::string& texto) { ImprimirCabecalhoQuebra(texto); };
  Quebra->OnTotalQuebra = [this](const std::string& titulo, bool quebraPagina,
                                 const rtl::TkDoubleArray& totais) {
    DoTotalQuebra(titulo, quebraPagina, totais);
  };
  // The group totals are the report's own (the printed, converted amounts).
  Quebra->AddTotalizador(nullptr);
  auto* m = FMapQuery;
  // The sort order grows with the break levels, outermost first, so that the rows of one group
  // stay together. With pQuebra 3 and poStep_1 0 it becomes
  // CodigoEmpresa;CodigoEstab;ClassiForgan;CodigoFuncContr;DataInicialFerias.
  std::string indice = "CodigoEmpresa";
  Quebra->AddQuebra("Total da Empresa: ", m->CodigoEmpresa,
                    [m] { return "Empresa: " + m->NomeEmpresa->AsString(); });
  if (FpQuebra >= 2) {
    indice += ";CodigoEstab";
    Quebra->AddQuebra("Total da Filial: ", m->CodigoEstab, [m] {
      return "Filial: " + std::to_string(m->CodigoEstab->AsInteger()) + " - " + m->NomeEstab->AsString();
    });
  }
  if (FpQuebra >= 3) {
    indice += ";ClassiForgan";
    Quebra->AddQuebra("   Total do Organograma: ", m->ClassiForgan, [m] {
      return "   Organograma: " + m->ClassiForgan->AsString() + " - " + m->DescrOrgan->AsString();
    });
  }
  indice += FpOrdenar != 0 ? ";NomeFunc;DataInicialFerias" : ";CodigoFuncContr;DataInicialFerias";
  Ds().SetIndexFieldNames(indice);
  // Zero also lands on the company field here; DoTotalQuebra is what holds back its page end for
  // pQuebraPagina 0.
  if (FpQuebraPagina < 2)
    Quebra->SetFieldQuebraPagina(m->CodigoEmpresa);
  else if (FpQuebraPagina == 2)
    Quebra->SetFieldQuebraPagina(m->CodigoEstab);
  else if (FpQuebraPagina == 3)
    Quebra->SetFieldQuebraPagina(m->ClassiForgan);
}

void TkrolORLiquidoFerias::InicializarControles() {
  FTotalizarTipoAula = false;
  FTotalizarSemTipoAula = false;
  FImprimindoProfessores = false;
  FImprimirCabecalho = true;
  FTotalQuebra = {};
}

// ============================================================== lines, breaks, currency

double TkrolORLiquidoFerias::CarregarCotacao() {
  // Without a currency the amount is divided by 1 and stays as it is; otherwise the rate is that
  // of the vacation start (0) or of the payment date (1).
  if (FpMoeda == 0) return 1;
  rtl::TDateTime data = 0;
  if (FpDiaConver == 0)
    data = FMapQuery->DataInicialFerias->AsDateTime();
  else if (FpDiaConver == 1)
    data = FMapQuery->DataPgto->AsDateTime();
  return Krolsfuncoes_u::PegarCotacao(FpMoeda, data);
}

// Type 0 prints the employee with the event amount, type 1 a class type with its own amount, and
// type 2 the employee with the amount of one class type. Types 1 and 2 read the current row of
// FCurCalculoProf, so the caller must have positioned it. Returns the amount as printed, for the
// totals.
double TkrolORLiquidoFerias::ImprimirLinha(int tipo) {
  auto* m = FMapQuery;
  double valor = 0;
  // The main query may lack the amount column; the amount then comes from the first FeriasEvento
  // row of this contract and vacation, or is 0 when there is none.
  if (m->ValorEvento) {
    valor = m->ValorEvento->AsFloat();
  } else {
    const std::vector<Variant> chave{m->CodigoEmpresa->AsVariant(), m->CodigoFuncContr->AsVariant(),
                                     m->DataInicial->AsVariant(), m->DataInicialFerias->AsVariant()};
    FCurFeriasEvento->SetRange(chave, chave);
    FCurFeriasEvento->First();
    if (!FCurFeriasEvento->Eof()) valor = FCurFeriasEvento->FieldByName("ValorEvento").AsFloat();
    // The cursor is shared by all lines, so the range must not outlive this lookup.
    FCurFeriasEvento->CancelRange();
  }
  double montante = valor;
  if (tipo == 1) {
    const int codigo = FMapCalculoProf->CodigoProfTipoAula->AsInteger();
    RepParam("R0", std::to_string(codigo));
    RepParam("R1", FCurTipoAula->FindKey({FMapCalculoProf->CodigoEmpresa->AsVariant(), Variant(codigo)})
                       ? FMapProfTipoAula->DescrProfTipoAula->AsString()
                       : std::string());
    montante = FMapCalculoProf->ValorEvento->AsFloat();
  } else {
    RepParam("R0", std::to_string(m->CodigoFuncContr->AsInteger()));
    RepParam("R1", m->NomeFunc->AsString());
    if (tipo == 2) montante = FMapCalculoProf->ValorEvento->AsFloat();
  }
  // Rounded before it is returned, so the totals add up the figures on paper: two lines of 10.004
  // print 10.00 each and total 20.00, not 20.01.
  const double convertido = Kutil::RoundValor(Kutil::Dividir(montante, CarregarCotacao()), 2);
  RepParam("pValor", rtl::FormatFloat("#,##0.00", convertido));
  // The vacation the line pays: two receipts of one employee tell apart.
  RepParam("pInicioFerias", rtl::DateToStr(m->DataInicialFerias->AsDateTime()));
  Rep()->RepPrintSection(8);
  return convertido;
}

void TkrolORLiquidoFerias::ImprimirCabecalhoQuebra(const std::string& texto) {
  RepParam("pCabecalho", texto);
  // Section 10 also prints the class type totals, so an amount left by one of them would show up
  // beside the heading.
  RepParam("pTValor", "");
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{10, 2}})) Rep()->SetCSLIsPageEnd(true);
  RepPrintSection(10);
}

void TkrolORLiquidoFerias::DoTotalQuebra(const std::string& titulo, bool quebraPagina,
                                         const rtl::TkDoubleArray& totais) {
  // When the total does not fit, the page ends and the group headings are repeated, so the total
  // does not stand on a new page without them.
  if (!Rep()->CSLCanPrintSection(9)) {
    RepEndOfPage(true);
    Quebra->PrintCabecalho();
  }
  RepParam("R0", titulo);
  RepParam("pTValor", Valor(totais.empty() ? 0.0 : totais[0]));
  RepPrintSection(9);
  if (quebraPagina && FpQuebraPagina != 0) RepEndOfPage(true);
}

void TkrolORLiquidoFerias::SomarTotais(double valor) {
  // Each amount enters all slots at once; the slots differ only in when they are cleared.
  for (auto& t : FTotalQuebra) t += valor;
}

void TkrolORLiquidoFerias::LimparTotaisQuebra() {
  if (!Quebra->Quebrou()) return;
  // Clears from the innermost level up to the one that broke. With three levels and a break at
  // level 1, slots 2 and 1 go to zero while the company's slot 0 keeps adding.
  for (int j = Quebra->TotalQuebras() - 1; j >= Quebra->NivelQuebra(); --j)
    FTotalQuebra[static_cast<size_t>(j)] = 0;
}

void TkrolORLiquidoFerias::AtualizarTotaisQuebra() {
  // Hands over the sums of the levels from the broken one inward. FecharBloco calls this before
  // FinalizarBloco, and clears the slots only afterwards.
  for (int i = Quebra->NivelQuebra(); i < Quebra->TotalQuebras(); ++i)
    Quebra->GetQuebra(i).Totais[0] = FTotalQuebra[static_cast<size_t>(i)];
}

void TkrolORLiquidoFerias::AtualizarVencimento() {
  if (!FTemVencimento) return;
  const rtl::TDateTime pgto = FMapQuery->DataPgto->AsDateTime();
  // Keeps the earliest payment date since the last restart, with 0 meaning none yet: 28/06
  // followed by 25/06 leaves 25/06. Walking a block again does not change the result.
  if (FVencimento == 0 || FVencimento > pgto) FVencimento = pgto;
  RepParam("pDataVencimento", Variant(FVencimento));
}

void TkrolORLiquidoFerias::ReiniciarVencimento() {
  FVencimento = 0;
  if (FTemVencimento) RepParam("pDataVencimento", "");
}

// The block's last row: its totals, and the due date restarts after a page
// break.
void TkrolORLiquidoFerias::FecharBloco() {
  AtualizarTotaisQuebra();
  Quebra->FinalizarBloco();
  if (Quebra->Quebrou()) LimparTotaisQuebra();
  if (Quebra->QuebrarPagina()) ReiniciarVencimento();
}

// ============================================================== mode 0

void TkrolORLiquidoFerias::ImprimirSemProfessores() {
  // Drops a due date left by an earlier run before the first row sets its own.
  ReiniciarVencimento();
  for (auto& ds = Ds(); !ds.Eof(); ds.Next()) {
    AtualizarVencimento();
    Quebra->IniciarBloco();
    SomarTotais(ImprimirLinha(0));
    if (Quebra->VaiQuebrar()) FecharBloco();
    ++FRegistro;
    Rep()->CSLShowProgress(FRegistro, FTotalRegistro);
  }
}

// ============================================================== teacher modes

void TkrolORLiquidoFerias::IniciarProfessores() {
  // Runs before the first block and after each closed one, with the main rows already on the first
  // row of the new block, because that row becomes the save point.
  LimparTotaisQuebra();
  FImprimindoProfessores = false;
  FBlocoTemProfessor = false;
  if (Ds().Eof()) return;
  if (FpProfessor == 2) {
    // Only the class types of the block's company.
    const std::vector<Variant> empresa{FMapQuery->CodigoEmpresa->AsVariant()};
    // The previous block may have been of another company, so its range is lifted before the new
    // one is set.
    FCurTipoAula->CancelRange();
    FCurTipoAula->SetRange(empresa, empresa);
  }
  FCurTipoAula->First();
  Ds().SetSavePoint();
}

bool TkrolORLiquidoFerias::ExisteCalculoProf() {
  // Besides answering, a successful search leaves the cursor on the row found. It needs the cursor
  // without a range, which is why ImprimirProfessor lifts its own.
  return FCurCalculoProf->FindKey({FMapQuery->CodigoEmpresa->AsVariant(),
                                   FMapQuery->CodigoFuncContr->AsVariant(),
                                   FMapQuery->DataInicialFerias->AsVariant()});
}

bool TkrolORLiquidoFerias::ExisteCalculoProfTipoAula() {
  // On success the cursor stands on the row of this class type, which is where ImprimirLinha(2)
  // takes the amount from.
  return FCurCalculoProf->FindKey(
      {FMapQuery->CodigoEmpresa->AsVariant(), FMapQuery->CodigoFuncContr->AsVariant(),
       FMapQuery->DataInicialFerias->AsVariant(), FMapProfTipoAula->CodigoProfTipoAula->AsVariant()});
}

void TkrolORLiquidoFerias::ImprimirCabecalhoFuncionario(int codigo, const std::string& nome) {
  RepParam("R0", std::to_string(codigo));
  RepParam("R1", nome);
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{11, 2}})) Rep()->SetCSLIsPageEnd(true);
  RepPrintSection(11);
}

void TkrolORLiquidoFerias::ImprimirTotalFuncionario(double valor) {
  // An employee whose sum is not above zero gets no total line, but the slot is cleared either way
  // so that the next employee starts from nothing.
  if (FTotalQuebra[3] > 0) {
    RepParam("pCabecalho", "Total do Funcionário: ");
    RepParam("pTValor", Valor(valor));
    if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{12, 2}}))
      Rep()->SetCSLIsPageEnd(true);
    RepPrintSection(12);
  }
  FTotalQuebra[3] = 0;
}

void TkrolORLiquidoFerias::ImprimirFuncionario() {
  // An employee without class type amounts has no heading of section 11, so the line itself is set
  // in bold; it is undone afterwards because the class type lines use the same section 8.
  Ferias::DefinirNegrito(*this, "Step_1.CodigoFuncContr", true);
  Ferias::DefinirNegrito(*this, "Step_1.NomeFunc", true);
  const double valor = ImprimirLinha(0);
  Ferias::DefinirNegrito(*this, "Step_1.CodigoFuncContr", false);
  Ferias::DefinirNegrito(*this, "Step_1.NomeFunc", false);
  SomarTotais(valor);
  ++FRegistro;
  ImprimirTotalFuncionario(FTotalQuebra[3]);
}

void TkrolORLiquidoFerias::ImprimirProfessor() {
  const std::vector<Variant> chave{FMapQuery->CodigoEmpresa->AsVariant(),
                                   FMapQuery->CodigoFuncContr->AsVariant(),
                                   FMapQuery->DataInicialFerias->AsVariant()};
  FCurCalculoProf->SetRange(chave, chave);
  // The second walk passes all rows of the block, including employees already printed in the
  // first; those have no rows here and are skipped.
  if (FCurCalculoProf->IsEmpty()) {
    FCurCalculoProf->CancelRange();
    return;
  }
  for (FCurCalculoProf->First(); !FCurCalculoProf->Eof(); FCurCalculoProf->Next()) {
    const int contrato = FMapQuery->CodigoFuncContr->AsInteger();
    // The heading is printed when the contract changes, and only once there is a row to go under
    // it; consecutive vacations of one contract share it.
    if (contrato != FCodigoFuncContr) {
      ImprimirCabecalhoFuncionario(contrato, FMapQuery->NomeFunc->AsString());
      FCodigoFuncContr = contrato;
    }
    SomarTotais(ImprimirLinha(1));
  }
  ImprimirTotalFuncionario(FTotalQuebra[3]);
  // The next teacher (and the next block) sees the whole cursor again.
  FCurCalculoProf->CancelRange();
}

// Each block is walked once for employees without class type amounts and, if others were met, once
// more for those. With A lacking amounts and B having them, the first walk prints A and marks the
// block, and the second skips A and prints B. The block's totals cover both walks, since they are
// closed after the last one.
void TkrolORLiquidoFerias::ImprimirComProfessores() {
  IniciarProfessores();
  FTotalRegistro += FCurCalculoProf->RecordCount();
  ReiniciarVencimento();
  auto& ds = Ds();
  while (!ds.Eof()) {
    AtualizarVencimento();
    Quebra->IniciarBloco();
    if (FImprimindoProfessores)
      ImprimirProfessor();
    else if (!ExisteCalculoProf())
      ImprimirFuncionario();
    else
      FBlocoTemProfessor = true;
    if (Quebra->VaiQuebrar()) {
      if (!FImprimindoProfessores && FBlocoTemProfessor) {
        // The teachers' walk of the block, from its first row.
        FImprimindoProfessores = true;
        ds.RestoreSavePoint();
        ds.SetSavePoint();
      } else {
        FecharBloco();
        // The move comes first: IniciarProfessores saves the current row as the start of the next
        // block.
        ds.Next();
        IniciarProfessores();
      }
    } else {
      ds.Next();
    }
    Rep()->CSLShowProgress(FRegistro, FTotalRegistro);
  }
}

void TkrolORLiquidoFerias::ImprimirSemTipoAula() {
  // The heading waits for the first line, so a block where everyone has class type amounts does
  // not show an empty group.
  if (FImprimirCabecalho) {
    ImprimirCabecalhoQuebra("Sem Tipo Aula");
    FImprimirCabecalho = false;
  }
  SomarTotais(ImprimirLinha(0));
  FTotalizarSemTipoAula = true;
  ++FRegistro;
}

void TkrolORLiquidoFerias::ImprimirValorTipoAula() {
  if (FImprimirCabecalho) {
    ImprimirCabecalhoQuebra(
        "Tipo Aula: " + std::to_string(FMapProfTipoAula->CodigoProfTipoAula->AsInteger()) + " " +
        FMapProfTipoAula->DescrProfTipoAula->AsString());
    FImprimirCabecalho = false;
  }
  SomarTotais(ImprimirLinha(2));
  FTotalizarTipoAula = true;
  ++FRegistro;
}

void TkrolORLiquidoFerias::ImprimirTotalTipoAula(double valor) {
  // Section 10 is shared with the headings, so the label loses its bold for the total and gets it
  // back afterwards.
  Ferias::DefinirNegrito(*this, "Etiqueta13", false);
  RepParam("pCabecalho", FTotalizarTipoAula ? "Total do Tipo Aula: " : "Total sem Tipo Aula: ");
  RepParam("pTValor", Valor(valor));
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{10, 2}})) Rep()->SetCSLIsPageEnd(true);
  RepPrintSection(10);
  Ferias::DefinirNegrito(*this, "Etiqueta13", true);
}

void TkrolORLiquidoFerias::FinalizarTipoAula() {
  // The total has to be printed before the flags are cleared, because FTotalizarTipoAula chooses
  // its title.
  if (FTotalQuebra[3] > 0) ImprimirTotalTipoAula(FTotalQuebra[3]);
  FImprimirCabecalho = true;
  FTotalizarTipoAula = false;
  FTotalizarSemTipoAula = false;
  FTotalQuebra[3] = 0;
}

// The first walk of a block prints employees without class type amounts; if others were met, one
// walk follows for each class type of the company. With types 1 and 2 such a block is walked three
// times, and it closes when the class type cursor runs out. A block without such employees closes
// after the first walk.
void TkrolORLiquidoFerias::ImprimirPorTipoAula() {
  IniciarProfessores();
  FTotalRegistro += FCurCalculoProf->RecordCount();
  ReiniciarVencimento();
  auto& ds = Ds();
  while (!ds.Eof()) {
    AtualizarVencimento();
    Quebra->IniciarBloco();
    if (FImprimindoProfessores) {
      // The order of the two searches matters: the second must be the last to move the cursor, so
      // that it rests on the class type being printed.
      if (ExisteCalculoProf() && ExisteCalculoProfTipoAula()) ImprimirValorTipoAula();
    } else if (!ExisteCalculoProf()) {
      ImprimirSemTipoAula();
    } else {
      FBlocoTemProfessor = true;
    }
    if (Quebra->VaiQuebrar()) {
      FinalizarTipoAula();
      if (!FImprimindoProfessores) {
        FImprimindoProfessores = true;
        FCurTipoAula->First();
      } else {
        FCurTipoAula->Next();
      }
      if (FBlocoTemProfessor && !FCurTipoAula->Eof()) {
        // The next class type's walk of the block.
        ds.RestoreSavePoint();
        // Set again after each return, so that the walk for the following class type has a row to
        // go back to.
        ds.SetSavePoint();
      } else {
        FecharBloco();
        ds.Next();
        IniciarProfessores();
      }
    } else {
      ds.Next();
    }
    Rep()->CSLShowProgress(FRegistro, FTotalRegistro);
  }
}
