/*
 * Prints one dependants declaration per employee and, on request, appends a second report for the
 * contracts with no valid dependant. ImprimirInterno reads the flag and runs the two stages in
 * order. The first stage sorts the host's main dataset and walks it employee by employee, while a
 * clone of it supplies the dependant lines. The second stage depends on that sort, because it
 * hands the dataset's index on to the other report. Values reach the layout through the parameters
 * C1, C2 and so on, which are overwritten before the next section prints.
 */
#include "krolORDeclEncargoIR.h"

#include <initializer_list>
#include <utility>

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "payroll/Hbtfuncoes_u.h"
#include "report/Kutilform.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORDeclEncargoIR {

namespace {

// Creation and destruction of the second report's module both go by this name, so the two calls
// must keep using the same constant.
const char* const kDeclInexistDep = "krolRRDeclInexistDepIRGraf";

// The contracts without a dependant valid for income tax at the final date.
const char* const kSqlSemDependente =
    "select F.CodigoEmpresa from FuncContrato F where not exists(select 1 from Dependente D left join DEPENDPERIR IR "
    "on IR.CODIGOEMPRESA = D.CODIGOEMPRESA and IR.CODIGOFUNCCONTR = D.CODIGOFUNCCONTR and IR.CODIGODEPEND = "
    "D.CODIGODEPEND where D.CODIGOEMPRESA = F.CodigoEmpresa and D.CodigoFuncContr = F.CodigoFuncContr and "
    "D.IDADELIMIR is not null and D.IDADELIMIR > 0 and {TIMESTAMPADD(MONTH, (IDADELIMIR * 12), D.DATANASC)} > "
    ":pDataFinal and (IR.DATAINICIAL is null or :pDataFinal not between IR.DATAINICIAL and IR.DATAFINAL))  ";

// The parameters handed to the second definition under the same names.
const char* const kParamsCopiados[] = {"pDataInicial",  "pDataFinal",   "pSomenteAdm",      "pCodigoGrupoProc",
                                       "pCodigoEmpresa", "pCodigoEstab", "pClassifOrgan",    "pCodigoFuncContr",
                                       "pNomeFunc",      "pCodigoSind",  "pCodigoTipoContr"};

// The parts of an address that are filled, each after its separator (the
// first part's is never written).
std::string Juntar(std::initializer_list<std::pair<const char*, std::string>> partes) {
  std::string s;
  for (const auto& [separador, parte] : partes) {
    const std::string p = rtl::Trim(parte);
    // A part of blanks counts as empty and takes its separator with it: "Rua das Flores", "",
    // "Centro" gives "Rua das Flores - Centro".
    if (p.empty()) continue;
    if (!s.empty()) s += separador;
    s += p;
  }
  return s;
}

}  // namespace

// Maps the stored code to the declaration's own numbering, which differs from it: code 16 reads
// textos[15], the text that begins with "02". Several codes share one text, so the mapping can't
// be reversed.
std::string TkrolORDeclEncargoIR::TextoParentesco(int codigo) {
  static const char* const kFilho = "03 - Filho(a) ou enteado(a) até 21 (vinte e um) anos";
  static const char* const kPais = "09 - Pais, avós e bisavós";
  static const char* const kIncapaz = "11 - A pessoa absolutamente incapaz, da qual seja tutor ou curador";
  static const char* const kIrmao =
      "06 - Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, do(a) qual detenha a guarda judicial, até 21 "
      "(vinte e um)anos";
  // Position is the key: entry i belongs to code i + 1, so inserting or removing a line shifts the
  // codes after it and changes the upper bound tested below.
  static const char* const textos[] = {
      kFilho,
      "01 - Cônjuge",
      kPais,
      kPais,
      kPais,
      kIncapaz,
      kIncapaz,
      kIrmao,
      kIncapaz,
      kIncapaz,
      kFilho,
      kIrmao,
      kFilho,
      kIncapaz,
      kIncapaz,
      "02 - Companheiro(a) com o(a) qual tenha filho ou viva há mais de 5 (cinco) anos",
      "04 - Filho(a) ou enteado(a) universitário(a) ou cursando escola técnica de 2º grau, até 24 (vinte e quatro) "
      "anos",
      "05 - Filho(a) ou enteado(a) em qualquer idade, quando incapacitado física e/ou mentalmente para o trabalho",
      "07 - Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, com idade até 24 anos, se ainda estiver cursando "
      "estabelecimento de nível superior ou escola técnica de 2º grau, desde que tenha detido sua guarda judicial "
      "até os 21 anos",
      "08 - Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, do(a) qual detenha a guarda judicial, em qualquer "
      "idade, quando incapacitado física e/ou mentalmente para o trabalho",
      "10 - Menor pobre, até 21 (vinte e um) anos, que crie e eduque e do qual detenha a guarda judicial",
      "12 - Ex-cônjuge que Receba Pensão de Alimentos"};
  // The range test comes before the indexing, so 0, -1 or 23 yields an empty text and the
  // dependant's line still prints, without a relationship.
  return codigo >= 1 && codigo <= 22 ? textos[codigo - 1] : std::string();
}

