/*
 * Rebuilds the rows of the main query with workplace and accounting-place columns looked up in
 * memory, then sorts them and prints them as nested groups with totals. MontarLinhas produces the
 * enlarged dataset, which has to replace query 0 before TExecucao is constructed, because that
 * class binds its field pointers to it. Rodar adds each row to the sums of the levels, moves the
 * cursor on, and lets Transicao compare the new row with the keys of the one just summed. Groups
 * are therefore runs of adjacent rows, and the sort order decides where they open and close.
 */
#include "krolORProvisao13Rat.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "db/CargaCDS.h"
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Kcontratoemvigor.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

using rtl::Variant;

constexpr const char* kMascara = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";

// "order by 2" sorts the list by employee name, the second column selected.
constexpr const char* kSqlTransferidos =
    "select t.CodigoFuncContr, f.NomeFunc from TRANSFFUNCSAIDA t "
    "join FUNCCONTRATO f on f.CodigoEmpresa = t.CodigoEmpresa and f.CodigoFuncContr = t.CodigoFuncContr "
    "where t.CodigoEmpresa = :pCodigoEmpresa and t.DataTransf between :pDataIni and :pDataFin "
    "order by 2";

constexpr const char* kAviso =
    "Funcionários transferidos de filial/empresa, deve-se transferir os valores das provisões entre "
    "filiais manualmente na Contabilidade";

// The twelve amounts in the order of "C1" to "C12" (three groups of four:
// adjustment, month, payment difference), then the salary.
constexpr std::array<const char*, 13> kValores = {
    "Ajuste",    "AjusteINSS",    "AjusteFGTS",    "AjustePIS",    "Mes",          "MesINSS", "MesFGTS",
    "MesPIS",    "DiferPgto",     "DiferPgtoINSS", "DiferPgtoFGTS", "DiferPgtoPIS", "ValorSal"};
// Index of "ValorSal" in kValores. It is kept apart because the twelve amounts before it are added
// for every row, while the salary is added once per employee above the unit level.
constexpr int kSalario = 12;

// A company's accounting-place options and accounting places, read once.
constexpr const char* kSqlLocaisCtb =
    "SELECT CODIGOFUNCCONTR, DATAOPCAO, CODIGOLOCALCTB FROM FUNCLOCALCTB WHERE CODIGOEMPRESA = :CODIGOEMPRESA";
constexpr const char* kSqlDescrLocaisCtb =
    "SELECT CODIGOLOCALCTB, DESCRLOCALCTB FROM LOCALCTB WHERE CODIGOEMPRESA = :CODIGOEMPRESA";

// One company's workplaces and accounting-place options with their
// catalogues, and the rows in force at a date (the latest on or before it:
// their keys hold one row per contract and date).
struct TLocaisProvisao {
  // Both reads come before the lookups, which are built from their rows. The column positions are
  // kept so that MontarLinhas can fetch cells by index instead of by name for each row.
  explicit TLocaisProvisao(int empresa) : Locais(empresa) {
    const Kutildb::TValoresNomeados chave{{"CODIGOEMPRESA", empresa}};
    Opcoes = Kutildb::ExecutarSQL(kSqlLocaisCtb, chave);
    Descricoes = Kutildb::ExecutarSQL(kSqlDescrLocaisCtb, chave);
    LocalCtb = Opcoes->FieldByName("CODIGOLOCALCTB").Index();
    DescrLocalCtb = Descricoes->FieldByName("DESCRLOCALCTB").Index();
    OpcaoEmVigor = Kcontratoemvigor::TLinhasEmVigor(*Opcoes, "CODIGOFUNCCONTR", "DATAOPCAO");
    PorCodigo = Kcontratoemvigor::TLinhasPorCodigo(*Descricoes, "CODIGOLOCALCTB");
  }
  Kcontratoemvigor::TLocaisEmpresa Locais;
  Kutildb::TDataSetPtr Opcoes, Descricoes;
  int LocalCtb = 0, DescrLocalCtb = 0;
  Kcontratoemvigor::TLinhasEmVigor OpcaoEmVigor;
  Kcontratoemvigor::TLinhasPorCodigo PorCodigo;
};

