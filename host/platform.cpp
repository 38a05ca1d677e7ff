// platform.cpp: chooses the back-end, resets the host, and reports the screen.
//
// KANVO_PLATFORM picks the back-end on first use: unset or "desktop" for the
// desktop, "headless" for the one without a screen. Anything else is a
// mistake in the caller's environment and ends the program with status 2.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/console_mirror.h"
#include "host/core.h"
#include "host/desktop.h"
#include "host/headless/headless.h"

namespace host {
namespace {

std::unique_ptr<Backend>& current() {
    static auto* installed = new std::unique_ptr<Backend>;   // never destroyed: usable from atexit handlers
    return *installed;
}

std::unique_ptr<Backend> backendFromEnvironment() {
    const char* name = std::getenv("KANVO_PLATFORM");
    if (name == nullptr || *name == '\0' || std::strcmp(name, "desktop") == 0) return desktop::create();
    if (std::strcmp(name, "headless") == 0) return headless::createFromEnvironment();
    std::fprintf(stderr, "kanvo: KANVO_PLATFORM=%s is not known; use desktop or headless\n", name);
    std::exit(2);
}

}  // namespace

// The mirror is opened before the back-end starts, so that a file it cannot
// open stops the run while nothing (a capture, a window) exists yet.
Backend& backend() {
    if (!current()) {
        detail::openConsoleMirrorFromEnvironment();
        current() = backendFromEnvironment();
    }
    return *current();
}

void useBackend(std::unique_ptr<Backend> backend) { current() = std::move(backend); }

// The back-end goes first: it may still read windows (a capture written
// when it is destroyed) and must not outlive them.
void resetHost() {
    current().reset();
    useConsoleMirror(nullptr);
    detail::resetGdi();
    detail::resetQueue();
    detail::resetTimers();
    detail::resetWindows();
    detail::resetMenus();
}

int screenWidth() { return backend().screenSize().cx; }

int screenHeight() { return backend().screenSize().cy; }

}  // namespace host
