/*
 * Turns the main query into a listing by group, sex and age group, with a count closing each of
 * them. The query's rows are first copied into an in-memory work table that adds the age and age
 * group; a variant matrix of sort keys is then filled from that table and sorted. The print loop
 * walks the matrix, and for each row posicionar moves the work table to the matching record, so
 * fields, break tests and headings depend on that call having been made. Totals print after the
 * move to the next row, from values kept beforehand: the saved descriptions, the counters and the
 * keys held by the break object.
 */
#include "krolORFuncSexoIdade.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "QuebraNiveis.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/Krwclass.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

// Text that is blank or no number gives padrao, so a parameter left empty falls back to its
// default instead of raising.
int Inteiro(const std::string& texto, int padrao) { return rtl::StrToIntDef(rtl::Trim(texto), padrao); }

// Pads to two digits and cuts nothing: 4 gives "04", 123 stays "123".
std::string DoisDigitos(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

// Indexed straight by the result of Tipo, which runs from 1 to 4; the empty entry only fills
// position 0.
const char* const kDescrTipo[] = {"", "Homens Maiores de 18 anos", "Homens Menores de 18 anos",
                                  "Mulheres Maiores de 18 anos", "Mulheres Menores de 18 anos"};

}  // namespace

// The numbers are also sort keys, so their order is the print order: men before women and adults
// before minors. Sex 1 aged 17 gives 2, sex 2 aged exactly 18 gives 3.
int TkrolORFuncSexoIdade::Tipo(int sexo, int idade) {
  const bool adulto = idade >= 18;
  if (sexo == 1) return adulto ? 1 : 2;
  return adulto ? 3 : 4;
}

