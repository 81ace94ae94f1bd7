#include "krolORFuncAniversario.h"

#include "ListagemAdmDem.h"
#include "payroll/Kutil.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {
int Inteiro(const std::string& texto, int padrao) { return rtl::StrToIntDef(rtl::Trim(texto), padrao); }
}  // namespace

void TkrolORFuncAniversario::ImprimirInterno() {
  auto& params = GetParams();
  Db::TkClientDataSet* ds = DataSetPrincipal();
  ds->First();
  if (ds->Eof()) return;

  // The period is shown with the issue date's year on both ends, also when
  // it crosses the year end: the query has run already, so only what reads
  // the parameters from here on (the printed period) sees the new texts.
  const std::string ano = std::to_string(rtl::YearOf(params.Param("pDataEmissao").GetAsDate()));
  for (const char* nome : {"pDataInicial", "pDataFinal"})
    params.SetValues(nome, params.GetValues(nome).substr(0, 6) + ano);

  const int ordem = Inteiro(params.GetValues("oStep_1"), 0);
  Funcionarios::TListagemAdmDem listagem(*this);
  listagem.Configurar(Inteiro(params.GetValues("pQuebra"), 1), Inteiro(params.GetValues("pNivelOrg"), 0),
                      Inteiro(params.GetValues("pQuebraPagina"), 1));
  const int cNome = ds->FieldByName("NomeFunc").Index();
  const int cDia = ds->FieldByName("Dia").Index();
  const int cMes = ds->FieldByName("Mes").Index();

  std::vector<Funcionarios::TListagemAdmDem::TColuna> colunas;
  if (ordem == 1) {
    colunas.push_back([ds, cNome]() {
      return rtl::Variant(rtl::AnsiUpperCase(Kutil::LimparAcentuacao(ds->Fields(cNome).AsString())));
    });
  } else if (ordem == 2) {
    colunas.push_back([ds, cMes]() { return ds->Fields(cMes).AsVariant(); });
    colunas.push_back([ds, cDia]() { return ds->Fields(cDia).AsVariant(); });
  }
  listagem.MontarMatriz(colunas);
  // Section 10 closes the company and the establishment, section 11 the
  // establishment and the first org-chart level (10 before 11).
  listagem.Imprimir([this](int nivel) {
    if (nivel == 3 || nivel == 4) RepPrintSection(10);
    if (nivel == 4 || nivel == 5) RepPrintSection(11);
  });
}
