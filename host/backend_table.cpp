// backend_table.cpp: the table of built back-ends. A new back-end adds its
// create header, one entry, and a KANVO_BACKEND_<NAME> definition set by its
// CMake option (headless: every native build; web: the emscripten build).
#include "host/backend_table.h"

#include <string>

#include "host/null/null_backend.h"
#ifdef KANVO_BACKEND_DESKTOP
#include "host/desktop/desktop.h"
#endif
#ifdef KANVO_BACKEND_HEADLESS
#include "host/headless/headless.h"
#endif
#ifdef KANVO_BACKEND_WEB
#include "host/web/web.h"
#endif
#ifdef KANVO_BACKEND_WIN32
#include "host/win32/win32.h"
#endif

namespace host {
namespace {

constexpr BackendEntry BACKENDS[] = {
#ifdef KANVO_BACKEND_WIN32
    {"win32", win32::create},
#endif
#ifdef KANVO_BACKEND_DESKTOP
    {"desktop", desktop::create},
#endif
#ifdef KANVO_BACKEND_HEADLESS
    {"headless", headless::createFromEnvironment},
#endif
#ifdef KANVO_BACKEND_WEB
    {"web", web::create},
#endif
    {"null", null::create},
};

}  // namespace

std::span<const BackendEntry> builtBackends() { return BACKENDS; }

const BackendEntry* findBackend(std::string_view name) {
    for (const BackendEntry& entry : BACKENDS)
        if (name == entry.name) return &entry;
    return nullptr;
}

std::string unknownBackendMessage(std::string_view name) {
    std::string message = "KANVO_PLATFORM=" + std::string(name) + " names no back-end built here; use one of:";
    const char* separator = " ";
    for (const BackendEntry& entry : BACKENDS) {
        message += separator;
        message += entry.name;
        separator = ", ";
    }
    return message;
}

}  // namespace host
