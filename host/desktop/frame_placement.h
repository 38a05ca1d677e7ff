// frame_placement.h: where a shown top-level window goes on the screen.
//
// The host's geometry is the window's outer one. Without a window manager
// there is no frame, and the X window itself takes the host's position.
// Under a window manager the frame takes it, so that the title bar is on the
// screen. A window the user may resize then shrinks until frame and window
// together have the host's size; a window of fixed size keeps its size
// inside the frame, so that its client pixels stay those of the headless
// back-end.
#pragma once

#include <map>

#include <FL/Fl_Window.H>

#include "host/backend.h"

namespace host::desktop {

class FramePlacement {
public:
    // Starts watching the X events FLTK reads; stops when destroyed.
    FramePlacement();
    ~FramePlacement();
    FramePlacement(const FramePlacement&) = delete;
    FramePlacement& operator=(const FramePlacement&) = delete;

    // Places the window, just shown for the first time, at area's top left,
    // even where FLTK would pull it in to keep a guessed frame on the screen;
    // with fitSize, its frame and it together get area's size once the
    // window manager has said how wide the frame is.
    void place(Fl_Window& window, const Rect& area, bool fitSize);

private:
    static int watch(void* xevent, void* self);
    void fit(unsigned long xid);

    // Resizable windows whose frame is not known yet, by X window: the
    // outer size they are to have.
    std::map<unsigned long, Size> unfitted_;
};

}  // namespace host::desktop
