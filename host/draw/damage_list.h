// damage_list.h: the areas of a picture changed since someone last looked,
// as a few boxes rather than one box around them all, so that two small
// changes at opposite corners do not stand for everything between them.
//
// The boxes together cover every pixel added, and may cover more: boxes that
// overlap or nearly touch are merged, and once the list holds its limit of
// boxes (MAX_BOXES unless given) a new box joins the one it enlarges least.
// Boxes may overlap each other. Copying each box once therefore moves every
// changed pixel. Right and bottom exclusive.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "host/host.h"

namespace host {

class DamageList {
public:
    static constexpr std::size_t MAX_BOXES = 64;

    DamageList() = default;
    // A list that merges once it holds limit boxes (1 to MAX_BOXES), for a
    // consumer whose every box costs more than the pixels it covers.
    explicit DamageList(std::size_t limit) : limit_(std::clamp<std::size_t>(limit, 1, MAX_BOXES)) {}

    // Empty boxes are ignored.
    void add(const Rect& box);
    void clear() { count_ = 0; }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    const Rect* begin() const { return boxes_.data(); }
    const Rect* end() const { return boxes_.data() + count_; }

private:
    void removeAt(std::size_t index) { boxes_[index] = boxes_[--count_]; }

    std::array<Rect, MAX_BOXES> boxes_{};
    std::size_t limit_ = MAX_BOXES;
    std::size_t count_ = 0;
};

}  // namespace host
