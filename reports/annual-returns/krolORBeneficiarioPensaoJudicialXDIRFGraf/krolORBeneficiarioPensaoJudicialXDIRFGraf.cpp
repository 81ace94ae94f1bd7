/*
 * Audits the registration of pension beneficiaries paid in the base year and prints the ones that
 * fail. ImprimirInterno drives the steps in a fixed order, since each uses what the previous one
 * left in the members: parameters, database cursors, work tables, audit, break setup, printing.
 * The audit walks the query result and copies each failing beneficiary into two in-memory tables,
 * one row per contract and one per beneficiary. Printing then walks the contracts and, through a
 * range on the shared keys, the beneficiaries of each. The break object calls back for company
 * headings and totals.
 */
#include "krolORBeneficiarioPensaoJudicialXDIRFGraf.h"

#include <algorithm>
#include <vector>

#include "PegarTextoDicionario.h"
#include "db/FieldMapper.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "report/Kfracontrole.h"
#include "report/QuebraMemo.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORBeneficiarioPensaoJudicialXDIRFGraf {

// Field pointers of the beneficiary query. The names must match the columns of the select in
// AbrirBeneficiarios.
struct TkMapPensaoJud : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoFuncContr = nullptr, *NomeFunc = nullptr, *CodigoBenef = nullptr,
             *NomeBenef = nullptr, *DataNasc = nullptr, *Parentesco = nullptr, *CPFBenef = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoFuncContr", CodigoFuncContr)("NomeFunc", NomeFunc)(
        "CodigoBenef", CodigoBenef)("NomeBenef", NomeBenef)("DataNasc", DataNasc)("Parentesco", Parentesco)(
        "CPFBenef", CPFBenef);
  }
};
// The clone is a data set of its own with its own position, so it needs its own field pointers;
// the column names are inherited unchanged.
struct TkMapCloneDadosPensaoJud : TkMapPensaoJud {};

// One row per contract with a flagged beneficiary. Totalizador holds 1 in each row and feeds the
// break object; the printed counts come from FTotalQuebra instead.
struct TkMapDadosPensaoJud : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoFuncContr = nullptr, *NomeFunc = nullptr, *Totalizador = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoFuncContr", CodigoFuncContr)("NomeFunc", NomeFunc)("Totalizador",
                                                                                                 Totalizador);
  }
};

// One row per flagged beneficiary. Birth date, relationship and CPF are already print-ready text
// here, with "Em Branco" standing where data is missing.
struct TkMapDadosBeneficiario : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoFuncContr = nullptr, *CodigoBenef = nullptr, *NomeBenef = nullptr,
             *DataNasc = nullptr, *Parentesco = nullptr, *CPFBenef = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoFuncContr", CodigoFuncContr)("CodigoBenef", CodigoBenef)(
        "NomeBenef", NomeBenef)("DataNasc", DataNasc)("Parentesco", Parentesco)("CPFBenef", CPFBenef);
  }
};

namespace {

const char* const kEmBranco = "Em Branco";
// The width of the kinship column (etiParentesco, section 11).
constexpr int kLarguraParentesco = 34;

// A CPF made of zeros counts as missing, just like a null one.
bool CPFEmBranco(const Db::TField& f) { return f.IsNull() || f.AsString() == "000.000.000-00"; }
// Code 99 counts as no relationship; the trim lets padded codes match as well.
bool ParentescoEmBranco(const Db::TField& f) { return f.IsNull() || rtl::Trim(f.AsString()) == "99"; }
bool NascimentoEmBranco(const Db::TField& f) { return f.IsNull(); }

// Items count from 1 here, while the check list control counts its entries from 0.
bool Ligado(const std::string& listar, int item) { return Krolsfuncoes_u::BitLigado(listar, item); }

}  // namespace

