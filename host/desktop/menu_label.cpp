// menu_label.cpp: draws and measures "Name\tAccelerator" menu labels.
#include "host/desktop/menu_label.h"

#include <cstring>
#include <string>

#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace host::desktop {
namespace {

// Room between the longest name and the accelerator column.
constexpr int ACCELERATOR_GAP = 24;

struct Parts {
    std::string name;
    std::string accelerator;   // empty when the text has no tab
};

Parts split(const char* text) {
    if (text == nullptr) return {};
    const char* tab = std::strchr(text, '\t');
    if (tab == nullptr) return {text, {}};
    return {std::string(text, tab), std::string(tab + 1)};
}

void drawLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
    const Parts parts = split(label->value);
    fl_font(label->font, label->size);
    fl_color(label->color);
    // Symbols ('@') are never interpreted: menu texts are plain text.
    fl_draw(parts.name.c_str(), x, y, w, h, align, nullptr, 0);
    if (!parts.accelerator.empty()) {
        const char saved = fl_draw_shortcut;
        fl_draw_shortcut = 0;   // '&' in an accelerator text is not a mnemonic
        fl_draw(parts.accelerator.c_str(), x, y, w, h, FL_ALIGN_RIGHT, nullptr, 0);
        fl_draw_shortcut = saved;
    }
}

void measureLabel(const Fl_Label* label, int& w, int& h) {
    const Parts parts = split(label->value);
    fl_font(label->font, label->size);
    int nameW = 0, nameH = 0;
    fl_measure(parts.name.c_str(), nameW, nameH, 0);
    w = nameW;
    h = nameH;
    if (!parts.accelerator.empty()) {
        int accW = 0, accH = 0;
        fl_measure(parts.accelerator.c_str(), accW, accH, 0);
        w += ACCELERATOR_GAP + accW;
        if (accH > h) h = accH;
    }
}

}  // namespace

void registerMenuLabel() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Fl::set_labeltype(MENU_LABEL, drawLabel, measureLabel);
}

}  // namespace host::desktop
