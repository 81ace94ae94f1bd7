/*
 * Raises salaries in bulk by inserting a new FUNCSALARIO row for each selected contract and
 * leaving the older rows as they are. Executar checks the parameters, assembles one contract
 * statement from the selections, copies the intervals out of the companion module, then walks the
 * contracts by company. TSalariosEmVigor supplies the row in force, whose salary picks the
 * interval and whose values feed the insert. Preparar has to come before the parameters are
 * filled, because it blanks them, and the caller must hold a transaction open during Executar.
 * Both modules register their class names when the program loads.
 */
#include "payroll/Kroldptabsalperc.h"

#include <cmath>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "db/DataSet.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Kroldptabsalperc {

namespace {

// The constructor declares the parameters from this list and Preparar blanks the same ones, so a
// name read in Executar has to be listed here.
constexpr const char* kParametros[] = {"Data",     "CodigoMotivo", "TipoReajuste", "Normativo", "Admitido",
                                       "Demitido", "AtuSal",       "AtuCompl",     "AtuAntec",  "OndeAtu",
                                       "Empresas", "Funcs",        "Organs",       "Sinds",     "TiposContrs",
                                       "Estabs",   "Arredondar"};

// F is the contract (with its union in force at the date when a union
// selection reads it: working that out for every contract is most of the
// statement's cost) and FL its place in force at the date, joined only when
// an org-chart or establishment selection reads it (its look-up per contract
// was half of what was left). The salaries come from kSQLSalarios.
constexpr const char* kSQLContratosColunas = "SELECT F.CODIGOEMPRESA, F.CODIGOFUNCCONTR FROM ";
// The derived table keeps the alias F, so the other pieces fit either source. CODIGOSIND is null
// for a contract with no union started by the date, and a comparison on it then leaves the
// contract out.
constexpr const char* kSQLContratosComSindicato =
    "(SELECT FC.*, (SELECT FIRST 1 FSI.CODIGOSIND FROM FUNCSINDICATO FSI "
    "WHERE FSI.CODIGOEMPRESA = FC.CODIGOEMPRESA AND FSI.CODIGOFUNCCONTR = FC.CODIGOFUNCCONTR "
    "AND FSI.DATAINICIAL <= :Data ORDER BY FSI.DATAINICIAL DESC) AS CODIGOSIND FROM FUNCCONTRATO FC) F ";
// One company's salary rows up to the date: a contract's salary in force is
// its latest start on or before the date, the highest sequence of that start
// (TSalariosEmVigor), worked out once for the company instead of by two
// latest-row sub-queries per contract.
constexpr const char* kSQLSalarios =
    "SELECT CODIGOFUNCCONTR, DATAINICIAL, SEQ, TIPOSALARIO, VALORSAL, COMPLSAL, ANTECSAL, SALCARNE FROM FUNCSALARIO "
    "WHERE CODIGOEMPRESA = :Empresa AND DATAINICIAL <= :Data";
// The place in force is the latest transfer up to the date: with transfers on 10/01 and 20/03, a
// change on 01/02 takes the one of 10/01.
constexpr const char* kSQLContratosLocal =
    "LEFT JOIN FUNCLOCAL FL ON FL.CODIGOEMPRESA = F.CODIGOEMPRESA AND FL.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR "
    "AND FL.DATATRANSF = (SELECT MAX(X.DATATRANSF) FROM FUNCLOCAL X WHERE X.CODIGOEMPRESA = F.CODIGOEMPRESA "
    "AND X.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR AND X.DATATRANSF <= :Data) ";
// Both ends are inclusive, so a contract dismissed on the change date itself still counts. This
// piece holds the WHERE, which lets each later condition be appended with AND.
constexpr const char* kSQLContratosVigentes =
    "WHERE F.DATAADM <= :Data AND (F.DATADEM IS NULL OR F.DATADEM >= :Data)";

// MAX without GROUP BY gives one row even when nothing matches, so the first row of a date gets
// sequence 1, and a date already holding 1 and 2 gets 3. A second run at the same date starts from
// the row of the first: 1000 raised twice by 10% becomes 1100, then 1210.
constexpr const char* kSQLInserir =
    "INSERT INTO FUNCSALARIO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQ, TIPOSALARIO, VALORSAL, "
    "COMPLSAL, "
    "ANTECSAL, CODIGOMOTIVO, SALCARNE, PERCAUMENTO, DATAEFEITO) "
    "SELECT :Empresa, :Contrato, :Data, COALESCE(MAX(S.SEQ), 0) + 1, :Tipo, :Valor, :Compl, :Antec, :Motivo, "
    ":SalCarne, :Perc, :Data FROM FUNCSALARIO S WHERE S.CODIGOEMPRESA = :Empresa AND S.CODIGOFUNCCONTR = "
    ":Contrato "
    "AND S.DATAINICIAL = :Data";

// The bounds are compared with the salary alone; the complement and the advance take their
// percentages from the interval the salary falls in.
struct TIntervalo {
  double Inicial, Final, PercSal, PercCompl, PercAntec;
};

// The salaries in force at the date of the company last asked for, each
// contract's row found by its record number in the company's read.
class TSalariosEmVigor {
 public:
  explicit TSalariosEmVigor(rtl::TDateTime data) : FData(data) {}

