// held_keys.cpp: see held_keys.h. Only a few keys are ever down at once, so
// a list does.
#include "host/win32/held_keys.h"

#include <algorithm>

namespace host::win32 {

// Keeps one entry per held virtual key. A repeated press updates owner and code in place, so the
// list stays in the order of first presses; released, settle and releaseAll take entries out, and
// a key is reported up once per press.
void HeldKeys::pressed(void* owner, int virtualKey, int code) {
    for (Release& key : held_) {
        if (key.virtualKey == virtualKey) {
            key.owner = owner;
            key.code = code;
            return;
        }
    }
    held_.push_back(Release{owner, virtualKey, code});
}

int HeldKeys::released(int virtualKey) {
    const auto found =
        std::find_if(held_.begin(), held_.end(), [virtualKey](const Release& key) { return key.virtualKey == virtualKey; });
    if (found == held_.end()) return NO_KEY;
    // Copied first, because erase invalidates found.
    const int code = found->code;
    held_.erase(found);
    return code;
}

std::vector<HeldKeys::Release> HeldKeys::settle(const std::function<bool(int virtualKey)>& isDown) {
    std::vector<Release> up;
    std::vector<Release> still;
    for (const Release& key : held_) (isDown(key.virtualKey) ? still : up).push_back(key);
    held_ = std::move(still);
    return up;
}

std::vector<HeldKeys::Release> HeldKeys::releaseAll() {
    std::vector<Release> all = std::move(held_);
    held_.clear();
    return all;
}

void HeldKeys::forget(const void* owner) {
    // The entry stays, so the key's release is still returned later, with its code but a null
    // owner.
    for (Release& key : held_)
        if (key.owner == owner) key.owner = nullptr;
}

}  // namespace host::win32
