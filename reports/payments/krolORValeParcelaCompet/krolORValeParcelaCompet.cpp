/*
 * Lists the instalments of employees' advances for one competence, with totals per employee and
 * per company, establishment or organisational unit. Coletar first copies the wanted rows of the
 * main query into the in-memory table FParcelas; Executar then sets up a TListagemMatriz with
 * callbacks over that table and runs it. If open balances are asked for, the detail callback also
 * queries the later instalments of each advance through FCursorAberto. Both objects live for one
 * run, and ImprimirInterno drops them on the way out.
 */
#include "krolORValeParcelaCompet.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ListagemMatriz.h"
#include "QuebraNiveis.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {
constexpr const char* kFormatoLinha = "##,###,###,##0.00";
constexpr const char* kFormatoTotal = "TR(14,2);AR;ED;FSM,JD;MP(999.999.999.99Z,ZZ)";
// Sums the instalments of one advance that fall after :pCompet. With none left, SUM still returns
// one row, holding null.
constexpr const char* kSQLAberto =
    "select sum(ValorParcela) ValorAberto      from ValeParcela     where CodigoEmpresa = :pCodigoEmpresa    "
    "   "
    "and CodigoFuncContr    = :pCodigoFuncContr       and DataVale      = :pDataVale       and Seq           "
    "= "
    ":pSeq       and Compet        > :pCompet order by 1";

// The instalment table's columns, in the main query's names (DescriTipoVale
// is filled from DescrTipoVale).
struct TCampo {
  const char* Nome;
  const char* Origem;
  Db::TFieldType Tipo;
  int Tamanho;
};
// The position matters: Coletar creates the columns in this order and pairs each with its source
// column by index.
constexpr std::array<TCampo, 20> kCampos{{
    {"CodigoEmpresa", "CodigoEmpresa", Db::ftSmallint, 0},
    {"CodigoEstab", "CodigoEstab", Db::ftSmallint, 0},
    {"ClassifOrgan", "ClassifOrgan", Db::ftString, 20},
    {"NomeFunc", "NomeFunc", Db::ftString, 50},
    {"NomeEmpresa", "NomeEmpresa", Db::ftString, 50},
    {"NomeEstab", "NomeEstab", Db::ftString, 50},
    {"DescrOrgan", "DescrOrgan", Db::ftString, 50},
    {"CodigoFuncContr", "CodigoFuncContr", Db::ftInteger, 0},
    {"Compet", "Compet", Db::ftDate, 0},
    {"DataDem", "DataDem", Db::ftDate, 0},
    {"DescontaRescisao", "DescontaRescisao", Db::ftSmallint, 0},
    {"CodigoTipoVale", "CodigoTipoVale", Db::ftSmallint, 0},
    {"DescriTipoVale", "DescrTipoVale", Db::ftString, 50},
    {"NumeroParcela", "NumeroParcela", Db::ftSmallint, 0},
    {"DataVale", "DataVale", Db::ftDate, 0},
    {"Seq", "Seq", Db::ftSmallint, 0},
    {"DescontoIR", "DescontoIR", Db::ftBCD, 2},
    {"ValorBruto", "ValorBruto", Db::ftBCD, 2},
    {"ValorParcela", "ValorParcela", Db::ftBCD, 2},
    {"ValorLiquido", "ValorLiquido", Db::ftBCD, 2},
}};

// Ignores the day, so 01/03/2024 and 15/03/2024 match, while March of two different years does
// not.
bool MesmoMes(rtl::TDateTime a, rtl::TDateTime b) {
  int ya = 0, ma = 0, da = 0, yb = 0, mb = 0, db = 0;
  rtl::DecodeDate(a, ya, ma, da);
  rtl::DecodeDate(b, yb, mb, db);
  return ya == yb && ma == mb;
}
}  // namespace

// The handler is registered under this object, so it must not stay behind in the report once the
// object is gone.
TkrolORValeParcelaCompet::~TkrolORValeParcelaCompet() { Rep()->OnAfterSection.Remover(this); }

