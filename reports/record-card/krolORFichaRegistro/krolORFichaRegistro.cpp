/*
 * Prints an employee record card: for each row of the main query a front section with address,
 * council, parents and dependants, then an optional teacher block and the histories chosen by item
 * number. Executar reads the parameters once; for each employee it loads the codes into the
 * execution object, whose numbered slots run the statements, and sets the variables before
 * printing. The class-type cursor is opened once for all employees and shared by the teacher block
 * and the class-hours history; each narrows it by a range and must cancel that range afterwards.
 */
#include "krolORFichaRegistro.h"

#include <vector>

#include "DefinirNegrito.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "payroll/Xextval.h"
#include "report/Krwclass.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

using FichaRegistro::TExecucaoFicha;
using FichaRegistro::TFormaHistorico;

namespace {

const char* const kSQLConselho = "select NomeConselho  from ConselhoProfis where CodigoConselho = :pCodigoConselho order by 1";
const char* const kSQLDependentes =
    "  select CodigoDepend,         NomeDepend,         DataNasc,         Parentesco,         Sexo,         "
    "CodigoEmpresa    from Dependente   where CodigoEmpresa = :CodigoEmpresa     and CodigoFuncContr = "
    ":CodigoFuncContr order by 1";

// A history item runs its statement in the slot of its own number, so the other statements take
// numbers that no item uses here: 0, 12 and 13. Item 14 is the highest index, hence 15 slots.
enum { kSlotDependentes = 0, kSlotConselho = 12, kSlotRescisaoSindical = 13, kSlots = 15 };

bool SemTexto(const std::string& s) { return rtl::Trim(s).empty(); }

}  // namespace

std::string TkrolORFichaRegistro::PegarTextoParentesco(int codigo) {
  // Entry n describes code n + 1, so code 3 is "Pai/Mãe". A change in the number of entries must
  // also change the bound 22 below.
  static const char* const textos[] = {
      "Filho/Filha",
      "Cônjuge",
      "Pai/Mãe",
      "Avô/Avó",
      "Bisavô/Bisavó",
      "Sobrinho/Sobrinha",
      "Tio/Tia",
      "Neto/Neta",
      "Sogro/Sogra",
      "Genro/Nora",
      "Enteado/Enteada",
      "Irmão/Irmã",
      "Filho(a) Adotivo(a)",
      "Outros",
      "Menor Sob Tutela",
      "Companheiro(a) com o(a) qual tenha filho ou viva há mais de 5 (cinco) anos",
      "Filho(a) ou enteado(a) universitário(a) ou cursando escola técnica de 2º grau, até 24 (vinte e quatro) anos",
      "Filho(a) ou enteado(a) em qualquer idade, quando incapacitado física e/ou mentalmente para o trabalho",
      "Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, com idade até 24 anos, se ainda estiver cursando "
      "estabelecimento de nível superior ou escola técnica de 2º grau, desde que tenha detido sua guarda judicial até "
      "os 21 anos",
      "Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, do(a) qual detenha a guarda judicial, em qualquer idade, "
      "quando incapacitado física e/ou mentalmente para o trabalho",
      "Menor pobre, até 21 (vinte e um) anos, que crie e eduque e do qual detenha a guarda judicial",
      "Ex-cônjuge que Receba Pensão de Alimentos",
  };
  return codigo >= 1 && codigo <= 22 ? textos[codigo - 1] : "";
}

bool TkrolORFichaRegistro::ParentescoMarcado(const std::string& parentesco) const {
  // The semicolons on both sides make this a match of whole codes. The comparison is textual: "03"
  // is found in ";01;03;", while "3" is not.
  return FSelecaoParentesco.find(";" + parentesco + ";") != std::string::npos;
}

// Type, street and complement bring their separators only when they have text; the number is
// appended as it is. "Rua", "XV", "120" and "sala 3" give "Rua: XV, 120, sala 3".
std::string TkrolORFichaRegistro::PegarEnderecoCompleto() {
  auto t = [this](const char* c) { return FPrincipal->FieldByName(c).AsString(); };
  std::string s;
  if (!t("DescrTipoLograd_1").empty()) s += t("DescrTipoLograd_1") + ": ";
  if (!t("EnderEstab").empty()) s += t("EnderEstab") + ", ";
  s += t("Numero");
  if (!t("ComplEnderEstab").empty()) s += ", ";
  s += t("ComplEnderEstab");
  return s;
}

