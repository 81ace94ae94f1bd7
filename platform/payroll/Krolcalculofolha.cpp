#include "payroll/Krolcalculofolha.h"

#include <algorithm>
#include <map>
#include <vector>

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolconsultamedia.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/Rounding.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Krolcalculofolha {

namespace {

struct TLinha {
  double Referencia = 0;
  double Valor = 0;
  double Base = 0;
  bool TemBase = false;
};

double Arred(double v) { return rtl::RoundHalfAwayFromZero(v, 2); }

int Codigo(const std::string& selecao, const char* oque) {
  const std::string t = rtl::Trim(selecao);
  const int v = rtl::StrToIntDef(t, -1);
  if (v < 0 || t.empty() || t.find_first_not_of("0123456789") != std::string::npos)
    throw rtl::Exception(std::string("O cálculo da rescisão precisa de um só código de ") + oque + ": \"" + t +
                         "\".");
  return v;
}

// Days from a to b, both counted.
int Dias(rtl::TDateTime a, rtl::TDateTime b) { return static_cast<int>(rtl::Trunc(b) - rtl::Trunc(a)) + 1; }

// Twelfths from `inicio` to `fim`: one per month slice from `inicio` with 15
// days or more up to `fim`, at most the period's twelve.
int AvosPeriodo(rtl::TDateTime inicio, rtl::TDateTime fim) {
  int avos = 0;
  for (int i = 0; i < 12; ++i) {
    const rtl::TDateTime de = rtl::IncMonth(inicio, i);
    if (de > fim) break;
    const rtl::TDateTime ate = std::min(rtl::IncDay(rtl::IncMonth(inicio, i + 1), -1), fim);
    if (Dias(de, ate) >= 15) ++avos;
  }
  return avos;
}

// Twelfths of the 13th salary: the calendar months from January of `ano` up
// to `fim` with 15 days or more of service since the admission.
int Avos13(rtl::TDateTime admissao, int ano, rtl::TDateTime fim) {
  int avos = 0;
  for (rtl::TDateTime primeiro = rtl::EncodeDate(ano, 1, 1); primeiro <= fim; primeiro = rtl::IncMonth(primeiro, 1)) {
    const rtl::TDateTime de = std::max(primeiro, admissao);
    const rtl::TDateTime ate = std::min(rtl::EndOfTheMonth(primeiro), fim);
    if (de <= ate && Dias(de, ate) >= 15) ++avos;
  }
  return avos;
}

struct TFaixa {
  double Limite;
  double Aliquota;
  double Deduzir;
};

// The bands (limit, rate, deduction) a statement selects for the date :Data.
std::vector<TFaixa> Faixas(const std::string& sql, rtl::TDateTime data) {
  std::vector<TFaixa> faixas;
  auto f = Kutildb::ExecutarSQL(sql, Kutildb::TValoresNomeados{{"Data", rtl::Variant(data)}});
  for (f->First(); !f->Eof(); f->Next())
    faixas.push_back({f->Fields(0).AsFloat(), f->Fields(1).AsFloat(), f->Fields(2).AsFloat()});
  return faixas;
}

double INSS(const std::vector<TFaixa>& faixas, double base, double* aliquota) {
  if (base <= 0 || faixas.empty()) return 0;
  const TFaixa* f = &faixas.back();
  for (const auto& faixa : faixas)
    if (base <= faixa.Limite) {
      f = &faixa;
      break;
    }
  base = std::min(base, faixas.back().Limite);
  const double taxa = f->Aliquota > 1 ? f->Aliquota / 100 : f->Aliquota;
  if (aliquota != nullptr) *aliquota = std::max(*aliquota, taxa * 100);
  return Arred(Arred(base * taxa) - f->Deduzir);
}

// The IRRF of a base already net of its deductions, by the ordinary table's
// bands (rate as a percentage, deduction per band): the base at the rate,
// rounded to the cent, less the band's deduction.
double IRRF(const std::vector<TFaixa>& faixas, double base, double& aliquota) {
  aliquota = 0;
  if (base <= 0) return 0;
  for (const auto& f : faixas)
    if (base <= f.Limite) {
      aliquota = f.Aliquota;
      return std::max(0.0, Arred(Arred(base * f.Aliquota / 100) - f.Deduzir));
    }
  return 0;
}

// Dependants deducted from the IRRF base at `data`: those of the contract's
// person still open then and under their income-tax age limit, unless one of
// their DEPENDPERIR periods on the contract covers the date (a period takes
// the dependant out, as the dependants declarations read it).
int DependentesIR(int empresa, int contrato, rtl::TDateTime data) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT COUNT(*) FROM DEPENDENTE D JOIN FUNCCONTRATO F ON F.CODIGOFUNC = D.CODIGOFUNC "
      "WHERE F.CODIGOEMPRESA = :Empresa AND F.CODIGOFUNCCONTR = :Contrato "
      "AND (D.DATABAIXA IS NULL OR D.DATABAIXA > :Data) "
      "AND D.IDADELIMIR > 0 AND D.DATANASC IS NOT NULL AND DATEADD(D.IDADELIMIR YEAR TO D.DATANASC) > :Data "
      "AND NOT EXISTS (SELECT 1 FROM DEPENDPERIR P WHERE P.CODIGOEMPRESA = F.CODIGOEMPRESA AND "
      "P.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR AND P.CODIGODEPEND = D.CODIGODEPEND AND P.DATAINICIAL <= :Data "
      "AND (P.DATAFINAL IS NULL OR P.DATAFINAL >= :Data))",
      Kutildb::TValoresNomeados{{"Empresa", empresa}, {"Contrato", contrato}, {"Data", rtl::Variant(data)}});
  return ds->IsEmpty() ? 0 : ds->Fields(0).AsInteger();
}

