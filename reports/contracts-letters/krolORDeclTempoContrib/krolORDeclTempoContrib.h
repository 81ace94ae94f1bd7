#pragma once
// The declaration of contribution time: per row the period worked (since the
// admission, or from the admission to the dismissal of a contract dismissed
// by the issue date), the date of the employee's latest leave of the kinds
// that interrupt contribution, up to the issue date, and the observation
// typed in the panel, printed line by line so that a long one pushes the
// signature down and goes on to the next page.
#include <string>
#include <vector>

#include "CartaPorLinha.h"
#include "db/Kutildb.h"

class TkrolORDeclTempoContrib : public CartaPorLinha::TkrolCartaPorLinha {
 public:
  using TkrolCartaPorLinha::TkrolCartaPorLinha;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;

 protected:
  void Preencher(Db::TkClientDataSet& ds) override;
  // A declaration the engine did not print is asked for again, three calls
  // at most.
  bool ImprimirSecao(int secao) override;
  std::vector<int> Secoes() const override { return {8, 9, 10}; }

 private:
  rtl::TDateTime FDataEmissao = 0;
  // The observation cut into the lines of its field.
  std::vector<std::string> FObservacao;
  // The latest-leave statement: opened at the first row, re-run for the
  // others, freed when the run ends however it ends.
  Kutildb::TDataSetPtr FAfastamento;
};
