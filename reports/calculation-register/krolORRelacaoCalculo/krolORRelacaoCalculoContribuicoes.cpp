// The contributions summary ("Resumo Contribuições"): the employer
// contributions of a company or a break as the eSocial-way calculation stored
// them, grouped by FPAS code, with the company's eSocial indicators, the
// family and maternity allowances and the taxes covered by agreements.
//
// Decisions:
// - The accounting place, org-chart unit and FPAS code are left-joined: a
//   contract without them still counts in the totals.
// - A break without a key (no tree node) filters by nothing rather than
//   leaving a bare WHERE.
// - An agreement number matches whole items of LOTACAOTRIBUTARIADET.CONVENIOS
//   only: the list is wrapped in ";" and searched for ";N;", so "2;16" does
//   not match agreement 1 (a plain "%;1%" would).
#include "krolORRelacaoCalculoContribuicoes.h"

#include <string>

#include "db/Kdmconexao_u.h"
#include "db/Kutilinclusao.h"
#include "krolORRelacaoCalculo.h"
#include "payroll/Krolcalculoinssreceita.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace RelacaoCalculoContribuicoes {
namespace {

std::string Filtro(const std::string& coluna, const std::string& valor, int tipo, bool comAnd) {
  return Kutilinclusao::FilterInterval(coluna, valor, tipo, comAnd, 0);
}

std::string FiltroParametro(const std::string& coluna, const std::string& valor, int tipo = 1) {
  return rtl::Trim(valor).empty() ? std::string() : " " + Filtro(coluna, rtl::Trim(valor), tipo, true);
}

std::string Inteiro(int v) { return Kutil::ValorParaSQL(v, Db::ftInteger); }

// The calculation periods of the run, or every period of its agreement
// difference.
std::string FiltroPeriodo(const TEntrada& e, const std::string& parametroEmpresa) {
  if (e.CodigoSindDissidio <= 0) return " AND CE.CODIGOPERCALCULO = " + Inteiro(e.CodigoPerCalculo);
  return " AND CE.CODIGOPERCALCULO IN (SELECT CODIGOPERCALCULO FROM PERIODOCALCULO WHERE CODIGOEMPRESA = :" +
         parametroEmpresa + " AND CODIGOSINDDISSIDIOEMP = " + Inteiro(e.CodigoSindDissidio) + ")";
}

// The panel selections of the employee part and the employees switch.
std::string FiltroFuncionarios(const TEntrada& e) {
  std::string f = FiltroParametro("FL.CODIGOESTAB", e.CodigoEstab) +
                  FiltroParametro("CE.CODIGOFUNCCONTR", e.CodigoFuncContr) +
                  FiltroParametro("CE.CODIGOOUTEMP", e.CodigoOutEmp) +
                  (rtl::Trim(e.ClassifOrgan).empty() ? std::string()
                                                     : " " + Filtro("FL.CLASSIFORGAN", e.ClassifOrgan, 2, true)) +
                  FiltroParametro("FNC.CODIGOTIPOCONTR", e.CodigoTipoContrato) +
                  FiltroParametro("CE.CODIGOPROFTIPOAULA", e.CodigoProfTipoAula);
  if (!e.ExibirFunc) f += " AND 1  = 0 ";
  return f;
}

const char* kJuntasFuncionarios =
    " JOIN FUNCPERCALCULO FP ON CE.CODIGOEMPRESA = FP.CODIGOEMPRESA AND CE.CODIGOPERCALCULO = FP.CODIGOPERCALCULO"
    " AND CE.CODIGOFUNCCONTR = FP.CODIGOFUNCCONTR"
    " JOIN FUNCLOCAL FL ON FP.CODIGOEMPRESA = FL.CODIGOEMPRESA AND FP.CODIGOFUNCCONTR = FL.CODIGOFUNCCONTR"
    " AND FP.DATALOCAL = FL.DATATRANSF"
    " LEFT JOIN FUNCLOCALCTB FC ON CE.CODIGOEMPRESA = FC.CODIGOEMPRESA AND CE.CODIGOFUNCCONTR = FC.CODIGOFUNCCONTR"
    " AND FC.DATAOPCAO = (SELECT MAX(FC_SUB.DATAOPCAO) FROM FUNCLOCALCTB FC_SUB"
    " WHERE FC_SUB.CODIGOEMPRESA = CE.CODIGOEMPRESA AND FC_SUB.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR"
    " AND ({TIMESTAMPADD(DAY, - {EXTRACT(DAY, FC_SUB.DATAOPCAO)} + 1, FC_SUB.DATAOPCAO)}) <= CE.COMPETPERAPUR)"
    " JOIN FUNCCONTRATO FNC ON FNC.CODIGOEMPRESA = CE.CODIGOEMPRESA AND FNC.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR";

const char* kJuntasOrganogramaFPAS =
    " LEFT JOIN ORGANOGRAMA OG ON FL.CODIGOEMPRESA = OG.CODIGOEMPRESA AND FL.CODIGOESTAB = OG.CODIGOESTAB"
    " AND FL.CLASSIFORGAN = OG.CLASSIFORGAN"
    " LEFT JOIN FPAS ON FPAS.CODIGOFPAS = CE.CODIGOFPAS";

const char* kJuntasImposto =
    " JOIN IMPOSTO IM ON IM.CODIGOIMPOSTO = %s.CODIGOIMPOSTO AND IM.VARIACAOIMPOSTO = %s.VARIACAOIMPOSTO%s"
    " JOIN IMPOSTODETALHE ID ON IM.CODIGOIMPOSTO = ID.CODIGOIMPOSTODCTFWEB AND IM.VARIACAOIMPOSTO = ID.VARIACAOIMPOSTO";

std::string JuntasImposto(const std::string& alias, bool semGrupo401) {
  return rtl::Format(kJuntasImposto, {alias, alias, semGrupo401 ? " AND IM.CODIGOGRUPOIMPOSTO <> '4.01'" : ""});
}

// The break key as a condition, or nothing to filter by.
std::string OuVerdadeiro(const std::string& f) { return rtl::Trim(f).empty() ? " 1 = 1 " : f; }

}  // namespace

