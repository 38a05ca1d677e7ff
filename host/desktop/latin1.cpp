// latin1.cpp: conversions between the host's Latin-1 text and UTF-8.
#include "host/desktop/latin1.h"

#include "host/host.h"

namespace host::desktop {
namespace {

// Decodes one character at text[at] of at most two bytes (all that Latin-1
// needs). Returns its code, or -1 for anything else, and moves at past the
// bytes it covered (past a whole longer sequence, so it is skipped as one).
int decodeOne(const unsigned char* text, int length, int& at) {
    const unsigned char lead = text[at++];
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    const bool twoBytes = extra == 1;
    int code = lead & 0x1F;
    bool whole = extra > 0;
    while (extra > 0 && at < length && (text[at] & 0xC0) == 0x80) {
        code = (code << 6) | (text[at++] & 0x3F);
        --extra;
    }
    if (!whole || extra > 0 || !twoBytes || code < 0x80 || code > 0xFF) return -1;
    return code;
}

}  // namespace

std::string latin1ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

std::string utf8ToLatin1(const char* text, int length) {
    std::string out;
    if (text == nullptr) return out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (int at = 0; at < length;) {
        const int code = decodeOne(bytes, length, at);
        if (code >= 0) out += static_cast<char>(code);
    }
    return out;
}

int typedCharacter(const char* text, int length) {
    if (text == nullptr || length <= 0) return NO_CHARACTER;
    int at = 0;
    const int code = decodeOne(reinterpret_cast<const unsigned char*>(text), length, at);
    return code >= 0 && at == length ? code : NO_CHARACTER;
}

}  // namespace host::desktop
