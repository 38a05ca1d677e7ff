// menu_items_test.cpp: the FLTK item array built from a host menu bar.
#include <gtest/gtest.h>

#include <string>

#include "host/backend.h"
#include "host/desktop/menu_items.h"

namespace host::desktop {
namespace {

// Checks how MenuItems flattens a host menu bar into the array FLTK walks, where a submenu's items
// follow its title and a null label ends each level. The fixture builds a bar with one Run popup,
// and the tests build the array and inspect it by index. This callback does nothing, since the
// tests only compare its address.
void chosen(Fl_Widget*, void*) {}

class MenuItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetHost();
        bar = createMenu();
        run = createPopupMenu();
        appendMenu(run, MF_STRING, 1, "&Animate\tCtrl+A");
        appendMenu(run, MF_SEPARATOR, 0, "");
        appendMenu(run, MF_CHECKED, 4, "&Logging\tCtrl+L");
        appendMenu(run, MF_SEPARATOR, 0, "");
        appendMenu(run, MF_GRAYED, 9, "MAC: \xe9");
        // For MF_POPUP the id argument carries the popup's pointer as an integer, where the other
        // entries carry a command number.
        appendMenu(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(run), "&Run");
    }
    void TearDown() override { resetHost(); }

    Menu* bar = nullptr;
    Menu* run = nullptr;
    MenuItems items;
};

TEST_F(MenuItemsTest, PopupBecomesSubmenuWithItsItemsAndTerminators) {
    items.build(bar, chosen);
    // Run, its 3 items and terminator, then the bar's terminator.
    ASSERT_EQ(items.size(), 6u);
    const Fl_Menu_Item* m = items.items();
    EXPECT_STREQ(m[0].label(), "&Run");
    EXPECT_TRUE(m[0].submenu());
    EXPECT_STREQ(m[1].label(), "&Animate\tCtrl+A");
    EXPECT_EQ(m[1].argument(), 1);
    EXPECT_EQ(m[1].callback(), &chosen);
    EXPECT_EQ(m[1].shortcut(), 0) << "accelerators are shown, never bound";
    EXPECT_EQ(m[4].label(), nullptr);
    EXPECT_EQ(m[5].label(), nullptr);
}

TEST_F(MenuItemsTest, SeparatorsCheckMarksAndGrayedLines) {
    // Run's five entries fill only three slots, because separators become a flag on the item
    // before them: m[1] is Animate, m[2] Logging and m[3] the grayed line.
    items.build(bar, chosen);
    const Fl_Menu_Item* m = items.items();
    EXPECT_TRUE(m[1].flags & FL_MENU_DIVIDER) << "a separator divides below the item before it";
    EXPECT_TRUE(m[2].flags & FL_MENU_DIVIDER);
    EXPECT_FALSE(m[1].flags & FL_MENU_TOGGLE);
    EXPECT_TRUE(m[2].checkbox());
    EXPECT_TRUE(m[2].value());
    EXPECT_FALSE(m[3].active());
    EXPECT_STREQ(m[3].label(), "MAC: \xc3\xa9") << "Latin-1 text is shown as UTF-8";
}

TEST_F(MenuItemsTest, UncheckedItemKeepsItsCheckBox) {
    items.build(bar, chosen);
    // Command 4 sits in the Run popup, yet it is reached through the bar. The second build must
    // then replace the checked state left by the first.
    checkMenuItem(bar, 4, MF_UNCHECKED);
    items.build(bar, chosen);
    const Fl_Menu_Item* m = items.items();
    EXPECT_TRUE(m[2].checkbox());
    EXPECT_FALSE(m[2].value());
}

TEST_F(MenuItemsTest, NoMenuIsAnEmptyArray) {
    items.build(nullptr, chosen);
    // Even without a menu the terminator is there, so code that walks the array to a null label
    // stops at once.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.items()[0].label(), nullptr);
}

}  // namespace
}  // namespace host::desktop
