// fuzz_drawing.cpp: runs the host's drawing routines with extreme int
// arguments on a small memory bitmap.
//
// Each input is a list of operations (rectangle, ellipse, polygon, line,
// pixel, block copy, scroll, text) whose coordinates, sizes and pen widths are
// taken from the edges of the int range as often as from the middle. Beyond
// not crashing or overflowing, it checks that shapes, copies and scrolls only
// ever leave the colours in play on the bitmap: white, the pen's, the brush's
// and the copied bitmap's (text blends its edges, so the check stops at the
// first text). Pixels outside the bitmap read as 0xFFFFFFFF.
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "fuzz/input.h"
#include "fuzz/memory_canvas.h"
#include "host/host.h"

namespace {

using host::Colour;

constexpr Colour WHITE = 0xFFFFFF;
constexpr Colour INK = 0xC80000;
constexpr Colour PAINT = 0x0000C8;
constexpr Colour SOURCE = 0x00C800;
constexpr int MAX_POINTS = 8;

void check(bool condition) {
    if (!condition) std::abort();
}

host::Rect anyRect(fuzz::Input& in) {
    host::Rect r;
    r.left = in.anyInt(), r.top = in.anyInt(), r.right = in.anyInt(), r.bottom = in.anyInt();
    return r;
}

void usePenAndBrush(host::DrawContext* dc, fuzz::Input& in) {
    const std::uint8_t choice = in.take<std::uint8_t>();
    host::DrawObject* pen = (choice & 1) ? host::getStockObject(host::STOCK_NULL_PEN)
                                        : host::createPen(host::PEN_SOLID, in.anyInt(), INK);
    host::DrawObject* brush = (choice & 2) ? host::getStockObject(host::STOCK_NULL_BRUSH)
                                          : host::createSolidBrush(PAINT);
    fuzz::selectPenAndBrush(dc, pen, brush);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const int width = 1 + static_cast<int>(in.below(16));
    const int height = 1 + static_cast<int>(in.below(16));
    const fuzz::MemoryCanvas target(width, height, WHITE);
    const fuzz::MemoryCanvas source(1 + static_cast<int>(in.below(16)), 1 + static_cast<int>(in.below(16)), SOURCE);
    host::DrawContext* dc = target.dc();

    bool textDrawn = false;
    for (int step = 0; step < 32 && !in.empty(); ++step) {
        switch (in.below(8)) {
            case 0: {
                usePenAndBrush(dc, in);
                const host::Rect r = anyRect(in);
                host::rectangle(dc, r.left, r.top, r.right, r.bottom);
                break;
            }
            case 1: {
                usePenAndBrush(dc, in);
                const host::Rect r = anyRect(in);
                host::ellipse(dc, r.left, r.top, r.right, r.bottom);
                break;
            }
            case 2: {
                usePenAndBrush(dc, in);
                host::PixelPoint points[MAX_POINTS];
                for (auto& p : points) p = {in.anyInt(), in.anyInt()};
                host::polygon(dc, points, static_cast<int>(in.below(MAX_POINTS + 2)) - 1);
                break;
            }
            case 3: {
                usePenAndBrush(dc, in);
                host::moveTo(dc, in.anyInt(), in.anyInt());
                host::lineTo(dc, in.anyInt(), in.anyInt());
                break;
            }
            case 4: {
                const int x = in.anyInt(), y = in.anyInt();
                const bool inside = x >= 0 && x < width && y >= 0 && y < height;
                host::setPixel(dc, x, y, INK);
                check(host::getPixel(dc, x, y) == (inside ? INK : 0xFFFFFFFF));
                break;
            }
            case 5: {
                const host::Rect r = anyRect(in);
                host::bitBlt(dc, r.left, r.top, r.right, r.bottom, source.dc(), in.anyInt(), in.anyInt());
                break;
            }
            case 6: {
                const int dx = in.anyInt(), dy = in.anyInt();
                const host::Rect scroll = anyRect(in), clip = anyRect(in);
                const std::uint8_t which = in.take<std::uint8_t>();
                host::scrollDC(dc, dx, dy, (which & 1) ? &scroll : nullptr, (which & 2) ? &clip : nullptr);
                break;
            }
            case 7: {
                static const char TEXT[] = "Wg|\t\n\xE9";
                host::setBkMode(dc, (in.take<std::uint8_t>() & 1) ? host::BK_TRANSPARENT : host::BK_OPAQUE);
                host::textOut(dc, in.anyInt(), in.anyInt(), TEXT, static_cast<int>(in.below(sizeof TEXT)));
                textDrawn = true;
                break;
            }
        }
        if (!textDrawn)
            check(target.everyPixel([](Colour c) { return c == WHITE || c == INK || c == PAINT || c == SOURCE; }));
    }
    return 0;
}
