/*
 * Prints payments to other companies in nested groups, with up to two blocks of columns for each
 * line and each group total. ImprimirInterno wraps Executar, which installs a handler on the
 * report's section event, so that ImprimirCabecalhoColunas adds the column headings after each
 * page heading. FTipo is the state they share: it picks the same blocks for headings, lines and
 * totals, and has to be set before the first section prints. A TListagemMatriz drives the rows
 * through callbacks, and a TQuebraOrganograma supplies the group keys and captions.
 */
#include "krolOROutraEmpPgto.h"

#include <algorithm>
#include <vector>

#include "ListagemMatriz.h"
#include "QuebraOrganograma.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {
// One mask serves the amounts and the rate; its result is trimmed before it goes into a cell.
constexpr const char* kFormatoValor = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
// The payment columns, in the order of the totals C1..C12.
constexpr const char* kColunas[] = {"ValorBruto1",   "GPSValor",       "BaseIRRF",      "IRRetido",
                                    "BaseSat15Anos", "ValorSat15Anos", "BaseSat20Anos", "ValorSat20Anos",
                                    "BaseSat25Anos", "ValorSat25Anos", "PercIRRF",      "BaseGPS"};
}  // namespace

// The handler calls back into this object, so the report must not keep it once the object is gone.
TkrolOROutraEmpPgto::~TkrolOROutraEmpPgto() { Rep()->OnAfterSection.Remover(this); }

void TkrolOROutraEmpPgto::ImprimirCabecalhoColunas(Krwclass::TkrwReport*, int Section) {
  // Sections other than 1 are ignored, so the 11, 14 and 17 printed below cannot start another
  // round of headings.
  if (Section != 1) return;
  if (FTipo == 1) {
    RepPrintSection(11);
    RepPrintSection(14);
  } else if (FTipo == 2) {
    RepPrintSection(14);
  } else {
    RepPrintSection(11);
  }
  RepPrintSection(17);
}

void TkrolOROutraEmpPgto::ImprimirInterno() {
  // The page-heading handler lives for the run only, also when it fails.
  struct TLimpeza {
    TkrolOROutraEmpPgto& self;
    ~TLimpeza() { self.Rep()->OnAfterSection.Remover(&self); }
  } limpeza{*this};
  Executar();
}

