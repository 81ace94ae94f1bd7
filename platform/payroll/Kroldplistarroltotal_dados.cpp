/*
 * Loads the extra payroll data of one company that the register prints beside the calculated
 * events: differences, health-plan charges, alimony, GPS settings, and vacation, termination and
 * experience texts. One load call replaces everything held in memory; the lookups and fill
 * routines afterwards read only that memory and never query the database. Most queries read the
 * whole company and are cut down to the wanted contracts row by row. Texts are kept per contract
 * under a field name, while the other rows are copied into the caller's datasets in the order they
 * were loaded.
 */
#include "payroll/Kroldplistarroltotal_dados.h"

#include <algorithm>
#include <tuple>

#include "db/Kutildb.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace Kroldplistarroltotal {

using rtl::Variant;

namespace {

// The field names that EhCampo accepts. They are the same keys Carregar writes into FCampos, so a
// field added there has to be added here as well, or EhCampo will deny it although Campo could
// return it.
const char* const kCampos[] = {"FERIASPERAQUIS",  "FERIASDIAS",        "FERIASDIASABONO",    "FERIASGOZO",
                               "FERIASDATAABONO", "FERIASDATAPGTO",    "FERIASRETORNO",      "RESCDATA",
                               "RESCCOMPL",       "RESCCAUSA",         "RESCDESCRCAUSA",     "RESCDATAAVISO",
                               "RESCTIPOAVISO",   "RESCDIASSALDO",     "RESCDIASAVISOINDEN", "RESCDIASAVISOREAVIDO",
                               "DIASEXPERIENCIA", "DIASPRORROGACAO"};

// A null date becomes an empty text, so an absent date prints as blank instead of as a zero date.
std::string Data(const Db::TField& f) { return f.IsNull() ? std::string() : rtl::DateToStr(f.AsDateTime()); }
// Null gives an empty text, which keeps "not informed" apart from a stored 0, printed as "0".
std::string Inteiro(const Db::TField& f) { return f.IsNull() ? std::string() : rtl::IntToStr(f.AsInteger()); }

// A code outside 1 to 3 gives an empty text, never a null pointer, so the result can be assigned
// straight to a string.
const char* TextoTipoAviso(int tipo) {
  switch (tipo) {
    case 1:
      return "Trabalhado";
    case 2:
      return "Indenizado";
    case 3:
      return "Dispensado";
    default:
      return "";
  }
}

}  // namespace

void TDadosRegistro::Limpar() {
  FDiferencas.clear();
  FPlanoSaude.clear();
  FPensao.clear();
  FCampos.clear();
  FGPS.clear();
}

// Exact, case-sensitive match. It lets a caller tell an unknown name from a known field without
// data, since Campo answers both with an empty text.
bool TDadosRegistro::EhCampo(const std::string& campo) {
  return std::any_of(std::begin(kCampos), std::end(kCampos), [&](const char* c) { return campo == c; });
}

// Looks up the contract first and then the field, using find so that a query on a const object
// adds no entries. A contract without data and a field that was not filled both give an empty
// text.
std::string TDadosRegistro::Campo(int contrato, const std::string& campo) const {
  auto c = FCampos.find(contrato);
  if (c == FCampos.end()) return {};
  auto v = c->second.find(campo);
  return v == c->second.end() ? std::string() : v->second;
}

// An establishment without an ESTABGPS row gets type 1 and code 2100, the same defaults Carregar
// uses for null columns; keep the two places equal.
std::pair<int, int> TDadosRegistro::GPSEstab(int estab) const {
  auto it = FGPS.find(estab);
  return it == FGPS.end() ? std::pair<int, int>{1, 2100} : it->second;
}

