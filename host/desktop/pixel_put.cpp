// pixel_put.cpp: host pixels to an X window without conversion.
//
// The shared segment mirrors the window's pixels at the same coordinates.
// Large boxes are copied into it row by row and the server is asked to read
// them; finish() waits for it, so a segment is never rewritten while the
// server may still be reading the previous frame. Small boxes go as plain
// image requests, whose pixels Xlib copies before put() returns: a frame of
// small changes (the usual animation tick) needs no round trip, so the
// process sleeps again without waiting for the server.
#include "host/desktop/pixel_put.h"

#include <bit>
#include <cstring>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <FL/Fl.H>
#include <FL/x.H>

namespace host::desktop {
namespace {

bool attachFailed = false;
int noteAttachError(::Display*, XErrorEvent*) {
    attachFailed = true;
    return 0;
}

}  // namespace

PixelPut::~PixelPut() {
    detach();
    dropBorrowed();
}

bool PixelPut::formatMatches(::Display* display) {
    const Visual* visual = fl_visual->visual;
    bool ours = std::endian::native == std::endian::little && ImageByteOrder(display) == LSBFirst &&
                visual->c_class == TrueColor && fl_visual->depth == 24 && visual->red_mask == 0xFF0000 &&
                visual->green_mask == 0x00FF00 && visual->blue_mask == 0x0000FF;
    if (ours) {
        int count = 0;
        XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
        ours = false;
        for (int i = 0; i < count; ++i)
            if (formats[i].depth == 24) ours = formats[i].bits_per_pixel == 32;
        if (formats != nullptr) XFree(formats);
    }
    return ours;
}

bool PixelPut::attach(::Display* display, int width, int height) {
    if (shared_ != nullptr && shared_->width == width && shared_->height == height) return true;
    detach();
    if (shmRefused_ || !XShmQueryExtension(display)) return false;
    shared_ = XShmCreateImage(display, fl_visual->visual, 24, ZPixmap, nullptr, &segment_,
                              static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (shared_ == nullptr) return false;
    segment_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(shared_->bytes_per_line) * height, IPC_CREAT | 0600);
    void* memory = segment_.shmid >= 0 ? shmat(segment_.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
    if (memory == reinterpret_cast<void*>(-1)) {
        if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
        XDestroyImage(shared_);
        shared_ = nullptr;
        shmRefused_ = true;
        return false;
    }
    segment_.shmaddr = shared_->data = static_cast<char*>(memory);
    segment_.readOnly = False;
    // A server on another machine accepts the request and then fails it.
    XSync(display, False);
    attachFailed = false;
    auto previous = XSetErrorHandler(noteAttachError);
    const bool attached = XShmAttach(display, &segment_) && (XSync(display, False), !attachFailed);
    XSetErrorHandler(previous);
    shmctl(segment_.shmid, IPC_RMID, nullptr);   // freed once both sides let go
    if (!attached) {
        shmdt(segment_.shmaddr);
        shared_->data = nullptr;
        XDestroyImage(shared_);
        shared_ = nullptr;
        shmRefused_ = true;
        return false;
    }
    display_ = display;
    return true;
}

void PixelPut::detach() {
    if (shared_ == nullptr) return;
    XShmDetach(display_, &segment_);
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    shared_->data = nullptr;
    XDestroyImage(shared_);
    shared_ = nullptr;
}

bool PixelPut::put(Drawable target, GC gc, const PixelView& view, const Rect& box, int top) {
    ::Display* display = fl_display;
    if (format_ < 0) format_ = formatMatches(display) ? 1 : 0;
    if (format_ == 0) return false;
    const int width = box.right - box.left, height = box.bottom - box.top;
    const bool large = static_cast<long long>(width) * height >= SHARED_MIN_PIXELS;
    if (large && attach(display, view.width, view.height)) {
        const std::size_t bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
        for (int y = box.top; y < box.bottom; ++y)
            std::memcpy(shared_->data + static_cast<std::size_t>(y) * shared_->bytes_per_line +
                            static_cast<std::size_t>(box.left) * sizeof(std::uint32_t),
                        view.row(y) + box.left, bytes);
        XShmPutImage(display, target, gc, shared_, box.left, box.top, box.left, box.top + top,
                     static_cast<unsigned>(width), static_cast<unsigned>(height), False);
        pending_ = true;
        return true;
    }
    // The image only borrows the host's pixels for the request; Xlib copies
    // the box's rows into its buffer before returning. Its header is kept
    // for the next put of a view of the same shape.
    if (borrowed_ == nullptr || borrowed_->width != view.width || borrowed_->height != view.height ||
        borrowed_->bytes_per_line != view.stride * static_cast<int>(sizeof(std::uint32_t))) {
        dropBorrowed();
        borrowed_ = XCreateImage(display, fl_visual->visual, 24, ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(view.width), static_cast<unsigned>(view.height), 32,
                                 view.stride * static_cast<int>(sizeof(std::uint32_t)));
        if (borrowed_ == nullptr) return false;
    }
    borrowed_->data = const_cast<char*>(reinterpret_cast<const char*>(view.pixels));
    XPutImage(display, target, gc, borrowed_, box.left, box.top, box.left, box.top + top,
              static_cast<unsigned>(width), static_cast<unsigned>(height));
    borrowed_->data = nullptr;
    return true;
}

void PixelPut::dropBorrowed() {
    if (borrowed_ == nullptr) return;
    XDestroyImage(borrowed_);   // its data is null: the pixels stay the host's
    borrowed_ = nullptr;
}

void PixelPut::finish() {
    if (!pending_) return;
    pending_ = false;
    XSync(fl_display, False);
}

}  // namespace host::desktop
