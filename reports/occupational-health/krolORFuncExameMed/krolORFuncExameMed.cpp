/*
 * Prints the exam lines and answers, by name, the questions the form's captions ask about the
 * current row. The printing loop moves the main dataset, and the published methods read whatever
 * row it stands on, so a caption's answer belongs to the line being printed. Most answers depend
 * on the row alone, but the base date also depends on the rows asked about before it, through
 * FData and FFuncionario, which a run resets before its first line. The after-section handler adds
 * its sections below the page header.
 */
#include "krolORFuncExameMed.h"

#include "db/DataSet.h"
#include "rtl/SysUtils.h"

namespace {
constexpr int kLinha = 8, kPPP = 9, kResp1 = 10, kResp2 = 11, kResp3 = 12;

Db::TField& Campo(Db::TkClientDataSet* ds, const char* nome) { return ds->FieldByName(nome); }
}  // namespace

TkrolORFuncExameMed::TkrolORFuncExameMed(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep), FData(DataPadrao()) {
  // The methods stay published while this object lives; the base's
  // destructor takes them off with the handlers.
  auto* rep = Rep();
  rep->PublicarMetodo(this, "IdadeEstaEntre18e45ANos", [this] { return rtl::Variant(IdadeEstaEntre18e45ANos()); });
  rep->PublicarMetodo(this, "RetornaDataBaseExame", [this] { return rtl::Variant(RetornaDataBaseExame()); });
  rep->PublicarMetodo(this, "RetornaQuantidadeMesesRenovacaoExame",
                      [this] { return rtl::Variant(RetornaQuantidadeMesesRenovacaoExame()); });
  rep->PublicarMetodo(this, "ExameMedicoEhToxicologico", [this] { return rtl::Variant(ExameMedicoEhToxicologico()); });
  rep->PublicarMetodo(this, "DataPadrao", [this] { return rtl::Variant(DataPadrao()); });
  // Called by name (no section to hand it), the handler acts as after the
  // page header, the one section it acts on.
  rep->PublicarMetodo(this, "DoAfterSection", [this] {
    DoAfterSection(Rep(), 1);
    return rtl::Variant();
  });
}

rtl::TDateTime TkrolORFuncExameMed::DataPadrao() { return rtl::StrToDate("01/01/1900"); }

// Both ends count, and the age is in completed years: someone 45 years and some months old is
// still 45 and inside, and leaves the range on reaching 46.
bool TkrolORFuncExameMed::IdadeEstaEntre18e45ANos() {
  const int idade = rtl::YearsBetween(rtl::Now(), Campo(DataSetPrincipal(), "DataNasc").AsDateTime());
  return idade >= 18 && idade <= 45;
}

int TkrolORFuncExameMed::RetornaQuantidadeMesesRenovacaoExame() {
  auto* ds = DataSetPrincipal();
  return IdadeEstaEntre18e45ANos() ? Campo(ds, "MesesRenov").AsInteger() : Campo(ds, "MesesRenovExcecao").AsInteger();
}

// Just the low byte of the kind is compared, so 262 (256 + 6) counts as 6.
bool TkrolORFuncExameMed::ExameMedicoEhToxicologico() {
  const int tipo = Campo(DataSetPrincipal(), "TIPOEXAMEMED").AsInteger() & 0xFF;
  return tipo == 6 || tipo == 7;
}

// Each call moves the state on, so the answer depends on one call per row, in print order. With
// base dates 12/01/2022, 10/01/2023 and 11/01/2024 for one employee, the answers are 12/01/2022,
// 12/01/2022 and 10/01/2023. A second call on the same row would return that row's own date.
rtl::TDateTime TkrolORFuncExameMed::RetornaDataBaseExame() {
  auto* ds = DataSetPrincipal();
  Db::TField& realizado = Campo(ds, "DataRealizado");
  const rtl::TDateTime base = realizado.IsNull() ? Campo(ds, "DATAEXAME").AsDateTime() : realizado.AsDateTime();
  const int funcionario = Campo(ds, "CodigoFuncContr").AsInteger();
  // For the rows of one employee, in print order: the first row's own base
  // date, then for each later row the base date of the row before it.
  if (FFuncionario == 0) {
    FFuncionario = funcionario;
    if (FData == DataPadrao()) {
      FData = base;
      return FData;
    }
    return DataPadrao();
  }
  if (FFuncionario == funcionario) {
    const rtl::TDateTime anterior = FData;
    FData = base;
    return anterior;
  }
  FFuncionario = funcionario;
  FData = base;
  return FData;
}