// Reloads everything for the given contracts. Differences, health plan and alimony are read by
// calculation period, vacations and terminations by the dates inicio to fim, and GPS settings and
// experience days by company alone.
void TDadosRegistro::Carregar(int empresa, const std::vector<int>& periodos, rtl::TDateTime inicio,
                              rtl::TDateTime fim, const std::set<int>& contratos) {
  Limpar();
  // With no contracts nothing is read, not even the GPS settings, so GPSEstab then answers its
  // defaults for every establishment.
  if (contratos.empty()) return;
  // Tells whether the current row belongs to a wanted contract. The queries do not filter by
  // contract, so each loop over contract rows must call this before storing anything.
  auto nosso = [&](const Db::TkClientDataSet& ds) {
    return contratos.count(const_cast<Db::TkClientDataSet&>(ds).FieldByName("CODIGOFUNCCONTR").AsInteger()) > 0;
  };

  // Rows of several periods are appended one period after the other, so the ordering by contract
  // in the queries holds within a period, not across the whole list.
  for (int periodo : periodos) {
    const Kutildb::TValoresNomeados chave{{"CODIGOEMPRESA", empresa}, {"CODIGOPERCALCULO", periodo}};
    // The left join keeps a difference whose event has no EVENTO row. Both tables have a
    // REFEREVENTO column, the quantity in D and the reference type in E, hence the alias
    // TIPOREFER.
    auto dif = Kutildb::ExecutarSQL(
        "SELECT D.CODIGOFUNCCONTR, D.CODIGOEVENTO, D.COMPETDIFERENCA, D.GRUPODIFERENCA, D.REFEREVENTO, "
        "D.VALOREVENTO, D.BASEEVENTO, E.TIPOEVENTO, E.DESCREVENTO, E.CODIGOESTRUT, E.REFEREVENTO AS TIPOREFER, "
        "E.CODIGOPROCED FROM CALCULODIFERENCA D LEFT JOIN EVENTO E ON E.CODIGOEVENTO = D.CODIGOEVENTO "
        "WHERE D.CODIGOEMPRESA = :CODIGOEMPRESA AND D.CODIGOPERCALCULO = :CODIGOPERCALCULO "
        "ORDER BY D.CODIGOFUNCCONTR, D.COMPETDIFERENCA, D.CODIGOEVENTO",
        chave);
    for (dif->First(); !dif->Eof(); dif->Next()) {
      if (!nosso(*dif)) continue;
      TDiferenca d;
      d.Contrato = dif->FieldByName("CODIGOFUNCCONTR").AsInteger();
      d.Evento = dif->FieldByName("CODIGOEVENTO").AsInteger();
      d.Competencia = dif->FieldByName("COMPETDIFERENCA").AsDateTime();
      d.Grupo = dif->FieldByName("GRUPODIFERENCA").AsInteger();
      d.Referencia = dif->FieldByName("REFEREVENTO").AsFloat();
      d.Valor = dif->FieldByName("VALOREVENTO").AsFloat();
      d.Base = dif->FieldByName("BASEEVENTO").AsFloat();
      d.Tipo = rtl::Trim(dif->FieldByName("TIPOEVENTO").AsString());
      d.Descr = dif->FieldByName("DESCREVENTO").AsString();
      d.Estrut = rtl::Trim(dif->FieldByName("CODIGOESTRUT").AsString());
      // The reference type is stored as text; anything that is not a number becomes 0.
      d.TipoReferencia = rtl::StrToIntDef(rtl::Trim(dif->FieldByName("TIPOREFER").AsString()), 0);
      d.Proced = dif->FieldByName("CODIGOPROCED").AsInteger();
      FDiferencas.push_back(std::move(d));
    }

    auto ps = Kutildb::ExecutarSQL(
        "SELECT P.CODIGOFUNCCONTR, P.CODIGOOUTEMP, O.NOMEOUTEMP, P.NOMEBENEF, P.TIPODESPESA, P.VALOR, "
        "P.DATAINICIALFERIAS, P.DATAFINALFERIAS, P.DATAABONO, P.DIASFERIAS, P.DIASABONO, P.COMPLEMENTAR "
        "FROM CALCULOPLANOSAUDE P LEFT JOIN OUTRAEMPRESA O ON O.CODIGOOUTEMP = P.CODIGOOUTEMP "
        "WHERE P.CODIGOEMPRESA = :CODIGOEMPRESA AND P.CODIGOPERCALCULO = :CODIGOPERCALCULO "
        "ORDER BY P.CODIGOFUNCCONTR, P.SEQ",
        chave);
    for (ps->First(); !ps->Eof(); ps->Next()) {
      if (!nosso(*ps)) continue;
      // The row is positional: PreencherPlanoSaude appends it as it stands, so the order of these
      // names must match the column order of the target dataset.
      std::vector<Variant> linha;
      for (const char* c : {"CODIGOFUNCCONTR", "CODIGOOUTEMP", "NOMEOUTEMP", "NOMEBENEF", "TIPODESPESA", "VALOR",
                            "DATAINICIALFERIAS", "DATAFINALFERIAS", "DATAABONO", "DIASFERIAS", "DIASABONO",
                            "COMPLEMENTAR"})
        linha.push_back(ps->FieldByName(c).AsVariant());
      // Position 1 is CODIGOOUTEMP; a charge without another company carries code 0 instead of
      // null.
      if (linha[1].IsNull()) linha[1] = 0;
      FPlanoSaude.push_back(std::move(linha));
    }

    auto pj = Kutildb::ExecutarSQL(
        "SELECT P.CODIGOFUNCCONTR, E.CODIGOESTRUT, P.NOMEBENEF, P.TIPOPGTO, P.PERCVALOR, P.VALOR, "
        "P.DATAINICIALFERIAS, P.DATAFINALFERIAS, P.DATAABONO, P.DIASFERIAS, P.DIASABONO "
        "FROM CALCULOPENSAO P LEFT JOIN EVENTO E ON E.CODIGOEVENTO = P.CODIGOEVENTO "
        "WHERE P.CODIGOEMPRESA = :CODIGOEMPRESA AND P.CODIGOPERCALCULO = :CODIGOPERCALCULO "
        "ORDER BY P.CODIGOFUNCCONTR, P.SEQ",
        chave);
    for (pj->First(); !pj->Eof(); pj->Next()) {
      if (!nosso(*pj)) continue;
      // Positional as well, and handed on unchanged by PreencherPensao, so names and target
      // columns must stay in step.
      std::vector<Variant> linha;
      for (const char* c : {"CODIGOFUNCCONTR", "CODIGOESTRUT", "NOMEBENEF", "TIPOPGTO", "PERCVALOR", "VALOR",
                            "DATAINICIALFERIAS", "DATAFINALFERIAS", "DATAABONO", "DIASFERIAS", "DIASABONO"})
        linha.push_back(pj->FieldByName(c).AsVariant());
      // Position 1 is CODIGOESTRUT. It is trimmed, and null becomes an empty text, so comparisons
      // with a structure code see neither padding nor null.
      linha[1] = Variant(rtl::Trim(linha[1].IsNull() ? std::string() : linha[1].AsString()));
      FPensao.push_back(std::move(linha));
    }
  }

  {
    auto ds = Kutildb::ExecutarSQL("SELECT CODIGOESTAB, TIPOGPS, CODIGOGPS FROM ESTABGPS WHERE CODIGOEMPRESA = :E",
                                   Variant(empresa));
    // A null type or code falls back to 1 or 2100 separately, so a row with only one of them
    // filled keeps that one.
    for (ds->First(); !ds->Eof(); ds->Next())
      FGPS[ds->FieldByName("CODIGOESTAB").AsInteger()] = {
          ds->FieldByName("TIPOGPS").IsNull() ? 1 : ds->FieldByName("TIPOGPS").AsInteger(),
          ds->FieldByName("CODIGOGPS").IsNull() ? 2100 : ds->FieldByName("CODIGOGPS").AsInteger()};
  }

  const Kutildb::TValoresNomeados periodo{{"CODIGOEMPRESA", empresa}, {"INI", Variant(inicio)}, {"FIM", Variant(fim)}};
  // Vacation receipts whose enjoyment overlaps the period (the latest wins).
  {
    // The query sets only the upper limit, a start no later than fim; the lower limit depends on
    // the number of days and is tested in the loop. The ascending start date makes a later receipt
    // overwrite an earlier one of the same contract.
    auto ds = Kutildb::ExecutarSQL(
        "SELECT R.CODIGOFUNCCONTR, R.DATAINICIAL, A.DATAFINAL AS FIMAQUIS, R.DATAINICIALFERIAS, R.DIASFERIAS, "
        "R.DIASABONO, R.DATAABONO, R.DATAPGTO FROM RECIBOFERIAS R LEFT JOIN PERIODOAQUIS A "
        "ON A.CODIGOEMPRESA = R.CODIGOEMPRESA AND A.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR "
        "AND A.DATAINICIAL = R.DATAINICIAL WHERE R.CODIGOEMPRESA = :CODIGOEMPRESA "
        "AND R.DATAINICIALFERIAS <= :FIM ORDER BY R.CODIGOFUNCCONTR, R.DATAINICIALFERIAS",
        periodo);
    for (ds->First(); !ds->Eof(); ds->Next()) {
      if (!nosso(*ds)) continue;
      const rtl::TDateTime gozo = ds->FieldByName("DATAINICIALFERIAS").AsDateTime();
      const int dias = ds->FieldByName("DIASFERIAS").AsInteger();
      // The return is the first day back at work, not the last day of rest: 20 days from 10 March
      // give a return on 30 March, and the enjoyment text ends one day earlier, on 29 March.
      const rtl::TDateTime retorno = rtl::IncDay(gozo, dias);
      // A return on the first day of the period means the last day of rest was the day before, so
      // equality is skipped too.
      if (double(retorno) <= double(inicio)) continue;  // enjoyed before the period
      // Creates the contract's entry on first use. Each receipt writes the same seven fields, so
      // nothing of an earlier receipt remains mixed with the later one.
      auto& c = FCampos[ds->FieldByName("CODIGOFUNCCONTR").AsInteger()];
      c["FERIASPERAQUIS"] = Data(ds->FieldByName("DATAINICIAL")) + " a " + Data(ds->FieldByName("FIMAQUIS"));
      c["FERIASDIAS"] = rtl::IntToStr(dias);
      c["FERIASDIASABONO"] = Inteiro(ds->FieldByName("DIASABONO"));
      c["FERIASGOZO"] = rtl::DateToStr(gozo) + " a " + rtl::DateToStr(rtl::IncDay(retorno, -1));
      c["FERIASDATAABONO"] = Data(ds->FieldByName("DATAABONO"));
      c["FERIASDATAPGTO"] = Data(ds->FieldByName("DATAPGTO"));
      c["FERIASRETORNO"] = rtl::DateToStr(retorno);
    }
  }
  // Terminations dated in the period.
  {
    auto ds = Kutildb::ExecutarSQL(
        "SELECT R.CODIGOFUNCCONTR, R.COMPLEMENTAR, R.DATARESC, R.CAUSARESC, C.DESCRCAUSA, R.DATAAVISO, "
        "R.TIPOAVISO, R.DIASSALDOSALARIO, R.DIASAVINDEN, R.DIASAVISOREAVIDO FROM RESCISAO R "
        "LEFT JOIN CAUSARESCISAO C ON C.CODIGOCAUSA = R.CAUSARESC WHERE R.CODIGOEMPRESA = :CODIGOEMPRESA "
        "AND R.DATARESC BETWEEN :INI AND :FIM ORDER BY R.CODIGOFUNCCONTR, R.COMPLEMENTAR",
        periodo);
    for (ds->First(); !ds->Eof(); ds->Next()) {
      if (!nosso(*ds)) continue;
      auto& c = FCampos[ds->FieldByName("CODIGOFUNCCONTR").AsInteger()];
      // A complementary termination only sets its flag and must not touch the other fields, which
      // belong to the main one. A contract with just a complementary row in the period therefore
      // shows "Sim" and blanks elsewhere.
      if (ds->FieldByName("COMPLEMENTAR").AsInteger() != 0) {
        c["RESCCOMPL"] = "Sim";
        continue;
      }
      c["RESCDATA"] = Data(ds->FieldByName("DATARESC"));
      c["RESCCAUSA"] = Inteiro(ds->FieldByName("CAUSARESC"));
      c["RESCDESCRCAUSA"] = ds->FieldByName("DESCRCAUSA").AsString();
      c["RESCDATAAVISO"] = Data(ds->FieldByName("DATAAVISO"));
      c["RESCTIPOAVISO"] = TextoTipoAviso(ds->FieldByName("TIPOAVISO").AsInteger());
      c["RESCDIASSALDO"] = Inteiro(ds->FieldByName("DIASSALDOSALARIO"));
      c["RESCDIASAVISOINDEN"] = Inteiro(ds->FieldByName("DIASAVINDEN"));
      c["RESCDIASAVISOREAVIDO"] = Inteiro(ds->FieldByName("DIASAVISOREAVIDO"));
    }
  }
  // Experience contracts.
  {
    // Not limited by period. The condition also drops null days, so contracts without an
    // experience term keep both fields empty.
    auto ds = Kutildb::ExecutarSQL(
        "SELECT CODIGOFUNCCONTR, DIASEXPERIENCIA, DIASPRORROGACAO FROM FUNCCONTRATO "
        "WHERE CODIGOEMPRESA = :E AND DIASEXPERIENCIA > 0",
        Variant(empresa));
    for (ds->First(); !ds->Eof(); ds->Next()) {
      if (!nosso(*ds)) continue;
      auto& c = FCampos[ds->FieldByName("CODIGOFUNCCONTR").AsInteger()];
      c["DIASEXPERIENCIA"] = Inteiro(ds->FieldByName("DIASEXPERIENCIA"));
      c["DIASPRORROGACAO"] = Inteiro(ds->FieldByName("DIASPRORROGACAO"));
    }
  }
}

