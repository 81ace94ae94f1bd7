#pragma once
// Kcontratoemvigor: a contract's workplace, union and convention in force,
// found in memory for a run over many contracts.
#include <optional>
#include <string>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/Variant.h"

namespace Kcontratoemvigor {

// What a contract has in force at a date (the latest row on or before it,
// as a statement joining the row whose date is the greatest by then finds
// it), for a run over many contracts of a company: its establishment (of
// FUNCLOCAL) and its union (of FUNCSINDICATO) with the union's convention
// (of SINDCONVENCAO). The company's rows of each are read once, when its
// first contract is asked for them; the conventions once a run.
class TContratoEmVigor {
 public:
  // The union's code and its convention's twelfths settings: a contract
  // without a union, or a union without a convention by then, gives 0, 0 and
  // 15 (CONTRPERAQUIS 0 and DIASAVOFERIAS 15 also stand for their nulls).
  struct TSindicato {
    int Codigo = 0, ContrPerAquis = 0, DiasAvoFerias = 15;
  };
  // The establishment as its column's text; "" without a workplace by then.
  std::string Estab(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data);
  TSindicato Sindicato(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data);

 private:
  struct TLinha {
    int Chave = 0, Dia = 0, Valor = 0, Valor2 = 0;
    bool Nulo = false, Nulo2 = false;
  };
  using TLinhas = std::vector<TLinha>;
  static const TLinha* EmVigor(const TLinhas& linhas, int chave, rtl::TDateTime data);
  static void Ler(TLinhas& linhas, const char* sql, const rtl::Variant& valores);

  bool FConvencoesLidas = false;
  // The company whose workplaces (unions) are held, each read when first
  // asked for.
  std::optional<int> FEmpresaLocais, FEmpresaSindicatos;
  TLinhas FLocais, FSindicatos, FConvencoes;  // by contract (union), then date
};

}  // namespace Kcontratoemvigor
