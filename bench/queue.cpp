// queue.cpp: the cost of the message pump: posted messages taken and
// dispatched, and timer ticks taken through a wait on a jumping clock (what
// a headless run does for every animation tick).
#include <benchmark/benchmark.h>

#include <memory>

#include "host/backend.h"
#include "host/host.h"

namespace {

// A back-end whose clock jumps straight to every deadline.
class JumpingClock : public host::Backend {
public:
    void windowCreated(host::Window*) override {}
    void windowShown(host::Window*, bool) override {}
    void windowDestroyed(host::Window*) override {}
    void menuChanged(host::Window*) override {}
    void present(host::Window*, const host::Rect&) override {}
    void dialogStarted(host::Window*, const host::DialogLayout&) override {}
    void dialogEnded(host::Window*) override {}
    void waitForInput(std::int64_t deadline) override {
        if (deadline > now) now = deadline;
    }
    std::int64_t nowMs() override { return now; }
    host::Size screenSize() override { return {1280, 1024}; }
    std::int64_t now = 0;
};

std::intptr_t countingProc(host::Window*, std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; }

// A graphics-like window and a text-like window, the package's usual pair.
host::Window* setUp() {
    host::resetHost();
    host::useBackend(std::make_unique<JumpingClock>());
    host::registerClass(host::WindowClass{"Bench", countingProc});
    host::Window* window = host::createWindow("Bench", "graphics", 0, 0, 0, 601, 540);
    host::createWindow("Bench", "text", 0, 0, 683, 1280, 341);
    return window;
}

void pump(host::Message& message) {
    host::translateMessage(message);
    host::dispatchMessage(message);
}

void BM_PostedMessages(benchmark::State& state) {
    host::Window* window = setUp();
    host::Message message;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) host::postInput(window, host::MSG_KEYDOWN, 'A', 1, 'a');
        while (host::peekMessage(message)) pump(message);
    }
    state.SetItemsProcessed(state.iterations() * 100);
    host::resetHost();
}
BENCHMARK(BM_PostedMessages);

void BM_TimerTicks(benchmark::State& state) {
    host::Window* window = setUp();
    host::setTimer(window, 2, 100);
    host::Message message;
    for (auto _ : state) {
        if (!host::peekMessage(message)) {
            host::waitMessage();
            host::peekMessage(message);
        }
        pump(message);
    }
    state.SetItemsProcessed(state.iterations());
    host::resetHost();
}
BENCHMARK(BM_TimerTicks);

}  // namespace
