/*
 * Fills and prints an unemployment insurance form for each contract of the main query, one page
 * per copy. Executar settles the choices that hold for the whole run (bank name, footer, stamp,
 * printer codes), then for each row PreencherCampos puts the values in report parameters before
 * section 8 prints. MesesTrabalhados works out the months worked from the contract, its absences
 * and earlier contracts. The detail cursors live in a TCursores owned by ImprimirInterno, are
 * opened on first use and are refreshed for later rows. The printer codes and character limit must
 * be loaded before the rows, since the compacted stamp texts depend on them.
 */
#include "krolORSeguroDesemp.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/Rounding.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

using rtl::TDateTime;
using namespace Kutil;

const char* const kSqlBanco = "Select NomeBanco  from Banco where CodigoBanco = :pCodigoBanco order by 1";
// Sorted by name, which matters to PreencherCampos: the last matching row gives the name printed.
const char* const kSqlDependentes =
    "select nomedepend, sexo  from dependente where parentesco = '03'   and codigoempresa = :CodigoEmpresa   "
    "and "
    "CodigoFuncContr = :CodigoFuncContr order by 1";
// The caller passes the values in the order the names first appear here: company, contract, start,
// end.
const char* const kSqlAfastamentos =
    "select af.DataAfast, af.DataTermino, af.DiasLicMedica from Afastamento af join Situacao st on "
    "st.CodigoSit = "
    "af.CodigoSit where af.CodigoEmpresa = :pCodigoEmpresa and af.CodigoFuncContr = :pCodigoFuncContr and "
    "st.DIMINUIMESESTRABSEGDESEMP = '1' and (DataAfast between :pDataInicial and :pDataFinal    or  "
    "af.DataTermino "
    "between :pDataInicial and :pDataFinal) order by 1";
const char* const kSqlContratosAnteriores =
    "select DataInicial, DataFinal, MesesDescons from FuncContrAnt where CodigoEmpresa = :CodigoEmpresa and "
    "CodigoFuncContr = :CodigoFuncContr and (DataInicial between :DataInicial and :DataFinal      or  "
    "DataFinal "
    "between :DataInicial and :DataFinal) order by 1 Desc";

// The box forms of a text.
std::string sp(std::string_view x) { return InsereEspaco(x); }
std::string sp2(std::string_view x) { return InsereEspaco(InsereEspaco(x)); }
std::string plain(std::string_view x) { return ExcluiSimb(x, 0, 0, 0, ' '); }
std::string num(std::string_view x) { return ExcluiSimb(x, 2, 0, 0, ' '); }
std::string padL(std::string_view x, int n, const char* c) { return PreencherEsquerda(x, n, c); }
std::string padR(std::string_view x, int n, const char* c) { return PreencherDireita(x, n, c); }
std::string trecho(std::string_view x, int i, int n) { return rtl::Copy(x, i, n); }
// An amount as its number of cents, at least three digits.
std::string cents(double v) { return num(rtl::Trim(rtl::FormatFloat("000", rtl::RoundHalfEven(v * 100)))); }
std::string money(double v) { return rtl::FormatFloat("###,###,###,##0.00", v); }
std::string dd(TDateTime d) { return padL(rtl::IntToStr(rtl::DayOf(d)), 2, "0"); }
std::string mm(TDateTime d) { return padL(rtl::IntToStr(rtl::MonthOf(d)), 2, "0"); }
// Takes the last two digits, 2024 giving 24; a year of one or two digits is returned whole.
std::string yy(TDateTime d) {
  const std::string y = rtl::IntToStr(rtl::YearOf(d));
  return y.size() <= 2 ? y : y.substr(y.size() - 2);
}
// The year is compared too, or January of two different years would count as one month.
bool MesmoMes(TDateTime a, TDateTime b) {
  return rtl::MonthOf(a) == rtl::MonthOf(b) && rtl::YearOf(a) == rtl::YearOf(b);
}
// Lets a parameter holding nothing but spaces be treated as empty.
std::string SemBrancos(std::string_view s) {
  return rtl::StringReplace(std::string(s), " ", "", {rtl::rfReplaceAll});
}

// The name of the choice whose number is `valor` in a "text=value;..." list.
std::string NomeDaEscolha(const std::string& lista, const std::string& valor) {
  // The split is at the last equals sign, so a name may contain one: "A=B=2" is the choice "A=B"
  // with value 2. A value not in the list gives an empty name.
  for (const auto& entrada : StrToStrArray(lista, ";")) {
    const auto igual = entrada.rfind('=');
    if (igual != std::string::npos && entrada.substr(igual + 1) == valor) return entrada.substr(0, igual);
  }
  return {};
}

}  // namespace