// The main query's provisions with each contract's workplace (establishment
// and unit, with their names) and accounting place in force at its date
// (DATAVIGOR: the competence's month's last day), in the columns and order
// the statement joining them per row gave.
std::unique_ptr<Db::TkClientDataSet> MontarLinhas(Db::TkClientDataSet& lidas) {
  Kcontratoemvigor::TPorEmpresa<TLocaisProvisao> locais;
  const Db::TField &fEmpresa = lidas.FieldByName("CODIGOEMPRESA"), &fContrato = lidas.FieldByName("CODIGOFUNCCONTR"),
                   &fData = lidas.FieldByName("DATAVIGOR");
  // Moves to a row so that the company can be read just below. With no rows, company 0 stands in
  // merely to supply column types, and the result is an empty dataset that still has its columns.
  lidas.First();
  // The columns' types come from any company's reads (the tables' own).
  const TLocaisProvisao& tipos = locais(lidas.Eof() ? 0 : fEmpresa.AsInteger());
  const Kcontratoemvigor::TLocaisEmpresa& tl = tipos.Locais;
  auto dados = std::make_unique<Db::TkClientDataSet>();
  auto& defs = dados->FieldDefs();
  // Relies on the query delivering DATAVIGOR as its last column and NOMEEMPRESA as its second: the
  // last is dropped by count and the six new columns are inserted after index 1.
  const int nLidas = lidas.FieldCount() - 1;  // without DATAVIGOR, the last
  for (int c = 0; c < nLidas; ++c) {
    defs.AddComo(lidas.Fields(c).FieldName(), lidas.Fields(c));
    if (c == 1) {  // after NOMEEMPRESA
      defs.AddComo("CODIGOESTAB", tl.Locais->Fields(tl.Estab));
      defs.AddComo("NOMEESTAB", tl.Estabs->Fields(tl.NomeEstab));
      defs.AddComo("CLASSIFORGAN", tl.Locais->Fields(tl.Classif));
      defs.AddComo("DESCRORGAN", tl.Unidades->Fields(tl.DescrOrgan));
      defs.AddComo("CODIGOLOCALCTB", tipos.Opcoes->Fields(tipos.LocalCtb));
      defs.AddComo("DESCRLOCALCTB", tipos.Descricoes->Fields(tipos.DescrLocalCtb));
    }
  }
  dados->CreateDataSet();

  // Cells are handed over by position, without names, so the loop must push them in exactly the
  // order of the definitions above, six extra after index 1, and end each row with FimLinha. A
  // column added in one place has to be added in the other.
  Db::TCargaCDS carga(*dados);
  for (; !lidas.Eof(); lidas.Next()) {
    const TLocaisProvisao& k = locais(fEmpresa.AsInteger());
    const Kcontratoemvigor::TLocaisEmpresa& e = k.Locais;
    const int64_t l = lidas.LinhaAtual();
    const int contrato = fContrato.AsInteger();
    const double data = fData.AsDateTime().Val;
    // The result holds separate row numbers for the workplace, establishment and unit tables; each
    // has to be used with its own dataset below.
    const auto local = e.EmVigor(contrato, data);
    const int64_t opcao = k.OpcaoEmVigor.EmVigor(contrato, data);
    // Second step of the lookup: the option row in force gives the accounting-place code, and that
    // code gives the row holding its description.
    const int64_t descricao =
        k.PorCodigo.Linha(k.Opcoes->Dados()->Colunas[static_cast<size_t>(k.LocalCtb)], opcao);
    for (int c = 0; c < nLidas; ++c) {
      carga.Proximo(Db::Celula(lidas, c, l));
      if (c == 1) {
        carga.Proximo(Db::Celula(*e.Locais, e.Estab, local.Local));
        carga.Proximo(Db::Celula(*e.Estabs, e.NomeEstab, local.Estab));
        carga.Proximo(Db::Celula(*e.Locais, e.Classif, local.Local));
        carga.Proximo(Db::Celula(*e.Unidades, e.DescrOrgan, local.Unidade));
        carga.Proximo(Db::Celula(*k.Opcoes, k.LocalCtb, opcao));
        carga.Proximo(Db::Celula(*k.Descricoes, k.DescrLocalCtb, descricao));
      }
    }
    carga.FimLinha();
  }
  carga.Fechar("");
  return dados;
}

