// stop_signal_posix_test.cpp: traffic run headless, recording with a GIF capture,
// stopped from outside by a signal as a shell or a CI job would stop it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/kanvo/fixture.h"

namespace {

// The number of lines in a file, 0 if it does not exist.
int lineCount(const std::string& path) {
    std::ifstream in(path);
    return static_cast<int>(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StopSignalTest : public testing::TestWithParam<int> {
protected:
    std::string path(const char* name) const { return (directory.path() / name).string(); }
    kanvo_test::TemporaryDirectory directory;
};

TEST_P(StopSignalTest, KeepsThePendingTicksAndTheCaptureAndDiesOfTheSignal) {
    const int number = GetParam();
    // Recording on, then logging on so that the console shows the run going;
    // the ticks that follow stay pending, and the wait outlasts the test.
    std::ofstream(path("test.session")) << "key ctrl+r\nkey ctrl+l\nwait 100000000\n";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("KANVO_PLATFORM", "headless", 1);
        setenv("KANVO_SESSION", "test.session", 1);
        setenv("KANVO_CAPTURE", "run.gif", 1);
        setenv("KANVO_CONSOLE", "console.txt", 1);
        execl(KANVO_BINARY_DIR "/traffic", "traffic", static_cast<char*>(nullptr));
        _exit(127);
    }
    // A few frames logged: recording is on and ticks have been delivered.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (lineCount(path("console.txt")) < 300 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(child, number);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), number);   // the shell shows 128 + number
    EXPECT_TRUE(std::regex_match(contents(path("KANVO.SCR")), std::regex("KANVO_PERIODIC\\([1-9][0-9]*\\);\n")))
        << contents(path("KANVO.SCR"));
    const std::string gif = contents(path("run.gif"));
    ASSERT_GT(gif.size(), 100u);
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    EXPECT_EQ(gif.back(), '\x3B') << "the GIF has no trailer";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
