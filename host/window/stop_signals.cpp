// stop_signals.cpp: the stop signals' handler, self-pipe and re-raise.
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
constexpr int STOP_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

// Only async-signal-safe calls here.
void onStopSignal(int number) {
    const int savedErrno = errno;
    caught = number;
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

int stopSignalFd() { return pipeEnds[0]; }

void drainStopSignalFd() {
    char bytes[64];
    while (pipeEnds[0] >= 0 && read(pipeEnds[0], bytes, sizeof bytes) > 0) {}
}

void endIfStopSignalled() {
    if (caught != 0) std::exit(128 + caught);
}

}  // namespace host
