// damage_list.cpp: merging boxes into a damage list. Areas only steer the
// merging, so they are doubles: any int coordinates are safe.
#include "host/draw/damage_list.h"

#include <algorithm>
#include <limits>

namespace host {
namespace {

double area(const Rect& r) {
    return (static_cast<double>(r.right) - r.left) * (static_cast<double>(r.bottom) - r.top);
}

bool covers(const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Merging is worth it when the union covers no more than the two boxes do
// apart: they overlap or touch, so the union adds little or nothing.
bool worthMerging(const Rect& a, const Rect& b) { return area(unite(a, b)) <= area(a) + area(b); }

}  // namespace

void DamageList::add(const Rect& box) {
    if (box.right <= box.left || box.bottom <= box.top) return;
    Rect merged = box;
    // Each merge removes a box, so this ends after at most count_ rounds.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < count_; ++i) {
            if (covers(boxes_[i], merged)) return;
            if (worthMerging(boxes_[i], merged)) {
                merged = unite(boxes_[i], merged);
                removeAt(i);
                grew = true;
                break;
            }
        }
    }
    if (count_ == limit_) {
        std::size_t best = 0;
        double bestGrowth = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < count_; ++i) {
            const double growth = area(unite(boxes_[i], merged)) - area(boxes_[i]);
            if (growth < bestGrowth) best = i, bestGrowth = growth;
        }
        merged = unite(boxes_[best], merged);
        removeAt(best);
        add(merged);   // the larger box may now swallow others; there is room for it
        return;
    }
    boxes_[count_++] = merged;
}

}  // namespace host
