// versus_cairo.cpp: one town frame through the package, side by side with the
// same frame drawn by cairo and by a plain span-fill baseline, in one loop so
// that load on the machine affects all three alike.
//
// Each iteration steps the world and draws it through the package; the host's
// shape calls are recorded on the way (the benchmark links with
// --wrap=host::rectangle and --wrap=host::polygon), with the pen and brush
// selected at the time. The recorded list is then replayed by cairo onto an
// image of the canvas's size and copied to an image of the window's size, and
// by the baseline, which fills each shape's rows with no pixel rules and copies
// only the boxes the shapes touched. Counters: the three frame times, the
// ratios to ours, and how many pixels cairo's canvas differs from ours by.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/bench_town.h"
#include "host/draw/draw.h"
#include "kanvo/display.h"
#include "kanvo/drawing.h"
#include "kanvo/windows/graphics_window.h"

namespace {

struct Shape {
    bool triangle = false;
    host::detail::PenShape pen;
    host::detail::BrushShape brush;
    host::PixelPoint points[3];   // a rectangle's left, top and right, bottom in the first two
};

std::vector<Shape> recorded;

}  // namespace

// The linker's names for the original host calls.
extern "C" bool __real__ZN4host9rectangleEPNS_11DrawContextEiiii(host::DrawContext*, int, int, int,
                                                                 int);
extern "C" bool __real__ZN4host7polygonEPNS_11DrawContextEPKNS_10PixelPointEi(
    host::DrawContext*, const host::PixelPoint*, int);

// The wrapped host calls: record, then draw as usual.
extern "C" bool __wrap__ZN4host9rectangleEPNS_11DrawContextEiiii(host::DrawContext* dc, int left,
                                                                 int top, int right, int bottom) {
    if (dc == kanvo::run_state().windows.canvasDC)
        recorded.push_back(Shape{false, host::detail::penShape(*dc), host::detail::brushShape(*dc),
                                 {{left, top}, {right, bottom}, {}}});
    return __real__ZN4host9rectangleEPNS_11DrawContextEiiii(dc, left, top, right, bottom);
}

extern "C" bool __wrap__ZN4host7polygonEPNS_11DrawContextEPKNS_10PixelPointEi(
    host::DrawContext* dc, const host::PixelPoint* points, int count) {
    if (dc == kanvo::run_state().windows.canvasDC && count == 3)
        recorded.push_back(Shape{true, host::detail::penShape(*dc), host::detail::brushShape(*dc),
                                 {points[0], points[1], points[2]}});
    return __real__ZN4host7polygonEPNS_11DrawContextEPKNS_10PixelPointEi(dc, points, count);
}

namespace {

using Clock = std::chrono::steady_clock;
using host::PixelBuffer;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void setColour(cairo_t* cr, host::Colour c) {
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
}

// Replays the list as a cairo program would: a brush fills, a pen strokes on
// the pixels' centres. Rectangles land on the same pixels as ours; a
// stroked diagonal may differ from our line by a pixel here and there.
void drawWithCairo(cairo_t* cr, const std::vector<Shape>& shapes) {
    for (const Shape& shape : shapes) {
        const host::PixelPoint* p = shape.points;
        if (shape.triangle) {
            cairo_move_to(cr, p[0].x + 0.5, p[0].y + 0.5);
            cairo_line_to(cr, p[1].x + 0.5, p[1].y + 0.5);
            cairo_line_to(cr, p[2].x + 0.5, p[2].y + 0.5);
            cairo_close_path(cr);
            if (shape.brush.visible) {
                setColour(cr, shape.brush.colour);
                cairo_fill_preserve(cr);
            }
        } else {
            // The brush fills inside the outline, or the outline's box less
            // its right column and bottom row when there is no pen.
            const int inset = shape.pen.visible ? 1 : 0;
            if (shape.brush.visible) {
                setColour(cr, shape.brush.colour);
                cairo_rectangle(cr, p[0].x + inset, p[0].y + inset, p[1].x - p[0].x - inset - 1,
                                p[1].y - p[0].y - inset - 1);
                cairo_fill(cr);
            }
            cairo_rectangle(cr, p[0].x + 0.5, p[0].y + 0.5, p[1].x - p[0].x - 1, p[1].y - p[0].y - 1);
        }
        if (shape.pen.visible) {
            setColour(cr, shape.pen.colour);
            cairo_set_line_width(cr, static_cast<double>(shape.pen.width));
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
    }
}

// The least a frame can cost: each filled shape's rows filled with its colour
// as one span (triangles by plain interpolation between their corners), an
// outlined rectangle as its one-pixel band, then only the boxes touched copied
// to the window.
void drawBaseline(PixelBuffer& canvas, PixelBuffer& window, const std::vector<Shape>& shapes,
                  std::vector<host::Rect>& boxes) {
    boxes.clear();
    auto fillRow = [&](int y, int x0, int x1, host::Colour c) {
        x0 = std::max(x0, 0), x1 = std::min(x1, canvas.width - 1);
        if (y < 0 || y >= canvas.height || x0 > x1) return;
        std::uint32_t* row = canvas.pixels.data() + static_cast<std::size_t>(y) * canvas.width;
        std::fill(row + x0, row + x1 + 1, c);
    };
    for (const Shape& shape : shapes) {
        const host::PixelPoint* p = shape.points;
        const host::Colour c = shape.pen.visible ? shape.pen.colour : shape.brush.colour;
        if (!shape.triangle) {
            const int l = p[0].x, t = p[0].y, r = p[1].x - 1, b = p[1].y - 1;
            for (int y = t; y <= b; ++y) {
                if (shape.brush.visible || y == t || y == b)
                    fillRow(y, l, r, c);
                else
                    fillRow(y, l, l, c), fillRow(y, r, r, c);
            }
            boxes.push_back(host::Rect{p[0].x, p[0].y, p[1].x, p[1].y});
            continue;
        }
        const int top = std::min({p[0].y, p[1].y, p[2].y}), bottom = std::max({p[0].y, p[1].y, p[2].y});
        int left = canvas.width, right = 0;
        for (int y = top; y <= bottom; ++y) {
            double x0 = 1e9, x1 = -1e9;
            for (int i = 0; i < 3; ++i) {
                const host::PixelPoint a = p[i], b = p[(i + 1) % 3];
                if ((y < a.y && y < b.y) || (y > a.y && y > b.y)) continue;
                const double x = a.y == b.y ? a.x : a.x + double(y - a.y) * (b.x - a.x) / (b.y - a.y);
                x0 = std::min({x0, x, double(a.y == b.y ? b.x : x)});
                x1 = std::max({x1, x, double(a.y == b.y ? b.x : x)});
            }
            const int from = static_cast<int>(std::lround(x0)), to = static_cast<int>(std::lround(x1));
            fillRow(y, from, to, c);
            left = std::min(left, from), right = std::max(right, to + 1);
        }
        boxes.push_back(host::Rect{left, top, right, bottom + 1});
    }
    for (const host::Rect& box : boxes) {
        const int x0 = std::max(box.left, 0), x1 = std::min({box.right, canvas.width, window.width});
        const int y0 = std::max(box.top, 0), y1 = std::min({box.bottom, canvas.height, window.height});
        for (int y = y0; y < y1 && x0 < x1; ++y)
            std::memcpy(&window.pixels[static_cast<std::size_t>(y) * window.width + x0],
                        &canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x0],
                        static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
    }
}

// An image surface over a pixel buffer of our own format (0x00RRGGBB rows).
struct CairoImage {
    CairoImage(int width, int height)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
          cr(cairo_create(surface)) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    }
    ~CairoImage() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    CairoImage(const CairoImage&) = delete;
    CairoImage& operator=(const CairoImage&) = delete;

    std::uint32_t* row(int y) {
        return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface));
    }
    void load(const PixelBuffer& from) {
        cairo_surface_flush(surface);
        for (int y = 0; y < from.height; ++y)
            std::memcpy(row(y), &from.pixels[static_cast<std::size_t>(y) * from.width],
                        static_cast<std::size_t>(from.width) * sizeof(std::uint32_t));
        cairo_surface_mark_dirty(surface);
    }
    long differences(const PixelBuffer& from) {
        cairo_surface_flush(surface);
        long count = 0;
        for (int y = 0; y < from.height; ++y)
            for (int x = 0; x < from.width; ++x)
                count += (row(y)[x] & 0xFFFFFF) != from.pixels[static_cast<std::size_t>(y) * from.width + x];
        return count;
    }

    cairo_surface_t* surface;
    cairo_t* cr;
};


