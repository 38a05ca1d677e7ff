// idle_window.cpp: the floor under the desktop's CPU figures. An FLTK
// window of the town's size whose 100 ms timer does nothing: what waking
// ten times a second costs any FLTK program on this machine, before it
// steps or draws anything.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

namespace {

void tick(void*) { Fl::repeat_timeout(0.1, tick); }

}  // namespace

int main() {
    Fl_Window window(601, 515, "idle window");
    window.end();
    window.show();
    Fl::add_timeout(0.1, tick);
    return Fl::run();
}
