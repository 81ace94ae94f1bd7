/*
 * Prints the rows of the main query as a grouped listing, narrowed on request by disability.
 * ImprimirInterno reads the parameters, hands TListagemAdmDem the sort column and the row filter,
 * and stops before printing when no row is kept. ImprimirDeficiencia is that filter: it reads
 * FDeficiencia and the dataset's current row, so FDeficiencia must be set before the matrix is
 * built.
 */
#include "krolORFuncAdmDem.h"

#include "ListagemAdmDem.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/Krwclass.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {
int Inteiro(const std::string& texto, int padrao) { return rtl::StrToIntDef(rtl::Trim(texto), padrao); }
}  // namespace

namespace KrolORFuncAdmDem {

// Entry i of kFlags answers to item i + 1 of the parameter: with "2;3" a row passes when DefVisual
// or DefAuditiva is set. A blank parameter lets every row through.
bool TkrolORFuncAdmDem::ImprimirDeficiencia() {
  if (rtl::Trim(FDeficiencia).empty()) return true;
  Db::TkClientDataSet* ds = DataSetPrincipal();
  static const char* const kFlags[] = {"DefFisica",      "DefVisual", "DefAuditiva",
                                       "DefIntelectual", "DefMental", "DefReabilitado"};
  const rtl::Variant itens(FDeficiencia);
  for (int i = 0; i < 6; ++i)
    if (ds->FieldByName(kFlags[i]).AsBoolean() && Krolsfuncoes_u::BitLigado(itens, i + 1)) return true;
  return false;
}

void TkrolORFuncAdmDem::ImprimirInterno() {
  auto& params = GetParams();
  Db::TkClientDataSet* ds = DataSetPrincipal();
  ds->First();
  if (ds->Eof()) return;

  FDeficiencia =
      params.ParamUnCheck("pDeficiencia") != nullptr ? params.GetValues("pDeficiencia") : std::string();
  const int ordem = Inteiro(params.GetValues("poStep_1"), 0);
  const bool admissoes = ds->FieldByName("TipoRel").AsString() == "0";

  Funcionarios::TListagemAdmDem listagem(*this);
  listagem.Configurar(Inteiro(params.GetValues("pQuebra"), 1), Inteiro(params.GetValues("pNivelOrg"), 0),
                      Inteiro(params.GetValues("pQuebraPagina"), 1));
  const int cNome = ds->FieldByName("NomeFunc").Index();
  // The first row's TipoRel decides for the whole listing: "0" makes order 3 sort by admission
  // date, any other value by dismissal date.
  const int cData = ds->FieldByName(admissoes ? "DataAdm" : "DataDem").Index();
  (void)ds->FieldByName(admissoes ? "DataDem" : "DataAdm");

  std::vector<Funcionarios::TListagemAdmDem::TColuna> colunas;
  if (ordem == 2)
    colunas.push_back([ds, cNome]() {
      return rtl::Variant(rtl::AnsiUpperCase(Kutil::LimparAcentuacao(ds->Fields(cNome).AsString())));
    });
  else if (ordem == 3)
    colunas.push_back([ds, cData]() { return ds->Fields(cData).AsVariant(); });

  if (listagem.MontarMatriz(colunas, [this]() { return ImprimirDeficiencia(); }) == 0) return;
  // Section 11 closes the establishment and the first org-chart level.
  listagem.Imprimir([this](int nivel) {
    if (nivel == 4 || nivel == 5) RepPrintSection(11);
  });
}

}  // namespace KrolORFuncAdmDem
