#pragma once
// The contracts' bank texts of RetornarDadosBancariosContrato (Krolsfuncoes_u.h)
// for a listing that walks one company's contracts after another: each
// company's contracts are read once, when its first contract is asked for,
// and the texts kept until the next company.
#include <string>
#include <unordered_map>

namespace Krolsfuncoes_u {

class TDadosBancariosEmpresa {
 public:
  // "" for a contract the company does not have or one without a bank.
  const std::string& Texto(int codigoEmpresa, int codigoFuncContr);

 private:
  bool FLida = false;
  int FEmpresa = 0;
  std::unordered_map<int, std::string> FTextos;
};

}  // namespace Krolsfuncoes_u
