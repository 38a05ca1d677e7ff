// tab_order.cpp: see tab_order.h. Tab's order is the template's.
#include "host/win32/tab_order.h"

#include "host/host.h"

namespace host::win32 {

int nextTabStop(const std::vector<native::ControlItem>& controls, int from, bool backward) {
    const int count = static_cast<int>(controls.size());
    if (count == 0) return -1;
    if (from < 0 || from >= count) from = backward ? 0 : count - 1;   // so the first step lands on an end
    for (int step = 1; step <= count; ++step) {
        const int at = backward ? (from - step % count + count) % count : (from + step) % count;
        if (controls[static_cast<std::size_t>(at)].style & WS_TABSTOP) return at;
    }
    return -1;
}

}  // namespace host::win32
