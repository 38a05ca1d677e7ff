// native_windows.cpp: the Win32 calls of the Win32 back-end (native.h).
//
// Keys: a key-down the host hears is kept in heldKeys until its key-up is
// posted. A release that never reaches a window of ours (a menu's loop or
// a dialog's control took it, the focus went to another program) is found
// after each batch of messages from the keyboard state, or when the focus
// leaves, and posted then. Alt's chords (WM_SYSKEYDOWN) are left to Win32,
// which opens the menu bar with them.
//
// One thread: window procedures run only inside wait(), in its
// PeekMessageW/DispatchMessageW loop, so the sink's calls into the host
// happen there too. Pixels reach the screen with SetDIBitsToDevice from the
// host's own rows (top-down, 32 bits, 0x00RRGGBB, which is Win32's BGRX byte
// order), one band of rows per present. The process is per-monitor DPI
// aware, so a window's client pixels are the host's pixels one for one.
//
// A dialog is a window of the same class with the system's BUTTON, EDIT and
// STATIC controls as children. wait() hands Tab, Return and Escape meant for
// a dialog to its keyboard rules before anything else sees them, and
// translates only a dialog's keys into characters: the other windows take
// their characters from ToUnicode, which would miss a dead key that
// TranslateMessage had already consumed.
#include "host/win32/native.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "host/win32/edit_text.h"
#include "host/win32/frame_placement.h"
#include "host/win32/held_keys.h"
#include "host/win32/key_map.h"
#include "host/win32/tab_order.h"
#include "host/window/wide_path.h"

namespace host::win32::native {

struct Window {
    HWND handle = nullptr;
    void* owner = nullptr;
    HMENU menu = nullptr;
    bool dialog = false;
    // Where the host has the window (its outer geometry at creation) and its
    // client size: the host's pixels cover the client area from (0, 0) up to
    // width by height.
    Box hostOuter;
    int width = 0, height = 0;
    bool resizable = false;
    bool sizeChanged = false;   // resizable: the client size differs from the host's, not yet reported
    // A dialog's, from startDialog on: its controls in template order (the
    // handles in controls' order), their font, the owner it disabled and the
    // control that had the focus when it was last deactivated.
    DialogItems items;
    std::vector<HWND> controls;
    HFONT font = nullptr;
    HWND disabledOwner = nullptr;
    HWND lastFocus = nullptr;
};

namespace {

constexpr wchar_t CLASS_NAME[] = L"KanvoWindow";
constexpr int NO_CHARACTER = -1;
// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION (Windows 10 1803 on), which
// MinGW-w64's headers do not name yet.
constexpr DWORD HIGH_RESOLUTION_TIMER = 0x00000002;

Sink* sink = nullptr;
bool reported = false;   // the sink heard of something since wait() began
std::vector<Window*> dialogs;   // started and not yet ended
std::vector<Window*> windows;   // every window made and not destroyed
HeldKeys heldKeys;
// Wakes the wait at its deadline to the millisecond, where a wait's own
// timeout would round to the system's timer tick; null where Win32 has no
// such timer, and the wait's timeout does.
HANDLE deadlineTimer = nullptr;

// Appends entries to menu, popups with their items.
void appendEntries(HMENU menu, const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) {
        if (entry.flags & MF_SEPARATOR) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (entry.flags & MF_POPUP) {
            HMENU popup = CreatePopupMenu();
            appendEntries(popup, entry.items);
            AppendMenuW(menu, (entry.flags & (MF_GRAYED | MF_POPUP)) | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                        wideFromLatin1(entry.text).c_str());
        } else {
            AppendMenuW(menu, (entry.flags & (MF_GRAYED | MF_CHECKED)) | MF_STRING, entry.id, wideFromLatin1(entry.text).c_str());
        }
    }
}

// What the frame and a one-row menu bar take round the client area at dpi.
FrameInsets frameInsets(HWND handle, UINT dpi) {
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_EXSTYLE));
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, style, GetMenu(handle) != nullptr, exStyle, dpi);
    return FrameInsets{std::max(0, static_cast<int>(-frame.left)), std::max(0, static_cast<int>(-frame.top)),
                       std::max(0, static_cast<int>(frame.right)), std::max(0, static_cast<int>(frame.bottom))};
}

