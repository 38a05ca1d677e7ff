// native_windows.cpp: the Win32 calls of the Win32 back-end (native.h).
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
#include <climits>
#include <cstddef>
#include <string>

#include "host/win32/edit_text.h"
#include "host/win32/tab_order.h"

namespace host::win32::native {

struct Window {
    HWND handle = nullptr;
    void* owner = nullptr;
    HMENU menu = nullptr;
    bool dialog = false;
    // A dialog's, from startDialog on: its controls in template order (the
    // handles in controls' order), their font, the owner it disabled and the
    // control that had the focus when it was last deactivated.
    DialogSpec spec;
    std::vector<HWND> controls;
    HFONT font = nullptr;
    HWND disabledOwner = nullptr;
    HWND lastFocus = nullptr;
};

namespace {

constexpr wchar_t CLASS_NAME[] = L"KanvoWindow";
constexpr int NO_CHARACTER = -1;

Sink* sink = nullptr;
bool reported = false;   // the sink heard of something since wait() began
std::vector<Window*> dialogs;   // started and not yet ended

std::wstring wide(const std::string& utf8) {
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int bytes = static_cast<int>(utf8.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, nullptr, 0);
    if (units <= 0) return {};
    std::wstring text(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, text.data(), units);
    return text;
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
                        wideFromLatin1(entry.text).c_str());
        } else {
            AppendMenuW(menu, (entry.flags & (MF_GRAYED | MF_CHECKED)) | MF_STRING, entry.id, wideFromLatin1(entry.text).c_str());
        }
    }
}

// Sizes the window so that its client area is width by height, whatever
// its frame and menu bar take at its monitor's DPI (a menu bar that wraps
// into two rows included).
void fitClient(HWND handle, int width, int height) {
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_EXSTYLE));
    RECT frame{0, 0, width, height};
    AdjustWindowRectExForDpi(&frame, style, GetMenu(handle) != nullptr, exStyle, GetDpiForWindow(handle));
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
    if (dialog->spec.controls[static_cast<std::size_t>(index)].kind == ControlKind::EDIT)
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
        if (dialog->spec.controls[i].kind == ControlKind::EDIT)
            edits.push_back(EditText{dialog->spec.controls[i].id, controlText(dialog->controls[i])});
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
        if (dialog->spec.defaultId >= 0) press(dialog, dialog->spec.defaultId);
        return true;
    case VK_TAB:
        if (control) return false;
        focusControl(dialog, nextTabStop(dialog->spec.controls, controlIndex(dialog, GetFocus()),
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
            focusControl(dialog, dialog->spec.firstFocus);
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

LRESULT CALLBACK windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (window == nullptr || sink == nullptr) return DefWindowProcW(handle, message, wParam, lParam);
    LRESULT result = 0;
    if (window->dialog && dialogMessage(window, message, wParam, lParam, result)) return result;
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

// A dialog's messages are translated, so its controls get their characters.
// Elsewhere only Alt chords are, so that their WM_SYSCHAR reaches the
// default handling, which opens the menu whose title the letter underlines;
// other keys are not, since the host makes its own characters.
void handleQueued() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (Window* dialog = dialogOf(message)) {
            if (dialogKey(dialog, message)) continue;
            TranslateMessage(&message);
        } else if (message.message == WM_SYSKEYDOWN || message.message == WM_SYSKEYUP) {
            TranslateMessage(&message);
        }
        DispatchMessageW(&message);
    }
}

}  // namespace

bool start(Sink& events) {
    sink = &events;
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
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

Window* createWindow(const std::string& title, int left, int top, int width, int height, std::uint32_t style,
                     bool dialog, Window* nativeOwner, void* owner) {
    const DWORD exStyle = dialog ? WS_EX_DLGMODALFRAME : 0;
    if (dialog) style |= WS_CLIPCHILDREN;
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    auto* window = new Window;
    window->owner = owner;
    window->dialog = dialog;
    window->handle = CreateWindowExW(exStyle, CLASS_NAME, wide(title).c_str(), style, left, top,
                                     frame.right - frame.left, frame.bottom - frame.top,
                                     nativeOwner != nullptr ? nativeOwner->handle : nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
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

// A menu set on a window, and a dialog's controls, are destroyed with it.
void destroyWindow(Window* window) {
    endDialog(window);
    SetWindowLongPtrW(window->handle, GWLP_USERDATA, 0);
    DestroyWindow(window->handle);
    if (window->font != nullptr) DeleteObject(window->font);
    delete window;
}

void startDialog(Window* window, const DialogSpec& spec, Window* owner) {
    window->spec = spec;
    window->font = dialogFont(spec.fontHeight);
    for (const ControlSpec& control : spec.controls) {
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
