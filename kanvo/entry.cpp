// entry.cpp: the program entry. It keeps the start-up arguments for the
// Display constructor and runs the program's applicationMain. The exit status
// is 0 whatever applicationMain returns.
#include <string>

#include "kanvo/package.h"

namespace {
// Stands in for the program instance: its address is what matters.
const char programInstance = 0;
}  // namespace

int main(int argc, char** argv) {
    // The arguments joined with spaces; stored and handed on, never read.
    static std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    startArguments.instance = const_cast<char*>(&programInstance);
    startArguments.previousInstance = nullptr;
    startArguments.commandLine = commandLine.c_str();
    startArguments.showCommand = host::SHOW_NORMAL;
    applicationMain();
    return 0;
}