// Not every cursor is opened in each run: Banco needs a bank code, and ContratosAnteriores a
// contract with fewer than 36 months.
TkrolORSeguroDesemp::TCursores::~TCursores() {
  Kutildb::DestruirSQL(Dependentes);
  Kutildb::DestruirSQL(Banco);
  Kutildb::DestruirSQL(Afastamentos);
  Kutildb::DestruirSQL(ContratosAnteriores);
}

// The choice list of the printer is rebuilt for every object (the panel's
// and each run's). The engine keeps the user's panel value apart from the
// item's initial value, so resetting the item here does not lose the choice.
TkrolORSeguroDesemp::TkrolORSeguroDesemp(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {
  // Errors are swallowed so that trouble with the printer list does not stop the report object
  // from being built.
  try {
    auto* item = GetParams().ParamUnCheck("pImpressora");
    if (item == nullptr) return;
    Krwscapes::TkrwPreview preview;
    Krwscapes::TkrwScapesList lista;
    preview.DoLoadScapes(lista);
    // The default list is saved as well, because CarregarCodigosImpressora loads the list afresh
    // and looks the chosen name up in it.
    if (lista.GetGount() == 0) {
      lista.InitDefault();
      preview.DoSaveScapes(lista);
    }
    item->SetValue("0");
    item->ListaValores = "Nenhum=0";
    // Numbers are the position plus one, which leaves 0 for "Nenhum". If "Arquivo" is the second
    // of three entries, the choices offered are 1 and 3.
    for (int i = 0; i < lista.GetGount(); ++i) {
      const std::string nome = lista.GetScapesItem(i).GetScapesData(0);
      // Writing to a file is no printer: not offered, the later entries keep
      // their numbers.
      if (nome != "Arquivo") item->ListaValores += ";" + nome + "=" + rtl::IntToStr(i + 1);
    }
  } catch (...) {
  }
}

Db::TField& TkrolORSeguroDesemp::Col(const char* nome) const { return DataSetPrincipal()->FieldByName(nome); }

void TkrolORSeguroDesemp::CarregarCodigosImpressora() {
  try {
    // Cleared first, so a run without a printer, or one whose printer is not found, does not keep
    // the codes of an earlier run.
    FScapeInicio.clear();
    FScapeFim.clear();
    const std::string valor = RepParam("pImpressora");
    if (valor == "0") return;
    auto& item = GetParams().Param("pImpressora");
    // The printer is found by name, not by number. The name comes from the panel control, or from
    // the choice list when there is no control or it shows only the number.
    std::string nome;
    if (auto* controle = GetParams().EdFindFieldControl("pImpressora")) nome = controle->GetDisplayText();
    if (nome.empty() || nome == valor) nome = NomeDaEscolha(item.ListaValores, valor);
    Krwscapes::TkrwPreview preview;
    Krwscapes::TkrwScapesList lista;
    preview.DoLoadScapes(lista);
    const int idx = lista.Find(nome);
    if (idx >= 0) {
      FScapeInicio = lista.GetScapesItem(idx).GetScapesData(7);
      FScapeFim = lista.GetScapesItem(idx).GetScapesData(5) + ".";
    }
  } catch (...) {
  }
}

// Empty text returns empty without the printer codes, so an unused second line sends nothing at
// all.
std::string TkrolORSeguroDesemp::TextoCompactado(const std::string& texto) const {
  if (texto.empty()) return {};
  // A limit of 0 means none was given, and 37 characters apply. Only the text is cut; the codes
  // are added afterwards and do not count.
  const int n = FQtdeCompac == 0 ? 37 : FQtdeCompac;
  return FScapeInicio + trecho(texto, 1, n) + FScapeFim;
}

// Without a limit the whole text goes to the first line, where TextoCompactado cuts it. With one,
// the text is wrapped at that width and whatever follows the second line is dropped.
void TkrolORSeguroDesemp::SepararEmDuasLinhas(const std::string& texto, std::string& linha1,
                                              std::string& linha2) const {
  linha1.clear();
  linha2.clear();
  if (FQtdeCompac == 0) {
    linha1 = texto;
    return;
  }
  const auto linhas = StrToStrArray(WordWrapString(texto, FQtdeCompac), "\r\n");
  if (!linhas.empty()) linha1 = linhas[0];
  if (linhas.size() >= 2) linha2 = linhas[1];
}

std::string TkrolORSeguroDesemp::PegarNomeEmpresa(int codigoEmpresa) {
  const rtl::Variant v = Kutildb::kDMSQLDataSet().PegarValorCampo(
      "EMPRESA", "NOMEEMPRESA", "CODIGOEMPRESA = :CODIGOEMPRESA", codigoEmpresa);
  return v.IsNull() ? std::string() : v.AsString();
}

// Keeps dependent panel fields in step: the stamp enables and requires the printer, and a printer
// other than 0 enables the character limit. A missing control raises inside valorDe; the outer
// handler then ends the update, leaving the fields already changed as they are.
void TkrolORSeguroDesemp::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  try {
    if (AParam == nullptr) return;
    auto& params = GetParams();
    auto valorDe = [&](const char* nome) {
      auto* controle = params.EdFindFieldControl(nome);
      if (controle == nullptr) throw rtl::Exception(std::string("sem controle ") + nome);
      return controle->GetAsString();
    };
    if (rtl::CompareText(AParam->NomeParam(), "pCarimbo") == 0) {
      const bool carimbo = valorDe("pCarimbo") == "S";
      params.EdEnabledField("pImpressora", carimbo);
      params.EdRequiredField("pImpressora", carimbo);
      params.EdEnabledField("pQtdeCaracterecCompac",
                            carimbo && rtl::StrToIntDef(valorDe("pImpressora"), 0) >= 1);
    } else if (rtl::CompareText(AParam->NomeParam(), "pImpressora") == 0) {
      if (RepParam("pCarimbo") != "S")
        params.EdEnabledField("pQtdeCaracterecCompac", false);
      else
        params.EdEnabledField("pQtdeCaracterecCompac", rtl::StrToIntDef(valorDe("pImpressora"), 0) > 0);
    }
  } catch (...) {
  }
}

