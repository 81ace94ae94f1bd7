/*
 * Runs SQL on Firebird through its client interfaces and loads query results into in-memory
 * columns. A TImpl holds the attachment, a stack of open transactions and save points, and a cache
 * of prepared statements with their input messages. Queries and commands take their transaction
 * from that stack, prepare through the cache, bind their values and run; engine failures leave as
 * exceptions chosen by status code. Conectar has to succeed first, since work without an
 * attachment raises. One thread uses a connection, but CancelarAnexos may reach its attachment
 * from another, under gAnexosMutex.
 */
#include "db/Kdmconexao_u.h"

#include <firebird/Interface.h>
#include <netdb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "db/ClienteFirebird.h"
#include "db/ConexaoImpl.h"
#include "db/DataSet.h"
#include "db/SqlText.h"

namespace Kdmconexao_u {

using namespace Firebird;

namespace {

constexpr const char* kUsuarioEmbutido = "SYSDBA";
constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kCharsetOctets = 1;
// Days between the Firebird date origin (17/11/1858) and 30/12/1899.
constexpr int kDiasAte1899 = 15018;
// Firebird times count ten-thousandths of a second: a day has 864,000,000 ticks and noon is tick
// 432,000,000.
constexpr double kTicksPorDia = 86400.0 * 10000.0;

// The figures of EstatisticaComandos (the connection is used from one
// thread, as its statement cache is).
struct TContagemComandos {
  TEstatisticaComandos Total;
  // Keyed by the SQL text as run. The table stops growing at 4096 texts, which bounds its memory
  // when statements carry literals.
  std::unordered_map<std::string, TComandoMedido> Textos;
};
TContagemComandos& Contagem() {
  static TContagemComandos c;
  return c;
}

// Counts one statement and the time until it goes out of scope.
class TMedirComando {
 public:
  // Keeps a reference to the text, not a copy: the string must outlive this object, because the
  // destructor looks it up.
  explicit TMedirComando(const std::string& sql) : FSql(sql), FInicio(std::chrono::steady_clock::now()) {}
  TMedirComando(const TMedirComando&) = delete;
  TMedirComando& operator=(const TMedirComando&) = delete;
  // Being a destructor, it also counts a statement that ended in an exception, with the time spent
  // until then.
  ~TMedirComando() {
    auto& c = Contagem();
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - FInicio).count();
    c.Total.Segundos += segundos;
    ++c.Total.Comandos;
    c.Total.Linhas += Linhas;
    auto it = c.Textos.find(FSql);
    // Once 4096 texts are stored a new one still adds to Total but gets no entry of its own, and
    // Distintos stays at 4096. Texts already stored go on accumulating.
    if (it == c.Textos.end() && c.Textos.size() < 4096) {
      it = c.Textos.emplace(FSql, TComandoMedido{FSql}).first;
      ++c.Total.Distintos;
    }
    if (it != c.Textos.end()) {
      ++it->second.Vezes;
      it->second.Linhas += Linhas;
      it->second.Segundos += segundos;
    }
  }
  // Filled in by the caller after a successful fetch; it stays 0 for commands and for failures.
  long Linhas = 0;

 private:
  const std::string& FSql;
  std::chrono::steady_clock::time_point FInicio;
};

IMaster* Master() { return MasterFirebird(); }

// Joins the engine's lines into one, dropping the trailing breaks and blanks, so the text can sit
// inside a longer message.
std::string StatusText(const IStatus* status) {
  char buf[2048];
  Master()->getUtilInterface()->formatStatus(buf, sizeof buf, const_cast<IStatus*>(status));
  std::string s(buf);
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  for (char& c : s)
    if (c == '\n') c = ' ';
  return s;
}

// Walks the status vector cluster by cluster. A cluster is a kind and one value, except
// isc_arg_cstring, which has a length and a pointer after its kind; stepping two there would read
// the pointer as a kind. Secondary codes are found too: in {gds, A, string, p, gds, B, end} both A
// and B match.
bool HasCode(const IStatus* status, intptr_t code) {
  const intptr_t* v = const_cast<IStatus*>(status)->getErrors();
  while (v && *v != isc_arg_end) {
    intptr_t kind = v[0];
    if (kind == isc_arg_gds && v[1] == code) return true;
    v += (kind == isc_arg_cstring) ? 3 : 2;
  }
  return false;
}

// A write that met another transaction's write of the same rows: an update
// conflict or deadlock, a key the other one stored first, or a row it erased
// (the engine tells that one only in words).
bool IsConflict(const IStatus* status) {
  for (intptr_t code : {isc_deadlock, isc_update_conflict, isc_lock_conflict, isc_no_dup, isc_unique_key_violation})
    if (HasCode(status, code)) return true;
  // isc_random carries a free message, so the code alone does not prove a conflict and the wording
  // has to be checked as well.
  return HasCode(status, isc_random) && StatusText(status).find("erased record") != std::string::npos;
}

// What a stored value (or one computed from it) the engine could not use
// means for the user, in Portuguese; empty for any other failure. The
// engine's own text follows it in the message.
std::string CausaDosDados(const IStatus* status) {
  // A text too long for what it is compared with comes from a value bound
  // to the statement, not from the rows.
  if (HasCode(status, isc_string_truncation)) return {};
  if (HasCode(status, isc_convert_error))
    return "um texto gravado não pôde ser lido como número ou data";
  if (HasCode(status, isc_date_range_exceeded) || HasCode(status, isc_datetime_range_exceeded))
    return "uma data gravada, ou calculada a partir dela, sai do intervalo de datas do banco de dados "
           "(01/01/0001 a 31/12/9999)";
  if (HasCode(status, isc_exception_integer_overflow) || HasCode(status, isc_numeric_out_of_range) ||
      HasCode(status, isc_arith_except))
    return "um valor gravado, ou calculado a partir dele, é grande demais para o seu tipo";
  return {};
}

// The connection lost while a statement ran: a server stopped or the
// network gone, a database shut down.
bool ConexaoPerdida(const IStatus* status) {
  for (intptr_t code : {isc_network_error, isc_net_read_err, isc_conn_lost, isc_att_shutdown, isc_shutdown})
    if (HasCode(status, code)) return true;
  return false;
}

// The order of the tests decides which exception the caller sees: a lost connection first, then
// unusable data, interruption, a refused write, a conflict, and last the general error. The sql
// argument only serves to describe the command in the message.
[[noreturn]] void RaiseSql(const FbException& e, const std::string& what, const std::string& sql) {
  const IStatus* st = e.getStatus();
  if (ConexaoPerdida(st))
    throw EBancoIndisponivel("A conexão com o banco de dados caiu durante a execução (" +
                             krw::db::FinalidadeComando(sql) + "): o servidor parou ou a rede caiu. Banco de dados: " +
                             StatusText(st));
  if (const std::string causa = CausaDosDados(st); !causa.empty())
    throw Db::EDatabaseError("Um valor que o relatório lê não pôde ser usado (" + krw::db::FinalidadeComando(sql) +
                             "): " + causa + ". Banco de dados: " + StatusText(st));
  // A cancelled statement counts as an interruption only while BancoInterrompido says so;
  // otherwise it goes on to the tests below.
  if (HasCode(st, isc_cancelled) && BancoInterrompido()) throw EExecucaoInterrompida("Execução interrompida");
  if (HasCode(st, isc_read_only_trans))
    throw Db::EDatabaseError("Escrita recusada: a transação é somente leitura (" +
                             krw::db::FinalidadeComando(sql) + ")");
  if (IsConflict(st))
    throw Db::EConflitoConcorrente(what + ": " + StatusText(st) + " (" + krw::db::FinalidadeComando(sql) +
                                   ")");
  throw Db::EDatabaseError(what + ": " + StatusText(st) + " (" + krw::db::FinalidadeComando(sql) + ")");
}

// Clears the caller's pointer, so a second Release of the same variable does nothing. The error
// paths depend on this when part of the work was already released.
template <class T>
void Release(T*& p) {
  if (p) p->release();
  p = nullptr;
}

}  // namespace

