// endless_pipe.h: a named pipe whose writer never stops, the Windows tests'
// stand-in for an endless file such as /dev/zero (endless_pipe_windows.cpp;
// Windows builds only).
#pragma once

#include <memory>
#include <string>

namespace test_support {

// Serves \\.\pipe\kanvo-endless-PID-NAME from a thread of this process: it
// waits for one reader and writes zero bytes to it until the reader closes
// its end. Destroying it ends the thread unless a reader still holds the
// pipe open.
class EndlessPipe {
public:
    explicit EndlessPipe(const std::string& name);
    ~EndlessPipe();
    EndlessPipe(const EndlessPipe&) = delete;
    EndlessPipe& operator=(const EndlessPipe&) = delete;

    // The pipe's path, for a reader to open; empty when it could not be made.
    const std::string& path() const { return path_; }

private:
    struct Server;
    std::string path_;
    std::unique_ptr<Server> server_;
};

}  // namespace test_support
