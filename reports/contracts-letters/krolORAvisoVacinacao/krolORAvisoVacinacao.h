#pragma once
// The vaccination notice: for each child of the main query whose
// vaccination is due at the issue date, the notice dated in words.
#include <string>

#include "CartaPorLinha.h"

class TkrolORAvisoVacinacao : public CartaPorLinha::TkrolCartaPorLinha {
 public:
  using TkrolCartaPorLinha::TkrolCartaPorLinha;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

  // Whether a child's vaccination is due at the issue date (see the .cpp).
  static bool VacinacaoDevida(rtl::TDateTime emissao, rtl::TDateTime nascimento, const std::string& dataVacin,
                              int controle);

 protected:
  void Preencher(Db::TkClientDataSet& ds) override;
  bool DeveImprimir(Db::TkClientDataSet& ds) override;
  bool MostraProgresso() const override { return false; }

 private:
  rtl::TDateTime FEmissao = 0;
};
