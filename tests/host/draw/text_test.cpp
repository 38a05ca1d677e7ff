// text_test.cpp: fonts, text metrics and extents, and where textOut puts its
// cells and glyphs.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/draw/blend.h"
#include "host/draw/damage_list.h"
#include "host/host.h"
#include "tests/console_file.h"
#include "tests/host/fake_backend.h"

namespace {

using namespace host;

// Draws text into a small white bitmap through the public drawing calls, reads the pixels back and
// compares them with the extents and metrics the same context reports. The fixture prepares
// context and bitmap; a test then selects font, colours and background mode before calling
// textOut, since these belong to the context and a repeated SetUp replaces it. Blending is checked
// by itself against a plain formula over its whole input range. The window test uses the fake
// back-end instead, to see which area is presented.
constexpr Colour WHITE = rgb(255, 255, 255);
constexpr Colour INK = rgb(0, 0, 0);
constexpr Colour PAINT = rgb(0, 0, 200);

class Text : public ::testing::Test {
protected:
    static constexpr int W = 80, H = 40;
    // Also called from inside tests, to go on with a new context and a white bitmap; font, colours
    // and mode must then be chosen again.
    void SetUp() override {
        dc_ = createCompatibleDC(nullptr);
        ASSERT_NE(selectObject(dc_, createCompatibleBitmap(dc_, W, H)), nullptr);
        selectObject(dc_, getStockObject(STOCK_NULL_PEN));
        // With the null pen the fill stops one column and one row short of the edges given, so the
        // + 1 is needed to reach column 79 and row 39.
        rectangle(dc_, 0, 0, W + 1, H + 1);   // white
        setTextColor(dc_, INK);
    }
    void TearDown() override { resetHost(); }