// The simplified monthly discount of the ordinary IRRF table in force at
// `data` (0 where the table has none).
double DescontoSimplificado(rtl::TDateTime data) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT COALESCE(DESCONTOSIMPLIFICADO, 0) FROM FAIXAIRRF WHERE TIPOTABELA = 1 AND DATAINICIAL <= :Data "
      "ORDER BY DATAINICIAL DESC",
      Kutildb::TValoresNomeados{{"Data", rtl::Variant(data)}}, true, false, 1);
  return ds->IsEmpty() ? 0 : ds->Fields(0).AsFloat();
}

// What the monthly payrolls of months before the termination's, paid in
// the month of the termination's payment, paid and withheld: their income
// as calculated (the provents total less the family allowance and the
// absences), their INSS, alimony and IRRF.
struct TFolhaDoMes {
  double Rendimento = 0, INSS = 0, Pensao = 0, IRRF = 0;
};
TFolhaDoMes FolhaPagaNoMes(int empresa, int contrato, rtl::TDateTime dataResc, rtl::TDateTime pagamento) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT COALESCE(SUM(CASE WHEN C.CODIGOEVENTO = 5021 THEN C.VALOREVENTO WHEN E.TIPOEVENTONUM = 1 AND "
      "E.CODIGOESTRUT STARTING WITH '01.09' THEN -C.VALOREVENTO WHEN E.TIPOEVENTONUM = 3 AND E.CODIGOESTRUT "
      "STARTING WITH '02.01' THEN -C.VALOREVENTO ELSE 0 END), 0) RENDIMENTO, "
      "COALESCE(SUM(CASE WHEN C.CODIGOEVENTO = :INSS THEN C.VALOREVENTO ELSE 0 END), 0) INSS, "
      "COALESCE(SUM(CASE WHEN E.TIPOEVENTONUM = 3 AND E.CODIGOESTRUT STARTING WITH '97.02' THEN C.VALOREVENTO "
      "ELSE 0 END), 0) PENSAO, "
      "COALESCE(SUM(CASE WHEN C.CODIGOEVENTO = :IRRF THEN C.VALOREVENTO ELSE 0 END), 0) IRRF "
      "FROM CALCULOEVENTO C JOIN EVENTO E ON E.CODIGOEVENTO = C.CODIGOEVENTO JOIN PERIODOCALCULO P ON "
      "P.CODIGOEMPRESA = C.CODIGOEMPRESA AND P.CODIGOPERCALCULO = C.CODIGOPERCALCULO WHERE C.CODIGOEMPRESA = "
      ":Empresa AND C.CODIGOFUNCCONTR = :Contrato AND P.CODIGOTIPOCALC = 1 AND P.COMPET < :MesRescisao AND "
      "P.DATAPGTO BETWEEN :InicioPagamento AND :FimPagamento",
      Kutildb::TValoresNomeados{{"INSS", kEventoINSS},
                                {"IRRF", kEventoIRRF},
                                {"Empresa", empresa},
                                {"Contrato", contrato},
                                {"MesRescisao", rtl::Variant(rtl::StartOfTheMonth(dataResc))},
                                {"InicioPagamento", rtl::Variant(rtl::StartOfTheMonth(pagamento))},
                                {"FimPagamento", rtl::Variant(rtl::DateOf(rtl::EndOfTheMonth(pagamento)))}});
  return {ds->FieldByName("RENDIMENTO").AsFloat(), ds->FieldByName("INSS").AsFloat(),
          ds->FieldByName("PENSAO").AsFloat(), ds->FieldByName("IRRF").AsFloat()};
}