std::string TkrolORFichaRegistro::PegarMunicipioCompleto() {
  auto t = [this](const char* c) { return FPrincipal->FieldByName(c).AsString(); };
  std::string s = t("NomeMunicEstab");
  if (!t("SiglaEstadoEstab").empty()) s += " - ";
  s += t("SiglaEstadoEstab");
  const std::string cep = t("CEP");
  std::string semBrancos;
  for (char c : cep)
    if (c != ' ') semBrancos += c;
  // An empty masked postal code is only its dot and hyphen.
  if (semBrancos != ".-") s += " - " + cep;
  return s;
}

// Enables the observation option only while item 9, the annotations, is selected, since no other
// history uses it. The control's text is preferred; the parameter's own value is read when no
// control is found.
void TkrolORFichaRegistro::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  if (AParam == nullptr || rtl::CompareText(AParam->NomeParam(), "pTipoCons") != 0) return;
  auto& params = GetParams();
  auto* controle = params.EdFindFieldControl("pTipoCons");
  const std::string valor = controle != nullptr ? controle->GetAsString() : AParam->GetAsString();
  params.EdEnabledField("pImprimeObserv", Krolsfuncoes_u::BitLigado(valor, 9));
}

void TkrolORFichaRegistro::ImprimirInterno() {
  TExecucaoFicha ex(*this, kSlots);
  try {
    Executar(ex);
  } catch (...) {
    ex.Liberar();
    Kutildb::DestruirSQL(FCurFuncContratoProf);
    throw;
  }
  ex.Liberar();
  Kutildb::DestruirSQL(FCurFuncContratoProf);
}

void TkrolORFichaRegistro::Executar(TExecucaoFicha& ex) {
  auto& params = GetParams();
  // Both parameters are optional: without them the flag stays false and the union setting is 2.
  const auto* ultimos = params.ParamUnCheck("pListarHistorico");
  FListarHistoricoUltimosDois = ultimos != nullptr && ultimos->GetAsString() == "1";
  const auto* sindical = params.ParamUnCheck("pListarHistoricoSindical");
  FListarHistoricoSindical = sindical != nullptr ? static_cast<unsigned char>(rtl::StrToIntDef(sindical->GetAsString(), 2)) : 2;
  FPrincipal = Rep()->GetQueries(0).GetDataQuery();
  ex.Principal = FPrincipal;

  FTiposContribuicao = params.GetValues("pTipoGRCSCHeck");
  if (SemTexto(FTiposContribuicao)) FTiposContribuicao = "1;2;3;4;5";
  FSQLContribuicao = FichaRegistro::MontarSQLContribuicaoSindical(FListarHistoricoSindical, FTiposContribuicao);
  // The added semicolons let whole items be searched for: "1;11" becomes ";1;11;", where ";1;"
  // cannot match inside "11".
  FSelecaoHistorico = ";" + params.GetValues("pTipoCons") + ";";
  FSelecaoParentesco = ";" + params.GetValues("pTipoParentesco") + ";";

  Db::TkClientDataSet& ds = *FPrincipal;
  ds.First();
  if (ds.Eof()) return;
  AbrirCursorContratoProfessor();
  int feitos = 0;
  ex.DiaSemana = 0;
  const int total = ds.RecordCount();

  while (!ds.Eof()) {
    const int empresa = ds.FieldByName("CodigoEmpresa").AsInteger();
    const int contrato = ds.FieldByName("CodigoFuncContr").AsInteger();
    Db::TField& dem = ds.FieldByName("DataDem");
    // 0 stands for no dismissal; ImprimirHistoricoSindical tests for it before looking up
    // termination contributions.
    ex.DataDem = dem.IsNull() ? 0 : static_cast<double>(dem.AsDateTime());
    ex.Var("pEnderecoCompleto", PegarEnderecoCompleto());
    ex.Var("pMunicipioCompleto", PegarMunicipioCompleto());
    const int conselho = ds.FieldByName("CodigoConselho").IsNull() ? 0 : ds.FieldByName("CodigoConselho").AsInteger();
    // Must come before this employee's statements: ex.Executar receives only a slot and a text, so
    // the company, contract and council codes come from ex.
    ex.AtualizarParametros(empresa, contrato, conselho);

    if (conselho != 0) {
      Db::TkClientDataSet& c = ex.Executar(kSlotConselho, kSQLConselho);
      ex.Var("pNomeConselho", c.Eof() ? std::string() : c.FieldByName("NomeConselho").AsString());
    } else {
      ex.Var("pNomeConselho", "");
    }

    // Emptied for each employee, or a contract type that does not fill them would show the
    // previous employee's number.
    ex.Var("pInscrLegenda", "");
    ex.Var("pInscrValor", "");
    const int tipoContr = rtl::StrToIntDef(rtl::Trim(ds.FieldByName("TipoContr").AsString()), 0);
    if (tipoContr == 4 || tipoContr == 6 || tipoContr == 8) {
      ex.Var("pInscrLegenda", "Numero Inscrição INSS: ");
      ex.Var("pInscrValor", ds.FieldByName("NumeroInscrINSS").AsString());
    }
    ex.Var("pSalExtenso", Xextval::ValorPorExtenso(ds.FieldByName("ValorSal").AsFloat(), "real", "reais"));
    // The social name is an optional column: without it pNomeFunc is not set here, and when it is
    // empty NomeFunc is used.
    if (Db::TField* social = ds.FindField("NomeSocial")) {
      ex.Var("pNomeFunc", social->AsString().empty() ? ds.FieldByName("NomeFunc").AsString() : social->AsString());
    }
    ex.Var("pNomePai", " ");
    ex.Var("pNomeMae", " ");
    ImprimirDependentes(ex);
    ex.Imprimir(8);
    // The presence of the parameter, not its value, turns the teacher block on; EhProfessor
    // applies the same test.
    if (params.ParamUnCheck("pRelatorioProfessor") != nullptr) ImprimirBlocoProfessor();
    ImprimirHistoricos(ex);

    ++feitos;
    ds.Next();
    // Without histories the cards follow one another on the page.
    if (FSelecaoHistorico != "; ;") Rep()->SetCSLIsPageEnd(true);
    if (Rep()->CSLShowProgress(feitos, total)) break;
  }
}

