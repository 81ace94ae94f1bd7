#include "krolORNotificacaoMTE.h"

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Krwclass.h"
#include "rtl/Params.h"
#include "rtl/SysUtils.h"

namespace {

constexpr const char* kSQLEvento =
    " select sum(ValorEvento) ValorEvento from CalculoEvento where CodigoEmpresa = :pCodigoEmpresa and "
    "CodigoPerCalculo = :pCodigoPerCalculo and CodigoFuncContr = :pCodigoFuncContr ";

// The kind-7 periods of the company and competence that complement a
// monthly period.
constexpr const char* kSQLComplementar =
    " select pc1.CodigoEmpresa, pc1.CodigoPerCalculo from PeriodoCalculo pc1, PeriodoCalculo pc2 where "
    "pc1.CodigoEmpresaCompl = pc2.CodigoEmpresa and pc1.CodigoPerCalcCompl = pc2.CodigoPerCalculo and "
    "pc1.CodigoEmpresa = :pCOdigoEmpresa and pc1.Compet = :pCompet and pc1.CodigoTipoCalc = 7 and "
    "pc2.CodigoTipoCalc = 1 order by 1, 2 ";

// The additional entry in force on the last day of the payroll period.
constexpr const char* kSQLAdicional =
    " select A.DataInicial, A.PercInsalub, A.PercPericul from FuncAdicional A where A.CodigoEmpresa = "
    ":pCodigoEmpresa and A.CodigoFuncContr = :pCodigoFuncContr and A.DataInicial = (select max(B.DataInicial) "
    "from FuncAdicional B where B.CodigoEmpresa = :pCodigoEmpresa and B.CodigoFuncContr = :pCodigoFuncContr and "
    "B.DataInicial <= :pDataFinalFolha) order by 1 ";

constexpr const char* kFormatoValor = "###,##0.00";
constexpr const char* kFormatoHora = "THM;AL;EL;MP(HH:NN)";

// Opens the cursor at its first use and re-runs it with the current values
// afterwards.
void Abrir(Kutildb::TDataSetPtr& cursor, const std::string& sql, const rtl::TParams& params) {
  if (!cursor)
    cursor = Kutildb::ExecutarSQL(sql, params, true, true, -1, "", nullptr, true);
  else
    Kutildb::RefreshSQL(cursor, params);
}

double Valor(const Kutildb::TDataSetPtr& cursor, const char* campo) {
  cursor->First();
  return cursor->Eof() ? 0.0 : cursor->FieldByName(campo).AsFloat();
}

}  // namespace

// Element k of the array, -1 (none) outside it.
static rtl::Variant Elemento(const rtl::Variant& s, int k) {
  if (k < s.LowBound() || k > s.HighBound()) return -1;
  return s[k];
}

static bool Tem(const rtl::Variant& s, int k) {
  const rtl::Variant v = Elemento(s, k);
  return !v.IsNull() && !v.IsClear() && v.AsInteger() != -1;
}

static std::string Hora(const rtl::Variant& s, int k) {
  return Krolsfuncoes_u::kFormatStr(kFormatoHora, Elemento(s, k));
}

// Form 1 writes every worked day ("segunda-feira: 08:00 às 12:00 e das
// 13:00 às 17:00"); form 2 only the first day's marks, and a word to print
// the complete form when they do not fit.
std::string TkrolORNotificacaoMTE::TextoHorario(const rtl::Variant& s, int tipo, std::string& mensagem) {
  mensagem.clear();
  if (!s.IsArray() || s.HighBound() < 0) return "";
  const int L = s[0].AsInteger();
  const int alto = s.HighBound();
  std::string texto;
  if (tipo == 1) {
    if (L >= 6) {
      for (int i = 0; i < alto; i += L) {
        if (!Tem(s, i + 2)) continue;  // a day without work is left out
        texto += " " + Elemento(s, i + 1).AsString();
        for (int k = 2; k <= 15; ++k) {
          if (k >= 6 && L <= k) break;  // the day's kind follows its marks
          if (!Tem(s, i + k)) continue;
          texto += (k == 2 ? ": " : (k % 2 == 1 ? " às " : " e das ")) + Hora(s, i + k);
        }
      }
    } else if (L == 4) {
      for (int i = 0; i < alto; i += L) {
        if (!Tem(s, i + 2)) continue;
        texto += " " + Elemento(s, i + 1).AsString() + ": " + Hora(s, i + 2);
        if (Tem(s, i + 3)) texto += " às " + Hora(s, i + 3);
      }
    }
  } else if (tipo == 2) {
    if (L > 6) {
      if (Tem(s, 7)) {
        texto = " " + Hora(s, 2) + " " + Hora(s, L - 1);
        mensagem = "Possui mais de 4 horários imprima o tipo completo";
      }
    } else if (L == 6) {
      if (Tem(s, 2)) texto += "  " + Hora(s, 2);
      if (Tem(s, 3)) texto += "  " + Hora(s, 3);
      texto += " às ";
      if (Tem(s, 4)) texto += "  " + Hora(s, 4);
      if (Tem(s, 5)) texto += "  " + Hora(s, 5);
    } else if (L == 4) {
      // A record of two marks: element 7 is the second day's exit, not a
      // further mark of the first day, so there is nothing that does not
      // fit and no warning.
      if (Tem(s, 2)) texto += " " + Hora(s, 2);
      if (Tem(s, 3)) texto += " " + Hora(s, 3);
    }
  }
  return texto;
}

