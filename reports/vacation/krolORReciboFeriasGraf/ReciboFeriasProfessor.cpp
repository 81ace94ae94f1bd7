// Teacher detail: class-type lines under an event (mode 1), one block per
// class type (mode 2), the teacher's totals and the base-salary lines.
#include "DefinirNegrito.h"
#include "krolORReciboFerias.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

namespace {
// Prints receipts whose events are divided among a teacher's class types. In mode 1 the general
// walk calls in for a single event, which is split into one line per class type and closed with a
// subtotal; in mode 2 a walk of its own goes contract by contract and repeats the receipt's rows
// under each class type. Both rest on two shared cursors, FCalculoProf for the amounts and
// FFuncContratoProf for the class types, which are narrowed by range and must be released before
// the next search. FTotalQuebra gathers the subtotal until ImprimirTotalQuebra prints and clears
// it, while the receipt's totals grow until FinalizarRecibo.
struct CancelarRange {
  Db::TkClientDataSet* ds;
  // Running in the destructor, the cancel also covers early returns and exceptions.
  ~CancelarRange() {
    if (ds) ds->CancelRange();
  }
};
std::string ValorOuVazio(double v) { return v > 0 ? rtl::FormatFloat("#,##0.00", Kutil::RoundValor(v, 2)) : ""; }
}  // namespace

// Tells whether the contract has any teacher amounts at all, not whether the current event has. A
// range left on the cursor would hide other contracts from FindKey, so it is cancelled first;
// callers must set their own range afterwards.
bool TkrolORReciboFerias::TemCalculoProfessor() {
  if ((FControleProfessor != 1 && FControleProfessor != 2) || !FCalculoProf) return false;
  FCalculoProf->CancelRange();
  return FCalculoProf->FindKey({Variant(Col(ixCodigoEmpresa).AsInteger()), Variant(Col(ixCodigoFuncContr).AsInteger())});
}

// The same key at both ends selects equal rows only. Its values must follow the order of the index
// fields chosen in AbrirCursores for the same mode, and the dates are cut to the day.
void TkrolORReciboFerias::FiltrarCalculoProfessor() {
  const Variant empresa = Col(ixCodigoEmpresa).AsInteger(), evento = Col(ixCodigoEvento).AsInteger();
  const Variant inicio = rtl::DateOf(Col(ixDataInicial).AsDateTime());
  const Variant inicioFerias = rtl::DateOf(Col(ixDataInicialFerias).AsDateTime());
  if (FControleProfessor == 2) {
    // Mode 2 adds the class type on which ImprimirReciboProfessor currently stands, so
    // FFuncContratoProf must be on a valid row.
    const Variant tipo = FFuncContratoProf->FieldByName("CODIGOPROFTIPOAULA").AsInteger();
    const std::vector<Variant> chave{empresa, Variant(FCodigoFuncContr), evento, inicio, inicioFerias, tipo};
    FCalculoProf->SetRange(chave, chave);
  } else {
    const std::vector<Variant> chave{empresa, Variant(Col(ixCodigoFuncContr).AsInteger()), evento, inicio,
                                     inicioFerias};
    FCalculoProf->SetRange(chave, chave);
  }
}

std::string TkrolORReciboFerias::PegarTextoTipoAula() const {
  auto& tipos = *FFuncContratoProf;
  std::string texto = tipos.FieldByName("CODIGOPROFTIPOAULA").AsString() + " " +
                      tipos.FieldByName("DESCRPROFTIPOAULA").AsString();
  if (FPDetalharValorHora)
    texto += "  (Valor Hora : " +
             rtl::FormatFloat("#,##0.00", Kutil::RoundValor(tipos.FieldByName("ValorAula").AsFloat(), 2)) + ")";
  return texto;
}

