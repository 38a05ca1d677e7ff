// endless_pipe_windows.cpp: see endless_pipe.h.
#include <windows.h>

#include <string>
#include <thread>

#include "tests/host/headless/endless_pipe.h"

namespace test_support {

struct EndlessPipe::Server {
    HANDLE pipe = INVALID_HANDLE_VALUE;
    std::thread writer;
};

namespace {

std::wstring wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Waits for the reader, then writes until a write fails: the reader has
// closed its end.
void writeZeros(HANDLE pipe) {
    if (!ConnectNamedPipe(pipe, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED) return;
    static const char zeros[4096] = {};
    DWORD wrote = 0;
    while (WriteFile(pipe, zeros, sizeof zeros, &wrote, nullptr)) {
    }
}

}  // namespace

EndlessPipe::EndlessPipe(const std::string& name) : server_(std::make_unique<Server>()) {
    const std::string path = "\\\\.\\pipe\\kanvo-endless-" + std::to_string(GetCurrentProcessId()) + "-" + name;
    // One instance, so that no second reader can connect.
    server_->pipe = CreateNamedPipeW(wide(path).c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 0, 0,
                                     nullptr);
    if (server_->pipe == INVALID_HANDLE_VALUE) return;
    path_ = path;
    server_->writer = std::thread(writeZeros, server_->pipe);
}

EndlessPipe::~EndlessPipe() {
    if (path_.empty()) return;
    // A reader of its own ends a wait for one, or a write to it: the pipe's one
    // instance is taken when a reader came first, and this open fails at once.
    const HANDLE reader = CreateFileW(wide(path_).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
    server_->writer.join();
    CloseHandle(server_->pipe);
}

}  // namespace test_support