// Item 4 wins over the single checks. Otherwise the names are joined as a Portuguese list: "1;2;3"
// gives "CPF", then ", Nascimento" because another name follows, then " e Parentesco"; "1;2" gives
// "CPF e Nascimento". Nothing ticked gives an empty title.
std::string TkrolORBeneficiarioPensaoJudicialXDIRFGraf::TextoTitulo(const std::string& listar) {
  if (Ligado(listar, 4)) return "Auditoria DIRF";
  const bool cpf = Ligado(listar, 1), nasc = Ligado(listar, 2), parent = Ligado(listar, 3);
  std::string t;
  if (cpf) t += "CPF";
  // The std::string on the right makes this a string concatenation; two plain literals could not
  // be added.
  if (nasc) t += (cpf && parent ? ", " : cpf ? " e " : "") + std::string("Nascimento");
  if (parent) t += (cpf || nasc ? " e " : "") + std::string("Parentesco");
  return t;
}

// Keeps the full audit and the single checks from being ticked together. Changes to other
// parameters pass through to the base class and end here.
void TkrolORBeneficiarioPensaoJudicialXDIRFGraf::DoParamChange(Kfracontrole::TkFraControle* Sender,
                                                               Kpqclass::TkpqParamItem* AParam) {
  TkrwBaseDll::DoParamChange(Sender, AParam);
  if (AParam == nullptr || !rtl::SameText(AParam->NomeParam(), "pListar")) return;
  auto* lista =
      dynamic_cast<Kfracontrole::TkFraCtrlNDCheckListBox*>(GetParams().EdFindFieldControl("pListar"));
  // The rules below address entries 0 to 3, so a shorter list is left alone.
  if (lista == nullptr || lista->GetCount() < 4) return;
  // Both rules read the value as it was: item 4 together with any single
  // check unticks all four.
  const std::string valor = rtl::Trim(lista->GetAsString());
  // Entry 3 is item 4. For "1;4" this line unticks item 4 and the next rule unticks items 1 to 3,
  // leaving nothing ticked; a plain "4" passes this line untouched.
  if (Ligado(valor, 1) || Ligado(valor, 2) || Ligado(valor, 3)) lista->SetChecked(3, false);
  if (Ligado(valor, 4))
    for (int i = 0; i < 3; ++i) lista->SetChecked(i, false);
}

// Copies the panel values into members before any query is built. A parameter without a control
// reads as empty text, and an unreadable date or number becomes 0.
void TkrolORBeneficiarioPensaoJudicialXDIRFGraf::LerParametros() {
  auto& p = GetParams();
  auto texto = [&p](const char* nome) {
    auto* c = p.EdFindFieldControl(nome);
    return c != nullptr ? rtl::Trim(c->GetAsString()) : std::string();
  };
  FpAnoBase = rtl::StrToDateDef(texto("pAnoBase"), 0);
  FpListar = texto("pListar");
  FpCodigoGrupoProc = rtl::StrToIntDef(texto("pCodigoGrupoProc"), 0);
  FpCodigoEmpresa = texto("pCodigoEmpresa");
  FpCodigoEstab = texto("pCodigoEstab");
  FpClassifOrgan = texto("pClassifOrgan");
  FOrdenar = static_cast<uint8_t>(rtl::StrToIntDef(texto("pOrdernar"), 0));
  // Both queries filter on this resolved company list rather than on the raw selection, so
  // headings and beneficiaries cover the same companies.
  FEmpresas = Kutildb::EmpresasGrupoCalculo(FpCodigoGrupoProc, FpCodigoEmpresa, true);
}

void TkrolORBeneficiarioPensaoJudicialXDIRFGraf::AbrirEmpresas() {
  FCurEmpresa = EmpresaEstab::AbrirEmpresas(FEmpresas, FpCodigoEstab);
  FMapEmpresa = &FCurEmpresa->PegarMapeamento<EmpresaEstab::TkMapEmpresa>();
}

