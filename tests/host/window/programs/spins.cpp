// spins.cpp: a program on the host that opens a window and then computes for
// ever without waiting for a message, as a student's drawing loop that never
// calls nextEvent does. It prints "spinning" once it is in the loop.
#include <cstdio>

#include "host/host.h"
#include "host/window/stop_signals.h"

namespace {

std::intptr_t plainProc(host::Window* window, std::uint32_t type, std::uintptr_t wParam, std::intptr_t lParam) {
    return host::defWindowProc(window, type, wParam, lParam);
}

}  // namespace

int main() {
    host::catchStopSignals();
    host::registerClass({"Spins", plainProc, host::rgb(255, 255, 255)});
    host::Window* window = host::createWindow("Spins", "Spins", host::WS_CAPTION | host::WS_SYSMENU, 0, 0, 601, 540);
    host::showWindow(window, host::SHOW_NORMAL);
    std::puts("spinning");
    std::fflush(stdout);
    volatile unsigned long turns = 0;
    for (;;) turns = turns + 1;
}
