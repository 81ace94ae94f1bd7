#pragma once
// Where the two analytic statements differ from the termination statement:
// the same listings, averages, totals and form items with fewer printed
// lines (no employee header, classification header, subtotal, event line,
// totals section, teacher, health-plan or alimony lines), the 98.06/98.07
// events listed, no calculation-memory, agreement-difference or
// receipts-paid-later cursors, batch selection on the panel, and the
// averages result looked up by event code.
//
// The totals of a termination: the listings run the totals entry at the end
// of every termination in all teacher modes (it sets the totals variables,
// runs the net-pay check and the FGTS block), and section 11 itself is not
// printed.
#include "DemonstRescisao.h"

namespace Rescisao {

// simulacao: the simulation-process summary (simulated data for the
// averages, hour texts for both total columns, no rounding flag read, the
// expired-vacation events joined without the receipt sequence).
inline TVarianteRescisao VarianteAnalitica(bool simulacao) {
  TVarianteRescisao v;
  v.ImprimeCabecalhoClassificacao = false;
  v.SalarioSoAposCabecalhoFuncionario = false;
  v.ImprimeCabecalhoFuncionario = false;
  v.ImprimeSubtotal = false;
  v.ImprimeLinhaEventoClassificacao = false;
  v.ImprimeTotais = false;
  v.OmiteEstruturas98 = false;
  v.TemMemoriaCalculo = false;
  v.TemRecibosFeriasAteMomento = false;
  v.TemDiferencasDissidio = false;
  v.IndexaCalculoProfEmTodosModos = false;
  v.TotaisEmTodosModosProfessor = true;
  v.MediasPorCodigoEvento = true;
  v.SelecaoPorLote = true;
  v.ConfiguraPainel = false;
  v.ImprimeLinhasProfessor = false;
  v.ImprimeLinhasPlanoSaudePensao = false;
  v.ImprimeLinhaEventoRubrica = false;
  v.ImprimeAvisoRecibosFerias = false;
  v.TextoItem55 = "Adional Noturno ";
  v.TextosEspeciaisItens95e115 = false;
  v.LeArredondaCentHora = !simulacao;
  v.FeriasVencPorSequenciaRecibo = !simulacao;
  v.MediasSempreSimuladas = simulacao;
  using F = TVarianteRescisao::TTotalHoras;
  v.TotalOriginalHoras = simulacao ? F::HoraTexto : F::ReferenciaEvento;
  v.TotalCorrigidoHoras = simulacao ? F::HoraTexto : F::ValorFormatado;
  return v;
}

}  // namespace Rescisao
