// The filter language of client datasets:
//   expr    := term { OR term }
//   term    := factor { AND factor }
//   factor  := NOT factor | "(" expr ")" | operand ( IS [NOT] NULL | op operand )
//   operand := field | number | 'text' | NULL
//   op      := = | <> | != | < | > | <= | >=
// Field names may be written [Name] or "Name"; keywords ignore case. A text
// compared with a date field is read as a date (dd/mm/yyyy or yyyy-mm-dd).
// A comparison with a null value is false (as in SQL).
#include <cctype>

#include "db/DadosCDS.h"
#include "db/SqlText.h"
#include "rtl/SysUtils.h"

namespace Db {

namespace {

// And to Null are the keywords, recognised only in bare words; every comparison sign shares the
// one kind Op and is told apart by the token's text.
enum class Tok { End, Name, Number, Text, LParen, RParen, Op, And, Or, Not, Is, Null };

// The text is filled only for Name, Number, Text and Op, already without its quotes or brackets.
struct Token {
  Tok kind = Tok::End;
  std::string text;
};

// A field is kept as its index in Colunas, not its name, so a compiled filter fits only data whose
// columns stand in the order they had when it was compiled.
struct Operand {
  int column = -1;  // a field, or
  rtl::Variant value;
};

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

// One node of the compiled tree. Or and And use both a and b, Not only a, IsNull only l and
// negate, Cmp uses l, r and op.
struct Node : TFiltro {
  enum class Kind { Or, And, Not, Cmp, IsNull } kind = Kind::Cmp;
  std::unique_ptr<Node> a, b;
  Operand l, r;
  Op op = Op::Eq;
  bool negate = false;

  static rtl::Variant Read(const TkDadosCDS& d, uint32_t row, const Operand& o) {
    return o.column >= 0 ? ValorCelula(d.Colunas[static_cast<size_t>(o.column)], row) : o.value;
  }

  // Collects (column, integer) pairs that must hold in every row the filter accepts. Only And is
  // descended: under Or or Not an equality need not hold, so those branches add nothing. For A = 1
  // AND (B = 2 OR C = 3) the result is just A with 1.
  void Igualdades(const TkDadosCDS& d, std::vector<std::pair<int, int64_t>>& out) const override {
    if (kind == Kind::And) {
      a->Igualdades(d, out);
      b->Igualdades(d, out);
      return;
    }
    if (kind != Kind::Cmp || op != Op::Eq) return;
    const Operand& campo = l.column >= 0 ? l : r;
    const Operand& valor = l.column >= 0 ? r : l;
    // Skips field against field, literal against literal and literals that are not integers; 5 = A
    // counts the same as A = 5.
    if (campo.column < 0 || valor.column >= 0 || valor.value.Type() != rtl::VarType::Integer) return;
    const TColunaCDS& c = d.Colunas[static_cast<size_t>(campo.column)];
    if (c.Armazem == TArmazem::Inteiro && c.Escala == 0 && c.Tipo != ftBoolean)
      out.emplace_back(campo.column, valor.value.AsInt64());
  }
  bool Avaliar(const TkDadosCDS& d, uint32_t row) const override {
    switch (kind) {
      case Kind::Or:
        return a->Avaliar(d, row) || b->Avaliar(d, row);
      case Kind::And:
        return a->Avaliar(d, row) && b->Avaliar(d, row);
      case Kind::Not:
        return !a->Avaliar(d, row);
      case Kind::IsNull:
        // A null cell gives true for IS NULL (true != false) and false for IS NOT NULL (true !=
        // true).
        return Read(d, row, l).IsClear() != negate;
      case Kind::Cmp:
        break;
    }
    int c;
    if (l.column >= 0) {
      const TColunaCDS& col = d.Colunas[static_cast<size_t>(l.column)];
      rtl::Variant rv = Read(d, row, r);
      // Nulls are settled before comparing, so CompararCelula is not called for a null on either
      // side.
      if (col.Nulo[row] || rv.IsClear()) return false;
      c = CompararCelula(col, row, rv);
    } else if (r.column >= 0) {
      const TColunaCDS& col = d.Colunas[static_cast<size_t>(r.column)];
      if (col.Nulo[row] || l.value.IsClear()) return false;
      // The cell is compared with the literal, the reverse of the written order, hence the sign
      // change: for 5 < A with A = 8 the comparison is positive, c turns negative and Lt holds.
      c = -CompararCelula(col, row, l.value);
    } else {
      if (l.value.IsClear() || r.value.IsClear()) return false;
      c = rtl::Variant::Compare(l.value, r.value);
    }
    switch (op) {
      case Op::Eq: return c == 0;
      case Op::Ne: return c != 0;
      case Op::Lt: return c < 0;
      case Op::Gt: return c > 0;
      case Op::Le: return c <= 0;
      case Op::Ge: return c >= 0;
    }
    return false;
  }
};

class Parser {
 public:
  // Reads the first token at once: the parsing methods expect the current token in FTok and leave
  // it on the first one they did not use.
  Parser(std::string_view text, const TkDadosCDS& d) : FText(text), FDados(d) { Advance(); }

