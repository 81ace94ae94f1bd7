/*
 * Prints the annual RAIS listing of a base year: a block for an establishment row of RaisReg1,
 * then one section for each of its employment links in RaisReg2. The run resolves the
 * establishment filter, validates the year and walks the establishment query, reopening the link
 * query with the current establishment's keys. Values reach the layout through the numbered report
 * parameters pv1, pv2 and so on, which the block and the links share, so a block has to be printed
 * before its links are loaded. Both queries are read by column position through index tables that
 * are valid only once the query is open. The remaining code turns RAIS codes into text and keeps
 * one parameter panel rule.
 */
#include "krolORRais.h"

#include <cmath>

#include "db/Kutilinclusao.h"
#include "payroll/Hbtfuncoes_u.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "report/Kfracontrole.h"
#include "report/ListarFalha.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORRais {

namespace {

const char* const kMoeda = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";

// The establishment query's columns, in select order.
enum ColEstab {
  // The order must match kColunasEstab entry for entry, because E() uses the enumerator as a
  // position in the index table built from that list. A column added to one and not the other
  // shifts each later value into the wrong place.
  eCodigoEmpresa, eInscrEstab, ePrefixoEstab, eNomeEstab, eEnderEstab, eNumeroEnder, eComplEnder, eBairro, eCep,
  eCodigoMunicRais, eNomeMunic, eSiglaEstado, eDDDFone, eNumeroFone, eEMail, eAtivFederal, eNaturJuridica,
  ePropriet, eMesDataBase, eTipoInscr, eCEIVincCNPJ, ePorteEmp, eOptanteSimples, eParticPAT, ePorcServProp,
  ePorcAdmCozinha, ePorcRefConv, ePorcRefTransp, ePorcCestaAlim, ePorcAlimConv, eEncerAtiv, eDataEncer,
  eInscrFedMensSind, eValorMensSind, eInscrFedContrSind, eValorContrSind, eInscrFedTaxaAssist, eValorTaxaAssist,
  eInscrFedCustConfed, eValorCustConfed, eInscrFedCentralRecolhSind, eSindicalizada
};
// These names serve twice: Lista builds the select from them and Indices looks them up in the
// result. The first three must stay company, registration and prefix, since the query sorts by
// "order by 1, 2, 3" and the page breaks rely on that grouping.
const std::vector<std::string> kColunasEstab = {
    "CodigoEmpresa", "InscrEstab", "PrefixoEstab", "NomeEstab", "EnderEstab", "NumeroEnder", "ComplEnder",
    "Bairro", "Cep", "CodigoMunicRais", "NomeMunic", "SiglaEstado", "DDDFone", "NumeroFone", "EMail",
    "AtivFederal", "NaturJuridica", "Propriet", "MesDataBase", "TipoInscr", "CEIVincCNPJ", "PorteEmp",
    "OptanteSimples", "ParticPAT", "PorcServProp", "PorcAdmCozinha", "PorcRefConv", "PorcRefTransp",
    "PorcCestaAlim", "PorcAlimConv", "EncerAtiv", "DataEncer", "InscrFedMensSind", "VALORMENSSIND",
    "INSCRFEDCONTRSIND", "VALORCONTRSIND", "INSCRFEDTAXAASSIST", "VALORTAXAASSIST", "INSCRFEDCUSTCONFED",
    "VALORCUSTCONFED", "InscrFedCentralRecolhSind", "Sindicalizada"};

// The link query's columns, in select order (FERIASINDEN is selected twice;
// its index is that of the first).
enum ColVinculo {
  // Must stay parallel to kColunasVinculo. The twelve vHorasTrab entries also have to remain
  // consecutive from January to December, because ImprimirVinculos reaches them as vHorasTrabJan +
  // m.
  vCodigoEmpresa, vInscrEstab, vPisPasep, vNomeEmpreg, vDataNasc, vNacionalidade, vAnoChegada, vGrauInstr,
  vCPFEmpreg, vCTPSNumeroSerie, vDataAdmTransf, vTipoAdmRais, vSalarioContr, vHorasSem, vCBO, vCodigoDeslig,
  vDataDeslig, vRemunJan, vRemunFev, vRemunMar, vRemunAbr, vRemunMai, vRemunJun, vRemunJul, vRemunAgo,
  vRemunSet, vRemunOut, vRemunNov, vRemunDez, vAdto13, vMesAdto13, vParcFinal13, vMesParcelaFinal13, vRacaCor,
  vDeficFisico, vAlvara, vAvisoInden, vSexo, vPrimAfast, vInicPrimAfast, vFimPrimAfast, vSegAfast,
  vInicSegAfast, vFimSegAfast, vTercAfast, vInicTercAfast, vFimTercAfast, vDiasAfast, vTipoSalarioContr,
  vTipoVinculo, vSalarioMinimo, vFeriasInden, vValorHoraExtInden, vMesesHoraExtInden, vValorAcresDataBase,
  vMesesAcresDataBase, vValorOutroAcres, vMesesOutroAcres, vValorMultaFGTS, vInscrFedMensSind1,
  vValorMensSind1, vInscrFedMensSind2, vValorMensSind2, vInscrFedContrSind, vValorContrSind,
  vInscrFedTaxaAssist, vValorTaxaAssist, vInscrFedCustConfed, vValorCustConfed, vCodigoMunicTrab,
  vHorasTrabJan, vHorasTrabFev, vHorasTrabMar, vHorasTrabAbr, vHorasTrabMai, vHorasTrabJun, vHorasTrabJul,
  vHorasTrabAgo, vHorasTrabSet, vHorasTrabOut, vHorasTrabNov, vHorasTrabDez, vSindicalizado, vFeriasInden2,
  vCategESocial, vMatriculaESocial
};
const std::vector<std::string> kColunasVinculo = {
    "CodigoEmpresa", "InscrEstab", "PisPasep", "NomeEmpreg", "DataNasc", "Nacionalidade", "AnoChegada",
    "GrauInstr", "CPFEmpreg", "CTPSNumeroSerie", "DataAdmTransf", "TipoAdmRais", "SalarioContr", "HorasSem",
    "CBO", "CodigoDeslig", "DataDeslig", "RemunJan", "RemunFev", "RemunMar", "RemunAbr", "RemunMai",
    "RemunJun", "RemunJul", "RemunAgo", "RemunSet", "RemunOut", "RemunNov", "RemunDez", "Adto13", "MesAdto13",
    "ParcFinal13", "MesParcelaFinal13", "RacaCor", "DeficFisico", "Alvara", "AvisoInden", "Sexo", "PrimAfast",
    "InicPrimAfast", "FimPrimAfast", "SegAfast", "InicSegAfast", "FimSegAfast", "TercAfast", "InicTercAfast",
    "FimTercAfast", "DiasAfast", "TipoSalarioContr", "TipoVinculo", "SalarioMinimo", "FERIASINDEN",
    "VALORHORAEXTINDEN", "MESESHORAEXTINDEN", "VALORACRESDATABASE", "MESESACRESDATABASE", "VALOROUTROACRES",
    "MESESOUTROACRES", "VALORMULTAFGTS", "INSCRFEDMENSSIND1", "VALORMENSSIND1", "INSCRFEDMENSSIND2",
    "VALORMENSSIND2", "INSCRFEDCONTRSIND", "VALORCONTRSIND", "INSCRFEDTAXAASSIST", "VALORTAXAASSIST",
    "INSCRFEDCUSTCONFED", "VALORCUSTCONFED", "CODIGOMUNICTRAB", "HORASTRABJAN", "HORASTRABFEV",
    "HORASTRABMAR", "HORASTRABABR", "HORASTRABMAI", "HORASTRABJUN", "HORASTRABJUL", "HORASTRABAGO",
    "HORASTRABSET", "HORASTRABOUT", "HORASTRABNOV", "HORASTRABDEZ", "SINDICALIZADO", "FERIASINDEN",
    "CATEGESOCIAL", "MATRICULAESOCIAL"};

// The alias goes in front of each name: {"A", "B"} with "r." gives "r.A, r.B", and an empty alias
// leaves the names bare.
std::string Lista(const std::vector<std::string>& colunas, const char* alias) {
  std::string r;
  for (size_t i = 0; i < colunas.size(); ++i) r += (i ? ", " : "") + std::string(alias) + colunas[i];
  return r;
}

// Looks each name up once per opened query, so that the row loops read fields by number instead of
// searching by name for each value.
std::vector<int> Indices(Db::TkClientDataSet& ds, const std::vector<std::string>& colunas) {
  std::vector<int> r;
  r.reserve(colunas.size());
  for (const auto& c : colunas) r.push_back(ds.FieldByName(c).Index());
  return r;
}

std::string Valor(double v) { return rtl::FormatFloat("#,###,##0.00", v); }
std::string Percentual(double v) { return rtl::FormatFloat("000.00", v); }
std::string Moeda(const Db::TField& f) { return Krolsfuncoes_u::kFormatStr(kMoeda, rtl::Variant(f.AsFloat())); }
// Any code other than 1 reads as "Não", including codes outside the expected pair; fields where an
// unknown code must stay blank cannot use this.
std::string SimNao(const Db::TField& f) { return f.AsInteger() == 1 ? "Sim" : "Não"; }
// A null date, or one whose value is zero or less, becomes an empty text instead of being
// formatted.
std::string DataSe(const Db::TField& f, const char* formato) {
  return !f.IsNull() && f.AsDateTime() > 0 ? rtl::FormatDateTime(formato, f.AsDateTime()) : std::string();
}

// The base year parameter is a whole date as text, of which only the year counts: 31/12/2023 gives
// 2023. Text that is no date raises an exception rather than yielding a default year.
int AnoDe(const std::string& texto) { return rtl::YearOf(rtl::StrToDate(rtl::Trim(texto))); }

}  // namespace

