// web_backend.cpp: the back-end in a web page (web.h).
//
// The page's script queues DOM input; this back-end takes it, in order, in
// waitForInput and takePendingInput and posts it to the host, so window
// procedures run only when the host dispatches, never from a DOM handler.
// The wait suspends the program with ASYNCIFY until the script queues input
// or the one timeout set for the deadline fires; nothing polls. A glance
// (takePendingInput), which a playback takes on every event, suspends too once
// BROWSER_TURN_MS have passed since the page's event loop last had a turn, so
// the page shows frames and answers its menu, shortcuts and close however
// long the program goes on without blocking.
//
// Presents are gathered in a damage list and reach the canvas just before
// the program suspends, one putImageData per box: the page cannot show the
// canvas while the program runs, so a playback does not put every tick's.
#include <emscripten.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/draw/damage_list.h"
#include "host/web/key_map.h"
#include "host/web/page.h"
#include "host/web/page_encoding.h"
#include "host/web/web.h"

namespace host::web {
namespace {

// Longer than any DOM key or code name.
constexpr int KEY_NAME_MAX = 64;
// Longer than any text the package's dialog edit box holds.
constexpr int EDIT_TEXT_MAX = 4096;
// Boxes presented to the canvas at once, at most.
constexpr std::size_t WEB_PRESENT_BOXES = 16;
// Wall time the program runs at most without giving the browser a turn:
// shorter than a frame, long enough that a turn (an unwind, a task, a
// rewind) costs a playback little.
constexpr double BROWSER_TURN_MS = 10.0;
// A deadline on emscripten_get_now's clock that has always passed.
constexpr double DEADLINE_PASSED = 0.0;

class WebBackend final : public Backend {
public:
    WebBackend() : start_(std::floor(emscripten_get_now())), lastTurn_(start_) { kanvo_page_start(); }

    void windowCreated(Window* window) override {
        if (window == primaryWindow()) {
            const std::string& title = windowTitle(window);
            kanvo_page_title(title.data(), static_cast<int>(title.size()));
        }
    }

    // The canvas is always on the page. The first show presents the whole
    // client area, so every canvas pixel is the window's (the host paints
    // only what the program draws, onto pixels that start as the class
    // background).
    void windowShown(Window* window, bool shown) override {
        if (!shown || window != primaryWindow() || shownOnce_) return;
        shownOnce_ = true;
        const Size client = clientSize(window);
        damage_.add(Rect{0, 0, client.cx, client.cy});
    }

    void windowDestroyed(Window* window) override {
        if (window == dialog_) dialogEnded(window);
    }

    void menuChanged(Window* window) override {
        if (window != primaryWindow()) return;
        const std::string encoding = encodeMenuBar(getMenu(window));
        kanvo_page_menu(encoding.data(), static_cast<int>(encoding.size()));
    }

    void present(Window* window, const Rect& area) override {
        if (window == primaryWindow()) damage_.add(area);
    }

    void dialogStarted(Window* dialog, const DialogLayout& layout) override {
        dialog_ = dialog;
        edits_.clear();
        for (const DialogLayout::Control& control : layout.controls)
            if (control.classAtom == CONTROL_EDIT) edits_.push_back(control.id);
        const std::string encoding = encodeDialog(layout);
        const Size client = clientSize(dialog);
        kanvo_page_dialog_open(encoding.data(), static_cast<int>(encoding.size()), client.cx, client.cy);
    }

    void dialogEnded(Window* dialog) override {
        if (dialog != dialog_) return;
        dialog_ = nullptr;
        kanvo_page_dialog_close();
    }

    void waitForInput(std::int64_t deadline) override {
        flushPresents();
        if (!postQueuedInput()) {
            suspend(deadline == NO_DEADLINE ? -1.0 : static_cast<double>(deadline) + start_);
            postQueuedInput();
        }
    }

    // Presents wait for the turn: the browser shows nothing before it.
    void takePendingInput() override {
        if (emscripten_get_now() - lastTurn_ >= BROWSER_TURN_MS) {
            flushPresents();
            suspend(DEADLINE_PASSED);
        }
        postQueuedInput();
    }

