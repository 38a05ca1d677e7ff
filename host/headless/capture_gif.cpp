// capture_gif.cpp: every picture the graphics window showed, as a looping
// animated GIF encoded with giflib.
//
// The stream is encoded into memory as pictures arrive and written to the
// file once, by finish. Two things are only known later, so their bytes are
// patched in place: the global palette (at a fixed offset after the screen
// descriptor, always 256 entries) and the delay of the last encoded frame,
// which grows until a different picture arrives. Each frame holds only the
// bounding box of what changed since the frame before; frames are never
// disposed, so the screen keeps the rest.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "host/headless/capture.h"
#include "host/headless/gif_palette.h"
#include "host/window/regular_file.h"

namespace host::headless {
namespace {

constexpr std::size_t GLOBAL_PALETTE_OFFSET = 13;   // "GIF89a" and the screen descriptor
constexpr std::int64_t MAX_DELAY_CS = 0xFFFF;
constexpr std::uint32_t PAD_COLOUR = 0xFFFFFF;

struct Box { int left = 0, top = 0, width = 0, height = 0; };

// Whether a and b (pictures of width columns) are equal inside every box of
// areas (already inside the pictures).
bool sameWithin(const std::uint32_t* a, const std::uint32_t* b, int width, const DamageList& areas) {
    for (const Rect& box : areas)
        for (int y = box.top; y < box.bottom; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(box.left);
            if (std::memcmp(a + at, b + at, sizeof(std::uint32_t) * static_cast<std::size_t>(box.right - box.left)))
                return false;
        }
    return true;
}

// The smallest box holding every pixel where a and b (of one size) differ,
// given that they differ only inside areas (already inside the pictures);
// false when they are equal.
bool changedBox(const Picture& a, const Picture& b, const DamageList& areas, Box& box) {
    int left = a.width, top = a.height, right = -1, bottom = -1;
    for (const Rect& area : areas)
        for (int y = area.top; y < area.bottom; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * a.width;
            const std::uint32_t* rowA = &a.pixels[at];
            const std::uint32_t* rowB = &b.pixels[at];
            int x = area.left;
            while (x < area.right && rowA[x] == rowB[x]) ++x;
            if (x == area.right) continue;
            left = std::min(left, x);
            x = area.right - 1;
            while (rowA[x] == rowB[x]) --x;
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0) return false;
    box = {left, top, right - left + 1, bottom - top + 1};
    return true;
}

class GifCapture : public Capture {
public:
    explicit GifCapture(std::string path) : path_(std::move(path)) {}
    ~GifCapture() override {
        if (gif_) EGifCloseFile(gif_, nullptr);
    }

    bool keepsEveryPicture() const override { return true; }

    void frame(const PixelView& picture, const DamageList* changed, std::int64_t timeMs) override {
        if (finished_ || !picture.pixels || picture.width <= 0 || picture.height <= 0) return;
        if (screen_.width == 0) {
            screen_.width = picture.width;
            screen_.height = picture.height;
        }
        // Where the picture may differ from current_: the given areas only
        // when this picture and the one before are both at the screen's size.
        const bool fits = picture.width == screen_.width && picture.height == screen_.height;
        const bool areasHold = changed && fits && lastFitted_ && !current_.pixels.empty();
        lastFitted_ = fits;
        DamageList areas;
        if (areasHold) {
            for (const Rect& box : *changed) areas.add(clippedTo(box, screen_.width, screen_.height));
        } else {
            areas.add(Rect{0, 0, screen_.width, screen_.height});
        }
        const PixelView fitted = fit(picture);
        if (!current_.pixels.empty() && sameWithin(fitted.pixels, current_.pixels.data(), screen_.width, areas))
            return;   // the same picture again
        if (hasPending_ && timeMs != pendingStart_) encodePending();
        keepPicture(fitted, areasHold ? &areas : nullptr, current_);
        for (const Rect& box : areas) sinceShown_.add(box);
        if (hasPending_) {
            // Only the last picture of one moment is ever seen.
            if (encodedAny_ && sameWithin(current_.pixels.data(), shown_.pixels.data(), screen_.width, sinceShown_)) {
                hasPending_ = false;
                sinceShown_.clear();
            }
            return;
        }
        pendingStart_ = timeMs;
        hasPending_ = true;
    }

