// fuzz_capture_gif.cpp: feeds runs of random pictures to the animated GIF
// capture and decodes the file again.
//
// Beyond not crashing, it checks that the file decodes with the first
// picture's screen size; that its frame delays add up to the run's length in
// hundredths of a second, counted from the first picture; and, while every
// frame uses the global palette (at most 256 colours were met), that playing
// the frames over each other leaves exactly the last picture on the screen,
// cropped or padded with white to the screen's size.
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/frames.h"
#include "fuzz/scratch_directory.h"

namespace {

using host::PixelBuffer;

void check(bool condition) {
    if (!condition) std::abort();
}

PixelBuffer fitted(const PixelBuffer& picture, int width, int height) {
    PixelBuffer out{width, height, host::PixelArray(static_cast<std::size_t>(width) * height, 0xFFFFFF)};
    for (int y = 0; y < std::min(height, picture.height); ++y)
        for (int x = 0; x < std::min(width, picture.width); ++x)
            out.pixels[static_cast<std::size_t>(y) * width + x] =
                picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
    return out;
}

void checkFile(const std::string& path, const std::vector<fuzz::TimedPicture>& pictures, std::int64_t endMs) {
    int code = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    check(gif != nullptr);
    check(DGifSlurp(gif) == GIF_OK);
    const PixelBuffer& first = pictures.front().picture;
    check(gif->SWidth == first.width && gif->SHeight == first.height && gif->ImageCount > 0);
    check(gif->SColorMap != nullptr && gif->SColorMap->ColorCount == 256);

    PixelBuffer screen{first.width, first.height,
                   host::PixelArray(static_cast<std::size_t>(first.width) * first.height, 0)};
    std::int64_t delays = 0;
    bool global = true;
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control{};
        check(DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK);
        delays += control.DelayTime;
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& box = image.ImageDesc;
        check(box.Left >= 0 && box.Top >= 0 && box.Width > 0 && box.Height > 0 &&
              box.Left + box.Width <= screen.width && box.Top + box.Height <= screen.height);
        if (box.ColorMap) global = false;
        const ColorMapObject* map = box.ColorMap ? box.ColorMap : gif->SColorMap;
        for (int y = 0; y < box.Height; ++y)
            for (int x = 0; x < box.Width; ++x) {
                const GifColorType c = map->Colors[image.RasterBits[static_cast<std::size_t>(y) * box.Width + x]];
                screen.pixels[static_cast<std::size_t>(box.Top + y) * screen.width + box.Left + x] =
                    static_cast<std::uint32_t>(c.Red) << 16 | c.Green << 8 | c.Blue;
            }
    }
    check(delays == endMs / 10 - pictures.front().timeMs / 10);
    if (global) check(screen == fitted(pictures.back().picture, first.width, first.height));
    DGifCloseFile(gif, &code);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    std::int64_t endMs = 0;
    const std::vector<fuzz::TimedPicture> pictures = fuzz::makePictures(in, endMs);

    const std::string path = fuzz::freshScratchPath("capture.gif");

    auto capture = host::headless::createGifCapture(path);
    if (fuzz::showAndFinish(*capture, true, pictures, endMs, path)) checkFile(path, pictures, endMs);
    return 0;
}
