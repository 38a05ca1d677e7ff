// raster_test.cpp: the rasterizer's pixel rules, clipping and extreme
// arguments, block copy and scrolling, on tiny memory bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include <climits>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/host.h"
#include "tests/host/fake_backend.h"

namespace {

using namespace host;

constexpr Colour WHITE = rgb(255, 255, 255);
constexpr Colour INK = rgb(200, 0, 0);     // pens: '#'
constexpr Colour PAINT = rgb(0, 0, 200);   // brushes: 'o'
// Brushes are passed as int so that this value can stand beside the colours; use() tests for it
// before it casts back to Colour.
constexpr int NULL_BRUSH = -1;

// A memory context on a white bitmap; pictures are rows of '.' (white),
// '#' (pen), 'o' (brush) and '?' (anything else).
class Canvas : public ::testing::Test {
protected:
    // Makes the bitmap the drawing target and paints it white, because a new bitmap starts black
    // and the pictures expect '.' as background. A second call replaces dc_ with a new context
    // that has the default pen and brush, so use() has to come after it. The assertions leave this
    // helper alone, not the calling test.
    void open(int width, int height) {
        width_ = width, height_ = height;
        dc_ = createCompatibleDC(nullptr);
        ASSERT_NE(dc_, nullptr);
        ASSERT_NE(selectObject(dc_, createCompatibleBitmap(dc_, width, height)), nullptr);
        fill(WHITE);
    }
    // 12 by 10 gives the 120 pixels that the full-coverage counts below rely on.
    void SetUp() override { open(12, 10); }
    // The tests leave many contexts, bitmaps, pens and brushes undeleted; this call is the
    // fixture's whole cleanup.
    void TearDown() override { resetHost(); }

    // Goes through setPixel, so the result does not depend on the selected pen and brush, and a
    // test can wipe the canvas between shapes without selecting them again.
    void fill(Colour colour) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) setPixel(dc_, x, y, colour);
    }
    // width < 0 selects the null pen; brush NULL_BRUSH the null brush.
    void use(int penWidth, int brush = NULL_BRUSH) {
        // Width 0 is passed on to createPen as it is, which lets PenWidthsZeroAndOneAreIdentical
        // compare it with width 1. The objects made here stay alive after the next call replaces
        // them.
        DrawObject* pen = penWidth < 0 ? getStockObject(STOCK_NULL_PEN) : createPen(PEN_SOLID, penWidth, INK);
        selectObject(dc_, pen);
        selectObject(dc_, brush == NULL_BRUSH ? getStockObject(STOCK_NULL_BRUSH)
                                              : createSolidBrush(static_cast<Colour>(brush)));
    }
    // Reads the whole bitmap back from top to bottom, so a comparison also catches stray pixels
    // far from the shape. A colour that is neither white, pen nor brush shows as '?' and cannot
    // match an expected row.
    std::vector<std::string> picture() const {
        std::vector<std::string> rows;
        for (int y = 0; y < height_; ++y) {
            std::string row;
            for (int x = 0; x < width_; ++x) {
                const Colour c = getPixel(dc_, x, y);
                row += c == WHITE ? '.' : c == INK ? '#' : c == PAINT ? 'o' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    // Each comparison adds 0 or 1. The exact colour is compared, so a count of 120 means that the
    // whole 12-by-10 canvas has it.
    int count(Colour colour) const {
        int n = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) n += getPixel(dc_, x, y) == colour;
        return n;
    }
    DrawContext* dc_ = nullptr;
    int width_ = 0, height_ = 0;
};

// ---- rectangles ---------------------------------------------------------------

struct RectCase {
    // Also becomes the suffix of the test name, so it has to be unique in its list and made of
    // letters, digits or underscores.
    const char* name;
    int pen;     // -1: null pen
    int brush;   // NULL_BRUSH or a colour
    // Passed on as left, top, right, bottom; the corners may come reversed.
    Rect box;
    // Ten rows of twelve characters, since the comparison is with the whole default canvas.
    std::vector<std::string> expected;
};
// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

// Canvas already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RectangleRules : public Canvas, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectangleRules, CoversExactlyTheExpectedPixels) {
    const RectCase& c = GetParam();
    use(c.pen, c.brush);
    ASSERT_TRUE(rectangle(dc_, c.box.left, c.box.top, c.box.right, c.box.bottom));
    EXPECT_EQ(picture(), c.expected);
}