// Puts the frame's corner at (left, top) and sizes it by frame_placement.h's
// rules at dpi, or, with keepClient, round the client size the window has
// now. A window of fixed size then grows by what a menu bar that wrapped
// into more rows takes, so its client area stays the host's.
void placeAt(Window* window, UINT dpi, int left, int top, bool keepClient) {
    const Box corner{left, top, left + (window->hostOuter.right - window->hostOuter.left),
                     top + (window->hostOuter.bottom - window->hostOuter.top)};
    const bool resizable = window->resizable && !keepClient;
    const Box frame = framePlacement(corner, window->width, window->height, frameInsets(window->handle, dpi), resizable);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    SetWindowPos(window->handle, nullptr, frame.left, frame.top, frameWidth, frameHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (resizable) return;
    RECT client{};
    GetClientRect(window->handle, &client);
    const int shortBy = window->height - (client.bottom - client.top);
    if (shortBy > 0)
        SetWindowPos(window->handle, nullptr, 0, 0, frameWidth, frameHeight + shortBy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Where the host has the window.
void place(Window* window) {
    placeAt(window, GetDpiForWindow(window->handle), window->hostOuter.left, window->hostOuter.top, false);
}

// The host's pixels end at its client size: the rest of a larger client
// area (a resizable window between a resize and the host's answer) is
// white, as both of the package's window classes are.
void paintBeyondHostPixels(const Window* window, HDC context, const RECT& area) {
    RECT client{};
    GetClientRect(window->handle, &client);
    const RECT right{std::max<LONG>(area.left, window->width), area.top, area.right, area.bottom};
    const RECT below{area.left, std::max<LONG>(area.top, window->height), std::min<LONG>(area.right, window->width),
                     area.bottom};
    const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    if (right.left < right.right && right.top < right.bottom) FillRect(context, &right, white);
    if (below.left < below.right && below.top < below.bottom) FillRect(context, &below, white);
}

// The Latin-1 character the key types with the keyboard's present state,
// or NO_CHARACTER; the keyboard's dead-key state is left as it was.
int typedCharacter(WPARAM key, LPARAM flags) {
    BYTE state[256] = {};
    if (!GetKeyboardState(state)) return NO_CHARACTER;
    wchar_t typed[4] = {};
    const UINT scan = static_cast<UINT>((flags >> 16) & 0xFF);
    constexpr UINT KEEP_KEYBOARD_STATE = 4;
    const int count = ToUnicode(static_cast<UINT>(key), scan, state, typed, 4, KEEP_KEYBOARD_STATE);
    return count == 1 && typed[0] <= 0xFF ? static_cast<int>(typed[0]) : NO_CHARACTER;
}


// ---- dialogs ----

int controlIndex(const Window* dialog, HWND control) {
    for (std::size_t i = 0; i < dialog->controls.size(); ++i)
        if (dialog->controls[i] == control) return static_cast<int>(i);
    return -1;
}

void focusControl(Window* dialog, int index) {
    if (index < 0 || index >= static_cast<int>(dialog->controls.size())) return;
    HWND control = dialog->controls[static_cast<std::size_t>(index)];
    SetFocus(control);
    if (dialog->items.controls[static_cast<std::size_t>(index)].kind == ControlKind::EDIT)
        SendMessageW(control, EM_SETSEL, 0, -1);   // as a dialog selects an edit box's text on Tab
}

std::string controlText(HWND control) {
    const int length = GetWindowTextLengthW(control);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return hostTextFromEdit(text);
}

// The button id was pressed: the sink gets every edit box's text with it.
void press(Window* dialog, int id) {
    std::vector<EditText> edits;
    for (std::size_t i = 0; i < dialog->controls.size(); ++i)
        if (dialog->items.controls[i].kind == ControlKind::EDIT)
            edits.push_back(EditText{dialog->items.controls[i].id, controlText(dialog->controls[i])});
    reported = true;
    sink->pressed(dialog->owner, id, edits);
}

// The started dialog that message is for (itself or one of its controls).
Window* dialogOf(const MSG& message) {
    if (dialogs.empty() || message.hwnd == nullptr) return nullptr;
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    for (Window* dialog : dialogs)
        if (dialog->handle == root) return dialog;
    return nullptr;
}

// Tab and Shift+Tab move the focus through the tab stops, Return presses
// the default button (Control+Return is a line break in an edit box) and
// Escape cancels; true when the key was one of these.
bool dialogKey(Window* dialog, const MSG& message) {
    if (message.message != WM_KEYDOWN) return false;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    switch (message.wParam) {
    case VK_ESCAPE:
        reported = true;
        sink->cancel(dialog->owner);
        return true;
    case VK_RETURN:
        if (control) return false;
        if (dialog->items.defaultId >= 0) press(dialog, dialog->items.defaultId);
        return true;
    case VK_TAB:
        if (control) return false;
        focusControl(dialog, nextTabStop(dialog->items.controls, controlIndex(dialog, GetFocus()),
                                         GetKeyState(VK_SHIFT) < 0));
        return true;
    default:
        return false;
    }
}

// The message font's face at the dialog's pixel height.
HFONT dialogFont(int height) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONTW font{};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) font = metrics.lfMessageFont;
    else lstrcpynW(font.lfFaceName, L"MS Shell Dlg 2", LF_FACESIZE);
    font.lfHeight = height;   // positive: the character cell's height
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
    font.lfItalic = FALSE;
    return CreateFontIndirectW(&font);
}

// A dialog's own messages; false leaves one to the window's other handling.
bool dialogMessage(Window* dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_COMMAND:
        if (lParam != 0 && HIWORD(wParam) == BN_CLICKED) press(dialog, LOWORD(wParam));
        result = 0;
        return true;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus != nullptr && IsChild(dialog->handle, focus)) dialog->lastFocus = focus;
        } else if (dialog->lastFocus != nullptr) {
            SetFocus(dialog->lastFocus);
        } else {
            focusControl(dialog, dialog->items.firstFocus);
        }
        result = 0;
        return true;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(dialog->handle, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_3DFACE));
        result = 1;
        return true;
    }
    case WM_PAINT: {   // the controls paint themselves; the host has nothing to show here
        PAINTSTRUCT paint;
        BeginPaint(dialog->handle, &paint);
        EndPaint(dialog->handle, &paint);
        result = 0;
        return true;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
        result = 0;   // the dialog's keys are its controls'
        return true;
    default:
        return false;
    }
}

