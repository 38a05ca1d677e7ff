// backend_table.h: the back-ends built into this library, by name.
//
// Each entry is one back-end folder's create function. The build decides
// which entries exist, one CMake option per back-end (backend_table.cpp);
// headless and null are always built.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "host/backend.h"

namespace host {

struct BackendEntry {
    const char* name;                       // the KANVO_PLATFORM value
    std::unique_ptr<Backend> (*create)();   // may print and exit, as its header says
};

// The built back-ends, in the order the error below lists them.
std::span<const BackendEntry> builtBackends();
// The entry called name, or null when no such back-end is built here.
const BackendEntry* findBackend(std::string_view name);
// "KANVO_PLATFORM=NAME names no back-end built here; use one of: a, b, c",
// for a name that is unknown or whose back-end was left out of the build.
std::string unknownBackendMessage(std::string_view name);

}  // namespace host
