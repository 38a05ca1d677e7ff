// surface.h: what the window system gives the drawing layer (host/draw/):
// each window's client pixels, the way changes to them reach the screen, and
// the reset of everything the window system holds.
#pragma once

#include <cstdint>
#include <vector>

#include "host/host.h"

namespace host::detail {

// Window sizes are clamped to this many pixels a side, so that client
// pixels stay allocatable and MSG_SIZE's 16-bit fields always hold them.
constexpr int MAX_WINDOW_EXTENT = 4096;

// A block of pixels, 0x00RRGGBB, row-major, stride == width.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The client pixels of a window. The window owns them; they are resized (and
// filled with the class background) when the client size changes.
Surface& windowSurface(Window* window);
// Drawing through a window context changed area of the surface: present it.
void surfaceChanged(Window* window, const Rect& area);
// Forgets the back-end, then every queued message, timer, window and menu
// (resetHost calls it after forgetting the drawing objects).
void resetWindowSystem();

}  // namespace host::detail