namespace detail {
// One level of the transaction stack. A save point has no Tra: it lives in the transaction of a
// frame below it. Usuario tells the levels opened by StartTransaction from the snapshot pushed for
// a report, which Commit and RollBack must not end.
struct Frame {
  ITransaction* Tra = nullptr;  // owned when not a save point
  bool ReadOnly = false;
  bool SavePoint = false;
  bool Usuario = false;  // opened with StartTransaction
  std::string Nome;      // save point name
};
}  // namespace detail
using detail::Frame;

namespace detail {
// A prepared statement's input: its parameters' declared types, read once,
// and the message last built for it with the kinds of the values it was
// built for (a text's length among them). An execution with values of the
// same kinds takes the message as it is: building one is some sixty calls
// into the client library, more than executing a short INSERT costs.
struct Entrada {
  bool Lida = false;
  // The types the statement itself declares, before any value changes them. Their count is the
  // number of parameters.
  std::vector<unsigned> Originais;
  // Two entries for each parameter, type then length. An integer followed by a five-byte text
  // gives {SQL_INT64, 8, SQL_VARYING, 5}; type 0 means that the declared type was kept.
  std::vector<unsigned> Assinatura;
  IMessageMetadata* Meta = nullptr;  // owned
  // For each parameter of Meta: its type, where its value starts in the buffer and where its null
  // indicator is.
  std::vector<unsigned> Tipos, Deslocamentos, Nulos;
  unsigned Tamanho = 0;
};
}  // namespace detail
using detail::Entrada;

namespace {
// The attachments of the process, for an interruption to cancel what they
// run. The mutex also guards each one's Att against its detach.
std::mutex gAnexosMutex;
std::vector<TkDMConexao::TImpl*>& Anexos() {
  static auto* anexos = new std::vector<TkDMConexao::TImpl*>();  // outlives every connection
  return *anexos;
}
}  // namespace

struct TkDMConexao::TImpl {
  // Set and cleared under gAnexosMutex; read freely by the thread that owns
  // the connection.
  IAttachment* Att = nullptr;
  // The cancel was turned off for the clean-up after an interruption.
  bool CancelDesligado = false;
  ITransaction* Padrao = nullptr;  // read-only read-committed, used with nothing open
  // Outermost level first; the back is the one that Commit or RollBack ends.
  std::vector<Frame> Pilha;
  // Frames below this depth belong to the run that started a nested one:
  // the nested run's Commit, CommitAll and RollBack never reach them.
  size_t Barreira = 0;
  // Owns the statements. Their addresses are the keys of Entradas, so both maps have to be emptied
  // together.
  std::unordered_map<std::string, IStatement*> Cache;
  std::unordered_map<IStatement*, Entrada> Entradas;  // of the statements in Cache
  // Only grows, which keeps the save point names of a connection distinct.
  int SavePoints = 0;

  // With the statements freed, their inputs go too.
  void LiberarEntradas() {
    // A later prepare may return a statement at the address of a freed one; an entry left here
    // would then give it another statement's parameter types.
    for (auto& [stmt, e] : Entradas) Release(e.Meta);
    Entradas.clear();
  }

  ThrowStatusWrapper Status() { return ThrowStatusWrapper(Master()->getStatus()); }

  TImpl() {
    const std::lock_guard<std::mutex> g(gAnexosMutex);
    Anexos().push_back(this);
  }
  ~TImpl() {
    // Fechar takes gAnexosMutex itself, so it has to run before the lock below: the mutex is not
    // recursive.
    Fechar();
    const std::lock_guard<std::mutex> g(gAnexosMutex);
    auto& a = Anexos();
    a.erase(std::remove(a.begin(), a.end(), this), a.end());
  }

  // The client API's cancel of the attachment (fb_cancel_raise: what it
  // runs, from another thread; fb_cancel_disable: none from now on), under
  // gAnexosMutex. A failure to cancel changes nothing.
  void OperarCancelamento(int operacao) {
    if (!Att || CancelDesligado) return;
    ThrowStatusWrapper st(Master()->getStatus());
    try {
      Att->cancelOperation(&st, operacao);
    } catch (const FbException&) {
    }
    st.dispose();
    // Set even when the call failed: the disable is tried once, and later cancels are skipped
    // until Fechar resets the flag.
    if (operacao == fb_cancel_disable) CancelDesligado = true;
  }
  void Cancelar() { OperarCancelamento(fb_cancel_raise); }

  // After an interruption the clean-up (rollbacks, commits of read-only
  // work, the detach) must not meet a cancel raised while nothing ran: the
  // cancel is turned off for the attachment first.
  void DesligarCancelamento() {
    // Takes gAnexosMutex, so the caller must not hold it. Without an interruption it does nothing
    // and the attachment can still be cancelled.
    if (!BancoInterrompido()) return;
    const std::lock_guard<std::mutex> g(gAnexosMutex);
    OperarCancelamento(fb_cancel_disable);
  }

  // Tears down from the inside out: statements, open transactions from the top of the stack, the
  // default transaction, then the attachment. A failure at one step does not stop the next ones,
  // and a second call finds no attachment and returns.
  void Fechar() {
    if (!Att) return;
    DesligarCancelamento();
    ThrowStatusWrapper st(Master()->getStatus());
    for (auto& [sql, stmt] : Cache) {
      try {
        stmt->free(&st);
        // A successful free, commit, rollback or detach also gives up the interface, so the
        // pointer is just cleared. After a failure the reference is still held and has to be
        // released; the blocks below follow the same rule.
        stmt = nullptr;
      } catch (const FbException&) {
        Release(stmt);
      }
    }
    Cache.clear();
    LiberarEntradas();
    for (auto it = Pilha.rbegin(); it != Pilha.rend(); ++it) {
      // A save point ends with the transaction that contains it, so there is nothing to roll back
      // here.
      if (it->SavePoint || !it->Tra) continue;
      try {
        it->Tra->rollback(&st);
        it->Tra = nullptr;
      } catch (const FbException&) {
        Release(it->Tra);
      }
    }
    Pilha.clear();
    if (Padrao) {
      try {
        Padrao->commit(&st);
        Padrao = nullptr;
      } catch (const FbException&) {
        Release(Padrao);
      }
    }
    IAttachment* att = nullptr;
    {
      // Att is taken out under the lock, so a cancel from another thread meets either a live
      // attachment or null. The detach itself runs after the lock is dropped and does not hold up
      // cancels of other connections.
      const std::lock_guard<std::mutex> g(gAnexosMutex);
      att = Att;
      Att = nullptr;
      CancelDesligado = false;
    }
    try {
      att->detach(&st);
    } catch (const FbException&) {
      Release(att);
    }
    st.dispose();
  }

