// dialog_template.cpp: reads a dialog's classic in-memory template.
//
// Layout, all little-endian: header (DWORD style, DWORD exStyle, WORD item
// count, short x, y, cx, cy), then menu, window class and title, each a
// single 0x0000, or 0xFFFF and a WORD ordinal, or a 0-terminated string of
// 16-bit characters; then, with DS_SETFONT, a WORD point size and a font name.
// Each item starts on a 4-byte boundary counted from the template's start:
// DWORD style, DWORD exStyle, short x, y, cx, cy, WORD id, class (0xFFFF and
// an atom, or a string), title (0xFFFF and an ordinal, or a string), then a
// WORD creation-data size and that many bytes.
//
// Written by hand because the byte layout is the contract. Every read checks
// the bounds first, so bad input is refused without reading past its end.
#include <cctype>

#include "host/window/window_system.h"

namespace host {
namespace {

constexpr std::uint32_t DS_SETFONT = 0x40;
constexpr std::uint16_t ORDINAL_MARK = 0xFFFF;

class Reader {
public:
    Reader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    bool word(std::uint16_t& out) {
        if (size_ - position_ < 2) return false;
        out = static_cast<std::uint16_t>(bytes_[position_] | (bytes_[position_ + 1] << 8));
        position_ += 2;
        return true;
    }
    bool dword(std::uint32_t& out) {
        std::uint16_t low = 0, high = 0;
        if (!word(low) || !word(high)) return false;
        out = low | (static_cast<std::uint32_t>(high) << 16);
        return true;
    }
    bool signedWord(int& out) {
        std::uint16_t value = 0;
        if (!word(value)) return false;
        out = static_cast<std::int16_t>(value);
        return true;
    }
    // The rest of a 0-terminated string of 16-bit characters; those above
    // 0xFF become '?'.
    bool string(std::string& out, std::uint16_t first) {
        out.clear();
        for (std::uint16_t c = first; c != 0;) {
            out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
            if (!word(c)) return false;
        }
        return true;
    }
    // A field that is empty (0x0000), an ordinal (0xFFFF, WORD) or a string.
    bool field(std::uint16_t& ordinal, std::string& text) {
        ordinal = 0;
        text.clear();
        std::uint16_t first = 0;
        if (!word(first)) return false;
        if (first == ORDINAL_MARK) return word(ordinal);
        return string(text, first);
    }
    bool skip(std::size_t count) {
        if (size_ - position_ < count) return false;
        position_ += count;
        return true;
    }
    bool alignToDword() { return skip((4 - position_ % 4) % 4); }

private:
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t position_ = 0;   // never beyond size_
};

// Predefined control classes may also be named instead of given by atom.
std::uint16_t classAtomNamed(const std::string& name) {
    std::string lower;
    for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "button") return CONTROL_BUTTON;
    if (lower == "edit") return CONTROL_EDIT;
    if (lower == "static") return CONTROL_STATIC;
    return 0;
}

bool readItem(Reader& in, DialogControl& item) {
    std::uint16_t id = 0, atom = 0, ordinal = 0, extra = 0;
    std::string className;
    if (!in.alignToDword() || !in.dword(item.style) || !in.dword(item.exStyle) || !in.signedWord(item.x) ||
        !in.signedWord(item.y) || !in.signedWord(item.cx) || !in.signedWord(item.cy) || !in.word(id) ||
        !in.field(atom, className) || !in.field(ordinal, item.text) || !in.word(extra) || !in.skip(extra))
        return false;
    item.id = id;
    item.classAtom = className.empty() ? atom : classAtomNamed(className);
    return true;
}

}  // namespace

bool parseDialogTemplate(const std::uint8_t* bytes, std::size_t size, DialogTemplate& out) {
    if (bytes == nullptr) return false;
    Reader in(bytes, size);
    DialogTemplate parsed;
    std::uint16_t count = 0, ordinal = 0;
    std::string ignored;
    if (!in.dword(parsed.style) || !in.dword(parsed.exStyle) || !in.word(count) || !in.signedWord(parsed.x) ||
        !in.signedWord(parsed.y) || !in.signedWord(parsed.cx) || !in.signedWord(parsed.cy))
        return false;
    // The extended template starts with the words 1, 0xFFFF; it is not read.
    if (parsed.style == 0xFFFF0001u) return false;
    if (!in.field(ordinal, ignored) || !in.field(ordinal, ignored) || !in.field(ordinal, parsed.title))
        return false;
    if ((parsed.style & DS_SETFONT) != 0) {
        std::uint16_t pointSize = 0, first = 0;
        if (!in.word(pointSize) || !in.word(first) || !in.string(ignored, first)) return false;
    }
    for (int i = 0; i < count; ++i) {
        DialogControl item;
        if (!readItem(in, item)) return false;
        parsed.controls.push_back(std::move(item));
    }
    out = std::move(parsed);
    return true;
}

}  // namespace host
