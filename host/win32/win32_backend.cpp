// win32_backend.cpp: the Win32 back-end's side that speaks the host's names
// (host/backend.h); its Win32 calls are in native_windows.cpp, behind
// native.h. Each host top-level window or dialog has one native window,
// keyed by the host's Window*. A dialog's is made when its layout arrives
// (dialogStarted), with the system's controls; the edit boxes' text reaches
// the host just before the command of a pressed button.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "host/win32/dialog_controls.h"
#include "host/win32/frame_placement.h"
#include "host/win32/menu_tree.h"
#include "host/win32/native.h"
#include "host/win32/win32.h"
#include "host/window/stop_signals.h"

namespace host::win32 {
namespace {

class Win32Backend final : public Backend, private native::Sink {
public:
    Win32Backend() {
        if (!native::start(*this)) {
            std::fprintf(stderr, "kanvo: the Win32 window class cannot be registered\n");
            std::exit(1);
        }
    }
    ~Win32Backend() override {
        for (auto& [window, native] : windows_) native::destroyWindow(native);
    }

    void windowCreated(Window* window) override {
        if (!isDialog(window)) make(window, nullptr);   // a dialog's when its layout arrives, in dialogStarted
    }
    void windowShown(Window* window, bool shown) override {
        if (native::Window* made = find(window)) native::showWindow(made, shown);
    }
    void windowDestroyed(Window* window) override {
        unshown_.erase(window);
        if (native::Window* made = find(window)) {
            native::destroyWindow(made);
            windows_.erase(window);
        }
    }
    void menuChanged(Window* window) override {
        native::Window* made = find(window);
        if (made == nullptr) return;
        const Size client = clientSize(window);
        native::setMenu(made, menuTree(getMenu(window)), client.cx, client.cy);
    }
    // Boxes are gathered and reach the screen at the next wait, all of a
    // window's between one GetDC and its ReleaseDC: a frame presents dozens.
    void present(Window* window, const Rect& area) override {
        if (find(window) != nullptr) unshown_[window].push_back({area.left, area.top, area.right, area.bottom});
    }
    void dialogStarted(Window* dialog, const DialogLayout& layout) override {
        native::Window* owner = find(windowOwner(dialog));
        native::Window* made = make(dialog, owner);
        if (made != nullptr) native::startDialog(made, dialogItems(layout), owner);
    }
    void dialogEnded(Window* dialog) override {
        if (native::Window* made = find(dialog)) native::endDialog(made);
    }

    void waitForInput(std::int64_t deadline) override {
        presentGathered();
        native::wait(deadline == NO_DEADLINE ? native::NO_DEADLINE : deadline, stopSignalEvent());
    }
    void takePendingInput() override {
        presentGathered();
        native::handlePending();
    }
    std::int64_t nowMs() override { return native::nowMs(); }
    Size screenSize() override {
        Size size;
        native::screenSize(size.cx, size.cy);
        return size;
    }

private:
    native::Window* make(Window* window, native::Window* owner) {
        const Rect outer = windowRect(window);
        const Size client = clientSize(window);
        const std::uint32_t style = windowStyle(window);
        const bool dialog = isDialog(window);
        native::Window* made = native::createWindow(
            windowTitle(window), native::Box{outer.left, outer.top, outer.right, outer.bottom}, client.cx, client.cy,
            nativeStyle(style, dialog), isResizable(style) && !dialog, dialog, owner, window);
        if (made != nullptr) windows_[window] = made;
        return made;
    }

    // The pixels are read now, so each box shows the window as it is when
    // the program waits, which is what the host promises the screen.
    void presentGathered() {
        for (auto& [window, boxes] : unshown_) {
            native::Window* made = find(window);
            if (made == nullptr || boxes.empty()) continue;
            const PixelView pixels = windowPixels(window);
            native::present(made, pixels.pixels, pixels.width, pixels.height, boxes);
            boxes.clear();
        }
    }

    native::Window* find(Window* window) const {
        const auto found = windows_.find(window);
        return found == windows_.end() ? nullptr : found->second;
    }

    void click(void* owner, int x, int y) override {
        postInput(static_cast<Window*>(owner), MSG_LBUTTONDOWN, 0,
                  (static_cast<std::intptr_t>(y & 0xFFFF) << 16) | (x & 0xFFFF));
    }
    // A release whose window is gone goes to the primary window: the host's
    // keyboard state is one for every window.
    void key(void* owner, bool down, int code, int character) override {
        Window* window = static_cast<Window*>(owner);
        if (!down && (window == nullptr || find(window) == nullptr)) window = primaryWindow();
        if (window == nullptr) return;
        postInput(window, down ? MSG_KEYDOWN : MSG_KEYUP, static_cast<std::uintptr_t>(code), 1, character);
    }
    void close(void* owner) override { requestClose(static_cast<Window*>(owner)); }
    void exposed(void* owner) override { host::exposed(static_cast<Window*>(owner)); }
    void resized(void* owner, int width, int height) override {
        auto* window = static_cast<Window*>(owner);
        host::resized(window, width, hostOuterHeight(height, getMenu(window) != nullptr));
    }
    void command(void* owner, std::uintptr_t id) override { chooseCommand(static_cast<Window*>(owner), id); }
    void pressed(void* owner, int id, const std::vector<native::EditText>& edits) override {
        auto* dialog = static_cast<Window*>(owner);
        for (const native::EditText& edit : edits) setDlgItemText(dialog, edit.id, edit.text);
        postInput(dialog, MSG_COMMAND, static_cast<std::uintptr_t>(id), 0);
    }
    void cancel(void* owner) override { cancelDialog(static_cast<Window*>(owner)); }

    std::unordered_map<Window*, native::Window*> windows_;
    std::unordered_map<Window*, std::vector<native::Box>> unshown_;   // presented since the last wait
};

}  // namespace

std::unique_ptr<Backend> create() { return std::make_unique<Win32Backend>(); }

}  // namespace host::win32
