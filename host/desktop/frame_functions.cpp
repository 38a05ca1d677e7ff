// frame_functions.cpp: a host window style as Motif window manager hints.
#include "host/desktop/frame_functions.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "host/host.h"

namespace host::desktop {

// Turns a host window style into the Motif hints property and stores it on the X window. The
// mapping only computes bits; the display is touched when the window is shown.
MotifHints motifHintsFor(std::uint32_t style) {
    MotifHints hints;
    hints.flags = MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS;
    hints.functions = MWM_FUNC_MOVE;
    hints.decorations = MWM_DECOR_BORDER;
    // WS_CAPTION is compared as a whole mask, so a style holding only part of it gets no title
    // bar.
    if ((style & WS_CAPTION) == WS_CAPTION) hints.decorations |= MWM_DECOR_TITLE;
    if ((style & WS_SYSMENU) != 0) {
        hints.functions |= MWM_FUNC_CLOSE;
        hints.decorations |= MWM_DECOR_MENU;
    }
    if ((style & WS_THICKFRAME) != 0) {
        hints.functions |= MWM_FUNC_RESIZE;
        hints.decorations |= MWM_DECOR_RESIZEH;
    }
    if ((style & WS_MINIMIZEBOX) != 0) {
        hints.functions |= MWM_FUNC_MINIMIZE;
        hints.decorations |= MWM_DECOR_MINIMIZE;
    }
    if ((style & WS_MAXIMIZEBOX) != 0) {
        hints.functions |= MWM_FUNC_MAXIMIZE;
        hints.decorations |= MWM_DECOR_MAXIMIZE;
    }
    // With only WS_SYSMENU and WS_THICKFRAME set, functions is 4 + 32 + 2 = 38 and decorations 2 +
    // 16 + 4 = 22.
    return hints;
}

void showOfferingFrameFunctions(Fl_Window& window, std::uint32_t style) {
    // Must come first: fl_xid has no X window to name until the window is shown.
    window.show();
    const MotifHints hints = motifHintsFor(style);
    // Format 32 items go to Xlib as longs, whatever their size on the server.
    const long data[5] = {static_cast<long>(hints.flags), static_cast<long>(hints.functions),
                          static_cast<long>(hints.decorations), hints.inputMode, static_cast<long>(hints.status)};
    const Atom property = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    // The property atom also serves as its own type.
    XChangeProperty(fl_display, fl_xid(&window), property, property, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data), 5);
}

}  // namespace host::desktop
