// damage_list_test.cpp: a damage list holds at most its limit of boxes and
// always covers every box added to it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host/draw/damage_list.h"

namespace {

using host::DamageList;
using host::Rect;

// Boxes are half-open, so a pixel on a right or bottom edge does not count as covered.
bool covered(const DamageList& list, int x, int y) {
    for (const Rect& box : list)
        if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) return true;
    return false;
}

TEST(DamageListTest, HoldsAtMostItsLimitAndCoversEveryBoxAdded) {
    // Limit 1 is the hardest case: from the second add on, everything must fit in a single box.
    for (const std::size_t limit : {std::size_t{1}, std::size_t{4}, std::size_t{16}, DamageList::MAX_BOXES}) {
        std::mt19937 random(static_cast<unsigned>(limit));
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        DamageList list(limit);
        std::vector<Rect> added;
        // 200 boxes far exceed the limits 1, 4 and 16, so the list has to combine boxes to stay
        // within them.
        for (int i = 0; i < 200; ++i) {
            const int x = pick(0, 300), y = pick(0, 200);
            added.push_back(Rect{x, y, x + pick(1, 12), y + pick(1, 12)});
            list.add(added.back());
            ASSERT_LE(list.size(), limit);
        }
        // Coverage may be larger than the boxes added, but a pixel lost while combining fails
        // here.
        for (const Rect& box : added)
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x)
                    ASSERT_TRUE(covered(list, x, y)) << "limit " << limit << ": " << x << "," << y;
    }
}

}  // namespace
