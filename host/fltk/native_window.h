// native_window.h: the FLTK window that shows one top-level host window.
//
// The window's outer geometry is the host's; a window with a host menu has a
// menu bar of MENU_BAR_HEIGHT at the top and its client pixels below it. All
// drawing comes from the host's client pixels: presents and exposes only
// mark areas damaged, and FLTK redraws them when it next flushes.
#pragma once

#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Window.H>

#include "host/backend.h"
#include "host/fltk/keyboard.h"
#include "host/fltk/menu_items.h"

namespace host::fltk {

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
    void drawClient();

    Window* window_;
    Keyboard& keyboard_;
    Fl_Menu_Bar* menuBar_ = nullptr;   // a child: the window deletes it
    MenuItems menuItems_;
};

}  // namespace host::fltk