void TkrolOROutraEmpPgto::Executar() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  // Leaves before the handler is installed, so an empty query prints no column headings.
  if (ds.Eof()) return;

  auto inteiro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(RepParam(nome)), padrao);
  };
  const int quebra = std::clamp(inteiro("pQuebra", 1), 1, 3);
  const int nivelOrg = inteiro("pNivelOrg", 0);
  const int quebraPagina = inteiro("pQuebraPagina", 1);
  const bool porNome = inteiro("poStep_1", 0) == 1;
  // Text that is not a number also falls back to 1, both blocks.
  FTipo = inteiro("pTipo", 1);
  Rep()->OnAfterSection.Set(this,
                            [this](Krwclass::TkrwReport* s, int sec) { ImprimirCabecalhoColunas(s, sec); });

  const int cEmpresa = ds.FieldByName("CodigoEmpresa").Index();
  const int cOutEmp = ds.FieldByName("CodigoOutEmp").Index();
  const int cCompet = ds.FieldByName("Compet").Index();
  const int cSeq = ds.FieldByName("Seq").Index();
  const int cEstab = ds.FieldByName("CodigoEstab").Index();
  const int cClassif = ds.FieldByName("ClassifOrgan").Index();
  const int cNomeOutEmp = ds.FieldByName("NomeOutEmp").Index();
  std::vector<int> colunas;
  // The positions follow kColunas, and the totals follow the positions: Totais[2] is BaseIRRF and
  // Totais[3] IRRetido. Reordering the list would break the rate in ImprimirTotal.
  for (const char* c : kColunas) colunas.push_back(ds.FieldByName(c).Index());

  int ultimo = quebra + 2;
  if (quebra == 3 && nivelOrg >= 1) ultimo += nivelOrg - 1;
  // Capped by pQuebra, not by ultimo, so extra org levels never start a page: pQuebra 2 with
  // pQuebraPagina 3 gives 4, the establishment.
  const int pagina = std::min(quebraPagina, quebra) + 2;

  Ferias::TQuebraOrganograma quebras;  // its cursor is freed on every exit
  quebras.Preparar(&ds);
  quebras.UltimoNivel = ultimo;
  quebras.NivelOrganograma = std::max(nivelOrg, 0);  // a negative depth cuts nothing: plain captions
  Pagamentos::TListagemMatriz m;
  for (const auto& [nivel, titulo] : quebras.PrepararNiveis(Ferias::kTitulosTotal)) m.AdicionarNivel(titulo);

  m.Rep = Rep();
  m.DataSet = &ds;
  m.PrimeiroNivel = 3;
  m.NumeroTotais = 12;
  m.NivelPagina = pagina;
  m.CabecalhoPrimeiroNivel = true;
  m.ColunasChave = [&] {
    std::vector<rtl::Variant> c{Pagamentos::CelulaChave(ds.Fields(cEmpresa))};
    if (quebra >= 2) c.push_back(Pagamentos::CelulaChave(ds.Fields(cEstab)));
    if (quebra == 3)
      c.push_back(nivelOrg != 0
                      ? rtl::Variant(Krolsfuncoes_u::PontoIdenta(ds.Fields(cClassif).AsString(), nivelOrg))
                      : Pagamentos::CelulaChave(ds.Fields(cClassif)));
    if (porNome) c.push_back(Pagamentos::CelulaChave(ds.Fields(cNomeOutEmp)));
    // Code, competence and sequence come last in either order, so two companies of the same name
    // still keep their payments apart.
    for (int campo : {cOutEmp, cCompet, cSeq}) c.push_back(Pagamentos::CelulaChave(ds.Fields(campo)));
    return c;
  };
  m.PegarChaveQuebra = [&](int n, std::string& d) { return quebras.PegarChaveQuebra(n, d); };
  m.HouveQuebra = [&](int n) {
    // quebras keeps its own copy of the open groups' keys, so the listing's are copied over before
    // it is asked about a break.
    for (int l = 3; l <= ultimo; ++l) quebras.ChavesQuebra[l] = {m.Nivel(l).Chave, m.Nivel(l).Descricao};
    return quebras.HouveQuebra(n);
  };
  m.ImprimirDetalhe = [&] {
    std::vector<double> valores;
    // A null amount counts as zero, so it leaves the sums unchanged. The vector must hold
    // NumeroTotais values, twelve, in column order.
    for (int c : colunas) valores.push_back(ds.Fields(c).IsNull() ? 0.0 : ds.Fields(c).AsFloat());
    RepPrintSection(8);
    if (FTipo != 2) RepPrintSection(12);
    if (FTipo == 1 || FTipo == 2) RepPrintSection(15);
    m.Somar(valores);
  };
  m.ImprimirCabecalho = [&](int, const std::string& texto) {
    Rep()->SetValues("R1", texto);
    RepPrintSection(10);
  };
  m.ImprimirTotal = [&](int n, const Pagamentos::TListagemMatriz::TNivel& nv) {
    Rep()->SetValues("R0", m.TextoNivel(n, nv.Titulo));
    // C11 first receives the plain sum of PercIRRF and is then overwritten with the group's rate,
    // so this loop has to run before that assignment.
    for (size_t i = 0; i < 12; ++i)
      Rep()->SetValues("C" + std::to_string(i + 1),  // under its column, right-aligned as the lines
                       rtl::Trim(Krolsfuncoes_u::kFormatStr(kFormatoValor, rtl::Variant(nv.Totais[i]))));
    // A sum of rates is no rate: the group's is its withholding over its base
    // (C4 / C3), none without a base.
    Rep()->SetValues("C11", nv.Totais[2] == 0 ? std::string()
                                              : rtl::Trim(Krolsfuncoes_u::kFormatStr(
                                                    kFormatoValor, rtl::Variant(Kutil::RoundValor(
                                                                       nv.Totais[3] / nv.Totais[2] * 100)))));
    RepPrintSection(9);
    if (FTipo != 2) RepPrintSection(13);
    if (FTipo == 1 || FTipo == 2) RepPrintSection(16);
  };
  // The callbacks refer to locals of this method, so the listing has to run before it returns.
  m.Executar();
}
