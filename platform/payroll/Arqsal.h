#pragma once
// TArqSal: the credits of a bank file as the generator builds them in memory
// (TrolOGerarSalario::GerarDados). A header (the paying account and a header
// text) and one record per credit, in the generator's order. Nothing is
// written to a file here: the caller prints or exports the records.
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/DateTime.h"

namespace Rologerarsalario {

// The paying (debit) account and the header text.
struct TArqSalHeader {
  std::string Texto;  // company name + " - " + the operation
  int CodigoBanco = 0;
  std::string NomeBanco;
  int NumeroAgencia = 0;
  std::string DigitoAgencia;
  std::string DigitoAgenciaAlt;
  std::string NumeroConta;
  std::string DigitoConta;
};

// One credit.
struct TArqSalRegE {
  std::string Identificacao;  // "F" payroll, "D" agreement, "R" termination, "A" self-employed, "P" alimony
  int NumeroAgencia = 0;
  std::string DigitoAgencia;
  std::string DigitoAgenciaAlt;
  std::string NumeroConta;
  std::string DigitoConta;
  std::string Nome;
  rtl::TDateTime DataCredito;
  double Valor = 0;
  int CodigoBanco = 0;
  int64_t CPF = 0;
  int Codigo = 0;  // the employee's contract, or the payee's code
};

class TArqSal {
 public:
  TArqSalHeader Header;

  int TotalRegE() const { return static_cast<int>(FRegs.size()); }
  // Record i, from 0; an index outside 0..TotalRegE()-1 raises rtl::Exception.
  const TArqSalRegE& GetRegE(int i) const;
  void AddRegE(TArqSalRegE reg) { FRegs.push_back(std::move(reg)); }
  // The credits of zero or less the selection found: no bank takes them (a
  // negative net is carried to a later payroll), so they are kept apart for
  // the caller to name, in the generator's order.
  const std::vector<TArqSalRegE>& SemCredito() const { return FSemCredito; }
  void AddSemCredito(TArqSalRegE reg) { FSemCredito.push_back(std::move(reg)); }

 private:
  std::vector<TArqSalRegE> FRegs;
  std::vector<TArqSalRegE> FSemCredito;
};

}  // namespace Rologerarsalario
