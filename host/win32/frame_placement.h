// frame_placement.h: where a top-level window's native frame goes, and what
// size the host hears back, the same rules as the desktop back-end's:
//
// The host's geometry is the window's outer one, and the frame's corner
// takes its position. A window of fixed size keeps the host's client size
// inside its frame (the graphics window's pixels are the headless ones, one
// for one); a window the user may resize has frame and client together in
// the host's size, and the host is told the client size that leaves. No host
// header, so the Win32 side can include it.
#pragma once

#include <cstdint>

#include "host/win32/native.h"

namespace host::win32 {

// How far the frame (and a menu bar of one row) reaches beyond the client
// area on each side, all at least 0.
struct FrameInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The frame's rectangle on the screen (right and bottom exclusive) for a
// window whose host geometry is hostOuter and host client size is
// clientWidth by clientHeight. Never narrower or lower than the insets.
native::Box framePlacement(const native::Box& hostOuter, int clientWidth, int clientHeight,
                           const FrameInsets& insets, bool resizable);

// The host's outer height for a native client height: the host's menu bar
// is MENU_BAR_HEIGHT, whatever Win32's is.
int hostOuterHeight(int clientHeight, bool hasMenu);

// The Win32 style of a top-level window or dialog with the host's style
// (the host's bits are Win32's numbers): the frame, caption and boxes it
// asks for, never shown (the host shows it) nor a child; a caption without
// a popup is an overlapped window.
std::uint32_t nativeStyle(std::uint32_t hostStyle, bool dialog);
// Whether the user may resize a window of the host's style.
bool isResizable(std::uint32_t hostStyle);

}  // namespace host::win32
