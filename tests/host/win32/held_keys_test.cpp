// held_keys_test.cpp: the bookkeeping that never loses a key's release:
// once per key-down, found when another loop took it, all of them when the
// focus leaves.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "host/keys.h"
#include "host/win32/held_keys.h"

namespace {

using host::win32::HeldKeys;
using host::win32::NO_KEY;

class HeldKeysTest : public testing::Test {
protected:
    static std::vector<int> codes(const std::vector<HeldKeys::Release>& releases) {
        std::vector<int> out;
        for (const HeldKeys::Release& key : releases) out.push_back(key.code);
        return out;
    }

    HeldKeys keys;
    int graphics = 0, text = 0;   // two windows, by address
};

TEST_F(HeldKeysTest, AReleaseIsPostedOnceWithTheCodeOfItsKeyDown) {
    keys.pressed(&graphics, 0xBA, host::KEY_OEM);
    keys.pressed(&graphics, 0xBA, host::KEY_OEM);   // repeats
    EXPECT_EQ(keys.released(0xBA), host::KEY_OEM);
    EXPECT_EQ(keys.released(0xBA), NO_KEY);   // nothing went down twice
    EXPECT_EQ(keys.released('Q'), NO_KEY);    // went down before the program had the focus
    EXPECT_TRUE(keys.releaseAll().empty());
}

TEST_F(HeldKeysTest, ReleasesAnotherLoopTookAreFoundFromTheKeyboard) {
    keys.pressed(&graphics, 0x11, host::KEY_CONTROL);
    keys.pressed(&text, 'A', 'A');
    keys.pressed(&graphics, 0x10, host::KEY_SHIFT);
    const std::set<int> down = {'A'};
    const auto up = keys.settle([&down](int key) { return down.count(key) != 0; });
    EXPECT_EQ(codes(up), (std::vector<int>{host::KEY_CONTROL, host::KEY_SHIFT}));
    EXPECT_EQ(up[0].owner, &graphics);
    EXPECT_TRUE(keys.settle([&down](int key) { return down.count(key) != 0; }).empty());
    EXPECT_EQ(keys.released('A'), 'A');
}

TEST_F(HeldKeysTest, LosingTheFocusReleasesEveryKeyWhereItWentDown) {
    keys.pressed(&graphics, 0x11, host::KEY_CONTROL);
    keys.pressed(&text, 'F', 'F');
    keys.pressed(&graphics, 0x11, host::KEY_CONTROL);   // repeats, still the first down
    keys.forget(&text);                                  // the text window is gone
    const auto all = keys.releaseAll();
    ASSERT_EQ(codes(all), (std::vector<int>{host::KEY_CONTROL, 'F'}));
    EXPECT_EQ(all[0].owner, &graphics);
    EXPECT_EQ(all[1].owner, nullptr);
    EXPECT_EQ(keys.released(0x11), NO_KEY);   // its key-up, when it comes, posts nothing more
}

}  // namespace