// Relies on an employee's rows being adjacent in the chosen order: the first row feeds the heading
// and signatures, and the rest are skipped once the clone has listed them.
void TkrolORDeclEncargoIR::ImprimirDeclaracoes() {
  auto& ds = *DataSetPrincipal();
  switch (GetParams().Param("oStep_1").GetAsInteger()) {
    case 0: ds.SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr"); break;
    case 1: ds.SetIndexFieldNames("CodigoEmpresa;NomeFunc"); break;
    case 2: ds.SetIndexFieldNames("NomeEstab;CodigoFuncContr"); break;
    case 3: ds.SetIndexFieldNames("NomeEstab;NomeFunc"); break;
    default: break;  // the definition's order
  }
  // Listing dependants through a second dataset leaves the position and order of ds untouched. Its
  // index must start with company and contract, because the range below is matched against those
  // index fields.
  auto dependentes = Kutildb::CloneCDS(ds);
  dependentes->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr");

  auto texto = [&ds](const char* campo) { return ds.FieldByName(campo).AsString(); };
  auto& fEmpresa = ds.FieldByName("CodigoEmpresa");
  auto& fContrato = ds.FieldByName("CodigoFuncContr");
  const int total = ds.RecordCount();
  // No increment here: the inner walk at the bottom moves ds forward, by at least one row since
  // the current row matches its own key.
  for (ds.First(); !ds.Eof();) {
    static const char* const cabecalho[] = {"CodigoEmpresa", "DescrTipoLograd", "EnderEstab", "Numero",
                                            "ComplEnder",    "Cep",             "NomeMunic",  "SiglaEstado",
                                            "InscrFederal",  "NomeFunc",        "CPFFunc",    "NumeroCTPS",
                                            "SerieCTPS",     "SiglaEstadoCTPS", "EstadoCivil"};
    // Fills C1 to C15 by position, so the array order is the layout's order; a new entry would
    // need the 15 changed and would collide with C16.
    for (int i = 0; i < 15; ++i) RepParam("C" + std::to_string(i + 1), texto(cabecalho[i]));
    // Replaces the bare company code the loop has just put in C1.
    RepParam("C1", texto("CodigoEmpresa") + " - " + texto("NomeEmpresa"));
    RepParam("C16", Juntar({{"", texto("EnderFunc")}, {", ", texto("NumeroEnder")}, {" - ", texto("BairroFunc")}}));
    RepParam("C17", Juntar({{"", texto("NomeMunic_1")}, {" - ", texto("SiglaEstado_1")}}));
    RepPrintSection(8);

    // Copied as plain integers because the field references follow the cursor, and the walk needs
    // the key of the employee just printed.
    const int empresa = fEmpresa.AsInteger();
    const int contrato = fContrato.AsInteger();
    auto& d = *dependentes;
    // The same key as lower and upper bound narrows the clone to exactly one contract.
    const std::vector<rtl::Variant> chave{empresa, contrato};
    d.SetRange(chave, chave);
    for (d.First(); !d.Eof(); d.Next()) {
      RepParam("C1", d.FieldByName("NomeDepend").AsString());
      RepParam("C2", TextoParentesco(d.FieldByName("Parentesco").AsInteger()));
      RepParam("C3", d.FieldByName("DataNasc").AsString());
      RepParam("C4", d.FieldByName("CPFDepend").AsString());
      RepPrintSection(9);
    }
    d.CancelRange();

    // These values still come from the employee's first row, so this must stay ahead of the walk,
    // which leaves ds on the next employee.
    RepParam("C1", texto("NomeMunic"));
    RepPrintSection(10);
    RepParam("C1", texto("NomeFunc"));
    RepParam("C2", texto("CPFFunc"));
    RepParam("C3", texto("Conjuge"));
    RepParam("C4", "Ciente do Cônjuge (*)");
    RepParam("C5",
             "* o ciente do cônjuge é obrigatório no caso de dependentes em comum - IN RFB 1.500/14 artigo 90, VI.");
    RepPrintSection(11);

    // The employee's other rows are its dependants, already printed; the
    // walk stops on the next employee's first row.
    while (!ds.Eof() && fEmpresa.AsInteger() == empresa && fContrato.AsInteger() == contrato) ds.Next();
    // Breaks only between employees: two employees give one break and two pages, with no blank
    // page at the end.
    if (!ds.Eof()) RepEndOfPage(true);
    // At the end the total is reported instead of the record number, so progress finishes at its
    // full value.
    RepShowProgress(ds.Eof() ? total : ds.RecNo(), total);
  }
}

