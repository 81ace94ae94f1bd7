/*
 * Reads one company's payroll calculation, groups its contracts into a tree of breaks and answers
 * totals for the current node or contract through a small rule language. Executar loads
 * parameters, rules, periods, events and contracts in that order, then MontarArvore builds the
 * nodes and MontarDataSets copies them into in-memory datasets. The caller moves the cursors of
 * the break and contract datasets; the dependent accessors range their data to those cursors, and
 * ProcessarRegra evaluates a rule text against them. These steps share the TDados behind D, whose
 * datasets and caches Limpar rebuilds before each run.
 */
#include "payroll/Kroldplistarroltotal.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "db/CargaCDS.h"
#include "db/DadosCDS.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kroldplistarroltotal_dados.h"
#include "rtl/SysUtils.h"

namespace Kroldplistarroltotal {

using Db::TkClientDataSet;
using rtl::Variant;

namespace {

// Events from this code on are the calculation's own totals (net pay ...):
// the type sums leave them out, as the register leaves them out of its lines.
constexpr int kPrimeiroEventoTotalizador = 4999;

// Amounts of one event. Once Executar has summed the rows read, a contract holds one entry per
// event code, covering all the periods of the run.
struct TLancamento {
  int Evento = 0;
  double Referencia = 0;
  double Valor = 0;
  double Base = 0;
};

// A class type found for a contract in the calculation. ValorAula is the last value starting on or
// before the reference date, 0 when there is none.
struct TTipoAula {
  int Codigo = 0;
  std::string Descr;
  double ValorAula = 0;
};

// A contract with at least one calculated event in the run; the others are skipped while reading.
// Nodes refer to contracts by position in TDados::Contratos, so that vector must keep its order
// once the tree is built.
struct TContrato {
  int Codigo = 0;
  int CodigoFunc = 0;
  std::string Nome, InscrFederal, Matricula, DescrCargo;
  int Estab = 0;
  std::string NomeEstab;
  std::string Classif, DescrOrgan;
  // Null means that the contract has no code here, which is not the same as code 0: a null passes
  // no key filter and adds nothing to a node's lists of kinds and situations.
  Variant TipoContr = Variant::Null();
  Variant Sit = Variant::Null();
  Variant Cargo = Variant::Null();
  Variant DataAdm = Variant::Null(), DataDem = Variant::Null();
  // Stays 1 when the contract's column is null.
  int TipoSal = 1;
  double ValorSal = 0, HorasMes = 0;
  int Professor = 0;
  // The kind of insured person (dimSegurado): 0 an employee, 1 a director or
  // a self-employed worker (contract kinds '04', '08', '11').
  int Segurado = 0;
  int OutEmp = 0;    // other company the contract is apportioned to (0: none)
  std::string NomeOutEmp;
  int LocalCtb = 0;  // accounting place (0: none)
  std::string DescrLocalCtb;
  std::string Afastamento;
  // In ascending event code, because it is copied from the sorted run of the contract.
  std::vector<TLancamento> Lancamentos;
  std::vector<TTipoAula> TiposAula;
};

// A break of the tree. The company is node 1 with parent 0, and a parent is appended before its
// children, so Pai is smaller than Id.
struct TNo {
  int Id = 0;
  int Pai = 0;
  int Nivel = 0;
  std::string Descr, Codigo, Chave;
  std::vector<int> Contratos;  // indices of the contracts under the node
  // It is -1 outside a class type. Levels opened below a class-type node inherit its value.
  int TipoAula = -1;           // class-type nodes: the class type of their contracts
  bool Contrato = false;       // a node of the contract level (carries the contracts)
};

// Tipo decides where an event is listed: "P" goes to the provents, "D" to the discounts, and other
// kinds appear only in the event datasets.
struct TEvento {
  std::string Descr, Tipo, Estrut;
  int TipoReferencia = 0;
  int Proced = 0;
};

// A row of the rule table. Escopo picks whom it is evaluated for: 'Q' the current node, 'G' the
// company node, 'P' the current node narrowed to the GPS row, another letter whatever the context
// already says. Forma picks the source: 'K' and 'A' a fixed value, 'X' another expression, 'E',
// 'B', 'R' and 'T' event sums, 'N' a count of contracts, 'C' a contract column.
struct TRegra {
  int Numero = 0;
  std::string Descr;
  char Escopo = 'F';
  char Forma = 'E';
  std::string Parametro;
  // 'T' gives the rule's text, 'Q' a plain number; the rest print as money with two decimals.
  char TipoTexto = 'V';
  int Dimensao = 0;  // of rol(n;k): 0 none
  // The answer of forms 'K' and 'A'. For 'A' LerAliquotasGPS replaces it with the period's rate
  // when it finds one.
  double Valor = 0;
  std::vector<std::string> Itens;  // Parametro split at ";"
  // Form 'C': the column read (the first item) and whether it is one of the
  // register's additional data; set with the rule, not looked up per call.
  std::string Campo;
  bool CampoRegistro = false;
  // Summing forms ('E', 'B', 'R', 'T'): Soma[code] is 1 for the events the
  // rule adds up, built on first use (the events are read after the rules);
  // empty until then. Summing a contract is then one pass over its events.
  std::vector<char> Soma;
};

// Dimensions of keyed rules: rol(n;d;k) and the rule's own CHAVE.
// dimSegurado: the kind of insured person, "0" employees, "1" directors and
// self-employed workers (contribuintes individuais), by the contract's kind.
// A key inside a rule already keyed on the same dimension narrows it: a
// contract passes both keys, so a different one selects none (RAT on
// "rol(117;5;0)", employees only, is nothing for the directors' "1").
enum TDimensao { dimNenhuma = 0, dimTipoContr = 1, dimSituacao = 2, dimEstab = 3, dimTipoAula = 4, dimSegurado = 5 };

// Case and outer blanks do not matter, so " sit " gives dimSituacao. An unknown or empty name
// gives dimNenhuma without a warning here; ProcessarRegra warns when such a rule is then called
// with a key.
int DimensaoDeTexto(std::string_view s) {
  const std::string t = rtl::AnsiUpperCase(rtl::Trim(s));
  if (t == "TIPOCONTR") return dimTipoContr;
  if (t == "SIT") return dimSituacao;
  if (t == "ESTAB") return dimEstab;
  if (t == "TIPOAULA") return dimTipoAula;
  if (t == "SEGURADO") return dimSegurado;
  return dimNenhuma;
}

// ---- the rule language -----------------------------------------------------

struct TExpr {
  // Numero uses only Valor, Regra uses NumRegra and the key fields, Negativo has its operand in A,
  // and the four binary kinds use both A and B.
  enum TTipo { Numero, Regra, Negativo, Soma, Subtracao, Produto, Divisao };
  TTipo Tipo = Numero;
  double Valor = 0;
  int NumRegra = 0;
  int Dimensao = dimNenhuma;  // rol(n;d;k): d; rol(n;k): -1 (the rule's own)
  std::string Chave;
  bool TemChave = false;
  // Codes compare with the key as texts ("7" matches code 7, "07" nothing):
  // ChaveNumerica when the key is exactly how a number is written, so a code
  // matches it when it equals ChaveNumero.
  bool ChaveNumerica = false;
  // Meaningful only when ChaveNumerica is true; a partly numeric key such as "12a" may leave a
  // number here too.
  int64_t ChaveNumero = 0;
  // Each node owns its operands, so releasing the root releases the whole expression.
  std::unique_ptr<TExpr> A, B;
};

// Whether a key is the decimal text of a number, and which.
bool NumeroDaChave(const std::string& chave, int64_t& numero) {
  // The whole text must be consumed: "12a" stops at the letter and is refused, and so is a number
  // too large for 64 bits.
  const char* fim = chave.data() + chave.size();
  const auto r = std::from_chars(chave.data(), fim, numero);
  if (r.ec != std::errc() || r.ptr != fim) return false;
  // The number is written back and compared, which refuses other spellings: "07" reads as 7 but
  // writes "7". The buffer holds the longest case, a sign and 19 digits.
  char buf[24];
  const auto w = std::to_chars(buf, buf + sizeof buf, numero);
  return std::string_view(buf, static_cast<size_t>(w.ptr - buf)) == chave;
}

// Recursive descent over a rule text, one method per precedence level: Expressao handles + and -,
// Termo * and /, Fator signs, brackets, numbers and rol(...). In "rol(1)-rol(2)*3" the product is
// therefore built first and becomes the right side of the subtraction. The parser only views the
// text, which must outlive it; the resulting tree holds its own copies.
class TParser {
 public:
  explicit TParser(std::string_view s) : S(s) {}

  // Null when the text is not in the language.
  std::unique_ptr<TExpr> Analisar() {
    try {
      auto e = Expressao();
      Branco();
      // Text left over makes the whole rule invalid: "rol(1) 2" parses its first part and stops at
      // the 2. An empty text is refused too, since Fator needs at least one character.
      if (P != S.size()) return nullptr;
      return e;
    } catch (const ErroSintaxe&) {
      return nullptr;
    }
  }

 private:
  struct ErroSintaxe {};
  std::string_view S;
  size_t P = 0;

  void Branco() {
    while (P < S.size() && std::isspace(static_cast<unsigned char>(S[P]))) ++P;
  }
  // Skips blanks first even when it then refuses, so after a refusal P stands on the next
  // meaningful character, which Fator goes on to examine.
  bool Aceitar(char c) {
    Branco();
    if (P < S.size() && S[P] == c) {
      ++P;
      return true;
    }
    return false;
  }
  // Takes ownership of both operands. The callers pass the tree built so far as the left one,
  // which is what makes chains group to the left.
  static std::unique_ptr<TExpr> Binario(TExpr::TTipo t, std::unique_ptr<TExpr> a, std::unique_ptr<TExpr> b) {
    auto e = std::make_unique<TExpr>();
    e->Tipo = t;
    e->A = std::move(a);
    e->B = std::move(b);
    return e;
  }
  // Groups from the left: "10-3-2" becomes (10-3)-2, which is 5 and not 9.
  std::unique_ptr<TExpr> Expressao() {
    auto e = Termo();
    for (;;) {
      if (Aceitar('+'))
        e = Binario(TExpr::Soma, std::move(e), Termo());
      else if (Aceitar('-'))
        e = Binario(TExpr::Subtracao, std::move(e), Termo());
      else
        return e;
    }
  }
  // Also groups from the left: "12/2*3" is (12/2)*3, which is 18.
  std::unique_ptr<TExpr> Termo() {
    auto e = Fator();
    for (;;) {
      if (Aceitar('*'))
        e = Binario(TExpr::Produto, std::move(e), Fator());
      else if (Aceitar('/'))
        e = Binario(TExpr::Divisao, std::move(e), Fator());
      else
        return e;
    }
  }
  // The sign belongs to the factor after it, so "-2*3" is (-2)*3 and "2--3" is accepted as 2-(-3).
  // The end of the text is tested before S[P] is read.
  std::unique_ptr<TExpr> Fator() {
    Branco();
    if (P >= S.size()) throw ErroSintaxe{};
    if (Aceitar('-')) {
      auto e = std::make_unique<TExpr>();
      e->Tipo = TExpr::Negativo;
      e->A = Fator();
      return e;
    }
    if (Aceitar('(')) {
      auto e = Expressao();
      if (!Aceitar(')')) throw ErroSintaxe{};
      return e;
    }
    if (std::isdigit(static_cast<unsigned char>(S[P]))) return NumeroLiteral();
    // The name is matched in either case. Blanks may stand between it and the bracket, because
    // Aceitar skips them.
    if (S.size() - P >= 3 && rtl::SameText(S.substr(P, 3), "rol")) {
      P += 3;
      if (!Aceitar('(')) throw ErroSintaxe{};
      return ChamadaRegra();
    }
    throw ErroSintaxe{};
  }
  // A dot becomes a comma before conversion, so both work as the decimal separator: "1.5" is
  // handed over as "1,5". A dot is not a thousands separator here.
  std::unique_ptr<TExpr> NumeroLiteral() {
    size_t ini = P;
    while (P < S.size() && (std::isdigit(static_cast<unsigned char>(S[P])) || S[P] == ',' || S[P] == '.')) ++P;
    std::string t(S.substr(ini, P - ini));
    std::replace(t.begin(), t.end(), '.', ',');
    double v = 0;
    if (!rtl::TryStrToFloat(t, v)) throw ErroSintaxe{};
    auto e = std::make_unique<TExpr>();
    e->Valor = v;
    return e;
  }
  // After "rol(": n [; a [; b]] ")".
  std::unique_ptr<TExpr> ChamadaRegra() {
    // The call ends at the first ")", and ";" separates its parts, so a key can hold neither
    // character. "rol(117;5;0)" gives the parts "117", "5" and "0", each trimmed.
    size_t fim = S.find(')', P);
    if (fim == std::string_view::npos) throw ErroSintaxe{};
    std::vector<std::string> args;
    std::string_view dentro = S.substr(P, fim - P);
    size_t ini = 0;
    for (;;) {
      size_t sep = dentro.find(';', ini);
      args.push_back(rtl::Trim(dentro.substr(ini, sep == std::string_view::npos ? sep : sep - ini)));
      if (sep == std::string_view::npos) break;
      ini = sep + 1;
    }
    P = fim + 1;
    auto e = std::make_unique<TExpr>();
    e->Tipo = TExpr::Regra;
    // The first character must be a digit, so a signed rule number is refused even where the
    // integer conversion would accept it.
    if (!rtl::TryStrToInt(args[0], e->NumRegra) || args[0].empty() || !std::isdigit(static_cast<unsigned char>(args[0][0])))
      throw ErroSintaxe{};
    if (args.size() == 2) {
      if (args[1].empty()) throw ErroSintaxe{};
      // The rule's own dimension is looked up at evaluation: parsed texts are kept from run to run
      // while the rules are read again each time.
      e->Dimensao = -1;
      e->Chave = args[1];
      e->TemChave = true;
      e->ChaveNumerica = NumeroDaChave(e->Chave, e->ChaveNumero);
    } else if (args.size() == 3) {
      // Only dimensions 1 to 5 parse, and the key may not be empty: "rol(10;6;1)" and "rol(10;2;)"
      // are both invalid texts.
      if (!rtl::TryStrToInt(args[1], e->Dimensao) || e->Dimensao < dimTipoContr || e->Dimensao > dimSegurado ||
          args[2].empty())
        throw ErroSintaxe{};
      e->Chave = args[2];
      e->TemChave = true;
      e->ChaveNumerica = NumeroDaChave(e->Chave, e->ChaveNumero);
    } else if (args.size() > 3) {
      throw ErroSintaxe{};
    }
    return e;
  }
};

// Kind of the text of an expression: 'T' a single text rule, 'Q' counts and
// rates only, 'V' money.
char TipoTextoSoma(char a, char b) { return (a == 'Q' && b == 'Q') ? 'Q' : 'V'; }

// Removes binary noise before a plain number is written: 0.1 + 0.2 prints as 0.3.
double Arredondar8(double v) { return std::round(v * 1e8) / 1e8; }

// Fills with zeros on the left and never cuts a longer code. Grouping keys are compared as texts,
// so the equal width makes 9 ("0000000009") sort before 10 ("0000000010").
std::string Preencher(const std::string& codigo, size_t largura) {
  if (codigo.size() >= largura) return codigo;
  return std::string(largura - codigo.size(), '0') + codigo;
}

// Returns the dataset already created and empty. Text columns are declared with size 200, the
// other types with size 0.
std::unique_ptr<TkClientDataSet> NovoDataSet(
    std::initializer_list<std::pair<const char*, rtl::TFieldType>> campos) {
  auto ds = std::make_unique<TkClientDataSet>();
  for (const auto& [nome, tipo] : campos) ds->FieldDefs().Add(nome, tipo, tipo == rtl::ftString ? 200 : 0);
  ds->CreateDataSet();
  return ds;
}

// Catalogue statements of PegarValorCampo: the table name picks a constant
// text, never pasted from the caller.
const std::map<std::string, std::string, std::less<>>& SqlCatalogos() {
  // Built once and then shared. A statement that names :CODIGOEMPRESA receives the company code in
  // PegarValorCampo, and each is ordered by the code that is looked up there.
  static const std::map<std::string, std::string, std::less<>> m = {
      {"EVENTO", "SELECT * FROM EVENTO ORDER BY CODIGOEVENTO"},
      {"TIPOCONTRATO", "SELECT * FROM TIPOCONTRATO ORDER BY CODIGOTIPOCONTR"},
      {"SITUACAO", "SELECT * FROM SITUACAO ORDER BY CODIGOSIT"},
      {"FUNCCONTRATO",
       "SELECT * FROM FUNCCONTRATO WHERE CODIGOEMPRESA = :CODIGOEMPRESA ORDER BY CODIGOFUNCCONTR"},
      {"ESTAB", "SELECT * FROM ESTAB WHERE CODIGOEMPRESA = :CODIGOEMPRESA ORDER BY CODIGOESTAB"},
      {"EMPRESA", "SELECT * FROM EMPRESA WHERE CODIGOEMPRESA = :CODIGOEMPRESA ORDER BY CODIGOEMPRESA"},
  };
  return m;
}

}  // namespace

// ---- state ---------------------------------------------------------------

namespace {
// The contract-level datasets, each with its own record of the contract it
// is ranged to.
enum class TSincContrato { Eventos_, Proventos, Descontos, EventosDif, ProventosDif, DescontosDif, PlanoSaude, Pensao };
// Must equal the number of TSincContrato members: their values index ContratoSinc, so a new member
// without a larger size here would write outside the array.
constexpr size_t kDataSetsDeContrato = 8;

// What a node's sum depends on: the node, the rule, the key filter (the
// rol(n;..;k) expression that set it: expressions live as long as the
// provider and each holds one key text) and, inside rules of scope 'P', the
// GPS row's establishment and org-chart unit (Classif -1 outside them).
struct TChaveNo {
  int No = 0, Regra = 0, Dimensao = 0;
  // Compared by address. Two expressions holding the same key text get separate entries, which
  // costs a second sum but gives the same value.
  const TExpr* Chave = nullptr;
  // Classif is a number from IdsClassif. An empty unit gets a number too, so a sum for a GPS row
  // never shares an entry with the -1 of a sum outside them.
  int Estab = 0, Classif = -1;
  // Equality covers each member. Whatever else comes to influence a node's sum must become a
  // member here, or two different sums would share one cached value.
  bool operator==(const TChaveNo&) const = default;
};
// Mixes the same members that equality compares, so equal keys always hash alike.
struct THashChaveNo {
  size_t operator()(const TChaveNo& k) const {
    size_t h = std::hash<const void*>()(k.Chave);
    for (int v : {k.No, k.Regra, k.Dimensao, k.Estab, k.Classif}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
  }
};
}  // namespace

struct TkrolDPListarRolTotal::TDados {
  // parameters of the run
  int CodigoEmpresa = 0;
  // 1 puts the contracts straight under the company; 2 groups by establishment; 3 by establishment
  // and org-chart unit; 4 by other company; 5 by accounting place; 6 by class type.
  int Quebra = 1;
  // How many dotted parts of the org-chart classification are kept; 0 keeps it whole.
  int NivelOrg = 0;
  // 1 orders by code and 2 by name; OrdenarEvento works the same way with the event's description.
  int OrdenarFunc = 1;
  int OrdenarEvento = 1;
  bool DetalharTipoAula = false;
  // Changes the tree only together with DetalharTipoAula, where it drops the contract level above
  // the class types.
  bool SoTotais = false;
  int CodigoTipoCalc = 0;
  // DataReferencia is the last day of the competence month and picks the workplace, class values
  // and groupings in force; it is 0 without a competence.
  rtl::TDateTime Compet = 0, DataReferencia = 0;
  // In code order when found by competence. The first one settles Compet and CodigoTipoCalc for
  // the run.
  std::vector<int> Periodos;
  std::string FormatoHora, FormatoDia, FiltroGRCS;
  int FolhaHoraDia = 0;
  TDadosRegistro Registro;
  bool GPSPorOrganograma = false;