// Fetches the candidates for the audit. The payment condition is an exists test, so a beneficiary
// paid twelve times in the year still gives one row. The establishment and org-chart unit come
// from the contract's latest transfer up to year end. A pension that ended on 1 January is left
// out; one that ended on 2 January stays in.
void TkrolORBeneficiarioPensaoJudicialXDIRFGraf::AbrirBeneficiarios() {
  // This text is appended straight after the last fixed condition of the where clause, so each
  // piece must bring its own leading AND or be empty.
  const std::string filtros = Kutilinclusao::FilterInterval("PJ.CodigoEmpresa", FEmpresas, 1, true) +
                              Kutilinclusao::FilterInterval("FL.CodigoEstab", FpCodigoEstab, 1, true) +
                              Kutilinclusao::FilterInterval("O.ClassifOrgan", FpClassifOrgan, 2, true);
  // Only the year of the parameter matters: any date in 2030 gives the window 01/01/2030 to
  // 31/12/2030.
  const int ano = rtl::YearOf(FpAnoBase);
  // :pDataFinal appears first, then :pDataInicial: one value each, in that order.
  const rtl::Variant datas = rtl::VarArrayOf({rtl::Variant(rtl::EncodeDate(ano, 12, 31)),
                                              rtl::Variant(rtl::EncodeDate(ano, 1, 1))});
  FCurPensaoJud = Kutildb::ExecutarSQL(
      "select PJ.CodigoEmpresa, FL.CodigoFuncContr, FP.NomeFunc, PJ.CodigoBenef, PJ.NomeBenef, PJ.DataNasc, "
      "PJ.Parentesco, PJ.CPFBenef "
      "from PensaoJud PJ "
      "join FuncContrato FC on FC.CodigoEmpresa = PJ.CodigoEmpresa and FC.CodigoFuncContr = PJ.CodigoFuncContr "
      " and FC.DataAdm <= :pDataFinal "
      "join FuncPessoa FP on FP.CodigoFuncPessoa = FC.CodigoFuncPessoa "
      "join FuncLocal FL on FL.CodigoEmpresa = PJ.CodigoEmpresa and FL.CodigoFuncContr = PJ.CodigoFuncContr "
      " and FL.DataTransf = (select max(X.DataTransf) from FuncLocal X where X.CodigoEmpresa = FL.CodigoEmpresa "
      "  and X.CodigoFuncContr = FL.CodigoFuncContr and X.DataTransf <= :pDataFinal) "
      "join Estab Es on Es.CodigoEmpresa = PJ.CodigoEmpresa and Es.CodigoEstab = FL.CodigoEstab "
      "left join Municipio M on M.SiglaEstado = Es.SiglaEstado and M.CodigoMunic = Es.CodigoMunic "
      "left join Organograma O on O.CodigoEmpresa = PJ.CodigoEmpresa and O.ClassifOrgan = FL.ClassifOrgan "
      "where exists (select 1 from CalculoPensao CP where CP.CodigoEmpresa = PJ.CodigoEmpresa "
      "  and CP.CodigoFuncContr = PJ.CodigoFuncContr and CP.CodigoBenef = PJ.CodigoBenef "
      "  and CP.DataPgto between :pDataInicial and :pDataFinal) "
      " and (PJ.DataFinal > :pDataInicial or PJ.DataFinal is null) " +
          filtros,
      datas);
  FMapPensaoJud = &FCurPensaoJud->PegarMapeamento<TkMapPensaoJud>();
  FCurPensaoJud->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr");
  // Auditar loops over FCurPensaoJud while Marcar sets ranges. Doing that on the same cursor would
  // disturb the loop, so Marcar works on this clone.
  FCurClonePensaoJud = Kutildb::CloneCDS(FCurPensaoJud);
  FMapCloneDadosPensaoJud = &FCurClonePensaoJud->PegarMapeamento<TkMapCloneDadosPensaoJud>();
  // The third index field is what lets Marcar range down to a single beneficiary.
  FCurClonePensaoJud->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr;CodigoBenef");
}

