#include "RequerBenef.h"

#include <initializer_list>
#include <string>

#include "PaisDependente.h"
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Kutil.h"
#include "report/Krwclass.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

namespace RequerBenef {
namespace {

// A group of boxes of one question: the chosen box gets "x", the others the
// empty text. A value outside the form's table chooses none and clears the
// group: an official form must not carry the previous employee's answer.
void Marcar(Krwbasedll::TkrwBaseDll& rel, std::initializer_list<const char*> grupo, const char* marcada) {
  for (const char* caixa : grupo)
    rel.RepParam(caixa, marcada != nullptr && std::string(caixa) == marcada ? "x" : "");
}

const char* EstadoCivilIncapacidade(int e) {
  switch (e) {
    case 1: return "R3";
    case 2: case 5: case 7: case 8: case 9: return "R4";
    case 3: case 6: return "R6";
    case 4: return "R5";
    default: return nullptr;
  }
}

const char* EstadoCivilAssistencia(int e) {
  switch (e) {
    case 1: return "R5";
    case 2: case 7: case 8: case 9: return "R6";
    case 3: return "R8";
    case 4: return "R7";
    case 5: case 6: return "R9";
    default: return nullptr;
  }
}

const char* TipoAfastamento(int t) {
  switch (t) {
    case 1: return "R9";
    case 2: return "R10";
    case 3: return "R11";
    default: return nullptr;
  }
}

int Inteiro(const std::string& s) { return rtl::StrToIntDef(rtl::Trim(s), 0); }

// Children of the kinds that count for family allowance whose record was
// not closed before the issue date, by birth date. The issue date is bound.
const char* const kSqlDependentes =
    "Select NomeDepend,       DataNasc,       IdadeLimSalFam  from Dependente where CodigoEmpresa = :pCodigoEmpresa"
    "   and CodigoFuncContr = :pCodigoFuncContr   and Parentesco IN ('01', '11', '13', '15')   and (extract(MONTH "
    "from cast(:pDataEmissao as date)) - extract(MONTH from DataNasc)) <= (IdadeLimSalFam * 12)   and (DataBaixa >= "
    ":pDataEmissao or DataBaixa is Null)   order by 2";

void Incapacidade(Krwbasedll::TkrwBaseDll& rel) {
  auto& ds = *rel.DataSetPrincipal();
  ds.First();
  Db::TField& empresaF = ds.FieldByName("CodigoEmpresa");
  Db::TField& contratoF = ds.FieldByName("CodigoFuncContr");
  Db::TField& sexoF = ds.FieldByName("Sexo");
  Db::TField& estadoF = ds.FieldByName("EstadoCivil");
  // An unreadable issue date fails here, before any statement.
  const rtl::TDateTime emissao = rel.GetParams().Param("pDataEmissao").GetAsDate();
  const int total = ds.RecordCount();
  int feitos = 0;
  Kutildb::TDataSetPtr dependentes;  // freed whatever ends the run
  int empresaAnterior = 0, contratoAnterior = 0;
  bool primeira = true;
  while (!ds.Eof()) {
    const int empresa = empresaF.AsInteger(), contrato = contratoF.AsInteger();
    if (!primeira && (empresa != empresaAnterior || contrato != contratoAnterior)) rel.RepEndOfPage(true);
    primeira = false;

    Marcar(rel, {"R1", "R2"}, sexoF.AsInteger() == 1 ? "R1" : "R2");
    Marcar(rel, {"R3", "R4", "R5", "R6"}, EstadoCivilIncapacidade(estadoF.AsInteger()));
    Marcar(rel, {"R7", "R8"}, Inteiro(rel.RepParam("pOutraAtivINSS")) == 1 ? "R7" : "R8");
    Marcar(rel, {"R9", "R10", "R11"}, TipoAfastamento(Inteiro(rel.RepParam("pTipoAfastamento"))));
    rel.RepPrintSection(8);
    rel.RepPrintSection(9);

    const auto valores = rtl::VarArrayOf({empresa, contrato, emissao});
    if (!dependentes)
      dependentes = Kutildb::ExecutarSQL(Kutildb::PegarSQL(kSqlDependentes), valores, true, true);
    else
      Kutildb::RefreshSQL(dependentes, valores);
    rel.GetParams().SetValues("pNomeDepend", "");
    rel.GetParams().SetValues("pDataNasc", "");
    // The age that decides: whole months from birth to the issue date
    // against the limit in years; the others leave this employee's cursor.
    for (dependentes->First(); !dependentes->Eof();) {
      const int64_t meses =
          Kutil::TimeStampDiff(Kutil::tsiMonth, dependentes->FieldByName("DataNasc").AsDateTime(), emissao);
      if (meses > dependentes->FieldByName("IdadeLimSalFam").AsInteger() * 12)
        dependentes->Delete();
      else
        dependentes->Next();
    }
    dependentes->First();
    if (dependentes->IsEmpty()) {
      rel.RepPrintSection(10);
      rel.RepPrintSection(10);
    } else {
      for (; !dependentes->Eof(); dependentes->Next()) {
        rel.RepParam("pNomeDepend", dependentes->FieldByName("NomeDepend").AsString());
        rel.RepParam("pDataNasc", dependentes->FieldByName("DataNasc").AsString());
        rel.RepPrintSection(10);
      }
    }
    rel.RepPrintSection(11);

    empresaAnterior = empresa;
    contratoAnterior = contrato;
    ds.Next();
    if (rel.RepShowProgress(++feitos, total)) break;
  }
}

void Assistencia(Krwbasedll::TkrwBaseDll& rel) {
  auto& ds = *rel.DataSetPrincipal();
  Kutildb::TDataSetPtr pais;  // freed whatever ends the run
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const auto p = PaisDependente::LerPais(pais, ds.FieldByName("CodigoEmpresa").AsInteger(),
                                           ds.FieldByName("CodigoFuncContr").AsInteger());
    rel.RepParam("pNomePai", p.TemPai ? p.Pai : " ");
    rel.RepParam("pNomeMae", p.TemMae ? p.Mae : " ");

    Marcar(rel, {"R1", "R2"}, ds.FieldByName("Sexo").AsInteger() == 1 ? "R1" : "R2");
    Marcar(rel, {"R5", "R6", "R7", "R8", "R9"}, EstadoCivilAssistencia(ds.FieldByName("EstadoCivil").AsInteger()));
    Marcar(rel, {"R10", "R11"}, rel.RepParam("pRecebeBenef") == " " ? "R11" : "R10");
    Marcar(rel, {"R3"}, ds.FieldByName("DefFisica").AsInteger() == 1 ? "R3" : nullptr);
    // A text that is not an integer counts as 0: not elderly.
    Marcar(rel, {"R4"}, Inteiro(rel.RepParam("pIdoso")) == 1 ? "R4" : nullptr);
    rel.RepPrintSection(8);
  }
}

}  // namespace

void Imprimir(Krwbasedll::TkrwBaseDll& rel, TFormulario formulario) {
  if (formulario == TFormulario::Incapacidade)
    Incapacidade(rel);
  else
    Assistencia(rel);
}

}  // namespace RequerBenef