    // EXPECT rather than ASSERT here and in advance: a fatal gtest assertion returns without a
    // value, so it compiles only in functions returning void.
    TextMetrics metrics() {
        TextMetrics tm;
        EXPECT_TRUE(getTextMetrics(dc_, tm));
        return tm;
    }
    int advance(char c) {
        Size size;
        EXPECT_TRUE(getTextExtent(dc_, &c, 1, size));
        return size.cx;
    }
    // Bounding box of the pixels that are not white; right and bottom exclusive.
    Rect inked() {
        // Starts inside out, so the first inked pixel sets all four edges: one at (5, 7) gives {5,
        // 7, 6, 8}. With no ink it stays {80, 40, 0, 0}, which is why tests take right == 0 to
        // mean that nothing was drawn.
        Rect box{W, H, 0, 0};
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (getPixel(dc_, x, y) != WHITE) {
                    box.left = std::min(box.left, x), box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }
    DrawContext* dc_ = nullptr;
};

// Spaces have no ink of their own, so the box found is the background fill alone. At (-4, -5) the
// bitmap cuts the first cell: the box starts at 0, 0, while its right and bottom are still counted
// from -4 and -5.
TEST_F(Text, OpaqueBackgroundFillsExactlyTheCells) {
    const std::string spaces = "   ";
    for (PixelPoint at : {PixelPoint{0, 0}, PixelPoint{7, 12}, PixelPoint{-4, -5}}) {
        // Without a new white bitmap, the paint of the previous position would widen the box.
        SetUp();
        selectObject(dc_, getStockObject(STOCK_ANSI_FIXED_FONT));
        setBkColor(dc_, PAINT);
        Size extent;
        ASSERT_TRUE(getTextExtent(dc_, spaces.data(), 3, extent));
        ASSERT_TRUE(textOut(dc_, at.x, at.y, spaces.data(), 3));
        const Rect box = inked();
        EXPECT_EQ(box.left, std::max(at.x, 0));
        EXPECT_EQ(box.top, std::max(at.y, 0));
        EXPECT_EQ(box.right, at.x + extent.cx);
        EXPECT_EQ(box.bottom, at.y + metrics().height);
        EXPECT_EQ(getPixel(dc_, std::max(at.x, 0), std::max(at.y, 0)), PAINT);
    }
}

// Opaque text is its cells filled with the background, then the glyphs
// blended over them as transparent text is: whichever way it is drawn (the
// fixed font's glyphs all lie inside their cells, some of the system font's
// reach into the next or the previous cell), wherever it is cut by an edge,
// in colours that change from call to call (more pairs than any cache keeps).
TEST_F(Text, OpaqueTextIsFilledCellsUnderTransparentText) {
    // The positions cut the text at the left and top (-9, -6), at the right and bottom (70, 30),
    // and after three columns (77 of 80); one text holds control characters.
    struct Case { int font, x, y; const char* text; };
    const Case cases[] = {
        {STOCK_ANSI_FIXED_FONT, 3, 4, "Red (5,-5) gjpqy|"}, {STOCK_ANSI_FIXED_FONT, -9, -6, "\xC9\xC5 clipped"},
        {STOCK_ANSI_FIXED_FONT, 70, 30, "past the edges"},  {STOCK_ANSI_FIXED_FONT, 77, 2, "abc"},
        {STOCK_ANSI_FIXED_FONT, 5, 5, "a\tb\nc"},          {STOCK_SYSTEM_FONT, 2, 3, "Tj_Y jJ"},
        {STOCK_SYSTEM_FONT, -3, 30, "Wide TTT"},           {STOCK_SYSTEM_FONT, 1, 1, "plain text"},
    };
    const Colour pairs[][2] = {{WHITE, INK}, {PAINT, WHITE}, {rgb(10, 200, 30), rgb(250, 0, 90)},
                               {WHITE, PAINT}, {INK, WHITE}, {rgb(1, 2, 3), rgb(200, 100, 50)}};
    auto picture = [&] {
        std::vector<Colour> pixels;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) pixels.push_back(getPixel(dc_, x, y));
        return pixels;
    };
    auto stripes = [&] {
        for (int y = 0; y < H; y += 2) {
            // With H at 40, y * 6 stays within a byte: the last stripe, y = 38, has red 228 and
            // blue 27.
            DrawObject* brush = createSolidBrush(rgb(static_cast<unsigned>(y * 6), 90, 255 - static_cast<unsigned>(y * 6)));
            DrawObject* old = selectObject(dc_, brush);
            rectangle(dc_, 0, y, W + 1, y + 2);
            // The old brush goes back first, so that the one deleted is no longer selected.
            selectObject(dc_, old);
            deleteObject(brush);
        }
    };
    // The second round meets each text and colour pair again after all the others were drawn, so
    // anything kept from the first round must still give the right pixels.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases)
            for (const auto& [background, ink] : pairs) {
                SCOPED_TRACE(testing::Message() << "\"" << c.text << "\" at (" << c.x << ", " << c.y << "), "
                                                << std::hex << background << " under " << ink);
                const int count = static_cast<int>(std::strlen(c.text));
                selectObject(dc_, getStockObject(c.font));
                setBkColor(dc_, background);
                setTextColor(dc_, ink);
                Size extent;
                ASSERT_TRUE(getTextExtent(dc_, c.text, count, extent));

                stripes();
                // The reference picture is built in two steps, a rectangle the size of the extent
                // and then transparent text. The + 1 on its edges again makes up for the null pen.
                DrawObject* brush = createSolidBrush(background);
                DrawObject* old = selectObject(dc_, brush);
                rectangle(dc_, c.x, c.y, c.x + extent.cx + 1, c.y + extent.cy + 1);
                selectObject(dc_, old);
                deleteObject(brush);
                setBkMode(dc_, BK_TRANSPARENT);
                ASSERT_TRUE(textOut(dc_, c.x, c.y, c.text, count));
                const std::vector<Colour> expected = picture();

                stripes();
                DamageList changed;
                // Takes away the changes made by the stripes and the reference drawing, so that
                // the next take reports the opaque textOut alone.
                takeChangedAreas(dc_, changed);
                setBkMode(dc_, BK_OPAQUE);
                ASSERT_TRUE(textOut(dc_, c.x, c.y, c.text, count));
                EXPECT_TRUE(picture() == expected);
                // What changed is reported: the cells, cut by the edges, and
                // any glyph reaching out of them.
                ASSERT_TRUE(takeChangedAreas(dc_, changed));
                // Starts empty, and unite ignores an empty rectangle, so the result is the box
                // around the reported areas only.
                Rect reported;
                for (const Rect& area : changed) reported = unite(reported, area);
                const Rect cells{std::max(c.x, 0), std::max(c.y, 0), std::min(c.x + extent.cx, int{W}),
                                 std::min(c.y + extent.cy, int{H})};
                // Turns a rectangle into a vector of ints, which gtest can both compare and print.
                auto edges = [](const Rect& r) { return std::vector<int>{r.left, r.top, r.right, r.bottom}; };
                // The fixed font must report exactly the clipped cells. For the system font,
                // uniting with the cells must leave the reported box as it was, which means that
                // it contains them but may reach further.
                EXPECT_EQ(edges(c.font == STOCK_ANSI_FIXED_FONT ? cells : unite(reported, cells)), edges(reported));
                // The text's box holds all of it.
                Rect box;
                ASSERT_TRUE(getTextBox(dc_, c.x, c.y, c.text, count, box));
                EXPECT_EQ(edges(unite(box, reported)), edges(box));
            }
}

// H stands flat on the baseline, so its last inked row is y + ascent - 1 and the exclusive bottom
// of the box is y + ascent. The background is transparent to keep the cell fill out of the box.
TEST_F(Text, GlyphsSitOnTheBaselineBelowTheCellTop) {
    for (int y : {0, 9}) {
        SetUp();
        selectObject(dc_, getStockObject(STOCK_SYSTEM_FONT));
        setBkMode(dc_, BK_TRANSPARENT);
        const TextMetrics tm = metrics();
        ASSERT_TRUE(textOut(dc_, 3, y, "H", 1));
        const Rect box = inked();
        EXPECT_EQ(box.bottom, y + tm.ascent) << "the foot of H is the last row above the baseline";
        EXPECT_GE(box.top, y);
        EXPECT_GE(box.left, 3);
        EXPECT_LE(box.right, 3 + advance('H'));
    }
}

// Black over white gives equal channels at any coverage, so a tinted pixel would mean that the
// channels were blended differently. At least one pixel must be neither black nor white, which
// proves that edges are smoothed.
TEST_F(Text, GlyphEdgesAreBlendedWithTheTextColour) {
    selectObject(dc_, getStockObject(STOCK_SYSTEM_FONT));
    setBkMode(dc_, BK_TRANSPARENT);
    setTextColor(dc_, rgb(0, 0, 0));
    ASSERT_TRUE(textOut(dc_, 2, 2, "o", 1));
    int partial = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Colour c = getPixel(dc_, x, y);
            EXPECT_TRUE((c >> 16) == (c & 0xFF) && ((c >> 8) & 0xFF) == (c & 0xFF)) << "grey only";
            partial += c != WHITE && c != 0;
        }
    EXPECT_GT(partial, 0);
}

