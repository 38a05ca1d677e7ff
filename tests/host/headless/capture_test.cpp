// capture_test.cpp: capture files read back with libpng and giflib: the last picture as PNG,
// every picture as an animated GIF with merged frames and virtual-time delays,
// and clear errors for paths that cannot be written.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/backend.h"
#include "host/headless/capture.h"
#include "host/headless/gif_palette.h"
#include "host/headless/headless.h"
#include "tests/file_size_limit.h"

using host::headless::Capture;
using host::headless::openCapture;
using host::PixelBuffer;

namespace {

// Builds a one-colour picture of row-major 0xRRGGBB pixels. The cast comes before the
// multiplication, so the pixel count is worked out in std::size_t and not in int.
PixelBuffer solid(int width, int height, std::uint32_t colour) {
    return PixelBuffer{width, height, host::PixelArray(static_cast<std::size_t>(width) * height, colour)};
}

// The picture is taken by value, so the caller's one stays as it was and calls can be nested to
// set several pixels. The position is not checked: x and y must lie inside the picture.
PixelBuffer withPixel(PixelBuffer picture, int x, int y, std::uint32_t colour) {
    picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = colour;
    return picture;
}

// Gives each test a folder of its own, so that tests can reuse file names and one can count what a
// failed write leaves in the folder.
class CaptureFile : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/kanvo-capture-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // For paths that must be accepted: a refusal fails the test and shows the reason openCapture
    // gave. Tests that expect a refusal call openCapture themselves.
    std::unique_ptr<Capture> open(const std::string& name) {
        std::string error;
        auto capture = openCapture(dir_ + "/" + name, error);
        EXPECT_NE(capture, nullptr) << error;
        return capture;
    }
    // endMs is the virtual time at which the last picture stops showing, so it decides the delay
    // of a GIF's last frame: a picture shown from 1234 ms with an end at 2000 ms lasts 77 cs.
    void finish(Capture& capture, std::int64_t endMs) {
        std::string error;
        EXPECT_TRUE(capture.finish(endMs, error)) << error;
    }

    std::string dir_;
};

// ---- GIF ----

struct GifFrame {
    // The box a frame redraws, in pixels of the whole GIF screen; it may be smaller than that
    // screen.
    int left, top, width, height;
    int delayCs;
};

struct DecodedGif {
    std::vector<GifFrame> frames;
    std::vector<PixelBuffer> screens;   // what the screen shows after each frame
    bool loops = false;
};

// Plays the file as a viewer would: the frames are drawn in turn on one running screen, and a copy
// of it is kept after each. Pixels outside a frame's box therefore carry over from the frame
// before. From the graphics control block just the delay is used. A file that cannot be opened
// fails the test and gives an empty result.
DecodedGif readGif(const std::string& path) {
    DecodedGif out;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) {
        ADD_FAILURE() << "cannot open " << path << ": " << GifErrorString(error);
        return out;
    }
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    // The screen starts out black, so a first frame that covered too little would show up as black
    // pixels in screens[0].
    PixelBuffer screen = solid(gif->SWidth, gif->SHeight, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& d = image.ImageDesc;
        // Zeroed, so a frame without a graphics control extension counts as having a delay of 0.
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        out.frames.push_back({d.Left, d.Top, d.Width, d.Height, control.DelayTime});
        // A frame's own colour table takes precedence over the one shared by the whole file.
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
                // RasterBits counts from the corner of the frame's box, so Left and Top shift it
                // to its place on the screen. A 1 by 1 frame at (5, 2) of a screen 8 wide lands on
                // pixel 2 * 8 + 5 = 21.
                screen.pixels[static_cast<std::size_t>(d.Top + y) * screen.width + d.Left + x] =
                    std::uint32_t{c.Red} << 16 | std::uint32_t{c.Green} << 8 | c.Blue;
            }
        out.screens.push_back(screen);
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            // giflib attaches the extensions it meets before an image to that image, so a loop
            // extension at the head of the file is found among the blocks of the first frame. Its
            // 11 bytes are the application's name and code; the repeat count that follows is not
            // looked at.
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::string(reinterpret_cast<char*>(block.Bytes), 11) == "NETSCAPE2.0")
                out.loops = true;
        }
    }
    DGifCloseFile(gif, &error);
    return out;
}

