#pragma once
// The employer's social-security share on a self-employed payment: whether
// the company owes it for a GPS table and competence, and at which rate.
//
// - Sizes 2, 3 and 6 (PegarPorteEmp at the competence month's last day) owe
//   no share; the GPS table is not read for them.
// - Otherwise the GPS row in force is the one with the latest DATAINICIAL
//   strictly before the competence; a philanthropic exemption above 0 there
//   means no share, else the share is PERCDIRAUTON percent. No row in force
//   raises "Tabela GPS não configurada para esta filial.".
// - The decision is kept for the last (company, table, competence): the
//   walk's consecutive payments of one company and month reuse it without a
//   statement. The GPS cursor is prepared once and re-run with new values;
//   it lives with the object (one run).
#include "db/Kutildb.h"
#include "rtl/DateUtils.h"

namespace TerceiroPgto {

class TParteEmpresaGPS {
 public:
  bool NaoCalculaParteEmpresa(int empresa, int tabela, rtl::TDateTime compet);
  // The rate (percent) of the last decision that found a share due.
  double PercParteEmpresa() const { return FPercParteEmpresa; }
  // GPS-table statements run so far (first run or re-run).
  int ConsultasGPS() const { return FConsultasGPS; }

 private:
  double PegarPercentualGPS(int empresa, int tabela, rtl::TDateTime data, bool parteEmpresa);
  Kutildb::TDataSetPtr FCurGps;
  int FUltCodigoEmpresa = 0, FUltCodigoTabGPS = 0;
  rtl::TDateTime FUltCompet = 0;
  bool FNaoCalculaParteEmpresa = false;
  double FPercParteEmpresa = 0;
  int FConsultasGPS = 0;
};

}  // namespace TerceiroPgto