// Builds the two empty work tables that Marcar fills. Their indexes must cover the keys Marcar
// searches: company and contract in the first, plus the beneficiary in the second.
void TkrolORBeneficiarioPensaoJudicialXDIRFGraf::CriarTabelas() {
  FCurDadosPensaoJud = std::make_unique<Db::TkClientDataSet>();
  auto& f = FCurDadosPensaoJud->FieldDefs();
  f.Add("CodigoEmpresa", rtl::ftInteger);
  f.Add("CodigoFuncContr", rtl::ftInteger);
  f.Add("NomeFunc", rtl::ftString, 70);
  f.Add("Totalizador", rtl::ftInteger);
  FCurDadosPensaoJud->CreateDataSet();
  FMapDadosPensaoJud = &FCurDadosPensaoJud->PegarMapeamento<TkMapDadosPensaoJud>();
  FCurDadosPensaoJud->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr");

  FCurDadosBeneficiario = std::make_unique<Db::TkClientDataSet>();
  auto& b = FCurDadosBeneficiario->FieldDefs();
  b.Add("CodigoEmpresa", rtl::ftInteger);
  b.Add("CodigoFuncContr", rtl::ftInteger);
  b.Add("CodigoBenef", rtl::ftInteger);
  b.Add("NomeBenef", rtl::ftString, 70);
  // Text rather than a date, so that it can hold "Em Branco"; ten characters fit dd/mm/yyyy.
  b.Add("DataNasc", rtl::ftString, 10);
  b.Add("Parentesco", rtl::ftString, 70);
  b.Add("CPFBenef", rtl::ftString, 14);
  FCurDadosBeneficiario->CreateDataSet();
  FMapDadosBeneficiario = &FCurDadosBeneficiario->PegarMapeamento<TkMapDadosBeneficiario>();
  FCurDadosBeneficiario->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr;CodigoBenef");
}

// Decides which beneficiaries fail. More than one rule can hit the same row, but Marcar keeps the
// first, so the order of the tests decides the recorded reason.
void TkrolORBeneficiarioPensaoJudicialXDIRFGraf::Auditar() {
  auto& ds = *FCurPensaoJud;
  const auto& m = *FMapPensaoJud;
  const bool dirf = Ligado(FpListar, 4);
  const int ano = rtl::YearOf(FpAnoBase);
  for (ds.First(); !ds.Eof(); ds.Next()) {
    if (dirf) {
      // A missing relationship settles the row, and the remaining rules are skipped.
      if (ParentescoEmBranco(*m.Parentesco)) {
        Marcar(TTipo::Parentesco);
        continue;
      }
      // A missing birth date alone is no failure: a filled CPF makes up for it.
      if (NascimentoEmBranco(*m.DataNasc) && CPFEmBranco(*m.CPFBenef)) Marcar(TTipo::Nascimento);
      // Age is the difference of years, so whoever turns 18 during the base year is of age. For
      // 2030, a birth in 2013 gives 17 and needs no CPF; a birth in 2012 gives 18 and needs one.
      const bool menor = ano - rtl::YearOf(m.DataNasc->AsDateTime()) < 18;
      if (!menor && CPFEmBranco(*m.CPFBenef)) Marcar(TTipo::CPF);
    } else {
      // The single checks run independently of each other and know no age rule: check 1 also lists
      // a child without CPF.
      if (Ligado(FpListar, 3) && ParentescoEmBranco(*m.Parentesco)) {
        Marcar(TTipo::Parentesco);
        continue;
      }
      if (Ligado(FpListar, 2) && NascimentoEmBranco(*m.DataNasc) && CPFEmBranco(*m.CPFBenef))
        Marcar(TTipo::Nascimento);
      if (Ligado(FpListar, 1) && CPFEmBranco(*m.CPFBenef)) Marcar(TTipo::CPF);
    }
  }
}