  void RequireAtt() const {
    if (!Att) throw Db::EDatabaseError("Não há conexão com o banco de dados");
    // Stops new work from starting once an interruption was asked for, even though the attachment
    // is still there.
    if (BancoInterrompido()) throw EExecucaoInterrompida("Execução interrompida");
  }

  // Uses Att without a check: callers go through RequireAtt first.
  ITransaction* Start(const unsigned char* tpb, unsigned len) {
    ThrowStatusWrapper st(Master()->getStatus());
    try {
      ITransaction* t = Att->startTransaction(&st, len, tpb);
      st.dispose();
      return t;
    } catch (const FbException& e) {
      std::string msg = StatusText(e.getStatus());
      st.dispose();
      throw Db::EDatabaseError("Não foi possível iniciar a transação: " + msg);
    }
  }

  ITransaction* StartReadCommitted() {
    // isc_tpb_rec_version lets a read take the last committed version of a row that another
    // transaction is changing. Later statements in this transaction see newer commits.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                        isc_tpb_nowait};
    return Start(tpb, sizeof tpb);
  }
  ITransaction* StartSnapshotReadOnly() {
    // isc_tpb_concurrency is a snapshot: the queries run in it see the database as it was when the
    // transaction started, so the figures of one report agree with each other.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
    return Start(tpb, sizeof tpb);
  }
  ITransaction* StartReadWrite() {
    // isc_tpb_wait makes a write that meets another's uncommitted write wait for that transaction
    // to end instead of failing at once.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                        isc_tpb_wait};
    return Start(tpb, sizeof tpb);
  }

  // The transaction statements run in.
  ITransaction* Atual() {
    RequireAtt();
    // Save points are passed over, as they have no transaction: with a read-write frame under two
    // save points, the read-write transaction is returned.
    for (auto it = Pilha.rbegin(); it != Pilha.rend(); ++it)
      if (it->Tra) return it->Tra;
    // Started at the first need and kept for the reads that follow, until a commit in EndFrame or
    // Fechar ends it.
    if (!Padrao) Padrao = StartReadCommitted();
    return Padrao;
  }
  // The innermost level decides. A save point counts as read-write because StartTransaction
  // creates one only inside read-write work. The default transaction is not on the stack, so it
  // does not count.
  bool ReadWriteOpen() const {
    for (auto it = Pilha.rbegin(); it != Pilha.rend(); ++it)
      if (it->Tra || it->SavePoint) return !it->ReadOnly;
    return false;
  }

  // For commands without parameters or rows, such as the save point ones. They bypass the
  // statement cache and the statistics, and the transaction stays open for the caller to end,
  // whether the command worked or not.
  void Exec(ITransaction* tra, const std::string& sql) {
    ThrowStatusWrapper st(Master()->getStatus());
    try {
      // The length 0 means that the text ends at its null character; 3 is the SQL dialect.
      Att->execute(&st, tra, 0, sql.c_str(), 3, nullptr, nullptr, nullptr, nullptr);
      st.dispose();
    } catch (const FbException& e) {
      std::string msg = StatusText(e.getStatus());
      bool ro = HasCode(e.getStatus(), isc_read_only_trans);
      bool conflito = IsConflict(e.getStatus());
      st.dispose();
      if (ro)
        throw Db::EDatabaseError("Escrita recusada: a transação é somente leitura (" +
                                 krw::db::FinalidadeComando(sql) + ")");
      if (conflito)
        throw Db::EConflitoConcorrente("Erro ao executar o comando SQL: " + msg + " (" +
                                       krw::db::FinalidadeComando(sql) + ")");
      throw Db::EDatabaseError("Erro ao executar o comando SQL: " + msg + " (" +
                               krw::db::FinalidadeComando(sql) + ")");
    }
  }

