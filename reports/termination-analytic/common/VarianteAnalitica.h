#pragma once
// Where the two analytic statements differ from the termination statement:
// the same listings, averages, totals and form items with fewer printed
// lines, the 98.06/98.07 events listed, no calculation-memory,
// agreement-difference or receipts-paid-later cursors, batch selection on
// the panel, and the averages result looked up by event code.
//
// Decision on what prints: each termination opens with one identifying line
// of these statements' own (section 36: company, employee, termination
// date), lists its event lines (section 10) and closes with its totals
// (section 11) in every ordering and teacher mode; a teacher's events print
// whole and once in every teacher mode, as in mode 0, so the lines add up to
// the totals and no class-type title (29, 30) stands empty. The employee header
// (section 8), the classification headers (9), the subtotals (18), the INSS
// calculation memory, the teacher's base-salary and class-type lines, the
// health-plan and alimony detail and the agreement differences stay
// unprinted; the values behind them are still computed.
#include "DemonstRescisao.h"

namespace Rescisao {

// simulacao: the simulation-process summary (simulated data for the
// averages, hour texts for both total columns, no rounding flag read, the
// expired-vacation events joined without the receipt sequence).
inline TVarianteRescisao VarianteAnalitica(bool simulacao) {
  TVarianteRescisao v;
  v.ImprimeCabecalhoClassificacao = false;
  v.SalarioSoAposCabecalhoFuncionario = false;
  v.SecaoCabecalhoFuncionario = 36;
  v.ImprimeSubtotal = false;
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
  v.DetalhaProfessorPorTipoAula = false;
  v.ImprimeLinhasPlanoSaudePensao = false;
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
