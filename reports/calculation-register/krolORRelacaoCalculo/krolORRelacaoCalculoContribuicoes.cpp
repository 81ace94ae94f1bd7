// The contributions summary ("Resumo Contribuições"): the employer
// contributions of a company or a break as the eSocial-way calculation stored
// them, grouped by FPAS code, with the company's eSocial indicators, the
// family and maternity allowances and the taxes covered by agreements.
//
// Decisions:
// - The accounting place and the FPAS code may be missing: a contract
//   without them still counts in the totals.
// - A break without a key (no tree node) takes every row.
// - An agreement number matches whole items of LOTACAOTRIBUTARIADET.CONVENIOS
//   only: the list is wrapped in ";" and searched for ";N;", so "2;16" does
//   not match agreement 1 (a plain "%;1%" would).
#include "krolORRelacaoCalculoContribuicoes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "db/Kdmconexao_u.h"
#include "db/Kutilinclusao.h"
#include "krolORRelacaoCalculo.h"
#include "payroll/Kcontratoemvigor.h"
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

// The panel selections of the employee part on the contract's workplace and
// type.
std::string FiltroContratos(const TEntrada& e) {
  return FiltroParametro("FL.CODIGOESTAB", e.CodigoEstab) +
         (rtl::Trim(e.ClassifOrgan).empty() ? std::string()
                                            : " " + Filtro("FL.CLASSIFORGAN", e.ClassifOrgan, 2, true)) +
         FiltroParametro("FNC.CODIGOTIPOCONTR", e.CodigoTipoContrato);
}

// The panel selections of the employee part on the charge rows, and the
// employees switch.
std::string FiltroEncargos(const TEntrada& e) {
  std::string f = FiltroParametro("CE.CODIGOFUNCCONTR", e.CodigoFuncContr) +
                  FiltroParametro("CE.CODIGOOUTEMP", e.CodigoOutEmp) +
                  FiltroParametro("CE.CODIGOPROFTIPOAULA", e.CodigoProfTipoAula);
  if (!e.ExibirFunc) f += " AND 1  = 0 ";
  return f;
}

// Both, for the statements that join the workplace to each row.
std::string FiltroFuncionarios(const TEntrada& e) { return FiltroContratos(e) + FiltroEncargos(e); }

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

