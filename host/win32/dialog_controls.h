// dialog_controls.h: a modal dialog's layout (host/backend.h) as the native
// controls the Win32 side makes for it.
#pragma once

#include <vector>

#include "host/backend.h"
#include "host/win32/native.h"

namespace host::win32 {

// The controls this back-end shows (buttons, edit boxes, static texts), in
// template order, with their Win32 styles; the default button resolved by
// the host is the only one with BS_DEFPUSHBUTTON. Controls of other classes
// are left out.
native::DialogItems dialogItems(const DialogLayout& layout);

}  // namespace host::win32