void TkrolORDeclEncargoIR::ImprimirDeclInexistDep() {
  // Declared first so that it is destroyed last: the module is released on every exit, exceptions
  // included, after the query result below is gone.
  struct TDestruir {
    ~TDestruir() { Hbtfuncoes_u::DestruirDM(kDeclInexistDep, ""); }
  } destruir;
  auto* dm = dynamic_cast<Kutilform::TkDMReport*>(Kutilform::CriarDM(kDeclInexistDep, nullptr, ""));
  // A failed creation or a module of another type leaves dm null; the query and the record count
  // still run, but no second report prints.
  if (dm != nullptr) {
    auto& p = dm->GetParams();
    p.SetValues("pDataEmissao", RepParam("pData"));
    for (const char* nome : kParamsCopiados) p.SetValues(nome, RepParam(nome));
    p.SetValues("pImprimirPagVazia", "1");
    // Takes over the order set by ImprimirDeclaracoes, so both reports list employees alike.
    dm->SetIndexFieldNamesPrincipal(DataSetPrincipal()->GetIndexFieldNames());
  }
  const std::string sql =
      std::string(kSqlSemDependente) +
      Kutilinclusao::FilterInterval("F.CodigoEmpresa", rtl::Trim(RepParam("pCodigoEmpresa")), 1, true) +
      Kutilinclusao::FilterInterval("F.CodigoFuncContr", rtl::Trim(RepParam("pCodigoFuncContr")), 1, true);
  auto semDependente = Kutildb::ExecutarSQL(sql, rtl::Variant(rtl::StrToDate(RepParam("pDataFinal"))));
  // Both declarations are this run's rows: a selection whose employees all
  // lack dependants still prints.
  Rep()->ContarRegistros(DataSetPrincipal()->RecordCount());
  // The query result only decides whether to print; its rows are not passed on. The page break is
  // skipped when the first stage had no rows, as nothing precedes the second report then.
  if (!semDependente->IsEmpty() && dm != nullptr) {
    // The second report is a document of its own: it starts a page.
    if (!DataSetPrincipal()->IsEmpty()) RepEndOfPage(true);
    RepInterno(dm);
    // The employees the second declaration found under its own selection.
    if (Db::TkClientDataSet* semDependentes = dm->GetReport().DataSetPrincipal())
      Rep()->ContarRegistros(semDependentes->RecordCount());
  }
}

void TkrolORDeclEncargoIR::ImprimirInterno() {
  // Trimmed before comparing, so " 1 " also requests the second report.
  FDeclInexistDepIR = rtl::Trim(RepParam("pDecInexistDep")) == "1";
  ImprimirDeclaracoes();
  if (FDeclInexistDepIR) ImprimirDeclInexistDep();
}

}  // namespace krolORDeclEncargoIR