int PegarTipoCampoQuebra(const std::string& quebra, bool prefixoOrganograma) {
  if (quebra == "CodigoEmpresa") return 1;
  if (quebra == "CodigoEstab") return 2;
  if (prefixoOrganograma ? rtl::UpperCase(quebra).rfind("CLASSIFORGAN", 0) == 0 : quebra == "ClassifOrgan") return 3;
  if (quebra == "CodigoOutEmp") return 4;
  if (quebra == "CodigoLocalCtb") return 5;
  if (quebra == "CodigoProfTipoAula") return 6;
  return 0;
}

std::string MontarSQLResumoContribuicoes(const std::string& quebra, const TEntrada& e) {
  const int tipo = PegarTipoCampoQuebra(quebra, true);
  std::string campos;
  switch (tipo) {
    case 2:
      campos = " CODIGOIMPOSTO , VARDCTFWEB , DESCRIMPOSTO , CODIGOFPAS , CODIGOESTAB , DESCRICAORESUMIDA , FATOR ";
      break;
    case 3:
      campos = " CODIGOIMPOSTO , VARDCTFWEB , DESCRIMPOSTO , CODIGOFPAS , CLASSIFORGAN , DESCRICAORESUMIDA , FATOR , "
               "REGRA ";
      break;
    case 4:
      campos = " CODIGOIMPOSTO , VARDCTFWEB , DESCRIMPOSTO , CODIGOFPAS , CODIGOOUTEMP , DESCRICAORESUMIDA , FATOR , "
               "REGRA ";
      break;
    case 5:
      campos = "CODIGOIMPOSTO , VARDCTFWEB , DESCRIMPOSTO , CODIGOFPAS , CODIGOLOCALCTB , DESCRICAORESUMIDA , FATOR ";
      break;
    case 6:
      campos =
          "CODIGOIMPOSTO , VARDCTFWEB , DESCRIMPOSTO , CODIGOFPAS , CODIGOPROFTIPOAULA , DESCRICAORESUMIDA , FATOR ";
      break;
    default:
      campos =
          " CODIGOEMPRESA , CODIGOIMPOSTO , VARDCTFWEB , DESCRIMPOSTO , CODIGOFPAS , DESCRICAORESUMIDA , FATOR ";
  }
  std::string filtroTerceiros = FiltroParametro("TP.CODIGOESTAB", e.CodigoEstab) +
                                FiltroParametro("TE.CODIGOTERC", e.CodigoTerc) +
                                FiltroParametro("TP.CODIGOOUTEMP", e.CodigoOutEmp) +
                                FiltroParametro("TP.CLASSIFORGAN", e.ClassifOrgan, 2) +
                                FiltroParametro("TC.CODIGOTIPOCONTR", e.CodigoTipoContrato);
  if (!e.ExibirTerc) filtroTerceiros += " AND 1 = 0 ";
  const std::string filtroEncargos = FiltroPeriodo(e, "CODIGOEMPRESA") + FiltroFuncionarios(e);
  const std::string filtroRecebimento = FiltroParametro("CE.CODIGOESTAB", e.CodigoEstab);
  std::string filtroQuebra;
  switch (tipo) {
    case 2: filtroQuebra = Filtro("CODIGOESTAB", e.Chave, 1, false); break;
    case 3:
      filtroQuebra = Filtro("ClassifOrgan", e.Chave, 2, false) + " " +
                     Filtro("CODIGOESTAB", rtl::IntToStr(e.EstabSuperior), 1, true);
      break;
    case 4: filtroQuebra = Filtro("CODIGOOUTEMP", e.Chave, 1, false); break;
    case 5: filtroQuebra = Filtro("CODIGOLOCALCTB", e.Chave, 1, false); break;
    case 6: filtroQuebra = Filtro("CODIGOPROFTIPOAULA", e.Chave, 1, false); break;
    default: filtroQuebra = Filtro("CodigoEmpresa", e.Chave, 1, false);
  }
  const std::string modelo =
      "SELECT %0:s, MAX(ALIQUOTA) ALIQUOTA, AVG(ALIQUOTA) MEDIA_ALIQUOTA, SUM(BASECALCULO) BASECALCULO, "
      "SUM(VALOR) VALOR FROM ("
      // self-employed workers
      "SELECT TE.CODIGOEMPRESA, TE.CODIGOIMPOSTO, ID.VARIACAOIMPOSTODCTFWEB VARDCTFWEB, IM.DESCRIMPOSTO, "
      "TE.CODIGOFPAS, TP.CODIGOESTAB, TP.CLASSIFORGAN, TP.CODIGOOUTEMP, TP.CODIGOLOCALCTB, "
      "CAST(0 AS INTEGER) CODIGOPROFTIPOAULA, FPAS.DESCRICAORESUMIDA, TE.REGRA, TE.FATOR, TE.ALIQUOTA, "
      "SUM(TE.BASECALCULO) BASECALCULO, SUM(TE.VALOR) VALOR FROM TERCEIROPGTOENCARGOS TE" +
      JuntasImposto("TE", false) +
      " JOIN TERCEIROPGTO TP ON TE.CODIGOEMPRESA = TP.CODIGOEMPRESA AND TE.CODIGOTERC = TP.CODIGOTERC"
      " AND TE.COMPETPERAPUR = TP.COMPET AND TE.SEQ = TP.SEQ"
      " LEFT JOIN FPAS ON FPAS.CODIGOFPAS = TE.CODIGOFPAS"
      " JOIN TERCEIRO TC ON TC.CODIGOTERC = TE.CODIGOTERC"
      " WHERE TE.CODIGOEMPRESA = :CODIGOEMPRESA AND TE.COMPETPERAPUR = :COMPETPERAPUR"
      " AND TE.INDAPURACAO = :INDAPURACAO %1:s"
      " GROUP BY TE.CODIGOEMPRESA, TE.CODIGOIMPOSTO, TE.VARIACAOIMPOSTO, ID.VARIACAOIMPOSTODCTFWEB, IM.DESCRIMPOSTO,"
      " TE.COMPETPERAPUR, TE.INDAPURACAO, TE.CODIGOFPAS, TP.CODIGOESTAB, TP.CLASSIFORGAN, TP.CODIGOOUTEMP,"
      " TP.CODIGOLOCALCTB, FPAS.DESCRICAORESUMIDA, TE.REGRA, TE.FATOR, TE.ALIQUOTA"
      " UNION ALL "
      // employees
      "SELECT CE.CODIGOEMPRESA, CE.CODIGOIMPOSTO, ID.VARIACAOIMPOSTODCTFWEB, IM.DESCRIMPOSTO, CE.CODIGOFPAS, "
      "FL.CODIGOESTAB, FL.CLASSIFORGAN, CE.CODIGOOUTEMP, FC.CODIGOLOCALCTB, CE.CODIGOPROFTIPOAULA, "
      "FPAS.DESCRICAORESUMIDA, CE.REGRA, CE.FATOR, CE.ALIQUOTA, "
      "SUM(CASE WHEN PROCESSO = 0 THEN CE.BASECALCULO ELSE - CE.BASECALCULO END), "
      "SUM(CASE WHEN PROCESSO = 0 THEN CE.VALOR ELSE - CE.VALOR END) FROM CALCULOENCARGOS CE" +
      JuntasImposto("CE", true) + kJuntasFuncionarios + kJuntasOrganogramaFPAS +
      " WHERE CE.CODIGOEMPRESA = :CODIGOEMPRESA AND CE.INDAPURACAO = :INDAPURACAO %2:s"
      " GROUP BY CE.CODIGOEMPRESA, CE.CODIGOIMPOSTO, CE.VARIACAOIMPOSTO, ID.VARIACAOIMPOSTODCTFWEB, IM.DESCRIMPOSTO,"
      " CE.COMPETPERAPUR, CE.INDAPURACAO, CE.CODIGOFPAS, FL.CODIGOESTAB, FL.CLASSIFORGAN, CE.CODIGOOUTEMP,"
      " FC.CODIGOLOCALCTB, CE.CODIGOPROFTIPOAULA, FPAS.DESCRICAORESUMIDA, CE.REGRA, CE.FATOR, CE.ALIQUOTA"
      " UNION ALL "
      // purchases of rural production
      "SELECT CE.CODIGOEMPRESA, CE.CODIGOIMPOSTO, ID.VARIACAOIMPOSTODCTFWEB, IM.DESCRIMPOSTO, "
      "CAST(999 AS INTEGER), CE.CODIGOESTAB, CAST('' AS VARCHAR(20)), CAST(0 AS INTEGER), CAST(0 AS INTEGER), "
      "CAST(0 AS INTEGER), CAST('Comercialização da Produção Rural Pessoa Física' AS VARCHAR(80)), "
      "CAST(0 AS INTEGER), CAST(0 AS INTEGER), CE.ALIQUOTA, SUM(CE.BASECALCULO), SUM(CE.VALOR) "
      "FROM RECEBIMENTOENCARGOS CE" +
      JuntasImposto("CE", false) +
      " JOIN TERCEIRO TC ON TC.CODIGOTERC = CE.CODIGOTERC"
      " WHERE CE.CODIGOEMPRESA = :CODIGOEMPRESA AND CE.INDAPURACAO = :INDAPURACAO"
      " AND CE.COMPETPERAPUR = :COMPETPERAPUR AND CE.TIPOCOMERCIALIZACAO IN (2, 7, 9) %3:s"
      " GROUP BY CE.CODIGOEMPRESA, CE.CODIGOIMPOSTO, CE.VARIACAOIMPOSTO, ID.VARIACAOIMPOSTODCTFWEB, IM.DESCRIMPOSTO,"
      " CE.COMPETPERAPUR, CE.INDAPURACAO, CE.CODIGOESTAB, CE.ALIQUOTA"
      ") TOTAL WHERE %4:s GROUP BY %0:s ORDER BY CODIGOFPAS, CODIGOIMPOSTO";
  return rtl::Format(modelo, {campos, filtroTerceiros, filtroEncargos, filtroRecebimento, OuVerdadeiro(filtroQuebra)});
}

