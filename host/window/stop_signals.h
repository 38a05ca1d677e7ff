// stop_signals.h: a request from outside to stop (SIGTERM, SIGINT and SIGHUP
// on POSIX; Ctrl+C, Ctrl+Break and the console's closing on Windows) ends
// the run the way a quit does, and then the process ends as a shell expects:
// on POSIX it dies of that signal, on Windows it exits with the status a
// POSIX shell would show for the matching signal, 128 + its number (Ctrl+C
// and Ctrl+Break as SIGINT, 130; the console closing as SIGHUP, 129).
//
// The handler only records the request and wakes a back-end sleeping on
// stopSignalFd (a pipe, POSIX) or stopSignalEvent (an event, Windows). The
// run is ended later, outside the handler, by the first wait that calls
// endIfStopSignalled: it exits through std::exit, so every atexit handler
// (the capture, say) runs, and on POSIX the last of them re-raises the
// signal with its default action. A second request while the first is
// pending ends the process at once. A program that reaches no wait within a
// second of the first request is ended from a watchdog (POSIX: SIGALRM;
// Windows: the console handler's own thread) with a line on stderr, without
// writing anything more (no atexit handler runs).
//
// stop_signals_posix.cpp and stop_signals_windows.cpp implement it.
#pragma once

namespace host {

// Installs the handlers (POSIX signals ignored at start, as under nohup,
// stay ignored). Call it once, first thing in main, before any other atexit
// registration: the re-raise must run after every other handler. In a web
// page it does nothing: a page gets no signals.
void catchStopSignals();
// The pipe's read end to watch for a signal, or -1 before catchStopSignals
// and on Windows.
int stopSignalFd();
// Empties the pipe; call when stopSignalFd is readable.
void drainStopSignalFd();
// Windows: the manual-reset event (a HANDLE) that is set once a request has
// come, or null before catchStopSignals. Not defined elsewhere.
void* stopSignalEvent();
// If a stop request has arrived, ends the process as described above.
void endIfStopSignalled();
// Whether a stop signal has arrived: an atexit handler then leaves the exit
// status to the re-raise.
bool stopSignalCaught();

}  // namespace host