void TkrolORFichaRegistro::ImprimirDependentes(TExecucaoFicha& ex) {
  // All nine lines are emptied first, since an employee with fewer dependants would otherwise show
  // the rest of the previous card.
  for (int n = 1; n <= 9; ++n)
    for (const char* v : {"pCodDep", "pNomeDep", "pNascDep", "pParentDep"}) ex.Var(v + std::to_string(n), "");
  Db::TkClientDataSet& d = ex.Executar(kSlotDependentes, kSQLDependentes);
  if (d.Eof()) {
    for (const char* v : {"pCodDep", "pNomeDep", "pNascDep", "pParentDep"}) ex.Var(v, "");
  }
  int n = 1;
  // The loop goes on after the ninth line because a parent may still follow; parents are taken
  // whether or not their kinship is selected. With several "03" rows of one sex, the highest
  // CodigoDepend wins.
  for (; !d.Eof(); d.Next()) {
    const std::string parentesco = d.FieldByName("Parentesco").AsString();
    const int sexo = d.FieldByName("Sexo").AsInteger();
    if (parentesco == "03" && sexo == 1) ex.Var("pNomePai", d.FieldByName("NomeDepend").AsString());
    if (parentesco == "03" && sexo == 2) ex.Var("pNomeMae", d.FieldByName("NomeDepend").AsString());
    if (ParentescoMarcado(parentesco) && n <= 9) {
      ex.Var("pCodDep", "Ficha Familiar");
      ex.Var("pNomeDep", "Nome");
      ex.Var("pNascDep", "Nascimento");
      ex.Var("pParentDep", "Parentesco");
      const std::string k = std::to_string(n);
      ex.Var("pCodDep" + k, d.FieldByName("CodigoDepend").AsString());
      ex.Var("pNomeDep" + k, d.FieldByName("NomeDepend").AsString());
      ex.Var("pNascDep" + k, parentesco == "03" ? std::string() : d.FieldByName("DataNasc").AsString());
      ex.Var("pParentDep" + k, PegarTextoParentesco(rtl::StrToIntDef(rtl::Trim(parentesco), 0)));
      ++n;
    }
  }
}