std::string MontarSQLSalarioFamiliaMaternidade(const std::string& tipo, const std::string& quebra,
                                               const TEntrada& e) {
  const int kind = PegarTipoCampoQuebra(quebra, true);
  std::string filtroQuebra, campo;
  switch (kind) {
    case 2:
      filtroQuebra = Filtro("FL.CODIGOESTAB", e.Chave, 1, false);
      campo = "FL.CODIGOESTAB";
      break;
    case 3:
      filtroQuebra = Filtro("FL.CLASSIFORGAN", e.Chave, 2, false) + " " +
                     Filtro("FL.CODIGOESTAB", rtl::IntToStr(e.EstabSuperior), 1, true);
      campo = "FL.CLASSIFORGAN";
      break;
    case 4:
      filtroQuebra = Filtro("CE.CODIGOOUTEMP", e.Chave, 1, false);
      campo = "CE.CODIGOOUTEMP";
      break;
    case 5:
      filtroQuebra = Filtro("FC.CODIGOLOCALCTB", e.Chave, 1, false);
      campo = "FC.CODIGOLOCALCTB";
      break;
    case 6:
      filtroQuebra = Filtro("CE.CODIGOPROFTIPOAULA", e.Chave, 1, false);
      campo = "CE.CODIGOPROFTIPOAULA";
      break;
    default:
      filtroQuebra = Filtro("CE.CODIGOEMPRESA", e.Chave, 1, false);
      campo = "CE.CODIGOEMPRESA";
  }
  const std::string filtro = OuVerdadeiro(filtroQuebra) +
                             (tipo == "FAMILIA" ? " AND CE.INCIDESOCIAL = 51 " : " AND CE.INCIDESOCIAL IN (21, 22) ") +
                             FiltroPeriodo(e, "pCODIGOEMPRESA") + FiltroFuncionarios(e);
  return rtl::Format(std::string("SELECT SUM(CE.VALOR) VALORTOTAL FROM CALCULOESOCIAL CE") + kJuntasFuncionarios +
                         " WHERE %0:s AND CE.CODIGOEMPRESA = :pCODIGOEMPRESA AND CE.CODIGOGRUPOIMPOSTO = '80'"
                         " GROUP BY %1:s",
                     {filtro, campo});
}

