// The filling of the two tables: one employee-unit row per host row (bases,
// special totals, provisions, employer social security) and one event row
// per calculated event with a value, in the report currency.
#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <utility>

#include "db/Kutilinclusao.h"
#include "krolORCalculoRateio001.h"
#include "payroll/Kroldpcalculoeventorateio.h"
#include "payroll/Kutil.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Kutilform.h"
#include "rtl/SysUtils.h"

namespace krolORCalculoRateio001 {

// Compares the whole structure code for equality, so a prefix or a differently padded code finds
// nothing and gives Nenhum. "98.02.02" gives BaseINSSB, while "98.02" gives Nenhum. No code stands
// in two rules, so the order of the rules does not matter; a code added to a second rule would
// still take the first.
TDestinoBase DestinoBase(const std::string& e) {
  struct TRegra {
    std::vector<std::string_view> Codigos;
    TDestinoBase Destino;
  };
  // Built on the first call and kept. The views point at string literals, which live as long as
  // the program.
  static const std::array<TRegra, 8> regras = {{
      {{"98.02.01", "98.02.03"}, TDestinoBase::BaseINSSA},
      {{"98.02.02"}, TDestinoBase::BaseINSSB},
      {{"98.02.04", "98.02.05", "98.02.06"}, TDestinoBase::INSSDecTerc},
      {{"98.01.01", "98.01.02", "98.01.03", "98.01.08", "98.01.10", "98.01.12"}, TDestinoBase::FGTS},
      {{"98.01.04", "98.01.17", "98.01.05", "98.01.06", "98.01.09", "98.01.11", "98.01.13", "98.01.14"},
       TDestinoBase::FGTSDecTerc},
      {{"98.03.01"}, TDestinoBase::IRRF},
      {{"98.03.02", "98.03.04", "98.03.05"}, TDestinoBase::IRRFFerias},
      {{"98.03.03"}, TDestinoBase::IRRFLucro},
  }};
  for (const auto& r : regras)
    if (std::find(r.Codigos.begin(), r.Codigos.end(), e) != r.Codigos.end()) return r.Destino;
  return TDestinoBase::Nenhum;
}

namespace {

// The host row's columns.
struct TMapPrincipal : Db::TkMapeamento {
  // Read at the current host row: the dates choose the quotation and the situation, the codes form
  // the unit's key, and the salary is converted before it is stored.
  Db::TField *DataInicialFolha = nullptr, *DataFinalFolha = nullptr, *DataPgto = nullptr,
             *CodigoEmpresa = nullptr, *CodigoPerCalculo = nullptr, *CodigoEstab = nullptr,
             *CodigoFuncContr = nullptr, *CodigoOutEmp = nullptr, *CodigoCentroCusto = nullptr,
             *CodigoProfTipoAula = nullptr, *ValorSal = nullptr;
  // Copied as they come, null kept: the columns from ClassifOrgan to
  // CodigoSit and the five captions.
  static constexpr std::array<const char*, 25> kCopiados = {"ClassifOrgan",
                                                            "Chapeira",
                                                            "DataAdm",
                                                            "CodigoSind",
                                                            "DataSindConvencao",
                                                            "CodigoTipoContr",
                                                            "DescrCargo",
                                                            "TipoQuebraCaixa",
                                                            "HoraCent",
                                                            "Compet",
                                                            "CodigoTipoCalc",
                                                            "FichaReg",
                                                            "CBO",
                                                            "DataDem",
                                                            "FolhaHoraDia",
                                                            "TipoSalario",
                                                            "InscrfederalOutEmp",
                                                            "DataAfast",
                                                            "DataTermino",
                                                            "CodigoSit",
                                                            "NomeEstab",
                                                            "NomeFunc",
                                                            "NomeOutEmp",
                                                            "DescrCentroCusto",
                                                            "DescrProfTipoAula"};
  // Runs parallel to kCopiados: position i holds the field named there, and MontarDados writes it
  // to position i of its own list of targets. A column added, removed or moved must change in all
  // three lists, or values land in the wrong column.
  std::array<Db::TField*, 25> Copiados{};
  void Mapear(Db::TkMapeador& m) override {
    m("DataInicialFolha", DataInicialFolha)("DataFinalFolha", DataFinalFolha)("DataPgto", DataPgto);
    m("CodigoEmpresa", CodigoEmpresa)("CodigoPerCalculo", CodigoPerCalculo)("CodigoEstab", CodigoEstab);
    m("CodigoFuncContr", CodigoFuncContr)("CodigoOutEmp", CodigoOutEmp)("CodigoCentroCusto",
                                                                        CodigoCentroCusto);
    m("CodigoProfTipoAula", CodigoProfTipoAula)("ValorSal", ValorSal);
    // Binds by position, so Copiados keeps the order of the names.
    for (size_t i = 0; i < kCopiados.size(); ++i) m(kCopiados[i], Copiados[i]);
  }
};

// Keeps a null code as Null instead of turning it into 0, because MontarDados tests it with IsNull
// to tell whether the row has a unit and uses it in the key searches.
rtl::Variant Codigo(const Db::TField* f) { return f->IsNull() ? rtl::Variant::Null() : f->AsVariant(); }
// Only computes the sum; the caller writes it back with SetAsFloat. The target row must be in edit
// or append state by then.
double Mais(Db::TField* f, double v) { return f->AsFloat() + v; }

// One row per company, period, branch, contract, other company and cost centre, the same six
// columns that the host row is searched by. The class type is not among them. The text holds one
// %s, filled with the selection, and more conditions follow it, so the selection can't be left
// empty. AcresFAP is summed twice: inside the sumicINSSParteSat column and alone in
// sumicINSSAcresFAP.
constexpr const char* kImpostoPorUnidade =
    "select ic.CodigoEmpresa, ic.CodigoPerCalculo, ic.CodigoEstab, ic.CodigoFuncContr, ic.CodigoOutEmp,"
    " ic.CodigoCentroCusto, tc.TipoContr,"
    " cast(sum(ic.ValorINSS + ic.ValorINSS13) as Numeric(18,2)) as sumValorSegurado,"
    " cast(sum(ic.INSSParteEmp) as Numeric(18,2)) as sumicINSSParteEmp,"
    " cast(sum(ic.INSSEntFinanc) as Numeric(18,2)) as sumicINSSEntFinanc,"
    " cast(sum(ic.INSSParteSat + ic.AcresFAP) as Numeric(18,2)) as sumicINSSParteSat,"
    " cast(sum(ic.INSSDirAuton) as Numeric(18,2)) as sumicINSSDirAuton,"
    " cast(sum(ic.AcresSAT) as Numeric(18,2)) as sumicAcresSAT,"
    " cast(sum(ic.INSSParteTerc) as Numeric(18,2)) as sumINSSParteTerc,"
    " cast(sum(ic.SalFamilia + ic.Deducao) as Numeric(18,2)) as sumValorDeducao,"
    " cast(sum(ic.BaseINSSEmp + ic.BaseINSS13Emp) as Numeric(18,2)) as sumBaseINSS_INSS13,"
    " cast(sum(ic.IsencaoFilantropica) as Numeric(18,2)) as sumIsencaoFilantropica,"
    " cast(sum(ic.AcresFAP) as Numeric(18,2)) as sumicINSSAcresFAP"
    " from ImpostoCalculo ic join FuncContrato f on f.CodigoEmpresa = ic.CodigoEmpresa"
    " and f.CodigoFuncContr = ic.CodigoFuncContr"
    " join TipoContrato tc on tc.CodigoTipoContr = F.CodigoTipoContr"
    " where %s and ic.ComProcesso = '1'"
    " group by ic.CodigoEmpresa, ic.CodigoPerCalculo, ic.CodigoEstab, ic.CodigoFuncContr, ic.CodigoOutEmp,"
    " ic.CodigoCentroCusto, tc.TipoContr"
    " order by ic.CodigoEmpresa, ic.CodigoPerCalculo, ic.CodigoEstab, ic.CodigoFuncContr, ic.CodigoOutEmp,"
    " ic.CodigoCentroCusto";

}  // namespace

}  // namespace krolORCalculoRateio001

