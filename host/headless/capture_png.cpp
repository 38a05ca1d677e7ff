// capture_png.cpp: the last picture the graphics window showed, as an 8-bit
// RGB PNG encoded in memory with libpng and then written in one piece.
#include <png.h>

#include <csetjmp>
#include <new>

#include "host/headless/capture.h"
#include "host/window/regular_file.h"

namespace host::headless {
namespace {

// Shared between encodePng and the libpng callbacks: png_get_error_ptr hands it back to
// onPngError, which leaves the message here and jumps to the place saved in jump.
struct PngFailure {
    std::jmp_buf jump;
    std::string message;
};

// libpng does not expect its error handler to return, so this leaves by longjmp. The text is
// copied first, because the jump abandons the frames that raised the error.
void onPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    failure->message = message;
    std::longjmp(failure->jump, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void onPngWrite(png_structp png, png_bytep data, png_size_t size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        bytes->insert(bytes->end(), data, data + size);
    } catch (const std::bad_alloc&) {
        grown = false;   // no exception may cross libpng's frames
    }
    // Raised only after the catch block has ended: png_error jumps away, and a jump from inside
    // the handler would skip the end of the exception's handling.
    if (!grown) png_error(png, "out of memory");
}

void onPngFlush(png_structp) {}

// Everything libpng touches after setjmp lives outside this function's frame
// or is written before the jump can happen.
bool encodePng(const Picture& picture, std::vector<std::uint8_t>& bytes, std::string& reason) {
    PngFailure failure;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Three bytes per pixel for one line of the picture. Built before setjmp, so a jump back does
    // not skip its destructor.
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width) * 3);
    bool ok = png && info;
    // setjmp gives 0 on the first pass; a libpng error comes back here with 1 and takes the else
    // branch. That branch also serves a failed creation, where an empty message is reported as out
    // of memory.
    if (ok && setjmp(failure.jump) == 0) {
        png_set_write_fn(png, &bytes, onPngWrite, onPngFlush);
        png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < picture.height; ++y) {
            const std::uint32_t* source = &picture.pixels[static_cast<std::size_t>(y) * picture.width];
            for (int x = 0; x < picture.width; ++x) {
                // The casts keep the low byte of each shift: 0x00123456 becomes 0x12, 0x34, 0x56.
                row[3 * x] = static_cast<png_byte>(source[x] >> 16);
                row[3 * x + 1] = static_cast<png_byte>(source[x] >> 8);
                row[3 * x + 2] = static_cast<png_byte>(source[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    } else {
        ok = false;
        reason = failure.message.empty() ? "out of memory" : failure.message;
    }
    // Reached on success and failure alike, so the libpng structures are released on both paths.
    png_destroy_write_struct(&png, &info);
    return ok;
}

class PngCapture : public Capture {
public:
    explicit PngCapture(std::string path) : path_(std::move(path)) {}

    bool keepsEveryPicture() const override { return false; }

    // An empty picture leaves last_ as it was. The first one accepted is copied whole whatever
    // changed says, since its size differs from the initial 0 × 0.
    void frame(const PixelView& picture, const DamageList* changed, std::int64_t) override {
        if (!picture.pixels || picture.width <= 0 || picture.height <= 0) return;
        keepPicture(picture, changed, last_);
    }

    bool finish(std::int64_t, std::string& error) override {
        if (last_.width <= 0 || last_.height <= 0) {
            error = "capture file " + path_ + " not written: the graphics window showed nothing";
            return false;
        }
        std::string reason;
        std::vector<std::uint8_t> bytes;
        // The file is replaced only once encoding has succeeded; either step leaves its cause in
        // reason.
        if (!encodePng(last_, bytes, reason) || !replaceFile(path_, bytes.data(), bytes.size(), reason)) {
            error = "cannot write capture file " + path_ + ": " + reason;
            return false;
        }
        return true;
    }

private:
    std::string path_;
    Picture last_;
};

}  // namespace

std::unique_ptr<Capture> createPngCapture(const std::string& path) {
    return std::make_unique<PngCapture>(path);
}

}  // namespace host::headless