// Records the current row of the audit cursor as failed. The contract is added on its first
// failure only, and so is the beneficiary, which makes repeated calls for the same row harmless.
void TkrolORBeneficiarioPensaoJudicialXDIRFGraf::Marcar(TTipo tipo) {
  const auto& m = *FMapPensaoJud;
  const int empresa = m.CodigoEmpresa->AsInteger(), contrato = m.CodigoFuncContr->AsInteger(),
            benef = m.CodigoBenef->AsInteger();
  auto& func = *FCurDadosPensaoJud;
  if (!func.FindKey({empresa, contrato}))
    func.AppendRecord({empresa, contrato, m.NomeFunc->AsVariant(), 1});

  auto& clone = *FCurClonePensaoJud;
  const auto& c = *FMapCloneDadosPensaoJud;
  auto& benefs = *FCurDadosBeneficiario;
  // Equal start and end keys narrow the clone to this one beneficiary.
  clone.SetRange({empresa, contrato, benef}, {empresa, contrato, benef});
  for (clone.First(); !clone.Eof(); clone.Next()) {
    // Already listed, by an earlier rule or an earlier row with the same key; the first entry
    // stands.
    if (benefs.FindKey({empresa, contrato, benef})) continue;
    // A column shows "Em Branco" when it is the reason for the mark or when it is blank anyway. A
    // row marked for its birth date therefore also shows its missing CPF.
    const std::string nasc = tipo == TTipo::Nascimento || c.DataNasc->IsNull()
                                 ? kEmBranco
                                 : rtl::DateToStr(c.DataNasc->AsDateTime());
    // Code 99 is caught before the dictionary lookup, so its caption never prints.
    const std::string parentesco = tipo == TTipo::Parentesco || ParentescoEmBranco(*c.Parentesco)
                                       ? kEmBranco
                                       : AnnualReturns::PegarTextoDicionario(*c.Parentesco, "Parentesco");
    const std::string cpf = tipo == TTipo::CPF || CPFEmBranco(*c.CPFBenef) ? kEmBranco : c.CPFBenef->AsString();
    benefs.AppendRecord({empresa, contrato, benef, c.NomeBenef->AsVariant(), nasc, parentesco, cpf});
  }
  clone.CancelRange();
}

// Prepares the company break over the contract table. It must follow Auditar, because it replaces
// the index that Marcar's key search needs.
void TkrolORBeneficiarioPensaoJudicialXDIRFGraf::MontarQuebra() {
  FQuebra = std::make_unique<Kquebra::TkQuebra>();
  FQuebra->OnCabecalhoQuebra = [this](const std::string& texto) { Cabecalho(texto); };
  FQuebra->OnTotalQuebra = [this](const std::string& titulo, bool, const rtl::TkDoubleArray&) { Total(titulo); };
  const auto& m = *FMapDadosPensaoJud;
  FQuebra->AddTotalizador(m.Totalizador);
  FCurDadosPensaoJud->SetIndexFieldNames("CodigoEmpresa");
  // The heading text is built when the break asks for it, so it shows whatever name
  // ImprimirEmpresa stored last.
  FQuebra->AddQuebra("Total da Empresa: ", m.CodigoEmpresa,
                     [this] { return FQuebra->EspacamentoNivelQuebra() + "Empresa: " + FNomeEmpresa; }, nullptr, 0,
                     false);
  // The company leads in both orders, which keeps its contracts together; a break on the company
  // would otherwise fire more than once. Order 0 sorts by contract, other values by employee name
  // with the contract settling equal names.
  FCurDadosPensaoJud->SetIndexFieldNames(FOrdenar == 0 ? "CodigoEmpresa;CodigoFuncContr;NomeFunc"
                                                       : "CodigoEmpresa;NomeFunc;CodigoFuncContr");
}