std::string MontarAgregacaoConvenios(int tipoCon) {
  const std::string item = "DISTINCT CAST(CE.CODIGOIMPOSTO || '/' || IDM.VARIACAOIMPOSTODCTFWEB AS VARCHAR(50))";
  if (tipoCon == 1) return "LISTAGG(" + item + ", ';') WITHIN GROUP (ORDER BY LT.CONVENIOS) LISTACONVENIOS";
  if (tipoCon == 3) return "STRING_AGG(" + item + ", ';') LISTACONVENIOS";
  return "LIST(" + item + ", ';') LISTACONVENIOS";
}

std::string MontarSQLConveniosTerceiros(const std::string& quebra, const TEntrada& e) {
  std::string filtroQuebra;
  switch (PegarTipoCampoQuebra(quebra, false)) {
    case 2: filtroQuebra = Filtro("FL.CODIGOESTAB", e.Chave, 1, true); break;
    case 3: filtroQuebra = Filtro("FL.CLASSIFORGAN", e.Chave, 2, true); break;
    case 4: filtroQuebra = Filtro("CE.CODIGOOUTEMP", e.Chave, 1, true); break;
    case 5: filtroQuebra = Filtro("FC.CODIGOLOCALCTB", e.Chave, 1, true); break;
    case 6: filtroQuebra = Filtro("CE.CODIGOPROFTIPOAULA", e.Chave, 1, true); break;
    default: break;
  }
  static const int kConvenios[][2] = {{1, 1170},   {2, 1176},   {4, 1181},   {8, 1184},    {16, 1191},
                                      {32, 1196},  {64, 1200},  {128, 1202}, {256, 1209},  {512, 1213},
                                      {1024, 1218}, {2048, 1221}, {4096, 1225}};
  std::string condicoes;
  for (const auto& [n, t] : kConvenios) {
    condicoes += std::string(condicoes.empty() ? "" : " OR ") + "((';' || LT.CONVENIOS || ';' LIKE " +
                 Kutil::ValorParaSQL("%;" + rtl::IntToStr(n) + ";%", Db::ftString) +
                 ") AND CE.CODIGOIMPOSTO = " + Inteiro(t) + ")";
  }
  return rtl::Format(
             "SELECT %0:s FROM CALCULOENCARGOS CE JOIN IMPOSTODETALHE IDM ON IDM.CODIGOIMPOSTODCTFWEB = CE.CODIGOIMPOSTO"
             " AND IDM.VARIACAOIMPOSTO = CE.VARIACAOIMPOSTO JOIN LOTACAOTRIBUTARIADET LT ON LT.CODIGOEMPRESA = "
             "CE.CODIGOEMPRESA AND LT.CODIGOLOTACAO = CE.CODIGOLOTACAO AND LT.TIPOLOTACAO = CE.TIPOLOTACAO",
             {MontarAgregacaoConvenios(e.TipoCon)}) +
         JuntasImposto("CE", true) + kJuntasFuncionarios + kJuntasOrganogramaFPAS +
         " WHERE CE.CODIGOEMPRESA = :CODIGOEMPRESA AND CE.COMPETPERAPUR = :COMPETPERAPUR"
         " AND CE.INDAPURACAO = :INDAPURACAO" +
         FiltroPeriodo(e, "CODIGOEMPRESA") + FiltroFuncionarios(e) + filtroQuebra + " AND (" + condicoes +
         ") AND NOT LT.CONVENIOS IS NULL";
}