  // An ordered map, since the last key gives the highest code, which sizes the tables of the
  // summing rules.
  std::map<int, TEvento> Eventos;
  std::unordered_map<int, TRegra> Regras;
  std::vector<TContrato> Contratos;
  // From contract code to position in Contratos. It has to be rebuilt each time contracts are
  // filtered out, because the positions shift.
  std::unordered_map<int, int> IndicePorCodigo;
  std::vector<TNo> Nos;  // index = IDQuebra - 1
  // Entry 0 is level 1, the first one below the company; the company's own key is not in the list.
  std::vector<std::string> ChavesNivel;
  int NivelContrato = 0;

  std::unique_ptr<TkClientDataSet> Quebra_, Contratos_, Autonomos, PagtoAutonomo, OutrasEmpresas,
      PagtoOutraEmpresa, Eventos_, Proventos, Descontos, EventosDif, ProventosDif, DescontosDif, ResumoEventos,
      ResumoProventos, ResumoDescontos, ResumoProventosDif, ResumoDescontosDif, TipoContrato, Situacao, GPS,
      PlanoSaude, Pensao;

  // Fields read on every rule and accessor, held from the datasets made by
  // Limpar (loading rows keeps a dataset's fields).
  Db::TField* IdQuebra = nullptr;
  Db::TField* CodigoFuncContr = nullptr;
  Db::TField* CodigoProfTipoAula = nullptr;
  // ProcessarRegra reads the current GPS row through these three pointers, which are valid only
  // for the GPS dataset of the same Limpar.
  Db::TField* GPSEstab = nullptr;
  Db::TField* GPSClassif = nullptr;
  Db::TField* GPSNo = nullptr;
  // Each GPS (establishment, org-chart unit when the GPS go by unit) and the
  // first group whose row carries it.
  std::map<std::pair<int, std::string>, int> PrimeiroNoGPS;

  // What the accessors last synchronised to: the node, and for each
  // contract-level dataset its contract (see TSincContrato). Each dataset is
  // ranged by its own accessor: a run asks for a few of them per contract,
  // and ranging all of them on every change of contract cost more than the
  // rules themselves.
  std::array<int, kDataSetsDeContrato> ContratoSinc{};
  // -2 means never synchronised. An empty dataset reads as -1, so the first request after Limpar
  // ranges the data even when there is no current node.
  int NoSinc = -2;