void TkrolORFichaRegistro::AbrirCursorContratoProfessor() {
  // The filter is appended after the WHERE condition, so its text has to fit there. In the join, a
  // period without an end date takes only the value that starts on the same day, because a
  // comparison with a null DATAFINAL is never true.
  const std::string filtro = FichaRegistro::FiltroContratosProfessor(*this);
  // One row per class-type value in force within a class-type contract
  // period, teachers only.
  const std::string sql =
      "SELECT FCP.CODIGOEMPRESA, FCP.CODIGOFUNCCONTR, FSP.DATAINICIAL, FCP.QTDEHORADIURNA, FCP.QTDEHORANOTURNA, "
      "(FCP.QTDEHORADIURNA + FCP.QTDEHORANOTURNA) QTDEHORADIARIA, FCP.CODIGOPROFTIPOAULA, PTA.DESCRPROFTIPOAULA, "
      "FSP.VALORAULA, M.CODIGOMOTIVO, M.DESCRMOTIVO, FSP.SEQFUNCSALARIO FROM FUNCCONTRATO FC JOIN FUNCCONTRATOPROF FCP "
      "ON FCP.CODIGOEMPRESA = FC.CODIGOEMPRESA AND FCP.CODIGOFUNCCONTR = FC.CODIGOFUNCCONTR JOIN PROFTIPOAULA PTA ON "
      "PTA.CODIGOEMPRESA = FCP.CODIGOEMPRESA AND PTA.CODIGOPROFTIPOAULA = FCP.CODIGOPROFTIPOAULA JOIN FUNCSALARIOPROF "
      "FSP ON FSP.CODIGOEMPRESA = FC.CODIGOEMPRESA AND FSP.CODIGOFUNCCONTR = FC.CODIGOFUNCCONTR AND "
      "FSP.CODIGOPROFTIPOAULA = PTA.CODIGOPROFTIPOAULA AND ((FSP.DATAINICIAL >= FCP.DATAINICIAL AND FSP.DATAINICIAL <= "
      "FCP.DATAFINAL) OR (FSP.DATAINICIAL = FCP.DATAINICIAL AND FCP.DATAFINAL IS NULL)) LEFT JOIN MOTIVO M ON "
      "M.CODIGOMOTIVO = FCP.CODIGOMOTIVO WHERE FC.FORMACALCULO IN (2, 3)  " +
      filtro + " ";
  FCurFuncContratoProf = Kutildb::ExecutarSQL(sql, nullptr, true, false, -1, "", nullptr, true);
  // LocalizarContratoProfessor and the ranges depend on this field order: they give keys of two or
  // three leading fields. Within a contract the rows come by start date and class type.
  FCurFuncContratoProf->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr;DataInicial;DescrProfTipoAula");
}

bool TkrolORFichaRegistro::LocalizarContratoProfessor() {
  return Kutildb::CDS(FCurFuncContratoProf)
      ->FindKey({FPrincipal->FieldByName("CodigoEmpresa").AsVariant(), FPrincipal->FieldByName("CodigoFuncContr").AsVariant()});
}

// A teacher needs both the report parameter and at least one class-type row; testing the parameter
// first spares the search in other reports.
bool TkrolORFichaRegistro::EhProfessor() {
  return GetParams().ParamUnCheck("pRelatorioProfessor") != nullptr && LocalizarContratoProfessor();
}