// Each difference goes to eventos, and those of type "P" or "D" also to their printing list; other
// types appear in eventos alone. Rows are appended without emptying the datasets first.
void TDadosRegistro::PreencherDiferencas(Db::TkClientDataSet& eventos, Db::TkClientDataSet& proventos,
                                         Db::TkClientDataSet& descontos) const {
  // One counter serves both lists, so numbers rise within each list but may skip: types P, D, P
  // give 1 and 3 in proventos and 2 in descontos.
  int ordem = 0;
  for (const auto& d : FDiferencas) {
    eventos.AppendRecord({d.Contrato, d.Evento, d.Tipo, d.Descr, d.Referencia, d.Valor, d.Estrut, d.Base,
                          d.TipoReferencia, d.Proced, Variant(rtl::TDateTime(d.Competencia)), d.Grupo});
    if (d.Tipo == "P")
      proventos.AppendRecord({d.Contrato, d.Evento, ++ordem, Variant(rtl::TDateTime(d.Competencia)), d.Grupo});
    if (d.Tipo == "D")
      descontos.AppendRecord({d.Contrato, d.Evento, ++ordem, Variant(rtl::TDateTime(d.Competencia)), d.Grupo});
  }
}

// Builds the difference lists of one tree node from the contracts under it, with one row per
// competence and event. No amounts are added up here; the rows carry only the event, its order,
// competence and group.
void TDadosRegistro::PreencherResumoDiferencas(int idQuebra, const std::vector<int>& contratos,
                                               Db::TkClientDataSet& proventos,
                                               Db::TkClientDataSet& descontos) const {
  // (competence, event) -> (type, grouping)
  std::map<std::pair<double, int>, std::pair<std::string, int>> soma;
  // emplace keeps the first entry of a key, so an event that two contracts share in the same
  // competence yields one row, with the type and group of the first difference loaded.
  for (const auto& d : FDiferencas)
    if (std::find(contratos.begin(), contratos.end(), d.Contrato) != contratos.end())
      soma.emplace(std::make_pair(d.Competencia, d.Evento), std::make_pair(d.Tipo, d.Grupo));
  int ordem = 0;
  // The map iterates by competence and then by event code, which fixes the order numbers whatever
  // order the contracts were loaded in.
  for (const auto& [chave, v] : soma) {
    const Variant compet(rtl::TDateTime(chave.first));
    if (v.first == "P") proventos.AppendRecord({idQuebra, chave.second, ++ordem, compet, v.second});
    if (v.first == "D") descontos.AppendRecord({idQuebra, chave.second, ++ordem, compet, v.second});
  }
}

void TDadosRegistro::PreencherPlanoSaude(Db::TkClientDataSet& ds) const {
  for (const auto& l : FPlanoSaude) ds.AppendRecord(l);
}

void TDadosRegistro::PreencherPensao(Db::TkClientDataSet& ds) const {
  for (const auto& l : FPensao) ds.AppendRecord(l);
}

}  // namespace Kroldplistarroltotal