void TkrolORFuncExameMed::DoAfterSection(Krwclass::TkrwReport*, int Section) {
  // Returning for other sections also keeps sections 9 and 12, printed below, from setting off
  // more printing.
  if (Section != 1) return;
  if (Campo(DataSetPrincipal(), "UtilPPP").AsBoolean()) RepPrintSection(kPPP);
  RepPrintSection(kResp3);
}

void TkrolORFuncExameMed::ImprimirInterno() {
  auto* ds = DataSetPrincipal();
  ds->First();
  const bool linhas = !ds->IsEmpty();
  const int total = ds->RecordCount();
  int feitos = 0;
  int funcionarioAnterior = 0;
  // The constructor runs once per object, so without this reset a second run would start from the
  // last employee and date of the first.
  FData = DataPadrao();
  FFuncionario = 0;
  Rep()->OnAfterSection.Set(this, [this](Krwclass::TkrwReport* s, int n) { DoAfterSection(s, n); });
  // Takes the handler off on every way out, including the early return for an empty dataset and an
  // exception in the loop.
  struct TDesliga {
    TkrolORFuncExameMed* r;
    ~TDesliga() { r->Rep()->OnAfterSection.Set(r, nullptr); }
  } desliga{this};
  if (!linhas) return;
  Db::TField& empresa = Campo(ds, "CodigoEmpresa");
  Db::TField& contrato = Campo(ds, "CodigoFuncContr");
  Db::TField& responsavel = Campo(ds, "Responsavel");
  Db::TField& funcResp = Campo(ds, "CodigoFuncContrResp");
  Db::TField& terc = Campo(ds, "CodigoTerc");
  Db::TField& utilPPP = Campo(ds, "UtilPPP");
  while (!ds->Eof()) {
    const int tipoResp = responsavel.AsInteger();
    const bool temResp = (tipoResp == 1 && !funcResp.IsNull()) || (tipoResp == 2 && !terc.IsNull());
    if (!temResp) {
      RepParam("pCodigoTouF", rtl::Variant::Null());
      RepParam("pDescrTouF", std::string());
      RepParam("pResponsavel", std::string());
    } else if (tipoResp == 1) {
      RepParam("pCodigoTouF", funcResp.AsInteger());
      RepParam("pDescrTouF", Campo(ds, "NomeFuncResp").AsString());
      RepParam("pResponsavel", std::string("Func:"));
    } else {
      RepParam("pCodigoTouF", terc.AsInteger());
      RepParam("pDescrTouF", Campo(ds, "NomeTercResp").AsString());
      RepParam("pResponsavel", std::string("Terc:"));
    }
    // Code and name are switched before the line prints, on or off for every row, because the
    // setting would otherwise stay as the previous row left it.
    const bool primeira = contrato.AsInteger() != funcionarioAnterior;
    RepObjProperty("Step_1.CodigoFuncContr", "Enabled", primeira);
    RepObjProperty("Step_1.NomeFunc", "Enabled", primeira);
    RepPrintSection(kLinha);
    if (utilPPP.AsBoolean() && temResp) {
      RepPrintSection(kResp1);
      RepPrintSection(kResp2);
      RepPrintSection(kResp3);
    }
    // The field references follow the dataset, so the company and contract of this row are copied
    // before Next moves on.
    const int empresaAnterior = empresa.AsInteger();
    funcionarioAnterior = contrato.AsInteger();
    ds->Next();
    RepShowProgress(++feitos, total);
    // Each company starts a page of its own, under its own heading, and its
    // page numbers restart; its first row shows its employee again.
    if (!ds->Eof() && empresa.AsInteger() != empresaAnterior) {
      RepEndOfPage(true);
      Rep()->SetPageNo(0);
      // Without this, contract 5 closing one company and contract 5 opening the next would look
      // like one employee, and the new page would start without code and name.
      funcionarioAnterior = -1;
    }
  }
}
