// console_mirror_test.cpp: the host's one console mirror: what mirrorLine
// writes to it, whatever the back-end, and how KANVO_CONSOLE opens it once
// as the host starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/window/console_mirror.h"
#include "tests/console_file.h"
#include "tests/host/fake_backend.h"

namespace host_test {
namespace {

using namespace host;
using Lines = std::vector<std::string>;

using ConsoleMirrorLines = HostTest;

// The fake back-end holds no mirror: the lines reach the file through the host.
TEST_F(ConsoleMirrorLines, EachLineGoesToTheMirrorOnceAsItIsPrinted) {
    test_support::ConsoleFile console;
    console.install();
    Window* window = makeWindow("text");
    mirrorLine(window, "hello world", 5);
    mirrorLine(nullptr, "", 0);          // no window needed, an empty line is a line
    mirrorLine(window, nullptr, 3);      // nothing to print
    mirrorLine(window, "negative", -1);
    destroyWindow(window);
    mirrorLine(window, "after the window", 16);
    EXPECT_EQ(console.lines(), (Lines{"hello", "", "after the window"}));

    resetHost();   // the mirror goes with the host
    mirrorLine(nullptr, "unseen", 6);
    EXPECT_EQ(console.lines(), (Lines{"hello", "", "after the window"}));
}

class ConsoleFromEnvironment : public ::testing::Test {
protected:
    ConsoleFromEnvironment() {
        resetHost();
        setenv("KANVO_PLATFORM", "headless", 1);
    }
    ~ConsoleFromEnvironment() override {
        resetHost();
        unsetenv("KANVO_CONSOLE");
        unsetenv("KANVO_CAPTURE");
    }
    test_support::ConsoleFile console;
};

TEST_F(ConsoleFromEnvironment, StartingTheHostEmptiesTheFileAndMirrorsIntoIt) {
    std::ofstream(console.path()) << "an earlier run\n";
    setenv("KANVO_CONSOLE", console.path().c_str(), 1);
    backend();
    EXPECT_EQ(console.lines(), Lines{});
    mirrorLine(nullptr, "Flushing the graphics window", 28);
    // Written per line: readable while the run goes on.
    EXPECT_EQ(console.lines(), Lines{"Flushing the graphics window"});
}

using ConsoleFromEnvironmentDeathTest = ConsoleFromEnvironment;

// A file that cannot be opened stops the run before the back-end starts, so
// not even a capture the run asked for is written or complained about.
TEST_F(ConsoleFromEnvironmentDeathTest, AFileThatCannotBeOpenedStopsTheRunFirst) {
    const std::string folder = std::filesystem::path(console.path()).parent_path().string();
    EXPECT_EXIT(
        {
            setenv("KANVO_CONSOLE", (folder + "/no/console.txt").c_str(), 1);
            setenv("KANVO_CAPTURE", (folder + "/run.gif").c_str(), 1);
            backend();
            std::exit(0);
        },
        testing::ExitedWithCode(2), "^kanvo: cannot write console file .*/no/console.txt: No such file or directory\n$");
    EXPECT_FALSE(std::filesystem::exists(folder + "/run.gif"));
}

}  // namespace
}  // namespace host_test