// Break heading: asks for room first and ends the page when there is none, so the heading lands on
// the new page.
void TkrolORBeneficiarioPensaoJudicialXDIRFGraf::Cabecalho(const std::string& texto) {
  RepParam("R0", texto);
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{12, 2}})) RepEndOfPage(true);
  RepPrintSection(12);
}

void TkrolORBeneficiarioPensaoJudicialXDIRFGraf::Total(const std::string& titulo) {
  if (!Rep()->CSLCanPrintSection(13)) {
    RepEndOfPage(true);
    // The total has moved to a new page, so the company heading is repeated above it.
    FQuebra->PrintCabecalho();
  }
  // Set after the heading, because Cabecalho writes R0 as well.
  RepParam("R0", FQuebra->EspacamentoNivelQuebra() + titulo);
  // The beneficiaries counted so far for the company; the totals handed to the callback are
  // ignored.
  RepParam("R1", std::to_string(FTotalQuebra));
  RepPrintSection(13);
}

// Fills the page header for the company of the current contract. It runs for each contract, and
// must do so before the block starts, since the break heading reads FNomeEmpresa.
void TkrolORBeneficiarioPensaoJudicialXDIRFGraf::ImprimirEmpresa() {
  auto& emp = *FCurEmpresa;
  const auto& e = *FMapEmpresa;
  const int empresa = FMapDadosPensaoJud->CodigoEmpresa->AsInteger();
  // Ranging on the company alone leaves all its establishments; First then picks the one with the
  // lowest code.
  emp.SetRange({empresa}, {empresa});
  emp.First();
  if (!emp.Eof()) {
    Krwutilapp::CarregarLogoEmpresa(Rep(), e.LogoTipoEmpresa->AsBytes());
    FNomeEmpresa = e.NomeEmpresa->AsString();
    RepParam("rListar", TextoTitulo(FpListar));
    RepParam("rEmpresa", e.CodigoEmpresa->AsString() + " - " + e.NomeEmpresa->AsString());
    RepParam("rInscFederal", e.InscrFederal->AsString());
    RepParam("rEndereco", e.DescrTipoLograd->AsString() + " " + e.EnderecoEstab->AsString() + " N° " +
                              e.NumEnderEstab->AsString());
    RepParam("rBairro", e.BairroEnderEstab->AsString());
    RepParam("rFone", "(" + e.DDDFone->AsString() + ") " + e.NumeroFone->AsString());
    RepParam("rCompl", e.ComplenderEstab->AsString());
    RepParam("rMunic", e.NomeMunic->AsString() + " - " + e.SiglaEstado->AsString() + " - " +
                           e.CepMunic->AsString());
  }
  emp.CancelRange();
}

