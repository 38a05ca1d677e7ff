// win32.h: the Win32 back-end, real windows on Windows (KANVO_PLATFORM=win32,
// the default there).
#pragma once

#include <memory>

#include "host/backend.h"

namespace host::win32 {

std::unique_ptr<Backend> create();

}  // namespace host::win32
