// key_map.cpp: FLTK key symbols onto the host's key codes.
#include "host/desktop/key_map.h"

#include <FL/Enumerations.H>

#include "host/keys.h"

namespace host::desktop {
namespace {

// Letters, digits, keypad digits and function keys are translated by range arithmetic, and other
// named keys by a scan of the table. A key found by neither is settled by whether it typed a
// character.
struct KeyPair {
    int flKey;
    int hostKey;
};

constexpr KeyPair NAMED_KEYS[] = {
    {FL_BackSpace, KEY_BACK},      {FL_Tab, KEY_TAB},          {FL_Enter, KEY_RETURN},
    {FL_KP_Enter, KEY_RETURN},     {FL_Shift_L, KEY_SHIFT},    {FL_Shift_R, KEY_SHIFT},
    {FL_Control_L, KEY_CONTROL},   {FL_Control_R, KEY_CONTROL}, {FL_Alt_L, KEY_MENU},
    {FL_Alt_R, KEY_MENU},          {FL_Escape, KEY_ESCAPE},    {' ', KEY_SPACE},
    {FL_Page_Up, KEY_PRIOR},       {FL_Page_Down, KEY_NEXT},   {FL_End, KEY_END},
    {FL_Home, KEY_HOME},           {FL_Left, KEY_LEFT},        {FL_Up, KEY_UP},
    {FL_Right, KEY_RIGHT},         {FL_Down, KEY_DOWN},        {FL_Insert, KEY_INSERT},
    {FL_Delete, KEY_DELETE},       {FL_KP + '*', KEY_MULTIPLY}, {FL_KP + '+', KEY_ADD},
    {FL_KP + ',', KEY_SEPARATOR},  {FL_KP + '-', KEY_SUBTRACT}, {FL_KP + '.', KEY_DECIMAL},
    {FL_KP + '/', KEY_DIVIDE},
};

}  // namespace

int hostKeyCode(int flKey, bool typesCharacter) {
    // Lower case folds onto the capital's code: 'c' gives KEY_A + 2.
    if (flKey >= 'a' && flKey <= 'z') return flKey - 'a' + KEY_A;
    if (flKey >= 'A' && flKey <= 'Z') return flKey;
    if (flKey >= '0' && flKey <= '9') return flKey;
    // The keypad symbol is FL_KP plus the digit's character, so FL_KP + '7' gives KEY_NUMPAD0 + 7.
    if (flKey >= FL_KP + '0' && flKey <= FL_KP + '9') return KEY_NUMPAD0 + (flKey - FL_KP - '0');
    if (flKey >= FL_F + 1 && flKey <= FL_F + 12) return KEY_F1 + (flKey - FL_F - 1);
    for (const KeyPair& pair : NAMED_KEYS) {
        if (pair.flKey == flKey) return pair.hostKey;
    }
    // Space types a character too, so without its table entry it would end here as KEY_OEM.
    return typesCharacter ? KEY_OEM : NO_KEY;
}

}  // namespace host::desktop