    // Milliseconds since the back-end started, like the headless clock, so
    // a run under the browser's virtual time meets the same ticks.
    std::int64_t nowMs() override { return static_cast<std::int64_t>(std::floor(emscripten_get_now() - start_)); }

    Size screenSize() override {
        return {EM_ASM_INT({ return screen.width; }), EM_ASM_INT({ return screen.height; })};
    }

private:
    void suspend(double deadline) {
        kanvo_page_wait(deadline);
        lastTurn_ = emscripten_get_now();
    }

    void flushPresents() {
        Window* window = primaryWindow();
        if (damage_.empty() || window == nullptr) return;
        const PixelView view = windowPixels(window);
        if (view.pixels != nullptr) {
            const std::size_t size = static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height);
            if (canvas_.size() != size) canvas_.assign(size, 0);
            for (const Rect& box : damage_) {
                toCanvasPixels(view, box, canvas_.data());
                kanvo_page_present(canvas_.data(), view.width, view.height, box.left, box.top, box.right, box.bottom);
            }
        }
        damage_.clear();
    }

    // Posts everything the page queued; whether there was anything.
    bool postQueuedInput() {
        bool posted = false;
        int fields[3] = {};
        char key[KEY_NAME_MAX] = {};
        char code[KEY_NAME_MAX] = {};
        while (kanvo_page_next_input(fields, key, code, KEY_NAME_MAX) != 0) {
            post(fields[0], fields[1], fields[2], key, code);
            posted = true;
        }
        return posted;
    }

    void post(int kind, int a, int b, std::string_view key, std::string_view code) {
        Window* window = primaryWindow();
        switch (kind) {
        case INPUT_CLICK:
            if (window != nullptr)
                postInput(window, MSG_LBUTTONDOWN, 0, (static_cast<std::intptr_t>(b) << 16) | a);
            break;
        case INPUT_KEY_DOWN:
        case INPUT_KEY_UP: {
            const int hostKey = hostKeyCode(code, key);
            if (window == nullptr || hostKey == NO_KEY) break;
            const bool down = kind == INPUT_KEY_DOWN;
            postInput(window, down ? MSG_KEYDOWN : MSG_KEYUP, static_cast<std::uintptr_t>(hostKey), 1,
                      down ? typedCharacter(key) : NO_CHARACTER);
            break;
        }
        case INPUT_COMMAND:
            if (window != nullptr) chooseCommand(window, static_cast<std::uintptr_t>(a));
            break;
        case INPUT_DIALOG_BUTTON:
            if (dialog_ == nullptr) break;
            for (int id : edits_) {
                std::string text(EDIT_TEXT_MAX, '\0');
                text.resize(static_cast<std::size_t>(
                    kanvo_page_edit_text(id, text.data(), static_cast<int>(text.size()))));
                setDlgItemText(dialog_, id, text);
            }
            postInput(dialog_, MSG_COMMAND, static_cast<std::uintptr_t>(a), 0);
            break;
        case INPUT_DIALOG_CANCEL:
            if (dialog_ != nullptr) cancelDialog(dialog_);
            break;
        default:
            break;
        }
    }

    // Whole milliseconds of emscripten_get_now() when the back-end started,
    // so that deadline + start_ is exact and the page's "now >= deadline"
    // means nowMs() >= deadline here.
    const double start_;
    double lastTurn_;   // emscripten_get_now() when the last wait suspended ended
    // Each box is a call into the page and a canvas update of its own, which
    // costs the browser more than a few extra pixels: few, larger boxes.
    DamageList damage_{WEB_PRESENT_BOXES};
    std::vector<std::uint32_t> canvas_;   // the window's pixels as the canvas's, read in place by the script
    Window* dialog_ = nullptr;   // the open dialog, null when none
    bool shownOnce_ = false;     // whether the primary window was shown yet
    std::vector<int> edits_;     // its edit boxes' ids
};

}  // namespace

std::unique_ptr<Backend> create() { return std::make_unique<WebBackend>(); }

}  // namespace host::web
