#include "payroll/Krolcalculofolha.h"

#include <algorithm>
#include <map>
#include <vector>

#include "db/DataSet.h"
#include "db/Kutildb.h"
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
// days or more up to `fim`.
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

// Twelfths of the 13th salary: calendar months of the year up to `fim` with
// 15 days or more worked since the admission.
int Avos13(rtl::TDateTime admissao, rtl::TDateTime fim) {
  int avos = 0;
  for (int mes = 1; mes <= rtl::MonthOf(fim); ++mes) {
    const rtl::TDateTime primeiro = rtl::EncodeDate(rtl::YearOf(fim), mes, 1);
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
  return Arred(base * taxa - f->Deduzir);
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
      "SELECT R.DATARESC, R.TIPOAVISO, R.DIASAVINDEN, F.DATAADM, F.VALORSAL, F.TIPOSAL FROM RESCISAO R "
      "JOIN FUNCCONTRATO F ON F.CODIGOEMPRESA = R.CODIGOEMPRESA AND F.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR "
      "WHERE R.CODIGOEMPRESA = :Empresa AND R.CODIGOFUNCCONTR = :Contrato AND R.COMPLEMENTAR = :Complementar",
      chave);
  if (resc->IsEmpty()) throw rtl::Exception("Não há rescisão gravada para " + ident + ".");
  const rtl::TDateTime dataResc = rtl::Trunc(resc->FieldByName("DATARESC").AsDateTime());
  const rtl::TDateTime admissao = rtl::Trunc(resc->FieldByName("DATAADM").AsDateTime());
  const std::string dataTexto = rtl::DateToStr(dataResc);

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

  std::vector<TFaixa> faixas;
  {
    auto f = Kutildb::ExecutarSQL(
        "SELECT LIMITEATE, ALIQUOTA, DEDUZIR FROM FAIXAINSS WHERE CODIGOTABINSS = 1 AND TIPOFAIXA = 1 AND "
        "DATAINICIAL = (SELECT MAX(X.DATAINICIAL) FROM FAIXAINSS X WHERE X.CODIGOTABINSS = 1 AND "
        "X.TIPOFAIXA = 1 AND X.DATAINICIAL <= :Data) ORDER BY LIMITEATE",
        Kutildb::TValoresNomeados{{"Data", rtl::Variant(dataResc)}});
    for (f->First(); !f->Eof(); f->Next())
      faixas.push_back({f->Fields(0).AsFloat(), f->Fields(1).AsFloat(), f->Fields(2).AsFloat()});
  }
  if (CalcularINSS && faixas.empty())
    throw rtl::Exception("Não existe tabela de INSS em vigor em " + dataTexto + " para " + ident + ".");

  std::map<int, TLinha> eventos;
  std::map<int, bool> provento;  // code -> provent (true) or discount
  const auto lancar = [&](int codigo, double ref, double valor, bool ehProvento) {
    if (valor == 0) return;
    eventos[codigo] = TLinha{ref, Arred(valor), 0, false};
    provento[codigo] = ehProvento;
  };

  const rtl::TDateTime inicioMes = rtl::StartOfTheMonth(dataResc);
  const int diasSaldo = std::min(30, Dias(std::max(inicioMes, admissao), dataResc));
  lancar(1020, diasSaldo, salario / 30 * diasSaldo, true);
  if (CalcularAvisoPrevio && resc->FieldByName("TIPOAVISO").AsInteger() == 2) {
    const int dias = resc->FieldByName("DIASAVINDEN").AsInteger();
    lancar(1030, dias, salario / 30 * dias, true);
  }
  int avosFerias = 0;
  if (CalcularFerias) {
    int anos = 0;
    while (rtl::IncYear(admissao, anos + 1) <= dataResc) ++anos;
    const rtl::TDateTime inicio = rtl::IncYear(admissao, anos);
    avosFerias = AvosPeriodo(inicio, dataResc);
    const double ferias = Arred(salario / 12 * avosFerias);
    lancar(1040, avosFerias, ferias, true);
    lancar(1050, 0, ferias / 3, true);
  }
  if (CalcularDecimoTerceiro) {
    const int avos = Avos13(admissao, dataResc);
    lancar(1180, avos, salario / 12 * avos, true);
  }

  // The events typed for the termination.
  auto movim = Kutildb::ExecutarSQL(
      "SELECT M.CODIGOEVENTO, M.REFEREVENTO, M.VALOREVENTO, E.REFEREVENTO AS TIPOREFER, E.TIPOEVENTONUM "
      "FROM RESCISAOMOVIM M JOIN EVENTO E ON E.CODIGOEVENTO = M.CODIGOEVENTO WHERE M.CODIGOEMPRESA = :Empresa "
      "AND M.CODIGOFUNCCONTR = :Contrato AND M.COMPLEMENTAR = :Complementar ORDER BY M.CODIGOEVENTO",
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
      valor = tipoRefer == "2"   ? ref / 60 * salario / 220
              : tipoRefer == "1" ? salario / 30 * ref
              : tipoRefer == "3" ? salario * ref / 100
                                 : ref;
    }
    if (valor == 0) {
      FAviso.AddAviso("Evento " + std::to_string(codigo) + " informado sem valor nem referência.", empresa,
                      contrato);
      continue;
    }
    eventos.erase(codigo);
    lancar(codigo, ref, valor, ehProvento);
  }

  if (CalcularINSS) {
    double base = 0;
    for (const auto& [codigo, linha] : eventos)
      if (provento[codigo] && codigo != 1030 && codigo != 1040 && codigo != 1050 && codigo != 1180)
        base += linha.Valor;
    const double base13 = eventos.count(1180) ? eventos[1180].Valor : 0;
    double aliquota = 0;
    const double inss = INSS(faixas, base, &aliquota) + INSS(faixas, base13, &aliquota);
    if (inss > 0) {
      lancar(901, aliquota, inss, false);
      eventos[901].Base = base + base13;
      eventos[901].TemBase = true;
    }
  }

  double proventos = 0, descontos = 0;
  for (const auto& [codigo, linha] : eventos) (provento[codigo] ? proventos : descontos) += linha.Valor;

  Kutildb::ExecutarComando("DELETE FROM RESCISAOEVENTO" + ondeChave, chave);
  const auto gravar = [&](int codigo, const TLinha& l) {
    Kutildb::ExecutarComando(
        "INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
        "VALOREVENTO, BASEEVENTO) VALUES (:Empresa, :Contrato, :Complementar, :Evento, :Ref, :Valor, :Base)",
        Kutildb::TValoresNomeados{{"Empresa", empresa},
                                  {"Contrato", contrato},
                                  {"Complementar", static_cast<int>(Complementar)},
                                  {"Evento", codigo},
                                  {"Ref", l.Referencia},
                                  {"Valor", l.Valor},
                                  {"Base", l.TemBase ? rtl::Variant(l.Base) : rtl::Variant::Null()}});
  };
  for (const auto& [codigo, linha] : eventos) gravar(codigo, linha);
  if (GravarTotais) {
    gravar(5021, TLinha{0, Arred(proventos), 0, false});
    gravar(5023, TLinha{0, Arred(descontos), 0, false});
    gravar(5020, TLinha{0, Arred(proventos - descontos), 0, false});
  }
  Kutildb::ExecutarComando(
      "UPDATE RESCISAO SET DIASSALDOSALARIO = :Dias, DIASTRAB = :Dias, AVOSFERIASPROP = :Avos, SALFINAL = "
      ":Salario" +
          ondeChave,
      Kutildb::TValoresNomeados{{"Dias", diasSaldo},
                                {"Avos", avosFerias},
                                {"Salario", salario},
                                {"Empresa", empresa},
                                {"Contrato", contrato},
                                {"Complementar", static_cast<int>(Complementar)}});
}

}  // namespace Krolcalculofolha