// Right and bottom are exclusive: with a one-pixel pen {1, 1, 7, 5} covers columns 1 to 6 and rows
// 1 to 4. The null pen takes one more off, leaving columns 1 to 5 and rows 1 to 3. For {2, 2, 10,
// 8} the outline runs along columns 2 and 9. A pen of 3 adds one pixel on both sides, so the shape
// spans columns 1 to 10; a pen of 2 adds the pixel to the left and above, so it spans columns 1 to
// 9 and rows 1 to 7.
INSTANTIATE_TEST_SUITE_P(
    Raster, RectangleRules,
    ::testing::Values(
        RectCase{"OneWideBoxIsOnePixel", 1, static_cast<int>(PAINT), {2, 2, 3, 3},
                 {"............", "............", "..#.........", "............", "............",
                  "............", "............", "............", "............", "............"}},
        RectCase{"TwoByTwoBlock", 1, static_cast<int>(PAINT), {2, 2, 4, 4},
                 {"............", "............", "..##........", "..##........", "............",
                  "............", "............", "............", "............", "............"}},
        RectCase{"OutlineOverBrush", 1, static_cast<int>(PAINT), {1, 1, 7, 5},
                 {"............", ".######.....", ".#oooo#.....", ".#oooo#.....", ".######.....",
                  "............", "............", "............", "............", "............"}},
        RectCase{"ReversedCornersAndNullBrushLeaveInside", 1, NULL_BRUSH, {7, 5, 1, 1},
                 {"............", ".######.....", ".#....#.....", ".#....#.....", ".######.....",
                  "............", "............", "............", "............", "............"}},
        RectCase{"NullPenIsOneSmaller", -1, static_cast<int>(PAINT), {1, 1, 7, 5},
                 {"............", ".ooooo......", ".ooooo......", ".ooooo......", "............",
                  "............", "............", "............", "............", "............"}},
        RectCase{"WidePenOfThreeIsCentred", 3, NULL_BRUSH, {2, 2, 10, 8},
                 {"............", ".##########.", ".##########.", ".##########.", ".###....###.",
                  ".###....###.", ".##########.", ".##########.", ".##########.", "............"}},
        RectCase{"WidePenOfTwoLeansOutward", 2, NULL_BRUSH, {2, 2, 10, 8},
                 {"............", ".#########..", ".#########..", ".##.....##..", ".##.....##..",
                  ".##.....##..", ".#########..", ".#########..", "............", "............"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- ellipses, polygons, lines ------------------------------------------------

TEST_F(Canvas, EllipseOutlineTouchesEveryBoxEdgeAndBrushStaysInside) {
    // The box to 6 is exclusive, so the outline has to reach columns 1 and 5 and rows 1 and 5,
    // with the brush filling the 3-by-3 inside.
    use(1, static_cast<int>(PAINT));
    ASSERT_TRUE(ellipse(dc_, 1, 1, 6, 6));
    EXPECT_EQ(picture(), (std::vector<std::string>{
                             "............", "..###.......", ".#ooo#......", ".#ooo#......",
                             ".#ooo#......", "..###.......", "............", "............",
                             "............", "............"}));
}

TEST_F(Canvas, NullPenEllipseIsOneSmaller) {
    use(-1, static_cast<int>(PAINT));
    ASSERT_TRUE(ellipse(dc_, 1, 1, 7, 7));   // the same 5-by-5 disc as above
    EXPECT_EQ(picture(), (std::vector<std::string>{
                             "............", "..ooo.......", ".ooooo......", ".ooooo......",
                             ".ooooo......", "..ooo.......", "............", "............",
                             "............", "............"}));
}

// The slanted edge lies on x + y = 10 and its pixels stay out: row 1 fills columns 1 to 8, row 8
// just column 1. Polygons that share an edge can therefore meet without painting it twice.
TEST_F(Canvas, PolygonFillIncludesLeftAndTopEdgesOnly) {
    use(-1, static_cast<int>(PAINT));
    const PixelPoint triangle[] = {{1, 1}, {9, 1}, {1, 9}};
    ASSERT_TRUE(polygon(dc_, triangle, 3));
    EXPECT_EQ(picture(), (std::vector<std::string>{
                             "............", ".oooooooo...", ".ooooooo....", ".oooooo.....",
                             ".ooooo......", ".oooo.......", ".ooo........", ".oo.........",
                             ".o..........", "............"}));
}

// Pen and brush round the slanted edges separately, so a mismatch would show as a '.' between '#'
// and 'o' in some row.
TEST_F(Canvas, FilledPolygonMeetsItsOutlineWithoutGaps) {
    use(1, static_cast<int>(PAINT));
    const PixelPoint triangle[] = {{1, 1}, {10, 2}, {3, 9}};
    ASSERT_TRUE(polygon(dc_, triangle, 3));
    EXPECT_EQ(picture(), (std::vector<std::string>{
                             "............", ".#####......", ".#oooo#####.", ".#ooooooo#..",
                             "..#ooooo#...", "..#oooo#....", "..#ooo#.....", "..#oo#......",
                             "...##.......", "...#........"}));
}

// The list does not repeat its first point; the last side, from (2, 6) to (2, 2), is closed by
// polygon itself. Column 6 and row 6 are drawn, whereas a rectangle to (6, 6) would stop at 5.
TEST_F(Canvas, PolygonOutlineCoversEveryVertexOnce) {
    use(1);
    const PixelPoint square[] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
    ASSERT_TRUE(polygon(dc_, square, 4));
    EXPECT_EQ(picture(), (std::vector<std::string>{
                             "............", "............", "..#####.....", "..#...#.....",
                             "..#...#.....", "..#...#.....", "..#####.....", "............",
                             "............", "............"}));
}

// The points are listed so that each side skips a tip of the star, which makes the sides cross.
// The star needs more room than the default canvas, and use() follows open() because the new
// context starts with default objects.
TEST_F(Canvas, PentagramIsFilledEvenOdd) {
    open(40, 40);
    use(-1, static_cast<int>(PAINT));
    const PixelPoint star[] = {{20, 1}, {32, 37}, {1, 14}, {39, 14}, {8, 37}};
    ASSERT_TRUE(polygon(dc_, star, 5));
    // A ray from the centre crosses two sides, an even number, so the even-odd rule leaves it
    // empty. A nonzero winding rule would fill it.
    EXPECT_EQ(getPixel(dc_, 20, 21), WHITE) << "the centre pentagon is crossed twice";
    EXPECT_EQ(getPixel(dc_, 20, 6), PAINT);    // top point
    EXPECT_EQ(getPixel(dc_, 6, 15), PAINT);    // left point
    EXPECT_EQ(getPixel(dc_, 33, 15), PAINT);   // right point
    EXPECT_EQ(getPixel(dc_, 10, 34), PAINT);   // lower left point
    EXPECT_EQ(getPixel(dc_, 20, 36), WHITE);   // between the lower points
}

// Refusal covers a single point as well as a null array whose count alone would be acceptable.
TEST_F(Canvas, PolygonNeedsTwoPoints) {
    const PixelPoint one[] = {{1, 1}};
    EXPECT_FALSE(polygon(dc_, one, 1));
    EXPECT_FALSE(polygon(dc_, nullptr, 3));
}

struct LineCase {
    const char* name;
    // The pixel at from is drawn and the one at to is not.
    PixelPoint from, to;
    std::vector<std::string> expected;
};
inline void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineRules : public Canvas, public ::testing::WithParamInterface<LineCase> {};

// moveTo sets the start without drawing, so the picture shows the pixels of lineTo alone.
TEST_P(LineRules, LeavesOutTheEndPoint) {
    const LineCase& c = GetParam();
    use(1);
    ASSERT_TRUE(moveTo(dc_, c.from.x, c.from.y));
    ASSERT_TRUE(lineTo(dc_, c.to.x, c.to.y));
    EXPECT_EQ(picture(), c.expected);
}

// The longer axis advances one pixel at a time and the other is rounded, with a tie going towards
// the end point. From (0, 0) to (4, 2), column 1 has y = 0.5 and lands on row 1. From (5, 0) to
// (3, 4), row 1 has x = 4.5 and lands on column 4. Equal end points leave no pixel, as the end is
// left out.
INSTANTIATE_TEST_SUITE_P(
    Raster, LineRules,
    ::testing::Values(
        LineCase{"TenPixelsCoverTenColumns", {1, 1}, {11, 1},
                 {"............", ".##########.", "............", "............", "............",
                  "............", "............", "............", "............", "............"}},
        LineCase{"Upwards", {3, 8}, {3, 2},
                 {"............", "............", "............", "...#........", "...#........",
                  "...#........", "...#........", "...#........", "...#........", "............"}},
        LineCase{"ShallowStepsAlongX", {0, 0}, {4, 2},
                 {"#...........", ".##.........", "...#........", "............", "............",
                  "............", "............", "............", "............", "............"}},
        LineCase{"SteepLeftwardStepsAlongY", {5, 0}, {3, 4},
                 {".....#......", "....#.......", "....#.......", "...#........", "............",
                  "............", "............", "............", "............", "............"}},
        LineCase{"ZeroLengthDrawsNothing", {4, 4}, {4, 4},
                 {"............", "............", "............", "............", "............",
                  "............", "............", "............", "............", "............"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first line draws columns 1 to 3 of row 1 and the second rows 1 to 3 of column 4, six pixels
// in total. The corner (4, 1) comes from the second line, and (4, 4) stays white as the end of the
// last one. The final moveTo reports the position it replaces.
TEST_F(Canvas, LineToMovesTheCurrentPosition) {
    use(1);
    PixelPoint previous;
    ASSERT_TRUE(moveTo(dc_, 1, 1));
    ASSERT_TRUE(lineTo(dc_, 4, 1));
    ASSERT_TRUE(lineTo(dc_, 4, 4));
    ASSERT_TRUE(moveTo(dc_, 0, 0, &previous));
    EXPECT_EQ(previous.x, 4);
    EXPECT_EQ(previous.y, 4);
    EXPECT_EQ(count(INK), 6);
    EXPECT_EQ(getPixel(dc_, 4, 1), INK);
    EXPECT_EQ(getPixel(dc_, 4, 4), WHITE);
}

// A 3-by-3 square is moved with its centre from (2, 4) to (8, 4), so it covers columns 1 to 9 and
// rows 3 to 5. Unlike the one-pixel line, the wide one includes its end point.
TEST_F(Canvas, WideLineIsTheSweptSquare) {
    use(3);
    ASSERT_TRUE(moveTo(dc_, 2, 4));
    ASSERT_TRUE(lineTo(dc_, 8, 4));
    EXPECT_EQ(picture(), (std::vector<std::string>{
                             "............", "............", "............", ".#########..",
                             ".#########..", ".#########..", "............", "............",
                             "............", "............"}));
}

// The two pictures are compared with each other and not with a fixed one, so this proves that the
// widths agree; the shapes themselves are checked elsewhere. The canvas is wiped before each run,
// or the first picture would hide differences in the second.
TEST_F(Canvas, PenWidthsZeroAndOneAreIdentical) {
    const PixelPoint triangle[] = {{1, 8}, {10, 2}, {6, 9}};
    auto drawAll = [&](int width) {
        fill(WHITE);
        use(width, static_cast<int>(PAINT));
        rectangle(dc_, 0, 0, 5, 4);
        ellipse(dc_, 5, 0, 12, 6);
        polygon(dc_, triangle, 3);
        moveTo(dc_, 0, 9);
        lineTo(dc_, 11, 5);
        return picture();
    };
    EXPECT_EQ(drawAll(0), drawAll(1));
}

// ---- clipping and extreme arguments ---------------------------------------------

struct ClipCase {
    const char* name;
    Rect box;       // drawn filled with the one-pixel pen and brush in one colour
    // Half-open like box, so {0, 0, 0, 0} stands for nothing visible.
    Rect visible;   // what lands on the 12-by-10 bitmap
};
inline void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class Clipping : public Canvas, public ::testing::WithParamInterface<ClipCase> {};

// Pen and brush share a colour, so outline and inside form one plain block and the expected result
// is a single rectangle.
TEST_P(Clipping, DrawsOnlyWhatFallsOnTheBitmap) {
    const ClipCase& c = GetParam();
    use(1, static_cast<int>(INK));
    ASSERT_TRUE(rectangle(dc_, c.box.left, c.box.top, c.box.right, c.box.bottom));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const bool inside = x >= c.visible.left && x < c.visible.right && y >= c.visible.top &&
                                y < c.visible.bottom;
            ASSERT_EQ(getPixel(dc_, x, y), inside ? INK : WHITE) << x << "," << y;
        }
}

// In AllSides the width, INT_MAX - INT_MIN, does not fit in an int, so computing it in int before
// clipping would overflow. FarOutside expects success from rectangle even though no pixel lands.
INSTANTIATE_TEST_SUITE_P(
    Raster, Clipping,
    ::testing::Values(ClipCase{"Left", {-5, 2, 4, 6}, {0, 2, 4, 6}},
                      ClipCase{"Top", {3, -7, 6, 3}, {3, 0, 6, 3}},
                      ClipCase{"Right", {9, 1, 30, 4}, {9, 1, 12, 4}},
                      ClipCase{"Bottom", {2, 8, 5, 99}, {2, 8, 5, 10}},
                      ClipCase{"AllSides", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 12, 10}},
                      ClipCase{"FarOutside", {INT_MAX - 5, 0, INT_MAX, 5}, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// These lines are over four billion pixels long, so walking them pixel by pixel would stall the
// test, and the difference of their end points overflows an int. The horizontal line leaves one
// pixel in each of 12 columns, the diagonal one in each of 10 rows.
TEST_F(Canvas, LinesAreClippedBeforeStepping) {
    use(1);
    ASSERT_TRUE(moveTo(dc_, INT_MIN, 5));
    ASSERT_TRUE(lineTo(dc_, INT_MAX, 5));
    EXPECT_EQ(count(INK), 12);
    fill(WHITE);
    ASSERT_TRUE(moveTo(dc_, INT_MIN, INT_MIN));
    ASSERT_TRUE(lineTo(dc_, INT_MAX, INT_MAX));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(getPixel(dc_, i, i), INK) << i;
    EXPECT_EQ(count(INK), 10);
    fill(WHITE);
    ASSERT_TRUE(moveTo(dc_, INT_MAX, INT_MIN));
    ASSERT_TRUE(lineTo(dc_, INT_MIN, INT_MAX));   // its pixels have x + y = -1: none lands
    ASSERT_TRUE(moveTo(dc_, 3, INT_MAX));
    ASSERT_TRUE(lineTo(dc_, 3, INT_MIN));
    // The 10 pixels are column 3 of the second line, so the count also shows that the first line
    // left nothing.
    EXPECT_EQ(count(INK), 10);
}

// Full coverage is 12 * 10 = 120. In the first two shapes the canvas lies deep inside, so the
// count is of brush pixels and no outline may appear.
TEST_F(Canvas, ExtremeShapesCoverTheBitmapAndReturn) {
    const PixelPoint huge[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {0, INT_MAX}};
    use(1, static_cast<int>(PAINT));
    ASSERT_TRUE(ellipse(dc_, INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    EXPECT_EQ(count(PAINT), 120);
    fill(WHITE);
    ASSERT_TRUE(polygon(dc_, huge, 3));
    EXPECT_EQ(count(PAINT), 120);
    // One odd and one even width, as even pens are not centred. From a tiny 2-by-2 box such a pen
    // still reaches over the whole canvas, so the count switches to pen pixels and the brush must
    // not show.
    for (int width : {INT_MAX, INT_MAX - 1}) {
        fill(WHITE);
        use(width, static_cast<int>(PAINT));
        ASSERT_TRUE(rectangle(dc_, 4, 4, 6, 6));
        EXPECT_EQ(count(INK), 120) << width;
        fill(WHITE);
        ASSERT_TRUE(ellipse(dc_, 4, 4, 6, 6));
        EXPECT_EQ(count(INK), 120) << width;
        fill(WHITE);
        ASSERT_TRUE(polygon(dc_, huge, 3));
        EXPECT_EQ(count(INK), 120) << width;
        fill(WHITE);
        // On this diagonal x + y is -1, so a one-pixel pen would miss the canvas; the huge width
        // is what covers it.
        ASSERT_TRUE(moveTo(dc_, INT_MIN, INT_MAX));
        ASSERT_TRUE(lineTo(dc_, INT_MAX, INT_MIN));
        EXPECT_EQ(count(INK), 120) << width;
    }
}

// Column 12 is the first one past the right edge. A write outside gives the same failure value as
// a read, and the white count proves that it changed no pixel.
TEST_F(Canvas, PixelsOutsideTheBitmap) {
    EXPECT_EQ(getPixel(dc_, -1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(getPixel(dc_, 12, 0), 0xFFFFFFFFu);
    EXPECT_EQ(getPixel(dc_, 0, INT_MAX), 0xFFFFFFFFu);
    EXPECT_EQ(setPixel(dc_, INT_MIN, 3, INK), 0xFFFFFFFFu);
    EXPECT_EQ(count(WHITE), 120);
}

// ---- block copy and scrolling ------------------------------------------------------

Colour marker(int x, int y) { return rgb(static_cast<unsigned>(x), static_cast<unsigned>(y), 7); }

// Gives each pixel a colour made from its own position, for example rgb(3, 4, 7) at (3, 4), so
// that a moved pixel tells where it came from. The fixed blue part keeps even the marker of (0, 0)
// apart from the black of a new bitmap.
class Blocks : public Canvas {
protected:
    void SetUp() override {
        // Has to run first: it creates the context and sets the size that paintMarkers loops over.
        Canvas::SetUp();
        paintMarkers(dc_);
    }
    void paintMarkers(DrawContext* dc) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) setPixel(dc, x, y, marker(x, y));
    }
};

struct BlitCase {
    const char* name;
    // Destination corner, size, then source corner, in the order bitBlt takes them.
    int x, y, width, height, sourceX, sourceY;
};
inline void PrintTo(const BlitCase& c, std::ostream* os) { *os << c.name; }

class BlockCopy : public Blocks, public ::testing::WithParamInterface<BlitCase> {};

// Works out for each target pixel which source pixel should land there, and expects black where
// there is none. The target is smaller than the 12-by-10 source, so both bitmaps can cut the copy.
TEST_P(BlockCopy, ClipsAtSourceAndDestination) {
    const BlitCase& c = GetParam();
    DrawContext* target = createCompatibleDC(nullptr);
    selectObject(target, createCompatibleBitmap(target, 8, 6));   // starts black
    ASSERT_TRUE(bitBlt(target, c.x, c.y, c.width, c.height, dc_, c.sourceX, c.sourceY));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            // Computed in long long because x - INT_MIN, needed for ExtremePositions, overflows an
            // int.
            const long long sx = static_cast<long long>(x) - c.x + c.sourceX;
            const long long sy = static_cast<long long>(y) - c.y + c.sourceY;
            const bool copied = x >= c.x && y >= c.y && x - static_cast<long long>(c.x) < c.width &&
                                y - static_cast<long long>(c.y) < c.height && sx >= 0 && sx < 12 &&
                                sy >= 0 && sy < 10;
            ASSERT_EQ(getPixel(target, x, y),
                      copied ? marker(static_cast<int>(sx), static_cast<int>(sy)) : 0u)
                << x << "," << y;
        }
}

// SourcePastItsEdge starts at (9, 7), so three columns and three rows are copied before the source
// ends. SourceNegative loses three columns and one row, so its first copied pixel is (5, 3), from
// source (0, 0). ExtremePositions ends before column 0 and copies nothing. Like Empty, it must
// still report success.
INSTANTIATE_TEST_SUITE_P(Raster, BlockCopy,
                         ::testing::Values(BlitCase{"Inside", 1, 1, 3, 2, 5, 6},
                                           BlitCase{"DestinationNegative", -2, -1, 5, 5, 0, 0},
                                           BlitCase{"SourcePastItsEdge", 0, 0, 8, 6, 9, 7},
                                           BlitCase{"SourceNegative", 2, 2, 6, 4, -3, -1},
                                           BlitCase{"HugeSize", 0, 0, INT_MAX, INT_MAX, 4, 4},
                                           BlitCase{"ExtremePositions", INT_MIN, 0, INT_MAX, 3,
                                                    INT_MAX, 0},
                                           BlitCase{"Empty", 0, 0, 0, 5, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pixel (4, 6) must receive the marker of (2, 3), which the same copy overwrites with that of (0,
// 0). Copying in plain ascending order would read the overwritten value.
TEST_F(Blocks, CopyWithinOneBitmapOverlapping) {
    ASSERT_TRUE(bitBlt(dc_, 2, 3, 10, 7, dc_, 0, 0));   // down and right onto itself
    for (int y = 3; y < 10; ++y)
        for (int x = 2; x < 12; ++x) ASSERT_EQ(getPixel(dc_, x, y), marker(x - 2, y - 3));
    // Column 1 lies left of the destination and has to keep its own marker.
    EXPECT_EQ(getPixel(dc_, 1, 5), marker(1, 5));
}

// Had the refused call copied anyway, (0, 0) would hold the marker of (1, 1).
TEST_F(Blocks, OnlyPlainCopyIsSupported) {
    EXPECT_FALSE(bitBlt(dc_, 0, 0, 2, 2, dc_, 1, 1, 0x00EE0086u));
    EXPECT_EQ(getPixel(dc_, 0, 0), marker(0, 0));
}

struct ScrollCase {
    const char* name;
    int dx, dy;
    // The flags choose between a null pointer and a rectangle, because an empty Rect is not the
    // same request as no Rect.
    bool hasScroll;
    Rect scroll;
    bool hasClip;
    Rect clip;
};
inline void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class Scroll : public Blocks, public ::testing::WithParamInterface<ScrollCase> {};

// A pixel changes when it lies inside the clip and its source lies inside both the scroll
// rectangle and the bitmap. Elsewhere it keeps its old marker, so the area that the move uncovers
// is not erased.
TEST_P(Scroll, MovesThePixelsAndLeavesTheUncoveredArea) {
    const ScrollCase& c = GetParam();
    ASSERT_TRUE(scrollDC(dc_, c.dx, c.dy, c.hasScroll ? &c.scroll : nullptr,
                         c.hasClip ? &c.clip : nullptr));
    auto in = [](const Rect& r, long long x, long long y) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    };
    const Rect all{0, 0, 12, 10};
    // A null rectangle counts as the whole bitmap here.
    const Rect from = c.hasScroll ? c.scroll : all;
    const Rect limit = c.hasClip ? c.clip : all;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            // The source is the destination minus the distance, in long long since subtracting
            // INT_MIN overflows an int.
            const long long sx = static_cast<long long>(x) - c.dx, sy = static_cast<long long>(y) - c.dy;
            const bool moved = in(limit, x, y) && in(from, sx, sy) && in(all, sx, sy);
            ASSERT_EQ(getPixel(dc_, x, y),
                      moved ? marker(static_cast<int>(sx), static_cast<int>(sy)) : marker(x, y))
                << x << "," << y;
        }
}

// WithinAScrollRectangle moves columns 2 to 5 onto 3 to 6, so it writes past the scroll rectangle
// when no clip forbids it. ClippedDestination fills row 4 from row 6, which shows that the clip
// limits writing and not reading. In ExtremeDistance no source lies on the bitmap, so the picture
// stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Raster, Scroll,
    ::testing::Values(ScrollCase{"WholeTargetUpOneLine", 0, -3, false, {}, false, {}},
                      ScrollCase{"DownAndLeft", -2, 4, false, {}, false, {}},
                      ScrollCase{"WithinAScrollRectangle", 1, 1, true, {2, 2, 6, 6}, false, {}},
                      ScrollCase{"ClippedDestination", 0, -2, false, {}, true, {0, 0, 12, 5}},
                      ScrollCase{"RectanglesPastTheEdges", 3, -1, true, {-5, -5, 40, 40}, true,
                                 {INT_MIN, 2, INT_MAX, INT_MAX}},
                      ScrollCase{"ExtremeDistance", INT_MIN, INT_MAX, false, {}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- contexts and objects ---------------------------------------------------

TEST_F(Canvas, NewContextHasTheDefaultObjects) {
    // Nothing but a bitmap is selected into this context, so the rectangle below shows the default
    // pen and brush.
    DrawContext* fresh = createCompatibleDC(dc_);
    ASSERT_NE(fresh, nullptr);
    DrawObject* bitmap = createCompatibleBitmap(fresh, 4, 4);
    selectObject(fresh, bitmap);
    ASSERT_TRUE(rectangle(fresh, 0, 0, 3, 3));
    EXPECT_EQ(getPixel(fresh, 0, 0), 0u);      // one-pixel black pen
    EXPECT_EQ(getPixel(fresh, 1, 1), WHITE);   // white brush
    EXPECT_EQ(getPixel(fresh, 3, 3), 0u);      // the bitmap starts black
    EXPECT_EQ(getBkColor(fresh), WHITE);
    EXPECT_EQ(getBkMode(fresh), BK_OPAQUE);
    // The setter returns the colour it replaces, which reveals the black default.
    EXPECT_EQ(setTextColor(fresh, INK), 0u);
}

// Pens and brushes have separate places in a context: selecting the brush returns the white stock
// brush, not the pen selected just before. Both are swapped out again before deletion, since a
// selected object cannot be deleted.
TEST_F(Canvas, SelectReturnsThePreviousObjectOfTheSameKind) {
    DrawObject* pen = createPen(PEN_SOLID, 2, INK);
    DrawObject* brush = createSolidBrush(PAINT);
    EXPECT_EQ(selectObject(dc_, pen), getStockObject(STOCK_BLACK_PEN));
    EXPECT_EQ(selectObject(dc_, brush), getStockObject(STOCK_WHITE_BRUSH));
    EXPECT_EQ(selectObject(dc_, getStockObject(STOCK_NULL_PEN)), pen);
    EXPECT_EQ(selectObject(dc_, getStockObject(STOCK_WHITE_BRUSH)), brush);
    EXPECT_TRUE(deleteObject(pen));
    EXPECT_TRUE(deleteObject(brush));
    EXPECT_EQ(selectObject(dc_, pen), nullptr) << "a deleted object is no longer a handle";
}

TEST_F(Canvas, StaleHandlesStayStaleWhenNewObjectsAreMade) {
    DrawObject* pen = createPen(PEN_SOLID, 1, INK);
    DrawObject* brush = createSolidBrush(PAINT);
    ASSERT_TRUE(deleteObject(pen));
    ASSERT_TRUE(deleteObject(brush));
    // Made straight after the deletions, when a plain allocator could hand out the freed addresses
    // again. If it did, an old handle would silently refer to a new object.
    DrawObject* fresh[] = {createPen(PEN_SOLID, 3, PAINT), createSolidBrush(INK)};
    for (DrawObject* stale : {pen, brush}) {
        EXPECT_NE(stale, fresh[0]);
        EXPECT_NE(stale, fresh[1]);
        EXPECT_EQ(selectObject(dc_, stale), nullptr);
        // A second deletion of the same handle fails and must leave the new objects alone.
        EXPECT_FALSE(deleteObject(stale));
    }
    EXPECT_EQ(selectObject(dc_, reinterpret_cast<DrawObject*>(&pen)), nullptr) << "a foreign address";
}

TEST_F(Canvas, SelectedObjectsAreNotDeleted) {
    DrawObject* pen = createPen(PEN_SOLID, 1, INK);
    DrawObject* previous = selectObject(dc_, pen);
    EXPECT_FALSE(deleteObject(pen));
    // Swapping the pen out and back in shows that the refused deletion left its handle valid.
    use(1);   // the pen still draws
    selectObject(dc_, pen);
    ASSERT_TRUE(rectangle(dc_, 0, 0, 1, 1));
    EXPECT_EQ(getPixel(dc_, 0, 0), INK);
    // Once the old pen is back, the same deletion succeeds.
    selectObject(dc_, previous);
    EXPECT_TRUE(deleteObject(pen));
}

// Deleting a stock object reports success but has no effect: the same handle comes back and still
// draws in black.
TEST_F(Canvas, StockObjectsAreNeverDeleted) {
    DrawObject* black = getStockObject(STOCK_BLACK_PEN);
    EXPECT_TRUE(deleteObject(black));
    EXPECT_EQ(getStockObject(STOCK_BLACK_PEN), black);
    selectObject(dc_, black);
    ASSERT_TRUE(rectangle(dc_, 0, 0, 1, 1));
    EXPECT_EQ(getPixel(dc_, 0, 0), 0u);
    EXPECT_EQ(getStockObject(3), nullptr);
}

// The bitmap can be selected into dc_ neither before nor after its deletion; it is freed here
// through the deletion of the other context. That context's handle is then dead for a second
// deletion and for drawing.
TEST_F(Canvas, BitmapBelongsToOneContextAtATime) {
    DrawObject* bitmap = createCompatibleBitmap(dc_, 3, 3);
    DrawContext* other = createCompatibleDC(nullptr);
    ASSERT_NE(selectObject(other, bitmap), nullptr);
    EXPECT_EQ(selectObject(dc_, bitmap), nullptr);
    EXPECT_TRUE(deleteDC(other));
    EXPECT_TRUE(deleteObject(bitmap)) << "deleting a context releases its objects";
    EXPECT_FALSE(deleteDC(other));
    EXPECT_FALSE(rectangle(other, 0, 0, 1, 1));
}

// ---- window contexts ---------------------------------------------------------

class WindowContext : public host_test::HostTest {};

TEST_F(WindowContext, DrawsOnTheWindowAndPresentsWhatChanged) {
    Window* window = host_test::makeWindow("w", 40, 30);
    DrawContext* dc = getDC(window);
    ASSERT_NE(dc, nullptr);
    // Drops whatever creating the window presented, so the counts below concern the drawing alone.
    fake->presents.clear();
    ASSERT_TRUE(rectangle(dc, 3, 4, 9, 7));
    const PixelView view = windowPixels(window);
    // Pixels are stored row by row, so the index is y * width + x: first the corner (3, 4), then
    // (4, 5) inside the frame.
    EXPECT_EQ(view.pixels[4 * view.width + 3], 0u);                   // black pen
    EXPECT_EQ(view.pixels[5 * view.width + 4], rgb(255, 255, 255));   // white brush
    ASSERT_EQ(fake->presents.size(), 1u);
    const Rect area = fake->presents[0].second;
    EXPECT_EQ(fake->presents[0].first, window);
    EXPECT_EQ((std::vector<int>{area.left, area.top, area.right, area.bottom}),
              (std::vector<int>{3, 4, 9, 7}));
    // The call succeeds although the box lies wholly outside the window.
    ASSERT_TRUE(rectangle(dc, -50, -50, -10, -10));
    EXPECT_EQ(fake->presents.size(), 1u) << "nothing changed, nothing presented";

    EXPECT_EQ(releaseDC(nullptr, dc), 0);
    // A window context draws on its window and does not accept a bitmap, unlike a memory context.
    EXPECT_EQ(selectObject(dc, createCompatibleBitmap(dc, 2, 2)), nullptr);
    // The context outlives its window: drawing then fails, but it can still be released, and the
    // release has to name the old window. A new context for that window is refused.
    EXPECT_TRUE(destroyWindow(window));
    EXPECT_FALSE(rectangle(dc, 0, 0, 5, 5)) << "the window is gone";
    EXPECT_EQ(releaseDC(window, dc), 1);
    EXPECT_EQ(getDC(window), nullptr);
}

// A copy onto the window presents the rows that differ, each run of them as
// one box around its differing columns, and nothing when nothing differs.
TEST_F(WindowContext, CopyPresentsOnlyThePixelsThatDiffer) {
    Window* window = host_test::makeWindow("w", 40, 30);
    DrawContext* dc = getDC(window);
    DrawContext* memory = createCompatibleDC(nullptr);
    ASSERT_NE(selectObject(memory, createCompatibleBitmap(memory, 40, 30)), nullptr);
    // Makes window and memory equal first, so that the three pixels set next are the sole
    // differences.
    ASSERT_TRUE(bitBlt(dc, 0, 0, 40, 30, memory, 0, 0));
    setPixel(memory, 3, 5, INK);
    setPixel(memory, 10, 6, INK);
    setPixel(memory, 30, 20, PAINT);
    fake->presents.clear();
    ASSERT_TRUE(bitBlt(dc, 0, 0, 40, 30, memory, 0, 0));
    std::vector<std::vector<int>> boxes;
    for (const auto& [where, area] : fake->presents) boxes.push_back({area.left, area.top, area.right, area.bottom});
    // Sorted by top edge, so the test does not depend on the order of the presents.
    std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a[1] < b[1]; });
    // Rows 5 and 6 are adjacent and share one box from column 3 to 10, written with exclusive ends
    // as {3, 5, 11, 7}. Row 20 is apart from them and gets its own one-pixel box.
    EXPECT_EQ(boxes, (std::vector<std::vector<int>>{{3, 5, 11, 7}, {30, 20, 31, 21}}));
    const PixelView view = windowPixels(window);
    // Small present boxes must not mean missing pixels: the whole window has to match the memory
    // bitmap.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(view.pixels[y * 40 + x], getPixel(memory, x, y)) << x << "," << y;
    fake->presents.clear();
    ASSERT_TRUE(bitBlt(dc, 0, 0, 40, 30, memory, 0, 0));
    EXPECT_TRUE(fake->presents.empty());
    EXPECT_EQ(releaseDC(window, dc), 1);
}

// Sizes of zero, below zero and too large to multiply in an int all give null, as does an
// unsupported pen style. There is no fixture here, so the test calls resetHost itself after
// creating a context.
TEST(Objects, BadRequestsAreRefused) {
    EXPECT_EQ(createCompatibleBitmap(nullptr, 0, 5), nullptr);
    EXPECT_EQ(createCompatibleBitmap(nullptr, -3, 5), nullptr);
    EXPECT_EQ(createCompatibleBitmap(nullptr, INT_MAX, INT_MAX), nullptr);
    EXPECT_EQ(createPen(3, 1, 0), nullptr);
    EXPECT_EQ(selectObject(nullptr, getStockObject(STOCK_BLACK_PEN)), nullptr);
    EXPECT_EQ(setBkMode(createCompatibleDC(nullptr), 7), 0);
    resetHost();
}

}  // namespace
