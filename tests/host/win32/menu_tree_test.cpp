// menu_tree_test.cpp: the host's menu model as the tree the Win32 side builds
// its menu bar from: order, popups and their items, separators, grayed and
// checked states, Latin-1 labels as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/backend.h"
#include "host/host.h"
#include "host/win32/menu_tree.h"

namespace {

using host::win32::native::MenuEntry;

TEST(MenuTree, KeepsEveryItemWithItsStateAndPopup) {
    // The menu is built in the host's own model, so the host is reset first to keep what an
    // earlier test left out of it.
    host::resetHost();
    host::Menu* bar = host::createMenu();
    host::Menu* run = host::createPopupMenu();
    ASSERT_TRUE(host::appendMenu(run, host::MF_STRING, 101, "&Animate\tCtrl+A"));
    ASSERT_TRUE(host::appendMenu(run, host::MF_SEPARATOR, 0, ""));
    ASSERT_TRUE(host::appendMenu(run, host::MF_STRING, 102, "&Logging\tCtrl+L"));
    ASSERT_TRUE(host::appendMenu(run, host::MF_GRAYED, 103, "Caf\xE9"));
    // A popup is passed as a pointer in the argument that holds the command id for a plain item.
    ASSERT_TRUE(host::appendMenu(bar, host::MF_POPUP, reinterpret_cast<std::uintptr_t>(run), "&Run"));
    // The item is looked up from the bar although it sits in the popup, so the search has to go
    // down into popups for the check mark to show in the tree.
    host::checkMenuItem(bar, 102, host::MF_CHECKED);

    const std::vector<MenuEntry> tree = host::win32::menuTree(bar);
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].flags, host::MF_POPUP);
    EXPECT_EQ(tree[0].text, "&Run");
    const std::vector<MenuEntry>& items = tree[0].items;
    // The size is asserted before the loop because the loop indexes expected, which has four
    // entries, by the tree's own count.
    ASSERT_EQ(items.size(), 4u);
    struct Expected {
        std::uint32_t flags;
        std::uintptr_t id;
        const char* text;
    };
    // Flags are compared whole, not bit by bit: the checked item carries exactly MF_CHECKED, and
    // its neighbours must stay unchanged by the call that checked it.
    const Expected expected[] = {{host::MF_STRING, 101, "&Animate\tCtrl+A"},
                                 {host::MF_SEPARATOR, 0, ""},
                                 {host::MF_CHECKED, 102, "&Logging\tCtrl+L"},
                                 {host::MF_GRAYED, 103, "Caf\xE9"}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].flags, expected[i].flags) << i;
        EXPECT_EQ(items[i].id, expected[i].id) << i;
        EXPECT_EQ(items[i].text, expected[i].text) << i;
        EXPECT_TRUE(items[i].items.empty()) << i;
    }
    // A window without a menu bar gives an empty tree, not a failure.
    EXPECT_TRUE(host::win32::menuTree(nullptr).empty());
}

}  // namespace
