// native_window.h: the FLTK window that shows one top-level host window.
//
// The window's outer geometry is the host's; a window with a host menu has a
// menu bar of MENU_BAR_HEIGHT at the top and its client pixels below it. All
// drawing comes from the host's client pixels: presents and exposes only
// mark areas damaged, and FLTK redraws them when it next flushes. After
// presents alone only the presented boxes are sent; an expose (or anything
// else FLTK redraws) sends the whole damaged area.
#pragma once

#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Window.H>

#include "host/backend.h"
#include "host/draw/damage_list.h"
#include "host/desktop/keyboard.h"
#include "host/desktop/menu_items.h"
#include "host/desktop/pixel_put.h"

namespace host::desktop {

class NativeWindow : public Fl_Window {
public:
    NativeWindow(Window* window, Keyboard& keyboard);

    // Shows, replaces or removes the menu bar to match the host's menu.
    void updateMenu();
    // Client pixels inside area changed.
    void present(const Rect& area);

protected:
    void draw() override;
    int handle(int event) override;
    // A window the user resized tells the host, whose client pixels follow.
    void resize(int x, int y, int width, int height) override;

private:
    static void chosen(Fl_Widget* widget, void* id);
    static void closeBox(Fl_Widget* widget, void*);
    int clientTop() const { return menuBar_ != nullptr ? MENU_BAR_HEIGHT : 0; }
    // Draws the client pixels inside the window area x, y, width, height.
    void drawClient(int x, int y, int width, int height);

    Window* window_;
    Keyboard& keyboard_;
    Fl_Menu_Bar* menuBar_ = nullptr;   // a child: the window deletes it
    MenuItems menuItems_;
    DamageList presented_;   // client boxes presented since the last draw
    PixelPut pixelPut_;
};

}  // namespace host::desktop