void BM_TownFrameVersusCairo(benchmark::State& state) {
    Display& display = benchDisplay();
    display.clear(1);
    PixelBuffer& canvasPixels = *host::detail::contextSurface(kanvo::run_state().windows.canvasDC);
    PixelBuffer& windowPixels = *host::detail::contextSurface(kanvo::run_state().windows.windowDC);
    CairoImage cairoCanvas(canvasPixels.width, canvasPixels.height);
    CairoImage cairoWindow(windowPixels.width, windowPixels.height);
    cairoCanvas.load(canvasPixels);
    PixelBuffer baselineCanvas = canvasPixels, baselineWindow = windowPixels;
    std::vector<host::Rect> boxes;
    recorded.reserve(256);

    auto town = std::make_unique<BenchTown>();
    int ticks = 0;
    double steps = 0, ours = 0, oursDraw = 0, cairo = 0, baseline = 0;
    for (auto _ : state) {
        if (++ticks == TICKS_PER_TOWN) {
            town = std::make_unique<BenchTown>();
            ticks = 0;
        }
        recorded.clear();
        auto start = Clock::now();
        town->world.step();
        const double step = since(start);
        town->world.draw(display);
        const double draw = since(start);
        kanvo::KANVO_flush();
        const double frame = since(start);

        start = Clock::now();
        drawWithCairo(cairoCanvas.cr, recorded);
        cairo_set_source_surface(cairoWindow.cr, cairoCanvas.surface, 0, 0);
        cairo_set_operator(cairoWindow.cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cairoWindow.cr);
        cairo_surface_flush(cairoWindow.surface);
        const double cairoFrame = step + since(start);

        start = Clock::now();
        drawBaseline(baselineCanvas, baselineWindow, recorded, boxes);
        benchmark::DoNotOptimize(baselineWindow.pixels.data());
        const double baselineFrame = step + since(start);

        state.SetIterationTime(frame);
        steps += step, ours += frame, oursDraw += draw, cairo += cairoFrame, baseline += baselineFrame;
    }
    const long differing = cairoCanvas.differences(canvasPixels);
    const double n = static_cast<double>(state.iterations());
    state.counters["step_us"] = steps / n * 1e6;
    state.counters["ours_us"] = ours / n * 1e6;
    state.counters["ours_draw_us"] = oursDraw / n * 1e6;
    state.counters["cairo_us"] = cairo / n * 1e6;
    state.counters["baseline_us"] = baseline / n * 1e6;
    state.counters["ours_per_cairo"] = ours / cairo;
    state.counters["draw_per_cairo"] = oursDraw / cairo;
    state.counters["ours_per_baseline"] = ours / baseline;
    state.counters["cairo_fps"] = n / cairo;
    state.counters["calls"] = static_cast<double>(recorded.size());
    state.counters["differing_pixels"] = static_cast<double>(differing);
}
BENCHMARK(BM_TownFrameVersusCairo)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
