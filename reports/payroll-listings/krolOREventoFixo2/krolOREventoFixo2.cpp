/*
 * Prints payroll events in nested groups, with a header and a total for each group.
 * ImprimirInterno narrows the dataset to the processing group's companies when one is given, reads
 * the options, registers the group levels with a Kquebra::TkQuebra engine and then walks the rows.
 * The engine calls back into DoCabecalho and DoTotal for the group lines, while the loop prints
 * the detail lines itself. The group levels and the dataset's index are built side by side and
 * must list the same fields in the same order. FMapQuery has to be bound before TextoReferencia
 * runs, because that method reads the current row.
 */
#include "krolOREventoFixo2.h"

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolOREventoFixo2 {

// A field added to the struct needs its name and pointer paired here as well, or the pointer keeps
// its null default and the first read goes through null.
void TkMapQuery::Mapear(Db::TkMapeador& m) {
  m("CodigoEmpresa", CodigoEmpresa)("NomeEmpresa", NomeEmpresa)("CodigoEstab", CodigoEstab)("NomeEstab", NomeEstab)("ClassifOrgan", ClassifOrgan)(
      "DescrOrgan", DescrOrgan)("CodigoPerCalculo", CodigoPerCalculo)("CompetInicial", CompetInicial)(
      "CompetFinal", CompetFinal)("CodigoFuncContr", CodigoFuncContr)("NomeFunc", NomeFunc)(
      "CodigoEvento", CodigoEvento)("DescrEvento", DescrEvento)("Seq", Seq)("CodigoProced", CodigoProced)(
      "TipoQuebraCaixa", TipoQuebraCaixa)("ReferEvento", ReferEvento)("CodigoEstrut", CodigoEstrut)(
      "ReferEvento_1", ReferEvento_1)("HoraCent", HoraCent)("ValorEvento", ValorEvento)(
      "CodigoOutEmp", CodigoOutEmp)("NomeOutEmp", NomeOutEmp)("ArrendCentHora", ArrendCentHora);
}

}  // namespace krolOREventoFixo2

// The amount comes from the caller, but the settings that decide its format come from the
// dataset's current row, so the result depends on where the cursor stands. Detail lines pass one
// row's reference, DoTotal a group's sum.
std::string TkrolOREventoFixo2::TextoReferencia(double referencia, const std::string& tipoRefer) const {
  const auto& m = *FMapQuery;
  return Krolsfuncoes_u::GetReferEvent(m.CodigoProced->AsInteger(), m.TipoQuebraCaixa->AsInteger(), referencia,
                                       m.CodigoEstrut->AsString(), tipoRefer, "1", m.HoraCent->AsString(),
                                       m.ArrendCentHora->AsString() == "1", Krolsfuncoes_u::Mask, false, true, "0",
                                       "0");
}

void TkrolOREventoFixo2::DoCabecalho(const std::string& texto) {
  RepParam("R0", texto);
  // A header and the first line under it stay on one page.
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{8, 2}})) Rep()->SetCSLIsPageEnd(true);
  RepPrintSection(8);
}

void TkrolOREventoFixo2::DoTotal(const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais,
                                 int contagem) {
  RepParam("R0", "Total " + titulo);
  std::string referencia;
  // The positions follow the AddTotalizador calls in ImprimirInterno: 0 is ReferEvento, 1 is
  // ValorEvento. Swapping those calls would swap the printed sums.
  const double somaRefer = totais.empty() ? 0 : totais[0];
  // The summed reference only means something for an event's lines.
  if (FAgrupar == 1 && titulo == "Evento" && somaRefer > 0)
    referencia = TextoReferencia(static_cast<double>(static_cast<long long>(somaRefer)),
                                 std::to_string(FMapQuery->ReferEvento_1->AsInteger()));
  // Set for every total, empty text included, so that an event's summed reference is not carried
  // over to the company's total.
  RepParam("R1", referencia);
  RepParam("R2", rtl::FormatFloat("#,##0.00", totais.size() > 1 ? totais[1] : 0.0));
  RepParam("R3", std::to_string(contagem));
  if (!Rep()->CSLCanPrintSection(12)) {
    RepEndOfPage(true);
    Quebra->PrintCabecalho();
  }
  RepPrintSection(10);
  if (Rep()->CSLCanPrintSection(11)) RepPrintSection(11);
  if (quebraPagina) RepEndOfPage(true);
}