// Five pictures become three frames that start at 0, 250 and 1234 ms. Start times, not durations,
// are turned into centiseconds: 0, 25 and 123, with the end at 200. The delays are the differences
// 25, 98 and 77, which add up to the full 200.
TEST_F(CaptureFile, GifMergesIdenticalFramesAndTimesThemInCentiseconds) {
    auto capture = open("run.gif");
    const PixelBuffer white = solid(8, 6, 0xFFFFFF);
    const PixelBuffer dot = withPixel(white, 5, 2, 0xFF0000);
    capture->frame(white.view(), 0);
    capture->frame(white.view(), 100);   // unchanged: the first frame just lasts longer
    capture->frame(dot.view(), 250);
    capture->frame(dot.view(), 400);
    capture->frame(white.view(), 1234);
    finish(*capture, 2000);

    const DecodedGif gif = readGif(dir_ + "/run.gif");
    ASSERT_EQ(gif.frames.size(), 3u);
    EXPECT_TRUE(gif.loops);
    EXPECT_EQ(gif.frames[0].delayCs, 25);
    EXPECT_EQ(gif.frames[1].delayCs, 98);    // 123 - 25: rounding never drifts
    EXPECT_EQ(gif.frames[2].delayCs, 77);
    EXPECT_EQ(gif.screens[0], white);
    EXPECT_EQ(gif.screens[1], dot);
    EXPECT_EQ(gif.screens[2], white);
    // Later frames hold only the box that changed.
    for (int i = 1; i < 3; ++i) {
        // White and dot differ in the single pixel (5, 2). That pixel is the whole box both when
        // the dot appears and when it goes away again.
        EXPECT_EQ(gif.frames[i].left, 5);
        EXPECT_EQ(gif.frames[i].top, 2);
        EXPECT_EQ(gif.frames[i].width, 1);
        EXPECT_EQ(gif.frames[i].height, 1);
    }
}

TEST_F(CaptureFile, GifShowsOnlyTheLastPictureOfOneMoment) {
    auto capture = open("moment.gif");
    const PixelBuffer white = solid(4, 4, 0xFFFFFF);
    const PixelBuffer a = withPixel(white, 0, 0, 0x0000FF);
    const PixelBuffer b = withPixel(white, 3, 3, 0x00FF00);
    capture->frame(white.view(), 0);
    capture->frame(a.view(), 100);
    capture->frame(b.view(), 100);       // replaces a
    capture->frame(a.view(), 300);
    capture->frame(white.view(), 300);   // back to what the screen already shows
    finish(*capture, 500);

    const DecodedGif gif = readGif(dir_ + "/moment.gif");
    // At 100 ms b takes the place of a, and at 300 ms white does. The screen shows b until then,
    // so white is a change and gets a frame of its own. The frames start at 0, 100 and 300 ms and
    // the end is at 500, hence delays of 10, 20 and 20 cs.
    ASSERT_EQ(gif.frames.size(), 3u);
    EXPECT_EQ(gif.screens[1], b);
    EXPECT_EQ(gif.screens[2], white);
    EXPECT_EQ(gif.frames[0].delayCs, 10);
    EXPECT_EQ(gif.frames[1].delayCs, 20);
    EXPECT_EQ(gif.frames[2].delayCs, 20);
}

TEST_F(CaptureFile, GifDelayLongerThanOneFrameCanHoldIsSplit) {
    auto capture = open("long.gif");
    // The picture is a temporary that is gone after this statement, so the capture has to take
    // what it needs from the view during the call.
    capture->frame(solid(3, 3, 0x808080).view(), 0);
    finish(*capture, 1'000'000);   // 100000 cs, more than 65535
    const DecodedGif gif = readGif(dir_ + "/long.gif");
    // A GIF delay is a 16-bit number, so 100000 cs need two frames. The test checks their sum and
    // not where the split falls; the second frame must leave the picture unchanged.
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.frames[0].delayCs + gif.frames[1].delayCs, 100000);
    EXPECT_EQ(gif.screens[1], solid(3, 3, 0x808080));
}

