// backend_choice.cpp: chooses the back-end, resets the window system, and reports
// the screen.
//
// KANVO_PLATFORM names the back-end on first use, from the table of built
// back-ends (backend_table.h); unset or empty means KANVO_DEFAULT_PLATFORM,
// "desktop" unless the build says otherwise (the web build: "web"). A name that is
// not in the table is a mistake in the caller's environment and ends the
// program with status 2.
#include <cstdio>
#include <cstdlib>

#include "host/backend_table.h"
#include "host/window/console_mirror.h"
#include "host/window/window_system.h"

#ifndef KANVO_DEFAULT_PLATFORM
#define KANVO_DEFAULT_PLATFORM "desktop"
#endif

namespace host {
namespace {

std::unique_ptr<Backend>& current() {
    static auto* installed = new std::unique_ptr<Backend>;   // never destroyed: usable from atexit handlers
    return *installed;
}

std::unique_ptr<Backend> backendFromEnvironment() {
    const char* variable = std::getenv("KANVO_PLATFORM");
    const char* name = variable == nullptr || *variable == '\0' ? KANVO_DEFAULT_PLATFORM : variable;
    if (const BackendEntry* entry = findBackend(name)) return entry->create();
    std::fprintf(stderr, "kanvo: %s\n", unknownBackendMessage(name).c_str());
    std::exit(2);
}

}  // namespace

// The mirror is opened before the back-end starts, so that a file it cannot
// open stops the run while nothing (a capture, a window) exists yet. A
// misspelt variable is named first, since it may be why what follows fails.
Backend& backend() {
    if (!current()) {
        detail::warnAboutUnknownVariables();
        detail::openConsoleMirrorFromEnvironment();
        current() = backendFromEnvironment();
    }
    return *current();
}

void useBackend(std::unique_ptr<Backend> backend) { current() = std::move(backend); }

// The back-end goes first: it may still read windows (a capture written
// when it is destroyed) and must not outlive them.
void detail::resetWindowSystem() {
    current().reset();
    useConsoleMirror(nullptr);
    detail::resetQueue();
    detail::resetTimers();
    detail::resetWindows();
    detail::resetMenus();
}

int screenWidth() { return backend().screenSize().cx; }

int screenHeight() { return backend().screenSize().cy; }

}  // namespace host