// Whether handle is a window of this thread's: the focus moving there has
// not left the program.
bool ours(HWND handle) {
    return handle != nullptr && GetWindowThreadProcessId(handle, nullptr) == GetCurrentThreadId();
}

// Posts the key-ups. While a dialog runs its owner hears nothing, so the
// dialog takes them: the host's keyboard state is one for every window.
void releaseKeys(const std::vector<HeldKeys::Release>& releases) {
    for (const HeldKeys::Release& key : releases) {
        reported = true;
        sink->key(dialogs.empty() ? key.owner : dialogs.back()->owner, false, key.code, NO_CHARACTER);
    }
}

LRESULT CALLBACK windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (window == nullptr || sink == nullptr) return DefWindowProcW(handle, message, wParam, lParam);
    LRESULT result = 0;
    if (window->dialog && dialogMessage(window, message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_LBUTTONDOWN: {
        const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
        if (x >= 0 && y >= 0 && x < window->width && y < window->height) {
            reported = true;
            sink->click(window->owner, x, y);
        }
        return 0;
    }
    case WM_KEYDOWN: {
        const int character = typedCharacter(wParam, lParam);
        const int code = hostKeyCode(static_cast<int>(wParam), character != NO_CHARACTER);
        if (code == NO_KEY) return 0;
        heldKeys.pressed(window->owner, static_cast<int>(wParam), code);
        reported = true;
        sink->key(window->owner, true, code, character);
        return 0;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {   // with Alt held every key-up is a system one, Control's too
        const int code = heldKeys.released(static_cast<int>(wParam));
        if (code != NO_KEY) {
            reported = true;
            sink->key(window->owner, false, code, NO_CHARACTER);
        }
        return message == WM_KEYUP ? 0 : DefWindowProcW(handle, message, wParam, lParam);
    }
    case WM_KILLFOCUS:
        if (!ours(reinterpret_cast<HWND>(wParam))) releaseKeys(heldKeys.releaseAll());
        return 0;
    case WM_ACTIVATEAPP:
        if (!wParam) releaseKeys(heldKeys.releaseAll());
        return 0;
    case WM_CLOSE:   // the host decides; the window goes when it destroys it
        reported = true;
        sink->close(window->owner);
        return 0;
    case WM_PAINT: {   // the host erases with the class background and paints; its presents follow
        PAINTSTRUCT paint;
        BeginPaint(handle, &paint);
        paintBeyondHostPixels(window, paint.hdc, paint.rcPaint);
        EndPaint(handle, &paint);
        reported = true;
        sink->exposed(window->owner);
        return 0;
    }
    case WM_ERASEBKGND:   // the host's paint covers its pixels, WM_PAINT the rest
        return 1;
    case WM_DPICHANGED: {
        // The window moved to a monitor of another DPI: Win32 suggests a
        // frame scaled for it, of which only the corner is taken, since the
        // host's pixels are shown one for one. A frame and menu bar drawn
        // at the new DPI go round the same client size.
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        placeAt(window, HIWORD(wParam), suggested->left, suggested->top, true);
        return 0;
    }
    case WM_SIZE:
        if (window->resizable && wParam != SIZE_MINIMIZED &&
            (LOWORD(lParam) != window->width || HIWORD(lParam) != window->height))
            window->sizeChanged = true;   // told in wait(), never inside a call from the host
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == 0 && lParam == 0) {   // from the menu
            reported = true;
            sink->command(window->owner, LOWORD(wParam));
            return 0;
        }
        return DefWindowProcW(handle, message, wParam, lParam);
    default:
        return DefWindowProcW(handle, message, wParam, lParam);
    }
}