// The palette is what was drawn: its distinct colours, in the order met.
TEST(GifPalette, HoldsTheDistinctColoursDrawnInTheOrderMet) {
    host::headless::GifPalette palette;
    const std::uint32_t first[] = {0x123456, 0x123456, 0xFEDCBA, 0x123456};
    const std::uint32_t second[] = {0x000001, 0xFF123456, 0xFEDCBA};   // the top byte is not colour
    // One entry for each colour of the longer run. The second call fills just the first three,
    // which is why the check after it reads no further.
    std::uint8_t indices[4];
    ASSERT_TRUE(palette.mapExact(first, 4, indices));
    EXPECT_EQ(std::vector<std::uint8_t>(indices, indices + 4), (std::vector<std::uint8_t>{0, 0, 1, 0}));
    // The same palette goes on from the first run: 0x000001 is new and takes index 2, while
    // 0x123456 and 0xFEDCBA keep 0 and 1. With its top byte dropped, 0xFF123456 is the colour at
    // index 0.
    ASSERT_TRUE(palette.mapExact(second, 3, indices));
    EXPECT_EQ(std::vector<std::uint8_t>(indices, indices + 3), (std::vector<std::uint8_t>{2, 0, 1}));
    EXPECT_EQ(palette.exactColours(), (std::vector<std::uint32_t>{0x123456, 0xFEDCBA, 0x000001}));
}

// Past 256 colours, the first colours drawn stay exact (0x123456 lies on no
// grid) and so does any colour on the cube (sea green); the rest land near.
TEST_F(CaptureFile, GifWithMoreThan256ColoursKeepsTheFirstColoursDrawnExact) {
    auto capture = open("many.gif");
    // Row 19, column 5 of a picture 20 wide is pixel 19 * 20 + 5 = 385, the index checked further
    // down.
    const PixelBuffer first = withPixel(solid(20, 20, 0x996633), 5, 19, 0x123456);   // brown, one odd pixel
    PixelBuffer many = first;
    // Fills the first 15 rows with 300 colours, more than a GIF palette can hold. The multiplier
    // is odd, so they stay distinct in their low 24 bits. From i = 255 on the sum spills into the
    // top byte, which the comparison below masks away. Rows 15 to 19 keep the pixels of first.
    for (std::size_t i = 0; i < 300; ++i) many.pixels[i] = static_cast<std::uint32_t>(i * 0x010203 + 7);
    many.pixels[399] = 0x33CC99;   // sea green
    capture->frame(first.view(), 0);
    capture->frame(many.view(), 100);
    finish(*capture, 200);

    const DecodedGif gif = readGif(dir_ + "/many.gif");
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.screens[0], first);
    const PixelBuffer& shown = gif.screens[1];
    // Three ways to come out exact: 399 is sea green, new in the second picture but on the cube;
    // 398 is the brown of the first picture; 385 is the odd colour that lies on no grid and is
    // exact because it was drawn early.
    EXPECT_EQ(shown.pixels[399], 0x33CC99u);
    EXPECT_EQ(shown.pixels[398], 0x996633u);
    EXPECT_EQ(shown.pixels[385], 0x123456u);
    // Other colours land on a near entry of the nearest palette.
    for (std::size_t i = 0; i < 300; ++i) {
        for (int shift : {0, 8, 16}) {
            // Both channels are made signed, because a difference below zero would wrap around in
            // unsigned arithmetic and never pass the limit.
            const int want = static_cast<int>((many.pixels[i] >> shift) & 0xFF);
            const int got = static_cast<int>((shown.pixels[i] >> shift) & 0xFF);
            EXPECT_LE(std::abs(want - got), 26) << "pixel " << i;
        }
    }
}

// ---- PNG ----