std::string MontarSQLEncargosPeriodo(const TEntrada& e) {
  std::string filtroTerceiros = FiltroParametro("TP.CODIGOESTAB", e.CodigoEstab) +
                                FiltroParametro("TE.CODIGOTERC", e.CodigoTerc) +
                                FiltroParametro("TP.CODIGOOUTEMP", e.CodigoOutEmp) +
                                FiltroParametro("TP.CLASSIFORGAN", e.ClassifOrgan, 2) +
                                FiltroParametro("TC.CODIGOTIPOCONTR", e.CodigoTipoContrato);
  if (!e.ExibirTerc) filtroTerceiros += " AND 1 = 0 ";
  const std::string filtroRecebimento = FiltroParametro("CE.CODIGOESTAB", e.CodigoEstab);
  const std::string modelo =
      // self-employed workers
      "SELECT CAST(%0:s AS INTEGER) PARTE, TE.CODIGOEMPRESA, TE.CODIGOIMPOSTO, ID.VARIACAOIMPOSTODCTFWEB VARDCTFWEB, "
      "IM.DESCRIMPOSTO, TE.CODIGOFPAS, TP.CODIGOESTAB, TP.CLASSIFORGAN, TP.CODIGOOUTEMP, TP.CODIGOLOCALCTB, "
      "CAST(0 AS INTEGER) CODIGOPROFTIPOAULA, FPAS.DESCRICAORESUMIDA, TE.REGRA, TE.FATOR, TE.ALIQUOTA, "
      "SUM(TE.BASECALCULO) BASECALCULO, SUM(TE.VALOR) VALOR, CAST(1 AS INTEGER) NACOMPET, "
      "CAST(NULL AS VARCHAR(200)) CONVENIOS FROM TERCEIROPGTOENCARGOS TE" +
      JuntasImposto("TE", false) +
      " JOIN TERCEIROPGTO TP ON TE.CODIGOEMPRESA = TP.CODIGOEMPRESA AND TE.CODIGOTERC = TP.CODIGOTERC"
      " AND TE.COMPETPERAPUR = TP.COMPET AND TE.SEQ = TP.SEQ"
      " LEFT JOIN FPAS ON FPAS.CODIGOFPAS = TE.CODIGOFPAS"
      " JOIN TERCEIRO TC ON TC.CODIGOTERC = TE.CODIGOTERC"
      " WHERE TE.CODIGOEMPRESA = :CODIGOEMPRESA AND TE.COMPETPERAPUR = :COMPETPERAPUR"
      " AND TE.INDAPURACAO = :INDAPURACAO %2:s"
      " GROUP BY TE.CODIGOEMPRESA, TE.CODIGOIMPOSTO, TE.VARIACAOIMPOSTO, ID.VARIACAOIMPOSTODCTFWEB, IM.DESCRIMPOSTO,"
      " TE.COMPETPERAPUR, TE.INDAPURACAO, TE.CODIGOFPAS, TP.CODIGOESTAB, TP.CLASSIFORGAN, TP.CODIGOOUTEMP,"
      " TP.CODIGOLOCALCTB, FPAS.DESCRICAORESUMIDA, TE.REGRA, TE.FATOR, TE.ALIQUOTA"
      " UNION ALL "
      // purchases of rural production
      "SELECT CAST(%1:s AS INTEGER), CE.CODIGOEMPRESA, CE.CODIGOIMPOSTO, ID.VARIACAOIMPOSTODCTFWEB, IM.DESCRIMPOSTO, "
      "CAST(999 AS INTEGER), CE.CODIGOESTAB, CAST('' AS VARCHAR(20)), CAST(0 AS INTEGER), CAST(0 AS INTEGER), "
      "CAST(0 AS INTEGER), CAST('Comercialização da Produção Rural Pessoa Física' AS VARCHAR(80)), "
      "CAST(0 AS INTEGER), CAST(0 AS INTEGER), CE.ALIQUOTA, SUM(CE.BASECALCULO), SUM(CE.VALOR), CAST(1 AS INTEGER), "
      "CAST(NULL AS VARCHAR(200)) FROM RECEBIMENTOENCARGOS CE" +
      JuntasImposto("CE", false) +
      " JOIN TERCEIRO TC ON TC.CODIGOTERC = CE.CODIGOTERC"
      " WHERE CE.CODIGOEMPRESA = :CODIGOEMPRESA AND CE.INDAPURACAO = :INDAPURACAO"
      " AND CE.COMPETPERAPUR = :COMPETPERAPUR AND CE.TIPOCOMERCIALIZACAO IN (2, 7, 9) %3:s"
      " GROUP BY CE.CODIGOEMPRESA, CE.CODIGOIMPOSTO, CE.VARIACAOIMPOSTO, ID.VARIACAOIMPOSTODCTFWEB, IM.DESCRIMPOSTO,"
      " CE.COMPETPERAPUR, CE.INDAPURACAO, CE.CODIGOESTAB, CE.ALIQUOTA";
  return rtl::Format(modelo, {Inteiro(kParteAutonomos), Inteiro(kParteRural), filtroTerceiros, filtroRecebimento});
}

std::string MontarSQLContratosEncargos(const TEntrada& e) {
  std::string periodos = FiltroPeriodo(e, "CODIGOEMPRESA");
  periodos.replace(periodos.find("CE.CODIGOPERCALCULO"), 19, "FP.CODIGOPERCALCULO");
  return "SELECT FP.CODIGOPERCALCULO, FP.CODIGOFUNCCONTR, FL.CODIGOESTAB, FL.CLASSIFORGAN FROM FUNCPERCALCULO FP"
         " JOIN FUNCLOCAL FL ON FP.CODIGOEMPRESA = FL.CODIGOEMPRESA AND FP.CODIGOFUNCCONTR = FL.CODIGOFUNCCONTR"
         " AND FP.DATALOCAL = FL.DATATRANSF"
         " JOIN FUNCCONTRATO FNC ON FNC.CODIGOEMPRESA = FP.CODIGOEMPRESA AND FNC.CODIGOFUNCCONTR = FP.CODIGOFUNCCONTR"
         " WHERE FP.CODIGOEMPRESA = :CODIGOEMPRESA" +
         periodos + FiltroContratos(e);
}

