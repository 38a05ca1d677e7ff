// fuzz_dialog_template.cpp: feeds arbitrary bytes to the dialog template
// parser.
//
// Beyond not crashing or reading past the input, it checks a round trip: a
// template that parses is written back out in the plain form (no menu or
// class, texts as strings, controls by atom) and must parse to the same
// dialog; and a refused input leaves the output alone.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/host.h"

namespace {

using host::DialogControl;
using host::DialogTemplate;

constexpr std::uint32_t DS_SETFONT = 0x40;

void check(bool condition) {
    if (!condition) std::abort();
}

class Writer {
public:
    void word(unsigned value) {
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    void dword(std::uint32_t value) {
        word(value & 0xFFFF);
        word(value >> 16);
    }
    // Parsed text holds no NUL (it ends a string), so it writes back as is.
    void string(const std::string& text) {
        for (char c : text) word(static_cast<unsigned char>(c));
        word(0);
    }
    void align() {
        while (bytes.size() % 4 != 0) bytes.push_back(0);
    }
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> write(const DialogTemplate& dialog) {
    Writer out;
    out.dword(dialog.style);
    out.dword(dialog.exStyle);
    out.word(static_cast<unsigned>(dialog.controls.size()));
    for (int value : {dialog.x, dialog.y, dialog.cx, dialog.cy}) out.word(static_cast<std::uint16_t>(value));
    out.word(0);   // no menu
    out.word(0);   // the default class
    out.string(dialog.title);
    if ((dialog.style & DS_SETFONT) != 0) {
        out.word(8);
        out.string("");
    }
    for (const DialogControl& item : dialog.controls) {
        out.align();
        out.dword(item.style);
        out.dword(item.exStyle);
        for (int value : {item.x, item.y, item.cx, item.cy, item.id}) out.word(static_cast<std::uint16_t>(value));
        out.word(0xFFFF);
        out.word(item.classAtom);
        out.string(item.text);
        out.word(0);   // no creation data
    }
    return out.bytes;
}

bool same(const DialogControl& a, const DialogControl& b) {
    return a.style == b.style && a.exStyle == b.exStyle && a.x == b.x && a.y == b.y && a.cx == b.cx &&
           a.cy == b.cy && a.id == b.id && a.classAtom == b.classAtom && a.text == b.text;
}

bool same(const DialogTemplate& a, const DialogTemplate& b) {
    if (a.style != b.style || a.exStyle != b.exStyle || a.x != b.x || a.y != b.y || a.cx != b.cx ||
        a.cy != b.cy || a.title != b.title || a.controls.size() != b.controls.size())
        return false;
    for (std::size_t i = 0; i < a.controls.size(); ++i)
        if (!same(a.controls[i], b.controls[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DialogTemplate parsed;
    parsed.title = "untouched";
    if (!host::parseDialogTemplate(data, size, parsed)) {
        check(parsed.title == "untouched" && parsed.controls.empty());
        return 0;
    }
    const std::vector<std::uint8_t> written = write(parsed);
    DialogTemplate again;
    check(host::parseDialogTemplate(written.data(), written.size(), again));
    check(same(parsed, again));
    return 0;
}
