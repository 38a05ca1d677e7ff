// dialog_controls_test.cpp: a dialog's layout as the Win32 side's controls:
// which button is the default one, the styles each control keeps, the first
// focus and the font's height.
#include <gtest/gtest.h>

#include <vector>

#include "host/backend.h"
#include "host/win32/dialog_controls.h"

namespace {

using host::DialogLayout;
using host::win32::native::ControlKind;
using host::win32::native::ControlItem;

constexpr std::uint32_t CHILD = host::WS_CHILD | host::WS_VISIBLE;
constexpr std::uint32_t ES_WANTRETURN = 0x1000;
constexpr std::uint16_t CONTROL_LISTBOX = 0x0083;

// The prompt dialog's three controls, a second push button and a list box.
DialogLayout promptLayout() {
    DialogLayout layout;
    layout.title = "KANVO_gets";
    layout.controls = {
        {host::CONTROL_EDIT, 102, 0x50810044u | ES_WANTRETURN, "", host::Rect{16, 60, 350, 134}},
        {host::CONTROL_BUTTON, 101, 0x50010001u, "Okay", host::Rect{134, 148, 234, 176}},
        {host::CONTROL_STATIC, 103, 0x50020000u, "Error", host::Rect{16, 6, 350, 54}},
        {host::CONTROL_BUTTON, 104, 0x50010001u | host::WS_POPUP, "Other", host::Rect{0, 0, 10, 10}},
        {CONTROL_LISTBOX, 105, 0x50010000u, "", host::Rect{0, 0, 10, 10}},
    };
    layout.defaultButton = 1;
    return layout;
}

TEST(DialogControls, KeepTheTemplateStylesWithTheHostsDefaultButton) {
    const auto items = host::win32::dialogItems(promptLayout());
    struct Expected {
        ControlKind kind;
        int id;
        std::uint32_t style;
    };
    // The second BS_DEFPUSHBUTTON is a plain push button: the host chose the first.
    const Expected expected[] = {{ControlKind::EDIT, 102, 0x50810044u},
                                 {ControlKind::BUTTON, 101, 0x50010001u},
                                 {ControlKind::STATIC, 103, 0x50020000u},
                                 {ControlKind::BUTTON, 104, 0x50010000u}};
    ASSERT_EQ(items.controls.size(), std::size(expected));   // the list box is not shown
    for (std::size_t i = 0; i < items.controls.size(); ++i) {
        EXPECT_EQ(items.controls[i].kind, expected[i].kind) << i;
        EXPECT_EQ(items.controls[i].id, expected[i].id) << i;
        EXPECT_EQ(items.controls[i].style, expected[i].style | CHILD) << i;
    }
    const ControlItem& okay = items.controls[1];
    EXPECT_EQ(okay.text, "Okay");
    EXPECT_EQ(okay.left, 134);
    EXPECT_EQ(okay.top, 148);
    EXPECT_EQ(okay.width, 100);
    EXPECT_EQ(okay.height, 28);
    EXPECT_EQ(items.defaultId, 101);
    EXPECT_EQ(items.firstFocus, 0);
    // Dialog units of 2 by 2 pixels: an average character of 8 pixels in a
    // cell 16 high.
    EXPECT_EQ(items.fontHeight, 16);
}

TEST(DialogControls, WithoutADefaultButtonReturnPressesNothing) {
    DialogLayout layout = promptLayout();
    layout.defaultButton = -1;
    const auto items = host::win32::dialogItems(layout);
    EXPECT_EQ(items.defaultId, -1);
    for (const ControlItem& control : items.controls) {
        if (control.kind == ControlKind::BUTTON) {
            EXPECT_EQ(control.style & 0xF, 0u) << control.id;
        }
    }
}

}  // namespace