std::string TextoClassificacaoTributaria(int classifTrib, int indOpcCP) {
  std::string texto;
  switch (classifTrib) {
    case 1: texto = "01 - Empresa enquadrada no regime de tributação Simples com tributação previdenciária substituída"; break;
    case 2: texto = "02 - Empresa enquadrada no regime de tributação Simples com tributação previdenciária não substituída"; break;
    case 3: texto = "03 - Empresa enquadrada no regime de tributação Simples com tributação previdenciária substituída e não substituída"; break;
    case 4: texto = "04 - MEI - Micro Empreendedor Individual"; break;
    case 6: texto = "06 - Agroindústria"; break;
    case 7: texto = "07 - Produtor Rural Pessoa Jurídica"; break;
    case 8: texto = "08 - Consórcio Simplificado de Produtores Rurais (Desabilitado pela NT 19/2020)"; break;
    case 9: texto = "09 - Órgão Gestor de Mão de Obra"; break;
    case 10: texto = "10 - Entidade Sindical a que se refere a Lei 12.023/2009"; break;
    case 11: texto = "11 - Associação Desportiva que mantém Clube de Futebol Profissional"; break;
    case 13: texto = "13 - Banco, caixa econômica, sociedade de crédito, financiamento e investimento e demais empresas relacionadas no parágrafo 1º do art. 22 da Lei 8.212./91"; break;
    case 14: texto = "14 - Sindicatos em geral, exceto aquele classificado no código (10)"; break;
    case 21: texto = "21 - Pessoa Física, exceto Segurado Especial"; break;
    case 22: texto = "22 - Segurado Especial, inclusive quando for empregador doméstico"; break;
    case 60: texto = "60 - Missão Diplomática ou Repartição Consular de carreira estrangeira"; break;
    case 70: texto = "70 - Empresa de que trata o Decreto 5.436/2005"; break;
    case 80: texto = "80 - Entidade Beneficente/Isenta"; break;
    case 85: texto = "85 - Administração Direta da União, Estados, Distrito Federal e Municípios; Autarquias e Fundações Públicas"; break;
    case 99: texto = "99 - Pessoas Jurídicas em Geral"; break;
    default: return std::string();
  }
  if (classifTrib == 7 || classifTrib == 21) {
    std::string opcao;
    switch (indOpcCP) {
      case 0: opcao = "Não é Produtor Rural - Folha de Pgto"; break;
      case 1: opcao = "Comercialização da produção"; break;
      case 2: opcao = "Folha de pagamento"; break;
      case 3: opcao = "Produtor Rural PF inscrito no CNPJ - Comercialização da Produção"; break;
      case 4: opcao = "Produtor Rural PF inscrito no CNPJ - Folha de Pagamento"; break;
      default: break;
    }
    texto += " " + rtl::Format("          Opção Tributação: %s", {opcao});
  }
  return texto;
}

