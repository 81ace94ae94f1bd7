/*
 * Prints one notice letter per row of the main data set. The run reads the parameters and opens
 * the cursors of the shared notice object, then walks the rows, and a callback fills the texts of
 * each letter from the current row. That filling sits between setting and cancelling the employee
 * range.
 */
#include "krolORAvisoPrevioCAviPrev.h"

#include <cstdint>
#include <cstdlib>

#include "CartaAviso.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/SysUtils.h"

using namespace CartaAviso;

namespace {
const TVarianteAvisoCadastrado kVariante{"Memorando3", "Memorando7", "pHoraPgto1", "THM;AL;EL;MP(HH:NN)", false,
                                         true};
}

TkrolORAvisoPrevioCAviPrev::TkrolORAvisoPrevioCAviPrev(Krwclass::TkrwReport* ARep)
    : TTermoRescisaoBase(ARep), FAviso(*this, kVariante) {}

void TkrolORAvisoPrevioCAviPrev::PrepararCarta() {
  auto& ds = *DataSetPrincipal();
  auto& params = GetParams();
  FAviso.DefinirFaixaFuncionario();
  PreparaNomeFuncionario(*this);
  const int codigo = ds.FieldByName("AvisoPrevio").AsInteger();
  Krolsfuncoes_u::VerificarFimAviso(ds, "DataResc");
  const auto& resc = ds.FieldByName("DataResc");
  // Read after VerificarFimAviso, which works on this same field; taken earlier, the texts would
  // carry the value from before that call.
  const std::string textoResc = resc.AsString();
  PreencherOpcoesAviso(*this, "Memorando5", codigo == 1 || codigo == 4, resc.AsDateTime(), textoResc, true);

  const auto& aviso = ds.FieldByName("DataAvPrevio");
  const auto& inden = ds.FieldByName("DiasAvInden");
  const auto& trab = ds.FieldByName("DiasAvisoTrab");
  const int inicio = ds.FieldByName("InicioContagem").AsInteger();
  auto& texto = params.Param("pTexto");
  auto& texto2 = params.Param("pTexto2");
  RepObjProperty("Memorando2", "Enabled", true);
  if (codigo == 2) {
    texto.SetAsString(rtl::Format(kIndenizado1, {aviso.AsString()}));
    texto2.SetAsString(rtl::Format(kIndenizado2, {inden.AsString(), ds.FieldByName("DESCRAVISOPREVIO").AsString()}));
  } else if (codigo == 4) {
    // The total is worked plus indemnified days, 30 and 27 giving 57. It is summed in 64 bits so
    // that two large counts cannot overflow an int.
    texto.SetAsString(rtl::Format(
        kParcial1, {std::to_string(static_cast<std::int64_t>(trab.AsInteger()) + inden.AsInteger()), trab.AsString(),
                    inden.AsString()}));
    // InicioContagem is the ordinal of the first day counted: with notice on 01/06/2024, 1 gives
    // 01/06 and 2 gives 02/06.
    texto2.SetAsString(rtl::Format(kContagem2, {rtl::DateToStr(aviso.AsDateTime() + inicio - 1), textoResc}));
  } else {
    // Here any value but 2 starts on the notice date itself. Both end days count, hence the 1
    // added below: 01/06 to 30/06 lie 29 days apart and give 30.
    const rtl::TDateTime primeiro = aviso.AsDateTime() + (inicio == 2 ? 1 : 0);
    // Whole days between the two dates whatever their order.
    const auto dias = std::llabs(Kutil::TimeStampDiff(4, primeiro, resc.AsDateTime())) + 1;
    texto.SetAsString(rtl::Format(kTrabalhado1, {std::to_string(dias)}));
    texto2.SetAsString(rtl::Format(kContagem2, {rtl::DateToStr(primeiro), textoResc}));
  }
  FAviso.Preencher();
  FAviso.CancelarFaixaFuncionario();
}

void TkrolORAvisoPrevioCAviPrev::ImprimirInterno() {
  FAviso.LerParametros();
  FAviso.AbrirCursores();
  auto& ds = *DataSetPrincipal();
  ds.First();
  const int total = ds.RecordCount();
  int feitos = 0;
  while (!ds.Eof()) {
    ImprimirCarta(*this, 8, [this] { PrepararCarta(); });
    ds.Next();
    // A true result ends the run and leaves the remaining rows unprinted.
    if (RepShowProgress(++feitos, total)) break;
  }
}