// Relies on PrepararEvento for the code, the description and the two flags. Mode 1 prints the
// event as a bold heading with its class types beneath; mode 2 keeps the event's own code and
// description on the line, as the class type was already announced by ImprimirLinhaTipoAula.
void TkrolORReciboFerias::ImprimirEventoProfessor() {
  FiltrarCalculoProfessor();
  auto& cp = *FCalculoProf;
  CancelarRange cancelar{&cp};
  cp.First();
  // A class type with no share in this event leaves no line in mode 2.
  if (cp.Eof()) return;
  if (FControleProfessor == 1 && (FProventos || FDescontos)) {
    RepParam("RValorEvento", "");
    RepParam("RReferEvento", "");
    ContarLinhas(1);
    Ferias::DefinirNegrito(*this, "R0", true);
    Ferias::DefinirNegrito(*this, "R1", true);
    RepPrintSection(10);
    // Section 10 serves ordinary lines too, so the bold is taken off as soon as the heading is
    // out.
    Ferias::DefinirNegrito(*this, "R0", false);
    Ferias::DefinirNegrito(*this, "R1", false);
  }
  const std::string estrut = Col(ixCodigoEstrut).AsString();
  const bool beneficiarios = EventoEhPlanoSaude(estrut) || EventoEhPensaoJudicial(estrut);
  for (; !cp.Eof(); cp.Next()) {
    if (FControleProfessor == 1) {
      auto& tipos = *FFuncContratoProf;
      const Variant chave[] = {cp.FieldByName("CODIGOEMPRESA").AsInteger(), cp.FieldByName("CODIGOFUNCCONTR").AsInteger(),
                               cp.FieldByName("CODIGOPROFTIPOAULA").AsInteger()};
      // Narrowed in mode 1 only. In mode 2 this cursor drives the outer loop of
      // ImprimirReciboProfessor, and a new range here would lose its place.
      tipos.SetRange({chave[0], chave[1], chave[2]}, {chave[0], chave[1], chave[2]});
      CancelarRange cancelarTipos{&tipos};
      tipos.First();
      // When the class type is missing from the contract's cursor, or the calculation form is not
      // the teacher's, code and description come from the amounts row and go into their separate
      // columns.
      if (EhFormaCalculoProfessor() && !tipos.Eof()) {
        RepParam("RCodigoEvento", "");
        RepParam("RDescrEvento", PegarTextoTipoAula());
      } else {
        RepParam("RCodigoEvento", cp.FieldByName("CODIGOPROFTIPOAULA").AsString());
        RepParam("RDescrEvento", cp.FieldByName("DESCRPROFTIPOAULA").AsString());
      }
      ++FCount;
    }
    const double valor = cp.FieldByName("VALOREVENTO").AsFloat();
    RepParam("RValorEvento", rtl::FormatFloat("#,##0.00", valor));
    // Events whose amount is hidden on their own line stay out of the subtotal as well.
    if (!beneficiarios) {
      if (FProventos) FTotalQuebra[0] += valor;
      if (FDescontos) FTotalQuebra[1] += valor;
    }
    DefinirReferencia(cp.FieldByName("REFEREVENTO").AsFloat(), false);
    if (FProventos || FDescontos) {
      ContarLinhas(1);
      RepPrintSection(10);
    }
  }
  // Mode 2 lets the subtotal run on over the events; ImprimirReciboProfessor prints it when the
  // class type ends.
  if (FControleProfessor == 1) ImprimirTotalQuebra("Total do Evento:");
}

void TkrolORReciboFerias::ImprimirTotalQuebra(const char* titulo) {
  auto& params = GetParams();
  params.SetValues("R0", titulo);
  params.SetValues("R1", "");
  // An amount of zero or less prints as blank, so a subtotal with earnings alone shows nothing
  // under deductions.
  params.SetValues("R2", ValorOuVazio(FTotalQuebra[0]));
  params.SetValues("R3", ValorOuVazio(FTotalQuebra[1]));
  RepPrintSection(13);
  FTotalQuebra = {0, 0};
}