std::string PegarTextoIndicador(int valor) { return valor == 0 ? "Não" : valor == 1 ? "Sim" : ""; }
std::string PegarTextoSimNao(int valor) { return valor != 0 ? "Sim" : "Não"; }

std::string TextoPercentualReceita(double fator) {
  const double x = Kutil::TruncateValor(fator * 100, 2);
  if (x <= 5) return "0%";
  if (x >= 95) return "100%";
  return rtl::StringReplace(rtl::FloatToStr(x), ",", ".", {rtl::rfReplaceAll}) + "%";
}

}  // namespace RelacaoCalculoContribuicoes

// ---- the block

namespace rc = RelacaoCalculoContribuicoes;

rc::TEntrada TkrolORRelacaoCalculo::EntradaContribuicoes(const std::string& quebra) {
  rc::TEntrada e;
  e.CodigoPerCalculo = FCodigoPerCalculo;
  e.CodigoSindDissidio = FCodigoSindDissidio;
  e.ExibirFunc = FExibirFunc;
  e.ExibirTerc = FExibirTerc;
  e.CodigoEstab = RepParam("pCodigoEstab");
  e.CodigoTerc = RepParam("pCodigoTerc");
  e.CodigoOutEmp = RepParam("pCodigoOutEmp");
  e.ClassifOrgan = RepParam("pClassifOrgan");
  e.CodigoTipoContrato = RepParam("pCodigoTipoContrato");
  e.CodigoFuncContr = RepParam("pCodigoFuncContr");
  e.CodigoProfTipoAula = RepParam("pCodigoProfTipoAula");
  if (ADM != nullptr && !ADM->CdsQuebra().IsEmpty()) {
    e.Chave = rtl::Trim(ADM->CdsQuebra().FieldByName("Codigo").AsString());
    if (rc::PegarTipoCampoQuebra(quebra, true) == 3) e.EstabSuperior = PegarCodigoNivelSuperior();
  }
  e.TipoCon = Kdmconexao_u::PegarTipoCon();
  return e;
}

void TkrolORRelacaoCalculo::AbrirCursorResumoContribuicoes(const std::string& quebra) {
  Kutildb::DestruirSQL(FCurResumoContribuicoes);
  FCurResumoContribuicoes = Kutildb::ExecutarSQL(rc::MontarSQLResumoContribuicoes(quebra, EntradaContribuicoes(quebra)),
                                                 rtl::VarArrayOf({FCodigoEmpresa, FCompet, PegarIndApuracao()}));
}

void TkrolORRelacaoCalculo::AbrirCursorConveniosTerceiros(const std::string& quebra) {
  Kutildb::DestruirSQL(FCurConveniosTerceiros);
  FCurConveniosTerceiros = Kutildb::ExecutarSQL(rc::MontarSQLConveniosTerceiros(quebra, EntradaContribuicoes(quebra)),
                                                rtl::VarArrayOf({FCodigoEmpresa, FCompet, PegarIndApuracao()}));
}