  // Returns a statement the cache owns, so the caller must not free it. The text in sql is both
  // what is prepared and the cache key; original only serves the error message.
  IStatement* Preparar(ThrowStatusWrapper& st, const std::string& sql, const std::string& original) {
    auto it = Cache.find(sql);
    if (it != Cache.end()) return it->second;
    // At 256 statements the whole cache is freed, not just the oldest entry. A pointer from an
    // earlier call is therefore good only until the next Preparar, and callers ask again for each
    // execution.
    if (Cache.size() >= 256) {
      for (auto& [k, s] : Cache) {
        try {
          s->free(&st);
        } catch (const FbException&) {
          s->release();
        }
      }
      Cache.clear();
      LiberarEntradas();
    }
    try {
      // With an empty stack this prepares in the default read-only transaction, even when Executar
      // then runs the statement in one of its own. The prefetch flag brings the parameter and
      // column descriptions along with the prepare.
      IStatement* s = Att->prepare(&st, Atual(), 0, sql.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
      Cache.emplace(sql, s);
      return s;
    } catch (const FbException& e) {
      RaiseSql(e, "Erro no comando SQL", original);
    }
  }
};

// ------------------------------------------------------------ binding

namespace {

// The input of one execution. It holds its own reference to the metadata, so releasing it leaves
// the one kept in Entrada untouched.
struct InputMessage {
  IMessageMetadata* Meta = nullptr;
  std::vector<unsigned char> Buffer;
  ~InputMessage() { Release(Meta); }
};

// Works in three passes: find the type and length each value will be sent with, build the message
// description or reuse the last one, then write the values into a fresh buffer. Values go in their
// own type and the engine converts them to the declared one.
void BuildInput(ThrowStatusWrapper& st, IStatement* stmt, const std::vector<rtl::Variant>& values, InputMessage& msg,
                const std::string& original, Entrada& e) {
  if (!e.Lida) {
    IMessageMetadata* in = stmt->getInputMetadata(&st);
    const unsigned n = in->getCount(&st);
    for (unsigned i = 0; i < n; ++i) e.Originais.push_back(in->getType(&st, i));
    in->release();
    e.Lida = true;
  }
  const auto count = static_cast<unsigned>(e.Originais.size());
  // Checked before anything is indexed: the loops below use the same position in the values and in
  // the declared types.
  if (count != values.size()) {
    throw Db::EDatabaseError("O comando tem " + std::to_string(count) + " parâmetros e recebeu " +
                             std::to_string(values.size()) + " valores (" +
                             krw::db::FinalidadeComando(original) + ")");
  }
  if (count == 0) {
    // Without parameters the buffer stays empty, which the callers turn into a null pointer.
    msg.Meta = stmt->getInputMetadata(&st);
    return;
  }
  // Each value's kind as bound: its type and length (0: the declared type).
  std::vector<std::string> texts(count);
  std::vector<unsigned> assinatura(2 * static_cast<size_t>(count), 0);
  for (unsigned i = 0; i < count; ++i) {
    const rtl::Variant& v = values[i];
    unsigned tipo = 0, tamanho = 0;
    switch (v.Type()) {
      // An empty or null value keeps type 0: the declared type stays and only the null indicator
      // is written.
      case rtl::VarType::Empty:
      case rtl::VarType::Null:
        break;
      case rtl::VarType::Boolean:
        // A BOOLEAN parameter keeps its declared type and takes one byte. For any other declared
        // type the value is sent as a 64-bit integer, through the case below.
        if (e.Originais[i] == SQL_BOOLEAN) break;
        [[fallthrough]];
      case rtl::VarType::Integer:
        tipo = SQL_INT64;
        tamanho = sizeof(int64_t);
        break;
      case rtl::VarType::Double:
        tipo = SQL_DOUBLE;
        tamanho = sizeof(double);
        break;
      case rtl::VarType::Date:
        tipo = SQL_TIMESTAMP;
        tamanho = sizeof(ISC_TIMESTAMP);
        break;
      case rtl::VarType::String:
        texts[i] = v.AsString();
        // The length is written in 16 bits further down, so this limit must not exceed 65535.
        if (texts[i].size() > kMaiorTextoLigado)
          throw Db::EDatabaseError("Valor de parâmetro longo demais (" +
                                   krw::db::FinalidadeComando(original) + ")");
        tipo = SQL_VARYING;
        // An empty text is declared one byte long, while the length written with it is 0. Since
        // the length is part of the signature, "Maria" and "Pedro" share a message and "Ana" needs
        // another.
        tamanho = static_cast<unsigned>(std::max<size_t>(texts[i].size(), 1));
        break;
      case rtl::VarType::Array:
        throw Db::EDatabaseError("Um valor de parâmetro não pode ser uma lista (" +
                                 krw::db::FinalidadeComando(original) + ")");
    }
    assinatura[2 * i] = tipo;
    assinatura[2 * i + 1] = tamanho;
  }
  if (e.Meta == nullptr || e.Assinatura != assinatura) {
    IMessageMetadata* in = stmt->getInputMetadata(&st);
    IMetadataBuilder* b = in->getBuilder(&st);
    in->release();
    for (unsigned i = 0; i < count; ++i) {
      const unsigned tipo = assinatura[2 * i];
      // The builder starts from the declared parameters, so leaving this one alone keeps its
      // declared type.
      if (tipo == 0) continue;
      b->setType(&st, i, tipo);
      b->setLength(&st, i, assinatura[2 * i + 1]);
      if (tipo == SQL_VARYING) b->setCharSet(&st, i, kCharsetUtf8);
      // The declared scale would otherwise stay: the integer 5 sent to a parameter with two
      // decimals would be taken as 0.05.
      b->setScale(&st, i, 0);
    }
    // Release also sets Meta to null, so if getMetadata fails the next execution builds again
    // instead of using an old description.
    Release(e.Meta);
    e.Meta = b->getMetadata(&st);
    b->release();
    e.Assinatura = std::move(assinatura);
    e.Tamanho = e.Meta->getMessageLength(&st);
    e.Tipos.resize(count);
    e.Deslocamentos.resize(count);
    e.Nulos.resize(count);
    for (unsigned i = 0; i < count; ++i) {
      // Types and offsets are read back from the finished description, because the layout of the
      // message depends on the types and lengths just set.
      e.Tipos[i] = e.Meta->getType(&st, i);
      e.Deslocamentos[i] = e.Meta->getOffset(&st, i);
      e.Nulos[i] = e.Meta->getNullOffset(&st, i);
    }
  }
  // One reference for this message and one for the entry; InputMessage gives up only its own.
  e.Meta->addRef();
  msg.Meta = e.Meta;
  msg.Buffer.assign(e.Tamanho, 0);
  unsigned char* buf = msg.Buffer.data();
  for (unsigned i = 0; i < count; ++i) {
    const rtl::Variant& v = values[i];
    auto* nullInd = reinterpret_cast<int16_t*>(buf + e.Nulos[i]);
    unsigned char* p = buf + e.Deslocamentos[i];
    // A null indicator of -1 marks a null. The value bytes keep the zeros of the new buffer and
    // are not looked at.
    if (v.IsClear()) {
      *nullInd = -1;
      continue;
    }
    *nullInd = 0;
    unsigned type = e.Tipos[i];
    if (type == SQL_BOOLEAN) {
      *p = v.AsBoolean() ? 1 : 0;
    } else if (type == SQL_INT64) {
      int64_t x = v.AsInt64();
      std::memcpy(p, &x, sizeof x);
    } else if (type == SQL_DOUBLE) {
      double x = v.AsFloat();
      std::memcpy(p, &x, sizeof x);
    } else if (type == SQL_TIMESTAMP) {
      // The whole part is the day and the rest the time. 1.75 gives day 1 + 15018 = 15019, which
      // is 31/12/1899, and 0.75 * 864,000,000 = 648,000,000 ticks, which is 18:00.
      double d = v.AsDate();
      double days = std::floor(d);
      ISC_TIMESTAMP ts;
      ts.timestamp_date = static_cast<ISC_DATE>(static_cast<int>(days) + kDiasAte1899);
      ts.timestamp_time = static_cast<ISC_TIME>(std::llround((d - days) * kTicksPorDia));
      // A fraction just under 1 can round up to 864,000,000, which is no time of day; it is held
      // at the last tick, 863,999,999.
      if (ts.timestamp_time >= static_cast<ISC_TIME>(kTicksPorDia)) ts.timestamp_time = static_cast<ISC_TIME>(kTicksPorDia) - 1;
      std::memcpy(p, &ts, sizeof ts);
    } else if (type == SQL_VARYING) {
      // A varying text is a 16-bit byte count followed by the bytes: "ABC" is written as 3 and
      // then three bytes, starting at p + 2.
      auto len = static_cast<uint16_t>(texts[i].size());
      std::memcpy(p, &len, sizeof len);
      std::memcpy(p + 2, texts[i].data(), len);
    }
  }
}

// ------------------------------------------------------------ fetching

struct ColumnReader {
  // How to find and read one column in a fetched message. It is filled once from the metadata, so
  // the row loop needs no calls for it.
  unsigned Type = 0;
  unsigned Offset = 0;
  unsigned NullOffset = 0;
  unsigned Length = 0;
  int Scale = 0;
  // Set for fixed-length text, which the engine pads with blanks up to the column's size.
  bool TrimRight = false;
};

// Reads the whole blob into memory, with no conversion of its bytes.
std::string ReadBlob(ThrowStatusWrapper& st, IAttachment* att, ITransaction* tra, ISC_QUAD* id) {
  std::string out;
  IBlob* blob = att->openBlob(&st, tra, id, 0, nullptr);
  char buf[32768];
  for (;;) {
    unsigned len = 0;
    int r = blob->getSegment(&st, sizeof buf, buf, &len);
    // RESULT_SEGMENT means that the buffer was filled before the segment ended, so its bytes count
    // and the rest comes next. A segment of 70,000 bytes arrives as 32,768, 32,768 and 4,464. Any
    // other result ends the loop.
    if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT) out.append(buf, len);
    else break;
  }
  blob->close(&st);
  return out;
}

}  // namespace