// ---- Code tables -----------------------------------------------------------

double TkrolORRais::ArredondarHoras(double horas) {
  const double inteiro = Kutil::TruncateValor(horas, 0);
  // Exactly half an hour is dropped and only more than half rounds up: 220.5 gives 220, while
  // 220.52 gives 221.
  return horas - inteiro > 0.5 ? inteiro + 1 : inteiro;
}

// Takes minutes and prints whole hours, so the part after the colon is fixed: 13230 minutes are
// 220.5 hours and print as "220:00", 13231 minutes print as "221:00".
std::string TkrolORRais::TextoHoras(double minutos) {
  return rtl::FormatFloat("000", ArredondarHoras(minutos / 60.0)) + ":00";
}

// The codes are not contiguous, hence a switch rather than an indexed table. An unlisted code
// gives an empty text, so the field prints blank instead of failing.
std::string TkrolORRais::PegarRacaCor(int codigo) {
  switch (codigo) {
    case 1: return "Indígena";
    case 2: return "Branco";
    case 4: return "Preta";
    case 6: return "Amarela";
    case 8: return "Parda";
    case 9: return "Não Informado";
    default: return {};
  }
}

// As with the race codes, the numbering has gaps (33 and 46, for instance), and a code without an
// entry gives an empty text.
std::string TkrolORRais::PegarNacionalidade(int codigo) {
  switch (codigo) {
    case 10: return "Brasileiro";
    case 15: return "Brasileiro nascido no exterior";
    case 20: return "Naturalizado brasileiro";
    case 21: return "Argentino";
    case 22: return "Boliviano";
    case 23: return "Chileno";
    case 24: return "Paraguaio";
    case 25: return "Uruguaio";
    case 26: return "Venezuelano";
    case 27: return "Colombiano";
    case 28: return "Peruano";
    case 29: return "Equatoriano";
    case 30: return "Alemão";
    case 31: return "Belga";
    case 32: return "Britânico";
    case 34: return "Canadense";
    case 35: return "Espanhol";
    case 36: return "Norte-americano(EUA)";
    case 37: return "Francês";
    case 38: return "Suíço";
    case 39: return "Italiano";
    case 40: return "Haitiano";
    case 41: return "Japonês";
    case 42: return "Chinês";
    case 43: return "Coreano";
    case 44: return "Russo";
    case 45: return "Português";
    case 48: return "Outros latino-americanos";
    case 49: return "Outros asiáticos";
    case 50: return "Outros";
    case 51: return "Outros Europeus";
    case 60: return "Angolano";
    case 61: return "Congolês";
    case 62: return "Sul-Africano";
    case 70: return "Outros Africanos";
    default: return {};
  }
}

