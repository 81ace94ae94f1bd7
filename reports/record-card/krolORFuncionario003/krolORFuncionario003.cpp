/*
 * Prints one block per employee row of the main query under group headers, and inside a teacher's
 * block one line per class type with weekly hours and class value. ImprimirInterno opens three
 * side datasets (class types, hours, values), reads the grouping parameters, finds the positions
 * of the group fields and only then builds the groups, which depend on all of these.
 * ImprimirTiposAula walks the first dataset for the current contract and looks up the other two by
 * the same three-part key. The datasets and the group object last for one run and are released on
 * every way out.
 */
#include "krolORFuncionario003.h"

#include <string>
#include <vector>

#include "db/DataSet.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kutil.h"
#include "rtl/SysUtils.h"

namespace {

// Class types in force at :pDataFinal (the contract's latest class-type
// date on or before it), teaching ones only. The hours statement adds the
// day and night minutes; a missing part counts as 0.
const char* const kSQLTiposAula =
    "select FC.CodigoEmpresa, FC.CodigoFuncContr, FCP.CodigoProfTipoAula, PTA.DescrProfTipoAula "
    "from FuncContrato FC "
    "join FuncContratoProf FCP on FCP.CodigoEmpresa = FC.CodigoEmpresa and FCP.CodigoFuncContr = "
    "FC.CodigoFuncContr "
    " and FCP.DataInicial = (select max(X.DataInicial) from FuncContratoProf X where X.CodigoEmpresa = "
    "FC.CodigoEmpresa and X.CodigoFuncContr = FC.CodigoFuncContr and X.DataInicial <= :pDataFinal) "
    "join ProfTipoAula PTA on PTA.CodigoEmpresa = FC.CodigoEmpresa and PTA.CodigoProfTipoAula = "
    "FCP.CodigoProfTipoAula "
    "where FC.FormaCalculo in (2, 3) and FCP.Status = 1 ";

// Keeps the joins and conditions of the class type statement, so each type listed finds its hours
// under the same key. Minutes are added up, for example 1200 by day and 30 by night give 1230. The
// statement ends inside its where clause because the filters are appended to it.
const char* const kSQLHoras =
    "select FC.CodigoEmpresa, FC.CodigoFuncContr, FCP.CodigoProfTipoAula, FCP.DataInicial, "
    "(coalesce(FCP.QtdeHoraDiurna, 0) + coalesce(FCP.QtdeHoraNoturna, 0)) as QtdeHoraDiaria "
    "from FuncContrato FC "
    "join FuncContratoProf FCP on FCP.CodigoEmpresa = FC.CodigoEmpresa and FCP.CodigoFuncContr = "
    "FC.CodigoFuncContr "
    " and FCP.DataInicial = (select max(X.DataInicial) from FuncContratoProf X where X.CodigoEmpresa = "
    "FC.CodigoEmpresa and X.CodigoFuncContr = FC.CodigoFuncContr and X.DataInicial <= :pDataFinal) "
    "join ProfTipoAula PTA on PTA.CodigoEmpresa = FC.CodigoEmpresa and PTA.CodigoProfTipoAula = "
    "FCP.CodigoProfTipoAula "
    "where FC.FormaCalculo in (2, 3) and FCP.Status = 1 ";

// The class values of the salary row in force at :pDataFinal: per SEQ its
// latest date on or before it, and on that date the greatest SEQ. The
// reason of the change is joined outer: a salary row without one still
// gives its class values.
const char* const kSQLValores =
    "select FC.CodigoEmpresa, FC.CodigoFuncContr, FS.DataInicial, FSP.CodigoProfTipoAula, "
    "PTA.DescrProfTipoAula, "
    "FSP.ValorAula "
    "from FuncContrato FC "
    "join FuncSalario FS on FS.CodigoEmpresa = FC.CodigoEmpresa and FS.CodigoFuncContr = FC.CodigoFuncContr "
    " and FS.DataInicial = (select max(X.DataInicial) from FuncSalario X where X.CodigoEmpresa = "
    "FS.CodigoEmpresa "
    "and X.CodigoFuncContr = FS.CodigoFuncContr and X.Seq = FS.Seq and X.DataInicial <= :pDataFinal) "
    " and FS.Seq = (select max(Y.Seq) from FuncSalario Y where Y.CodigoEmpresa = FS.CodigoEmpresa "
    "and Y.CodigoFuncContr = FS.CodigoFuncContr and Y.DataInicial = FS.DataInicial) "
    "join FuncSalarioProf FSP on FSP.CodigoEmpresa = FS.CodigoEmpresa and FSP.CodigoFuncContr = "
    "FS.CodigoFuncContr "
    " and FSP.DataInicial = FS.DataInicial and FSP.SeqFuncSalario = FS.Seq "
    "left join Motivo M on M.CodigoMotivo = FS.CodigoMotivo "
    "join ProfTipoAula PTA on PTA.CodigoEmpresa = FC.CodigoEmpresa and PTA.CodigoProfTipoAula = "
    "FSP.CodigoProfTipoAula "
    "where FC.FormaCalculo in (2, 3) ";

// Lookups pass their values in this order. Company and contract alone are a valid leading part of
// the key, which the search for a contract's class types relies on.
const char* const kIndice = "CodigoEmpresa;CodigoFuncContr;CodigoProfTipoAula";

}  // namespace

