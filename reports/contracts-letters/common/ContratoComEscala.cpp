#include "ContratoComEscala.h"

#include "NomeContrato.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Contratos {

namespace {

// What a contract date shows while the contract has no such term.
constexpr const char* kDataVazia = "    /    /      ";

std::string SemBrancos(std::string texto) {
  std::erase(texto, ' ');
  return texto;
}

}  // namespace

void TkrolContratoComEscala::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) {
  auto& params = GetParams();
  if (params.ParamUnCheck("pListarIntervalo") == nullptr) return;
  auto* horarios = params.EdFindFieldControl("pListarHorarios");
  params.EdEnabledField("pListarIntervalo", horarios != nullptr && horarios->GetAsString() == "2");
}

void TkrolContratoComEscala::ImprimirClausula(int secao, const char* variavel) {
  RepParam(variavel, ++FClausula);
  RepPrintSection(secao);
}

// The closing block of the contract whose last row is current.
void TkrolContratoComEscala::ImprimirFechamento() {
  auto& ds = *DataSetPrincipal();
  ImprimirClausula(9);
  ImprimirClausula(21, "R1");
  if (FVariante.Experiencia) {
    ImprimirClausula(10);
    ImprimirClausula(11);
    ImprimirClausula(12);
  } else {
    if (ds.FieldByName("ANTECIPDECIMOTERCEIROEFERIAS").AsString() == "1") ImprimirClausula(23);
    if (ds.FieldByName("CATEGESOCIAL").AsString() == "108") ImprimirClausula(24);
    ImprimirClausula(10);
    ImprimirClausula(11);
  }
  // The data-protection group is one clause, under one number.
  if (Rep()->GetValues("pImprimeLGPD") == "1") {
    RepParam("R0", ++FClausula);
    for (int s = FVariante.PrimeiraSecaoLGPD; s < FVariante.PrimeiraSecaoLGPD + 16; ++s) RepPrintSection(s);
  }
  RepPrintSection(13);
  if (FListarProrrog) {
    if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{14, 1}, {22, 1}})) RepEndOfPage(true);
    RepPrintSection(14);
    RepPrintSection(22);
  } else if (!FTestemunha1.empty() || !FTestemunha2.empty()) {
    if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{22, 1}})) RepEndOfPage(true);
    RepPrintSection(22);
  }
  RepEndOfPage(true);
}

