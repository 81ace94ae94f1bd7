#pragma once
// The unemployment-insurance request form: one pre-printed form page per
// dismissed employee of the main query (two with the footer option "3"),
// every datum written into its character boxes (one character a box, blanks
// between them), with the months worked in the last 36 months, the last three
// salaries, the bank and agency, the mother's name and the employer's
// representative. The employer's stamp may be printed in compressed type on a
// printer driven by escape codes, chosen on the panel among the stored
// printer-code definitions.
//
// Decisions on points left open:
// - The representative is looked up with the row's company and establishment
//   codes bound as integers, nothing is pasted into the statement.
// - The form is the establishment's: a termination with no workplace in
//   force on its date (no FUNCLOCAL row on or before it: a termination dated
//   before the admission, a workplace history deleted) cannot be filled, and
//   ends the run with one line naming the contract and the date.
// - The months worked are never below 0: many absences (or inconsistent
//   dates) would otherwise print a negative count on the official form.
// - The bank name is looked up by the code's number written in the register's
//   three digits ("1" finds "001"); a code that is no number ends the run with
//   the conversion error naming it.
// - The chosen printer is the name the panel control shows for the value; a
//   control that shows the bare number (an edit) is answered from the choice
//   list the constructor built.
#include <string>

#include "db/Kutildb.h"
#include "report/Krwbasedll.h"
#include "rtl/DateTime.h"

class TkrolORSeguroDesemp : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORSeguroDesemp(Krwclass::TkrwReport* ARep);

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // Printer codes and the compressed stamp's text routines.
  void CarregarCodigosImpressora();
  std::string TextoCompactado(const std::string& texto) const;
  void SepararEmDuasLinhas(const std::string& texto, std::string& linha1, std::string& linha2) const;
  static std::string PegarNomeEmpresa(int codigoEmpresa);

  // Characters per compressed line (the run reads it from the panel).
  void SetQtdeCompac(int n) { FQtdeCompac = n; }

 private:
  struct TCursores {
    Kutildb::TDataSetPtr Dependentes, Banco, Afastamentos, ContratosAnteriores;
    ~TCursores();
  };
  void Executar(TCursores& c);
  void PreencherCampos(TCursores& c, bool compactado);
  void BlocoCompactado();
  int MesesTrabalhados(TCursores& c);
  void Preposto();
  Db::TField& Col(const char* nome) const;

  std::string FScapeInicio;
  std::string FScapeFim;
  int FQtdeCompac = 0;
};