// Each part brings its own slash and the first one is cut at the end: "/Fis/Aud" becomes
// "Fis/Aud". The empty case is tested first because substr(1) on an empty string throws.
std::string TkrolORFuncionario003::TextoDeficiencia(bool fisica, bool visual, bool auditiva, bool intelectual,
                                                    bool mental, bool reabilitado) {
  std::string t;
  if (fisica) t += "/Fis";
  if (visual) t += "/Vis";
  if (auditiva) t += "/Aud";
  if (intelectual) t += "/Int";
  if (mental) t += "/Men";
  if (reabilitado) t += "/Reab";
  return t.empty() ? t : t.substr(1);
}

// Opens the three datasets with the same filter and the same date, so that they describe the same
// contracts at the same moment.
void TkrolORFuncionario003::AbrirTiposAula() {
  const int grupo = rtl::StrToIntDef(RepParam("pCodigoGrupoProc"), 0);
  const std::string empresas =
      Kutildb::EmpresasGrupoCalculo(grupo, rtl::Trim(RepParam("pCodigoEmpresa")), true);
  // The conditions name the alias FC, so each of the three statements must keep calling
  // FuncContrato by it.
  const std::string filtro =
      Kutilinclusao::FilterInterval("FC.CodigoEmpresa", empresas, 1, true) +
      Kutilinclusao::FilterInterval("FC.CodigoFuncContr", rtl::Trim(RepParam("pCodigoFuncContr")), 1, true);
  const Kutildb::TValoresNomeados data{{"pDataFinal", GetParams().Param("pDataEmissao").GetAsDate()}};
  auto abrir = [&](const char* sql) {
    auto ds = Kutildb::ExecutarSQL(std::string(sql) + filtro, data);
    // FindKey and SetRange work on the current index, so it is set on each dataset before anyone
    // searches it.
    ds->SetIndexFieldNames(kIndice);
    return ds;
  };
  FCurFuncContratoProf = abrir(kSQLTiposAula);
  FCurFuncContratoProfEscala = abrir(kSQLHoras);
  FCurFuncContratoProfSalario = abrir(kSQLValores);
}

// Adds the levels from the outside in: company for any pQuebra, establishment for 1 and 2,
// organisational unit for 2 only.
void TkrolORFuncionario003::MontarQuebra() {
  auto* ds = DataSetPrincipal();
  FQuebra = std::make_unique<Kquebra::TkQuebra>();
  FQuebra->OnCabecalhoQuebra = [this](const std::string& texto) {
    RepParam("R4", texto);
    // Asks for a count of 3 although one header is printed, which keeps a header from ending up
    // alone at the foot of a page.
    if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{14, 3}}))
      Rep()->SetCSLIsPageEnd(true);
    RepPrintSection(14);
  };
  // The title functions keep these pointers and read them when called, so a title shows the row
  // then current. The main dataset must stay open as long as FQuebra exists.
  auto* empresa = &ds->Fields(ixCodigoEmpresa);
  auto* estab = &ds->Fields(ixCodigoFilial);
  auto* organ = &ds->Fields(ixClassifOrgan);
  auto* nomeEmpresa = &ds->FieldByName("NomeEmpresa");
  auto* nomeEstab = &ds->FieldByName("NomeEstab");
  auto* descrOrgan = &ds->FieldByName("DescrOrgan");
  // A level is the page-break level when "pQuebraPagina" names it; a value
  // naming a level that is not added breaks nothing.
  auto quebraPagina = [this](Db::TField* f, int nivel) {
    if (FTipoQuebraPagina == nivel) FQuebra->SetFieldQuebraPagina(f);
  };
  FQuebra->AddQuebra("Empresa", empresa, [this, empresa, nomeEmpresa] {
    return FQuebra->EspacamentoNivelQuebra() + "Empresa: " + std::to_string(empresa->AsInteger()) + " - " +
           nomeEmpresa->AsString();
  });
  quebraPagina(empresa, 0);
  if (FTipoQuebra == 1 || FTipoQuebra == 2) {
    FQuebra->AddQuebra("Filial", estab, [this, estab, nomeEstab] {
      return FQuebra->EspacamentoNivelQuebra() + "Filial: " + std::to_string(estab->AsInteger()) + " - " +
             nomeEstab->AsString();
    });
    quebraPagina(estab, 1);
  }
  if (FTipoQuebra == 2) {
    FQuebra->AddQuebra("Organograma", organ, [this, organ, descrOrgan] {
      return FQuebra->EspacamentoNivelQuebra() + "Organograma: " + organ->AsString() + " - " +
             descrOrgan->AsString();
    });
    quebraPagina(organ, 2);
  }
}