std::string TkrolORRais::PegarGrauInstrucao(int codigo) {
  static const char* const textos[] = {"Analfabeto",
                                       "Até o 5º ano incompleto do Ensino Fundamental",
                                       "5º ano completo do Ensino Fundamental",
                                       "Do 6º ao 9º ano do Ensino Fundamental incompleto",
                                       "Ensino fundamental completo",
                                       "Ensino médio incompleto",
                                       "Ensino médio completo",
                                       "Educação Superior incompleta",
                                       "Educação Superior completa",
                                       "Especialização",
                                       "Mestrado completo",
                                       "Doutorado completo",
                                       "Ph. D."};
  // Codes start at 1 and the table at 0, so code 1 reads entry 0 and code 13 the last one. The
  // range test must follow the table's size if entries are added, as it is what keeps the index
  // inside it.
  return codigo >= 1 && codigo <= 13 ? textos[codigo - 1] : std::string();
}

std::string TkrolORRais::PegarTipoSalario(int codigo) {
  static const char* const textos[] = {"Mensal", "Comissão", "Aula", "Diário", "Horário", "Tarefa"};
  // Codes 1 to 6 map to entries 0 to 5. ContarTrabalhadoresPAT interprets the same codes, so a
  // change of meaning here has to be carried there.
  return codigo >= 1 && codigo <= 6 ? textos[codigo - 1] : std::string();
}

std::string TkrolORRais::PegarDeficiencia(int codigo) {
  static const char* const textos[] = {"Não possui", "Física", "Auditiva", "Visual",
                                       "Mental",     "Múltipla", "Reabilitado"};
  // Unlike the education and salary tables this one is indexed by the code itself, because 0 is a
  // valid code ("Não possui").
  return codigo >= 0 && codigo <= 6 ? textos[codigo] : std::string();
}

std::string TkrolORRais::PegarPorteEmpresa(int codigo) {
  switch (codigo) {
    case 1: return "Micro";
    case 2: return "EPP";
    case 3: return "Demais";
    default: return {};
  }
}

// ---- Panel -----------------------------------------------------------------

// The first item of the link-type list (establishments without links) makes
// no sense for chosen employees: it is offered only while no contract is
// typed. A change of the contract text always unticks it. At configuration
// the host has already put the caller's values on the panel, so there it is
// unticked only when it gets disabled: a run asking for establishments
// without links keeps its choice.
void TkrolORRais::RegraTipoVinculo(const std::string& contratos, bool sempreDesmarcar) {
  // The cast gives null both when the panel has no such control and when the control is of another
  // kind; in either case, or with an empty list, the rule has nothing to act on.
  auto* lista = dynamic_cast<Kfracontrole::TkFraCtrlNDCheckListBox*>(GetParams().EdFindFieldControl("pTipoRais"));
  if (lista == nullptr || lista->GetCount() == 0) return;
  lista->SetItemEnabled(0, contratos.empty());
  // With contracts typed the item is unticked whatever the flag says, so it can't remain both
  // disabled and ticked. The flag matters only when the contract text is empty.
  if (sempreDesmarcar || !contratos.empty()) lista->SetChecked(0, false);
}