void TkrolORSeguroDesemp::ImprimirInterno() {
  TCursores cursores;  // freed whatever happens
  Executar(cursores);
}

void TkrolORSeguroDesemp::Executar(TCursores& c) {
  auto& ds = *DataSetPrincipal();
  auto& params = GetParams();
  ds.First();
  int total = ds.RecordCount();
  // Reset for each run; the typed limit is read further down, once the stamp settings are known.
  FQtdeCompac = 0;
  int paginas = 0;
  if (ds.IsEmpty()) return;

  const std::string banco = rtl::Trim(params.GetValues("pCodigoBanco"));
  // A typed 1 is looked up as 001. Text that is not a number raises here and ends the run before a
  // page is printed.
  if (!banco.empty()) {
    // The register keeps bank codes in three digits.
    const rtl::Variant codigo = padL(rtl::IntToStr(rtl::StrToInt(banco)), 3, "0");
    c.Banco = Kutildb::ExecutarSQL(kSqlBanco, rtl::VarArrayOf({codigo}), false, true, -1, "", nullptr, true);
    if (!c.Banco->IsEmpty()) RepParam("pNomeBanco", c.Banco->FieldByName("NomeBanco").AsString());
  }
  // Objects are switched one by one with errors ignored, so one that cannot be set does not keep
  // the rest from being handled.
  auto habilitar = [this](const char* objeto, bool b) {
    try {
      RepObjProperty(objeto, "Enabled", b);
    } catch (...) {
    }
  };
  // Values 1 and 3 both show the footer objects; 3 also asks for the second copy in the loop
  // below.
  const bool rodape = rtl::StrToIntDef(RepParam("pRodape"), 0) == 1 || params.GetValues("pRodape") == "3";
  for (const char* o : {"EtqPISFunc", "EtqNomeFunc", "NomeEmpresa"}) habilitar(o, rodape);
  const bool carimbo = RepParam("pCarimbo") == "S";
  bool compactado = false;
  try {
    // The compacted stamp needs both the stamp option and a printer; without a printer the plain
    // stamp is used.
    compactado = carimbo && rtl::StrToIntDef(RepParam("pImpressora"), 0) > 0;
  } catch (...) {
    compactado = false;
  }
  for (const char* o : {"InscrFedCompac", "NomeEmpCompac", "NomeEmpCompac2", "EnderecoEmpresaCompac",
                        "EnderecoEmpresaCompac2", "BairroEmpresaCompac", "MunicipioEmpresaCompac"})
    habilitar(o, compactado);
  // The complement of the compacted group, so the two forms of the stamp are not enabled together.
  for (const char* o : {"InscrFed", "Carimbo"}) habilitar(o, carimbo && !compactado);
  if (carimbo) CarregarCodigosImpressora();
  try {
    FQtdeCompac = rtl::StrToIntDef(RepParam("pQtdeCaracterecCompac"), 0);
  } catch (...) {
    FQtdeCompac = 0;
  }
  total = ds.RecordCount();

  while (!ds.Eof()) {
    // With pRodape 3 the copies run from 0 to 1: two pages, the second with section 9 as well.
    // Otherwise counting starts at 1, giving a single page without section 9.
    const bool duasVias = params.GetValues("pRodape") == "3";
    for (int via = duasVias ? 0 : 1; via < 2;) {
      PreencherCampos(c, compactado);
      RepPrintSection(8);
      if (params.GetValues("pRodape") == "3" && via == 1) RepPrintSection(9);
      ++via;
      RepEndOfPage(true);
      ++paginas;
    }
    // Checked after all copies of a contract, so stopping here does not leave a pair half printed.
    if (RepShowProgress(paginas, total)) break;
    ds.Next();
  }
}

