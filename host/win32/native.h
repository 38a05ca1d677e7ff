// native.h: the bridge between the Win32 back-end (win32_backend.cpp, which
// speaks the host's names) and its Win32 calls (native_windows.cpp, which
// includes <windows.h>): plain types only, and no host header, since the two
// sets of names clash.
//
// First cut: top-level windows with their client area, the menu bar,
// presents, mouse and keys, the close box, exposure and the wait. Dialog
// controls are still to come.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host::win32::native {

// What the native side reports, in client pixels and the host's key codes
// (which are Win32's virtual-key codes). owner is the value the window was
// made with.
class Sink {
public:
    virtual void click(void* owner, int x, int y) = 0;
    virtual void key(void* owner, bool down, int code, int character) = 0;
    virtual void close(void* owner) = 0;
    virtual void exposed(void* owner) = 0;
    virtual void command(void* owner, std::uintptr_t id) = 0;

protected:
    ~Sink() = default;
};

struct Window;

// One item of a menu bar or popup. flags are Win32's MF_ bits (the host's
// have the same values); text is Latin-1, '&' marking the mnemonic and '\t'
// starting the accelerator text, as Win32 shows them.
struct MenuEntry {
    std::uint32_t flags = 0;
    std::uintptr_t id = 0;
    std::string text;
    std::vector<MenuEntry> items;   // a popup's
};

// Per-monitor DPI awareness and the window class; false when they fail.
bool start(Sink& sink);
// A hidden window whose client area is width by height at (left, top), a
// caption with a close box when captioned. title is UTF-8.
Window* createWindow(const std::string& title, int left, int top, int width, int height, bool captioned, void* owner);
void showWindow(Window* window, bool shown);
// Replaces the window's menu bar (none when bar is empty) and sizes the
// window so that the client area below it is width by height.
void setMenu(Window* window, const std::vector<MenuEntry>& bar, int width, int height);
void destroyWindow(Window* window);
// Copies the box [left, right) x [top, bottom) of pixels (0x00RRGGBB rows of
// width pixels, height rows) to the window's client area.
void present(Window* window, const std::uint32_t* pixels, int width, int height, int left, int top, int right,
             int bottom);
// Handles every queued native message; then, when none posted input and
// timeoutMs is not 0, sleeps until a message arrives, timeoutMs passes
// (negative: no limit) or stopEvent (a HANDLE, may be null) is set, and
// handles what came.
void wait(std::int64_t timeoutMs, void* stopEvent);
std::int64_t nowMs();
void screenSize(int& width, int& height);

}  // namespace host::win32::native
