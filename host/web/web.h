// web.h: the back-end in a web page, built with emscripten. The graphics
// window is a canvas, its menu bar HTML, the log console a text element and
// a modal dialog an HTML <dialog> (host/web/shell.html holds the elements).
#pragma once

#include <memory>

#include "host/backend.h"

namespace host::web {

// Binds the page's elements and input handlers; never fails.
std::unique_ptr<Backend> create();

}  // namespace host::web
