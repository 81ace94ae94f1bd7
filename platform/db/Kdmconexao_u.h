#pragma once
// The process's one connection to the payroll database (Firebird 3 through its
// own client API). Embedded by default: a database file path, user SYSDBA, no
// server; a "host:path" (or "host/port:path") DSN reaches a server with the
// same code.
//
// Transactions. Statements run in the innermost open transaction:
//  - a report run opens a read-only snapshot transaction (TkLeituraRelatorio)
//    in which any write fails with the server's read-only error;
//  - StartTransaction opens a read-write transaction for the simulations; a
//    StartTransaction inside an open read-write transaction is a save point
//    (Commit releases it, RollBack undoes back to it);
//  - with nothing open, statements use a read-only read-committed
//    transaction that the connection keeps and renews after commits.
// A report run started while a read-write transaction is already open (the
// test fixture's, holding its inserted rows) reads through that transaction.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exception.h"

namespace Kdmconexao_u {

// The longest text (bytes) a statement binds as one value.
inline constexpr size_t kMaiorTextoLigado = 32765;

// Where and how to connect. Fill with ConfiguracaoPadrao() and override.
struct TConfiguracaoConexao {
  std::string Database;  // file path or host:path
  std::string User;      // empty: SYSDBA (embedded)
  std::string Password;  // empty for embedded access
  std::string Role;
  int TipoCon = 0;  // the connection kind PegarTipoCon answers
};

// The settings from the environment: KRW_DB (database), KRW_DB_USER,
// KRW_DB_PASSWORD, KRW_DB_ROLE, KRW_TIPOCON. The database falls back to
// defaultDatabase (the host passes the sample database).
TConfiguracaoConexao ConfiguracaoPadrao(std::string_view defaultDatabase = {});

// A server DSN ("host:path", "host/port:path") rather than a local file. A
// single letter before ":" would be a drive, not a host.
bool EhRemoto(std::string_view dsn);

class TkDMConexao {
 public:
  TkDMConexao();
  ~TkDMConexao();
  TkDMConexao(const TkDMConexao&) = delete;
  TkDMConexao& operator=(const TkDMConexao&) = delete;

  // Opens the database; a connection already open is closed first. Errors
  // name the database ("Banco de dados não encontrado: <path>" ...).
  void Conectar(const TConfiguracaoConexao& cfg);
  // Rolls back whatever is open and detaches.
  void Desconectar();
  bool Conectado() const;
  const TConfiguracaoConexao& Configuracao() const { return FCfg; }

  int PegarTipoCon() const { return FCfg.TipoCon; }
  void SetTipoCon(int kind) { FCfg.TipoCon = kind; }

  // Read-write transactions (the id is accepted and not used: one chain).
  void StartTransaction(int id = 1, bool = false, bool = false);
  void Commit(int id = 1);
  void RollBack(int id = 1);
  // Commits every transaction opened with StartTransaction.
  void CommitAll(int id = 1);
  bool InTransaction() const;
  // A flag the simulations set and read back; nothing depends on it here.
  void ControleConexao(bool on) { FControleConexao = on; }
  bool GetControleConexao() const { return FControleConexao; }
  // The companies the user may see, as a selection text ("1;2") for
  // FilterInterval; empty when the user may see every company. Read from
  // the host's settings (defined with them, in the report component).
  std::string PegarCodigoEmpresaDireitoUsuario() const;

  // Runs a statement that returns no rows (DDL, INSERT ...) in the current
  // transaction; DDL needs an open read-write transaction or runs in its own.
  void ExecutarComando(std::string_view sql);

  struct TImpl;
  TImpl& Impl() { return *FImpl; }

 private:
  friend class TkLeituraRelatorio;
  std::unique_ptr<TImpl> FImpl;
  TConfiguracaoConexao FCfg;
  bool FControleConexao = false;
};

// The process's connection module.
TkDMConexao& kDMConexao();
inline int PegarTipoCon() { return kDMConexao().PegarTipoCon(); }

// What the statements run through the connection cost: how many ran, how
// many different texts they were, the rows they returned and the time from
// preparing each to its last row decoded (or its execution). Always kept (a
// clock read at each end of a statement); a benchmark sets it to zero before
// a run and reads it after.
struct TEstatisticaComandos {
  long Comandos = 0;
  long Distintos = 0;
  long Linhas = 0;
  double Segundos = 0;
};
TEstatisticaComandos EstatisticaComandos();
void ZerarEstatisticaComandos();
// One statement text's share of those figures: its executions, rows and
// time. The texts kept are the first 4096 distinct ones since the last reset.
struct TComandoMedido {
  std::string Sql;
  long Vezes = 0;
  long Linhas = 0;
  double Segundos = 0;
};
// The n statement texts that took longest in all, slowest first.
std::vector<TComandoMedido> ComandosMaisDemorados(size_t n);

// The scope of a report run nested in another (RepInterno): the
// transactions the caller holds open are out of the nested run's reach.
// Its CommitAll commits, and its Commit and RollBack end, only what it
// started itself (a Commit or RollBack with nothing of its own raises as with
// nothing open); what it leaves open is rolled back at the end of the scope.
class TkExecucaoAninhada {
 public:
  TkExecucaoAninhada();
  ~TkExecucaoAninhada();
  TkExecucaoAninhada(const TkExecucaoAninhada&) = delete;
  TkExecucaoAninhada& operator=(const TkExecucaoAninhada&) = delete;

 private:
  size_t FBarreiraAnterior = 0;
};

// The read-only transaction of one report run: opened by the constructor,
// ended by the destructor (also when the run fails).
class TkLeituraRelatorio {
 public:
  TkLeituraRelatorio();
  ~TkLeituraRelatorio();
  TkLeituraRelatorio(const TkLeituraRelatorio&) = delete;
  TkLeituraRelatorio& operator=(const TkLeituraRelatorio&) = delete;

 private:
  bool FAberta = false;
};

}  // namespace Kdmconexao_u
