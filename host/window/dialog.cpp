// dialog.cpp: modal dialogs built from an in-memory template, their control
// text, and default dialog handling.
//
// While a dialog runs its owner is disabled (input posted to it is dropped)
// and a nested loop pumps the messages of every window. A quit message taken
// by that loop is held back and posted again once the dialog has ended, so
// the caller's own loop still sees it.
#include <algorithm>
#include <cstring>

#include "host/window/window_system.h"
#include "host/keys.h"

namespace host {
namespace {

// The screen position of the owner's client area (below its menu bar).
PixelPoint clientOrigin(Window* owner) {
    if (owner == nullptr) return PixelPoint{};
    const Rect outer = windowRect(owner);
    const int menuBar = getMenu(owner) != nullptr ? MENU_BAR_HEIGHT : 0;
    return PixelPoint{outer.left, clampToInt(static_cast<long long>(outer.top) + menuBar)};
}

Window* makeDialog(const DialogTemplate& layout, Window* owner, DialogProc proc) {
    const PixelPoint origin = clientOrigin(owner);
    const Rect area = detail::dialogUnitsToPixels(layout.x, layout.y, layout.cx, layout.cy);
    const int x = clampToInt(static_cast<long long>(origin.x) + area.left);
    const int y = clampToInt(static_cast<long long>(origin.y) + area.top);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;

    Window record;
    record.className = "#dialog";
    record.proc = proc;
    record.title = layout.title;
    record.style = layout.style;
    record.outer = Rect{x, y, clampToInt(static_cast<long long>(x) + width),
                        clampToInt(static_cast<long long>(y) + height)};
    record.dialog = true;
    record.owner = owner;
    record.controls = layout.controls;
    record.defaultButton = detail::defaultButtonIndex(layout.controls);
    return detail::addWindow(std::move(record));
}

DialogControl* findControl(Window* dialog, int id) {
    if (!isDialog(dialog)) return nullptr;
    auto found = std::find_if(dialog->controls.begin(), dialog->controls.end(),
                              [id](const DialogControl& c) { return c.id == id; });
    return found != dialog->controls.end() ? &*found : nullptr;
}

}  // namespace

std::intptr_t dialogBoxIndirect(const std::uint8_t* bytes, std::size_t size, Window* owner,
                                DialogProc proc, std::intptr_t initParam) {
    DialogTemplate layout;
    if (proc == nullptr || !parseDialogTemplate(bytes, size, layout)) return -1;
    if (owner != nullptr && detail::liveWindow(owner) == nullptr) return -1;

    Window* dialog = makeDialog(layout, owner, proc);
    backend().windowCreated(dialog);
    backend().dialogStarted(dialog, detail::layoutDialog(layout));
    sendMessage(dialog, MSG_INITDIALOG, 0, initParam);
    showWindow(dialog, SHOW_SHOW);
    if (owner != nullptr) ++owner->disabledBy;

    bool quitTaken = false;
    int quitCode = 0;
    Message message;
    while (detail::liveWindow(dialog) != nullptr && !dialog->ended) {
        if (!peekMessage(message)) {
            waitMessage();
            continue;
        }
        if (message.type == MSG_QUIT) {
            quitTaken = true;
            quitCode = static_cast<int>(message.wParam);
            continue;
        }
        translateMessage(message);
        dispatchMessage(message);
    }

    // Records stay allocated until resetHost, so both pointers are still
    // safe to touch even if a procedure destroyed their windows.
    backend().dialogEnded(dialog);
    if (owner != nullptr) --owner->disabledBy;
    destroyWindow(dialog);
    if (quitTaken) postQuitMessage(quitCode);
    return dialog->result;
}

void cancelDialog(Window* dialog) {
    if (isDialog(dialog)) postInput(dialog, MSG_COMMAND, IDCANCEL, 0);
}

bool endDialog(Window* dialog, std::intptr_t result) {
    if (!isDialog(dialog)) return false;
    dialog->ended = true;
    dialog->result = result;
    return true;
}

int getDlgItemText(Window* dialog, int id, char* buffer, int max) {
    if (buffer == nullptr || max <= 0) return 0;
    buffer[0] = '\0';
    const DialogControl* control = findControl(dialog, id);
    if (control == nullptr) return 0;
    const std::size_t count = std::min(control->text.size(), static_cast<std::size_t>(max) - 1);
    std::memcpy(buffer, control->text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

bool setDlgItemText(Window* dialog, int id, const std::string& text) {
    DialogControl* control = findControl(dialog, id);
    if (control == nullptr) return false;
    control->text = text;
    return true;
}

namespace detail {

// The dialog's controls are drawn by the back-end, so a paint is always
// settled here. Unhandled, the close box and Escape become the cancel
// command, and Return the default button's command.
std::intptr_t dispatchToDialog(Window* dialog, std::uint32_t type, std::uintptr_t wParam,
                               std::intptr_t lParam) {
    const std::intptr_t handled = dialog->proc(dialog, type, wParam, lParam);
    if (type == MSG_PAINT) dialog->invalid = false;
    if (handled != 0) return handled;
    if (type == MSG_CLOSE || (type == MSG_KEYDOWN && wParam == KEY_ESCAPE)) cancelDialog(dialog);
    if (type == MSG_KEYDOWN && wParam == KEY_RETURN && dialog->defaultButton >= 0)
        postMessage(dialog, MSG_COMMAND,
                    static_cast<std::uintptr_t>(dialog->controls[static_cast<std::size_t>(dialog->defaultButton)].id), 0);
    return handled;
}

}  // namespace detail
}  // namespace host