// Writes one event line of the termination (the base only when it has one).
void GravarEvento(int empresa, int contrato, int16_t complementar, int codigo, const TLinha& l) {
  Kutildb::ExecutarComando(
      "INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
      "VALOREVENTO, BASEEVENTO) VALUES (:Empresa, :Contrato, :Complementar, :Evento, :Ref, :Valor, :Base)",
      Kutildb::TValoresNomeados{{"Empresa", empresa},
                                {"Contrato", contrato},
                                {"Complementar", static_cast<int>(complementar)},
                                {"Evento", codigo},
                                {"Ref", l.Referencia},
                                {"Valor", l.Valor},
                                {"Base", l.TemBase ? rtl::Variant(l.Base) : rtl::Variant::Null()}});
}

// An averaged event's monthly average in the termination: value and (hour
// averages) minutes.
struct TMedia {
  double Valor = 0;
  double Minutos = 0;
};

// The averages of the averaged events (EVENTOMEDIA) by the averages engine,
// as the termination statement shows them: per averaged event the sum of the
// options it used. The engine averages the events of the calculation, so
// each averaged event is put in the termination's events first (at zero,
// beside the typed events, whose values fill the termination's own month),
// and those rows are removed again afterwards.
std::map<int, TMedia> Medias(int empresa, int contrato, int16_t complementar, rtl::TDateTime dataResc,
                             rtl::TDateTime admissao, const std::map<int, TLinha>& digitados) {
  const Kutildb::TValoresNomeados chave{
      {"Empresa", empresa}, {"Contrato", contrato}, {"Complementar", static_cast<int>(complementar)}};
  const std::string ondeChave =
      " WHERE CODIGOEMPRESA = :Empresa AND CODIGOFUNCCONTR = :Contrato AND COMPLEMENTAR = :Complementar";
  std::map<int, TLinha> semente = digitados;
  {
    std::string procedimentos;
    for (int p : Krolconsultamedia::kProcedimentosMedia)
      procedimentos += (procedimentos.empty() ? "" : ", ") + std::to_string(p);
    auto ds = Kutildb::ExecutarSQL(
        "SELECT DISTINCT M.CODIGOEVENTO FROM EVENTOMEDIA M JOIN EVENTO E ON "
        "E.CODIGOEVENTO = M.CODIGOEVENTO WHERE E.CODIGOPROCED IN (" +
        procedimentos + ")");
    for (ds->First(); !ds->Eof(); ds->Next()) semente.emplace(ds->Fields(0).AsInteger(), TLinha{});
  }
  std::map<int, TMedia> medias;
  if (semente.size() == digitados.size()) return medias;
  Kutildb::ExecutarComando("DELETE FROM RESCISAOEVENTO" + ondeChave, chave);
  for (const auto& [codigo, linha] : semente) GravarEvento(empresa, contrato, complementar, codigo, linha);
  bool proporcional = false;
  Krolconsultamedia::TrolOConsultaMedia motor;
  motor.TipoCalculo = complementar == 1 ? 60 : 61;
  motor.Competencia = rtl::StartOfTheMonth(dataResc);
  motor.DataInicial =
      Krolconsultamedia::CalcularDataInicialRescisao(empresa, contrato, dataResc, admissao, proporcional);
  motor.DataFinal = dataResc;
  motor.DivisorProporcional = proporcional;
  motor.CodigoEmpresa = std::to_string(empresa);
  motor.CodigoFuncContr = std::to_string(contrato);
  motor.Complementar = complementar;
  motor.GerarDescartadas = false;
  motor.Executar();
  Kutildb::ExecutarComando("DELETE FROM RESCISAOEVENTO" + ondeChave, chave);
  if (auto* resultado = motor.EventoMediaCalculo())
    for (const auto& [evento, opcoes] : *resultado)
      for (const auto& o : opcoes) {
        if (!o->Utilizada) continue;
        medias[evento].Valor += o->ValorMedia;
        if (o->MediaHoras()) medias[evento].Minutos += o->Resultado.Media;
      }
  return medias;
}

}  // namespace

