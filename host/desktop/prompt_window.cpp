// prompt_window.cpp: the controls of a modal dialog as FLTK widgets.
#include "host/desktop/prompt_window.h"

#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_Return_Button.H>

#include "host/desktop/latin1.h"
#include "host/desktop/window_area.h"

namespace host::desktop {
namespace {

// FLTK reads '@' in a label as the start of a symbol; "@@" shows one '@'.
std::string plainLabel(const std::string& latin1) {
    std::string out;
    // Working on UTF-8 bytes is sound here: every byte of a multi-byte character is 0x80 or above,
    // so none is mistaken for '@'. "a@b" becomes "a@@b".
    for (char c : latin1ToUtf8(latin1)) {
        out += c;
        if (c == '@') out += '@';
    }
    return out;
}

// A multi-line edit box in a dialog: Return presses the default button, as
// in any dialog; Control+Return starts a new line.
class DialogEdit : public Fl_Multiline_Input {
public:
    using Fl_Multiline_Input::Fl_Multiline_Input;

    int handle(int event) override {
        const bool enter = Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter;
        // Returning 0 leaves the key unused, so FLTK offers it again as a shortcut, which the
        // Fl_Return_Button picks up.
        if (event == FL_KEYBOARD && enter && !Fl::event_state(FL_CTRL)) return 0;
        return Fl_Multiline_Input::handle(event);
    }
};

}  // namespace

PromptWindow::PromptWindow(Window* dialog, const DialogLayout& layout)
    : Fl_Window(windowArea(dialog).left, windowArea(dialog).top, windowArea(dialog).right - windowArea(dialog).left,
                windowArea(dialog).bottom - windowArea(dialog).top),
      dialog_(dialog) {
    copy_label(latin1ToUtf8(layout.title).c_str());
    // The Fl_Window constructor made this window the current group, so widgets created until end()
    // become its children and are deleted with it. A defaultButton that matches no index gives
    // plain buttons only.
    for (std::size_t i = 0; i < layout.controls.size(); ++i)
        addControl(layout.controls[i], static_cast<int>(i) == layout.defaultButton);
    end();
    callback(closeBox);
    // Equal minimum and maximum sizes keep the user from resizing the dialog, whose controls sit
    // at fixed pixel positions.
    size_range(w(), h(), w(), h());
}

void PromptWindow::addControl(const DialogLayout::Control& control, bool isDefault) {
    const int x = control.area.left;
    const int y = control.area.top;
    const int width = control.area.right - control.area.left;
    const int height = control.area.bottom - control.area.top;
    switch (control.classAtom) {
    case CONTROL_EDIT: {
        Fl_Input* edit = (control.style & ES_MULTILINE) ? new DialogEdit(x, y, width, height)
                                                        : new Fl_Input(x, y, width, height);
        // The widget copies the text, so the temporary string may go. An edit value has no symbol
        // syntax and needs no plainLabel.
        edit->value(latin1ToUtf8(control.text).c_str());
        edits_.emplace_back(control.id, edit);
        break;
    }
    case CONTROL_BUTTON: {
        Fl_Button* button = isDefault ? new Fl_Return_Button(x, y, width, height) : new Fl_Button(x, y, width, height);
        button->copy_label(plainLabel(control.text).c_str());
        // The id travels inside the pointer itself: id 2 becomes the pointer value 2, which
        // pressed() turns back into a number and never dereferences.
        button->callback(pressed, reinterpret_cast<void*>(static_cast<std::intptr_t>(control.id)));
        break;
    }
    case CONTROL_STATIC: {
        auto* text = new Fl_Box(x, y, width, height);
        text->copy_label(plainLabel(control.text).c_str());
        text->align(FL_ALIGN_WRAP | FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_TOP);
        break;
    }
    default:
        break;   // a control class this back-end does not show
    }
}

void PromptWindow::showModal() {
    set_modal();
    show();
    // edits_ keeps the layout's order, so its front is the first edit box.
    if (!edits_.empty()) edits_.front().second->take_focus();
}

int PromptWindow::handle(int event) {
    if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && Fl::event_key() == FL_Escape) {
        cancelDialog(dialog_);
        // Claiming the key stops FLTK's default Escape handling, which would run closeBox as well.
        return 1;
    }
    return Fl_Window::handle(event);
}

void PromptWindow::pressed(Fl_Widget* button, void* id) {
    // Buttons are direct children, so their window() is this PromptWindow.
    auto* self = static_cast<PromptWindow*>(button->window());
    for (const auto& [editId, edit] : self->edits_) {
        const char* text = edit->value();
        setDlgItemText(self->dialog_, editId, utf8ToLatin1(text, edit->size()));
    }
    // Posted after the loop, so whoever handles the command finds the texts already in the host.
    postInput(self->dialog_, MSG_COMMAND, static_cast<std::uintptr_t>(reinterpret_cast<std::intptr_t>(id)), 0);
}

void PromptWindow::closeBox(Fl_Widget* window, void*) {
    auto* self = static_cast<PromptWindow*>(window);
    // FLTK runs this one callback for the close box and for an unclaimed Escape; the current event
    // tells them apart.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) {
        cancelDialog(self->dialog_);   // FLTK's own Escape, sent to the modal window from another
        return;
    }
    requestClose(self->dialog_);
}

}  // namespace host::desktop