  // The company's read on the contract's row in force, or null without one.
  Db::TkClientDataSet* Posicionar(int empresa, int contrato) {
    // The null test forces the first read whatever the company code. Only one company is held, so
    // callers should ask company by company; alternating between two would read again on every
    // change.
    if (!FSalarios || empresa != FEmpresa) Ler(empresa);
    const auto it = FEmVigor.find(contrato);
    if (it == FEmVigor.end()) return nullptr;
    // This moves the one shared cursor: the returned dataset stays owned here, and its row holds
    // only until the next call.
    FSalarios->SetRecNo(it->second.RecNo);
    return FSalarios.get();
  }

 private:
  struct TEmVigor {
    double Data = 0;
    int Seq = 0;
    int RecNo = 0;
  };
  // Replaces the read and its map together, since record numbers mean nothing in another read.
  void Ler(int empresa) {
    FSalarios = Kutildb::ExecutarSQL(
        kSQLSalarios, Kutildb::TValoresNomeados{{"Empresa", rtl::Variant(empresa)}, {"Data", rtl::Variant(FData)}});
    FEmpresa = empresa;
    FEmVigor.clear();
    const Db::TField &contrato = FSalarios->FieldByName("CODIGOFUNCCONTR"),
                     &inicio = FSalarios->FieldByName("DATAINICIAL"), &seq = FSalarios->FieldByName("SEQ");
    for (FSalarios->First(); !FSalarios->Eof(); FSalarios->Next()) {
      const TEmVigor linha{inicio.AsDateTime().Val, seq.AsInteger(), FSalarios->RecNo()};
      const auto [it, novo] = FEmVigor.try_emplace(contrato.AsInteger(), linha);
      // The date decides before the sequence: sequence 1 of 01/02 beats sequence 3 of 01/01. The
      // statement sets no order, so every row has to be compared.
      if (!novo && std::tie(linha.Data, linha.Seq) > std::tie(it->second.Data, it->second.Seq)) it->second = linha;
    }
  }

  rtl::TDateTime FData;
  Kutildb::TDataSetPtr FSalarios;
  int FEmpresa = 0;
  // Keyed by contract alone, which is enough because it holds a single company at a time.
  std::unordered_map<int, TEmVigor> FEmVigor;
};

// Blank text gives 0, so callers cannot tell it from a typed 0; text that is not a whole number
// raises an error naming the parameter.
int Inteiro(const Kpqclass::TkpqPowerParam& p, const char* nome) {
  const std::string texto = rtl::Trim(p.GetValues(nome));
  if (texto.empty()) return 0;
  int v = 0;
  if (!rtl::TryStrToInt(texto, v))
    throw Kpqclass::EkParam(&p.Param(nome),
                            "Valor inválido para o parâmetro " + std::string(nome) + ": \"" + texto + "\"");
  return v;
}

}  // namespace

TkrolDPTabSalPerc::TkrolDPTabSalPerc() {
  for (const char* nome : kParametros) FParams.Add(nome);
}

// Blank selections select everything and blank flags count as off, so values set before this call
// are lost. The interval rows are not touched here.
void TkrolDPTabSalPerc::Preparar() {
  for (const char* nome : kParametros) FParams.SetValues(nome, "");
  FGravados = 0;
}

