// prompt_window.h: a modal dialog's native window, with real widgets built
// from the host's layout of the dialog: edit boxes, push buttons and static
// texts at the controls' pixel rectangles.
//
// A button press first copies every edit box's text into the host, then
// posts the button's command. Escape cancels the dialog and the close box
// asks the host to close it; neither hides the window by itself: only the
// host ends a dialog.
#pragma once

#include <utility>
#include <vector>

#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include "host/backend.h"

namespace host::desktop {

class PromptWindow : public Fl_Window {
public:
    PromptWindow(Window* dialog, const DialogLayout& layout);
    // Shows the dialog modally with the keyboard focus in its first edit box.
    void showModal();

protected:
    int handle(int event) override;

private:
    static void pressed(Fl_Widget* button, void* id);
    static void closeBox(Fl_Widget* window, void*);
    void addControl(const DialogLayout::Control& control, bool isDefault);

    Window* dialog_;
    std::vector<std::pair<int, Fl_Input*>> edits_;   // control id and widget, owned by the window
};

}  // namespace host::desktop