// Tells the host the client size of each resized window.
void reportSizes() {
    for (Window* window : windows) {
        if (!window->sizeChanged) continue;
        window->sizeChanged = false;
        RECT client{};
        GetClientRect(window->handle, &client);
        window->width = client.right - client.left;
        window->height = client.bottom - client.top;
        reported = true;
        sink->resized(window->owner, window->width, window->height);
    }
}

// Sets deadlineTimer to fire in milliseconds; false when there is none.
bool armDeadline(std::int64_t milliseconds) {
    if (deadlineTimer == nullptr) return false;
    LARGE_INTEGER due{};
    due.QuadPart = -std::min<std::int64_t>(milliseconds, INT64_MAX / 10'000) * 10'000;   // relative, in 100 ns
    return SetWaitableTimerEx(deadlineTimer, &due, 0, nullptr, nullptr, nullptr, 0) != 0;
}

void handleQueued() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (Window* dialog = dialogOf(message)) {
            if (dialogKey(dialog, message)) continue;
            TranslateMessage(&message);
        } else if (message.message == WM_SYSKEYDOWN) {
            TranslateMessage(&message);   // its WM_SYSCHAR opens the menu bar's popup
        }
        DispatchMessageW(&message);
    }
    releaseKeys(heldKeys.settle([](int virtualKey) { return GetKeyState(virtualKey) < 0; }));
    reportSizes();
}

}  // namespace

