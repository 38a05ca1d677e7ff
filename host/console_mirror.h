// console_mirror.h: copies every line the text window prints to a file or to
// stderr (KANVO_CONSOLE), so that a run can be followed and graded without a
// screen. Both back-ends use it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace host {

class ConsoleMirror {
public:
    // Opens path for writing, truncating it; "-" is stderr. Null with error
    // set ("cannot write console file PATH: reason") when it cannot be opened.
    static std::unique_ptr<ConsoleMirror> open(const std::string& path, std::string& error);
    ~ConsoleMirror();
    ConsoleMirror(const ConsoleMirror&) = delete;
    ConsoleMirror& operator=(const ConsoleMirror&) = delete;

    // Writes text and a line feed and flushes, so a line printed before the
    // process ends is never lost.
    void writeLine(const std::string& text);

private:
    ConsoleMirror(std::FILE* file, bool owned) : file_(file), owned_(owned) {}
    std::FILE* file_;
    bool owned_;   // false for stderr, which is never closed
};

// The mirror KANVO_CONSOLE asks for: null when it is unset or empty. When the
// file cannot be opened, prints "kanvo: cannot write console file ..." on
// stderr and exits with status 2.
std::unique_ptr<ConsoleMirror> consoleMirrorFromEnvironment();

}  // namespace host
