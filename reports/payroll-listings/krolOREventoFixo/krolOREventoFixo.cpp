/*
 * Prints fixed events in an order sorted in memory while still reading each line's fields from the
 * dataset. ImprimirInterno copies the sort columns and key of each kept row into a matrix, sorts
 * it, then walks it, locating each key back in the dataset. The union cursor must be open before
 * that walk, because TipoQuebraCaixa looks up the current row's contract there and stops the run
 * if it is missing. Headers, lines and totals share the parameters R1 and R2, so each fills them
 * just before its own section prints.
 */
#include "krolOREventoFixo.h"

#include <vector>

#include "db/DataSet.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Kfracontrole.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

// Each subquery picks the latest start not after pDataFinal: first the contract's union, then that
// union's agreement. With memberships from 01/2023 and 02/2024 and an end date of 31/01/2024, the
// first one counts. The joins are inner, so a contract lacking either yields no row, which
// TipoQuebraCaixa turns into the refusal.
const char* const kSqlSindicato =
    "select FS.CodigoEmpresa, E.NomeEmpresa, FS.CodigoFuncContr, SC.TipoQuebraCaixa "
    "from FuncSindicato FS "
    "join SindConvencao SC on SC.CodigoSind = FS.CodigoSind and SC.DataInicial = "
    "(select max(SC2.DataInicial) from SindConvencao SC2 where SC2.CodigoSind = FS.CodigoSind "
    "and SC2.DataInicial <= :pDataFinal) "
    "join Empresa E on E.CodigoEmpresa = FS.CodigoEmpresa "
    "where FS.DataInicial = (select max(FS2.DataInicial) from FuncSindicato FS2 "
    "where FS2.CodigoEmpresa = FS.CodigoEmpresa and FS2.CodigoFuncContr = FS.CodigoFuncContr "
    "and FS2.DataInicial <= :pDataFinal) %s "
    "order by FS.CodigoEmpresa, FS.CodigoFuncContr";

int Inteiro(const std::string& texto, int padrao) { return rtl::StrToIntDef(rtl::Trim(texto), padrao); }

// What a reference text is built from, remembered for the event total.
struct TReferencia {
  int CodigoProced = 0;
  int TipoQuebraCaixa = 0;
  std::string TipoRefer, CodigoEstrut, HoraCent;
  bool Arredonda = false;
  std::string Texto(double referencia) const {
    return Krolsfuncoes_u::GetReferEvent(CodigoProced, TipoQuebraCaixa, referencia, CodigoEstrut, TipoRefer, "1",
                                         HoraCent, Arredonda, Krolsfuncoes_u::Mask, false, true, "0", "0");
  }
};

}  // namespace

std::string TkrolOREventoFixo::MensagemSemSindicato(const std::string& empresa, const std::string& contrato,
                                                     const std::string& nome) {
  return "Não foi localizado a configuração do sindicato.  \r\rEmpresa: " + empresa + "\r" + "Empregado: " +
         contrato + " " + nome;
}

// A control of that name takes precedence; without one the value comes from the report parameter.
std::string TkrolOREventoFixo::TextoControle(const std::string& nome) {
  if (auto* c = GetParams().EdFindFieldControl(nome)) return c->GetAsString();
  return RepParam(nome);
}

// Expects the dataset to stand on the line being printed. The key follows the cursor's ORDER BY,
// company then contract.
int TkrolOREventoFixo::TipoQuebraCaixa(Db::TkClientDataSet& ds) {
  const rtl::Variant empresa = ds.FieldByName("CodigoEmpresa").AsVariant();
  const rtl::Variant contrato = ds.FieldByName("CodigoFuncContr").AsVariant();
  if (!FCurSidicato->FindKey({empresa, contrato}))
    throw rtl::Exception(MensagemSemSindicato(ds.FieldByName("CodigoEmpresa").AsString(),
                                              ds.FieldByName("CodigoFuncContr").AsString(),
                                              ds.FieldByName("NomeFunc").AsString()));
  return FCurSidicato->FieldByName("TipoQuebraCaixa").AsInteger();
}

