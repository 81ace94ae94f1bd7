#pragma once
// Entries and exits by branch and organisational unit for a date range. A
// movement is a location-history row (FUNCLOCAL): an entry into its branch
// and unit, and an exit from the location the employee held before. Branches
// come from the host's main query, units from its second query; the lists,
// branch and company counts are printed per branch (optionally per unit).
//
// Decisions on what callers leave open:
// - The branch header takes its texts from the branch's first entry row and,
//   for a branch without entries in the period, from the main query (which
//   selects the branch's name and short name too).
// - A unit is listed when it has entries or exits in the period; its texts
//   come from its first entry row, else from the second query's unit code and
//   description. So no exit is left out of the lists and totals.
// - An entry's origin is the employee's previous history row; at the first
//   row of an employee's history it is that row itself (never the previous
//   employee's last row).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/Kutildb.h"
#include "report/Krwbasedll.h"
#include "rtl/DateTime.h"

namespace Kdmpower_u {
class TkProgresso;
}

class TkrolORFuncLocalFilialOrgan : public Krwbasedll::TkrwBaseDll {
 public:
  enum TkTipoQuebra { tqEmpresa = 0, tqFilial = 1, tqOrganog = 2 };
  enum TkTipoMovime { tmEntrada = 0, tmSaida = 1, tmAmbas = 2 };
  using TkImprimeCabecalho = std::function<void()>;

  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The reason text of a CAGED admission kind, for an entry or an exit list.
  static std::string TextoMotivo(int tipoAdmCaged, bool entrada);

 private:
  struct TLinha {
    std::string Func;
    rtl::TDateTime DataTransf = 0;
    std::string Motivo;
    std::string Origem;
  };
  struct TSaida {
    int CodigoEmpresa = 0, CodigoEstab = 0, CodigoFuncContr = 0;
    std::string ClassifOrgan, NomeFunc;
    rtl::TDateTime DataTransf = 0;
    int TipoAdmCaged = 0;
    std::string Origem;
  };

  void Executar();
  void LacoPrincipal();
  Kutildb::TDataSetPtr HistoricoLocais(Db::TkClientDataSet& entradas, const std::string& empresas);
  void MontarSaidas();
  void LacoOrganograma(int empresa, int estab);
  void ImprimirMovimentos(const std::string& textoFilial);
  void ImprimirLista(const std::string& titulo);
  void RestringirSaidas(int empresa, int estab, const std::string* classif);
  std::string OrigemEntrada();
  void DoAfterSection(Krwclass::TkrwReport* Sender, int Section);

  TkImprimeCabecalho OnImprimirQuebra;
  Db::TkClientDataSet* curOrganog = nullptr;
  std::vector<TLinha> curDados;
  TkTipoQuebra FQuebraPag = tqEmpresa;
  TkTipoMovime FTipoMovim = tmAmbas;
  unsigned char FTipoListar = 1;
  bool EhPrimeiraPagina = true, QuebrouOrganog = false, QuebrouPag = false;
  rtl::TDateTime FDataInicial = 0, FDataFinal = 0;
  std::string FEstabs, FEmpresas;
  Kutildb::TDataSetPtr curDadosEntrada;
  std::vector<TSaida> curDadosSaida;
  std::vector<const TSaida*> FSaidasRestritas;
  Kutildb::TDataSetPtr curDadosGeral;
  int FTotalEmpresaEntrada = 0, FTotalFilialEntrada = 0, FTotalEmpresaSaida = 0, FTotalFilialSaida = 0;
  int ixGeralDataTransf = 0, ixGeralClassifOrgan = 0, ixGeralDescrOrgan = 0, ixGeralCodigoEstab = 0,
      ixGeralNomeEstab = 0, ixGeralApelidoEstab = 0, ixGeralTipoAdmCaged = 0;
  int ixLocalCodigoEmpresa = 0, ixLocalCodigoEstab = 0, ixLocalClassifOrgan = 0, ixLocalDescrOrgan = 0,
      ixLocalNomeEstab = 0, ixLocalApelidoEstab = 0, ixLocalCodigoFunc = 0, ixLocalNomeFunc = 0,
      ixLocalDataTransf = 0, ixLocalTipoAdmCaged = 0;
  int ixCodigoEmpresa = 0, ixNomeEmpresa = 0, ixCodigoEstab = 0;
  Kdmpower_u::TkProgresso* FProgresso = nullptr;
};
