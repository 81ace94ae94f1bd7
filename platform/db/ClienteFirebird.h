#pragma once
// The Firebird client library of the process: the master interface every
// database call goes through, the configuration root the library reads, and
// its shutdown at exit.
//
// Decisions:
// - Several processes open one database file at once (users of one payroll
//   office, or a report started while another runs): the embedded engine runs
//   in its shared mode (ServerMode = SuperClassic), whose locks live in the
//   lock directory every process shares. The library's default, the exclusive
//   mode, refuses a second process ("Database already opened with engine
//   instance, incompatible with current").
// - The mode is set without touching the system's configuration: the first
//   use makes a private configuration root (a directory
//   "krw-firebird-<pid>-XXXXXX" holding a firebird.conf that sets the mode and
//   then includes the installed one, and links to everything else of the
//   installed root: plug-ins, messages, character sets) and names it in
//   FIREBIRD before the library reads its configuration. The root goes in
//   TMPDIR, else /tmp, else /var/tmp: the first that takes it. When none
//   does, the library is not started (EBancoIndisponivel naming the
//   directories): the engine never runs in its exclusive mode, which would
//   lock every other user out of the file.
// - A process is never ended inside the engine: the engine keeps locks in
//   the lock directory every process shares (one of them the mutex of its
//   trace configuration), and a process that ends while one of its threads
//   holds one leaves it held, so that every later attach on the machine
//   waits for ever. An interruption (InterromperBanco, from another thread:
//   krw's signal watcher) cancels the statement each open attachment runs,
//   through the client API, and refuses every attach and statement after it;
//   the thread that ran it gets the failure, unwinds and detaches, and the
//   library is shut down at exit. Work that has nothing running in the
//   engine (the library never started, or shut down) can be ended at once:
//   InterromperBanco says so, with the library's state held.
// - A FIREBIRD root the user set is honoured unchanged: its firebird.conf
//   decides the mode (runs at once on one embedded file need ServerMode =
//   SuperClassic or Classic there). Child processes inherit the private root
//   while this process lives.
// - At exit the process connection is closed and the library shut down
//   (attachments detached, its threads and objects ended), then the private
//   root removed; a signal handler that ends the process at once removes the
//   root with RemoverRaizNoSinal. A process killed outright leaves its root (a
//   directory of links); the next process that makes one in that directory
//   removes the roots of the same user whose process is gone (the pid in the
//   name).
// - The engine looks for its ICU library by trying one versioned name after
//   another (4.19 down to 4.0, 5.x, ... up to the installed one), each a full
//   search of the library directories: about two thousand failed file opens,
//   a third of a small report's run. The process answers those requests
//   itself (a `dlopen` of its own, ahead of the C library's): a name of an
//   ICU library of another version than the one the build found
//   (KRW_ICU_VERSAO) fails at once, without a search. Only while that
//   version loads: on a system without it, every request goes to the search
//   as before.
#include <firebird/Interface.h>

#include "db/DataSet.h"

namespace Kdmconexao_u {

// A database that cannot be used now, through no fault of the request: a
// file another program holds, a server that does not answer, an engine that
// cannot be set up. A failed run, not bad input.
class EBancoIndisponivel : public Db::EDatabaseError {
 public:
  using Db::EDatabaseError::EDatabaseError;
};

// The work of a process that was interrupted (InterromperBanco): no attach
// or statement starts after it, and a statement it cancelled fails with it.
class EExecucaoInterrompida : public Db::EDatabaseError {
 public:
  using Db::EDatabaseError::EDatabaseError;
};

// The client library's master interface, prepared on first use; throws
// EBancoIndisponivel when the private root cannot be made, and
// EExecucaoInterrompida after an interruption.
Firebird::IMaster* MasterFirebird();

// Closes the process connection and shuts the client library down. Runs at
// exit on its own (registered by the first MasterFirebird); the library is
// not usable afterwards.
void EncerrarClienteFirebird();

// Interrupts the process's database work; callable from any thread, once or
// more. Marks the process interrupted and cancels the statement every open
// attachment is running (the client API's cancel). When the library is not
// running (never started, or shut down), `seLivre` is called instead, with
// the library held from starting or shutting down until it returns: nothing
// of the engine's can be held then, and the caller may end the process there.
void InterromperBanco(void (*seLivre)());
bool BancoInterrompido();

// Removes the private configuration root with async-signal-safe calls only:
// for a signal handler that ends the process without exit's clean-up.
void RemoverRaizNoSinal();

}  // namespace Kdmconexao_u
