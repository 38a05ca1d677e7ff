// desktop.h: the back-end on a real X11 desktop.
#pragma once

#include <memory>

#include "host/backend.h"

namespace host::desktop {

// Opens the display. When none can be opened it prints one line on stderr,
// naming KANVO_PLATFORM=headless, and exits with status 1.
std::unique_ptr<Backend> create();

}  // namespace host::desktop
