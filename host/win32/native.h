// native.h: the bridge between the Win32 back-end (win32_backend.cpp, which
// speaks the host's names) and its Win32 calls (native_windows.cpp, which
// includes <windows.h>): plain types only, and no host header, since the two
// sets of names clash.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host::win32::native {

struct Window;

// A rectangle of screen or client pixels, right and bottom exclusive.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// An edit box's text by control id, Latin-1, line breaks as '\n'.
struct EditText {
    int id = 0;
    std::string text;
};

enum class ControlKind { BUTTON, EDIT, STATIC };

// One control of a dialog: its Win32 style (the host's style numbers are
// Win32's), Latin-1 text, and place in the dialog's client pixels.
struct ControlItem {
    ControlKind kind = ControlKind::STATIC;
    int id = 0;
    std::uint32_t style = 0;
    std::string text;
    int left = 0, top = 0, width = 0, height = 0;
};

// A dialog's controls in template order (which is Tab's order), the id of
// the button Return presses (-1: none), the index of the control that has
// the focus first (-1: none) and the height of the font's character cell.
struct DialogItems {
    std::vector<ControlItem> controls;
    int defaultId = -1;
    int firstFocus = -1;
    int fontHeight = 16;
};

// What the native side reports, in client pixels and the host's key codes
// (which are Win32's virtual-key codes). owner is the value the window was
// made with.
class Sink {
public:
    virtual void click(void* owner, int x, int y) = 0;
    virtual void key(void* owner, bool down, int code, int character) = 0;
    virtual void close(void* owner) = 0;
    virtual void exposed(void* owner) = 0;
    // The user resized a window made resizable; its client area is now
    // width by height.
    virtual void resized(void* owner, int width, int height) = 0;
    virtual void command(void* owner, std::uintptr_t id) = 0;
    // A dialog's button was pressed (clicked, Space, or Return for the
    // default one); edits holds the text of each of its edit boxes.
    virtual void pressed(void* owner, int id, const std::vector<EditText>& edits) = 0;
    // Escape in a dialog.
    virtual void cancel(void* owner) = 0;

protected:
    ~Sink() = default;
};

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
// A hidden window of Win32 style for a host window of outer geometry
// hostOuter and client size width by height, its frame placed by
// frame_placement.h's rules; a dialog has a dialog's frame and stays above
// nativeOwner (may be null). title is UTF-8.
Window* createWindow(const std::string& title, const Box& hostOuter, int width, int height, std::uint32_t style,
                     bool resizable, bool dialog, Window* nativeOwner, void* owner);
void showWindow(Window* window, bool shown);
// Replaces the window's menu bar (none when bar is empty). A window of fixed
// size is then sized so that the client area below the bar is width by
// height; a resizable one keeps its frame and reports its new client size.
void setMenu(Window* window, const std::vector<MenuEntry>& bar, int width, int height);
void destroyWindow(Window* window);
// Makes the dialog's controls in window, a dialog's window, which then takes
// Tab, Return and Escape as a dialog does; owner (may be null) is disabled
// until endDialog.
void startDialog(Window* window, const DialogItems& items, Window* owner);
void endDialog(Window* window);
// Copies each box (client pixels) of pixels (0x00RRGGBB rows of width pixels, height rows)
// to the window's client area, through one device context.
void present(Window* window, const std::uint32_t* pixels, int width, int height, const std::vector<Box>& boxes);
constexpr std::int64_t NO_DEADLINE = -1;

// Handles every queued native message, never sleeping.
void handlePending();
// Handles every queued native message; then, until one has posted input,
// sleeps until a message arrives, nowMs() reaches deadline (or never, for
// NO_DEADLINE) or stopEvent (a HANDLE, may be null) is set, and handles
// what came.
void wait(std::int64_t deadline, void* stopEvent);
// Milliseconds on a monotonic clock, never negative.
std::int64_t nowMs();
void screenSize(int& width, int& height);

}  // namespace host::win32::native
