#pragma once
// The statements and the level sums of the register's contributions summary,
// built from plain inputs so that each break kind can be generated and read
// on its own. Panel selections reach the statements only through
// FilterInterval; the company, competence and assessment indicator are bound
// markers.
//
// Decisions:
// - The period's charges are read once for the company and every level's
//   lines and agreements list are summed from those rows; a level's key is
//   one code of its break column, matched as the statement's condition would
//   match it. The employees' charge rows are read as stored and summed here
//   by their contract's place: a grouped statement joining the place to each
//   of the period's rows cost twice the read.
// - A level's lines come in FPAS and tax-code order, then by DCTFWeb
//   variation, description and factor (and rule where the level groups by
//   it); a line of no FPAS comes first.
// - The agreements list is the distinct "code/variation" texts in text
//   order, whatever the connection: it is put together here, not by the
//   database's list aggregate.
#include <string>
#include <vector>

#include "db/DataSet.h"
#include "rtl/DateTime.h"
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
// level (:CODIGOEMPRESA, :COMPETPERAPUR, :INDAPURACAO). The self-employed
// workers' and the purchases of rural production come summed by every column
// a level selects, groups or prints by; the panel selections and the
// switches are in the statements.
std::string MontarSQLEncargosPeriodo(const TEntrada& e);
// The employees' come in reads summed here: each contract of the run's
// periods with its workplace (:CODIGOEMPRESA), the company's
// accounting-place options (kSQLLocaisContabeis), the period's charge rows as
// stored, through the key (:CODIGOEMPRESA, :COMPETPERAPUR, :INDAPURACAO),
// and the tax, FPAS and tax-place catalogues (kSQLImpostosEmpregados,
// kSQLFPAS, kSQLLotacoes with :CODIGOEMPRESA).
std::string MontarSQLContratosEncargos(const TEntrada& e);
std::string MontarSQLEncargosEmpregados(const TEntrada& e);
extern const char* const kSQLLocaisContabeis;
extern const char* const kSQLImpostosEmpregados;
extern const char* const kSQLFPAS;
extern const char* const kSQLLotacoes;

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
// The employees' charges from those reads: a charge of a contract the
// contracts' read left out does not count, nor one of a tax missing from the
// catalogue; the accounting place of a charge is the contract's option in
// force at the charge's competence (the last whose month has begun by then);
// the rows are summed by the contract's place and every charge column a
// level needs.
std::vector<TLinhaEncargo> SomarEncargosEmpregados(Db::TkClientDataSet& contratos, Db::TkClientDataSet& locaisCtb,
                                                   Db::TkClientDataSet& encargos,
                                                   Db::TkClientDataSet& impostos, Db::TkClientDataSet& fpas,
                                                   Db::TkClientDataSet& lotacoes, const rtl::Variant& codigoEmpresa);
// Those reads for a company, competence and assessment indicator, summed.
std::vector<TLinhaEncargo> LerEncargosEmpregados(const TEntrada& e, int codigoEmpresa, rtl::TDateTime compet,
                                                 int indApuracao);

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