PixelBuffer readPng(const std::string& path) {
    png_image image{};
    // libpng compares this with its own version and refuses the read if it is not set.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << "cannot read " << path << ": " << image.message;
        return {};
    }
    // At this point format still describes the file. The next line replaces it with the layout
    // wanted for the output, so the check for an alpha channel has to come first.
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u) << "8-bit RGB, no alpha";
    image.format = PNG_FORMAT_RGB;
    // The size follows from the format chosen above: with 3 bytes per pixel, a 5 by 3 picture
    // takes 45. A format set later would leave the buffer with the wrong size.
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, which is what lets the loop below find
    // pixel i at byte 3 * i.
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    PixelBuffer picture = solid(static_cast<int>(image.width), static_cast<int>(image.height), 0);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = std::uint32_t{rgb[3 * i]} << 16 | std::uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
    return picture;
}

TEST_F(CaptureFile, PngHoldsTheLastPicture) {
    // The upper-case extension is deliberate input: it has to be accepted as a PNG too.
    auto capture = open("last.PNG");
    capture->frame(solid(5, 3, 0x000000).view(), 0);
    const PixelBuffer last = withPixel(withPixel(solid(5, 3, 0xFFFFFF), 4, 2, 0x9900CC), 0, 0, 0x123456);
    capture->frame(last.view(), 100);
    // The end falls on the same moment as the last picture. A picture shown for no time at all
    // still has to be the one that is saved.
    finish(*capture, 100);
    EXPECT_EQ(readPng(dir_ + "/last.PNG"), last);
}

// The pixels of picture in rows of stride pixels, the padding of each row
// filled with a colour the picture never holds.
std::vector<std::uint32_t> padded(const PixelBuffer& picture, int stride) {
    // A reader that steps by the width instead of the stride picks up the padding colour: with
    // width 5 and stride 8 the second row begins at 8, and a read at 5 finds 0xABCDEF.
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(stride) * picture.height, 0xABCDEF);
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.row(y), picture.width, &rows[static_cast<std::size_t>(y) * stride]);
    return rows;
}

TEST_F(CaptureFile, BothFormatsReadAViewWithRowsLongerThanItsWidth) {
    const PixelBuffer first = withPixel(solid(5, 3, 0xFFFFFF), 1, 1, 0x000000);
    const PixelBuffer last = withPixel(withPixel(first, 4, 2, 0x9900CC), 0, 0, 0x123456);
    const std::vector<std::uint32_t> firstRows = padded(first, 8), lastRows = padded(last, 8);
    host::DamageList changed;
    // Right and bottom are exclusive, so this box covers the whole 5 by 3 picture, including both
    // pixels that change, at (0, 0) and (4, 2).
    changed.add(host::Rect{0, 0, 5, 3});
    for (const std::string name : {"strided.png", "strided.gif"}) {
        auto capture = open(name);
        capture->frame(host::PixelView{firstRows.data(), 5, 3, 8}, 0);
        // The second picture goes in with its changed area, so both ways of feeding a capture,
        // with and without areas, meet rows longer than the picture's width.
        capture->frame(host::PixelView{lastRows.data(), 5, 3, 8}, &changed, 100);
        finish(*capture, 200);
        const std::string path = dir_ + "/" + name;
        if (name.ends_with(".png")) {
            EXPECT_EQ(readPng(path), last);
        } else {
            const DecodedGif gif = readGif(path);
            ASSERT_EQ(gif.screens.size(), 2u);
            EXPECT_EQ(gif.screens[0], first);
            EXPECT_EQ(gif.screens[1], last);
        }
    }
}

// ---- fed with the changed areas ----

// One box per pixel where a and b differ.
host::DamageList differences(const PixelBuffer& a, const PixelBuffer& b) {
    // Both pictures must have the same size: the loops run over a and read b at the same
    // positions. Equal pictures give an empty list, which says that nothing changed.
    host::DamageList areas;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.pixels[static_cast<std::size_t>(y) * a.width + x] != b.pixels[static_cast<std::size_t>(y) * b.width + x])
                areas.add(host::Rect{x, y, x + 1, y + 1});
    return areas;
}

