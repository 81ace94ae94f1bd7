#pragma once
// The statements and the level sums of the register's contributions summary,
// built from plain inputs so that each break kind can be generated and read
// on its own. Panel selections reach the statements only through
// FilterInterval; the company, competence and assessment indicator are bound
// markers.
//
// Decisions:
// - The period's charges are read once for the company (one statement, every
//   column a level selects, groups or prints by) and every level's lines and
//   agreements list are summed from those rows; a level's key is one code of
//   its break column, matched as the statement's condition would match it.
// - A level's lines come in FPAS and tax-code order, then by DCTFWeb
//   variation, description and factor (and rule where the level groups by
//   it); a line of no FPAS comes first.
// - The agreements list is the distinct "code/variation" texts in text
//   order, whatever the connection: it is put together here, not by the
//   database's list aggregate.
#include <string>
#include <vector>

#include "db/DataSet.h"
#include "rtl/Variant.h"

namespace RelacaoCalculoContribuicoes {

struct TEntrada {
  int CodigoPerCalculo = 0;
  int CodigoSindDissidio = 0;
  bool ExibirFunc = true;
  bool ExibirTerc = true;
  // The panel selections (texts as typed).
  std::string CodigoEstab, CodigoTerc, CodigoOutEmp, ClassifOrgan, CodigoTipoContrato, CodigoFuncContr,
      CodigoProfTipoAula;
  // The key of the break being totalled (the tree node's Codigo) and, for an
  // org-chart break, the code of the enclosing establishment.
  std::string Chave;
  int EstabSuperior = 0;
};

// 1 company, 2 establishment, 3 org chart, 4 other company, 5 accounting
// place, 6 class type, 0 any other; with prefixoOrganograma any name that
// begins with "ClassifOrgan" (case ignored) is kind 3, else only that name.
int PegarTipoCampoQuebra(const std::string& quebra, bool prefixoOrganograma);

// The period's charges of the run, read once for the company and every
// level (:CODIGOEMPRESA, :COMPETPERAPUR, :INDAPURACAO): the self-employed
// workers', the employees' (with the workplace of their period and the
// accounting place in force, joined once per contract) and the purchases of
// rural production, summed by every column a level selects, groups or
// prints by; the panel selections and the switches are in it.
std::string MontarSQLEncargosPeriodo(const TEntrada& e);

// One row of that statement.
struct TLinhaEncargo {
  int Parte = 0;  // kParteAutonomos, kParteEmpregados, kParteRural
  rtl::Variant CodigoEmpresa, CodigoImposto, VarDCTFWeb, DescrImposto, CodigoFPAS, CodigoEstab, ClassifOrgan,
      CodigoOutEmp, CodigoLocalCtb, CodigoProfTipoAula, DescricaoResumida, Regra, Fator, Aliquota;
  long long Base = 0, Valor = 0;  // cents
  bool NaCompetencia = false;     // of the run's competence (the agreements list takes no other)
  rtl::Variant Convenios;         // the workplace's agreements (employees only)
};
constexpr int kParteAutonomos = 1, kParteEmpregados = 2, kParteRural = 3;
std::vector<TLinhaEncargo> LerEncargosPeriodo(Db::TkClientDataSet& ds);

// One line of a level's summary: its charges summed by tax code, DCTFWeb
// variation, FPAS and factor (and rule for the org-chart and other-company
// levels), in FPAS and tax-code order.
struct TLinhaResumo {
  int CodigoFPAS = 0;
  std::string DescricaoResumida;
  int CodigoImposto = 0, VarDCTFWeb = 0;
  std::string DescrImposto;
  double Base = 0, Valor = 0;
  double Aliquota = 0;          // the largest rate of the line's charges
  bool AliquotaUnica = true;    // every charge of the line at that rate
};
std::vector<TLinhaResumo> ResumirContribuicoes(const std::vector<TLinhaEncargo>& linhas, const std::string& quebra,
                                               const TEntrada& e);
// The agreements text of a level: "code/variation" of each employees' charge
// of the competence whose workplace has the tax's agreement, distinct and in
// order, separated by ";" (empty when none).
std::string ListarConvenios(const std::vector<TLinhaEncargo>& linhas, const std::string& quebra, const TEntrada& e);

// Statement B for "FAMILIA" or "MATERNIDADE" (:pCODIGOEMPRESA).
std::string MontarSQLSalarioFamiliaMaternidade(const std::string& tipo, const std::string& quebra,
                                               const TEntrada& e);

// Texts of the block's header.
std::string TextoClassificacaoTributaria(int classifTrib, int indOpcCP);
std::string PegarTextoIndicador(int valor);
std::string PegarTextoSimNao(int valor);
// The share of revenue not substituted (a fraction) as printed: "0%" up to
// 5%, "100%" from 95%, else the percentage with a point ("37.5%").
std::string TextoPercentualReceita(double fator);

}  // namespace RelacaoCalculoContribuicoes