// Prints section 10 alone when the contract has no active class type; otherwise section 11 as
// heading and section 12 once per type.
void TkrolORFuncionario003::ImprimirTiposAula(int empresa, int contrato) {
  auto& tipos = *FCurFuncContratoProf;
  if (!tipos.FindKey({empresa, contrato})) {
    RepPrintSection(10);
    return;
  }
  RepPrintSection(11);
  auto& horas = *FCurFuncContratoProfEscala;
  auto& valores = *FCurFuncContratoProfSalario;
  tipos.SetRange({empresa, contrato}, {empresa, contrato});
  // Lifts the range on every exit, an exception included. If it stayed, the search for the next
  // employee would see only this contract's rows.
  struct TLibera {
    Db::TkClientDataSet& ds;
    ~TLibera() { ds.CancelRange(); }
  } libera{tipos};
  auto& codigo = tipos.FieldByName("CodigoProfTipoAula");
  auto& descr = tipos.FieldByName("DescrProfTipoAula");
  for (tipos.First(); !tipos.Eof(); tipos.Next()) {
    const std::vector<rtl::Variant> chave{empresa, contrato, codigo.AsInteger()};
    RepParam("R1", descr.AsString());
    // All three parameters are written for every line, with an empty text when the lookup fails,
    // so nothing of the previous class type remains. 1230 minutes print as "20:30 por Semana".
    RepParam("R2", horas.FindKey(chave)
                       ? Kutil::ConverteMinutoEmHoraStr(horas.FieldByName("QtdeHoraDiaria").AsFloat(), false,
                                                        "%hh:%mm", false) +
                             " por Semana"
                       : std::string());
    RepParam("R3", valores.FindKey(chave)
                       ? rtl::FormatFloat("R$ ##,###,###,##0.00", valores.FieldByName("ValorAula").AsFloat())
                       : std::string());
    RepPrintSection(12);
  }
}

void TkrolORFuncionario003::ImprimirInterno() {
  struct TLibera {
    TkrolORFuncionario003& r;
    ~TLibera() {
      r.FQuebra.reset();
      Kutildb::DestruirSQL(r.FCurFuncContratoProf);
      Kutildb::DestruirSQL(r.FCurFuncContratoProfSalario);
      Kutildb::DestruirSQL(r.FCurFuncContratoProfEscala);
    }
  } libera{*this};
  auto* ds = DataSetPrincipal();
  if (ds == nullptr) return;
  AbrirTiposAula();
  // A missing or non-numeric value counts as 1: grouped down to the establishment, with the page
  // break at that level too.
  FTipoQuebra = rtl::StrToIntDef(GetParams().GetValues("pQuebra"), 1);
  FTipoQuebraPagina = rtl::StrToIntDef(GetParams().GetValues("pQuebraPagina"), 1);
  ixCodigoEmpresa = ds->FieldByName("CodigoEmpresa").Index();
  ixCodigoFilial = ds->FieldByName("CodigoEstab").Index();
  ixClassifOrgan = ds->FieldByName("ClassifOrgan").Index();
  MontarQuebra();

  auto& contrato = ds->FieldByName("CodigoFuncContr");
  auto flag = [ds](const char* nome) { return ds->FieldByName(nome).AsBoolean(); };
  int feitos = 0;
  for (ds->First(); !ds->Eof();) {
    FQuebra->IniciarBloco();
    GetParams()
        .Param("RDeficiencia")
        .SetAsString(TextoDeficiencia(flag("DefFisica"), flag("DefVisual"), flag("DefAuditiva"),
                                      flag("DefIntelectual"), flag("DefMental"), flag("DefReabilitado")));
    RepPrintSection(8);
    RepPrintSection(9);
    ImprimirTiposAula(ds->Fields(ixCodigoEmpresa).AsInteger(), contrato.AsInteger());
    RepPrintSection(13);
    FQuebra->FinalizarBloco();
    // Set after each block, so the flag follows the group object's answer for that row: with both
    // parameters at 1, two establishments give two pages.
    Rep()->SetCSLIsPageEnd(FQuebra->QuebrarPagina());
    ds->Next();
    // A true answer stops the run, and always after a complete block.
    if (RepShowProgress(++feitos, 0)) break;
  }
}