std::string bytesOf(const std::string& path) {
    // Binary mode keeps the bytes as they are; text mode would translate line ends on Windows.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class ChangedAreas : public CaptureFile, public testing::WithParamInterface<const char*> {};

// Told where each picture changed, a capture writes the same bytes as when
// it compares whole pictures: merged repeats, replaced moments, a return to
// what the screen shows, and changes at opposite corners.
TEST_P(ChangedAreas, GiveTheSameFileAsWholePictures) {
    const PixelBuffer white = solid(9, 7, 0xFFFFFF);
    const PixelBuffer dot = withPixel(white, 4, 3, 0xFF0000);
    const PixelBuffer moved = withPixel(white, 5, 3, 0xFF0000);
    const PixelBuffer corners = withPixel(withPixel(moved, 0, 0, 0x00FF00), 8, 6, 0x0000FF);
    // The pair at 200 ms is the hard case. The screen still shows white while dot is replaced by
    // moved, so the areas told cover (4, 3) and (5, 3), yet only (5, 3) differs from the screen.
    // To give the same bytes, the told capture has to shrink the box to that pixel.
    const std::vector<std::pair<const PixelBuffer*, std::int64_t>> run = {
        {&white, 0}, {&white, 100}, {&dot, 200}, {&moved, 200}, {&white, 300},
        {&corners, 400}, {&moved, 500}, {&moved, 600}, {&white, 700}, {&corners, 800}};
    const std::string extension = GetParam();
    auto whole = open("whole" + extension);
    auto told = open("told" + extension);
    // The picture handed over just before, which is what the areas are measured against. Within
    // one moment that is not what the screen shows.
    const PixelBuffer* before = nullptr;
    for (const auto& [picture, time] : run) {
        whole->frame(picture->view(), time);
        const host::DamageList changed = before ? differences(*before, *picture) : host::DamageList{};
        // The first picture has nothing to be compared with, so it is passed with null and not
        // with an empty list, which would claim that nothing changed.
        told->frame(picture->view(), before ? &changed : nullptr, time);
        before = picture;
    }
    finish(*whole, 900);
    finish(*told, 900);
    EXPECT_EQ(bytesOf(dir_ + "/told" + extension), bytesOf(dir_ + "/whole" + extension));
}

// The name generator skips the leading dot, since a test name may hold only letters, digits and
// underscores: ".gif" becomes "gif".
INSTANTIATE_TEST_SUITE_P(Capture, ChangedAreas, testing::Values(".gif", ".png"),
                         [](const auto& info) { return std::string(info.param + 1); });

// ---- errors ----

TEST_F(CaptureFile, PathsThatCannotBeWrittenAreRefusedUpFront) {
    struct Case {
        std::string path;
        std::string error;
    };
    // These are just names and expected messages; the folder, FIFO and link behind some of them
    // are made below, before the loop. The name "gif" without a dot shows that the ending has to
    // be a real extension.
    const Case cases[] = {
        {dir_ + "/run.jpg", "capture file " + dir_ + "/run.jpg must end in .png or .gif"},
        {dir_ + "/gif", "capture file " + dir_ + "/gif must end in .png or .gif"},
        {dir_ + "/missing/run.gif", "cannot write capture file " + dir_ + "/missing/run.gif: No such file or directory"},
        // Only regular files, and nothing that could block the run.
        {dir_ + "/dir.png", "cannot write capture file " + dir_ + "/dir.png: not a regular file"},
// node makes no FIFOs (mkfifo makes a regular file there). Windows has its
// pipes under \\.\pipe\ (no server needed: the name alone is refused), and
// a device's reserved name in every folder, with any extension.
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
        {dir_ + "/fifo.gif", "cannot write capture file " + dir_ + "/fifo.gif: not a regular file"},
#endif
#ifdef _WIN32
        {R"(\\.\pipe\kanvo-capture.gif)", R"(cannot write capture file \\.\pipe\kanvo-capture.gif: not a regular file)"},
        {dir_ + "/nul.png", "cannot write capture file " + dir_ + "/nul.png: not a regular file"},
        {dir_ + "/Con.gif", "cannot write capture file " + dir_ + "/Con.gif: not a regular file"},
#else
        {dir_ + "/device.png", "cannot write capture file " + dir_ + "/device.png: not a regular file"},
#endif
    };
    // The folder has a valid extension, so it gets past the check of the name and is refused for
    // what it is.
    std::filesystem::create_directory(dir_ + "/dir.png");
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
    // Opening a FIFO for writing normally blocks until a reader comes. A capture that simply tried
    // to open it would hang here.
    ASSERT_EQ(mkfifo((dir_ + "/fifo.gif").c_str(), 0600), 0);
#endif
#ifndef _WIN32
    std::filesystem::create_symlink("/dev/full", dir_ + "/device.png");
#endif
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(openCapture(c.path, error), nullptr) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(CaptureFile, CheckingThePathLeavesNoFileBehind) {
    auto capture = open("later.gif");
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/later.gif"));
}

TEST_F(CaptureFile, NothingPresentedIsReportedNotWritten) {
    for (const char* name : {"empty.png", "empty.gif"}) {
        auto capture = open(name);
        std::string error;
        EXPECT_FALSE(capture->finish(0, error));
        EXPECT_EQ(error, "capture file " + dir_ + "/" + name + " not written: the graphics window showed nothing");
    }
}

TEST_F(CaptureFile, FileThatVanishesBeforeTheEndIsReported) {
    std::filesystem::create_directory(dir_ + "/sub");
    for (const char* name : {"sub/late.png", "sub/late.gif"}) {
        auto capture = open(name);
        capture->frame(solid(2, 2, 0).view(), 0);
        // The folder goes away between open and finish, so the check made on opening has already
        // passed and finish is the one that has to report the loss.
        std::filesystem::remove_all(dir_ + "/sub");
        std::string error;
        EXPECT_FALSE(capture->finish(10, error));
        EXPECT_EQ(error, "cannot write capture file " + dir_ + "/" + name + ": No such file or directory");
        // The next format needs the folder again, or its open would already fail.
        std::filesystem::create_directory(dir_ + "/sub");
    }
}

// A capture is renamed into place only when whole: one the system refuses
// leaves no partial file and no temporary one, and the earlier capture at the
// path stays as it was.
TEST_F(CaptureFile, AFailedWriteKeepsTheEarlierCapture) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    const PixelBuffer kept = solid(4, 4, 0x336699);
    for (const char* name : {"kept.png", "kept.gif"}) {
        const std::string path = dir_ + "/" + name;
        auto good = open(name);
        good->frame(kept.view(), 0);
        finish(*good, 10);

        auto failing = open(name);
        // Size and colours both differ from those of the kept picture, so a file that was
        // overwritten cannot pass for the earlier one.
        failing->frame(withPixel(solid(40, 30, 0xFFFFFF), 3, 3, 0).view(), 0);
        std::string error;
        {
            // The limit of 16 bytes is too small for either format. It is scoped to this block so
            // that it covers the failing finish and nothing else in the test.
            test_support::FileSizeLimit limit(16);
            EXPECT_FALSE(failing->finish(10, error)) << name;
        }
        EXPECT_EQ(error, "cannot write capture file " + path + ": File too large");
        EXPECT_EQ(path.ends_with(".png") ? readPng(path) : readGif(path).screens.back(), kept) << name;
        // The folder may hold one entry, the earlier capture. The remove at the end of the loop
        // makes the same count hold for the second format.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1)
            << "a temporary file was left behind";
        std::filesystem::remove(path);
    }
}

// ---- through the host: a window drawn with a window context ----

std::intptr_t plainProc(host::Window* window, std::uint32_t type, std::uintptr_t wParam, std::intptr_t lParam) {
    return host::defWindowProc(window, type, wParam, lParam);
}

// Runs a capture through the host: start sets up a headless back-end with a session and a capture
// path, and drawBox paints the window. A picture reaches the capture when the program waits or
// when the back-end is destroyed.
class HostCapture : public CaptureFile {
protected:
    void start(const std::string& name, const std::string& session = "") {
        host::resetHost();
        host::headless::Options options;
        options.capturePath = dir_ + "/" + name;
        // Keeps the back-end from closing the window once the session is over, so the tests decide
        // when the run ends.
        options.closeAtEnd = false;
        std::string error;
        // The session has to be parsed into options before options is moved into the back-end
        // below.
        ASSERT_TRUE(host::headless::parseSession(session, "s", options.session, error));
        host::useBackend(host::headless::create(std::move(options)));
        host::WindowClass windowClass;
        windowClass.name = "CaptureTest";
        windowClass.proc = plainProc;
        host::registerClass(windowClass);
        window_ = host::createWindow("CaptureTest", "graphics", host::WS_CAPTION, 0, 0, 60, 40);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        // Destroying the back-end can still write the capture, so it must happen while the folder
        // exists; the base class removes the folder afterwards.
        host::resetHost();
        CaptureFile::TearDown();
    }

    // A black-edged box filled with colour, right and bottom edges excluded.
    void drawBox(int left, int top, int right, int bottom, host::Colour colour) {
        host::DrawContext* context = host::getDC(window_);
        host::DrawObject* brush = host::createSolidBrush(colour);
        host::DrawObject* previous = host::selectObject(context, brush);
        host::rectangle(context, left, top, right, bottom);
        // The earlier brush goes back in before the new one is deleted, so the context is never
        // left holding a deleted object.
        host::selectObject(context, previous);
        host::deleteObject(brush);
        host::releaseDC(window_, context);
    }
    PixelBuffer windowPicture() {
        // Copies the pixels, so that later drawing does not alter the picture a test keeps. It
        // reads width * height pixels in one run and so relies on a view whose rows follow each
        // other without padding.
        const host::PixelView view = host::windowPixels(window_);
        return PixelBuffer{view.width, view.height,
                       host::PixelArray(view.pixels, view.pixels + static_cast<std::size_t>(view.width) * view.height)};
    }

    host::Window* window_ = nullptr;
};

TEST_F(HostCapture, PngHoldsWhatTheWindowContextDrew) {
    start("window.png");
    drawBox(10, 20, 30, 35, host::rgb(255, 0, 0));
    const PixelBuffer drawn = windowPicture();
    ASSERT_EQ(drawn.width, 60);
    // Pixel (15, 25) lies inside the box, (29, 34) is its last corner and so black edge, and (30,
    // 35) is just past the excluded right and bottom.
    EXPECT_EQ(drawn.pixels[25 * 60 + 15], 0xFF0000u);
    EXPECT_EQ(drawn.pixels[34 * 60 + 29], 0x000000u);
    EXPECT_EQ(drawn.pixels[35 * 60 + 30], 0xFFFFFFu);
    host::resetHost();   // destroying the back-end writes the file
    EXPECT_EQ(readPng(dir_ + "/window.png"), drawn);
}

TEST_F(HostCapture, GifFramesFollowTheVirtualClock) {
    start("window.gif", "wait 100\nwait 100\nwait 50\n");
    drawBox(0, 0, 10, 10, host::rgb(0, 0, 255));
    const PixelBuffer first = windowPicture();
    host::backend().waitForInput(host::NO_DEADLINE);   // t = 100
    drawBox(0, 0, 10, 10, host::rgb(0, 0, 255));       // the same again
    host::backend().waitForInput(host::NO_DEADLINE);   // t = 200
    drawBox(20, 5, 40, 25, host::rgb(0, 255, 0));
    drawBox(20, 5, 40, 25, host::rgb(255, 255, 0));    // same moment: only this shows
    const PixelBuffer second = windowPicture();
    host::backend().waitForInput(host::NO_DEADLINE);   // t = 250
    host::resetHost();
    const DecodedGif gif = readGif(dir_ + "/window.gif");
    // The redraw at 100 ms changes nothing, so the first frame runs from 0 to 200 ms, or 20 cs.
    // The yellow box shows from 200 to 250 ms, or 5 cs; the green one drawn before it at the same
    // moment leaves no frame.
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.frames[0].delayCs, 20);
    EXPECT_EQ(gif.frames[1].delayCs, 5);
    EXPECT_EQ(gif.screens[0], first);
    EXPECT_EQ(gif.screens[1], second);
}