std::string MontarSQLEncargosEmpregados(const TEntrada& e) {
  return "SELECT CE.CODIGOPERCALCULO, CE.CODIGOFUNCCONTR, CE.COMPETPERAPUR, "
         "CASE WHEN CE.COMPETPERAPUR = :COMPETPERAPUR THEN 1 ELSE 0 END NACOMPET, CE.CODIGOIMPOSTO, "
         "CE.VARIACAOIMPOSTO, CE.CODIGOFPAS, CE.CODIGOOUTEMP, CE.CODIGOPROFTIPOAULA, CE.REGRA, CE.FATOR, CE.ALIQUOTA, "
         "CE.CODIGOLOTACAO, CE.TIPOLOTACAO, CASE WHEN CE.PROCESSO = 0 THEN 1 ELSE -1 END SINAL, CE.BASECALCULO, "
         "CE.VALOR FROM CALCULOENCARGOS CE WHERE CE.CODIGOEMPRESA = :CODIGOEMPRESA AND CE.INDAPURACAO = :INDAPURACAO" +
         FiltroPeriodo(e, "CODIGOEMPRESA") + FiltroEncargos(e);
}

const char* const kSQLImpostosEmpregados =
    "SELECT IM.CODIGOIMPOSTO, IM.VARIACAOIMPOSTO, ID.VARIACAOIMPOSTODCTFWEB, IM.DESCRIMPOSTO FROM IMPOSTO IM"
    " JOIN IMPOSTODETALHE ID ON IM.CODIGOIMPOSTO = ID.CODIGOIMPOSTODCTFWEB AND IM.VARIACAOIMPOSTO = ID.VARIACAOIMPOSTO"
    " WHERE IM.CODIGOGRUPOIMPOSTO <> '4.01'";
// Each option with the first day of its month, from which it is in force,
// and its day, which orders the options of one month.
const char* const kSQLLocaisContabeis =
    "SELECT CODIGOFUNCCONTR, DATAOPCAO, CODIGOLOCALCTB, DATEADD(DAY, 1 - EXTRACT(DAY FROM DATAOPCAO), DATAOPCAO) "
    "AS INICIOMES, EXTRACT(DAY FROM DATAOPCAO) AS DIA FROM FUNCLOCALCTB WHERE CODIGOEMPRESA = :CODIGOEMPRESA";
const char* const kSQLFPAS = "SELECT CODIGOFPAS, DESCRICAORESUMIDA FROM FPAS";
const char* const kSQLLotacoes =
    "SELECT CODIGOLOTACAO, TIPOLOTACAO, CONVENIOS FROM LOTACAOTRIBUTARIADET WHERE CODIGOEMPRESA = :CODIGOEMPRESA";

std::vector<TLinhaEncargo> LerEncargosPeriodo(Db::TkClientDataSet& ds) {
  std::vector<TLinhaEncargo> linhas;
  auto& fParte = ds.FieldByName("PARTE");
  auto& fEmpresa = ds.FieldByName("CODIGOEMPRESA");
  auto& fImposto = ds.FieldByName("CODIGOIMPOSTO");
  auto& fVar = ds.FieldByName("VARDCTFWEB");
  auto& fDescr = ds.FieldByName("DESCRIMPOSTO");
  auto& fFPAS = ds.FieldByName("CODIGOFPAS");
  auto& fEstab = ds.FieldByName("CODIGOESTAB");
  auto& fClassif = ds.FieldByName("CLASSIFORGAN");
  auto& fOutEmp = ds.FieldByName("CODIGOOUTEMP");
  auto& fLocal = ds.FieldByName("CODIGOLOCALCTB");
  auto& fTipoAula = ds.FieldByName("CODIGOPROFTIPOAULA");
  auto& fDescrFPAS = ds.FieldByName("DESCRICAORESUMIDA");
  auto& fRegra = ds.FieldByName("REGRA");
  auto& fFator = ds.FieldByName("FATOR");
  auto& fAliquota = ds.FieldByName("ALIQUOTA");
  auto& fBase = ds.FieldByName("BASECALCULO");
  auto& fValor = ds.FieldByName("VALOR");
  auto& fCompet = ds.FieldByName("NACOMPET");
  auto& fConvenios = ds.FieldByName("CONVENIOS");
  auto centavos = [](const Db::TField& f) { return f.IsNull() ? 0LL : std::llround(f.AsFloat() * 100); };
  for (ds.First(); !ds.Eof(); ds.Next()) {
    TLinhaEncargo l;
    l.Parte = fParte.AsInteger();
    l.CodigoEmpresa = fEmpresa.AsVariant();
    l.CodigoImposto = fImposto.AsVariant();
    l.VarDCTFWeb = fVar.AsVariant();
    l.DescrImposto = fDescr.AsVariant();
    l.CodigoFPAS = fFPAS.AsVariant();
    l.CodigoEstab = fEstab.AsVariant();
    l.ClassifOrgan = fClassif.AsVariant();
    l.CodigoOutEmp = fOutEmp.AsVariant();
    l.CodigoLocalCtb = fLocal.AsVariant();
    l.CodigoProfTipoAula = fTipoAula.AsVariant();
    l.DescricaoResumida = fDescrFPAS.AsVariant();
    l.Regra = fRegra.AsVariant();
    l.Fator = fFator.AsVariant();
    l.Aliquota = fAliquota.AsVariant();
    l.Base = centavos(fBase);
    l.Valor = centavos(fValor);
    l.NaCompetencia = fCompet.AsInteger() == 1;
    l.Convenios = fConvenios.AsVariant();
    linhas.push_back(std::move(l));
  }
  return linhas;
}

