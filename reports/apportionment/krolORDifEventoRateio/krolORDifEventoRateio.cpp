/*
 * Compares, for each company and calculation period in the main dataset, what each event paid a
 * contract with the sum of its shares over the units, and prints a line for each pair that
 * differs. The static helpers decide which structures to leave out and how large a difference is;
 * the print routine drives everything else. For each main row it loads both sums, fills an
 * in-memory table with the differences, sorts it, prints it and empties it. The cursors and the
 * table are reused from one main row to the next, so the table must be empty before the next row
 * fills it.
 */
#include "krolORDifEventoRateio.h"

#include <memory>

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Kutil.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

using rtl::Variant;

// One row per contract and event: several calculation rows of the same event are added before the
// comparison. Company, period, contract and event lead the columns in the same order as in the
// share query, which is searched by those four values.
constexpr const char* kSqlEventos =
    "select CE.CODIGOEMPRESA, CE.CODIGOPERCALCULO, CE.CODIGOFUNCCONTR, CE.CODIGOEVENTO, F.NOMEFUNC, "
    "E.DESCREVENTO, E.CODIGOESTRUT, sum(CE.VALOREVENTO) VALOR "
    "from CALCULOEVENTO CE "
    "join EVENTO E on CE.CODIGOEVENTO = E.CODIGOEVENTO "
    "join FUNCCONTRATO F on F.CODIGOEMPRESA = CE.CODIGOEMPRESA and F.CodigoFuncContr = CE.CodigoFuncContr "
    "where CE.CODIGOEMPRESA = :pCodigoEmpresa and CE.CODIGOPERCALCULO = :pCodigoPerCalculo "
    "group by CE.CODIGOEMPRESA, CE.CODIGOPERCALCULO, CE.CODIGOFUNCCONTR, CE.CODIGOEVENTO, F.NOMEFUNC, "
    "E.DESCREVENTO, E.CODIGOESTRUT "
    "order by 1,2,3,4";

// Adds the shares of all units, so 1.800,00 and 1.200,00 of one event come back as a single
// 3.000,00. An event without shares has no row here at all, rather than a zero.
constexpr const char* kSqlRateio =
    "select CR.CODIGOEMPRESA, CR.CODIGOPERCALCULO, CR.CODIGOFUNCCONTR, CR.CODIGOEVENTO, sum(CR.VALOREVENTO) "
    "VALOR "
    "from CALCULORATEIO CR "
    "where CR.CODIGOEMPRESA = :pCodigoEmpresa and CR.CODIGOPERCALCULO = :pCodigoPerCalculo "
    "group by CR.CODIGOEMPRESA, CR.CODIGOPERCALCULO, CR.CODIGOFUNCCONTR, CR.CODIGOEVENTO "
    "order by 1,2,3,4";

// Deductions, informative bases and employer figures: they are not split
// over the units, so their shares never add up to them.
const std::vector<std::string> kEstruturasExcluidas = {
    "98.06.01",        "98.06.02",        "98.06.03",        "98.07.01",        "98.07.02",
    "98.07.03",        "99.02.01.01.002", "99.02.01.01.004", "99.02.01.01.007", "99.02.01.01.009",
    "99.02.01.01.010", "99.02.01.01.012", "99.02.01.01.015", "99.02.01.03.002", "99.02.01.03.004",
    "99.02.01.03.005", "99.02.01.03.013", "99.02.01.03.014", "99.02.01.03.015", "99.02.01.03.016",
    "99.02.01.03.017", "99.02.01.03.019", "99.02.01.03.020", "99.02.01.03.028", "99.02.01.03.040",
    "99.02.01.03.041", "99.02.01.03.042", "99.02.01.04.03"};

constexpr const char* kMascaraValor = "##,###,###,##0.00";

}  // namespace

double TkrolORDifEventoRateio::DiferencaRateio(double valorEvento, double valorRateio) {
  if (valorEvento == valorRateio) return 0;
  return Kutil::RoundValor(valorEvento, 2) - Kutil::RoundValor(valorRateio, 2);
}

bool TkrolORDifEventoRateio::EstruturaExcluida(std::string_view codigoEstrut) {
  return Kutil::InStrArray(codigoEstrut, kEstruturasExcluidas);
}