// Every channel of every pair of colours at every coverage rounds as the
// plain formula does; each channel is given other values, so a carry from
// one lane into the next shows.
TEST(Blend, EveryCoverageRoundsToNearest) {
    // Mismatches are counted and checked once at the end, as the loops make 256 * 256 * 256, about
    // 16.8 million, comparisons.
    long wrong = 0;
    for (unsigned under = 0; under < 256; ++under)
        for (unsigned over = 0; over < 256; ++over)
            for (unsigned alpha = 0; alpha < 256; ++alpha) {
                // Subtracting from 255 and XOR with a constant both map the 256 values one to one,
                // so each channel still meets every pair of values.
                const Colour u = rgb(static_cast<std::uint8_t>(under), static_cast<std::uint8_t>(255 - under),
                                     static_cast<std::uint8_t>(under ^ 0x5A));
                const Colour o = rgb(static_cast<std::uint8_t>(over), static_cast<std::uint8_t>(over ^ 0xA5),
                                     static_cast<std::uint8_t>(255 - over));
                Colour expected = 0;
                for (int shift : {0, 8, 16}) {
                    const unsigned a = (o >> shift) & 0xFF, b = (u >> shift) & 0xFF;
                    // Adding 127 before dividing by 255 rounds to nearest: a = 10, b = 0, alpha =
                    // 200 gives 2000 / 255 = 7.84, and (2000 + 127) / 255 is 8 in integers. As 255
                    // is odd, no exact half can occur.
                    expected |= ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
                }
                wrong += detail::blendCoverage(u, o, alpha) != expected;
            }
    EXPECT_EQ(wrong, 0);
}

