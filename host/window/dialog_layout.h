// dialog_layout.h: a parsed dialog template as a back-end is given it
// (dialog_layout.cpp), exported so that tests can check the layout rules.
#pragma once

#include <vector>

#include "host/backend.h"
#include "host/window/surface.h"

namespace host::detail {

// A rectangle given in dialog units (x, y, width, height) in pixels.
Rect dialogUnitsToPixels(int x, int y, int cx, int cy);
// The index of the default push button among controls, or -1.
int defaultButtonIndex(const std::vector<DialogControl>& controls);
// What a back-end is given of a parsed template.
DialogLayout layoutDialog(const DialogTemplate& parsed);

}  // namespace host::detail
