// GIF capture cost per frame of a traffic-sized picture: 601 by 515 pixels,
// 20 small squares moving one pixel per frame, as the animation draws them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

#include "host/headless/capture.h"

using host::PixelBuffer;

namespace {

void drawSquares(PixelBuffer& picture, int step, std::uint32_t colour) {
    for (int k = 0; k < 20; ++k) {
        const int x0 = (k * 29 + step) % (picture.width - 10);
        const int y0 = (k * 23) % (picture.height - 10);
        for (int y = y0; y < y0 + 10; ++y)
            for (int x = x0; x < x0 + 10; ++x) picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = colour;
    }
}

void captureGif(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const std::string path = "/tmp/kanvo-bench-" + std::to_string(getpid()) + ".gif";
    for (auto _ : state) {
        std::string error;
        auto capture = host::headless::openCapture(path, error);
        PixelBuffer picture{601, 515, host::PixelArray(601 * 515, 0xFFFFFF)};
        for (int i = 0; i < frames; ++i) {
            if (i > 0) drawSquares(picture, i - 1, 0xFFFFFF);   // step -1 would write before row 0
            drawSquares(picture, i, 0x00FF00);
            capture->frame(picture.view(), i * 100);
        }
        if (!capture->finish(frames * 100, error)) state.SkipWithError(error.c_str());
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(captureGif)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