// Switches the label on only after section 1 has printed, and only when open balances are asked
// for.
void TkrolORValeParcelaCompet::DoAfterSection(Krwclass::TkrwReport*, int Section) {
  if (Section == 1 && RepParam("pImprimeValAberto") == "1") RepObjProperty("Etiqueta10", "Enabled", "True");
}

void TkrolORValeParcelaCompet::ImprimirInterno() {
  // The instalment table, the cursors and the handler belong to the run: they
  // go on every exit, also when the run fails.
  struct TLimpeza {
    TkrolORValeParcelaCompet& self;
    ~TLimpeza() {
      self.FCursorAberto.reset();
      self.FParcelas.reset();
      self.Rep()->OnAfterSection.Remover(&self);
    }
  } limpeza{*this};
  // Set after the cleanup object exists and before Executar prints, so that it sees every section
  // and is removed even if the run fails.
  Rep()->OnAfterSection.Set(this, [this](Krwclass::TkrwReport* s, int sec) { DoAfterSection(s, sec); });
  Executar();
}

// Fills FParcelas and returns false when no row qualifies. Without open balances just the
// competence's own instalments are kept; with them, advances that have no instalment in that month
// come in too, through a row with zeroed amounts.
bool TkrolORValeParcelaCompet::Coletar() {
  auto& ds = *DataSetPrincipal();
  const std::string funcDem = RepParam("pFuncDem");
  const bool aberto = RepParam("pImprimeValAberto") == "1";
  const rtl::TDateTime compet = rtl::StrToDate(rtl::Trim(RepParam("pCompet")));

  FParcelas = std::make_unique<Db::TkClientDataSet>();
  for (const TCampo& c : kCampos) FParcelas->FieldDefs().Add(c.Nome, c.Tipo, c.Tamanho);
  FParcelas->CreateDataSet();
  // No change log is kept, as the rows are only appended and read.
  FParcelas->SetLogChanges(false);
  std::vector<int> origem;
  // Column positions are looked up once here, which spares a search by name for every row.
  for (const TCampo& c : kCampos) origem.push_back(ds.FieldByName(c.Origem).Index());
  const int cEmpresa = ds.FieldByName("CodigoEmpresa").Index();
  const int cContrato = ds.FieldByName("CodigoFuncContr").Index();
  const int cDataVale = ds.FieldByName("DataVale").Index();
  const int cSeq = ds.FieldByName("Seq").Index();
  const int cCompet = ds.FieldByName("Compet").Index();
  const int cDataDem = ds.FieldByName("DataDem").Index();

  // Copies the current row. With zerar, the instalment number, gross and instalment value become 0
  // and later print blank, while the net value is kept, since ImprimirDetalhe may show it as the
  // open balance.
  auto copiar = [&](bool zerar) {
    FParcelas->Append();
    for (size_t i = 0; i < kCampos.size(); ++i) {
      const std::string_view nome = kCampos[i].Nome;
      if (zerar && (nome == "NumeroParcela" || nome == "ValorBruto" || nome == "ValorParcela"))
        FParcelas->Fields(static_cast<int>(i)).SetAsInteger(0);
      else
        FParcelas->Fields(static_cast<int>(i)).SetValue(ds.Fields(origem[i]).AsVariant());
    }
    FParcelas->Post();
  };

  // Identifies one advance: company, contract, date and sequence together.
  struct TVale {
    int Empresa = 0, Contrato = 0;
    rtl::TDateTime Data = 0;
    int Seq = 0;
    bool operator==(const TVale&) const = default;
  } anterior;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    // Leaves out employees dismissed in the competence month or before. For a dismissal on
    // 20/03/2024, competence 01/03/2024 skips the row and 01/02/2024 keeps it.
    if (funcDem == "0" && !ds.Fields(cDataDem).IsNull() &&
        compet >= rtl::StartOfTheMonth(ds.Fields(cDataDem).AsDateTime()))
      continue;
    // Compares whole dates, so pCompet must carry the same day as the stored competence.
    const bool daCompetencia = ds.Fields(cCompet).AsDateTime() == compet;
    if (!aberto) {
      if (daCompetencia) copiar(false);
      continue;
    }
    const TVale vale{ds.Fields(cEmpresa).AsInteger(), ds.Fields(cContrato).AsInteger(),
                     ds.Fields(cDataVale).AsDateTime(), ds.Fields(cSeq).AsInteger()};
    // A row of another month is copied only when it begins a run of rows of the same advance; this
    // relies on the query delivering an advance's rows together.
    if (daCompetencia)
      copiar(false);
    else if (!(vale == anterior))
      copiar(true);
    // Updated for copied and uncopied rows alike, otherwise each further instalment would look
    // like a new advance.
    anterior = vale;
  }
  return !FParcelas->IsEmpty();
}