void TkrolORDifEventoRateio::ImprimirInterno() {
  // An empty or non-numeric choice falls back to 1, the order by contract and event.
  const int ordenar = rtl::StrToIntDef(rtl::Trim(GetParams().GetValues("pOrdenar")), 1);

  // The difference table; the cursors are opened at the first main row. All
  // three are owned here and go however the run ends.
  auto tabela = std::make_unique<Db::TkClientDataSet>();
  auto& defs = tabela->FieldDefs();
  defs.Add("CodigoFuncContr", Db::ftInteger);
  defs.Add("NomeFunc", Db::ftString, 50);
  defs.Add("CodigoEvento", Db::ftInteger);
  defs.Add("DescrEvento", Db::ftString, 50);
  defs.Add("ValorEvento", Db::ftFMTBcd, 2);
  defs.Add("ValorRateio", Db::ftFMTBcd, 2);
  defs.Add("Diferenca", Db::ftFMTBcd, 2);
  tabela->CreateDataSet();
  // The rows are scratch data that are never applied to a database, so no change log is kept for
  // them.
  tabela->SetLogChanges(false);
  Kutildb::TDataSetPtr eventos, rateio;

  auto& ds = *DataSetPrincipal();
  int feitas = 0;
  const int total = ds.IsEmpty() ? 0 : ds.RecordCount();
  std::string ultimoNome, ultimaDescricao;

  for (ds.First(); !ds.Eof(); ds.Next()) {
    const int empresa = ds.FieldByName("CodigoEmpresa").AsInteger();
    const int periodo = ds.FieldByName("CodigoPerCalculo_1").AsInteger();
    const Variant valores = rtl::VarArrayOf({empresa, periodo});
    // The first main row opens both queries; later rows only rerun them with their own company and
    // period, in the order the placeholders appear.
    if (!eventos) {
      eventos = Kutildb::ExecutarSQL(kSqlEventos, valores, true, true, -1, "", nullptr, true);
      rateio = Kutildb::ExecutarSQL(kSqlRateio, valores, true, true, -1, "", nullptr, true);
    } else {
      Kutildb::RefreshSQL(eventos, valores, true);
      Kutildb::RefreshSQL(rateio, valores, true);
    }
    auto& ev = *eventos;
    auto& evContrato = ev.FieldByName("CodigoFuncContr");
    auto& evEvento = ev.FieldByName("CodigoEvento");
    auto& evNome = ev.FieldByName("NomeFunc");
    auto& evDescricao = ev.FieldByName("DescrEvento");
    auto& evValor = ev.FieldByName("Valor");
    auto& evEstrut = ev.FieldByName("CODIGOESTRUT");
    auto& rtValor = rateio->FieldByName("Valor");

    // The events drive the comparison: shares whose event has no row here are not reported.
    for (ev.First(); !ev.Eof(); ev.Next()) {
      if (EstruturaExcluida(evEstrut.AsString())) continue;
      const double valor = evValor.AsFloat();
      const int contrato = evContrato.AsInteger();
      const int evento = evEvento.AsInteger();
      if (Kutildb::CDS(rateio)->FindKey({empresa, periodo, contrato, evento})) {
        const double valorRateio = rtValor.AsFloat();
        const double diferenca = DiferencaRateio(valor, valorRateio);
        if (diferenca != 0)
          tabela->InsertRecord(
              {contrato, evNome.AsString(), evento, evDescricao.AsString(), valor, valorRateio, diferenca});
      } else if (valor != 0) {
        // An event without any share is reported with its whole value as the difference: 400,00
        // paid prints 400,00, 0,00 and 400,00. Events worth zero are left out.
        tabela->InsertRecord(
            {contrato, evNome.AsString(), evento, evDescricao.AsString(), valor, 0.0, valor});
      }
    }

    ++feitas;
    RepShowProgress(feitas, total);

    // Any other number sets no index.
    switch (ordenar) {
      case 1:
        tabela->SetIndexFieldNames("CodigoFuncContr;CodigoEvento");
        break;
      case 2:
        tabela->SetIndexFieldNames("NomeFunc;CodigoEvento");
        break;
      case 3:
        tabela->SetIndexFieldNames("CodigoEvento;CodigoFuncContr");
        break;
      case 4:
        tabela->SetIndexFieldNames("DescrEvento;CodigoFuncContr");
        break;
      default:
        break;
    }

    auto& tContrato = tabela->FieldByName("CodigoFuncContr");
    auto& tNome = tabela->FieldByName("NomeFunc");
    auto& tEvento = tabela->FieldByName("CodigoEvento");
    auto& tDescricao = tabela->FieldByName("DescrEvento");
    // The parameters must be filled before the section is printed, since each line sets all of
    // them anew, blank ones included.
    for (tabela->First(); !tabela->Eof(); tabela->Next()) {
      const std::string nome = tNome.AsString();
      if (nome == ultimoNome) {
        RepParam("pCodigoFuncContr", "");
        RepParam("pNomeFunc", "");
      } else {
        ultimoNome = nome;
        RepParam("pCodigoFuncContr", tContrato.AsString());
        RepParam("pNomeFunc", nome);
      }
      const std::string descricao = tDescricao.AsString();
      // A description equal to the previous line's is blanked together with its code: in order 3,
      // event 5021 of contracts 3 and 6 shows its code on the first line only. The last name and
      // description carry over from one main row to the next.
      if (descricao == ultimaDescricao) {
        RepParam("pDescrEvento", "");
        RepParam("pCodigoEvento", "");
      } else {
        ultimaDescricao = descricao;
        RepParam("pCodigoEvento", tEvento.AsString());
        RepParam("pDescrEvento", descricao);
      }
      RepParam("pValorEvento", rtl::FormatFloat(kMascaraValor, tabela->FieldByName("ValorEvento").AsFloat()));
      RepParam("pValorRateio", rtl::FormatFloat(kMascaraValor, tabela->FieldByName("ValorRateio").AsFloat()));
      RepParam("pDiferenca", rtl::FormatFloat(kMascaraValor, tabela->FieldByName("Diferenca").AsFloat()));
      RepPrintSection(8);
    }
    // Without this, the next main row would print these differences again along with its own.
    tabela->EmptyDataSet();
  }
}
