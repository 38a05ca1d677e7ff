// page_encoding.h: a menu bar and a dialog layout as one string each for the
// page's script (page_library.js reads them), and host pixels as the canvas's.
//
// Records are separated by RECORD (0x1E), fields by FIELD (0x1F); texts are
// Latin-1 and come last in their record.
//   menu bar:  P <text>                  a popup of the bar; the lines after it are its own
//              L <flags> <id> <text>     a line of the last popup (flags as in host.h)
//   dialog:    <title>, then per control
//              <class> <id> <default> <left> <top> <width> <height> <text>
//              where default is 1 for the default push button, else 0.
// Menu texts keep '&' (mnemonic) and '\t' (start of the shortcut text) for
// the script to show. Popups nested in popups are left out.
#pragma once

#include <cstdint>
#include <string>

#include "host/backend.h"

namespace host::web {

constexpr char RECORD = '\x1e';
constexpr char FIELD = '\x1f';

std::string encodeMenuBar(const Menu* bar);
std::string encodeDialog(const DialogLayout& layout);

// Writes box (inside view) of view's 0x00RRGGBB pixels into canvas, a
// picture of view's width and height in the canvas's bytes R, G, B, A
// (the word 0xAABBGGRR on a little-endian machine, every WebAssembly one),
// opaque.
void toCanvasPixels(const PixelView& view, const Rect& box, std::uint32_t* canvas);

}  // namespace host::web
