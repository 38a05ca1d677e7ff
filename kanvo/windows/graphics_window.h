// graphics_window.h: the package's two windows and the canvas
// (windows/graphics_window.cpp).
//
// The windows, the drawing contexts and the canvas are set by KANVO_open
// (windowDC is let go again by KANVO_close) and live for the whole run; the
// drawing engine draws through canvasDC and copies to windowDC. origin is set
// only by the graphics window's procedure, when the window reports its size.
// Everything runs on the program's one thread, so nothing is locked.
#pragma once

#include <cstdint>

#include "host/host.h"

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

struct PixelOrigin {
    int x = 0;
    int y = 0;
};

extern host::Window* graphicsWindow;
extern host::Window* textWindow;
extern void* instanceHandle;
extern host::DrawContext* windowDC;
extern host::DrawContext* canvasDC;
extern host::GdiObject* canvas;
extern PixelOrigin origin;

int KANVO_open(void* instance, void* previousInstance, const char* commandLine, int showCommand);
int KANVO_close();
int KANVO_logging(int on);
std::intptr_t graphics_window_proc(host::Window* window, std::uint32_t message,
                                   std::uintptr_t wParam, std::intptr_t lParam);