// Each `capture` line of a session writes the window as it shows then; the
// capture at the end is left alone.
TEST_F(HostCapture, SessionCapturesTakePicturesDuringTheRun) {
    // Three actions, one carried out by each wait below. What is drawn between two waits is what
    // the next capture line finds in the window.
    start("end.png", "capture " + dir_ + "/red.png\nwait 10\ncapture " + dir_ + "/blue.png\n");
    drawBox(0, 0, 10, 10, host::rgb(255, 0, 0));
    const PixelBuffer red = windowPicture();
    host::backend().waitForInput(host::NO_DEADLINE);   // capture red.png
    drawBox(0, 0, 10, 10, host::rgb(0, 0, 255));
    const PixelBuffer blue = windowPicture();
    host::backend().waitForInput(host::NO_DEADLINE);   // wait 10
    host::backend().waitForInput(host::NO_DEADLINE);   // capture blue.png
    drawBox(0, 0, 10, 10, host::rgb(0, 255, 0));
    const PixelBuffer green = windowPicture();
    // Green was drawn after the last wait, so it gets into end.png through the write made as the
    // back-end is destroyed.
    host::resetHost();
    EXPECT_EQ(readPng(dir_ + "/red.png"), red);
    EXPECT_EQ(readPng(dir_ + "/blue.png"), blue);
    EXPECT_EQ(readPng(dir_ + "/end.png"), green);
}

