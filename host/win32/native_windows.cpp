// native_windows.cpp: the Win32 calls of the Win32 back-end (native.h).
//
// One thread: window procedures run only inside wait(), in its
// PeekMessageW/DispatchMessageW loop, so the sink's calls into the host
// happen there too. Pixels reach the screen with SetDIBitsToDevice from the
// host's own rows (top-down, 32 bits, 0x00RRGGBB, which is Win32's BGRX byte
// order), one band of rows per present. The process is per-monitor DPI
// aware, so a window's client pixels are the host's pixels one for one.
#include "host/win32/native.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>

namespace host::win32::native {

struct Window {
    HWND handle = nullptr;
    void* owner = nullptr;
    HMENU menu = nullptr;
};

namespace {

constexpr wchar_t CLASS_NAME[] = L"KanvoWindow";
constexpr int NO_CHARACTER = -1;

Sink* sink = nullptr;
bool reported = false;   // the sink heard of something since wait() began

std::wstring wide(const std::string& utf8) {
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int bytes = static_cast<int>(utf8.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, nullptr, 0);
    if (units <= 0) return {};
    std::wstring text(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, text.data(), units);
    return text;
}

// Each Latin-1 byte is the UTF-16 unit of the same number.
std::wstring fromLatin1(const std::string& text) {
    std::wstring wide;
    for (char c : text) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

// Appends entries to menu, popups with their items.
void appendEntries(HMENU menu, const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) {
        if (entry.flags & MF_SEPARATOR) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (entry.flags & MF_POPUP) {
            HMENU popup = CreatePopupMenu();
            appendEntries(popup, entry.items);
            AppendMenuW(menu, (entry.flags & (MF_GRAYED | MF_POPUP)) | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                        fromLatin1(entry.text).c_str());
        } else {
            AppendMenuW(menu, (entry.flags & (MF_GRAYED | MF_CHECKED)) | MF_STRING, entry.id, fromLatin1(entry.text).c_str());
        }
    }
}

// Sizes the window so that its client area is width by height, whatever
// its frame and menu bar take at its monitor's DPI (a menu bar that wraps
// into two rows included).
void fitClient(HWND handle, int width, int height) {
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
    RECT frame{0, 0, width, height};
    AdjustWindowRectExForDpi(&frame, style, GetMenu(handle) != nullptr, 0, GetDpiForWindow(handle));
    SetWindowPos(handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(handle, &client);
    const int shortBy = height - (client.bottom - client.top);
    if (shortBy > 0)
        SetWindowPos(handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + shortBy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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

LRESULT CALLBACK windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (window == nullptr || sink == nullptr) return DefWindowProcW(handle, message, wParam, lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        reported = true;
        sink->click(window->owner, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: {
        const bool down = message == WM_KEYDOWN;
        reported = true;
        sink->key(window->owner, down, static_cast<int>(wParam), down ? typedCharacter(wParam, lParam) : NO_CHARACTER);
        return 0;
    }
    case WM_CLOSE:   // the host decides; the window goes when it destroys it
        reported = true;
        sink->close(window->owner);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        reported = true;
        sink->exposed(window->owner);
        return 0;
    }
    case WM_ERASEBKGND:   // the host's paint covers every pixel
        return 1;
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

// Alt chords are translated, so that their WM_SYSCHAR reaches the default
// handling, which opens the menu whose title the letter underlines; other
// keys are not, since the host makes its own characters.
void handleQueued() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_SYSKEYDOWN || message.message == WM_SYSKEYUP) TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

bool start(Sink& events) {
    sink = &events;
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = CLASS_NAME;
    return RegisterClassExW(&windowClass) != 0;
}

Window* createWindow(const std::string& title, int left, int top, int width, int height, bool captioned, void* owner) {
    const DWORD style = captioned ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX : WS_POPUP;
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    auto* window = new Window{nullptr, owner};
    window->handle = CreateWindowExW(0, CLASS_NAME, wide(title).c_str(), style, left, top, frame.right - frame.left,
                                     frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window->handle == nullptr) {
        delete window;
        return nullptr;
    }
    SetWindowLongPtrW(window->handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    fitClient(window->handle, width, height);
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
    fitClient(window->handle, width, height);
}

// A menu set on a window is destroyed with it.
void destroyWindow(Window* window) {
    SetWindowLongPtrW(window->handle, GWLP_USERDATA, 0);
    DestroyWindow(window->handle);
    delete window;
}

void present(Window* window, const std::uint32_t* pixels, int width, int height, int left, int top, int right,
             int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width);
    bottom = std::min(bottom, height);
    if (right <= left || bottom <= top) return;
    BITMAPINFO band{};
    band.bmiHeader.biSize = sizeof band.bmiHeader;
    band.bmiHeader.biWidth = width;
    band.bmiHeader.biHeight = -(bottom - top);   // top-down
    band.bmiHeader.biPlanes = 1;
    band.bmiHeader.biBitCount = 32;
    band.bmiHeader.biCompression = BI_RGB;
    const HDC context = GetDC(window->handle);
    SetDIBitsToDevice(context, left, top, static_cast<DWORD>(right - left), static_cast<DWORD>(bottom - top), left, 0,
                      0, static_cast<UINT>(bottom - top), pixels + static_cast<std::ptrdiff_t>(top) * width, &band,
                      DIB_RGB_COLORS);
    ReleaseDC(window->handle, context);
}

void wait(std::int64_t timeoutMs, void* stopEvent) {
    reported = false;
    handleQueued();
    if (reported || timeoutMs == 0) return;
    const DWORD limit = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(std::min<std::int64_t>(timeoutMs, INFINITE - 1));
    HANDLE stop = static_cast<HANDLE>(stopEvent);
    MsgWaitForMultipleObjectsEx(stop != nullptr ? 1 : 0, stop != nullptr ? &stop : nullptr, limit, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    handleQueued();
}

std::int64_t nowMs() { return static_cast<std::int64_t>(GetTickCount64() & 0x7FFFFFFFFFFFFFFFull); }

void screenSize(int& width, int& height) {
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
}

}  // namespace host::win32::native
