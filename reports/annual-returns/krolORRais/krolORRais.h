#pragma once
// The RAIS checking listing: per establishment record of the base year
// (RAISREG1) its block with the food-programme (PAT) counts and link count,
// followed by one line per employee link (RAISREG2) with the coded columns
// as texts.
//
// Decisions on points the callers leave open:
// - The registration numbers of the chosen establishments reach the statement
//   only as an inclusion list read by FilterInterval (quoted text codes); the
//   base year is the parsed date's year, written as digits.
// - A code outside its code-to-text table prints empty (never the previous
//   line's text).
// - PIS numbers print through the "999.99999.99.9" digit mask; a CTPS text
//   longer than 13 characters is not cut before its two parts are taken.
#include <memory>
#include <string>
#include <vector>

#include "db/Kutildb.h"
#include "report/Engine.h"
#include "rtl/Params.h"
#include "rtl/Variant.h"

namespace krolORRais {

class TkrolORRais : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORRais(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.1.11.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;

  // Whole hours of a worked time: the integer part, plus one only when the
  // fraction is above one half.
  static double ArredondarHoras(double horas);
  // A month's worked minutes as "hhh:00".
  static std::string TextoHoras(double minutos);
  static std::string PegarRacaCor(int codigo);
  static std::string PegarNacionalidade(int codigo);
  static std::string PegarGrauInstrucao(int codigo);
  static std::string PegarTipoSalario(int codigo);
  static std::string PegarDeficiencia(int codigo);
  static std::string PegarPorteEmpresa(int codigo);

 private:
  void PrepararFiltroEstab();
  void CarregarInscricoesEstab();
  void ImprimirEstabelecimentos();
  void ContarTrabalhadoresPAT();
  void ImprimirBloco();
  bool AbrirVinculos();
  void ImprimirVinculos();
  void RegraTipoVinculo(const std::string& contratos, bool sempreDesmarcar);

  Db::TField& E(int coluna);
  Db::TField& V(int coluna);

  bool FFiltroInscrFederal = false;
  Kutildb::TDataSetPtr FCursorEstab;
  rtl::Variant FInscrFederal;

  // Run state.
  int FAnoBase = 0;
  std::string FContexto;
  std::string FFiltroFuncionario;
  Kutildb::TDataSetPtr FEstab;
  Kutildb::TDataSetPtr FVinculos;
  std::unique_ptr<rtl::TParams> FParamsVinculos;
  std::vector<int> FIxEstab;
  std::vector<int> FIxVinculo;
  bool FSemVinculos = false;
  int FPatAcima = 0;
  int FPatAte = 0;
};

}  // namespace krolORRais