// Adds up the class types' shares: net rows of 1000 and 500 under code 5020 make 1500. Since
// nothing is assigned afresh, the result depends on the totals having been zeroed at the end of
// the previous receipt.
void TkrolORReciboFerias::SomarTotaisProfessor() {
  FiltrarCalculoProfessor();
  auto& cp = *FCalculoProf;
  CancelarRange cancelar{&cp};
  const int codigo = Col(ixCodigoEvento).AsInteger();
  for (cp.First(); !cp.Eof(); cp.Next()) {
    const double valor = cp.FieldByName("VALOREVENTO").AsFloat();
    switch (codigo) {
      case 5021:
        FTotProventos2 = 0;
        FTotProventos1 += valor;
        break;
      case 5022:
        FTotProventos2 += valor;
        break;
      case 5023:
        FTotDesconto += valor;
        FTemDesconto = true;
        break;
      case 5020:
        FTotLiquido += valor;
        break;
      default:
        break;
    }
  }
}

void TkrolORReciboFerias::ImprimirSalarioBaseProfessor() {
  if (!FPDetalharValorHora) return;
  auto& ds = Ds();
  // The receipt just finished: the walk has moved past its last row.
  const Db::TBookmark aqui = ds.GetBookmark();
  // Steps back to the finished receipt to read its company and contract. At the end of the data
  // the cursor still rests on the last row, so no step is needed. The bookmark then returns the
  // walk to where FinalizarRecibo expects it.
  if (!ds.Eof()) ds.Prior();
  const Variant empresa = Col(ixCodigoEmpresa).AsInteger(), contrato = Col(ixCodigoFuncContr).AsInteger();
  ds.GotoBookmark(aqui);
  auto& tipos = *FFuncContratoProf;
  // Only the first two of the three index fields are given, which selects all class types of the
  // contract.
  tipos.SetRange({empresa, contrato}, {empresa, contrato});
  CancelarRange cancelar{&tipos};
  tipos.First();
  if (tipos.Eof()) return;
  for (const char* v : {"RValorEvento", "RReferEvento", "RCodigoEvento"}) RepParam(v, "");
  RepParam("RDescrEvento", "Salário Base Professor");
  Ferias::DefinirNegrito(*this, "R0", true);
  Ferias::DefinirNegrito(*this, "R1", true);
  RepPrintSection(10);
  Ferias::DefinirNegrito(*this, "R0", false);
  Ferias::DefinirNegrito(*this, "R1", false);
  // Counted so that FinalizarRecibo fills the page with fewer blank lines.
  ++FCount;
  for (; !tipos.Eof(); tipos.Next()) {
    ++FCount;
    RepParam("RDescrEvento", PegarTextoTipoAula());
    RepPrintSection(10);
  }
}

// Walks a clone to get the contracts in the chosen order, while the main dataset is reindexed and
// narrowed to one contract at a time. Contracts without teacher amounts get the ordinary receipt.
void TkrolORReciboFerias::ImprimirRecibosPorTipoAula() {
  auto& ds = Ds();
  auto clone = Kutildb::CloneCDS(ds);
  if (FOrdenar == 0)
    clone->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr;DataInicialFerias");
  else if (FOrdenar == 1)
    clone->SetIndexFieldNames("CodigoEmpresa;NomeFunc;DataInicialFerias");
  ds.SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr");
  // Gives the main dataset back without range or index on any way out, including cancellation and
  // exceptions.
  struct Restaurar {
    Db::TkClientDataSet& ds;
    ~Restaurar() {
      ds.CancelRange();
      ds.SetIndexFieldNames("");
    }
  } restaurar{ds};
  clone->First();
  while (!clone->Eof()) {
    const int empresa = clone->FieldByName("CodigoEmpresa").AsInteger();
    const int contrato = clone->FieldByName("CodigoFuncContr").AsInteger();
    FpCopiasAtual = 0;
    if (FCalculoProf) FCalculoProf->CancelRange();
    ds.SetRange({Variant(empresa), Variant(contrato)}, {Variant(empresa), Variant(contrato)});
    ds.First();
    if (TemCalculoProfessor()) {
      // A count of 0 or below prints no teacher receipt (never loops).
      while (FpCopiasAtual < FpQuantCopia) {
        // Limits the outer loop of ImprimirReciboProfessor to this contract's class types.
        FFuncContratoProf->SetRange({Variant(empresa), Variant(contrato)}, {Variant(empresa), Variant(contrato)});
        ImprimirReciboProfessor();
        ++FpCopiasAtual;
        if (Rep()->Cancelado()) break;
      }
      FFuncContratoProf->CancelRange();
    } else {
      // Zero makes FinalizarRecibo return to the first row of the current range for a further
      // copy, not to a record number kept from another contract.
      FRegistro = 0;
      ImprimirReciboFuncionario();
    }
    // The range has already printed all of this contract's rows, so the clone moves past them.
    while (!clone->Eof() && clone->FieldByName("CodigoFuncContr").AsInteger() == contrato &&
           clone->FieldByName("CodigoEmpresa").AsInteger() == empresa)
      clone->Next();
    if (Rep()->Cancelado()) break;
  }
}

