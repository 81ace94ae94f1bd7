/*
 * Sets the form's variables for each row of the main query and prints section 8 as many times as
 * the copies parameter asks. The variables are filled before the first copy, and the next employee
 * overwrites them. One dependants cursor, kept in a field, serves the whole run.
 */
#include "krolORCadastroPISCont.h"

#include <string>

#include "db/DataSet.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

const char* const kSQLDependentes =
    "select nomedepend, sexo  from dependente where parentesco = '03'   and codigoempresa = :CodigoEmpresa   "
    "and "
    "CodigoFuncContr = :CodigoFuncContr order by 1";

// The boxes of the form: (variable, source column, first character, length).
struct TParte {
  const char* variavel;
  const char* campo;
  int inicio;
  int tamanho;
};
// Positions count from 1 and leave out the separator: "80230-100" gives "80230" from 1 to 5 and
// "100" from 7 to 9.
constexpr TParte kPartes[] = {
    {"pCPFPri", "CPFFunc", 1, 11},     {"pCPFUlt", "CPFFunc", 13, 2}, {"pTituloPri", "TitEleit", 1, 10},
    {"pTituloUlt", "TitEleit", 12, 2}, {"pCepPri", "CepFunc", 1, 5},  {"pCepUlt", "CepFunc", 7, 3},
};

}  // namespace

void TkrolORCadastroPISCont::PreencherMae(int empresa, int contrato) {
  const Kutildb::TValoresNomeados valores{{"CodigoEmpresa", empresa}, {"CodigoFuncContr", contrato}};
  if (!FCurDependentes)
    FCurDependentes = Kutildb::ExecutarSQL(kSQLDependentes, valores);
  else
    Kutildb::RefreshSQL(FCurDependentes, valores);
  // Blank first, or an employee without a matching row would show the previous employee's mother.
  RepParam("pNomeMae", " ");
  auto& d = *FCurDependentes;
  auto& nome = d.FieldByName("NomeDepend");
  auto& sexo = d.FieldByName("Sexo");
  for (d.First(); !d.Eof(); d.Next())
    if (sexo.AsInteger() == 2) RepParam("pNomeMae", nome.AsString());
}

void TkrolORCadastroPISCont::ImprimirInterno() {
  // The destructor releases the cursor on every way out, the early return and exceptions included.
  struct TLibera {
    TkrolORCadastroPISCont& r;
    ~TLibera() { Kutildb::DestruirSQL(r.FCurDependentes); }
  } libera{*this};
  auto* ds = DataSetPrincipal();
  if (ds == nullptr) return;
  ds->First();
  const int total = ds->RecordCount();
  // Empty or non-numeric text counts as one copy here.
  const int copias = rtl::StrToIntDef(RepParam("pCopias"), 1);
  auto& sexo = ds->FieldByName("sexo");
  auto& empresa = ds->FieldByName("CodigoEmpresa");
  auto& contrato = ds->FieldByName("CodigoFuncContr");
  int feitos = 0;
  while (!ds->Eof()) {
    // Other codes do not occur; they leave the variable as it was.
    if (sexo.AsInteger() == 1) RepParam("pSexo", "M");
    if (sexo.AsInteger() == 2) RepParam("pSexo", "F");
    PreencherMae(empresa.AsInteger(), contrato.AsInteger());
    for (const auto& p : kPartes)
      RepParam(p.variavel, rtl::Copy(ds->FieldByName(p.campo).AsString(), p.inicio, p.tamanho));
    for (int i = 0; i < copias; ++i) RepPrintSection(8);
    ds->Next();
    RepShowProgress(++feitos, total);
  }
}