std::vector<TLinhaEncargo> SomarEncargosEmpregados(Db::TkClientDataSet& contratos, Db::TkClientDataSet& locaisCtb,
                                                   Db::TkClientDataSet& encargos, Db::TkClientDataSet& impostos,
                                                   Db::TkClientDataSet& fpas, Db::TkClientDataSet& lotacoes,
                                                   const rtl::Variant& codigoEmpresa) {
  using TOpcional = std::optional<int64_t>;
  auto opcional = [](const rtl::Variant& v) { return v.IsClear() ? TOpcional() : TOpcional(v.AsInt64()); };
  // Each contract's workplace in each period.
  std::map<std::pair<int, int>, std::pair<rtl::Variant, rtl::Variant>> localDoContrato;
  for (contratos.First(); !contratos.Eof(); contratos.Next())
    localDoContrato[{contratos.FieldByName("CODIGOPERCALCULO").AsInteger(),
                     contratos.FieldByName("CODIGOFUNCCONTR").AsInteger()}] = {
        contratos.FieldByName("CODIGOESTAB").AsVariant(), contratos.FieldByName("CLASSIFORGAN").AsVariant()};
  // Each contract's accounting-place options: the one in force at a
  // competence is the latest whose month has begun by then.
  const Kcontratoemvigor::TLinhasEmVigor opcoesCtb(locaisCtb, "CODIGOFUNCCONTR", "INICIOMES", "DIA");
  const Db::TColunaCDS& codigoCtb =
      locaisCtb.Dados()->Colunas[static_cast<size_t>(locaisCtb.FieldByName("CODIGOLOCALCTB").Index())];
  auto localCtb = [&](int contrato, double compet) {
    const int64_t l = opcoesCtb.EmVigor(contrato, compet);
    return l < 0 ? rtl::Variant::Null() : Db::ValorCelula(codigoCtb, static_cast<uint32_t>(l));
  };
  // The places (workplace and accounting place) as numbers, one number for
  // every contract of one place: the charges are summed by it, not by the
  // texts; (period, contract, competence) -> place.
  std::vector<std::tuple<rtl::Variant, rtl::Variant, rtl::Variant>> locais;
  std::map<std::tuple<int64_t, std::optional<std::string>, TOpcional>, int> localPorValor;
  std::map<std::tuple<int, int, double>, int> localDoEncargo;
  auto idLocal = [&](int periodo, int contrato, double compet) {
    const auto achado = localDoEncargo.find({periodo, contrato, compet});
    if (achado != localDoEncargo.end()) return achado->second;
    int id = -1;  // a contract the selections leave out
    const auto trabalho = localDoContrato.find({periodo, contrato});
    if (trabalho != localDoContrato.end()) {
      const auto& [estab, classif] = trabalho->second;
      const rtl::Variant ctb = localCtb(contrato, compet);
      auto [it, novo] = localPorValor.try_emplace(
          {estab.AsInt64(), classif.IsClear() ? std::optional<std::string>() : classif.AsString(), opcional(ctb)},
          static_cast<int>(locais.size()));
      if (novo) locais.emplace_back(estab, classif, ctb);
      id = it->second;
    }
    localDoEncargo.emplace(std::make_tuple(periodo, contrato, compet), id);
    return id;
  };
  // The workplace's agreements by tax place: the database compares the code
  // without its trailing blanks.
  std::map<std::string, int> lotacaoPorCodigo;
  std::vector<std::string> codigosLotacao;
  std::map<std::pair<int, int64_t>, rtl::Variant> convenios;
  auto idLotacao = [&](const std::string& codigo) {
    auto [it, novo] = lotacaoPorCodigo.try_emplace(rtl::TrimRight(codigo), static_cast<int>(codigosLotacao.size()));
    if (novo) codigosLotacao.push_back(it->first);
    return it->second;
  };
  for (lotacoes.First(); !lotacoes.Eof(); lotacoes.Next())
    convenios[{idLotacao(lotacoes.FieldByName("CODIGOLOTACAO").AsString()),
               lotacoes.FieldByName("TIPOLOTACAO").AsLargeInt()}] = lotacoes.FieldByName("CONVENIOS").AsVariant();

  // The charges summed by place and by every charge column a level selects,
  // groups or prints by (finer than any level, so each level's sums are
  // sums of these).
  using TChave = std::tuple<int, int64_t, int64_t, TOpcional, TOpcional, TOpcional, TOpcional, TOpcional, TOpcional,
                            int, TOpcional, bool>;
  struct TSoma {
    rtl::Variant Fator, Aliquota;
    long long Base = 0, Valor = 0;
  };
  std::map<TChave, TSoma> somas;
  {
    auto& fPer = encargos.FieldByName("CODIGOPERCALCULO");
    auto& fContr = encargos.FieldByName("CODIGOFUNCCONTR");
    auto& fCompet = encargos.FieldByName("COMPETPERAPUR");
    auto& fNaCompet = encargos.FieldByName("NACOMPET");
    auto& fImposto = encargos.FieldByName("CODIGOIMPOSTO");
    auto& fVariacao = encargos.FieldByName("VARIACAOIMPOSTO");
    auto& fFPAS = encargos.FieldByName("CODIGOFPAS");
    auto& fOutEmp = encargos.FieldByName("CODIGOOUTEMP");
    auto& fTipoAula = encargos.FieldByName("CODIGOPROFTIPOAULA");
    auto& fRegra = encargos.FieldByName("REGRA");
    auto& fFator = encargos.FieldByName("FATOR");
    auto& fAliquota = encargos.FieldByName("ALIQUOTA");
    auto& fLotacao = encargos.FieldByName("CODIGOLOTACAO");
    auto& fTipoLotacao = encargos.FieldByName("TIPOLOTACAO");
    auto& fSinal = encargos.FieldByName("SINAL");
    auto& fBase = encargos.FieldByName("BASECALCULO");
    auto& fValor = encargos.FieldByName("VALOR");
    auto escalado = [](const Db::TField& f) { return f.IsNull() ? TOpcional() : TOpcional(f.AsScaledInteger()); };
    for (encargos.First(); !encargos.Eof(); encargos.Next()) {
      const int local = idLocal(fPer.AsInteger(), fContr.AsInteger(), static_cast<double>(fCompet.AsDateTime()));
      if (local < 0) continue;
      const rtl::Variant lotacao = fLotacao.AsVariant();
      TChave chave{local,
                   fImposto.AsLargeInt(),
                   fVariacao.AsLargeInt(),
                   opcional(fFPAS.AsVariant()),
                   opcional(fOutEmp.AsVariant()),
                   opcional(fTipoAula.AsVariant()),
                   opcional(fRegra.AsVariant()),
                   escalado(fFator),
                   escalado(fAliquota),
                   lotacao.IsClear() ? -1 : idLotacao(lotacao.AsString()),
                   opcional(fTipoLotacao.AsVariant()),
                   fNaCompet.AsInteger() == 1};
      auto [it, nova] = somas.try_emplace(std::move(chave));
      if (nova) {
        it->second.Fator = fFator.AsVariant();
        it->second.Aliquota = fAliquota.AsVariant();
      }
      const long long sinal = fSinal.AsInteger();
      if (!fBase.IsNull()) it->second.Base += sinal * fBase.AsScaledInteger();
      if (!fValor.IsNull()) it->second.Valor += sinal * fValor.AsScaledInteger();
    }
  }
  if (somas.empty()) return {};

  // The tax catalogue (the taxes of group 4.01 are not employer charges of
  // this summary) and the FPAS descriptions, joined to the sums.
  std::map<std::pair<int64_t, int64_t>, std::pair<rtl::Variant, rtl::Variant>> catalogoImpostos;
  for (impostos.First(); !impostos.Eof(); impostos.Next())
    catalogoImpostos[{impostos.FieldByName("CODIGOIMPOSTO").AsLargeInt(),
                      impostos.FieldByName("VARIACAOIMPOSTO").AsLargeInt()}] = {
        impostos.FieldByName("VARIACAOIMPOSTODCTFWEB").AsVariant(), impostos.FieldByName("DESCRIMPOSTO").AsVariant()};
  std::map<int64_t, rtl::Variant> descricoesFPAS;
  for (fpas.First(); !fpas.Eof(); fpas.Next())
    descricoesFPAS[fpas.FieldByName("CODIGOFPAS").AsLargeInt()] = fpas.FieldByName("DESCRICAORESUMIDA").AsVariant();

  auto variante = [](const TOpcional& v) { return v ? rtl::Variant(static_cast<long long>(*v)) : rtl::Variant::Null(); };
  std::vector<TLinhaEncargo> linhas;
  for (const auto& [chave, soma] : somas) {
    const auto& [idLocal, imposto, variacao, codigoFPAS, outEmp, tipoAula, regra, fator, aliquota, idLot, tipoLot,
                 naCompet] = chave;
    const auto catalogo = catalogoImpostos.find({imposto, variacao});
    if (catalogo == catalogoImpostos.end()) continue;
    TLinhaEncargo l;
    l.Parte = kParteEmpregados;
    l.CodigoEmpresa = codigoEmpresa;
    l.CodigoImposto = rtl::Variant(static_cast<long long>(imposto));
    l.VarDCTFWeb = catalogo->second.first;
    l.DescrImposto = catalogo->second.second;
    l.CodigoFPAS = variante(codigoFPAS);
    if (codigoFPAS) {
      const auto descricao = descricoesFPAS.find(*codigoFPAS);
      l.DescricaoResumida = descricao == descricoesFPAS.end() ? rtl::Variant::Null() : descricao->second;
    } else {
      l.DescricaoResumida = rtl::Variant::Null();
    }
    std::tie(l.CodigoEstab, l.ClassifOrgan, l.CodigoLocalCtb) = locais[static_cast<size_t>(idLocal)];
    l.CodigoOutEmp = variante(outEmp);
    l.CodigoProfTipoAula = variante(tipoAula);
    l.Regra = variante(regra);
    l.Fator = soma.Fator;
    l.Aliquota = soma.Aliquota;
    l.Base = soma.Base;
    l.Valor = soma.Valor;
    l.NaCompetencia = naCompet;
    l.Convenios = rtl::Variant::Null();
    if (idLot >= 0 && tipoLot) {
      const auto c = convenios.find({idLot, *tipoLot});
      if (c != convenios.end()) l.Convenios = c->second;
    }
    linhas.push_back(std::move(l));
  }
  return linhas;
}

