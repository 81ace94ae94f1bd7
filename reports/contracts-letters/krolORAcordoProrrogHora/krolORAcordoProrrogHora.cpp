#include "krolORAcordoProrrogHora.h"

#include "NomeContrato.h"
#include "db/DataSet.h"
#include "db/DatasetLoaders.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "report/Kpqclass.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

using namespace AcordoProrrogHora;

namespace {

constexpr const char* kSqlTiposAula =
    "Select FCP.CodigoEmpresa, FCP.CodigoFuncContr, FSP.DataInicial, FCP.CodigoProfTipoAula, "
    "PTA.DescrProfTipoAula, FSP.ValorAula From FuncContrato FC Join FuncContratoProf FCP on FCP.CodigoEmpresa = "
    "FC.CodigoEmpresa And FCP.CodigoFuncContr = FC.CodigoFuncContr Join ProfTipoAula PTA on PTA.CodigoEmpresa = "
    "FCP.CodigoEmpresa And PTA.CodigoProfTipoAula = FCP.CodigoProfTipoAula Join FuncSalarioProf FSP on "
    "FSP.CodigoEmpresa = FC.CodigoEmpresa And FSP.CodigoFuncContr = FC.CodigoFuncContr And FSP.CodigoProfTipoAula "
    "= PTA.CodigoProfTipoAula And FSP.DataInicial = FCP.DataInicial Where FC.FormaCalculo In (2, 3) ";
constexpr const char* kSqlTiposAulaOrdem =
    " Order By FCP.CodigoEmpresa, FCP.CodigoFuncContr, FSP.DataInicial, FCP.CodigoProfTipoAula";

// Salary types with an hourly rate here.
constexpr int kSalarioMensal = 1;
constexpr int kSalarioDiario = 4;
constexpr int kSalarioHorista = 5;

// Clears a dataset's range however the block it guards ends.
struct TCancelaRange {
  Db::TkClientDataSet& ds;
  ~TCancelaRange() { ds.CancelRange(); }
};

}  // namespace

// Decision: a monthly or daily salary whose load is zero (or missing: a
// contract without a schedule) has no hourly rate and prints "0,00", as the
// salary types without one do, rather than failing the run on the division.
std::string TkrolORAcordoProrrogHora::ValorHoraNormal(int tipoSalario, double salario, double cargaMensal,
                                                      double cargaDiaria) {
  double carga = 0;
  switch (tipoSalario) {
    case kSalarioMensal: carga = cargaMensal; break;
    case kSalarioDiario: carga = cargaDiaria; break;
    case kSalarioHorista: return rtl::FormatFloat("#0.00", salario);
    default: return "0,00";
  }
  if (carga <= 0) return "0,00";
  return rtl::FormatFloat("#0.00", salario / (carga / 60.0));
}

// The grid comes from the panel as text: JSON from the web host, the
// dataset's XML data form from the desktop host. The loaders refuse a
// malformed text naming "pGrid", which is bad input: the run is refused
// naming the parameter. The two fields are declared first so that an empty
// grid still has them.
void TkrolORAcordoProrrogHora::CarregarGrade(const std::string& texto) {
  if (!FCurValorTipoAula) FCurValorTipoAula = std::make_unique<Db::TkClientDataSet>();
  auto& grade = *FCurValorTipoAula;
  grade.FieldDefs().Clear();
  grade.FieldDefs().Add("CodigoProfTipoAula", Db::ftInteger);
  grade.FieldDefs().Add("Valor", Db::ftFloat);
  try {
    if (krw::ConfiguracoesHost().EhCloud)
      Db::TkJSONDatasetLoader::LoadDatasetFromJSON(grade, texto, "pGrid");
    else
      grade.SetXMLData(texto, "pGrid");
  } catch (const rtl::Exception& e) {
    throw Kpqclass::EkParam(nullptr, "Parâmetro " + e.Message());
  }
  grade.SetIndexFieldNames("CodigoProfTipoAula");
  FMapValorTipoAula = &grade.PegarMapeamento<TkMapValorTipoAula>();
}

// The selections reach the statement only through FilterInterval, which
// refuses anything that is not a well-formed selection.
void TkrolORAcordoProrrogHora::AbrirTiposAula() {
  using Kutilinclusao::FilterInterval;
  const std::string empresas =
      Kutildb::EmpresasGrupoCalculo(rtl::StrToIntDef(FpCodigoGrupoProc, 0), rtl::Trim(FpCodigoEmpresa), true);
  const std::string filtro = FilterInterval("FC.CodigoEmpresa", empresas, 1, true, 0) +
                             FilterInterval("FC.CodigoFuncContr", rtl::Trim(FpCodigoFuncContr), 1, true, 0) +
                             FilterInterval("FCP.CodigoProfTipoAula", rtl::Trim(FpCodigoProfTipoAula), 1, true, 0);
  FCurProfTipoAula = Kutildb::ExecutarSQL(std::string(kSqlTiposAula) + filtro + kSqlTiposAulaOrdem);
  FMapProfTipoAula = &FCurProfTipoAula->PegarMapeamento<TkMapProfTipoAula>();
}