void TkrolORRais::DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) {
  // Only the contract parameter drives the rule; the name is compared without regard to case.
  if (AParam == nullptr || !rtl::SameText(AParam->NomeParam(), "pCodigoFuncContr")) return;
  // The notification may come without a sender, in which case the control is looked up on the
  // panel. If that fails too, the contract text counts as empty and the item is enabled.
  auto* controle = Sender != nullptr ? Sender : GetParams().EdFindFieldControl("pCodigoFuncContr");
  RegraTipoVinculo(controle != nullptr ? controle->GetAsString() : std::string(), true);
}

void TkrolORRais::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  auto* controle = GetParams().EdFindFieldControl("pCodigoFuncContr");
  RegraTipoVinculo(controle != nullptr ? controle->GetAsString() : std::string(), false);
}

// ---- Run -------------------------------------------------------------------

Db::TField& TkrolORRais::E(int coluna) { return FEstab->Fields(FIxEstab[static_cast<size_t>(coluna)]); }
// Returns the field of the link query's current row, so what it reads changes with Next(). Call it
// only after AbrirVinculos has filled the index table.
Db::TField& TkrolORRais::V(int coluna) { return FVinculos->Fields(FIxVinculo[static_cast<size_t>(coluna)]); }

// Decides whether the establishment list is restricted by registration number.
// CarregarInscricoesEstab may clear the flag again, so it is final only after this method returns.
void TkrolORRais::PrepararFiltroEstab() {
  FFiltroInscrFederal = !rtl::Trim(GetParams().GetValues("pCodigoEstab")).empty();
  if (FFiltroInscrFederal) CarregarInscricoesEstab();
}

void TkrolORRais::CarregarInscricoesEstab() {
  auto& p = GetParams();
  const std::string filtro =
      Kutilinclusao::FilterInterval("CODIGOEMPRESA", rtl::Trim(p.GetValues("pCodigoEmpresa")), 1, true, 1) +
      Kutilinclusao::FilterInterval("CODIGOESTAB", rtl::Trim(p.GetValues("pCodigoEstab")), 1, true, 1);
  // Holds the member by reference and is declared before the query opens, so the cursor is
  // released on leaving the method, also when a conversion below throws.
  struct TLibera {
    Kutildb::TDataSetPtr& ds;
    ~TLibera() { Kutildb::DestruirSQL(ds); }
  } libera{FCursorEstab};
  FCursorEstab = Kutildb::ExecutarSQL(
      rtl::Format("SELECT INSCRFEDERAL FROM ESTAB WHERE 1 = 1  %0:s ORDER BY INSCRFEDERAL ", {filtro}), nullptr,
      true, true);
  auto& ds = *FCursorEstab;
  // When no establishment matches the codes, the registration filter is switched off and the
  // listing is limited by the remaining parameters alone.
  if (ds.IsEmpty()) FFiltroInscrFederal = false;
  // The registration numbers as the RAIS records keep them: digits only, no
  // leading zeros.
  auto& inscr = ds.FieldByName("INSCRFEDERAL");
  for (ds.First(); !ds.Eof(); ds.Next()) {
    std::string t = inscr.AsString();
    for (const char* s : {".", "/", "-"}) t = rtl::StringReplace(t, s, "", {rtl::rfReplaceAll, rtl::rfIgnoreCase});
    ds.Edit();
    // The trip through a number is what removes leading zeros: "01.234.567/0001-89" is first
    // stripped to "01234567000189" and then stored as "1234567000189". Without it the text would
    // not match the InscrEstab values it is compared with.
    inscr.SetAsString(rtl::FloatToStr(rtl::StrToFloat(t)));
    ds.Post();
  }
  // The loop leaves the cursor past the last row, so it is moved back before the column's values
  // are collected into FInscrFederal.
  ds.First();
  Kutildb::GetFieldRecordValues(ds, FInscrFederal, "INSCRFEDERAL");
}

// The establishment filter is prepared first because ImprimirEstabelecimentos builds its query
// from the flag and the list this leaves behind. Preparation stands outside the try block, so an
// exception from it goes straight to the caller.
void TkrolORRais::ImprimirInterno() {
  PrepararFiltroEstab();
  FContexto = "-1";
  try {
    FAnoBase = AnoDe(GetParams().GetValues("pAnoBase"));
    // An earlier year ends the run with a message before any query on the RAIS records is opened
    // and before any section is printed.
    if (FAnoBase < 2003) {
      Rep()->MsgMensagem(0, "Não é permitido ano base menor que 2003.");
      return;
    }
    RepParam("pAnoBaseTitulo", std::to_string(FAnoBase));
    // Blanks the parameters up to pv47. ImprimirBloco writes only pv1 to pv40, so pv41 to pv47
    // have no other value when the first block is printed.
    for (int i = 1; i <= 47; ++i) RepParam("pv" + std::to_string(i), "");
    // Releases both queries and the parameter set however the printing ends, and does so before
    // the catch block runs. AbrirVinculos writes its SQL, with the run's employee filter and sort
    // order, only while no link query is held, so none of this may carry over into another run.
    struct TLibera {
      TkrolORRais& r;
      ~TLibera() {
        Kutildb::DestruirSQL(r.FEstab);
        Kutildb::DestruirSQL(r.FVinculos);
        r.FParamsVinculos.reset();
      }
    } libera{*this};
    ImprimirEstabelecimentos();
  } catch (const std::exception& e) {
    // The listing reports its own failures: the run ends as a failure (a
    // parameter's text that is no date goes on to the host).
    Krwbasedll::ListarFalha(*Rep(), FContexto);
    Kutilmsg::ShowMessage(FContexto + e.what());
  }
}