void TkrolORNotificacaoMTE::ImprimirInterno() {
  Kutildb::TDataSetPtr curEvento1, curEvento2, curComplementar, curAdicional;
  rtl::TParams params;
  // The cursors and the parameter list go whatever ends the run.
  struct TFim {
    Kutildb::TDataSetPtr* c[4];
    ~TFim() {
      for (auto* p : c) Kutildb::DestruirSQL(*p);
    }
  } fim{{&curEvento1, &curEvento2, &curComplementar, &curAdicional}};

  auto& pEmpresa = params.CreateParam(rtl::ftInteger, "pCodigoEmpresa");
  auto& pPeriodo = params.CreateParam(rtl::ftInteger, "pCodigoPerCalculo");
  auto& pContrato = params.CreateParam(rtl::ftInteger, "pCodigoFuncContr");
  auto& pCompet = params.CreateParam(rtl::ftDate, "pCompet");
  auto& pDataFinal = params.CreateParam(rtl::ftDate, "pDataFinalFolha");

  auto& rep = GetParams();
  // Both selections are checked by FilterInterval: a text that is not a
  // list of codes and ranges is refused before any statement runs.
  const std::string sqlA1 = std::string(kSQLEvento) + Kutilinclusao::FilterInterval("CodigoEvento", rep.GetValues("pEvento1"), 1, true, -1);
  const std::string sqlA2 = std::string(kSQLEvento) + Kutilinclusao::FilterInterval("CodigoEvento", rep.GetValues("pEvento2"), 1, true, -1);
  // A text that is not a whole number fails the run.
  const int tipo = rtl::StrToInt(rep.GetValues("pTipo"));

  Db::TkClientDataSet* ds = DataSetPrincipal();
  Db::TField* fEmpresa = &ds->FieldByName("CodigoEmpresa");
  Db::TField* fEscala = &ds->FieldByName("CodigoEscala");
  Db::TField* fContrato = &ds->FieldByName("CodigoFuncContr");
  Db::TField* fPeriodo = &ds->FieldByName("CodigoPerCalculo");
  Db::TField* fCompet = &ds->FieldByName("Compet");
  Db::TField* fDataFinal = &ds->FieldByName("DataFinalFolha");

  // Total A sums the events of "pEvento2" and total B those of "pEvento1";
  // they are written to "pTotEvento1" and "pTotEvento2" in that order, so
  // each variable holds the other selection's total. The definition
  // captions them accordingly.
  double totalA = 0, totalB = 0, insalub = 0, peric = 0;
  int empresaAnterior = 0;
  rtl::TDateTime competAnterior = 0;
  const int total = ds->RecordCount();
  int contador = 1;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    std::string horario;
    const int empresa = fEmpresa->AsInteger();
    const rtl::TDateTime compet = fCompet->AsDateTime();
    pEmpresa.SetAsInteger(empresa);
    pPeriodo.SetAsInteger(fPeriodo->AsInteger());
    pContrato.SetAsInteger(fContrato->AsInteger());
    pCompet.SetAsDate(compet);
    pDataFinal.SetAsDate(fDataFinal->AsDateTime());

    Abrir(curEvento2, sqlA2, params);
    totalA += Valor(curEvento2, "ValorEvento");
    Abrir(curEvento1, sqlA1, params);
    totalB += Valor(curEvento1, "ValorEvento");

    // The complementary periods belong to the company and the competence:
    // they are read again when either changes, and added for every
    // employee.
    if (!curComplementar || empresa != empresaAnterior || compet != competAnterior)
      Abrir(curComplementar, kSQLComplementar, params);
    for (curComplementar->First(); !curComplementar->Eof(); curComplementar->Next()) {
      pEmpresa.SetAsInteger(curComplementar->FieldByName("CodigoEmpresa").AsInteger());
      pPeriodo.SetAsInteger(curComplementar->FieldByName("CodigoPerCalculo").AsInteger());
      Abrir(curEvento2, sqlA2, params);
      totalA += Valor(curEvento2, "ValorEvento");
      Abrir(curEvento1, sqlA1, params);
      totalB += Valor(curEvento1, "ValorEvento");
    }

    Abrir(curAdicional, kSQLAdicional, params);
    curAdicional->First();
    if (!curAdicional->Eof()) {
      insalub = curAdicional->FieldByName("PercInsalub").AsFloat();
      peric = curAdicional->FieldByName("PercPericul").AsFloat();
    }

    RepParam("pTotEvento1", rtl::FormatFloat(kFormatoValor, totalA));
    RepParam("pTotEvento2", rtl::FormatFloat(kFormatoValor, totalB));
    RepParam("pInsalub", rtl::FormatFloat(kFormatoValor, insalub));
    RepParam("pPeric", rtl::FormatFloat(kFormatoValor, peric));
    RepPrintSection(8);

    totalA = totalB = insalub = peric = 0;
    for (const char* nome : {"pTotEvento1", "pTotEvento2", "pTotEvento3", "pTotEvento4", "pInsalub", "pPeric"})
      if (rep.ParamExists(nome)) RepParam(nome, "");

    const rtl::Variant escala = Krolsfuncoes_u::Escalas(fEscala->AsInteger(), 1, tipo == 1 ? 2 : 4, true);
    std::string mensagem;
    horario = TextoHorario(escala, tipo, mensagem);
    // A cycle that is not made of whole weeks is named before its days.
    const std::string ciclo = Krolsfuncoes_u::CicloEscala(fEscala->AsInteger());
    if (!horario.empty() && !ciclo.empty()) horario = " " + ciclo + ":" + horario;
    if (!mensagem.empty()) Rep()->MsgMensagem(1, mensagem);
    RepParam("pHorario", horario);
    RepPrintSection(9);

    empresaAnterior = empresa;
    competAnterior = compet;
    ++contador;
    if (RepShowProgress(contador, total)) break;
  }
}