std::vector<TLinhaEncargo> LerEncargosEmpregados(const TEntrada& e, int codigoEmpresa, rtl::TDateTime compet,
                                                 int indApuracao) {
  const Kutildb::TValoresNomeados empresa{{"CODIGOEMPRESA", codigoEmpresa}};
  auto contratos = Kutildb::ExecutarSQL(MontarSQLContratosEncargos(e), empresa);
  auto locaisCtb = Kutildb::ExecutarSQL(kSQLLocaisContabeis, empresa);
  auto encargos = Kutildb::ExecutarSQL(MontarSQLEncargosEmpregados(e),
                                       Kutildb::TValoresNomeados{{"CODIGOEMPRESA", codigoEmpresa},
                                                                 {"COMPETPERAPUR", rtl::Variant(compet)},
                                                                 {"INDAPURACAO", indApuracao}});
  auto impostos = Kutildb::ExecutarSQL(kSQLImpostosEmpregados);
  auto fpas = Kutildb::ExecutarSQL(kSQLFPAS);
  auto lotacoes = Kutildb::ExecutarSQL(kSQLLotacoes, empresa);
  return SomarEncargosEmpregados(*contratos, *locaisCtb, *encargos, *impostos, *fpas, *lotacoes,
                                 rtl::Variant(codigoEmpresa));
}