// The values index FSomas, FContagem and FContados. Grouping 1 prints levels 1, 2, 3 and 5;
// grouping 2 prints 1, 4 and 5.
enum TNivel { nEmpresa = 1, nEstab = 2, nOrgan = 3, nLocalCtb = 4, nUnidade = 5 };

std::string Formatar(double v) { return Krolsfuncoes_u::kFormatStr(kMascara, v); }

// The run: the main dataset's columns, the per-level sums and counts, the
// previous row's keys and the transfer list's cursor.
class TExecucao {
 public:
  // The field pointers are looked up once and read whichever row the dataset's cursor is on, so
  // every AsString or AsFloat depends on where the cursor stands at that moment.
  TExecucao(TkrolORProvisao13Rat& rel, Db::TkClientDataSet& ds) : R(rel), D(ds) {
    for (size_t i = 0; i < kValores.size(); ++i) FValor[i] = &ds.FieldByName(kValores[i]);
    fEmpresa = &ds.FieldByName("CodigoEmpresa");
    fEstab = &ds.FieldByName("CodigoEstab");
    fNomeEstab = &ds.FieldByName("NomeEstab");
    fOrgan = &ds.FieldByName("ClassifOrgan");
    fDescrOrgan = &ds.FieldByName("DescrOrgan");
    fLocalCtb = &ds.FieldByName("CodigoLocalCtb");
    fDescrLocalCtb = &ds.FieldByName("DescrLocalCtb");
    fOutEmp = &ds.FieldByName("CodigoOutEmp");
    fNomeOutEmp = &ds.FieldByName("NomeOutEmp");
    fCentroCusto = &ds.FieldByName("CodigoCentroCusto");
    fDescrCentroCusto = &ds.FieldByName("DescrCentroCusto");
    fContrato = &ds.FieldByName("CodigoFuncContr");
    ds.FieldByName("NomeFunc");
    fSeq = &ds.FieldByName("Seq");
    fCompet = &ds.FieldByName("Compet");
  }

  void Rodar();

 private:
  // Keys of one row as text, copied so that they outlive the cursor's move. Transicao does not
  // compare Contrato; it serves only to recognise an employee already counted.
  struct TChaves {
    std::string Empresa, Estab, Organ, LocalCtb, OutEmp, CentroCusto, Contrato;
  };
  TChaves ChavesAtuais() const {
    return {fEmpresa->AsString(), fEstab->AsString(),  fOrgan->AsString(),      fLocalCtb->AsString(),
            fOutEmp->AsString(),  fCentroCusto->AsString(), fContrato->AsString()};
  }

  // Sections 8 to 14: a band the engine did not print is asked again, three
  // calls at most.
  void Secao(int n) {
    for (int i = 0; i < 3; ++i)
      if (R.RepPrintSection(n)) return;
  }
  void ImprimirTotalNivel(int nivel);
  void ImprimirCabecalhoNivel(int nivel);
  void ImprimirCabecalhoEmpresa();
  void ImprimirTransferidos(int empresa);
  void Transicao(const TChaves& ant, bool fim);

  TkrolORProvisao13Rat& R;
  Db::TkClientDataSet& D;
  std::array<Db::TField*, 13> FValor{};
  Db::TField *fEmpresa, *fEstab, *fNomeEstab, *fOrgan, *fDescrOrgan, *fLocalCtb, *fDescrLocalCtb, *fOutEmp,
      *fNomeOutEmp, *fCentroCusto, *fDescrCentroCusto, *fContrato, *fSeq, *fCompet;

