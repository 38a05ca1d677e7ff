// page.h: the calls into the page's script (page_library.js). Texts cross as
// Latin-1 bytes with their length; the script owns every DOM element.
#pragma once

#include <cstdint>

extern "C" {

// Installs the input handlers on the page's elements.
void kanvo_page_start();
// Puts the box [left, right) x [top, bottom) of a width x height picture in
// the canvas's own pixels (toCanvasPixels) onto the canvas, sized width x
// height first. The script reads the picture where it lies, so it must stay
// there, unchanged outside the boxes presented, from one call to the next.
void kanvo_page_present(const std::uint32_t* pixels, int width, int height, int left, int top, int right,
                        int bottom);
void kanvo_page_title(const char* text, int length);
// Rebuilds the menu bar from its encoding (page_encoding.h).
void kanvo_page_menu(const char* encoding, int length);
// Opens the dialog, width x height client pixels, from its encoding
// (page_encoding.h), with the focus in its first edit box.
void kanvo_page_dialog_open(const char* encoding, int length, int width, int height);
void kanvo_page_dialog_close();
// Copies at most max - 1 Latin-1 bytes of the dialog's edit box id and a
// NUL into buffer; returns the count without the NUL.
int kanvo_page_edit_text(int id, char* buffer, int max);
// Takes the oldest input the page queued: fields gets kind, a, b; key and
// code get the DOM key event's names as Latin-1, NUL-ended, at most max bytes
// each (a character beyond Latin-1 is an empty key name).
// Returns 0 when nothing is queued.
int kanvo_page_next_input(int* fields, char* key, char* code, int max);
// Suspends (ASYNCIFY) until input is queued or the clock reaches deadline
// (milliseconds on emscripten_get_now's clock; negative: no deadline). With
// nothing queued it always suspends, a deadline already passed included: it
// then returns after one turn of the browser's event loop.
void kanvo_page_wait(double deadline);

}  // extern "C"

namespace host::web {

// What kanvo_page_next_input's first field says.
enum PageInput : int {
    INPUT_CLICK = 1,          // a, b: client column and row
    INPUT_KEY_DOWN = 2,       // key and code name the key
    INPUT_KEY_UP = 3,
    INPUT_COMMAND = 4,        // a: command id chosen in the menu
    INPUT_DIALOG_BUTTON = 5,  // a: the button's control id
    INPUT_DIALOG_CANCEL = 6,  // Escape in the dialog
};

}  // namespace host::web
