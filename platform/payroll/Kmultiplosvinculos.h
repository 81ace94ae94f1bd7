#pragma once
// TkMultiplosVinculosRelacaoCalculo: the employments of each person (by CPF)
// in the competence of a calculation period: the person's contracts with
// calculated events in any company of the payroll, and the employments the
// person declared outside it (MULTIPLOVINCULO). Only persons with more than
// one employment are kept.
//
// Decisions:
// - The calculation order: the declared employments keep their own
//   ORDEMCALCULO (0 when not set); the payroll's contracts follow them, in
//   company and contract order.
// - A person is kept for the run when one of the person's contracts, with or
//   without calculated events, belongs to the run's companies: a superset of
//   the persons whose contracts the run prints.
// - Only the persons with more than one contract or with a declared
//   employment in the competence are looked at: one grouped read of the
//   office's contracts finds them, whatever the run's companies, and the
//   calculation in the competence is asked of their contracts alone.
// - The INSS discount indicator of a contract is the one declared with its
//   outside employments; without declarations the first contract in
//   calculation order discounts on its remuneration (1) and the others on the
//   difference up to the ceiling (2).
#include <memory>
#include <string>
#include <string_view>

#include "db/DataSet.h"

namespace Kmultiplosvinculos {

class TkMultiplosVinculosRelacaoCalculo {
 public:
  TkMultiplosVinculosRelacaoCalculo();
  ~TkMultiplosVinculosRelacaoCalculo();

  // empresas: the run's company selection (codes and intervals, as the panel
  // takes them): only the persons with a contract in one of those companies
  // are loaded, with their employments in every company. Empty: every person.
  void CarregaMultiplosVinculos(int codigoEmpresa, int codigoPerCalculo, std::string_view empresas = {});
  // INSCRFEDERAL, CODIGOEMPRESA, CODIGOFUNCCONTR (0 for a declared one),
  // ORDEMCALCULO, CATEGESOCIAL, VALORSAL (null when not declared),
  // INSCEMPRESA, NOME (the employer), INDDESCINSS; ordered by person and
  // calculation order.
  Db::TkClientDataSet& DataSet() { return *FDados; }

  // The contract the next questions are about.
  int CodigoFuncContrAtual = 0;
  int CodigoEmpresaAtual = 0;

  // Ranges the dataset on the current contract's person; true when the
  // person has employments here.
  bool SetRangeMultVinculo();
  // Moves to the current contract's row inside the range.
  bool LocateMultiploVinculoFuncionarioAtual();
  std::string PegarIndicadorDescINSS();
  void CancelRange();

 private:
  std::unique_ptr<Db::TkClientDataSet> FDados;
};

}  // namespace Kmultiplosvinculos