double TkrolORRelacaoCalculo::PegarValorSalarioFamiliaMaternidade(const std::string& tipo, const std::string& quebra) {
  TDataSetPtr ds = Kutildb::ExecutarSQL(
      rc::MontarSQLSalarioFamiliaMaternidade(tipo, quebra, EntradaContribuicoes(quebra)), rtl::Variant(FCodigoEmpresa));
  return ds->IsEmpty() ? 0.0 : ds->FieldByName("VALORTOTAL").AsFloat();
}

void TkrolORRelacaoCalculo::AbrirCursorCfgeSocialCompet() {
  Kutildb::DestruirSQL(FCurCfgeSocialCompet);
  FCurCfgeSocialCompet = Kutildb::ExecutarSQL(
      "SELECT CFG.DATAINICIAL, CFG.TIPOAMBIENTE, CFG.CLASSIFTRIB, CFG.DESNONERAFOLHA, CFG.INDCOOPERATIVA, "
      "CFG.INDCONSTRUTORA, CFG.ENTIDADEEDUC, CFG.INDOPCCP FROM ESOCIALCFG CFG WHERE CFG.CODIGOEMPRESA = "
      ":pCodigoEmpresa AND CFG.DATAINICIAL <= :pCompet ORDER BY DATAINICIAL DESC",
      rtl::VarArrayOf({FCodigoEmpresa, FCompet}), true, false, 1);
}

double TkrolORRelacaoCalculo::PegarFatorAnexoIV() {
  rtl::TDateTime de = FCompet, ate = FCompet;
  if (PegarIndApuracao() == 2) {
    de = rtl::IncMonth(FCompet, -12);
    ate = rtl::IncMonth(FCompet, -1);
  }
  const double perc = Krolsfuncoes_u::PegarPercentAnexoIV(FCodigoEmpresa, de, ate);
  return Kutil::TruncateValor(perc / 100 * 100, 2);
}

int TkrolORRelacaoCalculo::PegarPorteEmpresa() {
  TDataSetPtr ds = Kutildb::ExecutarSQL(
      "  SELECT PORTEEMP     FROM CFGEMPRESAROLOPCAO    WHERE DATAOPCAO <= :pCOMPET      AND CODIGOEMPRESA = "
      ":pCODIGOEMPRESA    ORDER BY DATAOPCAO DESC ",
      rtl::VarArrayOf({FCompet, FCodigoEmpresa}), true, false, 1);
  return ds->IsEmpty() ? 0 : ds->FieldByName("PORTEEMP").AsInteger();
}

std::string TkrolORRelacaoCalculo::PegarPercentualReceitaNaoSubstituida() {
  double fator = 1;
  {
    Krolcalculoinssreceita::TkrolOCalculoINSSReceita calc;
    calc.SetCodigoEmpresa(FCodigoEmpresa);
    calc.SetCompet(FCompet);
    calc.SetCompetOpcao(FCompet);
    calc.SetPorteEmpresa(PegarPorteEmpresa());
    calc.Configurar();
    calc.GetReceitaBaseINSS(FCompet);
    fator = PegarIndApuracao() == 1 ? calc.Fator : calc.PegarFatorAcumulado();
  }
  return rc::TextoPercentualReceita(fator);
}

