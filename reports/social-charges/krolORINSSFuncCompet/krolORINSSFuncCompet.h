#pragma once
// "INSS por Funcionário e Competência": one line per employee and competence
// with fourteen INSS amounts, grouped by company, establishment and org chart
// with the fourteen sums per group. Consecutive rows of one employee and
// competence make one line.
//
// The fourteen amounts are sums of CALCULOEVENTO per employee, calculation
// and competence by event structure (the main query); the salary parts are
// the provents (kind 1) of the pay subject to INSS:
//   SalINSSfixo 01.01.* but the indemnified notice 01.01.11, the indemnified
//   vacation 01.01.12 with its third 01.01.13 and the transport voucher
//   01.01.17, and the vacation enjoyed 03.01.01; SalINSSContrib 01.03.01 (a
//   prize, 01.03.03 and 01.03.05, is no pay for INSS); SalINSSAdic 01.04.*;
//   SalINSSComis 01.03.02, 01.03.10; SalINSSHoraExtra 01.02.*;
//   SalINSS1TercFerias the enjoyed vacation's third 03.01.02, 03.01.50.*;
//   Remuneracao event 5021 less the family allowance; BaseINSSFunc the base
//   of 07.01.01 and the vacation's 07.01.03, ValorINSS their value;
//   BaseINSS13Func and ValorINSS13 the base and value of the 13th salary's
//   INSS (07.01.02, 98.02.04); SalFamilia 01.09.*; Deducao 01.07.*; AcresSat 08.03.*.
// The range's events are read as stored (query 0) and summed in memory per
// company, contract, competence and calculation, exactly in the events'
// scale and then converted to double precision as the database converts an
// exact sum; each sum takes its contract and company (query 1), the
// workplace in force at the competence's last day (query 2, every transfer
// of the companies read once and the latest on or before that day taken)
// and that workplace's establishment and org-chart unit (queries 3 and 4),
// found by their keys. Sums of an unregistered company or contract, and
// events the catalogue does not hold, are left out; a sum without a
// workplace in force has no establishment and, when establishments are
// selected ("pCodigoEstab", refused by the host when malformed), is left out.
//
// Decisions:
// - The walk follows the sorted rows (company; establishment and org chart
//   as deep as "pQuebra" groups; the name when "poStep_1" is 1; contract;
//   competence; calculation), each row found by its record number, whatever order the
//   reads give; the groups' rows stand together and every row is walked once.
// - An event kind the catalogue's TIPOEVENTONUM cannot compute stops the
//   run as the database refuses it, when an event of that kind is summed.
// - The line's contract and name come from the row just read ("pContrato",
//   "pNome"): when the line prints, the dataset stands on the next row.
// - A failure is listed with its message alone; the run ends normally.
#include "report/Engine.h"

class TkrolORINSSFuncCompet : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORINSSFuncCompet(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void Executar();
};