TCalculoFolha::TCalculoFolha(const void*) {}

void TCalculoFolha::ExecutarCalculo(int tipo) {
  if (tipo != kCalculoRescisao) throw rtl::Exception("Tipo de cálculo não disponível: " + std::to_string(tipo));
  CalcularRescisao();
}

void TCalculoFolha::CalcularRescisao() {
  const int empresa = Codigo(Empresas, "empresa");
  const int contrato = Codigo(Contratos, "contrato");
  const Kutildb::TValoresNomeados chave{
      {"Empresa", empresa}, {"Contrato", contrato}, {"Complementar", static_cast<int>(Complementar)}};
  const std::string ondeChave =
      " WHERE CODIGOEMPRESA = :Empresa AND CODIGOFUNCCONTR = :Contrato AND COMPLEMENTAR = :Complementar";
  const std::string ident = "o contrato " + std::to_string(contrato) + " da empresa " + std::to_string(empresa);

  auto resc = Kutildb::ExecutarSQL(
      "SELECT R.DATARESC, R.DATAPGTORESC, R.TIPOAVISO, R.DIASAVINDEN, F.DATAADM, F.VALORSAL, F.TIPOSAL FROM RESCISAO R "
      "JOIN FUNCCONTRATO F ON F.CODIGOEMPRESA = R.CODIGOEMPRESA AND F.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR "
      "WHERE R.CODIGOEMPRESA = :Empresa AND R.CODIGOFUNCCONTR = :Contrato AND R.COMPLEMENTAR = :Complementar",
      chave);
  if (resc->IsEmpty()) throw rtl::Exception("Não há rescisão gravada para " + ident + ".");
  const rtl::TDateTime dataResc = rtl::Trunc(resc->FieldByName("DATARESC").AsDateTime());
  const rtl::TDateTime admissao = rtl::Trunc(resc->FieldByName("DATAADM").AsDateTime());
  const std::string dataTexto = rtl::DateToStr(dataResc);
  // Income tax is withheld on payment: the table, the deductions and the
  // month's other income are those of the payment date.
  rtl::TDateTime pagamento = dataResc;
  if (!resc->FieldByName("DATAPGTORESC").IsNull()) pagamento = rtl::Trunc(resc->FieldByName("DATAPGTORESC").AsDateTime());

  // The salary in force at the termination date.
  auto sal = Kutildb::ExecutarSQL(
      "SELECT FIRST 1 VALORSAL, TIPOSALARIO FROM FUNCSALARIO WHERE CODIGOEMPRESA = :Empresa AND "
      "CODIGOFUNCCONTR = :Contrato AND DATAINICIAL <= :Data ORDER BY DATAINICIAL DESC, SEQ DESC",
      Kutildb::TValoresNomeados{{"Empresa", empresa}, {"Contrato", contrato}, {"Data", rtl::Variant(dataResc)}});
  double valorSal = 0;
  int tipoSal = 1;
  if (!sal->IsEmpty() && !sal->FieldByName("VALORSAL").IsNull()) {
    valorSal = sal->FieldByName("VALORSAL").AsFloat();
    tipoSal = sal->FieldByName("TIPOSALARIO").IsNull() ? 1 : sal->FieldByName("TIPOSALARIO").AsInteger();
  } else {
    valorSal = resc->FieldByName("VALORSAL").AsFloat();
    tipoSal = rtl::StrToIntDef(rtl::Trim(resc->FieldByName("TIPOSAL").AsString()), 1);
  }
  if (valorSal <= 0) throw rtl::Exception("Não há salário para " + ident + " em " + dataTexto + ".");
  const double salario = tipoSal == 4 ? valorSal * 30 : tipoSal == 5 ? valorSal * 220 : valorSal;

  const std::vector<TFaixa> faixas = Faixas(
      "SELECT LIMITEATE, ALIQUOTA, DEDUZIR FROM FAIXAINSS WHERE CODIGOTABINSS = 1 AND TIPOFAIXA = 1 AND "
      "DATAINICIAL = (SELECT MAX(X.DATAINICIAL) FROM FAIXAINSS X WHERE X.CODIGOTABINSS = 1 AND "
      "X.TIPOFAIXA = 1 AND X.DATAINICIAL <= :Data) ORDER BY LIMITEATE",
      dataResc);
  if (CalcularINSS && faixas.empty())
    throw rtl::Exception("Não existe tabela de INSS em vigor em " + dataTexto + " para " + ident + ".");

  const std::vector<TFaixa> faixasIR = Faixas(
      "SELECT LIMITEATE, ALIQUOTA, DEDUZIR FROM FAIXAIRRF WHERE TIPOTABELA = 1 AND DATAINICIAL = "
      "(SELECT MAX(X.DATAINICIAL) FROM FAIXAIRRF X WHERE X.TIPOTABELA = 1 AND X.DATAINICIAL <= :Data) "
      "ORDER BY LIMITEATE",
      pagamento);

  std::map<int, TLinha> eventos;
  std::map<int, bool> provento;  // code -> provent (true) or discount
  const auto lancar = [&](int codigo, double ref, double valor, bool ehProvento) {
    if (valor == 0) return;
    eventos[codigo] = TLinha{ref, Arred(valor), 0, false};
    provento[codigo] = ehProvento;
  };

  // The events typed for the termination. They take the place of a
  // calculated event of the same code.
  std::map<int, TLinha> digitados;
  std::map<int, bool> digitadoProvento;
  double pensao = 0;  // the typed alimony, a legal deduction of the income tax
  auto movim = Kutildb::ExecutarSQL(
      "SELECT M.CODIGOEVENTO, M.REFEREVENTO, M.VALOREVENTO, E.REFEREVENTO AS TIPOREFER, E.TIPOEVENTONUM, "
      "E.CODIGOPROCED, E.VALORCALCULO, E.CODIGOESTRUT FROM RESCISAOMOVIM M JOIN EVENTO E ON E.CODIGOEVENTO = M.CODIGOEVENTO "
      "WHERE M.CODIGOEMPRESA = :Empresa AND M.CODIGOFUNCCONTR = :Contrato AND M.COMPLEMENTAR = :Complementar "
      "ORDER BY M.CODIGOEVENTO",
      chave);
  for (movim->First(); !movim->Eof(); movim->Next()) {
    const int codigo = movim->FieldByName("CODIGOEVENTO").AsInteger();
    const int tipo = movim->FieldByName("TIPOEVENTONUM").AsInteger();
    const bool ehProvento = tipo == 1 || tipo == 2 || tipo == 5;
    if (!ehProvento && tipo != 3 && tipo != 6) {
      FAviso.AddAviso("Evento " + std::to_string(codigo) + " não é provento nem desconto: não foi calculado.",
                      empresa, contrato);
      continue;
    }
    const double ref = movim->FieldByName("REFEREVENTO").AsFloat();
    double valor = movim->FieldByName("VALOREVENTO").AsFloat();
    if (movim->FieldByName("VALOREVENTO").IsNull() || valor == 0) {
      const std::string tipoRefer = rtl::Trim(movim->FieldByName("TIPOREFER").AsString());
      // Overtime is paid at its rate: the event's calculation value is the
      // percentage added to the hour.
      const double adicional = movim->FieldByName("CODIGOPROCED").AsInteger() == kProcedimentoHorasExtras
                                   ? movim->FieldByName("VALORCALCULO").AsFloat() / 100
                                   : 0;
      valor = tipoRefer == "2"   ? ref / 60 * salario / 220 * (1 + adicional)
              : tipoRefer == "1" ? salario / 30 * ref
              : tipoRefer == "3" ? salario * ref / 100
                                 : ref;
    }
    if (valor == 0) {
      FAviso.AddAviso("Evento " + std::to_string(codigo) + " informado sem valor nem referência.", empresa,
                      contrato);
      continue;
    }
    digitados[codigo] = TLinha{ref, Arred(valor), 0, false};
    digitadoProvento[codigo] = ehProvento;
    if (!ehProvento && rtl::Trim(movim->FieldByName("CODIGOESTRUT").AsString()).rfind("97.02", 0) == 0)
      pensao += Arred(valor);
  }

  // The averages of variable pay are paid as their events and, with the
  // salary, make the remuneration for termination purposes, on which the
  // notice, the vacation and the 13th salary are paid.
  double remuneracao = salario;
  const auto medias = Medias(empresa, contrato, Complementar, dataResc, admissao, digitados);
  for (const auto& [codigo, media] : medias) {
    const double valor = Arred(media.Valor);
    if (valor == 0 || digitados.count(codigo)) continue;
    lancar(codigo, media.Minutos, valor, true);
    remuneracao += valor;
  }

  const rtl::TDateTime inicioMes = rtl::StartOfTheMonth(dataResc);
  const int diasSaldo = std::min(30, Dias(std::max(inicioMes, admissao), dataResc));
  lancar(1020, diasSaldo, salario / 30 * diasSaldo, true);
  const int tipoAviso = resc->FieldByName("TIPOAVISO").AsInteger();
  if (CalcularAvisoPrevio && (tipoAviso == 2 || tipoAviso == 4)) {
    const int dias = resc->FieldByName("DIASAVINDEN").AsInteger();
    lancar(1030, dias, remuneracao / 30 * dias, true);
  }
  // An indemnified notice counts as service: the 13th salary and the
  // vacation count their twelfths to the notice's last day.
  rtl::TDateTime fimServico = dataResc;
  if (CalcularAvisoPrevio && (tipoAviso == 2 || tipoAviso == 4))
    fimServico = rtl::IncDay(dataResc, std::max(0, resc->FieldByName("DIASAVINDEN").AsInteger()));
  int avosFerias = 0;
  if (CalcularFerias) {
    int anos = 0;
    while (rtl::IncYear(admissao, anos + 1) <= dataResc) ++anos;
    const rtl::TDateTime inicio = rtl::IncYear(admissao, anos);
    avosFerias = AvosPeriodo(inicio, fimServico);
    const double ferias = Arred(remuneracao / 12 * avosFerias);
    lancar(1040, avosFerias, ferias, true);
    lancar(1050, 0, ferias / 3, true);
  }
  if (CalcularDecimoTerceiro) {
    const int avos = Avos13(admissao, rtl::YearOf(dataResc), fimServico);
    lancar(1180, avos, remuneracao / 12 * avos, true);
  }
  for (const auto& [codigo, linha] : digitados) {
    eventos.erase(codigo);
    lancar(codigo, linha.Referencia, linha.Valor, digitadoProvento[codigo]);
  }

  // INSS and IRRF: the 13th salary is taxed apart from the rest; the
  // indemnified notice and the vacation pay neither.
  double base = 0;
  for (const auto& [codigo, linha] : eventos)
    if (provento[codigo] && codigo != 1030 && codigo != 1040 && codigo != 1050 && codigo != 1180)
      base += linha.Valor;
  const double base13 = eventos.count(1180) ? eventos[1180].Valor : 0;
  const auto lancarImposto = [&](int codigo, double ref, double valor, double baseImposto) {
    if (valor <= 0) return;
    lancar(codigo, ref, valor, false);
    eventos[codigo].Base = baseImposto;
    eventos[codigo].TemBase = true;
  };
  double inss = 0, inss13 = 0;
  if (CalcularINSS) {
    double aliquota = 0, aliquota13 = 0;
    inss = INSS(faixas, base, &aliquota);
    inss13 = INSS(faixas, base13, &aliquota13);
    lancarImposto(kEventoINSS, aliquota, inss, base);
    lancarImposto(kEventoINSS13, aliquota13, inss13, base13);
  }
  // IRRF of the month of payment: the termination's salary items and the
  // payroll of an earlier month paid in that month, less the larger of the
  // legal deductions (both INSS, alimony, the dependants) and the simplified
  // discount, less what that payroll withheld. The 13th salary is taxed on
  // its own, less its INSS and the dependants.
  const double deducaoDependentes =
      DependentesIR(empresa, contrato, pagamento) * Krolsfuncoes_u::GetDeducaoPorDependenteIRRF(pagamento);
  const TFolhaDoMes folha = FolhaPagaNoMes(empresa, contrato, dataResc, pagamento);
  {
    const double legais = inss + folha.INSS + pensao + folha.Pensao + deducaoDependentes;
    const double baseIR =
        std::max(0.0, Arred(base + folha.Rendimento - std::max(legais, DescontoSimplificado(pagamento))));
    double aliquota = 0;
    const double ir = Arred(IRRF(faixasIR, baseIR, aliquota) - folha.IRRF);
    lancarImposto(kEventoIRRF, aliquota, ir, baseIR);
  }
  {
    const double baseIR = Arred(base13 - inss13 - deducaoDependentes);
    double aliquota = 0;
    const double ir = IRRF(faixasIR, baseIR, aliquota);
    lancarImposto(kEventoIRRF13, aliquota, ir, baseIR);
  }

  double proventos = 0, descontos = 0;
  for (const auto& [codigo, linha] : eventos) (provento[codigo] ? proventos : descontos) += linha.Valor;

  Kutildb::ExecutarComando("DELETE FROM RESCISAOEVENTO" + ondeChave, chave);
  const auto gravar = [&](int codigo, const TLinha& l) {
    GravarEvento(empresa, contrato, Complementar, codigo, l);
  };
  for (const auto& [codigo, linha] : eventos) gravar(codigo, linha);
  if (GravarTotais) {
    gravar(5021, TLinha{0, Arred(proventos), 0, false});
    gravar(5023, TLinha{0, Arred(descontos), 0, false});
    gravar(5020, TLinha{0, Arred(proventos - descontos), 0, false});
  }
  Kutildb::ExecutarComando(
      "UPDATE RESCISAO SET DIASSALDOSALARIO = :Dias, DIASTRAB = :Dias, AVOSFERIASPROP = :Avos, SALFINAL = "
      ":Salario, REMUNRESCISAO = :Remuneracao" +
          ondeChave,
      Kutildb::TValoresNomeados{{"Dias", diasSaldo},
                                {"Avos", avosFerias},
                                {"Salario", salario},
                                {"Remuneracao", Arred(remuneracao)},
                                {"Empresa", empresa},
                                {"Contrato", contrato},
                                {"Complementar", static_cast<int>(Complementar)}});
}

}  // namespace Krolcalculofolha