// Lists the beneficiaries of the current contract, prints their count and adds it to the company's
// count.
void TkrolORBeneficiarioPensaoJudicialXDIRFGraf::ImprimirBeneficiarios() {
  const auto& f = *FMapDadosPensaoJud;
  auto& benefs = *FCurDadosBeneficiario;
  const auto& b = *FMapDadosBeneficiario;
  const int empresa = f.CodigoEmpresa->AsInteger(), contrato = f.CodigoFuncContr->AsInteger();
  benefs.SetRange({empresa, contrato}, {empresa, contrato});
  // Lifts the range on every way out, including the early return and an exception, so the next
  // contract does not start from a narrowed table.
  struct TLibera {
    Db::TkClientDataSet& ds;
    ~TLibera() { ds.CancelRange(); }
  } libera{benefs};
  benefs.First();
  if (benefs.Eof()) return;
  // The data columns' captions are set before the caption line prints, so
  // that a list without them shows no caption over empty columns.
  const bool dirf = Ligado(FpListar, 4);
  for (int n : {24, 25, 26}) RepObjProperty("Etiqueta" + std::to_string(n), "Enabled", rtl::Variant(dirf));
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{10, 2}})) RepEndOfPage(true);
  RepPrintSection(10);
  if (!dirf) {
    // Cleared once before the loop: without the full audit no row sets these again, so the columns
    // stay blank throughout.
    RepParam("rCPF", "");
    RepParam("rDataNascimento", "");
    RepParam("rParentesco", "");
  }
  int contagem = 0;
  for (; !benefs.Eof(); benefs.Next()) {
    ++contagem;
    RepParam("rCodigoBenef", b.CodigoBenef->AsString());
    RepParam("rBeneficiario", b.NomeBenef->AsString());
    if (dirf) {
      RepParam("rCPF", b.CPFBenef->AsString());
      RepParam("rDataNascimento", b.DataNasc->AsString());
      RepParam("rParentesco", b.Parentesco->AsString());
    }
    // The kinship wraps in its column (the longest run over four lines): the
    // line grows with it rather than cutting it.
    Rep()->GetSections(11)->Height =
        std::max(1, static_cast<int>(krw::LinhasDoMemo(RepParam("rParentesco"), kLarguraParentesco).size()));
    RepPrintSection(11);
  }
  RepParam("R0", FQuebra->EspacamentoNivelQuebra() + "Total de Beneficiários: ");
  RepParam("R1", std::to_string(contagem));
  RepPrintSection(13);
  // Feeds the company total: contracts with 2 and 1 beneficiaries make it 3.
  FTotalQuebra += contagem;
}

// Walks the flagged contracts in print order. With none flagged the loop does not run and nothing
// is printed.
void TkrolORBeneficiarioPensaoJudicialXDIRFGraf::Imprimir() {
  FRegistro = 0;
  FCodigoFuncionarioImprimindo = 0;
  FTotalQuebra = 0;
  auto& func = *FCurDadosPensaoJud;
  const auto& f = *FMapDadosPensaoJud;
  FTotalRegistro = func.RecordCount();
  for (func.First(); !func.Eof(); func.Next()) {
    ImprimirEmpresa();
    FQuebra->IniciarBloco();
    RepPrintSection(8);
    RepParam("rCodigoFunc", f.CodigoFuncContr->AsString());
    RepParam("rEmpregado", f.NomeFunc->AsString());
    RepPrintSection(9);
    FCodigoFuncionarioImprimindo = f.CodigoFuncContr->AsInteger();
    ImprimirBeneficiarios();
    // Asked before the block is closed, so section 14 comes ahead of the company total.
    if (FQuebra->VaiQuebrar()) RepPrintSection(14);
    FQuebra->FinalizarBloco();
    if (FQuebra->Quebrou()) {
      // Only after FinalizarBloco, whose total callback still prints this count. The next company
      // then starts from zero on a new page.
      FTotalQuebra = 0;
      Rep()->SetCSLIsPageEnd(true);
    }
    ++FRegistro;
    Rep()->CSLShowProgress(FRegistro, FTotalRegistro);
  }
}

void TkrolORBeneficiarioPensaoJudicialXDIRFGraf::ImprimirInterno() {
  // Releases cursors, work tables and the break object even when a step throws. As a local class
  // of a member function it may reach the private members.
  struct TLibera {
    TkrolORBeneficiarioPensaoJudicialXDIRFGraf& r;
    ~TLibera() {
      Kutildb::DestruirSQL(r.FCurEmpresa);
      // The clone goes before the data set it was made from.
      Kutildb::DestruirSQL(r.FCurClonePensaoJud);
      Kutildb::DestruirSQL(r.FCurPensaoJud);
      Kutildb::DestruirSQL(r.FCurDadosPensaoJud);
      Kutildb::DestruirSQL(r.FCurDadosBeneficiario);
      r.FQuebra.reset();
    }
  } libera{*this};
  LerParametros();
  AbrirEmpresas();
  AbrirBeneficiarios();
  CriarTabelas();
  Auditar();
  MontarQuebra();
  Imprimir();
}

}  // namespace krolORBeneficiarioPensaoJudicialXDIRFGraf