bool start(Sink& events) {
    sink = &events;
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    deadlineTimer = CreateWaitableTimerExW(nullptr, nullptr, HIGH_RESOLUTION_TIMER, TIMER_ALL_ACCESS);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // Each window keeps its own device context, so a present's GetDC hands
    // back the same one instead of making a new one each time.
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = CLASS_NAME;
    return RegisterClassExW(&windowClass) != 0;
}

// The window is made at the host's corner with no size and placed once its
// procedure knows it, so that the frame is measured at the DPI of the
// monitor it is on.
Window* createWindow(const std::string& title, const Box& hostOuter, int width, int height, std::uint32_t style,
                     bool resizable, bool dialog, Window* nativeOwner, void* owner) {
    const DWORD exStyle = dialog ? WS_EX_DLGMODALFRAME : 0;
    if (dialog) style |= WS_CLIPCHILDREN;
    auto* window = new Window;
    window->owner = owner;
    window->dialog = dialog;
    window->hostOuter = hostOuter;
    window->width = width;
    window->height = height;
    window->resizable = resizable;
    window->handle = CreateWindowExW(exStyle, CLASS_NAME, host::detail::widePath(title).c_str(), style, hostOuter.left, hostOuter.top,
                                     0, 0, nativeOwner != nullptr ? nativeOwner->handle : nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
    if (window->handle == nullptr) {
        delete window;
        return nullptr;
    }
    SetWindowLongPtrW(window->handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    windows.push_back(window);
    place(window);
    window->sizeChanged = false;   // the host hears the client size at the next wait
    if (resizable) {
        RECT client{};
        GetClientRect(window->handle, &client);
        window->sizeChanged = client.right - client.left != width || client.bottom - client.top != height;
    }
    return window;
}

void showWindow(Window* window, bool shown) { ShowWindow(window->handle, shown ? SW_SHOWNORMAL : SW_HIDE); }

void setMenu(Window* window, const std::vector<MenuEntry>& bar, int width, int height) {
    HMENU menu = nullptr;
    if (!bar.empty()) {
        menu = CreateMenu();
        appendEntries(menu, bar);
    }
    SetMenu(window->handle, menu);
    if (window->menu != nullptr) DestroyMenu(window->menu);
    window->menu = menu;
    if (window->resizable) return;   // its WM_SIZE has marked the new client size
    window->width = width;
    window->height = height;
    place(window);
}

// A menu set on a window, and a dialog's controls, are destroyed with it.
void destroyWindow(Window* window) {
    endDialog(window);
    windows.erase(std::find(windows.begin(), windows.end(), window));
    heldKeys.forget(window->owner);
    SetWindowLongPtrW(window->handle, GWLP_USERDATA, 0);
    DestroyWindow(window->handle);
    if (window->font != nullptr) DeleteObject(window->font);
    delete window;
}

void startDialog(Window* window, const DialogItems& items, Window* owner) {
    window->items = items;
    window->font = dialogFont(items.fontHeight);
    for (const ControlItem& control : items.controls) {
        const wchar_t* className = control.kind == ControlKind::BUTTON ? L"BUTTON"
                                   : control.kind == ControlKind::EDIT ? L"EDIT"
                                                                       : L"STATIC";
        const std::wstring text =
            control.kind == ControlKind::EDIT ? editTextFromHost(control.text) : wideFromLatin1(control.text);
        HWND made = CreateWindowExW(0, className, text.c_str(), control.style, control.left, control.top,
                                    control.width, control.height, window->handle,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                                    GetModuleHandleW(nullptr), nullptr);
        if (made != nullptr && window->font != nullptr)
            SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(window->font), FALSE);
        window->controls.push_back(made);
    }
    if (owner != nullptr && IsWindowEnabled(owner->handle)) {
        EnableWindow(owner->handle, FALSE);
        window->disabledOwner = owner->handle;
    }
    dialogs.push_back(window);
}

// The owner comes back before the dialog goes, so that Win32 hands the
// activation back to it.
void endDialog(Window* window) {
    const auto found = std::find(dialogs.begin(), dialogs.end(), window);
    if (found == dialogs.end()) return;
    dialogs.erase(found);
    if (window->disabledOwner != nullptr) EnableWindow(window->disabledOwner, TRUE);
    window->disabledOwner = nullptr;
    ShowWindow(window->handle, SW_HIDE);
}

void present(Window* window, const std::uint32_t* pixels, int width, int height, const std::vector<Box>& boxes) {
    if (window->dialog || boxes.empty()) return;   // a dialog's controls are what it shows
    HDC context = nullptr;
    for (Box box : boxes) {
        box.left = std::max(box.left, 0);
        box.top = std::max(box.top, 0);
        box.right = std::min(box.right, width);
        box.bottom = std::min(box.bottom, height);
        if (box.right <= box.left || box.bottom <= box.top) continue;
        BITMAPINFO band{};
        band.bmiHeader.biSize = sizeof band.bmiHeader;
        band.bmiHeader.biWidth = width;
        band.bmiHeader.biHeight = -(box.bottom - box.top);   // top-down
        band.bmiHeader.biPlanes = 1;
        band.bmiHeader.biBitCount = 32;
        band.bmiHeader.biCompression = BI_RGB;
        if (context == nullptr) context = GetDC(window->handle);
        SetDIBitsToDevice(context, box.left, box.top, static_cast<DWORD>(box.right - box.left),
                          static_cast<DWORD>(box.bottom - box.top), box.left, 0, 0,
                          static_cast<UINT>(box.bottom - box.top), pixels + static_cast<std::ptrdiff_t>(box.top) * width,
                          &band, DIB_RGB_COLORS);
    }
    if (context != nullptr) ReleaseDC(window->handle, context);
}

void handlePending() {
    reported = false;
    handleQueued();
}

// Every turn of the loop sleeps until a message, the stop event or the
// deadline; messages that post nothing (the pointer moving, a paint of a
// control) send it round again rather than back to the host, so a halted
// program, with no deadline, wakes only for input.
void wait(std::int64_t deadline, void* stopEvent) {
    handlePending();
    HANDLE handles[2] = {};
    DWORD count = 0;
    if (stopEvent != nullptr) handles[count++] = static_cast<HANDLE>(stopEvent);
    while (!reported) {
        DWORD limit = INFINITE;
        DWORD waitCount = count;
        if (deadline != NO_DEADLINE) {
            const std::int64_t left = deadline - nowMs();   // both are never negative: no overflow
            if (left <= 0) return;
            if (armDeadline(left)) handles[waitCount++] = deadlineTimer;
            else limit = static_cast<DWORD>(std::min<std::int64_t>(left, INFINITE - 1));
        }
        const DWORD woke = MsgWaitForMultipleObjectsEx(waitCount, waitCount > 0 ? handles : nullptr, limit,
                                                       QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_FAILED || (stopEvent != nullptr && woke == WAIT_OBJECT_0)) return;
        handleQueued();
    }
}

// The performance counter in milliseconds, in two steps so that no product
// overflows, however long the machine has run.
std::int64_t nowMs() {
    LARGE_INTEGER counter{}, frequency{};
    if (!QueryPerformanceCounter(&counter) || !QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0)
        return static_cast<std::int64_t>(GetTickCount64() & 0x7FFFFFFFFFFFFFFFull);
    const std::int64_t ticks = counter.QuadPart, perSecond = frequency.QuadPart;
    return ticks / perSecond * 1000 + ticks % perSecond * 1000 / perSecond;
}

void screenSize(int& width, int& height) {
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
}

}  // namespace host::win32::native
