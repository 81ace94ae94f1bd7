/*
 * Fills the payment and dismissal-exam paragraphs of a letter by setting two layout captions and
 * the parameters their bracketed names refer to. LerParametros has to run first, because it sets
 * the mode, the typed values and the company and contract codes that AbrirCursores filters by.
 * AbrirCursores opens one cursor on exams and one on notices, and DefinirFaixaFuncionario narrows
 * both to the main data set's current row. Preencher then picks the fill routine of the mode;
 * modes 1 and 2 read the cursors through Aviso and Exame.
 */
#include "AvisoCadastrado.h"

#include "CartaAviso.h"
#include "db/DataSet.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Kfracontrole.h"
#include "report/Kpqclass.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace CartaAviso {

namespace {
constexpr std::string_view kLegendaExame =
    "Conforme legislação em vigor, V.sa deverá comparecer no Local:[pLocalExame], no dia [pDataExame], as "
    "[pHoraExame], munido(a) de seus documentos, para realização do exame médico demissional.";
// The %s takes the name of the hour variable, not an hour: with "pHoraPgto" the caption reads "às
// [pHoraPgto]", and the value goes into that parameter separately.
constexpr std::string_view kLegendaPagamento =
    "Foi programado para o dia [pDataPgto], às [%s], no Local:[pLocalPgto], o pagamento dos valores de sua "
    "rescisão. Para tanto você deverá comparecer nesta data, munido(a) de seus documentos, para as devidas baixas.";

// A cursor not opened, an empty range and a cursor past its end all give an empty text, which the
// fill routines take as "nothing registered" and replace by their next source.
std::string Texto(Db::TkClientDataSet* ds, std::string_view campo) {
  if (ds == nullptr || ds->IsEmpty() || ds->Eof()) return {};
  return ds->FieldByName(campo).AsString();
}
}  // namespace

// Both sources are trimmed, so a value of blanks alone counts as not given in the empty() tests of
// the fill routines.
std::string TAvisoCadastrado::Ler(std::string_view nome) const {
  auto& params = FRel.GetParams();
  if (FV.lerDoPainel) return rtl::Trim(params.EdFindFieldControl(nome)->GetAsString());
  return rtl::Trim(params.GetValues(nome));
}

void TAvisoCadastrado::LerParametros() {
  auto& params = FRel.GetParams();
  // A missing parameter and an unreadable one differ: without "pPreencherAutomatico" the mode is
  // 2, but with it present and its text empty or not a number the mode is 0.
  FpPreencherAutomatico = 2;
  if (params.ParamExists("pPreencherAutomatico"))
    FpPreencherAutomatico = rtl::StrToIntDef(Ler("pPreencherAutomatico"), 0);
  // The parameter's presence alone decides; its value is not read. It changes the length of the
  // underscore lines (44 and 37 characters instead of 49 and 42).
  FpRelatorioGrafico = params.ParamExists("pRelatorioGrafico");
  const std::pair<std::string_view, std::string*> campos[] = {
      {"pDataPgto", &FpDataPgto},   {"pHoraPgto", &FpHoraPgto},   {"pLocalPgto", &FpLocalPgto},
      {"pDataExame", &FpDataExame}, {"pHoraExame", &FpHoraExame}, {"pLocalExame", &FpLocalExame}};
  // These six are optional in a definition: a missing one empties its field, so nothing remains
  // from an earlier reading. The two codes below are read without that test.
  for (const auto& [nome, campo] : campos) *campo = params.ParamExists(nome) ? Ler(nome) : std::string();
  FpCodigoEmpresa = Ler("pCodigoEmpresa");
  FpCodigoFuncContr = Ler("pCodigoFuncContr");
}

