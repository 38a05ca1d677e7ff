// shape_memo_test.cpp: a bitmap's held-back shapes, drawn only where a frame
// differs from the last, leave exactly the pixels that drawing every shape at
// once leaves, frame after frame, whatever changes between frames.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host/draw/shape_memo.h"

namespace {

using namespace host;
using detail::Shape;

struct Recorded {
    Shape shape;
    std::vector<PixelPoint> points;
};

PixelBuffer whiteSurface(int width, int height) {
    PixelBuffer s;
    s.width = width, s.height = height;
    s.pixels.assign(static_cast<std::size_t>(width) * height, 0xFFFFFF);
    return s;
}

// Random shapes of every kind, pens 0-4 wide (some invisible), brushes of a
// few colours (some invisible), reaching a little past the surface's edges.
class Shapes {
public:
    explicit Shapes(unsigned seed) : random(seed) {}

    Recorded any(int width, int height) {
        Recorded r;
        Shape& s = r.shape;
        s.kind = static_cast<Shape::Kind>(pick(0, 3));
        s.pen = detail::PenShape{pick(0, 5) != 0, pick(0, 4), colour()};
        s.brush = detail::BrushShape{pick(0, 4) != 0, pick(0, 2) == 0 ? s.pen.colour : colour()};
        const int size = pick(0, 5) == 0 ? 40 : 8;
        const int x = pick(-8, width + 8), y = pick(-8, height + 8);
        if (s.kind == Shape::Kind::Polygon) {
            const int count = pick(2, 6);
            for (int i = 0; i < count; ++i) r.points.push_back(PixelPoint{x + pick(-size, size), y + pick(-size, size)});
            s.pointCount = static_cast<std::uint32_t>(count);
        } else {
            s.x0 = x, s.y0 = y, s.x1 = x + pick(-size, size), s.y1 = y + pick(-size, size);
        }
        return r;
    }
    // The same shape moved a little, or recoloured.
    void nudge(Recorded& r) {
        if (pick(0, 3) == 0) {
            r.shape.pen.colour = colour();
            return;
        }
        const int dx = pick(-2, 2), dy = pick(-2, 2);
        r.shape.x0 += dx, r.shape.x1 += dx, r.shape.y0 += dy, r.shape.y1 += dy;
        for (PixelPoint& p : r.points) p.x += dx, p.y += dy;
    }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

private:
    Colour colour() { return static_cast<Colour>(pick(0, 3)) * 0x404040; }
    std::mt19937 random;
};

// What the frames draw, on two surfaces: at once on the first, through the
// memo on the second.
class ShapeMemoTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 160, HEIGHT = 120;

    void drawFrame(const std::vector<Recorded>& frame) {
        for (const Recorded& r : frame) {
            Rect damage;
            detail::drawShape(direct, r.shape, r.points.data(), nullptr, damage);
            memo.record(held, r.shape, r.points.data(), changed);
        }
        memo.flush(held, changed);
    }
    // A change that is not a shape, on both surfaces.
    void paintOver(const Rect& area, Colour colour) {
        for (PixelBuffer* s : {&direct, &held})
            for (int y = area.top; y < area.bottom; ++y)
                for (int x = area.left; x < area.right; ++x) s->row(y)[x] = colour;
        memo.invalidate(area);
    }
    // Every pixel the memo's drawing changed lies in a box it reported.
    void expectChangesReported(const PixelBuffer& before) {
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                if (before.row(y)[x] == held.row(y)[x]) continue;
                bool reported = false;
                for (const Rect& box : changed)
                    reported |= x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                ASSERT_TRUE(reported) << "pixel " << x << "," << y << " changed unreported";
            }
    }

    PixelBuffer direct = whiteSurface(WIDTH, HEIGHT);
    PixelBuffer held = whiteSurface(WIDTH, HEIGHT);
    detail::ShapeMemo memo;
    DamageList changed;
};

TEST_F(ShapeMemoTest, FramesThatChangeALittleGiveThePixelsOfDrawingAtOnce) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Shapes shapes(seed);
        direct = whiteSurface(WIDTH, HEIGHT), held = whiteSurface(WIDTH, HEIGHT), memo = detail::ShapeMemo{};
        std::vector<Recorded> frame;
        for (int i = 0; i < 30; ++i) frame.push_back(shapes.any(WIDTH, HEIGHT));
        for (int n = 0; n < 25; ++n) {
            // Between frames: shapes moved or recoloured, added, dropped or
            // swapped, and now and then pixels changed by other means.
            for (int k = shapes.pick(0, 4); k > 0; --k) shapes.nudge(frame[static_cast<std::size_t>(shapes.pick(0, static_cast<int>(frame.size()) - 1))]);
            if (shapes.pick(0, 3) == 0) frame.insert(frame.begin() + shapes.pick(0, static_cast<int>(frame.size())), shapes.any(WIDTH, HEIGHT));
            if (shapes.pick(0, 3) == 0 && frame.size() > 1) frame.erase(frame.begin() + shapes.pick(0, static_cast<int>(frame.size()) - 1));
            if (shapes.pick(0, 4) == 0) std::swap(frame[0], frame[frame.size() - 1]);
            if (shapes.pick(0, 5) == 0) {
                const int x = shapes.pick(0, WIDTH - 1), y = shapes.pick(0, HEIGHT - 1);
                paintOver(Rect{x, y, std::min(WIDTH, x + shapes.pick(1, 9)), std::min(HEIGHT, y + shapes.pick(1, 9))}, 0x123456);
            }
            const PixelBuffer before = held;
            changed.clear();
            drawFrame(frame);
            ASSERT_EQ(held.pixels, direct.pixels) << "seed " << seed << ", frame " << n;
            expectChangesReported(before);
        }
    }
}

TEST_F(ShapeMemoTest, AnUnchangedFrameDrawsNothing) {
    Shapes shapes(7);
    std::vector<Recorded> frame;
    for (int i = 0; i < 20; ++i) frame.push_back(shapes.any(WIDTH, HEIGHT));
    drawFrame(frame);
    changed.clear();
    drawFrame(frame);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(held.pixels, direct.pixels);
}

TEST_F(ShapeMemoTest, AFrameTooLargeToHoldIsDrawnInOrder) {
    // More shapes than a frame holds, and a polygon with more points than it
    // holds: flushed early, the result is still drawing order.
    Shapes shapes(11);
    std::vector<Recorded> frame;
    for (int i = 0; i < 5000; ++i) frame.push_back(shapes.any(WIDTH, HEIGHT));
    Recorded many;
    many.shape.kind = Shape::Kind::Polygon;
    many.shape.brush = detail::BrushShape{true, 0x00FF00};
    for (int i = 0; i < 40000; ++i) many.points.push_back(PixelPoint{i % WIDTH, (i * 7) % HEIGHT});
    many.shape.pointCount = static_cast<std::uint32_t>(many.points.size());
    frame.insert(frame.begin() + 2500, many);
    for (int n = 0; n < 2; ++n) {
        drawFrame(frame);
        ASSERT_EQ(held.pixels, direct.pixels) << "frame " << n;
        shapes.nudge(frame[100]);
    }
}

}  // namespace
