#pragma once
// The statements of the register's contributions summary, built from plain
// inputs so that each break kind and connection kind can be generated and
// read on its own. Panel selections reach them only through FilterInterval;
// the company, competence and assessment indicator are bound markers.
#include <string>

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
  int TipoCon = 0;  // the connection kind (1, 3 or other)
};

// 1 company, 2 establishment, 3 org chart, 4 other company, 5 accounting
// place, 6 class type, 0 any other; with prefixoOrganograma any name that
// begins with "ClassifOrgan" (case ignored) is kind 3, else only that name.
int PegarTipoCampoQuebra(const std::string& quebra, bool prefixoOrganograma);

// Statement A (:CODIGOEMPRESA, :COMPETPERAPUR, :INDAPURACAO).
std::string MontarSQLResumoContribuicoes(const std::string& quebra, const TEntrada& e);
// Statement B for "FAMILIA" or "MATERNIDADE" (:pCODIGOEMPRESA).
std::string MontarSQLSalarioFamiliaMaternidade(const std::string& tipo, const std::string& quebra,
                                               const TEntrada& e);
// Statement C (:CODIGOEMPRESA, :COMPETPERAPUR, :INDAPURACAO).
std::string MontarSQLConveniosTerceiros(const std::string& quebra, const TEntrada& e);
std::string MontarAgregacaoConvenios(int tipoCon);

// Texts of the block's header.
std::string TextoClassificacaoTributaria(int classifTrib, int indOpcCP);
std::string PegarTextoIndicador(int valor);
std::string PegarTextoSimNao(int valor);
// The share of revenue not substituted (a fraction) as printed: "0%" up to
// 5%, "100%" from 95%, else the percentage with a point ("37.5%").
std::string TextoPercentualReceita(double fator);

}  // namespace RelacaoCalculoContribuicoes