// The cursor is ordered by company and contract first, so a key search on
// those two finds the teacher's first class-type row.
bool TkrolORAcordoProrrogHora::EhProfessor() {
  return FCurProfTipoAula->FindKey({FMapQuery->CodigoEmpresa->AsInteger(), FMapQuery->CodigoFuncContr->AsInteger()});
}

void TkrolORAcordoProrrogHora::ImprimirTabelaTiposAula() {
  auto& tipos = *FCurProfTipoAula;
  const int empresa = FMapQuery->CodigoEmpresa->AsInteger();
  const int contrato = FMapQuery->CodigoFuncContr->AsInteger();
  tipos.SetRange({empresa, contrato}, {empresa, contrato});
  TCancelaRange cancelaTipos{tipos};
  tipos.First();
  if (tipos.IsEmpty()) return;
  RepParam("pValorHoraNormal", "Valor Hora Normal");
  RepParam("pValorHoraExtra", "Valor Hora Extra");
  RepParam("pTipoAula", "Tipo de Aula");
  RepPrintSection(12);
  auto& grade = *FCurValorTipoAula;
  for (; !tipos.Eof(); tipos.Next()) {
    const int tipoAula = FMapProfTipoAula->CodigoProfTipoAula->AsInteger();
    double valorExtra = 0;
    {
      grade.SetRange({tipoAula}, {tipoAula});
      TCancelaRange cancelaGrade{grade};
      grade.First();
      if (!grade.IsEmpty()) valorExtra = FMapValorTipoAula->Valor->AsFloat();
    }
    RepParam("pValorHoraNormal", rtl::FormatFloat("R$ #0.00", FMapProfTipoAula->ValorAula->AsFloat()));
    RepParam("pValorHoraExtra", valorExtra > 0 ? rtl::FormatFloat("R$ #0.00", valorExtra) : std::string());
    RepParam("pTipoAula", std::to_string(tipoAula) + " " + FMapProfTipoAula->DescrProfTipoAula->AsString());
    RepPrintSection(12);
  }
}

void TkrolORAcordoProrrogHora::ImprimirFechamento() {
  RepPrintSection(13);
  RepEndOfPage(true);
}

void TkrolORAcordoProrrogHora::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  auto& rep = *Rep();
  FMapQuery = &ds.PegarMapeamento<TkMapQuery>();
  FpCodigoGrupoProc = rep.Param("pCodigoGrupoProc").GetAsString();
  FpCodigoEmpresa = rep.Param("pCodigoEmpresa").GetAsString();
  FpCodigoFuncContr = rep.Param("pCodigoFuncContr").GetAsString();
  FpValorHoraExtra = rep.Param("pValorHoraExtra").GetAsString();
  // The class-type parameter switches the teacher form on by its mere
  // presence in the definition.
  auto* paramTipoAula = rep.ParamUnCheck("pCodigoProfTipoAula");
  const bool formaProfessor = paramTipoAula != nullptr;
  FpCodigoProfTipoAula = formaProfessor ? rtl::Trim(paramTipoAula->GetAsString()) : std::string();

  // Both datasets live for the run only, whatever ends it.
  struct TLibera {
    TkrolORAcordoProrrogHora& r;
    ~TLibera() {
      Kutildb::DestruirSQL(r.FCurProfTipoAula);
      r.FCurValorTipoAula.reset();
      r.FMapProfTipoAula = nullptr;
      r.FMapValorTipoAula = nullptr;
    }
  } libera{*this};
  CarregarGrade(rep.Param("pGrid").GetAsString());
  AbrirTiposAula();

  ds.First();
  const int total = ds.RecordCount();
  int contador = 0;
  const int minutos = rtl::StrToIntDef(rtl::Trim(rep.GetValues("pHoras")), 0);
  while (!ds.Eof()) {
    FpTipoSalario = static_cast<uint8_t>(FMapQuery->TipoSalario->AsInteger());
    Contratos::PreparaNomeFuncionario(*this);
    RepParam("pHoraFormat", Kutil::ConverteMinutoEmHoraStr(minutos, false, "%hh:%mm", false));
    RepParam("pValorHoraNormal", ValorHoraNormal(FpTipoSalario, FMapQuery->ValorSal->AsFloat(),
                                                 FMapQuery->CargaHorMensal->AsFloat(),
                                                 FMapQuery->CargaHorDiaria->AsFloat()));
    if (!formaProfessor) {
      RepPrintSection(8);
    } else if (!FpCodigoProfTipoAula.empty()) {
      // Only the teachers of the chosen class types get an agreement.
      if (EhProfessor()) {
        RepPrintSection(8);
        RepPrintSection(9);
        RepPrintSection(10);
        ImprimirTabelaTiposAula();
        ImprimirFechamento();
      }
    } else {
      RepPrintSection(8);
      RepPrintSection(9);
      RepPrintSection(10);
      if (EhProfessor()) {
        ImprimirTabelaTiposAula();
      } else {
        // The panel's value again: a teacher's table may have overwritten it.
        RepParam("pValorHoraExtra", FpValorHoraExtra);
        RepPrintSection(11);
      }
      ImprimirFechamento();
    }
    ds.Next();
    if (RepShowProgress(++contador, total)) break;
  }
}