void TkrolORRais::ImprimirEstabelecimentos() {
  FContexto = "2";
  auto& p = GetParams();
  const std::string empresas = rtl::Trim(p.GetValues("pCodigoEmpresa"));
  // Text that is no number counts as 0, which means no processing group was chosen.
  const int grupo = rtl::StrToIntDef(p.GetValues("pCodigoGrupoProc"), 0);
  std::string filtro = Kutilinclusao::FilterInterval(
      "r.CodigoEmpresa", Kutildb::EmpresasGrupoCalculo(grupo, empresas, true), 1, true, 1);
  // With a group chosen, the companies typed are applied as a further condition besides the
  // group's own list, so both have to hold for a row.
  if (grupo != 0 && !empresas.empty())
    filtro += Kutilinclusao::FilterInterval("r.CodigoEmpresa", empresas, 1, true, 1);
  if (FFiltroInscrFederal)
    filtro += Kutilinclusao::FilterInterval("r.InscrEstab", Kutil::MontarInclusao(FInscrFederal), 2, true, 1);
  const std::string contratos = rtl::Trim(RepParam("pCodigoFuncContr"));
  // Kept in a member because it belongs to the link query, not to this one. The column carries no
  // alias since AbrirVinculos selects from a single table without one. It must be set before the
  // first AbrirVinculos call.
  FFiltroFuncionario =
      contratos.empty() ? std::string() : Kutilinclusao::FilterInterval("CodigoFuncContr", contratos, 1, true, 0);

  std::string sql = "select " + Lista(kColunasEstab, "r.") + " from RaisReg1 r where r.AnoBase = " +
                    std::to_string(FAnoBase) + "\n";
  if (!rtl::Trim(filtro).empty()) sql += filtro + "\n";
  sql += "order by 1, 2, 3";
  FEstab = Kutildb::ExecutarSQL(sql, nullptr, true, false, -1);
  // Counts all rows of the query, including establishments the loop then skips, so the printed
  // count passed to the progress display can stay below this total.
  const int total = FEstab->RecordCount();
  // E() depends on this table, so it has to be filled after the query opens and before the loop
  // reads a row.
  FIxEstab = Indices(*FEstab, kColunasEstab);

  const std::string tipoRais = p.GetValues("pTipoRais");
  const int quebra = rtl::StrToInt(p.GetValues("pQuebra"));
  int impressos = 0;
  auto& ds = *FEstab;
  ds.First();
  while (!ds.Eof()) {
    // The links are opened before deciding whether to print, since the choice below depends on
    // whether there are any. The employee filter is part of that query, so an establishment whose
    // links are all filtered out counts as having none.
    FSemVinculos = AbrirVinculos();
    // "1" keeps only establishments without links and "2" only those with links; another value
    // keeps both. The row must be advanced by hand before continue, or the loop would stay on it
    // forever.
    if ((tipoRais == "1" && !FSemVinculos) || (tipoRais == "2" && FSemVinculos)) {
      ds.Next();
      continue;
    }
    // Must come before ImprimirBloco, which prints the two meal-programme counts worked out here.
    ContarTrabalhadoresPAT();
    ImprimirBloco();
    // An establishment without links still gets its block, except when particular employees were
    // asked for: there it would only show that none of them belongs to it.
    if (!FSemVinculos || FFiltroFuncionario.empty()) RepPrintSection(11);
    if (!FSemVinculos) ImprimirVinculos();

    // The three keys are copied before Next(), because E() reads the current row and would return
    // the following establishment's values afterwards.
    const int empresa = E(eCodigoEmpresa).AsInteger();
    const std::string inscr = E(eInscrEstab).AsString();
    const std::string prefixo = E(ePrefixoEstab).AsString();
    RepParam("pControleCustoEmpresa", std::to_string(empresa));
    ds.Next();
    bool mudouEmpresa = false, mudouInscr = false, mudouPrefixo = false;
    // After the last row there is nothing to compare with, so no page break is requested at the
    // end of the listing.
    if (!ds.Eof()) {
      mudouEmpresa = E(eCodigoEmpresa).AsInteger() != empresa && empresa > 0;
      mudouInscr = E(eInscrEstab).AsString() != inscr && !inscr.empty();
      mudouPrefixo = E(ePrefixoEstab).AsString() != prefixo && !prefixo.empty();
    }
    // The levels are cumulative: 1 breaks on a new company, 2 also on a new registration, 3 also
    // on a new prefix. If only the prefix changes, level 3 breaks and level 2 does not. Any other
    // value never breaks.
    const bool quebrar = (quebra == 1 && mudouEmpresa) || (quebra == 2 && (mudouEmpresa || mudouInscr)) ||
                         (quebra == 3 && (mudouEmpresa || mudouInscr || mudouPrefixo));
    if (quebrar) {
      Rep()->SetCSLIsPageEnd(true);
      RepParam("pControleCustoEmpresa", std::to_string(empresa));
    }
    ++impressos;
    // A true result from the progress display stops the listing after the current establishment.
    if (Rep()->CSLShowProgress(impressos, total)) break;
  }
}

