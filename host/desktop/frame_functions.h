// frame_functions.h: what a window manager's frame offers for a host window
// style, told through the Motif window manager hints (_MOTIF_WM_HINTS), which
// the common window managers honour.
//
// A frame always offers moving. It offers closing with WS_SYSMENU, sizing
// (and a sizing border) with WS_THICKFRAME, minimising with WS_MINIMIZEBOX and
// maximising with WS_MAXIMIZEBOX, and a title bar with the whole WS_CAPTION.
#pragma once

#include <cstdint>

#include <FL/Fl_Window.H>

namespace host::desktop {

// The property's five 32-bit fields, in their order on the server.
struct MotifHints {
    unsigned long flags = 0;
    unsigned long functions = 0;
    unsigned long decorations = 0;
    long inputMode = 0;
    unsigned long status = 0;
};

enum : unsigned long {
    MWM_HINTS_FUNCTIONS = 1ul << 0,
    MWM_HINTS_DECORATIONS = 1ul << 1,

    MWM_FUNC_ALL = 1ul << 0,   // "all but the functions named", never set here
    MWM_FUNC_RESIZE = 1ul << 1,
    MWM_FUNC_MOVE = 1ul << 2,
    MWM_FUNC_MINIMIZE = 1ul << 3,
    MWM_FUNC_MAXIMIZE = 1ul << 4,
    MWM_FUNC_CLOSE = 1ul << 5,

    MWM_DECOR_ALL = 1ul << 0,   // likewise
    MWM_DECOR_BORDER = 1ul << 1,
    MWM_DECOR_RESIZEH = 1ul << 2,
    MWM_DECOR_TITLE = 1ul << 3,
    MWM_DECOR_MENU = 1ul << 4,
    MWM_DECOR_MINIMIZE = 1ul << 5,
    MWM_DECOR_MAXIMIZE = 1ul << 6,
};

// The hints for a window of this style: functions and decorations both
// listed one by one.
MotifHints motifHintsFor(std::uint32_t style);

// Shows a window for the first time and puts the hints of its style on it in
// place of those FLTK mapped it with; a window manager that has framed it
// already reads the change.
void showOfferingFrameFunctions(Fl_Window& window, std::uint32_t style);

}  // namespace host::desktop