// Counts months from admission to the end of the indemnified notice, takes off months of absence,
// adds earlier contracts while there are fewer than 36, and limits the result to 0 through 36.
int TkrolORSeguroDesemp::MesesTrabalhados(TCursores& c) {
  const TDateTime fim = TimeStampAdd(tsiDay, Col("DiasAvInden").AsInteger(), Col("DataDem").AsDateTime());
  const TDateTime adm = Col("DataAdm").AsDateTime();
  // Dates out of order count no month (the form has no room for fewer),
  // whatever date the admission holds.
  if (adm > fim) return 0;
  // Whole months between the two edge months, plus one for each edge month with 15 days or more.
  // From 10/01 to 20/06 this is 4 + 1 + 1 = 6. Within a single month the first term is -1, so
  // 01/06 to 20/06 gives -1 + 1 + 1 = 1.
  const int64_t m = TimeStampDiff(tsiMonth, rtl::StartOfTheMonth(TimeStampAdd(tsiMonth, 1, adm)),
                                  rtl::StartOfTheMonth(fim)) +
                    (TimeStampDiff(tsiDay, adm, rtl::EndOfTheMonth(adm)) + 1 >= 15 ? 1 : 0) +
                    (rtl::DayOf(fim) >= 15 ? 1 : 0);
  int64_t q = m;
  TDateTime inicio = adm;
  // Beyond the limit only the last 36 months matter, so the absence search also starts there: for
  // an end on 20/06/2024, at 01/06/2021.
  if (m >= 36) {
    q = 36;
    inicio = TimeStampAdd(tsiMonth, -36, rtl::StartOfTheMonth(fim));
  }
  const rtl::Variant empresa = Col("CodigoEmpresa").AsInteger();
  const rtl::Variant contrato = Col("CodigoFuncContr").AsInteger();

  // Absences of the flagged situations: a month with 15 days or more of them
  // is not worked. Two absences in one month add up; once that month was
  // taken off, a further absence in it starts the count afresh.
  const rtl::Variant valores = rtl::VarArrayOf({empresa, contrato, inicio, fim});
  // Opened for the first contract, then refreshed with the key and dates of each later one.
  if (!c.Afastamentos)
    c.Afastamentos = Kutildb::ExecutarSQL(kSqlAfastamentos, valores, false, true, -1, "", nullptr, true);
  else
    Kutildb::RefreshSQL(c.Afastamentos, valores, true);
  int64_t d = 0;
  // The end of the last absence piece that closed within its month. It and the day count outlive
  // the row, so the next absence can be added to the same month.
  std::optional<TDateTime> anterior;
  auto& af = *c.Afastamentos;
  for (af.First(); !af.Eof(); af.Next()) {
    const int licenca = af.FieldByName("DiasLicMedica").AsInteger();
    TDateTime s = af.FieldByName("DataAfast").AsDateTime();
    // Medical leave days are not counted as absence: with 15 of them, an absence from 01/03 counts
    // from 16/03.
    if (licenca > 0) s = TimeStampAdd(tsiDay, licenca, s);
    const TDateTime t = af.FieldByName("DataTermino").AsDateTime();
    // Splits an absence by month. One from 10/03 to 20/05, with no earlier absence in May, gives
    // 22, 30 and 20 days and takes off three months. An absence whose counted start is not before
    // its end takes off none.
    while (t > s) {
      if (!MesmoMes(s, t)) {
        d = TimeStampDiff(tsiDay, s, rtl::EndOfTheMonth(s)) + 1;
        s = rtl::StartOfTheMonth(TimeStampAdd(tsiMonth, 1, s));
      } else {
        // Absences of 1 to 10 and 12 to 18 of one month give 10 and then 10 + 7 = 17 days, so the
        // second one takes the month off.
        if (anterior && MesmoMes(*anterior, s))
          d = d < 15 ? d + TimeStampDiff(tsiDay, s, t) + 1 : 0;
        else
          d = TimeStampDiff(tsiDay, s, t) + 1;
        anterior = t;
        // Ends the loop for this absence, as its last month has been counted.
        s = t;
      }
      if (d >= 15) --q;
    }
  }

  // Earlier contracts with the employer count inside the 36-month window.
  if (m < 36) {
    // Two bounds: this one cuts the contracts found, while the search itself starts as many months
    // back as are lacking. With 6 months and admission on 10/01/2024, the search runs from
    // 01/07/2021 to 09/01/2024.
    const TDateTime limite = TimeStampAdd(tsiMonth, -36, fim);
    const TDateTime antes = rtl::IncDay(Col("DataAdm").AsDateTime(), -1);
    const TDateTime desde = TimeStampAdd(tsiMonth, -(36 - m), rtl::StartOfTheMonth(antes));
    const rtl::Variant v = rtl::VarArrayOf({empresa, contrato, desde, antes});
    if (!c.ContratosAnteriores)
      c.ContratosAnteriores =
          Kutildb::ExecutarSQL(kSqlContratosAnteriores, v, false, true, -1, "", nullptr, true);
    else
      Kutildb::RefreshSQL(c.ContratosAnteriores, v, true);
    auto& ca = *c.ContratosAnteriores;
    for (ca.First(); !ca.Eof(); ca.Next()) {
      const TDateTime inicial = ca.FieldByName("DataInicial").AsDateTime();
      const TDateTime final_ = ca.FieldByName("DataFinal").AsDateTime();
      TDateTime a, b;
      // A contract begun before the window counts only from its limit. In either case the end is
      // held to the day before the current admission, so no time is counted twice with the present
      // contract.
      if (inicial < limite) {
        a = limite;
        b = antes < final_ ? antes : final_;
      } else {
        a = inicial;
        if (antes < final_) {
          b = antes;
        } else {
          b = final_;
          // Months to disregard only for a contract wholly inside the window.
          q -= ca.FieldByName("MesesDescons").AsInteger();
        }
      }
      q += TimeStampDiff(tsiMonth, rtl::EndOfTheMonth(a), rtl::StartOfTheMonth(b));
      // The edge months follow the 15-day rule too: a start on 17/01 leaves 15 days and counts,
      // while an end on the 14th does not.
      if (TimeStampDiff(tsiDay, a, rtl::EndOfTheMonth(a)) + 1 > 14) ++q;
      if (TimeStampDiff(tsiDay, rtl::StartOfTheMonth(b), b) + 1 > 14) ++q;
    }
  }
  // The official form has no room for a negative count.
  return static_cast<int>(std::clamp<int64_t>(q, 0, 36));
}