// Positions the link query on the current establishment and returns true when it has no links. The
// first call creates the parameters and the SQL; later calls only change the parameter values and
// refresh.
bool TkrolORRais::AbrirVinculos() {
  if (!FParamsVinculos) {
    FParamsVinculos = std::make_unique<rtl::TParams>();
    FParamsVinculos->CreateParam(rtl::ftInteger, "pAnoBase");
    FParamsVinculos->CreateParam(rtl::ftInteger, "pCodigoEmpresa");
    FParamsVinculos->CreateParam(rtl::ftString, "pInscrEstab");
    FParamsVinculos->CreateParam(rtl::ftString, "pPrefixo");
  }
  auto& pr = *FParamsVinculos;
  pr.ParamByName("pAnoBase").SetAsInteger(AnoDe(GetParams().GetValues("pAnoBase")));
  pr.ParamByName("pCodigoEmpresa").SetAsInteger(E(eCodigoEmpresa).AsInteger());
  pr.ParamByName("pInscrEstab").SetAsString(E(eInscrEstab).AsString());
  pr.ParamByName("pPrefixo").SetAsString(E(ePrefixoEstab).AsString());
  if (!FVinculos) {
    // Zero sorts by employee name first, anything else by PIS number first. The order and the
    // employee filter become part of the SQL text at the first opening, so they can't vary between
    // establishments of one run.
    const std::string ordem = rtl::StrToInt(GetParams().GetValues("pOrdenar")) == 0
                                  ? "CodigoEmpresa, NomeEmpreg, PisPasep, DataAdmTransf"
                                  : "CodigoEmpresa, PisPasep, NomeEmpreg, DataAdmTransf";
    const std::string filtro = rtl::Trim(FFiltroFuncionario).empty() ? std::string() : FFiltroFuncionario + "\n";
    FVinculos = Kutildb::ExecutarSQL(
        "select " + Lista(kColunasVinculo, "") +
            " from RaisReg2 where AnoBase = :pAnoBase and CodigoEmpresa = :pCodigoEmpresa and InscrEstab = "
            ":pInscrEstab and PrefixoEstab = :pPrefixo " +
            filtro + " order by " + ordem,
        pr, true, true, -1);
  } else {
    Kutildb::RefreshSQL(FVinculos, pr, true);
  }
  // Resolved again after each opening or refresh, so that V() works with positions taken from the
  // dataset as it now stands.
  FIxVinculo = Indices(*FVinculos, kColunasVinculo);
  return FVinculos->RecordCount() < 1;
}

// Splits the links into those earning above five minimum wages and those up to five, for an
// establishment in the PAT meal programme, and counts all links along the way. It leaves the
// cursor at the end, so later readers must call First() again.
void TkrolORRais::ContarTrabalhadoresPAT() {
  FPatAcima = 0;
  FPatAte = 0;
  int vinculos = 0;
  const bool pat = E(eParticPAT).AsInteger() == 1;
  auto& ds = *FVinculos;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    ++vinculos;
    const double minimo = V(vSalarioMinimo).AsFloat();
    // The total is already incremented here, so a link without a minimum wage, or in an
    // establishment outside the programme, counts in pTotVinc but in neither band. The test also
    // keeps a zero divisor out of the divisions below.
    if (!pat || !(minimo > 0.0)) continue;
    const double salario = V(vSalarioContr).AsFloat();
    double salarios = 0;
    switch (V(vTipoSalarioContr).AsInteger()) {
      case 1:
      case 2:
      case 3:
      case 6:
        salarios = Kutil::Dividir(salario, minimo);
        break;
      case 4:
        // A daily wage is brought to a month of 30 days: 200.00 a day against a minimum of 1000.00
        // is 6000 / 1000 = 6 wages, which falls in the upper band.
        salarios = Kutil::Dividir(salario * 30, minimo);
        break;
      default:
        // Hourly pay, and any code not listed above, is taken as rate times weekly hours times 5:
        // 25.00 an hour for 40 hours gives 5000.00. Hours that are no number count as 0, which
        // puts the link in the lower band.
        salarios = Kutil::Dividir(salario * 5 * rtl::StrToFloatDef(rtl::Trim(V(vHorasSem).AsString()), 0), minimo);
        break;
    }
    // Exactly five wages belongs to the lower band: 5000.00 against a minimum of 1000.00 is
    // counted in FPatAte.
    if (salarios > 5) ++FPatAcima;
    else ++FPatAte;
  }
  RepParam("pTotVinc", rtl::FormatFloat("######0", vinculos));
}

