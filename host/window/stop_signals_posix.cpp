// stop_signals_posix.cpp: the stop signals' handler, self-pipe, watchdog and
// re-raise.
//
// The first stop signal also arms a one-second alarm. A program that reaches
// a wait before it rings is ended there as usual (endIfStopSignalled, which
// disarms it); one that is still busy when it rings is ended from the alarm's
// handler, which may use async-signal-safe calls only: it writes one line to
// stderr and dies of the stop signal, leaving stdio buffers, the script file's
// pending ticks and any capture unwritten.
#include "host/window/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

volatile std::sig_atomic_t caught = 0;   // the signal number, or 0
int pipeEnds[2] = {-1, -1};

#ifndef __EMSCRIPTEN__
volatile std::sig_atomic_t ending = 0;   // a wait has begun the orderly end
constexpr int STOP_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
// How long a program that is not waiting gets to reach a wait.
constexpr unsigned GRACE_SECONDS = 1;

// Writes all of text to stderr; async-signal-safe.
void writeStderr(const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0') ++length;
    while (length > 0) {
        const ssize_t written = write(STDERR_FILENO, text, length);
        if (written <= 0) return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

// Dies of the caught signal (its handler was reset when it came), or exits
// with the status a shell would show if it cannot be delivered.
[[noreturn]] void dieOfCaughtSignal() {
    const int number = caught;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(number, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(number);
    _exit(128 + number);
}

// Only async-signal-safe calls here.
void onAlarm(int) {
    if (ending != 0 || caught == 0) return;
    const int number = caught;
    writeStderr(number == SIGTERM  ? "kanvo: stopped by SIGTERM while not waiting for events\n"
                : number == SIGINT ? "kanvo: stopped by SIGINT while not waiting for events\n"
                                   : "kanvo: stopped by SIGHUP while not waiting for events\n");
    dieOfCaughtSignal();
}

// Only async-signal-safe calls here.
void onStopSignal(int number) {
    const int savedErrno = errno;
    if (caught == 0) {
        caught = number;
        struct sigaction watchdog {};
        watchdog.sa_handler = onAlarm;
        sigemptyset(&watchdog.sa_mask);
        sigaction(SIGALRM, &watchdog, nullptr);
        alarm(GRACE_SECONDS);
    }
    const char byte = 0;
    // A full pipe already holds a wake-up: a lost byte loses nothing.
    if (write(pipeEnds[1], &byte, 1) < 0) {}
    errno = savedErrno;
}

void reraiseAtExit() {
    const int number = caught;
    if (number == 0) return;
    // Dying by the signal skips the stdio flush that exit would do next.
    std::fflush(nullptr);
    std::signal(number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(number);
    // Not reached unless the signal could not be delivered; exit carries on
    // with the status a shell would have shown.
}
#endif

}  // namespace

void catchStopSignals() {
#ifdef __EMSCRIPTEN__
    // A web page gets no signals: no pipe (the page's runtime has no use for
    // one), no handlers and no re-raise; stopSignalFd stays -1.
#else
    if (pipeEnds[0] >= 0) return;
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) pipeEnds[0] = pipeEnds[1] = -1;
    std::atexit(reraiseAtExit);
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int number : STOP_SIGNALS) {
        struct sigaction previous {};
        if (sigaction(number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        sigaction(number, &action, nullptr);
    }
#endif
}

bool stopSignalCaught() { return caught != 0; }

int stopSignalFd() { return pipeEnds[0]; }

void drainStopSignalFd() {
    char bytes[64];
    while (pipeEnds[0] >= 0 && read(pipeEnds[0], bytes, sizeof bytes) > 0) {}
}

void endIfStopSignalled() {
    if (caught == 0) return;
#ifndef __EMSCRIPTEN__
    ending = 1;
    alarm(0);
#endif
    std::exit(128 + caught);
}

}  // namespace host