namespace {

// Keys of Variants in the runtime's total order (Null first, numbers by
// value, texts by bytes).
struct TMenorChave {
  bool operator()(const std::vector<rtl::Variant>& a, const std::vector<rtl::Variant>& b) const {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
      const int c = rtl::Variant::Compare(a[i], b[i]);
      if (c != 0) return c < 0;
    }
    return a.size() < b.size();
  }
};

// A text as the database groups it: trailing blanks aside.
rtl::Variant Agrupado(const rtl::Variant& v) {
  return v.IsString() ? rtl::Variant(rtl::TrimRight(v.AsString())) : v;
}

// Whether a row belongs to the level: its column of the break holds the
// level's key (a level without a key takes every row).
bool DoNivel(const rtl::Variant& valor, const std::string& chave, const std::string& coluna, int tipo) {
  if (rtl::Trim(chave).empty()) return true;
  Kutilinclusao::FilterInterval(coluna, chave, tipo);  // refuses a key FilterInterval refuses
  return Kutilinclusao::ValorNaSelecao(valor, chave, tipo);
}

}  // namespace

std::vector<TLinhaResumo> ResumirContribuicoes(const std::vector<TLinhaEncargo>& linhas, const std::string& quebra,
                                               const TEntrada& e) {
  const int tipo = PegarTipoCampoQuebra(quebra, true);
  struct TSoma {
    TLinhaResumo Linha;
    bool ComAliquota = false;
    double Menor = 0;
  };
  // Key: FPAS, tax code, then the rest of the level's grouping columns.
  std::map<std::vector<rtl::Variant>, TSoma, TMenorChave> somas;
  for (const auto& l : linhas) {
    bool entra = true;
    switch (tipo) {
      case 2: entra = DoNivel(l.CodigoEstab, e.Chave, "CODIGOESTAB", 1); break;
      case 3:
        entra = DoNivel(l.ClassifOrgan, e.Chave, "ClassifOrgan", 2) &&
                Kutilinclusao::ValorNaSelecao(l.CodigoEstab, rtl::IntToStr(e.EstabSuperior), 1);
        break;
      case 4: entra = DoNivel(l.CodigoOutEmp, e.Chave, "CODIGOOUTEMP", 1); break;
      case 5: entra = DoNivel(l.CodigoLocalCtb, e.Chave, "CODIGOLOCALCTB", 1); break;
      case 6: entra = DoNivel(l.CodigoProfTipoAula, e.Chave, "CODIGOPROFTIPOAULA", 1); break;
      default: entra = DoNivel(l.CodigoEmpresa, e.Chave, "CodigoEmpresa", 1);
    }
    if (!entra) continue;
    std::vector<rtl::Variant> chave = {l.CodigoFPAS, l.CodigoImposto, l.VarDCTFWeb, Agrupado(l.DescrImposto),
                                       Agrupado(l.DescricaoResumida), l.Fator};
    if (tipo == 3 || tipo == 4) chave.push_back(l.Regra);
    auto [it, nova] = somas.try_emplace(std::move(chave));
    TSoma& s = it->second;
    if (nova) {
      s.Linha.CodigoFPAS = l.CodigoFPAS.IsNull() ? 0 : l.CodigoFPAS.AsInteger();
      s.Linha.DescricaoResumida = l.DescricaoResumida.IsNull() ? std::string() : l.DescricaoResumida.AsString();
      s.Linha.CodigoImposto = l.CodigoImposto.IsNull() ? 0 : l.CodigoImposto.AsInteger();
      s.Linha.VarDCTFWeb = l.VarDCTFWeb.IsNull() ? 0 : l.VarDCTFWeb.AsInteger();
      s.Linha.DescrImposto = l.DescrImposto.IsNull() ? std::string() : l.DescrImposto.AsString();
    }
    s.Linha.Base += static_cast<double>(l.Base);
    s.Linha.Valor += static_cast<double>(l.Valor);
    if (!l.Aliquota.IsNull()) {
      const double a = l.Aliquota.AsFloat();
      if (!s.ComAliquota) {
        s.Linha.Aliquota = s.Menor = a;
        s.ComAliquota = true;
      } else {
        s.Linha.Aliquota = std::max(s.Linha.Aliquota, a);
        s.Menor = std::min(s.Menor, a);
      }
    }
  }
  std::vector<TLinhaResumo> out;
  for (auto& [chave, s] : somas) {
    s.Linha.Base /= 100;
    s.Linha.Valor /= 100;
    s.Linha.AliquotaUnica = s.Linha.Aliquota == s.Menor;
    out.push_back(s.Linha);
  }
  return out;
}