using namespace krolORCalculoRateio001;

double TkrolORCalculoRateio001::PegarCotacao(rtl::TDateTime dataInicial, rtl::TDateTime dataFinal,
                                             rtl::TDateTime dataPgto) {
  // Without a chosen currency the quotation is 1, so EmMoeda only rounds and no quotation is
  // looked up.
  if (FMoeda == 0) return 1;
  // DataCotacao picks the day from the three payroll dates according to FDiaConver; the quotation
  // is then that of the chosen day.
  return Rateio::PegarCotacao(FMoeda, Rateio::DataCotacao(FDiaConver, dataInicial, dataFinal, dataPgto));
}

std::string TkrolORCalculoRateio001::PegarSituacaoFuncionario(int codigoEmpresa, int codigoFuncContr,
                                                              rtl::TDateTime data) {
  // A result that holds nothing means that no situation was found for that day, and the employee
  // counts as working.
  const auto afast = FSituacao.Executar(codigoEmpresa, codigoFuncContr, data);
  return afast ? afast->DescrSit : std::string("Trabalhando");
}

// Fills FcdsDados and FcdsDadoEvento in one pass over the host rows. The provider's events and the
// tax cursor are loaded and indexed first, because each host row searches both by key.
// SomarValoresEmpregados runs last, as it needs the finished rows.
void TkrolORCalculoRateio001::MontarDados() {
  // 1: the provider's events, cloned; the provider goes at once.
  {
    FcdsEvento = Kroldpcalculoeventorateio::CarregarEventosCalculados(*this, true).Dados;
    // The first six columns are the key that each host row ranges on, in this order. CodigoEvento
    // at the end makes a unit's events come in code order, which decides which event is the last
    // one for the income tax bases.
    FcdsEvento->SetIndexFieldNames(
        "CodigoEmpresa;CodigoFuncContr;CodigoPerCalculo;CodigoOutEmp;CodigoCentroCusto;CodigoProfTipoAula;"
        "CodigoEvento");
  }
  auto& ev = *FcdsEvento;
  // The fields are looked up once here, not by name on each event row. They belong to FcdsEvento
  // and follow its cursor, so they serve only until that dataset is destroyed at the end.
  Db::TField& evCodigo = ev.FieldByName("CodigoEvento");
  Db::TField& evTipo = ev.FieldByName("TipoEvento");
  Db::TField& evDescr = ev.FieldByName("DescrEvento");
  Db::TField& evReferEv = ev.FieldByName("ReferEventoEv");
  Db::TField& evProced = ev.FieldByName("CodigoProced");
  Db::TField& evEstrut = ev.FieldByName("CodigoEstrut");
  Db::TField& evValor = ev.FieldByName("ValorEvento");
  Db::TField& evBase = ev.FieldByName("BaseEvento");
  Db::TField& evRefer = ev.FieldByName("ReferEvento");
  Db::TField& evValorRat = ev.FieldByName("ValorEventoRateio");
  Db::TField& evBaseRat = ev.FieldByName("BaseEventoRateio");
  Db::TField& evReferRat = ev.FieldByName("ReferEventoRateio");

  // 2: employer social security per unit; the selections reach the
  // statement only as FilterInterval conditions.
  {
    using Kutilinclusao::FilterInterval;
    // The period comes first, directly after the statement's "where", and is the one call that
    // passes false. A further condition belongs after it and passes true like the others.
    const std::string filtro =
        FilterInterval("IC.CodigoPerCalculo", rtl::IntToStr(FCodigoPerCalculo), 1, false) +
        FilterInterval("IC.CodigoEmpresa", FEmpresas, 1, true) +
        FilterInterval("IC.CodigoEstab", FEstab, 1, true) +
        FilterInterval("IC.CodigoFuncContr", FEmpregado, 1, true) +
        FilterInterval("IC.CodigoOutEmp", FOutraEmpresa, 1, true) +
        FilterInterval("IC.CodigoCentroCusto", FCentroCusto, 1, true);
    FCdsDadoImposto = Kutildb::ExecutarSQL(rtl::Format(kImpostoPorUnidade, {filtro}), {}, true, false, -1, "",
                                           nullptr, true);
    // Same column order as the six-value key of the search in step 3.9; change both together.
    FCdsDadoImposto->SetIndexFieldNames(
        "CodigoEmpresa;CodigoPerCalculo;CodigoEstab;CodigoFuncContr;CodigoOutEmp;CodigoCentroCusto");
  }
  // Valid until FCdsDadoImposto is destroyed after the walk.
  auto& imp = *FCdsDadoImposto;

  // 3: the host rows
  FcdsDadoEvento->SetIndexFieldNames("CodigoEmpresa;CodigoEstab;CodigoFuncContr;CodigoOutEmp");
  // Appends the chosen event order to the index set just above, so that line must come first. The
  // four leading columns stay the key of the range in step 3.6.
  AcrescentarOrdemEvento(*FcdsDadoEvento);
  auto& ds = *DataSetPrincipal();
  auto& h = ds.PegarMapeamento<TMapPrincipal>();
  auto& d = *FMapDados;
  auto& e = *FMapCalcEventoRat;
  // Targets of the copied columns, in the order of kCopiados. The array has a fixed size, so a
  // missing entry would not fail to compile but leave a null pointer at the end.
  const std::array<Db::TField*, 25> destinos = {d.ClassifOrgan,
                                                d.Chapeira,
                                                d.DataAdm,
                                                d.CodigoSind,
                                                d.DataSindConvencao,
                                                d.CodigoTipoContr,
                                                d.DescrCargo,
                                                d.TipoQuebraCaixa,
                                                d.HoraCent,
                                                d.Compet,
                                                d.CodigoTipoCalc,
                                                d.FichaReg,
                                                d.CBO,
                                                d.DataDem,
                                                d.FolhaHoraDia,
                                                d.TipoSalario,
                                                d.InscrfederalOutEmp,
                                                d.DataAfast,
                                                d.DataTermino,
                                                d.CodigoSit,
                                                d.NomeEstab,
                                                d.NomeFunc,
                                                d.NomeOutEmp,
                                                d.DescrCentroCusto,
                                                d.DescrProfTipoAula};
  // The company names and the deduction per dependant of each payment day,
  // read once for the run's rows.
  Krolsfuncoes_u::TNomesEmpresa nomesEmpresa;
  std::map<double, double> deducoesDependente;
  // try_emplace adds the payment day only if it is new, and only then is the deduction fetched.
  // Ten rows with one payment day make one fetch.
  auto deducaoDependente = [&](rtl::TDateTime pgto) {
    auto [d, nova] = deducoesDependente.try_emplace(pgto.Val);
    if (nova) d->second = Krolsfuncoes_u::GetDeducaoPorDependenteIRRF(pgto);
    return d->second;
  };
  // The quotation is set first in each pass, because every EmMoeda call below divides by it.
  for (ds.First(); !ds.Eof(); ds.Next()) {
    // 3.1
    FValorCotacao = PegarCotacao(h.DataInicialFolha->AsDateTime(), h.DataFinalFolha->AsDateTime(),
                                 h.DataPgto->AsDateTime());
    // 3.2
    const int empresa = h.CodigoEmpresa->AsInteger(), periodo = h.CodigoPerCalculo->AsInteger(),
              estab = h.CodigoEstab->AsInteger(), contrato = h.CodigoFuncContr->AsInteger();
    // Null and 0 are kept apart here: the key searches and the test for a unit use these values,
    // while the event rows store 0 for a null.
    const rtl::Variant outEmp = Codigo(h.CodigoOutEmp), centro = Codigo(h.CodigoCentroCusto),
                       tipoAula = Codigo(h.CodigoProfTipoAula);
    // A row already there for the same seven keys is edited instead of appended, so the table
    // keeps one row per key. In that case the fields filled through Mais add to what the row
    // holds, while those set directly are replaced.
    if (FcdsDados->FindKey({empresa, periodo, estab, contrato, outEmp, centro, tipoAula}))
      FcdsDados->Edit();
    else
      FcdsDados->Append();
    // 3.3
    d.CodigoEmpresa->SetAsInteger(empresa);
    d.CodigoPerCalculo->SetAsInteger(periodo);
    d.CodigoEstab->SetAsInteger(estab);
    d.CodigoFuncContr->SetAsInteger(contrato);
    d.NomeEmpresa->SetAsString(nomesEmpresa.Nome(empresa));
    d.CodigoOutEmp->SetValue(outEmp);
    d.CodigoCentroCusto->SetValue(centro);
    d.CodigoProfTipoAula->SetValue(tipoAula);
    // Also fills Compet and CodigoTipoCalc, which the provisions in step 3.8 read back from this
    // row, so the copy must come before them.
    for (size_t i = 0; i < destinos.size(); ++i) destinos[i]->SetValue(h.Copiados[i]->AsVariant());
    // The situation is that of the payroll's last day, not of the payment day.
    d.DescrSit->SetAsString(PegarSituacaoFuncionario(empresa, contrato, h.DataFinalFolha->AsDateTime()));
    d.ValorSal->SetAsFloat(EmMoeda(h.ValorSal->AsFloat()));
    // 3.4
    double baseINSSA = 0, baseINSSB = 0;
    // The income tax bases, each that of its structures' last event.
    Rateio::TBaseUltimoEvento baseIRRF, baseIRRFFerias, baseIRRFLucro;
    // 3.5: the unit's events; a row with any unit code takes the shares.
    const bool temUnidade = !(outEmp.IsNull() && centro.IsNull() && tipoAula.IsNull());
    // One choice for the whole row: with any of the three codes present, value, base and reference
    // come from the columns of the apportioned shares; with none, from the event's full amounts.
    Db::TField& colValor = temUnidade ? evValorRat : evValor;
    Db::TField& colBase = temUnidade ? evBaseRat : evBase;
    Db::TField& colRefer = temUnidade ? evReferRat : evRefer;
    const std::vector<rtl::Variant> chave = {empresa, contrato, periodo, outEmp, centro, tipoAula};
    // The same key at both ends leaves just this unit's events visible. A null code is passed as
    // Null, so it matches rows where the code is null too.
    ev.SetRange(chave, chave);
    try {
      for (ev.First(); !ev.Eof(); ev.Next()) {
        const int codigo = evCodigo.AsInteger();
        // The dependants come with event 5020: its base is the count for income tax and its
        // reference the count for family allowance. Both are read from the full columns even on a
        // row with a unit, since a head count is not shared out. With 2 dependants and a deduction
        // of 150.00 each, the row gets 300.00 before conversion. The event then goes on to the
        // second switch, which adds its value to VlrLiq.
        if (codigo == 5020) {
          d.DepIR->SetAsFloat(evBase.AsFloat());
          d.DepSF->SetAsFloat(evRefer.AsFloat());
          d.ValorDeducaoIR->SetAsFloat(EmMoeda(
              evBase.AsFloat() * deducaoDependente(h.DataPgto->AsDateTime())));
        }
        // Converted and rounded event by event, before any sum, so that totals agree with the
        // printed lines. At a quotation of 3, two events of 10.00 give 3.33 + 3.33 = 6.66, not
        // 6.67.
        const double valor = EmMoeda(colValor.AsFloat());
        // Codes below 5000 are the calculated events, which feed the bases and get a row of their
        // own. Codes from 5000 up carry ready totals and only add to a field of the unit's row.
        if (codigo < 5000) {
          const double base = EmMoeda(colBase.AsFloat());
          // The structure code, not the event code, decides which base the event belongs to.
          switch (DestinoBase(evEstrut.AsString())) {
            case TDestinoBase::BaseINSSA:
              // One contribution base shows on several events: the largest counts.
              baseINSSA = std::max(baseINSSA, base);
              break;
            case TDestinoBase::BaseINSSB:
              // Here the events add up. With 3000.00 shown on two events of the first kind and one
              // of 500.00 here, VlrINSS gets 3000.00 + 500.00 = 3500.00.
              baseINSSB += base;
              break;
            case TDestinoBase::INSSDecTerc:
              d.VlrINSSDecTerc->SetAsFloat(Mais(d.VlrINSSDecTerc, base));
              break;
            case TDestinoBase::FGTS:
              d.VlrFGTS->SetAsFloat(Mais(d.VlrFGTS, base));
              break;
            case TDestinoBase::FGTSDecTerc:
              d.VlrFGTSDecTerc->SetAsFloat(Mais(d.VlrFGTSDecTerc, base));
              break;
            case TDestinoBase::IRRF:
              // Only handed over here; the field is written after the walk, when the last event is
              // known.
              baseIRRF.Ler(codigo, base);
              break;
            case TDestinoBase::IRRFFerias:
              baseIRRFFerias.Ler(codigo, base);
              break;
            case TDestinoBase::IRRFLucro:
              baseIRRFLucro.Ler(codigo, base);
              break;
            case TDestinoBase::Nenhum:
              break;
          }
          // Independent of the base: an event of type 4 adds its value here whatever its structure
          // code.
          if (evTipo.AsInteger() == 4) d.VlrOutra->SetAsFloat(Mais(d.VlrOutra, valor));
          const double referencia = colRefer.AsFloat();
          // Tested after the conversion, so an amount that rounds to nothing leaves no row: 0.01
          // at a quotation of 5 gives 0.002, rounded to 0.00. Its base has been counted above all
          // the same.
          if (valor != 0) {
            FcdsDadoEvento->Append();
            e.CodigoEmpresa->SetAsInteger(empresa);
            e.CodigoPerCalculo->SetAsInteger(periodo);
            e.CodigoEstab->SetAsInteger(estab);
            e.CodigoFuncContr->SetAsInteger(contrato);
            // Null unit codes are stored as 0, and ImprimirBloco searches with 0 for a missing
            // key; both sides must keep to this.
            e.CodigoOutEmp->SetAsInteger(outEmp.IsNull() ? 0 : h.CodigoOutEmp->AsInteger());
            e.CodigoCentroCusto->SetAsInteger(centro.IsNull() ? 0 : h.CodigoCentroCusto->AsLargeInt());
            e.CodigoProfTipoAula->SetAsInteger(tipoAula.IsNull() ? 0 : h.CodigoProfTipoAula->AsInteger());
            e.CodigoEvento->SetAsInteger(codigo);
            e.TipoEvento->SetValue(evTipo.AsVariant());
            e.DescrEvento->SetValue(evDescr.AsVariant());
            e.ReferEventoEv->SetValue(evReferEv.AsVariant());
            e.CodigoProced->SetValue(evProced.AsVariant());
            e.CodigoEstrut->SetValue(evEstrut.AsVariant());
            // The reference is a quantity or a percentage, not money, so it is not converted.
            e.ReferEvento->SetAsFloat(referencia);
            e.ValorEvento->SetAsFloat(valor);
            FcdsDadoEvento->Post();
          }
        } else {
          // Stays null for a code without a field of its own, and such an event adds nothing.
          Db::TField* destino = nullptr;
          switch (codigo) {
            case 5021:
              destino = d.VlrProv;
              break;
            case 5022:
              destino = d.VlrVant;
              break;
            case 5023:
              destino = d.VlrDesc;
              break;
            case 5020:
              destino = d.VlrLiq;
              break;
            case 5041:
              destino = d.VlrPartEmp;
              break;
            case 5043:
              destino = d.VlrPartEmpDecTerc;
              break;
            case 5042:
              destino = d.VlrPartEmpFerias;
              break;
            default:
              break;
          }
          // Two shares of one event on one unit both count, as the bases do.
          if (destino != nullptr) destino->SetAsFloat(Mais(destino, valor));
        }
      }
    } catch (...) {
      // Frees the provider's events from the unit's range before the error goes on; on the normal
      // path the range is dropped after the numbering.
      ev.CancelRange();
      throw;
    }
    // 3.6: the event table stays on its filling index (set before the walk),
    // so appended rows go straight to their place instead of re-sorting it.
    // Only the rows just appended are unnumbered, and every row of the group
    // they share is numbered already and skipped: numbering the row's own
    // part of the table gives what a walk over the whole table would.
    if (FProvDescColSepar) {  // the only mode that numbers them
      // Matches the four leading columns of the event table's index, with 0 for a null other
      // company as the rows store it.
      const std::vector<rtl::Variant> grupo = {empresa, estab, contrato,
                                               outEmp.IsNull() ? 0 : h.CodigoOutEmp->AsInteger()};
      // Cost centre and class type are not in the key, so the range can hold rows of the
      // employee's earlier units. These have their numbers already, and the new ones start again
      // from 1.
      FcdsDadoEvento->SetRange(grupo, grupo);
      NumerarEventos(*FcdsDadoEvento);
      FcdsDadoEvento->CancelRange();
    }
    ev.CancelRange();
    // 3.7
    d.VlrINSS->SetAsFloat(Mais(d.VlrINSS, baseINSSA + baseINSSB));
    // A base that no event supplied leaves its field untouched instead of writing 0.
    for (const auto& [campo, b] : {std::pair{d.VlrIRRF, &baseIRRF}, std::pair{d.VlrIRRFFerias, &baseIRRFFerias},
                                   std::pair{d.VlrIRRFLucro, &baseIRRFLucro}})
      if (b->Lida()) campo->SetAsFloat(Mais(campo, b->Valor()));
    // 3.8: provisions, only for the calculation types that carry them
    const int tipoCalc = d.CodigoTipoCalc->AsInteger();
    // Uses the calculation type copied into the row in step 3.3. For other types the provision
    // fields are not written.
    if (tipoCalc == 1 || tipoCalc == 3 || tipoCalc == 6) {
      // Must precede both queries below, which take no arguments and answer for the unit set here.
      FProvisoes.Definir(empresa, contrato, d.Compet->AsDateTime(),
                         centro.IsNull() ? 0 : h.CodigoCentroCusto->AsLargeInt(),
                         outEmp.IsNull() ? 0 : h.CodigoOutEmp->AsInteger());
      // Valores holds, in this order, the provision itself, its social security, its FGTS and its
      // PIS. The holiday provision below uses the same order.
      const auto p13 = FProvisoes.Provisao13();
      if (p13.Encontrada) {
        d.VlrProvDecTerc->SetAsFloat(EmMoeda(p13.Valores[0]));
        d.VlrINSSProvDecTerc->SetAsFloat(EmMoeda(p13.Valores[1]));
        d.VlrFGTSProvDecTerc->SetAsFloat(EmMoeda(p13.Valores[2]));
        d.VlrPISProvDecTerc->SetAsFloat(EmMoeda(p13.Valores[3]));
      }
      const auto pf = FProvisoes.ProvisaoFerias();
      if (pf.Encontrada) {
        d.VlrProvFerias->SetAsFloat(EmMoeda(pf.Valores[0]));
        d.VlrINSSProvFerias->SetAsFloat(EmMoeda(pf.Valores[1]));
        d.VlrFGTSProvFerias->SetAsFloat(EmMoeda(pf.Valores[2]));
        d.VlrPISProvFerias->SetAsFloat(EmMoeda(pf.Valores[3]));
      }
    }
    // 3.9: employer social security of the unit
    if (imp.FindKey({empresa, periodo, estab, contrato, outEmp, centro})) {
      // Reads from the row that FindKey has just positioned, so it is good only inside this block.
      // Converts to the report currency like the event values.
      auto v = [&imp, this](const char* nome) { return EmMoeda(imp.FieldByName(nome).AsFloat()); };
      d.VlrTotalSegurado->SetAsFloat(v("sumValorSegurado"));
      d.VlrTotalINSSParteEmp->SetAsFloat(v("sumicINSSParteEmp"));
      d.VlrTotalINSSEntFinanc->SetAsFloat(v("sumicINSSEntFinanc"));
      d.VlrTotalINSSParteSat->SetAsFloat(v("sumicINSSParteSat"));
      d.VlrTotalINSSAcresFAP->SetAsFloat(v("sumicINSSAcresFAP"));
      d.VlrTotalINSSDirAuton->SetAsFloat(v("sumicINSSDirAuton"));
      d.VlrTotalAcresSAT->SetAsFloat(v("sumicAcresSAT"));
      d.VlrTotalINSSParteTerc->SetAsFloat(v("sumINSSParteTerc"));
      d.VlrTotalValorDeducao->SetAsFloat(v("sumValorDeducao"));
      d.VlrTotalIsencaoFilantropica->SetAsFloat(v("sumIsencaoFilantropica"));
      // The contribution base goes to just one of two fields: contract types "04" and "08" count
      // as directors, the rest as employees.
      const std::string tipoContr = imp.FieldByName("TipoContr").AsString();
      (tipoContr == "04" || tipoContr == "08" ? d.VlrTotalSalContrDiretor : d.VlrTotalSalContrEmpregado)
          ->SetAsFloat(v("sumBaseINSS_INSS13"));
      // The financial-institution surcharge is not part of the net.
      d.VlrTotalLiquido->SetAsFloat(
          d.VlrTotalSegurado->AsFloat() + d.VlrTotalINSSParteEmp->AsFloat() +
          d.VlrTotalINSSAcresFAP->AsFloat() + d.VlrTotalINSSParteSat->AsFloat() +
          d.VlrTotalINSSDirAuton->AsFloat() + d.VlrTotalAcresSAT->AsFloat() +
          d.VlrTotalINSSParteTerc->AsFloat() -
          (d.VlrTotalValorDeducao->AsFloat() + d.VlrTotalIsencaoFilantropica->AsFloat()));
    }
    // 3.10
    FcdsDados->Post();
  }
  // 4: the cursors of the filling go (the rest go at the run's end); the
  // provider's events, copied into the event table, go too.
  Kutildb::DestruirSQL(FCdsDadoImposto);
  // The event references taken at the start point into this dataset and end with it.
  Kutildb::DestruirSQL(FcdsEvento);
  // Replaced by an empty object, so nothing set for the last unit stays behind after the filling.
  FProvisoes = Rateio::TProvisoesUnidade();
  SomarValoresEmpregados();
}

