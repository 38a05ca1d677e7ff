// fuzz_capture_png.cpp: feeds runs of random pictures to the PNG capture and
// reads the file back.
//
// Beyond not crashing, it checks the round trip: the file decodes to exactly
// the last picture shown, and a capture that was shown nothing writes no file
// and says so.
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/frames.h"
#include "fuzz/scratch_directory.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// The file's pixels as 0x00RRGGBB, or an empty picture if it does not decode.
host::PixelBuffer readPng(const std::string& path) {
    host::PixelBuffer picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return picture;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        picture.pixels.push_back(static_cast<std::uint32_t>(rgb[i]) << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return picture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    std::int64_t endMs = 0;
    const std::vector<fuzz::TimedPicture> pictures = fuzz::makePictures(in, endMs);

    const std::string path = fuzz::freshScratchPath("capture.png");

    auto capture = host::headless::createPngCapture(path);
    if (fuzz::showAndFinish(*capture, false, pictures, endMs, path)) check(readPng(path) == pictures.back().picture);
    return 0;
}
