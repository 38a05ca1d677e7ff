// page_encoding.cpp: menus and dialogs as strings of records (page_encoding.h).
#include "host/web/page_encoding.h"

namespace host::web {
namespace {

// Turns menus and dialog layouts into record strings, and host pixels into canvas pixels, for the
// web back-end to hand to the page's script. Numbers go through addField, which ends each with
// FIELD, so the text that follows is ended by RECORD alone. The functions keep no state between
// calls.
void addField(std::string& out, long long value) {
    out += std::to_string(value);
    out += FIELD;
}

// Flags 0, id 101 and text "Open" give L, FIELD, 0, FIELD, 101, FIELD, Open, RECORD.
void addLine(std::string& out, const MenuItem& item) {
    out += 'L';
    out += FIELD;
    addField(out, item.flags);
    addField(out, static_cast<long long>(item.id));
    out += item.text;
    out += RECORD;
}

}  // namespace

std::string encodeMenuBar(const Menu* bar) {
    std::string out;
    const int count = bar != nullptr ? menuItemCount(bar) : 0;
    for (int position = 0; position < count; ++position) {
        const MenuItem* item = menuItemAt(bar, position);
        if (item == nullptr || !(item->flags & MF_POPUP) || item->popup == nullptr) continue;
        out += 'P';
        out += FIELD;
        out += item->text;
        out += RECORD;
        const int lines = menuItemCount(item->popup);
        for (int line = 0; line < lines; ++line) {
            const MenuItem* entry = menuItemAt(item->popup, line);
            if (entry != nullptr && !(entry->flags & MF_POPUP)) addLine(out, *entry);
        }
    }
    return out;
}

std::string encodeDialog(const DialogLayout& layout) {
    std::string out = layout.title;
    out += RECORD;
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const DialogLayout::Control& control = layout.controls[i];
        const Rect& area = control.area;
        addField(out, control.classAtom);
        addField(out, control.id);
        // defaultButton is a position in layout.controls, not a control id, so a value matching no
        // position leaves every control with 0.
        addField(out, static_cast<int>(i) == layout.defaultButton ? 1 : 0);
        addField(out, area.left);
        addField(out, area.top);
        addField(out, static_cast<long long>(area.right) - area.left);   // no int overflow
        addField(out, static_cast<long long>(area.bottom) - area.top);
        out += control.text;
        out += RECORD;
    }
    return out;
}

void toCanvasPixels(const PixelView& view, const Rect& box, std::uint32_t* canvas) {
    for (int y = box.top; y < box.bottom; ++y) {
        const std::uint32_t* from = view.row(y);
        // The canvas picture is packed, view.width pixels to a row, so row y starts at y * width;
        // pixels outside box keep what earlier calls wrote.
        std::uint32_t* to = canvas + static_cast<std::size_t>(y) * static_cast<std::size_t>(view.width);
        for (int x = box.left; x < box.right; ++x) {
            const std::uint32_t pixel = from[x];
            // Swaps red and blue, keeps green in place and sets alpha to 255: 0x00112233 becomes
            // 0xFF332211.
            to[x] = 0xFF000000u | (pixel & 0xFFu) << 16 | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu);
        }
    }
}

}  // namespace host::web
