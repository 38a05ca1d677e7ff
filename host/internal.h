// internal.h: what the host's own files share and nobody else uses.
#pragma once

#include <cstdint>
#include <vector>

#include "host/host.h"

namespace host::detail {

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
// Called by resetHost: forget every drawing object and context.
void resetGdi();

}  // namespace host::detail
