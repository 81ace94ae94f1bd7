#pragma once
// How krw ends when it is told to stop (Ctrl-C, SIGINT; SIGTERM).
//
// Decisions:
// - SIGINT and SIGTERM are blocked from the start of main in every thread
//   (the threads made later inherit the mask: the renderer's, the database
//   engine's) and taken by one watcher thread (sigwait). No handler ever runs
//   inside the engine, and the engine's own handlers never see them.
// - The first signal interrupts the work: the database's (the statement each
//   attachment runs is cancelled through the client API, nothing starts
//   after it: Kdmconexao_u::InterromperBanco) and the report's (its progress
//   answers "cancel"). The main thread unwinds as from a failure, prints one
//   line ("krw: execução interrompida; nenhum arquivo gravado") and ends with
//   128 + the signal, the connection detached and the client library shut
//   down on its way out: the process never ends while the engine holds one
//   of the locks every process of the machine shares. When nothing runs in
//   the engine (it never started, or has shut down), the first signal ends
//   the process at once.
// - Should the engine not answer (a lock another process left held), krw
//   says after a few seconds that it waits and that a second signal ends it
//   at once. The second signal is the hard stop: the pending outputs (and a
//   database being built) are removed and the process ends there.
// - A signal that comes once the result is being delivered is ignored: the
//   run ends as written (a second one then ends the process at once, the
//   result in place). ComecarEntrega decides which came first.
namespace krwhost {

// Blocks the signals and starts the watcher; first thing in main, before any
// thread exists.
void IniciarInterrupcao();

// The signal that interrupted the process (SIGINT or SIGTERM); 0 while none.
int SinalInterrupcao() noexcept;

// The end of an interrupted process: prints the one line (once) and answers
// the exit code, 128 + the signal. Answers `codigo` when no signal came.
int FimInterrompido(int codigo);

// The command's result is about to take its place (the output's delivery, a
// built database's rename): answers false when a signal came first (the
// result must not be delivered), else true, and every later signal is
// ignored, so "nenhum arquivo gravado" is never said of a result delivered.
bool ComecarEntrega();

// Called before the progress bar's line is left on the terminal: the line
// the hard stop prints clears it first.
void BarraVisivel(bool visivel) noexcept;

}  // namespace krwhost