void TkrolORReciboFerias::ImprimirReciboFuncionario() {
  auto& ds = Ds();
  ds.First();
  FNeof = !ds.Eof();
  FCodigoFuncContr = Col(ixCodigoFuncContr).AsInteger();
  // The loop follows FNeof because FinalizarRecibo may rewind the dataset for another copy and set
  // the flag again.
  while (FNeof) {
    ImprimirCabecalho();
    FCodigoEvento = Col(ixCodigoEvento).AsInteger();
    if (FCodigoEvento < 5000) {
      PrepararEvento();
      ImprimirEvento();
      ImprimirPlanoSaude();
      ImprimirPensaoJudicial();
    } else {
      CarregarTotais();
    }
    AtualizarRodape();
    ds.Next();
    FNeof = !ds.Eof();
    if (RepShowProgress(FRecAtual, FTotalRec)) return;
    RepParam("pAssFunc", FNomeFunc);
    if (!FNeof || Col(ixGrupo).AsString() != FGrupo) FinalizarRecibo();
  }
}

// Class types form the outer loop and the receipt's rows the inner one, so the rows are read once
// per class type. The totals therefore build up over the whole nest, and the footer is written
// once, after it.
void TkrolORReciboFerias::ImprimirReciboProfessor() {
  auto& ds = Ds();
  auto& tipos = *FFuncContratoProf;
  for (tipos.First(); !tipos.Eof(); tipos.Next()) {
    bool primeira = true;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      FCodigoFuncContr = Col(ixCodigoFuncContr).AsInteger();
      ImprimirCabecalho();
      // The class type heading waits for the first row because ImprimirCabecalho must come before
      // it.
      if (primeira) ImprimirLinhaTipoAula();
      primeira = false;
      FCodigoEvento = Col(ixCodigoEvento).AsInteger();
      if (FCodigoEvento < 5000) {
        PrepararEvento();
        ImprimirEventoProfessor();
        ImprimirPlanoSaude();
        ImprimirPensaoJudicial();
      } else {
        SomarTotaisProfessor();
      }
      if (RepShowProgress(FRecAtual, FTotalRec)) return;
    }
    // A class type without earnings or deductions gets no subtotal line.
    if (FTotalQuebra[0] > 0 || FTotalQuebra[1] > 0) ImprimirTotalQuebra("Total do Tipo Aula:");
  }
  AtualizarRodape();
  RepParam("pAssFunc", FNomeFunc);
  DefinirLinhaBanco();
  FinalizarRecibo();
}

void TkrolORReciboFerias::ImprimirLinhaTipoAula() {
  Ferias::DefinirNegrito(*this, "R0", true);
  Ferias::DefinirNegrito(*this, "R1", true);
  RepParam("RCodigoEvento", "");
  auto& tipos = *FFuncContratoProf;
  RepParam("RDescrEvento", EhFormaCalculoProfessor() ? PegarTextoTipoAula()
                                                      : tipos.FieldByName("CODIGOPROFTIPOAULA").AsString() + " " +
                                                            tipos.FieldByName("DESCRPROFTIPOAULA").AsString());
  RepParam("RValorEvento", "");
  RepParam("RReferEvento", "");
  ++FCount;
  RepPrintSection(10);
  Ferias::DefinirNegrito(*this, "R0", false);
  Ferias::DefinirNegrito(*this, "R1", false);
  ++FCount;
}
