// control_place_windows.cpp: control_place TITLE CLASS [TEXT] finds, in
// another program's top-level window titled TITLE, the first control of
// window class CLASS (with the text TEXT, when given), and prints its middle
// in screen pixels, "X Y", and on a second line its text. Exit status 1 when
// there is no such window or control. The real-window tests under Wine use it
// to click a dialog's button and to read what reached its edit box.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring wide(const char* text) {
    std::wstring out;
    for (; *text != '\0'; ++text) out += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: control_place TITLE CLASS [TEXT]\n");
        return 2;
    }
    const HWND window = FindWindowW(nullptr, wide(argv[1]).c_str());
    if (window == nullptr) return 1;
    const std::wstring text = argc > 3 ? wide(argv[3]) : std::wstring();
    const HWND control = FindWindowExW(window, nullptr, wide(argv[2]).c_str(), argc > 3 ? text.c_str() : nullptr);
    if (control == nullptr) return 1;
    RECT box{};
    GetWindowRect(control, &box);
    std::printf("%ld %ld\n", box.left + (box.right - box.left) / 2, box.top + (box.bottom - box.top) / 2);
    wchar_t shown[512] = {};
    // Another program's control: GetWindowTextW would give only its caption.
    SendMessageW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(shown));
    for (const wchar_t* c = shown; *c != 0; ++c) std::putchar(*c < 0x80 ? static_cast<char>(*c) : '?');
    std::putchar('\n');
    return 0;
}
