// desktop_unavailable.cpp: stands in for the desktop back-end in builds without it.
#include <cstdio>
#include <cstdlib>

#include "host/desktop.h"

namespace host::desktop {

std::unique_ptr<Backend> create() {
    std::fprintf(stderr,
                 "kanvo: the desktop back-end is not built yet; "
                 "KANVO_PLATFORM=headless runs without a display\n");
    std::exit(1);
}

}  // namespace host::desktop
