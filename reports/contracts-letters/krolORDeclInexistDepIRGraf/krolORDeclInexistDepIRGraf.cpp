#include "krolORDeclInexistDepIRGraf.h"

#include "PreparaNomeFuncSocial.h"
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "payroll/Hbtfuncoes_u.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

// The contracts with a dependant under the income-tax age limit at the
// reference date and no dependency period covering it. The month arithmetic
// stays in the portable escape; the database layer translates it.
constexpr const char* kSQLDependentes =
    "select distinct D.CODIGOEMPRESA, D.CODIGOFUNCCONTR from Dependente D left join DEPENDPERIR IR on "
    "IR.CODIGOEMPRESA = D.CODIGOEMPRESA and IR.CODIGOFUNCCONTR = D.CODIGOFUNCCONTR and IR.CODIGODEPEND = "
    "D.CODIGODEPEND where D.IDADELIMIR is not null  %s and D.IDADELIMIR > 0 and {TIMESTAMPADD(MONTH, "
    "(IDADELIMIR * 12), D.DATANASC)} > :pDataFinal and (IR.DATAINICIAL is null or :pDataFinal not between "
    "IR.DATAINICIAL and IR.DATAFINAL) order by D.CODIGOEMPRESA, D.CODIGOFUNCCONTR";

}  // namespace

void TkrolORDeclInexistDepIRGraf::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  if (ds.IsEmpty()) return;
  bool imprimiu = false;
  // A malformed company selection raises here, before any statement.
  const std::string filtro = Kutilinclusao::FilterInterval(
      std::vector<std::string>{"D.CODIGOEMPRESA"}, rtl::Trim(RepParam("pCodigoEmpresa")), {1}, true, 0);
  // An unreadable reference date fails the run before the cursor opens.
  const rtl::TDateTime dataFinal = rtl::StrToDate(rtl::Trim(RepParam("pDataFinal")));
  const std::string_view modelo = kSQLDependentes;
  const size_t marca = modelo.find("%s");
  const std::string sql = std::string(modelo.substr(0, marca)) + filtro + std::string(modelo.substr(marca + 2));
  auto dependentes = Kutildb::ExecutarSQL(sql, Kutildb::TValoresNomeados{{"pDataFinal", dataFinal}});
  // The key search runs on the cursor's two ordering columns.
  dependentes->SetIndexFieldNames("CODIGOEMPRESA;CODIGOFUNCCONTR");

  int progresso = 0;
  const int total = ds.RecordCount();
  for (ds.First(); !ds.Eof(); ds.Next()) {
    Ferias::PreparaNomeFuncionario(*this);
    if (dependentes->FindKey({ds.FieldByName("CodigoEmpresa").AsInteger(),
                              ds.FieldByName("CodigoFuncContr").AsInteger()}))
      continue;
    // The CPF prints punctuated, as on every other document.
    RepParam("pCPFFunc", Hbtfuncoes_u::FormatarInscrFederal(ds.FieldByName("CPFFUNC").AsString(), 0));
    RepPrintSection(8);
    imprimiu = true;
    Rep()->CSLShowProgress(++progresso, total);
  }
  if (!imprimiu && RepParam("pImprimirPagVazia") == "1") RepPrintSection(0);
  Kutildb::DestruirSQL(dependentes);
}