void TkrolORFichaRegistro::ImprimirTiposAulaProfessor() {
  auto& cds = *FCurFuncContratoProf;
  // The third key field is the admission date, so only values that start on that day are listed
  // here, whereas the class-hours history takes the whole contract.
  const std::vector<rtl::Variant> chave{FPrincipal->FieldByName("CodigoEmpresa").AsVariant(),
                                        FPrincipal->FieldByName("CodigoFuncContr").AsVariant(),
                                        FPrincipal->FieldByName("DataAdm").AsVariant()};
  cds.SetRange(chave, chave);
  cds.First();
  auto& params = GetParams();
  const char* const rotulos[] = {"Etiqueta190", "Etiqueta193", "Etiqueta185", "Etiqueta188", "Etiqueta189"};
  // Section 34 serves as header and as detail line. For the header the labels turn bold and get
  // literal captions; bold is switched off again before the details.
  if (!cds.Eof()) {
    for (const char* r : rotulos) Ferias::DefinirNegrito(*this, r, true);
    params.SetValues("C1", "Remuneração por Atividade Tipo de Aula ");
    params.SetValues("C2", "");
    params.SetValues("C3", "Carga Horária por Atividade");
    RepObjCaption("Etiqueta188", "Modo Pgto");
    RepObjCaption("Etiqueta189", "Período");
    RepPrintSection(34);
    for (const char* r : rotulos) Ferias::DefinirNegrito(*this, r, false);
  }
  for (; !cds.Eof(); cds.Next()) {
    params.SetValues("C1", cds.FieldByName("DescrProfTipoAula").AsString());
    params.SetValues("C2",
                     rtl::FormatFloat("R$ ##,###,###,##0.00", cds.FieldByName("ValorAula").AsFloat()) + " por Hora Aula");
    params.SetValues("C3", "");
    // The header replaced these two captions with literals, so the data expressions are put back
    // before the details are printed.
    RepObjCaption("Etiqueta188", "@IsData~[Step_1.ModoPgto]~");
    RepObjCaption("Etiqueta189", "@IsData~[Step_1.PerPgto]~");
    // The daily quantity is the sum of day and night minutes: 300 and 120 give 420, shown as
    // "07:00".
    const std::string horas =
        Kutil::ConverteMinutoEmHoraStr(cds.FieldByName("QtdeHoraDiaria").AsFloat(), false, "%hh:%mm", false);
    const bool diurnas = cds.FieldByName("QtdeHoraDiurna").AsFloat() > 0;
    const bool noturnas = cds.FieldByName("QtdeHoraNoturna").AsFloat() > 0;
    // Later assignments override earlier ones: hours of both kinds end with the combined text, one
    // kind keeps its own, and with neither C3 stays empty.
    if (diurnas) params.SetValues("C3", horas + " - Diurnas por Semana");
    if (noturnas) params.SetValues("C3", horas + " - Noturnas por Semana");
    if (diurnas && noturnas) params.SetValues("C3", horas + " - Diurnas / Noturnas por Semana");
    RepPrintSection(34);
  }
  // Without this the next employee's search would be confined to the rows of this one.
  cds.CancelRange();
}

void TkrolORFichaRegistro::ImprimirBlocoProfessor() {
  auto* rep = Rep();
  auto cabe = [rep](int secao) { return rep->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{secao, 1}}); };
  if (!cabe(31)) rep->SetCSLIsPageEnd(true);
  RepPrintSection(31);
  if (LocalizarContratoProfessor()) {
    ImprimirTiposAulaProfessor();
  } else {
    for (int s : {32, 33}) {
      if (!cabe(s)) rep->SetCSLIsPageEnd(true);
      RepPrintSection(s);
    }
  }
  if (cabe(36)) {
    RepPrintSection(36);
    return;
  }
  // Near the page foot: fill the page with empty class lines (keeping room
  // for the closing line 35), close it and repeat the closing on the next
  // page.
  auto& params = GetParams();
  // The filler lines reuse section 34, so the values and captions of the last class type are
  // cleared first.
  for (const char* c : {"C1", "C2", "C3"}) params.SetValues(c, "");
  RepObjCaption("Etiqueta188", "");
  RepObjCaption("Etiqueta189", "");
  while (rep->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{34, 1}, {35, 1}})) RepPrintSection(34);
  RepPrintSection(35);
  rep->SetCSLIsPageEnd(true);
  RepPrintSection(35);
  RepPrintSection(36);
}

