// raster.cpp (bench): pixels per second of the shapes the traffic animation
// draws (lane-sized rectangles and triangles, filled and outlined) on a
// canvas-sized memory bitmap, and of the full-canvas block copy.
#include <benchmark/benchmark.h>

#include "host/host.h"
#include "host/backend.h"

namespace {

using namespace host;

constexpr int CANVAS_WIDTH = 601, CANVAS_HEIGHT = 540;
constexpr int LANE_WIDTH = 20, LANE_LENGTH = 160;

struct Canvas {
    DrawContext* dc = createCompatibleDC(nullptr);
    Canvas() { selectObject(dc, createCompatibleBitmap(dc, CANVAS_WIDTH, CANVAS_HEIGHT)); }
    ~Canvas() { host::resetHost(); }
};

// width 0: filled in one colour; otherwise an outline of that width.
void selectShapeObjects(DrawContext* dc, int width) {
    selectObject(dc, createPen(PEN_SOLID, width, rgb(153, 153, 51)));
    selectObject(dc, width == 0 ? createSolidBrush(rgb(153, 153, 51)) : getStockObject(STOCK_NULL_BRUSH));
}

void setPixelRate(benchmark::State& state, double pixelsPerCall) {
    state.counters["pixels"] = benchmark::Counter(pixelsPerCall * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

void BM_Rectangle(benchmark::State& state) {
    Canvas canvas;
    const int width = static_cast<int>(state.range(0));
    selectShapeObjects(canvas.dc, width);
    int x = 0;
    for (auto _ : state) {
        rectangle(canvas.dc, 100 + x, 100, 100 + x + LANE_WIDTH, 100 + LANE_LENGTH);
        x = (x + 1) & 255;
    }
    setPixelRate(state, LANE_WIDTH * LANE_LENGTH);
}
BENCHMARK(BM_Rectangle)->ArgName("width")->Arg(0)->Arg(1)->Arg(3);

void BM_Triangle(benchmark::State& state) {
    Canvas canvas;
    const int width = static_cast<int>(state.range(0));
    selectShapeObjects(canvas.dc, width);
    int x = 0;
    for (auto _ : state) {
        const PixelPoint corners[] = {
            {100 + x, 100}, {100 + x + LANE_WIDTH, 100}, {100 + x + LANE_WIDTH / 2, 100 + LANE_LENGTH}};
        polygon(canvas.dc, corners, 3);
        x = (x + 1) & 255;
    }
    setPixelRate(state, LANE_WIDTH * LANE_LENGTH / 2.0);   // the triangle's area
}
BENCHMARK(BM_Triangle)->ArgName("width")->Arg(0)->Arg(1)->Arg(3);

void BM_CanvasCopy(benchmark::State& state) {
    Canvas from, to;
    for (auto _ : state) {
        bitBlt(to.dc, 0, 0, CANVAS_WIDTH, CANVAS_HEIGHT, from.dc, 0, 0);
        benchmark::ClobberMemory();
    }
    setPixelRate(state, static_cast<double>(CANVAS_WIDTH) * CANVAS_HEIGHT);
}
BENCHMARK(BM_CanvasCopy);

}  // namespace