void TkrolORSeguroDesemp::Preposto() {
  auto& params = GetParams();
  // Emptied for every contract, or the name found for the previous establishment would print
  // again.
  params.SetValues("pNomePreposto", "");
  if (rtl::Trim(params.GetValues("pImpPreposto")) != "1") return;
  const rtl::Variant v = Kutildb::kDMSQLDataSet().PegarValorCampo(
      "CFGESTABROL", "NOMEPREPOSTO", "CODIGOEMPRESA = :CODIGOEMPRESA and CODIGOESTAB = :CODIGOESTAB",
      rtl::VarArrayOf({Col("CODIGOEMPRESA").AsInteger(), Col("CODIGOESTAB").AsInteger()}));
  if (!v.IsNull()) params.SetValues("pNomePreposto", v.AsString());
}

// Name and street address may take two lines; the other texts are cut to one. The same two
// variables serve both, which works because SepararEmDuasLinhas clears them first.
void TkrolORSeguroDesemp::BlocoCompactado() {
  std::string l1, l2;
  SepararEmDuasLinhas(PegarNomeEmpresa(Col("CodigoEmpresa").AsInteger()), l1, l2);
  RepParam("pNomeEmpCompac", TextoCompactado(l1));
  RepParam("pNomeEmpCompac2", TextoCompactado(l2));
  SepararEmDuasLinhas(Col("DescrTipoLograd").AsString() + " " + Col("EnderEstab").AsString() + ", " +
                          Col("NumeroEstab").AsString(),
                      l1, l2);
  RepParam("pEnderecoEmpresaCompac", TextoCompactado(l1));
  RepParam("pEnderecoEmpresaCompac2", TextoCompactado(l2));
  RepParam("pBairroEmpresaCompac",
           TextoCompactado(Col("BairroEstab").AsString() + " " + Col("CepEstab").AsString()));
  RepParam("pMunicipioEmpresaCompac",
           TextoCompactado(Col("NomeMunicEstab").AsString() + " - " + Col("SiglaEstadoEstab").AsString()));
  const std::string inscr = Col("InscrFederal").AsString();
  RepParam("pInscrFederalCompac", TextoCompactado(num(inscr)));
  RepParam("pInscrFederalEspacoCompac", TextoCompactado(sp(num(inscr))));
  RepParam("pInscrFederalFormatCompac", TextoCompactado(inscr));
  RepParam("pInscrFederalFormatEspCompac", TextoCompactado(sp(inscr)));
}