// The advances are measured one character at a time, so kerning between neighbours in the full
// text would break the equality.
TEST_F(Text, ExtentIsTheSumOfAdvancesAndTheCellHeight) {
    // The escape ends at the l, which is not a hex digit, so \xe9 is a single byte.
    const std::string text = "Hello, W\xe9lt!";   // Latin-1
    for (int stock : {STOCK_SYSTEM_FONT, STOCK_ANSI_FIXED_FONT}) {
        selectObject(dc_, getStockObject(stock));
        int sum = 0;
        for (char c : text) sum += advance(c);
        Size extent;
        ASSERT_TRUE(getTextExtent(dc_, text.data(), static_cast<int>(text.size()), extent));
        EXPECT_EQ(extent.cx, sum);
        EXPECT_EQ(extent.cy, metrics().height);
        ASSERT_TRUE(getTextExtent(dc_, "", 0, extent));
        EXPECT_EQ(extent.cx, 0);
    }
}

TEST_F(Text, StockFixedFontIsMonospaceOfThirteenPixels) {
    selectObject(dc_, getStockObject(STOCK_ANSI_FIXED_FONT));
    const int width = advance('M');
    EXPECT_GT(width, 0);
    // The counter is an int so that it can pass 255 and end the loop. Codes 127 to 159 are control
    // characters in Latin-1 and are left out.
    for (int c = 32; c < 256; ++c)
        if (c < 127 || c >= 160) {
            EXPECT_EQ(advance(static_cast<char>(c)), width) << c;
        }
    const TextMetrics tm = metrics();
    EXPECT_EQ(tm.height - tm.internalLeading, 13);
    EXPECT_EQ(tm.height, tm.ascent + tm.descent);
    EXPECT_EQ(tm.aveCharWidth, width);
    EXPECT_GE(tm.externalLeading, 0);
}

// A negative height asks for the character height, the cell without its internal leading: -20 must
// give height - internalLeading == 20 and a cell of 21 to 39 pixels, even though another face
// stands in for the one named.
TEST_F(Text, UnknownFaceGetsTheRequestedCharacterHeight) {
    for (int pixels : {9, 20, 33}) {
        FontSpec request;
        request.height = -pixels;
        request.faceName = "KANVO-font";
        DrawObject* font = createFont(request);
        ASSERT_NE(font, nullptr);
        DrawObject* previous = selectObject(dc_, font);
        const TextMetrics tm = metrics();
        EXPECT_EQ(tm.height - tm.internalLeading, pixels);
        EXPECT_EQ(tm.height, tm.ascent + tm.descent);
        EXPECT_GT(tm.height, pixels);
        EXPECT_LT(tm.height, 2 * pixels);
        // The font must be deselected before it is deleted.
        selectObject(dc_, previous);
        EXPECT_TRUE(deleteObject(font));
    }
}

// A positive height limits the whole cell, internal leading included: for 24 the font may come out
// up to three pixels smaller, but not larger.
TEST_F(Text, PositiveHeightAsksForTheCellHeight) {
    FontSpec request;
    request.height = 24;
    selectObject(dc_, createFont(request));
    const TextMetrics tm = metrics();
    EXPECT_LE(tm.height, 24);
    EXPECT_GE(tm.height, 21);
}

