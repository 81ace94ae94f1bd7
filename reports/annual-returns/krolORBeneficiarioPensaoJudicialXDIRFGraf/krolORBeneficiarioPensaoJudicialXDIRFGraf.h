#pragma once
// The DIRF audit of judicial-pension beneficiaries: the beneficiaries paid in
// the base year whose registration lacks what the annual withholding return
// needs (CPF, birth date, relationship), audited by the chosen checks or by
// the full DIRF rules, listed company by company with the company's address
// block and logo, one heading per employee and a count per employee and per
// company.
//
// Decisions on points the callers leave open:
// - Street type, municipality and org-chart unit are outer joins: an
//   establishment or contract without them still lists its beneficiaries
//   (an org-chart filter then leaves it out).
// - The company heading shows the company's first establishment in code
//   order; its name is kept when the company block is read, so the heading
//   text does not depend on where the company cursor stands afterwards.
// - A null birth date reads as the zero date, so its holder is of age.
#include <cstdint>
#include <memory>
#include <string>

#include "EmpresaEstab.h"
#include "db/Kutildb.h"
#include "payroll/Kquebra.h"
#include "report/Engine.h"
#include "rtl/DateTime.h"

namespace krolORBeneficiarioPensaoJudicialXDIRFGraf {

struct TkMapPensaoJud;
struct TkMapCloneDadosPensaoJud;
struct TkMapDadosPensaoJud;
struct TkMapDadosBeneficiario;

class TkrolORBeneficiarioPensaoJudicialXDIRFGraf : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORBeneficiarioPensaoJudicialXDIRFGraf(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.1.142.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;

  // The title of the chosen checks ("Auditoria DIRF", "CPF, Nascimento e
  // Parentesco" ...) for a pListar value.
  static std::string TextoTitulo(const std::string& listar);

 private:
  enum class TTipo { Nascimento, Parentesco, CPF };

  void LerParametros();
  void AbrirEmpresas();
  void AbrirBeneficiarios();
  void CriarTabelas();
  void Auditar();
  void Marcar(TTipo tipo);
  void MontarQuebra();
  void Imprimir();
  void ImprimirEmpresa();
  void ImprimirBeneficiarios();
  void Cabecalho(const std::string& texto);
  void Total(const std::string& titulo);

  std::unique_ptr<Kquebra::TkQuebra> FQuebra;
  EmpresaEstab::TkMapEmpresa* FMapEmpresa = nullptr;
  TkMapPensaoJud* FMapPensaoJud = nullptr;
  TkMapCloneDadosPensaoJud* FMapCloneDadosPensaoJud = nullptr;
  TkMapDadosPensaoJud* FMapDadosPensaoJud = nullptr;
  TkMapDadosBeneficiario* FMapDadosBeneficiario = nullptr;
  rtl::TDateTime FpAnoBase = 0;
  int32_t FpCodigoGrupoProc = 0;
  int32_t FTotalRegistro = 0;
  int32_t FRegistro = 0;
  int32_t FTotalQuebra = 0;
  int32_t FCodigoFuncionarioImprimindo = 0;
  uint8_t FOrdenar = 0;
  std::string FpListar;
  std::string FpCodigoEmpresa;
  std::string FpCodigoEstab;
  std::string FpClassifOrgan;
  std::string FEmpresas;
  Kutildb::TDataSetPtr FCurEmpresa;
  Kutildb::TDataSetPtr FCurPensaoJud;
  Kutildb::TDataSetPtr FCurClonePensaoJud;
  Kutildb::TDataSetPtr FCurDadosPensaoJud;
  Kutildb::TDataSetPtr FCurDadosBeneficiario;
  std::string FNomeEmpresa;
};

}  // namespace krolORBeneficiarioPensaoJudicialXDIRFGraf
