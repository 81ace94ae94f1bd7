/*
 * Prints the employees of the main query with their schedules, in groups with totals.
 * ImprimirInterno reads the choices, counts the detail rows of the schedules, sets up the breaks
 * and the dataset index that matches them, then walks the rows. LinhaFuncionario turns a row's
 * schedule into a summary line or into the columns that Marcacoes fills. Values reach the layout
 * through shared report parameters, so they must be set before the section that shows them is
 * printed. The schedule caches are filled on first use and cleared at the start of a run.
 */
#include "krolORQuadroHorario.h"

#include <utility>
#include <vector>

#include "db/DataSet.h"
#include "db/FieldMapper.h"
#include "db/Kutildb.h"
#include "payroll/Kquebra.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

// The main query's columns; the report reads some, the layout prints the rest.
struct TkMapQuery : Db::TkMapeamento {
  Db::TField* CODIGOEMPRESA = nullptr;
  Db::TField* CODIGOESTAB = nullptr;
  Db::TField* CODIGOFUNCCONTR = nullptr;
  Db::TField* NOMEFUNC = nullptr;
  Db::TField* CODIGOESCALA = nullptr;
  Db::TField* CLASSIFORGAN = nullptr;
  Db::TField* EMITECARTAO = nullptr;
  Db::TField* DESCRCARGO = nullptr;
  Db::TField* DESCRORGAN = nullptr;
  Db::TField* NOMEESTAB = nullptr;
  Db::TField* CODIGOATIVFEDERAL = nullptr;
  Db::TField* DescrAtivFederal = nullptr;
  Db::TField* DESCRTIPOLOGRAD = nullptr;
  Db::TField* EnderEstab = nullptr;
  Db::TField* Numero = nullptr;
  Db::TField* ComplEnder = nullptr;
  Db::TField* Bairro = nullptr;
  Db::TField* NOMEMUNIC = nullptr;
  Db::TField* SIGLAESTADO = nullptr;
  Db::TField* NOMEEMPRESA = nullptr;
  Db::TField* CodigoFunc_1 = nullptr;
  Db::TField* NomeFunc_1 = nullptr;
  Db::TField* DescrCargo_1 = nullptr;
  Db::TField* NUMEROCTPS = nullptr;
  Db::TField* SERIECTPS = nullptr;
  Db::TField* Totalizador = nullptr;
  // Ties each column name to its pointer above. A new column needs both the member and a pair
  // here: without the pair its pointer stays null and reading through it fails.
  void Mapear(Db::TkMapeador& m) override {
    m("CODIGOEMPRESA", CODIGOEMPRESA)("CODIGOESTAB", CODIGOESTAB)("CODIGOFUNCCONTR", CODIGOFUNCCONTR)(
        "NOMEFUNC", NOMEFUNC)("CODIGOESCALA", CODIGOESCALA)("CLASSIFORGAN", CLASSIFORGAN)("EMITECARTAO", EMITECARTAO)(
        "DESCRCARGO", DESCRCARGO)("DESCRORGAN", DESCRORGAN)("NOMEESTAB", NOMEESTAB)(
        "CODIGOATIVFEDERAL", CODIGOATIVFEDERAL)("DescrAtivFederal", DescrAtivFederal)(
        "DESCRTIPOLOGRAD", DESCRTIPOLOGRAD)("EnderEstab", EnderEstab)("Numero", Numero)("ComplEnder", ComplEnder)(
        "Bairro", Bairro)("NOMEMUNIC", NOMEMUNIC)("SIGLAESTADO", SIGLAESTADO)("NOMEEMPRESA", NOMEEMPRESA)(
        "CodigoFunc_1", CodigoFunc_1)("NomeFunc_1", NomeFunc_1)("DescrCargo_1", DescrCargo_1)(
        "NUMEROCTPS", NUMEROCTPS)("SERIECTPS", SERIECTPS)("Totalizador", Totalizador);
  }
};

const char* const kFormatoHora = "THM;AL;EL;MP(HH:NN)";

std::string Hora(const rtl::Variant& m) { return Krolsfuncoes_u::kFormatStr(kFormatoHora, m); }

}  // namespace