// Prints the selected histories. The order of the blocks below is the print order and differs from
// the item numbers: for a non-teacher, 8 is followed by 11, 9, 10 and 14.
void TkrolORFichaRegistro::ImprimirHistoricos(TExecucaoFicha& ex) {
  using namespace FichaRegistro;
  auto marcado = [this](int item) { return ItemHistoricoMarcado(FSelecaoHistorico, item); };
  const bool ud = FListarHistoricoUltimosDois;
  const TFormaHistorico forma = TFormaHistorico::Ficha;
  // The common pattern: the statement into the item's slot, the header once
  // (after its pre-header assignments) and one detail per row.
  auto historico = [&](int item, int tipo, int cabecalho, int detalhe, auto preCabecalho, auto colunas) {
    Db::TkClientDataSet& ds = ex.Executar(item, PegarSQLHistorico(tipo, ud));
    if (ds.Eof()) return false;
    preCabecalho();
    ex.ImprimirMantendo(cabecalho);
    for (; !ds.Eof(); ds.Next()) {
      colunas(ds);
      ex.Imprimir(detalhe);
    }
    return true;
  };
  auto nada = [] {};
  // Decided once, because it selects both what item 10 prints and whether item 6 is printed at
  // all.
  const bool professor = EhProfessor();

  if (marcado(1)) {
    Db::TkClientDataSet& ds = ex.Executar(1, PegarSQLHistorico(hSalario, ud));
    if (!ds.Eof()) ex.ImprimirMantendo(9);
    ex.SalariosAnteriores.clear();
    for (; !ds.Eof(); ds.Next()) {
      ColunasSalario(ex, ds, forma);
      ex.Imprimir(10);
    }
  }
  if (marcado(2))
    historico(2, hAfastamentos, 11, 12,
              [&] {
                // Sections 11 and 12 also serve item 8, so each of the two items sets its own
                // captions right before the header.
                ex.Col(1, "Afastamentos");
                ex.Col(2, "Data Afastamento");
                ex.Col(3, "Data Término");
                ex.Col(4, "Situação");
                ex.Col(5, "Descrição");
              },
              [&](Db::TkClientDataSet& ds) { ColunasAfastamento(ex, ds); });
  if (marcado(3)) {
    Db::TkClientDataSet& ds = *Krolsfuncoes_u::ListarFerias(ex.CodigoEmpresa, ex.CodigoFuncContr, ud);
    if (!ds.Eof()) ex.ImprimirMantendo(13);
    for (; !ds.Eof(); ds.Next()) {
      ColunasFerias(ex, ds, forma);
      ex.Imprimir(14);
    }
  }
  if (marcado(4)) ImprimirHistoricoSindical(ex);
  if (marcado(5))
    historico(5, hCargos, 17, 18, nada, [&](Db::TkClientDataSet& ds) { ColunasCargo(ex, ds); });
  if (professor) {
    if (marcado(10)) {
      // Section 27 is shared with the working hours of non-teachers, which is why both branches
      // set all five captions.
      RepObjCaption("Etiqueta41", "Carga Horária por Tipo de Aula");
      RepObjCaption("Etiqueta45", "Data Inicial");
      RepObjCaption("Etiqueta43", "Tipo Aula");
      RepObjCaption("Etiqueta42", "Carga Hora Semanal");
      RepObjCaption("Etiqueta44", "");
      // Needs no test for rows: professor is true only when the cursor holds at least one row of
      // this contract.
      ex.ImprimirMantendo(27);
      auto& cds = *FCurFuncContratoProf;
      const std::vector<rtl::Variant> chave{rtl::Variant(ex.CodigoEmpresa), rtl::Variant(ex.CodigoFuncContr)};
      cds.SetRange(chave, chave);
      for (cds.First(); !cds.Eof(); cds.Next()) {
        ex.Col(1, rtl::FormatDateTime("dd/mm/yyyy", cds.FieldByName("DataInicial").AsDateTime()));
        ex.Col(2, cds.FieldByName("DescrProfTipoAula").AsString());
        ex.Col(3, Kutil::ConverteMinutoEmHoraStr(cds.FieldByName("QtdeHoraDiaria").AsFloat(), false, "%hh:%mm", false) +
                      " por Semana");
        ex.Col(4, "");
        ex.Imprimir(28);
      }
      cds.CancelRange();
    }
  } else if (marcado(6)) {
    historico(6, hEscalas, 19, 20, nada, [&](Db::TkClientDataSet& ds) { ColunasEscala(ex, ds, forma); });
  }
  if (marcado(7))
    historico(7, hTransferencias, 21, 22, nada, [&](Db::TkClientDataSet& ds) { ColunasTransferencia(ex, ds); });
  if (marcado(8))
    historico(8, hEstabilidades, 11, 12,
              [&] {
                ex.Col(1, "Estabilidades");
                ex.Col(2, "Data Inicial");
                ex.Col(3, "Data Final");
                ex.Col(4, "Estabilidade");
                ex.Col(5, "Descrição");
              },
              [&](Db::TkClientDataSet& ds) { ColunasEstabilidade(ex, ds); });
  if (marcado(11))
    historico(11, hAdicionais, 23, 24, nada, [&](Db::TkClientDataSet& ds) { ColunasAdicional(ex, ds); });
  if (marcado(9)) {
    const bool observ = GetParams().GetValues("pImprimeObserv") == "1";
    // Without the option the heading is a blank and each text is empty, so the annotations print
    // without observations.
    historico(9, hAnotacoes, 25, 26, [&] { ex.Var("pDescrObserv", observ ? "Observação" : " "); },
              [&](Db::TkClientDataSet& ds) {
                ColunasAnotacao(ex, ds);
                ex.Var("pObserv", observ ? ds.FieldByName("Observ").AsString() : std::string());
              });
  }
  if (!professor && marcado(10)) {
    RepObjCaption("Etiqueta41", "Carga Horária");
    RepObjCaption("Etiqueta45", "Dia");
    RepObjCaption("Etiqueta43", "Entrada");
    RepObjCaption("Etiqueta42", "Saída");
    RepObjCaption("Etiqueta44", "Horas");
    historico(10, hHorarios, 27, 28,
              [&] {
                for (const char* o : {"Etiqueta43", "Etiqueta42", "Etiqueta45"})
                  RepObjProperty(o, "Alignment", "kpqaCenter");
              },
              [&](Db::TkClientDataSet& ds) { ColunasHorario(ex, ds, forma); });
  }
  if (marcado(14)) {
    // The restriction used by the other histories is not applied here: the flag is false whatever
    // the parameter says.
    Db::TkClientDataSet& ds = ex.ExecutarValores(
        14, PegarSQLHistorico(hRescisao, false), rtl::VarArrayOf({ex.CodigoEmpresa, ex.CodigoFuncContr}));
    if (!ds.Eof()) ex.ImprimirMantendo(29);
    for (; !ds.Eof(); ds.Next()) {
      ColunasRescisao(ex, ds, forma);
      ex.Imprimir(30);
    }
  }
}