TEST_F(Text, ExtremeArgumentsAreSafe) {
    FontSpec request;
    // INT_MIN has no positive counterpart in an int, so simply negating the height would overflow.
    for (int height : {INT_MIN, INT_MAX}) {
        request.height = height;
        request.weight = INT_MIN;
        EXPECT_NE(createFont(request), nullptr) << height;
    }
    EXPECT_FALSE(textOut(dc_, 0, 0, "a", -1));
    EXPECT_FALSE(textOut(dc_, 0, 0, nullptr, 3));
    // A position far outside is no error: the call succeeds and draws nothing, unlike a negative
    // count or null text, which are refused.
    EXPECT_TRUE(textOut(dc_, INT_MAX, INT_MIN, "abc", 3));
    EXPECT_TRUE(textOut(dc_, INT_MIN, INT_MAX, "abc", 3));
    EXPECT_EQ(inked().right, 0) << "nothing lands";
    Rect box;
    EXPECT_FALSE(getTextBox(dc_, 0, 0, "a", -1, box));
    EXPECT_FALSE(getTextBox(dc_, 0, 0, nullptr, 3, box));
    ASSERT_TRUE(getTextBox(dc_, INT_MAX, INT_MIN, "abc", 3, box));
    // Adding the text width to INT_MAX must stop at the limit instead of wrapping to a negative
    // edge.
    EXPECT_EQ(box.right, INT_MAX);
    EXPECT_EQ(box.top, INT_MIN);
    ASSERT_TRUE(getTextBox(dc_, 0, 0, "", 0, box));
    EXPECT_TRUE(isEmpty(box));
}

class WindowText : public host_test::HostTest {};

// Drawing text is not logging: only mirrorLine feeds the console mirror.
TEST_F(WindowText, TextOnAWindowIsPresentedNotMirrored) {
    test_support::ConsoleFile console;
    console.install();
    Window* window = host_test::makeWindow("text", 120, 60);
    DrawContext* dc = getDC(window);
    selectObject(dc, getStockObject(STOCK_ANSI_FIXED_FONT));
    // Drops what was presented while the window was set up, so that index 0 below is the textOut.
    fake->presents.clear();
    // The count of 4 leaves the newline out, so the extent of "line" below matches what was drawn.
    ASSERT_TRUE(textOut(dc, 5, 10, "line\n", 4));
    EXPECT_EQ(console.lines(), std::vector<std::string>{});
    ASSERT_EQ(fake->presents.size(), 1u);
    Size extent;
    ASSERT_TRUE(getTextExtent(dc, "line", 4, extent));
    const Rect area = fake->presents[0].second;
    EXPECT_EQ((std::vector<int>{area.left, area.top, area.right, area.bottom}),
              (std::vector<int>{5, 10, 5 + extent.cx, 10 + extent.cy}));
    EXPECT_EQ(releaseDC(window, dc), 1);
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// A font the system cannot find (here: a font mapping with no fonts at all)
// is reported once on stderr, not left to draw nothing in silence. (The web
// and Windows builds' faces are their own files; there is no mapping to
// empty.)
TEST_F(Text, AFontThatCannotBeHadIsReportedOnce) {
    const std::string config = testing::TempDir() + "no-fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    resetHost();   // the next match reads the mapping again
    // The reset also ended the context made by the fixture, so a new one is needed before drawing.
    SetUp();
    testing::internal::CaptureStderr();
    FontSpec request;
    request.faceName = "Nowhere Sans";
    selectObject(dc_, createFont(request));
    EXPECT_FALSE(textOut(dc_, 0, 0, "abc", 3));
    // The second call must fail as well but add nothing to stderr; the exact comparison below
    // would show a repeated line.
    EXPECT_FALSE(textOut(dc_, 0, 20, "abc", 3));
    const std::string told = testing::internal::GetCapturedStderr();
    // Unset before the checks, so that later tests in this process find the usual fonts again.
    unsetenv("FONTCONFIG_FILE");
    // The font asked for, then the default face textOut falls back on.
    EXPECT_EQ(told, "kanvo: no font file matches \"Nowhere Sans\"; its text is not drawn\n"
                    "kanvo: no font file matches \"DejaVu Sans\"; its text is not drawn\n");
    EXPECT_EQ(inked().right, 0);
}
#endif

}  // namespace