void TkrolORQuadroHorario::Marcacoes(int codigoEscala) {
  auto& params = GetParams();
  auto lida = FMarcacoes.find(codigoEscala);
  if (lida == FMarcacoes.end()) {
    rtl::Variant escala = Krolsfuncoes_u::Escalas(codigoEscala, 1, 4, true);
    // The rest day is taken from the array before the next statement moves the array into the
    // cache.
    std::string repouso = Krolsfuncoes_u::EscalasPegarDSR(escala);
    lida = FMarcacoes.emplace(codigoEscala, std::make_pair(std::move(escala), std::move(repouso))).first;
  }
  const rtl::Variant& v = lida->second.first;
  // Element 0 holds n, the size of a day's record, and the first day starts at element 1: its
  // name, then its marks from 2 to n - 1, then its kind. With n = 6 the marks are elements 2 to 5.
  const int n = v[0].AsInteger();
  const int alto = v.HighBound();
  // The bound is tested before the element is read, so a short array counts as having no mark
  // there, just as -1 does.
  auto existe = [&](int i) { return i <= alto && v[i].AsInteger() != -1; };
  // Parameters keep their values between employees. Blanking them first stops the previous
  // employee's marks from showing where no branch below sets a value, as when n = 8 and the first
  // day has no sixth mark: that line prints the rest day alone.
  for (const char* nome : {"pHorario1", "pHorario2", "pHorario3", "pHorario4", "pIntervalo"}) params.SetValues(nome, " ");
  params.SetValues("pRepouso", lida->second.second);
  if (n > 6) {
    // More than four marks a day do not fit the four columns: the first and
    // the last mark of the first day, and a word to print the full chart.
    if (existe(7)) {
      params.SetValues("pHorario1", Hora(v[2]));
      params.SetValues("pHorario2", "");
      params.SetValues("pHorario3", "");
      params.SetValues("pIntervalo", "");
      // With n = 8 this is element 7. A Monday of 07:00 to 10:00, 11:00 to 14:00 and 15:00 to
      // 18:00 shows 07:00 and 18:00.
      params.SetValues("pHorario4", Hora(v[n - 1]));
      Rep()->MsgMensagem(0, "Possui mais de 4 horários imprima o tipo completo");
    }
  } else if (n == 6) {
    // Each mark is tested by itself because n follows the longest day, not the first. A one-block
    // Monday in a two-block schedule has -1 in elements 4 and 5, and its last two columns stay
    // blank.
    if (existe(2)) params.SetValues("pHorario1", Hora(v[2]));
    if (existe(3)) params.SetValues("pHorario2", Hora(v[3]));
    if (existe(4)) params.SetValues("pHorario3", Hora(v[4]));
    if (existe(5)) params.SetValues("pHorario4", Hora(v[5]));
    params.SetValues("pIntervalo", " às ");
  } else if (n == 4) {
    // Element 7 of a two-mark array is the second day's exit, not a sixth
    // mark of the first day: a record of two marks cannot have more than six,
    // so the "more than 6" test is not made here.
    if (existe(2)) params.SetValues("pHorario1", Hora(v[2]));
    // The exit goes to the fourth column, under the same heading as the last mark of a four-mark
    // day; 08:00 to 14:00 fills columns one and four.
    if (existe(3)) params.SetValues("pHorario4", Hora(v[3]));
    params.SetValues("pIntervalo", " ");
    params.SetValues("pHorario3", " ");
    params.SetValues("pHorario2", " ");
  }
}

// The one-line schedule grows with its summary, which wraps in its column
// instead of being cut at the margin.
void TkrolORQuadroHorario::LinhaFuncionario(int codigoEscala) {
  auto& params = GetParams();
  const auto it = FTotalEscala.find(codigoEscala);
  // A schedule without detail rows is not in the map and counts as 0, so it takes the summary path
  // below.
  const int total = it == FTotalEscala.end() ? 0 : it->second;
  // Seven detail rows make a schedule weekly. One of 5 or 14 rows gets the summary whatever the
  // type chosen; a weekly one gets it for type 1, its marks for type 2 and no line for other
  // types.
  if (total != 7 || FpHorario == 1) {
    // The schedule code is enough as key: its row count is fixed during the run, and a weekly
    // schedule comes here only for type 1, so one code never needs two texts.
    auto lido = FResumos.find(codigoEscala);
    if (lido == FResumos.end()) {
      const Krolsfuncoes_u::TkHorarioResumido resumo;
      lido = FResumos
                 .emplace(codigoEscala, total != 7 ? resumo.DiasUteis(codigoEscala, false)
                                                   : resumo.Escalas(codigoEscala, 2, false))
                 .first;
    }
    // Section 13 takes its summary from the same parameter that holds the first mark in section 8,
    // so it is set again for each line.
    params.SetValues("pHorario1", lido->second);
    RepPrintSectionCrescida(13);
  } else if (FpHorario == 2) {
    Marcacoes(codigoEscala);
    RepPrintSection(8);
  }
}