  int FQuebra = 1, FQuebraPagina = 1;
  bool FDetalhe = false;
  rtl::TDateTime FCompet = 0;
  // First index is the level, with slot 0 unused; the second follows kValores.
  std::array<std::array<double, 13>, 6> FSomas{};
  std::array<int, 6> FContagem{};
  // Above the unit line an employee counts once, with one salary, though his
  // shares stand on several unit lines of the group: the employees (company
  // and contract) a level's group has counted.
  std::array<std::set<std::string>, 6> FContados;
  // Created at the first company closed and reused with new values for the later ones, like the
  // dataset below it.
  std::unique_ptr<rtl::TParams> FParamsTransf;
  Kutildb::TDataSetPtr FTransferidos;
};

// Hands a level's sums to the layout parameters and then clears them, so the caller must print the
// level's section right afterwards. The amount index is g * 4 + i: group 1, item 2 gives 6, which
// is MesFGTS and goes to "C7".
void TExecucao::ImprimirTotalNivel(int nivel) {
  auto& s = FSomas[static_cast<size_t>(nivel)];
  for (int g = 0; g < 3; ++g) {
    double total = 0;
    for (int i = 0; i < 4; ++i) {
      const int k = g * 4 + i;
      R.RepParam("C" + std::to_string(k + 1), Formatar(s[static_cast<size_t>(k)]));
      total += s[static_cast<size_t>(k)];
    }
    R.RepParam("T" + std::to_string(g + 1), Formatar(total));
  }
  R.RepParam("SalarioFunc", Formatar(s[kSalario]));
  R.RepParam("F1", std::to_string(FContagem[static_cast<size_t>(nivel)]));
  // Clearing the employee set along with the sums lets the same employee count again in the next
  // group of this level.
  s.fill(0);
  FContagem[static_cast<size_t>(nivel)] = 0;
  FContados[static_cast<size_t>(nivel)].clear();
}

// Takes its text from the current row, so the cursor must already be on the first row of the new
// group. Past the end it prints nothing.
void TExecucao::ImprimirCabecalhoNivel(int nivel) {
  if (D.Eof() || D.IsEmpty()) return;
  std::string texto;
  switch (nivel) {
    case nEstab:
      texto = "Filial: " + fEstab->AsString() + " " + fNomeEstab->AsString();
      break;
    case nOrgan:
      texto = "Organograma: " + fOrgan->AsString() + " " + fDescrOrgan->AsString();
      break;
    case nLocalCtb:
      texto = "Local Contábil: " + fLocalCtb->AsString() + " " + fDescrLocalCtb->AsString();
      break;
    case nUnidade:
      texto = "Outra Empresa: " + fOutEmp->AsString() + " " + fNomeOutEmp->AsString() + " " +
              " / Centro de Custo: " + fCentroCusto->AsString() + " " + fDescrCentroCusto->AsString();
      break;
    default:
      return;
  }
  R.RepParam("pCabecalho", texto);
  Secao(14);
}

// Sets the company name and prints the headers of the active grouping from the outermost to the
// unit. It serves the start of the run and every page break.
void TExecucao::ImprimirCabecalhoEmpresa() {
  R.RepParam("pNomeEmpresa", Krolsfuncoes_u::NomeEmpresa(fEmpresa->AsInteger(), true));
  if (FQuebra == 1) {
    ImprimirCabecalhoNivel(nEstab);
    ImprimirCabecalhoNivel(nOrgan);
  } else {
    ImprimirCabecalhoNivel(nLocalCtb);
  }
  ImprimirCabecalhoNivel(nUnidade);
}