void TkrolOREventoFixo2::ImprimirInterno() {
  Db::TkClientDataSet* ds = DataSetPrincipal();
  auto& params = GetParams();
  // The run's companies are the processing group's among those typed; the
  // query's filter knows only the typed ones, so the rows of a company
  // outside the group are filtered out here (a group with none prints
  // nothing).
  const int grupo = params.Param("pCodigoGrupoProc").GetAsInteger();
  if (grupo != 0) {
    const std::string empresas = Kutildb::EmpresasGrupoCalculo(grupo, RepParam("pCodigoEmpresa"));
    if (empresas == "-1") return;
    std::string filtro;
    // The list "1;3" becomes "CODIGOEMPRESA = 1 or CODIGOEMPRESA = 3".
    for (const auto& e : rtl::SplitString(empresas, ";")) filtro += (filtro.empty() ? "" : " or ") + ("CODIGOEMPRESA = " + e);
    ds->SetFilter(filtro);
    ds->SetFiltered(true);
  }
  ds->First();
  if (ds->Eof()) return;
  FMapQuery = &ds->PegarMapeamento<krolOREventoFixo2::TkMapQuery>();
  auto& m = *FMapQuery;
  FQuebra = params.Param("pQuebra").GetAsInteger();
  FQuebraPagina = params.Param("pQuebraPagina").GetAsInteger();
  FOrdenar = params.Param("pOrdenar").GetAsInteger();
  FAgrupar = params.Param("pAgrupar").GetAsInteger();
  // Every value but 0 groups by event. DoTotal tells 1 apart from the rest, since only 1 prints
  // the summed reference.
  const bool porFuncionario = FAgrupar == 0;
  params.SetValues("C1", porFuncionario ? "Evento" : "Funcionário");

  Quebra = std::make_unique<Kquebra::TkQuebra>();
  // Drops the engine on every way out, exceptions included, so its callbacks do not outlive the
  // run they were set up for.
  struct TLiberar {
    std::unique_ptr<Kquebra::TkQuebra>& q;
    ~TLiberar() { q.reset(); }
  } liberar{Quebra};
  Quebra->OnCabecalhoQuebra = [this](const std::string& texto) { DoCabecalho(texto); };
  Quebra->OnTotalQuebra = [this](const std::string& titulo, bool pagina, const rtl::TkDoubleArray& totais,
                                 int contagem) { DoTotal(titulo, pagina, totais, contagem); };
  Quebra->AddTotalizador(m.ReferEvento);
  Quebra->AddTotalizador(m.ValorEvento);

  // The index grows along with the AddQuebra calls, because a group's rows are only contiguous
  // when sorted by the outer levels first. With pQuebra 2, pAgrupar 0 and pOrdenar 0 it ends as
  // "CODIGOEMPRESA;CODIGOESTAB;CLASSIFORGAN;CodigoFuncContr;CODIGOEVENTO".
  std::string indice = "CODIGOEMPRESA";
  Quebra->AddQuebra("Empresa", m.CodigoEmpresa);
  if (FQuebra != 0) {
    Quebra->AddQuebra("Filial", m.CodigoEstab,
                      [&m]() { return "Filial: " + m.CodigoEstab->AsString() + " " + m.NomeEstab->AsString(); });
    indice += ";CODIGOESTAB";
  }
  if (FQuebra == 2) {
    Quebra->AddQuebra("Organograma", m.ClassifOrgan, [&m]() {
      return "Organograma: " + m.ClassifOrgan->AsString() + " " + m.DescrOrgan->AsString();
    });
    indice += ";CLASSIFORGAN";
  }
  if (porFuncionario) {
    Quebra->AddQuebra("Funcionário", m.CodigoFuncContr, [&m]() {
      return "Funcionário: " + m.CodigoFuncContr->AsString() + " " + m.NomeFunc->AsString();
    });
    indice += ";CodigoFuncContr";
    indice += FOrdenar == 0 ? ";CODIGOEVENTO" : ";DESCREVENTO";
  } else {
    Quebra->AddQuebra("Evento", m.CodigoEvento, [&m]() {
      return "Evento: " + m.CodigoEvento->AsString() + " " + m.DescrEvento->AsString();
    });
    indice += ";CODIGOEVENTO";
    indice += FOrdenar == 0 ? ";CodigoFuncContr" : ";NOMEFUNC";
  }
  ds->SetIndexFieldNames(indice);
  // A value outside 0 to 2, such as 3, sets no page-break field. The company change in the loop
  // below still asks for a new page.
  if (FQuebraPagina == 0)
    Quebra->SetFieldQuebraPagina(m.CodigoEmpresa);
  else if (FQuebraPagina == 1)
    Quebra->SetFieldQuebraPagina(m.CodigoEstab);
  else if (FQuebraPagina == 2)
    Quebra->SetFieldQuebraPagina(m.ClassifOrgan);

  // Every company starts a page whose header names it (whatever level
  // "pQuebraPagina" breaks at); the previous company closed its totals on
  // its own page.
  std::string empresaAnterior;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    const std::string empresa = m.CodigoEmpresa->AsString();
    // empresaAnterior is empty on the first row, so no page end is requested before anything has
    // printed. pEmpresa changes before IniciarBloco, ahead of whatever the new company prints.
    if (empresa != empresaAnterior) {
      if (!empresaAnterior.empty()) Rep()->SetCSLIsPageEnd(true);
      RepParam("pEmpresa", empresa + " - " + m.NomeEmpresa->AsString());
      empresaAnterior = empresa;
    }
    Quebra->IniciarBloco();
    RepParam("R0", m.Seq->AsString());
    if (porFuncionario) {
      RepParam("R1", m.CodigoEvento->AsString());
      RepParam("R2", m.DescrEvento->AsString());
    } else {
      RepParam("R1", m.CodigoFuncContr->AsString());
      RepParam("R2", m.NomeFunc->AsString());
    }
    // A zero reference is left blank instead of being formatted as a zero in its unit.
    const int referencia = m.ReferEvento->AsInteger();
    RepParam("R3", referencia == 0 ? std::string() : TextoReferencia(referencia, m.ReferEvento_1->AsString()));
    RepParam("R4", rtl::FormatFloat("#,##0.00", m.ValorEvento->AsFloat()));
    RepParam("R5", m.CodigoOutEmp->AsString());
    RepParam("R6", m.NomeOutEmp->AsString());
    RepParam("R7", m.CompetInicial->AsString());
    RepParam("R8", m.CompetFinal->AsString());
    RepPrintSection(9);
    Quebra->FinalizarBloco();
  }
}