void TkrolORQuadroHorario::ImprimirInterno() {
  auto& params = GetParams();
  Db::TkClientDataSet* ds = Kutildb::CDS(DataSetPrincipal());
  TkMapQuery& map = ds->PegarMapeamento<TkMapQuery>();

  // A missing control or a text that is not a number gives 0, which means company breaks alone and
  // order by name.
  auto controle = [&params](const char* nome) {
    const auto* c = params.EdFindFieldControl(nome);
    return c == nullptr ? 0 : rtl::StrToIntDef(c->GetAsString(), 0);
  };
  FpHorario = static_cast<uint8_t>(rtl::StrToIntDef(params.GetValues("pTipo"), 0));
  FTpQuebra = static_cast<uint8_t>(controle("pQuebraPagina"));
  FTpQuebraPagina = FTpQuebra;
  FOrdenar = static_cast<uint8_t>(controle("pOstep_1"));

  auto curEscala = Kutildb::ExecutarSQL(Kutildb::PegarSQL(
      "select ED.CodigoEscala,  Count(ED.CodigoEscala) Total from EscalaDetalhe ED group by ED.CodigoEscala order by "
      "ED.CodigoEscala"));
  FTotalEscala.clear();
  FResumos.clear();
  FMarcacoes.clear();
  for (curEscala->First(); !curEscala->Eof(); curEscala->Next())
    FTotalEscala[curEscala->FieldByName("CodigoEscala").AsInteger()] = curEscala->FieldByName("Total").AsInteger();

  Kquebra::TkQuebra quebra;
  auto& q = quebra;
  quebra.OnCabecalhoQuebra = [this](const std::string& texto) {
    GetParams().SetValues("R0", texto);
    if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{14, 2}})) RepEndOfPage(true);
    RepPrintSection(14);
  };
  // When the total does not fit, the page ends first and the headings are printed again, so the
  // total still stands under its group's names.
  quebra.OnTotalQuebra = [this, &q](const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais) {
    if (!Rep()->CSLCanPrintSection(15)) {
      RepEndOfPage(true);
      q.PrintCabecalho();
    }
    GetParams().SetValues("R0", q.EspacamentoNivelQuebra() + titulo);
    // Element 0 is the sum of Totalizador, the one totalizer added below.
    GetParams().SetValues("R1", rtl::FloatToStr(totais.empty() ? 0.0 : totais[0]));
    RepPrintSection(15);
    // Choice 0 still names the company as page field further down, and this test is what keeps its
    // groups on the same page.
    if (quebraPagina && FTpQuebraPagina != 0) RepEndOfPage(true);
  };
  quebra.AddTotalizador(map.Totalizador);
  // The index must list the break columns in the order the breaks are added, or a group's rows
  // would not be adjacent and it would be split. Choice 3 ordered by contract gives
  // CodigoEmpresa;CodigoEstab;ClassiForgan;CodigoFuncContr;NomeFunc.
  std::string indice = "CodigoEmpresa";
  quebra.AddQuebra("Total da Empresa: ", map.CODIGOEMPRESA,
                   [&q, &map] { return q.EspacamentoNivelQuebra() + "Empresa: " + map.NOMEEMPRESA->AsString(); });
  if (FTpQuebra >= 2) {
    indice += ";CodigoEstab";
    quebra.AddQuebra("Total da Filial: ", map.CODIGOESTAB, [&q, &map] {
      return q.EspacamentoNivelQuebra() + "Filial: " + std::to_string(map.CODIGOESTAB->AsInteger()) + " - " +
             map.NOMEESTAB->AsString();
    });
  }
  if (FTpQuebra >= 3) {
    indice += ";ClassiForgan";
    quebra.AddQuebra("Total do Organograma: ", map.CLASSIFORGAN, [&q, &map] {
      return q.EspacamentoNivelQuebra() + "Organograma: " + map.CLASSIFORGAN->AsString() + " - " +
             map.DESCRORGAN->AsString();
    });
  }
  indice += FOrdenar == 1 ? ";CodigoFuncContr;NomeFunc" : ";NomeFunc;CodigoFuncContr";
  ds->SetIndexFieldNames(indice);
  // Pages change at the deepest level chosen, which the tests above have already added as a break.
  if (FTpQuebraPagina <= 1)
    quebra.SetFieldQuebraPagina(map.CODIGOEMPRESA);
  else if (FTpQuebraPagina == 2)
    quebra.SetFieldQuebraPagina(map.CODIGOESTAB);
  else if (FTpQuebraPagina == 3)
    quebra.SetFieldQuebraPagina(map.CLASSIFORGAN);

  FRegistro = 0;
  FTotalRegistro = ds->RecordCount();

  for (const char* nome : {"L1", "L2", "L3", "L4", "L5"}) params.SetValues(nome, "");
  if (FpHorario == 1) {
    params.SetValues("L1", "Número CTPS");
    params.SetValues("L2", "Horário");
  } else if (FpHorario == 2) {
    params.SetValues("L1", "Número CTPS");
    params.SetValues("L2", "Entrada");
    params.SetValues("L3", "Intervalo");
    params.SetValues("L4", "Saída");
    params.SetValues("L5", "Repouso");
  }
  for (const char* etiqueta : {"Etiqueta13", "Etiqueta14", "Etiqueta15"})
    RepObjProperty(etiqueta, "Enabled", FpHorario == 2);

  for (ds->First(); !ds->Eof(); ds->Next()) {
    quebra.IniciarBloco();
    LinhaFuncionario(map.CODIGOESCALA->AsInteger());
    if (quebra.VaiQuebrar()) {
      // These two sections close the list after the group's last employee, so they must come
      // before FinalizarBloco ends the group.
      RepPrintSection(10);
      RepPrintSection(16);
      quebra.FinalizarBloco();
    }
    ++FRegistro;
    RepShowProgress(FRegistro, FTotalRegistro);
  }
}