void TkrolContratoComEscala::ImprimirInterno() {
  if (!ValidarParametrosLGPD()) return;
  auto& rep = *Rep();
  auto& ds = *DataSetPrincipal();
  // Only the numbered clauses count: the opening and the schedule clause
  // carry no number, so each contract's clauses run 1, 2, 3… whatever the
  // commission and schedule options.
  FClausula = 0;
  IniciarSemanas();
  const int recComissao = rep.Param("pRecComissao").GetAsInteger();
  FListarProrrog = rep.Param("pListarProrrog").GetAsInteger() == 1;
  const int listarHorarios = rep.Param("pListarHorarios").GetAsInteger();
  FTestemunha1 = rtl::Trim(rep.Param("pNomeTestemunha1").GetAsString());
  FTestemunha2 = rtl::Trim(rep.Param("pNomeTestemunha2").GetAsString());
  FAvisos = std::make_unique<Kaviso::TkAviso>();
  if (FVariante.Experiencia) FAvisos->LimparTodosOsAvisos();
  rep.MsgConfigurar("Mensagem");
  auto* paramIntervalo = rep.ParamUnCheck("pListarIntervalo");
  const bool listarIntervalo = paramIntervalo != nullptr && paramIntervalo->GetAsBoolean();

  ds.First();
  bool restam = !ds.IsEmpty();
  const int total = restam ? ds.RecordCount() : 0;
  struct TLimpeza {
    TkrolContratoComEscala& r;
    ~TLimpeza() {
      r.FAvisos->Listar(r.Rep()->ListaMensagem());
      r.FAvisos.reset();
      r.LiberarEscalas();
    }
  } limpeza{*this};

  bool novoContrato = true;
  bool cabecalhoEscala = true;
  int progresso = 0;
  std::string grupo;
  while (restam) {
    if (FVariante.Experiencia && ds.FieldByName("CODIGOESCALA").AsString().empty()) {
      AnotarSemEscala();
      ds.Next();
      restam = !ds.Eof();
      continue;
    }
    // The green-and-yellow contract prints every row: one without a schedule
    // line prints it blank, and its employee is noticed all the same.
    if (SemLinhaEscala()) AnotarSemEscala();
    int codigoEscala = 0;
    if (auto* f = ds.FindField("CODIGOESCALA")) codigoEscala = static_cast<int>(Kutil::VarToIntDef(f->AsVariant(), 0));
    if (FVariante.Experiencia) {
      PreparaNomeFuncionario(*this);
      RepParam("pComplemento", ds.FieldByName("CODIGOFUNCCONTR").AsString() + "_" +
                                   SemBrancos(Kutil::LimparAcentuacao(ds.FieldByName("NOMEFUNC").AsString())));
      rep.SetValues("pEmailDPO", ds.FieldByName("EMAILDPO").AsString());
      if (CategoriaContratoEspecial()) {
        FAvisos->Add("Para as categorias de contrato Verde e Amarelo utilize o relatório específico", 1,
                     "Categoria: Relatórios \\ Documentos \\ Contratos (Gráfico) \\ Contrato de trabalho Verde e "
                     "Amarelo");
        ds.Next();
        restam = !ds.Eof();
        continue;
      }
    }
    // The contract's dates are the same on all its rows; they are set before
    // the opening so that it shows this contract's dates, not the previous
    // one's.
    const std::string dataAdm = ds.FieldByName("DataAdm").AsString().substr(0, 10);
    RepParam("pDataAdm", dataAdm);
    if (FVariante.Experiencia) rep.SetValues("pCompet", dataAdm);
    if (ds.FieldByName("DiaContrExp").AsInteger() > 0)
      Krolsfuncoes_u::VerificarFimPrazo(ds, "DataVencimContr", Krolsfuncoes_u::TPrazoContrato::Experiencia);
    if (ds.FieldByName("DiaProrrogContrExp").AsInteger() > 0)
      Krolsfuncoes_u::VerificarFimPrazo(ds, "ProrrogContr", Krolsfuncoes_u::TPrazoContrato::Prorrogacao);
    RepParam("pDataVencimContr", ds.FieldByName("DiaContrExp").AsInteger() > 0
                                     ? rtl::FormatDateTime("dd/mm/yyyy", ds.FieldByName("DataVencimContr").AsDateTime())
                                     : std::string(kDataVazia));
    RepParam("pProrrogContr", ds.FieldByName("DiaProrrogContrExp").AsInteger() > 0
                                  ? ds.FieldByName("ProrrogContr").AsString().substr(0, 10)
                                  : std::string(kDataVazia));
    ContarSemanasSeNecessario(codigoEscala);
    MarcarDiaSemana();
    if (novoContrato) {
      RepPrintSection(2);
      novoContrato = false;
      if (recComissao >= 1 && recComissao <= 3) ImprimirClausula(17 + recComissao);
    }
    if (listarHorarios == 1) {
      if (cabecalhoEscala) {
        RepPrintSection(17);
        RepPrintSection(15);
        cabecalhoEscala = false;
      }
      ImprimirHorariosEscala(8, 16);
    } else if (listarHorarios == 2 && cabecalhoEscala) {
      RepPrintSection(17);
      ImprimirResumoEscala(16, HorarioResumido().Escalas(codigoEscala, 4, listarIntervalo));
      cabecalhoEscala = false;
    }
    grupo = ds.FieldByName("Grupo").AsString();
    if (RepShowProgress(++progresso, total)) break;
    // The contract's own last row is kept before looking ahead, so that the
    // closing block shows that contract's fields even at the end of the rows.
    const Db::TBookmark ultimaDoContrato = ds.GetBookmark();
    ds.Next();
    restam = !ds.Eof();
    if (restam && ds.FieldByName("Grupo").AsString() == grupo) continue;
    const Db::TBookmark adiante = ds.GetBookmark();
    ds.GotoBookmark(ultimaDoContrato);
    try {
      ImprimirFechamento();
    } catch (...) {
      if (restam) ds.GotoBookmark(adiante);
      throw;
    }
    if (restam) ds.GotoBookmark(adiante);
    // Each contract starts its clauses, schedule heading and weeks afresh.
    FClausula = 0;
    novoContrato = true;
    cabecalhoEscala = true;
    IniciarSemanas();
  }
  AvisarSemEscala(*FAvisos);
}

}  // namespace Contratos
