// memory_canvas.h: a memory drawing context on a small bitmap of its own, for
// the drawing targets. It starts painted in one colour, and everything it
// made is deleted again on the way out, so the host's font cache survives
// from one input to the next.
#pragma once

#include <climits>
#include <cstdlib>

#include "host/host.h"

namespace fuzz {

// Replaces the context's pen and brush, deleting the old ones.
inline void selectPenAndBrush(host::DrawContext* dc, host::DrawObject* pen, host::DrawObject* brush) {
    host::deleteObject(host::selectObject(dc, pen));
    host::deleteObject(host::selectObject(dc, brush));
}

class MemoryCanvas {
public:
    MemoryCanvas(int width, int height, host::Colour colour)
        : width_(width), height_(height), dc_(host::createCompatibleDC(nullptr)),
          bitmap_(host::createCompatibleBitmap(dc_, width, height)) {
        if (!dc_ || !bitmap_) std::abort();
        original_ = host::selectObject(dc_, bitmap_);
        if (!original_) std::abort();
        selectPenAndBrush(dc_, host::getStockObject(host::STOCK_NULL_PEN), host::createSolidBrush(colour));
        host::rectangle(dc_, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    }
    ~MemoryCanvas() {
        selectPenAndBrush(dc_, host::getStockObject(host::STOCK_NULL_PEN),
                          host::getStockObject(host::STOCK_NULL_BRUSH));
        host::selectObject(dc_, original_);
        host::deleteObject(bitmap_);
        host::deleteDC(dc_);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    host::DrawContext* dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Whether allowed(colour) holds for every pixel.
    template <class Allowed>
    bool everyPixel(Allowed allowed) const {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (!allowed(host::getPixel(dc_, x, y))) return false;
        return true;
    }

private:
    int width_, height_;
    host::DrawContext* dc_;
    host::DrawObject* bitmap_;
    host::DrawObject* original_ = nullptr;
};

}  // namespace fuzz
