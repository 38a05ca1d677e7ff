// tab_order.h: where Tab moves the focus among a dialog's controls. No host
// header, so the Win32 side can include it.
#pragma once

#include <vector>

#include "host/win32/native.h"

namespace host::win32 {

// The index in controls of the control that takes the focus after the one
// at index from (-1, or any index out of range: none has it), going backward
// when backward is set: the next one with a tab stop, wrapping round; from
// itself when it is the only one, -1 when there is none.
int nextTabStop(const std::vector<native::ControlItem>& controls, int from, bool backward);

}  // namespace host::win32