void TExecucao::ImprimirTransferidos(int empresa) {
  // The whole month of "pCompet" is searched, whatever its day: 15/12/2024 gives 01/12/2024 to
  // 31/12/2024.
  const rtl::TDateTime ini = rtl::StartOfTheMonth(FCompet);
  const rtl::TDateTime fin = rtl::DateOf(rtl::EndOfTheMonth(FCompet));
  if (!FParamsTransf) {
    FParamsTransf = std::make_unique<rtl::TParams>();
    FParamsTransf->CreateParam(rtl::ftInteger, "pCodigoEmpresa");
    FParamsTransf->CreateParam(rtl::ftTimeStamp, "pDataIni");
    FParamsTransf->CreateParam(rtl::ftTimeStamp, "pDataFin");
  }
  auto& p = *FParamsTransf;
  // Values are set by position, so they must follow the order in which the parameters were
  // created.
  p[0].SetValue(empresa);
  p[1].SetValue(Variant(ini));
  p[2].SetValue(Variant(fin));
  if (!FTransferidos)
    FTransferidos = Kutildb::ExecutarSQL(kSqlTransferidos, p, true, true, -1);
  else
    Kutildb::RefreshSQL(FTransferidos, p, true);
  auto& t = *FTransferidos;
  if (t.IsEmpty()) return;
  R.RepParam("pTransfFunc", "");
  R.RepPrintSection(15);
  R.RepParam("pTransfFunc", kAviso);
  R.RepPrintSection(15);
  auto& codigo = t.FieldByName("CodigoFuncContr");
  auto& nome = t.FieldByName("NomeFunc");
  for (t.First(); !t.Eof(); t.Next()) {
    R.RepParam("pTransfFunc", "   " + codigo.AsString() + " - " + nome.AsString());
    R.RepPrintSection(15);
  }
}

// Runs between two rows: "ant" holds the keys of the row just summed, while the cursor is already
// on the next one. Totals close from the innermost level outwards, then headers open from the
// outermost inwards.
void TExecucao::Transicao(const TChaves& ant, bool fim) {
  TkrolORProvisao13Rat::TMudancas m;
  if (fim) {
    // There is no next row to compare, so every key counts as changed and all open levels print
    // their totals.
    m = {true, true, true, true, true, true};
  } else {
    const TChaves at = ChavesAtuais();
    m.Empresa = at.Empresa != ant.Empresa;
    m.Estab = at.Estab != ant.Estab;
    m.Organ = at.Organ != ant.Organ;
    m.LocalCtb = at.LocalCtb != ant.LocalCtb;
    m.OutEmp = at.OutEmp != ant.OutEmp;
    m.CentroCusto = at.CentroCusto != ant.CentroCusto;
  }
  // A level closes with its own key or any key outside it.
  const bool fecha1 = m.Empresa;
  // The outer flags matter even when the inner key is equal: if establishment 1 ends in unit
  // "01.02" and establishment 2 begins with "01.02", Organ is unchanged, yet its total must still
  // close.
  const bool fecha2 = fecha1 || m.Estab;
  const bool fecha3 = fecha2 || m.Organ;
  const bool fecha4 = fecha1 || m.LocalCtb;
  // What encloses the unit depends on the grouping. Under grouping 2 a change of establishment
  // alone does not close it.
  const bool fecha5 = (FQuebra == 1 ? fecha3 : fecha4) || m.OutEmp || m.CentroCusto;

  if (fecha5) {
    ImprimirTotalNivel(nUnidade);
    Secao(9);
  }
  if (FQuebra == 1) {
    if (fecha3) {
      ImprimirTotalNivel(nOrgan);
      Secao(10);
    }
    if (fecha2) {
      ImprimirTotalNivel(nEstab);
      Secao(11);
    }
  } else if (fecha4) {
    ImprimirTotalNivel(nLocalCtb);
    Secao(12);
  }
  if (fecha1) {
    ImprimirTotalNivel(nEmpresa);
    Secao(13);
    // The cursor may already be on another company or past the end, so the company just closed is
    // taken from "ant".
    ImprimirTransferidos(rtl::StrToInt(ant.Empresa));
  }
  if (fim) return;

  // A new page repeats all headers through ImprimirCabecalhoEmpresa, and the return keeps the
  // changed ones from printing twice. Every rule breaks on a new company, which is what refreshes
  // the company name.
  if (TkrolORProvisao13Rat::QuebraPagina(FQuebraPagina, m)) {
    R.Rep()->SetCSLIsPageEnd(true);
    ImprimirCabecalhoEmpresa();
    return;
  }
  if (FQuebra == 1) {
    if (fecha2) ImprimirCabecalhoNivel(nEstab);
    if (fecha3) ImprimirCabecalhoNivel(nOrgan);
  } else if (fecha4) {
    ImprimirCabecalhoNivel(nLocalCtb);
  }
  if (fecha5) ImprimirCabecalhoNivel(nUnidade);
}

