#include "ContratoLinhasEscala.h"

#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"

namespace Contratos {

namespace {

constexpr const char* kCPF = "TI(11);AR;EL;FFE;MP(ZZZ.ZZZ.ZZZ-ZZ)";

const TMembroContrato kMembros[] = {
    {TContratoLinhas::Trabalho, true, kCPF, 8, 14, 15, 16, 20, 23, 38, 21, ""},
    {TContratoLinhas::ExperienciaComissao, false, "000.000.000-00", 8, 9, 10, 11, 15, 0, 0, 0, "00/00/0000"},
    // The experience contracts open with their parties and the schedule's
    // heads (section 1) on each contract's first row, not as a page header:
    // an empty selection then prints no contract text without parties.
    {TContratoLinhas::Experiencia, false, kCPF, 1, 1, 8, 9, 14, 0, 0, 0, "   /   /     "},
    {TContratoLinhas::Experiencia001, false, nullptr, 1, 1, 8, 9, 14, 0, 0, 0, "    /    /      "},
};

std::string Texto(const char* campo, Db::TkClientDataSet& ds) { return ds.FieldByName(campo).AsString(); }

}  // namespace

const TMembroContrato& MembroContrato(TContratoLinhas contrato) {
  for (const auto& m : kMembros)
    if (m.Contrato == contrato) return m;
  return kMembros[0];
}

void TkrolContratoLinhasEscala::DatasDoContrato() {
  auto& ds = *DataSetPrincipal();
  using Krolsfuncoes_u::TPrazoContrato;
  if (ds.FieldByName("DiaContrExp").AsInteger() > 0)
    Krolsfuncoes_u::VerificarFimPrazo(ds, "DataVencimContr", TPrazoContrato::Experiencia);
  if (ds.FieldByName("DiaProrrogContrExp").AsInteger() > 0)
    Krolsfuncoes_u::VerificarFimPrazo(ds, "ProrrogContr", TPrazoContrato::Prorrogacao);
  RepParam("pDataVencimContr", ds.FieldByName("DiaContrExp").AsInteger() > 0 ? Texto("DataVencimContr", ds).substr(0, 10)
                                                                             : std::string(FMembro.DataVazia));
  RepParam("pProrrogContr", ds.FieldByName("DiaProrrogContrExp").AsInteger() > 0
                                ? Texto("ProrrogContr", ds).substr(0, 10)
                                : std::string(FMembro.DataVazia));
}

// The row's work, in the order each contract's clauses read the variables.
void TkrolContratoLinhasEscala::ImprimirLinha() {
  auto& ds = *DataSetPrincipal();
  MarcarDiaSemana();
  switch (FMembro.Contrato) {
    case TContratoLinhas::Trabalho:
      RepPrintSection(FMembro.SecaoLinha);
      RepObjCaption("AssFunc", Texto("NomeFunc", ds));
      RepObjCaption("AssiEmpresa", Krolsfuncoes_u::NomeEmpresa(ds.FieldByName("CodigoEmpresa").AsInteger(), false));
      RepParam("pDataAdm", Texto("DataAdm", ds));
      RepParam("pNomeMunic", Texto("NomeMunic", ds));
      break;
    case TContratoLinhas::ExperienciaComissao:
      RepParam("pDataAdm", Texto("DataAdm", ds).substr(0, 10));
      RepPrintSection(FMembro.SecaoLinha);
      DatasDoContrato();
      RepParam("pNomefunc1", Texto("Nomefunc", ds));
      break;
    case TContratoLinhas::Experiencia:
      RepParam("pNmFunc", Texto("NomeFunc", ds));
      RepParam("pNmMunic", Texto("NomeMunic", ds));
      RepPrintSection(FMembro.SecaoLinha);
      RepParam("pDataAdm", Texto("DataAdm", ds).substr(0, 10));
      DatasDoContrato();
      break;
    case TContratoLinhas::Experiencia001:
      RepPrintSection(FMembro.SecaoLinha);
      RepParam("pDataAdm", Texto("DataAdm", ds).substr(0, 10));
      DatasDoContrato();
      break;
  }
}

void TkrolContratoLinhasEscala::ImprimirFechamento() {
  for (int s = FMembro.FechamentoInicio; s <= FMembro.FechamentoFim; ++s) RepPrintSection(s);
  if (FMembro.LGPDInicio > 0 && Rep()->GetValues("pImprimeLGPD") == "1")
    for (int s = FMembro.LGPDInicio; s <= FMembro.LGPDFim; ++s) RepPrintSection(s);
  if (FMembro.SecaoFinal > 0) RepPrintSection(FMembro.SecaoFinal);
  RepEndOfPage(true);
}

void TkrolContratoLinhasEscala::ImprimirInterno() {
  if (FMembro.ValidarDPO && !ValidarParametrosLGPD()) return;
  auto& ds = *DataSetPrincipal();
  ds.First();
  bool restam = !ds.IsEmpty();
  const int total = restam ? ds.RecordCount() : 0;
  if (restam && FMembro.DescritorCPF != nullptr) FormatarCPFTestemunhas();
  int progresso = 0;
  std::string grupoAnterior;
  while (restam) {
    const std::string grupo = Texto("Grupo", ds);
    if (grupo != grupoAnterior) {
      // Each contract's schedule starts a fresh week: its first line always
      // shows its weekday.
      FDiaSemana = 0;
      for (int s = FMembro.AberturaInicio; s <= FMembro.AberturaFim; ++s) RepPrintSection(s);
    }
    ImprimirLinha();
    grupoAnterior = grupo;
    if (RepShowProgress(++progresso, total)) break;
    // The closing sections print on the contract's own last row, so that the
    // fields they show are this contract's even at the end of the rows; the
    // walk then goes on from the row looked ahead.
    const Db::TBookmark ultimaDoContrato = ds.GetBookmark();
    ds.Next();
    restam = !ds.Eof();
    if (restam && Texto("Grupo", ds) == grupo) continue;
    const Db::TBookmark adiante = ds.GetBookmark();
    ds.GotoBookmark(ultimaDoContrato);
    ImprimirFechamento();
    if (restam) ds.GotoBookmark(adiante);
  }
}

}  // namespace Contratos
