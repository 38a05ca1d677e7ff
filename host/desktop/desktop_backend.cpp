// desktop_backend.cpp: the desktop back-end. Every top-level host window is an
// FLTK window, a modal dialog gets real widgets, and the host's wait sleeps
// in Fl::wait until X input arrives, a stop signal comes or the next deadline.
//
// Input handlers only post into the host queue; window procedures run later,
// when the host dispatches. So no host call made here can re-enter FLTK's
// event handling, and windows are deleted only from host calls, never from
// inside an FLTK callback.
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

#include <FL/Fl.H>

#include "host/desktop/desktop.h"
#include "host/desktop/frame_functions.h"
#include "host/desktop/frame_placement.h"
#include "host/desktop/keyboard.h"
#include "host/desktop/native_window.h"
#include "host/desktop/prompt_window.h"
#include "host/desktop/window_area.h"
#include "host/desktop/x_display.h"
#include "host/window/stop_signals.h"

namespace host::desktop {
namespace {

class DesktopBackend final : public Backend {
public:
    DesktopBackend() {
        // A stop signal wakes Fl::wait; the host's wait then ends the run.
        if (stopSignalFd() >= 0) Fl::add_fd(stopSignalFd(), FL_READ, [](int, void*) { drainStopSignalFd(); });
    }
    ~DesktopBackend() override {
        if (stopSignalFd() >= 0) Fl::remove_fd(stopSignalFd());
    }

    void windowCreated(Window* window) override {
        if (isDialog(window)) return;   // built when its layout arrives, in dialogStarted
        windows_[window] = std::make_unique<NativeWindow>(window, keyboard_);
    }

    void windowShown(Window* window, bool shown) override {
        Fl_Window* native = find(window);
        if (native == nullptr) return;
        if (!shown) {
            native->hide();
        } else if (auto* prompt = dynamic_cast<PromptWindow*>(native)) {
            prompt->showModal();
        } else {
            showAtHostPosition(*native, window);
        }
    }

    void windowDestroyed(Window* window) override { windows_.erase(window); }

    void menuChanged(Window* window) override {
        if (auto* native = dynamic_cast<NativeWindow*>(find(window))) native->updateMenu();
    }

    void present(Window* window, const Rect& area) override {
        if (auto* native = dynamic_cast<NativeWindow*>(find(window))) native->present(area);
    }

    void dialogStarted(Window* dialog, const DialogLayout& layout) override {
        windows_[dialog] = std::make_unique<PromptWindow>(dialog, layout);
    }

    void dialogEnded(Window* dialog) override {
        if (Fl_Window* native = find(dialog)) native->hide();
    }

    void waitForInput(std::int64_t deadline) override {
        if (deadline == NO_DEADLINE) {
            Fl::wait();
        } else {
            // Sleeps to the deadline's exact millisecond, not a rounded
            // number of them, so a tick is neither early nor late. A far
            // deadline sleeps a day at a time (the host waits again), which
            // keeps the clock arithmetic in range.
            using namespace std::chrono;
            constexpr std::int64_t DAY_MS = 86'400'000;
            const auto now = steady_clock::now();
            const std::int64_t nowMs = duration_cast<milliseconds>(now.time_since_epoch()).count();
            if (deadline - nowMs > DAY_MS) {   // both are never negative: no overflow
                Fl::wait(static_cast<double>(DAY_MS) / 1000.0);
            } else {
                const auto left = steady_clock::time_point(milliseconds(deadline)) - now;
                Fl::wait(std::max(0.0, duration<double>(left).count()));
            }
        }
        keyboard_.releaseControlIfUnfocused();
    }

    void takePendingInput() override {
        Fl::check();   // handles what X has delivered and redraws, never sleeps
        keyboard_.releaseControlIfUnfocused();
    }

    std::int64_t nowMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    Size screenSize() override { return {Fl::w(), Fl::h()}; }

private:
    void showAtHostPosition(Fl_Window& native, Window* window) {
        if (native.shown()) {
            native.show();
            return;
        }
        showOfferingFrameFunctions(native, windowStyle(window));
        frames_.place(native, windowArea(window), (windowStyle(window) & WS_THICKFRAME) != 0);
    }

    Fl_Window* find(Window* window) {
        auto found = windows_.find(window);
        return found != windows_.end() ? found->second.get() : nullptr;
    }

    Keyboard keyboard_;
    FramePlacement frames_;
    std::map<Window*, std::unique_ptr<Fl_Window>> windows_;
};

}  // namespace

std::unique_ptr<Backend> create() {
    openDisplay();
    return std::make_unique<DesktopBackend>();
}

}  // namespace host::desktop