std::string ListarConvenios(const std::vector<TLinhaEncargo>& linhas, const std::string& quebra, const TEntrada& e) {
  // The agreement number of each third-party tax code.
  static const std::map<int, int> kConvenios = {{1170, 1},    {1176, 2},    {1181, 4},    {1184, 8},    {1191, 16},
                                                {1196, 32},   {1200, 64},   {1202, 128},  {1209, 256},  {1213, 512},
                                                {1218, 1024}, {1221, 2048}, {1225, 4096}};
  const int tipo = PegarTipoCampoQuebra(quebra, false);
  std::set<std::string> itens;
  // The agreements text of a workplace, tested once per text and tax code.
  std::map<std::pair<std::string, int>, bool> testado;
  for (const auto& l : linhas) {
    if (l.Parte != kParteEmpregados || !l.NaCompetencia || l.Convenios.IsNull() || l.VarDCTFWeb.IsNull()) continue;
    bool entra = true;
    switch (tipo) {
      case 2: entra = DoNivel(l.CodigoEstab, e.Chave, "FL.CODIGOESTAB", 1); break;
      case 3: entra = DoNivel(l.ClassifOrgan, e.Chave, "FL.CLASSIFORGAN", 2); break;
      case 4: entra = DoNivel(l.CodigoOutEmp, e.Chave, "CE.CODIGOOUTEMP", 1); break;
      case 5: entra = DoNivel(l.CodigoLocalCtb, e.Chave, "FC.CODIGOLOCALCTB", 1); break;
      case 6: entra = DoNivel(l.CodigoProfTipoAula, e.Chave, "CE.CODIGOPROFTIPOAULA", 1); break;
      default: break;
    }
    if (!entra) continue;
    const int imposto = l.CodigoImposto.AsInteger();
    const auto convenio = kConvenios.find(imposto);
    if (convenio == kConvenios.end()) continue;
    const std::string texto = l.Convenios.AsString();
    auto [it, novo] = testado.try_emplace({texto, imposto}, false);
    if (novo) it->second = (";" + texto + ";").find(";" + rtl::IntToStr(convenio->second) + ";") != std::string::npos;
    if (it->second) itens.insert(rtl::IntToStr(imposto) + "/" + rtl::IntToStr(l.VarDCTFWeb.AsInteger()));
  }
  std::string lista;
  for (const auto& i : itens) lista += (lista.empty() ? "" : ";") + i;
  return lista;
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
  return e;
}

