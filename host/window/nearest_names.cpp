// nearest_names.cpp: edit distance and the choice of the nearest names.
#include "host/window/nearest_names.h"

#include <algorithm>
#include <cctype>

namespace host {
namespace {

// Edit distance with adjacent transpositions, ignoring case.
std::size_t distance(const std::string& a, const std::string& b) {
    // tolower is undefined for a negative char, so bytes above 127 go through unsigned char first.
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    // Three rows of the table: two back, one back, this one.
    std::vector<std::size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
    // Row 0: reaching j letters of b from an empty text takes j insertions. The zeros in before
    // are never read, as the swap case needs i > 1.
    for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            // A swapped pair costs one step from two rows back: "ab" against "ba" gives before[0]
            // + 1 = 1, where the line above gives 2.
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                row[j] = std::min(row[j], before[j - 2] + 1);
        }
        // The rows rotate without copying: the finished one ends up in last, and the oldest
        // becomes row, to be overwritten.
        std::swap(before, last);
        std::swap(last, row);
    }
    return last[b.size()];
}

}  // namespace

std::vector<std::string> nearestNames(const std::string& text, const std::vector<Spelling>& spellings) {
    const std::size_t allowed = text.size() <= 4 ? 1 : 2;
    struct Near {
        std::size_t distance, lengthDifference;
        const std::string* name;
    };
    std::vector<Near> near;
    for (const Spelling& candidate : spellings) {
        const std::string& spelling = candidate.spelling;
        // A text far longer or shorter than the spelling is never measured.
        if (text.size() > spelling.size() + allowed || spelling.size() > text.size() + allowed) continue;
        // The length check above loses no match, since each letter of length difference costs at
        // least one edit.
        if (const std::size_t d = distance(text, spelling); d <= allowed)
            near.push_back({d, std::max(text.size(), spelling.size()) - std::min(text.size(), spelling.size()),
                            &candidate.name});
    }
    // Stable, so full ties keep the order of spellings.
    std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.lengthDifference < b.lengthDifference;
    });
    std::vector<std::string> names;
    for (const Near& candidate : near) {
        // Counts distinct names, so a name near through several spellings takes one place, at its
        // nearest.
        if (names.size() == 3) break;
        if (std::find(names.begin(), names.end(), *candidate.name) == names.end()) names.push_back(*candidate.name);
    }
    return names;
}

}  // namespace host
