#include "payroll/Kcontratoemvigor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "rtl/DateUtils.h"
#include "rtl/Variant.h"

namespace Kcontratoemvigor {

namespace {
int DiaSerial(rtl::TDateTime d) { return static_cast<int>(std::floor(d.Val)); }
}  // namespace

const TContratoEmVigor::TLinha* TContratoEmVigor::EmVigor(const TLinhas& linhas, int chave, rtl::TDateTime data) {
  const std::pair<int, int> k{chave, DiaSerial(rtl::DateOf(data))};
  const auto it = std::upper_bound(linhas.begin(), linhas.end(), k, [](const auto& a, const TLinha& l) {
    return a.first < l.Chave || (a.first == l.Chave && a.second < l.Dia);
  });
  if (it == linhas.begin() || std::prev(it)->Chave != chave) return nullptr;
  return &*std::prev(it);
}

void TContratoEmVigor::Ler(TLinhas& linhas, const char* sql, const rtl::Variant& valores) {
  // Rows by key then date (each key and date names one row), put in that
  // order here rather than by the engine's sort.
  linhas.clear();
  auto ds = Kutildb::ExecutarSQL(sql, valores);
  const bool dois = ds->FieldCount() > 3;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    TLinha l;
    l.Chave = ds->Fields(0).AsInteger();
    l.Dia = DiaSerial(ds->Fields(1).AsDateTime());
    l.Nulo = ds->Fields(2).IsNull();
    l.Valor = l.Nulo ? 0 : ds->Fields(2).AsInteger();
    if (dois) {
      l.Nulo2 = ds->Fields(3).IsNull();
      l.Valor2 = l.Nulo2 ? 0 : ds->Fields(3).AsInteger();
    }
    linhas.push_back(l);
  }
  std::sort(linhas.begin(), linhas.end(),
            [](const TLinha& x, const TLinha& y) { return x.Chave < y.Chave || (x.Chave == y.Chave && x.Dia < y.Dia); });
}

std::string TContratoEmVigor::Estab(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data) {
  if (FEmpresaLocais != codigoEmpresa) {
    Ler(FLocais,
        "SELECT CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB FROM FUNCLOCAL WHERE CODIGOEMPRESA = :pCodigoEmpresa",
        rtl::VarArrayOf({codigoEmpresa}));
    FEmpresaLocais = codigoEmpresa;
  }
  const TLinha* l = EmVigor(FLocais, codigoFuncContr, data);
  return l && !l->Nulo ? std::to_string(l->Valor) : std::string();
}

TContratoEmVigor::TSindicato TContratoEmVigor::Sindicato(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data) {
  if (FEmpresaSindicatos != codigoEmpresa) {
    Ler(FSindicatos,
        "SELECT CODIGOFUNCCONTR, DATAINICIAL, CODIGOSIND FROM FUNCSINDICATO WHERE CODIGOEMPRESA = :pCodigoEmpresa",
        rtl::VarArrayOf({codigoEmpresa}));
    FEmpresaSindicatos = codigoEmpresa;
  }
  if (!FConvencoesLidas) {
    Ler(FConvencoes, "SELECT CODIGOSIND, DATAINICIAL, CONTRPERAQUIS, DIASAVOFERIAS FROM SINDCONVENCAO", rtl::Variant());
    FConvencoesLidas = true;
  }
  TSindicato s;
  const TLinha* l = EmVigor(FSindicatos, codigoFuncContr, data);
  if (!l || l->Nulo) return s;
  s.Codigo = l->Valor;
  if (const TLinha* c = EmVigor(FConvencoes, s.Codigo, data)) {
    s.ContrPerAquis = c->Nulo ? 0 : c->Valor;
    s.DiasAvoFerias = c->Nulo2 ? 15 : c->Valor2;
  }
  return s;
}

}  // namespace Kcontratoemvigor