  std::unique_ptr<Node> Parse() {
    auto n = Expr();
    // Without this, text left after a complete expression, as in A = 1 B = 2, would be silently
    // ignored.
    if (FTok.kind != Tok::End) Error();
    return n;
  }

 private:
  [[noreturn]] void Error(const std::string& why = "sintaxe inválida") {
    throw EDatabaseError("Filtro inválido (" + why + "): " + std::string(FText));
  }

  void Advance() {
    const size_t n = FText.size();
    while (FPos < n && std::isspace(static_cast<unsigned char>(FText[FPos]))) ++FPos;
    FTok = Token{};
    // The token stays End, so calling again at the end of the text is harmless.
    if (FPos >= n) return;
    char c = FText[FPos];
    if (c == '(' || c == ')') {
      FTok.kind = c == '(' ? Tok::LParen : Tok::RParen;
      ++FPos;
      return;
    }
    if (c == '\'') {
      std::string s;
      size_t i = FPos + 1;
      for (;; ++i) {
        if (i >= n) Error("texto sem fechamento");
        if (FText[i] == '\'') {
          // A doubled quote stands for one quote inside the text: 'D''Ouro' gives D'Ouro.
          if (i + 1 < n && FText[i + 1] == '\'') {
            s += '\'';
            ++i;
            continue;
          }
          break;
        }
        s += FText[i];
      }
      FPos = i + 1;
      FTok = {Tok::Text, s};
      return;
    }
    if (c == '[' || c == '"') {
      char close = c == '[' ? ']' : '"';
      size_t e = FText.find(close, FPos + 1);
      if (e == std::string_view::npos) Error("nome sem fechamento");
      // A delimited name skips the keyword test below, so a field called Null or And can be
      // written [Null] or "And".
      FTok = {Tok::Name, std::string(FText.substr(FPos + 1, e - FPos - 1))};
      FPos = e + 1;
      return;
    }
    // A minus belongs to the number only when a digit follows; the language has no arithmetic, so
    // A-1 reads as a name and then a number, and fails for lack of an operator.
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '-' && FPos + 1 < n && std::isdigit(static_cast<unsigned char>(FText[FPos + 1])))) {
      size_t i = FPos + 1;
      while (i < n && (std::isdigit(static_cast<unsigned char>(FText[i])) || FText[i] == '.')) ++i;
      FTok = {Tok::Number, std::string(FText.substr(FPos, i - FPos))};
      FPos = i;
      return;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t i = FPos + 1;
      while (i < n && (std::isalnum(static_cast<unsigned char>(FText[i])) || FText[i] == '_' || FText[i] == '.')) ++i;
      std::string w(FText.substr(FPos, i - FPos));
      FPos = i;
      std::string up = krw::db::Maiusculas(w);
      if (up == "AND") FTok.kind = Tok::And;
      else if (up == "OR") FTok.kind = Tok::Or;
      else if (up == "NOT") FTok.kind = Tok::Not;
      else if (up == "IS") FTok.kind = Tok::Is;
      else if (up == "NULL") FTok.kind = Tok::Null;
      else FTok = {Tok::Name, w};
      return;
    }
    // Two-character operators come first; otherwise <= would be read as < and leave a stray =
    // where the operand should be.
    static const char* const kOps[] = {"<>", "!=", "<=", ">=", "=", "<", ">"};
    for (const char* op : kOps) {
      std::string_view o(op);
      if (FText.substr(FPos, o.size()) == o) {
        FTok = {Tok::Op, std::string(o)};
        FPos += o.size();
        return;
      }
    }
    Error(std::string("caractere inesperado '") + c + "'");
  }