// Writes the values of the current row under several names, one for each form a layout may use: as
// stored, without symbols, or spaced for boxes. It runs before section 8 of each copy.
void TkrolORSeguroDesemp::PreencherCampos(TCursores& c, bool compactado) {
  const std::string contrato =
      "Empresa " + Col("CodigoEmpresa").AsString() + ", contrato " + Col("CodigoFuncContr").AsString() + ": ";
  const std::string rescisao = rtl::DateToStr(Col("DataDem").AsDateTime());
  // No establishment means no workplace was found. The exception is not caught in this class, so
  // the run ends with a message naming the contract.
  if (Col("CODIGOESTAB").IsNull())
    throw rtl::Exception(contrato + "nenhum local de trabalho (FUNCLOCAL) em vigor na data da rescisão, " + rescisao +
                         ".");
  const rtl::Variant chave =
      rtl::VarArrayOf({Col("CodigoEmpresa").AsInteger(), Col("CodigoFuncContr").AsInteger()});
  if (!c.Dependentes)
    c.Dependentes = Kutildb::ExecutarSQL(kSqlDependentes, chave, false, true, -1, "", nullptr, true);
  else
    Kutildb::RefreshSQL(c.Dependentes, chave, true);
  // Emptied first, so a contract without a matching dependent does not show the previous one's. If
  // several have Sexo 2, the last by name stays.
  RepParam("pNomeMae", "");
  auto& dep = *c.Dependentes;
  for (dep.First(); !dep.Eof(); dep.Next())
    if (dep.FieldByName("Sexo").AsInteger() == 2)
      RepParam("pNomeMae", sp(plain(dep.FieldByName("NomeDepend").AsString())));

  // The cut comes after the spacing, so the limit of 80 includes the inserted spaces.
  RepParam("pNomeFunc", trecho(sp(plain(Col("NomeFunc").AsString())), 1, 80));
  RepParam("pEndereco", trecho(sp(plain(Col("LogradFunc").AsString() + " " + Col("EnderFunc").AsString() +
                                        " " + Col("NumeroEnder").AsString() + " " +
                                        Col("BairroFunc").AsString() + " " + Col("NomeMunic").AsString())),
                               1, 170));
  const std::string cbo = Col("Cbo").AsString();
  RepParam("pCbo", sp(cbo));
  if (!RepParam("pCBOSemDig").empty()) RepParam("pCBOSemDig", sp(trecho(cbo, 1, 5)));
  RepParam("pCBODigito", sp(trecho(cbo, 6, 1)));
  // Symbols go before the split, so that 12345-678 gives 12345 and 678 in the two box groups.
  const std::string cep = num(Col("CepFunc").AsString());
  RepParam("pCepFunc", sp(cep));
  RepParam("pCepIni", sp(trecho(cep, 1, 5)));
  RepParam("pCepFim", sp(trecho(cep, 6, 3)));
  // The columns are read as numbers, and zero prints as blank rather than as a 0.
  auto fone = [](int v) { return v != 0 ? sp(plain(rtl::Trim(rtl::IntToStr(v)))) : std::string(); };
  RepParam("pNumeroFone", fone(Col("DDDFone").AsInteger()) + " " + fone(Col("NumeroFone").AsInteger()));
  RepParam("pTipoInscr", Col("TipoInscr").AsInteger() - 1);
  const std::string inscr = Col("InscrFederal").AsString();
  RepParam("pInscrFederalEspaco", sp(num(inscr)));
  if (compactado) BlocoCompactado();
  RepParam("pInscrFederal", num(inscr));
  RepParam("pInscrFederalFormat", inscr);
  RepParam("pInscrFederalFormatEsp", sp(inscr));
  const std::string pis = Col("PISFunc").AsString();
  RepParam("pPisFunc", num(pis));
  RepParam("pPisFuncEspaco", sp(num(pis)));
  RepParam("pPisFuncFormat", pis);
  const bool semCpf = Col("CPFFunc").IsNull();
  RepParam("pCpf", semCpf ? std::string() : sp(num(Col("CPFFunc").AsString())));
  RepParam("pCpfFormat", semCpf ? std::string() : Col("CPFFunc").AsString());
  RepParam("pCodigoAtiv", sp(padL(trecho(num(Col("CodigoAtivFederal").AsString()), 1, 5), 5, "0")));

  // Work booklet: a series that is no number (or zero) is boxed as written.
  const std::string s = Col("SerieCTPS").AsString();
  const std::string n = Col("NumeroCTPS").AsString();
  const std::string u = Col("SiglaEstadoCTPS").AsString();
  const bool serieZero = rtl::StrToIntDef(s, 0) == 0;
  RepParam("pNumeroCTPS", sp(padL(n, 8, "0")));
  RepParam("pNumeroCTPS7", sp(padL(trecho(n, 1, 7), 7, "0")));
  // Taken by position from a five-character series: "00123" gives 0123 here and 123 in the
  // three-box form.
  RepParam("pSerieCTPS", serieZero ? sp(padR(trecho(s, 1, 4), 4, " ")) : sp(padL(trecho(s, 2, 4), 4, "0")));
  RepParam("pSerieCTPS5", sp(padR(s, 5, " ")));
  RepParam("pSerieCTPS3", serieZero ? sp(padR(trecho(s, 1, 3), 3, " ")) : sp(padL(trecho(s, 3, 3), 3, "0")));
  RepParam("pSiglaEstadoCTPS", sp(u));
  const std::string n8 = padL(n, 8, "0");
  const int tamN = rtl::Length(n);
  // The unusual default separates text from a true zero, which serieZero treats alike: "A12"
  // enters this branch, "0" does not.
  if (rtl::StrToIntDef(s, -2147483647) == -2147483647)
    RepParam("pCTPS", sp(n8 + padR(trecho(s, 1, 3), 3, " ") + trecho(s, 4, 1) + u));
  else if (tamN > 4)
    RepParam("pCTPS", sp(n8 + s + u));
  else if (tamN == 4)
    RepParam("pCTPS", sp(n8 + padL(trecho(s, 2, 3), 3, "0") + trecho(s, 5, 1) + u));
  else
    RepParam("pCTPS", sp(n8 + padL(trecho(s, 3, 3), 3, "0") + trecho(s, 6, 1) + u));

  RepParam("pSexo", Col("Sexo").AsInteger());
  // Codes above 9 are printed as 9, which keeps the field to one digit.
  RepParam("pGrauInstr", std::min(Col("GrauInstr").AsInteger(), 9));
  const int carga = Col("CargaHorSemanal").AsInteger();
  RepParam("pHorasTrab", sp(rtl::IntToStr(carga)));

  struct TData {
    const char* coluna;
    const char* nome;
    bool duasVezes;
  };
  // The dismissal's "doubly spaced" form is spaced once: layouts print it so.
  for (const TData& x : {TData{"DataAdm", "pDataAdm", true}, TData{"DataNasc", "pDataNasc", true},
                         TData{"DataDem", "pDataDem", false}}) {
    // 05/03/2024 becomes 050324 before spacing; the Sep form puts three blanks between the parts.
    const TDateTime d = Col(x.coluna).AsDateTime();
    const std::string nome = x.nome;
    RepParam(nome, sp(dd(d) + mm(d) + yy(d)));
    RepParam(nome + "Sep", sp(dd(d) + "   " + mm(d) + "   " + yy(d)));
    RepParam(nome + "2Espaco", x.duasVezes ? sp2(dd(d) + mm(d) + yy(d)) : sp(dd(d) + mm(d) + yy(d)));
  }

  const double ant = Col("RemunSegDesempAnt").AsFloat();
  const double pen = Col("RemunSegDesempPen").AsFloat();
  const double ult = Col("RemunSegDesempUlt").AsFloat();
  // The total is rounded once, from the unrounded sum, and not added up from the three printed
  // amounts.
  const double totalSal = ant + pen + ult;
  RepParam("pTotalSalEspaco", sp(cents(totalSal)));
  RepParam("pTotalSal", cents(totalSal));
  RepParam("pTotalSal2Espaco", sp2(cents(totalSal)));
  RepParam("pTotalSalVirgula", money(totalSal));
  RepParam("pTotalSalVirgEsp", sp(money(totalSal)));
  struct TSal {
    const char* nome;
    double v;
  };
  for (const TSal& x : {TSal{"pDesempAnt", ant}, TSal{"pDesempPen", pen}, TSal{"pDesempUlt", ult}}) {
    const std::string nome = x.nome;
    RepParam(nome + "Espaco", sp(cents(x.v)));
    RepParam(nome, cents(x.v));
    RepParam(nome + "2Espaco", sp2(cents(x.v)));
    RepParam(nome + "VirgEsp", sp(money(x.v)));
  }
  // Captions for the three months before the dismissal, the latest in Mes3. For a dismissal in
  // February, Mes3 is 01, Mes2 is 12 and Mes1 is 11. Starting from the first of the month avoids
  // days that a shorter month lacks.
  const TDateTime inicioDem = rtl::StartOfTheMonth(Col("DataDem").AsDateTime());
  for (int k = 3; k >= 1; --k)
    RepObjCaption("Mes" + rtl::IntToStr(k),
                  sp(padL(rtl::IntToStr(rtl::MonthOf(TimeStampAdd(tsiMonth, k - 4, inicioDem))), 2, "0")));
  RepParam("pRecebSal", Col("RemunUlt6Meses").AsInteger() == 1 ? "1" : "2");

  const std::string banco =
      SemBrancos(RepParam("pCodigoBanco")).empty() ? std::string() : RepParam("pCodigoBanco");
  // The branch is filled to four digits and followed by a space and its check digit: 123 and 4
  // give "0123 4".
  const std::string agencia =
      SemBrancos(RepParam("pNumeroAgencia")).empty()
          ? std::string()
          : padL(RepParam("pNumeroAgencia"), 4, "0") + " " + RepParam("pDigitoAgencia");
  // If either the bank or the branch is missing, all the combined forms stay blank rather than
  // show half of the pair.
  const bool semBanco = SemBrancos(banco).empty() || SemBrancos(agencia).empty();
  RepParam("pBancoAgencia", semBanco ? std::string() : sp(banco + agencia));
  RepParam("pBancoAgencia2Espaco", semBanco ? std::string() : sp2(banco + agencia));
  RepParam("pBancoAgencia3Espaco", semBanco ? std::string() : sp(banco + "  " + agencia));
  RepParam("pBancoAgenciaSep", semBanco ? std::string() : banco + "    " + agencia);
  RepParam("pBancoAgenciaSemAgencia", semBanco ? std::string() : banco + "    " + agencia);

  RepParam("pQtdeMesesTrab", sp(padL(rtl::IntToStr(MesesTrabalhados(c)), 2, "0")));
  const int aviso = Col("DiasAvInden").AsInteger();
  RepParam("pAvisoPrevLegenda", aviso >= 1 ? "Sim" : "Não");
  RepParam("pAvisoPrev", aviso > 0 ? "1" : "2");
  RepParam("pCargaHoraSemanal", ConverteMinutoEmHoraStr(carga, false, "%hh:%mm", false));
  RepParam("pNomeEmpresa", Krolsfuncoes_u::NomeEmpresa(Col("CodigoEmpresa").AsInteger(), false));
  const TDateTime dem = Col("DataDem").AsDateTime();
  RepParam("pLocalData", Col("NomeMunicEstab").AsString() + ",   " + dd(dem) + "  " + mm(dem) + "  " +
                             rtl::IntToStr(rtl::YearOf(dem)));
  Preposto();
}