  // Parsed rule texts (null: the text does not parse). Hashed: every cell
  // of every line looks its text up here.
  std::unordered_map<std::string, std::unique_ptr<TExpr>, rtl::THashTexto, std::equal_to<>> Expressoes;
  // Sums over a node's contracts, by node, rule, key and GPS row (see
  // TChaveNo): a node's totals are asked for again and again while the tree
  // prints, and its contracts do not change during a run.
  std::unordered_map<TChaveNo, double, THashChaveNo> CacheNo;
  // Org-chart units of GPS rows as small numbers, for TChaveNo.
  std::unordered_map<std::string, int> IdsClassif;
  // Holds a letter for the kind of problem followed by the rule number, text or column, so a rule
  // printed in hundreds of cells warns once per run.
  std::set<std::string, std::less<>> Avisados;
  // Catalogue tables read on first request by PegarValorCampo and kept until the next Limpar.
  std::map<std::string, std::unique_ptr<TkClientDataSet>, std::less<>> Catalogos;
  // How many rules of form 'X' are open inside one another, which stops rules that refer back to
  // themselves.
  int Profundidade = 0;
};

namespace {
// A rule evaluated for a node or a contract, with an optional key filter.
// Copied at every rule of an expression, so it holds no text: the key is
// the expression that gave it.
struct TContexto {
  // True sums over the contracts of No; false evaluates Contrato alone.
  bool PorNo = false;
  int No = -1;        // IDQuebra
  // It is -1 without a current contract, and a rule that reads the contract is then 0.
  int Contrato = -1;  // index into the contracts
  int Dimensao = dimNenhuma;
  const TExpr* Chave = nullptr;  // with Dimensao set: its Chave, ChaveNumerica, ChaveNumero
  bool PorGPS = false;           // inside a rule of scope 'P'
};
}  // namespace

// ---- construction --------------------------------------------------------

TkrolDPListarRolTotal::TkrolDPListarRolTotal() : D(std::make_unique<TDados>()) {
  using Kpqclass::TTipoParam;
  // Codes and options are registered as texts because several accept a selection of codes rather
  // than one number; LerParametros and FilterInterval interpret them.
  for (const char* nome :
       {"pCodigoPerCalculo", "pCodigoEmpresa", "pCodigoEstab", "pCodigoFuncContr", "pCodigoTerc", "pCodigoOutEmp",
        "pClassifOrgan", "pCodigoTipoContrato", "pCodigoTipoCalc", "pSepararProvDesc", "pQuebra", "pNivel",
        "pOrdenarFunc", "pOrdenarEvento", "pExibir", "pCodigoProfTipoAula", "pDetalharTipoAula", "pTipoRel",
        "pCodigoSindDissidio"})
    FParams.Add(nome, TTipoParam::Texto);
  FParams.Add("pCompet", TTipoParam::Data);
  // Creates the empty datasets at once, since the accessors dereference them and may be called
  // before the first Executar.
  Limpar();
}

// Defined here because destroying D needs the complete TDados, which only this unit knows.
TkrolDPListarRolTotal::~TkrolDPListarRolTotal() = default;

// Builds new datasets and drops what was derived from the previous run. Dataset references
// obtained earlier no longer hold afterwards. The parsed expressions stay, as they depend on the
// text alone, and the rules are replaced by CarregarRegras.
void TkrolDPListarRolTotal::Limpar() {
  // The loading calls in MontarDataSets give their values by position, so this column order and
  // that argument order must change together.
  auto eventos = [] {
    return NovoDataSet({{"CodigoFuncContr", rtl::ftInteger},
                        {"CodigoEvento", rtl::ftInteger},
                        {"TipoEvento", rtl::ftString},
                        {"DescrEvento", rtl::ftString},
                        {"Referencia", rtl::ftFloat},
                        {"Valor", rtl::ftFloat},
                        {"CodigoEstrut", rtl::ftString},
                        {"BaseCalculo", rtl::ftFloat},
                        {"TipoReferencia", rtl::ftInteger},
                        {"CodigoProced", rtl::ftInteger},
                        {"Competencia", rtl::ftDate},
                        {"Grupo", rtl::ftInteger}});
  };
  // A list holds only which events to print and their rank in Ordem; the amounts stay in the event
  // datasets.
  auto lista = [](const char* chave) {
    return NovoDataSet({{chave, rtl::ftInteger},
                        {"CodigoEvento", rtl::ftInteger},
                        {"Ordem", rtl::ftInteger},
                        {"Competencia", rtl::ftDate},
                        {"Grupo", rtl::ftInteger}});
  };
  auto& d = *D;
  d.Quebra_ = NovoDataSet({{"IDQuebra", rtl::ftInteger},
                           {"IDQuebraPai", rtl::ftInteger},
                           {"Descr", rtl::ftString},
                           {"Codigo", rtl::ftString},
                           {"Nivel", rtl::ftInteger},
                           {"CampoQuebra", rtl::ftString},
                           {"CodigoEmpresa", rtl::ftInteger}});
  d.Contratos_ = NovoDataSet({{"IDQuebra", rtl::ftInteger},         {"CodigoEmpresa", rtl::ftInteger},
                              {"CodigoFuncContr", rtl::ftInteger},  {"CodigoFunc", rtl::ftInteger},
                              {"NomeFunc", rtl::ftString},          {"InscrFederal", rtl::ftString},
                              {"CodigoEstab", rtl::ftInteger},      {"ClassifOrgan", rtl::ftString},
                              {"CodigoTipoContr", rtl::ftInteger},  {"CodigoSit", rtl::ftInteger},
                              {"CodigoCargo", rtl::ftInteger},      {"DescrCargo", rtl::ftString},
                              {"DataAdm", rtl::ftDate},             {"DataDem", rtl::ftDate},
                              {"TipoSal", rtl::ftInteger},          {"ValorSal", rtl::ftFloat},
                              {"HorasMes", rtl::ftFloat},           {"Professor", rtl::ftInteger},
                              {"CodigoProfTipoAula", rtl::ftInteger}, {"ValorAula", rtl::ftFloat},
                              {"HoraDia", rtl::ftInteger},          {"Matricula", rtl::ftString}});
  // Payments to self-employed workers and other companies: no payment rows
  // are kept by the payroll yet, so these stay empty with their columns.
  d.Autonomos = NovoDataSet({{"IDQuebra", rtl::ftInteger}, {"CodigoTerc", rtl::ftInteger}, {"NomeTerc", rtl::ftString}});
  d.PagtoAutonomo = NovoDataSet({{"CodigoTerc", rtl::ftInteger}, {"Seq", rtl::ftInteger}, {"DataPgto", rtl::ftDate},
                                 {"ValorBruto", rtl::ftFloat}});
  d.OutrasEmpresas =
      NovoDataSet({{"IDQuebra", rtl::ftInteger}, {"CodigoOutEmp", rtl::ftInteger}, {"NomeOutEmp", rtl::ftString}});
  d.PagtoOutraEmpresa = NovoDataSet({{"CodigoOutEmp", rtl::ftInteger}, {"Seq", rtl::ftInteger},
                                     {"NumDcto", rtl::ftString}, {"ValorBruto", rtl::ftFloat}});
  d.Eventos_ = eventos();
  d.Proventos = lista("CodigoFuncContr");
  d.Descontos = lista("CodigoFuncContr");
  d.EventosDif = eventos();
  d.ProventosDif = lista("CodigoFuncContr");
  d.DescontosDif = lista("CodigoFuncContr");
  d.ResumoEventos = NovoDataSet({{"IDQuebra", rtl::ftInteger},
                                 {"CodigoEvento", rtl::ftInteger},
                                 {"Referencia", rtl::ftFloat},
                                 {"Valor", rtl::ftFloat},
                                 {"CodigoEstrut", rtl::ftString},
                                 {"TipoEvento", rtl::ftString}});
  d.ResumoProventos = lista("IDQuebra");
  d.ResumoDescontos = lista("IDQuebra");
  d.ResumoProventosDif = lista("IDQuebra");
  d.ResumoDescontosDif = lista("IDQuebra");
  d.TipoContrato = NovoDataSet({{"IDQuebra", rtl::ftInteger}, {"CodigoTipoContr", rtl::ftInteger}});
  d.Situacao = NovoDataSet({{"IDQuebra", rtl::ftInteger}, {"CodigoSit", rtl::ftInteger}});
  // AppendRecord in MontarDataSets fills these five columns by position.
  d.GPS = NovoDataSet({{"IDQuebra", rtl::ftInteger},
                       {"ClassifOrgan", rtl::ftString},
                       {"TipoGPS", rtl::ftInteger},
                       {"CodigoGPS", rtl::ftInteger},
                       {"CodigoEstab", rtl::ftInteger}});
  d.PlanoSaude = NovoDataSet({{"CodigoFuncContr", rtl::ftInteger},  {"CodigoOutEmp", rtl::ftInteger},
                              {"NomeOutEmp", rtl::ftString},        {"NomeBenef", rtl::ftString},
                              {"TipoDespesa", rtl::ftInteger},      {"Valor", rtl::ftFloat},
                              {"DataInicialFerias", rtl::ftDate},   {"DataFinalFerias", rtl::ftDate},
                              {"DataAbono", rtl::ftDate},           {"DiasFerias", rtl::ftInteger},
                              {"DiasAbono", rtl::ftInteger},        {"Complementar", rtl::ftInteger}});
  d.Pensao = NovoDataSet({{"CodigoFuncContr", rtl::ftInteger},  {"CodigoEstrut", rtl::ftString},
                          {"NomeBenef", rtl::ftString},         {"TIPOPGTO", rtl::ftInteger},
                          {"PERCVALOR", rtl::ftFloat},          {"Valor", rtl::ftFloat},
                          {"DataInicialFerias", rtl::ftDate},   {"DataFinalFerias", rtl::ftDate},
                          {"DataAbono", rtl::ftDate},           {"DiasFerias", rtl::ftInteger},
                          {"DiasAbono", rtl::ftInteger}});
  // Taken after the datasets are replaced, because the earlier pointers belonged to the datasets
  // just released.
  d.IdQuebra = &d.Quebra_->FieldByName("IDQuebra");
  d.CodigoFuncContr = &d.Contratos_->FieldByName("CodigoFuncContr");
  d.CodigoProfTipoAula = &d.Contratos_->FieldByName("CodigoProfTipoAula");
  d.GPSEstab = &d.GPS->FieldByName("CodigoEstab");
  d.GPSClassif = &d.GPS->FieldByName("ClassifOrgan");
  d.GPSNo = &d.GPS->FieldByName("IDQuebra");
  d.Contratos.clear();
  d.Registro.Limpar();
  d.IndicePorCodigo.clear();
  d.Nos.clear();
  d.ChavesNivel.clear();
  d.NivelContrato = 0;
  d.Periodos.clear();
  // The new datasets have no range yet, so a remembered contract code would wrongly make the next
  // accessor skip ranging.
  d.ContratoSinc.fill(-2);
  d.NoSinc = -2;
  // Node ids start again from 1 in each run, so sums kept from the previous tree would answer for
  // different nodes.
  d.CacheNo.clear();
  d.IdsClassif.clear();
  d.PrimeiroNoGPS.clear();
  d.Catalogos.clear();
  d.Avisados.clear();
  d.Eventos.clear();
  ModoResumo = false;
  IgnorarResumoSituacao = false;
}

// ---- parameters ------------------------------------------------------------

void TkrolDPListarRolTotal::LerParametros() {
  auto& d = *D;
  auto texto = [&](const char* nome) { return rtl::Trim(FParams.GetValues(nome)); };
  d.CodigoEmpresa = rtl::StrToIntDef(texto("pCodigoEmpresa"), 0);
  d.Quebra = rtl::StrToIntDef(texto("pQuebra"), 1);
  // A number outside 1 to 6 falls back to 1, the same as an empty or non-numeric text.
  if (d.Quebra < 1 || d.Quebra > 6) d.Quebra = 1;
  d.NivelOrg = std::max(0, rtl::StrToIntDef(texto("pNivel"), 0));
  // Accepts "1", "2" or an empty text, which means 1. Another text adds a warning and also gives
  // 1, which is why Executar clears the warnings before reading the parameters.
  auto fechada = [&](const char* nome, const char* assunto) {
    const std::string t = texto(nome);
    if (t.empty() || t == "1") return 1;
    if (t == "2") return 2;
    FAviso.AddAviso(std::string("Ordenação de ") + assunto + " desconhecida (" + t + "): usada a ordem por código.",
                    d.CodigoEmpresa);
    return 1;
  };
  d.OrdenarFunc = fechada("pOrdenarFunc", "funcionários");
  d.OrdenarEvento = fechada("pOrdenarEvento", "eventos");
  // Applies to groupings 1 to 3 only. Grouping 6 already has a class-type level of its own.
  d.DetalharTipoAula = texto("pDetalharTipoAula") == "1" && d.Quebra < 4;
  d.SoTotais = texto("pTipoRel") == "2";
  // This and Compet serve to find the periods; the first period found then overwrites both.
  d.CodigoTipoCalc = rtl::StrToIntDef(texto("pCodigoTipoCalc"), 0);
  d.Compet = FParams.Param("pCompet").GetAsDate();
}

// ---- rules -------------------------------------------------------------------

void TkrolDPListarRolTotal::CarregarRegras() {
  auto& d = *D;
  // Emptying the rules also discards their event tables and rates, which belong to the previous
  // run's catalogue, calculation kind and period.
  d.Regras.clear();
  auto ds = Kutildb::ExecutarSQL(
      "SELECT NUMREGRA, DESCRREGRA, ESCOPO, FORMA, PARAMETRO, TIPOTEXTO, CHAVE, VALOR FROM RELCALCREGRA "
      "ORDER BY NUMREGRA");
  for (ds->First(); !ds->Eof(); ds->Next()) {
    TRegra r;
    r.Numero = ds->FieldByName("NUMREGRA").AsInteger();
    r.Descr = ds->FieldByName("DESCRREGRA").AsString();
    // Only the first letter counts, in upper case, and an empty column takes the default: " texto"
    // gives 'T'.
    auto letra = [&](const char* campo, char padrao) {
      const std::string t = rtl::AnsiUpperCase(rtl::Trim(ds->FieldByName(campo).AsString()));
      return t.empty() ? padrao : t[0];
    };
    r.Escopo = letra("ESCOPO", 'F');
    r.Forma = letra("FORMA", 'E');
    r.TipoTexto = letra("TIPOTEXTO", 'V');
    r.Parametro = rtl::Trim(ds->FieldByName("PARAMETRO").AsString());
    r.Dimensao = DimensaoDeTexto(ds->FieldByName("CHAVE").AsString());
    r.Valor = ds->FieldByName("VALOR").AsFloat();
    // "01.02; =150;" gives the items "01.02" and "=150"; the empty piece after the last separator
    // is dropped. Form 'X' is left whole, because there the semicolons belong to calls such as
    // rol(5;1).
    size_t ini = 0;
    while (ini <= r.Parametro.size() && r.Forma != 'X') {
      size_t sep = r.Parametro.find(';', ini);
      std::string item = rtl::Trim(std::string_view(r.Parametro).substr(ini, sep == std::string::npos ? sep : sep - ini));
      if (!item.empty()) r.Itens.push_back(rtl::AnsiUpperCase(item));
      if (sep == std::string::npos) break;
      ini = sep + 1;
    }
    if (!r.Itens.empty()) r.Campo = r.Itens.front();
    r.CampoRegistro = TDadosRegistro::EhCampo(r.Campo);
    // If a number comes twice, the row read last is kept.
    d.Regras[r.Numero] = std::move(r);
  }
}

// The rates of form 'A': the period's GPS table in force (TAXAENCARGOS,
// which falls back to the register's rates for a company without one), the
// column the rule names; the rule's VALOR when the period is not found. The
// column is looked up among the view's fields, never written into SQL.
void TkrolDPListarRolTotal::LerAliquotasGPS() {
  auto& d = *D;
  // Read when the first rule of form 'A' turns up and then shared by the others, so a rule table
  // without that form costs no query.
  Kutildb::TDataSetPtr taxas;
  for (auto& [numero, rg] : d.Regras) {
    if (rg.Forma != 'A') continue;
    if (!taxas) {
      taxas = Kutildb::ExecutarSQL(
          "SELECT * FROM TAXAENCARGOS WHERE CODIGOEMPRESA = :CODIGOEMPRESA AND CODIGOPERCALCULO = :CODIGOPERCALCULO",
          Kutildb::TValoresNomeados{{"CODIGOEMPRESA", d.CodigoEmpresa},
                                    {"CODIGOPERCALCULO", d.Periodos.empty() ? 0 : d.Periodos.front()}});
    }
    Db::TField* campo = taxas->FindField(rg.Campo);
    if (!campo) {
      // The rule keeps its VALOR after this warning, which is given once per column name.
      if (d.Avisados.insert("f" + rg.Campo).second)
        FAviso.AddAviso("Alíquota desconhecida na regra rol(" + std::to_string(numero) + "): " + rg.Campo,
                        d.CodigoEmpresa);
      continue;
    }
    // VALOR also stays when the view has no row for the period or its column is null.
    if (!taxas->IsEmpty() && !campo->IsNull()) rg.Valor = campo->AsFloat();
  }
}

// ---- reading the payroll -----------------------------------------------------

void TkrolDPListarRolTotal::Executar() {
  // The warnings are cleared after the data and before the parameters, since reading these may
  // already add some.
  Limpar();
  FAviso.LimparTodosOsAvisos();
  auto& d = *D;
  LerParametros();

  // Selections are checked before anything is read: a text that is not a
  // selection stops the run with FilterInterval's error.
  const std::string selFunc = Kutilinclusao::FilterInterval("FC.CODIGOFUNCCONTR", FParams.GetValues("pCodigoFuncContr"), 1, true);
  // The texts are glued after a condition in later statements, so the table alias given here must
  // exist in the statement that uses the text.
  const std::string selEstab = Kutilinclusao::FilterInterval("FL.CODIGOESTAB", FParams.GetValues("pCodigoEstab"), 1, true);
  const std::string selOrg = Kutilinclusao::FilterInterval("FL.CLASSIFORGAN", FParams.GetValues("pClassifOrgan"), 2, true);
  const std::string selTipo =
      Kutilinclusao::FilterInterval("FC.CODIGOTIPOCONTR", FParams.GetValues("pCodigoTipoContrato"), 1, true);
  // Tested against the calculation's class rows, not against the contract itself.
  const std::string selAula =
      Kutilinclusao::FilterInterval("CP.CODIGOPROFTIPOAULA", FParams.GetValues("pCodigoProfTipoAula"), 1, true);
  // The call stands for the check alone; its text is not kept.
  Kutilinclusao::FilterInterval("CODIGOTERC", FParams.GetValues("pCodigoTerc"), 1, true);
  const std::string selOutEmp =
      Kutilinclusao::FilterInterval("R.CODIGOOUTEMP", FParams.GetValues("pCodigoOutEmp"), 1, true);

  CarregarRegras();

  // Events catalogue.
  {
    auto ds = Kutildb::ExecutarSQL(
        "SELECT CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT, CODIGOPROCED FROM EVENTO "
        "ORDER BY CODIGOEVENTO");
    for (ds->First(); !ds->Eof(); ds->Next()) {
      TEvento e;
      e.Descr = ds->FieldByName("DESCREVENTO").AsString();
      e.Tipo = rtl::Trim(ds->FieldByName("TIPOEVENTO").AsString());
      // The column is a text; one that is not a number counts as 0.
      e.TipoReferencia = rtl::StrToIntDef(rtl::Trim(ds->FieldByName("REFEREVENTO").AsString()), 0);
      e.Estrut = rtl::Trim(ds->FieldByName("CODIGOESTRUT").AsString());
      e.Proced = ds->FieldByName("CODIGOPROCED").AsInteger();
      d.Eventos[ds->FieldByName("CODIGOEVENTO").AsInteger()] = std::move(e);
    }
  }

  // Periods: the one given, or those of the competence and calculation kind.
  const std::string perTexto = rtl::Trim(FParams.GetValues("pCodigoPerCalculo"));
  Kutildb::TDataSetPtr per;
  if (!perTexto.empty()) {
    int codigo = 0;
    // A period that is not a number ends the run. It is not replaced by the search by competence,
    // which happens only when the parameter is empty.
    if (!rtl::TryStrToInt(perTexto, codigo)) throw rtl::Exception("Período de cálculo inválido: " + perTexto);
    per = Kutildb::ExecutarSQL(
        "SELECT CODIGOPERCALCULO, COMPET, CODIGOTIPOCALC FROM PERIODOCALCULO "
        "WHERE CODIGOEMPRESA = :CODIGOEMPRESA AND CODIGOPERCALCULO = :CODIGOPERCALCULO",
        Kutildb::TValoresNomeados{{"CODIGOEMPRESA", d.CodigoEmpresa}, {"CODIGOPERCALCULO", codigo}});
  } else {
    // Can find several periods, whose events are then added together; the order by code makes the
    // lowest one first.
    per = Kutildb::ExecutarSQL(
        "SELECT CODIGOPERCALCULO, COMPET, CODIGOTIPOCALC FROM PERIODOCALCULO "
        "WHERE CODIGOEMPRESA = :CODIGOEMPRESA AND COMPET = :COMPET AND CODIGOTIPOCALC = :CODIGOTIPOCALC "
        "ORDER BY CODIGOPERCALCULO",
        Kutildb::TValoresNomeados{{"CODIGOEMPRESA", d.CodigoEmpresa},
                                  {"COMPET", Variant(d.Compet)},
                                  {"CODIGOTIPOCALC", d.CodigoTipoCalc}});
  }
  for (per->First(); !per->Eof(); per->Next()) {
    d.Periodos.push_back(per->FieldByName("CODIGOPERCALCULO").AsInteger());
    // The first period replaces the competence and calculation kind given as parameters, so a run
    // by period code does not depend on them.
    if (d.Periodos.size() == 1) {
      d.Compet = per->FieldByName("COMPET").AsDateTime();
      d.CodigoTipoCalc = per->FieldByName("CODIGOTIPOCALC").AsInteger();
    }
  }
  // The end of the month carries a time of day, and flooring leaves the date alone: a competence
  // of 1 March gives 31 March. Without a competence the date stays 0.
  d.DataReferencia = double(d.Compet) > 0 ? std::floor(double(rtl::EndOfTheMonth(d.Compet))) : 0.0;
  // Needs both the rules and the periods, so it cannot run earlier.
  LerAliquotasGPS();

  // Company reference set-up.
  {
    auto ds = Kutildb::ExecutarSQL("SELECT HORACENT, MASCDIAS FROM EMPRESAREFEREVENTO WHERE CODIGOEMPRESA = :E",
                                   Variant(d.CodigoEmpresa));
    // "0" stands in when the company has no reference set-up.
    d.FormatoHora = ds->IsEmpty() ? "0" : rtl::Trim(ds->FieldByName("HORACENT").AsString());
    d.FormatoDia = "0";
  }
  // Whether the company keeps its payroll in days (the contracts' HoraDia).
  {
    auto ds = Kutildb::ExecutarSQL("SELECT FOLHAHORADIA FROM CFGEMPRESAROL WHERE CODIGOEMPRESA = :E",
                                   Variant(d.CodigoEmpresa));
    d.FolhaHoraDia = ds->IsEmpty() ? 0 : ds->FieldByName("FOLHAHORADIA").AsInteger();
  }

  // Calculated events of the periods, summed per contract and event: the
  // rows as read, sorted stably by contract and event, each run of one
  // contract and event summed in the order read (a flat sort costs a fraction
  // of a tree of trees with one node per row).
  struct TLido {
    // One row of the calculation with the contract it belongs to, kept flat for sorting.
    int Contrato = 0;
    TLancamento L;
  };
  std::vector<TLido> lidos;
  for (int periodo : d.Periodos) {
    auto ds = Kutildb::ExecutarSQL(
        "SELECT CE.CODIGOFUNCCONTR, CE.CODIGOEVENTO, CE.REFEREVENTO, CE.VALOREVENTO, CE.BASEEVENTO "
        "FROM CALCULOEVENTO CE WHERE CE.CODIGOEMPRESA = :CODIGOEMPRESA AND CE.CODIGOPERCALCULO = :CODIGOPERCALCULO",
        Kutildb::TValoresNomeados{{"CODIGOEMPRESA", d.CodigoEmpresa}, {"CODIGOPERCALCULO", periodo}});
    // The columns are looked up once per statement rather than once per row, since this is the
    // largest read of the run.
    auto& fC = ds->FieldByName("CODIGOFUNCCONTR");
    auto& fE = ds->FieldByName("CODIGOEVENTO");
    auto& fR = ds->FieldByName("REFEREVENTO");
    auto& fV = ds->FieldByName("VALOREVENTO");
    auto& fB = ds->FieldByName("BASEEVENTO");
    for (ds->First(); !ds->Eof(); ds->Next())
      lidos.push_back({fC.AsInteger(), {fE.AsInteger(), fR.AsFloat(), fV.AsFloat(), fB.AsFloat()}});
  }
  std::stable_sort(lidos.begin(), lidos.end(), [](const TLido& a, const TLido& b) {
    return a.Contrato != b.Contrato ? a.Contrato < b.Contrato : a.L.Evento < b.L.Evento;
  });
  std::vector<TLido> porContrato;  // one per contract and event, in that order
  for (const TLido& r : lidos) {
    // A new entry starts when the contract or the event changes. If contract 7 has event 150 with
    // 100 in one period and 50 in another, the two rows become a single entry of 150.
    if (porContrato.empty() || porContrato.back().Contrato != r.Contrato || porContrato.back().L.Evento != r.L.Evento)
      porContrato.push_back({r.Contrato, {r.L.Evento}});
    TLancamento& l = porContrato.back().L;
    l.Referencia += r.L.Referencia;
    l.Valor += r.L.Valor;
    l.Base += r.L.Base;
  }

  // Without calculated events no contract is read, so the tree and the datasets stay empty.
  if (!porContrato.empty()) {
    // Contracts with their workplace in force at the reference date: the
    // contracts in one read and the company's workplaces up to that date in
    // another, in contract and date order, the last of each contract its
    // workplace (no look-up per contract). The selections of establishment
    // and org-chart unit hold for that workplace: each row says whether it
    // passes them.
    const std::string filtroLocal = selEstab + selOrg;
    // The selection is returned as a flag instead of being put in the WHERE. Filtering the rows
    // would hide the current workplace and let an older one pass: someone moved from establishment
    // 1 to 2 would then be picked by a selection of 1.
    auto locais = Kutildb::ExecutarSQL(
        "SELECT FL.CODIGOFUNCCONTR, FL.CODIGOESTAB, FL.CLASSIFORGAN, ES.NOMEESTAB, " +
            (filtroLocal.empty() ? std::string("1") : "CASE WHEN 1 = 1" + filtroLocal + " THEN 1 ELSE 0 END") +
            " SELECIONADO FROM FUNCLOCAL FL "
            "LEFT JOIN ESTAB ES ON ES.CODIGOEMPRESA = FL.CODIGOEMPRESA AND ES.CODIGOESTAB = FL.CODIGOESTAB "
            "WHERE FL.CODIGOEMPRESA = :CODIGOEMPRESA AND FL.DATATRANSF <= :DATAREF "
            "ORDER BY FL.CODIGOFUNCCONTR, FL.DATATRANSF",
        Kutildb::TValoresNomeados{{"DATAREF", Variant(d.DataReferencia)}, {"CODIGOEMPRESA", d.CodigoEmpresa}});
    struct TLocal {
      int Estab = 0;
      std::string NomeEstab, Classif;
      bool Selecionado = false;
    };
    std::unordered_map<int, TLocal> localAtual;
    {
      const Db::TField &fContrato = locais->FieldByName("CODIGOFUNCCONTR"), &fEstab = locais->FieldByName("CODIGOESTAB"),
                       &fClassif = locais->FieldByName("CLASSIFORGAN"), &fNomeEstab = locais->FieldByName("NOMEESTAB"),
                       &fSelecionado = locais->FieldByName("SELECIONADO");
      // Rows come in date order, so each later one overwrites the earlier and the last transfer up
      // to the reference date remains.
      for (locais->First(); !locais->Eof(); locais->Next())
        localAtual[fContrato.AsInteger()] = {fEstab.AsInteger(), fNomeEstab.AsString(), rtl::Trim(fClassif.AsString()),
                                             fSelecionado.AsInteger() == 1};
    }
    const std::string sql =
        "SELECT FC.CODIGOFUNCCONTR, FC.CODIGOFUNC, FC.NOMEFUNC, FC.DATAADM, FC.DATADEM, FC.CODIGOTIPOCONTR, "
        "FC.CODIGOCARGO, FC.CODIGOSIT, FC.VALORSAL, FC.TIPOSAL, FC.HORASMES, FC.PROFESSOR, FC.MATRICULA, "
        "F.INSCRFEDERAL, CG.DESCRCARGO, "
        "CASE WHEN TC.TIPOCONTR IN ('04', '08', '11') THEN 1 ELSE 0 END SEGURADO "
        "FROM FUNCCONTRATO FC "
        "LEFT JOIN FUNCIONARIO F ON F.CODIGOFUNC = FC.CODIGOFUNC "
        "LEFT JOIN TIPOCONTRATO TC ON TC.CODIGOTIPOCONTR = FC.CODIGOTIPOCONTR "
        "LEFT JOIN CARGO CG ON CG.CODIGOEMPRESA = FC.CODIGOEMPRESA AND CG.CODIGOCARGO = FC.CODIGOCARGO "
        "WHERE FC.CODIGOEMPRESA = :CODIGOEMPRESA" +
        selFunc + selTipo + " ORDER BY FC.CODIGOFUNCCONTR";
    auto ds = Kutildb::ExecutarSQL(sql, Kutildb::TValoresNomeados{{"CODIGOEMPRESA", d.CodigoEmpresa}});
    // One row per contract of the company: the columns are looked up once.
    auto campo = [&](const char* nome) -> const Db::TField& { return ds->FieldByName(nome); };
    const Db::TField &fCodigo = campo("CODIGOFUNCCONTR"), &fFunc = campo("CODIGOFUNC"), &fNome = campo("NOMEFUNC"),
                     &fInscr = campo("INSCRFEDERAL"), &fMatricula = campo("MATRICULA"), &fCargoDescr = campo("DESCRCARGO"),
                     &fTipoContr = campo("CODIGOTIPOCONTR"), &fSit = campo("CODIGOSIT"), &fCargo = campo("CODIGOCARGO"),
                     &fAdm = campo("DATAADM"), &fDem = campo("DATADEM"), &fTipoSal = campo("TIPOSAL"),
                     &fValorSal = campo("VALORSAL"), &fHorasMes = campo("HORASMES"), &fProfessor = campo("PROFESSOR"),
                     &fSegurado = campo("SEGURADO");
    for (ds->First(); !ds->Eof(); ds->Next()) {
      const int codigo = fCodigo.AsInteger();
      const auto local = localAtual.find(codigo);
      const bool temLocal = local != localAtual.end();
      // With a workplace its flag decides. Without one the contract is kept only when neither
      // establishment nor org-chart unit was selected.
      if (temLocal ? !local->second.Selecionado : !filtroLocal.empty()) continue;
      // Binary search for the contract's first event. It works because porContrato is sorted by
      // contract, and the loop below then walks on from there.
      auto it = std::lower_bound(porContrato.begin(), porContrato.end(), codigo,
                                 [](const TLido& a, int c) { return a.Contrato < c; });
      // A contract without calculated events does not enter the run.
      if (it == porContrato.end() || it->Contrato != codigo) continue;
      TContrato c;
      c.Codigo = codigo;
      c.CodigoFunc = fFunc.AsInteger();
      c.Nome = fNome.AsString();
      c.InscrFederal = fInscr.AsString();
      c.Matricula = fMatricula.AsString();
      c.DescrCargo = fCargoDescr.AsString();
      // Without a workplace the establishment remains 0 and the texts empty, and such contracts
      // group together under code 0.
      if (temLocal) {
        c.Estab = local->second.Estab;
        c.NomeEstab = local->second.NomeEstab;
        c.Classif = local->second.Classif;
      }
      c.TipoContr = fTipoContr.AsVariant();
      c.Sit = fSit.AsVariant();
      c.Cargo = fCargo.AsVariant();
      c.DataAdm = fAdm.AsVariant();
      c.DataDem = fDem.AsVariant();
      c.TipoSal = fTipoSal.IsNull() ? 1 : fTipoSal.AsInteger();
      c.ValorSal = fValorSal.AsFloat();
      c.HorasMes = fHorasMes.AsFloat();
      c.Professor = fProfessor.AsInteger();
      c.Segurado = fSegurado.AsInteger();
      for (; it != porContrato.end() && it->Contrato == codigo; ++it) c.Lancamentos.push_back(it->L);
      // The size before the append is the position the contract is about to take.
      d.IndicePorCodigo[codigo] = static_cast<int>(d.Contratos.size());
      d.Contratos.push_back(std::move(c));
    }
  }

  if (!d.Contratos.empty()) {
    // Org-chart descriptions of every classification (prefixes included).
    std::map<std::string, std::string> orgs;
    {
      auto ds = Kutildb::ExecutarSQL(
          "SELECT CLASSIFORGAN, DESCRORGAN FROM ORGANOGRAMA WHERE CODIGOEMPRESA = :E ORDER BY CLASSIFORGAN",
          Variant(d.CodigoEmpresa));
      for (ds->First(); !ds->Eof(); ds->Next())
        orgs[rtl::Trim(ds->FieldByName("CLASSIFORGAN").AsString())] = ds->FieldByName("DESCRORGAN").AsString();
    }
    for (auto& c : d.Contratos) {
      if (d.NivelOrg > 0) {
        size_t pos = 0;
        // Moves pos to the dot after the last part kept. With level 2, "01.02.003" goes to
        // position 2 and then 5, leaving "01.02". A classification with fewer dots ends in npos
        // and stays whole.
        for (int n = 0; n < d.NivelOrg && pos != std::string::npos; ++n) pos = c.Classif.find('.', pos ? pos + 1 : 0);
        if (pos != std::string::npos) c.Classif = c.Classif.substr(0, pos);
      }
      // Looked up after the cut, so the description is that of the unit shown; a unit missing from
      // the chart has an empty one.
      auto o = orgs.find(c.Classif);
      c.DescrOrgan = o == orgs.end() ? std::string() : o->second;
    }

    // Leaves overlapping the competence (the text of the leave rule).
    {
      auto ds = Kutildb::ExecutarSQL(
          "SELECT CODIGOFUNCCONTR, DATAAFAST, DATATERMINO FROM AFASTAMENTO WHERE CODIGOEMPRESA = :CODIGOEMPRESA "
          "AND DATAAFAST <= :FIM AND (DATATERMINO IS NULL OR DATATERMINO >= :INI) "
          "ORDER BY CODIGOFUNCCONTR, DATAAFAST",
          Kutildb::TValoresNomeados{{"CODIGOEMPRESA", d.CodigoEmpresa},
                                    {"FIM", Variant(d.DataReferencia)},
                                    {"INI", Variant(rtl::StartOfTheMonth(d.Compet))}});
      for (ds->First(); !ds->Eof(); ds->Next()) {
        // Leaves are read for the whole company, and those of contracts outside the run are passed
        // over.
        auto it = d.IndicePorCodigo.find(ds->FieldByName("CODIGOFUNCCONTR").AsInteger());
        if (it == d.IndicePorCodigo.end()) continue;
        std::string& t = d.Contratos[static_cast<size_t>(it->second)].Afastamento;
        // Several leaves are joined with "; " in date order. A leave still open has nothing after
        // the " a ".
        if (!t.empty()) t += "; ";
        t += rtl::DateToStr(ds->FieldByName("DATAAFAST").AsDateTime()) + " a ";
        if (!ds->FieldByName("DATATERMINO").IsNull()) t += rtl::DateToStr(ds->FieldByName("DATATERMINO").AsDateTime());
      }
    }

    // The other company (apportionment) or the accounting place in force at
    // the reference date, for the groupings by them.
    if (d.Quebra == 4 || d.Quebra == 5) {
      const bool rateio = d.Quebra == 4;
      // The newest row up to the reference date is found first and the selection is tested on that
      // row, so an earlier apportionment to the selected company does not bring the contract in.
      auto ds = Kutildb::ExecutarSQL(
          rateio ? "SELECT R.CODIGOFUNCCONTR, R.CODIGOOUTEMP AS CODIGO, O.NOMEOUTEMP AS DESCR FROM FUNCRATEIO R "
                   "LEFT JOIN OUTRAEMPRESA O ON O.CODIGOOUTEMP = R.CODIGOOUTEMP "
                   "WHERE R.CODIGOEMPRESA = :CODIGOEMPRESA AND R.DATAINICIAL = (SELECT MAX(R2.DATAINICIAL) "
                   "FROM FUNCRATEIO R2 WHERE R2.CODIGOEMPRESA = R.CODIGOEMPRESA "
                   "AND R2.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND R2.DATAINICIAL <= :DATAREF)" +
                       selOutEmp
                 : std::string("SELECT F.CODIGOFUNCCONTR, F.CODIGOLOCALCTB AS CODIGO, L.DESCRLOCALCTB AS DESCR "
                               "FROM FUNCLOCALCTB F LEFT JOIN LOCALCTB L ON L.CODIGOEMPRESA = F.CODIGOEMPRESA "
                               "AND L.CODIGOLOCALCTB = F.CODIGOLOCALCTB "
                               "WHERE F.CODIGOEMPRESA = :CODIGOEMPRESA AND F.DATAOPCAO = (SELECT MAX(F2.DATAOPCAO) "
                               "FROM FUNCLOCALCTB F2 WHERE F2.CODIGOEMPRESA = F.CODIGOEMPRESA "
                               "AND F2.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR AND F2.DATAOPCAO <= :DATAREF)"),
          Kutildb::TValoresNomeados{{"CODIGOEMPRESA", d.CodigoEmpresa}, {"DATAREF", Variant(d.DataReferencia)}});
      std::set<int> comGrupo;
      for (ds->First(); !ds->Eof(); ds->Next()) {
        auto it = d.IndicePorCodigo.find(ds->FieldByName("CODIGOFUNCCONTR").AsInteger());
        // A row without a code counts as no group, and the contract is then handled with those
        // that have none.
        if (it == d.IndicePorCodigo.end() || ds->FieldByName("CODIGO").IsNull()) continue;
        TContrato& c = d.Contratos[static_cast<size_t>(it->second)];
        (rateio ? c.OutEmp : c.LocalCtb) = ds->FieldByName("CODIGO").AsInteger();
        (rateio ? c.NomeOutEmp : c.DescrLocalCtb) = ds->FieldByName("DESCR").AsString();
        comGrupo.insert(c.Codigo);
      }
      // Contracts without one stand under code 0, unless an other-company
      // selection leaves them out.
      const bool selecionado = rateio && !selOutEmp.empty();
      // Contracts are moved, not copied, into a new vector that keeps their order and then
      // replaces the old one.
      std::vector<TContrato> ficam;
      for (auto& c : d.Contratos) {
        if (comGrupo.count(c.Codigo)) {
          ficam.push_back(std::move(c));
          continue;
        }
        if (selecionado) continue;
        (rateio ? c.NomeOutEmp : c.DescrLocalCtb) = rateio ? "Sem rateio" : "Sem local contábil";
        ficam.push_back(std::move(c));
      }
      // The positions may have changed, so the index is built again. This has to precede the tree,
      // whose nodes store positions.
      d.Contratos = std::move(ficam);
      d.IndicePorCodigo.clear();
      for (size_t i = 0; i < d.Contratos.size(); ++i) d.IndicePorCodigo[d.Contratos[i].Codigo] = static_cast<int>(i);
    }

    // Class types of the teachers (and their class value).
    const bool porAula = d.DetalharTipoAula || d.Quebra == 6;
    if (porAula) {
      // Keyed by contract and class type. The rows come by start date, so the latest value up to
      // the reference date overwrites the earlier ones.
      std::map<std::pair<int, int>, double> valores;
      {
        auto ds = Kutildb::ExecutarSQL(
            "SELECT CODIGOFUNCCONTR, CODIGOPROFTIPOAULA, VALORAULA FROM FUNCSALARIOPROF "
            "WHERE CODIGOEMPRESA = :CODIGOEMPRESA AND DATAINICIAL <= :DATAREF "
            "ORDER BY CODIGOFUNCCONTR, CODIGOPROFTIPOAULA, DATAINICIAL",
            Kutildb::TValoresNomeados{{"CODIGOEMPRESA", d.CodigoEmpresa}, {"DATAREF", Variant(d.DataReferencia)}});
        for (ds->First(); !ds->Eof(); ds->Next())
          valores[{ds->FieldByName("CODIGOFUNCCONTR").AsInteger(), ds->FieldByName("CODIGOPROFTIPOAULA").AsInteger()}] =
              ds->FieldByName("VALORAULA").AsFloat();
      }
      for (int periodo : d.Periodos) {
        auto ds = Kutildb::ExecutarSQL(
            "SELECT DISTINCT CP.CODIGOFUNCCONTR, CP.CODIGOPROFTIPOAULA, T.DESCRPROFTIPOAULA FROM CALCULOPROF CP "
            "LEFT JOIN PROFTIPOAULA T ON T.CODIGOEMPRESA = CP.CODIGOEMPRESA "
            "AND T.CODIGOPROFTIPOAULA = CP.CODIGOPROFTIPOAULA "
            "WHERE CP.CODIGOEMPRESA = :CODIGOEMPRESA AND CP.CODIGOPERCALCULO = :CODIGOPERCALCULO" +
                selAula + " ORDER BY CP.CODIGOFUNCCONTR, CP.CODIGOPROFTIPOAULA",
            Kutildb::TValoresNomeados{{"CODIGOEMPRESA", d.CodigoEmpresa}, {"CODIGOPERCALCULO", periodo}});
        for (ds->First(); !ds->Eof(); ds->Next()) {
          const int codigo = ds->FieldByName("CODIGOFUNCCONTR").AsInteger();
          auto it = d.IndicePorCodigo.find(codigo);
          if (it == d.IndicePorCodigo.end()) continue;
          auto& tipos = d.Contratos[static_cast<size_t>(it->second)].TiposAula;
          const int aula = ds->FieldByName("CODIGOPROFTIPOAULA").AsInteger();
          // The same class type may come back in another period; a second entry would put the
          // contract twice under one node.
          if (std::any_of(tipos.begin(), tipos.end(), [&](const TTipoAula& t) { return t.Codigo == aula; })) continue;
          auto v = valores.find({codigo, aula});
          tipos.push_back({aula, ds->FieldByName("DESCRPROFTIPOAULA").AsString(), v == valores.end() ? 0 : v->second});
        }
      }
      // Contracts without classes stand under class type 0, unless a
      // class-type selection leaves them out.
      const bool selecionado = !rtl::Trim(FParams.GetValues("pCodigoProfTipoAula")).empty();
      for (auto& c : d.Contratos)
        if (c.TiposAula.empty() && !selecionado) c.TiposAula.push_back({0, "Sem tipo de aula", 0});
      // Drops the contracts for which the selection found no class type and rebuilds the index for
      // the new positions.
      if (selecionado) {
        std::vector<TContrato> ficam;
        for (auto& c : d.Contratos)
          if (!c.TiposAula.empty()) ficam.push_back(std::move(c));
        d.Contratos = std::move(ficam);
        d.IndicePorCodigo.clear();
        for (size_t i = 0; i < d.Contratos.size(); ++i) d.IndicePorCodigo[d.Contratos[i].Codigo] = static_cast<int>(i);
      }
    }
  }

  {
    // Taken after the filters above, so the register is asked only for contracts that remain in
    // the run.
    std::set<int> codigos;
    for (const auto& c : d.Contratos) codigos.insert(c.Codigo);
    d.Registro.Carregar(d.CodigoEmpresa, d.Periodos, rtl::StartOfTheMonth(d.Compet), d.DataReferencia, codigos);
    // GPS rows are split by org-chart unit when the grouping uses units or when units were
    // selected.
    d.GPSPorOrganograma = d.Quebra == 3 || !rtl::Trim(FParams.GetValues("pClassifOrgan")).empty();
  }
  // The order matters: the tree needs the final contract positions, and the datasets are filled
  // from the finished nodes.
  MontarArvore();
  MontarDataSets();
}

// ---- the tree ------------------------------------------------------------------

namespace {
// One level of the tree: a contract's values at that level (code for the
// grouping, Codigo text, caption). The class-type level can give several.
struct TValorNivel {
  // Kept apart from Codigo so that nodes can be sorted differently from the code they show.
  std::string Ordem;  // grouping and sorting key
  std::string Codigo;
  std::string Descr;
  int TipoAula = -1;
};
using TFuncNivel = std::function<std::vector<TValorNivel>(const TContrato&, size_t largura)>;
// A level of the tree as functions over a contract, which lets MontarArvore treat groupings,
// contracts and class types alike.
struct TNivelDef {
  std::string Chave;
  // A contract appears under one node for each value returned. The second argument is the width to
  // which the caption's code is padded.
  TFuncNivel Valores;
  std::function<std::string(const TContrato&)> CodigoLargura;  // the code whose width pads the captions
};
}  // namespace

// Chooses the levels for the grouping, measures their codes and then opens the nodes depth first.
// Without contracts there is not even a company node, and the code using the nodes must allow for
// an empty list.
void TkrolDPListarRolTotal::MontarArvore() {
  auto& d = *D;
  if (d.Contratos.empty()) return;

  std::string nomeEmpresa;
  {
    auto ds = Kutildb::ExecutarSQL("SELECT NOMEEMPRESA FROM EMPRESA WHERE CODIGOEMPRESA = :E", Variant(d.CodigoEmpresa));
    if (!ds->IsEmpty()) nomeEmpresa = ds->FieldByName("NOMEEMPRESA").AsString();
  }

  std::vector<TNivelDef> niveis;
  // With establishments 2 and 10 the sorting keys are "0000000002" and "0000000010", the codes
  // stay "2" and "10", and the captions show "02" and "10".
  auto nivelEstab = TNivelDef{kChaveEstab,
                              [](const TContrato& c, size_t w) {
                                const std::string cod = std::to_string(c.Estab);
                                return std::vector<TValorNivel>{
                                    {Preencher(cod, 10), cod, "Filial: " + Preencher(cod, w) + " - " + c.NomeEstab}};
                              },
                              [](const TContrato& c) { return std::to_string(c.Estab); }};
  // Sorts by the classification text itself and needs no padding, hence the empty text for the
  // width.
  auto nivelOrg = TNivelDef{kChaveOrganograma,
                            [](const TContrato& c, size_t) {
                              return std::vector<TValorNivel>{
                                  {c.Classif, c.Classif, "Organograma: " + c.Classif + " - " + c.DescrOrgan}};
                            },
                            [](const TContrato&) { return std::string(); }};
  // A contract with two class types stands under both nodes with all its events. A parent's total
  // therefore comes from the parent's own contract list, where the contract appears once, and not
  // from adding up the children.
  auto nivelAula = TNivelDef{kChaveTipoAula,
                             [](const TContrato& c, size_t w) {
                               std::vector<TValorNivel> v;
                               for (const auto& t : c.TiposAula) {
                                 const std::string cod = std::to_string(t.Codigo);
                                 v.push_back({Preencher(cod, 10), cod,
                                              "Tipo Aula: " + Preencher(cod, w) + " - " + t.Descr, t.Codigo});
                               }
                               return v;
                             },
                             [](const TContrato& c) {
                               int m = 0;
                               for (const auto& t : c.TiposAula) m = std::max(m, t.Codigo);
                               return std::to_string(m);
                             }};
  const int ordenarFunc = d.OrdenarFunc;
  // By name, the key is the name, a control character and the padded code. The code keeps
  // namesakes in separate nodes, and the control character sorts below a blank, so "ANA" comes
  // before "ANA MARIA".
  auto nivelFunc = TNivelDef{kChaveFuncionario,
                             [ordenarFunc](const TContrato& c, size_t w) {
                               const std::string cod = std::to_string(c.Codigo);
                               std::string descr = ordenarFunc == 2 ? "Empregado: " + c.Nome + " - " + cod
                                                                    : "Empregado: " + Preencher(cod, w) + " - " + c.Nome;
                               return std::vector<TValorNivel>{
                                   {ordenarFunc == 2 ? c.Nome + "\x01" + Preencher(cod, 10) : Preencher(cod, 10), cod,
                                    descr}};
                             },
                             [](const TContrato& c) { return std::to_string(c.Codigo); }};

  // The levels are added from the outside in. Grouping 1 adds none, which leaves the contracts
  // directly under the company.
  switch (d.Quebra) {
    case 2:
      niveis.push_back(nivelEstab);
      break;
    case 3:
      niveis.push_back(nivelEstab);
      niveis.push_back(nivelOrg);
      break;
    case 4:
      niveis.push_back({kChaveOutEmp,
                        [](const TContrato& c, size_t w) {
                          const std::string cod = std::to_string(c.OutEmp);
                          return std::vector<TValorNivel>{
                              {Preencher(cod, 10), cod, "Rateio: " + Preencher(cod, w) + " - " + c.NomeOutEmp}};
                        },
                        [](const TContrato& c) { return std::to_string(c.OutEmp); }});
      break;
    case 5:
      niveis.push_back({kChaveLocalCtb,
                        [](const TContrato& c, size_t w) {
                          const std::string cod = std::to_string(c.LocalCtb);
                          return std::vector<TValorNivel>{
                              {Preencher(cod, 10), cod, "Local Contábil: " + Preencher(cod, w) + " - " + c.DescrLocalCtb}};
                        },
                        [](const TContrato& c) { return std::to_string(c.LocalCtb); }});
      break;
    case 6:
      niveis.push_back(nivelAula);
      break;
    default:
      break;
  }
  // The last level added is the one that carries the contracts. Establishments with class detail
  // give establishment, contract and class type; with totals only, establishment and class type.
  if (d.DetalharTipoAula) {
    if (!d.SoTotais) niveis.push_back(nivelFunc);
    niveis.push_back(nivelAula);
  } else {
    niveis.push_back(nivelFunc);
  }

  // Caption widths: the longest code of each level.
  std::vector<size_t> larguras(niveis.size(), 0);
  // The widths must be known before a node opens, because the captions are padded to the longest
  // code of their level.
  for (size_t n = 0; n < niveis.size(); ++n)
    for (const auto& c : d.Contratos) larguras[n] = std::max(larguras[n], niveis[n].CodigoLargura(c).size());

  d.ChavesNivel.clear();
  for (const auto& n : niveis) d.ChavesNivel.push_back(n.Chave);
  d.NivelContrato = static_cast<int>(niveis.size());

  // The company has to be node 1: rules of scope 'G' and the first call of abrir rely on that id.
  TNo empresa;
  empresa.Id = 1;
  empresa.Pai = 0;
  empresa.Nivel = 0;
  empresa.Codigo = std::to_string(d.CodigoEmpresa);
  empresa.Descr = empresa.Codigo + " - " + nomeEmpresa;
  empresa.Chave = kChaveEmpresa;
  for (size_t i = 0; i < d.Contratos.size(); ++i) empresa.Contratos.push_back(static_cast<int>(i));
  d.Nos.push_back(std::move(empresa));

  // Depth first: each node's children grouped by the next level's value.
  std::function<void(int, size_t)> abrir = [&](int pai, size_t nivel) {
    if (nivel >= niveis.size()) return;
    // The map orders the groups by Ordem, which becomes the order of the nodes and so of printing.
    std::map<std::string, std::pair<TValorNivel, std::vector<int>>> grupos;
    const std::vector<int> contratos = d.Nos[static_cast<size_t>(pai - 1)].Contratos;
    const int tipoAulaPai = d.Nos[static_cast<size_t>(pai - 1)].TipoAula;
    for (int i : contratos) {
      for (const auto& v : niveis[nivel].Valores(d.Contratos[static_cast<size_t>(i)], larguras[nivel])) {
        auto& g = grupos[v.Ordem];
        // The first contract of a group supplies its code and caption; later ones only join the
        // list.
        if (g.second.empty()) g.first = v;
        g.second.push_back(i);
      }
    }
    for (auto& [ordem, g] : grupos) {
      TNo no;
      // Ids must stay equal to position plus one, as the nodes are found by subtracting one from
      // the id.
      no.Id = static_cast<int>(d.Nos.size()) + 1;
      no.Pai = pai;
      no.Nivel = static_cast<int>(nivel) + 1;
      no.Codigo = g.first.Codigo;
      no.Descr = g.first.Descr;
      no.Chave = niveis[nivel].Chave;
      no.Contratos = std::move(g.second);
      // A level without a class type keeps its parent's, so a contract node under class type 3
      // still evaluates rules for class type 3.
      no.TipoAula = g.first.TipoAula >= 0 ? g.first.TipoAula : tipoAulaPai;
      no.Contrato = nivel + 1 == niveis.size();
      d.Nos.push_back(std::move(no));
      // The node was just appended, so the size is its id. Its descendants follow before the next
      // sibling, and appending them may move the vector, so no reference to a node may be held
      // across this call.
      abrir(static_cast<int>(d.Nos.size()), nivel + 1);
    }
  };
  abrir(1, 0);
}

// Copies the tree, contracts and events into the datasets and sets their indexes. The node
// summaries are not filled here but in SincronizarNo, when a node asks for them.
void TkrolDPListarRolTotal::MontarDataSets() {
  auto& d = *D;
  Db::TCargaCDS q(*d.Quebra_);
  for (const auto& no : d.Nos) q.Linha(no.Id, no.Pai, no.Descr, no.Codigo, no.Nivel, no.Chave, d.CodigoEmpresa);
  q.Fechar("IDQuebra");

  bool temSituacao = false;
  Db::TCargaCDS c(*d.Contratos_);
  for (const auto& no : d.Nos) {
    // Only nodes of the deepest level have contract rows. A contract standing under two class
    // types has two rows, one for each node.
    if (!no.Contrato) continue;
    for (int i : no.Contratos) {
      const TContrato& k = d.Contratos[static_cast<size_t>(i)];
      Variant aula = Variant::Null();
      double valorAula = 0;
      // Under a class type the row carries that type and its value. Elsewhere the type is null and
      // the value is that of the contract's first class type, or 0 if none was read.
      if (no.TipoAula >= 0) {
        aula = no.TipoAula;
        for (const auto& t : k.TiposAula)
          if (t.Codigo == no.TipoAula) valorAula = t.ValorAula;
      } else if (!k.TiposAula.empty()) {
        valorAula = k.TiposAula.front().ValorAula;
      }
      if (!k.Sit.IsClear()) temSituacao = true;
      c.Linha(no.Id, d.CodigoEmpresa, k.Codigo, k.CodigoFunc, k.Nome, k.InscrFederal, k.Estab, k.Classif,
               k.TipoContr, k.Sit, k.Cargo, k.DescrCargo, k.DataAdm, k.DataDem, k.TipoSal, k.ValorSal, k.HorasMes,
               k.Professor, aula, valorAula, d.FolhaHoraDia, k.Matricula);
    }
  }
  // The node comes first in the index because RestringirNo ranges by it; the rest is the printing
  // order within the node.
  c.Fechar(d.OrdenarFunc == 2 ? "IDQuebra;NomeFunc;CodigoFuncContr" : "IDQuebra;CodigoFuncContr");
  // True when none of the rows has a situation code.
  IgnorarResumoSituacao = !temSituacao;

  // Events of every contract; the accessors range them to the current one.
  // Provents and discounts follow the events' printing order.
  const TEvento vazio;
  // An event missing from the catalogue gets empty texts: it still appears among the events, with
  // its code and amounts, but in neither of the two lists.
  auto evento = [&](int codigo) -> const TEvento& {
    auto e = d.Eventos.find(codigo);
    return e == d.Eventos.end() ? vazio : e->second;
  };
  Db::TCargaCDS ev(*d.Eventos_), prov(*d.Proventos), desc(*d.Descontos);
  int ordem = 0;
  for (const auto& k : d.Contratos) {
    std::vector<const TLancamento*> lanc;
    for (const auto& l : k.Lancamentos) lanc.push_back(&l);
    // The entries already come in code order and the sort is stable, so events with equal
    // descriptions stay in code order, as the index set below also has them.
    if (d.OrdenarEvento == 2)
      std::stable_sort(lanc.begin(), lanc.end(), [&](const TLancamento* a, const TLancamento* b) {
        return evento(a->Evento).Descr < evento(b->Evento).Descr;
      });
    for (const TLancamento* l : lanc) {
      const TEvento& e = evento(l->Evento);
      ev.Linha(k.Codigo, l->Evento, e.Tipo, e.Descr, l->Referencia, l->Valor, e.Estrut, l->Base, e.TipoReferencia,
                e.Proced, Variant::Null(), 0);
      // One counter serves both lists and all contracts. The numbers of a contract may have gaps;
      // only their order has a meaning.
      if (e.Tipo == "P") prov.Linha(k.Codigo, l->Evento, ++ordem, Variant::Null(), 0);
      if (e.Tipo == "D") desc.Linha(k.Codigo, l->Evento, ++ordem, Variant::Null(), 0);
    }
  }
  ev.Fechar(d.OrdenarEvento == 2 ? "CodigoFuncContr;DescrEvento;CodigoEvento" : "CodigoFuncContr;CodigoEvento");
  prov.Fechar("CodigoFuncContr;Ordem");
  desc.Fechar("CodigoFuncContr;Ordem");
  for (auto* ds : {d.Proventos.get(), d.Descontos.get(), d.ProventosDif.get(), d.DescontosDif.get()})
    ds->SetIndexFieldNames("CodigoFuncContr;Ordem");
  d.Registro.PreencherDiferencas(*d.EventosDif, *d.ProventosDif, *d.DescontosDif);
  d.Registro.PreencherPlanoSaude(*d.PlanoSaude);
  d.Registro.PreencherPensao(*d.Pensao);
  // GPS rows of the deepest groups (the company when there is no grouping):
  // one per establishment of the group's contracts (and org-chart unit, when
  // the run works by org chart). The node ranges them; the company total
  // lifts the range and sees every GPS once.
  const int nivelGPS = std::max(0, d.NivelContrato - 1 - (d.DetalharTipoAula && !d.SoTotais ? 1 : 0));
  // With establishments alone the contracts are on level 2 and the GPS rows on level 1. Class
  // detail below the contracts makes that level 3 and the GPS rows remain on level 1. With no
  // grouping the level is 0, the company.
  for (const auto& no : d.Nos) {
    if (no.Nivel != nivelGPS) continue;
    std::set<std::pair<int, std::string>> chaves;
    for (int i : no.Contratos) {
      const TContrato& k = d.Contratos[static_cast<size_t>(i)];
      // The unit is left empty when the GPS go by establishment alone, so the contracts of one
      // establishment share a single row in the node.
      chaves.emplace(k.Estab, d.GPSPorOrganograma ? k.Classif : std::string());
    }
    for (const auto& [estab, classif] : chaves) {
      const auto [tipo, codigo] = d.Registro.GPSEstab(estab);
      d.GPS->AppendRecord({no.Id, classif, tipo, codigo, estab});
      // emplace keeps the node stored first, and the nodes are visited in printing order.
      d.PrimeiroNoGPS.emplace(std::make_pair(estab, classif), no.Id);
    }
  }
  // The ranges are set with a single value on the first index field, so each of these indexes has
  // to start with the contract or node that its accessor ranges by.
  d.EventosDif->SetIndexFieldNames("CodigoFuncContr;Competencia;CodigoEvento");
  d.Autonomos->SetIndexFieldNames("IDQuebra;CodigoTerc");
  d.OutrasEmpresas->SetIndexFieldNames("IDQuebra;CodigoOutEmp");
  d.PlanoSaude->SetIndexFieldNames("CodigoFuncContr;CodigoOutEmp;NomeBenef");
  d.Pensao->SetIndexFieldNames("CodigoFuncContr;NomeBenef");
  d.GPS->SetIndexFieldNames("IDQuebra;ClassifOrgan");
  for (auto* ds : {d.ResumoProventos.get(), d.ResumoDescontos.get(), d.ResumoProventosDif.get(),
                   d.ResumoDescontosDif.get()})
    ds->SetIndexFieldNames("IDQuebra;Ordem");
}

// ---- synchronising the datasets with the cursors -------------------------------

namespace {
// An empty dataset gives -1 instead of reading a field without a row, and ranging by -1 then shows
// nothing.
int IdAtual(TkClientDataSet& ds, const char* campo) {
  if (ds.IsEmpty()) return -1;
  return ds.FieldByName(campo).AsInteger();
}
int IdAtual(const Db::TField& campo) {
  if (campo.DataSet().IsEmpty()) return -1;
  return campo.AsInteger();
}
// Equal limits leave only the rows whose first index field has this value.
void Restringir(TkClientDataSet& ds, int chave) { ds.SetRange({chave}, {chave}); }
}  // namespace

int TkrolDPListarRolTotal::NoAtual() { return IdAtual(*D->IdQuebra); }

// Returns a position in Contratos, not a code; -1 when no contract is current.
int TkrolDPListarRolTotal::ContratoAtual() {
  const int codigo = IdAtual(*D->CodigoFuncContr);
  auto it = D->IndicePorCodigo.find(codigo);
  return it == D->IndicePorCodigo.end() ? -1 : it->second;
}

// Ranges the dataset only when the contract has changed since this same dataset was last asked
// for. Repeated calls within one contract therefore leave its cursor where the caller moved it.
TkClientDataSet& TkrolDPListarRolTotal::SincronizarContrato(TkClientDataSet& ds, int qual) {
  auto& d = *D;
  const int codigo = IdAtual(*d.CodigoFuncContr);
  int& sinc = d.ContratoSinc[static_cast<size_t>(qual)];
  if (codigo != sinc) {
    sinc = codigo;
    Restringir(ds, codigo);
  }
  return ds;
}

// Refills the node's summaries when the current node has changed. While it stays the same nothing
// is touched, so cursor moves and a GPS range lifted by the caller survive.
void TkrolDPListarRolTotal::SincronizarNo() {
  auto& d = *D;
  const int id = NoAtual();
  if (id == d.NoSinc) return;
  d.NoSinc = id;
  // The caller may have lifted or moved the range for a company total; a new node starts from its
  // own rows again.
  d.GPS->CancelRange();
  Restringir(*d.GPS, id);
  d.ResumoProventosDif->EmptyDataSet();
  d.ResumoDescontosDif->EmptyDataSet();
  // Without a current node the id is -1 and the summaries are left empty.
  if (id >= 1 && id <= static_cast<int>(d.Nos.size())) {
    std::vector<int> codigos;
    for (int i : d.Nos[static_cast<size_t>(id - 1)].Contratos) codigos.push_back(d.Contratos[static_cast<size_t>(i)].Codigo);
    d.Registro.PreencherResumoDiferencas(id, codigos, *d.ResumoProventosDif, *d.ResumoDescontosDif);
    d.ResumoProventosDif->First();
    d.ResumoDescontosDif->First();
  }
  Db::TCargaCDS resumo(*d.ResumoEventos), prov(*d.ResumoProventos), desc(*d.ResumoDescontos), tipos(*d.TipoContrato),
      situacoes(*d.Situacao);
  if (id >= 1 && id <= static_cast<int>(d.Nos.size())) {
    const TNo& no = d.Nos[static_cast<size_t>(id - 1)];
    // Adds the node's contracts by event. The map also gives the events in code order.
    std::map<int, TLancamento> soma;
    std::set<int> codTipos, codSits;
    for (int i : no.Contratos) {
      const TContrato& c = d.Contratos[static_cast<size_t>(i)];
      for (const auto& l : c.Lancamentos) {
        TLancamento& s = soma[l.Evento];
        s.Evento = l.Evento;
        s.Referencia += l.Referencia;
        s.Valor += l.Valor;
        s.Base += l.Base;
      }
      // The sets leave one row for each kind and situation that occurs; contracts without a code
      // add none.
      if (!c.TipoContr.IsClear()) codTipos.insert(c.TipoContr.AsInteger());
      if (!c.Sit.IsClear()) codSits.insert(c.Sit.AsInteger());
    }
    // The lists follow the events' ordering.
    std::vector<std::pair<std::string, int>> ordenados;
    for (const auto& [codigo, l] : soma) {
      auto e = d.Eventos.find(codigo);
      const bool achou = e != d.Eventos.end();
      resumo.Linha(id, codigo, l.Referencia, l.Valor, achou ? e->second.Estrut : std::string(),
                    achou ? e->second.Tipo : std::string());
      // By code, the text is empty for each event, so sorting the pairs falls through to the code.
      // By description, an event missing from the catalogue has the empty text and sorts first.
      ordenados.emplace_back(d.OrdenarEvento == 2 && achou ? e->second.Descr : std::string(), codigo);
    }
    std::sort(ordenados.begin(), ordenados.end());
    int ordem = 0;
    for (const auto& [chave, codigo] : ordenados) {
      auto e = d.Eventos.find(codigo);
      // Such an event has no kind and stays out of both lists, though its sum is already in the
      // summary.
      if (e == d.Eventos.end()) continue;
      if (e->second.Tipo == "P") prov.Linha(id, codigo, ++ordem, Variant::Null(), 0);
      if (e->second.Tipo == "D") desc.Linha(id, codigo, ++ordem, Variant::Null(), 0);
    }
    for (int t : codTipos) tipos.Linha(id, t);
    for (int s : codSits) situacoes.Linha(id, s);
  }
  resumo.Fechar("IDQuebra;CodigoEvento");
  prov.Fechar("IDQuebra;Ordem");
  desc.Fechar("IDQuebra;Ordem");
  tipos.Fechar("IDQuebra;CodigoTipoContr");
  situacoes.Fechar("IDQuebra;CodigoSit");
}

// ---- accessors -------------------------------------------------------------------

TkClientDataSet& TkrolDPListarRolTotal::CdsQuebra() { return *D->Quebra_; }
int TkrolDPListarRolTotal::NivelContrato() const { return D->NivelContrato; }
const std::vector<std::string>& TkrolDPListarRolTotal::ChavesNivel() const { return D->ChavesNivel; }
// Level 0 is the company; a level below the last one gives an empty text.
std::string TkrolDPListarRolTotal::ChaveNivel(int nivel) const {
  if (nivel <= 0) return kChaveEmpresa;
  if (nivel > static_cast<int>(D->ChavesNivel.size())) return std::string();
  return D->ChavesNivel[static_cast<size_t>(nivel - 1)];
}
int TkrolDPListarRolTotal::CodigoEmpresa() const { return D->CodigoEmpresa; }
rtl::TDateTime TkrolDPListarRolTotal::DataReferencia() const { return D->DataReferencia; }
rtl::TDateTime TkrolDPListarRolTotal::Compet() const { return D->Compet; }
int TkrolDPListarRolTotal::CodigoPerCalculo() const { return D->Periodos.empty() ? 0 : D->Periodos.front(); }
TkClientDataSet& TkrolDPListarRolTotal::CdsContratos() { return *D->Contratos_; }
TkClientDataSet& TkrolDPListarRolTotal::CdsAutonomos() { return *D->Autonomos; }
TkClientDataSet& TkrolDPListarRolTotal::CdsOutrasEmpresas() { return *D->OutrasEmpresas; }
// Ranged on each call, with no record of the last one, so calling it again sets the range again.
TkClientDataSet& TkrolDPListarRolTotal::CdsPagtoAutonomo() {
  Restringir(*D->PagtoAutonomo, IdAtual(*D->Autonomos, "CodigoTerc"));
  return *D->PagtoAutonomo;
}
TkClientDataSet& TkrolDPListarRolTotal::CdsPagtoOutraEmpresa() {
  Restringir(*D->PagtoOutraEmpresa, IdAtual(*D->OutrasEmpresas, "CodigoOutEmp"));
  return *D->PagtoOutraEmpresa;
}
// Contract rows hang only from the deepest nodes. For a higher node the contract dataset becomes
// empty and ContratoAtual answers -1.
void TkrolDPListarRolTotal::RestringirNo(int idQuebra) {
  for (auto* ds : {D->Contratos_.get(), D->Autonomos.get(), D->OutrasEmpresas.get()}) Restringir(*ds, idQuebra);
}

// Generates one accessor per contract-level dataset. The TDados member and the TSincContrato value
// share one name, which keeps a dataset tied to its own slot.
#define KROL_CONTRATO(nome, campo)                                                    \
  TkClientDataSet& TkrolDPListarRolTotal::nome() {                                 \
    return SincronizarContrato(*D->campo, static_cast<int>(TSincContrato::campo)); \
  }
KROL_CONTRATO(CdsEventos, Eventos_)
KROL_CONTRATO(CdsProventos, Proventos)
KROL_CONTRATO(CdsDescontos, Descontos)
KROL_CONTRATO(CdsEventosDiferenca, EventosDif)
KROL_CONTRATO(CdsProventosDiferenca, ProventosDif)
KROL_CONTRATO(CdsDescontosDiferenca, DescontosDif)
KROL_CONTRATO(CdsPlanoSaude, PlanoSaude)
KROL_CONTRATO(CdsPensao, Pensao)
#undef KROL_CONTRATO
#define KROL_NO(nome, campo)                          \
  TkClientDataSet& TkrolDPListarRolTotal::nome() { \
    SincronizarNo();                                  \
    return *D->campo;                                 \
  }
KROL_NO(CdsResumoEventos, ResumoEventos)
KROL_NO(CdsResumoProventos, ResumoProventos)
KROL_NO(CdsResumoDescontos, ResumoDescontos)
KROL_NO(CdsResumoProventosDiferenca, ResumoProventosDif)
KROL_NO(CdsResumoDescontosDiferenca, ResumoDescontosDif)
KROL_NO(CdsTipoContrato, TipoContrato)
KROL_NO(CdsSituacao, Situacao)
KROL_NO(CdsGPS, GPS)
#undef KROL_NO

const std::string& TkrolDPListarRolTotal::FormatoHora() const { return D->FormatoHora; }
const std::string& TkrolDPListarRolTotal::FormatoDia() const { return D->FormatoDia; }
const std::string& TkrolDPListarRolTotal::FiltroGRCS() const { return D->FiltroGRCS; }

// ---- rule evaluation -------------------------------------------------------------

namespace {

// Whether a code, written in decimal, is the text of the key.
bool MesmoTexto(int64_t n, const TExpr& chave) { return chave.ChaveNumerica && chave.ChaveNumero == n; }

// Whether a contract passes a key filter (none without a dimension). A key
// compares with a code's text; it is tested for every contract under a node.
bool PassaChave(const TContrato& c, int dimensao, const TExpr* chave, int tipoAulaNo) {
  if (dimensao == dimNenhuma || !chave) return true;
  // A missing code passes no key. Integer codes compare as numbers with the parsed key, other
  // types by their text.
  auto igual = [&](const Variant& v) {
    if (v.IsClear()) return false;
    return v.Type() == rtl::VarType::Integer ? MesmoTexto(v.AsInt64(), *chave) : v.AsString() == chave->Chave;
  };
  switch (dimensao) {
    case dimTipoContr:
      return igual(c.TipoContr);
    case dimSituacao:
      return igual(c.Sit);
    case dimEstab:
      return MesmoTexto(c.Estab, *chave);
    case dimTipoAula:
      // Under a class-type node only that type counts. Elsewhere the contract passes if one of its
      // class types has the key.
      if (tipoAulaNo >= 0) return MesmoTexto(tipoAulaNo, *chave);
      return std::any_of(c.TiposAula.begin(), c.TiposAula.end(),
                         [&](const TTipoAula& t) { return MesmoTexto(t.Codigo, *chave); });
    case dimSegurado:
      return MesmoTexto(c.Segurado, *chave);
    default:
      return true;
  }
}

// The sum of a contract's events that a summing rule adds up: values ('E'
// and 'T'), bases ('B') or references ('R'), in the order of its events.
// An item of a summing rule may end in "@k" (it counts only in a period of
// calculation kind k) or "@!k" (only in a period of another kind): a
// vacation period (kind 3) pays its vacation's INSS under the month's
// structure, which the register's vacation columns then read. Leaves the
// item without its qualifier.
bool ItemDoTipoCalculo(std::string_view& item, int tipoCalculo) {
  // For "01.02@3" the item becomes "01.02" and counts only in kind 3; "01.02@!3" counts in the
  // other kinds. A qualifier that is not a number reads as -1.
  const size_t arroba = item.find('@');
  if (arroba == std::string_view::npos) return true;
  std::string_view tipo = item.substr(arroba + 1);
  item = item.substr(0, arroba);
  const bool outro = !tipo.empty() && tipo.front() == '!';
  if (outro) tipo.remove_prefix(1);
  const bool doTipo = rtl::StrToIntDef(std::string(tipo), -1) == tipoCalculo;
  return doTipo != outro;
}

// Whether node `no` lies under node `ancestral` (ids are positions from 1).
bool EhDescendente(const std::vector<TNo>& nos, int no, int ancestral) {
  // A node counts as lying under itself. The walk ends at the company's parent 0, and the step
  // limit bounds it by the number of nodes.
  for (size_t passos = 0; no >= 1 && no <= static_cast<int>(nos.size()) && passos <= nos.size(); ++passos) {
    if (no == ancestral) return true;
    no = nos[static_cast<size_t>(no - 1)].Pai;
  }
  return false;
}

double SomarLancamentos(const TContrato& ct, const TRegra& rg) {
  // The table must have been built before this call, as ProcessarRegra does. It reaches up to the
  // highest catalogue code, so an event above that adds nothing.
  const char* soma = rg.Soma.data();
  const size_t n = rg.Soma.size();
  double v = 0;
  for (const auto& l : ct.Lancamentos) {
    const auto e = static_cast<size_t>(static_cast<unsigned>(l.Evento));  // a negative code falls outside
    if (e >= n || !soma[e]) continue;
    v += rg.Forma == 'B' ? l.Base : rg.Forma == 'R' ? l.Referencia : l.Valor;
  }
  return v;
}

// Contract columns a rule of form 'C' may read (closed list).
bool CampoContrato(const TContrato& c, const std::string& campo, double& valor, std::string& texto, int tipoAula) {
  // Dates go out as text with the value 0; a missing date gives an empty text.
  auto data = [&](const Variant& v) {
    valor = 0;
    texto = v.IsClear() ? std::string() : rtl::DateToStr(v.AsDate());
  };
  if (campo == "VALORSAL") {
    valor = c.ValorSal;
  } else if (campo == "TIPOSAL") {
    valor = c.TipoSal;
  } else if (campo == "HORASMES") {
    valor = c.HorasMes;
  } else if (campo == "PROFESSOR") {
    valor = c.Professor;
  } else if (campo == "VALORAULA") {
    valor = 0;
    // Without a class type the first one of the contract is used; a class type the contract does
    // not have leaves 0.
    for (const auto& t : c.TiposAula)
      if (tipoAula < 0 || t.Codigo == tipoAula) {
        valor = t.ValorAula;
        break;
      }
  } else if (campo == "CODIGOTIPOCONTR") {
    valor = c.TipoContr.IsClear() ? 0 : c.TipoContr.AsFloat();
  } else if (campo == "CODIGOSIT") {
    valor = c.Sit.IsClear() ? 0 : c.Sit.AsFloat();
  } else if (campo == "DATAADM") {
    data(c.DataAdm);
  } else if (campo == "DATADEM") {
    data(c.DataDem);
  } else if (campo == "AFASTAMENTO") {
    valor = 0;
    texto = c.Afastamento;
  } else if (campo == "MATRICULA") {
    texto = c.Matricula;
  } else {
    // False tells the caller that the column is not in the list, which leads to a warning there.
    return false;
  }
  return true;
}

}  // namespace

// Finds or parses the text, evaluates it for the current node (ModoResumo) or contract, and
// formats the result by its kind. Parsed texts are kept, including invalid ones, so a rule
// repeated on each line is parsed once.
TResultRegra TkrolDPListarRolTotal::ProcessarRegra(std::string_view regra) {
  auto& d = *D;
  auto it = d.Expressoes.find(regra);
  if (it == d.Expressoes.end()) it = d.Expressoes.emplace(std::string(regra), TParser(regra).Analisar()).first;
  // An expression stays where it is while the map grows (rules parsed during
  // this evaluation), and none is ever removed.
  const TExpr* expr = it->second.get();
  if (!expr) {
    // An invalid text gives an empty result and warns once per run.
    if (d.Avisados.insert("x" + std::string(regra)).second)
      FAviso.AddAviso("Regra inválida no cálculo de totais: " + std::string(regra), d.CodigoEmpresa);
    return {};
  }

  TContexto ctx;
  // ModoResumo alone decides between node and contract; the narrowing to the GPS row needs PorGPS
  // as well. Rules with a scope of their own may still change this in their copy of the context.
  ctx.PorNo = ModoResumo;
  ctx.PorGPS = ModoResumo && PorGPS;
  ctx.No = NoAtual();
  ctx.Contrato = ContratoAtual();

  // Raised when the evaluation meets a rule, text, column or form it cannot resolve. The caller
  // then gets an empty result instead of a number built on zeros.
  bool desconhecida = false;
  char tipo = 'Q';
  std::string texto;
  // Evaluates an expression; kind and text of a single rule come back too.
  // The two evaluators call each other: each takes the expression evaluator
  // as its first argument (no std::function to build on every rule).
  auto valorRegra = [&](auto& avaliar, int numero, const TContexto& c0, char& k, std::string* txt) -> double {
    auto r = d.Regras.find(numero);
    if (r == d.Regras.end()) {
      desconhecida = true;
      if (d.Avisados.insert("r" + std::to_string(numero)).second)
        FAviso.AddAviso("Regra não cadastrada no cálculo de totais: rol(" + std::to_string(numero) + ")",
                        d.CodigoEmpresa);
      return 0;
    }
    TRegra& rg = r->second;
    k = rg.TipoTexto;
    // A copy, so what this rule narrows does not reach the other operands of the expression that
    // called it.
    TContexto c = c0;
    // 'P': the tree's current node, only its contracts of the current GPS
    // row (its establishment and, when set, its org-chart unit); the rules it
    // is made of are narrowed the same way.
    if (rg.Escopo == 'P') c.PorGPS = true;
    bool porGPS = false;
    int gpsEstab = 0, gpsNo = 0;
    std::string gpsClassif;
    // Uses the GPS cursor as it stands, without synchronising it: the caller has to reach the row
    // through CdsGPS first. Without a current row the whole node is summed.
    if (c.PorGPS && !d.GPS->IsEmpty() && !d.GPS->Eof() && !d.GPSEstab->IsNull()) {
      porGPS = true;
      gpsEstab = d.GPSEstab->AsInteger();
      gpsClassif = d.GPSClassif->AsString();
      gpsNo = d.GPSNo->AsInteger();
    }
    if (rg.Escopo == 'Q' || rg.Escopo == 'P') {
      c.PorNo = true;
    } else if (rg.Escopo == 'G') {
      c.PorNo = true;
      // Node 1 is the company, so a scope 'G' rule gives the same total wherever the cursor
      // stands.
      c.No = d.Nos.empty() ? -1 : 1;
    }
    // Answered before contracts or keys are looked at: a rate stays the same for a node of fifty
    // contracts as for a single one.
    if (rg.Forma == 'K' || rg.Forma == 'A') {
      if (txt) *txt = rg.TipoTexto == 'T' ? rg.Parametro : std::string();
      return rg.Valor;
    }
    if (rg.Forma == 'X') {
      // More than 32 open expression rules are taken as a circle. The counter is put back on this
      // path too, because each level undoes only its own step.
      if (++d.Profundidade > 32) {
        --d.Profundidade;
        desconhecida = true;
        if (d.Avisados.insert("c" + std::to_string(numero)).second)
          FAviso.AddAviso("Regra circular no cálculo de totais: rol(" + std::to_string(numero) + ")", d.CodigoEmpresa);
        return 0;
      }
      auto ex = d.Expressoes.find(rg.Parametro);
      if (ex == d.Expressoes.end()) ex = d.Expressoes.emplace(rg.Parametro, TParser(rg.Parametro).Analisar()).first;
      const TExpr* sub = ex->second.get();
      double v = 0;
      if (!sub) {
        desconhecida = true;
        if (d.Avisados.insert("x" + rg.Parametro).second)
          FAviso.AddAviso("Regra inválida no cálculo de totais: rol(" + std::to_string(numero) + ") = " + rg.Parametro,
                          d.CodigoEmpresa);
      } else {
        char kk = 'Q';
        // The inner expression gets this context, so over a node it works on the node's totals.
        // With contracts of 10/2 and 30/3 a quotient gives 40/5 = 8 and not 5 + 10. The inner kind
        // is discarded; the rule's TIPOTEXTO decides.
        v = avaliar(avaliar, *sub, c, kk, nullptr);
      }
      --d.Profundidade;
      return v;
    }

    // The events a summing form adds up: 'E', 'B', 'R' those of the listed
    // structures ("01.02" and below) or codes ("=150"); 'T' those of the
    // listed kinds ("PD"), leaving out the calculation's own totals.
    const bool soma = rg.Forma == 'E' || rg.Forma == 'B' || rg.Forma == 'R' || rg.Forma == 'T';
    if (soma && rg.Soma.empty()) {
      // The table has one place per code up to the highest: a last event of 5100 gives 5101
      // places. There is at least one even without events, so an empty table always means not
      // built yet.
      const int maior = d.Eventos.empty() ? 0 : d.Eventos.rbegin()->first;
      rg.Soma.assign(static_cast<size_t>(std::max(maior, 0)) + 1, 0);
      for (const auto& [cod, ev] : d.Eventos) {
        if (cod < 0) continue;
        bool entra = false;
        if (rg.Forma == 'T') {
          // The event's kind must occur in the parameter, as "P" does in "PD". An empty kind is
          // refused first because it would be found in any text. Code 4999 itself is already left
          // out.
          entra = cod < kPrimeiroEventoTotalizador && !ev.Tipo.empty() && rg.Parametro.find(ev.Tipo) != std::string::npos;
        } else {
          for (const auto& texto : rg.Itens) {
            std::string_view item = texto;
            if (!ItemDoTipoCalculo(item, d.CodigoTipoCalc)) continue;
            const bool porCodigo = !item.empty() && item[0] == '=';
            // "=150" takes that one event; a bad number reads as -1, which no event considered
            // here has. Other items compare the leading characters of the structure, so "01.02"
            // takes "01.02.03". One matching item is enough.
            if (porCodigo ? rtl::StrToIntDef(std::string(item.substr(1)), -1) == cod : ev.Estrut.starts_with(item))
              entra = true;
          }
        }
        if (entra) rg.Soma[static_cast<size_t>(cod)] = 1;
      }
    }
    // Per contract value of the forms that read contracts.
    auto porContrato = [&](const TContrato& ct, int tipoAulaNo, std::string* t) -> double {
      if (soma) return SomarLancamentos(ct, rg);
      switch (rg.Forma) {
        case 'N':
          // Summed over a node this gives the number of its contracts that pass the key and the
          // GPS row.
          return 1;
        case 'C': {
          double v = 0;
          std::string tt;
          if (rg.CampoRegistro) {
            tt = d.Registro.Campo(ct.Codigo, rg.Campo);
            v = rg.TipoTexto == 'T' ? 0 : rtl::StrToFloatDef(rtl::Trim(tt), 0);
          } else if (!CampoContrato(ct, rg.Campo, v, tt, tipoAulaNo)) {
            desconhecida = true;
            if (d.Avisados.insert("f" + rg.Campo).second)
              FAviso.AddAviso("Campo de contrato desconhecido na regra rol(" + std::to_string(numero) + "): " + rg.Campo,
                              d.CodigoEmpresa);
            return 0;
          }
          if (t) *t = std::move(tt);
          // The text may just have been moved into the caller's string, so the value is read from
          // there when there is one.
          if (rg.TipoTexto == 'T') v = rtl::StrToFloatDef(rtl::Trim(t ? *t : tt), 0);
          return v;
        }
        default:
          desconhecida = true;
          if (d.Avisados.insert("k" + std::to_string(numero)).second)
            FAviso.AddAviso("Forma desconhecida na regra rol(" + std::to_string(numero) + ")", d.CodigoEmpresa);
          return 0;
      }
    };

    if (!c.PorNo) {
      // No current contract gives 0 without a warning, as happens on a node that has no contract
      // rows.
      if (c.Contrato < 0) return 0;
      const TContrato& ct = d.Contratos[static_cast<size_t>(c.Contrato)];
      if (!PassaChave(ct, c.Dimensao, c.Chave, -1)) return 0;
      // The row's class type decides which class value a column rule reads; the key test above
      // takes any class type of the contract.
      int tipoAula = -1;
      if (!d.Contratos_->IsEmpty() && !d.CodigoProfTipoAula->IsNull()) tipoAula = d.CodigoProfTipoAula->AsInteger();
      return porContrato(ct, tipoAula, txt);
    }
    if (c.No < 1 || c.No > static_cast<int>(d.Nos.size())) return 0;
    // A GPS row is its group's (the deepest groups carry them). Above them
    // (the company total, which sees every row) several groups' rows can
    // name one GPS: the first counts that GPS's contracts under the node,
    // the others nothing, so each GPS is summed and rounded once, as its
    // debit collects it.
    if (porGPS && gpsNo != c.No && EhDescendente(d.Nos, gpsNo, c.No)) {
      // If nodes 3 and 7 both have a row for establishment 2, the company total sums the contracts
      // under node 3's row and gets 0 for node 7's. At node 7 itself the row counts normally.
      auto primeiro = d.PrimeiroNoGPS.find(std::make_pair(gpsEstab, gpsClassif));
      if (primeiro != d.PrimeiroNoGPS.end() && primeiro->second != gpsNo) return 0;
    }
    // This comes after the test above, which depends on the node of the GPS row: that node is not
    // in the key, so a zero given there must not be cached. The key pointer is dropped when no
    // dimension applies, so equal sums share one entry.
    TChaveNo chaveCache{c.No, numero, c.Dimensao, c.Dimensao == dimNenhuma ? nullptr : c.Chave};
    if (porGPS) {
      chaveCache.Estab = gpsEstab;
      // Gives the unit its existing number, or the next free one when it is new.
      chaveCache.Classif = d.IdsClassif.emplace(gpsClassif, static_cast<int>(d.IdsClassif.size())).first->second;
    }
    if (auto hit = d.CacheNo.find(chaveCache); hit != d.CacheNo.end()) return hit->second;
    const TNo& no = d.Nos[static_cast<size_t>(c.No - 1)];
    double total = 0;
    for (int i : no.Contratos) {
      const TContrato& ct = d.Contratos[static_cast<size_t>(i)];
      if (!PassaChave(ct, c.Dimensao, c.Chave, no.TipoAula)) continue;
      // The establishment must match; the unit is tested only when the GPS row names one.
      if (porGPS && (ct.Estab != gpsEstab || (!gpsClassif.empty() && ct.Classif != gpsClassif))) continue;
      // Texts are not collected over a node, only values are added.
      total += porContrato(ct, no.TipoAula, nullptr);
    }
    d.CacheNo.emplace(chaveCache, total);
    return total;
  };

  auto avaliar = [&](auto& self, const TExpr& e, const TContexto& c, char& k, std::string* txt) -> double {
    switch (e.Tipo) {
      case TExpr::Numero:
        // A literal counts as a plain number, so money times 2 stays money and a count times 2
        // stays a count.
        k = 'Q';
        return e.Valor;
      case TExpr::Regra: {
        TContexto cc = c;
        if (e.TemChave) {
          int dim = e.Dimensao;
          // Resolves rol(n;k) to the rule's own dimension. An unregistered rule goes on to
          // valorRegra, which gives the warning; a registered one without a dimension cannot take
          // a key and warns here.
          if (dim < 0) {
            auto r = d.Regras.find(e.NumRegra);
            dim = r == d.Regras.end() ? dimNenhuma : r->second.Dimensao;
            if (dim == dimNenhuma && r != d.Regras.end()) {
              desconhecida = true;
              if (d.Avisados.insert("d" + std::to_string(e.NumRegra)).second)
                FAviso.AddAviso("Regra sem chave no cálculo de totais: rol(" + std::to_string(e.NumRegra) + ";" + e.Chave +
                                    ")",
                                d.CodigoEmpresa);
              return 0;
            }
          }
          // Two different keys on one dimension select nobody: rol(117;5;0) inside a rule keyed
          // "1" on that dimension is 0.
          if (c.Dimensao == dim && c.Chave && c.Chave->Chave != e.Chave) {
            k = 'Q';
            return 0;
          }
          // The context carries one key at a time, so this one takes the place of an outer key on
          // another dimension. Its address remains valid because parsed expressions are never
          // removed.
          cc.Dimensao = dim;
          cc.Chave = &e;
        }
        return valorRegra(self, e.NumRegra, cc, k, txt);
      }
      case TExpr::Negativo: {
        const double v = -self(self, *e.A, c, k, nullptr);
        // A negated text rule prints as money, since its text is not passed on.
        if (k == 'T') k = 'V';
        return v;
      }
      default: {
        char ka = 'Q', kb = 'Q';
        // Both operands start from the same context, so a key or GPS row narrows the two sides
        // alike.
        const double a = self(self, *e.A, c, ka, nullptr);
        const double b = self(self, *e.B, c, kb, nullptr);
        k = TipoTextoSoma(ka, kb);
        switch (e.Tipo) {
          case TExpr::Soma:
            return a + b;
          case TExpr::Subtracao:
            return a - b;
          case TExpr::Produto:
            return a * b;
          default:
            // Division by zero counts as 0, so averages over an empty group print as zero.
            return b == 0 ? 0 : a / b;
        }
      }
    }
  };

  // Starts afresh, so an earlier evaluation cut short by an exception leaves no levels counted.
  d.Profundidade = 0;
  const double valor = avaliar(avaliar, *expr, ctx, tipo, &texto);
  if (desconhecida) return {};
  TResultRegra res;
  res.Valor = valor;
  // Only the text is rounded; Valor keeps the full number. Plain numbers show up to eight
  // decimals, money two with thousands separators.
  if (tipo == 'T')
    res.Texto = std::move(texto);
  else if (tipo == 'Q')
    res.Texto = rtl::FloatToStr(Arredondar8(valor));
  else
    res.Texto = rtl::FormatFloat("#,##0.00", valor);
  return res;
}

// ---- catalogue fields ----------------------------------------------------------------

rtl::Variant TkrolDPListarRolTotal::PegarValorCampo(std::string_view tabela, std::string_view campo, bool aResumo) {
  auto& d = *D;
  const std::string t = rtl::AnsiUpperCase(rtl::Trim(tabela));
  const std::string f = rtl::AnsiUpperCase(rtl::Trim(campo));
  auto sql = SqlCatalogos().find(t);
  // The table must be one of the fixed catalogue statements; another name is an error, not an
  // empty value.
  if (sql == SqlCatalogos().end()) throw rtl::Exception("Tabela desconhecida para o cálculo de totais: " + t);

  const int contrato = ContratoAtual();
  const TContrato* ct = contrato < 0 ? nullptr : &d.Contratos[static_cast<size_t>(contrato)];
  Variant chave = Variant::Null();
  if (t == "EVENTO") {
    // Takes the event under the cursor of the node summary or of the current contract. Reaching it
    // through the accessor ranges that dataset first.
    TkClientDataSet& ev = aResumo ? CdsResumoEventos() : CdsEventos();
    if (!ev.IsEmpty()) chave = ev.FieldByName("CodigoEvento").AsInteger();
  } else if (t == "TIPOCONTRATO") {
    // Answered from the contract without reading the catalogue; without a contract or kind the
    // answer is the text "0" rather than null.
    if (f == "TIPOCONTR" || f == "CODIGOTIPOCONTR") {
      if (!ct || ct->TipoContr.IsClear()) return Variant(std::string("0"));
      return ct->TipoContr;
    }
    if (ct) chave = ct->TipoContr;
  } else if (t == "SITUACAO") {
    if (ct) chave = ct->Sit;
  } else if (t == "FUNCCONTRATO") {
    if (ct) chave = ct->Codigo;
  } else if (t == "ESTAB") {
    if (ct) chave = ct->Estab;
  } else if (t == "EMPRESA") {
    chave = d.CodigoEmpresa;
  }
  // No current row means no code to look up, and the result is null before the catalogue is read.
  if (chave.IsClear()) return Variant::Null();

  auto& cat = d.Catalogos[t];
  if (!cat) {
    // The company code is passed only to statements that name it, since the general catalogues
    // take no parameter.
    const bool porEmpresa = sql->second.find(":CODIGOEMPRESA") != std::string::npos;
    cat = Kutildb::ExecutarSQL(sql->second, porEmpresa ? Kutildb::TValoresSQL(Variant(d.CodigoEmpresa))
                                                       : Kutildb::TValoresSQL());
  }
  Db::TField* campoDs = cat->FindField(f);
  // A wrong column name is reported even when the code would not be found, because it is tested
  // before the lookup.
  if (!campoDs) throw Db::EDatabaseError("Campo desconhecido: " + t + "." + f);
  if (!cat->FindKey({chave})) return Variant::Null();
  return campoDs->AsVariant();
}

// ---- registration ----------------------------------------------------------------------

void RegistrarTkrolDPListarRolTotal() {
  Kutilform::RegistrarDM("TkrolDPListarRolTotal", [] { return std::make_unique<TkrolDPListarRolTotal>(); });
}

namespace {
// Initialising this constant registers the class when the program starts; the comma expression
// exists only to run the call.
[[maybe_unused]] const bool registrado = (RegistrarTkrolDPListarRolTotal(), true);
}  // namespace

}  // namespace Kroldplistarroltotal