void TExecucao::Rodar() {
  D.First();
  // With no rows the run ends before the parameters are read.
  if (D.IsEmpty()) return;

  auto& params = R.GetParams();
  // Blank or non-numeric text falls back to 1, whereas a number such as 3 reaches the check below
  // and raises the error.
  FQuebra = rtl::StrToIntDef(rtl::Trim(params.GetValues("pQuebra")), 1);
  if (FQuebra != 1 && FQuebra != 2)
    throw rtl::Exception("Parâmetro pQuebra inválido: use 1 (organograma) ou 2 (local contábil)");
  FQuebraPagina = rtl::StrToIntDef(rtl::Trim(params.GetValues("pQuebraPagina")), 1);
  const bool porNomeFunc = rtl::StrToIntDef(rtl::Trim(params.GetValues("poStep1")), 0) != 0;
  const bool porNomeEmpresa = rtl::StrToIntDef(rtl::Trim(params.GetValues("poStep2")), 0) != 0;
  // Only the row bands depend on this; sums and totals are the same either way.
  FDetalhe = params.GetValues("pTipo") == "1";
  const std::string compet = rtl::Trim(params.GetValues("pCompet"));
  if (!rtl::TryStrToDate(compet, FCompet))
    throw rtl::Exception("Parâmetro pCompet inválido: '" + compet + "' não é uma data");

  // The group keys come before the employee so that rows of one group stand together. With
  // "pQuebra" 1, "poStep2" 1 and "poStep1" 0 the order is NOMEEMPRESA, NOMEESTAB, CLASSIFORGAN,
  // CODIGOOUTEMP, CODIGOCENTROCUSTO, CodigoFuncContr.
  std::string indice;
  if (FQuebra == 1)
    indice = porNomeEmpresa ? "NOMEEMPRESA;NOMEESTAB;CLASSIFORGAN;CODIGOOUTEMP;CODIGOCENTROCUSTO"
                            : "CODIGOEMPRESA;CODIGOESTAB;CLASSIFORGAN;CODIGOOUTEMP;CODIGOCENTROCUSTO";
  else
    indice = std::string(porNomeEmpresa ? "NOMEEMPRESA;NOMEESTAB" : "CODIGOEMPRESA;CODIGOESTAB") +
             ";CODIGOLOCALCTB";
  indice += porNomeFunc ? ";NOMEFUNC" : ";CodigoFuncContr";
  Kutildb::CDS(&D)->SetIndexFieldNames(indice);
  D.First();
  const int total = D.RecordCount();

  // In the accounting-location grouping the rows are visited through the
  // list of their keys in this order, each found again by its key.
  std::vector<Variant> roteiro;
  // Company, competence, Seq and contract together have to identify one row, since Locate stops at
  // the first match.
  if (FQuebra == 2)
    for (D.First(); !D.Eof(); D.Next())
      roteiro.push_back(rtl::VarArrayOf({fEmpresa->AsVariant(), fCompet->AsVariant(), fSeq->AsVariant(),
                                         fContrato->AsVariant()}));
  size_t passo = 0;
  // Tells whether a row is left to process. Under grouping 1 the cursor has already been moved by
  // Next; under grouping 2 this is where it moves, to the key numbered "passo".
  const auto posicionar = [&]() {
    if (FQuebra == 1) return !D.Eof();
    if (passo >= roteiro.size()) return false;
    D.Locate("CodigoEmpresa;Compet;Seq;CodigoFuncContr", roteiro[passo]);
    return true;
  };
  D.First();
  posicionar();

  // The first headers print here because Transicao only acts between two rows.
  ImprimirCabecalhoEmpresa();
  int feitas = 0;
  TChaves ant;
  for (;;) {
    // "C1" to "C12" may still hold the amounts of the last level total, so they are set back
    // before the row's own band.
    for (int i = 1; i <= 12; ++i) R.RepParam("C" + std::to_string(i), "0,00");
    for (int g = 0; g < 3; ++g) {
      // Each T is the sum of four amounts of the row: Mes 100, MesINSS 20, MesFGTS 8 and MesPIS 1
      // give "T2" 129.
      double total3 = 0;
      for (int i = 0; i < 4; ++i) total3 += FValor[static_cast<size_t>(g * 4 + i)]->AsFloat();
      R.RepParam("T" + std::to_string(g + 1), Formatar(total3));
    }
    if (FDetalhe) Secao(8);

    const TChaves at = ChavesAtuais();
    // The separator keeps company 1 with contract 23 ("1-23") apart from company 12 with contract
    // 3 ("12-3").
    const std::string empregado = at.Empresa + "-" + at.Contrato;
    // An employee with salary 3000 split over two cost centres adds both rows' amounts to the
    // company, but 3000 and one head only once; each unit line shows 3000 and one head of its own.
    // At the unit level the set is not consulted, so every row counts there.
    for (int n = 1; n <= 5; ++n) {
      auto& s = FSomas[static_cast<size_t>(n)];
      const bool novo = n == nUnidade || FContados[static_cast<size_t>(n)].insert(empregado).second;
      for (size_t k = 0; k < kValores.size(); ++k)
        if (novo || k != kSalario) s[k] += FValor[k]->AsFloat();
      if (novo) ++FContagem[static_cast<size_t>(n)];
    }

    // A true result ends the run at once, leaving the open groups without totals.
    if (R.RepShowProgress(++feitas, total)) return;

    // Set before the cursor moves, so that while Transicao prints the totals these parameters
    // still name the group being closed.
    R.RepParam("pOrganograma", fOrgan->AsString() + " " + fDescrOrgan->AsString());
    R.RepParam("pCentroCusto", fCentroCusto->AsString() + " " + fDescrCentroCusto->AsString());
    R.RepParam("pEstab", fEstab->AsString() + " " + fNomeEstab->AsString());
    R.RepParam("pOutraEmpresa", fOutEmp->AsString() + " " + fNomeOutEmp->AsString());
    R.RepParam("pLocalCtb", fLocalCtb->AsString() + " " + fDescrLocalCtb->AsString());
    ant = at;

    if (FQuebra == 1)
      D.Next();
    else
      ++passo;
    const bool existe = posicionar();
    // After the last row this call closes every level, so it must come before the return.
    Transicao(ant, !existe);
    if (!existe) return;
  }
}

}  // namespace

// Rule 2 gives false when only Organ changes and true when Estab does. Company is part of every
// case, as the header of a new company depends on a break.
bool TkrolORProvisao13Rat::QuebraPagina(int regra, const TMudancas& m) {
  switch (regra) {
    case 2:
      return m.Estab || m.Empresa;
    case 3:
      return m.Organ || m.Estab || m.Empresa;
    case 4:
      return m.OutEmp || m.CentroCusto || m.Empresa;
    case 5:
      return m.LocalCtb || m.Empresa;
    default:
      return m.Empresa;
  }
}

void TkrolORProvisao13Rat::ImprimirInterno() {
  auto* ds = Rep()->GetQueries(0).GetDataQuery();
  if (!ds) return;
  // The layout's fields read the query's rows: the rows put together take
  // its place.
  Rep()->AnexarDataSet(0, MontarLinhas(*ds));
  // Query 0 is fetched again because AnexarDataSet has put the new rows in its place; "ds" must
  // not be used from here on.
  TExecucao(*this, *Rep()->GetQueries(0).GetDataQuery()).Rodar();
}