void TkrolORFuncSexoIdade::ImprimirInterno() {
  auto& params = GetParams();
  Db::TkClientDataSet* ds = DataSetPrincipal();

  const int quebra = std::clamp(Inteiro(params.GetValues("pQuebra"), 1), 1, 3);
  const int nivelOrg = std::max(Inteiro(params.GetValues("pNivelOrg"), 0), 0);
  const int quebraPagina = Inteiro(params.GetValues("pQuebraPagina"), 1);
  const int ordem = Inteiro(params.GetValues("poStep_1"), 0);
  // An empty issue date is the date system's day zero (30/12/1899): every
  // age comes out negative, every employee a minor.
  const std::string textoEmissao = rtl::Trim(params.GetValues("pDataEmissao"));
  const rtl::TDateTime emissao = textoEmissao.empty() ? rtl::TDateTime(0) : rtl::StrToDateTime(textoEmissao);
  // Levels count from 3, the company; 4 is the establishment and 5 the first org-chart depth. With
  // pQuebra 3 and pNivelOrg 2 the last level is 5 + 1 = 6; with pQuebra 1 it stays 3 and the depth
  // plays no part.
  int ultimo = quebra + 2;
  if (ultimo >= 5 && nivelOrg >= 1) ultimo += nivelOrg - 1;
  // A group closing at this level or further out ends the page. pQuebraPagina 1 gives 3, so only a
  // company change does; 0 gives 2, which lies outside the levels, so no break does.
  const int nivelPagina = std::min(quebraPagina + 2, ultimo);

  // The work table: the main rows with their age group.
  auto tabela = std::make_unique<Db::TkClientDataSet>();
  auto& defs = tabela->FieldDefs();
  defs.Add("CodigoEmpresa", Db::ftInteger);
  defs.Add("CodigoEstab", Db::ftInteger);
  defs.Add("CodigoFuncContr", Db::ftInteger);
  defs.Add("SerieCTPS", Db::ftString, 5);
  defs.Add("Tipo", Db::ftInteger);
  defs.Add("Sexo", Db::ftInteger);
  defs.Add("Idade", Db::ftInteger);
  defs.Add("SiglaEstadoCTPS", Db::ftString, 2);
  defs.Add("NumeroCTPS", Db::ftString, 11);
  defs.Add("DataNasc", Db::ftDate);
  defs.Add("DataAdm", Db::ftDate);
  defs.Add("ClassifOrgan", Db::ftString, 20);
  for (const char* nome : {"NomeFunc", "NomeEmpresa", "NomeEstab", "DescrOrgan", "DescrTipo", "DescrSexo"})
    defs.Add(nome, Db::ftString, 50);
  tabela->CreateDataSet();

  for (ds->First(); !ds->Eof(); ds->Next()) {
    const rtl::TDateTime nasc = ds->FieldByName("DataNasc").AsDateTime();
    // Whole years completed at the issue date: born 31/01/2006, the age is 18 on 31/01/2024 and
    // still 17 the day before.
    const int idade = static_cast<int>(Kutil::TimeStampDiff(Kutil::tsiYear, nasc, emissao));
    const int sexo = ds->FieldByName("Sexo").AsInteger();
    const int tipo = Tipo(sexo, idade);
    auto v = [ds](const char* nome) { return ds->FieldByName(nome).AsVariant(); };
    // The values go by position and must keep the order of the field definitions above, the six
    // text fields of the loop included. A new field needs the same place in both lists.
    tabela->AppendRecord({v("CodigoEmpresa"), v("CodigoEstab"), v("CodigoFuncContr"), v("SerieCTPS"),
                          rtl::Variant(tipo), rtl::Variant(sexo), rtl::Variant(idade), v("SiglaEstadoCTPS"),
                          v("NumeroCTPS"), v("DataNasc"), v("DataAdm"), v("ClassifOrgan"), v("NomeFunc"),
                          v("NomeEmpresa"), v("NomeEstab"), v("DescrOrgan"), rtl::Variant(kDescrTipo[tipo]),
                          rtl::Variant(sexo == 1 ? "Homens " : "Mulheres ")});
  }
  const int total = tabela->RecordCount();
  // Leaves before the matrix is created, whose row range would be 1 to 0, and before any section
  // prints.
  if (total == 0) return;
  const std::string indice = ultimo == 3 ? "CodigoEmpresa;Tipo;Sexo;CodigoFuncContr"
                             : ultimo == 4
                                 ? "CodigoEmpresa;CodigoEstab;Tipo;Sexo;CodigoFuncContr"
                                 : "CodigoEmpresa;CodigoEstab;ClassifOrgan;Tipo;Sexo;CodigoFuncContr";
  tabela->SetIndexFieldNames(indice);
  // FindKey in posicionar searches the current index, so the main query has to be indexed by
  // company before the walk starts.
  ds->SetIndexFieldNames("CodigoEmpresa");

  // The sort matrix: group keys, age group, sex, the name when asked,
  // contract.
  Db::TkClientDataSet* t = tabela.get();
  // Each column pairs a field name with a function that reads the value from the current row of
  // the work table. An empty name marks a column that only sorts and takes no part in Locate.
  std::vector<std::pair<std::string, std::function<rtl::Variant()>>> colunas;
  auto campo = [t](const char* nome) { return [t, nome]() { return t->FieldByName(nome).AsVariant(); }; };
  colunas.push_back({"CodigoEmpresa", campo("CodigoEmpresa")});
  if (ultimo >= 4) colunas.push_back({"CodigoEstab", campo("CodigoEstab")});
  if (ultimo >= 5)
    colunas.push_back({nivelOrg == 0 ? "ClassifOrgan" : "", [t, nivelOrg]() {
                         const rtl::Variant c = t->FieldByName("ClassifOrgan").AsVariant();
                         return nivelOrg == 0
                                    ? c
                                    : rtl::Variant(Krolsfuncoes_u::PontoIdenta(c.AsString(), nivelOrg));
                       }});
  colunas.push_back({"Tipo", campo("Tipo")});
  colunas.push_back({"Sexo", campo("Sexo")});
  // The name comes after age group and sex, so it orders employees inside their group only.
  // Folding case and accents puts "Érica" among the names in E; any other poStep_1 leaves the
  // contract to decide.
  if (ordem == 2)
    colunas.push_back({"", [t]() {
                         return rtl::Variant(rtl::AnsiUpperCase(
                             Kutil::LimparAcentuacao(t->FieldByName("NomeFunc").AsString())));
                       }});
  colunas.push_back({"CodigoFuncContr", campo("CodigoFuncContr")});
  const int ultimaColuna = static_cast<int>(colunas.size()) - 1;
  // Rows count from 1 and columns from 0, which is why linha starts at 1 and runs up to total
  // inclusive.
  rtl::Variant matriz = rtl::Variant::CreateArray({{1, total}, {0, ultimaColuna}});
  int r = 0;
  for (t->First(); !t->Eof(); t->Next()) {
    ++r;
    for (int c = 0; c <= ultimaColuna; ++c) matriz(r, c) = colunas[static_cast<size_t>(c)].second();
  }
  // From here on a row number means a place in the print order, so nothing may be located before
  // the sort.
  Kutilvariants::QSort(matriz, ultimaColuna, 1, total, Kutilvariants::QSFuncCEAllCols);

  // Locate on the named key columns (the cut unit code and the name are not
  // in the work table as the matrix holds them).
  std::string camposLocate;
  // Field names and matrix columns must stay in step. At company level with name order the columns
  // are company 0, age group 1, sex 2, name 3 and contract 4, and the list becomes 0, 1, 2, 4.
  std::vector<int> colunasLocate;
  for (int c = 0; c <= ultimaColuna; ++c) {
    if (colunas[static_cast<size_t>(c)].first.empty()) continue;
    camposLocate += (camposLocate.empty() ? "" : ";") + colunas[static_cast<size_t>(c)].first;
    colunasLocate.push_back(c);
  }
  int linha = 1;
  auto posicionar = [&]() {
    std::vector<rtl::Variant> valores;
    for (int c : colunasLocate) valores.push_back(matriz(linha, c));
    if (!t->Locate(camposLocate, rtl::VarArrayOf(valores))) return false;
    // Searches by company alone: the main query is moved to a row of the same company, not to the
    // employee's own row. Employee data is therefore read from the work table.
    ds->FindKey({matriz(linha, 0)});
    return true;
  };

  Encargos::TQuebraNiveis q;
  // The break object watches the work table, so its answers refer to the row posicionar last
  // reached.
  q.Preparar(t);
  q.NivelOrganograma = nivelOrg;
  q.UltimoNivel = ultimo;
  std::map<int, std::string> titulos = q.PrepararNiveis(Ferias::kTitulosCabecalho);
  std::map<int, int> contagens;
  // Indents three blanks for each level below the company: none at 3, three at 4, six at 5. The
  // keys are those of the last AbrirNivel, so a total must print before its level is opened again.
  auto linhaGrupo = [&](int n) {
    return std::string(static_cast<size_t>((n - 3) * 3), ' ') + titulos[n] + q.ChavesQuebra[n].first + " - " +
           q.ChavesQuebra[n].second;
  };
  auto cabecalho = [&](int n) {
    params.SetValues("pCabecalho", linhaGrupo(n));
    // Headings and totals share section 9; the count is cleared so a heading does not show the one
    // of an earlier total.
    params.SetValues("pQtd", "");
    RepPrintSection(9);
  };

  bool achou = posicionar();
  for (int n = 3; n <= ultimo; ++n) {
    q.AbrirNivel(n);
    contagens[n] = 0;
    // The company gets no heading of its own here; it appears in section 9 only with its total.
    if (n != 3) cabecalho(n);
  }
  // No sex or age group is open before the first row (-1, which no row
  // holds: a first row of an unknown sex, 0, still gets its headings).
  int sexoAnterior = -1, tipoAnterior = -1;
  std::string descrSexo, descrTipo;
  int contaTipo = 0, contaSexo = 0;
  bool mudouFora = false;
  while (achou) {
    ++contaTipo;
    ++contaSexo;
    const int sexo = t->FieldByName("Sexo").AsInteger();
    const int tipo = t->FieldByName("Tipo").AsInteger();
    // mudouFora comes from the end of the previous pass. It repeats the sex heading when the group
    // changed but the next employee has the same sex.
    if (sexo != sexoAnterior || mudouFora) {
      params.SetValues("pCabecalho", std::string(7, ' ') + t->FieldByName("DescrSexo").AsString());
      params.SetValues("pQtd", "");
      RepPrintSection(9);
    }
    if (tipo != tipoAnterior || mudouFora) {
      params.SetValues("pCabecalho", std::string(11, ' ') + t->FieldByName("DescrTipo").AsString());
      params.SetValues("pQtd", "");
      RepPrintSection(9);
    }
    sexoAnterior = sexo;
    tipoAnterior = tipo;
    // Kept now because the totals below print after the work table has moved on to the next row.
    descrSexo = t->FieldByName("DescrSexo").AsString();
    descrTipo = t->FieldByName("DescrTipo").AsString();

    params.SetValues("pCodigoFuncImp", t->FieldByName("CodigoFuncContr").AsString());
    params.SetValues("pNomeFuncImp", t->FieldByName("NomeFunc").AsString());
    params.SetValues("pDataAdmImp", t->FieldByName("DataAdm").AsString());
    params.SetValues("pNumeroCTPSImp", t->FieldByName("NumeroCTPS").AsString());
    params.SetValues("pSerieCTPSImp", t->FieldByName("SerieCTPS").IsNull()
                                          ? std::string()
                                          : t->FieldByName("SerieCTPS").AsString() + " " +
                                                t->FieldByName("SiglaEstadoCTPS").AsString());
    params.SetValues("pIdadeFunc", t->FieldByName("Idade").AsString());
    RepPrintSection(8);
    for (int n = 3; n <= ultimo; ++n) ++contagens[n];

    ++linha;
    achou = linha <= total && posicionar();
    // Asking the deepest level is enough only because a change further out must show there too,
    // which the closing loop below also counts on. After the last row the question is not asked.
    mudouFora = achou && q.HouveQuebra(ultimo);
    // The end of the listing is tested first, so the field is compared only when a next row was
    // reached. The age group closes before the sex that contains it.
    if (!achou || mudouFora || t->FieldByName("Tipo").AsInteger() != tipoAnterior) {
      params.SetValues("pCabecalho", "      Total de " + descrTipo);
      params.SetValues("pQtd", DoisDigitos(contaTipo));
      RepPrintSection(9);
      contaTipo = 0;
    }
    if (!achou || mudouFora || t->FieldByName("Sexo").AsInteger() != sexoAnterior) {
      params.SetValues("pCabecalho", "    Total de " + descrSexo);
      params.SetValues("pQtd", DoisDigitos(contaSexo));
      RepPrintSection(9);
      RepPrintSection(11);
      contaSexo = 0;
    }
    // A cancel ends the listing where it stands: no pending total.
    if (RepShowProgress(linha, total)) return;

    int fechado = 0;
    // Closes from the deepest level outwards and stops at the first one that did not change; at
    // the end of the rows all close. With pQuebra 2, a new establishment leaves fechado at 4, a
    // new company at 3.
    for (int n = ultimo; n >= 3; --n) {
      if (achou && !q.HouveQuebra(n)) break;
      params.SetValues("pCabecalho", linhaGrupo(n));
      params.SetValues("pQtd", DoisDigitos(contagens[n]));
      RepPrintSection(10);
      RepPrintSection(9);
      if (achou) q.AbrirNivel(n);
      contagens[n] = 0;
      fechado = n;
    }
    if (achou && fechado > 0) {
      // Done before the new headings print, so they belong to the next page; resetting the number
      // makes that page count as 1.
      if (fechado <= nivelPagina) {
        Rep()->SetCSLIsPageEnd(true);
        Rep()->SetPageNo(0);
      }
      for (int n = fechado; n <= ultimo; ++n)
        if (n != 3) cabecalho(n);
    }
  }
}