// Loads pv1 to pv40 from the current establishment row without printing; the caller prints section
// 11 afterwards. FPatAcima and FPatAte must already hold this establishment's counts.
void TkrolORRais::ImprimirBloco() {
  using Hbtfuncoes_u::FormatarInscrFederal;
  auto pv = [this](int n, const std::string& v) { RepParam("pv" + std::to_string(n), v); };
  const int tipoInscr = E(eTipoInscr).AsInteger();
  // The registration type selects the format, and a type other than 1 or 3 leaves the number
  // blank.
  pv(1, tipoInscr == 1   ? FormatarInscrFederal(E(eInscrEstab).AsString(), 1)
        : tipoInscr == 3 ? FormatarInscrFederal(E(eInscrEstab).AsString(), 2)
                         : std::string());
  pv(2, rtl::Trim(E(ePrefixoEstab).AsString()));
  pv(3, rtl::Trim(E(eNomeEstab).AsString()));
  pv(4, std::to_string(FAnoBase));
  pv(5, rtl::Trim(E(eEnderEstab).AsString()));
  pv(6, rtl::Trim(E(eComplEnder).AsString()));
  pv(7, rtl::Trim(E(eBairro).AsString()));
  pv(8, E(eCep).AsString());
  pv(9, Krolsfuncoes_u::kFormatStr("TI(6);AR;ER;MP(99-99999)", rtl::Variant(E(eCodigoMunicRais).AsInteger())));
  pv(10, rtl::Trim(E(eNomeMunic).AsString()));
  pv(11, rtl::Trim(E(eSiglaEstado).AsString()));
  // The phone is converted to a whole number before formatting, so text with punctuation or
  // letters counts as 0.
  pv(12, "(" + rtl::Trim(E(eDDDFone).AsString()) + ") " +
             rtl::FormatFloat("#0000-0000", rtl::StrToIntDef(rtl::Trim(E(eNumeroFone).AsString()), 0)));
  pv(13, Krolsfuncoes_u::kFormatStr("AL;EL;MP(99.99-9/99)", rtl::Variant(E(eAtivFederal).AsInteger())));
  pv(14, Krolsfuncoes_u::kFormatStr("TC;AL;EL;FFE;MP(999-9)", rtl::Variant(E(eNaturJuridica).AsInteger())));
  pv(15, rtl::Trim(E(eMesDataBase).AsString()));
  pv(16, PegarPorteEmpresa(E(ePorteEmp).AsInteger()));
  const int simples = E(eOptanteSimples).AsInteger();
  // Three outcomes are needed here, so SimNao does not fit: a code other than 1 or 2 prints blank
  // rather than "Não".
  pv(17, simples == 1 ? "Sim" : simples == 2 ? "Não" : "");
  pv(18, SimNao(E(eParticPAT)));
  // The order of this list fixes the places: the first percentage goes to pv19 and the last to
  // pv24.
  const int porc[] = {ePorcServProp, ePorcAdmCozinha, ePorcRefConv, ePorcRefTransp, ePorcCestaAlim, ePorcAlimConv};
  for (int i = 0; i < 6; ++i) pv(19 + i, Percentual(E(porc[i]).AsFloat()));
  pv(25, E(ePropriet).AsString());
  pv(26, rtl::Trim(E(eNumeroEnder).AsString()));
  pv(27, std::to_string(FPatAcima));
  pv(28, std::to_string(FPatAte));
  const std::string cei = E(eCEIVincCNPJ).AsString();
  // A linked registration of zero, or one that is no number, means there is none and prints blank
  // instead of a formatted zero.
  pv(29, rtl::StrToFloatDef(rtl::Trim(cei), 0) != 0 ? FormatarInscrFederal(cei, 2) : std::string());
  pv(30, rtl::Trim(E(eEMail).AsString()));
  const int inscr[] = {eInscrFedMensSind, eInscrFedContrSind, eInscrFedTaxaAssist, eInscrFedCustConfed};
  const int valor[] = {eValorMensSind, eValorContrSind, eValorTaxaAssist, eValorCustConfed};
  // Number and amount alternate: the first pair goes to pv31 and pv32, the last to pv37 and pv38.
  // Both arrays must list the contributions in the same order.
  for (int i = 0; i < 4; ++i) {
    pv(31 + 2 * i, FormatarInscrFederal(E(inscr[i]).AsString(), 1));
    pv(32 + 2 * i, Valor(E(valor[i]).AsFloat()));
  }
  const std::string central = E(eInscrFedCentralRecolhSind).AsString();
  pv(39, rtl::StrToFloatDef(rtl::Trim(central), 0) > 0 ? FormatarInscrFederal(central, 1) : std::string());
  pv(40, SimNao(E(eSindicalizada)));
}

