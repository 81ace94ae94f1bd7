// The apportioned registers' event rows put together in memory, and the
// companies' names read once.
#include "EventosRateio.h"

#include <algorithm>
#include <tuple>

#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"

namespace Rateio {

namespace {
// The event catalogue: structure and procedure of each event code.
constexpr const char* kSqlCatalogo = "select CodigoEvento, CodigoEstrut, CodigoProced from Evento";
}  // namespace

void TEventosRateio::Montar(Db::TkClientDataSet& ev) {
  FCatalogo.clear();
  {
    const auto ds = Kutildb::ExecutarSQL(kSqlCatalogo);
    for (ds->First(); !ds->Eof(); ds->Next())
      FCatalogo[ds->Fields(0).AsInteger()] = {ds->Fields(1).AsString(), ds->Fields(2).AsInteger()};
  }
  const int eParte = ev.FieldByName("Parte").Index(), eEmpresa = ev.FieldByName("CodigoEmpresa").Index(),
            eContrato = ev.FieldByName("CodigoFuncContr").Index(),
            ePerCalculo = ev.FieldByName("CodigoPerCalculo").Index(),
            eOutEmp = ev.FieldByName("CodigoOutEmp").Index(), eCentro = ev.FieldByName("CodigoCentroCusto").Index(),
            eTipoAula = ev.FieldByName("CodigoProfTipoAula").Index(),
            eEvento = ev.FieldByName("CodigoEvento").Index(), eValor = ev.FieldByName("ValorEvento").Index();

  using TContrato = std::tuple<int, int, int>;  // company, contract, period
  struct TCalculado {
    TContrato Contrato;
    int Evento;
    double Valor;
  };
  std::vector<TCalculado> calculados;
  std::vector<TLinhaEvento> parcelas;
  // Any share, of a catalogued event or not, keeps the contract's whole
  // events out.
  std::vector<TContrato> comRateio;
  for (ev.First(); !ev.Eof(); ev.Next()) {
    TLinhaEvento l;
    l.Empresa = ev.Fields(eEmpresa).AsInteger();
    l.Contrato = ev.Fields(eContrato).AsInteger();
    l.Periodo = ev.Fields(ePerCalculo).AsInteger();
    l.Evento = ev.Fields(eEvento).AsInteger();
    const bool parcela = ev.Fields(eParte).AsInteger() != 0;
    if (parcela) comRateio.emplace_back(l.Empresa, l.Contrato, l.Periodo);
    const auto cat = FCatalogo.find(l.Evento);
    if (cat == FCatalogo.end()) continue;
    l.Catalogo = &cat->second;
    if (!parcela) {
      calculados.push_back({{l.Empresa, l.Contrato, l.Periodo}, l.Evento, ev.Fields(eValor).AsFloat()});
    } else {
      if (!ev.Fields(eOutEmp).IsNull()) l.OutEmp = ev.Fields(eOutEmp).AsInteger();
      if (!ev.Fields(eCentro).IsNull()) l.Centro = static_cast<int64_t>(ev.Fields(eCentro).AsFloat());
      if (!ev.Fields(eTipoAula).IsNull()) l.TipoAula = ev.Fields(eTipoAula).AsInteger();
      l.ValorRateio = ev.Fields(eValor).AsFloat();
      parcelas.push_back(l);
    }
  }
  auto chave = [](const TCalculado& c) { return std::tie(c.Contrato, c.Evento); };
  std::stable_sort(calculados.begin(), calculados.end(),
                   [&](const TCalculado& a, const TCalculado& b) { return chave(a) < chave(b); });
  std::sort(comRateio.begin(), comRateio.end());

  FLinhas.clear();
  for (const auto& c : calculados)
    if (!std::binary_search(comRateio.begin(), comRateio.end(), c.Contrato)) {
      TLinhaEvento l;
      std::tie(l.Empresa, l.Contrato, l.Periodo) = c.Contrato;
      l.Evento = c.Evento;
      l.Catalogo = &FCatalogo.find(c.Evento)->second;
      l.Valor = l.ValorRateio = c.Valor;
      FLinhas.push_back(l);
    }
  for (auto& l : parcelas) {
    const TCalculado procurado{{l.Empresa, l.Contrato, l.Periodo}, l.Evento, 0};
    const auto [de, ate] = std::equal_range(calculados.begin(), calculados.end(), procurado,
                                            [&](const TCalculado& a, const TCalculado& b) { return chave(a) < chave(b); });
    if (de == ate) continue;
    // One row per share: an event calculated again (a complementary
    // calculation's row beside the original) adds its value to the whole,
    // it does not repeat the share.
    l.Valor = 0;
    for (auto it = de; it != ate; ++it) l.Valor += it->Valor;
    FLinhas.push_back(l);
  }
  // The period's rows are held once more here: what the sort no longer
  // needs goes first.
  std::vector<TCalculado>().swap(calculados);
  std::vector<TLinhaEvento>().swap(parcelas);
  std::stable_sort(FLinhas.begin(), FLinhas.end(), [](const TLinhaEvento& a, const TLinhaEvento& b) {
    return std::tie(a.Empresa, a.Contrato, a.Periodo, a.OutEmp, a.Centro, a.TipoAula, a.Evento) <
           std::tie(b.Empresa, b.Contrato, b.Periodo, b.OutEmp, b.Centro, b.TipoAula, b.Evento);
  });
}

std::pair<TEventosRateio::TIterador, TEventosRateio::TIterador> TEventosRateio::DoContrato(int empresa, int contrato,
                                                                                           int periodo) const {
  const auto k = std::make_tuple(empresa, contrato, periodo);
  const auto de = std::lower_bound(FLinhas.begin(), FLinhas.end(), k, [](const TLinhaEvento& l, const auto& c) {
    return std::tie(l.Empresa, l.Contrato, l.Periodo) < c;
  });
  const auto ate = std::upper_bound(de, FLinhas.end(), k, [](const auto& c, const TLinhaEvento& l) {
    return c < std::tie(l.Empresa, l.Contrato, l.Periodo);
  });
  return {de, ate};
}

}  // namespace Rateio
