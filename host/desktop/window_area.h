// window_area.h: where a host window's native window goes.
#pragma once

#include <algorithm>

#include "host/backend.h"

namespace host::desktop {

// The window's outer geometry, at least one pixel a side: X refuses
// windows of no size. The host keeps sides far below int's range.
inline Rect windowArea(Window* window) {
    const Rect r = windowRect(window);
    return Rect{r.left, r.top, r.left + std::max(1, r.right - r.left), r.top + std::max(1, r.bottom - r.top)};
}

}  // namespace host::desktop
