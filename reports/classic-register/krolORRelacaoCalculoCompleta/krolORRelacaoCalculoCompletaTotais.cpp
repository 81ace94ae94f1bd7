// The totals blocks of an employee and of a closing level, and the
// self-employed, other-company payments and issued-notes blocks of a GPS
// line. The run calls each at its place; the blocks print nothing yet (the
// level records they will print are already accumulated).
#include "krolORRelacaoCalculoCompletaExecucao.h"

namespace RelacaoCalculoCompleta {

void TExecucaoCompleta::ImprimirTotaisFuncionario() {
  E.TotalProventos = E.TotalDescontos = E.TotalImpresso = 0;
}

void TExecucaoCompleta::ImprimirTotaisNivel(int /*nivel*/) {}

void TExecucaoCompleta::LimparTotaisEmpresa() {
  if (E.CatalogoEventos) E.CatalogoEventos->Limpar();
  if (E.ValoresContratos) E.ValoresContratos->Limpar();
  if (E.ValoresDiretores) E.ValoresDiretores->Limpar();
}

// Terceiros (position 11) enters a level only while its column is still 0.
bool TExecucaoCompleta::TerceirosJaInformado(int nivel, int k) {
  return k == 11 && E.ValoresGPSNivel[static_cast<size_t>(nivel)][11] > 0;
}

void TExecucaoCompleta::ImprimirAutonomos() {}
void TExecucaoCompleta::ImprimirPagamentosOutrasEmpresas() {}
void TExecucaoCompleta::ImprimirNotas() {}

}  // namespace RelacaoCalculoCompleta