void TkrolOREventoFixo::ImprimirInterno() {
  auto& params = GetParams();
  Db::TkClientDataSet* ds = Rep()->GetQueries(0).GetDataQuery();
  ds->First();
  if (ds->Eof()) return;

  FEmpresas = Kutildb::EmpresasGrupoCalculo(rtl::StrToIntDef(RepParam("pCodigoGrupoProc"), 0),
                                            RepParam("pCodigoEmpresa"), true);
  FpCodigoFuncContr = rtl::Trim(TextoControle("pCodigoFuncContr"));
  // A competence of 01/01/2024 becomes 31/01/2024, so a union setting that starts during the month
  // already counts.
  FDataFinal = rtl::EndOfTheMonth(rtl::StrToDateDef(TextoControle("pCompetIni"), 0));

  // Declared before the cursor is opened, so the cursor is also released on the early return for
  // no rows and when a missing union setting throws.
  struct TLiberar {
    Kutildb::TDataSetPtr& c;
    ~TLiberar() { Kutildb::DestruirSQL(c); }
  } liberar{FCurSidicato};
  std::string filtro;
  if (!FEmpresas.empty())
    filtro += Kutilinclusao::FilterInterval(std::vector<std::string>{"FS.CodigoEmpresa"}, FEmpresas,
                                            std::vector<int>{1}, true, 0);
  if (!FpCodigoFuncContr.empty())
    filtro += Kutilinclusao::FilterInterval(std::vector<std::string>{"FS.CodigoFuncContr"}, FpCodigoFuncContr,
                                            std::vector<int>{1}, true, 0);
  FCurSidicato = Kutildb::ExecutarSQL(rtl::Format(kSqlSindicato, {filtro}), rtl::Variant(FDataFinal), true, false,
                                      -1, "", nullptr, true);

  // A blank pQuebra groups by employee; a number other than 1, such as 2 or 3, groups by event.
  const bool porFuncionario = Inteiro(params.GetValues("pQuebra"), 1) == 1;
  const int ordemGrupo = Inteiro(params.GetValues("poStepQuebra_1"), 0);
  const int ordemLinha = Inteiro(params.GetValues("poStep_1"), 0);
  const bool totalizar = Inteiro(params.GetValues("pTotalizar"), 0) == 1;

  const std::string grupoCodigo = porFuncionario ? "CodigoFuncContr" : "CodigoEvento";
  const std::string grupoNome = porFuncionario ? "NomeFunc" : "DescrEvento";
  const std::string linhaCodigo = porFuncionario ? "CodigoEvento" : "CodigoFuncContr";
  const std::string linhaNome = porFuncionario ? "DescrEvento" : "NomeFunc";
  // The company leads so that its groups stay together, and the group's code follows its name so
  // that two groups of the same name do not mix. Grouping by event name with lines by code gives
  // CodigoEmpresa, DescrEvento, CodigoEvento, CodigoFuncContr, Seq.
  std::vector<std::string> colunas{"CodigoEmpresa"};
  if (ordemGrupo == 1) colunas.push_back(grupoNome);
  colunas.push_back(grupoCodigo);
  if (ordemLinha == 1) colunas.push_back(linhaNome);
  if (ordemLinha == 2) colunas.push_back("Seq");
  if (ordemLinha >= 0 && ordemLinha <= 2) colunas.push_back(linhaCodigo);
  colunas.push_back("Seq");
  // Index of the last sort column. In the five-column example c is 4, and the positioning key then
  // occupies columns 5 to 8.
  const int c = static_cast<int>(colunas.size()) - 1;
  // Past the sort columns: the row's full key, for positioning.
  colunas.insert(colunas.end(), {"CodigoEmpresa", "CodigoFuncContr", "CodigoEvento", "Seq"});
  std::vector<int> campos;
  for (const auto& nome : colunas) campos.push_back(ds->FieldByName(nome).Index());

  params.SetValues("C1", porFuncionario ? "Evento" : "Funcionário");
  const std::string prefixo = porFuncionario ? "Funcionário: " : "Evento: ";

  // The run's companies are the group's among those typed: the query's
  // filter knows only the typed ones, so a row of a company outside the
  // group is left out here (a group with none of them prints nothing).
  auto daCorrida = [&]() {
    return Kutilinclusao::ValorNaSelecao(ds->FieldByName("CodigoEmpresa").AsVariant(), FEmpresas, 1);
  };
  // The matrix needs its size up front, hence a counting pass; the filling pass must apply the
  // same test or rows and bounds would disagree.
  int n = 0;
  for (ds->First(); !ds->Eof(); ds->Next())
    if (daCorrida()) ++n;
  if (n == 0) return;
  rtl::Variant matriz = rtl::Variant::CreateArray({{1, n}, {0, c + 4}});
  int r = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    if (!daCorrida()) continue;
    ++r;
    for (int k = 0; k <= c + 4; ++k) matriz(r, k) = ds->Fields(campos[static_cast<size_t>(k)]).AsVariant();
  }
  Krolsfuncoes_u::QSort(matriz, c, 1, n, Krolsfuncoes_u::QSFuncCEAllCols);
  // Sorting moves matrix rows, not the dataset, so the key carried in each row is the way back to
  // its record. Locate stops at the first match, which is why Seq is part of the key.
  auto posicionar = [&](int i) {
    return ds->Locate("CodigoEmpresa;CodigoFuncContr;CodigoEvento;Seq",
                      rtl::VarArrayOf({matriz(i, c + 1), matriz(i, c + 2), matriz(i, c + 3), matriz(i, c + 4)}));
  };

  int i = 1;
  bool mais = posicionar(i);
  bool temGrupo = false;
  std::string grupoAnterior;
  double totalValor = 0, totalRefer = 0;
  TReferencia refTotal;
  // Clears both sums after printing, so the next event starts from zero.
  auto imprimirTotal = [&]() {
    RepParam("R1", rtl::FormatFloat("##,###,###,##0.00", totalValor));
    // An event with no hours to sum leaves totalRefer at 0 and prints blank; otherwise lines of
    // 10:00 and 05:00 give 15:00.
    RepParam("R2", totalRefer < 1 ? std::string() : refTotal.Texto(totalRefer));
    RepPrintSection(11);
    totalValor = 0;
    totalRefer = 0;
  };
  std::string empresaAnterior;
  while (mais) {
    const std::string empresa = ds->FieldByName("CodigoEmpresa").AsString();
    // The group is the company's: one code in two companies is two groups.
    const std::string grupo = empresa + "|" + ds->FieldByName(grupoCodigo).AsString();
    // The bar inside the group key keeps company 1, code 12 apart from company 11, code 2, which
    // would both read 112 without it.
    if (!temGrupo || grupo != grupoAnterior) {
      // Must come before the new header's values: the total writes R1 and R2 itself, and pEmpresa
      // must still name the company the total belongs to.
      if (!porFuncionario && temGrupo && totalizar) imprimirTotal();
      // Each company starts a page whose header names it; the previous
      // company's last total stays on its own page.
      const bool novaEmpresa = empresa != empresaAnterior;
      if (novaEmpresa) {
        // Asked for only once something has printed, so the first company does not leave an empty
        // page in front.
        if (temGrupo) Rep()->SetCSLIsPageEnd(true);
        params.SetValues("pEmpresa", empresa + " - " + ds->FieldByName("NomeEmpresa").AsString());
        empresaAnterior = empresa;
      }
      params.SetValues("R0", prefixo);
      params.SetValues("R1", ds->FieldByName(grupoCodigo).AsString());
      params.SetValues("R2", ds->FieldByName(grupoNome).AsString());
      // The separator parts groups of one page; a company's page opens
      // with its first group.
      if (temGrupo && !novaEmpresa) RepPrintSection(10);
      RepPrintSection(8);
      grupoAnterior = grupo;
      temGrupo = true;
    }
    params.SetValues("R0", ds->FieldByName(linhaCodigo).AsString());
    params.SetValues("R1", ds->FieldByName(linhaNome).AsString());
    const int referencia = ds->FieldByName("ReferEvento").AsInteger();
    const std::string tipoRefer = rtl::Trim(ds->FieldByName("ReferEvento_1").AsString());
    // Only references in hours are summed; a blank or non-numeric kind becomes -1 and stays out of
    // the total.
    const bool somaRefer = rtl::StrToIntDef(tipoRefer, -1) == Krolsfuncoes_u::kReferenciaHoras;
    TReferencia ref;
    // The union setting is looked up only when needed, so a plain-value line of a contract without
    // one still prints. An hours event needs it even with a zero reference, because its settings
    // are kept for the total.
    if (referencia != 0 || somaRefer) {
      ref.CodigoProced = ds->FieldByName("CodigoProced").AsInteger();
      ref.TipoQuebraCaixa = TipoQuebraCaixa(*ds);
      ref.TipoRefer = tipoRefer;
      ref.CodigoEstrut = ds->FieldByName("CodigoEstrut").AsString();
      ref.HoraCent = ds->FieldByName("HoraCent").AsString();
      ref.Arredonda = rtl::Trim(ds->FieldByName("ArrendCentHora").AsString()) == "1";
    }
    params.SetValues("pReferEvento", referencia == 0 ? std::string() : ref.Texto(referencia));
    RepPrintSection(9);
    totalValor += ds->FieldByName("ValorEvento").AsFloat();
    if (somaRefer) {
      totalRefer += referencia;
      // The total is formatted with the settings of the last hours line added, as the sum alone
      // does not carry its unit.
      refTotal = ref;
    }
    ++i;
    // The bound is tested first, so the matrix is not read past row n; a row that cannot be
    // located also ends the listing.
    mais = i <= n && posicionar(i);
    if (RepShowProgress(i, n)) break;
  }
  // Inside the loop a total prints only when another event begins, so the last one is due here;
  // temGrupo rules out a total when no line was printed.
  if (temGrupo && totalizar && !porFuncionario) imprimirTotal();
}