void TkrolORRelacaoCalculo::ImprimirResumoContribuicoes(const std::string& quebra) {
  struct TFim {
    TkrolORRelacaoCalculo& self;
    ~TFim() {
      Kutildb::DestruirSQL(self.FCurConveniosTerceiros);
      Kutildb::DestruirSQL(self.FCurResumoContribuicoes);
      Kutildb::DestruirSQL(self.FCurCfgeSocialCompet);
    }
  } fim{*this};
  AbrirCursorResumoContribuicoes(quebra);
  auto& cur = *FCurResumoContribuicoes;
  if (cur.IsEmpty()) return;
  FinalizarPagina();
  AbrirCursorConveniosTerceiros(quebra);
  ImprimirSubTitulo("Resumo Contribuições", false);

  AbrirCursorCfgeSocialCompet();
  bool comFator = false;
  {
    auto& cfg = *FCurCfgeSocialCompet;
    auto campo = [&cfg](const char* nome) { return cfg.IsEmpty() ? 0 : cfg.FieldByName(nome).AsInteger(); };
    comFator = campo("CLASSIFTRIB") == 3;
    RepObjCaption("etq_contr_classificacao", rc::TextoClassificacaoTributaria(campo("CLASSIFTRIB"), campo("INDOPCCP")));
    RepObjCaption("etq_contr_cooperativa", rc::PegarTextoSimNao(campo("INDCOOPERATIVA")));
    RepObjCaption("etq_contr_construtora", rc::PegarTextoIndicador(campo("INDCONSTRUTORA")));
    if (campo("DESNONERAFOLHA") != 0) {
      RepObjCaption("etq_contr_desoneracao_descri", "Percentual Receita Não Substituída:");
      RepObjCaption("etq_contr_desoneracao", PegarPercentualReceitaNaoSubstituida());
    } else {
      RepObjCaption("etq_contr_desoneracao_descri", "Desoneração Folha:");
      RepObjCaption("etq_contr_desoneracao", rc::PegarTextoIndicador(campo("DESNONERAFOLHA")));
    }
    RepObjCaption("etq_contr_entidade", rc::PegarTextoIndicador(campo("ENTIDADEEDUC")));
  }
  Kutildb::DestruirSQL(FCurCfgeSocialCompet);

  RepObjCaption("etq_contr_familia",
                rtl::FormatFloat("#,##0.00", PegarValorSalarioFamiliaMaternidade("FAMILIA", quebra)));
  RepObjCaption("etq_contr_maternidade",
                rtl::FormatFloat("#,##0.00", PegarValorSalarioFamiliaMaternidade("MATERNIDADE", quebra)));
  double fator = 100;
  if (comFator) {
    fator = PegarFatorAnexoIV();
    RepObjCaption("etq_contr_fator", fator < 100 ? "Fator " + rtl::FormatFloat("#,##0.00", fator) + "%" : "Fator");
    RepObjCaption("etq_contr_percentual", "");
    RepObjCaption("etq_contr_percentual_aux", "Percentual");
  } else {
    RepObjCaption("etq_contr_fator", "");
    RepObjCaption("etq_contr_percentual", "Percentual");
    RepObjCaption("etq_contr_percentual_aux", "");
  }
  RepPrintSection(37);

  auto r = [this](const char* nome, const std::string& texto) { RepParam(nome, texto); };
  int fpasAnterior = 0;
  double total = 0;
  for (cur.First(); !cur.Eof(); cur.Next()) {
    const int fpas = cur.FieldByName("CODIGOFPAS").AsInteger();
    if (fpas != fpasAnterior) {
      if (fpasAnterior > 0) ImprimirSecao11SeCouber();
      const std::string descr = cur.FieldByName("DESCRICAORESUMIDA").AsString();
      r("R1", fpas == 999 ? descr : rtl::IntToStr(fpas) + " - " + descr);
      for (const char* v : {"R2", "R3", "R4", "R5", "R6"}) r(v, "");
      RepPrintSection(38);
    }
    const int codigo = cur.FieldByName("CODIGOIMPOSTO").AsInteger();
    const int variacao = cur.FieldByName("VARDCTFWEB").AsInteger();
    r("R1", rtl::IntToStr(codigo) + "-" + Kutil::PreencherEsquerda(rtl::IntToStr(variacao), 2, "0") + " - " +
                cur.FieldByName("DESCRIMPOSTO").AsString());
    const double base = cur.FieldByName("BASECALCULO").AsFloat();
    const double aliquota = cur.FieldByName("ALIQUOTA").AsFloat();
    r("R2", rtl::FormatFloat("#,##0.00", base));
    std::string taxa = rtl::FormatFloat("#,##0.0000", aliquota);
    if (aliquota >= 100) {
      r("R2", "-");
      taxa = "-";
    } else if (aliquota != cur.FieldByName("MEDIA_ALIQUOTA").AsFloat()) {
      taxa = "-";
    }
    if (comFator) {
      // The part of the base the revenue contribution substitutes.
      const bool substituida = fator < 100 && ((codigo == 1138 && (variacao == 3 || variacao == 6 || variacao == 23)) ||
                                               ((codigo == 1141 || codigo == 1646) && (variacao == 2 || variacao == 22)));
      r("R5", substituida ? rtl::FormatFloat("#,##0.00", Kutil::TruncateValor(base * fator / 100, 2)) : "-");
      r("R6", taxa);
    } else {
      r("R3", taxa);
    }
    const double valor = cur.FieldByName("VALOR").AsFloat();
    r("R4", rtl::FormatFloat("#,##0.00", valor));
    RepPrintSection(38);
    total += valor;
    fpasAnterior = fpas;
  }

  ImprimirSecao10SeCouber();
  const std::string convenios =
      FCurConveniosTerceiros->IsEmpty() ? std::string() : FCurConveniosTerceiros->FieldByName("LISTACONVENIOS").AsString();
  r("R1", convenios.empty() ? std::string() : rtl::Format("*Impostos com Convênios: %s.", {convenios}));
  r("R2", "");
  r("R3", comFator ? "" : "Total:");
  r("R6", comFator ? "Total:" : "");
  r("R4", rtl::FormatFloat("#,##0.00", total));
  r("R5", "");
  RepPrintSection(38);
}
