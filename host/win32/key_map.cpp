// key_map.cpp: see key_map.h. The host's numbers were taken from Win32's,
// so the keys the host names keep their virtual-key code; the left and
// right forms of Shift, Control and Alt become the one the host knows.
#include "host/win32/key_map.h"

#include "host/keys.h"

namespace host::win32 {
namespace {

constexpr int VK_LSHIFT = 0xA0, VK_RCONTROL = 0xA3, VK_RMENU = 0xA5;   // left, right pairs from VK_LSHIFT on

bool named(int key) {
    return key == KEY_BACK || key == KEY_TAB || key == KEY_RETURN || key == KEY_SHIFT || key == KEY_CONTROL ||
           key == KEY_MENU || key == KEY_ESCAPE || key == KEY_SPACE || (key >= KEY_PRIOR && key <= KEY_DOWN) ||
           key == KEY_INSERT || key == KEY_DELETE;
}

}  // namespace

int hostKeyCode(int virtualKey, bool typesCharacter) {
    if (named(virtualKey)) return virtualKey;
    if (virtualKey >= KEY_0 && virtualKey <= '9') return virtualKey;
    if (virtualKey >= KEY_A && virtualKey <= 'Z') return virtualKey;
    if (virtualKey >= KEY_NUMPAD0 && virtualKey <= KEY_DIVIDE) return virtualKey;   // keypad digits and operators
    if (virtualKey >= KEY_F1 && virtualKey < KEY_F1 + 12) return virtualKey;
    if (virtualKey >= VK_LSHIFT && virtualKey <= VK_RMENU)
        return virtualKey <= VK_LSHIFT + 1 ? KEY_SHIFT : virtualKey <= VK_RCONTROL ? KEY_CONTROL : KEY_MENU;
    return typesCharacter ? KEY_OEM : NO_KEY;
}

}  // namespace host::win32