void TkrolDPTabSalPerc::Executar() {
  // Reset before the checks, so a run refused by them reports 0 instead of the previous count.
  FGravados = 0;
  if (!Kdmconexao_u::kDMConexao().InTransaction())
    throw rtl::Exception("O reajuste salarial precisa de uma transação aberta.");

  const std::string textoData = rtl::Trim(FParams.GetValues("Data"));
  rtl::TDateTime data;
  if (!rtl::TryStrToDate(textoData, data))
    throw Kpqclass::EkParam(&FParams.Param("Data"), "Data de alteração inválida: \"" + textoData + "\"");
  // A reason of 0, typed or blank, is stored as null.
  const int motivo = Inteiro(FParams, "CodigoMotivo");
  // Converted only so that bad text raises before anything is written; the results are dropped.
  for (const char* nome : {"TipoReajuste", "Normativo", "OndeAtu"}) (void)Inteiro(FParams, nome);
  const auto sim = [this](const char* nome) { return rtl::Trim(FParams.GetValues(nome)) == "1"; };

  // Trims as the selection loop below does. The two must agree, or a condition could name a column
  // whose join was left out.
  const auto selecionado = [this](const char* nome) { return !rtl::Trim(FParams.GetValues(nome)).empty(); };
  std::string sql = std::string(kSQLContratosColunas) +
                    (selecionado("Sinds") ? kSQLContratosComSindicato : "FUNCCONTRATO F ") +
                    (selecionado("Organs") || selecionado("Estabs") ? kSQLContratosLocal : "") +
                    kSQLContratosVigentes;
  Kutildb::TValoresNomeados valores{{"Data", rtl::Variant(data)}};
  int ano = 0, mes = 0, dia = 0;
  rtl::DecodeDate(data, ano, mes, dia);
  // The limits cover the whole month of the change, not just the days up to it: for 15/02/2024
  // they run from 01/02 to the end of 29/02.
  const rtl::TDateTime inicioMes = rtl::EncodeDate(ano, mes, 1);
  const rtl::TDateTime fimMes = rtl::EndOfTheMonth(data);
  if (!sim("Admitido")) sql += " AND F.DATAADM NOT BETWEEN :InicioMes AND :FimMes";
  // The null test keeps contracts with no dismissal, which NOT BETWEEN alone would drop. For a
  // change on 15/02/2024, a dismissal on 20/02 is left out and one on 05/03 stays.
  if (!sim("Demitido")) sql += " AND (F.DATADEM IS NULL OR F.DATADEM NOT BETWEEN :InicioMes AND :FimMes)";
  valores.push_back({"InicioMes", rtl::Variant(inicioMes)});
  valores.push_back({"FimMes", rtl::Variant(fimMes)});
  // The F and FL prefixes must match the aliases of the statement pieces above. F.CODIGOSIND
  // exists only in the union variant.
  const struct {
    const char* param;
    const char* coluna;
    int tipo;
  } selecoes[] = {{"Empresas", "F.CODIGOEMPRESA", 1},      {"Funcs", "F.CODIGOFUNCCONTR", 1},
                  {"Organs", "FL.CLASSIFORGAN", 2},        {"Sinds", "F.CODIGOSIND", 1},
                  {"TiposContrs", "F.CODIGOTIPOCONTR", 1}, {"Estabs", "FL.CODIGOESTAB", 1}};
  for (const auto& s : selecoes) {
    const std::string texto = rtl::Trim(FParams.GetValues(s.param));
    if (!texto.empty()) sql += Kutilinclusao::FilterInterval(s.coluna, texto, s.tipo, true);
  }

  std::vector<TIntervalo> intervalos;
  // Asks for the module by the class and instance name under which the caller filled it. With no
  // interval rows, the run writes nothing.
  auto* modulo = Kutilform::CriarDMComo<Kutilform::TkDMClientDataSet>("TkrolDMTabSalIntervalo", Name());
  Db::TkClientDataSet& tab = modulo->ClientDataSet();
  for (tab.First(); !tab.Eof(); tab.Next())
    intervalos.push_back({tab.FieldByName("Inicial").AsFloat(), tab.FieldByName("Final").AsFloat(),
                          tab.FieldByName("PercSal").AsFloat(), tab.FieldByName("PercCompl").AsFloat(),
                          tab.FieldByName("PercAntec").AsFloat()});

  const bool inteiro = sim("Arredondar");
  // Halves round away from zero: 1050.5 becomes 1051 in whole units.
  const auto arredondar = [inteiro](double v) { return inteiro ? std::round(v) : std::round(v * 100) / 100; };
  // A null value stays null, and one not being raised is copied without rounding. For example,
  // 1234.56 raised by 10% is 1358.016, stored as 1358.02, or as 1358 with whole units.
  const auto reajustar = [&](const Db::TField& campo, bool atualiza, double perc) {
    if (campo.IsNull()) return rtl::Variant::Null();
    return rtl::Variant(atualiza ? arredondar(campo.AsFloat() * (1 + perc / 100)) : campo.AsFloat());
  };
  // Written in the order of company and contract, each company's salaries
  // read once; the order is the dataset's, not the database's: walking the
  // key's index to sort the rows took longer than the whole read.
  auto contratos = Kutildb::ExecutarSQL(sql, valores, true, false);
  // Grouping by company is what lets the salary cache read each company once.
  contratos->SetIndexFieldNames("CODIGOEMPRESA;CODIGOFUNCCONTR");
  TSalariosEmVigor salarios(data);
  // What every row asks, looked up once.
  const bool atuSal = sim("AtuSal"), atuCompl = sim("AtuCompl"), atuAntec = sim("AtuAntec");
  const Db::TField &fEmpresa = contratos->FieldByName("CODIGOEMPRESA"),
                   &fContrato = contratos->FieldByName("CODIGOFUNCCONTR");
  for (contratos->First(); !contratos->Eof(); contratos->Next()) {
    Db::TkClientDataSet* fs = salarios.Posicionar(fEmpresa.AsInteger(), fContrato.AsInteger());
    if (fs == nullptr) continue;
    const double salario = fs->FieldByName("VALORSAL").AsFloat();
    const TIntervalo* faixa = nullptr;
    // With intervals 0 to 1000 and 1000 to 2000, a salary of 1000 takes the first. With 0 to 1000
    // and 1001 to 2000, a salary of 1000.50 falls in the gap and gets no row.
    for (const auto& i : intervalos)
      if (salario >= i.Inicial && salario <= i.Final) {
        faixa = &i;
        break;
      }
    if (faixa == nullptr) continue;
    Kutildb::ExecutarComando(
        kSQLInserir,
        Kutildb::TValoresNomeados{
            {"Empresa", fEmpresa.AsVariant()},
            {"Contrato", fContrato.AsVariant()},
            {"Data", rtl::Variant(data)},
            {"Tipo", fs->FieldByName("TIPOSALARIO").AsVariant()},
            {"Valor", reajustar(fs->FieldByName("VALORSAL"), atuSal, faixa->PercSal)},
            {"Compl", reajustar(fs->FieldByName("COMPLSAL"), atuCompl, faixa->PercCompl)},
            {"Antec", reajustar(fs->FieldByName("ANTECSAL"), atuAntec, faixa->PercAntec)},
            {"Motivo", motivo == 0 ? rtl::Variant::Null() : rtl::Variant(motivo)},
            {"SalCarne", fs->FieldByName("SALCARNE").AsVariant()},
            {"Perc", rtl::Variant(faixa->PercSal)}});
    // Counted after the insert returns, so an insert that raises is not included.
    ++FGravados;
  }
}

