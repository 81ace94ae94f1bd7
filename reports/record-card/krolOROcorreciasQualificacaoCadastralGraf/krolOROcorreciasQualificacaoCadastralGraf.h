#pragma once
// The registration-qualification occurrences: the stored answers of the
// official check of a person's NIS, CPF, name and birth date, for employee
// contracts and self-employed workers, one line per person and check date,
// grouped by company, establishment, org-chart unit and status, with the
// company's address block and logo; the detailed form adds the text of every
// check code.
//
// Decisions on points the callers leave open:
// - Persons never checked (asked for with status 4 in the selection) show
//   the computed status 4, and the status selection filters that computed
//   status, so they are listed; filtering the stored status would drop them.
// - The latest admission, the place and the union in force at the final
//   date restrict both branches (checked and never checked), so a person is
//   listed once per check date and not once per past transfer.
// - Municipality, org-chart unit and union are outer joins: a contract
//   without them is still listed.
#include <memory>
#include <string>
#include <string_view>

#include "EmpresaEstab.h"
#include "db/Kutildb.h"
#include "payroll/Kquebra.h"
#include "report/Engine.h"
#include "rtl/DateTime.h"

namespace krolOROcorreciasQualificacaoCadastralGraf {

struct TkMapGeral;

class TkrolOROcorreciasQualificacaoCadastralGraf : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolOROcorreciasQualificacaoCadastralGraf(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.1.139.0]"; }
  void ImprimirInterno() override;

  // "Contrato de Funcionário" (1), "Contrato de Terceiro" (2), else empty.
  static std::string PegarTipoCadastro(int cadastro);
  // The text of a check code by the field's name; empty for null and for a
  // value the code does not know.
  static std::string PegarTextoOcorrencia(const Db::TField& campo);
  // The occurrence conditions of a pOcorrencias selection.
  static std::string FiltroOcorrencias(const std::string& ocorrencias);
  // The value bound to :pStatusQualif: 4 when the selection holds item 4.
  static int StatusQualif(const std::string& status);

 private:
  void LerParametros();
  void AbrirEmpresas();
  void AbrirGeral();
  void MontarQuebra();
  void Imprimir();
  void DadosEmpresa();
  void Cabecalho(const std::string& texto);
  void Total(const std::string& titulo, bool quebraPagina, int contagem);

  rtl::TDateTime FpDataInicial = 0, FpDataFinal = 0;
  std::string FpCadastros, FpStatus, FpOcorrencias, FpCodigoEmpresa, FpCodigoEstab, FpClassifOrgan,
      FpCodigoFuncContr, FpCodigoTerc, FpCodigoSind, FpCodigoTipoContr, FEmpresas;
  int FpTipo = 0, FTpQuebra = 0, FTpQuebraPagina = 0, FOrdenar = 0, FpCodigoGrupoProc = 0;
  bool FpListarDemitidos = false;
  int FTotalRegistro = 0, FRegistro = 0;
  // The column heading (section 8) is due: a page or a group heading began
  // since it last printed.
  bool FColunasPendentes = true;
  std::string FNomeEmpresa, FNomeEstab;
  int FCodigoEstab = 0;
  Kutildb::TDataSetPtr FCurEmpresa, FCurSqlGeral;
  EmpresaEstab::TkMapEmpresa* FMapEmpresa = nullptr;
  TkMapGeral* FMapGeral = nullptr;
  std::unique_ptr<Kquebra::TkQuebra> FQuebra;
};

}  // namespace krolOROcorreciasQualificacaoCadastralGraf