// Prints section 9 once per link, reusing the block's parameter names with other meanings. Each
// pass assigns all the values it uses, blank ones included, so nothing is left from the previous
// employee. pv3 is not assigned and keeps the establishment name set by ImprimirBloco.
void TkrolORRais::ImprimirVinculos() {
  using Hbtfuncoes_u::FormatarInscrFederal;
  auto pv = [this](int n, const std::string& v) { RepParam("pv" + std::to_string(n), v); };
  auto& ds = *FVinculos;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    // The PIS number goes to the mask as a number; text that can't be converted becomes 0.
    pv(1, Krolsfuncoes_u::kMaskDoFormatText("999.99999.99.9",
                                            rtl::StrToFloatDef(rtl::Trim(V(vPisPasep).AsString()), 0)));
    pv(2, V(vNomeEmpreg).AsString());
    pv(4, FormatarInscrFederal(V(vCPFEmpreg).AsString(), 0));
    pv(5, DataSe(V(vDataNasc), "dd/mm/yyyy"));
    pv(6, PegarDeficiencia(V(vDeficFisico).AsInteger()));
    pv(7, PegarRacaCor(V(vRacaCor).AsInteger()));
    pv(8, V(vSexo).AsInteger() == 1 ? "Masculino" : "Feminino");
    pv(9, V(vTipoVinculo).AsString());
    pv(10, Moeda(V(vAvisoInden)));
    // The twelve monthly earnings are spread over three separate runs of places: pv11 to pv14,
    // pv22 to pv25 and pv33 to pv36.
    const int remun1[] = {vRemunJan, vRemunFev, vRemunMar, vRemunAbr};
    for (int i = 0; i < 4; ++i) pv(11 + i, Moeda(V(remun1[i])));
    // Padding to 13 characters fixes where the number ends and the series begins: "123400567"
    // becomes "0000123400567" and prints as "00001234-00567". Without it a short value would be
    // split at the wrong digit.
    const std::string ctps = Kutil::PreencherEsquerda(V(vCTPSNumeroSerie).AsString(), 13, "0");
    pv(15, rtl::Copy(ctps, 1, 8) + "-" + rtl::Copy(ctps, 9, 5));
    pv(16, PegarNacionalidade(V(vNacionalidade).AsInteger()));
    // A year of zero or less means no arrival year and prints blank.
    pv(17, V(vAnoChegada).AsInteger() > 0 ? V(vAnoChegada).AsString() : std::string());
    pv(18, PegarGrauInstrucao(V(vGrauInstr).AsInteger()));
    pv(19, DataSe(V(vDataAdmTransf), "dd/mm/yyyy"));
    pv(20, rtl::Trim(V(vTipoAdmRais).AsString()));
    pv(21, SimNao(V(vAlvara)));
    const int remun2[] = {vRemunMai, vRemunJun, vRemunJul, vRemunAgo};
    for (int i = 0; i < 4; ++i) pv(22 + i, Moeda(V(remun2[i])));
    pv(26, Moeda(V(vSalarioContr)));
    pv(27, PegarTipoSalario(V(vTipoSalarioContr).AsInteger()));
    pv(28, V(vCBO).AsString());
    pv(29, rtl::Trim(V(vHorasSem).AsString()));
    pv(30, V(vCodigoDeslig).AsString());
    pv(31, rtl::Trim(V(vMesAdto13).AsString()) + " - " + Moeda(V(vAdto13)));
    pv(32, rtl::Trim(V(vMesParcelaFinal13).AsString()) + " - " + Moeda(V(vParcFinal13)));
    const int remun3[] = {vRemunSet, vRemunOut, vRemunNov, vRemunDez};
    for (int i = 0; i < 4; ++i) pv(33 + i, Moeda(V(remun3[i])));
    const int afast[3][3] = {{vPrimAfast, vInicPrimAfast, vFimPrimAfast},
                             {vSegAfast, vInicSegAfast, vFimSegAfast},
                             {vTercAfast, vInicTercAfast, vFimTercAfast}};
    // Each leave takes three places, code, start and end: the first fills pv37 to pv39 and the
    // third pv43 to pv45. The dates show day and month only.
    for (int i = 0; i < 3; ++i) {
      pv(37 + 3 * i, rtl::Trim(V(afast[i][0]).AsString()));
      pv(38 + 3 * i, DataSe(V(afast[i][1]), "dd/mm"));
      pv(39 + 3 * i, DataSe(V(afast[i][2]), "dd/mm"));
    }
    pv(46, rtl::Trim(V(vDiasAfast).AsString()));
    pv(47, DataSe(V(vDataDeslig), "dd/mm/yyyy"));
    pv(48, Valor(V(vValorHoraExtInden).AsFloat()));
    pv(49, V(vMesesHoraExtInden).AsString());
    pv(50, Valor(V(vValorAcresDataBase).AsFloat()));
    pv(51, V(vMesesAcresDataBase).AsString());
    pv(52, Valor(V(vValorOutroAcres).AsFloat()));
    pv(53, V(vMesesOutroAcres).AsString());
    pv(54, Valor(V(vValorMultaFGTS).AsFloat()));
    const int sind[5][2] = {{vInscrFedMensSind1, vValorMensSind1},
                            {vInscrFedMensSind2, vValorMensSind2},
                            {vInscrFedContrSind, vValorContrSind},
                            {vInscrFedTaxaAssist, vValorTaxaAssist},
                            {vInscrFedCustConfed, vValorCustConfed}};
    // Five pairs of registration and amount fill pv55 to pv64, the registration on the odd number
    // and the amount on the even one.
    for (int i = 0; i < 5; ++i) {
      pv(55 + 2 * i, FormatarInscrFederal(V(sind[i][0]).AsString(), 1));
      pv(56 + 2 * i, Valor(V(sind[i][1]).AsFloat()));
    }
    pv(65, V(vCodigoMunicTrab).AsString());
    // Month 0 is January, so pv66 to pv77 run from January to December. The stored figures are
    // handled as minutes and come out as rounded hours.
    for (int m = 0; m < 12; ++m) pv(66 + m, TextoHoras(V(vHorasTrabJan + m).AsFloat()));
    pv(78, SimNao(V(vSindicalizado)));
    pv(79, Valor(V(vFeriasInden).AsFloat()));
    pv(80, Krolsfuncoes_u::PegarValorDicionario(V(vCategESocial).AsVariant(), "CATEGESOCIAL"));
    pv(81, V(vMatriculaESocial).AsString());
    // Has to stay last in the loop, since the section prints whatever the parameters hold at this
    // moment.
    RepPrintSection(9);
  }
}

}  // namespace krolORRais
