// plain_draw.h: what plain_town's facade and its FLTK window share.
#pragma once

#include <cstdint>

// Colours 0x00RRGGBB; a pen width of 0 fills.
void plainRectangle(int left, int top, int width, int height, std::uint32_t rgb, int penWidth);
void plainTriangle(const int (&x)[3], const int (&y)[3], std::uint32_t rgb, int penWidth);
// Shows the window and steps and redraws the scene every 100 ms, for ever.
int runPlainWindow(int width, int height, void (*step)(), void (*drawScene)());