    bool finish(std::int64_t endMs, std::string& error) override {
        if (finished_) return true;
        finished_ = true;
        if (hasPending_) encodePending();
        if (!encodedAny_) {
            error = "capture file " + path_ + " not written: the graphics window showed nothing";
            return false;
        }
        closeLastFrame(endMs);
        if (gif_) {
            int code = 0;
            if (EGifCloseFile(gif_, &code) != GIF_OK) fail(code);
            gif_ = nullptr;
        }
        if (!failure_.empty()) {
            error = "cannot write capture file " + path_ + ": " + failure_;
            return false;
        }
        const auto& colours = palette_.exactColours();
        for (std::size_t i = 0; i < colours.size(); ++i) {
            std::uint8_t* entry = &bytes_[GLOBAL_PALETTE_OFFSET + 3 * i];
            entry[0] = static_cast<std::uint8_t>(colours[i] >> 16);
            entry[1] = static_cast<std::uint8_t>(colours[i] >> 8);
            entry[2] = static_cast<std::uint8_t>(colours[i]);
        }
        return writeFile(error);
    }

private:
    static int collect(GifFileType* gif, const GifByteType* data, int size) {
        auto* self = static_cast<GifCapture*>(gif->UserData);
        self->bytes_.insert(self->bytes_.end(), data, data + size);
        return size;
    }

    void fail(int code) {
        if (failure_.empty()) {
            const char* text = GifErrorString(code);
            failure_ = text ? text : "GIF encoder error";
        }
    }

    std::size_t screenPixels() const { return static_cast<std::size_t>(screen_.width) * screen_.height; }

    // The picture at the screen's size: cropped, or padded with white.
    PixelView fit(const PixelView& picture) {
        if (picture.width == screen_.width && picture.height == screen_.height) return picture;
        fitted_.assign(screenPixels(), PAD_COLOUR);
        const int width = std::min(picture.width, screen_.width);
        for (int y = 0; y < std::min(picture.height, screen_.height); ++y)
            std::copy_n(&picture.pixels[static_cast<std::size_t>(y) * picture.width], width,
                        &fitted_[static_cast<std::size_t>(y) * screen_.width]);
        return PixelView{fitted_.data(), screen_.width, screen_.height, screen_.width};
    }

    bool open() {
        int code = 0;
        gif_ = EGifOpen(this, collect, &code);
        if (!gif_) {
            fail(code);
            return false;
        }
        EGifSetGifVersion(gif_, true);
        ColorMapObject* global = GifMakeMapObject(GifPalette::SIZE, nullptr);
        const bool ok = global &&
            EGifPutScreenDesc(gif_, screen_.width, screen_.height, 8, 0, global) == GIF_OK;
        GifFreeMapObject(global);
        // The application extension that makes viewers loop for ever.
        const GifByteType loop[3] = {1, 0, 0};
        if (!ok || EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
            EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") != GIF_OK ||
            EGifPutExtensionBlock(gif_, 3, loop) != GIF_OK || EGifPutExtensionTrailer(gif_) != GIF_OK) {
            fail(gif_->Error);
            return false;
        }
        return true;
    }

    // Encodes current_ and makes it what the screen shows.
    void encodePending() {
        hasPending_ = false;
        Box box{0, 0, screen_.width, screen_.height};
        if (encodedAny_) {
            closeLastFrame(pendingStart_);
            changedBox(current_, shown_, sinceShown_, box);
        }
        encode(current_, box);
        keepPicture(viewOf(current_), encodedAny_ ? &sinceShown_ : nullptr, shown_);
        sinceShown_.clear();
        lastStart_ = pendingStart_;
        encodedAny_ = true;
    }

