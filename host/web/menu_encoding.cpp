// menu_encoding.cpp: the menu bar as a string of records (menu_encoding.h).
#include "host/web/menu_encoding.h"

namespace host::web {
namespace {

// Flattens a menu bar two levels deep into one string: a P record for each popup of the bar,
// followed by an L record for each plain line in it, which addLine writes with flags and id in
// decimal.
void addLine(std::string& out, const MenuItem& item) {
    out += 'L';
    out += FIELD;
    out += std::to_string(item.flags);
    out += FIELD;
    out += std::to_string(item.id);
    out += FIELD;
    out += item.text;
    out += RECORD;
}

}  // namespace

// Returns an empty string for a null bar or one without popups, since a bar item that opens no
// popup gets no record.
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

}  // namespace host::web
