#pragma once
// Notice-period days of a union's notice table (SINDAVISO): for a union, a
// notice kind and whole years of service, the days of the row with the
// greatest threshold not above the years; 30 when the union has rows of the
// kind but none applies yet; for kinds other than 2 the default union 9999's
// table when the union has none; and at last 30 days plus 3 per year.
//
// Years, days and union codes are full-width integers: no year count or
// union code wraps around into another, and the default rule has no cap.
#include "db/FieldMapper.h"
#include "db/Kutildb.h"

namespace krolSControleAvisoPrevio {

// A SINDAVISO row of the loaded table.
struct TSindAvisoMapper : Db::TkMapeamento {
  Db::TField* AnosTrab = nullptr;
  Db::TField* Dias = nullptr;
  void Mapear(Db::TkMapeador& m) override { m("ANOSTRAB", AnosTrab)("DIAS", Dias); }
};

class TkControleAvisoPrevio {
 public:
  static constexpr int SindicatoPadrao = 9999;

  TkControleAvisoPrevio() = default;
  ~TkControleAvisoPrevio() { Kutildb::DestruirSQL(curSindAviso); }
  TkControleAvisoPrevio(const TkControleAvisoPrevio&) = delete;
  TkControleAvisoPrevio& operator=(const TkControleAvisoPrevio&) = delete;

  // Days of notice kind 1 (worked) and kind 2 (indemnified).
  int PegarDiasAvisoPrevioIndenizado(int ACodigoSindicato, int AAnosTrabalhados);
  int PegarDiasAvisoPrevioReavido(int ACodigoSindicato, int AAnosTrabalhados);

  // Loads (first time) or re-runs the table of a union.
  void CarregarSindAviso(int codigo);
  // The days of a kind in the loaded table: 0 without rows of the kind, 30
  // when none applies to the years yet. The cursor's range is cancelled
  // whatever happens.
  int BuscarDias(int tipo);
  // The days of a kind for the request's union and years (the rules above).
  int PegarDiasAviso(int tipo);

 private:
  Kutildb::TDataSetPtr curSindAviso;
  int FAnosTrabalhados = 0;
  int FCodigoSindicato = 0;
};

}  // namespace krolSControleAvisoPrevio
