// pixel_put.h: sends host pixels (0x00RRGGBB) straight to an X window.
//
// Where the server's visual is 32-bit TrueColor with that layout and byte
// order, the pixels go as they are, with no conversion: a large box through
// a shared memory segment when the server offers MIT-SHM on this machine, a
// small box (or any box without it) as a plain image request that points at
// the host's own pixels. Anywhere else
// (another depth or layout) put() returns false and the caller converts.
#pragma once

#include <cstddef>

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include "host/backend.h"

namespace host::desktop {

class PixelPut {
public:
    PixelPut() = default;
    ~PixelPut();
    PixelPut(const PixelPut&) = delete;
    PixelPut& operator=(const PixelPut&) = delete;

    // Copies box (host pixel coordinates, already inside view) of view to
    // (box.left, box.top + top) of the drawable; false when the server's
    // format is not ours.
    bool put(Drawable target, GC gc, const PixelView& view, const Rect& box, int top);
    // Waits until the server has read what the puts since the last finish
    // sent through shared memory. Call once after each batch of puts.
    void finish();

private:
    // Boxes of fewer pixels than this are sent in the request itself:
    // copying them through the connection costs less than the round trip
    // that a shared-memory put needs before the segment may be rewritten.
    static constexpr long long SHARED_MIN_PIXELS = 128 * 128;

    bool formatMatches(::Display* display);
    bool attach(::Display* display, int width, int height);
    void detach();
    void dropBorrowed();

    int format_ = -1;                // -1 not checked yet, 0 not ours, 1 ours
    bool shmRefused_ = false;        // the server cannot share memory with us
    bool pending_ = false;           // shared pixels the server may not have read yet
    ::Display* display_ = nullptr;
    XShmSegmentInfo segment_{};
    XImage* shared_ = nullptr;       // the segment as an image of the window's size
    XImage* borrowed_ = nullptr;     // a header for plain puts; its data is set only during one
};

}  // namespace host::desktop
