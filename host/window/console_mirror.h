// console_mirror.h: copies every line the log console prints to a file or to
// stderr (KANVO_CONSOLE), so that a run can be followed and graded without a
// screen, whatever the back-end. The host writes each line once, when the
// line is printed (mirrorLine), never again on a repaint.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace host {

class ConsoleMirror {
public:
    // Opens path for writing, emptying it; "-" is stderr, and then SIGPIPE is
    // ignored so that a closed pipe never ends the program. Only a regular
    // file (or a new one) is accepted. Null with error set ("cannot write
    // console file PATH: reason") when it cannot be opened.
    static std::unique_ptr<ConsoleMirror> open(const std::string& path, std::string& error);
    ~ConsoleMirror();
    ConsoleMirror(const ConsoleMirror&) = delete;
    ConsoleMirror& operator=(const ConsoleMirror&) = delete;

    // Writes text and a line feed at once, unbuffered, so a line printed
    // before the process ends is never lost. The first write that fails is
    // reported on stderr and ends the mirroring; the run goes on.
    void writeLine(std::string_view text);

private:
    ConsoleMirror(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int fd_;             // -1 once a write failed
    std::string path_;   // "-" for stderr, which is never closed
};

// The host holds the one mirror of the run; mirrorLine writes to it and no
// back-end sees it. Installs mirror (null: none) in place of any other, for
// a run set up by hand (tests).
void useConsoleMirror(std::unique_ptr<ConsoleMirror> mirror);
// For a back-end that shows no text window: when KANVO_CONSOLE chose no
// file, the log console's lines go to stderr, so its messages still reach
// whoever runs the program.
void mirrorConsoleToStderrByDefault();

namespace detail {

// Opens the mirror KANVO_CONSOLE asks for, none when it is unset or empty;
// done once, just before the host starts the back-end the environment
// picks. When the file cannot be opened, prints "kanvo: cannot write console
// file ..." on stderr and exits with status 2.
void openConsoleMirrorFromEnvironment();
// Writes one line to the host's mirror, if there is one.
void writeConsoleLine(std::string_view text);

}  // namespace detail
}  // namespace host
