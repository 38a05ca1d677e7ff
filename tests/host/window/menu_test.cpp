// menu_test.cpp: menu trees, check marks by command id, chosen commands.
#include "tests/host/fake_backend.h"

namespace host_test {
namespace {

using namespace host;

// A bar with one popup: command 1, a separator, grayed command 9, and a
// nested popup holding command 4 (checked).
class MenuTest : public HostTest {
protected:
    void SetUp() override {
        window = makeWindow();
        bar = createMenu();
        popup = createPopupMenu();
        nested = createPopupMenu();
        appendMenu(nested, MF_STRING | MF_CHECKED, 4, "&Logging");
        appendMenu(popup, MF_STRING, 1, "&Animate\tCtrl+A");
        appendMenu(popup, MF_SEPARATOR, 0, "");
        appendMenu(popup, MF_GRAYED, 9, "info");
        // For MF_POPUP the id parameter carries the submenu's pointer as an integer, so one
        // appendMenu signature serves both commands and popups.
        appendMenu(popup, MF_POPUP, reinterpret_cast<std::uintptr_t>(nested), "More");
        appendMenu(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(popup), "&Run");
        setMenu(window, bar);
        // Building the tree and attaching it leave traces, so the queue, the back-end's list of
        // menu changes and the received messages are emptied last. The tests can then compare
        // whole lists with what they cause themselves.
        takeAll();
        fake->menuChanges.clear();
        received().clear();
    }
    Window* window = nullptr;
    Menu* bar = nullptr;
    Menu* popup = nullptr;
    Menu* nested = nullptr;
};

TEST_F(MenuTest, ItemsReadBack) {
    EXPECT_EQ(getMenu(window), bar);
    // The separator and the popup entry count as items too: four appends give positions 0 to 3,
    // and 4 is the first one past the end.
    ASSERT_EQ(menuItemCount(popup), 4);
    EXPECT_EQ(menuItemAt(popup, 0)->text, "&Animate\tCtrl+A");
    EXPECT_EQ(menuItemAt(popup, 3)->popup, nested);
    EXPECT_EQ(menuItemAt(popup, 4), nullptr);
    EXPECT_EQ(menuItemAt(popup, -1), nullptr);
}

TEST_F(MenuTest, CheckByIdFindsItemsInsidePopups) {
    // The result is the state before the call. Item 4 starts checked, so unchecking it returns
    // MF_CHECKED, and checking it again from popup returns MF_UNCHECKED. An id found nowhere in
    // the tree gives -1.
    EXPECT_EQ(checkMenuItem(bar, 4, MF_UNCHECKED), static_cast<int>(MF_CHECKED));
    EXPECT_EQ(menuItemAt(nested, 0)->flags & MF_CHECKED, 0u);
    EXPECT_EQ(fake->menuChanges, std::vector<Window*>{window});
    EXPECT_EQ(checkMenuItem(popup, 4, MF_CHECKED), static_cast<int>(MF_UNCHECKED));
    EXPECT_NE(menuItemAt(nested, 0)->flags & MF_CHECKED, 0u);
    EXPECT_EQ(checkMenuItem(bar, 77, MF_CHECKED), -1);
    EXPECT_EQ(checkMenuItem(nullptr, 4, MF_CHECKED), -1);
}

TEST_F(MenuTest, PopupThatWouldCloseACycleIsRefused) {
    // bar holds popup and popup holds nested, so bar under nested would close a ring, and a walk
    // down the tree would never end. The number 12345 is no menu's address and is refused as well.
    EXPECT_FALSE(appendMenu(nested, MF_POPUP, reinterpret_cast<std::uintptr_t>(bar), "loop"));
    EXPECT_FALSE(appendMenu(nested, MF_POPUP, reinterpret_cast<std::uintptr_t>(nested), "self"));
    EXPECT_FALSE(appendMenu(bar, MF_POPUP, 12345, "unknown"));
    EXPECT_EQ(menuItemCount(nested), 1);
}

struct ChoiceCase {
    const char* name;
    std::uintptr_t id;
    bool posted;
};
// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ChooseCommandTest : public MenuTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChooseCommandTest, PostsOnlyEnabledCommands) {
    // SetUp left the queue empty, so a message peeked here can only come from this choice.
    chooseCommand(window, GetParam().id);
    Message message;
    const bool taken = peekMessage(message);
    ASSERT_EQ(taken, GetParam().posted);
    if (taken) {
        EXPECT_EQ(message.type, MSG_COMMAND);
        EXPECT_EQ(message.wParam, GetParam().id);
    }
}

INSTANTIATE_TEST_SUITE_P(Items, ChooseCommandTest,
                         ::testing::Values(ChoiceCase{"Enabled", 1, true}, ChoiceCase{"InNestedPopup", 4, true},
                                           ChoiceCase{"Grayed", 9, false}, ChoiceCase{"Unknown", 42, false},
                                           ChoiceCase{"SeparatorId", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host_test