// Reads the full result before returning, blobs included, so no cursor stays open and the data
// does not depend on the transaction afterwards. The text in sql is what runs; original is what
// error messages describe.
std::shared_ptr<Db::TkDadosCDS> Consultar(TkDMConexao& con, const std::string& sql,
                                          const std::vector<rtl::Variant>& values, const std::string& original) {
  auto& impl = con.Impl();
  impl.RequireAtt();
  // Placed after the connection check, so refused calls are not counted. The time covers
  // preparing, binding and fetching.
  TMedirComando medir(sql);
  ThrowStatusWrapper st(Master()->getStatus());
  // Frees the status on every way out, including the exceptions raised below.
  struct Disposer {
    ThrowStatusWrapper& s;
    ~Disposer() { s.dispose(); }
  } disposer{st};
  ITransaction* tra = impl.Atual();
  IStatement* stmt = impl.Preparar(st, sql, original);
  InputMessage in;
  IMessageMetadata* out = nullptr;
  IResultSet* rs = nullptr;
  auto data = std::make_shared<Db::TkDadosCDS>();
  try {
    // The first use of a statement creates its entry here; later executions find the types and
    // message already there.
    BuildInput(st, stmt, values, in, original, impl.Entradas[stmt]);
    out = stmt->getOutputMetadata(&st);
    unsigned n = out->getCount(&st);
    // A statement without output columns, such as a plain UPDATE, is refused here, before it has
    // run.
    if (n == 0)
      throw Db::EDatabaseError("O comando não devolve linhas (" + krw::db::FinalidadeComando(original) + ")");
    std::vector<ColumnReader> readers(n);
    std::unordered_map<std::string, int> seen;
    for (unsigned i = 0; i < n; ++i) {
      ColumnReader& r = readers[i];
      r.Type = out->getType(&st, i);
      r.Offset = out->getOffset(&st, i);
      r.NullOffset = out->getNullOffset(&st, i);
      r.Length = out->getLength(&st, i);
      r.Scale = out->getScale(&st, i);
      unsigned charset = out->getCharSet(&st, i);
      // The engine gives text lengths in bytes and Tamanho counts characters: a VARCHAR(20) in
      // UTF-8 reports 80 bytes, and 80 / 4 gives 20.
      unsigned bpc = charset == kCharsetUtf8 ? 4 : (charset == 3 ? 3 : 1);
      Db::TColunaCDS c;
      std::string name = out->getAlias(&st, i);
      if (name.empty()) name = out->getField(&st, i);
      std::string key = krw::db::Maiusculas(name);
      // Names are compared without regard to case, and repeats get a number: NOME, Nome, nome
      // become NOME, Nome_1, nome_2.
      if (int k = seen[key]++; k > 0) name += "_" + std::to_string(k);
      c.Nome = name;
      switch (r.Type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
          // A negative scale marks a decimal kept as an integer. The row loop stores it unscaled:
          // 123.45 in a column with two decimals is 12345 with Escala 2.
          if (r.Scale < 0) {
            c.Tipo = Db::ftFMTBcd;
            c.Escala = -r.Scale;
          } else {
            c.Tipo = r.Type == SQL_SHORT ? Db::ftSmallint : (r.Type == SQL_LONG ? Db::ftInteger : Db::ftLargeint);
          }
          break;
        case SQL_BOOLEAN:
          c.Tipo = Db::ftBoolean;
          break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
          c.Tipo = Db::ftFloat;
          break;
        case SQL_TYPE_DATE:
          c.Tipo = Db::ftDate;
          break;
        case SQL_TYPE_TIME:
          c.Tipo = Db::ftTime;
          break;
        case SQL_TIMESTAMP:
          c.Tipo = Db::ftTimeStamp;
          break;
        case SQL_TEXT:
          // OCTETS holds bytes, not text: a trailing 0x20 is data there and must not be trimmed.
          c.Tipo = charset == kCharsetOctets ? Db::ftBlob : Db::ftFixedChar;
          r.TrimRight = charset != kCharsetOctets;
          c.Tamanho = static_cast<int>(r.Length / bpc);
          break;
        case SQL_VARYING:
          c.Tipo = charset == kCharsetOctets ? Db::ftBlob : Db::ftString;
          c.Tamanho = static_cast<int>(r.Length / bpc);
          break;
        case SQL_BLOB:
          // Subtype 1 is Firebird's text blob; the others are handled as binary.
          c.Tipo = out->getSubType(&st, i) == 1 ? Db::ftMemo : Db::ftBlob;
          break;
        case SQL_NULL:
          c.Tipo = Db::ftString;
          break;
        // Raised while the columns are described, before the cursor opens, so an unsupported type
        // stops the query without reading a row.
        default:
          throw Db::EDatabaseError("Tipo de coluna não suportado (" + std::to_string(r.Type) +
                                   ") na coluna " + name + " (" + krw::db::FinalidadeComando(original) + ")");
      }
      c.Armazem = Db::ArmazemDoTipo(c.Tipo);
      data->Colunas.push_back(std::move(c));
    }
    rs = stmt->openCursor(&st, tra, in.Meta, in.Buffer.empty() ? nullptr : in.Buffer.data(), out, 0);
    std::vector<unsigned char> buf(out->getMessageLength(&st));
    unsigned char* b = buf.data();
    auto& cols = data->Colunas;
    while (rs->fetchNext(&st, b) == IStatus::RESULT_OK) {
      for (unsigned i = 0; i < n; ++i) {
        const ColumnReader& r = readers[i];
        Db::TColunaCDS& c = cols[i];
        const unsigned char* p = b + r.Offset;
        // Values are copied out with memcpy because the message is a plain byte buffer, read at
        // the offsets the metadata gave.
        int16_t nullInd;
        std::memcpy(&nullInd, b + r.NullOffset, sizeof nullInd);
        if (nullInd != 0 || r.Type == SQL_NULL) {
          c.AcrescentarNulo();
          continue;
        }
        // Each case below must add exactly one value to go with this mark, or the column's later
        // rows would be out of step with the other columns.
        c.Nulo.push_back(0);
        switch (r.Type) {
          case SQL_SHORT: {
            int16_t x;
            std::memcpy(&x, p, sizeof x);
            c.I.push_back(x);
            break;
          }
          case SQL_LONG: {
            int32_t x;
            std::memcpy(&x, p, sizeof x);
            c.I.push_back(x);
            break;
          }
          case SQL_INT64: {
            int64_t x;
            std::memcpy(&x, p, sizeof x);
            c.I.push_back(x);
            break;
          }
          case SQL_BOOLEAN:
            c.I.push_back(*p ? 1 : 0);
            break;
          case SQL_FLOAT: {
            float x;
            std::memcpy(&x, p, sizeof x);
            c.D.push_back(x);
            break;
          }
          case SQL_DOUBLE:
          case SQL_D_FLOAT: {
            double x;
            std::memcpy(&x, p, sizeof x);
            c.D.push_back(x);
            break;
          }
          case SQL_TYPE_DATE: {
            ISC_DATE x;
            std::memcpy(&x, p, sizeof x);
            // Day 51544 is 01/01/2000: 51544 - 15018 = 36526, its TDateTime number.
            c.D.push_back(static_cast<double>(x - kDiasAte1899));
            break;
          }
          case SQL_TYPE_TIME: {
            ISC_TIME x;
            std::memcpy(&x, p, sizeof x);
            // A time becomes the fraction of a day: 18:00 is 648,000,000 ticks, stored as 0.75.
            c.D.push_back(static_cast<double>(x) / kTicksPorDia);
            break;
          }
          case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x;
            std::memcpy(&x, p, sizeof x);
            // Day 15019 at 06:00 gives 1 and 0.25, stored as 1.25. Day 15017 at 06:00 gives -1 and
            // 0.25, stored as -1.25.
            double days = static_cast<double>(static_cast<int>(x.timestamp_date) - kDiasAte1899);
            double frac = static_cast<double>(x.timestamp_time) / kTicksPorDia;
            // Before 1899 TDateTime keeps the time as a positive fraction
            // after the negative day number.
            c.D.push_back(days >= 0 ? days + frac : days - frac);
            break;
          }
          case SQL_TEXT: {
            // Length is the full padded size in bytes. "AB" in a CHAR(5) in UTF-8 has 20 bytes and
            // is cut to 2; a text of blanks becomes empty.
            size_t len = r.Length;
            if (r.TrimRight)
              while (len > 0 && p[len - 1] == ' ') --len;
            c.S.emplace_back(reinterpret_cast<const char*>(p), len);
            break;
          }
          case SQL_VARYING: {
            uint16_t len;
            std::memcpy(&len, p, sizeof len);
            c.S.emplace_back(reinterpret_cast<const char*>(p + 2), len);
            break;
          }
          case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, p, sizeof id);
            // The row carries only the blob's id. The content takes further calls for each row, in
            // the transaction of the cursor and while it is still open.
            c.S.push_back(ReadBlob(st, impl.Att, tra, &id));
            break;
          }
          // Types without a case were already refused when the columns were described, and
          // SQL_NULL is handled above the switch.
          default:
            break;
        }
      }
    }
    rs->close(&st);
    // A successful close gave up the interface; with the pointer cleared, the handlers below do
    // not release it again.
    rs = nullptr;
    Release(out);
    // Set only when the fetch is complete, so a query that fails partway counts no rows.
    medir.Linhas = static_cast<long>(cols.empty() ? 0 : cols[0].Nulo.size());
  } catch (const FbException& e) {
    Release(rs);
    Release(out);
    RaiseSql(e, "Erro ao executar o comando SQL", original);
  } catch (...) {
    // Takes the exceptions raised above that do not come from the client, such as a wrong number
    // of parameters, and passes them on unchanged.
    Release(rs);
    Release(out);
    throw;
  }
  data->FecharCarga();
  return data;
}