    // Gives the last encoded frame its delay up to untilMs; delays too long
    // for one frame continue in one-pixel frames that change nothing.
    void closeLastFrame(std::int64_t untilMs) {
        if (!failure_.empty()) return;
        std::int64_t left = std::max<std::int64_t>(0, untilMs / 10 - lastStart_ / 10);
        for (;;) {
            const std::int64_t delay = std::min(left, MAX_DELAY_CS);
            bytes_[delayOffset_] = static_cast<std::uint8_t>(delay & 0xFF);
            bytes_[delayOffset_ + 1] = static_cast<std::uint8_t>(delay >> 8);
            left -= delay;
            if (left <= 0 || !failure_.empty()) return;
            encode(shown_, Box{0, 0, 1, 1});
        }
    }

    // Appends one frame: picture inside box, with a delay of 0 for now.
    void encode(const Picture& picture, const Box& box) {
        if (!failure_.empty() || (!gif_ && !open())) return;
        indices_.resize(static_cast<std::size_t>(box.width) * box.height);
        bool exact = true;
        for (int y = 0; y < box.height && exact; ++y) {
            const std::uint32_t* row = &picture.pixels[static_cast<std::size_t>(box.top + y) * picture.width + box.left];
            exact = palette_.mapExact(row, box.width, &indices_[static_cast<std::size_t>(y) * box.width]);
        }
        ColorMapObject* local = nullptr;
        if (!exact) {
            for (int y = 0; y < box.height; ++y) {
                const std::uint32_t* row = &picture.pixels[static_cast<std::size_t>(box.top + y) * picture.width + box.left];
                palette_.mapNearest(row, box.width, &indices_[static_cast<std::size_t>(y) * box.width]);
            }
            GifColorType colours[GifPalette::SIZE];
            const auto& nearest = palette_.nearestColours();
            for (int i = 0; i < GifPalette::SIZE; ++i)
                colours[i] = {static_cast<GifByteType>(nearest[i] >> 16), static_cast<GifByteType>(nearest[i] >> 8),
                              static_cast<GifByteType>(nearest[i])};
            local = GifMakeMapObject(GifPalette::SIZE, colours);
        }
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = 0;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        // The extension is written as 0x21 0xF9 0x04 flags delay-lo delay-hi ...
        const std::size_t offset = bytes_.size() + 4;
        bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
                  EGifPutImageDesc(gif_, box.left, box.top, box.width, box.height, false, local) == GIF_OK;
        for (int y = 0; ok && y < box.height; ++y)
            ok = EGifPutLine(gif_, &indices_[static_cast<std::size_t>(y) * box.width], box.width) == GIF_OK;
        GifFreeMapObject(local);
        if (!ok) fail(gif_->Error);
        delayOffset_ = offset;
    }

    bool writeFile(std::string& error) {
        std::string reason;
        if (replaceFile(path_, bytes_.data(), bytes_.size(), reason)) return true;
        error = "cannot write capture file " + path_ + ": " + reason;
        return false;
    }

    std::string path_;
    // Once the first picture arrived, current_ is the newest picture at the
    // screen's size and shown_ (once a frame is encoded) what the encoded
    // frames leave on the screen; the two differ only inside sinceShown_.
    // current_ waits to be encoded while hasPending_; otherwise it equals
    // shown_.
    Picture screen_;   // only its size: that of the first picture
    Picture shown_;
    Picture current_;
    DamageList sinceShown_;
    bool lastFitted_ = false;   // the picture before was at the screen's size
    std::vector<std::uint32_t> fitted_;
    std::int64_t pendingStart_ = 0;
    std::int64_t lastStart_ = 0;
    bool hasPending_ = false;
    bool encodedAny_ = false;
    bool finished_ = false;
    GifFileType* gif_ = nullptr;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint8_t> indices_;
    std::size_t delayOffset_ = 0;
    GifPalette palette_;
    std::string failure_;
};

}  // namespace

std::unique_ptr<Capture> createGifCapture(const std::string& path) {
    return std::make_unique<GifCapture>(path);
}

}  // namespace host::headless
