// reset_host.cpp: resetHost, the reset of the whole host. The drawing layer sits on
// the window system, so it forgets its own objects and contexts first and
// then has the window system forget the back-end, windows, timers and menus.
#include "host/draw/draw.h"

namespace host {

void resetHost() {
    detail::resetDrawObjects();
    detail::resetWindowSystem();
}

}  // namespace host
