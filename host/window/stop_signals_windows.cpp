// stop_signals_windows.cpp: stop requests from the console on Windows
// (Ctrl+C, Ctrl+Break, the console closing, log-off, shut-down) through
// SetConsoleCtrlHandler.
//
// The system runs the handler on a thread of its own, one per request. The
// first request is recorded in `caught` (the POSIX number of the signal it
// stands for), sets the stop event and then keeps the handler's thread as
// the watchdog: it waits up to GRACE_MS for a wait of the program to begin
// the orderly end (endIfStopSignalled sets `ending`). In time, a Ctrl+C or
// Ctrl+Break is reported handled and the program exits by itself; for the
// other requests the system ends the process as soon as the handler returns,
// so the handler never returns and the program's own exit ends it. Too late,
// the watchdog writes one line to stderr and terminates the process with the
// request's status, past every atexit handler and stdio buffer, as a signal's
// default action would. A second request terminates at once.
//
// The handler's thread touches only the atomic, the two events and Win32
// calls: the program's thread may hold any C runtime lock meanwhile.
#include <windows.h>

#include <atomic>
#include <cstdlib>

#include "host/window/stop_signals.h"

namespace host {
namespace {

constexpr int SIGNAL_HANGUP = 1;      // the console closing, log-off, shut-down
constexpr int SIGNAL_INTERRUPT = 2;   // Ctrl+C, Ctrl+Break
constexpr int STATUS_BASE = 128;      // a POSIX shell's status for death by a signal
// How long a program that is not waiting gets to reach a wait.
constexpr DWORD GRACE_MS = 1000;

std::atomic<int> caught{0};      // the signal number the first request stands for, or 0
HANDLE stopEvent = nullptr;      // set by the first request
HANDLE endingEvent = nullptr;    // set by the wait that begins the orderly end

int signalFor(DWORD request) {
    return request == CTRL_C_EVENT || request == CTRL_BREAK_EVENT ? SIGNAL_INTERRUPT : SIGNAL_HANGUP;
}

const char* describe(DWORD request) {
    switch (request) {
    case CTRL_C_EVENT: return "kanvo: stopped by Ctrl+C while not waiting for events\r\n";
    case CTRL_BREAK_EVENT: return "kanvo: stopped by Ctrl+Break while not waiting for events\r\n";
    case CTRL_CLOSE_EVENT: return "kanvo: stopped by the console closing while not waiting for events\r\n";
    default: return "kanvo: stopped by the session ending while not waiting for events\r\n";
    }
}

[[noreturn]] void terminateWith(int number) {
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_BASE + number));
    for (;;) Sleep(INFINITE);   // TerminateProcess does not return for the current process
}

// Bytes as they are: the lines end in CRLF, as the C runtime writes stderr.
void writeStderr(const char* text) {
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (err == nullptr || err == INVALID_HANDLE_VALUE) return;
    DWORD length = 0;
    while (text[length] != '\0') ++length;
    DWORD written = 0;
    WriteFile(err, text, length, &written, nullptr);
}

BOOL WINAPI onConsoleRequest(DWORD request) {
    int expected = 0;
    const int number = signalFor(request);
    if (!caught.compare_exchange_strong(expected, number)) terminateWith(expected);
    SetEvent(stopEvent);
    if (WaitForSingleObject(endingEvent, GRACE_MS) != WAIT_OBJECT_0) {
        writeStderr(describe(request));
        terminateWith(number);
    }
    if (request == CTRL_C_EVENT || request == CTRL_BREAK_EVENT) return TRUE;
    for (;;) Sleep(INFINITE);
}

}  // namespace

void catchStopSignals() {
    if (stopEvent != nullptr) return;
    stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    endingEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (stopEvent == nullptr || endingEvent == nullptr) return;
    SetConsoleCtrlHandler(onConsoleRequest, TRUE);
}

int stopSignalFd() { return -1; }

void drainStopSignalFd() {}

void* stopSignalEvent() { return stopEvent; }

bool stopSignalCaught() { return caught.load() != 0; }

void endIfStopSignalled() {
    const int number = caught.load();
    if (number == 0) return;
    SetEvent(endingEvent);
    std::exit(STATUS_BASE + number);
}

}  // namespace host
