// window.cpp: window classes, windows, their client pixels and painting state,
// and what a back-end reads of a window.
//
// Invariants: a window's surface is always its client size (outer size, less
// MENU_BAR_HEIGHT while it has a menu), filled with the class background
// whenever that size changes. Destroyed windows stay in the registry, marked
// dead, until resetHost.
//
// A window that is uncovered, shown or resized is erased with its class
// background just before its paint message is made, so the procedure always
// paints onto the background, as a procedure that draws relative to what is
// already there (the log console scrolls its lines up) needs.
#include <algorithm>
#include <map>

#include "host/window/console_mirror.h"
#include "host/window/window_system.h"

namespace host {
namespace {

struct WindowState {
    std::map<std::string, WindowClass> classes;
    std::vector<std::unique_ptr<Window>> windows;   // creation order
    Window* primary = nullptr;   // set once, by the first createWindow; never cleared but by reset
};

WindowState& state() {
    static WindowState* windows = new WindowState;   // never destroyed: usable from atexit handlers
    return *windows;
}

int clampExtent(int value) { return std::clamp(value, 0, detail::MAX_WINDOW_EXTENT); }

Size clientSizeOf(const Window& window) {
    const int width = window.outer.right - window.outer.left;
    const int height = window.outer.bottom - window.outer.top;
    return Size{width, window.menu != nullptr ? std::max(0, height - MENU_BAR_HEIGHT) : height};
}

// Makes the surface the client size, filled with the background; false if it already was.
bool fitSurface(Window& window) {
    const Size client = clientSizeOf(window);
    PixelBuffer& surface = window.surface;
    if (surface.width == client.cx && surface.height == client.cy) return false;
    surface.width = client.cx;
    surface.height = client.cy;
    surface.pixels.assign(static_cast<std::size_t>(client.cx) * static_cast<std::size_t>(client.cy),
                          window.background);
    return true;
}

std::intptr_t sizeParameter(Size client) {
    return (static_cast<std::intptr_t>(client.cy) << 16) | client.cx;
}

}  // namespace

bool registerClass(const WindowClass& windowClass) {
    if (windowClass.proc == nullptr || windowClass.name.empty()) return false;
    return state().classes.emplace(windowClass.name, windowClass).second;
}

bool isClassRegistered(const std::string& name) { return state().classes.count(name) != 0; }

Window* createWindow(const std::string& className, const std::string& title, std::uint32_t style,
                     int x, int y, int width, int height, Window* parent) {
    (void)parent;   // every window is top-level; dialogs record their owner themselves
    const auto found = state().classes.find(className);
    if (found == state().classes.end()) return nullptr;

    Window record;
    record.className = className;
    record.proc = found->second.proc;
    record.background = found->second.background;
    record.title = title;
    record.style = style;
    record.outer = Rect{x, y, clampToInt(static_cast<long long>(x) + clampExtent(width)),
                        clampToInt(static_cast<long long>(y) + clampExtent(height))};
    record.creating = true;
    Window* window = detail::addWindow(std::move(record));
    if (state().primary == nullptr) state().primary = window;

    backend().windowCreated(window);
    sendMessage(window, MSG_CREATE, 0, 0);
    if (detail::liveWindow(window) == nullptr) return nullptr;   // destroyed while being created
    window->creating = false;
    sendMessage(window, MSG_SIZE, 0, sizeParameter(clientSize(window)));
    if ((style & WS_VISIBLE) != 0) showWindow(window, SHOW_SHOW);
    return detail::liveWindow(window);
}

bool destroyWindow(Window* window) {
    if (detail::liveWindow(window) == nullptr || window->destroying) return false;
    window->destroying = true;
    sendMessage(window, MSG_DESTROY, 0, 0);
    detail::killWindowTimers(window);
    detail::removeQueuedMessages(window);
    backend().windowDestroyed(window);
    window->alive = false;
    window->invalid = false;
    window->eraseDue = false;
    window->surface = PixelBuffer{};
    return true;
}

bool isWindow(Window* window) { return detail::liveWindow(window) != nullptr; }

bool showWindow(Window* window, int show) {
    if (detail::liveWindow(window) == nullptr) return false;
    window->visible = show != SHOW_HIDE;
    backend().windowShown(window, window->visible);
    if (window->visible) detail::invalidateAndErase(window);
    return true;
}

bool getClientRect(Window* window, Rect& out) {
    if (detail::liveWindow(window) == nullptr) return false;
    const Size client = clientSize(window);
    out = Rect{0, 0, client.cx, client.cy};
    return true;
}

bool invalidateWindow(Window* window) {
    if (detail::liveWindow(window) == nullptr) return false;
    window->invalid = true;
    return true;
}

std::intptr_t defWindowProc(Window* window, std::uint32_t type, std::uintptr_t wParam, std::intptr_t lParam) {
    (void)wParam;
    (void)lParam;
    if (detail::liveWindow(window) == nullptr) return 0;
    if (type == MSG_CLOSE) destroyWindow(window);
    if (type == MSG_PAINT) window->invalid = false;
    return 0;
}

DrawContext* beginPaint(Window* window, PaintInfo& info) {
    if (detail::liveWindow(window) == nullptr) return nullptr;
    window->invalid = false;
    getClientRect(window, info.area);
    info.context = getDC(window);
    return info.context;
}

void endPaint(Window* window, const PaintInfo& info) {
    if (info.context != nullptr) releaseDC(window, info.context);
}

void mirrorLine(Window* window, const char* text, int count) {
    (void)window;   // every window's log goes to the one mirror
    if (text == nullptr || count < 0) return;
    backend();      // a line printed first still starts the host, which opens the mirror
    detail::writeConsoleLine(std::string(text, static_cast<std::size_t>(count)));
}

Window* primaryWindow() { return detail::liveWindow(state().primary); }

// ---- what a back-end reads ----

const std::string& windowTitle(Window* window) {
    static const std::string none;
    return detail::liveWindow(window) != nullptr ? window->title : none;
}

std::uint32_t windowStyle(Window* window) {
    return detail::liveWindow(window) != nullptr ? window->style : 0;
}

Rect windowRect(Window* window) { return detail::liveWindow(window) != nullptr ? window->outer : Rect{}; }

void resized(Window* window, int width, int height) {
    Window* live = detail::liveWindow(window);
    if (live == nullptr || live->dialog) return;
    live->outer.right = clampToInt(static_cast<long long>(live->outer.left) + clampExtent(width));
    live->outer.bottom = clampToInt(static_cast<long long>(live->outer.top) + clampExtent(height));
    detail::clientSizeChanged(live);
}

Size clientSize(Window* window) {
    return detail::liveWindow(window) != nullptr ? clientSizeOf(*window) : Size{};
}

bool isDialog(Window* window) { return detail::liveWindow(window) != nullptr && window->dialog; }

Window* windowOwner(Window* window) { return detail::liveWindow(window) != nullptr ? window->owner : nullptr; }

PixelView windowPixels(Window* window) {
    if (detail::liveWindow(window) == nullptr) return PixelView{};
    return window->surface.view();
}

namespace detail {

PixelBuffer& windowSurface(Window* window) {
    if (liveWindow(window) != nullptr) return window->surface;
    static PixelBuffer none;
    none = PixelBuffer{};
    return none;
}

void surfaceChanged(Window* window, const Rect& area) {
    if (liveWindow(window) == nullptr) return;
    const Size client = clientSizeOf(*window);
    const Rect clipped{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, client.cx),
                       std::min(area.bottom, client.cy)};
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) return;
    backend().present(window, clipped);
}