// Runs a command that returns no rows. The values are bound as in Consultar.
void Executar(TkDMConexao& con, const std::string& sql, const std::vector<rtl::Variant>& values,
              const std::string& original) {
  auto& impl = con.Impl();
  impl.RequireAtt();
  TMedirComando medir(sql);
  ThrowStatusWrapper st(Master()->getStatus());
  struct Disposer {
    ThrowStatusWrapper& s;
    ~Disposer() { s.dispose(); }
  } disposer{st};
  // With nothing open the statement gets a read-write transaction of its
  // own, committed when it succeeds.
  ITransaction* own = impl.Pilha.empty() ? impl.StartReadWrite() : nullptr;
  // With a level open the command joins its transaction and leaves the commit to whoever opened
  // it. If that is a report's snapshot, the engine refuses writes and RaiseSql reports the
  // read-only transaction.
  ITransaction* tra = own ? own : impl.Atual();
  InputMessage in;
  try {
    // Inside the try, so that a failed prepare also rolls back the transaction opened above.
    IStatement* stmt = impl.Preparar(st, sql, original);
    BuildInput(st, stmt, values, in, original, impl.Entradas[stmt]);
    stmt->execute(&st, tra, in.Meta, in.Buffer.empty() ? nullptr : in.Buffer.data(), nullptr, nullptr);
    // If the commit fails, the transaction is still held and the handler below rolls it back.
    if (own) own->commit(&st);
  } catch (const FbException& e) {
    if (own) {
      try {
        own->rollback(&st);
      } catch (const FbException&) {
        // A failed rollback is not reported: the caller gets the error that caused it.
        own->release();
      }
    }
    RaiseSql(e, "Erro ao executar o comando SQL", original);
  } catch (...) {
    if (own) {
      try {
        own->rollback(&st);
      } catch (const FbException&) {
        own->release();
      }
    }
    throw;
  }
}

// Fetches each row and only counts it, with no conversion to columns and no entry in the
// statistics. It binds nothing, so the text must have no parameters.
size_t BuscarBruto(TkDMConexao& con, const std::string& sql) {
  auto& impl = con.Impl();
  impl.RequireAtt();
  ThrowStatusWrapper st(Master()->getStatus());
  struct Disposer {
    ThrowStatusWrapper& s;
    ~Disposer() { s.dispose(); }
  } disposer{st};
  size_t rows = 0;
  try {
    ITransaction* tra = impl.Atual();
    IStatement* stmt = impl.Preparar(st, sql, sql);
    IMessageMetadata* out = stmt->getOutputMetadata(&st);
    std::vector<unsigned char> buf(out->getMessageLength(&st));
    IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, out, 0);
    while (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) ++rows;
    rs->close(&st);
    out->release();
  } catch (const FbException& e) {
    RaiseSql(e, "Erro ao executar o comando SQL", sql);
  }
  return rows;
}

// Meant to be called from a thread other than the one running the statement. Holding the mutex for
// the whole loop keeps the connections in the list and their attachments from going away; one
// without an attachment is skipped.
void CancelarAnexos() {
  const std::lock_guard<std::mutex> g(gAnexosMutex);
  for (TkDMConexao::TImpl* impl : Anexos()) impl->Cancelar();
}

// ------------------------------------------------------------ the module

TEstatisticaComandos EstatisticaComandos() { return Contagem().Total; }

// Orders by the total time of a text, not by its average: 100 runs of 0.01 s come before a single
// run of 0.5 s. Asking for more than there are returns what there is.
std::vector<TComandoMedido> ComandosMaisDemorados(size_t n) {
  std::vector<TComandoMedido> v;
  for (const auto& [sql, m] : Contagem().Textos) v.push_back(m);
  std::sort(v.begin(), v.end(), [](const TComandoMedido& a, const TComandoMedido& b) { return a.Segundos > b.Segundos; });
  if (v.size() > n) v.resize(n);
  return v;
}

// Emptying the texts also makes room under the limit of 4096, so texts that had been left out can
// get entries again.
void ZerarEstatisticaComandos() {
  auto& c = Contagem();
  c.Total = {};
  c.Textos.clear();
}

// Tells "server:path" from a local path by the first colon. "srv:/d/a.fdb" and "srv/3050:/d/a.fdb"
// are remote; "C:\\a.fdb" is local because one letter before the colon is a drive, and
// "/d/a:b.fdb" because it starts with a slash.
bool EhRemoto(std::string_view dsn) {
  size_t p = dsn.find(':');
  return p != std::string_view::npos && p > 1 && dsn.find('/') != 0;
}

