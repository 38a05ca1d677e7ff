// native_window.cpp: one top-level host window on the desktop.
#include "host/desktop/native_window.h"

#include <algorithm>
#include <cstddef>

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "host/desktop/latin1.h"
#include "host/desktop/window_area.h"

namespace host::desktop {
namespace {

// Feeds fl_draw_image one row of host pixels (0x00RRGGBB) as RGB bytes, for
// a server whose pixel format is not the host's.
struct PixelSource {
    const std::uint32_t* pixels;
    int stride;
    int left;   // the first column and row drawn, in host pixels
    int top;
};

void convertRow(void* data, int x, int y, int w, uchar* out) {
    const auto* source = static_cast<const PixelSource*>(data);
    const std::uint32_t* row = source->pixels +
                               static_cast<std::size_t>(source->top + y) * static_cast<std::size_t>(source->stride) +
                               source->left + x;
    for (int i = 0; i < w; ++i) {
        const std::uint32_t pixel = row[i];
        out[3 * i] = static_cast<uchar>(pixel >> 16);
        out[3 * i + 1] = static_cast<uchar>(pixel >> 8);
        out[3 * i + 2] = static_cast<uchar>(pixel);
    }
}

}  // namespace

NativeWindow::NativeWindow(Window* window, Keyboard& keyboard)
    : Fl_Window(windowArea(window).left, windowArea(window).top, windowArea(window).right - windowArea(window).left,
                windowArea(window).bottom - windowArea(window).top),
      window_(window),
      keyboard_(keyboard) {
    end();
    copy_label(latin1ToUtf8(windowTitle(window)).c_str());
    color(FL_WHITE);
    if (windowStyle(window) & WS_THICKFRAME) {
        resizable(this);
        size_range(1, 1);
    } else {
        size_range(w(), h(), w(), h());
    }
    callback(closeBox);
    updateMenu();
}

void NativeWindow::updateMenu() {
    const Menu* menu = getMenu(window_);
    if (menu == nullptr) {
        if (menuBar_ != nullptr) {
            remove(menuBar_);
            delete menuBar_;
            menuBar_ = nullptr;
            redraw();
        }
        return;
    }
    if (menuBar_ == nullptr) {
        begin();
        menuBar_ = new Fl_Menu_Bar(0, 0, w(), MENU_BAR_HEIGHT);
        end();
        menuBar_->user_data(this);
        redraw();
    }
    menuItems_.build(menu, chosen);
    menuBar_->menu(menuItems_.items());
    menuBar_->redraw();
}

void NativeWindow::present(const Rect& area) {
    const Size client = clientSize(window_);
    const int left = std::clamp(area.left, 0, client.cx), right = std::clamp(area.right, 0, client.cx);
    const int top = std::clamp(area.top, 0, client.cy), bottom = std::clamp(area.bottom, 0, client.cy);
    if (left >= right || top >= bottom) return;
    presented_.add(Rect{left, top, right, bottom});
    // Without an area: FLTK keeps no region of its own for it (merging one
    // box at a time costs allocations), and draw() takes the boxes from
    // presented_.
    damage(FL_DAMAGE_USER1);
}

void NativeWindow::draw() {
    const uchar what = damage();
    if (what & FL_DAMAGE_EXPOSE) exposed(window_);
    const int top = clientTop();
    const bool whole = what & ~(FL_DAMAGE_CHILD | FL_DAMAGE_USER1);
    if (whole) {
        int x = 0, y = 0, width = 0, height = 0;
        fl_clip_box(0, top, w(), h() - top, x, y, width, height);   // the damaged part only
        drawClient(x, y, width, height);
    } else if (what & FL_DAMAGE_USER1) {
        for (const Rect& box : presented_) drawClient(box.left, box.top + top, box.right - box.left, box.bottom - box.top);
    }
    pixelPut_.finish();
    presented_.clear();
    if (whole) {
        draw_children();
        return;
    }
    // Presents leave the menu bar alone unless it asked to be drawn.
    for (int i = 0; i < children(); ++i) update_child(*child(i));
}

// What lies beyond the host's pixels (a window resized larger than them) is
// white.
void NativeWindow::drawClient(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const int top = clientTop();
    const PixelView view = windowPixels(window_);
    const int pixelsRight = view.pixels != nullptr ? std::clamp(view.width, x, x + width) : x;
    const int pixelsBottom = view.pixels != nullptr ? std::clamp(top + view.height, y, y + height) : y;
    if (pixelsRight > x && pixelsBottom > y) {
        const Rect box{x, y - top, pixelsRight, pixelsBottom - top};
        if (!pixelPut_.put(fl_window, fl_gc, view, box, top)) {
            PixelSource source{view.pixels, view.stride, x, y - top};
            fl_draw_image(convertRow, &source, x, y, pixelsRight - x, pixelsBottom - y, 3);
        }
    }
    if (pixelsRight < x + width) fl_rectf(pixelsRight, y, x + width - pixelsRight, height, FL_WHITE);
    if (pixelsBottom < y + height) fl_rectf(x, pixelsBottom, pixelsRight - x, y + height - pixelsBottom, FL_WHITE);
}

int NativeWindow::handle(int event) {
    switch (event) {
    case FL_FOCUS:
    case FL_UNFOCUS:
        return 1;
    case FL_KEYBOARD:
        // Alt chords belong to the menu bar's mnemonics, as on a desktop.
        if (Fl::event_state(FL_ALT) && Fl::event_key() != FL_Alt_L && Fl::event_key() != FL_Alt_R)
            return Fl_Window::handle(event);
        keyboard_.post(window_, true);
        return 1;
    case FL_KEYUP:
        keyboard_.post(window_, false);
        return 1;
    case FL_PUSH:
        if (Fl::event_y() < clientTop()) return Fl_Window::handle(event);
        if (Fl::event_button() == FL_LEFT_MOUSE) {
            const int column = Fl::event_x(), row = Fl::event_y() - clientTop();
            const Size client = clientSize(window_);
            if (column >= 0 && row >= 0 && column < client.cx && row < client.cy)
                postInput(window_, MSG_LBUTTONDOWN, 0, (static_cast<std::intptr_t>(row) << 16) | column);
        }
        return 1;
    default:
        return Fl_Window::handle(event);
    }
}

void NativeWindow::resize(int x, int y, int width, int height) {
    const bool sizeChanged = width != w() || height != h();
    Fl_Window::resize(x, y, width, height);
    if (sizeChanged && (windowStyle(window_) & WS_THICKFRAME)) host::resized(window_, width, height);
}

// A menu item's callback: widget is the menu bar, whose user data is its window.
void NativeWindow::chosen(Fl_Widget* widget, void* id) {
    auto* self = static_cast<NativeWindow*>(widget->user_data());
    chooseCommand(self->window_, reinterpret_cast<std::uintptr_t>(id));
}

void NativeWindow::closeBox(Fl_Widget* widget, void*) {
    // FLTK calls a window's callback for Escape too; here Escape is a key
    // like any other, and only the close box closes.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    requestClose(static_cast<NativeWindow*>(widget)->window_);
}

}  // namespace host::desktop