  // OR binds loosest because each side is a whole Term: A = 1 OR B = 2 AND C = 3 groups as A = 1
  // OR (B = 2 AND C = 3). Repeated ORs nest to the left.
  std::unique_ptr<Node> Expr() {
    auto left = Term();
    while (FTok.kind == Tok::Or) {
      Advance();
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::Or;
      n->a = std::move(left);
      n->b = Term();
      left = std::move(n);
    }
    return left;
  }

  std::unique_ptr<Node> Term() {
    auto left = Factor();
    while (FTok.kind == Tok::And) {
      Advance();
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::And;
      n->a = std::move(left);
      n->b = Factor();
      left = std::move(n);
    }
    return left;
  }

  std::unique_ptr<Node> Factor() {
    if (FTok.kind == Tok::Not) {
      Advance();
      auto n = std::make_unique<Node>();
      n->kind = Node::Kind::Not;
      // Recursing into Factor makes NOT cover just the next comparison or parenthesis: NOT A = 1
      // AND B = 2 means (NOT A = 1) AND B = 2.
      n->a = Factor();
      return n;
    }
    // A parenthesis here always opens a condition, so (A) = 1 is rejected.
    if (FTok.kind == Tok::LParen) {
      Advance();
      auto n = Expr();
      if (FTok.kind != Tok::RParen) Error("falta ')'");
      Advance();
      return n;
    }
    auto n = std::make_unique<Node>();
    n->l = Operand_();
    if (FTok.kind == Tok::Is) {
      Advance();
      n->kind = Node::Kind::IsNull;
      if (FTok.kind == Tok::Not) {
        n->negate = true;
        Advance();
      }
      if (FTok.kind != Tok::Null) Error("esperado NULL");
      Advance();
      return n;
    }
    if (FTok.kind != Tok::Op) Error("esperado operador");
    // This refers to the current token's text, so the operator must be chosen before Advance
    // replaces the token.
    const std::string& o = FTok.text;
    n->op = o == "=" ? Op::Eq : o == "<>" || o == "!=" ? Op::Ne : o == "<" ? Op::Lt : o == ">" ? Op::Gt
          : o == "<=" ? Op::Le : Op::Ge;
    Advance();
    n->r = Operand_();
    return n;
  }

  Operand Operand_() {
    Operand o;
    switch (FTok.kind) {
      case Tok::Name: {
        std::string up = krw::db::Maiusculas(FTok.text);
        // Names are resolved while compiling, so an unknown field fails here and not on the first
        // row evaluated.
        for (size_t i = 0; i < FDados.Colunas.size(); ++i)
          if (krw::db::Maiusculas(FDados.Colunas[i].Nome) == up) o.column = static_cast<int>(i);
        if (o.column < 0) Error("campo '" + FTok.text + "' não encontrado");
        break;
      }
      case Tok::Number:
        // The decimal point decides the type: 5 becomes an integer, which Igualdades can use,
        // while 5.0 becomes a floating value.
        if (FTok.text.find('.') != std::string::npos) o.value = std::stod(FTok.text);
        else o.value = static_cast<long long>(std::stoll(FTok.text));
        break;
      case Tok::Text:
        o.value = FTok.text;
        break;
      case Tok::Null:
        // A = NULL is accepted but false for every row; only IS NULL finds nulls.
        o.value = rtl::Variant::Null();
        break;
      default:
        Error("esperado campo ou valor");
    }
    Advance();
    return o;
  }

  // A view and a reference, used only during parsing; the nodes keep their own copies of literals
  // and hold no pointer to the data.
  std::string_view FText;
  const TkDadosCDS& FDados;
  size_t FPos = 0;
  Token FTok;
};

}  // namespace

std::shared_ptr<const TFiltro> CompilarFiltro(std::string_view text, const TkDadosCDS& d) {
  // An empty text is an error here, since an operand is required; a caller with no filter must not
  // compile one.
  return Parser(text, d).Parse();
}

}  // namespace Db