double TkrolORCalculoRateio001::EmMoeda(double valor) const {
  // FValorCotacao must be set and not zero. 1000.00 at a quotation of 5.00 gives 200.00.
  return Kutil::RoundValor(valor / FValorCotacao, 2);
}

// Salary, dependants and deduction stand whole on each unit row of an employee, so adding up the
// rows would count them several times. An employee with a salary of 2000.00 on three units adds
// 2000.00 here, not 6000.00. ImprimirTotalQuebra takes its branch and company figures from this
// map.
void TkrolORCalculoRateio001::SomarValoresEmpregados() {
  FValoresEmpregados.clear();
  const auto& d = *FMapDados;
  // Pairs of company and contract already counted; the contract number alone would mix employees
  // of different companies.
  std::set<std::pair<int, int>> contados;
  for (FcdsDados->First(); !FcdsDados->Eof(); FcdsDados->Next()) {
    const int empresa = d.CodigoEmpresa->AsInteger();
    // The first row met supplies the employee's amounts and the branch they go to; his later rows
    // are passed over.
    if (!contados.insert({empresa, d.CodigoFuncContr->AsInteger()}).second) continue;
    const TValoresEmpregado v = ValoresEmpregadoAtual();
    // Each employee adds to two sums: that of his branch, and that of the company, kept under
    // branch 0. The total of the company looks it up with the same 0.
    for (const auto& chave : {std::pair<int, int>{empresa, d.CodigoEstab->AsInteger()}, {empresa, 0}}) {
      auto& soma = FValoresEmpregados[chave];
      for (size_t i = 0; i < v.size(); ++i) soma[i] += v[i];
    }
  }
}

// The order is a contract with ImprimirTotalQuebra, which lays these four over the totals from
// kTotalSalario on: salary, family allowance dependants, income tax dependants, deduction.
TkrolORCalculoRateio001::TValoresEmpregado TkrolORCalculoRateio001::ValoresEmpregadoAtual() const {
  const auto& d = *FMapDados;
  return {d.ValorSal->AsFloat(), d.DepSF->AsFloat(), d.DepIR->AsFloat(), d.ValorDeducaoIR->AsFloat()};
}