TConfiguracaoConexao ConfiguracaoPadrao(std::string_view defaultDatabase) {
  TConfiguracaoConexao cfg;
  // An unset variable and an empty one both come out as an empty string, which Conectar takes as
  // not given.
  auto env = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
  };
  cfg.Database = env("KRW_DB");
  if (cfg.Database.empty()) cfg.Database = std::string(defaultDatabase);
  cfg.User = env("KRW_DB_USER");
  cfg.Password = env("KRW_DB_PASSWORD");
  cfg.Role = env("KRW_DB_ROLE");
  std::string kind = env("KRW_TIPOCON");
  // Text that does not start with a number gives 0, the same as leaving the variable unset.
  cfg.TipoCon = kind.empty() ? 0 : std::atoi(kind.c_str());
  return cfg;
}

TkDMConexao::TkDMConexao() : FImpl(std::make_unique<TImpl>()) {}
TkDMConexao::~TkDMConexao() = default;

bool TkDMConexao::Conectado() const { return FImpl->Att != nullptr; }

// Closes the current connection before checking the new settings, so a failed call leaves the
// object disconnected. FCfg changes only once the attach has succeeded.
void TkDMConexao::Conectar(const TConfiguracaoConexao& cfg) {
  Desconectar();
  if (cfg.Database.empty()) throw Db::EDatabaseError("Banco de dados não informado");
  if (BancoInterrompido()) throw EExecucaoInterrompida("Execução interrompida");
  if (EhRemoto(cfg.Database)) {
    // "host/port:path": a port is a number (or a service's name).
    const std::string endereco = cfg.Database.substr(0, cfg.Database.find(':'));
    const size_t barra = endereco.find('/');
    if (barra != std::string::npos) {
      const std::string porta = endereco.substr(barra + 1);
      // The tests run in this order so that std::stoi sees one to five digits and cannot throw.
      // "3050" passes; "0" and "70000" are outside the range and must then be known service names
      // to be accepted.
      const bool numero = !porta.empty() && porta.find_first_not_of("0123456789") == std::string::npos &&
                          porta.size() <= 5 && std::stoi(porta) >= 1 && std::stoi(porta) <= 65535;
      if (!numero && (porta.empty() || ::getservbyname(porta.c_str(), "tcp") == nullptr))
        throw Db::EDatabaseError("Endereço de servidor inválido: " + cfg.Database + " (a porta '" + porta +
                                 "' não é um número de 1 a 65535 nem um serviço conhecido)");
    }
  } else {
    std::error_code ec;
    // With an error_code a missing file is not an error, just false. So ec reports a path that
    // could not be examined, and the two cases get different messages.
    const bool existe = std::filesystem::exists(cfg.Database, ec);
    if (ec)
      throw Db::EDatabaseError("Banco de dados inacessível: " + cfg.Database + " (" +
                               (ec == std::errc::too_many_symbolic_link_levels
                                    ? std::string("o caminho tem um laço de links simbólicos")
                                    : ec == std::errc::permission_denied ? std::string("sem permissão no caminho")
                                                                         : ec.message()) +
                               ")");
    if (!existe) throw Db::EDatabaseError("Banco de dados não encontrado: " + cfg.Database);
  }
  ThrowStatusWrapper st(Master()->getStatus());
  IXpbBuilder* dpb = nullptr;
  try {
    dpb = Master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    // The user name goes in even when none was set; a password and a role are sent only if given.
    dpb->insertString(&st, isc_dpb_user_name, cfg.User.empty() ? kUsuarioEmbutido : cfg.User.c_str());
    if (!cfg.Password.empty()) dpb->insertString(&st, isc_dpb_password, cfg.Password.c_str());
    if (!cfg.Role.empty()) dpb->insertString(&st, isc_dpb_sql_role_name, cfg.Role.c_str());
    // Texts travel in UTF-8 both ways, which matches the character set BuildInput declares for
    // bound texts.
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    IProvider* prov = Master()->getDispatcher();
    IAttachment* att =
        prov->attachDatabase(&st, cfg.Database.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    prov->release();
    dpb->dispose();
    // Cleared so that the handler below does not dispose of it a second time.
    dpb = nullptr;
    {
      // An interruption that came while the attach ran finds the attachment
      // here and cancels what it runs next.
      const std::lock_guard<std::mutex> g(gAnexosMutex);
      FImpl->Att = att;
    }
    st.dispose();
  } catch (const FbException& e) {
    // The status is read into flags and a message first, then the builder and the status are
    // freed, and only then is one of the exceptions raised.
    const IStatus* status = e.getStatus();
    const std::string msg = StatusText(status);
    const bool emUso = HasCode(status, isc_already_opened);
    const bool semResposta = HasCode(status, isc_network_error) || HasCode(status, isc_unavailable);
    // A login refused by a server when the user or the password was left out gets the general
    // message plus a hint on where to set them, instead of being reported as wrong credentials.
    const bool semCredenciais = HasCode(status, isc_login) && EhRemoto(cfg.Database) &&
                                (cfg.User.empty() || cfg.Password.empty());
    const bool credenciaisRecusadas = HasCode(status, isc_login) && !semCredenciais;
    // Only for a local path, where the missing privilege is explained as lack of write permission
    // on the file.
    const bool semEscrita = HasCode(status, isc_no_priv) && !EhRemoto(cfg.Database);
    if (dpb) dpb->dispose();
    st.dispose();
    if (emUso)
      throw EBancoIndisponivel("O banco de dados " + cfg.Database +
                                   " está em uso por outro programa, que o abriu só para si; tente de novo quando "
                                   "ele o fechar.");
    if (semResposta)
      throw EBancoIndisponivel("O servidor do banco de dados " + cfg.Database + " não respondeu: " + msg);
    if (credenciaisRecusadas)
      throw Db::EDatabaseError("O servidor do banco de dados " + cfg.Database +
                               " recusou o usuário e a senha de KRW_DB_USER e KRW_DB_PASSWORD. Banco de dados: " + msg);
    if (semEscrita)
      throw Db::EDatabaseError("O banco de dados " + cfg.Database +
                               " não pode ser gravado por este usuário: o motor embutido abre o arquivo para leitura e "
                               "escrita mesmo para um relatório, que só lê; dê ao usuário permissão de gravação no "
                               "arquivo. Banco de dados: " + msg);
    throw Db::EDatabaseError("Não foi possível conectar ao banco de dados " + cfg.Database + ": " + msg +
                             (semCredenciais ? ". Informe o usuário e a senha do servidor em KRW_DB_USER e "
                                               "KRW_DB_PASSWORD."
                                             : ""));
  }
  FCfg = cfg;
}

void TkDMConexao::Desconectar() { FImpl->Fechar(); }

// The arguments are not used. The first call opens a read-write transaction and a call inside it
// sets a save point, KRW_SP1 for the first on a connection. Over a report's read-only snapshot it
// opens a separate read-write transaction, which later statements then use.
void TkDMConexao::StartTransaction(int, bool, bool) {
  FImpl->RequireAtt();
  if (FImpl->ReadWriteOpen()) {
    Frame f;
    f.SavePoint = true;
    f.Usuario = true;
    f.Nome = "KRW_SP" + std::to_string(++FImpl->SavePoints);
    // Run before the frame is pushed, so a failure leaves the stack as it was.
    FImpl->Exec(FImpl->Atual(), "SAVEPOINT " + f.Nome);
    FImpl->Pilha.push_back(f);
    return;
  }
  Frame f;
  f.Tra = FImpl->StartReadWrite();
  f.Usuario = true;
  FImpl->Pilha.push_back(f);
}

namespace {
// Ends the innermost level, for Commit and RollBack alike. It raises if that level lies below the
// barrier of a nested run or was not opened by StartTransaction.
void EndFrame(TkDMConexao::TImpl& impl, bool commit) {
  if (impl.Pilha.size() <= impl.Barreira || !impl.Pilha.back().Usuario)
    throw Db::EDatabaseError(commit ? "Commit sem transação iniciada" : "RollBack sem transação iniciada");
  impl.DesligarCancelamento();
  Frame f = impl.Pilha.back();
  impl.Pilha.pop_back();
  if (f.SavePoint) {
    // After an interruption the transaction it is part of is rolled back
    // whole; nothing more runs before that.
    if (!commit && BancoInterrompido()) return;
    impl.Exec(impl.Atual(), (commit ? "RELEASE SAVEPOINT " : "ROLLBACK TO SAVEPOINT ") + f.Nome);
    // Rolling back to a save point undoes the work but keeps the save point, so it is released as
    // a second step.
    if (!commit) impl.Exec(impl.Atual(), "RELEASE SAVEPOINT " + f.Nome);
    return;
  }
  ThrowStatusWrapper st(Master()->getStatus());
  struct Disposer {
    ThrowStatusWrapper& s;
    ~Disposer() { s.dispose(); }
  } disposer{st};
  try {
    if (commit) f.Tra->commit(&st);
    else f.Tra->rollback(&st);
  } catch (const FbException& e) {
    std::string msg = StatusText(e.getStatus());
    // A transaction whose rollback failed is given up: its frame is already off the stack and is
    // not put back.
    if (!commit) Release(f.Tra);
    else impl.Pilha.push_back(f);  // still open: the caller may roll back
    throw Db::EDatabaseError(std::string(commit ? "Falha no commit: " : "Falha no rollback: ") + msg);
  }
  // Work committed here should be seen by later reads outside transactions.
  if (commit && impl.Padrao) {
    try {
      // Atual starts a new default transaction at the next read that needs one.
      impl.Padrao->commit(&st);
      impl.Padrao = nullptr;
    } catch (const FbException&) {
      Release(impl.Padrao);
    }
  }
}
}  // namespace

void TkDMConexao::Commit(int) { EndFrame(*FImpl, true); }
void TkDMConexao::RollBack(int) { EndFrame(*FImpl, false); }

// Commits from the innermost level outwards and stops at the barrier or at a report's snapshot. A
// commit that fails raises out of the loop, with its level and those under it still open.
void TkDMConexao::CommitAll(int) {
  while (FImpl->Pilha.size() > FImpl->Barreira && FImpl->Pilha.back().Usuario) EndFrame(*FImpl, true);
}

// A report's snapshot alone does not count as a transaction here; only read-write work does.
bool TkDMConexao::InTransaction() const { return FImpl->ReadWriteOpen(); }

void TkDMConexao::ExecutarComando(std::string_view sql) {
  FImpl->RequireAtt();
  std::string text(sql);
  // The second test also covers a read-only level on top: the command runs in it, and a write is
  // refused with the message from Exec.
  if (FImpl->ReadWriteOpen() || !FImpl->Pilha.empty()) {
    FImpl->Exec(FImpl->Atual(), text);
    return;
  }
  // Nothing open: a transaction of its own, committed.
  ITransaction* t = FImpl->StartReadWrite();
  ThrowStatusWrapper st(Master()->getStatus());
  try {
    FImpl->Exec(t, text);
    t->commit(&st);
    st.dispose();
  } catch (const FbException& e) {
    // Only the commit gets here, since Exec turns client errors into exceptions of its own; those
    // go to the handler below, which rolls back.
    std::string msg = StatusText(e.getStatus());
    st.dispose();
    Release(t);
    throw Db::EDatabaseError("Falha no commit: " + msg);
  } catch (...) {
    try {
      t->rollback(&st);
    } catch (const FbException&) {
      t->release();
    }
    st.dispose();
    throw;
  }
}

TkDMConexao& kDMConexao() {
  // Never destroyed: the client library may already be shut down when static
  // objects go, and the engine rolls back what is open at process end.
  static TkDMConexao* con = new TkDMConexao();
  return *con;
}

// Raises the barrier to the current depth. If the outer run has two levels open, the nested one's
// first StartTransaction makes the third, and its Commit can end only that one. The former barrier
// is kept, so nested runs can contain others.
TkExecucaoAninhada::TkExecucaoAninhada() {
  auto& impl = kDMConexao().Impl();
  FBarreiraAnterior = impl.Barreira;
  impl.Barreira = impl.Pilha.size();
}

TkExecucaoAninhada::~TkExecucaoAninhada() {
  auto& impl = kDMConexao().Impl();
  // What the nested run started and left open is undone with it.
  while (impl.Pilha.size() > impl.Barreira && impl.Pilha.back().Usuario) {
    try {
      EndFrame(impl, false);
    } catch (...) {
      // A destructor must not let an exception out, so a failed rollback ends the loop and the
      // barrier is still restored below.
      break;
    }
  }
  impl.Barreira = FBarreiraAnterior;
}

TkLeituraRelatorio::TkLeituraRelatorio() {
  auto& impl = kDMConexao().Impl();
  impl.RequireAtt();
  if (impl.ReadWriteOpen()) return;  // reads through the open read-write work
  // Reached with no read-write work open. FAberta records that this object pushed the snapshot, so
  // that the destructor leaves a transaction opened by others alone.
  Frame f;
  f.Tra = impl.StartSnapshotReadOnly();
  f.ReadOnly = true;
  impl.Pilha.push_back(f);
  FAberta = true;
}

TkLeituraRelatorio::~TkLeituraRelatorio() {
  if (!FAberta) return;
  auto& impl = kDMConexao().Impl();
  impl.DesligarCancelamento();
  // Transactions a run left open above its own are rolled back with it.
  ThrowStatusWrapper st(Master()->getStatus());
  // Pops down to the snapshot pushed by the constructor. With a snapshot, a read-write transaction
  // and a save point on the stack, the save point is dropped, the transaction rolled back and the
  // snapshot committed.
  while (!impl.Pilha.empty()) {
    Frame f = impl.Pilha.back();
    impl.Pilha.pop_back();
    if (f.Tra) {
      try {
        if (f.ReadOnly) f.Tra->commit(&st);
        else f.Tra->rollback(&st);
      } catch (const FbException&) {
        f.Tra->release();
      }
    }
    // The innermost read-only level not opened by StartTransaction is this object's own; stopping
    // there keeps the levels of an outer run.
    if (f.ReadOnly && !f.Usuario) break;
  }
  st.dispose();
}

}  // namespace Kdmconexao_u