void TAvisoCadastrado::AbrirCursores() {
  using Kutilinclusao::FilterInterval;
  // The last argument tells whether a condition already stands before the filter. Here one does
  // (TipoExameMed = 5), so it is true for both.
  std::string w = FilterInterval("FEM.CodigoEmpresa", FpCodigoEmpresa, 1, true) +
                  FilterInterval("FEM.CodigoFuncContr", FpCodigoFuncContr, 1, true);
  const std::string endereco =
      FV.numeroComoTexto
          ? "TL.DescrTipoLograd || ' ' || OE.Endereco || ' ' || Cast(OE.Numero As VarChar(10)) || ' - ' || "
            "OE.Bairro || ' - ' || M.NomeMunic || '/' || M.SiglaEstado"
          : "TL.DescrTipoLograd || ' ' || OE.Endereco || ' ' || OE.Numero || ' - ' || OE.Bairro || ' - ' || "
            "Cast(M.NomeMunic || '/' || M.SiglaEstado As VarChar(100))";
  // The subquery keeps the contract's latest exam of type 5. Two such exams on the same date both
  // come back, and Exame reads the row the cursor stands on. The left joins keep an exam without a
  // clinic, whose name is then null and leads to the typed place or the line. The order by company
  // and contract matches the key given to SetRange.
  FCurFuncExameMed = Kutildb::ExecutarSQL(rtl::Format(
      "Select FEM.CodigoEmpresa, FEM.CodigoFuncContr, FEM.CodigoExameMed, EM.TipoExameMed, EM.DescrExameMed, "
      "OE.CodigoOutEmp, OE.NomeOutEmp, " + endereco + " As Logradouro, FEM.DataExame "
      "From FuncExameMed FEM Join ExameMedico EM On EM.CodigoExameMed = FEM.CodigoExameMed "
      "Left Join OutraEmpEmp OEE On OEE.CodigoEmpresa = FEM.CodigoEmpresa And OEE.CodigoOutEmp = FEM.CodigoOutEmpEmp "
      "Left Join OutraEmpresa OE On OE.CodigoOutEmp = OEE.CodigoOutEmp "
      "Left Join Municipio M On M.CodigoMunic = OE.CodigoMunic "
      "Left Join TipoLogradouro TL On TL.CodigoTipoLograd = OE.CodigoTipoLograd "
      "Where EM.TipoExameMed = 5  %0:s And FEM.DataExame = (Select Max(FEMs.DataExame) From FuncExameMed FEMs "
      "Join ExameMedico EMs On EMs.CodigoExameMed = FEMs.CodigoExameMed Where FEMs.CodigoEmpresa = "
      "FEM.CodigoEmpresa And FEMs.CodigoFuncContr = FEM.CodigoFuncContr And EMs.TipoExameMed = EM.TipoExameMed) "
      "Order By FEM.CodigoEmpresa, FEM.CodigoFuncContr",
      {w}));
  const std::string e = FilterInterval("FAP.CodigoEmpresa", FpCodigoEmpresa, 1, false);
  // This query has no fixed condition, so the contract filter counts as a following one only if
  // the company filter produced text, and "Where" is added only if either did.
  w = e + FilterInterval("FAP.CodigoFuncContr", FpCodigoFuncContr, 1, !e.empty());
  if (!rtl::Trim(w).empty()) w = " Where " + w;
  FCurFuncAvisoPrevio = Kutildb::ExecutarSQL(rtl::Format(
      "Select FAP.CodigoEmpresa, FAP.CodigoFuncContr, FAP.DataHomologResc, FAP.LocalHomologResc From "
      "FuncAvisoPrevio FAP  %0:s Order By FAP.CodigoEmpresa, FAP.CodigoFuncContr",
      {w}));
}

// Needs both cursors open and the main data set on the letter's row. The key values follow the
// cursors' order: company, then contract.
void TAvisoCadastrado::DefinirFaixaFuncionario() {
  auto& ds = *FRel.DataSetPrincipal();
  const std::vector<rtl::Variant> chave{ds.FieldByName("CODIGOEMPRESA").AsInteger(),
                                        ds.FieldByName("CODIGOFUNCCONTR").AsInteger()};
  FCurFuncExameMed->SetRange(chave, chave);
  FCurFuncAvisoPrevio->SetRange(chave, chave);
}

void TAvisoCadastrado::CancelarFaixaFuncionario() {
  FCurFuncExameMed->CancelRange();
  FCurFuncAvisoPrevio->CancelRange();
}

std::string TAvisoCadastrado::Aviso(std::string_view campo) const { return Texto(FCurFuncAvisoPrevio.get(), campo); }
std::string TAvisoCadastrado::Exame(std::string_view campo) const { return Texto(FCurFuncExameMed.get(), campo); }

// The blank is decided on the text before any conversion; a text such as "510" goes to the mask as
// the number 510.
std::string TAvisoCadastrado::HoraParametro(const std::string& texto) const {
  if (texto == "00:00" || texto == "0" || texto.empty()) return std::string(kHoraEmBranco);
  return Krolsfuncoes_u::kFormatStr(FV.mascara, rtl::StrToIntDef(texto, 0));
}

void TAvisoCadastrado::Legendas() {
  FRel.RepObjCaption(FV.objetoExame, std::string(kLegendaExame));
  FRel.RepObjCaption(FV.objetoPagamento, rtl::Format(kLegendaPagamento, {FV.variavelHora}));
}

