// frame_placement.cpp: window gravity and the frame extents of the window
// manager's conventions (_NET_FRAME_EXTENTS: left, right, top, bottom).
#include "host/desktop/frame_placement.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "host/desktop/window_manager.h"

namespace host::desktop {
namespace {

Atom frame_extents_atom() { return XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False); }

// FLTK asks for static gravity, under which a window manager keeps the
// window itself at the position and puts the frame around it, title bar
// above. North-west gravity puts the frame's corner at the position instead.
void use_north_west_gravity(::Window xid) {
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) return;
    long supplied = 0;
    XGetWMNormalHints(fl_display, xid, hints, &supplied);
    hints->flags |= PWinGravity;
    hints->win_gravity = NorthWestGravity;
    XSetWMNormalHints(fl_display, xid, hints);
    XFree(hints);
}

}  // namespace

FramePlacement::FramePlacement() { Fl::add_system_handler(watch, this); }

FramePlacement::~FramePlacement() { Fl::remove_system_handler(watch); }

void FramePlacement::place(Fl_Window& window, const Rect& area, bool fitSize) {
    const ::Window xid = fl_xid(&window);
    use_north_west_gravity(xid);
    XMoveWindow(fl_display, xid, area.left, area.top);
    if (!fitSize || !windowManagerRunning()) return;
    unfitted_[xid] = Size{area.right - area.left, area.bottom - area.top};
    XWindowAttributes attributes;
    if (XGetWindowAttributes(fl_display, xid, &attributes))
        XSelectInput(fl_display, xid, attributes.your_event_mask | PropertyChangeMask);
    fit(xid);   // the window manager may have framed it already
}

int FramePlacement::watch(void* xevent, void* self) {
    const auto* event = static_cast<const XEvent*>(xevent);
    auto* placement = static_cast<FramePlacement*>(self);
    if (placement->unfitted_.empty()) return 0;
    if (event->type == PropertyNotify && event->xproperty.atom == frame_extents_atom())
        placement->fit(event->xproperty.window);
    else if (event->type == DestroyNotify)
        placement->unfitted_.erase(event->xdestroywindow.window);
    return 0;   // FLTK handles the event as usual
}

// Shrinks the window by its frame, once the frame's extents are known.
void FramePlacement::fit(unsigned long xid) {
    const auto found = unfitted_.find(xid);
    if (found == unfitted_.end()) return;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(fl_display, xid, frame_extents_atom(), 0, 4, False, XA_CARDINAL, &type,
                                         &format, &count, &after, &data) == Success;
    if (read && format == 32 && count == 4) {
        const auto* extents = reinterpret_cast<const long*>(data);   // Xlib hands 32-bit items as longs
        const long width = std::max(1L, found->second.cx - extents[0] - extents[1]);
        const long height = std::max(1L, found->second.cy - extents[2] - extents[3]);
        XResizeWindow(fl_display, xid, static_cast<unsigned>(width), static_cast<unsigned>(height));
        unfitted_.erase(found);
    }
    if (data != nullptr) XFree(data);
}

}  // namespace host::desktop