Window* liveWindow(Window* window) {
    if (window == nullptr) return nullptr;
    for (const auto& known : state().windows)
        if (known.get() == window) return known->alive ? window : nullptr;
    return nullptr;
}

const std::vector<std::unique_ptr<Window>>& allWindows() { return state().windows; }

Window* addWindow(Window record) {
    state().windows.push_back(std::make_unique<Window>(std::move(record)));
    Window* window = state().windows.back().get();
    fitSurface(*window);
    return window;
}

void clientSizeChanged(Window* window) {
    if (!fitSurface(*window)) return;
    // The refilled pixels are presented like any other change, so that a
    // back-end holding a copy of the pixels can rely on the presents alone.
    if (!window->creating) surfaceChanged(window, Rect{0, 0, window->surface.width, window->surface.height});
    invalidateAndErase(window);
    if (!window->creating) sendMessage(window, MSG_SIZE, 0, sizeParameter(clientSizeOf(*window)));
}

Window* invalidWindow() {
    for (const auto& window : state().windows)
        if (window->alive && window->invalid) return window.get();
    return nullptr;
}

void invalidateAndErase(Window* window) {
    if (liveWindow(window) == nullptr) return;
    window->invalid = true;
    window->eraseDue = true;
}

void eraseIfDue(Window* window) {
    if (liveWindow(window) == nullptr || !window->eraseDue) return;
    window->eraseDue = false;
    PixelBuffer& surface = window->surface;
    std::fill(surface.pixels.begin(), surface.pixels.end(), window->background);
    surfaceChanged(window, Rect{0, 0, surface.width, surface.height});
}

void resetWindows() { state() = WindowState{}; }

}  // namespace detail
}  // namespace host
