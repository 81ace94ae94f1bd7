/*
 * Prints a listing of medical exams from the host's main dataset. The run reads the parameters
 * into members, deletes the rows the chosen listing leaves out, writes the header texts and sets
 * up a break engine with the matching sort index. The walk then prints one band per exam, while
 * the engine calls back for group headings and count lines. FMap, the column mapping, is shared by
 * these steps, so it has to be set before filtering starts.
 */
#include "krolORFuncExameMedHist.h"

#include <memory>
#include <vector>

#include "db/DataSet.h"
#include "payroll/Kquebra.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

void TkMapHisExameMed::Mapear(Db::TkMapeador& m) {
  m("CodigoEmpresa", CodigoEmpresa)("CodigoEstab", CodigoEstab)("NomeEstab", NomeEstab);
  m("ClassifOrgan", ClassifOrgan)("DescrOrgan", DescrOrgan)("DataExame", DataExame);
  m("DataRealizado", DataRealizado)("Validade", Validade)("DescrExameMed", DescrExameMed);
  m("NomeOutEmp", NomeOutEmp)("MesesRenov", MesesRenov);
}

namespace {
constexpr int kLinha = 8, kBranco = 9, kRodape = 10, kCabecalhoGrupo = 11, kTotal = 12, kTotalFim = 13;
}

void TkrolORFuncExameMedHist::ImprimirInterno() {
  Db::TkClientDataSet* ds = DataSetPrincipal();
  if (ds == nullptr || ds->IsEmpty()) return;
  FMap = &ds->PegarMapeamento<TkMapHisExameMed>();
  auto& p = GetParams();
  // The parameters are numbers in enum order: pListar 2 is ktlNaoRealizados. A pListar of 4 would
  // match no case below, so every row would stay and no notice would be written.
  FListar = static_cast<TkTipoListar>(static_cast<uint8_t>(p.Param("pListar").GetAsInteger()));
  FOrdem = static_cast<TkOrdem>(static_cast<uint8_t>(p.Param("pOrdem").GetAsInteger()));
  FQuebras = static_cast<TkQuebras>(static_cast<uint8_t>(p.Param("pQuebra").GetAsInteger()));
  FQuebraPag = static_cast<uint8_t>(p.Param("pQuebraPagina").GetAsInteger());
  FDataEmissao = p.Param("pDataEmissao").GetAsDate();
  if (FListar == ktlARealizar) FDataProxExame = p.Param("pDataProxExame").GetAsDate();

  // Filtering comes before the record count and the walk, so progress and group counts see the
  // kept rows alone.
  Filtrar();
  TextosCabecalho();
  // The engine lives for the walk only; freed however the walk ends.
  auto quebra = std::make_unique<Kquebra::TkQuebra>();
  Quebra = quebra.get();
  // Declared after the owning pointer, so it is destroyed first: the member is null again before
  // the engine is freed, also when an exception leaves the walk.
  struct TSolta {
    Kquebra::TkQuebra*& q;
    ~TSolta() { q = nullptr; }
  } solta{Quebra};
  MontarQuebras();
  const int total = ds->RecordCount();
  ds->First();
  while (!ds->Eof()) {
    Quebra->IniciarBloco();
    ImprimirLinha();
    Quebra->FinalizarBloco();
    ds->Next();
    RepShowProgress(ds->RecNo(), total);
  }
}

// Deletes the rows in place in one pass. With issue date 31/03/2024 and next date 30/04/2024,
// undone exams of 30/03 count as overdue, those of 31/03 and 30/04 as due, and one of 01/05 as
// neither; both ends of the due range are included.
void TkrolORFuncExameMedHist::Filtrar() {
  Db::TkClientDataSet& ds = *DataSetPrincipal();
  const auto fica = [this]() {
    const bool realizado = !FMap->DataRealizado->IsNull();
    const double exame = FMap->DataExame->AsDateTime().Val;
    switch (FListar) {
      case ktlRealizados:
        return realizado;
      case ktlNaoRealizados:
        return !realizado && exame < FDataEmissao.Val;
      case ktlARealizar:
        return !realizado && FDataEmissao.Val <= exame && exame <= FDataProxExame.Val;
      default:
        return true;
    }
  };
  ds.First();
  while (!ds.Eof()) {
    if (fica())
      ds.Next();
    else
      ds.Delete();  // the next row takes its place
  }
}

void TkrolORFuncExameMedHist::TextosCabecalho() {
  std::string cabecalho;
  if (FListar == ktlNaoRealizados || FListar == ktlARealizar) {
    const std::string quando = FListar == ktlARealizar ? "a realizar até " + RepParam("pDataProxExame")
                                                        : "vencido até " + RepParam("pDataEmissao");
    cabecalho = "Informamos abaixo os funcionários que estão com exame médico " + quando +
                ", os quais necessitam de nova realização.\r\n\r\n";
  }
  RepParam("pDescrHeader", cabecalho);
  const char* historico = "";
  switch (FListar) {
    case ktlARealizar:
      historico = "- A Realizar";
      break;
    case ktlNaoRealizados:
      historico = "- Não Realizados";
      break;
    case ktlRealizados:
      historico = "- Realizados";
      break;
    default:
      break;
  }
  RepParam("pHistorico", std::string(historico));
}

