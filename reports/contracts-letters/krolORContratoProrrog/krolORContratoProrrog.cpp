#include "krolORContratoProrrog.h"

#include "NomeContrato.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/KutilDataExtenso.h"
#include "rtl/SysUtils.h"

// Section 8 is the whole term, printed once per copy.
void TkrolORContratoProrrog::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  bool restam = !ds.IsEmpty();
  int progresso = 0;
  int total = 0;
  // A text that is not a whole number fails the run before anything prints.
  const int copias = rtl::StrToInt(RepParam("pCopias"));
  int copia = 0;

  FAvisos = std::make_unique<Kaviso::TkAviso>();
  FAvisos->LimparTodosOsAvisos();
  struct TLimpeza {
    TkrolORContratoProrrog& r;
    ~TLimpeza() {
      r.FAvisos->Listar(r.Rep()->ListaMensagem());
      r.FAvisos.reset();
    }
  } limpeza{*this};
  Rep()->MsgConfigurar("Mensagem");
  if (restam) total = ds.RecordCount();
  FormatarCPFTestemunhas();

  while (restam) {
    Contratos::PreparaNomeFuncionario(*this);
    if (CategoriaContratoEspecial()) {
      FAvisos->Add("Para as categorias de contrato Verde e Amarelo utilize o relatório específico", 1,
                   "Categoria: Relatórios \\ Documentos \\ Contratos (Gráfico) \\ Prorrogação do Contrato Verde "
                   "Amarelo - Gráfico");
      ds.Next();
      restam = !ds.Eof();
      continue;
    }
    if (copia == 0) {
      Krolsfuncoes_u::VerificarFimPrazo(ds, "DiasContr", Krolsfuncoes_u::TPrazoContrato::Experiencia);
      Krolsfuncoes_u::VerificarFimPrazo(ds, "ProrrogContr", Krolsfuncoes_u::TPrazoContrato::Prorrogacao);
      RepParam("pDataAdmExtenso", Kutil::DataExtenso(ds.FieldByName("DataAdm").AsDateTime(), false));
      RepParam("pDataProrrog", Kutil::DataExtenso(ds.FieldByName("ProrrogContr").AsDateTime(), false));
      RepParam("pDataProg", Kutil::DataExtenso(ds.FieldByName("DiasContr").AsDateTime(), false));
    }
    RepPrintSection(8);
    // The count "has been reached" once the copies printed are at least the
    // count asked for, so zero or a negative count prints one copy and never
    // loops.
    if (++copia >= copias) {
      ds.Next();
      restam = !ds.Eof();
      copia = 0;
      if (RepShowProgress(++progresso, total)) break;
    }
  }
}
