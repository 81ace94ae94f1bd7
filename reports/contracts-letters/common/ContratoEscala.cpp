#include "ContratoEscala.h"

#include "db/DataSet.h"
#include "payroll/Hbtfuncoes_u.h"
#include "payroll/Kaviso.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/FormatSettings.h"
#include "rtl/StrUtils.h"

namespace Contratos {

namespace {

// The weeks of a schedule are its weekly-rest entries (TIPOHORARIO 5), one a
// week. A weekly-rest timetable has no detail rows, so the LEFT JOIN keeps
// exactly one row for each of them and the count is the number of weeks; a
// rest timetable given blocks would count once per block.
constexpr const char* kSqlSemanas =
    "Select Count(H.TIPOHORARIO) SEMANA From ESCALADETALHE ED Left Join HORARIO H on H.CODIGOHORARIO = "
    "ED.CODIGOHORARIO Left Join HORARIODETALHE HD on HD.CODIGOHORARIO = H.CODIGOHORARIO Where ED.CODIGOESCALA = "
    ":pCodigoEscala And H.TIPOHORARIO in (5)";

}  // namespace

bool TkrolContratoEscala::ValidarParametrosLGPD() {
  auto& ds = *DataSetPrincipal();
  if (ds.IsEmpty()) return true;
  Kaviso::TkAviso avisos;
  avisos.LimparTodosOsAvisos();
  if (Rep()->GetValues("pImprimeLGPD") != "1") return true;
  // A blank e-mail names nobody: it refuses the run as an empty one does.
  bool semEmail = false;
  auto& email = ds.FieldByName("EMAILDPO");
  for (ds.First(); !ds.Eof() && !semEmail; ds.Next()) semEmail = rtl::Trim(email.AsString()).empty();
  ds.First();
  if (!semEmail) return true;
  // The notice is the refusal: listed, and nothing printed, the run ends as
  // refused by its input (not as a failed one).
  avisos.Add("Atenção!", 1, "Preencher o Parâmetro E-Mail do DPO, no Módulo Gerenciador de Empresas");
  avisos.Listar(Rep()->ListaMensagem());
  return false;
}

void TkrolContratoEscala::FormatarCPFTestemunhas() {
  // A witness left blank stays blank; a typed CPF, with or without its
  // punctuation, prints with the CPF's own mask.
  for (const char* cpf : {"pCPFTestemunha1", "pCPFTestemunha2"}) {
    const std::string texto = rtl::Trim(RepParam(cpf));
    RepParam(cpf, texto.empty() ? texto : Hbtfuncoes_u::FormatarInscrFederal(texto, 0));
  }
}

bool TkrolContratoEscala::CategoriaContratoEspecial() {
  const auto categoria = Kutil::VarToIntDef(DataSetPrincipal()->FieldByName("CATEGESOCIAL").AsVariant(), 0);
  return categoria == 107 || categoria == 108;
}

void TkrolContratoEscala::IniciarSemanas() {
  FTotalSemana = 0;
  FSemana = 1;
  FDiaSemana = 0;
  FImprimirPrimeiraSemana = true;
}

void TkrolContratoEscala::ContarSemanasSeNecessario(int codigoEscala) {
  if (FTotalSemana != 0) return;
  if (FCurSemanas)
    Kutildb::RefreshSQL(FCurSemanas, rtl::Variant(codigoEscala));
  else
    FCurSemanas = Kutildb::ExecutarSQL(kSqlSemanas, rtl::Variant(codigoEscala));
  FTotalSemana = FCurSemanas->FieldByName("SEMANA").AsInteger();
}

void TkrolContratoEscala::MarcarDiaSemana() {
  auto& data = DataSetPrincipal()->FieldByName("Data");
  // The empty date would read as a Saturday (30/12/1899).
  const int dia = data.IsNull() ? 0 : rtl::DayOfWeek(data.AsDateTime());
  RepObjCaption("Step_1.Data", dia == 0 ? std::string() : std::string(rtl::FormatSettings.ShortDayNames[dia - 1]));
  RepObjProperty("Step_1.Data", "Enabled", dia != FDiaSemana);
  FDiaSemana = dia;
}

bool TkrolContratoEscala::SemLinhaEscala() {
  auto& ds = *DataSetPrincipal();
  return ds.FieldByName("CODIGOESCALA").AsString().empty() || ds.FieldByName("Data").IsNull();
}

void TkrolContratoEscala::AnotarSemEscala() {
  auto& ds = *DataSetPrincipal();
  std::string linha =
      "Funcionário " + ds.FieldByName("CODIGOFUNCCONTR").AsString() + " - " + ds.FieldByName("NOMEFUNC").AsString();
  if (FSemEscala.empty() || FSemEscala.back() != linha) FSemEscala.push_back(std::move(linha));
}

void TkrolContratoEscala::AvisarSemEscala(Kaviso::TkAviso& avisos) const {
  for (const auto& linha : FSemEscala) avisos.Add("Funcionários Sem Escala Configurada, Verifique.", 1, linha);
}

void TkrolContratoEscala::ImprimirHorariosEscala(int secaoLinha, int secaoSemana) {
  if (FTotalSemana > 1 && FImprimirPrimeiraSemana) {
    RepParam("R0", "Semana " + HorarioResumido().GetDiaSemana(FSemana));
    RepPrintSection(secaoSemana);
    FImprimirPrimeiraSemana = false;
  }
  RepPrintSection(secaoLinha);
  if (FTotalSemana > 1 && FDiaSemana == 1 && FSemana < FTotalSemana) {
    ++FSemana;
    RepParam("R0", "Semana " + HorarioResumido().GetDiaSemana(FSemana));
    RepPrintSection(secaoSemana);
  }
}

void TkrolContratoEscala::ImprimirResumoEscala(int secao, const std::string& resumo) {
  RepParam("R0", resumo);
  RepPrintSectionCrescida(secao);
}

Krolsfuncoes_u::TkHorarioResumido& TkrolContratoEscala::HorarioResumido() {
  if (!FHorarioResum) FHorarioResum = std::make_unique<Krolsfuncoes_u::TkHorarioResumido>();
  return *FHorarioResum;
}

void TkrolContratoEscala::LiberarEscalas() {
  Kutildb::DestruirSQL(FCurSemanas);
  FHorarioResum.reset();
}

}  // namespace Contratos
