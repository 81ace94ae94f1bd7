#include "krolORAcordoCompHoraGraf.h"

#include "NomeContrato.h"
#include "db/DataSet.h"
#include "payroll/Kutil.h"

// Sections: 8 opening of an agreement, 9 schedule heading, 10 one schedule
// line, 11 week heading or schedule summary (text in R0), 12 closing.
void TkrolORAcordoCompHoraGraf::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  const int listarHorarios = Rep()->Param("pListarHorarios").GetAsInteger();
  IniciarSemanas();
  struct TLimpeza {
    TkrolORAcordoCompHoraGraf& r;
    ~TLimpeza() { r.LiberarEscalas(); }
  } limpeza{*this};

  ds.First();
  bool restam = !ds.IsEmpty();
  const int total = restam ? ds.RecordCount() : 0;
  bool novoAcordo = false;
  int progresso = 0;
  // A first row whose "Grupo" is empty equals this and gets no opening.
  std::string grupo;
  while (restam) {
    const int codigoEscala = static_cast<int>(Kutil::VarToIntDef(ds.FieldByName("CODIGOESCALA").AsVariant(), 0));
    Contratos::PreparaNomeFuncionario(*this);
    // A contract without a schedule line still gets its agreement (its line
    // blank) and its employee is noticed.
    if (SemLinhaEscala()) AnotarSemEscala();
    ContarSemanasSeNecessario(codigoEscala);
    MarcarDiaSemana();
    if (ds.FieldByName("Grupo").AsString() != grupo) {
      RepPrintSection(8);
      novoAcordo = true;
    }
    if (listarHorarios == 1) {
      if (novoAcordo) {
        RepPrintSection(9);
        novoAcordo = false;
      }
      ImprimirHorariosEscala(10, 11);
    } else if (listarHorarios == 2 && novoAcordo) {
      // The agreement shows the working blocks only, never the intervals.
      ImprimirResumoEscala(11, HorarioResumido().Escalas(codigoEscala, 4, false));
      novoAcordo = false;
    }
    grupo = ds.FieldByName("Grupo").AsString();
    if (RepShowProgress(++progresso, total)) break;
    // The closing prints on the agreement's own last row, so that its fields
    // are this employee's even at the end of the rows.
    const Db::TBookmark ultimaDoAcordo = ds.GetBookmark();
    ds.Next();
    restam = !ds.Eof();
    if (restam && ds.FieldByName("Grupo").AsString() == grupo) continue;
    const Db::TBookmark adiante = ds.GetBookmark();
    ds.GotoBookmark(ultimaDoAcordo);
    try {
      RepPrintSection(12);
      RepEndOfPage(true);
    } catch (...) {
      if (restam) ds.GotoBookmark(adiante);
      throw;
    }
    if (restam) ds.GotoBookmark(adiante);
    // Each agreement counts its own schedule's weeks and numbers them from 1.
    IniciarSemanas();
  }
  Kaviso::TkAviso avisos;
  AvisarSemEscala(avisos);
  avisos.Listar(Rep()->ListaMensagem());
}
