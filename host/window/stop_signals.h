// stop_signals.h: SIGTERM, SIGINT and SIGHUP end the run the way a quit
// does, and then the process dies of that signal, as a shell expects.
//
// The handler only records the signal and writes one byte into a pipe (which
// wakes a back-end sleeping on stopSignalFd). The run is ended later, outside
// the handler, by the first wait that calls endIfStopSignalled: it exits
// through std::exit, so every atexit handler (the capture, say) runs,
// and the last of them re-raises the signal with its default action. A
// second signal while the first is pending kills at once. A program that
// reaches no wait within a second of the first signal is ended from a
// watchdog alarm (SIGALRM) with a line on stderr, dying of the stop signal
// without writing anything more (no atexit handler runs).
#pragma once

namespace host {

// Installs the handlers (signals ignored at start, as under nohup, stay
// ignored). Call it once, first thing in main, before any other atexit
// registration: the re-raise must run after every other handler. In a web
// page it does nothing: a page gets no signals.
void catchStopSignals();
// The pipe's read end to watch for a signal, or -1 before catchStopSignals.
int stopSignalFd();
// Empties the pipe; call when stopSignalFd is readable.
void drainStopSignalFd();
// If a stop signal has arrived, ends the process as described above.
void endIfStopSignalled();
// Whether a stop signal has arrived: an atexit handler then leaves the exit
// status to the re-raise.
bool stopSignalCaught();

}  // namespace host