using HostCaptureDeathTest = HostCapture;

TEST_F(HostCaptureDeathTest, ExitWithoutDestroyingTheBackEndStillWritesTheFile) {
    // On Windows the dying child runs the test afresh, folder and all, up to
    // here too; it writes into the first one's folder instead.
    setenv("KANVO_TEST_FOLDER", dir_.c_str(), 0);
    // The body runs in a child process that leaves through std::exit, so neither TearDown nor
    // resetHost runs there and the file has to be written during exit itself. The status of 255
    // must come through unchanged.
    EXPECT_EXIT(
        {
            if (dir_ != std::getenv("KANVO_TEST_FOLDER")) {
                // Drops the folder that SetUp made for the child's fresh run, then switches to the
                // parent's, where the parent will look for the file.
                std::filesystem::remove_all(dir_);
                dir_ = std::getenv("KANVO_TEST_FOLDER");
            }
            start("exit.png");
            drawBox(5, 5, 15, 15, host::rgb(153, 102, 51));
            std::exit(255);
        },
        testing::ExitedWithCode(255), "");
    // Cleared so that a later test in this process does not pick up a folder that is gone by then.
    unsetenv("KANVO_TEST_FOLDER");
    const PixelBuffer written = readPng(dir_ + "/exit.png");
    ASSERT_EQ(written.width, 60);
    EXPECT_EQ(written.pixels[10 * 60 + 10], 0x996633u);
}