// The engine meets the rows in index order, so the index has to start with the break columns in
// the order the levels are added, or one group would print in pieces. Breaks by org unit sorted by
// exam date give CODIGOEMPRESA;CODIGOESTAB;CLASSIFORGAN;DATAEXAME.
void TkrolORFuncExameMedHist::MontarQuebras() {
  Quebra->OnCabecalhoQuebra = [this](const std::string& texto) { CabecalhoQuebra(texto); };
  Quebra->OnTotalQuebra = [this](const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray&,
                                 int contagem) { TotalQuebra(titulo, quebraPagina, contagem); };
  std::string indice = "CODIGOEMPRESA";
  Quebra->AddQuebra("Empresa", FMap->CodigoEmpresa);
  // Breaking by org unit includes the establishment level, hence the ordered comparison.
  if (FQuebras >= tkqFilial) {
    indice += ";CODIGOESTAB";
    Quebra->AddQuebra("Filial", FMap->CodigoEstab, [this] {
      return "Filial: " + FMap->CodigoEstab->AsString() + " - " + FMap->NomeEstab->AsString();
    });
  }
  if (FQuebras == tkqOrganograma) {
    indice += ";CLASSIFORGAN";
    Quebra->AddQuebra("Organograma", FMap->ClassifOrgan, [this] {
      return "Organograma: " + FMap->ClassifOrgan->AsString() + " - " + FMap->DescrOrgan->AsString();
    });
  }
  switch (FOrdem) {
    case tkoCodigoFuncDataExame:
      indice += ";CodigoFuncContr;DATAEXAME";
      break;
    case tkoNomeFuncDataExame:
      indice += ";NOMEFUNC;DATAEXAME";
      break;
    case tkoDataExame:
      indice += ";DATAEXAME";
      break;
    case tkoDataPrevExame:
      indice += ";VALIDADE";
      break;
    case tkoDataRealizExame:
      indice += ";DATAREALIZADO";
      break;
  }
  DataSetPrincipal()->SetIndexFieldNames(indice);
  // Other values set no page-break field; a company's total still closes its page, through the
  // level test in TotalQuebra.
  switch (FQuebraPag) {
    case 0:
      Quebra->SetFieldQuebraPagina(FMap->CodigoEmpresa);
      break;
    case 1:
      Quebra->SetFieldQuebraPagina(FMap->CodigoEstab);
      break;
    case 2:
      Quebra->SetFieldQuebraPagina(FMap->ClassifOrgan);
      break;
    default:
      break;
  }
}

void TkrolORFuncExameMedHist::ImprimirLinha() {
  RepParam("pTipoUltimoExame", FMap->DescrExameMed->AsString());
  const std::string clinica = FMap->NomeOutEmp->AsString();
  RepParam("pLocalRealiz", clinica.empty() ? std::string("Não cadastrado") : clinica);
  RepParam("pValidade", FMap->Validade->AsString());
  RepParam("pDataExame", rtl::DateToStr(FMap->DataExame->AsDateTime()));
  const rtl::TDateTime realizado = FMap->DataRealizado->AsDateTime();
  // A date of 0 prints as blank instead of a calendar date, which covers exams not done yet.
  RepParam("pDataRealizado", realizado.Val > 0 ? rtl::DateToStr(realizado) : std::string());
  ImprimirJunto(kLinha);
}

void TkrolORFuncExameMedHist::ImprimirJunto(int secao) {
  // The pair is tested together, so one footer line is still free after the band is printed, and
  // the next call can close the page with it.
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{secao, 1}, {kRodape, 1}})) {
    Rep()->CSLPrintSection(kRodape);
    Rep()->SetCSLIsPageEnd(true);
  }
  RepPrintSection(secao);
}

void TkrolORFuncExameMedHist::CabecalhoQuebra(const std::string& texto) {
  RepParam("R0", texto);
  ImprimirJunto(kCabecalhoGrupo);
}

void TkrolORFuncExameMedHist::TotalQuebra(const std::string& titulo, bool quebraPagina, int contagem) {
  RepParam("R0", "Registros para " + titulo);
  RepParam("R1", contagem);
  ImprimirJunto(kTotal);
  ImprimirJunto(kTotalFim);
  // Level 0 is the company, the first level added. The fit is tested with the exam band while the
  // blank band is printed, so both need the same height for the footer to land on the page's last
  // line.
  if (quebraPagina || Quebra->NivelAtual() == 0) {
    while (Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{kLinha, 1}, {kRodape, 1}})) Rep()->CSLPrintSection(kBranco);
    Rep()->CSLPrintSection(kRodape);
    Rep()->SetCSLIsPageEnd(true);
  }
}

void TkrolORFuncExameMedHist::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  if (AParam == nullptr || !rtl::SameText(AParam->NomeParam(), "pListar")) return;
  auto& p = GetParams();
  const auto* controle = p.EdFindFieldControl("pListar");
  // The value comes from the edit control, not from the stored parameter; 3 is ktlARealizar.
  // Without a control the date is disabled and not required.
  const bool aRealizar = controle != nullptr && controle->GetAsInteger() == 3;
  p.EdEnabledField("pDataProxExame", aRealizar);
  p.EdRequiredField("pDataProxExame", aRealizar);
}