void TkrolORValeParcelaCompet::Executar() {
  auto inteiro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(RepParam(nome)), padrao);
  };
  const int quebra = std::clamp(inteiro("pQuebra", 1), 1, 3);
  const int nivelOrg = inteiro("pNivelOrg", 0);
  const int quebraPagina = inteiro("pQuebraPagina", 1);
  const bool porNome = inteiro("poStep_1", 0) == 2;
  const bool aberto = RepParam("pImprimeValAberto") == "1";
  const bool funcDem = RepParam("pFuncDem") == "1";

  auto& principal = *DataSetPrincipal();
  principal.First();
  if (principal.Eof()) return;
  const rtl::TDateTime compet = rtl::StrToDate(rtl::Trim(RepParam("pCompet")));
  if (!Coletar()) return;

  auto& ds = *FParcelas;
  auto campo = [&](const char* nome) -> Db::TField& { return ds.FieldByName(nome); };

  // Levels count from 3: company 3, establishment 4, organisational unit 5. So pQuebra 1 to 3
  // gives a last level of 3 to 5.
  int ultimo = quebra + 2;
  // Taken before the unit levels are added, so the page level never goes beyond 5.
  const int pagina = std::min(quebraPagina + 2, ultimo);
  // Each further depth of the unit adds a level: pQuebra 3 with pNivelOrg 3 gives 5 + 2 = 7.
  if (ultimo >= 5 && nivelOrg >= 1) ultimo += nivelOrg - 1;

  Encargos::TQuebraNiveis quebras;  // on the walked table
  quebras.Preparar(&ds);
  quebras.UltimoNivel = ultimo;
  quebras.NivelOrganograma = std::max(nivelOrg, 0);  // a negative depth cuts nothing: plain captions
  Pagamentos::TListagemMatriz m;
  for (const auto& [nivel, titulo] : quebras.PrepararNiveis(Ferias::kTitulosTotal)) m.AdicionarNivel(titulo);

  // Total columns 2..6 (index 0..4): instalment shown, instalment number,
  // gross, net of the competence, open balance.
  std::array<double, 5> acumulado{};
  bool funcionarioAberto = false;
  int empresaAnterior = 0, contratoAnterior = 0;

  m.Rep = Rep();
  m.DataSet = &ds;
  m.PrimeiroNivel = 3;
  m.NumeroTotais = 5;
  m.NivelPagina = pagina;
  // Group columns come first, then the employee, then the advance. The contract follows the name
  // even when sorting by name, so two employees with the same name keep different keys.
  m.ColunasChave = [&] {
    std::vector<rtl::Variant> c{campo("CodigoEmpresa").AsVariant()};
    if (ultimo >= 4) c.push_back(campo("CodigoEstab").AsVariant());
    if (ultimo >= 5)
      c.push_back(nivelOrg >= 1
                      ? rtl::Variant(Krolsfuncoes_u::PontoIdenta(campo("ClassifOrgan").AsString(), nivelOrg))
                      : campo("ClassifOrgan").AsVariant());
    if (porNome) c.push_back(campo("NomeFunc").AsVariant());
    for (const char* n : {"CodigoFuncContr", "Compet", "DataVale", "Seq"}) c.push_back(campo(n).AsVariant());
    return c;
  };
  m.PegarChaveQuebra = [&](int n, std::string& d) { return quebras.PegarChaveQuebra(n, d); };
  // The break test works on the keys stored in quebras, while the listing holds the current ones,
  // so they are copied over before each question.
  m.HouveQuebra = [&](int n) {
    for (int l = 3; l <= ultimo; ++l) quebras.ChavesQuebra[l] = {m.Nivel(l).Chave, m.Nivel(l).Descricao};
    return quebras.HouveQuebra(n);
  };
  auto limpar = [&](const char* v) { Rep()->SetValues(v, ""); };
  auto formatar = [](double v) { return rtl::FormatFloat(kFormatoLinha, v); };

  // Works out the five figures of one row, fills the report's parameters, prints the employee
  // heading when the employee changes, then prints the line and adds the figures to the employee's
  // and the groups' totals.
  m.ImprimirDetalhe = [&] {
    const double valorParcela = campo("ValorParcela").AsFloat();
    const double valorLiquido = campo("ValorLiquido").AsFloat();
    const bool temDemissao = !campo("DataDem").IsNull() && campo("DataDem").AsDateTime() > 0;
    const rtl::TDateTime dataDem = campo("DataDem").AsDateTime();
    // True for an employee dismissed by the competence month whose advance has DescontaRescisao 2.
    // With open balances on, the later instalments are then added to the current one instead of
    // being shown as open.
    const bool rescisao = funcDem && temDemissao && compet >= rtl::StartOfTheMonth(dataDem) &&
                          campo("DescontaRescisao").AsInteger() == 2;
    const bool daCompetencia = MesmoMes(campo("Compet").AsDateTime(), compet);
    // An advance without an instalment in the competence whose deductions
    // began before it (its row is its earliest instalment): what stays open
    // is the sum of its instalments after the competence, not the whole
    // advance, which is the balance only of one not begun.
    const bool comecou = !daCompetencia && campo("Compet").AsDateTime() < compet;
    limpar("pAberto");
    std::array<double, 5> c{};
    double abertoAposCompetencia = 0;

    if (aberto) {
      // The sum starts after the competence for an advance already begun, otherwise after the
      // row's own instalment.
      const rtl::TDateTime apos = comecou && !rescisao ? compet : campo("Compet").AsDateTime();
      const Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", campo("CodigoEmpresa").AsInteger()},
                                              {"pCodigoFuncContr", campo("CodigoFuncContr").AsInteger()},
                                              {"pDataVale", rtl::Variant(campo("DataVale").AsDateTime())},
                                              {"pSeq", campo("Seq").AsInteger()},
                                              {"pCompet", rtl::Variant(apos)}};
      // The first row opens the cursor; later rows reuse it with new values.
      if (!FCursorAberto)
        FCursorAberto = Kutildb::ExecutarSQL(kSQLAberto, valores, true, true, -1, {}, nullptr, true);
      else
        Kutildb::RefreshSQL(FCursorAberto, valores, true);
      FCursorAberto->First();
      if (!FCursorAberto->Eof()) {
        const double valorAberto = FCursorAberto->Fields(0).AsFloat();
        abertoAposCompetencia = valorAberto;
        if (rescisao) {
          // Leaves before anything is printed or added, so the row touches no total.
          if (compet > dataDem) return;  // dismissed before the competence date: passed over
          limpar("pValParcela");
          if (valorAberto > 0 || valorParcela > 0)
            Rep()->SetValues("pValParcela", formatar(valorAberto + valorParcela));
          // With 100 in this instalment and 200 in later ones, 300 is shown and totalled as the
          // instalment.
          c[0] = valorAberto + valorParcela;
        } else if (daCompetencia) {
          Rep()->SetValues("pAberto", Krolsfuncoes_u::kFormatStr(kFormatoTotal, rtl::Variant(valorAberto)));
          c[4] = valorAberto;
        }
      }
    }
    // In the remaining case the instalment was already set above, together with the open part.
    if (!(rescisao && aberto)) {
      limpar("pValParcela");
      if (valorParcela > 0) Rep()->SetValues("pValParcela", formatar(valorParcela));
      c[0] = valorParcela;
    }
    // Shows a balance in place of the net value. With instalments of 100 in 01/2024 and 04/2024
    // and competence 02/2024, the advance has begun and 100 stays open; one whose first instalment
    // is still to come shows its whole net value.
    if (aberto && !rescisao && !daCompetencia) {
      limpar("pValLiq");
      const double emAberto = comecou ? abertoAposCompetencia : valorLiquido;
      Rep()->SetValues("pAberto", formatar(emAberto));
      c[4] = emAberto;
    } else {
      c[3] = valorLiquido;
      Rep()->SetValues("pValLiq", formatar(valorLiquido));
    }

    // Parameters keep their text between rows, so they are blanked first and filled only where
    // this row has a value.
    for (const char* v :
         {"pCodigoVale", "pDataVale", "pDescrTipoVale", "pValBruto", "pNumeroParc", "pDescontoIr"})
      limpar(v);
    if (!campo("CodigoTipoVale").IsNull())
      Rep()->SetValues("pCodigoVale", campo("CodigoTipoVale").AsString());
    if (!campo("DataVale").IsNull()) Rep()->SetValues("pDataVale", campo("DataVale").AsString());
    if (!campo("DescriTipoVale").IsNull())
      Rep()->SetValues("pDescrTipoVale", campo("DescriTipoVale").AsString());
    if (campo("ValorBruto").AsFloat() > 0)
      Rep()->SetValues("pValBruto", formatar(campo("ValorBruto").AsFloat()));
    if (campo("NumeroParcela").AsInteger() > 0)
      Rep()->SetValues("pNumeroParc", campo("NumeroParcela").AsString());
    if (!campo("DescontoIR").IsNull()) Rep()->SetValues("pDescontoIr", campo("DescontoIR").AsString());
    Rep()->SetValues("pSeq", campo("Seq").AsString());

    const int empresa = campo("CodigoEmpresa").AsInteger();
    const int contrato = campo("CodigoFuncContr").AsInteger();
    // Company and contract are compared together; the same contract number in another company
    // starts a new employee.
    if (empresa != empresaAnterior || contrato != contratoAnterior) {
      Rep()->SetValues("pCodigoFuncImp", campo("CodigoFuncContr").AsString());
      Rep()->SetValues("pNomeFuncImp", campo("NomeFunc").AsString());
      RepPrintSection(9);
    }
    // Index i of c feeds column R(i+2) in the totals, so the order must match the list given at
    // acumulado.
    c[1] = campo("NumeroParcela").AsFloat();
    c[2] = campo("ValorBruto").AsFloat();
    for (size_t i = 0; i < c.size(); ++i) acumulado[i] += c[i];
    RepPrintSection(8);
    funcionarioAberto = true;
    empresaAnterior = empresa;
    contratoAnterior = contrato;
    m.Somar(std::vector<double>(c.begin(), c.end()));
  };
  // The employee's total, before the groups close.
  m.AntesFechamento = [&](bool restam) {
    // No line has printed since the last total, as when all rows were passed over, so there is
    // nothing to close.
    if (!funcionarioAberto) return;
    if (restam && campo("CodigoEmpresa").AsInteger() == empresaAnterior &&
        campo("CodigoFuncContr").AsInteger() == contratoAnterior)
      return;
    // Prints the sums as R2 to R6, with zero left blank, and resets each for the next employee.
    for (size_t i = 0; i < acumulado.size(); ++i) {
      const std::string v = "R" + std::to_string(i + 2);
      if (acumulado[i] != 0)
        Rep()->SetValues(v, Krolsfuncoes_u::kFormatStr(kFormatoTotal, rtl::Variant(acumulado[i])));
      else
        limpar(v.c_str());
      acumulado[i] = 0;
    }
    RepPrintSection(11);
    funcionarioAberto = false;
  };
  m.ImprimirCabecalho = [&](int, const std::string& texto) {
    Rep()->SetValues("R0", texto);
    RepPrintSection(12);
  };
  // The loop's five columns must agree with NumeroTotais and with the figures passed to Somar.
  m.ImprimirTotal = [&](int n, const Pagamentos::TListagemMatriz::TNivel& nv) {
    Rep()->SetValues("R0", m.TextoNivel(n, nv.Titulo));
    for (size_t i = 0; i < 5; ++i) {
      const std::string v = "R" + std::to_string(i + 2);
      if (nv.Totais[i] != 0)
        Rep()->SetValues(v, formatar(nv.Totais[i]));
      else
        limpar(v.c_str());
    }
    RepPrintSection(10);
  };
  // Comes last because the callbacks must all be set; they hold references to this method's
  // locals, so the listing has to run before it returns.
  m.Executar();
}