TEST_F(HostCaptureDeathTest, ACaptureThatFailsAtExitMakesTheStatusOne) {
    // The folder exists while start checks the path, so the failure can come only from the write
    // at exit.
    std::filesystem::create_directory(dir_ + "/sub");
    // The wait hands the drawn picture to the capture before the folder is removed. The program
    // asks for status 0, but the capture that cannot be written turns it into 1 and names the file
    // on stderr.
    EXPECT_EXIT(
        {
            start("sub/gone.gif");
            drawBox(5, 5, 15, 15, host::rgb(0, 0, 0));
            host::backend().waitForInput(host::NO_DEADLINE);
            std::filesystem::remove_all(dir_ + "/sub");
            std::exit(0);
        },
        testing::ExitedWithCode(1), "cannot write capture file .*/sub/gone.gif: No such file or directory\n");
}

// Nothing a program draws reaches its window until it waits, so a capture
// written before any wait says why it may hold nothing.
TEST_F(HostCaptureDeathTest, ACaptureBeforeAnyWaitSaysWhy) {
    // Both runs end with status 0 and differ in what they print: without a wait the warning must
    // appear, and after one wait stderr must stay empty.
    for (bool waits : {false, true}) {
        EXPECT_EXIT(
            {
                start("early.png", "wait 10\n");
                drawBox(5, 5, 15, 15, host::rgb(0, 0, 0));
                if (waits) host::backend().waitForInput(host::NO_DEADLINE);
                std::exit(0);
            },
            testing::ExitedWithCode(0),
            waits ? "^$" : "capture file .*/early.png: the program never waited for an event, so nothing it drew reached")
            << (waits ? "waits" : "never waits");
    }
}

}  // namespace