// Prints the calculated contributions and then, for a dismissed employee, those of the
// termination. Section 15 is printed once, by whichever set first has rows.
void TkrolORFichaRegistro::ImprimirHistoricoSindical(TExecucaoFicha& ex) {
  using namespace FichaRegistro;
  TOpcoesContribuicao op;
  op.Tipos = FTiposContribuicao;
  Db::TkClientDataSet& calculadas = ex.Executar(4, FSQLContribuicao);
  // Remembered now, as printing works on the same dataset and Eof may no longer tell whether it
  // had rows.
  const bool vazias = calculadas.Eof();
  if (!vazias) ex.ImprimirMantendo(15);
  ImprimirContribuicoes(*this, calculadas, op);
  // Ordered by pcCompet for the merge below; the printing above still used the earlier order.
  calculadas.SetIndexFieldNames("pcCompet");
  if (ex.DataDem != 0) {
    Db::TkClientDataSet& rescisao =
        ex.ExecutarValores(kSlotRescisaoSindical, SQLContribuicaoRescisao(kCompetenciaRescisaoInicioMes),
                           rtl::VarArrayOf({ex.CodigoEmpresa, ex.CodigoFuncContr}));
    MesclarContribuicoesRescisao(calculadas, rescisao);
    // Tested after the merge, which also receives this dataset. The header is added only if the
    // calculated set printed none.
    if (vazias && !rescisao.Eof()) ex.ImprimirMantendo(15);
    ImprimirContribuicoes(*this, rescisao, op);
  }
  // Drops the merge order before the slot serves the next employee.
  calculadas.SetIndexFieldNames("");
}