const std::vector<rc::TLinhaEncargo>& TkrolORRelacaoCalculo::EncargosPeriodo() {
  if (!FEncargosPeriodo) {
    const rc::TEntrada entrada = EntradaContribuicoes("CodigoEmpresa");
    const Kutildb::TValoresNomeados valores{{"CODIGOEMPRESA", FCodigoEmpresa},
                                            {"COMPETPERAPUR", rtl::Variant(FCompet)},
                                            {"INDAPURACAO", PegarIndApuracao()}};
    FEncargosPeriodo = rc::LerEncargosPeriodo(*Kutildb::ExecutarSQL(rc::MontarSQLEncargosPeriodo(entrada), valores));
    for (auto& l : rc::LerEncargosEmpregados(entrada, FCodigoEmpresa, FCompet, PegarIndApuracao()))
      FEncargosPeriodo->push_back(std::move(l));
  }
  return *FEncargosPeriodo;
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
    ~TFim() { Kutildb::DestruirSQL(self.FCurCfgeSocialCompet); }
  } fim{*this};
  const rc::TEntrada entrada = EntradaContribuicoes(quebra);
  const auto linhas = rc::ResumirContribuicoes(EncargosPeriodo(), quebra, entrada);
  if (linhas.empty()) return;
  FinalizarPagina();
  const std::string convenios = rc::ListarConvenios(EncargosPeriodo(), quebra, entrada);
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
  for (const auto& linha : linhas) {
    const int fpas = linha.CodigoFPAS;
    if (fpas != fpasAnterior) {
      if (fpasAnterior > 0) ImprimirSecao11SeCouber();
      const std::string& descr = linha.DescricaoResumida;
      r("R1", fpas == 999 ? descr : rtl::IntToStr(fpas) + " - " + descr);
      for (const char* v : {"R2", "R3", "R4", "R5", "R6"}) r(v, "");
      RepPrintSection(38);
    }
    const int codigo = linha.CodigoImposto;
    const int variacao = linha.VarDCTFWeb;
    r("R1", rtl::IntToStr(codigo) + "-" + Kutil::PreencherEsquerda(rtl::IntToStr(variacao), 2, "0") + " - " +
                linha.DescrImposto);
    const double base = linha.Base;
    const double aliquota = linha.Aliquota;
    r("R2", rtl::FormatFloat("#,##0.00", base));
    std::string taxa = rtl::FormatFloat("#,##0.0000", aliquota);
    if (aliquota >= 100) {
      r("R2", "-");
      taxa = "-";
    } else if (!linha.AliquotaUnica) {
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
    const double valor = linha.Valor;
    r("R4", rtl::FormatFloat("#,##0.00", valor));
    RepPrintSection(38);
    total += valor;
    fpasAnterior = fpas;
  }

  ImprimirSecao10SeCouber();
  r("R1", convenios.empty() ? std::string() : rtl::Format("*Impostos com Convênios: %s.", {convenios}));
  r("R2", "");
  r("R3", comFator ? "" : "Total:");
  r("R6", comFator ? "Total:" : "");
  r("R4", rtl::FormatFloat("#,##0.00", total));
  r("R5", "");
  RepPrintSection(38);
}