// Mode 0. The hours and places come from the fields saved by LerParametros, because the writes
// here replace the parameters: on the next letter "pHoraExame" would give the formatted hour
// instead of the typed number.
void TAvisoCadastrado::PreencherPelosParametros() {
  auto& params = FRel.GetParams();
  Legendas();
  // Read from the parameter set and not from FpDataPgto, since DataPgto looks for exactly one
  // blank and Ler would have trimmed it away. Repeating it is harmless: the date blank written for
  // one letter passes through unchanged for the next.
  params.SetValues("pDataPgto", DataPgto(params.GetValues("pDataPgto")));
  params.SetValues(FV.variavelHora, HoraParametro(FpHoraPgto));
  params.SetValues("pLocalPgto", !FpLocalPgto.empty() ? FpLocalPgto : LinhaLocalPagamento());
  params.SetValues("pDataExame", !FpDataExame.empty() ? FpDataExame : std::string(kDataEmBranco));
  params.SetValues("pHoraExame", HoraParametro(FpHoraExame));
  params.SetValues("pLocalExame", !FpLocalExame.empty() ? FpLocalExame : LinhaLocalExame());
}

// Mode 1. The two dates come from the register or print as blanks, without falling back on the
// typed ones; the hours come from the typed values alone.
void TAvisoCadastrado::PreencherPeloCadastro() {
  auto& params = FRel.GetParams();
  Legendas();
  const std::string homolog = Aviso("DataHomologResc");
  const std::string localHomolog = Aviso("LocalHomologResc");
  params.SetValues("pDataPgto", !rtl::Trim(homolog).empty() ? homolog : std::string(kDataEmBranco));
  params.SetValues(FV.variavelHora, HoraParametro(FpHoraPgto));
  // The registered place wins, then the typed one, then the line to fill in by hand. The exam
  // place below follows the same order, with the clinic's address after its name.
  params.SetValues("pLocalPgto", !rtl::Trim(localHomolog).empty() ? localHomolog
                                 : !FpLocalPgto.empty()           ? FpLocalPgto
                                                                  : LinhaLocalPagamento());
  const std::string dataExame = Exame("DataExame");
  params.SetValues("pDataExame", !rtl::Trim(dataExame).empty() ? dataExame : std::string(kDataEmBranco));
  params.SetValues("pHoraExame", HoraParametro(FpHoraExame));
  const std::string clinica = Exame("NomeOutEmp");
  params.SetValues("pLocalExame", !rtl::Trim(clinica).empty() ? clinica + " " + Exame("Logradouro")
                                  : !FpLocalExame.empty()      ? FpLocalExame
                                                               : LinhaLocalExame());
}

// Mode 2. The precedence is the reverse of mode 1: a typed date or place wins over the registered
// one.
void TAvisoCadastrado::PreencherPagamento() {
  auto& params = FRel.GetParams();
  // Mode 2 is also what a definition without this parameter gets, and there the exam object keeps
  // the caption it has; the paragraph is emptied only where the mode could be chosen.
  if (params.ParamExists("pPreencherAutomatico")) FRel.RepObjCaption(FV.objetoExame, "");
  FRel.RepObjCaption(FV.objetoPagamento, rtl::Format(kLegendaPagamento, {FV.variavelHora}));
  // This mode formats the hour with FormatTime, not with FV.mascara; a text that is not a number
  // counts as 0 minutes and ends as the hour blank.
  const std::string hora = Krolsfuncoes_u::FormatTime(rtl::StrToIntDef(params.GetValues("pHoraPgto"), 0), "0", "00");
  const std::string homolog = Aviso("DataHomologResc");
  const std::string localHomolog = Aviso("LocalHomologResc");
  params.SetValues("pDataPgto", !FpDataPgto.empty()            ? FpDataPgto
                                : !rtl::Trim(homolog).empty() ? homolog
                                                              : std::string(kDataEmBranco));
  FRel.RepParam(FV.variavelHora, hora == "00:00" ? std::string(kHoraEmBranco) : hora);
  params.SetValues("pLocalPgto", !FpLocalPgto.empty()               ? FpLocalPgto
                                 : !rtl::Trim(localHomolog).empty() ? localHomolog
                                                                    : LinhaLocalPagamento());
}

void TAvisoCadastrado::Preencher() {
  switch (FpPreencherAutomatico) {
    case 0: PreencherPelosParametros(); break;
    case 1: PreencherPeloCadastro(); break;
    case 2: PreencherPagamento(); break;
    default: {
      auto& params = FRel.GetParams();
      // Each name is tested first, so a parameter the definition lacks is left alone.
      for (std::string_view nome : {std::string_view("pDataPgto"), FV.variavelHora, std::string_view("pLocalPgto"),
                                    std::string_view("pDataExame"), std::string_view("pHoraExame"),
                                    std::string_view("pLocalExame")})
        if (params.ParamExists(nome)) params.SetValues(nome, "");
    }
  }
}

}  // namespace CartaAviso
