// frame_placement.cpp: see frame_placement.h. Sums are taken in 64 bits and
// clamped, so no int overflows whatever the host's geometry.
#include "host/win32/frame_placement.h"

#include <algorithm>

#include "host/host.h"

namespace host::win32 {
namespace {

int clamped(long long value) { return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX)); }

constexpr std::uint32_t FRAME_BITS = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr std::uint32_t BOX_BITS = WS_MINIMIZEBOX | WS_MAXIMIZEBOX;   // a top-level window's meaning of these bits

}  // namespace

native::Box framePlacement(const native::Box& hostOuter, int clientWidth, int clientHeight,
                           const FrameInsets& insets, bool resizable) {
    const long long frameWidth = static_cast<long long>(insets.left) + insets.right;
    const long long frameHeight = static_cast<long long>(insets.top) + insets.bottom;
    long long width = resizable ? static_cast<long long>(hostOuter.right) - hostOuter.left
                                : std::max(clientWidth, 0) + frameWidth;
    long long height = resizable ? static_cast<long long>(hostOuter.bottom) - hostOuter.top
                                 : std::max(clientHeight, 0) + frameHeight;
    width = std::max(width, frameWidth);
    height = std::max(height, frameHeight);
    return native::Box{hostOuter.left, hostOuter.top, clamped(hostOuter.left + width), clamped(hostOuter.top + height)};
}

int hostOuterHeight(int clientHeight, bool hasMenu) {
    return clamped(static_cast<long long>(std::max(clientHeight, 0)) + (hasMenu ? MENU_BAR_HEIGHT : 0));
}

std::uint32_t nativeStyle(std::uint32_t hostStyle, bool dialog) {
    std::uint32_t style = hostStyle & FRAME_BITS;
    if (hostStyle & WS_CAPTION) style |= hostStyle & BOX_BITS;
    if (dialog) style |= hostStyle & DS_MODALFRAME;
    if (!(style & WS_CAPTION)) style |= WS_POPUP;   // no caption: a bare popup, as in the host
    return style;
}

bool isResizable(std::uint32_t hostStyle) { return (hostStyle & WS_THICKFRAME) != 0; }

}  // namespace host::win32
