// dialog_layout.cpp: a dialog template as a back-end shows it, with dialog
// units turned into pixels and the default push button found.
//
// This is the one place where dialog units become pixels. Every coordinate
// is clamped to MAX_WINDOW_EXTENT either way, sizes to 0..MAX_WINDOW_EXTENT,
// so a rectangle's right and bottom never pass 2 * MAX_WINDOW_EXTENT.
#include <algorithm>

#include "host/window/dialog_layout.h"

namespace host::detail {
namespace {

// Template fields are 16-bit, so the product always fits in 64 bits.
int toPixels(int units, int numerator, int denominator) {
    const long long pixels = static_cast<long long>(units) * numerator / denominator;
    return static_cast<int>(std::clamp<long long>(pixels, -MAX_WINDOW_EXTENT, MAX_WINDOW_EXTENT));
}

}  // namespace

Rect dialogUnitsToPixels(int x, int y, int cx, int cy) {
    const int left = toPixels(x, DIALOG_UNIT_X_NUM, DIALOG_UNIT_X_DEN);
    const int top = toPixels(y, DIALOG_UNIT_Y_NUM, DIALOG_UNIT_Y_DEN);
    const int width = std::max(0, toPixels(cx, DIALOG_UNIT_X_NUM, DIALOG_UNIT_X_DEN));
    const int height = std::max(0, toPixels(cy, DIALOG_UNIT_Y_NUM, DIALOG_UNIT_Y_DEN));
    return Rect{left, top, left + width, top + height};
}

// A button is the default one when its type, the low four bits of its
// style, is BS_DEFPUSHBUTTON; the first such button wins.
int defaultButtonIndex(const std::vector<DialogControl>& controls) {
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].classAtom == CONTROL_BUTTON && (controls[i].style & 0xF) == BS_DEFPUSHBUTTON)
            return static_cast<int>(i);
    return -1;
}

DialogLayout layoutDialog(const DialogTemplate& parsed) {
    DialogLayout layout;
    layout.title = parsed.title;
    for (const DialogControl& control : parsed.controls)
        layout.controls.push_back(DialogLayout::Control{control.classAtom, control.id, control.style, control.text,
                                                        dialogUnitsToPixels(control.x, control.y, control.cx,
                                                                            control.cy)});
    layout.defaultButton = defaultButtonIndex(parsed.controls);
    return layout;
}

}  // namespace host::detail
