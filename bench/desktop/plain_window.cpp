// plain_window.cpp: the FLTK half of plain_town: the window, the 100 ms
// timer and the primitives the town's facade draws with. Kept apart because
// FLTK's headers bring X's own Display type.
#include "bench/desktop/plain_draw.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

namespace {

void useColour(std::uint32_t rgb) {
    // Each cast keeps the low eight bits, so 0xFF6600 becomes 255, 102, 0.
    fl_color(static_cast<uchar>(rgb >> 16), static_cast<uchar>(rgb >> 8), static_cast<uchar>(rgb));
}

class PlainWindow : public Fl_Window {
public:
    PlainWindow(int width, int height, void (*drawScene)()) : Fl_Window(0, 0, width, height, "plain town"), drawScene_(drawScene) {}
    void draw() override {
        // Display::clear does nothing here, so this fill is what wipes the previous frame before
        // the scene is drawn.
        fl_rectf(0, 0, w(), h(), FL_WHITE);
        drawScene_();
    }

private:
    void (*drawScene_)();
};

// Both are set by runPlainWindow before it arms the timer, since tick uses them without a null
// check.
PlainWindow* window = nullptr;
void (*stepScene)() = nullptr;

void tick(void*) {
    stepScene();
    window->redraw();
    // Counts from when the last timeout was due, so the time spent stepping does not lengthen the
    // period.
    Fl::repeat_timeout(0.1, tick);
}

}  // namespace

void plainRectangle(int left, int top, int width, int height, std::uint32_t rgb, int penWidth) {
    useColour(rgb);
    if (penWidth == 0) {
        fl_rectf(left, top, width, height);
    } else {
        // FLTK wants the style set after the colour, hence useColour first.
        fl_line_style(FL_SOLID, penWidth);
        fl_rect(left, top, width, height);
        fl_line_style(0);
    }
}

void plainTriangle(const int (&x)[3], const int (&y)[3], std::uint32_t rgb, int penWidth) {
    useColour(rgb);
    if (penWidth == 0) {
        fl_polygon(x[0], y[0], x[1], y[1], x[2], y[2]);
    } else {
        fl_line_style(FL_SOLID, penWidth);
        fl_loop(x[0], y[0], x[1], y[1], x[2], y[2]);
        // The line style is global to FLTK and would otherwise carry over into later drawing.
        fl_line_style(0);
    }
}

int runPlainWindow(int width, int height, void (*step)(), void (*drawScene)()) {
    stepScene = step;
    window = new PlainWindow(width, height, drawScene);
    window->end();
    window->show();
    // Fires once; tick re-arms itself.
    Fl::add_timeout(0.1, tick);
    return Fl::run();
}
