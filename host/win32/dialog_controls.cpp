// dialog_controls.cpp: see dialog_controls.h.
//
// The host's styles are Win32's numbers, so a template's own style bits go
// to the control as they are, less WS_POPUP, which a child must not have,
// and the button type, which the host's default-button rule decides.
#include "host/win32/dialog_controls.h"

#include "host/win32/tab_order.h"

namespace host::win32 {
namespace {

constexpr std::uint32_t BUTTON_TYPE_BITS = 0xF;
constexpr std::uint32_t ES_WANTRETURN_BIT = 0x1000;   // Return types a line break; the host's Return presses the default

bool kindOf(std::uint16_t classAtom, native::ControlKind& kind) {
    switch (classAtom) {
    case CONTROL_BUTTON: kind = native::ControlKind::BUTTON; return true;
    case CONTROL_EDIT: kind = native::ControlKind::EDIT; return true;
    case CONTROL_STATIC: kind = native::ControlKind::STATIC; return true;
    default: return false;
    }
}

}  // namespace

native::DialogItems dialogItems(const DialogLayout& layout) {
    native::DialogItems items;
    // Dialog units are a quarter of the font's average width and an eighth
    // of its height, so a font of this height fills the boxes as laid out.
    items.fontHeight = 8 * DIALOG_UNIT_Y_NUM / DIALOG_UNIT_Y_DEN;
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const DialogLayout::Control& control = layout.controls[i];
        native::ControlItem made;
        if (!kindOf(control.classAtom, made.kind)) continue;
        made.id = control.id;
        made.style = (control.style & ~std::uint32_t{WS_POPUP}) | WS_CHILD | WS_VISIBLE;
        if (made.kind == native::ControlKind::BUTTON) {
            const bool isDefault = static_cast<int>(i) == layout.defaultButton;
            made.style = (made.style & ~BUTTON_TYPE_BITS) | (isDefault ? BS_DEFPUSHBUTTON : 0u);
            if (isDefault) items.defaultId = control.id;
        } else if (made.kind == native::ControlKind::EDIT) {
            made.style &= ~ES_WANTRETURN_BIT;
        }
        made.text = control.text;
        made.left = control.area.left;
        made.top = control.area.top;
        made.width = control.area.right - control.area.left;
        made.height = control.area.bottom - control.area.top;
        items.controls.push_back(std::move(made));
    }
    items.firstFocus = nextTabStop(items.controls, -1, false);
    return items;
}

}  // namespace host::win32
