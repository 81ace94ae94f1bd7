#pragma once
// What the sample's rules tests share: amounts in whole cents, rates in
// ten-thousandths of a percent, and the INSS and IRRF band tables read from
// the database by their first day, with the employee INSS and IRRF of a base.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/Kutildb.h"

namespace tabelasfolha {

using Cents = std::int64_t;

inline Cents Centavos(double v) { return static_cast<Cents>(std::llround(v * 100.0)); }

// A rate in ten-thousandths of a percent (9,0000% -> 90000).
inline std::int64_t Taxa(double v) { return static_cast<std::int64_t>(std::llround(v * 10000.0)); }

// value x rate%, rounded half up to the cent.
inline Cents Aplicar(Cents base, std::int64_t taxa) {
  const std::int64_t n = base * taxa;  // cents x 1e-4 %
  return n >= 0 ? (n + 500000) / 1000000 : -((-n + 500000) / 1000000);
}

struct Faixa {
  Cents De = 0, Ate = 0;
  std::int64_t Taxa = 0;
  Cents Deduzir = 0;
};
// Band tables by their first day ("yyyy-mm-dd" sorts as the date).
using Tabelas = std::map<std::string, std::vector<Faixa>>;

// The entry in force at a date ("yyyy-mm-dd"): the last that starts by then.
template <typename T>
const T& EmVigor(const std::map<std::string, T>& t, const std::string& data) {
  auto it = t.upper_bound(data);
  if (it == t.begin()) throw std::runtime_error("nenhuma tabela em vigor em " + data);
  return std::prev(it)->second;
}

// Employee INSS: the base capped at the ceiling, times the rate of the band
// holding it, less the band's deduction.
inline Cents Inss(const std::vector<Faixa>& faixas, Cents base) {
  if (base <= 0) return 0;
  const Cents b = std::min(base, faixas.back().Ate);
  for (const auto& f : faixas)
    if (b <= f.Ate) return Aplicar(b, f.Taxa) - f.Deduzir;
  return 0;
}

// IRRF: the band holding the base, its rate less its deduction, never below 0.
inline Cents Irrf(const std::vector<Faixa>& faixas, Cents base) {
  for (const auto& f : faixas)
    if (base >= f.De && base <= f.Ate) return std::max<Cents>(Aplicar(base, f.Taxa) - f.Deduzir, 0);
  return 0;
}

// The employee tables of the connected database: INSS table 1, the IRRF
// table with its deduction per dependant and its simplified discount.
struct TabelasDoBanco {
  Tabelas Inss, Irrf;
  std::map<std::string, Cents> DeducaoDependente, DescontoSimplificado;

  void Ler() {
    auto inss = Kutildb::ExecutarSQL(
        "SELECT CAST(DATAINICIAL AS VARCHAR(10)) D, LIMITEDE, LIMITEATE, ALIQUOTA, DEDUZIR FROM FAIXAINSS "
        "WHERE CODIGOTABINSS = 1 AND TIPOFAIXA = 1 ORDER BY DATAINICIAL, LIMITEATE");
    for (inss->First(); !inss->Eof(); inss->Next())
      Inss[inss->FieldByName("D").AsString()].push_back(
          {Centavos(inss->FieldByName("LIMITEDE").AsFloat()), Centavos(inss->FieldByName("LIMITEATE").AsFloat()),
           Taxa(inss->FieldByName("ALIQUOTA").AsFloat()), Centavos(inss->FieldByName("DEDUZIR").AsFloat())});
    auto irrf = Kutildb::ExecutarSQL(
        "SELECT CAST(DATAINICIAL AS VARCHAR(10)) D, LIMITEDE, LIMITEATE, ALIQUOTA, DEDUZIR, DEDUCAODEPEND, "
        "COALESCE(DESCONTOSIMPLIFICADO, 0) DESCONTOSIMPLIFICADO FROM FAIXAIRRF WHERE TIPOTABELA = 1 "
        "ORDER BY DATAINICIAL, LIMITEATE");
    for (irrf->First(); !irrf->Eof(); irrf->Next()) {
      const std::string d = irrf->FieldByName("D").AsString();
      Irrf[d].push_back({Centavos(irrf->FieldByName("LIMITEDE").AsFloat()),
                         Centavos(irrf->FieldByName("LIMITEATE").AsFloat()),
                         Taxa(irrf->FieldByName("ALIQUOTA").AsFloat()),
                         Centavos(irrf->FieldByName("DEDUZIR").AsFloat())});
      DeducaoDependente[d] = Centavos(irrf->FieldByName("DEDUCAODEPEND").AsFloat());
      DescontoSimplificado[d] = Centavos(irrf->FieldByName("DESCONTOSIMPLIFICADO").AsFloat());
    }
  }
};

// A person's income-tax dependants at a date ("yyyy-mm-dd"): those of the
// contract, or of the person when not tied to a contract, under their age
// limit and not closed before it.
inline int DependentesIrrf(int empresa, int contrato, int codigoFunc, const std::string& data) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT COUNT(*) N FROM DEPENDENTE D WHERE D.IDADELIMIR IS NOT NULL AND ((D.CODIGOEMPRESA = " +
      std::to_string(empresa) + " AND D.CODIGOFUNCCONTR = " + std::to_string(contrato) +
      ") OR (D.CODIGOFUNCCONTR IS NULL AND D.CODIGOFUNC = " + std::to_string(codigoFunc) +
      ")) AND (D.DATANASC IS NULL OR DATEADD(D.IDADELIMIR YEAR TO D.DATANASC) > DATE '" + data +
      "') AND (D.DATABAIXA IS NULL OR D.DATABAIXA >= DATE '" + data + "')");
  return ds->FieldByName("N").AsInteger();
}

}  // namespace tabelasfolha