// Executar reads these columns by name, so a renamed one must change there too. The definitions
// have to be complete before CreateDataSet builds the dataset from them.
TkrolDMTabSalIntervalo::TkrolDMTabSalIntervalo() {
  auto& defs = FDataSet->FieldDefs();
  defs.Add("Inicial", Db::ftFloat);
  defs.Add("Final", Db::ftFloat);
  defs.Add("PercSal", Db::ftFloat);
  defs.Add("PercCompl", Db::ftFloat);
  defs.Add("PercAntec", Db::ftFloat);
  FDataSet->CreateDataSet();
}

void RegistrarTkrolDPTabSalPerc() {
  Kutilform::RegistrarDM("TkrolDPTabSalPerc", [] { return std::make_unique<TkrolDPTabSalPerc>(); });
  Kutilform::RegistrarDM("TkrolDMTabSalIntervalo", [] { return std::make_unique<TkrolDMTabSalIntervalo>(); });
}

namespace {
// The comma expression runs the registration during static initialisation and yields true just to
// initialise the constant.
[[maybe_unused]] const bool registrado = (RegistrarTkrolDPTabSalPerc(), true);
}  // namespace

}  // namespace Kroldptabsalperc

namespace Krolauditoriasnativas {

// Callers may pass any integer, hence the range check; a new kind needs the upper bound raised
// with it. Ordinals start at 0 and codes at 1, so trColetivo, ordinal 1, gives 2.
int TkEnumTipo<Kroldptabsalperc::TkTipoReajusteEnum>::EnumToValue(int ordinal) {
  // Stored codes: 1 spontaneous, 2 collective agreement, 3 promotion.
  if (ordinal < 0 || ordinal > 2)
    throw rtl::Exception("Tipo de reajuste inválido: " + std::to_string(ordinal));
  return ordinal + 1;
}

}  // namespace Krolauditoriasnativas
