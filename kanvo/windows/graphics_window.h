// graphics_window.h: the package's two windows and the canvas
// (windows/graphics_window.cpp). Their state is run_state().windows.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace kanvo {

// The canvas, in pixels; the graphics window's outer size is the same.
constexpr int CANVAS_WIDTH = 601;
constexpr int CANVAS_HEIGHT = 540;
constexpr std::uintptr_t ANIMATION_TIMER_ID = 2;
constexpr unsigned ANIMATION_TIMER_MS = 100;
// The animation timer wakes the program only while ticks can be wanted: it
// is made loud when the animation runs or a step is requested, and quiet by
// the first timer message that finds neither (so an armed tick still comes).
// Its messages stay on the 100 ms grid that KANVO_open started.
void wake_for_ticks(bool on);

int KANVO_open(void* instance, void* previousInstance, const char* commandLine, int showCommand);
int KANVO_close();
int KANVO_logging(int on);
std::intptr_t graphics_window_proc(host::Window* window, std::uint32_t message,
                                   std::uintptr_t wParam, std::intptr_t lParam);

}  // namespace kanvo
